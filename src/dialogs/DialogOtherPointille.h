// The custom dash pattern of the attribute palette: four rows of a dash and
// a gap length in eight fields, filled from the palette's current pattern.
// The dialog checks nothing; after OK the caller turns Values() into the
// pattern. Its state and rules are this plain object; its window on the
// prompts' frame mirrors them.
#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

#include "document/ModalPrompt.h"

class DialogOtherPointille : public ModalPrompt {
 public:
  DialogOtherPointille();

  bool isOK = false;
  // Dash of row k in member 2k, its gap in 2k + 1.
  std::array<QString, 8> mEditField;

  // The palette's current pattern into the fields: its first eight values,
  // the fields past its end left empty.
  void Event_Opening();
  void PushButton1_Pressed() override { isOK = true; }
  void PushButton2_Pressed() override { isOK = false; }
  // The eight fields as numbers; an empty field or no number gives 0.
  // Nothing when one holds a number that could be meant otherwise
  // ("1,500"), which is told.
  std::optional<std::vector<double>> Values() const;

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void ReadControls(const QDialog& window) override;
};
