// The drawing-size dialog's window: the printer page's size above, the three
// sizing modes below, each radio button across the top edge of the group
// that holds its input.
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/PromptControls.h"
#include "document/DDrawingSize.h"

namespace {

// The caption of an inner group: room for the radio button that lies over
// its top edge.
QString InnerCaption() { return QString(35, QChar(0x00A0)); }

}  // namespace

DDrawingSize::DDrawingSize(const WDessin* front)
    : ModalPrompt({.name = "DDrawingSize",
                   .title = Translation::dc_MDrawingSize(),
                   .size = {245, 379},
                   .minimizeButton = false,
                   .opening = {Step::AdaptPopups, Step::ExchangeButtons, Step::Scale, Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {40, 344, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {134, 344, 70, 20}}),
      front_(front) {}

void DDrawingSize::CreateControls(QDialog& window) {
  using namespace PromptControls;
  QGroupBox* sizes =
      AddGroup(window, "GroupBox6", Translation::dc_Drawingsize(), {20, 95, 205, 237});

  QGroupBox* onePage = AddGroup(*sizes, "GroupBox5", InnerCaption(), {25, 275, 195, 50});
  QFont small = onePage->font();
  small.setPixelSize(10);
  onePage->setFont(small);
  onePage->setToolTip(Translation::dc_help_DSize2());
  QCheckBox* inOne = AddCheckBox(*onePage, "CB_inOnePage", Translation::dc_in_1_printer_page(),
                                 {37, 298, 175, 20});
  inOne->setToolTip(Translation::dc_help_DSize2());
  QFont normal = inOne->font();
  normal.setPixelSize(11);
  inOne->setFont(normal);

  QGroupBox* margin = AddGroup(*sizes, "GroupBox4", InnerCaption(), {25, 210, 195, 50});
  margin->setFont(small);
  margin->setToolTip(Translation::dc_help_DSize1());
  AddField(*margin, "EditField3", {105, 233, 35, 22}, EditField3)->setFont(normal);
  AddLabel(*margin, "Label13", "pixels", {146, 234, 42, 20})->setFont(normal);

  QGroupBox* dims = AddGroup(*sizes, "GroupBox2", InnerCaption(), {25, 124, 195, 71});
  dims->setToolTip(Translation::dc_help_DSize0());
  AddLabel(*dims, "Label1", Translation::dc_Largeur(), {25, 144, 69, 20}, Qt::AlignRight);
  AddLabel(*dims, "Label2", Translation::dc_Hauteur(), {31, 169, 69, 20}, Qt::AlignRight);
  AddField(*dims, "EditField1", {105, 143, 80, 22}, EditField1);
  AddField(*dims, "EditField2", {105, 168, 80, 22}, EditField2);
  AddLabel(*dims, "Label3", Label3, {190, 144, 28, 20});
  AddLabel(*dims, "Label4", Label4, {190, 169, 28, 20});

  // The modes: one group, each button created after the group it heads.
  auto* modes = new QButtonGroup(&window);
  QRadioButton* r0 =
      AddRadio(*sizes, "RadioButton0", Translation::dc_These_dim(), {30, 117, 175, 20});
  r0->setToolTip(Translation::dc_help_DSize0());
  QRadioButton* r1 =
      AddRadio(*sizes, "RadioButton1", Translation::dc_At_best_with(), {30, 203, 175, 20});
  QRadioButton* r2 =
      AddRadio(*sizes, "RadioButton2", Translation::dc_with_Mouse(), {30, 268, 175, 20});
  r2->setToolTip(Translation::dc_help_DSize2());
  modes->addButton(r0, 0);
  modes->addButton(r1, 1);
  modes->addButton(r2, 2);
  r0->setChecked(RadioButton0);
  r1->setChecked(RadioButton1);
  r2->setChecked(RadioButton2);

  QGroupBox* page = AddGroup(window, "GroupBox1", Translation::dc_Printingpage(), {20, 9, 205, 74});
  AddLabel(*page, "Label5", Translation::dc_Largeur(), {27, 30, 69, 20}, Qt::AlignRight);
  AddLabel(*page, "Label6", Translation::dc_Hauteur(), {27, 56, 69, 20}, Qt::AlignRight);
  AddLabel(*page, "Label7", Label7, {186, 30, 28, 20});
  AddLabel(*page, "Label8", Label8, {186, 56, 28, 20});
  AddLabel(*page, "Label9", Label9, {101, 30, 80, 20});
  AddLabel(*page, "Label10", Label10, {101, 56, 80, 20});
}

void DDrawingSize::Event_Opening_Own(QDialog& window) {
  using namespace PromptControls;
  const WDessin* front = front_ ? front_ : Module1::Activ_FDessin;
  if (!front) throw NilObjectException();
  Event_Opening(*front);
  for (const auto& [name, text] : {std::pair{"Label3", &Label3},
                                   {"Label4", &Label4},
                                   {"Label7", &Label7},
                                   {"Label8", &Label8},
                                   {"Label9", &Label9},
                                   {"Label10", &Label10}})
    Label(window, name)->setText(*text);
  Field(window, "EditField2")->setText(EditField2);
  QLineEdit* width = Field(window, "EditField1");
  width->setText(EditField1);
  width->setSelection(static_cast<int>(EditField1_SelStart),
                      static_cast<int>(EditField1_SelLength));
  width->setFocus();
  CheckBox(window, "CB_inOnePage")->setChecked(CB_inOnePage);
}

void DDrawingSize::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  EditField1 = Field(window, "EditField1")->text();
  EditField2 = Field(window, "EditField2")->text();
  EditField3 = Field(window, "EditField3")->text();
  CB_inOnePage = CheckBox(window, "CB_inOnePage")->isChecked();
  RadioButton0 = Radio(window, "RadioButton0")->isChecked();
  RadioButton1 = Radio(window, "RadioButton1")->isChecked();
  RadioButton2 = Radio(window, "RadioButton2")->isChecked();
}
