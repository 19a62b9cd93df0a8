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
  // A stale index, such as one kept from a longer curve or from before points were removed, is
  // caught here, so the callers can read the anchor and the control point on either side of it.
  std::int64_t s = segmentEdit;
  if (s > last - 1 || s < 1) s = 1;
  // Rounding to the nearest third sends a handle to its own anchor: 3 and 5 both give 4, since 2/3
  // rounds up to 1 and 4/3 down to 1.
  return static_cast<long>(3 * std::lround(static_cast<double>(s - 1) / 3) + 1);
}

}  // namespace

// Fills the palette for one anchor. The lengths come out in document units and are multiplied by
// coef and factor for display; the same two values are what the typed fields are later read back
// with.
double Objet_Bezier::Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                                     double dxOrigine, double dyOrigine, bool invertY) {
  return Guarded("Objet_Bezier:Affiche_Donnees", UsableScale(), [&] {
    Edit_Palette& P = Edit_Palette::Current();
    P.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    double coef = 0, factor = 0;
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, unite, Ech_Obj, false);
    const double length = Longueur_Objet(coef);
    const double perimeter = Perimetre_Objet(coef);
    // With 30 samples a segment, a curve of 33 segments ends at sample 990 and gets its area; one
    // of 34 ends at 1020 and passes not-a-number instead.
    const double area = LPointsX.LastIndex() < 1000 ? Surface_Objet(coef)
                                                    : std::numeric_limits<double>::quiet_NaN();
    P.Label15.Text = Translation::dc_Bezier();
    P.UpDownArrows1.Visible = true;

    const long last = mPtsX.LastIndex();
    long s = 1;
    // While the palette stays on this curve, only the numbered labels follow the current anchor;
    // the fixed labels and the field visibility were set when it first came to the curve.
    if (P.PolyEdit.get() == this) {
      std::int64_t seg = P.SegmentEdit;
      if (seg > last - 1 || seg < 1) seg = 1;
      // Integer division numbers the anchors from 1 and counts a handle with its anchor: indices
      // 3, 4 and 5 all give 2.
      const QString k = QString::number(seg / 3 + 1);
      s = CurrentAnchor(seg, last);
      P.Label1.Text = "x" + k + " =";
      P.Label2.Text = "y" + k + " =";
    } else {
      // An index left by another object means nothing on this curve, so editing starts at the
      // first anchor, which is also what s holds here.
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
    // The direction runs from the incoming to the outgoing handle. Both y values take the sign of
    // the shown axis, so that the angle agrees with the coordinates displayed; the lengths below
    // need no sign.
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

// Works on a copy of the three points and leaves the curve untouched, so the reach test and the
// actual edit get the same result. The order matters: position first, then lengths, then
// direction.
std::array<double, 6> Objet_Bezier::Typed_Anchor(double coef, double factor, double dxOrigine,
                                                 double dyOrigine, bool invertY,
                                                 double unite) const {
  const Edit_Palette& P = Edit_Palette::Current();
  const long s = CurrentAnchor(P.SegmentEdit, mPtsX.LastIndex());
  std::array<double, 6> out{mPtsX[s - 1], mPtsY[s - 1], mPtsX[s],
                            mPtsY[s],     mPtsX[s + 1], mPtsY[s + 1]};
  // These names refer to the elements of out, so each assignment below changes the array that is
  // returned.
  auto& [xin, yin, xs, ys, xout, yout] = out;
  // Taken before any field is applied, because retracting a handle further down would change the
  // line between the two.
  const double A0 = Geometrie::Angle2Pt(xin, yin, xout, yout);
  const QString t2 = EditPaletteValues::YText(P.EditField2.Text, invertY);
  const EditPaletteValues::Reader eval(coef, factor, unite);

  if (!P.EditField1.Text.isEmpty()) {
    const double before = xs;
    xs = eval(xs, P.EditField1.Text, dxOrigine);
    const double d = xs - before;
    // Both handles shift by the anchor's own step, which keeps their lengths and directions.
    xin = xin + d;
    xout = xout + d;
  }
  if (!t2.isEmpty()) {
    const double before = ys;
    ys = eval(ys, t2, dyOrigine);
    const double d = ys - before;
    yin = yin + d;
    yout = yout + d;
  }
  double l1 = Geometrie::Distance(xs, ys, xin, yin);
  double l2 = Geometrie::Distance(xs, ys, xout, yout);
  if (!P.EditField3.Text.isEmpty()) {
    const double d = eval(l1, P.EditField3.Text, 0);
    // 0, negative or not a number retracts the handle onto its anchor.
    if (d > 0) {
      // The incoming handle lies against the direction A0 and the outgoing one along it, so a
      // typed length also brings a handle that was out of line back onto that direction.
      xin = xs - d * std::cos(A0);
      yin = ys - d * std::sin(A0);
    } else {
      xin = xs;
      yin = ys;
    }
  }
  if (!P.EditField4.Text.isEmpty()) {
    const double d = eval(l2, P.EditField4.Text, 0);
    if (d > 0) {
      xout = xs + d * std::cos(A0);
      yout = ys + d * std::sin(A0);
    } else {
      xout = xs;
      yout = ys;
    }
  }
  // Measured again so that turning the line keeps lengths typed just above; a retracted handle has
  // length 0 and stays on its anchor.
  l1 = Geometrie::Distance(xs, ys, xin, yin);
  l2 = Geometrie::Distance(xs, ys, xout, yout);
  if (!P.EditField5.Text.isEmpty()) {
    const double a2 = EditPaletteValues::TypedDirection(*this, P.EditField5.Text, A0, invertY);
    xin = xs - l1 * std::cos(a2);
    yin = ys - l1 * std::sin(a2);
    xout = xs + l2 * std::cos(a2);
    yout = ys + l2 * std::sin(a2);
  }
  return out;
}

bool Objet_Bezier::Typed_Within_Reach(double coef, double factor, double dxOrigine,
                                      double dyOrigine, bool invertY, double unite) const {
  return Guarded("Objet_Bezier:Typed_Within_Reach", false, [&] {
    const auto p = Typed_Anchor(coef, factor, dxOrigine, dyOrigine, invertY, unite);
    return EditPaletteValues::InReach({p[0], p[1], p[2], p[3], p[4], p[5]});
  });
}

void Objet_Bezier::Lit_Data_EditPalet(double coef, double factor, double dxOrigine,
                                      double dyOrigine, bool invertY, double unite) {
  Guarded("Objet_Bezier:Lit_Data_EditPalet", [&] {
    const Edit_Palette& P = Edit_Palette::Current();
    const long s = CurrentAnchor(P.SegmentEdit, mPtsX.LastIndex());
    const auto p = Typed_Anchor(coef, factor, dxOrigine, dyOrigine, invertY, unite);
    // If a value is out of reach, none of the three points changes, though the scale below is
    // still read.
    if (EditPaletteValues::InReach({p[0], p[1], p[2], p[3], p[4], p[5]})) {
      for (long k = 0; k < 3; ++k) {
        mPtsX[s - 1 + k] = p[2 * k];
        mPtsY[s - 1 + k] = p[2 * k + 1];
      }
    }
    if (P.Fl_Echelle_Change) Ech_Obj = P.Echelle_Lue(Ech_Obj);
    // Moving an anchor alters the segments on both sides of it: for s = 4 the range 1 to 7
    // resamples the first two. At either end of the curve the sampling clamps the range.
    CalculCubicBezier(s - 3, s + 3);
    // The new curve's bounds and fill strokes.
    Objet_BasePolygon::Min_Max();
  });
}
