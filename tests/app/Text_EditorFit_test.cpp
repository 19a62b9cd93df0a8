// The styled editor shows what its commit stores: restyling its selection
// and typing into a text both refit it, a box the user never sized grows
// with its text, and the text palette and the Text menu show the style of
// the editor's selection. New texts take a font the lists offer.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include "app/AppFixture.h"
#include "app/TextAppFixture.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/Text_Palette.h"
#include "objects/Objet_String.h"
#include "objects/mStyledParagraph.h"

namespace {

QList<QAction*> TextEditorFitItems(const char* submenu) {
  QMenu* m = DocumentHost::instance().Menu(submenu);
  return m ? m->actions() : QList<QAction*>();
}

QStringList TextEditorFitMarked(const char* submenu) {
  QStringList out;
  for (QAction* a : TextEditorFitItems(submenu))
    if (a->isChecked()) out << a->text();
  return out;
}

class TextEditorFitApp : public TextAppFixture {
 protected:
  // The lines the editor lays its text out in, at its present width.
  int EditorLines() const {
    QTextDocument* d = Editor()->document();
    d->documentLayout();  // lays out what changed
    int lines = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
      lines += b.layout() ? b.layout()->lineCount() : 0;
    return lines;
  }
  // Nothing of the editor's text lies outside it.
  bool EditorShowsAll() const {
    QTextEdit* e = Editor();
    return e->verticalScrollBar()->value() == 0 && e->horizontalScrollBar()->value() == 0 &&
           e->document()->size().height() <= e->viewport()->height() + 0.5;
  }
  // A paragraph of the stored text is wider than the text's box: it wraps.
  static bool Wraps(const Objet_String& t) {
    const double box = t.LPointsX[1] - t.LPointsX[0];
    for (const mStyledParagraph* p : t.mTabPara) {
      const long words = p->lg_cumul_mots.Count();
      if (words > 0 && p->lg_cumul_mots[words - 1] > box + 1e-9) return true;
    }
    return false;
  }
  Objet_String* TextAt(std::int64_t i) const {
    if (i < 1 || i > doc->Dim_Liste) return nullptr;
    return doc->Liste_Objet[i].as<Objet_String>().get();
  }
  QAction* SizeItem(const QString& size) const {
    for (QAction* a : TextEditorFitItems("TextSize"))
      if (a->text() == size) return a;
    return nullptr;
  }
  void Enter() { QTest::keyClick(Win(), Qt::Key_Enter); }
  // Two clicks within the double-click time.
  void DoubleClick(double x, double y) {
    Click(x, y);
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
    Release(x, y);
  }
};

}  // namespace

// A word made bold, italic and 24 points in the editor: the editor widens
// to show the line whole, and the stored text keeps it on one line.
TEST_F(TextEditorFitApp, RestylingTheSelectionRefitsTheEditorAndTheCommitKeepsOneLine) {
  ASSERT_NE(Module1::mText_Palette, nullptr);
  QAction* big = SizeItem("24");
  ASSERT_NE(big, nullptr);
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  Click(60, 50);
  ASSERT_TRUE(Editor()->isVisible());
  Type("Hello world");
  QTest::keyClick(Editor(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Editor()->textCursor().selectedText(), "world");
  const int before = Editor()->width();
  Module1::mText_Palette->BevelButtonStyle_Action(0);
  Module1::mText_Palette->BevelButtonStyle_Action(1);
  MenuBar::Event_MenuBarSelected();
  big->trigger();
  ASSERT_TRUE(Editor()->isVisible());
  EXPECT_GT(Editor()->width(), before);
  EXPECT_EQ(EditorLines(), 1);
  EXPECT_TRUE(EditorShowsAll());
  const QRect shown = Editor()->geometry();
  Enter();
  const Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Texte, "Hello world");
  EXPECT_FALSE(Wraps(*t));
  EXPECT_NEAR((t->LPointsX[1] - t->LPointsX[0]) * doc->display.Coef_Zoom, shown.width(), 1.0);
}

// Typing on at the end of a short text: the editor grows on one line, and a
// box the user never sized grows with it; a box narrowed by the user keeps
// its width.
TEST_F(TextEditorFitApp, TypingOnIntoAShortTextGrowsTheEditorAndABoxNeverSized) {
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  Click(60, 50);
  Type("abc");
  Enter();
  Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Texte, "abc");
  const double oldWidth = t->LPointsX[1] - t->LPointsX[0];

  ChooseTextTool();
  Click((t->LPointsX[0] + t->LPointsX[1]) / 2, (t->LPointsY[0] + t->LPointsY[1]) / 2);
  ASSERT_TRUE(Editor()->isVisible());
  ASSERT_EQ(doc->gesture.NumStringEdit, made);
  QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
  Type(" defghij klmnop");
  EXPECT_EQ(EditorLines(), 1);
  EXPECT_TRUE(EditorShowsAll());
  const int shown = Editor()->width();
  Enter();
  ASSERT_EQ(t->Texte, "abc defghij klmnop");
  EXPECT_GT(t->LPointsX[1] - t->LPointsX[0], 2 * oldWidth);
  EXPECT_FALSE(Wraps(*t));
  EXPECT_NEAR((t->LPointsX[1] - t->LPointsX[0]) * doc->display.Coef_Zoom, shown, 1.0);

  // The user narrows the box: the text wraps, and typing on keeps that width.
  t->LPointsX[1] = t->LPointsX[0] + (t->LPointsX[1] - t->LPointsX[0]) / 2;
  t->fl_doCalcul = true;
  t->Min_Max();
  ASSERT_TRUE(Wraps(*t));
  const double sized = t->LPointsX[1] - t->LPointsX[0];
  ChooseTextTool();
  Click((t->LPointsX[0] + t->LPointsX[1]) / 2, (t->LPointsY[0] + t->LPointsY[1]) / 2);
  ASSERT_TRUE(Editor()->isVisible());
  ASSERT_EQ(doc->gesture.NumStringEdit, made);
  QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
  Type(" q");
  // The editor shows the text wrapped in that box, as it is stored.
  EXPECT_NEAR(Editor()->width(), sized * doc->display.Coef_Zoom + 10, 1.0);
  EXPECT_GE(EditorLines(), 2);
  EXPECT_TRUE(EditorShowsAll());
  Enter();
  ASSERT_EQ(t->Texte, "abc defghij klmnop q");
  EXPECT_DOUBLE_EQ(t->LPointsX[1] - t->LPointsX[0], sized);
  EXPECT_TRUE(Wraps(*t));
}

// The editor's text starts where the text is drawn, at the left and top of
// its box: it does not jump when the edit ends.
TEST_F(TextEditorFitApp, TheEditorShowsTheTextWhereItIsDrawn) {
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  Click(60, 50);
  Type("abc");
  Enter();
  Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  for (const double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    doc->display.Coef_Zoom = zoom;
    ChooseTextTool();
    Click((t->LPointsX[0] + t->LPointsX[1]) / 2, (t->LPointsY[0] + t->LPointsY[1]) / 2);
    ASSERT_TRUE(Editor()->isVisible());
    QTextCursor start(Editor()->document());
    start.movePosition(QTextCursor::Start);
    const QPoint caret =
        Editor()->viewport()->mapTo(window, Editor()->cursorRect(start).topLeft());
    const QPoint drawn = At(t->LPointsX[0], t->LPointsY[0]);
    EXPECT_NEAR(caret.x(), drawn.x(), 1);
    EXPECT_NEAR(caret.y(), drawn.y(), 1);
    Enter();
    ASSERT_EQ(t->Texte, "abc");
  }
}

// A text made by a click, restyled larger once committed, grows on its
// line; a box the user narrowed keeps its width and wraps.
TEST_F(TextEditorFitApp, AClickMadeTextRestyledLargerGrowsOnItsLine) {
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  Click(60, 50);
  Type("Hello wide world");
  Enter();
  Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->isSelected);
  ASSERT_FALSE(Wraps(*t));
  const double lineHeight = t->LPointsY[1] - t->LPointsY[0];
  struct Case {
    const char* name;
    QAction* item;
  };
  MenuBar::Event_MenuBarSelected();
  for (const Case& c :
       {Case{"Size 36", SizeItem("36")}, Case{"Bold", TextEditorFitItems("TextStyle")[1]}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.item, nullptr);
    const double width = t->LPointsX[1] - t->LPointsX[0];
    MenuBar::Event_MenuBarSelected();
    c.item->trigger();
    EXPECT_FALSE(Wraps(*t));
    EXPECT_GT(t->LPointsX[1] - t->LPointsX[0], width);
    EXPECT_EQ(t->mTabPara.Count(), 1);
  }
  EXPECT_DOUBLE_EQ(t->Ep_Trait, 36);
  // One line of the larger size, not two.
  EXPECT_LT(t->LPointsY[1] - t->LPointsY[0], 2 * lineHeight * 36 / 12);

  // Narrowed by the user, it wraps, and a larger size keeps that width.
  t->LPointsX[1] = t->LPointsX[0] + (t->LPointsX[1] - t->LPointsX[0]) / 2;
  t->fl_doCalcul = true;
  t->Min_Max();
  ASSERT_TRUE(Wraps(*t));
  const double sized = t->LPointsX[1] - t->LPointsX[0];
  MenuBar::Event_MenuBarSelected();
  SizeItem("42")->trigger();
  EXPECT_DOUBLE_EQ(t->Ep_Trait, 42);
  EXPECT_DOUBLE_EQ(t->LPointsX[1] - t->LPointsX[0], sized);
  EXPECT_TRUE(Wraps(*t));
}

// The Style and Size chosen for the editor's selection are what the Text
// menu marks and the text palette shows, not the stored text's.
TEST_F(TextEditorFitApp, ThePaletteAndTheTextMenuShowTheEditorsSelection) {
  ASSERT_NE(Module1::mText_Palette, nullptr);
  Text_Palette& palette = *Module1::mText_Palette;
  QAction* big = SizeItem("24");
  ASSERT_NE(big, nullptr);
  ASSERT_GE(TextEditorFitItems("TextStyle").size(), 8);
  ChooseTextTool();
  Click(60, 50);
  Type("Hello world");
  QTest::keyClick(Editor(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Editor()->textCursor().selectedText(), "world");

  MenuBar::Event_MenuBarSelected();
  TextEditorFitItems("TextStyle")[1]->trigger();  // Bold
  EXPECT_TRUE(TextEditorFitMarked("TextStyle").contains(Translation::dc_Bold()));
  EXPECT_FALSE(TextEditorFitMarked("TextStyle").contains(Translation::dc_Plain()));
  EXPECT_TRUE(palette.BevelButtonStyle[0].Value);

  MenuBar::Event_MenuBarSelected();
  big->trigger();
  EXPECT_EQ(TextEditorFitMarked("TextSize"), QStringList{"24"});
  ASSERT_GE(palette.PopupMenu2.ListIndex, 0);
  EXPECT_EQ(palette.PopupMenu2.Rows.at(static_cast<std::size_t>(palette.PopupMenu2.ListIndex)),
            "24");
  EXPECT_DOUBLE_EQ(palette.TPSize, 24);

  // Bold again from the menu takes the mark off: the item reads the
  // editor's selection.
  MenuBar::Event_MenuBarSelected();
  TextEditorFitItems("TextStyle")[1]->trigger();
  EXPECT_EQ(doc->view().EditField1Text().StyleRunCount(), 2);
  EXPECT_FALSE(doc->view().EditField1Text().StyleRun(1).Style.Bold);
  EXPECT_TRUE(TextEditorFitMarked("TextStyle").contains(Translation::dc_Plain()));
}

// In an open editor with only the caret, Bold is for what is typed next:
// the menu marks it at once, the text before the caret keeps its style,
// the characters typed after it are bold, and Bold again ends it.
TEST_F(TextEditorFitApp, BoldAtTheCaretOfAnOpenEditorStylesWhatIsTypedNext) {
  ChooseTextTool();
  Click(60, 50);
  Type("plain ");
  MenuBar::Event_MenuBarSelected();
  TextEditorFitItems("TextStyle")[1]->trigger();  // Bold
  EXPECT_TRUE(TextEditorFitMarked("TextStyle").contains(Translation::dc_Bold()));
  Type("bold");
  MenuBar::Event_MenuBarSelected();
  TextEditorFitItems("TextStyle")[1]->trigger();
  EXPECT_FALSE(TextEditorFitMarked("TextStyle").contains(Translation::dc_Bold()));
  Type(" again");
  const StyledText shown = doc->view().EditField1Text();
  ASSERT_EQ(shown.StyleRunCount(), 3);
  EXPECT_FALSE(shown.StyleRun(0).Style.Bold);
  EXPECT_TRUE(shown.StyleRun(1).Style.Bold);
  EXPECT_FALSE(shown.StyleRun(2).Style.Bold);
  EXPECT_EQ(shown.Text(), "plain bold again");
  EXPECT_EQ(shown.StyleRun(1).End, 10);
}

// Text > Style > Bold with nothing selected and no editor open styles
// nothing, not even the next text typed (the drawing's default style stays
// as it was), as the user guide says: a text is styled once typed.
TEST_F(TextEditorFitApp, BoldWithNothingSelectedStylesNothingNotEvenTheNextText) {
  ASSERT_EQ(doc->NbSelected, 0);
  MenuBar::Event_MenuBarSelected();
  TextEditorFitItems("TextStyle")[1]->trigger();  // Bold
  EXPECT_FALSE(doc->file.w_Data_Prefs->fl_DFBold);
  ChooseTextTool();
  Click(60, 50);
  Type("plain");
  Enter();
  Objet_String* plain = TextAt(doc->Dim_Liste);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Option1, 0);
  // Selected, it takes the style.
  ASSERT_EQ(doc->NbSelected, 1);
  MenuBar::Event_MenuBarSelected();
  TextEditorFitItems("TextStyle")[1]->trigger();
  EXPECT_EQ(plain->Option1, 2);
}

// A first start, no preferences: a new text is in the font the text
// palette shows and Text > Font ticks, never a font without a name.
TEST_F(TextEditorFitApp, ANewTextTakesTheFontThePaletteShows) {
  ASSERT_NE(Module1::mText_Palette, nullptr);
  if (Module1::fontFNamesAvailable.isEmpty()) GTEST_SKIP() << "no font family installed";
  Text_Palette& palette = *Module1::mText_Palette;
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  ASSERT_GE(palette.PopupMenuFont.ListIndex, 0);
  const QString shown =
      palette.PopupMenuFont.Rows.at(static_cast<std::size_t>(palette.PopupMenuFont.ListIndex));
  Click(60, 50);
  Type("x");
  Enter();
  const Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->mFont.toLower(), shown.toLower());
  EXPECT_FALSE(t->mRTFData.contains("\\fnil ;")) << t->mRTFData.toStdString();
  EXPECT_EQ(TextEditorFitMarked("TextFont").size(), 1);
  EXPECT_EQ(TextEditorFitMarked("TextFont").value(0).toLower(), shown.toLower());
}

// At a zoom other than 1 the editor shows sizes times the zoom: 24 chosen
// there is stored as 24, marked as 24, and opening and closing the text
// again leaves it at 24, with no rounding to RTF size units on the way.
TEST_F(TextEditorFitApp, AtAnyZoomTheSizeChosenInTheEditorIsTheSizeStored) {
  QAction* big = SizeItem("24");
  ASSERT_NE(big, nullptr);
  double x = 60;
  for (double zoom : {0.7, 1.3, 0.3}) {
    doc->display.Coef_Zoom = zoom;
    ChooseTextTool();
    const std::int64_t made = doc->Dim_Liste + 1;
    Click(x, 50);
    x += 100;
    ASSERT_TRUE(Editor()->isVisible()) << zoom;
    Type("Hi");
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    MenuBar::Event_MenuBarSelected();
    big->trigger();
    Enter();
    Objet_String* t = TextAt(made);
    ASSERT_NE(t, nullptr) << zoom;
    EXPECT_EQ(t->Ep_Trait, 24) << zoom;
    for (int reopened = 0; reopened < 2; ++reopened) {
      StyledText stored;
      ASSERT_TRUE(stored.SetRTFData(t->mRTFData));
      ASSERT_EQ(stored.StyleRunCount(), 1);
      EXPECT_EQ(stored.StyleRun(0).Style.Size, 24) << zoom << " " << t->mRTFData.toStdString();
      doc->Deselect_All(false);
      doc->Selectionne_Objet(made, false);
      doc->Update_Menus_Font();
      EXPECT_EQ(TextEditorFitMarked("TextSize"), QStringList{"24"}) << zoom;
      doc->gesture.NumStringEdit = made;
      doc->EditString(0);
      ASSERT_TRUE(Editor()->isVisible());
      doc->Ferme_EditField1();
    }
  }
}

// A text made by a click and drawn since, opened again by each way the user
// has (the text tool's click, the arrow's double click, a press on the text
// tool's preview) at several zooms: typed on, it stays on one line, in the
// editor and once stored; undo brings it back as it was.
TEST_F(TextEditorFitApp, AClickMadeTextOpenedAgainGrowsOnItsLineAtAnyZoom) {
  enum Opening { TextToolClick, ArrowDoubleClick, PressOnPreview };
  struct Case {
    const char* name;
    Opening opening;
    double zoom, x;
  };
  for (const Case& c :
       {Case{"text tool", TextToolClick, 1, 40}, Case{"double click", ArrowDoubleClick, 1, 40},
        Case{"preview", PressOnPreview, 1, 40}, Case{"double click at 2", ArrowDoubleClick, 2, 140},
        Case{"preview at 0.5", PressOnPreview, 0.5, 240},
        Case{"text tool at 0.5", TextToolClick, 0.5, 240}}) {
    SCOPED_TRACE(c.name);
    doc->display.Coef_Zoom = c.zoom;
    ChooseTextTool();
    const std::int64_t made = doc->Dim_Liste + 1;
    Click(c.x, 30 + 40 * c.opening);
    Type("Hello world");
    Enter();
    // Drawn: the text's layout is the one painting measured.
    window->repaint();
    Objet_String* t = TextAt(made);
    ASSERT_NE(t, nullptr);
    ASSERT_FALSE(t->fl_doCalcul);
    const double width = t->LPointsX[1] - t->LPointsX[0];
    const double x = (t->LPointsX[0] + t->LPointsX[1]) / 2;
    const double y = (t->LPointsY[0] + t->LPointsY[1]) / 2;
    switch (c.opening) {
      case TextToolClick:
        ChooseTextTool();
        Click(x, y);
        break;
      case ArrowDoubleClick:
        Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
        DoubleClick(x, y);
        break;
      case PressOnPreview:
        ChooseTextTool();
        Move(x, y);
        ASSERT_TRUE(Editor()->isVisible());
        ASSERT_TRUE(Editor()->isReadOnly());
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        break;
    }
    ASSERT_TRUE(Editor()->isVisible());
    ASSERT_FALSE(Editor()->isReadOnly());
    ASSERT_EQ(doc->gesture.NumStringEdit, made);
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    Type(" and some more words");
    EXPECT_EQ(EditorLines(), 1);
    EXPECT_TRUE(EditorShowsAll());
    Enter();
    ASSERT_EQ(t->Texte, "Hello world and some more words");
    EXPECT_FALSE(Wraps(*t));
    EXPECT_GT(t->LPointsX[1] - t->LPointsX[0], 1.5 * width);

    QTest::keyClick(Win(), Qt::Key_Z, Qt::ControlModifier);
    const Objet_String* back = TextAt(made);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Texte, "Hello world");
    EXPECT_DOUBLE_EQ(back->LPointsX[1] - back->LPointsX[0], width);
  }
}

// A box narrowed with the arrow's handle wraps its text; opened again by a
// double click and typed on, it keeps that width and wraps at it.
TEST_F(TextEditorFitApp, ABoxNarrowedByItsHandleKeepsItsWidthWhenOpenedAgain) {
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  Click(60, 50);
  Type("Hello wide world");
  Enter();
  window->repaint();
  Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  const double x0 = t->LPointsX[0], x1 = t->LPointsX[1], y0 = t->LPointsY[0];
  Press(x1, y0);
  for (int i = 1; i <= 4; ++i) Move(x1 - (x1 - x0) / 2 * i / 4, y0);
  Release(x0 + (x1 - x0) / 2, y0);
  t = TextAt(made);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(Wraps(*t));
  const double sized = t->LPointsX[1] - t->LPointsX[0];
  ASSERT_LT(sized, x1 - x0);

  const double x = (t->LPointsX[0] + t->LPointsX[1]) / 2;
  const double y = (t->LPointsY[0] + t->LPointsY[1]) / 2;
  DoubleClick(x, y);
  ASSERT_TRUE(Editor()->isVisible());
  ASSERT_EQ(doc->gesture.NumStringEdit, made);
  QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
  Type(" again");
  EXPECT_NEAR(Editor()->width(), sized * doc->display.Coef_Zoom + 10, 1.0);
  EXPECT_GE(EditorLines(), 2);
  Enter();
  ASSERT_EQ(t->Texte, "Hello wide world again");
  EXPECT_DOUBLE_EQ(t->LPointsX[1] - t->LPointsX[0], sized);
  EXPECT_TRUE(Wraps(*t));
}

// The editor wraps at the room left to the drawing's right edge, never
// under 50 pixels, when a text is first typed and when it is typed on: a
// text beyond the edge takes a word a line either way.
TEST_F(TextEditorFitApp, PastTheDrawingsRightEdgeTheEditorWrapsAtFiftyPixels) {
  const double past = static_cast<double>(doc->display.Largeur_Dessin_initiale) + 20;
  ChooseTextTool();
  const std::int64_t made = doc->Dim_Liste + 1;
  Click(past, 50);
  Type("Hi");
  EXPECT_EQ(EditorLines(), 1);
  Type(" there world");
  EXPECT_EQ(Editor()->width(), 70);
  EXPECT_GE(EditorLines(), 2);
  Enter();
  Objet_String* t = TextAt(made);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(Wraps(*t));
  const double width = t->LPointsX[1] - t->LPointsX[0];
  EXPECT_DOUBLE_EQ(width, 70);
  // Wrapped, it is typed on in its box, as it is stored.
  ChooseTextTool();
  Click(past + 5, (t->LPointsY[0] + t->LPointsY[1]) / 2);
  ASSERT_EQ(doc->gesture.NumStringEdit, made);
  QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
  Type(" again");
  EXPECT_EQ(Editor()->width(), 80);
  EXPECT_GE(EditorLines(), 2);
  Enter();
  EXPECT_EQ(t->Texte, "Hi there world again");
  EXPECT_DOUBLE_EQ(t->LPointsX[1] - t->LPointsX[0], width);
  EXPECT_TRUE(Wraps(*t));
}
