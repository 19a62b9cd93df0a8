// The select-by-criteria prompt: which kinds of object may be chosen, the
// attributes they must have (pen size, pen and fill colours, text font and
// size, dashed or not, degenerate only), and the method (the whole drawing
// or the rectangle dragged next; replace the selection or add to it). One
// prompt for one use, kept hidden with its values while a with-mouse pick is
// pending. The values are plain members named after their controls; the
// window mirrors them while it is up.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <array>
#include <cstdint>

#include "document/ModalPrompt.h"
#include "document/SelectionCriteria.h"

class DialogSelectSpecial : public ModalPrompt {
 public:
  DialogSelectSpecial();

  bool IsOk = false;
  bool Fl_ManuelUpdate = false;
  std::int64_t LColor = 0;
  QString LhexColor;
  std::int64_t FColor = 0;
  QString FhexColor;
  std::int64_t LTextSize = 0;
  double LPSize = 0;
  QString LTextFont;

  // The controls' states, by their numbers (0 unused).
  std::array<bool, 10> RadioButton{};
  std::array<bool, 18> CheckBox{};
  QString EditField1;
  int PopupMenu1 = -1;  // the selected font row, -1 for none
  QStringList PopupMenu2Rows;
  int PopupMenu2 = 0;

  void PushButton1_Pressed() override { IsOk = true; }
  void PushButton2_Pressed() override { IsOk = false; }

  // The criteria the selection reads after OK.
  SelectSpecialCriteria Criteria() const;

  // The size chosen in the size menu's row (by the user, not by the prompt).
  void PopupMenu2_SelectionChanged(int row);

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  // The first opening: the palettes' values and the starting choices.
  void Opening(QDialog& window);
  // The window shows the members.
  void Show(QDialog& window);

  bool opened_ = false;
  QString openingPenSize_;  // EditField1's text as the opening wrote it
  // The window while it is up.
  QPointer<QDialog> window_;
};
