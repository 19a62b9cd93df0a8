// Duplicate and move's command row and its tool: the circular duplication's
// centre, which waits beside the palette's tool for the next press or a
// typed point. Also the construction snaps and stretch the drawing's own
// gesture code reaches through its links.
#include "tools/MoveTools.h"

#include <memory>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Translation.h"
#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "document/DrawingCommands.h"
#include "document/DrawingTool.h"
#include "document/ToolLinks.h"
#include "document/WDessin.h"
#include "tools/ConstructionLines.h"
#include "tools/ToolFamilies.h"

namespace {

class CircularCentreTool : public DrawingTool {
 public:
  explicit CircularCentreTool(Tool::Id id) : DrawingTool(id) {}

  // The copies and the end of the operation make one undo step; the
  // operation has ended, and the prompt comes back with "Again".
  void Point(WDessin& d, double x, double y) override {
    {
      DocumentEdit edit(d);
      MoveTools::DoDuplicCircular(d, x, y);
      Module1::fl_MouseDown = false;
      d.gesture.MMouseDown = 0;
      MoveTools::End_Move(d);
    }
    // Kept alive by the drawing until the next one waits: this call is
    // still on the stack.
    if (d.Point_Tool() == this) d.Await_Point(nullptr);
    if (DialogMove::Instance().CheckBox3) MoveTools::DoMove(d);
  }

  // Nothing to end: the wait is given up, the drawing untouched.
  void Finish(WDessin& d) override { Cancel(d); }
  void Cancel(WDessin& d) override {
    if (d.Point_Tool() != this) return;
    d.Await_Point(nullptr);
    d.Update_Mouse_Cursor();
  }
};

std::unique_ptr<DrawingTool> MakeCircularCentre(Tool::Id id) {
  return std::make_unique<CircularCentreTool>(id);
}

}  // namespace

bool MoveTools::AwaitsCentre(const WDessin& d) {
  return dynamic_cast<const CircularCentreTool*>(d.Point_Tool()) != nullptr;
}

namespace ToolFamilies {

void Register_Move() {
  DrawingTool::Register(Tool::CircularCentre, MakeCircularCentre);
  using namespace Commands;
  using namespace Translation;
  using DrawingCommands::Cmd;
  using DrawingCommands::Do;
  // Start-up may run again (the application's own initialisation): the row
  // goes into the table once.
  static const bool registered = (DrawingCommands::Register({
                                      Cmd("ActionMoveandDuplicate", dc_MDuplicateandMove, "Cmd+M",
                                          Idle(Selection), Do(MoveTools::DoMove)),
                                  }),
                                  true);
  (void)registered;
}

void Register_Construction() {
  ToolLinks::links.perpendicular = ConstructionLines::Ligne_Perpendiculaire;
  ToolLinks::links.tangent = ConstructionLines::Ligne_Tangente;
}

}  // namespace ToolFamilies
