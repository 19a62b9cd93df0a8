#include "dialogs/OptionWindow.h"
#include "document/DialogParallel.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/OptionControls.h"
#include "dialogs/PromptControls.h"
#include "document/OptionLengths.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "tools/parallels/ParallelSeries.h"

namespace {

// The number a text starts with, read in the user's locale; 0 when none.
double LocaleReading(const QString& text) { return Numbers::ValTyped(text); }

using OptionControls::BlackOnWhite;
using OptionControls::Place;

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QPoint origin, QRect r,
                bool right) {
  auto* l = Place(new QLabel(text, parent), name, origin, r);
  l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  BlackOnWhite(l, false);
  return l;
}

QLineEdit* Field(QWidget* parent, const char* name, const QString& text, QPoint origin, QRect r) {
  auto* f = Place(new QLineEdit(text, parent), name, origin, r);
  BlackOnWhite(f, true);
  return f;
}

QPoint WindowOrigin(const QWidget* w, const QDialog& window) {
  return w == &window ? QPoint() : w->mapTo(&window, QPoint());
}

// One side's row: the check box above a group box holding "Number ="
// [count] "Distance =" [distance] [unit]. Names and window bounds in order:
// check box, group box, count caption, count, distance caption, distance,
// unit.
struct SideRow {
  const char* names[7];
  QRect bounds[7];
};

void MakeSide(QWidget* parent, QPoint origin, const SideRow& row, const QString& caption, bool on,
              const QString& count, const QString& distance, const QString& unit) {
  auto* check = Place(new QCheckBox(caption, parent), row.names[0], origin, row.bounds[0]);
  check->setChecked(on);
  auto* box = Place(new QGroupBox(parent), row.names[1], origin, row.bounds[1]);
  const QPoint inBox = row.bounds[1].topLeft();
  Caption(box, row.names[2], Translation::dc_Number(), inBox, row.bounds[2], true);
  Field(box, row.names[3], count, inBox, row.bounds[3]);
  Caption(box, row.names[4], Translation::dc_Distance(), inBox, row.bounds[4], true);
  Field(box, row.names[5], distance, inBox, row.bounds[5]);
  QLabel* u = Caption(box, row.names[6], unit, inBox, row.bounds[6], false);
  QFont f = u->font();
  f.setPixelSize(10);
  u->setFont(f);
  u->setProperty("systemFontSize", true);
  box->setFont(f);
  box->setProperty("systemFontSize", true);
}

void SetText(QDialog& window, const char* name, const QString& text) {
  if (auto* f = window.findChild<QLineEdit*>(name)) f->setText(text);
  if (auto* l = window.findChild<QLabel*>(name)) l->setText(text);
}

void SetChecked(QDialog& window, const char* name, bool on) {
  if (auto* b = window.findChild<QAbstractButton*>(name)) b->setChecked(on);
}

void FocusAll(QDialog& window, const char* name) {
  if (auto* f = window.findChild<QLineEdit*>(name)) {
    f->selectAll();
    f->setFocus();
  }
}

void ShowSides(QDialog& window, const ParallelSides& s, const char* unitLabels[3]) {
  SetChecked(window, "CheckBox1", s.CheckBox1);
  SetChecked(window, "CheckBox2", s.CheckBox2);
  SetChecked(window, "CheckBox3", s.CheckBox3);
  SetText(window, "EditField1", s.EditField1);
  SetText(window, "EditField2", s.EditField2);
  SetText(window, "EditField3", s.EditField3);
  SetText(window, "EditField4", s.EditField4);
  for (int i = 0; i < 3; ++i)
    if (unitLabels[i]) SetText(window, unitLabels[i], s.Unit);
}

void ActiveLayerBox(QDialog& window, QRect bounds, bool on) {
  auto* b = Place(new QCheckBox(Translation::dc_new_objects_on_AL(), &window), "CheckBox3",
                  QPoint(), bounds);
  b->setChecked(on);
}

std::int64_t Count(std::int64_t n) { return n > 0 ? n : 0; }

QString CountText(std::int64_t n) { return n > 0 ? QString::number(n) : QString(); }

}  // namespace

// --- The two sides ------------------------------------------------------------------

void ParallelSides::Fill() {
  Unit = Module1::string_Unite(OptionLengths::Settings().unite);
  const std::int64_t nIn = Parallels::ClampCount(Module1::g_para_NbFoisIn);
  const std::int64_t nOut = Parallels::ClampCount(Module1::g_para_NbFoisOut);
  const double dIn = Parallels::FiniteDistance(Module1::g_para_DecalIn);
  const double dOut = Parallels::FiniteDistance(Module1::g_para_DecalOut);
  CheckBox1 = static_cast<double>(Count(nIn)) * dIn > 0;
  CheckBox2 = static_cast<double>(Count(nOut)) * dOut > 0;
  EditField1 = CountText(nIn);
  EditField3 = CountText(nOut);
  if (dIn > 0) EditField2 = OptionLengths::Shown(dIn);
  if (dOut > 0) EditField4 = OptionLengths::Shown(dOut);
  CheckBox3 = Module1::fl_Parallel_on_ActiveLayer;
}

void ParallelSides::Store() {
  if (CheckBox1 && LocaleReading(EditField1) * LocaleReading(EditField2) == 0) CheckBox1 = false;
  if (CheckBox2 && LocaleReading(EditField3) * LocaleReading(EditField4) == 0) CheckBox2 = false;
  auto count = [](bool on, const QString& text) {
    return on ? Parallels::ClampCount(Numbers::ToInt64(Numbers::Val(text))) : 0;
  };
  Module1::g_para_NbFoisIn = count(CheckBox1, EditField1);
  Module1::g_para_NbFoisOut = count(CheckBox2, EditField3);
  Module1::g_para_DecalIn = std::abs(OptionLengths::Typed(EditField2));
  Module1::g_para_DecalOut = std::abs(OptionLengths::Typed(EditField4));
  Module1::fl_Parallel_on_ActiveLayer = CheckBox3;
}

void ParallelSides::Read(const QDialog& window) {
  CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
  CheckBox2 = OptionWindow::IsChecked(window, "CheckBox2");
  CheckBox3 = OptionWindow::IsChecked(window, "CheckBox3");
  auto text = [&](const char* name, QString& into) {
    if (const auto* f = window.findChild<QLineEdit*>(name)) into = f->text();
  };
  text("EditField1", EditField1);
  text("EditField2", EditField2);
  text("EditField3", EditField3);
  text("EditField4", EditField4);
}

// --- The command's dialog -------------------------------------------------------------

DialogParallel::DialogParallel()
    : OptionDialog(Frame{.name = "DialogParallel",
                         .size = QSize(349, 269),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(82, 229, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(198, 229, 70, 20)}) {
  Title = Translation::dc_MParallels();
}

void DialogParallel::Event_Activated() { Fill(); }

namespace {

const char* kCommandUnits[3] = {"Label3", "Label6", nullptr};

const SideRow kCommandInner = {
    {"CheckBox1", "GroupBox2", "Label1", "EditField1", "Label2", "EditField2", "Label3"},
    {{55, 29, 160, 20},
     {35, 47, 280, 45},
     {42, 64, 60, 20},
     {105, 63, 35, 22},
     {151, 64, 61, 20},
     {215, 63, 65, 22},
     {285, 64, 24, 20}}};
const SideRow kCommandOuter = {
    {"CheckBox2", "GroupBox1", "Label4", "EditField3", "Label5", "EditField4", "Label6"},
    {{55, 109, 160, 20},
     {35, 127, 280, 45},
     {42, 144, 60, 20},
     {105, 143, 35, 22},
     {151, 144, 61, 20},
     {215, 143, 65, 22},
     {285, 144, 24, 20}}};

}  // namespace

void DialogParallel::Window_Activated(QDialog& window) {
  Event_Activated();
  ShowSides(window, *this, kCommandUnits);
  FocusAll(window, "EditField1");
}

void DialogParallel::PushButton1_Pressed() {
  Store();
  IsOK = true;
}

void DialogParallel::CreateControls(QDialog& window) {
  // Filled from the settings here too, for a window never activated.
  Event_Activated();
  auto* all = Place(new QGroupBox(&window), "GroupBox3", QPoint(), QRect(20, 15, 309, 170));
  OptionWindow::KeepSystemFontSize(all);
  const QPoint origin = WindowOrigin(all, window);
  MakeSide(all, origin, kCommandOuter, Translation::dc_Parallelout(), CheckBox2, EditField3,
           EditField4, Unit);
  MakeSide(all, origin, kCommandInner, Translation::dc_Parallelin(), CheckBox1, EditField1,
           EditField2, Unit);
  ActiveLayerBox(window, QRect(76, 197, 232, 20), CheckBox3);
  // The buttons and the layer box come first, then the outer side before
  // the inner one although the inner side stands above.
  PromptControls::TabOrder(
      window, {"PushButton1", "PushButton2", "CheckBox3", "CheckBox2", "EditField3", "EditField4",
               "EditField1", "EditField2", "CheckBox1"});
  FocusAll(window, "EditField1");
}

void DialogParallel::ReadControls(const QDialog& window) { Read(window); }

// --- The tool's options ----------------------------------------------------------------

namespace {

const SideRow kToolInner = {
    {"CheckBox1", "GroupBox3", "Label8", "EditField1", "Label9", "EditField2", "Label7"},
    {{55, 42, 160, 20},
     {35, 59, 280, 48},
     {40, 76, 60, 20},
     {103, 75, 35, 22},
     {153, 76, 61, 20},
     {217, 75, 65, 22},
     {287, 76, 24, 20}}};
const SideRow kToolOuter = {
    {"CheckBox2", "GroupBox2", "Label4", "EditField3", "Label5", "EditField4", "Label6"},
    {{55, 119, 160, 20},
     {35, 136, 280, 48},
     {40, 153, 60, 20},
     {103, 152, 35, 22},
     {153, 153, 61, 20},
     {217, 152, 65, 22},
     {287, 153, 24, 20}}};

}  // namespace

// One member of the offset-mode group; its index is the stored option, not
// its place in the box.
class DialogParallelTool::radioButton_offset : public QRadioButton {
 public:
  radioButton_offset(int index, const QString& caption, QWidget* parent)
      : QRadioButton(caption, parent), Index(index) {}
  const int Index;
};

DialogParallelTool::DialogParallelTool()
    : OptionDialog(Frame{.name = "DialogParallelTool",
                         .size = QSize(349, 281),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(82, 241, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(198, 241, 70, 20)}) {
  Title = Translation::dc_MParallels();
  Fill();
  TextField1 = QString::number(Module1::g_para_number);
  const double offset = Parallels::FiniteDistance(Module1::g_para_offset);
  if (offset > 0) TextField2 = OptionLengths::Shown(offset);
  // A stored mode out of range is mended in the settings themselves.
  if (Module1::g_para_option < 0 || Module1::g_para_option > 2) Module1::g_para_option = 0;
  Option = Module1::g_para_option;
  Page = Module1::g_para_modeStatic == 1 ? 1 : 0;
}

void DialogParallelTool::CreateControls(QDialog& window) {
  auto* tabs = Place(new QTabWidget(&window), "TabPanel1", QPoint(), QRect(20, 0, 309, 197));
  auto* fixed = new QWidget(tabs);
  auto* dynamic = new QWidget(tabs);
  tabs->addTab(fixed, Translation::dc_parallels_mode_static());
  tabs->addTab(dynamic, Translation::dc_parallels_mode_dynamic());
  QFont tf = tabs->font();
  tf.setPixelSize(12);
  tabs->setFont(tf);
  tabs->setProperty("systemFontSize", true);
  // The pages' controls are laid out in window coordinates.
  const QPoint page(20, tabs->tabBar()->sizeHint().height());

  auto* modes = Place(new QGroupBox(dynamic), "GroupBox1", page, QRect(92, 77, 165, 108));
  OptionWindow::KeepSystemFontSize(modes);
  const QPoint inModes(92, 77);
  struct Member {
    int index;
    QString caption;
    int top;
  };
  for (const Member& m : {Member{1, Translation::dc_single_offset(), 91},
                          Member{2, Translation::dc_muliple_offset(), 122},
                          Member{0, Translation::dc_interactive_offset(), 153}}) {
    const QByteArray name = "radioButton_offset" + QByteArray::number(m.index);
    auto* b = Place(new radioButton_offset(m.index, m.caption, modes), name.constData(), inModes,
                    QRect(104, m.top, 130, 20));
    b->setChecked(m.index == Option);
  }
  QLabel* unit = Caption(dynamic, "Label3", Unit, page, QRect(289, 45, 24, 20), false);
  QFont uf = unit->font();
  uf.setPixelSize(10);
  unit->setFont(uf);
  unit->setProperty("systemFontSize", true);
  Field(dynamic, "TextField2", TextField2, page, QRect(214, 44, 65, 22));
  Caption(dynamic, "Label2", Translation::dc_decalage(), page, QRect(158, 45, 52, 20), true);
  Field(dynamic, "TextField1", TextField1, page, QRect(110, 44, 35, 22));
  Caption(dynamic, "Label1", Translation::dc_Number(), page, QRect(54, 45, 52, 20), true);

  MakeSide(fixed, page, kToolOuter, Translation::dc_Parallelout(), CheckBox2, EditField3,
           EditField4, Unit);
  MakeSide(fixed, page, kToolInner, Translation::dc_Parallelin(), CheckBox1, EditField1, EditField2,
           Unit);
  ActiveLayerBox(window, QRect(76, 209, 233, 20), CheckBox3);
  // The outer row's fields come before the inner row's, and the offset
  // before the number, as the rows' own order has them.
  PromptControls::TabOrder(
      window, {"CheckBox3", "PushButton1", "PushButton2", "TabPanel1", "CheckBox1", "CheckBox2",
               "EditField3", "EditField4", "EditField1", "EditField2", "radioButton_offset1",
               "radioButton_offset2", "radioButton_offset0", "TextField2", "TextField1"});

  // Each page takes the typing to its first field, selected.
  QObject::connect(tabs, &QTabWidget::currentChanged, &window,
                   GuardedSlot("DialogParallelTool:TabPanel1.PanelChanged", [&window](int p) {
                     FocusAll(window, p == 0 ? "EditField1" : "TextField1");
                   }));
}

void DialogParallelTool::Opening_Own(QDialog& window, int) {
  if (auto* tabs = window.findChild<QTabWidget*>("TabPanel1")) tabs->setCurrentIndex(int(Page));
  FocusAll(window, "TextField1");
}

void DialogParallelTool::ReadControls(const QDialog& window) {
  Read(window);
  if (const auto* f = window.findChild<QLineEdit*>("TextField1")) TextField1 = f->text();
  if (const auto* f = window.findChild<QLineEdit*>("TextField2")) TextField2 = f->text();
  for (const radioButton_offset* b : window.findChildren<radioButton_offset*>())
    if (b->isChecked()) Option = b->Index;
  if (const auto* tabs = window.findChild<QTabWidget*>("TabPanel1")) Page = tabs->currentIndex();
}

void DialogParallelTool::PushButton1_Pressed() {
  Store();
  Module1::g_para_option = Option;
  // A negative number of live parallels is one; none stays none.
  std::int64_t n = Numbers::ToInt64(LocaleReading(TextField1));
  if (n < 0) n = 1;
  Module1::g_para_number = Parallels::ClampCount(n);
  Module1::g_para_offset = OptionLengths::Typed(TextField2);
  if (Module1::g_para_offset <= 0) Module1::g_para_option = 0;
  Module1::g_para_modeStatic = Page;
  IsOK = true;
}
