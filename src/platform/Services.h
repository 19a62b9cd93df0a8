// What the program asks of the user's environment: beep, the tick clock,
// message boxes and questions, text prompts, file dialogs and the modifier
// keys held now. One object, replaceable, so that tests run headless and
// script the user's answers.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>

#include "platform/Keys.h"

class QDialog;

class Services {
 public:
  virtual ~Services() = default;

  // The installed services; Qt's own until another is installed.
  static Services& instance();
  // Installs s (nullptr puts Qt's back) and returns the previous one.
  static std::unique_ptr<Services> install(std::unique_ptr<Services> s);

  virtual void Beep();
  // Ticks of 1/60 s since the program started.
  virtual std::int64_t Ticks();
  // How far apart, in pixels along each axis, two presses of a double click may be.
  virtual int DoubleClickDistance();

  // The title of the shared colour panel: a colour picker shown with an
  // empty title takes it, rather than the program's name the window
  // manager would give a window without one.
  static QString ColourPanelTitle() { return QStringLiteral("Colors"); }

  // The simple message box with one button to dismiss it.
  virtual void ShowMessage(const QString& text);
  // The same box left open while the program goes on: for news that asks
  // nothing of the user and must not hold up what follows.
  virtual void ShowNotice(const QString& text);
  // While one lives, the notices shown wait for what goes on to end (the
  // files handed over at the start being opened), to show over the window
  // that comes of it.
  class NoticesWait {
   public:
    NoticesWait();
    ~NoticesWait();
    NoticesWait(const NoticesWait&) = delete;
    NoticesWait& operator=(const NoticesWait&) = delete;
    static bool Waiting();
  };
  // A question with the given buttons; returns the index of the one chosen,
  // or cancelIndex when the box is closed another way.
  virtual int Ask(const QString& text, const QString& explanation, const QStringList& buttons,
                  int defaultIndex, int cancelIndex);
  // A one-line text prompt; false when cancelled.
  virtual bool Prompt(const QString& text, const QString& initial, QString& answer);

  // Runs a dialog modally; its result code when it ends.
  virtual int RunModal(QDialog& dialog);

  // File dialogs: the chosen path, or empty when cancelled.
  virtual QString OpenFile(const QString& title, const QString& folder, const QString& filter);
  // A save dialog. suffixes are the extensions (without the dot) the file
  // may end in: a name ending in none of them gets the first. The dialog
  // asks about the name it hands back, before any extension is added; when
  // the extension makes it the name of an existing file, the user is asked
  // here, and a refusal brings the dialog back, so that no file is replaced
  // unasked whatever was typed.
  QString SaveFile(const QString& title, const QString& proposedPath, const QString& filter,
                   const QStringList& suffixes = {});
  // path with the first of suffixes added when its name ends in none of
  // them (compared without regard to case), after its own last dot when the
  // name ends in one.
  static QString WithSuffix(const QString& path, const QStringList& suffixes);
  // Whether a save may write at path, which no dialog asked about (an
  // extension added to the name chosen): true when no file is there,
  // otherwise the user's answer to whether it is to be replaced.
  bool MayReplace(const QString& path);
  virtual QString SelectFolder(const QString& title, const QString& folder);
  // Opens a file in the application the system uses for its type.
  virtual void OpenWithDefaultApplication(const QString& path);

  // The modifier keys held: those of the input event being handled, else
  // the keyboard's at the moment of the call.
  Keys::Modifiers CurrentModifiers();
  // The keyboard's modifiers at the moment of the call.
  virtual Keys::Modifiers LiveModifiers();
  // Whether the key with the program's code is down now, as far as the
  // program saw it (for the tools; no long work's stop reads it).
  virtual bool IsKeyDown(int code);

 protected:
  // The save dialog itself: the path as the user left it, or empty when
  // cancelled. Callers go through SaveFile.
  virtual QString SaveDialog(const QString& title, const QString& proposedPath,
                             const QString& filter);
};
