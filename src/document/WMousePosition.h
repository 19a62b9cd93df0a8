// The pointer-position window's state: the value labels the drawing's
// readout writes (pointer, last press, the vector between them) and the
// unit beside each position, with the window's own rules: its place kept,
// hidden rather than closed, keys handed to the drawing. Its window
// (WMousePositionWindow) mirrors it; Module1::mWMousePosition holds the one
// instance.
#pragma once

#include <array>
#include <memory>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"

class WMousePositionView : public PaletteWindowView {
 public:
  WMousePositionView() { bounds = QRect(482, 269, 347, 60); }
  // The labels changed: the window shows them again.
  virtual void Refresh() { ++refreshes; }
  virtual void PaletteGone() {}
  int refreshes = 0;
};

class WMousePosition : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 347;
  static constexpr int DesignHeight = 60;

  WMousePosition();
  ~WMousePosition() override;
  WMousePosition(const WMousePosition&) = delete;
  WMousePosition& operator=(const WMousePosition&) = delete;

  WMousePositionView& view() const { return *view_; }
  void AttachView(WMousePositionView* view);

  PaletteLabel xMP, yMP;  // pointer
  PaletteLabel xLC, yLC;  // last press
  PaletteLabel value_dx, value_dy;
  PaletteLabel value_L, value_A;  // length and direction
  // The unit beside x and y of the pointer (0, 1) and of the last press
  // (2, 3).
  std::array<PaletteLabel, 4> unitLabel;

  void update_unitLabels(const QString& text);
  // The units of the front drawing, when there is one: the window asks
  // each time it comes up, as the drawing may have come to the front, or
  // changed its unit, while it was hidden.
  void Show_Front_Units();
  // The readout wrote the labels: the window shows them.
  void Refresh() { view().Refresh(); }

  // Placed at its remembered position, the units of the front drawing (the
  // window then scales itself).
  void Event_Opening();
  void Event_Activated() override;
  void Event_Deactivated() override;
  // A move made by the user is kept at once, as the other palettes keep
  // theirs: the program may quit before the window is deactivated.
  void Event_Moved() override;
  void Event_MouseEnter() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

 private:
  std::unique_ptr<WMousePositionView> headless_;
  WMousePositionView* view_;
};
