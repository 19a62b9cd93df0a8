// The canvas's renderer fed by its drawing's notices: which change lets the
// next paint redraw only areas of the picture and which rebuilds it whole.
#include <QtGui/QImage>
#include <functional>

#include "DrawingFixture.h"
#include "core/Module1_Colors.h"
#include "document/CanvasRenderer.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

// Supplies a drawing with well separated objects and a paint onto a real picture. The tests read
// the renderer's two counters, whole rebuilds and partial redraws, to learn what a paint did.
class CanvasRendererTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The palette is global and outlasts a test, so it is filled just when still empty.
    if (Module1::mColors.empty()) Module1::SetPalStandart();
  }
  void TearDown() override {
    Module1::g_IsDarkMode = false;
    DrawingTest::TearDown();
  }

  // A few objects apart from one another, in the active layer's run.
  Ref<WDessin> NewFilledDrawing() {
    Ref<WDessin> d = NewDrawing();
    // Zoom and appearance are fixed here so that the cases setting zoom 2 or dark mode are sure to
    // be changes.
    d->display.Coef_Zoom = 1;
    d->file.w_mode_display = 1;
    for (int i = 0; i < 6; ++i) {
      // Each object is 60 wide in a step of 90, which leaves 30 between neighbours: the first
      // spans 20 to 80, the second 110 to 170. Even values of i give lines, so objects 1, 3 and 5
      // are lines and 2, 4 and 6 rectangles.
      const double x = 20 + 90 * i;
      if (i % 2 == 0)
        TestSupport::Building(*d)->Add_Line(x, 40, x + 60, 90,
                                            ObjectStyle{.width = 2, .lineColour = 7});
      else
        TestSupport::Building(*d)->Add_Rect(x, 40, x + 60, 90,
                                            ObjectStyle{.width = 2, .lineColour = 7});
    }
    // The layer's run is set by hand to cover all six objects; objects outside a run are not
    // counted as part of a layer.
    DrawingTestAccess::first_object(*d->drawing.Tab_Layers[0]) = 1;
    DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = d->Dim_Liste;
    // Done last, so the undo history starts from the finished drawing and not from an empty one.
    d->Reset_UndoData();
    return d;
  }

  static void Paint(WDessin& d, CanvasRenderer& r) {
    Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
    r.Canvas1_Paint(canvas.graphics());
  }
};

}  // namespace

// Each case gets a new drawing and renderer, so no stale mark from one case can reach the next.
TEST_F(CanvasRendererTest, EachNoticeLeadsToAPartialRedrawOrAWholeRebuild) {
  enum Redraw { None, Partial, Whole };
  struct Case {
    const char* name;
    std::function<void(WDessin&)> change;
    Redraw redraw;
  };
  const std::vector<Case> cases = {
      {"nothing", [](WDessin&) {}, None},
      {"one object recoloured and touched",
       [](WDessin& d) {
         // A plain field write, which the renderer does not notice. The call after it names the
         // object to redraw; the next case leaves that call out and the old picture stays.
         d.Liste_Objet[2]->CLine = 3;
         d.Object_Touched(2);
       },
       Partial},
      {"one object recoloured, nobody told", [](WDessin& d) { d.Liste_Objet[2]->CLine = 3; }, None},
      {"one object selected", [](WDessin& d) { d.Selectionne_Objet(3, false); }, Partial},
      {"the selection told changed", [](WDessin& d) { d.Selection_Changed(); }, Partial},
      {"the selection touched after its undo step",
       [](WDessin& d) {
         d.Selectionne_Objet(4, false);
         d.Liste_Objet[4]->CLine = 5;
         d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true));
         // The notice comes after the undo step and accounts for it, so a partial redraw is
         // enough. The next case records a step without a notice and costs a whole rebuild.
         d.Selection_Touched();
       },
       Partial},
      {"an undo step nobody told about",
       [](WDessin& d) { d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true)); }, Whole},
      {"an object appended to the list",
       [](WDessin& d) {
         TestSupport::Building(d)->Add_Rect(300, 200, 340, 230,
                                            ObjectStyle{.width = 1, .lineColour = 7});
         d.Hierarchise_Objets(d.Dim_Liste);
       },
       Partial},
      {"the list reordered",
       [](WDessin& d) {
         // Swapping two entries changes which object lies on top without changing either object,
         // so redrawing one object's area would not do.
         std::swap(DrawingTestAccess::Liste_Objet(d)[1], DrawingTestAccess::Liste_Objet(d)[2]);
         d.Objects_Changed();
       },
       Whole},
      {"everything changed", [](WDessin& d) { d.Everything_Changed(); }, Whole},
      {"zoomed", [](WDessin& d) { d.display.Coef_Zoom = 2; }, Whole},
      {"scrolled", [](WDessin& d) { d.display.deltax = -30; }, Partial},
      {"dark appearance", [](WDessin& d) { d.file.w_mode_display = 2; }, Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<WDessin> d = NewFilledDrawing();
    CanvasRenderer r(*d);
    Paint(*d, r);
    // A new renderer has no picture yet, so its first paint is a whole rebuild. The counts below
    // are taken relative to it.
    ASSERT_EQ(r.WPict_Rebuilds, 1);
    const std::int64_t partials = r.WPict_Partials;
    c.change(*d);
    Paint(*d, r);
    // Both counters are checked, so a case fails also when the paint does the other kind of
    // redraw, or both.
    EXPECT_EQ(r.WPict_Partials - partials, c.redraw == Partial ? 1 : 0);
    EXPECT_EQ(r.WPict_Rebuilds - 1, c.redraw == Whole ? 1 : 0);
    // A second paint finds the picture up to date.
    const std::int64_t drawn = r.WPict_Partials + r.WPict_Rebuilds;
    Paint(*d, r);
    EXPECT_EQ(r.WPict_Partials + r.WPict_Rebuilds, drawn);
  }
}

TEST_F(CanvasRendererTest, ARendererHearsOnlyItsOwnDrawing) {
  Ref<WDessin> a = NewFilledDrawing();
  Ref<WDessin> b = NewFilledDrawing();
  CanvasRenderer ra(*a);
  CanvasRenderer rb(*b);
  EXPECT_TRUE(ra.Draws(*a));
  EXPECT_FALSE(ra.Draws(*b));
  Paint(*a, ra);
  Paint(*b, rb);
  b->Everything_Changed();
  b->Object_Touched(2);
  b->Selection_Changed();
  b->Objects_Changed();
  // The notices alone, before any paint, make the remembered zoom differ from the drawing's, which
  // is how the picture is marked stale. The other renderer's value still matches.
  EXPECT_NE(rb.WP_Coef_Zoom, b->display.Coef_Zoom);
  EXPECT_EQ(ra.WP_Coef_Zoom, a->display.Coef_Zoom);
  Paint(*a, ra);
  EXPECT_EQ(ra.WPict_Rebuilds, 1);
  EXPECT_EQ(ra.WPict_Partials, 0);
  Paint(*b, rb);
  // Four notices came in between, yet they add up to a single rebuild: one for the first paint and
  // one for this.
  EXPECT_EQ(rb.WPict_Rebuilds, 2);
}

TEST_F(CanvasRendererTest, TwoRenderersOfOneDrawingBothFollowIt) {
  Ref<WDessin> d = NewFilledDrawing();
  CanvasRenderer first(*d);
  auto second = std::make_unique<CanvasRenderer>(*d);
  Paint(*d, first);
  Paint(*d, *second);
  d->Liste_Objet[2]->CLine = 3;
  d->Object_Touched(2);
  Paint(*d, first);
  Paint(*d, *second);
  EXPECT_EQ(first.WPict_Partials, 1);
  EXPECT_EQ(second->WPict_Partials, 1);
  // Equal pixels show that both partial redraws reached the same result, not just that both took
  // place.
  EXPECT_EQ(first.WPict->image(), second->WPict->image());
  // One going leaves the other told.
  second.reset();
  // The second renderer is gone by now, so the drawing must have dropped it from those it tells,
  // or this notice would reach a destroyed object.
  d->Everything_Changed();
  Paint(*d, first);
  EXPECT_EQ(first.WPict_Rebuilds, 2);
}

TEST_F(CanvasRendererTest, ARendererOutlivingItsDrawingPaintsNothing) {
  Ref<WDessin> d = WDessin::Make();
  // The size is read while the drawing still exists, since the view is reached through it.
  const int w = d->view().CanvasWidth(), h = d->view().CanvasHeight();
  auto r = std::make_unique<CanvasRenderer>(*d);
  d.reset();
  RecordingGraphics g(nullptr, w, h);
  r->Canvas1_Paint(g);
  EXPECT_TRUE(g.ops.empty());
  // A notice and then the destructor run without a drawing: neither may reach for the one that is
  // gone.
  r->Everything_Changed();
  r.reset();
}
