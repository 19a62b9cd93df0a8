// A text keeps what painting needs from paint to paint: drawn from the kept
// layout, also after it was brought to another zoom, a table of texts
// (lines, wrapping, styled runs, alignments, tabs, a turn, nothing at all)
// gives exactly the pixels of a text never painted before, at three zooms
// and at twice the pixel density, also after each change that must lay it
// out again.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <functional>

#include "TextTestSupport.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "platform/Graphics.h"
#include "platform/WorkCount.h"

namespace {

struct TextCase {
  const char* name;
  QString text;
  double width;  // of the box, in drawing units
  std::int64_t alignment = 0;
  double angle = 0;
  // Styling beyond the uniform one, on the content read back.
  std::function<void(StyledText&)> style;
};

const std::vector<TextCase>& Cases() {
  static const std::vector<TextCase> cases = {
      {"one line", "Lot 123", 120, 0, 0, {}},
      {"one word", "Word", 120, 1, 0, {}},
      // Pairs most fonts kern: the shaper moves the pens off the advances.
      {"kerned", "AVATAR To Wa Ty", 160, 0, 0, {}},
      {"lines", "First line\nsecond, longer line\n\nfourth", 200, 0, 0, {}},
      {"wrapped", "The quick brown fox jumps over the lazy dog again", 90, 0, 0, {}},
      {"centred", "centred words\nin two lines", 160, 1, 0, {}},
      {"right", "to the right\nedge of the box", 160, 2, 0, {}},
      {"tabs", "a\tb\tc 1\t2", 150, 0, 0, {}},
      {"turned", "turned text\nof two lines", 140, 0, 30, {}},
      {"styled", "plain bold italic big red end", 110, 0, 0,
       [](StyledText& st) {
         st.SetBold(6, 4, true);
         st.SetItalic(11, 6, true);
         st.SetSize(18, 3, 17);
         st.SetTextColor(22, 3, QColor(200, 0, 0));
         st.SetUnderline(26, 3, true);
       }},
      {"styled centred", "small LARGE small\nnext", 170, 1, -15,
       [](StyledText& st) { st.SetSize(6, 5, 20); }},
      {"empty", "", 100, 0, 0, {}},
      {"line ends only", "\n\n", 100, 0, 0, {}},
  };
  return cases;
}

class TextKeptLayout : public TextTest::RealFontTextFixture {
 protected:

  // The case's text as an edit leaves it: laid out and fitted.
  static Ref<Objet_String> Make(const TextCase& c) {
    return TextTest::MakeRealText({.text = c.text,
                                   .width = c.width,
                                   .alignment = c.alignment,
                                   .angle = c.angle,
                                   .style = c.style});
  }

  // The text painted on white, shifted by (3, 2), at the zoom and density.
  static QImage Paint(const Objet_String& t, double zoom, double density = 1) {
    const int w = static_cast<int>(260 * zoom * density) + 2;
    const int h = static_cast<int>(140 * zoom * density) + 2;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(density);
    img.fill(Qt::white);
    QPainter painter(&img);
    Graphics g(&painter, w / density, h / density);
    t.Dessine(&g, 3, 2, zoom, true);
    painter.end();
    return img;
  }

};

constexpr double kZooms[] = {0.2, 1, 2.5};

TEST_F(TextKeptLayout, KeptLayoutPaintsTheFreshPixels) {
  for (const TextCase& c : Cases()) {
    for (double zoom : kZooms) {
      for (double density : {1.0, 2.0}) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << " at zoom " << zoom << " density " << density);
        const QImage fresh = Paint(*Make(c), zoom, density);
        auto t = Make(c);
        Paint(*t, zoom, density);
        EXPECT_EQ(Paint(*t, zoom, density), fresh);
        // Another zoom brings the kept (and by now shaped) layout to it, as
        // a zoom step does, and back again: each the pixels of a text laid
        // out there afresh. The painter draws large glyphs a little
        // differently the first time it meets their size: the fresh text
        // is drawn once before.
        Paint(*Make(c), zoom * 1.7, density);
        const QImage other = Paint(*Make(c), zoom * 1.7, density);
        EXPECT_EQ(Paint(*t, zoom * 1.7, density), other);
        EXPECT_EQ(Paint(*t, zoom * 1.7, density), other);
        EXPECT_EQ(Paint(*t, zoom, density), fresh);
        Paint(*Make(c), zoom * 1.013, density);
        const QImage step = Paint(*Make(c), zoom * 1.013, density);
        EXPECT_EQ(Paint(*t, zoom * 1.013, density), step);
      }
    }
  }
}

// Each change made as the program makes it (most through the edit that
// refits the box, some straight into the fields as reading a record or a
// script does).
struct TextChange {
  const char* name;
  std::function<void(Objet_String&)> apply;
};

const std::vector<TextChange>& Changes() {
  static const std::vector<TextChange> changes = {
      {"new text",
       [](Objet_String& t) {
         t.Texte = "Other words here";
         t.CreateST();
         t.Min_Max();
       }},
      {"new size",
       [](Objet_String& t) {
         t.Ep_Trait = 14;
         t.CreateST();
         t.Min_Max();
       }},
      {"new font",
       [](Objet_String& t) {
         t.mFont = "DejaVu Serif";
         t.CreateST();
         t.Min_Max();
       }},
      {"bold run",
       [](Objet_String& t) {
         StyledText st;
         st.SetRTFData(t.mRTFData);
         st.SetBold(0, 3, true);
         t.mRTFData = st.RTFData();
         t.fl_doCalcul = true;
         t.Min_Max();
       }},
      {"content not yet laid out",
       [](Objet_String& t) {
         t.Texte = "Read from a record";
         t.CreateST();
         t.fl_doCalcul = true;
       }},
      {"content edited in place",
       [](Objet_String& t) {
         t.mRTFData.replace(QLatin1String("\\fs20"), QLatin1String("\\fs28"));
       }},
      {"narrower box",
       [](Objet_String& t) {
         t.LPointsX[1] = t.LPointsX[0] + 30;
         t.Min_Max();
       }},
      {"moved",
       [](Objet_String& t) {
         for (long i : {0L, 1L}) {
           t.LPointsX[i] += 7.5;
           t.LPointsY[i] += 4.25;
         }
         t.Min_Max();
       }},
      {"turned",
       [](Objet_String& t) {
         t.angle += 25;
         t.Min_Max();
       }},
      {"right aligned",
       [](Objet_String& t) {
         t.Option2 = 2;
         t.CreateST();
         t.Min_Max();
       }},
  };
  return changes;
}

TEST_F(TextKeptLayout, ChangesLayTheTextOutAgain) {
  for (const TextCase& c : Cases()) {
    if (c.text.trimmed().isEmpty()) continue;
    for (const TextChange& change : Changes()) {
      for (double zoom : {1.0, 2.5}) {
        SCOPED_TRACE(::testing::Message() << c.name << ", " << change.name << " at " << zoom);
        auto t = Make(c);
        const QImage before = Paint(*t, zoom);
        change.apply(*t);
        auto fresh = Make(c);
        change.apply(*fresh);
        const QImage expected = Paint(*fresh, zoom);
        EXPECT_EQ(Paint(*t, zoom), expected);
        // The change shows, so the comparison above is not of two equal
        // pictures by chance; but a right-aligned text stays as it was, and
        // the tabs' text is already as narrow as its widest word.
        const QString name = change.name;
        const bool same = (c.alignment == 2 && name == "right aligned") ||
                          (c.text.contains('\t') && name == "narrower box");
        if (!same) {
          EXPECT_NE(expected, before);
        }
      }
    }
  }
}

TEST_F(TextKeptLayout, ColoursAndSelectionAreThePaintingsOwn) {
  for (const char* name : {"styled", "turned"}) {
    SCOPED_TRACE(name);
    const TextCase& c = *std::find_if(Cases().begin(), Cases().end(),
                                      [&](const TextCase& k) { return k.name == QString(name); });
    auto t = Make(c);
    const QImage light = Paint(*t, 1);
    Module1::g_IsDarkMode = true;
    const QImage dark = Paint(*Make(c), 1);
    EXPECT_NE(dark, light);  // black turned white
    EXPECT_EQ(Paint(*t, 1), dark);
    Module1::g_IsDarkMode = false;
    EXPECT_EQ(Paint(*t, 1), light);
    t->TrLine = 40;
    auto faint = Make(c);
    faint->TrLine = 40;
    EXPECT_EQ(Paint(*t, 1), Paint(*faint, 1));
    t->isSelected = true;
    faint->isSelected = true;
    const QImage handles = Paint(*faint, 1);
    EXPECT_NE(handles, light);
    EXPECT_EQ(Paint(*t, 1), handles);
  }
}

TEST_F(TextKeptLayout, ACopyKeepsItsOwnLayout) {
  const TextCase& c = Cases().front();
  auto t = Make(c);
  const QImage original = Paint(*t, 1);
  auto copy = Objet_Dessin::Make<Objet_String>(t);
  EXPECT_EQ(copy->PaintLayoutBytes(), 0u);
  EXPECT_EQ(Paint(*copy, 1), original);
  t->Texte = "Changed";
  t->CreateST();
  t->Min_Max();
  EXPECT_NE(Paint(*t, 1), original);
  EXPECT_EQ(Paint(*copy, 1), original);
}

// Drawings hold tens of thousands of texts: a short one keeps little, its
// glyphs (shaped at its first painting) included, and only for one zoom.
TEST_F(TextKeptLayout, AShortTextKeepsFewBytes) {
  auto t = Make(Cases().front());
  EXPECT_EQ(t->PaintLayoutBytes(), 0u);
  Paint(*t, 0.2);
  const std::size_t shaped = t->PaintLayoutBytes();
  EXPECT_GT(shaped, 0u);
  EXPECT_LT(shaped, 400u);
  for (double zoom : {0.5, 1.0, 3.0, 0.2}) {
    Paint(*t, zoom);
    EXPECT_LE(t->PaintLayoutBytes(), shaped);
  }
}

// A text is laid out once and shaped once, at its first painting (the
// work counted is each shaping, the painter's own included): painted
// again, at its zoom or at the others a wheel steps through (the first
// step after a drawing is opened among them), nothing of it is shaped
// again until it changes. A text whose pens the shaper moves off the
// glyphs' advances (kerning) is shaped at each zoom, but the same
// characters drawn again at that zoom (another label) are not.
TEST_F(TextKeptLayout, ATextIsShapedOnce) {
  Graphics::DropSharedShapings();
  const auto work = [](const std::function<void()>& paint) {
    const std::int64_t before = WorkCount::done;
    paint();
    return WorkCount::done - before;
  };
  auto plain = TextTest::MakeRealText({.text = "the lazy dog", .width = 200});
  EXPECT_GT(work([&] { Paint(*plain, 1); }), 0);
  for (double zoom : {1.25, 1.1, 0.8, 1.25, 2.6, 1.0}) {
    SCOPED_TRACE(zoom);
    EXPECT_EQ(work([&] { Paint(*plain, zoom); }), 0);
  }
  plain->Texte = "the lazy cat";
  plain->CreateST();
  plain->Min_Max();
  EXPECT_GT(work([&] { Paint(*plain, 1.0); }), 0);

  const TextCase& c = *std::find_if(Cases().begin(), Cases().end(),
                                    [](const TextCase& k) { return k.name == QString("kerned"); });
  auto kerned = Make(c);
  Paint(*kerned, 1);
  Paint(*kerned, 1.25);
  for (double zoom : {1.1, 0.8, 2.6}) {
    SCOPED_TRACE(zoom);
    EXPECT_GT(work([&] { Paint(*kerned, zoom); }), 0);
    // The second label of the same characters shapes them for the labels
    // to come, which are only laid out.
    EXPECT_GT(work([&] { Paint(*Make(c), zoom); }), 1);
    EXPECT_EQ(work([&] { Paint(*Make(c), zoom); }), 1);
  }
  Graphics::DropSharedShapings();
}

}  // namespace
