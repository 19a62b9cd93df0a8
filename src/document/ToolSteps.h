// What each tool does to the drawing when the canvas is pressed, looked up
// by its number: the press of the tools that pick or act (the arrow, the
// cutting tools, the zoom, the hand, the rotation...) and the creation step
// of the drawing tools, which adds the tool's object at the press point. The
// tool's description (name, cursor, letter, options) is its record in
// core/ToolRecord.h; a new tool gets its record there and its steps here.
#pragma once

#include <cstdint>

#include "core/ToolId.h"
#include "document/CanvasPoint.h"

class WDessin;

namespace ToolSteps {

// A press that picks or acts: the press's answer (true lets the gesture go
// on to its drags and release).
using Press = bool (*)(WDessin&, const CanvasPoint& at);

// The creation step's context: the drawing, the tool, the press point in
// drawing units and the attribute palette's style (WDessin_ToolPress.cpp).
struct Creation;
// Whether the press goes on to the creation tail (selection, edit palette,
// attributes) or has ended with the step.
enum class Then { Tail, Done };
using Create = Then (*)(Creation&);

struct Steps {
  Tool::Id tool;
  Press press;    // nullptr: the tool draws or has its own press (text)
  Create create;  // nullptr: the tool adds nothing at the press
};

// The steps of a tool; nullptr for a number with none.
const Steps* Of(Tool::Id tool);

}  // namespace ToolSteps
