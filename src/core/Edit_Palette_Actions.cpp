// The edit palette as a window and the user's acts on it: the opening and
// its title, the header band and the kind pictogram, Return and the other
// keys, stepping through the selection and a point list's segments, the
// layer button, and the "-" buttons that remove a point.
#include <algorithm>
#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

// --- Opening and painting -----------------------------------------------------------

void Edit_Palette::Event_Opening() {
  Guarded("Edit_Palette:Open", [&] {
    view().SetOpacity(Module1::Pallet_Tranparency);
    view().Move(static_cast<int>(Module1::DEdit_X), static_cast<int>(Module1::DEdit_Y));
    // Differs from the 0 that Efface_Donnees leaves, and so marks that no layout has been done
    // yet.
    Type_LastObject = -1;
    bool withUnit = false;
    double unit = 0;
    // With no front drawing to ask, the title stays as it was.
    if (PaletteHost::instance().FrontUnits(withUnit, unit)) Apply_Title(withUnit, unit);
    view().Refresh();
  });
}

// A unit outside the list, such as 2.5, keeps the previous title but still refreshes. The exact
// comparison suits whole codes and constants that are stored as such, not computed values.
void Edit_Palette::Apply_Title(bool withUnit, double unit) {
  if (!withUnit) {
    Title = Translation::dc_Edit();
  } else {
    for (double known : {-1.0, -2.0, -3.0, -4.0, -5.0, 0.001, 1.0, 100.0, 1000.0})
      if (unit == known) Title = Module1::stringEdit_Unite(unit);
  }
  view().Refresh();
}

void Edit_Palette::Canvas1_Paint(Graphics& g, double w, double h) const {
  // Half-transparent grey under the header's labels and buttons.
  g.SetColor(QColor(180, 180, 180, 255 - 127));
  g.FillRectangle(0, 0, w, h);
}

void Edit_Palette::Canvas2_Paint(Graphics& g, double w, double h) const {
  g.SetColor(Module1::g_IsDarkMode ? Module1::white : Module1::black);
  const double W = std::trunc(w);
  const double H = std::trunc(h);
  // Puts a 4 by 4 square around the middle: for a width of 20, cx is 8 and the square spans 8 to
  // 12.
  const double cx = std::trunc(w / 2) - 2;
  const double cy = std::trunc(h / 2) - 2;
  auto markers = [&] {
    if (Module1::fl_Edit_Center) {
      g.FillRectangle(cx, cy, 4, 4);
    } else {
      g.FillRectangle(0, 0, 4, 4);
      // At 20 by 20 the second corner mark starts at 15, 15, over the end of the shape's outline.
      g.FillRectangle(W - 5, H - 5, 4, 4);
    }
  };
  const QString& kind = Label15.Text;
  if (kind == Translation::dc_Oval()) {
    g.DrawOval(1, 1, W - 3, H - 3);
    markers();
    // In end-point mode the oval gets its bounding box, since the two marks sit on the corners of
    // that box and not on the curve.
    if (!Module1::fl_Edit_Center) g.DrawRectangle(1, 1, W - 3, H - 3);
  } else if (kind == Translation::dc_Rect()) {
    g.DrawRectangle(1, 1, W - 3, H - 3);
    markers();
  } else if (kind == Translation::dc_Line() || kind == Translation::dc_CompLine()) {
    g.DrawLine(1, 1, W - 3, H - 3);
    markers();
  } else if (kind == Translation::dc_RRect()) {
    // Builds the rounded rectangle from four circles. The two cleared bands then wipe the arcs
    // that fall inside, leaving the outer corners, and four lines join them. The markers come
    // last, because clearing would erase the centre square.
    g.DrawOval(1, 1, 10, 10);
    g.DrawOval(W - 12, 1, 10, 10);
    g.DrawOval(1, H - 12, 10, 10);
    g.DrawOval(W - 12, H - 12, 10, 10);
    g.ClearRectangle(2, 5, W - 5, H - 11);
    g.ClearRectangle(5, 2, W - 11, H - 5);
    g.DrawLine(6, 1, W - 6, 1);
    g.DrawLine(6, H - 3, W - 6, H - 3);
    g.DrawLine(1, 6, 1, H - 6);
    g.DrawLine(W - 3, 6, W - 3, H - 6);
    markers();
  }
}

// --- The controls -------------------------------------------------------------------

bool Edit_Palette::Event_KeyDown(const QString& key) {
  return Guarded("Edit_Palette:KeyDown", false, [&] {
    // Must come before key[0], which needs at least one character.
    if (key.isEmpty()) return false;
    const char16_t c = key[0].unicode();
    // 13 is Return and 3 is Enter. The drawing takes the keys back only if the host reports that
    // the values were applied.
    if (c == 13 || c == 3) {
      // Return applies the values even while a field has the focus.
      if (PaletteHost::instance().ApplyEditPalette()) view().FocusDrawing();
      return false;
    }
    // Leaves the key to the field being typed in, so that digits and letters do not also act as
    // drawing shortcuts.
    if (Fl_AsFocus) return false;
    return PaletteHost::instance().RouteKey(key);
  });
}

// The neighbouring object may be of another kind, so the pictogram is redrawn after the step.
void Edit_Palette::BevelButton3_Pressed() {
  PaletteHost::instance().StepDisplayed(-1);
  Canvas2.Invalidate();
}

void Edit_Palette::BevelButton4_Pressed() {
  PaletteHost::instance().StepDisplayed(1);
  Canvas2.Invalidate();
}

bool Edit_Palette::Canvas2_MouseDown() {
  // Flipped before the step of 0, which moves to no other object, so the display is redone under
  // the new mode. Canvas2_Paint reads the same flag to place its marks.
  Module1::fl_Edit_Center = !Module1::fl_Edit_Center;
  Canvas2.Invalidate();
  PaletteHost::instance().StepDisplayed(0);
  return false;
}

// Only notes that the user typed; Echelle_Lue judges the text later. Show_Scale writes the field
// from the program, which raises no such event.
void Edit_Palette::EditField8_TextChanged() {
  Guarded("Edit_Palette:EditField8.TextChange", [&] { Fl_Echelle_Change = true; });
}

void Edit_Palette::LayerButton_Pressed() {
  // Label23 is never seen and serves as storage for the number Update_Date_Layer last showed.
  const std::int64_t n = Numbers::ToInt64(std::trunc(Numbers::Val(Label23.Text)));
  switch (PaletteHost::instance().ActivateShownLayer(n)) {
    case PaletteHost::LayerChange::NoDrawing: return;
    case PaletteHost::LayerChange::Refused: Services::instance().Beep(); return;
    case PaletteHost::LayerChange::Done: break;
  }
  // Reached only on Done: the shown layer is now the active one, the same state in which
  // Update_Date_Layer disables the button. After a refusal it stays enabled for another try.
  LayerButton.Enabled = false;
  view().Refresh();
}

// Hands over the palette itself, as the host needs its PolyEdit and SegmentEdit.
void Edit_Palette::StepSegment(int step) { PaletteHost::instance().StepSegment(*this, step); }

void Edit_Palette::UpDownArrows1_UpPressed() {
  Guarded("Edit_Palette:UpDownArrows1.up", [&] { StepSegment(1); });
}

void Edit_Palette::UpDownArrows1_DownPressed() {
  Guarded("Edit_Palette:UpDownArrows1.Down", [&] { StepSegment(-1); });
}

// The origin names the button to Guarded, so a failure can be told apart between the two callers.
void Edit_Palette::RemovePoint(int which, const char* origin) {
  Guarded(origin, [&] { PaletteHost::instance().RemovePoint(*this, which); });
}

void Edit_Palette::BevelButton1_Pressed() { RemovePoint(0, "Edit_Palette:PushButton1.Action"); }

void Edit_Palette::BevelButton2_Pressed() { RemovePoint(1, "Edit_Palette:PushButton2.Action"); }

// --- Window behaviour ---------------------------------------------------------------

void Edit_Palette::Event_MouseEnter() {
  Guarded("Edit_Palette:MouseEnter", [&] {
    // DialogsUp holds this flag false while a file or print dialog is up; without the test,
    // passing over the palette would raise it during the dialog.
    if (!Module1::fl_doActiv_WDessin) return;
    view().ShowWindow();
    Fl_Mouse_In = true;
    view().SetOpacity(1.0);
  });
}

void Edit_Palette::Event_MouseExit() {
  if (!Module1::fl_doActiv_WDessin) return;
  Fl_Mouse_In = false;
  view().SetOpacity(Module1::Pallet_Tranparency);
}

// Event_Opening moves the window back to these two values.
void Edit_Palette::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DEdit_X, Module1::DEdit_Y);
}

void Edit_Palette::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DEdit_X, Module1::DEdit_Y);
}

void Edit_Palette::Event_Activated() { PaletteWindow::KeepOnScreen(view(), 66, 60); }

bool Edit_Palette::Event_CancelClosing(bool appQuitting) {
  return PaletteHost::instance().CancelClosing(view(), appQuitting, "WindowsEdit");
}
