// The script palette's rules on the headless view: its height and button
// places for the table, the pressed button through a click and its
// release, the high-resolution picture names, the buttons rebuilt after a
// reload, the move back onto a display and the place kept.
#include "core/ScriptTools.h"

#include <gtest/gtest.h>

#include "core/Module1.h"
#include "support/ScriptedServices.h"

namespace {

class ScriptToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ScriptTools::links;
    ScriptTools::links = {};
    ScriptTools::links.Count = [this] { return count; };
    ScriptTools::links.EntryAt = [](std::int64_t i) {
      return ScriptTools::Entry{i % 2 == 0, false, QString("up%1.png").arg(i),
                                QString("down%1.png").arg(i)};
    };
    ScriptTools::links.ExecuteScript = [this](std::int64_t i) { started.push_back(i); };
  }
  void TearDown() override { ScriptTools::links = saved_; }

  std::int64_t count = 0;
  std::vector<std::int64_t> started;
  ScriptTools palette;
  ScopedServices ui;

 private:
  ScriptTools::Links saved_;
};

TEST_F(ScriptToolsTest, TheHeightFollowsTheNumberOfScripts) {
  const std::pair<std::int64_t, int> heights[] = {{0, 30}, {1, 54}, {2, 54}, {3, 78}, {5, 102}};
  for (const auto& [n, height] : heights) {
    count = n;
    palette.Event_Opening();
    EXPECT_EQ(palette.view().Bounds().height(), height) << n;
    EXPECT_EQ(palette.view().Bounds().width(), 56);
    EXPECT_EQ(palette.view().buttons, n);
  }
  const std::pair<std::int64_t, QPoint> places[] = {
      {0, {0, 30}}, {1, {28, 30}}, {2, {0, 54}}, {5, {28, 78}}};
  for (const auto& [i, at] : places) EXPECT_EQ(ScriptTools::ButtonPosition(i), at) << i;
}

TEST_F(ScriptToolsTest, HighResolutionNamesTakeTheMarkBeforeTheLastDot) {
  const std::pair<const char*, const char*> names[] = {{"a.b.png", "a.b@2x.png"},
                                                       {"icon.bmp", "icon@2x.bmp"},
                                                       {".png", "@2x.png"},
                                                       {"name", "name@2x"}};
  for (const auto& [name, high] : names)
    EXPECT_EQ(ScriptTools::HighResName(name), QString(high)) << name;
}

TEST_F(ScriptToolsTest, AReloadRebuildsTheButtonsForTheNewTable) {
  count = 3;
  palette.Event_Opening();
  const std::int64_t pressedBefore = palette.LastButtonDown = 2;
  EXPECT_EQ(palette.IconName(2), "down2.png");
  count = 1;
  palette.Reload();
  EXPECT_EQ(palette.view().buttons, 1);
  EXPECT_EQ(palette.view().Bounds().height(), 54);
  EXPECT_NE(palette.LastButtonDown, pressedBefore);  // no button past the table stays pressed
  EXPECT_EQ(palette.IconName(2), "");
  palette.BScript_MouseUp(2, false);  // a click on a button that went
  EXPECT_TRUE(started.empty());
}

TEST_F(ScriptToolsTest, OffEveryDisplayItComesBackAtItsCorner) {
  palette.view().SetBounds(QRect(5000, 5000, 56, 54));
  palette.Event_Activated();
  EXPECT_EQ(palette.view().Bounds().topLeft(), QPoint(4, 408));
  palette.view().SetBounds(QRect(100, 100, 56, 54));
  palette.Event_Activated();
  EXPECT_EQ(palette.view().Bounds().topLeft(), QPoint(100, 100));
}

// Where the user leaves the palette is where it opens next, at the next
// start too: a move and a deactivation note its place.
TEST_F(ScriptToolsTest, AMovedPaletteOpensWhereItWasLeft) {
  const std::int64_t x = Module1::DScriptTools_X, y = Module1::DScriptTools_Y;
  const bool opened = Module1::fl_Ouverture_finie;
  Module1::fl_Ouverture_finie = true;
  palette.view().SetBounds(QRect(300, 250, 56, 54));
  palette.Event_Moved();
  EXPECT_EQ(Module1::DScriptTools_X, 300);
  EXPECT_EQ(Module1::DScriptTools_Y, 250);
  palette.view().SetBounds(QRect(320, 260, 56, 54));
  palette.Event_Deactivated();
  palette.view().SetBounds(QRect(0, 0, 56, 54));
  palette.Event_Opening();
  EXPECT_EQ(palette.view().Bounds().topLeft(), QPoint(320, 260));
  Module1::fl_Ouverture_finie = opened;
  Module1::DScriptTools_X = x;
  Module1::DScriptTools_Y = y;
}

TEST_F(ScriptToolsTest, APressWithoutADrawingBeepsAndChangesNothing) {
  count = 2;
  Module1::Activ_FDessin = nullptr;
  EXPECT_FALSE(palette.BScript_MouseDown(1));
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(palette.LastButtonDown, -1);
}

TEST_F(ScriptToolsTest, TheReleaseRequestDuringTheClickKeepsTheButtonPressed) {
  count = 2;
  palette.LastButtonDown = 1;
  palette.PreviousButtonDown = -1;  // between a press and its click
  palette.DrawUp_BScript();
  EXPECT_EQ(palette.LastButtonDown, 1);
  palette.PreviousButtonDown = 1;  // the click is complete
  palette.DrawUp_BScript();
  EXPECT_EQ(palette.LastButtonDown, -1);
  EXPECT_EQ(palette.PreviousButtonDown, -1);
}

}  // namespace
