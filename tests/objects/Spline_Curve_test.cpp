// The spline's curve: sampling by repeated addition, closure, padding on a
// copy, thinning, and bounds over the curve.
#include <algorithm>
#include <utility>
#include <vector>

#include "PointListTestSupport.h"
#include "geometry/Geometrie_CurveConversions.h"

using namespace PolyTest;

namespace {

class SplineCurve : public PointListTest {};

// The interior sample at the 39th step of a straight span, its parameter
// reached by repeated addition as the curve does.
double LastInteriorOnSegment(double p0, double p1) {
  double t = 0;
  for (int j = 0; j < 39; ++j) t = t + 0.025;
  const double a = t - 0, b = 1 - a;
  return a * p1 + b * p0 + ((a * a * a - a) * 0 + (b * b * b - b) * 0) / 6;
}

TEST_F(SplineCurve, OnePointIsItsOwnCurve) {
  const auto s = With<Objet_Spline>({4}, {5});
  EXPECT_EQ(s->LocalPointsX(), Arr({4}));
  EXPECT_EQ(s->LocalPointsY(), Arr({5}));
}

TEST_F(SplineCurve, TwoPointsThinToTheEndsAndTheLastSample) {
  const auto s = With<Objet_Spline>({0, 10}, {0, 20});
  ASSERT_EQ(s->LocalPointsX().Count(), 3);
  EXPECT_EQ(s->LocalPointsX()[0], 0);
  EXPECT_EQ(s->LocalPointsX()[1], LastInteriorOnSegment(0, 10));
  EXPECT_EQ(s->LocalPointsY()[1], LastInteriorOnSegment(0, 20));
  EXPECT_EQ(s->LocalPointsX()[2], 10);
  EXPECT_EQ(s->LocalPointsY()[2], 20);
}

TEST_F(SplineCurve, EquallySpacedCollinearPointsKeepThreeEntries) {
  const auto s = With<Objet_Spline>({0, 10, 20, 30}, {0, 5, 10, 15});
  ASSERT_EQ(s->LocalPointsX().Count(), 3);
  EXPECT_EQ(s->LocalPointsX()[0], 0);
  EXPECT_NEAR(s->LocalPointsX()[1], 29.75, 1e-9);
  EXPECT_EQ(s->LocalPointsX()[2], 30);
}

TEST_F(SplineCurve, ClosedCurveStartsAndEndsAtTheFirstPointSmoothly) {
  const auto s = With<Objet_Spline>({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0});
  const CheckedArray<double>& X = s->LocalPointsX();
  const CheckedArray<double>& Y = s->LocalPointsY();
  const long n = X.LastIndex();
  ASSERT_GT(n, 10);
  ASSERT_LE(n, 160);
  EXPECT_EQ(X[0], 0);
  EXPECT_EQ(Y[0], 0);
  EXPECT_EQ(X[n], 0);
  EXPECT_EQ(Y[n], 0);
  // Periodic at the join: the curve leaves P0 in the direction it came in.
  const double out = Geometrie::Angle2Pt(X[0], Y[0], X[1], Y[1]);
  const double in = Geometrie::Angle2Pt(X[n - 1], Y[n - 1], X[n], Y[n]);
  EXPECT_NEAR(Geometrie::Delta_Angle(out * 57.29577951308232, in * 57.29577951308232), 0, 5);
  // The curve bulges out of the square: the bounds follow it.
  EXPECT_LT(s->Min_x, 0);
  EXPECT_GT(s->Max_x, 100);
  EXPECT_EQ(s->LPointsX, Arr({0, 100, 100, 0, 0}));
  EXPECT_EQ(s->LPointsY, Arr({0, 0, 100, 100, 0}));
}

TEST_F(SplineCurve, FourEntriesClosingOnThemselvesAreOpen) {
  // A closed triangle of four entries has natural ends: a corner at P0.
  const auto s = With<Objet_Spline>({0, 100, 50, 0}, {0, 0, 80, 0});
  const CheckedArray<double>& X = s->LocalPointsX();
  const CheckedArray<double>& Y = s->LocalPointsY();
  const long n = X.LastIndex();
  const double out = Geometrie::Angle2Pt(X[0], Y[0], X[1], Y[1]) * 57.29577951308232;
  const double in = Geometrie::Angle2Pt(X[n - 1], Y[n - 1], X[n], Y[n]) * 57.29577951308232;
  EXPECT_GT(Geometrie::Delta_Angle(out, in), 20);
}

TEST_F(SplineCurve, RecomputingGivesTheSameCurve) {
  const auto s = With<Objet_Spline>({0, 40, 80, 120}, {0, 30, -10, 20});
  const CheckedArray<double> x = s->LocalPointsX(), y = s->LocalPointsY();
  s->CalculSpline();
  EXPECT_EQ(s->LocalPointsX(), x);
  EXPECT_EQ(s->LocalPointsY(), y);
  EXPECT_LE(x.Count(), 40 * 3 + 1);
}

TEST_F(SplineCurve, BoundsContainTheOvershoot) {
  const auto s = With<Objet_Spline>({0, 10, 20, 30}, {0, 10, 10, 0});
  EXPECT_GT(s->Max_y, 10);
}

TEST_F(SplineCurve, EqualConsecutivePointsAreStillSampled) {
  const auto s = With<Objet_Spline>({0, 50, 50, 100}, {0, 40, 40, 0});
  EXPECT_TRUE(AllFinite(s->LocalPointsX()));
  EXPECT_TRUE(AllFinite(s->LocalPointsY()));
  EXPECT_EQ(s->LocalPointsX()[s->LocalPointsX().LastIndex()], 100);
}

TEST_F(SplineCurve, AFailedComputationLeavesTheThroughPointsAlone) {
  const auto s = Objet_Dessin::Make<Objet_Spline>(nullptr);
  s->LPointsX = Arr({0, 100, 100, 0, 0});
  s->LPointsY = Arr({0, 0, 100});  // unequal lists fail part-way
  s->SetCurve(Arr({7}), s->LocalPointsY());
  s->CalculSpline();
  EXPECT_TRUE(Reported("Objet_Spline:CalculSpline"));
  EXPECT_EQ(s->LPointsX, Arr({0, 100, 100, 0, 0}));
  EXPECT_EQ(s->LPointsY, Arr({0, 0, 100}));
}

TEST_F(SplineCurve, AnEmptySplineReportsAndKeepsItsCurve) {
  const auto s = Objet_Dessin::Make<Objet_Spline>(nullptr);
  s->LPointsX.clear();
  s->LPointsY.clear();
  s->SetCurve(Arr({1, 2}), Arr({3, 4}));
  s->Min_x = 42;
  s->Min_Max();
  EXPECT_TRUE(Reported("Objet_Spline:CalculSpline"));
  EXPECT_EQ(s->LocalPointsX(), Arr({1, 2}));
  EXPECT_EQ(s->Min_x, 1);  // the bounds of the curve as it stands
}

// Reference thinning: the rule written out with removals.
void NaiveThin(CheckedArray<double>& X, CheckedArray<double>& Y) {
  long i = 0;
  while (i < X.LastIndex() - 2) {
    if (Geometrie::Point_In_Line(X[i + 1], Y[i + 1], X[i], Y[i], X[i + 2], Y[i + 2], 0.015)) {
      X.Remove(i + 1);
      Y.Remove(i + 1);
    } else {
      ++i;
    }
  }
}

TEST_F(SplineCurve, ThinningFollowsTheForwardRule) {
  struct Case {
    std::initializer_list<double> xs, ys;
    long kept;
  };
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, 3},  // first, next-to-last, last
      {{0, 1, 2}, {0, 0, 0}, 3},                    // last index 2 stays whole
      {{0, 10, 5}, {0, 0, 0}, 3},
      {{0, 10, 5, 20}, {0, 0, 0, 0}, 4},  // folds back beyond the box: stays
      {{0, 1, 2, 3, 3, 3, 4}, {0, 0.01, 0, 5, 6, 7, 7}, 0},
      {{}, {}, 0},
  };
  for (const Case& c : cases) {
    CheckedArray<double> X(c.xs), Y(c.ys), rx(c.xs), ry(c.ys);
    Geometrie::ThinStraightRuns(X, Y);
    NaiveThin(rx, ry);
    EXPECT_EQ(X, rx);
    EXPECT_EQ(Y, ry);
    if (c.kept) {
      EXPECT_EQ(X.Count(), c.kept);
    }
  }
  // A long wavy run against the reference.
  CheckedArray<double> X, Y;
  for (int i = 0; i < 2000; ++i) {
    X.Append(i * 0.1);
    Y.Append(std::sin(i * 0.01) * 3 + (i % 7 == 0 ? 0.02 : 0));
  }
  CheckedArray<double> rx = X, ry = Y;
  Geometrie::ThinStraightRuns(X, Y);
  NaiveThin(rx, ry);
  EXPECT_EQ(X, rx);
  EXPECT_EQ(Y, ry);
}

// Reference curve: the natural cubic spline written out one coordinate at a
// time into a list of the full sample count, then thinned.
CheckedArray<double> ReferenceSecondDerivatives(const CheckedArray<double>& P) {
  const long n = P.LastIndex();
  CheckedArray<double> R(n), D(n), M(n);
  for (long i = 1; i <= n - 1; ++i) {
    D[i] = 4;
    R[i] = 6 * ((P[i + 1] - P[i]) - (P[i] - P[i - 1]));
  }
  for (long k = 1; k <= n - 2; ++k) {
    R[k + 1] = R[k + 1] - R[k] / D[k];
    D[k + 1] = D[k + 1] - 1 / D[k];
  }
  for (long k = n - 1; k >= 1; --k) M[k] = (R[k] - M[k + 1]) / D[k];
  return M;
}

void ReferenceCurve(DoubleView XView, DoubleView YView, CheckedArray<double>& LX,
                    CheckedArray<double>& LY) {
  CheckedArray<double> X = XView.Checked(), Y = YView.Checked();
  const long N = X.LastIndex();
  const double endX = X[N], endY = Y[N];
  const bool closed = X[0] == X[N] && Y[0] == Y[N] && N > 3;
  if (closed) {
    for (CheckedArray<double>* P : {&X, &Y}) {
      P->Append((*P)[1]);
      P->Append((*P)[2]);
      P->Insert(0, (*P)[N - 1]);
      P->Insert(0, (*P)[N - 1]);
    }
  }
  const CheckedArray<double> Mx = ReferenceSecondDerivatives(X);
  const CheckedArray<double> My = ReferenceSecondDerivatives(Y);
  LX.Redim(40 * N);
  LY.Redim(40 * N);
  long w = 0;
  for (long m = closed ? 2 : 0; m <= (closed ? X.LastIndex() - 3 : N - 1); ++m) {
    LX[w] = X[m];
    LY[w] = Y[m];
    ++w;
    double t = static_cast<double>(m);
    for (int j = 0; j < 39; ++j) {
      t = t + 0.025;
      const double a = t - static_cast<double>(m), b = 1 - a;
      LX[w] = a * X[m + 1] + b * X[m] + ((a * a * a - a) * Mx[m + 1] + (b * b * b - b) * Mx[m]) / 6;
      LY[w] = a * Y[m + 1] + b * Y[m] + ((a * a * a - a) * My[m + 1] + (b * b * b - b) * My[m]) / 6;
      ++w;
    }
  }
  LX[w] = endX;
  LY[w] = endY;
  Geometrie::ThinStraightRuns(LX, LY);
}

TEST_F(SplineCurve, SamplesEqualTheReferenceCurveToTheLastBit) {
  const std::vector<std::pair<std::vector<double>, std::vector<double>>> cases = {
      {{3.5, 17.25, 40.125}, {-2, 9.75, 1.5}},
      {{0, 40, 80, 120, 133.3}, {0, 30, -10, 20, 71.7}},
      {{1e5, 1e5 + 0.1, 1e5 + 7, 1e5 + 3, 1e5 - 4, 1e5 + 11, 1e5 + 2, 1e5 + 9},
       {-3, 8, 0.5, 12, 4, -7.25, 6, 1}},
      {{0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}},                   // closed
      {{10, 61.3, 90, 48.2, 12.7, 10}, {5, 0.5, 44, 83.1, 40, 5}},  // closed
      {{0, 9, 17, 23, 11, 2, -6, -3, 0}, {0, -4, 3, 14, 21, 18, 9, 2, 0}},
  };
  for (const auto& [xs, ys] : cases) {
    SCOPED_TRACE(xs.size());
    const auto s = Objet_Dessin::Make<Objet_Spline>(nullptr);
    for (long pass = 0; pass < 2; ++pass) {  // the second reuses the curve's room
      s->LPointsX = xs;
      s->LPointsY = ys;
      s->CalculSpline();
      CheckedArray<double> rx, ry;
      ReferenceCurve(s->LPointsX, s->LPointsY, rx, ry);
      EXPECT_EQ(s->LocalPointsX(), rx);
      EXPECT_EQ(s->LocalPointsY(), ry);
    }
  }
}

// Min_Max finds the bounds without keeping the curve; the curve asked for
// afterwards is the one of the points Min_Max had, to the last bit, and a
// new shape gives a new curve.
TEST_F(SplineCurve, TheCurveAskedForAfterMinMaxIsTheOneItsBoundsCameFrom) {
  struct Case {
    std::vector<double> xs, ys;
  };
  const Case cases[] = {
      {{3.5, 17.25, 40.125}, {-2, 9.75, 1.5}},
      {{10, 61.3, 90, 48.2, 12.7, 10}, {5, 0.5, 44, 83.1, 40, 5}},  // closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xs.size());
    const auto s = Objet_Dessin::Make<Objet_Spline>(nullptr);
    s->LPointsX = c.xs;
    s->LPointsY = c.ys;
    s->Min_Max();
    CheckedArray<double> rx, ry;
    ReferenceCurve(s->LPointsX, s->LPointsY, rx, ry);
    const auto [minX, maxX] = std::minmax_element(rx.vec().begin(), rx.vec().end());
    const auto [minY, maxY] = std::minmax_element(ry.vec().begin(), ry.vec().end());
    EXPECT_EQ(s->Min_x, *minX);
    EXPECT_EQ(s->Max_x, *maxX);
    EXPECT_EQ(s->Min_y, *minY);
    EXPECT_EQ(s->Max_y, *maxY);
    // Points changed with no Min_Max yet: the curve is still the last one.
    const CheckedArray<double> before = s->LPointsX.Checked();
    s->LPointsX[1] += 30;
    EXPECT_EQ(s->LocalPointsX(), rx);
    EXPECT_EQ(s->LocalPointsY(), ry);
    // The new shape's Min_Max: its curve, also when the old one was kept.
    s->Min_Max();
    ReferenceCurve(s->LPointsX, s->LPointsY, rx, ry);
    EXPECT_EQ(s->LocalPointsX(), rx);
    EXPECT_EQ(s->LocalPointsY(), ry);
    EXPECT_EQ(s->Max_x, *std::max_element(rx.vec().begin(), rx.vec().end()));
    // Moved: the curve of the moved points.
    s->Deplace(0.1, -7.3);
    ReferenceCurve(s->LPointsX, s->LPointsY, rx, ry);
    EXPECT_EQ(s->LocalPointsX(), rx);
    EXPECT_EQ(s->LocalPointsY(), ry);
    EXPECT_NE(s->LPointsX, before);
  }
}

}  // namespace
