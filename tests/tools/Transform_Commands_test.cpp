// Resize, the mirrors and Rotation through the Action menu on a headless
// drawing, their prompts answered by a scripted hand; the one-click turn of
// the rotation tool; the page-turning quarter turn of paste special and the
// turn of the whole drawing. Every command that acts is one undo step whose
// undo gives back the saved document.
#include <QtCore/QBuffer>
#include <cmath>

#include "core/ToolId.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "tools/RotationTools.h"
#include "tools/TransformFixture.h"
#include "tools/Transforms.h"

namespace {

constexpr double kTransformEps = 1e-9;

// --- Resize ---------------------------------------------------------------------------------

TEST_F(TransformTest, ResizeScalesAboutTheTopLeftCornerOfTheSelection) {
  const std::int64_t a = Rect(10, 20, 20, 30);
  const std::int64_t b = Rect(25, 35, 30, 40);
  Select({a, b});
  AnswerScale("2", "1");
  OneStep([&] { ASSERT_TRUE(d->HandleMenuItem("ActionScale")); });
  EXPECT_EQ(Box(a), (std::vector<double>{10, 20, 30, 30}));
  EXPECT_EQ(Box(b), (std::vector<double>{40, 35, 50, 40}));
  EXPECT_EQ(ui->modals, QStringList{"Resize..."});
  EXPECT_EQ(d->NbSelected, 2);

  // Factors 1 and 1 move nothing but are a step all the same.
  AnswerScale("1", "1");
  OneStep([&] { d->HandleMenuItem("ActionScale"); });
  EXPECT_EQ(Box(a), (std::vector<double>{10, 20, 30, 30}));
  EXPECT_EQ(ui->beeps, 0);
}

TEST_F(TransformTest, ResizeRefusesAFactorThatIsNoPositiveFiniteNumberWithTwoBeeps) {
  const std::int64_t a = Rect(10, 20, 20, 30);
  Select({a});
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  for (const char* bad : {"0", "-1", "abc", "inf", "nan", "", "-inf"}) {
    for (bool inX : {true, false}) {
      SCOPED_TRACE(testing::Message() << '"' << bad << '"' << (inX ? " in x" : " in y"));
      ui->beeps = 0;
      AnswerScale(inX ? bad : "2", inX ? "2" : bad);
      NoStep([&] { d->HandleMenuItem("ActionScale"); });
      EXPECT_EQ(ui->beeps, 2);
    }
  }
  // Cancel: nothing, and no beep.
  ui->beeps = 0;
  AnswerScale("2", "2", false);
  NoStep([&] { d->HandleMenuItem("ActionScale"); });
  EXPECT_EQ(ui->beeps, 0);
}

// A factor that would carry the selection's far corner past the largest
// coordinate is refused like a bad one; twice a huge factor would otherwise
// leave coordinates that are no numbers.
TEST_F(TransformTest, ResizeRefusesAFactorThatCarriesTheSelectionOutOfReach) {
  const std::int64_t a = Rect(10, 20, 20, 30);
  Select({a});
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const struct {
    const char* x;
    const char* y;
  } refused[] = {{"1e300", "1"}, {"1", "1e300"}, {"1e11", "1"}, {"1", "2e11"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(testing::Message() << c.x << " by " << c.y);
    ui->beeps = 0;
    AnswerScale(c.x, c.y);
    NoStep([&] { d->HandleMenuItem("ActionScale"); });
    EXPECT_EQ(ui->beeps, 2);
  }
  // The far corner at the largest coordinate is still taken.
  AnswerScale("99999999999", "1");
  OneStep([&] { d->HandleMenuItem("ActionScale"); });
  EXPECT_EQ(Box(a), (std::vector<double>{10, 20, 1e12, 30}));
  EXPECT_FALSE(Crashed());
}

TEST_F(TransformTest, ResizeLeavesALockedObjectWithOneBeepButCountsItsBox) {
  const std::int64_t a = Rect(0, 0, 10, 10);
  const std::int64_t b = Rect(20, 20, 30, 30);
  Obj(a)->isLocked = true;
  Select({a, b});
  AnswerScale("2", "2");
  OneStep([&] { d->HandleMenuItem("ActionScale"); });
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(Box(a), (std::vector<double>{0, 0, 10, 10}));
  // About (0, 0), the locked box's corner.
  EXPECT_EQ(Box(b), (std::vector<double>{40, 40, 60, 60}));
}

// --- Mirrors --------------------------------------------------------------------------------

TEST_F(TransformTest, MirrorsReflectInTheCentreLinesOfTheSelectionsBox) {
  struct Case {
    const char* item;
    Points first, second;
  };
  const Case cases[] = {
      {"ActionMirrorhorizontal", {{28, 0}, {30, 5}}, {{15, 10}, {10, 20}}},
      {"ActionMirrorvertical", {{12, 20}, {10, 15}}, {{25, 10}, {30, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SetUp();
    // The selection spans x 10 to 30 and y 0 to 20.
    const std::int64_t a = Line(12, 0, 10, 5);
    const std::int64_t b = Line(25, 10, 30, 20);
    Select({a, b});
    const QByteArray start = Saved();
    OneStep([&] { ASSERT_TRUE(d->HandleMenuItem(c.item)); });
    ExpectPointsNear(At(a), c.first);
    ExpectPointsNear(At(b), c.second);
    EXPECT_EQ(d->NbSelected, 2);
    // Twice gives back every object.
    d->HandleMenuItem(c.item);
    EXPECT_EQ(Saved(), start);
  }
}

TEST_F(TransformTest, AMirroredBoxTakesTheOtherAngleAndALockedOneStaysWithABeep) {
  const std::int64_t r = Rect(0, 0, 40, 20);
  Obj(r).as<Objet_Rect>()->angle = 30;
  Obj(r)->Min_Max();
  const std::int64_t locked = Line(100, 0, 110, 10);
  Obj(locked)->isLocked = true;
  Select({r, locked});
  OneStep([&] { d->HandleMenuItem("ActionMirrorhorizontal"); });
  EXPECT_DOUBLE_EQ(Obj(r).as<Objet_Rect>()->angle, 330);
  ExpectPointsNear(At(locked), {{100, 0}, {110, 10}});
  EXPECT_EQ(ui->beeps, 1);
}

// --- Rotation -------------------------------------------------------------------------------

TEST_F(TransformTest, RotationTurnsAllAboutTheirCommonCentreOrEachAboutItsOwn) {
  const std::int64_t a = Line(0, 0, 10, 0);
  const std::int64_t b = Line(0, 10, 10, 10);
  Select({a, b});
  d->gesture.angleRotation = 7;
  AnswerRotate("45 + 45", 2);
  OneStep([&] { ASSERT_TRUE(d->HandleMenuItem("ActionRotate")); });
  // A quarter turn clockwise on screen about (5, 5).
  ExpectPointsNear(At(a), {{10, 0}, {10, 10}});
  ExpectPointsNear(At(b), {{0, 0}, {0, 10}});
  EXPECT_EQ(d->gesture.angleRotation, 0);
  EXPECT_EQ(ui->modals, QStringList{"Rotation..."});

  SetUp();
  const std::int64_t c = Line(0, 0, 10, 0);
  const std::int64_t e = Line(100, 0, 120, 0);
  Select({c, e});
  AnswerRotate("90", 1);
  OneStep([&] { d->HandleMenuItem("ActionRotate"); });
  ExpectPointsNear(At(c), {{5, -5}, {5, 5}});
  ExpectPointsNear(At(e), {{110, -10}, {110, 10}});
}

TEST_F(TransformTest, TheTypedAngleIsInTheDrawingsAngleUnit) {
  struct Case {
    double unit;
    const char* angle;
  };
  // Typed expressions are worked out to eight decimals.
  for (const Case c :
       {Case{2, "90"}, Case{3, "100"}, Case{1, "1.5707963267948966"}, Case{2, "90°"}}) {
    SCOPED_TRACE(c.angle);
    SetUp();
    d->file.w_Data_Prefs->unite_Angle = c.unit;
    const std::int64_t a = Line(0, 0, 10, 0);
    Select({a});
    AnswerRotate(c.angle, 1);
    OneStep([&] { d->HandleMenuItem("ActionRotate"); });
    ExpectPointsNear(At(a), {{5, -5}, {5, 5}}, 1e-7);
  }
}

// A turn by whole turns more is the same turn, however many: the objects
// keep their shapes (a line its length, a box a bounded angle) instead of
// every point being thrown onto one direction.
TEST_F(TransformTest, AHugeTypedAngleStillTurnsRigidly) {
  struct Case {
    double unit;
    const char* angle;
  };
  for (const Case c : {Case{2, "36090"}, Case{2, "1e300"}, Case{3, "-1e300"}, Case{1, "1e300"},
                       Case{2, "-1e17+45"}}) {
    SCOPED_TRACE(c.angle);
    SetUp();
    d->file.w_Data_Prefs->unite_Angle = c.unit;
    const std::int64_t a = Line(0, 0, 10, 0);
    const std::int64_t r = Rect(20, 0, 30, 10);
    Select({a, r});
    AnswerRotate(c.angle, 1);
    OneStep([&] { d->HandleMenuItem("ActionRotate"); });
    const Points p = At(a);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(std::hypot(p[1].first - p[0].first, p[1].second - p[0].second), 10, 1e-9);
    EXPECT_NEAR((p[0].first + p[1].first) / 2, 5, 1e-9);
    EXPECT_NEAR((p[0].second + p[1].second) / 2, 0, 1e-9);
    const double turned = Obj(r).as<Objet_Rect>()->angle;
    EXPECT_TRUE(std::isfinite(turned) && std::abs(turned) < 720) << turned;
    if (std::string(c.angle) == "36090") ExpectPointsNear(At(a), {{5, -5}, {5, 5}});
  }
}

TEST_F(TransformTest, EachAboutItsCentreTurnsAGroupAboutItsOwnBoxWhereverItLies) {
  // A group below zero: a box gathered from 1000000 and 0 would give it a
  // centre it does not have.
  const std::int64_t a = Line(-50, -40, -40, -40);
  const std::int64_t b = Line(-50, -30, -48, -30);
  const std::int64_t single = Line(0, 0, 10, 0);
  const std::int64_t outside = Line(-60, -60, -55, -60);  // of the group, not selected
  Group({a, b, outside}, 1);
  Select({a, b, single});
  AnswerRotate("180", 1);
  OneStep([&] { d->HandleMenuItem("ActionRotate"); });
  // About (-45, -35), the centre of the selected members' box.
  ExpectPointsNear(At(a), {{-40, -30}, {-50, -30}});
  ExpectPointsNear(At(b), {{-40, -40}, {-42, -40}});
  ExpectPointsNear(At(single), {{10, 0}, {0, 0}});
  ExpectPointsNear(At(outside), {{-60, -60}, {-55, -60}});
}

TEST_F(TransformTest, CancelTurnsNothingAndKeepsTheArmedAngle) {
  const std::int64_t a = Line(0, 0, 10, 0);
  Select({a});
  d->gesture.angleRotation = 0.25;
  AnswerRotate("90", 2, false);
  NoStep([&] { d->HandleMenuItem("ActionRotate"); });
  EXPECT_EQ(d->gesture.angleRotation, 0.25);
}

TEST_F(TransformTest, TheNextClickTurnsTheSelectionAboutItAndTheArrowComesBack) {
  const std::int64_t a = Line(10, 0, 20, 0);
  Select({a});
  AnswerRotate("30", 3);
  NoStep([&] { d->HandleMenuItem("ActionRotate"); });
  EXPECT_EQ(tools.Tool_Selected, Tool::Rotate);
  EXPECT_EQ(Rotation::Shown(*d).step, 6);
  EXPECT_EQ(d->gesture.angleRotation, 0.5235987755982988);

  AnswerRotate("90", 1);  // the prompt is not asked again
  OneStep([&] {
    Press(0, 0);
    Release(0, 0);
  });
  const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
  ExpectPointsNear(At(a), {{10 * c, 10 * s}, {20 * c, 20 * s}});
  EXPECT_EQ(Rotation::Shown(*d).step, 0);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(ui->modals.size(), 1);
}

TEST_F(TransformTest, NOneClickTurnsByAnNthOfAFullTurnGiveTheSelectionBack) {
  // Turns whose degrees the typed expression gives exactly.
  for (const int n : {3, 8, 12}) {
    SCOPED_TRACE(n);
    SetUp();
    const std::int64_t a = Rect(10, 20, 40, 35);
    const std::int64_t b = Polygon({{50, 5}, {70, 12}, {61, 40}, {50, 5}});
    Select({a, b});
    const Points ra = At(a), pb = At(b);
    const long steps = Undos();
    for (int k = 0; k < n; ++k) {
      AnswerRotate(QString("360/%1").arg(n), 3);
      d->HandleMenuItem("ActionRotate");
      Press(37, 11);
      Release(37, 11);
    }
    ExpectPointsNear(At(a), ra);
    ExpectPointsNear(At(b), pb);
    EXPECT_NEAR(std::remainder(Obj(a).as<Objet_Rect>()->angle, 360), 0, kTransformEps);
    EXPECT_EQ(Undos(), steps + n);
  }
}

// --- The quarter turn of a pasted page, and the whole drawing ----------------------------------

TEST_F(TransformTest, APageTurnMovesALineCentredAt100By200To6By310) {
  const std::int64_t a = Line(90, 195, 110, 205);
  Select({a});
  Transforms::DoRotatePaysagePortrait(*d);
  EXPECT_NEAR((Obj(a)->Min_x + Obj(a)->Max_x) / 2, 6, kTransformEps);
  EXPECT_NEAR((Obj(a)->Min_y + Obj(a)->Max_y) / 2, 310, kTransformEps);
  // A quarter turn counter-clockwise on screen.
  ExpectPointsNear(At(a), {{1, 320}, {11, 300}});
}

TEST_F(TransformTest, TheWholeDrawingTurnsAboutItsBoxHiddenLayersIncluded) {
  const std::int64_t a = Line(0, 0, 10, 0);
  d->New_Layer(false, true);
  d->drawing.Actif_Layer = 1;
  const std::int64_t b = Line(0, 20, 10, 20);
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  d->drawing.Actif_Layer = 0;
  Transforms::DoRotateAll(*d, 3.141592653589793 / 2);
  ExpectPointsNear(At(a), {{15, 5}, {15, 15}});
  ExpectPointsNear(At(b), {{-5, 5}, {-5, 15}});
  EXPECT_EQ(d->Liste_Objet[0]->LPointsX[0], 0);
  EXPECT_EQ(d->Liste_Objet[0]->LPointsY[1], 20);
}

}  // namespace
