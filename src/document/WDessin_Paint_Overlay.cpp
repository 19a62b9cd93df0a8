// What the paint draws live over the cached picture: the selected objects
// with their handles, and the snap markers, alignment guides and long
// cross-hair.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "platform/Graphics.h"
#include "platform/HandleCells.h"
#include "platform/Numbers.h"

namespace {

// Once the selection's drawing meets an object that draws a handle a pixel
// cell (an outline of thousands of vertices): where two such objects or
// more are left to draw, from the selection's entry first on, the surface's
// cells are shared among them and claimed, the last drawn first, so that
// each cell's handle is drawn once, by the object whose handle ends on top.
// The cells are set on the surface either way, so that the pass is made
// once a selection (a selection without such an object makes none); with
// fewer than two, nothing is claimed and each draws alone.
void ClaimHandleCells(const WDessin& d, Graphics& g, std::int64_t first, double xmax, double ymax,
                      std::int64_t dx, std::int64_t dy) {
  const double zoom = d.display.Coef_Zoom;
  std::vector<const Objet_Dessin*> claiming;
  for (std::int64_t i = d.NbSelected; i >= first; --i) {
    const std::int64_t k = d.Liste_Selected[i];
    if (d.gesture.NumStringEdit != 0 && k == d.gesture.NumStringEdit) continue;
    if (k < 1 || k > d.Dim_Liste) continue;
    const Objet_Dessin& o = *d.Liste_Objet[k];
    if (!o.Claims_Handle_Cells(zoom)) continue;
    if (!o.ObjetADessiner(-d.display.deltax, -d.display.deltay, xmax, ymax)) continue;
    claiming.push_back(&o);
  }
  g.SetHandleCells(std::make_shared<HandleCells>(Objet_Dessin::Handles_Area(g), g.Translation()));
  if (claiming.size() < 2) return;
  for (const Objet_Dessin* o : claiming) o->Claim_Handle_Cells(g, dx, dy, zoom);
}

}  // namespace

void WDessin::Dessine_Selected(Graphics& g) const {
  Dessine_Selected(g, 1, [](std::int64_t) { return false; });
}

std::int64_t WDessin::Dessine_Selected(Graphics& g, std::int64_t from,
                                       const std::function<bool(std::int64_t)>& over) const {
  return Guarded("WDessin:Dessine_Selected", std::int64_t{0}, [&]() -> std::int64_t {
    const std::int64_t h = file.w_Data_Prefs->dim_handles;
    Module1::z_dim_handles = h;
    Module1::z_dim_handles_2 = h / 2;
    if (display.Coef_Zoom < 0.8999) {
      Module1::z_dim_handles = h - 2;
      Module1::z_dim_handles_2 = h / 2 - 1;
    }
    const double xmax = g.Width() / display.Coef_Zoom - display.deltax;
    const double ymax = g.Height() / display.Coef_Zoom - display.deltay;
    const std::int64_t dx = Numbers::ToInt64(display.deltax);
    const std::int64_t dy = Numbers::ToInt64(display.deltay);
    // The cells are kept on the surface between parts, and let go once the
    // selection is drawn (or its drawing failed).
    struct CellsKept {
      Graphics& g;
      bool parts = false;
      ~CellsKept() {
        if (!parts) g.SetHandleCells(nullptr);
      }
    } kept{g};
    if (from <= 1) g.SetHandleCells(nullptr);
    std::int64_t drawn = 0;
    for (std::int64_t i = std::max<std::int64_t>(from, 1); i <= NbSelected; ++i) {
      const std::int64_t k = Liste_Selected[i];
      if (gesture.NumStringEdit != 0 && k == gesture.NumStringEdit) continue;
      // An index the selection keeps for an object that is gone is no
      // object to draw; the edits that shorten the list put the selection
      // right.
      if (k < 1 || k > Dim_Liste) continue;
      const Ref<Objet_Dessin>& o = Liste_Objet[k];
      if (!g.Handle_Cells() && o->Claims_Handle_Cells(display.Coef_Zoom))
        ClaimHandleCells(*this, g, i, xmax, ymax, dx, dy);
      if (!o->ObjetADessiner(-display.deltax, -display.deltay, xmax, ymax)) continue;
      o->Dessine(&g, dx, dy, display.Coef_Zoom, file.w_Data_Prefs->fl_zoom_lineWidth);
      if (over(++drawn) && i < NbSelected) {
        kept.parts = true;
        return i + 1;
      }
    }
    return 0;
  });
}

// --- Snap markers, alignment guides, cross-hair ------------------------------------

void WDessin::Dessine_Ancrage_and_LongCrossHair(Graphics& g) const {
  Guarded("WDessin:Dessine_Ancrage", [&] {
    const QColor before = g.state().DrawingColor;
    const double px = gesture.Pointer.x * display.Coef_Zoom;
    const double py = gesture.Pointer.y * display.Coef_Zoom;
    Dessine_Ancrage_Alignment(g);
    if (snap.FlDes_Ancrage) g.DrawOval(px - 4, py - 4, 8, 8);
    Dessine_LongCrossHair(g);
    g.SetColor(before);
  });
}

namespace {

// The stored alignment points as squares, and the guides through the ones
// named by v (vertical guide) and h (horizontal guide); 3 names none.
void DrawAlignment(const WDessin& d, Graphics& g, std::int64_t v, std::int64_t h) {
  for (long i = 0; i <= 2; ++i) {
    if (!(d.snap.Tab_Attir_PointX[i] > -1)) continue;
    const double px = (d.snap.Tab_Attir_PointX[i] + d.display.deltax) * d.display.Coef_Zoom;
    const double py = (d.snap.Tab_Attir_PointY[i] + d.display.deltay) * d.display.Coef_Zoom;
    const bool named = i == v || i == h;
    const double side = named ? 12 : 10;
    g.SetPenSize(named ? 2 : 1);
    g.SetColor(named ? Module1::black : Module1::grey);
    g.DrawRectangle(px - side / 2, py - side / 2, side, side);
    if (i == v) g.DrawLine(px, py - 15, px, py + 15);
    if (i == h) g.DrawLine(px - 15, py, px + 15, py);
  }
  g.SetPenSize(1);
}

// The dots of a dotted cross-hair arm: from `from` every 6 pixels while
// below `to`. Only those on the canvas (0 to edge) are drawn, so a pointer
// far outside it (an autoscroll drag) costs no more than one inside.
template <class Dot>
void Dots(double from, double to, double edge, Dot dot) {
  if (!(from < to)) return;
  const double n0 = from < 0 ? std::ceil(-from / 6) : 0;
  const std::int64_t most = Numbers::ToInt64(edge / 6) + 2;
  for (std::int64_t n = 0; n <= most; ++n) {
    const double e = from + (n0 + static_cast<double>(n)) * 6;
    if (!(e < to) || e > edge) break;
    dot(e);
  }
}

}  // namespace

void WDessin::Dessine_Ancrage_Alignment(Graphics& g) const {
  Guarded("WDessin:Dessine_Ancrage_Alignment", [&] {
    std::int64_t v = 3, h = 3;
    if (snap.type_Attirance >= SnapKind::Aligned && file.w_Data_Prefs->fl_AttractionName) {
      const std::int64_t t = snap.type_Attirance - SnapKind::Aligned;
      v = t / 10;
      h = t % 10;
    }
    DrawAlignment(*this, g, v, h);
  });
}

void WDessin::Dessine_Ancrage_Alignment1(Graphics& g) const {
  Guarded("WDessin:Dessine_Ancrage_Alignment", [&] {
    std::int64_t v = 3, h = 3;
    if (snap.type_Attirance >= SnapKind::Aligned) {
      const std::int64_t t = snap.type_Attirance - SnapKind::Aligned;
      v = t / 10;
      h = t % 10;
    }
    DrawAlignment(*this, g, v, h);
  });
}

QRegion WDessin::Overlay_Due(int width, int height) const {
  QRegion due;
  const QPoint at(static_cast<int>(gesture.XPre), static_cast<int>(gesture.YPre));
  // The snap mark at the point taken and its name beside the pointer.
  due += QRect(at.x() - 40, at.y() - 50, 200, 90);
  const double z = display.Coef_Zoom;
  // A paint takes a line's reach as twice its pen and three pixels more
  // (Graphics::reach): the cross-hair's arms are asked that wide.
  if (Shows_LongCrossHair()) {
    const double x = gesture.Pointer.x * z, y = gesture.Pointer.y * z;
    if (std::isfinite(x) && std::abs(x) < 1e6)
      due += QRect(static_cast<int>(std::floor(x)) - 6, 0, 13, height);
    if (std::isfinite(y) && std::abs(y) < 1e6)
      due += QRect(0, static_cast<int>(std::floor(y)) - 6, width, 13);
  }
  // The stored alignment points' squares and guides (DrawAlignment): 15
  // pixels about the point, at a pen of 2.
  if (snap.Fl_HoverShown)
    for (long i = 0; i <= 2; ++i) {
      if (!(snap.Tab_Attir_PointX[i] > -1)) continue;
      const double x = (snap.Tab_Attir_PointX[i] + display.deltax) * z;
      const double y = (snap.Tab_Attir_PointY[i] + display.deltay) * z;
      if (!(std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e6 && std::abs(y) < 1e6))
        continue;
      due += QRect(static_cast<int>(std::floor(x)) - 23, static_cast<int>(std::floor(y)) - 23, 47,
                   47);
    }
  const bool zoomWidth = file.w_Data_Prefs && file.w_Data_Prefs->fl_zoom_lineWidth;
  const auto lit = [&](std::int64_t k) {
    if (k < 1 || k > Dim_Liste) return;
    const Objet_Dessin& o = *Liste_Objet[k];
    const QRectF box(QPointF((o.Min_x + display.deltax) * z, (o.Min_y + display.deltay) * z),
                     QPointF((o.Max_x + display.deltax) * z, (o.Max_y + display.deltay) * z));
    if (!(std::isfinite(box.left()) && std::isfinite(box.top()) && box.width() < 1e6 &&
          box.height() < 1e6))
      return;
    // The highlight's band is at most twice the pen, or the pen and four
    // pixels; its reach twice the band and three pixels.
    const double pen = o.PenWidth(z, zoomWidth);
    const double band = std::isfinite(pen) ? std::min(std::max(pen + 4, 2 * pen), 1e4) : 8;
    const int m = static_cast<int>(std::ceil(2 * band + 3)) + 1;
    due += box.toAlignedRect().adjusted(-m, -m, m, m);
  };
  lit(snap.Last_Attirant);
  lit(snap.Last_Attirant2);
  return due;
}

bool WDessin::Shows_LongCrossHair() const {
  return snap.Fl_HoverShown && file.w_Data_Prefs && file.w_Data_Prefs->fl_LongCrossHair &&
         (Module1::IDCursor == Cursor::Cross || gesture.Fl_ObjetModif);
}

void WDessin::Dessine_LongCrossHair(Graphics& g) const {
  Guarded("WDessin:Dessine_LongCrossHair", [&] {
    if (!Shows_LongCrossHair()) return;
    const Data_Prefs& p = *file.w_Data_Prefs;
    g.SetColor(Module1::returnColor(p.cross_Hair_Color, p.cross_Hair_hexColor, 100));
    const double W = g.Width();
    const double H = g.Height();
    // The pointer's pixel, where the snap marker is drawn.
    const double X = gesture.Pointer.x * display.Coef_Zoom;
    const double Y = gesture.Pointer.y * display.Coef_Zoom;
    if (!p.fl_Dotted_LongCrossHair) {
      g.DrawLine(X, 0, X, Y - 5);
      g.DrawLine(X, Y + 5, X, H);
      g.DrawLine(0, Y, X - 5, Y);
      g.DrawLine(X + 5, Y, W, Y);
      return;
    }
    Dots(0, Y - 5, H, [&](double e) { g.DrawLine(X, e, X, e + 1); });
    Dots(Y + 5, H, H, [&](double e) { g.DrawLine(X, e, X, e + 1); });
    Dots(0, X - 5, W, [&](double e) { g.DrawLine(e, Y, e + 1, Y); });
    Dots(X + 5, W, W, [&](double e) { g.DrawLine(e, Y, e + 1, Y); });
  });
}
