/*
 * Keeps a PDF as Base64 text, as a held file, or as both once one has been made from the other.
 * Copies point to one Shared block, so a conversion done through one copy serves them all, even
 * from const methods. An empty value has no block, and a block starts with at least one form made,
 * which lets each conversion rely on the other form being there.
 */
#include "objects/PdfData.h"

#include <algorithm>
#include <cstring>

#include "platform/HeldFile.h"
#include "platform/TextEncoding.h"

struct PdfData::Shared {
  QString text;
  bool textMade = false;
  std::shared_ptr<const HeldFile> file;
  bool fileMade = false;
};

namespace {

// Bytes encoded at a time when the text of held bytes is written: a whole
// number of lines, so that the pieces join into the text made at once.
constexpr qint64 kPdfDataPiece = 57 * 4096;

}  // namespace

PdfData::PdfData(QString text) {
  if (text.isEmpty()) return;
  shared_ = std::make_shared<Shared>();
  shared_->text = std::move(text);
  shared_->textMade = true;
}

PdfData::PdfData(std::shared_ptr<const HeldFile> file) {
  if (!file || file->Size() == 0) return;
  shared_ = std::make_shared<Shared>();
  shared_->file = std::move(file);
  shared_->fileMade = true;
}

bool PdfData::isEmpty() const { return !shared_; }

// Turns false once Text has run, although the file is still kept; from then on TextSize and
// WriteText use the stored text.
bool PdfData::Held() const { return shared_ && !shared_->textMade; }

QString PdfData::Text() const {
  if (!shared_) return {};
  if (!shared_->textMade) {
    shared_->text = QString::fromLatin1(TextEncoding::EncodeBase64(shared_->file->Bytes(), "\n"));
    shared_->textMade = true;
  }
  return shared_->text;
}

qint64 PdfData::TextSize() const {
  if (!shared_) return 0;
  if (shared_->textMade) return shared_->text.size();
  return TextEncoding::Base64TextSize(shared_->file->Size());
}

void PdfData::WriteText(QTextStream& stream) const {
  if (!shared_) return;
  if (shared_->textMade) {
    stream << shared_->text;
    return;
  }
  const HeldFile& file = *shared_->file;
  QByteArray piece;
  // A file of 300000 bytes goes out as pieces of 233472 and 66528 bytes. The line break between
  // them is written here, before each piece but the first.
  for (qint64 at = 0; at < file.Size(); at += kPdfDataPiece) {
    piece.resize(static_cast<qsizetype>(std::min(kPdfDataPiece, file.Size() - at)));
    const qint64 n = file.Read(at, piece.data(), piece.size());
    if (n != piece.size()) {
      // A short read is reported through the stream's status, the only sign the caller gets; the
      // pieces already written stay in the stream.
      stream.setStatus(QTextStream::WriteFailed);
      return;
    }
    if (at > 0) stream << '\n';
    stream << TextEncoding::EncodeBase64(piece, "\n");
  }
}

std::shared_ptr<const HeldFile> PdfData::File() const {
  if (!shared_) return nullptr;
  if (!shared_->fileMade) {
    TextEncoding::Base64Decoder decoder;
    HeldFile::Writer out;
    const QString& text = shared_->text;
    constexpr qsizetype kPiece = qsizetype{1} << 20;
    // One decoder serves all the pieces, since line breaks in the text can make a cut fall inside
    // a group of four characters. Finish must come after the last Feed.
    for (qsizetype at = 0; at < text.size(); at += kPiece)
      out.Append(decoder.Feed(text.mid(at, kPiece).toLatin1()));
    out.Append(decoder.Finish());
    shared_->file = out.Finish();
    // Set even when the result is null, so a failed conversion is not tried again.
    shared_->fileMade = true;
  }
  return shared_->file;
}

// Two empty values are equal, as both have a null block. Two texts that differ only in their line
// breaks are not equal, even if they decode to the same bytes. A mixed pair is compared by bytes,
// which decodes the text side and keeps the file made.
bool operator==(const PdfData& a, const PdfData& b) {
  if (a.shared_ == b.shared_) return true;
  if (!a.shared_ || !b.shared_) return false;
  if (a.shared_->textMade && b.shared_->textMade) return a.shared_->text == b.shared_->text;
  // The PDFs themselves, piece by piece: the text of a held PDF is never
  // made for a comparison.
  const std::shared_ptr<const HeldFile> fa = a.File(), fb = b.File();
  if (fa == fb) return true;
  if (!fa || !fb || fa->Size() != fb->Size()) return false;
  QByteArray pa(static_cast<qsizetype>(std::min(kPdfDataPiece, fa->Size())), Qt::Uninitialized);
  QByteArray pb(pa.size(), Qt::Uninitialized);
  for (qint64 at = 0; at < fa->Size(); at += pa.size()) {
    const qint64 n = std::min<qint64>(pa.size(), fa->Size() - at);
    // A read that fails on either side counts as a difference.
    if (fa->Read(at, pa.data(), n) != n || fb->Read(at, pb.data(), n) != n) return false;
    if (std::memcmp(pa.constData(), pb.constData(), static_cast<std::size_t>(n)) != 0) return false;
  }
  return true;
}
