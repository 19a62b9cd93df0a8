// The cached picture after a small change: only the touched areas are
// redrawn, and the picture is then exactly what a whole rebuild makes.
#include <QtGui/QImage>
#include <cmath>
#include <functional>

#include "Drag_Fixture.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_Picture.h"
#include "platform/Picture.h"
#include "support/DrawingTestAccess.h"

namespace {

class CanvasPaintPartial : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    ASSERT_TRUE(Module1::fl_AntiAliasing);
    // Overlapping objects of several kinds, colours and widths, some filled
    // and half transparent, so that a redrawn area cuts through neighbours.
    for (int i = 0; i < 60; ++i) {
      const double x = 20 + (i * 53) % 500, y = 20 + (i * 31) % 380;
      const double w = 30 + (i * 7) % 60, h = 20 + (i * 11) % 50;
      const std::int64_t colour = 7 + i % 9;
      switch (i % 4) {
        case 0:
          d->Add_Line(x, y, x + w, y + h,
                      ObjectStyle{.width = static_cast<double>(1 + i % 3), .lineColour = colour});
          break;
        case 1:
          d->Add_Rect(x, y, x + w, y + h,
                      ObjectStyle{.width = 2,
                                  .lineColour = colour,
                                  .fillColour = 12,
                                  .filled = i % 2 == 0,
                                  .fillOpacity = 50});
          break;
        case 2:
          d->Add_Oval(x, y, x + w, y + h,
                      ObjectStyle{.width = 1.5,
                                  .lineColour = colour,
                                  .fillColour = 14,
                                  .filled = true,
                                  .fillOpacity = 60});
          break;
        default:
          d->Add_Polygon(x, y, ObjectStyle{.width = 3, .lineColour = colour});
          d->Add_PointToPolygon(x + w, y + 5);
          d->Add_PointToPolygon(x + w / 2, y + h);
          break;
      }
    }
    // The oval the table moves is hatched: its strokes are built when first
    // drawn, and rebuilt where it goes.
    Obj(11)->Affecte_Hatch(45, 4, 0, 0, 0, 0, 0.25);
    Obj(11)->Min_Max();
    // A rectangle with thick hatch lines, whose caps reach past its outline.
    Obj(10)->Affecte_Hatch(30, 5, 0, 0, 0, 0, 14);
    Obj(10)->Min_Max();
    DrawingTestAccess::first_object(*d->Tab_Layers[0]) = 1;
    DrawingTestAccess::nombre_object(*d->Tab_Layers[0]) = d->Dim_Liste;
    DrawingTestAccess::NbSelected(*d) = 0;
    DrawingTestAccess::Liste_Selected(*d).Redim(0);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = false;
    d->Reset_UndoData();
    r = std::make_unique<CanvasRenderer>(*d);
    Paint();
  }

  void Paint() {
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    r->Canvas1_Paint(canvas.graphics());
  }

  // Paints after a change; answers whether only areas were redrawn, and
  // checks the picture against a whole rebuild of the same state.
  bool PaintAndCompare() {
    const std::int64_t partials = r->WPict_Partials, rebuilds = r->WPict_Rebuilds;
    Paint();
    const bool partial = r->WPict_Partials == partials + 1 && r->WPict_Rebuilds == rebuilds;
    const QImage after = r->WPict->image().copy();
    r->WP_Coef_Zoom = -1;
    Paint();
    const QImage whole = r->WPict->image();
    EXPECT_EQ(after.size(), whole.size());
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (after.pixel(x, y) != whole.pixel(x, y)) {
          if (++differ <= 3) ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    EXPECT_EQ(differ, 0);
    return partial;
  }

  void RunSmallChanges();

  std::unique_ptr<CanvasRenderer> r;

  // The canvas pixel of a drawing point.
  std::int64_t Px(double v, double delta) const {
    return static_cast<std::int64_t>((v + delta) * d->Coef_Zoom);
  }
};

TEST_F(CanvasPaintPartial, SmallChangesRedrawOnlyTheirAreaAndMatchAWholeRebuild) {
  for (const double zoom : {1.0, 0.63}) {
    SCOPED_TRACE(zoom);
    if (zoom != 1) SetUp();  // a new drawing
    d->Coef_Zoom = zoom;
    d->deltax = zoom == 1 ? 0 : -17;
    d->deltay = zoom == 1 ? 0 : -9;
    Paint();
    RunSmallChanges();
  }
}

void CanvasPaintPartial::RunSmallChanges() {
  const std::int64_t k = 11;  // a filled oval among others
  struct Case {
    const char* name;
    std::function<void()> change;
    bool partial;
  };
  const std::vector<Case> cases = {
      {"select one", [&] { d->Selectionne_Objet(k, false); }, true},
      {"move it by a drag",
       [&] {
         const double cx = (Obj(k)->Min_x + Obj(k)->Max_x) / 2;
         const double cy = (Obj(k)->Min_y + Obj(k)->Max_y) / 2;
         const std::int64_t x = Px(cx, d->deltax), y = Px(cy, d->deltay);
         Gesture(x, y, x + 37, y + 21);
       },
       true},
      {"recolour it", [&] { d->ColorLine_Change(3, "", true); }, true},
      {"widen its line", [&] { d->EpaisseurTrait_Change(6, true); }, true},
      {"deselect it", [&] { d->Deselectionne_Objet(1); }, true},
      {"select another", [&] { d->Selectionne_Objet(23, false); }, true},
      {"deselect it too", [&] { d->Deselectionne_Objet(1); }, true},
      {"move the thickly hatched rectangle",
       [&] {
         d->Selectionne_Objet(10, false);
         PaintAndCompare();
         const std::int64_t x = Px(Obj(10)->Min_x, d->deltax), y = Px(Obj(10)->Min_y, d->deltay);
         Gesture(x, y, x + 29, y + 17);
         d->Deselectionne_Objet(1);
       },
       true},
      // An undo step nobody told about: the whole picture is redrawn.
      {"an untold change",
       [&] {
         Obj(5)->CLine = 2;
         d->Array_UndoData.Append(d->Enregistre_Undo(true));
       },
       false},
      // Deleting, the list shrinking under the record.
      {"delete one unselected", [&] { d->Delete_Objet(7, true); }, true},
      {"select two, then Clear",
       [&] {
         d->Selectionne_Objet(30, false);
         d->Selectionne_Objet(12, true);
         PaintAndCompare();
         d->Liste_Clear(true);
       },
       true},
      {"select three, then deselect all",
       [&] {
         for (std::int64_t i : {3, 17, 40}) d->Selectionne_Objet(i, true);
         PaintAndCompare();
         d->Deselect_All(false);
       },
       true},
      {"delete nine one by one",
       [&] {
         for (int n = 0; n < 9; ++n) d->Delete_Objet(2, true);
       },
       true},
      // Adding, the list growing under the record.
      {"add two",
       [&] {
         const std::int64_t first = d->Dim_Liste + 1;
         d->Add_Rect(
             130, 140, 190, 170,
             ObjectStyle{
                 .width = 2, .lineColour = 4, .fillColour = 12, .filled = true, .fillOpacity = 50});
         d->Add_Line(40, 300, 140, 250, ObjectStyle{.width = 3, .lineColour = 6});
         d->Hierarchise_Objets(first);
       },
       true},
      {"delete one and add one",
       [&] {
         d->Delete_Objet(20, true);
         d->Add_Oval(300, 100, 360, 140,
                     ObjectStyle{.width = 1.5,
                                 .lineColour = 9,
                                 .fillColour = 14,
                                 .filled = true,
                                 .fillOpacity = 60});
         d->Hierarchise_Objets(d->Dim_Liste);
       },
       true},
      {"duplicate one",
       [&] {
         d->Selectionne_Objet(33, false);
         PaintAndCompare();
         d->_ActionDuplicate_Action();
       },
       true},
      {"copy it and paste",
       [&] {
         d->_EditCopy_Action();
         d->_EditPaste_Action();
       },
       true},
      {"click away", [&] { d->Deselect_All(false); }, true},
      // The order changes: the picture is redrawn whole.
      {"send one to the back",
       [&] {
         d->Selectionne_Objet(d->Dim_Liste - 3, false);
         PaintAndCompare();
         d->DoSendToBack();
       },
       false},
      {"undo", [&] { d->Lit_Undo(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_EQ(PaintAndCompare(), c.partial);
  }
}

// A scroll moves the picture's pixels and draws only what came in (and the
// objects across the edges), at a zoom whose scroll steps are whole pixels
// and at one where they are not, with and without the grid (plain or
// dotted, with minor lines, off the user origin) and the page breaks; the
// picture is then exactly what a whole rebuild makes. A scroll past half
// the picture rebuilds it whole.
TEST_F(CanvasPaintPartial, AScrollMovesThePictureAndMatchesAWholeRebuild) {
  struct Look {
    double zoom;
    bool grid, dotted, pages;
  };
  for (const Look& look : {Look{1, false, false, false}, Look{1, true, false, true},
                           Look{0.37, true, true, false}, Look{0.37, true, false, true}}) {
    SCOPED_TRACE(testing::Message()
                 << look.zoom << (look.grid ? " grid" : "") << (look.dotted ? " dotted" : "")
                 << (look.pages ? " pages" : ""));
    const double zoom = look.zoom;
    SetUp();  // a new drawing
    Data_Prefs& p = *d->w_Data_Prefs;
    p.fl_Grid_visible = look.grid;
    p.fl_Grid_dotted = look.dotted;
    p.fl_Grid_Isometric = false;
    p.grid_X = 100;
    p.grid_Y = 90;
    p.grid_Divisions = 3;
    d->dx_origine = 13.3;
    d->dy_origine = -7.6;
    p.fl_DessinePage = look.pages;
    d->PageW = 130.5;
    d->PageH = 170.25;
    d->Largeur_Dessin_initiale = d->Largeur_Dessin = 700;
    d->Hauteur_Dessin_initiale = d->Hauteur_Dessin = 500;
    d->Coef_Zoom = zoom;
    d->deltax = -40;
    d->deltay = -25;
    d->Selectionne_Objet(11, false);  // drawn over the picture, not in it
    Paint();
    struct Step {
      const char* name;
      double x, y;  // canvas pixels
      bool moved;
    };
    const std::vector<Step> steps = {
        {"left", -20, 0, true},
        {"right", 20, 0, true},
        {"up", 0, -20, true},
        {"down", 0, 20, true},
        {"diagonally", 20, 20, true},
        {"the other diagonal", -20, 20, true},
        {"by odd steps", -7, -13, true},
        {"past the picture", 1500, 0, false},
        {"back", -1500, 3, false},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      const std::int64_t pans = r->WPict_Pans;
      d->deltax += std::round(s.x / zoom);
      d->deltay += std::round(s.y / zoom);
      EXPECT_EQ(PaintAndCompare(), s.moved);
      EXPECT_EQ(r->WPict_Pans, pans + (s.moved ? 1 : 0));
    }
  }
}

// The scrolls users make (the scroll bars, the wheel, the hand tool) reach
// the picture as a scroll, not as a whole rebuild.
TEST_F(CanvasPaintPartial, EveryKindOfScrollMovesThePicture) {
  const std::vector<std::pair<const char*, std::function<void()>>> scrolls = {
      {"the scroll bar", [&] { d->SetScrollBarValue(d->ScrollBar1, d->ScrollBar1.Value + 25); }},
      {"the wheel", [&] { d->Event_MouseWheel(300, 200, 0, 1); }},
      {"the hand tool",
       [&] {
         Tool(Tool::Hand);
         Gesture(300, 200, 280, 190);
         Tool(0);
       }},
  };
  // Each is the first scroll of a drawing just painted whole, and then
  // scrolls again.
  for (const auto& [name, scroll] : scrolls) {
    SCOPED_TRACE(name);
    SetUp();
    d->w_Data_Prefs->fl_Grid_visible = true;
    d->w_Data_Prefs->grid_X = d->w_Data_Prefs->grid_Y = 50;
    d->ScrollBar1.Maximum = d->ScrollBar2.Maximum = 2000;
    d->ScrollBar1.LineStep = d->ScrollBar2.LineStep = 16;
    r->WP_Coef_Zoom = -1;  // the grid shown, as opening the drawing shows it
    Paint();
    for (int again = 0; again < 2; ++again) {
      const double x = d->deltax, y = d->deltay;
      const std::int64_t pans = r->WPict_Pans;
      scroll();
      EXPECT_TRUE(d->deltax != x || d->deltay != y);
      EXPECT_TRUE(PaintAndCompare());
      EXPECT_GE(r->WPict_Pans, pans + 1);
    }
  }
}

// A picture draws within its box, turned or not: an object moved beside
// one, and a scroll that brings one across the picture's edge, redraw only
// their areas and match a whole rebuild.
TEST_F(CanvasPaintPartial, APictureRedrawsOnlyAroundItsBox) {
  for (const double zoom : {1.0, 0.63}) {
    SCOPED_TRACE(zoom);
    SetUp();  // a new drawing
    QImage bits(3, 2, QImage::Format_ARGB32);
    bits.fill(Qt::red);
    bits.setPixelColor(1, 0, Qt::blue);
    bits.setPixelColor(2, 1, QColor(0, 128, 0, 120));
    const std::int64_t first = d->Dim_Liste + 1;
    d->Add_Pict(Ref<Picture>::make(bits), 160, 330, 230, 380, QString());
    dynamic_cast<Objet_Picture&>(*Obj(first)).angle = 30;
    Obj(first)->Min_Max();
    d->Add_Pict(Ref<Picture>::make(bits), 300.3, 100.6, 351.2, 141.7, QString());
    d->Hierarchise_Objets(first);
    d->Coef_Zoom = zoom;
    d->deltax = d->deltay = 0;
    d->Reset_UndoData();
    Paint();
    ASSERT_GE(Obj(first)->Draw_Overhang(zoom, true), 0);

    // The oval 11 lies a few pixels left of the turned picture.
    d->Selectionne_Objet(11, false);
    EXPECT_TRUE(PaintAndCompare());
    const std::int64_t x = Px(Obj(11)->Min_x + 5, d->deltax);
    const std::int64_t y = Px(Obj(11)->Min_y + 5, d->deltay);
    Gesture(x, y, x + 9, y - 6);
    EXPECT_TRUE(PaintAndCompare());
    d->Deselect_All(false);
    EXPECT_TRUE(PaintAndCompare());

    // Scrolled so that the flat picture crosses the left edge, then on.
    for (const double to : {-320.0, -327.0, -340.0}) {
      const std::int64_t pans = r->WPict_Pans;
      d->deltax = std::round(to * 0.63 / zoom);
      EXPECT_TRUE(PaintAndCompare());
      EXPECT_EQ(r->WPict_Pans, pans + 1);
    }
  }
}

// Drawing a shape with its tool and clicking away leave the picture to
// redraw the new shape's area only.
TEST_F(CanvasPaintPartial, ANewShapeDrawnWithItsToolRedrawsOnlyItsArea) {
  const std::int64_t before = d->Dim_Liste;
  Tool(2);  // rectangles
  Gesture(200, 150, 260, 190);
  ASSERT_EQ(d->Dim_Liste, before + 1);
  EXPECT_TRUE(PaintAndCompare());
  Tool(0);
  Gesture(700, 500, 700, 500);  // a click on empty space
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(PaintAndCompare());
}

// An object that may draw beyond its bounds (here, with an arrow head) near
// the change makes the redraw a whole one; far from it, it does not matter.
TEST_F(CanvasPaintPartial, AnObjectThatMayDrawBeyondItsBoundsKeepsTheRedrawWhole) {
  auto arrow = Ref<TArrow>::make();
  arrow->Affecte(1, 12, 30);
  const double x = Obj(11)->Max_x + 4, y = Obj(11)->Min_y;
  d->Add_Line(x, y, x + 40, y + 10, ObjectStyle{.width = 1, .lineColour = 7});
  d->Liste_Objet[d->Dim_Liste]->AArrow(arrow, false, true);
  d->Hierarchise_Objets(d->Dim_Liste);
  d->Add_Line(900, 500, 940, 520, ObjectStyle{.width = 1, .lineColour = 7});
  d->Liste_Objet[d->Dim_Liste]->AArrow(arrow, false, true);
  d->Hierarchise_Objets(d->Dim_Liste);
  DrawingTestAccess::NbSelected(*d) = 0;
  DrawingTestAccess::Liste_Selected(*d).Redim(0);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = false;
  PaintAndCompare();

  SCOPED_TRACE("near an arrow");
  d->Selectionne_Objet(11, false);
  EXPECT_FALSE(PaintAndCompare());
  d->Deselectionne_Objet(1);
  EXPECT_FALSE(PaintAndCompare());
  SCOPED_TRACE("far from the arrows");
  d->Selectionne_Objet(5, false);  // far from both arrows
  EXPECT_TRUE(PaintAndCompare());
}

}  // namespace
