/*
 * Reads a PDF through qpdf from a file the program holds and keeps its page handles and boxes side
 * by side, so that later questions about a page are answered without parsing again. Opening drops
 * the old renderer and document, builds the new one aside and puts it in place once it has been
 * read; its warnings are then reported, and a stop there closes it again. Page numbers count from
 * 1 and the vectors from 0, and the range check rests on PageCount, which is 0 while nothing is
 * open. What qpdf throws or gathers becomes a text for the user, shown directly or passed to the
 * document's events.
 */
#include "pdfprint/PdfSource.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#include "pdfprint/PdfPageProtocol.h"
#include "pdfprint/Qpdf.h"
#include "platform/HeldFile.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

// A page's boxes and turn, read once.
struct PdfSourcePageBoxes {
  // ReadBoxes leaves this with a positive size, crop lying within it, and rotation one of 0, 90,
  // 180 or 270.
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
  // A PDF may give any two opposite corners: [612 792 0 0] becomes the rectangle at 0,0 of 612 by
  // 792. As y runs upward in the page, top() of the result is the lower edge.
  return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

PdfSourcePageBoxes ReadBoxes(QPDFPageObjectHelper& page) {
  PdfSourcePageBoxes b;
  b.media = BoxOf(page.getAttribute("/MediaBox", false));
  // A page without a usable media box takes the usual default, US Letter.
  if (b.media.width() <= 0 || b.media.height() <= 0) b.media = QRectF(0, 0, 612, 792);
  // Clipping comes after the media box has its default, so a crop of [-10 -10 300 400] on a 612 by
  // 792 page becomes 0,0 to 300,400. One lying wholly outside gives way to the media box.
  const QRectF crop = BoxOf(page.getAttribute("/CropBox", false)).intersected(b.media);
  b.crop = crop.width() > 0 && crop.height() > 0 ? crop : b.media;
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  long long turn = 0;
  if (rotate.isInteger())
    turn = rotate.getIntValue();
  else if (rotate.isReal())
    turn = std::llround(rotate.getNumericValue());
  // The remainder keeps its sign in C++, hence the correction: -90 becomes 270, 450 becomes 90. A
  // turn that is no quarter turn, such as 45, counts as 0.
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

// The order of the members matters: they are destroyed from the last to the first, so the page
// handles go before qpdf, and qpdf before the file. boxes[i] belongs to pages[i].
struct PdfSource::Impl {
  std::shared_ptr<const HeldFile> file;  // qpdf reads from it: it lives as long as qpdf
  QPDF qpdf;
  std::vector<QPDFPageObjectHelper> pages;
  std::vector<PdfSourcePageBoxes> boxes;
};

PdfSource::PdfSource() = default;

PdfSource::~PdfSource() {
  // The renderer goes before the document it was given.
  renders_.reset();
}

bool PdfSource::Open(const QByteArray& bytes, const QString& name) {
  // When the bytes cannot be kept, the document open before is closed all the same, so a failed
  // opening leaves no old pages behind.
  std::shared_ptr<const HeldFile> file = HeldFile::Of(bytes);
  if (!file) {
    renders_.reset();
    impl_.reset();
    name_ = name;
    events_.File = name;
    error_ = QStringLiteral("\"%1\" cannot be kept: there is no room left for it.").arg(name);
    Services::instance().ShowMessage(error_);
    return false;
  }
  return Open(std::move(file), name);
}

bool PdfSource::Open(std::shared_ptr<const HeldFile> file, const QString& name) {
  // The renderer works on the old document and calls back into it, so it goes first. The callback
  // given to SetPageDrawn goes with it, as do the pages noted as failed or stopped.
  renders_.reset();
  impl_.reset();
  error_.clear();
  events_.File = name;
  name_ = name;
  // Filled aside and moved to impl_ after the last step that can throw, so a failure halfway
  // leaves the document closed.
  auto impl = std::make_unique<Impl>();
  impl->file = std::move(file);
  const QByteArray label = name.toLocal8Bit();
  try {
    // Keeps qpdf from printing its warnings; it still gathers them for ReportWarnings.
    impl->qpdf.setSuppressWarnings(true);
    // Read through a reading place of its own: the renderer and another
    // reading of the same file go their own ways in it.
    FILE* in =
        impl->file ? std::fopen(QFile::encodeName(impl->file->Path()).constData(), "rb") : nullptr;
    if (!in) throw std::runtime_error("the file the program holds cannot be read");
    // The last argument hands the open file to qpdf, which closes it.
    impl->qpdf.processFile(label.constData(), in, true);
    impl->pages = QPDFPageDocumentHelper(impl->qpdf).getAllPages();
    impl->boxes.reserve(impl->pages.size());
    for (QPDFPageObjectHelper& page : impl->pages) impl->boxes.push_back(ReadBoxes(page));
  } catch (const QPDFExc& e) {
    // A missing password is explained by the message itself, so no detail goes with it.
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
  // ReportWarnings reads through impl_, so the document must be in place before it is called.
  impl_ = std::move(impl);
  if (ReportWarnings() < 0) {
    impl_.reset();
    error_ = QStringLiteral("Reading \"%1\" was stopped.").arg(name);
    return false;
  }
  return true;
}

bool PdfSource::IsOpen() const { return impl_ != nullptr; }

const std::shared_ptr<const HeldFile>& PdfSource::File() const {
  // Gives the reference something to refer to while no document is open.
  static const std::shared_ptr<const HeldFile> none;
  return impl_ ? impl_->file : none;
}

qint64& PdfSource::KeptLimit() {
  // 2 GiB; the shift is made in 64 bits because the result does not fit an int. The value is
  // shared by the whole program.
  static qint64 limit = qint64{2} << 30;
  return limit;
}

QString PdfSource::BeyondHeldTotal() {
  return QStringLiteral(
             "the PDFs this program holds would take more than the %1 it keeps of "
             "PDFs in all")
      .arg(Numbers::Size(HeldFile::TotalLimit()));
}

std::shared_ptr<const HeldFile> PdfSource::Hold(const QString& path, QString& error) {
  const QString name = QFileInfo(path).fileName();
  HeldFile::Copy copy = HeldFile::CopyOf(path, KeptLimit());
  // error is written for a refusal only; a copy that succeeds leaves it as it was.
  switch (copy.refusal) {
    case HeldFile::Copy::None: return std::move(copy.file);
    case HeldFile::Copy::TooLarge:
      error = QStringLiteral(
                  "\"%1\" cannot be taken in: at %2 it is larger than the %3 a drawing keeps of "
                  "a PDF.")
                  .arg(name, Numbers::Size(copy.size), Numbers::Size(KeptLimit()));
      break;
    case HeldFile::Copy::BeyondTotal:
      error = QStringLiteral("\"%1\" (%2) cannot be taken in: %3.")
                  .arg(name, Numbers::Size(copy.size), BeyondHeldTotal());
      break;
    case HeldFile::Copy::NoRoom:
      error = QStringLiteral("\"%1\" (%2) cannot be kept: %3.")
                  .arg(name, Numbers::Size(copy.size), copy.reason);
      break;
    case HeldFile::Copy::NotAFile:
      error = QStringLiteral("\"%1\" cannot be read: %2.").arg(name, copy.reason);
      break;
    case HeldFile::Copy::CannotOpen:
      error = QStringLiteral("\"%1\" cannot be opened: %2").arg(name, copy.reason);
      break;
  }
  return nullptr;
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
  // A page of 612 by 792 turned by 90 shows as 792 by 612.
  return r == 90 || r == 270 ? crop.transposed() : crop;
}

std::shared_ptr<const HeldFile> PdfSource::Mended() const {
  if (!impl_) return {};
  try {
    QPDFWriter writer(impl_->qpdf);
    // Streams go as they are: nothing is inflated here, in the program, and
    // the copy is held where the original is, out of the program's memory.
    writer.setDecodeLevel(qpdf_dl_none);
    // getWarnings empties qpdf's list as it returns it; dropping the result keeps the next
    // ReportWarnings from telling them to the user. The failing path does the same.
    std::shared_ptr<const HeldFile> mended = WrittenToHeldFile(writer);
    // What the writing found is the damage the opening told of.
    impl_->qpdf.getWarnings();
    return mended;
  } catch (const std::exception&) {
    impl_->qpdf.getWarnings();
    return {};
  }
}

QSize PdfSource::RenderedSize(QSizeF points, double zoom) {
  int w = 0, h = 0;
  // The default QSize counts as empty, which is what callers test for.
  if (!PdfPageProtocol::RenderedPixels(points.width(), points.height(), zoom, w, h)) return {};
  return QSize(w, h);
}

QPDF& PdfSource::Qpdf() const {
  // Unlike the box getters, which answer with empty values, the handle getters throw when there is
  // nothing to give.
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
  // error_ must be set before the call. Its closing full stop is cut so that the reason can
  // follow: "… as a PDF document." becomes "… as a PDF document: " and the reason.
  QString text = error_;
  if (!detail.trimmed().isEmpty()) {
    text.chop(1);
    text += QStringLiteral(": ") + PdfEvents::Reason(detail);
  }
  Services::instance().ShowMessage(text);
}

int PdfSource::ReportWarnings() const {
  if (!impl_) return 0;
  // The list is taken out of qpdf whole, so after a stop the warnings not yet passed on are not
  // told later.
  for (const QPDFExc& w : impl_->qpdf.getWarnings())
    if (events_.Error(w.getErrorCode(), TextOf(w), PdfEvents::kWarning) < 0) return -1;
  return 0;
}

int PdfSource::ReportFailure(const std::exception& failure) const {
  const auto* qpdf = dynamic_cast<const QPDFExc*>(&failure);
  // A failure that is not qpdf's own has no error code and goes with 0.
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
