// A notice of the start (files copied for the user) waits for the drawing
// window it belongs over, also while the opening asks a question first,
// and takes the keys once that window has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Services.h"
#include "platform/WorkCount.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

namespace {

QMessageBox* ShownNotice() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text().contains("were copied"))
      return box;
  return nullptr;
}

}  // namespace

TEST(StartNotice, WaitsOutAQuestionAndOpensOverTheDrawingThatFollows) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  // The first drawing's reading asks something before its window shows.
  QDialog question;
  question.setModal(true);
  question.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &question);
  const std::int64_t before = WorkCount::done;
  Services::instance().ShowNotice("Some files were copied.");
  // Far more rounds than it waits with no question up; a user may take
  // that long to answer.
  EXPECT_TRUE(TestSupport::WaitFor([&] { return WorkCount::done - before > 32; }));
  QMessageBox* notice = ShownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisible());

  question.hide();
  QWidget drawing;
  drawing.resize(400, 300);
  drawing.show();
  EXPECT_TRUE(TestSupport::WaitFor([&] { return notice->isVisible(); }));
  EXPECT_EQ(notice->parentWidget(), &drawing);
  EXPECT_FALSE(notice->isModal());
  notice->close();
  Services::install(std::move(previous));
}

// The drawing window shown at the start takes the keys only when the
// window system says so, which may come after the notice is due: the
// notice waits for it, then has the keys itself, and Return closes it.
TEST(StartNotice, WaitsForItsWindowToHaveTheKeysAndTakesThem) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  QWidget drawing;
  drawing.resize(400, 300);
  drawing.show();
  // Shown, and no window of the program has the keys yet: a window that
  // had them went.
  {
    QWidget gone;
    gone.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gone, TestSupport::kWaitLimitMs));
  }
  QApplication::processEvents();
  ASSERT_TRUE(drawing.isVisible());
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const std::int64_t before = WorkCount::done;
  Services::instance().ShowNotice("Some files were copied.");
  // A few of its looks, while the window still waits for the keys (or the
  // notice up at once, over a window without them).
  ASSERT_TRUE(TestSupport::WaitFor([&] {
    return WorkCount::done - before >= 3 || (ShownNotice() && ShownNotice()->isVisible());
  }));
  QMessageBox* notice = ShownNotice();
  ASSERT_NE(notice, nullptr);
  ASSERT_FALSE(notice->isVisible());

  drawing.activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return notice->isVisible(); }));
  EXPECT_EQ(notice->parentWidget(), &drawing);
  // The notice's own window, not only its parent's shared activation.
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == notice; }));
  const QPointer<QMessageBox> open(notice);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  ASSERT_EQ(QApplication::focusWidget()->window(), notice);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(TestSupport::WaitFor([&] { return open.isNull() || !open->isVisible(); }));
  Services::install(std::move(previous));
}

// A splash has the keys when the notice is due: the notice shows over the
// drawing without them, and when the splash closes and the keys come to
// the drawing's window, they go on to the notice.
TEST(StartNotice, TakesTheKeysASplashHandsBackToItsWindow) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  QWidget drawing;
  drawing.resize(400, 300);
  drawing.show();
  auto* splash = new QDialog(nullptr, Qt::Dialog);
  splash->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(splash, TestSupport::kWaitLimitMs));
  Services::instance().ShowNotice("Some files were copied.");
  ASSERT_TRUE(TestSupport::WaitFor([&] { return ShownNotice() && ShownNotice()->isVisible(); }));
  QMessageBox* notice = ShownNotice();
  EXPECT_EQ(notice->parentWidget(), &drawing);
  // As the window system leaves them, with the splash in front.
  splash->activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == splash; }));

  delete splash;
  drawing.activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == notice; }));
  // Later, the user's own choice of the drawing's window stays so.
  drawing.activateWindow();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == &drawing; }));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &drawing);
  notice->close();
  Services::install(std::move(previous));
}

// The keys come to the drawing's window while the window that had them (a
// reading's progress) still shows: they go on to the notice all the same;
// the user's own move from the notice to the drawing stays so.
TEST(StartNotice, TakesTheKeysBackFromTheWindowsThatHadThemMeanwhile) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  QWidget drawing;
  drawing.resize(400, 300);
  drawing.show();
  QDialog progress(nullptr, Qt::Dialog);
  progress.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&progress, TestSupport::kWaitLimitMs));
  Services::instance().ShowNotice("Some files were copied.");
  ASSERT_TRUE(TestSupport::WaitFor([&] { return ShownNotice() && ShownNotice()->isVisible(); }));
  QMessageBox* notice = ShownNotice();
  drawing.activateWindow();  // the progress still shows
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == notice; }));
  progress.hide();

  drawing.activateWindow();  // the user's choice
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QApplication::activeWindow() == &drawing; }));
  for (int i = 0; i < 3; ++i) QTest::qWait(110);
  EXPECT_EQ(QApplication::activeWindow(), &drawing);
  notice->close();
  Services::install(std::move(previous));
}

// A message of a short text is still wide enough for its title beside the
// title bar's buttons, so that no window manager cuts it; a long text's box
// is as wide as its text makes it.
TEST(MessageBoxes, AShortTextKeepsRoomForTheTitle) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  // A title longer than the program's own name shows the rule plainly.
  const QString name = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName(name + " - Layers - Scale of the layer");
  const int titled = QFontMetrics(QApplication::font())
                         .horizontalAdvance(QGuiApplication::applicationDisplayName()) +
                     120;
  for (const QString& text : {QString("Enter a value > 0!"), QString("x").repeated(3)}) {
    SCOPED_TRACE(text.toStdString());
    int shownWidth = 0;
    // Once the box runs: its size is its own by then.
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shownWidth = box->width();
        box->reject();
      }
    });
    Services::instance().Ask(text, QString(), {QStringLiteral("OK"), QStringLiteral("Cancel")}, 0,
                             1);
    EXPECT_GE(shownWidth, titled);
  }
  QGuiApplication::setApplicationDisplayName(name);
  Services::install(std::move(previous));
}

namespace {
// The boxes the program has made and not ended.
int DialogsLeft() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<QDialog*>(w) != nullptr;
  return n;
}
// A notice waits to be shown: it is ended by hand.
void EndNotices() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(w)) delete w;
}
}  // namespace

// Memory short at each allocation of the program's own while a message, a
// notice, a question or a prompt is built and shown: the box ends before the failure
// goes on to the caller (a widget's end asks for memory), and the program
// goes on. Tried in a child, as the boxes' end would otherwise crash it.
TEST(MessageBoxes, AShortfallWhileABoxIsBuiltEndsItAndGoesOnToTheCaller) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<Services>());
  const QString tall = QStringLiteral("A line of the message\n").repeated(60);
  struct Case {
    const char* name;
    std::function<void()> show;
  };
  const std::vector<Case> cases = {
      {"a message", [] { Services::instance().ShowMessage(QStringLiteral("Enter a value > 0!")); }},
      {"a message taller than the screen", [&] { Services::instance().ShowMessage(tall); }},
      {"a question",
       [] {
         (void)Services::instance().Ask(QStringLiteral("Save the changes?"),
                                        QStringLiteral("Or not"),
                                        {QStringLiteral("Save"), QStringLiteral("Cancel")}, 0, 1);
       }},
      {"a question taller than the screen",
       [&] { (void)Services::instance().Ask(tall, QString(), {QStringLiteral("OK")}, 0, 0); }},
      {"a notice", [] { Services::instance().ShowNotice(QStringLiteral("The file was read.")); }},
      {"a notice taller than the screen", [&] { Services::instance().ShowNotice(tall); }},
      {"a prompt",
       [] {
         QString answer;
         (void)Services::instance().Prompt(QStringLiteral("Name:"), QStringLiteral("plan"), answer);
       }},
  };
  const QTemporaryDir notes;
  ASSERT_TRUE(notes.isValid());
  const QString trying = notes.filePath("trying"), faults = notes.filePath("faults");
  const pid_t child = ::fork();
  if (child == 0) {
    // Each box, once it runs, is answered at once; this asks for nothing.
    QTimer answer;
    answer.setInterval(0);
    QString answered;
    QObject::connect(&answer, &QTimer::timeout, [&answered] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        answered = box->objectName();
        box->reject();
      }
    });
    answer.start();
    QByteArray found;
    for (const Case& c : cases) {
      // How many the whole box asks for, shown once unhindered; then the
      // first and last fifty fail each in turn, fifty of those between.
      std::optional<TestSupport::FailingAllocation> fail(std::in_place, SIZE_MAX);
      answered.clear();
      c.show();
      const std::size_t all = fail->Made();
      fail.reset();
      // A notice stays till it is shown.
      if (QByteArray(c.name).contains("notice")) {
        if (DialogsLeft() != 1) found += QByteArray(c.name) + ": not kept to show\n";
        EndNotices();
      }
      // The tall texts are shown in the box that scrolls.
      if (!QByteArray(c.name).contains("notice") &&
          (answered == QLatin1String("ScrollingMessage")) != QByteArray(c.name).contains("taller"))
        found += QByteArray(c.name) + ": shown in " + answered.toUtf8() + "\n";
      const std::size_t every = std::max<std::size_t>(1, all / 50);
      std::size_t failed = 0;
      for (std::size_t n = 1; n <= all + 50; n += (n < 50 || n + 50 > all) ? 1 : every) {
        if (!TestSupport::WriteWholeFile(
                trying, QByteArray(c.name) + " at " + QByteArray::number(qulonglong(n))))
          ::_exit(2);
        fail.emplace(n, true);
        bool thrown = false;
        try {
          c.show();
        } catch (const std::bad_alloc&) {
          thrown = true;
        }
        const bool hit = fail->Failed();
        fail.reset();
        if (!hit) {
          // Past the box's last allocation: made whole.
          EndNotices();
          break;
        }
        ++failed;
        if (!thrown) found += QByteArray(c.name) + ": a failure not passed on\n";
        if (DialogsLeft() > 0) found += QByteArray(c.name) + ": a box left\n";
      }
      if (failed < 3) found += QByteArray(c.name) + ": too few allocations failed\n";
    }
    ::_exit(TestSupport::WriteWholeFile(faults, found) ? 0 : 2);
  }
  TestSupport::ExpectSweepChildClean(child, trying, faults);
  Services::install(std::move(previous));
}
