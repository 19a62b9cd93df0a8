// The attribute palette's colours: the line and fill swatches with their
// colour menus and the colour panel, the filled box and the two opacity
// fields. Each change is the palette's at once and goes to the front
// drawing's selection through one setter.
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Module1_ColorMenu.h"
#include "core/Module1_Colors.h"
#include "core/PaletteWindow.h"
#include "core/TypedReading.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// Where the colour panel starts: a table index its table colour, a custom
// colour its text; an index past the table, black.
QColor PickerStart(std::int64_t index, const QString& hex) {
  return Module1::PlainColor(index, hex);
}

}  // namespace

// --- Swatches ------------------------------------------------------------------------

void Attribut_Palette::PaintSwatch(Graphics& g, double w, double h, std::int64_t index,
                                   const QString& hex) {
  const QColor before = g.state().DrawingColor;
  // Black in both appearances: the swatch shows the colour as stored.
  g.SetColor(QColor(0, 0, 0));
  g.DrawRectangle(0, 0, w - 1, h - 1);
  g.SetColor(Module1::PlainColor(index, hex));
  g.FillRectangle(1, 1, w - 2, h - 2);
  g.SetColor(before);
}

void Attribut_Palette::LineColor_Paint(Graphics& g, double w, double h) const {
  Guarded("Attribut_Palette:LineColor.Paint", [&] { PaintSwatch(g, w, h, LColor, hexColorLine); });
}

void Attribut_Palette::FondColor_Paint(Graphics& g, double w, double h) const {
  Guarded("Tools_Palette:FondColor.Paint", [&] { PaintSwatch(g, w, h, FColor, hexColorBack); });
}

bool Attribut_Palette::LineColor_MouseDown() {
  std::int64_t working = LColor;
  switch (Module1::menuChooseColor(working, hexColorLine)) {
    case Module1::ColorChoice::Chosen:
      LColor = working;
      PaletteHost::instance().ApplyLineColour(LColor, hexColorLine);
      LineColor.Invalidate();
      break;
    case Module1::ColorChoice::Other:
      fl_color_edited = 1;
      view().ShowColorPicker(PickerStart(LColor, hexColorLine));
      break;
    case Module1::ColorChoice::Dismissed: break;
  }
  return false;
}

bool Attribut_Palette::FondColor_MouseDown() {
  std::int64_t working = FColor;
  switch (Module1::menuChooseColor(working, hexColorBack)) {
    case Module1::ColorChoice::Chosen:
      FColor = working;
      // A colour from the menu turns the fill on, as a step of its own.
      SetCheckBox1(true);
      PaletteHost::instance().ApplyFillColour(FColor, hexColorBack);
      FondColor.Invalidate();
      break;
    case Module1::ColorChoice::Other:
      fl_color_edited = 2;
      view().ShowColorPicker(PickerStart(FColor, hexColorBack));
      break;
    case Module1::ColorChoice::Dismissed: break;
  }
  return false;
}

void Attribut_Palette::ColorPicker1_ColorSelected(const QColor& colour) {
  // Always a custom colour, even when the table has it.
  const QString text = Module1::ColourText(colour);
  PaletteHost& host = PaletteHost::instance();
  if (fl_color_edited == 1) {
    LColor = -1;
    hexColorLine = text;
    host.ApplyLineColour(-1, text);
    LineColor.Invalidate();
  } else if (fl_color_edited == 2) {
    FColor = -1;
    hexColorBack = text;
    host.ApplyFillColour(-1, text);
    FondColor.Invalidate();
  }
}

void Attribut_Palette::ColorPicker1_Closed() { fl_color_edited = 0; }

// --- Fill and opacities --------------------------------------------------------------

void Attribut_Palette::SetCheckBox1(bool value) {
  if (CheckBox1.Value == value) return;
  CheckBox1.Value = value;
  CheckBox1_ValueChanged();
  view().Refresh();
}

void Attribut_Palette::CheckBox1_ValueChanged() {
  Guarded("Tools_Palette:CheckBox1.Action", [&] {
    if (Module1::Activ_FDessin != nullptr && !Module1::fl_AfficheAttributs)
      PaletteHost::instance().ApplyFill(CheckBox1.Value);
  });
}

std::int64_t Attribut_Palette::ConfirmOpacity(PaletteField& field) {
  const std::int64_t value = Confirmed_Opacity(field.Text);
  field.Text = QString::number(value);
  view().SelectFieldText(field);
  view().Refresh();
  return value;
}

bool Attribut_Palette::Tr_L_TextField_KeyDown(const QString& key) {
  return ConfirmOpacityKey(key, Tr_L_TextField, true);
}

bool Attribut_Palette::Tr_F_TextField_KeyDown(const QString& key) {
  return ConfirmOpacityKey(key, Tr_F_TextField, false);
}

bool Attribut_Palette::ConfirmOpacityKey(const QString& key, PaletteField& field, bool line) {
  if (!ConfirmsField(key)) return false;
  // A number that could be meant otherwise is refused with the rule's
  // words: nothing changes, the field keeps the text to mend.
  if (!Numbers::FromTyped(field.Text)) {
    view().SelectFieldText(field);
    TypedReading::Tell({field.Text});
    return false;
  }
  const std::int64_t value = ConfirmOpacity(field);
  if (Module1::Activ_FDessin != nullptr && !Module1::fl_AfficheAttributs) {
    PaletteHost::instance().ApplyOpacity(line, value);
    view().FocusDrawing();
  }
  return false;
}
