// The program's cursor pictures, drawn rather than shipped as files: each
// id's light picture is black lines rimmed with white, its dark one ("_DM")
// white lines rimmed with black, with the point of action at the hot spot.
#include "ui/CursorPictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "core/CursorId.h"

namespace CursorPictures {

namespace {

constexpr int kSize = 24;

// One cursor being drawn: every figure is stroked twice, first wide in the
// rim colour, then thin in the ink colour, so it shows on any background.
class Sketch {
 public:
  explicit Sketch(bool dark)
      : image_(kSize, kSize, QImage::Format_ARGB32_Premultiplied),
        ink_(dark ? Qt::white : Qt::black),
        rim_(dark ? Qt::black : Qt::white) {
    image_.fill(Qt::transparent);
  }

  QImage take() { return image_; }

  // Lines through pixel centres: (x, y) names the pixel cell.
  void Stroke(const QPainterPath& path) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0.5, 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim_, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(ink_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
  }

  // A filled figure in ink with a one-pixel rim.
  void Solid(const QPainterPath& path) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0.5, 0.5);
    p.setPen(QPen(rim_, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink_);
    p.drawPath(path);
  }

  void Cross(int cx, int cy, int arm) {
    QPainterPath path;
    path.moveTo(cx - arm, cy);
    path.lineTo(cx + arm, cy);
    path.moveTo(cx, cy - arm);
    path.lineTo(cx, cy + arm);
    Stroke(path);
  }

  // The selection arrow with its tip at (x, y).
  void Arrow(int x, int y) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x, y + 13);
    path.lineTo(x + 3, y + 10);
    path.lineTo(x + 5.5, y + 15);
    path.lineTo(x + 7.5, y + 14);
    path.lineTo(x + 5, y + 9);
    path.lineTo(x + 9, y + 9);
    path.closeSubpath();
    Solid(path);
  }

  void Circle(double cx, double cy, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    Stroke(path);
  }

  void Dot(double cx, double cy, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    Solid(path);
  }

  // The snap markers, drawn in a 7 × 7 box with its top-left at (x, y).
  void EndPoint(int x, int y) {
    QPainterPath path;
    path.addRect(x + 1, y + 1, 5, 5);
    Stroke(path);
  }
  void Middle(int x, int y) { Circle(x + 3, y + 3, 3); }
  void Intersection(int x, int y) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + 6, y + 6);
    path.moveTo(x + 6, y);
    path.lineTo(x, y + 6);
    Stroke(path);
  }
  void Perpendicular(int x, int y) {
    QPainterPath path;
    path.moveTo(x + 3, y);
    path.lineTo(x + 3, y + 6);
    path.moveTo(x, y + 6);
    path.lineTo(x + 6, y + 6);
    Stroke(path);
  }
  void Tangent(int x, int y) {
    Circle(x + 3, y + 4, 2.5);
    QPainterPath path;
    path.moveTo(x - 1, y);
    path.lineTo(x + 7, y);
    Stroke(path);
  }
  void OwnIntersection(int x, int y) {
    QPainterPath path;
    path.addRect(x - 1, y - 1, 8, 8);
    Stroke(path);
    Intersection(x + 1, y + 1);
  }
  void Diamond(int x, int y) {
    QPainterPath path;
    path.moveTo(x + 3, y);
    path.lineTo(x + 6, y + 3);
    path.lineTo(x + 3, y + 6);
    path.lineTo(x, y + 3);
    path.closeSubpath();
    Stroke(path);
  }
  void Object(int x, int y) {
    QPainterPath path;
    path.addRect(x, y, 6, 6);
    Solid(path);
  }
  // Two short parallel strokes.
  void Parallels(int x, int y) {
    QPainterPath path;
    path.moveTo(x, y + 6);
    path.lineTo(x + 6, y);
    path.moveTo(x + 3, y + 8);
    path.lineTo(x + 9, y + 2);
    Stroke(path);
  }
  // A blade across a line: cutting, extending, chamfers and fillets.
  void Cutter(int x, int y) {
    QPainterPath path;
    path.moveTo(x, y + 4);
    path.lineTo(x + 9, y + 4);
    path.moveTo(x + 5, y);
    path.lineTo(x + 5, y + 8);
    Stroke(path);
  }
  void Question(int x, int y) {
    QPainterPath path;
    path.moveTo(x, y + 2);
    path.cubicTo(x, y - 1, x + 6, y - 1, x + 6, y + 2);
    path.cubicTo(x + 6, y + 4, x + 3, y + 4, x + 3, y + 6);
    Stroke(path);
    Dot(x + 3, y + 9, 1);
  }
  // Dashed guide through the hot spot: the alignment cursors.
  void GuideH(int cy) {
    QPainterPath path;
    for (int x = 0; x < kSize; x += 4) {
      path.moveTo(x, cy);
      path.lineTo(x + 1, cy);
    }
    Stroke(path);
  }
  void GuideV(int cx) {
    QPainterPath path;
    for (int y = 0; y < kSize; y += 4) {
      path.moveTo(cx, y);
      path.lineTo(cx, y + 1);
    }
    Stroke(path);
  }
  // The centre picker: a ring with a cross through it.
  void Target(int cx, int cy) {
    Circle(cx, cy, 5);
    Cross(cx, cy, 8);
  }
  // The lasso's loop with its tail ending at (x, y).
  void Lasso(int x, int y) {
    QPainterPath path;
    path.addEllipse(QPointF(x + 9, y - 10), 8, 5);
    path.moveTo(x + 4, y - 6);
    path.cubicTo(x + 1, y - 4, x + 3, y - 2, x, y);
    Stroke(path);
  }
  void Magnifier() {
    Circle(6, 6, 5);
    QPainterPath handle;
    handle.moveTo(10, 10);
    handle.lineTo(16, 16);
    Stroke(handle);
    QPainterPath plus;
    plus.moveTo(4, 6);
    plus.lineTo(8, 6);
    plus.moveTo(6, 4);
    plus.lineTo(6, 8);
    Stroke(plus);
  }

 private:
  QImage image_;
  QColor ink_;
  QColor rim_;
};

// Snap cursors of the drawing tools: the cross at (7, 10) and a marker.
constexpr int kSnapX = 15;
constexpr int kSnapY = 1;
// Markers of the selection arrows sit below and right of the arrow.
constexpr int kArrowMarkX = 12;
constexpr int kArrowMarkY = 15;

bool Draw(long long id, Sketch& s) {
  switch (id) {
    case Cursor::Cross: s.Cross(7, 7, 7); return true;
    case Cursor::Arrow: s.Arrow(2, 2); return true;
    case Cursor::CutExtend:
      s.Arrow(2, 2);
      s.Cutter(kArrowMarkX, kArrowMarkY);
      return true;
    case Cursor::Parallels:
      s.Arrow(2, 2);
      s.Parallels(kArrowMarkX, kArrowMarkY - 2);
      return true;
    case Cursor::CrossCentre:
      s.Cross(8, 8, 7);
      s.Circle(8, 8, 2);
      return true;
    case Cursor::CrossDiameter:
      s.Cross(8, 8, 7);
      s.Circle(8, 8, 6);
      return true;
    case Cursor::CrossThreePoints:
      s.Cross(8, 8, 7);
      s.Dot(3, 4, 1.3);
      s.Dot(14, 5, 1.3);
      s.Dot(9, 15, 1.3);
      return true;
    case Cursor::Magnifier: s.Magnifier(); return true;
    case Cursor::ArrowOnObject:
      s.Arrow(2, 1);
      s.Object(kArrowMarkX, kArrowMarkY);
      return true;
    case Cursor::Lasso: s.Lasso(3, 15); return true;
    case Cursor::SnapEndPoint:
      s.Cross(7, 10, 6);
      s.EndPoint(kSnapX, kSnapY);
      return true;
    case Cursor::SnapMiddle:
      s.Cross(7, 10, 6);
      s.Middle(kSnapX, kSnapY);
      return true;
    case Cursor::SnapIntersection:
      s.Cross(7, 10, 6);
      s.Intersection(kSnapX, kSnapY);
      return true;
    case Cursor::SnapPerpendicular:
      s.Cross(7, 10, 6);
      s.Perpendicular(kSnapX, kSnapY);
      return true;
    case Cursor::SnapTangent:
      s.Cross(7, 10, 6);
      s.Tangent(kSnapX, kSnapY + 1);
      return true;
    case Cursor::SnapOwnIntersection:
      s.Cross(7, 10, 6);
      s.OwnIntersection(kSnapX, kSnapY + 1);
      return true;
    case Cursor::SnapDiamond:
      s.Cross(7, 10, 6);
      s.Diamond(kSnapX, kSnapY);
      return true;
    case Cursor::ArrowEndPoint:
      s.Arrow(1, 1);
      s.EndPoint(kArrowMarkX, kArrowMarkY);
      return true;
    case Cursor::ArrowMiddle:
      s.Arrow(2, 1);
      s.Middle(kArrowMarkX, kArrowMarkY);
      return true;
    case Cursor::ArrowIntersection:
      s.Arrow(1, 1);
      s.Intersection(kArrowMarkX, kArrowMarkY);
      return true;
    case Cursor::CutExtendOnObject:
      s.Arrow(1, 1);
      s.Cutter(kArrowMarkX, kArrowMarkY - 3);
      s.Object(17, 18);
      return true;
    case Cursor::ParallelsOnObject:
      s.Arrow(1, 1);
      s.Parallels(kArrowMarkX, kArrowMarkY - 4);
      s.Object(17, 18);
      return true;
    case Cursor::Target: s.Target(8, 9); return true;
    case Cursor::TargetEndPoint:
      s.Target(8, 9);
      s.EndPoint(16, 16);
      return true;
    case Cursor::TargetMiddle:
      s.Target(8, 9);
      s.Middle(16, 16);
      return true;
    case Cursor::TargetIntersection:
      s.Target(8, 9);
      s.Intersection(16, 16);
      return true;
    case Cursor::ArrowOwnIntersection:
      s.Arrow(2, 1);
      s.OwnIntersection(kArrowMarkX + 1, kArrowMarkY + 1);
      return true;
    case Cursor::SelectSpecial:
      s.Arrow(2, 2);
      s.Question(kArrowMarkX + 2, kArrowMarkY - 3);
      return true;
    case Cursor::AlignHorizontal:
      s.GuideH(10);
      s.Cross(7, 10, 6);
      return true;
    case Cursor::AlignVertical:
      s.GuideV(7);
      s.Cross(7, 10, 6);
      return true;
    case Cursor::AlignBoth:
      s.GuideH(10);
      s.GuideV(7);
      s.Cross(7, 10, 6);
      return true;
    default: return false;
  }
}

}  // namespace

QImage Load(const QString& name) {
  static const QString prefix = QStringLiteral("cursor");
  static const QString darkSuffix = QStringLiteral("_DM");
  if (!name.startsWith(prefix)) return {};
  QString digits = name.mid(prefix.size());
  const bool dark = digits.endsWith(darkSuffix);
  if (dark) digits.chop(darkSuffix.size());
  bool ok = false;
  const long long id = digits.toLongLong(&ok);
  if (!ok || digits.isEmpty() || !digits.at(0).isDigit()) return {};
  Sketch sketch(dark);
  if (!Draw(id, sketch)) return {};
  return sketch.take();
}

}  // namespace CursorPictures
