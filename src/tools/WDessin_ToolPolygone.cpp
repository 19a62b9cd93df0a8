// The release step of the polygon tool and of the circle and arc by three
// points, which gather their points in a construction polygon: each release
// adds the next vertex, and the end (a double click, a click on the first
// vertex, Control, or the third point) files the shape into the active
// layer as one undo step.
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "tools/ToolFinish.h"

void WDessin::DoToolPolygone() {
  Guarded("WDessin:DoToolPolygone", [&] {
    const Tool::Id T = ToolSupport::Tool();
    if (!ToolFinish::GestureShapePresent(*this)) return;
    const Ref<Objet_Dessin> P = Liste_Objet[Liste_Selected[1]];
    const long m = P->LPointsX.LastIndex();

    if ((T == Tool::Circle3Points || T == Tool::Arc3Points) && gesture.Fl_Polygone) {
      Attribut_Palette& pal = Attribut_Palette::Current();
      if (P->Taille_Nulle()) {
        Efface_Tab_Attir();
        gesture.MMouseDown = 0;
        gesture.Fl_Polygone = false;
        gesture.Fl_Create = false;
        {
          DocumentEdit edit(*this, DocumentEdit::Quiet);
          edit.Take_Object(Liste_Selected[1]);
          Objects_Changed();
          edit.Resize_Selection(0);
        }
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        Update_Mouse_Cursor();
      } else if (m != 1) {
        // Third click: the construction polygon gives way to the shape.
        Efface_Tab_Attir();
        gesture.MMouseDown = 0;
        gesture.Fl_Polygone = false;
        {
          DocumentEdit edit(*this, DocumentEdit::Quiet);
          edit.Take_Object(Liste_Selected[1]);
          Objects_Changed();
          edit.Select_Take(2);
        }
        if (Preview_Paralleles_Holds()) ToolFinish::HandOverParallels(*this, false);
        ToolFinish::PlaceInActiveLayer(*this);
        ToolFinish::PlacedStep(*this);
        snap.Last_Attirant = 0;
        snap.Last_Attirant2 = 0;
      } else {
        ToolFinish::AddMovingPoint(*P);
        const ObjectStyle palette = Style_FromAttributes();
        DocumentEdit edit(*this, DocumentEdit::Quiet);
        if (T == Tool::Circle3Points)
          Add_Oval(0, 0, 0, 0, palette);
        else
          Add_Arc(P->LPointsX[0], P->LPointsY[0], 0, 0, 0, 0, palette);
        const Ref<Objet_Dessin> C = Liste_Objet[Dim_Liste];
        ToolFinish::PaletteStyle(*C, pal);
        C->isSelected = true;
        C->isModif = true;
        gesture.Fl_Create = true;
        edit.Resize_Selection(2);
        edit.Select_At(2, Dim_Liste);
        snap.Last_Attirant = 0;
        snap.Last_Attirant2 = 0;
      }
      return;
    }

    if (gesture.Fl_DoubleClick) gesture.Fl_Polygone = false;
    if (m > 0 && P->LPointsX[m] == P->LPointsX[0] && P->LPointsY[m] == P->LPointsY[0])
      gesture.Fl_Polygone = false;
    if (ToolSupport::ControlDown()) gesture.Fl_Polygone = false;

    if (gesture.Fl_Polygone) {
      ToolFinish::AddMovingPoint(*P);
      return;
    }

    Efface_Tab_Attir();
    gesture.MMouseDown = 0;
    gesture.Fl_Create = false;
    if (Preview_Paralleles_Holds()) ToolFinish::HandOverParallels(*this, true);
    ToolFinish::RemoveRepeatedPoints(*P);
    if (NbSelected >= 1) {
      const Ref<Objet_Dessin> Q = Liste_Objet[Liste_Selected[1]];
      if (!Q->Taille_Nulle()) {
        ToolFinish::PlaceInActiveLayer(*this);
        if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = 1;
        ToolFinish::ShowInEditPalette(*this, Q);
        gesture.Num_Displayed = 1;
        ToolFinish::PlacedStep(*this);
      }
    }
    if (gesture.Fl_DoPeriodicSave) DoPeriodicSave();
    if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  });
}
