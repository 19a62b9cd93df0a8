/*
 * Checks the colour table in Module1 and the two lookups built on it: from a colour to the nearest
 * index, and from an index or a text plus an opacity to a colour. The results also depend on
 * global state, namely dark mode, the printing flag and the front drawing. The fixture therefore
 * sets all of it before each test and again after, and rebuilds the table because one test empties
 * it.
 */
#include "core/Module1_Colors.h"

#include <gtest/gtest.h>

#include "core/Module1.h"
#include "document/WDessin.h"

namespace {

class ColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::SetPalStandart();
    Module1::g_IsDarkMode = false;
    Module1::fl_Imprimante = false;
    Module1::Activ_FDessin = nullptr;
  }
  void TearDown() override {
    Module1::g_IsDarkMode = false;
    Module1::fl_Imprimante = false;
    Module1::Activ_FDessin = nullptr;
    Module1::SetPalStandart();
  }
};

struct Rgb {
  int r, g, b;
};

// The alpha defaults to opaque, which is what an opacity of 100 gives.
void ExpectRgb(const QColor& c, Rgb want, int alpha = 255) {
  EXPECT_EQ(c.red(), want.r);
  EXPECT_EQ(c.green(), want.g);
  EXPECT_EQ(c.blue(), want.b);
  EXPECT_EQ(c.alpha(), alpha);
}

TEST_F(ColorsTest, TableHoldsTheStandardColours) {
  // 260 entries, 0 to 259. Some colours occur twice, such as red at 1 and 10 or white at 0 and
  // 255, which matters for the reverse lookup.
  ASSERT_EQ(Module1::mColors.LastIndex(), 259);
  const struct {
    long index;
    Rgb rgb;
  } cases[] = {
      {0, {255, 255, 255}}, {1, {255, 0, 0}},       {6, {255, 0, 255}},     {7, {0, 0, 0}},
      {8, {152, 152, 152}}, {9, {192, 192, 192}},   {10, {255, 0, 0}},      {21, {255, 159, 128}},
      {33, {166, 124, 83}}, {16, {76, 0, 0}},       {50, {255, 255, 0}},    {90, {0, 255, 0}},
      {130, {0, 255, 255}}, {170, {0, 0, 255}},     {210, {255, 0, 255}},   {247, {76, 38, 48}},
      {249, {38, 19, 24}},  {250, {84, 84, 84}},    {252, {152, 152, 152}}, {255, {255, 255, 255}},
      {256, {29, 29, 29}},  {259, {238, 238, 238}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ExpectRgb(Module1::mColors[c.index], c.rgb);
  }
  for (const QColor& entry : Module1::mColors) EXPECT_EQ(entry.alpha(), 255);
}

// Red matches entries 1 and 10 equally well and gives 1; the grey 152 matches 8 and 252 and gives
// 8. A colour without an exact entry, such as {1, 0, 0}, goes to the closest one, here black at 7.
TEST_F(ColorsTest, NearestIndexPrefersTheLowestOnTies) {
  const struct {
    Rgb rgb;
    std::int64_t index;
  } cases[] = {
      {{255, 0, 0}, 1},       {{255, 255, 255}, 0},   {{152, 152, 152}, 8}, {{0, 0, 0}, 7},
      {{100, 100, 100}, 257}, {{128, 128, 128}, 251}, {{255, 128, 0}, 30},  {{1, 0, 0}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Module1::RGBColorToPalette(QColor(c.rgb.r, c.rgb.g, c.rgb.b)), c.index);
  }
  // The transparency plays no part.
  EXPECT_EQ(Module1::RGBColorToPalette(QColor(255, 0, 0, 10)), 1);
  // Every entry is found again, as itself or as the first equal entry.
  for (long i = 0; i <= 259; ++i) {
    const std::int64_t found = Module1::RGBColorToPalette(Module1::mColors[i]);
    // Entry 10 comes back as 1, so an index need not survive the round trip, though its colour
    // does.
    EXPECT_LE(found, i);
    EXPECT_EQ(Module1::mColors[found].rgb(), Module1::mColors[i].rgb());
  }
}

TEST_F(ColorsTest, OpacityBecomesTransparency) {
  // With an index inside the table the text is ignored: this one spells orange, yet the result is
  // the blue of entry 5.
  ExpectRgb(Module1::returnColor(5, "&h00FF8000", 100), {0, 0, 255}, 255);
  ExpectRgb(Module1::returnColor(5, "", 0), {0, 0, 255}, 0);
  // Half of 255 is 127.5. The transparency is cut to 127, which leaves an alpha of 128.
  ExpectRgb(Module1::returnColor(5, "", 50), {0, 0, 255}, 255 - 127);
  // Opacities outside 0 to 100 stay a valid colour.
  ExpectRgb(Module1::returnColor(5, "", 150), {0, 0, 255}, 255);
  ExpectRgb(Module1::returnColor(5, "", -20), {0, 0, 255}, 0);
}

// Index -1 selects the text, hexadecimal after "&h" or else decimal. FF8000 is 255, 128, 0, and
// 16744448 is the same number in decimal. Text that is no number, is too large or has a top byte
// other than 00 gives black.
TEST_F(ColorsTest, CustomColoursComeFromTheText) {
  const struct {
    const char* text;
    Rgb rgb;
  } cases[] = {
      {"&h00FF8000", {255, 128, 0}}, {"&hff8000", {255, 128, 0}},
      {"16744448", {255, 128, 0}},   {"", {0, 0, 0}},
      {"orange", {0, 0, 0}},         {"&h", {0, 0, 0}},
      {"&hFFFF8000", {0, 0, 0}},     {"&h123456789ABCDEF0123", {0, 0, 0}},
      {"99999999999", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRgb(Module1::returnColor(-1, c.text, 100), c.rgb);
  }
}

TEST_F(ColorsTest, IndexOutsideTheTableGivesBlack) {
  ExpectRgb(Module1::returnColor(260, "", 100), {0, 0, 0});
  // The index does not fit in 32 bits, so cutting it short could land inside the table. The
  // opacity still applies to the black: 40 percent of 255 is 102.
  ExpectRgb(Module1::returnColor(1'000'000'000'000, "", 40), {0, 0, 0}, 102);
  // Before the table is built every index is outside it.
  Module1::mColors.clear();
  ExpectRgb(Module1::returnColor(5, "", 100), {0, 0, 0});
  // An empty table also yields 0, so that result alone does not prove a match.
  EXPECT_EQ(Module1::RGBColorToPalette(QColor(0, 0, 255)), 0);
}

TEST_F(ColorsTest, DarkAppearanceExchangesOpaqueBlackAndWhiteOnScreen) {
  // The exchange needs a front drawing, as the last step of this test shows.
  WDessin drawing;
  Module1::Activ_FDessin = &drawing;
  Module1::g_IsDarkMode = true;
  ExpectRgb(Module1::returnColor(7, "", 100), {255, 255, 255});
  ExpectRgb(Module1::returnColor(0, "", 100), {0, 0, 0});
  ExpectRgb(Module1::returnColor(-1, "&h00FFFFFF", 100), {0, 0, 0});
  // Half transparent black stays black, because the exchange is for opaque colours.
  ExpectRgb(Module1::returnColor(7, "", 50), {0, 0, 0}, 128);
  ExpectRgb(Module1::returnColor(1, "", 100), {255, 0, 0});

  // Printing goes to white paper, so dark mode must not turn black text white there.
  Module1::fl_Imprimante = true;
  ExpectRgb(Module1::returnColor(7, "", 100), {0, 0, 0});
  Module1::fl_Imprimante = false;

  drawing.pdf.fl_AnnotatePDF = true;  // an annotated PDF keeps its page colours
  ExpectRgb(Module1::returnColor(7, "", 100), {0, 0, 0});
  drawing.pdf.fl_AnnotatePDF = false;

  Module1::Activ_FDessin = nullptr;
  ExpectRgb(Module1::returnColor(7, "", 100), {0, 0, 0});
}

}  // namespace
