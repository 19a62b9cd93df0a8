// The font menu dialog's window: every installed family with its box for
// the Font menu on the left, the menu's fonts with the default's box on
// the right, the help text that previews a family, OK and Cancel.
#pragma once

#include <QtWidgets/QDialog>

#include "document/DialogFont.h"

class QLabel;
class QPushButton;
class QTableWidget;

class DialogFontWindow : public QDialog {
 public:
  explicit DialogFontWindow(DialogFont& state, QWidget* parent = nullptr);
  ~DialogFontWindow() override { state_.Changed = nullptr; }

  QTableWidget* AllFonts() const { return allFonts_; }
  QTableWidget* FontMenu() const { return fontMenu_; }
  QLabel* Help() const { return help_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Shows the state's lists again; the program's changes raise no cell
  // action.
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  static void Fill(QTableWidget* table, const std::vector<DialogFont::Row>& rows);

  DialogFont& state_;
  QTableWidget* allFonts_;
  QTableWidget* fontMenu_;
  QLabel* help_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool filling_ = false;
};
