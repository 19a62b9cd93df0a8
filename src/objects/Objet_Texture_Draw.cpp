// The stroke object's drawing on screen and into PDF pages, its handles and
// its highlight band.
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/Objet_Texture.h"
#include "objects/OwnDrawing.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"

// Turns the surface's pixel window back into drawing units and widens it by m on each side. With
// dx 10, width 800, zoom 2, no shift and m 1, x runs from -11 to 391. The zoom is a divisor here,
// so it must not be 0.
QPainterPath Objet_Texture::VisibleStrokes(double width, double height, std::int64_t dx,
                                           std::int64_t dy, double zoom, double m,
                                           QPointF shift) const {
  const double left = -static_cast<double>(dx) - shift.x() / zoom - m;
  const double right = -static_cast<double>(dx) + (width - shift.x()) / zoom + m;
  const double top = -static_cast<double>(dy) - shift.y() / zoom - m;
  const double bottom = -static_cast<double>(dy) + (height - shift.y()) / zoom + m;
  QPainterPath path;
  // Points are taken in pairs, so a last point without a partner is passed over: with LastIndex 4,
  // k takes 0 and 1 and point 4 is not drawn.
  for (long k = 0; 2 * k + 1 <= Tabx.LastIndex(); ++k) {
    const double x1 = Tabx[2 * k], y1 = Taby[2 * k];
    const double x2 = Tabx[2 * k + 1], y2 = Taby[2 * k + 1];
    // A stroke is dropped only when both its ends lie beyond the same side. One that crosses the
    // window with both ends outside is kept, and so is a slanted one that merely passes a corner:
    // the test may keep too much but loses no stroke that crosses the window.
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
        (y1 > bottom && y2 > bottom))
      continue;
    // The moveTo gives each stroke its own subpath; without it a line would join the end of one to
    // the start of the next.
    path.moveTo(Pixel(x1, y1, dx, dy, zoom));
    path.lineTo(Pixel(x2, y2, dx, dy, zoom));
  }
  return path;
}

void Objet_Texture::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                            bool zoomWidth) const {
  if (!g) return;
  Guarded("Objet_Texture:Dessine", [&] {
    const double w = PenWidth(zoom, zoomWidth);
    BeginStroke(*g, zoom, zoomWidth);
    // A surface drawn translated (the canvas's picture) shows another window.
    const QPainterPath path =
        VisibleStrokes(g->Width(), g->Height(), dx, dy, zoom, w / 2, g->Translation());
    if (!path.isEmpty()) g->DrawPath(path);
    EndStroke(*g);
    // The handles come after EndStroke, so they lie on top of the strokes and do not depend on the
    // stroke's pen.
    if (isSelected) Dessine_Poignees(g, dx, dy, zoom);
  });
}

float Objet_Texture::Draw_Overhang(double zoom, bool zoomWidth) const {
  return PenOverhang(zoom, zoomWidth);
}

void Objet_Texture::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy,
                                     double zoom) const {
  if (!g) return;
  Guarded("Objet_Texture:Dessine_Poignees", [&] {
    if (!OwnDrawing::HandlesShown(*this)) return;
    QColor colour;
    // The lock is tested first, so an object both locked and grouped shows red handles.
    if (isLocked)
      colour = QColor(255, 0, 0);
    else if (isGrouped)
      colour = Module1::grey;
    else
      colour = Module1::g_IsDarkMode ? Module1::white : Module1::black;
    // Points 0 and 1 are opposite corners of the bounds, as Min_Max leaves them; the other two
    // corners are made by mixing their coordinates.
    const double X0 = LPointsX[0], Y0 = LPointsY[0], X1 = LPointsX[1], Y1 = LPointsY[1];
    auto handle = [&](double x, double y) {
      const QPointF p = Pixel(x, y, dx, dy, zoom);
      Module1::drawHandle(*g, p.x(), p.y(), 0, zoom, colour);
    };
    handle(X0, Y0);
    // A texture at most 3 pixels in both directions keeps a single handle, as four would cover
    // each other. A square of 2 units shows one at zoom 1 and four at zoom 2, where it measures 4
    // pixels.
    if ((Max_x - Min_x) * zoom > 3 || (Max_y - Min_y) * zoom > 3) {
      handle(X0, Y1);
      handle(X1, Y1);
      handle(X1, Y0);
    }
  });
}

void Objet_Texture::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                              bool zoomWidth) const {
  if (!g) return;
  Guarded("Objet_Texture:Highlight", [&] {
    const double w = PenWidth(zoom, zoomWidth);
    double b;
    // The band must stay visible around the stroke: a pen of 2 gives 6, one of 10 gives 20 and one
    // of 40 gives 60.
    if (w < 4)
      b = w + 4;
    else if (w < 30)
      b = 2 * w;
    else
      b = 1.5 * w;
    g->SaveState();
    QColor band = Module1::mColors[3];
    band.setAlpha(255 - 127);
    g->SetColor(band);
    g->SetPenSize(b);
    const bool round = OwnDrawing::RoundPen(*this);
    g->SetLineCap(round ? Graphics::LineCap::Round : Graphics::LineCap::Flat);
    const double m = b / 2;
    const double left = -static_cast<double>(dx) - m;
    const double right = -static_cast<double>(dx) + g->Width() / zoom + m;
    const double top = -static_cast<double>(dy) - m;
    const double bottom = -static_cast<double>(dy) + g->Height() / zoom + m;
    try {
      // Unlike Dessine, each stroke is drawn by its own call, so the half-transparent bands add up
      // where strokes cross.
      for (long k = 0; 2 * k + 1 <= Tabx.LastIndex(); ++k) {
        const double x1 = Tabx[2 * k], y1 = Taby[2 * k];
        const double x2 = Tabx[2 * k + 1], y2 = Taby[2 * k + 1];
        if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
            (y1 > bottom && y2 > bottom))
          continue;
        QPainterPath one;
        one.moveTo(Pixel(x1, y1, dx, dy, zoom));
        one.lineTo(Pixel(x2, y2, dx, dy, zoom));
        g->DrawPath(one);
      }
    } catch (...) {
      // The saved state is restored before the exception goes on to Guarded, so a failing stroke
      // does not leave the band's colour and pen on the surface.
      g->RestoreState();
      throw;
    }
    g->RestoreState();
  });
}

void Objet_Texture::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                  std::int64_t dy, double zoom, bool zoomWidth) const {
  if (!g || !document) return;
  Guarded("Objet_Texture:Dessine_inPDF", [&] {
    g->SetColor(LineColorOn(*g));
    const double w = zoomWidth ? Ep_Trait * zoom : Ep_Trait;
    const std::int64_t opacity = ColoursOn(*g).TrLine;
    PdfExtGState state;
    state.StrokeAlpha = Module1::OpacityFraction(opacity);
    state.FillAlpha = Module1::OpacityFraction(opacity);
    document->SetExtGState(document->CreateExtGState(state));
    g->SetPenSize(w);
    // The dash pattern is asked for with the zoom divided out again: with Ep_Trait 2 and zoom 4, a
    // zoomed pen is 8 wide and passes 2, an unzoomed one is 2 wide and passes 0.5.
    if (isPointille) g->SetLineDash(Affecte_gLineDash(w / zoom));
    const QPainterPath path = VisibleStrokes(g->Width(), g->Height(), dx, dy, zoom, w / 2);
    if (!path.isEmpty()) g->DrawPath(path);
    // Cleared even when nothing was drawn, so that the dashes do not carry over to what is drawn
    // next on the page.
    g->SetLineDash({});
  });
}
