// A text's box is refitted with every Min_Max (a move refits every text of a
// drawing); a layout measured from the same content is reused then, and it
// must give the box a fresh reading of the content gives, and never outlive
// a change of the content.
#include <gtest/gtest.h>

#include <functional>

#include "TextTestSupport.h"
#include "objects/Objet_String.h"

namespace {

using TextTest::TextFixture;

class TextRefit : public TextFixture {
 protected:
  // A text of two runs and paragraphs: "small\nbig wide words" with "big"
  // in size 20 and "wide" in bold.
  static Ref<Objet_String> Styled2(double x0, double y0, double x1) {
    auto t = MakeText("small\nbig wide words", x0, y0, x1, y0 + 10);
    StyledText st = Styled(*t);
    st.SetSize(6, 3, 20);
    st.SetBold(10, 4, true);
    t->mRTFData = st.RTFData();
    t->fl_doCalcul = true;
    t->Min_Max();
    return t;
  }
  static void ExpectSameBox(const Objet_String& a, const Objet_String& b) {
    EXPECT_EQ(a.LPointsX.vec(), b.LPointsX.vec());
    EXPECT_EQ(a.LPointsY.vec(), b.LPointsY.vec());
    EXPECT_EQ(a.lmini, b.lmini);
    EXPECT_EQ(a.Min_x, b.Min_x);
    EXPECT_EQ(a.Max_y, b.Max_y);
  }
};

TEST_F(TextRefit, AMovedTextHasTheBoxOfOneLaidOutAfresh) {
  struct Case {
    const char* name;
    std::function<Ref<Objet_String>(double, double)> make;
  };
  const Case cases[] = {
      {"one word", [](double x, double y) { return MakeText("word", x, y, x + 100, y + 10); }},
      {"wrapped lines",
       [](double x, double y) { return MakeText("ab cd ef gh", x, y, x + 25, y + 10); }},
      {"runs and paragraphs", [](double x, double y) { return Styled2(x, y, x + 60); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<Objet_String> moved = c.make(10.1, 20.3);
    moved->Deplace(-13.7, 5.9);
    // The twin is laid out at the new place from scratch.
    const Ref<Objet_String> fresh = c.make(10.1, 20.3);
    fresh->LPointsX[0] += -13.7;
    fresh->LPointsX[1] += -13.7;
    fresh->LPointsY[0] += 5.9;
    fresh->LPointsY[1] += 5.9;
    fresh->fl_doCalcul = true;
    fresh->Min_Max();
    ExpectSameBox(*moved, *fresh);
    // A narrower box wraps the same way in both.
    for (const Ref<Objet_String>& t : {moved, fresh}) {
      t->LPointsX[1] = t->LPointsX[0] + 1;
      t->Min_Max();
    }
    ExpectSameBox(*moved, *fresh);
  }
}

TEST_F(TextRefit, NewContentIsLaidOutAgainEvenWithoutBeingAskedTo) {
  auto t = MakeText("ab", 0, 0, 1, 10);
  EXPECT_EQ(t->lmini, 10);  // two characters of 5
  auto other = Styled2(0, 0, 1);
  // Another content put in place with no request for a new layout: its
  // characters differ from the layout's, so it is measured.
  t->mRTFData = other->mRTFData;
  t->LPointsX[1] = 1;
  t->Min_Max();
  EXPECT_EQ(t->lmini, other->lmini);
  EXPECT_EQ(t->LPointsY[1], other->LPointsY[1]);
  EXPECT_EQ(t->textArray.Count(), other->textArray.Count());

  // The same characters in another size, asked for: measured in it.
  auto big = MakeText("ab", 0, 0, 1, 10, 20);
  t->mRTFData = big->mRTFData;
  t->fl_doCalcul = true;
  t->LPointsX[1] = 1;
  t->Min_Max();
  EXPECT_EQ(t->lmini, 20);
  EXPECT_EQ(t->LPointsY[1], big->LPointsY[1]);

  // Scaled with its texts: the sizes in the content double.
  t->Scale(1, 1, true, false);
  t->Scale(2, 2, true, false);
  EXPECT_EQ(t->lmini, 40);
}

}  // namespace
