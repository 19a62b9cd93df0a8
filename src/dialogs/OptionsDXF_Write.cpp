/*
 * Asks whether a DXF export takes all layers or the visible ones, and records the choice and a
 * possible cancel in the OptionsDXF_Write state. It borrows only PromptWindow's Layout and Opening
 * and runs the modal window itself, with a single OK button. Giving up is noticed through the
 * window's overridden reject, whose flag Run reads once the modal run is over.
 */
#include "dxf/OptionsDXF_Write.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptWindow.h"
#include "document/DialogHost.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

// The window of OptionsDXF_Write: built, shown modally and read back by Run.
class OptionsDXF_WriteWindow {
 public:
  explicit OptionsDXF_WriteWindow(OptionsDXF_Write& d) : d_(d) {}
  void Run();

 private:
  OptionsDXF_Write& d_;
};

namespace {

// Escape and the close request give the export up, as a Cancel.
class OptionsDXFWindow : public QDialog {
 public:
  bool cancelled = false;

 protected:
  // QDialog sends both Escape and a close request through this virtual method, so one override
  // catches them; accept leaves the flag false.
  void reject() override {
    cancelled = true;
    QDialog::reject();
  }
};

// The captions stay empty because Run makes its own button; Layout and Opening do not read them.
const ModalPrompt::Frame& OptionsDXFFrame() {
  static const ModalPrompt::Frame frame{
      .name = "OptionsDXF_Write",
      .title = "Options DWG-DXF",
      .size = {OptionsDXF_Write::DesignWidth, OptionsDXF_Write::DesignHeight},
      .minimizeButton = false,
      .opening = {ModalPrompt::Step::AdaptPopups},
      .caption1 = {},
      .bounds1 = {},
      .caption2 = {},
      .bounds2 = {},
      .arrowOnEnter = false};
  return frame;
}

}  // namespace

void OptionsDXF_WriteWindow::Run() {
  // Ended before a failure goes on (WithWindow): a widget's end asks for
  // memory a shortfall unwinding the stack cannot have.
  WithWindow<OptionsDXFWindow>([&](OptionsDXFWindow& box) {
    // Comes before the controls are made, as it sets the window's size and the 11 pixel font they
    // inherit.
    PromptWindow::Layout(box, OptionsDXFFrame());
    box.setWindowModality(Qt::ApplicationModal);
    auto* group = new QGroupBox(Translation::dc_Save(), &box);
    group->setObjectName("GroupBox1");
    group->setGeometry(20, 14, 195, 84);
    // A child of the window, not of the group box, so its position is in window coordinates: 16
    // right of and 27 below the group's corner. Being created after the group keeps it drawn on
    // top.
    auto* all = new QRadioButton(Translation::dc_AllLayers(), &box);
    all->setObjectName("All_Layers");
    all->setGeometry(36, 41, 160, 20);
    auto* visible = new QRadioButton(Translation::dc_Calques_Visibles(), &box);
    visible->setObjectName("Visible_Layers");
    visible->setGeometry(36, 66, 160, 20);
    all->setChecked(d_.All_Layers);
    visible->setChecked(!d_.All_Layers);
    auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
    ok->setObjectName("PushButton1");
    ok->setGeometry(82, 110, 70, 20);
    ok->setDefault(true);
    ok->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &box,
                     GuardedSlot("OptionsDXF_Write:PushButton1.Pressed", [&] { box.accept(); }));
    // Must follow the last control: it widens controls whose text does not fit, then fixes the
    // window's size. A radio button at x 36 needing 200 pixels ends at 236, so the window becomes
    // at least 246 wide.
    PromptWindow::Opening(box, OptionsDXFFrame(), nullptr);
    QWidget::setTabOrder(all, visible);
    QWidget::setTabOrder(visible, ok);
    all->setFocus();
    Services::instance().RunModal(box);
    // Read while the window still exists, since it ends with this lambda. All_Layers is written
    // after a cancel too, so Cancelled tells whether the choice counts.
    d_.Cancelled = box.cancelled;
    d_.All_Layers = all->isChecked();
  });
}

void DialogWindows::Install_OptionsDXF_Write() {
  DialogHost::Install<OptionsDXF_Write>(
      [](OptionsDXF_Write& d) { OptionsDXF_WriteWindow(d).Run(); });
}
