// The look a new object is made with, given once to the factory (the Add_*
// operations) instead of as a long list of values: pen width, line and fill
// colours with their opacities, the fill flag, the palette's arrow heads and
// whether the object joins the selection. A drawing tool builds it from the
// attribute palette (WDessin::Style_FromAttributes); a document record from
// what it reads.
#pragma once

#include <QtCore/QString>
#include <cstdint>

struct ObjectStyle {
  double width = 1;
  // A colour index, and its hexadecimal form when the colour is not one of
  // the table's (empty otherwise).
  std::int64_t lineColour = 0;
  QString lineHex = QString();
  std::int64_t fillColour = 0;
  QString fillHex = QString();
  bool filled = false;
  // Opacities in percent: 100 is opaque.
  std::int64_t lineOpacity = 100;
  std::int64_t fillOpacity = 100;
  // The attribute palette's arrow heads on these ends (lines, arcs,
  // polygons and splines; a box or a text has none).
  bool arrowAtStart = false;
  bool arrowAtEnd = false;
  // Whether the new object joins the selection.
  bool selected = false;
};

// The characters' look of a new text: size, alignment (0 left, 1 centred,
// 2 right), style, font and angle. A text's pen width is its size.
struct TextFormat {
  double size = 12;
  std::int64_t alignment = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QString font = QString();
  double angle = 0;
};
