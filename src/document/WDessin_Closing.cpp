// Closing a drawing window: the save question, the texture and composed-line
// model windows, and detaching the window from the menus and palettes.
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentFiles.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "platform/DialogMemory.h"
#include "platform/Services.h"

bool WDessin::Event_CancelClosing(bool appQuitting) {
  // A script running in the drawing is stopped first, and the drawing
  // stays open with what it did: closing it is asked again once it ends.
  if (script.Scripter1.Running) {
    script.Scripter1.StopAsked = true;
    if (appQuitting) DocumentHost::instance().ShowCheckedPalettes();
    return true;
  }
  Services& ui = Services::instance();
  // What was typed in the layers window's page options, not yet committed,
  // is part of what the question below offers to save.
  if (DialogLayers* layers = Module1::mDialogLayers) layers->Copy_PageOptions(*this);
  Module1::fl_doActiv_WDessin = false;
  auto keepOpen = [&] {
    Module1::fl_doActiv_WDessin = true;
    return true;
  };
  // A question is about this drawing: it comes to the front first (a quit
  // asks about the drawings behind too).
  auto ask = [&](const QString& text, const QString& explanation, const QStringList& buttons,
                 int defaultIndex, int cancelIndex) {
    if (view_->IsVisible()) view_->ShowWindow();
    return ui.Ask(text, explanation, buttons, defaultIndex, cancelIndex);
  };

  // The window Edit > Textures... opened, known by its role, not by a name
  // a user's drawing may share. As a model window does, it offers to go on
  // editing; without a tile to store, it stays open with its edits.
  if (file.Texture_Edited >= 0) {
    const int answer =
        ask("This drawing is a texture.", "Do you want to store it among the textures?",
            {"Store", "Go on editing", "Discard"}, 0, 1);
    if (answer == 1) {
      // The quit stops here: the palettes meant to be on screen come back.
      if (appQuitting) DocumentHost::instance().ShowCheckedPalettes();
      return keepOpen();
    }
    if (answer == 0 && !DoSaveTexture()) return keepOpen();
  } else if (file.ComposedLine_ModelWindow && file.ComposedLine_Stored && !file.Fl_Fichiermodifie) {
    // Stored and not changed since: nothing to ask.
  } else if (file.ComposedLine_ModelWindow) {
    // Known by its role: a user's drawing named like a model window is an
    // ordinary drawing.
    const int answer = ask("This drawing is the model of a composite line.",
                           "Do you want to store it?", {"Store", "Go on editing", "Discard"}, 0, 1);
    if (answer == 1) {
      // The quit stops here: the palettes meant to be on screen come back.
      if (appQuitting) DocumentHost::instance().ShowCheckedPalettes();
      return keepOpen();
    }
    // A model that cannot be stored keeps its window, so that its edits
    // are not lost.
    if (answer == 0 && !Store_ComposedLineModel()) return keepOpen();
  } else {
    if (Dim_Liste > 0 && file.Fl_Fichiermodifie) {
      // Closing one window while the program goes on is no quit.
      const int answer =
          ask((appQuitting ? Translation::dc_Beforequitting() : Translation::dc_Beforeclosing())
                  .arg(file.WName),
              Translation::dc_ChangesLost(),
              {Translation::dc_Save(), Translation::dc_CancelButton(), Translation::dc_Dontsave()},
              0, 1);
      if (answer == 1) {
        // A shape being drawn between its clicks is work the user kept by
        // cancelling: the selection and the tool stay, or it would go.
        if (!ShapeUnderConstruction() && No_action_en_cours()) {
          Deselect_All(true);
          if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
        }
        // The quit stops here: the palettes meant to be on screen come back.
        if (appQuitting) DocumentHost::instance().ShowCheckedPalettes();
        return keepOpen();
      }
      // A dismissed save dialog or a failed write keeps the work: the window
      // stays open, which also stops a quit.
      if (answer == 0 && !DocumentFiles::links.Enregistre_Fichier(*this, false, false, false))
        return keepOpen();
    }
    Remember_For_Next_Opening();
  }

  Module1::fl_doActiv_WDessin = true;
  if (appQuitting) Module1::time_appQuitting = ui.Ticks();
  return false;
}

void WDessin::Remember_For_Next_Opening() const {
  if (!file.MyFile || Module1::fl_Conversion) return;
  DocumentHost::instance().RecordRecentFile(*file.MyFile);
  // Opened again, the drawing's window comes back as it is now.
  if (!file.Is_WLibrary)
    DialogMemory::RememberWindow(file.MyFile->absoluteFilePath(), view_->RestoredBounds());
}

void WDessin::Event_Closing() {
  // The menu item below holds this drawing: keep it alive to the end.
  const Ref<WDessin> keep = Self();
  // A script running in it stops at its next look, and leaves it as it is.
  if (script.Scripter1.Running) script.Scripter1.StopAsked = script.Scripter1.ClosedInRun = true;
  Guarded("WDessin:Close", [&] {
    // What was being drawn goes with the window, unfinished.
    if (ShapeUnderConstruction()) Cancel_Construction();
    Active_Tool().Leave(*this);
    Clear_Preview_Paralleles();
    // A window closed during a quit that another window then cancels must
    // still leave the menus and the front-window reference, so this runs
    // while quitting too.
    if (Module1::Activ_FDessin == this) {
      if (Services::instance().Ticks() - Module1::time_appQuitting > 30) {
        if (DialogLayers* layers = Module1::mDialogLayers)
          if (layers->PairShown() && layers->HasControls()) layers->Efface_Layers();
        if (Module1::mTools_Palette &&
            !Tool::Has(Module1::mTools_Palette->Tool_Selected, Tool::DrawsComposedLines))
          Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
      }
      Module1::Activ_FDessin = nullptr;
    }
    {
      DocumentEdit edit(*this, DocumentEdit::Quiet);
      edit.Set_Count(0);
      edit.Set_Selected_Count(0);
    }

    if (DocumentHost::instance().RemoveWindowItem(*this)) Module1::Nb_0penWindows -= 1;
    DocumentHost::instance().RefreshMenus();

    QMenu* layouts = DocumentHost::instance().Menu("MenuLayersLayout");
    const QList<QAction*> old = layouts->actions();
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
      layouts->removeAction(*it);
      delete *it;
    }
    QAction* none = DocumentHost::instance().NewLayoutItem(Translation::dc_Nolayout(), -1, layouts);
    none->setEnabled(false);
    layouts->addAction(none);
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  });
}
