// Shared by the geometry tests: object makers, a fresh module state and a
// look at the last crash report.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "app/Error_Crash.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace GeoTest {

inline CheckedArray<double> Arr(std::initializer_list<double> v) { return CheckedArray<double>(v); }

template <class T>
Ref<T> WithPoints(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<T> o = Ref<T>::make();
  o->LPointsX = CheckedArray<double>(xs);
  o->LPointsY = CheckedArray<double>(ys);
  return o;
}

inline Ref<Objet_Line> Line(double x0, double y0, double x1, double y1) {
  return WithPoints<Objet_Line>({x0, x1}, {y0, y1});
}

// A box of the given kind from two corners, turned by angle, bounds computed.
template <class T>
Ref<T> Box(double x0, double y0, double x1, double y1, double angle = 0) {
  Ref<T> b = WithPoints<T>({x0, x1}, {y0, y1});
  b->angle = angle;
  b->Min_Max();
  return b;
}

// An arc by centre, radii, start and sweep in degrees; its bounds are those
// of its whole ellipse, which is all the geometry reads of them.
inline Ref<Objet_Arc> Arc(double cx, double cy, double rx, double ry, double start, double sweep) {
  Ref<Objet_Arc> a = WithPoints<Objet_Arc>({cx, rx, sweep}, {cy, start, ry});
  a->Min_x = cx - rx;
  a->Max_x = cx + rx;
  a->Min_y = cy - ry;
  a->Max_y = cy + ry;
  return a;
}

template <class T = Objet_Polygon>
Ref<T> Poly(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<T> p = WithPoints<T>(xs, ys);
  p->Min_Max();
  return p;
}

// A spline whose computed curve is given; bounds over the curve.
inline Ref<Objet_Spline> Spline(std::initializer_list<double> xs,
                                std::initializer_list<double> ys) {
  Ref<Objet_Spline> s = Ref<Objet_Spline>::make();
  s->SetCurve(CheckedArray<double>(xs), CheckedArray<double>(ys));
  if (s->LocalPointsX().LastIndex() >= 0) {
    s->Min_x = s->Max_x = s->LocalPointsX()[0];
    s->Min_y = s->Max_y = s->LocalPointsY()[0];
    for (double x : s->LocalPointsX())
      s->Min_x = std::min(s->Min_x, x), s->Max_x = std::max(s->Max_x, x);
    for (double y : s->LocalPointsY())
      s->Min_y = std::min(s->Min_y, y), s->Max_y = std::max(s->Max_y, y);
  }
  return s;
}

inline Ref<Objet_Texture> Texture(std::initializer_list<double> xs,
                                  std::initializer_list<double> ys) {
  Ref<Objet_Texture> t = Ref<Objet_Texture>::make();
  t->Tabx = CheckedArray<double>(xs);
  t->Taby = CheckedArray<double>(ys);
  t->Min_Max();
  return t;
}

// The crash log, emptied so that a test sees only its own report.
inline void ClearLog() { QFile::remove(Error_Crash::LogPath()); }
inline QString Log() {
  QFile f(Error_Crash::LogPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}
inline bool Reported(const QString& origin) {
  return Log().contains("inMethod/Class '" + origin + "'");
}

// The module variables back at their starting values.
inline void ResetModule() {
  using namespace Geometrie;
  Tab_EquaDroite = CheckedArray<Ref<EquationDroite>>{Ref<EquationDroite>()};
}

class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModule();
    ClearLog();
  }
};

}  // namespace GeoTest
