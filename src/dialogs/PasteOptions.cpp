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

void DialOptionPasteSpecial::ShowModal(bool plan) {
  isOk = false;
  Event_Opening(plan);
  QDialog box;
  box.setObjectName("DialOptionPasteSpecial");
  box.setWindowTitle(Translation::dc_PasteSpecial());
  box.setFixedSize(329, 198);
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
  QCheckBox* c1 = check("CheckBox1", Translation::dc_AtMouse(), 20, 14, 140);
  QCheckBox* c2 = check("CheckBox2", CheckBox2_Caption, 159, 14, 170);
  QCheckBox* c3 = check("CheckBox3", CheckBox3_Caption, 159, 37, 170);
  QCheckBox* c4 = check("CheckBox4", Translation::dc_onDrawing(), 20, 37, 140);
  auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
  ok->setObjectName("PushButton1");
  ok->setGeometry(200, 107, 70, 20);
  ok->setDefault(true);
  auto* cancel = new QPushButton(Translation::dc_CancelButton(), &box);
  cancel->setObjectName("PushButton2");
  cancel->setGeometry(200, 137, 70, 20);

  // The window mirrors the object after every change the object rules on.
  auto mirror = [&, c1, c2, c3, c4, group, anchors] {
    const QSignalBlocker b1(c1), b2(c2), b3(c3), b4(c4);
    c1->setChecked(CheckBox1);
    c2->setChecked(CheckBox2);
    c3->setChecked(CheckBox3);
    c4->setChecked(CheckBox4);
    c3->setEnabled(CheckBox3_Enabled);
    group->setEnabled(GroupBox1_Enabled);
    if (QAbstractButton* on = anchors->button(static_cast<int>(Pos_Ancrage))) on->setChecked(true);
  };
  mirror();
  auto onToggle = [&](QCheckBox* c, void (DialOptionPasteSpecial::*handler)(bool),
                      const char* origin) {
    QObject::connect(c, &QCheckBox::toggled, &box,
                     GuardedSlot(origin, [this, handler, mirror](bool on) {
                       (this->*handler)(on);
                       mirror();
                     }));
  };
  onToggle(c1, &DialOptionPasteSpecial::CheckBox1_ValueChanged,
           "DialOptionPasteSpecial:CheckBox1.ValueChanged");
  onToggle(c2, &DialOptionPasteSpecial::CheckBox2_ValueChanged,
           "DialOptionPasteSpecial:CheckBox2.ValueChanged");
  onToggle(c3, &DialOptionPasteSpecial::CheckBox3_ValueChanged,
           "DialOptionPasteSpecial:CheckBox3.ValueChanged");
  onToggle(c4, &DialOptionPasteSpecial::CheckBox4_ValueChanged,
           "DialOptionPasteSpecial:CheckBox4.ValueChanged");
  QObject::connect(
      anchors, &QButtonGroup::idToggled, &box,
      GuardedSlot("DialOptionPasteSpecial:Pos_Ancrage.ValueChanged", [this](int id, bool on) {
        if (on) Pos_Ancrage_ValueChanged(id);
      }));
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("DialOptionPasteSpecial:PushButton1.Pressed", [&] {
                     PushButton1_Pressed();
                     box.accept();
                   }));
  QObject::connect(cancel, &QPushButton::clicked, &box,
                   GuardedSlot("DialOptionPasteSpecial:PushButton2.Pressed", [&] {
                     PushButton2_Pressed();
                     box.reject();
                   }));
  if (Services::instance().RunModal(box) != QDialog::Accepted) PushButton2_Pressed();
}
