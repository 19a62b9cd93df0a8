/*
 * Shows a small non-modal window with one text field, OK and Cancel, and reuses it between
 * showings. The Dialog_Name_ViewWindow object lasts only for the call of Run, so what must live
 * longer sits elsewhere: the window behind a static pointer, the text in the Dialog_Name_View
 * state. Run fills the field from the state each time; OK copies it back and then calls the
 * state's handler.
 */
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "document/DialogHost.h"
#include "document/Dialog_Name_View.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"

// The stored-view name prompt's window: one for the application, made at its
// first showing and kept while hidden; closing it discards it. Run shows it
// and returns at once.
class Dialog_Name_ViewWindow {
 public:
  explicit Dialog_Name_ViewWindow(Dialog_Name_View& d) : d_(d) {}
  void Run();

 private:
  // The window while it is shown.
  static QPointer<QDialog>& Window() {
    static QPointer<QDialog> window;
    return window;
  }

  Dialog_Name_View& d_;
};

void Dialog_Name_ViewWindow::Run() {
  // Captures nothing and looks the window up when called, since this object is gone once Run has
  // returned. With no window it does nothing.
  d_.endWindow_ = [](bool close) {
    if (QDialog* w = Window()) {
      if (close)
        w->close();
      else
        w->hide();
    }
  };
  QPointer<QDialog>& window = Window();
  if (!window) {
    // The handlers outlive this object, so they hold the state and not this. They are connected
    // only when the window is built: later showings must pass the same state, and it must outlive
    // the window.
    Dialog_Name_View* prompt = &d_;
    auto* box = new QDialog;
    box->setObjectName("Dialog_Name_View");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(Translation::dc_View_Name());
    auto* field = new QLineEdit(box);
    field->setObjectName("TextField1");
    auto* ok = new QPushButton(Translation::dc_OKButton(), box);
    ok->setObjectName("PushButton1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(Translation::dc_CancelButton(), box);
    cancel->setObjectName("PushButton2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(AsWritten::Label(Translation::dc_View_Name(), box));
    layout->addWidget(field);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, box,
                     GuardedSlot("Dialog_Name_View:PushButton1.Action", [prompt, field] {
                       prompt->TextField1 = field->text();
                       prompt->PushButton1_Pressed();
                     }));
    QObject::connect(cancel, &QPushButton::clicked, box,
                     GuardedSlot("Dialog_Name_View:PushButton2.Action",
                                 [prompt] { prompt->PushButton2_Pressed(); }));
    // Escape rejects the window without running either button's handler, so the flag is cleared
    // here.
    QObject::connect(box, &QDialog::rejected, box, [prompt] { prompt->Visible = false; });
    window = box;
  }
  // A reused window skips the block above, so the field is looked up by its object name.
  auto* field = window->findChild<QLineEdit*>("TextField1");
  field->setText(d_.TextField1);
  field->selectAll();
  field->setFocus();
  window->show();
  window->raise();
  window->activateWindow();
}

void DialogWindows::Install_Dialog_Name_View() {
  DialogHost::Install<Dialog_Name_View>(
      [](Dialog_Name_View& d) { Dialog_Name_ViewWindow(d).Run(); });
}
