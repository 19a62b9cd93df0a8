#include "objects/Objet_Texture.h"

Objet_Texture::Objet_Texture(const Ref<Objet_Dessin>& source) : Objet_Dessin(source) {
  const Ref<Objet_Texture> src = source.as<Objet_Texture>();
  if (!src) return;
  Guarded("Objet_Texture:Constructor", [&] {
    const long last = src->Tabx.LastIndex();
    Tabx.Redim(last);
    Taby.Redim(last);
    for (long i = 0; i <= last; ++i) {
      Tabx[i] = src->Tabx[i];
      Taby[i] = src->Taby[i];
    }
  });
}

void Objet_Texture::Min_Max() {
  Guarded("Objet_Texture:Min_Max", [&] {
    Min_x = 100000000;
    Min_y = 100000000;
    Max_x = 0;
    Max_y = 0;
    for (long i = 0; i <= Tabx.LastIndex(); ++i) {
      if (Tabx[i] < Min_x) Min_x = Tabx[i];
      if (Taby[i] < Min_y) Min_y = Taby[i];
      if (Tabx[i] > Max_x) Max_x = Tabx[i];
      if (Taby[i] > Max_y) Max_y = Taby[i];
    }
    LPointsX[0] = Min_x;
    LPointsY[0] = Min_y;
    LPointsX[1] = Max_x;
    LPointsY[1] = Max_y;
  });
}
