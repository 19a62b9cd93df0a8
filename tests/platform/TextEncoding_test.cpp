#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

TEST(MacRoman, EveryByteRoundTrips) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  const QString text = TextEncoding::FromMacRoman(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(TextEncoding::ToMacRoman(text), all);
}

TEST(MacRoman, KnownCharacters) {
  EXPECT_EQ(TextEncoding::FromMacRoman("\x8E\x87\xA7\xCA\xD5"),
            QString::fromUtf8("\u00E9\u00E1\u00DF\u00A0\u2019"));
  EXPECT_EQ(TextEncoding::ToMacRoman(QString::fromUtf8("caf\u00E9 \u00B0")), "caf\x8E \xA1");
  // What MacRoman cannot hold becomes a question mark.
  EXPECT_EQ(TextEncoding::ToMacRoman(QString::fromUtf8("\u0416")), "?");
}

TEST(Cp1252, EveryByteRoundTripsAndTheHighControlsBecomeCharacters) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  const QString text = TextEncoding::FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(TextEncoding::ToCp1252(text), all);
  EXPECT_EQ(TextEncoding::FromCp1252("\x80\x8A\x9F\xE9\x81"),
            QString::fromUtf8("\u20AC\u0160\u0178\u00E9\u0081"));
  // What cp1252 cannot hold becomes a question mark.
  EXPECT_EQ(TextEncoding::ToCp1252(QString::fromUtf8("\u03B1\u20AC\u00E9")), "?\x80\xE9");
}

TEST(Base64, WrapsAfterEvery76Characters) {
  for (int n : {0, 1, 56, 57, 100, 1000}) {
    QByteArray data(n, '\0');
    for (int i = 0; i < n; ++i) data[i] = char(i * 7);
    const QByteArray text = TextEncoding::EncodeBase64(data);
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 76) << n;
    EXPECT_LE(lines.last().size(), 76);
    EXPECT_FALSE(text.endsWith('\n'));
    EXPECT_EQ(TextEncoding::DecodeBase64(text), data) << n;
  }
  // 100 bytes give 136 characters: one line of 76 and one of 60.
  const QList<QByteArray> lines = TextEncoding::EncodeBase64(QByteArray(100, 'x')).split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].size(), 76);
  EXPECT_EQ(lines[1].size(), 60);
}

TEST(Base64, DecodesPiecesJoinedByBlanksOrLineEnds) {
  const QByteArray data = "The quick brown fox jumps over the lazy dog, twice over and over again.";
  QByteArray text = TextEncoding::EncodeBase64(data, "\r\n");
  EXPECT_EQ(TextEncoding::DecodeBase64(text), data);
  text.replace("\r\n", " ");
  EXPECT_EQ(TextEncoding::DecodeBase64(text), data);
}
