// The hatch sweeps cut to one object's outline: the box sweep over the
// object's bounds, then the window's clipping with the object alone
// selected, keeping what lies inside.
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "tools/Hatches.h"
#include "tools/TextureClip.h"

namespace {

// Margin of the polygon and spline sweeps, so that every swept line starts
// and ends outside the outline.
constexpr double kSweepMargin = 5;

}  // namespace

void Hatches::Hachure_Polygon(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                              double space1, double space2, double angle2, double space3,
                              double space4, std::int64_t index, double mx, double my) {
  Guarded("WDessin:Hachure_Polygon", [&] {
    Hatches::Hachure_Rect(d, x1 - kSweepMargin - mx, y1 - kSweepMargin - my, x2 + kSweepMargin + mx,
                          y2 + kSweepMargin + my, angle1, space1, space2, angle2, space3, space4);
    {
      DocumentEdit edit(d, DocumentEdit::Quiet);
      edit.Resize_Selection(1);
      edit.Select_At(1, index);
    }
    d.Liste_Objet[index]->isSelected = true;
    TextureClip::CutTexturewithRO(d, false, true);
    d.Liste_Objet[index]->isSelected = false;
    DocumentEdit(d, DocumentEdit::Quiet).Resize_Selection(0);
  });
}

void Hatches::Hachure_Spline(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                             double space1, double space2, double angle2, double space3,
                             double space4, std::int64_t index) {
  Guarded("WDessin:Hachure_Spline", [&] {
    Hatches::Hachure_Rect(d, x1 - kSweepMargin, y1 - kSweepMargin, x2 + kSweepMargin,
                          y2 + kSweepMargin, angle1, space1, space2, angle2, space3, space4);
    d.Selectionne_Objet(index, false);
    TextureClip::CutTexturewithRO(d, false, true);
    d.Liste_Objet[index]->isSelected = false;
    DocumentEdit(d, DocumentEdit::Quiet).Resize_Selection(0);
  });
}

void Hatches::Hachure_Arc(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                          double space1, double space2, double angle2, double space3, double space4,
                          std::int64_t index) {
  Guarded("WDessin:Hachure_Arc", [&] {
    Hatches::Hachure_Rect(d, x1, y1, x2, y2, angle1, space1, space2, angle2, space3, space4);
    d.Selectionne_Objet(index, false);
    TextureClip::CutTexturewithRO(d, false, true);
    d.Liste_Objet[index]->isSelected = false;
    DocumentEdit(d, DocumentEdit::Quiet).Resize_Selection(0);
  });
}
