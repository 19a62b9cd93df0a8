// The arc's hit tests, snapping, and reshaping by the arc tools and by its
// start, end and middle handles.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Arc_Geometry.h"
#include "objects/OwnDrawing.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

bool Objet_Arc::Clic_On(double x, double y, double tolerance) {
  return Guarded("Objet_Arc:Clic_on", false, [&] {
    // The three points hold numbers rather than three positions: point 0 is the centre, X[1] and
    // Y[2] are the radii, Y[1] is the start angle and X[2] the sweep, both in degrees.
    const double cx = LPointsX[0], cy = LPointsY[0];
    const double rx = LPointsX[1], ry = LPointsY[2];
    const double A = LPointsY[1], S = LPointsX[2];
    // The centre is tested first, so it can be hit even when the sweep does not face the pointer.
    if (std::abs(x - cx) < tolerance && std::abs(y - cy) < tolerance) return true;
    if (!Test_PtInObjet(x, y, tolerance)) return false;
    const double a = Geometrie::Angle2Pt(cx, cy, x, y);
    if (!Geometrie::Angle_In_Two_Other(a, A / 57.29577951308232, (A + S) / 57.29577951308232, 0.02))
      return false;
    const double dx = std::abs(x - cx), dy = std::abs(y - cy);
    // K is 1 on the ellipse, below 1 inside and above 1 outside. D is how much K changes when both
    // radii grow by the tolerance, which turns a distance into the same scale. With radii 100,
    // tolerance 5 and a point 103 out along an axis, K - 1 is 0.061 and D about 0.099: a hit.
    const double K = dx * dx / (rx * rx) + dy * dy / (ry * ry);
    const double D = std::abs(dx * dx / ((rx + tolerance) * (rx + tolerance)) +
                              dy * dy / ((ry + tolerance) * (ry + tolerance)) - K);
    if (std::abs(K - 1) < D) return true;
    // The angle test above has already passed, so a filled arc is hit only within its sector.
    if ((isRempli || FillStrokes()) && K < 1 + D) return true;
    return false;
  });
}

// Leaves in x_modif which handle was hit: 1 start, 2 end, 3 middle, or -1 for none. Modifie and
// Extremite_Near read it later, so it is reset before the search. Where handles overlap, the first
// in that order wins.
bool Objet_Arc::Clic_On_Poignees(double x, double y, double tolerance) {
  return Guarded("Objet_Arc:Clic_on_Poignees", false, [&] {
    isModif = false;
    x_modif = -1;
    y_modif = -1;
    const double cx = LPointsX[0], cy = LPointsY[0];
    const double rx = LPointsX[1], ry = LPointsY[2];
    const ArcGeometry::Params p = ArcGeometry::Parameters(rx, ry, LPointsY[1], LPointsX[2]);
    const double ts[3] = {p.t0, p.t1, (p.t0 + p.t1) / 2};
    for (int k = 0; k < 3; ++k) {
      const QPointF h = ArcGeometry::PointAt(cx, cy, rx, ry, ts[k]);
      if (Geometrie::Test_PtInRect(x, y, h.x() - tolerance, h.y() - tolerance, h.x() + tolerance,
                                   h.y() + tolerance)) {
        isModif = true;
        x_modif = k + 1;
        return true;
      }
    }
    return false;
  });
}

Geometrie::SnapResult Objet_Arc::Center_Near(double px, double py, double d2) {
  return Guarded("Objet_Arc:Center_Near", Geometrie::SnapResult{},
                 [&] { return SnapTo(px, py, LPointsX[0], LPointsY[0], d2); });
}

Geometrie::SnapResult Objet_Arc::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_Arc:Extremite_Near", Geometrie::SnapResult{}, [&] {
    const double cx = LPointsX[0], cy = LPointsY[0];
    const double rx = LPointsX[1], ry = LPointsY[2];
    const ArcGeometry::Params p = ArcGeometry::Parameters(rx, ry, LPointsY[1], LPointsX[2]);
    // The end being dragged is left out, or it would snap to its own position. The start is tried
    // before the end and returned as soon as it snaps, even if the end is nearer.
    if (!(isModif && x_modif == 1)) {
      const QPointF s = ArcGeometry::PointAt(cx, cy, rx, ry, p.t0);
      if (const auto r = SnapTo(px, py, s.x(), s.y(), d2)) return r;
    }
    if (!(isModif && x_modif == 2)) {
      const QPointF e = ArcGeometry::PointAt(cx, cy, rx, ry, p.t1);
      if (const auto r = SnapTo(px, py, e.x(), e.y(), d2)) return r;
    }
    return Geometrie::SnapResult{};
  });
}

// Shapes under creation come first, then the middle handle, then the ends. Each branch rewrites
// the arc's numbers in place, so a later pointer move starts from the result of the previous one.
void Objet_Arc::Modifie(double x, double y, const HandleDrag& drag) {
  Guarded("Objet_Arc:Modifie", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    const std::shared_ptr<ObjectDocument> w = Document();
    const bool creating = w && w->CreatingObject();
    using Tool::Shape;
    const double FCX1 = drag.FCX1, FCY1 = drag.FCY1;
    // These are references into the points: an assignment below changes the arc at once, and later
    // lines of the same branch read the new value.
    double& cx = LPointsX[0];
    double& cy = LPointsY[0];
    double& rx = LPointsX[1];
    double& ry = LPointsY[2];
    double& A = LPointsY[1];
    double& S = LPointsX[2];

    if (creating && drag.shape == Shape::QuarterEllipse) {
      // A quarter ellipse whose axis ends are the first click and the pointer.
      if (Keys::IsAlt_Option_Command_KeyDown()) {
        cx = x;
        cy = FCY1;
      } else {
        cx = FCX1;
        cy = y;
      }
      rx = std::abs(x - FCX1);
      ry = std::abs(y - FCY1);
      // Needs the centre set just above. The arc starts at the first click and ends at the
      // pointer.
      A = Geometrie::Angle2Pt(cx, cy, FCX1, FCY1) * 57.29577951308232;
      S = Geometrie::Angle2Pt(cx, cy, x, y) * 57.29577951308232 - A;
      // A flat rectangle has no quarter ellipse, so both radii become 0 together.
      if (rx == 0 || ry == 0) {
        rx = 0;
        ry = 0;
      } else if (std::abs(Numbers::RoundToInt64(S)) != 90) {
        // A difference taken across the zero angle comes out as 270 instead of 90. From 0 to 270
        // the quarter is -90; from 270 to 0 it is 90, which ends at 360.
        S = Numbers::RoundToInt64(A) == 0 ? -90 : 90;
      }
    } else if (creating && drag.shape == Shape::HalfCircle) {
      // A half circle on the diameter from the first click to the pointer.
      cx = (FCX1 + x) / 2;
      cy = (FCY1 + y) / 2;
      rx = Geometrie::Distance(FCX1, FCY1, x, y) / 2;
      ry = rx;
      A = Geometrie::Angle2Pt(cx, cy, FCX1, FCY1) * 57.29577951308232;
      // Both signs end at the pointer; the key picks the side of the diameter on which the half
      // circle bulges.
      S = Keys::IsAlt_Option_Command_KeyDown() ? -180 : 180;
    } else if (creating && drag.shape == Shape::ArcThroughThree) {
      // Through the three points the tool collects in the first selected object.
      const Ref<Objet_Dessin> pts = w->SelectedObject(1);
      const ArcGeometry::ThreePoint t =
          ArcGeometry::ThroughThreePoints(pts->LPointsX[0], pts->LPointsY[0], pts->LPointsX[1],
                                          pts->LPointsY[1], pts->LPointsX[2], pts->LPointsY[2]);
      // The assignments below still run, so points in line leave an arc of radius 0 at (0, 0)
      // until a later call finds a circle.
      if (t.collinear) Services::instance().Beep();
      cx = t.cx;
      cy = t.cy;
      rx = t.r;
      ry = t.r;
      A = t.A;
      S = t.S;
    } else if (x_modif >= 3) {
      if (std::abs(rx - ry) < 1e-5) {
        rx = Geometrie::Distance(cx, cy, x, y);
        ry = rx;
      } else {
        const ArcGeometry::Params p = ArcGeometry::Parameters(rx, ry, A, S);
        const QPointF m = ArcGeometry::PointAt(cx, cy, rx, ry, (p.t0 + p.t1) / 2);
        // Each radius grows by as much as the pointer lies farther from the centre than the middle
        // handle on that axis: with rx = 100, the handle 70 away and the pointer 80 away, rx
        // becomes 110.
        rx = rx + (std::abs(x - cx) - std::abs(m.x() - cx));
        ry = ry + (std::abs(y - cy) - std::abs(m.y() - cy));
        // Keeps the arc an ellipse for the rest of the drag.
        if (std::abs(rx - ry) < 1e-5) ry = rx + 2e-5;
      }
    } else {
      // Reads A and S when called, so the start handle can swap them beforehand. The latch is kept
      // in Option1 from one move to the next.
      auto endRule = [&] {
        const double h = Geometrie::Angle2Pt(cx, cy, x, y);
        const ArcGeometry::SweepChoice c = ArcGeometry::EndHandleSweep(
            S / 180 * 3.141592653589793, Option1(), h, A / 180 * 3.141592653589793);
        S = 57.29577951308232 * c.sweep;
        Set_Option1(c.latch);
      };
      if (x_modif == 1) {
        // The start handle is the end handle of the reversed arc.
        A = A + S;
        // The true end stays fixed: A = 30, S = 60 becomes 90 and -60; if the rule answers -80,
        // turning it back gives A = 10, S = 80, which still ends at 90.
        S = -S;
        endRule();
        A = A + S;
        S = -S;
      } else {
        // Serves the end handle, and also the -1 left when no handle was hit.
        endRule();
      }
    }
    // Comes last because the branches above have changed the centre, radii or angles.
    Min_Max();
  });
}

void Objet_Arc::Modifie_Contraint(double x, double y, const HandleDrag& drag) {
  Guarded("Objet_Arc:DoModifie_Contraint", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    const QPointF p = ArcGeometry::ConstrainedPoint(drag.Pivot_x, drag.Pivot_y, x, y,
                                                    Module1::Tab_ConstrainAngle);
    // From here the drag is an ordinary one at the moved point, with the same handle and shape
    // rules.
    Modifie(p.x(), p.y(), drag);
  });
}
