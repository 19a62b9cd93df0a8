/*
 * Forwards ruler changes to the ruler and then repaints. Each forwarding call ends in BlitRuler,
 * which puts the picture at the given position and goes through Invalidate; Event_Paint later
 * copies the pictures the ruler holds. Without a ruler, painting, pointer moves and blits return
 * quietly, while the forwarding calls throw from Ruler().
 */
#include "document/RulerCanvas.h"

#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

GraphicRuler& RulerCanvas::Ruler() {
  if (!ruler) throw NilObjectException();
  return *ruler;
}

void RulerCanvas::Invalidate() {
  ++repaints;
  if (Refresh) Refresh();
}

void RulerCanvas::Event_Paint(Graphics& g) {
  if (!ruler) return;
  const QImage& pic = ruler->Image();
  g.DrawPicture(pic, static_cast<double>(ruler->x), static_cast<double>(ruler->y), Width, Height, 0,
                0, pic.width(), pic.height());
  if (horizontal_)
    g.DrawPicture(ruler->dashPic, static_cast<double>(dx), 0);
  else
    g.DrawPicture(ruler->dashPic, 0, static_cast<double>(dy));
}

void RulerCanvas::MousePosition(std::int64_t x, std::int64_t y) {
  if (!ruler) return;
  // Zero counts as off the ruler: a pointer at x = 0, y = 25 gives dx = -1 and dy = 25.
  dx = x <= 0 ? -1 : x;
  dy = y <= 0 ? -1 : y;
  Invalidate();
}

void RulerCanvas::SetOrigin(double x) {
  Ruler().SetOrigin(x);
  BlitRuler(0, 0);
}

void RulerCanvas::Scroll(std::int64_t offset) {
  Ruler().Scroll(offset);
  BlitRuler(0, 0);
}

void RulerCanvas::Reset(std::shared_ptr<FSRulerStyle> style, std::int64_t textLocation,
                        double scale, double zoom) {
  Ruler().Reset(std::move(style), textLocation, scale, zoom);
  BlitRuler(0, 0);
}

void RulerCanvas::Set3D(bool flag) {
  Ruler().Set3D(flag);
  BlitRuler(0, 0);
}

void RulerCanvas::Transparent(bool flag) {
  Ruler().transparent = flag;
  Ruler().Update();
  BlitRuler(0, 0);
}

void RulerCanvas::BlitRuler(std::int64_t x, std::int64_t y) {
  if (!ruler) return;
  ruler->x = x;
  ruler->y = y;
  Invalidate();
}
