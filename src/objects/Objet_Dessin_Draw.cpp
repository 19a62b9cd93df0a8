// The base object's drawing: the screen convention every kind follows, the
// substitute-colour forms, the dash array and the PDF graphics state.
#include <algorithm>
#include <cmath>

#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Texture.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

// --- Screen convention -----------------------------------------------------------

double Objet_Dessin::PenWidth(double zoom, bool zoomWidth) const {
  return PenWidthOf(Ep_Trait, zoom, zoomWidth);
}

double Objet_Dessin::PenWidthOf(double width, double zoom, bool zoomWidth) {
  double w = zoomWidth ? width * zoom : width;
  if (!(w >= 1)) w = 1;
  return w;
}

float Objet_Dessin::Draw_Overhang(double, bool) const { return -1; }

float Objet_Dessin::PenOverhang(double zoom, bool zoomWidth) const {
  // The pen (a miter or a square cap reaches a pen width out), the fill
  // strokes' pen and a margin for anti-aliasing. The strokes, built when
  // first needed, take the hatch line width: counted from it, so that
  // strokes not built yet count without being built here.
  double reach = 2 * PenWidth(zoom, zoomWidth);
  if (mType_Hatch() || mType_Texture()) reach += 2 * PenWidthOf(ep_Hatch(), zoom, zoomWidth);
  // Kept within what a float holds (a huge pen only makes a redraw whole).
  return static_cast<float>(std::min(reach + 3, 1e6));
}

float Objet_Dessin::HeadsOverhang(const Ref<TArrow>& start, const Ref<TArrow>& end, double zoom,
                                  bool zoomWidth) const {
  const double w = PenWidth(zoom, zoomWidth);
  double reach = 0;
  if (start) reach = std::max(reach, start->Draw_Reach(zoom, w));
  if (end) reach = std::max(reach, end->Draw_Reach(zoom, w));
  if (!std::isfinite(reach)) return -1;
  return static_cast<float>(
      std::min(std::max(static_cast<double>(PenOverhang(zoom, zoomWidth)), reach + 3), 1e6));
}

QPointF Objet_Dessin::Pixel(double x, double y, std::int64_t dx, std::int64_t dy, double zoom) {
  return QPointF((x + static_cast<double>(dx)) * zoom, (y + static_cast<double>(dy)) * zoom);
}

Objet_Dessin::DrawColours Objet_Dessin::ColoursOn(const Graphics& g) const {
  const Graphics::ColourSubstitute& s = g.state().Substitute;
  if (s.Active) return {s.Colour, s.Hex, s.Opacity, s.Opacity};
  return {CLine, hexColorLine, TrLine, TrFond};
}

// Both read the fields in place: a copy of the colours (with the hex text)
// per object is a good share of drawing a simple one.
QColor Objet_Dessin::LineColorOn(const Graphics& g) const {
  const Graphics::ColourSubstitute& s = g.state().Substitute;
  if (s.Active) return Module1::returnColor(s.Colour, s.Hex, s.Opacity);
  return Module1::returnColor(CLine, hexColorLine, TrLine);
}

QColor Objet_Dessin::FillColorOn(const Graphics& g) const {
  const Graphics::ColourSubstitute& s = g.state().Substitute;
  return Module1::returnColor(CFond, hexColorBack, s.Active ? s.Opacity : TrFond);
}

void Objet_Dessin::BeginStroke(Graphics& g, double zoom, bool zoomWidth) const {
  const double w = PenWidth(zoom, zoomWidth);
  g.SetColor(LineColorOn(g));
  g.SetPenSize(w);
  // The surface counts dashes in pen widths: dividing by the pen width in
  // drawing units keeps a dash of L drawing units L × zoom pixels long.
  if (isPointille) g.SetLineDash(Affecte_gLineDash(w / zoom));
}

void Objet_Dessin::EndStroke(Graphics& g) { g.SetLineDash({}); }

std::vector<double> Objet_Dessin::Affecte_gLineDash(double unit) const {
  std::vector<double> dash;
  const TPointille& pattern = *SPointille;
  for (long i = 0; i <= pattern.valeurs.LastIndex(); ++i) dash.push_back(pattern.valeurs[i] / unit);
  return dash;
}

bool Objet_Dessin::Pointille_PS_Valide(double scale) const {
  if (!isPointille) return false;
  if (!SPointille) return false;
  return SPointille->Longueur() * scale >= 0.1;
}

// --- Drawing hooks and substitute colours ---------------------------------------

void Objet_Dessin::Dessine(Graphics*, std::int64_t, std::int64_t, double, bool) const {}

namespace {

// Asks the surface for a substitute colour while one drawing runs, also
// when it ends by a failure.
class SubstituteOnSurface {
 public:
  SubstituteOnSurface(Graphics& g, std::int64_t colour, const QString& hex, std::int64_t opacity)
      : g_(g) {
    g_.SaveState();
    g_.state().Substitute = {true, colour, hex, opacity};
  }
  ~SubstituteOnSurface() { g_.RestoreState(); }
  SubstituteOnSurface(const SubstituteOnSurface&) = delete;
  SubstituteOnSurface& operator=(const SubstituteOnSurface&) = delete;

 private:
  Graphics& g_;
};

}  // namespace

void Objet_Dessin::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool zoomWidth, std::int64_t colour, const QString& hexColour,
                           std::int64_t opacity) const {
  if (g == nullptr) return;
  SubstituteOnSurface substitute(*g, colour, hexColour, opacity);
  Dessine(g, dx, dy, zoom, zoomWidth);
}

void Objet_Dessin::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool zoomWidth, std::int64_t colour,
                                 const QString& hexColour, std::int64_t opacity) const {
  if (g == nullptr) return;
  SubstituteOnSurface substitute(*g, colour, hexColour, opacity);
  Dessine_inPDF(g, document, dx, dy, zoom, zoomWidth);
}

void Objet_Dessin::Dessine_inPDF(Graphics*, PdfDocument*, std::int64_t, std::int64_t, double,
                                 bool) const {}

void Objet_Dessin::Draw_Polygon(Graphics*, const std::vector<QPointF>&, std::int64_t, std::int64_t,
                                double, double, bool) const {}

void Objet_Dessin::Draw_Line(Graphics*, double, double, double, double, double, double,
                             bool) const {}

// --- Fill strokes ------------------------------------------------------------------

void Objet_Dessin::Dessine_FillStrokes(Graphics& g, std::int64_t dx, std::int64_t dy, double zoom,
                                       bool zoomWidth) const {
  const Ref<Objet_Texture>& built = FillStrokes();
  if (!built) return;
  const Objet_Texture& strokes = *built;
  // The strokes take their owner's line colour and opacity at each drawing,
  // so a colour change needs no new strokes.
  const DrawColours c = ColoursOn(g);
  SubstituteOnSurface colours(g, c.CLine, c.hexColorLine, c.TrLine);
  strokes.Dessine(&g, dx, dy, zoom, zoomWidth);
}

void Objet_Dessin::Dessine_FillStrokes_inPDF(Graphics& g, PdfDocument& document, std::int64_t dx,
                                             std::int64_t dy, double zoom, bool zoomWidth) const {
  const Ref<Objet_Texture>& built = FillStrokes();
  if (!built) return;
  const Objet_Texture& strokes = *built;
  const DrawColours c = ColoursOn(g);
  SubstituteOnSurface colours(g, c.CLine, c.hexColorLine, c.TrLine);
  strokes.Dessine_inPDF(&g, &document, dx, dy, zoom, zoomWidth);
}

// --- PDF graphics state -----------------------------------------------------------

void Objet_Dessin::Dessine_PDF_File(PdfDocument* document, std::int64_t, std::int64_t) const {
  if (!document) throw NilObjectException();
  PdfDocument& pdf = *document;
  if (isPointille && Pointille_PS_Valide(1.0)) {
    pdf.SetLineDashPattern(SPointille->Do_PDF_String(), Numbers::ToInt(Ep_Trait / 2));
    pdf.SetLineCapStyle(0);
  } else {
    pdf.SetLineDashPattern(QString(), 0);
  }
  pdf.SetStrokeColor(Module1::returnColor(CLine, hexColorLine, TrLine));
  pdf.SetFillColor(Module1::returnColor(CFond, hexColorBack, TrFond));
  PdfExtGState state;
  state.StrokeAlpha = Module1::OpacityFraction(TrLine);
  state.FillAlpha = Module1::OpacityFraction(TrFond);
  pdf.SetExtGState(pdf.CreateExtGState(state));
  pdf.SetLineWidth(Ep_Trait);
}
