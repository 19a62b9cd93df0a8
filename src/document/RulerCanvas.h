// The state of a ruler control of a drawing window: the ruler it shows (none
// while the window's rulers are hidden), the pointer mark and the control's
// size. It passes origin, scroll, reset and look changes on to its ruler and
// asks for a repaint after each; painting only copies the ruler's pictures.
// The window's widget mirrors it; without one it only counts repaints.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/GraphicRuler.h"

class Graphics;

class RulerCanvas {
 public:
  explicit RulerCanvas(bool horizontal) : horizontal_(horizontal) {}

  std::unique_ptr<GraphicRuler> ruler;
  // The pointer mark on a horizontal (dx) or vertical (dy) ruler; -1 hides it.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  // The control's size in points.
  int Width = 0;
  int Height = 0;
  // Asks the control to repaint later; set by the window that shows it.
  std::function<void()> Refresh;
  int repaints = 0;

  bool Horizontal() const { return horizontal_; }

  void Event_Paint(Graphics& g);
  void MousePosition(std::int64_t x, std::int64_t y);
  // These expect a ruler: without one they fail with a missing object.
  void SetOrigin(double x);
  void Scroll(std::int64_t offset);
  void Reset(std::shared_ptr<FSRulerStyle> style, std::int64_t textLocation, double scale,
             double zoom);
  void Set3D(bool flag);
  void Transparent(bool flag);
  void BlitRuler(std::int64_t x, std::int64_t y);

 private:
  GraphicRuler& Ruler();
  void Invalidate();
  bool horizontal_;
};
