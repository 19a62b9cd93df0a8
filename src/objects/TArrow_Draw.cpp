// The arrow head turned into a drawing object, drawn on a surface or into a
// PDF page, and its menu pictures.
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/TArrow.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// Heads drawn one behind the other: a count from a file or the arrow editor
// beyond this draws no further heads (they would lie far along the line).
constexpr std::int64_t MaxRepeats = 1000;

// The points a fresh polygon starts with are cleared first, so the outline holds just the given
// ones. Nothing closes it here: a caller that wants a closed outline repeats its first point at
// the end.
Ref<Objet_Polygon> PolygonOf(std::initializer_list<QPointF> points) {
  Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>();
  p->LPointsX.clear();
  p->LPointsY.clear();
  for (const QPointF& q : points) {
    p->LPointsX.Append(q.x());
    p->LPointsY.Append(q.y());
  }
  p->Test_Points();
  return p;
}

}  // namespace

// Builds the head with its tip at (x, y), opening towards +x as for a line leaving the tip to the
// right, then turns it about the tip by direction, in radians. Lengths are multiplied by scale
// here, so the object is later drawn at scale 1. An unknown kind gives null, which both drawing
// methods check for.
Ref<Objet_Dessin> TArrow::create_oArrow(double x, double y, double width, double direction,
                                        double scale, std::int64_t colour, const QString& hexColour,
                                        std::int64_t opacity) const {
  return Guarded("TArrow:create_oArrow", Ref<Objet_Dessin>(), [&] {
    const double s = scale;
    const double L1 = Longueur1 * s;
    const double L2 = Longueur2 * s;
    const double A = Angle * 3.141592653589793 / 180;
    const QPointF T(x, y);
    // With Longueur1 10, Angle 30 and scale 2, P1 is about (x + 17.3, y - 10); P3 mirrors it below
    // the axis when both lengths are equal.
    const QPointF P1(x + L1 * std::cos(A), y - L1 * std::sin(A));
    const QPointF P3(x + L2 * std::cos(A), y + L2 * std::sin(A));

    Ref<Objet_Dessin> o;
    switch (Type) {
      case Round:
        // Ovals are left out of the rotation below, so a turned head with unequal radii has to
        // become a polygon here. Equal radii look the same at any direction and stay an oval.
        if (direction != 0 && Longueur1 != Longueur2) {
          o = Geometrie::DoConvertOvalToPolygon(x - L1, y - L2, x + L1, y + L2, 0, 6.2831853071796,
                                                0.06);
        } else {
          Ref<Objet_Oval> oval = Objet_Dessin::Make<Objet_Oval>();
          oval->LPointsX[0] = x - L1;
          oval->LPointsY[0] = y - L2;
          oval->LPointsX[1] = x + L1;
          oval->LPointsY[1] = y + L2;
          o = oval;
        }
        break;
      case Plain: o = PolygonOf({P1, T, P3}); break;
      case Bar: {
        // The two ends lie on opposite sides of the tip: at Angle 90 the bar runs from y + L1 to y
        // - L2.
        Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>();
        line->LPointsX[0] = x + L1 * std::cos(A);
        line->LPointsY[0] = y + L1 * std::sin(A);
        line->LPointsX[1] = x - L2 * std::cos(A);
        line->LPointsY[1] = y - L2 * std::sin(A);
        o = line;
        break;
      }
      // Centred on the tip with the lengths as full sides, hence the halves; the round head takes
      // them as radii.
      case Square:
        o = PolygonOf({{x - L1 / 2, y - L2 / 2},
                       {x + L1 / 2, y - L2 / 2},
                       {x + L1 / 2, y + L2 / 2},
                       {x - L1 / 2, y + L2 / 2},
                       {x - L1 / 2, y - L2 / 2}});
        break;
      case Diamond:
        o = PolygonOf(
            {{x - L1 / 2, y}, {x, y - L2 / 2}, {x + L1 / 2, y}, {x, y + L2 / 2}, {x - L1 / 2, y}});
        break;
      case Flat: o = PolygonOf({P1, T, P3, {P3.x(), y}, {P1.x(), y}, P1}); break;
      case Notched:
        // The back point lies on the axis at half the longer length. With both lengths 10 and
        // Angle 30 the wings end at 8.66 and the point at 5, which makes the notch; above 60
        // degrees it lies beyond the wings.
        o = PolygonOf({P1, T, P3, {x + std::max(Longueur1, Longueur2) * s / 2, y}, P1});
        break;
      default: return Ref<Objet_Dessin>();
    }
    if (!o) return Ref<Objet_Dessin>();
    o->CLine = colour;
    o->CFond = colour;
    o->hexColorLine = hexColour;
    o->hexColorBack = hexColour;
    o->TrLine = opacity;
    o->TrFond = opacity;
    o->Ep_Trait = width;
    o->isRempli = fl_rempli;
    // Turned before Min_Max, so that the bounds are taken from the final points.
    if (direction != 0 && !o.as<Objet_Oval>()) o->Rotate(x, y, direction);
    o->Min_Max();
    return o;
  });
}

// Lengths 10 and 6, Delta 5, Nombre 3, scale 2 and width 1 give (10 + 5 * 2) * 2 + 1 = 41. A count
// below 1 is measured as one head, which keeps the Delta term from going negative.
double TArrow::Draw_Reach(double scale, double width) const {
  if (Type == 0 || (Longueur1 == 0 && Longueur2 == 0)) return 0;
  // Every kind of head lies within its longer length of the tip; each
  // repeat moves it by Delta along the line.
  const double n = static_cast<double>(std::clamp<std::int64_t>(Nombre, 1, MaxRepeats));
  const double length = std::max(std::abs(Longueur1), std::abs(Longueur2));
  return (length + std::abs(Delta) * (n - 1)) * std::abs(scale) + width;
}

void TArrow::Draw_Arrow(Graphics* g, double x, double y, double width, double direction,
                        double scale, std::int64_t colour, const QString& hexColour,
                        std::int64_t opacity) const {
  Guarded("TArrow:Draw_Arrow", [&] {
    if (Type == 0 || (Longueur1 == 0 && Longueur2 == 0)) return;
    const Ref<Objet_Dessin> o =
        create_oArrow(x, y, width, direction, scale, colour, hexColour, opacity);
    if (!o || !g) return;
    // A count of zero or less draws nothing.
    const std::int64_t n = std::min(Nombre, MaxRepeats);
    for (std::int64_t i = 0; i < n; ++i) {
      o->Dessine(g, 0, 0, 1.0, true);
      // One object serves for all the heads, moved on after each drawing. Delta 5 at scale 2 and
      // direction 0 puts them at x, x + 10, x + 20.
      o->Deplace(Delta * std::cos(direction) * scale, Delta * std::sin(direction) * scale);
    }
  });
}

// Keeps the same early exits, cap and stepping as Draw_Arrow, so that page and screen agree; a
// change to one belongs in both.
void TArrow::Draw_Arrow_inPDF(Graphics* g, PdfDocument* document, double x, double y, double width,
                              double direction, double scale, std::int64_t colour,
                              const QString& hexColour, std::int64_t opacity) const {
  Guarded("TArrow:Draw_Arrow_inPDF", [&] {
    if (Type == 0 || (Longueur1 == 0 && Longueur2 == 0)) return;
    const Ref<Objet_Dessin> o =
        create_oArrow(x, y, width, direction, scale, colour, hexColour, opacity);
    if (!o || !g || !document) return;
    const std::int64_t n = std::min(Nombre, MaxRepeats);
    for (std::int64_t i = 0; i < n; ++i) {
      o->Dessine_inPDF(g, document, 0, 0, 1.0, true);
      o->Deplace(Delta * std::cos(direction) * scale, Delta * std::sin(direction) * scale);
    }
  });
}

namespace {

// A transparent picture of w × h pixels with a line 2 pixels wide at
// y = 20, shown at half its pixel size (twice the resolution).
QImage IconWithLine(TArrow& head, int w, double x1, double x2, bool atStart, bool atEnd) {
  Picture drawn(w, 40);
  Graphics& g = drawn.graphics();
  g.ClearRectangle(0, 0, w, 40);
  g.SetColor(Module1::g_IsDarkMode ? Module1::white : Module1::black);
  g.SetPenSize(2);
  g.DrawLine(x1, 20, x2, 20);
  // Direction 0 opens the head into the line from its left end; the right end needs half a turn
  // for the same.
  if (atStart) head.Draw_Arrow(&g, x1, 20, 2, 0, 2, 7, "", 100);
  if (atEnd) head.Draw_Arrow(&g, x2, 20, 2, 3.141592653589793, 2, 7, "", 100);
  QImage image = drawn.image();
  image.setDevicePixelRatio(2);
  return image;
}

}  // namespace

QImage TArrow::DoIcon1(bool atStart, bool atEnd) {
  return Guarded("TArrow:DoIcon1", QImage(), [&] {
    // One head: 20 pixels free beyond the end that carries it.
    const bool onlyStart = atStart && !atEnd;
    return IconWithLine(*this, 120, onlyStart ? 20 : 10, onlyStart ? 110 : 100, atStart, atEnd);
  });
}

// Both ends keep 10 pixels free whichever heads are asked for, so the line does not shift between
// pictures as it does in DoIcon1.
QImage TArrow::DoIcon2(bool atStart, bool atEnd) {
  return Guarded("TArrow:DoIcon2", QImage(),
                 [&] { return IconWithLine(*this, 140, 10, 130, atStart, atEnd); });
}
