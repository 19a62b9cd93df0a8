#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTextStream>
#include <random>
#include <vector>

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

TEST(Utf8Kept, AnyBytesComeBackAsTheyWere) {
  // Valid text, bytes that begin no sequence, overlong forms, encoded
  // surrogates, code points past U+10FFFF, sequences cut short, a byte-order
  // mark, the replacement character itself and four-byte characters.
  const std::vector<QByteArray> cases = {
      "",
      "plain",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
      "\xFF\xFE",
      "La\xFF\xFE\xC0\xAF\xED\xA0\x80z",
      "\xF4\x90\x80\x80",
      "\xE2\x82",
      "end\xC3",
      "\x80\xBF",
      "\xEF\xBB\xBF"
      "bom",
      "\xEF\xBF\xBD",
      "caf\xE9.png",
      "\xF0\x9F\x98\x80\xFF",
  };
  for (const QByteArray& bytes : cases) {
    const QString text = TextEncoding::FromUtf8Kept(bytes);
    EXPECT_EQ(TextEncoding::ToUtf8Kept(text), bytes) << bytes.toHex().toStdString();
    // Valid text reads as Qt reads it (but for a byte-order mark, which is
    // kept), and holds no byte kept.
    if (bytes.isValidUtf8()) {
      if (!bytes.startsWith("\xEF\xBB\xBF")) {
        EXPECT_EQ(text, QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
      }
      EXPECT_FALSE(TextEncoding::HasKeptBytes(text));
    } else {
      EXPECT_TRUE(TextEncoding::HasKeptBytes(text)) << bytes.toHex().toStdString();
    }
  }
  // Each byte not decoded is one character of its own.
  EXPECT_EQ(TextEncoding::FromUtf8Kept("a\xFF\xC3\xA9"), QString::fromUtf16(u"a\xDCFF\u00E9"));
  // Random bytes, of mostly valid text and of none.
  std::mt19937 random(140);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes;
    const int n = static_cast<int>(random() % 24);
    for (int i = 0; i < n; ++i)
      bytes.append(round % 2 ? char(random() % 256) : char(0x80 | (random() % 64)));
    if (round % 3 == 0) bytes.prepend("\xC3\xA9");
    EXPECT_EQ(TextEncoding::ToUtf8Kept(TextEncoding::FromUtf8Kept(bytes)), bytes)
        << bytes.toHex().toStdString();
  }
}

TEST(Utf8Kept, ShownAndWrittenThroughATextStream) {
  const QString text = TextEncoding::FromUtf8Kept("La\xFF\xFE \xF0\x9F\x98\x80");
  // On screen each byte kept is the replacement character; a character
  // beyond the first plane stays itself.
  EXPECT_EQ(TextEncoding::Shown(text), QString::fromUtf16(u"La\uFFFD\uFFFD \U0001F600"));
  const QString plain = QStringLiteral("nothing kept");
  EXPECT_EQ(TextEncoding::Shown(plain).constData(), plain.constData());
  // Through a stream on a device, after what the stream held, the bytes as
  // read; a stream on a string keeps the text.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream s(&buffer);
    s << "before " << TextEncoding::Kept{text} << " after " << TextEncoding::Kept{plain};
  }
  EXPECT_EQ(bytes, "before La\xFF\xFE \xF0\x9F\x98\x80 after nothing kept");
  QString held;
  {
    QTextStream s(&held);
    s << TextEncoding::Kept{text};
  }
  EXPECT_EQ(held, text);
}
