/*
 * Provides two palette windows for a drawing's layers: a full one with list, buttons, option
 * groups, layouts and colour picker, and a compact strip. Each is a view attached to a state
 * object: the full window passes user input to the state's handlers, and Refresh copies the state
 * back into the widgets. There syncing_ marks that copy, so that signals it raises can be told
 * from input, while the list's model reads cells straight from the state. After StateGone, gone_
 * keeps the state from being touched. Shared() builds a window when none fits the current state;
 * Existing() only looks it up.
 */
#include "palettes/DialogLayersWindow.h"

#include <QtCore/QStringListModel>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <climits>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/FloatingWindows.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_Cursors.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/WDessinWindow.h"

namespace {

// One width for each of the model's eight columns, 300 pixels together. Column 0 is the name, the
// one that shrinks when the scroll bar appears.
constexpr int kLayersColumnWidths[8] = {130, 30, 30, 20, 20, 20, 20, 30};
// Where the bottom-anchored controls stand at the design height.
constexpr int kListTop = 17;
// PlaceControls adds the window's extra height to this, and Build subtracts it to find the
// smallest window height, so both must use the same figure.
constexpr int kListHeight = 177;

// The windows are laid out for text this many pixels high; a point size
// would grow with the screen's resolution and clip the labels.
QFont LayersSmallFont(int pixels) {
  QFont f;
  f.setPixelSize(pixels);
  return f;
}

// Widens every label, check box and radio button of the window that is
// narrower than its text; a right-aligned label grows to the left.
void LayersFitTexts(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w) &&
        !qobject_cast<QRadioButton*>(w))
      continue;
    // Controls only grow: a shorter text set later leaves the width as it is. findChildren
    // searches all levels, so controls inside the group boxes are covered too.
    const int need = w->sizeHint().width();
    if (need <= w->width()) continue;
    QRect r = w->geometry();
    auto* label = qobject_cast<QLabel*>(w);
    // The right edge is kept by moving the left one. A label at x 100, 40 wide, has right() 139;
    // needing 60 it gets left 139 + 1 - 60 = 80, so it covers 80 to 139.
    if (label && (label->alignment() & Qt::AlignRight))
      r.setLeft(r.right() + 1 - need);
    else
      r.setWidth(need);
    w->setGeometry(r);
  }
}

// The strip of the front drawing window that holds its status bar (the
// zoom field and the buttons beside it), in screen coordinates; empty
// without a drawing window on screen.
QRect LayersFrontStatusBar() {
  // Each missing link, from the front drawing to its window and zoom field, ends in an empty
  // rectangle, which PlaceWhole reads as nothing to keep clear of.
  WDessin* front = Module1::Activ_FDessin;
  auto* window = front ? dynamic_cast<WDessinWindow*>(&front->view()) : nullptr;
  if (!window || !window->isVisible() || !window->zoomPopup()) return {};
  const int top = window->zoomPopup()->mapTo(window, QPoint(0, 0)).y();
  const QRect frame = window->frameGeometry();
  const QPoint origin = window->mapToGlobal(QPoint(0, top));
  // The strip runs across the whole frame, from the top of the zoom field down to the frame's
  // bottom edge. Only the top is taken from the field; its own width and height play no part.
  return QRect(QPoint(frame.left(), origin.y()), frame.bottomRight());
}

// The frame the window manager puts around a window, or an estimate before
// the window has been framed.
QMargins LayersFrame(const QWidget* w) {
  // Each margin is the distance between the framed and the inner rectangle. A frame at (100, 100)
  // around a client area at (102, 130) gives 2 at the left and 30 at the top.
  const QRect frame = w->frameGeometry();
  const QRect client = w->geometry();
  const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                       frame.right() - client.right(), frame.bottom() - client.bottom());
  // A top margin of zero is taken to mean that there is no frame yet. The estimate then counts a
  // title bar of the font's height plus 12, so 26 pixels for a font 14 high.
  if (known.top() > 0) return known;
  return QMargins(2, w->fontMetrics().height() + 12, 2, 2);
}

// Places a window being shown whole on its screen and clear of the front
// drawing's status bar.
void LayersPlaceOnShow(QWidget* w) {
  // screenAt finds nothing when the window's centre lies off every screen, for instance at a place
  // left from a monitor since removed; the widget's own screen then serves.
  QScreen* screen = QGuiApplication::screenAt(w->geometry().center());
  if (!screen) screen = w->screen();
  if (!screen) return;
  const QRect r =
      DialogLayersWindow::PlaceWhole(w->geometry(), w->minimumSize(), LayersFrame(w),
                                     screen->availableGeometry(), LayersFrontStatusBar());
  // A window already well placed is left alone, and FloatingWindows hears only of a move that
  // really took place.
  if (r == w->geometry()) return;
  w->setGeometry(r);
  FloatingWindows::PlacedByRule(w);
}

// Gives the state's key handler one character for the keys that end or leave a cell: 3 for the
// keypad's Enter, 9 for Tab, 13 for Return. Shift+Tab arrives from Qt as a key of its own,
// Backtab, and is folded into 9; the modifiers travel separately.
QString LayersKeyText(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Return: return QString(QChar(13));
    default: return e.text();
  }
}

// What a cell's editor starts with: its text, or, past what a line edit
// takes, the text as it shows; an edit left as it started keeps the whole.
QString LayersEditedText(const QString& text) {
  // The default maximum length of a QLineEdit. A text of 32767 characters is edited whole, one of
  // 32768 starts as its short form. LayersModel::setData compares with this same function, so both
  // must keep using it.
  constexpr qsizetype kEditedWhole = 32767;
  return text.size() <= kEditedWhole ? text : AsWritten::Name(text);
}

// Besides the tip this applies the control's visibility and enabled state, so a widget passed
// through here takes all three from the state.
void LayersSetTip(QWidget* w, const PaletteControl& c) {
  w->setToolTip(c.HelpTag);
  w->setVisible(c.Visible);
  w->setEnabled(c.Enabled);
}

}  // namespace

// --- The list ------------------------------------------------------------------------

LayersModel::LayersModel(DialogLayersWindow& window)
    : QAbstractTableModel(&window), window_(window) {}

// Answers with the count taken at the last Reload, not the state's present one. The view therefore
// never meets a row count that changed without a model reset. A valid parent has no children, as
// the table is flat.
int LayersModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int LayersModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 8; }

// Nothing is cached but the row count: each request fetches the cell from the state again. Rows
// past rows_ and a state that is gone give an empty value, so a late repaint is harmless.
QVariant LayersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || window_.Gone() || index.row() >= rows_) return {};
  const LayerCell cell = window_.state().ListBox1.Cell(index.row(), index.column());
  switch (role) {
    // A name of any length shows short.
    case Qt::DisplayRole: return index.column() == 0 ? AsWritten::Name(cell.Text) : cell.Text;
    case Qt::EditRole: return LayersEditedText(cell.Text);
    case Qt::CheckStateRole:
      // An empty value, unlike Unchecked, makes the view draw no box at all.
      if (!cell.IsCheck) return {};
      return cell.Checked ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      const int c = index.column();
      return static_cast<int>(c == 1 || c == 7 ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole: {
      // A shortened name shows its text through the tool tip, ahead of the list's general help
      // tag. An empty tag gives an empty value, so that no blank tip pops up.
      if (index.column() == 0 && cell.Text.size() > AsWritten::NameShown)
        return AsWritten::ToolTip(cell.Text);
      const QString& tag = window_.state().ListBox1Control.HelpTag;
      return tag.isEmpty() ? QVariant() : QVariant(tag);
    }
    default: return {};
  }
}

// Passes an edit or a tick on to the state instead of storing it. Writes made while the window is
// syncing are refused, since they would send the state's own values back to it.
bool LayersModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || window_.Gone() || window_.Syncing() || index.row() >= rows_) return false;
  const int r = index.row(), c = index.column();
  DialogLayers& state = window_.state();
  const LayerCell cell = state.ListBox1.Cell(r, c);
  Guarded("DialogLayers:ListBox1.CellAction", [&] {
    if (role == Qt::CheckStateRole && cell.IsCheck) {
      // ToggleCell takes no value, so it is called only when the wanted state differs from the
      // present one. Setting a checked cell to Checked again must not clear it.
      if ((value.toInt() == Qt::Checked) != cell.Checked) state.ToggleCell(r, c);
    } else if (role == Qt::EditRole && !cell.IsCheck) {
      const QString text = value.toString();
      // An editor closed without a change must not write. For a name past the editing limit the
      // editor holds the short form, and storing that would cut the real name.
      if (text != LayersEditedText(cell.Text)) state.EditCell(r, c, text);
    }
  });
  return true;
}

Qt::ItemFlags LayersModel::flags(const QModelIndex& index) const {
  // Rows are dropped between rows, onto the list itself.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  // The view may still ask about a row that has gone; without flags it can neither be selected nor
  // edited.
  if (window_.Gone() || index.row() >= rows_) return Qt::NoItemFlags;
  const LayerCell cell = window_.state().ListBox1.Cell(index.row(), index.column());
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (cell.IsCheck) f |= Qt::ItemIsUserCheckable;
  if (cell.Editable) f |= Qt::ItemIsEditable;
  return f;
}

// Brings the view up to date after the state's list changed. The 64-bit count is capped at INT_MAX
// because Qt numbers rows with int.
void LayersModel::Reload() {
  const int rows =
      window_.Gone()
          ? 0
          : static_cast<int>(std::min<std::int64_t>(window_.state().ListBox1.Count(), INT_MAX));
  if (rows != rows_) {
    // A reset makes the view drop its selection, current cell and any open editor, so it is kept
    // for a changed row count. With the count unchanged, dataChanged alone renews the cells and
    // leaves those in place.
    beginResetModel();
    rows_ = rows;
    endResetModel();
  } else if (rows_ > 0) {
    // The view asks again for the rows it shows, and only for them.
    emit dataChanged(index(0, 0), index(rows_ - 1, 7));
  }
}

LayersTable::LayersTable(DialogLayersWindow& window) : QTableView(&window), window_(window) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The columns are narrower than the style's usual minimum.
  horizontalHeader()->setMinimumSectionSize(0);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Editing starts with a click on a cell already selected, the platform's edit key or a double
  // click. A first click therefore only selects the row.
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::DoubleClicked);
  setDragEnabled(true);
  setAcceptDrops(true);
  // InternalMove limits dragging to rows of this list. The drop itself is handled in dropEvent,
  // which replaces the base class's moving of rows.
  setDragDropMode(QAbstractItemView::InternalMove);
  setDragDropOverwriteMode(false);
  setDropIndicatorShown(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setShowGrid(false);
  setWordWrap(false);
  // The column widths are set for text eleven pixels high.
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  setTextElideMode(Qt::ElideNone);
  // The name column gives way to the scroll bar when there is one, so the
  // columns right of it stay whole under their headings.
  QObject::connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    // The range's maximum is above 0 only when the rows do not all fit, which is when the bar
    // shows. A bar 16 wide leaves the name 130 - 16 = 114 pixels; the floor is half the width, 65.
    const int bar = max > 0 ? verticalScrollBar()->sizeHint().width() : 0;
    setColumnWidth(0, std::max(kLayersColumnWidths[0] / 2, kLayersColumnWidths[0] - bar));
  });
}

// Reads through the model as the view does, so a long name comes back in its short form.
QString LayersTable::Text(int row, int column) const {
  return model()->index(row, column).data(Qt::DisplayRole).toString();
}

// A cell without a box yields an empty value, which converts to 0 and so reads as Unchecked.
Qt::CheckState LayersTable::Check(int row, int column) const {
  return static_cast<Qt::CheckState>(model()->index(row, column).data(Qt::CheckStateRole).toInt());
}

// The state hears of the press before the base class handles it, so its handler runs while the old
// selection still stands; the selection change is reported afterwards through SelectRow. A press
// below the last row has no valid index and goes to the base class alone.
void LayersTable::mousePressEvent(QMouseEvent* event) {
  const Keys::EventModifiers held(event->modifiers());
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && !window_.Gone())
    window_.state().ListBox1_CellPressed(index.row(), index.column());
  QTableView::mousePressEvent(event);
}

void LayersTable::keyPressEvent(QKeyEvent* event) {
  // Keys typed in the list are the drawing's, as in every palette (the
  // window hands them on): the list keeps only those of a cell's edit.
  if (state() == QAbstractItemView::EditingState || event->key() == Qt::Key_F2) {
    QTableView::keyPressEvent(event);
    return;
  }
  // An ignored key event is offered to the parent widget by Qt, which is how it gets from the list
  // to the window. Accepting it here, or calling the base class, would let the table use letters
  // for its keyboard search.
  event->ignore();
}

// Focus moves that happen while the window is syncing, or after the state has gone, are not
// reported. The same holds for losing the focus.
void LayersTable::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  if (!window_.Syncing() && !window_.Gone()) window_.state().ListBox1_FocusReceived();
}

void LayersTable::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  if (!window_.Syncing() && !window_.Gone()) window_.state().ListBox1_FocusLost();
}

// Turns the drop position into a gap between rows and lets the state carry out the move. The base
// class is not called, as it would move the model's data itself.
void LayersTable::dropEvent(QDropEvent* event) {
  // The list never moves the row itself: the handler moves the layer and
  // the list is rebuilt from the drawing.
  if (event->source() != this) {
    event->ignore();
    return;
  }
  const std::int64_t from = currentIndex().row();
  const QModelIndex at = indexAt(event->position().toPoint());
  // A drop on the empty area under the rows counts as the gap after the last one. With 6 rows that
  // is insertion 6.
  std::int64_t insertion = rowCount();
  if (at.isValid()) {
    const QRect r = visualRect(at);
    // The upper half of a row means the gap above it, the lower half the gap below. Over row 2
    // that gives insertion 2 or 3.
    insertion = event->position().y() < r.center().y() ? at.row() : at.row() + 1;
  }
  const std::int64_t to = DialogLayers::DropRow(from, insertion, rowCount());
  // After a drop that ends as a move, Qt's view removes the dragged row from the model. Reporting
  // IgnoreAction prevents that, while accept() still marks the drop as handled.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  window_.state().ListBox1_DragReorderRows(to);
}

// --- The delegate ---------------------------------------------------------------------

LayersDelegate::LayersDelegate(DialogLayersWindow& window)
    : QStyledItemDelegate(&window), window_(window) {}

// Offers each cell to the state first and falls back to the standard drawing when it declines by
// returning false.
void LayersDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  if (window_.Gone()) return;
  painter->save();
  // The state's painter works from (0, 0) with the cell's width and height. The shift is undone by
  // restore() before the standard drawing, which expects option.rect in the view's coordinates.
  painter->translate(option.rect.topLeft());
  Graphics g(painter, option.rect.width(), option.rect.height());
  const bool painted = window_.state().ListBox1_PaintCellBackground(g, index.row(), index.column());
  painter->restore();
  if (!painted) QStyledItemDelegate::paint(painter, option, index);
}

QWidget* LayersDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor) {
    // The filter lets eventFilter see keys before the editor does. The cast is needed because Qt
    // declares createEditor const, while a filter object must not be. The editor and its index are
    // kept so that a key can be matched to its cell.
    editor->installEventFilter(const_cast<LayersDelegate*>(this));
    editor_ = editor;
    editedIndex_ = index;
  }
  return editor;
}

bool LayersDelegate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == editor_ && !window_.Gone()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Keys::EventModifiers held(key->modifiers());
    // The state gets each key first. If it returns true the key goes no further; otherwise the
    // base delegate acts on it, committing on Return and Tab and closing without a commit on
    // Escape.
    if (window_.state().ListBox1_CellKeyDown(editedIndex_.row(), editedIndex_.column(),
                                             LayersKeyText(*key)))
      return true;
    // Escape and the rest: the editor's own handling.
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// --- The layers window ----------------------------------------------------------------

DialogLayersWindow::DialogLayersWindow(DialogLayers& state, QWidget* parent)
    : PaletteWindowBase(&state, "DialogLayers", parent), state_(state) {
  // The widgets must exist before the state is given the view, since from then on it can call the
  // window, and Refresh fills them from the state.
  Build();
  state_.AttachView(this);
  Refresh();
}

DialogLayersWindow::~DialogLayersWindow() {
  // When StateGone has run, state_ refers to an object on its way out and must not be used.
  // Otherwise the state is told to drop its pointer to this window.
  if (!gone_) state_.AttachView(nullptr);
}

void DialogLayersWindow::StateGone() {
  // Nothing may reach the state any more: the window goes with it.
  gone_ = true;
  ForgetEvents();
  blockSignals(true);
  list_->blockSignals(true);
  picker_->blockSignals(true);
  timerMinimize_.stop();
  hide();
  // Deletion waits for the event loop, because this method, and perhaps an event handler beneath
  // it, is still running on the window.
  deleteLater();
}

// Creates the widgets once, at their places for interface size 1, and connects their signals to
// the state's handlers. Texts that come from the state are filled in later by Refresh. The minimum
// height swaps the list's 177 pixels for 40, which is two rows of 20.
void DialogLayersWindow::Build() {
  // The list gives up height down to two rows when the screen is short.
  setMinimumSize(DialogLayers::DesignWidth, DialogLayers::DesignHeight - kListHeight + 2 * 20);
  resize(DialogLayers::DesignWidth, DialogLayers::DesignHeight);
  setFont(LayersSmallFont(11));

  list_ = new LayersTable(*this);
  model_ = new LayersModel(*this);
  list_->setModel(model_);
  // Columns exist in the header only once the model is set, so the widths must come after
  // setModel.
  for (int c = 0; c < 8; ++c) list_->setColumnWidth(c, kLayersColumnWidths[c]);
  delegate_ = new LayersDelegate(*this);
  list_->setItemDelegate(delegate_);
  // setModel creates the selection model, so this connection has to follow it. Setting another
  // model later would replace the selection model and leave this connection on the old one.
  QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   GuardedSlot("DialogLayers:ListBox1.SelectionChanged", [this] {
                     if (syncing_) return;
                     const QModelIndexList rows = list_->selectionModel()->selectedRows();
                     // An emptied selection is passed on as row -1, the same value RefreshList
                     // uses for none.
                     state_.SelectRow(rows.isEmpty() ? -1 : rows.first().row());
                   }));

  // Buttons are numbered from 1 as in the state, while the array counts from 0: button 3 is
  // buttons_[2]. Numbers 5 to 7 are created further down, inside the layouts group.
  auto button = [&](int n, int x, int y, int w) {
    auto* b = new QPushButton(this);
    b->setGeometry(x, y, w, 20);
    buttons_[static_cast<std::size_t>(n - 1)] = b;
    return b;
  };
  QObject::connect(button(1, 5, 203, 70), &QPushButton::clicked, this,
                   GuardedSlot("DialogLayers:PushButton1.Pressed", [this] {
                     // Built before the handler is called and alive until it returns, so it covers
                     // the whole of the handler's run. The other three buttons do the same.
                     const Keys::EventModifiers held(QGuiApplication::keyboardModifiers());
                     state_.PushButton1_Pressed();
                   }));
  QObject::connect(button(2, 81, 203, 70), &QPushButton::clicked, this,
                   GuardedSlot("DialogLayers:PushButton2.Pressed", [this] {
                     const Keys::EventModifiers held(QGuiApplication::keyboardModifiers());
                     state_.PushButton2_Pressed();
                   }));
  QObject::connect(button(3, 157, 203, 70), &QPushButton::clicked, this,
                   GuardedSlot("DialogLayers:PushButton3.Pressed", [this] {
                     const Keys::EventModifiers held(QGuiApplication::keyboardModifiers());
                     state_.PushButton3_Pressed();
                   }));
  QObject::connect(button(4, 233, 203, 70), &QPushButton::clicked, this,
                   GuardedSlot("DialogLayers:PushButton4.Pressed", [this] {
                     const Keys::EventModifiers held(QGuiApplication::keyboardModifiers());
                     state_.PushButton4_Pressed();
                   }));

  buttons_[2]->installEventFilter(this);

  auto label = [&](QWidget* parent, int x, int y, int w, int h) {
    auto* l = AsWritten::Label(QString(), parent);
    l->setGeometry(x, y, w, h);
    return l;
  };
  label15_ = label(this, 10, 1, 60, 16);
  label16_ = label(this, 142, 1, 40, 16);
  label16_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label14_ = label(this, 198, 1, 12, 16);
  label4_ = label(this, 218, 1, 12, 16);
  // Takes practically the same spot as label4_. Which of the two is seen follows from the
  // visibility the state gives each, applied in Refresh.
  label13_ = label(this, 218, 2, 13, 15);
  label5_ = label(this, 238, 1, 49, 16);

  // The group boxes hold their controls at window positions less their own.
  group3_ = new QGroupBox(this);
  group3_->setGeometry(5, 261, 299, 57);
  for (int i = 0; i < 2; ++i) {
    auto* c = new QCheckBox(group3_);
    // The design gives window coordinates, but a child is placed relative to its group box at (5,
    // 261). The first box lands at (12, 10), the second at (12, 32).
    c->setGeometry(17 - 5, (i == 0 ? 271 : 293) - 261, 250, 20);
    checks_[static_cast<std::size_t>(i)] = c;
  }
  QObject::connect(checks_[0], &QCheckBox::toggled, this,
                   GuardedSlot("DialogLayers:CheckBox1.ValueChanged", [this](bool on) {
                     if (syncing_) return;
                     // The new value is stored first so that the handler, which gets no argument,
                     // finds it in the state. Box 2 follows the same order.
                     state_.CheckBox1.Value = on;
                     state_.CheckBox1_ValueChanged();
                   }));
  QObject::connect(checks_[1], &QCheckBox::toggled, this,
                   GuardedSlot("DialogLayers:CheckBox2.ValueChanged", [this](bool on) {
                     if (syncing_) return;
                     state_.CheckBox2.Value = on;
                     state_.CheckBox2_ValueChanged();
                   }));

  // The page-numbering options: the window copies them into the state.
  group2_ = new QGroupBox(this);
  group2_->setGeometry(345, 261, 289, 165);
  const int gx = 345, gy = 261;
  checks_[2] = new QCheckBox(group2_);
  checks_[2]->setGeometry(352 - gx, 273 - gy, 146, 20);
  checks_[3] = new QCheckBox(group2_);
  checks_[3]->setGeometry(506 - gx, 273 - gy, 120, 20);
  label(group2_, 398 - gx, 300 - gy, 44, 18)->setText(Translation::dc_Texte2());
  field2_ = new QLineEdit(group2_);
  field2_->setGeometry(398 - gx, 322 - gy, 51, 22);
  label(group2_, 461 - gx, 300 - gy, 55, 18)->setText(Translation::dc_First());
  field3_ = new QLineEdit(group2_);
  field3_->setGeometry(461 - gx, 322 - gy, 39, 22);
  label(group2_, 528 - gx, 300 - gy, 55, 18)->setText(Translation::dc_Texte2());
  field4_ = new QLineEdit(group2_);
  field4_->setGeometry(528 - gx, 322 - gy, 51, 22);
  label(group2_, 462 - gx, 374 - gy, 44, 18)->setText("Position:");
  // Index 0 to 5 runs from top left to top right, then from bottom left to bottom right. The
  // texts, the tips and the state's RadioButtonPosition use the same index, so the arrays must be
  // reordered together or not at all.
  const int rx[6] = {399, 462, 524, 399, 462, 524};
  const int ry[6] = {353, 353, 353, 394, 394, 394};
  const QString rtext[6] = {Translation::dc_TopLeft(),      Translation::dc_TopCenter(),
                            Translation::dc_TopRight(),     Translation::dc_BottomLeft(),
                            Translation::dc_BottomCenter(), Translation::dc_BottomRight()};
  const QString rtip[6] = {Translation::dc_HTopLeft(),      Translation::dc_HTopCenter(),
                           Translation::dc_HTopRight(),     Translation::dc_HBottomLeft(),
                           Translation::dc_HBottomCenter(), Translation::dc_HBottomRight()};
  for (int i = 0; i < 6; ++i) {
    auto* r = new QRadioButton(rtext[i], group2_);
    // The third and fourth buttons and the last one are 56 wide, the others 50. Being children of
    // one group box, the six exclude each other.
    r->setGeometry(rx[i] - gx, ry[i] - gy, i % 3 == 2 || i == 3 ? 56 : 50, 20);
    r->setFont(LayersSmallFont(10));
    if (Module1::fl_HelpTags) r->setToolTip(rtip[i]);
    radios_[static_cast<std::size_t>(i)] = r;
  }
  // The page options keep the state current: every write-back reads them.
  auto pageOptions = [this] {
    if (syncing_) return;
    // All the options are copied whichever one changed, so a single function can serve the fields,
    // boxes and radio buttons alike.
    state_.EditField2.Text = field2_->text();
    state_.EditField3.Text = field3_->text();
    state_.EditField4.Text = field4_->text();
    state_.CheckBox3.Value = checks_[2]->isChecked();
    state_.CheckBox4.Value = checks_[3]->isChecked();
    for (std::size_t j = 0; j < radios_.size(); ++j)
      state_.RadioButtonPosition[j] = radios_[j]->isChecked();
  };
  for (QLineEdit* f : {field2_, field3_, field4_}) {
    // textEdited is raised by typing but not by setText, so texts written by Refresh do not come
    // back through here.
    QObject::connect(f, &QLineEdit::textEdited, this,
                     GuardedSlot("DialogLayers:EditField.TextChanged", pageOptions));
    QObject::connect(f, &QLineEdit::returnPressed, this,
                     GuardedSlot("DialogLayers:EditField.KeyDown", [this] {
                       // Return is passed as character 13, the same code LayersKeyText uses for
                       // the cells.
                       if (!syncing_) state_.EditField_KeyDown(QString(QChar(13)));
                     }));
  }
  for (QCheckBox* c : {checks_[2], checks_[3]})
    QObject::connect(c, &QCheckBox::toggled, this,
                     GuardedSlot("DialogLayers:CheckBox.ValueChanged", pageOptions));
  // Choosing another position raises toggled twice, for the button released and the one taken. The
  // copy is made each time, and the last one finds a single button on.
  for (QRadioButton* r : radios_)
    QObject::connect(r, &QRadioButton::toggled, this,
                     GuardedSlot("DialogLayers:RadioButtonPosition.Action", pageOptions));

  // The layouts group shows the state's popup, name and buttons.
  group1_ = new QGroupBox(this);
  group1_->setGeometry(5, 334, 299, 94);
  label(group1_, 19 - 5, 345 - 334, 54, 16)->setText(Translation::dc_Display());
  popup_ = new QComboBox(group1_);
  popup_->setGeometry(81 - 5, 344 - 334, 170, 26);
  // Its width is fixed: no name is measured for it, and the list lays out
  // only the rows it shows.
  popup_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // A plain string list serves as the popup's model, so Refresh can swap all the rows in one call
  // instead of adding them singly.
  layouts_ = new QStringListModel(popup_);
  popup_->setModel(layouts_);
  // With uniform sizes the view measures one row and applies it to all, which matters for very
  // long lists. The cast covers a style or setup whose popup view is of another type.
  if (auto* rows = qobject_cast<QListView*>(popup_->view())) rows->setUniformItemSizes(true);
  nameCaption_ = label(group1_, 34 - 5, 373 - 334, 31, 16);
  nameCaption_->setText(Translation::dc_Name());
  nameColon_ = label(group1_, 72 - 5, 372 - 334, 3, 16);
  nameColon_->setText(":");
  field1_ = new QLineEdit(group1_);
  field1_->setGeometry(81 - 5, 372 - 334, 170, 22);
  for (int n = 5; n <= 7; ++n) {
    auto* b = new QPushButton(group1_);
    b->setGeometry((n == 5 ? 19 : n == 6 ? 112 : 205) - 5, 399 - 334, 72, 20);
    buttons_[static_cast<std::size_t>(n - 1)] = b;
  }
  // activated comes only when the user picks a row, even the one already shown, and not from
  // setCurrentIndex in Refresh.
  QObject::connect(popup_, &QComboBox::activated, this,
                   GuardedSlot("DialogLayers:PopupMenu1.SelectionChanged", [this](int row) {
                     if (syncing_) return;
                     state_.PopupMenu1.ListIndex = row;
                     state_.PopupMenu1_SelectionChanged();
                   }));
  QObject::connect(field1_, &QLineEdit::textChanged, this,
                   GuardedSlot("DialogLayers:EditField1.TextChanged", [this](const QString& t) {
                     // textChanged also fires when Refresh writes the name, and there is no
                     // syncing_ test here, so the state's handler runs then too. Refresh has set
                     // the buttons before it reaches the name, which is why their enabled state is
                     // taken again afterwards.
                     state_.EditField1.Text = t;
                     state_.EditField1_TextChanged();
                     buttons_[4]->setEnabled(state_.PushButton5.Enabled);
                     buttons_[5]->setEnabled(state_.PushButton6.Enabled);
                     buttons_[6]->setEnabled(state_.PushButton7.Enabled);
                   }));
  QObject::connect(
      buttons_[4], &QPushButton::clicked, this,
      GuardedSlot("DialogLayers:PushButton5.Action", [this] { state_.PushButton5_Pressed(); }));
  QObject::connect(
      buttons_[5], &QPushButton::clicked, this,
      GuardedSlot("DialogLayers:PushButton6.Action", [this] { state_.PushButton6_Pressed(); }));
  QObject::connect(
      buttons_[6], &QPushButton::clicked, this,
      GuardedSlot("DialogLayers:PushButton7.Action", [this] { state_.PushButton7_Pressed(); }));
  disclosure_ = new QToolButton(this);
  disclosure_->setGeometry(5, 231, 18, 18);
  disclosure_->setArrowType(Qt::DownArrow);
  disclosure_->setFocusPolicy(Qt::NoFocus);
  disclosure_->setAutoRaise(true);
  QObject::connect(disclosure_, &QToolButton::clicked, this,
                   GuardedSlot("DialogLayers:DisclosureTriangle1.ValueChanged",
                               [this] { state_.DisclosureTriangle1_ValueChanged(); }));

  label3_ = label(this, 15, 245, 150, 20);
  label3_->setText(Translation::dc_Optionscalques());
  label2_ = label(this, 355, 245, 134, 20);
  label2_->setText(Translation::dc_Optionspages());
  label1_ = label(this, 17, 318, 166, 20);
  label1_->setText(Translation::dc_Layerslayout_2P());

  // Only takes the focus away from a cell being edited.
  field5_ = new QLineEdit(this);
  field5_->setGeometry(352, 47, 80, 22);
  field5_->setFrame(false);
  field5_->hide();

  picker_ = new QColorDialog(this);
  picker_->setOption(QColorDialog::ShowAlphaChannel, true);
  picker_->setWindowModality(Qt::NonModal);
  // The colour is passed on while the user is still moving through the dialog, not just at its
  // end. syncing_ holds back the change that ShowColorPicker makes when it presets the colour.
  QObject::connect(
      picker_, &QColorDialog::currentColorChanged, this,
      GuardedSlot("DialogLayers:LayerColorPicker.ColorSelected", [this](const QColor& c) {
        if (!syncing_) state_.LayerColorPicker_ColorSelected(c);
      }));
  // finished comes for acceptance and for cancelling alike, and the result code is dropped, so the
  // state learns only that the picker closed.
  QObject::connect(picker_, &QColorDialog::finished, this,
                   GuardedSlot("DialogLayers:LayerColorPicker.Closed",
                               [this](int) { state_.LayerColorPicker_Closed(); }));

  timerMinimize_.setSingleShot(true);
  QObject::connect(
      &timerMinimize_, &QTimer::timeout, this,
      GuardedSlot("DialogLayers:TimerMinimize.Action", [this] { state_.TimerMinimize_Action(); }));
  // Has to come last, as it moves widgets from nearly every section above.
  PlaceControls();
}

// Takes the state's numbering from 1 to 7; any other number gives null, so callers can probe
// without a check of their own.
QPushButton* DialogLayersWindow::Button(int n) const {
  return n >= 1 && n <= 7 ? buttons_[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Numbers 1 and 2 are the layer options, 3 and 4 the page options; outside 1 to 4 the result is
// null.
QCheckBox* DialogLayersWindow::Option(int n) const {
  return n >= 1 && n <= 4 ? checks_[static_cast<std::size_t>(n - 1)] : nullptr;
}

void DialogLayersWindow::PlaceControls() {
  // The list stretches with the window's height; the controls below it keep
  // their distance to the bottom edge. The design places are those of
  // interface size 1: at another size the distances scale with the controls,
  // or the lowest of them would be cut off by the window's edge.
  const double c = Module1::coef_DimUI;
  auto at = [c](int v) { return Numbers::RoundToInt(v * c); };
  // The height beyond the scaled design height; it goes to the list and pushes everything below
  // down. At size 1 with FoldShift 0, a window 50 taller gives a list of 177 + 50 = 227 and
  // buttons at 203 + 50 = 253. A window shortened by exactly FoldShift keeps dy, and so the
  // layout, unchanged.
  const int dy = height() + state_.FoldShift - at(DialogLayers::DesignHeight);
  list_->setGeometry(0, at(kListTop), width(), at(kListHeight) + dy);
  const int bx[4] = {5, 81, 157, 233};
  for (int i = 0; i < 4; ++i) buttons_[static_cast<std::size_t>(i)]->move(at(bx[i]), at(203) + dy);
  disclosure_->move(at(5), at(231) + dy);
  // The left edges of the groups and their headings are read from the state each time, so the
  // state can shift them sideways; their tops depend only on dy.
  group3_->move(at(state_.GroupBox3.Left), at(261) + dy);
  group2_->move(at(state_.GroupBox2.Left), at(261) + dy);
  group1_->move(at(state_.GroupBox1.Left), at(334) + dy);
  label3_->move(at(state_.Label3.Left), at(245) + dy);
  label2_->move(at(state_.Label2.Left), at(245) + dy);
  label1_->move(at(state_.Label1.Left), at(318) + dy);
}

void DialogLayersWindow::RefreshList() {
  // Must precede the comparison: a reset inside Reload clears the view's selection, and the code
  // below then restores the state's row.
  model_->Reload();
  const std::int64_t selected = state_.ListBox1.Selected();
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  const int shown = rows.isEmpty() ? -1 : rows.first().row();
  // The selection is touched only when it differs, with -1 standing for none on both sides. Under
  // Refresh, syncing_ keeps the resulting signal from being reported as the user's choice.
  if (shown != selected) {
    if (selected < 0)
      list_->clearSelection();
    else
      list_->selectRow(static_cast<int>(selected));
  }
}

void DialogLayersWindow::Refresh() {
  // The former value is put back at the end instead of false, so a Refresh running inside another
  // guarded stretch does not lift the guard too early.
  const bool was = syncing_;
  syncing_ = true;
  setWindowTitle(state_.Title);
  RefreshList();
  const PaletteButton* states[7] = {&state_.PushButton1, &state_.PushButton2, &state_.PushButton3,
                                    &state_.PushButton4, &state_.PushButton5, &state_.PushButton6,
                                    &state_.PushButton7};
  for (int i = 0; i < 7; ++i) {
    QPushButton* b = buttons_[static_cast<std::size_t>(i)];
    b->setText(states[i]->Caption);
    // Visibility and enabled state come along with the tip, so a button the state hides disappears
    // here.
    LayersSetTip(b, *states[i]);
  }
  const std::pair<QLabel*, const PaletteLabel*> labels[] = {
      {label4_, &state_.Label4},   {label5_, &state_.Label5},   {label13_, &state_.Label13},
      {label14_, &state_.Label14}, {label15_, &state_.Label15}, {label16_, &state_.Label16}};
  for (const auto& [w, s] : labels) {
    w->setText(s->Text);
    LayersSetTip(w, *s);
  }
  checks_[0]->setText(Translation::dc_Selectonalllayers());
  checks_[1]->setText(Translation::dc_Attironalllayers());
  checks_[2]->setText(Translation::dc_Numberpages());
  checks_[3]->setText(Translation::dc_exceptfirst());
  const PaletteCheckBox* cs[4] = {&state_.CheckBox1, &state_.CheckBox2, &state_.CheckBox3,
                                  &state_.CheckBox4};
  for (int i = 0; i < 4; ++i) checks_[static_cast<std::size_t>(i)]->setChecked(cs[i]->Value);
  // setText moves the cursor to the end and drops the selection, so a field is written only when
  // its text differs. Otherwise a refresh during typing would disturb the user. The three page
  // fields are treated alike.
  if (field1_->text() != state_.EditField1.Text) field1_->setText(state_.EditField1.Text);
  field1_->setToolTip(state_.EditField1.HelpTag);
  if (field2_->text() != state_.EditField2.Text) field2_->setText(state_.EditField2.Text);
  if (field3_->text() != state_.EditField3.Text) field3_->setText(state_.EditField3.Text);
  if (field4_->text() != state_.EditField4.Text) field4_->setText(state_.EditField4.Text);
  for (std::size_t j = 0; j < radios_.size(); ++j) {
    // An exclusive radio button that is checked cannot be cleared by setChecked(false). Lifting
    // the rule for the moment lets each button take the state's value, even when none is set.
    radios_[j]->setAutoExclusive(false);
    radios_[j]->setChecked(state_.RadioButtonPosition[j]);
    radios_[j]->setAutoExclusive(true);
  }
  // Rebuilt only when the layouts changed: a drawing may hold a hundred
  // thousand, and the window refreshes at every change of the drawing.
  if (popupRows_ != state_.PopupMenu1.Rows) {
    // The full names are kept for the next comparison while the popup gets shortened ones.
    // Comparing with the shown texts would find a difference at every refresh as soon as one name
    // is long.
    popupRows_ = state_.PopupMenu1.Rows;
    QStringList shown;
    shown.reserve(popupRows_.size());
    for (const QString& row : popupRows_) shown.append(AsWritten::Name(row));
    layouts_->setStringList(shown);
  }
  // Comes after the list is replaced, because resetting the model loses the popup's current row.
  // An index of -1 leaves the popup showing none.
  popup_->setCurrentIndex(static_cast<int>(state_.PopupMenu1.ListIndex));
  popup_->setToolTip(state_.PopupMenu1.HelpTag);
  group1_->setVisible(state_.GroupBox1.Visible);
  group2_->setVisible(state_.GroupBox2.Visible);
  group3_->setVisible(state_.GroupBox3.Visible);
  label1_->setVisible(state_.Label1.Visible);
  label2_->setVisible(state_.Label2.Visible);
  label3_->setVisible(state_.Label3.Visible);
  PlaceControls();
  // Measures the texts set above, so it has to follow them; it may widen controls that
  // PlaceControls has just moved.
  FitTexts();
  syncing_ = was;
}

void DialogLayersWindow::EndCellEdit() {
  QWidget* editor = delegate_->OpenEditor();
  if (!editor) return;
  // The typed text goes into the cell, which reports it as a cell action.
  emit delegate_->commitData(editor);
  // Closing comes after the commit, since the view lets go of the editor here and the typed text
  // would be lost. NoHint keeps the view from opening the neighbouring cell.
  emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Puts a refused text back in front of the user, selected and ready to be corrected. A negative
// row means one of the page fields, and column is then the field's number; otherwise row and
// column name a cell of the list.
void DialogLayersWindow::EditRefused(std::int64_t row, int column, const QString& typed) {
  if (row < 0) {
    if (QLineEdit* f = PageField(column)) {
      f->setText(typed);
      f->setFocus();
      f->selectAll();
    }
    return;
  }
  // The cell's editor is still closing as its text is refused: a new one
  // opens once it has gone.
  QTimer::singleShot(0, this, [this, row, column, typed] {
    // The call runs only after a return to the event loop, by which time the state may have gone
    // or the list become shorter, so both are tested again. With this as context, Qt drops the
    // call if the window is destroyed first.
    if (gone_ || row >= list_->model()->rowCount()) return;
    const QModelIndex at = list_->model()->index(static_cast<int>(row), column);
    list_->setCurrentIndex(at);
    list_->edit(at);
    // The new editor opens with the cell's stored text, so the refused text is put in afterwards.
    if (auto* editor = qobject_cast<QLineEdit*>(delegate_->OpenEditor())) {
      editor->setText(typed);
      editor->setFocus();
      editor->selectAll();
    }
  });
}

void DialogLayersWindow::ShowColorPicker(const QColor& colour) {
  // Presetting the colour raises currentColorChanged; under syncing_ it is not sent to the state
  // as a colour the user picked.
  const bool was = syncing_;
  syncing_ = true;
  picker_->setOption(QColorDialog::ShowAlphaChannel, false);
  picker_->setCurrentColor(colour);
  syncing_ = was;
  picker_->setWindowTitle(Services::ColourPanelTitle());
  picker_->resize(230, 415);
  picker_->show();
  picker_->raise();
}

bool DialogLayersWindow::eventFilter(QObject* watched, QEvent* event) {
  // The up button alone sets the arrow pointer when the pointer enters it.
  if (watched == buttons_[2] && event->type() == QEvent::Enter && !gone_)
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  return QWidget::eventFilter(watched, event);
}

// Works out where a window should go without touching it: content is the area inside the frame,
// avoid a strip to keep clear of. It tries above the strip, then below, then a smaller size above.
// If none of these fits, the window stays where it was and overlaps the strip.
QRect DialogLayersWindow::PlaceWhole(const QRect& content, const QSize& minimum,
                                     const QMargins& frame, const QRect& area, const QRect& avoid) {
  // Smaller when the screen is, never below the window's minimum, and
  // moved as little as can be.
  QRect r = WDessinWindow::FitInArea(content, frame, area);
  // The fit may have shrunk the content below the minimum; it grows back to the right and
  // downwards, and may then reach past the area.
  r.setSize(r.size().expandedTo(minimum));
  if (avoid.isEmpty()) return r;
  const QRect outer = r.marginsAdded(frame);
  if (!outer.intersects(avoid)) return r;
  const int roomAbove = avoid.top() - area.top();
  const int roomBelow = area.bottom() - avoid.bottom();
  if (outer.height() <= roomAbove) {
    // With the strip's top at 1000 and a bottom frame of 2, the content ends at 997 and the frame
    // at 999, the last row above the strip. The - 1 is there because QRect's bottom is the last
    // row inside.
    r.moveBottom(avoid.top() - 1 - frame.bottom());
  } else if (outer.height() <= roomBelow) {
    r.moveTop(avoid.bottom() + 1 + frame.top());
  } else if (roomAbove - frame.top() - frame.bottom() >= minimum.height()) {
    // Neither side takes the window whole, so it fills the space above the strip. The height that
    // results is roomAbove less the frame's top and bottom, which is just what the condition
    // compared with the minimum.
    r.setTop(area.top() + frame.top());
    r.setBottom(avoid.top() - 1 - frame.bottom());
  }
  return r;
}

void DialogLayersWindow::FitTexts() {
  LayersFitTexts(this);
  // The colon is set after the widening, because its place depends on where the caption ends.
  if (nameCaption_ && nameColon_) PaletteWindow::PlaceColonAfter(*nameCaption_, *nameColon_);
}

// Fits and places the window only on the step from hidden to shown, before it appears, so the user
// sees no jump. Calling it on a window already visible leaves the place the user gave it.
void DialogLayersWindow::setVisible(bool visible) {
  if (visible && !isVisible() && !gone_) {
    FitTexts();
    LayersPlaceOnShow(this);
  }
  // Through the palettes' rule: under a modal dialog the show waits for it.
  PaletteWindowWidget::setVisible(visible);
}

// Starting a timer that is already running begins its delay anew, so repeated calls put the action
// off and do not queue several.
void DialogLayersWindow::StartMinimizeTimer(int ms) { timerMinimize_.start(ms); }

void DialogLayersWindow::SetBounds(const QRect& r) {
  // A folded window takes its bounds another way and skips the limits below, which are meant for
  // the unfolded layout.
  if (IsFolded()) {
    SetWindowBounds(r);
    return;
  }
  // Equal limits fix the width, so the user can change only the height. They are set before
  // resize(), which would otherwise clamp the size to the old limits.
  setMinimumWidth(r.width());
  setMaximumWidth(r.width());
  setMaximumHeight(QWIDGETSIZE_MAX);
  // The minimum is lowered when the wanted height lies under it, as resize() would stop there; it
  // is never raised here.
  if (r.height() < QWidget::minimumHeight()) setMinimumHeight(r.height());
  resize(r.size());
  MoveWindow(r.topLeft());
}

void DialogLayersWindow::SetMinimumHeight(int h) {
  setMinimumHeight(h);
  // Called directly because a new minimum that leaves the window's size as it is brings no resize
  // event.
  PlaceControls();
}

void DialogLayersWindow::SetTriangleOpen(bool open) {
  disclosure_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
}

void DialogLayersWindow::enterEvent(QEnterEvent*) {
  // After StateGone the window may still get pointer events until it is deleted; they must not
  // reach the state.
  if (gone_) return;
  // Back from translucent; a retract on its way is called off.
  timerMinimize_.stop();
  state_.Fl_Ferme = false;
  setWindowOpacity(1.0);
}

void DialogLayersWindow::leaveEvent(QEvent*) {
  if (gone_) return;
  Guarded("DialogLayers:Event.MouseExit", [&] { state_.Event_MouseExit(); });
}

// Asks for the pointer's present place instead of relying on enter and leave events. rect() covers
// the window without its frame, so a pointer on the title bar counts as outside.
bool DialogLayersWindow::PointerOutside() const {
  return !rect().contains(mapFromGlobal(QCursor::pos()));
}

void DialogLayersWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Moves the controls with each new height; only the list really stretches.
  if (!gone_) PlaceControls();
}

namespace {
// The QPointer turns null by itself when the window is deleted, whoever does it, so Shared() and
// Existing() never see a dangling pointer.
QPointer<DialogLayersWindow>& SharedLayersWindow() {
  static QPointer<DialogLayersWindow> window;
  return window;
}
QPointer<LittleDialogLayersWindow>& SharedLittleLayersWindow() {
  static QPointer<LittleDialogLayersWindow> window;
  return window;
}
}  // namespace

DialogLayersWindow* DialogLayersWindow::Shared() {
  if (!Module1::mDialogLayers) return nullptr;
  QPointer<DialogLayersWindow>& w = SharedLayersWindow();
  // A window is kept only while it serves the current state object. One whose state has gone, or
  // that belongs to an earlier state, is replaced.
  if (!w || w->Gone() || &w->state() != Module1::mDialogLayers) {
    delete w.data();
    // The window's constructor reads the state's controls in Refresh, so they are created first.
    // The opening event follows once the view is attached, and the scaling comes last, when the
    // widgets are in place.
    if (!Module1::mDialogLayers->HasControls()) Module1::mDialogLayers->CreateControls();
    w = new DialogLayersWindow(*Module1::mDialogLayers);
    Module1::mDialogLayers->Event_Opening();
    Module1::Adap_SizeUI(w.data());
  }
  return w.data();
}

// Unlike Shared() this creates nothing, so it suits callers that only want to update a window that
// is already there.
DialogLayersWindow* DialogLayersWindow::Existing() {
  DialogLayersWindow* w = SharedLayersWindow().data();
  return w && !w->Gone() && &w->state() == Module1::mDialogLayers ? w : nullptr;
}

// --- The compact window ----------------------------------------------------------------

namespace {

// The swatch paints itself through the state's painter.
class LittleLayersSwatch : public QWidget {
 public:
  LittleLayersSwatch(LittleDialogLayers& state, QWidget* parent) : QWidget(parent), state_(state) {
    // The swatch lets mouse events through, so a click or drag on it reaches the strip beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    RuntimeFailure::PaintScope scope;
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    state_.Canvas1_Paint(g, width(), height());
  }

 private:
  LittleDialogLayers& state_;
};

}  // namespace

// Lays out a strip of fixed size in one row: name, two labels, three boxes, the swatch and a last
// label. As in the full window, the state gets the view only after all the widgets exist, and
// Refresh then fills them.
LittleDialogLayersWindow::LittleDialogLayersWindow(LittleDialogLayers& state, QWidget* parent)
    : PaletteWindowBase(&state, "LittleDialogLayers", parent), state_(state) {
  setFixedSize(LittleDialogLayers::DesignWidth, LittleDialogLayers::DesignHeight);
  // A window without a title gets the program's name from the system.
  setWindowTitle(Translation::dc_Layers());
  const int cx[3] = {160, 180, 200};
  for (int i = 0; i < 3; ++i) {
    auto* c = new QCheckBox(this);
    c->setGeometry(cx[i], 0, 18, 18);
    checks_[static_cast<std::size_t>(i)] = c;
  }
  const QRect lr[4] = {{8, 0, 105, 20}, {115, 0, 15, 20}, {130, 0, 30, 20}, {240, 0, 30, 20}};
  for (int i = 0; i < 4; ++i) {
    auto* l = AsWritten::Label(QString(), this);
    l->setGeometry(lr[i]);
    l->setFont(LayersSmallFont(11));
    labels_[static_cast<std::size_t>(i)] = l;
  }
  swatch_ = new LittleLayersSwatch(state_, this);
  swatch_->setGeometry(223, 3, 12, 12);
  state_.AttachView(this);
  Refresh();
}

LittleDialogLayersWindow::~LittleDialogLayersWindow() {
  if (!gone_) state_.AttachView(nullptr);
}

void LittleDialogLayersWindow::StateGone() {
  // Marks the state as unusable before hiding, so that neither the destructor nor a later show
  // reaches it.
  gone_ = true;
  ForgetEvents();
  hide();
  deleteLater();
}

// Copies the state without a syncing flag, since this class connects no signal of the boxes that
// could report the change back.
void LittleDialogLayersWindow::Refresh() {
  const PaletteCheckBox* cs[3] = {&state_.CheckBox1, &state_.CheckBox2, &state_.CheckBox3};
  for (int i = 0; i < 3; ++i) {
    checks_[static_cast<std::size_t>(i)]->setChecked(cs[i]->Value);
    checks_[static_cast<std::size_t>(i)]->setVisible(cs[i]->Visible);
  }
  const PaletteLabel* ls[4] = {&state_.Label1, &state_.Label2, &state_.Label3, &state_.Label4};
  // The layer's name shows short: the strip is one line.
  for (int i = 0; i < 4; ++i)
    labels_[static_cast<std::size_t>(i)]->setText(AsWritten::Name(ls[i]->Text));
  swatch_->setVisible(state_.Canvas1.Visible);
  // The swatch draws from the state at paint time, so no property of the widget changes with the
  // colour and the repaint has to be requested.
  swatch_->update();
}

void LittleDialogLayersWindow::setVisible(bool visible) {
  // Placed before it is shown and only when it was hidden, clear of the status bar like the full
  // window.
  if (visible && !isVisible() && !gone_) LayersPlaceOnShow(this);
  PaletteWindowWidget::setVisible(visible);
}

void LittleDialogLayersWindow::SetArrowCursor() {
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
}

LittleDialogLayersWindow* LittleDialogLayersWindow::Shared() {
  if (!Module1::mLittleDialogLayers) return nullptr;
  QPointer<LittleDialogLayersWindow>& w = SharedLittleLayersWindow();
  // Follows the same rule and order as the full window: replace on a gone or different state,
  // controls before the window, opening event after it, scaling last.
  if (!w || w->Gone() || &w->state() != Module1::mLittleDialogLayers) {
    delete w.data();
    if (!Module1::mLittleDialogLayers->HasControls())
      Module1::mLittleDialogLayers->CreateControls();
    w = new LittleDialogLayersWindow(*Module1::mLittleDialogLayers);
    Module1::mLittleDialogLayers->Event_Opening();
    Module1::Adap_SizeUI(w.data());
  }
  return w.data();
}

// Returns the strip only if it is bound to the current state, otherwise null, and never builds
// one.
LittleDialogLayersWindow* LittleDialogLayersWindow::Existing() {
  LittleDialogLayersWindow* w = SharedLittleLayersWindow().data();
  return w && !w->Gone() && &w->state() == Module1::mLittleDialogLayers ? w : nullptr;
}
