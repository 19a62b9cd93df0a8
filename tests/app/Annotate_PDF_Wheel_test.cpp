// The wheel over an annotation sheet: a burst's first notch draws the page
// in view at its zoom at once, without waiting for the burst to end; the
// notches that follow it ask for the page at their zoom, and the pages
// that come meanwhile wait for the burst's end, which draws the sheet
// once with the page at the last zoom. A lone notch's page comes with no
// timer's step between the wheel and the page on the canvas.
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointF>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QWheelEvent>

#include "AppFixture.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_Picture.h"
#include "platform/Picture.h"
#include "support/PdfFixtures.h"
#include "ui/WDessinWindow.h"

namespace {

class AnnotateWheelAppTest : public DrawingAppFixture {};

TEST_F(AnnotateWheelAppTest, TheFirstNotchDrawsThePageAtOnceAndTheBurstsEndTheLast) {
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
  ASSERT_TRUE(
      TestSupport::WaitFor([&] { return page.Rendered_Page && page.Rendered_Zoom == opened; }));

  // The burst's timer made long, so that only the notch's own paint can
  // bring the page while the burst lasts.
  QTimer& burst = sheetWindow->wheelBurstTimer();
  burst.setInterval(600000);
  CanvasRenderer& r = sheetWindow->canvas()->renderer();
  QWidget* canvas = sheetWindow->canvas();
  auto notch = [&] {
    const QPointF at(100, 100);
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &e);
  };
  const std::int64_t heldBefore = r.WPict_Held;
  notch();
  const double notched = zoom();
  ASSERT_NE(notched, opened);
  ASSERT_TRUE(sheetWindow->WheelBurstOpen());
  EXPECT_FALSE(r.Holding());
  ASSERT_TRUE(
      TestSupport::WaitFor([&] { return page.Rendered_Page && page.Rendered_Zoom == notched; }));
  // The notch is over once its page is drawn: no timer is left to wake the
  // program.
  EXPECT_TRUE(sheetWindow->WheelBurstOpen());
  EXPECT_FALSE(burst.isActive());
  EXPECT_EQ(r.WPict_Held, heldBefore);
  EXPECT_EQ(page.Rendered_Page->Width(), static_cast<int>(595 * notched));

  // Four notches more within the burst: held, the pages they asked for
  // drawn and come, and nothing drawn anew until the burst's end.
  const std::int64_t rebuilds = r.WPict_Rebuilds;
  for (int k = 0; k < 4; ++k) {
    notch();
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    EXPECT_TRUE(r.Holding());
  }
  const double last = zoom();
  ASSERT_NE(last, notched);
  page.pdfSource->FinishDrawing();
  for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
  EXPECT_EQ(r.WPict_Rebuilds, rebuilds);
  EXPECT_GT(r.WPict_Held, heldBefore);
  EXPECT_EQ(page.Rendered_Zoom, notched);
  sheetWindow->EndWheelBurst();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return page.Rendered_Zoom == last; }));
  EXPECT_EQ(r.WPict_Rebuilds, rebuilds + 1);
  EXPECT_EQ(page.Rendered_Page->Width(), static_cast<int>(595 * last));
  EXPECT_FALSE(Crashed());
}

// A lone notch's page comes through the events its own drawing brings (the
// renderer's answer, the calls posted from it, the paints they ask), with no
// timer's step between the wheel and the page on the canvas: a debounce, a
// poll or a repaint let to a timer would hold every notch by its period.
// Timers are kept out of the event loop until the page shows, whether the
// notch's paint waits for its page or the page comes after that paint has
// shown what it had. The sheet is drawn whole once for the notch, and once
// more only when its page came after that drawing: a page the paint waited
// for brings no second drawing of the sheet once it is shown.
TEST_F(AnnotateWheelAppTest, ALoneNotchsPageIsShownWithNoTimerBetween) {
  const struct {
    const char* name;
    int paintWaitMs;
    int renderPauseMs;
    std::int64_t drawings;
  } cases[] = {
      {"the notch's paint waits for its page", PdfPageProcess::limits().paintWaitMs, 0, 1},
      {"the page comes after the notch's paint", 0, 40, 2},
  };
  QTemporaryDir folder;
  const QString pdf = folder.filePath("sheet.pdf");
  WriteTestFile(pdf, PdfFixtures::Make({{595, 842}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfFixtures::ScopedRenderer renderer;
    renderer.Pause(c.renderPauseMs);
    services->files.push_back(pdf);
    Choose("FileAnnotadePDF");
    WDessin* sheet = Module1::FDessin;
    ASSERT_NE(sheet, doc);
    ASSERT_EQ(sheet->pdf.Liste_PDFPages.Count(), 1);
    const Objet_Picture& page = *sheet->pdf.Liste_PDFPages[0];
    auto* sheetWindow = dynamic_cast<WDessinWindow*>(&sheet->view());
    ASSERT_NE(sheetWindow, nullptr);
    const double opened =
        sheet->display.Coef_Zoom * static_cast<double>(sheet->display.hiDPI_scale);
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return page.Rendered_Page && page.Rendered_Zoom == opened; }));
    // The notch comes once the opening is over, as a lone notch does.
    sheetWindow->EndWheelBurst();
    renderer.limits().paintWaitMs = c.paintWaitMs;

    // A timer due at once: firing, it would tell that timers ran.
    bool timerRan = false;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&] { timerRan = true; });
    due.start(1);
    QWidget* canvas = sheetWindow->canvas();
    const QPointF at(100, 100);
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    const CanvasRenderer& r = sheetWindow->canvas()->renderer();
    const std::int64_t rebuilds = r.WPict_Rebuilds;
    QApplication::sendEvent(canvas, &e);
    const double notched =
        sheet->display.Coef_Zoom * static_cast<double>(sheet->display.hiDPI_scale);
    ASSERT_NE(notched, opened);
    const std::int64_t paints = sheetWindow->canvas()->Paints();
    const TestSupport::WaitLimit limit(0, 1);
    while (!(page.Rendered_Page && page.Rendered_Zoom == notched) && !limit.Over()) {
      QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
      QThread::msleep(1);
    }
    EXPECT_EQ(page.Rendered_Zoom, notched);
    EXPECT_EQ(page.Rendered_Page->Width(), static_cast<int>(595 * notched));
    EXPECT_GT(sheetWindow->canvas()->Paints(), paints);
    EXPECT_FALSE(timerRan);
    // What the page's coming posted has run; timers are still kept out.
    for (int turn = 0; turn < 5; ++turn)
      QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    EXPECT_EQ(r.WPict_Rebuilds - rebuilds, c.drawings);
    due.stop();
    sheet->pdf.pdfGbl->FinishDrawing();
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
