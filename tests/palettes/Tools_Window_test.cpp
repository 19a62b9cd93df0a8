// The palette's window: clicks on its buttons choose tools, a double click
// opens the options once the timer has run, and the window mirrors the
// palette's width.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "palettes/ToolsPaletteWindow.h"
#include "palettes/Tools_PaletteTestSupport.h"

namespace {

ToolsPaletteWindow::Tools* Button(ToolsPaletteWindow& w, std::int64_t i) {
  for (auto* b : w.findChildren<ToolsPaletteWindow::Tools*>())
    if (b->Index() == i) return b;
  return nullptr;
}

}  // namespace

TEST_F(ToolsPaletteTest, WindowButtonsChooseToolsAndOpenOptions) {
  Module1::fl_tools_retractable = false;
  Front();
  {
    ToolsPaletteWindow w(tools);
    EXPECT_EQ(w.width(), 140);
    EXPECT_EQ(w.height(), 265);
    EXPECT_EQ(w.windowTitle(), "Tools");
    ASSERT_NE(Button(w, 3), nullptr);
    EXPECT_EQ(Button(w, 38)->geometry(), QRect(56, 241, 28, 24));
    EXPECT_FALSE(w.grab().isNull());  // every button paints

    QTest::mouseClick(Button(w, 3), Qt::LeftButton);
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), 3);
    EXPECT_EQ(Module1::IDCursor, 256);

    // A double click starts the palette's timer; the options open when it
    // runs out, not at once.
    const std::int64_t starts = tools.Timer1.Starts;
    QTest::mouseDClick(Button(w, 11), Qt::LeftButton);
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), 11);
    EXPECT_TRUE(rec->calls.filter("Dialog").isEmpty());
    EXPECT_GT(tools.Timer1.Starts, starts);
    tools.Timer1_Action();
    EXPECT_EQ(rec->calls.filter("Dialog"), QStringList{"DialogConstrainAngles"});

    tools.view().SetBounds(QRect(5, 25, Tools_Palette::CollapsedWidth(), 265));
    EXPECT_EQ(w.width(), 28);
    EXPECT_TRUE(tools.IsCollapsed());
  }
  // Without its window the palette goes on headless.
  tools.DoSelectTools(Tool::FromNumber(5));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 5);
  EXPECT_GE(tools.view().windowRepaints, 1);
}

// The palette is a tool window that is never active while the user draws:
// its help tags show all the same. A tool not built yet is a disabled
// button that keeps its help tag and takes no click.
TEST_F(ToolsPaletteTest, HelpTagsShowWithoutAClickAndUnbuiltButtonsAreDisabled) {
  Module1::fl_tools_retractable = false;
  Front();
  ToolsPaletteWindow w(tools);
  EXPECT_TRUE(w.testAttribute(Qt::WA_AlwaysShowToolTips));
  EXPECT_FALSE(Button(w, 3)->toolTip().isEmpty());
  QTest::mouseClick(Button(w, 3), Qt::LeftButton);
  ASSERT_EQ(Tool::Number(tools.Tool_Selected), 3);
  for (std::int64_t t = 0; t < Tools_Palette::ButtonCount; ++t)
    EXPECT_EQ(Button(w, t)->isEnabled(), Tools_Palette::IsBuilt(Tool::FromNumber(t))) << t;
  EXPECT_FALSE(Button(w, 1)->toolTip().isEmpty());
  QTest::mouseClick(Button(w, 41), Qt::LeftButton);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 41);
}
