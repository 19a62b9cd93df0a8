// A drawing window becoming, and ceasing to be, the active window: the front
// drawing that the palettes and menus follow, and the editing-time clock.
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/Attir_Palette.h"
#include "document/DialogLayers.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WMousePosition.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

void WDessin::Show_Own_Units() {
  if (Module1::Activ_FDessin != this) return;
  if (Module1::mEdit_Palette)
    Module1::mEdit_Palette->Apply_Title(file.w_Data_Prefs->fl_Affiche_Unite,
                                        file.w_Data_Prefs->unite);
  if (DocumentHost::instance().IsMenuChecked("WindowsMouseposition") && Module1::mWMousePosition)
    Module1::mWMousePosition->update_unitLabels(Module1::string_Unite(file.w_Data_Prefs->unite));
}

void WDessin::Show_Own_Scale() {
  file.w_Data_Prefs->echelle = drawing.Actif_Layer <= drawing.Tab_Layers.LastIndex()
                                   ? drawing.Tab_Layers[drawing.Actif_Layer]->Scale
                                   : 1;
  if (Module1::Activ_FDessin == this) Show_Scale_Field(QString::number(file.w_Data_Prefs->echelle));
  if (RulersShown() && Ruler_Reading() != rulersDrawn_) Redraw_Rulers();
}

void WDessin::Event_Activated() {
  Guarded("WDessin:Activate", [&] {
    if (Module1::fl_AppIsQuitting) return;
    if (file.Is_WLibrary) {
      view_->HideWindow();
      return;
    }
    file.Actived_Time = Services::instance().Ticks() / 60;
    file.Fl_isActive = true;
    const std::int64_t cursor = Module1::cur_Cursor;
    Module1::cur_Cursor = 0;
    Module1::Display_Cursor(cursor);
    if (Module1::Activ_FDessin == this) return;

    // The canvas's picture follows every change told to the drawing, and a
    // paint looks again at the application's settings it was drawn with:
    // what changed while the window was behind is redrawn there, and
    // nothing else.
    Module1::Activ_FDessin = this;
    Show_Own_Units();
    if (!Module1::fl_AppIsQuitting) {
      if (Module1::mAttir_Palette) Module1::mAttir_Palette->RepaintButtons();
      if (Module1::mLittle_Attir_Palette) Module1::mLittle_Attir_Palette->Update();
    }
    if (NbSelected != 0) {
      Expand_Attribut_and_Edit_Palette();
      const Ref<Objet_Dessin>& last = Liste_Objet[Liste_Selected[NbSelected]];
      last->Affiche_Donnees(file.w_Data_Prefs->unite,
                            Numbers::ToInt64(file.w_Data_Prefs->unite_Angle),
                            file.w_Data_Prefs->nb_virgule, display.dx_origine, display.dy_origine,
                            file.w_Data_Prefs->fl_invert_Y_axis);
      last->Affiche_Attributs();
      gesture.Num_Displayed = NbSelected;
      if (Module1::mEdit_Palette)
        Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
    } else {
      Efface_EditPalette(true);
    }
    Show_Own_Scale();
    if (DialogLayers* layers = Module1::mDialogLayers)
      if (layers->PairShown() && !layers->Fl_ColorPalette) layers->Update();

    for (const Ref<Layer>& layer : drawing.Tab_Layers) {
      if (layer->Fl_Actif) {
        SetTitle(file.WName + "-" + layer->NameLayer);
        break;
      }
    }

    DocumentHost::instance().CheckWindowItem(*this);

    if (file.w_Data_Prefs->fl_Grid_Isometric != Module1::g_Data_Prefs->fl_Grid_Isometric) {
      if (file.w_Data_Prefs->fl_Grid_Isometric) {
        if (Module1::Tab_ConstrainAngle_niso.empty()) {
          Module1::Tab_ConstrainAngle_niso = Module1::Tab_ConstrainAngle;
          Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 30, 90, 150};
        }
      } else if (!Module1::Tab_ConstrainAngle_niso.empty()) {
        Module1::Tab_ConstrainAngle = Module1::Tab_ConstrainAngle_niso;
        Module1::Tab_ConstrainAngle_niso.clear();
      }
    }
    // The snap palettes show the snap flags here once they exist.
    Update_Mouse_Cursor();
    Update_Menu_Views();
    Update_Menu_LayersLayout();
    update_command_line(false);
    if (DocumentHost::instance().IsMenuChecked("WindowsCommandLine")) {
      update_command_line(true);
      Command_Of_Chosen_Tool();
    }
    view_->RefreshStatusBar();
    DocumentHost::instance().RefreshMenus();
    // A reminder that came while the drawing was behind.
    Ask_Waiting_PeriodicSave();
  });
  // Once the activation is over, with the palettes following this window:
  // a file changed on disk meanwhile is asked about over it.
  QTimer::singleShot(0, [drawing = weak_from_this()] {
    if (const std::shared_ptr<WDessin> d = drawing.lock())
      Guarded("WDessin:Activate", [&] { d->Notice_File_On_Disk(); });
  });
}

void WDessin::Event_Deactivated() {
  Guarded("WDessin:Deactivate", [&] {
    file.Fl_isActive = false;
    if (file.Actived_Time > 0) {
      file.Elapsed_Time = Numbers::ToInt64(static_cast<double>(file.Elapsed_Time) +
                                           static_cast<double>(Services::instance().Ticks()) / 60 -
                                           static_cast<double>(file.Actived_Time));
      file.Actived_Time = -1;
    }
    Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  });
}
