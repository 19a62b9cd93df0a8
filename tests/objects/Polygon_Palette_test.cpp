// The edit palette's data of polygons, splines and Bezier curves: what is
// shown, and typed values read back.
#include <functional>
#include <limits>
#include <vector>

#include "PointListTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

using namespace PolyTest;

namespace {

// A value as the palette writes it with three decimals.
QString R(double v) { return Module1::rtoa(v, 3, false); }

// Checks the round trip between an object and the edit palette: Show writes captions and values
// into the labels, and Apply reads typed text from the fields back into the object. The shared
// edit state links the two: SegmentEdit selects the segment or anchor, and PolyEdit remembers the
// object shown. A first display sets SegmentEdit back to 1, so a test that wants another segment
// sets it after the first Show. Values are shown through the object's scale, the chosen unit and
// an optionally inverted y axis.
class PolygonPalette : public PointListTest {
 protected:
  // Shows o as the window does: pixels, degrees, 3 decimals, origin (0, 0).
  double Show(const Ref<Objet_Dessin>& o, double unit = -1, bool invertY = false,
              std::int64_t angleUnit = 2) {
    // The unit -1 means pixels. Angle unit 1 is radians, 2 degrees and 3 gradians: a half turn
    // reads 3.142, 180 or 200.
    return o->Affiche_Donnees(unit, angleUnit, 3, 0, 0, invertY);
  }
  // Applies the typed fields in pixels at scale 1, then empties them.
  void Apply(const Ref<Objet_Dessin>& o, bool invertY = false) {
    double coef = 0, factor = 0;
    // Fills coef and factor, which the reading call below needs to turn typed numbers into
    // coordinates.
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, -1, 1, true);
    o->Lit_Data_EditPalet(coef, factor, 0, 0, invertY, -1);
    // Text left in a field would be applied again by the next call. The scale in EditField8 and
    // the width in EditField10 are not in this list, so they stay until a test changes them.
    for (PaletteField* f : {&edit.EditField1, &edit.EditField2, &edit.EditField3, &edit.EditField4,
                            &edit.EditField5, &edit.EditField6, &edit.EditField7, &edit.EditField9})
      f->Text.clear();
  }
  static Ref<Objet_Polygon> Ring(long n) {
    // The two default points have to go first, or they would become part of the ring.
    auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    p->LPointsX.clear();
    p->LPointsY.clear();
    for (long i = 0; i < n; ++i) {
      p->LPointsX.Append(100 * std::cos(6.283185307179586 * i / n));
      p->LPointsY.Append(100 * std::sin(6.283185307179586 * i / n));
    }
    p->Min_Max();
    return p;
  }
};

// A text or a texture shown right after a polygon (stepping through a
// selection, a breakdown) lays the palette out for itself: the polygon's
// captions and its length, perimeter and area rows do not stay beside it,
// and the polygon shown after it gets them back.
TEST_F(PolygonPalette, TheNextKindShownDropsThePolygonsRows) {
  auto text = Objet_Dessin::Make<Objet_String>();
  auto texture = Objet_Dessin::Make<Objet_Texture>();
  for (const Ref<Objet_Dessin>& next : {Ref<Objet_Dessin>(text), Ref<Objet_Dessin>(texture)}) {
    SCOPED_TRACE(next.as<Objet_String>() ? "text" : "texture");
    // Position and bounds are set by hand to agree with each other: corner (10, 20) and opposite
    // corner (50, 35).
    next->LPointsX[0] = 10;
    next->LPointsY[0] = 20;
    next->LPointsX[1] = 50;
    next->LPointsY[1] = 35;
    next->Min_x = 10;
    next->Min_y = 20;
    next->Max_x = 50;
    next->Max_y = 35;
    // The polygon is shown first so that its captions are in place when the next kind is
    // displayed; without them the empty rows below would prove little.
    Show(With<Objet_Polygon>({0, 30, 30, 0}, {0, 0, 40, 40}));
    ASSERT_EQ(edit.Label24.Text, "L =");
    Show(next);
    EXPECT_EQ(edit.Label1.Text, "x1 =");
    EXPECT_EQ(edit.Label7.Text, "");
    for (const PaletteLabel* row :
         {&edit.Label24, &edit.Label17, &edit.Label25, &edit.Label26, &edit.Label27, &edit.Label18})
      EXPECT_EQ(row->Text, "");
    EXPECT_FALSE(edit.EditField7.Visible);
    EXPECT_FALSE(edit.UpDownArrows1.Visible);
    // And the polygon shown again has its own rows back.
    Show(With<Objet_Polygon>({0, 30, 30, 0}, {0, 0, 40, 40}));
    EXPECT_EQ(edit.Label24.Text, "L =");
    EXPECT_EQ(edit.Label25.Text, "S =");
    EXPECT_EQ(edit.Label27.Text, "P =");
  }
}

TEST_F(PolygonPalette, FirstDisplayAndSteppedSegments) {
  const auto p = With<Objet_Polygon>({0, 30, 30, 0}, {0, 0, 40, 40});
  p->Ech_Obj = 2;
  // A segment left over from another object, which the first display of this one must replace with
  // 1.
  edit.SegmentEdit = 7;
  EXPECT_EQ(Show(p), 2);
  EXPECT_EQ(edit.SegmentEdit, 1);
  EXPECT_EQ(edit.PolyEdit.get(), p.get());
  EXPECT_EQ(edit.Label1.Text, "x1 =");
  EXPECT_EQ(edit.Label4.Text, "y2 =");
  EXPECT_EQ(edit.Label20.Text, "A =");
  EXPECT_EQ(edit.Label15.Text, "Polygon");
  EXPECT_EQ(edit.EditField8.Text, "2");
  EXPECT_EQ(edit.Type_LastObject, 5);
  EXPECT_FALSE(edit.EditField10.Visible);
  EXPECT_TRUE(edit.UpDownArrows1.Visible);
  EXPECT_EQ(edit.Label10.Text, R(60));  // x2 at scale 2, pixels
  EXPECT_EQ(edit.Label14.Text, R(60));  // L
  EXPECT_EQ(edit.Label21.Text, R(0));
  // The polygon is already the one being edited, so this choice survives the next Show. Segment 3
  // joins the points with indices 2 and 3, which the captions count from 1 as x3 and x4.
  edit.SegmentEdit = 3;
  Show(p);
  EXPECT_EQ(edit.Label1.Text, "x3 =");
  EXPECT_EQ(edit.Label2.Text, "y3 =");
  EXPECT_EQ(edit.Label3.Text, "x4 =");
  EXPECT_EQ(edit.Label4.Text, "y4 =");
  EXPECT_EQ(edit.Label8.Text, R(60));   // point 2
  EXPECT_EQ(edit.Label11.Text, R(80));  // y of point 3
  // From (30, 40) to (0, 40) the segment points left, hence 180 degrees.
  EXPECT_EQ(edit.Label21.Text, R(180));
  EXPECT_EQ(edit.Label17.Text, R(200));   // length 30 + 40 + 30, doubled
  EXPECT_EQ(edit.Label26.Text, R(280));   // perimeter
  EXPECT_EQ(edit.Label18.Text, R(4800));  // area 1200, scale squared
}

TEST_F(PolygonPalette, SegmentsBeyondTheListShowTheLastAndTakeNothing) {
  const auto p = With<Objet_Polygon>({0, 10, 20}, {0, 0, 0});
  Show(p);
  edit.SegmentEdit = 5;
  Show(p);
  // The caption follows the requested number while the values are those of the last segment, from
  // 10 to 20.
  EXPECT_EQ(edit.Label1.Text, "x5 =");
  EXPECT_EQ(edit.Label8.Text, R(10));
  EXPECT_EQ(edit.Label10.Text, R(20));
  // No such segment exists in the list, so the typed value has nowhere to go and is dropped.
  edit.EditField1.Text = "99";
  Apply(p);
  EXPECT_EQ(p->LPointsX, Arr({0, 10, 20}));
  const auto one = With<Objet_Polygon>({4}, {5});
  Show(one);
  // A single point has no segment: differences, length and angle read 0.
  EXPECT_EQ(edit.Label12.Text, R(0));
  EXPECT_EQ(edit.Label14.Text, R(0));
  EXPECT_EQ(edit.Label21.Text, R(0));
}

TEST_F(PolygonPalette, AreasOfLongPolygonsAreNotComputed) {
  Show(Ring(1000));
  EXPECT_FALSE(edit.Label18.Text.contains("nan", Qt::CaseInsensitive));
  // One vertex more than the ring above and the area is no longer worked out; the row shows NaN in
  // its place.
  Show(Ring(1001));
  EXPECT_EQ(edit.Label18.Text, R(std::numeric_limits<double>::quiet_NaN()));
  const auto s = With<Objet_Spline>({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0});
  Show(s);
  EXPECT_EQ(edit.Label15.Text, "Spline");
  EXPECT_EQ(edit.Label18.Text, Module1::rtoa(s->Surface_Objet(1), 3, false));
}

TEST_F(PolygonPalette, MetricUnitsAndScale) {
  const auto p = With<Objet_Polygon>({0, 72}, {0, 0});
  Show(p, 1000);
  // 72 pixels are one inch, or 25.4 millimetres; the object scale of 100 below turns that into
  // 2540.
  EXPECT_EQ(edit.Label14.Text, R(25.4));
  p->Ech_Obj = 100;
  Show(p, 1000);
  EXPECT_EQ(edit.Label14.Text, R(2540));
  Show(p, 1, false, 3);
  EXPECT_EQ(edit.Label21.Text, R(0));
  const auto back = With<Objet_Polygon>({0, -72}, {0, 0});
  Show(back, -1, false, 3);
  EXPECT_EQ(edit.Label21.Text, R(200));
  Show(back, -1, false, 1);
  EXPECT_EQ(edit.Label21.Text, R(3.141592653589793));
}

TEST_F(PolygonPalette, FeetAndInches) {
  const auto p = With<Objet_Polygon>({0, 72}, {0, 0});  // one inch at scale 1
  Show(p, -5);
  // One inch is a twelfth of a foot, and 64 sets the finest fraction. The two units show the same
  // length and differ in the last argument alone.
  EXPECT_EQ(edit.Label14.Text, Module1::DecimalToFractionalFeet(1.0 / 12, 64, true));
  Show(p, -4);
  EXPECT_EQ(edit.Label14.Text, Module1::DecimalToFractionalFeet(1.0 / 12, 64, false));
}

TEST_F(PolygonPalette, InvertedYAxis) {
  const auto p = With<Objet_Polygon>({0, 0}, {0, 10});
  Show(p, -1, true);
  // The end lies 10 pixels down the screen, which an upward y axis shows as -10, and its direction
  // as 270 instead of 90 degrees.
  EXPECT_EQ(edit.Label11.Text, R(-10));
  EXPECT_EQ(edit.Label13.Text, R(-10));
  EXPECT_EQ(edit.Label21.Text, R(270));
  // 90 degrees now means up, so the end turns about the first point from y = 10 to y = -10 and
  // keeps its length of 10.
  edit.EditField9.Text = "90";
  Apply(p, true);
  EXPECT_NEAR(p->LPointsX[1], 0, 1e-9);
  EXPECT_NEAR(p->LPointsY[1], -10, 1e-9);
  Show(p, -1, true);
  EXPECT_EQ(edit.Label11.Text, R(10));
}

TEST_F(PolygonPalette, TypedValuesMoveTheSegmentsEnds) {
  const auto p = With<Objet_Polygon>({0, 10, 20, 30}, {0, 0, 10, 10});
  Show(p);
  edit.SegmentEdit = 2;  // points 1 and 2
  // This field is the x difference from the segment's start: 10 + 5 = 15.
  edit.EditField5.Text = "5";
  Apply(p);
  EXPECT_EQ(p->LPointsX, Arr({0, 10, 15, 30}));
  EXPECT_EQ(p->LPointsY, Arr({0, 0, 10, 10}));
  edit.EditField3.Text = "40";
  // EditField3 asks for x = 40 and EditField5 for a difference of 2. The difference wins, giving
  // 10 + 2 = 12.
  edit.EditField5.Text = "2";  // dx decides
  Apply(p);
  EXPECT_EQ(p->LPointsX[2], 12);
  // The segment runs from (10, 0) to (12, 10); doubling it from its start puts the end at (14,
  // 20).
  edit.EditField7.Text = "*2";  // relative length along the old direction
  Apply(p);
  // The current value passes through its eight-decimal text.
  EXPECT_NEAR(p->LPointsX[2], 14, 1e-6);
  EXPECT_NEAR(p->LPointsY[2], 20, 1e-6);
  // The length is taken before the angle is applied, because turning the segment must not change
  // it: at 0 degrees the end lies that far to the right of x = 10.
  const double length = Geometrie::Distance(10, 0, p->LPointsX[2], p->LPointsY[2]);
  edit.EditField9.Text = "0";
  Apply(p);
  EXPECT_NEAR(p->LPointsX[2], 10 + length, 1e-9);
  EXPECT_NEAR(p->LPointsY[2], 0, 1e-9);
  EXPECT_EQ(p->LPointsX[0], 0);
  EXPECT_EQ(p->LPointsX[3], 30);
}

TEST_F(PolygonPalette, ALengthOnAZeroSegmentLeavesItsEnd) {
  const auto p = With<Objet_Polygon>({5, 5}, {5, 5});
  Show(p);
  // With both ends at (5, 5) there is no direction to lay the length along, so the end stays where
  // it is.
  edit.EditField7.Text = "10";
  Apply(p);
  EXPECT_EQ(p->LPointsX, Arr({5, 5}));
  EXPECT_EQ(p->LPointsY, Arr({5, 5}));
}

TEST_F(PolygonPalette, ScaleFieldAndLock) {
  const auto p = With<Objet_Polygon>({0, 10}, {0, 0});
  p->isLocked = true;
  Show(p);
  // Marks the scale field as edited, so that its text is read as a new scale.
  edit.Fl_Echelle_Change = true;
  edit.EditField8.Text = "50";
  edit.EditField1.Text = "3";
  Apply(p);
  EXPECT_EQ(p->Ech_Obj, 50);
  // The lock does not stop typed values, and the 3 is taken at the scale of 1 that Apply passes,
  // not at the new 50.
  EXPECT_EQ(p->LPointsX[0], 3);
  edit.EditField8.Text = "0";
  // A scale of 0 is refused and the previous 50 stays.
  Apply(p);
  EXPECT_EQ(p->Ech_Obj, 50);
}

TEST_F(PolygonPalette, BezierAnchorDisplay) {
  // Control points come in threes: incoming handle, anchor, outgoing handle. The anchors here are
  // at indices 1, 4 and 7, with x = 0, 100 and 200.
  const auto b = Bezier({-10, 0, 10, 90, 100, 110, 190, 200, 210}, {0, 0, 0, 10, 0, -10, 0, 0, 0});
  edit.SegmentEdit = 7;
  Show(b);
  EXPECT_EQ(edit.SegmentEdit, 1);
  EXPECT_EQ(edit.Label1.Text, "x1 =");
  EXPECT_EQ(edit.Label3.Text, "l1 =");
  EXPECT_EQ(edit.Label5.Text, "A =");
  EXPECT_TRUE(edit.Label13.Text.isEmpty());
  EXPECT_FALSE(edit.EditField6.Visible);
  EXPECT_FALSE(edit.BevelButton1.Visible);
  EXPECT_EQ(edit.Label15.Text, QString::fromUtf8("Bézier"));
  EXPECT_EQ(edit.Label8.Text, R(0));
  EXPECT_EQ(edit.Label10.Text, R(10));
  struct Case {
    std::int64_t segment;
    const char* caption;
    double x;
  };
  // SegmentEdit is a control point index here, and any of the three around an anchor shows that
  // anchor: 3 and 5 both give the second. Index 9 is past the last one, 8, and shows the first
  // anchor, yet SegmentEdit itself is left at 9.
  for (const Case& c : {Case{2, "x1 =", 0}, Case{3, "x2 =", 100}, Case{5, "x2 =", 100},
                        Case{6, "x3 =", 200}, Case{9, "x1 =", 0}}) {
    edit.SegmentEdit = c.segment;
    Show(b);
    EXPECT_EQ(edit.Label1.Text, c.caption) << c.segment;
    EXPECT_EQ(edit.Label8.Text, R(c.x)) << c.segment;
    EXPECT_EQ(edit.SegmentEdit, c.segment);
  }
  edit.SegmentEdit = 4;
  Show(b);
  // The angle is that of the line from the incoming handle, index 3, to the outgoing one, index 5.
  // An inverted axis negates both y values before it is measured.
  EXPECT_EQ(edit.Label12.Text,
            Module1::rtoa(Geometrie::Angle2Pt(90, 10, 110, -10) * 57.29577951308232, 3, false));
  Show(b, -1, true);
  EXPECT_EQ(edit.Label12.Text,
            Module1::rtoa(Geometrie::Angle2Pt(90, -10, 110, 10) * 57.29577951308232, 3, false));
}

TEST_F(PolygonPalette, BezierTypedValues) {
  const auto b = Bezier({-10, 0, 10, 90, 100, 110, 190, 200, 210}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  Show(b);
  edit.SegmentEdit = 4;
  // Moving the anchor from 100 to 120 takes both handles along by the same 20: 90 becomes 110 and
  // 110 becomes 130.
  edit.EditField1.Text = "120";
  Apply(b);
  EXPECT_EQ(b->mPtsX[3], 110);
  EXPECT_EQ(b->mPtsX[4], 120);
  EXPECT_EQ(b->mPtsX[5], 130);
  // Each piece of the curve is stored as 30 steps in LPointsX, so the second anchor is entry 30,
  // and it must be recomputed after the move.
  EXPECT_EQ(b->LPointsX[30], 120);
  edit.EditField3.Text = "0";  // retracts the incoming handle
  Apply(b);
  EXPECT_EQ(b->mPtsX[3], 120);
  EXPECT_EQ(b->mPtsX[5], 130);
  // The incoming handle sits on its anchor and has no direction of its own, so it is laid opposite
  // the outgoing one: 120 - 20 = 100 and 120 + 30 = 150.
  edit.EditField3.Text = "20";
  edit.EditField4.Text = "30";
  Apply(b);
  EXPECT_NEAR(b->mPtsX[3], 100, 1e-9);
  EXPECT_NEAR(b->mPtsX[5], 150, 1e-9);
  edit.EditField5.Text = "90";  // turn the handle line, keeping the lengths
  Apply(b);
  EXPECT_NEAR(b->mPtsX[3], 120, 1e-9);
  EXPECT_NEAR(b->mPtsY[3], -20, 1e-9);
  EXPECT_NEAR(b->mPtsY[5], 30, 1e-9);
  edit.EditField5.Text = "+10";  // relative, inverted axis
  // The typed +10 counts on the inverted axis, so the angle is measured with negated y values
  // before and after. Delta_Angle then compares the two in degrees.
  const double before = Geometrie::Angle2Pt(b->mPtsX[3], -b->mPtsY[3], b->mPtsX[5], -b->mPtsY[5]);
  Apply(b, true);
  const double after = Geometrie::Angle2Pt(b->mPtsX[3], -b->mPtsY[3], b->mPtsX[5], -b->mPtsY[5]);
  EXPECT_NEAR(Geometrie::Delta_Angle(after * 57.29577951308232, before * 57.29577951308232), 10,
              1e-6);
  edit.Fl_Echelle_Change = true;
  edit.EditField8.Text = "0";
  Apply(b);
  EXPECT_EQ(b->Ech_Obj, 1);
  edit.SegmentEdit = 0;  // a cleared palette: the first anchor
  // A relative value: the first anchor's x of 0 becomes 0 + 1.
  edit.EditField1.Text = "+1";
  Apply(b);
  EXPECT_EQ(b->mPtsX[1], 1);
}

// The kinds whose rows the window tests do not reach: a typed length or
// position that would carry a point beyond the largest coordinate is
// answered "out of reach" and leaves the object as it was when applied;
// one just inside is taken.
TEST_F(PolygonPalette, AValueBeyondReachLeavesEachKindAsItWas) {
  auto arc = Objet_Dessin::Make<Objet_Arc>();
  arc->LPointsX = Arr({0, 10, 90});  // centre x, x radius, sweep
  arc->LPointsY = Arr({0, 0, 10});   // centre y, start, y radius
  arc->Min_Max();
  InFixtureDrawing(arc);
  auto text = Objet_Dessin::Make<Objet_String>();
  auto texture = Objet_Dessin::Make<Objet_Texture>();
  // Both kinds get the same box, with bounds entered by hand to match their two corner points.
  for (const Ref<Objet_Dessin>& o : {Ref<Objet_Dessin>(text), Ref<Objet_Dessin>(texture)}) {
    o->LPointsX = Arr({10, 50});
    o->LPointsY = Arr({20, 35});
    o->Min_x = 10;
    o->Min_y = 20;
    o->Max_x = 50;
    o->Max_y = 35;
  }
  auto composed = Objet_Dessin::Make<Objet_ComposedLine>();
  composed->LPointsX = Arr({0, 40});
  composed->LPointsY = Arr({0, 0});
  struct Case {
    const char* what;
    Ref<Objet_Dessin> object;
    std::int64_t segment;
    PaletteField* field;
    const char* beyond;
    const char* inside;
    // Reads the typed quantity back where it can be compared exactly. It is empty for the polygon
    // and the curve, which are merely checked for having changed.
    std::function<double()> value;
  };
  // The product is 10000000000000, far past the limit. The relative +999999999999 starts from x =
  // 10 and comes to 1000000000009, just too far, whereas 999999999999 typed as a plain x is
  // accepted.
  const Case cases[] = {
      {"polygon segment end",
       With<Objet_Polygon>({0, 10, 20}, {0, 0, 10}),
       2,
       &edit.EditField3,
       "10000000*1000000",
       "999999999999",
       {}},
      {"curve handle length",
       Bezier({-10, 0, 10, 90, 100, 110, 190, 200, 210}, {0, 0, 0, 10, 0, -10, 0, 0, 0}),
       4,
       &edit.EditField3,
       "10000000*1000000",
       "999999999000",
       {}},
      {"arc radius", arc, 0, &edit.EditField3, "10000000*1000000", "999999999999",
       [&] { return arc->LPointsX[1]; }},
      {"text x", text, 0, &edit.EditField1, "+999999999999", "999999999000",
       [&] { return text->LPointsX[0]; }},
      {"texture x", texture, 0, &edit.EditField1, "+999999999999", "999999999000",
       [&] { return texture->LPointsX[0]; }},
      {"composed line width", composed, 0, &edit.EditField10, "10000000*1000000", "999999999000",
       [&] { return composed->largDrawnCL; }},
  };
  double coef = 0, factor = 0;
  // The same settings as in Apply, so that the reach check and the reading of the fields judge a
  // typed value alike.
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, -1, 1, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit.SegmentEdit = c.segment;
    Show(c.object);
    // Show sets the segment back to 1 when an object is displayed for the first time, so the
    // wanted one is chosen again.
    edit.SegmentEdit = c.segment;
    const Ref<Objet_Bezier> curve = c.object.as<Objet_Bezier>();
    // Collects the coordinates that define the object. For a Bezier curve these are its control
    // points, as the list in LPointsX is derived from them.
    auto points = [&] {
      std::vector<double> v;
      auto add = [&](const auto& xs, const auto& ys) {
        for (long i = 0; i <= xs.LastIndex(); ++i) {
          v.push_back(xs[i]);
          v.push_back(ys[i]);
        }
      };
      if (curve)
        add(curve->mPtsX, curve->mPtsY);
      else
        add(c.object->LPointsX, c.object->LPointsY);
      return v;
    };
    const auto before = points();
    const double width = composed->largDrawnCL;
    c.field->Text = c.beyond;
    EXPECT_FALSE(c.object->Typed_Within_Reach(coef, factor, 0, 0, false, -1));
    // The value is applied in spite of the refusal, to show that reading the palette leaves the
    // object unchanged too.
    Apply(c.object);
    // Apply does not empty EditField10, which the composed line's case uses, so the field is
    // cleared here for every case.
    c.field->Text.clear();
    EXPECT_EQ(points(), before);
    EXPECT_EQ(composed->largDrawnCL, width);

    c.field->Text = c.inside;
    EXPECT_TRUE(c.object->Typed_Within_Reach(coef, factor, 0, 0, false, -1));
    Apply(c.object);
    c.field->Text.clear();
    if (c.value)
      EXPECT_EQ(c.value(), QString(c.inside).toDouble());
    else
      EXPECT_NE(points(), before);
  }
}

}  // namespace
