// Where floating palettes go on a screen: whole on it, and clear of the
// palettes placed before them where there is room; the menu items they
// share for their shortcuts.
#include "platform/FloatingWindows.h"

#include <gtest/gtest.h>

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// The palettes' first places with their unfolded outer sizes (title bar
// included), in the order they are placed.
const QRect kFirstPlaces[] = {
    {5, 25, 30, 287},      // tools
    {60, 310, 101, 42},    // snap strip
    {482, 269, 349, 82},   // pointer position
    {35, 555, 272, 42},    // layers strip
    {60, 385, 92, 170},    // text
    {340, 555, 162, 322},  // attributes
    {350, 765, 174, 324},  // edit
};

TEST(FloatingWindowsPlaceTest, PalettesOpenWholeOnTheScreenAndClearOfEachOther) {
  for (const QRect screen : {QRect(0, 0, 1600, 1000), QRect(0, 0, 1024, 768)}) {
    SCOPED_TRACE(screen.width());
    QList<QRect> taken;
    for (const QRect& wanted : kFirstPlaces) {
      const QRect placed(FloatingWindows::Free(wanted, screen, taken), wanted.size());
      EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
      for (const QRect& t : taken) EXPECT_FALSE(placed.intersects(t)) << placed.y();
      taken.append(placed);
    }
    // Those already whole and clear stay where they were asked.
    EXPECT_EQ(taken[0], kFirstPlaces[0]);
    EXPECT_EQ(taken[2], kFirstPlaces[2]);
  }
}

TEST(FloatingWindowsPlaceTest, AWindowPastAnEdgeMovesTheLeastToLieWhole) {
  const QRect screen(0, 25, 1024, 743);
  struct Case {
    QRect frame;
    QPoint expected;
  };
  const Case cases[] = {
      {{350, 765, 174, 324}, {350, 444}},  // below the bottom
      {{900, 100, 200, 50}, {824, 100}},   // past the right
      {{-40, 0, 200, 50}, {0, 25}},        // above and left
      {{10, 10, 2000, 900}, {0, 25}},      // larger than the screen
      {{100, 100, 200, 200}, {100, 100}},  // inside already
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatingWindows::Whole(c.frame, screen), c.expected)
        << c.frame.x() << "," << c.frame.y();
}

// A window of the user's (the script editor, 625 x 513 outside) on a screen
// of 1366 x 768 that the palettes (as the larger interface size arranges
// them) leave no room for as a whole: it goes where its text and its row of
// buttons are clear of them, moved the least; where they are clear already
// it stays; on a display too full even for those, it goes where the least
// of them is covered.
TEST(FloatingWindowsPlaceTest, AWindowWithNoRoomKeepsItsWorkingPartsClear) {
  const QRect screen(0, 0, 1366, 768);
  const QList<QRect> palettes = {
      {5, 24, 42, 437},      // tools
      {210, 294, 58, 195},   // scripts
      {59, 290, 150, 51},    // snap strip
      {442, 361, 137, 260},  // text, unfolded
      {34, 535, 407, 51},    // layers strip
      {854, 462, 270, 306},  // attributes, unfolded
      {582, 294, 260, 455},  // edit, unfolded
      {844, 249, 522, 111},  // pointer position
  };
  const QRect editor(60, 40, 625, 513);
  // Its text and its buttons, where they lie in it.
  const QList<QRect> parts = {{76, 245, 593, 271}, {329, 525, 338, 20}};
  auto coveredBy = [](const QRect& r, const QList<QRect>& taken) {
    qint64 sum = 0;
    for (const QRect& t : taken) {
      const QRect both = r.intersected(t);
      if (!both.isEmpty()) sum += qint64(both.width()) * both.height();
    }
    return sum;
  };
  const struct {
    const char* what;
    QList<QRect> taken;
    bool clear;
  } cases[] = {
      {"all but the edit and attributes palettes", palettes.mid(0, 5) << palettes[7], true},
      {"every palette", palettes, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(
        coveredBy(QRect(FloatingWindows::Free(editor, screen, c.taken), editor.size()), c.taken),
        0);
    bool clearFound = !c.clear;
    const QPoint at = FloatingWindows::FreeForParts(editor, screen, c.taken, parts, &clearFound);
    EXPECT_EQ(clearFound, c.clear);
    EXPECT_TRUE(screen.contains(QRect(at, editor.size()))) << at.x() << "," << at.y();
    qint64 partsCovered = 0, partsCoveredAsked = 0;
    for (const QRect& part : parts) {
      partsCovered += coveredBy(part.translated(at - editor.topLeft()), c.taken);
      partsCoveredAsked += coveredBy(part, c.taken);
    }
    if (c.clear)
      EXPECT_EQ(partsCovered, 0) << at.x() << "," << at.y();
    else
      EXPECT_LT(partsCovered, partsCoveredAsked) << at.x() << "," << at.y();
  }

  // Clear already, where it was asked: it stays.
  const QRect clearAlready(300, 0, 625, 513);
  const QList<QRect> partsThere = {{316, 0, 300, 100}};
  EXPECT_EQ(FloatingWindows::FreeForParts(clearAlready, screen, palettes, partsThere),
            clearAlready.topLeft());
}

// The palettes as each size arranged them on a screen (their outer
// rectangles unfolded, and as they show: a folded one is its title bar),
// and the script editor (623 x 510 outside, all of its content worked
// with) opened as windows are: whole and clear of them where there is
// room; else the palettes over it step aside, where the others stand or,
// where that leaves one over another, all of them anew. The editor lies
// whole and in view, each palette whole on the screen and clear of it,
// and none over another: neither moved nor lying over a moved one.
TEST(FloatingWindowsPlaceTest, TheScriptEditorOpensInViewWithThePalettesClearOfEachOther) {
  struct Palette {
    QRect room;
    int shownHeight;  // a folded palette shows its title bar only
  };
  const struct {
    const char* what;
    QRect screen;
    QList<Palette> palettes;
    QPoint asked;  // where the editor's frame was when it closed
    bool stepAside;
  } cases[] = {
      {"size 1 on 1366 x 768",
       {0, 0, 1366, 768},
       {{{4, 5, 30, 286}, 286},
        {{1, 295, 58, 195}, 195},     // scripts
        {{60, 288, 99, 42}, 42},      // snap strip
        {{59, 361, 92, 171}, 22},     // text, folded
        {{35, 533, 270, 42}, 42},     // layers strip
        {{853, 535, 181, 211}, 22},   // attributes, folded
        {{1035, 445, 174, 323}, 22},  // edit, folded
        {{995, 249, 349, 81}, 81}},   // pointer position
       {59, 40},
       false},
      // The edit palette placed aside over the pointer position palette,
      // the snap palette under the layers strip.
      {"size 1.5 on 1366 x 768",
       {0, 0, 1366, 768},
       {{{4, 42, 44, 418}, 418},
        {{210, 295, 58, 195}, 195},
        {{59, 290, 150, 51}, 51},
        {{442, 361, 137, 246}, 22},
        {{34, 535, 407, 51}, 51},
        {{853, 462, 270, 306}, 22},
        {{582, 294, 260, 474}, 22},
        {{844, 249, 522, 111}, 111}},
       {59, 40},
       true},
      {"size 1.5 on 1366 x 768, the editor at the right",
       {0, 0, 1366, 768},
       {{{4, 42, 44, 418}, 418},
        {{210, 295, 58, 195}, 195},
        {{59, 290, 150, 51}, 51},
        {{442, 361, 137, 246}, 22},
        {{34, 535, 407, 51}, 51},
        {{853, 462, 270, 306}, 22},
        {{582, 294, 260, 474}, 22},
        {{844, 249, 522, 111}, 111}},
       {740, 160},
       true},
      {"size 1.5 on 1366 x 768, the tool palette open for good",
       {0, 0, 1366, 768},
       {{{4, 42, 212, 418}, 418},
        {{218, 295, 58, 195}, 195},
        {{278, 290, 150, 51}, 51},
        {{442, 361, 137, 246}, 22},
        {{34, 535, 407, 51}, 51},
        {{853, 462, 270, 306}, 22},
        {{582, 294, 260, 474}, 22},
        {{844, 249, 522, 111}, 111}},
       {59, 40},
       true},
      {"size 1.5 on 1600 x 1000",
       {0, 0, 1600, 1000},
       {{{4, 44, 44, 418}, 418},
        {{210, 294, 58, 195}, 195},
        {{59, 290, 150, 51}, 51},
        {{59, 587, 137, 246}, 22},
        {{34, 535, 407, 51}, 51},
        {{1088, 535, 270, 306}, 22},
        {{826, 526, 260, 474}, 22},
        {{1078, 249, 522, 111}, 111}},
       {59, 40},
       false},
  };
  const QSize editor(623, 510);
  // Its content under its title bar.
  const QRect content(1, 20, 621, 489);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QList<QRect> rooms, shown;
    for (const Palette& p : c.palettes) {
      rooms << p.room;
      shown << QRect(p.room.topLeft(), QSize(p.room.width(), p.shownHeight));
    }
    const QRect frame(c.asked, editor);
    const FloatingWindows::Opening o =
        FloatingWindows::OpenAmong(frame, {content.translated(c.asked)}, rooms, shown, c.screen);
    ASSERT_EQ(o.places.size(), rooms.size());
    const QRect placed(o.at, editor);
    const QRect worked = content.translated(o.at);
    EXPECT_TRUE(c.screen.contains(placed)) << o.at.x() << "," << o.at.y();
    QList<QPoint> own;
    for (const QRect& r : rooms) own << r.topLeft();
    EXPECT_EQ(o.places != own, c.stepAside);
    QList<QRect> now;
    for (qsizetype i = 0; i < rooms.size(); ++i) now << QRect(o.places[i], rooms[i].size());
    for (qsizetype i = 0; i < rooms.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(c.screen.contains(now[i])) << now[i].x() << "," << now[i].y();
      EXPECT_FALSE(now[i].intersects(worked)) << now[i].x() << "," << now[i].y();
      for (qsizetype j = 0; j < rooms.size(); ++j) {
        const bool eitherMoved = o.places[i] != own[i] || o.places[j] != own[j];
        EXPECT_TRUE(j == i || !eitherMoved || !now[i].intersects(now[j])) << j;
      }
    }
    // Asked where the palettes find room aside, it opens there.
    EXPECT_TRUE(c.asked != QPoint(740, 160) || o.at == c.asked) << o.at.x() << "," << o.at.y();
  }
}

// Palettes that found room each in turn beside those before them are kept
// so; where the first ones leave a later one no room (a small palette in
// the middle of a screen a large one only fits with it in a corner), all
// find places anew, each whole and clear of the others and of what is
// fixed; where no such places exist there is no arrangement.
TEST(FloatingWindowsPlaceTest, PalettesArrangedTogetherFindTheRoomEachInTurnLeavesNone) {
  const QRect screen(0, 0, 300, 200);
  const QList<QRect> smallThenLarge = {{100, 50, 100, 100}, {0, 0, 200, 200}};
  // Each in turn: the large one finds no place clear of the small one.
  {
    const QRect small(FloatingWindows::Free(smallThenLarge[0], screen, {}), QSize(100, 100));
    const QRect large(FloatingWindows::Free(smallThenLarge[1], screen, {small}), QSize(200, 200));
    ASSERT_TRUE(small.intersects(large));
  }
  const struct {
    const char* what;
    QList<QRect> rooms;
    QList<QRect> fixed;
    bool found;
  } cases[] = {
      {"clear already", {{0, 0, 100, 100}, {150, 0, 100, 100}}, {}, true},
      {"the small one in the way", smallThenLarge, {}, true},
      {"a fixed strip on top", {{0, 40, 100, 100}, {150, 40, 100, 100}}, {{0, 0, 300, 30}}, true},
      {"too large for the screen together", {{0, 0, 200, 200}, {100, 0, 200, 200}}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QList<QPoint>> places = FloatingWindows::Arrange(c.rooms, screen, c.fixed);
    ASSERT_EQ(places.has_value(), c.found);
    if (!places) continue;
    QList<QRect> now;
    for (qsizetype i = 0; i < c.rooms.size(); ++i) now << QRect((*places)[i], c.rooms[i].size());
    for (qsizetype i = 0; i < now.size(); ++i) {
      EXPECT_TRUE(screen.contains(now[i])) << i;
      for (const QRect& f : c.fixed) EXPECT_FALSE(now[i].intersects(f)) << i;
      for (qsizetype j = i + 1; j < now.size(); ++j) EXPECT_FALSE(now[i].intersects(now[j]));
    }
    EXPECT_TRUE(c.what != std::string("clear already") || now == c.rooms);
  }
}

}  // namespace

// A menu's item shared with the palettes, for its shortcut, is looked up
// among those already shared, not looked for: sharing n items costs n
// steps whatever was shared before, and each reaches every palette shown
// or hidden until it is unshared.
TEST(FloatingWindowsShareTest, ItemsAreSharedAndUnsharedAtTheCostOfEach) {
  QWidget palette(nullptr, Qt::Tool);
  std::vector<std::unique_ptr<QAction>> made;
  auto share = [&](int n) {
    return TestSupport::WorkOf([&] {
      for (int i = 0; i < n; ++i) {
        made.push_back(std::make_unique<QAction>());
        FloatingWindows::ShareAction(made.back().get());
      }
    });
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(500, share));
  ASSERT_EQ(made.size(), 2500u);
  EXPECT_TRUE(palette.actions().contains(made.front().get()));
  EXPECT_TRUE(palette.actions().contains(made.back().get()));
  // Shared twice, an item is held once.
  const qsizetype held = palette.actions().size();
  FloatingWindows::ShareAction(made.front().get());
  EXPECT_EQ(palette.actions().size(), held);
  for (const auto& a : made) FloatingWindows::UnshareAction(a.get());
  EXPECT_FALSE(palette.actions().contains(made.front().get()));
  EXPECT_EQ(palette.actions().size(), held - 2500);
}
