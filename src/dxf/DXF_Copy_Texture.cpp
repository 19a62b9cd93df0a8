// A block hatch fill (free strokes) copied stroke end by stroke end.
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_Texture.h"

namespace DXF_Module {

bool Copy_Texture(const Expansion& e, const Objet_Texture& o) {
  auto copy = Objet_Dessin::Make<Objet_Texture>();
  const long n = o.Tabx.LastIndex();
  copy->Tabx.vec().reserve(static_cast<std::size_t>(n + 1));
  copy->Taby.vec().reserve(static_cast<std::size_t>(n + 1));
  for (long k = 0; k <= n; ++k) {
    const double x = e.X(o.Tabx[k], o.Taby[k]);
    const double y = e.Y(o.Taby[k]);
    if (!e.Kept(x, y)) return false;
    copy->Tabx.Append(x);
    copy->Taby.Append(y);
  }
  copy->Ep_Trait = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight);
  copy->Ech_Obj = DXF_Echelle;
  WDessin& d = Drawing();
  if (e.block.Strokes_Folded) {
    // Folded from lines: coloured as the copies of those lines would be.
    const Layer& active = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
    const Copy_Colour_Ref c = Copy_Colour(o, e.ins);
    copy->CLine = active.Fl_Color ? active.Couleur : c.index;
    copy->hexColorLine = active.Fl_Color ? QString(active.hexCouleur) : c.hex;
  }
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Append(copy);
  return true;
}

}  // namespace DXF_Module
