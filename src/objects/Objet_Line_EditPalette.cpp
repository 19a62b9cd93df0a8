// The line's numbers in the edit palette, its arrow heads in the attribute
// palette, and the numbers typed back.
#include <array>
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/Objet_Line.h"
#include "platform/Numbers.h"

// Shows the stored points in the palette's unit, relative to the origin (ox, oy). The line's
// points are only read here.
double Objet_Line::Affiche_Donnees(double u, std::int64_t au, std::int64_t nd, double ox, double oy,
                                   bool inv) {
  // Whatever happens, the drawing takes back a usable scale.
  return Guarded("Objet_Line:Affiche_Donnees", Ech_Obj, [&] {
    Objet_Dessin::Affiche_Donnees(u, au, nd, ox, oy, inv);
    Edit_Palette& p = Edit_Palette::Current();
    p.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    double k = 0, f = 0;
    // Fills k and f from the unit and the object's scale, so it has to come before the conversions
    // below, which multiply by both.
    Module1::Calcul_Coef_Ech_LUnite(k, f, u, Ech_Obj, false);
    p.Label15.Text = Translation::dc_Line();
    p.UpDownArrows1.Visible = false;

    const bool centre = Module1::fl_Edit_Center;
    // Labels and fields are laid out again only when the palette last showed another kind or the
    // other mode. EditField3 is visible exactly when the ends are shown, so a visibility equal to
    // centre means the layout belongs to the other mode.
    if (p.Type_LastObject != 1 || p.EditField3.Visible == centre) {
      p.Type_LastObject = 1;
      p.SegmentEdit = 0;
      p.PolyEdit = nullptr;
      p.Label1.Text = centre ? "xc =" : "x1 =";
      p.Label2.Text = centre ? "yc =" : "y1 =";
      p.Label3.Text = centre ? "" : "x2 =";
      p.Label4.Text = centre ? "" : "y2 =";
      p.EditField3.Visible = !centre;
      p.EditField4.Visible = !centre;
      p.Label5.Text = "dx =";
      p.Label6.Text = "dy =";
      p.Label7.Text = "L =";
      p.Label20.Text = "A =";
      for (PaletteLabel* l :
           {&p.Label24, &p.Label17, &p.Label27, &p.Label26, &p.Label25, &p.Label18})
        l->Text.clear();
      p.EditField5.Visible = true;
      p.EditField6.Visible = true;
      p.EditField7.Visible = true;
      p.EditField9.Visible = true;
      p.EditField10.Visible = false;
    }

    const double x1 = (LPointsX[0] - ox) * k * f;
    const double x2 = (LPointsX[1] - ox) * k * f;
    // The origin is taken off before the sign is turned: with k and f at 1, y = 30 and oy = 10
    // show as -20 when inv is set.
    const double y1 = inv ? -(LPointsY[0] - oy) * k * f : (LPointsY[0] - oy) * k * f;
    const double y2 = inv ? -(LPointsY[1] - oy) * k * f : (LPointsY[1] - oy) * k * f;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Taken from the converted values, so the direction follows the flipped y axis just as the
    // shown coordinates do.
    const double a = Geometrie::Angle2Pt(x1, y1, x2, y2);
    const double L = Longueur_Objet(k) * f;

    auto show = [&](PaletteLabel& label, double v) {
      EditPaletteValues::ShowLength(*this, label, v, u, nd);
    };
    EditPaletteValues::ShowEnds(*this, centre, x1, y1, x2, y2, u, nd);
    show(p.Label12, dx);
    show(p.Label13, dy);
    show(p.Label14, L);
    p.Label21.Text = Module1::rtoa(EditPaletteValues::ShownDirection(a, au), nd, false);
    p.Update_Date_Layer(Num_Layer);
    return Ech_Obj;
  });
}

void Objet_Line::Affiche_Attributs() {
  ShowAttributes("Objet_Line:Affiche_Attributs", [&] {
    Attribut_Palette& p = Attribut_Palette::Current();
    // The palette keeps records of its own; a missing head resets its one.
    if (!p.ArrowBegin) p.ArrowBegin = Ref<TArrow>::make();
    if (!p.ArrowEnd) p.ArrowEnd = Ref<TArrow>::make();
    // Both records are refilled on each call, even for a line without heads, so nothing remains of
    // the object shown before.
    p.ArrowBegin->Affecte_avec(FlecheD);
    p.ArrowEnd->Affecte_avec(FlecheF);
    p.fl_ObjectWithArrow = true;
    p.CDottedLine.Invalidate();
  });
}

// Applies the filled fields in a fixed order: positions, extents, length, direction. A later field
// works over what earlier ones gave, and an empty one changes nothing. The line itself is
// untouched; the result goes to ends.
bool Objet_Line::Typed_Ends(double k, double f, double ox, double oy, bool inv, double u,
                            std::array<double, 4>& ends) const {
  const Edit_Palette& p = Edit_Palette::Current();
  const bool centre = Module1::fl_Edit_Center;
  const EditPaletteValues::Reader E(k, f, u);
  double x1 = LPointsX[0], y1 = LPointsY[0], x2 = LPointsX[1], y2 = LPointsY[1];
  // The starting extents, angle and length are kept from before any field is read; the typed
  // values below are read against them.
  const double dx0 = x2 - x1, dy0 = y2 - y1;
  // The working centre: E.Centre receives it along with the ends, and length and direction are
  // then laid out around it.
  double xc = (x1 + x2) / 2, yc = (y1 + y2) / 2;
  const double a0 = Geometrie::Angle2Pt(x1, y1, x2, y2);
  const double L0 = std::sqrt(dx0 * dx0 + dy0 * dy0);

  const QString yText1 = EditPaletteValues::YText(p.EditField2.Text, inv);
  const QString yText2 = EditPaletteValues::YText(p.EditField4.Text, inv);
  if (!p.EditField1.Text.isEmpty()) {
    if (centre)
      E.Centre(p.EditField1.Text, ox, xc, x1, x2);
    else
      x1 = E(x1, p.EditField1.Text, ox);
  }
  if (!yText1.isEmpty()) {
    if (centre)
      E.Centre(yText1, oy, yc, y1, y2);
    else
      y1 = E(y1, yText1, oy);
  }
  // In centre mode these two fields are hidden, so whatever text they still hold is ignored.
  if (!centre && !p.EditField3.Text.isEmpty()) x2 = E(x2, p.EditField3.Text, ox);
  if (!centre && !yText2.isEmpty()) y2 = E(y2, yText2, oy);
  if (!p.EditField5.Text.isEmpty()) E.Extent(p.EditField5.Text, dx0, centre, x1, x2);
  if (!p.EditField6.Text.isEmpty()) E.Extent(p.EditField6.Text, dy0, centre, y1, y2);
  if (!p.EditField7.Text.isEmpty()) {
    const double L = E(L0, p.EditField7.Text, 0);
    // Scales the original extents to the new length, keeping their direction. From (0, 0) to (3,
    // 4), L0 is 5; a length read as 10 gives ex = 6 and ey = 8. The end moves to (6, 8), or in
    // centre mode the ends become (-1.5, -2) and (4.5, 6).
    const double ex = dx0 * L / L0, ey = dy0 * L / L0;
    if (centre) {
      x1 = xc - ex / 2;
      y1 = yc - ey / 2;
      x2 = xc + ex / 2;
      y2 = yc + ey / 2;
    } else {
      x2 = x1 + ex;
      y2 = y1 + ey;
    }
  }
  if (!p.EditField9.Text.isEmpty()) {
    const double a = EditPaletteValues::TypedDirection(*this, p.EditField9.Text, a0, inv);
    // Measured on the ends as changed so far, so a length and a direction typed together both
    // count.
    const double Ln = Geometrie::Distance(x1, y1, x2, y2);
    if (centre) {
      x1 = xc - (Ln / 2) * std::cos(a);
      y1 = yc - (Ln / 2) * std::sin(a);
      x2 = xc + (Ln / 2) * std::cos(a);
      y2 = yc + (Ln / 2) * std::sin(a);
    } else {
      x2 = x1 + Ln * std::cos(a);
      y2 = y1 + Ln * std::sin(a);
    }
  }
  // Filled even when the result is false, so a caller must check the result before using the
  // values.
  ends = {x1, y1, x2, y2};
  // A length given to a line whose ends coincide has no direction to
  // follow: the ends then stay where they were rather than becoming NaN.
  return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

bool Objet_Line::Typed_Within_Reach(double k, double f, double ox, double oy, bool inv,
                                    double u) const {
  return Guarded("Objet_Line:Typed_Within_Reach", false, [&] {
    std::array<double, 4> e{};
    // Ends without a finite value are left alone, not refused.
    return !Typed_Ends(k, f, ox, oy, inv, u, e) ||
           EditPaletteValues::InReach({e[0], e[1], e[2], e[3]});
  });
}

void Objet_Line::Lit_Data_EditPalet(double k, double f, double ox, double oy, bool inv, double u) {
  Guarded("Objet_Line:Lit_Data_EditPalet", [&] {
    const Edit_Palette& p = Edit_Palette::Current();
    std::array<double, 4> e{};
    // The four coordinates are taken together or not at all. Reach is tested only once they are
    // known to be finite, and a refusal here does not stop the scale below from being read.
    if (Typed_Ends(k, f, ox, oy, inv, u, e) &&
        EditPaletteValues::InReach({e[0], e[1], e[2], e[3]})) {
      LPointsX[0] = e[0];
      LPointsY[0] = e[1];
      LPointsX[1] = e[2];
      LPointsY[1] = e[3];
    }
    // A scale of 0 (an empty field) or one that cannot be divided by is not taken.
    if (p.Fl_Echelle_Change) Ech_Obj = p.Echelle_Lue(Ech_Obj);
  });
}
