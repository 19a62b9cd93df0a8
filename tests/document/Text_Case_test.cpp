// Upper, lower and title case: the conversion of a styled text, the open
// editor's selection, and every selected text through the menu handlers.
#include <QtCore/QLocale>

#include "Drag_Fixture.h"
#include "core/Module1_Colors.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

StyledText Plain(const QString& s) {
  StyledText t;
  t.SetText(s);
  return t;
}

class TextCase : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
  }
  HeadlessDrawingView& view() { return Headless(d->view()); }
  std::int64_t AddText(const QString& s) {
    TestSupport::Building(*d)->Add_String(s, 50, 50 + 30 * d->Dim_Liste,
                                          TextFormat{.size = 10, .font = "DejaVu Sans"},
                                          ObjectStyle{});
    return d->Dim_Liste;
  }
  Ref<Objet_String> Text(std::int64_t i) { return Obj(i).as<Objet_String>(); }
  StyledText Stored(std::int64_t i) {
    StyledText st;
    EXPECT_TRUE(st.SetRTFData(Text(i)->mRTFData));
    return st;
  }
  void SelectOnly(std::initializer_list<std::int64_t> objects) {
    d->Deselect_All(false);
    for (std::int64_t i : objects) d->Selectionne_Objet(i, false);
  }
  long Selection(long& length) {
    long start = 0;
    view().EditField1Selection(start, length);
    return start;
  }
};

// The three modes over whole texts and over a part of one; a range beyond
// the text is cut to it, and title case finds words over the whole text.
TEST_F(TextCase, TheConversionTurnsTheGivenRangeOnly) {
  const struct {
    const char* source;
    std::int64_t start, length, mode;
    const char* expected;
  } cases[] = {
      {"Hello world", 0, 11, 0, "HELLO WORLD"},
      {"Hello world", 0, 11, 1, "hello world"},
      {"hello world", 0, 11, 2, "Hello World"},
      {"hELLO WORLD", 0, 11, 2, "Hello World"},  // the rest of each word lowered
      {"don't x-ray 3d", 0, 14, 2, "Don't X-Ray 3d"},
      {"hello world", 0, 11, 7, "Hello World"},  // any other mode is title case
      {"abc def", 4, 3, 0, "abc DEF"},
      {"abc def", 4, 0, 0, "abc def"},
      {"hello", 2, 3, 2, "hello"},  // a range inside a word starts none
      {"hello", 2, 3, 0, "heLLO"},
      {"abc", 1, 100, 0, "aBC"},  // cut at the end
      {"abc", 5, 2, 0, "abc"},
      {"abc", -2, 3, 0, "Abc"},  // a start before the text is its start
      {"abc", 0, -1, 0, "abc"},
      {"", 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    const StyledText source = Plain(c.source);
    const std::optional<StyledText> out = d->TransformText(source, c.start, c.length, c.mode);
    ASSERT_TRUE(out) << c.source;
    EXPECT_EQ(out->Text(), QString(c.expected))
        << c.source << " " << c.start << "," << c.length << " mode " << c.mode;
    EXPECT_EQ(source.Text(), QString(c.source));  // the source stays
  }
}

TEST_F(TextCase, TheDefaultLocaleDecides) {
  const TestSupport::ScopedLocale turkish("tr_TR");
  if (QLocale().toUpper("i") != QString(QChar(0x130)))
    GTEST_SKIP() << "this Qt converts case without the locale's rules";
  EXPECT_EQ(d->TransformText(Plain("istanbul"), 0, 8, 0)->Text(), QString("\u0130STANBUL"));
}

// A bold red first word keeps bold and red on its characters after each
// mode, and the paragraphs their alignments.
TEST_F(TextCase, StylesAndAlignmentsStayWithTheirCharacters) {
  StyledText source = Plain("first word\nsecond line\nthird");
  source.SetBold(0, 5, true);
  source.SetTextColor(0, 5, QColor(255, 0, 0));
  source.SetParagraphAlignment(0, StyledText::AlignCenter);
  source.SetParagraphAlignment(1, StyledText::AlignRight);
  const char* expected[] = {"FIRST WORD\nSECOND LINE\nTHIRD", "first word\nsecond line\nthird",
                            "First Word\nSecond Line\nThird"};
  for (std::int64_t mode = 0; mode <= 2; ++mode) {
    const std::optional<StyledText> out = d->TransformText(source, 0, source.Text().size(), mode);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Text(), QString(expected[mode]));
    ASSERT_EQ(out->StyleRunCount(), 2) << mode;
    EXPECT_EQ(out->StyleRun(0).Start, 0);
    EXPECT_EQ(out->StyleRun(0).End, 5);
    EXPECT_TRUE(out->StyleRun(0).Style.Bold);
    EXPECT_EQ(out->StyleRun(0).Style.TextColor, QColor(255, 0, 0));
    EXPECT_FALSE(out->StyleRun(1).Style.Bold);
    EXPECT_EQ(out->StyleRun(1).Style.TextColor, QColor(0, 0, 0));
    ASSERT_EQ(out->ParagraphCount(), 3);
    EXPECT_EQ(out->ParagraphAlignment(0), StyledText::AlignCenter);
    EXPECT_EQ(out->ParagraphAlignment(1), StyledText::AlignRight);
    EXPECT_EQ(out->ParagraphAlignment(2), StyledText::AlignDefault);
  }
}

// "ß" becomes "SS": the runs keep their places, and the character the text
// gained past every run takes the last run's style.
TEST_F(TextCase, ALongerConversionKeepsEveryCharacterStyled) {
  StyledText source = Plain("a\u00df");
  source.SetBold(1, 1, true);
  const std::optional<StyledText> out = d->TransformText(source, 0, 2, 0);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Text(), "ASS");
  ASSERT_EQ(out->StyleRunCount(), 2);
  EXPECT_FALSE(out->StyleRun(0).Style.Bold);
  EXPECT_EQ(out->StyleRun(0).Text, "A");
  EXPECT_TRUE(out->StyleRun(1).Style.Bold);
  EXPECT_EQ(out->StyleRun(1).Text, "SS");
  EXPECT_EQ(out->StyleRun(1).End, 3);
  // Stored and read back, the text is whole.
  StyledText back;
  ASSERT_TRUE(back.SetRTFData(out->RTFData()));
  EXPECT_EQ(back.Text(), "ASS");
}

// With the editor open only its selection changes, through the menu's
// binding: the selection is kept, the editor refitted, the object and the
// undo list untouched until the commit, which takes one step.
TEST_F(TextCase, TheEditorsSelectionChangesAndWaitsForTheCommit) {
  const std::int64_t a = AddText("abc def");
  SelectOnly({a});
  d->gesture.NumStringEdit = a;
  d->EditString(0);
  const QString stored = Text(a)->mRTFData;
  view().SetEditField1Selection(4, 3);
  const long undos = Undos();
  const std::int64_t refits = view().editField1Refreshes;
  ASSERT_TRUE(d->HandleMenuItem("TransformUppercase"));
  EXPECT_EQ(view().EditField1Text().Text(), "abc DEF");
  long length = 0;
  EXPECT_EQ(Selection(length), 4);
  EXPECT_EQ(length, 3);
  EXPECT_GT(view().editField1Refreshes, refits);
  EXPECT_EQ(Text(a)->mRTFData, stored);
  EXPECT_EQ(Text(a)->Texte, "abc def");
  EXPECT_EQ(Undos(), undos);

  // A caret changes no letter; the editor is still rebuilt and refitted.
  view().SetEditField1Selection(2, 0);
  ASSERT_TRUE(d->HandleMenuItem("TransformLowercase"));
  EXPECT_EQ(view().EditField1Text().Text(), "abc DEF");
  EXPECT_EQ(Selection(length), 2);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Undos(), undos);

  d->EditField1_KeyDown(QString(QChar(3)));  // Enter
  EXPECT_EQ(Text(a)->Texte, "abc DEF");
  EXPECT_EQ(Undos(), undos + 1);
}

// The editor open but nothing selected in the drawing (every way of
// deselecting closes the editor, so the state is set by hand): nothing
// changes.
TEST_F(TextCase, NothingSelectedChangesNothing) {
  const std::int64_t a = AddText("abc def");
  SelectOnly({a});
  d->gesture.NumStringEdit = a;
  d->EditString(0);
  view().SetEditField1Selection(0, 7);
  Obj(a)->isSelected = false;
  DrawingTestAccess::NbSelected(*d) = 0;
  DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0};
  const long undos = Undos();
  const QByteArray before = Saved();
  ASSERT_TRUE(d->HandleMenuItem("TransformUppercase"));
  EXPECT_EQ(view().EditField1Text().Text(), "abc def");
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Undos(), undos);
}

// Every selected text converts as a whole, its plain text following its
// RTF, a line beside them untouched: one step the picture follows, undone
// once to the same bytes and redone.
TEST_F(TextCase, SelectedTextsConvertAsOneStep) {
  const std::int64_t a = AddText("first word");
  {
    StyledText st = Stored(a);
    st.SetBold(0, 5, true);
    st.SetTextColor(0, 5, QColor(255, 0, 0));
    st.SetParagraphAlignment(0, StyledText::AlignRight);
    Text(a)->mRTFData = st.RTFData();
  }
  TestSupport::Building(*d)->Add_Line(0, 0, 40, 40, ObjectStyle{.width = 1});
  const std::int64_t line = d->Dim_Liste;
  const std::int64_t b = AddText("second TEXT");
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  SelectOnly({a, line, b});
  const QByteArray lineBefore = Obj(line)->Return_As_String().toUtf8();

  const char* commands[] = {"TransformUppercase", "TransformLowercase", "TransformCapitalise"};
  const char* first[] = {"FIRST WORD", "first word", "First Word"};
  const char* second[] = {"SECOND TEXT", "second text", "Second Text"};
  for (int k = 0; k < 3; ++k) {
    const QByteArray before = Saved();
    const long undos = Undos();
    const std::int64_t followed = d->Edit_Log().followedSteps;
    ASSERT_TRUE(d->HandleMenuItem(commands[k]));
    EXPECT_EQ(Undos(), undos + 1) << commands[k];
    EXPECT_EQ(d->Edit_Log().followedSteps, followed + 1) << commands[k];
    EXPECT_EQ(Text(a)->Texte, QString(first[k]));
    EXPECT_EQ(Text(b)->Texte, QString(second[k]));
    for (std::int64_t i : {a, b}) EXPECT_EQ(Stored(i).Text(), Text(i)->Texte);
    const StyledText st = Stored(a);
    ASSERT_EQ(st.StyleRunCount(), 2);
    EXPECT_EQ(st.StyleRun(0).End, 5);
    EXPECT_TRUE(st.StyleRun(0).Style.Bold);
    EXPECT_EQ(st.StyleRun(0).Style.TextColor, QColor(255, 0, 0));
    EXPECT_EQ(st.ParagraphAlignment(0), StyledText::AlignRight);
    EXPECT_EQ(Obj(line)->Return_As_String().toUtf8(), lineBefore);

    const QByteArray after = Saved();
    ASSERT_TRUE(d->EditUndo());
    EXPECT_EQ(Saved(), before) << commands[k];
    ASSERT_TRUE(d->EditRedo());
    EXPECT_EQ(Saved(), after) << commands[k];
    SelectOnly({a, line, b});
  }
}

// A selection of no text converts nothing, yet records its step, marks the
// drawing changed and repaints.
TEST_F(TextCase, ASelectionWithoutTextsStillMakesItsStep) {
  TestSupport::Building(*d)->Add_Line(0, 0, 40, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  d->file.Fl_Fichiermodifie = false;
  SelectOnly({1});
  const QByteArray before = Saved();
  const long undos = Undos();
  const std::int64_t repaints = d->Edit_Log().repaints;
  ASSERT_TRUE(d->HandleMenuItem("TransformCapitalise"));
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_GT(d->Edit_Log().repaints, repaints);
  EXPECT_EQ(Saved(), before);
}

}  // namespace
