// The application object: start-up, the documents handed over, activation,
// quit, and the menu commands that belong to no single drawing window. It
// keeps the event-dispatch guard of GuardedApplication. Everything start-up
// sets lives in Module1; the object itself holds only what Qt needs to
// drive it (the state of the run, the private temporary folder, the network
// access of the version check).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

#include "platform/GuardedApplication.h"

class QNetworkAccessManager;
namespace AppPalettes {
enum class Palette;
}
namespace FileGate {
class PrivateFolder;
}

class Tarnwick : public GuardedApplication {
  Q_OBJECT

 public:
  // Version data.
  static constexpr int MajorVersion = 5;
  static constexpr int MinorVersion = 52;
  static constexpr int BugVersion = 0;
  static constexpr int StageCode = 2;
  static constexpr int NonReleaseVersion = 2;
  static QString ShortVersion() { return QStringLiteral("5.52b2"); }
  static QString PackageInfo() { return ShortVersion(); }
  static QString LongVersion();

  // The address of the maker's version page, an https address; empty turns
  // the version check off.
  static QString VersionPage;

  Tarnwick(int& argc, char** argv);
  ~Tarnwick() override;

  // Runs the program: the opening on the event loop's first turn, then each
  // file of the command line handed over as a document (or, with none, a
  // new drawing), until the program ends.
  int Run(const QStringList& files);
  // The event loop alone, during which closing the last drawing window
  // ends the program.
  int RunLoop();
  // True once the quit sequence has run to its end.
  bool HasEnded() const { return ended_; }

  // --- Application events ------------------------------------------------------
  void Event_Activated();
  void Event_Closing();
  void Event_Deactivated();
  void Event_DocumentCreated();
  void Event_Opening();
  void Event_DocumentOpened(const QString& file);
  bool Event_CancelClosing();
  // The platform reports the application's state; a change between active
  // and inactive runs activation or deactivation.
  void ApplicationStateChanged(Qt::ApplicationState state);

  // --- Menu commands with bodies of their own (the rows are in AppCommands.cpp) ---
  // The Window menu's palette items: each shows or hides its palette by the
  // item's check mark; a palette that has no window is skipped.
  bool ToggleWindowPalette(const char* item, AppPalettes::Palette palette);
  bool WindowsLayers();
  bool WindowsAttirances();
  bool WindowsCommandLine();
  bool FileOpen();
  bool CNewPlan();
  bool CNewCahier();
  bool EditTextures();
  bool EditSelectSpecial();
  bool EditPref();
  bool AppleAbout();
  bool FileAnnotadePDF();
  bool FileExtractDF();
  // The quit sequence: every drawing window is asked to close; when all
  // have, the closing writes what must outlive the run and the program ends.
  void Quit();
  // The end when the display has gone (DisplayLoss): nothing can be shown or
  // asked any more, so no drawing is asked whether to save and no file of
  // the user's is written; what the closing writes (the preferences, the
  // recent files, the composed-line models, the file dialogs' places) is
  // written once the opening has read them, the run's temporary folder
  // goes, and the process ends with
  // status 0. A save cut short leaves what any end of the process leaves,
  // which the next opening or save clears.
  [[noreturn]] void EndWithoutDisplay();

  // --- Commands reached from the handlers above; they do nothing ------------------
  void DoConvert_Files();
  void DoEditArrow();
  void DoEditConstrainAngles();
  void DoEditDottedLines();
  void DoEditHatch();
  void DoEditLinesThickness();
  void DoEditTextSizes();
  void DoEditTextures();

  // --- Program initialisation and shutdown ------------------------------------------
  void Do_OpenBA();
  void Ecrit_Preferences();
  void Init_Prog();
  void Lit_Preferences();
  void Save_OpenRecent();
  void Save_CompositeLines();
  void Charge_CompositeLines();

  // Binds the application's commands (AppCommands.h) by their item names.
  void AddMenuHandlers();
  // Shows again each palette whose Window-menu item carries its check mark.
  void ShowCheckedPalettes();
  // The private temporary folder of this run, made on first use.
  QString TemporaryFolder();
  // The network access of the version check; another can stand in for it
  // (nullptr gives Qt's back).
  QNetworkAccessManager& Network();
  void SetNetwork(QNetworkAccessManager* network);

 protected:
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // The closing, then the end of the event loop.
  void EndProgram();
  // What the closing writes that must outlive the run.
  void WriteWhatOutlivesTheRun();
  // Ends the program when no drawing window is left on screen.
  void CheckLastDrawing();
  // Whether a drawing window is on screen.
  bool AnyDrawingShown() const;
  void OpenHandedOver(const QStringList& files);
  void SeedUserFolder();
  void TellSettingsNotKept();
  void ClipboardImport();

  bool running_ = false;
  bool ended_ = false;
  bool closingDone_ = false;
  // The opening has read the settings that the closing writes back: before
  // that, an end writes none, which would put the factory's over the user's.
  bool settingsRead_ = false;
  // Why the settings folder could not be written when the user was told at
  // the opening that this session's changes cannot be kept; empty when not.
  QString settingsNotKept_;
  bool asking_ = false;
  bool lastCheckPending_ = false;
  bool wasActive_ = false;
  std::unique_ptr<FileGate::PrivateFolder> tempDir_;
  QPointer<QNetworkAccessManager> network_;
};

// The application object; a failed check raises an illegal cast.
Tarnwick& App();
