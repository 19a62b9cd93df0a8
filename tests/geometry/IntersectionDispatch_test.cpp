// The dispatcher: every pair of kinds, both orders, turned and unturned
// boxes, reaches one pair snap with the objects in the order it expects,
// and gives that snap's result; objects without a kind never snap.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "SnapTestSupport.h"
#include "geometry/PairSnaps.h"

namespace {

using namespace Geometrie;
using namespace SnapTest;
using GeoTest::Arc;
using GeoTest::Poly;
using GeoTest::Spline;

// The dispatch table as the rule states it: rows the first object's kind,
// columns the second's, in the order polygon, spline, line, box, oval, arc.
const char* const ExpectedTable[6][6] = {
    {"Polygon_Polygon", "Polygon_Spline", "Polygon_Line", "Polygon_Rect", "Polygon_Oval",
     "Polygon_Arc"},
    {"Polygon_Spline swapped", "Spline_Spline", "Spline_Line", "Spline_Rect", "Spline_Oval",
     "Spline_Arc"},
    {"Polygon_Line swapped", "Spline_Line swapped", "Line_Line", "Line_Rect", "Line_Oval",
     "Line_Arc"},
    {"Polygon_Rect swapped", "Spline_Rect swapped", "Line_Rect swapped", "Rect_Rect", "Rect_Oval",
     "Rect_Arc"},
    {"Polygon_Oval swapped", "Spline_Oval swapped", "Line_Oval swapped", "Rect_Oval swapped",
     "Oval_Oval", "Oval_Arc"},
    {"Polygon_Arc swapped", "Spline_Arc swapped", "Line_Arc swapped", "Rect_Arc swapped",
     "Oval_Arc swapped", "Arc_Arc"},
};

using Routine = std::function<SnapResult(const Obj&, const Obj&, double, double)>;
const std::map<std::string, std::pair<PairSnap, Routine>>& Routines() {
  static const std::map<std::string, std::pair<PairSnap, Routine>> all = {
      {"Polygon_Polygon", {PairSnap::Polygon_Polygon, Intersection_Polygon_Polygon}},
      {"Polygon_Spline",
       {PairSnap::Polygon_Spline,
        [](const Obj& a, const Obj& b, double px, double py) {
          return Intersection_Polygon_Spline(a, b.cast<Objet_Spline>(), px, py);
        }}},
      {"Polygon_Line", {PairSnap::Polygon_Line, Intersection_Polygon_Line}},
      {"Polygon_Rect", {PairSnap::Polygon_Rect, Intersection_Polygon_Rect}},
      {"Polygon_Oval", {PairSnap::Polygon_Oval, Intersection_Polygon_Oval}},
      {"Polygon_Arc", {PairSnap::Polygon_Arc, Intersection_Polygon_Arc}},
      {"Spline_Spline",
       {PairSnap::Spline_Spline,
        [](const Obj& a, const Obj& b, double px, double py) {
          return Intersection_Spline_Spline(a.cast<Objet_Spline>(), b.cast<Objet_Spline>(), px, py);
        }}},
      {"Spline_Line",
       {PairSnap::Spline_Line,
        [](const Obj& a, const Obj& b, double px, double py) {
          return Intersection_Spline_Line(a.cast<Objet_Spline>(), b, px, py);
        }}},
      {"Spline_Rect",
       {PairSnap::Spline_Rect,
        [](const Obj& a, const Obj& b, double px, double py) {
          return Intersection_Spline_Rect(a.cast<Objet_Spline>(), b, px, py);
        }}},
      {"Spline_Oval",
       {PairSnap::Spline_Oval,
        [](const Obj& a, const Obj& b, double px, double py) {
          return Intersection_Spline_Oval(a.cast<Objet_Spline>(), b, px, py);
        }}},
      {"Spline_Arc",
       {PairSnap::Spline_Arc,
        [](const Obj& a, const Obj& b, double px, double py) {
          return Intersection_Spline_Arc(a.cast<Objet_Spline>(), b, px, py);
        }}},
      {"Line_Line", {PairSnap::Line_Line, Intersection_Line_Line}},
      {"Line_Rect", {PairSnap::Line_Rect, Intersection_Line_Rect}},
      {"Line_Oval", {PairSnap::Line_Oval, Intersection_Line_Oval}},
      {"Line_Arc", {PairSnap::Line_Arc, Intersection_Line_Arc}},
      {"Rect_Rect", {PairSnap::Rect_Rect, Intersection_Rect_Rect}},
      {"Rect_Oval", {PairSnap::Rect_Oval, Intersection_Rect_Oval}},
      {"Rect_Arc", {PairSnap::Rect_Arc, Intersection_Rect_Arc}},
      {"Oval_Oval", {PairSnap::Oval_Oval, Intersection_Oval_Oval}},
      {"Oval_Arc", {PairSnap::Oval_Arc, Intersection_Oval_Arc}},
      {"Arc_Arc", {PairSnap::Arc_Arc, Intersection_Arc_Arc}},
  };
  return all;
}

struct Sample {
  const char* name;
  int row;  // its kind's row in the table
  Obj object;
  Obj snapsAs;  // what the pair snaps read: a turned box's outline
};

class Dispatch : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    front.snap.AccrocheCarre = 25;  // radius 5
    front.display.Coef_Zoom = 2;    // eight pixels: 4 units
  }

  // Objects of every kind through P = (50, 50), each crossing the others there.
  std::vector<Sample> Samples() {
    const double t = 30 / 57.29577951308232;
    // A box turned 30 degrees with the middle of its first side on P.
    const auto turned = B(25, 48.660254037844386, 65, 68.660254037844386, 30);
    const auto turnedRound = B<Objet_RRect>(35, 48.660254037844386, 75, 68.660254037844386, -30);
    turnedRound->Diam1 = turnedRound->Diam2 = 4;
    turnedRound->Min_Max();
    // An oval turned 30 degrees through P, between two points of its outline.
    const double lx = 30 * std::cos(0.1), ly = 20 * std::sin(0.1);
    const double cx = 50 - (lx * std::cos(t) - ly * std::sin(t));
    const double cy = 50 - (lx * std::sin(t) + ly * std::cos(t));
    const auto turnedOval = B<Objet_Oval>(cx - 30, cy - 20, cx + 30, cy + 20, 30);
    const auto rounded = B<Objet_RRect>(0, 50, 100, 150);
    return {
        {"polygon", 0, Poly({0, 100}, {0, 100}), nullptr},
        {"bezier", 0, Poly<Objet_Bezier>({0, 100}, {80, 20}), nullptr},
        {"spline", 1, Spline({0, 100}, {100, 0}), nullptr},
        {"spline 2", 1, Spline({20, 80}, {0, 100}), nullptr},
        {"line", 2, L(0, 50, 100, 50), nullptr},
        {"line 2", 2, L(0, 25, 100, 75), nullptr},
        {"rect", 3, B(50, 0, 150, 100), nullptr},
        {"rounded rect", 3, rounded, nullptr},
        {"oval", 4, Circle(80, 90, 50), nullptr},
        {"oval 2", 4, Circle(20, 90, 50), nullptr},
        {"arc", 5, Arc(10, 80, 50, 50, 270, 90), nullptr},
        {"arc 2", 5, Arc(90, 80, 50, 50, 180, 90), nullptr},
        {"turned rect", 0, turned, DoConvertRectToPolygon(turned)},
        {"turned rounded rect", 0, turnedRound, turnedRound->Outline()},
        {"turned oval", 0, turnedOval, turnedOval->Outline()},
    };
  }
};

TEST_F(Dispatch, EveryPairReachesItsRoutineInTheOrderItExpects) {
  const auto samples = Samples();
  int hits = 0;
  for (const Sample& a : samples) {
    for (const Sample& b : samples) {
      if (&a == &b) continue;
      SCOPED_TRACE(std::string(a.name) + " with " + b.name);
      std::string expected = ExpectedTable[a.row][b.row];
      const bool swapped = expected.ends_with(" swapped");
      if (swapped) expected.resize(expected.size() - 8);
      const auto& [routine, run] = Routines().at(expected);

      const SnapRoute route = Intersection_Route(a.object.get(), b.object.get());
      EXPECT_EQ(route.routine, routine);
      EXPECT_EQ(route.swapped, swapped);

      const Obj& first = a.snapsAs ? a.snapsAs : a.object;
      const Obj& second = b.snapsAs ? b.snapsAs : b.object;
      const bool direct =
          swapped ? Snap(run, second, first, 50.6, 50.8) : Snap(run, first, second, 50.6, 50.8);
      const double x = pointer.x, y = pointer.y;
      ASSERT_EQ(Snap(Intersection_Objets, a.object, b.object, 50.6, 50.8), direct);
      EXPECT_EQ(Bits(pointer.x), Bits(x));
      EXPECT_EQ(Bits(pointer.y), Bits(y));
      if (direct) {
        ++hits;
        EXPECT_NEAR_AT(50, 50, 0.5);  // an outline polygon runs a little inside its curve
      }
      // Different kinds give the same answer whichever comes first.
      if (a.row != b.row) {
        EXPECT_EQ(Snap(Intersection_Objets, b.object, a.object, 50.6, 50.8), direct);
        EXPECT_EQ(Bits(pointer.x), Bits(x));
        EXPECT_EQ(Bits(pointer.y), Bits(y));
      }
    }
  }
  // All cross at P; only the box pair read the wrong way round misses it.
  EXPECT_GE(hits, 200);
}

TEST_F(Dispatch, ATurnedRectangleSnapsOnItsTurnedSides) {
  const auto turned = B(25, 48.660254037844386, 65, 68.660254037844386, 30);
  const auto line = L(0, 50, 100, 50);
  EXPECT_TRUE(Snap(Intersection_Objets, turned, line, 50.5, 50.5));
  EXPECT_NEAR_AT(50, 50, 1e-9);
  // The unturned box would have had no crossing there.
  EXPECT_FALSE(Snap(Intersection_Line_Rect, line, turned, 50.5, 50.5));

  // Without its outline (no turned corners yet) a turned rounded rectangle
  // has nothing to offer.
  const auto rounded = B<Objet_RRect>(25, 48.660254037844386, 65, 68.660254037844386, 30);
  rounded->LocalPointsX.clear();
  rounded->LocalPointsY.clear();
  ASSERT_FALSE(rounded->Outline());
  EXPECT_FALSE(Snap(Intersection_Objets, line, rounded, 50.5, 50.5));

  // An angle that is not a number leaves the box unturned.
  const auto box = B(50, 0, 150, 100);
  box->angle = std::nan("");
  EXPECT_EQ(Intersection_Route(box.get(), line.get()).routine, PairSnap::Line_Rect);
  EXPECT_TRUE(Snap(Intersection_Objets, box, line, 50.5, 50.5));
  EXPECT_AT(50, 50);
}

TEST_F(Dispatch, TextsPicturesAndTexturesNeverSnap) {
  const Obj others[] = {B<Objet_String>(40, 40, 60, 60), B<Objet_Picture>(40, 40, 60, 60),
                        GeoTest::Texture({40, 60, 50, 50}, {50, 50, 40, 60})};
  const auto samples = Samples();
  GeoTest::ClearLog();
  for (const Obj& other : others) {
    EXPECT_EQ(Intersection_Route(other.get(), other.get()).routine, PairSnap::None);
    EXPECT_FALSE(Snap(Intersection_Objets, other, other, 50, 50));
    for (const Sample& s : samples) {
      EXPECT_FALSE(Snap(Intersection_Objets, other, s.object, 50, 50));
      EXPECT_FALSE(Snap(Intersection_Objets, s.object, other, 50, 50));
    }
  }
  EXPECT_FALSE(Snap(Intersection_Objets, Obj(), samples[0].object, 50, 50));
  EXPECT_TRUE(GeoTest::Log().isEmpty());
}

TEST_F(Dispatch, AFailureInAPairSnapWithoutHandlerIsTheDispatchers) {
  Module1::Activ_FDessin = nullptr;
  EXPECT_FALSE(Snap(Intersection_Objets, B(0, 0, 10, 10), B(-5, 5, 15, 15), 0, 5));
  EXPECT_TRUE(GeoTest::Reported("Geometrie:Intersection_Objets"));
}

}  // namespace
