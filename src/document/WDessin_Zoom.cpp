// The zoom commands and their menu items, the zoom pop-up of the status bar
// and the zoom tool. Each works out a zoom and the drawing point to show at
// the canvas's top-left corner and hands both to UpDate_Coef_Zoom.
#include <algorithm>
#include <cmath>

#include "core/CursorId.h"
#include "core/ToolId.h"
#include "document/DialogFontSize.h"
#include "document/WDessin_ToolSupport.h"
#include "document/WDessin_ViewSupport.h"
#include "geometry/Geometrie.h"

namespace {

// The canvas's size, at least one pixel each way.
double CanvasW(const WDessin& d) { return std::max(1, d.view().CanvasWidth()); }
double CanvasH(const WDessin& d) { return std::max(1, d.view().CanvasHeight()); }

// The selection's bounds' middle, which the zooms keep in view.
void SelectionMiddle(WDessin& d, double& cx, double& cy) {
  d.Calcul_RectSelect(true);
  const Ref<Objet_Dessin> r = d.Liste_Objet[0];
  cx = (r->LPointsX[1] + r->LPointsX[0]) * 0.5;
  cy = (r->LPointsY[1] + r->LPointsY[0]) * 0.5;
}

// Zooms by factor around (cx, cy): the view's corner is worked out with the
// zoom before the change.
void ZoomAround(WDessin& d, double factor, double cx, double cy) {
  const double left = cx - CanvasW(d) / d.display.Coef_Zoom / 2 / factor;
  const double top = cy - CanvasH(d) / d.display.Coef_Zoom / 2 / factor;
  d.UpDate_Coef_Zoom(factor, left, top);
}

// The largest zoom at which x0..x1 by y0..y1 fits the part of the canvas
// the scroll bars leave, a fit below 100 % cut to a whole percentage,
// centred there on the rectangle's middle.
void ZoomToFit(WDessin& d, double x0, double y0, double x1, double y1) {
  const QSize shown = d.view().CanvasVisibleSize();
  const double W = std::max(1, shown.width());
  const double H = std::max(1, shown.height());
  double z = 1;
  if (!(x1 - x0 == 0 && y1 - y0 == 0)) {
    z = 1 / std::max((x1 - x0) / W, (y1 - y0) / H);
    if (z < 1) {
      const std::int64_t p = Numbers::ToInt64(std::floor(z * 100));
      if (p > 0) z = static_cast<double>(p) / 100;
    }
  }
  d.display.Coef_Zoom = z;
  d.UpDate_Coef_Zoom(1, (x0 + x1) * 0.5 - W / z * 0.5, (y0 + y1) * 0.5 - H / z * 0.5);
}

}  // namespace

// --- Zoom commands ------------------------------------------------------------

void WDessin::DoZoomIn(double factor, bool aroundClick) {
  ViewSupport::WaitCursor wait;
  Guarded("WDessin:DoZoomIn", [&] {
    double cx = 0;
    double cy = 0;
    if (NbSelected > 0) {
      SelectionMiddle(*this, cx, cy);
    } else if (aroundClick) {
      cx = gesture.XMDown;
      cy = gesture.YMDown;
    } else {
      cx = CanvasW(*this) / display.Coef_Zoom / 2 - display.deltax;
      cy = CanvasH(*this) / display.Coef_Zoom / 2 - display.deltay;
    }
    ZoomAround(*this, factor, cx, cy);
    Affiche_MousePosition();
    Update_Mouse_Cursor();
  });
}

void WDessin::DoZoomOut(double factor) {
  ViewSupport::WaitCursor wait;
  Guarded("WDessin:DoZoomOut", [&] {
    double cx = 0;
    double cy = 0;
    if (NbSelected > 0) {
      SelectionMiddle(*this, cx, cy);
    } else {
      cx = CanvasW(*this) / display.Coef_Zoom / 2 - display.deltax;
      cy = CanvasH(*this) / display.Coef_Zoom / 2 - display.deltay;
    }
    ZoomAround(*this, factor, cx, cy);
    Affiche_MousePosition();
    Update_Mouse_Cursor();
  });
}

void WDessin::DoZoomObjects() {
  ViewSupport::WaitCursor wait;
  Guarded("WDessin:DoZoomObjects", [&] {
    double minX = 1e9;
    double minY = 1e9;
    double maxX = 0;
    double maxY = 0;
    bool any = false;
    for (long k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
      const Layer& layer = *drawing.Tab_Layers[k];
      if (!layer.Fl_Visible) continue;
      for (std::int64_t i = layer.first_object; i < layer.first_object + layer.nombre_object; ++i) {
        const Objet_Dessin& o = *Liste_Objet[i];
        minX = std::min(minX, o.Min_x);
        maxX = std::max(maxX, o.Max_x);
        minY = std::min(minY, o.Min_y);
        maxY = std::max(maxY, o.Max_y);
        any = true;
      }
    }
    if (!any) {
      // Nothing to fit: the drawing is shown from its start at 100 %
      // rather than at the smallest zoom far outside it.
      display.Coef_Zoom = 1;
      UpDate_Coef_Zoom(1, 0, 0);
    } else {
      const double x0 = minX > 10 ? minX - 10 : 0;
      const double y0 = minY > 10 ? minY - 10 : 0;
      const double x1 = maxX + 10;
      const double y1 = maxY + 10;
      const Ref<Objet_Dessin> r = Liste_Objet[0];
      r->LPointsX[0] = x0;
      r->LPointsY[0] = y0;
      r->LPointsX[1] = x1;
      r->LPointsY[1] = y1;
      ZoomToFit(*this, x0, y0, x1, y1);
    }
    Affiche_MousePosition();
    Update_Mouse_Cursor();
  });
}

void WDessin::DoZoomDrawing() {
  ViewSupport::WaitCursor wait;
  Guarded("WDessin:DoZoomDrawing", [&] {
    const double x0 = static_cast<double>(display.Print_dx);
    const double y0 = static_cast<double>(display.Print_dy);
    const double x1 = static_cast<double>(display.Print_dx + display.Largeur_Dessin_initiale + 2);
    const double y1 = static_cast<double>(display.Print_dy + display.Hauteur_Dessin_initiale + 2);
    ZoomToFit(*this, x0, y0, x1, y1);
    Update_Mouse_Cursor();
  });
}

// --- Zoom pop-up ---------------------------------------------------------------

void WDessin::PopupMenuZoom_SelectionChanged(std::int64_t row) {
  if (display.fl_updatePMZoom) return;
  display.PopupMenuZoom.ListIndex = row;
  ViewSupport::WaitCursor wait;
  static constexpr double kPresets[8] = {32, 16, 8, 4, 2, 1, 0.5, 0.25};
  double m = 1;
  if (row >= 0 && row <= 7) {
    m = kPresets[row] / display.Coef_Zoom;
  } else {
    DialogFontSize prompt;
    prompt.Fl_FontSize = true;
    prompt.Title = "Zoom";
    prompt.Label1 = "Zoom = ";
    prompt.Label2 = "%";
    // Up to the largest zoom, 1000, as a percentage: a number above it is
    // the largest, not a zoom of 1 %.
    prompt.Largest = 100000;
    prompt.EditField1 = QString::number(Numbers::RoundToInt64(100 * display.Coef_Zoom));
    prompt.ShowModal();
    if (prompt.isOK) m = prompt.Value() / 100 / display.Coef_Zoom;
  }
  // A factor that is no number or not above 0 cannot be a zoom.
  if (!std::isfinite(m) || m <= 0) m = 1;
  const double W = CanvasW(*this);
  const double H = CanvasH(*this);
  double cx = 0;
  double cy = 0;
  if (NbSelected != 0) {
    SelectionMiddle(*this, cx, cy);
  } else {
    cx = static_cast<double>(display.ScrollBar1.Value) + W * 0.5 / display.Coef_Zoom;
    cy = static_cast<double>(display.ScrollBar2.Value) + H * 0.5 / display.Coef_Zoom;
  }
  UpDate_Coef_Zoom(m, cx - W * 0.5 / display.Coef_Zoom / m, cy - H * 0.5 / display.Coef_Zoom / m);
  Update_Mouse_Cursor();
}

// --- Zoom tool ------------------------------------------------------------------

bool WDessin::DoToolZoom() {
  Module1::Display_Cursor(Cursor::Magnifier);
  gesture.XP = gesture.Pointer.x - display.deltax;
  gesture.YP = gesture.Pointer.y - display.deltay;
  const Ref<Objet_Dessin> r = Liste_Objet[0];
  r->LPointsX[0] = r->LPointsX[1] = gesture.XP;
  r->LPointsY[0] = r->LPointsY[1] = gesture.YP;
  r->isModif = true;
  r->isSelected = false;
  r->x_modif = 1;
  r->y_modif = 1;
  // Dashes and gaps of about ten pixels at any zoom.
  const double d = static_cast<double>(Numbers::RoundToInt64(10 / display.Coef_Zoom));
  if (r->SPointille.isNil()) r->SPointille = Ref<TPointille>::make();
  r->SPointille->Affecte(std::vector<double>{d, d});
  if (NbSelected > 0) Dessine_All();
  return true;
}

void WDessin::DoToolZoomIn() {
  Guarded("WDessin:DoToolZoomIn", [&] {
    const Ref<Objet_Dessin> r = Liste_Objet[0];
    const double dx = r->LPointsX[1] - r->LPointsX[0];
    const double dy = r->LPointsY[1] - r->LPointsY[0];
    const double W = CanvasW(*this);
    const double H = CanvasH(*this);
    if (dx != 0 && dy != 0) {
      display.Coef_Zoom = std::min(std::abs(W / dx), std::abs(H / dy));
    } else if (display.Coef_Zoom == 1) {
      // A click at 100 % leaves the zoom tool.
      Efface_Tab_Attir();
      gesture.MMouseDown = 0;
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      Update_Mouse_Cursor();
      return;
    } else {
      display.Coef_Zoom = 1;
    }
    UpDate_Coef_Zoom(1, (r->LPointsX[1] + r->LPointsX[0]) * 0.5 - W / display.Coef_Zoom * 0.5,
                     (r->LPointsY[1] + r->LPointsY[0]) * 0.5 - H / display.Coef_Zoom * 0.5);
  });
}
