// A sequential device that hands out a text a few bytes per read (the step
// cycling from 1 to maxStep), so that a reader meets every way a line or
// its end can fall at the edge of what it has taken.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <algorithm>
#include <cstring>

namespace TestSupport {

class TrickleDevice : public QIODevice {
 public:
  TrickleDevice(QByteArray text, int maxStep) : text_(std::move(text)), maxStep_(maxStep) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }
  // How many reads handed out bytes.
  int Reads() const { return reads_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    step_ = step_ % maxStep_ + 1;
    const qint64 n = std::min<qint64>({maxSize, step_, text_.size() - at_});
    if (n <= 0) return 0;
    std::memcpy(data, text_.constData() + at_, static_cast<std::size_t>(n));
    at_ += n;
    ++reads_;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray text_;
  int maxStep_;
  qint64 at_ = 0;
  qint64 step_ = 0;
  int reads_ = 0;
};

}  // namespace TestSupport
