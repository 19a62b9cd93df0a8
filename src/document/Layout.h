// A named set of visible layers with its own active layer (a view of the
// drawing's layers). The layers dialog edits and applies them; documents
// store each as one line.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class Layout {
 public:
  void Constructor() {
    Name.clear();
    Activ_Layer = 0;
    Tab_Num_Layers.clear();
  }
  // The layout's line: name, active layer, last index of the layer list and
  // the layer numbers, separated by tabs; empty after a failure. (The
  // document reader reads it back: LayoutRecord::Lit_Fichier.)
  QString Fichier_Texte() const;

  QString Name;
  // The layout's active layer; a number outside the layers is ignored when
  // the layout is applied.
  std::int64_t Activ_Layer = 0;
  // The layer numbers the layout shows.
  CheckedArray<std::int64_t> Tab_Num_Layers;
};
