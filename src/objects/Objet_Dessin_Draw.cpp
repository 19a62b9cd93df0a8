// The base object's drawing: the screen convention every kind follows, the
// substitute-colour forms, the dash array and the PDF graphics state.
#include "objects/Objet_Dessin.h"
#include "objects/TPointille.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "ui/Module1_Colors.h"

namespace {

// Puts back an object's line colour and opacities when a substitute-colour
// drawing ends, also when it ends by a failure.
class KeepColours {
 public:
  explicit KeepColours(Objet_Dessin& o)
      : o_(o), cLine_(o.CLine), hex_(o.hexColorLine), trFond_(o.TrFond), trLine_(o.TrLine) {}
  ~KeepColours() {
    o_.CLine = cLine_;
    o_.hexColorLine = hex_;
    o_.TrFond = trFond_;
    o_.TrLine = trLine_;
  }
  KeepColours(const KeepColours&) = delete;
  KeepColours& operator=(const KeepColours&) = delete;

 private:
  Objet_Dessin& o_;
  std::int64_t cLine_;
  QString hex_;
  std::int64_t trFond_;
  std::int64_t trLine_;
};

}  // namespace

// --- Screen convention -----------------------------------------------------------

double Objet_Dessin::PenWidth(double zoom, bool zoomWidth) const {
  double w = zoomWidth ? Ep_Trait * zoom : Ep_Trait;
  if (!(w >= 1)) w = 1;
  return w;
}

QPointF Objet_Dessin::Pixel(double x, double y, std::int64_t dx, std::int64_t dy, double zoom) {
  return QPointF((x + static_cast<double>(dx)) * zoom, (y + static_cast<double>(dy)) * zoom);
}

void Objet_Dessin::BeginStroke(Graphics& g, double zoom, bool zoomWidth) {
  const double w = PenWidth(zoom, zoomWidth);
  g.SetColor(Module1::returnColor(CLine, hexColorLine, TrLine));
  g.SetPenSize(w);
  // The surface counts dashes in pen widths: dividing by the pen width in
  // drawing units keeps a dash of L drawing units L × zoom pixels long.
  if (isPointille) g.SetLineDash(Affecte_gLineDash(w / zoom));
}

void Objet_Dessin::EndStroke(Graphics& g) { g.SetLineDash({}); }

std::vector<double> Objet_Dessin::Affecte_gLineDash(double unit) {
  std::vector<double> dash;
  const TPointille& pattern = *SPointille;
  for (long i = 0; i <= pattern.valeurs.LastIndex(); ++i) dash.push_back(pattern.valeurs[i] / unit);
  return dash;
}

bool Objet_Dessin::Pointille_PS_Valide(double scale) {
  if (!isPointille) return false;
  if (!SPointille) return false;
  return SPointille->Longueur() * scale >= 0.1;
}

// --- Drawing hooks and substitute colours ---------------------------------------

void Objet_Dessin::Dessine(Graphics*, std::int64_t, std::int64_t, double, bool) {}

void Objet_Dessin::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool zoomWidth, std::int64_t colour, const QString& hexColour,
                           std::int64_t opacity) {
  KeepColours keep(*this);
  CLine = colour;
  hexColorLine = hexColour;
  TrFond = opacity;
  TrLine = opacity;
  Dessine(g, dx, dy, zoom, zoomWidth);
}

void Objet_Dessin::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool zoomWidth, std::int64_t colour,
                                 const QString& hexColour, std::int64_t opacity) {
  KeepColours keep(*this);
  CLine = colour;
  hexColorLine = hexColour;
  TrFond = opacity;
  TrLine = opacity;
  Dessine_inPDF(g, document, dx, dy, zoom, zoomWidth);
}

void Objet_Dessin::Dessine_inPDF(Graphics*, PdfDocument*, std::int64_t, std::int64_t, double,
                                 bool) {}

void Objet_Dessin::Draw_Polygon(Graphics*, const std::vector<QPointF>&, std::int64_t, std::int64_t,
                                double, double, bool) {}

void Objet_Dessin::Draw_Line(Graphics*, double, double, double, double, double, double, bool) {}

// --- PDF graphics state -----------------------------------------------------------

void Objet_Dessin::Dessine_PDF_File(PdfDocument* document, std::int64_t, std::int64_t) {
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
  state.StrokeAlpha = static_cast<double>(TrLine) / 100;
  state.FillAlpha = static_cast<double>(TrFond) / 100;
  pdf.SetExtGState(pdf.CreateExtGState(state));
  pdf.SetLineWidth(Ep_Trait);
}
