// The styled editor shows what its commit stores: restyling its selection
// and typing into a text both refit it, a box the user never sized grows
// with its text, and the text palette and the Text menu show the style of
// the editor's selection. New texts take a font the lists offer.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QTextBlock>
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
