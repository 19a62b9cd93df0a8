#include "objects/Objet_Picture.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Translation.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageProcess.h"
#include "pdfprint/PdfSource.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"

namespace {

// Megabytes a stored picture may take once decoded.
constexpr int kDecodeLimitMB = 512;

}  // namespace

void Objet_Picture::Constructor(const Ref<Objet_Dessin>& source) {
  Guarded("Objet_Picture:Constructor", [&] {
    Objet_4Poignees::Constructor(source);
    const Ref<Objet_Picture> p = source.as<Objet_Picture>();
    if (!p) return;
    MPict = p->MPict;
    pdf_data = p->pdf_data;
    Texte = p->Texte;
    Path_As_Named = p->Path_As_Named;
    Stored_Content = p->Stored_Content;
  });
}

double Objet_Picture::Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                                      double dxOrigine, double dyOrigine, bool invertY) {
  const double result =
      Objet_4Poignees::Affiche_Donnees(unite, uniteAngle, decimals, dxOrigine, dyOrigine, invertY);
  Edit_Palette& p = Edit_Palette::Current();
  p.Label15.Text = Translation::dc_Picture();
  // The shape's rows refreshed the window already; its own caption too.
  p.Refresh();
  return result;
}

QString Objet_Picture::Return_Name() { return Translation::dc_Picture(); }

bool Objet_Picture::RenderedAgainAt(double scale) const {
  // An annotated page is rendered again from its own PDF when drawn at
  // another zoom, unless its bitmap is already very large.
  return MPict && Texte == QLatin1String("fl_AnnotatePDF") && pdfSource && pdf_coefZoom != scale &&
         static_cast<double>(MPict->Width()) * MPict->Height() < kMaxRenderedPixels &&
         numPDFPage >= 1 && numPDFPage <= pdfSource->PageCount();
}

void Objet_Picture::Ask_Page(double scale) const {
  if (!RenderedAgainAt(scale) || (Rendered_Page && Rendered_Zoom == scale)) return;
  pdfSource->AskPage(static_cast<int>(numPDFPage), scale);
}

Picture* Objet_Picture::PictureAt(double scale, bool& undrawable) const {
  undrawable = false;
  if (!MPict) return nullptr;
  if (!RenderedAgainAt(scale)) return MPict.get();
  if (Rendered_Page && Rendered_Zoom == scale) return Rendered_Page.get();
  PdfSource::Shown shown = pdfSource->PageForPainting(static_cast<int>(numPDFPage), scale,
                                                      PdfPageProcess::limits().paintWaitMs);
  if (shown.state == PdfSource::Shown::Undrawable) {
    undrawable = true;
    return nullptr;
  }
  // Until the page comes at this zoom, what it showed before stands in.
  if (shown.state == PdfSource::Shown::Drawing || shown.image.isNull())
    return Rendered_Page ? Rendered_Page.get() : MPict.get();
  Rendered_Page = Ref<Picture>::make(std::move(shown.image));
  Rendered_Zoom = scale;
  return Rendered_Page.get();
}

void Objet_Picture::drawPicture(Graphics& g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                                double scale, bool handles) const {
  const double ddx = static_cast<double>(dx), ddy = static_cast<double>(dy);
  const double W = std::abs(LPointsX[1] - LPointsX[0]);
  const double H = std::abs(LPointsY[1] - LPointsY[0]);
  g.SaveState();
  try {
    if (angle != 0) {
      const double cx = (LPointsX[0] + ddx + W / 2) * scale;
      const double cy = (LPointsY[0] + ddy + H / 2) * scale;
      g.Translate(cx, cy);
      g.Rotate(angle / 57.29577951308232, 0, 0);
      g.Translate(-cx, -cy);
    }
    if (pdf) {
      const std::int64_t opacity = ColoursOn(g).TrLine;
      PdfExtGState state;
      state.StrokeAlpha = Module1::OpacityFraction(opacity);
      state.FillAlpha = Module1::OpacityFraction(opacity);
      pdf->SetExtGState(pdf->CreateExtGState(state));
    }
    bool undrawable = false;
    const double x = (LPointsX[0] + ddx) * scale, y = (LPointsY[0] + ddy) * scale;
    if (Picture* picture = PictureAt(scale, undrawable)) {
      // Drawn again at every redraw at this zoom, often one bitmap many
      // times over (a stand-in): scaled once for its size.
      const QImage& image = picture->image();
      g.DrawKeptPicture(image, x, y, W * scale, H * scale, 0, 0, image.width(), image.height());
    } else if (undrawable) {
      // An empty page, framed and crossed: the page is there, its drawing
      // is not.
      g.SetColor(Qt::white);
      g.FillRectangle(x, y, W * scale, H * scale);
      g.SetColor(QColor(128, 128, 128));
      g.SetPenSize(1);
      g.SetLineDash({});
      g.DrawRectangle(x, y, W * scale, H * scale);
      g.DrawLine(x, y, x + W * scale, y + H * scale);
      g.DrawLine(x, y + H * scale, x + W * scale, y);
    }
  } catch (...) {
    g.RestoreState();
    throw;
  }
  g.RestoreState();
  if (handles && isSelected) Dessine_Poignees(&g, dx, dy, scale);
}

void Objet_Picture::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                            bool /*zoomWidth*/) const {
  Guarded("Objet_Picture:Dessine", [&] {
    if (g) drawPicture(*g, nullptr, dx, dy, zoom, true);
  });
}

float Objet_Picture::Draw_Overhang(double, bool) const {
  // Only the bitmap is drawn, within its box (turned, the bounds hold the
  // turned corners): its edges' pixels, smoothed, and one more. The handles
  // go with the selection, never into a cached picture.
  return 2;
}

void Objet_Picture::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                  std::int64_t dy, double zoom, bool /*zoomWidth*/) const {
  Guarded("Objet_Picture:Dessine_inPDF", [&] {
    if (g) drawPicture(*g, document, dx, dy, zoom, false);
  });
}

QString Objet_Picture::S_Hex(std::int64_t value) {
  QString s = QString::number(value, 16).toUpper();
  if (s.size() == 1) s.prepend(QLatin1Char('0'));
  return s;
}

QString Objet_Picture::convert_PS_Pict() {
  const QImage& image = MPict->image();
  QStringList lines;
  lines.append(image.depth() > 8 ? QStringLiteral("false 3 colorimage") : QStringLiteral("image"));
  for (int row = image.height() - 1; row >= 0; --row) {
    for (int col = 0; col < image.width(); ++col) {
      const QColor c = image.pixelColor(col, row);
      lines.append(S_Hex(c.red()) + S_Hex(c.green()) + S_Hex(c.blue()));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

QImage Objet_Picture::RenderPDFPage(const PdfSource& pdf, std::int64_t page, double zoom) {
  if (page < 1 || page > pdf.PageCount()) return {};
  return pdf.RenderPage(static_cast<int>(page), zoom);
}

QByteArray Objet_Picture::StoredPictureText(const QImage& image) {
  QByteArray png;
  QBuffer device(&png);
  device.open(QIODevice::WriteOnly);
  if (!image.save(&device, "PNG")) throw RuntimeException("PNG export failed");
  return TextEncoding::EncodeBase64(png, "\n");
}

QImage Objet_Picture::DecodePictureData(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kDecodeLimitMB);
  // PDF pages are drawn by the page renderer, within its bounds, never by
  // an image plugin inside the program.
  if (reader.format() == "pdf") return {};
  const QSize size = DeclaredSize(data);
  if (size.isValid() && static_cast<double>(size.width()) * size.height() > 4.0e8) return {};
  return reader.read();
}

QSize Objet_Picture::DeclaredSize(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QSize size = QImageReader(&buffer).size();
  // A GIF's frames are drawn on its logical screen, which the reader makes
  // whole whatever the frame's own size.
  if (data.size() >= 10 && (data.startsWith("GIF87a") || data.startsWith("GIF89a"))) {
    const auto byte = [&](int i) { return static_cast<int>(static_cast<unsigned char>(data[i])); };
    const QSize screen(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8);
    if (!size.isValid() || static_cast<double>(screen.width()) * screen.height() >
                               static_cast<double>(size.width()) * size.height())
      size = screen;
  }
  return size;
}

bool Objet_Picture::BeyondDecodeLimit(QSize size) {
  const double pixels = static_cast<double>(size.width()) * size.height();
  return pixels > 4.0e8 || pixels * 4 > kDecodeLimitMB * 1048576.0;
}
