// The angular dimension (tool 32): a base line from one straight side to
// another (or a click on a circular arc) finds the sides and their vertex
// and leaves the dimension's arc pending; the pointer swings it to the
// sector it lies in; the placing press adds the extension lines and the
// angle's text and groups them with the arc.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DimensionFixture.h"
#include "core/ToolId.h"
#include "objects/Objet_Arc.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/DimensionSupport.h"

namespace {

class AngularDimension : public DimensionTest {
 protected:
  // Two lines meeting at the origin, along +x and along +y.
  void RightAngle() {
    TestSupport::Building(*d)->Add_Line(0, 0, 100, 0, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(0, 0, 0, 100, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  Ref<Objet_Arc> PendingArc() const { return d->Liste_Objet[d->Dim_Liste].as<Objet_Arc>(); }
};

TEST_F(AngularDimension, TheArcRunsThroughTheSectorOfThePointer) {
  RightAngle();
  const QByteArray before = Saved();
  const long steps = Undos();
  Use(Tool::DimensionAngular);
  Base(50, 0, 0, 50);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->ObjetsHierarchises(), 2);
  Place(30, 30, false);
  EXPECT_FALSE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  const auto o = From(3);
  ASSERT_EQ(o.size(), 2u);  // both arc ends lie on their sides
  const Ref<Objet_Arc> arc = o[0].as<Objet_Arc>();
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->LPointsX[0], 0);
  EXPECT_EQ(arc->LPointsY[0], 0);
  EXPECT_NEAR(arc->LPointsX[1], std::sqrt(1800.0), 1e-9);
  EXPECT_NEAR(arc->LPointsX[2], 90, 1e-9);
  EXPECT_TRUE(arc->FlecheD && arc->FlecheD->Type == 1);
  EXPECT_EQ(TextOf(o[1]), QString::fromUtf8("90\u00b0"));
  const Objet_Dessin& text = *o[1];
  EXPECT_NEAR((text.LPointsX[0] + text.LPointsX[1]) / 2, 30, 1e-6);
  EXPECT_TRUE(OneGroup(3));
  EXPECT_EQ(Undos(), steps + 1);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_FALSE(Crashed());
  UndoRedo(before, Saved());
}

// The angle's text is written with the style's decimals and drawn at the
// style's size, as a length's is: in a millimetre drawing at 1:5 as at 1:1,
// at the style's sizes, its box is exactly as tall as the length's text.
TEST_F(AngularDimension, TheAngleIsWrittenAndSizedAsTheLengthsAre) {
  struct Case {
    double scale;
    std::int64_t size, decimals;
    const char* angle;  // the slope of 7 in 50
  };
  for (const Case& c : {Case{5, 10, 4, "7.9696\u00b0"}, Case{1, 10, 4, "7.9696\u00b0"},
                        Case{5, 24, 1, "8.0\u00b0"}, Case{5, 10, 0, "8\u00b0"}}) {
    SCOPED_TRACE(c.angle);
    SetUp();  // a new drawing
    d->file.w_Data_Prefs->unite = 1000;
    Data_Cote& style = *d->file.w_Data_Cote;
    style.Cote_Unite = 1000;
    style.Cote_TextSize = c.size;
    style.Cote_Nb_virgule = c.decimals;
    style.Angle_Nb_virgule = c.decimals;
    Scale(c.scale);
    // A sill's top and its slope, from one corner.
    TestSupport::Building(*d)->Add_Line(0, 0, 200, 0, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(0, 0, 200, -28, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    Use(Tool::DimensionSingle);
    Base(0, 0, 200, 0);
    Place(100, 60);
    const Ref<Objet_Dessin> length = d->Liste_Objet[3];
    ASSERT_TRUE(length.as<Objet_String>());
    Use(Tool::DimensionAngular);
    Base(150, 0, 150, -21);
    ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
    Place(180, -12, false);
    const Ref<Objet_Dessin> angle = d->Liste_Objet[d->Dim_Liste];
    ASSERT_EQ(TextOf(angle), QString::fromUtf8(c.angle));
    const QString value = TextOf(length);
    const qsizetype point = value.indexOf('.');
    EXPECT_EQ(point < 0 ? 0 : value.size() - point - 1, c.decimals) << value.toStdString();
    EXPECT_DOUBLE_EQ(angle->LPointsY[1] - angle->LPointsY[0],
                     length->LPointsY[1] - length->LPointsY[0]);
    EXPECT_FALSE(Crashed());
  }
}

TEST_F(AngularDimension, TheNextShapeTakesThePalettesWidthNotTheBaseLines) {
  RightAngle();
  attributes.SetLSize(2);
  Use(Tool::DimensionAngular);
  Base(50, 0, 0, 50);
  Place(30, 30, false);
  EXPECT_EQ(attributes.LSize, 2);
  Use(Tool::Line);
  Base(200, 200, 300, 250);
  EXPECT_EQ(d->Liste_Objet[d->Dim_Liste]->Ep_Trait, 2);
}

TEST_F(AngularDimension, APointerOutsideTheSidesMeasuresTheOtherAngle) {
  RightAngle();
  Use(Tool::DimensionAngular);
  Base(50, 0, 0, 50);
  Hover(-30, -30);
  EXPECT_NEAR(PendingArc()->LPointsX[2], -270, 1e-9);
  Place(-30, -30, false);
  EXPECT_EQ(TextOf(d->Liste_Objet[d->Dim_Liste]), QString::fromUtf8("270\u00b0"));
  EXPECT_EQ(d->Dim_Liste - 2, 2);  // both ends still lie on their sides
}

TEST_F(AngularDimension, AnArcShortOfItsSideGetsAnExtensionLineTowardsIt) {
  // Sides that stop 20 short of their vertex.
  TestSupport::Building(*d)->Add_Line(20, 0, 100, 0, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(0, 20, 0, 100, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionAngular);
  Base(50, 0, 0, 50);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  Place(6, 8, false);  // radius 10
  const auto o = From(3);
  ASSERT_EQ(o.size(), 4u);
  // L1 past the arc towards the vertex, L2 towards the side.
  EXPECT_ENDS(o[1], 5, 0, 25, 0);
  EXPECT_ENDS(o[2], 0, 5, 0, 25);
  EXPECT_TRUE(OneGroup(3));
}

TEST_F(AngularDimension, ParallelSidesAndOtherKindsAreRefusedWithTwoBeeps) {
  TestSupport::Building(*d)->Add_Line(0, 0, 100, 0, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(0, 40, 100, 40, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Oval(200, 0, 260, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionAngular);
  const long steps = Undos();
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
  };
  for (const Case& c : {Case{"parallel lines", 50, 0, 50, 40}, Case{"an oval", 50, 0, 260, 20},
                        Case{"empty canvas", 150, 150, 50, 40}}) {
    SCOPED_TRACE(c.name);
    const int beeps = ui->beeps;
    Base(c.x0, c.y0, c.x1, c.y1);
    EXPECT_FALSE(Dimension::Shown(*d).Fl_Cote_Angulaire);
    EXPECT_EQ(d->Dim_Liste, 3);
    EXPECT_EQ(ui->beeps, beeps + 2);
    EXPECT_EQ(Undos(), steps);
  }
}

TEST_F(AngularDimension, AClickOnAnArcMeasuresItsSweep) {
  TestSupport::Building(*d)->Add_Arc(0, 0, 50, 50, 0, 60, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionAngular);
  // Press on the arc, drag out, release: the dimension is placed at once.
  const double a = 30 / 57.29577951308232;
  Press(P(50 * std::cos(a)), P(50 * std::sin(a)));
  ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  Drag(P(70 * std::cos(a)), P(70 * std::sin(a)));
  Drag(P(80 * std::cos(a)), P(80 * std::sin(a)));
  Release(P(80 * std::cos(a)), P(80 * std::sin(a)));
  EXPECT_FALSE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  EXPECT_EQ(TextOf(d->Liste_Objet[d->Dim_Liste]), QString::fromUtf8("60\u00b0"));
  EXPECT_TRUE(OneGroup(2));
}

// With a point whatever the region it is drawn in, as every dimension.
TEST_F(AngularDimension, TheAngleTextInEachFormat) {
  const TestSupport::ScopedLocale german("de_DE");
  struct Case {
    std::int64_t unit, decimals;
    bool mark;
    double sweep;
    const char* text;
  };
  const Case cases[] = {
      {2, 0, true, 90, "90\u00b0"},
      {2, 2, false, 90, "90.00"},
      {1, 4, true, 90, "1.5708r"},
      {3, 1, true, 90, "100.0g"},
      {2, 7, true, 33.5, "33\u00b0 30'"},
      {2, 7, true, 29.9995, "30\u00b0 0'"},
      {2, 8, true, 29.9995, "29\u00b0 59' 58\""},
      {2, 8, true, 10.9999, "11\u00b0 0' 0\""},
  };
  TestSupport::Building(*d)->Add_Line(0, 0, 100, 0, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionAngular);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A second side at the case's angle, below the first on the screen.
    const double r = c.sweep / 57.29577951308232;
    const std::int64_t side = d->Dim_Liste + 1;
    TestSupport::Building(*d)->Add_Line(0, 0, 100 * std::cos(r), 100 * std::sin(r),
                                        ObjectStyle{.width = 1});
    d->Hierarchise_Objets(side);
    Data_Cote& s = *d->file.w_Data_Cote;
    s.Angle_Unite = c.unit;
    s.Angle_Nb_virgule = c.decimals;
    s.Angle_AfficheU = c.mark;
    Base(60, 0, 60 * std::cos(r), 60 * std::sin(r));
    ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
    Place(40 * std::cos(r / 2), 40 * std::sin(r / 2), false);
    EXPECT_EQ(TextOf(d->Liste_Objet[d->Dim_Liste]), QString::fromUtf8(c.text));
    // The side goes again, with the dimension, for the next case.
    d->Select_All();
    d->Deselectionne_Objet(1);
    d->Liste_Clear(false);
    ASSERT_EQ(d->Dim_Liste, 1);
  }
}

TEST_F(AngularDimension, ThePointerChoosesTheSectorTheArcSweepsThrough) {
  struct Case {
    double a1, a2, pointer, sweep;
  };
  const Case cases[] = {
      {30, 100, 60, 70}, {30, 100, 200, -290}, {100, 30, 60, -70}, {100, 30, 200, 290}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a1 << " " << c.a2 << " " << c.pointer);
    SetUp();  // a new drawing
    auto ray = [&](double deg, double r) {
      return std::pair{r * std::cos(deg / 57.29577951308232),
                       r * std::sin(deg / 57.29577951308232)};
    };
    const auto [x1, y1] = ray(c.a1, 100);
    const auto [x2, y2] = ray(c.a2, 100);
    TestSupport::Building(*d)->Add_Line(0, 0, x1, y1, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(0, 0, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    Use(Tool::DimensionAngular);
    const auto [b1x, b1y] = ray(c.a1, 60);
    const auto [b2x, b2y] = ray(c.a2, 60);
    Base(b1x, b1y, b2x, b2y);
    ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
    const auto [px, py] = ray(c.pointer, 40);
    Hover(px, py);
    EXPECT_NEAR(PendingArc()->LPointsX[2], c.sweep, 0.5);
    // The preview draws the arc as the move left it, with no extension
    // line: both its ends lie on their sides.
    RecordingGraphics g;
    Dimension::Dessine_Cote_Angulaire_Temp(*d, g, px, py);
    EXPECT_FALSE(g.ops.empty());
    for (const Graphics::Op& op : g.ops) EXPECT_NE(op.kind, "DrawLine");
  }
}

TEST_F(AngularDimension, APendingArcNoLongerLastIsDroppedWithItsState) {
  RightAngle();
  Use(Tool::DimensionAngular);
  Base(50, 0, 0, 50);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  const Ref<Objet_Dessin> arc = d->Liste_Objet[3];
  // Something else appended an object meanwhile.
  TestSupport::Building(*d)->Add_Line(200, 200, 220, 220, ObjectStyle{.width = 1});
  Hover(30, 30);
  EXPECT_FALSE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_NE(d->Liste_Objet[i], arc);
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(arc->LPointsX[1], 50);  // left as it was, not swung
  EXPECT_FALSE(Crashed());
}

TEST_F(AngularDimension, APendingDimensionGoesWhenAnotherToolIsChosen) {
  struct Case {
    const char* name;
    std::function<void()> choose;
  };
  const Case cases[] = {
      {"by its letter or a script", [&] { tools.DoSelectTools(Tool::Line); }},
      {"by the palette's button",
       [&] {
         tools.Tools_MouseDown(Tool::Number(Tool::Line));
         tools.Tools_MouseUp(Tool::Number(Tool::Line));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a new drawing
    RightAngle();
    const long steps = Undos();
    Use(Tool::DimensionAngular);
    Base(50, 0, 0, 50);
    ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
    c.choose();
    ASSERT_EQ(tools.Tool_Selected, Tool::Line);
    // The arc was never filed: it goes, and nothing waits for a press.
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_FALSE(d->ShapeUnderConstruction());
    // The new tool draws as it would have.
    Base(200, 200, 300, 250);
    ASSERT_EQ(d->Dim_Liste, 3);
    EXPECT_ENDS(d->Liste_Objet[3], 200, 200, 300, 250);
    EXPECT_EQ(d->ObjetsHierarchises(), 3);
    EXPECT_EQ(Undos(), steps + 1);
    EXPECT_FALSE(Crashed());
  }
}

TEST_F(AngularDimension, TheFinishedArcTakesTheLayerItIsFiledInto) {
  RightAngle();
  d->New_Layer(false, true);
  d->Set_Activ_Layer(0);
  Use(Tool::DimensionAngular);
  Base(50, 0, 0, 50);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
  d->Set_Activ_Layer(1);
  ASSERT_EQ(d->drawing.Actif_Layer, 1);
  Place(30, 30, false);
  const auto o = From(3);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0]->Num_Layer, 1);
  EXPECT_EQ(o[1]->Num_Layer, 1);
  EXPECT_TRUE(OneGroup(3));
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 2);
  EXPECT_TRUE(ui->messages.isEmpty());
}

}  // namespace
