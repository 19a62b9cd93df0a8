// The symbol library palette's share in dragging a symbol onto a drawing:
// the library drawing it holds (one symbol per layer), its scale controls
// and the drag it starts. The drag carries the symbol's row under a private
// type that only a drawing canvas accepts; the system clipboard is never
// involved. Module1::mPallet_Library holds the one instance when it exists.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <cstdint>

#include "core/PaletteControls.h"
#include "platform/RuntimeFailure.h"

class QMimeData;
class QWidget;
class WDessin;

class Pallet_Library {
 public:
  // The private drag type: the payload is the row index in decimal digits.
  static const QString DragMimeType;

  // The drag data for a symbol row.
  static QMimeData* DragData(std::int64_t row);
  // The row a drag carries: true only for a payload of the private type
  // that is nothing but 1 to 18 decimal digits.
  static bool ReadDragData(const QMimeData& data, std::int64_t& row);
  // Starts the drag of the selected row from the preview: a rectangle of
  // the given size in pixels, held by the pointer at its centre. Returns
  // when the drag ends.
  void StartDrag(QWidget* source, const QSizeF& rectangle);

  Ref<WDessin> Library_WDessin;
  std::int64_t Row_Selected = 0;
  PaletteCheckBox CheckBox1;  // "Put at the scale"
  PaletteLabel Label3;        // the selected symbol's scale, as the user reads numbers
  // Where the pointer holds the dragged rectangle, from its top-left corner,
  // so that the canvas finds the rectangle's corner at the drop.
  QPointF DragHotSpot;
};
