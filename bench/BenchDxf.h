// Shared by the DXF import benchmarks: a drawing made ready to receive one
// import of a file at one file unit per drawing unit, and closed after it
// as its window would close it (an opened drawing left in memory spoils
// the figures).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <cstdint>

#include "BenchDrawing.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentReader.h"
#include "platform/Numbers.h"

inline Ref<WDessin> BenchDxfDrawing(const QString& path) {
  Ref<WDessin> d = NewBenchDrawing();
  Module1::FDessin = d.get();
  DXF_Module::Reset_State();
  DXF_Module::LFiledxf = path;
  DXF_Module::Coef_Ech = 1;
  DXF_Module::Coef_Pointille = 1;
  DXF_Module::DXF_Echelle = 1;
  DXF_Module::Fl_Read_Hatch = true;
  return d;
}

inline void CloseBenchDxfDrawing(Ref<WDessin>& d) {
  Module1::FDessin = nullptr;
  d->Event_Closing();
  d = Ref<WDessin>();
}

// The yardstick the imports are measured against: every pair of the file
// read, its code as an integer and its coordinates as numbers (their sum
// kept in sum). Gives the pairs read.
inline std::int64_t TokenizeDxf(const QString& path, double& sum) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  DocumentReader in(file);
  std::int64_t pairs = 0;
  while (!in.AtEnd()) {
    const std::int64_t code = Numbers::ToInt64(Numbers::Val(in.Next()));
    const QByteArrayView value = in.Next();
    sum += static_cast<double>(code);
    if (code >= 10 && code <= 31) sum += Numbers::Val(value);
    ++pairs;
  }
  return pairs;
}

// One group code and its value, as a DXF file holds them.
inline void BenchDxfPair(QByteArray& out, int code, const QByteArray& value) {
  out += QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
}

// The ENTITIES section opened and a solid HATCH begun on layer 0 at the
// origin, not associative, up to its count of boundary paths.
inline void BenchDxfSolidHatchHead(QByteArray& out) {
  BenchDxfPair(out, 0, "SECTION");
  BenchDxfPair(out, 2, "ENTITIES");
  BenchDxfPair(out, 0, "HATCH");
  BenchDxfPair(out, 5, "2A");
  BenchDxfPair(out, 100, "AcDbEntity");
  BenchDxfPair(out, 8, "0");
  BenchDxfPair(out, 100, "AcDbHatch");
  for (const int code : {10, 20, 30, 210, 220}) BenchDxfPair(out, code, "0.0");
  BenchDxfPair(out, 230, "1.0");
  BenchDxfPair(out, 2, "SOLID");
  BenchDxfPair(out, 70, "1");
  BenchDxfPair(out, 71, "0");
}
