// Align, Distribute and the one-step stacking commands through the Action
// menu on a headless drawing: where each object lands, groups moving as one
// block wherever they lie, locked objects, and one undo step each whose
// undo gives back the saved document.
#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

#include "core/Edit_Palette.h"
#include "objects/Objet_Rect.h"
#include "tools/TransformFixture.h"

namespace {

// A box's bounds come from its turned corners, which an angle of 0 leaves
// within a few units of the last place of its coordinates.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], want[k], 1e-12 * std::max(1.0, std::abs(want[k]))) << "value " << k;
}

class ArrangeTest : public TransformTest {
 protected:
  // A box from x0 to x1 on its own row.
  std::int64_t Across(double x0, double x1) {
    const double y = 10 * static_cast<double>(d->Dim_Liste);
    return Rect(x0, y, x1, y + 5);
  }
  // The same down the drawing, from y0 to y1 in its own column.
  std::int64_t Down(double y0, double y1) {
    const double x = 10 * static_cast<double>(d->Dim_Liste);
    return Rect(x, y0, x + 5, y1);
  }
  std::vector<double> Lefts() const {
    std::vector<double> v;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) v.push_back(Obj(i)->Min_x);
    return v;
  }
  std::vector<double> Tops() const {
    std::vector<double> v;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) v.push_back(Obj(i)->Min_y);
    return v;
  }
  void SelectAll() {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = true;
    d->Update_SelectedListe();
  }
};

// --- Align ----------------------------------------------------------------------------------

TEST_F(ArrangeTest, AlignLandsEveryObjectOnTheLineOfTheSelectionsBox) {
  struct Case {
    const char* item;
    std::vector<double> lefts;
  };
  const Case cases[] = {
      {"AlignLeft", {5, 5, 5}},
      {"AlignHcenter", {27.5, 30, 22.5}},
      {"AlignRight", {50, 55, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SetUp();
    Across(5, 15);
    Across(20, 25);
    Across(40, 60);
    SelectAll();
    const std::vector<double> tops = Tops();
    OneStep([&] { ASSERT_TRUE(d->HandleMenuItem(c.item)); });
    ExpectNear(Lefts(), c.lefts);
    ExpectNear(Tops(), tops);
    EXPECT_EQ(d->NbSelected, 3);
  }
}

TEST_F(ArrangeTest, ALockedObjectIsTheReferenceAndStaysWithABeep) {
  Across(5, 15);
  const std::int64_t locked = Across(20, 25);
  Across(40, 60);
  Obj(locked)->isLocked = true;
  SelectAll();
  OneStep([&] { d->HandleMenuItem("AlignLeft"); });
  ExpectNear(Lefts(), (std::vector<double>{20, 20, 20}));
  EXPECT_EQ(ui->beeps, 1);
  // Both centres: two passes, a beep each, one step.
  ui->beeps = 0;
  OneStep([&] { d->HandleMenuItem("AlignHVCenter"); });
  EXPECT_EQ(ui->beeps, 2);
}

TEST_F(ArrangeTest, AGroupAlignsAsOneBlockWhereverItLies) {
  // A group below zero: its box, gathered from 1000000 and 0, would reach
  // x = 0.
  const std::int64_t a = Rect(-30, 0, -20, 10);
  const std::int64_t b = Rect(-15, 20, -10, 30);
  const std::int64_t single = Rect(0, 40, 5, 50);
  const std::int64_t outside = Rect(-100, 0, -90, 10);  // a member left out
  Group({a, b, outside}, 4);
  Select({a, b, single});
  OneStep([&] { d->HandleMenuItem("AlignRight"); });
  ExpectNear(Box(a), (std::vector<double>{-15, 0, -5, 10}));
  ExpectNear(Box(b), (std::vector<double>{0, 20, 5, 30}));
  ExpectNear(Box(single), (std::vector<double>{0, 40, 5, 50}));
  ExpectNear(Box(outside), (std::vector<double>{-100, 0, -90, 10}));

  // Both centres, one step: the block's centres on the box's, horizontal
  // first (x -15 to 5, centre -5), then vertical (y 0 to 50, centre 25).
  OneStep([&] { d->HandleMenuItem("AlignHVCenter"); });
  ExpectNear(Box(a), (std::vector<double>{-15, 10, -5, 20}));
  ExpectNear(Box(b), (std::vector<double>{0, 30, 5, 40}));
  ExpectNear(Box(single), (std::vector<double>{-7.5, 20, -2.5, 30}));
}

// --- Distribute -----------------------------------------------------------------------------

TEST_F(ArrangeTest, DistributeSpacesTheItemsBetweenTheTwoAtTheSides) {
  // Two-wide items at 0, 3, 4 and 30, along x or y: every mode gives 0, 10,
  // 20 and 30; so do the same items beyond 10 000 000, where a search for
  // the smallest edge seeded there would never end.
  for (const double base : {0.0, 2e7}) {
    for (const char* item : {"DistributeLeft", "DistributeHcenter", "DistributeRight",
                             "DistributeTop", "DistributeVcenter", "DistributeBottom"}) {
      SCOPED_TRACE(testing::Message() << item << " from " << base);
      SetUp();
      const bool across = QString(item).contains("Left") || QString(item).contains("Hcenter") ||
                          QString(item).contains("Right");
      for (const double at : {3.0, 30.0, 0.0, 4.0})
        across ? Across(base + at, base + at + 2) : Down(base + at, base + at + 2);
      SelectAll();
      OneStep([&] { ASSERT_TRUE(d->HandleMenuItem(item)); });
      const std::vector<double> want = {base + 10, base + 30, base, base + 20};
      ExpectNear(across ? Lefts() : Tops(), want);
    }
  }
}

TEST_F(ArrangeTest, DistributeTakesEqualEdgesInSelectionOrderAndLeavesALoneLastItem) {
  Across(0, 2);
  const std::int64_t a = Across(5, 7);
  const std::int64_t b = Across(5, 9);
  Across(30, 32);
  SelectAll();
  OneStep([&] { d->HandleMenuItem("DistributeLeft"); });
  EXPECT_NEAR(Obj(a)->Min_x, 10, 1e-9);
  EXPECT_NEAR(Obj(b)->Min_x, 20, 1e-9);

  // A wide object at the right side, left of a narrower item: it is placed
  // in left-edge order, and the narrow one, left alone, stays.
  SetUp();
  Across(0, 2);
  const std::int64_t wide = Across(10, 50);
  const std::int64_t narrow = Across(20, 22);
  SelectAll();
  OneStep([&] { d->HandleMenuItem("DistributeLeft"); });
  EXPECT_NEAR(Obj(wide)->Min_x, 5, 1e-9);
  EXPECT_NEAR(Obj(narrow)->Min_x, 20, 1e-9);

  // Fewer than three items: nothing moves, still one step.
  SetUp();
  Across(0, 2);
  Across(7, 9);
  SelectAll();
  OneStep([&] { d->HandleMenuItem("DistributeLeft"); });
  ExpectNear(Lefts(), (std::vector<double>{0, 7}));
}

TEST_F(ArrangeTest, AGroupIsOneItemAndKeepsItsShapeBelowZeroToo) {
  const std::int64_t start = Across(-40, -38);
  const std::int64_t a = Across(-30, -28);
  const std::int64_t b = Across(-26, -24);
  const std::int64_t far = Across(0, 2);
  Group({a, b}, 2);
  SelectAll();
  OneStep([&] { d->HandleMenuItem("DistributeRight"); });
  // Spacing (42 - 2) / 2: the group's right edge lands on -38 + 20.
  EXPECT_NEAR(Obj(a)->Min_x, -24, 1e-9);
  EXPECT_NEAR(Obj(b)->Min_x, -20, 1e-9);
  EXPECT_NEAR(Obj(start)->Min_x, -40, 1e-9);
  EXPECT_NEAR(Obj(far)->Min_x, 0, 1e-9);
}

// --- One-step stacking ----------------------------------------------------------------------

class StackingTest : public ArrangeTest {
 protected:
  // Objects A, B, C, ... in the active layer, told apart by their x.
  void Run(int count) {
    for (int k = 0; k < count; ++k) Line(k, 0, k + 1, 0);
  }
  std::string Order() const {
    QString s;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      s += QChar('A' + static_cast<int>(Obj(i)->LPointsX[0]));
    return s.toStdString();
  }
};

TEST_F(StackingTest, EachSelectedObjectChangesPlacesWithItsNeighbour) {
  struct Case {
    int count;
    std::initializer_list<std::int64_t> selected;
    const char* item;
    const char* order;
  };
  const Case cases[] = {
      {4, {2, 3}, "ActionSendBackward", "BCAD"}, {4, {2, 3}, "ActionSendForward", "ADBC"},
      {3, {1, 2}, "ActionSendBackward", "BAC"},  {3, {1, 2, 3}, "ActionSendBackward", "BCA"},
      {3, {2, 3}, "ActionSendForward", "ACB"},   {3, {1}, "ActionSendBackward", "ABC"},
      {3, {3}, "ActionSendForward", "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.order);
    SetUp();
    Run(c.count);
    Select(c.selected);
    OneStep([&] { ASSERT_TRUE(d->HandleMenuItem(c.item)); });
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(d->NbSelected, 0);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected);
  }
}

TEST_F(StackingTest, RunsStayApartHiddenLayersStayAndEveryMarkIsCleared) {
  // Layer 0: A B; layer 1: C D; layer 2 (hidden): E F.
  d->New_Layer(false, true);
  d->New_Layer(false, true);
  for (int layer = 0; layer < 3; ++layer) {
    d->drawing.Actif_Layer = layer;
    Line(2 * layer, 0, 2 * layer + 1, 0);
    Line(2 * layer + 1, 0, 2 * layer + 2, 0);
  }
  d->drawing.Actif_Layer = 0;
  d->drawing.Tab_Layers[2]->Fl_Visible = false;
  d->drawing.Tab_Layers[0]->Scale = 20;
  Select({2, 3, 6});
  OneStep([&] { d->HandleMenuItem("ActionSendBackward"); });
  EXPECT_EQ(Order(), "BACDEF");
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_FALSE(Obj(6)->isSelected);  // on the hidden layer, unmoved
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 20);
  EXPECT_EQ(edit.EditField8.Text, "20");
}

}  // namespace
