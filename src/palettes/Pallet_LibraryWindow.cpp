#include "palettes/Pallet_LibraryWindow.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDrag>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/Services.h"

namespace {

// Starts the drag of the selected row from the preview: a rectangle of the
// given size in pixels, held by the pointer at its centre. Returns when the
// drag ends.
void StartDrag(Pallet_Library& state, QWidget* source, const QSizeF& rectangle) {
  if (!source) return;
  const int w = std::isfinite(rectangle.width())
                    ? static_cast<int>(std::clamp(rectangle.width(), 1.0, 4000.0))
                    : 1;
  const int h = std::isfinite(rectangle.height())
                    ? static_cast<int>(std::clamp(rectangle.height(), 1.0, 4000.0))
                    : 1;
  QPixmap frame(w, h);
  frame.fill(Qt::transparent);
  {
    QPainter p(&frame);
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawRect(0, 0, w - 1, h - 1);
  }
  auto* drag = new QDrag(source);
  drag->setMimeData(Pallet_Library::DragData(state.Row_Selected));
  drag->setPixmap(frame);
  drag->setHotSpot(QPoint(w / 2, h / 2));
  state.DragHotSpot = QPointF(w / 2, h / 2);
  drag->exec(Qt::CopyAction);
}

// A symbol's editor starts with its whole name, up to what a line edit
// takes; past that with the name as it shows.
class SymbolNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    constexpr qsizetype kEditedWhole = 32767;
    const QString whole = index.data(Pallet_LibraryWindow::WholeNameRole).toString();
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && whole.size() <= kEditedWhole) {
      line->setText(whole);
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
};

QPointer<Pallet_LibraryWindow>& SharedLibraryWindow() {
  static QPointer<Pallet_LibraryWindow> window;
  return window;
}

// The preview: it paints the symbol at the palette's last fit, fits again
// when resized and starts the drag when pressed.
class LibraryPreviewWidget : public QWidget {
 public:
  LibraryPreviewWidget(QWidget* parent, Pallet_Library*& state) : QWidget(parent), state_(state) {
    setObjectName("Vue_Dessin");
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    RuntimeFailure::PaintScope scope;
    if (!state_) return;
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    Guarded("Pallet_Library:Vue_Dessin.Paint", [&] { state_->PaintPreview(g, width(), height()); });
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (state_)
      Guarded("Pallet_Library:Vue_Dessin.Resized", [&] { state_->FitPreview(width(), height()); });
  }
  void mousePressEvent(QMouseEvent*) override {
    if (!state_) return;
    Guarded("Pallet_Library:Vue_Dessin.MouseDown", [&] {
      const QSizeF size = state_->DragSize();
      if (!size.isEmpty()) StartDrag(*state_, this, size);
    });
  }

 private:
  Pallet_Library*& state_;
};

}  // namespace

Pallet_LibraryWindow::Pallet_LibraryWindow(Pallet_Library& state, QWidget* parent)
    : PaletteWindowBase(&state, "Pallet_Library", parent), state_(&state) {
  setObjectName("Pallet_Library");
  setWindowTitle(Translation::dc_Tarnwick_Library_Name());
  setMinimumSize(Pallet_Library::DesignWidth, Pallet_Library::DesignHeight);
  // At its designed place until a remembered one is given: a window never
  // placed is left to the window manager, which may put it over the others.
  setGeometry(Pallet_LibraryView::Design);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("ListBox1");
  tree_->setColumnCount(1);
  tree_->setHeaderHidden(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A double click hands the row to the system; the tree stays as it is.
  tree_->setExpandsOnDoubleClick(false);
  tree_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  list_ = new QListWidget(this);
  list_->setObjectName("ListBox2");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  list_->setItemDelegate(new SymbolNameDelegate(list_));
  preview_ = new LibraryPreviewWidget(this, state_);

  QFont small;
  small.setPointSize(10);
  label1_ = AsWritten::Label(Translation::dc_Scale(), this);
  label1_->setObjectName("Label1");
  label2_ = AsWritten::Label("= 1/", this);
  label2_->setObjectName("Label2");
  label3_ = AsWritten::Label(QString(), this);
  label3_->setObjectName("Label3");
  check_ = new QCheckBox(Translation::dc_Scaling(), this);
  check_->setObjectName("CheckBox1");
  const char* captions[3] = {"...", "+", "-"};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QPushButton(captions[i], this);
    buttons_[i]->setObjectName(QString("BevelButton%1").arg(i + 1));
  }
  buttons_[0]->setFocusPolicy(Qt::NoFocus);
  for (QWidget* w : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(label2_),
                     static_cast<QWidget*>(label3_), static_cast<QWidget*>(check_),
                     static_cast<QWidget*>(buttons_[0])})
    w->setFont(small);
  // A caption wider than its place in this font (or a longer translation)
  // takes a smaller size rather than losing its end: "= 1/" cut to "= 1"
  // would misstate the scale beside it.
  for (QLabel* l : {label1_, label2_}) {
    const int room = l == label1_ ? 40 : 22;
    QFont f = l->font();
    if (f.pointSizeF() <= 0) f.setPixelSize(12);
    while (QFontMetrics(f).horizontalAdvance(l->text()) > room &&
           (f.pixelSize() > 7 || f.pointSizeF() > 6)) {
      if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() - 1);
      else
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    l->setFont(f);
  }

  connect(tree_, &QTreeWidget::itemExpanded, this,
          GuardedSlot("Pallet_Library:ListBox1.RowExpanded",
                      [this](QTreeWidgetItem* item) { Expand(item); }));
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    // Collapsed, a folder forgets its rows: opened again it is listed
    // afresh. Folding is no choice of a library: the open one stays open,
    // its row found again when its folder opens.
    const bool was = updating_;
    updating_ = true;
    qDeleteAll(item->takeChildren());
    updating_ = was;
  });
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!updating_) TreeSelectionChanged();
  });
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (!updating_) TreeEdited(item);
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          GuardedSlot("Pallet_Library:ListBox1.DoublePressed", [](QTreeWidgetItem* item, int) {
            // The open library's name cell edits on a double click instead.
            if (item && !(item->flags() & Qt::ItemIsEditable))
              Services::instance().OpenWithDefaultApplication(item->data(0, PathRole).toString());
          }));
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (updating_ || !state_) return;
    state_->ListBox2_SelectionChanged(row);
    Refresh();
  });
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (updating_ || !state_) return;
    const int row = list_->row(item);
    const QString whole = item->data(WholeNameRole).toString();
    const QString typed = item->text();
    // An edit left as it started keeps the whole name.
    if (typed == whole || typed == AsWritten::Name(whole)) {
      const bool was = updating_;
      updating_ = true;
      item->setText(AsWritten::Name(whole));
      updating_ = was;
      return;
    }
    const bool taken = state_->ListBox2_CellAction(row, typed);
    const bool was = updating_;
    updating_ = true;
    if (taken && row >= 0 && row < listed_.size() && row < state_->ListBox2.size()) {
      listed_[row] = state_->ListBox2[row];
      item->setData(WholeNameRole, listed_[row]);
      item->setToolTip(listed_[row].size() > AsWritten::NameShown ? AsWritten::ToolTip(listed_[row])
                                                                  : QString());
    }
    item->setText(AsWritten::Name(item->data(WholeNameRole).toString()));
    updating_ = was;
  });
  connect(check_, &QCheckBox::toggled, this, [this](bool on) {
    if (state_) state_->CheckBox1.Value = on;
  });
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (state_) state_->BevelButton1_Pressed();
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    if (state_) state_->BevelButton2_Pressed();
  });
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    if (state_) state_->BevelButton3_Pressed();
  });
  state_->Vue_Dessin.Changed = [this] {
    if (preview_) preview_->update();
  };

  PlaceControls();
  state_->AttachView(this);
  state_->Event_Opening();
  Refresh();
}

Pallet_LibraryWindow::~Pallet_LibraryWindow() {
  if (state_) {
    state_->Vue_Dessin.Changed = nullptr;
    state_->AttachView(nullptr);
  }
}

void Pallet_LibraryWindow::PaletteGone() {
  state_ = nullptr;
  ForgetEvents();
  setEnabled(false);
  hide();
  deleteLater();
}

void Pallet_LibraryWindow::resizeEvent(QResizeEvent* event) {
  PaletteWindowBase::resizeEvent(event);
  PlaceControls();
  if (state_) state_->Event_Moved();
}

void Pallet_LibraryWindow::PlaceControls() {
  // The design's places at 600 x 200: the tree and the list grow in
  // height, the preview in both directions, the bottom row follows the
  // bottom edge.
  const int grow = std::max(0, height() - Pallet_Library::DesignHeight);
  const int widen = std::max(0, width() - Pallet_Library::DesignWidth);
  const int bottom = 182 + grow;
  if (!tree_) return;
  tree_->setGeometry(20, 14, 250, 165 + grow);
  list_->setGeometry(282, 14, 137, 165 + grow);
  preview_->setGeometry(431, 14, 149 + widen, 166 + grow);
  label1_->setGeometry(282, bottom, 40, 16);
  label2_->setGeometry(322, bottom, 22, 16);
  label3_->setGeometry(346, bottom, 30, 16);
  check_->setGeometry(430, bottom, 150, 16);
  buttons_[0]->setGeometry(20, bottom, 20, 16);
  buttons_[1]->setGeometry(52, bottom, 20, 16);
  buttons_[2]->setGeometry(381, bottom, 20, 16);
}

QTreeWidgetItem* Pallet_LibraryWindow::RowOf(const QString& path) const {
  if (path.isEmpty()) return nullptr;
  QTreeWidgetItemIterator it(tree_);
  for (; *it; ++it)
    if ((*it)->data(0, PathRole).toString() == path) return *it;
  return nullptr;
}

void Pallet_LibraryWindow::TreeReset(bool expandRoot) {
  if (!state_) return;
  const bool was = updating_;
  updating_ = true;
  tree_->clear();
  const QFileInfo root(state_->initial_folder);
  auto* item = new QTreeWidgetItem(tree_);
  item->setText(0, root.fileName().isEmpty() ? root.absoluteFilePath() : root.fileName());
  item->setData(0, PathRole, root.absoluteFilePath());
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  updating_ = was;
  if (expandRoot) item->setExpanded(true);
  MarkEditableRow();
}

void Pallet_LibraryWindow::Expand(QTreeWidgetItem* item) {
  if (!state_ || !item) return;
  const bool was = updating_;
  updating_ = true;
  qDeleteAll(item->takeChildren());
  QString error;
  const std::vector<LibraryEntry> entries = Pallet_Library::ListFolder(
      state_->initial_folder, item->data(0, PathRole).toString(), &error);
  // The rows are made before they join the tree, all at once: a row's
  // change in the tree costs a walk of its siblings before it.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(entries.size()));
  QTreeWidgetItem* open = nullptr;
  for (const LibraryEntry& e : entries) {
    auto* child = new QTreeWidgetItem;
    child->setText(0, e.name);
    child->setData(0, PathRole, e.path);
    child->setData(0, LibraryRole, !e.folder);
    child->setFlags(child->flags() & ~Qt::ItemIsEditable);
    if (e.folder) child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (!e.folder && e.path == state_->previousPath) open = child;
    rows.append(child);
  }
  item->addChildren(rows);
  if (open) tree_->setCurrentItem(open);
  updating_ = was;
  MarkEditableRow();
  if (!error.isEmpty()) Services::instance().ShowMessage(error);
}

void Pallet_LibraryWindow::TreeSelectionChanged() {
  if (!state_) return;
  QTreeWidgetItem* item = nullptr;
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  if (!selected.isEmpty()) item = selected.first();
  const QString path = item ? item->data(0, PathRole).toString() : QString();
  const bool library = item && item->data(0, LibraryRole).toBool();
  const bool root = item && !item->parent();
  state_->ListBox1_SelectionChanged(path, library, root);
  MarkEditableRow();
  Refresh();
}

void Pallet_LibraryWindow::MarkEditableRow() {
  // Only the open library's name edits in place. A row's flags are set only
  // where they change: each change makes the tree find the row's place
  // among its siblings, a walk of the rows before it.
  const bool was = updating_;
  updating_ = true;
  const QString open = state_ ? state_->previousPath : QString();
  QTreeWidgetItemIterator it(tree_);
  for (; *it; ++it) {
    const bool editable = !open.isEmpty() && (*it)->data(0, PathRole).toString() == open;
    const Qt::ItemFlags f = (*it)->flags();
    if (editable != static_cast<bool>(f & Qt::ItemIsEditable))
      (*it)->setFlags(editable ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEditable);
  }
  updating_ = was;
}

void Pallet_LibraryWindow::TreeEdited(QTreeWidgetItem* item) {
  if (!state_ || !item || item->data(0, PathRole).toString() != state_->previousPath) return;
  state_->ListBox1_CellAction(item->text(0));
  const bool was = updating_;
  updating_ = true;
  item->setText(0, state_->previousName);
  item->setData(0, PathRole, state_->previousPath);
  updating_ = was;
}

void Pallet_LibraryWindow::Refresh() {
  if (!state_) return;
  const bool was = updating_;
  updating_ = true;
  // The rows show the names cut, as every list does: a name of megabytes
  // laid out whole freezes the list. Each row keeps its name whole for its
  // editor and its help tag.
  if (listed_ != state_->ListBox2) {
    listed_ = state_->ListBox2;
    list_->clear();
    editableRow_ = -1;
    for (const QString& name : listed_) {
      auto* item = new QListWidgetItem(AsWritten::Name(name));
      item->setData(WholeNameRole, name);
      if (name.size() > AsWritten::NameShown) item->setToolTip(AsWritten::ToolTip(name));
      list_->addItem(item);
    }
  }
  const int row = state_->ListBox2.isEmpty() ? -1 : static_cast<int>(state_->Row_Selected);
  if (list_->currentRow() != row) list_->setCurrentRow(row);
  // Only the selected row edits; only the rows whose flag changes are told.
  if (editableRow_ != row) {
    if (QListWidgetItem* old = list_->item(editableRow_))
      old->setFlags(old->flags() & ~Qt::ItemIsEditable);
    if (QListWidgetItem* now = list_->item(row)) now->setFlags(now->flags() | Qt::ItemIsEditable);
    editableRow_ = row;
  }
  label3_->setText(state_->Label3.Text);
  if (check_->isChecked() != state_->CheckBox1.Value) check_->setChecked(state_->CheckBox1.Value);
  buttons_[2]->setEnabled(state_->BevelButton3.Enabled);
  // A disabled button shows its tag too: it tells why it is off.
  buttons_[2]->setToolTip(Module1::fl_HelpTags ? state_->BevelButton3.HelpTag : QString());
  updating_ = was;
  preview_->update();
}

Pallet_LibraryWindow* Pallet_LibraryWindow::Shared() {
  return SharedPaletteWindow(SharedLibraryWindow(), Module1::mPallet_Library);
}

Pallet_LibraryWindow* Pallet_LibraryWindow::Existing() {
  return ExistingPaletteWindow(SharedLibraryWindow(), Module1::mPallet_Library);
}
