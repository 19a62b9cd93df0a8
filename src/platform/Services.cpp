#include "platform/Services.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QFileSystemModel>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

#include "platform/AsWritten.h"
#include "platform/DialogMemory.h"
#include "platform/FileDialogs.h"
#include "platform/FileEntry.h"
#include "platform/FileGate.h"
#include "platform/MessageText.h"
#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

namespace {

std::unique_ptr<Services>& InstalledServices() {
  static std::unique_ptr<Services> s = std::make_unique<Services>();
  return s;
}

const QElapsedTimer& ProgramClock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}

using MessageText::Breakable;

// The screen a message comes up on: that of the window in front, else the
// first.
const QScreen* MessageScreen() {
  if (const QWidget* front = QApplication::activeWindow()) return front->screen();
  return QGuiApplication::primaryScreen();
}

// Whether a message box of these texts would be taller than the screen's
// room (a long list of names, a long reason): measured at the width a
// message box wraps its text at, with room for its title, margins and
// buttons.
bool TallerThanScreen(const QString& text, const QString& explanation) {
  const QScreen* screen = MessageScreen();
  if (!screen) return false;
  const QRect area = screen->availableGeometry();
  const QFontMetrics m(QApplication::font("QMessageBox"));
  const int width = std::max(100, std::min(area.width() / 2, 500));
  int height = 0;
  for (const QString& t : {text, explanation})
    if (!t.isEmpty())
      height += m.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, t).height();
  return height + 8 * m.height() > area.height();
}

// A message box wide enough for its title beside the title bar's icon and
// buttons: a window manager cuts a longer one in its middle, and a box of a
// short text ("Enter a value > 0!") is narrower than that. The box sets its
// own size from its layout, so the room is asked of the layout.
void WidenForTitle(QMessageBox& box) {
  constexpr int kTitleBarExtras = 120;
  const int titled =
      QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(titled, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// What is copied from a message box's texts is what they were given.
void CopiedAsWritten(QMessageBox& box, const QString& text, const QString& explanation) {
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->objectName() == QLatin1String("qt_msgbox_label"))
      MessageText::CopiesAsWritten(*label, text);
    else if (label->objectName() == QLatin1String("qt_msgbox_informativelabel"))
      MessageText::CopiesAsWritten(*label, explanation);
  }
}

// A message too tall for the screen, given its texts as written: they
// scroll in a box that fits the screen's room, the buttons below them
// always in reach. The button chosen is told by its index; Escape and the
// close box choose the cancel one. Made empty, then filled (Fill): a
// failure while it is filled ends it only once caught (WithWindow), never
// from inside its making, while the failure unwinds.
class ScrollingMessage : public QDialog {
 public:
  explicit ScrollingMessage(int cancelIndex) : cancel_(cancelIndex), chosen_(cancelIndex) {}
  void Fill(const QString& text, const QString& explanation, const QStringList& buttons,
            int defaultIndex) {
    setObjectName(QStringLiteral("ScrollingMessage"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* column = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("messageText"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    auto* texts = new QVBoxLayout(inner);
    for (const QString& t : {text, explanation}) {
      if (t.isEmpty()) continue;
      auto* label = AsWritten::Label(Breakable(t), inner);
      label->setWordWrap(true);
      label->setTextInteractionFlags(Qt::TextSelectableByMouse);
      MessageText::CopiesAsWritten(*label, t);
      texts->addWidget(label);
    }
    texts->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    auto* row = new QDialogButtonBox(this);
    for (int i = 0; i < buttons.size(); ++i) {
      QPushButton* b = row->addButton(
          buttons[i], i == cancel_ ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole);
      b->setAutoDefault(i == defaultIndex);
      b->setDefault(i == defaultIndex);
      if (i == defaultIndex) b->setFocus();
      connect(b, &QPushButton::clicked, this, [this, i] {
        chosen_ = i;
        done(i == cancel_ ? QDialog::Rejected : QDialog::Accepted);
      });
    }
    column->addWidget(row);
    // As wide as a message box wraps its text, and as tall as the screen
    // has room for, less a margin.
    if (const QScreen* screen = MessageScreen()) {
      const QRect area = screen->availableGeometry();
      const int width = std::max(300, std::min(area.width() / 2, 520));
      const int height = std::max(200, area.height() * 9 / 10 - 40);
      resize(width, height);
      setMaximumSize(area.size());
      move(area.center() - QPoint(width / 2, height / 2));
    }
  }
  int Chosen() const { return chosen_; }

 protected:
  void reject() override {
    chosen_ = cancel_;
    QDialog::reject();
  }

 private:
  int cancel_;
  int chosen_;
};

// A save dialog says so under its name when the name is longer than the
// folder takes, and keeps Save greyed: Qt greys it without a word, and
// only once the name has more characters than the folder takes bytes.
void SayWhenTooLong(QFileDialog& dialog) {
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!field || !grid) return;  // a dialog of the desktop's, which says it itself
  auto* note = AsWritten::Label(QString(), &dialog);
  note->setObjectName(QStringLiteral("nameTooLong"));
  note->setWordWrap(true);
  note->hide();
  grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
  auto check = [&dialog, field, note] {
    const QString name = QFileInfo(field->text()).fileName();
    const qsizetype bytes = QFile::encodeName(name).size();
    const qsizetype max = FileGate::NameLimit(dialog.directory().absolutePath());
    const bool over = bytes > max;
    if (over)
      note->setText(QStringLiteral("This name is too long: a file name in this folder takes at "
                                   "most %1 bytes, and this one takes %2. Shorten it to save.")
                        .arg(max)
                        .arg(bytes));
    note->setVisible(over);
    if (!over) return;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
      if (QPushButton* save = buttons->button(QDialogButtonBox::Save)) save->setEnabled(false);
  };
  // After the dialog's own look at the name, which would enable Save again.
  QObject::connect(field, &QLineEdit::textChanged, note, check);
  QObject::connect(&dialog, &QFileDialog::directoryEntered, note, check);
}

// A file dialog shows its sizes, types and dates whole: Qt's opens at a
// width and with columns that cut "10.4 KiB" and a type's name short. Each
// column past the name widens to what the rows shown need once a folder
// is read (the view measures only the rows on screen), and the dialog
// opens wide enough for them beside the name, within the screen.
void ShowColumnsWhole(QFileDialog& dialog) {
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!tree || !model) return;  // a dialog of the desktop's
  QHeaderView* header = tree->header();
  const QFontMetrics fm(tree->font());
  const int pad = fm.horizontalAdvance(QStringLiteral("MM"));
  // What the columns take at least before any row is read.
  const int least[] = {0, fm.horizontalAdvance(QStringLiteral("1,023.99 KiB")) + pad,
                       fm.horizontalAdvance(QStringLiteral("DXF vector image")) + pad,
                       fm.horizontalAdvance(QStringLiteral("12/31/2030 12:00 AM")) + pad};
  int wanted = fm.horizontalAdvance(QStringLiteral("a drawing's long name.twkd")) + pad;
  for (int c = 1; c < header->count() && c < 4; ++c) {
    header->resizeSection(c, std::max(header->sectionSize(c), least[c]));
    wanted += header->sectionSize(c);
  }
  const auto fit = [view = static_cast<QAbstractItemView*>(tree), header] {
    for (int c = 1; c < header->count() && c < 4; ++c)
      if (!header->isSectionHidden(c))
        header->resizeSection(c, std::max(header->sectionSize(c), view->sizeHintForColumn(c)));
  };
  QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, fit);
  // The side bar and the frame beside the list.
  wanted += fm.horizontalAdvance(QStringLiteral("Computer")) * 2 + pad * 4;
  QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
  const int width = std::min(std::max(dialog.width(), wanted), room);
  if (width > dialog.width()) dialog.resize(width, dialog.height());
}

// A file dialog of Qt's, which chooses a name and changes no file, started
// where the last one was left, then at start (a folder, or a file's name in
// its folder) when one is given; its state is remembered by the program,
// never by Qt. The chosen path, or empty when cancelled.
QString RunFileDialog(QFileDialog& dialog, const QString& start, QFileDialog::AcceptMode accept,
                      QFileDialog::FileMode mode);
QString RunFileDialog(const QString& title, const QString& start, const QString& filter,
                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
  return WithWindow<QFileDialog>(
      [&](QFileDialog& dialog) { return RunFileDialog(dialog, start, accept, mode); }, nullptr,
      AsWritten::Title(title), QString(), filter);
}

QString RunFileDialog(QFileDialog& dialog, const QString& start, QFileDialog::AcceptMode accept,
                      QFileDialog::FileMode mode) {
  // Qt's own widgets, whose Delete, Rename and drag are taken out; a
  // desktop's dialog may delete for good.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  FileDialogs::KeepFilesWhole(dialog);
  dialog.setAcceptMode(accept);
  dialog.setFileMode(mode);
  if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly, true);
  DialogMemory::Restore(dialog);
  ShowColumnsWhole(dialog);
  if (accept == QFileDialog::AcceptSave) SayWhenTooLong(dialog);
  if (!start.isEmpty()) {
    const QFileInfo at(start);
    if (at.isDir()) {
      dialog.setDirectory(at.absoluteFilePath());
    } else {
      // The nearest folder that still exists.
      QString folder = at.absolutePath();
      while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
      dialog.setDirectory(folder);
      dialog.selectFile(at.fileName());
    }
  }
  const bool chosen = dialog.exec() == QDialog::Accepted;
  DialogMemory::Remember(dialog);
  return chosen ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

Services& Services::instance() { return *InstalledServices(); }

std::unique_ptr<Services> Services::install(std::unique_ptr<Services> s) {
  if (!s) s = std::make_unique<Services>();
  std::swap(InstalledServices(), s);
  return s;
}

void Services::Beep() { QApplication::beep(); }

std::int64_t Services::Ticks() { return ProgramClock().elapsed() * 60 / 1000; }

int Services::DoubleClickDistance() {
  return QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

void Services::ShowMessage(const QString& text) {
  const QString shown = Breakable(text);
  if (TallerThanScreen(shown, QString())) {
    WithWindow<ScrollingMessage>(
        [&](ScrollingMessage& box) {
          box.Fill(text, QString(), {QStringLiteral("OK")}, 0);
          box.exec();
        },
        0);
    return;
  }
  WithWindow<QMessageBox>(
      [&](QMessageBox& box) {
        AsWritten::Keep(box);
        CopiedAsWritten(box, text, QString());
        WidenForTitle(box);
        box.exec();
      },
      QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), shown, QMessageBox::Ok);
}

void Services::ShowNotice(const QString& text) {
  const QString shown = Breakable(text);
  // A failure while it is made ends the box once caught, as WithWindow
  // does: held outside the try, it is not ended while the failure unwinds.
  std::unique_ptr<QDialog> made;
  std::exception_ptr failure;
  try {
    if (TallerThanScreen(shown, QString())) {
      auto* message = new ScrollingMessage(0);
      made.reset(message);
      message->Fill(text, QString(), {QStringLiteral("OK")}, 0);
    } else {
      auto* message = new QMessageBox(
          QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), shown, QMessageBox::Ok);
      made.reset(message);
      AsWritten::Keep(*message);
      CopiedAsWritten(*message, text, QString());
      WidenForTitle(*message);
    }
    QDialog* box = made.get();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // Shown over the document window in front once there is one (a first
    // window may still be opening), so that it stays above that window and
    // below the dialogs opened later.
    struct Looks {
      int forWindow = 0;
      int forKeys = 0;
    };
    auto looks = std::make_shared<Looks>();
    auto place = std::make_shared<std::function<void()>>();
    *place = [box, looks, place] {
      const auto again = [&] {
        WorkCount::Add(1);
        QTimer::singleShot(100, box, *place);
      };
      // While the work it waits for goes on (the files handed over at the
      // start being opened), the wait is not counted.
      if (NoticesWait::Waiting()) return again();
      // A document window: a splash or a palette may close or hide first.
      QWidget* front = QApplication::activeWindow();
      if (!front || front->windowType() != Qt::Window) {
        front = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w != box && w->isVisible() && w->windowType() == Qt::Window) {
            front = w;
            break;
          }
      }
      // While a question is up (the first drawing's reading may ask one), its
      // window may be still to come: that wait is not counted, so that the
      // notice does not give up and open behind the window, on its own.
      QWidget* question = QApplication::activeModalWidget();
      if (!front && ((question && question != box) || ++looks->forWindow < 30)) return again();
      // A window just shown takes the keys when the window system says so,
      // which may come after the notice has shown over it: the notice would
      // be left without them, and Return would not close it. It waits for
      // that word too.
      if (front && !QApplication::activeWindow() && ++looks->forKeys < 30) return again();
      if (front) box->setParent(front, box->windowFlags());
      box->show();
      box->raise();
      // The keys are the notice's while the user is with its window. They may
      // be elsewhere when it shows (a splash, a reading's progress, a message
      // of the opening) or come back to its window when such a window goes:
      // the window system hands them to the window below, the notice's own,
      // and Return would not close the notice. Whenever they come to that
      // window from anywhere but the notice, with no question up, they go on
      // to the notice; the user's own choice (from the notice to its window,
      // or to another drawing) ends the watch.
      if (front) {
        const QPointer<QWidget> over(front);
        struct Watch {
          QPointer<QWidget> last;  // the window that had the keys before
          QMetaObject::Connection changes;
        };
        auto watch = std::make_shared<Watch>();
        watch->last = QApplication::activeWindow();
        auto looking = new QTimer(box);
        const auto stop = [watch, looking] {
          QObject::disconnect(watch->changes);
          looking->stop();
        };
        const auto look = [box, over, watch, stop] {
          if (!over) return stop();
          QWidget* keys = QApplication::activeWindow();
          if (keys == box) {
            watch->last = box;
            return;
          }
          // Left to no window by one that went (a message closed).
          const bool leftNowhere =
              !keys && watch->last != box && (!watch->last || !watch->last->isVisible());
          if (keys != over && !leftNowhere) {
            // Another drawing chosen: the user's. A question, a progress or a
            // palette: the notice waits for the keys to come back.
            if (keys && keys->windowType() == Qt::Window) return stop();
            if (keys) watch->last = keys;
            return;
          }
          if (watch->last == box) return stop();
          const QWidget* modal = QApplication::activeModalWidget();
          if (modal && modal != box) return;
          watch->last = box;
          box->activateWindow();
        };
        watch->changes = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, box,
                                          [look](QWindow*) { look(); });
        looking->setInterval(100);
        QObject::connect(looking, &QTimer::timeout, box, look);
        looking->start();
        if (QApplication::activeWindow() == front) {
          watch->last = box;
          box->activateWindow();
        }
      }
      *place = nullptr;  // ends the cycle of the shared function and itself
    };
    QTimer::singleShot(0, box, *place);
    // Its own from here: it ends itself once closed.
    (void)made.release();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    made.reset();
    std::rethrow_exception(failure);
  }
}

namespace {
int& NoticesWaitCount() {
  static int count = 0;
  return count;
}
}  // namespace

Services::NoticesWait::NoticesWait() { ++NoticesWaitCount(); }
Services::NoticesWait::~NoticesWait() { --NoticesWaitCount(); }
bool Services::NoticesWait::Waiting() { return NoticesWaitCount() > 0; }

int Services::Ask(const QString& text, const QString& explanation, const QStringList& buttons,
                  int defaultIndex, int cancelIndex) {
  if (TallerThanScreen(Breakable(text), Breakable(explanation)))
    return WithWindow<ScrollingMessage>(
        [&](ScrollingMessage& box) {
          box.Fill(text, explanation, buttons, defaultIndex);
          box.exec();
          return box.Chosen();
        },
        cancelIndex);
  return WithWindow<QMessageBox>([&](QMessageBox& box) {
    // A box without a title gets the program's name for its _NET_WM_NAME
    // only, from Qt, and an empty WM_NAME, by which window lists and tools
    // would not find it.
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setText(Breakable(text));
    box.setInformativeText(Breakable(explanation));
    // Before the box lays its texts out: a file's words in them are no markup.
    AsWritten::Keep(box);
    CopiedAsWritten(box, text, explanation);
    QList<QAbstractButton*> made;
    for (int i = 0; i < buttons.size(); ++i) {
      auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
      QPushButton* b = box.addButton(buttons[i], role);
      made.append(b);
      if (i == defaultIndex) box.setDefaultButton(b);
    }
    WidenForTitle(box);
    box.exec();
    const int chosen = made.indexOf(box.clickedButton());
    return chosen < 0 ? cancelIndex : chosen;
  });
}

bool Services::Prompt(const QString& text, const QString& initial, QString& answer) {
  return WithWindow<QInputDialog>([&](QInputDialog& dialog) {
    dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(Breakable(text));
    dialog.setTextValue(initial);
    // A long path wraps, as in a message box, and the prompt fits its screen.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      AsWritten::Keep(*label);
      label->setWordWrap(true);
      MessageText::CopiesAsWritten(*label, text);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    answer = dialog.textValue();
    return true;
  });
}

int Services::RunModal(QDialog& dialog) { return dialog.exec(); }

QString Services::OpenFile(const QString& title, const QString& folder, const QString& filter) {
  return RunFileDialog(title, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString Services::SaveDialog(const QString& title, const QString& proposedPath,
                             const QString& filter) {
  return RunFileDialog(title, proposedPath, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString Services::WithSuffix(const QString& path, const QStringList& suffixes) {
  if (suffixes.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  for (const QString& s : suffixes)
    if (name.endsWith(QLatin1Char('.') + s, Qt::CaseInsensitive)) return path;
  // A name typed with its dot but without the extension ("plan.") takes the
  // extension after that dot, not after a second one.
  return path + (name.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) +
         suffixes.first();
}

bool Services::MayReplace(const QString& path) {
  // A folder there is replaced by nothing: the save itself says it cannot.
  const FileEntry::Kind kind = FileEntry::KindOf(path);
  if (kind == FileEntry::Kind::Absent || kind == FileEntry::Kind::Folder) return true;
  const QFileInfo info(path);
  const int replace = 0, cancel = 1;
  return Ask(QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                 .arg(info.fileName()),
             QStringLiteral("The name chosen was given its extension, which makes it the name of a "
                            "file already in \"%1\". Replacing it writes over what it holds.")
                 .arg(QDir::toNativeSeparators(info.absolutePath())),
             {QStringLiteral("Replace"), QStringLiteral("Cancel")}, cancel, cancel) == replace;
}

namespace {

// A name of nothing but the wildcards * and ? (dots, blanks and the
// extension aside) reads as a pattern of other files' names, not as a name
// of its own.
bool SaveNameOnlyWildcards(const QString& path, const QStringList& suffixes) {
  QString name = QFileInfo(path).fileName();
  for (const QString& suffix : suffixes)
    if (name.endsWith(u'.' + suffix, Qt::CaseInsensitive)) {
      name.chop(suffix.size() + 1);
      break;
    }
  bool wildcard = false;
  for (const QChar c : name) {
    if (c == u'*' || c == u'?')
      wildcard = true;
    else if (c != u'.' && !c.isSpace())
      return false;
  }
  return wildcard;
}

}  // namespace

QString Services::SaveFile(const QString& title, const QString& proposedPath, const QString& filter,
                           const QStringList& suffixes) {
  QString offered = proposedPath;
  for (;;) {
    const QString chosen = SaveDialog(title, offered, filter);
    if (chosen.isEmpty()) return {};
    if (SaveNameOnlyWildcards(chosen, suffixes)) {
      ShowMessage("\"" + QFileInfo(chosen).fileName() +
                  "\" is no name for a file: wildcards alone stand for the names of other files. "
                  "Type a name with letters or digits.");
      offered = proposedPath;
      continue;
    }
    const QString path = WithSuffix(chosen, suffixes);
    // The dialog asked about the name it returned, not about this one.
    if (path == chosen || MayReplace(path)) return path;
    offered = path;
  }
}

QString Services::SelectFolder(const QString& title, const QString& folder) {
  return RunFileDialog(title, folder, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

Keys::Modifiers Services::CurrentModifiers() {
  if (const Keys::Modifiers* m = Keys::EventModifiers::Current()) return *m;
  return LiveModifiers();
}

Keys::Modifiers Services::LiveModifiers() {
  return Keys::Modifiers::FromQt(QGuiApplication::queryKeyboardModifiers());
}

bool Services::IsKeyDown(int code) {
  // Modifier keys are asked of the system; other keys come from the tracker.
  const Keys::Modifiers m = CurrentModifiers();
  switch (code) {
    case Keys::Command: return m.command;
    case Keys::Shift: return m.shift;
    case Keys::Option: return m.option;
    case Keys::Control: return m.control;
    default: return Keys::KeyState::instance().IsDown(code);
  }
}

void Services::OpenWithDefaultApplication(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
