// The steps of the drawing window's key handler (WDessin_Canvas_Keys.cpp):
// alignment and the perpendicular reference with Shift, numbers typed for
// the edit palette's length, the arrow nudge, Tab and Option-Tab, and the
// arrows that step the active layer, page or layout.
#include <QtGui/QCursor>
#include <algorithm>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingCommands.h"
#include "document/Layer.h"
#include "document/LittleDialogLayers.h"
#include "document/WDessin.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "platform/Numbers.h"

namespace {

bool KeysEditPaletteInUse() { return DocumentHost::instance().IsMenuChecked("WindowsEdit"); }

// Whether object i lies on a shown layer; a layer number the table does not
// have counts as hidden.
bool KeysOnShownLayer(const WDessin& d, std::int64_t i) {
  const std::int64_t layer = d.Liste_Objet[i]->Num_Layer;
  return layer >= 0 && layer <= d.drawing.Tab_Layers.LastIndex() &&
         d.drawing.Tab_Layers[layer]->Fl_Visible;
}

}  // namespace

void WDessin::Arm_Key_Timer() {
  display.TimerKeypressed.RunMode = TimerState::Multiple;
  display.TimerKeypressed.Period = 100;
  display.TimerKeypressed.Restart();
  view_->TimersChanged();
}

void WDessin::Key_Shift(int code, const QString& key) {
  if (code >= 28 && code <= 31) {
    // Aligning needs two objects, and none of them half drawn.
    if (NbSelected > 1 && !ShapeUnderConstruction()) {
      static const char* const kItems[] = {"AlignLeft", "AlignRight", "AlignTop", "AlignBottom"};
      DrawingCommands::Run(*this, QString::fromLatin1(kItems[code - 28]));
    }
  } else if (key == QLatin1String("p") || key == QLatin1String("P")) {
    snap.Ref_Perp_Abs = snap.Fl_Perpendiculaire ? snap.Ref_Perp : 0;
  }
}

void WDessin::Key_Into_Length(const QString& key) {
  static const QString kNumberCharacters = QStringLiteral("=+-*/.,0123456789()");
  if (key.size() != 1 || !kNumberCharacters.contains(key)) return;
  Edit_Palette* palette = Module1::mEdit_Palette;
  if (!palette || palette->Height < 1 || !KeysEditPaletteInUse()) return;
  if (gesture.Num_Displayed < 1 || gesture.Num_Displayed > NbSelected) return;
  const std::int64_t shown = Liste_Selected[gesture.Num_Displayed];
  if (shown < 1 || shown > Dim_Liste) return;
  const Objet_Dessin& o = *Liste_Objet[shown];
  // Lines and point lists (composed lines and Bezier curves among them) have
  // a length to type.
  if (!dynamic_cast<const Objet_Line*>(&o) && !dynamic_cast<const Objet_Polygon*>(&o)) return;
  palette->view().ShowWindow();
  palette->EditField7.Text += key;
  palette->Refresh();
  palette->view().FocusField(QStringLiteral("EditField7"), 255, 0);
}

void WDessin::Key_Nudge(int code) {
  double dx = 0;
  double dy = 0;
  switch (code) {
    case 28:
      dx = -gesture.dMoveArrow;
      gesture.code_KeyDown = 123;
      break;
    case 29:
      dx = gesture.dMoveArrow;
      gesture.code_KeyDown = 124;
      break;
    case 30:
      dy = -gesture.dMoveArrow;
      gesture.code_KeyDown = 126;
      break;
    default:
      dy = gesture.dMoveArrow;
      gesture.code_KeyDown = 125;
      break;
  }
  // The run of nudges takes its one undo step when the arrow is let go.
  DocumentEdit edit(*this, DocumentEdit::NoUndo);
  for (std::int64_t i = 1; i <= NbSelected; ++i) Liste_Objet[Liste_Selected[i]]->Deplace(dx, dy);
  edit.Selection_Touched();
}

void WDessin::Key_Tab(bool option) {
  DocumentEdit edit(*this, DocumentEdit::NoUndo);
  if (option) {
    std::int64_t s = Liste_Selected[NbSelected];
    Deselect_All(true);
    // One turn of the list at most: with every object on a hidden layer the
    // selection stays empty.
    for (std::int64_t k = 0; k < Dim_Liste; ++k) {
      s = s + 1 > Dim_Liste ? 1 : s + 1;
      if (KeysOnShownLayer(*this, s)) {
        Selectionne_Objet(s, false);
        break;
      }
    }
  }
  if (NbSelected <= 0) return;
  Calcul_RectSelect(true);
  const Objet_Dessin& box = *Liste_Objet[0];
  const double z = display.Coef_Zoom;
  if (!(z > 0) || box.LPointsX.LastIndex() < 1 || box.LPointsY.LastIndex() < 1) return;
  const double w = view_->CanvasWidth();
  const double h = view_->CanvasHeight();
  const double x = (box.LPointsX[0] + box.LPointsX[1]) * 0.5 - w / z * 0.5;
  const double y = (box.LPointsY[0] + box.LPointsY[1]) * 0.5 - h / z * 0.5;
  // Centred already (or as near as the drawing's corner lets it), the view
  // stays, and the canvas has nothing to show anew.
  if (View_Stands_At(x, y)) return;
  UpDate_Coef_Zoom(1.0, x, y);
}

void WDessin::Key_Palette_Refresh() {
  if (!KeysEditPaletteInUse() || NbSelected < 1 || !Module1::mEdit_Palette) return;
  Expand_Attribut_and_Edit_Palette();
  const Data_Prefs& p = *file.w_Data_Prefs;
  file.w_Data_Prefs->echelle = Liste_Objet[Liste_Selected[NbSelected]]->Affiche_Donnees(
      p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule, display.dx_origine,
      display.dy_origine, p.fl_invert_Y_axis);
  gesture.Num_Displayed = NbSelected;
  Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
}

void WDessin::Key_Focus_Edit_Palette() {
  Edit_Palette* palette = Module1::mEdit_Palette;
  if (!palette) return;
  palette->view().ShowWindow();
  palette->view().SetOpacity(1.0);
  palette->EditField1.Text.clear();
  palette->Refresh();
  palette->view().FocusField(QStringLiteral("EditField1"), 0, 255);
}

void WDessin::Key_Step_Layer(int code) {
  const std::int64_t n = drawing.Tab_Layers.LastIndex();
  if (n < 0) return;
  const bool up = code == 30;
  std::int64_t target = -1;
  if (drawing.Fl_Plan) {
    if (up) {
      for (std::int64_t i = std::max<std::int64_t>(drawing.Actif_Layer + 1, 0); i <= n; ++i)
        if (drawing.Tab_Layers[i]->Fl_Visible) {
          target = i;
          break;
        }
    } else {
      for (std::int64_t i = std::min(drawing.Actif_Layer - 1, n); i >= 0; --i)
        if (drawing.Tab_Layers[i]->Fl_Visible) {
          target = i;
          break;
        }
    }
    // Title, scale, rulers and both layers windows follow.
    if (target >= 0) Set_Activ_Layer(target);
    return;
  }
  // Pages: exactly one is shown, the one before (up) or after (down).
  if (drawing.Actif_Layer < 0 || drawing.Actif_Layer > n) return;
  if (up && drawing.Actif_Layer >= 1) target = drawing.Actif_Layer - 1;
  if (!up && drawing.Actif_Layer < n) target = drawing.Actif_Layer + 1;
  if (target < 0) return;
  DocumentEdit edit(*this, DocumentEdit::NoUndo);
  drawing.Tab_Layers[drawing.Actif_Layer]->Fl_Actif = false;
  drawing.Tab_Layers[drawing.Actif_Layer]->Fl_Visible = false;
  drawing.Tab_Layers[target]->Fl_Actif = true;
  drawing.Tab_Layers[target]->Fl_Visible = true;
  drawing.Actif_Layer = target;
  SetTitle(file.WName + "-" + drawing.Tab_Layers[target]->NameLayer);
  file.w_Data_Prefs->echelle = drawing.Tab_Layers[target]->Scale;
  Show_Scale_Field(QString::number(file.w_Data_Prefs->echelle));
  if (Module1::mDialogLayers) Module1::mDialogLayers->Affiche_Layers();
  if (Module1::mLittleDialogLayers) Module1::mLittleDialogLayers->UpdateData();
  // Another page shows: the picture is drawn again whole, with no step.
  edit.Changed();
  edit.No_Step();
  edit.Redraw_Whole();
}

void WDessin::Key_Step_Layout(int code) {
  const std::int64_t n = drawing.Layers_Layout.LastIndex();
  // A drawing without layouts has nothing to step to.
  if (std::none_of(drawing.Layers_Layout.begin(), drawing.Layers_Layout.end(),
                   [](const Ref<Layout>& l) { return static_cast<bool>(l); }))
    return;
  const std::int64_t at = std::clamp<std::int64_t>(drawing.Activ_Layout, -1, n);
  const std::int64_t next = code == 31 ? (at < n ? at + 1 : 0) : (at > 0 ? at - 1 : n);
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = -1;
  // Applied here, shown or hidden the layers window: the layout of that
  // index, not the first of its name.
  Update_Activ_Layout(next);
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
}
