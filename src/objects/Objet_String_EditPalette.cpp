// A text's numbers in the edit palette: the edges of its bounds, its width
// and height, its angle and its scale; typed values move the box, change
// its width and angle, and take a new scale. The height follows the lines.
#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "objects/EditPaletteValues.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_String.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"

double Objet_String::Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                                     double dxOrigine, double dyOrigine, bool invertY) {
  // Callers make the answer the drawing's scale, which must stay positive.
  const double fallback = Ech_Obj > 0 && std::isfinite(Ech_Obj) ? Ech_Obj : 1;
  return Guarded("Objet_String:Affiche_Donnees", fallback, [&] {
    Edit_Palette& pal = Edit_Palette::Current();
    pal.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    double c = 0, f = 0;
    Module1::Calcul_Coef_Ech_LUnite(c, f, unite, Ech_Obj, false);
    const double x1 = (Min_x - dxOrigine) * c * f;
    const double x2 = (Max_x - dxOrigine) * c * f;
    double y1, y2, A;
    if (!invertY) {
      y1 = (Min_y - dyOrigine) * c * f;
      y2 = (Max_y - dyOrigine) * c * f;
    } else {
      y1 = (dyOrigine - Min_y) * c * f;
      y2 = (dyOrigine - Max_y) * c * f;
    }
    // As the user sees it, turning the other way with the Y axis inverted;
    // within one turn, from 0 up to 360 (an unturned text reads 0 either
    // way, as a box does).
    A = std::fmod(invertY ? 360 - angle : angle, 360.0);
    if (A < 0) A += 360;
    const double w = x2 - x1;
    const double h = y2 - y1;

    pal.Label15.Text = Translation::dc_Text();
    pal.UpDownArrows1.Visible = false;
    // Laid out at every display: point-list objects share the text's code,
    // and what they or a composed line showed below must not stay.
    pal.Type_LastObject = 5;
    pal.SegmentEdit = 0;
    pal.PolyEdit = nullptr;
    pal.Label1.Text = "x1 =";
    pal.Label2.Text = "y1 =";
    pal.Label3.Text = "x2 =";
    pal.Label4.Text = "y2 =";
    pal.Label5.Text = "w =";
    pal.Label6.Text = "h =";
    pal.Label7.Text = "";
    pal.Label20.Text = "A =";
    pal.EditField3.Visible = true;
    pal.EditField4.Visible = true;
    pal.EditField5.Visible = true;
    pal.EditField6.Visible = false;
    pal.EditField7.Visible = false;
    pal.EditField9.Visible = true;
    pal.EditField10.Visible = false;
    for (PaletteLabel* l :
         {&pal.Label24, &pal.Label17, &pal.Label27, &pal.Label26, &pal.Label25, &pal.Label18})
      l->Text.clear();

    PaletteLabel* labels[] = {&pal.Label8,  &pal.Label9,  &pal.Label10,
                              &pal.Label11, &pal.Label12, &pal.Label13};
    const double values[] = {x1, y1, x2, y2, w, h};
    for (int i = 0; i < 6; ++i)
      OwnDrawing::LengthText(*this, values[i], unite, decimals, labels[i]->Text);
    pal.Label14.Text = "";

    if (uniteAngle == 1)
      A = A / 180 * 3.141592653589793;
    else if (uniteAngle == 3)
      A = 200 * A / 180;
    pal.Label21.Text = Module1::rtoa(A, decimals, false);
    pal.Update_Date_Layer(Num_Layer);
    return Ech_Obj;
  });
}

std::array<double, 5> Objet_String::Typed_Place(double coef, double factor, double dxOrigine,
                                                double dyOrigine, bool invertY,
                                                double unite) const {
  const Edit_Palette& pal = Edit_Palette::Current();
  const EditPaletteValues::Reader E(coef, factor, unite);
  std::array<double, 5> out{LPointsX[0], LPointsY[0], LPointsX[1], LPointsY[1], angle};
  auto& [x0, y0, x1, y1, a] = out;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const QString ty1 = EditPaletteValues::YText(pal.EditField2.Text, invertY);
  const QString ty2 = EditPaletteValues::YText(pal.EditField4.Text, invertY);
  if (!pal.EditField1.Text.isEmpty()) {
    x0 = E(x0, pal.EditField1.Text, dxOrigine);
    x1 = x0 + dx;
  }
  if (!pal.EditField2.Text.isEmpty()) {
    y0 = E(y0, ty1, dyOrigine);
    y1 = y0 + dy;
  }
  if (!pal.EditField3.Text.isEmpty()) {
    x1 = E(x1, pal.EditField3.Text, dxOrigine);
    x0 = x1 - dx;
  }
  if (!pal.EditField4.Text.isEmpty()) {
    y1 = E(y1, ty2, dyOrigine);
    y0 = y1 - dy;
  }
  if (!pal.EditField5.Text.isEmpty()) {
    const double w = E(dx, pal.EditField5.Text, 0);
    x1 = x0 + w;
  }
  if (!pal.EditField9.Text.isEmpty()) {
    double t = a;
    if (invertY) {
      t = 360 - a;
      while (t > 360) t -= 360;
    }
    a = OwnDrawing::Lit_Donnee_Angle(*this, pal.EditField9.Text, t);
    // 0 typed is the unturned text, whose angle is exactly 0.
    if (invertY) a = a == 0 ? 0 : 360 - a;
  }
  return out;
}

bool Objet_String::Typed_Within_Reach(double coef, double factor, double dxOrigine,
                                      double dyOrigine, bool invertY, double unite) const {
  return Guarded("Objet_String:Typed_Within_Reach", false, [&] {
    const auto p = Typed_Place(coef, factor, dxOrigine, dyOrigine, invertY, unite);
    return EditPaletteValues::InReach({p[0], p[1], p[2], p[3]});
  });
}

void Objet_String::Lit_Data_EditPalet(double coef, double factor, double dxOrigine,
                                      double dyOrigine, bool invertY, double unite) {
  Guarded("Objet_String:Lit_Data_EditPalet", [&] {
    const Edit_Palette& pal = Edit_Palette::Current();
    const auto p = Typed_Place(coef, factor, dxOrigine, dyOrigine, invertY, unite);
    if (EditPaletteValues::InReach({p[0], p[1], p[2], p[3]})) {
      LPointsX[0] = p[0];
      LPointsY[0] = p[1];
      LPointsX[1] = p[2];
      LPointsY[1] = p[3];
      angle = p[4];
    }
    if (pal.Fl_Echelle_Change) {
      // A scale of 0, below 0 or not a number would later be divided by:
      // the previous scale stays.
      Ech_Obj = pal.Echelle_Lue(Ech_Obj);
    }
    Min_Max();
  });
}
