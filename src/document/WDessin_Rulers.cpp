// The rulers of a drawing window and the origin corner where they meet:
// the rulers are rebuilt for the drawing's unit, scale, zoom, scroll and
// user origin; a drag from the corner proposes a new user origin, which the
// origin prompt confirms.
#include <cmath>

#include "core/Edit_Palette.h"
#include "document/Dialog_Origin.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Graphics.h"

namespace {

constexpr int kRulerThickness = 16;

// The corner's size: the rulers' thickness, 0 while they are hidden.
double CornerSize(const WDessin& d) { return d.RulersShown() ? kRulerThickness : 0; }

// The ruler scale and style for the drawing's unit: one label unit is one
// unit of the drawing's length unit at the drawing's scale. No style for a
// unit code outside the table, or a scale that gives no finite graduation
// (a drawing scale of 0 from a file).
std::shared_ptr<FSRulerStyle> RulerStyleFor(const Data_Prefs& p, double zoom, double& s) {
  double k = 0;
  double e = 0;
  const double u = p.unite;
  if (u > 0) {
    k = u;
    e = p.echelle;
  } else if (u == -1) {
    k = 1;
    e = p.echelle * Module1::rex;
  } else if (u == -2 || u == -4 || u == -5) {
    k = 3.280839895013123;
    e = p.echelle;
  } else if (u == -3) {
    k = 39.37007874015748;
    e = p.echelle;
  } else {
    s = 0;
    return nullptr;
  }
  s = (1 / e) * 100 / k * zoom;
  if (!std::isfinite(s) || s <= 0) {
    s = 0;
    return nullptr;
  }
  return std::make_shared<FScm10>(u < -3);
}

// Sets up one ruler: style, unit and fractions, then its zero at the user
// origin and its scroll offset.
void SetUpRuler(const WDessin& d, RulerCanvas& ruler, std::shared_ptr<FSRulerStyle> style, double s,
                double origin, double delta) {
  const double k = static_cast<double>(d.display.hiDPI_scale);
  ruler.Reset(std::move(style), 3, s, d.display.Coef_Zoom);
  ruler.ruler->L_Unite = Numbers::ToInt64(d.file.w_Data_Prefs->unite);
  ruler.ruler->L_Frac_Denominator = d.file.w_Data_Prefs->frac_Denominator;
  ruler.ruler->L_InvertY = d.file.w_Data_Prefs->fl_invert_Y_axis;
  ruler.SetOrigin(origin * d.display.Coef_Zoom * k);
  ruler.ruler->Scroll(Numbers::ToInt64(-delta * d.display.Coef_Zoom * k));
  ruler.BlitRuler(0, 0);
}

}  // namespace

bool WDessin::RulersShown() const {
  return file.w_Data_Prefs && file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary;
}

void WDessin::topRuler_Opening() {
  view_->SetRulerThickness(DrawingView::RulerPart::Top, RulersShown() ? kRulerThickness : 0);
}

void WDessin::leftRuler_Opening() {
  view_->SetRulerThickness(DrawingView::RulerPart::Left, RulersShown() ? kRulerThickness : 0);
}

void WDessin::Originator_Opening() {
  view_->SetRulerThickness(DrawingView::RulerPart::Corner, RulersShown() ? kRulerThickness : 0);
}

void WDessin::Place_Rulers() {
  const int W = view_->WindowWidth();
  const int H = view_->WindowHeight();
  const int thickness = file.w_Data_Prefs->fl_Rulers ? kRulerThickness : 0;
  for (auto part :
       {DrawingView::RulerPart::Top, DrawingView::RulerPart::Left, DrawingView::RulerPart::Corner})
    view_->SetRulerThickness(part, thickness);
  view_->PlaceCanvas(thickness, thickness, W - thickness, H - thickness);
  view_->PlaceVerticalBar(thickness, H - 15 - thickness);
}

void WDessin::UpDate_Ruler() {
  Guarded("WDessin:Update_Ruler", [&] {
    if (file.Is_WLibrary) return;
    Place_Rulers();
    if (!file.w_Data_Prefs->fl_Rulers) {
      display.topRuler.ruler.reset();
      display.leftRuler.ruler.reset();
      rulersDrawn_.reset();
    } else {
      Redraw_Rulers();
    }
    DoResized(false);
  });
}

void WDessin::Follow_View_Rulers() {
  Guarded("WDessin:Update_Ruler", [&] {
    if (file.Is_WLibrary) return;
    const QSize canvas(view_->CanvasWidth(), view_->CanvasHeight());
    const std::int64_t scale = display.hiDPI_scale;
    Place_Rulers();
    Calcul_hiDPI_scale();
    const bool kept = canvas == QSize(view_->CanvasWidth(), view_->CanvasHeight()) &&
                      scale == display.hiDPI_scale && !display.fl_DirectPainting &&
                      display.topRuler.ruler && display.leftRuler.ruler &&
                      view_->RulerSize(true) == QSize(static_cast<int>(display.topRuler.Width),
                                                      static_cast<int>(display.topRuler.Height)) &&
                      view_->RulerSize(false) == QSize(static_cast<int>(display.leftRuler.Width),
                                                       static_cast<int>(display.leftRuler.Height));
    if (!kept) {
      Redraw_Rulers();
      DoResized(false);
      return;
    }
    // The canvas and its picture stay: the picture follows the view's move
    // or zoom at the next paint, the rulers only when what they show moved.
    // The objects' extent is as the last step and the canvas's size left it:
    // only the scroll bars follow the zoom.
    if (Ruler_Reading() != rulersDrawn_) Redraw_Rulers();
    UpDate_Dim_Dessin();
  });
}

WDessin::RulerReading WDessin::Ruler_Reading() const {
  const Data_Prefs& p = *file.w_Data_Prefs;
  return {
      p.unite,        p.echelle,      display.Coef_Zoom,  display.dx_origine, display.dy_origine,
      display.deltax, display.deltay, p.frac_Denominator, display.hiDPI_scale};
}

void WDessin::Redraw_Rulers() {
  Guarded("WDessin:Redraw_Rulers", [&] {
    if (!RulersShown()) return;
    const QSize top = view_->RulerSize(true);
    const QSize left = view_->RulerSize(false);
    display.topRuler.Width = top.width();
    display.topRuler.Height = top.height();
    display.leftRuler.Width = left.width();
    display.leftRuler.Height = left.height();
    display.topRuler.ruler =
        std::make_unique<GraphicRuler>(top.width(), top.height(), 1, display.hiDPI_scale);
    display.leftRuler.ruler =
        std::make_unique<GraphicRuler>(left.width(), left.height(), 4, display.hiDPI_scale);
    double s = 0;
    std::shared_ptr<FSRulerStyle> topStyle =
        RulerStyleFor(*file.w_Data_Prefs, display.Coef_Zoom, s);
    SetUpRuler(*this, display.topRuler, std::move(topStyle), s, display.dx_origine, display.deltax);
    std::shared_ptr<FSRulerStyle> leftStyle =
        RulerStyleFor(*file.w_Data_Prefs, display.Coef_Zoom, s);
    SetUpRuler(*this, display.leftRuler, std::move(leftStyle), s, display.dy_origine,
               display.deltay);
    rulersDrawn_ = Ruler_Reading();
    view_->RefreshOriginCorner();
  });
}

// --- Origin corner ----------------------------------------------------------------

void WDessin::Originator_Paint(Graphics& g) {
  const double size = CornerSize(*this);
  g.ClearRectangle(0, 0, size, size);
  if (Module1::g_IsDarkMode) {
    g.SetColor(QColor(80, 80, 80));
    g.FillRectangle(0, 0, size, size);
    g.SetColor(QColor(238, 238, 238));
  } else {
    g.SetColor(Module1::black);
  }
  // One-pixel lines, both ends included: the top and left edges and a
  // plus sign in the middle.
  g.FillRectangle(0, 0, 17, 1);
  g.FillRectangle(0, 0, 1, 17);
  g.FillRectangle(8, 2, 1, 12);
  g.FillRectangle(2, 8, 12, 1);
}

bool WDessin::Originator_MouseDown(std::int64_t, std::int64_t) {
  Module1::MDx = -1;
  Module1::MDy = -1;
  return true;
}

void WDessin::Originator_MouseDrag(std::int64_t x, std::int64_t y) {
  if (x == Module1::MDx && y == Module1::MDy) return;
  const double corner = CornerSize(*this);
  gesture.Pointer.x = (static_cast<double>(x) - corner) / display.Coef_Zoom;
  gesture.Pointer.y = (static_cast<double>(y) - corner) / display.Coef_Zoom;
  Find_Ancrage(x, y, false);
  if (!snap.FlTrouvePoint) Attirance_Grille();
  Affiche_MousePosition();
  const double k = display.Coef_Zoom * static_cast<double>(display.hiDPI_scale);
  display.topRuler.SetOrigin(gesture.Pointer.x * k);
  display.leftRuler.SetOrigin(gesture.Pointer.y * k);
  // Over the corner's column or row the ruler shows the drawing's own zero.
  if (static_cast<double>(x) < corner) {
    if (display.topRuler.ruler)
      display.topRuler.ruler->offset =
          Numbers::ToInt64(static_cast<double>(display.ScrollBar1.Value) * k);
    display.topRuler.SetOrigin(0);
  }
  if (static_cast<double>(y) < corner) {
    if (display.leftRuler.ruler)
      display.leftRuler.ruler->offset =
          Numbers::ToInt64(static_cast<double>(display.ScrollBar2.Value) * k);
    display.leftRuler.SetOrigin(0);
  }
  Module1::MDx = x;
  Module1::MDy = y;
}

void WDessin::Originator_MouseUp(std::int64_t x, std::int64_t y) {
  const double oldX = display.dx_origine;
  const double oldY = display.dy_origine;
  const double corner = CornerSize(*this);
  display.dx_origine = gesture.Pointer.x - display.deltax;
  display.dy_origine = gesture.Pointer.y - display.deltay;
  if (static_cast<double>(x) < corner) display.dx_origine = 0;
  if (static_cast<double>(y) < corner) display.dy_origine = 0;

  Dialog_Origin prompt;
  prompt.ShowModal(*this);
  const Data_Prefs& p = *file.w_Data_Prefs;
  if (prompt.isOK) {
    double c1 = 0;
    double c2 = 0;
    Module1::Calcul_Coef_Ech_LUnite(c1, c2, p.unite, p.echelle, true);
    const std::int64_t unit = Numbers::ToInt64(p.unite);
    display.dx_origine = Module1::Evalue_Str(0, prompt.TextField_x, c1, c2, 0, unit);
    display.dy_origine = Module1::Evalue_Str(0, prompt.TextField_y, c1, c2, 0, unit);
  } else {
    display.dx_origine = oldX;
    display.dy_origine = oldY;
  }
  UpDate_Ruler();
  if (NbSelected > 0 && DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
    const Ref<Objet_Dessin> o = Liste_Objet[Liste_Selected[gesture.Num_Displayed]];
    const double scale =
        o->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                           display.dx_origine, display.dy_origine, p.fl_invert_Y_axis);
    if (std::isfinite(scale) && scale > 0) file.w_Data_Prefs->echelle = scale;
  }
  UpdateWPictAndRedraw();
}
