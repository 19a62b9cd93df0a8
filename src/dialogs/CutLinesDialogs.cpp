#include "document/CutLinesDialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "core/Translation.h"

namespace {

// A control at its window position, inside the group box when it has one;
// every control starts off.
template <class W>
W* PlaceControl(W* w, const char* name, QGroupBox* box, int left, int top, int width, int height) {
  w->setObjectName(name);
  const QPoint origin = box ? box->pos() : QPoint();
  w->setGeometry(left - origin.x(), top - origin.y(), width, height);
  return w;
}

QGroupBox* GroupAt(QDialog& window, const char* name, const QString& caption, int left, int top,
                   int width, int height) {
  return PlaceControl(new QGroupBox(caption, &window), name, nullptr, left, top, width, height);
}

// Each group box makes its radio buttons one exclusive group of their own.
QRadioButton* RadioIn(QGroupBox* box, const char* name, const QString& caption, int left, int top,
                      int width) {
  return PlaceControl(new QRadioButton(caption, box), name, box, left, top, width, 20);
}

void TurnRadioOn(QDialog& window, const char* name) {
  if (auto* b = window.findChild<QRadioButton*>(name)) b->setChecked(true);
}

QWidget* ChildNamed(QDialog& window, const char* name) { return window.findChild<QWidget*>(name); }

}  // namespace

DialogCutLinesWRO::DialogCutLinesWRO()
    : OptionDialog(Frame{.name = "DialogCutLinesWRO",
                         .size = QSize(285, 166),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(194, 91, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(194, 126, 70, 20)}) {
  Title = Translation::dc_CutLWO();
}

void DialogCutLinesWRO::CreateControls(QDialog& window) {
  QGroupBox* lines = GroupAt(window, "GroupBox2", " ", 6, 61, 168, 70);
  QRadioButton* r3 = RadioIn(lines, "RadioButton3", Translation::dc_Alllines(), 13, 82, 150);
  QRadioButton* r4 =
      RadioIn(lines, "RadioButton4", Translation::dc_Onlyselectedlines(), 13, 105, 150);
  auto* box = PlaceControl(new QCheckBox(Translation::dc_withprolongation(), &window), "CheckBox1",
                           nullptr, 13, 139, 161, 20);
  QGroupBox* mode = GroupAt(window, "GroupBox1", " ", 6, -5, 270, 70);
  QRadioButton* r1 = RadioIn(mode, "RadioButton1", Translation::dc_Cutdeletein(), 13, 16, 255);
  QRadioButton* r2 = RadioIn(mode, "RadioButton2", Translation::dc_Cutdeleteout(), 13, 39, 255);
  // The keyboard goes through the modes, the lines, the buttons, the box.
  QWidget::setTabOrder(r1, r2);
  QWidget::setTabOrder(r2, r3);
  QWidget::setTabOrder(r3, r4);
  QWidget::setTabOrder(r4, ChildNamed(window, "PushButton1"));
  QWidget::setTabOrder(ChildNamed(window, "PushButton1"), ChildNamed(window, "PushButton2"));
  QWidget::setTabOrder(ChildNamed(window, "PushButton2"), box);
}

void DialogCutLinesWRO::Opening_Own(QDialog& window, int) {
  TurnRadioOn(window, "RadioButton1");
  TurnRadioOn(window, "RadioButton3");
}

void DialogCutLinesWRO::ReadControls(const QDialog& window) {
  RadioButton1 = IsChecked(window, "RadioButton1");
  RadioButton2 = IsChecked(window, "RadioButton2");
  RadioButton3 = IsChecked(window, "RadioButton3");
  RadioButton4 = IsChecked(window, "RadioButton4");
  CheckBox1 = IsChecked(window, "CheckBox1");
}

DialogCutLineswithLines::DialogCutLineswithLines()
    : OptionDialog(Frame{.name = "DialogCutLineswithLines",
                         .size = QSize(250, 160),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(173, 16, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(173, 47, 70, 20)}) {
  Title = Translation::dc_CutLWL();
}

void DialogCutLineswithLines::CreateControls(QDialog& window) {
  // The captions are one no-break space, not empty.
  const QString nbsp(QChar(0x00A0));
  QGroupBox* pairs = GroupAt(window, "GroupBox2", nbsp, 7, 83, 220, 70);
  QRadioButton* r4 = RadioIn(pairs, "RadioButton4", Translation::dc_Allwithall(), 13, 104, 210);
  QRadioButton* r5 =
      RadioIn(pairs, "RadioButton5", Translation::dc_Allwithlastselected(), 13, 127, 210);
  QGroupBox* mode = GroupAt(window, "GroupBox1", nbsp, 7, -5, 152, 93);
  QRadioButton* r1 = RadioIn(mode, "RadioButton1", Translation::dc_Cut(), 13, 16, 140);
  QRadioButton* r2 = RadioIn(mode, "RadioButton2", Translation::dc_Prolong(), 13, 39, 140);
  QRadioButton* r3 = RadioIn(mode, "RadioButton3", Translation::dc_ProlongCut(), 13, 62, 140);
  // The operation, the buttons, then the pairs.
  QWidget::setTabOrder(r1, r2);
  QWidget::setTabOrder(r2, r3);
  QWidget::setTabOrder(r3, ChildNamed(window, "PushButton1"));
  QWidget::setTabOrder(ChildNamed(window, "PushButton1"), ChildNamed(window, "PushButton2"));
  QWidget::setTabOrder(ChildNamed(window, "PushButton2"), r4);
  QWidget::setTabOrder(r4, r5);
}

void DialogCutLineswithLines::Opening_Own(QDialog& window, int) {
  TurnRadioOn(window, "RadioButton1");
  TurnRadioOn(window, "RadioButton4");
}

void DialogCutLineswithLines::ReadControls(const QDialog& window) {
  RadioButton1 = IsChecked(window, "RadioButton1");
  RadioButton2 = IsChecked(window, "RadioButton2");
  RadioButton3 = IsChecked(window, "RadioButton3");
  RadioButton4 = IsChecked(window, "RadioButton4");
  RadioButton5 = IsChecked(window, "RadioButton5");
}
