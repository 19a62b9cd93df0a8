/*
 * Lets the user pick one name from a long list by typing part of it, and hands back the name's
 * index in the list as given, not its row on screen. Typing in the field refilters the model,
 * after which the dialog renews the count, the current row and the OK button. OK or activating a
 * row stores the index and closes the dialog.
 */
#include "ui/NameChooser.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"

NameChooserModel::NameChooserModel(const QStringList& names, QObject* parent)
    : QAbstractListModel(parent), names_(names) {}

int NameChooserModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // While all_ is set, a row is itself the index in names_ and matching_ stays empty; otherwise
  // matching_ holds the index for each row.
  return static_cast<int>(all_ ? names_.size() : static_cast<qsizetype>(matching_.size()));
}

// Turns a row into an index in names_, with -1 for a row out of range, including the -1 of an
// invalid model index; data and Take rely on that.
std::int64_t NameChooserModel::NameAt(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return all_ ? row : matching_[static_cast<std::size_t>(row)];
}

int NameChooserModel::RowOf(std::int64_t index) const {
  if (index < 0 || index >= names_.size()) return -1;
  if (all_) return static_cast<int>(index);
  // The binary search needs matching_ in ascending order, which Filter's loop ensures. With 2, 5,
  // 9 kept, index 5 gives row 1, while 6 stops at 9 and gives -1.
  const auto at = std::lower_bound(matching_.begin(), matching_.end(), index);
  return at != matching_.end() && *at == index ? static_cast<int>(at - matching_.begin()) : -1;
}

QVariant NameChooserModel::data(const QModelIndex& index, int role) const {
  const std::int64_t i = NameAt(index.row());
  if (i < 0) return {};
  const QString& name = names_.at(static_cast<qsizetype>(i));
  if (role == Qt::DisplayRole) return AsWritten::Name(name);
  // Only a name longer than NameShown gets a tool tip.
  if (role == Qt::ToolTipRole && name.size() > AsWritten::NameShown)
    return AsWritten::ToolTip(name);
  return {};
}

void NameChooserModel::Filter(const QString& text) {
  beginResetModel();
  all_ = text.isEmpty();
  matching_.clear();
  if (!all_) {
    // Scans the full list on each change instead of narrowing matching_, so deleting a letter
    // brings names back.
    for (qsizetype i = 0; i < names_.size(); ++i)
      if (names_.at(i).contains(text, Qt::CaseInsensitive)) matching_.push_back(i);
    WorkCount::Add(names_.size());
  }
  endResetModel();
}

NameChooser::NameChooser(const QString& title, const QStringList& names, std::int64_t current,
                         QWidget* parent)
    : QDialog(parent), model_(names) {
  setObjectName(QStringLiteral("NameChooser"));
  setWindowTitle(AsWritten::Title(title));
  auto* column = new QVBoxLayout(this);
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("filter"));
  filter_->setPlaceholderText(Translation::dc_NameFilterHint());
  filter_->setClearButtonEnabled(true);
  filter_->installEventFilter(this);
  column->addWidget(filter_);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("names"));
  // Rows of one height: the view lays out only those on screen.
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setModel(&model_);
  column->addWidget(list_, 1);
  count_ = AsWritten::Label(QString(), this);
  count_->setObjectName(QStringLiteral("count"));
  column->addWidget(count_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this,
          GuardedSlot("NameChooser:OK", [this] { Take(); }));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListView::activated, this,
          GuardedSlot("NameChooser:List", [this](const QModelIndex&) { Take(); }));
  connect(filter_, &QLineEdit::textChanged, this,
          GuardedSlot("NameChooser:Filter", [this](const QString& text) {
            // The model must be filtered first, since Filtered reads its new row count.
            model_.Filter(text);
            Filtered();
          }));
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { ok_->setEnabled(list_->currentIndex().isValid()); });
  resize(360, 420);
  Filtered();
  // Comes after Filtered, which makes row 0 current and would undo this choice. A current outside
  // the list leaves that first row in place.
  if (const int row = model_.RowOf(current); row >= 0) {
    list_->setCurrentIndex(model_.index(row));
    list_->scrollTo(model_.index(row), QAbstractItemView::PositionAtCenter);
  }
  filter_->setFocus();
}

void NameChooser::Filtered() {
  const int rows = model_.rowCount();
  const QLocale here;
  count_->setText(rows == model_.Total()
                      ? Translation::dc_NamesCount().arg(here.toString(rows))
                      : Translation::dc_NamesCountOf()
                            .arg(here.toString(rows), here.toString(model_.Total())));
  if (rows > 0) list_->setCurrentIndex(model_.index(0));
  // Set directly because a model reset clears the current row without emitting currentChanged;
  // with no match, OK would otherwise stay enabled.
  ok_->setEnabled(rows > 0);
}

void NameChooser::Take() {
  const std::int64_t i = model_.NameAt(list_->currentIndex().row());
  // With no current row the dialog stays open and chosen_ is untouched.
  if (i < 0) return;
  chosen_ = i;
  accept();
}

bool NameChooser::eventFilter(QObject* watched, QEvent* event) {
  // Up, Down and the page keys typed in the field move in the list.
  if (watched == filter_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      // The list handles the key while the focus stays in the field, so typing can go on;
      // returning true keeps the field from handling it as well.
      case Qt::Key_PageDown: QApplication::sendEvent(list_, event); return true;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::int64_t NameChooser::Choose(const QString& title, const QStringList& names,
                                 std::int64_t current) {
  NameChooser chooser(title, names, current, QApplication::activeWindow());
  // The result is read once the modal run ends. Cancel goes to reject without passing through
  // Take, so chosen_ then still has its starting value.
  Services::instance().RunModal(chooser);
  return chooser.Chosen();
}
