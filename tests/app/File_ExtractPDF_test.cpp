// File > PDF > Extract from a pdf...: the chosen PDF's pages become the
// objects of a new drawing window, with the count in a message.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <vector>

#include "app/AppFixture.h"
#include "dialogs/DialogRead.h"
#include "platform/Keys.h"
#include "platform/WorkStop.h"
#include "support/PdfFixtures.h"
#include "support/TestSupport.h"

using ExtractPdfTest = DrawingAppFixture;

TEST_F(ExtractPdfTest, TheChosenPdfOpensInANewWindowWithItsCount) {
  PdfFixtures::Page p1, p2;
  p1.content = "2 w 0 0 1 RG 0 0 m 100 50 l S 1 0 0 rg 10 10 100 50 re f";
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("extract.pdf");
  WriteTestFile(path, PdfFixtures::Make({p1, p2}));
  WDessin* before = doc;
  services->files.push_back(path);
  services->messages.clear();
  Choose("FileExtractDF");
  EXPECT_EQ(services->lastFilter.contains("pdf", Qt::CaseInsensitive), true);
  WDessin* made = Module1::FDessin;
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made, before);
  EXPECT_EQ(made->Dim_Liste, 2);
  EXPECT_EQ(made->drawing.Tab_Layers.LastIndex(), 1);
  EXPECT_EQ(made->drawing.Tab_Layers[1]->NameLayer, "Page 2");
  EXPECT_EQ(made->drawing.Array_UndoData.LastIndex(), 0);
  // What came in is on no disk as a drawing yet: closing it asks.
  EXPECT_TRUE(made->file.Fl_Fichiermodifie);
  EXPECT_TRUE(made->file.Unsaved_Origin);
  EXPECT_TRUE(made->Index_Consistent());
  ASSERT_FALSE(services->messages.isEmpty());
  EXPECT_EQ(services->messages.back(), "2 objects, equivalent to 5 lines, imported in 0s.");
  EXPECT_FALSE(Crashed());
  EXPECT_FALSE(DialogRead::Exists() && DialogRead::Instance().isVisible());
}

// Forms nested beyond what the extraction follows are said in the end
// message, after the count of what came in.
TEST_F(ExtractPdfTest, FormsNestedTooDeepAreToldInTheEndMessage) {
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("nested.pdf");
  WriteTestFile(path, PdfFixtures::NestedForms(20, 1, "0 0 m 10 10 l S", "0 0 m 10 10 l S"));
  services->files.push_back(path);
  services->messages.clear();
  Choose("FileExtractDF");
  ASSERT_NE(Module1::FDessin, doc);
  EXPECT_EQ(Module1::FDessin->Dim_Liste, 16);
  EXPECT_EQ(services->messages,
            QStringList{"16 objects, equivalent to 16 lines, imported in 0s.\nForms nested more "
                        "than 16 deep, left out: 5."});
  EXPECT_FALSE(Crashed());
}

// A long extraction shows its progress in a window of its own, as a print
// does: the bar moves with the pages, and its Cancel, or Escape, stops the
// extraction as a reading of a file stops: the objects made whole stay,
// the rest is not read, and the user is told. A key held since before it
// began plays no part.
TEST_F(ExtractPdfTest, ItsProgressWindowFollowsThePagesAndCancelOrEscapeStopsIt) {
  PdfFixtures::Page page;
  for (int i = 0; i < 3000; ++i) {
    const QByteArray x = QByteArray::number(i % 400), y = QByteArray::number(i / 400 * 60);
    page.content += x + " " + y + " m " + QByteArray::number(i % 400 + 100) + " " + y + " l S ";
  }
  PdfFixtures::Page last;
  last.content = "BT /F1 12 Tf 10 700 Td (never read) Tj ET";
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("long.pdf");
  WriteTestFile(path, PdfFixtures::Make({page, page, last}));
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Cancel" : "Escape");
    services->files.push_back(path);
    services->messages.clear();
    services->keysDown = {Keys::Escape};
    int onSecondPage = 0;
    bool readingWindow = false;
    std::vector<int> firstPageBar;
    QString title, text;
    int bar = -1, barMaximum = -1;
    WorkStop::Stepped() = [&](WorkStop& work) {
      readingWindow = readingWindow || (DialogRead::Exists() && DialogRead::Instance().isVisible());
      WorkWindow* shown = ShownWorkWindow();
      ASSERT_NE(shown, nullptr);
      ASSERT_EQ(work.Window(), shown);
      if (work.Done() == 0) firstPageBar.push_back(shown->ProgressBar1->value());
      if (work.Done() != 1 || ++onSecondPage != 2) return;
      title = shown->windowTitle();
      text = shown->Label1.Text();
      bar = shown->ProgressBar1->value();
      barMaximum = shown->ProgressBar1->maximum();
      ASSERT_TRUE(shown->CancelButton->isVisible());
      ASSERT_TRUE(shown->CancelButton->isEnabled());
      if (cancel)
        QTest::mouseClick(shown->CancelButton, Qt::LeftButton);
      else
        QTest::keyClick(shown, Qt::Key_Escape);
    };
    // The message comes once the progress window is gone.
    bool windowWithMessage = false;
    // The user reads it for ten seconds, which the time told leaves out.
    services->duringMessage = [&] {
      windowWithMessage = windowWithMessage || ShownWorkWindow();
      services->ticks += 600;
    };
    Choose("FileExtractDF");
    services->duringMessage = nullptr;
    WorkStop::Stepped() = nullptr;
    services->keysDown.clear();
    EXPECT_FALSE(windowWithMessage);
    EXPECT_EQ(onSecondPage, 2);
    EXPECT_FALSE(readingWindow);
    EXPECT_EQ(title.toStdString(), "Extracting the vector objects of the PDF file...");
    EXPECT_EQ(text.toStdString(), "Page 2 of 3");
    ASSERT_FALSE(firstPageBar.empty());
    EXPECT_EQ(firstPageBar, std::vector<int>(firstPageBar.size(), 0));
    EXPECT_GT(barMaximum, 0);
    EXPECT_EQ(bar, barMaximum / 3);
    WDessin* made = Module1::FDessin;
    ASSERT_NE(made, doc);
    // The first page whole, the second begun, the third not.
    EXPECT_GT(made->Dim_Liste, 3000);
    EXPECT_LT(made->Dim_Liste, 6000);
    EXPECT_EQ(made->drawing.Tab_Layers.LastIndex(), 1);
    for (std::int64_t i = 1; i <= made->Dim_Liste; ++i) {
      const Objet_Dessin& o = *made->Liste_Objet[i];
      ASSERT_EQ(o.Return_type(), 1) << i;
      EXPECT_DOUBLE_EQ(o.Max_x - o.Min_x, 100) << i;
    }
    EXPECT_TRUE(made->Index_Consistent());
    ASSERT_GE(services->messages.size(), 2);
    EXPECT_EQ(services->messages[services->messages.size() - 2],
              "The extraction was stopped: the drawing holds what was read before the stop.");
    EXPECT_TRUE(services->messages.back().endsWith(" imported in 0s."))
        << services->messages.back().toStdString();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ShownWorkWindow(), nullptr);
    EXPECT_FALSE(Crashed());
    made->view().CloseWindow();
    QApplication::processEvents();
  }
}

TEST_F(ExtractPdfTest, CancellingTheFileDialogMakesNoWindow) {
  const int windows = Drawings().size();
  Choose("FileExtractDF");
  EXPECT_EQ(Drawings().size(), windows);
  EXPECT_EQ(Module1::FDessin, doc);
}

namespace {

// A PDF the reader cannot read is told in one message with the reason, and
// makes no window; a damaged one that can be read is asked about once. A PDF that
// holds nothing to extract says so and makes none either; the time reported
// leaves out how long the reader's questions waited for the user.
TEST_F(ExtractPdfTest, APdfThatYieldsNothingMakesNoWindowAndTheTimeIsTheReadingOnly) {
  const QString folder = TestSupport::UserFoldersRoot();
  PdfFixtures::Page lines;
  lines.content = "0 0 m 100 50 l S";
  QByteArray damaged = PdfFixtures::Make({lines});
  damaged.replace("xref", "xrex");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool asked;       // the reader put a question to the user
    QString message;  // the last message; empty: none
    bool window;
  };
  const std::vector<Case> cases = {
      {"not.pdf", "this is no PDF at all", false,
       "\"not.pdf\" cannot be read as a PDF document: ", false},
      {"blank.pdf", PdfFixtures::Make({PdfFixtures::Page()}), false,
       "No objects could be extracted from \"blank.pdf\".", false},
      {"mended.pdf", damaged, true, "1 object, equivalent to 1 line, imported in 0s.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QDir(folder).filePath(c.name);
    WriteTestFile(path, c.bytes);
    const int windows = Drawings(false).size();
    services->files.push_back(path);
    services->messages.clear();
    services->questions.clear();
    // The user takes ten seconds over each question.
    services->duringAsk = [&] { services->ticks += 600; };
    Choose("FileExtractDF");
    services->duringAsk = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(!services->questions.isEmpty(), c.asked);
    const QString last = services->messages.isEmpty() ? QString() : services->messages.back();
    if (c.message.endsWith(' '))
      EXPECT_TRUE(last.startsWith(c.message)) << last.toStdString();
    else
      EXPECT_EQ(last, c.message);
    EXPECT_LE(services->questions.size(), 1);
    EXPECT_EQ(Drawings(false).size(), windows + (c.window ? 1 : 0));
    EXPECT_EQ(Module1::FDessin != doc, c.window);
    if (c.window) {
      EXPECT_TRUE(Module1::FDessin->view().IsVisible());
      EXPECT_EQ(Module1::FDessin->Dim_Liste, 1);
    }
    EXPECT_FALSE(DialogRead::Exists() && DialogRead::Instance().isVisible());
    EXPECT_FALSE(Crashed());
  }
}

}  // namespace
