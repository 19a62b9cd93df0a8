// The release step of the Bezier tool: the first release turns the starting
// polygon into a curve, each later release fixes the moving anchor and adds
// the next one, and a double click or Control ends the curve, which joins
// the active layer as one undo step.
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Bezier.h"
#include "tools/ClickByClickTools.h"
#include "tools/ToolFinish.h"

void ClickByClick::DoToolBezier(WDessin& d, Clicks& clicks) {
  Guarded("WDessin:DoToolBezier", [&] {
    if (!ToolFinish::GestureShapePresent(d)) return;
    const std::int64_t a = d.Liste_Selected[1];
    if (!clicks.polygon) return;
    if (d.gesture.Fl_DoubleClick) clicks.polygon = false;
    if (ToolSupport::ControlDown()) clicks.polygon = false;

    if (clicks.polygon) {
      const Ref<Objet_Dessin> o = d.Liste_Objet[a];
      if (const Ref<Objet_Bezier> curve = o.as<Objet_Bezier>()) {
        curve->AddPoint();
        const long m = curve->mPtsX.LastIndex();
        if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = m - 1;
      } else if (o->Return_type() == 7) {
        const long n = o->LPointsX.LastIndex();
        ToolFinish::AddMovingPoint(*o);
        if (n == 1) {
          // The polygon of the first press becomes the curve.
          const Ref<Objet_Bezier> curve = Objet_Dessin::Make<Objet_Bezier>(o);
          curve->CreateFirstPoints(o->LPointsX, o->LPointsY);
          curve->isSelected = true;
          d.Adopt_Object(curve);
          DocumentEdit(d, DocumentEdit::Quiet).Put_Object(a, curve);
          d.Objects_Changed();
          if (DocumentHost::instance().IsMenuChecked("WindowsEdit") && Module1::mEdit_Palette) {
            Module1::mEdit_Palette->PolyEdit = nullptr;
            ToolFinish::ShowInEditPalette(d, curve);
            Module1::mEdit_Palette->SegmentEdit = curve->mPtsX.LastIndex() - 1;
          }
        }
      }
      return;
    }

    d.Efface_Tab_Attir();
    d.gesture.MMouseDown = 0;
    d.gesture.Fl_Create = false;
    const Ref<Objet_Dessin> o = d.Liste_Objet[a];
    if (const Ref<Objet_Bezier> curve = o.as<Objet_Bezier>()) {
      const long m = curve->mPtsX.LastIndex();
      if (m >= 9 && curve->mPtsX[m - 1] == curve->mPtsX[m - 4] &&
          curve->mPtsY[m - 1] == curve->mPtsY[m - 4]) {
        curve->mPtsX.Redim(m - 3);
        curve->mPtsY.Redim(m - 3);
      }
    } else {
      // Ended at the very first release: no curve exists yet. The starting
      // polygon stays as an open polygon, or goes when it has no size.
      ToolFinish::RemoveRepeatedPoints(*o);
      o->Min_Max();
      if (o->Taille_Nulle()) {
        {
          DocumentEdit edit(d, DocumentEdit::Quiet);
          edit.Take_Object(a);
          d.Objects_Changed();
          edit.Resize_Selection(0);
        }
        d.gesture.Objet_Drag = 0;
        if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        return;
      }
    }
    ToolFinish::PlaceInActiveLayer(d);
    ToolFinish::ClosingSteps(d);
  });
}
