// How far beyond its bounds a text may draw, for redrawing only part of a
// picture: a table of texts (lines, wrapping, styled runs, underline,
// accents and descenders, tiny and large sizes, a fill, turns) painted at
// five zooms puts no ink outside its bounds widened by its overhang, and
// the overhang is known. What cannot be bounded says so.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cmath>
#include <functional>

#include "TextTestSupport.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "platform/Picture.h"

namespace {

struct OverhangCase {
  const char* name;
  QString text;
  double width;  // of the box, in drawing units
  double size = 10;
  std::int64_t option1 = 0;  // uniform style: 2 bold, 3 italic, 4 underline, 9 all
  std::int64_t alignment = 0;
  double angle = 0;
  bool filled = false;
  // Styling beyond the uniform one, on the content read back.
  std::function<void(StyledText&)> style = {};
};

const std::vector<OverhangCase>& OverhangCases() {
  static const std::vector<OverhangCase> cases = {
      {"short", "Lot 123", 120},
      {"one letter", "W", 5},
      {"descenders and accents", "Ågj Ýpq ÉÇ", 40},
      {"lines", "First line\nsecond, longer line\n\nÅgj", 200},
      {"wrapped", "The quick brown fox jumps over the lazy dog again and again", 60},
      {"bold", "Bold words Wjg", 30, 10, 2},
      {"italic", "Italic fjy lines\nfff jjj", 30, 12, 3},
      {"underlined", "Under lined gjq", 30, 10, 4},
      {"all styles", "All at once Ågj", 30, 10, 9},
      {"large", "Big Ågj", 20, 60},
      // Glyphs beyond their advance: a slanted f ends past the line, a j
      // starts before it; a ring and an accent stacked over a capital.
      {"large italic", "jazz ff\njjj ff", 20, 40, 3},
      {"tall capitals", "ǺǼ Ǻ", 20, 40},
      {"tiny", "tiny text of many small letters", 10, 2},
      {"centred", "centred words\nin two lines Ågj", 160, 10, 0, 1},
      {"right", "to the right\nedge of the box", 160, 10, 0, 2},
      {"symbols", "Ø 12.5 ± 0.1 ° m² € Ωμ Жж", 40},
      {"filled", "In a filled box", 80, 10, 0, 0, 0, true},
      {"turned 30", "turned text\nof two lines Ågj", 140, 10, 0, 0, 30},
      {"turned 90", "upright Ågj\nsecond", 100, 14, 3, 0, 90},
      {"turned -15 filled", "filled and turned", 70, 10, 4, 1, -15, true},
      {"styled runs", "plain bold italic BIG red under end", 110, 10, 0, 0, 0, false,
       [](StyledText& st) {
         st.SetBold(6, 4, true);
         st.SetItalic(11, 6, true);
         st.SetSize(18, 3, 30);
         st.SetTextColor(22, 3, QColor(200, 0, 0));
         st.SetUnderline(26, 5, true);
       }},
      {"styled turned", "small LARGE ifj\nnext Ågj", 170, 8, 0, 1, 200, false,
       [](StyledText& st) {
         st.SetSize(6, 5, 24);
         st.SetItalic(6, 9, true);
       }},
  };
  return cases;
}

class TextOverhang : public TextTest::RealFontTextFixture {
 protected:
  // The case's text as an edit leaves it: laid out and fitted.
  static Ref<Objet_String> Make(const OverhangCase& c) {
    return TextTest::MakeRealText({.text = c.text,
                                   .width = c.width,
                                   .size = c.size,
                                   .option1 = c.option1,
                                   .alignment = c.alignment,
                                   .angle = c.angle,
                                   .filled = c.filled,
                                   .style = c.style,
                                   .x0 = 20.3,
                                   .y0 = 15.6});
  }
};

TEST_F(TextOverhang, NoInkBeyondTheBoundsWidenedByTheOverhang) {
  for (const OverhangCase& c : OverhangCases()) {
    for (double zoom : {0.1, 0.2, 0.37, 1.0, 3.0}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at zoom " << zoom);
      const Ref<Objet_String> t = Make(c);
      const float loose = t->Draw_Overhang(zoom, true);
      ASSERT_GE(loose, 0);
      ASSERT_TRUE(std::isfinite(loose));
      // Placed well inside a picture with room around for ink that strays.
      constexpr double kRoom = 200;
      const auto dx = static_cast<std::int64_t>(std::ceil(kRoom / zoom - t->Min_x));
      const auto dy = static_cast<std::int64_t>(std::ceil(kRoom / zoom - t->Min_y));
      const int w = static_cast<int>((t->Max_x - t->Min_x) * zoom + 2 * kRoom) + 2;
      const int h = static_cast<int>((t->Max_y - t->Min_y) * zoom + 2 * kRoom) + 2;
      // The text painted, and its ink found within the pixels the picture's
      // partial redraw takes as the text's.
      auto inkWithin = [&](float overhang) {
        Picture pic(w, h, false);
        pic.SetPixelGrid(true);
        t->Dessine(&pic.graphics(), dx, dy, zoom, true);
        const QImage& img = pic.image();
        const double x0 = std::floor((t->Min_x + static_cast<double>(dx)) * zoom - overhang);
        const double y0 = std::floor((t->Min_y + static_cast<double>(dy)) * zoom - overhang);
        const double x1 = std::ceil((t->Max_x + static_cast<double>(dx)) * zoom + overhang);
        const double y1 = std::ceil((t->Max_y + static_cast<double>(dy)) * zoom + overhang);
        long inked = 0, outside = 0;
        for (int y = 0; y < h; ++y) {
          const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
          for (int x = 0; x < w; ++x) {
            if ((line[x] & 0xffffff) == 0xffffff) continue;
            ++inked;
            if (x < x0 || x + 1 > x1 || y < y0 || y + 1 > y1) {
              if (outside == 0)
                ADD_FAILURE() << "ink at " << x << "," << y << " outside " << x0 << "," << y0
                              << " - " << x1 << "," << y1 << " (overhang " << overhang << ")";
              ++outside;
            }
          }
        }
        // Below a pixel a font draws nothing.
        if (c.size * zoom >= 1) {
          EXPECT_GT(inked, 0);
        }
        EXPECT_EQ(outside, 0);
      };
      inkWithin(loose);
      // Painted again, a level text is drawn from glyphs shaped once, and
      // its overhang counts what their advances really add: no more than
      // the allowance, and still holding all its ink.
      inkWithin(loose);
      const float measured = t->Draw_Overhang(zoom, true);
      EXPECT_LE(measured, loose);
      if (c.angle == 0) inkWithin(measured);
    }
  }
}

TEST_F(TextOverhang, UnknownWhereItCannotBeBounded) {
  const OverhangCase plain{"plain", "Lot 123", 120};
  struct Unbounded {
    const char* name;
    std::function<void(Objet_String&)> apply;
  };
  const std::vector<Unbounded> cases = {
      {"tab",
       [](Objet_String& t) {
         t.Texte = "a\tb";
         t.CreateST();
         t.Min_Max();
       }},
      {"combining marks",
       [](Objet_String& t) {
         t.Texte = QString::fromUtf8("Za\xcc\x81\xcc\x81\xcc\x81\xcc\x81lgo");
         t.CreateST();
         t.Min_Max();
       }},
      {"content not yet laid out",
       [](Objet_String& t) {
         t.Texte = "Read from a record";
         t.CreateST();
       }},
      {"content edited in place",
       [](Objet_String& t) {
         t.mRTFData.replace(QLatin1String("\\fs20"), QLatin1String("\\fs80"));
       }},
      {"content edited in place, then refitted",
       [](Objet_String& t) {
         t.mRTFData.replace(QLatin1String("\\fs20"), QLatin1String("\\fs80"));
         t.Min_Max();
       }},
  };
  for (const Unbounded& u : cases) {
    SCOPED_TRACE(u.name);
    const Ref<Objet_String> t = Make(plain);
    ASSERT_GE(t->Draw_Overhang(1, true), 0);
    u.apply(*t);
    EXPECT_LT(t->Draw_Overhang(1, true), 0);
  }
  // Laid out again from the content as an edit does, it is known again; so
  // is the same content in another string.
  const Ref<Objet_String> t = Make(plain);
  t->mRTFData.replace(QLatin1String("\\fs20"), QLatin1String("\\fs80"));
  t->fl_doCalcul = true;
  t->Min_Max();
  EXPECT_GE(t->Draw_Overhang(1, true), 20);
  const QString same = t->mRTFData.str();
  t->mRTFData = QString(same.constData(), same.size());
  EXPECT_LT(t->Draw_Overhang(1, true), 0);
  t->Min_Max();
  EXPECT_GE(t->Draw_Overhang(1, true), 20);
  // Nothing to draw reaches nowhere.
  t->Texte.clear();
  t->CreateST();
  t->Min_Max();
  EXPECT_EQ(t->Draw_Overhang(1, true), 0);
}

}  // namespace
