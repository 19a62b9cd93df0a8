// Shared by the DXF import benchmarks: a drawing made ready to receive one
// import of a file at one file unit per drawing unit, and closed after it
// as its window would close it (an opened drawing left in memory spoils
// the figures).
#pragma once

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
