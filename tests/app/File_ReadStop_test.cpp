// Escape while a drawing is read: typed in the reading's window, it stops
// the reading (told as a stop); typed in another window (the About window every start shows, modal in front), it does
// what that window does and the reading goes on whole.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtTest/QTest>

#include "AppFixture.h"
#include "app/WAbout.h"
#include "dialogs/DialogRead.h"
#include "document/Pallet_Library.h"
#include "fileformat/DocumentFile.h"
#include "platform/WorkStop.h"
#include "support/Building.h"

namespace {

class ReadStopApp : public DrawingAppFixture {
 protected:
  void TearDown() override {
    WorkStop::Stepped() = nullptr;
    if (WAbout::Exists()) WAbout::Instance().close();
    DrawingAppFixture::TearDown();
  }
  // The start's About window, modal in front. Its splash timer is stopped,
  // as Help > About stops it, so that it goes only when a case makes it go;
  // held by a guard all the same, since it deletes itself when it closes.
  static QPointer<WAbout> AboutInFront() {
    QPointer<WAbout> about(&WAbout::Instance());
    about->Timer1.stop();
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
    about->activateWindow();
    return about;
  }
  // A drawing of n lines, written by the program.
  static QString LinesFile(int n) {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    {
      TestSupport::Building b(*d);
      for (int i = 0; i < n; ++i)
        d->Add_Line(10 + i % 300, 10 + i / 300, 40 + i % 300, 30 + i / 300,
                    ObjectStyle{.width = 1});
    }
    const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("big.twkd");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(*d, buffer, false));
    WriteTestFile(path, buffer.data());
    return path;
  }
};

TEST_F(ReadStopApp, EscapeStopsTheReadingOnlyInItsOwnWindowOrTheDrawings) {
  const QString path = LinesFile(3000);
  enum class Where { About, Reading };
  struct Case {
    const char* what;
    Where where;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"the About window in front", Where::About, false},
      {"the reading's window", Where::Reading, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case long after the About of the case before went.
    services->ticks += WAbout::KeysKeptTicks;
    services->messages.clear();
    services->files.push_back(path);
    int steps = 0;
    QPointer<QWidget> typedIn;
    QPointer<WAbout> about;
    WorkStop::Stepped() = [&](WorkStop&) {
      if (++steps != 2) return;
      QPointer<QWidget> target;
      switch (c.where) {
        case Where::About:
          ASSERT_FALSE(about.isNull());
          target = about.data();
          break;
        case Where::Reading:
          ASSERT_TRUE(DialogRead::Exists() && DialogRead::Instance().isVisible());
          target = &DialogRead::Instance();
          break;
      }
      ASSERT_TRUE(QTest::qWaitForWindowExposed(target, TestSupport::kWaitLimitMs));
      ASSERT_FALSE(target.isNull());
      typedIn = target;
      QTest::keyClick(target->windowHandle(), Qt::Key_Escape);
    };
    // The start's About window, modal in front when the reading begins.
    if (c.where == Where::About) about = AboutInFront();
    Choose("FileOpen");
    WorkStop::Stepped() = nullptr;
    ASSERT_NE(typedIn, nullptr);
    WDessin* read = Module1::FDessin;
    ASSERT_NE(read, doc);
    if (c.stops) {
      EXPECT_TRUE(read->file.Read_Stopped);
      EXPECT_EQ(read->Dim_Liste, 511);
      EXPECT_EQ(services->messages,
                QStringList{"big.twkd\rThe reading was stopped after 511 of the 3,000 objects: "
                            "the drawing holds what was read before the stop, and the file is "
                            "left as it is."});
    } else {
      // The About window closed at its key, as it does; the reading whole.
      ASSERT_FALSE(typedIn.isNull());
      EXPECT_FALSE(typedIn->isVisible());
      EXPECT_FALSE(read->file.Read_Incomplete);
      EXPECT_EQ(read->Dim_Liste, 3000);
      EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("|").toStdString();
      if (about) about->close();
    }
    dynamic_cast<WDessinWindow&>(read->view()).CloseWindow();
    QApplication::processEvents();
  }
  EXPECT_FALSE(Crashed());
}

// The About window of the start closing on its timer during the reading of
// a file: the reading's window takes the keys, and its Escape stops it once
// it has been in front long enough to be seen (one typed at once was meant
// for the About, and does nothing); another drawing's window the user went
// to meanwhile keeps them.
TEST_F(ReadStopApp, TheReadingWindowTakesTheKeysWhenTheAboutWindowGoes) {
  const QString path = LinesFile(3000);
  for (const bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere ? "the user in another window" : "the keys in the About window");
    services->messages.clear();
    services->files.push_back(path);
    const QPointer<WAbout> about = AboutInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about, TestSupport::kWaitLimitMs));
    ASSERT_FALSE(about.isNull());
    int steps = 0;
    QPointer<QWidget> keys;
    bool inReading = false;
    bool askedEarly = false;
    WorkStop::Stepped() = [&](WorkStop& work) {
      ++steps;
      if (steps == 2) {
        ASSERT_TRUE(DialogRead::Exists() && DialogRead::Instance().isVisible());
        if (elsewhere) {
          window->activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
        }
        ASSERT_FALSE(about.isNull());
        about->Timer1_Action();
      }
      if (steps == 3) {
        keys = QApplication::activeWindow();
        inReading = keys && keys == work.Window();
        // A moment after the About went.
        services->ticks += WAbout::KeysKeptTicks - 1;
        if (keys && !elsewhere) QTest::keyClick(keys->windowHandle(), Qt::Key_Escape);
        askedEarly = work.Asked();
      }
      if (steps == 4 && keys && !elsewhere) {
        services->ticks += 1;
        QTest::keyClick(keys->windowHandle(), Qt::Key_Escape);
      }
    };
    Choose("FileOpen");
    WorkStop::Stepped() = nullptr;
    WDessin* read = Module1::FDessin;
    ASSERT_NE(read, doc);
    if (elsewhere) {
      // Not taken from where the user went.
      EXPECT_FALSE(inReading);
      EXPECT_EQ(read->Dim_Liste, 3000);
    } else {
      EXPECT_TRUE(inReading);
      EXPECT_FALSE(askedEarly);
      EXPECT_TRUE(read->file.Read_Stopped);
      EXPECT_LT(read->Dim_Liste, 3000);
    }
    dynamic_cast<WDessinWindow&>(read->view()).CloseWindow();
    QApplication::processEvents();
  }
  EXPECT_FALSE(Crashed());
}

// The About window of the start gone on its timer just before the file
// named at the start is read: an Escape that comes a moment after it went
// was meant for it, and the reading goes on; one once the reading's window
// has been in front long enough to be seen stops it.
TEST_F(ReadStopApp, AnEscapeJustAfterTheAboutWentIsTheAbouts) {
  const QString path = LinesFile(3000);
  services->files.push_back(path);
  const QPointer<WAbout> about = AboutInFront();
  ASSERT_TRUE(QTest::qWaitForWindowActive(about, TestSupport::kWaitLimitMs));
  ASSERT_FALSE(about.isNull());
  about->Timer1_Action();
  int steps = 0;
  bool askedEarly = true;
  WorkStop::Stepped() = [&](WorkStop& work) {
    ++steps;
    if (steps == 2) {
      ASSERT_TRUE(DialogRead::Exists() && DialogRead::Instance().isVisible());
      services->ticks += WAbout::KeysKeptTicks - 1;
      QTest::keyClick(DialogRead::Instance().windowHandle(), Qt::Key_Escape);
      askedEarly = work.Asked();
    }
    if (steps == 3) {
      services->ticks += 1;
      QTest::keyClick(DialogRead::Instance().windowHandle(), Qt::Key_Escape);
    }
  };
  Choose("FileOpen");
  WorkStop::Stepped() = nullptr;
  WDessin* read = Module1::FDessin;
  ASSERT_NE(read, doc);
  EXPECT_FALSE(askedEarly);
  EXPECT_TRUE(read->file.Read_Stopped);
  EXPECT_LT(read->Dim_Liste, 3000);
  dynamic_cast<WDessinWindow&>(read->view()).CloseWindow();
  QApplication::processEvents();
  EXPECT_FALSE(Crashed());
}

}  // namespace
