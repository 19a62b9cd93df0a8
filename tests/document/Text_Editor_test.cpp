// The text tool and the in-place styled editor, through the canvas
// handlers and the editor's keys, on fixed text measures.

#include "Drag_Fixture.h"
#include "core/Data_Prefs.h"
#include "core/ToolId.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"
#include "objects/TextMetrics.h"
#include "support/Building.h"

namespace {

// Ascent 0.75 of the size: 9 for the default size 12.
class Measures : public TextMetrics {
 public:
  double Width(const TextFont& f, const QString& t) const override { return t.size() * f.Size / 2; }
  double Ascent(const TextFont& f) const override { return 0.75 * f.Size; }
  double Height(const TextFont& f) const override { return 1.2 * f.Size; }
  double LineSpacing(const TextFont& f) const override { return 1.25 * f.Size; }
};

class TextEditor : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    TextMetrics::SetActive(&measures);
    d->file.w_Data_Prefs->s_DFSize = 12;
    d->file.w_Data_Prefs->s_DFName = "DejaVu Sans";
    d->display.Coef_Zoom = 2;
    view().SetRulerThickness(DrawingView::RulerPart::Left, 20);
    view().SetRulerThickness(DrawingView::RulerPart::Top, 20);
  }
  void TearDown() override {
    TextMetrics::SetActive(nullptr);
    DragTest::TearDown();
  }
  HeadlessDrawingView& view() { return Headless(d->view()); }
  // A press of the text tool at a drawing point.
  void TextPress(double x, double y) {
    Tool(Tool::Text);
    Press(static_cast<std::int64_t>(x * d->display.Coef_Zoom),
          static_cast<std::int64_t>(y * d->display.Coef_Zoom));
    Release(static_cast<std::int64_t>(x * d->display.Coef_Zoom),
            static_cast<std::int64_t>(y * d->display.Coef_Zoom));
  }
  void Enter() { d->EditField1_KeyDown(QString(QChar(3))); }
  // Each step undone once gives the bytes before it, and redone the bytes
  // after it.
  void ExpectUndoRedo(const QByteArray& before) {
    const QByteArray after = Saved();
    ASSERT_TRUE(d->EditUndo());
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(d->EditRedo());
    EXPECT_EQ(Saved(), after);
  }
  Measures measures;
};

TEST_F(TextEditor, ATypedTextLandsInTheActiveLayerAsOneStep) {
  // Layers (1-3), (4-5, active), (6-9).
  for (int i = 0; i < 9; ++i)
    TestSupport::Building(*d)->Add_Line(10 * i, 300, 10 * i + 5, 320, ObjectStyle{});
  d->New_Layer(false, true);
  d->New_Layer(false, true);
  for (std::int64_t i = 1; i <= 9; ++i) Obj(i)->Num_Layer = i <= 3 ? 0 : i <= 5 ? 1 : 2;
  d->Ordonne_Liste();
  d->drawing.Actif_Layer = 1;
  d->Deselect_All(false);
  d->Reset_UndoData();
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  d->drawing.Array_RedoData.Append(d->Enregistre_Undo(true));  // a redo the commit empties
  const long undos = Undos();
  const QByteArray before = Saved();

  TextPress(100, 50);
  ASSERT_TRUE(view().editField1Visible);
  EXPECT_EQ(view().editField1Rect, QRect(215, 102, 10, 28));
  EXPECT_EQ(view().editField1Typing.Size, 24.0f);
  ASSERT_EQ(d->gesture.NumStringEdit, 6);
  EXPECT_EQ(Undos(), undos);  // opening records nothing

  view().TypeInEditField1("abc");
  Enter();
  EXPECT_FALSE(view().editField1Visible);
  const Ref<Objet_String> t = Obj(6).as<Objet_String>();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Texte, "abc");
  EXPECT_EQ(t->Ep_Trait, 12);
  EXPECT_EQ(t->mFont, "DejaVu Sans");
  EXPECT_TRUE(t->isSelected);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->gesture.NumStringEdit, 0);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 7);
  ExpectUndoRedo(before);
}

TEST_F(TextEditor, TwoPressesOnEmptyCanvasLeaveNothingAndTheArrow) {
  const std::int64_t count = d->Dim_Liste;
  const long undos = Undos();
  TextPress(100, 50);
  EXPECT_EQ(d->Dim_Liste, count + 1);
  TextPress(200, 80);
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_FALSE(view().editField1Visible);
  // The text tool chosen again makes a text.
  TextPress(200, 80);
  EXPECT_EQ(d->Dim_Liste, count + 1);
}

// Every way of leaving the editor keeps the typing as one undo step.
TEST_F(TextEditor, EveryCloseCommitsOneStep) {
  const struct {
    const char* name;
    std::function<void()> close;
  } closes[] = {
      {"Enter", [this] { Enter(); }},
      {"Escape", [this] { d->EditField1_KeyDown(QString(QChar(27))); }},
      {"a press outside",
       [this] {
         Press(700, 440);
         Release(700, 440);
       }},
      {"a scroll",
       [this] {
         d->display.ScrollBar1.Value += 10;
         d->ScrollBar1_ValueChanged();
       }},
      {"a zoom", [this] { d->DoZoomIn(2, false); }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    d->display.Coef_Zoom = 2;
    d->display.deltax = d->display.deltay = 0;
    TextPress(100, 50);
    view().TypeInEditField1("old");
    Enter();
    const std::int64_t i = d->Dim_Liste;
    const long undos = Undos();
    const QByteArray before = Saved();
    d->gesture.NumStringEdit = i;  // as the arrow's double click leaves it
    d->EditString(0);
    ASSERT_TRUE(view().editField1Visible);
    view().TypeInEditField1(" new");
    Tool(Tool::Arrow);
    c.close();
    d->display.Coef_Zoom = 2;  // the view back, so that only the drawing is compared
    d->display.deltax = d->display.deltay = 0;
    EXPECT_FALSE(view().editField1Visible);
    EXPECT_EQ(Obj(i).as<Objet_String>()->Texte, "old new");
    EXPECT_EQ(Undos(), undos + 1);
    ExpectUndoRedo(before);
    d->Deselect_All(false);
    d->Delete_Objet(i, true);
  }
}

TEST_F(TextEditor, AnEditorOfSpacesAndLineEndsRemovesItsTextATabStays) {
  for (const auto& [typed, kept] : {std::pair{" \t ", true}, std::pair{" \n \n", false}}) {
    const std::int64_t count = d->Dim_Liste;
    const long undos = Undos();
    TextPress(100, 50);
    view().TypeInEditField1(typed);
    Enter();
    EXPECT_EQ(d->Dim_Liste, count + (kept ? 1 : 0)) << typed;
    EXPECT_EQ(Undos(), undos + (kept ? 1 : 0)) << typed;
    EXPECT_EQ(d->gesture.NumStringEdit, kept ? 0 : -1) << typed;
  }
}

TEST_F(TextEditor, CommitNamingNoTextChangesNothing) {
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{});
  const QByteArray before = Saved();
  for (std::int64_t index : {std::int64_t{0}, d->Dim_Liste, d->Dim_Liste + 1})
    EXPECT_FALSE(d->Fin_EditString(index, true, true)) << index;
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
}

}  // namespace

// The editor grows right and down to its text after each change: 20 pixels
// wider than its widest line, 10 taller than its lines, wrapping at the room
// left to the drawing's right edge (never under 50). At zoom 2 the editor
// types at 24: a letter is 12 wide and a line 30 high.
TEST_F(TextEditor, TheEditorFitsWhatItHolds) {
  struct Case {
    const char* typed;
    std::int64_t drawingWidth;
    QSize size;
  } cases[] = {
      {"abc", 1000, {56, 40}},        // one line 36 wide
      {"abc\nd", 1000, {56, 70}},     // two lines, the widest kept
      {"abc\n\nd", 1000, {56, 100}},  // an empty paragraph still has its line
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nyyyyyyyy", 218, {221, 130}},
      {"xxxxxxxxxxxxxxxx", 218, {212, 40}},  // 192 wide fits in 201: one line
      {"xxxxxxxxx", 110, {70, 100}},         // 2.5 units of room still wrap at 50
      {"", 1000, {44, 34}},                  // empty: the base size 24, plus 20 by plus 10
  };
  double y = 50;
  for (const Case& c : cases) {
    d->display.Largeur_Dessin_initiale = c.drawingWidth;
    TextPress(100, y);
    y += 60;
    ASSERT_TRUE(view().editField1Visible) << c.typed;
    const QRect placed = view().editField1Rect;
    if (*c.typed) view().TypeInEditField1(QString::fromUtf8(c.typed));
    d->EditField1_TextChanged();
    EXPECT_EQ(view().editField1Rect.size(), c.size) << c.typed;
    EXPECT_EQ(view().editField1Rect.topLeft(), placed.topLeft()) << c.typed;
    Enter();
  }
}

// A press inside the editor keeps a selection that holds its text; else its
// text becomes the only selection. A press on a preview makes it take typing.
TEST_F(TextEditor, APressInsideTheEditorSelectsItsTextAlone) {
  TestSupport::Building(*d)->Add_Line(10, 300, 50, 320, ObjectStyle{});
  TestSupport::Building(*d)->Add_String(
      "hello", 100, 50, TextFormat{.size = 12, .font = "DejaVu Sans"}, ObjectStyle{});
  d->Hierarchise_Objets(1);
  const std::int64_t text = d->Dim_Liste;
  d->Deselect_All(false);
  d->gesture.NumStringEdit = text;
  d->EditString(0);
  view().SetEditField1ReadOnly(true);  // a preview
  d->Selectionne_Objet(1, false);
  d->Selectionne_Objet(text, false);
  d->EditField1_MouseDown(3, 3);
  EXPECT_FALSE(view().editField1ReadOnly);
  EXPECT_EQ(d->NbSelected, 2);  // its text was selected: nothing changes

  // A preview closed read-only leaves no read-only editor to the next opening.
  view().SetEditField1ReadOnly(true);
  d->Ferme_EditField1();
  EXPECT_FALSE(view().editField1ReadOnly);
  d->Deselect_All(false);
  d->Selectionne_Objet(1, false);
  d->gesture.NumStringEdit = text;
  d->EditString(0);
  d->EditField1_MouseDown(3, 3);
  ASSERT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], text);
  EXPECT_TRUE(Obj(text)->isSelected);
  EXPECT_FALSE(Obj(1)->isSelected);
  Enter();
}
