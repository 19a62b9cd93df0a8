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

  // n lines across the view, all selected.
  void SelectLinesAcrossTheView(int n) {
    TestSupport::Building::Run(*doc, [&] {
      for (int k = 0; k < n; ++k)
        doc->Add_Line(20, 20 + 0.1 * k, 500 + 0.05 * k, 400, ObjectStyle{.lineColour = 7});
    });
    DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = n;
    Choose("EditSelectAll");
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
  const int lines = 3000;
  SelectLinesAcrossTheView(lines);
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
  EXPECT_TRUE(TestSupport::WaitFor([&] { return renderer.Selection_Whole(); }));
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

// The click that deselects them leaves the picture of the unselected
// objects to draw again: a long rebuild is drawn in parts too, Ctrl+S typed
// after the first saves before the rest is drawn, and the whole picture is
// what a rebuild at once shows.
TEST_F(CanvasSelectionInParts, TheRebuildAfterTheDeselectingClickTakesKeysBetweenItsParts) {
  const std::int64_t rebuildInParts = CanvasRenderer::Rebuild_In_Parts;
  struct Restore {
    std::int64_t value;
    ~Restore() { CanvasRenderer::Rebuild_In_Parts = value; }
  } restore{rebuildInParts};
  const int lines = 3000;
  SelectLinesAcrossTheView(lines);
  ASSERT_EQ(doc->NbSelected, lines);
  CanvasRenderer& renderer = window->canvas()->renderer();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return renderer.Selection_Whole(); }));

  CanvasRenderer::Rebuild_In_Parts = 1000;
  std::int64_t largestPart = 0;
  renderer.Rebuild_Part_Over = [&](std::int64_t drawn) {
    largestPart = std::max(largestPart, drawn);
    return drawn >= 500;
  };
  // A click on the empty canvas deselects them.
  const QPoint empty = window->canvas()->mapTo(window, QPoint(window->canvas()->width() - 30, 30));
  services->ticks += 60;
  QTest::mousePress(Win(), Qt::LeftButton, {}, empty);
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, empty);
  ASSERT_EQ(doc->NbSelected, 0);
  const std::int64_t partsBefore = renderer.Rebuild_Parts;
  window->canvas()->repaint();
  EXPECT_TRUE(renderer.Rebuilding());
  EXPECT_EQ(renderer.Rebuild_Parts, partsBefore + 1);
  // A hover's paint of a part of the canvas now would show more of the
  // picture there than the rest shows: the canvas is painted whole.
  EXPECT_FALSE(renderer.Paints_Same_Picture());

  QTemporaryDir dir;
  const QString path = dir.filePath("many lines.twkd");
  services->files.push_back(path);
  QTest::keyClick(Win(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_TRUE(renderer.Rebuilding());

  EXPECT_TRUE(TestSupport::WaitFor([&] { return !renderer.Rebuilding(); }));
  EXPECT_GE(renderer.Rebuild_Parts, partsBefore + lines / 500);
  EXPECT_LE(largestPart, 500 + 16);
  const QImage inParts = Shown();

  CanvasRenderer::Rebuild_In_Parts = rebuildInParts;
  doc->Everything_Changed();
  const std::int64_t parts = renderer.Rebuild_Parts;
  const QImage atOnce = Shown();
  EXPECT_EQ(renderer.Rebuild_Parts, parts);
  EXPECT_EQ(inParts, atOnce);
  EXPECT_TRUE(renderer.Paints_Same_Picture());
  renderer.Rebuild_Part_Over = nullptr;
  EXPECT_FALSE(Crashed());
}
