// The Edit menu's own items: undo and redo, and the clipboard and delete
// commands with their guards.
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Undo_Data.h"

bool WDessin::EditClear() {
  return Guarded("WDessin:EditClear", false, [&] {
    Liste_Clear(true);
    return true;
  });
}

bool WDessin::EditCopy() {
  return Guarded("WDessin:EditCopy", false, [&] {
    // The text being edited takes its own copy.
    if (view_->EditField1Visible()) return false;
    Liste_Copy();
    return true;
  });
}

bool WDessin::EditCut() {
  return Guarded("WDessin:EditCut", false, [&] {
    if (view_->EditField1Visible() || gesture.MMouseDown != 0 ||
        Active_Tool().BetweenClicks(*this) || Active_Tool().Placing(*this))
      return false;
    Liste_Cut();
    return true;
  });
}

bool WDessin::EditPaste() {
  return Guarded("WDessin:EditPaste", false, [&] {
    if (view_->EditField1Visible()) {
      view_->RefreshCanvas();
      return false;
    }
    // Nothing pasted (an empty clipboard, a failure): no undo step.
    DocumentEdit edit(*this);
    const double factor = Liste_Paste(true);
    if (factor == 0) {
      edit.No_Step();
      return true;
    }
    // From one file of others into another: at the first's coordinates.
    double dx = 0, dy = 0;
    if (Paste_Keeps_File_Place(factor, dx, dy)) Liste_Move(dx, dy, false, false);
    return true;
  });
}

namespace {

// What undo and redo do after the drawing is rebuilt.
void AfterUndoOrRedo(WDessin& d) {
  d.snap.Last_Attirant = 0;
  d.snap.Last_Attirant2 = 0;
  d.update_BZoom();
  d.UpdateWPictAndRedraw();
  d.Efface_EditPalette(true);
  // The layers were rebuilt as new records: the windows' rows show the ones
  // that are gone.
  d.Show_Layers_Again();
}

}  // namespace

bool WDessin::EditUndo() {
  return Guarded("WDessin:EditUndo", false, [&] {
    // A shape under construction is not in the history yet: undo waits.
    if (drawing.Array_UndoData.LastIndex() >= 1 && !ShapeUnderConstruction()) {
      Lit_Undo();
      AfterUndoOrRedo(*this);
      // Back at the state the history started from, the drawing is as it
      // was opened or saved; one an import made is as it came in, unsaved.
      if (drawing.Array_UndoData.LastIndex() == 0 && !file.Unsaved_Origin) {
        file.Fl_Fichiermodifie = false;
        view_->SetDocumentEdited(false);
      } else if (!file.Fl_Fichiermodifie) {
        Mark_Modified();
      }
    } else {
      Services::instance().Beep();
    }
    Efface_Tab_Attir();
    return true;
  });
}

bool WDessin::EditRedo() {
  return Guarded("WDessin:ReUndo", false, [&] {
    if (!ShapeUnderConstruction()) {
      Lit_Redo();
      AfterUndoOrRedo(*this);
    } else {
      Services::instance().Beep();
    }
    Efface_Tab_Attir();
    return true;
  });
}
