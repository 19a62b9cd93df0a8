/*
 * Checks the objects added to a drawing: their points, colours, arrows and text boxes, and what
 * each addition does to the list and the selection. An addition goes to the end of Liste_Objet,
 * whose indexes start at 1, so Liste_Objet[Dim_Liste] is the newest object. State outside the call
 * takes part as well: the active layer can impose its colour, the palette supplies the arrows, and
 * the current tool decides how many points a spline gets. An addition that fails must leave no
 * trace.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/TArrow.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "platform/Picture.h"
#include "support/Building.h"

using FactoryTest = DrawingTest;

TEST_F(FactoryTest, ALayerDrawnInItsColourGivesTheLineColour) {
  Ref<WDessin> d = NewDrawing();
  // The layer's colour replaces only the line colour: 3 becomes -1 with the layer's hex text,
  // while the fill keeps 5 and both opacities keep their values.
  d->drawing.Tab_Layers[0]->Fl_Color = true;
  d->drawing.Tab_Layers[0]->Couleur = -1;
  d->drawing.Tab_Layers[0]->hexCouleur = "&c00FF00";
  TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10,
                                      ObjectStyle{.width = 2,
                                                  .lineColour = 3,
                                                  .fillColour = 5,
                                                  .filled = true,
                                                  .lineOpacity = 80,
                                                  .fillOpacity = 60});
  const Ref<Objet_Dessin>& r = d->Liste_Objet[d->Dim_Liste];
  EXPECT_EQ(r->CLine, -1);
  EXPECT_EQ(r->hexColorLine, "&c00FF00");
  EXPECT_EQ(r->CFond, 5);
  EXPECT_EQ(r->TrLine, 80);
  EXPECT_EQ(r->TrFond, 60);
  EXPECT_TRUE(r->isRempli);
  EXPECT_EQ(r->Ech_Obj, d->file.w_Data_Prefs->echelle);
  TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(4, 4), 0, 0, 4, 4, "p");
  // A picture has line colour 7 in spite of the layer's own colour.
  EXPECT_EQ(d->Liste_Objet[d->Dim_Liste]->CLine, 7);
}

TEST_F(FactoryTest, SelectionFollowsTheKind) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  TestSupport::Building(*d)->Add_Rect(0, 0, 1, 1, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Oval(0, 0, 1, 1, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_RRect(0, 0, 1, 1, 2, 3, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Polygon(1, 2, ObjectStyle{.width = 1, .selected = true});
  EXPECT_EQ(d->Dim_Liste, 5);
  // Slot 0 is a filler, so the last index equals the count of objects and not one less.
  EXPECT_EQ(d->Liste_Objet.LastIndex(), 5);
  EXPECT_EQ(d->NbSelected, 2);
  // The selection holds list indexes in the order of adding: the line is object 1, the polygon
  // object 5.
  EXPECT_EQ(d->Liste_Selected[1], 1);
  EXPECT_EQ(d->Liste_Selected[2], 5);
  EXPECT_TRUE(d->Liste_Objet[5]->isSelected);
  EXPECT_FALSE(d->Liste_Objet[2]->isSelected);
  // A polygon starts with the one point given; more come through Add_PointToPolygon.
  EXPECT_EQ(d->Liste_Objet[5]->LPointsX.Count(), 1);
  auto rr = d->Liste_Objet[4].as<Objet_RRect>();
  EXPECT_EQ(rr->Diam1, 2);
  EXPECT_EQ(rr->Diam2, 3);
  // All unplaced, after the runs.
  EXPECT_EQ(d->ObjetsHierarchises(), 0);
  for (std::int64_t i = 1; i <= 5; ++i) EXPECT_EQ(d->Liste_Objet[i]->Num_Layer, 0);
}

TEST_F(FactoryTest, ArcPointsAndPaletteArrows) {
  Ref<WDessin> d = NewDrawing();
  attributes.ArrowBegin = Ref<TArrow>::make();
  attributes.ArrowEnd = Ref<TArrow>::make();
  attributes.ArrowEnd->Type = 2;
  TestSupport::Building(*d)->Add_Arc(
      10, 20, 5, 6, 30, 90, ObjectStyle{.width = 1, .arrowAtStart = true, .arrowAtEnd = true});
  auto arc = d->Liste_Objet[d->Dim_Liste].as<Objet_Arc>();
  ASSERT_TRUE(arc);
  // The six numbers are spread over three points: (10, 20) first, then the third and fifth as (5,
  // 30), then the sixth and fourth as (90, 6). Code reading an arc has to keep to this crossed
  // order.
  EXPECT_EQ(arc->LPointsX.vec(), (std::vector<double>{10, 5, 90}));
  EXPECT_EQ(arc->LPointsY.vec(), (std::vector<double>{20, 30, 6}));
  // The start arrow of type 0 gives none; the end gets its own copy.
  EXPECT_FALSE(arc->FlecheD);
  ASSERT_TRUE(arc->FlecheF);
  EXPECT_EQ(arc->FlecheF->Type, 2);
  // A shared arrow would let a later change in the palette alter objects already drawn.
  EXPECT_NE(arc->FlecheF.get(), attributes.ArrowEnd.get());
}

TEST_F(FactoryTest, SplinePointsDependOnTheTool) {
  Ref<WDessin> d = NewDrawing();
  // Only -1000 among these gives a spline of two points. Its neighbour -1001 is in the list to
  // show that the exception is that one number and not negative numbers in general.
  for (std::int64_t tool : {0, 29, -1001, -1000}) {
    tools.Set_Tool(Tool::FromNumber(tool));
    TestSupport::Building(*d)->Add_Spline(0, 0, 4, 5, ObjectStyle{.width = 1});
    auto s = d->Liste_Objet[d->Dim_Liste].as<Objet_Spline>();
    SCOPED_TRACE(tool);
    if (tool == -1000) {
      EXPECT_EQ(s->LPointsX.Count(), 2);
    } else {
      ASSERT_EQ(s->LPointsX.Count(), 3);
      EXPECT_EQ(s->LPointsX[2], 4);
      EXPECT_EQ(s->LPointsY[2], 5);
    }
  }
}

TEST_F(FactoryTest, TextsAreMeasuredLineByLine) {
  Ref<WDessin> d = NewDrawing();
  // Size 0 is raised to 1, so even an empty text has a box with some height.
  TestSupport::Building(*d)->Add_String("", 10, 50, TextFormat{.size = 0}, ObjectStyle{});
  auto empty = d->Liste_Objet[d->Dim_Liste].as<Objet_String>();
  EXPECT_EQ(empty->Ep_Trait, 1);
  EXPECT_EQ(empty->LPointsX[1], 10);
  // The given y, 50, is below the top of the box; y grows downwards.
  const double oneLine = 50 - empty->LPointsY[0];
  EXPECT_GT(oneLine, 0);

  TestSupport::Building(*d)->Add_String(
      "ab\r\ncd", 10, 50, TextFormat{.size = 12, .bold = true, .italic = true, .underline = true},
      ObjectStyle{.selected = true});
  auto two = d->Liste_Objet[d->Dim_Liste].as<Objet_String>();
  EXPECT_EQ(two->Texte, "ab\r\ncd");
  // Bold, italic and underline together are style code 9; italic alone, further down, is 3.
  EXPECT_EQ(two->Option1, 9);
  EXPECT_EQ(d->Liste_Selected[d->NbSelected], d->Dim_Liste);
  TestSupport::Building(*d)->Add_String("ab", 10, 50, TextFormat{.size = 12}, ObjectStyle{});
  auto one = d->Liste_Objet[d->Dim_Liste].as<Objet_String>();
  // Both texts are given the same y, so the second line can only push the top of the box up, to a
  // smaller y.
  EXPECT_GT(one->LPointsY[0], two->LPointsY[0]);

  TestSupport::Building(*d)->Add_String(
      "right", 100, 50, TextFormat{.size = 12, .alignment = 2, .italic = true}, ObjectStyle{});
  auto right = d->Liste_Objet[d->Dim_Liste].as<Objet_String>();
  EXPECT_EQ(right->Option1, 3);
  EXPECT_EQ(right->Option2, 2);
  // Index 1 keeps the given x in a right-aligned text too, and the box extends to the left of it.
  EXPECT_EQ(right->LPointsX[1], 100);
  EXPECT_LT(right->LPointsX[0], 100);
}

// A text of thousands of points (a drawing read at its true scale) is laid
// out as the same text at a smaller size, scaled: its box, its baseline and
// its measured words, for one line and several, left, centred and right.
TEST_F(FactoryTest, AHugeTextIsTheSameTextSmallerScaled) {
  Ref<WDessin> d = NewDrawing();
  // Adds a text at the fixed point (1000, 5000) and returns it. Lengths in the two sizes are
  // proportional only when measured from that point, which is why near takes 1000 for x and 5000
  // for y.
  const auto make = [&](const QString& text, double size, std::int64_t alignment) {
    TestSupport::Building(*d)->Add_String(
        text, 1000, 5000, TextFormat{.size = size, .alignment = alignment, .font = "DejaVu Sans"},
        ObjectStyle{});
    return d->Liste_Objet[d->Dim_Liste].as<Objet_String>();
  };
  for (const QString& text : {QString("WALL 3"), QString("Room 12.50\nfloor")})
    for (const std::int64_t alignment : {0, 1, 2}) {
      SCOPED_TRACE((text + " " + QString::number(alignment)).toStdString());
      const auto small = make(text, 256, alignment);
      const auto huge = make(text, 1536, alignment);
      // The factor is 6. An edge 200 units from the given point in the small text is expected 1200
      // away in the large one, give or take 3e-4 * 200 * 6 + 1 = 1.36.
      const double k = 1536.0 / 256;
      // In proportion within a few ten-thousandths (each glyph's advance is
      // kept to a 64th of a unit at either size), the box's edges within
      // the whole unit its width is rounded up to.
      const auto near = [&](double big, double smallOne, double from) {
        EXPECT_NEAR(big - from, (smallOne - from) * k, 3e-4 * std::abs(smallOne - from) * k + 1);
      };
      near(huge->LPointsX[0], small->LPointsX[0], 1000);
      near(huge->LPointsX[1], small->LPointsX[1], 1000);
      near(huge->LPointsY[0], small->LPointsY[0], 5000);
      near(huge->LPointsY[1], small->LPointsY[1], 5000);
      // The measured width is not rounded to a whole unit, so the tolerance has no added 1.
      EXPECT_NEAR(huge->lmini, small->lmini * k, 1e-4 * small->lmini * k);
    }
}

TEST_F(FactoryTest, PointsGoToTheLastPointList) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1});
  // The last object is a line, which takes no further points: it stays at two and the call does
  // nothing.
  d->Add_PointToPolygon(5, 5);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX.Count(), 2);
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
  d->Add_PointToPolygon(5, 6);
  auto poly = d->Liste_Objet[2];
  EXPECT_EQ(poly->LPointsX.vec(), (std::vector<double>{0, 5}));
  // The bounds must grow with the point, from 0 to 6 here.
  EXPECT_EQ(poly->Max_y, 6);
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1});
  // Naming object 2 here directs the point to the polygon although a line has been added after it.
  d->drawing.Last_Object_Script = 2;
  d->Add_PointToPolygon(7, 7);
  EXPECT_EQ(poly->LPointsX.Count(), 3);
}

TEST_F(FactoryTest, AFailedAddLeavesListAndSelectionAsTheyWere) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1, .selected = true});
  // The drawing has no layer 5, so neither the line nor the text can be added. Both ask to be
  // selected, so a half-finished addition would show in the selection as well as in the list.
  d->drawing.Actif_Layer = 5;
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1, .selected = true});
  TestSupport::Building(*d)->Add_String("x", 0, 0, TextFormat{.size = 12},
                                        ObjectStyle{.selected = true});
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->Liste_Objet.LastIndex(), 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected.LastIndex(), 1);
}
