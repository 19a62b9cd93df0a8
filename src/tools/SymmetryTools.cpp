// The mirror axis: a line drawn over the selection, which leaves the list at
// its release and mirrors the selection about it.
#include "tools/SymmetryTools.h"

#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The mirror axis joins the selection it will mirror.
Then CreateSymmetryAxis(Creation& c) {
  c.w.Add_Line(c.x, c.y, c.x, c.y, ObjectStyle{.width = 0.1, .lineColour = 250});
  c.Added().isSelected = false;
  c.Added().APointille(true, {40, 10, 1, 10});
  c.w.script.LineInputMarker = c.w.Liste_Objet[c.w.Dim_Liste];
  return Then::Tail;
}

// The mirror changes the selected objects in place (an elliptic arc is
// replaced at its index): a step the cached picture follows.
void HandOverMirrorAxis(WDessin& w) {
  DocumentEdit edit(w, DocumentEdit::NoRepaint);
  // The axis, appended last to the selection by its press, leaves it.
  if (w.NbSelected > 0) edit.Resize_Selection(w.NbSelected - 1);
  Symmetry::DoSymetrie(w);
}

const ToolSteps::Steps kSymmetryAxis{.tool = Tool::SymmetryAxis,
                                     .create = CreateSymmetryAxis,
                                     .handOver = HandOverMirrorAxis,
                                     .joinsSelection = true};

}  // namespace

namespace ToolFamilies {

void Register_Symmetry() { Register_Rows({&kSymmetryAxis}); }

}  // namespace ToolFamilies
