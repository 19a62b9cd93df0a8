// Objects as tests make them outside any drawing: models, the parts of
// composed lines, records to write, pictures to place.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>

#include "objects/Objet_Line.h"
#include "platform/Picture.h"

namespace TestSupport {

// The line from (x0, y0) to (x1, y1), its bounds fitted.
inline Ref<Objet_Line> LooseLine(double x0, double y0, double x1, double y1) {
  auto l = Objet_Dessin::Make<Objet_Line>();
  l->LPointsX[0] = x0;
  l->LPointsY[0] = y0;
  l->LPointsX[1] = x1;
  l->LPointsY[1] = y1;
  l->Min_Max();
  return l;
}

// A small picture of one colour.
inline Ref<Picture> FilledPicture(QColor colour, int width = 6, int height = 4) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return Ref<Picture>::make(image);
}

}  // namespace TestSupport
