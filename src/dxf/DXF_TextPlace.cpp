/*
 * Works out which point of a text its file's coordinates name and brings the text there. Justified
 * and MText_Anchor only compute: the first turns the points of a TEXT into one baseline point in
 * the file's axes (Y up), the second an attachment number into an anchor. Fill_Aligned needs no
 * text object, just font and string, and sets the size and the anchor's shift along the baseline.
 * Place_Drawn moves a finished text by the gap between its anchor and the target, in the drawing's
 * axes (Y down).
 */
#include "dxf/DXF_TextPlace.h"

#include <algorithm>
#include <cmath>

#include "dxf/DXF_TextDecoding.h"
#include "objects/Objet_String.h"
#include "objects/TextMetrics.h"

namespace DXF_Module {

Text_Anchor MText_Anchor(std::int64_t attachment, double height) {
  if (attachment < 1 || attachment > 9) return {};
  // Numbers run row by row: attachment 6 gives column 2 and band 1, so the right side, half way
  // down.
  const std::int64_t column = (attachment - 1) % 3;
  const std::int64_t band = (attachment - 1) / 3;
  const double across = static_cast<double>(column) / 2;
  if (band == 0) return {across, 0, height};
  if (band == 1) return {across, 0.5, height / 2};
  return {across, 1, 0};
}

bool Place_Drawn(Objet_String& t, const Text_Anchor& anchor, double x, double y) {
  Objet_String::Drawn_Baselines b;
  if (!t.Baselines_Drawn(anchor.across, b)) return false;
  // The text's up, turned with it (Y down).
  const double turn = t.angle / 57.29577951308232;
  // With Y down, up is (0, -1) at angle 0 and (1, 0) at 90, so a positive angle turns clockwise on
  // screen.
  const double ux = t.angle == 0 ? 0 : std::sin(turn);
  const double uy = t.angle == 0 ? -1 : -std::cos(turn);
  // Its baseline's direction.
  const double ax = -uy, ay = ux;
  const double rx =
      b.firstX + anchor.last * (b.lastX - b.firstX) + anchor.up * ux + anchor.ahead * ax;
  const double ry =
      b.firstY + anchor.last * (b.lastY - b.firstY) + anchor.up * uy + anchor.ahead * ay;
  const double dx = x - rx, dy = y - ry;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  if (dx != 0 || dy != 0) t.Deplace(dx, dy);
  return true;
}

bool Fill_Aligned(const QString& font, const QString& text, double length, double& size,
                  Text_Anchor& anchor) {
  const TextMetrics& metrics = TextMetrics::Active();
  const TextMetrics::InkSpan ink =
      metrics.InkAcross(TextFont{.FontName = font, .Size = size}, text);
  const double inked = ink.right - ink.left;
  // Written as negated comparisons so that a NaN is refused too.
  if (!(inked > 0) || !(length > 0)) return false;
  const double filled = size * length / inked;
  if (!std::isfinite(filled)) return false;
  const double kept = std::round(Text_Size_Bounded(filled) * 2) / 2;
  // Measured again because rounding to half points changes the ink: 12.3 becomes 12.5.
  const TextMetrics::InkSpan at = metrics.InkAcross(TextFont{.FontName = font, .Size = kept}, text);
  if (!(at.right > at.left)) return false;
  size = kept;
  // Ink from 3 to 99 on a length of 100 leaves 4 over: ahead is 3 - 2 = 1, and the ink then runs
  // from 2 to 98.
  anchor.ahead = at.left - (length - (at.right - at.left)) / 2;
  return true;
}

bool Text_Justification::At_Second_Point() const {
  if (!secondGiven || !std::isfinite(x2) || !std::isfinite(y2)) return false;
  if (!(across == 1 || across == 2 || across == 4 || (across == 0 && up >= 1 && up <= 3)))
    return false;
  if (!firstGiven) return true;
  // The tolerance grows with the coordinates: 0.001 at 1,000,000.
  const double near = 1e-9 * std::max({1.0, std::abs(x2), std::abs(y2)});
  return std::abs(x - x2) <= near && std::abs(y - y2) <= near;
}

bool Text_Justification::Between_Points() const {
  if ((across != 3 && across != 5) || !firstGiven || !secondGiven) return false;
  const double length = std::hypot(x2 - x, y2 - y);
  // Points that coincide give no direction; Justified then falls back to the first point and the
  // text's own rotation, since At_Second_Point refuses 3 and 5.
  return std::isfinite(length) &&
         length > 1e-9 * std::max({1.0, std::abs(x), std::abs(y), std::abs(x2), std::abs(y2)});
}

Text_Justified Text_Justification::Justified() const {
  if (Between_Points()) {
    // Its baseline runs from the first point to the second: an aligned
    // text fills it, a fitted one stands in its middle at its height.
    const double along = std::atan2(y2 - y, x2 - x) * 57.29577951308232;
    if (across == 3) return {x, y, along, 0, std::hypot(x2 - x, y2 - y)};
    return {(x + x2) / 2, (y + y2) / 2, along, 1, 0};
  }
  if (!At_Second_Point()) return {x, y, rotation, 0, 0};
  const std::int64_t alignment = across == 1 || across == 4 ? 1 : across == 2 ? 2 : 0;
  // How far above its baseline the point lies: a bottom one on the
  // descenders' line, a third of the height as drafting fonts have it.
  const double rise = across == 4 ? inkMiddle * height
                      : up == 3   ? height
                      : up == 2   ? height / 2
                      : up == 1   ? -height / 3
                                  : 0;
  const double t = rotation * 3.141592653589793 / 180;
  // Steps back from the point against the text's up, (-sin t, cos t) with Y up: a top text 3 high
  // turned by 90 has its baseline at x2 + 3, y2.
  return {x2 + rise * std::sin(t), y2 - rise * std::cos(t), rotation, alignment, 0};
}

}  // namespace DXF_Module
