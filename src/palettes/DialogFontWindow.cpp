/*
 * Builds the font dialog's widgets on top of a DialogFont state and keeps the two in step. A click
 * in a list or on OK goes to a handler of the state, and Refresh, installed as the state's Changed
 * callback, copies both row lists and the preview font back. filling_ is set during that copy so
 * that the tables' own change signals are not taken for the user's clicks. The ways out other than
 * OK pass through reject or closeEvent, which cancel in the state unless it is already closed.
 */
#include "palettes/DialogFontWindow.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

QLabel* FontDialogLabel(QWidget* parent, const char* name, const QString& text, const QRect& r,
                        Qt::Alignment align) {
  auto* l = AsWritten::Label(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(pal);
  return l;
}

// Column 0 holds the name and column 1 a check box. Text editing is switched off, yet a box can
// still be clicked, since that depends on the item's flags and not on the edit triggers.
QTableWidget* FontDialogList(QWidget* parent, const char* name, const QRect& r) {
  auto* t = new QTableWidget(0, 2, parent);
  t->setObjectName(name);
  t->setGeometry(r);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  // The name takes what the scroll bar leaves; the box column stays in view.
  t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  t->setColumnWidth(1, 20);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setShowGrid(false);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->verticalHeader()->setDefaultSectionSize(18);
  return t;
}

}  // namespace

DialogFontWindow::DialogFontWindow(DialogFont& state, QWidget* parent)
    : QDialog(parent), state_(state) {
  setObjectName("DialogFont");
  setWindowTitle(Translation::dc_FontSelection());
  setModal(true);
  // Above the floating palettes, which stay above every other window.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(500, 448);
  setMinimumSize(500, 440);
  setMaximumSize(500, 3000);
  FontDialogLabel(this, "Label1", Translation::dc_AvailableFonts(), {20, 10, 143, 20},
                  Qt::AlignLeft)
      ->setToolTip(Translation::dc_AvailableFonts());
  FontDialogLabel(this, "Label5", Translation::dc_Display(), {157, 10, 81, 20}, Qt::AlignRight);
  FontDialogLabel(this, "Label3", Translation::dc_FontsInMenu(), {260, 10, 145, 20}, Qt::AlignLeft);
  FontDialogLabel(this, "Label6", Translation::dc_Default(), {397, 10, 81, 20}, Qt::AlignRight);
  allFonts_ = FontDialogList(this, "Listbox_AllFonts", {20, 32, 220, 328});
  fontMenu_ = FontDialogList(this, "Listbox_FontMenu", {260, 32, 220, 328});
  help_ = FontDialogLabel(this, "Label4", Translation::dc_helpFontDialog(), {20, 367, 460, 38},
                          Qt::AlignLeft);
  help_->setWordWrap(true);
  // OK at the right, Cancel beside it.
  ok_ = new QPushButton(Translation::dc_OKButton(), this);
  ok_->setObjectName("PushButton2");
  ok_->setGeometry(400, 408, 80, 20);
  ok_->setDefault(true);
  cancel_ = new QPushButton(Translation::dc_CancelButton(), this);
  cancel_->setObjectName("PushButton1");
  cancel_->setGeometry(308, 408, 80, 20);

  connect(allFonts_, &QTableWidget::itemChanged, this,
          GuardedSlot("DialogFont:Listbox_AllFonts.CellAction", [this](QTableWidgetItem* item) {
            // itemChanged comes for either column and for the program's own writes; only a box in
            // column 1 changed outside Refresh is the user's action. Ticking the box of row 3
            // gives CellAction(3, true).
            if (filling_ || item->column() != 1) return;
            state_.Listbox_AllFonts_CellAction(item->row(), item->checkState() == Qt::Checked);
          }));
  connect(allFonts_, &QTableWidget::itemSelectionChanged, this,
          GuardedSlot("DialogFont:Listbox_AllFonts.SelectionChanged", [this] {
            if (filling_) return;
            // The signal carries no row, so it is read from the table; currentRow() is -1 when
            // there is no current cell.
            state_.Listbox_AllFonts_SelectionChanged(allFonts_->currentRow());
          }));
  connect(fontMenu_, &QTableWidget::itemChanged, this,
          GuardedSlot("DialogFont:Listbox_FontMenu.CellAction", [this](QTableWidgetItem* item) {
            if (filling_ || item->column() != 1) return;
            state_.Listbox_FontMenu_CellAction(item->row(), item->checkState() == Qt::Checked);
          }));
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The state takes the choice before accept() ends the dialog; accept() does not pass through
    // reject(), so nothing is cancelled on this path.
    state_.PushButton2_Pressed();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

  // Installed before the opening event so that a change reported while opening reaches Refresh,
  // and after the widgets exist because Refresh writes to them. The callback captures this, hence
  // the destructor clears it.
  state_.Changed = [this] { Refresh(); };
  state_.Event_Opening();
  Module1::Adap_SizeUI(this);
  Refresh();
}

// Reuses the items already there and writes only what differs. Going from 5 rows to 7 leaves rows
// 5 and 6 without items, which the loop creates; going down, setRowCount deletes the surplus.
void DialogFontWindow::Fill(QTableWidget* table, const std::vector<DialogFont::Row>& rows) {
  const int n = static_cast<int>(rows.size());
  if (table->rowCount() != n) table->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    const DialogFont::Row& r = rows[static_cast<std::size_t>(i)];
    QTableWidgetItem* name = table->item(i, 0);
    if (!name) {
      name = new QTableWidgetItem;
      name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table->setItem(i, 0, name);
    }
    // A font's name from a drawing shows short.
    if (const QString shown = AsWritten::Name(r.Name); name->text() != shown) name->setText(shown);
    const Qt::CheckState s = r.Checked ? Qt::Checked : Qt::Unchecked;
    QTableWidgetItem* box = table->item(i, 1);
    if (!box) {
      // A cell shows its box only once it holds a state, cleared included.
      box = new QTableWidgetItem;
      box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      box->setCheckState(s);
      table->setItem(i, 1, box);
    }
    if (box->checkState() != s) box->setCheckState(s);
  }
}

void DialogFontWindow::Refresh() {
  filling_ = true;
  Fill(allFonts_, state_.AllFonts);
  Fill(fontMenu_, state_.FontMenu);
  QFont f = help_->font();
  // Only the family is replaced, so the help text keeps its size; an empty PreviewFont falls back
  // to the dialog's own family.
  f.setFamily(state_.PreviewFont.isEmpty() ? font().family() : state_.PreviewFont);
  help_->setFont(f);
  filling_ = false;
}

void DialogFontWindow::reject() {
  // Escape, Cancel and the close box: the list goes back as it was, so
  // the menu, the palette's list and the list stay in step.
  if (!state_.Closed) state_.PushButton1_Pressed();
  QDialog::reject();
}

void DialogFontWindow::closeEvent(QCloseEvent* event) {
  // For a visible dialog QDialog::closeEvent calls reject() in turn, which tests Closed again
  // before it cancels.
  if (!state_.Closed) state_.PushButton1_Pressed();
  QDialog::closeEvent(event);
}
