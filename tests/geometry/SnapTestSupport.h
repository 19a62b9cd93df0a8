// Shared by the intersection snap tests: a front window for the snap radii,
// a runner that checks the point is untouched after every false result, and
// object makers with their bounds computed.
#pragma once

#include <bit>
#include <cstdint>

#include "GeometryTestSupport.h"
#include "core/Module1.h"
#include "document/WDessin.h"

namespace SnapTest {

inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

inline Ref<Objet_Line> L(double x0, double y0, double x1, double y1) {
  Ref<Objet_Line> l = GeoTest::Line(x0, y0, x1, y1);
  l->Min_Max();
  return l;
}

template <class T = Objet_Rect>
Ref<T> B(double x0, double y0, double x1, double y1, double angle = 0) {
  return GeoTest::Box<T>(x0, y0, x1, y1, angle);
}

// A circle as an oval, by centre and radius.
inline Ref<Objet_Oval> Circle(double cx, double cy, double r) {
  return B<Objet_Oval>(cx - r, cy - r, cx + r, cy + r);
}

class Fixture : public GeoTest::GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    front.snap.AccrocheCarre = 100;  // radius 10
    front.display.Coef_Zoom = 1;     // eight pixels: radius 8
    Module1::Activ_FDessin = &front;
  }
  void TearDown() override { Module1::Activ_FDessin = nullptr; }

  // Runs snap(a, b) from (x, y), the point taking what it finds as the
  // drawing's snap takes it. A false result must leave the point bit for bit
  // as it was.
  template <class Fn, class A, class B_>
  bool Snap(Fn snap, const A& a, const B_& b, double x, double y) {
    pointer = {x, y};
    const bool hit = pointer.Take(snap(a, b, x, y));
    if (!hit) {
      EXPECT_EQ(Bits(pointer.x), Bits(x)) << "x moved by a false result";
      EXPECT_EQ(Bits(pointer.y), Bits(y)) << "y moved by a false result";
    }
    return hit;
  }

  WDessin front;
  Geometrie::SnapPoint pointer;
};

}  // namespace SnapTest

// The snapped point, to the last place or within a tolerance.
#define EXPECT_AT(ex, ey)            \
  do {                               \
    EXPECT_DOUBLE_EQ(pointer.x, ex); \
    EXPECT_DOUBLE_EQ(pointer.y, ey); \
  } while (0)
#define EXPECT_NEAR_AT(ex, ey, tol)  \
  do {                               \
    EXPECT_NEAR(pointer.x, ex, tol); \
    EXPECT_NEAR(pointer.y, ey, tol); \
  } while (0)
