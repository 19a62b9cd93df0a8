// Bezier control points: layout, sampling, the tool's first points and added
// anchors, clean-up of coinciding anchors, copies.
#include <random>
#include <vector>

#include "PointListTestSupport.h"
#include "support/TestSupport.h"

using namespace PolyTest;

namespace {

class BezierSampling : public PointListTest {};

Ref<Objet_Bezier> Controls(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<Objet_Bezier> b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
  b->mPtsX = CheckedArray<double>(xs);
  b->mPtsY = CheckedArray<double>(ys);
  return b;
}

TEST_F(BezierSampling, NineControlPointsGiveSixtyOneSamplesThroughTheAnchors) {
  const auto b = Controls({0, 10, 20, 30, 40, 50, 60, 70, 80}, {5, 0, 30, 30, 0, -30, -30, 0, 5});
  b->CalculCubicBezier();
  ASSERT_EQ(b->LPointsX.Count(), 61);
  for (long k : {0L, 1L, 2L}) {
    EXPECT_EQ(b->LPointsX[30 * k], b->mPtsX[3 * k + 1]);
    EXPECT_EQ(b->LPointsY[30 * k], b->mPtsY[3 * k + 1]);
  }
  // The middle of the first segment: (A + 3H1 + 3H2 + B) / 8.
  EXPECT_NEAR(b->LPointsY[15], (0 + 3 * 30 + 3 * 30 + 0) / 8.0, 1e-12);
}

TEST_F(BezierSampling, ControlPointCountsThatAreNoCurve) {
  const auto one = Controls({1, 2, 3}, {4, 5, 6});
  one->CalculCubicBezier();
  EXPECT_EQ(one->LPointsX, Arr({2}));
  EXPECT_EQ(one->LPointsY, Arr({5}));
  for (int n : {7, 8}) {
    const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
    for (int i = 0; i < n; ++i) {
      b->mPtsX.Append(i);
      b->mPtsY.Append(i);
    }
    b->LPointsX = Arr({9, 9});
    b->CalculCubicBezier();
    EXPECT_EQ(b->LPointsX, Arr({9, 9}));
  }
}

TEST_F(BezierSampling, FirstPointsFromTheToolsTwoClicks) {
  struct Case {
    double x1;
    std::initializer_list<double> xs;
  };
  const Case cases[] = {{400, {0, 0, 100, 300, 400, 450, 350, 400, 400}},
                        {100, {0, 0, 50, 50, 100, 150, 50, 100, 100}}};
  for (const Case& c : cases) {
    const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
    b->CreateFirstPoints(Arr({0, c.x1}), Arr({0, 0}));
    EXPECT_EQ(b->mPtsX, CheckedArray<double>(c.xs));
    EXPECT_EQ(b->mPtsY, CheckedArray<double>(8));
    EXPECT_TRUE(b->isModif);
    EXPECT_EQ(b->x_modif, 7);
    EXPECT_EQ(b->y_modif, 7);
    EXPECT_EQ(edit.SegmentEdit, 7);
  }
}

TEST_F(BezierSampling, FirstPointsFromTwoEqualClicksStayNumbers) {
  const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
  b->CreateFirstPoints(Arr({5, 5}), Arr({7, 7}));
  ASSERT_EQ(b->mPtsX.Count(), 9);
  EXPECT_EQ(b->mPtsX, Arr({5, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(b->mPtsY, Arr({7, 7, 7, 7, 7, 7, 7, 7, 7}));
  b->CalculCubicBezier();
  EXPECT_TRUE(AllFinite(b->LPointsX));
}

TEST_F(BezierSampling, AddPointCopiesTheLastTriple) {
  const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
  b->CreateFirstPoints(Arr({0, 400}), Arr({0, 0}));
  b->AddPoint();
  ASSERT_EQ(b->mPtsX.Count(), 12);
  for (long k = 0; k < 3; ++k) EXPECT_EQ(b->mPtsX[9 + k], b->mPtsX[6 + k]);
  EXPECT_EQ(b->x_modif, 10);
  EXPECT_EQ(b->y_modif, 10);
  EXPECT_EQ(edit.SegmentEdit, 10);
}

TEST_F(BezierSampling, PartialSamplingLeavesOtherSegments) {
  const auto b = Controls({0, 0, 10, 20, 30, 40, 50, 60, 70}, {0, 0, 10, 10, 0, -10, -10, 0, 0});
  b->CalculCubicBezier();
  ASSERT_EQ(b->LPointsX.Count(), 61);
  for (double v : {80.0, 90.0, 100.0}) {
    b->mPtsX.Append(v);
    b->mPtsY.Append(5);
  }
  b->CalculCubicBezier(1, 7);
  ASSERT_EQ(b->LPointsX.Count(), 91);
  for (long j = 61; j <= 90; ++j) EXPECT_EQ(b->LPointsX[j], 0) << j;
  b->CalculCubicBezier(0, 100);  // beyond the last index: everything
  EXPECT_EQ(b->LPointsX[90], 90);
  EXPECT_EQ(b->LPointsY[90], 5);
}

TEST_F(BezierSampling, CoincidingInteriorAnchorsAreRemoved) {
  struct Case {
    std::initializer_list<double> anchors;  // x of each anchor, handles on them
    std::initializer_list<double> kept;
  };
  const Case cases[] = {{{0, 0, 10}, {0, 10}},
                        {{0, 10, 10}, {0, 10}},
                        {{0, 0}, {0, 0}},
                        {{0, 5, 5, 5, 9}, {0, 5, 9}}};
  for (const Case& c : cases) {
    const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
    for (double a : c.anchors)
      for (int k = 0; k < 3; ++k) {
        b->mPtsX.Append(a);
        b->mPtsY.Append(0);
      }
    b->Test_Points_Bezier();
    CheckedArray<double> anchors;
    for (long i = 1; i <= b->mPtsX.LastIndex(); i += 3) anchors.Append(b->mPtsX[i]);
    EXPECT_EQ(anchors, CheckedArray<double>(c.kept));
    EXPECT_EQ(b->LPointsX.Count(), 30 * (c.kept.size() - 1) + 1);
  }
}

// The anchors as removing the first inner one equal to a neighbour, and
// starting again, leaves them.
void RemovedScanningAgain(std::vector<double>& X, std::vector<double>& Y) {
  for (bool removed = true; removed;) {
    removed = false;
    const long L = static_cast<long>(X.size()) - 1;
    for (long a = 4; a <= L - 4; a += 3) {
      if ((X[a] == X[a - 3] && Y[a] == Y[a - 3]) || (X[a] == X[a + 3] && Y[a] == Y[a + 3])) {
        X.erase(X.begin() + a - 1, X.begin() + a + 2);
        Y.erase(Y.begin() + a - 1, Y.begin() + a + 2);
        removed = true;
        break;
      }
    }
  }
}

// Curves of many anchors, runs of coincident ones among them, lose the same
// anchors in one pass: four times the anchors take four times the work,
// not the sixteen of scanning again from the first after each removal.
TEST_F(BezierSampling, CoincidingAnchorsGoInOnePassAsScanningAgain) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> place(0, 3);
  for (int round = 0; round < 30; ++round) {
    std::vector<double> xs, ys;
    // Anchors on a few places, so that neighbours often coincide; an extra
    // entry or two at the end in some rounds.
    const int anchors = 1 + round * 3;
    for (int k = 0; k < anchors; ++k) {
      const double x = place(random), y = round % 2 ? 0 : place(random);
      for (int h = 0; h < 3; ++h) {
        xs.push_back(h == 1 ? x : x + 0.5 * h);
        ys.push_back(y);
      }
    }
    for (int extra = 0; extra < round % 3; ++extra) {
      xs.push_back(7);
      ys.push_back(7);
    }
    std::vector<double> rx = xs, ry = ys;
    RemovedScanningAgain(rx, ry);
    const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
    b->mPtsX.vec() = xs;
    b->mPtsY.vec() = ys;
    b->Test_Points_Bezier();
    EXPECT_EQ(b->mPtsX.vec(), rx) << "round " << round;
    EXPECT_EQ(b->mPtsY.vec(), ry) << "round " << round;
  }

  auto work = [](int anchors) {
    std::vector<double> xs, ys;
    // Every other anchor twice.
    for (int k = 0; k < anchors; ++k)
      for (int twice = 0; twice < (k % 2 ? 2 : 1); ++twice)
        for (int h = 0; h < 3; ++h) {
          xs.push_back(k);
          ys.push_back(h);
        }
    const auto b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
    b->mPtsX.vec() = xs;
    b->mPtsY.vec() = ys;
    const std::int64_t steps = TestSupport::WorkOf([&] { b->Test_Points_Bezier(); });
    EXPECT_EQ(b->mPtsX.Count(), 3 * anchors);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(2000, work));
}

TEST_F(BezierSampling, CopiesAndAssignment) {
  const auto src = Bezier({0, 0, 10, 20, 30, 40}, {0, 0, 10, 10, 0, 0});
  const auto copy = Objet_Dessin::Make<Objet_Bezier>(src);
  EXPECT_EQ(copy->mPtsX, src->mPtsX);
  EXPECT_EQ(copy->LPointsX, src->LPointsX);
  src->mPtsX[1] = 99;
  EXPECT_EQ(copy->mPtsX[1], 0);
  const auto fromPolygon = Objet_Dessin::Make<Objet_Bezier>(With<Objet_Polygon>({0, 1}, {0, 1}));
  EXPECT_TRUE(fromPolygon->mPtsX.empty());
  CheckedArray<Point> none;
  copy->Affecte_mPtsXY(none);
  EXPECT_TRUE(copy->mPtsX.empty());
  EXPECT_TRUE(copy->mPtsY.empty());
  copy->Affecte_mPtsXY(CheckedArray<Point>{Point(1, 2), Point(3, 4), Point(5, 6)});
  EXPECT_EQ(copy->mPtsX, Arr({1, 3, 5}));
  EXPECT_EQ(copy->mPtsY, Arr({2, 4, 6}));
}

}  // namespace
