// The save dialog and the extension its callers add: a name typed without
// its extension that names an existing file once the extension is added is
// asked about, a refusal brings the dialog back with the full name, and no
// file is replaced unasked. Once through the scripted dialog for every case,
// once through Qt's own dialog with a name typed into it.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

const QByteArray kUsersBytes = "the user's file\n";

struct SaveDialogCase {
  const char* what;
  QStringList typed;        // one name for each dialog that comes
  QStringList suffixes;     // what the caller adds
  QStringList existing;     // files of the user's in the folder
  std::deque<int> answers;  // to each question: 0 replaces, 1 cancels
  const char* result;       // the name handed to the caller, empty when none
  int questions;
};

}  // namespace

TEST(SaveDialogSuffix, ANameTheExtensionMakesThatOfAnExistingFileIsAskedAbout) {
  const QStringList dxf = {"dxf"};
  const QStringList pictures = PictureFile::Suffixes();
  const std::vector<SaveDialogCase> cases = {
      {"refused, then the dialog cancelled", {"old"}, dxf, {"old.dxf"}, {1}, "", 1},
      {"Return pressed", {"old"}, dxf, {"old.dxf"}, {}, "", 1},
      {"agreed", {"old"}, dxf, {"old.dxf"}, {0}, "old.dxf", 1},
      {"refused, then another name", {"old", "new"}, dxf, {"old.dxf"}, {1}, "new.dxf", 1},
      {"refused, then the same name agreed",
       {"old", "old"},
       dxf,
       {"old.dxf"},
       {1, 0},
       "old.dxf",
       2},
      {"nothing there", {"old"}, dxf, {}, {}, "old.dxf", 0},
      // A name typed with its dot takes the extension after it.
      {"ending in a dot", {"old."}, dxf, {}, {}, "old.dxf", 0},
      {"ending in a dot, the file there", {"old."}, dxf, {"old.dxf"}, {1}, "", 1},
      {"ending in two dots", {"old.."}, dxf, {}, {}, "old..dxf", 0},
      // The dialog itself asked about a name it returned whole.
      {"typed whole", {"old.DXF"}, dxf, {"old.DXF"}, {}, "old.DXF", 0},
      {"another extension kept", {"old.v2"}, dxf, {"old.v2.dxf"}, {1}, "", 1},
      {"a picture, PNG added", {"old"}, pictures, {"old.png"}, {1}, "", 1},
      {"a picture of a known kind", {"old.jpeg"}, pictures, {"old.jpeg"}, {}, "old.jpeg", 0},
      {"no extension wanted", {"old"}, {}, {"old.dxf"}, {}, "old", 0},
      {"a drawing", {"other"}, {"twkd"}, {"other.twkd"}, {1}, "", 1},
  };
  for (const SaveDialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    for (const QString& name : c.existing)
      ASSERT_TRUE(TestSupport::WriteWholeFile(dir.filePath(name), kUsersBytes));
    ScopedServices services;
    for (const QString& name : c.typed) services->files.push_back(dir.filePath(name));
    services->answers = c.answers;
    QStringList proposed;
    services->duringSave = [&] { proposed << services->lastSaveProposed; };

    const QString chosen =
        Services::instance().SaveFile(QString(), dir.filePath("plan.dxf"), QString(), c.suffixes);

    EXPECT_EQ(chosen, *c.result ? dir.filePath(c.result) : QString());
    ASSERT_EQ(services->questions.size(), c.questions);
    for (const QString& q : services->questions)
      EXPECT_TRUE(q.startsWith("\"" + c.existing.value(0) + "\" already exists."))
          << q.toStdString();
    for (const QStringList& buttons : services->buttonSets)
      EXPECT_EQ(buttons, QStringList({"Replace", "Cancel"}));
    // After a refusal the dialog comes back with the full name in it.
    for (int i = 1; i < proposed.size(); ++i)
      EXPECT_EQ(proposed[i], dir.filePath(c.existing.value(0)));
    for (const QString& name : c.existing)
      EXPECT_EQ(TestSupport::ReadWholeFile(dir.filePath(name)), kUsersBytes);
  }
}

// A name of nothing but wildcards is refused with words and the dialog
// comes back; a name that holds a wildcard among other characters is a
// name like any other.
TEST(SaveDialogSuffix, ANameOfOnlyWildcardsIsRefusedAndTheDialogComesBack) {
  struct Case {
    const char* typed;
    bool refused;
  };
  const Case cases[] = {{"*", true},   {"*.twkd", true}, {"??", true},    {"* ?", true},
                        {"*.*", true}, {"a*", false},    {"plan?", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QTemporaryDir dir;
    ScopedServices services;
    services->files = {dir.filePath(c.typed), dir.filePath("plan")};
    const QString chosen =
        Services::instance().SaveFile(QString(), dir.filePath("plan.twkd"), QString(), {"twkd"});
    if (c.refused) {
      EXPECT_EQ(chosen, dir.filePath("plan.twkd"));
      ASSERT_EQ(services->messages.size(), 1);
      EXPECT_TRUE(services->messages[0].startsWith("\"" + QString(c.typed) + "\" is no name"))
          << services->messages[0].toStdString();
    } else {
      EXPECT_EQ(chosen, Services::WithSuffix(dir.filePath(c.typed), {"twkd"}));
      EXPECT_TRUE(services->messages.isEmpty());
    }
  }
}

// A folder or a link at the full name: a folder is replaced by nothing (the
// save says it cannot write there), a link is asked about like a file.
TEST(SaveDialogSuffix, ALinkAtTheFullNameIsAskedAboutAndAFolderIsLeftToTheSave) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("box.dxf"));
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.dxf")));
  ScopedServices services;
  services->files = {dir.filePath("box"), dir.filePath("dangling")};
  EXPECT_EQ(Services::instance().SaveFile(QString(), QString(), QString(), {"dxf"}),
            dir.filePath("box.dxf"));
  EXPECT_TRUE(services->questions.isEmpty());
  services->answers = {1};
  EXPECT_EQ(Services::instance().SaveFile(QString(), QString(), QString(), {"dxf"}), QString());
  EXPECT_EQ(services->questions.size(), 1);
}

namespace {

// Qt's own save dialog, with the question recorded and refused.
class RealSaveDialogServices : public Services {
 public:
  int Ask(const QString& text, const QString&, const QStringList&, int, int cancelIndex) override {
    questions << text;
    return cancelIndex;
  }
  QStringList questions;
};

}  // namespace

// The premise, on the dialog itself: it hands back the name as typed, so
// its own question never saw the file the extension leads to.
TEST(SaveDialogSuffix, QtsDialogReturnsTheNameTypedAndTheQuestionFollows) {
  QTemporaryDir dir;
  ASSERT_TRUE(TestSupport::WriteWholeFile(dir.filePath("old.dxf"), kUsersBytes));
  auto installed = std::make_unique<RealSaveDialogServices>();
  RealSaveDialogServices& ui = *installed;
  std::unique_ptr<Services> previous = Services::install(std::move(installed));

  // The user types "old" and presses Save in the first dialog, and
  // cancels the one that comes back.
  QStringList shownWith;
  QTimer hand;
  hand.setInterval(10);
  int ticks = 0;
  QObject::connect(&hand, &QTimer::timeout, [&] {
    // A dialog the hand does not know (a question of the dialog's own) is
    // closed in the end rather than left waiting for ever.
    if (++ticks > 6000) {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!dialog->property("shown").toBool()) {
      dialog->setProperty("shown", true);
      shownWith << (field ? field->text() : QString("?"));
      if (shownWith.size() > 1 || !field || !save) return dialog->reject();
      dialog->activateWindow();
      field->setFocus();
      return;
    }
    // Typed where the user types, once the field has the focus.
    if (!dialog->property("typed").toBool()) {
      if (!field->hasFocus()) return;
      dialog->setProperty("typed", true);
      field->clear();
      QTest::keyClicks(field, "old");
      return;
    }
    if (save->isEnabled()) save->click();
  });
  hand.start();
  const QString chosen =
      Services::instance().SaveFile(QString(), dir.filePath("plan.dxf"), "DXF (*.dxf)", {"dxf"});
  hand.stop();
  const std::unique_ptr<Services> ours = Services::install(std::move(previous));

  EXPECT_LE(ticks, 6000) << "the hand never finished";
  EXPECT_EQ(chosen, QString());
  ASSERT_EQ(ui.questions.size(), 1);
  EXPECT_EQ(ui.questions[0], "\"old.dxf\" already exists. Do you want to replace it?");
  EXPECT_EQ(shownWith, QStringList({"plan.dxf", "old.dxf"}));
  EXPECT_EQ(TestSupport::ReadWholeFile(dir.filePath("old.dxf")), kUsersBytes);
}
