// The Bezier curve: its control points, their sampling into the curve, the
// tool's way of building them, and the curve's hit tests, snaps, drawing and
// transforms.
#include "objects/Objet_Bezier.h"

#include <cmath>
#include <vector>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Texture.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"

std::int64_t Objet_Bezier::AnchorOf(std::int64_t i) {
  const double q = std::round(static_cast<double>(i - 1) / 3);
  return static_cast<std::int64_t>(q) * 3 + 1;
}

QString Objet_Bezier::Return_Name() { return Translation::dc_Bezier(); }

// --- Control points ------------------------------------------------------------

void Objet_Bezier::Constructor(const Ref<Objet_Dessin>& source) {
  Objet_BasePolygon::Constructor(source);
  Guarded("Objet_Bezier:Constructor", [&] {
    const Ref<Objet_Bezier> src = source.as<Objet_Bezier>();
    if (!src) return;
    for (long i = 0; i <= src->mPtsX.LastIndex(); ++i) mPtsX.Append(src->mPtsX[i]);
    for (long i = 0; i <= src->mPtsY.LastIndex(); ++i) mPtsY.Append(src->mPtsY[i]);
  });
}

void Objet_Bezier::Affecte_mPtsXY(const CheckedArray<Point>& points) {
  Guarded("Objet_Bezier:Affecte_mPtsXY", [&] {
    mPtsX.clear();
    mPtsY.clear();
    for (const Point& p : points) {
      mPtsX.Append(p.X);
      mPtsY.Append(p.Y);
    }
  });
}

void Objet_Bezier::CreateFirstPoints(DoubleView xs, DoubleView ys) {
  Guarded("Objet_Bezier:CreateFirstPoints", [&] {
    const double x0 = xs[0], y0 = ys[0], x1 = xs[1], y1 = ys[1];
    const double d = Geometrie::Distance(x0, y0, x1, y1);
    const double h = d / 4 > 50 ? d / 4 : 50;
    // Two equal points give no direction: the handles then sit on their
    // anchors instead of becoming not-a-number.
    auto along = [&](double base, double from, double to, double length) {
      return d == 0 ? base : base + (to - from) / d * length;
    };
    const double xs9[9] = {x0,
                           x0,
                           along(x0, x0, x1, h),
                           along(x1, x1, x0, h),
                           x1,
                           d == 0 ? x1 : x1 - (x0 - x1) / d * 50,
                           along(x1, x1, x0, 50),
                           x1,
                           x1};
    const double ys9[9] = {y0,
                           y0,
                           along(y0, y0, y1, h),
                           along(y1, y1, y0, h),
                           y1,
                           d == 0 ? y1 : y1 - (y0 - y1) / d * 50,
                           along(y1, y1, y0, 50),
                           y1,
                           y1};
    for (int k = 0; k < 9; ++k) {
      mPtsX.Append(xs9[k]);
      mPtsY.Append(ys9[k]);
    }
    isModif = true;
    x_modif = 7;
    y_modif = 7;
    SetSegmentEdit(mPtsX.LastIndex() - 1);
  });
}

void Objet_Bezier::AddPoint() {
  Guarded("Objet_Bezier:AddPoint", [&] {
    const long L = mPtsX.LastIndex();
    for (long k = L - 2; k <= L; ++k) {
      mPtsX.Append(mPtsX[k]);
      mPtsY.Append(mPtsY[k]);
    }
    const long M = mPtsX.LastIndex();
    x_modif = M - 1;
    y_modif = M - 1;
    isModif = true;
    SetSegmentEdit(mPtsX.LastIndex() - 1);
  });
}

void Objet_Bezier::CalculCubicBezier() { CalculCubicBezier(0, mPtsX.LastIndex()); }

void Objet_Bezier::CalculCubicBezier(std::int64_t first, std::int64_t last) {
  Guarded("Objet_Bezier:CalculCubicBezier", [&] {
    const long C = mPtsX.LastIndex() + 1;
    const double c = static_cast<double>(C);
    if (!(C > 1) || std::round(c / 3 * 10) / 10 * 3 != c) return;
    const long S = C / 3 - 1;
    if (LPointsX.LastIndex() != S * 30) {
      LPointsX.Redim(S * 30);
      LPointsY.Redim(S * 30);
    }
    long i =
        first < 1 ? 1 : static_cast<long>(std::floor((static_cast<double>(first) - 1) / 3)) * 3 + 1;
    const long B = mPtsX.LastIndex() < last
                       ? mPtsX.LastIndex()
                       : static_cast<long>(std::floor((static_cast<double>(last) - 1) / 3)) * 3;
    LPointsX[30 * (i - 1) / 3] = mPtsX[i];
    LPointsY[30 * (i - 1) / 3] = mPtsY[i];
    while (i <= B) {
      const long k = (i - 1) / 3;
      if (i + 3 <= C - 2) {
        for (int j = 1; j <= 29; ++j) {
          const double t = static_cast<double>(j) / 30;
          const double s = 1 - t;
          const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
          LPointsX[30 * k + j] =
              mPtsX[i] * b0 + mPtsX[i + 1] * b1 + mPtsX[i + 2] * b2 + mPtsX[i + 3] * b3;
          LPointsY[30 * k + j] =
              mPtsY[i] * b0 + mPtsY[i + 1] * b1 + mPtsY[i + 2] * b2 + mPtsY[i + 3] * b3;
        }
        LPointsX[30 * k + 30] = mPtsX[i + 3];
        LPointsY[30 * k + 30] = mPtsY[i + 3];
      }
      i = i + 3;
    }
  });
}

void Objet_Bezier::Test_Points_Bezier() {
  Guarded("Objet_Bezier:Test_Points_Bezier", [&] {
    if (mPtsX.Count() == mPtsY.Count()) {
      Drop_Coincident_Anchors();
      CalculCubicBezier();
      Objet_BasePolygon::Min_Max();
      return;
    }
    // Lists of different lengths fail where the scan below meets the end
    // of the shorter one.
    bool removed = true;
    while (removed) {
      removed = false;
      const long L = mPtsX.LastIndex();
      for (long a = 4; a <= L - 4; a += 3) {
        const bool samePrev = mPtsX[a] == mPtsX[a - 3] && mPtsY[a] == mPtsY[a - 3];
        const bool same = samePrev || (mPtsX[a] == mPtsX[a + 3] && mPtsY[a] == mPtsY[a + 3]);
        if (!same) continue;
        for (long k : {a + 1, a, a - 1}) mPtsX.Remove(k);
        for (long k : {a + 1, a, a - 1}) mPtsY.Remove(k);
        removed = true;
        break;
      }
    }
    CalculCubicBezier();
    Objet_BasePolygon::Min_Max();
  });
}

void Objet_Bezier::Drop_Coincident_Anchors() {
  // The first inner anchor equal to the anchor before or after it goes
  // with its two handles, and the scan starts again from the first. Before
  // that anchor none could go, and its removal leaves them so: the one
  // before it differs from it (else that one would have gone first), and
  // so from the anchor after it, which equals it. Starting again therefore
  // goes on from the same place, and one pass that keeps the anchors left
  // gives the same curve, in time linear in its anchors rather than their
  // number times the anchors that go.
  std::vector<double>& X = mPtsX.vec();
  std::vector<double>& Y = mPtsY.vec();
  const std::size_t count = X.size();
  // An anchor is inner while a whole anchor with its handles follows it.
  std::size_t t = 1;
  if (3 * t + 5 >= count) return;
  std::size_t kept = 3;  // the entries kept, the first anchor's among them
  for (; 3 * t + 5 < count; ++t) {
    const std::size_t a = 3 * t + 1;
    const bool samePrev = X[a] == X[kept - 2] && Y[a] == Y[kept - 2];
    const bool sameNext = X[a] == X[a + 3] && Y[a] == Y[a + 3];
    if (samePrev || sameNext) continue;
    for (std::size_t k = a - 1; k <= a + 1; ++k) {
      X[kept] = X[k];
      Y[kept] = Y[k];
      ++kept;
    }
  }
  for (std::size_t k = 3 * t; k < count; ++k) {
    X[kept] = X[k];
    Y[kept] = Y[k];
    ++kept;
  }
  WorkCount::Add(static_cast<std::int64_t>(count));
  X.resize(kept);
  Y.resize(kept);
}

// --- Hit tests and snaps ----------------------------------------------------------

bool Objet_Bezier::Clic_On(double x, double y, double tolerance) {
  return Guarded("Objet_Bezier:Clic_on ", false, [&] {
    const double t = tolerance;
    if (Test_PtInObjet(x, y, t)) {
      std::int64_t edge = -1;
      const bool filled = isRempli || static_cast<bool>(FillStrokes());
      if (Geometrie::Clic_On_Polygon(x, y, LPointsX, LPointsY, filled, t, edge, false)) {
        RecordEdge(edge);
        return true;
      }
    }
    // A selected curve is also hit on its handles, wherever they lie.
    if (!isSelected) return false;
    for (long k = 1; k <= mPtsX.LastIndex() - 1; ++k) {
      if (Geometrie::Test_PtInRect(x, y, mPtsX[k] - t, mPtsY[k] - t, mPtsX[k] + t, mPtsY[k] + t))
        return true;
    }
    return false;
  });
}

Geometrie::SnapResult Objet_Bezier::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_Bezier:Extremite_Near", Geometrie::SnapResult{}, [&] {
    for (long i = 1; i <= mPtsX.LastIndex(); i += 3) {
      if (isModif && i == x_modif) continue;
      if (const auto r = SnapTo(px, py, mPtsX[i], mPtsY[i], d2)) return r;
    }
    return Geometrie::SnapResult{};
  });
}

Geometrie::SnapResult Objet_Bezier::Middle_Near(double, double, double) { return {}; }

// --- Drawing ------------------------------------------------------------------------

void Objet_Bezier::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool zoomWidth) const {
  Objet_Polygon::Dessine(g, dx, dy, zoom, zoomWidth);
  if (isSelected) Dessine_Poignees(g, dx, dy, zoom);
}

// --- Transforms ---------------------------------------------------------------------

void Objet_Bezier::Deplace(double dx, double dy) {
  Guarded("Objet_Bezier:Deplace", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= mPtsX.LastIndex(); ++i) {
      mPtsX[i] = mPtsX[i] + dx;
      mPtsY[i] = mPtsY[i] + dy;
    }
    // The samples move with their control points; no new sampling.
    for (long j = 0; j <= LPointsX.LastIndex(); ++j) {
      LPointsX[j] = LPointsX[j] + dx;
      LPointsY[j] = LPointsY[j] + dy;
    }
    Min_Max_Moved(dx, dy);
  });
}

void Objet_Bezier::Rotate(double x, double y, double a) {
  Guarded("Objet_Bezier:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= mPtsX.LastIndex(); ++i) {
      const Point p = Geometrie::Rotate_Point(x, y, mPtsX[i], mPtsY[i], a);
      mPtsX[i] = p.X;
      mPtsY[i] = p.Y;
    }
    CalculCubicBezier(0, mPtsX.LastIndex());
    Min_Max();
  });
}

void Objet_Bezier::Scale(double fx, double fy, bool /*scaleTexts*/, bool scaleArrows) {
  Guarded("Objet_Bezier:Scale", [&] {
    for (long i = 0; i <= mPtsX.LastIndex(); ++i) {
      mPtsX[i] = mPtsX[i] * fx;
      mPtsY[i] = mPtsY[i] * fy;
    }
    if (scaleArrows) {
      const double f = (fx + fy) / 2;
      if (FlecheD) FlecheD->ScaleArrow(f);
      if (FlecheF) FlecheF->ScaleArrow(f);
    }
    CalculCubicBezier(0, mPtsX.LastIndex());
    Min_Max();
  });
}

void Objet_Bezier::MirrorH(double x) {
  Guarded("Objet_Bezier:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= mPtsX.LastIndex(); ++i) mPtsX[i] = 2 * x - mPtsX[i];
    CalculCubicBezier(0, mPtsX.LastIndex());
    Min_Max();
  });
}

void Objet_Bezier::MirrorV(double y) {
  Guarded("Objet_Bezier:MirrorV", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= mPtsY.LastIndex(); ++i) mPtsY[i] = 2 * y - mPtsY[i];
    CalculCubicBezier(0, mPtsY.LastIndex());
    Min_Max();
  });
}

float Objet_Bezier::Draw_Overhang(double zoom, bool zoomWidth) const {
  return Objet_Dessin::Draw_Overhang(zoom, zoomWidth);
}
