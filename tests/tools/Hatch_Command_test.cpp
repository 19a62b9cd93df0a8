// Action > Hatches on a headless drawing, the hatch dialog answered by the
// test's hand: the stroke objects it adds, where they land in the layers,
// the one undo step, the refusals and what a failure leaves; a selection
// whose outlines give one lone line, the dialog closed by Escape or by the
// window, angle units that name none, and the pointer after a failure.
#include <gtest/gtest.h>

#include <QtCore/QPointF>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "app/Error_Crash.h"
#include "core/CursorId.h"
#include "core/FactoryDefaults.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/FillCommandFixture.h"
#include "tools/Hatches.h"

namespace {

const QString kNothingFilled =
    "Nothing was filled: the selection holds no closed outline, and no selected line meets "
    "another end to end.";

class HatchCommandTest : public FillCommandTest {
 protected:
  void SetUp() override {
    FillCommandTest::SetUp();
    FactoryDefaults::Init_Hatches();
    Module1::g_Data_Prefs->unite_Angle = 2;
    d->file.w_Data_Prefs->unite_Angle = 2;
  }

  // Action > Hatches with one family at the angle (in the drawing's angle
  // unit) and spacing, the width typed, the dialog then ended by `end`. Any
  // other prompt is cancelled: only the hatch dialog is expected.
  void Hatch(const QString& angle, const QString& spacing, const std::function<void(QDialog&)>& end,
             const QString& width = "1") {
    ui->onModal = [=](QDialog& box) {
      if (box.objectName() != "DialogHachure") {
        box.reject();
        return;
      }
      auto field = [&](const char* name, const QString& text) {
        box.findChild<QLineEdit*>(name)->setText(text);
      };
      field("EditField1", angle);
      field("EditField2", spacing);
      field("EditField3", "0");
      field("TextField1", "0");
      field("TextField2", "0");
      field("TextField3", "0");
      field("EditField4", width);
      field("TextField4", "1");
      end(box);
    };
    ASSERT_TRUE(d->HandleMenuItem("ActionHachures"));
    ui->onModal = nullptr;
  }
  // The same in degrees, ended by OK, or by Cancel after the width was
  // typed.
  void Hatch(double degrees, double spacing, bool ok = true, const QString& width = "1") {
    Hatch(QString::number(degrees, 'g', 17), QString::number(spacing, 'g', 17), ok ? Ok : Cancel,
          width);
  }
  static void Ok(QDialog& box) { box.findChild<QPushButton*>("PushButton1")->click(); }
  static void Cancel(QDialog& box) { box.findChild<QPushButton*>("PushButton3")->click(); }
};

TEST_F(HatchCommandTest, ARectangleGetsOneStrokeObjectAsOneStep) {
  const std::int64_t r = Rect(0, 0, 10, 10);
  Select({r});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  const long undos = d->drawing.Array_UndoData.Count();
  Hatch(0, 4);
  ASSERT_EQ(d->Dim_Liste, 2);
  const Ref<Objet_Texture> t = Strokes(2);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isSelected);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 2);
  ASSERT_EQ(t->Tabx.Count(), 4);
  std::vector<double> ys;
  for (int k = 0; k < 2; ++k) {
    EXPECT_DOUBLE_EQ(t->Taby[2 * k], t->Taby[2 * k + 1]);
    ys.push_back(t->Taby[2 * k]);
    EXPECT_DOUBLE_EQ(std::min(t->Tabx[2 * k], t->Tabx[2 * k + 1]), 0);
    EXPECT_DOUBLE_EQ(std::max(t->Tabx[2 * k], t->Tabx[2 * k + 1]), 10);
  }
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<double>{3, 7}));
  const Ref<Objet_Dessin> rect = d->Liste_Objet[1];
  EXPECT_FALSE(rect->isSelected);
  EXPECT_EQ(rect->LPointsX[0], 0);
  EXPECT_EQ(rect->LPointsY[1], 10);
  EXPECT_TRUE(ScratchEmpty());
  EXPECT_TRUE(d->Index_Consistent());
  ExpectOneStep(before, undos);
}

TEST_F(HatchCommandTest, CancelChangesNothing) {
  const std::int64_t r = Rect(0, 0, 10, 10);
  Select({r});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  Hatch(0, 4, false, "7");
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
  EXPECT_EQ(Module1::Epaisseur_Hachure, 1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(Saved(), before);
}

// The new objects end the active layer's run, the later runs move up, and
// the edit palette counts them.
TEST_F(HatchCommandTest, NewObjectsEndTheActiveLayersRunSelected) {
  FillLayers(*d, {2, 3, 5});
  const std::int64_t a = Rect(100, 100, 110, 110);
  const std::int64_t b = Rect(200, 100, 220, 130);
  ASSERT_EQ(a, 3);
  ASSERT_EQ(b, 4);
  MenuBar::Item("WindowsEdit")->setChecked(true);
  Select({a, b});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  const long undos = d->drawing.Array_UndoData.Count();
  Hatch(45, 3);
  ASSERT_EQ(d->Dim_Liste, 14);
  EXPECT_TRUE(Strokes(5));
  EXPECT_TRUE(Strokes(6));
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 6);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 7);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 10);
  ASSERT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->Liste_Selected[1], 5);
  EXPECT_EQ(d->Liste_Selected[2], 6);
  EXPECT_EQ(edit.Label16.Text, "2/2");
  EXPECT_TRUE(d->Index_Consistent());
  // The selection is prepared from its last entry: the copies of b come
  // first, and so do its strokes.
  EXPECT_GT(Strokes(5)->Min_x, 150);
  EXPECT_LT(Strokes(6)->Max_x, 150);
  ExpectOneStep(before, undos);
}

TEST_F(HatchCommandTest, ARingIsHatchedBetweenItsCircles) {
  const std::int64_t outer = Circle(50, 50, 10);
  const std::int64_t inner = Circle(50, 50, 5);
  Select({outer, inner});
  Hatch(30, 0.7);
  ASSERT_EQ(d->Dim_Liste, 3);
  const Ref<Objet_Texture> t = Strokes(3);
  ASSERT_TRUE(t);
  ASSERT_GT(t->Tabx.Count(), 10);
  // The inner circle cuts through its outline polygon (steps of 0.03
  // radians): an end on one of its chords lies up to 5 (1 - cos 0.015)
  // inside the circle.
  const double innerMost = 5 * std::cos(0.015);
  for (long k = 0; k <= t->Tabx.LastIndex(); ++k) {
    const double r = std::hypot(t->Tabx[k] - 50, t->Taby[k] - 50);
    EXPECT_GE(r, innerMost - 1e-9);
    EXPECT_LE(r, 10 + 1e-9);
  }
}

TEST_F(HatchCommandTest, TextsOnlyAddNothingButStillMakeOneStep) {
  TestSupport::Building(*d)->Add_String("a", 0, 0, TextFormat{.size = 12, .font = "DejaVu Sans"},
                                        ObjectStyle{});
  d->Hierarchise_Objets(1);
  Select({1});
  d->Reset_UndoData();
  Hatch(0, 2);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
}

// A spacing far too small is refused at once: a beep and the count of
// strokes it would make, nothing else.
TEST_F(HatchCommandTest, ATinySpacingIsRefusedWithTheCount) {
  const std::int64_t r = Rect(0, 0, 1000, 1000);
  Select({r});
  d->Reset_UndoData();
  const QByteArray before = Saved();
  // Each try is refused alike; making the strokes first would not end.
  for (int run = 0; run < 5; ++run) Hatches::Hatch_Selection(*d, 0, 1e-6, 0, 0, 0, 0);
  EXPECT_EQ(ui->beeps, 5);
  ASSERT_EQ(ui->messages.size(), 5);
  EXPECT_TRUE(ui->messages[0].contains(Numbers::CountOf(2020000000.0)))
      << ui->messages[0].toStdString();
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(ScratchEmpty());
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(Saved(), before);

  // Far from the origin a spacing of 1 ends.
  const std::int64_t far = Rect(1e17, 0, 1e17 + 100, 100);
  d->Deselect_All(false);
  Select({far});
  Hatches::Hatch_Selection(*d, 3.141592653589793 / 4, 1, 0, 0, 0, 0);
  EXPECT_TRUE(ScratchEmpty());
}

// A failure part way: what the run appended goes, the selection and the
// scratch arrays are empty, no step, the failure reported.
TEST_F(HatchCommandTest, AFailureLeavesTheDrawingAsItWas) {
  ExpectFailureLeavesTheDrawing([&] { Hatches::Hatch_Selection(*d, 0, 2, 0, 0, 0, 0); },
                                "DoHachure");
}

// Seeded random polygons, convex or not, some with a polygon hole, hatched
// at random angles and spacings: every stroke's quarter, middle and three
// quarter points lie inside the outline and outside the hole.
TEST_F(HatchCommandTest, StrokesOfRandomPolygonsLieInsideAndOutsideTheirHoles) {
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    const double cx = 100 * unit(random), cy = 100 * unit(random);
    auto ring = [&](int n, double rmin, double rmax) {
      std::vector<QPointF> points = RandomRing(random, cx, cy, n, rmin, rmax);
      Polygon(points);
      return points;
    };
    const bool convex = trial % 2 == 0;
    const std::vector<QPointF> outline = ring(5 + trial % 7, convex ? 30 : 12, 30);
    std::vector<QPointF> hole;
    if (trial % 3 != 0) hole = ring(3 + trial % 5, 4, 6);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) d->Selectionne_Objet(i, true);
    const double angle = (unit(random) - 0.5) * 2 * 3.141592653589793;
    const double spacing = 0.5 + 2 * unit(random);
    Hatches::Hatch_Selection(*d, angle, spacing, 0, 0, 0, 0);
    const std::int64_t shapes = hole.empty() ? 1 : 2;
    ASSERT_EQ(d->Dim_Liste, shapes + 1);
    const Ref<Objet_Texture> t = Strokes(shapes + 1);
    ASSERT_TRUE(t);
    ExpectStrokesInside(*t, outline, hole, 1e-9 * 130);
    EXPECT_TRUE(ScratchEmpty());
  }
}

// Outlines that give one line alone (a selected line, an open polygon of
// one side) fill nothing and ask nothing: the only window is the hatch
// dialog, and the shapes beside them are hatched as usual.
TEST_F(HatchCommandTest, ALoneLineIsJoinedWithoutAskingForSegments) {
  struct Case {
    const char* name;
    std::function<void()> add;
    long textures;
  };
  const std::vector<Case> cases = {
      {"a line", [&] { Line(0, 0, 30, 0); }, 0},
      {"a line and a circle",
       [&] {
         Line(0, 0, 30, 0);
         Circle(100, 100, 10);
       },
       1},
      {"a circle and a one-sided polygon",
       [&] {
         Circle(100, 100, 10);
         TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
         d->Add_PointToPolygon(30, 10);
         Placed();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.add();
    const std::int64_t shapes = d->Dim_Liste;
    SelectAll();
    d->Reset_UndoData();
    const QByteArray before = Saved();
    const long undos = d->drawing.Array_UndoData.Count();
    ui->messages.clear();
    Hatch("0", "4", Ok, "3");
    EXPECT_EQ(ui->modals, QStringList{"Hatches..."});
    EXPECT_EQ(d->gesture.nbSeg, 2);
    EXPECT_EQ(d->Dim_Liste, shapes + c.textures);
    EXPECT_EQ(StrokeObjects(), c.textures);
    EXPECT_EQ(d->NbSelected, c.textures);
    EXPECT_TRUE(ScratchEmpty());
    // A line alone bounds nothing, which is said.
    EXPECT_EQ(ui->messages, c.textures == 0 ? QStringList{kNothingFilled} : QStringList())
        << ui->messages.join("\n").toStdString();
    ExpectOneStep(before, undos);
  }
}

// The lines of a closed outline, given in any order, chain into it by
// joins at either end of the growing chain, each moving only the points
// joined: four times the lines cost four times the work, not sixteen.
TEST_F(HatchCommandTest, LinesChainIntoTheirOutlineInWorkLinearInTheirCount) {
  const auto work = [&](int n) {
    SetUp();
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = k;
    std::mt19937 rng(7);
    std::shuffle(order.begin(), order.end(), rng);
    const auto at = [n](double k, bool y) {
      const double a = 2 * M_PI * k / n;
      return 3000 + 2000 * (y ? std::sin(a) : std::cos(a));
    };
    // Each line stops short of the next one's start: the ends are chained
    // by their distance, not joined as one point.
    for (const int k : order)
      Line(at(k, false), at(k, true), at(k + 0.97, false), at(k + 0.97, true));
    SelectAll();
    const std::int64_t done = TestSupport::WorkOf([&] { Hatch("0", "20", Ok, "1"); });
    EXPECT_EQ(StrokeObjects(), 1);
    return done;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(300, work));
}

// Over many outlines the hatch is long work: stepped through its chaining,
// hole tests and cuts, it lays the strokes it lays at once; stopped at any
// step, it changes nothing.
TEST_F(HatchCommandTest, AsLongWorkTheSameStrokesAndAStopChangesNothing) {
  const auto hatch = [&] { Hatches::Hatch_Selection(*d, 30, 7, 0, 120, 11, 0); };
  const std::int64_t steps = ExpectLongFillAsAtOnce(hatch);
  ExpectStopLeavesTheDrawing(hatch, {1, 8, 9, 10, steps / 2, steps - 1, steps});
}

// Lines that meet end to end are joined within the fill's long work: the
// hatch stepped through the joining lays the strokes it lays at once, and
// stopped at any of its steps, the joining's among them, it changes
// nothing.
TEST_F(HatchCommandTest, AsLongWorkLinesJoinedEndToEndGiveTheSameStrokesAndAStopChangesNothing) {
  const auto shapes = [&] {
    // A triangle and a square of lines, each end on the next line's start,
    // and a stray line.
    Line(0, 0, 60, 0);
    Line(60, 0, 30, 50);
    Line(30, 50, 0, 0);
    Line(100, 0, 100, 40);
    Line(140, 0, 100, 0);
    Line(140, 40, 140, 0);
    Line(100, 40, 140, 40);
    Line(200, 0, 210, 10);
    SelectAll();
    d->Reset_UndoData();
  };
  const auto hatch = [&] { Hatches::Hatch_Selection(*d, 30, 7, 0, 120, 11, 0); };
  const std::int64_t steps = ExpectLongFillAsAtOnce(hatch, shapes, 2);
  std::vector<std::int64_t> every;
  std::int64_t joining = 0;
  for (std::int64_t k = 1; k <= steps; ++k) every.push_back(k);
  {
    const LongFillRestore restore;
    SetUp();
    Fill_Long_From = 1;
    Fill_Step_Every = 1;
    shapes();
    WorkStop::Stepped() = [&](WorkStop& work) { joining += work.Text() == "Joining the lines"; };
    hatch();
  }
  EXPECT_GT(joining, 8);
  ExpectStopLeavesTheDrawing(hatch, every, shapes);
}

TEST_F(HatchCommandTest, LinesThatMeetNowhereAreToldToFillNothing) {
  // Lines whose ends lie apart chain into no outline, and lines in a row
  // each end near the next chain into one that encloses nothing: nothing is
  // made and that is said, the selection emptied as one step; lines that
  // close a triangle beside them are still hatched.
  struct Case {
    const char* name;
    bool row;
    bool triangle;
    long strokes;
  };
  for (const Case& c : {Case{"apart", false, false, 0}, Case{"in a row", true, false, 0},
                        Case{"beside a triangle", false, true, 1},
                        Case{"a row beside a triangle", true, true, 1}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    FiftyLines(c.row);
    if (c.triangle) TriangleOfLines();
    const std::int64_t lines = d->Dim_Liste;
    SelectAll();
    d->Reset_UndoData();
    const QByteArray before = Saved();
    const long undos = d->drawing.Array_UndoData.Count();
    ui->messages.clear();
    Hatch("0", "4", Ok, "3");
    EXPECT_EQ(d->Dim_Liste, lines + c.strokes);
    EXPECT_EQ(StrokeObjects(), c.strokes);
    EXPECT_EQ(d->NbSelected, c.strokes);
    for (std::int64_t i = 1; i <= lines; ++i) EXPECT_FALSE(d->Liste_Objet[i]->isSelected);
    EXPECT_EQ(ui->messages, c.strokes == 0 ? QStringList{kNothingFilled} : QStringList());
    EXPECT_EQ(ui->beeps, 0);
    ExpectOneStep(before, undos);
  }
}

// Escape and the window's own close end the dialog as Cancel does: nothing
// is hatched, the typed width stays out, no step.
TEST_F(HatchCommandTest, EscapeOrClosingTheDialogHatchesNothing) {
  const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> endings = {
      {"Escape", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
      {"closed", [](QDialog& box) { box.close(); }},
      {"left open", [](QDialog&) {}},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    SetUp();
    d->Selectionne_Objet(Rect(0, 0, 10, 10), false);
    d->Reset_UndoData();
    const QByteArray before = Saved();
    Hatch("0", "4", end, "3");
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(Module1::Epaisseur_Hachure, 1);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
    EXPECT_EQ(Saved(), before);
  }
}

// A drawing whose angle unit names none reads the typed angle in degrees:
// 90 hatches with vertical strokes, never with angles that are no number.
// (A box is swept through its polygon, over its bounds grown by 5.)
TEST_F(HatchCommandTest, AnAngleUnitThatNamesNoneReadsDegrees) {
  for (const double code : {0.0, 4.0, std::nan("")}) {
    SCOPED_TRACE(code);
    SetUp();
    Module1::g_Data_Prefs->unite_Angle = code;
    d->file.w_Data_Prefs->unite_Angle = code;
    d->Selectionne_Objet(Rect(0, 0, 10, 10), false);
    Hatch("90", "4", Ok);
    ASSERT_EQ(d->Dim_Liste, 2);
    const Ref<Objet_Texture> t = d->Liste_Objet[2].as<Objet_Texture>();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Tabx.Count(), 4);
    std::vector<double> xs;
    for (long k = 0; k <= t->Tabx.LastIndex(); k += 2) {
      EXPECT_NEAR(t->Tabx[k], t->Tabx[k + 1], 1e-12);
      xs.push_back(std::round(t->Tabx[k] * 1e9) / 1e9);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{3, 7}));
  }
}

// The ring and a selection of texts alone each make one step that Undo
// takes back to the saved bytes and Redo gives again.
TEST_F(HatchCommandTest, ARingAndTextsAloneAreEachOneStep) {
  struct Case {
    const char* name;
    std::function<void()> add;
    long textures;
  };
  const std::vector<Case> cases = {
      {"a ring",
       [&] {
         Circle(50, 50, 10);
         Circle(50, 50, 5);
       },
       1},
      {"texts",
       [&] {
         TestSupport::Building(*d)->Add_String(
             "a", 0, 0, TextFormat{.size = 12, .font = "DejaVu Sans"}, ObjectStyle{});
         Placed();
         TestSupport::Building(*d)->Add_String(
             "b", 40, 0, TextFormat{.size = 12, .font = "DejaVu Sans"}, ObjectStyle{});
         Placed();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.add();
    const std::int64_t shapes = d->Dim_Liste;
    SelectAll();
    d->Reset_UndoData();
    const QByteArray before = Saved();
    const long undos = d->drawing.Array_UndoData.Count();
    Hatch("30", "0.7", Ok);
    EXPECT_EQ(d->Dim_Liste, shapes + c.textures);
    EXPECT_EQ(d->NbSelected, c.textures);
    for (std::int64_t i = 1; i <= shapes; ++i) EXPECT_FALSE(d->Liste_Objet[i]->isSelected);
    ExpectOneStep(before, undos);
  }
}

// The command shows the wait pointer while it works; a failure part way
// gives the tool's pointer back, as a finished run does.
TEST_F(HatchCommandTest, ThePointerComesBackAfterAFailureAsAfterARun) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    SetUp();
    d->Event_Activated();
    const std::int64_t a = Rect(0, 0, 10, 10);
    const std::int64_t b = Rect(20, 0, 30, 10);
    if (fail) {
      // Reported long before any other test's clock: the box that repeats
      // a report only after a while must not keep another test's quiet.
      ui->ticks = -1000000;
      // An entry naming no object, reached after the copies of the others.
      DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0, 99, a, b};
      DrawingTestAccess::NbSelected(*d) = 3;
      d->Liste_Objet[a]->isSelected = d->Liste_Objet[b]->isSelected = true;
    } else {
      d->Selectionne_Objet(a, true);
      d->Selectionne_Objet(b, true);
    }
    Module1::IDCursor = Cursor::Select;  // the arrow tool's
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    Module1::cur_Cursor = Cursor::CrossCentre;
    Hatches::Hatch_Selection(*d, 0, 2, 0, 0, 0, 0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_NE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Module1::cur_Cursor, Cursor::Arrow);
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(d->Dim_Liste, fail ? 2 : 4);
    EXPECT_TRUE(ScratchEmpty());
    EXPECT_TRUE(d->Index_Consistent());
  }
}

}  // namespace

namespace {

// A plate with a hole through its top edge, a bore and a dash-dot bolt
// circle through both long edges, all selected: the plate's hatch lies
// inside the plate only, out of both holes, and is not cut by the centre
// line; the hole through the edge keeps its own part outside the plate.
TEST_F(HatchCommandTest, HolesThroughAnEdgeAndCentreLinesBoundNothingOutsideThePlate) {
  Rect(0, 0, 120, 80);
  Circle(60, 80, 6);
  Circle(30, 40, 5);
  const std::int64_t bolt = Circle(60, 40, 45);
  d->Liste_Objet[bolt]->APointille(true, {40, 10, 1, 10});
  const std::int64_t axis = Line(60, -5, 60, 85);
  d->Liste_Objet[axis]->APointille(true, {40, 10, 1, 10});
  SelectAll();
  Hatches::Hatch_Selection(*d, 0.3, 1.5, 0, 0, 0, 0);
  ASSERT_EQ(StrokeObjects(), 2);
  const Ref<Objet_Texture> t = Strokes(d->Dim_Liste);
  ASSERT_TRUE(t);
  const std::vector<QPointF> plate{{0, 0}, {120, 0}, {120, 80}, {0, 80}};
  bool withinBolt = false;
  for (long k = 0; k + 1 <= t->Tabx.LastIndex(); k += 2)
    for (const double f : {0.25, 0.5, 0.75}) {
      const double x = t->Tabx[k] + f * (t->Tabx[k + 1] - t->Tabx[k]);
      const double y = t->Taby[k] + f * (t->Taby[k + 1] - t->Taby[k]);
      EXPECT_TRUE(InsideOrOn(x, y, plate, 1e-9)) << x << ", " << y;
      // Outline polygons in steps of 0.03 radians reach 1 - cos 0.015 in.
      EXPECT_GE(std::hypot(x - 60, y - 80), 6 * std::cos(0.015) - 1e-9) << x << ", " << y;
      EXPECT_GE(std::hypot(x - 30, y - 40), 5 * std::cos(0.015) - 1e-9) << x << ", " << y;
      withinBolt = withinBolt || std::hypot(x - 60, y - 40) < 40;
    }
  EXPECT_TRUE(withinBolt);
  const Ref<Objet_Texture> edge = Strokes(d->Dim_Liste - 1);
  ASSERT_TRUE(edge);
  for (long k = 0; k + 1 <= edge->Tabx.LastIndex(); k += 2)
    for (const double f : {0.25, 0.5, 0.75}) {
      const double x = edge->Tabx[k] + f * (edge->Tabx[k + 1] - edge->Tabx[k]);
      const double y = edge->Taby[k] + f * (edge->Taby[k + 1] - edge->Taby[k]);
      EXPECT_GE(y, 80 - 1e-9) << x << ", " << y;
      EXPECT_LE(std::hypot(x - 60, y - 80), 6 + 1e-9) << x << ", " << y;
    }
  EXPECT_TRUE(ScratchEmpty());
}

// Which selected shapes get a hatch of their own: one apart from the rest,
// one touching another along an edge, two overlapping, a centre line picked
// alone; not one lying inside another, which it only cuts.
TEST_F(HatchCommandTest, EveryShapeNotInsideAnotherHasAHatchOfItsOwn) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    long hatches;
  };
  const Case cases[] = {
      {"apart", [&] { Rect(0, 0, 10, 10), Rect(20, 0, 30, 10); }, 2},
      {"touching along an edge", [&] { Rect(0, 0, 30, 10), Rect(30, 2, 40, 8); }, 2},
      {"overlapping", [&] { Rect(0, 0, 20, 20), Rect(10, 10, 40, 40); }, 2},
      {"inside", [&] { Rect(0, 0, 40, 40), Rect(10, 10, 20, 20); }, 1},
      {"a dash-dot circle alone",
       [&] {
         d->Liste_Objet[Circle(0, 0, 10)]->APointille(true, {30, 15, 5, 15});
       },
       1},
      {"a dashed circle and a square",
       [&] {
         d->Liste_Objet[Circle(0, 0, 10)]->APointille(true, {20, 20});
         Rect(30, 0, 40, 10);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    c.draw();
    SelectAll();
    Hatches::Hatch_Selection(*d, 0.3, 1, 0, 0, 0, 0);
    EXPECT_EQ(StrokeObjects(), c.hatches);
  }
}

// Where the strokes of the hatches lie, as lengths measured over pieces of
// each stroke: every part of the plane covered by exactly one selected shape
// is hatched, and nothing where two overlap, inside a hole or outside all.
TEST_F(HatchCommandTest, EachPartCoveredByOneShapeKeepsItsHatch) {
  using Where = std::function<bool(double, double)>;
  auto box = [](double x1, double y1, double x2, double y2) -> Where {
    return [=](double x, double y) { return x > x1 && x < x2 && y > y1 && y < y2; };
  };
  auto disc = [](double cx, double cy, double r) -> Where {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) < r; };
  };
  struct Region {
    const char* name;
    Where where;
    double area;  // 0: no stroke may lie there
  };
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<Region> regions;
  };
  const Where a = box(0, 0, 20, 20), b = box(10, 10, 40, 40);
  const Where plate = box(0, 0, 120, 80), edge = disc(60, 80, 6), bore = disc(30, 40, 5);
  // A little inside a circle's outline polygon, which cuts its chords short.
  const Where inEdge = disc(60, 80, 5.99), inBore = disc(30, 40, 4.99);
  const Case cases[] = {
      {"two overlapping rooms",
       [&] { Rect(0, 0, 20, 20), Rect(10, 10, 40, 40); },
       {{"the first room alone", [=](double x, double y) { return a(x, y) && !b(x, y); }, 300},
        {"the second room alone", [=](double x, double y) { return b(x, y) && !a(x, y); }, 800},
        {"both rooms", [=](double x, double y) { return a(x, y) && b(x, y); }, 0},
        {"neither room", [=](double x, double y) { return !a(x, y) && !b(x, y); }, 0}}},
      {"a plate with a hole through its edge, a bore and a centre line",
       [&] {
         Rect(0, 0, 120, 80);
         Circle(60, 80, 6);
         Circle(30, 40, 5);
         d->Liste_Objet[Line(60, -5, 60, 85)]->APointille(true, {40, 10, 1, 10});
       },
       {{"the plate out of its holes",
         [=](double x, double y) { return plate(x, y) && !edge(x, y) && !bore(x, y); },
         9600 - 18 * 3.14159 - 25 * 3.14159},
        {"the hole's part outside the plate",
         [=](double x, double y) { return edge(x, y) && y > 80; }, 18 * 3.14159},
        {"the hole's part inside the plate",
         [=](double x, double y) { return inEdge(x, y) && y < 80; }, 0},
        {"the bore", inBore, 0},
        {"outside all", [=](double x, double y) { return !plate(x, y) && !edge(x, y); }, 0}}},
  };
  const double spacing = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    c.draw();
    SelectAll();
    Hatches::Hatch_Selection(*d, 0.3, spacing, 0, 0, 0, 0);
    std::vector<double> length(c.regions.size(), 0);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      const Ref<Objet_Texture> t = Strokes(i);
      if (!t) continue;
      for (long k = 0; k + 1 <= t->Tabx.LastIndex(); k += 2) {
        const double x0 = t->Tabx[k], y0 = t->Taby[k];
        const double dx = t->Tabx[k + 1] - x0, dy = t->Taby[k + 1] - y0;
        const int pieces = 200;
        const double piece = std::hypot(dx, dy) / pieces;
        for (int p = 0; p < pieces; ++p) {
          const double f = (p + 0.5) / pieces;
          for (std::size_t r = 0; r < c.regions.size(); ++r)
            if (c.regions[r].where(x0 + f * dx, y0 + f * dy)) length[r] += piece;
        }
      }
    }
    for (std::size_t r = 0; r < c.regions.size(); ++r) {
      SCOPED_TRACE(c.regions[r].name);
      // Strokes one spacing apart lay their region's area over the spacing.
      const double expected = c.regions[r].area / spacing;
      if (expected == 0)
        EXPECT_EQ(length[r], 0);
      else
        EXPECT_NEAR(length[r], expected, expected * 0.1);
    }
  }
}

}  // namespace

// A drawing of two scales: the strokes over an outline of a layer at another
// scale than the active one join that outline's layer at its scale, so that
// they keep its size in the world (and in the export); an outline of a layer
// at the active scale is hatched on the active layer, as ever.
TEST_F(HatchCommandTest, StrokesKeepTheScaleOfTheirOutlinesLayer) {
  FillLayers(*d, {0, 0, 0});
  struct Sheet {
    std::int64_t layer;
    double scale;
  };
  const std::vector<Sheet> layers = {{0, 5}, {1, 1}, {2, 1}};
  for (const Sheet& l : layers) d->drawing.Tab_Layers[l.layer]->Scale = l.scale;
  auto rectOn = [&](std::int64_t layer, double x) {
    d->drawing.Actif_Layer = layer;
    d->file.w_Data_Prefs->echelle = d->drawing.Tab_Layers[layer]->Scale;
    return Rect(x, 0, x + 10, 10);
  };
  rectOn(0, 0);
  rectOn(1, 100);
  rectOn(2, 200);
  d->drawing.Actif_Layer = 1;
  d->file.w_Data_Prefs->echelle = 1;
  SelectAll();
  d->Reset_UndoData();
  const QByteArray before = Saved();
  const long undos = d->drawing.Array_UndoData.Count();
  Hatch(0, 4);
  ASSERT_EQ(d->Dim_Liste, 6);
  ASSERT_TRUE(d->Index_Consistent());
  // Where each outline's strokes went, by the outline's left edge.
  const struct {
    double left;
    std::int64_t layer;
    double scale;
  } expected[] = {{0, 0, 5}, {100, 1, 1}, {200, 1, 1}};
  ASSERT_EQ(d->NbSelected, 3);
  for (const auto& e : expected) {
    SCOPED_TRACE(e.left);
    int found = 0;
    for (std::int64_t n = 1; n <= d->NbSelected; ++n) {
      const Ref<Objet_Texture> t = Strokes(d->Liste_Selected[n]);
      ASSERT_TRUE(t);
      EXPECT_TRUE(t->isSelected);
      if (std::abs(t->Min_x - e.left) > 1) continue;
      ++found;
      EXPECT_EQ(t->Num_Layer, e.layer);
      EXPECT_EQ(t->Ech_Obj, e.scale);
    }
    EXPECT_EQ(found, 1);
  }
  // Each layer's run holds its own outline and the strokes it took.
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 2);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->nombre_object, 1);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const std::int64_t layer = d->Liste_Objet[i]->Num_Layer;
    const Layer& run = *d->drawing.Tab_Layers[layer];
    EXPECT_GE(i, run.first_object);
    EXPECT_LT(i, run.first_object + run.nombre_object);
  }
  ExpectOneStep(before, undos);
}
