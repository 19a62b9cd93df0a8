/*
 * Checks Module1's interface helpers: palette placement on displays, line cap and join settings,
 * font family grouping and window opacity. The placement and line tests pass everything in as
 * arguments, while the font tests work on the shared lists Module1::fontFamilyNames and
 * Module1::fontFNamesAvailable, which the FontFamilies fixture clears. The opacity test creates a
 * real QWidget, so a QApplication has to exist first.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include "core/Module1.h"
#include "ui/Module1_InterfaceHelpers.h"

namespace {

TEST(InterfaceHelpers, APaletteMustStayReachableOnADisplay) {
  // The area spans x 0 to 1440 and y 25 to 900. For a palette 100 wide, the limits are 1440 - 10 =
  // 1430 and 10 - 100 = -90 across, and 25 - 15 = 10 and 900 - 10 = 890 down.
  const QList<QRect> one = {QRect(0, 25, 1440, 875)};
  const struct {
    int x, y;
    bool accepted;
  } cases[] = {
      {1430, 100, true}, {1431, 100, false},  // left edge 10 inside the right edge
      {-90, 100, true},  {-91, 100, false},   // right edge 10 inside the left edge
      {100, 10, true},   {100, 9, false},     // top at most 15 above the area
      {100, 890, true},  {100, 891, false},   // top edge 10 above the bottom
  };
  for (const auto& c : cases)
    EXPECT_EQ(Module1::Test_Position_Screen(c.x, c.y, 100, 200, one), c.accepted)
        << c.x << "," << c.y;
  const QList<QRect> two = {QRect(0, 25, 1440, 875), QRect(1440, 0, 1920, 1080)};
  // x = 2000 is off the first display but inside the second, which runs from 1440 to 3360; one
  // match is enough. x = 4000 is past both.
  EXPECT_TRUE(Module1::Test_Position_Screen(2000, 500, 100, 200, two));
  EXPECT_FALSE(Module1::Test_Position_Screen(4000, 500, 100, 200, two));
  // With no displays, even a position that fits the first one is refused.
  EXPECT_FALSE(Module1::Test_Position_Screen(100, 100, 100, 200, {}));
}

TEST(InterfaceHelpers, LineCapAndJoinSettings) {
  using Cap = Graphics::LineCap;
  using Join = Graphics::LineJoin;
  // Cap and join do not run in parallel: 2 is a round cap but a miter join. Values outside 1 to 3
  // act like 3.
  const struct {
    std::int64_t setting;
    Cap cap;
    Join join;
  } cases[] = {{1, Cap::Flat, Join::Bevel},   {2, Cap::Round, Join::Miter},
               {3, Cap::Square, Join::Round}, {0, Cap::Square, Join::Round},
               {4, Cap::Square, Join::Round}, {-1, Cap::Square, Join::Round}};
  for (const auto& c : cases) {
    EXPECT_EQ(Module1::SetLineCap(c.setting), c.cap) << c.setting;
    EXPECT_EQ(Module1::SetLineJoin(c.setting), c.join) << c.setting;
  }
}

class FontFamilies : public ::testing::Test {
 protected:
  void SetUp() override { Module1::fontFamilyNames.clear(); }
  void TearDown() override {
    Module1::fontFamilyNames.clear();
    Module1::fontFNamesAvailable.clear();
  }
};

TEST_F(FontFamilies, StylesFoldIntoTheirFamilyUnlessTheNameEndsInNextNewOrNeue) {
  // A name folds when it begins with a family listed before it, with case counting and no space
  // required, so FuturaCond joins Futura. Helvetica Neue stays separate because of its ending, and
  // then takes in Helvetica Neue Bold. The resulting families are sorted without regard to case.
  const struct {
    QStringList fonts;
    QStringList families;
  } cases[] = {
      {{"Helvetica", "Helvetica Bold", "Helvetica Neue", "Helvetica Neue Bold", "Courier",
        "Courier New"},
       {"Courier", "Courier New", "Helvetica", "Helvetica Neue"}},
      {{"Avenir", "Avenir Light", "Avenir Next", "Avenir Next Bold"}, {"Avenir", "Avenir Next"}},
      {{"Arial", "Arial Black", "Arial Italic"}, {"Arial"}},
      {{"Futura", "FuturaCond"}, {"Futura"}},
      // A style listed before its family's plain name starts a family.
      {{"Gill Sans Bold", "Gill Sans"}, {"Gill Sans", "Gill Sans Bold"}},
      {{"optima", "Optima Bold"}, {"optima", "Optima Bold"}},  // case counts
      {{"beta", "Alpha", "alpha two"}, {"Alpha", "alpha two", "beta"}},
  };
  for (const auto& c : cases) {
    // Keeps families from the previous case out of this result.
    Module1::fontFamilyNames.clear();
    Module1::buildFontFamilyTab(c.fonts);
    EXPECT_EQ(Module1::fontFamilyNames, c.families) << c.fonts.join("|").toStdString();
  }
  Module1::fontFamilyNames.clear();
  Module1::buildFontFamilyTab(QStringList{});
  EXPECT_TRUE(Module1::fontFamilyNames.isEmpty());
}

TEST_F(FontFamilies, TheInstalledFontsGiveSortedFamilies) {
  // The installed fonts differ between machines, so only the order can be checked.
  Module1::buildFontFamilyTab();
  QStringList sorted = Module1::fontFamilyNames;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(Module1::fontFamilyNames, sorted);
}

TEST_F(FontFamilies, AFamilyIsCheckedWhateverItsCase) {
  EXPECT_FALSE(Module1::isThisFontChecked("Helvetica"));
  Module1::fontFNamesAvailable = {"Courier", "Helvetica"};
  EXPECT_TRUE(Module1::isThisFontChecked("helvetica"));
  EXPECT_TRUE(Module1::isThisFontChecked("Courier"));
  // The whole name has to match; having Courier in the list is not enough.
  EXPECT_FALSE(Module1::isThisFontChecked("Courier New"));
}

TEST(InterfaceHelpers, WindowOpacity) {
  QWidget palette;
  // The result is false although the opacity is applied, so it does not signal success.
  EXPECT_FALSE(Module1::setWindowTransparent(&palette, 0.9f));
  // Qt stores a widget's opacity in steps of 1/255, so 0.9 comes back as 229/255, about 0.898,
  // whereas 1.0 is exact.
  EXPECT_NEAR(palette.windowOpacity(), 0.9, 0.01);
  EXPECT_FALSE(Module1::setWindowTransparent(&palette, 1.0f));
  EXPECT_EQ(palette.windowOpacity(), 1.0);
}

}  // namespace
