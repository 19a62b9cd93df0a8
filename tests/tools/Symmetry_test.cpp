// Action > "Symmetry with an axis": the axis dragged on the canvas, the
// selection mirrored in place about it as one undo step; the mirror of each
// kind as a table of cases; mirroring twice gives the points back.
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <cmath>
#include <random>

#include "core/CursorId.h"
#include "core/ToolId.h"
#include "document/DocumentHost.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/SymmetryTools.h"
#include "tools/TransformFixture.h"

namespace {

// Absolute tolerance for coordinates and angles that pass through rounding. Cases that use
// EXPECT_EQ instead demand the exact value, mostly where the axis is taken as exactly vertical or
// horizontal.
constexpr double kSymmetryEps = 1e-9;

// Two routes lead to the operation. MirrorAbout goes through the menu item and the pointer events,
// so the tool change, the undo step and the removal of the axis are exercised too. Mirror writes
// the axis ends into the drawing's state and calls the operation directly. The fixture has the
// same name as the scope that holds DoSymetrie, so Mirror needs the leading :: to reach it.
class Symmetry : public TransformTest {
 protected:
  // The new object is the last in the list, so Dim_Liste is its index. The tests read an arc's
  // centre from entry 0 of both arrays, its start angle from LPointsY[1] and its sweep from
  // LPointsX[2].
  std::int64_t Arc(double cx, double cy, double rx, double ry, double start, double sweep) {
    TestSupport::Building(*d)->Add_Arc(cx, cy, rx, ry, start, sweep, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  // The menu item, then the axis dragged from (x0, y0) to (x1, y1).
  void MirrorAbout(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    // A failed ASSERT returns from this helper only; the calling test goes on to its own checks.
    ASSERT_TRUE(d->HandleMenuItem("ActionSymetrie"));
    ASSERT_EQ(tools.Tool_Selected, Tool::SymmetryAxis);
    Press(x0, y0);
    // A drag to the midpoint comes first, so the axis is updated more than once before the
    // release. The division is on integers: 0 to 10 gives 5.
    Drag((x0 + x1) / 2, (y0 + y1) / 2);
    Drag(x1, y1);
    Release(x1, y1);
  }
  // The operation itself, with the axis a release leaves.
  void Mirror(double x0, double y0, double x1, double y1) {
    // The axis runs from gesture.First to snap.Last. Both take doubles here, which allows axes
    // such as x = 10 to 10.00005 that the integer pointer positions of MirrorAbout cannot give.
    d->gesture.Firstx = x0;
    d->gesture.Firsty = y0;
    d->snap.Lastx = x1;
    d->snap.Lasty = y1;
    ::Symmetry::DoSymetrie(*d);
  }
  double Angle(std::int64_t i) const { return Obj(i).cast<Objet_4Poignees>()->angle; }
};

TEST_F(Symmetry, ARectangleAboutADrawnDiagonal) {
  const std::int64_t r = Rect(10, 10, 20, 14);
  const std::int64_t other = Rect(50, 50, 60, 60);
  Select({r});
  const std::int64_t count = d->Dim_Liste;
  OneStep([&] { MirrorAbout(0, 0, 10, 10); });
  EXPECT_EQ(d->Dim_Liste, count);  // the axis is gone
  ASSERT_TRUE(Obj(r).as<Objet_Rect>());
  const std::vector<double> box = Box(r);
  // About y = x the centre (15, 12) goes to (12, 15). The box is kept unturned, still 10 wide and
  // 4 high, hence 7..17 by 13..17; the angle of 270 then stands it upright over 10..14 by 10..20.
  const std::vector<double> want{7, 13, 17, 17};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], want[k], kSymmetryEps) << k;
  EXPECT_NEAR(Angle(r), 270, kSymmetryEps);
  // Not selected, so it must be exactly where it was.
  EXPECT_EQ(Box(other), (std::vector<double>{50, 50, 60, 60}));
  // The arrow afterwards, the selection as it was.
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(Module1::IDCursor, 0);
  EXPECT_EQ(d->NbSelected, 1);
  // Selection entries count from 1; entry 0 names no object.
  EXPECT_EQ(d->Liste_Selected[1], r);
  EXPECT_TRUE(Obj(r)->isSelected);
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(Symmetry, ArcsKeepTheirSweepAndAnEllipticArcBecomesAPolygonInItsPlace) {
  const std::int64_t a = Arc(10, 0, 5, 5, 0, 90);
  const std::int64_t b = Arc(10, 0, 5, 5, 30, -60);
  const std::int64_t e = Arc(30, 20, 8, 4, 0, 120);
  // Taken before the gesture, because afterwards index e holds a polygon and the arc can no longer
  // be converted.
  const Points ellipse = PointsOf(*Geometrie::DoConvertArcToPolygon(Obj(e)));
  Obj(a)->isLocked = true;  // mirrored all the same
  Obj(e)->isLocked = true;
  Select({a, b, e});
  OneStep([&] { MirrorAbout(0, 0, 0, 10); });
  // About the vertical axis x = 0.
  EXPECT_NEAR(Obj(a)->LPointsX[0], -10, kSymmetryEps);
  EXPECT_NEAR(Obj(a)->LPointsY[0], 0, kSymmetryEps);
  // A mirror reverses the direction of travel, so the new start is the image of the old end: 2 x
  // 90 - (0 + 90) = 90. Starting there lets the sweep keep both its size and its sign.
  EXPECT_NEAR(Obj(a)->LPointsY[1], 90, 1e-9);
  EXPECT_EQ(Obj(a)->LPointsX[2], 90);
  EXPECT_EQ(Obj(b)->LPointsX[2], -60);
  EXPECT_NEAR(Obj(b)->LPointsY[1], 210, 1e-9);  // 2 x 90 - (30 - 60)
  // The polygon takes over the arc's index, and with it the selection entry and the lock.
  ASSERT_TRUE(Obj(e).as<Objet_Polygon>());
  EXPECT_FALSE(Obj(e).as<Objet_Arc>());
  EXPECT_TRUE(Obj(e)->isSelected);
  EXPECT_TRUE(Obj(e)->isLocked);
  const Points mirrored = At(e);
  ASSERT_EQ(mirrored.size(), ellipse.size());
  for (std::size_t k = 0; k < ellipse.size(); ++k) {
    EXPECT_NEAR(mirrored[k].first, -ellipse[k].first, kSymmetryEps);
    EXPECT_NEAR(mirrored[k].second, ellipse[k].second, kSymmetryEps);
  }
  EXPECT_EQ(d->Liste_Selected[3], e);
  EXPECT_TRUE(d->Index_Consistent());
}

// The operation's cases, about the axes the release leaves.
TEST_F(Symmetry, EachKindAsTheAxisGivesIt) {
  // make and check capture the fixture by reference and run only when the loop calls them, so they
  // see the drawing of their own round, not the one present when the table is built.
  struct Case {
    const char* name;
    std::function<std::int64_t()> make;
    double x0, y0, x1, y1;
    std::function<void(std::int64_t)> check;
  };
  const std::vector<Case> cases = {
      {"sweep -60 about a diagonal", [&] { return Arc(10, 0, 5, 5, 30, -60); }, 0, 0, 10, 10,
       [&](std::int64_t i) {
         EXPECT_NEAR(Obj(i)->LPointsX[0], 0, kSymmetryEps);
         EXPECT_NEAR(Obj(i)->LPointsY[0], 10, kSymmetryEps);
         // The axis is at 45 degrees: 2 x 45 - (30 - 60) = 120.
         EXPECT_NEAR(Obj(i)->LPointsY[1], 120, 1e-9);
         EXPECT_EQ(Obj(i)->LPointsX[2], -60);
       }},
      {"arc about a horizontal axis", [&] { return Arc(10, 0, 5, 5, 0, 90); }, 0, 0, 10, 0,
       [&](std::int64_t i) {
         EXPECT_NEAR(Obj(i)->LPointsX[0], 10, kSymmetryEps);
         // 2 x 0 - (0 + 90) = -90, brought into range as 270.
         EXPECT_NEAR(Obj(i)->LPointsY[1], 270, 1e-9);
       }},
      {"turned rectangle, horizontal axis",
       [&] {
         const std::int64_t r = Rect(10, 10, 20, 14);
         Obj(r).as<Objet_Rect>()->angle = 30;
         Obj(r)->Min_Max();
         return r;
       },
       0, 0, 10, 0,
       [&](std::int64_t i) {
         const std::vector<double> b = Box(i);
         // The centre (15, 12) goes to (15, -12) and the 10 by 4 size stays.
         const std::vector<double> want{10, -14, 20, -10};
         for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], want[k], kSymmetryEps) << k;
         // The mirror image of 30 is -30; a rectangle looks the same after a half turn, so 180 -
         // 30 = 150 describes the same shape.
         EXPECT_NEAR(Angle(i), 150, kSymmetryEps);
       }},
      {"vertical axis: an angle just off 0", [&] { return Rect(10, 10, 20, 14); }, 0, 0, 0, 10,
       [&](std::int64_t i) {
         // EXPECT_NEAR would also accept exactly 0 or a value just below it; the two bounds pin a
         // tiny positive remainder.
         EXPECT_GT(Angle(i), 0);
         EXPECT_LT(Angle(i), 1e-12);
         EXPECT_NEAR(Box(i)[0], -20, kSymmetryEps);
       }},
      {"axis of no length", [&] { return Oval(10, 10, 20, 14); }, 5, 5, 5, 5,
       [&](std::int64_t i) {
         const std::vector<double> b = Box(i);
         // The centre (15, 12) goes to (-5, 12), as about x = 5, while the angle becomes 180, as a
         // horizontal axis gives.
         EXPECT_NEAR((b[0] + b[2]) / 2, -5, kSymmetryEps);
         EXPECT_NEAR((b[1] + b[3]) / 2, 12, kSymmetryEps);
         EXPECT_NEAR(Angle(i), 180, kSymmetryEps);
       }},
      {"text turned, never reflected",
       [&] {
         TestSupport::Building(*d)->Add_String("Mirror", 10, 10, TextFormat{.size = 12},
                                               ObjectStyle{.lineColour = 7});
         d->Hierarchise_Objets(d->Dim_Liste);
         return d->Dim_Liste;
       },
       0, 0, 10, 0, [&](std::int64_t i) { EXPECT_NEAR(Angle(i), 180, kSymmetryEps); }},
      {"nearly vertical axis", [&] { return Line(3, 7, 5, 9); }, 10, 0, 10.00005, 50,
       [&](std::int64_t i) {
         // The axis leans by 0.00005 over 50 and is taken as x = 10: 3 becomes 17 and 5 becomes
         // 15. The comparison is exact, so any trace of the lean in the result would fail.
         EXPECT_EQ(At(i), (Points{{17, 7}, {15, 9}}));
       }},
      {"nearly horizontal axis", [&] { return Line(3, 7, 5, 9); }, 0, 5, 100, 5.0005,
       [&](std::int64_t i) {
         // Taken as y = 5: 7 becomes 3 and 9 becomes 1, with x untouched.
         EXPECT_EQ(At(i), (Points{{3, 3}, {5, 1}}));
       }},
      {"texture strokes about x = 30",
       [&] {
         auto t = Objet_Dessin::Make<Objet_Texture>();
         t->Tabx = CheckedArray<double>{10, 20};
         t->Taby = CheckedArray<double>{10, 10};
         TestSupport::Building(*d)->Add_StoredObject(t, ObjectStyle{.width = 1});
         d->Hierarchise_Objets(d->Dim_Liste);
         return d->Dim_Liste;
       },
       30, 0, 30, 10,
       [&](std::int64_t i) {
         const auto t = Obj(i).as<Objet_Texture>();
         // The strokes keep their order, 10 to 50 and 20 to 40, while the object's own two points
         // come out with the smaller x first.
         EXPECT_EQ(t->Tabx, (CheckedArray<double>{50, 40}));
         EXPECT_EQ(At(i), (Points{{40, 10}, {50, 10}}));
       }},
      {"picture keeps its angle",
       [&] {
         TestSupport::Building(*d)->Add_Pict(Ref<Picture>::make(4, 4), 10, 10, 30, 20, "");
         d->Hierarchise_Objets(d->Dim_Liste);
         Obj(d->Dim_Liste).cast<Objet_4Poignees>()->angle = 30;
         Obj(d->Dim_Liste)->Min_Max();
         return d->Dim_Liste;
       },
       0, 0, 0, 10,
       [&](std::int64_t i) {
         // Only the box moves, 10..30 to -30..-10; the angle is still the 30 set above.
         EXPECT_EQ(Angle(i), 30);
         EXPECT_EQ(Box(i), (std::vector<double>{-30, 10, -10, 20}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run by hand for each case, before make, so that the object is added to the drawing SetUp
    // leaves.
    SetUp();
    const std::int64_t i = c.make();
    Select({i});
    Mirror(c.x0, c.y0, c.x1, c.y1);
    c.check(i);
    EXPECT_FALSE(Crashed());
  }
}

TEST_F(Symmetry, PointListsKeepTheirOrderAndTheirArrowHeads) {
  const std::int64_t p = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  Obj(p)->AArrow(Module1::Tab_Fleche[1], true, false);
  Select({p});
  Mirror(20, 0, 20, 10);
  EXPECT_EQ(At(p), (Points{{40, 0}, {30, 0}, {30, 10}, {40, 0}}));  // still closed
  // The points are not reversed, so the head set at one end must stay with that end.
  EXPECT_TRUE(Obj(p).as<Objet_Polygon>()->FlecheD);
  EXPECT_FALSE(Obj(p).as<Objet_Polygon>()->FlecheF);
}

// Mirroring twice about the same axis gives every point back.
TEST_F(Symmetry, TwiceGivesThePointsBack) {
  // A fixed seed repeats the same rounds with a given toolchain. The order in which arguments such
  // as the four of Line are drawn is left to the compiler, so coordinates may differ between
  // builds.
  std::mt19937 rng(1848);
  std::uniform_real_distribution<double> u(-500, 500);
  auto pts = [&](int n) {
    Points p;
    for (int k = 0; k < n; ++k) p.emplace_back(u(rng), u(rng));
    return p;
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    SetUp();
    const std::int64_t line = Line(u(rng), u(rng), u(rng), u(rng));
    const std::int64_t poly = Polygon(pts(7));
    TestSupport::Building(*d)->Add_Spline(0, 0, 1, 1, ObjectStyle{.width = 1});
    const std::int64_t spline = d->Dim_Liste;
    {
      const Points sp = pts(5);
      Objet_Dessin& s = *Obj(spline);
      // Redim takes the last index, not a count: 4 makes room for the five points 0 to 4 that
      // replace the placeholder ends.
      s.LPointsX.Redim(4);
      s.LPointsY.Redim(4);
      for (long k = 0; k < 5; ++k) {
        s.LPointsX[k] = sp[static_cast<std::size_t>(k)].first;
        s.LPointsY[k] = sp[static_cast<std::size_t>(k)].second;
      }
      // The points were written directly into the arrays, so the bounds are worked out again
      // before the object is placed in the hierarchy.
      s.Min_Max();
      d->Hierarchise_Objets(spline);
    }
    const std::int64_t bezier = Bezier(pts(7));
    auto t = Objet_Dessin::Make<Objet_Texture>();
    for (const auto& [x, y] : pts(6)) {
      t->Tabx.Append(x);
      t->Taby.Append(y);
    }
    TestSupport::Building(*d)->Add_StoredObject(t, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    const std::int64_t texture = d->Dim_Liste;
    Select({line, poly, spline, bezier, texture});
    const Points l0 = At(line), p0 = At(poly), s0 = At(spline);
    const auto c0 = Obj(bezier).as<Objet_Bezier>()->mPtsX;
    const auto c1 = Obj(bezier).as<Objet_Bezier>()->mPtsY;
    const CheckedArray<double> tx = t->Tabx, ty = t->Taby;
    const double ax = u(rng), ay = u(rng), bx = u(rng), by = u(rng);
    Mirror(ax, ay, bx, by);
    // Works on the selection the first call leaves, so that call must keep all five objects
    // selected under their indices.
    Mirror(ax, ay, bx, by);
    auto near = [](double a, double b) {
      // Relative to the original value, but never tighter than 1e-9: at 500 it allows 5e-7.
      return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
    };
    auto same = [&](const Points& got, const Points& want) {
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_TRUE(near(got[k].first, want[k].first)) << k;
        EXPECT_TRUE(near(got[k].second, want[k].second)) << k;
      }
    };
    same(At(line), l0);
    same(At(poly), p0);
    same(At(spline), s0);
    const auto& curve = *Obj(bezier).as<Objet_Bezier>();
    // LastIndex is itself a valid index, hence <=. A curve is compared by its control points, not
    // by the At points used for the other kinds.
    for (long k = 0; k <= c0.LastIndex(); ++k) {
      EXPECT_TRUE(near(curve.mPtsX[k], c0[k]));
      EXPECT_TRUE(near(curve.mPtsY[k], c1[k]));
    }
    for (long k = 0; k <= tx.LastIndex(); ++k) {
      EXPECT_TRUE(near(t->Tabx[k], tx[k]));
      EXPECT_TRUE(near(t->Taby[k], ty[k]));
    }
  }
}

// A failure part-way keeps what was mirrored, records it as the release's
// step, and brings the tool's pointer back instead of the wait pointer.
TEST_F(Symmetry, AFailurePartWayBringsThePointerBack) {
  // The run without a failure comes first and must end with the same line and the same pointer.
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    SetUp();
    d->Event_Activated();
    const std::int64_t a = Line(0, 0, 10, 0);
    Select({a});
    // An entry naming no object, reached after the line.
    if (fail) {
      // Written past the usual selection calls, with the count raised to match, so the operation
      // goes on from the line to entry 99.
      DrawingTestAccess::Liste_Selected(*d).Append(99);
      DrawingTestAccess::NbSelected(*d) = 2;
    }
    Module1::IDCursor = Cursor::Select;  // the arrow tool's
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // Override cursors form a stack; after emptying it, this one level plays the axis tool's
    // pointer, and cur_Cursor is set to agree with it.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    Module1::cur_Cursor = Cursor::CrossCentre;
    Mirror(20, 0, 20, 10);
    // Expected in both runs: the failure does not undo the line already mirrored, 0 to 40 and 10
    // to 30.
    EXPECT_EQ(At(a), (Points{{40, 0}, {30, 0}}));
    EXPECT_EQ(Crashed(), fail);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_NE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Module1::cur_Cursor, Cursor::Arrow);
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // The failing run's message is expected, so it is not left behind.
    ui->messages.clear();
  }
}

// A single line of no length, mirrored, is not taken for a stroke of the
// axis gesture and thrown away.
TEST_F(Symmetry, AMirroredObjectWithoutSizeStays) {
  const std::int64_t a = Line(5, 5, 5, 5);
  Select({a});
  // The whole gesture is needed here, since it is the release that could discard an object without
  // size.
  MirrorAbout(20, 0, 20, 30);
  // One object means that the axis is gone and the line is still there.
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(At(a), (Points{{35, 5}, {35, 5}}));
}

}  // namespace
