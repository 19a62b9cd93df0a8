// The graphics surface of an open PDF page: the same drawing code that
// paints the screen paints the page through it. Its own pen (colour, width,
// cap, join, dash) draws; the document's current extended state sets the
// opacity of strokes, fills, text and pictures (the rule is in
// PdfDocument.h).
#pragma once

#include "platform/Graphics.h"

class PdfDocument;

class PdfPageGraphics : public Graphics {
 public:
  PdfPageGraphics(const PdfDocument& document, QPainter* painter, double width, double height);

  // Sets the opacity of a painter on a PDF page (pen and brush are reset).
  static void SetPainterOpacity(QPainter& painter, double opacity);

 protected:
  void onDraw(const Op& op) override;
  void applyPen() const override;
  void applyBrush() const override;

 private:
  const PdfDocument& document_;
};
