// The plain editor of a leader's text: where it opens, how it grows as the
// user types, the commit that fits the text's box, and its keys and press,
// through the drawing's handlers on fixed text measures.
#include <map>

#include "Drag_Fixture.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/TextMetrics.h"
#include "support/Building.h"

namespace {

// At size ref every character 10 pixels wide but for the texts a case
// names, widths growing with the size; a line 1.25 of the size high.
class LeaderMeasures : public TextMetrics {
 public:
  double Width(const TextFont& f, const QString& t) const override {
    const auto it = widths.find(t);
    return (it != widths.end() ? it->second : 10.0 * t.size()) * f.Size / ref;
  }
  double Ascent(const TextFont& f) const override { return 0.75 * f.Size; }
  double Height(const TextFont& f) const override { return 1.25 * f.Size; }
  double LineSpacing(const TextFont& f) const override { return 1.25 * f.Size; }
  std::map<QString, double> widths;
  double ref = 24;  // the editor's size for a 12-unit text at zoom 2
};

class LeaderEditor : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    TextMetrics::SetActive(&measures);
    saved = {Module1::PTTA_Type, Module1::PTTA_TextSize};
    savedSize = Module1::PTTA_LineSize;
    d->display.Coef_Zoom = 2;
    view().SetRulerThickness(DrawingView::RulerPart::Left, 20);
    view().SetRulerThickness(DrawingView::RulerPart::Top, 20);
  }
  void TearDown() override {
    Module1::PTTA_Type = saved.first;
    Module1::PTTA_TextSize = saved.second;
    Module1::PTTA_LineSize = savedSize;
    TextMetrics::SetActive(nullptr);
    DragTest::TearDown();
  }
  HeadlessDrawingView& view() { return Headless(d->view()); }
  // A text of size 12 whose box runs from x0 to x1 with its top at y 50,
  // the history starting after it.
  std::int64_t AddText(double x0, double x1, std::int64_t alignment, const QString& text = "",
                       std::int64_t colour = 6) {
    TestSupport::Building(*d)->Add_String(
        text, x0, 60, TextFormat{.size = 12, .alignment = alignment, .font = "Sans"},
        ObjectStyle{.lineColour = colour});
    const Ref<Objet_Dessin> t = Obj(d->Dim_Liste);
    t->LPointsX[0] = x0;
    t->LPointsX[1] = x1;
    t->LPointsY[0] = 50;
    t->LPointsY[1] = 62;
    t->Min_Max();
    d->Deselect_All(false);
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    return d->Dim_Liste;
  }
  Ref<Objet_String> Text(std::int64_t i) const { return Obj(i).as<Objet_String>(); }
  void Open(std::int64_t i, double x) {
    d->gesture.NumStringEdit = i;
    d->EditString_NoStyled(x);
  }
  void Type(const QString& chars) {
    view().TypeInEditFieldNoStyled(chars);
    d->EditField_NoStyled_TextChanged();
  }
  void Key(char16_t c) { EXPECT_FALSE(d->EditField_NoStyled_KeyDown(QString(QChar(c)))); }
  void ExpectUndoRedo(const QByteArray& before) {
    const QByteArray after = Saved();
    ASSERT_TRUE(d->EditUndo());
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(d->EditRedo());
    EXPECT_EQ(Saved(), after);
  }
  bool Crashed(const char* origin) const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!") && m.contains(origin)) return true;
    return false;
  }
  // A leader drawn with the straight-leader tool (at zoom 1, as the tests
  // drawing one set): a press-drag for the leader, a click for the
  // shoulder's end at (200, 150).
  void DrawLeader() {
    Module1::PTTA_Type = 1;
    Module1::PTTA_TextSize = 12;
    Tool(Tool::TextWithLine);
    Gesture(100, 100, 150, 150);
    for (std::int64_t x : {180, 200}) {
      d->Canvas1_MouseMove(x + 3, 153);
      d->Canvas1_MouseMove(x, 150);
    }
    Press(200, 150);
    Release(200, 150);
  }

  LeaderMeasures measures;
  std::pair<std::int64_t, std::int64_t> saved;
  double savedSize = 0;
};

TEST_F(LeaderEditor, OpensOverItsTextInTheTextsFontAtTheZoom) {
  const struct {
    std::int64_t alignment;
    std::int64_t option1;
    int left;
    std::int64_t shownAlignment;
    bool bold, italic, underline;
  } cases[] = {
      {0, 0, 215, StyledText::AlignLeft, false, false, false},
      {1, 2, 195, StyledText::AlignCenter, true, false, false},
      {2, 9, 175, StyledText::AlignRight, true, true, true},
      // Not an alignment: the text area's own, shifted as a right-aligned one.
      {3, 8, 175, StyledText::AlignDefault, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    const std::int64_t i = AddText(100, 130, c.alignment);
    Text(i)->Option1 = c.option1;
    const long undos = Undos();
    Open(i, 100);
    EXPECT_TRUE(view().editFieldNoStyledVisible);
    EXPECT_TRUE(view().noStyledFocused);
    EXPECT_TRUE(d->gesture.Fl_Create);
    // A 24-point font, a line 30 high: one line and a half.
    EXPECT_EQ(view().noStyledRect, QRect(c.left, 120, 120, 45));
    EXPECT_EQ(view().noStyledFont.Size, 24);
    EXPECT_EQ(view().noStyledFont.FontName, "Sans");
    EXPECT_EQ(view().noStyledFont.Bold, c.bold);
    EXPECT_EQ(view().noStyledFont.Italic, c.italic);
    EXPECT_EQ(view().noStyledFont.Underline, c.underline);
    EXPECT_EQ(view().noStyledAlignment, c.shownAlignment);
    EXPECT_EQ(view().noStyledSpacing, 0.85);
    EXPECT_EQ(view().noStyledColour, Module1::returnColor(6, Text(i)->hexColorLine, 100));
    EXPECT_EQ(Undos(), undos);  // opening records nothing
    d->Ferme_EditField_NoStyled();
  }
  // A drawing shown dark shows black text white, whatever the system's
  // appearance.
  d->file.w_mode_display = 2;
  Open(AddText(100, 130, 0, "", 7), 100);
  EXPECT_EQ(view().noStyledColour, QColor(Qt::white));
  d->Ferme_EditField_NoStyled();
  d->file.w_mode_display = 0;
  // Three lines open three and a half lines high.
  Open(AddText(100, 130, 0, "a\nb\nc"), 100);
  EXPECT_EQ(view().noStyledRect.height(), 105);
  EXPECT_EQ(view().noStyledText, "a\nb\nc");
}

TEST_F(LeaderEditor, TheCaretGoesToTheCharacterBoundaryNearestTheGivenX) {
  measures.widths = {{"a", 10}, {"ab", 21}, {"abc", 30}};
  const std::int64_t i = AddText(100, 130, 0, "abc");
  // The editor's left edge is at 215: d = 2x + 20 - 215.
  for (const auto& [x, caret] : {std::pair{104.5, 1L}, {105.0, 2L}, {99.0, 0L}, {115.0, 3L}}) {
    Open(i, x);
    long start = -1, length = -1;
    view().EditFieldNoStyledSelection(start, length);
    EXPECT_EQ(start, caret) << x;
    EXPECT_EQ(length, 0) << x;
  }
}

// The editor at font size 12 (a 6-unit text at zoom 2), a line 15 high,
// refitted after each change.
TEST_F(LeaderEditor, GrowsToWhatIsTypedAnchoredByTheAlignment) {
  measures.widths = {{"x", 17.4}, {"l1", 40.6}, {"l2", 55.6}};
  measures.ref = 12;
  const struct {
    const char* typed;
    std::int64_t alignment;
    double x0, x1;
    QRect rect;  // from an editor placed at (300, 7)
  } cases[] = {
      // Empty: as wide as the size and 20, as high as the size, never moved.
      {"", 0, 10, 50, {300, 7, 32, 12}},
      {"", 1, 10, 50, {300, 7, 32, 12}},
      {"", 2, 10, 60, {300, 7, 32, 12}},
      {"x", 0, 10, 50, {300, 7, 39, 15}},  // trunc(12 + 1.05 * 17 + 10)
      // The wider line decides; centred on the box, or ending at its corner.
      {"l1\nl2", 0, 10, 50, {300, 7, 80, 30}},
      {"l1\nl2", 1, 10, 50, {40, 7, 80, 30}},
      {"l1\nl2", 2, 10, 60, {60, 7, 80, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.typed).arg(c.alignment).toStdString());
    const std::int64_t i = AddText(c.x0, c.x1, c.alignment);
    Text(i)->Ep_Trait = 6;
    Open(i, c.x0);
    view().noStyledRect = QRect(300, 7, 50, 50);
    view().noStyledText = QString();
    Type(c.typed);
    EXPECT_EQ(view().noStyledRect, c.rect);
    d->Ferme_EditField_NoStyled();
  }

  // With no text object edited nothing changes, not even a repaint.
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{});
  for (std::int64_t n : {std::int64_t{0}, d->Dim_Liste, d->Dim_Liste + 1}) {
    d->gesture.NumStringEdit = n;
    view().noStyledRect = QRect(300, 7, 50, 50);
    const int refreshes = view().noStyledRefreshes;
    Type("x");
    EXPECT_EQ(view().noStyledRect, QRect(300, 7, 50, 50)) << n;
    EXPECT_EQ(view().noStyledRefreshes, refreshes) << n;
  }
}

// Return makes room for one more line before the line break goes in; an
// empty editor counts as one line rather than dividing by none.
TEST_F(LeaderEditor, ReturnGrowsTheEditorByOneLine) {
  const std::int64_t i = AddText(100, 130, 0);
  for (const auto& [text, height, grown] :
       {std::tuple{"l1\nl2", 30, 45}, {"", 12, 24}, {"abc", 15, 30}}) {
    Open(i, 100);
    view().noStyledText = text;
    view().noStyledRect.setHeight(height);
    Key(13);
    EXPECT_EQ(view().noStyledRect.height(), grown) << text;
    EXPECT_TRUE(view().editFieldNoStyledVisible);
    EXPECT_FALSE(Crashed("EditField_NoStyled"));
  }
}

// Typed 40 pixels wide at zoom 2: 20 units and 2 to spare, the edge the
// alignment anchors kept.
TEST_F(LeaderEditor, EnterCommitsTheBoxFittedToTheTypedWidthAsOneStep) {
  const struct {
    const char* typed;
    std::int64_t alignment;
    double x0, x1;
  } cases[] = {
      {"abcd", 0, 100, 122},
      {"abcd", 2, 108, 130},
      {"abcd", 1, 104, 126},
      {"abcd", 3, 100, 130},  // not an alignment: the box stays
      // Lines of 42 and 58 pixels: the wider one, 29 units.
      {"ab\ncd", 0, 100, 131},
  };
  measures.widths = {{"ab", 42}, {"cd", 58}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    const std::int64_t i = AddText(100, 130, c.alignment);
    Text(i)->Ech_Obj = 50;
    d->drawing.Array_RedoData.Append(d->Enregistre_Undo(true));  // a redo the commit empties
    const QByteArray before = Saved();
    const long undos = Undos();
    Open(i, 100);
    Type(c.typed);
    Key(3);
    const Ref<Objet_String> t = Text(i);
    EXPECT_EQ(t->Texte, c.typed);
    EXPECT_EQ(t->LPointsX[0], c.x0);
    EXPECT_EQ(t->LPointsX[1], c.x1);
    EXPECT_EQ(t->LPointsY[0], 50);
    EXPECT_EQ(t->Max_x, std::max(c.x0, c.x1));
    EXPECT_FALSE(t->mRTFData.isEmpty());
    EXPECT_TRUE(t->isSelected);
    EXPECT_EQ(d->gesture.NumStringEdit, 0);
    EXPECT_FALSE(d->gesture.Fl_Create);
    EXPECT_EQ(d->file.w_Data_Prefs->echelle, 50);
    EXPECT_FALSE(view().editFieldNoStyledVisible);
    EXPECT_EQ(view().noStyledRect.left(), -200);
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
    ExpectUndoRedo(before);
    d->Deselect_All(false);
  }
}

TEST_F(LeaderEditor, ALeaderTextTypedAndCommittedIsGroupedWithItsLeader) {
  d->display.Coef_Zoom = 1;
  const long undos = Undos();
  const std::int64_t groups = d->drawing.Nb_groupe;
  const QByteArray before = Saved();
  DrawLeader();
  ASSERT_EQ(d->Dim_Liste, 2);
  const Ref<Objet_String> t = Text(1);
  ASSERT_TRUE(t);
  EXPECT_TRUE(view().editFieldNoStyledVisible);
  EXPECT_EQ(d->gesture.NumStringEdit, 1);
  EXPECT_EQ(Undos(), undos);  // the step comes with the text
  Type("Valve");
  d->Deselect_All(false);  // committed unselected: it comes back with its group
  Key(3);
  EXPECT_EQ(t->Texte, "Valve");
  EXPECT_EQ(t->LPointsX[0], 205);
  EXPECT_EQ(t->LPointsX[1], 232);  // 25 pixels at zoom 1, and 2
  EXPECT_EQ(d->NbSelected, 2);
  for (std::int64_t k : {1, 2}) {
    EXPECT_TRUE(Obj(k)->isSelected);
    EXPECT_EQ(Obj(k)->Num_Group, (CheckedArray<std::int64_t>{groups + 1}));
  }
  EXPECT_EQ(Undos(), undos + 1);
  ExpectUndoRedo(before);
}

// Dragged, then typed: a character typed while the shoulder waits ends it
// where it is shown, at once (no pause after the drag), opens the text's
// editor with the caret after that character, and is no tool or snap
// letter.
TEST_F(LeaderEditor, TypingAfterTheDragEndsTheShoulderAndTypesTheText) {
  d->display.Coef_Zoom = 1;
  Module1::fl_AttirExt = false;
  const long undos = Undos();
  Module1::PTTA_Type = 1;
  Module1::PTTA_TextSize = 12;
  Tool(Tool::TextWithLine);
  Gesture(100, 100, 150, 150);
  d->Canvas1_MouseMove(203, 153);
  d->Canvas1_MouseMove(200, 150);
  ASSERT_FALSE(view().editFieldNoStyledVisible);
  const int beeps = ui->beeps;
  d->Event_KeyDown("e");  // the end-point snap's letter
  ASSERT_TRUE(view().editFieldNoStyledVisible);
  EXPECT_TRUE(view().noStyledFocused);
  EXPECT_FALSE(Module1::fl_AttirExt);
  EXPECT_EQ(tools.Tool_Selected, Tool::TextWithLine);
  EXPECT_EQ(view().noStyledText, "e");
  EXPECT_EQ(view().noStyledSelStart, 1);
  ASSERT_EQ(d->Dim_Liste, 2);
  const Ref<Objet_String> t = Text(1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->LPointsX[0], 205);  // beside the shoulder's end at (200, 150)
  Type("lbow");
  Key(3);
  EXPECT_EQ(t->Texte, "elbow");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(ui->beeps, beeps);
}

TEST_F(LeaderEditor, AnEmptyCommitRemovesTheTextAndKeepsTheLeader) {
  d->display.Coef_Zoom = 1;
  const long undos = Undos();
  DrawLeader();
  ASSERT_EQ(d->Dim_Liste, 2);
  Key(3);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(Obj(1).as<Objet_Polygon>());
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 1);
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(d->gesture.NumStringEdit, -1);
  EXPECT_FALSE(view().editFieldNoStyledVisible);
  EXPECT_FALSE(Crashed("WDessin"));
}

// Escape reaches the window's key handler, which commits and goes back to
// the arrow; a press on the canvas commits too.
TEST_F(LeaderEditor, EscapeAPressAScrollAndAZoomCommitAsEnterDoes) {
  d->display.Coef_Zoom = 1;
  const struct {
    const char* name;
    std::function<void()> close;
  } closes[] = {
      // The editor would stand off its text once the view moves. The
      // scroll goes back, so that the drawing's bytes compare.
      {"a scroll",
       [this] {
         for (int step : {10, -10}) {
           d->display.ScrollBar1.Value += step;
           d->ScrollBar1_ValueChanged();
         }
       }},
      {"a zoom", [this] { d->UpDate_Coef_Zoom(1, -d->display.deltax, -d->display.deltay); }},
      {"Escape", [this] { Key(27); }},
      {"a press outside",
       [this] {
         Press(700, 440);
         Release(700, 440);
       }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    const QByteArray before = Saved();
    const long undos = Undos();
    DrawLeader();
    const std::int64_t i = d->gesture.NumStringEdit;
    Type("P1");
    c.close();
    EXPECT_FALSE(view().editFieldNoStyledVisible);
    EXPECT_EQ(Text(i)->Texte, "P1");
    EXPECT_EQ(Undos(), undos + 1);
    ExpectUndoRedo(before);
    d->Deselect_All(false);
  }
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
}

TEST_F(LeaderEditor, ACommitNamingNoTextChangesNothingAndOneWithoutTheEditorLeavesIt) {
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{});
  d->file.Fl_Fichiermodifie = false;
  const QByteArray before = Saved();
  for (std::int64_t index : {std::int64_t{0}, d->Dim_Liste, d->Dim_Liste + 1})
    EXPECT_FALSE(d->Fin_EditString_NoStyled(index, "abc", true, true)) << index;
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);

  // Measured in the text's own font at the zoom, the editor untouched.
  const std::int64_t i = AddText(100, 130, 2);
  view().noStyledRect = QRect(5, 6, 7, 8);
  const long undos = Undos();
  EXPECT_FALSE(d->Fin_EditString_NoStyled(i, "abcd", false, false));
  EXPECT_EQ(Text(i)->Texte, "abcd");
  EXPECT_EQ(Text(i)->LPointsX[0], 108);
  EXPECT_EQ(view().noStyledRect, QRect(5, 6, 7, 8));
  EXPECT_EQ(Undos(), undos);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
}

// A commit that fails on its way answers false; the close then ends as after
// a commit that kept nothing.
TEST_F(LeaderEditor, AFailedCommitClosesAsOneThatKeptNothing) {
  const std::int64_t i = AddText(100, 130, 0);
  Open(i, 100);
  Type("abc");
  Text(i)->LPointsX.Redim(0);  // the box is gone: fitting it fails
  const long undos = Undos();
  Key(3);
  EXPECT_TRUE(Crashed("Fin_EditString_NoStyled"));
  EXPECT_FALSE(Crashed("Ferme_EditField_NoStyled"));
  EXPECT_EQ(d->gesture.NumStringEdit, -1);
  EXPECT_FALSE(view().editFieldNoStyledVisible);
  EXPECT_FALSE(d->gesture.Fl_Create);
  EXPECT_EQ(Undos(), undos);
}

TEST_F(LeaderEditor, APressInTheEditorSelectsItsTextAlone) {
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{});
  TestSupport::Building(*d)->Add_Line(0, 20, 10, 30, ObjectStyle{});
  const std::int64_t i = AddText(100, 130, 0, "P1");
  for (bool everything : {false, true}) {
    SCOPED_TRACE(everything);
    // Dropping the selection closes an open editor: it opens after.
    d->Deselect_All(false);
    if (everything) {
      SelectAll();
      Obj(i)->isSelected = false;  // all listed, the text's mark off
    } else {
      d->Selectionne_Objet(1, false);
    }
    Open(i, 100);
    view().noStyledReadOnly = true;
    EXPECT_FALSE(d->EditField_NoStyled_MouseDown(3, 4));
    EXPECT_FALSE(view().noStyledReadOnly);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(d->Liste_Selected[1], i);
    for (std::int64_t k = 1; k <= d->Dim_Liste; ++k) EXPECT_EQ(Obj(k)->isSelected, k == i) << k;
  }
  // Already selected: the selection stays as it is.
  d->Selectionne_Objet(1, true);
  EXPECT_FALSE(d->EditField_NoStyled_MouseDown(3, 4));
  EXPECT_EQ(d->NbSelected, 2);

  d->EditField_NoStyled_MouseEnter();
  EXPECT_TRUE(d->gesture.Fl_MouseInEditField1);
  d->EditField_NoStyled_MouseExit();
  EXPECT_FALSE(d->gesture.Fl_MouseInEditField1);
}

}  // namespace
