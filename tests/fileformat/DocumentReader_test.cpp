// The line reader's cap on a line's length: a longer line comes back cut,
// the rest of it is passed over, and the lines after it are read as usual;
// its limit, past which the reading ends.
#include "fileformat/DocumentReader.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/TrickleDevice.h"

TEST(DocumentReader, ALineBeyondTheCapIsCutWhereverTheChunksEnd) {
  for (const qsizetype length : {9, 10, 11, 65535, 65536, 65537, 300000}) {
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
      QByteArray text = "first" + end + QByteArray(length, 'x') + end + "last" + end;
      QBuffer device(&text);
      device.open(QIODevice::ReadOnly);
      DocumentReader in(device);
      in.SetLineCap(10);
      EXPECT_EQ(in.Next(), QByteArrayView("first"));
      EXPECT_EQ(in.Next(), QByteArrayView(QByteArray(std::min<qsizetype>(length, 10), 'x')));
      EXPECT_EQ(in.Next(), QByteArrayView("last")) << length;
      EXPECT_TRUE(in.AtEnd());
      EXPECT_EQ(in.LinesCut(), length > 10 ? 1 : 0) << length;
    }
  }
  // A long last line without its end is cut too.
  QByteArray text = QByteArray(200000, 'y');
  QBuffer device(&text);
  device.open(QIODevice::ReadOnly);
  DocumentReader in(device);
  in.SetLineCap(1000);
  EXPECT_EQ(in.Next().size(), 1000);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.LinesCut(), 1);
}

namespace {
// The lines of a text as the reader is to give them: each ends at the first
// LF or CR, an LF right after a CR belonging to that CR.
std::vector<QByteArray> DocumentReaderLinesOf(const QByteArray& text) {
  std::vector<QByteArray> lines;
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.mid(from, i - from));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  if (from < text.size()) lines.push_back(text.mid(from));
  return lines;
}
}  // namespace

// Lines of every length up to past the look-ahead window and across the
// device's chunks, ending in LF, CR, CR LF, LF CR and runs of ends: each
// comes back whole, wherever its end falls.
TEST(DocumentReader, EveryLineEndIsFoundWhereverItFalls) {
  const char* const ends[] = {"\n", "\r", "\r\n", "\n\r", "\r\r", "\n\n"};
  QByteArray text;
  std::uint32_t seed = 7;
  for (int k = 0; text.size() < 3 * 65536; ++k) {
    seed = seed * 1103515245u + 12345u;
    const qsizetype length = (seed >> 8) % (k % 7 == 0 ? 900 : 40);
    for (qsizetype c = 0; c < length; ++c) text += static_cast<char>('a' + (c + k) % 26);
    text += ends[(seed >> 20) % 6];
  }
  text += "last without an end";
  QBuffer device(&text);
  device.open(QIODevice::ReadOnly);
  DocumentReader in(device);
  const std::vector<QByteArray> expected = DocumentReaderLinesOf(text);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_FALSE(in.AtEnd()) << i;
    ASSERT_EQ(in.Next(), QByteArrayView(expected[i])) << i;
  }
  EXPECT_TRUE(in.AtEnd());
}

// Lines handed out a few bytes at a time, read with and without a look at
// the end before each: a CR whose LF has not arrived yet, an LF
// waiting alone at the start of the next read, and a line end at the very
// edge of what was taken all give the same lines.
TEST(DocumentReader, LinesComeWholeWhenTheDeviceGivesAFewBytesAtATime) {
  const char* const ends[] = {"\n", "\r", "\r\n", "\n\r", "\r\r", "\n\n"};
  QByteArray text;
  std::uint32_t seed = 11;
  // Other control bytes, and bytes above 127, belong to their lines.
  const char bytes[] = {'a', 'b', 'c', '\t', '\0', '\x0b', '\x0c', '\x0e', '\x7f', '\x8d', '\xff'};
  for (int k = 0; k < 900; ++k) {
    seed = seed * 1103515245u + 12345u;
    const qsizetype length = (seed >> 8) % (k % 9 == 0 ? 40 : 5);
    for (qsizetype c = 0; c < length; ++c) text += bytes[(seed >> (c % 16)) % sizeof bytes];
    text += ends[(seed >> 20) % 6];
  }
  text += "end";
  const std::vector<QByteArray> expected = DocumentReaderLinesOf(text);
  for (const int step : {1, 2, 3, 5}) {
    for (const bool lookFirst : {true, false}) {
      TestSupport::TrickleDevice device(text, step);
      DocumentReader in(device);
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (lookFirst) {
          ASSERT_FALSE(in.AtEnd()) << step << " " << i;
        }
        ASSERT_EQ(in.Next(), QByteArrayView(expected[i])) << step << " " << lookFirst << " " << i;
      }
      EXPECT_TRUE(in.AtEnd()) << step;
      EXPECT_TRUE(in.Next().isEmpty());
      EXPECT_EQ(in.LinesPastEnd(), 1);
      // The device really was read a few bytes at a time.
      EXPECT_GE(device.Reads(), text.size() / step);
    }
  }
}

// A line longer than the limit ends the reading where it is found, however
// the device hands its bytes: nothing after it is read, nothing more than
// the limit and a chunk is held, and every later line is past the end. A
// line at the limit is read as any other.
TEST(DocumentReader, ALineBeyondTheLimitEndsTheReading) {
  struct Case {
    qsizetype length;  // of the second line
    bool ended;        // with a line end
    bool overlong;
  };
  const std::vector<Case> cases = {
      {100, true, false},   {101, true, true},     {101, false, true},     {100, false, false},
      {300000, true, true}, {300000, false, true}, {4000000, false, true},
  };
  for (const Case& c : cases) {
    for (const int step : {0, 7}) {
      SCOPED_TRACE(std::to_string(c.length) + (c.ended ? " ended" : "") + " step " +
                   std::to_string(step));
      QByteArray text = "first\n" + QByteArray(c.length, '\0');
      if (c.ended) text += "\nlast\n";
      std::unique_ptr<QIODevice> device;
      if (step == 0) {
        auto buffer = std::make_unique<QBuffer>(&text);
        buffer->open(QIODevice::ReadOnly);
        device = std::move(buffer);
      } else {
        device = std::make_unique<TestSupport::TrickleDevice>(text, step);
      }
      DocumentReader in(*device);
      in.SetLineLimit(100);
      EXPECT_EQ(in.Next(), QByteArrayView("first"));
      const QByteArrayView second = in.Next();
      EXPECT_EQ(in.Overlong(), c.overlong);
      if (c.overlong) {
        EXPECT_TRUE(second.isEmpty());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_TRUE(in.Next().isEmpty());
        EXPECT_EQ(in.LinesPastEnd(), 2);
        EXPECT_LE(device->pos(), 100 + 6 + (1 << 16) + 1);
      } else {
        EXPECT_EQ(second.size(), c.length);
        EXPECT_EQ(in.LastLineEnded(), c.ended);
        if (c.ended) {
          EXPECT_EQ(in.Next(), QByteArrayView("last"));
        }
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(in.LinesPastEnd(), 0);
      }
    }
  }
}
