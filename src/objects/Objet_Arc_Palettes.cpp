// The arc in the edit palette (its numbers, shown and typed) and in the
// attribute palette (its arrow heads and fill state).
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Arc_Geometry.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"

namespace {

// Turns a null palette pointer into an exception, which the guard around the calling method can
// handle, instead of a null dereference.
template <class T>
T& Need(T* p) {
  if (!p) throw NilObjectException();
  return *p;
}

}  // namespace

// Fills the palette from the arc's numbers without changing the arc. Lengths take both k and f;
// the angles are only mirrored for invertY and converted to the chosen unit. The answer is the
// object's scale.
double Objet_Arc::Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                                  double dxOrigine, double dyOrigine, bool invertY) {
  // After a failure the window still takes the answer as its scale.
  const double usable = std::isfinite(Ech_Obj) && Ech_Obj > 0 ? Ech_Obj : 1;
  return Guarded("Objet_Arc:Affiche_Donnees", usable, [&] {
    // The shared part runs first, so the labels and fields set below have the last word.
    Objet_Dessin::Affiche_Donnees(unite, uniteAngle, decimals, dxOrigine, dyOrigine, invertY);
    Edit_Palette& ep = Need(Module1::mEdit_Palette);
    ep.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    double k = 0, f = 0;
    Module1::Calcul_Coef_Ech_LUnite(k, f, unite, Ech_Obj, false);

    ep.Label15.Text = Translation::dc_Arc();
    ep.Type_LastObject = 8;
    ep.UpDownArrows1.Visible = false;
    ep.SegmentEdit = 0;
    ep.PolyEdit.reset();

    ep.Label1.Text = "xc =";
    ep.Label2.Text = "yc =";
    ep.Label7.Text = "SA =";
    ep.Label20.Text = "AA =";
    ep.Label24.Text = "L =";
    ep.Label25.Text = "S =";
    ep.Label27.Text = "P =";
    ep.EditField7.Visible = true;
    ep.EditField9.Visible = true;
    ep.EditField3.Visible = true;
    ep.EditField4.Visible = true;

    const double L = Longueur_Objet(k);
    const double P = Perimetre_Objet(k);
    const double S = Surface_Objet(k);

    const double x0 = LPointsX[0], y0 = LPointsY[0];
    const double rx = LPointsX[1], ry = LPointsY[2];
    const double xc = ((x0 - dxOrigine) * k) * f;
    double yc, SA, AA;
    if (!invertY) {
      yc = ((y0 - dyOrigine) * k) * f;
      SA = LPointsY[1];
      AA = LPointsX[2];
    } else {
      yc = ((dyOrigine - y0) * k) * f;
      // With the y axis turned over, angles run the other way: a start of 30 shows as 330 and a
      // sweep of 90 as -90. A start of -30 gives 390, folded to 30, while a start of 0 shows as
      // 360, because the fold leaves the limit itself alone.
      SA = ArcGeometry::FoldAbove(360 - LPointsY[1], 360, 360);
      AA = -LPointsX[2];
    }

    const Data_Prefs* prefs = OwnDrawing::Prefs(*this);
    // Without preferences, fractions fall back to a denominator of 64.
    const std::int64_t d = prefs ? prefs->frac_Denominator : 64;
    auto length = [&](double v) {
      // Units -4 and -5 are shown as fractional feet and differ only in the last argument; the
      // others are plain decimals.
      if (unite == -4) return Module1::DecimalToFractionalFeet(v, d, false);
      if (unite == -5) return Module1::DecimalToFractionalFeet(v, d, true);
      return Module1::rtoa(v, decimals, false);
    };
    ep.Label8.Text = length(xc);
    ep.Label9.Text = length(yc);
    ep.Label17.Text = length(L * f);
    ep.Label26.Text = length(P * f);
    // A length takes f once and an area twice. Unit -5 is the exception: a fixed factor replaces f
    // * f.
    ep.Label18.Text = unite == -5 ? Module1::rtoa(S * 1550.0031000062, decimals, false)
                                  : Module1::rtoa(S * f * f, decimals, false);

    auto angle = [&](double v) {
      // Unit 1 shows radians and unit 3 shows 200 to the half turn, so 90 degrees appears as about
      // 1.571 or as 100. Other values stay in degrees.
      if (uniteAngle == 1) v = v / 180 * 3.141592653589793;
      if (uniteAngle == 3) v = 200 * v / 180;
      return Module1::rtoa(v, decimals, false);
    };
    ep.Label14.Text = angle(SA);
    ep.Label21.Text = angle(AA);

    // The same tolerance as the default in Parameters decides what counts as a circle. Hiding
    // EditField5 has an effect beyond the display: Typed_Arc takes its hidden state to mean that
    // one typed radius sets both.
    if (std::abs(rx - ry) < 1e-5) {
      ep.Label3.Text = "R =";
      ep.Label4.Text = "D =";
      ep.Label5.Text = "";
      ep.Label6.Text = "";
      ep.EditField5.Visible = false;
      ep.EditField6.Visible = false;
      ep.Label12.Text = "";
      ep.Label13.Text = "";
      ep.Label10.Text = length((rx * k) * f);
      ep.Label11.Text = length(((rx * k) * f) * 2);
    } else {
      ep.Label3.Text = "Rx =";
      ep.Label4.Text = "Dx =";
      ep.Label5.Text = "Ry =";
      ep.Label6.Text = "Dy =";
      ep.EditField5.Visible = true;
      ep.EditField6.Visible = true;
      ep.Label10.Text = length((rx * k) * f);
      ep.Label11.Text = length(((rx * k) * f) * 2);
      ep.Label12.Text = length((ry * k) * f);
      ep.Label13.Text = length(((ry * k) * f) * 2);
    }
    ep.Update_Date_Layer(Num_Layer);
    return Ech_Obj;
  });
}

// Works out what the arc would become from the typed fields, without touching the object. An empty
// field keeps the current number. The fields are read in a fixed order and later ones build on
// earlier ones, so changing that order changes the result when several are filled.
std::array<double, 6> Objet_Arc::Typed_Arc(double coef, double factor, double dxOrigine,
                                           double dyOrigine, bool invertY, double unite) const {
  const Edit_Palette& ep = Need(Module1::mEdit_Palette);
  // A typed value without a finite result leaves the current one.
  const EditPaletteValues::Reader values(coef, factor, unite);
  auto evaluate = [&](double current, const QString& text, double origin) {
    return values.Finite(current, text, origin);
  };
  const Data_Prefs* prefs = OwnDrawing::Prefs(*this);
  const double angleUnit = prefs ? prefs->unite_Angle : 2;
  auto readAngle = [&](double current, const QString& text) {
    return Edit_Palette::Valeur_Finie(Module1::Lit_Donnee_Angle(current, text, angleUnit), current);
  };
  // The order is centre, rx, ry, start angle, sweep, which is not the order of the points; callers
  // that index the array depend on it. The names bound below are references into it, so assigning
  // to them fills the result.
  std::array<double, 6> out{LPointsX[0], LPointsY[0], LPointsX[1],
                            LPointsY[2], LPointsY[1], LPointsX[2]};
  auto& [x0, y0, rx, ry, A, S] = out;
  // Relies on the palette still showing this arc as Affiche_Donnees left it.
  const bool circular = !ep.EditField5.Visible;

  if (!ep.EditField1.Text.isEmpty()) x0 = evaluate(x0, ep.EditField1.Text, dxOrigine);
  if (!ep.EditField2.Text.isEmpty()) {
    y0 = evaluate(y0, EditPaletteValues::YText(ep.EditField2.Text, invertY), dyOrigine);
  }
  if (!ep.EditField3.Text.isEmpty()) {
    const double r = evaluate(rx, ep.EditField3.Text, 0);
    rx = r;
    if (circular) ry = r;
  }
  if (!ep.EditField4.Text.isEmpty()) {
    // The diameter is read against the doubled radius, including one just typed in EditField3, and
    // so wins if both are filled: a radius of 10 followed by a diameter of 30 leaves 15.
    const double v = evaluate(2 * rx, ep.EditField4.Text, 0);
    rx = v * 0.5;
    if (circular) ry = v * 0.5;
  }
  // EditField5 and EditField6 come after the rx fields, so any text in them replaces the ry that a
  // circle copied from rx.
  if (!ep.EditField5.Text.isEmpty()) ry = evaluate(ry, ep.EditField5.Text, 0);
  if (!ep.EditField6.Text.isEmpty()) ry = evaluate(2 * ry, ep.EditField6.Text, 0) * 0.5;
  if (!ep.EditField7.Text.isEmpty()) {
    if (!invertY) {
      A = readAngle(A, ep.EditField7.Text);
    } else {
      // The text is read against the angle as shown and then mirrored back. A start of 30 shows as
      // 330, and 360 - 330 gives 30 again. A start of -30 shows as 30 and comes back as 330, the
      // same direction one turn on.
      const double shown = ArcGeometry::FoldAbove(360 - A, 360, 360);
      A = 360 - readAngle(shown, ep.EditField7.Text);
    }
  }
  if (!ep.EditField9.Text.isEmpty()) {
    if (!invertY)
      S = readAngle(S, ep.EditField9.Text);
    else
      S = -readAngle(-S, ep.EditField9.Text);
  }
  return out;
}

// Uses the same calculation and reach test as Lit_Data_EditPalet but stores nothing, so a caller
// can ask first. A failure counts as out of reach.
bool Objet_Arc::Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                                   bool invertY, double unite) const {
  return Guarded("Objet_Arc:Typed_Within_Reach", false, [&] {
    const auto a = Typed_Arc(coef, factor, dxOrigine, dyOrigine, invertY, unite);
    return Geometrie::Box_Within_Reach(a[0], a[1], a[2], a[3]);
  });
}

void Objet_Arc::Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                                   bool invertY, double unite) {
  Guarded("Objet_Arc:Lit_Data_EditPalet", [&] {
    const Edit_Palette& ep = Need(Module1::mEdit_Palette);
    const auto a = Typed_Arc(coef, factor, dxOrigine, dyOrigine, invertY, unite);
    // The six numbers are taken together or not at all, so an arc out of reach leaves the old
    // geometry whole rather than half replaced.
    if (Geometrie::Box_Within_Reach(a[0], a[1], a[2], a[3])) {
      // Puts the array back into the point layout: indices 3, 4 and 5 go to Y[2], Y[1] and X[2].
      LPointsX[0] = a[0];
      LPointsY[0] = a[1];
      LPointsX[1] = a[2];
      LPointsY[2] = a[3];
      LPointsY[1] = a[4];
      LPointsX[2] = a[5];
    }
    // The scale is read even when the geometry was refused, and only after the typed numbers were
    // worked out.
    if (ep.Fl_Echelle_Change) Ech_Obj = ep.Echelle_Lue(Ech_Obj);
  });
}

void Objet_Arc::Affiche_Attributs() {
  // The shared part runs inside the guard too, so that the flag is cleared
  // whichever step fails.
  ShowAttributes("Objet_Arc:Affiche_Attributs", [&] {
    // The null check sits inside the step handed to ShowAttributes, so a missing palette fails
    // under its guard.
    Attribut_Palette& ap = Need(Module1::mAttribut_Palette);
    ap.ArrowBegin->Affecte_avec(FlecheD);
    ap.ArrowEnd->Affecte_avec(FlecheF);
    ap.fl_ObjectWithArrow = true;
    ap.CDottedLine.Invalidate();
    ap.CheckBox2.Value = static_cast<bool>(FillStrokes());
    ap.mType_Hatch = mType_Hatch();
    ap.mType_Texture = mType_Texture();
    // Comes after the hatch and texture types are set, so the repaint it asks for finds the new
    // values.
    ap.FondTexture.Invalidate();
  });
}
