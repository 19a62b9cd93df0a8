/*
 * Asks for the two origin coordinates in a modal window and hands the typed texts to the
 * Dialog_Origin state. Run lets WithWindow provide the dialog, and Show fills it, connects the
 * buttons and stays in RunModal until the window ends. OK writes both texts back before the
 * state's first handler runs; any other ending leaves them unwritten and runs the second handler.
 */
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "document/DialogHost.h"
#include "document/Dialog_Origin.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

// The origin prompt's window: the two fields with their units, Cancel and
// OK; shown modally and read back by Run.
class Dialog_OriginWindow {
 public:
  explicit Dialog_OriginWindow(Dialog_Origin& d) : d_(d) {}
  void Run();

 private:
  void Show(QDialog& box);

  Dialog_Origin& d_;
};

// The window is ended before a failure goes on (WithWindow).
void Dialog_OriginWindow::Run() {
  WithWindow<QDialog>([this](QDialog& box) { Show(box); });
}

void Dialog_OriginWindow::Show(QDialog& box) {
  box.setObjectName("Dialog_Origin");
  box.setWindowTitle(Translation::dc_point_origin());
  // Made without a parent; the window's layout takes it over at addLayout below.
  auto* grid = new QGridLayout;
  auto* fx = new QLineEdit(d_.TextField_x, &box);
  fx->setObjectName("TextField_x");
  auto* fy = new QLineEdit(d_.TextField_y, &box);
  fy->setObjectName("TextField_y");
  grid->addWidget(AsWritten::Label("x0 =", &box), 0, 0, Qt::AlignRight);
  grid->addWidget(fx, 0, 1);
  grid->addWidget(AsWritten::Label(d_.Label_unitx, &box), 0, 2);
  grid->addWidget(AsWritten::Label("y0 =", &box), 1, 0, Qt::AlignRight);
  grid->addWidget(fy, 1, 1);
  grid->addWidget(AsWritten::Label(d_.Label_unity, &box), 1, 2);
  // OK on the right, Cancel on the left; Return is OK and Escape Cancel.
  auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
  ok->setObjectName("PushButton1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(Translation::dc_CancelButton(), &box);
  cancel->setObjectName("PushButton2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel);
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(AsWritten::Label(Translation::dc_set_value_origin(), &box));
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The captures by reference to fx, fy and box hold because the modal run takes place inside this
  // function, while those locals still exist.
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("Dialog_Origin:PushButton1.Action", [&] {
                     d_.TextField_x = fx->text();
                     d_.TextField_y = fy->text();
                     d_.PushButton1_Pressed();
                     // Reached only when the handler returns normally; a failure thrown there
                     // skips the accept.
                     box.accept();
                   }));
  // Cancel only rejects. Its handler runs after the modal run, so Cancel and Escape share one path
  // and the handler runs once for either.
  QObject::connect(cancel, &QPushButton::clicked, &box, [&] { box.reject(); });
  fx->selectAll();
  fx->setFocus();
  if (Services::instance().RunModal(box) != QDialog::Accepted) d_.PushButton2_Pressed();
}

void DialogWindows::Install_Dialog_Origin() {
  DialogHost::Install<Dialog_Origin>([](Dialog_Origin& d) { Dialog_OriginWindow(d).Run(); });
}
