#include "document/PasteOptions.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <array>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

void DialOptionPasteSpecial::Caption_Switch(bool plan) {
  CheckBox2_Caption = plan ? Translation::dc_ThroughLayers() : Translation::dc_OnNewPage();
  CheckBox3_Caption = plan ? Translation::dc_Create_Layers() : Translation::dc_Rotatepage();
}

void DialOptionPasteSpecial::Event_Opening(bool plan) {
  const std::int64_t v = Module1::Option_PasteSpecial;
  auto in = [v](std::initializer_list<std::int64_t> set) {
    for (std::int64_t s : set)
      if (s == v) return true;
    return false;
  };
  CheckBox1 = in({1, 3, 5, 7});
  CheckBox2 = in({2, 3, 6, 7, 12, 16});
  CheckBox3 = in({6, 7, 16});
  CheckBox4 = v > 9;
  Caption_Switch(plan);
  // Only the anchor buttons write the anchor, so it is always one of them.
  Pos_Ancrage =
      Module1::fl_Pos_Ancrage >= 0 && Module1::fl_Pos_Ancrage <= 4 ? Module1::fl_Pos_Ancrage : 0;
  GroupBox1_Enabled = CheckBox1 || CheckBox4;
  CheckBox3_Enabled = CheckBox2;
  if (!CheckBox3_Enabled) CheckBox3 = false;
}

void DialOptionPasteSpecial::CheckBox1_ValueChanged(bool checked) {
  CheckBox1 = checked;
  if (checked) CheckBox4 = false;
  GroupBox1_Enabled = CheckBox1 || CheckBox4;
}

void DialOptionPasteSpecial::CheckBox4_ValueChanged(bool checked) {
  CheckBox4 = checked;
  if (checked) CheckBox1 = false;
  GroupBox1_Enabled = CheckBox1 || CheckBox4;
}

void DialOptionPasteSpecial::CheckBox2_ValueChanged(bool checked) {
  CheckBox2 = checked;
  CheckBox3_Enabled = checked;
  if (!checked) CheckBox3 = false;
}

void DialOptionPasteSpecial::CheckBox3_ValueChanged(bool checked) {
  if (CheckBox3_Enabled) CheckBox3 = checked;
}

void DialOptionPasteSpecial::Pos_Ancrage_ValueChanged(std::int64_t index) {
  if (index < 0 || index > 4) return;
  Pos_Ancrage = index;
  Module1::fl_Pos_Ancrage = index;
}

void DialOptionPasteSpecial::PushButton1_Pressed() {
  std::int64_t v = 0;
  if (CheckBox1) v = 1;
  if (CheckBox4) v = 10;
  if (CheckBox2) v += 2;
  if (CheckBox3_Enabled && CheckBox3) v += 4;
  Module1::Option_PasteSpecial = v;
  isOk = true;
}

void DialOptionPasteSpecial::PushButton2_Pressed() { isOk = false; }

// The prompt on the frame: its two buttons stand one above the other, so
// they are not exchanged, and its own opening comes before the scaling.
DialOptionPasteSpecial::DialOptionPasteSpecial()
    : ModalPrompt({.name = "DialOptionPasteSpecial",
                   .title = Translation::dc_PasteSpecial(),
                   .size = {329, 198},
                   .minimizeButton = true,
                   .opening = {Step::AdaptPopups, Step::Own, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {200, 107, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {200, 137, 70, 20}}) {}

void DialOptionPasteSpecial::ShowModal(bool plan) {
  isOk = false;
  plan_ = plan;
  ModalPrompt::ShowModal();
  for (QCheckBox*& c : boxes_) c = nullptr;
  anchorGroup_ = nullptr;
  anchors_ = nullptr;
}

void DialOptionPasteSpecial::Mirror() {
  if (!anchorGroup_) return;
  const QSignalBlocker b1(boxes_[0]), b2(boxes_[1]), b3(boxes_[2]), b4(boxes_[3]), b5(anchors_);
  boxes_[0]->setChecked(CheckBox1);
  boxes_[1]->setChecked(CheckBox2);
  boxes_[2]->setChecked(CheckBox3);
  boxes_[3]->setChecked(CheckBox4);
  boxes_[1]->setText(CheckBox2_Caption);
  boxes_[2]->setText(CheckBox3_Caption);
  boxes_[2]->setEnabled(CheckBox3_Enabled);
  anchorGroup_->setEnabled(GroupBox1_Enabled);
  if (QAbstractButton* on = anchors_->button(static_cast<int>(Pos_Ancrage))) on->setChecked(true);
}

void DialOptionPasteSpecial::CreateControls(QDialog& box) {
  auto* group = new QGroupBox(Translation::dc_ancrage(), &box);
  group->setObjectName("GroupBox1");
  group->setGeometry(20, 67, 114, 113);
  // Each anchor button sits where its point lies on the square.
  const std::array<std::array<int, 2>, 5> places{
      {{67, 121}, {32, 92}, {99, 92}, {32, 147}, {99, 147}}};
  auto* anchors = new QButtonGroup(&box);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(group);
    b->setObjectName(QString("Pos_Ancrage%1").arg(i));
    b->setGeometry(places[i][0] - 20, places[i][1] - 67, 20, 20);
    anchors->addButton(b, i);
  }
  auto check = [&](const char* name, const QString& caption, int x, int y, int w) {
    auto* c = new QCheckBox(caption, &box);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 20);
    return c;
  };
  boxes_[0] = check("CheckBox1", Translation::dc_AtMouse(), 20, 14, 140);
  boxes_[1] = check("CheckBox2", CheckBox2_Caption, 159, 14, 170);
  boxes_[2] = check("CheckBox3", CheckBox3_Caption, 159, 37, 170);
  boxes_[3] = check("CheckBox4", Translation::dc_onDrawing(), 20, 37, 140);
  anchorGroup_ = group;
  anchors_ = anchors;

  auto onToggle = [&](QCheckBox* c, void (DialOptionPasteSpecial::*handler)(bool),
                      const char* origin) {
    QObject::connect(c, &QCheckBox::toggled, &box, GuardedSlot(origin, [this, handler](bool on) {
                       (this->*handler)(on);
                       Mirror();
                     }));
  };
  onToggle(boxes_[0], &DialOptionPasteSpecial::CheckBox1_ValueChanged,
           "DialOptionPasteSpecial:CheckBox1.ValueChanged");
  onToggle(boxes_[1], &DialOptionPasteSpecial::CheckBox2_ValueChanged,
           "DialOptionPasteSpecial:CheckBox2.ValueChanged");
  onToggle(boxes_[2], &DialOptionPasteSpecial::CheckBox3_ValueChanged,
           "DialOptionPasteSpecial:CheckBox3.ValueChanged");
  onToggle(boxes_[3], &DialOptionPasteSpecial::CheckBox4_ValueChanged,
           "DialOptionPasteSpecial:CheckBox4.ValueChanged");
  QObject::connect(
      anchors, &QButtonGroup::idToggled, &box,
      GuardedSlot("DialOptionPasteSpecial:Pos_Ancrage.ValueChanged", [this](int id, bool on) {
        if (on) Pos_Ancrage_ValueChanged(id);
      }));
}

void DialOptionPasteSpecial::Event_Opening_Own(QDialog&) {
  Event_Opening(plan_);
  Mirror();
}
