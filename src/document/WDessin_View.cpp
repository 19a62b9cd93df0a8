// The view of a drawing: its set-up, the zoom and what follows it (tolerances,
// drawing size, scroll bars, zoom pop-up), the drawing size and its fit to
// the objects, the resolution and size of the cached picture, the general
// preferences shown by a window, the pointer cursor and the readout of the
// selection.
#include <QtCore/QtMath>
#include <algorithm>
#include <cmath>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "document/WDessin_ViewSupport.h"
#include "document/WMousePosition.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace {

// The zoom's bounds.
constexpr double kZoomMin = 0.0001;
constexpr double kZoomMax = 1000;

// A window that would cover the screen gives up the strip where the tool
// palette floats at a side of it, so that the palette never hides the
// rulers' corner (where the origin is dragged from) or a ruler.
QRect ClearOfToolPalette(const QRect& r, const QRect& area) {
  if (!Module1::mTools_Palette) return r;
  const ToolsPaletteView& palette = Module1::mTools_Palette->view();
  if (!palette.IsVisible()) return r;
  // The palette's frame reaches a little beyond its bounds; so does the
  // window's.
  constexpr int kGap = 8;
  const QRect p = palette.Bounds();
  if (!p.intersects(r)) return r;
  QRect clear = r;
  if (p.center().x() < area.center().x())
    clear.setLeft(p.right() + 1 + kGap);
  else
    clear.setRight(p.left() - 1 - kGap);
  return clear.width() >= WDessin::MinWidth ? clear : r;
}

}  // namespace

// --- Set-up ---------------------------------------------------------------

void WDessin::Init_Dessin(bool plan) {
  Guarded("WDessin:Init_Dessin", [&] {
    if (Module1::WDwidth > 0 && Module1::WDheight > 0) {
      view_->SetBounds(Numbers::ToInt(static_cast<double>(Module1::WDleft)),
                       Numbers::ToInt(static_cast<double>(Module1::WDtop)),
                       Numbers::ToInt(static_cast<double>(Module1::WDwidth)),
                       Numbers::ToInt(static_cast<double>(Module1::WDheight)));
    } else {
      const QRect area = view_->AvailableScreenArea();
      const QRect r = ClearOfToolPalette(
          QRect(area.left() + 1, area.top() + 1, area.width() - 2, area.height() - 2), area);
      view_->SetBounds(r.left(), r.top(), r.width(), r.height());
    }
    drawing.Fl_Plan = plan;
    if (!plan) {
      drawing.Tab_Layers[0]->NameLayer = "Page 1";
      drawing.Cahier_Fl_NPage = true;
      drawing.Cahier_Fl_Sauf1 = true;
      drawing.Cahier_Intitule = "Page ";
      drawing.Cahier_Number = 1;
      drawing.Cahier_Position = 4;
      // The title named the layer the opening made: it names the page now.
      SetTitle(file.WName + "-" + drawing.Tab_Layers[0]->NameLayer);
    }
    display.Largeur_Dessin = display.Largeur_Dessin_initiale = Numbers::ToInt64(display.PageW);
    display.Hauteur_Dessin = display.Hauteur_Dessin_initiale = Numbers::ToInt64(display.PageH);
    display.ScrollBar1.LineStep = Module1::scrollbarSpeed;
    display.ScrollBar2.LineStep = Module1::scrollbarSpeed;
    Calcul_hiDPI_scale();
    if (!Make_WPict()) {
      // Its creator decides: a new drawing's window closes (New_Dessin); a
      // window of another's stays, and painting draws the objects directly
      // until a picture can be made.
      if (!display.fl_DirectPainting) {
        display.fl_DirectPainting = true;
        Services::instance().Beep();
        Services::instance().ShowMessage(QString::fromUtf8("Pas assez de m\u00e9moire"));
      }
    }
    gesture.NumStringEdit = 0;
    {
      DocumentEdit edit(*this, DocumentEdit::Quiet);
      edit.Resize_List(-1);
      Add_Rect(0, 0, 0, 0, ObjectStyle{.width = 0, .lineColour = 250});
      edit.Set_Selected_Count(0);
    }
    Liste_Objet[0]->APointille(true, {10, 10});
    drawing.Nb_groupe = 0;
    display.deltax = display.deltay = 0;
    display.dx_origine = display.dy_origine = 0;
    gesture.NbPartsToDivide = 2;
    file.MySetupString.clear();
    file.SetupAsRead.clear();
    Update_Menus_Font();
    file.Fl_Fichiermodifie = true;
    if (Ref<Undo_Data> snapshot = Enregistre_Undo(true)) drawing.Array_UndoData.Append(snapshot);
    file.Fl_Fichiermodifie = false;
    if (Module1::fl_Is_WLibrary)
      view_->HideWindow();
    else
      view_->RefreshStatusBar();
    UpDate_Coef_Zoom(1, 0, 0);
    file.w_mode_display = Module1::g_mode_display;
    // The layers window shows the new drawing, plan or pages.
    if (DialogLayers* layers = Module1::mDialogLayers)
      if (layers->PairShown() && !layers->Fl_ColorPalette) layers->Update();
  });
}

// --- Zoom -----------------------------------------------------------------

void WDessin::UpDate_Coef_Zoom(double factor, double x, double y) {
  // Whatever fails part-way, the scroll bars repaint their changes again.
  ViewSupport::DrawAgain drawAgain(display.Fl_DoDessin);
  Guarded("WDessin:UpDate_Coef_Zoom", [&] {
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
    // A zoom that is no number (a factor or a stored zoom from a file)
    // keeps the zoom there was.
    double z = display.Coef_Zoom * factor;
    if (!std::isfinite(z)) z = std::isfinite(display.Coef_Zoom) ? display.Coef_Zoom : 1;
    display.Coef_Zoom = std::clamp(z, kZoomMin, kZoomMax);
    double v = display.Coef_Zoom;
    if (display.Coef_Zoom > 10) v = 10 + display.Coef_Zoom / 10;
    const double h = static_cast<double>(file.w_Data_Prefs->dim_handles);
    snap.sensitivity = h / 2 / v;
    const double snap = (h + 2) / v;
    this->snap.AccrocheCarre = snap * snap;
    update_BZoom();
    display.Fl_DoDessin = false;
    display.Largeur_Dessin = Numbers::RoundToInt64(
        static_cast<double>(display.Largeur_Dessin_initiale) * display.Coef_Zoom);
    display.Hauteur_Dessin = Numbers::RoundToInt64(
        static_cast<double>(display.Hauteur_Dessin_initiale) * display.Coef_Zoom);
    const std::int64_t left = Numbers::ToInt64(x);
    const std::int64_t top = Numbers::ToInt64(y);
    const std::int64_t line = std::max<std::int64_t>(
        1, Numbers::ToInt64(static_cast<double>(Module1::scrollbarSpeed) / display.Coef_Zoom));

    std::int64_t m = Numbers::ToInt64(
        std::max(static_cast<double>(display.Hauteur_Dessin_initiale), display.extr_Y) +
        static_cast<double>(display.Print_dy) - view_->WindowHeight() / display.Coef_Zoom +
        15 / display.Coef_Zoom);
    if (m < top) m = top;
    if (m < 0) m = 0;
    display.ScrollBar2.LineStep = line;
    display.ScrollBar2.PageStep =
        Numbers::ToInt64((view_->CanvasHeight() - 15) / display.Coef_Zoom);
    display.ScrollBar2.Maximum = m;
    SetScrollBarValue(display.ScrollBar2, top);

    m = Numbers::ToInt64(
        std::max(static_cast<double>(display.Largeur_Dessin_initiale), display.extr_X) +
        static_cast<double>(display.Print_dx) - view_->WindowWidth() / display.Coef_Zoom +
        15 / display.Coef_Zoom);
    if (m < left) m = left;
    if (m < 0) m = 0;
    display.ScrollBar1.LineStep = line;
    display.ScrollBar1.PageStep = Numbers::ToInt64((view_->CanvasWidth() - 15) / display.Coef_Zoom);
    display.ScrollBar1.Maximum = m;
    SetScrollBarValue(display.ScrollBar1, left);
    view_->ControlsChanged();

    display.Fl_DoDessin = true;
    if (RulersShown()) Follow_View_Rulers();
    this->snap.Last_Attirant = 0;
    this->snap.Last_Attirant2 = 0;
    UpdateWPictAndRedraw();
  });
}

bool WDessin::View_Stands_At(double x, double y) const {
  // The scroll values it sets are the offsets asked for, but none below
  // the bars' least (their greatest grows to take them in).
  const auto at = [](const ScrollBarState& bar, double v) {
    return std::max(Numbers::ToInt64(v), bar.Minimum) == bar.Value;
  };
  return at(display.ScrollBar1, x) && at(display.ScrollBar2, y) &&
         display.deltax == -static_cast<double>(display.ScrollBar1.Value) &&
         display.deltay == -static_cast<double>(display.ScrollBar2.Value) &&
         snap.Last_Attirant == 0 && snap.Last_Attirant2 == 0 && !view_->EditField1Visible() &&
         !view_->EditFieldNoStyledVisible();
}

void WDessin::update_BZoom() {
  Guarded("WDessin:update_BZoom", [&] {
    QString p = QString::number(Numbers::RoundToInt64(100 * display.Coef_Zoom));
    // Below half a percent the whole number would say 0: the percentage
    // takes the decimals its first digit needs.
    for (int decimals = 1; p == QLatin1String("0") && display.Coef_Zoom > 0 && decimals <= 6;
         ++decimals)
      if (const QString d = QString::number(100 * display.Coef_Zoom, 'f', decimals);
          d.toDouble() != 0)
        p = d;
    display.fl_updatePMZoom = true;
    bool preset = false;
    for (int row = 0; row <= 7 && row < display.PopupMenuZoom.Rows.size(); ++row) {
      if (display.PopupMenuZoom.Rows[row] == p) {
        display.PopupMenuZoom.ListIndex = row;
        preset = true;
      }
    }
    if (display.PopupMenuZoom.Rows.size() > 9) display.PopupMenuZoom.Rows.removeAt(9);
    if (preset) {
      display.PopupMenuZoom.Rows.append(Translation::dc_Other());
    } else {
      display.PopupMenuZoom.Rows.append(p + "...");
      display.PopupMenuZoom.ListIndex = display.PopupMenuZoom.Rows.size() - 1;
    }
    view_->ControlsChanged();
    display.fl_updatePMZoom = false;
  });
}

void WDessin::UpdateWPictAndRedraw() {
  Guarded("WDessin:UpdateWPictAndRedraw", [&] { view_->RefreshCanvas(); });
}

bool WDessin::w_IsDarkMode() const {
  if (file.w_mode_display == 0) return view_->SystemIsDark();
  return file.w_mode_display > 1;
}

void WDessin::Active_Focus() {
  if (Module1::Activ_FDessin != this || !Module1::fl_doActiv_WDessin) return;
  // A dialog, a floating window of its own or the layers window keeps the
  // keyboard: the pointer passing over the drawing does not take it.
  if (view_->OtherWindowHoldsFocus()) return;
  view_->ShowWindow();
}

// --- Drawing size and scroll range -------------------------------------------

void WDessin::UpDate_Dim_Dessin() {
  // A failure part-way must not leave the window unable to repaint its
  // scrolling.
  ViewSupport::DrawAgain drawAgain(display.Fl_DoDessin);
  Guarded("WDessin:UpDate_Dim_Dessin", [&] {
    display.Fl_DoDessin = false;
    display.Largeur_Dessin = Numbers::RoundToInt64(
        static_cast<double>(display.Largeur_Dessin_initiale) * display.Coef_Zoom);
    display.Hauteur_Dessin = Numbers::RoundToInt64(
        static_cast<double>(display.Hauteur_Dessin_initiale) * display.Coef_Zoom);
    const bool rulers = file.w_Data_Prefs && file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary;
    // How far a bar reaches: the drawing or the objects beyond it, less what
    // the window shows, plus the margins of the bars and rulers.
    auto maximum = [&](double size, double extent, std::int64_t offset, int window) {
      std::int64_t m = Numbers::ToInt64(std::max(size, extent) + static_cast<double>(offset) -
                                        window / display.Coef_Zoom + 18 / display.Coef_Zoom);
      if (rulers) m = Numbers::ToInt64(static_cast<double>(m) + 16 / display.Coef_Zoom);
      return std::max<std::int64_t>(0, m);
    };
    const std::int64_t line = std::max<std::int64_t>(
        1, Numbers::ToInt64(static_cast<double>(Module1::scrollbarSpeed) / display.Coef_Zoom));
    const int height = view_->WindowHeight();
    const int width = view_->WindowWidth();
    // The view stays where it is: a bar cannot hold a value above its
    // maximum, so the maximum never drops below the value shown, nor its
    // least above it. The least is 0 but where objects lie past the
    // sheet's left or top edge.
    auto least = [&](double extent) {
      if (!(extent < 0)) return std::int64_t{0};
      return Numbers::ToInt64(std::floor(extent - 18 / display.Coef_Zoom));
    };
    display.ScrollBar2.Minimum = std::min(display.ScrollBar2.Value, least(display.extr_minY));
    display.ScrollBar1.Minimum = std::min(display.ScrollBar1.Value, least(display.extr_minX));
    display.ScrollBar2.LineStep = line;
    display.ScrollBar2.PageStep = Numbers::ToInt64((height - 31) / display.Coef_Zoom);
    display.ScrollBar2.Maximum = std::max(
        display.ScrollBar2.Value, maximum(static_cast<double>(display.Hauteur_Dessin_initiale),
                                          display.extr_Y, display.Print_dy, height));
    display.ScrollBar1.LineStep = line;
    display.ScrollBar1.PageStep = Numbers::ToInt64((width - 31) / display.Coef_Zoom);
    display.ScrollBar1.Maximum = std::max(
        display.ScrollBar1.Value, maximum(static_cast<double>(display.Largeur_Dessin_initiale),
                                          display.extr_X, display.Print_dx, width));
    view_->ControlsChanged();
  });
}

void WDessin::Update_Extent() {
  display.extr_X = 0;
  display.extr_Y = 0;
  // Where objects reach past the sheet's left or top edge, taken on the
  // same walk.
  double minX = 0, minY = 0;
  for (long k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
    const Layer& layer = *drawing.Tab_Layers[k];
    if (!layer.Fl_Visible) continue;
    for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object; ++i) {
      const Objet_Dessin& o = *Liste_Objet[i];
      display.extr_X = std::max(display.extr_X, o.Max_x);
      display.extr_Y = std::max(display.extr_Y, o.Max_y);
      if (o.Min_x < 0 || o.Min_y < 0) {
        const ObjectIndex::Box b = ObjectIndex::HitBounds(o);
        if (std::isfinite(b.minx)) minX = std::min(minX, b.minx);
        if (std::isfinite(b.miny)) minY = std::min(minY, b.miny);
      }
    }
  }
  display.extr_minX = minX;
  display.extr_minY = minY;
  Take_Extent(display.extr_X, display.extr_Y);
}

void WDessin::Set_Extent(double maxX, double maxY) {
  Take_Extent(maxX, maxY);
  // The objects past the edges are found once the step is done: the index
  // asked now, within the step, could run short of memory after the step
  // was recorded.
  view_->FindExtentEdgesLater();
}

void WDessin::Find_Extent_Edges() {
  Guarded("WDessin:Find_Extent_Edges", [&] {
    // Objects drawn past the sheet's left or top edge (a dimension's text,
    // a shape moved there) widen the range that way, by all they draw: out
    // of reach, only part of such a text showed. The index finds them, and
    // answers at once when nothing lies there.
    double minX = 0, minY = 0;
    constexpr double far = Geometrie::MaxCoordinate * 2;
    const auto take = [&](const std::vector<std::int64_t>& found) {
      for (std::int64_t i : found) {
        const Objet_Dessin& o = *Liste_Objet[i];
        if (o.Num_Layer < 0 || o.Num_Layer > drawing.Tab_Layers.LastIndex() ||
            !drawing.Tab_Layers[o.Num_Layer]->Fl_Visible)
          continue;
        const ObjectIndex::Box b = ObjectIndex::HitBounds(o);
        if (std::isfinite(b.minx)) minX = std::min(minX, b.minx);
        if (std::isfinite(b.miny)) minY = std::min(minY, b.miny);
      }
    };
    if (Dim_Liste > 0) {
      take(Objects_Meeting(-far, -far, std::nextafter(0.0, -1.0), far));
      take(Objects_Meeting(-far, -far, far, std::nextafter(0.0, -1.0)));
    }
    if (minX == display.extr_minX && minY == display.extr_minY) return;
    display.extr_minX = minX;
    display.extr_minY = minY;
    UpDate_Dim_Dessin();
  });
}

void WDessin::Take_Extent(double maxX, double maxY) {
  // Pixels of the canvas added to drawing units as they are.
  display.extr_X = maxX + view_->CanvasWidth() / 4.0;
  display.extr_Y = maxY + view_->CanvasHeight() / 4.0;
  display.p_indexTabUndo = drawing.Undo_Revision;
  UpDate_Dim_Dessin();
}

void WDessin::CalculDimDessin(std::int64_t margin) {
  Calcul_RectSelect(false);
  const Ref<Objet_Dessin> box = Liste_Objet[0];
  const double minX = box->LPointsX[0];
  const double minY = box->LPointsY[0];
  const double maxX = box->LPointsX[1];
  const double maxY = box->LPointsY[1];
  const double n = static_cast<double>(margin);
  display.Largeur_Dessin_initiale = Numbers::ToInt64(maxX - minX + 2 * n);
  display.Hauteur_Dessin_initiale = Numbers::ToInt64(maxY - minY + 2 * n);
  for (std::int64_t i = 1; i <= Dim_Liste; ++i) Liste_Objet[i]->Deplace(n - minX, n - minY);
  // The objects keep their places in the file the drawing was imported
  // from: its origin moves with them.
  file.File_Xo -= n - minX;
  file.File_Yo -= n - minY;
}

// --- Cached picture: resolution and size -------------------------------------

void WDessin::Calcul_hiDPI_scale() {
  // The cached picture follows the screen's pixels: drawn at twice the size
  // and scaled down on a 1x screen, every thin line came out as two grey
  // pixels. Anti-aliasing is the painter's own, on the screen's grid.
  display.hiDPI_scale = view_->ScaleFactor() > 1 ? 2 : 1;
}

void WDessin::DoResized(bool) {
  Guarded("WDessin:DoResized", [&] {
    Update_Extent();
    Calcul_hiDPI_scale();
    if (!Make_WPict()) {
      // The drawing may hold unsaved work: the window stays, and painting
      // draws the objects directly until a picture can be made again.
      if (!display.fl_DirectPainting) {
        display.fl_DirectPainting = true;
        Services::instance().Beep();
        Services::instance().ShowMessage(QString::fromUtf8("Pas assez de m\u00e9moire"));
      }
    }
    Everything_Changed();
    if (RulersShown()) {
      const QSize top = view_->RulerSize(true);
      const QSize left = view_->RulerSize(false);
      display.topRuler.Width = top.width();
      display.topRuler.Height = top.height();
      display.leftRuler.Width = left.width();
      display.leftRuler.Height = left.height();
      if (display.topRuler.ruler) {
        display.topRuler.ruler->ChangeSize(top.width(), top.height());
        display.topRuler.BlitRuler(0, 0);
      }
      if (display.leftRuler.ruler) {
        display.leftRuler.ruler->ChangeSize(left.width(), left.height());
        display.leftRuler.BlitRuler(0, 0);
      }
    }
  });
}

// --- General preferences -----------------------------------------------------

void WDessin::UpdatePrefGeneral() {
  Guarded("WDessin:UpdatePrefGeneral", [&] {
    display.ScrollBar1.LineStep = Module1::scrollbarSpeed;
    display.ScrollBar2.LineStep = Module1::scrollbarSpeed;
    view_->ControlsChanged();
    const double unit = file.w_Data_Prefs->unite;
    if (DocumentHost::instance().IsMenuChecked("WindowsMouseposition") && Module1::mWMousePosition)
      Module1::mWMousePosition->update_unitLabels(Module1::string_Unite(unit));
    if (DocumentHost::instance().IsMenuChecked("WindowsEdit") && Module1::mEdit_Palette)
      Module1::mEdit_Palette->Apply_Title(file.w_Data_Prefs->fl_Affiche_Unite, unit);
    view_->RefreshStatusBar();
    Everything_Changed();
    UpdateWPictAndRedraw();
  });
}

// --- Pointer cursor and the readout of the selection --------------------------

void WDessin::Update_Mouse_Cursor() {
  Guarded("WDessin:Update_Mouse_Cursor", [&] {
    if (!file.Fl_isActive) return;
    if (Awaits(PointWait::Point)) {
      Module1::Display_Cursor(Cursor::Target);
      return;
    }
    if (Awaits(PointWait::Pick)) {
      Module1::Display_Cursor(Cursor::SelectSpecial);
      return;
    }
    if (Tool::Has(ToolSupport::Tool(), Tool::Rotates)) {
      const bool shift = Services::instance().CurrentModifiers().shift;
      Module1::IDCursor = NbSelected == 0 || shift ? Cursor::Select : Cursor::Target;
    }
    switch (const std::int64_t id = Module1::IDCursor) {
      case Cursor::Select:
      case Cursor::Cutting: Module1::Display_Cursor(Cursor::Arrow); break;
      case Cursor::IBeam:
        Cursors::SetApplicationCursor(QCursor(Qt::IBeamCursor));
        Module1::cur_Cursor = Cursor::IBeam;
        break;
      case Cursor::CutExtend:
      case Cursor::Parallels:
      case Cursor::CrossCentre:
      case Cursor::CrossDiameter:
      case Cursor::CrossThreePoints:
      case Cursor::Magnifier:
      case Cursor::OpenHand:
      case Cursor::Lasso:
      case Cursor::Target: Module1::Display_Cursor(id); break;
      default:
        Module1::Display_Cursor(snap.Ref_Perp_Abs > 0 ? Cursor::SnapPerpendicular : Cursor::Cross);
    }
  });
}

void WDessin::Update_Num_Displayed(std::int64_t step) {
  // With nothing selected there is no object to show.
  if (NbSelected < 1) return;
  gesture.Num_Displayed += step;
  if (gesture.Num_Displayed < 1) gesture.Num_Displayed = NbSelected;
  if (gesture.Num_Displayed > NbSelected) gesture.Num_Displayed = 1;
  const std::int64_t index = Liste_Selected[gesture.Num_Displayed];
  const Ref<Objet_Dessin> o = Liste_Objet[index];
  Show_Displayed_Numbers(index);
  o->Affiche_Attributs();
  if (!o.as<Objet_String>().isNil()) Affiche_Attributs_String(index);
  UpdateWPictAndRedraw();
}
