/*
 * Shows the drawing-size dialog and carries its values to and from a DDrawingSize object.
 * CreateControls lays out the controls with the object's current values; Event_Opening_Own then
 * lets the object prepare itself from a drawing and writes the resulting texts over the controls;
 * ReadControls copies the answers back. The methods share no widget pointers and find controls by
 * name. While the window is open, the labels beside width and height follow what is typed.
 */
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"

// The drawing-size dialog's window: the printer page's size above, the three
// sizing modes below, each radio button across the top edge of the group
// that holds its input.
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <tuple>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/PromptWindow.h"
#include "document/DDrawingSize.h"

// The window of DDrawingSize.
class DDrawingSizeWindow final : public PromptWindow {
 public:
  explicit DDrawingSizeWindow(DDrawingSize& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  // The caller's own object, changed at opening and again by ReadControls; it must outlive the
  // window.
  DDrawingSize& d_;
};

namespace {

// The caption of an inner group: room for the radio button that lies over
// its top edge.
QString InnerCaption() { return QString(35, QChar(0x00A0)); }

}  // namespace

void DDrawingSizeWindow::CreateControls(QDialog& window) {
  using namespace PromptControls;
  QGroupBox* sizes =
      AddGroup(window, "GroupBox6", Translation::dc_Drawingsize(), {20, 95, 205, 237});

  QGroupBox* onePage = AddGroup(*sizes, "GroupBox5", InnerCaption(), {25, 275, 195, 50});
  QFont small = onePage->font();
  // A font set on a group box passes to the controls inside it, so those that should keep the
  // larger size are given it explicitly below.
  small.setPixelSize(10);
  onePage->setFont(small);
  onePage->setToolTip(Translation::dc_help_DSize2());
  QCheckBox* inOne = AddCheckBox(*onePage, "CB_inOnePage", Translation::dc_in_1_printer_page(),
                                 {37, 298, 175, 20});
  inOne->setToolTip(Translation::dc_help_DSize2());
  // Taken from the check box and set to 11 pixels, then reused for the field and label of the
  // margin group, whose box is also given the small font.
  QFont normal = inOne->font();
  normal.setPixelSize(11);
  inOne->setFont(normal);

  QGroupBox* margin = AddGroup(*sizes, "GroupBox4", InnerCaption(), {25, 210, 195, 50});
  margin->setFont(small);
  margin->setToolTip(Translation::dc_help_DSize1());
  AddField(*margin, "EditField3", {105, 233, 35, 22}, d_.EditField3)->setFont(normal);
  AddLabel(*margin, "Label13", "pixels", {146, 234, 42, 20})->setFont(normal);

  // This box keeps its inherited font, so its labels and fields need no correction.
  QGroupBox* dims = AddGroup(*sizes, "GroupBox2", InnerCaption(), {25, 124, 195, 71});
  dims->setToolTip(Translation::dc_help_DSize0());
  AddLabel(*dims, "Label1", Translation::dc_Largeur(), {25, 144, 69, 20}, Qt::AlignRight);
  AddLabel(*dims, "Label2", Translation::dc_Hauteur(), {31, 169, 69, 20}, Qt::AlignRight);
  // The fields leave the labels beside them room for "pages", which
  // stands there for a size given as a count of pages.
  AddField(*dims, "EditField1", {105, 143, 72, 22}, d_.EditField1);
  AddField(*dims, "EditField2", {105, 168, 72, 22}, d_.EditField2);
  // The field ends at 105 + 72 = 177 and the label starts at 180, which leaves it 38 pixels up to
  // 218, just inside the box's right edge at 220.
  AddLabel(*dims, "Label3", d_.Label3, {180, 144, 38, 20});
  AddLabel(*dims, "Label4", d_.Label4, {180, 169, 38, 20});

  // The modes: one group, each button created after the group it heads.
  auto* modes = new QButtonGroup(&window);
  // Siblings created later lie on top. This button covers y 117 to 137, across the top edge of its
  // box at 124; created before the box, it would be hidden in part and lose clicks there.
  QRadioButton* r0 =
      AddRadio(*sizes, "RadioButton0", Translation::dc_These_dim(), {30, 117, 175, 20});
  r0->setToolTip(Translation::dc_help_DSize0());
  QRadioButton* r1 =
      AddRadio(*sizes, "RadioButton1", Translation::dc_At_best_with(), {30, 203, 175, 20});
  QRadioButton* r2 =
      AddRadio(*sizes, "RadioButton2", Translation::dc_with_Mouse(), {30, 268, 175, 20});
  r2->setToolTip(Translation::dc_help_DSize2());
  // The button group is exclusive, so one mode at most is on. The ids match the numbers in the
  // button names.
  modes->addButton(r0, 0);
  modes->addButton(r1, 1);
  modes->addButton(r2, 2);
  // The states are set once the buttons are grouped, so if more than one flag were true the last
  // would win.
  r0->setChecked(d_.RadioButton0);
  r1->setChecked(d_.RadioButton1);
  r2->setChecked(d_.RadioButton2);

  QGroupBox* page = AddGroup(window, "GroupBox1", Translation::dc_Printingpage(), {20, 9, 205, 74});
  AddLabel(*page, "Label5", Translation::dc_Largeur(), {27, 30, 69, 20}, Qt::AlignRight);
  AddLabel(*page, "Label6", Translation::dc_Hauteur(), {27, 56, 69, 20}, Qt::AlignRight);
  AddLabel(*page, "Label7", d_.Label7, {186, 30, 28, 20});
  AddLabel(*page, "Label8", d_.Label8, {186, 56, 28, 20});
  AddLabel(*page, "Label9", d_.Label9, {101, 30, 80, 20});
  AddLabel(*page, "Label10", d_.Label10, {101, 56, 80, 20});
}

void DDrawingSizeWindow::Event_Opening_Own(QDialog& window) {
  using namespace PromptControls;
  // A drawing named by the dialog object takes precedence; otherwise the active one is used.
  const WDessin* front = d_.front_ ? d_.front_ : Module1::Activ_FDessin;
  // Event_Opening takes a reference, so a null pointer has to be stopped before the call.
  if (!front) throw NilObjectException();
  // This must come before the copying below, which shows the object's texts as this call leaves
  // them.
  d_.Event_Opening(*front);
  // The first entry names std::pair so that the bare braces after it take the same type. The texts
  // are passed by pointer and read only when each label is set.
  for (const auto& [name, text] : {std::pair{"Label3", &d_.Label3},
                                   {"Label4", &d_.Label4},
                                   {"Label7", &d_.Label7},
                                   {"Label8", &d_.Label8},
                                   {"Label9", &d_.Label9},
                                   {"Label10", &d_.Label10}})
    Label(window, name)->setText(*text);
  Field(window, "EditField2")->setText(d_.EditField2);
  QLineEdit* width = Field(window, "EditField1");
  width->setText(d_.EditField1);
  // Beside a count of pages the label says pages, as shown and as typed.
  for (const auto& [name, label, unit] :
       {std::tuple{"EditField1", "Label3", d_.Label3}, {"EditField2", "Label4", d_.Label4}}) {
    QLabel* beside = Label(window, label);
    QLineEdit* field = Field(window, name);
    // Replaces the bare unit written by the loop above, since textChanged reports only later
    // changes and not the text already in the field.
    beside->setText(DDrawingSize::UnitBeside(field->text(), unit));
    // The unit is copied into the slot because the loop's tuple is gone when the user types. With
    // the label as context, the connection ends when the label is destroyed.
    QObject::connect(field, &QLineEdit::textChanged, beside,
                     [beside, u = unit](const QString& text) {
                       beside->setText(DDrawingSize::UnitBeside(text, u));
                     });
  }
  // This has to follow setText, which clears any selection. Start and length come from the object,
  // so it decides which part the first keystroke replaces.
  width->setSelection(static_cast<int>(d_.EditField1_SelStart),
                      static_cast<int>(d_.EditField1_SelLength));
  width->setFocus();
  CheckBox(window, "CB_inOnePage")->setChecked(d_.CB_inOnePage);
}

// Only what the user can change is read back, as raw text and states; the unit and page labels are
// left out. The lookups are used without a null check, so each named control must exist.
void DDrawingSizeWindow::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  d_.EditField1 = Field(window, "EditField1")->text();
  d_.EditField2 = Field(window, "EditField2")->text();
  d_.EditField3 = Field(window, "EditField3")->text();
  d_.CB_inOnePage = CheckBox(window, "CB_inOnePage")->isChecked();
  d_.RadioButton0 = Radio(window, "RadioButton0")->isChecked();
  d_.RadioButton1 = Radio(window, "RadioButton1")->isChecked();
  d_.RadioButton2 = Radio(window, "RadioButton2")->isChecked();
}

void DialogWindows::Install_DDrawingSize() {
  PromptWindow::Install<DDrawingSizeWindow, DDrawingSize>();
}
