// The arc on screen and in PDF: fill, hatch or texture strokes and outline,
// on screen drawn as the oval's arc and sector, in PDF (and on screen where
// a dash or arrow heads need it) through polygon copies of the arc; handles,
// the highlight band, the end points in pixels and the fill strokes
// themselves.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "geometry/Fill_Arc.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_Arrows.h"
#include "objects/ArrowDrawing.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Arc_Geometry.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Texture.h"
#include "objects/OwnDrawing.h"
#include "platform/Graphics.h"

namespace {

// A working copy of the arc without hatch, texture, heads or strokes.
Ref<Objet_Arc> PlainCopy(const Objet_Arc& arc) {
  const Ref<Objet_Arc> copy = Ref<Objet_Arc>::make();
  copy->Constructor(arc.Self());
  copy->Set_mType_Hatch(nullptr);
  copy->Set_mType_Texture(nullptr);
  copy->FlecheD = nullptr;
  copy->FlecheF = nullptr;
  return copy;
}

// The polygon that paints the fill: the closed sector, stroked 1 pixel wide
// in the fill colour, without dash, hatch or arrow heads.
Ref<Objet_Polygon> FillPolygon(const Objet_Arc& arc, const Objet_Dessin::DrawColours& colours) {
  const Ref<Objet_Arc> copy = PlainCopy(arc);
  copy->isPointille = false;
  const Ref<Objet_Polygon> p = Geometrie::DoConvertArcToPolygon(copy);
  if (!p) return p;
  p->Ep_Trait = 0;
  p->CLine = arc.CFond;
  p->hexColorLine = arc.hexColorBack;
  p->TrLine = colours.TrFond;
  p->TrFond = colours.TrFond;
  return p;
}

// The polygon of the outline: open, from the start point to the end point,
// with the arc's pen, dash and arrow heads.
Ref<Objet_Polygon> OutlinePolygon(const Objet_Arc& arc) {
  const Ref<Objet_Arc> copy = PlainCopy(arc);
  copy->isRempli = false;
  copy->FlecheD = arc.FlecheD;
  copy->FlecheF = arc.FlecheF;
  return Geometrie::DoConvertArcToPolygon(copy);
}

// Draws a working polygon in its own colours, whatever the surface
// substitutes for the arc's.
void DrawInOwnColours(const Objet_Polygon& p, Graphics& g, std::int64_t dx, std::int64_t dy,
                      double zoom, bool zoomWidth, PdfDocument* pdf) {
  g.SaveState();
  g.state().Substitute = {};
  try {
    if (pdf)
      p.Dessine_inPDF(&g, pdf, dx, dy, zoom, zoomWidth);
    else
      p.Dessine(&g, dx, dy, zoom, zoomWidth);
  } catch (...) {
    g.RestoreState();
    throw;
  }
  g.RestoreState();
}

// What the painter draws of the arc on screen: the curve the polygon copies
// sample, in pixels.
struct ScreenArc {
  // The oval's centre and radii and the parametric angles between which
  // the polygon copies sample it (radians, clockwise on the screen).
  QPointF centre;
  double rx = 0, ry = 0, start = 0, sweep = 0;
  enum class Part { Drawn, Empty, Polygon };
  // The outline: drawn, or empty where the polygon copy keeps fewer than two
  // points, or left to the polygon where it would keep only some.
  Part outline = Part::Polygon;
  // The sector, left to the polygon where its corners would be dropped.
  bool sector = false;
};

// The step between the points of the polygon copies, as the conversion to a
// polygon takes it: 0.03 radians, finer on large ovals.
double SamplingStep(double rx, double ry) {
  double step = 0.03;
  const double c = 1 - 2 / (rx + ry);
  if (-1 <= c && c <= 1) {
    step = std::min(step, std::acos(c));
    if (step < 0.001) step = 0.001;
  }
  return step;
}

// The arc on screen; nothing for an arc whose numbers only the polygon
// copies make sense of.
std::optional<ScreenArc> OnScreen(const Objet_Arc& arc, std::int64_t dx, std::int64_t dy,
                                  double zoom) {
  const double cx = arc.LPointsX[0], cy = arc.LPointsY[0];
  const double rx = arc.LPointsX[1], ry = arc.LPointsY[2];
  const double A = arc.LPointsY[1], S = arc.LPointsX[2];
  // The polygon copies' angles: the equal-angle ones on an ellipse.
  double a, b;
  Geometrie::ArcEllipseAngles(A, S, rx, ry, a, b);
  const double arx = std::abs(rx), ary = std::abs(ry), span = std::abs(b - a);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(arx) || !std::isfinite(ary) ||
      !std::isfinite(a) || !(span <= 6.283185307179586 + 1e-9) || !std::isfinite(zoom))
    return std::nullopt;
  ScreenArc s;
  s.centre = Objet_Dessin::Pixel(cx, cy, dx, dy, zoom);
  s.rx = arx * zoom;
  s.ry = ary * zoom;
  s.start = a;
  s.sweep = b - a;
  // The polygon leaves out each point as near its predecessor as
  // Points_egal says: the steps along the arc (the last alone when the sweep
  // is shorter than a step, none when it is nothing) are chords of at most
  // 2 sin(step / 2) times the larger radius, and at least that times the
  // smaller.
  const double step = SamplingStep(arx, ary);
  const double h = span >= step ? step : span > 0.0001 ? span : 0;
  const double chord = 2 * std::sin(h / 2);
  if (Geometrie::Points_egal(0, 0, chord * std::max(arx, ary), 0))
    s.outline = ScreenArc::Part::Empty;
  else if (!Geometrie::Points_egal(0, 0, chord * std::min(arx, ary), 0))
    s.outline = ScreenArc::Part::Drawn;
  // The sector's radii, from the arc's ends to the centre.
  s.sector = !Geometrie::Points_egal(0, 0, std::min(arx, ary), 0);
  return s;
}

// The sector in the fill colour, edged one pixel wide in it, as its polygon
// drew it: from the arc's start along the arc, to the centre and back to
// the start.
void DrawSector(const Objet_Arc& arc, Graphics& g, const ScreenArc& s) {
  thread_local std::vector<QPointF> points;
  points.clear();
  Graphics::AppendArcPoints(points, s.centre, s.rx, s.ry, s.start, s.sweep);
  points.push_back(s.centre);
  points.push_back(points.front());
  // The sector's polygon was drawn in a saved state: the surface's colour
  // and pen stay as they were.
  const QColor colour = g.state().DrawingColor;
  const double pen = g.state().PenSize;
  g.SetColor(arc.FillColorOn(g));
  g.FillPathPoints(points.data(), points.size());
  g.SetPenSize(1);
  g.DrawPathPoints(points.data(), points.size());
  g.SetColor(colour);
  g.SetPenSize(pen);
}

}  // namespace

void Objet_Arc::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                        bool zoomWidth) const {
  Guarded("Objet_Arc:Dessine", [&] {
    if (!g) return;
    const std::optional<ScreenArc> arc = OnScreen(*this, dx, dy, zoom);
    if (isRempli) {
      if (arc && arc->sector) {
        DrawSector(*this, *g, *arc);
      } else {
        const Ref<Objet_Polygon> fill = FillPolygon(*this, ColoursOn(*g));
        if (fill) DrawInOwnColours(*fill, *g, dx, dy, zoom, zoomWidth, nullptr);
      }
    }
    Dessine_FillStrokes(*g, dx, dy, zoom, zoomWidth);
    // A dash begins where the polygon's course puts it, and the heads turn
    // along its first and last edges: both keep the polygon.
    if (arc && arc->outline != ScreenArc::Part::Polygon && !isPointille && !FlecheD && !FlecheF) {
      if (arc->outline == ScreenArc::Part::Drawn) {
        BeginStroke(*g, zoom, zoomWidth);
        g->DrawArc(arc->centre.x() - arc->rx, arc->centre.y() - arc->ry, 2 * arc->rx, 2 * arc->ry,
                   arc->start, arc->sweep);
        EndStroke(*g);
      }
    } else {
      const Ref<Objet_Polygon> outline = OutlinePolygon(*this);
      if (outline) outline->Dessine(g, dx, dy, zoom, zoomWidth);
    }
    if (isSelected) Dessine_Poignees(g, dx, dy, zoom);
  });
}

void Objet_Arc::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                              double zoom, bool zoomWidth) const {
  Guarded("Objet_Arc:Dessine_inPDF", [&] {
    if (!g || !document) return;
    if (isRempli) {
      const Ref<Objet_Polygon> fill = FillPolygon(*this, ColoursOn(*g));
      if (fill) DrawInOwnColours(*fill, *g, dx, dy, zoom, zoomWidth, document);
    }
    Dessine_FillStrokes_inPDF(*g, *document, dx, dy, zoom, zoomWidth);
    const Ref<Objet_Polygon> outline = OutlinePolygon(*this);
    if (outline) outline->Dessine_inPDF(g, document, dx, dy, zoom, zoomWidth);
  });
}

void Objet_Arc::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const {
  Guarded("Objet_Arc:Dessine_Poignees", [&] {
    if (!OwnDrawing::HandlesShown(*this)) return;
    if (g) {
      QColor colour = Module1::g_IsDarkMode ? Module1::white : Module1::black;
      if (isLocked)
        colour = QColor(255, 0, 0);
      else if (isGrouped)
        colour = Module1::grey;
      const double cx = LPointsX[0], cy = LPointsY[0];
      const double rx = LPointsX[1], ry = LPointsY[2];
      const ArcGeometry::Params p = ArcGeometry::Parameters(rx, ry, LPointsY[1], LPointsX[2]);
      auto pixel = [&](double t) {
        const QPointF q = ArcGeometry::PointAt(cx, cy, rx, ry, t);
        return Pixel(q.x(), q.y(), dx, dy, zoom);
      };
      const QPointF s = pixel(p.t0);
      Module1::drawHandle(*g, s.x(), s.y(), 0, zoom, colour);
      if ((Max_x - Min_x) * zoom > 3 || (Max_y - Min_y) * zoom > 3) {
        const QPointF e = pixel(p.t1);
        Module1::drawHandle(*g, e.x(), e.y(), 0, zoom, colour);
        const QPointF m = pixel((p.t0 + p.t1) / 2);
        const double z = double(Module1::z_dim_handles);
        const double h = double(Module1::z_dim_handles_2);
        g->SetColor(Module1::g_IsDarkMode ? Module1::black : Module1::white);
        g->FillHandleDisc(m.x() - h - 1, m.y() - h - 1, z + 2, z + 2);
        g->SetColor(colour);
        g->FillHandleDisc(m.x() - h, m.y() - h, z, z);
      }
    }
  });
}

void Objet_Arc::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                          bool zoomWidth) const {
  Guarded("Objet_Arc:Highlight", [&] {
    if (!g) return;
    QColor colour = Module1::mColors[3];
    // Half transparent: 127 on the scale where 255 is invisible.
    colour.setAlpha(255 - 127);
    const double e = ArcGeometry::BandWidth(Ep_Trait, zoom, zoomWidth);
    const std::vector<QPointF> band =
        ArcGeometry::HighlightBand(LPointsX[0], LPointsY[0], LPointsX[1], LPointsY[2], LPointsY[1],
                                   LPointsX[2], dx, dy, zoom, e);
    g->SetColor(colour);
    g->FillPolygon(band);
  });
}

Ref<TLine> Objet_Arc::Extremite_Arc(std::int64_t dx, std::int64_t dy, double zoom) const {
  const double rxs = LPointsX[1] * zoom, rys = LPointsY[2] * zoom;
  const double pcx = (LPointsX[0] + double(dx)) * zoom;
  const double pcy = (LPointsY[0] + double(dy)) * zoom;
  const ArcGeometry::Params p = ArcGeometry::Parameters(rxs, rys, LPointsY[1], LPointsX[2]);
  const QPointF s = ArcGeometry::PointAt(pcx, pcy, rxs, rys, p.t0);
  const QPointF e = ArcGeometry::PointAt(pcx, pcy, rxs, rys, p.t1);
  return Ref<TLine>::make(s.x(), s.y(), e.x(), e.y());
}

void Objet_Arc::Draw_Arrow_Arc(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                               bool zoomWidth) const {
  Guarded("Objet_Arc:Draw_Arrow_Arc", [&] {
    if (!g) return;
    const double w = PenWidth(zoom, zoomWidth);
    const DrawColours c = ColoursOn(*g);
    const Ref<TLine> ends = Extremite_Arc(dx, dy, zoom);
    if (FlecheD)
      ArrowDrawing::Draw_Arrow(*FlecheD, g, ends->Pt1X, ends->Pt1Y, w,
                               Geometrie::Angle_Object_Arrow(Self(), true), zoom, c.CLine,
                               c.hexColorLine, c.TrLine);
    if (FlecheF)
      ArrowDrawing::Draw_Arrow(*FlecheF, g, ends->Pt2X, ends->Pt2Y, w,
                               Geometrie::Angle_Object_Arrow(Self(), false), zoom, c.CLine,
                               c.hexColorLine, c.TrLine);
  });
}

namespace {

// The hatch or texture lines over the sector's box (with the centre), not
// yet cut to the sector, into lines; none without a fill.
void ArcFillLines(const Objet_Arc& a, Module1::TLineList& lines) {
  const ArcGeometry::Box b = ArcGeometry::Bounds(a.LPointsX[0], a.LPointsY[0], a.LPointsX[1],
                                                 a.LPointsY[2], a.LPointsY[1], a.LPointsX[2], true);
  if (a.mType_Hatch()) {
    Module1::do_HachureRect(lines, b.minx, b.miny, b.maxx, b.maxy, a.mType_Hatch(), a.textureScale());
    return;
  }
  lines.clear();
  if (!a.mType_Texture()) return;
  const Ref<Module1::TLineList> tiles =
      Module1::do_TextureRect(b.minx, b.miny, b.maxx, b.maxy, a.mType_Texture(), a.textureScale());
  if (tiles) lines = std::move(*tiles);
}

constexpr double kArcFillTolerance = 1e-4;

}  // namespace

void Objet_Arc::Calcul_Texture() {
  if (!mType_Hatch() && !mType_Texture()) {
    Set_mObj_Texture(nullptr);
    return;
  }
  const Ref<Module1::TLineList> segments = Ref<Module1::TLineList>::make();
  ArcFillLines(*this, *segments);
  Module1::do_CutTextureWithArc(*segments, Self(), false, true, kArcFillTolerance);
  Keep_FillStrokes(segments.get());
}

bool Objet_Arc::FillLeavesStrokes() {
  if (!mType_Hatch() && !mType_Texture()) return false;
  // Scratch kept from arc to arc.
  thread_local Module1::TLineList lines, one;
  ArcFillLines(*this, lines);
  // The cut keeps of each line what lies in the sector whatever the other
  // lines are, so the lines are cut one by one until two strokes are left:
  // the count Calcul_Texture's strokes have. Lines across the middle of the
  // box are the likeliest to cross the sector, so they go first.
  const long n = lines.Count();
  long strokes = 0;
  for (long hi = n / 2, lo = n / 2 - 1; strokes < 2 && (hi < n || lo >= 0);) {
    for (const long i : {hi++, lo--}) {
      if (i < 0 || i >= n || strokes >= 2) continue;
      one.clear();
      one.Append(lines[i]);
      Module1::do_CutTextureWithArc(one, Self(), false, true, kArcFillTolerance);
      strokes += one.Count();
    }
  }
  // The scratch of an exceptionally dense fill is not held on to.
  if (lines.vec().capacity() > 65536) lines = Module1::TLineList();
  return strokes >= 2;
}

float Objet_Arc::Draw_Overhang(double zoom, bool zoomWidth) const {
  // Arrow heads reach beyond the pen.
  return HeadsOverhang(FlecheD, FlecheF, zoom, zoomWidth);
}
