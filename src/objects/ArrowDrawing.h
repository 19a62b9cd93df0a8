// The arrow head (TArrow, a style record of core/) as a drawing object:
// its shape at a line's end, drawn on a surface or into a PDF page, and its
// menu pictures.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class Graphics;
class Objet_Dessin;
class PdfDocument;
class TArrow;

namespace ArrowDrawing {

// The head as a drawing object at the end point (x, y), laid along
// direction (radians, from the end point into the line), its lengths
// times scale, outlined with the given pen width and coloured with the
// line's colour and opacity. Nil for the kinds without a shape.
Ref<Objet_Dessin> create_oArrow(const TArrow& head, double x, double y, double width,
                                double direction, double scale, std::int64_t colour,
                                const QString& hexColour, std::int64_t opacity);
// Draws the head Nombre times, each Delta × scale further into the line;
// x, y and width are pixels of the surface.
void Draw_Arrow(const TArrow& head, Graphics* g, double x, double y, double width, double direction,
                double scale, std::int64_t colour, const QString& hexColour, std::int64_t opacity);
// The same into a PDF page.
void Draw_Arrow_inPDF(const TArrow& head, Graphics* g, PdfDocument* document, double x, double y,
                      double width, double direction, double scale, std::int64_t colour,
                      const QString& hexColour, std::int64_t opacity);
// Menu pictures of a line with the head at the chosen ends: 120 × 40
// pixels with the line shifted to leave room for the head (DoIcon1), or
// 140 × 40 with a fixed line (DoIcon2); both at twice the resolution,
// transparent around the line. A null image after a failure.
QImage DoIcon1(const TArrow& head, bool atStart, bool atEnd);
QImage DoIcon2(const TArrow& head, bool atStart, bool atEnd);

}  // namespace ArrowDrawing
