// A paint that runs out of memory ends without a crash report: the user is
// told once which drawing could not be drawn and why, the drawing stays
// open and whole, and the next paint with memory enough draws it.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

class CanvasMemoryShort : public DrawingAppFixture {};

}  // namespace

TEST_F(CanvasMemoryShort, APaintShortOfMemoryIsToldOnceAndTheDrawingStays) {
  // A filled outline of 100 000 points across the view, each a fiftieth of
  // a unit from the next (points closer than a hundredth of a pixel at zoom
  // 1 are not drawn).
  TestSupport::Building::Run(*doc, [&] {
    doc->Add_Polygon(20, 20, ObjectStyle{.fillColour = 7, .filled = true});
    Objet_Dessin& p = *doc->Liste_Objet[doc->Dim_Liste];
    p.LPointsX.Redim(99999);
    p.LPointsY.Redim(99999);
    for (long k = 0; k < 100000; ++k) {
      const double a = 2 * M_PI * static_cast<double>(k) / 100000;
      p.LPointsX[k] = 340 + 320 * std::cos(a);
      p.LPointsY[k] = 340 + 320 * std::sin(a);
    }
    p.Min_Max();
  });
  DrawingTestAccess::nombre_object(*doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]) = 1;
  doc->Everything_Changed();
  window->canvas()->repaint();
  services->messages.clear();

  CanvasRenderer& renderer = window->canvas()->renderer();
  doc->Everything_Changed();
  for (int paint = 0; paint < 2; ++paint) {
    TestSupport::ScopedAllocationLimit limit(64 * 1024);
    window->canvas()->repaint();
    EXPECT_GT(limit.Refused(), 0u);
  }
  EXPECT_EQ(renderer.WPict_MemoryShort, 2);
  QApplication::processEvents();
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
  ASSERT_EQ(services->messages.size(), 1) << services->messages.join("\n").toStdString();
  EXPECT_EQ(services->messages[0],
            doc->file.WName +
                "\rThere is not enough memory to draw this drawing; what could not be drawn is "
                "left out.");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsX.Count(), 100000);

  // With memory enough the drawing shows again.
  window->canvas()->repaint();
  const QImage shown = window->canvas()->grab().toImage();
  const QPoint centre = window->canvas()->mapFrom(window, At(340, 340));
  EXPECT_LT(qGray(shown.pixel(centre)), 250);
  EXPECT_EQ(renderer.WPict_MemoryShort, 2);
  EXPECT_EQ(services->messages.size(), 1);
}
