// The symbol library palette's window: the folder tree, the symbol list,
// the preview the symbols are dragged from, and the bottom row of small
// controls, mirroring Pallet_Library.
#pragma once

#include "document/Pallet_Library.h"
#include "palettes/PaletteWindow.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Pallet_LibraryWindow : public PaletteWindowBase<Pallet_LibraryView> {
 public:
  // Where a tree row keeps its path, and the mark of a library row.
  static constexpr int PathRole = Qt::UserRole + 1;
  static constexpr int LibraryRole = Qt::UserRole + 2;
  // Where a symbol row keeps its name whole; it shows the name cut.
  static constexpr int WholeNameRole = Qt::UserRole + 3;

  explicit Pallet_LibraryWindow(Pallet_Library& state, QWidget* parent = nullptr);
  ~Pallet_LibraryWindow() override;

  Pallet_Library* palette() const { return state_; }
  static Pallet_LibraryWindow* Shared();
  static Pallet_LibraryWindow* Existing();

  QTreeWidget* tree() const { return tree_; }
  QListWidget* symbols() const { return list_; }
  QWidget* preview() const { return preview_; }
  QLabel* scaleLabel() const { return label3_; }
  QCheckBox* scaling() const { return check_; }
  QPushButton* button(int n) const { return buttons_[n - 1]; }
  // The tree row showing path, or null.
  QTreeWidgetItem* RowOf(const QString& path) const;

  void TreeReset(bool expandRoot) override;
  void Refresh() override;
  void PaletteGone() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Expand(QTreeWidgetItem* item);
  void TreeSelectionChanged();
  void TreeEdited(QTreeWidgetItem* item);
  void MarkEditableRow();
  void PlaceControls();

  Pallet_Library* state_;
  QTreeWidget* tree_ = nullptr;
  QListWidget* list_ = nullptr;
  QWidget* preview_ = nullptr;
  QLabel* label3_ = nullptr;
  QCheckBox* check_ = nullptr;
  QPushButton* buttons_[3] = {};
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  bool updating_ = false;
  // The names the symbol list was last filled with, and its row that edits.
  QStringList listed_;
  int editableRow_ = -1;
};
