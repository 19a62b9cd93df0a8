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
#include "tools/ClickByClickTools.h"
#include "tools/ToolFinish.h"

void ClickByClick::DoToolPolygone(WDessin& d, Clicks& clicks) {
  Guarded("WDessin:DoToolPolygone", [&] {
    const Tool::Id T = ToolSupport::Tool();
    if (!ToolFinish::GestureShapePresent(d)) return;
    const Ref<Objet_Dessin> P = d.Liste_Objet[d.Liste_Selected[1]];
    const long m = P->LPointsX.LastIndex();

    if ((T == Tool::Circle3Points || T == Tool::Arc3Points) && clicks.polygon) {
      Attribut_Palette& pal = Attribut_Palette::Current();
      if (P->Taille_Nulle()) {
        d.Efface_Tab_Attir();
        d.gesture.MMouseDown = 0;
        clicks.polygon = false;
        d.gesture.Fl_Create = false;
        {
          DocumentEdit edit(d, DocumentEdit::Quiet);
          edit.Take_Object(d.Liste_Selected[1]);
          d.Objects_Changed();
          edit.Resize_Selection(0);
        }
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        d.Update_Mouse_Cursor();
      } else if (m != 1) {
        // Third click: the construction polygon gives way to the shape,
        // which is made: nothing stays under construction.
        d.Efface_Tab_Attir();
        d.gesture.MMouseDown = 0;
        clicks.polygon = false;
        d.gesture.Fl_Create = false;
        {
          DocumentEdit edit(d, DocumentEdit::Quiet);
          edit.Take_Object(d.Liste_Selected[1]);
          d.Objects_Changed();
          edit.Select_Take(2);
        }
        if (d.Preview_Paralleles_Holds()) ToolFinish::HandOverParallels(d, false);
        ToolFinish::PlaceInActiveLayer(d);
        ToolFinish::PlacedStep(d);
        d.snap.Last_Attirant = 0;
        d.snap.Last_Attirant2 = 0;
      } else {
        ToolFinish::AddMovingPoint(*P);
        const ObjectStyle palette = d.Style_FromAttributes();
        DocumentEdit edit(d, DocumentEdit::Quiet);
        if (T == Tool::Circle3Points)
          d.Add_Oval(0, 0, 0, 0, palette);
        else
          d.Add_Arc(P->LPointsX[0], P->LPointsY[0], 0, 0, 0, 0, palette);
        const Ref<Objet_Dessin> C = d.Liste_Objet[d.Dim_Liste];
        ToolFinish::PaletteStyle(*C, pal);
        C->isSelected = true;
        C->isModif = true;
        d.gesture.Fl_Create = true;
        edit.Resize_Selection(2);
        edit.Select_At(2, d.Dim_Liste);
        d.snap.Last_Attirant = 0;
        d.snap.Last_Attirant2 = 0;
      }
      return;
    }

    if (d.gesture.Fl_DoubleClick) clicks.polygon = false;
    if (m > 0 && P->LPointsX[m] == P->LPointsX[0] && P->LPointsY[m] == P->LPointsY[0])
      clicks.polygon = false;
    if (ToolSupport::ControlDown()) clicks.polygon = false;

    if (clicks.polygon) {
      ToolFinish::AddMovingPoint(*P);
      return;
    }

    d.Efface_Tab_Attir();
    d.gesture.MMouseDown = 0;
    d.gesture.Fl_Create = false;
    if (d.Preview_Paralleles_Holds()) ToolFinish::HandOverParallels(d, true);
    ToolFinish::RemoveRepeatedPoints(*P);
    if (d.NbSelected >= 1) {
      const Ref<Objet_Dessin> Q = d.Liste_Objet[d.Liste_Selected[1]];
      if (!Q->Taille_Nulle()) {
        ToolFinish::PlaceInActiveLayer(d);
        if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = 1;
        ToolFinish::ShowInEditPalette(d, Q);
        d.gesture.Num_Displayed = 1;
        ToolFinish::PlacedStep(d);
      }
    }
    if (d.gesture.Fl_DoPeriodicSave) d.DoPeriodicSave();
    if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  });
}
