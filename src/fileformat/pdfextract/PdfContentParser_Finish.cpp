// Finishing the object a subpath made (endPath): closing, circles and arcs
// from four curves, merging of short nearly collinear segments, the dash,
// holes and the path's group.
#include <algorithm>
#include <cmath>

#include "core/TPointille.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

namespace {

constexpr double kFinishTwoPi = 6.2831853071796;
constexpr double kFinishDegrees = 57.29577951308232;

// Merges in one pass what removing the points one by one gives: a segment
// shorter than 1.5 followed by one turning less than 0.175 from it loses
// their shared point, the merged segment going on growing; the first point
// and the last three stay.
void MergeShortSegments(CheckedArray<double>& X, CheckedArray<double>& Y) {
  std::vector<double>& xs = X.vec();
  std::vector<double>& ys = Y.vec();
  const std::size_t N = xs.size();  // points 0 .. N-1
  if (N < 5) return;
  std::vector<double> ox{xs[0], xs[1]}, oy{ys[0], ys[1]};
  ox.reserve(N);
  oy.reserve(N);
  auto L = [&](std::size_t m) { return Geometrie::Distance(ox[m - 1], oy[m - 1], ox[m], oy[m]); };
  auto Aout = [&](std::size_t m) {
    return Geometrie::Angle2Pt(ox[m - 1], oy[m - 1], ox[m], oy[m]);
  };
  double len = L(1);
  double ang = Aout(1);
  std::size_t i = 2;  // the next input point, the end of the segment tested
  while (i + 1 < N) {
    const std::size_t m = ox.size() - 1;
    const double next = Geometrie::Angle2Pt(ox[m], oy[m], xs[i], ys[i]);
    if (len < 1.5 && std::fabs(ang - next) < 0.175 && i + 2 < N) {
      ox[m] = xs[i];
      oy[m] = ys[i];
      ++i;
      len = L(m);
      ang = Aout(m);
    } else {
      ox.push_back(xs[i]);
      oy.push_back(ys[i]);
      ++i;
      len = L(m + 1);
      ang = next;
    }
  }
  for (; i < N; ++i) {
    ox.push_back(xs[i]);
    oy.push_back(ys[i]);
  }
  xs = std::move(ox);
  ys = std::move(oy);
}

}  // namespace

void PdfContentParser::endPath(bool fl_closed, std::int64_t nbBezier, std::int64_t numSubPath) {
  if (!wDes) return;
  WDessin& d = *wDes;
  const std::int64_t last = d.Dim_Liste;
  Ref<Objet_Dessin> obj = d.Liste_Objet[last];

  if (obj->Return_type() == 7) {
    auto& X = obj->LPointsX;
    auto& Y = obj->LPointsY;
    long n = X.LastIndex();
    if (fl_closed && n >= 0 && (X[0] != X[n] || Y[0] != Y[n])) {
      X.Append(X[0]);
      Y.Append(Y[0]);
      ++n;
    }
    if (nbBezier == 4) {
      obj->Min_Max();
      const double cx = (obj->Max_x + obj->Min_x) / 2;
      const double cy = (obj->Max_y + obj->Min_y) / 2;
      const double r = Geometrie::Distance(cx, cy, X[0], Y[0]);
      bool circle = true;
      for (long j = 1; j <= n && circle; ++j)
        if (std::fabs(Geometrie::Distance(cx, cy, X[j], Y[j]) - r) > 0.1) circle = false;
      if (circle && X[0] == X[n] && Y[0] == Y[n]) {
        auto oval = Objet_Dessin::Make<Objet_Oval>(obj);
        oval->LPointsX[0] = cx - r;
        oval->LPointsY[0] = cy - r;
        oval->LPointsX[1] = cx + r;
        oval->LPointsY[1] = cy + r;
        oval->Min_Max();
        DocumentEdit local(d, DocumentEdit::NoUndo);
        (edit ? *edit : local).Replace(last, oval);
      } else if (circle) {
        const double aS = Geometrie::Angle2Pt(cx, cy, X[0], Y[0]);
        const double aE = Geometrie::Angle2Pt(cx, cy, X[n], Y[n]);
        const long m = std::lround(static_cast<double>(n) / 2);
        const double aM = Geometrie::Angle2Pt(cx, cy, X[m], Y[m]);
        double sweep = aE - aS;
        if (!Geometrie::Angle_In_Two_Other(aM, aS, aE, 0.1))
          sweep = aE >= aS ? aE - aS - kFinishTwoPi : aE - aS + kFinishTwoPi;
        auto arc = Objet_Dessin::Make<Objet_Arc>(obj);
        arc->LPointsX.Redim(2);
        arc->LPointsY.Redim(2);
        arc->LPointsX[0] = cx;
        arc->LPointsY[0] = cy;
        arc->LPointsX[1] = r;
        arc->LPointsY[1] = aS * kFinishDegrees;
        arc->LPointsX[2] = sweep * kFinishDegrees;
        arc->LPointsY[2] = r;
        arc->Min_Max();
        DocumentEdit local(d, DocumentEdit::NoUndo);
        (edit ? *edit : local).Replace(last, arc);
      }
    } else {
      CheckedArray<double> mergedX = X.Checked(), mergedY = Y.Checked();
      MergeShortSegments(mergedX, mergedY);
      X = mergedX;
      Y = mergedY;
      obj->Min_Max();
    }
  }

  obj = d.Liste_Objet[last];
  if (currDash.size() >= 2) {
    const double s = currMatrix.ScaleFactor();
    std::vector<double> values;
    std::size_t k = 0;
    for (; k + 1 < currDash.size(); k += 2) {
      values.push_back(currDash[k] * s);
      values.push_back(currDash[k + 1] * s);
    }
    if (k < currDash.size()) values.push_back(currDash[k] * s);
    obj->isPointille = true;
    obj->SPointille = Ref<TPointille>::make();
    obj->SPointille->Constructor();
    obj->SPointille->AffecteWCoef(values, 1.0);
  }

  // A counter-clockwise filled subpath that one of the path's last
  // numSubPath objects encloses is a hole. The path's objects are kept in
  // boxes as they come, so that each subpath does not look at all of them.
  if (numSubPath == 0) enclosing_.Clear();
  if (numSubPath >= 1 && obj->Return_type() == 7 && obj->isRempli) {
    auto poly = obj.as<Objet_Polygon>();
    if (poly && !poly->ClockWise()) {
      const std::int64_t from = std::max<std::int64_t>(last - numSubPath, 1);
      if (enclosing_.Next() < 0 || enclosing_.First() > from || enclosing_.Next() > last)
        enclosing_.Clear();
      for (std::int64_t i = std::max(enclosing_.Next(), from); i < last; ++i) {
        const Objet_Dessin& e = *d.Liste_Objet[i];
        enclosing_.Add(i, {e.Min_x, e.Min_y, e.Max_x, e.Max_y});
      }
      if (enclosing_.Encloses(from, {obj->Min_x, obj->Min_y, obj->Max_x, obj->Max_y})) {
        obj->CFond = 0;
        obj->CLine = 0;
        obj->hexColorBack.clear();
        obj->hexColorLine.clear();
      }
    }
  }

  if (numSubPath == 1 && last >= 2) {
    d.drawing.Nb_groupe += 1;
    for (std::int64_t i : {last - 1, last}) {
      d.Liste_Objet[i]->isGrouped = true;
      d.Liste_Objet[i]->Num_Group.Append(d.drawing.Nb_groupe);
    }
  } else if (numSubPath >= 2) {
    obj->isGrouped = true;
    obj->Num_Group.Append(d.drawing.Nb_groupe);
  }
}
