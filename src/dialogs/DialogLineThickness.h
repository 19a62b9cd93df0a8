// The editor of the nine menu rows of the line widths (Module1::Tab_LSize,
// Fl_Is_Lines true) or the text sizes (Module1::Tab_TSize), with the row
// that holds the default size. OK stores the rows that read as a size and
// the marked row's value as the default of the preferences; Cancel stores
// nothing. Its state and rules are this plain object; its window on the
// prompts' frame mirrors them.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>

#include "document/ModalPrompt.h"

class DialogLineThickness : public ModalPrompt {
 public:
  DialogLineThickness();

  bool Fl_Is_Lines = true;
  // The marked row, 0 to 8; -1 while none has been marked.
  std::int64_t Default_Value = -1;
  // The rows' values as typed, and whether each row's button is on.
  std::array<QString, 9> EditField1;
  std::array<bool, 9> RB_defaultSize{};
  QString Title;

  // The largest size a row takes: a width or a font size beyond it is no
  // drawing size.
  static constexpr double MaxSize = 10000;
  // Every row's field takes a size.
  bool TakesNumber(const QString& field) const override {
    return field == QLatin1String("EditField1");
  }

  // Each activation: the title of the list, the rows from the table and
  // the row equal to the default marked (the last of several).
  void Event_Activated();
  // A row's button changed; only a button turned on marks its row.
  void RB_defaultSize_ValueChanged(std::int64_t index, bool on);
  // OK: each row that reads as a size above 0 (and not above MaxSize) is
  // stored, text sizes rounded; each other row beeps once and keeps its
  // value. The default becomes the marked row's value; with no row marked
  // it stays.
  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override {}
  // The row's text as the table holds it: the shortest form for widths,
  // the whole number for text sizes.
  QString RowText(long i) const;

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Activated(QDialog& window) override;
  void ReadControls(const QDialog& window) override;
};
