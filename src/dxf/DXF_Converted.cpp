// Reading what the converter made of a pattern HATCH: the strokes of the
// pattern are the LINE entities of its Release 12 output, gathered into one
// texture object (in drawing units for the drawing, as the file has them for
// a block definition).
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "objects/Objet_Texture.h"

namespace DXF_Module {

Ref<Objet_Texture> Texture_Of_Lines(PairReader& in, bool blockForm, std::int64_t& layer) {
  auto texture = Objet_Dessin::Make<Objet_Texture>();
  const auto x = [&](double v) { return blockForm ? v : v / Coef_Ech; };
  const auto y = [&](double v) { return blockForm ? v : -v / Coef_Ech; };
  bool any = false;
  while (!in.AtEnd()) {
    in.Read();
    if (blockForm && in.LVariant1 == 8) {
      layer = Find_Block_Layer(in.LVariant2);
      continue;
    }
    if (in.LVariant1 != 0 || !in.Is("LINE")) continue;
    do {
      in.Read();
    } while (in.LVariant1 != 10 && !in.AtEnd());
    // The four pairs after the start's x are taken by their place.
    texture->Tabx.Append(x(in.Num()));
    in.Read();
    texture->Taby.Append(y(in.Num()));
    in.Read();
    in.Read();
    texture->Tabx.Append(x(in.Num()));
    in.Read();
    texture->Taby.Append(y(in.Num()));
    any = true;
  }
  // An output without strokes would add an empty texture: nothing instead.
  return any ? texture : Ref<Objet_Texture>();
}

}  // namespace DXF_Module
