#include "pdfprint/PdfSource.h"

#include <QtCore/QFile>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "pdfprint/Qpdf.h"
#include "platform/Services.h"

struct PdfSource::Impl {
  std::unique_ptr<QPDF> pdf;
  std::string bytes;  // qpdf reads a buffer in place
  std::vector<QPDFPageObjectHelper> pages;
};

namespace {

bool BoxOf(QPDFObjectHandle box, QPDFObjectHandle::Rectangle& r) {
  if (!box.isRectangle()) return false;
  r = box.getArrayAsRectangle();
  if (!std::isfinite(r.llx) || !std::isfinite(r.lly) || !std::isfinite(r.urx) ||
      !std::isfinite(r.ury))
    return false;
  if (r.llx > r.urx) std::swap(r.llx, r.urx);
  if (r.lly > r.ury) std::swap(r.lly, r.ury);
  return true;
}

}  // namespace

PdfSource::PdfSource() = default;
PdfSource::~PdfSource() = default;

bool PdfSource::IsOpen() const { return impl_ && impl_->pdf; }

void PdfSource::CloseImportFile() {
  impl_.reset();
  reported_ = 0;
}

bool PdfSource::OpenImportFile(const QString& path, const QString& password) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    CloseImportFile();
    error_ = QStringLiteral("The file cannot be read: ") + file.errorString();
    return false;
  }
  return OpenImportBuffer(file.readAll(), path, password);
}

bool PdfSource::OpenImportBuffer(const QByteArray& data, const QString& description,
                                 const QString& password) {
  CloseImportFile();
  error_.clear();
  auto impl = std::make_unique<Impl>();
  impl->bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  try {
    impl->pdf = std::make_unique<QPDF>();
    impl->pdf->setSuppressWarnings(true);
    impl->pdf->processMemoryFile(description.toStdString().c_str(), impl->bytes.data(),
                                 impl->bytes.size(), password.toStdString().c_str());
    if (impl->pdf->isEncrypted() && !impl->pdf->allowExtractAll() &&
        !impl->pdf->allowAccessibility()) {
      error_ = QStringLiteral("The PDF file does not allow its content to be extracted.");
      return false;
    }
    impl->pages = QPDFPageDocumentHelper(*impl->pdf).getAllPages();
  } catch (const std::exception& e) {
    error_ = QString::fromStdString(e.what());
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

int PdfSource::GetInPageCount() const {
  return IsOpen() ? static_cast<int>(impl_->pages.size()) : 0;
}

PdfPageBox PdfSource::GetInBBox(int n) const {
  PdfPageBox out;
  if (n < 1 || n > GetInPageCount()) return out;
  try {
    QPDFPageObjectHelper& page = impl_->pages[static_cast<size_t>(n - 1)];
    QPDFObjectHandle::Rectangle media(0, 0, 612, 792);
    BoxOf(page.getAttribute("/MediaBox", false), media);
    QPDFObjectHandle::Rectangle crop = media;
    if (BoxOf(page.getAttribute("/CropBox", false), crop)) {
      crop.llx = std::max(crop.llx, media.llx);
      crop.lly = std::max(crop.lly, media.lly);
      crop.urx = std::min(crop.urx, media.urx);
      crop.ury = std::min(crop.ury, media.ury);
      if (crop.llx >= crop.urx || crop.lly >= crop.ury) crop = media;
    }
    out.Left = crop.llx;
    out.Bottom = crop.lly;
    out.Right = crop.urx;
    out.Top = crop.ury;
  } catch (const std::exception&) {
  }
  return out;
}

int PdfSource::GetOrientation(int n) const {
  if (n < 1 || n > GetInPageCount()) return 0;
  try {
    QPDFObjectHandle r = impl_->pages[static_cast<size_t>(n - 1)].getAttribute("/Rotate", false);
    if (!r.isInteger()) return 0;
    long long turn = r.getIntValue() % 360;
    if (turn < 0) turn += 360;
    return static_cast<int>(turn / 90 * 90);
  } catch (const std::exception&) {
    return 0;
  }
}

QStringList PdfSource::Warnings() const {
  QStringList out;
  if (!IsOpen()) return out;
  for (const QPDFExc& w : impl_->pdf->getWarnings()) out << QString::fromStdString(w.what());
  return out;
}

bool PdfSource::ReportWarnings() {
  if (!IsOpen()) return true;
  // getWarnings hands each warning over once.
  std::vector<QPDFExc> fresh = impl_->pdf->getWarnings();
  if (fresh.empty() || IgnoreWarnings) return true;
  const QPDFExc& first = fresh.front();
  QString detail = QString::number(static_cast<int>(first.getErrorCode())) + ": " +
                   QString::fromStdString(first.what());
  if (fresh.size() > 1)
    detail += QStringLiteral(" (and %1 more)").arg(static_cast<qulonglong>(fresh.size() - 1));
  const int answer = Services::instance().Ask(
      QStringLiteral("A warning occurred while processing your PDF code."), detail,
      {QStringLiteral("Continue"), QStringLiteral("Ignore warnings"), QStringLiteral("Cancel")}, 0,
      2);
  if (answer == 1) IgnoreWarnings = true;
  return answer != 2;
}

QPDF* PdfSource::Document() const { return IsOpen() ? impl_->pdf.get() : nullptr; }

QByteArray PdfSource::MakeContentPdf(const QByteArray& content, double width, double height) {
  QPDF pdf;
  pdf.emptyPDF();
  const std::string data(content.constData(), static_cast<size_t>(content.size()));
  QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, data);
  form.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 " +
                                           std::to_string(width) + " " + std::to_string(height) +
                                           "] >>"));
  QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) +
      "] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
      ">> >>"));
  page.getKey("/Resources").replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  page.getKey("/Resources").getKey("/XObject").replaceKey("/Fm0", form);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, data));
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.write();
  std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                    static_cast<qsizetype>(out->getSize()));
}
