/*
 * Carries a row number through a drag as decimal text under its own MIME type, and starts that
 * drag with a dashed frame held at its centre. ReadDragData takes back only what DragData writes
 * for rows of zero or more: a minus sign is refused, and row is untouched on failure.
 */
#include "core/Pallet_Library.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>

const QString Pallet_Library::DragMimeType = QStringLiteral("application/x-tarnwick-symbol");

QMimeData* Pallet_Library::DragData(std::int64_t row) {
  auto* data = new QMimeData;
  data->setData(DragMimeType, QByteArray::number(static_cast<qlonglong>(row)));
  return data;
}

bool Pallet_Library::ReadDragData(const QMimeData& data, std::int64_t& row) {
  if (!data.hasFormat(DragMimeType)) return false;
  const QByteArray payload = data.data(DragMimeType);
  // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the sum below
  // cannot overflow.
  if (payload.isEmpty() || payload.size() > 18) return false;
  std::int64_t value = 0;
  for (const char c : payload) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  row = value;
  return true;
}

void Pallet_Library::StartDrag(QWidget* source, const QSizeF& rectangle) {
  if (!source) return;
  // A NaN would pass through std::clamp and make the cast to int undefined, so non-finite sizes
  // become 1.
  const int w = std::isfinite(rectangle.width())
                    ? static_cast<int>(std::clamp(rectangle.width(), 1.0, 4000.0))
                    : 1;
  const int h = std::isfinite(rectangle.height())
                    ? static_cast<int>(std::clamp(rectangle.height(), 1.0, 4000.0))
                    : 1;
  QPixmap frame(w, h);
  frame.fill(Qt::transparent);
  {
    QPainter p(&frame);
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawRect(0, 0, w - 1, h - 1);
  }
  auto* drag = new QDrag(source);
  drag->setMimeData(DragData(Row_Selected));
  drag->setPixmap(frame);
  drag->setHotSpot(QPoint(w / 2, h / 2));
  DragHotSpot = QPointF(w / 2, h / 2);
  drag->exec(Qt::CopyAction);
}
