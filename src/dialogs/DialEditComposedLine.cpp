// The composed-line editor's window: the model preview, the option list with
// its two check-box columns, the result preview and OK, Cancel and Edit.
#include "document/DialEditComposedLine.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "document/DialogHost.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

// The window places two of these, one for the model and one for the result. Both make the same
// PaintPreview call and differ only in the width and height they pass. The const reference keeps
// painting from changing the state.
class Preview : public QWidget {
 public:
  Preview(const DialEditComposedLine& state, QWidget* parent) : QWidget(parent), state_(state) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    Graphics g(&p, width(), height());
    state_.PaintPreview(g, width(), height());
  }

 private:
  const DialEditComposedLine& state_;
};

// A thin view over the state. Clicks and ticks go straight to the state's handlers, and the state
// acts on the window only through the hide and redrawCanvas2 callbacks set in the constructor.
class DialEditComposedLineWindow : public QDialog {
 public:
  explicit DialEditComposedLineWindow(DialEditComposedLine& state) : state_(state) {
    setObjectName(QStringLiteral("DialEditComposedLine"));
    setWindowTitle(Translation::dc_CLAttributes());
    auto label = [&](const QString& text, int x, int y, int w) {
      auto* l = AsWritten::Label(text, this);
      l->setGeometry(x, y, w, 20);
      return l;
    };
    label(Translation::dc_Definition(), 20, 20, 78);
    canvas1 = new Preview(state_, this);
    canvas1->setObjectName(QStringLiteral("Canvas1"));
    label(QStringLiteral("L ="), 110, 92, 31);
    // The pointer to this label is kept because Mirror rewrites its text; the other labels keep
    // the text they get here.
    label3 = label(state_.label3, 139, 92, 95);
    label(Translation::dc_Objects(), 20, 120, 78);
    label(QStringLiteral("Type"), 114, 120, 78);
    label(QStringLiteral("Adap."), 209, 120, 46);
    label(QStringLiteral("Rep."), 264, 120, 46);
    list = new QTableWidget(this);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setGeometry(105, 145, 200, 140);
    list->setColumnCount(3);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setColumnWidth(0, 100);
    list->setColumnWidth(1, 50);
    list->setColumnWidth(2, 50);
    // Rows can be neither selected nor focused, so the check boxes are the only part of the list
    // that takes input.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    // The three columns fill the list: only the rows scroll.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    label(Translation::dc_Result(), 20, 313, 78);
    label(Translation::dc_With22L(), 20, 335, 78);
    canvas2 = new Preview(state_, this);
    canvas2->setObjectName(QStringLiteral("Canvas2"));
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    edit = new QPushButton(Translation::dc_Edit(), this);
    edit->setObjectName(QStringLiteral("Button3"));
    // An auto-default button becomes the default while it has the focus. With this off for Edit
    // and Cancel, Enter keeps meaning OK.
    edit->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { state_.Button1_Pressed(); });
    connect(cancel, &QPushButton::clicked, this, [this] { state_.Button2_Pressed(); });
    connect(edit, &QPushButton::clicked, this, [this] { state_.Button3_Pressed(); });
    // The dialog ends with Accepted whichever handler calls this, and the installer below does not
    // look at the result. The outcome has to be read from the state, not from the dialog code.
    state_.hide = [this] { done(QDialog::Accepted); };
    // Repaints the result alone; the model preview is not touched by this callback.
    state_.redrawCanvas2 = [this] { canvas2->update(); };
    // The interface size scales the window as built; the sizes and places
    // that follow the model's length are then set in design points.
    Module1::Adap_SizeUI(this);
    Mirror();
  }
  // Copies the state into the controls. It needs all the controls to exist and runs after the
  // scaling step, because the sizes it sets must not be scaled again.
  void Mirror() {
    setFixedSize(state_.windowWidth, 440);
    // A negative width in the state becomes an empty canvas: -5 gives 0.
    canvas1->setGeometry(105, 20, std::max(0, state_.canvas1Width), 70);
    canvas2->setGeometry(105, 303, std::max(0, state_.canvas2Width), 70);
    ok->setGeometry(state_.button1Left, 400, 80, 20);
    cancel->setGeometry(state_.button2Left, 400, 80, 20);
    edit->setGeometry(state_.button3Left, 33, 80, 20);
    label3->setText(state_.label3);
    list->setRowCount(static_cast<int>(state_.rows.size()));
    for (int r = 0; r < static_cast<int>(state_.rows.size()); ++r) {
      const DialEditComposedLine::Row& row = state_.rows[static_cast<std::size_t>(r)];
      list->setItem(r, 0, new QTableWidgetItem(row.type));
      for (int c = 1; c <= 2; ++c) {
        // Each pass makes new check boxes with their own connections, and setCellWidget hands them
        // to the table. Row 0 gets Cell0_1 for adap and Cell0_2 for rep.
        auto* box = new QCheckBox(list);
        box->setObjectName(QStringLiteral("Cell%1_%2").arg(r).arg(c));
        // Set before the connection below is made, so showing the stored value does not reach
        // ListBox1_CellAction as if the user had ticked the box.
        box->setChecked(c == 1 ? row.adap : row.rep);
        connect(box, &QCheckBox::toggled, this,
                [this, r, c](bool ticked) { state_.ListBox1_CellAction(r, c, ticked); });
        list->setCellWidget(r, c, box);
      }
    }
  }

  // Not owned. The state can end before the window is deleted, so nothing in the window may use it
  // once the modal run is over.
  DialEditComposedLine& state_;
  QWidget* canvas1 = nullptr;
  QWidget* canvas2 = nullptr;
  QLabel* label3 = nullptr;
  QTableWidget* list = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* edit = nullptr;
};

}  // namespace

void DialogWindows::Install_DialEditComposedLine() {
  // The lambda runs for each showing and builds a new window, so no control carries anything over
  // from an earlier one.
  DialogHost::Install<DialEditComposedLine>([](DialEditComposedLine& state) {
    auto* window = new DialEditComposedLineWindow(state);
    // The close box ends as Cancel: neither flag is set.
    Services::instance().RunModal(*window);
    // The state ends with its opener; the window goes later and must not
    // reach it.
    state.hide = nullptr;
    state.redrawCanvas2 = nullptr;
    // Hidden first, because the previews paint from the state and a hidden window gets no paint
    // events while it waits for its deletion.
    window->hide();
    window->deleteLater();
  });
}
