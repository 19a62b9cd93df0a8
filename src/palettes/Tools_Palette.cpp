/*
 * Records a tool change: the old number must reach Before first, and a refusal leaves both numbers
 * as they were.
 */
#include "palettes/Tools_Palette.h"

#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/Services.h"

void Tools_Palette::DoSelectTools(std::int64_t tool) {
  WDessin* front = Module1::Activ_FDessin;
  if (!front || !front->No_action_en_cours()) {
    Services::instance().Beep();
    return;
  }
  Before = Tool_Selected;
  Tool_Selected = tool;
  front->fl_drawingPrintArea = false;
}
