/*
 * Each function that takes PDF bytes parses them afresh, so the calls share no state and can come
 * in any order. Size and rendering go through QtPdf, while page count, content and resources go
 * through qpdf. Pages count from 0 here.
 */
#include "PdfReadBack.h"

#include <QtCore/QBuffer>
#include <QtPdf/QPdfDocument>

#include "pdfprint/Qpdf.h"

namespace PdfReadBack {

namespace {

// The handle returned refers to objects that q owns, and q reads from pdf's bytes without copying
// them, so both must outlive it. A page past the end throws from at().
QPDFPageObjectHelper Page(QPDF& q, const QByteArray& pdf, int page) {
  q.processMemoryFile("test", pdf.constData(), static_cast<size_t>(pdf.size()));
  return QPDFPageDocumentHelper(q).getAllPages().at(static_cast<size_t>(page));
}

// Values come in the order of the states' names, not of their use on the page. A state without the
// key adds nothing, and equal values are kept.
std::vector<double> Alphas(const QByteArray& pdf, int page, const char* key) {
  QPDF q;
  QPDFObjectHandle states =
      Page(q, pdf, page).getObjectHandle().getKey("/Resources").getKey("/ExtGState");
  std::vector<double> out;
  if (!states.isDictionary()) return out;
  for (const std::string& name : states.getKeys()) {
    QPDFObjectHandle value = states.getKey(name).getKey(key);
    if (value.isNumber()) out.push_back(value.getNumericValue());
  }
  return out;
}

}  // namespace

int PageCount(const QByteArray& pdf) {
  QPDF q;
  q.processMemoryFile("test", pdf.constData(), static_cast<size_t>(pdf.size()));
  return static_cast<int>(QPDFPageDocumentHelper(q).getAllPages().size());
}

QSizeF PageSize(const QByteArray& pdf, int page) {
  QByteArray copy = pdf;
  // The document reads from the device while it is in use, so the device is declared first and
  // destroyed last.
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&device);
  return doc.pagePointSize(page);
}

QImage Render(const QByteArray& pdf, int page, int scale) {
  QByteArray copy = pdf;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&device);
  // toSize() rounds, where PdfSource truncates: 841.9 points at scale 1 give 842 rows here.
  const QSizeF size = doc.pagePointSize(page) * scale;
  QImage image = doc.render(page, size.toSize());
  // Flatten onto white: what a viewer shows.
  QImage out(image.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before the page is blended over it.
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, image);
  return out;
}

// y runs down from the top of the page. Fractions are cut: x = 10.4 at scale 2 reads column 20.
QColor At(const QImage& image, int scale, double x, double y) {
  return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

QByteArray Content(const QByteArray& pdf, int page) {
  QPDF q;
  QPDFPageObjectHelper p = Page(q, pdf, page);
  Pl_Buffer buffer("content");
  p.pipeContents(&buffer);
  std::shared_ptr<Buffer> b = buffer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(b->getBuffer()),
                    static_cast<qsizetype>(b->getSize()));
}

std::vector<double> StrokeAlphas(const QByteArray& pdf, int page) {
  return Alphas(pdf, page, "/CA");
}

std::vector<double> FillAlphas(const QByteArray& pdf, int page) { return Alphas(pdf, page, "/ca"); }

int XObjectCount(const QByteArray& pdf, int page) {
  QPDF q;
  QPDFObjectHandle x = Page(q, pdf, page).getObjectHandle().getKey("/Resources").getKey("/XObject");
  return x.isDictionary() ? static_cast<int>(x.getKeys().size()) : 0;
}

}  // namespace PdfReadBack
