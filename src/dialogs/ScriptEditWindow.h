// The script editor's window: the source, the run mode, the inputs and the
// two icons, mirroring ScriptEdit. Its geometry is fixed in points; the
// text area and the buttons follow the window's size.
#pragma once

#include <QtWidgets/QWidget>
#include <array>

#include "scripts/ScriptEdit.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QPushButton;
namespace WindowControls {
class Anchors;
}

class ScriptEditWindow : public QWidget, public ScriptEditView {
 public:
  explicit ScriptEditWindow(ScriptEdit& state);
  ~ScriptEditWindow() override;

  ScriptEdit* editor() const { return state_; }
  // The window of the editor now, if it has one.
  static ScriptEditWindow* Existing();
  // Start-up: the editor's windows are made by this class.
  static void Install();

  ScriptEditControls Controls() const override;
  void SetControls(const ScriptEditControls& c) override;
  void RedrawIcons() override;
  void ShowWindow() override;
  void HideWindow() override { hide(); }
  bool IsVisible() const override { return isVisible(); }
  QPoint Position() const override { return pos(); }
  void Move(const QPoint& p) override { move(p); }
  void EditorGone() override;
  void FocusCount() override;

  // What an icon canvas shows: the picture of that name in the scripts
  // folder at its own size, the built-in one for no name, blank when the
  // file is missing or no picture.
  static QImage IconPicture(const QString& name, bool down);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ScriptEdit* state_;
  QPlainTextEdit* source_ = nullptr;
  QLineEdit* count_ = nullptr;
  std::array<QLineEdit*, 10> data_{};
  std::array<QLineEdit*, 10> defaults_{};
  QRadioButton* immediatly_ = nullptr;
  QRadioButton* afterDrag_ = nullptr;
  QRadioButton* line_ = nullptr;
  QRadioButton* rectangle_ = nullptr;
  QWidget* iconUp_ = nullptr;
  QWidget* iconDown_ = nullptr;
};
