/*
 * Lets the user type the steps, counts and increments for moving and duplicating, on three tabbed
 * pages in one window. Each page is described as a list of Control records, which Build turns into
 * widgets named so that later steps can find them again by number. A DialogMove object keeps the
 * values between openings: the opening writes them into the widgets, activation adds the unit
 * signs and the focus, and ReadControls takes the values back. The signal handlers connected while
 * building keep the visible page and the enabled field group in step with the tab and the mode.
 */
#include "document/DialogMove.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTabBar>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"
#include "dialogs/PromptWindow.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

// The window of DialogMove.
class DialogMoveWindow final : public PromptWindow {
 public:
  explicit DialogMoveWindow(DialogMove& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void Event_Activated(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogMove& d_;
};

namespace {

// The settings of the front drawing, or the application's without one.
const Data_Prefs* Prefs() {
  if (const WDessin* front = Module1::Activ_FDessin) return front->file.w_Data_Prefs.get();
  return Module1::g_Data_Prefs.get();
}

// One control of a page, at its designed place in window coordinates.
enum class Kind { Label, Right, Centre, Field, Unit, Radio, Check };
struct Control {
  Kind kind;
  const char* name;  // a unit label: its index as text
  QString text;
  QRect bounds;
};

QString Name(const char* prefix, int n) { return QString(prefix) + QString::number(n); }

void Build(QWidget& page, const std::vector<Control>& controls) {
  using namespace PromptControls;
  for (const Control& c : controls) {
    switch (c.kind) {
      case Kind::Label:
        PromptControls::AddLabel(page, c.name, c.text, c.bounds, Qt::AlignLeft);
        break;
      case Kind::Right:
        PromptControls::AddLabel(page, c.name, c.text, c.bounds, Qt::AlignRight);
        break;
      case Kind::Centre:
        PromptControls::AddLabel(page, c.name, c.text, c.bounds, Qt::AlignHCenter);
        break;
      case Kind::Field: {
        QLineEdit* f = PromptControls::AddField(page, c.name, c.bounds);
        PromptControls::BlackOnWhite(f);
        break;
      }
      case Kind::Unit: {
        // The index becomes part of the name, so "10" gives StaticLUnit10, the name
        // Event_Activated looks up. The text stays empty until then.
        const QString name = QString("StaticLUnit") + c.name;
        QLabel* l = PromptControls::AddLabel(page, "", QString(), c.bounds, Qt::AlignLeft);
        l->setObjectName(name);
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        break;
      }
      case Kind::Radio: PromptControls::AddRadio(page, c.name, c.text, c.bounds); break;
      case Kind::Check: PromptControls::AddCheckBox(page, c.name, c.text, c.bounds); break;
    }
  }
}

// The five fields of the "Move and duplicate" group, and of "Duplicate and move".
constexpr int kMoveGroup[5] = {1, 2, 3, 20, 21};
// Together the two lists cover the ten fields of the first page. A field added to that page but
// not to a list would stay enabled in both modes.
constexpr int kDuplicateGroup[5] = {4, 5, 6, 22, 23};

// The rows the one- and two-direction pages share, at their row's top: a
// step ("with dx = ... and dy = ..."), an increment ("increment x = ...
// and y = ...") and a count ("... time(s)"). Names: the x label, field and
// unit label, the "and" label, the y label, field and unit label, then
// the leading label.
struct RowNames {
  const char* xLabel;
  const char* xField;
  const char* xUnit;
  const char* andLabel;
  const char* yLabel;
  const char* yField;
  const char* yUnit;
  const char* lead;
};

// Labels stand one pixel below the row's top because they are 20 high and the fields 22: with top
// = 67 a field spans 67 to 89 and its label 68 to 88, so their middles agree.
void StepRow(std::vector<Control>& out, int top, const RowNames& n) {
  out.push_back({Kind::Right, n.lead, Translation::dc_with(), {41, top + 1, 38, 20}});
  out.push_back({Kind::Right, n.xLabel, "dx =", {85, top + 1, 30, 20}});
  out.push_back({Kind::Field, n.xField, {}, {122, top, 42, 22}});
  out.push_back({Kind::Unit, n.xUnit, {}, {169, top + 1, 24, 20}});
  out.push_back({Kind::Right, n.andLabel, Translation::dc_Cand(), {193, top + 1, 24, 20}});
  out.push_back({Kind::Right, n.yLabel, "dy = ", {222, top + 1, 30, 20}});
  out.push_back({Kind::Field, n.yField, {}, {255, top, 42, 22}});
  out.push_back({Kind::Unit, n.yUnit, {}, {302, top + 1, 24, 20}});
}

// yUnitDrop: how much lower than its row the y unit label stands.
void IncrementRow(std::vector<Control>& out, int top, const RowNames& n, int yUnitDrop = 1) {
  out.push_back({Kind::Right, n.lead, Translation::dc_increment(), {15, top + 1, 70, 20}});
  out.push_back({Kind::Right, n.xLabel, "x =", {91, top + 1, 24, 20}});
  out.push_back({Kind::Field, n.xField, {}, {122, top, 42, 22}});
  out.push_back({Kind::Unit, n.xUnit, {}, {169, top + 1, 24, 20}});
  out.push_back({Kind::Right, n.andLabel, Translation::dc_Cand(), {193, top + 1, 24, 20}});
  out.push_back({Kind::Right, n.yLabel, "y = ", {228, top + 1, 24, 20}});
  out.push_back({Kind::Field, n.yField, {}, {255, top, 42, 22}});
  // With the default of 1 the label lines up with the rest of the row; the second increment row of
  // TwoDirectionsPage passes 2, so at top = 233 it stands at 235 instead of 234.
  out.push_back({Kind::Unit, n.yUnit, {}, {302, top + yUnitDrop, 24, 20}});
}

void CountRow(std::vector<Control>& out, int top, const char* field, const char* label) {
  out.push_back({Kind::Field, field, {}, {122, top, 42, 22}});
  out.push_back({Kind::Label, label, Translation::dc_times(), {169, top + 1, 65, 20}});
}

// The two halves differ in order: "Move and duplicate" asks for the step before the count,
// "Duplicate and move" for the count before the step. This is why the fields that get the focus
// are 2 and 4. The unit labels take indexes 0 to 7.
std::vector<Control> OneDirectionPage() {
  std::vector<Control> c;
  c.push_back({Kind::Radio, "RadioButton1", Translation::dc_Moveandduplicate(), {22, 43, 177, 20}});
  StepRow(c, 67, {"Label9", "EditField2", "0", "Label40", "Label3", "EditField3", "1", "Label37"});
  CountRow(c, 94, "EditField1", "Label1");
  IncrementRow(
      c, 121, {"Label34", "EditField20", "2", "Label41", "Label32", "EditField21", "3", "Label44"});
  c.push_back(
      {Kind::Radio, "RadioButton2", Translation::dc_Duplicateandmove(), {22, 155, 170, 20}});
  CountRow(c, 179, "EditField4", "Label5");
  StepRow(c, 206,
          {"Label18", "EditField5", "4", "Label42", "Label7", "EditField6", "5", "Label39"});
  IncrementRow(
      c, 233, {"Label38", "EditField22", "6", "Label43", "Label36", "EditField23", "7", "Label45"});
  return c;
}

// Unit indexes 8 to 15 belong to this page. They do not follow the rows: the first step has 10 and
// 11 and the increment below it 8 and 9, which makes no difference because the units all get the
// same text.
std::vector<Control> TwoDirectionsPage() {
  std::vector<Control> c;
  c.push_back({Kind::Label, "Label10", Translation::dc_Firstdirection(), {25, 43, 100, 20}});
  CountRow(c, 67, "EditField7", "Label11");
  StepRow(c, 94,
          {"Label26", "EditField8", "10", "Label48", "Label13", "EditField9", "11", "Label46"});
  IncrementRow(c, 121,
               {"Label4", "EditField24", "8", "Label49", "Label2", "EditField25", "9", "Label52"});
  c.push_back({Kind::Label, "Label19", Translation::dc_Seconddirection(), {25, 155, 112, 20}});
  CountRow(c, 179, "EditField10", "Label14");
  StepRow(c, 206,
          {"Label31", "EditField11", "12", "Label50", "Label16", "EditField12", "13", "Label47"});
  // Unit label 15 stands one point lower than its row's.
  IncrementRow(c, 233,
               {"Label8", "EditField26", "14", "Label51", "Label6", "EditField27", "15", "Label53"},
               2);
  return c;
}

// Only the radius offset and its increment have unit labels here, 16 and 17. Label17, Label21 and
// Label28 are created empty and get the angle sign in Event_Activated.
std::vector<Control> CircularPage() {
  using namespace Translation;
  auto field = [](const char* n, int x, int y) {
    return Control{Kind::Field, n, {}, QRect(x, y, 42, 22)};
  };
  auto unit = [](const char* i, int x, int y) {
    return Control{Kind::Unit, i, {}, QRect(x, y, 24, 20)};
  };
  return {
      {Kind::Label, "Label24", dc_Firstcircleorarc(), {25, 43, 155, 20}},
      field("EditField13", 122, 67),
      {Kind::Label, "Label20", dc_times(), {169, 68, 65, 20}},
      {Kind::Right, "Label56", dc_onangle(), {34, 95, 69, 20}},
      {Kind::Right, "Label33", "=", {105, 95, 7, 20}},
      field("EditField14", 122, 94),
      {Kind::Label, "Label21", {}, {169, 95, 24, 20}},
      {Kind::Check, "CheckBox2", dc_Rotatecopies(), {204, 94, 114, 20}},
      {Kind::Label, "Label29", dc_Concentricscirclesorarcs(), {25, 128, 184, 20}},
      field("EditField16", 122, 152),
      {Kind::Label, "Label25", dc_times(), {169, 153, 65, 20}},
      {Kind::Right, "Label55", dc_with(), {26, 180, 38, 20}},
      {Kind::Centre, "Label54", dc_Radius(), {62, 180, 42, 20}},
      {Kind::Right, "Label35", "+", {100, 180, 10, 20}},
      field("EditField17", 122, 179),
      unit("16", 169, 180),
      {Kind::Right, "Label27", dc_Cshift(), {198, 180, 59, 20}},
      field("EditField18", 260, 179),
      {Kind::Label, "Label28", {}, {307, 180, 24, 20}},
      {Kind::Right, "Label57", dc_increment(), {15, 207, 70, 20}},
      {Kind::Right, "Label12", "=", {100, 207, 10, 20}},
      field("EditField28", 122, 206),
      unit("17", 169, 207),
      {Kind::Right, "Label15", dc_Cshift(), {198, 207, 59, 20}},
      field("EditField29", 260, 206),
      {Kind::Label, "Label17", {}, {307, 207, 24, 20}},
      {Kind::Right, "Label22", dc_Circlescenter(), {15, 235, 70, 20}},
      {Kind::Right, "Label23", "X =", {91, 235, 24, 20}},
      field("EditField15", 122, 233),
      {Kind::Right, "Label30", "Y =", {172, 235, 24, 20}},
      field("EditField19", 203, 233),
      {Kind::Check, "CheckBox1", dc_ornextmouseclic(), {250, 233, 128, 20}},
  };
}

QLineEdit* FieldN(const QDialog& window, int n) {
  // The temporary byte array lives until the end of the full expression, so the pointer stays
  // valid during the lookup; storing the pointer in a variable first would leave it dangling.
  return PromptControls::Field(window, Name("EditField", n).toUtf8().constData());
}

// Enables the group of the radio button just turned on, disables the other
// and puts the focus in its first field.
void GroupChosen(QDialog& window, bool move) {
  const int* off = move ? kDuplicateGroup : kMoveGroup;
  const int* on = move ? kMoveGroup : kDuplicateGroup;
  for (int i = 0; i < 5; ++i) FieldN(window, off[i])->setEnabled(false);
  for (int i = 0; i < 5; ++i) FieldN(window, on[i])->setEnabled(true);
  // Comes after the enabling because a disabled field cannot take the focus. Field 2 heads the
  // move half of the page, field 4 the duplicate half.
  FieldN(window, move ? 2 : 4)->setFocus();
}

QTabBar* Tabs(const QDialog& window) { return PromptControls::Find<QTabBar>(window, "TabPanel1"); }

}  // namespace

void DialogMoveWindow::CreateControls(QDialog& window) {
  using namespace PromptControls;
  auto* panel = new QWidget(&window);
  panel->setObjectName("TabPanel1Pages");
  panel->setGeometry(6, 7, 370, 256);
  auto* frame = new QFrame(panel);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setGeometry(0, 22, 370, 234);
  auto* tabs = new QTabBar(panel);
  tabs->setObjectName("TabPanel1");
  QFont big = tabs->font();
  big.setPixelSize(12);
  tabs->setFont(big);
  tabs->addTab(Translation::dc_Onedirection());
  tabs->addTab(Translation::dc_Twodirections());
  tabs->addTab(Translation::dc_Circular());
  tabs->setGeometry(0, 0, 370, 24);
  const std::vector<Control> pages[3] = {OneDirectionPage(), TwoDirectionsPage(), CircularPage()};
  QWidget* page[3];
  for (int i = 0; i < 3; ++i) {
    page[i] = new QWidget(panel);
    page[i]->setObjectName(Name("Page", i));
    page[i]->setGeometry(0, 0, 370, 256);
    Build(*page[i], pages[i]);
  }
  // The pages cover the whole panel and were created after the tab bar, so they lie above it;
  // without this they would take the clicks meant for the tabs.
  tabs->raise();
  PromptControls::AddCheckBox(window, "CheckBox3", Translation::dc_Again(), {12, 273, 86, 20})
      ->setToolTip(Translation::dc_Again_Help());
  // One chain runs through all three pages; Tab passes over hidden and disabled widgets, so only
  // the fields of the current page and mode are reached. The names must all exist by now, the two
  // push buttons included.
  PromptControls::TabOrder(
      window,
      {"EditField2",   "EditField3",  "EditField1",  "EditField20", "EditField21", "RadioButton1",
       "RadioButton2", "EditField4",  "EditField5",  "EditField6",  "EditField22", "EditField23",
       "EditField7",   "EditField8",  "EditField9",  "EditField24", "EditField25", "EditField10",
       "EditField11",  "EditField12", "EditField26", "EditField27", "EditField13", "EditField14",
       "EditField16",  "EditField17", "EditField18", "EditField28", "CheckBox1",   "CheckBox2",
       "EditField29",  "EditField15", "EditField19", "PushButton1", "PushButton2", "CheckBox3"});

  // A page change shows its controls and gives the focus to its first field.
  QObject::connect(tabs, &QTabBar::currentChanged, &window, [&window, page](int index) {
    // page is captured by value, which copies the three pointers; the local array is gone by the
    // time a tab is clicked. The page is shown before the focus is set, since a field on a hidden
    // page cannot take it at once.
    for (int i = 0; i < 3; ++i) page[i]->setVisible(i == index);
    const int first = index == 0   ? (Radio(window, "RadioButton1")->isChecked() ? 2 : 4)
                      : index == 1 ? 7
                                   : 13;
    FieldN(window, first)->setFocus();
  });
  // The tabs were added before the handler was connected, so the starting page has to be set by
  // hand.
  for (int i = 0; i < 3; ++i) page[i]->setVisible(i == tabs->currentIndex());
  // A mode turned on, by the user or by code, switches the two groups.
  QObject::connect(Radio(window, "RadioButton1"), &QRadioButton::toggled, &window,
                   [&window](bool on) {
                     // toggled also fires when the button goes off; only the button going on acts,
                     // so a change of mode switches the groups once.
                     if (on) GroupChosen(window, true);
                   });
  QObject::connect(Radio(window, "RadioButton2"), &QRadioButton::toggled, &window,
                   [&window](bool on) {
                     if (on) GroupChosen(window, false);
                   });
}

void DialogMoveWindow::Event_Opening_Own(QDialog& window) {
  using namespace PromptControls;
  // Runs once in the life of the DialogMove object; later openings start from what ReadControls
  // stored.
  if (!d_.opened_) {
    d_.opened_ = true;
    d_.FirstUse();
  }
  // Counting starts at 1 since there is no EditField0. The pages build fields 1 to 29, so the
  // array may not be larger than 30.
  for (int n = 1; n < static_cast<int>(d_.EditField.size()); ++n)
    FieldN(window, n)->setText(d_.EditField[n]);
  // The page, then the mode, as the user left them; setting them runs
  // their handlers, as a click would.
  Tabs(window)->setCurrentIndex(d_.TabPanel1);
  Radio(window, d_.RadioButton1 ? "RadioButton1" : "RadioButton2")->setChecked(true);
  PromptControls::CheckBox(window, "CheckBox1")->setChecked(d_.CheckBox1);
  PromptControls::CheckBox(window, "CheckBox2")->setChecked(d_.CheckBox2);
  PromptControls::CheckBox(window, "CheckBox3")->setChecked(d_.CheckBox3);
  // Empty until ReadControls has run, and in that case the window is not moved.
  if (d_.position_) window.move(*d_.position_);
}

void DialogMoveWindow::Event_Activated(QDialog& window) {
  using namespace PromptControls;
  const Data_Prefs* p = Prefs();
  const QString unit = Module1::string_Unite(p ? p->unite : 0);
  // Covers the 18 unit labels the pages create, 0 to 17; an index without a label would break the
  // lookup.
  for (int i = 0; i <= 17; ++i)
    Find<QLabel>(window, Name("StaticLUnit", i).toUtf8().constData())->setText(unit);
  // A blank replaces the degree sign only for unite_Angle 1; any other value, or no settings,
  // shows degrees.
  const QString sign = p && p->unite_Angle == 1 ? QString(" ") : QString(" \u00B0");
  for (const char* name : {"Label17", "Label21", "Label28"}) Label(window, name)->setText(sign);
  QLineEdit* first = FieldN(window, d_.FirstField());
  first->setFocus();
  first->setSelection(0, 255);
}

void DialogMoveWindow::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  // Fields on hidden pages and in the disabled group are read too, so their texts come back at the
  // next opening.
  for (int n = 1; n < static_cast<int>(d_.EditField.size()); ++n)
    d_.EditField[n] = FieldN(window, n)->text();
  d_.TabPanel1 = Tabs(window)->currentIndex();
  d_.RadioButton1 = Radio(window, "RadioButton1")->isChecked();
  d_.CheckBox1 = PromptControls::CheckBox(window, "CheckBox1")->isChecked();
  d_.CheckBox2 = PromptControls::CheckBox(window, "CheckBox2")->isChecked();
  d_.CheckBox3 = PromptControls::CheckBox(window, "CheckBox3")->isChecked();
  // pos() and the move() of the opening both count the window frame, so the place does not drift
  // from one opening to the next.
  d_.position_ = window.pos();
}

void DialogWindows::Install_DialogMove() { PromptWindow::Install<DialogMoveWindow, DialogMove>(); }
