// The pointer-position window's rules: its place, the units of the front
// drawing, the close box that hides it, keys handed to the drawing.
#include "document/WMousePosition.h"

#include "core/Module1.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"

// headless_ is declared before view_ in the class, so it exists when its pointer is taken here,
// and view() has a target before a window attaches.
WMousePosition::WMousePosition()
    : headless_(std::make_unique<WMousePositionView>()), view_(headless_.get()) {}

WMousePosition::~WMousePosition() {
  // Only an attached window is told; the headless view belongs to this object and goes with
  // headless_.
  if (view_ != headless_.get()) view_->PaletteGone();
}

// The attached view is not owned. Null goes back to the headless view, so view_ itself is never
// null.
void WMousePosition::AttachView(WMousePositionView* view) { view_ = view ? view : headless_.get(); }

void WMousePosition::update_unitLabels(const QString& text) {
  for (PaletteLabel& l : unitLabel) l.Text = text;
  view().Refresh();
}

// With no drawing in front, the labels keep the text they had.
void WMousePosition::Show_Front_Units() {
  if (WDessin* front = Module1::Activ_FDessin)
    update_unitLabels(Module1::string_Unite(front->file.w_Data_Prefs->unite));
}

void WMousePosition::Event_Opening() {
  Guarded("MousePosition:Open", [&] {
    view().Move(static_cast<int>(Module1::DMousePos_X), static_cast<int>(Module1::DMousePos_Y));
    Show_Front_Units();
  });
}

void WMousePosition::Event_Activated() { PaletteWindow::KeepOnScreen(view(), 66, 297); }

void WMousePosition::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DMousePos_X, Module1::DMousePos_Y);
}

void WMousePosition::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DMousePos_X, Module1::DMousePos_Y);
}

void WMousePosition::Event_MouseEnter() {
  // While this flag is false, entering the window neither shows it nor changes the cursor.
  if (!Module1::fl_doActiv_WDessin) return;
  view().ShowWindow();
  view().SetArrowCursor();
}

bool WMousePosition::Event_KeyDown(const QString& key) { return PaletteWindow::RouteKey(key); }

bool WMousePosition::Event_CancelClosing(bool appQuitting) {
  return PaletteWindow::CancelClosing(view(), appQuitting, "WindowsMouseposition");
}
