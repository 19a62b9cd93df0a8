// A PDF document the program holds, for annotating and for importing: its
// pages with their boxes and rotation (qpdf reads the structure, recovering
// what it can), each page rendered as a bitmap by the page renderer, a
// process of its own within bounds of memory and time (PdfPageProcess),
// and qpdf's own handles for those who read a page's content. Warnings go
// to the document's PdfEvents after each operation.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <functional>
#include <memory>
#include <optional>

#include "pdfprint/PdfEvents.h"
#include "pdfprint/PdfPageProtocol.h"

class HeldFile;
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
  // The same of a PDF the program holds (HeldFile): qpdf and the page
  // renderer read it where it is, as they need it.
  bool Open(std::shared_ptr<const HeldFile> file, const QString& name);
  bool IsOpen() const;
  // The PDF read; null while none is open.
  const std::shared_ptr<const HeldFile>& File() const;

  // A copy of the PDF file at path for the program to hold, so that what
  // the user does to that file later does not reach the drawing: at most
  // KeptLimit() bytes. Null, with error saying why, naming the file (and
  // its size, when it is more than a drawing keeps).
  static std::shared_ptr<const HeldFile> Hold(const QString& path, QString& error);
  // The most a drawing keeps of a PDF (tests lower it).
  static qint64& KeptLimit();
  // Why a PDF is refused when all the PDFs held (HeldFile::TotalLimit)
  // would pass their bound: a clause to end a sentence with.
  static QString BeyondHeldTotal();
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

  // The name the document was read under, for messages.
  const QString& Name() const { return name_; }

  // The bitmap of a page of points drawn at zoom pixels per point:
  // trunc(zoom × points) pixels; above kMaxRenderedPixels (or 32767 pixels
  // a side) the largest size under those limits, in its proportions, to be
  // stretched by the one who draws it. Empty when under one pixel.
  static QSize RenderedSize(QSizeF points, double zoom);
  static constexpr double kMaxRenderedPixels = PdfPageProtocol::kMaxPixels;

  // Page page at zoom pixels per point, on white, of RenderedSize(displayed
  // size, zoom), waited for; white when the renderer cannot read the
  // document (qpdf's mended copy is tried first). Null for a page out of
  // range or under one pixel, and for one that cannot be drawn within the
  // bounds of memory and time (the user is told once).
  QImage RenderPage(int page, double zoom) const;

  // What painting may show of page page at zoom, waiting up to waitMs (no
  // event runs) while it is drawn: the page, drawn (a null image: nothing
  // to draw at that zoom); still being drawn, to be told through
  // SetPageDrawn when it is; or a page that cannot be drawn within the
  // bounds of memory and time (the user is told once, naming the file), or
  // whose drawing the user stopped at this zoom. Pages are drawn one at a
  // time, the last asked for first.
  struct Shown {
    enum State { Drawn, Drawing, Undrawable };
    State state = Drawing;
    QImage image;
  };
  Shown PageForPainting(int page, double zoom, int waitMs) const;
  // Asks for page at zoom as a paint would, without waiting: a paint that
  // will want it (a wheel's notch shows the picture it has until it draws
  // anew) finds it drawn or on its way. Nothing is asked for a page drawn
  // or being drawn at that zoom, or undrawable there.
  void AskPage(int page, double zoom) const;
  // Told from the event loop when pages painting asked for were drawn, or
  // given up, after that paint: whoever shows them paints again.
  void SetPageDrawn(std::function<void()> told) const;
  // Waits until no page asked for is being drawn, running no events.
  void FinishDrawing() const;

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

  // The pages being drawn: the renderer, the pages waiting for it and what
  // became of those drawn (PdfSource_Drawing.cpp).
  struct Renders;
  struct RendersEnd {
    void operator()(Renders* r) const;
  };
  Renders& RenderState() const;
  // Takes the renderer's answer to the page being drawn, when it came, and
  // starts the next page waiting; whoever shows a page told of here other
  // than waitedFor (which the caller shows itself) is asked to paint again.
  void Collect(int waitedFor) const;
  // Page at zoom (of size pixels) is drawn next, unless it is being drawn
  // at that zoom already.
  void Ask(int page, double zoom, QSize size) const;
  // What became of page at zoom, once known: drawn (kept until shown), or
  // undrawable there.
  std::optional<Shown::State> Known(int page, double zoom) const;
  // A page drawn, kept until it is shown.
  void Keep(int page, double zoom, QImage image) const;
  void PostPageDrawn() const;
  // While a page is drawn: the time it may take, and a long drawing shown
  // and stopped on the stop keys.
  void Watch() const;
  void StopDrawing() const;
  // The document as the renderer is given it again when it counts other
  // pages than qpdf: qpdf's mended copy, its streams as they are.
  std::shared_ptr<const HeldFile> Mended() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  mutable std::unique_ptr<Renders, RendersEnd> renders_;
  mutable PdfEvents events_;
  QString error_;
  QString name_;
};
