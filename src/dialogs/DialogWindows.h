// The windows of the dialogs whose state lives below src/dialogs/, installed
// in the dialog host at start-up (Install). Each Install_<Dialog> installs
// the window of one dialog, from the file of that window.
#pragma once

namespace DialogWindows {

// Installs every window below.
void Install();

void Install_DialogRotate();
void Install_DialEditComposedLine();
void Install_DialogScale();
void Install_DialogMovePoints();
void Install_DialogMove();
void Install_DDrawingSize();
void Install_DialImportPicture();
void Install_DialogCutLinesWRO();
void Install_DialogCutLineswithLines();
void Install_DialOptionToolCutLines();
void Install_DialOptionToolScissor();
void Install_DialogEnterNumber();
void Install_DialogVectorize();
void Install_DialogConstrainAngles();
void Install_DialogRegularPolygon();
void Install_CornerToolOptions();
void Install_DialogPTTA();
void Install_DialogFontSize();
void Install_DialogPrefCotes();
void Install_DialogHachure();
void Install_DialOptionPasteSpecial();
void Install_DialogTexture();
void Install_DialogDXF();
void Install_OptionsDXF_Write();
void Install_DialogParallel();
void Install_DialogParallelTool();
void Install_Dialog_Origin();
void Install_Dialog_Name_View();
void Install_InputScript();

}  // namespace DialogWindows
