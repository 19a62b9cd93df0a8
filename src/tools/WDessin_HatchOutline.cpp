// The hatch sweeps cut to one object's outline: the box sweep over the
// object's bounds, then the window's clipping with the object alone
// selected, keeping what lies inside.
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"

namespace {

// Margin of the polygon and spline sweeps, so that every swept line starts
// and ends outside the outline.
constexpr double kSweepMargin = 5;

}  // namespace

void WDessin::Hachure_Polygon(double x1, double y1, double x2, double y2, double angle1,
                              double space1, double space2, double angle2, double space3,
                              double space4, std::int64_t index, double mx, double my) {
  Guarded("WDessin:Hachure_Polygon", [&] {
    Hachure_Rect(x1 - kSweepMargin - mx, y1 - kSweepMargin - my, x2 + kSweepMargin + mx,
                 y2 + kSweepMargin + my, angle1, space1, space2, angle2, space3, space4);
    {
      DocumentEdit edit(*this, DocumentEdit::Quiet);
      edit.Resize_Selection(1);
      edit.Select_At(1, index);
    }
    Liste_Objet[index]->isSelected = true;
    CutTexturewithRO(false, true);
    Liste_Objet[index]->isSelected = false;
    DocumentEdit(*this, DocumentEdit::Quiet).Resize_Selection(0);
  });
}

void WDessin::Hachure_Spline(double x1, double y1, double x2, double y2, double angle1,
                             double space1, double space2, double angle2, double space3,
                             double space4, std::int64_t index) {
  Guarded("WDessin:Hachure_Spline", [&] {
    Hachure_Rect(x1 - kSweepMargin, y1 - kSweepMargin, x2 + kSweepMargin, y2 + kSweepMargin, angle1,
                 space1, space2, angle2, space3, space4);
    Selectionne_Objet(index, false);
    CutTexturewithRO(false, true);
    Liste_Objet[index]->isSelected = false;
    DocumentEdit(*this, DocumentEdit::Quiet).Resize_Selection(0);
  });
}

void WDessin::Hachure_Arc(double x1, double y1, double x2, double y2, double angle1, double space1,
                          double space2, double angle2, double space3, double space4,
                          std::int64_t index) {
  Guarded("WDessin:Hachure_Arc", [&] {
    Hachure_Rect(x1, y1, x2, y2, angle1, space1, space2, angle2, space3, space4);
    Selectionne_Objet(index, false);
    CutTexturewithRO(false, true);
    Liste_Objet[index]->isSelected = false;
    DocumentEdit(*this, DocumentEdit::Quiet).Resize_Selection(0);
  });
}
