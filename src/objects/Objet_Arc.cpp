// The arc's making, bounds, measures and transforms.
#include "objects/Objet_Arc.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc_Geometry.h"
#include "platform/Services.h"

void Objet_Arc::Constructor(const Ref<Objet_Dessin>& source) {
  Objet_Dessin::Constructor(source);
  Guarded("Objet_Arc:Constructor", [&] {
    const Ref<Objet_Arc> arc = source.as<Objet_Arc>();
    if (!arc) return;
    Set_Option1(arc->Option1());
    LPointsX.Append(arc->LPointsX[2]);
    LPointsY.Append(arc->LPointsY[2]);
    AArrow(arc->FlecheD, true, false);
    AArrow(arc->FlecheF, false, true);
  });
}

void Objet_Arc::AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd) {
  // Held here: the record given may be one of this object's own heads.
  const Ref<TArrow> given = arrow;
  auto take = [&](CompactRef<TArrow>& field) {
    if (!given || given->Type == 0) {
      field = nullptr;
      return;
    }
    if (!field) field = Ref<TArrow>::make();
    field->Affecte_avec(given);
  };
  if (atStart) take(FlecheD);
  if (atEnd) take(FlecheF);
}

QString Objet_Arc::Return_Name() { return Translation::dc_Arc(); }

bool Objet_Arc::is_Circle() { return std::abs(LPointsX[1] - LPointsY[2]) < 1e-4; }

void Objet_Arc::Hit_Bounds(double& minx, double& miny, double& maxx, double& maxy) const {
  const double cx = LPointsX[0], cy = LPointsY[0];
  minx = std::min(minx, cx);
  miny = std::min(miny, cy);
  maxx = std::max(maxx, cx);
  maxy = std::max(maxy, cy);
}

void Objet_Arc::Min_Max() {
  Bounds_Changed();
  const double rx = LPointsX[1], ry = LPointsY[2];
  LPointsY[1] = ArcGeometry::FoldTurns(LPointsY[1], 360.01, 360);
  LPointsX[2] = ArcGeometry::FoldTurns(LPointsX[2], 360.01, 360);
  // A filled sector, or one its fill leaves strokes in, takes in the centre.
  // Strokes carried along by a move stay; otherwise they are built when
  // first needed, for the present shape.
  bool centre = isRempli;
  if (FillStrokesMoving()) {
    centre = centre || mObj_Texture();
  } else {
    Objet_Dessin::Stale_FillStrokes();
    centre = centre || FillLeavesStrokes();
  }
  // The curve's offsets from a centre that is a finite number other than
  // zero are kept, so that a move reuses them: adding the same number to
  // each sampled offset keeps their order, so the centre plus the smallest
  // offset is the smallest of the sampled points, bit for bit. Any other
  // centre (a zero's sign could show) is sampled with the curve each time.
  const double cx = LPointsX[0], cy = LPointsY[0];
  const bool shifted = std::isfinite(cx) && std::isfinite(cy) && cx != 0 && cy != 0;
  if (!shifted) {
    Set_FittedCentre(0);
    const ArcGeometry::Box b =
        ArcGeometry::Bounds(cx, cy, rx, ry, LPointsY[1], LPointsX[2], centre);
    Min_x = b.minx;
    Min_y = b.miny;
    Max_x = b.maxx;
    Max_y = b.maxy;
    return;
  }
  // Compared bit for bit: a zero's sign or a not-a-number's bits may give
  // other bounds.
  const std::uint64_t from[4] = {
      std::bit_cast<std::uint64_t>(rx), std::bit_cast<std::uint64_t>(ry),
      std::bit_cast<std::uint64_t>(LPointsY[1]), std::bit_cast<std::uint64_t>(LPointsX[2])};
  const unsigned fitted = centre ? 2u : 1u;
  if (FittedCentre() != fitted || !std::equal(from, from + 4, fitted_.from)) {
    const ArcGeometry::Box b =
        ArcGeometry::Bounds(0, 0, rx, ry, LPointsY[1], LPointsX[2], centre);
    std::copy(from, from + 4, fitted_.from);
    fitted_.box[0] = b.minx;
    fitted_.box[1] = b.miny;
    fitted_.box[2] = b.maxx;
    fitted_.box[3] = b.maxy;
    Set_FittedCentre(fitted);
  }
  Min_x = cx + fitted_.box[0];
  Min_y = cy + fitted_.box[1];
  Max_x = cx + fitted_.box[2];
  Max_y = cy + fitted_.box[3];
}

double Objet_Arc::Longueur_Objet(double factor) {
  return Guarded("Objet_Arc:Longueur_Objet", 0.0, [&] {
    const double rx = LPointsX[1], ry = LPointsY[2];
    const double A = LPointsY[1], S = LPointsX[2];
    // An arc without extent has no length: its zero (or not-a-number) is
    // the answer.
    for (const double v : {rx, S, ry})
      if (v == 0 || std::isnan(v)) return v;
    return Geometrie::Longueur_Arc(LPointsX[0], LPointsY[0], rx, ry, A, A + S) * factor;
  });
}

double Objet_Arc::Perimetre_Objet(double factor) {
  return Guarded("Objet_Arc:Perimetre_Objet", 0.0, [&] {
    const double cx = LPointsX[0], cy = LPointsY[0];
    const double rx = LPointsX[1], ry = LPointsY[2];
    const double S = LPointsX[2];
    if (std::abs(rx - ry) < 1e-5) {
      const double s = std::abs(S * 3.141592653589793 / 180);
      if (std::abs(S - 360) < 1e-4) return s * rx * factor;
      return (s * rx + 2 * rx) * factor;
    }
    const double L = Longueur_Objet(1);
    const ArcGeometry::Params p = ArcGeometry::Parameters(rx, ry, LPointsY[1], S);
    const QPointF p0 = ArcGeometry::PointAt(cx, cy, rx, ry, p.t0);
    const QPointF p1 = ArcGeometry::PointAt(cx, cy, rx, ry, p.t1);
    const double d0 = Geometrie::Distance(cx, cy, p0.x(), p0.y());
    const double d1 = Geometrie::Distance(cx, cy, p1.x(), p1.y());
    return (L + d0 + d1) * factor;
  });
}

double Objet_Arc::Surface_Objet(double factor) {
  return Guarded("Objet_Arc:Surface_Objet", 0.0, [&] {
    const double rx = LPointsX[1], ry = LPointsY[2];
    const double A = LPointsY[1], S = LPointsX[2];
    if (std::abs(rx - ry) < 1e-5)
      return std::abs(S * 3.141592653589793 / 180) * 0.5 * rx * rx * factor * factor;
    const double a = S > 0 ? A : A + S;
    const double b = S > 0 ? A + S : A;
    const double ta = Geometrie::Angle_equi_ellipse(a / 57.29577951308232, rx, ry);
    const double tb = Geometrie::Angle_equi_ellipse(b / 57.29577951308232, rx, ry);
    return (tb - ta) * 0.5 * rx * ry * factor * factor;
  });
}

void Objet_Arc::Rotate(double x, double y, double a) {
  Guarded("Objet_Arc:Rotate", [&] {
    const Point c = Geometrie::Rotate_Point(x, y, LPointsX[0], LPointsY[0], a);
    LPointsX[0] = c.X;
    LPointsY[0] = c.Y;
    LPointsY[1] = LPointsY[1] + a / 3.141592653589793 * 180;
  });
}

void Objet_Arc::Scale(double fx, double fy, bool, bool scaleArrows) {
  Guarded("Objet_Arc:Scale", [&] {
    LPointsX[0] = LPointsX[0] * fx;
    LPointsY[0] = LPointsY[0] * fy;
    LPointsX[1] = LPointsX[1] * fx;
    LPointsY[2] = LPointsY[2] * fy;
    if (scaleArrows) {
      if (FlecheD) FlecheD->ScaleArrow((fx + fy) / 2);
      if (FlecheF) FlecheF->ScaleArrow((fx + fy) / 2);
    }
    Min_Max();
  });
}

void Objet_Arc::MirrorH(double x) {
  Guarded("Objet_Arc:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    LPointsX[0] = 2 * x - LPointsX[0];
    const double A = LPointsY[1];
    LPointsY[1] = A < 180 ? 180 - A : 540 - A;
    LPointsX[2] = -LPointsX[2];
    Min_Max();
  });
}

void Objet_Arc::MirrorV(double y) {
  Guarded("Objet_Arc:MirrorV", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    LPointsY[0] = 2 * y - LPointsY[0];
    LPointsY[1] = 360 - LPointsY[1];
    LPointsX[2] = -LPointsX[2];
    Min_Max();
  });
}
