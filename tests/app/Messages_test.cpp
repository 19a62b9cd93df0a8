// The program's own messages and questions, as the real boxes show them: a
// text taller than the screen (a long list of names, a long reason)
// scrolls, and the box with its buttons lies within the screen's room.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <functional>

#include "app/AppFixture.h"
#include "platform/AsWritten.h"
#include "platform/MessageText.h"

namespace {

// What a box showed: its frame, its room on the screen, whether every
// button lay within that room, its whole text and how far it scrolls.
struct MessagesShown {
  bool seen = false;
  QRect frame, room;
  bool buttonsInRoom = false;
  QString text;
  int scrolls = 0;
  QString title;
};

class MessagesApp : public DrawingAppFixture {
 protected:
  // Runs show with a hand that looks at the box it brings up, then ends it
  // with act.
  MessagesShown Look(const std::function<void()>& show, const std::function<void(QDialog&)>& act) {
    MessagesShown shown;
    QTimer hand;
    hand.setInterval(10);
    QObject::connect(&hand, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || shown.seen) return;
      shown.seen = true;
      shown.title = box->windowTitle();
      shown.frame = box->frameGeometry();
      shown.room = box->screen()->availableGeometry();
      shown.buttonsInRoom = true;
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !qobject_cast<QPushButton*>(b)) continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        shown.buttonsInRoom =
            shown.buttonsInRoom && shown.room.contains(r) && box->frameGeometry().contains(r);
      }
      for (const QLabel* l : box->findChildren<QLabel*>()) shown.text += l->text();
      shown.text = MessageText::Written(shown.text, QString());
      if (const auto* scroll = box->findChild<QScrollArea*>())
        shown.scrolls = scroll->verticalScrollBar()->maximum();
      act(*box);
    });
    hand.start();
    show();
    hand.stop();
    return shown;
  }
  static QString Names(int n) {
    QStringList names;
    for (int i = 1; i <= n; ++i) names << QString("script number %1 of the folder.txt").arg(i);
    return names.join('\n');
  }
};

// A text taller than the screen scrolls, its buttons in reach; every box,
// a question too, has the program's name for its title, so that window
// lists and tools find it.
TEST_F(MessagesApp, AMessageTallerThanTheScreenScrollsWithItsButtonsInReach) {
  Services& real = *services;  // the platform's own boxes, through the base class
  const QString longList = "These script files get no button:\n" + Names(300);
  struct Case {
    const char* what;
    QString text, explanation;
    bool ask;
  };
  const Case cases[] = {
      {"a message", longList, {}, false},
      {"a question with a long explanation", "Go on?", longList, true},
      {"a short message", "The drawing was saved.", {}, false},
      {"a short question", "Go on?", "Nothing is lost.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int answer = -2;
    const MessagesShown shown = Look(
        [&] {
          if (c.ask)
            answer = real.Services::Ask(c.text, c.explanation, {"Go on", "Stop"}, 0, 1);
          else
            real.Services::ShowMessage(c.text);
        },
        [&](QDialog& box) {
          // The first button, as a click gives it.
          for (QPushButton* b : box.findChildren<QPushButton*>()) {
            const QString caption = QString(b->text()).remove('&');
            if (caption == (c.ask ? "Go on" : "OK")) {
              b->click();
              return;
            }
          }
          box.reject();
        });
    ASSERT_TRUE(shown.seen);
    EXPECT_TRUE(shown.room.contains(shown.frame))
        << shown.frame.height() << " in " << shown.room.height();
    EXPECT_TRUE(shown.buttonsInRoom);
    EXPECT_EQ(shown.title, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(shown.title.isEmpty());
    EXPECT_TRUE(shown.text.contains(c.text)) << shown.text.left(80).toStdString();
    EXPECT_TRUE(shown.text.contains(c.explanation));
    EXPECT_EQ(shown.scrolls > 0, c.text.size() + c.explanation.size() > 1000);
    if (c.ask) {
      EXPECT_EQ(answer, 0);
    }
  }
  // Escape gives the question's cancel answer.
  int answer = -2;
  Look(
      [&] {
        answer = real.Services::Ask("Go on?", longList, {"Go on", "Stop"}, 0, 1);
      },
      [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(Crashed());
}

// A file's words that look like markup (a path naming a picture, a bold
// word) are shown as written in every message, question and prompt, and the
// picture they name is never read: secret.png, in the program's working
// folder, is not even opened.
TEST_F(MessagesApp, AFilesWordsShowAsWrittenAndReadNoPicture) {
  Services& real = *services;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folder.filePath("secret.png")));
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN), 0);
  const QString path = "/x <img src=secret.png> <b>BOLD</b> <h1>BIG</h1>";
  const QString list =
      "Pictures outside the folder:\r" + path + "\r/y/<a href=http://127.0.0.1:1/x>click</a>";
  struct Case {
    const char* what;
    std::function<void()> show;
    QStringList texts;  // what the box's labels show, in order
  };
  QString answer;
  const std::vector<Case> cases = {
      {"a message", [&] { real.Services::ShowMessage(path); }, {path}},
      {"a question",
       [&] {
         real.Services::Ask(path, list, {"Read", "Cancel"}, 1, 1);
       },
       {path, list}},
      {"a prompt", [&] { real.Services::Prompt(path, path, answer); }, {path}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList shown;
    bool allPlain = true;
    const MessagesShown seen = Look(c.show, [&](QDialog& box) {
      for (const QLabel* l : box.findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        // Long runs without a space get places to break (no characters).
        shown << MessageText::Written(l->text(), QString());
        allPlain = allPlain && l->textFormat() == Qt::PlainText;
      }
      box.reject();
    });
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(allPlain);
    EXPECT_EQ(shown, c.texts) << shown.join("|").toStdString();
  }
  // A help tag and a window title with such words show them as written too.
  EXPECT_EQ(QTextDocumentFragment::fromHtml(AsWritten::ToolTip(path)).toPlainText(), path);
  EXPECT_EQ(AsWritten::ToolTip("plan.twkd"), "plan.twkd");
  QWidget titled;
  titled.setWindowTitle(AsWritten::Title("plan[*].twkd"));
  titled.winId();
  ASSERT_NE(titled.windowHandle(), nullptr);
  EXPECT_EQ(titled.windowHandle()->title(), "plan[*].twkd");
  QApplication::processEvents();
  char events[4096];
  EXPECT_LT(read(watch, events, sizeof events), 0) << "secret.png was opened";
  close(watch);
  QDir::setCurrent(before);
  EXPECT_FALSE(Crashed());
}

}  // namespace

// A file's path of a megabyte and a name of four megabytes of words show
// short in every message, question and prompt: their start and end around
// the cut, the words of the message around them whole.
TEST_F(MessagesApp, APathOrNameOfMegabytesShowsShortInEveryBox) {
  Services& real = *services;
  const QString path = "/home/user/" + QString(1 << 20, 'p') + ".png";
  const QString words = QString("word ").repeated(800 * 1024) + "end";
  const QString question = "\"plan.twkd\" shows a picture from outside its folder. Read it?";
  QString answer;
  struct Case {
    const char* what;
    std::function<void()> show;
    QString kept;  // what the box shows whole
  };
  const std::vector<Case> cases = {
      {"a message", [&] { real.Services::ShowMessage("Not found: " + path); }, "Not found: /home"},
      {"a question",
       [&] {
         real.Services::Ask(question, path, {"Read", "Don't read"}, 1, 1);
       },
       question},
      {"a question of words",
       [&] { real.Services::Ask("The layer " + words + " is empty.", {}, {"OK"}, 0, 0); },
       " is empty."},
      {"a prompt", [&] { real.Services::Prompt("Rename " + path, "x", answer); }, "Rename /home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MessagesShown seen = Look(c.show, [](QDialog& box) { box.reject(); });
    ASSERT_TRUE(seen.seen);
    EXPECT_LT(seen.text.size(), AsWritten::ParagraphShown + question.size() + 64);
    EXPECT_TRUE(seen.text.contains(c.kept)) << seen.text.left(80).toStdString();
    EXPECT_TRUE(seen.text.contains(QChar(0x2026)));
    EXPECT_TRUE(seen.room.contains(seen.frame));
  }
  EXPECT_FALSE(Crashed());
}
