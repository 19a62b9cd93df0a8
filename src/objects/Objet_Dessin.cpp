#include "objects/Objet_Dessin.h"

#include "objects/Objet_Texture.h"

Objet_Dessin::Objet_Dessin(const Ref<Objet_Dessin>& source) {
  if (!source) return;
  Guarded("Objet_Dessin:Constructor", [&] {
    const Objet_Dessin& s = *source;
    CFond = s.CFond;
    CLine = s.CLine;
    Ech_Obj = s.Ech_Obj;
    Ep_Trait = s.Ep_Trait;
    hexColorBack = s.hexColorBack;
    hexColorLine = s.hexColorLine;
    isGrouped = s.isGrouped;
    if (isGrouped) {
      for (long i = 0; i <= s.Num_Group.LastIndex(); ++i) Num_Group.Append(s.Num_Group[i]);
    }
    isLocked = false;
    isModif = false;
    // A dash pattern travels with its own record; without one the copy is solid.
    isPointille = false;
    isRempli = s.isRempli;
    isSelected = false;
    LPointsX[0] = s.LPointsX[0];
    LPointsY[0] = s.LPointsY[0];
    LPointsX[1] = s.LPointsX[1];
    LPointsY[1] = s.LPointsY[1];
    Max_x = s.Max_x;
    Max_y = s.Max_y;
    Min_x = s.Min_x;
    Min_y = s.Min_y;
    Num_Layer = s.Num_Layer;
    TrFond = s.TrFond;
    TrLine = s.TrLine;
    x_modif = -1;
    y_modif = -1;
  });
}

void Objet_Dessin::Min_Max() {
  Max_x = Min_x = LPointsX[0];
  Max_y = Min_y = LPointsY[0];
  if (LPointsX[1] > Max_x) Max_x = LPointsX[1];
  if (LPointsY[1] > Max_y) Max_y = LPointsY[1];
  if (LPointsX[1] < Min_x) Min_x = LPointsX[1];
  if (LPointsY[1] < Min_y) Min_y = LPointsY[1];
}

void Objet_Dessin::Rotate(double, double, double) {}

double Objet_Dessin::Longueur_Objet(double) { return -1; }

std::int64_t Objet_Dessin::LastGroupNumber() const {
  const long last = Num_Group.LastIndex();
  if (last < 0) return -1;
  return Num_Group[last];
}
