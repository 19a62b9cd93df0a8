// The edit palette's data of a Bezier curve: one anchor at a time, its
// position, the lengths of its two handles and the direction of its handle
// line, with the curve's measures; typed values move the anchor with its
// handles, set the handle lengths or turn the handle line.
#include <cmath>
#include <limits>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/Objet_Bezier.h"
#include "platform/Numbers.h"

namespace {

// The anchor that the palette's current index designates on a curve whose
// last control-point index is last: an index beyond the last anchor or
// below 1 stands for the first anchor.
long CurrentAnchor(std::int64_t segmentEdit, long last) {
  std::int64_t s = segmentEdit;
  if (s > last - 1 || s < 1) s = 1;
  return static_cast<long>(3 * std::lround(static_cast<double>(s - 1) / 3) + 1);
}

}  // namespace

double Objet_Bezier::Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                                     double dxOrigine, double dyOrigine, bool invertY) {
  return Guarded("Objet_Bezier:Affiche_Donnees", UsableScale(), [&] {
    Edit_Palette& P = Edit_Palette::Current();
    P.EditField8.Text = Numbers::Str(Ech_Obj);
    double coef = 0, factor = 0;
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, unite, Ech_Obj, false);
    const double length = Longueur_Objet(coef);
    const double perimeter = Perimetre_Objet(coef);
    const double area = LPointsX.LastIndex() < 1000 ? Surface_Objet(coef)
                                                    : std::numeric_limits<double>::quiet_NaN();
    P.Label15.Text = Translation::dc_Bezier();
    P.UpDownArrows1.Visible = true;

    const long last = mPtsX.LastIndex();
    long s = 1;
    if (P.PolyEdit.get() == this) {
      std::int64_t seg = P.SegmentEdit;
      if (seg > last - 1 || seg < 1) seg = 1;
      const QString k = QString::number(seg / 3 + 1);
      s = CurrentAnchor(seg, last);
      P.Label1.Text = "x" + k + " =";
      P.Label2.Text = "y" + k + " =";
    } else {
      P.SegmentEdit = 1;
      P.PolyEdit = Self();
      P.Label1.Text = "x1 =";
      P.Label2.Text = "y1 =";
      P.Label3.Text = "l1 =";
      P.Label4.Text = "l2 =";
      P.Label5.Text = "A =";
      for (PaletteLabel* l : {&P.Label6, &P.Label7, &P.Label13, &P.Label14, &P.Label20, &P.Label21})
        l->Text.clear();
      P.EditField5.Visible = true;
      P.EditField6.Visible = false;
      P.EditField7.Visible = false;
      P.EditField9.Visible = false;
      P.BevelButton1.Visible = false;
      P.BevelButton2.Visible = false;
    }
    ShowMeasureRows(P);

    const double x = (mPtsX[s] - dxOrigine) * coef * factor;
    double y = (mPtsY[s] - dyOrigine) * coef * factor;
    if (invertY) y = -y;
    const double sign = invertY ? -1 : 1;
    const double direction =
        Geometrie::Angle2Pt(mPtsX[s - 1], sign * mPtsY[s - 1], mPtsX[s + 1], sign * mPtsY[s + 1]);
    const double l1 =
        Geometrie::Distance(mPtsX[s], mPtsY[s], mPtsX[s - 1], mPtsY[s - 1]) * coef * factor;
    const double l2 =
        Geometrie::Distance(mPtsX[s], mPtsY[s], mPtsX[s + 1], mPtsY[s + 1]) * coef * factor;

    ShowNumbers(P, {&P.Label8, &P.Label9, &P.Label10, &P.Label11, &P.Label17, &P.Label26},
                {x, y, l1, l2, length * factor, perimeter * factor}, area, direction, P.Label12,
                factor, unite, uniteAngle, decimals);
    return Ech_Obj;
  });
}

void Objet_Bezier::Lit_Data_EditPalet(double coef, double factor, double dxOrigine,
                                      double dyOrigine, bool invertY, double unite) {
  Guarded("Objet_Bezier:Lit_Data_EditPalet", [&] {
    Edit_Palette& P = Edit_Palette::Current();
    CheckedArray<double>& X = mPtsX;
    CheckedArray<double>& Y = mPtsY;
    const long s = CurrentAnchor(P.SegmentEdit, X.LastIndex());
    const long in = s - 1, out = s + 1;
    const double A0 = Geometrie::Angle2Pt(X[in], Y[in], X[out], Y[out]);
    const QString t2 = EditPaletteValues::YText(P.EditField2.Text, invertY);
    const EditPaletteValues::Reader eval(coef, factor, unite);

    if (!P.EditField1.Text.isEmpty()) {
      const double before = X[s];
      X[s] = eval(X[s], P.EditField1.Text, dxOrigine);
      const double d = X[s] - before;
      X[in] = X[in] + d;
      X[out] = X[out] + d;
    }
    if (!t2.isEmpty()) {
      const double before = Y[s];
      Y[s] = eval(Y[s], t2, dyOrigine);
      const double d = Y[s] - before;
      Y[in] = Y[in] + d;
      Y[out] = Y[out] + d;
    }
    double l1 = Geometrie::Distance(X[s], Y[s], X[in], Y[in]);
    double l2 = Geometrie::Distance(X[s], Y[s], X[out], Y[out]);
    if (!P.EditField3.Text.isEmpty()) {
      const double d = eval(l1, P.EditField3.Text, 0);
      // 0, negative or not a number retracts the handle onto its anchor.
      if (d > 0) {
        X[in] = X[s] - d * std::cos(A0);
        Y[in] = Y[s] - d * std::sin(A0);
      } else {
        X[in] = X[s];
        Y[in] = Y[s];
      }
    }
    if (!P.EditField4.Text.isEmpty()) {
      const double d = eval(l2, P.EditField4.Text, 0);
      if (d > 0) {
        X[out] = X[s] + d * std::cos(A0);
        Y[out] = Y[s] + d * std::sin(A0);
      } else {
        X[out] = X[s];
        Y[out] = Y[s];
      }
    }
    l1 = Geometrie::Distance(X[s], Y[s], X[in], Y[in]);
    l2 = Geometrie::Distance(X[s], Y[s], X[out], Y[out]);
    if (!P.EditField5.Text.isEmpty()) {
      const double a2 = EditPaletteValues::TypedDirection(*this, P.EditField5.Text, A0, invertY);
      X[in] = X[s] - l1 * std::cos(a2);
      Y[in] = Y[s] - l1 * std::sin(a2);
      X[out] = X[s] + l2 * std::cos(a2);
      Y[out] = Y[s] + l2 * std::sin(a2);
    }
    if (P.Fl_Echelle_Change) Ech_Obj = P.Echelle_Lue(Ech_Obj);
    CalculCubicBezier(s - 3, s + 3);
    // The new curve's bounds and fill strokes.
    Objet_BasePolygon::Min_Max();
  });
}
