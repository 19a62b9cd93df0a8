// Return in the command line: the shape its fields describe enters the
// drawing.
#include <cmath>

#include "core/Module1.h"
#include "core/TypedReading.h"
#include "document/CommandRules.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

using CommandRules::NewShape;

namespace {

// The eight names i_Option_Command knows have an entry mode of their own; the arc and the two
// circles read their second pair in one fixed way, so they are named here. Command_Waiting accepts
// the same commands.
bool IsTypedShapeCommand(const QString& c) {
  return WDessin::i_Option_Command(c) >= 0 || c == "Arc" || c == "Circle by diameter" ||
         c == "Circle by center";
}

}  // namespace

// Command_Input_KeyDown calls this on Return, for the front drawing. The fields are read into a
// NewShape, failures collect in the reader, and the drawing gets the shape at the end, through
// Make. An entry that fails leaves its texts in the fields to be corrected.
void WDessin::do_NewCommandLine() {
  Guarded("WDessin:do_NewCommandLine", [&] {
    // With 0 here, update_for_command no longer takes an empty command for the end of a click that
    // filled the first point.
    display.CommandLine.PressObject = 0;
    CommandRules::AbandonCreation(*this);
    const QString command = display.CommandLine.Command_Label;
    if (command == "Goto" || command == "DLine") {
      Deselect_All(false);
      return;
    }
    // Any other text (the window's first caption "Command") makes nothing,
    // and says what would.
    if (!IsTypedShapeCommand(command)) {
      Services::instance().ShowMessage(
          "The command line makes the shape of the drawing tool chosen: choose the line, "
          "rectangle, rounded rectangle, oval, circle or arc tool, then type its values here.");
      return;
    }

    const auto field = [&](std::size_t i) -> const QString& {
      return display.CommandLine.Command_Input[i].Text;
    };
    // A number that could be meant otherwise ("1,500") is told with its
    // rule, not with a beep alone: nothing is made.
    for (const auto& input : display.CommandLine.Command_Input)
      if (!Numbers::FromTyped(input.Text)) {
        TypedReading::Tell({input.Text});
        return;
      }
    CommandRules::Reader r(CommandRules::UnitsOf(*this));
    const CommandRules::Units& u = r.units;
    // For Y texts only: an X text must never pass through it.
    const auto adapted = [&](const QString& t) {
      return u.invertY ? Module1::Adapt_Formule_with_Y_inverted(t) : t;
    };

    const std::int64_t n = i_Option_Command(command);
    std::int64_t mode = n >= 0 && n <= 7 ? Module1::options_CL[n] : -1;

    NewShape s;
    s.style = CommandRules::PaletteStyle();
    // N is the field of the line width; the line colour and the fill follow it. The numbers must
    // agree with the captions of update_Labels_for_command: a rounded rectangle has its radii in 4
    // and 5, so its width is in 6 and its fill in 8, the last field.
    const std::size_t N = command == "Circle by center"  ? 3
                          : command == "Arc"             ? 5
                          : command.startsWith("RdRect") ? 6
                                                         : 4;
    if (!field(N).isEmpty()) CommandRules::TypeWidth(s.style, r.Number(field(N)));
    if (!field(N + 1).isEmpty()) CommandRules::TypeLineColour(s.style, r.Number(field(N + 1)));
    if (!field(N + 2).isEmpty()) CommandRules::TypeFillColour(s.style, r.Number(field(N + 2)));

    // "=" alone is the current point, and an empty field is the user origin.
    const double x1 = field(0) == "="      ? gesture.Firstx
                      : field(0).isEmpty() ? u.originX
                                           : r.Evaluated("=" + field(0), u.originX);
    const double y1 = field(1) == "="      ? gesture.Firsty
                      : field(1).isEmpty() ? u.originY
                                           : r.Evaluated("=" + adapted(field(1)), u.originY);

    // The circles have no entry in options_CL. By diameter shares mode 2, length and angle; mode
    // 3, a radius alone, exists only in this function.
    if (command == "Circle by diameter") mode = 2;
    if (command == "Circle by center") mode = 3;

    double a = 0, b = 0;  // the second pair: x2 y2, dx dy, or L A
    if (command == "Arc") {
      s.kind = NewShape::Arc;
      s.radius = r.Radius(field(2));
      r.ArcAngles(field(3), field(4), s.start, s.sweep);
      s.x1 = x1;
      s.y1 = y1;
      // The next command starts at the arc's end.
      const double end = (s.start + s.sweep) / CommandRules::kDegree;
      // With centre (10, 10), radius 5, start 0 and a sweep of a quarter turn, the next point is
      // (10, 15).
      s.nextX = x1 + s.radius * std::cos(end);
      s.nextY = y1 + s.radius * std::sin(end);
      r.RequireFinite({s.radius, s.nextX, s.nextY});
      // The whole circle must be within reach, even when the arc covers a small part of it.
      r.RequireWithinReach({x1 - s.radius, x1 + s.radius, y1 - s.radius, y1 + s.radius});
    } else {
      if (mode == 0) {
        a = r.Evaluated(field(2), u.originX);
        b = field(3).isEmpty() ? a : r.Evaluated(adapted(field(3)), u.originY);
      } else if (mode == 1) {
        a = r.Evaluated(field(2), 0);
        // An empty dy repeats dx, without the Y rewrite: 40 alone gives a square.
        b = field(3).isEmpty() ? a : r.Evaluated(adapted(field(3)), 0);
      } else if (mode == 2) {
        a = r.Evaluated(field(2), 0);
        b = r.LineAngle(field(3));
      } else if (mode == 3) {
        a = r.Evaluated(field(2), 0);
      }
      if (command.startsWith("RdRect")) {
        // The shape keeps diameters. A radius of 5 in rx alone gives 10 and 10; with 8 in ry, 10
        // and 16.
        if (!field(4).isEmpty()) s.diam1 = s.diam2 = 2 * r.Radius(field(4));
        if (!field(5).isEmpty()) s.diam2 = 2 * r.Radius(field(5));
      }
      const bool centred = command.endsWith("center");
      double P1x = x1, P1y = y1, P2x = x1, P2y = y1;
      if (mode == 0) {
        P2x = a;
        P2y = b;
        if (centred) {
          // The first point becomes the middle: x1 = 10 and x2 = 25 give a shape from -5 to 25.
          P1x = 2 * x1 - a;
          P1y = 2 * y1 - b;
        }
      } else if (mode == 1) {
        P2x = x1 + a;
        P2y = y1 + b;
        if (centred) {
          // Here dx is half the width: 15 around 10 runs from -5 to 25.
          P1x = x1 - a;
          P1y = y1 - b;
        }
      } else if (mode == 2 && command == "Circle by diameter") {
        // The diameter leaves the first point at the typed angle, and its midpoint is the centre.
        // From (0, 0) with D = 10 and angle 0, the centre is (5, 0) and the box runs from (0, -5)
        // to (10, 5).
        const double ex = x1 + a * std::cos(b);
        const double ey = y1 + a * std::sin(b);
        const double cx = (x1 + ex) / 2;
        const double cy = (y1 + ey) / 2;
        const double rho = a / 2;
        P1x = cx - rho;
        P1y = cy - rho;
        P2x = cx + rho;
        P2y = cy + rho;
      } else if (mode == 2) {
        P2x = x1 + a * std::cos(b);
        P2y = y1 + a * std::sin(b);
        if (centred) {
          // L is measured on each side of the centre, so the line is 2 L long.
          P1x = x1 - a * std::cos(b);
          P1y = y1 - a * std::sin(b);
        }
      } else if (mode == 3) {
        P1x = x1 - a;
        P1y = y1 - a;
        P2x = x1 + a;
        P2y = y1 + a;
      }
      s.kind = command.startsWith("Line")     ? NewShape::Line
               : command.startsWith("RdRect") ? NewShape::RRect
               : command.startsWith("Rect")   ? NewShape::Rect
                                              : NewShape::Oval;
      s.x1 = P1x;
      s.y1 = P1y;
      // For a circle the next point is the corner of its box, not a point on the curve.
      s.x2 = s.nextX = P2x;
      s.y2 = s.nextY = P2y;
      r.RequireFinite({P1x, P1y, P2x, P2y, s.diam1, s.diam2});
      r.RequireWithinReach({P1x, P1y, P2x, P2y});
    }
    if (r.failed) {
      // One beep for the whole entry, none more when the evaluator gave it.
      if (!r.beeped) Services::instance().Beep();
      return;
    }
    if (!CommandRules::Make(*this, s)) return;
    // The fields are emptied but the command stays, ready for another shape of the same kind.
    update_Inputs_for_command(command);
  });
}
