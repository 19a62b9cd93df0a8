// The composed line (kind 15): a line along which a small model drawing is
// laid out, each model object stretched over the line, repeated at its own
// size or repeated and fitted, by its option. The composed-line library
// (Module1::Tab_ComposedLines) holds such lines as models; a composed line
// in a drawing is a copy of one of them with its own end points.
#pragma once

#include "objects/Objet_Line.h"

class Objet_ComposedLine : public Objet_Line {
 public:
  Objet_ComposedLine() = default;

  // A line from the source; from another composed line also its model length
  // and a deep copy of its model and options. The measured widths are not
  // copied: a copy is measured again at its first drawing.
  void Constructor(const Ref<Objet_Dessin>& source) override;
  std::int64_t Return_type() const override { return 15; }
  QString Return_Name() override;
  // Its model objects draw beyond the line in ways not known here.
  float Draw_Overhang(double zoom, bool zoomWidth) const override;

  // The model, in a frame whose x runs along the line from 0 and whose y runs
  // across it; one option per model object, at the same index: 1 stretched,
  // 2 repeated, 3 repeated and fitted, any other placed once.
  CheckedArray<Ref<Objet_Dessin>> listObjects;
  CheckedArray<std::int64_t> optionObjects;
  // The model length along the line; 0 or less draws nothing.
  double baseLength = 0;
  // The placed copies of the last drawing; never copied or stored.
  CheckedArray<Ref<Objet_Dessin>> drawnObjects;
  // The model's extent across the line, and the extent it is drawn with;
  // negative until measured.
  double largModelCL = -1;
  double largDrawnCL = -1;
  // The model objects that reach farthest to either side, once measured.
  std::int64_t indObjMinY = 0;
  std::int64_t indObjMaxY = 0;
};
