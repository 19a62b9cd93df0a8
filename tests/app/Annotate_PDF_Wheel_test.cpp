// The wheel over an annotation sheet: a notch asks for the page in view at
// its zoom at once, while the canvas holds its picture for the burst, and
// the page shows at that zoom once drawn, without waiting for the burst to
// end.
#include <QtCore/QPointF>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QWheelEvent>

#include "AppFixture.h"
#include "objects/Objet_Picture.h"
#include "platform/Picture.h"
#include "support/PdfFixtures.h"
#include "ui/WDessinWindow.h"

namespace {

class AnnotateWheelAppTest : public DrawingAppFixture {};

TEST_F(AnnotateWheelAppTest, ANotchDrawsThePageAtItsZoomWhileTheBurstHolds) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("sheet.pdf");
  WriteTestFile(pdf, PdfFixtures::Make({{595, 842}}));
  services->files.push_back(pdf);
  Choose("FileAnnotadePDF");
  WDessin* sheet = Module1::FDessin;
  ASSERT_NE(sheet, doc);
  ASSERT_EQ(sheet->pdf.Liste_PDFPages.Count(), 1);
  const Objet_Picture& page = *sheet->pdf.Liste_PDFPages[0];
  auto* sheetWindow = dynamic_cast<WDessinWindow*>(&sheet->view());
  ASSERT_NE(sheetWindow, nullptr);
  auto zoom = [&] {
    return sheet->display.Coef_Zoom * static_cast<double>(sheet->display.hiDPI_scale);
  };
  const double opened = zoom();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.Rendered_Page && page.Rendered_Zoom == opened; },
                              TestSupport::kWaitLimitMs));

  // The burst's timer made long, so that only the notch's own asking can
  // bring the page while the burst holds.
  QTimer& burst = sheetWindow->wheelBurstTimer();
  burst.setInterval(600000);
  QWidget* canvas = sheetWindow->canvas();
  const QPointF at(100, 100);
  QWheelEvent notch(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &notch);
  const double notched = zoom();
  ASSERT_NE(notched, opened);
  ASSERT_TRUE(burst.isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.Rendered_Page && page.Rendered_Zoom == notched; },
                              TestSupport::kWaitLimitMs));
  EXPECT_TRUE(burst.isActive());
  EXPECT_EQ(page.Rendered_Page->Width(), static_cast<int>(595 * notched));
  sheetWindow->EndWheelBurst();
  EXPECT_FALSE(Crashed());
}

}  // namespace
