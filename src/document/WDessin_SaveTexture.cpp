// The texture-editing drawing stored back into its texture: the tile from
// its rectangle, the segments from its lines, relative to the tile's first
// corner. The drawing itself is only read.
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "platform/Services.h"

bool WDessin::DoSaveTexture() {
  return Guarded("WDessin:DoSaveTexture", false, [&] {
    const std::int64_t n = file.Texture_Edited;
    if (n < 0 || n > 35) throw OutOfBoundsException();
    const Ref<TTexture> record = Module1::Tab_Textures[static_cast<long>(n)];
    TTexture& texture = *record;

    // The last rectangle in list order is the tile.
    bool tile = false;
    double ox = 0, oy = 0, stepX = 0, stepY = 0;
    for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
      const Ref<Objet_Dessin>& o = Liste_Objet[i];
      if (!o.as<Objet_Rect>()) continue;
      ox = o->LPointsX[0];
      oy = o->LPointsY[0];
      stepX = o->LPointsX[1] - ox;
      stepY = o->LPointsY[1] - oy;
      tile = true;
    }
    if (!tile) {
      Services& ui = Services::instance();
      ui.Beep();
      ui.Beep();
      ui.ShowMessage("Rectangle no found");
      return false;
    }
    // Changed in place: the filled objects share the record.
    texture.PasdeduplicationX = stepX;
    texture.PasdeduplicationY = stepY;
    texture.TabLines.clear();
    for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
      const Ref<Objet_Dessin>& o = Liste_Objet[i];
      if (!o.as<Objet_Line>()) continue;
      texture.New_Line(o->LPointsX[0] - ox, o->LPointsY[0] - oy, o->LPointsX[1] - ox,
                       o->LPointsY[1] - oy);
    }

    // Shapes filled with it, in every open drawing, lay their strokes anew;
    // their reach may change, so such a drawing is redrawn whole.
    for (WDessin* d : DocumentHost::instance().Open_Drawings()) {
      if (!d) continue;
      bool any = false;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const Ref<Objet_Dessin>& o = d->Liste_Objet[i];
        if (o && o->mType_Texture() == record) {
          o->Stale_FillStrokes();
          any = true;
        }
      }
      if (any) {
        d->Objects_Changed();
        d->Everything_Changed();
        d->view().RefreshCanvas();
      }
    }
    return true;
  });
}
