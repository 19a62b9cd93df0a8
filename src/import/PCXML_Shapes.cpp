// The shape loaders: rotated rectangles and ovals, arcs, polygons, smooth
// and Bezier curves, each one object from its entry's variant dict, added
// unfilled with the current pen and fill values.
#include "document/WDessin.h"
#include "import/PCXML_Loaders.h"
#include "import/PCXML_class.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Bezier.h"

namespace {

void RotatedBox(WDessin& window, const PCXML::Node& node, bool oval) {
  const double angle =
      PCXML_class::AngleOf(PCXML_class::Read_XML_xxxx(node, "angle", 1).ToNumber());
  const QRectF box =
      PCXML_class::Read_XML_Rect(PCXML_class::Read_XML_xxxx(node, "unRtRect", 2).ToNode());
  const ObjectStyle style = PCXML::CurrentStyle(false);
  const std::int64_t before = window.Dim_Liste;
  if (oval)
    window.Add_Oval(box.left(), box.top(), box.right(), box.bottom(), style);
  else
    window.Add_Rect(box.left(), box.top(), box.right(), box.bottom(), style);
  if (window.Dim_Liste == before) return;
  auto o = window.Liste_Objet[window.Dim_Liste].as<Objet_4Poignees>();
  if (!o) return;
  o->angle = angle * 57.29577951308232;
  o->Min_Max();
  PCXML::Touched(window.Dim_Liste);
}

// The curve from its control points, appended as the drawing stores one.
void AddBezier(WDessin& window, const CheckedArray<Point>& controls) {
  auto curve = Objet_Dessin::Make<Objet_Bezier>();
  curve->Affecte_mPtsXY(controls);
  curve->CalculCubicBezier();
  curve->Ep_Trait = PCXML_class::atrPensize;
  curve->CLine = PCXML_class::atrPenColor;
  curve->TrLine = PCXML_class::atrPenAlpha;
  curve->CFond = PCXML_class::atrFillColor;
  curve->TrFond = PCXML_class::atrFillAlpha;
  curve->isRempli = false;
  ObjectStyle style = PCXML::CurrentStyle(false);
  window.Add_StoredObject(curve, style);
}

}  // namespace

void PCXML_class::LoadPCRtRect(WDessin& window, const PCXML::Node& node) {
  RotatedBox(window, node, false);
}

void PCXML_class::LoadPCRtOval(WDessin& window, const PCXML::Node& node) {
  RotatedBox(window, node, true);
}

void PCXML_class::LoadPCArc(WDessin& window, const PCXML::Node& node) {
  const double start = AngleOf(Read_XML_xxxx(node, "startAngle", 1).ToNumber());
  const double sweep = AngleOf(Read_XML_xxxx(node, "arcAngle", 1).ToNumber());
  const QRectF box = Read_XML_Rect(Read_XML_xxxx(node, "unRtRect", 2).ToNode());
  window.Add_Arc((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2, box.width() / 2,
                 box.height() / 2, 270 + start * 57.29577951308232, sweep * 57.29577951308232,
                 PCXML::CurrentStyle(false));
}

void PCXML_class::LoadPCPoly(WDessin& window, const PCXML::Node& node) {
  const bool closed = Read_XML_xxxx(node, "closed", 1).ToBool();
  const std::vector<Point> points = Read_XML_ArrayPts(Read_XML_xxxx(node, "pts", 2).ToNode());
  if (points.size() < 2) return;
  const std::int64_t before = window.Dim_Liste;
  window.Add_Polygon(points[0].X, points[0].Y, PCXML::CurrentStyle(false));
  if (window.Dim_Liste == before) return;
  // Every vertex first, the bounds once: a vertex at a time would measure
  // the whole polygon again for each.
  auto poly = window.Liste_Objet[window.Dim_Liste].as<Objet_BasePolygon>();
  if (!poly) return;
  auto& xs = poly->LPointsX;
  auto& ys = poly->LPointsY;
  xs.reserve(static_cast<std::size_t>(xs.Count()) + points.size());
  ys.reserve(static_cast<std::size_t>(ys.Count()) + points.size());
  for (std::size_t i = 1; i < points.size(); ++i) {
    xs.Append(points[i].X);
    ys.Append(points[i].Y);
  }
  // A closed polygon repeats its first vertex at its end.
  if (closed) {
    xs.Append(points[0].X);
    ys.Append(points[0].Y);
  }
  poly->Min_Max();
  PCXML::Touched(window.Dim_Liste);
}

void PCXML_class::LoadPCSmooth(WDessin& window, const PCXML::Node& node) {
  const std::vector<Point> p = Read_XML_ArrayPts(Read_XML_xxxx(node, "pts", 2).ToNode());
  if (p.size() < 3) return;
  const std::size_t n = p.size() - 1;
  CheckedArray<Point> controls;
  controls.vec().reserve(3 * n);
  auto add = [&](const Point& q) { controls.Append(q); };
  add(p[0]);
  add(p[0]);
  add(p[1]);
  for (std::size_t i = 1; i + 2 <= n; ++i) {
    add(p[i]);
    add(Point((p[i].X + p[i + 1].X) / 2, (p[i].Y + p[i + 1].Y) / 2));
    add(p[i + 1]);
  }
  add(p[n - 1]);
  add(p[n]);
  add(p[n]);
  AddBezier(window, controls);
}

void PCXML_class::LoadPCBezier(WDessin& window, const PCXML::Node& node) {
  const std::vector<Point> p = Read_XML_ArrayPts(Read_XML_xxxx(node, "pts", 2).ToNode());
  // A count that is no multiple of three gives no curve: nothing is made.
  if (p.size() < 3 || p.size() % 3 != 0) return;
  CheckedArray<Point> controls;
  controls.vec().assign(p.begin(), p.end());
  AddBezier(window, controls);
}
