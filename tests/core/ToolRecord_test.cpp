// The tools' records: every letter's row is whole, so that pressing a letter
// again steps through its tools without a gap, and the tools that announce
// themselves to the command line or take arrow heads are the drawing ones.
#include "core/ToolRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/CursorId.h"

namespace {

TEST(ToolRecordRows, EachLetterRowRunsFromOneWithoutGapOrRepeat) {
  std::map<char, std::set<int>> ranks;
  for (const Tool::Record& r : Tool::Records()) {
    if (r.letter == 0) {
      EXPECT_EQ(r.letterRank, 0) << r.name;
      continue;
    }
    EXPECT_TRUE(ranks[r.letter].insert(r.letterRank).second) << r.name << " repeats its rank";
  }
  for (const auto& [letter, set] : ranks) {
    EXPECT_EQ(*set.begin(), 1) << letter;
    EXPECT_EQ(*set.rbegin(), static_cast<int>(set.size())) << letter;
  }
  EXPECT_EQ(ranks.size(), 12u);  // a z l r o d y q u m s h
}

TEST(ToolRecordRows, LookupAnswersOnlyThePalettesTools) {
  EXPECT_EQ(Tool::RecordOf(Tool::Arrow)->cursor, Cursor::Select);
  EXPECT_STREQ(Tool::RecordOf(Tool::RoundRectFromCentre)->command, "RdRect by center");
  EXPECT_EQ(Tool::RecordOf(Tool::LineInput), nullptr);
  EXPECT_EQ(Tool::RecordOf(Tool::SymmetryAxis), nullptr);
  EXPECT_EQ(Tool::RecordOf(Tool::Count), nullptr);
}

}  // namespace
