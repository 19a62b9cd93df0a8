// Lines drawn with a dash pattern, a width and an arrow head picked from the
// built-in tables through the attribute palette, painted by the canvas.
#include <QtGui/QImage>

#include "Drag_Fixture.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_Line.h"
#include "platform/Picture.h"

namespace {

using FactoryLinesPaint = DragTest;

bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Lengths of the dark and light runs along row y from x0 to x1.
std::vector<int> RunsOnRow(const QImage& img, int y, int x0, int x1) {
  std::vector<int> runs;
  bool dark = Dark(img, x0, y);
  int n = 0;
  for (int x = x0; x <= x1; ++x) {
    if (Dark(img, x, y) != dark) {
      runs.push_back(n);
      n = 0;
      dark = !dark;
    }
    ++n;
  }
  runs.push_back(n);
  return runs;
}

}  // namespace

TEST_F(FactoryLinesPaint, ADashedLineAndALineWithAnArrowHeadFromTheTables) {
  d->file.w_Data_Prefs->fl_Grid_visible = false;
  d->file.w_Data_Prefs->fl_DessinePage = false;
  attributes.SetLSize(Module1::Tab_LSize[4]);  // 2

  // Medium dashes, 20 on and 20 off.
  attributes.DottedLine->Affecte_avec(*Module1::Tab_Pointille[5]);
  Tool(2);
  Gesture(40, 60, 400, 60);
  // A filled pointed head at the end of a continuous line.
  attributes.SetContinuousLine();
  attributes.ArrowEnd->Affecte_avec(Module1::Tab_Fleche[4]);
  Tool(2);
  Gesture(40, 140, 400, 140);
  ASSERT_EQ(d->Dim_Liste, 2);
  d->Deselect_All(false);

  const auto dashed = d->Liste_Objet[1].as<Objet_Line>();
  const auto headed = d->Liste_Objet[2].as<Objet_Line>();
  ASSERT_TRUE(dashed && headed);
  EXPECT_TRUE(dashed->isPointille);
  EXPECT_EQ(dashed->SPointille->valeurs.vec(), (std::vector<double>{20, 20}));
  EXPECT_FALSE(dashed->FlecheF);
  EXPECT_FALSE(headed->isPointille);
  ASSERT_TRUE(headed->FlecheF);
  EXPECT_EQ(headed->FlecheF->Type, 2);
  EXPECT_TRUE(headed->FlecheF->fl_rempli);

  Picture pic(Headless(d->view()).width, Headless(d->view()).height, false);
  CanvasRenderer(*d).Canvas1_Paint(pic.graphics());
  const QImage img = pic.image();

  // The dashed line: dashes and gaps of about 20 pixels, starting with a dash.
  ASSERT_TRUE(Dark(img, 41, 60));
  const std::vector<int> runs = RunsOnRow(img, 60, 41, 399);
  ASSERT_GE(runs.size(), 16u);
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runs[i], 20, 3);
  }
  // Nothing above or below it.
  EXPECT_FALSE(Dark(img, 50, 55));
  EXPECT_FALSE(Dark(img, 50, 65));

  // The other line is continuous, and its head is a filled wedge that opens
  // back from the end point: about 3 pixels to either side 6 pixels back.
  EXPECT_EQ(RunsOnRow(img, 140, 41, 390).size(), 1u);
  EXPECT_TRUE(Dark(img, 394, 142));
  EXPECT_TRUE(Dark(img, 394, 138));
  EXPECT_FALSE(Dark(img, 394, 146));
  EXPECT_FALSE(Dark(img, 394, 134));
  // Well before the head the line is only its own width.
  EXPECT_FALSE(Dark(img, 300, 143));
}
