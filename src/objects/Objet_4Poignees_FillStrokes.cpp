// The fill strokes of a closed box shape: the hatch or texture turned into
// segments over the bounds, clipped to the shape and kept as a stroke set
// until points 0 and 1 move.
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Texture.h"
#include "tools/Fill_Oval.h"
#include "tools/Fill_Rect.h"
#include "tools/Fill_RectClip.h"

void Objet_4Poignees::Update_FillStrokes(bool ovalClip) {
  if (!mType_Hatch && !mType_Texture) return;
  if (mObj_Texture && LPointsX[0] == baseX0 && LPointsY[0] == baseY0 && LPointsX[1] == baseX1 &&
      LPointsY[1] == baseY1)
    return;
  // A hatch wins over a texture.
  const Ref<Module1::TLineList> segments =
      mType_Hatch
          ? Module1::do_HachureRect(Min_x, Min_y, Max_x, Max_y, mType_Hatch, textureScale)
          : Module1::do_TextureRect(Min_x, Min_y, Max_x, Max_y, mType_Texture, textureScale);
  // No list (a hatch without a family) counts as a list without segments.
  if (segments) {
    if (ovalClip)
      Module1::do_CutTextureWithOval(*segments, Self(), false, true, 0.0001);
    else
      Module1::do_CutTextureWithRect(*segments, Self(), false, true, 0.0001);
  }
  Keep_FillStrokes(segments.get());
}
