// The paint event with its cached picture: when the picture is rebuilt,
// what it holds, the appearance, and the drawing's extent.
#include <QtGui/QImage>

#include "DrawingFixture.h"
#include "core/Module1_Colors.h"
#include "document/CanvasRenderer.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

class CanvasPaintPicture : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
  }
  void TearDown() override {
    Module1::g_IsDarkMode = false;
    DrawingTest::TearDown();
  }

  // A line of the drawing's active layer, in its run.
  static void AddLine(WDessin& d, double x1, double y1, double x2, double y2, double width = 1) {
    TestSupport::Building(d)->Add_Line(x1, y1, x2, y2,
                                       ObjectStyle{.width = width, .lineColour = 7});  // black
    d.Hierarchise_Objets(d.Dim_Liste);
  }

  static void Paint(WDessin& d, CanvasRenderer& r) {
    RecordingGraphics g(nullptr, Headless(d.view()).width, Headless(d.view()).height);
    r.Canvas1_Paint(g);
  }
};

}  // namespace

TEST_F(CanvasPaintPicture, ThePictureIsRebuiltOnlyWhenStale) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  Headless(d->view()).scaleFactor = 2;  // a high-resolution screen
  d->Event_ScaleFactorChanged();
  AddLine(*d, 10, 10, 100, 10);
  const std::int64_t start = r.WPict_Rebuilds;
  Paint(*d, r);
  EXPECT_EQ(r.WPict_Rebuilds, start + 1);
  Paint(*d, r);
  Paint(*d, r);
  EXPECT_EQ(r.WPict_Rebuilds, start + 1);

  // Each of these makes the picture stale once (a change of the selection
  // alone redraws only the objects it concerns).
  const std::vector<std::function<void(WDessin&)>> changes = {
      [](WDessin& w) { w.Everything_Changed(); },
      [](WDessin& w) { w.display.Coef_Zoom = 0.3; },
      [](WDessin& w) { w.display.deltax = -40; },
      [](WDessin& w) { w.display.Print_dx = 12; },
      [](WDessin& w) { AddLine(w, 0, 0, 5, 5); },
      [](WDessin& w) {
        w.Liste_Objet[1]->isSelected = true;
        DrawingTestAccess::Liste_Selected(w).Append(1);
        DrawingTestAccess::NbSelected(w) = 1;
      },
      [](WDessin& w) { w.drawing.Array_UndoData.Append(w.Enregistre_Undo(true)); },
      [](WDessin& w) { w.file.w_mode_display = 2; },  // the appearance turns dark
  };
  std::int64_t expected = r.WPict_Rebuilds + r.WPict_Partials;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i](*d);
    Paint(*d, r);
    Paint(*d, r);
    EXPECT_EQ(r.WPict_Rebuilds + r.WPict_Partials, ++expected) << "change " << i;
  }
  // The zoom the user set is what stays, also when the picture is drawn at
  // the screen's twice resolution.
  EXPECT_EQ(d->display.hiDPI_scale, 2);
  EXPECT_EQ(d->display.Coef_Zoom, 0.3);
  EXPECT_EQ(r.WP_Coef_Zoom, 0.3);

  // A scroll offset with a fraction is stored truncated: every paint
  // rebuilds.
  d->display.deltax = -10.5;
  Paint(*d, r);
  EXPECT_EQ(r.WP_deltax, -10);
  Paint(*d, r);
  EXPECT_EQ(r.WPict_Rebuilds + r.WPict_Partials, expected + 2);
}

TEST_F(CanvasPaintPicture, ThePaintCopiesThePictureOntoTheWholeCanvas) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  const double w = d->view().CanvasWidth(), h = d->view().CanvasHeight();
  RecordingGraphics g(nullptr, w, h);
  r.Canvas1_Paint(g);
  ASSERT_GE(g.ops.size(), 2u);
  EXPECT_EQ(g.ops[1].kind, "DrawPicture");
  // On a 1x screen the picture has the canvas's own pixels.
  EXPECT_EQ(g.ops[1].values, (std::vector<double>{0, 0, w, h, 0, 0, w, h}));
}

TEST_F(CanvasPaintPicture, AThinLineIsOneCrispRowOfPixels) {
  // Anti-aliased, yet a 1-pixel line along whole coordinates fills exactly
  // one row in full colour on a 1x screen.
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  d->display.Coef_Zoom = 1;
  d->file.w_mode_display = 1;
  ASSERT_TRUE(Module1::fl_AntiAliasing);
  AddLine(*d, 10, 50, 110, 50, 1);
  AddLine(*d, 200, 10, 200, 110, 1);
  Paint(*d, r);
  const QImage& image = r.WPict->image();
  EXPECT_EQ(image.pixelColor(60, 50).rgb(), QColor(0, 0, 0).rgb());
  EXPECT_EQ(image.pixelColor(60, 49).rgb(), QColor(255, 255, 255).rgb());
  EXPECT_EQ(image.pixelColor(60, 51).rgb(), QColor(255, 255, 255).rgb());
  EXPECT_EQ(image.pixelColor(200, 60).rgb(), QColor(0, 0, 0).rgb());
  EXPECT_EQ(image.pixelColor(199, 60).rgb(), QColor(255, 255, 255).rgb());
  EXPECT_EQ(image.pixelColor(201, 60).rgb(), QColor(255, 255, 255).rgb());
}

TEST_F(CanvasPaintPicture, DarkAndLightBackgroundsOnARealPicture) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  AddLine(*d, 100, 100, 300, 100, 6);
  struct Case {
    std::int64_t mode;
    QColor background;
    QColor line;
  };
  // In dark appearance the black line shows white on RGB (27, 27, 27).
  for (const Case& c : {Case{1, QColor(255, 255, 255), QColor(0, 0, 0)},
                        Case{2, QColor(27, 27, 27), QColor(255, 255, 255)}}) {
    d->file.w_mode_display = c.mode;
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    r.Canvas1_Paint(canvas.graphics());
    const QImage& image = canvas.image();
    EXPECT_EQ(image.pixelColor(400, 300).rgb(), c.background.rgb()) << c.mode;
    EXPECT_EQ(image.pixelColor(200, 100).rgb(), c.line.rgb()) << c.mode;
    // Outside the paint the system's appearance (light here) holds again.
    EXPECT_FALSE(Module1::g_IsDarkMode);
    EXPECT_EQ(r.fl_pDarkMode, c.mode == 2);
  }
  // The whole-drawing variant fills with black, not the canvas grey.
  Module1::g_IsDarkMode = true;
  d->Dessine_All();
  EXPECT_EQ(r.WPict->image().pixelColor(5, 5).rgb(), QColor(0, 0, 0).rgb());
}

TEST_F(CanvasPaintPicture, TheCachedPictureLeavesOutSelectedHiddenAndEditedObjects) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  d->display.Coef_Zoom = 1;
  d->file.w_mode_display = 1;
  AddLine(*d, 10, 20, 110, 20, 4);    // 1: selected
  AddLine(*d, 10, 60, 110, 60, 4);    // 2: edited in place
  AddLine(*d, 10, 100, 110, 100, 4);  // 3: shown
  d->Liste_Objet[1]->isSelected = true;
  DrawingTestAccess::Liste_Selected(*d).Append(1);
  DrawingTestAccess::NbSelected(*d) = 1;
  d->gesture.NumStringEdit = 2;
  Paint(*d, r);
  const QImage& image = r.WPict->image();
  EXPECT_EQ(image.pixelColor(60, 20).rgb(), QColor(255, 255, 255).rgb());
  EXPECT_EQ(image.pixelColor(60, 60).rgb(), QColor(255, 255, 255).rgb());
  EXPECT_EQ(image.pixelColor(60, 100).rgb(), QColor(0, 0, 0).rgb());
  // A hidden layer is never in the picture.
  d->gesture.NumStringEdit = 0;
  d->drawing.Tab_Layers[0]->Fl_Visible = false;
  r.WP_Coef_Zoom = -1;
  Paint(*d, r);
  EXPECT_EQ(r.WPict->image().pixelColor(60, 100).rgb(), QColor(255, 255, 255).rgb());
}

TEST_F(CanvasPaintPicture, TheExtentCountsTheVisibleLayersAtEachUndoStep) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  AddLine(*d, 0, 0, 500, 300);
  d->New_Layer(false, true);
  d->drawing.Actif_Layer = 1;
  AddLine(*d, 0, 0, 3000, 3000);
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const double w = d->view().CanvasWidth(), h = d->view().CanvasHeight();
  EXPECT_EQ(d->display.extr_X, 500 + w / 4);
  EXPECT_EQ(d->display.extr_Y, 300 + h / 4);

  // Moving an object without an undo step leaves the extent as it was.
  d->Liste_Objet[1]->Max_x = 900;
  Paint(*d, r);
  EXPECT_EQ(d->display.extr_X, 500 + w / 4);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  EXPECT_EQ(d->display.extr_X, 900 + w / 4);
}

// The extent an undo step takes while writing its records is the one a
// walk over the visible runs finds: an object past the runs (a shape not
// filed yet) and the objects of a hidden layer count for nothing.
TEST_F(CanvasPaintPicture, TheExtentOfAStepIsTheVisibleRunsExtent) {
  Ref<WDessin> d = NewDrawing();
  AddLine(*d, 0, 0, 700, 200);
  d->New_Layer(false, true);
  d->drawing.Actif_Layer = 1;
  AddLine(*d, 0, 0, 4000, 4000);
  AddLine(*d, 0, 0, 300, 900);
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  d->drawing.Actif_Layer = 0;
  TestSupport::Building(*d)->Add_Line(0, 0, 6000, 6000, ObjectStyle{.width = 1, .lineColour = 7});
  ASSERT_EQ(d->drawing.Tab_Layers[0]->first_object + d->drawing.Tab_Layers[0]->nombre_object +
                d->drawing.Tab_Layers[1]->nombre_object,
            d->Dim_Liste);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const double stepX = d->display.extr_X, stepY = d->display.extr_Y;
  d->Update_Extent();
  EXPECT_EQ(stepX, d->display.extr_X);
  EXPECT_EQ(stepY, d->display.extr_Y);
  EXPECT_EQ(stepX, 700 + d->view().CanvasWidth() / 4.0);
}

TEST_F(CanvasPaintPicture, AnEmptyDrawingHasAQuarterCanvasExtent) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  EXPECT_EQ(d->display.extr_X, d->view().CanvasWidth() / 4.0);
  EXPECT_EQ(d->display.extr_Y, d->view().CanvasHeight() / 4.0);
}
