// A text stream that writes to a device, as QTextStream does, but whose
// end writes nothing: what it holds then is dropped. QTextStream's
// destructor flushes its buffer, and where memory ran short in the middle
// of a record, the flush's own allocations fail too as the shortfall
// unwinds, throwing out of that destructor, which ends the program. A
// writer flushes before its stream goes, where a failure can be caught; a
// write left early has failed whatever the buffer held.
#pragma once

#include <QtCore/QTextStream>

class DeviceTextStream : public QTextStream {
 public:
  explicit DeviceTextStream(QIODevice* device) : QTextStream(device) {}
  // A stream whose status is not Ok writes nothing more, its destructor's
  // flush included.
  ~DeviceTextStream() { setStatus(QTextStream::WriteFailed); }
  DeviceTextStream(const DeviceTextStream&) = delete;
  DeviceTextStream& operator=(const DeviceTextStream&) = delete;
};
