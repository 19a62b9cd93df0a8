// The leader-text tool in the drawing window: the leader drawn on the canvas
// opens the plain editor beside it, the keyboard types into it, and Enter,
// Escape or a press on the canvas commits the text grouped with its leader.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <algorithm>
#include <functional>
#include <iterator>

#include "app/AppFixture.h"
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "objects/Objet_String.h"
#include "tools/LeaderTools.h"
#include "ui/WDessinWindow.h"

namespace {

class LeaderToolApp : public DrawingAppFixture {
 protected:
  QTextEdit* Editor() const { return window->findChild<QTextEdit*>("EditField_NoStyled"); }
  long Undos() const { return doc->drawing.Array_UndoData.Count(); }
  // A leader from (100, 100) down to (150, 150), its shoulder to (200, 150).
  void DrawLeader() {
    Module1::mTools_Palette->DoSelectTools(Tool::TextWithLine);
    ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::TextWithLine);
    Press(100, 100);
    for (int k = 1; k <= 5; ++k) Move(100 + 10 * k, 100 + 10 * k);
    Release(150, 150);
    for (int k = 1; k <= 5; ++k) Move(150 + 10 * k, 150);
    Press(200, 150);
    Release(200, 150);
  }
  void Type(const QString& letters) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, letters);
  }
  const Objet_String* TextAt(std::int64_t i) const {
    if (i < 1 || i > doc->Dim_Liste) return nullptr;
    return doc->Liste_Objet[i].as<Objet_String>().get();
  }
};

}  // namespace

TEST_F(LeaderToolApp, TheTypedTextCommitsGroupedWithItsLeaderAsOneStep) {
  const struct {
    const char* name;
    std::function<void()> close;
  } closes[] = {
      {"Enter", [this] { QTest::keyClick(Editor(), Qt::Key_Enter); }},
      {"Escape", [this] { QTest::keyClick(Editor(), Qt::Key_Escape); }},
      {"a press on the canvas",
       [this] {
         Press(400, 300);
         Release(400, 300);
       }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    const long undos = Undos();
    const std::int64_t count = doc->Dim_Liste;
    DrawLeader();
    QTextEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    ASSERT_EQ(doc->Dim_Liste, count + 2);
    const std::int64_t i = doc->gesture.NumStringEdit;
    ASSERT_NE(TextAt(i), nullptr);
    EXPECT_EQ(Undos(), undos);

    Type("Pump");
    EXPECT_EQ(editor->toPlainText(), "Pump");
    const int oneLine = editor->height();
    QTest::keyClick(editor, Qt::Key_Return);  // a new line, the editor stays
    Type("2");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), "Pump\n2");
    EXPECT_GT(editor->height(), oneLine);

    c.close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_NE(QApplication::focusWidget(), editor);
    const Objet_String* t = TextAt(i);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Texte, "Pump\n2");
    EXPECT_GT(t->LPointsX[1], t->LPointsX[0]);
    ASSERT_EQ(t->Num_Group.Count(), 1);
    // The other new object is its leader, in the same group.
    for (std::int64_t k = count + 1; k <= count + 2; ++k) {
      const Ref<Objet_Dessin>& o = doc->Liste_Objet[k];
      EXPECT_TRUE(o->isGrouped);
      EXPECT_EQ(o->Num_Group, t->Num_Group);
    }
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_FALSE(Crashed());
  }
}

// Dragged, then typed: the first key typed on the canvas while the shoulder
// waits ends it where it is and opens the editor, which has the keys and
// its caret from then on; no key is a snap or tool letter.
TEST_F(LeaderToolApp, KeysTypedAfterTheDragGoIntoTheTextWithItsCaret) {
  Module1::mTools_Palette->DoSelectTools(Tool::TextWithLine);
  Press(100, 100);
  for (int k = 1; k <= 5; ++k) Move(100 + 10 * k, 100 + 10 * k);
  Release(150, 150);
  for (int k = 1; k <= 5; ++k) Move(150 + 10 * k, 150);
  ASSERT_TRUE(Leaders::Shown(*doc).shoulder);
  const bool snaps[] = {Module1::fl_AttirPerp, Module1::fl_AttirExt, Module1::fl_AttirTang,
                        Module1::fl_AttirCentre};
  const int beeps = services->beeps;
  const long undos = Undos();
  // "p", "e", "t" and "c" would switch snaps, "u" would ask for a tool.
  QTest::keyClick(window->canvas(), Qt::Key_P);
  QTextEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_FALSE(Leaders::Shown(*doc).shoulder);
  EXPECT_EQ(QApplication::focusWidget(), editor);
  Type("et cu");
  EXPECT_EQ(editor->toPlainText(), "pet cu");
  EXPECT_EQ(editor->textCursor().position(), 6);
  const bool after[] = {Module1::fl_AttirPerp, Module1::fl_AttirExt, Module1::fl_AttirTang,
                        Module1::fl_AttirCentre};
  EXPECT_TRUE(std::equal(std::begin(snaps), std::end(snaps), std::begin(after)));
  EXPECT_EQ(services->beeps, beeps);
  const std::int64_t i = doc->gesture.NumStringEdit;
  QTest::keyClick(editor, Qt::Key_Enter);
  const Objet_String* t = TextAt(i);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Texte, "pet cu");
  EXPECT_EQ(t->Num_Group.Count(), 1);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_FALSE(Crashed());
}

namespace {

// The leader tools show their own line width in the attribute palette; the
// next tool has the width again that the palette showed before, typed
// "a a" then Escape, or another letter, or chosen on the palette. A width
// the user chose meanwhile stays.
TEST_F(LeaderToolApp, LeavingTheLeaderToolGivesThePaletteItsWidthBack) {
  Attribut_Palette& attributes = *Module1::mAttribut_Palette;
  const double width = attributes.LSize;
  ASSERT_NE(width, Module1::PTTA_LineSize);
  const struct {
    const char* name;
    std::function<void()> leave;
  } ways[] = {{"Escape", [&] { QTest::keyClick(window->canvas(), Qt::Key_Escape); }},
              {"a letter", [&] { QTest::keyClick(window->canvas(), Qt::Key_R); }},
              {"the palette", [&] { Module1::mTools_Palette->DoSelectTools(Tool::Oval); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    window->activateWindow();
    services->ticks += 100;
    QTest::keyClick(window->canvas(), Qt::Key_A);
    QTest::keyClick(window->canvas(), Qt::Key_A);
    ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::TextWithLine);
    EXPECT_EQ(attributes.LSize, Module1::PTTA_LineSize);
    way.leave();
    EXPECT_NE(Module1::mTools_Palette->Tool_Selected, Tool::TextWithLine);
    EXPECT_EQ(attributes.LSize, width);
  }
  // The next line is drawn at that width.
  QTest::keyClick(window->canvas(), Qt::Key_L);
  Press(50, 50);
  for (int k = 1; k <= 5; ++k) Move(50 + 10 * k, 50);
  Release(100, 50);
  ASSERT_GE(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->Liste_Objet[doc->Dim_Liste]->Ep_Trait, width);

  // A width chosen while a leader tool is on is the user's: it stays.
  Module1::mTools_Palette->DoSelectTools(Tool::TextWithLine);
  attributes.SetLSize(3);
  Module1::mTools_Palette->DoSelectTools(Tool::Line);
  EXPECT_EQ(attributes.LSize, 3);
  EXPECT_FALSE(Crashed());
}

}  // namespace
