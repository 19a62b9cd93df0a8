/*
 * Triggers menu items and checks which handler they call, with what number and for which drawing.
 * The fixture fills the global table gMenuItemTargets with lambdas that write each call into a
 * list of strings, and builds the text style menu anew for each test. Items other than window
 * items find their drawing through Module1::Activ_FDessin, so a test sets that pointer before it
 * triggers them. Both globals are cleared afterwards, since they refer to objects that die with
 * the test.
 */
#include "ui/MenuItems.h"

#include <gtest/gtest.h>

#include <QtWidgets/QMenu>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "support/TestSupport.h"

namespace {

// Records what the items asked of which drawing.
class MenuItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuItemTargets& t = gMenuItemTargets;
    // Makes one recorder per handler name. The name is kept as a bare pointer, which holds because
    // string literals are passed. A call with 9 is logged as "DoFontSize(9)", and the drawing goes
    // into a list of its own.
    auto note = [this](const char* what) {
      return [this, what](WDessin& w, std::int64_t n) {
        calls.append(QString("%1(%2)").arg(what).arg(n));
        drawings.append(&w);
      };
    };
    // Same idea for on/off handlers, but the drawing is not recorded.
    auto noteBool = [this](const char* what) {
      return [this, what](WDessin&, bool on) {
        calls.append(QString("%1(%2)").arg(what, on ? "true" : "false"));
      };
    };
    t.DoFontFontName = note("DoFontFontName");
    t.DoFontSize = note("DoFontSize");
    t.Change_Pos_of_String = note("Change_Pos_of_String");
    t.DoPutOnLayer = note("DoPutOnLayer");
    t.DoFontBold = noteBool("DoFontBold");
    t.DoFontItalic = noteBool("DoFontItalic");
    t.DoFontUnderline = noteBool("DoFontUnderline");
    t.Update_Menus_Font = [this](WDessin&) { calls.append("Update_Menus_Font"); };
    t.String_Selected = [this](WDessin&) -> std::int64_t {
      calls.append("String_Selected");
      return 0;
    };
    // Reads the flag at the time of the call, so a test can switch between editor and selection
    // from one trigger to the next.
    t.EditorIsActive = [this](WDessin&) { return editing; };
    t.SetEditorStyle = [this](WDessin&, std::int64_t style, bool on) {
      calls.append(QString("Editor(%1,%2)").arg(style).arg(on ? "true" : "false"));
    };
    t.ShowWindow = [this](WDessin& w) {
      calls.append("ShowWindow");
      drawings.append(&w);
    };
    MenuItems::FillTextStyleMenu(style);
  }
  void TearDown() override {
    // The lambdas hold a pointer to this fixture and must not stay in the table after it is
    // destroyed.
    gMenuItemTargets = {};
    Module1::Activ_FDessin = nullptr;
  }
  // Counts the separator at position 4, so 1 is bold and 7 is the right alignment, whose own
  // number is 2.
  QAction* StyleItem(int pos) { return style.actions().at(pos); }

  QStringList calls;
  QList<WDessin*> drawings;
  bool editing = false;
  QMenu style;
};

TEST_F(MenuItemsTest, TheStyleMenuHoldsStylesSeparatorAndAlignments) {
  const QList<QAction*> items = style.actions();
  ASSERT_EQ(items.size(), 8);
  const QStringList texts = {Translation::dc_Plain(),
                             Translation::dc_Bold(),
                             Translation::dc_Italic(),
                             Translation::dc_Underline(),
                             "",
                             Translation::dc_Left(),
                             Translation::dc_Center(),
                             Translation::dc_Right()};
  // Numbering starts again at 0 after the separator. The -1 is a filler that the loop skips.
  const int indices[] = {0, 1, 2, 3, -1, 0, 1, 2};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(items[i]->isSeparator(), i == 4);
    if (i == 4) continue;
    EXPECT_EQ(items[i]->text(), texts[i]);
    EXPECT_EQ(items[i]->data().toLongLong(), indices[i]);
    // Styles and alignments share the numbers 0 to 2, so the class is what tells such items apart.
    EXPECT_EQ(i < 4, dynamic_cast<FontStyle*>(items[i]) != nullptr);
    EXPECT_EQ(i > 4, dynamic_cast<FontPos*>(items[i]) != nullptr);
  }
}

TEST_F(MenuItemsTest, WithoutADrawingNothingHappens) {
  FontFontName font("Helvetica", 2);
  FontSize size("12", 3);
  MPutOnLayer layer("Layer 1", 1);
  // One item of each kind, plus plain, which takes a different path from the other styles.
  for (QAction* a : {static_cast<QAction*>(&font), static_cast<QAction*>(&size),
                     static_cast<QAction*>(&layer), StyleItem(0), StyleItem(1), StyleItem(6)})
    a->trigger();
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MenuItemsTest, ItemsPassTheirNumberToTheFrontDrawing) {
  WDessin front;
  // A layer item names a layer the drawing has.
  while (front.drawing.Tab_Layers.Count() < 5) front.drawing.Tab_Layers.Append(Ref<Layer>::make());
  Module1::Activ_FDessin = &front;
  FontFontName font("Helvetica", 2);
  // The "other" entry passes its number on like an ordinary size.
  FontSize other(Translation::dc_Other(), 9);
  MPutOnLayer layer("Layer 4", 4);
  // Called directly rather than through trigger(): it does the work, hence the first entry in the
  // list below, and returns false.
  EXPECT_FALSE(font.Event_Action());
  other.trigger();
  layer.trigger();
  StyleItem(7)->trigger();
  EXPECT_EQ(calls, (QStringList{"DoFontFontName(2)", "DoFontSize(9)", "DoPutOnLayer(4)",
                                "Change_Pos_of_String(2)"}));
  for (WDessin* w : drawings) EXPECT_EQ(w, &front);
}

TEST_F(MenuItemsTest, AStyleItemInvertsItsCheckMark) {
  WDessin front;
  Module1::Activ_FDessin = &front;
  // The mark before the trigger decides the argument: a marked item asks for false, an unmarked
  // one for true.
  StyleItem(1)->setChecked(true);  // the selection is bold
  StyleItem(1)->trigger();
  // The mark is the drawing's to refresh, not Qt's to flip.
  EXPECT_TRUE(StyleItem(1)->isChecked());
  EXPECT_EQ(calls, (QStringList{"DoFontBold(false)", "Update_Menus_Font", "String_Selected"}));
  calls.clear();
  // The recorders refresh no marks, so the test sets them by hand, as a new selection would.
  StyleItem(1)->setChecked(false);
  StyleItem(3)->setChecked(true);
  StyleItem(1)->trigger();
  StyleItem(3)->trigger();
  EXPECT_EQ(calls, (QStringList{"DoFontBold(true)", "Update_Menus_Font", "String_Selected",
                                "DoFontUnderline(false)", "Update_Menus_Font", "String_Selected"}));
}

TEST_F(MenuItemsTest, PlainClearsEveryStyleOfTheEditorOrOfTheSelection) {
  WDessin front;
  Module1::Activ_FDessin = &front;
  // With the editor active, styles go to SetEditorStyle by number, 1 to 3, instead of to the
  // DoFont handlers.
  editing = true;
  // Plain expands into three calls that switch a style off, followed by a single refresh of the
  // menus. It does not look at the marks, unlike the italic item triggered next.
  StyleItem(0)->trigger();
  StyleItem(2)->trigger();
  EXPECT_EQ(calls, (QStringList{"Editor(1,false)", "Editor(2,false)", "Editor(3,false)",
                                "Update_Menus_Font", "String_Selected", "Editor(2,true)",
                                "Update_Menus_Font", "String_Selected"}));
  calls.clear();
  editing = false;
  StyleItem(0)->trigger();
  EXPECT_EQ(calls, (QStringList{"DoFontBold(false)", "DoFontItalic(false)",
                                "DoFontUnderline(false)", "Update_Menus_Font", "String_Selected"}));
  calls.clear();
  FontStyle outside("?", 7);  // changes nothing, but the marks are refreshed
  outside.trigger();
  EXPECT_EQ(calls, (QStringList{"Update_Menus_Font", "String_Selected"}));
}

TEST_F(MenuItemsTest, WindowItemsShowTheirOwnDrawing) {
  auto a = Ref<WDessin>::make();
  auto b = Ref<WDessin>::make();
  a->SetTitle("Untitled");
  b->SetTitle("Untitled");  // the same title: identity tells them apart
  MWindows itemA(a);
  MWindows itemB(b);
  itemA.setText(a->Title());
  itemB.setText(b->Title());
  EXPECT_TRUE(itemA.IsWindow(a.get()));
  EXPECT_FALSE(itemA.IsWindow(b.get()));
  EXPECT_FALSE(itemA.IsWindow(nullptr));
  // Activ_FDessin is null here: a window item works on the drawing it was made with, not on the
  // front one.
  itemB.trigger();
  EXPECT_EQ(calls, QStringList{"ShowWindow"});
  EXPECT_EQ(drawings, QList<WDessin*>{b.get()});
  // Triggering marks the item itself. The mark of the other window's item is not touched.
  EXPECT_TRUE(itemB.isChecked());
  EXPECT_FALSE(itemA.isChecked());
}

TEST_F(MenuItemsTest, AWindowItemWithoutItsDrawingBeepsTwice) {
  // Counts the beeps, so it has to be in place before the trigger.
  ScopedServices services;
  MWindows item(nullptr);
  // With no drawing to show, the item neither calls ShowWindow nor takes a mark.
  item.trigger();
  EXPECT_EQ(services->beeps, 2);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_FALSE(item.isChecked());
}

}  // namespace
