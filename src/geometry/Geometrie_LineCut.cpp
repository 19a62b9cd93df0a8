// The line-cut kernels and the nearest-cut rule.
#include "geometry/Geometrie_LineCut.h"

#include <algorithm>
#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"

namespace Geometrie {

namespace {

constexpr double kOnSegment = 0.0001;

bool OnSegment(double x, double y, const Objet_Dessin& s) {
  return Point_In_Line(x, y, s.LPointsX[0], s.LPointsY[0], s.LPointsX[1], s.LPointsY[1],
                       kOnSegment);
}

// The two points the rectangle and oval services answer, offered as a pair,
// one of them or none, by which lie on the line's segment.
void OfferPair(Cuts& cuts, const Objet_Dessin& line, const Crossing& c) {
  const bool first = OnSegment(c.p1.X, c.p1.Y, line);
  const bool second = OnSegment(c.p2.X, c.p2.Y, line);
  if (first && second) {
    Test_Intersection(cuts, Crossing{2, c.p1, c.p2});
  } else if (first) {
    Test_Intersection(cuts, Crossing::One(c.p1.X, c.p1.Y));
  } else if (second) {
    Test_Intersection(cuts, Crossing::One(c.p2.X, c.p2.Y));
  }
}

// The straight edge s (a scratch line holding it) against the line: the
// crossing offered when it lies on both. An edge whose box, widened by the
// tolerance, misses the line's could offer nothing: it is passed over.
void OfferEdge(Cuts& cuts, const Objet_Dessin& line, const Ref<Objet_Dessin>& lineRef,
               const Ref<Objet_Dessin>& edge, bool lineFirst) {
  const Objet_Dessin& s = *edge;
  const double t = kOnSegment;
  if (std::max(s.LPointsX[0], s.LPointsX[1]) + t <
          std::min(line.LPointsX[0], line.LPointsX[1]) - t ||
      std::min(s.LPointsX[0], s.LPointsX[1]) - t >
          std::max(line.LPointsX[0], line.LPointsX[1]) + t ||
      std::max(s.LPointsY[0], s.LPointsY[1]) + t <
          std::min(line.LPointsY[0], line.LPointsY[1]) - t ||
      std::min(s.LPointsY[0], s.LPointsY[1]) - t > std::max(line.LPointsY[0], line.LPointsY[1]) + t)
    return;
  const Crossing met =
      lineFirst ? Intersection_Ligne_Ligne(lineRef, edge) : Intersection_Ligne_Ligne(edge, lineRef);
  if (met && OnSegment(met.p1.X, met.p1.Y, line) && OnSegment(met.p1.X, met.p1.Y, s))
    Test_Intersection(cuts, Crossing::One(met.p1.X, met.p1.Y));
}

// The edges between consecutive points of a list, as the polygon and spline
// kernels walk them: the line being cut is the first operand.
void OfferEdges(Cuts& cuts, const Ref<Objet_Dessin>& line, DoubleView X, DoubleView Y) {
  const Ref<Objet_Dessin> edge = Objet_Dessin::Make<Objet_Line>();
  const Objet_Dessin& l = *line;
  for (long i = 0; i + 1 <= X.LastIndex(); ++i) {
    edge->LPointsX[0] = X[i];
    edge->LPointsY[0] = Y[i];
    edge->LPointsX[1] = X[i + 1];
    edge->LPointsY[1] = Y[i + 1];
    OfferEdge(cuts, l, line, edge, true);
  }
}

// A point turned about (cx, cy) by turn degrees, into (toLocal) or out of
// the frame of a box turned by it.
void TurnAbout(double& x, double& y, double cx, double cy, double turn, bool toLocal) {
  double dx = x - cx, dy = y - cy;
  if (toLocal)
    rotation_Pt_GtoL(dx, dy, turn);
  else
    rotation_Pt_LtoG(dx, dy, turn);
  x = cx + dx;
  y = cy + dy;
}

}  // namespace

Cuts Reset_Cuts(double clickX, double clickY) {
  Cuts cuts;
  cuts.clickX = clickX;
  cuts.clickY = clickY;
  return cuts;
}

void Test_Intersection(Cuts& cuts, const Crossing& c) {
  const double px = cuts.clickX, py = cuts.clickY;
  for (int k = 1; k <= c.count; ++k) {
    const Point& p = k == 2 ? c.p2 : c.p1;
    const double cx = p.X, cy = p.Y;
    if (!std::isfinite(cx) || !std::isfinite(cy)) continue;
    double& x1 = cuts.x1_inter;
    double& y1 = cuts.y1_inter;
    double& x2 = cuts.x2_inter;
    double& y2 = cuts.y2_inter;
    if (x1 < -499999999) {
      x1 = cx;
      y1 = cy;
      continue;
    }
    const double a = Angle2Pt(px, py, cx, cy);
    const double d = Distance(px, py, cx, cy);
    const double a1 = Angle2Pt(px, py, x1, y1);
    const double d1 = Distance(px, py, x1, y1);
    if (x2 < -999999999) {
      if (std::abs(a1 - a) > 0.1) {
        x2 = cx;
        y2 = cy;
      } else if (d < d1) {
        x1 = cx;
        y1 = cy;
      }
      continue;
    }
    if (std::abs(a1 - a) < 0.1 && d < d1) {
      x1 = cx;
      y1 = cy;
    } else if (std::abs(Angle2Pt(px, py, x2, y2) - a) < 0.1 && d < Distance(px, py, x2, y2)) {
      x2 = cx;
      y2 = cy;
    }
  }
}

void DoToolDecoupe_Line_Line(Cuts& cuts, const Ref<Objet_Dessin>& line,
                             const Ref<Objet_Dessin>& other) {
  // The other line is the first operand: its vertical and parallel tests
  // are the service's stricter ones.
  OfferEdge(cuts, *line, line, other, false);
}

void DoToolDecoupe_Line_Rect(Cuts& cuts, const Ref<Objet_Dessin>& line,
                             const Ref<Objet_Dessin>& rect) {
  const Objet_Dessin& l = *line;
  const Crossing met =
      Intersection_Ligne_Rect(l.LPointsX[0], l.LPointsY[0], l.LPointsX[1], l.LPointsY[1], rect);
  if (met) OfferPair(cuts, l, met);
}

void DoToolDecoupe_Line_Oval(Cuts& cuts, const Ref<Objet_Dessin>& line,
                             const Ref<Objet_Dessin>& oval) {
  const Objet_Dessin& l = *line;
  const Crossing met =
      Intersection_Ligne_Oval(l.LPointsX[0], l.LPointsY[0], l.LPointsX[1], l.LPointsY[1], oval);
  if (met) OfferPair(cuts, l, met);
}

void DoToolDecoupe_Line_Arc(Cuts& cuts, const Ref<Objet_Dessin>& line,
                            const Ref<Objet_Dessin>& arc) {
  const Objet_Dessin& l = *line;
  Crossings found;
  // A failed search answers no point at all: only what it stored is read.
  Intersection_Ligne_Arc(l.LPointsX[0], l.LPointsY[0], l.LPointsX[1], l.LPointsY[1], arc,
                         arc->isRempli, found);
  for (int i = 0; i < found.count; ++i) {
    if (OnSegment(found.x[i], found.y[i], l))
      Test_Intersection(cuts, Crossing::One(found.x[i], found.y[i]));
  }
}

void DoToolDecoupe_Line_RRect(Cuts& cuts, const Ref<Objet_Dessin>& line,
                              const Ref<Objet_Dessin>& rrect) {
  const Ref<Objet_RRect> box = rrect.cast<Objet_RRect>();
  const double X0 = box->LPointsX[0], Y0 = box->LPointsY[0];
  const double X1 = box->LPointsX[1], Y1 = box->LPointsY[1];
  const double D1 = box->Diam1, D2 = box->Diam2;
  const double r1 = D1 * 0.5, r2 = D2 * 0.5;

  // A turned box is searched in its own frame: the line is turned into it
  // about the box's centre, and each crossing back before it is offered.
  const double turn = box->angle;
  const bool turned = turn != 0 && !std::isnan(turn);
  const double cx = (X0 + X1) / 2, cy = (Y0 + Y1) / 2;
  Ref<Objet_Dessin> cut = line;
  if (turned) {
    cut = Objet_Dessin::Make<Objet_Line>();
    for (long k = 0; k <= 1; ++k) {
      double x = line->LPointsX[k], y = line->LPointsY[k];
      TurnAbout(x, y, cx, cy, turn, true);
      cut->LPointsX[k] = x;
      cut->LPointsY[k] = y;
    }
  }
  const Objet_Dessin& l = *cut;
  auto offer = [&](double x, double y) {
    if (turned) TurnAbout(x, y, cx, cy, turn, false);
    Test_Intersection(cuts, Crossing::One(x, y));
  };

  const Ref<Objet_Dessin> side = Objet_Dessin::Make<Objet_Line>();
  const Ref<Objet_Dessin> corner = Objet_Dessin::Make<Objet_Arc>();
  corner->LPointsX.Redim(2);
  corner->LPointsY.Redim(2);
  auto sideAt = [&](double xa, double ya, double xb, double yb) {
    side->LPointsX[0] = xa;
    side->LPointsY[0] = ya;
    side->LPointsX[1] = xb;
    side->LPointsY[1] = yb;
    const Crossing met = Intersection_Ligne_Ligne(side, cut);
    if (met && OnSegment(met.p1.X, met.p1.Y, l) && OnSegment(met.p1.X, met.p1.Y, *side))
      offer(met.p1.X, met.p1.Y);
  };
  auto cornerAt = [&](double ox, double oy, double start) {
    corner->LPointsX[0] = ox;
    corner->LPointsY[0] = oy;
    corner->LPointsX[1] = r1;
    corner->LPointsY[2] = r2;
    corner->LPointsY[1] = start;
    corner->LPointsX[2] = 90;
    corner->Min_Max();
    Crossings found;
    Intersection_Ligne_Arc(l.LPointsX[0], l.LPointsY[0], l.LPointsX[1], l.LPointsY[1], corner,
                           false, found);
    for (int i = 0; i < found.count; ++i) {
      if (OnSegment(found.x[i], found.y[i], l)) offer(found.x[i], found.y[i]);
    }
  };

  if (X1 - X0 - D1 > 0.001) {
    sideAt(X0 + r1, Y0, X1 - r1, Y0);
    sideAt(X0 + r1, Y1, X1 - r1, Y1);
  }
  if (Y1 - Y0 - D2 > 0.001) {
    sideAt(X0, Y0 + r2, X0, Y1 - r2);
    sideAt(X1, Y0 + r2, X1, Y1 - r2);
  }
  if (D1 > 0.001 && D2 > 0.001) {
    cornerAt(X0 + r1, Y0 + r2, 180);
    cornerAt(X1 - r1, Y0 + r2, 270);
    cornerAt(X0 + r1, Y1 - r2, 90);
    cornerAt(X1 - r1, Y1 - r2, 0);
  }
}

void DoToolDecoupe_Line_Polygon(Cuts& cuts, const Ref<Objet_Dessin>& line,
                                const Ref<Objet_Dessin>& polygon) {
  OfferEdges(cuts, line, polygon->LPointsX, polygon->LPointsY);
}

void DoToolDecoupe_Line_Spline(Cuts& cuts, const Ref<Objet_Dessin>& line,
                               const Ref<Objet_Dessin>& spline) {
  const Ref<Objet_Spline> s = spline.cast<Objet_Spline>();
  OfferEdges(cuts, line, s->LocalPointsX(), s->LocalPointsY());
}

bool DoToolDecoupe_Line_Object(Cuts& cuts, const Ref<Objet_Dessin>& line,
                               const Ref<Objet_Dessin>& other) {
  if (other.as<Objet_Line>())
    DoToolDecoupe_Line_Line(cuts, line, other);
  else if (other.as<Objet_Rect>())
    DoToolDecoupe_Line_Rect(cuts, line, other);
  else if (other.as<Objet_Arc>())
    DoToolDecoupe_Line_Arc(cuts, line, other);
  else if (other.as<Objet_Oval>())
    DoToolDecoupe_Line_Oval(cuts, line, other);
  else if (other.as<Objet_RRect>())
    DoToolDecoupe_Line_RRect(cuts, line, other);
  else if (other.as<Objet_Polygon>())
    DoToolDecoupe_Line_Polygon(cuts, line, other);
  else if (other.as<Objet_Spline>())
    DoToolDecoupe_Line_Spline(cuts, line, other);
  else
    return false;
  return true;
}

}  // namespace Geometrie
