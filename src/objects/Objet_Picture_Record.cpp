// The picture's record in the native document: its file's path, the PDF it
// came from, or the picture itself as PNG in Base64; for a stand-in, the
// content it stands for, copied from the file it was read from.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Picture.h"
#include "platform/FileEntry.h"
#include "platform/Picture.h"
#include "platform/StoredBytes.h"
#include "platform/TextEncoding.h"

namespace {

// The record up to its data section's block: its head, then the marker
// line, and for the path form the path; the PDF or the picture follows.
void AppendPictureHead(QString& out, const Objet_Picture& o) {
  using namespace Module1;
  AppendLine(out, RecordKind::TypeLine(RecordKind::Picture));
  AppendNumberLine(out, o.angle);
  AppendNumberLine(out, o.Ech_Obj);
  out += QLatin1StringView("1 ");
  AppendIntegerLine(out, o.TrLine);
  AppendPoints(out, o.LPointsX, o.LPointsY);
}

// From the end of the data section on.
void AppendPictureTail(QString& out, const Objet_Picture& o) {
  using namespace Module1;
  AppendLine(out, QLatin1StringView("0"));  // never dashed
  AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  AppendLine(out, QLatin1StringView("0"));  // no arrow heads
  AppendIntegerLine(out, o.Num_Layer);
}

bool AnnotatedPage(const Objet_Picture& o) {
  return o.Texte == QLatin1StringView("fl_AnnotatePDF");
}
bool PathForm(const Objet_Picture& o) { return !o.Texte.isEmpty() && !AnnotatedPage(o); }
// A stand-in whose content a save copies from the file it was read from.
bool StoredForm(const Objet_Picture& o) { return !PathForm(o) && o.Stored_Content; }
QLatin1StringView StoredMarker(const Objet_Picture& o) {
  return o.Stored_Content->What() == StoredBytes::Form::Pdf ? QLatin1StringView("String_Pdf")
                                                            : QLatin1StringView("String_Picture");
}

QString& LinksFolder() {
  static QString folder;
  return folder;
}

void AppendPictureRecord(QString& out, const Objet_Picture& o) {
  using namespace Module1;
  // An annotated page without its PDF is made again from the PDF being
  // annotated; it has nothing to store.
  if (AnnotatedPage(o) && o.pdf_data.isEmpty()) return;
  AppendPictureHead(out, o);
  if (PathForm(o)) {
    AppendLine(out, QLatin1StringView("String_Pathname"));
    // A path is one line.
    AppendOneLine(out, o.Path_Written_In(LinksFolder()), QLatin1StringView());
    out += RecordLineEnd;
  } else if (!o.pdf_data.isEmpty()) {
    AppendLine(out, QLatin1StringView("String_Pdf"));
    AppendLine(out, o.pdf_data.Text());
    AppendLine(out, QLatin1StringView("The_End"));
  } else {
    AppendLine(out, QLatin1StringView("String_Picture"));
    out += QLatin1StringView(Objet_Picture::StoredPictureText(o.MPict->image()));
    out += RecordLineEnd;
    AppendLine(out, QLatin1StringView("The_End"));
  }
  AppendPictureTail(out, o);
}

}  // namespace

void Objet_Picture::Fichier_Texte2(QTextStream& stream) {
  const char* const origin = "Objet_Picture:Fichier_Texte2";
  if (StoredForm(*this)) {
    // Copied piece by piece from the file it lies in, never whole into
    // memory; a file that no longer holds it fails the write.
    Module1::WriteRecord(stream, origin, [&](QString& out) {
      AppendPictureHead(out, *this);
      Module1::AppendLine(out, StoredMarker(*this));
    });
    if (stream.status() != QTextStream::Ok) return;
    if (!Stored_Content->WriteText(stream)) return;
    Module1::WriteRecord(stream, origin, [&](QString& out) {
      out += Module1::RecordLineEnd;
      Module1::AppendLine(out, QLatin1StringView("The_End"));
      AppendPictureTail(out, *this);
    });
    return;
  }
  if (PathForm(*this) || !pdf_data.Held()) {
    Module1::WriteRecord(stream, origin, [&](QString& out) { AppendPictureRecord(out, *this); });
    return;
  }
  // A PDF the program holds goes to the stream piece by piece, never whole
  // into memory: the head, the text, then the tail.
  Module1::WriteRecord(stream, origin, [&](QString& out) {
    AppendPictureHead(out, *this);
    Module1::AppendLine(out, QLatin1StringView("String_Pdf"));
  });
  if (stream.status() != QTextStream::Ok) return;
  pdf_data.WriteText(stream);
  if (stream.status() != QTextStream::Ok) return;
  Module1::WriteRecord(stream, origin, [&](QString& out) {
    out += Module1::RecordLineEnd;
    Module1::AppendLine(out, QLatin1StringView("The_End"));
    AppendPictureTail(out, *this);
  });
}

QString Objet_Picture::Return_As_String() {
  return Module1::RecordAsString("Objet_Picture:Return_As_String",
                                 [&](QString& out) { AppendPictureRecord(out, *this); });
}

QString Objet_Picture::Path_Written_In(const QString& folder) const {
  if (Path_As_Named.isEmpty() || folder.isEmpty()) return Texte;
  const QDir from(folder);
  const QString named = from.filePath(Path_As_Named);
  if (QDir::cleanPath(named) == QDir::cleanPath(Texte)) return Path_As_Named;
  // The same file, reached through another name of the folder (a link),
  // looked at by the names' bytes.
  const QString there = FileEntry::Canonical(named);
  if (!there.isEmpty() && there == FileEntry::Canonical(Texte)) return Path_As_Named;
  return from.relativeFilePath(Texte);
}

qint64 Objet_Picture::Stored_Text_Offset() const {
  if (!StoredForm(*this)) return -1;
  QString head;
  AppendPictureHead(head, *this);
  Module1::AppendLine(head, StoredMarker(*this));
  return head.toUtf8().size();
}

Objet_Picture::LinksFrom::LinksFrom(QString folder) : before_(std::move(LinksFolder())) {
  LinksFolder() = std::move(folder);
}

Objet_Picture::LinksFrom::~LinksFrom() { LinksFolder() = std::move(before_); }

const QString& Objet_Picture::LinksFrom::Folder() { return LinksFolder(); }
