// Every file dialog of the program, Qt's real one, given what a careless
// user gives it in its list: a folder full of files and a drawing chosen by
// typing their names, then Delete (answered yes if asked), F2 and a new
// name, the context menu; in both of its views. Nothing is removed,
// renamed or moved, nothing is asked, the menu offers neither Delete nor
// Rename, and nothing in the list can be dragged or dropped on. The save
// dialog's New Folder still makes a folder and names it.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <functional>

#include "AppFixture.h"
#include "platform/Services.h"
#include "support/TestSupport.h"

namespace {

const QByteArray kDrawing = "the user's drawing\n";
const QByteArray kInner = "a file in the user's folder\n";

// The program's own file dialogs; the rest of the services scripted.
class RealFileDialogs : public ScriptedServices {
 public:
  QString OpenFile(const QString& title, const QString& folder, const QString& filter) override {
    return Services::OpenFile(title, folder, filter);
  }
  QString SaveDialog(const QString& title, const QString& proposed,
                     const QString& filter) override {
    return Services::SaveDialog(title, proposed, filter);
  }
  QString SelectFolder(const QString& title, const QString& folder) override {
    return Services::SelectFolder(title, folder);
  }
};

// What the hand met in a dialog.
struct Met {
  bool dialog = false;
  QStringList asked;        // questions that came up
  int menus = 0;            // context menus that came up
  QStringList menuItems;    // their visible items
  int editors = 0;          // names opened for editing by F2
  bool dragsOrDrops = false;
  bool newFolderNamed = false;
};

class FileDialogsKeepFilesTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    WriteTestFile(dir.filePath("sub/inner.twkd"), kInner);
    WriteTestFile(dir.filePath("plan.twkd"), kDrawing);
    DrawingAppFixture::SetUp();
    interval = QApplication::keyboardInputInterval();
    // The names are typed at once; a slow machine still types them as one.
    QApplication::setKeyboardInputInterval(1000000);
  }
  void TearDown() override {
    QApplication::setKeyboardInputInterval(interval);
    DrawingAppFixture::TearDown();
  }

  // The entries of the folder, at every depth.
  QStringList Disk() const {
    QStringList out;
    for (const QString& e : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::NoDotAndDotDot))
      out << e;
    for (const QString& e : QDir(dir.filePath("sub")).entryList(QDir::AllEntries |
                                                                QDir::Hidden | QDir::NoDotAndDotDot))
      out << "sub/" + e;
    return out;
  }

  // Opens the dialog with `open`, and gives it the careless keys.
  Met Given(const std::function<void()>& open, bool newFolder) {
    Met met;
    QStringList steps = {"start"};
    QFileDialog* dialog = nullptr;
    bool busy = false;  // an action under way (a question's loop may run in it)
    int ticks = 0;
    QTimer hand;
    hand.setInterval(10);
    const auto later = [&busy](std::function<void()> act) {
      busy = true;
      QTimer::singleShot(0, [act, &busy] {
        act();
        busy = false;
      });
    };
    QObject::connect(&hand, &QTimer::timeout, [&] {
      if (++ticks > 6000) {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        return;
      }
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ++met.menus;
        for (QAction* a : menu->actions())
          if (a->isVisible() && !a->isSeparator()) met.menuItems << a->text();
        menu->close();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        met.asked << box->text();
        QTest::keyClick(box, Qt::Key_Y);
        return;
      }
      if (!dialog) {
        dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
          dialog = nullptr;
          return;
        }
        met.dialog = true;
        dialog->setDirectory(dir.path());
        // Every file listed, as a "*" typed for the name does; a dialog
        // choosing a folder lists only folders.
        const bool folders = dialog->testOption(QFileDialog::ShowDirsOnly);
        if (!folders) dialog->setNameFilter("*");
        steps.clear();
        for (const char* view : {"listView", "treeView"})
          for (const char* name : {"sub", "plan.twkd"})
            for (const char* what : {"delete", "rename", "menu"})
              if (!folders || QLatin1String(name) == "sub")
                steps << QString("%1 %2 %3").arg(view, name, what);
        if (newFolder) steps << "newfolder";
        steps << "done";
        return;
      }
      if (busy || steps.isEmpty()) return;
      const QStringList step = steps.first().split(' ');
      if (step[0] == "done") {
        steps.removeFirst();
        dialog->reject();
        return;
      }
      if (step[0] == "newfolder") {
        auto* button = dialog->findChild<QToolButton*>("newFolderButton");
        auto* list = dialog->findChild<QListView*>("listView");
        if (!button || !list) return steps.clear(), dialog->reject();
        if (steps.first() == "newfolder") {
          // Offered once the folder is read in.
          if (!button->isEnabled()) return;
          dialog->setViewMode(QFileDialog::List);
          steps.first() = "newfolder named";
          later([button] { button->click(); });
          return;
        }
        // The new folder's name, in its editor.
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        if (!editor || !editor->isVisible()) return;
        editor->setText("made");
        QTest::keyClick(editor, Qt::Key_Return);
        met.newFolderNamed = true;
        steps.removeFirst();
        return;
      }
      const bool detail = step[0] == "treeView";
      dialog->setViewMode(detail ? QFileDialog::Detail : QFileDialog::List);
      QAbstractItemView* view =
          dialog->findChild<QAbstractItemView*>(detail ? "treeView" : "listView");
      if (!view) return steps.clear(), dialog->reject();
      // The folder read in.
      if (view->model()->rowCount(view->rootIndex()) < 1) return;
      view->setFocus();
      view->keyboardSearch(QString());
      QTest::keyClicks(view, step[1]);
      const QModelIndex chosen = view->currentIndex();
      if (chosen.data().toString() != step[1]) return;  // the list still settling
      steps.removeFirst();
      // Nothing to drag from the list, nothing taking a drop on the folder.
      if (view->dragEnabled()) met.dragsOrDrops = true;
      for (QWidget* w = view->viewport()->childAt(view->visualRect(chosen).center());
           w || (w = view->viewport()); w = w->parentWidget())
        if (w->acceptDrops()) {
          met.dragsOrDrops = true;
          break;
        } else if (w == dialog) {
          break;
        }
      if (step[2] == "delete") {
        later([view] { QTest::keyClick(view, Qt::Key_Delete); });
      } else if (step[2] == "rename") {
        QTest::keyClick(view, Qt::Key_F2);
        for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>())
          if (editor->isVisible()) {
            ++met.editors;
            editor->setText("renamed");
            QTest::keyClick(editor, Qt::Key_Return);
          }
      } else {
        const QPoint at = view->visualRect(chosen).center();
        QCoreApplication::postEvent(
            view->viewport(),
            new QContextMenuEvent(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at)));
      }
    });
    hand.start();
    open();
    hand.stop();
    EXPECT_TRUE(steps.isEmpty()) << steps.join(", ").toStdString();
    return met;
  }

  QTemporaryDir dir;
  int interval = 0;
};

struct Dialog {
  const char* name;
  bool save;
  bool files;  // lists files, not only folders
  std::function<void()> open;
};

TEST_F(FileDialogsKeepFilesTest, NoFileDialogDeletesRenamesOrMovesAFile) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<RealFileDialogs>());
  const QStringList before = Disk();
  const Dialog dialogs[] = {
      {"File > Open", false, true, [this] { Choose("FileOpen"); }},
      {"Import a picture", false, true,
       [this] { Choose("FileImportPicture"); }},
      {"Save as", true, true, [this] { Choose("SaveasTarnwickfile"); }},
      {"Export as DXF", true, true, [this] { Choose("SaveasDXFfile"); }},
      {"a folder chosen (the library's ...)", false, false,
       [this] { Services::instance().SelectFolder("Library", dir.path()); }},
      // Qt's own, as the print dialog opens one to print to a file.
      {"Qt's own (print to a file)", true, true,
       [this] {
         QFileDialog::getSaveFileName(nullptr, "Print To File ...", dir.path(), QString(), nullptr,
                                      QFileDialog::DontUseNativeDialog);
       }},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    const Met met = Given(d.open, d.save);
    EXPECT_TRUE(met.dialog);
    EXPECT_TRUE(met.asked.isEmpty()) << met.asked.join(" | ").toStdString();
    EXPECT_EQ(met.editors, 0);
    EXPECT_FALSE(met.dragsOrDrops);
    // The menu came, in each view, without Delete or Rename.
    EXPECT_EQ(met.menus, d.save || d.files ? 4 : 2);
    EXPECT_FALSE(met.menuItems.isEmpty());
    for (const QString& item : met.menuItems) {
      EXPECT_FALSE(item.contains("Delete", Qt::CaseInsensitive)) << item.toStdString();
      EXPECT_FALSE(item.contains("Rename", Qt::CaseInsensitive)) << item.toStdString();
    }
    QStringList now = Disk();
    if (d.save) {
      EXPECT_TRUE(met.newFolderNamed);
      EXPECT_TRUE(now.removeOne("made")) << now.join(", ").toStdString();
      QDir(dir.path()).rmdir("made");
    }
    EXPECT_EQ(now.join(", ").toStdString(), before.join(", ").toStdString());
    EXPECT_EQ(TestSupport::ReadWholeFile(dir.filePath("plan.twkd")), kDrawing);
    EXPECT_EQ(TestSupport::ReadWholeFile(dir.filePath("sub/inner.twkd")), kInner);
  }
  Services::install(std::move(previous));
  EXPECT_FALSE(Crashed());
}

}  // namespace

// The dialogs open wide enough, and their columns past the name show what
// the rows say whole once the folder is read (a size of some KiB, a type's
// name), within the screen.
TEST_F(FileDialogsKeepFilesTest, TheDialogsShowSizesAndTypesWhole) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<RealFileDialogs>());
  WriteTestFile(dir.filePath("survey of the north wing, ground floor.dxf"),
                QByteArray(10650, 'x'));
  const Dialog dialogs[] = {
      {"File > Open", false, true, [this] { Choose("FileOpen"); }},
      {"Save as", true, true, [this] { Choose("SaveasTarnwickfile"); }},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    QStringList cut;
    bool seen = false;
    int ticks = 0;
    QTimer hand;
    hand.setInterval(10);
    QObject::connect(&hand, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const QString here = QFileInfo(dir.path()).canonicalFilePath();
      if (dialog->viewMode() != QFileDialog::Detail ||
          QFileInfo(dialog->directory().absolutePath()).canonicalFilePath() != here) {
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(dir.path());
        return;
      }
      QAbstractItemView* tree = dialog->findChild<QTreeView*>("treeView");
      QHeaderView* header = tree ? dialog->findChild<QTreeView*>("treeView")->header() : nullptr;
      const bool read = tree && tree->model()->rowCount(tree->rootIndex()) >= 2;
      if (!read && ++ticks < 6000) return;
      if (read) {
        seen = true;
        QApplication::processEvents();
        for (int c = 1; c < 4; ++c)
          if (!header->isSectionHidden(c) && header->sectionSize(c) < tree->sizeHintForColumn(c))
            cut << QString("column %1: %2 < %3")
                       .arg(c)
                       .arg(header->sectionSize(c))
                       .arg(tree->sizeHintForColumn(c));
        if (QScreen* screen = dialog->screen())
          if (dialog->width() > screen->availableGeometry().width()) cut << "wider than the screen";
      }
      dialog->reject();
    });
    hand.start();
    d.open();
    hand.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
  }
  Services::install(std::move(previous));
}

// The save dialog's New Folder, named in place and confirmed with Return,
// twice over, in both views: each folder is made and named where the dialog
// stands, the dialog stays there, and the name typed next saves into it.
// New Folder is offered only once the folder entered is read in: a reading
// delivered after the dialog made or named a folder would take it out of
// the list again, or put it back under the name it no longer has.
TEST_F(FileDialogsKeepFilesTest, TheSaveDialogsNewFolderNamesFoldersWhereItStands) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<RealFileDialogs>());
  for (const QFileDialog::ViewMode mode : {QFileDialog::List, QFileDialog::Detail}) {
    SCOPED_TRACE(mode == QFileDialog::List ? "list" : "details");
    const QString first = mode == QFileDialog::List ? "first" : "third";
    const QString second = mode == QFileDialog::List ? "second" : "fourth";
    QStringList named, said;
    bool offeredUnread = false, offeredRead = false;
    QString stood;
    int ticks = 0;
    QFileDialog* dialog = nullptr;
    QTimer hand;
    hand.setInterval(10);
    QObject::connect(&hand, &QTimer::timeout, [&] {
      if (++ticks > 6000) {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said << box->text();
        box->reject();
        return;
      }
      auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!shown || !shown->isVisible()) return;
      auto* button = shown->findChild<QToolButton*>("newFolderButton");
      auto* name = shown->findChild<QLineEdit*>("fileNameEdit");
      if (!button || !name) return shown->reject();
      if (!dialog) {
        dialog = shown;
        dialog->setViewMode(mode);
        dialog->setDirectory(dir.filePath("sub"));
        QCoreApplication::sendPostedEvents(button);
        offeredUnread |= button->isEnabled();
        dialog->setDirectory(dir.path());
        QCoreApplication::sendPostedEvents(button);
        offeredUnread |= button->isEnabled();
        return;
      }
      if (!button->isEnabled()) return;
      offeredRead = true;
      QAbstractItemView* view = dialog->findChild<QAbstractItemView*>(
          mode == QFileDialog::List ? "listView" : "treeView");
      QLineEdit* editor = nullptr;
      for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
      if (named.size() < 2 && !editor) {
        button->click();
        return;
      }
      if (editor) {
        const QString typed = named.isEmpty() ? first : second;
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        named << typed;
        return;
      }
      stood = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, first + "/plan2.twkd");
      QTest::keyClick(name, Qt::Key_Return);
    });
    hand.start();
    services->messages.clear();
    Choose("SaveasTarnwickfile");
    hand.stop();
    EXPECT_FALSE(offeredUnread);
    EXPECT_TRUE(offeredRead);
    EXPECT_EQ(named, QStringList({first, second}));
    EXPECT_EQ(stood, QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
    const QStringList folders = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_TRUE(folders.contains(first) && folders.contains(second))
        << folders.join(", ").toStdString();
    EXPECT_FALSE(folders.contains("New Folder")) << folders.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(first + "/plan2.twkd")).isFile());
    ASSERT_TRUE(doc->file.MyFile);
    EXPECT_EQ(doc->file.MyFile->canonicalFilePath(),
              QFileInfo(dir.filePath(first + "/plan2.twkd")).canonicalFilePath());
  }
  Services::install(std::move(previous));
  EXPECT_FALSE(Crashed());
}
