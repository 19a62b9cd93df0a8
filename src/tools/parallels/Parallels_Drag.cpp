// The parallels tool's live drag: a series of parallels of the object
// pressed follows the pointer, on the pointer's side, at its distance or at
// the set offset or its nearest multiple. The series is a preview, remade
// at each step and kept outside the drawing until the release adopts it;
// that of a long outline follows a thinned stand-in, and the release makes
// the whole copies.
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "tools/ConstructionLines.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

double Parallels::DragOffset(double d, std::int64_t option, double offset) {
  const double s = FiniteDistance(offset);
  if (option == 0) return d;
  if (option == 2) {
    // A set offset of 0 has no multiples: the pointer's distance serves.
    if (s == 0) return d;
    // Exact halves round away from zero.
    return d > 1.5 * s ? s * std::round(d / s) : s;
  }
  return s;
}

Ref<Objet_Dessin> Parallels::ThinnedOutline(const Ref<Objet_Dessin>& outline, double zoom) {
  const Objet_Dessin& src = *outline;
  const long n = std::min(src.LPointsX.LastIndex(), src.LPointsY.LastIndex());
  const double* X = src.LPointsX.data();
  const double* Y = src.LPointsY.data();
  const double apart = zoom > 0 && std::isfinite(zoom) ? 0.25 / zoom : 0;
  // Each point far enough from the last one kept, and the last point.
  auto eachKept = [&](auto&& f) {
    if (n < 0) return;
    long last = 0;
    f(0);
    for (long i = 1; i < n; ++i)
      if (std::abs(X[i] - X[last]) >= apart || std::abs(Y[i] - Y[last]) >= apart) {
        f(i);
        last = i;
      }
    if (n > 0) f(n);
  };
  long kept = 0;
  eachKept([&](long) { ++kept; });
  const long most = static_cast<long>(std::max<std::int64_t>(2, Parallels::Preview_Most));
  const long every = kept > most ? (kept - 2) / (most - 1) + 1 : 1;

  // Its line alone, in the outline's colour and width, opaque and solid:
  // a fill or dashes of thousands of edges crossing the view cost the
  // window seconds a move, and a line the outline hides shows nothing.
  const Ref<Objet_Polygon> standIn = Objet_Dessin::Make<Objet_Polygon>();
  standIn->CLine = src.CLine;
  standIn->hexColorLine = src.hexColorLine;
  standIn->Ep_Trait = src.Ep_Trait;
  standIn->Ech_Obj = src.Ech_Obj;
  standIn->Num_Layer = src.Num_Layer;
  standIn->LPointsX.Redim(-1);
  standIn->LPointsY.Redim(-1);
  standIn->LPointsX.reserve(static_cast<std::size_t>(std::min(kept, most + 1)));
  standIn->LPointsY.reserve(static_cast<std::size_t>(std::min(kept, most + 1)));
  long j = 0;
  eachKept([&](long i) {
    if (j++ % every == 0 || i == n) {
      standIn->LPointsX.Append(X[i]);
      standIn->LPointsY.Append(Y[i]);
    }
  });
  standIn->Min_Max();
  return standIn;
}

namespace {

// Whether the live copies of ref are those of a stand-in: a polygon or
// polyline (a Bezier curve's points are its controls, kept whole) of more
// points than a move can copy and draw.
bool ShownThroughStandIn(const Ref<Objet_Dessin>& ref) {
  return ref.as<Objet_Polygon>() && !ref.as<Objet_Bezier>() &&
         static_cast<std::int64_t>(ref->LPointsX.Count()) > Parallels::Preview_Most;
}

// The stand-in's copies for the series asked, put into the preview.
void StandInCopies(WDessin& d, ParallelsPreview& preview, std::int64_t nbIn, std::int64_t nbOut,
                   double e) {
  ParallelsPreview::Whole& whole = preview.whole;
  struct Collecting {
    ParallelsPreview& preview;
    explicit Collecting(ParallelsPreview& p) : preview(p) { preview.collecting = true; }
    ~Collecting() { preview.collecting = false; }
  } collecting(preview);
  Parallels::Outline(d, whole.standIn, nbIn, e, nbOut, e, true, &whole.side);
}

// The drag from a long outline: the pointer's distance and side are read
// from the stand-in, as its copies are, so that a move walks none of the
// outline's points; the release reads them from the outline itself.
void StandInDrag(WDessin& d, ParallelsPreview& preview, const Ref<Objet_Dessin>& ref, double x,
                 double y) {
  ParallelsPreview::Whole& whole = preview.whole;
  if (whole.of != ref || !whole.standIn) {
    whole = {};
    whole.standIn = Parallels::ThinnedOutline(ref, d.display.Coef_Zoom);
    whole.side = Parallels::InsideSide(*ref);
    whole.of = ref;
  }
  // Its hover band would be worked out from every point at each paint.
  d.snap.Last_Attirant = 0;
  whole.x = x;
  whole.y = y;
  const Objet_Dessin& standIn = *whole.standIn;
  ConstructionLines::Perpendicular_To_Outline(*d.Liste_Objet[0], standIn.LPointsX, standIn.LPointsY,
                                              whole.edge, x, y);
  const Objet_Dessin& probe = *d.Liste_Objet[0];
  const double dist = Geometrie::Distance(probe.LPointsX[0], probe.LPointsY[0], probe.LPointsX[1],
                                          probe.LPointsY[1]);
  const double e = Parallels::DragOffset(dist, Module1::g_para_option, Module1::g_para_offset);
  if (!(e > 0)) return;
  const bool inner = Geometrie::Point_In_Polygon_Walked(x, y, standIn.LPointsX, standIn.LPointsY);
  const std::int64_t n = Module1::g_para_number;
  StandInCopies(d, preview, inner ? n : 0, inner ? 0 : n, e);
  whole.shown = !preview.copies.empty();
}

// The series of an object short enough to copy at each move.
void ShortSeries(WDessin& d, double x, double y) {
  CheckedArray<Ref<Objet_Dessin>>& copies = d.Active_Tool().Parallels().copies;
  ConstructionLines::Ligne_Perpendiculaire(d, 0, x, y);
  const Objet_Dessin& probe = *d.Liste_Objet[0];
  const double dist = Geometrie::Distance(probe.LPointsX[0], probe.LPointsY[0], probe.LPointsX[1],
                                          probe.LPointsY[1]);
  const double e = Parallels::DragOffset(dist, Module1::g_para_option, Module1::g_para_offset);
  if (!(e > 0)) return;

  const Ref<Objet_Dessin> ref = d.Liste_Objet[d.snap.Ref_Perp];
  bool inner = false;
  if (ref.as<Objet_Line>()) {
    // The side whose probe copy passes nearer the pointer; a tie is outer.
    auto distanceTo = [&](std::int64_t nbIn, std::int64_t nbOut) {
      d.Preview_Parallels_Of(d.snap.Ref_Perp, nbIn, e, nbOut, e);
      double a = INFINITY;
      if (!copies.empty()) {
        const Objet_Dessin& c = *copies[copies.LastIndex()];
        a = Geometrie::Dist_Point_Line(x, y, c.LPointsX[0], c.LPointsY[0], c.LPointsX[1],
                                       c.LPointsY[1]);
      }
      copies.clear();
      return a;
    };
    const double a = distanceTo(1, 0);
    const double b = distanceTo(0, 1);
    inner = a < b;
  } else if (ref.as<Objet_Arc>()) {
    inner = Geometrie::Point_In_Arc(x, y, ref);
  } else if (ref.as<Objet_Oval>()) {
    inner = Geometrie::Point_In_Oval(x, y, ref);
  } else if (ref.as<Objet_Polygon>()) {
    Geometrie::Construc_TabEquaDroite(ref->LPointsX, ref->LPointsY);
    inner = Geometrie::Point_In_Polygon(x, y, ref->LPointsX, ref->LPointsY);
  } else if (ref.as<Objet_Rect>() || ref.as<Objet_RRect>()) {
    inner = Geometrie::Point_In_Rect(x, y, ref);
  } else if (const Ref<Objet_Spline> spline = ref.as<Objet_Spline>()) {
    Geometrie::Construc_TabEquaDroite(spline->LocalPointsX(), spline->LocalPointsY());
    inner = Geometrie::Point_In_Spline(x, y, spline);
  }

  const std::int64_t n = Module1::g_para_number;
  d.Preview_Parallels_Of(d.snap.Ref_Perp, inner ? n : 0, e, inner ? 0 : n, e);
}

}  // namespace

void Parallels::DoMouseDrag_Para(WDessin& d, double x, double y) {
  Guarded("WDessin:DoMouseDrag_Para", [&] {
    ParallelsPreview& preview = d.Active_Tool().Parallels();
    CheckedArray<Ref<Objet_Dessin>>& copies = preview.copies;
    copies.clear();
    preview.whole.shown = false;
    if (d.snap.Ref_Perp < 1 || d.snap.Ref_Perp > d.Dim_Liste) return;
    if (ShownThroughStandIn(d.Liste_Objet[d.snap.Ref_Perp])) {
      StandInDrag(d, preview, d.Liste_Objet[d.snap.Ref_Perp], x, y);
    } else {
      ShortSeries(d, x, y);
    }
    // The live copies belong to no group.
    for (const Ref<Objet_Dessin>& copy : copies) {
      copy->isGrouped = false;
      copy->Num_Group.clear();
    }
  });
}
