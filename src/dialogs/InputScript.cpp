/*
 * Lays out ten label and field rows for a script's input prompt and copies the typed texts back to
 * the InputScript state. PromptWindow drives it: CreateControls builds the rows, Event_Activated
 * runs at the showing and at later activations, and ReadControls runs before a button's handler.
 * The object names given to the fields link these steps.
 */
#include "document/InputScript.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "dialogs/DialogWindows.h"
#include "dialogs/PromptWindow.h"
#include "platform/AsWritten.h"

namespace {

// The rows' tops: label, field.
constexpr int kInputScriptRows[10][3] = {
    {12, 16, 11},   {38, 16, 37},   {64, 16, 63},   {90, 16, 89},   {116, 18, 115},
    {142, 16, 141}, {168, 16, 167}, {194, 16, 193}, {220, 17, 219}, {247, 17, 245}};

}  // namespace

// The window of InputScript: a label and a field per row, the rows past the
// count left empty with their fields hidden.
class InputScriptWindow final : public PromptWindow {
 public:
  explicit InputScriptWindow(InputScript& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override {
    for (int i = 0; i < 10; ++i) {
      const bool used = i < d_.Count;
      auto* label =
          AsWritten::Label(used ? d_.DataText[static_cast<std::size_t>(i)] : QString(), &window);
      label->setObjectName(QString("DataText%1").arg(i));
      // A table row holds label top, label height and field top: row 4, {116, 18, 115}, puts an 18
      // high label at y 116 and its field at y 115.
      label->setGeometry(20, kInputScriptRows[i][0], 186, kInputScriptRows[i][1]);
      auto* field =
          new QLineEdit(used ? d_.Edit_Input[static_cast<std::size_t>(i)] : QString(), &window);
      field->setObjectName(QString("Edit_Input%1").arg(i));
      field->setGeometry(218, kInputScriptRows[i][2], 126, 20);
      field->setVisible(used);
    }
    window.setFixedSize(window.size());
  }
  void Event_Activated(QDialog& window) override {
    if (auto* first = window.findChild<QLineEdit*>("Edit_Input0")) first->setFocus();
    d_.isOK = false;
  }
  // Runs for Cancel as well as OK, so the state's texts change either way. All ten fields exist,
  // hidden ones included: with a Count of 3, entries 3 to 9 come back empty, and Edit_Input needs
  // room for ten.
  void ReadControls(const QDialog& window) override {
    for (int i = 0; i < 10; ++i)
      if (auto* field = window.findChild<QLineEdit*>(QString("Edit_Input%1").arg(i)))
        d_.Edit_Input[static_cast<std::size_t>(i)] = field->text();
  }

 private:
  InputScript& d_;
};

void DialogWindows::Install_InputScript() {
  PromptWindow::Install<InputScriptWindow, InputScript>();
}
