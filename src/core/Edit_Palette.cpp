#include "core/Edit_Palette.h"

#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/Numbers.h"

// Lets the window drop its link to this palette. A copied palette has no window, since WindowLink
// does not copy it, so destroying a copy notifies nobody.
Edit_Palette::~Edit_Palette() {
  if (view_.window) view_.window->PaletteGone();
}

Edit_Palette& Edit_Palette::Current() {
  if (!Module1::mEdit_Palette) throw NilObjectException();
  return *Module1::mEdit_Palette;
}

// EditField8 is left out because it holds the drawing's scale, not a value of the object. A lone
// space or "0" already counts as text.
bool Edit_Palette::Donnees_True() {
  return Guarded("Edit_Palette:Donnes_True", false, [&] {
    for (const PaletteField* f : {&EditField1, &EditField2, &EditField3, &EditField4, &EditField5,
                                  &EditField6, &EditField7, &EditField9, &EditField10}) {
      if (!f->Text.isEmpty()) return true;
    }
    return false;
  });
}

void Edit_Palette::Efface_Donnees(bool minimize) {
  Guarded("Edit_Palette:Efface_Donnees", [&] {
    if (minimize) Minimize(true);
    // The narrow width fits because UpDownArrows1 is hidden further down.
    Width = std::trunc(152 * Module1::coef_DimUI);
    Label1.Text = "x1 =";
    Label2.Text = "y1 =";
    Label3.Text = "x2 =";
    Label4.Text = "y2 =";
    Label5.Text = "dx =";
    Label6.Text = "dy =";
    Label7.Text = "L =";
    Label20.Text = "A =";
    EditField7.Visible = true;
    EditField9.Visible = true;
    for (PaletteField* f : {&EditField1, &EditField2, &EditField3, &EditField4, &EditField5,
                            &EditField6, &EditField7, &EditField9, &EditField10})
      f->Text.clear();
    for (PaletteLabel* l : {&Label8, &Label9, &Label10, &Label11, &Label12, &Label13, &Label14,
                            &Label15, &Label16, &Label17, &Label18, &Label21})
      l->Text.clear();
    LayerButton.Caption.clear();
    LayerButton.Enabled = false;
    for (PaletteLabel* l : {&Label24, &Label25, &Label26, &Label27}) l->Text.clear();
    BevelButton3.Visible = false;
    BevelButton4.Visible = false;
    UpDownArrows1.Visible = false;
    // Forgets the point list, so the arrows and "-" buttons no longer have an object from the
    // previous display.
    SegmentEdit = 0;
    PolyEdit = nullptr;
    Type_LastObject = 0;
    Canvas2.Visible = false;
    view().Refresh();
  });
}

// False does nothing: a timer already running goes on.
void Edit_Palette::Minimize(bool arm) {
  if (!arm) return;
  TimerArmed = true;
  // The preferences command arms it with a delay of 0 for a moment; a
  // repeating timer of no period would never let the program rest.
  view().StartFoldTimer(static_cast<int>(std::max(Module1::delay_minimize, ShortestFoldPeriod)));
}

// The timer repeats, so a firing that is turned down by a selection is simply tried again one
// period later. Nothing here stops it after folding.
void Edit_Palette::TimerMinimize_Action() {
  if (!Module1::g_Data_Prefs->fl_auto_retractable) return;
  if (PaletteHost::instance().FrontHasSelection()) return;
  view().SetOpacity(Module1::Pallet_Tranparency);
  Height = 0;
  view().Refresh();
}

// Set UpDownArrows1.Visible before calling, as it picks the width. At a coef_DimUI of 1.5 the
// height is 453 and the width 228, or 258 with the arrows.
void Edit_Palette::Expand() {
  Height = std::trunc(MinimumHeight * Module1::coef_DimUI);
  Width = std::trunc((UpDownArrows1.Visible ? WideWidth : NarrowWidth) * Module1::coef_DimUI);
  view().Refresh();
}

void Edit_Palette::Update_Date_Layer(std::int64_t n) {
  QString name;
  bool active = false;
  if (!PaletteHost::instance().FrontLayer(n, name, active)) return;
  LayerButton.Caption = name;
  // The button makes the shown layer active, so it is disabled when that layer already is.
  LayerButton.Enabled = !active;
  // LayerButton_Pressed reads the number back from this label.
  Label23.Text = QString::number(n);
  view().Refresh();
}

void Edit_Palette::Update_NbSelected(std::int64_t n, std::int64_t m) {
  Label16.Text = Numbers::Count(n) + "/" + Numbers::Count(m);
  // The buttons are only ever turned on here; Efface_Donnees hides them again.
  if (m > 1) {
    BevelButton3.Visible = true;
    BevelButton4.Visible = true;
  }
  Expand();
  const QString& kind = Label15.Text;
  // Compares translated names, so Label15 must be filled from the same Translation functions
  // before this call.
  Canvas2.Visible = kind == Translation::dc_Oval() || kind == Translation::dc_Rect() ||
                    kind == Translation::dc_Line() || kind == Translation::dc_RRect() ||
                    kind == Translation::dc_CompLine();
  // The kind may have changed under a pictogram that stays shown.
  Canvas2.Invalidate();
  view().Refresh();
}

// "50" gives 50, while "0" or "-2" leaves current in force.
double Edit_Palette::Echelle_Lue(double current) const {
  // A number that could be meant otherwise keeps the scale too.
  const std::optional<double> typed = Numbers::ValTyped(EditField8.Text);
  if (typed && std::isfinite(*typed) && *typed > 0) return *typed;
  return current;
}

double Edit_Palette::Valeur_Finie(double typed, double current) {
  return std::isfinite(typed) ? typed : current;
}
