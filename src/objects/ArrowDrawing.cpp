// The arrow head turned into a drawing object, drawn on a surface or into a
// PDF page, and its menu pictures.
#include "objects/ArrowDrawing.h"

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

namespace ArrowDrawing {

Ref<Objet_Dessin> create_oArrow(const TArrow& head, double x, double y, double width,
                                double direction, double scale, std::int64_t colour,
                                const QString& hexColour, std::int64_t opacity) {
  return Guarded("TArrow:create_oArrow", Ref<Objet_Dessin>(), [&] {
    const double s = scale;
    const double L1 = head.Longueur1 * s;
    const double L2 = head.Longueur2 * s;
    const double A = head.Angle * 3.141592653589793 / 180;
    const QPointF T(x, y);
    const QPointF P1(x + L1 * std::cos(A), y - L1 * std::sin(A));
    const QPointF P3(x + L2 * std::cos(A), y + L2 * std::sin(A));

    Ref<Objet_Dessin> o;
    switch (head.Type) {
      case 1:
        if (direction != 0 && head.Longueur1 != head.Longueur2) {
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
      case 2: o = PolygonOf({P1, T, P3}); break;
      case 3: {
        Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>();
        line->LPointsX[0] = x + L1 * std::cos(A);
        line->LPointsY[0] = y + L1 * std::sin(A);
        line->LPointsX[1] = x - L2 * std::cos(A);
        line->LPointsY[1] = y - L2 * std::sin(A);
        o = line;
        break;
      }
      case 4:
        o = PolygonOf({{x - L1 / 2, y - L2 / 2},
                       {x + L1 / 2, y - L2 / 2},
                       {x + L1 / 2, y + L2 / 2},
                       {x - L1 / 2, y + L2 / 2},
                       {x - L1 / 2, y - L2 / 2}});
        break;
      case 5:
        o = PolygonOf(
            {{x - L1 / 2, y}, {x, y - L2 / 2}, {x + L1 / 2, y}, {x, y + L2 / 2}, {x - L1 / 2, y}});
        break;
      case 6: o = PolygonOf({P1, T, P3, {P3.x(), y}, {P1.x(), y}, P1}); break;
      case 7:
        o = PolygonOf({P1, T, P3, {x + std::max(head.Longueur1, head.Longueur2) * s / 2, y}, P1});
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
    o->isRempli = head.fl_rempli;
    if (direction != 0 && !o.as<Objet_Oval>()) o->Rotate(x, y, direction);
    o->Min_Max();
    return o;
  });
}

void Draw_Arrow(const TArrow& head, Graphics* g, double x, double y, double width, double direction,
                double scale, std::int64_t colour, const QString& hexColour, std::int64_t opacity) {
  Guarded("TArrow:Draw_Arrow", [&] {
    if (head.Type == 0 || (head.Longueur1 == 0 && head.Longueur2 == 0)) return;
    const Ref<Objet_Dessin> o =
        create_oArrow(head, x, y, width, direction, scale, colour, hexColour, opacity);
    if (!o || !g) return;
    const std::int64_t n = std::min(head.Nombre, TArrow::MaxRepeats);
    for (std::int64_t i = 0; i < n; ++i) {
      o->Dessine(g, 0, 0, 1.0, true);
      o->Deplace(head.Delta * std::cos(direction) * scale,
                 head.Delta * std::sin(direction) * scale);
    }
  });
}

void Draw_Arrow_inPDF(const TArrow& head, Graphics* g, PdfDocument* document, double x, double y,
                      double width, double direction, double scale, std::int64_t colour,
                      const QString& hexColour, std::int64_t opacity) {
  Guarded("TArrow:Draw_Arrow_inPDF", [&] {
    if (head.Type == 0 || (head.Longueur1 == 0 && head.Longueur2 == 0)) return;
    const Ref<Objet_Dessin> o =
        create_oArrow(head, x, y, width, direction, scale, colour, hexColour, opacity);
    if (!o || !g || !document) return;
    const std::int64_t n = std::min(head.Nombre, TArrow::MaxRepeats);
    for (std::int64_t i = 0; i < n; ++i) {
      o->Dessine_inPDF(g, document, 0, 0, 1.0, true);
      o->Deplace(head.Delta * std::cos(direction) * scale,
                 head.Delta * std::sin(direction) * scale);
    }
  });
}

}  // namespace ArrowDrawing

namespace {

// A transparent picture of w × h pixels with a line 2 pixels wide at
// y = 20, shown at half its pixel size (twice the resolution).
QImage IconWithLine(const TArrow& head, int w, double x1, double x2, bool atStart, bool atEnd) {
  Picture drawn(w, 40);
  Graphics& g = drawn.graphics();
  g.ClearRectangle(0, 0, w, 40);
  g.SetColor(Module1::g_IsDarkMode ? Module1::white : Module1::black);
  g.SetPenSize(2);
  g.DrawLine(x1, 20, x2, 20);
  if (atStart) ArrowDrawing::Draw_Arrow(head, &g, x1, 20, 2, 0, 2, 7, "", 100);
  if (atEnd) ArrowDrawing::Draw_Arrow(head, &g, x2, 20, 2, 3.141592653589793, 2, 7, "", 100);
  QImage image = drawn.image();
  image.setDevicePixelRatio(2);
  return image;
}

}  // namespace

QImage ArrowDrawing::DoIcon1(const TArrow& head, bool atStart, bool atEnd) {
  return Guarded("TArrow:DoIcon1", QImage(), [&] {
    // One head: 20 pixels free beyond the end that carries it.
    const bool onlyStart = atStart && !atEnd;
    return IconWithLine(head, 120, onlyStart ? 20 : 10, onlyStart ? 110 : 100, atStart, atEnd);
  });
}

QImage ArrowDrawing::DoIcon2(const TArrow& head, bool atStart, bool atEnd) {
  return Guarded("TArrow:DoIcon2", QImage(),
                 [&] { return IconWithLine(head, 140, 10, 130, atStart, atEnd); });
}
