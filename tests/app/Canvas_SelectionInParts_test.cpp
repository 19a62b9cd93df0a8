// A selection too large to draw at each paint is drawn in parts between
// which the window takes its keys: Ctrl+S typed after the first part saves
// the drawing before the rest is drawn, and once whole the canvas shows what
// drawing the selection at once shows.
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

class CanvasSelectionInParts : public DrawingAppFixture {
 protected:
  void TearDown() override {
    CanvasRenderer::Selection_In_Parts = inParts_;
    DrawingAppFixture::TearDown();
  }

  // The canvas as it shows now, painted at once.
  QImage Shown() {
    window->canvas()->repaint();
    return window->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

 private:
  const std::int64_t inParts_ = CanvasRenderer::Selection_In_Parts;
};

// How many pixels of two pictures of one size differ by more than a few
// levels in a channel (a layer put over the picture rounds its edges' shades
// once more).
int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 3 || std::abs(qGreen(p) - qGreen(q)) > 3 ||
          std::abs(qBlue(p) - qBlue(q)) > 3)
        ++n;
    }
  return n;
}

}  // namespace

TEST_F(CanvasSelectionInParts, TheWindowTakesKeysBetweenTheParts) {
  // 3 000 lines across the view, all selected.
  const int lines = 3000;
  TestSupport::Building::Run(*doc, [&] {
    for (int k = 0; k < lines; ++k)
      doc->Add_Line(20, 20 + 0.1 * k, 500 + 0.05 * k, 400, ObjectStyle{.lineColour = 7});
  });
  DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = lines;
  Choose("EditSelectAll");
  ASSERT_EQ(doc->NbSelected, lines);

  CanvasRenderer& renderer = window->canvas()->renderer();
  std::int64_t largestPart = 0;
  renderer.Selection_Part_Over = [&](std::int64_t drawn) {
    largestPart = std::max(largestPart, drawn);
    return drawn >= 500;
  };
  const std::int64_t partsBefore = renderer.Selection_Parts;
  window->canvas()->repaint();
  EXPECT_EQ(largestPart, 500);
  EXPECT_FALSE(renderer.Selection_Whole());
  EXPECT_EQ(renderer.Selection_Parts, partsBefore + 1);

  // Ctrl+S now saves before the rest is drawn.
  QTemporaryDir dir;
  const QString path = dir.filePath("many lines.twkd");
  services->files.push_back(path);
  QTest::keyClick(Win(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_FALSE(renderer.Selection_Whole());

  // The rest follows in parts, one a turn of the event loop.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return renderer.Selection_Whole(); }, TestSupport::kWaitLimitMs));
  EXPECT_GE(renderer.Selection_Parts, partsBefore + lines / 500);
  EXPECT_LE(largestPart, 500);
  const QImage inParts = Shown();

  // The same selection drawn at once, at each paint.
  CanvasRenderer::Selection_In_Parts = lines;
  doc->Everything_Changed();
  const std::int64_t parts = renderer.Selection_Parts;
  const QImage atOnce = Shown();
  EXPECT_EQ(renderer.Selection_Parts, parts);
  EXPECT_EQ(Differing(inParts, atOnce), 0);
  EXPECT_FALSE(Crashed());
}
