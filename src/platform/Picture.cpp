/*
 * Opens a painter and a Graphics on a QImage when drawing is first asked for, and keeps them until
 * the pixels are read, replaced or scrolled. Each of these closes the surface first, so a
 * Graphics& got earlier dangles and graphics() must be called again. StartAway may leave the image
 * null until TakePixels brings pixels back.
 */
#include "platform/Picture.h"

#include <cstdlib>
#include <cstring>

Picture::Picture(int w, int h, bool withAlpha)
    : image_(std::max(w, 1), std::max(h, 1),
             withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32) {
  image_.fill(withAlpha ? Qt::transparent : Qt::white);
}

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture::~Picture() { endPainting(); }

Graphics& Picture::graphics() {
  if (!graphics_) {
    painter_ = std::make_unique<QPainter>(&image_);
    graphics_ = std::make_unique<Graphics>(painter_.get(), image_.width(), image_.height());
    // Read only here: a setting changed while a surface is open takes effect from the next one.
    graphics_->SetPixelGrid(pixelGrid_);
    graphics_->SetDrawnOnce(drawnOnce_);
    // Its pixels are read through image(), which ends the surface first.
    graphics_->SetHoldsStrokes(true);
  }
  return *graphics_;
}

const QImage& Picture::image() {
  endPainting();
  return image_;
}

void Picture::TakePixels(QImage pixels) {
  endPainting();
  const QSize size = image_.isNull() ? size_ : image_.size();
  const QImage::Format format = image_.isNull() ? format_ : image_.format();
  if (pixels.size() == size && pixels.format() == format) image_ = std::move(pixels);
}

Graphics::AwayJob Picture::StartAway() {
  if (!graphics_) return {};
  // Noted before the job can take the image: TakePixels checks the pixels against them while
  // image_ is null.
  size_ = image_.size();
  format_ = image_.format();
  Graphics::AwayJob job = graphics_->StartAway(&image_);
  // Its painter ended, the job has the pixels.
  if (image_.isNull()) {
    graphics_.reset();
    painter_.reset();
  }
  return job;
}

void Picture::Scroll(int dx, int dy) {
  endPainting();
  const int w = image_.width(), h = image_.height();
  if (std::abs(dx) >= w || std::abs(dy) >= h || (dx == 0 && dy == 0)) return;
  const qsizetype bpp = image_.depth() / 8;
  // With w = 100 and dx = -3, 97 pixels of each row go from column 3 to column 0.
  const qsizetype n = static_cast<qsizetype>(w - std::abs(dx)) * bpp;
  const qsizetype from = static_cast<qsizetype>(dx < 0 ? -dx : 0) * bpp;
  const qsizetype to = static_cast<qsizetype>(dx > 0 ? dx : 0) * bpp;
  // Rows are walked away from where they move to, so that none is
  // overwritten before it is read.
  auto row = [&](int y) {
    std::memmove(image_.scanLine(y + dy) + to, image_.constScanLine(y) + from,
                 static_cast<std::size_t>(n));
  };
  if (dy > 0)
    for (int y = h - 1 - dy; y >= 0; --y) row(y);
  else
    for (int y = -dy; y < h; ++y) row(y);
}

void Picture::endPainting() {
  // Graphics was given a bare pointer to the painter, so it goes while the painter still lives.
  graphics_.reset();
  if (painter_) painter_->end();
  painter_.reset();
}
