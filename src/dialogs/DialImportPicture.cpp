/*
 * Builds a prompt made of text labels, with one value taken from the dialog's state: the figure
 * shown before "KB". CreateControls places the labels in the window PromptWindow hands it, and
 * nothing is read back here. Install ties the window class to its state class.
 */
#include "document/DialImportPicture.h"

#include <QtWidgets/QDialog>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"
#include "dialogs/PromptWindow.h"

// The window of DialImportPicture.
class DialImportPictureWindow final : public PromptWindow {
 public:
  explicit DialImportPictureWindow(DialImportPicture& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;

 private:
  DialImportPicture& d_;
};

void DialImportPictureWindow::CreateControls(QDialog& window) {
  using namespace PromptControls;
  AddLabel(window, "Label1", Translation::dc_Text_Import1(), {20, 12, 488, 16});
  AddLabel(window, "Label2", Translation::dc_Text_Import2(), {20, 34, 480, 16});
  AddLabel(window, "Label3", Translation::dc_Text_Import3(), {20, 59, 488, 16});
  AddLabel(window, "Label4", Translation::dc_Text_Import4(), {20, 83, 488, 16});
  // Right-aligned so the figure stays next to its unit whatever its length: the label ends at 150
  // + 120 = 270 and "KB" starts at 278.
  AddLabel(window, "Label5", d_.Label5, {150, 104, 120, 16}, Qt::AlignRight);
  AddLabel(window, "Label6", QStringLiteral("KB"), {278, 104, 100, 16});
  AddLabel(window, "Label7", Translation::dc_Text_Import5(), {20, 132, 324, 16});
}

void DialogWindows::Install_DialImportPicture() {
  PromptWindow::Install<DialImportPictureWindow, DialImportPicture>();
}
