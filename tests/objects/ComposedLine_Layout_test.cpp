// The composed line laid out along its base line: the modes, the widening,
// the turn, the bounds on copies, the measurement, copies and the snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/RecordKind.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Undo_Data.h"
#include "support/LooseObjects.h"

namespace {

using TestSupport::LooseLine;

// The oval is stored as the two corners of its box, so Circle(5, -5, 2) becomes (3, -7) to (7,
// -3). Min_Max runs after the corners are set, because the tests read the bounds as well as the
// corners.
Ref<Objet_Oval> Circle(double cx, double cy, double r) {
  auto o = Objet_Dessin::Make<Objet_Oval>();
  o->LPointsX[0] = cx - r;
  o->LPointsY[0] = cy - r;
  o->LPointsX[1] = cx + r;
  o->LPointsY[1] = cy + r;
  o->Min_Max();
  return o;
}

// A composed line from (x0, y0) to (x1, y1) over the given model objects,
// each with the same option.
Ref<Objet_ComposedLine> Composed(std::vector<Ref<Objet_Dessin>> model, std::int64_t option,
                                 double base, double x0, double y0, double x1, double y1,
                                 double drawnWidth = -1) {
  auto cl = Objet_Dessin::Make<Objet_ComposedLine>();
  for (const Ref<Objet_Dessin>& o : model) {
    cl->listObjects.Append(o);
    // Options run parallel to the model: entry i of optionObjects belongs to entry i of
    // listObjects, so both lists grow together.
    cl->optionObjects.Append(option);
  }
  cl->baseLength = base;
  // The default of -1 leaves the model at its own width: a model line up to y = 10 is then laid
  // out up to y = 10.
  cl->largDrawnCL = drawnWidth;
  cl->LPointsX[0] = x0;
  cl->LPointsY[0] = y0;
  cl->LPointsX[1] = x1;
  cl->LPointsY[1] = y1;
  // Min_Max must come last. It lays out drawnObjects from the fields set above, and the tests read
  // the copies with no further call.
  cl->Min_Max();
  return cl;
}

struct Seg {
  double x0, y0, x1, y1;
  // Equality is exact, with no tolerance, so expected segments should use coordinates the layout
  // reaches without rounding.
  bool operator==(const Seg&) const = default;
};
// Only the first two points of each drawn object are read. For an oval these are its box corners,
// so a mixed model can be compared too.
std::vector<Seg> Segments(const Objet_ComposedLine& cl) {
  std::vector<Seg> out;
  for (const Ref<Objet_Dessin>& o : cl.drawnObjects)
    out.push_back({o->LPointsX[0], o->LPointsY[0], o->LPointsX[1], o->LPointsY[1]});
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seg.
// Failures then show coordinates instead of raw bytes.
void PrintTo(const Seg& s, std::ostream* os) {
  *os << "(" << s.x0 << ", " << s.y0 << ")-(" << s.x1 << ", " << s.y1 << ")";
}

}  // namespace

TEST(ComposedLineLayout, RepeatedSegmentsCutTheLastPeriodOnTheirOwnSlope) {
  const auto cl = Composed({LooseLine(0, 0, 10, 10)}, 2, 10, 0, 0, 25, 0);
  // Copies start every 10 along the base line. The third starts at 20 with only 5 left, and on a
  // slope of 1 it is cut at (25, 5) rather than squeezed to reach y = 10.
  EXPECT_EQ(Segments(*cl), (std::vector<Seg>{{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 25, 5}}));
  // Three whole periods exactly: no partial copy.
  EXPECT_EQ(Composed({LooseLine(0, 0, 10, 0)}, 2, 10, 0, 0, 30, 0)->drawnObjects.Count(), 3);
}

TEST(ComposedLineLayout, FittedRepeatsTakeTheNearestWholeNumber) {
  struct Case {
    double length;
    long copies;
    double firstEnd;  // the first copy's right end
  } cases[] = {{24, 2, 12}, {26, 3, 10 * (1 + (2.6 - 3) / 3)}, {4, 0, 0}, {25, 3, 25.0 / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const auto cl = Composed({LooseLine(0, 0, 10, 0)}, 3, 10, 0, 0, c.length, 0);
    // A wrong count has to stop the test here, since the count is used as an index below.
    ASSERT_EQ(cl->drawnObjects.Count(), c.copies);
    if (c.copies > 0) {
      EXPECT_DOUBLE_EQ(cl->drawnObjects[0]->LPointsX[1], c.firstEnd);
      // The last copy ends exactly at the line's end: fitting stretches or shrinks the copies
      // instead of cutting one.
      EXPECT_DOUBLE_EQ(cl->drawnObjects[c.copies - 1]->LPointsX[1], c.length);
    }
  }
}

TEST(ComposedLineLayout, TheDrawnWidthMovesSegmentsAndShapeCentresApart) {
  // Segments at ±5 drawn 20 wide lie at ±10.
  const auto lines =
      Composed({LooseLine(0, -5, 10, -5), LooseLine(0, 5, 10, 5)}, 1, 10, 0, 0, 10, 0, 20);
  EXPECT_EQ(Segments(*lines), (std::vector<Seg>{{0, -10, 10, -10}, {0, 10, 10, 10}}));
  EXPECT_EQ(lines->largModelCL, 10);

  // Circles of radius 2 at ±5 drawn 24 wide: centres at ±10, radius kept.
  const auto circles = Composed({Circle(5, -5, 2), Circle(5, 5, 2)}, 0, 10, 0, 0, 10, 0, 24);
  // The model spans -7 to 7. Keeping the radius leaves 24 - 4 = 20 between the centres, hence ±10;
  // plain scaling by 24 / 14 would put them near ±8.57.
  ASSERT_EQ(circles->drawnObjects.Count(), 2);
  for (int k = 0; k < 2; ++k) {
    const Objet_Dessin& o = *circles->drawnObjects[k];
    EXPECT_DOUBLE_EQ((o.Min_y + o.Max_y) / 2, k == 0 ? -10 : 10);
    EXPECT_DOUBLE_EQ(o.Max_y - o.Min_y, 4);
  }
  // The line's bounds reach its copies.
  EXPECT_DOUBLE_EQ(circles->Min_y, -12);
  EXPECT_DOUBLE_EQ(circles->Max_y, 12);

  // A lone shape cannot be widened: the width falls back to the model's.
  const auto lone = Composed({Circle(5, 0, 2)}, 0, 10, 0, 0, 10, 0, 30);
  EXPECT_EQ(lone->largDrawnCL, 4);
}

TEST(ComposedLineLayout, ALineDrawnRightToLeftIsTurnedNotMirrored) {
  // The base line points along 180 degrees, so the model's end (10, 3) lands at (100 - 10, -3). A
  // mirror image would have kept y at +3.
  const auto cl = Composed({LooseLine(0, 0, 10, 3)}, 0, 10, 100, 0, 0, 0);
  ASSERT_EQ(cl->drawnObjects.Count(), 1);
  const Objet_Dessin& o = *cl->drawnObjects[0];
  EXPECT_NEAR(o.LPointsX[0], 100, 1e-9);
  EXPECT_NEAR(o.LPointsX[1], 90, 1e-9);
  // Half a turn: the side across the line flips with the direction.
  EXPECT_NEAR(o.LPointsY[1], -3, 1e-9);
}

TEST(ComposedLineLayout, CopiesAreBoundedAndBadNumbersLayOutNothing) {
  // A length of 1e6 over a period of 1e-9 asks for 1e15 copies. The layout is then left empty
  // rather than cut short, and TooManyCopies tells this case from an ordinary empty one.
  const auto many = Composed({LooseLine(0, 0, 1e-9, 0)}, 2, 1e-9, 0, 0, 1e6, 0);
  EXPECT_TRUE(many->drawnObjects.empty());
  EXPECT_TRUE(many->TooManyCopies());
  // Just under the bound, every copy is laid out.
  const auto bounded = Composed({LooseLine(0, 0, 1, 0)}, 2, 1, 0, 0, 99999, 0);
  EXPECT_EQ(bounded->drawnObjects.Count(), 99999);
  EXPECT_FALSE(bounded->TooManyCopies());

  // Option 0 places its object once, yet it still needs a finite base length above zero.
  for (double base : {0.0, -5.0, std::nan(""), double(INFINITY)}) {
    const auto cl = Composed({LooseLine(0, 0, 10, 0)}, 0, base, 0, 0, 10, 0);
    EXPECT_TRUE(cl->drawnObjects.empty()) << base;
  }
  // A width that is no number stands for the model's.
  const auto nanWidth =
      Composed({LooseLine(0, -1, 10, -1), LooseLine(0, 1, 10, 1)}, 1, 10, 0, 0, 10, 0, std::nan(""));
  EXPECT_EQ(nanWidth->largDrawnCL, 2);
  EXPECT_EQ(Segments(*nanWidth).front(), (Seg{0, -1, 10, -1}));
}

TEST(ComposedLineLayout, AnEmptyModelMeasuresNothingAndShortOptionsReadZero) {
  auto empty = Composed({}, 0, 10, 0, 0, 50, 0);
  EXPECT_TRUE(empty->drawnObjects.empty());
  EXPECT_EQ(empty->CalcLargeurModel(), 0);
  EXPECT_EQ(empty->largModelCL, 0);

  auto cl = Composed({LooseLine(0, 0, 10, 0), LooseLine(0, 1, 10, 1)}, 2, 10, 0, 0, 30, 0);
  // This leaves two objects with one option. Min_Max has to run again for the layout to follow the
  // shortened list.
  cl->optionObjects.vec().resize(1);
  cl->Min_Max();
  // The second object, without an option, is placed once.
  EXPECT_EQ(cl->drawnObjects.Count(), 3 + 1);
  // Its snapshot records 0 for it.
  Undo_Data data;
  cl->WriteUndo(data);
  // Init_Compteurs stands between the last write and the first extraction, here and in the
  // snapshot test below.
  data.Init_Compteurs();
  const auto back = data.Extract_Object().as<Objet_ComposedLine>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->optionObjects.vec(), (std::vector<std::int64_t>{2, 0}));
}

TEST(ComposedLineLayout, MeasuringFindsTheExtremeObjects) {
  auto cl = Composed({LooseLine(0, 2, 10, 2), LooseLine(0, 8, 10, 8), LooseLine(0, 2, 5, 2)}, 0, 10, 0, 0,
                     10, 0, 7);
  // The returned 8 is not the width: the model spans y = 2 to 8, and that difference of 6 goes to
  // largModelCL.
  EXPECT_EQ(cl->CalcLargeurModel(), 8);
  EXPECT_EQ(cl->largModelCL, 6);
  EXPECT_EQ(cl->indObjMinY, 0);  // a tie keeps the earlier object
  EXPECT_EQ(cl->indObjMaxY, 1);
  // Measuring the model leaves a drawn width that was set explicitly as it is.
  EXPECT_EQ(cl->largDrawnCL, 7);
}

TEST(ComposedLineLayout, ACopyKeepsTheDrawnWidthAndItsOwnModel) {
  auto cl = Composed({LooseLine(0, -5, 10, -5), LooseLine(0, 5, 10, 5)}, 1, 10, 0, 0, 10, 0, 12);
  const Ref<Objet_ComposedLine> copy = Module1::duplicObject(cl).as<Objet_ComposedLine>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->largDrawnCL, 12);
  EXPECT_EQ(copy->listObjects.Count(), 2);
  // The model objects are duplicated, not shared, so editing one line's model cannot change the
  // other's.
  EXPECT_NE(copy->listObjects[0].get(), cl->listObjects[0].get());
  EXPECT_EQ(Segments(*copy), Segments(*cl));
  for (const Ref<Objet_Dessin>& o : copy->drawnObjects) {
    EXPECT_FALSE(o->isSelected);
    EXPECT_FALSE(o->isLocked);
  }
}

TEST(ComposedLineLayout, HitsItsCopiesWithoutBeingDrawnAndMovesThem) {
  auto cl = Composed({LooseLine(0, 0, 10, 10)}, 2, 10, 0, 0, 25, 0);
  // The second copy runs from (10, 0) to (20, 10), so (15, 5) lies on it.
  EXPECT_TRUE(cl->Clic_On(15, 5, 0.5));
  EXPECT_TRUE(cl->Clic_On(12, 0, 0.5));   // the base line
  EXPECT_FALSE(cl->Clic_On(30, 0, 0.5));  // beyond its end
  // The nearest copy follows y = x, about 2.1 away from (5, 8) and well outside the 0.5 tolerance.
  EXPECT_FALSE(cl->Clic_On(5, 8, 0.5));
  cl->Deplace(0, 100);
  EXPECT_TRUE(cl->Clic_On(15, 105, 0.5));
  EXPECT_FALSE(cl->Clic_On(15, 5, 0.5));
}

TEST(ComposedLineLayout, ASnapshotGivesTheLineBackWithItsModel) {
  auto cl = Composed({LooseLine(0, -5, 10, -5), Circle(5, 5, 2)}, 2, 10, 3, 4, 33, 4, 20);
  // Different options per object show that each one is restored at its own position. The layout
  // made by Composed is out of date until Min_Max runs below.
  cl->optionObjects[1] = 1;
  cl->CLine = 5;
  cl->Num_Layer = 2;
  cl->isGrouped = true;
  cl->Num_Group.Append(7);
  cl->APointille(true, {4, 2});
  cl->Min_Max();
  Undo_Data data;
  cl->WriteUndo(data);
  LooseLine(1, 1, 2, 2)->WriteUndo(data);  // the next record reads correctly
  data.Init_Compteurs();
  const Ref<Objet_ComposedLine> back = data.Extract_Object().as<Objet_ComposedLine>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->listObjects.Count(), 2);
  EXPECT_TRUE(back->listObjects[1].as<Objet_Oval>());
  EXPECT_EQ(back->optionObjects.vec(), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(back->baseLength, 10);
  EXPECT_EQ(back->largDrawnCL, 20);
  EXPECT_EQ(back->CLine, 5);
  EXPECT_EQ(back->Num_Layer, 2);
  EXPECT_EQ(back->Num_Group.vec(), (std::vector<std::int64_t>{7}));
  // The restored line is not dashed, although APointille(true, ...) was called on the source.
  EXPECT_FALSE(back->isPointille);
  EXPECT_EQ(Segments(*back), Segments(*cl));
  // Records come back in the order written, so the second extraction yields the plain line from
  // (1, 1) to (2, 2).
  const Ref<Objet_Dessin> next = data.Extract_Object();
  EXPECT_EQ(next->Return_type(), 1);
  EXPECT_EQ(next->LPointsX[1], 2);
}
