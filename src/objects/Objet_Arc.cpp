#include "objects/Objet_Arc.h"

Objet_Arc::Objet_Arc(const Ref<Objet_Dessin>& source) : Objet_Dessin(source) {
  const Ref<Objet_Arc> arc = source.as<Objet_Arc>();
  if (!arc) return;
  Guarded("Objet_Arc:Constructor", [&] {
    Option1 = arc->Option1;
    LPointsX.Append(arc->LPointsX[2]);
    LPointsY.Append(arc->LPointsY[2]);
  });
}
