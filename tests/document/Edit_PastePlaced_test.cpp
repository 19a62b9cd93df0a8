// Paste special through the window's Edit menu command, with the options
// prompt answered as a user would: at the pointer (the rectangle follows
// the pointer until the press), anchored on the page, through layers of the
// same names and onto a new page; each paste is undone and redone. Also the
// prompt's own rules, and the clipboard emptied while a placement waits.
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>

#include "DrawingFixture.h"
#include "document/DrawingTool.h"
#include "document/PasteOptions.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_4Poignees.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

class PasteSpecialTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Module1::Option_PasteSpecial = 1;
    Module1::fl_Pos_Ancrage = 0;
  }

  // A plan drawing (or one of pages) of layers with these names, at 1:scale,
  // the first active, its first state recorded.
  Ref<WDessin> Target(const QStringList& names, bool plan = true, double scale = 100) {
    Ref<WDessin> d = NewDrawing(plan);
    while (d->drawing.Tab_Layers.Count() < names.size()) d->New_Layer(false, true);
    for (long k = 0; k < names.size(); ++k) {
      d->drawing.Tab_Layers[k]->NameLayer = names.at(k);
      d->drawing.Tab_Layers[k]->Scale = scale;
      d->drawing.Tab_Layers[k]->Fl_Visible = true;
      DrawingTestAccess::first_object(*d->drawing.Tab_Layers[k]) = 1;
    }
    d->drawing.Actif_Layer = 0;
    d->file.w_Data_Prefs->echelle = scale;
    d->display.Largeur_Dessin_initiale = 595;
    d->display.Hauteur_Dessin_initiale = 842;
    Module1::Activ_FDessin = d.get();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    return d;
  }

  // Puts copies of these rectangles on the clipboard, as copied from layers
  // named sourceLayers at 1:scale: each (x0, y0, x1, y1, source layer, groups).
  struct Shape {
    double x0, y0, x1, y1;
    std::int64_t layer;
    std::vector<std::int64_t> groups;
  };
  void Clipboard(const std::vector<Shape>& shapes, const QStringList& sourceLayers,
                 double scale = 100) {
    Ref<WDessin> source = NewDrawing();
    tools.Liste_Copie.Redim(0);
    tools.Liste_Copie[0] = Ref<Objet_Dessin>::make();
    for (const Shape& s : shapes) {
      TestSupport::Building(*source)->Add_Rect(s.x0, s.y0, s.x1, s.y1,
                                               ObjectStyle{.width = 1, .lineColour = 7});
      Ref<Objet_Dessin> o = Module1::duplicObject(source->Liste_Objet[source->Dim_Liste]);
      o->Num_Layer = s.layer;
      o->Ech_Obj = scale;
      o->Num_Group = CheckedArray<std::int64_t>();
      for (std::int64_t g : s.groups) o->Num_Group.Append(g);
      o->isGrouped = !s.groups.empty();
      tools.Liste_Copie.Append(o);
    }
    tools.Dim_Copie = static_cast<std::int64_t>(shapes.size());
    tools.List_Name_Layer = sourceLayers;
  }

  // The user's answer to the options prompt: the boxes to check, the
  // anchor to choose, then OK (or Cancel).
  void Answer(bool atMouse, bool layers, bool second, bool onDrawing, int anchor, bool ok = true) {
    ui->onModal = [=](QDialog& box) {
      auto set = [&](const char* name, bool on) {
        auto* c = box.findChild<QCheckBox*>(name);
        ASSERT_NE(c, nullptr);
        if (c->isChecked() != on) c->click();
      };
      set("CheckBox1", atMouse);
      set("CheckBox4", onDrawing);
      set("CheckBox2", layers);
      if (second) set("CheckBox3", true);
      if (anchor >= 0) box.findChild<QRadioButton*>(QString("Pos_Ancrage%1").arg(anchor))->click();
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }

  // Rounded to a millionth: moving a turned box leaves rounding noise.
  static QString Num(double v) { return QString::number(std::round(v * 1e6) / 1e6 + 0.0); }
  static std::string Bounds(const Objet_Dessin& o) {
    return QString("(%1, %2)-(%3, %4)")
        .arg(Num(o.Min_x), Num(o.Min_y), Num(o.Max_x), Num(o.Max_y))
        .toStdString();
  }

  // Objects, their layers and groups, the runs, the layers' names and
  // visibility, and the group counter: what undo must give back.
  static std::string State(const WDessin& d) {
    QStringList out;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      QStringList groups;
      for (std::int64_t g : o.Num_Group.vec()) groups << QString::number(g);
      out << QString::fromStdString(Bounds(o)) +
                 QString(" L%1 [%2] c%3").arg(o.Num_Layer).arg(groups.join(',')).arg(o.CLine);
    }
    for (const Ref<Layer>& l : d.drawing.Tab_Layers)
      out << QString("%1 %2+%3 %4")
                 .arg(l->NameLayer)
                 .arg(l->first_object)
                 .arg(l->nombre_object)
                 .arg(l->Fl_Visible);
    out << QString("groups %1").arg(d.drawing.Nb_groupe);
    return out.join('\n').toStdString();
  }

  static void ExpectUndoRedo(WDessin& d, const std::string& before) {
    const std::string after = State(d);
    d.Lit_Undo();
    EXPECT_EQ(State(d), before);
    d.Lit_Redo();
    EXPECT_EQ(State(d), after);
  }

  static void ExpectRunsCoverTheList(const WDessin& d) {
    EXPECT_EQ(d.ObjetsHierarchises(), d.Dim_Liste);
    for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
      const Layer& l = *d.drawing.Tab_Layers[k];
      for (std::int64_t i = l.first_object; i < l.first_object + l.nombre_object; ++i)
        EXPECT_EQ(d.Liste_Objet[i]->Num_Layer, k) << i;
    }
  }
};

TEST_F(PasteSpecialTest, OnTheDrawingEachAnchorPlacesTheBoundsOnThePage) {
  struct Case {
    int anchor;
    const char* lands;
  };
  const Case cases[] = {
      {0, "(247.5, 396)-(347.5, 446)"}, {1, "(0, 0)-(100, 50)"},      {2, "(495, 0)-(595, 50)"},
      {3, "(0, 792)-(100, 842)"},       {4, "(495, 792)-(595, 842)"},
  };
  for (const Case& c : cases) {
    Ref<WDessin> d = Target({"Layer0"});
    TestSupport::Building(*d)->Add_Line(1, 1, 2, 2, ObjectStyle{.width = 1, .lineColour = 7});
    d->Hierarchise_Objets(1);
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    Clipboard({{10, 10, 110, 60, 0, {}}}, {"Layer0"});
    const std::string before = State(*d);
    const long snapshots = d->drawing.Array_UndoData.Count();
    Answer(false, false, false, true, c.anchor);
    ASSERT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
    EXPECT_EQ(Module1::Option_PasteSpecial, 10);
    ASSERT_EQ(d->Dim_Liste, 2);
    EXPECT_EQ(Bounds(*d->Liste_Objet[2]), c.lands) << c.anchor;
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
    ExpectUndoRedo(*d, before);
  }
}

TEST_F(PasteSpecialTest, BoundsThatDoNotFitThePageKeepTheirPlaceAfterTwoBeeps) {
  Ref<WDessin> d = Target({"Layer0"});
  // Exactly as wide as the page: the test is strict.
  Clipboard({{0, 10, 595, 60, 0, {}}}, {"Layer0"});
  Module1::Option_PasteSpecial = 10;
  Module1::fl_Pos_Ancrage = 4;
  const int beeps = ui->beeps;
  d->Liste_Paste_Special();
  EXPECT_EQ(ui->beeps - beeps, 2);
  EXPECT_EQ(Bounds(*d->Liste_Objet[1]), "(0, 10)-(595, 60)");
  // An anchor outside 0 to 4: no page offset either.
  Module1::fl_Pos_Ancrage = 7;
  Clipboard({{10, 10, 110, 60, 0, {}}}, {"Layer0"});
  d->Liste_Paste_Special();
  EXPECT_EQ(Bounds(*d->Liste_Objet[2]), "(10, 10)-(110, 60)");
}

TEST_F(PasteSpecialTest, AtMouseTheRectangleFollowsThePointerUntilThePress) {
  Ref<WDessin> d = Target({"Layer0"});
  d->display.Coef_Zoom = 2;
  d->display.deltax = 10;
  d->display.deltay = 5;
  Headless(d->view()).pointer = QPoint(100, 50);
  Clipboard({{200, 300, 220, 310, 0, {}}, {210, 305, 230, 320, 0, {}}}, {"Layer0"});
  Module1::Activ_FDessin = d.get();
  TestSupport::Building(*d)->Add_Line(1, 1, 2, 2,
                                      ObjectStyle{.width = 1, .lineColour = 7, .selected = true});
  d->Hierarchise_Objets(1);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const std::string before = State(*d);
  const long snapshots = d->drawing.Array_UndoData.Count();
  tools.Set_Tool(Tool::FromNumber(3));
  Answer(true, false, false, false, 1);
  ASSERT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
  // The placement waits: nothing pasted, nothing selected, the arrow tool.
  EXPECT_TRUE(d->Awaits(PointWait::Placement));
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  // A clipboard 30 wide and 20 high, its top left at the pointer.
  EXPECT_EQ(Bounds(*d->Liste_Objet[0]), "(40, 20)-(70, 40)");

  d->Canvas1_MouseMove(300, 200);
  const Objet_Dessin& t = *d->Liste_Objet[0];
  EXPECT_NE(Bounds(t), "(40, 20)-(70, 40)");
  EXPECT_DOUBLE_EQ(t.Max_x - t.Min_x, 30);
  EXPECT_DOUBLE_EQ(t.Max_y - t.Min_y, 20);
  const std::string placed = Bounds(t);

  // The press pastes where the rectangle is and starts nothing else.
  EXPECT_FALSE(d->Canvas1_MouseDown(300, 200));
  EXPECT_FALSE(d->Awaits(PointWait::Placement));
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->NbSelected, 2);
  d->Calcul_RectSelect(true);
  const Objet_Dessin& s = *d->Liste_Objet[0];
  EXPECT_EQ(QString("(%1, %2)-(%3, %4)")
                .arg(Num(s.LPointsX[0]), Num(s.LPointsY[0]), Num(s.LPointsX[1]), Num(s.LPointsY[1]))
                .toStdString(),
            placed);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  ExpectUndoRedo(*d, before);
}

// The placement through the waiting tool alone: a point given pastes with
// the rectangle's anchor there as one undo step; given up with Escape,
// nothing is pasted, the rectangle goes and the next press is the palette
// tool's.
TEST_F(PasteSpecialTest, AWaitingPlacementTakesAGivenPointOrIsGivenUp) {
  for (const bool givenUp : {false, true}) {
    Ref<WDessin> d = Target({"Layer0"});
    Headless(d->view()).pointer = QPoint(100, 50);
    Clipboard({{200, 300, 220, 310, 0, {}}}, {"Layer0"});
    const long snapshots = d->drawing.Array_UndoData.Count();
    Answer(true, false, false, false, 1);
    ASSERT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
    ASSERT_TRUE(d->Awaits(PointWait::Placement));
    DrawingTool& wait = *d->Point_Tool();
    if (givenUp) {
      d->Escape_Key();
      EXPECT_EQ(d->Point_Tool(), nullptr);
      EXPECT_FALSE(d->gesture.fl_Draw_Zero);
      d->Canvas1_MouseDown(50, 50);
      EXPECT_EQ(d->Dim_Liste, 0);
      EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
      continue;
    }
    wait.Point(*d, 40, 70);
    EXPECT_FALSE(d->Awaits(PointWait::Placement));
    ASSERT_EQ(d->Dim_Liste, 1);
    // Its top left, the anchor chosen, on the point.
    EXPECT_EQ(Bounds(*d->Liste_Objet[1]), "(40, 70)-(60, 80)");
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  }
}

TEST_F(PasteSpecialTest, AtMouseARescaledPasteKeepsItsAnchorOnTheRectangle) {
  // Clipboard at 1:50 onto a layer at 1:100, answered Yes: half size.
  struct Case {
    int anchor;
    const char* lands;
  };
  const Case cases[] = {
      {0, "(120, 115)-(140, 125)"},  // the centres meet
      {4, "(130, 120)-(150, 130)"},  // the bottom-right corners meet
      {1, "(110, 110)-(130, 120)"},  // the top-left corners meet
  };
  for (const Case& c : cases) {
    Ref<WDessin> d = Target({"Layer0"});
    Clipboard({{20, 40, 60, 60, 0, {}}}, {"Layer0"}, 50);
    Module1::Option_PasteSpecial = 1;
    Module1::fl_Pos_Ancrage = c.anchor;
    Objet_Dessin& t = *d->Liste_Objet[0];
    t.LPointsX[0] = 110;
    t.LPointsY[0] = 110;
    t.LPointsX[1] = 150;
    t.LPointsY[1] = 130;
    ui->answers = {0};
    d->Liste_Paste_Special();
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(Bounds(*d->Liste_Objet[1]), c.lands) << c.anchor;
  }
}

TEST_F(PasteSpecialTest, ThroughLayersEachCopyFindsTheLayerOfItsSourceName) {
  struct Case {
    bool create;
    std::vector<std::int64_t> layers;  // of the four copies
    int layerCount;
  };
  // The clipboard: from "Walls", from "Doors" twice, and from a layer the
  // clipboard names no layer for (a bad index).
  const Case cases[] = {{false, {1, 0, 0, 0}, 2}, {true, {1, 2, 2, 0}, 3}};
  for (const Case& c : cases) {
    Ref<WDessin> d = Target({"Layer0", "Walls"});
    d->drawing.Tab_Layers[1]->Fl_Visible = false;
    d->drawing.Tab_Layers[1]->Fl_Color = true;
    d->drawing.Tab_Layers[1]->Couleur = 3;
    TestSupport::Building(*d)->Add_Line(1, 1, 2, 2, ObjectStyle{.width = 1, .lineColour = 7});
    TestSupport::Building(*d)->Add_Line(3, 3, 4, 4, ObjectStyle{.width = 1, .lineColour = 7});
    d->Liste_Objet[2]->Num_Layer = 1;
    d->Ordonne_Liste();
    d->drawing.Nb_groupe = 10;
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    Clipboard({{10, 10, 20, 20, 1, {5, 7}},
               {30, 30, 40, 40, 2, {6, 7}},
               {50, 50, 60, 60, 2, {}},
               {70, 70, 80, 80, 9, {}}},
              {"Base", "Walls", "Doors"});
    const std::string before = State(*d);
    Answer(false, true, c.create, false, -1);
    ASSERT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
    EXPECT_EQ(Module1::Option_PasteSpecial, c.create ? 6 : 2);
    ASSERT_EQ(d->Dim_Liste, 6);
    ASSERT_EQ(d->drawing.Tab_Layers.Count(), c.layerCount);
    EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Visible);
    if (c.create) {
      EXPECT_EQ(d->drawing.Tab_Layers[2]->NameLayer, "Doors");
    }
    ExpectRunsCoverTheList(*d);
    EXPECT_EQ(d->NbSelected, 4);
    for (std::int64_t i = 1; i <= d->NbSelected; ++i) {
      const Objet_Dessin& o = *d->Liste_Objet[d->Liste_Selected[i]];
      // At the clipboard's own coordinates, in the expected layer.
      const int j = static_cast<int>((o.Min_x - 10) / 20);
      EXPECT_EQ(o.Num_Layer, c.layers[static_cast<std::size_t>(j)]) << j;
      if (o.Num_Layer == 1) {
        EXPECT_EQ(o.CLine, 3);
      }
      if (j == 0) {
        EXPECT_EQ(o.Num_Group.vec(), (std::vector<std::int64_t>{11, 12}));
      }
      if (j == 1) {
        EXPECT_EQ(o.Num_Group.vec(), (std::vector<std::int64_t>{13, 12}));
      }
    }
    EXPECT_EQ(d->drawing.Nb_groupe, 13);
    ExpectUndoRedo(*d, before);
  }
}

TEST_F(PasteSpecialTest, OnANewPageThePreviousPageHidesAndTheNewOneIsNamedAfterTheSource) {
  Ref<WDessin> d = Target({"Page0"}, false);
  d->file.WName = "Plan";
  Clipboard({{10, 10, 20, 20, 1, {}}}, {"Base", "Cover"});
  const std::string before = State(*d);
  Answer(false, true, false, false, -1);
  ASSERT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Visible);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Actif);
  EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Actif);
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->NameLayer, "Cover");
  EXPECT_EQ(d->Title(), "Plan-Cover");
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->Liste_Objet[1]->Num_Layer, 1);
  EXPECT_EQ(Bounds(*d->Liste_Objet[1]), "(10, 10)-(20, 20)");
  ExpectUndoRedo(*d, before);
}

// With "Rotate page" the pasted objects turn a quarter turn counter-clockwise
// about their box's centre and shift onto the turned page.
TEST_F(PasteSpecialTest, OnANewTurnedPageTheObjectsTurnAQuarterTurn) {
  Ref<WDessin> d = Target({"Page0"}, false);
  Clipboard({{10, 10, 20, 30, 0, {}}}, {"Base"});
  const std::string before = State(*d);
  Answer(false, true, true, false, -1);
  ASSERT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
  EXPECT_EQ(Module1::Option_PasteSpecial, 6);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Bounds(*d->Liste_Objet[1]), "(-89, 125)-(-69, 135)");
  EXPECT_DOUBLE_EQ(d->Liste_Objet[1].as<Objet_4Poignees>()->angle, -90);
  ExpectUndoRedo(*d, before);
}

TEST_F(PasteSpecialTest, AnEmptiedClipboardOrCancelPastesNothing) {
  Ref<WDessin> d = Target({"Layer0"});
  Clipboard({{10, 10, 20, 20, 0, {}}}, {"Layer0"});
  const long snapshots = d->drawing.Array_UndoData.Count();
  // Cancel: the arrow tool, an anchor chosen stays, nothing else.
  tools.Set_Tool(Tool::FromNumber(3));
  Answer(false, false, false, true, 4, false);
  EXPECT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(Module1::fl_Pos_Ancrage, 4);
  EXPECT_EQ(Module1::Option_PasteSpecial, 1);
  EXPECT_EQ(d->Dim_Liste, 0);
  // A placement waits, then the clipboard is emptied: the press pastes nothing.
  Answer(true, false, false, false, 1);
  d->HandleMenuItem("EditPasteSpecial");
  ASSERT_TRUE(d->Awaits(PointWait::Placement));
  tools.Dim_Copie = 0;
  tools.Liste_Copie.Redim(0);
  d->Canvas1_MouseDown(50, 50);
  EXPECT_FALSE(d->Awaits(PointWait::Placement));
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  // The command with an empty clipboard asks nothing.
  ui->modals.clear();
  EXPECT_TRUE(d->HandleMenuItem("EditPasteSpecial"));
  EXPECT_TRUE(ui->modals.isEmpty());
}

TEST_F(PasteSpecialTest, ThePromptBuildsTheModeFromItsBoxes) {
  struct Case {
    std::int64_t stored;
    bool c1, c2, c3, c4;  // the user's boxes after opening
    std::int64_t mode;
  };
  const Case cases[] = {
      {1, false, false, false, false, 0},
      {0, true, true, true, false, 7},
      {0, false, true, true, true, 16},
      {0, false, false, false, true, 10},
      {0, true, false, true, false, 1},  // the second option counts only with
                                         // the first
      {0, false, true, false, true, 12},
  };
  for (const Case& c : cases) {
    Module1::Option_PasteSpecial = c.stored;
    DialOptionPasteSpecial p;
    p.Event_Opening(true);
    p.CheckBox1_ValueChanged(c.c1);
    p.CheckBox4_ValueChanged(c.c4);
    p.CheckBox2_ValueChanged(c.c2);
    p.CheckBox3_ValueChanged(c.c3);
    p.PushButton1_Pressed();
    EXPECT_EQ(Module1::Option_PasteSpecial, c.mode) << c.mode;
    EXPECT_TRUE(p.isOk);
  }
  // Opening: the factory value in a plan drawing; stored values OK never
  // makes open with the boxes they contain.
  Module1::Option_PasteSpecial = 1;
  DialOptionPasteSpecial p;
  p.Event_Opening(true);
  EXPECT_TRUE(p.CheckBox1);
  EXPECT_TRUE(p.GroupBox1_Enabled);
  EXPECT_FALSE(p.CheckBox3_Enabled);
  EXPECT_EQ(p.CheckBox2_Caption, "Through layers");
  p.Event_Opening(false);
  EXPECT_EQ(p.CheckBox3_Caption, "Rotate page");
  for (const auto& [stored, mode] : {std::pair<int, int>{5, 1}, {11, 10}}) {
    Module1::Option_PasteSpecial = stored;
    DialOptionPasteSpecial q;
    q.Event_Opening(true);
    q.PushButton1_Pressed();
    EXPECT_EQ(Module1::Option_PasteSpecial, mode);
  }
  // At mouse and on the drawing exclude each other; unchecking keeps the
  // anchor.
  DialOptionPasteSpecial r;
  r.Event_Opening(true);
  r.Pos_Ancrage_ValueChanged(3);
  r.CheckBox4_ValueChanged(true);
  EXPECT_FALSE(r.CheckBox1);
  r.CheckBox4_ValueChanged(false);
  EXPECT_FALSE(r.GroupBox1_Enabled);
  EXPECT_EQ(r.Pos_Ancrage, 3);
  EXPECT_EQ(Module1::fl_Pos_Ancrage, 3);
}

TEST_F(PasteSpecialTest, AFailurePartWayThroughLayersLeavesTheDrawingWhole) {
  Ref<WDessin> d = Target({"Layer0", "Walls"});
  TestSupport::Building(*d)->Add_Line(1, 1, 2, 2, ObjectStyle{.width = 1, .lineColour = 7});
  d->Hierarchise_Objets(1);
  Clipboard({{10, 10, 20, 20, 1, {}}, {30, 30, 40, 40, 0, {}}}, {"Layer0", "Walls"});
  // The last clipboard entry is missing: copying it fails.
  tools.Liste_Copie.Append(Ref<Objet_Dessin>());
  tools.Dim_Copie = 3;
  const long snapshots = d->drawing.Array_UndoData.Count();
  Module1::Option_PasteSpecial = 2;
  d->Liste_Paste_Special();
  EXPECT_EQ(d->Dim_Liste, 1);
  ExpectRunsCoverTheList(*d);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
}

}  // namespace
