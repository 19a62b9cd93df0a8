/*
 * Keeps a rotatable box as two opposite corners of its unturned rectangle plus an angle in
 * degrees, and derives the four turned corners and the bounds from them. Rotating and mirroring
 * change the defining values and then call Min_Max, which orders the corners, rebuilds
 * LocalPoints, measures the bounds and refreshes the fill strokes. Hit testing and snapping read
 * those derived corners for a turned box, so they rely on Min_Max having run since the last
 * change. The grabbed handle, kept in isModif, x_modif and y_modif, is set by the hit test,
 * followed when corners are exchanged and skipped by the snap.
 */
#include "objects/Objet_4Poignees.h"

#include <cmath>
#include <utility>

#include "geometry/Geometrie.h"
#include "platform/Services.h"

// The angle is taken over when the source is a box too; from another kind of object this box keeps
// the angle it has.
void Objet_4Poignees::Constructor(const Ref<Objet_Dessin>& source) {
  Guarded("Objet_4Poignees:Constructor", [&] {
    Objet_Dessin::Constructor(source);
    if (const Ref<Objet_4Poignees> box = source.as<Objet_4Poignees>()) angle = box->angle;
  });
}

void Objet_4Poignees::Calcul_Sommets() {
  const double X0 = LPointsX[0], X1 = LPointsX[1], Y0 = LPointsY[0], Y1 = LPointsY[1];
  const double hw = std::abs(X0 - X1) / 2;
  const double hh = std::abs(Y0 - Y1) / 2;
  const double R = std::sqrt(hw * hw + hh * hh);
  const double xc = (X0 + X1) / 2;
  const double yc = (Y0 + Y1) / 2;
  // The diagonal's own angle. A box without width would divide by zero, so it gets a quarter turn,
  // which puts its corners straight above and below the centre.
  const double t = hw != 0 ? std::atan(hh / hw) : 1.5707963267949;
  LocalPointsX.clear();
  LocalPointsY.clear();
  // However many turns the box took, its four corners stay apart.
  const double a = Geometrie::Within_Turn(angle / 57.29577951308232);
  // Each corner lies at distance R from the centre. With half sides 3 and 4 and no turn, R is 5
  // and the first direction gives (-3, -4) from the centre, the top left with Y pointing down.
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
void FollowSwap(std::int32_t& index) {
  // An index of -1 (nothing grabbed) or 2 (rounded-corner handle) passes through unchanged.
  if (index == 1)
    index = 0;
  else if (index == 0)
    index = 1;
}
}  // namespace

// The bounds come first because the hatch or texture is laid over them.
void Objet_4Poignees::Min_Max() {
  Min_Max_Box();
  Refresh_FillStrokes();
}

void Objet_4Poignees::Order_Corners() {
  Bounds_Changed();
  // An angle that is not a finite number cannot turn the box, nor be folded.
  if (!std::isfinite(angle)) angle = 0;
  if (LPointsX[1] < LPointsX[0]) {
    std::swap(LPointsX[0], LPointsX[1]);
    // In a turned box x_modif is a corner number, not an index into LPointsX, so it must not be
    // exchanged here.
    if (angle == 0) FollowSwap(x_modif);
  }
  if (LPointsY[1] < LPointsY[0]) {
    std::swap(LPointsY[0], LPointsY[1]);
    if (angle == 0) FollowSwap(y_modif);
  }
}

void Objet_4Poignees::Min_Max_Box() {
  Order_Corners();
  Calcul_Sommets();
  Min_x = Max_x = LocalPointsX[0];
  Min_y = Max_y = LocalPointsY[0];
  // The last entry repeats corner 0, so the loop stops before it.
  for (long i = 1; i <= LocalPointsX.LastIndex() - 1; ++i) {
    if (LocalPointsX[i] < Min_x) Min_x = LocalPointsX[i];
    if (LocalPointsX[i] > Max_x) Max_x = LocalPointsX[i];
    if (LocalPointsY[i] < Min_y) Min_y = LocalPointsY[i];
    if (LocalPointsY[i] > Max_y) Max_y = LocalPointsY[i];
  }
  // The corners are already built, and whole turns do not move them. An angle of 725 becomes 5,
  // while exactly 360 stays 360 and the box still counts as turned.
  if (angle != 0) {
    // A huge angle is reduced at once: subtracting 360 from it changes nothing.
    if (std::abs(angle) > 1e6) angle = std::fmod(angle, 360.0);
    while (angle > 360) angle -= 360;
    while (angle < -360) angle += 360;
  }
}

// The grabbed handle is forgotten before the test, so a miss leaves none. The first corner within
// tolerance wins, even when a small box has several under the pointer.
bool Objet_4Poignees::Clic_On_Poignees(double x, double y, double tol) {
  isModif = false;
  x_modif = -1;
  y_modif = -1;
  return Guarded("Objet_4Poignees:Clic_on_Poignees", false, [&] {
    if (angle == 0) {
      for (long i = 0; i <= 1; ++i) {
        for (long j = 0; j <= 1; ++j) {
          const double px = LPointsX[i], py = LPointsY[j];
          if (Geometrie::Test_PtInRect(x, y, px - tol, py - tol, px + tol, py + tol)) {
            isModif = true;
            x_modif = i;
            y_modif = j;
            return true;
          }
        }
      }
      return false;
    }
    for (long k = 0; k <= 3; ++k) {
      const double px = LocalPointsX[k], py = LocalPointsY[k];
      if (Geometrie::Test_PtInRect(x, y, px - tol, py - tol, px + tol, py + tol)) {
        isModif = true;
        x_modif = k;
        return true;
      }
    }
    return false;
  });
}

// Gives the first corner within the radius, not the nearest one; d2 is a squared distance,
// compared before any root is taken.
Geometrie::SnapResult Objet_4Poignees::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_4Poignees:Extremite_Near", Geometrie::SnapResult{}, [&] {
    auto snap = [&](double x, double y) {
      const double s = (px - x) * (px - x) + (py - y) * (py - y);
      if (s > d2) return Geometrie::SnapResult{};
      return Geometrie::SnapResult{true, x, y, std::sqrt(s)};
    };
    // The corner being dragged is never its own snap point.
    if (angle != 0) {
      for (long k = 0; k <= 3; ++k) {
        if (isModif && x_modif == k) continue;
        if (const auto r = snap(LocalPointsX[k], LocalPointsY[k])) return r;
      }
      return Geometrie::SnapResult{};
    }
    const long order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : order) {
      if (isModif && x_modif == c[0] && y_modif == c[1]) continue;
      if (const auto r = snap(LPointsX[c[0]], LPointsY[c[1]])) return r;
    }
    return Geometrie::SnapResult{};
  });
}

// The centre turns about (x, y) and the sides keep their lengths, so the stored rectangle is
// rebuilt unturned around the new centre and the turn goes into the angle; a is in radians, and
// half of pi adds 90.
void Objet_4Poignees::Rotate(double x, double y, double a) {
  if (isLocked) {
    Services::instance().Beep();
    return;
  }
  Guarded("Objet_4Poignees:Rotate", [&] {
    const double xc = (LPointsX[0] + LPointsX[1]) / 2;
    const double yc = (LPointsY[0] + LPointsY[1]) / 2;
    const double hw = std::abs(LPointsX[0] - LPointsX[1]) / 2;
    const double h = std::abs(LPointsY[0] - LPointsY[1]);
    const Point c = Geometrie::Rotate_Point(x, y, xc, yc, a);
    LPointsX[0] = c.X - hw;
    LPointsY[0] = c.Y - h / 2;
    LPointsX[1] = c.X + hw;
    LPointsY[1] = c.Y + h / 2;
    angle = a * 57.29577951308232 + angle;
    Min_Max();
  });
}

void Objet_4Poignees::MirrorH(double x) {
  // A locked box is left wholly unchanged, its angle included.
  if (isLocked) {
    Objet_Dessin::MirrorH(x);
    return;
  }
  Objet_Dessin::MirrorH(x);
  // A reflection reverses the sense of the turn: 30 becomes 330. An unturned box becomes 360 and
  // is then handled by corner numbers, until a second mirror brings it back to 0.
  angle = 360 - angle;
  Min_Max();
}

void Objet_4Poignees::MirrorV(double y) {
  if (isLocked) {
    Objet_Dessin::MirrorV(y);
    return;
  }
  Objet_Dessin::MirrorV(y);
  angle = 360 - angle;
  Min_Max();
}
