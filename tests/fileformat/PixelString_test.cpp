// Pictures of the oldest documents: the byte order of the size, the rows the
// data covers, and headers no real picture has.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "fileformat/Module1_PixelString.h"
#include "platform/Keys.h"
#include "platform/Picture.h"
#include "platform/WorkStop.h"
#include "support/ScriptedServices.h"

namespace {

QByteArray Int32(std::int32_t v, bool bigEndian) {
  QByteArray b(4, '\0');
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    b[i] = static_cast<char>((u >> shift) & 0xFF);
  }
  return b;
}

// A header and `pixels` pixels of the colour (10 + k, 20, 30), k the pixel's
// number, then `extra` bytes.
QByteArray PixelString(std::int32_t w, std::int32_t h, bool bigEndian, int pixels, int extra) {
  QByteArray data = Int32(w, bigEndian) + Int32(h, bigEndian);
  for (int k = 0; k < pixels; ++k) {
    data += char(10 + k);
    data += char(20);
    data += char(30);
  }
  return data + QByteArray(extra, '\x7f');
}

constexpr QRgb kBlank = 0xFFFFFFFF;

}  // namespace

TEST(StringToPicture, SizeByteOrderAndCoveredRows) {
  struct Case {
    const char* name;
    QByteArray data;
    int width, height;  // 0: no picture
    int filledRows;
  } cases[] = {
      {"fewer than 24 bytes", PixelString(2, 1, false, 5, 0), 0, 0, 0},
      {"little-endian 2 x 1", PixelString(2, 1, false, 2, 10), 2, 1, 1},
      {"big-endian 2 x 1", PixelString(2, 1, true, 2, 10), 2, 1, 1},
      {"width 200, negative big-endian", PixelString(200, 1, false, 200, 2), 200, 1, 1},
      {"width 0", PixelString(0, 5, false, 6, 0), 0, 0, 0},
      {"negative both ways", Int32(-1, false) + Int32(-1, false) + QByteArray(20, 'a'), 0, 0, 0},
      {"exactly the pixels: bottom row blank", PixelString(2, 3, false, 6, 0), 2, 3, 2},
      {"two bytes to spare: all rows", PixelString(2, 3, false, 6, 2), 2, 3, 3},
      {"data for some rows", PixelString(2, 5, false, 4, 4), 2, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<Picture> p = Module1::StringToPicture(c.data);
    if (c.width == 0) {
      EXPECT_FALSE(p);
      continue;
    }
    ASSERT_TRUE(p);
    const QImage& image = p->image();
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    int k = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x, ++k) {
        const QRgb expected = y < c.filledRows ? qRgb((10 + k) & 0xFF, 20, 30) : kBlank;
        EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(StringToPicture, OversizedHeadersAreRefusedAtOnce) {
  // Far more pixels than the data holds, and more than any stored picture.
  EXPECT_FALSE(Module1::StringToPicture(PixelString(100000, 100000, false, 6, 0)));
  EXPECT_FALSE(Module1::StringToPicture(PixelString(20000, 20000, true, 6, 0)));
  EXPECT_FALSE(Module1::StringToPicture(PixelString(2000, 2000, false, 100000, 0)));
  // Within the free allowance a short picture still gives its rows.
  const Ref<Picture> p = Module1::StringToPicture(PixelString(1000, 1000, false, 1000, 2));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->image().pixel(0, 1), kBlank);
}

// A picture large enough to take a while has a stop of its own: a key
// held since before its decoding does not stop it, Escape pressed while it
// goes does, and the next decoding starts clear.
TEST(StringToPicture, ALongDecodingStopsOnEscapePressedWhileItGoes) {
  ScriptedServices& s = static_cast<ScriptedServices&>(Services::instance());
  const int side = 2048;
  ASSERT_GE(double(side) * side, Module1::kPixelStringLongPixels);
  const QByteArray data = PixelString(side, side, false, side * side, 2);
  s.keysDown = {Keys::Escape, Keys::KeyPeriod};
  s.modifiers.command = true;
  Keys::KeyState::instance().Press(Keys::Escape);
  EXPECT_TRUE(Module1::StringToPicture(data));
  s.keysDown.clear();
  s.modifiers = Keys::Modifiers();
  Keys::KeyState::instance().ReleaseAll();

  int steps = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 3) {
      ASSERT_TRUE(work.Window());
      QTest::keyClick(work.Window(), Qt::Key_Escape);
    }
  };
  EXPECT_FALSE(Module1::StringToPicture(data));
  EXPECT_EQ(steps, 3);
  WorkStop::Stepped() = nullptr;
  EXPECT_TRUE(Module1::StringToPicture(data));
}
