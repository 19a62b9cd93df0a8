// The scroll bars and the mouse wheel: every change of a bar's value is the
// one way the view scrolls; the wheel scrolls by line steps or, with Option
// or Command held, zooms by a small step that follows the zoom.
#include <algorithm>
#include <cmath>

#include "document/WDessin_ToolSupport.h"
#include "platform/Keys.h"

namespace {

// More steps in one wheel event than this are taken as this many: a zoom
// out of 50 steps would ask for a factor of zero.
constexpr std::int64_t kWheelStepsMax = 20;

// The ruler that follows a bar: scrolled to the bar's value in picture
// pixels, then shown again.
void ScrollRuler(WDessin& d, RulerCanvas& ruler, std::int64_t value) {
  if (!d.RulersShown() || !ruler.ruler) return;
  const double pixels =
      static_cast<double>(value) * d.display.Coef_Zoom * static_cast<double>(d.display.hiDPI_scale);
  ruler.ruler->Scroll(Numbers::ToInt64(pixels));
  ruler.BlitRuler(0, 0);
}

}  // namespace

void WDessin::SetScrollBarValue(ScrollBarState& bar, std::int64_t value) {
  value = std::clamp(value, bar.Minimum, std::max(bar.Minimum, bar.Maximum));
  if (value == bar.Value) return;
  bar.Value = value;
  if (&bar == &display.ScrollBar1)
    ScrollBar1_ValueChanged();
  else if (&bar == &display.ScrollBar2)
    ScrollBar2_ValueChanged();
}

void WDessin::ScrollBar1_ValueChanged() {
  Guarded("WDessin:ScrollBar1.ValueChange", [&] {
    view_->ShowScrollBars();
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
    display.deltax = -static_cast<double>(display.ScrollBar1.Value);
    ScrollRuler(*this, display.topRuler, display.ScrollBar1.Value);
    if (display.Fl_DoDessin) UpdateWPictAndRedraw();
    display.TimerHideScrollBar.Restart();
    // The bar itself, the timer and whoever shows them follow.
    view_->ControlsChanged();
  });
}

void WDessin::ScrollBar2_ValueChanged() {
  Guarded("WDessin:ScrollBar2.ValueChange", [&] {
    view_->ShowScrollBars();
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
    display.deltay = -static_cast<double>(display.ScrollBar2.Value);
    ScrollRuler(*this, display.leftRuler, display.ScrollBar2.Value);
    if (display.Fl_DoDessin) UpdateWPictAndRedraw();
    display.TimerHideScrollBar.Restart();
    // The bar itself, the timer and whoever shows them follow.
    view_->ControlsChanged();
  });
}

void WDessin::ScrollBar1_MouseExit() {
  display.TimerHideScrollBar.Restart();
  view_->TimersChanged();
}

void WDessin::ScrollBar2_MouseExit() {
  display.TimerHideScrollBar.Restart();
  view_->TimersChanged();
}

void WDessin::TimerHideScrollBar_Action() {
  if (Module1::fl_doHide_ScrollBar) view_->HideScrollBars();
}

bool WDessin::Event_MouseWheel(std::int64_t, std::int64_t, std::int64_t dX, std::int64_t dY) {
  dX = std::clamp(dX, -kWheelStepsMax, kWheelStepsMax);
  dY = std::clamp(dY, -kWheelStepsMax, kWheelStepsMax);
  if (Keys::IsAlt_Option_Command_KeyDown()) {
    if (dY == 0) return false;
    // The step follows the zoom by powers of two; the zoom is taken within
    // its bounds first, or the doubling below would never end.
    const double Z =
        std::isfinite(display.Coef_Zoom) ? std::clamp(display.Coef_Zoom, 0.0001, 1000.0) : 1.0;
    const double b = dY < 0 ? 0.025 : 0.02;
    double s = 0;
    double k = 2;
    if (Z < 1) {
      s = b / 2;
      while (k * Z < 1) {
        k *= 2;
        s /= 2;
      }
    } else {
      s = b;
      const std::int64_t whole = Numbers::ToInt64(Z);
      std::int64_t kk = 2;
      while (whole / kk > 0) {
        kk *= 2;
        s *= 2;
      }
    }
    if (dY > 0)
      DoZoomOut((Z - static_cast<double>(dY) * s) / Z);
    else
      DoZoomIn((Z + static_cast<double>(-dY) * s) / Z, true);
    Ask_PDFPages_In_View();
    return false;
  }

  ScrollBarState* bar = nullptr;
  std::int64_t d = 0;
  if (dX != 0) {
    bar = &display.ScrollBar1;
    d = dX;
  } else if (dY != 0) {
    bar = &display.ScrollBar2;
    d = dY;
  } else {
    return false;
  }
  const std::int64_t v = bar->Value;
  const std::int64_t lo = bar->Minimum;
  const std::int64_t hi = bar->Maximum;
  const std::int64_t L = bar->LineStep;
  if (d > 0) {
    if (v >= hi) return false;
    SetScrollBarValue(*bar, v > hi - L ? hi : std::min(hi, v + d * L));
  } else {
    if (v <= lo) return false;
    SetScrollBarValue(*bar, v < lo + L ? lo : std::max(lo, v + d * L));
  }
  return false;
}
