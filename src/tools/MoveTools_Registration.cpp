// Duplicate and move's command row, the press that places a circular
// duplication's centre, and the construction snaps and stretch the
// drawing's own gesture code reaches through its links.
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "document/DrawingCommands.h"
#include "document/ToolLinks.h"
#include "document/WDessin.h"
#include "tools/ConstructionLines.h"
#include "tools/MoveTools.h"
#include "tools/ToolFamilies.h"

namespace {

// The copies and the end of the operation make one undo step; the
// operation has ended, and the prompt comes back with "Again".
void PressDuplicCircular(WDessin& d, double x, double y) {
  {
    DocumentEdit edit(d);
    MoveTools::DoDuplicCircular(d, x, y);
    Module1::fl_MouseDown = false;
    d.gesture.MMouseDown = 0;
    MoveTools::End_Move(d);
  }
  d.gesture.Fl_DuplicCircular = false;
  if (DialogMove::Instance().CheckBox3) MoveTools::DoMove(d);
}

}  // namespace

namespace ToolFamilies {

void Register_Move() {
  ToolLinks::links.duplicCircular = PressDuplicCircular;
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
