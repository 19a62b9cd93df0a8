// The drawing-tool press, driven headless: each tool's object and the state
// the press leaves for the drags and the release.
#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <array>
#include <cmath>

#include "DrawingFixture.h"
#include "app/Error_Crash.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "document/CanvasRenderer.h"
#include "document/DrawingTool.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/TestSupport.h"
#include "tools/ClickByClickTools.h"
#include "tools/DimensionSupport.h"
#include "tools/LeaderTools.h"

namespace {

// Drives a drawing-tool press without a window, then reads the object, selection and gesture state
// it left. SetUp fixes the locale, keeps a copy of module-wide settings, opens the attribute
// palette and makes a drawing active; Press chooses the tool, fills in the pointer and calls
// ClicWithDraw; Last and Dash read the newest object. Presses in one test add to the same drawing
// unless the test replaces it. A press can also write its object's attributes back to the palette,
// so a test that relies on a palette value sets it again between presses.
class ToolPressTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    previousLocale = QLocale();
    // The tests type numbers such as "75.8" into palette fields, which are read in the user's
    // locale, so the decimal separator must not depend on the machine. This comes before
    // Event_Opening because the palette also writes its own numbers in that locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The order matters: TearDown puts these back by index, 0 for DecalIn, 1 for DecalOut and 2
    // for the leader line width.
    saved = {Module1::g_para_DecalIn, Module1::g_para_DecalOut, Module1::PTTA_LineSize};
    savedArrow = Module1::PTTA_Fleche;
    attributes.Event_Opening();
    d = NewDrawing();
    // A test that replaces d has to repeat this assignment, or the module would go on referring to
    // the earlier drawing.
    Module1::Activ_FDessin = d.get();
  }
  void TearDown() override {
    QLocale::setDefault(previousLocale);
    Module1::g_para_DecalIn = saved[0];
    Module1::g_para_DecalOut = saved[1];
    Module1::PTTA_LineSize = saved[2];
    Module1::PTTA_Fleche = savedArrow;
    // The checked state of these menu items lives outside the fixture, and a test may switch the
    // edit palette on. Left checked, it would make later presses fill that palette. A name without
    // an action is skipped.
    for (const char* item : {"WindowsEdit", "WindowsCommandLine"})
      if (QAction* a = MenuBar::Item(item)) a->setChecked(false);
    DrawingTest::TearDown();
  }

  // A press with the tool at the document point (x, y), with the pointer
  // variables as the canvas press leaves them (scroll offsets included).
  bool Press(std::int64_t tool, double x, double y) {
    // Set_Tool picks the tool without the side effects of DoSelectTools: the print-area request
    // survives this call, whereas DoSelectTools ends it.
    tools.Set_Tool(Tool::FromNumber(tool));
    // The pointer is in scrolled canvas coordinates while XMDown and YMDown are in document
    // coordinates. With offsets 7 and -3, a press at (12.5, 40) gives a pointer of (19.5, 37) and
    // leaves XMDown and YMDown at 12.5 and 40.
    d->gesture.Pointer.x = x + d->display.deltax;
    d->gesture.Pointer.y = y + d->display.deltay;
    d->gesture.XMDown = x;
    d->gesture.YMDown = y;
    return d->ClicWithDraw(d->gesture.Pointer);
  }
  // Objects are numbered from 1, so Dim_Liste is both the count and the index of the newest
  // object. The reference stays on the object that was last when it was taken; after another
  // press, call this again.
  Objet_Dessin& Last() { return *d->Liste_Objet[d->Dim_Liste]; }
  // Type 0 means no arrow head: the tests expect an object to get none from it, just as from a
  // null reference.
  static Ref<TArrow> Arrow(std::int64_t type) {
    auto a = Ref<TArrow>::make();
    a->Type = type;
    return a;
  }
  // An undashed object gives an empty list, so it can be compared with the expected values
  // directly, and SPointille is read only when isPointille says there is a dash.
  static std::vector<double> Dash(const Objet_Dessin& o) {
    if (!o.isPointille) return {};
    return o.SPointille->valeurs.vec();
  }

  QLocale previousLocale;
  std::array<double, 3> saved{};
  Ref<TArrow> savedArrow;
  Ref<WDessin> d;
};

// --- What each tool leaves -----------------------------------------------------------

struct ToolCase {
  std::int64_t tool;
  std::int64_t kind;
  // Expected length of both coordinate lists. A regular polygon stores one vertex more than it has
  // sides, to close itself, so the 7 for tool 28 means six sides.
  long points;
  // The object's own isSelected flag, which is separate from the drawing's selection list. Tools
  // with false here still end up in Liste_Selected with NbSelected at 1, so neither record can be
  // derived from the other.
  bool selectedFlag;
  std::int64_t grabbed;  // x_modif = y_modif
  bool polygone;
  bool arc;
};

TEST_F(ToolPressTest, EachToolLeavesItsObjectGrabbedAsTheOnlySelection) {
  const ToolCase cases[] = {
      {2, 1, 2, true, 1, false, false},      {4, 1, 2, true, 1, false, false},
      {11, 1, 2, true, 1, false, false},     {18, 1, 2, true, 1, false, false},
      {3, 2, 2, true, 1, false, false},      {19, 2, 2, true, 1, false, false},
      {20, 4, 2, true, 1, false, false},     {21, 4, 2, true, 1, false, false},
      {5, 3, 2, true, 1, false, false},      {22, 3, 2, true, 1, false, false},
      {23, 3, 2, true, 1, false, false},     {24, 7, 2, false, 1, true, false},
      {6, 7, 2, false, 1, false, false},     {25, 7, 2, false, 1, true, false},
      {26, 8, 3, true, 1, false, false},     {27, 8, 3, true, 1, false, false},
      {7, 7, 2, true, 1, true, false},       {39, 7, 2, true, 1, true, false},
      {28, 7, 7, true, -2, false, false},    {30, 7, 1, false, 1, false, false},
      {10, 1, 2, false, 1, false, false},    {31, 1, 2, false, 1, false, false},
      {32, 1, 2, false, 1, false, false},    {35, 1, 2, false, 1, false, false},
      {12, 1, 2, false, 1, false, false},    {33, 1, 2, false, 1, false, false},
      {34, 1, 2, false, 1, false, false},    {16, 1, 2, true, 1, false, false},
      {40, 9, 4, true, 3, false, false},     {29, 7, 2, true, 1, false, true},
      {-1000, 1, 2, false, 1, false, false}, {-2000, 2, 2, false, 1, false, false},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.tool);
    // A new drawing for each case keeps the new object at index 1, which the checks on
    // Liste_Selected, Objet_Drag and the renderer's counts depend on.
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    // Offsets that are not zero and differ from each other show up any mix of the two coordinate
    // systems: a press that stored the raw pointer would give points at (19.5, 37) instead of
    // (12.5, 40).
    d->display.deltax = 7;
    d->display.deltay = -3;
    // The renderer is made before the press, yet its counts are expected to be 1 after it, so they
    // must follow the drawing and not be values kept from construction.
    CanvasRenderer r(*d);
    EXPECT_TRUE(Press(c.tool, 12.5, 40));
    ASSERT_EQ(d->Dim_Liste, 1);
    Objet_Dessin& o = Last();
    EXPECT_EQ(o.Return_type(), c.kind);
    ASSERT_EQ(o.LPointsX.Count(), c.points);
    ASSERT_EQ(o.LPointsY.Count(), c.points);
    // An arc keeps radii and angles in its later slots, not points, so the check that each point
    // equals the press point cannot apply to it.
    if (c.kind == 8) {
      // Centre at the press point, zero radii, start 0, sweep 180.
      EXPECT_EQ(o.LPointsX.vec(), (std::vector<double>{12.5, 0, 180}));
      EXPECT_EQ(o.LPointsY.vec(), (std::vector<double>{40, 0, 0}));
    } else {
      for (long i = 0; i < c.points; ++i) {
        EXPECT_EQ(o.LPointsX[i], 12.5);
        EXPECT_EQ(o.LPointsY[i], 40);
      }
    }
    EXPECT_EQ(o.isSelected, c.selectedFlag);
    EXPECT_EQ(o.x_modif, c.grabbed);
    EXPECT_EQ(o.y_modif, c.grabbed);
    EXPECT_TRUE(o.isModif);
    EXPECT_EQ(d->NbSelected, 1);
    // Slot 0 of the selection list is a filler, and real entries start at 1. One selected object
    // with index 1 therefore reads {0, 1}, while NbSelected leaves the filler out and is 1.
    EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(d->gesture.Objet_Drag, 1);
    EXPECT_TRUE(d->gesture.Fl_Create);
    EXPECT_EQ(ClickByClick::Shown(*d).polygon, c.polygone);
    EXPECT_EQ(ClickByClick::Shown(*d).arc, c.arc);
    EXPECT_EQ(r.WP_nbObj, 1);
    EXPECT_EQ(r.WP_NbSelected, 1);
    EXPECT_EQ(d->gesture.Drag_Points.FCX1, 12.5);
    EXPECT_EQ(d->gesture.Drag_Points.FCY1, 40);
    EXPECT_EQ(d->gesture.Drag_Points.Pivot_x, 12.5);
    EXPECT_EQ(d->gesture.Drag_Points.Pivot_y, 40);
  }
}

TEST_F(ToolPressTest, APressClearsTheSelectionAndCopiesTheLineWidth) {
  // This selected line is object 1, so the pressed line becomes object 2. The expected list {0, 2}
  // shows that the old entry was removed and not merely joined by the new one.
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  attributes.LSize = 2.5;
  ASSERT_TRUE(Press(2, 1, 1));
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 2}));
  EXPECT_EQ(d->gesture.Pr_LSize, 2.5);
  EXPECT_EQ(Last().Ep_Trait, 2.5);
}

// --- Lines ----------------------------------------------------------------------------------

TEST_F(ToolPressTest, TheFourLineToolsPressAlike) {
  attributes.LColor = -1;
  attributes.hexColorLine = "&c112233";
  attributes.LSize = 1.5;
  attributes.ArrowEnd = Arrow(3);
  // Opacity is cut to a whole number, not rounded: 75.8 gives 75, where rounding would give 76.
  attributes.Tr_L_TextField.Text = "75.8";
  // Fill and hatch are switched on deliberately, so that the checks at the end of the loop prove
  // that lines ignore them and not just that the palette was empty.
  attributes.CheckBox1.Value = true;
  attributes.mType_Hatch = Ref<THachure>::make();
  attributes.mType_Hatch->Angle1 = 45;
  attributes.mType_Hatch->Space1 = 5;
  for (std::int64_t tool : {2, 4, 11, 18}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 3, 4));
    auto line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->CLine, -1);
    EXPECT_EQ(line->hexColorLine, "&c112233");
    EXPECT_EQ(line->Ep_Trait, 1.5);
    EXPECT_EQ(line->TrLine, 75);
    // ArrowBegin feeds FlecheD and ArrowEnd feeds FlecheF. Only the end was given a head here, so
    // a swap of the two would fail both this check and the type check.
    EXPECT_FALSE(line->FlecheD);
    ASSERT_TRUE(line->FlecheF);
    EXPECT_EQ(line->FlecheF->Type, 3);
    // Neither filled nor hatched, whatever the palette holds.
    EXPECT_FALSE(line->isRempli);
    EXPECT_FALSE(line->mType_Hatch());
  }
}

// The style a tool's new object is made with is the palette's, read once;
// it never selects, and a palette without arrow heads gives none.
TEST_F(ToolPressTest, TheStyleFromTheAttributesIsThePalettes) {
  attributes.LSize = 2.25;
  attributes.LColor = -1;
  attributes.hexColorLine = "&c112233";
  attributes.FColor = 6;
  attributes.hexColorBack = "&c445566";
  attributes.CheckBox1.Value = true;
  attributes.Tr_L_TextField.Text = "75.8";
  attributes.Tr_F_TextField.Text = "40";
  attributes.ArrowBegin = Arrow(2);
  // An arrow object exists here, but its type is 0, so the style must look at the type and not
  // only at whether the reference is set.
  attributes.ArrowEnd = Arrow(0);
  ObjectStyle s = d->Style_FromAttributes();
  EXPECT_EQ(s.width, 2.25);
  EXPECT_EQ(s.lineColour, -1);
  EXPECT_EQ(s.lineHex, "&c112233");
  EXPECT_EQ(s.fillColour, 6);
  EXPECT_EQ(s.fillHex, "&c445566");
  EXPECT_TRUE(s.filled);
  EXPECT_EQ(s.lineOpacity, 75);
  EXPECT_EQ(s.fillOpacity, 40);
  EXPECT_TRUE(s.arrowAtStart);
  EXPECT_FALSE(s.arrowAtEnd);
  EXPECT_FALSE(s.selected);

  // The other way to have no head is a null reference, which has to be tested before its type is
  // read.
  attributes.ArrowBegin = Ref<TArrow>();
  s = d->Style_FromAttributes();
  EXPECT_FALSE(s.arrowAtStart);
}

TEST_F(ToolPressTest, ThePalettesDashAppliesOnlyWhenItsFirstValueIsPositive) {
  struct Case {
    std::vector<double> palette;
    // The first value alone decides: {0, 5} and {-1, 4} give no dash although their second value
    // is positive, while {5, 2} is taken whole. The empty list also means no dash, so its length
    // matters before its first element does.
    std::vector<double> object;
  } cases[] = {{{}, {}}, {{0, 5}, {}}, {{5, 2}, {5, 2}}, {{-1, 4}, {}}};
  for (const Case& c : cases) {
    attributes.DottedLine->valeurs.vec() = c.palette;
    for (std::int64_t tool : {2, 3, 20, 5, 24, 6, 26, 7, 28, 30, 29}) {
      SCOPED_TRACE(tool);
      ASSERT_TRUE(Press(tool, 1, 1));
      EXPECT_EQ(Dash(Last()), c.object);
    }
    // The working lines and the leaders never take it.
    for (std::int64_t tool : {10, 35, 12, 16, 40}) {
      SCOPED_TRACE(tool);
      ASSERT_TRUE(Press(tool, 1, 1));
      EXPECT_FALSE(Last().isPointille);
    }
  }
}

// --- Boxes -------------------------------------------------------------------------------------

TEST_F(ToolPressTest, BoxesTakeTheFillAttributes) {
  attributes.CheckBox1.Value = true;
  attributes.FColor = 12;
  attributes.hexColorBack = "&cABCDEF";
  attributes.Tr_F_TextField.Text = "40";
  for (std::int64_t tool : {3, 19, 20, 21, 5, 22, 23}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 0, 0));
    EXPECT_TRUE(Last().isRempli);
    EXPECT_EQ(Last().CFond, 12);
    EXPECT_EQ(Last().hexColorBack, "&cABCDEF");
    EXPECT_EQ(Last().TrFond, 40);
  }
}

TEST_F(ToolPressTest, RoundedRectanglesStartWithCornerDiameters20) {
  // A line width other than 20 or a simple default helps show that the corner diameters are fixed
  // and do not follow the stroke.
  attributes.LSize = 6;
  for (std::int64_t tool : {20, 21}) {
    ASSERT_TRUE(Press(tool, 0, 0));
    auto rr = d->Liste_Objet[d->Dim_Liste].as<Objet_RRect>();
    ASSERT_TRUE(rr);
    EXPECT_EQ(rr->Diam1, 20);
    EXPECT_EQ(rr->Diam2, 20);
  }
}

TEST_F(ToolPressTest, ThePrintAreaRectangleIsAPlainDashedFrame) {
  // With this flag set, the ordinary rectangle tool draws the print area. The palette gets a fill,
  // a hatch, a width of 0.5 and a dash of {5, 2}, all of which the frame must override with its
  // own width 4 and dash {4, 4}.
  d->display.fl_drawingPrintArea = true;
  attributes.CheckBox1.Value = true;
  attributes.LSize = 0.5;
  attributes.DottedLine->valeurs.vec() = {5, 2};
  attributes.mType_Hatch = Ref<THachure>::make();
  attributes.mType_Hatch->Angle1 = 30;
  attributes.mType_Hatch->Space1 = 4;
  attributes.Tr_L_TextField.Text = "40";
  ASSERT_TRUE(Press(3, 10, 20));
  Objet_Dessin& r = Last();
  EXPECT_EQ(r.Ep_Trait, 4);
  EXPECT_EQ(Dash(r), (std::vector<double>{4, 4}));
  EXPECT_FALSE(r.isRempli);
  // The frame is not flagged as selected, yet it is the entry in Liste_Selected, which is what
  // lets the drag work on it.
  EXPECT_FALSE(r.isSelected);
  EXPECT_FALSE(r.mType_Hatch());
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 1}));
  // The attribute palette keeps its own values.
  EXPECT_EQ(attributes.Tr_L_TextField.Text, "40");
  EXPECT_TRUE(d->display.fl_drawingPrintArea);

  // Choosing a tool ends the print-area request: the next one is ordinary.
  tools.DoSelectTools(Tool::FromNumber(3));
  ASSERT_TRUE(Press(3, 10, 20));
  EXPECT_EQ(Last().Ep_Trait, 0.5);
  EXPECT_TRUE(Last().isRempli);
  EXPECT_TRUE(Last().mType_Hatch());
}

TEST_F(ToolPressTest, OvalToolsDifferOnlyInTheirDrag) {
  struct Case {
    std::int64_t tool;
    double x0, y0, x1, y1;
  } cases[] = {{5, 0, 0, 10, 0}, {22, 0, -5, 10, 5}, {23, -10, -10, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ASSERT_TRUE(Press(c.tool, 0, 0));
    Objet_Dessin& o = Last();
    o.Modifie(10, 0, d->Handle_Drag());  // as the drawing hands its drag
    EXPECT_DOUBLE_EQ(o.LPointsX[0], c.x0);
    EXPECT_DOUBLE_EQ(o.LPointsY[0], c.y0);
    EXPECT_DOUBLE_EQ(o.LPointsX[1], c.x1);
    EXPECT_DOUBLE_EQ(o.LPointsY[1], c.y1);
  }
}

// --- Hatch and texture --------------------------------------------------------------------

TEST_F(ToolPressTest, HatchAndTextureGoToShapesNotToLines) {
  auto hatch = Ref<THachure>::make();
  hatch->Angle1 = 45;
  hatch->Space1 = 5;
  hatch->Space2 = 1;
  hatch->Angle2 = 135;
  attributes.mType_Hatch = hatch;
  attributes.epHT_TextField.Text = "0.5";
  ASSERT_TRUE(Press(3, 0, 0));
  ASSERT_TRUE(Last().mType_Hatch());
  // The object must own a copy of the hatch. If it shared the palette's, a later edit in the
  // palette would change shapes already drawn.
  EXPECT_NE(Last().mType_Hatch().get(), hatch.get());
  EXPECT_EQ(Last().mType_Hatch()->Angle1, 45);
  EXPECT_EQ(Last().mType_Hatch()->Space1, 5);
  EXPECT_EQ(Last().mType_Hatch()->Angle2, 135);
  EXPECT_EQ(Last().ep_Hatch(), 0.5);
  // A width field that does not read above 0.009 takes the default width.
  attributes.epHT_TextField.Text = "0,001";
  ASSERT_TRUE(Press(7, 0, 0));
  EXPECT_EQ(Last().ep_Hatch(), Module1::Epaisseur_Hachure);
  ASSERT_TRUE(Press(2, 0, 0));
  EXPECT_FALSE(Last().mType_Hatch());

  // A texture replaces the hatch.
  auto texture = Ref<TTexture>::make();
  attributes.mType_Texture = texture;
  attributes.scale_TextField.Text = "2";
  for (std::int64_t tool : {3, 5, 26, 30, 40, -2000}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 0, 0));
    // Unlike the hatch, the texture is shared: the object holds the very same instance as the
    // palette, so a change to that instance reaches both.
    EXPECT_EQ(Last().mType_Texture().get(), texture.get());
    EXPECT_FALSE(Last().mType_Hatch());
    EXPECT_EQ(Last().textureScale(), 2);
  }
  for (std::int64_t tool : {2, 16, 10, -1000}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 0, 0));
    EXPECT_FALSE(Last().mType_Texture());
  }
}

// --- Arcs, polygons, three-point circle ---------------------------------------------------

TEST_F(ToolPressTest, PaletteArrowsReachPolygonsAndArcsButNotTheRegularPolygon) {
  attributes.ArrowBegin = Arrow(2);
  attributes.ArrowEnd = Arrow(4);
  for (std::int64_t tool : {24, 6, 25, 7, 39, 30, 29}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 0, 0));
    auto p = d->Liste_Objet[d->Dim_Liste].as<Objet_BasePolygon>();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->FlecheD);
    ASSERT_TRUE(p->FlecheF);
    EXPECT_EQ(p->FlecheD->Type, 2);
    EXPECT_EQ(p->FlecheF->Type, 4);
  }
  for (std::int64_t tool : {26, 27}) {
    ASSERT_TRUE(Press(tool, 0, 0));
    auto a = d->Liste_Objet[d->Dim_Liste].as<Objet_Arc>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->FlecheD);
    EXPECT_TRUE(a->FlecheF);
  }
  ASSERT_TRUE(Press(28, 0, 0));
  auto regular = d->Liste_Objet[d->Dim_Liste].as<Objet_BasePolygon>();
  EXPECT_FALSE(regular->FlecheD);
  EXPECT_FALSE(regular->FlecheF);
}

TEST_F(ToolPressTest, ParallelCopiesAreAskedOnlyForSomeToolsWithAModifier) {
  // The modifier alone is not enough, since an offset above zero is needed too. The first loop
  // relies on the offsets the module starts with.
  ui->modifiers.option = true;
  for (std::int64_t tool : {2, 3, 4, 5, 7, 18, 19}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 0, 0));
    EXPECT_TRUE(d->Active_Tool().Parallels().Fl_DoObjPara);
  }
  for (std::int64_t tool : {11, 6, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 39, 10, 16}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 0, 0));
    EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
  }
  // With offsets 0 and -1 neither is positive, so no copies are asked for although the modifier is
  // still down. Setting just one of them to 0.5 is enough below, this time with the command key in
  // place of option.
  Module1::g_para_DecalIn = 0;
  Module1::g_para_DecalOut = -1;
  ASSERT_TRUE(Press(2, 0, 0));
  EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
  Module1::g_para_DecalOut = 0.5;
  ui->modifiers.option = false;
  ui->modifiers.command = true;
  ASSERT_TRUE(Press(2, 0, 0));
  EXPECT_TRUE(d->Active_Tool().Parallels().Fl_DoObjPara);
  ui->modifiers.command = false;
  ASSERT_TRUE(Press(2, 0, 0));
  EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
}

// --- Regular polygon ----------------------------------------------------------------------

TEST_F(ToolPressTest, RegularPolygonOfFixedSizeTakesItsSizeAtThePress) {
  d->file.regularPolygon.regPoly_nbSides = 4;
  // Mode 2 fixes the size from the options, so the polygon is complete at the press without a
  // drag. With type 0 the value is the radius: four sides of radius 10 around (100, 50) put
  // vertices at 0, 90, 180 and 270 degrees, and the fifth point repeats the first.
  d->file.regularPolygon.regPoly_modeDrawing = 2;
  d->file.regularPolygon.regPoly_XType = 0;
  d->file.regularPolygon.regPoly_XValue = 10;
  ASSERT_TRUE(Press(28, 100, 50));
  Objet_Dessin& p = Last();
  const double xs[] = {110, 100, 90, 100, 110};
  const double ys[] = {50, 60, 50, 40, 50};
  ASSERT_EQ(p.LPointsX.Count(), 5);
  for (long i = 0; i < 5; ++i) {
    EXPECT_NEAR(p.LPointsX[i], xs[i], 1e-9);
    EXPECT_NEAR(p.LPointsY[i], ys[i], 1e-9);
  }
  EXPECT_EQ(p.x_modif, -2);

  // A side length: for six sides the radius equals the side.
  d->file.regularPolygon.regPoly_nbSides = 6;
  // Type 2 reads the value as a side length. The radius is side / (2 sin(180° / sides)), which for
  // six sides is 10 / (2 × 0.5) = 10. Mode 2 and the value 10 carry over from the first half.
  d->file.regularPolygon.regPoly_XType = 2;
  ASSERT_TRUE(Press(28, 0, 0));
  for (long i = 0; i < 6; ++i)
    EXPECT_NEAR(std::hypot(Last().LPointsX[i], Last().LPointsY[i]), 10, 1e-9);
}

// The options belong to the drawing, not to the tool made for each choice
// of the palette: another tool chosen in between leaves them as they were.
TEST_F(ToolPressTest, RegularPolygonOptionsOutliveTheToolMadeForEachChoice) {
  // This assigns the whole option set, so the members not named here go back to their defaults.
  // Five sides then give six stored points, the last one closing the shape.
  d->file.regularPolygon = {.regPoly_nbSides = 5, .regPoly_modeDrawing = 2, .regPoly_XValue = 10};
  ASSERT_TRUE(Press(28, 0, 0));
  ASSERT_TRUE(Press(2, 0, 0));
  ASSERT_TRUE(Press(28, 0, 0));
  Objet_Dessin& p = Last();
  ASSERT_EQ(p.LPointsX.Count(), 6);
  for (long i = 0; i < 5; ++i) EXPECT_NEAR(std::hypot(p.LPointsX[i], p.LPointsY[i]), 10, 1e-9);
}

TEST_F(ToolPressTest, RegularPolygonShapesFromTheMiddleOfItsSides) {
  d->file.regularPolygon.regPoly_nbSides = 3;
  d->file.regularPolygon.regPoly_modeDrawing = 1;
  ASSERT_TRUE(Press(28, 0, 0));
  Objet_Dessin& p = Last();
  ASSERT_EQ(p.LPointsX.Count(), 4);
  // In mode 1 the pointer marks the middle of a side, not a vertex. At distance 8 from the centre
  // a triangle needs a radius of 8 / cos(60°) = 16, and the side's middle then falls on (0, 8).
  p.Modifie(0, 8);
  // The closing side (vertex 2 to vertex 0) has its middle at the pointer.
  EXPECT_NEAR((p.LPointsX[2] + p.LPointsX[0]) / 2, 0, 1e-9);
  EXPECT_NEAR((p.LPointsY[2] + p.LPointsY[0]) / 2, 8, 1e-9);
  // Compared exactly, not within a tolerance: the closing point has to be the first vertex itself,
  // or the outline would not quite close.
  EXPECT_EQ(p.LPointsX[3], p.LPointsX[0]);
  EXPECT_EQ(p.LPointsY[3], p.LPointsY[0]);
}

TEST_F(ToolPressTest, RegularPolygonHasAtLeastThreeSides) {
  // A script can write any count; the press never builds fewer than three.
  for (std::int64_t sides : {-5, 0, 1, 2, 3}) {
    SCOPED_TRACE(sides);
    d->file.regularPolygon.regPoly_nbSides = sides;
    d->file.regularPolygon.regPoly_modeDrawing = 0;
    ASSERT_TRUE(Press(28, 2, 3));
    Objet_Dessin& p = Last();
    ASSERT_EQ(p.LPointsX.Count(), 4);
    // In mode 0 the pointer sets the radius to the vertices. From the centre (2, 3) to (2, 13) is
    // 10, so each of the three vertices must lie 10 away, whatever count was asked for.
    p.Modifie(2, 13);
    for (long i = 0; i < 3; ++i)
      EXPECT_NEAR(std::hypot(p.LPointsX[i] - 2, p.LPointsY[i] - 3), 10, 1e-9);
  }
}

// --- Pencil ---------------------------------------------------------------------------------

TEST_F(ToolPressTest, PencilStartsAStrokeOfOneVertexPerPress) {
  attributes.CheckBox1.Value = true;
  attributes.Tr_F_TextField.Text = "37.9";
  // Cutting goes towards zero, so -0.5 becomes 0; rounding down would give -1, which is no valid
  // opacity.
  attributes.Tr_L_TextField.Text = "-0.5";
  attributes.mType_Hatch = Ref<THachure>::make();
  attributes.mType_Hatch->Space1 = 3;
  ASSERT_TRUE(Press(30, 4, 5));
  EXPECT_TRUE(Last().isRempli);
  EXPECT_EQ(Last().TrFond, 37);
  EXPECT_EQ(Last().TrLine, 0);
  EXPECT_TRUE(Last().mType_Hatch());
  // A second press must begin a new object and not add a vertex to the first stroke. The count of
  // 2 and the single vertex check both sides of that.
  ASSERT_TRUE(Press(30, 6, 7));
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(Last().LPointsX.Count(), 1);
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 2}));
}

TEST_F(ToolPressTest, TransparenciesAreReadInTheUsersLocale) {
  // In French the comma is the decimal separator, so "55,9" has to be read as 55.9 and cut to 55.
  // TearDown restores the earlier default locale.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  attributes.Tr_L_TextField.Text = "55,9";
  attributes.Tr_F_TextField.Text = "12,99";
  ASSERT_TRUE(Press(3, 0, 0));
  EXPECT_EQ(Last().TrLine, 55);
  EXPECT_EQ(Last().TrFond, 12);
}

// --- Dimensions, measure, cutting and corners -------------------------------------------

TEST_F(ToolPressTest, WorkingLinesAreOpaqueHairlinesWithoutArrows) {
  attributes.ArrowBegin = Arrow(2);
  attributes.ArrowEnd = Arrow(2);
  attributes.Tr_L_TextField.Text = "40";
  attributes.LColor = 3;
  // Tool 35 is left out because the measuring line takes its width and arrows from the dimension
  // settings, as the next test shows. The colour is the one thing here that still comes from the
  // palette.
  for (std::int64_t tool : {10, 31, 32, 12, 33, 34}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(Press(tool, 1, 2));
    auto line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Ep_Trait, 0.0001);
    EXPECT_EQ(line->TrLine, 100);
    EXPECT_EQ(line->CLine, 3);
    EXPECT_FALSE(line->FlecheD);
    EXPECT_FALSE(line->FlecheF);
  }
}

TEST_F(ToolPressTest, TheMeasuringLineTakesTheDimensionStyle) {
  attributes.ArrowBegin = Arrow(2);
  attributes.ArrowEnd = Arrow(2);
  d->file.w_Data_Cote->Cote_LineSize = 0.7;
  // Type 5 differs from the palette's type 2, so the checks below tell which of the two sources
  // was used. One arrow setting serves both ends of the line.
  d->file.w_Data_Cote->Cote_Fleche = Arrow(5);
  ASSERT_TRUE(Press(35, 1, 2));
  auto line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
  EXPECT_EQ(line->Ep_Trait, 0.7);
  ASSERT_TRUE(line->FlecheD);
  ASSERT_TRUE(line->FlecheF);
  EXPECT_EQ(line->FlecheD->Type, 5);
  EXPECT_EQ(line->FlecheF->Type, 5);
  d->file.w_Data_Cote->Cote_Fleche = Arrow(0);
  ASSERT_TRUE(Press(35, 1, 2));
  line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
  EXPECT_FALSE(line->FlecheD);
  EXPECT_FALSE(line->FlecheF);
}

TEST_F(ToolPressTest, AngularDimensionOnAnArcStartsAtOnce) {
  TestSupport::Building(*d)->Add_Arc(0, 0, 10, 10, 0, 90, ObjectStyle{.width = 1});
  // The press looks at the snapped object to choose its path: an arc can be measured by itself, so
  // no base line has to be drawn.
  d->snap.Last_Attirant = 1;
  ui->beeps = 0;
  EXPECT_TRUE(Press(32, 3, 4));
  // The base line is gone; the dimension's arc waits after the drawing,
  // through the press, from the arc's start to its end.
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->Liste_Objet.LastIndex(), 2);
  const Ref<Objet_Dessin> arc = d->Liste_Objet[2];
  ASSERT_TRUE(arc.as<Objet_Arc>());
  EXPECT_EQ(arc->LPointsX[0], 0);
  EXPECT_EQ(arc->LPointsY[0], 0);
  // The press at (3, 4) is 5 away from the centre (0, 0), and that distance sizes the dimension's
  // arc. The 90 checked below is the extent of the measured arc.
  EXPECT_EQ(arc->LPointsX[1], 5);
  EXPECT_NEAR(arc->LPointsY[1], 0, 1e-9);
  EXPECT_NEAR(arc->LPointsX[2], 90, 1e-9);
  EXPECT_FALSE(arc->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(Dimension::Shown(*d).Clic_x1, 3);
  EXPECT_EQ(Dimension::Shown(*d).Clic_y1, 4);
  EXPECT_EQ(Dimension::Shown(*d).Clic_x2, 3);
  EXPECT_EQ(Dimension::Shown(*d).Clic_y2, 4);
  EXPECT_EQ(d->gesture.Objet_Drag, 1);
  // The press succeeds but leaves no object under creation, so what follows must not treat the
  // waiting arc as a line being dragged out.
  EXPECT_FALSE(d->gesture.Fl_Create);
  EXPECT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  EXPECT_EQ(ui->beeps, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 32);
}

TEST_F(ToolPressTest, AngularDimensionOffAnArcStartsItsBaseLine) {
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
  // A line snapped, nothing snapped, and an index that is no object.
  for (std::int64_t snapped : {1, 0, 99, -4}) {
    SCOPED_TRACE(snapped);
    d->snap.Last_Attirant = snapped;
    ASSERT_TRUE(Press(32, 3, 4));
    EXPECT_EQ(Last().Return_type(), 1);
    EXPECT_EQ(d->gesture.Objet_Drag, d->Dim_Liste);
    EXPECT_TRUE(d->gesture.Fl_Create);
  }
}

// --- Palettes -------------------------------------------------------------------------------

TEST_F(ToolPressTest, CutAndExtendLeavesThePalettesAlone) {
  MenuBar::Item("WindowsEdit")->setChecked(true);
  attributes.Tr_L_TextField.Text = "40";
  edit.Label16.Text = "none";
  edit.Label8.Text = "untouched";
  ASSERT_TRUE(Press(12, 3, 4));
  EXPECT_EQ(attributes.Tr_L_TextField.Text, "40");
  EXPECT_EQ(edit.Label8.Text, "untouched");
  EXPECT_NE(edit.Label16.Text, "none");  // the count is shown for every tool
  EXPECT_EQ(d->gesture.Num_Displayed, 1);

  for (std::int64_t tool : {33, 34}) {
    // Both fields are set again for each tool because these presses write to them: the working
    // line's opacity of 100 replaces the "40".
    attributes.Tr_L_TextField.Text = "40";
    edit.Label8.Text = "untouched";
    ASSERT_TRUE(Press(tool, 3, 4));
    EXPECT_EQ(attributes.Tr_L_TextField.Text, "100");
    EXPECT_NE(edit.Label8.Text, "untouched");
  }
}

TEST_F(ToolPressTest, TheEditPaletteShowsTheNewObjectOnlyWhenShown) {
  edit.Label8.Text = "untouched";
  ASSERT_TRUE(Press(2, 3, 4));
  EXPECT_EQ(edit.Label8.Text, "untouched");
  MenuBar::Item("WindowsEdit")->setChecked(true);
  d->file.w_Data_Prefs->echelle = 1;
  d->drawing.Tab_Layers[0]->Scale = 1;
  ASSERT_TRUE(Press(2, 3, 4));
  EXPECT_NE(edit.Label8.Text, "untouched");
  // Once the edit palette is visible, the press also sets the file's scale to that of the object
  // it shows, so the press changes more than the palette's texts.
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, Last().Ech_Obj);
}

// --- Script requests, mirror axis, composed line -----------------------------------------

TEST_F(ToolPressTest, ScriptMarkersAreThinGreyAndLeaveTheAttributePaletteAlone) {
  attributes.LColor = 4;
  attributes.LSize = 3;
  attributes.ArrowBegin = Arrow(2);
  attributes.ArrowEnd = Arrow(6);
  attributes.Tr_L_TextField.Text = "40";
  ASSERT_TRUE(Press(-1000, 5, 6));
  auto line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
  EXPECT_EQ(line->CLine, 250);
  EXPECT_EQ(line->Ep_Trait, 0.1);
  EXPECT_EQ(line->TrLine, 100);
  // Colour, width and opacity are fixed for these markers, but the arrow heads still come from the
  // palette.
  ASSERT_TRUE(line->FlecheD);
  ASSERT_TRUE(line->FlecheF);
  EXPECT_EQ(line->FlecheF->Type, 6);
  EXPECT_EQ(attributes.Tr_L_TextField.Text, "40");

  attributes.ArrowBegin = Arrow(0);
  attributes.ArrowEnd = Arrow(0);
  ASSERT_TRUE(Press(-1000, 5, 6));
  line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
  EXPECT_FALSE(line->FlecheD);
  EXPECT_FALSE(line->FlecheF);

  // The fill box is ticked, yet the rectangle marker must stay unfilled, although it carries the
  // marker colour 250 as its fill colour.
  attributes.CheckBox1.Value = true;
  ASSERT_TRUE(Press(-2000, 5, 6));
  EXPECT_EQ(Last().CLine, 250);
  EXPECT_EQ(Last().CFond, 250);
  EXPECT_FALSE(Last().isRempli);
  EXPECT_EQ(Last().TrFond, 100);
  EXPECT_EQ(attributes.Tr_L_TextField.Text, "40");
  EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
}

TEST_F(ToolPressTest, TheMirrorAxisJoinsTheKeptSelection) {
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  TestSupport::Building(*d)->Add_Rect(0, 0, 5, 5, ObjectStyle{.width = 1});
  // Add_Rect leaves the rectangle unselected, so it is selected by hand. The object's flag, the
  // list and the count are three separate records and must agree before the press, or the expected
  // total of 3 would prove nothing.
  d->Liste_Objet[2]->isSelected = true;
  DrawingTestAccess::Liste_Selected(*d).Append(2);
  DrawingTestAccess::NbSelected(*d) = 2;
  attributes.ArrowBegin = Arrow(2);
  attributes.LColor = 9;
  attributes.Tr_L_TextField.Text = "40";
  ASSERT_TRUE(Press(-1001, 1, 1));
  EXPECT_EQ(d->NbSelected, 3);
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
  EXPECT_TRUE(d->Liste_Objet[2]->isSelected);
  auto axis = d->Liste_Objet[3].as<Objet_Line>();
  // The axis is listed as the third selected object but its own flag stays off, which sets it
  // apart from the two objects selected before.
  EXPECT_FALSE(axis->isSelected);
  EXPECT_EQ(Dash(*axis), (std::vector<double>{40, 10, 1, 10}));
  EXPECT_EQ(axis->CLine, 250);
  EXPECT_EQ(axis->Ep_Trait, 0.1);
  EXPECT_FALSE(axis->FlecheD);
  EXPECT_EQ(axis->x_modif, 1);
  EXPECT_EQ(d->gesture.Objet_Drag, 3);
  EXPECT_EQ(attributes.Tr_L_TextField.Text, "40");

  // With nothing selected the axis is the selection.
  d = NewDrawing();
  Module1::Activ_FDessin = d.get();
  ASSERT_TRUE(Press(-1001, 1, 1));
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 1}));
}

TEST_F(ToolPressTest, ComposedLineWithoutAModelIsStillCreatedAndSelected) {
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
  Module1::selectedCL = -1;
  EXPECT_TRUE(Press(41, 1, 1));
  ASSERT_EQ(d->Dim_Liste, 2);
  const auto cl = d->Liste_Objet[2].as<Objet_ComposedLine>();
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->listObjects.empty());
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 2);
  EXPECT_TRUE(d->gesture.Fl_Create);
}

// --- Leaders and splines --------------------------------------------------------------------

TEST_F(ToolPressTest, LeadersUseTheLeaderToolsWidthAndArrow) {
  Module1::PTTA_LineSize = 0.35;
  // The leader's width and arrow come from these module settings. The palette is given different
  // values on purpose, so 0.35 and type 7 cannot have come from it.
  Module1::PTTA_Fleche = Arrow(7);
  attributes.ArrowBegin = Arrow(2);
  attributes.ArrowEnd = Arrow(2);
  attributes.LSize = 3;
  attributes.CheckBox1.Value = true;
  attributes.Tr_L_TextField.Text = "40";
  attributes.mType_Hatch = Ref<THachure>::make();
  attributes.mType_Hatch->Space1 = 2;

  ASSERT_TRUE(Press(16, 1, 2));
  auto line = d->Liste_Objet[d->Dim_Liste].as<Objet_Line>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Ep_Trait, 0.35);
  EXPECT_EQ(line->TrLine, 100);
  ASSERT_TRUE(line->FlecheD);
  EXPECT_EQ(line->FlecheD->Type, 7);
  // A leader has a head at its start only, even though the palette has one set for each end.
  EXPECT_FALSE(line->FlecheF);
  EXPECT_FALSE(Leaders::Shown(*d).spline);

  // Each press shows its object's attributes in the palette: set them again.
  attributes.CheckBox1.Value = true;
  attributes.mType_Hatch = Ref<THachure>::make();
  attributes.mType_Hatch->Space1 = 2;
  ASSERT_TRUE(Press(40, 1, 2));
  auto spline = d->Liste_Objet[d->Dim_Liste].as<Objet_Spline>();
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->Ep_Trait, 0.35);
  EXPECT_FALSE(spline->isRempli);
  EXPECT_EQ(spline->TrFond, 100);
  ASSERT_TRUE(spline->FlecheD);
  EXPECT_EQ(spline->FlecheD->Type, 7);
  EXPECT_FALSE(spline->FlecheF);
  EXPECT_TRUE(spline->mType_Hatch());
  EXPECT_TRUE(Leaders::Shown(*d).spline);

  Module1::PTTA_Fleche = Arrow(0);
  ASSERT_TRUE(Press(16, 1, 2));
  EXPECT_FALSE(d->Liste_Objet[d->Dim_Liste].as<Objet_Line>()->FlecheD);
  // A null reference must behave like type 0, so the press has to check for it before it reads the
  // type.
  Module1::PTTA_Fleche = nullptr;
  ASSERT_TRUE(Press(40, 1, 2));
  EXPECT_FALSE(d->Liste_Objet[d->Dim_Liste].as<Objet_Spline>()->FlecheD);

  // The spline tool's first segment is filled from the palette.
  attributes.CheckBox1.Value = true;
  attributes.Tr_L_TextField.Text = "40";
  ASSERT_TRUE(Press(29, 1, 2));
  EXPECT_TRUE(Last().isRempli);
  // The contrast with leader tool 40: both make curves, but tool 29 follows the palette, with fill
  // on and opacity 40, where the leader stays unfilled.
  EXPECT_EQ(Last().TrLine, 40);
}

// --- Command line ------------------------------------------------------------------------------

TEST_F(ToolPressTest, CommandLineTextsAreRelativeToTheUserOrigin) {
  Data_Prefs& prefs = *d->file.w_Data_Prefs;
  prefs.echelle = 1;
  prefs.nb_virgule = 2;
  prefs.frac_Denominator = 16;
  d->display.dx_origine = 10;
  d->display.dy_origine = 100;
  QString xt, yt;
  struct Case {
    double unite;
    bool invert;
    QString x, y;
  } cases[] = {
      {-1, false, Module1::rtoa(5, 2, false), Module1::rtoa(-40, 2, false)},
      {-1, true, Module1::rtoa(5, 2, false), Module1::rtoa(40, 2, false)},
      {-7, false, "", ""},
  };
  for (const Case& c : cases) {
    prefs.unite = c.unite;
    prefs.fl_invert_Y_axis = c.invert;
    // Relative to the origin (10, 100), the press at (15, 60) is 15 - 10 = 5 across and 60 - 100 =
    // -40 down. Inverting the Y axis turns the second into 40 and leaves the first alone.
    d->Command_PressTexts(15, 60, xt, yt);
    EXPECT_EQ(xt, c.x);
    EXPECT_EQ(yt, c.y);
  }
  // Feet and inches.
  prefs.unite = -4;
  prefs.fl_invert_Y_axis = false;
  double c = 0, f = 0;
  Module1::Calcul_Coef_Ech_LUnite(c, f, -4, 1, false);
  d->Command_PressTexts(15, 60, xt, yt);
  EXPECT_EQ(xt, Module1::DecimalToFractionalFeet(5 * c * f, 16, false));
  // The factors worked out for unit -4 are used again for -5: the two units share one scale and
  // differ only in the last argument of the formatting call.
  prefs.unite = -5;
  d->Command_PressTexts(15, 60, xt, yt);
  EXPECT_EQ(xt, Module1::DecimalToFractionalFeet(5 * c * f, 16, true));
}

// --- Failures and tools that do not press ------------------------------------------------

TEST_F(ToolPressTest, AMissingPaletteEndsThePressBeforeAnythingChanges) {
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  // Set by hand to stand for a request left by an earlier press; a press that fails must not let
  // it stay on.
  d->Active_Tool().Parallels().Fl_DoObjPara = true;
  // Well past any earlier report, so that this one is shown, not only logged.
  ui->ticks += 100 * Error_Crash::RepeatQuietTicks;
  Module1::mAttribut_Palette = nullptr;
  EXPECT_FALSE(Press(2, 1, 1));
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
  EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
  ASSERT_FALSE(ui->messages.isEmpty());
  EXPECT_TRUE(ui->messages.last().contains("WDessin:ClicWithDraw"));

  Module1::mAttribut_Palette = &attributes;
  Module1::mTools_Palette = nullptr;
  EXPECT_FALSE(d->ClicWithDraw(d->gesture.Pointer));
  EXPECT_EQ(d->NbSelected, 1);
}

TEST_F(ToolPressTest, AFailureMidwayKeepsWhatWasDone) {
  // The dash is read after the rectangle has been added and flagged but before the final steps.
  // The object therefore stays in the drawing with isSelected on, while isModif and NbSelected are
  // still unset; nothing is rolled back.
  attributes.DottedLine = nullptr;
  EXPECT_FALSE(Press(3, 1, 1));
  // The rectangle was added and marked; the tail did not run.
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(Last().isSelected);
  EXPECT_FALSE(Last().isModif);
  EXPECT_EQ(d->NbSelected, 0);
}

TEST_F(ToolPressTest, AFactoryFailureDoesNotReachTheObjectBefore) {
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
  d->drawing.Actif_Layer = 42;  // no such layer: the factory fails and adds nothing
  EXPECT_FALSE(Press(2, 1, 1));
  EXPECT_EQ(d->Dim_Liste, 1);
  // When nothing was added, the last index still points at the older line. A press that carried on
  // regardless would put its selection and edit flags on that line.
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_FALSE(d->Liste_Objet[1]->isModif);
  EXPECT_EQ(d->gesture.Objet_Drag, 1);
  EXPECT_FALSE(d->gesture.Fl_Create);
  d->drawing.Actif_Layer = 0;
}

TEST_F(ToolPressTest, ToolsWithoutACreatingPressCreateNothing) {
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  // For these numbers the press must return before it clears the selection, which a creating press
  // does early. That is why the existing line has to be still selected and counted afterwards.
  for (std::int64_t tool : {0, 1, 8, 9, 13, 14, 15, 17, 36, 37, 38, 42, -5}) {
    SCOPED_TRACE(tool);
    EXPECT_FALSE(Press(tool, 1, 1));
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
    EXPECT_FALSE(d->Liste_Objet[1]->isModif);
  }
}

// The width and scale the palette shows in the user's locale are the ones
// a new shape gets, whether the palette wrote them at its opening or from a
// displayed object, and whatever the user typed with a point or the
// locale's separator.
TEST_F(ToolPressTest, HatchWidthAndScaleReadBackUnderTheUserLocales) {
  auto hatch = Ref<THachure>::make();
  hatch->Space1 = 5;
  hatch->Space2 = 1;
  for (const char* name : TestSupport::kUserLocales) {
    TestSupport::ScopedLocale locale(name);
    // Set before Event_Opening, which writes this default into the width field in the current
    // locale. The press then reads the text back, so 0.25 has to survive both directions, also
    // where the separator is a comma.
    Module1::Epaisseur_Hachure = 0.25;
    attributes.Event_Opening();
    attributes.mType_Hatch = hatch;
    ASSERT_TRUE(Press(3, 0, 0));
    EXPECT_EQ(Last().ep_Hatch(), 0.25) << name;

    // An object's attributes shown in the palette, then drawn with again.
    Last().Set_ep_Hatch(0.75);
    Last().Set_textureScale(2.5);
    Last().Affiche_Attributs();
    attributes.mType_Hatch = hatch;
    ASSERT_TRUE(Press(3, 0, 0));
    EXPECT_EQ(Last().ep_Hatch(), 0.75)
        << name << " " << attributes.epHT_TextField.Text.toStdString();

    attributes.epHT_TextField.Text = QString("1") + QLocale().decimalPoint() + "5";
    ASSERT_TRUE(Press(3, 0, 0));
    EXPECT_EQ(Last().ep_Hatch(), 1.5) << name;
    // A point has to be accepted even where the locale uses a comma. The number differs from both
    // the 1.5 before it and the 0.25 default, so neither a stale value nor a fallback could pass.
    attributes.epHT_TextField.Text = "1.25";
    ASSERT_TRUE(Press(3, 0, 0));
    EXPECT_EQ(Last().ep_Hatch(), 1.25) << name;
  }
}

}  // namespace
