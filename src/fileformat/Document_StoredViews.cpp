/*
 * Turns a drawing's stored views into text lines and back. No line carries a label, so both loops
 * must keep the same four lines per view in the same order.
 */
#include "fileformat/Document_StoredViews.h"

#include "document/WDessin.h"
#include "objects/Module1_Records.h"
#include "platform/Numbers.h"

namespace DocumentFile {

void WriteStoredViews(QString& out, const WDessin& d) {
  // The last index, not the count: two views write 1, and the reader's loop to n inclusive takes
  // two groups of four lines.
  Module1::AppendIntegerLine(out, d.drawing.Views_stored.LastIndex());
  for (const Ref<View_stored>& v : d.drawing.Views_stored) {
    Module1::AppendLine(out, QStringView(v->name_view));
    Module1::AppendNumberLine(out, v->deltaX_view);
    Module1::AppendNumberLine(out, v->deltaY_view);
    Module1::AppendNumberLine(out, v->zoom_View);
  }
}

void ReadStoredViews(QTextStream& in, WDessin& d) {
  const std::int64_t n = Numbers::ToInt64(Numbers::Val(in.readLine()));
  // The count comes from the file: the views end with the file at the latest.
  for (std::int64_t i = 0; i <= n; ++i) {
    QString lines[4];
    for (QString& line : lines) {
      line = in.readLine();
      // Null means the stream has ended; an empty line is not null, so an empty name still reads.
      if (line.isNull()) return;
    }
    auto v = Ref<View_stored>::make();
    v->name_view = lines[0];
    v->deltaX_view = Numbers::Val(lines[1]);
    v->deltaY_view = Numbers::Val(lines[2]);
    v->zoom_View = Numbers::Val(lines[3]);
    d.drawing.Views_stored.Append(v);
  }
}

}  // namespace DocumentFile
