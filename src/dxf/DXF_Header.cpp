// The HEADER section: the drawing limits' upper corner, the line-type scale
// and the direction of the user coordinate system's X axis.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "platform/Numbers.h"

namespace DXF_Module {

namespace {

// The direction of (x, y) in radians, from -pi/2 to 3pi/2; 0 for the
// direction (0, 0), which names none.
double UcsAngle(double x, double y) {
  if (x == 0 && y == 0) return 0;
  const double pi = 3.141592653589793;
  const double a = std::atan(std::fabs(y / x));
  if (x < 0 && y < 0) return pi + a;
  double angle = a;
  if (x < 0) angle = pi - angle;
  if (y < 0) angle = -angle;
  return angle;
}

}  // namespace

void Read_DXF_Header(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_Header", [&] {
    WDessin& d = Drawing();
    UCS_angle = 0;
    // A pair that ended a variable early is looked at again, so that a
    // variable's name or ENDSEC in it is not lost.
    bool readNext = true;
    for (;;) {
      if (readNext) in.Read();
      readNext = true;
      if (in.Is("$LIMMAX")) {
        in.Read();
        if (in.LVariant1 == 10) {
          LargDXF = in.Num();
          in.Read();
          if (in.LVariant1 == 20) {
            HautDXF = in.Num();
            d.display.Largeur_Dessin = Numbers::ToInt64(LargDXF);
            d.display.Hauteur_Dessin = Numbers::ToInt64(HautDXF);
          } else {
            readNext = false;
          }
        } else {
          readNext = false;
        }
      } else if (in.Is("$LIMMIN")) {
        in.Read();
        if (in.LVariant1 == 10) {
          in.Read();
          if (in.LVariant1 != 20) readNext = false;
        } else {
          readNext = false;
        }
      } else if (in.Is("$LTSCALE")) {
        in.Read();
        // A scale of 0 or below, or one that takes the divisor out of the
        // numbers, would make every dash infinite, negative or nothing.
        const double scaled = Coef_Pointille * in.Num();
        if (in.LVariant1 == 40 && in.Num() > 0 && scaled > 0 && std::isfinite(scaled))
          Coef_Pointille = scaled;
      } else if (in.Is("$UCSXDIR")) {
        in.Read();
        if (in.LVariant1 == 10) {
          const double x = in.Num();
          in.Read();
          if (in.LVariant1 == 20)
            UCS_angle = UcsAngle(x, in.Num());
          else
            readNext = false;
        } else {
          readNext = false;
        }
      }
      if (in.Is("ENDSEC") || in.AtEnd()) return;
    }
  });
}

}  // namespace DXF_Module
