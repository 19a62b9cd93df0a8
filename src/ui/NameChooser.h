// The list behind a menu's "More..." item: all the names of a drawing's
// views, layouts or layers, in a window that shows those matching what is
// typed. A list view over a model, so that a million names cost what the
// rows on screen cost.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The names that match a text, in their order; all of them for none.
class NameChooserModel : public QAbstractListModel {
 public:
  explicit NameChooserModel(const QStringList& names, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Keeps the names holding text, whatever its case.
  void Filter(const QString& text);
  // The index in the names of the row shown at row, -1 outside the rows;
  // the row that shows the name at index, -1 when it is not shown.
  std::int64_t NameAt(int row) const;
  int RowOf(std::int64_t index) const;
  qsizetype Total() const { return names_.size(); }

 private:
  QStringList names_;
  bool all_ = true;
  std::vector<qsizetype> matching_;
};

class NameChooser : public QDialog {
 public:
  NameChooser(const QString& title, const QStringList& names, std::int64_t current,
              QWidget* parent = nullptr);
  // The index of the name chosen, -1 when the window was cancelled.
  std::int64_t Chosen() const { return chosen_; }
  NameChooserModel& Model() { return model_; }

  // Shows the window modally (through the services, which tests answer)
  // and returns the index chosen, -1 when none.
  static std::int64_t Choose(const QString& title, const QStringList& names, std::int64_t current);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Filtered();
  void Take();

  NameChooserModel model_;
  QLineEdit* filter_ = nullptr;
  QListView* list_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::int64_t chosen_ = -1;
};
