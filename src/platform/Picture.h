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

  int Width() const { return image_.isNull() ? size_.width() : image_.width(); }
  int Height() const { return image_.isNull() ? size_.height() : image_.height(); }

  // The surface that draws into the picture; open until image() is read.
  Graphics& graphics();
  // The pixels, with whatever was drawn so far.
  const QImage& image();
  // Moves the pixels by (dx, dy) whole pixels; what comes in from beyond
  // the edges is left as it was.
  void Scroll(int dx, int dy);
  // The picture's pixels become those given, of its size and format (a
  // copy of them drawn on elsewhere, or its own given to a job); others are
  // left out.
  void TakePixels(QImage pixels);
  // What its surface holds for a job (Graphics::SetAwayFrom) drawn by one
  // onto the picture's own pixels rather than a copy: once Started(), the
  // picture has no pixels and no surface until TakePixels(job.Pixels()).
  // For a picture nobody is shown meanwhile (a drawing's picture saved).
  Graphics::AwayJob StartAway();
  // Every surface of this picture keeps strokes on the pixel grid (a
  // picture shown on the screen).
  void SetPixelGrid(bool on) { pixelGrid_ = on; }
  // Every surface of this picture is drawn once (Graphics::SetDrawnOnce).
  void SetDrawnOnce(bool on) { drawnOnce_ = on; }

 private:
  void endPainting();

  QImage image_;
  // Its size and format while a job has its pixels.
  QSize size_;
  QImage::Format format_ = QImage::Format_Invalid;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<Graphics> graphics_;
  bool pixelGrid_ = false;
  bool drawnOnce_ = false;
};
