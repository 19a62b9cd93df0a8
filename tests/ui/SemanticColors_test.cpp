/*
 * Checks how colour components and system colours become a QColor, how the macOS version is
 * classified, and how named interface colours follow the application's palette. Expected values
 * are written as transparency, the reverse of Qt's alpha. The palette belongs to the whole
 * application, so tests that change it use a fixture that saves it first and restores it
 * afterwards.
 */
#include "ui/SemanticColors.h"

#include <gtest/gtest.h>

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

namespace {

// Takes transparency, where 0 is opaque and 255 invisible, so an alpha of 128 is expected as 127.
void ExpectColour(const QColor& c, int r, int g, int b, int transparency) {
  EXPECT_EQ(c.red(), r);
  EXPECT_EQ(c.green(), g);
  EXPECT_EQ(c.blue(), b);
  EXPECT_EQ(255 - c.alpha(), transparency);
}

// 0.25 × 255 = 63.75 gives 63, and 0.999 × 255 = 254.745 gives 254. The transparency is cut too:
// half is 127, so the alpha ends at 128.
TEST(SemanticColors, ComponentsAreTruncatedNotRounded) {
  ExpectColour(SemanticColors::ComponentsToColor(0.5, 0.25, 1.0, 0.5), 127, 63, 255, 127);
  ExpectColour(SemanticColors::ComponentsToColor(0.999, 0, 0, 1), 254, 0, 0, 0);
  ExpectColour(SemanticColors::ComponentsToColor(0, 0, 0, 0), 0, 0, 0, 255);
}

TEST(SemanticColors, SystemColoursKeepTheirBytes) {
  // Goes through every byte value, because a detour through fractions that are then truncated
  // could lose a step for some of them.
  for (int v = 0; v < 256; ++v)
    ExpectColour(SemanticColors::NSColorToColor(QColor(v, 255 - v, v / 2, 255)), v, 255 - v, v / 2,
                 0);
  ExpectColour(SemanticColors::NSColorToColor(QColor(10, 20, 30, 128)), 10, 20, 30, 127);
  ExpectColour(SemanticColors::NSColorToColor(QColor()), 255, 0, 0, 0);  // none: red
  // A colour given as hue, saturation and value has to arrive as red, green and blue.
  ExpectColour(SemanticColors::NSColorToColor(QColor::fromHsv(0, 255, 255)), 255, 0, 0, 0);
}

TEST(SemanticColors, OlderMacOsVersionsUseTheirOwnRule) {
  using V = SemanticColors::OSVersionInfo;
  EXPECT_TRUE(SemanticColors::IsMac10_10To10_13(V{10, 10, 0}));
  EXPECT_TRUE(SemanticColors::IsMac10_10To10_13(V{10, 13, 6}));
  EXPECT_FALSE(SemanticColors::IsMac10_10To10_13(V{10, 9, 5}));
  EXPECT_FALSE(SemanticColors::IsMac10_10To10_13(V{10, 14, 0}));
  // The minor number 12 lies within 10 to 13, so this fails unless the major number is checked as
  // well.
  EXPECT_FALSE(SemanticColors::IsMac10_10To10_13(V{11, 12, 0}));
  EXPECT_FALSE(SemanticColors::IsMac10_10To10_13(V{0, 0, 0}));
  // Not such a system here: the shadow colour is the fixed grey, asked the
  // same way every time.
  ASSERT_FALSE(SemanticColors::IsMac10_10To10_13(SemanticColors::MacOSVersionInfo()));
  ExpectColour(SemanticColors::controlShadowColor(), 141, 141, 141, 0);
  EXPECT_EQ(SemanticColors::MacMajorVersion(), SemanticColors::MacOSVersionInfo().major);
}

class PaletteColours : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = QApplication::palette(); }
  void TearDown() override { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

TEST_F(PaletteColours, FollowTheApplicationPalette) {
  QPalette p = QApplication::palette();
  p.setColor(QPalette::Text, QColor(10, 20, 30));
  p.setColor(QPalette::HighlightedText, QColor(40, 50, 60));
  p.setColor(QPalette::Mid, QColor(70, 80, 90));
  // This colour is read from the inactive group, so it is set there alone. The calls above name no
  // group and set all of them.
  p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(1, 2, 3));
  QApplication::setPalette(p);
  ExpectColour(SemanticColors::textColor(), 10, 20, 30, 0);
  ExpectColour(SemanticColors::selectedMenuItemTextColor(), 40, 50, 60, 0);
  ExpectColour(SemanticColors::gridColor(), 70, 80, 90, 0);
  ExpectColour(SemanticColors::unemphasizedSelectedContentBackgroundColor(), 1, 2, 3, 0);
}

// Dark is judged from the palette's text and window colours: 0 on 239 is light, 230 on 45 is dark.
TEST_F(PaletteColours, DarkAppearanceIsLightTextOnADarkWindow) {
  QPalette light = QApplication::palette();
  light.setColor(QPalette::Window, QColor(239, 239, 239));
  light.setColor(QPalette::WindowText, QColor(0, 0, 0));
  QApplication::setPalette(light);
  EXPECT_FALSE(SemanticColors::IsDarkAppearance());
  // Starts from the light palette, so these two colours alone make the difference.
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  EXPECT_TRUE(SemanticColors::IsDarkAppearance());
}

}  // namespace
