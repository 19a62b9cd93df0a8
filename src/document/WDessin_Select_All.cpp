// Select all: every object of the layers selection reaches, and the Edit
// menu's command.
#include <QtGui/QCursor>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin_ToolSupport.h"

void WDessin::Select_All() {
  Guarded("WDessin:Select_All", [&] {
    DocumentEdit edit(*this);
    // The selection no longer holds a shape drawn with parallels.
    Active_Tool().Parallels().Drop();
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    edit.Resize_Selection(0);
    edit.Selection_Changed();
    for (std::int64_t k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
      const Ref<Layer>& l = drawing.Tab_Layers[k];
      const bool reached = ToolSupport::SelectableLayer(*this, k);
      for (std::int64_t j = l->first_object; j <= l->first_object + l->nombre_object - 1; ++j) {
        // Objects of layers selection no longer reaches leave the selection
        // too, so that no command acts on what the list does not hold.
        Liste_Objet[j]->isSelected = reached;
        if (!reached) continue;
        edit.Select_Append(j);
      }
    }
    Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
    Update_Mouse_Cursor();
  });
}

bool WDessin::EditSelectAll() {
  Guarded("WDessin:EditSelectAll", [&] {
    Select_All();
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  });
  return true;
}
