/*
 * Builds a PDF in memory through a QPdfWriter and hands over the finished bytes when the document
 * is closed, to a file or to a buffer. The calls go in order: CreateNewPDF, then AppendPage for a
 * page, then state setters and path operators, then CloseFile. One painter serves all the pages
 * and is shared by each page's surface and StrokePath, so each of them must set what it needs
 * before painting. Failures pass through fail, which keeps the text for GetErrorMessage; a success
 * does not clear it, so it means something only after a failed call.
 */
#include "pdfprint/PdfDocument.h"

#include <QtCore/QMarginsF>
#include <QtCore/QSaveFile>
#include <QtCore/QSizeF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QPen>
#include <cmath>
#include <exception>

#include "pdfprint/PdfPageGraphics.h"
#include "pdfprint/Qpdf.h"
#include "platform/SaveCommit.h"

namespace {

// Styles other than 1 and 2 give a flat cap; SetLineCapStyle lets only 0 to 2 through.
Qt::PenCapStyle CapFor(int style) {
  switch (style) {
    case 1: return Qt::RoundCap;
    case 2: return Qt::SquareCap;
    default: return Qt::FlatCap;
  }
}

// A valid PDF file without pages, which the page writer cannot make.
QByteArray EmptyPdf() {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFWriter writer(pdf);
  return WrittenToMemory(writer);
}

}  // namespace

PdfDocument::PdfDocument() = default;

PdfDocument::~PdfDocument() { reset(); }

bool PdfDocument::fail(const QString& message) {
  error_ = message;
  return false;
}

// The document is checked before the page, so the message names the earliest step left out.
bool PdfDocument::needPage() {
  if (!started_) return fail(QStringLiteral("No PDF document has been created."));
  if (!graphics_) return fail(QStringLiteral("No page is open."));
  return true;
}

// Drops the document in progress. A file created for a document that was
// never finished is removed rather than left empty.
void PdfDocument::reset() {
  // Taken down in the reverse of the order of creation: the surface draws with the painter, the
  // painter on the writer, the writer into the device, and the device into drawn_. Each must go
  // before what it uses.
  graphics_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  writer_.reset();
  drawnDevice_.reset();
  drawn_.clear();
  // A document never finished leaves nothing: its copy goes with its save.
  file_.reset();
  started_ = false;
  fileName_.clear();
  pageCount_ = 0;
  state_ = PdfGraphicsState();
  extStates_.clear();
  path_ = QPainterPath();
}

bool PdfDocument::CreateNewPDF(const QString& file) {
  reset();
  // reset leaves buffer_ alone, because CloseFile fills it and then resets. The bytes of the last
  // document therefore stay readable until the next one starts here.
  buffer_.clear();
  if (!file.isEmpty()) {
    // Written beside the file and put in its place whole, as a save is.
    auto out = std::make_unique<SaveCommit::RecordedSave>(file);
    if (!out->Open())
      return fail(
          QStringLiteral("Cannot create the file \"%1\": %2").arg(file, out->ErrorString()));
    file_ = std::move(out);
  }
  fileName_ = file;
  drawnDevice_ = std::make_unique<QBuffer>(&drawn_);
  drawnDevice_->open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(drawnDevice_.get());
  writer_->setResolution(72);
  started_ = true;
  return true;
}

bool PdfDocument::AppendPage(double width, double height) {
  if (!started_) return fail(QStringLiteral("No PDF document has been created."));
  // Written as a negated test so that NaN and infinities are refused along with zero and negative
  // sizes.
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0))
    return fail(QStringLiteral("Invalid page size."));
  // ExactMatch keeps Qt from replacing the size with a standard one close to it.
  const QPageLayout layout(
      QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  // The box is in whole points: 595.28 by 841.89 becomes 595 by 842, and a width of 0.3 becomes 0
  // and is refused below.
  const QRect box = layout.fullRectPoints();
  if (box.width() < 1 || box.height() < 1 || !layout.isValid())
    return fail(QStringLiteral("Invalid page size."));
  // Only now is the open page ended, so a size refused above leaves it open.
  if (graphics_) EndPage();
  // The layout must be set before the painter begins or newPage is called, since it applies to the
  // page that these start.
  if (!writer_->setPageLayout(layout)) return fail(QStringLiteral("Invalid page size."));
  // Beginning the painter already opens the first page; newPage is for the later ones, or the file
  // would start with a blank page. A painter that fails to begin is dropped so that the next call
  // tries again.
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
      painter_.reset();
      return fail(QStringLiteral("Cannot start the PDF output."));
    }
  } else if (!writer_->newPage()) {
    return fail(QStringLiteral("Cannot add a page."));
  }
  // The painter goes on from page to page: nothing a surface left behind
  // may reach the new page.
  painter_->resetTransform();
  painter_->setClipping(false);
  PdfPageGraphics::SetPainterOpacity(*painter_, 1);
  ++pageCount_;
  state_ = PdfGraphicsState();
  path_ = QPainterPath();
  // The surface gets the rounded size, which is also what GetPageWidth and GetPageHeight report.
  graphics_ = std::make_unique<PdfPageGraphics>(*this, painter_.get(), box.width(), box.height());
  return true;
}

// Drops the surface and any path not yet stroked. The painter stays active for a following page,
// and the page still counts.
bool PdfDocument::EndPage() {
  if (!needPage()) return false;
  graphics_.reset();
  path_ = QPainterPath();
  return true;
}

double PdfDocument::GetPageWidth() const { return graphics_ ? graphics_->Width() : 0; }

double PdfDocument::GetPageHeight() const { return graphics_ ? graphics_->Height() : 0; }

// Finishes the output, delivers it and then resets, so a further page needs CreateNewPDF again.
// The painter has to end before the writer goes, and the writer before drawn_ is read, or the
// bytes would be incomplete.
bool PdfDocument::CloseFile() {
  if (!started_) return fail(QStringLiteral("No PDF document has been created."));
  graphics_.reset();
  if (painter_) painter_->end();
  painter_.reset();
  writer_.reset();  // flushes what the writer still holds
  drawnDevice_->close();
  QByteArray bytes;
  // Without a page the painter never began and drawn_ holds no document, so qpdf supplies one.
  if (pageCount_ > 0) {
    bytes = drawn_;
  } else {
    try {
      bytes = EmptyPdf();
    } catch (const std::exception& e) {
      const QString message = QString::fromLocal8Bit(e.what());
      reset();
      return fail(message);
    }
  }
  if (file_) {
    // Commit runs only after a complete write, so a short write never replaces the target file.
    const bool written = file_->File().write(bytes) == bytes.size() && file_->Commit();
    if (!written) {
      // The message is put together before reset, which destroys file_ and clears fileName_.
      const QString message =
          QStringLiteral("Cannot write the file \"%1\": %2").arg(fileName_, file_->ErrorString());
      reset();
      return fail(message);
    }
    file_.reset();
  } else {
    buffer_ = bytes;
  }
  started_ = false;
  reset();
  return true;
}

// Reads the lengths into a local list first, so a refused pattern leaves the current dash in
// place. "[6 3]" gives 6 and 3; the empty text gives no values and a solid line; "0 0" is refused,
// as a pattern needs some length above zero.
bool PdfDocument::SetLineDashPattern(const QString& dash, int phase) {
  if (!needPage()) return false;
  QString text = dash;
  text.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
  std::vector<double> values;
  bool anyPositive = false;
  for (const QString& part : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = part.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
      return fail(QStringLiteral("Invalid dash pattern \"%1\".").arg(dash));
    anyPositive = anyPositive || v > 0;
    values.push_back(v);
  }
  if (!values.empty() && !anyPositive)
    return fail(QStringLiteral("Invalid dash pattern \"%1\".").arg(dash));
  state_.Dash = std::move(values);
  state_.DashPhase = phase;
  return true;
}

bool PdfDocument::SetLineCapStyle(int style) {
  if (!needPage()) return false;
  if (style < 0 || style > 2) return fail(QStringLiteral("Invalid line cap style %1.").arg(style));
  state_.LineCap = style;
  return true;
}

bool PdfDocument::SetStrokeColor(const QColor& colour) {
  if (!needPage()) return false;
  if (!colour.isValid()) return fail(QStringLiteral("Invalid colour."));
  state_.StrokeColor = colour;
  return true;
}

bool PdfDocument::SetFillColor(const QColor& colour) {
  if (!needPage()) return false;
  if (!colour.isValid()) return fail(QStringLiteral("Invalid colour."));
  state_.FillColor = colour;
  return true;
}

bool PdfDocument::SetLineWidth(double width) {
  if (!needPage()) return false;
  if (!(std::isfinite(width) && width >= 0)) return fail(QStringLiteral("Invalid line width."));
  state_.LineWidth = width;
  return true;
}

// Needs a document but no open page. The handle is the index into extStates_, which reset empties,
// so it is valid only within the document that made it.
int PdfDocument::CreateExtGState(const PdfExtGState& state) {
  if (!started_) {
    fail(QStringLiteral("No PDF document has been created."));
    return -1;
  }
  // Not a number leaves the opacity out; above 1 is opaque.
  auto clean = [](double a) { return std::isnan(a) ? -1.0 : std::min(a, 1.0); };
  extStates_.push_back(PdfExtGState{clean(state.StrokeAlpha), clean(state.FillAlpha)});
  return static_cast<int>(extStates_.size()) - 1;
}

bool PdfDocument::SetExtGState(int handle) {
  if (!needPage()) return false;
  if (handle < 0 || handle >= static_cast<int>(extStates_.size()))
    return fail(QStringLiteral("Unknown extended graphics state %1.").arg(handle));
  const PdfExtGState& s = extStates_[static_cast<std::size_t>(handle)];
  // A negative alpha means left out: with 0.5 current for strokes, a state of -1 and 0.3 keeps 0.5
  // and sets only the fill to 0.3.
  if (s.StrokeAlpha >= 0) state_.StrokeAlpha = s.StrokeAlpha;
  if (s.FillAlpha >= 0) state_.FillAlpha = s.FillAlpha;
  return true;
}

// A colour alpha of 0.5 under a state alpha of 0.5 gives 0.5, not 0.25.
double PdfDocument::StrokeOpacity(double colourAlpha) const {
  return state_.StrokeAlpha ? *state_.StrokeAlpha : colourAlpha;
}

double PdfDocument::FillOpacity(double colourAlpha) const {
  return state_.FillAlpha ? *state_.FillAlpha : colourAlpha;
}

bool PdfDocument::MoveTo(double x, double y) {
  if (!needPage()) return false;
  if (!(std::isfinite(x) && std::isfinite(y))) return fail(QStringLiteral("Invalid point."));
  path_.moveTo(x, y);
  return true;
}

bool PdfDocument::LineTo(double x, double y) {
  if (!needPage()) return false;
  if (!(std::isfinite(x) && std::isfinite(y))) return fail(QStringLiteral("Invalid point."));
  // QPainterPath would silently start the line at (0, 0), so a missing MoveTo is refused here.
  if (path_.elementCount() == 0) return fail(QStringLiteral("The path has no current point."));
  path_.lineTo(x, y);
  return true;
}

// Builds a fresh pen from the page's state and paints the path with it. The path is cleared only
// after painting, so the next stroke needs a new MoveTo.
bool PdfDocument::StrokePath() {
  if (!needPage()) return false;
  if (path_.elementCount() == 0) return fail(QStringLiteral("There is no path to stroke."));
  QColor colour = state_.StrokeColor;
  colour.setAlphaF(StrokeOpacity(colour.alphaF()));
  QPen pen(colour);
  pen.setWidthF(state_.LineWidth);
  pen.setCapStyle(CapFor(state_.LineCap));
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setMiterLimit(10);  // PDF's default
  if (!state_.Dash.empty()) {
    // Qt counts dashes in pen widths; the document's are page units.
    const double unit = state_.LineWidth > 0 ? state_.LineWidth : 1;
    // With a line width of 2, a dash of 6 and 3 becomes 3 and 1.5, and a phase of 3 becomes 1.5. A
    // width of 0 divides by 1 instead.
    QList<qreal> dashes;
    for (double d : state_.Dash) dashes.append(d / unit);
    // Qt wants dash and gap in pairs, so an odd list is repeated once, which is how PDF reads it:
    // 1 2 3 becomes 1 2 3 1 2 3.
    if (dashes.size() % 2 == 1) dashes.append(QList<qreal>(dashes));
    pen.setDashPattern(dashes);
    pen.setDashOffset(state_.DashPhase / unit);
  }
  // The pen's colour already carries the opacity; one left on the shared painter by the surface
  // would count a second time.
  PdfPageGraphics::SetPainterOpacity(*painter_, 1);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path_);
  path_ = QPainterPath();
  return true;
}
