// The move and copy prompt: one direction (move, then copies step by step,
// or copies only), two directions (a grid of copies) and circular copies
// about a typed centre or the next click. One prompt for the whole run: OK
// and Cancel hide it and it keeps every text, its page, its mode and its
// boxes for the next use; its first values are set once, at the first use.
// The commands read its members by the names of their controls.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <array>
#include <optional>

#include "document/ModalPrompt.h"

class DialogMove : public ModalPrompt {
 public:
  // The one prompt of the run, made at its first use.
  static DialogMove& Instance();
  // Forgets the prompt, so that the next use makes a new one, as a new run
  // of the program would.
  static void Discard();

  bool IsOK = false;
  // The selected page: 0 one direction, 1 two directions, 2 circular.
  int TabPanel1 = 0;
  // The texts of EditField1 to EditField29, by their numbers (0 unused).
  std::array<QString, 30> EditField;
  // "Move and duplicate" rather than "Duplicate and move".
  bool RadioButton1 = false;
  bool CheckBox1 = false;  // "or next click"
  bool CheckBox2 = false;  // "Rotate copies"
  bool CheckBox3 = false;  // "Again"

  void PushButton1_Pressed() override { IsOK = true; }
  void PushButton2_Pressed() override { IsOK = false; }
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditField")); }

  // The first field of the selected page, which takes the focus.
  int FirstField() const;

 private:
  friend class DialogMoveWindow;
  DialogMove();
  // The first values, once per run.
  void FirstUse();

  bool opened_ = false;
  // Where the user left the window, kept from one showing to the next.
  std::optional<QPoint> position_;
};
