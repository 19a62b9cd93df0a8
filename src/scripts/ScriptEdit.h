// The script editor's state: the script being edited (the editor is a
// TScript) and its rules. The controls' values live in the window; they
// pass to and from the record only at the moments of the rules (showing,
// reading back, New, the icon pickers, Edit). The window
// (dialogs/ScriptEditWindow) implements ScriptEditView; without one the
// headless view keeps the values.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "scripts/TScript.h"

// The values of the editor's controls.
struct ScriptEditControls {
  QString EditField1;  // the source
  QString EditField2;  // the count of inputs
  std::array<QString, 10> Data;
  std::array<QString, 10> Default;
  bool Immediatly = false;   // else "after clic and drag"
  bool RadioButton1 = true;  // "a line", else "a rectangle"
  bool LineChoiceEnabled = true;
};

class ScriptEditView {
 public:
  virtual ~ScriptEditView() = default;
  virtual ScriptEditControls Controls() const { return controls; }
  virtual void SetControls(const ScriptEditControls& c) { controls = c; }
  virtual void RedrawIcons() { ++iconRedraws; }
  virtual void ShowWindow() { visible = true; }
  virtual void HideWindow() { visible = false; }
  virtual bool IsVisible() const { return visible; }
  // The window's top-left corner on the screen.
  virtual QPoint Position() const { return position; }
  virtual void Move(const QPoint& p) { position = p; }
  virtual void EditorGone() {}
  // The count refused: it keeps what was typed, selected, with the keys.
  virtual void FocusCount() { ++countFocused; }

  ScriptEditControls controls;
  int countFocused = 0;
  bool visible = false;
  QPoint position;
  int iconRedraws = 0;
};

class ScriptEdit : public TScript {
 public:
  static constexpr int DesignWidth = 621;
  static constexpr int DesignHeight = 489;
  static constexpr int MinimumHeight = 400;
  static constexpr int IconWidth = 28;
  static constexpr int IconHeight = 24;

  ScriptEdit();
  ~ScriptEdit();
  ScriptEdit(const ScriptEdit&) = delete;
  ScriptEdit& operator=(const ScriptEdit&) = delete;

  // Makes the editor's window (installed at start-up); none: headless.
  static inline std::function<void(ScriptEdit&)> MakeWindow;

  // The one editor: made, hidden, on first use; Close ends it.
  static ScriptEdit& Shared();
  static ScriptEdit* Existing();
  // The editor closed by the user: its closing rules, then it is gone.
  static void Close();

  ScriptEditView& view() const { return *view_; }
  void AttachView(ScriptEditView* view);

  void Affiche_Donnees();
  void Init_Donnees();
  // Takes the window's fields into the script; false, told, when the count
  // of inputs could be read two ways (nothing taken then).
  bool Lit_Donnees_Dialog();

  // Whether the script differs from what was last shown, saved or read:
  // what the fields would read back, and the icons chosen. Text typed and
  // typed away again is no change.
  bool Changed() const;
  // How the script shown is left.
  enum class Leaving { Closing, Quitting, New, Edit, Another };
  // The script shown is to go: a changed one is asked about first (save,
  // go back to it, or discard). False when it stays: the user went back to
  // it, or its save was not made.
  bool MayLeave(Leaving how);

  // Run..., Save, Edit, New.
  void PushButton1_Pressed();
  void PushButton2_Pressed() { (void)Save(); }
  void PushButton3_Pressed();
  void PushButton4_Pressed();
  void IconUp_MouseDown() { ChooseIcon(NameIconUp, "Icon Up..."); }
  void Icondown_MouseDown() { ChooseIcon(NameIconDown, "Icon Down..."); }
  void Immediatly_ValueChanged(bool selected);
  void afterclicanddrag_ValueChanged(bool selected);

  // Placed where it last closed, or at (60, 60).
  void Event_Opening();
  void Event_Closing();

  // The palette's script i copied in and shown (Option-click on its button),
  // once a changed one shown has been asked about.
  void TakeScript(const TScript& s);

 private:
  void ChooseIcon(QString& name, const QString& title);
  // The Save button's work: true once the file is written.
  bool Save();
  // What is shown now is what was last shown, saved or read.
  void KeepAsShown();

  // The script as it was last shown, saved or read, as the fields read it
  // back; none before the window first shows it.
  std::optional<TScript> kept_;

  std::unique_ptr<ScriptEditView> headless_;
  ScriptEditView* view_;
};
