// The font commands on selected texts, on the open editor and on the
// drawing's defaults.
#include "Drag_Fixture.h"
#include "core/Data_Prefs.h"
#include "core/Module1_Colors.h"
#include "document/Layer.h"
#include "document/TextFontCommands.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "support/Building.h"

namespace {

std::int64_t Code(const TextStyle& s) {
  return (s.Bold ? 2 : 0) + (s.Italic ? 3 : 0) + (s.Underline ? 4 : 0);
}

class FontCommands : public DragTest {
 protected:
  // A text of the given style code with one bold word in its middle.
  std::int64_t AddText(const QString& s, std::int64_t code) {
    TestSupport::Building(*d)->Add_String(
        s, 50, 50 + 30 * d->Dim_Liste,
        TextFormat{.size = 10,
                   .bold = code == 2 || code == 5 || code == 6 || code == 9,
                   .italic = code == 3 || code == 5 || code == 7 || code == 9,
                   .underline = code == 4 || code == 6 || code == 7 || code == 9,
                   .font = "DejaVu Sans"},
        ObjectStyle{});
    const Ref<Objet_String> t = Obj(d->Dim_Liste).as<Objet_String>();
    t->Option1 = code;
    return d->Dim_Liste;
  }
  StyledText Styled(std::int64_t i) {
    StyledText st;
    EXPECT_TRUE(st.SetRTFData(Obj(i).as<Objet_String>()->mRTFData));
    return st;
  }
  void SelectOnly(std::initializer_list<std::int64_t> objects) {
    d->Deselect_All(false);
    for (std::int64_t i : objects) d->Selectionne_Objet(i, false);
  }
};

TEST_F(FontCommands, StyleCodesFollowTheCommandAndOneStepEach) {
  const struct {
    std::int64_t from;
    void (*command)(WDessin&, bool);
    bool on;
    std::int64_t to;
  } cases[] = {
      {0, TextFontCommands::DoFontBold, true, 2},      {2, TextFontCommands::DoFontItalic, true, 5},
      {5, TextFontCommands::DoFontUnderline, true, 9}, {9, TextFontCommands::DoFontBold, false, 7},
      {8, TextFontCommands::DoFontItalic, true, 3},
  };
  for (const auto& c : cases) {
    const std::int64_t a = AddText("one two", c.from);
    const std::int64_t b = AddText("three", c.from);
    TestSupport::Building(*d)->Add_Line(0, 0, 40, 40, ObjectStyle{});
    const std::int64_t line = d->Dim_Liste;
    const std::int64_t lineColour = Obj(line)->CLine;
    SelectOnly({a, line, b});
    const long undos = Undos();
    c.command(*d, c.on);
    EXPECT_EQ(Undos(), undos + 1) << c.from;
    for (std::int64_t i : {a, b}) {
      EXPECT_EQ(Obj(i).as<Objet_String>()->Option1, c.to) << c.from;
      const StyledText st = Styled(i);
      for (long r = 0; r < st.StyleRunCount(); ++r) {
        const TextStyle s = st.StyleRun(r).Style;
        EXPECT_EQ(Code(s), c.to) << c.from << " run " << r;
      }
    }
    EXPECT_EQ(Obj(line)->CLine, lineColour);
  }
}

TEST_F(FontCommands, SizeAndFontNameRestyleEveryRunAndKeepTheOthers) {
  const std::int64_t a = AddText("one two", 0);
  // A bold word and a red one: styles and colours stay run by run.
  Obj(a).as<Objet_String>()->mRTFData = [&] {
    StyledText st = Styled(a);
    st.SetBold(0, 3, true);
    st.SetTextColor(4, 3, QColor(255, 0, 0));
    return st.RTFData();
  }();
  SelectOnly({a});
  Module1::Tab_TSize[3] = 18;
  Module1::fontFNamesAvailable = QStringList{"DejaVu Sans", "DejaVu Serif"};
  const long undos = Undos();
  TextFontCommands::DoFontSize(*d, 3);
  TextFontCommands::DoFontFontName(*d, 1);
  EXPECT_EQ(Undos(), undos + 2);
  const Ref<Objet_String> t = Obj(a).as<Objet_String>();
  EXPECT_EQ(t->Ep_Trait, 18);
  EXPECT_EQ(t->mFont, "DejaVu Serif");
  const StyledText st = Styled(a);
  ASSERT_GE(st.StyleRunCount(), 2);
  EXPECT_TRUE(st.StyleRun(0).Style.Bold);
  EXPECT_EQ(st.StyleRun(st.StyleRunCount() - 1).Style.TextColor, QColor(255, 0, 0));
  for (long r = 0; r < st.StyleRunCount(); ++r) {
    EXPECT_EQ(st.StyleRun(r).Style.Size, 18.0f);
    EXPECT_EQ(st.StyleRun(r).Style.FontName, "DejaVu Serif");
  }
}

TEST_F(FontCommands, NothingSelectedSetsTheDefaultsWithoutAnObject) {
  Module1::Tab_TSize[2] = 14;
  Module1::fontFNamesAvailable = QStringList{"DejaVu Sans", "DejaVu Serif"};
  const std::int64_t count = d->Dim_Liste;
  const long undos = Undos();
  TextFontCommands::DoFontSize(*d, 2);
  TextFontCommands::DoFontFontName(*d, 1);
  EXPECT_EQ(d->file.w_Data_Prefs->s_DFSize, 14);
  EXPECT_EQ(d->file.w_Data_Prefs->s_DFName, "DejaVu Serif");
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(Undos(), undos);
}

// With the editor open only its selected word changes, at the window's
// zoom; the object waits for the commit.
TEST_F(FontCommands, TheOpenEditorRestylesItsSelectionOnly) {
  const std::int64_t a = AddText("abc def", 0);
  const QString stored = Obj(a).as<Objet_String>()->mRTFData;
  SelectOnly({a});
  d->display.Coef_Zoom = 2;
  d->gesture.NumStringEdit = a;
  d->EditString(0);
  HeadlessDrawingView& v = Headless(d->view());
  ASSERT_TRUE(TextFontCommands::EditorIsActive(*d));
  v.SetEditField1Selection(4, 3);
  TextFontCommands::SetEditorStyle(*d, 1, true);
  Module1::Tab_TSize[0] = 9;
  TextFontCommands::DoFontSize(*d, 0);
  const StyledText shown = v.EditField1Text();
  ASSERT_EQ(shown.StyleRunCount(), 2);
  EXPECT_FALSE(shown.StyleRun(0).Style.Bold);
  EXPECT_EQ(shown.StyleRun(0).Style.Size, 20.0f);
  EXPECT_TRUE(shown.StyleRun(1).Style.Bold);
  EXPECT_EQ(shown.StyleRun(1).Style.Size, 18.0f);
  EXPECT_EQ(shown.StyleRun(1).Text, "def");
  EXPECT_EQ(Obj(a).as<Objet_String>()->mRTFData, stored);
  long start = 0, length = 0;
  v.EditField1Selection(start, length);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(length, 3);
}

// Alignment: every paragraph of each selected text and its code, one step,
// other objects untouched; the open editor's selected paragraphs only, the
// object waiting for the commit, still one step; nothing selected, only the
// alignment of the texts to come.
TEST_F(FontCommands, AlignmentReachesEveryParagraphOfTheSelectedTexts) {
  const std::int64_t a = AddText("one\ntwo", 0);
  const std::int64_t b = AddText("three", 0);
  TestSupport::Building(*d)->Add_Line(0, 0, 40, 40, ObjectStyle{});
  const std::int64_t line = d->Dim_Liste;
  SelectOnly({a, line, b});
  long undos = Undos();
  TextFontCommands::Change_Pos_of_String(*d, 1);
  EXPECT_EQ(Undos(), undos + 1);
  for (std::int64_t i : {a, b}) {
    EXPECT_EQ(Obj(i).as<Objet_String>()->Option2, 1) << i;
    const StyledText st = Styled(i);
    for (long p = 0; p < st.ParagraphCount(); ++p)
      EXPECT_EQ(st.ParagraphAlignment(p), StyledText::AlignCenter) << i << " " << p;
  }
  EXPECT_TRUE(Obj(line).as<Objet_String>().isNil());

  // Right on the editor's second paragraph.
  SelectOnly({a});
  d->gesture.NumStringEdit = a;
  d->EditString(0);
  HeadlessDrawingView& v = Headless(d->view());
  v.SetEditField1Selection(5, 1);
  undos = Undos();
  TextFontCommands::Change_Pos_of_String(*d, 2);
  EXPECT_EQ(Undos(), undos + 1);
  const StyledText shown = v.EditField1Text();
  EXPECT_EQ(shown.ParagraphAlignment(0), StyledText::AlignCenter);
  EXPECT_EQ(shown.ParagraphAlignment(1), StyledText::AlignRight);
  EXPECT_EQ(Obj(a).as<Objet_String>()->Option2, 1);  // until the commit
  d->Ferme_EditField1();

  d->Deselect_All(false);
  undos = Undos();
  TextFontCommands::Change_Pos_of_String(*d, 2);
  EXPECT_EQ(d->file.w_Data_Prefs->s_DFOption2, 2);
  EXPECT_EQ(Undos(), undos);
}

// A line colour recolours every run of the selected texts, styles kept, in
// the true colour whatever the appearance; with the editor open only its
// selected characters, the object waiting for the commit. Other objects
// take the layer's colour when their layer imposes one.
TEST_F(FontCommands, ALineColourRecoloursEveryRunOrTheEditorsSelection) {
  if (Module1::mColors.empty()) Module1::SetPalStandart();
  const std::int64_t a = AddText("red green blue", 0);
  {
    StyledText st = Styled(a);
    st.SetTextColor(0, 3, QColor(200, 0, 0));
    st.SetTextColor(4, 5, QColor(0, 200, 0));
    st.SetBold(4, 5, true);
    st.SetTextColor(10, 4, QColor(0, 0, 200));
    Obj(a).as<Objet_String>()->mRTFData = st.RTFData();
  }
  TestSupport::Building(*d)->Add_Rect(0, 0, 40, 40, ObjectStyle{});
  const std::int64_t rect = d->Dim_Liste;
  d->drawing.Tab_Layers[0]->Fl_Color = true;
  d->drawing.Tab_Layers[0]->Couleur = 6;
  SelectOnly({a, rect});
  const bool dark = Module1::g_IsDarkMode;
  Module1::g_IsDarkMode = true;  // the exchange is the painting's only
  long undos = Undos();
  d->ColorLine_Change(-1, Module1::ColourText(QColor(255, 0, 0)), true);
  EXPECT_EQ(Undos(), undos + 1);
  const StyledText st = Styled(a);
  ASSERT_EQ(st.StyleRunCount(), 3);  // the bold run stays apart
  for (long r = 0; r < st.StyleRunCount(); ++r)
    EXPECT_EQ(st.StyleRun(r).Style.TextColor, QColor(255, 0, 0)) << r;
  EXPECT_TRUE(st.StyleRun(1).Style.Bold);
  EXPECT_EQ(Obj(a)->CLine, -1);
  EXPECT_EQ(Obj(rect)->CLine, -1);  // a picked colour is kept as picked
  d->ColorLine_Change(3, "", true);
  EXPECT_EQ(Obj(rect)->CLine, 6);
  EXPECT_TRUE(Obj(rect)->hexColorLine.isEmpty());
  EXPECT_EQ(Obj(a)->CLine, 3);

  // The editor open on the text: its selection alone.
  SelectOnly({a});
  const QString stored = Obj(a).as<Objet_String>()->mRTFData;
  d->gesture.NumStringEdit = a;
  d->EditString(0);
  HeadlessDrawingView& v = Headless(d->view());
  v.SetEditField1Selection(0, 3);
  undos = Undos();
  d->ColorLine_Change(-1, Module1::ColourText(QColor(0, 0, 255)), true);
  EXPECT_EQ(Undos(), undos + 1);
  const StyledText shown = v.EditField1Text();
  EXPECT_EQ(shown.StyleRun(0).Style.TextColor, QColor(0, 0, 255));
  EXPECT_EQ(shown.StyleRun(0).Text, "red");
  EXPECT_NE(shown.StyleRun(1).Style.TextColor, QColor(0, 0, 255));
  EXPECT_EQ(Obj(a).as<Objet_String>()->mRTFData, stored);
  Module1::g_IsDarkMode = dark;
  d->Ferme_EditField1();
}

}  // namespace
