// The kinds of object record in the native document: the number on the
// first line of each record. They are stored in files, so the values are
// fixed and the names are an unscoped enum over the integer the reader reads.
#pragma once

#include <QtCore/QString>
#include <cstdint>

namespace RecordKind {

enum Id : std::int64_t {
  Line = 1,
  Rect = 2,
  Oval = 3,
  RoundRect = 4,
  Text = 5,
  Picture = 6,
  Polygon = 7,
  Arc = 8,
  Spline = 9,
  Texture = 10,
  Bezier = 14,
  ComposedLine = 15,
};

// The first line of a record of that kind. A Bezier curve writes "7 14": a
// reader that does not know kind 14 reads the polygon of its control points;
// a composed line "1 15", read as a plain line by such a reader.
inline QLatin1StringView TypeLine(Id kind) {
  switch (kind) {
    case Line: return QLatin1StringView("1");
    case Rect: return QLatin1StringView("2");
    case Oval: return QLatin1StringView("3");
    case RoundRect: return QLatin1StringView("4");
    case Text: return QLatin1StringView("5");
    case Picture: return QLatin1StringView("6");
    case Polygon: return QLatin1StringView("7");
    case Arc: return QLatin1StringView("8");
    case Spline: return QLatin1StringView("9");
    case Texture: return QLatin1StringView("10");
    case Bezier: return QLatin1StringView("7 14");
    case ComposedLine: return QLatin1StringView("1 15");
  }
  return QLatin1StringView();
}

}  // namespace RecordKind
