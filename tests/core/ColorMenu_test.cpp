/*
 * Runs the colour menu without a user. The fixture puts a hook in place of the menu's display; the
 * hook records the items and returns the one to pick, or null for a dismissal. A test sets an
 * index and a hex text, passes both to the menu by reference and then checks the record or what
 * became of the two variables. The hook is shared state, so it is taken away after each test.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QMenu>

#include "core/Module1.h"
#include "core/Translation.h"
#include "core/Module1_ColorMenu.h"
#include "platform/PopupMenu.h"

namespace {

// The tags, texts and icons run in parallel, one entry per item in menu order; checked holds the
// tags of the ticked items alone.
struct MenuSeen {
  QList<qlonglong> tags;
  QList<qlonglong> checked;
  QStringList texts;
  QList<QImage> icons;
};

class ColorMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Module1::SetPalStandart(); }
  void TearDown() override { PopupMenu::Chooser = nullptr; }

  // Pops the menu up, notes what it shows and chooses the item with the
  // tag (none: dismissed).
  Module1::ColorChoice Choose(std::int64_t& index, QString& hex, std::optional<qlonglong> tag) {
    // The hook captures the fixture's address, so it must not outlive the fixture: TearDown clears
    // it.
    PopupMenu::Chooser = [this, tag](QMenu& menu, const QPoint&) -> QAction* {
      seen = {};
      QAction* pick = nullptr;
      for (QAction* a : menu.actions()) {
        const qlonglong t = a->data().toLongLong();
        seen.tags.append(t);
        seen.texts.append(a->text());
        seen.icons.append(a->icon().pixmap(50, 20).toImage());
        if (a->isChecked()) seen.checked.append(t);
        // A tag that no item carries leaves pick null, just as no tag does.
        if (tag && t == *tag) pick = a;
      }
      return pick;
    };
    return Module1::menuChooseColor(index, hex);
  }
  MenuSeen seen;
};

TEST_F(ColorMenuTest, ShowsThirteenSwatchesAndOther) {
  std::int64_t index = 3;
  QString hex = "&h00FF00";
  Choose(index, hex, std::nullopt);
  EXPECT_EQ(seen.tags, (QList<qlonglong>{0, 1, 2, 3, 4, 5, 6, 7, 250, 251, 252, 253, 254, 255}));
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(seen.texts[i].isEmpty());
  EXPECT_EQ(seen.texts[13], Translation::dc_Other());
  // Each swatch is filled with its table colour; white has a black outline.
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(seen.icons[i].pixelColor(25, 10), Module1::mColors[seen.tags[i]]) << i;
  EXPECT_EQ(seen.icons[0].pixelColor(0, 10), QColor(0, 0, 0));
  EXPECT_EQ(seen.icons[1].pixelColor(0, 10), QColor(255, 0, 0));
  EXPECT_TRUE(seen.icons[13].isNull());
}

TEST_F(ColorMenuTest, ChecksTheCurrentColourOrOther) {
  const struct {
    std::int64_t index;
    // An index that is no swatch's tag, such as 10 or -1, ticks 255. Comparing whole lists also
    // proves that no second item is ticked.
    qlonglong checked;
  } cases[] = {{3, 3}, {250, 250}, {0, 0}, {10, 255}, {-1, 255}, {255, 255}, {-21161, 255}};
  for (const auto& c : cases) {
    std::int64_t index = c.index;
    QString hex;
    Choose(index, hex, std::nullopt);
    EXPECT_EQ(seen.checked, QList<qlonglong>{c.checked}) << c.index;
  }
}

TEST_F(ColorMenuTest, ReportsChosenOtherOrDismissed) {
  {
    std::int64_t index = -1;
    QString hex = "&h123456";
    EXPECT_EQ(Choose(index, hex, 7), Module1::ColorChoice::Chosen);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(hex, "");
  }
  {
    std::int64_t index = 5;
    QString hex = "&h0000FF";
    EXPECT_EQ(Choose(index, hex, std::nullopt), Module1::ColorChoice::Dismissed);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(hex, "&h0000FF");
  }
  {
    // "Other..." leaves the caller's colour as it was: no marker is stored,
    // so cancelling the caller's colour chooser afterwards loses nothing.
    std::int64_t index = -1;
    QString hex = "&hFF8000";
    EXPECT_EQ(Choose(index, hex, 255), Module1::ColorChoice::Other);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(hex, "&hFF8000");
    // The hex text still decides the colour: FF, 80 and 00 give 255, 128 and 0.
    EXPECT_EQ(Module1::returnColor(index, hex, 100), QColor(255, 128, 0));
  }
}

}  // namespace
