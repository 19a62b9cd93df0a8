// Reading a whole file that may not exceed a size: at most one byte more
// than the bound is read, so that a larger file is told apart, and the
// room taken follows what the file holds, not the bound.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <algorithm>

// Up to limit + 1 bytes of device from where it stands; more than limit
// bytes means the file is larger than the bound.
inline QByteArray ReadBounded(QIODevice& device, qint64 limit) {
  QByteArray data;
  // A device of known size is read in one go; a changing file or a
  // sequential one reads on in steps until its end or past the bound.
  qint64 step = device.isSequential() ? 0 : device.size() - device.pos();
  step = std::clamp<qint64>(step, 0, limit) + 1;
  while (data.size() <= limit) {
    const QByteArray part = device.read(std::min<qint64>(step, limit + 1 - data.size()));
    if (part.isEmpty()) break;
    data += part;
    step = qint64{64} << 10;
  }
  return data;
}
