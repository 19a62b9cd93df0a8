// The two sides of an angular dimension: the straight side under each end
// of the base line (a line, a box's side, a polygon's side), or the two
// radii of an arc under its end; their vertex and directions, and the
// dimension's arc through the base line's end, left pending as the last
// object.
#include <cmath>

#include "core/Data_Cote.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"

namespace {

// The side of a line, box or polygon under the point (x, y) within the
// tolerance; false when the object offers none there.
bool SideUnder(WDessin& d, std::int64_t index, double x, double y, double tolerance, double& x1,
               double& y1, double& x2, double& y2) {
  if (index == 0) return false;
  const Ref<Objet_Dessin> o = d.Liste_Objet[index];
  const QString kind = d.Return_Type_Objet(o);
  if (kind == "O_Line") {
    x1 = o->LPointsX[0];
    y1 = o->LPointsY[0];
    x2 = o->LPointsX[1];
    y2 = o->LPointsY[1];
    return true;
  }
  DoubleView X = o->LPointsX;
  DoubleView Y = o->LPointsY;
  CheckedArray<double> cornersX, cornersY;
  if (kind == "O_Rect" || kind == "O_RRect") {
    const Ref<Objet_4Poignees> box = o.as<Objet_4Poignees>();
    cornersX = box->LocalPointsX.Checked();
    cornersY = box->LocalPointsY.Checked();
    X = cornersX;
    Y = cornersY;
  } else if (kind != "O_Polygon") {
    return false;
  }
  const long last = kind == "O_Polygon" ? X.LastIndex() : 4;
  for (long i = 1; i <= last; ++i) {
    if (!Geometrie::Point_In_Line(x, y, X[i - 1], Y[i - 1], X[i], Y[i], tolerance)) continue;
    x1 = X[i - 1];
    y1 = Y[i - 1];
    x2 = X[i];
    y2 = Y[i];
    return true;
  }
  return false;
}

bool Straight(const QString& kind) {
  return kind == "O_Line" || kind == "O_Rect" || kind == "O_RRect" || kind == "O_Polygon";
}

bool Refused() {
  Services::instance().Beep();
  Services::instance().Beep();
  return false;
}

}  // namespace

bool Dimension::DoToolCotation_Angulaire(WDessin& d) {
  Dimension::State& ds = Dimension::Of(d);
  return Guarded("WDessin:DoToolCotation_Angulaire", false, [&]() -> bool {
    using namespace Geometrie;
    const Ref<Objet_Dessin> B = d.Liste_Objet[d.snap.Last_Attirant];
    const QString kindB = d.Return_Type_Objet(B);
    const bool arc = kindB == "O_Arc";
    if (!arc) {
      if (d.snap.First_Attirant != 0 &&
          !Straight(d.Return_Type_Objet(d.Liste_Objet[d.snap.First_Attirant])))
        return Refused();
      if (!Straight(kindB)) return Refused();
    }
    const double tolerance =
        static_cast<double>(d.file.w_Data_Prefs->dim_handles + 2) / d.display.Coef_Zoom;
    geo_x1 = geo_y1 = geo_x2 = geo_y2 = geo_x3 = geo_y3 = geo_x4 = geo_y4 = 0;
    if (!arc) {
      SideUnder(d, d.snap.First_Attirant, ds.Clic_x1, ds.Clic_y1, tolerance, geo_x1, geo_y1, geo_x2,
                geo_y2);
      SideUnder(d, d.snap.Last_Attirant, ds.Clic_x2, ds.Clic_y2, tolerance, geo_x3, geo_y3, geo_x4,
                geo_y4);
    } else {
      // Both sides are the arc's radii to its two ends.
      const double cx = B->LPointsX[0], cy = B->LPointsY[0];
      const double rx = B->LPointsX[1], ry = B->LPointsY[2];
      const double ts = B->LPointsY[1] / 57.29577951308232;
      const double te = (B->LPointsY[1] + B->LPointsX[2]) / 57.29577951308232;
      const bool circular = std::abs(rx - ry) < 1e-5;
      const double ps = circular ? ts : Angle_equi_ellipse(ts, rx, ry);
      const double pe = circular ? te : Angle_equi_ellipse(te, rx, ry);
      geo_x1 = geo_x3 = cx;
      geo_y1 = geo_y3 = cy;
      geo_x2 = cx + std::cos(ps) * rx;
      geo_y2 = cy + std::sin(ps) * ry;
      geo_x4 = cx + std::cos(pe) * rx;
      geo_y4 = cy + std::sin(pe) * ry;
    }
    if (geo_x1 == 0 && geo_x2 == 0 && geo_y1 == 0 && geo_y2 == 0) return Refused();
    if (geo_x3 == 0 && geo_x4 == 0 && geo_y3 == 0 && geo_y4 == 0) return Refused();
    const Crossing vertex =
        Intersection_Ligne_Ligne(geo_x1, geo_y1, geo_x2, geo_y2, geo_x3, geo_y3, geo_x4, geo_y4);
    if (!vertex) return Refused();
    const double vx = vertex.p1.X, vy = vertex.p1.Y;

    // Each side leaves the vertex towards the part of it that was clicked.
    geo_Dist1 = Distance(vx, vy, geo_x1, geo_y1);
    geo_Dist2 = Distance(ds.Clic_x1, ds.Clic_y1, geo_x1, geo_y1);
    geo_angle1 = (geo_Dist2 < geo_Dist1 ? Angle2Pt(vx, vy, geo_x1, geo_y1)
                                        : Angle2Pt(vx, vy, geo_x2, geo_y2)) *
                 57.29577951308232;
    geo_Dist3 = Distance(vx, vy, geo_x3, geo_y3);
    geo_Dist4 = Distance(ds.Clic_x2, ds.Clic_y2, geo_x3, geo_y3);
    geo_angle2 = (geo_Dist4 < geo_Dist3 ? Angle2Pt(vx, vy, geo_x3, geo_y3)
                                        : Angle2Pt(vx, vy, geo_x4, geo_y4)) *
                 57.29577951308232;
    geo_Dist1 = Distance(vx, vy, geo_x1, geo_y1);
    geo_Dist2 = Distance(vx, vy, geo_x2, geo_y2);
    geo_Dist3 = Distance(vx, vy, geo_x3, geo_y3);
    geo_Dist4 = Distance(vx, vy, geo_x4, geo_y4);
    if (arc) {
      // Each side of an arc is the single point at its end.
      geo_Dist1 = geo_Dist2 = std::max(geo_Dist1, geo_Dist2);
      geo_Dist3 = geo_Dist4 = std::max(geo_Dist3, geo_Dist4);
      geo_x1 = geo_x2;
      geo_y1 = geo_y2;
      geo_x3 = geo_x4;
      geo_y3 = geo_y4;
    }
    if (!(std::abs(geo_angle1 - geo_angle2) > 0.99)) return Refused();

    const double r = Distance(vx, vy, ds.Clic_x2, ds.Clic_y2);
    const std::int64_t before = d.Dim_Liste;
    {
      Dimension::LentArrows arrows(d);
      DocumentEdit edit(d, DocumentEdit::Quiet);
      d.Add_Arc(vx, vy, r, r, geo_angle1, geo_angle2 - geo_angle1,
                ObjectStyle{.width = d.file.w_Data_Cote->Cote_LineSize,
                            .lineColour = 7,
                            .fillColour = 0,
                            .filled = false,
                            .lineOpacity = 100,
                            .fillOpacity = 100,
                            .arrowAtStart = true,
                            .arrowAtEnd = true});
    }
    if (d.Dim_Liste != before + 1) return false;
    ds.Arc_Cote_Angulaire = d.Liste_Objet[d.Dim_Liste];
    geo_cx = vx;
    geo_cy = vy;
    return true;
  });
}
