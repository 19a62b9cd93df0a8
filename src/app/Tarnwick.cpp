#include "app/Tarnwick.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyle>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/AppPrefsHost.h"
#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "app/VersionPage.h"
#include "core/Module1.h"
#include "dialogs/ScriptEditWindow.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/Services.h"
#include "scripts/ScriptEdit.h"
#include "ui/WDessinWindow.h"

QString Tarnwick::VersionPage = QStringLiteral(TARNWICK_VERSION_PAGE);

QString Tarnwick::LongVersion() {
  return ShortVersion() + QString::fromUtf8(" \u00A9 the Tarnwick team");
}

namespace {

// The application's style, keeping each standard icon it made (a file
// dialog's buttons, its folders and files) for the next to ask: Qt's style
// makes a new icon at each asking, and the pictures it draws of an icon are
// kept in Qt's picture cache under that icon's key, so that each file
// dialog opened left some 17 KB of pictures of its own until the cache was
// full (10 MB).
class IconKeepingStyle : public QProxyStyle {
 public:
  // Over the style Qt chose (the desktop's, or one asked for with -style).
  explicit IconKeepingStyle(const QString& key) : QProxyStyle(key) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    const auto key = std::pair{static_cast<int>(icon), QGuiApplication::isRightToLeft()};
    auto kept = kept_.find(key);
    if (kept == kept_.end())
      kept = kept_.emplace(key, QProxyStyle::standardIcon(icon, option, widget)).first;
    return kept->second;
  }

 private:
  mutable std::map<std::pair<int, bool>, QIcon> kept_;
};

}  // namespace

Tarnwick::Tarnwick(int& argc, char** argv) : GuardedApplication(argc, argv) {
  setStyle(new IconKeepingStyle(style()->name()));
  setApplicationName("Tarnwick");
  // No display name: the system would add it to every window's title, and
  // a palette's short title would be cut to make room for it.
  setApplicationVersion(ShortVersion());
  // The program ends by its own quit sequence, when the last drawing window
  // closes or Quit is chosen, never because some window closed.
  setQuitOnLastWindowClosed(false);
  connect(this, &QGuiApplication::applicationStateChanged, this,
          &Tarnwick::ApplicationStateChanged);
}

Tarnwick::~Tarnwick() = default;

Tarnwick& App() {
  auto* app = qobject_cast<Tarnwick*>(QCoreApplication::instance());
  if (!app) throw IllegalCastException();
  return *app;
}

QString Tarnwick::TemporaryFolder() {
  // The system may clear its temporary space while the program runs.
  if (!tempDir_ || !tempDir_->IsValid())
    tempDir_ = std::make_unique<FileGate::PrivateFolder>(Folders::Temporary(), "Tarnwick-");
  return tempDir_->IsValid() ? tempDir_->Path() : QString();
}

QNetworkAccessManager& Tarnwick::Network() {
  if (!network_) network_ = new QNetworkAccessManager(this);
  return *network_;
}

void Tarnwick::SetNetwork(QNetworkAccessManager* network) { network_ = network; }

// --- The run -----------------------------------------------------------------------

int Tarnwick::Run(const QStringList& files) {
  // Documents come only after the opening has returned: they copy the
  // settings and use the palettes that it makes.
  QTimer::singleShot(0, this, [this, files] {
    // The opening's notices show once the files handed over are open, over
    // the window in front then.
    const Services::NoticesWait notices;
    Event_Opening();
    OpenHandedOver(files);
  });
  return RunLoop();
}

int Tarnwick::RunLoop() {
  running_ = true;
  ended_ = false;
  closingDone_ = false;
  const int result = exec();
  running_ = false;
  return result;
}

void Tarnwick::OpenHandedOver(const QStringList& files) {
  // Each file is a document handed over; one that cannot be opened is
  // named in a message, and nothing opens in its place. Each opens in a
  // window of a new drawing's size, as the first drawing would have.
  Module1::OpenAtNewDrawingSize = true;
  const auto fitLater = qScopeGuard([] { Module1::OpenAtNewDrawingSize = false; });
  for (const QString& file : files) Event_DocumentOpened(QFileInfo(file).absoluteFilePath());
  // When none could be opened the program starts as without files, with a
  // new drawing, rather than ending with no window.
  if (!AnyDrawingShown()) Event_DocumentCreated();
  CheckLastDrawing();
}

namespace {

bool IsDrawingWindowObject(const QObject* o) {
  return o->isWidgetType() && dynamic_cast<const WDessinWindow*>(o) != nullptr;
}

// The script editor holds typed work as a drawing does: a program's end
// waits for its changed script too.
bool IsScriptEditorObject(const QObject* o) {
  return o->isWidgetType() && dynamic_cast<const ScriptEditWindow*>(o) != nullptr;
}

// The script in the editor is asked about before the program ends; false
// when the user kept it, and the program goes on.
bool ScriptLetsTheProgramEnd() {
  ScriptEdit* editor = ScriptEdit::Existing();
  return !editor || Guarded("App1:Quit", false,
                            [editor] { return editor->MayLeave(ScriptEdit::Leaving::Quitting); });
}

}  // namespace

bool Tarnwick::notify(QObject* receiver, QEvent* event) {
  const bool closing = event->type() == QEvent::Close &&
                       (IsDrawingWindowObject(receiver) || IsScriptEditorObject(receiver));
  if (closing && IsDrawingWindowObject(receiver)) {
    WDessin* front = Module1::Activ_FDessin;
    if (front && dynamic_cast<QObject*>(&front->view()) == receiver)
      AppPrefsHost::LastFrontBounds() = front->view().RestoredBounds();
  }
  const bool result = GuardedApplication::notify(receiver, event);
  if (closing && event->isAccepted() && running_ && !ended_ && !Module1::fl_AppIsQuitting &&
      !lastCheckPending_) {
    // The window hides once its close is accepted: look on the next turn.
    lastCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
      lastCheckPending_ = false;
      CheckLastDrawing();
    });
  }
  return result;
}

bool Tarnwick::AnyDrawingShown() const {
  // Hidden drawings (a clipboard import, a conversion) do not count.
  for (QWidget* w : topLevelWidgets())
    if (w->isVisible() && IsDrawingWindowObject(w)) return true;
  return false;
}

void Tarnwick::CheckLastDrawing() {
  if (!running_ || ended_ || Module1::fl_AppIsQuitting) return;
  if (AnyDrawingShown()) return;
  // With no window there is no menu bar left: the program ends as by Quit,
  // once the script in the editor is saved or let go. Kept, the program
  // goes on with the editor, and ends when it closes.
  Event_CancelClosing();
  if (!ScriptLetsTheProgramEnd()) {
    Module1::fl_AppIsQuitting = false;
    return;
  }
  EndProgram();
}

void Tarnwick::Quit() {
  Event_CancelClosing();
  // The script first: kept, nothing has closed yet.
  if (!ScriptLetsTheProgramEnd()) {
    Module1::fl_AppIsQuitting = false;
    return;
  }
  // The drawings on screen first, then the hidden ones; a window already
  // closed (and waiting to go) is left alone.
  QList<QPointer<QWidget>> windows;
  for (bool visible : {true, false})
    for (QWidget* w : topLevelWidgets())
      if (IsDrawingWindowObject(w) && w->isVisible() == visible &&
          w->testAttribute(Qt::WA_DeleteOnClose))
        windows.append(w);
  for (const QPointer<QWidget>& w : windows) {
    if (w && !w->close()) {
      // A drawing kept its unsaved work: the quit stops, and the program
      // goes on as before it.
      Module1::fl_AppIsQuitting = false;
      return;
    }
  }
  EndProgram();
}

void Tarnwick::EndProgram() {
  Event_Closing();
  ended_ = true;
  if (running_) exit(0);
}

namespace {

// Services once the display has gone: a message goes to the standard error,
// a question gets its cancel answer, and no window is shown.
class NoDisplayServices : public Services {
 public:
  void Beep() override {}
  void ShowMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void ShowNotice(const QString& text) override { ShowMessage(text); }
  int Ask(const QString& text, const QString&, const QStringList&, int, int cancelIndex) override {
    ShowMessage(text);
    return cancelIndex;
  }
  bool Prompt(const QString&, const QString&, QString&) override { return false; }
  int RunModal(QDialog&) override { return 0; }
  QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString SelectFolder(const QString&, const QString&) override { return {}; }
  void OpenWithDefaultApplication(const QString&) override {}

 protected:
  QString SaveDialog(const QString&, const QString&, const QString&) override { return {}; }
};

}  // namespace

void Tarnwick::EndWithoutDisplay() {
  Services::install(std::make_unique<NoDisplayServices>());
  // From here on no drawing window asks or takes the front.
  Module1::fl_AppIsQuitting = true;
  if (!closingDone_ && settingsRead_) {
    closingDone_ = true;
    // What closing each drawing keeps at a quit: its place in Open recent
    // and its window's place for its next opening. The windows' places are
    // Qt's own record: nothing reaches the display.
    for (WDessin* d : DocumentHost::instance().Open_Drawings())
      Guarded("App1:Close", [&] {
        if (d) d->Remember_For_Next_Opening();
      });
    Guarded("App1:Close", [&] { WriteWhatOutlivesTheRun(); });
  }
  std::fprintf(stderr, "The display has gone: Tarnwick ended.\n");
  tempDir_.reset();
  Folders::EndStandIn();
  std::fflush(nullptr);
  // Nothing more may run: static storage ending under Qt's live objects,
  // or Qt's own ending, would reach the display that is gone.
  std::_Exit(0);
}

bool Tarnwick::Event_CancelClosing() {
  Module1::fl_AppIsQuitting = true;
  return false;
}

// --- Documents at launch ---------------------------------------------------------------

void Tarnwick::Event_DocumentCreated() {
  Guarded("App1:NewDocument", [&] { Module1::FDessin = Module1::New_Dessin(true, true).get(); });
}

void Tarnwick::Event_DocumentOpened(const QString& file) {
  Guarded("App1:OpenDocument", [&] { Module1::Test_and_Open(file); });
}
