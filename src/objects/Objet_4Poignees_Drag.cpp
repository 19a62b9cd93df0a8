// The drag of a box's handle: a corner (free or squared), the rounded-corner
// handle, and the tools that draw from the centre or draw circles.
#include <algorithm>
#include <cmath>

#include "core/ToolRecord.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_RRect.h"
#include "objects/OwnDrawing.h"
#include "platform/Services.h"

namespace {

constexpr double kTol = 0.00001;

struct DragCircle {
  double cx = 0, cy = 0, r = 0;
};

// The circle through three points; false (after a beep) when they lie on
// one line. Nearly horizontal and nearly vertical chords are told apart with
// the same tolerance as the slopes, so that the centre never comes from a
// bisector that is not there.
bool CircleThrough(double x0, double y0, double x1, double y1, double x2, double y2,
                   DragCircle& out) {
  const double m01x = (x0 + x1) / 2, m01y = (y0 + y1) / 2;
  const double m12x = (x1 + x2) / 2, m12y = (y1 + y2) / 2;
  double m1 = 0, m2 = 0, b1 = 0, b2 = 0;
  const bool slanted01 = std::abs(x0 - x1) > kTol;
  const bool slanted12 = std::abs(x1 - x2) > kTol;
  if (slanted01) {
    m1 = (y0 - y1) / (x0 - x1);
    if (std::abs(m1) > kTol) b1 = m01y + m01x / m1;
  }
  if (slanted12) {
    m2 = (y1 - y2) / (x1 - x2);
    if (std::abs(m2) > kTol) b2 = m12y + m12x / m2;
  }
  double cx = 0, cy = 0;
  if (slanted01 && slanted12) {
    if (std::abs(m1 - m2) <= kTol) {
      Services::instance().Beep();
      return false;
    }
    if (std::abs(m1) > kTol && std::abs(m2) > kTol) {
      cx = (b2 - b1) / (1 / m2 - 1 / m1);
      cy = -cx / m1 + b1;
    } else if (std::abs(m1) > kTol) {
      cx = m12x;
      cy = -cx / m1 + b1;
    } else {
      cx = m01x;
      cy = -cx / m2 + b2;
    }
  } else {
    if (!slanted01 && !slanted12) {
      Services::instance().Beep();
      return false;
    }
    if (slanted01) {
      cy = m12y;
      cx = std::abs(m1) > kTol ? -(cy - b1) * m1 : m01x;
    } else {
      cy = m01y;
      cx = std::abs(m2) > kTol ? -(cy - b2) * m2 : m12x;
    }
  }
  out = {cx, cy, Geometrie::Distance(x0, y0, cx, cy)};
  return true;
}

}  // namespace

namespace {

// The corner diameters set by the rounded-corner handle, between 0 and the
// side they round.
void DragRoundedCorner(Objet_4Poignees& box, double x, double y) {
  auto* rr = dynamic_cast<Objet_RRect*>(&box);
  if (rr == nullptr) return;
  const double w = std::abs(box.LPointsX[0] - box.LPointsX[1]);
  const double h = std::abs(box.LPointsY[0] - box.LPointsY[1]);
  const double cx = (box.LPointsX[0] + box.LPointsX[1]) / 2;
  const double cy = (box.LPointsY[0] + box.LPointsY[1]) / 2;
  const double t = Geometrie::Angle2Pt(x, y, cx, cy) - box.angle / 57.29577951308232;
  const double d = Geometrie::Distance(x, y, cx, cy);
  rr->Diam1 = std::clamp(w - 2 * d * std::cos(t), 0.0, w);
  rr->Diam2 = std::clamp(h - 2 * d * std::sin(t), 0.0, h);
}

// Extents in the box's own frame of the diagonal from corner i to corner o.
void OwnExtents(const Objet_4Poignees& box, long i, long o, double& wx, double& wy) {
  const double d = Geometrie::Distance(box.LocalPointsX[i], box.LocalPointsY[i],
                                       box.LocalPointsX[o], box.LocalPointsY[o]);
  const double phi = Geometrie::Angle2Pt(box.LocalPointsX[i], box.LocalPointsY[i],
                                         box.LocalPointsX[o], box.LocalPointsY[o]) -
                     box.angle / 57.29577951308232;
  wx = d * std::cos(phi);
  wy = d * std::sin(phi);
}

// Points 0 and 1 of the unturned box of centre (cx, cy) and extents wx, wy.
void SetFromCentre(Objet_4Poignees& box, double cx, double cy, double wx, double wy) {
  box.LPointsX[0] = cx - wx / 2;
  box.LPointsY[0] = cy - wy / 2;
  box.LPointsX[1] = cx + wx / 2;
  box.LPointsY[1] = cy + wy / 2;
}

// The grabbed corner number after the box turned over along one of its axes.
std::int64_t FollowTurnOver(std::int64_t i, double wx, double wy, double wx0, double wy0) {
  if (wx * wx0 < 0) {
    if (wx0 > 0)
      i = i == 0 ? 1 : (i == 3 ? 2 : i);
    else
      i = i == 1 ? 0 : (i == 2 ? 3 : i);
  }
  if (wy * wy0 < 0) {
    if (wy0 > 0)
      i = i == 0 ? 3 : (i == 1 ? 2 : i);
    else
      i = i == 2 ? 1 : (i == 3 ? 0 : i);
  }
  return i;
}

// Free drag of corner x_modif of a turned box; the opposite corner stays.
// Gives the extents before the move.
void DragTurnedCorner(Objet_4Poignees& box, double x, double y, double& wx0, double& wy0) {
  const long i = static_cast<long>(box.x_modif);
  const long o = (i + 2) % 4;
  OwnExtents(box, i, o, wx0, wy0);
  box.LocalPointsX[i] = x;
  box.LocalPointsY[i] = y;
  const double cx = (box.LocalPointsX[i] + box.LocalPointsX[o]) / 2;
  const double cy = (box.LocalPointsY[i] + box.LocalPointsY[o]) / 2;
  double wx = 0, wy = 0;
  OwnExtents(box, i, o, wx, wy);
  SetFromCentre(box, cx, cy, wx, wy);
  box.x_modif = FollowTurnOver(i, wx, wy, wx0, wy0);
}

}  // namespace

void Objet_4Poignees::Modifie(double x, double y, const HandleDrag& drag) {
  if (isLocked) {
    Services::instance().Beep();
    return;
  }
  Guarded("Objet_4Poignees:Modifie", [&] {
    const bool created = OwnDrawing::Fl_Create(*this);
    using Tool::Shape;
    const Shape shape = drag.shape;
    if (created && drag.fromCentre) {
      // Drawn from the centre: the centre stays at the press point.
      const double cx = (LPointsX[0] + LPointsX[1]) / 2;
      const double cy = (LPointsY[0] + LPointsY[1]) / 2;
      if (x_modif >= 0) {
        LPointsX[x_modif] = x;
        LPointsX[1 - x_modif] = cx - (x - cx);
      }
      if (y_modif >= 0) {
        LPointsY[y_modif] = y;
        LPointsY[1 - y_modif] = cy - (y - cy);
      }
    } else if (created && Tool::IsCircle(shape)) {
      DragCircle c;
      bool found = true;
      if (shape == Shape::CircleByDiameter) {
        c.cx = (drag.FCX1 + x) / 2;
        c.cy = (drag.FCY1 + y) / 2;
        c.r = Geometrie::Distance(c.cx, c.cy, x, y);
      } else if (shape == Shape::CircleByCentre) {
        c.cx = (LPointsX[0] + LPointsX[1]) / 2;
        c.cy = (LPointsY[0] + LPointsY[1]) / 2;
        c.r = Geometrie::Distance(c.cx, c.cy, x, y);
      } else {
        // Through the points the tool has clicked so far; until there are
        // three (or while they lie on one line) the box stays as it is.
        const Ref<Objet_Dessin> clicks = OwnDrawing::FirstSelected(*this);
        found = clicks && clicks->LPointsX.LastIndex() >= 2 && clicks->LPointsY.LastIndex() >= 2 &&
                CircleThrough(clicks->LPointsX[0], clicks->LPointsY[0], clicks->LPointsX[1],
                              clicks->LPointsY[1], clicks->LPointsX[2], clicks->LPointsY[2], c);
      }
      if (found) {
        LPointsX[0] = c.cx - c.r;
        LPointsY[0] = c.cy - c.r;
        LPointsX[1] = c.cx + c.r;
        LPointsY[1] = c.cy + c.r;
      }
    } else if (x_modif == 2 && y_modif == 2) {
      DragRoundedCorner(*this, x, y);
    } else if (angle == 0) {
      if (x_modif >= 0) LPointsX[x_modif] = x;
      if (y_modif >= 0) LPointsY[y_modif] = y;
    } else if (x_modif >= 0 && x_modif <= 3) {
      double wx0 = 0, wy0 = 0;
      DragTurnedCorner(*this, x, y, wx0, wy0);
    }
    Min_Max();
  });
}

void Objet_4Poignees::Modifie_Contraint(double x, double y, const HandleDrag& drag) {
  if (isLocked) {
    Services::instance().Beep();
    return;
  }
  Guarded("Objet_4Poignees:DoModifie_Contraint", [&] {
    const bool squareFromCentre = OwnDrawing::Fl_Create(*this) && drag.constrainedFromCentre;
    if (x_modif == 2 && y_modif == 2) {
      DragRoundedCorner(*this, x, y);
      Min_Max();
      return;
    }
    if (angle == 0) {
      if (x_modif >= 0) {
        if (squareFromCentre) LPointsX[x_modif == 0 ? 1 : 0] = drag.Pivot_x;
        LPointsX[x_modif] = x;
      }
      if (y_modif >= 0) {
        if (squareFromCentre) LPointsY[y_modif == 0 ? 1 : 0] = drag.Pivot_y;
        LPointsY[y_modif] = y;
      }
      Min_Max();
      // Square it by shortening the longer side at the grabbed corner.
      const double w = Max_x - Min_x, h = Max_y - Min_y;
      if (std::abs(w - h) > 0.00001) {
        if (w > h) {
          const long j = x_modif == 0 ? 0 : 1, k = 1 - j;
          if (LPointsX[j] > LPointsX[k])
            LPointsX[j] = LPointsX[j] - w + h;
          else
            LPointsX[j] = LPointsX[j] + w - h;
        } else {
          const long j = y_modif == 0 ? 0 : 1, k = 1 - j;
          if (LPointsY[j] > LPointsY[k])
            LPointsY[j] = LPointsY[j] - h + w;
          else
            LPointsY[j] = LPointsY[j] + h - w;
        }
      }
    } else if (x_modif >= 0 && x_modif <= 3) {
      const long o = (static_cast<long>(x_modif) + 2) % 4;
      double wx0 = 0, wy0 = 0;
      DragTurnedCorner(*this, x, y, wx0, wy0);
      Min_Max();
      const long i = static_cast<long>(x_modif);
      const long p = i == 0 ? 3 : i - 1;
      const long n = i == 3 ? 0 : i + 1;
      const double d1 =
          Geometrie::Distance(LocalPointsX[o], LocalPointsY[o], LocalPointsX[p], LocalPointsY[p]);
      const double d2 =
          Geometrie::Distance(LocalPointsX[o], LocalPointsY[o], LocalPointsX[n], LocalPointsY[n]);
      if (d1 != 0 && d2 != 0) {
        if (d1 > d2) {
          LocalPointsX[p] = LocalPointsX[o] + (LocalPointsX[p] - LocalPointsX[o]) * d2 / d1;
          LocalPointsY[p] = LocalPointsY[o] + (LocalPointsY[p] - LocalPointsY[o]) * d2 / d1;
        } else {
          LocalPointsX[n] = LocalPointsX[o] + (LocalPointsX[n] - LocalPointsX[o]) * d1 / d2;
          LocalPointsY[n] = LocalPointsY[o] + (LocalPointsY[n] - LocalPointsY[o]) * d1 / d2;
        }
        const double cx = (LocalPointsX[p] + LocalPointsX[n]) / 2;
        const double cy = (LocalPointsY[p] + LocalPointsY[n]) / 2;
        LocalPointsX[i] = LocalPointsX[n] + (LocalPointsX[p] - LocalPointsX[o]);
        LocalPointsY[i] = LocalPointsY[n] + (LocalPointsY[p] - LocalPointsY[o]);
        double wx = 0, wy = 0;
        OwnExtents(*this, i, o, wx, wy);
        SetFromCentre(*this, cx, cy, wx, wy);
        x_modif = FollowTurnOver(i, wx, wy, wx0, wy0);
      }
    }
    if (squareFromCentre) {
      if (x_modif == 0)
        LPointsX[1] = 2 * drag.Pivot_x - LPointsX[0];
      else
        LPointsX[0] = 2 * drag.Pivot_x - LPointsX[1];
      if (y_modif == 0)
        LPointsY[1] = 2 * drag.Pivot_y - LPointsY[0];
      else
        LPointsY[0] = 2 * drag.Pivot_y - LPointsY[1];
    }
    Min_Max();
  });
}
