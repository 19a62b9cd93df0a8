// The spline's curve: a natural cubic spline through the through-points,
// sampled 40 times per span and thinned.
#include <algorithm>
#include <vector>

#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Spline.h"

namespace {

// Second derivatives of both coordinates of a natural cubic spline with unit
// spacing, by tridiagonal elimination, into Mx and My (indices 0 to n). The
// diagonal is the same for both coordinates; work is scratch.
void SplineSecondDerivatives(DoubleView X, DoubleView Y, std::vector<double>& Mx,
                             std::vector<double>& My, std::vector<double>& work) {
  const long n = X.LastIndex();
  const std::size_t size = static_cast<std::size_t>(n + 1);
  work.assign(3 * size, 0.0);
  double* D = work.data();
  double* Rx = D + size;
  double* Ry = Rx + size;
  Mx.assign(size, 0.0);
  My.assign(size, 0.0);
  for (long i = 1; i <= n - 1; ++i) {
    D[i] = 4;
    Rx[i] = 6 * ((X[i + 1] - X[i]) - (X[i] - X[i - 1]));
    Ry[i] = 6 * ((Y[i + 1] - Y[i]) - (Y[i] - Y[i - 1]));
  }
  for (long k = 1; k <= n - 2; ++k) {
    Rx[k + 1] = Rx[k + 1] - Rx[k] / D[k];
    Ry[k + 1] = Ry[k + 1] - Ry[k] / D[k];
    D[k + 1] = D[k + 1] - 1 / D[k];
  }
  for (long k = n - 1; k >= 1; --k) {
    Mx[k] = (Rx[k] - Mx[k + 1]) / D[k];
    My[k] = (Ry[k] - My[k + 1]) / D[k];
  }
}

// The sampled curve, scratch kept from curve to curve.
thread_local CheckedArray<double> splineSampledX, splineSampledY;

}  // namespace

bool Objet_Spline::SampleCurve(DoubleView PX, DoubleView PY) {
  return Guarded("Objet_Spline:CalculSpline", false, [&] {
    const long N = PX.LastIndex();
    const bool closed = PX[0] == PX[N] && PY[0] == PY[N] && N > 3;
    // The padding of a closed curve goes into copies, so the object's own
    // through-points never hold it, even when the computation fails; an
    // open curve reads them in place. The copies are scratch kept from
    // curve to curve.
    thread_local CheckedArray<double> paddedX, paddedY;
    if (closed) {
      paddedX.vec().assign(PX.begin(), PX.end());
      paddedY.vec().assign(PY.begin(), PY.end());
      for (CheckedArray<double>* P : {&paddedX, &paddedY}) {
        P->Append((*P)[1]);
        P->Append((*P)[2]);
        P->Insert(0, (*P)[N - 1]);
        P->Insert(0, (*P)[N - 1]);
      }
    }
    const DoubleView X = closed ? DoubleView(paddedX) : PX;
    const DoubleView Y = closed ? DoubleView(paddedY) : PY;
    if (Y.LastIndex() != X.LastIndex()) throw OutOfBoundsException();
    // The scratch is kept from curve to curve.
    thread_local std::vector<double> Mx, My, work;
    SplineSecondDerivatives(X, Y, Mx, My, work);

    const long first = closed ? 2 : 0;
    const long last = closed ? X.LastIndex() - 3 : N - 1;
    std::vector<double>& LX = splineSampledX.vec();
    std::vector<double>& LY = splineSampledY.vec();
    const long spans = std::max(0L, last - first + 1);
    LX.resize(static_cast<std::size_t>(spans) * 40 + 1);
    LY.resize(LX.size());
    double* outX = LX.data();
    double* outY = LY.data();
    // The weights of a span's 39 inner samples first, then both coordinates
    // from them in loops the compiler can run several samples at a time;
    // each sample is the same expression, evaluated in the same order.
    double A[39], B[39], CA[39], CB[39];
    for (long m = first; m <= last; ++m) {
      // Repeated addition, not m + j * 0.025: the samples follow its rounding.
      double t = static_cast<double>(m);
      for (int j = 0; j < 39; ++j) {
        t = t + 0.025;
        A[j] = t - static_cast<double>(m);
        B[j] = 1 - A[j];
        CA[j] = A[j] * A[j] * A[j] - A[j];
        CB[j] = B[j] * B[j] * B[j] - B[j];
      }
      const double x0 = X[m], x1 = X[m + 1], y0 = Y[m], y1 = Y[m + 1];
      const double mx0 = Mx[static_cast<std::size_t>(m)], mx1 = Mx[static_cast<std::size_t>(m + 1)];
      const double my0 = My[static_cast<std::size_t>(m)], my1 = My[static_cast<std::size_t>(m + 1)];
      *outX++ = x0;
      *outY++ = y0;
      for (int j = 0; j < 39; ++j)
        outX[j] = A[j] * x1 + B[j] * x0 + (CA[j] * mx1 + CB[j] * mx0) / 6;
      for (int j = 0; j < 39; ++j)
        outY[j] = A[j] * y1 + B[j] * y0 + (CA[j] * my1 + CB[j] * my0) / 6;
      outX += 39;
      outY += 39;
    }
    *outX = PX[N];
    *outY = PY[N];

    Geometrie::ThinStraightRuns(splineSampledX, splineSampledY);
    return true;
  });
}

void Objet_Spline::CalculSpline() {
  curveDropped_ = false;
  // Stored at its thinned size: the curve keeps no room it does not use. A
  // failed computation leaves the curve as it was.
  if (!SampleCurve(LPointsX, LPointsY)) return;
  curveX_.vec().assign(splineSampledX.vec().begin(), splineSampledX.vec().end());
  curveY_.vec().assign(splineSampledY.vec().begin(), splineSampledY.vec().end());
}

void Objet_Spline::ComputeDroppedCurve() const {
  curveDropped_ = false;
  // The curve of the through-points the last Min_Max had, as it would have
  // been kept then.
  if (!SampleCurve(curveOfX_, curveOfY_)) return;
  curveX_.vec().assign(splineSampledX.vec().begin(), splineSampledX.vec().end());
  curveY_.vec().assign(splineSampledY.vec().begin(), splineSampledY.vec().end());
}

void Objet_Spline::SetCurve(DoubleView x, DoubleView y) {
  curveX_ = x.Checked();
  curveY_ = y.Checked();
  curveDropped_ = false;
}

void Objet_Spline::Min_Max() {
  Bounds_Changed();
  Guarded("Objet_Spline:DoMin_Max", [&] {
    // The bounds come from the new curve, which is not kept; when it cannot
    // be computed, from the curve as it was.
    const bool sampled = SampleCurve(LPointsX, LPointsY);
    if (sampled) {
      curveX_ = CheckedArray<double>();
      curveY_ = CheckedArray<double>();
      curveOfX_.vec().assign(LPointsX.begin(), LPointsX.end());
      curveOfY_.vec().assign(LPointsY.begin(), LPointsY.end());
      curveDropped_ = true;
    }
    const auto& X = sampled ? splineSampledX : curveX_;
    const auto& Y = sampled ? splineSampledY : curveY_;
    const long n = X.LastIndex();
    if (n == -1) return;
    Max_x = Min_x = X[0];
    Max_y = Min_y = Y[0];
    for (long i = 1; i <= n; ++i) {
      if (X[i] > Max_x) Max_x = X[i];
      if (Y[i] > Max_y) Max_y = Y[i];
      if (X[i] < Min_x) Min_x = X[i];
      if (Y[i] < Min_y) Min_y = Y[i];
    }
    Refresh_FillStrokes();
  });
}

void Objet_Spline::Update_FillStrokes() {
  // The strokes are clipped to the computed curve: a fill given before the
  // first Min_Max finds none yet.
  if (LocalPointsX().Count() == 0 && (mType_Hatch() || mType_Texture())) CalculSpline();
  Build_OutlineFillStrokes(*this, Min_x, Min_y, Max_x, Max_y,
                           KeptPoints(LocalPointsX(), LocalPointsY()));
}
