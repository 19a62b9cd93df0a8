/*
 * Keeps the current line width and its ten-row menu in step, and limits typed opacity to whole
 * numbers from 5 to 100. Rows 0 to 8 mirror the first nine entries of Module1::Tab_LSize, and row
 * 9 holds one custom width. Update_PopupMenu1 builds the rows that SetLSize later selects from or
 * extends.
 */
#include "core/Attribut_Palette.h"

#include <cmath>

#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "platform/Numbers.h"

namespace {

// Widths shown in the user's locale, shortest form; read back with
// Numbers::ValTyped.
QString WidthText(double w) { return Numbers::ShowLocal(w); }

}  // namespace

Attribut_Palette& Attribut_Palette::Current() {
  if (!Module1::mAttribut_Palette) throw NilObjectException();
  return *Module1::mAttribut_Palette;
}

void Attribut_Palette::Event_Opening() {
  LColor = 7;
  FColor = 0;
  ArrowBegin = Ref<TArrow>::make();
  ArrowEnd = Ref<TArrow>::make();
  DottedLine = Ref<TPointille>::make();
  Fl_EditPopupMenu = true;
  epHT_TextField.Text = WidthText(Module1::Epaisseur_Hachure);
}

// An empty list means an unbroken line; Event_Opening creates DottedLine, so it must run first.
void Attribut_Palette::SetContinuousLine() { DottedLine->valeurs.clear(); }

void Attribut_Palette::SetLSize(double width) {
  Guarded("Attribut_Palette:SetLSize", [&] {
    Fl_EditPopupMenu = false;
    bool matched = false;
    for (long i = 0; i <= 8; ++i) {
      if (Module1::Tab_LSize[i] == width) {
        PopupMenu1.ListIndex = i;
        matched = true;
      }
    }
    if (!matched) {
      if (Module1::Tab_LSize[9] != width) {
        // Drops the old custom row but keeps the nine presets, so the new one lands at index 9.
        PopupMenu1.Rows.resize(9);
        PopupMenu1.Rows.push_back(WidthText(width) + "...");
        Module1::Tab_LSize[9] = width;
      }
      PopupMenu1.ListIndex = 9;
    }
    LSize = width;
    Fl_EditPopupMenu = true;
  });
}

void Attribut_Palette::Update_PopupMenu1() {
  Fl_EditPopupMenu = false;
  PopupMenu1.Rows.clear();
  const double byDefault = Module1::g_Data_Prefs->s_DLSize;
  // Stays -1, no row selected, when the preferred width is not in the table; LSize still takes it.
  long chosen = -1;
  for (long i = 0; i <= 8; ++i) {
    PopupMenu1.Rows.push_back(WidthText(Module1::Tab_LSize[i]));
    if (Module1::Tab_LSize[i] == byDefault) chosen = i;
  }
  // Zero marks the custom slot as empty.
  if (Module1::Tab_LSize[9] == 0) {
    PopupMenu1.Rows.push_back("...");
  } else {
    PopupMenu1.Rows.push_back(WidthText(Module1::Tab_LSize[9]) + "...");
    if (Module1::Tab_LSize[9] == byDefault) chosen = 9;
  }
  LSize = byDefault;
  PopupMenu1.ListIndex = chosen;
  Fl_EditPopupMenu = true;
}

std::int64_t Attribut_Palette::Confirmed_Opacity(const QString& text) {
  const double v = std::floor(Numbers::ValTyped(text.trimmed()));
  // The negated test also catches NaN. 72.8 gives 72, 3 gives 5 and 250 gives 100.
  if (!(v >= 5)) return 5;
  return v > 100 ? 100 : static_cast<std::int64_t>(v);
}
