// The parallels tool's live drag: a series of parallels of the object
// pressed follows the pointer, on the pointer's side, at its distance or at
// the set offset or its nearest multiple. The series is a preview, remade
// at each step and kept outside the drawing until the release adopts it.
#include <cmath>

#include "core/Module1.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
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

void Parallels::DoMouseDrag_Para(WDessin& d, double x, double y) {
  Guarded("WDessin:DoMouseDrag_Para", [&] {
    CheckedArray<Ref<Objet_Dessin>>& copies = d.Active_Tool().Parallels().copies;
    copies.clear();
    if (d.snap.Ref_Perp < 1 || d.snap.Ref_Perp > d.Dim_Liste) return;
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
    // The live copies belong to no group.
    for (const Ref<Objet_Dessin>& copy : copies) {
      copy->isGrouped = false;
      copy->Num_Group.clear();
    }
  });
}
