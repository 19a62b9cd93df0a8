// Shared by the base-object tests: a kind with only the base behaviour,
// the beep counter and the crash log.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "app/Error_Crash.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_Dessin.h"
#include "platform/Graphics.h"
#include "support/ScriptedServices.h"

namespace BaseTest {

// A kind that adds nothing: every operation is the base's.
class Plain : public Objet_Dessin {};

// A kind whose drawing records the colours it would draw with, and can fail.
class Recorder : public Objet_Dessin {
 public:
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;
  void Dessine(Graphics* g, std::int64_t, std::int64_t, double, bool) const override {
    const DrawColours c = ColoursOn(*g);
    seenCLine = c.CLine;
    seenHex = c.hexColorLine;
    seenTrLine = c.TrLine;
    seenTrFond = c.TrFond;
    if (fail) throw NilObjectException();
  }
  void Dessine_inPDF(Graphics* g, PdfDocument*, std::int64_t dx, std::int64_t dy, double zoom,
                     bool zoomWidth) const override {
    Dessine(g, dx, dy, zoom, zoomWidth);
  }
  bool fail = false;
  mutable std::int64_t seenCLine = 0;
  mutable QString seenHex;
  mutable std::int64_t seenTrLine = 0;
  mutable std::int64_t seenTrFond = 0;
};

// The tests' objects belong to the fixture's drawing, the one in front.
inline void InFixtureDrawing(const Ref<Objet_Dessin>& o) {
  if (Module1::Activ_FDessin) Module1::Activ_FDessin->Adopt_Object(o);
}

inline int Beeps() { return static_cast<ScriptedServices&>(Services::instance()).beeps; }

inline void ClearLog() { QFile::remove(Error_Crash::LogPath()); }
inline bool Reported(const QString& origin) {
  QFile f(Error_Crash::LogPath());
  if (!f.open(QIODevice::ReadOnly)) return false;
  return QString::fromUtf8(f.readAll()).contains("inMethod/Class '" + origin + "'");
}

inline Ref<Plain> Box(double x0, double y0, double x1, double y1) {
  Ref<Plain> o = Objet_Dessin::Make<Plain>();
  o->LPointsX[0] = x0;
  o->LPointsY[0] = y0;
  o->LPointsX[1] = x1;
  o->LPointsY[1] = y1;
  o->Min_Max();
  return o;
}

}  // namespace BaseTest
