/*
 * Builds two windows for drawing parallels, one for a command and one for a tool's options, around
 * the same pair of side rows: a check box, a count and a distance for the inner and the outer
 * side. MakeSide lays out a row from a table of names and bounds, and ReadSides reads both rows
 * back into the ParallelSides part of either dialog object. The tool's window puts the rows on one
 * tab and adds a second tab with offset modes. Controls are found again by object name alone, so a
 * name changed in a table must change in ShowSides, ReadSides and the tab orders too.
 */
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
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionControls.h"
#include "dialogs/OptionWindow.h"
#include "dialogs/PromptControls.h"
#include "document/OptionLengths.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"

// The window of DialogParallelTool.
class DialogParallelToolWindow final : public OptionWindow {
 public:
  explicit DialogParallelToolWindow(DialogParallelTool& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Opening_Own(QDialog& window, int n) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogParallelTool& d_;
};

// The window of DialogParallel.
class DialogParallelWindow final : public OptionWindow {
 public:
  explicit DialogParallelWindow(DialogParallel& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;
  void Window_Activated(QDialog& window) override;

 private:
  DialogParallel& d_;
};

namespace {

using OptionControls::BlackOnWhite;
using OptionControls::Place;

// Like Field below, takes its bounds in window coordinates and the parent's own window position as
// origin, so the tables can be written without regard to nesting.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, QPoint origin, QRect r,
                bool right) {
  auto* l = Place(AsWritten::Label(text, parent), name, origin, r);
  l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  BlackOnWhite(l, false);
  return l;
}

QLineEdit* Field(QWidget* parent, const char* name, const QString& text, QPoint origin, QRect r) {
  auto* f = Place(new QLineEdit(text, parent), name, origin, r);
  BlackOnWhite(f, true);
  return f;
}

// mapTo needs the final position of w, so call this only after w and its parents have been placed.
// The window itself is its own origin, (0, 0).
QPoint WindowOrigin(const QWidget* w, const QDialog& window) {
  return w == &window ? QPoint() : w->mapTo(&window, QPoint());
}

// One side's row: the check box above a group box holding "Number ="
// [count] "Distance =" [distance] [unit]. Names and window bounds in order:
// check box, group box, count caption, count, distance caption, distance,
// unit.
struct SideRow {
  // The two arrays run in parallel: entry k of bounds belongs to entry k of names, and MakeSide
  // picks them by fixed position. Inserting an entry would shift every later control.
  const char* names[7];
  QRect bounds[7];
};

// Creates one side in full. The check box and the group box are siblings under parent and use
// origin; the other five controls are children of the group box and use its top left corner
// instead. With kCommandInner the count at (105, 63) thus lies 70 right of and 16 below the corner
// of the box at (35, 47).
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
  // Qt hands a widget's font down to children that have not set that attribute themselves, so this
  // small size also reaches the box's other controls where they carry none of their own.
  box->setFont(f);
  box->setProperty("systemFontSize", true);
}

// A name may belong to a field or a label, so both kinds are tried; a name that matches neither
// changes nothing.
void SetText(QDialog& window, const char* name, const QString& text) {
  if (auto* f = window.findChild<QLineEdit*>(name)) f->setText(text);
  if (auto* l = window.findChild<QLabel*>(name)) l->setText(text);
}

void SetChecked(QDialog& window, const char* name, bool on) {
  if (auto* b = window.findChild<QAbstractButton*>(name)) b->setChecked(on);
}

// Selecting the whole text lets the first key typed replace the old value.
void FocusAll(QDialog& window, const char* name) {
  if (auto* f = window.findChild<QLineEdit*>(name)) {
    f->selectAll();
    f->setFocus();
  }
}

// Copies s into controls that already exist; it is the counterpart of ReadSides and uses the same
// names. Null entries in unitLabels are skipped, so a window with fewer than three unit captions
// can pass a shorter set.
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

// The box is a child of the window itself, outside any group or tab, hence the empty origin. Both
// windows use the name CheckBox3, which ReadSides expects.
void ActiveLayerBox(QDialog& window, QRect bounds, bool on) {
  auto* b = Place(new QCheckBox(Translation::dc_new_objects_on_AL(), &window), "CheckBox3",
                  QPoint(), bounds);
  b->setChecked(on);
}

}  // namespace

// --- The two sides ------------------------------------------------------------------

// The two sides' controls read back into s.
namespace {

// Works for both windows because their tables give the same meaning to the same field names:
// EditField1 and EditField2 are the inner count and distance, EditField3 and EditField4 the outer
// ones. The texts are stored as typed, without any check of the numbers.
void ReadSides(ParallelSides& s, const QDialog& window) {
  s.CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
  s.CheckBox2 = OptionWindow::IsChecked(window, "CheckBox2");
  s.CheckBox3 = OptionWindow::IsChecked(window, "CheckBox3");
  auto text = [&](const char* name, QString& into) {
    // A field that is not found leaves the earlier text in place.
    if (const auto* f = window.findChild<QLineEdit*>(name)) into = f->text();
  };
  text("EditField1", s.EditField1);
  text("EditField2", s.EditField2);
  text("EditField3", s.EditField3);
  text("EditField4", s.EditField4);
}

}  // namespace

namespace {

// The unit captions at the end of the inner and the outer row; the empty third entry is skipped by
// ShowSides.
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
// The same columns as the inner row, each control 80 lower: the count field goes from y = 63 to y
// = 143. Shift all seven together to keep the row aligned.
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

// Event_Activated has to come first, since ShowSides only copies what d_ holds; the other way
// round the window would show the values from before.
void DialogParallelWindow::Window_Activated(QDialog& window) {
  d_.Event_Activated();
  ShowSides(window, d_, kCommandUnits);
  FocusAll(window, "EditField1");
}

void DialogParallelWindow::CreateControls(QDialog& window) {
  // Filled from the settings here too, for a window never activated.
  d_.Event_Activated();
  auto* all = Place(new QGroupBox(&window), "GroupBox3", QPoint(), QRect(20, 15, 309, 170));
  OptionWindow::KeepSystemFontSize(all);
  // Taken after Place has set the group box's position, giving (20, 15) here; both sides are
  // children of that box and need it as their origin.
  const QPoint origin = WindowOrigin(all, window);
  MakeSide(all, origin, kCommandOuter, Translation::dc_Parallelout(), d_.CheckBox2, d_.EditField3,
           d_.EditField4, d_.Unit);
  MakeSide(all, origin, kCommandInner, Translation::dc_Parallelin(), d_.CheckBox1, d_.EditField1,
           d_.EditField2, d_.Unit);
  ActiveLayerBox(window, QRect(76, 197, 232, 20), d_.CheckBox3);
  // The buttons and the layer box come first, then the outer side before
  // the inner one although the inner side stands above.
  PromptControls::TabOrder(
      window, {"PushButton1", "PushButton2", "CheckBox3", "CheckBox2", "EditField3", "EditField4",
               "EditField1", "EditField2", "CheckBox1"});
  FocusAll(window, "EditField1");
}

// DialogParallel is itself passed as the ParallelSides to fill, so there is nothing to copy on
// afterwards.
void DialogParallelWindow::ReadControls(const QDialog& window) { ReadSides(d_, window); }

// --- The tool's options ----------------------------------------------------------------

namespace {

// The unit caption is Label7 here, not Label3 as in the command's window, because the second tab
// already uses Label3 for its own unit. The group boxes are numbered differently as well, since
// GroupBox1 holds the offset modes.
const SideRow kToolInner = {
    {"CheckBox1", "GroupBox3", "Label8", "EditField1", "Label9", "EditField2", "Label7"},
    {{55, 42, 160, 20},
     {35, 59, 280, 48},
     {40, 76, 60, 20},
     {103, 75, 35, 22},
     {153, 76, 61, 20},
     {217, 75, 65, 22},
     {287, 76, 24, 20}}};
// Again the inner row's columns, this time 77 lower: the distance field goes from y = 75 to y =
// 152.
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
class RadioButtonOffset : public QRadioButton {
 public:
  RadioButtonOffset(int index, const QString& caption, QWidget* parent)
      : QRadioButton(caption, parent), Index(index) {}
  // Constant for the button's life, so ReadControls can store it as the option without looking at
  // captions or positions.
  const int Index;
};

void DialogParallelToolWindow::CreateControls(QDialog& window) {
  auto* tabs = Place(new QTabWidget(&window), "TabPanel1", QPoint(), QRect(20, 0, 309, 197));
  auto* fixed = new QWidget(tabs);
  auto* dynamic = new QWidget(tabs);
  // The order of the two calls fixes the page numbers, 0 for the static and 1 for the dynamic
  // page. The stored Page and the currentChanged handler below both depend on it.
  tabs->addTab(fixed, Translation::dc_parallels_mode_static());
  tabs->addTab(dynamic, Translation::dc_parallels_mode_dynamic());
  // The font is set before the page origin is taken because the tab bar's size hint depends on it.
  // Were the hint 24 high, the origin would be (20, 24), and a field written at (110, 44) would
  // stand at (90, 20) on its page.
  QFont tf = tabs->font();
  tf.setPixelSize(12);
  tabs->setFont(tf);
  tabs->setProperty("systemFontSize", true);
  // The pages' controls are laid out in window coordinates.
  const QPoint page(20, tabs->tabBar()->sizeHint().height());

  auto* modes = Place(new QGroupBox(dynamic), "GroupBox1", page, QRect(92, 77, 165, 108));
  OptionWindow::KeepSystemFontSize(modes);
  // Repeats the top left corner of GroupBox1 given just above; the two must change together, or
  // the buttons slide inside the box. A button at x = 104 stands 12 from its left edge.
  const QPoint inModes(92, 77);
  struct Member {
    int index;
    QString caption;
    int top;
  };
  // Listed as they stand from top to bottom, which is not the order of the stored options: the
  // third button, at y = 153, is option 0.
  for (const Member& m : {Member{1, Translation::dc_single_offset(), 91},
                          Member{2, Translation::dc_muliple_offset(), 122},
                          Member{0, Translation::dc_interactive_offset(), 153}}) {
    const QByteArray name = "radioButton_offset" + QByteArray::number(m.index);
    auto* b = Place(new RadioButtonOffset(m.index, m.caption, modes), name.constData(), inModes,
                    QRect(104, m.top, 130, 20));
    // An Option other than 0, 1 or 2 leaves all three buttons unchecked, and ReadControls then
    // keeps that value.
    b->setChecked(m.index == d_.Option);
  }
  QLabel* unit = Caption(dynamic, "Label3", d_.Unit, page, QRect(289, 45, 24, 20), false);
  QFont uf = unit->font();
  uf.setPixelSize(10);
  unit->setFont(uf);
  unit->setProperty("systemFontSize", true);
  Field(dynamic, "TextField2", d_.TextField2, page, QRect(214, 44, 65, 22));
  Caption(dynamic, "Label2", Translation::dc_decalage(), page, QRect(158, 45, 52, 20), true);
  Field(dynamic, "TextField1", d_.TextField1, page, QRect(110, 44, 35, 22));
  // Wider to the left than its first place, where "Number =" lost a letter;
  // its right edge stays by the field.
  Caption(dynamic, "Label1", Translation::dc_Number(), page, QRect(30, 45, 76, 20), true);

  MakeSide(fixed, page, kToolOuter, Translation::dc_Parallelout(), d_.CheckBox2, d_.EditField3,
           d_.EditField4, d_.Unit);
  MakeSide(fixed, page, kToolInner, Translation::dc_Parallelin(), d_.CheckBox1, d_.EditField1,
           d_.EditField2, d_.Unit);
  // Being a child of the window and not of a page, the box stays visible whichever tab is shown.
  ActiveLayerBox(window, QRect(76, 209, 233, 20), d_.CheckBox3);
  // The outer row's fields come before the inner row's, and the offset
  // before the number, as the rows' own order has them.
  PromptControls::TabOrder(
      window, {"CheckBox3", "PushButton1", "PushButton2", "TabPanel1", "CheckBox1", "CheckBox2",
               "EditField3", "EditField4", "EditField1", "EditField2", "radioButton_offset1",
               "radioButton_offset2", "radioButton_offset0", "TextField2", "TextField1"});

  // Each page takes the typing to its first field, selected.
  QObject::connect(tabs, &QTabWidget::currentChanged, &window,
                   GuardedSlot("DialogParallelTool:TabPanel1.PanelChanged", [&window](int p) {
                     // Page 0 holds the two sides, so its first field is EditField1; the other
                     // page starts with TextField1.
                     FocusAll(window, p == 0 ? "EditField1" : "TextField1");
                   }));
}

void DialogParallelToolWindow::Opening_Own(QDialog& window, int) {
  // Returns to the page that ReadControls stored last. Qt ignores an index without a tab, so such
  // a value leaves the current page showing.
  if (auto* tabs = window.findChild<QTabWidget*>("TabPanel1")) tabs->setCurrentIndex(int(d_.Page));
  FocusAll(window, "TextField1");
}

// Reads both pages, not just the visible one: findChild searches the whole tree of children,
// hidden ones included. Values typed on one tab are therefore kept when the dialog ends on the
// other.
void DialogParallelToolWindow::ReadControls(const QDialog& window) {
  ReadSides(d_, window);
  if (const auto* f = window.findChild<QLineEdit*>("TextField1")) d_.TextField1 = f->text();
  if (const auto* f = window.findChild<QLineEdit*>("TextField2")) d_.TextField2 = f->text();
  // The buttons exclude each other, so at most one sets the option.
  for (const RadioButtonOffset* b : window.findChildren<RadioButtonOffset*>())
    if (b->isChecked()) d_.Option = b->Index;
  if (const auto* tabs = window.findChild<QTabWidget*>("TabPanel1")) d_.Page = tabs->currentIndex();
}

void DialogWindows::Install_DialogParallel() {
  OptionWindow::Install<DialogParallelWindow, DialogParallel>();
}

void DialogWindows::Install_DialogParallelTool() {
  OptionWindow::Install<DialogParallelToolWindow, DialogParallelTool>();
}
