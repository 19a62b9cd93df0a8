// The base record every object appends last to an undo snapshot, and the
// dash-pattern block the dashed kinds write among their own values.
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Objet_Dessin.h"
#include "objects/Undo_Data.h"

// Values go into separate lists by type, so a reader must take each list in this same order. Group
// numbers follow their last index, not their count: three groups write 2, then three numbers.
void Objet_Dessin::WriteUndo_Common(Undo_Data& data) {
  data.UD_TabBoolean.Append(isGrouped);
  if (isGrouped) {
    const long n = Num_Group.LastIndex();
    data.UD_TabInteger.Append(n);
    for (long i = 0; i <= n; ++i) data.UD_TabInteger.Append(Num_Group[i]);
  }
  data.UD_TabInteger.Append(Num_Layer);
  data.UD_TabBoolean.Append(isLocked);
  data.UD_TabString.Append(hexColorBack);
  data.UD_TabString.Append(hexColorLine);
}

// After the common part, an integer tells which fill values follow: 0 none, 1 hatch, 2 texture. A
// hatch wins if both are set.
void Objet_Dessin::WriteUndo(Undo_Data& data) {
  WriteUndo_Common(data);
  if (!mType_Hatch() && !mType_Texture()) {
    data.UD_TabInteger.Append(0);
    return;
  }
  if (mType_Hatch()) {
    const THachure& h = *mType_Hatch();
    data.UD_TabInteger.Append(1);
    for (double v :
         {ep_Hatch(), textureScale(), h.Angle1, h.Space1, h.Space2, h.Angle2, h.Space3, h.Space4})
      data.UD_TabDouble.Append(v);
    return;
  }
  const TTexture& t = *mType_Texture();
  data.UD_TabInteger.Append(2);
  for (double v : {ep_Hatch(), textureScale(), t.PasdeduplicationX, t.PasdeduplicationY})
    data.UD_TabDouble.Append(v);
  const long m = t.TabLines.LastIndex();
  // The last index again: 1 announces two lines, hence eight doubles.
  data.UD_TabInteger.Append(m);
  for (long i = 0; i <= m; ++i) {
    const TLine& s = t.TabLines[i];
    for (double v : {s.Pt1X, s.Pt1Y, s.Pt2X, s.Pt2Y}) data.UD_TabDouble.Append(v);
  }
}

// An undashed object still writes one false, which keeps the boolean list in step; SPointille must
// exist whenever isPointille is set.
void Objet_Dessin::WriteUndo_Pointille(Undo_Data& data) {
  if (isPointille)
    SPointille->Enregistre_Undo(data);
  else
    data.UD_TabBoolean.Append(false);
}
