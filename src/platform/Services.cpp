#include "platform/Services.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <functional>
#include <memory>

#include "platform/DialogMemory.h"
#include "platform/FileEntry.h"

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

// A message's text with places to break the lines of a run without a
// space too long for any line (a long file name or path): after each of
// its separators ("/", "_", "." …), and after each character of a part
// between them that is still too long. Given such a run, Qt's message box
// wraps its text anywhere but keeps the height it measured by words, and
// cuts off the lines below it (the reason of the message); with the
// breaks, it wraps and measures alike. Breaks go between whole characters,
// never inside one.
QString Breakable(const QString& text) {
  constexpr qsizetype kLongestRun = 24;  // far narrower than any box
  auto separates = [](QChar c) {
    return c == u'/' || c == u'\\' || c == u'_' || c == u'-' || c == u'.' || c == u',';
  };
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  QList<qsizetype> ends;  // of each character
  for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
    ends << at;
  QString out;
  qsizetype from = 0;
  for (qsizetype i = 0; i < ends.size();) {
    // The run of characters from i that holds no space.
    qsizetype j = i;
    while (j < ends.size() && !text.at(ends[j] - 1).isSpace()) ++j;
    if (j == i) {
      out += QStringView(text).mid(from, ends[i] - from);
      from = ends[i++];
      continue;
    }
    const bool tooLong = j - i > kLongestRun;
    // The part of the run from `part` to the next separator.
    qsizetype part = i;
    bool partTooLong = false;
    for (qsizetype k = i; k < j; ++k) {
      if (k == part) {
        qsizetype end = k;
        while (end < j && !separates(text.at(ends[end] - 1))) ++end;
        part = std::min(end + 1, j);
        partTooLong = part - k > kLongestRun;
      }
      out += QStringView(text).mid(from, ends[k] - from);
      from = ends[k];
      const bool separator = separates(text.at(ends[k] - 1));
      if (tooLong && k + 1 < j && (separator || partTooLong))
        out += QChar(0x200B);  // zero-width space
    }
    i = j;
  }
  return out;
}

// A file dialog of Qt's, started where the last one was left, then at
// start (a folder, or a file's name in its folder) when one is given; its
// state is remembered by the program, never by Qt. The chosen path, or
// empty when cancelled.
QString RunFileDialog(const QString& title, const QString& start, const QString& filter,
                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
  QFileDialog dialog(nullptr, title, QString(), filter);
  dialog.setAcceptMode(accept);
  dialog.setFileMode(mode);
  if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly, true);
  DialogMemory::Restore(dialog);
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
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), Breakable(text),
                  QMessageBox::Ok);
  box.exec();
}

void Services::ShowNotice(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                              Breakable(text), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  // Shown over the document window in front once there is one (a first
  // window may still be opening), so that it stays above that window and
  // below the dialogs opened later.
  auto attempts = std::make_shared<int>(0);
  auto place = std::make_shared<std::function<void()>>();
  *place = [box, attempts, place] {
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
    if (!front && ++*attempts < 30) {
      QTimer::singleShot(100, box, *place);
      return;
    }
    if (front) box->setParent(front, box->windowFlags());
    box->show();
    box->raise();
    *place = nullptr;  // ends the cycle of the shared function and itself
  };
  QTimer::singleShot(0, box, *place);
}

int Services::Ask(const QString& text, const QString& explanation, const QStringList& buttons,
                  int defaultIndex, int cancelIndex) {
  QMessageBox box;
  box.setText(Breakable(text));
  box.setInformativeText(Breakable(explanation));
  QList<QAbstractButton*> made;
  for (int i = 0; i < buttons.size(); ++i) {
    auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    QPushButton* b = box.addButton(buttons[i], role);
    made.append(b);
    if (i == defaultIndex) box.setDefaultButton(b);
  }
  box.exec();
  const int chosen = made.indexOf(box.clickedButton());
  return chosen < 0 ? cancelIndex : chosen;
}

bool Services::Prompt(const QString& text, const QString& initial, QString& answer) {
  bool ok = false;
  QString r = QInputDialog::getText(nullptr, QGuiApplication::applicationDisplayName(), text,
                                    QLineEdit::Normal, initial, &ok);
  if (ok) answer = r;
  return ok;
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

QString Services::SaveFile(const QString& title, const QString& proposedPath, const QString& filter,
                           const QStringList& suffixes) {
  QString offered = proposedPath;
  for (;;) {
    const QString chosen = SaveDialog(title, offered, filter);
    if (chosen.isEmpty()) return {};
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

bool Services::StopKeysDown() {
  return IsKeyDown(Keys::Escape) || (CurrentModifiers().command && IsKeyDown(Keys::KeyPeriod));
}

void Services::OpenWithDefaultApplication(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
