// An off-screen bitmap with its drawing surface.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <memory>

#include "platform/Graphics.h"

class Picture {
 public:
  // A picture of w × h pixels, transparent (or white without alpha).
  Picture(int w, int h, bool withAlpha = true);
  explicit Picture(QImage image);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // The surface that draws into the picture; open until image() is read.
  Graphics& graphics();
  // The pixels, with whatever was drawn so far.
  const QImage& image();
  // Moves the pixels by (dx, dy) whole pixels; what comes in from beyond
  // the edges is left as it was.
  void Scroll(int dx, int dy);
  // The picture's pixels become those given, of its size and format (a
  // copy of them drawn on elsewhere); others are left out.
  void TakePixels(QImage pixels);
  // Every surface of this picture keeps strokes on the pixel grid (a
  // picture shown on the screen).
  void SetPixelGrid(bool on) { pixelGrid_ = on; }
  // Every surface of this picture is drawn once (Graphics::SetDrawnOnce).
  void SetDrawnOnce(bool on) { drawnOnce_ = on; }

 private:
  void endPainting();

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<Graphics> graphics_;
  bool pixelGrid_ = false;
  bool drawnOnce_ = false;
};
