// The live previews of the next link of a chain, of a radius or diameter
// dimension and of an angular dimension at the pointer, and what they need
// of the pointer, kept at each of its moves: the isometric signs, the end a
// chain goes on from, the pending angular arc swung to the pointer.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/ArrowDrawing.h"
#include "objects/OwnDrawing.h"
#include "platform/Graphics.h"
#include "tools/DimensionSupport.h"

using Dimension::Segment;
using Dimension::Stroke;

namespace {

void PreviewPen(Graphics& g) {
  g.SetPenSize(1);
  g.SetColor(Module1::g_IsDarkMode ? Module1::white : Module1::black);
}

// The arc's ends: its start and the end of its sweep, at radius R.
void ArcEndPoints(const Objet_Dessin& arc, double& sx, double& sy, double& tx, double& ty) {
  // The arc keeps its numbers in its point arrays: centre in X[0], Y[0], radius in X[1], start
  // angle in Y[1] and signed sweep in X[2], both angles in degrees. With centre (0, 0), radius 10,
  // start 0 and sweep 90, the ends are (10, 0) and (0, 10).
  const double cx = arc.LPointsX[0], cy = arc.LPointsY[0], R = arc.LPointsX[1];
  const double a = arc.LPointsY[1], sweep = arc.LPointsX[2];
  sx = cx + R * std::cos(a / 57.29577951308232);
  sy = cy + R * std::sin(a / 57.29577951308232);
  tx = cx + R * std::cos((a + sweep) / 57.29577951308232);
  ty = cy + R * std::sin((a + sweep) / 57.29577951308232);
}

}  // namespace

// Changes the shared state on a pointer move, while the Dessine methods below take a const
// document and draw from what was left here. The angular part is tested on its own, after the
// isometric branches.
void Dimension::Update_Preview_Cote(WDessin& d, double x, double y) {
  Dimension::State& ds = Dimension::Of(d);
  Guarded("WDessin:Update_Preview_Cote", [&] {
    const bool isometric = d.file.w_Data_Prefs->fl_Grid_Isometric;
    if (ds.Fl_CoteS && isometric) {
      Dimension::IsoLinear iso;
      // When no construction exists at this pointer position, the signs of the last one that
      // succeeded stay in place.
      if (Dimension::IsoConstruct(d, ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2, x, y, true,
                                  iso)) {
        ds.sensx = iso.sensx;
        ds.sensy = iso.sensy;
      }
    } else if (ds.Fl_CoteM && !ds.Fl_CoteS && isometric) {
      // The chain goes on from the end nearer the pointer.
      Dimension::IsoLink link;
      if (Dimension::IsoChainLink(d, ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2, x, y, link) &&
          link.swap) {
        // A vertical link exchanges only the y values; otherwise both coordinates go together, so
        // that each end stays a whole point.
        if (!link.vertical) std::swap(ds.Clic_x1, ds.Clic_x2);
        std::swap(ds.Clic_y1, ds.Clic_y2);
      }
    }
    if (ds.Fl_Cote_Angulaire) {
      // This test must precede the dereference of the arc below; a pending arc that no longer
      // holds is dropped and the move ends there.
      if (!Dimension::ArcPending(d)) {
        Dimension::DropPendingArc(d);
        return;
      }
      // The arc runs from the first side to the second through the sector
      // that holds the pointer, at the pointer's distance from the vertex.
      Objet_Dessin& arc = *ds.Arc_Cote_Angulaire;
      const double vx = Geometrie::geo_cx, vy = Geometrie::geo_cy;
      d.gesture.Drag_Points.Pivot_x = vx;
      d.gesture.Drag_Points.Pivot_y = vy;
      const double R = Geometrie::Distance(vx, vy, x, y);
      const double A = Geometrie::Angle2Pt(vx, vy, x, y);
      const double a1 = Geometrie::geo_angle1, a2 = Geometrie::geo_angle2;
      // The radius is stored twice, in X[1] and Y[2], and both must change together.
      arc.LPointsX[1] = R;
      arc.LPointsY[2] = R;
      arc.LPointsY[1] = a1;
      // The stored angles are degrees but A is in radians, hence the divisions. With sides at 30
      // and 100, a pointer between them gives a sweep of 70; elsewhere it gives -(360 - 100 + 30)
      // = -290, which also ends on the second side but goes round the other way.
      if (Geometrie::Angle_In_Two_Other(A, a1 / 57.29577951308232, a2 / 57.29577951308232, 0.01))
        arc.LPointsX[2] = a2 - a1;
      else if (a2 > a1)
        arc.LPointsX[2] = -(360 - a2 + a1);
      else
        arc.LPointsX[2] = 360 - a1 + a2;
      arc.Min_Max();
    }
  });
}

// Draws the selected objects first, then the link from the chain's current end to the pointer. The
// base points are read as lying on the dimension line already, so the link continues that line and
// needs a single extension line.
void Dimension::Dessine_CoteM_Temp(const WDessin& d, Graphics& g, double x, double y) {
  const Dimension::State& ds = Dimension::Shown(d);
  const std::int64_t dx = static_cast<std::int64_t>(d.display.deltax);
  const std::int64_t dy = static_cast<std::int64_t>(d.display.deltay);
  for (std::int64_t i = 1; i <= d.NbSelected; ++i)
    d.Liste_Objet[d.Liste_Selected[i]]->Dessine(&g, dx, dy, d.display.Coef_Zoom,
                                                d.file.w_Data_Prefs->fl_zoom_lineWidth);
  // Set after the selected objects are drawn, since they use the same Graphics.
  PreviewPen(g);
  const Data_Cote& C = *d.file.w_Data_Cote;
  const double L1 = static_cast<double>(C.Cote_L1), L2 = static_cast<double>(C.Cote_L2);
  const double L3 = static_cast<double>(C.Cote_L3);
  const bool fixed = C.Cote_L2Fixed;
  const double ax = ds.Clic_x1, ay = ds.Clic_y1, bx = ds.Clic_x2, by = ds.Clic_y2;

  if (d.file.w_Data_Prefs->fl_Grid_Isometric) {
    // A chain along x has no isometric link: nothing then.
    Dimension::IsoLink link;
    if (!Dimension::IsoChainLink(d, ax, ay, bx, by, x, y, link)) return;
    Stroke(d, g, link.line);
    Stroke(d, g, link.ext);
    return;
  }
  // The exact equality tests here and on y also protect the slanted case, which divides by both
  // differences.
  if (ax == bx) {
    Stroke(d, g, Segment{bx, by, bx, y});
    if (fixed) {
      if (x < ax)
        Stroke(d, g, Segment{bx - L2, y, bx + L1, y});
      else
        Stroke(d, g, Segment{bx - L1, y, bx + L2, y});
    } else {
      // Without a fixed length the extension line starts L3 from the pointer and ends L1 beyond
      // the dimension line. With x = 40, bx = 100, L3 = 3 and L1 = 2 it runs from 43 to 102. A
      // pointer practically on the line counts as s = 1.
      const double s = std::abs(bx - x) <= 0.00001 || bx - x > 0 ? 1 : -1;
      Stroke(d, g, Segment{x + s * L3, y, bx + s * L1, y});
    }
  } else if (ay == by) {
    Stroke(d, g, Segment{bx, by, x, by});
    if (fixed) {
      if (y < ay)
        Stroke(d, g, Segment{x, by - L2, x, by + L1});
      else
        Stroke(d, g, Segment{x, by - L1, x, by + L2});
    } else {
      const double s = std::abs(by - y) <= 0.00001 || by - y > 0 ? 1 : -1;
      Stroke(d, g, Segment{x, y + s * L3, x, by + s * L1});
    }
  } else {
    // Neither zero nor infinite here, so 1 / k below is defined.
    const double k = (by - ay) / (bx - ax);
    const double c = ay - k * ax;
    // The foot of the perpendicular from the pointer onto the chain's line. For A (0, 0), B (10,
    // 10) and the pointer at (20, 0), k = 1 and c = 0 give (10, 10).
    const double fx = (y + x / k - c) / (k + 1 / k);
    const double fy = k * fx + c;
    // Unlike the straight cases, which start from B, the slanted link starts from the end nearer
    // the foot; a tie goes to B.
    const bool fromA = Geometrie::Distance(fx, fy, ax, ay) < Geometrie::Distance(fx, fy, bx, by);
    Stroke(d, g, Segment{fromA ? ax : bx, fromA ? ay : by, fx, fy});
    const double theta = Geometrie::Angle2Pt(ax, ay, bx, by);
    const double nx = std::sin(theta), ny = -std::cos(theta);
    const double E = Geometrie::Dist_Point_Line(x, y, ax, ay, bx, by);
    // Measured from the foot towards the pointer: the fixed length, or as far as L3 short of the
    // pointer.
    const double e = fixed ? L2 : E - L3;
    // Tells which side the normal points to. If a step of L1 along it leads further from the
    // pointer, it points away: with E = 10 and L1 = 2 the distance becomes 12, so the overshoot
    // takes +n and the long part -n.
    if (E < Geometrie::Distance(x, y, fx + L1 * nx, fy + L1 * ny))
      Stroke(d, g, Segment{fx + L1 * nx, fy + L1 * ny, fx - e * nx, fy - e * ny});
    else
      Stroke(d, g, Segment{fx - L1 * nx, fy - L1 * ny, fx + e * nx, fy + e * ny});
  }
}

// Draws nothing when RadiusOf finds no points for this pointer position.
void Dimension::Dessine_CoteRD_Temp(const WDessin& d, Graphics& g, double x, double y) {
  const bool diameter = d.ToolAtWork() == Tool::DimensionDiameter;
  Dimension::RadiusPoints rd;
  if (!Dimension::RadiusOf(d, x, y, diameter, rd)) return;
  const double a = Geometrie::Angle2Pt(rd.nx, rd.ny, rd.sx, rd.sy);
  PreviewPen(g);
  Stroke(d, g, Segment{rd.sx, rd.sy, rd.nx, rd.ny});
  const double z = d.display.Coef_Zoom;
  const TArrow& head = *d.file.w_Data_Cote->Cote_Fleche;
  // Draw_Arrow is given positions already shifted and zoomed, unlike Stroke, which takes document
  // coordinates along with the document: 10 with a shift of 5 at zoom 2 is passed as 30.
  ArrowDrawing::Draw_Arrow(head, &g, (rd.nx + d.display.deltax) * z, (rd.ny + d.display.deltay) * z,
                           1, a, z, 7, QString(), 100);
  // A diameter has a second head at the other end, turned by half a turn to face the opposite way.
  if (diameter)
    ArrowDrawing::Draw_Arrow(head, &g, (rd.sx + d.display.deltax) * z,
                             (rd.sy + d.display.deltay) * z, 1, a - 3.141592653589793, z, 7,
                             QString(), 100);
  // Outside the oval a leader joins the line to the pointer, followed by a horizontal piece of
  // length L4 if that is positive. With x = 50 and L4 = 8 it ends at 42 when Cote_Flag_RD_G is
  // set, else at 58.
  if (!Geometrie::Point_In_Oval(x, y, d.Liste_Objet[0])) {
    Stroke(d, g, Segment{rd.nx, rd.ny, x, y});
    const double L4 = static_cast<double>(d.file.w_Data_Cote->Cote_L4);
    if (L4 > 0)
      Stroke(d, g, Segment{x, y, d.file.w_Data_Cote->Cote_Flag_RD_G ? x - L4 : x + L4, y});
  }
}

// The pointer arguments stay unnamed because Update_Preview_Cote has already put the position into
// the arc; it must run first for the drawing to follow the pointer.
void Dimension::Dessine_Cote_Angulaire_Temp(const WDessin& d, Graphics& g, double, double) {
  const Dimension::State& ds = Dimension::Shown(d);
  // The arc as the last pointer move swung it.
  if (!Dimension::ArcPending(d)) return;
  const Objet_Dessin& arc = *ds.Arc_Cote_Angulaire;
  PreviewPen(g);
  arc.Dessine(&g, static_cast<std::int64_t>(d.display.deltax),
              static_cast<std::int64_t>(d.display.deltay), d.display.Coef_Zoom,
              d.file.w_Data_Prefs->fl_zoom_lineWidth);
  double sx = 0, sy = 0, tx = 0, ty = 0;
  ArcEndPoints(arc, sx, sy, tx, ty);
  Segment ext;
  // Set again because the arc was drawn through the same Graphics, so its pen is not relied on for
  // the extension lines.
  PreviewPen(g);
  // The arc's start goes with the first side's two points and its swept end with the second
  // side's; each extension line is drawn only if AngularExtension returns true.
  if (Dimension::AngularExtension(d, sx, sy, Geometrie::geo_x1, Geometrie::geo_y1,
                                  Geometrie::geo_x2, Geometrie::geo_y2, ext))
    Stroke(d, g, ext);
  if (Dimension::AngularExtension(d, tx, ty, Geometrie::geo_x3, Geometrie::geo_y3,
                                  Geometrie::geo_x4, Geometrie::geo_y4, ext))
    Stroke(d, g, ext);
}
