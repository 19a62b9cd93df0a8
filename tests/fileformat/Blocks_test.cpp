// The attribute blocks shared by the records: every variant's exact text,
// and the stream form equal to the string form.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "core/THachure.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Rect.h"

using namespace RecordTest;

// Runs tables of inputs through the functions that write a record's shared blocks and compares the
// result with the exact text. Colour, groups, points, dashes and arrow heads each have a string
// writer and a stream writer, and both are held to the same expected text, so a change to one must
// be made to the other. The fill line and the line-break helper append to a string the caller
// owns, and are checked in that form alone.
TEST(RecordBlocks, ColourBlockKeepsTheCustomColourTextAfterItsNearestStandardColour) {
  // Index -1 marks a custom colour. The number written is then the nearest table entry, followed
  // by the opacity and the original text: &h00FE0102 is almost red, so it gives "1 100
  // &h00FE0102".
  struct Case {
    std::int64_t index, opacity;
    QString hex, text;
  } cases[] = {
      {5, 100, "", "5 100\n"},
      // An index of the table writes no custom text, whatever the object holds.
      {5, 100, "&h00FF0000", "5 100\n"},
      {0, 0, "", "0 0\n"},
      {-1, 50, "&h00FF0000", "1 50 &h00FF0000\n"},
      // Red is also entry 10: the lowest index wins.
      {-1, 100, "&h00FE0102", "1 100 &h00FE0102\n"},
      // Read as a plain number this text would be 0, white.
      {-1, 100, "&h000000FF", "5 100 &h000000FF\n"},
      {-1, 100, "&h00FFFFFF", "0 100 &h00FFFFFF\n"},
      {-1, 30, "&h00969696", "8 30 &h00969696\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(Module1::writeCouleur_As_String(c.index, c.opacity, c.hex), c.text);
    EXPECT_EQ(StreamOf([&](QTextStream& s) {
                Module1::writeFichier_Couleur(s, c.index, c.opacity, c.hex);
              }),
              c.text.toUtf8());
  }
}

TEST(RecordBlocks, GroupAndLockBlock) {
  // The first line holds the grouped and locked flags. A grouped object always adds a second line,
  // even an empty one when it has no numbers, so the number of lines depends on the first flag
  // alone.
  struct Case {
    bool grouped;
    CheckedArray<std::int64_t> groups;
    bool locked;
    QString text;
  } cases[] = {
      {false, {}, false, "0 0\n"},
      {false, {3}, true, "0 1\n"},  // numbers of an ungrouped object are not written
      {true, {3, 7}, false, "1 0\n3 7\n"},
      {true, {}, false, "1 0\n\n"},
      {true, {12}, true, "1 1\n12\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(Module1::writeGroupe_As_String(c.grouped, c.groups, c.locked), c.text);
    EXPECT_EQ(StreamOf([&](QTextStream& s) {
                Module1::writeFichier_Group_Lock(s, c.grouped, c.groups, c.locked);
              }),
              c.text.toUtf8());
  }
}

TEST(RecordBlocks, PointsBlockIsXThenYOfEachPoint) {
  // The values cover the number format too: no trailing zeros, and an exponent of at least two
  // digits, as in 1e-07 and 1e+21.
  const CheckedArray<double> x{0, 10.5, -3}, y{1e-7, 2, 1e21};
  const QString text = "0\n1e-07\n10.5\n2\n-3\n1e+21\n";
  EXPECT_EQ(Module1::writePoints_As_String(x, y), text);
  EXPECT_EQ(StreamOf([&](QTextStream& s) { Module1::writeFichier_Points(s, x, y); }),
            text.toUtf8());
  // A shorter y list fails for the record writer to handle.
  EXPECT_THROW(Module1::writePoints_As_String(x, CheckedArray<double>{0, 1}), OutOfBoundsException);
}

TEST(RecordBlocks, DashBlock) {
  // A dashed block has five lines: the flag, the first three values, then the rest on one line.
  // Missing patterns and those of no, one or three values fall back to 10 10 0 0. Two values are
  // padded with zeros, so 5, 2.5 gives 5, 2.5, 0, 0. Of ten values only the first eight are
  // written, the last line being "4 5 6 7 8".
  struct Case {
    const char* name;
    bool dashed;
    Ref<TPointille> pattern;
    QString text;
  } cases[] = {
      {"off", false, Pattern({4, 2, 1, 2}), "0\n"},
      {"none", true, nullptr, "1\n10\n10\n0\n0\n"},
      {"new pattern", true, Ref<TPointille>::make(), "1\n10\n10\n0\n0\n"},
      {"one value", true, Pattern({5}), "1\n10\n10\n0\n0\n"},
      {"two", true, Pattern({5, 2.5}), "1\n5\n2.5\n0\n0\n"},
      {"three", true, Pattern({5, 2, 1}), "1\n10\n10\n0\n0\n"},
      {"four", true, Pattern({6, 2, 1, 2}), "1\n6\n2\n1\n2\n"},
      {"six", true, Pattern({1, 2, 3, 4, 5, 6}), "1\n1\n2\n3\n4 5 6\n"},
      {"ten", true, Pattern({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "1\n1\n2\n3\n4 5 6 7 8\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Module1::writePointille_As_String(c.dashed, c.pattern), c.text);
    EXPECT_EQ(
        StreamOf([&](QTextStream& s) { Module1::writeFichier_Pointille(s, c.dashed, c.pattern); }),
        c.text.toUtf8());
  }
}

// Values are written in pairs, start then end, and a filled head adds 10 to its kind: filled kind
// 3 gives 13. A null head borrows the other's measures and fill with kind 0, so a lone filled kind
// 7 at the start writes "17 10". A head of kind 0 keeps its own measures but counts as absent in
// the two closing flags. The one-line form leaves those flags out.
TEST(RecordBlocks, ArrowHeadBlock) {
  const Ref<TArrow> none;
  const Ref<TArrow> zero = Head(0, 3, 3, 30);
  const Ref<TArrow> open2 = Head(2, 3, 2, 30);
  const Ref<TArrow> filled3 = Head(3, 4, 1.5, 25, true, 2, 0.5);
  const Ref<TArrow> filledZero = Head(0, 1, 1, 10, true);
  const Ref<TArrow> filled7 = Head(7, 5, 5, 20, true);
  struct Case {
    const char* name;
    Ref<TArrow> start, end;
    bool oneLine;
    QString text;
  } cases[] = {
      {"both nil", none, none, false, "0\n"},
      {"both kind 0", zero, zero, true, "0\n"},
      {"nil and kind 0", none, zero, false, "0\n"},
      {"start only", open2, none, false, "1\n2 0\n30 30\n3 3 2 2 1 1 0 0\n1\n0\n"},
      {"end only, filled", none, filled3, false,
       "1\n10 13\n25 25\n4 4 1.5 1.5 2 2 0.5 0.5\n0\n1\n"},
      {"end of kind 0 but filled", open2, filledZero, false,
       "1\n2 10\n30 10\n3 1 2 1 1 1 0 0\n1\n0\n"},
      {"filled kind 7", filled7, none, false, "1\n17 10\n20 20\n5 5 5 5 1 1 0 0\n1\n0\n"},
      {"one line, start only", open2, none, true, "1 2 0 30 30 3 3 2 2 1 1 0 0\n"},
      {"one line, both", filled7, filled3, true, "1 17 13 20 25 5 4 5 1.5 1 2 0 0.5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Module1::writeFleches_As_String(c.start, c.end, c.oneLine), c.text);
    EXPECT_EQ(StreamOf([&](QTextStream& s) {
                Module1::writeFichier_Fleches(s, c.start, c.end, c.oneLine);
              }),
              c.text.toUtf8());
  }
}

// Thickness and scale are written only when a hatch or texture follows, tagged 1 or 2; otherwise
// the line is the fill flag alone. After its tag a texture gives the index of its last segment,
// its two steps, then four coordinates per segment: two segments give 1, none gives -1. When both
// are set, the hatch is the one written.
TEST(RecordBlocks, FillLine) {
  Ref<TTexture> tiles = Ref<TTexture>::make();
  tiles->PasdeduplicationX = 2;
  tiles->PasdeduplicationY = 3.5;
  tiles->New_Line(0, 0, 1, 1);
  tiles->New_Line(0.5, 0, 0.5, 2);
  const Ref<TTexture> empty = Ref<TTexture>::make();
  Ref<THachure> hatch = Ref<THachure>::make();
  hatch->Affecte(45, 2, 0, 0, 0, 0);

  struct Case {
    const char* name;
    bool filled;
    Ref<THachure> hatch;
    Ref<TTexture> texture;
    QString text;
  } cases[] = {
      {"filled", true, nullptr, nullptr, "1\n"},
      {"not filled", false, nullptr, nullptr, "0\n"},
      {"hatch", false, hatch, nullptr, "0\t0.3\t1.25\t1\t45\t2\t0\t0\t0\t0\n"},
      {"texture", true, nullptr, tiles, "1\t0.3\t1.25\t2\t1\t2\t3.5\t0\t0\t1\t1\t0.5\t0\t0.5\t2\n"},
      {"texture without segments", false, nullptr, empty, "0\t0.3\t1.25\t2\t-1\t0\t0\n"},
      {"hatch before texture", true, hatch, tiles, "1\t0.3\t1.25\t1\t45\t2\t0\t0\t0\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so no hatch or texture carries over from the one before.
    Ref<Objet_Rect> o = Objet_Dessin::Make<Objet_Rect>();
    o->isRempli = c.filled;
    o->Set_mType_Hatch(c.hatch);
    o->Set_mType_Texture(c.texture);
    o->Set_ep_Hatch(0.3);
    o->Set_textureScale(1.25);
    QString line;
    Module1::AppendFillLine(line, *o);
    EXPECT_EQ(line, c.text);
  }
}

// A carriage return followed by a line feed counts as one break, and either alone counts as one
// too. The text "\n\r\n\r" therefore splits into \n, \r\n and \r and gives three markers, not
// four.
TEST(RecordBlocks, LineBreaksBecomeTheMarkerOrVanish) {
  struct Case {
    QString in, marked, stripped;
  } cases[] = {
      {"", "", ""},
      {"a", "a", "a"},
      {"a\nb", "a#b", "ab"},
      {"a\r\nb", "a#b", "ab"},
      {"a\rb", "a#b", "ab"},
      {"\n\r\n\r", "###", ""},
      {"a\n\nb", "a##b", "ab"},
      {"a\r\rb\r", "a##b#", "ab"},
  };
  for (const Case& c : cases) {
    QString marked, stripped;
    Module1::AppendOneLine(marked, c.in, QLatin1StringView("#"));
    Module1::AppendOneLine(stripped, c.in, QLatin1StringView());
    EXPECT_EQ(marked, c.marked) << c.in.toStdString();
    EXPECT_EQ(stripped, c.stripped) << c.in.toStdString();
  }
}
