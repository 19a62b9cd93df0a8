// The text tool in the drawing window: a click opens the styled editor where
// the user clicked, the keyboard types into it, and each way of leaving it
// commits what was typed.
#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

#include "app/AppFixture.h"
#include "app/TextAppFixture.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/Text_Palette.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class TextToolApp : public TextAppFixture {
 protected:
  long Undos() const { return doc->drawing.Array_UndoData.Count(); }
  void Key(Qt::Key key) { QTest::keyClick(Win(), key); }
  const Objet_String* TextAt(std::int64_t i) const {
    if (i < 1 || i > doc->Dim_Liste) return nullptr;
    return doc->Liste_Objet[i].as<Objet_String>().get();
  }
};

}  // namespace

TEST_F(TextToolApp, AClickOpensTheEditorWhereTheUserClickedAndEnterCommitsTheTyping) {
  ChooseTextTool();
  const long undos = Undos();
  const std::int64_t count = doc->Dim_Liste;
  Click(100, 50);
  QTextEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  // The editor lies over the press point, on the canvas in the window.
  const QPoint pressed = window->canvas()->mapTo(
      editor->parentWidget(), At(100, 50) - window->canvas()->mapTo(window, QPoint()));
  EXPECT_TRUE(editor->geometry().adjusted(-2, -30, 2, 2).contains(pressed))
      << editor->geometry().x() << "," << editor->geometry().y() << " " << pressed.x() << ","
      << pressed.y();
  // An empty text's box, 5 pixels to spare left and right and 10 below; it
  // grows as the user types.
  EXPECT_EQ(editor->width(), 10);
  EXPECT_GE(editor->height(), 12);
  EXPECT_EQ(doc->Dim_Liste, count + 1);
  EXPECT_EQ(Undos(), undos);

  Type("abc");
  EXPECT_EQ(editor->toPlainText(), "abc");
  const int grown = editor->width();
  const int oneLine = editor->height();
  EXPECT_GT(grown, 20);
  // Over the new text's box, at the window's zoom past the left ruler (the
  // editor itself stands where its text starts at the box's left).
  const Objet_String* made = TextAt(count + 1);
  ASSERT_NE(made, nullptr);
  EXPECT_NEAR(made->LPointsX[0], 100, 3);  // the grid draws the press to it
  EXPECT_EQ(
      doc->view().EditField1Rect().x(),
      static_cast<int>(doc->view().RulerSize(false).width() +
                       (made->LPointsX[0] + doc->display.deltax) * doc->display.Coef_Zoom - 5));
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Text);  // letters typed, no tool chosen
  Key(Qt::Key_Return);  // a new paragraph, the editor stays
  Type("d");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->toPlainText(), "abc\nd");
  EXPECT_EQ(editor->width(), grown);  // "d" is narrower than "abc"
  EXPECT_GT(editor->height(), oneLine + oneLine / 3);
  Key(Qt::Key_Enter);
  EXPECT_FALSE(editor->isVisible());
  const Objet_String* t = TextAt(doc->gesture.NumStringEdit == 0 ? count + 1 : -1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Texte, "abc\nd");
  EXPECT_TRUE(t->isSelected);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_NE(QApplication::focusWidget(), editor);
}

TEST_F(TextToolApp, EscapeAndAPressOutsideCommitAndADoubleClickEditsAgain) {
  ChooseTextTool();
  const std::int64_t count = doc->Dim_Liste;
  Click(100, 50);
  ASSERT_TRUE(Editor()->isVisible());
  Type("one");
  const long undos = Undos();
  // A press elsewhere commits the first text and opens a second one there.
  Click(100, 200);
  ASSERT_EQ(doc->Dim_Liste, count + 2);
  EXPECT_EQ(TextAt(count + 1)->Texte, "one");
  EXPECT_EQ(Undos(), undos + 1);
  ASSERT_TRUE(Editor()->isVisible());
  Type("two");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_EQ(TextAt(count + 2)->Texte, "two");
  EXPECT_EQ(Undos(), undos + 2);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Arrow);

  // A double click with the arrow opens the text again; typing adds to it.
  const Objet_String* one = TextAt(count + 1);
  const double x = (one->LPointsX[0] + one->LPointsX[1]) / 2;
  const double y = (one->LPointsY[0] + one->LPointsY[1]) / 2;
  services->ticks += 120;
  QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x, y));
  QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x, y));
  ASSERT_TRUE(Editor()->isVisible());
  EXPECT_EQ(Editor()->toPlainText(), "one");
  Type("!");
  Key(Qt::Key_Enter);
  EXPECT_EQ(TextAt(count + 1)->Texte, "one!");
  EXPECT_EQ(Undos(), undos + 3);
}

// A committed text is shown in the edit palette as any selection is: what it
// is and its place among the selected, whichever key ends the typing.
TEST_F(TextToolApp, TheEditPaletteShowsTheCommittedTextAsSelected) {
  for (const Qt::Key close : {Qt::Key_Enter, Qt::Key_Escape}) {
    SCOPED_TRACE(close == Qt::Key_Enter ? "Enter" : "Escape");
    ChooseTextTool();
    Click(100, close == Qt::Key_Enter ? 50 : 150);
    ASSERT_TRUE(Editor()->isVisible());
    Type("label");
    Key(close);
    ASSERT_FALSE(Editor()->isVisible());
    ASSERT_EQ(doc->NbSelected, 1);
    const Edit_Palette& palette = Edit_Palette::Current();
    EXPECT_EQ(palette.Label15.Text, Translation::dc_Text());
    EXPECT_EQ(palette.Label16.Text, "1/1");
    EXPECT_EQ(doc->gesture.Num_Displayed, 1);
  }
}

// A text made by clicking, pasted with a rescale into a drawing of another
// scale, keeps its lines: its letters keep their size, so its box keeps its
// width and only its place follows the scale.
TEST_F(TextToolApp, ATextPastedWithARescaleKeepsItsLines) {
  doc->drawing.Tab_Layers[doc->drawing.Actif_Layer]->Scale = 50;
  doc->file.w_Data_Prefs->echelle = 50;
  ChooseTextTool();
  Click(200, 100);
  Type("first line");
  Key(Qt::Key_Return);
  Type("second");
  Key(Qt::Key_Enter);
  ASSERT_EQ(doc->NbSelected, 1);
  const Objet_String* original = TextAt(doc->Liste_Selected[1]);
  ASSERT_NE(original, nullptr);
  ASSERT_EQ(original->Ech_Obj, 50);
  const double width = original->LPointsX[1] - original->LPointsX[0];
  const double height = original->LPointsY[1] - original->LPointsY[0];
  const double left = original->LPointsX[0], top = original->LPointsY[0];
  QTest::keyClick(Win(), Qt::Key_C, Qt::ControlModifier);

  ItemOf(window, "CNewPlan")->trigger();
  QApplication::processEvents();
  WDessin* other = Module1::Activ_FDessin;
  ASSERT_NE(other, doc);
  other->drawing.Tab_Layers[other->drawing.Actif_Layer]->Scale = 100;
  services->answers.push_back(0);  // rescale from 1/50 to 1/100: yes
  MenuBar::Event_MenuBarSelected();
  ItemOf(dynamic_cast<QWidget*>(&other->view()), "EditPaste")->trigger();
  ASSERT_EQ(other->Dim_Liste, 1);
  const Objet_String* pasted = other->Liste_Objet[1].as<Objet_String>().get();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Texte, "first line\nsecond");
  EXPECT_NEAR(pasted->LPointsX[1] - pasted->LPointsX[0], width, 1e-6);
  EXPECT_NEAR(pasted->LPointsY[1] - pasted->LPointsY[0], height, 1e-6);
  EXPECT_NEAR(pasted->LPointsX[0], left / 2, 1e-6);
  EXPECT_NEAR(pasted->LPointsY[0], top / 2, 1e-6);
  EXPECT_EQ(pasted->Ech_Obj, 100);
  EXPECT_FALSE(Crashed());
}

// Undo while the editor is open is the drawing's: the typing is committed
// and that step undone, so the text is back as it was; the editor never
// undoes its way past the text it opened with.
TEST_F(TextToolApp, UndoInTheEditorTakesBackTheTypingAndKeepsTheText) {
  ChooseTextTool();
  const std::int64_t count = doc->Dim_Liste;
  Click(100, 50);
  Type("one");
  Key(Qt::Key_Escape);
  const Objet_String* one = TextAt(count + 1);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->Texte, "one");
  const long undos = Undos();

  ChooseTextTool();
  Click((one->LPointsX[0] + one->LPointsX[1]) / 2, (one->LPointsY[0] + one->LPointsY[1]) / 2);
  ASSERT_TRUE(Editor()->isVisible());
  ASSERT_EQ(Editor()->toPlainText(), "one");
  Type("!");
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(Editor()->isVisible());
  ASSERT_EQ(doc->Dim_Liste, count + 1);
  EXPECT_EQ(TextAt(count + 1)->Texte, "one");
  EXPECT_EQ(Undos(), undos);
  QTest::keyClick(Win(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(TextAt(count + 1)->Texte, "one!");

  // With no step to undo (the history starts again at a save), the
  // editor's own undo takes back the typing only, never the text it opened
  // with, whose emptied editor would remove it with no step to bring it back.
  doc->Reset_UndoData();
  // The redo put back a copy: the text read before it is gone.
  one = TextAt(count + 1);
  ASSERT_NE(one, nullptr);
  ChooseTextTool();
  Click((one->LPointsX[0] + one->LPointsX[1]) / 2, (one->LPointsY[0] + one->LPointsY[1]) / 2);
  ASSERT_TRUE(Editor()->isVisible());
  Type("?");
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Editor()->toPlainText(), "one!");
  Key(Qt::Key_Escape);
  ASSERT_EQ(doc->Dim_Liste, count + 1);
  EXPECT_EQ(TextAt(count + 1)->Texte, "one!");
  EXPECT_FALSE(Crashed());
}

namespace {

QList<QAction*> Items(const char* submenu) {
  QMenu* m = DocumentHost::instance().Menu(submenu);
  return m ? m->actions() : QList<QAction*>();
}

QStringList Marked(const char* submenu) {
  QStringList out;
  for (QAction* a : Items(submenu))
    if (a->isChecked()) out << a->text();
  return out;
}

}  // namespace

// The Text menu's marks follow the text selected last, else the drawing's
// defaults; the Style submenu's alignments align every selected text.
TEST_F(TextToolApp, TheTextMenuMarksFollowTheLastSelectedText) {
  ASSERT_GE(Items("TextSize").size(), 10);
  const QString listed = Items("TextSize")[3]->text();
  TestSupport::Building(*doc)->Add_String(
      "first", 50, 50, TextFormat{.size = 13.5, .font = "DejaVu Sans"}, ObjectStyle{});
  TestSupport::Building(*doc)->Add_String("second", 50, 100,
                                          TextFormat{.size = listed.toDouble(),
                                                     .alignment = 2,
                                                     .bold = true,
                                                     .italic = true,
                                                     .underline = true,
                                                     .font = "DejaVu Sans"},
                                          ObjectStyle{});
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 160,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->Liste_Objet[2].as<Objet_String>()->Option1 = 9;

  doc->Selectionne_Objet(1, false);
  doc->Selectionne_Objet(2, false);
  doc->Selectionne_Objet(3, false);
  doc->Update_Menus_Font();
  EXPECT_EQ(Marked("TextSize"), QStringList{listed});
  EXPECT_EQ(Marked("TextStyle"),
            (QStringList{Translation::dc_Bold(), Translation::dc_Italic(),
                         Translation::dc_Underline(), Translation::dc_Right()}));

  doc->Deselect_All(false);
  doc->Selectionne_Objet(1, false);
  doc->Update_Menus_Font();
  EXPECT_EQ(Marked("TextSize"), QStringList{Items("TextSize")[9]->text()});  // only "Other..."
  EXPECT_EQ(Marked("TextStyle"), (QStringList{Translation::dc_Plain(), Translation::dc_Left()}));

  // Center from the menu, on both texts and the rectangle: one step.
  doc->Selectionne_Objet(2, false);
  doc->Selectionne_Objet(3, false);
  const long undos = Undos();
  MenuBar::Event_MenuBarSelected();
  ASSERT_TRUE(MenuBar::Item("TextStyle")->isEnabled());
  Items("TextStyle")[6]->trigger();
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(doc->Liste_Objet[1].as<Objet_String>()->Option2, 1);
  EXPECT_EQ(doc->Liste_Objet[2].as<Objet_String>()->Option2, 1);
  EXPECT_EQ(Marked("TextStyle").filter(Translation::dc_Center()).size(), 1);
  EXPECT_FALSE(Marked("TextStyle").contains(Translation::dc_Right()));
}

// Bold from the text palette with a word selected in the editor: that word
// only, and the text object waits for the commit.
TEST_F(TextToolApp, BoldOnThePaletteBoldsTheEditorsSelectedWordOnly) {
  ASSERT_NE(Module1::mText_Palette, nullptr);
  ChooseTextTool();
  const std::int64_t count = doc->Dim_Liste;
  Click(100, 50);
  ASSERT_TRUE(Editor()->isVisible());
  Type("abc def");
  QTest::keyClick(Editor(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(Editor()->textCursor().selectedText(), "def");
  const long undos = Undos();
  Module1::mText_Palette->BevelButtonStyle_Action(0);
  const StyledText shown = doc->view().EditField1Text();
  ASSERT_EQ(shown.StyleRunCount(), 2);
  EXPECT_FALSE(shown.StyleRun(0).Style.Bold);
  EXPECT_EQ(shown.StyleRun(1).Text, "def");
  EXPECT_TRUE(shown.StyleRun(1).Style.Bold);
  EXPECT_EQ(Undos(), undos);
  EXPECT_TRUE(TextAt(count + 1)->mRTFData.isEmpty());
  Key(Qt::Key_Enter);
  EXPECT_EQ(Undos(), undos + 1);
  StyledText stored;
  ASSERT_TRUE(stored.SetRTFData(TextAt(count + 1)->mRTFData));
  ASSERT_EQ(stored.StyleRunCount(), 2);
  EXPECT_TRUE(stored.StyleRun(1).Style.Bold);
  EXPECT_EQ(TextAt(count + 1)->Option1, 0);  // from the first run
}

namespace {

struct ClipboardCase {
  const char* name;
  std::function<QMimeData*()> make;
  QString inserted;
};

}  // namespace

// Ctrl+V in the open editor inserts the clipboard's text at the caret (an
// image, which a text cannot hold, and an empty clipboard insert nothing);
// the commit that follows is one step, as after typing.
TEST_F(TextToolApp, PastingIntoTheEditorInsertsTheClipboardsTextAsOneStep) {
  const ClipboardCase cases[] = {
      {"plain text",
       [] {
         auto* d = new QMimeData;
         d->setText("pasted");
         return d;
       },
       "pasted"},
      {"rich text",
       [] {
         auto* d = new QMimeData;
         d->setHtml("<p><b>bold</b> <span style=\"font-size:30pt\">big</span></p>");
         d->setText("bold big");
         return d;
       },
       "bold big"},
      {"two lines",
       [] {
         auto* d = new QMimeData;
         d->setText("one\ntwo");
         return d;
       },
       "one\ntwo"},
      // What the window system offers when nothing owns the clipboard.
      {"nothing", [] { return new QMimeData; }, ""},
      {"image only",
       [] {
         auto* d = new QMimeData;
         QImage image(8, 8, QImage::Format_RGB32);
         image.fill(Qt::red);
         d->setImageData(image);
         return d;
       },
       ""},
  };
  double y = 40;
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseTextTool();
    const std::int64_t count = doc->Dim_Liste;
    Click(100, y);
    y += 60;
    QTextEdit* editor = Editor();
    ASSERT_TRUE(editor->isVisible());
    Type("ab");
    const long undos = Undos();
    QApplication::clipboard()->setMimeData(c.make());
    QTest::keyClick(Win(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Crashed());
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), "ab" + c.inserted);
    Type("!");
    Key(Qt::Key_Enter);
    ASSERT_FALSE(editor->isVisible());
    ASSERT_EQ(doc->Dim_Liste, count + 1);
    EXPECT_EQ(TextAt(count + 1)->Texte, "ab" + c.inserted + "!");
    EXPECT_EQ(Undos(), undos + 1);
    // What names no font of its own (the rich text's runs) takes the
    // text's: none is stored without a name.
    const Objet_String& text = *TextAt(count + 1);
    EXPECT_FALSE(text.mFont.isEmpty());
    StyledText stored;
    ASSERT_TRUE(stored.SetRTFData(text.mRTFData));
    for (long r = 0; r < stored.StyleRunCount(); ++r)
      EXPECT_EQ(stored.StyleRun(r).Style.FontName, text.mFont) << r;
  }
  EXPECT_FALSE(Crashed());
}
