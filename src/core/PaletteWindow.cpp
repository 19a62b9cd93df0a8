/*
 * Applies the palettes' shared window rules to whatever PaletteWindowView the caller passes in,
 * and keeps the two replaceable objects, host and dialogs, through which palettes reach drawings
 * and dialogs. The close rule rests on shared state: CloseHides stamps Module1::time_appQuitting
 * on a quit, and ClosingForQuit reads that stamp for the requests that follow. The quit's own
 * request must therefore come first, or the other palettes hide instead of closing.
 */
#include "core/PaletteWindow.h"

#include "core/Module1.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

void PaletteFolding::Fold(PaletteWindowView& v) {
  Folded = true;
  v.SetFolded(true);
}

void PaletteFolding::Unfold(PaletteWindowView& v, int minimumWidth, int minimumHeight) {
  Folded = false;
  // Read before unfolding, so the corner kept is the one the folded window had. With a minimum
  // width of 150 and a scale of 1.25, the 187.5 becomes 187.
  const QRect r = v.Bounds();
  v.SetFolded(false);
  v.SetBounds(QRect(r.left(), r.top(), Numbers::ToInt(minimumWidth * Module1::coef_DimUI),
                    Numbers::ToInt(minimumHeight * Module1::coef_DimUI)));
}

namespace {

// Built on first use, so instance() has a headless host to return even before an install.
std::unique_ptr<PaletteHost>& HostSlot() {
  static std::unique_ptr<PaletteHost> host = std::make_unique<PaletteHost>();
  return host;
}

std::unique_ptr<PaletteDialogs>& DialogsSlot() {
  static std::unique_ptr<PaletteDialogs> dialogs = std::make_unique<PaletteDialogs>();
  return dialogs;
}

}  // namespace

PaletteDialogs& PaletteDialogs::instance() { return *DialogsSlot(); }

std::unique_ptr<PaletteDialogs> PaletteDialogs::install(std::unique_ptr<PaletteDialogs> dialogs) {
  if (!dialogs) dialogs = std::make_unique<PaletteDialogs>();
  std::swap(DialogsSlot(), dialogs);
  return dialogs;
}

PaletteHost& PaletteHost::instance() { return *HostSlot(); }

std::unique_ptr<PaletteHost> PaletteHost::install(std::unique_ptr<PaletteHost> host) {
  if (!host) host = std::make_unique<PaletteHost>();
  // After the swap the parameter owns the former host, which passes to the caller. A reference
  // taken earlier from instance() lives only as long as the caller keeps that result.
  std::swap(HostSlot(), host);
  return host;
}

bool PaletteHost::CancelClosing(PaletteWindowView& v, bool appQuitting, const char*) {
  if (!PaletteWindow::CloseHides(appQuitting)) return false;
  v.HideWindow();
  return true;
}

bool PaletteHost::FrontLayer(std::int64_t, QString&, bool&) { throw NilObjectException(); }

const Data_Prefs& PaletteHost::FrontPrefs() { throw NilObjectException(); }

bool PaletteHost::FrontUnits(bool&, double&) { return false; }

void PaletteHost::RemovePoint(Edit_Palette&, int) { Services::instance().Beep(); }

namespace PaletteWindow {

bool ClosingForQuit() {
  // The tick clock starts with the program: without this, every close in
  // the first half second would pass for one made by a quit.
  if (Module1::time_appQuitting == 0) return false;
  // With a quit stamped at tick 1000, a close at 1030 still counts as part of it and one at 1031
  // does not.
  return Services::instance().Ticks() - Module1::time_appQuitting <= QuitCloseTicks;
}

bool CloseHides(bool appQuitting) {
  if (appQuitting) {
    Module1::time_appQuitting = Services::instance().Ticks();
    // A quit in the very first tick still counts as one.
    if (Module1::time_appQuitting == 0) Module1::time_appQuitting = 1;
    return false;
  }
  return !ClosingForQuit();
}

bool PointerEntered(PaletteWindowView& v) {
  if (!Module1::fl_doActiv_WDessin) return false;
  v.ShowWindow();
  v.SetOpacity(1.0);
  v.SetArrowCursor();
  return true;
}

bool PointerLeft(PaletteWindowView& v) {
  if (!Module1::fl_doActiv_WDessin) return false;
  v.SetOpacity(Module1::Pallet_Tranparency);
  return true;
}

void RememberPosition(const PaletteWindowView& v, std::int64_t& x, std::int64_t& y) {
  // Until the opening has finished, x and y keep the values they came with.
  if (Module1::fl_Ouverture_finie) RememberPositionAlways(v, x, y);
}

void RememberPositionAlways(const PaletteWindowView& v, std::int64_t& x, std::int64_t& y) {
  const QPoint p = v.KeptPlace();
  x = p.x();
  y = p.y();
}

void KeepOnScreen(PaletteWindowView& v, int left, int top) {
  const QRect r = v.Bounds();
  if (!Module1::Test_Position_Screen(r.left(), r.top(), r.width(), r.height(), v.AvailableAreas()))
    v.Move(left, top);
}

}  // namespace PaletteWindow

namespace Module1 {

bool Test_Position_Screen(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                          const QList<QRect>& availableAreas) {
  for (const QRect& a : availableAreas) {
    const std::int64_t L = a.x();
    const std::int64_t T = a.y();
    const std::int64_t W = a.width();
    const std::int64_t H = a.height();
    // For an area of 1280 by 800 at the origin and a window of 200 by 300, x may run from -190 to
    // 1270 and y from -15 to 790. An empty list of areas accepts nothing, so KeepOnScreen then
    // moves the window.
    if (x + 10 <= L + W && y + 10 <= T + H && x + w - 10 >= L && y + h - 10 >= T && y + 15 >= T)
      return true;
  }
  return false;
}

}  // namespace Module1
