#include "objects/Objet_4Poignees.h"

#include <cmath>
#include <utility>

Objet_4Poignees::Objet_4Poignees(const Ref<Objet_Dessin>& source) : Objet_Dessin(source) {
  if (const Ref<Objet_4Poignees> box = source.as<Objet_4Poignees>()) angle = box->angle;
}

void Objet_4Poignees::Calcul_Sommets() {
  const double X0 = LPointsX[0], X1 = LPointsX[1], Y0 = LPointsY[0], Y1 = LPointsY[1];
  const double hw = std::abs(X0 - X1) / 2;
  const double hh = std::abs(Y0 - Y1) / 2;
  const double R = std::sqrt(hw * hw + hh * hh);
  const double xc = (X0 + X1) / 2;
  const double yc = (Y0 + Y1) / 2;
  const double t = hw != 0 ? std::atan(hh / hw) : 1.5707963267949;
  LocalPointsX.clear();
  LocalPointsY.clear();
  const double a = angle / 57.29577951308232;
  const double phi[4] = {3.141592653589793 + t + a, -t + a, t + a, 3.141592653589793 - t + a};
  for (double f : phi) {
    LocalPointsX.Append(xc + R * std::cos(f));
    LocalPointsY.Append(yc + R * std::sin(f));
  }
  LocalPointsX.Append(LocalPointsX[0]);
  LocalPointsY.Append(LocalPointsY[0]);
}

namespace {
// The grabbed corner index follows an exchange of the two corners.
void FollowSwap(std::int64_t& index) {
  if (index == 1)
    index = 0;
  else if (index == 0)
    index = 1;
}
}  // namespace

void Objet_4Poignees::Min_Max() {
  // An angle that is not a finite number cannot turn the box, nor be folded.
  if (!std::isfinite(angle)) angle = 0;
  if (LPointsX[1] < LPointsX[0]) {
    std::swap(LPointsX[0], LPointsX[1]);
    if (angle == 0) FollowSwap(x_modif);
  }
  if (LPointsY[1] < LPointsY[0]) {
    std::swap(LPointsY[0], LPointsY[1]);
    if (angle == 0) FollowSwap(y_modif);
  }
  Calcul_Sommets();
  Min_x = Max_x = LocalPointsX[0];
  Min_y = Max_y = LocalPointsY[0];
  for (long i = 1; i <= LocalPointsX.LastIndex() - 1; ++i) {
    if (LocalPointsX[i] < Min_x) Min_x = LocalPointsX[i];
    if (LocalPointsX[i] > Max_x) Max_x = LocalPointsX[i];
    if (LocalPointsY[i] < Min_y) Min_y = LocalPointsY[i];
    if (LocalPointsY[i] > Max_y) Max_y = LocalPointsY[i];
  }
  if (angle != 0) {
    // A huge angle is reduced at once: subtracting 360 from it changes nothing.
    if (std::abs(angle) > 1e6) angle = std::fmod(angle, 360.0);
    while (angle > 360) angle -= 360;
    while (angle < -360) angle += 360;
  }
}
