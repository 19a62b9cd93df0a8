#include "platform/Picture.h"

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
    graphics_->SetPixelGrid(pixelGrid_);
  }
  return *graphics_;
}

const QImage& Picture::image() {
  endPainting();
  return image_;
}

void Picture::endPainting() {
  graphics_.reset();
  if (painter_) painter_->end();
  painter_.reset();
}
