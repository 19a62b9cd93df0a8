// The first print of a new drawing through File > Print, as a user meets
// it: the page setup, the drawing size it proposes, the print dialog, the
// question before a print of many pages, the print's progress and its
// Cancel, and the pages that come out.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtPdf/QPdfDocument>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "dialogs/WorkWindow.h"
#include "platform/PrinterSetup.h"
#include "platform/WorkStop.h"
#include "support/Building.h"

namespace {

// The standard table's black.
constexpr std::int64_t kPrintBlack = 7;

class FilePrintApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    // The default printer's page: A4 upright, as on a machine set up for it.
    PrinterSetup::SetDefaultLayoutSource(
        [] { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()); });
    DrawingAppFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    DrawingAppFixture::TearDown();
    PrinterSetup::SetDefaultLayoutSource({});
  }
  // Metres of the plan in points of paper, at the drawing's scale.
  double M(double metres) const { return metres * Module1::rex / doc->file.w_Data_Prefs->echelle; }
  // Whether a page shows ink: anything darker than the paper, which the
  // page's picture leaves transparent.
  static bool Inked(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qAlpha(page.pixel(x, y)) > 200 && qGray(page.pixel(x, y)) < 128) return true;
    return false;
  }

  // The print dialog's answer: a PDF file at path; done, not accept,
  // which would take the dialog's own fields over the printer.
  static void PrintToPdf(QPrintDialog& print, const QString& path) {
    print.printer()->setOutputFormat(QPrinter::PdfFormat);
    print.printer()->setOutputFileName(path);
    print.done(QDialog::Accepted);
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

  // A print of the drawing sized pages across and down in the drawing-size
  // dialog, to a PDF file over one there; the count of pages it asks about
  // is answered with the next of services->answers.
  void PrintSized(const char* across, const char* down, const QString& path) {
    // A drawing without a page setup: the print opens it, and the drawing
    // size after it.
    doc->file.MySetupString.clear();
    services->onModal = [&, across, down](QDialog& dialog) {
      if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
        setup->accept();
      } else if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
        PrintToPdf(*print, path);
      } else if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) {
        dialog.findChild<QLineEdit*>("EditField1")->setText(across);
        dialog.findChild<QLineEdit*>("EditField2")->setText(down);
        ok->click();
      }
    };
    Choose("FileImp");
    services->onModal = nullptr;
  }

  QTemporaryDir dir;
};

// A new drawing (A4, 1:50) with a 10 m plan: walls from 2 m to 12 m and a
// dimension line at 13 m, wider than a page inside the margins. The first
// print proposes the pages the plan needs, and every part of it prints.
TEST_F(FilePrintApp, TheFirstPrintOfAPlanLargerThanAPageProposesThePagesItNeeds) {
  ASSERT_EQ(doc->file.w_Data_Prefs->unite, 1);
  ASSERT_EQ(doc->file.w_Data_Prefs->echelle, 50);
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(M(2), M(2), M(12), M(12), ObjectStyle{.width = 2, .lineColour = kPrintBlack});
    b->Add_Line(M(13), M(2), M(13), M(12), ObjectStyle{.width = 2, .lineColour = kPrintBlack});
  }
  doc->Hierarchise_Objets(doc->Dim_Liste);
  ASSERT_GT(M(13), 595 - 72);  // past one page across
  ASSERT_LT(M(12), 842 - 72);  // within one page down

  const QString path = dir.filePath("plan.pdf");
  QString width, height;
  services->onModal = [&](QDialog& dialog) {
    if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
      setup->printer()->setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
      setup->accept();
    } else if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
      PrintToPdf(*print, path);
    } else if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) {
      width = dialog.findChild<QLineEdit*>("EditField1")->text();
      height = dialog.findChild<QLineEdit*>("EditField2")->text();
      ok->click();
    }
  };
  Choose("FileImp");
  services->onModal = nullptr;

  EXPECT_EQ(width.toStdString(), "*2");
  EXPECT_EQ(height.toStdString(), "*1");
  EXPECT_EQ(doc->display.nb_pages_H, 2);
  EXPECT_GE(static_cast<double>(doc->display.Largeur_Dessin_initiale), M(13));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 2);
  // The right part of the room and the dimension are on the second page.
  const QSizeF points = pdf.pagePointSize(1);
  EXPECT_TRUE(Inked(pdf.render(1, points.toSize())));
  EXPECT_TRUE(services->messages.filter("left of or above the first page").isEmpty());
  EXPECT_FALSE(Crashed());
}

// A plan reaching left of the first page's corner (as an imported plan
// with negative coordinates does) cannot be taken in by a count of pages:
// the first print says so before the sizes are chosen, and goes on.
TEST_F(FilePrintApp, TheFirstPrintOfAPlanReachingBeforeTheFirstPageSaysSo) {
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(M(-1), M(2), M(5), M(6), ObjectStyle{.width = 2, .lineColour = kPrintBlack});
  }
  doc->Hierarchise_Objets(doc->Dim_Liste);
  bool sized = false;
  services->onModal = [&](QDialog& dialog) {
    if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
      setup->accept();
    } else if (dialog.findChild<QPushButton*>("PushButton1")) {
      sized = true;
      dialog.reject();
    } else {
      dialog.reject();
    }
  };
  Choose("FileFimp");
  services->onModal = nullptr;
  EXPECT_TRUE(sized);
  EXPECT_EQ(services->messages
                .filter("Some objects lie left of or above the first page and would "
                        "not be printed: \"At best with margin\" takes them in.")
                .size(),
            1);
  EXPECT_FALSE(Crashed());
}

// Escape in the first print's page setup, or in its drawing-size dialog,
// closes that dialog on its press; its release goes where the program does
// not see it, so that the key stays recorded as held. The print goes on,
// and its page holds the drawing: no key held stops a print.
TEST_F(FilePrintApp, EscapeInAPrintDialogStillPrintsTheDrawing) {
  services->messages.clear();
  for (const bool inDrawingSize : {false, true}) {
    SCOPED_TRACE(inDrawingSize ? "Escape in the drawing size" : "Escape in the page setup");
    doc->file.MySetupString.clear();
    {
      const TestSupport::Building b(*doc);
      b->Add_Rect(100, 100, 300, 300, ObjectStyle{.width = 4, .lineColour = kPrintBlack});
    }
    doc->Hierarchise_Objets(doc->Dim_Liste);
    const QString path = dir.filePath(inDrawingSize ? "size.pdf" : "setup.pdf");
    // The press alone: the dialog ends on it, and the key is held for the
    // program from then on.
    const auto escape = [&](QDialog& dialog) {
      services->keysDown = {Keys::Escape};
      QTest::keyPress(&dialog, Qt::Key_Escape);
    };
    bool sized = false;
    services->onModal = [&](QDialog& dialog) {
      if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
        inDrawingSize ? setup->accept() : escape(dialog);
      } else if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
        PrintToPdf(*print, path);
      } else if (dialog.findChild<QPushButton*>("PushButton1")) {
        sized = true;
        escape(dialog);
      }
    };
    Choose("FileImp");
    services->onModal = nullptr;
    EXPECT_EQ(sized, inDrawingSize);
    EXPECT_TRUE(Keys::KeyState::instance().IsDown(Keys::Escape));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(Inked(pdf.render(0, pdf.pagePointSize(0).toSize())));
    services->keysDown.clear();
    Keys::KeyState::instance().ReleaseAll();
  }
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join(" | ").toStdString();
  EXPECT_FALSE(Crashed());
}

// A plan sized in whole pages prints on that many, on a page whose size in
// the printer's pixels is not a whole number of them (A4 inside margins of
// 10 points, at the printer's high resolution).
// The print dialog proposes the drawing's name for a print to a file, not
// "print.pdf".
TEST_F(FilePrintApp, ThePrintDialogIsGivenTheDrawingsName) {
  doc->file.WName = "Ground floor";
  QString offered;
  services->onModal = [&](QDialog& dialog) {
    if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
      setup->accept();
    } else if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
      offered = print->printer()->docName();
      print->done(QDialog::Rejected);
    } else if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) {
      ok->click();
    }
  };
  Choose("FileImp");
  services->onModal = nullptr;
  EXPECT_EQ(offered, "Ground floor");
  EXPECT_FALSE(Crashed());
}

// A print to a file is proposed beside the drawing's file, under its name.
TEST_F(FilePrintApp, APrintToAFileIsProposedInTheDrawingsFolder) {
  const QString folder = dir.path() + "/plans";
  ASSERT_TRUE(QDir().mkpath(folder));
  doc->file.MyFile = Ref<QFileInfo>::make(folder + "/Ground floor.twkd");
  QString offered;
  services->onModal = [&](QDialog& dialog) {
    if (auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog)) {
      setup->accept();
    } else if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
      print->show();
      if (auto* field = print->findChild<QLineEdit*>("filename")) offered = field->text();
      print->done(QDialog::Rejected);
    } else if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) {
      ok->click();
    }
  };
  Choose("FileImp");
  services->onModal = nullptr;
  EXPECT_EQ(offered, folder + "/Ground floor.pdf");
  EXPECT_FALSE(Crashed());
}

TEST_F(FilePrintApp, APlanSizedInWholePagesPrintsOnThatMany) {
  PrinterSetup::SetDefaultLayoutSource([] {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
  });
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(100, 100, 300, 300, ObjectStyle{.width = 4, .lineColour = kPrintBlack});
  }
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const QString path = dir.filePath("plan.pdf");
  PrintSized("*2", "*20", path);
  ASSERT_EQ(doc->display.nb_pages_V, 20);
  EXPECT_TRUE(services->questions.isEmpty()) << services->questions.join("|").toStdString();
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  EXPECT_EQ(pdf.pageCount(), 40);
  EXPECT_TRUE(Inked(pdf.render(0, pdf.pagePointSize(0).toSize())));
  EXPECT_FALSE(Crashed());
}

// A print of more pages than a person would want says how many before any
// is printed; going back prints nothing and leaves the file there as it
// was. Fifty are printed without asking.
TEST_F(FilePrintApp, APrintOfManyPagesAsksFirstAndGoingBackPrintsNothing) {
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(100, 100, 300, 300, ObjectStyle{.width = 4, .lineColour = kPrintBlack});
  }
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const QString path = dir.filePath("plan.pdf");
  WriteTestFile(path, "the plan printed last week");
  PrintSized("*10", "*6", path);
  ASSERT_EQ(doc->display.nb_pages_H, 10);
  ASSERT_EQ(services->questions, QStringList{"This print takes 60 pages."});
  for (const char* part :
       {"10 pages across and 6 down", "drawing-size dialog (Edit > Drawing size...)"})
    EXPECT_TRUE(services->explanations.value(0).contains(part))
        << services->explanations.value(0).toStdString();
  EXPECT_EQ(services->buttonSets.value(0), (QStringList{"Print them", "Go back"}));
  EXPECT_EQ(Bytes(path), "the plan printed last week");
  EXPECT_EQ(Files(), QStringList{"plan.pdf"});
  EXPECT_FALSE(Module1::fl_Imprimante);

  // Fifty pages print without a question.
  PrintSized("*5", "*10", path);
  EXPECT_EQ(services->questions.size(), 1);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  EXPECT_EQ(pdf.pageCount(), 50);
  EXPECT_TRUE(Inked(pdf.render(0, pdf.pagePointSize(0).toSize())));
  EXPECT_FALSE(Crashed());
}

// The print shows its progress in a window of its own, modal, while the
// drawing's window paints with its own view; a Cancel after three pages
// stops it there, and the file printed over stays as it was.
TEST_F(FilePrintApp, ACancelWhilePrintingStopsBetweenPagesAndKeepsTheOldFile) {
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(100, 100, 300, 300, ObjectStyle{.width = 4, .lineColour = kPrintBlack});
  }
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const double zoom = doc->display.Coef_Zoom;
  services->messages.clear();
  const QString path = dir.filePath("plan.pdf");
  WriteTestFile(path, "the plan printed last week");
  // Every paint of the canvas while the print goes on, with the zoom and
  // the print flag it paints with.
  struct Paints : QObject {
    WDessin* d = nullptr;
    std::vector<std::pair<double, bool>> seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        seen.emplace_back(d->display.Coef_Zoom, Module1::fl_Imprimante);
      return false;
    }
  } paints;
  paints.d = doc;
  int steps = 0;
  QString shownText, shownTitle;
  Qt::WindowModality modality = Qt::NonModal;
  WorkStop::Stepped() = [&](WorkStop& work) {
    ++steps;
    WorkWindow* shown = ShownWorkWindow();
    ASSERT_NE(shown, nullptr);
    if (steps == 1) {
      window->canvas()->installEventFilter(&paints);
      window->canvas()->update();
    }
    if (work.Done() == 3) {
      shownTitle = shown->windowTitle();
      shownText = shown->Label1.Text();
      modality = shown->windowModality();
      QTest::mouseClick(shown->CancelButton, Qt::LeftButton);
    }
  };
  services->answers = {0};
  PrintSized("*10", "*6", path);
  WorkStop::Stepped() = nullptr;
  window->canvas()->removeEventFilter(&paints);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(shownText, "Page 4 of 60");
  EXPECT_TRUE(shownTitle.startsWith("Printing")) << shownTitle.toStdString();
  EXPECT_EQ(modality, Qt::ApplicationModal);
  ASSERT_FALSE(paints.seen.empty());
  for (const auto& [paintZoom, printing] : paints.seen) {
    EXPECT_DOUBLE_EQ(paintZoom, zoom);
    EXPECT_FALSE(printing);
  }
  EXPECT_EQ(Bytes(path), "the plan printed last week");
  EXPECT_EQ(Files(), QStringList{"plan.pdf"});
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_FALSE(Module1::fl_Imprimante);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ShownWorkWindow(), nullptr);
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join(" | ").toStdString();
  EXPECT_FALSE(Crashed());
}

// When the print's progress window closes the keys go back to the drawing
// printed: its menu shortcuts work at once, with no click on its canvas,
// though the dialogs of the print are gone.
TEST_F(FilePrintApp, AfterAPrintTheDrawingTakesItsShortcutsAtOnce) {
  {
    const TestSupport::Building b(*doc);
    b->Add_Rect(100, 100, 300, 300, ObjectStyle{.width = 4, .lineColour = kPrintBlack});
    b->Add_Line(100, 400, 300, 400, ObjectStyle{.width = 4, .lineColour = kPrintBlack});
  }
  doc->Hierarchise_Objets(1);
  doc->Deselect_All(true);
  const QString path = dir.filePath("plan.pdf");
  bool shown = false;
  WorkStop::Stepped() = [&](WorkStop&) {
    WorkWindow* work = ShownWorkWindow();
    ASSERT_NE(work, nullptr);
    shown = true;
    // The progress window takes the keys while the print runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(work, TestSupport::kWaitLimitMs));
  };
  PrintSized("*1", "*1", path);
  WorkStop::Stepped() = nullptr;
  ASSERT_TRUE(shown);
  ASSERT_TRUE(QFileInfo::exists(path));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(ShownWorkWindow(), nullptr);

  QApplication::processEvents();
  QWidget* keys = QApplication::activeWindow();
  ASSERT_EQ(keys, window);
  ASSERT_EQ(doc->NbSelected, 0);
  QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(doc->NbSelected, doc->Dim_Liste);
  EXPECT_FALSE(Crashed());
}

}  // namespace
