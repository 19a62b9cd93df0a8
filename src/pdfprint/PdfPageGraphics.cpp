#include "pdfprint/PdfPageGraphics.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <algorithm>

#include "pdfprint/PdfDocument.h"

PdfPageGraphics::PdfPageGraphics(const PdfDocument& document, QPainter* painter, double width,
                                 double height)
    : Graphics(painter, width, height), document_(document) {
  records_ = true;
}

void PdfPageGraphics::onDraw(const Op& op) {
  if (!painter()) return;
  // Text and pictures are painted without applyPen/applyBrush, so their
  // opacity goes through the painter's: text is filled with the drawing
  // colour, whose own alpha the painter's opacity scales (so a colour
  // fainter than the extended state stays that faint).
  double opacity = 1;
  if (op.kind == QLatin1String("DrawText")) {
    const double colourAlpha = state().DrawingColor.alphaF();
    if (colourAlpha > 0) opacity = std::min(1.0, document_.FillOpacity(colourAlpha) / colourAlpha);
  } else if (op.kind == QLatin1String("DrawPicture")) {
    opacity = document_.FillOpacity(1);
  }
  SetPainterOpacity(*painter(), opacity);
}

void PdfPageGraphics::SetPainterOpacity(QPainter& painter, double opacity) {
  if (painter.opacity() == opacity) return;
  painter.setOpacity(opacity);
  // The PDF engine judges whether a pen can be a plain stroke operator by
  // the opacity it knows when the pen arrives, and both arrive together at
  // the next drawing: hand it the opacity first, with an empty drawing, so
  // that an opaque stroke after a translucent picture stays a stroke.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF());
}

void PdfPageGraphics::applyPen() const {
  Graphics::applyPen();
  QPen pen = painter()->pen();
  QColor colour = pen.color();
  colour.setAlphaF(document_.StrokeOpacity(colour.alphaF()));
  pen.setColor(colour);
  painter()->setPen(pen);
}

void PdfPageGraphics::applyBrush() const {
  Graphics::applyBrush();
  QColor colour = painter()->brush().color();
  colour.setAlphaF(document_.FillOpacity(colour.alphaF()));
  painter()->setBrush(colour);
}
