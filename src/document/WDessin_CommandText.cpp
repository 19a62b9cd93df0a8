// One line of command text, as user scripts give it: a command word and its
// fields, separated by single blanks.
#include <QtCore/QStringList>
#include <cmath>

#include "core/Module1.h"
#include "document/CommandRules.h"
#include "document/WDessin.h"

using CommandRules::NewShape;

namespace {

// The line colour and the fill follow the width. In "Rect 10 20 30 40 2 5 3" the width is field 6,
// "2", the line colour "5" and the fill "3". Commands with more or fewer values before the width
// move all three together.
struct CommandWord {
  const char* name;
  int attributes;  // the field of the width; 0 for none
};
constexpr CommandWord kCommandWords[] = {{"Goto", 0},
                                         {"Line", 6},
                                         {"Line_by_center", 6},
                                         {"DLine", 4},
                                         {"Rect", 6},
                                         {"Rect_by_center", 6},
                                         {"RdRect", 8},
                                         {"RdRect_by_center", 8},
                                         {"Oval", 6},
                                         {"Oval_by_center", 6},
                                         {"Circle_by_diameter", 6},
                                         {"Circle_by_center", 5},
                                         {"Arc", 7},
                                         {"Text", 5}};

}  // namespace

// The word is looked up, its fields fill a NewShape, and Make enters it in the drawing; Goto alone
// makes no shape. A script leaves a shape under construction alone and gets no message from here
// when a value fails.
void WDessin::Do_Command_Line(const QString& text, bool forScript) {
  Guarded("WDessin:Do_Command_Line", [&] {
    if (!forScript) CommandRules::AbandonCreation(*this);
    // Empty parts are kept, so two blanks in a row leave a field out: in "Rect 10 20 30  2" the
    // height is empty and takes the width, 30, while 2 is still the line width. No field can hold
    // a blank itself.
    const QStringList parts = text.split(' ');
    // Field k counts from 1, the command word; a missing field is empty.
    const auto field = [&](int k) {
      return k >= 1 && k <= parts.size() ? parts[k - 1] : QString();
    };
    const QString command = field(1);
    const CommandWord* word = nullptr;
    for (const CommandWord& w : kCommandWords)
      if (command.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0) word = &w;
    // A word that is no command makes nothing and changes nothing.
    if (!word) return;
    // Compares the table's spelling, not the typed one, so "rect" and "RECT" take the same
    // branches below.
    const auto is = [&](const char* name) { return QLatin1String(word->name) == name; };

    CommandRules::Reader r(CommandRules::UnitsOf(*this));
    const CommandRules::Units& u = r.units;
    const auto adapted = [&](const QString& t) {
      return u.invertY ? Module1::Adapt_Formule_with_Y_inverted(t) : t;
    };

    NewShape s;
    s.style = CommandRules::PaletteStyle();
    const int A = word->attributes;
    if (A > 0) {
      // One number is both the line width and the text size. Left out, the palette's width serves
      // as the size.
      if (!field(A).isEmpty()) {
        s.textSize = r.Number(field(A));
        CommandRules::TypeWidth(s.style, s.textSize);
      } else {
        s.textSize = s.style.width;
      }
      if (!field(A + 1).isEmpty()) CommandRules::TypeLineColour(s.style, r.Number(field(A + 1)));
      if (!field(A + 2).isEmpty()) CommandRules::TypeFillColour(s.style, r.Number(field(A + 2)));
    }

    // Text has its word in field 2, which moves its coordinates one field on. The Y text is
    // rewritten here once, for all the branches below.
    const int i = is("Text") ? 3 : 2;
    const QString yText = adapted(field(i + 1));
    // Absolute coordinates are measured from the user origin; an empty one
    // is the origin itself.
    const auto coordinate = [&](const QString& t, double origin) {
      return t.isEmpty() ? origin : r.Evaluated("=" + t, origin);
    };

    if (is("Goto")) {
      const double x = coordinate(field(i), u.originX);
      const double y = coordinate(yText, u.originY);
      // Tested before anything changes: a bad coordinate leaves the selection and the current
      // point as they were.
      if (r.failed) return;
      Deselect_All(false);
      gesture.Firstx = x;
      gesture.Firsty = y;
      return;
    }

    if (is("DLine")) {
      // Both values are offsets from the current point, hence the origin of 0. With the current
      // point at (10, 20), offsets of 30 and 0 give a line to (40, 20).
      const double dx = r.Evaluated("=" + field(2), 0);
      const double dy = r.Evaluated("=" + yText, 0);
      s.kind = NewShape::Line;
      s.x1 = gesture.Firstx;
      s.y1 = gesture.Firsty;
      s.x2 = gesture.Firstx + dx;
      s.y2 = gesture.Firsty + dy;
    } else {
      const double x = coordinate(field(i), u.originX);
      const double y = coordinate(yText, u.originY);
      if (is("Arc")) {
        s.kind = NewShape::Arc;
        s.radius = r.Radius(field(i + 2));
        r.ArcAngles(field(i + 3), field(i + 4), s.start, s.sweep);
        s.x1 = s.x2 = x;
        s.y1 = s.y2 = y;
        // The next command starts at the arc's end.
        const double end = (s.start + s.sweep) / CommandRules::kDegree;
        // x1, y1 stay the centre; x2, y2 hold the arc's end, which becomes the next point below.
        s.x2 = x + s.radius * std::cos(end);
        s.y2 = y + s.radius * std::sin(end);
      } else if (is("Line_by_center") || is("Circle_by_diameter")) {
        const double L = r.Evaluated(field(i + 2), 0);
        const double angle = r.LineAngle(field(i + 3));
        if (is("Line_by_center")) {
          s.kind = NewShape::Line;
          // L is the whole length here, half on each side: 6 around x = 10 at angle 0 runs from 7
          // to 13. The command line under the canvas takes L on each side instead.
          const double h = L / 2;
          s.x1 = x - h * std::cos(angle);
          s.y1 = y - h * std::sin(angle);
          s.x2 = x + h * std::cos(angle);
          s.y2 = y + h * std::sin(angle);
        } else {
          s.kind = NewShape::Oval;
          const double ex = x + L * std::cos(angle);
          const double ey = y + L * std::sin(angle);
          const double cx = (x + ex) / 2;
          const double cy = (y + ey) / 2;
          // The box is built around the midpoint of the diameter, so the angle moves the circle
          // and does not change its size.
          const double radius = L / 2;
          s.x1 = cx - radius;
          s.y1 = cy - radius;
          s.x2 = cx + radius;
          s.y2 = cy + radius;
        }
      } else if (is("Circle_by_center")) {
        s.kind = NewShape::Oval;
        const double radius = r.Evaluated(field(i + 2), 0);
        s.x1 = x - radius;
        s.y1 = y - radius;
        s.x2 = x + radius;
        s.y2 = y + radius;
      } else {
        const double W = r.Evaluated(field(i + 2), 0);
        // An omitted height is the width, as typed: no Y rewrite.
        const double H = field(i + 3).isEmpty() ? W : r.Evaluated(adapted(field(i + 3)), 0);
        // This tests the word as typed, so it must ignore case itself.
        const bool centred = command.endsWith("_by_center", Qt::CaseInsensitive);
        if (centred) {
          // W and H are whole sizes, also around a centre: W = 30 around 10 runs from -5 to 25. In
          // the command line's dx mode, 15 gives the same shape.
          s.x1 = x - W / 2;
          s.y1 = y - H / 2;
          s.x2 = x + W / 2;
          s.y2 = y + H / 2;
        } else {
          s.x1 = x;
          s.y1 = y;
          s.x2 = x + W;
          s.y2 = y + H;
        }
        if (is("Line")) {
          s.kind = NewShape::Line;
        } else if (is("Rect") || is("Rect_by_center")) {
          s.kind = NewShape::Rect;
        } else if (is("RdRect") || is("RdRect_by_center")) {
          s.kind = NewShape::RRect;
          // The first radius sets both diameters, then the second, if given, replaces its own.
          if (!field(i + 4).isEmpty()) s.diam1 = s.diam2 = 2 * r.Radius(field(i + 4));
          if (!field(i + 5).isEmpty()) s.diam2 = 2 * r.Radius(field(i + 5));
        } else if (is("Text")) {
          s.kind = NewShape::Text;
          s.word = field(2);
          // A text is filled whatever the palette or the fill field gave.
          s.style.filled = true;
          // W and H were read from the fields that hold a text's size and line colour, so the
          // corner they gave is replaced by the text's own point.
          s.x2 = x;
          s.y2 = y;
        } else {
          s.kind = NewShape::Oval;
        }
      }
    }
    // The next point is the end of a line or an arc, the second corner of a box, or the text's
    // point.
    s.nextX = s.x2;
    s.nextY = s.y2;
    r.RequireFinite({s.x1, s.y1, s.x2, s.y2, s.radius, s.diam1, s.diam2});
    // Beyond the largest coordinate nothing is made.
    if (s.kind == NewShape::Arc)
      r.RequireWithinReach({s.x1 - s.radius, s.x1 + s.radius, s.y1 - s.radius, s.y1 + s.radius});
    else
      r.RequireWithinReach({s.x1, s.y1, s.x2, s.y2});
    // A value without a finite number makes nothing; a script hears no beep.
    if (r.failed) return;
    CommandRules::Make(*this, s, !forScript);
  });
}
