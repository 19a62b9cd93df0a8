// Text objects: building the styled content, measuring words, fitting
// lines and drawing them, with measures that do not depend on the fonts.
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_TextOutline.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "objects/mStyledParagraph.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"

namespace {

using TextTest::TextFixture;

std::vector<double> Cumul(const Objet_String& t, long para) {
  return t.mTabPara[para]->lg_cumul_mots.vec();
}

// The text drawn by one call, in order: (text, x, y, font size, bold).
struct Drawn {
  QString text;
  double x, y, size;
  bool bold;
};
std::vector<Drawn> Texts(const RecordingGraphics& g) {
  std::vector<Drawn> out;
  for (const auto& op : g.ops)
    if (op.kind == "DrawText")
      out.push_back({op.text, op.values[0], op.values[1], op.state.FontSize, op.state.Bold});
  return out;
}

class TextLayout : public TextFixture {
 protected:
  // Measures the text's content as the drawing does.
  void Measure(Objet_String& t) {
    RecordingGraphics g;
    t.DoCalculSText(&g, Styled(t));
  }
};

TEST_F(TextLayout, WordsCarryTheirLeadingSpace) {
  struct Case {
    const char* name;
    QString text;
    std::vector<std::vector<double>> cumul;
    double lmini;
  };
  const Case cases[] = {
      {"three words", "ab cd ef", {{10, 25, 40}}, 15},
      {"two spaces make a word", "ab  cd", {{10, 15, 30}}, 15},
      {"a final line feed ends the last word", "ab\n", {{15}}, 15},
      {"an empty paragraph holds one empty word", "ab\n\ncd", {{10}, {0}, {10}}, 10},
      {"a tab is part of a word", "a\tb c", {{15, 25}}, 15},
      {"a paragraph starting with a space", " ab", {{0, 15}}, 15},
      {"no characters", "", {{}}, 0},
  };
  for (const Case& c : cases) {
    auto t = MakeText(c.text);
    if (c.text.isEmpty()) {
      // CreateST keeps the old RTF of an empty text; measure an empty content.
      StyledText st;
      st.SetText("");
      RecordingGraphics g;
      t->DoCalculSText(&g, st);
    } else {
      Measure(*t);
    }
    ASSERT_EQ(t->mTabPara.Count(), static_cast<long>(c.cumul.size())) << c.name;
    for (std::size_t p = 0; p < c.cumul.size(); ++p)
      EXPECT_EQ(Cumul(*t, static_cast<long>(p)), c.cumul[p]) << c.name;
    EXPECT_EQ(t->lmini, c.lmini) << c.name;
    EXPECT_EQ(t->textArray.Count(), c.text.size()) << c.name;
  }
}

TEST_F(TextLayout, AWordAcrossTwoRunsTakesBothFontsAndTheTallerRun) {
  auto t = MakeText("abcd ef");
  StyledText st = Styled(*t);
  st.SetBold(2, 2, true);
  st.SetSize(2, 2, 20);
  RecordingGraphics g;
  t->DoCalculSText(&g, st);
  // "ab" 2 × 5, "cd" bold at 20: 2 × 12; " ef" 15.
  EXPECT_EQ(Cumul(*t, 0), (std::vector<double>{34, 49}));
  EXPECT_EQ(t->mTabPara[0]->ht_mot[0], 16);  // 0.8 × 20
  EXPECT_EQ(t->mTabPara[0]->ds_mot[0], 9);   // 24 - 16 + (25 - 24)
  // The last run is in force for the next word.
  EXPECT_EQ(t->mTabPara[0]->ht_mot[1], 8);
}

TEST_F(TextLayout, SmallRunsGetOneUnitOfLineSpacing) {
  auto t = MakeText("ab", 0, 0, 100, 10, 2);
  Measure(*t);
  // Size 2: ascent 1.6, height 2.4, extra spacing 1.
  EXPECT_DOUBLE_EQ(t->mTabPara[0]->ds_mot[0], 2.4 - 1.6 + 1);
}

TEST(StyledParagraphFit, CountsTheWordsThatFit) {
  mStyledParagraph p;
  p.lg_cumul_mots = {10, 25, 40};
  p.ht_mot = {8, 12, 8};
  p.ds_mot = {3, 4, 5};
  struct Case {
    std::int64_t first;
    double width;
    std::int64_t count;
    double lineWidth, descent, ascent;
  };
  const Case cases[] = {
      {0, 25, 2, 25, 4, 12},  // a word ending exactly at the width fits
      {0, 100, 3, 40, 5, 12}, {1, 15, 1, 15, 4, 12},
      {2, 15, 1, 15, 5, 8},   {7, 15, 1, 15, 5, 8},  // a first word past the last is the last
      {0, 9, 0, -1, 3, 8},                           // the first word is too wide: width untouched
  };
  for (const Case& c : cases) {
    double lw = -1, d = -1, a = -1;
    EXPECT_EQ(p.nbMotsPossibles(c.first, c.width, lw, d, a), c.count) << c.first << " " << c.width;
    EXPECT_EQ(lw, c.lineWidth);
    EXPECT_EQ(d, c.descent);
    EXPECT_EQ(a, c.ascent);
  }
  mStyledParagraph empty;
  double lw = 7, d = 7, a = 7;
  EXPECT_EQ(empty.nbMotsPossibles(0, 100, lw, d, a), 0);
  EXPECT_EQ(lw, 7);
}

TEST_F(TextLayout, CreateSTMapsTheStyleAndAlignmentCodes) {
  struct Case {
    std::int64_t option1, option2;
    bool bold, italic, underline;
    std::int64_t alignment;
  };
  const Case cases[] = {
      {0, 0, false, false, false, 1}, {2, 1, true, false, false, 2}, {3, 2, false, true, false, 3},
      {4, 3, false, false, true, 0},  {5, -1, true, true, false, 0}, {6, 0, true, false, true, 1},
      {7, 0, false, true, true, 1},   {9, 0, true, true, true, 1},   {1, 0, false, false, false, 1},
      {8, 0, false, false, false, 1},
  };
  for (const Case& c : cases) {
    auto t = MakeText("one\ntwo");
    t->Option1 = c.option1;
    t->Option2 = c.option2;
    t->fl_doCalcul = false;
    t->CreateST();
    EXPECT_TRUE(t->fl_doCalcul);
    const StyledText st = Styled(*t);
    ASSERT_EQ(st.StyleRunCount(), 1) << c.option1;
    const TextStyle s = st.StyleRun(0).Style;
    EXPECT_EQ(s.Bold, c.bold) << c.option1;
    EXPECT_EQ(s.Italic, c.italic) << c.option1;
    EXPECT_EQ(s.Underline, c.underline) << c.option1;
    EXPECT_EQ(s.FontName, "DejaVu Sans");
    EXPECT_EQ(s.Size, 10.0f);
    ASSERT_EQ(st.ParagraphCount(), 2);
    EXPECT_EQ(st.ParagraphAlignment(0), c.alignment) << c.option2;
    EXPECT_EQ(st.ParagraphAlignment(1), c.alignment) << c.option2;
  }
}

TEST_F(TextLayout, CreateSTKeepsTheRtfOfAnEmptyTextAndNeedsNoWindow) {
  auto t = MakeText("x");
  const QString rtf = t->mRTFData;
  t->Texte = "";
  t->fl_doCalcul = false;
  t->CreateST();
  EXPECT_EQ(t->mRTFData, rtf);
  EXPECT_TRUE(t->fl_doCalcul);

  // A text lays itself out whether or not a drawing is in front.
  Module1::Activ_FDessin = nullptr;
  t->Texte = "other";
  t->fl_doCalcul = false;
  t->CreateST();
  EXPECT_TRUE(Styled(*t).Text() == "other");
  EXPECT_TRUE(t->fl_doCalcul);
  t->Min_Max();
  EXPECT_EQ(t->textArray.Count(), 5);
  EXPECT_EQ(t->LPointsY[1], t->LPointsY[0] + 12.5);
}

TEST_F(TextLayout, LinesWrapToTheBoxAndTheBottomFollowsTheText) {
  // Width 25 holds "ab cd" exactly; "ef" goes to the second line.
  // The layout (Min_Max) fits the bottom to the text.
  auto t = MakeText("ab cd ef", 100, 100, 125, 300);
  EXPECT_EQ(t->LPointsY[1], 108 + 4.5 + 8 + 4.5);
  EXPECT_FALSE(t->fl_doCalcul);
  EXPECT_EQ(t->Max_y, t->LPointsY[1]);
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  const auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "ab cd");
  EXPECT_EQ(drawn[0].x, 100);
  EXPECT_EQ(drawn[0].y, 108);
  EXPECT_EQ(drawn[1].text, "ef");  // the space that ended the line is not drawn
  EXPECT_EQ(drawn[1].y, 108 + 4.5 + 8);

  // At scale 2 every position and size doubles; the box comes back the same.
  RecordingGraphics g2;
  t->Dessine(&g2, 5, -10, 2, true);
  const auto twice = Texts(g2);
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[0].x, (100 + 5) * 2);
  EXPECT_EQ(twice[0].y, (100 - 10 + 8) * 2);
  EXPECT_EQ(twice[0].size, 20);
  EXPECT_EQ(t->LPointsY[1], 125);
}

TEST_F(TextLayout, LinesOfDifferentHeightsStackTheirAscentsAndDescents) {
  auto t = MakeText("small\nbig", 0, 100, 200, 110);
  StyledText st = Styled(*t);
  st.SetSize(6, 3, 20);
  t->mRTFData = st.RTFData();
  t->fl_doCalcul = true;
  t->Min_Max();
  EXPECT_EQ(t->LPointsY[1], 108 + 4.5 + 16 + 9);
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  const auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].y, 108);
  EXPECT_EQ(drawn[1].y, 108 + 4.5 + 16);  // previous descent, own ascent
  EXPECT_EQ(drawn[1].size, 20);
}

TEST_F(TextLayout, ANarrowBoxWidensToTheWidestWord) {
  auto t = MakeText("ab abcdef", 100, 100, 105, 110);
  EXPECT_EQ(t->lmini, 35);  // " abcdef"
  EXPECT_EQ(t->LPointsX[1], 135);
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  const auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "ab");
  EXPECT_EQ(drawn[1].text, "abcdef");
}

TEST_F(TextLayout, AlignmentShiftsEachLineByItsFreeWidth) {
  auto t = MakeText("ab cd ef", 0, 0, 25, 10);
  t->Option2 = 1;
  t->CreateST();
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].x, 0);
  EXPECT_EQ(drawn[1].x, (25 - 15) / 2.0);  // " ef" counts its leading space
  t->Option2 = 2;
  t->CreateST();
  RecordingGraphics g2;
  t->Dessine(&g2, 0, 0, 1, false);
  drawn = Texts(g2);
  EXPECT_EQ(drawn[1].x, 10);
}

TEST_F(TextLayout, AStyleChangeInALineContinuesWhereThePieceEnded) {
  auto t = MakeText("ab cd", 0, 0, 200, 10);
  StyledText st = Styled(*t);
  st.SetBold(3, 2, true);
  t->mRTFData = st.RTFData();
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  const auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "ab ");
  EXPECT_FALSE(drawn[0].bold);
  EXPECT_EQ(drawn[1].text, "cd");
  EXPECT_EQ(drawn[1].x, 15);  // "ab " in the first piece's font
  EXPECT_TRUE(drawn[1].bold);
}

TEST_F(TextLayout, ASingleWordIsDrawnInOneCall) {
  auto t = MakeText("hello", 10, 10, 15, 12);
  t->Option2 = 2;
  t->CreateST();
  t->Min_Max();
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  const auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "hello");
  EXPECT_EQ(drawn[0].x, 10);  // widened to the word: no free width
  EXPECT_EQ(drawn[0].y, 18);
  EXPECT_EQ(t->LPointsY[1], 22.5);
}

TEST_F(TextLayout, NothingIsDrawnWithoutTextRtfOrScale) {
  auto t = MakeText("abc");
  t->isRempli = true;
  t->isSelected = true;
  const double bottom = t->LPointsY[1];
  auto check = [&](const char* name, double scale) {
    RecordingGraphics g;
    t->Dessine(&g, 0, 0, scale, false);
    EXPECT_TRUE(g.ops.empty()) << name;
    EXPECT_EQ(t->LPointsY[1], bottom) << name;
  };
  const QString rtf = t->mRTFData;
  t->mRTFData.clear();
  check("no RTF", 1);
  t->mRTFData = rtf;
  t->Texte.clear();
  check("no text", 1);
  t->Texte = "abc";
  check("no scale", 0);
  // A drawing that is not in front draws its texts all the same.
  Module1::Activ_FDessin = nullptr;
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  EXPECT_EQ(Texts(g).size(), 1u);
}

TEST_F(TextLayout, UnreadableRtfIsRebuiltFromThePlainText) {
  auto t = MakeText("keep me", 0, 0, 200, 10);
  const QString broken = "{\\rtf1 " + QString("{").repeated(1000) + "}";
  t->mRTFData = broken;
  t->fl_doCalcul = true;
  t->Min_Max();
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  const auto drawn = Texts(g);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "keep me");
  // The stored content is left as it was read.
  EXPECT_EQ(t->mRTFData, broken);
}

TEST_F(TextLayout, AStaleLayoutIsMeasuredAgain) {
  auto t = MakeText("abc", 0, 0, 200, 10);
  // The content changes without the flag: drawing must not index past the
  // old layout, and measures the new content for itself.
  t->Texte = "abcdef ghi";
  StyledText st;
  st.SetText(t->Texte);
  t->mRTFData = st.RTFData();
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  EXPECT_EQ(Texts(g).size(), 1u);
  EXPECT_EQ(t->textArray.Count(), 3);
  // The next edit lays it out.
  t->Min_Max();
  EXPECT_EQ(t->textArray.Count(), 10);
}

// A copy of a text takes the lines measured from its content as it stands,
// wherever it goes; a source whose lines are stale, or that asks for new
// ones, leaves the copy to measure its own, as a text made anew would.
TEST_F(TextLayout, ACopyKeepsTheLinesOfItsSourcesPresentContentOnly) {
  struct Case {
    const char* name;
    std::function<void(Objet_String&)> change;
    std::int64_t layouts;
    QString lines;
  };
  auto restyled = [](Objet_String& t, const QString& text, bool flag) {
    t.Texte = text;
    StyledText st;
    st.SetText(text);
    t.mRTFData = st.RTFData();
    if (flag) t.fl_doCalcul = true;
  };
  const Case cases[] = {
      {"unchanged", [](Objet_String&) {}, 0, "two words\nand more"},
      {"moved and refitted", [](Objet_String& t) { t.Deplace(35, -12); }, 0,
       "two words\nand more"},
      {"new content asking for a layout",
       [&](Objet_String& t) { restyled(t, "other words here", true); }, 1, "other words here"},
      {"new content without the flag", [&](Objet_String& t) { restyled(t, "abc def", false); }, 1,
       "abc def"},
      {"a new size asking for a layout",
       [](Objet_String& t) {
         t.Ep_Trait = 14;
         t.CreateST();
       },
       1, "two words\nand more"},
  };
  for (const Case& c : cases) {
    auto source = MakeText("two words\nand more", 10, 10, 40, 20);
    c.change(*source);
    const std::int64_t before = Objet_String::Layouts_Measured();
    const Ref<Objet_String> copy = Module1::duplicObject(source).as<Objet_String>();
    ASSERT_TRUE(copy) << c.name;
    EXPECT_EQ(Objet_String::Layouts_Measured() - before, c.layouts) << c.name;
    EXPECT_EQ(copy->textArray.Text(), c.lines) << c.name;
    // The lines and box of a text made anew from the copy's content.
    auto fresh = MakeText(copy->Texte, copy->LPointsX[0], copy->LPointsY[0], copy->LPointsX[1],
                          copy->LPointsY[1], copy->Ep_Trait);
    fresh->mRTFData = copy->mRTFData;
    fresh->fl_doCalcul = true;
    fresh->Min_Max();
    ASSERT_EQ(copy->mTabPara.Count(), fresh->mTabPara.Count()) << c.name;
    for (long p = 0; p < fresh->mTabPara.Count(); ++p)
      EXPECT_EQ(Cumul(*copy, p), Cumul(*fresh, p)) << c.name;
    EXPECT_EQ(copy->lmini, fresh->lmini) << c.name;
    EXPECT_EQ(copy->LPointsY[1], fresh->LPointsY[1]) << c.name;
    EXPECT_EQ(copy->LPointsX[1], fresh->LPointsX[1]) << c.name;
  }
}

TEST_F(TextLayout, BackgroundRunColoursAndDarkAppearance) {
  auto t = MakeText("ab cd", 0, 0, 200, 10);
  t->isRempli = true;
  t->CFond = 1;  // red
  t->TrFond = 100;
  t->TrLine = 50;
  Module1::g_IsDarkMode = true;
  t->CreateST();
  EXPECT_EQ(Styled(*t).StyleRun(0).Style.TextColor, QColor(0, 0, 0));  // stored black
  RecordingGraphics g;
  t->Dessine(&g, 0, 0, 1, false);
  ASSERT_GE(g.ops.size(), 2u);
  EXPECT_EQ(g.ops[0].kind, "FillPolygon");
  EXPECT_EQ(g.ops[0].state.DrawingColor, QColor(255, 0, 0));
  const auto& text = g.ops[1];
  EXPECT_EQ(text.kind, "DrawText");
  EXPECT_EQ(text.state.DrawingColor.rgb(), QColor(255, 255, 255).rgb());  // shown white
  EXPECT_EQ(text.state.DrawingColor.alpha(), 128);                        // transparency 50
  Module1::fl_Imprimante = true;
  RecordingGraphics printed;
  t->Dessine(&printed, 0, 0, 1, false);
  EXPECT_EQ(printed.ops[1].state.DrawingColor.rgb(), QColor(0, 0, 0).rgb());
  Module1::fl_Imprimante = false;
}

TEST_F(TextLayout, OutlineOfTheBox) {
  auto t = MakeText("ab", 10, 20, 50, 40);
  t->LPointsY[1] = 40;  // the box as given, not fitted to its line
  RecordingGraphics g;
  t->Calcul_Lx_Ly(&g, 1, 2, 2, 0.3);
  EXPECT_EQ(t->Lx().vec(), (std::vector<double>{22, 22, 102, 102, 22, 102}));
  EXPECT_EQ(t->Ly().vec(), (std::vector<double>{44, 44, 44, 84, 84, 84}));
  t->angle = 90;
  TextMetrics::Apply(g, TextFont{"", 10});
  t->Calcul_Lx_Ly(&g, 0, 0, 1, 1.5707963267949);
  // Turned a quarter about the middle of the bottom edge (30, 40); the
  // lower corners lie the font's descent (12 - 8) below that edge.
  const double x[6] = {26, 50, 26, 26, 50, 50}, y[6] = {20, 20, 20, 60, 60, 60};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(t->Lx()[i], x[i], 1e-9) << i;
    EXPECT_NEAR(t->Ly()[i], y[i], 1e-9) << i;
  }
}

TEST_F(TextLayout, OutlinePolygonOfAText) {
  // Real fonts measure here; the box is fitted to the text by its layout.
  TextMetrics::SetActive(nullptr);
  auto t = MakeText("ab cd", 10, 20, 200, 21);
  t->isSelected = true;
  t->isLocked = true;
  auto P = Geometrie::DoConvertStringToPolygon(t);
  ASSERT_TRUE(P);
  ASSERT_EQ(P->LPointsX.Count(), 5);
  EXPECT_EQ(P->LPointsX[4], P->LPointsX[0]);
  EXPECT_EQ(P->LPointsY[4], P->LPointsY[0]);
  EXPECT_EQ(P->LPointsX[0], 10);
  EXPECT_EQ(P->LPointsY[0], 20);
  EXPECT_EQ(P->LPointsX[2], 200);
  EXPECT_EQ(P->LPointsY[2], t->LPointsY[1]);
  EXPECT_GT(t->LPointsY[1], 21);  // the layout fitted the height to the line
  EXPECT_TRUE(P->isSelected);
  EXPECT_FALSE(P->isLocked);

  t->angle = 90;
  t->Min_Max();
  P = Geometrie::DoConvertStringToPolygon(t);
  ASSERT_TRUE(P);
  ASSERT_EQ(P->LPointsX.Count(), 5);
  for (long i = 0; i < 4; ++i) {
    EXPECT_NEAR(P->LPointsX[i], t->LocalPointsX[i], 1e-9);
    EXPECT_NEAR(P->LPointsY[i], t->LocalPointsY[i], 1e-9);
  }
  EXPECT_FALSE(Geometrie::DoConvertStringToPolygon(nullptr));
}

TEST_F(TextLayout, LassoContainmentUsesTheTextsBox) {
  auto t = MakeText("ab cd", 10, 20, 200, 21);
  auto outline = Ref<Objet_Polygon>::make();
  outline->LPointsX = CheckedArray<double>({0, 300, 300, 0, 0});
  outline->LPointsY = CheckedArray<double>({0, 0, 100, 100, 0});
  outline->Min_Max();
  EXPECT_TRUE(Geometrie::Objet_In_Polygon(t, outline));
  outline->LPointsX = CheckedArray<double>({0, 150, 150, 0, 0});  // cuts through the text
  outline->Min_Max();
  EXPECT_FALSE(Geometrie::Objet_In_Polygon(t, outline));
}

}  // namespace

// Laying out a text steps from one paragraph to the next: four times the
// paragraphs take four times the work, never the sixteen times of a walk
// from the text's start for each paragraph.
TEST_F(TextLayout, LayoutWorkIsLinearInTheParagraphs) {
  auto work = [&](int paragraphs) {
    QString text;
    // Paragraphs of one length, so that four times as many make a text
    // four times as long.
    for (int i = 0; i < paragraphs; ++i)
      text += QStringLiteral("word %1\n").arg(i, 6, 10, QLatin1Char('0'));
    text.chop(1);
    Ref<Objet_String> t;
    const std::int64_t steps = TestSupport::WorkOf([&] { t = MakeText(text); });
    EXPECT_EQ(t->mTabPara.Count(), paragraphs);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(10000, work));
}
