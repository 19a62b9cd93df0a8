// The spline's curve: a natural cubic spline through the through-points,
// sampled 40 times per span and thinned.
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Spline.h"

namespace {

// Second derivatives of one coordinate of a natural cubic spline with unit
// spacing, by tridiagonal elimination.
CheckedArray<double> SecondDerivatives(const CheckedArray<double>& P) {
  const long n = P.LastIndex();
  CheckedArray<double> R(n), D(n), M(n);
  for (long i = 1; i <= n - 1; ++i) {
    D[i] = 4;
    R[i] = 6 * ((P[i + 1] - P[i]) - (P[i] - P[i - 1]));
  }
  M[0] = 0;
  M[n] = 0;
  for (long k = 1; k <= n - 2; ++k) {
    R[k + 1] = R[k + 1] - R[k] / D[k];
    D[k + 1] = D[k + 1] - 1 / D[k];
  }
  for (long k = n - 1; k >= 1; --k) M[k] = (R[k] - M[k + 1]) / D[k];
  return M;
}

}  // namespace

void Objet_Spline::CalculSpline() {
  Guarded("Objet_Spline:CalculSpline", [&] {
    const long N = LPointsX.LastIndex();
    const bool closed = LPointsX[0] == LPointsX[N] && LPointsY[0] == LPointsY[N] && N > 3;
    // The padding of a closed curve goes into copies, so the object's own
    // through-points never hold it, even when the computation fails.
    CheckedArray<double> X = LPointsX;
    CheckedArray<double> Y = LPointsY;
    if (closed) {
      for (CheckedArray<double>* P : {&X, &Y}) {
        P->Append((*P)[1]);
        P->Append((*P)[2]);
        P->Insert(0, (*P)[N - 1]);
        P->Insert(0, (*P)[N - 1]);
      }
    }
    const CheckedArray<double> Mx = SecondDerivatives(X);
    const CheckedArray<double> My = SecondDerivatives(Y);

    LocalPointsX.Redim(40 * N);
    LocalPointsY.Redim(40 * N);
    const long first = closed ? 2 : 0;
    const long last = closed ? X.LastIndex() - 3 : N - 1;
    long w = 0;
    for (long m = first; m <= last; ++m) {
      LocalPointsX[w] = X[m];
      LocalPointsY[w] = Y[m];
      ++w;
      // Repeated addition, not m + j * 0.025: the samples follow its rounding.
      double t = static_cast<double>(m);
      for (int j = 0; j < 39; ++j) {
        t = t + 0.025;
        const double a = t - static_cast<double>(m);
        const double b = 1 - a;
        LocalPointsX[w] =
            a * X[m + 1] + b * X[m] + ((a * a * a - a) * Mx[m + 1] + (b * b * b - b) * Mx[m]) / 6;
        LocalPointsY[w] =
            a * Y[m + 1] + b * Y[m] + ((a * a * a - a) * My[m + 1] + (b * b * b - b) * My[m]) / 6;
        ++w;
      }
    }
    LocalPointsX[w] = LPointsX[N];
    LocalPointsY[w] = LPointsY[N];

    Geometrie::ThinStraightRuns(LocalPointsX, LocalPointsY);
  });
}

void Objet_Spline::Min_Max() {
  Bounds_Changed();
  Guarded("Objet_Spline:DoMin_Max", [&] {
    CalculSpline();
    const long n = LocalPointsX.LastIndex();
    if (n == -1) return;
    Max_x = Min_x = LocalPointsX[0];
    Max_y = Min_y = LocalPointsY[0];
    for (long i = 1; i <= n; ++i) {
      if (LocalPointsX[i] > Max_x) Max_x = LocalPointsX[i];
      if (LocalPointsY[i] > Max_y) Max_y = LocalPointsY[i];
      if (LocalPointsX[i] < Min_x) Min_x = LocalPointsX[i];
      if (LocalPointsY[i] < Min_y) Min_y = LocalPointsY[i];
    }
    Refresh_FillStrokes();
  });
}

void Objet_Spline::Update_FillStrokes() {
  // The strokes are clipped to the computed curve: a fill given before the
  // first Min_Max finds none yet.
  if (LocalPointsX.Count() == 0 && (mType_Hatch || mType_Texture)) CalculSpline();
  Build_OutlineFillStrokes(*this, Min_x, Min_y, Max_x, Max_y,
                           KeptPoints(LocalPointsX, LocalPointsY));
}
