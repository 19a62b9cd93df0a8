#include "platform/DeviceTextStream.h"

#include <gtest/gtest.h>

#include <QtCore/QIODevice>
#include <new>

namespace {

// A device out of memory: every write it is handed fails as an allocation
// does, by throwing.
class MemoryShortDevice final : public QIODevice {
 public:
  int writes = 0;
  QByteArray taken;
  bool refuse = true;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override {
    ++writes;
    if (refuse) throw std::bad_alloc();
    taken.append(data, len);
    return len;
  }
};

}  // namespace

// A record cut short by a shortfall leaves its stream holding a part of it:
// the stream's end, as the shortfall unwinds, writes none of it (the write
// would fail again, out of a destructor, and end the program); a writer
// that flushes gets every byte, and meets a failing write where it can
// catch it.
TEST(DeviceTextStream, ItsEndWritesNothingAndAFlushWritesAll) {
  MemoryShortDevice device;
  ASSERT_TRUE(device.open(QIODevice::WriteOnly));
  EXPECT_THROW(
      {
        DeviceTextStream s(&device);
        s << "a part of a record " << 12.5;
        throw std::bad_alloc();
      },
      std::bad_alloc);
  EXPECT_EQ(device.writes, 0);
  {
    DeviceTextStream s(&device);
    s << "written whole\n";
    EXPECT_THROW(s.flush(), std::bad_alloc);
  }
  EXPECT_EQ(device.writes, 1);
  device.refuse = false;
  {
    DeviceTextStream s(&device);
    s << "a line " << 3 << '\n';
    s.flush();
    EXPECT_EQ(s.status(), QTextStream::Ok);
  }
  EXPECT_EQ(device.taken, "a line 3\n");
}
