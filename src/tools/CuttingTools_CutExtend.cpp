// Tool 12, extend and cut: a stroke from a line to another object brings the
// line to their crossing, extending it or, by the tool's mode, splitting it
// or trimming it there; a second line can follow the same way.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "tools/CuttingSupport.h"
#include "tools/CuttingTools.h"

void CuttingTools::DoToolIntersection(WDessin& d) {
  Guarded("WDessin:DoToolIntersection", [&] {
    const CuttingSupport::StrokeEnds s = CuttingSupport::TakeStroke(d);
    d.Efface_EditPalette(true);
    // The snapped indices are checked against the list without the stroke.
    if (d.snap.Last_Attirant > 0 && d.snap.Last_Attirant != d.snap.First_Attirant)
      ProlongAndCutLines(d, s.x0, s.y0, s.x1, s.y1, d.snap.First_Attirant, d.snap.Last_Attirant);
    d.UpdateWPictAndRedraw();
    CuttingSupport::OneTimeTool(d, false);
  });
}

void CuttingTools::ProlongAndCutLines(WDessin& d, double x1, double y1, double x2, double y2,
                                      std::int64_t first, std::int64_t second) {
  CuttingSupport::Run(d, "WDessin:ProlongAndCutLines", [&](CuttingSupport::Cut& cut) {
    const Ref<Objet_Dessin> a = CuttingSupport::ObjectAt(d, first);
    const Ref<Objet_Dessin> b = CuttingSupport::ObjectAt(d, second);
    if (!a || !b) return;
    // The line is the object at the start when it is one, else the other.
    const bool startIsLine = static_cast<bool>(a.as<Objet_Line>());
    const std::int64_t lineIndex = startIsLine ? first : second;
    const std::int64_t refIndex = startIsLine ? second : first;
    const Ref<Objet_Dessin> line = startIsLine ? a : b;
    const Ref<Objet_Dessin> ref = startIsLine ? b : a;
    const double lx = startIsLine ? x1 : x2, ly = startIsLine ? y1 : y2;
    const double rx = startIsLine ? x2 : x1, ry = startIsLine ? y2 : y1;
    if (!line.as<Objet_Line>()) return;

    // The line's ends, the input of the crossing services.
    const double ax = line->LPointsX[0], ay = line->LPointsY[0];
    const double bx = line->LPointsX[1], by = line->LPointsY[1];
    // Of the two crossings a service answers, the one nearer the reference's
    // stroke end (a tie takes the second).
    auto nearer = [&](const Geometrie::Crossing& c) {
      return Geometrie::PointPlusProche(rx, ry, c.p1.X, c.p1.Y, c.p2.X, c.p2.Y);
    };
    const QString kind = d.Return_Type_Objet(ref);
    bool secondLine = false;
    Point at;
    if (kind == "O_Line") {
      const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Ligne(line, ref);
      if (!c) return;
      at = c.p1;
      secondLine = Module1::OptionToolCutSecondLine;
    } else if (kind == "O_Rect" || kind == "O_RRect") {
      // A rounded rectangle counts as its box.
      const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Rect(ax, ay, bx, by, ref);
      if (!c) return;
      at = nearer(c);
    } else if (kind == "O_Oval") {
      const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Oval(ax, ay, bx, by, ref);
      if (!c) return;
      at = nearer(c);
    } else if (kind == "O_Polygon") {
      // The first edge, in point order, on which the stroke's end lies
      // within half a handle decides alone.
      const double tol = static_cast<double>(Module1::z_dim_handles_2) / d.display.Coef_Zoom;
      const auto& X = ref->LPointsX;
      const auto& Y = ref->LPointsY;
      long edge = 0;
      for (long i = 1; i <= X.LastIndex() && edge == 0; ++i)
        if (Geometrie::Point_In_Line(rx, ry, X[i - 1], Y[i - 1], X[i], Y[i], tol)) edge = i;
      if (edge == 0) return;
      const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Ligne(
          ax, ay, bx, by, X[edge - 1], Y[edge - 1], X[edge], Y[edge]);
      if (!c) return;
      at = c.p1;
    } else if (kind == "O_Arc") {
      // The crossings with the arc's whole ellipse, once the line meets the
      // arc itself; a search that failed found nothing.
      Geometrie::Crossings onArc;
      Geometrie::Crossing ellipse;
      Geometrie::Intersection_Ligne_Arc(ax, ay, bx, by, ref, false, onArc, &ellipse);
      if (onArc.count == 0) return;
      at = nearer(ellipse);
    } else {
      return;
    }
    const double cx = at.X, cy = at.Y;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    // The crossing was found: the step is recorded whatever the mode does.
    cut.StepAnyway();

    // Brings one line to the crossing: extended when the crossing lies
    // beyond it, else split or trimmed (keeping the stroke's side) by mode.
    auto adjust = [&](std::int64_t m, double sx, double sy) {
      const Ref<Objet_Dessin> M = d.Liste_Objet[m];
      const double p0x = M->LPointsX[0], p0y = M->LPointsY[0];
      const double p1x = M->LPointsX[1], p1y = M->LPointsY[1];
      int moved = -1;
      if (Geometrie::Point_In_Line(cx, cy, M, 1e-4)) {
        if (Module1::OptionToolCutLine == 2) {
          const Ref<Objet_Dessin> copy = cut.AppendCopy(m);
          copy->LPointsX[0] = cx;
          copy->LPointsY[0] = cy;
          moved = 1;
        } else if (Module1::OptionToolCutLine == 3) {
          moved =
              Geometrie::Distance(sx, sy, p0x, p0y) < Geometrie::Distance(cx, cy, p0x, p0y) ? 1 : 0;
        }
      } else {
        moved =
            Geometrie::Distance(p1x, p1y, cx, cy) < Geometrie::Distance(p0x, p0y, cx, cy) ? 1 : 0;
      }
      if (moved >= 0) {
        M->LPointsX[moved] = cx;
        M->LPointsY[moved] = cy;
        cut.Touched(m);
      }
      M->Min_Max();
      d.Liste_Objet[d.Dim_Liste]->Min_Max();
    };
    if (secondLine) adjust(refIndex, rx, ry);
    adjust(lineIndex, lx, ly);
  });
}
