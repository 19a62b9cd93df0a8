// The picture's record in the native document: its file's path, the PDF it
// came from, or the picture itself as PNG in Base64.
#include <QtCore/QBuffer>

#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Picture.h"
#include "platform/Picture.h"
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

void AppendPictureRecord(QString& out, const Objet_Picture& o) {
  using namespace Module1;
  // An annotated page without its PDF is made again from the PDF being
  // annotated; it has nothing to store.
  if (AnnotatedPage(o) && o.pdf_data.isEmpty()) return;
  AppendPictureHead(out, o);
  if (PathForm(o)) {
    AppendLine(out, QLatin1StringView("String_Pathname"));
    AppendOneLine(out, o.Texte, QLatin1StringView());  // a path is one line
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
