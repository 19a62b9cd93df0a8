#include "ui/Module1_Cursors.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <map>
#include <set>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "platform/RuntimeFailure.h"

namespace {

struct CursorEntry {
  std::int64_t id;
  bool system;            // a cursor of the system, the same in both appearances
  Qt::CursorShape shape;  // the system cursor, or the stand-in for a missing picture
  int hotX;
  int hotY;
};

// The cursor table. The magnifier has no system cursor here: its one
// picture serves both appearances.
constexpr CursorEntry kTable[] = {
    {Cursor::Cross, false, Qt::CrossCursor, 7, 7},
    {Cursor::Arrow, false, Qt::ArrowCursor, 2, 2},
    {Cursor::CutExtend, false, Qt::ArrowCursor, 2, 2},
    {Cursor::Parallels, false, Qt::ArrowCursor, 2, 2},
    {Cursor::PointingHand, true, Qt::PointingHandCursor, 0, 0},
    {Cursor::CrossCentre, false, Qt::CrossCursor, 8, 8},
    {Cursor::CrossDiameter, false, Qt::CrossCursor, 8, 8},
    {Cursor::CrossThreePoints, false, Qt::CrossCursor, 8, 8},
    {Cursor::Magnifier, false, Qt::CrossCursor, 6, 6},
    {Cursor::ArrowOnObject, false, Qt::ArrowCursor, 2, 1},
    {Cursor::OpenHand, true, Qt::OpenHandCursor, 0, 0},
    {Cursor::ClosedHand, true, Qt::ClosedHandCursor, 0, 0},
    {Cursor::Lasso, false, Qt::ArrowCursor, 3, 15},
    {Cursor::SnapEndPoint, false, Qt::CrossCursor, 7, 10},
    {Cursor::SnapMiddle, false, Qt::CrossCursor, 7, 10},
    {Cursor::SnapIntersection, false, Qt::CrossCursor, 7, 10},
    {Cursor::SnapPerpendicular, false, Qt::CrossCursor, 7, 10},
    {Cursor::SnapTangent, false, Qt::CrossCursor, 7, 10},
    {Cursor::SnapOwnIntersection, false, Qt::CrossCursor, 7, 10},
    {Cursor::SnapDiamond, false, Qt::CrossCursor, 7, 10},
    {Cursor::ArrowEndPoint, false, Qt::ArrowCursor, 1, 1},
    {Cursor::ArrowMiddle, false, Qt::ArrowCursor, 2, 1},
    {Cursor::ArrowIntersection, false, Qt::ArrowCursor, 1, 1},
    {Cursor::CutExtendOnObject, false, Qt::ArrowCursor, 1, 1},
    {Cursor::ParallelsOnObject, false, Qt::ArrowCursor, 1, 1},
    {Cursor::Target, false, Qt::CrossCursor, 8, 9},
    {Cursor::TargetEndPoint, false, Qt::CrossCursor, 8, 9},
    {Cursor::TargetMiddle, false, Qt::CrossCursor, 8, 9},
    {Cursor::TargetIntersection, false, Qt::CrossCursor, 8, 9},
    {Cursor::ArrowOwnIntersection, false, Qt::ArrowCursor, 2, 1},
    {Cursor::SelectSpecial, false, Qt::ArrowCursor, 2, 2},
    {Cursor::AlignHorizontal, false, Qt::CrossCursor, 7, 10},
    {Cursor::AlignVertical, false, Qt::CrossCursor, 7, 10},
    {Cursor::AlignBoth, false, Qt::CrossCursor, 7, 10},
};

const CursorEntry* Find(std::int64_t id) {
  for (const CursorEntry& e : kTable)
    if (e.id == id) return &e;
  return nullptr;
}

std::map<QString, QImage>& Cache() {
  static std::map<QString, QImage> cache;
  return cache;
}

std::set<QString>& ReportedMissing() {
  static std::set<QString> reported;
  return reported;
}

// The picture of that name, loaded on first use and kept for the run (a
// missing one too, so that it is not looked for again).
QImage CursorPicture(const QString& name) {
  auto it = Cache().find(name);
  if (it == Cache().end()) it = Cache().emplace(name, Cursors::LoadPicture(name)).first;
  return it->second;
}

// The cursor made of each picture: the window system keeps one cursor per
// picture shown, so a cursor shown again (the snap cursors of a hover, the
// arrow after a key) costs it no new cursor.
std::map<QString, QCursor>& PictureCursors() {
  static std::map<QString, QCursor> cursors;
  return cursors;
}

const QCursor& PictureCursor(const QString& name, const QImage& image, int hotX, int hotY) {
  auto it = PictureCursors().find(name);
  if (it == PictureCursors().end())
    it = PictureCursors().emplace(name, QCursor(QPixmap::fromImage(image), hotX, hotY)).first;
  return it->second;
}

}  // namespace

namespace Cursors {

void ForgetPictures() {
  Cache().clear();
  PictureCursors().clear();
  ReportedMissing().clear();
}

void Clear() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  Module1::cur_Cursor = Cursor::None;
}

void Apply(const QCursor& cursor) {
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(cursor);
  else
    QGuiApplication::setOverrideCursor(cursor);
}

void Display(std::int64_t id) {
  if (id == Module1::cur_Cursor) return;
  Guarded("Module1:Display_Cursor", [&] {
    const bool dark = Module1::g_IsDarkMode;
    if (const CursorEntry* e = Find(id)) {
      if (e->system) {
        Apply(QCursor(e->shape));
      } else {
        const QString name = QStringLiteral("cursor") + QString::number(id) +
                             (dark && id != Cursor::Magnifier ? QStringLiteral("_DM") : QString());
        const QImage image = CursorPicture(name);
        if (image.isNull()) {
          // A missing picture would otherwise be reported on every pointer
          // move: say it once and show a standard cursor in its place.
          if (ReportedMissing().insert(name).second)
            RuntimeFailure::Crash(std::make_exception_ptr(NilObjectException()),
                                  "Module1:Display_Cursor");
          Apply(QCursor(e->shape));
        } else {
          Apply(PictureCursor(name, image, e->hotX, e->hotY));
        }
      }
    }
    Module1::cur_Cursor = id;
  });
}

}  // namespace Cursors
