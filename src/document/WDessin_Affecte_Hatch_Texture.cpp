// The selection takes, changes or loses a hatch or a texture, as the
// attribute palette and its chooser ask. No stroke is computed here: each
// object's strokes are marked stale and built again at its next drawing.
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"

void WDessin::Affecte_Hatch_Texture(const Ref<THachure>& hatch, const Ref<TTexture>& texture,
                                    double scale, double width) {
  Guarded("WDessin:Affecte_Hatch_Texture", [&] {
    DocumentEdit edit(*this);
    if (NbSelected < 1) return;
    const bool removal = !hatch && !texture && scale < 0 && width < 0;
    const double s0 = scale < 0 ? 1 : scale;
    const double w0 = width < 0 ? Module1::Epaisseur_Hachure : width;
    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
      if (removal) {
        o.Set_mType_Hatch(nullptr);
        o.Set_mType_Texture(nullptr);
        o.Set_ep_Hatch(w0);
        o.Set_textureScale(s0);
        o.Stale_FillStrokes();
      } else {
        o.Set_mObj_Texture(nullptr);
        const double s = scale == 0 ? o.textureScale() : s0;
        const double w = width == 0 ? o.ep_Hatch() : w0;
        if (hatch || texture) {
          if (hatch)
            o.Affecte_Hatch(hatch, w);
          else
            o.Affecte_Hatch(0, 0, 0, 0, 0, 0, w);
          // Given with a hatch, the texture replaces it.
          o.Affecte_Texture(texture, s, w);
        } else {
          o.Set_ep_Hatch(w);
          o.Set_textureScale(s);
          o.Stale_FillStrokes();
        }
      }
      o.Mark_StrokeBase();
    }
    Update_Mouse_Cursor();
    // The objects changed in place: the step the picture follows.
    edit.Selection_Touched();
  });
}
