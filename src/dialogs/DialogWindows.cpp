#include "dialogs/DialogWindows.h"

#include "dialogs/OptionWindow.h"
#include "dialogs/PromptWindow.h"
#include "document/ModalPrompt.h"
#include "document/OptionDialog.h"

void DialogWindows::Install() {
  // The frames' own windows, for a dialog that gives its controls itself.
  OptionWindow::Install<OptionWindow, OptionDialog>();
  PromptWindow::Install<PromptWindow, ModalPrompt>();
  DialogHost::Install<PromptFrameShaping>([](PromptFrameShaping& s) {
    PromptWindow::Layout(s.window, s.frame);
    if (s.between) s.between();
    PromptWindow::Opening(s.window, s.frame, nullptr);
  });
  Install_DialogRotate();
  Install_DialogScale();
  Install_DialogMovePoints();
  Install_DialogMove();
  Install_DDrawingSize();
  Install_DialImportPicture();
  Install_DialogCutLinesWRO();
  Install_DialogCutLineswithLines();
  Install_DialOptionToolCutLines();
  Install_DialOptionToolScissor();
  Install_DialogEnterNumber();
  Install_DialogVectorize();
  Install_DialogConstrainAngles();
  Install_DialogRegularPolygon();
  Install_CornerToolOptions();
  Install_DialogPTTA();
  Install_DialEditComposedLine();
  Install_DialogFontSize();
  Install_InputScript();
  Install_DialogPrefCotes();
  Install_DialogHachure();
  Install_DialOptionPasteSpecial();
  Install_DialogTexture();
  Install_DialogDXF();
  Install_OptionsDXF_Write();
  Install_DialogParallel();
  Install_DialogParallelTool();
  Install_Dialog_Origin();
  Install_Dialog_Name_View();
}
