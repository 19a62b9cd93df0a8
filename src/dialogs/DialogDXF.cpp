#include "dxf/DialogDXF.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>

#include "core/Translation.h"
#include "dialogs/PromptWindow.h"
#include "dxf/DXF_Module.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace {

// Escape and the window's close request leave it open: only OK ends it.
class DialogDXFWindow : public QDialog {
 protected:
  void reject() override {}
};

// The window on the prompts' frame, with its one button of its own.
const ModalPrompt::Frame& OptionsFrame() {
  static const ModalPrompt::Frame frame{.name = "DialogDXF",
                                        .title = "Options DWG-DXF",
                                        .size = {DialogDXF::DesignWidth, DialogDXF::DesignHeight},
                                        .minimizeButton = false,
                                        .opening = {ModalPrompt::Step::AdaptPopups},
                                        .caption1 = {},
                                        .bounds1 = {},
                                        .caption2 = {},
                                        .bounds2 = {},
                                        .arrowOnEnter = false};
  return frame;
}

// A size on paper: rounded to two decimals, without trailing zeros; empty
// when the scale gives no number.
QString SizeText(double v) {
  if (!std::isfinite(v)) return QString();
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  if (std::fabs(r) >= 1e15) return QString::number(r, 'g', 6);
  QString text = QString::number(r, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

QLabel* NewLabel(QDialog& box, const char* name, const QString& text, const QRect& at,
                 Qt::Alignment align) {
  auto* label = new QLabel(text, &box);
  label->setObjectName(name);
  label->setGeometry(at);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

QCheckBox* NewCheckBox(QDialog& box, const char* name, const QString& text, int top, bool on) {
  auto* check = new QCheckBox(text, &box);
  check->setObjectName(name);
  check->setGeometry(20, top, 247, 22);
  check->setChecked(on);
  return check;
}

}  // namespace

double DialogDXF::In_Unit(double value, std::int64_t row) {
  switch (row) {
    case 1: return value * 100;
    case 2: return value * 1000;
    case 3: return value / 0.3048;
    case 4: return value / 0.0254;
    default: return value;
  }
}

double DialogDXF::Scale_Of(const QString& text) { return Numbers::ValTyped(text); }

DialogDXF::DialogDXF() { Affiche_Dim(); }

void DialogDXF::Affiche_Dim() {
  // Extents a writer left unset (the smallest corner above the largest, as
  // the huge defaults are) give no size.
  if (!(DXF_Module::ExtMinX_DXF <= DXF_Module::ExtMaxX_DXF &&
        DXF_Module::ExtMinY_DXF <= DXF_Module::ExtMaxY_DXF)) {
    Label5.clear();
    return;
  }
  // The scale as the import will take it, so that the size shown is the
  // size the drawing gets.
  const double c = In_Unit(Scale_Of(EditField1), PopupMenu1);
  const double width = (DXF_Module::ExtMaxX_DXF - DXF_Module::ExtMinX_DXF) / c;
  const double height = (DXF_Module::ExtMaxY_DXF - DXF_Module::ExtMinY_DXF) / c;
  const QString w = SizeText(width);
  const QString h = SizeText(height);
  Label5 = w.isEmpty() || h.isEmpty() ? QString() : w + "x" + h;
}

bool DialogDXF::PushButton1_Pressed() {
  if (Scale_Of(EditField1) > 0) return true;
  Services& ui = Services::instance();
  ui.Beep();
  ui.ShowMessage("Enter a value > 0 !");
  return false;
}

void DialogDXF::ShowModal() {
  DialogDXFWindow box;
  PromptWindow::Layout(box, OptionsFrame());
  box.setWindowModality(Qt::ApplicationModal);

  NewLabel(box, "Label4", Translation::dc_DimDessin(), QRect(0, 11, 146, 20), Qt::AlignRight);
  QLabel* size = NewLabel(box, "Label5", Label5, QRect(154, 11, 70, 20), Qt::AlignLeft);
  NewLabel(box, "Label6", "m", QRect(230, 11, 20, 20), Qt::AlignLeft);
  QLabel* explain = NewLabel(box, "Label7", Translation::dc_choosescaleandunit(),
                             QRect(20, 37, 230, 34), Qt::AlignLeft);
  explain->setWordWrap(true);
  auto* field = new QLineEdit(&box);
  field->setObjectName("EditField1");
  field->setGeometry(188, 78, 45, 22);
  NewLabel(box, "Label1", Translation::dc_DrawingScale(), QRect(28, 81, 103, 16), Qt::AlignRight);
  NewLabel(box, "Label3", " = 1 /", QRect(138, 81, 45, 16), Qt::AlignLeft);
  auto* unit = new QComboBox(&box);
  unit->setObjectName("PopupMenu1");
  unit->setGeometry(138, 110, 105, 28);
  unit->addItems({Translation::dc_meters(), Translation::dc_centimeters(),
                  Translation::dc_mmeters(), Translation::dc_dfeet(), Translation::dc_dinches()});
  NewLabel(box, "Label2", Translation::dc_DrawingUnit(), QRect(11, 111, 121, 16), Qt::AlignRight);
  QCheckBox* c1 = NewCheckBox(box, "CheckBox1", Translation::dc_DelObjectOut(), 146, CheckBox1);
  QCheckBox* c4 =
      NewCheckBox(box, "CheckBox4", Translation::dc_Del_Layer_WObject(), 171, CheckBox4);
  QCheckBox* c2 = NewCheckBox(box, "CheckBox2", Translation::dc_Read_Hatch(), 196, CheckBox2);
  QCheckBox* c3 = NewCheckBox(box, "CheckBox3", Translation::dc_load_XRef(), 221, CheckBox3);
  c3->setEnabled(CheckBox3_Enabled);
  QCheckBox* c5 = NewCheckBox(box, "CheckBox5", Translation::dc_load_model_space(), 246, CheckBox5);
  QCheckBox* c6 = NewCheckBox(box, "CheckBox6", Translation::dc_load_paper_space(), 271, CheckBox6);
  auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
  ok->setObjectName("PushButton1");
  ok->setGeometry(102, 304, 70, 20);
  ok->setDefault(true);
  ok->setAutoDefault(false);

  // The size follows every change of the scale and the unit.
  auto show = [&] {
    EditField1 = field->text();
    PopupMenu1 = unit->currentIndex();
    Affiche_Dim();
    size->setText(Label5);
  };
  QObject::connect(field, &QLineEdit::textChanged, &box,
                   GuardedSlot("DialogDXF:EditField1.TextChanged", [&] { show(); }));
  QObject::connect(unit, &QComboBox::currentIndexChanged, &box,
                   GuardedSlot("DialogDXF:PopupMenu1.SelectionChanged", [&] { show(); }));
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("DialogDXF:PushButton1.Pressed", [&] {
                     EditField1 = field->text();
                     if (PushButton1_Pressed()) box.accept();
                   }));

  // The opening: the scale "1" selected, so that the first key typed
  // replaces it; the first unit; the pop-up raised.
  field->setText(EditField1);
  field->selectAll();
  unit->setCurrentIndex(static_cast<int>(PopupMenu1));
  show();
  PromptWindow::Opening(box, OptionsFrame(), nullptr);
  QWidget::setTabOrder(field, ok);
  QWidget::setTabOrder(ok, unit);
  QWidget::setTabOrder(unit, c1);
  QWidget::setTabOrder(c1, c2);
  QWidget::setTabOrder(c2, c3);
  QWidget::setTabOrder(c3, c4);
  QWidget::setTabOrder(c4, c5);
  QWidget::setTabOrder(c5, c6);
  field->setFocus();

  Services::instance().RunModal(box);

  EditField1 = field->text();
  PopupMenu1 = unit->currentIndex();
  CheckBox1 = c1->isChecked();
  CheckBox2 = c2->isChecked();
  CheckBox3 = c3->isChecked();
  CheckBox4 = c4->isChecked();
  CheckBox5 = c5->isChecked();
  CheckBox6 = c6->isChecked();
  Affiche_Dim();
}
