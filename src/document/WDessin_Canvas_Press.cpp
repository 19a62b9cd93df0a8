// The canvas press and its forwarders: classifying a press (contextual,
// double click, click-click, a creation in progress), snapping it, and
// handing it to the current tool; the drag, release and double press pass
// on to the tool cycle.
#include <array>
#include <cstdlib>

#include "core/CursorId.h"
#include "core/ToolId.h"
#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Keys.h"

using ToolSupport::OneOf;

namespace {

// The objects a static parallel can take as its reference.
bool ParallelReference(const Ref<Objet_Dessin>& o) {
  return o.as<Objet_Line>() || o.as<Objet_Arc>() || o.as<Objet_Oval>() || o.as<Objet_Polygon>() ||
         o.as<Objet_Rect>() || o.as<Objet_RRect>() || o.as<Objet_Spline>();
}

}  // namespace

namespace {

// The press of each tool that picks or acts rather than draws; the drawing
// tools have none here and go on to the dimension steps and ClicWithDraw.
using ToolPress = bool (*)(WDessin&, std::int64_t x, std::int64_t y);

bool PressArrow(WDessin& w, std::int64_t x, std::int64_t y) {
  return w.DoToolSelectWithArrow(static_cast<double>(x) / w.Coef_Zoom,
                                 static_cast<double>(y) / w.Coef_Zoom);
}

ToolPress ToolPressOf(std::int64_t tool) {
  static const std::array<ToolPress, Tool::Count> table = [] {
    std::array<ToolPress, Tool::Count> t{};
    t[Tool::Arrow] = PressArrow;
    t[Tool::CutLines] = [](WDessin& w, std::int64_t, std::int64_t) { return w.DoToolDecoupe(); };
    t[Tool::Zoom] = [](WDessin& w, std::int64_t, std::int64_t) { return w.DoToolZoom(); };
    t[Tool::Parallels] = [](WDessin& w, std::int64_t, std::int64_t) { return w.PressParallels(); };
    t[Tool::Lasso] = [](WDessin& w, std::int64_t, std::int64_t) { return w.DoToolLasso(); };
    t[Tool::Hand] = [](WDessin& w, std::int64_t, std::int64_t) { return w.PressHand(); };
    t[Tool::Rotate] = [](WDessin& w, std::int64_t x, std::int64_t y) {
      return w.PressRotate(x, y);
    };
    t[Tool::DimensionRadius] = [](WDessin& w, std::int64_t, std::int64_t) {
      return w.InitToolCot_R_D();
    };
    t[Tool::DimensionDiameter] = t[Tool::DimensionRadius];
    t[Tool::Scissors] = [](WDessin& w, std::int64_t, std::int64_t) { return w.DoToolScissors(); };
    return t;
  }();
  if (tool < 0 || tool >= Tool::Count) return nullptr;
  return table[static_cast<std::size_t>(tool)];
}

}  // namespace

bool WDessin::Canvas1_MouseDown(std::int64_t x, std::int64_t y, bool contextual) {
  return Guarded("WDessin:Canvas1MouseDown", false, [&]() -> bool {
    // A contextual press belongs to the contextual menu, unless it is the
    // second click of a click-click action.
    if (MMouseDown == 0 && (ToolSupport::ControlDown() || contextual)) return false;

    arrowHold_ = false;
    // A lasso outline whose release never came goes before a new gesture.
    if (MMouseDown == 0 && lassoOutline_ != 0) Drop_Lasso_Outline();
    // So do parallels shown by a gesture that never ended.
    if (MMouseDown == 0) Clear_Preview_Paralleles();
    Fl_KeyOptionDown = Keys::IsAlt_Option_Command_KeyDown();
    Module1::XP = -1;
    Module1::YP = -1;
    XPre = x;
    YPre = y;

    if (Fl_PasteSpecial) {
      Fl_PasteSpecial = false;
      Liste_Paste_Special();
      return false;
    }

    // A double click is two presses close in time and in place: presses
    // far apart are two clicks, however quick.
    Last_Time = Module1::Time0;
    Module1::Time0 = Services::instance().Ticks();
    const std::int64_t near = Services::instance().DoubleClickDistance();
    Fl_DoubleClick = Module1::Time0 - Last_Time <= 30 && std::abs(x - lastPressX_) <= near &&
                     std::abs(y - lastPressY_) <= near;
    lastPressX_ = x;
    lastPressY_ = y;

    const std::int64_t tool = ToolSupport::Tool();
    const std::int64_t id = Module1::IDCursor;
    if ((OneOf(id, {Cursor::Cross, Cursor::Parallels, Cursor::CrossCentre, Cursor::CrossDiameter,
                    Cursor::CrossThreePoints}) &&
         tool != Tool::Text) ||
        id == Cursor::CutExtend)
      Fl_ClicClicLocal = Module1::fl_ClicClic;
    else
      Fl_ClicClicLocal = false;

    MMouseDown += 1;
    Module1::fl_MouseDown = true;

    // A multi-press creation takes its further presses itself.
    if (Fl_Polygone && OneOf(tool, {Tool::Circle3Points, Tool::Arc3Points, Tool::Polygon,
                                    Tool::Spline, Tool::Bezier}))
      return true;
    if (Fl_Arc && OneOf(tool, {Tool::ArcCentreRadius, Tool::Arc3Points, Tool::ArcDiameter,
                               Tool::ArcEllipse, Tool::TextWithLine, Tool::TextWithSpline}))
      return true;

    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();

    // The second press of a click-click action: its release finishes it.
    if (MMouseDown != 1) return true;

    Objet_Drag = 0;
    Geometrie::M_x = static_cast<double>(x) / Coef_Zoom;
    Geometrie::M_y = static_cast<double>(y) / Coef_Zoom;
    fl_scale_selected = false;

    // Option or Command on a corner of the selection's frame scales it.
    if (tool == Tool::Arrow && Keys::IsAlt_Option_Command_KeyDown() &&
        (NbSelected >= 2 ||
         (NbSelected == 1 && Liste_Objet[Liste_Selected[1]].as<Objet_BasePolygon>()))) {
      // The frame is the selection's bounds now, as the corner markers show.
      Calcul_RectSelect(true);
      const Ref<Objet_Dessin>& frame = Liste_Objet[0];
      if (frame->Clic_On_Poignees(Geometrie::M_x - deltax, Geometrie::M_y - deltay, sensitivity)) {
        // A turned frame reports its corner by number alone, which names no
        // point pair: only a corner given as two point indices is taken.
        const std::int64_t i = frame->x_modif;
        const std::int64_t j = frame->y_modif;
        if (i >= 0 && i <= frame->LPointsX.LastIndex() && j >= 0 &&
            j <= frame->LPointsY.LastIndex()) {
          Geometrie::M_x = frame->LPointsX[i] + deltax;
          Geometrie::M_y = frame->LPointsY[j] + deltay;
          Module1::XP = Geometrie::M_x - deltax;
          Module1::YP = Geometrie::M_y - deltay;
          fl_scale_selected = true;
          return true;
        }
        frame->isModif = false;
      }
    }

    if (Fl_DuplicCircular) {
      Find_Ancrage(x, y, true);
      view_->RefreshCanvas();
      if (!FlTrouvePoint) Attirance_Grille();
    } else if (Fl_SelectSpecial ||
               OneOf(id, {Cursor::Magnifier, Cursor::OpenHand, Cursor::Lasso})) {
      // No snapping: the zoom, hand and lasso tools and a select-special
      // pick take the raw pointer.
    } else if (OneOf(id, {Cursor::Select, Cursor::CutExtend, Cursor::Parallels, Cursor::Cutting})) {
      Find_Ancrage(x, y, true);
      Find_Objet(x, y, true);
      if (!FlTrouvePoint) Attirance_Grille();
    } else {
      Find_Ancrage(x, y, true);
      if (!FlTrouvePoint) Attirance_Grille();
      Hold_Perpendicular_From_Middle();
    }

    Module1::XMDown = Geometrie::M_x - deltax;
    Module1::YMDown = Geometrie::M_y - deltay;
    Module1::MDx = x;
    Module1::MDy = y;
    Affiche_MousePosition();

    if (Fl_DuplicCircular) {
      {
        // The copies and the end of the operation make one undo step.
        DocumentEdit edit(*this);
        DoDuplicCircular(Geometrie::M_x - deltax, Geometrie::M_y - deltay);
        Module1::fl_MouseDown = false;
        MMouseDown = 0;
        End_Move();
      }
      // The operation has ended: the prompt comes back with "Again".
      Fl_DuplicCircular = false;
      if (DialogMove::Instance().CheckBox3) DoMove();
      return false;
    }

    if (Fl_SelectSpecial) {
      Objet_Drag = 0;
      Module1::XP = Geometrie::M_x - deltax;
      Module1::YP = Geometrie::M_y - deltay;
      const Ref<Objet_Dessin>& r = Liste_Objet[0];
      r->LPointsX[0] = Module1::XP;
      r->LPointsY[0] = Module1::YP;
      r->LPointsX[1] = Module1::XP;
      r->LPointsY[1] = Module1::YP;
      r->isModif = true;
      r->isSelected = false;
      r->x_modif = 1;
      r->y_modif = 1;
      return true;
    }

    First_Attirant = Last_Attirant;

    if (const ToolPress press = ToolPressOf(tool)) return press(*this, x, y);

    if (!FlTrouvePoint) Attirance_Grille();

    if (Fl_CoteS) {
      Fini_CoteSimple();
      Module1::XP = Geometrie::M_x;
      Module1::YP = Geometrie::M_y;
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      UpdateWPictAndRedraw();
      if (Fl_CoteM) return false;
      if (Fl_DoPeriodicSave) DoPeriodicSave();
      if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      return false;
    }
    if (Fl_CoteM) {
      if (Fl_DoubleClick || ToolSupport::ControlDown()) {
        End_CoteChain();
        if (Fl_DoPeriodicSave) DoPeriodicSave();
      } else {
        Continue_CoteLineaire();
        Module1::XP = Geometrie::M_x;
        Module1::YP = Geometrie::M_y;
      }
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      UpdateWPictAndRedraw();
      if (!Fl_Create && Module1::fl_SelectOneTime)
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      return false;
    }
    if (Fl_Cote_Angulaire) {
      Fini_Cote_Angulaire();
      Module1::XP = Geometrie::M_x;
      Module1::YP = Geometrie::M_y;
      if (Fl_DoPeriodicSave) DoPeriodicSave();
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      UpdateWPictAndRedraw();
      return false;
    }
    if (tool == Tool::Text) return ClicWithText();
    return ClicWithDraw();
  });
}

bool WDessin::PressParallels() {
  if (Module1::g_para_modeStatic == 0) {
    MMouseDown = 0;
    Module1::fl_MouseDown = false;
    return DoToolParallel();
  }
  Deselect_All(false);
  Do_Find_Object_Clicked(1);
  if (NbSelected > 0) {
    Ref_Perp = Liste_Selected[1];
    // The reference is the object picked, whatever the snap search
    // last named.
    const Ref<Objet_Dessin> reference = Liste_Objet[Ref_Perp];
    reference->isSelected = false;
    DocumentEdit(*this, DocumentEdit::Quiet).Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
    if (ParallelReference(reference)) {
      const Ref<Objet_Dessin>& r = Liste_Objet[0];
      r->LPointsX[0] = Module1::XMDown;
      r->LPointsY[0] = Module1::YMDown;
      r->LPointsX[1] = Module1::XMDown;
      r->LPointsY[1] = Module1::YMDown;
      Objet_Drag = 0;
      Fl_Create = true;
      return true;
    }
  }
  DocumentEdit(*this, DocumentEdit::Quiet).Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
  MMouseDown = 0;
  Objet_Drag = -1;
  Module1::fl_MouseDown = false;
  ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  Update_Mouse_Cursor();
  return false;
}

bool WDessin::PressHand() {
  Module1::XP = Geometrie::M_x - deltax;
  Module1::YP = Geometrie::M_y - deltay;
  Module1::Display_Cursor(Cursor::ClosedHand);
  if (Fl_KeyOptionDown) Deselect_All(true);
  return true;
}

bool WDessin::PressRotate(std::int64_t x, std::int64_t y) {
  if (NbSelected == 0 || ToolSupport::ShiftOrKey39Down()) {
    Drop_Rotation_Preview();
    return DoToolSelectWithArrow(static_cast<double>(x) / Coef_Zoom,
                                 static_cast<double>(y) / Coef_Zoom);
  }
  Fl_ToolRotation += 1;
  return DoToolRotation(Module1::XMDown, Module1::YMDown);
}

void WDessin::Canvas1_MouseDrag(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1MouseDrag", [&] {
    if (ArrowPressHeld(x, y)) return;
    if (x == XPre && y == YPre) return;
    XPre = x;
    YPre = y;
    if (ToolSupport::Tool() == Tool::Arrow && !view_->MouseButtonDown()) return;
    if (!Fl_ClicClicLocal) DoMouseDrag(x, y);
    if (w_Data_Prefs->fl_Rulers && !Is_WLibrary) {
      view_->RulerMousePosition(true, static_cast<int>(x), 0);
      view_->RulerMousePosition(false, 0, static_cast<int>(y));
    }
    view_->RefreshCanvas();
  });
}

void WDessin::Canvas1_MouseUp(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1MouseUp", [&] {
    arrowHold_ = false;
    fl_Draw_Zero = false;
    fl_Draw_NewHandle = true;
    FlDes_Ancrage = false;
    Fl_LiveSelection = false;
    Liste_PreviewSelected.clear();
    Liste_PreviewDeselected.clear();
    if (Fl_PopUpMenu) {
      Update_Mouse_Cursor();
      Fl_PopUpMenu = false;
      Efface_Tab_Attir();
      MMouseDown = 0;
    } else {
      DoMouseUp(x, y);
    }
    // A release that did not end the lasso (the press was cut short)
    // still takes its outline away.
    if (lassoOutline_ != 0 && MMouseDown == 0) Drop_Lasso_Outline();
  });
}

void WDessin::Canvas1_DoublePressed(std::int64_t x, std::int64_t y) {
  Guarded("WDessin:Canvas1DoublePressed", [&] {
    Fl_DoubleClick = true;
    DoMouseUp(x, y);
  });
}
