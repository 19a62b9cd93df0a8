// The tools' records: every letter's row is whole, so that pressing a letter
// again steps through its tools without a gap, and the tools that announce
// themselves to the command line or take arrow heads are the drawing ones.
#include "core/ToolRecord.h"

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <map>
#include <set>
#include <string>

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

// Every palette tool can be chosen and drawn on its button, and each Tools
// menu item leads back to its own tool.
TEST(ToolRecordRows, EachToolHasItsChoiceIconAndOwnMenuItem) {
  std::set<std::string> items;
  for (const Tool::Record& r : Tool::Records()) {
    EXPECT_NE(r.choose, nullptr) << r.name;
    EXPECT_NE(r.icon, nullptr) << r.name;
    if (!r.menuItem) continue;
    EXPECT_TRUE(items.insert(r.menuItem).second) << r.menuItem << " names two tools";
    const Tool::Record* back = Tool::OfMenuItem(QString::fromLatin1(r.menuItem));
    ASSERT_NE(back, nullptr) << r.menuItem;
    EXPECT_EQ(back->id, r.id) << r.menuItem;
  }
  EXPECT_EQ(Tool::OfMenuItem("Select_Nothing"), nullptr);
}

// The states set from elsewhere answer as the tools they stand for: a
// script's line snaps like the line tool, the mirror axis leaves the
// selection in place; a number that names nothing has no trait.
TEST(ToolRecordRows, StatesAnswerTheirTraits) {
  const struct {
    Tool::Id id;
    Tool::Trait trait;
    bool has;
  } cases[] = {
      {Tool::LineInput, Tool::SnapsPerpendicular, true},
      {Tool::LineInput, Tool::SnapsTangent, true},
      {Tool::LineInput, Tool::ScriptInput, true},
      {Tool::RectangleInput, Tool::ScriptInput, true},
      {Tool::RectangleInput, Tool::SnapsPerpendicular, false},
      {Tool::SymmetryAxis, Tool::LeavesSelectionInPlace, true},
      {Tool::SymmetryAxis, Tool::ScriptInput, false},
      {Tool::Line, Tool::SnapsPerpendicular, true},
      {Tool::Rect, Tool::SnapsPerpendicular, false},
      {Tool::FromNumber(-1), Tool::Home, false},
      {Tool::Count, Tool::IgnoresGrid, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tool::Has(c.id, c.trait), c.has)
        << Tool::Number(c.id) << " trait " << static_cast<std::uint64_t>(c.trait);
}

}  // namespace
