// Shared by the preferences tests: a start-up state with filled style tables
// (values of their own, unlike the factory ones, so that a test sees what the
// file changed) and a host that records what the preferences reader asks of
// windows and menus.
#pragma once

#include <QtCore/QStringList>

#include "core/Module1.h"
#include "core/PrefsHost.h"

namespace PrefsTestState {

// A state as start-up leaves it before the preferences, with its own tables.
inline void Reset() {
  using namespace Module1;
  // Init_Globals comes first because the lines below overwrite what it sets. Called last, it would
  // put the start values back, for instance type 0 in PTTA_Fleche.
  Init_Globals();
  // The bounds of this loop and the next three match the table lengths 10, 16, 20 and 36. Fresh
  // objects keep one test's edits to an entry out of the next test.
  for (long i = 0; i <= 9; ++i) {
    Tab_Pointille[i] = Ref<TPointille>::make();
    Tab_Pointille[i]->Name = QString("Dash %1").arg(i);
    // The first number tells the entries apart: Dash 0 gets {1, 2, 1, 1} and Dash 9 gets {10, 2,
    // 1, 1}.
    Tab_Pointille[i]->Affecte({double(i + 1), 2, 1, 1});
  }
  for (long i = 0; i <= 15; ++i) {
    Tab_Fleche[i] = Ref<TArrow>::make();
    // The first argument starts over after eight entries, so entries 0 and 8 are filled alike.
    Tab_Fleche[i]->Affecte(i % 8, 6, 20);
  }
  for (long i = 0; i <= 19; ++i) {
    Tab_Hachure[i] = Ref<THachure>::make();
    Tab_Hachure[i]->Affecte(double(i * 15), 4, 0, i % 2 == 0);
  }
  for (long i = 0; i <= 35; ++i) {
    Tab_Textures[i] = Ref<TTexture>::make();
    Tab_Textures[i]->PasdeduplicationX = 10 + i;
    Tab_Textures[i]->PasdeduplicationY = 8;
    // Textures get 0, 1 or 2 lines in turn, so the table also holds textures without lines. Entry
    // 2 gets (0, 0, 5, 0.5) and (0, 1, 5, 1.5).
    for (long k = 0; k < i % 3; ++k) Tab_Textures[i]->New_Line(0, k, 5, k + 0.5);
  }
  for (long i = 0; i <= 9; ++i) {
    Tab_LSize[i] = 0.25 * double(i + 1);
    Tab_TSize[i] = 9 + i;
  }
  Tab_ConstrainAngle = CheckedArray<double>{0, 15, 30, 45, 60, 90};
  Tab_ConstrainAngle_niso.clear();
  PTTA_Fleche->Affecte(2, 8, 20);
  PTTA_LineSize = 0.25;
  PTTA_TextSize = 12;
  PTTA_Type = 1;
  Epaisseur_Hachure = 0.25;
  OptionToolCutLine = 3;
  Option_PasteSpecial = 1;
  Pallet_Tranparency = 0.9;
  DLayers_H = 430;
  fl_AttirExt = true;
  scrollbarSpeed = 40;
  coef_DimUI = 1.0;
  WDleft = WDtop = WDwidth = WDheight = 0;
  DTools_X = 5, DTools_Y = 25, DAttribut_Palette_X = 340, DAttribut_Palette_Y = 555;
  DText_Palette_X = 60, DText_Palette_Y = 385, DEdit_X = 350, DEdit_Y = 765;
  DAttir_X = 60, DAttir_Y = 310, DLayers_X = 35, DLayers_Y = 555;
  DMousePos_X = 482, DMousePos_Y = 269, DScriptTools_X = 2, DScriptTools_Y = 310;
  DScriptEdit_X = DScriptEdit_Y = 0, DLibrary_x = 479, DLibrary_y = 45;
  DLibrary_w = DLibrary_h = 0, DCommand_Line_X = DCommand_Line_Y = 0;
  fl_AttirCentre = fl_AttirGrille = true;
  fl_AttirInters = fl_AttirPerp = fl_AttirTang = false;
  g_DimToolChanfrein = g_DimToolConge = 50.0;
  OptionToolChanfrein = OptionToolConge = 0;
  OptionToolCutSecondLine = fl_OptionToolScissor = true;
  fl_Parallel_on_ActiveLayer = false;
  g_para_DecalIn = 50.0, g_para_DecalOut = 30.0;
  g_para_NbFoisIn = g_para_NbFoisOut = g_para_number = 1;
  g_para_offset = 0.0, g_para_option = g_para_modeStatic = 0;
  fl_Vectorize = fl_ClicClic = false;
  fl_scale_Arrows = fl_scale_Texts = true;
  for (long i = 0; i <= 7; ++i) options_CL[i] = 0;
  fl_HelpTags = fl_tools_retractable = fl_P_Layers_Expanded = true;
  nbFilesOpenR = 10;
  fl_AntiAliasing = true;
  fontFNamesAvailable.clear();
  fontFamilyNames = QStringList{"Helvetica", "Times"};
}

// Requests go into one list in the order they arrive, so a test can compare the whole sequence.
// The two const queries answer from the public fields and leave no entry.
class RecordingHost : public PrefsHost {
 public:
  std::int64_t screenTop = 0;
  bool keyHeld = false;
  bool failOnTextSizes = false;
  mutable QStringList calls;

  std::int64_t ScreenTop() const override { return screenTop; }
  bool IsAlt_Option_Command_KeyDown() const override { return keyHeld; }
  void Update_MenuTextSize() override {
    calls << "Update_MenuTextSize";
    // The call is recorded before it is counted, so the second one throws and is still in the
    // list. The first and third return normally.
    if (failOnTextSizes && calls.count("Update_MenuTextSize") == 2) throw OutOfBoundsException();
  }
  void AppendFontMenuItem(const QString& name, std::int64_t index) override {
    // The name is filled in last, so a "%1" inside a font name is not taken for a place marker.
    calls << QString("Font %1 %2").arg(index).arg(name);
  }
  void CreatePalettes() override { calls << "CreatePalettes"; }
  void ShowPalette(WindowsItem item, bool show) override {
    // The item appears as its enum number and the flag as 1 or 0: hiding item 3 gives "Show 3 0".
    calls << QString("Show %1 %2").arg(int(item)).arg(show);
  }
  void ShowCompactSnapPalette() override { calls << "CompactSnap"; }
  void MinimizeLayersDialog() override { calls << "MinimizeLayers"; }
  void CreateLibraryPalette(bool show) override { calls << QString("Library %1").arg(show); }
};

}  // namespace PrefsTestState
