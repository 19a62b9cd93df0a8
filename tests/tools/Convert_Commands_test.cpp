// Convert to polygon, to lines and to spline through the Action menu on a
// headless drawing, the number prompt answered by a scripted hand: what each
// makes and where it puts it, the selection it leaves, and one undo step
// that gives back the saved document, redone.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/DocumentEdit.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/Conversion.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

class ConvertTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // A case may start over with a new drawing: what the hand saw goes too.
    ui->modals.clear();
    ui->messages.clear();
    ui->beeps = 0;
    ui->onModal = nullptr;
    // The attribute palette as start-up opens it: the last object selected
    // shows its heads and dash there.
    attributes.Event_Opening();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
  }

  std::int64_t Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 2, .lineColour = 5});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t Rect(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Rect(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t Polygon(const Points& pts) {
    TestSupport::Building(*d)->Add_Polygon(pts[0].first, pts[0].second, ObjectStyle{.width = 1});
    const Ref<Objet_Dessin>& p = d->Liste_Objet[d->Dim_Liste];
    for (std::size_t k = 1; k < pts.size(); ++k) {
      p->LPointsX.Append(pts[k].first);
      p->LPointsY.Append(pts[k].second);
    }
    p->Min_Max();
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  // Selects the objects in this order.
  void Select(std::initializer_list<std::int64_t> indices) {
    for (std::int64_t i : indices) d->Selectionne_Objet(i, true);
  }

  // The prompt answered with text and OK, or cancelled.
  void Answer(const QString& text, bool ok = true) {
    ui->onModal = [=](QDialog& box) {
      box.findChild<QLineEdit*>("EditField1")->setText(text);
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }

  QByteArray Saved() const {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    DocumentFile::Write_Document(*d, out, false);
    return out.data();
  }

  // Runs the menu item, which must make one undo step; UndoRedo then
  // checks that undo gives back the saved document and redo what it made.
  void Run(const char* item) {
    // The drawing as set up is the step undo goes back to.
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    before_ = Saved();
    const std::int64_t steps = d->drawing.Array_UndoData.Count();
    ASSERT_TRUE(d->HandleMenuItem(item));
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
    after_ = Saved();
  }
  void UndoRedo() {
    d->Lit_Undo();
    EXPECT_EQ(Saved(), before_);
    d->Lit_Redo();
    EXPECT_EQ(Saved(), after_);
    EXPECT_FALSE(Crashed()) << ui->messages.join("\n").toStdString();
  }
  QByteArray before_, after_;

  static Points PointsOf(const Objet_Dessin& o) {
    Points p;
    for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) p.emplace_back(o.LPointsX[k], o.LPointsY[k]);
    return p;
  }
  Points PointsAt(std::int64_t i) const { return PointsOf(*d->Liste_Objet[i]); }
  std::vector<std::int64_t> Selection() const {
    std::vector<std::int64_t> s;
    for (std::int64_t k = 1; k <= d->NbSelected; ++k) s.push_back(d->Liste_Selected[k]);
    return s;
  }
  bool Crashed() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }

  Ref<WDessin> d;
};

const std::pair<double, double> A{0, 0}, B{10, 0}, C{10, 10}, D{20, 5};

// --- Convert to polygon --------------------------------------------------------------------

TEST_F(ConvertTest, LinesMeetingEndToEndJoinAtTheIndexOfTheChainsFirstLine) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> lines;
    std::vector<int> order;        // selection order, as positions among the lines
    std::vector<Points> polygons;  // what stands between the two rectangles
  };
  const std::vector<Case> cases = {
      {"A-B then B-C", {{A, B}, {B, C}}, {0, 1}, {{A, B, C}}},
      {"B-C first", {{A, B}, {B, C}}, {1, 0}, {{C, B, A}}},
      {"C-B drawn backwards", {{A, B}, {C, B}}, {0, 1}, {{A, B, C}}},
      {"a triangle", {{A, B}, {B, C}, {C, A}}, {0, 1, 2}, {{C, A, B, C}}},
      {"a junction", {{A, B}, {B, C}, {B, D}}, {0, 1, 2}, {{A, B, C}, {B, D}}},
      // Within a hundredth of a pixel at the zoom the ends are one.
      {"ends 0.005 apart", {{A, B}, {{10.005, 0}, C}}, {0, 1}, {{A, B, C}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Rect(-50, -50, -40, -40);
    std::vector<std::int64_t> idx;
    for (const auto& [p, q] : c.lines) idx.push_back(Line(p.first, p.second, q.first, q.second));
    Rect(50, 50, 60, 60);
    for (int k : c.order) Select({idx[static_cast<std::size_t>(k)]});
    Run("ActionConverttopolygon");
    ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(2 + c.polygons.size()));
    EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Rect>());
    EXPECT_TRUE(d->Liste_Objet[d->Dim_Liste].as<Objet_Rect>());
    std::vector<std::int64_t> selected;
    for (std::size_t k = 0; k < c.polygons.size(); ++k) {
      const std::int64_t i = static_cast<std::int64_t>(k) + 2;
      const Ref<Objet_Dessin>& p = d->Liste_Objet[i];
      ASSERT_TRUE(p.as<Objet_Polygon>());
      EXPECT_EQ(PointsOf(*p), c.polygons[k]);
      EXPECT_EQ(p->CLine, 5);
      EXPECT_EQ(p->Ep_Trait, 2);
      EXPECT_FALSE(p->isRempli);
      selected.push_back(i);
    }
    EXPECT_EQ(Selection(), selected);
    EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, d->Dim_Liste);
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_FALSE(Crashed()) << ui->messages.join("\n").toStdString();
    UndoRedo();
  }
}

// With an unselected object between the lines, where the polygon lands
// shows which line started the chain: it takes that line's index, and the
// lines it used leave the list.
TEST_F(ConvertTest, TheChainsPolygonTakesTheIndexOfTheLineItStartsFrom) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> lines;
    std::vector<int> order;
    Points polygon;
    std::int64_t at;  // its index, the object between the lines beside it
  };
  const std::vector<Case> cases = {
      {"A-B first", {{A, B}, {B, C}}, {0, 1}, {A, B, C}, 1},
      {"B-C first", {{A, B}, {B, C}}, {1, 0}, {C, B, A}, 2},
      // Every line has two contacts: the last selected starts.
      {"a triangle", {{A, B}, {B, C}, {C, A}}, {0, 1, 2}, {C, A, B, C}, 2},
      {"a triangle, B-C last", {{B, C}, {C, A}, {A, B}}, {1, 2, 0}, {B, C, A, B}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The first line, an unselected rectangle, then the other lines; the
    // lines a chain uses after its first leave, so only two objects stay.
    std::vector<std::int64_t> idx;
    idx.push_back(Line(c.lines[0].first.first, c.lines[0].first.second, c.lines[0].second.first,
                       c.lines[0].second.second));
    const Ref<Objet_Dessin> between = d->Liste_Objet[Rect(50, 50, 60, 60)];
    for (std::size_t k = 1; k < c.lines.size(); ++k)
      idx.push_back(Line(c.lines[k].first.first, c.lines[k].first.second, c.lines[k].second.first,
                         c.lines[k].second.second));
    for (int k : c.order) Select({idx[static_cast<std::size_t>(k)]});
    Run("ActionConverttopolygon");
    ASSERT_EQ(d->Dim_Liste, 2);
    ASSERT_TRUE(d->Liste_Objet[c.at].as<Objet_Polygon>());
    EXPECT_EQ(PointsAt(c.at), c.polygon);
    EXPECT_EQ(d->Liste_Objet[3 - c.at], between);
    EXPECT_EQ(Selection(), std::vector<std::int64_t>{c.at});
    EXPECT_TRUE(d->Index_Consistent());
    UndoRedo();
  }
}

TEST_F(ConvertTest, ALoneLineIsCutIntoTheTypedNumberOfSegments) {
  struct Case {
    const char* typed;
    bool ok;
    std::int64_t nbSeg;
    Points points;  // empty: still the line
  };
  const std::vector<Case> cases = {
      {"3", true, 3, {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
      {"2.9", true, 2, {{0, 0}, {4.5, 0}, {9, 0}}},
      {"abc", true, 0, {{0, 0}, {9, 0}}},
      {"5", false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    Rect(-50, -50, -40, -40);
    Select({Line(0, 0, 9, 0)});
    Rect(50, 50, 60, 60);
    QString shown;
    ui->onModal = [&](QDialog& box) {
      shown = box.findChild<QLineEdit*>("EditField1")->text();
      box.findChild<QLineEdit*>("EditField1")->setText(c.typed);
      box.findChild<QPushButton*>(c.ok ? "PushButton1" : "PushButton2")->click();
    };
    if (c.ok) {
      Run("ActionConverttopolygon");
    } else {
      // Cancel converts nothing and records no step; the line stays selected.
      const std::int64_t steps = d->drawing.Array_UndoData.Count();
      ASSERT_TRUE(d->HandleMenuItem("ActionConverttopolygon"));
      EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
    }
    EXPECT_EQ(ui->modals, QStringList{"Convert to polygon"});
    EXPECT_EQ(shown, "2");  // a new window's nbSeg
    EXPECT_EQ(d->gesture.nbSeg, c.nbSeg);
    ASSERT_EQ(d->Dim_Liste, 3);
    if (c.points.empty()) {
      EXPECT_TRUE(d->Liste_Objet[2].as<Objet_Line>());
      EXPECT_EQ(d->NbSelected, c.ok ? 0 : 1);
      EXPECT_EQ(d->Liste_Objet[2]->isSelected, !c.ok);
    } else {
      ASSERT_TRUE(d->Liste_Objet[2].as<Objet_Polygon>());
      EXPECT_EQ(PointsAt(2), c.points);
      EXPECT_EQ(Selection(), std::vector<std::int64_t>{2});
    }
    if (c.ok) UndoRedo();
  }
}

TEST_F(ConvertTest, ACountAboveTenThousandBeepsAndChangesNothing) {
  for (const char* item : {"ActionConverttopolygon", "ActionConverttoSpline"}) {
    SCOPED_TRACE(item);
    SetUp();
    Select({Line(0, 0, 9, 0)});
    Answer("10001");
    const QByteArray before = Saved();
    const std::int64_t steps = d->drawing.Array_UndoData.Count();
    ASSERT_TRUE(d->HandleMenuItem(item));
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(d->gesture.nbSeg, 2);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(d->NbSelected, 1);
  }
}

TEST_F(ConvertTest, ShapesBecomePolygonsInPlaceAndOtherObjectsLeaveTheSelection) {
  const std::int64_t rect = Rect(0, 0, 10, 5);
  const std::int64_t loneLine = Line(100, 100, 110, 100);
  TestSupport::Building(*d)->Add_Oval(20, 20, 40, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t oval = d->Dim_Liste;
  const std::int64_t poly = Polygon({{0, 50}, {5, 60}, {10, 50}});
  Select({rect, loneLine, oval, poly});
  Run("ActionConverttopolygon");
  EXPECT_TRUE(ui->modals.isEmpty());
  EXPECT_EQ(PointsAt(rect), (Points{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
  EXPECT_TRUE(d->Liste_Objet[loneLine].as<Objet_Line>());
  EXPECT_FALSE(d->Liste_Objet[loneLine]->isSelected);
  ASSERT_TRUE(d->Liste_Objet[oval].as<Objet_Polygon>());
  const Points o = PointsAt(oval);
  EXPECT_EQ(o.front(), (std::pair<double, double>{40, 30}));
  EXPECT_NEAR(o.back().first, 40, 1e-9);
  EXPECT_NEAR(o.back().second, 30, 1e-9);
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{rect, oval, poly}));
  UndoRedo();
}

// A conversion that fails has said so and leaves its source; the objects
// around it are not touched, and the selection follows the marks.
TEST_F(ConvertTest, AFailedConversionLeavesItsSourceAndTouchesNothingElse) {
  // A rectangle whose corners are missing cannot become a polygon.
  const std::int64_t broken = Rect(0, 0, 10, 10);
  d->Liste_Objet[broken]->LPointsX.Redim(0);
  d->Liste_Objet[broken]->LPointsY.Redim(0);
  TestSupport::Building(*d)->Add_Oval(20, 20, 40, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  Select({broken, 2});
  ASSERT_TRUE(d->HandleMenuItem("ActionConverttopolygon"));
  EXPECT_FALSE(ui->messages.isEmpty());
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(d->Liste_Objet[broken].as<Objet_Rect>());
  EXPECT_TRUE(d->Liste_Objet[2].as<Objet_Polygon>());
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{2});
  EXPECT_TRUE(d->Index_Consistent());

  // New lines cannot be added while the active layer names no layer: the
  // object last in the list is left as it was.
  SetUp();
  const std::int64_t r = Rect(0, 0, 10, 5);
  const std::int64_t last = Line(50, 50, 60, 60);
  Select({r});
  d->drawing.Actif_Layer = 7;
  ASSERT_TRUE(d->HandleMenuItem("ActionConverttolines"));
  d->drawing.Actif_Layer = 0;
  EXPECT_FALSE(ui->messages.isEmpty());
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(d->Liste_Objet[r].as<Objet_Rect>());
  EXPECT_FALSE(d->Liste_Objet[r]->isSelected);
  EXPECT_EQ(d->Liste_Objet[last]->CLine, 5);
  EXPECT_FALSE(d->Liste_Objet[last]->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
}

// The hatch and texture fills outline a shape with its lines after the
// layer runs, then join them without finishing: one closed polygon there,
// nothing listed as selected, no step, the runs as they were.
TEST_F(ConvertTest, ShapeLinesJoinBackWithoutFinishingForTheFills) {
  const std::int64_t r = Rect(0, 0, 10, 5);
  const std::int64_t before = d->Dim_Liste;
  const std::int64_t steps = d->drawing.Array_UndoData.Count();
  ASSERT_TRUE(Conversion::DoConvertObjectToLines(*TestSupport::Building(*d), r));
  ASSERT_EQ(d->Dim_Liste, before + 4);
  EXPECT_EQ(d->NbSelected, 0);
  // The fills select every new line, their group flags cleared.
  {
    DocumentEdit edit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (std::int64_t i = before + 1; i <= d->Dim_Liste; ++i) {
      d->Liste_Objet[i]->isSelected = true;
      edit.Add_Selected(i);
    }
  }
  Conversion::DoConverttoPolygon(*d, true, false);
  ASSERT_EQ(d->Dim_Liste, before + 1);
  ASSERT_TRUE(d->Liste_Objet[before + 1].as<Objet_Polygon>());
  EXPECT_EQ(PointsAt(before + 1), (Points{{0, 5}, {0, 0}, {10, 0}, {10, 5}, {0, 5}}));
  EXPECT_TRUE(d->Liste_Objet[before + 1]->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, before);
  EXPECT_TRUE(d->Liste_Objet[r].as<Objet_Rect>());
  EXPECT_FALSE(Crashed());
}

// --- Convert to lines ----------------------------------------------------------------------

TEST_F(ConvertTest, ARectangleBecomesFourSelectedLinesOnItsSides) {
  Line(-10, -10, -20, -20);
  const std::int64_t r = Rect(0, 0, 10, 5);
  Line(-30, -30, -40, -40);
  Select({r});
  Run("ActionConverttolines");
  ASSERT_EQ(d->Dim_Liste, 6);
  const std::vector<Points> sides = {
      {{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {0, 5}}, {{0, 5}, {0, 0}}};
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const std::int64_t i = 3 + static_cast<std::int64_t>(k);
    ASSERT_TRUE(d->Liste_Objet[i].as<Objet_Line>());
    EXPECT_EQ(PointsAt(i), sides[k]);
    EXPECT_EQ(d->Liste_Objet[i]->TrLine, 100);
  }
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{3, 4, 5, 6}));
  EXPECT_TRUE(d->Index_Consistent());
  UndoRedo();
}

TEST_F(ConvertTest, OutlinesGiveLinesEndToEndAndAFilledArcItsRadii) {
  TestSupport::Building(*d)->Add_Oval(0, 0, 20, 20, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  TestSupport::Building(*d)->Add_Arc(100, 100, 10, 10, 0, 90,
                                     ObjectStyle{.width = 1, .filled = true});
  d->Hierarchise_Objets(d->Dim_Liste);
  Select({1});
  Run("ActionConverttolines");
  // The circle's lines run end to end from its point at angle 0 and close on it.
  ASSERT_GT(d->Dim_Liste, 10);
  EXPECT_EQ(PointsAt(2).front(), (std::pair<double, double>{20, 10}));
  for (std::int64_t i = 3; i <= d->Dim_Liste; ++i)
    EXPECT_EQ(PointsAt(i).front(), PointsAt(i - 1).back());
  EXPECT_NEAR(PointsAt(d->Dim_Liste).back().first, 20, 1e-9);
  EXPECT_NEAR(PointsAt(d->Dim_Liste).back().second, 10, 1e-9);

  UndoRedo();

  // The arc, now first, is converted next.
  d->Deselect_All(false);
  ASSERT_TRUE(d->Liste_Objet[1].as<Objet_Arc>());
  const std::int64_t circleLines = d->Dim_Liste - 1;
  Select({1});
  Run("ActionConverttolines");
  const std::int64_t first = circleLines + 1;
  ASSERT_EQ(Selection().size(), static_cast<std::size_t>(d->Dim_Liste - circleLines));
  EXPECT_EQ(Selection().front(), first);
  // Its curve's lines, then the radii to the centre and back to the start.
  const std::pair<double, double> centre{100, 100};
  EXPECT_EQ(PointsAt(d->Dim_Liste - 1).back(), centre);
  EXPECT_EQ(PointsAt(d->Dim_Liste).front(), centre);
  EXPECT_EQ(PointsAt(d->Dim_Liste).back(), PointsAt(first).front());
  UndoRedo();
}

TEST_F(ConvertTest, AComposedLineBecomesOnePlainUnselectedLine) {
  const Ref<Objet_ComposedLine> cl = Objet_Dessin::Make<Objet_ComposedLine>();
  cl->LPointsX[0] = 1;
  cl->LPointsY[0] = 2;
  cl->LPointsX[1] = 30;
  cl->LPointsY[1] = 4;
  cl->Min_Max();
  d->Adopt_Object(cl);
  DrawingTestAccess::Liste_Objet(*d).Append(cl);
  DrawingTestAccess::Dim_Liste(*d) += 1;
  d->Hierarchise_Objets(d->Dim_Liste);
  d->Objects_Changed();
  const std::int64_t plain = Line(50, 50, 60, 60);
  Select({1, plain});
  Run("ActionConverttolines");
  ASSERT_EQ(d->Dim_Liste, 2);
  const Ref<Objet_Dessin>& made = d->Liste_Objet[2];
  EXPECT_TRUE(made.as<Objet_Line>());
  EXPECT_FALSE(made.as<Objet_ComposedLine>());
  EXPECT_EQ(PointsOf(*made), (Points{{1, 2}, {30, 4}}));
  EXPECT_FALSE(made->isSelected);
  // The plain line selected before stays, selected.
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{1});
  UndoRedo();
}

// Lines then polygon give back a closed outline's points in cyclic order.
TEST_F(ConvertTest, LinesOfAClosedOutlineJoinBackIntoItsPointsInCyclicOrder) {
  std::mt19937 random(38);
  std::uniform_real_distribution<double> coord(-500, 500);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    SetUp();
    Points outline;
    const int n = 3 + round * 4;
    for (int k = 0; k < n; ++k) outline.emplace_back(coord(random), coord(random));
    Points closed = outline;
    closed.push_back(outline.front());
    Select({Polygon(closed)});
    ASSERT_TRUE(d->HandleMenuItem("ActionConverttolines"));
    ASSERT_EQ(d->NbSelected, n);
    ASSERT_TRUE(d->HandleMenuItem("ActionConverttopolygon"));
    ASSERT_EQ(d->Dim_Liste, 1);
    Points back = PointsAt(1);
    ASSERT_EQ(back.size(), closed.size());
    EXPECT_EQ(back.front(), back.back());
    back.pop_back();
    const auto at = std::find(back.begin(), back.end(), outline.front());
    ASSERT_NE(at, back.end());
    std::rotate(back.begin(), at, back.end());
    EXPECT_EQ(back, outline);
  }
}

// --- Convert to spline ---------------------------------------------------------------------

TEST_F(ConvertTest, PolygonsBecomeSplinesWithoutAPromptAndALineAfterOne) {
  const Points pts = {{0, 0}, {10, 20}, {30, 5}};
  const std::int64_t p = Polygon(pts);
  const std::int64_t r = Rect(0, 0, 10, 10);
  Select({p, r});
  Run("ActionConverttoSpline");
  EXPECT_TRUE(ui->modals.isEmpty());
  ASSERT_TRUE(d->Liste_Objet[p].as<Objet_Spline>());
  EXPECT_EQ(PointsAt(p), pts);
  EXPECT_TRUE(d->Liste_Objet[r].as<Objet_Rect>());
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{p});
  UndoRedo();

  d->Deselect_All(false);
  const std::int64_t l = Line(0, 0, 9, 3);
  Select({l});
  Answer("3");
  Run("ActionConverttoSpline");
  EXPECT_EQ(ui->modals, QStringList{"Convert to spline"});
  EXPECT_EQ(d->gesture.nbSeg, 3);
  ASSERT_TRUE(d->Liste_Objet[l].as<Objet_Spline>());
  EXPECT_EQ(PointsAt(l), (Points{{0, 0}, {3, 1}, {6, 2}, {9, 3}}));
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{l});
  UndoRedo();

  // Cancel still converts, through the two ends only.
  d->Deselect_All(false);
  const std::int64_t m = Line(0, 50, 9, 50);
  Select({m});
  Answer("7", false);
  Run("ActionConverttoSpline");
  EXPECT_EQ(d->gesture.nbSeg, 1);
  ASSERT_TRUE(d->Liste_Objet[m].as<Objet_Spline>());
  EXPECT_EQ(PointsAt(m), (Points{{0, 50}, {9, 50}}));
  UndoRedo();
}

TEST_F(ConvertTest, LinesThatMeetNowhereMakeNoPolygonAndSaySo) {
  struct Case {
    const char* name;
    Points lines;  // pairs of ends
    std::size_t polygons;
  };
  const std::vector<Case> cases = {
      {"apart", {{0, 0}, {5, 3}, {20, 0}, {25, 3}, {40, 0}, {45, 3}}, 0},
      {"two meeting beside one apart", {{0, 0}, {5, 3}, {5, 3}, {9, 0}, {40, 0}, {45, 3}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    ui->messages.clear();
    for (std::size_t k = 0; k + 1 < c.lines.size(); k += 2)
      Select({Line(c.lines[k].first, c.lines[k].second, c.lines[k + 1].first,
                   c.lines[k + 1].second)});
    Run("ActionConverttopolygon");
    std::size_t polygons = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      polygons += d->Liste_Objet[i].as<Objet_Polygon>() ? 1 : 0;
    EXPECT_EQ(polygons, c.polygons);
    const bool told = ui->messages.contains("No polygon was made: no selected line meets another end to end.");
    EXPECT_EQ(told, c.polygons == 0) << ui->messages.join("\n").toStdString();
    UndoRedo();
  }
}

TEST_F(ConvertTest, NothingSelectedStillMakesOneStep) {
  Line(0, 0, 9, 0);
  for (const char* item :
       {"ActionConverttopolygon", "ActionConverttolines", "ActionConverttoSpline"}) {
    SCOPED_TRACE(item);
    Run(item);
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_TRUE(ui->modals.isEmpty());
    UndoRedo();
  }
}

}  // namespace

namespace {

// A plate's outline of four lines and two fillet arcs, in any selection
// order: one closed polygon in the first piece's place, the arcs sampled as
// their conversion samples them, the lines' ends as drawn.
TEST_F(ConvertTest, LinesAndFilletArcsMeetingEndToEndBecomeOneClosedPolygon) {
  const std::vector<std::vector<int>> orders{{0, 1, 2, 3, 4, 5}, {4, 0, 5, 2, 1, 3}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(order[0]);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    // Fillets R8 at the right-hand corners of a 100 x 60 plate.
    TestSupport::Building(*d)->Add_Arc(92, 8, 8, 8, 270, 90, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    TestSupport::Building(*d)->Add_Arc(92, 52, 8, 8, 0, 90, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    Line(0, 0, 92, 0);
    Line(100, 8, 100, 52);
    Line(92, 60, 0, 60);
    Line(0, 60, 0, 0);
    const std::size_t arcPoints =
        Geometrie::DoConvertArcToPolygon(d->Liste_Objet[1])->LPointsX.Count();
    ASSERT_EQ(arcPoints, 54u);
    for (const int k : order) d->Selectionne_Objet(k + 1, true);
    Run("ActionConverttopolygon");
    ASSERT_EQ(d->Dim_Liste, 1);
    ASSERT_TRUE(d->Liste_Objet[1].as<Objet_Polygon>());
    const Points p = PointsAt(1);
    // Each arc's points and one end of each line, the first point again.
    EXPECT_EQ(p.size(), 2 * arcPoints - 2 + 4 + 1);
    EXPECT_EQ(p.front(), p.back());
    for (const auto& corner : Points{{0, 0}, {92, 0}, {100, 8}, {100, 52}, {92, 60}, {0, 60}})
      EXPECT_TRUE(std::any_of(p.begin(), p.end(),
                              [&](const auto& q) {
                                return std::hypot(q.first - corner.first,
                                                  q.second - corner.second) < 1e-9;
                              }))
          << corner.first << ", " << corner.second;
    EXPECT_EQ(Selection(), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(d->Index_Consistent());
    UndoRedo();
  }
}

// Pieces whose ends do not meet stay apart: a lone line that meets nothing
// stays a line, unselected.
TEST_F(ConvertTest, PiecesApartStayApartAndALoneLineStaysALine) {
  TestSupport::Building(*d)->Add_Arc(0, 0, 10, 10, 0, 90, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t far = Line(50, 50, 60, 50);
  Select({1, far});
  Run("ActionConverttopolygon");
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Polygon>());
  EXPECT_EQ(PointsAt(1).size(), 54u);
  EXPECT_TRUE(d->Liste_Objet[far].as<Objet_Line>());
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{1}));
  UndoRedo();
}

}  // namespace

namespace {

// What a conversion leaves, written out and folded into 64 bits (FNV-1a):
// each object's kind, selection, layer, pen and points, in list order.
std::string ResultDigest(const WDessin& d, const QStringList& messages) {
  std::string text;
  char buf[64];
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    text += dynamic_cast<const Objet_Line*>(&o)      ? "L"
            : dynamic_cast<const Objet_Polygon*>(&o) ? "P"
            : dynamic_cast<const Objet_Arc*>(&o)     ? "A"
                                                     : "?";
    std::snprintf(buf, sizeof buf, " %d %lld %.17g %lld %d", o.isSelected ? 1 : 0,
                  static_cast<long long>(o.Num_Layer), o.Ep_Trait, static_cast<long long>(o.CLine),
                  o.isPointille ? 1 : 0);
    text += buf;
    for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) {
      std::snprintf(buf, sizeof buf, " %.17g,%.17g", o.LPointsX[k], o.LPointsY[k]);
      text += buf;
    }
    text += "\n";
  }
  for (const QString& m : messages) text += m.toStdString() + "\n";
  std::uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Convert to polygon gives, for each drawing of the table, what it gave
// before its line ends were found in one sorted pass (the digests were
// taken from the command as it was then): lines that cross
// without meeting, chains with forks, closed loops in any order and
// direction, ends that meet within the tolerance and ends just past it,
// ends on either side of the cells' sides, and a random web of lines with
// arcs and an open polygon, where lines that meet no other line still join
// an arc's end.
TEST_F(ConvertTest, EachDrawingOfTheTableJoinsAsItDidBefore) {
  // The join tolerance at this zoom.
  const double tol = 0.01 / ObjectDocument::Front()->Zoom();
  struct Case {
    const char* name;
    std::function<void(std::vector<std::int64_t>&)> add;  // the objects, in selection order
    const char* digest;
  };
  const auto lines = [&](std::vector<std::int64_t>& s,
                         const std::vector<std::array<double, 4>>& ls) {
    for (const auto& l : ls) s.push_back(Line(l[0], l[1], l[2], l[3]));
  };
  const auto arc = [&](double cx, double cy, double r, double from, double sweep) {
    TestSupport::Building(*d)->Add_Arc(cx, cy, r, r, from, sweep, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  };
  const std::vector<Case> cases = {
      {"crossing",
       [&](auto& s) {
         for (int k = 0; k < 12; ++k)
           lines(s, {{10.0 * k, 0, 10.0 * k + 6, 6}, {10.0 * k, 6, 10.0 * k + 6, 0}});
       },
       "3b56a0e53997913a"},
      {"forks",
       [&](auto& s) {
         lines(s, {{0, 0, 10, 0},
                   {10, 0, 20, 5},
                   {10, 0, 20, -5},
                   {20, 5, 30, 5},
                   {40, 0, 50, 0},
                   {50, 0, 60, 0},
                   {50, 0, 50, 10},
                   {50, 10, 50, 20},
                   {50, -10, 50, 0},
                   {60, 0, 70, 3}});
       },
       "bd38a2fc44861b91"},
      {"loops",
       [&](auto& s) {
         lines(s, {{10, 0, 10, 10},
                   {0, 0, 10, 0},
                   {0, 10, 0, 0},
                   {10, 10, 0, 10},
                   // A figure eight: two triangles sharing a corner.
                   {30, 0, 40, 5},
                   {50, 0, 40, 5},
                   {40, 5, 30, 10},
                   {30, 10, 30, 0},
                   {50, 10, 50, 0},
                   {40, 5, 50, 10}});
       },
       "9dbf0a82431150c6"},
      {"within the tolerance",
       [&](auto& s) {
         lines(s, {{0, 0, 10, 0},
                   {10 + 0.4 * tol, 0.3 * tol, 10, 10},
                   {10 - 0.5 * tol, 10 + 0.5 * tol, 0, 10},
                   {0, 10, 0.2 * tol, -0.6 * tol},
                   {20, 0, 30, 0},
                   {30 + 1.01 * tol, 0, 30, 10},
                   {40, 0, 50, 0},
                   {50 + 0.99 * tol, 0, 60, 0}});
       },
       "ddb2e1341d836df6"},
      {"on the cells' sides",
       [&](auto& s) {
         // Ends a hair to either side of multiples of the tolerance.
         for (int k = 1; k <= 8; ++k) {
           const double x = k * 2.5 * tol, y = k * 5 * tol;
           lines(s, {{x - 0.3 * tol, y, x + 20, y + 7},
                     {x + 0.3 * tol, y - 0.2 * tol, x - 20, y + 9}});
         }
         for (int k = 1; k <= 8; ++k) {
           const double x = 100 + k * 2 * tol, y = 100 - k * 2 * tol;
           lines(s, {{x - 1e-9, y + 1e-9, x + 3, y - 30}, {x + 1e-9, y - 1e-9, x - 3, y - 40}});
         }
       },
       "22f281baf3be22e3"},
      {"a random web",
       [&](auto& s) {
         std::mt19937 rng(11);
         const auto at = [&](int n) {
           return static_cast<double>(rng() % static_cast<unsigned>(n));
         };
         const auto jitter = [&] { return (static_cast<double>(rng() % 1001) / 1000 - 0.5) * tol; };
         for (int k = 0; k < 400; ++k) {
           const double x = 5 * at(12), y = 5 * at(12);
           const double nx = x + 5 * (at(3) - 1), ny = y + 5 * (at(3) - 1);
           if (rng() % 4 == 0)
             s.push_back(Line(x + jitter(), y + jitter(), nx + jitter(), ny + jitter()));
           else
             s.push_back(Line(x, y, nx, ny));
         }
         // Lines apart from the web, some of which meet the ends of the
         // arcs and of an open polygon.
         for (int k = 0; k < 40; ++k) {
           const double x = 200 + 7 * k;
           s.push_back(Line(x, 200, x + 3, 204));
         }
         for (const auto& [cx, sweep] : {std::pair{200.0, 90.0}, std::pair{300.0, 180.0}}) {
           s.push_back(arc(cx, 300, 10, 30, sweep));
           const Points p = PointsOf(*Geometrie::DoConvertArcToPolygon(d->Liste_Objet[s.back()]));
           s.push_back(Line(p.front().first, p.front().second, cx, 250));
           s.push_back(Line(cx + 40, 250, p.back().first + 0.5 * tol, p.back().second));
         }
         s.push_back(Polygon({{242, 200}, {243, 190}, {249, 200}}));
         std::shuffle(s.begin(), s.end(), rng);
       },
       "b1ab731c208a3b17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<std::int64_t> order;
    c.add(order);
    for (const std::int64_t i : order) d->Selectionne_Objet(i, true);
    ui->messages.clear();
    Run("ActionConverttopolygon");
    EXPECT_EQ(ResultDigest(*d, ui->messages), c.digest);
    EXPECT_TRUE(d->Index_Consistent());
    UndoRedo();
  }
}

}  // namespace
