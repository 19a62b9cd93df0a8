// The order of the factory fill, the scalar settings, the constrained angles,
// the line widths and the text sizes.
#include "core/FactoryDefaults.h"

#include "core/Module1.h"

namespace FactoryDefaults {

void Init_Defaut() {
  Guarded("App1:Init_Defaut", [] {
    Init_LeaderTool();
    Init_ConstrainAngles();
    Init_DashPatterns();
    Init_ArrowHeads();
    Init_Hatches();
    Init_Textures();
    Init_LineWidths();
    Init_Settings();
    Init_TextSizes();
    Init_ScrollBarSpeed();
    Init_ComposedLines();
  });
}

void Fill_Empty_Slots() {
  for (Ref<THachure>& hatch : Module1::Tab_Hachure)
    if (!hatch) hatch = Ref<THachure>::make();
  for (Ref<TTexture>& texture : Module1::Tab_Textures)
    if (!texture) texture = Ref<TTexture>::make();
}

void Init_LeaderTool() {
  using namespace Module1;
  // The head must exist already: start-up makes it before the fill.
  PTTA_Fleche->Affecte(2, 8, 25);
  PTTA_LineSize = 0.25;
  PTTA_Type = 1;
  PTTA_TextSize = 12;
}

void Init_ConstrainAngles() {
  for (double angle : {0, 45, 90, 135}) Module1::Tab_ConstrainAngle.Append(angle);
}

void Init_LineWidths() {
  // Index 9 is the custom width; the menus offer 0 to 8.
  const double widths[10] = {0.25, 0.75, 1, 1.25, 2, 3, 4, 6, 8, 0};
  for (long i = 0; i <= 9; ++i) Module1::Tab_LSize[i] = widths[i];
}

void Init_Settings() {
  using namespace Module1;
  Epaisseur_Hachure = 0.25;
  OptionToolCutLine = 3;
  Option_PasteSpecial = 1;
  Pallet_Tranparency = 0.9;
  fl_Log_Saved_Files = false;
  DLayers_H = 430;
  fl_AttirExt = true;
}

void Init_TextSizes() {
  // Index 9 is the custom size; the menus offer 0 to 8.
  const std::int64_t sizes[10] = {9, 10, 12, 14, 18, 20, 24, 36, 42, 0};
  for (long i = 0; i <= 9; ++i) Module1::Tab_TSize[i] = sizes[i];
}

void Init_ScrollBarSpeed() { Module1::scrollbarSpeed = 40; }

}  // namespace FactoryDefaults
