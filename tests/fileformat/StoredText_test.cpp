// A text read from a document is laid out once, with its stored box and
// styled text already in place: it must end exactly where a text first laid
// out as new, then given its stored box and styled text and laid out again,
// ends.
#include <gtest/gtest.h>

#include <QtGui/QFontDatabase>

#include "document/DrawingFixture.h"
#include "objects/Objet_String.h"
#include "support/Building.h"

namespace {

struct StoredTextCase {
  const char* name;
  QString text;
  QString rtf;  // empty: the uniform styled text
  double x1, y1, x2, y2;
  std::int64_t alignment;
  double angle;
  bool bold;
};

class StoredTextTest : public DrawingTest {};

TEST_F(StoredTextTest, OneLayoutGivesTheBoxAndBoundsOfLayingOutTwice) {
  const QStringList families = QFontDatabase::families();
  const QString font = families.isEmpty() ? QStringLiteral("Helvetica") : families.first();
  const QString fonts = "{\\rtf1\\ansi{\\fonttbl\\f0 " + font + ";}";
  const std::vector<StoredTextCase> cases = {
      {"one line", "Room 12", fonts + "\\f0\\fs24 Room 12}", 10, 20, 90, 40, 0, 0, false},
      {"two paragraphs", "Room 12\nfloor 3", fonts + "\\f0\\fs24 Room 12\\par\nfloor 3}", 10, 20,
       90, 40, 1, 0, false},
      {"runs of two sizes", "big bold word",
       fonts + "\\f0\\fs24 big \\b\\fs48 bold\\b0\\fs24  word}", -5, 7, 300, 8, 2, 0, true},
      {"box narrower than a word", "Extraordinarily long",
       fonts + "\\f0\\fs36 Extraordinarily long}", 0, 0, 3, 1, 0, 0, false},
      {"turned", "Turned text\nof two lines", fonts + "\\f0\\fs20 Turned text\\par\nof two lines}",
       100, 100, 180, 130, 1, 33.5, false},
      {"uniform from the plain text", "No styled text\nstored", QString(), 4, 4, 60, 9, 2, 12,
       true},
  };
  Ref<WDessin> eager = NewDrawing();
  Ref<WDessin> once = NewDrawing();
  std::int64_t narrowIndex = -1;
  for (const StoredTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Laid out as a new text, then given what the document stores and laid
    // out again.
    TestSupport::Building(*eager)->Add_String(c.text, c.x1, c.y2,
                                              TextFormat{.size = 12, .bold = c.bold, .font = font},
                                              ObjectStyle{.lineColour = 3});
    auto& e = static_cast<Objet_String&>(*eager->Liste_Objet[eager->Dim_Liste]);
    e.Option2 = c.alignment;
    e.angle = c.angle;
    e.LPointsX[0] = c.x1;
    e.LPointsY[0] = c.y1;
    e.LPointsX[1] = c.x2;
    e.LPointsY[1] = c.y2;
    if (!c.rtf.isEmpty()) e.mRTFData = c.rtf;
    e.fl_doCalcul = true;
    e.Min_Max();

    TestSupport::Building(*once)->Add_StoredString(
        c.text, c.rtf, c.x1, c.y1, c.x2, c.y2,
        TextFormat{
            .size = 12, .alignment = c.alignment, .bold = c.bold, .font = font, .angle = c.angle},
        ObjectStyle{.lineColour = 3});
    ASSERT_EQ(once->Dim_Liste, eager->Dim_Liste);
    const auto& o = static_cast<const Objet_String&>(*once->Liste_Objet[once->Dim_Liste]);

    EXPECT_EQ(o.mRTFData, e.mRTFData);
    EXPECT_EQ(o.Option1, e.Option1);
    EXPECT_EQ(o.Option2, e.Option2);
    for (long i = 0; i <= 1; ++i) {
      EXPECT_EQ(o.LPointsX[i], e.LPointsX[i]);
      EXPECT_EQ(o.LPointsY[i], e.LPointsY[i]);
    }
    EXPECT_EQ(o.Min_x, e.Min_x);
    EXPECT_EQ(o.Min_y, e.Min_y);
    EXPECT_EQ(o.Max_x, e.Max_x);
    EXPECT_EQ(o.Max_y, e.Max_y);
    EXPECT_EQ(o.lmini, e.lmini);
    EXPECT_EQ(o.textArray, e.textArray);
    EXPECT_EQ(o.mTabPara.Count(), e.mTabPara.Count());
    // The layout is the one the drawing uses: nothing asks for another.
    EXPECT_FALSE(o.fl_doCalcul);
    // And it bounds the ink as a new text's does, so that a small redraw
    // near a text read from a file stays small.
    EXPECT_GE(o.Draw_Overhang(1, false), 0);
    EXPECT_EQ(o.Draw_Overhang(1, false), e.Draw_Overhang(1, false));
    if (QString(c.name).startsWith("box narrower")) narrowIndex = once->Dim_Liste;
  }
  // The box narrower than its widest word was widened to it.
  ASSERT_GT(narrowIndex, 0);
  const auto& narrow = static_cast<const Objet_String&>(*once->Liste_Objet[narrowIndex]);
  EXPECT_GT(narrow.LPointsX[1] - narrow.LPointsX[0], 3);
}

}  // namespace
