// The ENTITIES of each object kind: lines with their arrow heads, arcs,
// ovals, rectangles, polygons, splines, texts and texture inserts, with the
// raw LINE, LWPOLYLINE, CIRCLE and solid HATCH records they share.
#include <cmath>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Polyline.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_Arrows.h"
#include "objects/ArrowDrawing.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "objects/TextMetrics.h"

namespace DXF_Module {

const QByteArray& DxfLayerText(std::int64_t layer) {
  return g_state.Layer_Names.at(static_cast<std::size_t>(layer));
}

QByteArray DxfLineType(const Objet_Dessin& o) {
  if (!o.isPointille || !o.SPointille) return "CONTINUOUS";
  QByteArray text = "CONTINUOUS";
  for (std::int64_t i = 0; i <= Nb_Pointille; ++i)
    if (Meme_Pointille(*LPointille[i], *o.SPointille)) text = Dxf_Line_Type_Name(i);
  return text;
}

DxfColourGroups DxfColour(const WDessin& w, std::int64_t layer, std::int64_t colour,
                          const QString& hex) {
  const Layer& l = *w.drawing.Tab_Layers[layer];
  // A layer drawn in its colour shows its objects' lines in it, whatever
  // their own.
  if (l.Fl_Color || (colour == l.Couleur && (colour >= 0 || hex == l.hexCouleur))) return {};
  // A white line as others print white, as a white fill is.
  return Dxf_Fill_Colour_Groups(colour, hex);
}

void DXF_Write_True_Colour(DXF_Stream& s, const DxfColourGroups& colour) {
  if (colour.trueColour >= 0) s.Int(420, colour.trueColour);
}

namespace {

// The attribute texts of one entity.
struct DxfAttributes {
  QByteArray layer;
  QByteArray lineType;
  DxfColourGroups colour;
  QByteArray weight;
};

DxfAttributes DxfAttributesOf(const WDessin& w, const Objet_Dessin& o) {
  return {DxfLayerText(o.Num_Layer), DxfLineType(o),
          DxfColour(w, o.Num_Layer, o.CLine, o.hexColorLine), DXF_Epaisseur_Trait(o.Ep_Trait)};
}

void DxfTally(const QByteArray& layer, const char* kind) {
  State& s = g_state;
  if (s.Keep_Tally) ++s.Tally[layer + '\n' + kind];
}

double X(double x) { return XoWritten + x * Coef_Ech; }
double Y(double y) { return HautDXF - y * Coef_Ech; }

// An entity's line type, scaled where its layer's scale is not the active
// one's, so that its dashes keep their length on the sheet.
void DxfLineTypePairs(DXF_Stream& s, const QByteArray& lineType) {
  s.Pair(6, lineType);
  if (Line_Type_Scale != 1 && lineType != "CONTINUOUS") s.Number(48, Line_Type_Scale);
}

void DxfEntityHead(DXF_Stream& s, const char* kind, const QByteArray& layer) {
  s.Pair(0, kind);
  s.Hex(5, ++Hex_Handle);
  s.Pair(330, "1F");
  s.Pair(100, "AcDbEntity");
  DxfTally(layer, kind);
}

}  // namespace

// --- Raw records --------------------------------------------------------------

namespace {

// A record's 62 where it is not by layer, and its 420.
void DxfColourUnlessByLayer(DXF_Stream& s, const DxfColourGroups& colour) {
  if (colour.ByLayer()) return;
  s.Int(62, colour.number);
  DXF_Write_True_Colour(s, colour);
}

}  // namespace

void DXF_Write_Line(DXF_Stream& s, std::int64_t handle, const QByteArray& layer,
                    const QByteArray& weight, const QByteArray& lineType,
                    const DxfColourGroups& colour, double x1, double y1, double x2, double y2,
                    const QByteArray& owner) {
  s.Pair(0, "LINE");
  s.Hex(5, handle);
  s.Pair(330, owner);
  s.Pair(100, "AcDbEntity");
  s.Pair(8, layer);
  DxfLineTypePairs(s, lineType);
  s.Pair(370, weight);
  DxfColourUnlessByLayer(s, colour);
  s.Pair(100, "AcDbLine");
  s.Number(10, x1);
  s.Number(20, y1);
  s.Pair(30, "0.0");
  s.Number(11, x2);
  s.Number(21, y2);
  s.Pair(31, "0.0");
}

namespace {

// Whether an outline of points returns to its first: a closed shape, with
// at least two other corners (a polygon's own points in the drawing, so
// that no rounding of the transform decides).
bool DxfClosed(DoubleView xs, DoubleView ys) {
  const long n = std::min(xs.LastIndex(), ys.LastIndex());
  return n >= 3 && xs[0] == xs[n] && ys[0] == ys[n];
}

}  // namespace

// The first count points of DXF_Tab_Points; a closed outline is flagged
// closed (70 bit 1), its closing point left to the flag.
void DXF_Write_LWPolyline(DXF_Stream& s, const DxfAttributes& a, std::size_t count, bool closed,
                          const std::vector<double>& bulges = {}) {
  DxfEntityHead(s, "LWPOLYLINE", a.layer);
  s.Pair(8, a.layer);
  DxfLineTypePairs(s, a.lineType);
  DxfColourUnlessByLayer(s, a.colour);
  s.Pair(370, a.weight);
  s.Pair(100, "AcDbPolyline");
  count = std::min(count, DXF_Tab_Points.size());
  s.Int(90, static_cast<std::int64_t>(count));
  s.Pair(70, closed ? "1" : "0");
  s.Pair(43, "0");
  for (std::size_t i = 0; i < count; ++i) {
    s.Number(10, DXF_Tab_Points[i].x());
    s.Number(20, DXF_Tab_Points[i].y());
    // The segment from this vertex an arc: its bulge.
    if (i < bulges.size() && bulges[i] != 0) s.Number(42, bulges[i]);
  }
}

namespace {

// A solid HATCH's pairs up to its boundary paths: one path, outermost.
void DxfHatchHead(DXF_Stream& s, const QByteArray& layer, const DxfColourGroups& colour) {
  DxfEntityHead(s, "HATCH", layer);
  s.Pair(8, layer);
  s.Int(62, colour.number);
  DXF_Write_True_Colour(s, colour);
  Write_Pairs(s, R"(
100 AcDbHatch
10 0.0
20 0.0
30 0.0
210 0.0
220 0.0
230 1.0
2 SOLID
70 1
71 0
91 1
)");
}

// The pairs after a HATCH's boundary path: no boundary objects, no
// pattern, one seed point.
void DxfHatchTail(DXF_Stream& s) { Write_Pairs(s, "97 0\n75 0\n76 1\n98 1\n10 0.0\n20 0.0"); }

}  // namespace

void DXF_Write_Hatch(DXF_Stream& s, const QByteArray& layer, const DxfColourGroups& colour) {
  // A boundary needs a point; an empty outline has nothing to fill.
  if (DXF_Tab_Points.empty()) return;
  if (DXF_Tab_Points.front().x() != DXF_Tab_Points.back().x() ||
      DXF_Tab_Points.front().y() != DXF_Tab_Points.back().y())
    DXF_Tab_Points.push_back(DXF_Tab_Points.front());
  // A fill collapsed to a point still gets a path of two edges, there and
  // back, as a readable boundary needs: the reader takes it back with the
  // outline after it.
  while (DXF_Tab_Points.size() < 3) DXF_Tab_Points.push_back(DXF_Tab_Points.front());
  const std::int64_t n = static_cast<std::int64_t>(DXF_Tab_Points.size()) - 1;
  DxfHatchHead(s, layer, colour);
  s.Pair(92, "1");
  s.Int(93, n);
  for (std::int64_t i = 0; i < n; ++i) {
    s.Pair(72, "1");
    s.Number(10, DXF_Tab_Points[i].x());
    s.Number(20, DXF_Tab_Points[i].y());
    s.Number(11, DXF_Tab_Points[i + 1].x());
    s.Number(21, DXF_Tab_Points[i + 1].y());
  }
  DxfHatchTail(s);
}

void DXF_Write_Hatch_Sides(DXF_Stream& s, const QByteArray& layer, const DxfColourGroups& colour,
                           const std::vector<double>& bulges) {
  if (DXF_Tab_Points.size() < 2) return;
  const std::size_t n = DXF_Tab_Points.size();
  DxfHatchHead(s, layer, colour);
  // An outermost polyline path, closed, each vertex with its bulge.
  s.Pair(92, "3");
  s.Pair(72, "1");
  s.Pair(73, "1");
  s.Int(93, static_cast<std::int64_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    s.Number(10, DXF_Tab_Points[i].x());
    s.Number(20, DXF_Tab_Points[i].y());
    s.Number(42, i < bulges.size() ? bulges[i] : 0.0);
  }
  DxfHatchTail(s);
}

void DXF_Write_Circle(DXF_Stream& s, const DxfAttributes& a, double cx, double cy, double radius) {
  DxfEntityHead(s, "CIRCLE", a.layer);
  s.Pair(8, a.layer);
  DxfLineTypePairs(s, a.lineType);
  s.Pair(370, a.weight);
  DxfColourUnlessByLayer(s, a.colour);
  s.Pair(100, "AcDbCircle");
  s.Number(10, cx);
  s.Number(20, cy);
  s.Pair(30, "0.0");
  s.Number(40, radius);
}

// --- Object writers ------------------------------------------------------------

void DXF_Write_Object_Line(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w);
void DXF_Write_Object_Oval(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w);
void DXF_Write_Object_Polygon(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w);

namespace {

// The heads of one end: Nombre copies, each Delta further along direction a.
void DxfHeads(DXF_Stream& s, WDessin& w, const Objet_Dessin& owner, const Ref<TArrow>& arrow,
              double x, double y, double a) {
  if (!arrow) return;
  Ref<Objet_Dessin> head = ArrowDrawing::create_oArrow(*arrow, x, y, owner.Ep_Trait, a, 1.0,
                                                       owner.CLine, owner.hexColorLine, 0);
  if (!head) return;
  head->Num_Layer = owner.Num_Layer;
  // A layer drawn in its colour draws the heads, their fill too, in it.
  if (const Layer& l = *w.drawing.Tab_Layers[owner.Num_Layer]; l.Fl_Color) {
    head->CFond = l.Couleur;
    head->hexColorBack = l.hexCouleur;
  }
  for (std::int64_t k = 0; k < arrow->Nombre; ++k) {
    if (head.as<Objet_Line>())
      DXF_Write_Object_Line(s, head, w);
    else if (head.as<Objet_Oval>())
      DXF_Write_Object_Oval(s, head, w);
    else if (head.as<Objet_Polygon>())
      DXF_Write_Object_Polygon(s, head, w);
    head->Deplace(arrow->Delta * std::cos(a), arrow->Delta * std::sin(a));
  }
}

// A fill is drawn in its own colour, the layer's drawn or not.
void DxfFillHatch(DXF_Stream& s, const Objet_Dessin& o) {
  DXF_Write_Hatch(s, DxfLayerText(o.Num_Layer), Dxf_Fill_Colour_Groups(o.CFond, o.hexColorBack));
}

// The hatch of a filled shape over the outline of its polygon.
void DxfOutlineHatch(DXF_Stream& s, const Objet_Dessin& shape, const Ref<Objet_Polygon>& outline) {
  DXF_Tab_Points.clear();
  for (long i = 0; i <= outline->LPointsX.LastIndex(); ++i)
    DXF_Tab_Points.emplace_back(X(outline->LPointsX[i]), Y(outline->LPointsY[i]));
  DxfFillHatch(s, shape);
}

// The outline of a filled arc's sector: along the arc, to the centre and
// back to the start. A sweep shorter than the conversion's least step gives
// the start alone: the end goes in too, so that even a sliver's outline has
// its three corners and reads back as that sector.
Ref<Objet_Polygon> DxfSector(const Ref<Objet_Dessin>& o) {
  const Ref<Objet_Polygon> p = Geometrie::DoConvertArcToPolygon(o);
  if (!p || p->LPointsX.Count() != 3 || p->LPointsY.Count() != 3) return p;
  const Ref<TLine> ends = o.cast<Objet_Arc>()->Extremite_Arc(0, 0, 1);
  if (ends->Pt2X == p->LPointsX[0] && ends->Pt2Y == p->LPointsY[0]) return p;
  p->LPointsX.Insert(1, ends->Pt2X);
  p->LPointsY.Insert(1, ends->Pt2Y);
  return p;
}

// The head of an ARC or ELLIPSE: its subclass marker comes before the
// layer, and the colour is always written.
void DxfCurveHead(DXF_Stream& s, const char* kind, const char* marker, const DxfAttributes& at) {
  DxfEntityHead(s, kind, at.layer);
  s.Pair(100, marker);
  s.Pair(8, at.layer);
  DxfLineTypePairs(s, at.lineType);
  s.Int(62, at.colour.number);
  DXF_Write_True_Colour(s, at.colour);
  s.Pair(370, at.weight);
}

// A ratio of the minor to the major axis that readers accept.
double DxfRatio(double r) { return r < 1e-6 || !(r == r) ? 1e-6 : r; }

// An angle as every reader takes it, whatever turns it counts: from 0 up
// to a turn, a turn excluded (degrees, or radians with turn 2 pi). A
// reader that divides by the span between two angles a turn or more apart
// fails on them. An angle a rounding away from a whole turn (an arc's end
// summed from its start and sweep) is 0, not a turn short of it.
double DxfWithinTurn(double angle, double turn) {
  double a = std::fmod(angle, turn);
  if (a < 0) a += turn;
  const double rounding = turn * 1e-12;
  return a >= turn - rounding || a <= rounding ? 0 : a;
}
double DxfDegrees(double angle) { return DxfWithinTurn(angle, 360); }
double DxfRadians(double angle) { return DxfWithinTurn(angle, 6.283185307179586); }

}  // namespace

void DXF_Write_Object_Line(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_Line> line = o.cast<Objet_Line>();
  const DxfAttributes a = DxfAttributesOf(w, *line);
  const double x1 = line->LPointsX[0], y1 = line->LPointsY[0];
  const double x2 = line->LPointsX[1], y2 = line->LPointsY[1];
  DxfTally(a.layer, "LINE");
  DXF_Write_Line(s, ++Hex_Handle, a.layer, a.weight, a.lineType, a.colour, X(x1), Y(y1), X(x2),
                 Y(y2), "1F");
  const double angle = Geometrie::Angle2Pt(x1, y1, x2, y2);
  DxfHeads(s, w, *line, line->FlecheD, x1, y1, angle);
  DxfHeads(s, w, *line, line->FlecheF, x2, y2, angle + 3.141592653589793);
}

void DXF_Write_Object_Arc(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_Arc> arc = o.cast<Objet_Arc>();
  const double k = Coef_Ech;
  const double x0 = arc->LPointsX[0], y0 = arc->LPointsY[0];
  const double rx = arc->LPointsX[1], ry = arc->LPointsY[2];
  const double start = arc->LPointsY[1], sweep = arc->LPointsX[2];
  // A whole turn is written as the circle or the ellipse it is, its fill as
  // the oval's: as an ARC its two angles would be one.
  const bool whole = std::fabs(sweep) >= 360 - 1e-9;
  if (arc->isRempli)
    DxfOutlineHatch(s, *arc,
                    whole ? Geometrie::DoConvertOvalToPolygon(x0 - rx, y0 - ry, x0 + rx, y0 + ry, 0,
                                                              6.2831853071796, 0.06)
                          : DxfSector(o));
  const DxfAttributes at = DxfAttributesOf(w, *arc);
  if (std::fabs(rx - ry) < 1e-05 && whole) {
    DXF_Write_Circle(s, at, X(x0), Y(y0), rx * k);
  } else if (std::fabs(rx - ry) < 1e-05) {
    DxfCurveHead(s, "ARC", "AcDbCircle", at);
    s.Number(10, X(x0));
    s.Number(20, Y(y0));
    s.Pair(30, "0.0");
    s.Number(40, rx * k);
    s.Pair(100, "AcDbArc");
    s.Number(50, DxfDegrees(sweep > 0 ? 360 - (start + sweep) : 360 - start));
    s.Number(51, DxfDegrees(sweep > 0 ? 360 - start : 360 - (start + sweep)));
  } else {
    const double a = rx * k, b = ry * k;
    const double s0 = start < 0 ? start + 360 : start;
    double sa = sweep > 0 ? 360 - (s0 + sweep) : 360 - s0;
    double ea = sweep > 0 ? 360 - s0 : 360 - (s0 + sweep);
    DxfCurveHead(s, "ELLIPSE", "AcDbEllipse", at);
    s.Number(10, X(x0));
    s.Number(20, Y(y0));
    // The parameters of the arc's ends from the major axis; a whole turn
    // from 0 to a turn, as a whole oval's.
    double p1 = 0, p2 = 0;
    if (a > b) {
      s.Number(11, a);
      s.Pair(21, "0");
      s.Pair(31, "0");
      s.Number(40, DxfRatio(b / a));
      p1 = Geometrie::Angle_equi_ellipse(sa / 57.29577951308232, a, b);
      p2 = Geometrie::Angle_equi_ellipse(ea / 57.29577951308232, a, b);
    } else {
      sa -= 90;
      ea -= 90;
      s.Pair(11, "0");
      s.Number(21, b);
      s.Pair(31, "0");
      s.Number(40, DxfRatio(a / b));
      p1 = Geometrie::Angle_equi_ellipse(sa / 57.29577951308232, b, a);
      p2 = Geometrie::Angle_equi_ellipse(ea / 57.29577951308232, b, a);
    }
    if (whole) {
      s.Pair(41, "0");
      s.Pair(42, "6.2831853071795862");
    } else {
      s.Number(41, DxfRadians(p1));
      s.Number(42, DxfRadians(p2));
    }
  }
  if (arc->FlecheD || arc->FlecheF) {
    const Ref<TLine> ends = arc->Extremite_Arc(0, 0, 1);
    if (arc->FlecheD)
      DxfHeads(s, w, *arc, arc->FlecheD, ends->Pt1X, ends->Pt1Y,
               Geometrie::Angle_Object_Arrow(o, true));
    if (arc->FlecheF)
      DxfHeads(s, w, *arc, arc->FlecheF, ends->Pt2X, ends->Pt2Y,
               Geometrie::Angle_Object_Arrow(o, false));
  }
}

void DXF_Write_Object_Oval(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_Oval> oval = o.cast<Objet_Oval>();
  if (oval->isRempli)
    DxfOutlineHatch(s, *oval, Geometrie::DoConvertOvalToPolygon(o, 0, 6.2831853071796, 0.06));
  const DxfAttributes at = DxfAttributesOf(w, *oval);
  const double x0 = oval->LPointsX[0], y0 = oval->LPointsY[0];
  const double x1 = oval->LPointsX[1], y1 = oval->LPointsY[1];
  const double dx = std::fabs(x0 - x1), dy = std::fabs(y0 - y1);
  const double cx = XoWritten + (x0 + x1) * 0.5 * Coef_Ech;
  const double cy = HautDXF - (y0 + y1) * 0.5 * Coef_Ech;
  const double rx = dx * 0.5 * Coef_Ech, ry = dy * 0.5 * Coef_Ech;
  if (std::fabs(dx - dy) < 0.01) {
    DXF_Write_Circle(s, at, cx, cy, rx);
    return;
  }
  DxfCurveHead(s, "ELLIPSE", "AcDbEllipse", at);
  s.Number(10, cx);
  s.Number(20, cy);
  // The major axis along the box's longer side, turned with the oval: the
  // drawing's y points down, so that its turn by t is one by -t here.
  const double t = oval->angle / 57.29577951308232;
  if (oval->angle == 0 && rx > ry) {
    s.Number(11, rx);
    s.Pair(21, "0");
  } else if (oval->angle == 0) {
    s.Pair(11, "0");
    s.Number(21, ry);
  } else if (rx > ry) {
    s.Number(11, rx * std::cos(t));
    s.Number(21, -rx * std::sin(t));
  } else {
    s.Number(11, ry * std::sin(t));
    s.Number(21, ry * std::cos(t));
  }
  s.Pair(31, "0");
  s.Number(40, DxfRatio(rx > ry ? ry / rx : rx / ry));
  s.Pair(41, "0");
  s.Pair(42, "6.2831853071795862");
}

void DXF_Write_Object_Rect(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  // The corners in the order the bounds give them (smaller x and y first),
  // read without reordering the rectangle's own points.
  const double x0 = std::min(o->LPointsX[0], o->LPointsX[1]);
  const double x1 = std::max(o->LPointsX[0], o->LPointsX[1]);
  const double y0 = std::min(o->LPointsY[0], o->LPointsY[1]);
  const double y1 = std::max(o->LPointsY[0], o->LPointsY[1]);
  DXF_Tab_Points = {{X(x0), Y(y0)}, {X(x0), Y(y1)}, {X(x1), Y(y1)}, {X(x1), Y(y0)}};
  const DxfAttributes at = DxfAttributesOf(w, *o);
  if (o->isRempli) DxfFillHatch(s, *o);
  DXF_Write_LWPolyline(s, at, 4, true);
}

void DXF_Write_Object_RRect(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_RRect> r = o.cast<Objet_RRect>();
  const std::vector<Point3D> outline = Rounded_Box_Outline(*r);
  // Quarter ellipses have no bulge: their outline polygon.
  if (outline.empty()) {
    DXF_Write_Object_Polygon(s, Geometrie::DoConvertRRectToPolygon(o), w);
    return;
  }
  DXF_Tab_Points.clear();
  std::vector<double> bulges;
  for (const Point3D& v : outline) {
    DXF_Tab_Points.emplace_back(X(v.x), Y(v.y));
    bulges.push_back(v.z);
  }
  // The fill's boundary has the outline's arcs: other readers fill the
  // area drawn, and the outline read after it takes the fill back.
  if (r->isRempli)
    DXF_Write_Hatch_Sides(s, DxfLayerText(r->Num_Layer),
                          Dxf_Fill_Colour_Groups(r->CFond, r->hexColorBack), bulges);
  DXF_Write_LWPolyline(s, DxfAttributesOf(w, *r), DXF_Tab_Points.size(), true, bulges);
}

namespace {

// The polygon and spline writers: the outline in DXF_Tab_Points, then the
// hatch of a filled one, the polyline and the heads.
void DxfPointList(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w, DoubleView xs,
                  DoubleView ys, const Ref<TArrow>& start, const Ref<TArrow>& end, double startX,
                  double startY) {
  DXF_Tab_Points.clear();
  const long n = std::min(xs.LastIndex(), ys.LastIndex());
  DXF_Tab_Points.reserve(static_cast<std::size_t>(n + 2));
  for (long k = 0; k <= n; ++k) DXF_Tab_Points.emplace_back(X(xs[k]), Y(ys[k]));
  // The outline as drawn: a closed one closed, an open one as it runs (the
  // hatch's closing point, which its fill needs, is not the outline's).
  const bool closed = DxfClosed(xs, ys);
  const std::size_t count = static_cast<std::size_t>(std::max(0L, closed ? n : n + 1));
  const DxfAttributes at = DxfAttributesOf(w, *o);
  if (o->isRempli) DxfFillHatch(s, *o);
  DXF_Write_LWPolyline(s, at, count, closed);
  // A head needs an end segment.
  if (n < 1) return;
  if (start)
    DxfHeads(s, w, *o, start, startX, startY, Geometrie::Angle2Pt(xs[0], ys[0], xs[1], ys[1]));
  if (end)
    DxfHeads(s, w, *o, end, xs[n], ys[n], Geometrie::Angle2Pt(xs[n], ys[n], xs[n - 1], ys[n - 1]));
}

}  // namespace

void DXF_Write_Object_Polygon(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_BasePolygon> p = o.cast<Objet_BasePolygon>();
  const double x0 = p->LPointsX.Count() > 0 ? p->LPointsX[0] : 0;
  const double y0 = p->LPointsY.Count() > 0 ? p->LPointsY[0] : 0;
  DxfPointList(s, o, w, p->LPointsX, p->LPointsY, p->FlecheD, p->FlecheF, x0, y0);
}

void DXF_Write_Object_Spline(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_Spline> p = o.cast<Objet_Spline>();
  const double x0 = p->LPointsX.Count() > 0 ? p->LPointsX[0] : 0;
  const double y0 = p->LPointsY.Count() > 0 ? p->LPointsY[0] : 0;
  DxfPointList(s, o, w, p->LocalPointsX(), p->LocalPointsY(), p->FlecheD, p->FlecheF, x0, y0);
}

// A text's content: every line break (CR LF, CR, LF, U+2029) as "\P", the
// soft break U+2028 dropped; backslash and braces escaped so that they stay
// characters rather than format codes.
QString MText_Content(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    switch (c.unicode()) {
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        out += QLatin1String("\\P");
        break;
      case '\n':
      case 0x2029: out += QLatin1String("\\P"); break;
      case 0x2028: break;
      case '\\': out += QLatin1String("\\\\"); break;
      case '{': out += QLatin1String("\\{"); break;
      case '}': out += QLatin1String("\\}"); break;
      default:
        // Other controls would break the value's line or mean nothing.
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) break;
        out += c;
    }
  }
  return out;
}

// A text as the width of group 41 measures it: the lines joined by "\P".
QString MText_Measured(const QString& text) {
  QString out = text;
  out.remove(QChar(0x2028));
  out.replace(QLatin1String("\r\n"), QLatin1String("\\P"));
  out.replace(QLatin1Char('\r'), QLatin1String("\\P"));
  out.replace(QLatin1Char('\n'), QLatin1String("\\P"));
  out.replace(QChar(0x2029), QLatin1String("\\P"));
  return out;
}

// A value of one line: without control characters.
QString Single_Line(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.unicode() != 0x2028 &&
        c.unicode() != 0x2029)
      out += c;
  return out;
}

void DXF_Write_Object_String(DXF_Stream& s, const Ref<Objet_Dessin>& o, WDessin& w) {
  const Ref<Objet_String> t = o.cast<Objet_String>();
  const double c = Coef_Ech;
  const QByteArray& layer = DxfLayerText(t->Num_Layer);
  if (t->isRempli) {
    DXF_Tab_Points.clear();
    for (int i = 0; i < 4; ++i)
      DXF_Tab_Points.emplace_back(X(t->LocalPointsX[i]), Y(t->LocalPointsY[i]));
    // White (a dimension's text background) as every fill's: 255, which
    // other programs show white, and a white they also print white.
    DXF_Write_Hatch(s, layer, Dxf_Fill_Colour_Groups(t->CFond, t->hexColorBack));
  }
  TextFont font;
  font.FontName = t->mFont;
  font.Size = static_cast<float>(t->Ep_Trait);
  Objet_String::StyleOfOption1(t->Option1, font.Bold, font.Italic, font.Underline);
  const double width = TextMetrics::Active().Width(font, MText_Measured(t->Texte));

  // A bottom attachment point is read back as the last line's base line,
  // from which a new text's box is laid out: the point is the one that gives
  // this box's top back, not the box's bottom, which lies a descent lower.
  const double y1 =
      t->LPointsY[0] + WDessin::String_Point_Depth(t->Texte, TextFormat{.size = t->Ep_Trait,
                                                                        .bold = font.Bold,
                                                                        .italic = font.Italic,
                                                                        .font = t->mFont});
  const double x0 = t->LPointsX[0], x1 = t->LPointsX[1];
  const double a = t->angle;
  double ix = 0, iy = 0;
  if (a == 0) {
    ix = t->Option2 == 1 ? (x0 + x1) * 0.5 * c : t->Option2 == 2 ? x1 * c : x0 * c;
    iy = y1 * c;
  } else {
    const double m = (x0 + x1) * c * 0.5, b = y1 * c, d = m - x0 * c;
    const double phi = 3.141592653589793 + 3.141592653589793 * a / 180;
    if (t->Option2 == 1) {
      ix = m;
      iy = b;
    } else if (t->Option2 == 2) {
      ix = m - d * std::cos(phi);
      iy = b - d * std::sin(phi);
    } else {
      ix = m + d * std::cos(phi);
      iy = b + d * std::sin(phi);
    }
  }
  // The colour goes on the entity, which readers that pass over the
  // content's codes draw it in, and inside the content as its number; one
  // the number does not give (a true colour, white, the greys) goes on the
  // entity alone, with the colour itself, since a code in the content would
  // stand over it.
  const DxfColourGroups colour = DxfColour(w, t->Num_Layer, t->CLine, t->hexColorLine);
  const bool onEntity = !colour.ByLayer() && colour.trueColour >= 0;
  DxfEntityHead(s, "MTEXT", layer);
  s.Pair(8, layer);
  DxfColourUnlessByLayer(s, colour);
  s.Pair(100, "AcDbMText");
  s.Number(10, XoWritten + ix);
  s.Number(20, HautDXF - iy);
  s.Pair(30, "0.0");
  s.Number(40, t->Ep_Trait * c / 1.39);
  s.Number(41, width * 1.5 * c);
  s.Pair(71, t->Option2 == 1 ? "8" : t->Option2 == 2 ? "9" : "7");
  s.Pair(72, "5");
  if (const double turn = DxfDegrees(-a); turn != 0) s.Number(50, turn);
  QString content = QStringLiteral("{\\f") + Single_Line(t->Font_Written()) + QStringLiteral("|b") +
                    (font.Bold ? QStringLiteral("1|i") : QStringLiteral("0|i")) +
                    (font.Italic ? QStringLiteral("1|c0|p18;") : QStringLiteral("0|c0|p18;"));
  if (font.Underline) content += QStringLiteral("\\L");
  if (!colour.ByLayer() && !onEntity)
    content += QStringLiteral("\\C") + QString::fromLatin1(colour.Number()) + QLatin1Char(';');
  content += MText_Content(t->Texte) + QLatin1Char('}');
  s.Chunked_Text(content);
  s.Pair(73, "1");
  s.Pair(44, "1.0");
}

// The insert of an object's texture block; nothing for an object that has
// no block in this export (a piece of a composed line, an arrow head).
void DXF_Write_Object_Texture(DXF_Stream& s, const Objet_Dessin& owner, const Objet_Dessin& strokes,
                              WDessin& w) {
  const std::int64_t block = Texture_Block(&owner);
  if (block <= 0) return;
  const QByteArray& layer = DxfLayerText(owner.Num_Layer);
  DxfEntityHead(s, "INSERT", layer);
  s.Pair(8, layer);
  s.Pair(6, "CONTINUOUS");
  const DxfColourGroups colour = DxfColour(w, owner.Num_Layer, strokes.CLine, strokes.hexColorLine);
  s.Int(62, colour.number);
  DXF_Write_True_Colour(s, colour);
  s.Pair(370, DXF_Epaisseur_Trait(strokes.Ep_Trait));
  s.Pair(100, "AcDbBlockReference");
  s.Pair(2, "Texture" + QByteArray::number(block));
  s.Pair(10, "0");
  s.Pair(20, "0");
  s.Pair(30, "0");
  ++nbBlock_texture;
}

namespace {

bool DxfFinite(DoubleView v) {
  for (long i = 0; i <= v.LastIndex(); ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

void DxfWriteKind(DXF_Stream& s, WDessin& w, const Ref<Objet_Dessin>& o) {
  if (o.as<Objet_Line>()) {
    DXF_Write_Object_Line(s, o, w);
  } else if (const Ref<Objet_Rect> r = o.as<Objet_Rect>()) {
    if (r->angle == 0)
      DXF_Write_Object_Rect(s, o, w);
    else
      DXF_Write_Object_Polygon(s, Geometrie::DoConvertRectToPolygon(o), w);
  } else if (o.as<Objet_Oval>()) {
    // At any angle the circle or the ellipse it is, turned.
    DXF_Write_Object_Oval(s, o, w);
  } else if (o.as<Objet_Polygon>()) {
    DXF_Write_Object_Polygon(s, o, w);
  } else if (o.as<Objet_RRect>()) {
    DXF_Write_Object_RRect(s, o, w);
  } else if (o.as<Objet_Spline>()) {
    DXF_Write_Object_Spline(s, o, w);
  } else if (o.as<Objet_Arc>()) {
    DXF_Write_Object_Arc(s, o, w);
  } else if (o.as<Objet_String>()) {
    DXF_Write_Object_String(s, o, w);
  } else if (o.as<Objet_Texture>()) {
    DXF_Write_Object_Texture(s, *o, *o, w);
    return;
  }
  if (const Ref<Objet_Texture>& strokes = o->FillStrokes())
    DXF_Write_Object_Texture(s, *o, *strokes, w);
}

}  // namespace

void DXF_Write_Object(DXF_Stream& stream, WDessin& window, const Ref<Objet_Dessin>& object,
                      std::int64_t index) {
  (void)index;
  State& st = g_state;
  const qint64 mark = stream.Size();
  const std::int64_t handle = Hex_Handle;
  const std::int64_t block = nbBlock_texture;
  const QHash<QByteArray, std::int64_t> tally =
      st.Keep_Tally ? st.Tally : QHash<QByteArray, std::int64_t>();
  stream.nonFinite = false;
  // Records of an object that fails are taken back whole, so that no
  // half-written entity reaches the file.
  auto takeBack = [&] {
    stream.Take_Back(mark);
    Hex_Handle = handle;
    nbBlock_texture = block;
    if (st.Keep_Tally) st.Tally = tally;
    ++st.Objects_Not_Written;
  };
  const bool written = Guarded("DXF_Module:DXF_Write_Object", false, [&] {
    if (!DxfFinite(object->LPointsX) || !DxfFinite(object->LPointsY))
      throw RuntimeException("a coordinate is not a number");
    DxfWriteKind(stream, window, object);
    if (stream.nonFinite) throw RuntimeException("a coordinate is not a number");
    return true;
  });
  if (!written) takeBack();
}

}  // namespace DXF_Module
