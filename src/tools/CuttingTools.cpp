// The cutting tools: cut lines and the scissors act on the object under
// their press; cut and extend, the chamfer and the fillet draw a thin
// stroke across the objects they join or cut, and act at its release.
#include "tools/CuttingTools.h"

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

bool PressCutLines(WDessin& d, const CanvasPoint&) { return CuttingTools::DoToolDecoupe(d); }
bool PressScissors(WDessin& d, const CanvasPoint&) { return CuttingTools::DoToolScissors(d); }

// The stroke: a working hairline, not selected.
Then CreateCutStroke(Creation& c) {
  c.w.Add_Line(
      c.x, c.y, c.x, c.y,
      ObjectStyle{
          .width = 0.0001, .lineColour = c.palette.lineColour, .lineHex = c.palette.lineHex});
  c.Added().isSelected = false;
  return Then::Tail;
}

// A stroke that never moved does nothing; one that did goes to the tool's
// finisher.
void ReleaseCutStrokeWith(WDessin& d, void (*finisher)(WDessin&)) {
  if (d.Liste_Objet[d.Dim_Liste]->Taille_Nulle()) {
    DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Truncate(d.Dim_Liste - 1);
    DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    d.Update_Mouse_Cursor();
  } else {
    finisher(d);
  }
  if (DocumentHost::instance().IsMenuChecked("WindowAttribut") && Module1::mAttribut_Palette)
    Module1::mAttribut_Palette->SetLSize(d.gesture.Pr_LSize);
  d.gesture.Fl_ObjetModif = false;
}

void ReleaseCutExtend(WDessin& d) { ReleaseCutStrokeWith(d, CuttingTools::DoToolIntersection); }
void ReleaseChamfer(WDessin& d) { ReleaseCutStrokeWith(d, CuttingTools::DoToolChanfrein); }
void ReleaseFillet(WDessin& d) { ReleaseCutStrokeWith(d, CuttingTools::DoToolConge); }

const ToolSteps::Steps kCutLines{.tool = Tool::CutLines, .press = PressCutLines};
const ToolSteps::Steps kScissors{.tool = Tool::Scissors, .press = PressScissors};
// Cut and extend's stroke leaves the edit and attribute palettes as they
// are: its hairline would pass to the next shape drawn.
const ToolSteps::Steps kCutExtend{.tool = Tool::CutExtend,
                                  .create = CreateCutStroke,
                                  .seek = ToolSteps::SeekObjectBesideStroke,
                                  .release = ReleaseCutExtend,
                                  .workingStroke = true};
const ToolSteps::Steps kChamfer{.tool = Tool::Chamfer,
                                .create = CreateCutStroke,
                                .seek = ToolSteps::SeekObjectBesideStroke,
                                .release = ReleaseChamfer};
const ToolSteps::Steps kFillet{.tool = Tool::Fillet,
                               .create = CreateCutStroke,
                               .seek = ToolSteps::SeekObjectBesideStroke,
                               .release = ReleaseFillet};

}  // namespace

namespace ToolFamilies {

void Register_Cutting() {
  Register_Rows({&kCutLines, &kScissors, &kCutExtend, &kChamfer, &kFillet});
}

}  // namespace ToolFamilies
