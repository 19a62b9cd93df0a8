#include "document/DialImportPicture.h"

#include <QtWidgets/QDialog>

#include "core/Translation.h"
#include "dialogs/PromptControls.h"

DialImportPicture::DialImportPicture()
    : ModalPrompt({.name = "DialImportPicture",
                   .title = Translation::dc_ImportedPicture(),
                   .size = {520, 193},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale},
                   .caption1 = Translation::dc_ByRefButton(),
                   .bounds1 = {66, 160, 170, 20},
                   .caption2 = Translation::dc_InFileButton(),
                   .bounds2 = {292, 160, 170, 20},
                   .arrowOnEnter = false}) {}

void DialImportPicture::CreateControls(QDialog& window) {
  using namespace PromptControls;
  AddLabel(window, "Label1", Translation::dc_Text_Import1(), {20, 12, 488, 16});
  AddLabel(window, "Label2", Translation::dc_Text_Import2(), {20, 34, 480, 16});
  AddLabel(window, "Label3", Translation::dc_Text_Import3(), {20, 59, 488, 16});
  AddLabel(window, "Label4", Translation::dc_Text_Import4(), {20, 83, 488, 16});
  AddLabel(window, "Label5", Label5, {150, 104, 120, 16}, Qt::AlignRight);
  AddLabel(window, "Label6", QStringLiteral("Ko"), {278, 104, 100, 16});
  AddLabel(window, "Label7", Translation::dc_Text_Import5(), {20, 132, 324, 16});
}
