// The snap palette's letters and the edit palette's fold timer, headless.
#include <gtest/gtest.h>

#include "document/Attir_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "support/ScriptedServices.h"

namespace {

// Puts its own Little_Attir_Palette behind the Module1 pointer so that the label changes made by a
// key can be read back. Each test starts with ends, centres and grid on and the other three modes
// off.
class SnapLetters : public ::testing::Test {
 protected:
  void SetUp() override {
    previousLittle_ = Module1::mLittle_Attir_Palette;
    Module1::mLittle_Attir_Palette = &little;
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = true;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  }
  // The pointer must stop naming little before the fixture, which owns it, is destroyed.
  void TearDown() override { Module1::mLittle_Attir_Palette = previousLittle_; }

  // The clock is set before the key goes in, because the gap between two ticks decides whether a
  // press is a double one.
  void Type(const char* key, std::int64_t tick) {
    ui->ticks = tick;
    snaps.KeyPressed(key);
  }

  ScopedServices ui;
  Attir_Palette snaps;
  Little_Attir_Palette little;

 private:
  Little_Attir_Palette* previousLittle_ = nullptr;
};

TEST_F(SnapLetters, TheFirstGridKeyIsASinglePressWhateverTheClockReads) {
  // Ticks count from start-up: a "g" in the first half second is no
  // double press of a "g" never typed.
  for (std::int64_t tick : {0, 10, 29}) {
    SCOPED_TRACE(tick);
    // Zero stands for no earlier press. Measured as a plain difference from 0, the ticks 0, 10 and
    // 29 would all fall inside the half second.
    snaps.Last_Time = 0;
    Module1::fl_AttirGrille = true;
    Type("g", tick);
    EXPECT_FALSE(Module1::fl_AttirGrille);
    // A double press would have given this mode the grid's new value, off.
    EXPECT_TRUE(Module1::fl_AttirExt);
  }
}

TEST_F(SnapLetters, EachLetterTogglesItsModeAndADoublePressSetsAllToTheGrid) {
  // The rows run in order on one palette, so each states all six modes after its key. "g" at 1000
  // turns the grid off; "G" 30 ticks later counts as the same letter pressed twice and turns every
  // mode off with it. "x" changes nothing.
  const struct {
    const char* key;
    std::int64_t tick;
    bool ends, centres, inters, perp, tang, grid;
  } steps[] = {
      {"i", 100, true, true, true, false, false, true},
      {"P", 110, true, true, true, true, false, true},
      {"t", 120, true, true, true, true, true, true},
      {"e", 130, false, true, true, true, true, true},
      {"g", 1000, false, true, true, true, true, false},
      {"G", 1030, false, false, false, false, false, false},
      {"c", 1100, false, true, false, false, false, false},
      {"x", 1110, false, true, false, false, false, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    Type(s.key, s.tick);
    EXPECT_EQ(Module1::fl_AttirExt, s.ends);
    EXPECT_EQ(Module1::fl_AttirCentre, s.centres);
    EXPECT_EQ(Module1::fl_AttirInters, s.inters);
    EXPECT_EQ(Module1::fl_AttirPerp, s.perp);
    EXPECT_EQ(Module1::fl_AttirTang, s.tang);
    EXPECT_EQ(Module1::fl_AttirGrille, s.grid);
    // Labels 0 and 1 must follow the grid and end modes after every key, including keys that leave
    // both alone.
    EXPECT_EQ(little.Labels[0].Visible, s.grid);
    EXPECT_EQ(little.Labels[1].Visible, s.ends);
  }
}

TEST(EditPaletteFold, TheRepeatingTimerNeverRunsWithoutAPeriod) {
  const std::int64_t saved = Module1::delay_minimize;
  // Delays of 0 and -5 arm the timer at 100, while 150 and 1000 pass through unchanged.
  const struct {
    std::int64_t delay;
    int armed;
  } cases[] = {{1000, 1000}, {0, 100}, {-5, 100}, {150, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    // A new palette for each case keeps foldStarts at zero until Minimize(true).
    Edit_Palette p;
    Module1::delay_minimize = c.delay;
    p.Minimize(false);
    EXPECT_EQ(p.view().foldStarts, 0);
    p.Minimize(true);
    EXPECT_EQ(p.view().foldDelay, c.armed);
  }
  Module1::delay_minimize = saved;
}

}  // namespace
