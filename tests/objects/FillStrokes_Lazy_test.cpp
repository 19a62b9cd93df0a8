// Fill strokes are built when first needed (drawn, hit-tested, converted)
// rather than with every new shape. Built late, they are the strokes that
// building them at every edit gave, for every kind that has them; an edit
// of the shape or of the fill drops them.
#include <functional>
#include <vector>

#include "PointListTestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Arc_Geometry.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Texture.h"

using namespace PolyTest;

namespace {

class FillStrokesLazy : public PointListTest {};

template <class T>
Ref<Objet_Dessin> BoxShape(double x0, double y0, double x1, double y1, double angle = 0) {
  Ref<T> o = Objet_Dessin::Make<T>(nullptr);
  o->LPointsX = Arr({x0, x1});
  o->LPointsY = Arr({y0, y1});
  o->angle = angle;
  return o;
}

template <class T>
Ref<Objet_Dessin> PointShape(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<T> o = Objet_Dessin::Make<T>(nullptr);
  o->LPointsX = Arr(xs);
  o->LPointsY = Arr(ys);
  return o;
}

struct Shape {
  const char* name;
  std::function<Ref<Objet_Dessin>()> make;
};

std::vector<Shape> Shapes() {
  return {
      {"rectangle", [] { return BoxShape<Objet_Rect>(10, 20, 110, 80); }},
      {"turned rectangle", [] { return BoxShape<Objet_Rect>(10, 20, 110, 80, 30); }},
      {"oval", [] { return BoxShape<Objet_Oval>(10, 20, 110, 80); }},
      {"rounded rectangle",
       [] {
         Ref<Objet_Dessin> o = BoxShape<Objet_RRect>(10, 20, 110, 80);
         o.cast<Objet_RRect>()->Diam1 = 20;
         o.cast<Objet_RRect>()->Diam2 = 10;
         return o;
       }},
      {"concave polygon",
       [] {
         return PointShape<Objet_Polygon>({0, 90, 90, 60, 60, 30, 30, 0, 0},
                                          {0, 0, 70, 70, 20, 20, 70, 70, 0});
       }},
      {"spline",
       [] {
         return PointShape<Objet_Spline>({0, 40, 90, 60, 0}, {0, 60, 10, 80, 0});
       }},
      {"bezier",
       [] {
         Ref<Objet_Bezier> b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
         b->mPtsX = Arr({0, 0, 10, 80, 90, 90});
         b->mPtsY = Arr({0, 0, 60, 60, 0, 0});
         b->CalculCubicBezier();
         return Ref<Objet_Dessin>(b);
       }},
      {"arc",
       [] {
         Ref<Objet_Arc> a = Objet_Dessin::Make<Objet_Arc>(nullptr);
         a->LPointsX = Arr({50, 40, 120});
         a->LPointsY = Arr({50, 30, 30});
         return Ref<Objet_Dessin>(a);
       }},
  };
}

struct Fill {
  const char* name;
  std::function<void(Objet_Dessin&)> apply;
};

std::vector<Fill> Fills() {
  return {
      {"hatch", [](Objet_Dessin& o) { o.Affecte_Hatch(45, 3, 0, 0, 0, 0, 0.25); }},
      {"cross hatch", [](Objet_Dessin& o) { o.Affecte_Hatch(30, 4, 1, 120, 5, 0, 0.5); }},
      {"texture",
       [](Objet_Dessin& o) {
         // A tile of a cross in a 10 by 10 square.
         auto t = Ref<TTexture>::make();
         t->PasdeduplicationX = 10;
         t->PasdeduplicationY = 10;
         t->New_Line(0, 0, 10, 10);
         t->New_Line(0, 10, 10, 0);
         o.Affecte_Texture(t, 1, 0.25);
       }},
  };
}

void ExpectSameStrokes(const Ref<Objet_Texture>& late, const Ref<Objet_Texture>& atOnce) {
  ASSERT_EQ(static_cast<bool>(late), static_cast<bool>(atOnce));
  if (!late) return;
  ASSERT_EQ(late->Tabx.Count(), atOnce->Tabx.Count());
  long differing = 0;
  for (long i = 0; i < late->Tabx.Count(); ++i)
    if (std::abs(late->Tabx[i] - atOnce->Tabx[i]) > 1e-7 ||
        std::abs(late->Taby[i] - atOnce->Taby[i]) > 1e-7)
      ++differing;
  EXPECT_EQ(differing, 0);
}

void ExpectSameBounds(const Objet_Dessin& late, const Objet_Dessin& atOnce) {
  EXPECT_EQ(late.Min_x, atOnce.Min_x);
  EXPECT_EQ(late.Min_y, atOnce.Min_y);
  EXPECT_EQ(late.Max_x, atOnce.Max_x);
  EXPECT_EQ(late.Max_y, atOnce.Max_y);
}

// Each pair of objects gets the same edits; one builds its strokes at once
// after each edit, as every edit did before, the other only when asked.
TEST_F(FillStrokesLazy, BuiltLateTheyAreTheStrokesBuiltAtEachEdit) {
  for (const Shape& shape : Shapes()) {
    for (const Fill& fill : Fills()) {
      SCOPED_TRACE(std::string(shape.name) + ", " + fill.name);
      const Ref<Objet_Dessin> atOnce = shape.make();
      const Ref<Objet_Dessin> late = shape.make();
      const bool arc = static_cast<bool>(late.as<Objet_Arc>());
      for (const Ref<Objet_Dessin>& o : {atOnce, late}) {
        fill.apply(*o);
        o->Min_Max();
      }
      atOnce->Update_FillStrokes();
      ASSERT_TRUE(atOnce->mObj_Texture());
      // Nothing is built until needed, an arc's strokes included.
      EXPECT_FALSE(late->mObj_Texture());
      if (arc) {
        SCOPED_TRACE("arc bounds");
        ExpectSameBounds(*late, *atOnce);
      }
      {
        SCOPED_TRACE("new fill");
        ExpectSameStrokes(late->FillStrokes(), atOnce->mObj_Texture());
      }
      // Built strokes are carried along by a move.
      atOnce->Deplace(13.5, -7.25);
      late->Deplace(13.5, -7.25);
      {
        SCOPED_TRACE("moved");
        ExpectSameStrokes(late->FillStrokes(), atOnce->mObj_Texture());
      }
      // A new shape and a new fill drop the strokes.
      for (const Ref<Objet_Dessin>& o : {atOnce, late}) {
        o->LPointsX[1] = o->LPointsX[1] + 9;
        o->Min_Max();
      }
      atOnce->Update_FillStrokes();
      EXPECT_FALSE(late->mObj_Texture());
      {
        SCOPED_TRACE("new shape");
        ExpectSameStrokes(late->FillStrokes(), atOnce->mObj_Texture());
      }
      for (const Ref<Objet_Dessin>& o : {atOnce, late}) o->Affecte_Hatch(0, 6, 0, 0, 0, 0, 0.25);
      atOnce->Update_FillStrokes();
      {
        SCOPED_TRACE("other hatch");
        ExpectSameStrokes(late->FillStrokes(), atOnce->mObj_Texture());
      }
      // Strokes not built yet when the shape moves come for its new place.
      for (const Ref<Objet_Dessin>& o : {atOnce, late}) {
        o->Affecte_Hatch(45, 3, 0, 0, 0, 0, 0.25);
        o->Min_Max();
        o->Deplace(-4.5, 2);
      }
      atOnce->Update_FillStrokes();
      {
        SCOPED_TRACE("moved before built");
        ExpectSameStrokes(late->FillStrokes(), atOnce->mObj_Texture());
      }
    }
  }
}

// A spline given its fill before its first Min_Max has no curve yet: its
// strokes were clipped to an outline without points, which failed.
TEST_F(FillStrokesLazy, ASplineFilledBeforeItsCurveExistsClipsToItsCurve) {
  const Ref<Objet_Dessin> measured =
      PointShape<Objet_Spline>({0, 40, 90, 60, 0}, {0, 60, 10, 80, 0});
  measured->Min_Max();
  const Ref<Objet_Dessin> s = PointShape<Objet_Spline>({0, 40, 90, 60, 0}, {0, 60, 10, 80, 0});
  s->Min_x = measured->Min_x;
  s->Min_y = measured->Min_y;
  s->Max_x = measured->Max_x;
  s->Max_y = measured->Max_y;
  s->Affecte_Hatch(45, 3, 0, 0, 0, 0, 0.25);
  s->Update_FillStrokes();  // as drawing it before its first Min_Max does
  EXPECT_FALSE(Reported("Module1:do_CutTextureWithPolygon"));
  const Ref<Objet_Texture> early = s->FillStrokes();
  ASSERT_TRUE(early);
  s->Min_Max();
  s->Update_FillStrokes();
  ExpectSameStrokes(early, s->mObj_Texture());
  EXPECT_FALSE(Reported("Module1:do_CutTextureWithPolygon"));
}

// In the order a program making objects may take (the fill before the first
// Min_Max), with the strokes asked for at every step: no kind fails.
TEST_F(FillStrokesLazy, StrokesAskedForBeforeTheFirstMinMaxFailNowhere) {
  for (const Shape& shape : Shapes()) {
    for (const Fill& fill : Fills()) {
      SCOPED_TRACE(std::string(shape.name) + ", " + fill.name);
      const Ref<Objet_Dessin> o = shape.make();
      fill.apply(*o);
      o->Update_FillStrokes();
      o->Min_Max();
      o->Update_FillStrokes();
      EXPECT_TRUE(o->FillStrokes());
      EXPECT_FALSE(Reported("Module1:do_CutTextureWithPolygon"));
    }
  }
}

// An arc's bounds take in its centre when it is filled or its fill leaves
// strokes in the sector: that is known without building the strokes, and
// is what the strokes, once built, say. A new fill or shape refits them.
TEST_F(FillStrokesLazy, AnArcsBoundsTakeInTheCentreExactlyWhenItsFillLeavesStrokes) {
  struct Case {
    const char* name;
    double rx, ry, start, sweep;
    double spacing;  // of a 45 degree hatch; 0 for no fill
    bool filled;
    bool centre;  // whether the centre lies in the bounds
  };
  const Case cases[] = {
      {"hatched", 40, 30, 30, 90, 3, false, true},
      {"hatch too sparse for the sector", 40, 30, 30, 90, 500, false, false},
      {"a single stroke", 6, 6, 30, 90, 5, false, false},
      {"filled, hatch too sparse", 40, 30, 30, 90, 500, true, true},
      {"no fill", 40, 30, 30, 90, 0, false, false},
      {"full turn", 40, 30, 0, 360, 3, false, true},
      {"backwards sweep", 25, 45, 200, -100, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Objet_Arc> a = Objet_Dessin::Make<Objet_Arc>(nullptr);
    a->LPointsX = Arr({100, c.rx, c.sweep});
    a->LPointsY = Arr({200, c.start, c.ry});
    a->isRempli = c.filled;
    if (c.spacing > 0) a->Affecte_Hatch(45, c.spacing, 0, 0, 0, 0, 0.25);
    a->Min_Max();
    EXPECT_FALSE(a->mObj_Texture());
    const ArcGeometry::Box withCentre =
        ArcGeometry::Bounds(100, 200, c.rx, c.ry, a->LPointsY[1], a->LPointsX[2], true);
    const ArcGeometry::Box without =
        ArcGeometry::Bounds(100, 200, c.rx, c.ry, a->LPointsY[1], a->LPointsX[2], false);
    const ArcGeometry::Box& expected = c.centre ? withCentre : without;
    EXPECT_EQ(a->Min_x, expected.minx);
    EXPECT_EQ(a->Min_y, expected.miny);
    EXPECT_EQ(a->Max_x, expected.maxx);
    EXPECT_EQ(a->Max_y, expected.maxy);
    // The strokes built late agree with the bounds.
    EXPECT_EQ(c.filled || static_cast<bool>(a->FillStrokes()), c.centre);
    if (c.name == std::string("a single stroke")) {
      // A denser hatch leaves strokes: the bounds take in the centre, and
      // the strokes are the new hatch's.
      a->Affecte_Hatch(45, 0.5, 0, 0, 0, 0, 0.25);
      EXPECT_FALSE(a->mObj_Texture());
      EXPECT_EQ(a->Min_x, withCentre.minx);
      EXPECT_EQ(a->Min_y, withCentre.miny);
      EXPECT_EQ(a->Max_x, withCentre.maxx);
      EXPECT_EQ(a->Max_y, withCentre.maxy);
      const Ref<Objet_Arc> twin = Objet_Dessin::Make<Objet_Arc>(nullptr);
      twin->LPointsX = a->LPointsX;
      twin->LPointsY = a->LPointsY;
      twin->Affecte_Hatch(45, 0.5, 0, 0, 0, 0, 0.25);
      twin->Calcul_Texture();
      ASSERT_TRUE(twin->mObj_Texture());
      ExpectSameStrokes(a->FillStrokes(), twin->mObj_Texture());
      EXPECT_GT(a->FillStrokes()->Tabx.Count(), 4);
    }
  }
}

}  // namespace
