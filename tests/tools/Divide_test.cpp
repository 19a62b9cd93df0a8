// Action > "Divide...": the prompt for the number of parts, the division of
// lines, arcs, polygons and closed shapes into pieces of equal length, and
// the one undo step, driven through the menu on a headless drawing.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "core/TArrow.h"
#include "core/TPointille.h"
#include "document/Drag_Fixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "tools/Division.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

Points PointsOf(const Objet_Dessin& o) {
  Points p;
  for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) p.emplace_back(o.LPointsX[k], o.LPointsY[k]);
  return p;
}

class DivideTest : public DragTest {
 protected:
  // Action > "Divide...", the prompt answered with the text typed and OK,
  // or with Cancel; what the prompt offered is kept.
  void Divide(const QString& typed, bool ok = true) {
    ui->onModal = [=, this](QDialog& box) {
      offered = box.findChild<QLineEdit*>("EditField1")->text();
      title = box.windowTitle();
      label = box.findChild<QLabel*>("Label1")->text();
      box.findChild<QLineEdit*>("EditField1")->setText(typed);
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
    ASSERT_TRUE(d->HandleMenuItem("ActionDivise"));
    ui->onModal = nullptr;
  }
  QString offered, title, label;

  void Select(std::int64_t i) {
    Obj(i)->isSelected = true;
    DrawingTestAccess::Liste_Selected(*d).Append(i);
    DrawingTestAccess::NbSelected(*d) += 1;
  }

  // The drawing as its file holds it.
  QByteArray Saved() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DocumentFile::Write_Document(*d, out, false));
    return out.data();
  }

  // After a division that took one undo step: its undo gives back the saved
  // drawing and its redo the divided one.
  void ExpectUndoRedo(const QByteArray& before, long undosBefore) {
    ASSERT_EQ(Undos(), undosBefore + 1);
    EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
    const QByteArray after = Saved();
    d->Lit_Undo();
    EXPECT_EQ(Saved(), before);
    d->Lit_Redo();
    EXPECT_EQ(Saved(), after);
    EXPECT_TRUE(d->Index_Consistent());
  }

  void AddLine(double x1, double y1, double x2, double y2, ObjectStyle style = {}) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, style);
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  void AddPolygon(const Points& p, ObjectStyle style = {}) {
    TestSupport::Building(*d)->Add_Polygon(p[0].first, p[0].second, style);
    for (std::size_t k = 1; k < p.size(); ++k) d->Add_PointToPolygon(p[k].first, p[k].second);
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  void AddArc(double start, double sweep, double rx = 50, double ry = 50) {
    TestSupport::Building(*d)->Add_Arc(100, 100, rx, ry, start, sweep, ObjectStyle{.width = 2});
    d->Hierarchise_Objets(d->Dim_Liste);
  }

  // The last n objects of the list.
  std::vector<Ref<Objet_Dessin>> Last(std::int64_t n) const {
    std::vector<Ref<Objet_Dessin>> out;
    for (std::int64_t i = d->Dim_Liste - n + 1; i <= d->Dim_Liste; ++i) out.push_back(Obj(i));
    return out;
  }

  bool Crashed(const QString& origin) const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!") && m.contains(origin)) return true;
    return false;
  }
};

// --- Lines ---------------------------------------------------------------------------------

TEST_F(DivideTest, ALineInFourBecomesFourSelectedLinesAtTheEndOfTheActiveLayer) {
  FillLayers(*d, {2, 1});
  AddLine(0, 0, 10, 0, ObjectStyle{.width = 3, .lineColour = 5, .lineOpacity = 70});
  // The line joined layer 0's run, before layer 1's line.
  const Ref<Objet_Dessin> source = Obj(3);
  const Ref<Objet_Dessin> other = Obj(4);
  Select(3);
  d->Reset_UndoData();

  const QByteArray before = Saved();
  const long undos = Undos();
  Divide("4");

  ASSERT_EQ(d->Dim_Liste, 3 + 4);
  const Points expected[] = {
      {{0, 0}, {2.5, 0}}, {{2.5, 0}, {5, 0}}, {{5, 0}, {7.5, 0}}, {{7.5, 0}, {10, 0}}};
  // Layer 0's run grew by the pieces, layer 1 follows them.
  EXPECT_EQ(d->drawing.Tab_Layers[0]->first_object, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 6);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 7);
  EXPECT_EQ(Obj(7), other);
  for (int k = 0; k < 4; ++k) {
    const Ref<Objet_Dessin> piece = Obj(3 + k);
    ASSERT_TRUE(piece.as<Objet_Line>()) << k;
    EXPECT_NE(piece, source);
    EXPECT_EQ(PointsOf(*piece), expected[k]) << k;
    EXPECT_TRUE(piece->isSelected);
    EXPECT_EQ(piece->Num_Layer, 0);
    EXPECT_EQ(piece->Ep_Trait, 3);
    EXPECT_EQ(piece->CLine, 5);
    EXPECT_EQ(piece->TrLine, 70);
  }
  EXPECT_EQ(d->NbSelected, 4);
  EXPECT_EQ(d->Liste_Selected[4], 6);
  EXPECT_EQ(d->gesture.Num_Displayed, 4);
  EXPECT_EQ(edit.Label16.Text, "4/4");
  EXPECT_EQ(d->file.regularPolygon.regPoly_nbSides, 6);
  EXPECT_TRUE(d->Index_Consistent());
  ExpectUndoRedo(before, undos);
  Divide("", false);
  EXPECT_EQ(offered, "4");
}

TEST_F(DivideTest, LinePiecesEndOnRunningSumsAndTheLastOnTheSourcesEnd) {
  AddLine(0, 0, 1, 0);
  Select(1);
  Divide("10");
  ASSERT_EQ(d->Dim_Liste, 10);
  EXPECT_EQ(Obj(3)->LPointsX[1], 0.30000000000000004);
  EXPECT_EQ(Obj(8)->LPointsX[1], 0.7999999999999999);
  EXPECT_EQ(Obj(9)->LPointsX[1], 0.8999999999999999);
  EXPECT_EQ(Obj(10)->LPointsX[1], 1.0);
  for (std::int64_t i = 2; i <= 10; ++i) EXPECT_EQ(Obj(i)->LPointsX[0], Obj(i - 1)->LPointsX[1]);
  // A line of no length gives pieces of no length at its point.
  AddLine(4, 5, 4, 5);
  d->Deselect_All(false);
  Select(d->Dim_Liste);
  Divide("3");
  ASSERT_EQ(d->Dim_Liste, 13);
  for (const Ref<Objet_Dessin>& p : Last(3)) EXPECT_EQ(PointsOf(*p), (Points{{4, 5}, {4, 5}}));
}

TEST_F(DivideTest, PiecesCarryDashArrowsAndTheLastGroupButNotTheLockOrLayer) {
  FillLayers(*d, {0, 0, 0});
  d->drawing.Tab_Layers[0]->Fl_Color = true;
  d->drawing.Tab_Layers[0]->Couleur = 9;
  d->drawing.Tab_Layers[0]->hexCouleur = "123456";
  d->drawing.Actif_Layer = 2;
  AddLine(0, 0, 30, 0);
  d->drawing.Actif_Layer = 0;
  Ref<Objet_Dessin> line = Obj(1);
  line->isLocked = true;
  line->isGrouped = true;
  line->Num_Group.Append(3);
  line->Num_Group.Append(7);
  line->APointille(true, {4, 2});
  auto head = Ref<TArrow>::make();
  head->Type = 2;
  line->AArrow(head, true, false);
  Select(1);
  Divide("3");
  ASSERT_EQ(d->Dim_Liste, 3);
  for (const Ref<Objet_Dessin>& p : Last(3)) {
    EXPECT_EQ(p->Num_Layer, 0);
    EXPECT_EQ(p->CLine, 9);
    EXPECT_EQ(p->hexColorLine, "123456");
    EXPECT_FALSE(p->isLocked);
    EXPECT_TRUE(p->isGrouped);
    EXPECT_EQ(p->Num_Group.vec(), (std::vector<std::int64_t>{7}));
    ASSERT_TRUE(p->isPointille);
    EXPECT_EQ(p->SPointille->valeurs.vec(), (std::vector<double>{4, 2}));
    const auto l = p.as<Objet_Line>();
    ASSERT_TRUE(l->FlecheD);
    EXPECT_EQ(l->FlecheD->Type, 2);
    EXPECT_FALSE(l->FlecheF);
  }
}

TEST_F(DivideTest, AComposedLineGivesComposedLinesWithItsModelUnfilled) {
  auto cl = Objet_Dessin::Make<Objet_ComposedLine>();
  cl->LPointsX[0] = 0;
  cl->LPointsY[0] = 0;
  cl->LPointsX[1] = 20;
  cl->LPointsY[1] = 0;
  cl->baseLength = 5;
  cl->listObjects.Append(Objet_Dessin::Make<Objet_Line>());
  cl->optionObjects.Append(1);
  cl->Ep_Trait = 2;
  cl->isRempli = true;
  cl->TrFond = 40;
  TestSupport::Building(*d)->Add_StoredObject(
      cl, ObjectStyle{.width = 2, .filled = true, .fillOpacity = 40});
  d->Hierarchise_Objets(1);
  Select(1);
  Divide("2");
  ASSERT_EQ(d->Dim_Liste, 2);
  const auto a = Obj(1).as<Objet_ComposedLine>(), b = Obj(2).as<Objet_ComposedLine>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(PointsOf(*a), (Points{{0, 0}, {10, 0}}));
  EXPECT_EQ(PointsOf(*b), (Points{{10, 0}, {20, 0}}));
  for (const auto& p : {a, b}) {
    EXPECT_EQ(p->baseLength, 5);
    EXPECT_EQ(p->listObjects.Count(), 1);
    EXPECT_EQ(p->Ep_Trait, 2);
    EXPECT_FALSE(p->isRempli);
    EXPECT_EQ(p->TrFond, 100);
    EXPECT_TRUE(p->isSelected);
  }
}

// --- The prompt -----------------------------------------------------------------------------

TEST_F(DivideTest, ThePromptOffersTheLastCountAndRefusesCountsThatDivideNothing) {
  AddLine(0, 0, 12, 0);
  Select(1);
  d->file.regularPolygon.regPoly_nbSides = 7;
  d->Reset_UndoData();
  Divide("Cancel", false);
  EXPECT_EQ(offered, "2");  // a new drawing's first offer
  EXPECT_EQ(title, "Divide...");
  EXPECT_EQ(label, "Number of parts:");
  struct Case {
    const char* typed;
    bool ok;
    int beeps;
  };
  // Nothing changes, and 2 is still offered; a count past the prompt's
  // bound is told, its number written as counts are.
  const TestSupport::ScopedLocale english("en_US");
  for (const Case& c : {Case{"1", true, 0}, Case{"-4", true, 0}, Case{"abc", true, 0},
                        Case{"", true, 0}, Case{"4", false, 0}, Case{"10001", true, 1}}) {
    SCOPED_TRACE(c.typed);
    const QByteArray before = Saved();
    const int beeps = ui->beeps;
    ui->messages.clear();
    Divide(c.typed, c.ok);
    EXPECT_EQ(offered, "2");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(ui->beeps - beeps, c.beeps);
    EXPECT_EQ(ui->messages.size(), c.beeps);
    if (c.beeps > 0 && !ui->messages.isEmpty()) {
      EXPECT_TRUE(ui->messages.front().contains("at most 10,000 parts"))
          << ui->messages.front().toStdString();
    }
    EXPECT_EQ(d->file.regularPolygon.regPoly_nbSides, 7);
  }
  ui->messages.clear();
  // A typed 3.9 divides into 3, and 3 is offered next.
  Divide("3.9");
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->gesture.NbPartsToDivide, 3);
  Divide("1");
  EXPECT_EQ(offered, "3");
  EXPECT_EQ(d->file.regularPolygon.regPoly_nbSides, 7);
  EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(DivideTest, ADivisionPastTheBoundOfPiecesIsRefusedBeforeAnyIsMade) {
  // Pieces are counted before any is made: one source too many for the
  // bound at the prompt's largest count, and the drawing stays as it was.
  const std::int64_t parts = 10000;
  const std::int64_t sources = Division::MaxPieces / parts + 1;
  for (std::int64_t k = 0; k < sources; ++k) AddLine(0, 10.0 * k, 50, 10.0 * k);
  for (std::int64_t k = 1; k <= sources; ++k) Select(k);
  d->Reset_UndoData();
  EXPECT_GT(Division::PiecesEstimate(*d, parts), Division::MaxPieces);
  const QByteArray before = Saved();
  {
    const TestSupport::ScopedLocale english("en_US");
    Divide(QString::number(parts));
  }
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(d->Dim_Liste, sources);
  EXPECT_EQ(d->NbSelected, sources);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(ui->beeps, 1);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(
      ui->messages.front().contains("more than 2,000,000 objects, the most Divide... makes"))
      << ui->messages.front().toStdString();
  EXPECT_TRUE(ui->messages.front().contains("nothing was divided"));
  // One part fewer fits.
  EXPECT_LE(Division::PiecesEstimate(*d, Division::MaxPieces / sources), Division::MaxPieces);
}

// --- The selection and the prompt's outcome -------------------------------------------------

TEST_F(DivideTest, OnlySelectedShapesAreDividedAndOtherKindsStaySelected) {
  TestSupport::Building(*d)->Add_String("Note", 10, 10, TextFormat{}, ObjectStyle{});
  d->Hierarchise_Objets(1);
  AddLine(0, 0, 9, 0);
  AddLine(0, 5, 9, 5);  // not selected
  Select(1);
  Select(2);
  Divide("3");
  ASSERT_EQ(d->Dim_Liste, 5);
  EXPECT_TRUE(Obj(1).as<Objet_String>());
  EXPECT_TRUE(Obj(1)->isSelected);
  EXPECT_FALSE(Obj(2)->isSelected);
  EXPECT_EQ(Obj(2)->LPointsY[0], 5);
  EXPECT_EQ(d->NbSelected, 4);
  // Nothing that can be divided: the step is still taken, nothing changes.
  d->Deselect_All(false);
  Select(1);
  const long undos = Undos();
  Divide("3");
  EXPECT_EQ(d->Dim_Liste, 5);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(d->NbSelected, 1);
}

// The ending finds nothing selected (the menu's rule aside, as when every
// selected object went with a failure): it clears the edit palette instead
// of showing entry 0 of the selection, and still takes the step.
TEST_F(DivideTest, EndingWithNothingSelectedClearsThePaletteAndTakesTheStep) {
  AddLine(0, 0, 9, 0);
  edit.Label16.Text = "1/1";
  d->Reset_UndoData();
  const QByteArray before = Saved();
  const long undos = Undos();
  Divide("3");
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_NE(edit.Label16.Text, "1/1");
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  EXPECT_EQ(d->gesture.NbPartsToDivide, 3);
}

// --- Polygons and closed shapes -------------------------------------------------------------

TEST_F(DivideTest, PolygonsAndBoxesAreCutAlongTheirPoints) {
  struct Case {
    const char* name;
    std::function<void()> add;
    const char* parts;
    std::vector<Points> pieces;
  };
  const std::vector<Case> cases = {
      {"open polygon in 2",
       [&] {
         AddPolygon({{0, 0}, {30, 0}, {30, 40}});
       },
       "2",
       {{{0, 0}, {30, 0}, {30, 5}}, {{30, 5}, {30, 40}}}},
      // A corner that falls on a cut ends one piece and starts the next
      // twice (the walk's comparison is strict).
      {"square in 4",
       [&] {
         TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10, ObjectStyle{});
         d->Hierarchise_Objets(d->Dim_Liste);
       },
       "4",
       {{{0, 0}, {10, 0}},
        {{10, 0}, {10, 0}, {10, 10}},
        {{10, 10}, {10, 10}, {0, 10}},
        {{0, 10}, {0, 10}, {0, 0}}}},
      {"square in 2",
       [&] {
         TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10, ObjectStyle{});
         d->Hierarchise_Objets(d->Dim_Liste);
       },
       "2",
       {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {10, 10}, {0, 10}, {0, 0}}}},
      {"one side in 4",
       [&] {
         AddPolygon({{0, 0}, {0, 8}});
       },
       "4",
       {{{0, 0}, {0, 2}}, {{0, 2}, {0, 4}}, {{0, 4}, {0, 6}}, {{0, 6}, {0, 8}}}},
      {"a side of no length inside",
       [&] {
         AddPolygon({{0, 0}, {4, 0}, {4, 0}, {8, 0}});
       },
       "2",
       {{{0, 0}, {4, 0}}, {{4, 0}, {4, 0}, {4, 0}, {8, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.add();
    Select(1);
    Divide(c.parts);
    ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(c.pieces.size()));
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      const Ref<Objet_Dessin> p = Obj(static_cast<std::int64_t>(k + 1));
      ASSERT_TRUE(p.as<Objet_Polygon>());
      EXPECT_EQ(PointsOf(*p), c.pieces[k]) << k;
      EXPECT_TRUE(p->isSelected);
    }
  }
}

TEST_F(DivideTest, FilledShapesGiveFilledPiecesWithoutTheirHatch) {
  TestSupport::Building(*d)->Add_Oval(
      0, 0, 40, 20, ObjectStyle{.width = 2, .fillColour = 12, .filled = true, .fillOpacity = 60});
  d->Hierarchise_Objets(1);
  Obj(1)->Affecte_Hatch(45, 4, 0, 0, 0, 0, 0.25);
  Select(1);
  Divide("5");
  ASSERT_EQ(d->Dim_Liste, 5);
  for (const Ref<Objet_Dessin>& p : Last(5)) {
    EXPECT_TRUE(p.as<Objet_Polygon>());
    EXPECT_TRUE(p->isRempli);
    EXPECT_EQ(p->CFond, 12);
    EXPECT_EQ(p->TrFond, 60);
    EXPECT_FALSE(p->mType_Hatch());
  }
  // The first piece starts half the width right of the centre; the last
  // ends there, one turn later.
  EXPECT_NEAR(Obj(1)->LPointsX[0], 40, 1e-12);
  EXPECT_NEAR(Obj(1)->LPointsY[0], 10, 1e-12);
  const long last = Obj(5)->LPointsX.LastIndex();
  EXPECT_NEAR(Obj(5)->LPointsX[last], 40, 1e-9);
  EXPECT_NEAR(Obj(5)->LPointsY[last], 10, 1e-9);
}

// Outlines the walk cannot cut stay whole and selected, beside the others.
TEST_F(DivideTest, OutlinesWithoutLengthOrWithAnEmptyLastSideStayWhole) {
  const std::vector<Points> outlines = {
      {{5, 5}, {5, 5}, {5, 5}},    // no length at all
      {{0, 0}, {10, 0}, {10, 0}},  // last side of no length
      {{3, 3}},                    // one point
  };
  for (const Points& p : outlines) AddPolygon(p);
  AddLine(0, 20, 10, 20);
  for (std::int64_t i = 1; i <= 4; ++i) Select(i);
  Divide("2");
  ASSERT_EQ(d->Dim_Liste, 5);
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    EXPECT_EQ(PointsOf(*Obj(static_cast<std::int64_t>(k + 1))), outlines[k]) << k;
    EXPECT_TRUE(Obj(static_cast<std::int64_t>(k + 1))->isSelected);
  }
  EXPECT_EQ(d->NbSelected, 5);
  EXPECT_TRUE(ui->messages.isEmpty());
}

// --- Arcs ----------------------------------------------------------------------------------

TEST_F(DivideTest, ArcsAreCutIntoEqualSweepsInTheirDirection) {
  struct Case {
    double start, sweep;
    const char* parts;
    std::vector<double> starts;
    double step;
  };
  const Case cases[] = {
      {30, 90, "3", {30, 60, 90}, 30},
      {30, -90, "3", {30, 0, -30}, -30},
      {10, -120, "4", {10, -20, -50, -80}, -30},
      {0, 360, "6", {0, 60, 120, 180, 240, 300}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    SetUp();
    AddArc(c.start, c.sweep, 40, 20);
    Select(1);
    Divide(c.parts);
    ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(c.starts.size()));
    for (std::size_t k = 0; k < c.starts.size(); ++k) {
      const auto a = Obj(static_cast<std::int64_t>(k + 1)).as<Objet_Arc>();
      ASSERT_TRUE(a);
      EXPECT_EQ(a->LPointsY[1], c.starts[k]);
      EXPECT_EQ(a->LPointsX[2], c.step);
      EXPECT_EQ(a->LPointsX[1], 40);
      EXPECT_EQ(a->LPointsY[2], 20);
      EXPECT_EQ(a->LPointsX[0], 100);
      EXPECT_TRUE(a->isSelected);
    }
  }
}

// --- Failures ------------------------------------------------------------------------------

// A source that cannot be read stops the pass: what was divided before it
// stays divided, the failure is reported, and the list, the selection and
// the undo step are still made whole.
TEST_F(DivideTest, AFailureStopsThePassButTheDrawingStaysWhole) {
  FillLayers(*d, {1, 1});
  // Index 2: a composed line whose model holds an object of no drawing
  // kind, which no copy of it survives; index 3: a line, divided first.
  auto broken = Objet_Dessin::Make<Objet_ComposedLine>();
  broken->LPointsX[1] = 10;
  broken->listObjects.Append(Objet_Dessin::Make<Objet_Dessin>());
  broken->optionObjects.Append(0);
  TestSupport::Building(*d)->Add_StoredObject(broken, ObjectStyle{});
  d->Hierarchise_Objets(d->Dim_Liste);
  AddLine(0, 5, 10, 5);
  Select(2);
  Select(3);
  d->Reset_UndoData();
  const long undos = Undos();
  const std::int64_t sides = d->file.regularPolygon.regPoly_nbSides;
  Divide("2");
  EXPECT_TRUE(Crashed("WDessin:DoDivide"));
  EXPECT_EQ(Undos(), undos + 1);
  ASSERT_EQ(d->Dim_Liste, 5);
  // Layer 0: its line, the broken one, then the two pieces; layer 1 after.
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 4);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 5);
  EXPECT_EQ(Obj(2), broken);
  EXPECT_EQ(PointsOf(*Obj(3)), (Points{{0, 5}, {5, 5}}));
  EXPECT_EQ(PointsOf(*Obj(4)), (Points{{5, 5}, {10, 5}}));
  EXPECT_EQ(d->NbSelected, 3);
  EXPECT_EQ(d->file.regularPolygon.regPoly_nbSides, sides);
  EXPECT_TRUE(d->Index_Consistent());
}

// --- Properties ----------------------------------------------------------------------------

double PieceLength(const Objet_Dessin& o) {
  if (const auto* a = dynamic_cast<const Objet_Arc*>(&o))
    return std::abs(a->LPointsX[2]) / 57.29577951308232 * a->LPointsX[1];
  double s = 0;
  for (long k = 1; k <= o.LPointsX.LastIndex(); ++k)
    s += std::hypot(o.LPointsX[k] - o.LPointsX[k - 1], o.LPointsY[k] - o.LPointsY[k - 1]);
  return s;
}

// Whether a piece starts where the one before it ends: the same point for
// lines and polygons; for arcs the same angle, up to the folding of stored
// angles into one turn.
bool Meets(const Objet_Dessin& before, const Objet_Dessin& after) {
  const auto* a = dynamic_cast<const Objet_Arc*>(&before);
  const auto* b = dynamic_cast<const Objet_Arc*>(&after);
  if (a && b) {
    const double gap = std::remainder(b->LPointsY[1] - (a->LPointsY[1] + a->LPointsX[2]), 360.0);
    return std::abs(gap) < 1e-9;
  }
  const long n = before.LPointsX.LastIndex();
  return before.LPointsX[n] == after.LPointsX[0] && before.LPointsY[n] == after.LPointsY[0];
}

TEST_F(DivideTest, SeededShapesGiveEqualPiecesThatAddUpAndMeetExactly) {
  std::mt19937 rng(20261218);
  std::uniform_real_distribution<double> coord(-500, 500), radius(1, 300), angle(-400, 400);
  std::uniform_int_distribution<int> count(2, 40), sides(1, 12), kind(0, 3);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    SetUp();
    const int k = kind(rng);
    double length = 0;
    switch (k) {
      case 0: AddLine(coord(rng), coord(rng), coord(rng), coord(rng)); break;
      case 1: {
        Points p;
        const int n = sides(rng);
        for (int i = 0; i <= n; ++i) p.emplace_back(coord(rng), coord(rng));
        if (round % 2) p.push_back(p.front());  // closed
        AddPolygon(p);
        break;
      }
      case 2: {
        const double x = coord(rng), y = coord(rng);
        TestSupport::Building(*d)->Add_Rect(x, y, x + radius(rng), y + radius(rng), ObjectStyle{});
        d->Hierarchise_Objets(1);
        break;
      }
      default: {
        const double r = radius(rng);
        AddArc(angle(rng), angle(rng), r, r);
        break;
      }
    }
    if (k == 2)
      length = 2 * (Obj(1)->LPointsX[1] - Obj(1)->LPointsX[0]) +
               2 * (Obj(1)->LPointsY[1] - Obj(1)->LPointsY[0]);
    else
      length = PieceLength(*Obj(1));
    const int n = count(rng);
    Select(1);
    Divide(QString::number(n));
    ASSERT_EQ(d->Dim_Liste, n);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
      const double piece = PieceLength(*Obj(i));
      EXPECT_NEAR(piece, length / n, 1e-9 * length);
      sum += piece;
      if (i > 1) {
        EXPECT_TRUE(Meets(*Obj(i - 1), *Obj(i))) << i;
      }
    }
    EXPECT_NEAR(sum, length, 1e-9 * length);
  }
}

}  // namespace
