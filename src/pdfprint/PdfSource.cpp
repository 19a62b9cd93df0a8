#include "pdfprint/PdfSource.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "pdfprint/Qpdf.h"
#include "platform/Services.h"

// A page's boxes and turn, read once.
struct PdfSourcePageBoxes {
  QRectF media;
  QRectF crop;
  int rotation = 0;
};

namespace {

// A box of the page tree as a normalised rectangle; empty when the entry is
// missing or not four finite numbers.
QRectF BoxOf(QPDFObjectHandle box) {
  if (!box.isRectangle()) return {};
  const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
  if (!std::isfinite(r.llx) || !std::isfinite(r.lly) || !std::isfinite(r.urx) ||
      !std::isfinite(r.ury))
    return {};
  return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

PdfSourcePageBoxes ReadBoxes(QPDFPageObjectHelper& page) {
  PdfSourcePageBoxes b;
  b.media = BoxOf(page.getAttribute("/MediaBox", false));
  // A page without a usable media box takes the usual default, US Letter.
  if (b.media.width() <= 0 || b.media.height() <= 0) b.media = QRectF(0, 0, 612, 792);
  const QRectF crop = BoxOf(page.getAttribute("/CropBox", false)).intersected(b.media);
  b.crop = crop.width() > 0 && crop.height() > 0 ? crop : b.media;
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  long long turn = 0;
  if (rotate.isInteger())
    turn = rotate.getIntValue();
  else if (rotate.isReal())
    turn = std::llround(rotate.getNumericValue());
  turn %= 360;
  if (turn < 0) turn += 360;
  b.rotation = turn % 90 == 0 ? static_cast<int>(turn) : 0;
  return b;
}

// Why qpdf failed, without the file's label and offset it puts first: the
// message names the file itself.
QString TextOf(const std::exception& e) {
  if (const auto* qpdf = dynamic_cast<const QPDFExc*>(&e))
    return QString::fromLocal8Bit(qpdf->getMessageDetail().c_str());
  return QString::fromLocal8Bit(e.what());
}

}  // namespace

struct PdfSource::Impl {
  QByteArray bytes;  // qpdf reads from these: they live as long as it
  QPDF qpdf;
  std::vector<QPDFPageObjectHelper> pages;
  std::vector<PdfSourcePageBoxes> boxes;
  mutable bool rendererTried = false;
  mutable QByteArray rendererBytes;
  mutable std::unique_ptr<QBuffer> rendererDevice;
  mutable std::unique_ptr<QPdfDocument> renderer;
};

PdfSource::PdfSource() = default;

PdfSource::~PdfSource() {
  // The renderer reads from its device: it goes first.
  if (impl_) impl_->renderer.reset();
}

bool PdfSource::Open(const QByteArray& bytes, const QString& name) {
  impl_.reset();
  error_.clear();
  events_.File = name;
  auto impl = std::make_unique<Impl>();
  impl->bytes = bytes;
  const QByteArray label = name.toLocal8Bit();
  try {
    impl->qpdf.setSuppressWarnings(true);
    impl->qpdf.processMemoryFile(label.constData(), impl->bytes.constData(),
                                 static_cast<size_t>(impl->bytes.size()));
    impl->pages = QPDFPageDocumentHelper(impl->qpdf).getAllPages();
    impl->boxes.reserve(impl->pages.size());
    for (QPDFPageObjectHelper& page : impl->pages) impl->boxes.push_back(ReadBoxes(page));
  } catch (const QPDFExc& e) {
    const bool password = e.getErrorCode() == qpdf_e_password;
    error_ = password ? QStringLiteral("\"%1\" is protected by a password.").arg(name)
                      : QStringLiteral("\"%1\" cannot be read as a PDF document.").arg(name);
    ReportOpenFailure(e.getErrorCode(), password ? QString() : TextOf(e));
    return false;
  } catch (const std::exception& e) {
    error_ = QStringLiteral("\"%1\" cannot be read as a PDF document.").arg(name);
    ReportOpenFailure(0, TextOf(e));
    return false;
  }
  impl_ = std::move(impl);
  if (ReportWarnings() < 0) {
    impl_.reset();
    error_ = QStringLiteral("Reading \"%1\" was stopped.").arg(name);
    return false;
  }
  return true;
}

bool PdfSource::IsOpen() const { return impl_ != nullptr; }

const QByteArray& PdfSource::Bytes() const {
  static const QByteArray none;
  return impl_ ? impl_->bytes : none;
}

int PdfSource::PageCount() const { return impl_ ? static_cast<int>(impl_->pages.size()) : 0; }

QRectF PdfSource::MediaBox(int page) const {
  return page >= 1 && page <= PageCount() ? impl_->boxes[page - 1].media : QRectF();
}

QRectF PdfSource::CropBox(int page) const {
  return page >= 1 && page <= PageCount() ? impl_->boxes[page - 1].crop : QRectF();
}

int PdfSource::Rotation(int page) const {
  return page >= 1 && page <= PageCount() ? impl_->boxes[page - 1].rotation : 0;
}

QSizeF PdfSource::DisplayedSize(int page) const {
  const QSizeF crop = CropBox(page).size();
  const int r = Rotation(page);
  return r == 90 || r == 270 ? crop.transposed() : crop;
}

QPdfDocument* PdfSource::Renderer() const {
  if (!impl_) return nullptr;
  if (impl_->rendererTried) return impl_->renderer.get();
  impl_->rendererTried = true;
  auto load = [&](const QByteArray& bytes) {
    impl_->renderer.reset();
    impl_->rendererBytes = bytes;
    impl_->rendererDevice = std::make_unique<QBuffer>(&impl_->rendererBytes);
    impl_->rendererDevice->open(QIODevice::ReadOnly);
    impl_->renderer = std::make_unique<QPdfDocument>();
    impl_->renderer->load(impl_->rendererDevice.get());
    return impl_->renderer->status() == QPdfDocument::Status::Ready;
  };
  if (load(impl_->bytes) && impl_->renderer->pageCount() == PageCount())
    return impl_->renderer.get();
  // A file qpdf had to mend: QtPdf gets the mended copy, whose pages are
  // the ones counted here.
  try {
    QPDFWriter writer(impl_->qpdf);
    const QByteArray mended = WrittenToMemory(writer);
    ReportWarnings();
    if (load(mended)) return impl_->renderer.get();
  } catch (const std::exception& e) {
    ReportFailure(e);
  }
  impl_->renderer.reset();
  return nullptr;
}

QImage PdfSource::RenderPage(int page, double zoom) const {
  if (page < 1 || page > PageCount()) return {};
  return Render(Renderer(), page - 1, DisplayedSize(page), zoom);
}

QImage PdfSource::Render(QPdfDocument* pdf, int index, QSizeF points, double zoom) {
  if (!(zoom > 0) || !std::isfinite(zoom)) return {};
  double w = std::trunc(points.width() * zoom);
  double h = std::trunc(points.height() * zoom);
  if (!(w >= 1 && h >= 1) || !std::isfinite(w * h)) return {};
  // Above the limits the page is rendered as large as they allow and drawn
  // stretched into its place.
  const double fit =
      std::min({1.0, std::sqrt((kMaxRenderedPixels - 1) / (w * h)), 32767 / w, 32767 / h});
  if (fit < 1) {
    w = std::max(1.0, std::trunc(w * fit));
    h = std::max(1.0, std::trunc(h * fit));
  }
  const QSize size(static_cast<int>(w), static_cast<int>(h));
  QImage result(size, QImage::Format_RGB32);
  if (result.isNull()) return {};
  result.fill(Qt::white);
  const QImage rendered =
      pdf && index >= 0 && index < pdf->pageCount() ? pdf->render(index, size) : QImage();
  if (!rendered.isNull()) {
    QPainter painter(&result);
    painter.drawImage(QRect(QPoint(0, 0), size), rendered);
  }
  return result;
}

QPDF& PdfSource::Qpdf() const {
  if (!impl_) throw std::logic_error("no PDF document is open");
  return impl_->qpdf;
}

QPDFPageObjectHelper PdfSource::QpdfPage(int page) const {
  if (page < 1 || page > PageCount()) throw std::out_of_range("no such PDF page");
  return impl_->pages[static_cast<size_t>(page - 1)];
}

void PdfSource::ReportOpenFailure(std::int64_t code, const QString& detail) const {
  // Nothing is left to go on with, so nothing is asked: one message, with
  // the reason when there is more to say than the refusal itself.
  qDebug().noquote() << QString::number(code) + QStringLiteral(": ") + detail;
  QString text = error_;
  if (!detail.trimmed().isEmpty()) {
    text.chop(1);
    text += QStringLiteral(": ") + PdfEvents::Reason(detail);
  }
  Services::instance().ShowMessage(text);
}

int PdfSource::ReportWarnings() const {
  if (!impl_) return 0;
  for (const QPDFExc& w : impl_->qpdf.getWarnings())
    if (events_.Error(w.getErrorCode(), TextOf(w), PdfEvents::kWarning) < 0) return -1;
  return 0;
}

int PdfSource::ReportFailure(const std::exception& failure) const {
  const auto* qpdf = dynamic_cast<const QPDFExc*>(&failure);
  return events_.Error(qpdf ? qpdf->getErrorCode() : 0, TextOf(failure), 0) < 0 ? -1 : 0;
}

int PdfSource::ReportPageFailure(const std::exception& failure, int page) const {
  qDebug().noquote() << TextOf(failure);
  return events_.AskToGoOn(
             QStringLiteral("Page %1 of %2 cannot be read").arg(page).arg(events_.Named()),
             TextOf(failure)) < 0
             ? -1
             : 0;
}
