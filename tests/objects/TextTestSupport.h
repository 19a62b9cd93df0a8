// Shared by the text and picture tests: measures that do not depend on the
// installed fonts, a front drawing window, and text objects.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "objects/TextMetrics.h"

namespace TextTest {

// Every character is 0.5 of the size wide (0.6 in bold), the ascent 0.8 of
// the size, one line 1.2 of it and the line pitch 1.25 of it: a run of size
// 10 has ascent 8 and descent with line spacing 12 - 8 + 0.5 = 4.5.
class FixedMetrics : public TextMetrics {
 public:
  double Width(const TextFont& f, const QString& text) const override {
    return text.size() * f.Size * (f.Bold ? 0.6 : 0.5);
  }
  double Ascent(const TextFont& f) const override { return 0.8 * f.Size; }
  double Height(const TextFont& f) const override { return 1.2 * f.Size; }
  double LineSpacing(const TextFont& f) const override { return 1.25 * f.Size; }
};

// A front drawing window (some texts look at their window's settings), for
// texts measured in the system's own fonts.
class RealFontTextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    Module1::Activ_FDessin = &window;
    Module1::g_IsDarkMode = false;
    Module1::fl_Imprimante = false;
  }
  void TearDown() override {
    Module1::Activ_FDessin = nullptr;
    Module1::g_IsDarkMode = false;
  }

  WDessin window;
};

// The same with fixed measures, for the test's length.
class TextFixture : public RealFontTextFixture {
 protected:
  void SetUp() override {
    RealFontTextFixture::SetUp();
    TextMetrics::SetActive(&metrics);
  }
  void TearDown() override {
    TextMetrics::SetActive(nullptr);
    RealFontTextFixture::TearDown();
  }

  // A text of size 10 in the box from (x0, y0) to (x1, y1), built from its
  // uniform attributes.
  static Ref<Objet_String> MakeText(const QString& text, double x0 = 100, double y0 = 100,
                                    double x1 = 200, double y1 = 120, double size = 10) {
    Ref<Objet_String> t = Objet_Dessin::Make<Objet_String>();
    t->Texte = text;
    t->mFont = "DejaVu Sans";
    t->Ep_Trait = size;
    t->CLine = 7;  // black
    t->LPointsX[0] = x0;
    t->LPointsY[0] = y0;
    t->LPointsX[1] = x1;
    t->LPointsY[1] = y1;
    t->CreateST();
    // The edit that lays the text out and fits the box to it.
    t->Min_Max();
    return t;
  }

  // The styled content of a text, read back from its RTF.
  static StyledText Styled(const Objet_String& t) {
    StyledText st;
    EXPECT_TRUE(st.SetRTFData(t.mRTFData));
    return st;
  }

  FixedMetrics metrics;
};

// A text in the system's own fonts, as an edit leaves it (laid out and
// fitted), for the tests that paint what a user sees.
struct RealTextSpec {
  QString text;
  double width;  // of the box, in drawing units
  double size = 10;
  std::int64_t option1 = 0;  // uniform style: 2 bold, 3 italic, 4 underline, 9 all
  std::int64_t alignment = 0;
  double angle = 0;
  bool filled = false;
  // Styling beyond the uniform one, on the content read back.
  std::function<void(StyledText&)> style = {};
  double x0 = 20, y0 = 15;
};

inline Ref<Objet_String> MakeRealText(const RealTextSpec& c) {
  Ref<Objet_String> t = Objet_Dessin::Make<Objet_String>();
  t->Texte = c.text;
  t->mFont = "DejaVu Sans";
  t->Ep_Trait = c.size;
  t->CLine = 7;
  t->Option1 = c.option1;
  t->Option2 = c.alignment;
  t->angle = c.angle;
  t->isRempli = c.filled;
  t->CFond = 5;
  t->LPointsX[0] = c.x0;
  t->LPointsY[0] = c.y0;
  t->LPointsX[1] = c.x0 + c.width;
  t->LPointsY[1] = 35;
  t->CreateST();
  if (c.style) {
    StyledText st;
    EXPECT_TRUE(st.SetRTFData(t->mRTFData));
    c.style(st);
    t->mRTFData = st.RTFData();
    t->fl_doCalcul = true;
  }
  t->Min_Max();
  return t;
}

}  // namespace TextTest
