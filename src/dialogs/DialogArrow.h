// The arrow-head editor: the sixteen heads of Module1::Tab_Fleche picked in
// a grid and edited by kind and numbers with a live preview, Apply storing
// the edited head into the picked entry; or, opened by the attribute palette
// (Attribut_Palette::fl_doEditArrow 1 or 2), one palette head without the
// grid, Apply ending it with the result in mArrow. Its state and rules are
// this plain object; its window mirrors them.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <memory>

#include "core/TArrow.h"
#include "document/ModalPrompt.h"

class Graphics;
class TypedReading;

class DialogArrow : public ModalPrompt {
 public:
  DialogArrow();
  ~DialogArrow() override;

  // Builds the window, opens it in the mode the palette asks and returns
  // once Close (or Apply on one head) ended it.
  void ShowModal();

  // Factor from degrees to the unit the angle field shows, of SUnite_angle
  // (1 radians, 2 degrees, 3 grades).
  double Coef_UAngle = 0;
  std::int64_t SUnite_angle = 0;
  // True after Apply, false after Close: the single-head caller's answer.
  bool fl_isOK = false;
  // The head being edited, a copy.
  TArrow mArrow;
  // The table entry being edited in set mode.
  std::int64_t SelectedArrow = 0;
  // True while DoEdit fills the controls: their change handlers read nothing.
  bool fl_DoEdit = false;

  // --- The controls' state ---------------------------------------------------------
  // The kind whose button is on, 1 to 7; 0 while none is.
  std::int64_t KindOn = 0;
  QString dim1EditField, dim2EditField, angleEditField, nombreEditField, deltaEditField;
  bool CB_filled = false;
  bool CB_filled_Enabled = true;
  bool angleEditField_Enabled = true;
  QString dim1Label, dim2Label, unitAngleLabel;
  // The grid is shown in set mode only.
  bool Canvas1_Visible = true;
  // A button ended the dialog: the window hides.
  bool Ended = false;

  // --- Handlers --------------------------------------------------------------------
  // Opening: the working copy, the angle unit, the mode (single-head: no
  // grid, the palette's head), then the fields filled.
  void Event_Opening();
  void Event_Activated();
  // A field's text or the filled box changed: the fields are read into the
  // working copy (not while DoEdit fills them).
  void Field_Changed();
  // A kind button changed; on is its new value. On: labels and enabled
  // states for the kind, the working copy takes the kind.
  void Kind_ValueChanged(std::int64_t kind, bool on);
  // Apply: the fields into the working copy; then in set mode into the
  // picked entry (the dialog stays), in single-head mode the dialog ends.
  void PushButton1_Pressed() override;
  // Close: ends the dialog with fl_isOK false.
  void PushButton3_Pressed();
  // Not a button of this dialog (Close has no key).
  void PushButton2_Pressed() override {}
  // A press at x on the grid picks the cell under it; the cell already
  // picked, or one right of the sixteenth, changes nothing.
  bool Canvas1_MouseDown(double x);

  // The grid (each cell drawn from the table), the preview of the working
  // copy and the kind pictograms; painting changes nothing.
  void Canvas1_Paint(Graphics& g, double w, double h) const;
  void Canvas2_Paint(Graphics& g) const;
  void Canvas3_Paint(Graphics& g) const;

  // The working copy into the controls, then read back as shown.
  void DoEdit();
  // The controls into the working copy; the kind comes from the buttons.
  // A field holding a number that could be meant otherwise keeps the copy's
  // value; typed tells it, the first form tells nothing.
  void Lit_Donnees();
  void Lit_Donnees(TypedReading& typed);

  // The highest head count read from the field: the heads are drawn one
  // after another, so the count is a loop count.
  static constexpr std::int64_t MaxNombre = 100;

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void Event_Activated(QDialog& window) override;
  // Escape is Close: the dialog ends as that button ends it.
  bool EscapeKey(QDialog&) override;

 private:
  // The window's controls show the state.
  void Mirror();
  struct Controls;
  std::unique_ptr<Controls> controls_;
};
