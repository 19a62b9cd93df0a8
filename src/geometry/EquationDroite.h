// The line of one outline edge: y = ad·x + bd when dd is true; for a vertical
// edge (dd false) ad holds the edge's x and bd is 0.
#pragma once

class EquationDroite {
 public:
  EquationDroite() = default;
  EquationDroite(double a, double b, bool d) : ad(a), bd(b), dd(d) {}
  double ad = 0;
  double bd = 0;
  bool dd = false;
};
