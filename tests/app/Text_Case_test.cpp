// Text > Transformations in the drawing window: a word selected in the
// editor changes case there and reaches its text at the commit; a selected
// text changes whole, one undo step.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include "app/AppFixture.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "objects/Objet_String.h"
#include "ui/WDessinWindow.h"

namespace {

class TextCaseApp : public DrawingAppFixture {
 protected:
  QTextEdit* Editor() const { return window->findChild<QTextEdit*>("EditField1"); }
  // Only differences between two readings are compared, so steps already on the list do not
  // matter.
  long Undos() const { return doc->drawing.Array_UndoData.Count(); }
};

}  // namespace

TEST_F(TextCaseApp, AWordInTheEditorThenTheWholeSelectedText) {
  services->ticks += 120;
  QTest::keyClick(Win(), 'a');  // the text tool
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Text);
  // Read before the click: the text the click makes is then found at count + 1.
  const std::int64_t count = doc->Dim_Liste;
  Press(100, 50);
  Release(100, 50);
  QTextEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  QTest::keyClicks(QApplication::focusWidget(), "abc def");
  // The caret stands after the last letter typed, so this selects back over one word, "def".
  QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(editor->textCursor().selectedText(), "def");
  const long undos = Undos();

  Choose("TransformUppercase");
  EXPECT_EQ(editor->toPlainText(), "abc DEF");
  EXPECT_EQ(editor->textCursor().selectedText(), "DEF");
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(Undos(), undos);
  const Objet_String* text = doc->Liste_Objet[count + 1].as<Objet_String>().get();
  ASSERT_NE(text, nullptr);
  // The object stays empty while the editor is open; only the commit writes to it.
  EXPECT_EQ(text->Texte, "");

  QTest::keyClick(Win(), Qt::Key_Enter);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(text->Texte, "abc DEF");
  // Typing and the change to capitals together make one step.
  EXPECT_EQ(Undos(), undos + 1);
  ASSERT_EQ(doc->NbSelected, 1);

  // With the editor closed the whole object changes: "DEF" becomes "Def", so later letters are
  // lowered too.
  Choose("TransformCapitalise");
  EXPECT_EQ(text->Texte, "Abc Def");
  EXPECT_EQ(Undos(), undos + 2);
  Choose("EditUndo");
  // Undo makes objects anew from their records, so the text is fetched from the list again, not
  // through the earlier pointer.
  EXPECT_EQ(doc->Liste_Objet[count + 1].as<Objet_String>()->Texte, "abc DEF");
}
