// The fill strokes of a closed box shape: the hatch or texture turned into
// segments over the bounds and clipped to the shape, made again by every
// edit that gives the box a new shape (Min_Max) or a new fill.
#include "geometry/Fill_Oval.h"
#include "geometry/Fill_Rect.h"
#include "geometry/Fill_RectClip.h"
#include "objects/Objet_4Poignees.h"

void Objet_4Poignees::Update_FillStrokes() { Build_BoxFillStrokes(false); }

void Objet_4Poignees::Build_BoxFillStrokes(bool ovalClip) {
  if (!mType_Hatch() && !mType_Texture()) {
    Set_mObj_Texture(nullptr);
    return;
  }
  // The clipping reads the turned corners.
  if (LocalPointsX.Count() < 5) Calcul_Sommets();
  // A hatch wins over a texture.
  const Ref<Module1::TLineList> segments =
      mType_Hatch()
          ? Module1::do_HachureRect(Min_x, Min_y, Max_x, Max_y, mType_Hatch(), textureScale())
          : Module1::do_TextureRect(Min_x, Min_y, Max_x, Max_y, mType_Texture(), textureScale());
  // No list (a hatch without a family) counts as a list without segments.
  if (segments) {
    if (ovalClip)
      Module1::do_CutTextureWithOval(*segments, Self(), false, true, 0.0001);
    else
      Module1::do_CutTextureWithRect(*segments, Self(), false, true, 0.0001);
  }
  Keep_FillStrokes(segments.get());
}
