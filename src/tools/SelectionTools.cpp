// The arrow: its press selects under the pointer and prepares the drag (a
// move, a handle, or the marquee); after the release the marquee selects,
// the selection's frame scales it, or the stretch ends.
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"

namespace {

bool PressArrow(WDessin& w, const CanvasPoint& at) { return w.DoToolSelectWithArrow(at.x, at.y); }

const ToolSteps::Steps kArrow{
    .tool = Tool::Arrow, .press = PressArrow, .finish = ToolSteps::FinishArrow};

}  // namespace

namespace ToolFamilies {

void Register_Selection() { Register_Rows({&kArrow}); }

}  // namespace ToolFamilies
