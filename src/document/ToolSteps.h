// What a tool does to the drawing along a gesture on the canvas, as its
// family's row hands it (DrawingTool::Steps): the press of the tools that
// pick or act (the arrow, the cutting tools, the zoom, the hand, the
// rotation...) and the creation step of the drawing tools, which adds the
// tool's object at the press point; the snap search and the step of each
// drag; the step of the release, which finishes the tool's object or
// action, and the finish after the release's clean-up. The tool's
// description (name, cursor, letter, options) is its record in
// core/ToolRecord.h; a new tool gets its record there and its row in its
// family's file (tools/<Family>Tools.cpp).
#pragma once

#include <cstdint>

#include "core/ToolId.h"
#include "document/CanvasPoint.h"

class Attribut_Palette;
class Objet_Dessin;
class WDessin;
struct ObjectStyle;

namespace ToolSteps {

// A press that picks or acts: the press's answer (true lets the gesture go
// on to its drags and release).
using Press = bool (*)(WDessin&, const CanvasPoint& at);

// The creation step's context: the drawing, the tool, the press point in
// drawing units and the attribute palette's style (WDessin_ToolPress.cpp).
struct Creation {
  WDessin& w;
  Tool::Id tool;
  double x, y;  // the press point, drawing units
  const ObjectStyle& palette;
  Attribut_Palette& pal;
  std::int64_t before;  // the list's length before the step

  // The object the step has just added. A factory that failed has reported
  // it and added nothing: the press then ends (NoNewObject) without
  // touching the object that was last before it.
  Objet_Dessin& Added() const;
  // Polygons (and the shapes that start as one) take the palette's
  // attributes, with its arrow heads unless told otherwise; not selected.
  Objet_Dessin& AddPalettePolygon(bool arrows) const;
  // The palette's dash pattern, when its first value asks for one.
  void Dash(Objet_Dessin& o) const;
  // Appends the press point as the second vertex of a new polygon.
  void SecondVertex(Objet_Dessin& o) const;
};
// Raised when a factory call added no object (it has reported why).
struct NoNewObject {};
// Whether the press goes on to the creation tail (selection, edit palette,
// attributes) or has ended with the step.
enum class Then { Tail, Done };
using Create = Then (*)(Creation&);

// The pointer of a drag: in window pixels and in drawing units (the
// drawing's offset taken off).
struct DragAt {
  std::int64_t px, py;
  double x, y;
};
// The snap search of a drag, at the pointer in window pixels: whether it
// found a point to snap to.
using Seek = bool (*)(WDessin&, std::int64_t px, std::int64_t py);
// The drag step; Then::Tail goes on to the drag's common end (the pointer
// kept, the previews), Then::Done ends the drag with the step.
using Drag = Then (*)(WDessin&, const DragAt&);
// The release step, once the gesture's own end is done.
using Release = void (*)(WDessin&);
// The finish, after the release step and the polygon clean-up, at the
// release point in window pixels.
using Finish = void (*)(WDessin&, std::int64_t px, std::int64_t py);
// The end of a shape drawn in one gesture and the hand-over of a stroke
// that leaves the list at the release (the mirror axis, a script's input)
// take the drawing alone, as the release step does.

struct Steps {
  Tool::Id tool;
  Press press = nullptr;       // nullptr: the tool draws
  Create create = nullptr;     // nullptr: the tool adds nothing at the press
  Seek seek = nullptr;         // nullptr: SeekAnchor
  Drag drag = nullptr;         // nullptr: DragSelection
  Release shapeEnd = nullptr;  // nullptr: the shape goes on past the release
  Release release = nullptr;   // nullptr: nothing at the release
  Finish finish = nullptr;     // nullptr: nothing after the clean-up
  Release handOver = nullptr;  // nullptr: the tool's stroke stays in the list
  // The tool pans the drawing itself: the drags scroll at the canvas edges
  // only while it moves the drawing on the printed pages (option held).
  bool pansItself = false;
  // The press draws a working stroke: the edit and attribute palettes are
  // left as they are, so its hairline does not pass to the next shape.
  bool workingStroke = false;
  // The creation step chose the handle the drags move (the leader, the
  // pencil, the regular polygon): the creation tail leaves it.
  bool keepsHandle = false;
  // The stroke joins the selection it works on (the mirror axis), which its
  // press keeps.
  bool joinsSelection = false;
  // The press's line is a dimension's base or measuring line: the attribute
  // palette is left as it is, so its hairline and heads do not pass on.
  bool keepsAttributes = false;
};

// The drag steps (WDessin_Drag.cpp). The default search snaps to anchors;
// the rotation and the tools that pick the object to cut or measure look for
// an object, and those that draw the picking stroke as an object leave it
// out of the search.
bool SeekAnchor(WDessin&, std::int64_t px, std::int64_t py);
bool SeekAnchorBesideStroke(WDessin&, std::int64_t px, std::int64_t py);
bool SeekObject(WDessin&, std::int64_t px, std::int64_t py);
bool SeekObjectBesideStroke(WDessin&, std::int64_t px, std::int64_t py);
// The default drag moves or reshapes the selection, or stretches the
// marquee; the stroke's drag adds the pointer to the stroke.
Then DragSelection(WDessin&, const DragAt&);
Then DragStroke(WDessin&, const DragAt&);

// The end of the shapes drawn in one gesture (WDessin_Release.cpp).
void EndShape(WDessin&);

}  // namespace ToolSteps
