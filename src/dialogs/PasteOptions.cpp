/*
 * Builds the paste-special dialog's controls in code and keeps them equal to the state in d_. A
 * check box the user toggles calls its handler on the state, and Mirror then writes the whole
 * state back, since one choice may change other captions, ticks or enabling. The state is thus the
 * one source of what is shown, and the controls are never read back here. CreateControls has to
 * run before Mirror can do anything; the opening step fills the state first and mirrors it after.
 */
#include "document/PasteOptions.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <array>
#include <functional>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptWindow.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

// The window of DialOptionPasteSpecial.
class DialOptionPasteSpecialWindow final : public PromptWindow {
 public:
  explicit DialOptionPasteSpecialWindow(DialOptionPasteSpecial& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  // The window's controls mirror the state after every rule.
  void Mirror();

 private:
  DialOptionPasteSpecial& d_;
  // Index 0 to 3 stands for CheckBox1 to CheckBox4. The dialog owns the boxes as their parent; the
  // pointers stay null until CreateControls.
  QCheckBox* boxes_[4] = {};
  QGroupBox* anchorGroup_ = nullptr;
  QButtonGroup* anchors_ = nullptr;
};

void DialOptionPasteSpecialWindow::Mirror() {
  // No group yet means CreateControls has not run, and the boxes are null too.
  if (!anchorGroup_) return;
  // Without the blockers each setChecked that changes a box would call its handler, which would
  // change the state halfway through the copy and enter Mirror again. For the anchors it is enough
  // to block the group, as only its signal is connected.
  const QSignalBlocker b1(boxes_[0]), b2(boxes_[1]), b3(boxes_[2]), b4(boxes_[3]), b5(anchors_);
  boxes_[0]->setChecked(d_.CheckBox1);
  boxes_[1]->setChecked(d_.CheckBox2);
  boxes_[2]->setChecked(d_.CheckBox3);
  boxes_[3]->setChecked(d_.CheckBox4);
  boxes_[1]->setText(d_.CheckBox2_Caption);
  boxes_[2]->setText(d_.CheckBox3_Caption);
  boxes_[2]->setEnabled(d_.CheckBox3_Enabled);
  anchorGroup_->setEnabled(d_.GroupBox1_Enabled);
  // An anchor value with no button of that id gives null, and the earlier choice then stays.
  if (QAbstractButton* on = anchors_->button(static_cast<int>(d_.Pos_Ancrage)))
    on->setChecked(true);
}

void DialOptionPasteSpecialWindow::CreateControls(QDialog& box) {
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
    // The places are in window coordinates, so the group's corner (20, 67) is taken off: button 0
    // at (67, 121) lands at (47, 54) inside the group, its middle.
    b->setGeometry(places[i][0] - 20, places[i][1] - 67, 20, 20);
    // The id is the anchor's value: Mirror looks the button up by it and the handler receives it.
    anchors->addButton(b, i);
  }
  auto check = [&](const char* name, const QString& caption, int x, int y, int w) {
    auto* c = new QCheckBox(caption, &box);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 20);
    return c;
  };
  boxes_[0] = check("CheckBox1", Translation::dc_AtMouse(), 20, 14, 140);
  boxes_[1] = check("CheckBox2", d_.CheckBox2_Caption, 159, 14, 170);
  boxes_[2] = check("CheckBox3", d_.CheckBox3_Caption, 159, 37, 170);
  boxes_[3] = check("CheckBox4", Translation::dc_onDrawing(), 20, 37, 140);
  anchorGroup_ = group;
  anchors_ = anchors;

  // The slot outlives this call, so it copies the window pointer and the handler and takes nothing
  // by reference.
  auto onToggle = [&](QCheckBox* c, void (DialOptionPasteSpecial::*handler)(bool),
                      const char* origin) {
    // std::invoke, not (d_.*handler)(on): under -fsanitize=vptr, GCC 12
    // evaluates the object of a member-pointer call in a lambda only on the
    // virtual-function branch, so a call of a plain member function reads
    // d_ through an unset pointer.
    QObject::connect(c, &QCheckBox::toggled, &box, GuardedSlot(origin, [this, handler](bool on) {
                       std::invoke(handler, d_, on);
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
        // Moving the choice signals twice, off for the old button and on for the new; only the
        // second carries the new anchor.
        if (on) d_.Pos_Ancrage_ValueChanged(id);
      }));
}

void DialOptionPasteSpecialWindow::Event_Opening_Own(QDialog&) {
  // The state settles its opening values first; mirrored earlier, the window would show the ones
  // before.
  d_.Event_Opening(d_.plan_);
  Mirror();
}

void DialogWindows::Install_DialOptionPasteSpecial() {
  PromptWindow::Install<DialOptionPasteSpecialWindow, DialOptionPasteSpecial>();
}
