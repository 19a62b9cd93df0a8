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
      mType_Hatch ? Module1::do_HachureRect(Min_x, Min_y, Max_x, Max_y, mType_Hatch, textureScale)
                  : Module1::do_TextureRect(Min_x, Min_y, Max_x, Max_y, mType_Texture, textureScale);
  // No list (a hatch without a family) counts as a list without segments.
  if (segments) {
    if (ovalClip)
      Module1::do_CutTextureWithOval(*segments, Self(), false, true, 0.0001);
    else
      Module1::do_CutTextureWithRect(*segments, Self(), false, true, 0.0001);
  }
  Ref<Objet_Texture> strokes;
  // Fewer than two segments make no stroke set, and an earlier one is
  // dropped rather than drawn for the new shape.
  if (segments && segments->Count() >= 2) {
    strokes = Objet_Dessin::Make<Objet_Texture>(nullptr);
    strokes->Ep_Trait = ep_Hatch;
    strokes->Ech_Obj = Ech_Obj;
    strokes->Num_Layer = Num_Layer;
    strokes->CLine = CLine;
    strokes->TrLine = TrLine;
    strokes->hexColorLine = hexColorLine;
    for (const TLine& s : *segments) {
      strokes->Tabx.Append(s.Pt1X);
      strokes->Tabx.Append(s.Pt2X);
      strokes->Taby.Append(s.Pt1Y);
      strokes->Taby.Append(s.Pt2Y);
    }
  }
  mObj_Texture = strokes;
  baseX0 = Min_x;
  baseY0 = Min_y;
  baseX1 = Max_x;
  baseY1 = Max_y;
}
