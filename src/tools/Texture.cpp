// Action > Textures: the closed shapes of the selection filled with a
// texture tile laid in columns and rows and trimmed to each outline, one
// new stroke object per filled shape, a shape inside another left as a
// hole. The new objects end the active layer's run, selected, as one undo
// step.
#include <cmath>

#include "core/Module1.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "document/TextureChooser.h"
#include "document/WDessin.h"
#include "geometry/TextureTiles.h"
#include "platform/Numbers.h"
#include "tools/FillOutlines.h"
#include "tools/Hatches.h"

double Hatches::DoTexture(WDessin& d, const Ref<TTexture>& texture, double scale) {
  FillOutlines fill(d);
  fill.Prepare();
  const std::vector<std::int64_t>& shapes = fill.Shapes();

  // Refused before anything is laid: a tile tiny beside its shape would
  // make strokes without end. Counted over the shapes as they will be
  // filled, since selected lines may close a figure far larger than any
  // one of them.
  const TTexture& t = *texture;
  const double sx = t.PasdeduplicationX * scale;
  const double sy = t.PasdeduplicationY * scale;
  const double lines = double(t.TabLines.LastIndex() + 1);
  double total = 0;
  bool within = true;
  for (const std::int64_t s : shapes) {
    const Objet_Dessin& o = *d.Liste_Objet[s];
    const double n =
        Module1::TextureRectSegments(o.Max_x - o.Min_x, o.Max_y - o.Min_y, sx, sy, lines);
    total += n;
    within = within && Module1::WithinSegmentCap(n);
  }
  if (!within) {
    fill.Finish();
    return total;
  }

  for (std::size_t k = 0; k < shapes.size(); ++k) {
    if (fill.IsHole(k)) continue;
    const Objet_Dessin& o = *d.Liste_Objet[shapes[k]];
    Hatches::Texture_Rect(d, o.Min_x, o.Min_y, o.Max_x, o.Max_y, texture, scale, shapes[k]);
    fill.CutOthers(k);
    fill.Keep_Strokes(*d.Liste_Objet[shapes[k]]);
  }
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  fill.Finish();
  return 0;
}

void Hatches::Dialog_Textures(WDessin& d) {
  Guarded("WDessin:Dialog_Textures", [&] {
    Module1::fl_EditHT = false;
    // A fresh chooser each time, read once it has ended.
    DialogTexture chooser;
    chooser.ShowModal();
    if (!chooser.IsOK) return;
    const Ref<TTexture> texture = Module1::Tab_Textures[static_cast<long>(chooser.STex)];
    // The preview's own reading of the scale field: 1 unless above 0. A
    // scale beyond the doubles would place every copy at no number.
    double scale = chooser.PreviewScale();
    if (!std::isfinite(scale)) scale = 1;
    Module1::Epaisseur_Hachure =
        Numbers::ValTyped(chooser.EditField4).value_or(Module1::Epaisseur_Hachure);
    Hatches::Texture_Selection(d, texture, scale);
  });
}

void Hatches::Texture_Selection(WDessin& d, const Ref<TTexture>& texture, double scale) {
  Guarded("WDessin:Dialog_Textures", [&] {
    if (Fill_Finds_Nothing(d)) {
      RunFillOfNothing(d, "WDessin:DoTextures", FillPalette::Always);
      return;
    }
    double refused = 0;
    RunFillCommand(d, "WDessin:DoTextures", FillPalette::Always, [&] {
      refused = Hatches::DoTexture(d, texture, scale);
      return refused == 0;
    });
    if (refused != 0)
      TellFillRefused(Translation::dc_TooManyTextureStrokes(), refused,
                      double(Module1::MaxSegments));
  });
}
