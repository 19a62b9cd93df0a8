// The installed fonts' measures are taken once per font and word: every
// answer must be the one a fresh measure of the same font gives, also after
// the tables fill up, and an edited text is measured for its new words.
#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include "TextTestSupport.h"
#include "objects/TextMetrics.h"

namespace {

// The measures of the font as the text layout asks for them, taken afresh.
QFontMetricsF FreshMetrics(const TextFont& f) {
  QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
  device.setDotsPerMeterX(2835);  // 72 dpi
  device.setDotsPerMeterY(2835);
  QFont font;
  if (!f.FontName.isEmpty()) font.setFamily(f.FontName);
  font.setPointSizeF(f.Size);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(font, &device);
}

TEST(TextMetricsOfFonts, EveryMeasureIsTheFreshOne) {
  const TextFont fonts[] = {
      {"", 12},
      {"DejaVu Sans", 10, true},
      {"DejaVu Sans", 7.5, false, true, true},
      {"DejaVu Serif", 24, true, true},
      {"DejaVu Sans", 10.000001},  // a size close to another is its own font
  };
  const QString words[] = {"Room", " 12", "floor 3", "W", " ffi", QString::fromUtf8(" Maße")};
  const TextMetrics& m = TextMetrics::Active();
  for (int pass = 0; pass < 2; ++pass) {
    for (const TextFont& f : fonts) {
      const QFontMetricsF fresh = FreshMetrics(f);
      SCOPED_TRACE((f.FontName + " " + QString::number(f.Size) + " pass " + QString::number(pass))
                       .toStdString());
      EXPECT_EQ(m.Ascent(f), fresh.ascent());
      EXPECT_EQ(m.Height(f), fresh.height());
      EXPECT_EQ(m.LineSpacing(f), fresh.lineSpacing());
      for (const QString& w : words)
        EXPECT_EQ(m.Width(f, w), fresh.horizontalAdvance(w)) << w.toStdString();
    }
  }
  // Nothing to measure, or no size: nothing wide.
  EXPECT_EQ(m.Width(fonts[0], QString()), 0);
  EXPECT_EQ(m.Width(TextFont{"", 0}, "abc"), 0);
  EXPECT_EQ(m.Ascent(TextFont{"", -1}), 0);
}

TEST(TextMetricsOfFonts, MeasuresStayRightWhenTheTablesFillUp) {
  const TextMetrics& m = TextMetrics::Active();
  const TextFont font{"DejaVu Sans", 11};
  const QFontMetricsF fresh = FreshMetrics(font);
  // More words than one font keeps, then more fonts than are kept.
  for (int i = 0; i < 20000; ++i) {
    const QString w = " n" + QString::number(i);
    const double width = m.Width(font, w);
    if (i % 997 == 0) {
      EXPECT_EQ(width, fresh.horizontalAdvance(w)) << w.toStdString();
    }
  }
  for (int k = 1; k <= 200; ++k) m.Width(TextFont{"DejaVu Sans", 5 + k * 0.25}, "x");
  for (const QString w : {" n0", " n19999", " other"})
    EXPECT_EQ(m.Width(font, w), fresh.horizontalAdvance(w)) << w.toStdString();
  EXPECT_EQ(m.LineSpacing(font), fresh.lineSpacing());
}

// A text at a size of thousands of points (a drawing's texts read at its
// true scale) measures as the same text at a smaller size, scaled: as the
// font measured at its own size gives within a ten-thousandth (each glyph's
// advance is kept to a 64th of a unit at either size), and in proportion,
// bit for bit, from one large size to another.
TEST(TextMetricsOfFonts, AHugeSizeMeasuresAsASmallerOneScaled) {
  const TextMetrics& m = TextMetrics::Active();
  const QString words[] = {"Room", " 12.50", QString::fromUtf8(" Maße"), "WALL-3"};
  for (const double size : {300.0, 2048.0, 9842.5197})
    for (const bool bold : {false, true}) {
      const TextFont f{"DejaVu Sans", size, bold};
      SCOPED_TRACE(QString::number(size).toStdString());
      const QFontMetricsF fresh = FreshMetrics(f);
      const auto near = [&](double measured, double truth) {
        EXPECT_NEAR(measured, truth, 1e-4 * truth);
      };
      near(m.Ascent(f), fresh.ascent());
      near(m.Height(f), fresh.height());
      near(m.LineSpacing(f), fresh.lineSpacing());
      for (const QString& w : words) near(m.Width(f, w), fresh.horizontalAdvance(w));
      // Twice the size, twice the measure, exactly.
      const TextFont twice{"DejaVu Sans", size * 2, bold};
      for (const QString& w : words) EXPECT_EQ(m.Width(twice, w), m.Width(f, w) * 2);
      EXPECT_EQ(m.Height(twice), m.Height(f) * 2);
    }
}

class TextMeasuredAgain : public TextTest::TextFixture {};

TEST_F(TextMeasuredAgain, AnEditedTextGetsTheWidthOfItsNewWords) {
  TextMetrics::SetActive(nullptr);  // the installed fonts
  const QFontMetricsF fresh = FreshMetrics(TextFont{"DejaVu Sans", 10});
  auto t = MakeText("ab", 10, 20, 11, 21);
  EXPECT_EQ(t->lmini, fresh.horizontalAdvance("ab"));
  EXPECT_EQ(t->LPointsX[1], 10 + t->lmini);
  const double oneLine = t->LPointsY[1];

  t->Texte = "abcdefghij\nab";
  t->CreateST();
  t->Min_Max();
  EXPECT_EQ(t->lmini, fresh.horizontalAdvance("abcdefghij"));
  EXPECT_EQ(t->LPointsX[1], 10 + t->lmini);
  EXPECT_GT(t->LPointsY[1], oneLine);

  // Back to the first words, in a larger size: measured in that size.
  t->Texte = "ab";
  t->Ep_Trait = 20;
  t->CreateST();
  t->LPointsX[1] = 11;
  t->Min_Max();
  EXPECT_EQ(t->lmini, FreshMetrics(TextFont{"DejaVu Sans", 20}).horizontalAdvance("ab"));
}

}  // namespace
