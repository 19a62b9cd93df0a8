// Action > Duplicate and move... on a headless drawing, its prompt answered
// by a scripted hand: copies along a line, grids, circular copies about a
// typed centre or the next press, "Again", and the bounds on what is typed.
// Every operation is one undo step whose undo gives back the saved document.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <cmath>
#include <deque>
#include <map>
#include <random>

#include "document/DialogMove.h"
#include "objects/Objet_Line.h"
#include "tools/MoveTools.h"
#include "tools/TransformFixture.h"

namespace {

// One answer to the prompt: the page, the texts by field number, the boxes
// and the mode as a user leaves them, then OK or Cancel.
struct MoveAnswer {
  int page = 0;
  std::map<int, QString> fields;
  bool moveFirst = false;  // "Move and duplicate"
  bool nextClick = false;
  bool rotate = false;
  bool again = false;
  bool ok = true;
};

class MoveCopyTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    DialogMove::Discard();
    d->file.w_Data_Prefs->unite = -1;  // pixels at scale 1
    d->file.w_Data_Prefs->echelle = 1;
    // A deselection takes the active layer's scale.
    d->drawing.Tab_Layers[0]->Scale = 1;
    ui->onModal = [this](QDialog& box) {
      ASSERT_FALSE(answers.empty()) << "an unexpected prompt";
      const MoveAnswer a = answers.front();
      answers.pop_front();
      seen.push_back(&box);
      if (inspect) inspect(box);
      box.findChild<QTabBar*>("TabPanel1")->setCurrentIndex(a.page);
      box.findChild<QRadioButton*>(a.moveFirst ? "RadioButton1" : "RadioButton2")->setChecked(true);
      for (const auto& [n, text] : a.fields)
        Field(box, QString("EditField%1").arg(n))->setText(text);
      box.findChild<QCheckBox*>("CheckBox1")->setChecked(a.nextClick);
      box.findChild<QCheckBox*>("CheckBox2")->setChecked(a.rotate);
      box.findChild<QCheckBox*>("CheckBox3")->setChecked(a.again);
      End(box, a.ok);
    };
  }
  void TearDown() override {
    DialogMove::Discard();
    TransformTest::TearDown();
  }
  static QLineEdit* Field(QDialog& box, const QString& name) {
    return box.findChild<QLineEdit*>(name);
  }
  void Run() { ASSERT_TRUE(d->HandleMenuItem("ActionMoveandDuplicate")); }

  // Each object's box centre, in list order.
  std::vector<std::pair<double, double>> Centres() const {
    std::vector<std::pair<double, double>> c;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      c.emplace_back((Obj(i)->Min_x + Obj(i)->Max_x) / 2, (Obj(i)->Min_y + Obj(i)->Max_y) / 2);
    return c;
  }
  std::vector<double> Lefts() const {
    std::vector<double> x;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) x.push_back(Obj(i)->LPointsX[0]);
    return x;
  }
  std::vector<std::int64_t> SelectedList() const {
    std::vector<std::int64_t> s;
    for (std::int64_t k = 1; k <= d->NbSelected; ++k) s.push_back(d->Liste_Selected[k]);
    return s;
  }

  std::deque<MoveAnswer> answers;
  std::vector<QDialog*> seen;
  std::function<void(QDialog&)> inspect;
};

void ExpectPoints(const TransformTest::Points& got, const TransformTest::Points& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << "point " << k;
    EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << "point " << k;
  }
}

void ExpectCentres(const std::vector<std::pair<double, double>>& got,
                   const std::vector<std::pair<double, double>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << "object " << k + 1;
    EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << "object " << k + 1;
  }
}

// --- One direction --------------------------------------------------------------------------

TEST_F(MoveCopyTest, OneDirectionCopiesFromThePreviousCopyWithGrowingSteps) {
  struct Case {
    const char* name;
    bool moveFirst;
    QString count;
    std::vector<double> lefts;
  };
  const std::vector<Case> cases = {
      {"duplicate and move", false, "3", {0, 10, 22, 36}},
      {"move and duplicate", true, "3", {10, 20, 32, 46}},
      {"a count of 0 moves only", true, "0", {10}},
      {"2.9 makes two", false, "2.9", {0, 10, 22}},
      {"2*3 makes two", false, "2*3", {0, 10, 22}},
      {"-0.5 makes none", false, "-0.5", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogMove::Discard();
    d->Select_All();
    d->Liste_Clear(false);
    Select({Rect(0, 0, 4, 4)});
    const int first = c.moveFirst ? 1 : 4;
    answers.push_back(
        {.page = 0,
         .fields = {{first, c.count}, {first + 1, "10"}, {c.moveFirst ? 20 : 22, "2"}},
         .moveFirst = c.moveFirst});
    OneStep([&] { Run(); });
    EXPECT_EQ(Lefts(), c.lefts);
    // The last copy is the selection; with no copy, the object stays selected.
    EXPECT_EQ(SelectedList(), (std::vector<std::int64_t>{d->Dim_Liste}));
    EXPECT_EQ(ui->beeps, 0);
  }
}

TEST_F(MoveCopyTest, LengthsAreReadInTheDrawingsUnitAndScaleAndYFollowsTheAxis) {
  d->file.w_Data_Prefs->unite = 1;  // metres
  d->file.w_Data_Prefs->echelle = 50;
  Select({Rect(0, 0, 4, 4)});
  answers.push_back({.page = 0, .fields = {{1, "0"}, {2, "1"}, {3, ""}}, .moveFirst = true});
  OneStep([&] { Run(); });
  EXPECT_DOUBLE_EQ(Obj(1)->Min_x, 56.69291338582678);

  d->file.w_Data_Prefs->unite = -1;
  d->file.w_Data_Prefs->echelle = 1;
  d->file.w_Data_Prefs->fl_invert_Y_axis = true;
  answers.push_back({.page = 0, .fields = {{1, "0"}, {2, "0"}, {3, "5"}}, .moveFirst = true});
  OneStep([&] { Run(); });
  EXPECT_DOUBLE_EQ(Obj(1)->Min_y, -5);
}

// --- Two directions -------------------------------------------------------------------------

TEST_F(MoveCopyTest, TwoDirectionsMakeRowsOneAfterTheOther) {
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "Y up" : "Y down");
    d->Select_All();
    d->Liste_Clear(false);
    d->file.w_Data_Prefs->fl_invert_Y_axis = inverted;
    Select({Rect(-2, -2, 2, 2)});
    answers.push_back({.page = 1, .fields = {{7, "3"}, {8, "10"}, {10, "2"}, {12, "10"}}});
    OneStep([&] { Run(); });
    const double y = inverted ? -10 : 10;
    ExpectCentres(Centres(), {{0, 0}, {10, 0}, {20, 0}, {0, y}, {10, y}, {20, y}});
    EXPECT_EQ(SelectedList(), (std::vector<std::int64_t>{6}));
  }
  // No row: no copy, the selection as it was.
  answers.push_back({.page = 1, .fields = {{7, "3"}, {10, "0"}}});
  OneStep([&] { Run(); });
  EXPECT_EQ(d->Dim_Liste, 6);
  EXPECT_EQ(SelectedList(), (std::vector<std::int64_t>{6}));
}

// --- Circular -------------------------------------------------------------------------------

TEST_F(MoveCopyTest, CircularCopiesGoRoundTheTypedCentre) {
  const std::int64_t line = Line(9, 0, 11, 0);
  Select({line});
  answers.push_back({.page = 2, .fields = {{13, "4"}, {14, "360"}, {15, "0"}, {19, "0"}}});
  OneStep([&] { Run(); });
  ExpectCentres(Centres(), {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}});
  EXPECT_EQ(d->NbSelected, 0);
  // Unturned, the copies keep the source's direction.
  ExpectPoints(At(2), {{-1, 10}, {1, 10}});

  // Turned: the first copy stands across the circle.
  Select({line});
  answers.push_back(
      {.page = 2, .fields = {{13, "4"}, {14, "360"}, {15, "0"}, {19, "0"}}, .rotate = true});
  OneStep([&] { Run(); });
  ExpectPoints(At(6), {{0, 9}, {0, 11}});

  // One more circle, ten further out: five more copies at radius 20.
  Select({line});
  answers.push_back({.page = 2, .fields = {{13, "4"}, {16, "1"}, {17, "10"}, {15, ""}, {19, ""}}});
  OneStep([&] { Run(); });
  ASSERT_EQ(d->Dim_Liste, 9 + 4 + 5);
  for (std::int64_t i = 14; i <= 18; ++i) {
    const auto [x, y] = Centres()[static_cast<std::size_t>(i - 1)];
    EXPECT_NEAR(std::hypot(x, y), 20, 1e-9) << "copy " << i;
  }
  ExpectCentres({Centres()[13]}, {{20, 0}});
}

// The centre is typed as the palettes show positions, from the user origin
// and with Y upward under an inverted axis; the copies then go round
// counterclockwise as seen, as a rotation turns, the further circles' shift
// too.
TEST_F(MoveCopyTest, UnderAnInvertedAxisTheCentreIsTypedAsShownAndCopiesTurnAsRotationDoes) {
  d->file.w_Data_Prefs->fl_invert_Y_axis = true;
  d->display.dx_origine = 100;
  d->display.dy_origine = 200;
  // Shown from (9, 10) to (11, 10); the centre shown at (0, 10).
  const std::int64_t line = Line(109, 190, 111, 190);
  Select({line});
  answers.push_back({.page = 2, .fields = {{13, "4"}, {14, "360"}, {15, "0"}, {19, "10"}}});
  OneStep([&] { Run(); });
  // Shown (10, 10), (0, 20), (-10, 10), (0, 0), (10, 10).
  ExpectCentres(Centres(), {{110, 190}, {100, 180}, {90, 190}, {100, 200}, {110, 190}});

  // A quarter turn, the copy turned: it stands across the circle, shown at
  // (0, 20), its first end below; a further circle ten out, shifted a
  // quarter, starts at the shown (0, 30) and ends at (-20, 10).
  d->Select_All();
  d->Liste_Clear(false);
  Select({Line(109, 190, 111, 190)});
  answers.push_back(
      {.page = 2,
       .fields = {{13, "1"}, {14, "90"}, {16, "1"}, {17, "10"}, {18, "90"}, {15, "0"}, {19, "10"}},
       .rotate = true});
  OneStep([&] { Run(); });
  ASSERT_EQ(d->Dim_Liste, 1 + 1 + 2);
  ExpectCentres({Centres()[1], Centres()[2], Centres()[3]}, {{100, 180}, {100, 170}, {80, 190}});
  ExpectPoints(At(2), {{100, 181}, {100, 179}});
}

// The turn of a copy on a later circle is the angle it was carried through
// about the centre, also when the shift grows.
TEST_F(MoveCopyTest, ACopyOnALaterCircleTurnsByTheAngleItWasCarriedThrough) {
  const std::int64_t line = Line(9, 0, 11, 0);
  Select({line});
  answers.push_back({.page = 2,
                     .fields = {{13, "1"},
                                {14, "90"},
                                {16, "2"},
                                {17, "10"},
                                {18, "10"},
                                {29, "5"},
                                {15, "0"},
                                {19, "0"}},
                     .rotate = true});
  OneStep([&] { Run(); });
  // Circle 2 starts at 10 + 15 degrees; its copy i = 1 at 25 + 90.
  ASSERT_EQ(d->Dim_Liste, 1 + 1 + 2 + 2);
  const double a = (90 + 25) / 180.0 * 3.141592653589793;
  const Objet_Dessin& last = *Obj(6);
  EXPECT_NEAR(std::atan2(last.LPointsY[1] - last.LPointsY[0], last.LPointsX[1] - last.LPointsX[0]),
              a, 1e-9);
  EXPECT_NEAR(std::hypot((last.Min_x + last.Max_x) / 2, (last.Min_y + last.Max_y) / 2), 30, 1e-9);
}

TEST_F(MoveCopyTest, ASelectionOverTwoLayersIsCopiedFromItsSourcesEveryTime) {
  d->New_Layer(false, true);
  d->drawing.Tab_Layers[1]->Scale = 1;
  const std::int64_t a = Line(9, 0, 11, 0);
  const std::int64_t b = Line(9, 1, 11, 1);
  Obj(b)->Num_Layer = 1;
  d->Ordonne_Liste();
  Select({a, b});
  answers.push_back({.page = 2, .fields = {{13, "2"}, {14, "180"}, {16, "1"}, {17, "5"}}});
  OneStep([&] { Run(); });
  // Each layer holds its source and the 2 + 3 copies made from it, each
  // line still two long and level.
  ASSERT_EQ(d->Dim_Liste, 12);
  for (std::int64_t i = 1; i <= 12; ++i) {
    EXPECT_NEAR(Obj(i)->LPointsX[1] - Obj(i)->LPointsX[0], 2, 1e-9) << i;
    EXPECT_NEAR(Obj(i)->LPointsY[1], Obj(i)->LPointsY[0], 1e-9) << i;
    EXPECT_EQ(Obj(i)->Num_Layer, i <= 6 ? 0 : 1) << i;
  }
}

TEST_F(MoveCopyTest, TheNextPressGivesTheCentreAndAgainBringsThePromptBack) {
  Select({Line(9, 0, 11, 0)});
  // OK with "or next click": only armed.
  answers.push_back(
      {.page = 2, .fields = {{13, "4"}, {14, "360"}}, .nextClick = true, .again = true});
  NoStep([&] { Run(); });
  EXPECT_TRUE(MoveTools::AwaitsCentre(*d));
  // The press makes the copies in one step; the prompt comes back with the
  // values left in it, and Cancel ends the series.
  inspect = [](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField13")->text(), "4");
    EXPECT_EQ(box.findChild<QTabBar*>("TabPanel1")->currentIndex(), 2);
  };
  answers.push_back({.page = 2, .fields = {}, .ok = false});
  OneStep([&] { Press(0, 0); });
  ExpectCentres(Centres(), {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}});
  EXPECT_FALSE(MoveTools::AwaitsCentre(*d));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(d->NbSelected, 0);

  // Again on page 0: each OK acts on what the last left selected.
  inspect = nullptr;
  Select({1});
  answers.push_back(
      {.page = 0, .fields = {{1, "0"}, {2, "5"}, {3, "0"}}, .moveFirst = true, .again = true});
  answers.push_back({.page = 0, .fields = {}, .moveFirst = true, .again = true});
  answers.push_back({.page = 0, .fields = {}, .ok = false});
  const long before = Undos();
  Run();
  EXPECT_EQ(Undos(), before + 2);
  EXPECT_DOUBLE_EQ(Obj(1)->LPointsX[0], 19);
}

// Seeded: with a full turn every copy lies at the sources' distance, at
// steps of 2π/N, and the N-th on the sources.
TEST_F(MoveCopyTest, AFullTurnSpreadsTheCopiesEvenlyOnTheSourcesCircle) {
  std::mt19937 random(50);
  std::uniform_real_distribution<double> at(-500, 500);
  for (int run = 0; run < 25; ++run) {
    d->Select_All();
    d->Liste_Clear(false);
    const int n = 1 + static_cast<int>(random() % 12);
    const double x = at(random), y = at(random), cx = at(random), cy = at(random);
    Select({Rect(x - 3, y - 2, x + 3, y + 2)});
    answers.push_back({.page = 2,
                       .fields = {{13, QString::number(n)},
                                  {14, "360"},
                                  {15, QString::number(cx, 'g', 17)},
                                  {19, QString::number(cy, 'g', 17)}}});
    Run();
    ASSERT_EQ(d->Dim_Liste, 1 + n);
    const double r = std::hypot(x - cx, y - cy);
    const double start = std::atan2(y - cy, x - cx);
    const auto c = Centres();
    for (int i = 1; i <= n; ++i) {
      const auto [px, py] = c[static_cast<std::size_t>(i)];
      EXPECT_NEAR(std::hypot(px - cx, py - cy), r, 1e-9 * std::max(1.0, r));
      const double turn =
          std::remainder(std::atan2(py - cy, px - cx) - start - i * 2 * M_PI / n, 2 * M_PI);
      EXPECT_NEAR(turn * r, 0, 1e-9 * std::max(1.0, r)) << "copy " << i << " of " << n;
    }
    EXPECT_NEAR(c[static_cast<std::size_t>(n)].first, x, 1e-9 * std::max(1.0, r));
    EXPECT_NEAR(c[static_cast<std::size_t>(n)].second, y, 1e-9 * std::max(1.0, r));
  }
}

// --- Refused input --------------------------------------------------------------------------

TEST_F(MoveCopyTest, TooManyCopiesOrANumberWithoutFiniteValueBeepAndChangeNothing) {
  Select({Rect(0, 0, 4, 4), Rect(10, 0, 14, 4)});
  const std::vector<std::pair<const char*, MoveAnswer>> cases = {
      {"1e9 copies", {.page = 0, .fields = {{4, "1e9"}, {5, "1"}}}},
      {"a count beyond 2^63", {.page = 0, .fields = {{4, "1e30"}, {5, "1"}}}},
      {"50 001 copies of two objects", {.page = 0, .fields = {{4, "50001"}, {5, "1"}}}},
      {"a grid too large", {.page = 1, .fields = {{7, "1e10"}, {10, "1e10"}}}},
      {"circles too many", {.page = 2, .fields = {{13, "1000"}, {16, "1000"}}}},
      {"dx 1/0", {.page = 0, .fields = {{4, "1"}, {5, "1/0"}}}},
      {"dx 1e999", {.page = 0, .fields = {{4, "1"}, {5, "1e999"}}}},
      {"an angle 1e999", {.page = 2, .fields = {{13, "2"}, {14, "1e999"}}}},
      {"a radius step 1/0", {.page = 2, .fields = {{13, "2"}, {14, "360"}, {17, "1/0"}}}},
      // What would carry the objects past the largest coordinate.
      {"a move out of reach",
       {.page = 0, .fields = {{1, "0"}, {2, "1e300"}, {3, "0"}}, .moveFirst = true}},
      {"copies that walk out of reach", {.page = 0, .fields = {{4, "2"}, {5, "6e11"}}}},
      {"steps that grow out of reach", {.page = 0, .fields = {{4, "3"}, {5, "1"}, {22, "9e11"}}}},
      {"a second row out of reach",
       {.page = 1, .fields = {{7, "2"}, {8, "1"}, {10, "2"}, {12, "-2e12"}}}},
      {"a centre out of reach",
       {.page = 2,
        .fields = {{13, "4"},
                   {14, "360"},
                   {15, "1e300"},
                   {19, "0"},
                   {16, "0"},
                   {17, "0"},
                   {18, "0"},
                   {28, "0"},
                   {29, "0"}}}},
      {"circles that widen out of reach",
       {.page = 2,
        .fields = {{13, "1"},
                   {14, "360"},
                   {15, "0"},
                   {19, "0"},
                   {16, "3"},
                   {17, "6e11"},
                   {18, "0"},
                   {28, "0"},
                   {29, "0"}}}},
  };
  for (const auto& [name, answer] : cases) {
    SCOPED_TRACE(name);
    ui->beeps = 0;
    answers.push_back(answer);
    NoStep([&] { Run(); });
    EXPECT_GE(ui->beeps, 1);
    EXPECT_EQ(d->NbSelected, 2);
  }
  // Exactly at the bound it is done.
  answers.push_back({.page = 0, .fields = {{4, "50000"}, {5, "0"}, {22, "0"}}});
  OneStep([&] { Run(); });
  EXPECT_EQ(d->Dim_Liste, 2 + 100000);
}

TEST_F(MoveCopyTest, CancelChangesNothingAndRecordsNoStep) {
  Select({Rect(0, 0, 4, 4)});
  answers.push_back({.page = 0, .fields = {{4, "3"}, {5, "10"}}, .again = true, .ok = false});
  NoStep([&] { Run(); });
  EXPECT_EQ(d->NbSelected, 1);
}

// --- The prompt's first values --------------------------------------------------------------

TEST_F(MoveCopyTest, ThePromptOpensWithItsFirstValuesAndShowsTheDrawingsUnits) {
  struct Case {
    double unit, angleUnit;
    QString angle, angleSign;
  };
  for (const Case& c : {Case{-1, 2, "360", " \u00B0"}, Case{1, 1, "3.14159265", " "},
                        Case{-4, 3, "400", " \u00B0"}}) {
    SCOPED_TRACE(c.angle.toStdString());
    DialogMove::Discard();
    d->file.w_Data_Prefs->unite = c.unit;
    d->file.w_Data_Prefs->unite_Angle = c.angleUnit;
    inspect = [&](QDialog& box) {
      EXPECT_EQ(box.windowTitle(), "Duplicate and move...");
      EXPECT_EQ(box.findChild<QTabBar*>("TabPanel1")->currentIndex(), 0);
      EXPECT_TRUE(box.findChild<QRadioButton*>("RadioButton1")->isChecked());
      for (int n : {1, 2, 3, 20, 21})
        EXPECT_TRUE(Field(box, QString("EditField%1").arg(n))->isEnabled());
      for (int n : {4, 5, 6, 22, 23})
        EXPECT_FALSE(Field(box, QString("EditField%1").arg(n))->isEnabled());
      EXPECT_EQ(Field(box, "EditField10")->text(), "1");
      EXPECT_EQ(Field(box, "EditField14")->text(), c.angle);
      EXPECT_TRUE(box.findChild<QCheckBox*>("CheckBox1")->isChecked());
      EXPECT_TRUE(box.findChild<QCheckBox*>("CheckBox2")->isChecked());
      EXPECT_FALSE(box.findChild<QCheckBox*>("CheckBox3")->isChecked());
      for (int i = 0; i <= 17; ++i)
        EXPECT_EQ(box.findChild<QLabel*>(QString("StaticLUnit%1").arg(i))->text(),
                  Module1::string_Unite(c.unit));
      EXPECT_EQ(box.findChild<QLabel*>("Label21")->text(), c.angleSign);
      // OK stands to the right of Cancel.
      EXPECT_GT(box.findChild<QPushButton*>("PushButton1")->x(),
                box.findChild<QPushButton*>("PushButton2")->x());
    };
    answers.push_back({.page = 0, .fields = {}, .ok = false});
    Run();
  }
  EXPECT_EQ(Module1::string_Unite(1), "m");
  // A later use keeps what was typed, even the count of rows.
  inspect = nullptr;
  answers.push_back({.page = 1, .fields = {{10, "7"}}, .ok = false});
  Run();
  inspect = [](QDialog& box) { EXPECT_EQ(Field(box, "EditField10")->text(), "7"); };
  answers.push_back({.page = 0, .fields = {}, .ok = false});
  Run();
}

TEST_F(MoveCopyTest, WithoutAFrontDrawingThePromptTakesTheApplicationsUnits) {
  WDessin* const front = Module1::Activ_FDessin;
  Data_Prefs& prefs = *Module1::g_Data_Prefs;
  const double unit = prefs.unite, angleUnit = prefs.unite_Angle;
  Module1::Activ_FDessin = nullptr;
  prefs.unite = 1;        // metres
  prefs.unite_Angle = 1;  // radians
  inspect = [](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField14")->text(), "3.14159265");
    EXPECT_EQ(box.findChild<QLabel*>("StaticLUnit0")->text(), "m");
    EXPECT_EQ(box.findChild<QLabel*>("StaticLUnit17")->text(), "m");
    EXPECT_EQ(box.findChild<QLabel*>("Label21")->text(), " ");
  };
  answers.push_back({.page = 0, .fields = {}, .ok = false});
  DialogMove::Instance().ShowModal();
  EXPECT_TRUE(answers.empty());
  Module1::Activ_FDessin = front;
  prefs.unite = unit;
  prefs.unite_Angle = angleUnit;
}

}  // namespace

TEST_F(MoveCopyTest, EscapeGivesTheCentreUpAndKeepsTheSelection) {
  Select({Line(9, 0, 11, 0)});
  answers.push_back({.page = 2, .fields = {{13, "4"}, {14, "360"}}, .nextClick = true});
  NoStep([&] { Run(); });
  ASSERT_TRUE(MoveTools::AwaitsCentre(*d));
  NoStep([&] { d->Escape_Key(); });
  EXPECT_FALSE(MoveTools::AwaitsCentre(*d));
  EXPECT_EQ(d->NbSelected, 1);
  // The next press is the arrow's again: no copies, no empty undo step.
  NoStep([&] { Press(0, 0); });
  EXPECT_EQ(d->Dim_Liste, 1);
}

// Memory runs short at each allocation of Duplicate and move... in turn,
// its dialog's making and answer included: every run ends with its copies,
// one step, or told in words with the drawing, its selection, its undo and
// its index as they were.
TEST_F(MoveCopyTest, AShortfallAtAnyAllocationEndsDoneOrToldAndLeavesTheDrawing) {
  const std::int64_t r = Rect(0, 0, 4, 4);
  d->Reset_UndoData();
  TestSupport::ShortfallSweep sweep = TestSupport::DrawingSweep(
      *d, [&] { return Saved(); }, *ui);
  sweep.prepare = [&] {
    Select({r});
    answers.assign(1, MoveAnswer{.page = 0, .fields = {{4, "3"}, {5, "10"}, {22, "2"}}});
  };
  sweep.run = [&] { (void)d->HandleMenuItem("ActionMoveandDuplicate"); };
  sweep.made = [&] {
    return Lefts() == std::vector<double>{0, 10, 22, 36} ? QString()
                                                         : QStringLiteral("not the three copies");
  };
  TestSupport::ExpectShortfallsSound(sweep);
}
