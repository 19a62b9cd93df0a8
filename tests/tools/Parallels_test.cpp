// The parallels: the command through its dialog, the kinds' copies, the
// tool's click and live drag, the shapes drawn with their parallels, and
// the bounds on what the settings may ask.
#include "tools/parallels/Parallels.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Numbers.h"
#include "platform/WorkStop.h"
#include "platform/WorkThreads.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"
#include "tools/TransformFixture.h"
#include "tools/parallels/ParallelSeries.h"

namespace {

// Fixture for the parallels tests. SetUp saves the program-wide parallels settings and puts known
// ones in their place, and TearDown puts the saved ones back, so the tests don't depend on their
// order. The tests reach the code by three roads: the command through its dialog, DoParallele
// directly by way of CopiesOf, and presses and releases of the tool.
class ParallelsTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    // The braces fill the unnamed struct by position, so this list must keep the order of its
    // members: inner count and distance, outer count and distance, then number, offset, option and
    // mode. Two counts swapped here would still compile and be restored wrongly.
    saved = {Module1::g_para_NbFoisIn, Module1::g_para_DecalIn,   Module1::g_para_NbFoisOut,
             Module1::g_para_DecalOut, Module1::g_para_number,    Module1::g_para_offset,
             Module1::g_para_option,   Module1::g_para_modeStatic};
    // One inner copy at 50 and one outer at 30 unless a test sets its own. A line along y = 0
    // running to the right thus gets copies at y = -50 and y = 30, and a box from 0 to 200 gets 50
    // to 150 and -30 to 230.
    Settings(1, 50, 1, 30);
    Module1::g_para_number = 1;
    Module1::g_para_offset = 0;
    Module1::g_para_option = 0;
    Module1::g_para_modeStatic = 0;
    Module1::fl_Parallel_on_ActiveLayer = false;
    // Lengths shown and typed in drawing units, so that the dialog hands
    // back what it was given.
    d->file.w_Data_Prefs->unite = -1;
    d->file.w_Data_Prefs->echelle = 1;
    d->file.w_Data_Prefs->nb_virgule = 6;
  }
  void TearDown() override {
    Module1::g_para_NbFoisIn = saved.nIn;
    Module1::g_para_DecalIn = saved.dIn;
    Module1::g_para_NbFoisOut = saved.nOut;
    Module1::g_para_DecalOut = saved.dOut;
    Module1::g_para_number = saved.number;
    Module1::g_para_offset = saved.offset;
    Module1::g_para_option = saved.option;
    Module1::g_para_modeStatic = saved.mode;
    // Lets the modifier keys go even when a failed assertion left a test between pressing and
    // releasing them.
    SetKeys(false);
    TransformTest::TearDown();
  }
  // Takes count and distance for the inner side, then for the outer, the same order as DoParallele
  // and CopiesOf.
  static void Settings(std::int64_t nIn, double dIn, std::int64_t nOut, double dOut) {
    Module1::g_para_NbFoisIn = nIn;
    Module1::g_para_DecalIn = dIn;
    Module1::g_para_NbFoisOut = nOut;
    Module1::g_para_DecalOut = dOut;
  }
  // The copies DoParallele appends for the objects selected, in order.
  std::vector<Points> CopiesOf(std::initializer_list<std::int64_t> sources, std::int64_t nIn,
                               double dIn, std::int64_t nOut, double dOut) {
    // The flags are cleared by hand first, so that what an earlier call or test step left selected
    // isn't copied along with the sources named.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = false;
    Select(sources);
    const std::int64_t before = d->Dim_Liste;
    Parallels::DoParallele(*d, nIn, dIn, nOut, dOut);
    std::vector<Points> out;
    // The copies are appended, so whatever lies past the old count is new. Their points must be
    // read here, before the placing below may move them in the list.
    for (std::int64_t i = before + 1; i <= d->Dim_Liste; ++i) {
      EXPECT_FALSE(Obj(i)->isSelected);
      out.push_back(At(i));
    }
    // Placed, so that the next source added lands where the test says.
    d->Hierarchise_Objets(before + 1);
    return out;
  }
  // Builds a spline through all the points given and returns its number. At least two points are
  // needed, since the first two go to Add_Spline and the rest are appended to the coordinate
  // lists.
  std::int64_t Spline(const Points& pts) {
    TestSupport::Building(*d)->Add_Spline(pts[0].first, pts[0].second, pts[1].first, pts[1].second,
                                          ObjectStyle{.width = 1});
    const Ref<Objet_Dessin>& s = d->Liste_Objet[d->Dim_Liste];
    for (std::size_t k = 2; k < pts.size(); ++k) {
      s->LPointsX.Append(pts[k].first);
      s->LPointsY.Append(pts[k].second);
    }
    // The box was made when the spline had two points only, so it is worked out again now that the
    // others are in.
    s->Min_Max();
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  // Answers the next dialog with its fields untouched, so that OK hands back the settings in
  // force. The flag is captured by value because the handler runs after this function has
  // returned.
  void AnswerParallels(bool ok = true) {
    ui->onModal = [=](QDialog& box) { End(box, ok); };
  }

  // The program's settings as SetUp found them. The order of the members is that of the brace list
  // in SetUp.
  struct {
    std::int64_t nIn;
    double dIn;
    std::int64_t nOut;
    double dOut;
    std::int64_t number;
    double offset;
    std::int64_t option, mode;
  } saved{};
};

// --- The command ----------------------------------------------------------------------------

TEST_F(ParallelsTest, CommandMakesTheCopiesInTheSourcesRunsAndLeavesNothingSelected) {
  // The line runs to the right, and with Y growing downward its left is the smaller Y. The inner
  // copy therefore lies at -50 and the outer at 30, in that order.
  const std::int64_t line = Line(0, 0, 100, 0);
  Select({line});
  AnswerParallels();
  OneStep([&] { Parallels::DialParallele(*d, true); });
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->ObjetsHierarchises(), 3);  // placed in the line's layer
  EXPECT_EQ(d->NbSelected, 0);
  ExpectPointsNear(At(2), {{0, -50}, {100, -50}});
  ExpectPointsNear(At(3), {{0, 30}, {100, 30}});
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_FALSE(Obj(i)->isSelected);
}

// Two inner copies at 10 and one outer at 5 for each line. The line at y = 200 gives 190, 180 and
// 205, and its three stand together before those of the next line. The sources keep numbers 1 to
// 3, so the first copy is object 4.
TEST_F(ParallelsTest, CommandOnThreeLinesMakesEachLinesInnerThenOuterCopiesInTurn) {
  Line(0, 0, 100, 0);
  Line(0, 200, 100, 200);
  Line(0, 400, 100, 400);
  Settings(2, 10, 1, 5);
  Select({1, 2, 3});
  AnswerParallels();
  OneStep([&] { Parallels::DialParallele(*d, true); });
  ASSERT_EQ(d->Dim_Liste, 12);
  const double want[] = {-10, -20, 5, 190, 180, 205, 390, 380, 405};
  for (int k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(Obj(4 + k)->LPointsY[0], want[k]) << k;
  EXPECT_EQ(d->NbSelected, 0);
}

// Lines by the thousand are made together, by the program's threads and
// the caller a piece at a time: whatever the threads, the copies are those
// made one line at a time, in the same order, and a rectangle between the
// lines made as ever.
TEST_F(ParallelsTest, ManyLinesMadeTogetherAreTheCopiesMadeOneByOne) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-300, 300);
  for (int i = 0; i < 700; ++i) {
    // Breaks the run of lines in the middle, so that the lines before and after it must be made in
    // separate stretches and its own copies fall between them. It brings the sources to 701.
    if (i == 300) Rect(10, 10, 60, 40);
    const double x = u(rng), y = u(rng);
    // Every seventh line vertical, every eleventh horizontal.
    Line(x, y, i % 7 == 0 ? x : u(rng), i % 11 == 0 ? y : u(rng));
    // A few lines get another pen width, so that a copy given its neighbour's style would show in
    // the comparison.
    if (i % 97 == 5) Obj(d->Dim_Liste)->Ep_Trait = 3;
  }
  // Makes the copies of everything in the drawing with a given threshold and number of threads,
  // and gives back the numbers that describe each one. MakeParallels hands the copies over without
  // entering them in the list, so that each call starts from the same 701 sources.
  const auto made = [&](std::int64_t together, int threads) {
    const std::int64_t savedTogether = Parallels::Lines_Together_From;
    Parallels::Lines_Together_From = together;
    WorkThreads::Set_Threads(threads);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = true;
    d->Update_SelectedListe();
    const Parallels::Made m = Parallels::MakeParallels(*d, 2, 7.5, 1, 3);
    WorkThreads::Set_Threads(0);
    Parallels::Lines_Together_From = savedTogether;
    std::vector<std::vector<double>> out;
    for (const Ref<Objet_Dessin>& c : m.copies) {
      EXPECT_FALSE(c->isSelected);
      out.push_back({c->LPointsX[0], c->LPointsY[0], c->LPointsX[1], c->LPointsY[1], c->Min_x,
                     c->Max_y, c->Ep_Trait, static_cast<double>(c->Num_Layer),
                     static_cast<double>(c->LPointsX.Count())});
    }
    return out;
  };
  // A threshold of 2 to the 40th is far above the 700 lines, so this reference run takes the road
  // of one line at a time.
  const auto alone = made(std::int64_t{1} << 40, 0);
  // Two inner copies and one outer for each of 701 sources, 2103 in all. Without this check,
  // comparisons between empty results would pass.
  ASSERT_EQ(alone.size(), 3u * 701);
  for (const int threads : {1, 2, 8}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    // Compared for exact equality, with no tolerance: the number of threads may change neither the
    // order nor the last bit of a coordinate.
    EXPECT_EQ(made(64, threads), alone);
  }
}

// With false the dialog stores the settings and makes nothing, so the line stays selected. With
// true and Cancel, neither the settings nor the drawing change: the 7 typed is dropped and the 3
// stored before remains.
TEST_F(ParallelsTest, SettingsRoadStoresOnlyAndCancelChangesNothing) {
  const std::int64_t line = Line(0, 0, 100, 0);
  Select({line});
  ui->onModal = [](QDialog& box) {
    Field(box, "EditField1")->setText("3");
    End(box, true);
  };
  NoStep([&] { Parallels::DialParallele(*d, false); });
  EXPECT_EQ(Module1::g_para_NbFoisIn, 3);
  EXPECT_EQ(d->NbSelected, 1);

  ui->onModal = [](QDialog& box) {
    Field(box, "EditField1")->setText("7");
    End(box, false);
  };
  NoStep([&] { Parallels::DialParallele(*d, true); });
  EXPECT_EQ(Module1::g_para_NbFoisIn, 3);
  EXPECT_EQ(d->NbSelected, 1);
}

TEST_F(ParallelsTest, CountsBeyondTheBoundMakeAThousandCopiesASide) {
  const std::int64_t line = Line(0, 0, 100, 0);
  // A thousand million a side is asked for, and the command cuts each side to kMaxCount rather
  // than refusing. The total is the line itself plus both sides.
  Settings(1000000000, 1, 1000000000, 1);
  Select({line});
  AnswerParallels();
  Parallels::DialParallele(*d, true);
  EXPECT_EQ(d->Dim_Liste, 1 + 2 * Parallels::kMaxCount);
  // Nor may a caller go past it, nor a distance that is no number move one.
  Select({line});
  const std::int64_t before = d->Dim_Liste;
  // 5000 is cut to kMaxCount, -3 makes no copy, and the distance that is no number counts as zero.
  // The inner copies thus lie on the line itself, which the check of the last one shows.
  Parallels::DoParallele(*d, 5000, NAN, -3, INFINITY);
  ASSERT_EQ(d->Dim_Liste, before + Parallels::kMaxCount) << ui->messages.join("\n").toStdString();
  ExpectPointsNear(At(d->Dim_Liste), {{0, 0}, {100, 0}});
}

// Copies of a long outline past what a drawing can take are refused before
// any is made, with a beep and the count: by the command and when
// asked for directly alike, the drawing, its selection and its undo as
// they were.
TEST_F(ParallelsTest, CopiesOfALongOutlinePastTheDrawingsBoundAreRefusedFirst) {
  // A circle of 100 000 points closed by repeating the first, hence 100 001. The count of points
  // matters here, not the shape.
  Points ring;
  for (int k = 0; k < 100000; ++k) {
    const double t = 2 * M_PI * k / 100000;
    ring.emplace_back(500 + 400 * std::cos(t), 500 + 400 * std::sin(t));
  }
  ring.push_back(ring.front());
  const std::int64_t p = Polygon(ring);
  // 100 001 points by 200 copies, past the twenty million.
  Settings(100, 1, 100, 1);
  // The undo list is emptied before its length is noted, so that each refusal is measured against
  // a known state.
  d->Reset_UndoData();
  const std::int64_t count = d->Dim_Liste;
  const long steps = d->drawing.Array_UndoData.Count();
  // The second road has no dialog, so the bound must hold in DoParallele too and not only in the
  // command.
  for (const bool command : {true, false}) {
    SCOPED_TRACE(command ? "the command" : "asked for directly");
    Select({p});
    ui->beeps = 0;
    ui->messages.clear();
    if (command) {
      AnswerParallels();
      Parallels::DialParallele(*d, true);
    } else {
      Parallels::DoParallele(*d, 100, 1, 100, 1);
    }
    EXPECT_EQ(d->Dim_Liste, count);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(ui->beeps, 1);
    // Asserted rather than expected, since the next line reads the first message and an empty list
    // has none.
    ASSERT_EQ(ui->messages.size(), 1);
    // The message must name the total asked for: 100 001 times 200 is 20 000 200, written the way
    // the program writes counts.
    EXPECT_TRUE(ui->messages.first().contains(Numbers::Count(20000200)))
        << ui->messages.first().toStdString();
  }
}

// --- The kinds ------------------------------------------------------------------------------

TEST_F(ParallelsTest, LineCopiesLieSquareToTheLineOnItsLeftThenItsRight) {
  struct Case {
    double x0, y0, x1, y1;
    std::int64_t nIn;
    double dIn;
    std::int64_t nOut;
    double dOut;
    std::vector<Points> want;
  };
  // The first line runs along (30, 40), of length 50, so a step of 5 to its left is (4, -3) and to
  // its right (-4, 3). The same vertical line drawn down and up shows that the side follows the
  // direction: 60 one way, 40 the other. A line of no length has no direction, and its copies stay
  // on it.
  const Case cases[] = {
      {0, 0, 30, 40, 1, 5, 1, 5, {{{4, -3}, {34, 37}}, {{-4, 3}, {26, 43}}}},
      {100,
       0,
       0,
       0,
       2,
       10,
       1,
       5,
       {{{100, 10}, {0, 10}}, {{100, 20}, {0, 20}}, {{100, -5}, {0, -5}}}},
      {50, 0, 50, 80, 1, 10, 0, 0, {{{60, 0}, {60, 80}}}},
      {50, 80, 50, 0, 1, 10, 0, 0, {{{40, 80}, {40, 0}}}},
      {7, 7, 7, 7, 1, 10, 1, 10, {{{7, 7}, {7, 7}}, {{7, 7}, {7, 7}}}},
  };
  for (const Case& c : cases) {
    const std::int64_t line = Line(c.x0, c.y0, c.x1, c.y1);
    const std::vector<Points> got = CopiesOf({line}, c.nIn, c.dIn, c.nOut, c.dOut);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t k = 0; k < got.size(); ++k) ExpectPointsNear(got[k], c.want[k]);
  }
  // A vertical line keeps its ends' Y exactly.
  const std::int64_t v = Line(50, 0.1, 50, 80.3);
  // Checked for equality because the cosine of a right angle comes out near 6e-17 in doubles. Ten
  // times that, added to 0.1, would already change its last bits, so a vertical line can't go
  // through the general formula.
  CopiesOf({v}, 1, 10, 0, 0);
  EXPECT_EQ(Obj(d->Dim_Liste)->LPointsY[0], 0.1);
  EXPECT_EQ(Obj(d->Dim_Liste)->LPointsY[1], 80.3);
}

TEST_F(ParallelsTest, OutlineCopiesMitreTheirCornersOnTheSideTheFirstCornerFindsInside) {
  struct Case {
    const char* what;
    Points source;
    std::int64_t nIn;
    double dIn;
    std::int64_t nOut;
    double dOut;
    std::vector<Points> want;
  };
  // Where the slanted edge x + y = 100 meets the others once moved by 10. Moved in, it is x + y =
  // 100 - 10√2, about 85.858, which crosses y = 10 at x = 75.858. Moved out, it is 114.142, which
  // crosses y = -10 at 124.142.
  const double a = 75.857864376269, b = 124.142135623731;
  // At 60 the square of 100 folds through its centre, and its corners come out mirrored instead of
  // being refused. Two points have no corner to test, so the first series goes to the left as for
  // a line. In the spike the moved edges are parallel and never cross, so the middle point stays
  // while the free ends move. An empty list of wanted points marks the slight bend, checked apart
  // below.
  const Case cases[] = {
      {"square",
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
       1,
       10,
       1,
       5,
       {{{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}},
        {{-5, -5}, {105, -5}, {105, 105}, {-5, 105}, {-5, -5}}}},
      {"square the other way",
       {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}},
       1,
       10,
       1,
       5,
       {{{10, 10}, {10, 90}, {90, 90}, {90, 10}, {10, 10}},
        {{-5, -5}, {-5, 105}, {105, 105}, {105, -5}, {-5, -5}}}},
      {"square folded",
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
       1,
       60,
       0,
       0,
       {{{60, 60}, {40, 60}, {40, 40}, {60, 40}, {60, 60}}}},
      {"triangle",
       {{0, 0}, {100, 0}, {0, 100}, {0, 0}},
       1,
       10,
       1,
       10,
       {{{10, 10}, {a, 10}, {10, a}, {10, 10}}, {{-10, -10}, {b, -10}, {-10, b}, {-10, -10}}}},
      {"open polyline",
       {{0, 0}, {100, 0}, {100, 100}},
       1,
       10,
       1,
       10,
       {{{0, 10}, {90, 10}, {90, 100}}, {{0, -10}, {110, -10}, {110, 100}}}},
      {"two points", {{0, 0}, {100, 0}}, 1, 10, 1, 5, {{{0, -10}, {100, -10}}, {{0, 5}, {100, 5}}}},
      {"spike", {{0, 0}, {100, 0}, {50, 0}}, 1, 10, 0, 0, {{{0, -10}, {100, 0}, {50, 10}}}},
      {"slight bend far", {{0, 0}, {1000, 0}, {2000, 0.005}}, 1, 100, 0, 0, {}},
      {"out and back",
       {{0, 0}, {100, 0}, {0, 0}},
       1,
       10,
       1,
       10,
       {{{0, 0}, {100, 0}, {0, 0}}, {{0, 0}, {100, 0}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int64_t p = Polygon(c.source);
    const std::vector<Points> got = CopiesOf({p}, c.nIn, c.dIn, c.nOut, c.dOut);
    // The two edges differ in slope by 5e-6 only, so the crossing of their moved lines is poorly
    // determined. The point is checked for exact equality with the source's.
    if (c.want.empty()) {
      // The middle point of a slight bend keeps its place at a large distance.
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0][1], std::make_pair(1000.0, 0.0));
      continue;
    }
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t k = 0; k < got.size(); ++k) ExpectPointsNear(got[k], c.want[k], 1e-6);
  }
}

TEST_F(ParallelsTest, ShapeBeingDrawnPutsItsInnerSeriesOnTheLeftWithoutTheSideTest) {
  const std::int64_t p = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  // The flag says that a shape is being drawn with its parallels, which turns off the test for the
  // inside. For this square the left is the outside, so the inner series at 10 comes out larger,
  // the reverse of the square's case in the test above.
  d->Active_Tool().Parallels().Fl_DoObjPara = true;
  const std::vector<Points> got = CopiesOf({p}, 1, 10, 1, 5);
  // Cleared before the assertions, so that a failure can't leave it set.
  d->Active_Tool().Parallels().Fl_DoObjPara = false;
  ASSERT_EQ(got.size(), 2u);
  ExpectPointsNear(got[0], {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}, {-10, -10}});
  ExpectPointsNear(got[1], {{5, 5}, {95, 5}, {95, 95}, {5, 95}, {5, 5}});
}

TEST_F(ParallelsTest, BoxesAndArcsGiveConcentricCopiesRefusingInnerArcsPastTheCentre) {
  const std::int64_t r = Rect(0, 0, 100, 40);
  std::vector<Points> got = CopiesOf({r}, 3, 15, 0, 0);
  ASSERT_EQ(got.size(), 3u);
  // Each step takes 30 off both sides. The widths are 70, 40 and 10, while the height of 40 goes
  // to 10, -20 and -50. A box past its centre is kept turned over, hence the absolute values in
  // the checks.
  const double w[] = {70, 40, 10}, h[] = {10, 20, 50};
  for (int k = 0; k < 3; ++k) {
    const Points& p = got[k];
    EXPECT_NEAR(std::abs(p[1].first - p[0].first), w[k], 1e-9);
    EXPECT_NEAR(std::abs(p[1].second - p[0].second), h[k], 1e-9);
    // The two ends still add up to 100, so the centre has stayed at 50 even where the box is
    // turned over.
    EXPECT_NEAR(p[0].first + p[1].first, 100, 1e-9);
    EXPECT_NEAR(p[0].second + p[1].second, 40, 1e-9);
  }

  TestSupport::Building(*d)->Add_RRect(0, 0, 100, 60, 20, 10, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t rr = d->Dim_Liste;
  got = CopiesOf({rr}, 2, 5, 1, 3);
  ASSERT_EQ(got.size(), 3u);
  const double boxes[3][4] = {{5, 5, 95, 55}, {10, 10, 90, 50}, {-3, -3, 103, 63}};
  // A corner diameter changes by twice the distance: 20 and 10 become 10 and 0 at 5 inward, then 0
  // and -10 at 10, and 26 and 16 at 3 outward. The negative value is kept as it comes, not cut to
  // zero.
  const double diams[3][2] = {{10, 0}, {0, -10}, {26, 16}};
  for (int k = 0; k < 3; ++k) {
    const auto& c = dynamic_cast<const Objet_RRect&>(*Obj(d->Dim_Liste - 2 + k));
    EXPECT_EQ(Box(d->Dim_Liste - 2 + k),
              (std::vector<double>{boxes[k][0], boxes[k][1], boxes[k][2], boxes[k][3]}));
    EXPECT_EQ(c.Diam1, diams[k][0]);
    EXPECT_EQ(c.Diam2, diams[k][1]);
  }

  TestSupport::Building(*d)->Add_Arc(0, 0, 100, 100, 0, 90, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t arc = d->Dim_Liste;
  got = CopiesOf({arc}, 5, 30, 1, 10);
  // Five inner arcs are asked for at steps of 30 from a radius of 100. 70, 40 and 10 are made, -20
  // and -50 are refused, and the outer one at 110 makes four.
  ASSERT_EQ(got.size(), 4u);
  const double radii[] = {70, 40, 10, 110};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(got[k][1].first, radii[k]);
    EXPECT_DOUBLE_EQ(got[k][2].second, radii[k]);
    EXPECT_EQ(got[k][0], std::make_pair(0.0, 0.0));
  }
}

TEST_F(ParallelsTest, SplinesGivePolygonsAndBeziersKeepTheirControlPoints) {
  const std::int64_t s = Spline({{0, 0}, {100, 50}, {200, 0}});
  const std::int64_t before = d->Dim_Liste;
  const std::vector<Points> got = CopiesOf({s}, 1, 10, 1, 10);
  // Any helper object used to turn the curve into a polygon must not be left in the drawing.
  EXPECT_EQ(d->Dim_Liste, before + 2);  // the copies only
  for (std::int64_t i = before + 1; i <= d->Dim_Liste; ++i) {
    EXPECT_TRUE(Obj(i).as<Objet_Polygon>());
    EXPECT_FALSE(Obj(i).as<Objet_Spline>());
  }
  ASSERT_EQ(got.size(), 2u);

  const std::int64_t bz = Bezier({{-10, 0}, {0, 0}, {30, -40}, {70, -40}, {100, 0}, {110, 0}});
  const Ref<Objet_Bezier> src = Obj(bz).as<Objet_Bezier>();
  ASSERT_EQ(CopiesOf({bz}, 1, 5, 0, 0).size(), 1u) << ui->messages.join("\n").toStdString();
  const Ref<Objet_Bezier> copy = Obj(d->Dim_Liste).as<Objet_Bezier>();
  ASSERT_TRUE(copy);
  // The control points are copied as they are and only the drawn points are moved, which the last
  // check tells from a plain copy.
  EXPECT_EQ(copy->mPtsX, src->mPtsX);
  EXPECT_EQ(copy->mPtsY, src->mPtsY);
  EXPECT_NE(copy->LPointsY[0], src->LPointsY[0]);
}

// Seeded convex polygons in both orientations at distances that fold no
// copy: each edge of copy k lies parallel to its source edge at k times the
// distance; so do line copies, and circles stay concentric.
TEST_F(ParallelsTest, CopiesStayParallelAtTheirDistanceOverSeededShapes) {
  std::mt19937 rng(49);
  std::uniform_real_distribution<double> radius(200, 400), jitter(-0.25, 0.25);
  for (int shape = 0; shape < 20; ++shape) {
    const int n = 3 + shape % 6;
    Points pts;
    for (int k = 0; k < n; ++k) {
      // The angles may stray by a quarter radian either way. With eight corners they are 0.785
      // apart, so neighbours stay at least 0.285 apart and the outline keeps its order round the
      // centre.
      const double t = (2 * M_PI * k) / n + jitter(rng);
      const double r = radius(rng);
      pts.emplace_back(500 + r * std::cos(t), 500 + r * std::sin(t));
    }
    // Every other shape runs the other way round, where the inside lies on the opposite side of
    // the edges. The side must come from the test for the inside and not from the direction alone.
    if (shape % 2) std::reverse(pts.begin(), pts.end());
    pts.push_back(pts.front());
    const std::int64_t p = Polygon(pts);
    const double dist = 7;
    const std::vector<Points> got = CopiesOf({p}, 2, dist, 2, dist);
    ASSERT_EQ(got.size(), 4u);
    for (int c = 0; c < 4; ++c) {
      // Copies 0 and 1 are the inner ones and 2 and 3 the outer, so the distances run 7, 14, 7,
      // 14.
      const double e = dist * (c % 2 + 1);
      for (int k = 0; k < n; ++k) {
        const auto [ax, ay] = pts[k];
        const auto [bx, by] = pts[k + 1];
        const auto [cx, cy] = got[c][k];
        const auto [dx, dy] = got[c][k + 1];
        const double len = std::hypot(bx - ax, by - ay);
        // Parallel: the cross product of the directions vanishes.
        EXPECT_NEAR(((bx - ax) * (dy - cy) - (by - ay) * (dx - cx)) / (len * len), 0, 1e-9);
        // At distance e: both ends of the copy's edge from the source line.
        const double off = std::abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / len;
        EXPECT_NEAR(off / e, 1, 1e-9) << "shape " << shape << " copy " << c << " edge " << k;
      }
    }
  }
  for (int k = 0; k < 10; ++k) {
    // The first X is below 400 and the second at least 500, so the line can't shrink to a point
    // and always has a direction.
    const double x1 = radius(rng), y1 = radius(rng), x2 = radius(rng) + 300, y2 = radius(rng);
    const std::int64_t line = Line(x1, y1, x2, y2);
    const std::vector<Points> got = CopiesOf({line}, 1, 13, 1, 13);
    for (const Points& c : got)
      EXPECT_NEAR(Geometrie::Dist_Point_Line(c[0].first, c[0].second, x1, y1, x2, y2) / 13, 1,
                  1e-9);
    const double r = radius(rng);
    const std::int64_t circle = Oval(500 - r, 500 - r, 500 + r, 500 + r);
    const std::vector<Points> rings = CopiesOf({circle}, 1, 13, 1, 13);
    // Half the width of the ring is its radius. The source's is at least 200, so 13 inward can't
    // fold it.
    EXPECT_NEAR(std::abs(rings[0][1].first - rings[0][0].first) / 2 / (r - 13), 1, 1e-9);
    EXPECT_NEAR(std::abs(rings[1][1].first - rings[1][0].first) / 2 / (r + 13), 1, 1e-9);
    EXPECT_NEAR((rings[1][1].first + rings[1][0].first) / 2, 500, 1e-9);
  }
}

// --- Long outlines ----------------------------------------------------------------------------

// The copies of an outline as one walk per copy finds them: each edge's
// offset line from its own angle, each vertex where the lines of its two
// edges cross, the side found inside at the first interior vertex.
std::vector<TransformTest::Points> OnePerCopy(const Objet_Dessin& src, std::int64_t nIn, double dIn,
                                              std::int64_t nOut, double dOut) {
  using P = std::pair<double, double>;
  // The last index, so an outline of n edges has points 0 to n. At least three points are needed,
  // since the test for the inside reads the first two edges.
  const long n = src.LPointsX.LastIndex();
  auto at = [&](long i) { return P{src.LPointsX[i], src.LPointsY[i]}; };
  // Moves a point square to direction a by t, to the left for the inner series and to the right
  // for the outer. For a = 0 and t = 10 the inner point goes to y - 10.
  auto offset = [](P p, double a, double t, bool in) {
    return in ? P{p.first + t * std::sin(a), p.second - t * std::cos(a)}
              : P{p.first - t * std::sin(a), p.second + t * std::cos(a)};
  };
  using L = std::pair<P, P>;
  auto line = [&](P pi, P pj, double t, bool in) {
    const double a = Geometrie::Angle2Pt(pi.first, pi.second, pj.first, pj.second);
    // A vertical edge moves in X only, so that its ends keep their Y exactly, which the general
    // formula would spoil by the rounding of the cosine.
    if (pi.first == pj.first) {
      const double dx = (in ? t : -t) * std::sin(a);
      return L{{pi.first + dx, pi.second}, {pj.first + dx, pj.second}};
    }
    return L{offset(pi, a, t, in), offset(pj, a, t, in)};
  };
  auto cross = [](const L& A, const L& B) {
    return Geometrie::Intersection_Ligne_Ligne(A.first.first, A.first.second, A.second.first,
                                               A.second.second, B.first.first, B.first.second,
                                               B.second.first, B.second.second);
  };
  // The first corner is moved 1 to the left, and if it lands outside, both series change sides.
  // For the square from (0, 0) by (100, 0) to (100, 100) the probe is (101, -1), outside, so s is
  // -1 and an inner distance of 10 puts the top edge at y = 10. Where the edges don't cross, s
  // stays 1.
  double s = 1;
  if (const Geometrie::Crossing c = cross(line(at(0), at(1), 1, true), line(at(1), at(2), 1, true)))
    s = Geometrie::Point_In_Polygon_Walked(c.p1.X, c.p1.Y, src.LPointsX, src.LPointsY) ? 1 : -1;
  std::vector<TransformTest::Points> out;
  for (const bool in : {true, false})
    for (std::int64_t k = 1; k <= (in ? nIn : nOut); ++k) {
      const double t = (in ? dIn : dOut) * s * static_cast<double>(k);
      TransformTest::Points q;
      // Starts from the source's points, so that a vertex whose two moved edges don't cross simply
      // keeps its place.
      for (long i = 0; i <= n; ++i) q.push_back(at(i));
      const P p0 = at(0), pn = at(n);
      // A closed outline treats its joint as any other corner, the last edge against the first,
      // and writes the result to both ends so that the copy stays closed. An open one moves its
      // ends square to their own edge.
      if (p0 == pn) {
        if (const Geometrie::Crossing c = cross(line(at(n - 1), pn, t, in), line(p0, at(1), t, in)))
          q[0] = q[static_cast<std::size_t>(n)] = {c.p1.X, c.p1.Y};
      } else {
        q[0] =
            offset(p0, Geometrie::Angle2Pt(p0.first, p0.second, at(1).first, at(1).second), t, in);
        const P pm = at(n - 1);
        q[static_cast<std::size_t>(n)] =
            offset(pn, Geometrie::Angle2Pt(pm.first, pm.second, pn.first, pn.second), t, in);
      }
      L before = line(at(0), at(1), t, in);
      for (long i = 1; i <= n - 1; ++i) {
        const L after = line(at(i), at(i + 1), t, in);
        if (const Geometrie::Crossing c = cross(before, after))
          q[static_cast<std::size_t>(i)] = {c.p1.X, c.p1.Y};
        // The line after this vertex is the line before the next, so each edge is moved once.
        before = after;
      }
      out.push_back(q);
    }
  return out;
}

// Adds the bounds on long work to what is saved and restored, since these tests lower them to make
// short outlines count as long. The hook in WorkStop runs at each step of shown work, which lets a
// test count the steps or ask for a stop at a chosen one.
class LongParallelsTest : public ParallelsTest {
 protected:
  void SetUp() override {
    ParallelsTest::SetUp();
    savedShownFrom = Parallels::Shown_From;
    savedPerStep = Parallels::Edges_Per_Step;
    savedPreviewMost = Parallels::Preview_Most;
  }
  void TearDown() override {
    // Cleared before anything else, because the hook may hold references to the local variables of
    // the test that has just ended.
    WorkStop::Stepped() = nullptr;
    Parallels::Shown_From = savedShownFrom;
    Parallels::Edges_Per_Step = savedPerStep;
    Parallels::Preview_Most = savedPreviewMost;
    ParallelsTest::TearDown();
  }
  // Seeded outlines with reflex corners: a star closed on itself, a random
  // walk left open, a closed comb of vertical teeth with straight runs.
  static Points Star(int n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> r(100, 400);
    Points pts;
    for (int k = 0; k < n; ++k) {
      const double t = 2 * M_PI * k / n, radius = r(rng);
      pts.emplace_back(500 + radius * std::cos(t), 500 + radius * std::sin(t));
    }
    pts.push_back(pts.front());
    return pts;
  }
  // Each point lies 20 further right, so the walk has no vertical edge and doesn't turn back on
  // itself.
  static Points Walk(int n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> step(-30, 30);
    Points pts{{0, 0}};
    for (int k = 1; k < n; ++k)
      pts.emplace_back(pts.back().first + 20, pts.back().second + step(rng));
    return pts;
  }
  // Each tooth goes up at x, along the top by a middle point, down at x + 20 and on to x + 40. At
  // the middle point, and at the joint at (0, 0) where two vertical edges meet, the edges lie in
  // one line and their moved lines don't cross.
  static Points Comb(int teeth) {
    Points pts{{0, 0}};
    for (int k = 0; k < teeth; ++k) {
      const double x = 40.0 * k;
      pts.insert(pts.end(), {{x, 100}, {x + 10, 100}, {x + 20, 100}, {x + 20, 0}, {x + 40, 0}});
    }
    pts.emplace_back(40.0 * teeth, -50);
    pts.emplace_back(0, -50);
    pts.push_back(pts.front());
    return pts;
  }
  std::int64_t savedShownFrom = 0, savedPerStep = 0, savedPreviewMost = 0;
};

TEST_F(LongParallelsTest, LongOutlineIsSteppedByItsEdgesAndItsCopiesAreThoseOfOneWalkEach) {
  struct Case {
    const char* what;
    Points source;
    // The two counts come first and then the two distances, unlike the arguments of CopiesOf,
    // which go in pairs. The star's 2, 1, 9, 4 mean two inner copies at 9 and one outer at 4.
    std::int64_t nIn, nOut;
    double dIn, dOut;
  };
  const Case cases[] = {
      {"star", Star(301, 7), 2, 1, 9, 4},
      {"bigger star", Star(3001, 8), 1, 1, 50, 30},
      {"open walk", Walk(500, 9), 1, 2, 12, 5},
      {"comb", Comb(40), 3, 0, 3, 0},
  };
  Parallels::Shown_From = 1;
  Parallels::Edges_Per_Step = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int64_t steps = 0;
    WorkStop::Stepped() = [&](WorkStop&) { ++steps; };
    const std::int64_t p = Polygon(c.source);
    // Worked out by the separate walk before the copies are made, from the outline as it stands in
    // the drawing.
    const std::vector<Points> want = OnePerCopy(*Obj(p), c.nIn, c.dIn, c.nOut, c.dOut);
    const std::vector<Points> got = CopiesOf({p}, c.nIn, c.dIn, c.nOut, c.dOut);
    // One less than the points, as the closing point is repeated. The first star has 301 edges and
    // three copies, which makes 1 + 3 + 43 = 47 steps. The open walk has 499 edges, the last group
    // of 7 being incomplete, which makes 1 + 3 + 72 = 76.
    const std::int64_t edges = static_cast<std::int64_t>(c.source.size()) - 1;
    // A step after the inside test, after each copy taken, and after
    // every 7 edges.
    EXPECT_EQ(steps, 1 + static_cast<std::int64_t>(want.size()) + (edges + 6) / 7);
    ASSERT_EQ(got.size(), want.size());
    // Every coordinate exactly as the one walk gives it.
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(got[k] == want[k]) << "copy " << k;
    Obj(p)->isSelected = false;
  }
  // Below the bound the work is not shown, and the copies are the same.
  Parallels::Shown_From = 1000000;
  std::int64_t steps = 0;
  WorkStop::Stepped() = [&](WorkStop&) { ++steps; };
  const std::int64_t p = Polygon(Star(301, 7));
  EXPECT_TRUE(CopiesOf({p}, 2, 9, 1, 4) == OnePerCopy(*Obj(p), 2, 9, 1, 4));
  EXPECT_EQ(steps, 0);
}

TEST_F(LongParallelsTest, StopAfterSomeStepsMakesNothingAndLeavesTheDrawingAndItsUndo) {
  Parallels::Shown_From = 1;
  Parallels::Edges_Per_Step = 10;
  const std::int64_t line = Line(0, -600, 100, -600);
  const std::int64_t star = Polygon(Star(1001, 3));
  const std::int64_t walk = Polygon(Walk(400, 4));
  // Steps: the star's 1 + 2 + 101, then the walk's 1 + 2 + 40.
  for (const std::int64_t k : {1, 2, 37, 104, 105, 147}) {
    SCOPED_TRACE(k);
    Select({line, star, walk});
    const std::int64_t objects = d->Dim_Liste;
    const EditLog log = d->Edit_Log();
    std::int64_t steps = 0;
    WorkStop::Stepped() = [&](WorkStop& work) {
      if (++steps == k) work.Ask();
    };
    AnswerParallels();
    NoStep([&] { Parallels::DialParallele(*d, true); });
    // The work ends at the step where the stop is asked for and takes no further one.
    EXPECT_EQ(steps, k);
    EXPECT_EQ(d->Dim_Liste, objects);
    ASSERT_EQ(d->NbSelected, 3);
    for (const std::int64_t i : {line, star, walk}) EXPECT_TRUE(Obj(i)->isSelected);
    // Neither count of the edit log has moved, so the stopped command left no sign of an edit, not
    // even one begun and taken back.
    EXPECT_EQ(d->Edit_Log().closes, log.closes);
    EXPECT_EQ(d->Edit_Log().listNotices, log.listNotices);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  }
  // Not stopped, the same command makes its six copies in one step.
  WorkStop::Stepped() = [](WorkStop&) {};
  AnswerParallels();
  OneStep([&] { Parallels::DialParallele(*d, true); });
  EXPECT_EQ(d->Dim_Liste, 9);
  // The tool's click on the walk, stopped at its first step: nothing made,
  // no step, the walk left selected as the click found it.
  WorkStop::Stepped() = [](WorkStop& work) { work.Ask(); };
  Tool(Tool::Parallels);
  const long undos = Undos();
  // (0, 0) is the first point of the walk, and the star and the line are hundreds of units away.
  Press(0, 0);
  Release(0, 0);
  EXPECT_EQ(d->Dim_Liste, 9);
  EXPECT_EQ(Undos(), undos);
  ASSERT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], walk);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
}

// Memory running out at one allocation of the long parallels command, with
// none to be had while that failure unwinds it (its progress's end, its
// cursor's, what it made let go): each ends with the copies made in one
// step, or with the shortfall told once in words of memory and the
// drawing, its selection and its undo as they were; no work is left
// running and the program goes on. Allocations are tried in a child, which
// writes down which one it tries so that an end of the child names it:
// the first and last few hundred, and every few between.
TEST_F(LongParallelsTest, AShortfallAtAnyAllocationEndsDoneOrToldAndLeavesTheDrawing) {
  Parallels::Shown_From = 1;
  Parallels::Edges_Per_Step = 20;
  const std::int64_t line = Line(0, -600, 100, -600);
  const std::int64_t star = Polygon(Star(2001, 5));
  Select({line, star});
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  TestSupport::ShortfallSweep sweep = TestSupport::DrawingSweep(
      *d, [&] { return Saved(); }, *ui);
  // Run before each attempt, since a successful one leaves nothing selected and the handler for
  // the dialog is removed after every run.
  sweep.prepare = [&] {
    Select({line, star});
    AnswerParallels();
  };
  sweep.run = [&] {
    (void)d->HandleMenuItem("ActionParallels");
    ui->onModal = nullptr;
  };
  sweep.made = [&] {
    // The star is the last source, so its number is also the count before the command. Two sources
    // with one inner and one outer copy each add four.
    return d->Dim_Liste == star + 4 ? QString()
                                    : QStringLiteral("made %1").arg(d->Dim_Liste - star);
  };
  TestSupport::ExpectShortfallsSound(sweep);
}

// The same for lines made together, by two threads of the program's pool
// beside the window's: memory running out on either is told once, the
// drawing as it was.
TEST_F(LongParallelsTest, ManyLinesMadeTogetherShortOfMemoryAreToldAndLeaveTheDrawing) {
  const std::int64_t together = Parallels::Lines_Together_From;
  // 32 is below the 120 lines, so that they take the road shared between the threads.
  Parallels::Lines_Together_From = 32;
  WorkThreads::Set_Threads(2);
  for (int i = 0; i < 120; ++i) Line(3.0 * i, 0, 3.0 * i + 2, 40 + i % 9);
  const std::int64_t lines = d->Dim_Liste;
  const auto selectAll = [&] {
    for (std::int64_t i = 1; i <= lines; ++i) Obj(i)->isSelected = true;
    d->Update_SelectedListe();
  };
  selectAll();
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  TestSupport::ShortfallSweep sweep = TestSupport::DrawingSweep(
      *d, [&] { return Saved(); }, *ui);
  sweep.prepare = [&] {
    selectAll();
    AnswerParallels();
  };
  sweep.run = [&] {
    (void)d->HandleMenuItem("ActionParallels");
    ui->onModal = nullptr;
  };
  sweep.made = [&] {
    // Each line and its two copies: 360 objects when the command went through.
    return d->Dim_Liste == 3 * lines ? QString()
                                     : QStringLiteral("made %1").arg(d->Dim_Liste - lines);
  };
  TestSupport::ExpectShortfallsSound(sweep);
  WorkThreads::Set_Threads(0);
  Parallels::Lines_Together_From = together;
}

TEST_F(LongParallelsTest, LiveDragFromALongOutlineFollowsAStandInAndTheReleaseMakesTheWhole) {
  Parallels::Preview_Most = 64;
  const Points star = Star(1001, 3);
  const std::int64_t k = Polygon(star);
  Tool(Tool::Parallels);
  Module1::g_para_modeStatic = 1;
  Module1::g_para_number = 2;
  // The star lies round (500, 500) with a radius below 400, so it can't reach x = 950.
  const double x = 950, y = 510;  // outside the star
  Press(star[0].first, star[0].second);
  ASSERT_EQ(d->snap.Ref_Perp, k);
  const CheckedArray<Ref<Objet_Dessin>>& copies = d->Active_Tool().Parallels().copies;
  // The first move thins the outline once; each later move reads the
  // stand-in's edges only, and shows its copies, not the outline's.
  Parallels::DoMouseDrag_Para(*d, 940, 500);
  // Noted after the first move, whose reading of the whole outline would otherwise count against
  // the bound.
  const std::int64_t read = Geometrie::Polygon_Edges_Read;
  Parallels::DoMouseDrag_Para(*d, x, y);
  EXPECT_LE(Geometrie::Polygon_Edges_Read - read, Parallels::Preview_Most);
  ASSERT_EQ(copies.Count(), 2);
  for (const Ref<Objet_Dessin>& c : copies) {
    EXPECT_LE(c->LPointsX.Count(), Parallels::Preview_Most + 1);
    EXPECT_GE(c->LPointsX.Count(), Parallels::Preview_Most / 2);
  }
  EXPECT_EQ(d->Dim_Liste, k);

  // Stopped at the release's first step: nothing made, no step, no word.
  Parallels::Shown_From = 1;
  WorkStop::Stepped() = [](WorkStop& work) { work.Ask(); };
  NoStep([&] { Release(x, y); });
  EXPECT_EQ(d->Dim_Liste, k);
  EXPECT_TRUE(copies.empty());
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();

  // Not stopped, the release makes the outline's whole copies, those the
  // command makes at the pointer's distance and side, selected.
  WorkStop::Stepped() = [](WorkStop&) {};
  // The stopped release ended the drag and dropped its copies, so a new press is needed to start
  // again.
  Press(star[0].first, star[0].second);
  Parallels::DoMouseDrag_Para(*d, x, y);
  OneStep([&] { Release(x, y); });
  ASSERT_EQ(d->Dim_Liste, k + 2);
  EXPECT_EQ(d->NbSelected, 2);
  const Points made[] = {At(k + 1), At(k + 2)};
  // Entry 0 of the list, outside the numbered objects, holds the segment left by the drag. Its
  // length is the distance at which the copies were made.
  const Objet_Dessin& probe = *d->Liste_Objet[0];
  const double e = Geometrie::Distance(probe.LPointsX[0], probe.LPointsY[0], probe.LPointsX[1],
                                       probe.LPointsY[1]);
  ASSERT_GT(e, 0);
  const bool inner = Geometrie::Point_In_Polygon_Walked(x, y, Obj(k)->LPointsX, Obj(k)->LPointsY);
  const std::vector<Points> want = CopiesOf({k}, inner ? 2 : 0, e, inner ? 0 : 2, e);
  ASSERT_EQ(want.size(), 2u);
  EXPECT_EQ(made[0], want[0]);
  EXPECT_EQ(made[1], want[1]);
  EXPECT_EQ(made[0].size(), star.size());
}

TEST_F(LongParallelsTest, AStandInKeepsItsEndsAndPointsAQuarterOfAPixelApartAtMost) {
  Parallels::Preview_Most = 100;
  // A dense circle (10 000 points, 0.03 units apart) at zoom 1 keeps a
  // point every quarter of a unit; at zoom 0.01 every 25 units, and past
  // the bound every k-th of those.
  Points circle;
  for (int i = 0; i < 10000; ++i)
    circle.emplace_back(50 * std::cos(2 * M_PI * i / 10000), 50 * std::sin(2 * M_PI * i / 10000));
  circle.push_back(circle.front());
  const std::int64_t k = Polygon(circle);
  struct Case {
    double zoom;
    long most, least;
  };
  // The circle is about 314 units round. At zoom 0.01 a point every 25 units leaves about 13. At
  // zoom 1 one every 0.25 would leave some 1257, past the bound of 100, so about every 13th of
  // them is kept, near 97.
  for (const Case c : {Case{0.01, 16, 8}, Case{1, 101, 50}}) {
    SCOPED_TRACE(c.zoom);
    const Ref<Objet_Dessin> s = Parallels::ThinnedOutline(Obj(k), c.zoom);
    const Points pts = PointsOf(*s);
    EXPECT_LE(static_cast<long>(pts.size()), c.most);
    EXPECT_GE(static_cast<long>(pts.size()), c.least);
    // First and last point are both kept, so a closed outline stays closed and its joint is still
    // treated as a corner.
    EXPECT_EQ(pts.front(), circle.front());
    EXPECT_EQ(pts.back(), circle.back());
    EXPECT_FALSE(s->isRempli);
    EXPECT_EQ(s->TrLine, 100);
  }
}

// --- Faults ---------------------------------------------------------------------------------

TEST_F(ParallelsTest, AKindThatFailsLeavesNoHalfMadeCopyAndTheOthersGoOn) {
  // An outline whose Y list is one short fails while its copy is shaped.
  const std::int64_t bad = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  // The two coordinate lists no longer agree in length, which makes the shaping fail part of the
  // way through.
  Obj(bad)->LPointsY.Remove(Obj(bad)->LPointsY.LastIndex());
  const std::int64_t line = Line(0, 0, 100, 0);
  // A single point has no edge to lie parallel to, so it gives no copy. It stands after the line
  // and the failing outline, so the run must get past both.
  const std::int64_t single = Polygon({{5, 5}});
  const std::vector<Points> got = CopiesOf({bad, line, single}, 1, 10, 0, 0);
  ASSERT_EQ(got.size(), 1u);  // the line's copy alone
  ExpectPointsNear(got[0], {{0, -10}, {100, -10}});
  EXPECT_TRUE(Crashed());
}

TEST_F(ParallelsTest, TheShapesParallelsEndWithUndoRedoOrSelectAll) {
  Tool(Tool::Rect);
  // Two states, so that the undo in the first round has an earlier one to go back to.
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  for (int road = 0; road < 3; ++road) {
    SCOPED_TRACE(road);
    if (road == 1) {
      // Something to redo.
      d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
      d->Lit_Undo();
    }
    // Alt counts at the moment of the press, which starts the shape with its parallels. It is let
    // go before the drag, and the copies are still made.
    SetKeys(false, true);
    Press(0, 0);
    SetKeys(false);
    Drag(200, 200);
    ASSERT_TRUE(d->Active_Tool().Parallels().Fl_DoObjPara);
    ASSERT_EQ(d->Active_Tool().Parallels().copies.Count(), 2);
    if (road == 0) d->Lit_Undo();
    if (road == 1) d->Lit_Redo();
    if (road == 2) d->Select_All();
    EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
    EXPECT_TRUE(d->Active_Tool().Parallels().copies.empty());
    Release(200, 200);
    // The rectangle itself may or may not have stayed, depending on the road, so only its copies
    // are ruled out.
    EXPECT_LE(d->Dim_Liste, 1);  // no copy entered the drawing
    d->Cancel_Construction();
  }
}

// --- The tool --------------------------------------------------------------------------------

TEST_F(ParallelsTest, ToolClickSelectsTheCopiesOutsideTheRectanglesGroup) {
  const std::int64_t r = Rect(0, 0, 200, 200);
  Group({r}, 1);
  Tool(Tool::Parallels);
  OneStep([&] {
    // The click lands on the left edge of the rectangle. The copies take the set distances, 50
    // inward and 30 outward, whatever the place of the click.
    Press(0, 100);
    Release(0, 100);
  });
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_TRUE(Obj(r)->isGrouped);
  EXPECT_FALSE(Obj(r)->isSelected);
  for (std::int64_t i : {2, 3}) {
    EXPECT_TRUE(Obj(i)->isSelected);
    EXPECT_FALSE(Obj(i)->isGrouped);
    EXPECT_TRUE(Obj(i)->Num_Group.empty());
  }
  EXPECT_EQ(Box(2), (std::vector<double>{50, 50, 150, 150}));
  EXPECT_EQ(Box(3), (std::vector<double>{-30, -30, 230, 230}));
}

TEST_F(ParallelsTest, LiveDragShowsItsSeriesApartAndTheReleaseKeepsItAsOneStep) {
  Line(0, 0, 100, 0);
  Tool(Tool::Parallels);
  Module1::g_para_modeStatic = 1;
  Module1::g_para_number = 2;
  OneStep([&] {
    Press(50, 0);
    // The pointer is 20 from the line and the offset follows it, so the second copy lies at 40.
    // The next move, to the other side, must replace this series and not add to it.
    Parallels::DoMouseDrag_Para(*d, 50, 20);  // the right side
    ASSERT_EQ(d->Active_Tool().Parallels().copies.Count(), 2);
    EXPECT_DOUBLE_EQ(d->Active_Tool().Parallels().copies[1]->LPointsY[0], 40);
    Parallels::DoMouseDrag_Para(*d, 50, -30);
    EXPECT_EQ(d->Dim_Liste, 1);
    ASSERT_EQ(d->Active_Tool().Parallels().copies.Count(), 2);
    EXPECT_DOUBLE_EQ(d->Active_Tool().Parallels().copies[0]->LPointsY[0], -30);
    EXPECT_DOUBLE_EQ(d->Active_Tool().Parallels().copies[1]->LPointsY[0], -60);
    Release(50, -30);
  });
  ASSERT_EQ(d->Dim_Liste, 3);
  ExpectPointsNear(At(2), {{0, -30}, {100, -30}});
  ExpectPointsNear(At(3), {{0, -60}, {100, -60}});
  EXPECT_EQ(d->NbSelected, 2);
  // The reference to the line is given up with the release, so that a later press starts from
  // nothing.
  EXPECT_EQ(d->snap.Ref_Perp, 0);
  EXPECT_TRUE(d->Active_Tool().Parallels().copies.empty());
}

TEST_F(ParallelsTest, LiveDragEndedByEscapeLeavesNothing) {
  Line(0, 0, 100, 0);
  Tool(Tool::Parallels);
  Module1::g_para_modeStatic = 1;
  Press(50, 0);
  Parallels::DoMouseDrag_Para(*d, 50, -30);
  ASSERT_FALSE(d->Active_Tool().Parallels().copies.empty());
  NoStep([&] {
    d->Escape_Key();
    // The button is still down when Escape ends the drag, so its release comes afterwards and must
    // find nothing to make.
    Release(50, -30);
  });
  EXPECT_TRUE(d->Active_Tool().Parallels().copies.empty());
  EXPECT_EQ(d->Dim_Liste, 1);
}

TEST_F(ParallelsTest, DragOffsetFollowsThePointerTheSetOffsetOrItsNearestMultiple) {
  struct Case {
    double pointer;
    std::int64_t option;
    double offset, want;
  };
  // Option 2 goes to the nearest multiple: 14 gives 10, 15.5 gives 20, and 15, halfway between,
  // goes down to 10. Option 1 takes the set offset whatever the pointer does, and option 0 takes
  // the pointer's distance. With an offset of 0 or one that is no number there are no multiples,
  // and the pointer's distance is used.
  const Case cases[] = {
      {14, 2, 10, 10}, {15, 2, 10, 10}, {15.5, 2, 10, 20}, {26, 2, 10, 30},  {34, 2, 10, 30},
      {34, 1, 25, 25}, {34, 0, 25, 34}, {34, 2, 0, 34},    {34, 2, NAN, 34},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Parallels::DragOffset(c.pointer, c.option, c.offset), c.want)
        << c.pointer << " option " << c.option << " offset " << c.offset;
}

// --- Shapes drawn with their parallels -------------------------------------------------------

TEST_F(ParallelsTest, RectangleDrawnWithAltKeepsItsCopiesSelectedOrOnlyThemWithControl) {
  Tool(Tool::Rect);
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control);
    const std::int64_t before = d->Dim_Liste;
    SetKeys(false, true);
    Press(0, 0);
    SetKeys(false);
    Drag(100, 100);
    Drag(200, 200);
    EXPECT_EQ(d->Dim_Liste, before + 1);  // the copies are shown apart
    // Control is read at the release, not at the press. It leaves the rectangle out and keeps its
    // two copies only.
    SetKeys(false, false, control);
    OneStep([&] { Release(200, 200); });
    SetKeys(false);
    const std::int64_t made = control ? 2 : 3;
    ASSERT_EQ(d->Dim_Liste, before + made);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_EQ(d->NbSelected, made);
    std::vector<std::vector<double>> boxes;
    for (std::int64_t i = before + 1; i <= d->Dim_Liste; ++i) boxes.push_back(Box(i));
    std::vector<std::vector<double>> want = {{50, 50, 150, 150}, {-30, -30, 230, 230}};
    if (!control) want.insert(want.begin(), {0, 0, 200, 200});
    EXPECT_EQ(boxes, want);
    // The second round must start with nothing selected, or the count of selected objects would
    // include those of the first.
    d->Deselect_All(false);
  }
}

TEST_F(ParallelsTest, EscapeDuringAClickClickRectangleLeavesNothing) {
  Module1::fl_ClicClic = true;
  Module1::IDCursor = 256;  // a drawing tool's cursor: the press reads click-click mode
  Tool(Tool::Rect);
  SetKeys(false, true);
  Press(0, 0);
  SetKeys(false);
  // In this mode the button's release at the place of the press doesn't end the shape. The moves
  // that follow shape it with no button held, and the copies follow them.
  Release(0, 0);
  d->Canvas1_MouseMove(100, 100);
  d->Canvas1_MouseMove(150, 150);
  ASSERT_FALSE(d->Active_Tool().Parallels().copies.empty());
  d->Escape_Key();
  // The rectangle under construction goes too, not only its copies.
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(d->Active_Tool().Parallels().copies.empty());
  EXPECT_FALSE(d->Active_Tool().Parallels().Fl_DoObjPara);
}

}  // namespace
