// The view of a drawing: its set-up, the zoom and the scroll bars, the
// resolution and size of the cached picture.
#include <QtCore/QtMath>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/Undo_Data.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Services.h"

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
      view_->SetBounds(area.left() + 1, area.top() + 1, area.width() - 2, area.height() - 2);
    }
    Fl_Plan = plan;
    if (!plan) {
      Tab_Layers[0]->NameLayer = "Page 1";
      Cahier_Fl_NPage = true;
      Cahier_Fl_Sauf1 = true;
      Cahier_Intitule = "Page ";
      Cahier_Number = 1;
      Cahier_Position = 4;
    }
    Largeur_Dessin = Largeur_Dessin_initiale = Numbers::ToInt64(PageW);
    Hauteur_Dessin = Hauteur_Dessin_initiale = Numbers::ToInt64(PageH);
    ScrollBar1.LineStep = Module1::scrollbarSpeed;
    ScrollBar2.LineStep = Module1::scrollbarSpeed;
    Calcul_hiDPI_scale();
    if (!Make_WPict()) {
      // A new window holds no work yet: it goes.
      Services::instance().Beep();
      Services::instance().ShowMessage(QString::fromUtf8("Pas assez de m\u00e9moire"));
      view_->CloseWindow();
      return;
    }
    NumStringEdit = 0;
    Dim_Liste = -1;
    Liste_Objet.clear();
    Add_Rect(0, 0, 0, 0, 0, 250, QString(), 0, QString(), false, 100, 100);
    Liste_Objet[0]->APointille(true, {10, 10});
    Nb_groupe = 0;
    NbSelected = 0;
    deltax = deltay = 0;
    dx_origine = dy_origine = 0;
    NbPartsToDivide = 2;
    MySetupString.clear();
    Update_Menus_Font();
    Fl_Fichiermodifie = true;
    if (Ref<Undo_Data> snapshot = Enregistre_Undo(true)) Array_UndoData.Append(snapshot);
    Fl_Fichiermodifie = false;
    if (Module1::fl_Is_WLibrary)
      view_->HideWindow();
    else
      view_->RefreshStatusBar();
    UpDate_Coef_Zoom(1, 0, 0);
    w_mode_display = Module1::g_mode_display;
  });
}

// --- Zoom -----------------------------------------------------------------

void WDessin::UpDate_Coef_Zoom(double factor, double x, double y) {
  Guarded("WDessin:UpDate_Coef_Zoom", [&] {
    if (NumStringEdit > 0) Ferme_EditField1();
    Coef_Zoom = Coef_Zoom * factor;
    if (Coef_Zoom < 0.0001) Coef_Zoom = 0.0001;
    if (Coef_Zoom > 1000) Coef_Zoom = 1000;
    double v = Coef_Zoom;
    if (Coef_Zoom > 10) v = 10 + Coef_Zoom / 10;
    const double h = static_cast<double>(w_Data_Prefs->dim_handles);
    sensitivity = h / 2 / v;
    const double snap = (h + 2) / v;
    AccrocheCarre = snap * snap;
    update_BZoom();
    Fl_DoDessin = false;
    Largeur_Dessin =
        Numbers::RoundToInt64(static_cast<double>(Largeur_Dessin_initiale) * Coef_Zoom);
    Hauteur_Dessin =
        Numbers::RoundToInt64(static_cast<double>(Hauteur_Dessin_initiale) * Coef_Zoom);
    const std::int64_t left = Numbers::ToInt64(x);
    const std::int64_t top = Numbers::ToInt64(y);
    const std::int64_t line = std::max<std::int64_t>(
        1, Numbers::ToInt64(static_cast<double>(Module1::scrollbarSpeed) / Coef_Zoom));

    std::int64_t m = Numbers::ToInt64(
        std::max(static_cast<double>(Hauteur_Dessin_initiale), extr_Y) +
        static_cast<double>(Print_dy) - view_->WindowHeight() / Coef_Zoom + 15 / Coef_Zoom);
    if (m < top) m = top;
    if (m < 0) m = 0;
    ScrollBar2.LineStep = line;
    ScrollBar2.PageStep = Numbers::ToInt64((view_->CanvasHeight() - 15) / Coef_Zoom);
    ScrollBar2.Maximum = m;
    SetScrollBarValue(ScrollBar2, top);

    m = Numbers::ToInt64(std::max(static_cast<double>(Largeur_Dessin_initiale), extr_X) +
                         static_cast<double>(Print_dx) - view_->WindowWidth() / Coef_Zoom +
                         15 / Coef_Zoom);
    if (m < left) m = left;
    if (m < 0) m = 0;
    ScrollBar1.LineStep = line;
    ScrollBar1.PageStep = Numbers::ToInt64((view_->CanvasWidth() - 15) / Coef_Zoom);
    ScrollBar1.Maximum = m;
    SetScrollBarValue(ScrollBar1, left);
    view_->ControlsChanged();

    Fl_DoDessin = true;
    if (w_Data_Prefs->fl_Rulers && !Is_WLibrary) UpDate_Ruler();
    Last_Attirant = 0;
    Last_Attirant2 = 0;
    UpdateWPictAndRedraw();
  });
}

void WDessin::update_BZoom() {
  Guarded("WDessin:update_BZoom", [&] {
    const QString p = QString::number(Numbers::RoundToInt64(100 * Coef_Zoom));
    fl_updatePMZoom = true;
    bool preset = false;
    for (int row = 0; row <= 7 && row < PopupMenuZoom.Rows.size(); ++row) {
      if (PopupMenuZoom.Rows[row] == p) {
        PopupMenuZoom.ListIndex = row;
        preset = true;
      }
    }
    if (PopupMenuZoom.Rows.size() > 9) PopupMenuZoom.Rows.removeAt(9);
    if (preset) {
      PopupMenuZoom.Rows.append(Translation::dc_Other());
    } else {
      PopupMenuZoom.Rows.append(p + "...");
      PopupMenuZoom.ListIndex = PopupMenuZoom.Rows.size() - 1;
    }
    view_->ControlsChanged();
    fl_updatePMZoom = false;
  });
}

void WDessin::SetScrollBarValue(ScrollBarState& bar, std::int64_t value) {
  value = std::clamp(value, bar.Minimum, std::max(bar.Minimum, bar.Maximum));
  if (value == bar.Value) return;
  bar.Value = value;
  if (&bar == &ScrollBar1)
    ScrollBar1_ValueChanged();
  else if (&bar == &ScrollBar2)
    ScrollBar2_ValueChanged();
}

void WDessin::ScrollBar1_ValueChanged() {
  deltax = -static_cast<double>(ScrollBar1.Value);
  view_->UpdateRulers();
  if (Fl_DoDessin) UpdateWPictAndRedraw();
}

void WDessin::ScrollBar2_ValueChanged() {
  deltay = -static_cast<double>(ScrollBar2.Value);
  view_->UpdateRulers();
  if (Fl_DoDessin) UpdateWPictAndRedraw();
}

void WDessin::UpdateWPictAndRedraw() {
  Guarded("WDessin:UpdateWPictAndRedraw", [&] { view_->RefreshCanvas(); });
}

bool WDessin::w_IsDarkMode() const {
  if (w_mode_display == 0) return view_->SystemIsDark();
  return w_mode_display > 1;
}

void WDessin::UpDate_Ruler() const { view_->UpdateRulers(); }

void WDessin::UpDate_Dim_Dessin() {
  // A failure part-way must not leave the window unable to repaint its
  // scrolling.
  struct DrawAgain {
    bool& flag;
    ~DrawAgain() { flag = true; }
  } drawAgain{Fl_DoDessin};
  Guarded("WDessin:UpDate_Dim_Dessin", [&] {
    Fl_DoDessin = false;
    Largeur_Dessin =
        Numbers::RoundToInt64(static_cast<double>(Largeur_Dessin_initiale) * Coef_Zoom);
    Hauteur_Dessin =
        Numbers::RoundToInt64(static_cast<double>(Hauteur_Dessin_initiale) * Coef_Zoom);
    const bool rulers = w_Data_Prefs && w_Data_Prefs->fl_Rulers && !Is_WLibrary;
    // How far a bar reaches: the drawing or the objects beyond it, less what
    // the window shows, plus the margins of the bars and rulers.
    auto maximum = [&](double size, double extent, std::int64_t offset, int window) {
      std::int64_t m = Numbers::ToInt64(std::max(size, extent) + static_cast<double>(offset) -
                                        window / Coef_Zoom + 18 / Coef_Zoom);
      if (rulers) m = Numbers::ToInt64(static_cast<double>(m) + 16 / Coef_Zoom);
      return std::max<std::int64_t>(0, m);
    };
    const std::int64_t line = std::max<std::int64_t>(
        1, Numbers::ToInt64(static_cast<double>(Module1::scrollbarSpeed) / Coef_Zoom));
    const int height = view_->WindowHeight();
    const int width = view_->WindowWidth();
    ScrollBar2.LineStep = line;
    ScrollBar2.PageStep = Numbers::ToInt64((height - 31) / Coef_Zoom);
    ScrollBar2.Maximum =
        maximum(static_cast<double>(Hauteur_Dessin_initiale), extr_Y, Print_dy, height);
    ScrollBar1.LineStep = line;
    ScrollBar1.PageStep = Numbers::ToInt64((width - 31) / Coef_Zoom);
    ScrollBar1.Maximum =
        maximum(static_cast<double>(Largeur_Dessin_initiale), extr_X, Print_dx, width);
    view_->ControlsChanged();
  });
}

void WDessin::Update_Extent() {
  extr_X = 0;
  extr_Y = 0;
  for (long k = 0; k <= Tab_Layers.LastIndex(); ++k) {
    const Layer& layer = *Tab_Layers[k];
    if (!layer.Fl_Visible) continue;
    for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object; ++i) {
      const Objet_Dessin& o = *Liste_Objet[i];
      extr_X = std::max(extr_X, o.Max_x);
      extr_Y = std::max(extr_Y, o.Max_y);
    }
  }
  // Pixels of the canvas added to drawing units as they are.
  extr_X = extr_X + view_->CanvasWidth() / 4.0;
  extr_Y = extr_Y + view_->CanvasHeight() / 4.0;
  p_indexTabUndo = Undo_Revision;
  UpDate_Dim_Dessin();
}

// --- Cached picture: resolution and size -------------------------------------

void WDessin::Calcul_hiDPI_scale() {
  // The cached picture follows the screen's pixels: drawn at twice the size
  // and scaled down on a 1x screen, every thin line came out as two grey
  // pixels. Anti-aliasing is the painter's own, on the screen's grid.
  hiDPI_scale = view_->ScaleFactor() > 1 ? 2 : 1;
}

void WDessin::DoResized(bool) {
  Guarded("WDessin:DoResized", [&] {
    Update_Extent();
    Calcul_hiDPI_scale();
    if (!Make_WPict()) {
      // The drawing may hold unsaved work: the window stays, and painting
      // draws the objects directly until a picture can be made again.
      WPict.reset();
      if (!fl_DirectPainting) {
        fl_DirectPainting = true;
        Services::instance().Beep();
        Services::instance().ShowMessage(QString::fromUtf8("Pas assez de m\u00e9moire"));
      }
    }
    WP_Coef_Zoom = -1;
    if (w_Data_Prefs->fl_Rulers && !Is_WLibrary) view_->UpdateRulers();
  });
}
