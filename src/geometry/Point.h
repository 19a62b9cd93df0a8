// A point of the plane in drawing units.
#pragma once

class Point {
 public:
  Point() = default;
  Point(double x, double y) : X(x), Y(y) {}
  double X = 0;
  double Y = 0;
};
