// Undo and redo of whole drawings changed by the real tools and commands:
// each step gives back exactly the recorded objects, layers and view, the
// stacks follow their rules, and a snapshot that cannot be read changes
// nothing. Documents cannot be saved yet, so states are compared as whole
// snapshots (every stream value and the header), not as saved files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Drag_Fixture.h"
#include "app/Error_Crash.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/LooseObjects.h"

namespace {

QString UndoCrashLog() {
  QFile f(Error_Crash::LogPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// A snapshot's values in one set of streams: its segments' in order, then
// its own.
Undo_Data Flat(const Undo_Data& s) {
  Undo_Data f;
  const auto append = [&](const UndoStreams& from) {
    const auto add = [](auto& to, const auto& values) {
      to.vec().insert(to.vec().end(), values.vec().begin(), values.vec().end());
    };
    add(f.UD_TabInteger, from.UD_TabInteger);
    add(f.UD_TabDouble, from.UD_TabDouble);
    add(f.UD_TabBoolean, from.UD_TabBoolean);
    add(f.UD_TabString, from.UD_TabString);
    add(f.UD_TabPicture, from.UD_TabPicture);
  };
  for (const auto& segment : s.UD_Segments) {
    UndoStreams values = *segment;
    values.Unpack();
    append(values);
  }
  append(s);
  return f;
}

// The objects, layers, layouts, group counter and first point of a snapshot.
void ExpectSameContent(const Undo_Data& snapshotA, const Undo_Data& snapshotB) {
  const Undo_Data a = Flat(snapshotA);
  const Undo_Data b = Flat(snapshotB);
  EXPECT_EQ(snapshotA.UD_Dim_Liste, snapshotB.UD_Dim_Liste);
  EXPECT_EQ(snapshotA.UD_Nb_Groupe, snapshotB.UD_Nb_Groupe);
  EXPECT_EQ(snapshotA.UD_Firstx, snapshotB.UD_Firstx);
  EXPECT_EQ(snapshotA.UD_Firsty, snapshotB.UD_Firsty);
  EXPECT_EQ(a.UD_Nb_Groupe, b.UD_Nb_Groupe);
  EXPECT_EQ(a.UD_Firstx, b.UD_Firstx);
  EXPECT_EQ(a.UD_Firsty, b.UD_Firsty);
  EXPECT_EQ(a.UD_TabInteger.vec(), b.UD_TabInteger.vec());
  // Doubles bit for bit.
  ASSERT_EQ(a.UD_TabDouble.Count(), b.UD_TabDouble.Count());
  EXPECT_EQ(std::memcmp(a.UD_TabDouble.vec().data(), b.UD_TabDouble.vec().data(),
                        sizeof(double) * a.UD_TabDouble.vec().size()),
            0);
  ASSERT_EQ(a.UD_TabBoolean.Count(), b.UD_TabBoolean.Count());
  for (long i = 0; i < a.UD_TabBoolean.Count(); ++i)
    EXPECT_EQ(a.UD_TabBoolean[i].value, b.UD_TabBoolean[i].value) << i;
  EXPECT_EQ(a.UD_TabString.vec(), b.UD_TabString.vec());
  // Pictures: the very same bitmaps.
  ASSERT_EQ(a.UD_TabPicture.Count(), b.UD_TabPicture.Count());
  for (long i = 0; i < a.UD_TabPicture.Count(); ++i)
    EXPECT_EQ(a.UD_TabPicture[i].get(), b.UD_TabPicture[i].get()) << i;
}

// Whether every stream of a snapshot and of its segments keeps little more
// room than it fills.
bool SlackIsSmall(const Undo_Data& s) {
  auto small = [](const auto& v) { return v.capacity() - v.size() <= v.size() / 16 + 64; };
  const auto fitted = [&](const UndoStreams& t) {
    return small(t.UD_TabInteger.vec()) && small(t.UD_TabDouble.vec()) &&
           small(t.UD_TabBoolean.vec()) && small(t.UD_TabString.vec()) &&
           small(t.UD_TabPicture.vec());
  };
  for (const auto& segment : s.UD_Segments)
    if (!fitted(*segment)) return false;
  return fitted(s);
}

// The scroll position, zoom, active layer and active layout.
void ExpectSameView(const Undo_Data& a, const Undo_Data& b) {
  EXPECT_EQ(a.UD_deltax, b.UD_deltax);
  EXPECT_EQ(a.UD_deltay, b.UD_deltay);
  EXPECT_EQ(a.UD_ScaleFactor, b.UD_ScaleFactor);
  EXPECT_EQ(a.UD_Actif_Layer, b.UD_Actif_Layer);
  EXPECT_EQ(a.UD_Activ_Layout, b.UD_Activ_Layout);
}

Ref<TArrow> ArrowHead(std::int64_t type, double length, bool filled) {
  auto a = Ref<TArrow>::make();
  a->Affecte(type, 0, 0, 30, filled, 1, 0);
  a->Longueur1 = length;
  a->Longueur2 = length / 2 + 0.25;
  return a;
}

class UndoRedoTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    QFile::remove(Error_Crash::LogPath());
    ResetPalette();
  }

  void ResetPalette() {
    attributes.DottedLine = Ref<TPointille>::make();
    attributes.ArrowBegin = Ref<TArrow>::make();
    attributes.ArrowEnd = Ref<TArrow>::make();
    attributes.mType_Hatch = nullptr;
    attributes.mType_Texture = nullptr;
    attributes.CheckBox1.Value = false;
  }

  // A new front drawing for the next case, with the state a test starts from.
  void Fresh() {
    DragTest::SetUp();
    ResetPalette();
  }

  // The Edit menu's commands as they will call undo and redo: their guards
  // and the modified mark an undo back to the base snapshot clears.
  void UndoCommand() {
    if (d->drawing.Array_UndoData.Count() < 2 || d->gesture.Fl_Create) {
      Services::instance().Beep();
      return;
    }
    d->Lit_Undo();
    const bool changed = d->drawing.Array_UndoData.Count() > 1;
    d->file.Fl_Fichiermodifie = changed;
    d->view().SetDocumentEdited(changed);
  }
  void RedoCommand() {
    if (!d->gesture.Fl_Create) d->Lit_Redo();
  }

  // A snapshot of the drawing as it now is (not recorded).
  Ref<Undo_Data> Now() { return d->Enregistre_Undo(false); }
  Ref<Undo_Data> Top() { return d->drawing.Array_UndoData[d->drawing.Array_UndoData.LastIndex()]; }

  void Draw(std::int64_t tool, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    Tool(tool);
    Gesture(x0, y0, x1, y1);
  }
  // An object placed straight into the drawing (no tool or command makes
  // such an object yet), in its layer's run.
  std::int64_t Place(const Ref<Objet_Dessin>& o) {
    o->Min_Max();
    DrawingTestAccess::Liste_Objet(*d).Append(o);
    DrawingTestAccess::Dim_Liste(*d) = DrawingTestAccess::Liste_Objet(*d).LastIndex();
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  void SelectOnly(std::int64_t i) {
    d->Deselect_All(false);
    d->Selectionne_Objet(i, false);
  }
  void SelectAllObjects() {
    d->Deselect_All(false);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (!d->Liste_Objet[i]->isSelected) d->Selectionne_Objet(i, false);
  }
  // The arrow-key nudge: pressed, then let go.
  void Nudge() {
    d->gesture.dMoveArrow = 3;
    d->Event_KeyDown(QString(QChar(29)));
    ui->keysDown = {};
    d->TimerKeypressed_Action();
  }

  // The change recorded one snapshot; undo gives back the recorded state
  // before it with the view recorded with the change, and redo the drawing
  // as it was when undo was chosen; twice over.
  void ExpectUndoRedoRestores(const std::function<void()>& change) {
    const Ref<Undo_Data> before = Top();
    const long undos = d->drawing.Array_UndoData.Count();
    change();
    ASSERT_EQ(d->drawing.Array_UndoData.Count(), undos + 1);
    EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
    const Ref<Undo_Data> recorded = Top();
    const Ref<Undo_Data> after = Now();
    for (int cycle = 0; cycle < 2; ++cycle) {
      UndoCommand();
      EXPECT_EQ(d->NbSelected, 0);
      Ref<Undo_Data> now = Now();
      ExpectSameContent(*now, *before);
      ExpectSameView(*now, *recorded);
      RedoCommand();
      now = Now();
      ExpectSameContent(*now, *after);
      ExpectSameView(*now, *after);
    }
    EXPECT_TRUE(UndoCrashLog().isEmpty()) << UndoCrashLog().toStdString();
  }
};

}  // namespace

TEST_F(UndoRedoTest, EveryKindAndAttributeComesBackThroughUndoAndRedo) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> change;
  };
  auto selectedLast = [this] { SelectOnly(d->Dim_Liste); };
  const Case cases[] = {
      {"line tool", [] {}, [this] { Draw(2, 100, 100, 160, 130); }},
      {"hatched rectangle",
       [this] {
         auto h = Ref<THachure>::make();
         h->Affecte(45, 5, 1, true);
         attributes.mType_Hatch = h;
         attributes.CheckBox1.Value = true;
       },
       [this] { Draw(3, 10, 10, 90, 60); }},
      {"textured oval",
       [this] {
         auto t = Ref<TTexture>::make();
         t->PasdeduplicationX = 8;
         t->PasdeduplicationY = 6;
         t->New_Line(0, 0, 4, 4);
         attributes.mType_Texture = t;
       },
       [this] { Draw(5, 10, 10, 90, 60); }},
      {"rounded rectangle", [] {}, [this] { Draw(20, 30, 30, 120, 90); }},
      {"arc", [] {}, [this] { Draw(26, 200, 200, 260, 240); }},
      {"regular polygon", [] {}, [this] { Draw(28, 200, 200, 260, 240); }},
      {"pencil with arrow heads at both ends",
       [this] {
         attributes.ArrowBegin = ArrowHead(3, 12.7, true);
         attributes.ArrowEnd = ArrowHead(5, 8, false);
       },
       [this] {
         Tool(30);
         Press(400, 400);
         for (int i = 1; i <= 12; ++i) Drag(400 + 3 * i, 400 + (i * i) / 4);
         Release(436, 436);
       }},
      {"spline", [] {},
       [this] {
         Tool(29);
         Gesture(0, 0, 40, 0);
         Press(40, 0);
         Drag(60, 30);
         Release(60, 30);
         Press(60, 30);
         d->Canvas1_DoublePressed(60, 30);
       }},
      {"Bezier curve", [] {},
       [this] {
         Tool(39);
         Gesture(100, 100, 140, 100);
         Press(140, 100);
         Drag(160, 140);
         Release(160, 140);
         Press(160, 140);
         d->Canvas1_DoublePressed(160, 140);
       }},
      {"dash pattern",
       [&] {
         Draw(2, 10, 10, 90, 60);
         selectedLast();
       },
       [this] {
         attributes.DottedLine->valeurs.vec() = {6, 3};
         d->Pointille_Change(true, true);
       }},
      {"arrow head at the start",
       [&] {
         Draw(2, 10, 10, 90, 60);
         selectedLast();
       },
       [this] { d->ArrowLeft_Change(ArrowHead(2, 10.5, true), true); }},
      {"arrow head at the end of an arc",
       [&] {
         Draw(26, 200, 200, 260, 240);
         selectedLast();
       },
       [this] { d->ArrowRight_Change(ArrowHead(4, 6, false), true); }},
      {"custom line colour",
       [&] {
         Draw(3, 10, 10, 90, 60);
         selectedLast();
       },
       [this] { d->ColorLine_Change(-1, "&cFF8000", true); }},
      {"custom fill colour",
       [&] {
         Draw(5, 10, 10, 90, 60);
         selectedLast();
       },
       [this] { d->ColorFond_Change(-1, "&c00FF00", true); }},
      {"lock",
       [&] {
         Draw(3, 10, 10, 90, 60);
         selectedLast();
       },
       [this] { d->Lock_Selection(); }},
      {"group numbers",
       [this] {
         for (int k = 0; k < 2; ++k) {
           TestSupport::Building(*d)->Add_Rect(10 + 50 * k, 10, 40 + 50 * k, 40,
                                               ObjectStyle{.width = 1, .lineColour = 7});
           d->Hierarchise_Objets(d->Dim_Liste);
           d->Liste_Objet[d->Dim_Liste]->isGrouped = true;
           d->Liste_Objet[d->Dim_Liste]->Num_Group = {1, 4};
         }
         d->drawing.Nb_groupe = 4;
         d->Reset_UndoData();
         SelectOnly(1);
       },
       [this] { Nudge(); }},
      {"rotated boxes and text",
       [this] {
         TestSupport::Building(*d)->Add_Rect(10, 10, 60, 40,
                                             ObjectStyle{.width = 1, .lineColour = 7});
         TestSupport::Building(*d)->Add_Oval(10, 50, 60, 90,
                                             ObjectStyle{.width = 1, .lineColour = 7});
         TestSupport::Building(*d)->Add_String(
             "Turned", 100, 100,
             TextFormat{.size = 12, .bold = true, .font = "Helvetica", .angle = 45},
             ObjectStyle{.lineColour = 7});
         double angle = 30;
         for (std::int64_t i = 1; i <= 2; ++i, angle -= 90) {
           auto box = d->Liste_Objet[i].cast<Objet_4Poignees>();
           box->angle = angle;
           box->Min_Max();
         }
         d->Ordonne_Liste();
         d->Reset_UndoData();
         SelectAllObjects();
       },
       [this] { Nudge(); }},
      {"pictures by value and by path",
       [this] {
         TestSupport::Building(*d)->Add_Pict(TestSupport::FilledPicture(Qt::red), 10, 10, 70, 50,
                                             "");
         TestSupport::Building(*d)->Add_Pict(TestSupport::FilledPicture(Qt::blue), 100, 10, 160, 50,
                                             "/no/such/picture.png");
         TestSupport::Building(*d)->Add_Pict(TestSupport::FilledPicture(Qt::green), 200, 10, 260,
                                             50, "fl_AnnotatePDF");
         auto annotated = d->Liste_Objet[d->Dim_Liste].cast<Objet_Picture>();
         annotated->pdf_data = PdfData(QStringLiteral("%PDF"));
         annotated->numPDFPage = 2;
         annotated->TrLine = 45;
         d->Ordonne_Liste();
         d->Reset_UndoData();
         SelectAllObjects();
       },
       [this] { Nudge(); }},
      {"styled texts",
       [this] {
         TestSupport::Building(*d)->Add_String("Plain", 20, 40,
                                               TextFormat{.size = 12, .font = "Helvetica"},
                                               ObjectStyle{.lineColour = 7});
         TestSupport::Building(*d)->Add_String("Bold\ritalic lines", 20, 140,
                                               TextFormat{.size = 18,
                                                          .alignment = 1,
                                                          .bold = true,
                                                          .italic = true,
                                                          .underline = true,
                                                          .font = "Times"},
                                               ObjectStyle{.lineColour = 12,
                                                           .fillColour = 7,
                                                           .filled = true,
                                                           .lineOpacity = 80,
                                                           .fillOpacity = 60});
         d->Ordonne_Liste();
         d->Reset_UndoData();
         SelectOnly(2);
       },
       [this] { d->ColorLine_Change(30, "", true); }},
      {"empty point lists and texture objects",
       [this] {
         auto empty = Objet_Dessin::Make<Objet_Polygon>();
         empty->LPointsX.clear();
         empty->LPointsY.clear();
         Place(empty);
         auto strokes = Objet_Dessin::Make<Objet_Texture>();
         strokes->Tabx = {0, 10, 20, 30};
         strokes->Taby = {0, 10, 0, 10};
         strokes->APointille(true, {4, 2});
         Place(strokes);
         Place(Objet_Dessin::Make<Objet_Texture>());
         d->Reset_UndoData();
         SelectOnly(2);
       },
       [this] { Nudge(); }},
      {"layer deletion",
       [this] {
         d->New_Layer(false, true);
         d->drawing.Tab_Layers[1]->Trans = 40;
         d->drawing.Tab_Layers[1]->hexCouleur = "&c123456";
         d->drawing.Actif_Layer = 1;
         Draw(3, 10, 10, 90, 60);
         d->drawing.Actif_Layer = 0;
         Draw(2, 10, 10, 90, 60);
       },
       [this] { d->Delete_Layer(1, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.setup();
    ExpectUndoRedoRestores(c.change);
  }
}

// Undo takes the view from the undone change and clamps what the restored
// tables lack; scroll offsets are whole numbers in snapshots.
TEST_F(UndoRedoTest, UndoReturnsTheViewRecordedWithTheUndoneChange) {
  Draw(3, 10, 10, 90, 60);
  d->display.deltax = 12.75;
  d->display.deltay = -12.75;
  d->display.Coef_Zoom = 2;
  Draw(2, 10, 10, 60, 60);
  d->display.deltax = 300;  // the user scrolls and zooms after the change
  d->display.Coef_Zoom = 0.5;
  UndoCommand();
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->display.deltax, 12);
  EXPECT_EQ(d->display.deltay, -12);
  EXPECT_EQ(d->display.Coef_Zoom, 2);
  RedoCommand();
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->display.deltax, 12);
  EXPECT_EQ(d->display.Coef_Zoom, 2);
}

TEST_F(UndoRedoTest, UndoingALayersCreationKeepsAValidActiveLayer) {
  Draw(3, 10, 10, 90, 60);
  // What the layers window does: a new layer, made active, recorded.
  d->New_Layer(false, true);
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Actif = true;
  d->drawing.Actif_Layer = 1;
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  UndoCommand();
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 1);
  EXPECT_EQ(d->drawing.Actif_Layer, 0);
  EXPECT_EQ(d->drawing.Activ_Layout, -1);
  // The drawing goes on in the restored layer.
  Draw(2, 100, 100, 160, 130);
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->Liste_Objet[2]->Num_Layer, 0);
  EXPECT_EQ(d->ObjetsHierarchises(), 2);
  RedoCommand();
  EXPECT_EQ(ui->beeps > 0, true);  // the new change emptied the redo stack
}

// The active layer takes no undo step: made active after the last change,
// it stays active through the undo and redo of a nudge, marked in the
// layers, named in the title and holding the drawing's scale, and what is
// drawn next lands on it.
TEST_F(UndoRedoTest, UndoAndRedoLeaveTheActiveLayerAsItIs) {
  d->drawing.Tab_Layers[0]->NameLayer = "walls";
  d->New_Layer(false, true);
  d->drawing.Tab_Layers[1]->NameLayer = "dimensions";
  d->drawing.Tab_Layers[1]->Scale = 50;
  d->Set_Activ_Layer(0);
  Draw(3, 10, 10, 90, 60);
  ASSERT_EQ(d->Liste_Objet[1]->Num_Layer, 0);
  d->Set_Activ_Layer(1);  // no undo step
  EXPECT_EQ(d->Title(), d->file.WName + "-dimensions");
  SelectOnly(1);
  Nudge();
  const auto expectDimensionsActive = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(d->drawing.Actif_Layer, 1);
    EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Actif);
    EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Actif);
    EXPECT_EQ(d->Title(), d->file.WName + "-dimensions");
    EXPECT_EQ(d->file.w_Data_Prefs->echelle, 50);
  };
  for (int round = 0; round < 2; ++round) {
    d->EditUndo();
    EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 10);
    expectDimensionsActive("undo");
    d->EditRedo();
    EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 13);
    expectDimensionsActive("redo");
  }
  d->EditUndo();
  Draw(3, 100, 100, 160, 130);
  EXPECT_EQ(d->Liste_Objet[d->Dim_Liste]->Num_Layer, 1);

  // A step that renamed the active layer: undone, the title names it as it
  // was.
  d->drawing.Tab_Layers[1]->NameLayer = "dims";
  d->Set_Activ_Layer(1);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  d->EditUndo();
  EXPECT_EQ(d->drawing.Tab_Layers[1]->NameLayer, "dimensions");
  expectDimensionsActive("a rename undone");
}

TEST_F(UndoRedoTest, ALayersTransparencyAndColourTextSurviveUndo) {
  d->drawing.Tab_Layers[0]->Trans = 35;
  d->drawing.Tab_Layers[0]->hexCouleur = "&c336699";
  d->Reset_UndoData();
  Draw(2, 10, 10, 60, 60);
  UndoCommand();
  EXPECT_EQ(d->drawing.Tab_Layers[0]->Trans, 35);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->hexCouleur, "&c336699");
}

TEST_F(UndoRedoTest, TheStacksFollowTheirRulesThroughTheCommands) {
  // After opening: the base snapshot alone, nothing to undo.
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  const int beeps = ui->beeps;
  UndoCommand();
  EXPECT_EQ(ui->beeps, beeps + 1);
  RedoCommand();
  EXPECT_EQ(ui->beeps, beeps + 2);

  // One move marks the drawing.
  TestSupport::Building(*d)->Add_Rect(10, 10, 60, 40, ObjectStyle{.width = 1, .lineColour = 7});
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  SelectOnly(1);
  Nudge();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(Headless(d->view()).documentEdited);

  // Undo: one undo and one redo snapshot, and the mark goes.
  UndoCommand();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 1);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_FALSE(Headless(d->view()).documentEdited);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 10);

  // Redo, undo, then a new change: redo is gone.
  RedoCommand();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
  EXPECT_EQ(d->Liste_Objet[1]->LPointsX[0], 13);
  UndoCommand();
  SelectOnly(1);
  Nudge();
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
  const int before = ui->beeps;
  RedoCommand();
  EXPECT_EQ(ui->beeps, before + 1);

  // Three changes and a save: one snapshot, Undo unavailable again.
  for (int k = 0; k < 3; ++k) {
    SelectOnly(1);
    Nudge();
  }
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 5);
  d->Reset_UndoData();  // what a successful save ends with
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
}

// A snapshot that cannot be read leaves the drawing and both stacks as they
// were, and says so.
TEST_F(UndoRedoTest, AnUnreadableSnapshotChangesNothing) {
  Draw(3, 10, 10, 90, 60);
  Draw(5, 100, 10, 190, 60);
  const Ref<Objet_Dessin> first = d->Liste_Objet[1];
  const Ref<Undo_Data> below = d->drawing.Array_UndoData[d->drawing.Array_UndoData.LastIndex() - 1];
  // The second record of the snapshot below the top (the first of its
  // second segment): its type code spoiled.
  ASSERT_EQ(below->UD_Segments.size(), 2u);
  const std::shared_ptr<const UndoSegment> saved = below->UD_Segments[1];
  auto spoiled = std::make_shared<UndoSegment>(*saved);
  spoiled->Unpack();
  ASSERT_EQ(spoiled->UD_TabInteger[0], 2);
  spoiled->UD_TabInteger[0] = 12;
  below->UD_Segments[1] = spoiled;
  UndoCommand();
  EXPECT_TRUE(UndoCrashLog().contains("WDessin:Lit_Undo"));
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->Liste_Objet.Count(), 3);
  EXPECT_EQ(d->Liste_Objet[1].get(), first.get());
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 3);
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);

  // Repaired, the same undo goes through; a spoiled redo snapshot fails alike.
  below->UD_Segments[1] = saved;
  UndoCommand();
  EXPECT_EQ(d->Dim_Liste, 1);
  const Ref<Undo_Data> redo = d->drawing.Array_RedoData[0];
  ASSERT_FALSE(redo->UD_Segments.empty());
  auto shortened = std::make_shared<UndoSegment>(*redo->UD_Segments.back());
  shortened->Unpack();
  shortened->UD_TabDouble.vec().resize(1);
  redo->UD_Segments.back() = shortened;
  QFile::remove(Error_Crash::LogPath());
  RedoCommand();
  EXPECT_TRUE(UndoCrashLog().contains("WDessin:Lit_Redo"));
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 2);
}

// A failed snapshot is reported and never pushed: the stacks keep only real
// snapshots.
TEST_F(UndoRedoTest, ANudgeWhoseSnapshotFailsPushesNothing) {
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1, .lineColour = 7});
  d->Hierarchise_Objets(1);
  SelectOnly(1);
  d->Liste_Objet[1]->isPointille = true;  // dashed without a pattern: cannot be written
  const long undos = d->drawing.Array_UndoData.Count();
  Nudge();
  EXPECT_TRUE(UndoCrashLog().contains("WDessin:Enregistre_Undo"));
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), undos);
  for (const Ref<Undo_Data>& s : d->drawing.Array_UndoData) EXPECT_TRUE(s);
}

// The cached picture follows a revision that only grows: after an undo and
// a new change the undo stack has its old length again, yet the picture is
// drawn anew.
TEST_F(UndoRedoTest, AfterUndoAndANewChangeTheCanvasIsDrawnAgain) {
  Draw(2, 10, 10, 90, 60);
  d->ColorLine_Change(12, "", true);
  d->Deselect_All(false);
  RecordingGraphics g(nullptr, Headless(d->view()).width, Headless(d->view()).height);
  CanvasRenderer r(*d);
  r.Canvas1_Paint(g);
  const std::int64_t redraws = r.WPict_Rebuilds + r.WPict_Partials;
  const long undos = d->drawing.Array_UndoData.Count();

  d->Lit_Undo();
  d->Lock_Selection();  // a new change, nothing selected
  ASSERT_EQ(d->drawing.Array_UndoData.Count(), undos);
  r.Canvas1_Paint(g);
  // Redrawn where the undone recolouring was, or whole.
  EXPECT_EQ(r.WPict_Rebuilds + r.WPict_Partials, redraws + 1);
}

// Snapshots accumulate in memory: each keeps little more room than it
// fills, whether it is a drawing's first or shares with the one before.
TEST_F(UndoRedoTest, SnapshotsKeepLittleMoreThanTheyHold) {
  for (int i = 0; i < 2000; ++i) {
    TestSupport::Building(*d)->Add_Polygon(i, 0, ObjectStyle{.width = 1, .lineColour = 7});
    for (int k = 1; k < 1 + i % 40; ++k) d->Add_PointToPolygon(i + k, k);
    TestSupport::Building(*d)->Add_String("t", i, 50, TextFormat{.size = 10, .font = "Helvetica"},
                                          ObjectStyle{.lineColour = 7});
  }
  d->Reset_UndoData();
  EXPECT_TRUE(SlackIsSmall(*d->drawing.Array_UndoData[0]));
  for (int i = 0; i < 500; ++i)
    TestSupport::Building(*d)->Add_Line(i, 0, i + 5, 5, ObjectStyle{.width = 1, .lineColour = 7});
  const Ref<Undo_Data> next = d->Enregistre_Undo(true);
  EXPECT_TRUE(SlackIsSmall(*next));
  EXPECT_EQ(next->UD_Dim_Liste, 4500);
}

// A first snapshot whose later records take many more values than its
// first, or far fewer, is whole all the same and keeps little room it does
// not fill.
TEST_F(UndoRedoTest, AFirstSnapshotWhoseLaterRecordsDifferFromItsFirstIsWhole) {
  const auto lines = [&](int n) {
    for (int i = 0; i < n; ++i)
      TestSupport::Building(*d)->Add_Line(i, 0, i + 5, 5, ObjectStyle{.width = 1, .lineColour = 7});
  };
  const auto polygons = [&](int n) {
    for (int i = 0; i < n; ++i) {
      TestSupport::Building(*d)->Add_Polygon(i, 0, ObjectStyle{.width = 1, .lineColour = 7});
      for (int k = 1; k < 60; ++k) d->Add_PointToPolygon(i + k, k % 7);
    }
  };
  const struct {
    const char* name;
    std::function<void()> fill;
  } cases[] = {
      {"lines, then longer polygons",
       [&] {
         lines(6000);
         polygons(3000);
       }},
      {"polygons, then shorter lines",
       [&] {
         polygons(5000);
         lines(20000);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      DocumentEdit edit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      edit.Truncate(0);
    }
    c.fill();
    d->Reset_UndoData();
    ASSERT_EQ(d->drawing.Array_UndoData.Count(), 1);
    const Ref<Undo_Data> first = d->drawing.Array_UndoData[0];
    EXPECT_TRUE(SlackIsSmall(*first));
    // Written again with the first one as its model.
    ExpectSameContent(*first, *Now());
    d->Liste_Objet[d->Dim_Liste]->Deplace(1, 0);
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    UndoCommand();
    ExpectSameContent(*Now(), *first);
  }
}

// A big mixed drawing: undo and redo, which each take a snapshot sharing
// most of its segments with the ones before, keep giving back exactly the
// recorded states, and no snapshot keeps much room.
TEST_F(UndoRedoTest, ABigMixedDrawingComesBackWholeWhileSnapshotsShareSegments) {
  for (int i = 0; i < 24000; ++i) {
    const double x = i % 400, y = i / 400;
    switch (i % 5) {
      case 0:
        TestSupport::Building(*d)->Add_Line(x, y, x + 3, y + 2,
                                            ObjectStyle{.width = 1, .lineColour = 7 + i % 50});
        break;
      case 1:
        TestSupport::Building(*d)->Add_Rect(
            x, y, x + 4, y + 3,
            ObjectStyle{
                .width = 1, .lineColour = 7, .fillColour = 12, .filled = true, .fillOpacity = 60});
        break;
      case 2:
        TestSupport::Building(*d)->Add_Oval(x, y, x + 2, y + 5,
                                            ObjectStyle{.width = 2, .lineColour = 9});
        break;
      case 3:
        TestSupport::Building(*d)->Add_Polygon(x, y, ObjectStyle{.width = 1, .lineColour = 7});
        d->Add_PointToPolygon(x + 3, y);
        d->Add_PointToPolygon(x + 1.5, y + 2);
        d->Add_PointToPolygon(x, y);
        break;
      default:
        TestSupport::Building(*d)->Add_String("T" + QString::number(i), x, y,
                                              TextFormat{.size = 10, .font = "Helvetica"},
                                              ObjectStyle{.lineColour = 7});
    }
  }
  d->Reset_UndoData();
  const Ref<Undo_Data> before = Now();
  ASSERT_GT(Flat(*before).UD_TabDouble.vec().size() * sizeof(double), std::size_t{1} << 20);
  TestSupport::Building(*d)->Add_Line(-5, -5, 5, 5, ObjectStyle{.width = 1, .lineColour = 7});
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const Ref<Undo_Data> after = Now();

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    UndoCommand();
    ExpectSameContent(*Now(), *before);
    EXPECT_TRUE(SlackIsSmall(*d->drawing.Array_RedoData[d->drawing.Array_RedoData.LastIndex()]));
    RedoCommand();
    ExpectSameContent(*Now(), *after);
    EXPECT_TRUE(SlackIsSmall(*Top()));
  }
  EXPECT_EQ(d->Dim_Liste, 24001);
}
