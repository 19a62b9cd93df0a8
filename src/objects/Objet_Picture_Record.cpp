// The picture's record in the native document: its file's path, the PDF it
// came from, or the picture itself as PNG in Base64.
#include <QtCore/QBuffer>

#include "core/RecordKind.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Picture.h"
#include "platform/Picture.h"
#include "platform/TextEncoding.h"

namespace {

void AppendPictureRecord(QString& out, const Objet_Picture& o) {
  using namespace Module1;
  const bool annotatedPage = o.Texte == QLatin1StringView("fl_AnnotatePDF");
  // An annotated page without its PDF is made again from the PDF being
  // annotated; it has nothing to store.
  if (annotatedPage && o.pdf_data.isEmpty()) return;
  AppendLine(out, RecordKind::TypeLine(RecordKind::Picture));
  AppendNumberLine(out, o.angle);
  AppendNumberLine(out, o.Ech_Obj);
  out += QLatin1StringView("1 ");
  AppendIntegerLine(out, o.TrLine);
  AppendPoints(out, o.LPointsX, o.LPointsY);
  if (!o.Texte.isEmpty() && !annotatedPage) {
    AppendLine(out, QLatin1StringView("String_Pathname"));
    AppendOneLine(out, o.Texte, QLatin1StringView());  // a path is one line
    out += RecordLineEnd;
  } else if (!o.pdf_data.isEmpty()) {
    AppendLine(out, QLatin1StringView("String_Pdf"));
    AppendLine(out, o.pdf_data);
    AppendLine(out, QLatin1StringView("The_End"));
  } else {
    AppendLine(out, QLatin1StringView("String_Picture"));
    out += QLatin1StringView(Objet_Picture::StoredPictureText(o.MPict->image()));
    out += RecordLineEnd;
    AppendLine(out, QLatin1StringView("The_End"));
  }
  AppendLine(out, QLatin1StringView("0"));  // never dashed
  AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  AppendLine(out, QLatin1StringView("0"));  // no arrow heads
  AppendIntegerLine(out, o.Num_Layer);
}

}  // namespace

void Objet_Picture::Fichier_Texte2(QTextStream& stream) {
  Module1::WriteRecord(stream, "Objet_Picture:Fichier_Texte2",
                       [&](QString& out) { AppendPictureRecord(out, *this); });
}

QString Objet_Picture::Return_As_String() {
  return Module1::RecordAsString("Objet_Picture:Return_As_String",
                                 [&](QString& out) { AppendPictureRecord(out, *this); });
}
