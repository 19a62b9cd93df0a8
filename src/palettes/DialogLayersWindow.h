// The layers window and the compact layers window as floating tool
// windows: Qt's widgets mirroring DialogLayers and LittleDialogLayers and
// handing them the user's events.
#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>
#include <array>
#include <vector>

#include "document/DialogLayers.h"
#include "document/LittleDialogLayers.h"
#include "palettes/PaletteWindow.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QToolButton;

class DialogLayersWindow;

// The rows of the state's layer list as Qt's table sees them: what each
// cell shows, and what the user does to it handed to the state. A view
// asks only for the rows it shows.
class LayersModel : public QAbstractTableModel {
 public:
  explicit LayersModel(DialogLayersWindow& window);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  // The state's rows changed: their number (the view starts again) or
  // what they show (the view asks again for what it shows).
  void Reload();

 private:
  DialogLayersWindow& window_;
  int rows_ = 0;  // as the view was last told
};

// The layer list: Qt's table with the list's events.
class LayersTable : public QTableView {
 public:
  explicit LayersTable(DialogLayersWindow& window);
  int rowCount() const { return model()->rowCount(); }
  // What a cell shows: its text, and its tick for a check box.
  QString Text(int row, int column) const;
  Qt::CheckState Check(int row, int column) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  DialogLayersWindow& window_;
};

// Paints the colour swatches and watches the cell editor's keys.
class LayersDelegate : public QStyledItemDelegate {
 public:
  explicit LayersDelegate(DialogLayersWindow& window);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The editor open in a cell, if any.
  QWidget* OpenEditor() const { return editor_; }

 private:
  DialogLayersWindow& window_;
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex editedIndex_;
};

class DialogLayersWindow : public PaletteWindowBase<DialogLayersView> {
 public:
  explicit DialogLayersWindow(DialogLayers& state, QWidget* parent = nullptr);
  ~DialogLayersWindow() override;

  DialogLayers& state() const { return state_; }
  bool Syncing() const { return syncing_; }
  LayersTable* List() const { return list_; }
  QPushButton* Button(int n) const;  // PushButton1 to PushButton7
  QCheckBox* Option(int n) const;    // CheckBox1 to CheckBox4
  QColorDialog* Picker() const { return picker_; }
  QComboBox* LayoutsPopup() const { return popup_; }
  QLineEdit* LayoutName() const { return field1_; }
  // EditField2 to EditField4: the page texts and the first number.
  QLineEdit* PageField(int n) const {
    return n == 2 ? field2_ : n == 3 ? field3_ : n == 4 ? field4_ : nullptr;
  }
  QRadioButton* PagePosition(int j) const {
    return j >= 0 && j < 6 ? radios_[static_cast<std::size_t>(j)] : nullptr;
  }

  // The application's layers window for Module1::mDialogLayers, made hidden
  // on first use; null while there is no state.
  static DialogLayersWindow* Shared();
  // The window if it has been made.
  static DialogLayersWindow* Existing();

  // Where a window of the given content rectangle goes when shown: whole in
  // area (smaller when it must be, not below minimum) and, when there is
  // room above or below it, clear of avoid (the front drawing's status bar).
  static QRect PlaceWhole(const QRect& content, const QSize& minimum, const QMargins& frame,
                          const QRect& area, const QRect& avoid);

  // Placed whole on its screen each time it is shown.
  void setVisible(bool visible) override;

  // --- DialogLayersView ---
  void StateGone() override;
  bool Gone() const { return gone_; }
  void Refresh() override;
  void EndCellEdit() override;
  void EditRefused(std::int64_t row, int column, const QString& typed) override;
  void ShowColorPicker(const QColor& colour) override;
  void StartMinimizeTimer(int ms) override;
  // The window grows in height only: its width is fixed, its height kept
  // at or over the minimum the fold in force gives.
  void SetBounds(const QRect& r) override;
  int MinimumHeight() const override { return QWidget::minimumHeight(); }
  void SetMinimumHeight(int h) override;
  void SetTriangleOpen(bool open) override;
  bool PointerOutside() const override;
  QToolButton* Triangle() const { return disclosure_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void RefreshList();
  void PlaceControls();
  // Every caption whole, and the layout name's colon right after "Name".
  void FitTexts();

  DialogLayers& state_;
  bool gone_ = false;
  bool syncing_ = false;
  LayersModel* model_ = nullptr;
  LayersTable* list_ = nullptr;
  LayersDelegate* delegate_ = nullptr;
  std::array<QPushButton*, 7> buttons_{};
  QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr, *label4_ = nullptr,
         *label5_ = nullptr, *label13_ = nullptr, *label14_ = nullptr, *label15_ = nullptr,
         *label16_ = nullptr;
  QLabel *nameCaption_ = nullptr, *nameColon_ = nullptr;
  QGroupBox *group1_ = nullptr, *group2_ = nullptr, *group3_ = nullptr;
  std::array<QCheckBox*, 4> checks_{};
  QStringListModel* layouts_ = nullptr;
  std::vector<QString> popupRows_;
  QLineEdit *field1_ = nullptr, *field2_ = nullptr, *field3_ = nullptr, *field4_ = nullptr,
            *field5_ = nullptr;
  std::array<QRadioButton*, 6> radios_{};
  QComboBox* popup_ = nullptr;
  QToolButton* disclosure_ = nullptr;
  QColorDialog* picker_ = nullptr;
  QTimer timerMinimize_;
};

class LittleDialogLayersWindow : public PaletteWindowBase<LittleDialogLayersView> {
 public:
  explicit LittleDialogLayersWindow(LittleDialogLayers& state, QWidget* parent = nullptr);
  ~LittleDialogLayersWindow() override;

  LittleDialogLayers& state() const { return state_; }
  QLabel* NameLabel() const { return labels_[0]; }

  static LittleDialogLayersWindow* Shared();
  static LittleDialogLayersWindow* Existing();

  // Placed whole on its screen each time it is shown.
  void setVisible(bool visible) override;

  void StateGone() override;
  bool Gone() const { return gone_; }
  void Refresh() override;
  void SetArrowCursor() override;

 private:
  LittleDialogLayers& state_;
  bool gone_ = false;
  std::array<QCheckBox*, 3> checks_{};
  std::array<QLabel*, 4> labels_{};
  QWidget* swatch_ = nullptr;
};
