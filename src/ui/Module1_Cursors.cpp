#include "ui/Module1_Cursors.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <map>
#include <set>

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

// The cursor table. The magnifier (264) has no system cursor here: its one
// picture serves both appearances.
constexpr CursorEntry kTable[] = {
    {256, false, Qt::CrossCursor, 7, 7},       {257, false, Qt::ArrowCursor, 2, 2},
    {258, false, Qt::ArrowCursor, 2, 2},       {259, false, Qt::ArrowCursor, 2, 2},
    {260, true, Qt::PointingHandCursor, 0, 0}, {261, false, Qt::CrossCursor, 8, 8},
    {262, false, Qt::CrossCursor, 8, 8},       {263, false, Qt::CrossCursor, 8, 8},
    {264, false, Qt::CrossCursor, 6, 6},       {265, false, Qt::ArrowCursor, 2, 1},
    {268, true, Qt::OpenHandCursor, 0, 0},     {269, true, Qt::ClosedHandCursor, 0, 0},
    {270, false, Qt::ArrowCursor, 3, 15},      {400, false, Qt::CrossCursor, 7, 10},
    {401, false, Qt::CrossCursor, 7, 10},      {402, false, Qt::CrossCursor, 7, 10},
    {403, false, Qt::CrossCursor, 7, 10},      {404, false, Qt::CrossCursor, 7, 10},
    {405, false, Qt::CrossCursor, 7, 10},      {406, false, Qt::CrossCursor, 7, 10},
    {410, false, Qt::ArrowCursor, 1, 1},       {411, false, Qt::ArrowCursor, 2, 1},
    {412, false, Qt::ArrowCursor, 1, 1},       {413, false, Qt::ArrowCursor, 1, 1},
    {414, false, Qt::ArrowCursor, 1, 1},       {415, false, Qt::CrossCursor, 8, 9},
    {416, false, Qt::CrossCursor, 8, 9},       {417, false, Qt::CrossCursor, 8, 9},
    {418, false, Qt::CrossCursor, 8, 9},       {419, false, Qt::ArrowCursor, 2, 1},
    {500, false, Qt::ArrowCursor, 2, 2},       {4001, false, Qt::CrossCursor, 7, 10},
    {4002, false, Qt::CrossCursor, 7, 10},     {4003, false, Qt::CrossCursor, 7, 10},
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

}  // namespace

namespace Cursors {

void ForgetPictures() {
  Cache().clear();
  ReportedMissing().clear();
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
                             (dark && id != 264 ? QStringLiteral("_DM") : QString());
        const QImage image = CursorPicture(name);
        if (image.isNull()) {
          // A missing picture would otherwise be reported on every pointer
          // move: say it once and show a standard cursor in its place.
          if (ReportedMissing().insert(name).second)
            RuntimeFailure::Crash(std::make_exception_ptr(NilObjectException()),
                                  "Module1:Display_Cursor");
          Apply(QCursor(e->shape));
        } else {
          Apply(QCursor(QPixmap::fromImage(image), e->hotX, e->hotY));
        }
      }
    }
    Module1::cur_Cursor = id;
  });
}

}  // namespace Cursors
