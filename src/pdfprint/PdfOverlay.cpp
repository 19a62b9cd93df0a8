/*
 * Lays separately drawn pages over the pages of an existing PDF and writes the result to memory.
 * Each overlay page becomes a form XObject in the source document, painted after the page's own
 * content through a matrix that allows for the page's crop box and rotation. Warnings and
 * exceptions go to the source, whose answer can stop the work.
 */
#include "pdfprint/PdfOverlay.h"

#include <exception>
#include <string>

#include "pdfprint/PdfSource.h"
#include "pdfprint/Qpdf.h"

namespace {

// Fixed notation, as PDF numbers have no exponent: 0.00001 becomes 0.000010.
std::string OverlayNum(double v) { return QByteArray::number(v, 'f', 6).toStdString(); }

// The matrix taking an overlay page (height h, y upward from its bottom)
// onto the source page's own space, so that the overlay's top-left corner
// lands on the corner shown top-left once the page is turned.
std::string Placement(const QRectF& crop, int rotation, double h) {
  // The rectangle holds PDF coordinates with y upward, so top() is the lower edge and bottom() the
  // upper one.
  const double llx = crop.left(), lly = crop.top(), urx = crop.right(), ury = crop.bottom();
  double a = 1, b = 0, c = 0, d = 1, e = llx, f = ury - h;
  switch (rotation) {
    // For a crop box from (0, 0) to (600, 800) turned by 90, h is 600 and the overlay's top-left
    // (0, 600) lands on (0, 0), the lower-left corner, which is shown top-left.
    case 90: a = 0, b = 1, c = -1, d = 0, e = llx + h, f = lly; break;
    case 180: a = -1, b = 0, c = 0, d = -1, e = urx, f = lly + h; break;
    case 270: a = 0, b = -1, c = 1, d = 0, e = urx - h, f = ury; break;
    default: break;
  }
  return OverlayNum(a) + " " + OverlayNum(b) + " " + OverlayNum(c) + " " + OverlayNum(d) + " " +
         OverlayNum(e) + " " + OverlayNum(f);
}

}  // namespace

namespace PdfOverlay {

// Changes the source's own QPDF in place, even when it returns false; out is set only on success.
// Entry k of onPage and overlay page k belong to source page k + 1.
bool Write(PdfSource& source, const QByteArray& overlay, const std::vector<bool>& onPage,
           const QString& producer, const QString& creator, QByteArray& out) {
  try {
    QPDF& q = source.Qpdf();
    QPDFPageDocumentHelper pages(q);
    // Annotations become page content first, so that the overlay lies above them.
    pages.flattenAnnotations();
    if (source.ReportWarnings() < 0) return false;

    // Must live until the writing below: the copied forms may still read their stream data from
    // it, and it reads from overlay without a copy.
    QPDF drawn;
    drawn.setSuppressWarnings(true);
    drawn.processMemoryFile("overlay", overlay.constData(), static_cast<size_t>(overlay.size()));
    std::vector<QPDFPageObjectHelper> layers = QPDFPageDocumentHelper(drawn).getAllPages();

    for (int i = 1; i <= source.PageCount(); ++i) {
      const auto k = static_cast<size_t>(i - 1);
      // Pages beyond the flags or the overlay are left as they are: with three flags, pages 4 and
      // 5 get nothing.
      if (k >= onPage.size() || !onPage[k] || k >= layers.size()) continue;
      QPDFPageObjectHelper page = source.QpdfPage(i);
      const QRectF box = [&] {
        QPDFObjectHandle media = layers[k].getMediaBox();
        const QPDFObjectHandle::Rectangle r = media.getArrayAsRectangle();
        return QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury));
      }();
      QPDFObjectHandle form = q.copyForeignObject(layers[k].getFormXObjectForPage());

      // The page gets resources of its own rather than add to inherited ones.
      QPDFObjectHandle resources = page.getAttribute("/Resources", true);
      if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
      }
      QPDFObjectHandle xobjects = resources.getKey("/XObject");
      if (!xobjects.isDictionary()) {
        xobjects = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
      }
      int suffix = 1;
      // A page that already has /TwkOverlay1 gets /TwkOverlay2, so an earlier overlay keeps its
      // form.
      const std::string name = resources.getUniqueResourceName("/TwkOverlay", suffix);
      xobjects.replaceKey(name, form);

      // The q before and the Q after the page's content undo its changes to the graphics state, so
      // the matrix starts from the page's default space. The line breaks keep the operators apart
      // from neighbouring content.
      page.addPageContents(q.newStream("q\n"), true);
      page.addPageContents(
          q.newStream("\nQ\nq " + Placement(source.CropBox(i), source.Rotation(i), box.height()) +
                      " cm " + name + " Do Q\n"),
          false);
    }

    QPDFObjectHandle trailer = q.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
      info = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
      trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(producer.toStdString()));
    info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(creator.toStdString()));

    QPDFWriter writer(q);
    // The source's streams go out as they came in.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    // Held back from out until the warnings raised while writing have been answered.
    const QByteArray written = WrittenToMemory(writer);
    if (source.ReportWarnings() < 0) return false;
    out = written;
    return true;
  } catch (const std::exception& e) {
    source.ReportFailure(e);
    return false;
  }
}

}  // namespace PdfOverlay
