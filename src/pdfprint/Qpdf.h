// The qpdf library's headers, included only through here: qpdf warns unless told
// that this code uses no PointerHolder.
#pragma once

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif

#include <QtCore/QByteArray>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/HeldFile.h"

// The whole file a writer makes, written to memory; the writer's other
// settings are the caller's.
inline QByteArray WrittenToMemory(QPDFWriter& writer) {
  writer.setOutputMemory();
  writer.write();
  const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                    static_cast<qsizetype>(out->getSize()));
}

// What a writer writes, as it goes, into a file the program holds; null
// when there is no room for it.
class HeldFileWriting : public Pipeline {
 public:
  explicit HeldFileWriting(HeldFile::Writer& out) : Pipeline("held file", nullptr), out_(out) {}
  void write(unsigned char const* data, size_t len) override {
    out_.Append(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(len)));
  }
  void finish() override {}

 private:
  HeldFile::Writer& out_;
};

inline std::shared_ptr<const HeldFile> WrittenToHeldFile(QPDFWriter& writer) {
  HeldFile::Writer out;
  HeldFileWriting pipe(out);
  writer.setOutputPipeline(&pipe);
  writer.write();
  return out.Finish();
}
