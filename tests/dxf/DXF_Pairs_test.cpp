// The pair reader: line ends, the end of the file, group codes as whole
// numbers, values compared and decoded, long lines cut.
#include "dxf/DXF_Pairs.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <vector>

#include "dxf/DxfTestSupport.h"
#include "support/TrickleDevice.h"

using DXF_Module::PairReader;

// The fourth text mixes the three line ends and leaves its last line without one: a CR not
// followed by LF ends a line on its own, and WALLS is still a whole value.
TEST(DxfPairs, LinesEndAtCrLfOrCrLfAndPastTheEndBothLinesAreEmpty) {
  for (const QByteArray& text :
       {QByteArray("0\nLINE\n8\nWALLS\n"), QByteArray("0\rLINE\r8\rWALLS\r"),
        QByteArray("0\r\nLINE\r\n8\r\nWALLS\r\n"), QByteArray("0\nLINE\r8\r\nWALLS")}) {
    BufferPairs in(text);
    in->Read();
    EXPECT_EQ(in->LVariant1, 0);
    EXPECT_EQ(in->LVariant2, QByteArrayView("LINE"));
    in->Read();
    EXPECT_EQ(in->LVariant1, 8);
    EXPECT_EQ(in->LVariant2, QByteArrayView("WALLS"));
    EXPECT_TRUE(in->AtEnd());
    for (int i = 0; i < 3; ++i) {
      in->Read();
      EXPECT_EQ(in->LVariant1, 0);
      EXPECT_TRUE(in->LVariant2.isEmpty());
    }
    // The two pairs of the text and the three reads past its end: a read counts even when it finds
    // nothing.
    EXPECT_EQ(in->Pairs(), 5);
  }
}

// The line is read as a decimal number and its fraction dropped, so "1e2" gives 100 and "9.99"
// gives 9. What follows the number is passed over, a line with none gives 0, and one too large
// stops at the greatest 64-bit value instead of wrapping round.
TEST(DxfPairs, AGroupCodeIsTheLeadingNumberOfItsLineTruncated) {
  const struct {
    QByteArray line;
    std::int64_t code;
  } cases[] = {{"10", 10},
               {"  10", 10},
               {"10  ", 10},
               {"1.0", 1},
               {"-3", -3},
               {"abc", 0},
               {"", 0},
               {"1e99", std::numeric_limits<std::int64_t>::max()},
               {"62x", 62},
               {"+8", 8},
               {"9.99", 9},
               {"nan", 0},
               {"1e308", std::numeric_limits<std::int64_t>::max()},
               {"\t 370", 370},
               {"007", 7},
               {"1e2", 100},
               {"123456789012345", 123456789012345},
               {"1234567890123456", 1234567890123456},
               {"99999999999999999999", std::numeric_limits<std::int64_t>::max()}};
  for (const auto& c : cases) {
    BufferPairs in(c.line + "\nvalue\n");
    in->Read();
    EXPECT_EQ(in->LVariant1, c.code) << c.line.toStdString();
  }
}

TEST(DxfPairs, AValueIsComparedWholeWithItsCaseIgnoredAndNothingTrimmed) {
  BufferPairs in("0\nheader\n0\nHEADER \n0\n HEADER\n0\nHeAdEr\n");
  // The second value has a space after the word and the third one before it; either is enough to
  // make them differ.
  const bool expected[] = {true, false, false, true};
  for (bool e : expected) {
    in->Read();
    EXPECT_EQ(in->Is("HEADER"), e) << in->LVariant2.toByteArray().toStdString();
  }
}

TEST(DxfPairs, ValuesReadAsNumbersWholeNumbersAndText) {
  // -5.9 gives -5, cut toward zero and not rounded down to -6. The three texts differ in their
  // bytes: C3 A9 is UTF-8, while E9 alone, and 80 and 9F, are not valid UTF-8 and are read as
  // Windows-1252.
  BufferPairs in("10\n12.5e1\n62\n-5.9\n1\nabc\n2\nCaf\xc3\xa9\n2\nCaf\xe9\n2\n\x80 \x9f\n");
  in->Read();
  EXPECT_DOUBLE_EQ(in->Num(), 125);
  in->Read();
  EXPECT_EQ(in->Int(), -5);
  in->Read();
  EXPECT_EQ(in->Num(), 0);
  EXPECT_EQ(in->Int(), 0);
  in->Read();
  EXPECT_EQ(in->Text(), QString::fromUtf8("Café"));
  in->Read();
  EXPECT_EQ(in->Text(), QString::fromUtf8("Café"));
  in->Read();
  EXPECT_EQ(in->Text(), QString::fromUtf8("€ Ÿ"));
}

TEST(DxfPairs, NamesDecodeTheUnicodeEscapesOfOlderWriters) {
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"\\U+03B1\\U+03b2", QString::fromUtf8("αβ")},
      {"Mur\\U+00E9s", QString::fromUtf8("Murés")},
      {"\\u+00e9", QString::fromUtf8("é")},
      {"\\U+00G9", "\\U+00G9"},
      {"\\U+00", "\\U+00"},
      {"\\U+0000x", "\\U+0000x"},
      {"\\U+D800", "\\U+D800"},
      {"a\\U+\\U+0041", "a\\U+A"},
      // A character beyond U+FFFF: the escapes of its two surrogates.
      {"\\U+00E9moji-\\U+D83D\\U+DE42", QString::fromUtf8("émoji-🙂")},
      {"\\U+D83D\\U+0041", "\\U+D83DA"},
      {"\\U+DE42\\U+D83D", "\\U+DE42\\U+D83D"},
      // Never five digits: the fifth is text.
      {"\\U+1F642-\\U+1f60A", QString::fromUtf8("\u1F642-\u1F60A")},
      {"\\U+1F64x", QString::fromUtf8("\u1F64x")},
  };
  // An escape takes exactly four hex digits. One that is short, names U+0000 or holds a lone
  // surrogate stays as written, and reading goes on right after it: in "a\U+\U+0041" the first
  // stays and the second still becomes A.
  for (const auto& c : cases) EXPECT_EQ(DXF_Module::Name_Text(c.bytes), c.text) << c.bytes.data();
}

TEST(DxfPairs, ALineBeyondTheCapIsCutAndItsRestPassedOver) {
  // The value is 10 MiB and the cap 1 MiB. Were the other 9 MiB not skipped up to the line end,
  // they would be taken for the next group code and every later pair would be out of step.
  QByteArray text = "1\n" + QByteArray(10 << 20, 'x') + "\n8\nWALLS\n";
  BufferPairs in(text, 1 << 20);
  in->Read();
  EXPECT_EQ(in->LVariant1, 1);
  EXPECT_EQ(in->LVariant2.size(), 1 << 20);
  in->Read();
  EXPECT_EQ(in->LVariant1, 8);
  EXPECT_EQ(in->LVariant2, QByteArrayView("WALLS"));
  EXPECT_EQ(in->LinesCut(), 1);
  // Without a cap the line comes whole.
  BufferPairs whole(text);
  whole->Read();
  EXPECT_EQ(whole->LVariant2.size(), 10 << 20);
  EXPECT_EQ(whole->LinesCut(), 0);
}

TEST(DxfPairs, TheWatcherIsToldTheShareReadAndAStopEndsTheLoops) {
  QByteArray text;
  for (int i = 0; i < 20000; ++i) text += "8\nA\n";
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  PairReader in(buffer, 0);
  std::vector<double> shares;
  in.SetWatcher(
      [&](double share) {
        shares.push_back(share);
        in.RequestStop();
      },
      0);
  while (!in.Finished()) in.Read();
  // One call, at pair 4096. At 4 bytes a pair that is 16384 of 80000 bytes, a share of about 0.2:
  // what was handed out counts, not the larger block already taken from the device.
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_GT(shares[0], 0.1);
  EXPECT_LT(shares[0], 0.3);
  EXPECT_EQ(in.Pairs(), 4096);
  // The stop alone made Finished() true; the text still has pairs left.
  EXPECT_FALSE(in.AtEnd());
}

TEST(DxfPairs, TheValueOutlivesALookAtTheEndAcrossTheReadersBuffer) {
  // The value line ends the first 64 KiB the reader takes of the device.
  QByteArray text = "999\n" + QByteArray(65536 - 4 - 1 - 2 - 6, 'c') + "\n0\nLAYER\n2\nNAME\n";
  ASSERT_EQ(text.indexOf("LAYER\n") + 6, 65536);
  BufferPairs in(text);
  in->Read();
  in->Read();
  // This look has to come before the comparison: it needs bytes past the first block, and
  // LVariant2, a view, must still show LAYER after they are fetched.
  EXPECT_FALSE(in->AtEnd());
  EXPECT_EQ(in->LVariant2, QByteArrayView("LAYER"));
}

// Pairs handed out a few bytes at a time, so that a value line ends now
// well inside what the reader holds, now at its very edge: each value is
// the line's, and stays so across a look at the end.
TEST(DxfPairs, EveryValueIsItsLineWhereverTheDeviceStopsAReading) {
  QByteArray text;
  std::vector<QByteArray> values;
  for (int k = 0; k < 300; ++k) {
    // Nought to six letters, then k, so lengths vary and no two values are equal: k = 8 gives
    // "i8".
    const QByteArray value =
        QByteArray(k % 7, static_cast<char>('a' + k % 26)) + QByteArray::number(k);
    values.push_back(value);
    text += QByteArray::number(k % 3 == 0 ? 10 : 8) + (k % 2 ? "\r\n" : "\n") + value +
            (k % 5 == 0 ? "\r" : "\n");
  }
  // At one byte a time a CR arrives without the LF that may follow it. The two must still count as
  // one line end, or an empty line would swap codes and values.
  for (const int step : {1, 2, 3, 7}) {
    TestSupport::TrickleDevice device(text, step);
    PairReader in(device, 0);
    for (std::size_t k = 0; k < values.size(); ++k) {
      in.Read();
      ASSERT_EQ(in.LVariant1, k % 3 == 0 ? 10 : 8) << step << " " << k;
      // Taken before the value is compared, so that the comparison also covers what this look may
      // have moved.
      const bool atEnd = in.AtEnd();
      ASSERT_EQ(in.LVariant2, QByteArrayView(values[k])) << step << " " << k;
      ASSERT_EQ(atEnd, k + 1 == values.size()) << step << " " << k;
    }
  }
}
