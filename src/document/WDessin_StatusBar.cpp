// The status bar of a drawing window: four command buttons (zoom out, zoom
// in, print, save) that act when released over them, four toggles of the
// drawing's options that act on the press, and the field that holds the
// distance the arrow keys move the selection.
#include <cmath>

#include "document/DialogPrefNew.h"
#include "document/DocumentFiles.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/TextMetrics.h"
#include "platform/Graphics.h"

namespace {

// A command button's press counts inside its 16 × 16 face; its last three
// columns and rows count as outside.
bool StatusButtonInside(std::int64_t x, std::int64_t y) {
  return x >= 0 && x <= 16 && y >= 0 && y <= 16;
}

// The face of a status-bar button, returning the glyph's shift; a button
// whose command does not exist yet draws its glyph greyed.
std::int64_t StatusButtonFace(Graphics& g, bool pressed, bool enabled) {
  std::int64_t o = 0;
  Module1::drawFond_Tool(pressed, g, o);
  if (!enabled) g.SetColor(Module1::grey);
  g.SetPenSize(1);
  return o;
}

struct GlyphLine {
  double x1, y1, x2, y2;
};

template <std::size_t N>
void DrawGlyph(Graphics& g, std::int64_t o, const GlyphLine (&lines)[N]) {
  const double s = static_cast<double>(o);
  for (const GlyphLine& l : lines) g.DrawLine(l.x1 + s, l.y1 + s, l.x2 + s, l.y2 + s);
}

// The minus of the zoom-out button, and the plus of the zoom-in button.
void DrawZoomGlyph(Graphics& g, std::int64_t o, bool plus) {
  const double W = g.Width();
  const double H = g.Height();
  const double cx = W / 2 + static_cast<double>(o) - 1;
  const double cy = H / 2 + static_cast<double>(o) - 1;
  const double d = W / 6;
  g.SetPenSize(2);
  g.DrawLine(cx - d, cy, cx + d, cy);
  if (plus) g.DrawLine(cx, cy - d, cx, cy + d);
}

void DrawLetterGlyph(Graphics& g, std::int64_t o, const QString& letter) {
  TextMetrics::Apply(g, TextFont{"Helvetica", 12});
  g.DrawText(letter, 5 + static_cast<double>(o), 13 + static_cast<double>(o));
}

}  // namespace

bool WDessin::StatusButtonEnabled(int n) const {
  // Print and save come with their commands.
  if (n == 4) return DocumentHost::instance().IsMenuBuilt("FileImp");
  if (n == 5) return DocumentHost::instance().IsMenuBuilt("FileSave");
  return true;
}

// --- Command buttons -------------------------------------------------------------

namespace {

bool CommandButtonDown(WDessin& d, bool& pressed, int n) {
  if (!d.StatusButtonEnabled(n)) return false;
  pressed = true;
  d.view().RefreshStatusBar();
  return true;
}

void CommandButtonDrag(WDessin& d, bool& pressed, std::int64_t x, std::int64_t y) {
  const bool inside = StatusButtonInside(x, y);
  if (inside == pressed) return;
  pressed = inside;
  d.view().RefreshStatusBar();
}

template <class F>
void CommandButtonUp(WDessin& d, bool& pressed, std::int64_t x, std::int64_t y, F&& action) {
  // The action runs before the face is drawn raised again.
  if (StatusButtonInside(x, y)) action();
  pressed = false;
  d.view().RefreshStatusBar();
}

}  // namespace

bool WDessin::Canvas2_MouseDown(std::int64_t, std::int64_t) {
  return Guarded("WDessin:Canvas2.MouseDown", false,
                 [&] { return CommandButtonDown(*this, gesture.FlCanvas2Down, 2); });
}
void WDessin::Canvas2_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas2.MouseDrag",
          [&] { CommandButtonDrag(*this, gesture.FlCanvas2Down, x, y); });
}
void WDessin::Canvas2_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas2.MouseUp",
          [&] { CommandButtonUp(*this, gesture.FlCanvas2Down, x, y, [&] { DoZoomOut(0.5); }); });
}
void WDessin::Canvas2_Paint(Graphics& g) {
  Guarded("WDessin:Canvas2.Paint",
          [&] { DrawZoomGlyph(g, StatusButtonFace(g, gesture.FlCanvas2Down, true), false); });
}

bool WDessin::Canvas3_MouseDown(std::int64_t, std::int64_t) {
  return Guarded("WDessin:Canvas3.MouseDown", false,
                 [&] { return CommandButtonDown(*this, gesture.FlCanvas3Down, 3); });
}
void WDessin::Canvas3_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas3.MouseDrag",
          [&] { CommandButtonDrag(*this, gesture.FlCanvas3Down, x, y); });
}
void WDessin::Canvas3_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas3.MouseUp",
          [&] { CommandButtonUp(*this, gesture.FlCanvas3Down, x, y, [&] { DoZoomIn(2, true); }); });
}
void WDessin::Canvas3_Paint(Graphics& g) {
  Guarded("WDessin:Canvas3.Paint",
          [&] { DrawZoomGlyph(g, StatusButtonFace(g, gesture.FlCanvas3Down, true), true); });
}

bool WDessin::Canvas4_MouseDown(std::int64_t, std::int64_t) {
  return Guarded("WDessin:Canvas4.MouseDown", false,
                 [&] { return CommandButtonDown(*this, gesture.FlCanvas4Down, 4); });
}
void WDessin::Canvas4_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas4.MouseDrag",
          [&] { CommandButtonDrag(*this, gesture.FlCanvas4Down, x, y); });
}
void WDessin::Canvas4_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas4.MouseUp", [&] {
    // The same as File > Print.
    CommandButtonUp(*this, gesture.FlCanvas4Down, x, y, [&] { HandleMenuItem("FileImp"); });
  });
}
void WDessin::Canvas4_Paint(Graphics& g) {
  Guarded("WDessin:Canvas4.Paint", [&] {
    static constexpr GlyphLine kPrinter[] = {
        {5, 3, 12, 3},   {5, 3, 5, 6},     {12, 3, 12, 6}, {12, 6, 5, 6},  {3, 6, 14, 6},
        {14, 6, 14, 12}, {14, 12, 12, 12}, {3, 6, 3, 12},  {3, 12, 5, 12}, {5, 9, 12, 9},
        {12, 9, 12, 15}, {12, 15, 5, 15},  {5, 9, 5, 15},  {7, 11, 9, 11}, {7, 13, 10, 13},
    };
    DrawGlyph(g, StatusButtonFace(g, gesture.FlCanvas4Down, StatusButtonEnabled(4)), kPrinter);
  });
}

bool WDessin::Canvas5_MouseDown(std::int64_t, std::int64_t) {
  return Guarded("WDessin:Canvas5.MouseDown", false,
                 [&] { return CommandButtonDown(*this, gesture.FlCanvas5Down, 5); });
}
void WDessin::Canvas5_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas5.MouseDrag",
          [&] { CommandButtonDrag(*this, gesture.FlCanvas5Down, x, y); });
}
void WDessin::Canvas5_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas5.MouseUp", [&] {
    CommandButtonUp(*this, gesture.FlCanvas5Down, x, y,
                    [&] { DocumentFiles::links.Enregistre_Fichier(*this, false, false, false); });
  });
}
void WDessin::Canvas5_Paint(Graphics& g) {
  Guarded("WDessin:Canvas5.Paint", [&] {
    static constexpr GlyphLine kDiskette[] = {
        {3, 3, 11, 3}, {11, 3, 14, 6}, {14, 6, 14, 14}, {14, 14, 3, 14},
        {3, 14, 3, 3}, {6, 3, 6, 6},   {6, 6, 11, 6},   {11, 6, 11, 3},
        {5, 14, 5, 9}, {5, 9, 12, 9},  {12, 9, 12, 14}, {7, 11, 10, 11},
    };
    DrawGlyph(g, StatusButtonFace(g, gesture.FlCanvas5Down, StatusButtonEnabled(5)), kDiskette);
  });
}

// --- Toggles ----------------------------------------------------------------------

bool WDessin::Canvas6_MouseDown(std::int64_t, std::int64_t) {
  Guarded("WDessin:Canvas6.MouseDown", [&] {
    file.w_Data_Prefs->fl_DessinePage = !file.w_Data_Prefs->fl_DessinePage;
    Module1::g_Data_Prefs->fl_DessinePage = file.w_Data_Prefs->fl_DessinePage;
    view_->RefreshStatusBar();
    // The page breaks are drawn into the cached picture.
    Everything_Changed();
    UpdateWPictAndRedraw();
  });
  return false;
}
void WDessin::Canvas6_Paint(Graphics& g) {
  Guarded("WDessin:Canvas6.Paint", [&] {
    const std::int64_t o = StatusButtonFace(g, file.w_Data_Prefs->fl_DessinePage, true);
    const double W = g.Width();
    const double H = g.Height();
    const double s = 2 * std::floor(W / 4);
    const double x0 = (W - s) / 2 + static_cast<double>(o) - 1;
    const double y0 = 2 + static_cast<double>(o);
    const double yb = H - 4 + static_cast<double>(o);
    g.DrawLine(x0, y0, x0, yb);
    g.DrawLine(x0, yb, x0 + s, yb);
    g.DrawLine(x0 + s, yb, x0 + s, y0 + s / 2);
    g.DrawLine(x0 + s, y0 + s / 2, x0 + s / 2, y0);
    g.DrawLine(x0 + s / 2, y0, x0, y0);
    g.DrawLine(x0 + s / 2, y0, x0 + s / 2, y0 + s / 2);
    g.DrawLine(x0 + s / 2, y0 + s / 2, x0 + s, y0 + s / 2);
  });
}

bool WDessin::Canvas7_MouseDown(std::int64_t, std::int64_t) {
  Guarded("WDessin:Canvas7.MouseDown", [&] {
    file.w_Data_Prefs->fl_PeriodicSave = !file.w_Data_Prefs->fl_PeriodicSave;
    Module1::g_Data_Prefs->fl_PeriodicSave = file.w_Data_Prefs->fl_PeriodicSave;
    view_->RefreshStatusBar();
  });
  return false;
}
void WDessin::Canvas7_Paint(Graphics& g) {
  Guarded("WDessin:Canvas7.Paint", [&] {
    DrawLetterGlyph(g, StatusButtonFace(g, file.w_Data_Prefs->fl_PeriodicSave, true), "A");
  });
}

bool WDessin::Canvas8_MouseDown(std::int64_t, std::int64_t) {
  Guarded("WDessin:Canvas8.MouseDown", [&] {
    file.w_Data_Prefs->fl_AttractionName = !file.w_Data_Prefs->fl_AttractionName;
    Module1::g_Data_Prefs->fl_AttractionName = file.w_Data_Prefs->fl_AttractionName;
    view_->RefreshStatusBar();
  });
  return false;
}
void WDessin::Canvas8_Paint(Graphics& g) {
  Guarded("WDessin:Canvas8.Paint", [&] {
    DrawLetterGlyph(g, StatusButtonFace(g, file.w_Data_Prefs->fl_AttractionName, true), "N");
  });
}

bool WDessin::Canvas9_MouseDown(std::int64_t, std::int64_t) {
  Guarded("WDessin:Canvas9.MouseDown", [&] {
    // The drawing's own flag only: drawings made later keep the default.
    file.w_Data_Prefs->fl_HighlightObjects = !file.w_Data_Prefs->fl_HighlightObjects;
    view_->RefreshStatusBar();
  });
  return false;
}
void WDessin::Canvas9_Paint(Graphics& g) {
  Guarded("WDessin:Canvas9.Paint", [&] {
    const bool on = file.w_Data_Prefs->fl_HighlightObjects;
    const double o = static_cast<double>(StatusButtonFace(g, on, true));
    if (on) {
      g.SaveState();
      g.SetColor(Module1::mColors[3]);
      g.SetPenSize(5);
      g.DrawLine(2 + o, 12 + o, 12 + o, 2 + o);
      g.RestoreState();
    }
    g.SetPenSize(1);
    g.DrawLine(4 + o, 14 + o, 14 + o, 4 + o);
  });
}

// --- Arrow-key step field -------------------------------------------------------

void WDessin::TextField1_Opening() {
  const Data_Prefs& p = *file.w_Data_Prefs;
  double coef = 0;
  double factor = 0;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, p.unite, p.echelle, false);
  const double v = p.pas_Grille * coef * factor;
  // Every window starts with an arrow-key step of one grid step.
  if (p.unite > -4)
    display.TextField1.Text = DialogPrefNew::DecimalText(v);
  else if (p.unite == -4)
    display.TextField1.Text = Module1::DecimalToFractionalFeet(v, p.frac_Denominator, false);
  else if (p.unite == -5)
    display.TextField1.Text = Module1::DecimalToFractionalFeet(v, p.frac_Denominator, true);
  else
    return;
  TextField1_TextChanged();
  view_->StatusFieldChanged();
}

void WDessin::TextField1_TextChanged() {
  const Data_Prefs& p = *file.w_Data_Prefs;
  double coef = 0;
  double factor = 0;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, p.unite, p.echelle, true);
  gesture.dMoveArrow =
      Module1::Evalue_Str(0, display.TextField1.Text, coef, factor, 0, Numbers::ToInt64(p.unite));
}

bool WDessin::TextField1_MouseDown() {
  display.TextField1.Enabled = true;
  display.TextField1.SelStart = 0;
  display.TextField1.SelLength = 255;
  view_->StatusFieldChanged();
  return false;
}

void WDessin::TextField1_MouseExit() {
  display.TextField1.Enabled = false;
  view_->StatusFieldChanged();
}
