// The transform and arrange commands of the selection: turning (about its
// box, each object about its own centre, the whole drawing, a pasted page's
// quarter turn), scaling, mirroring, aligning and distributing, and the
// stretch of points inside a marquee or lasso, with their prompts.
#pragma once

#include <QtCore/QString>
#include <cstdint>

class WDessin;

namespace Transforms {

void DialRotate(WDessin& d);
void DialScale(WDessin& d);
// Turns the selection by angle radians (positive: clockwise on screen),
// about the centre of its box or each object, each group, about its own;
// no undo step. redraw asks for a repaint.
void DoRotate(WDessin& d, double angle, bool redraw, bool aboutSelection);
// Turns every object, on every layer, about the centre of the drawing's
// box, which list element 0 then holds; no repaint, no undo step.
void DoRotateAll(WDessin& d, double angle);
// Scales the selection by sx and sy about the top-left corner of its box,
// locked objects staying with a beep; with texts and arrows, text sizes
// and arrow heads by (sx + sy) / 2. No repaint, no undo step.
void DoScale(WDessin& d, double sx, double sy, bool texts, bool arrows);
void DoMirrorH(WDessin& d);
void DoMirrorV(WDessin& d);
void DoAlign(WDessin& d, std::int64_t mode);
void DoDistribute(WDessin& d, std::int64_t mode);
void DoMovePoints(WDessin& d, double dx, double dy, bool lasso);
// The stretch distances typed in the move-points dialog; false when it
// was cancelled.
bool DialogMovePoints_Ask(QString& horizontal, QString& vertical);
// Turns the pasted selection a quarter turn for a page of the other
// orientation.
void DoRotatePaysagePortrait(WDessin& d);

}  // namespace Transforms
