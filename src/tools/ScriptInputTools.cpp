// A script's requests for a line or a rectangle drawn by the user: the
// marker follows the drag and leaves the list at the release, which hands
// its ends to the waiting script.
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/ScriptEngine.h"
#include "document/WDessin.h"
#include "objects/Objet_Dessin.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The marker is thin, dark grey and not selected.
Then Marked(Creation& c) {
  c.Added().isSelected = false;
  c.w.script.LineInputMarker = c.w.Liste_Objet[c.w.Dim_Liste];
  return Then::Tail;
}

Then CreateLineMarker(Creation& c) {
  c.w.Add_Line(
      c.x, c.y, c.x, c.y,
      ObjectStyle{.width = 0.1, .lineColour = 250, .arrowAtStart = true, .arrowAtEnd = true});
  return Marked(c);
}

Then CreateRectangleMarker(Creation& c) {
  c.w.Add_Rect(c.x, c.y, c.x, c.y, ObjectStyle{.width = 0.1, .lineColour = 250, .fillColour = 250});
  return Marked(c);
}

// The run and its adoption make one whole step with the drag's end.
void HandOverScriptInput(WDessin& w) {
  DocumentEdit edit(w, DocumentEdit::NoRepaint);
  edit.Clear_Selection();
  ScriptEngine::instance().RunArmed(w);
  edit.Changed();
}

const ToolSteps::Steps kLineInput{
    .tool = Tool::LineInput, .create = CreateLineMarker, .handOver = HandOverScriptInput};
const ToolSteps::Steps kRectangleInput{
    .tool = Tool::RectangleInput, .create = CreateRectangleMarker, .handOver = HandOverScriptInput};

}  // namespace

namespace ToolFamilies {

void Register_ScriptInputs() { Register_Rows({&kLineInput, &kRectangleInput}); }

}  // namespace ToolFamilies
