// The ordered shapes of a vector picture, and the reader that takes them
// from an SVG file. The shapes keep only what becomes drawing objects:
// colours, fill opacity, border width and each kind's geometry; transforms
// are not applied.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <vector>

struct VectorShape {
  enum class Kind { Figure, Curve, Text, Arc, Oval, RoundRect, Pixmap, Rect, Unrecognised };
  Kind kind = Kind::Unrecognised;
  QColor border = Qt::black;
  QColor fill = Qt::black;
  double fillOpacity = 100;  // percent
  double borderWidth = 1;
  // A curve runs from (x, y) to (x2, y2); a box, an arc and a pixmap are
  // centred on (x, y); a text is anchored there.
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double width = 0, height = 0;
  double cornerWidth = 0, cornerHeight = 0;  // rounded rectangle: the corners' diameters
  double startAngle = 0, arcAngle = 0;       // radians
  // A figure: the start of its first curve, then the end of each curve.
  std::vector<QPointF> points;
  QString text;
  QString fontName;
  double fontSize = 12;
  bool bold = false, italic = false, underline = false;
  // A pixmap: its encoded bytes, decoded by whoever places it.
  QByteArray imageData;
};

struct VectorPicture {
  std::vector<VectorShape> shapes;
};

namespace VectorPictureReader {

// Past these an SVG file is refused rather than read: elements in all, and
// depth of nested elements.
inline constexpr int kMaxElements = 200000;
inline constexpr int kMaxDepth = 64;

// Whether the bytes look like an SVG document.
bool LooksLikeSvg(const QByteArray& data);
// The shapes of an SVG document in their order, plain groups flattened;
// false with error set when the document is not well-formed SVG or passes
// the limits.
bool ReadSvg(const QByteArray& data, VectorPicture& out, QString& error);

}  // namespace VectorPictureReader
