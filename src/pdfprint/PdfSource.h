// A PDF document read from its bytes, for annotating and for importing: its
// pages with their boxes and rotation (qpdf reads the structure, recovering
// what it can), each page rendered as a bitmap (QtPdf), and qpdf's own
// handles for those who read a page's content. Warnings go to the document's
// PdfEvents after each operation.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <memory>

#include "pdfprint/PdfEvents.h"

class QPdfDocument;
class QPDF;
class QPDFPageObjectHelper;

class PdfSource {
 public:
  PdfSource();
  ~PdfSource();
  PdfSource(const PdfSource&) = delete;
  PdfSource& operator=(const PdfSource&) = delete;

  // Reads a document from its bytes; name says which file it came from in
  // messages. A file that cannot be read is told in one message with the
  // reason (its refusal also kept in ErrorMessage); warnings go to Events,
  // which asks once whether to go on with a damaged file. False, with no
  // pages, when the file cannot be read, is protected by a password, or the
  // user stopped on a warning.
  bool Open(const QByteArray& bytes, const QString& name);
  bool IsOpen() const;
  const QByteArray& Bytes() const;
  QString ErrorMessage() const { return error_; }
  // The events the document reports to, its own.
  PdfEvents& Events() const { return events_; }

  // Pages are numbered from 1; a number out of range gives empty boxes and
  // rotation 0.
  int PageCount() const;
  // The boxes in the page's own coordinates (points, y upward), inherited
  // from the page tree; the crop box is clipped to the media box and is the
  // media box when absent or broken.
  QRectF MediaBox(int page) const;
  QRectF CropBox(int page) const;
  // The page's inherited /Rotate, turned into 0, 90, 180 or 270.
  int Rotation(int page) const;
  // The size the page shows: its crop box, width and height exchanged for
  // a page turned by 90 or 270 degrees.
  QSizeF DisplayedSize(int page) const;

  // Page page at zoom pixels per point, on white, trunc(zoom × displayed
  // size) pixels (see Render); null for a page out of range.
  QImage RenderPage(int page, double zoom) const;
  // A page of a QtPdf document (index from 0) rendered on white at
  // trunc(zoom × points) pixels; above kMaxRenderedPixels (or 32767 pixels
  // a side) at the largest size under those limits, to be stretched by the
  // one who draws it. A page that does not render (no document, no such
  // page) stays white. Null when the size is under one pixel.
  static QImage Render(QPdfDocument* pdf, int index, QSizeF points, double zoom);
  static constexpr double kMaxRenderedPixels = 60000000.0;

  // The renderer of this document, loaded when first asked for; when QtPdf
  // refuses the original bytes it gets qpdf's repaired copy. Null when
  // neither loads.
  QPdfDocument* Renderer() const;

  // qpdf's document and page handles (include pdfprint/Qpdf.h to use them).
  // The document must be open.
  QPDF& Qpdf() const;
  QPDFPageObjectHelper QpdfPage(int page) const;

  // Passes qpdf's warnings gathered since the last call to the events, one
  // by one; -1 when the user chose to stop, else 0.
  int ReportWarnings() const;
  // Tells a failure thrown by qpdf while working on this document, after
  // which the work cannot go on: -1.
  int ReportFailure(const std::exception& failure) const;
  // Asks whether to go on with the other pages when page (from 1) cannot be
  // read: -1 when the user chose to stop, else 0.
  int ReportPageFailure(const std::exception& failure, int page) const;

 private:
  // The reading refused with ErrorMessage and qpdf's detail; continuing
  // past it says so.
  void ReportOpenFailure(std::int64_t code, const QString& detail) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  mutable PdfEvents events_;
  QString error_;
};
