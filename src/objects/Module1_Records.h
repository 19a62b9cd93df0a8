// The object records of the native document: the attribute blocks that all
// records share, and the way a record reaches the document or a string.
//
// Every record is built once, into text, by the kind's own builder; the
// stream form writes that text and the string form returns it, so the two
// are the same bytes by construction. Each line ends with RecordLineEnd,
// which is also the document stream's own line ending.
//
// A record is written whole or not at all: a builder that fails leaves the
// stream untouched, is reported, and marks the stream failed
// (QTextStream::WriteFailed) so that the document writer abandons the save
// and keeps the file it had. The string form of a failed record is empty.
//
// The stream form writes the bytes a text was read with, also those that
// are not UTF-8 (TextEncoding::Kept).
#pragma once

#include <QtCore/QString>
#include <QtCore/QTextStream>
#include <cstdint>

#include "platform/CompactArray.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"
#include "platform/TextEncoding.h"

class Objet_4Poignees;
class Objet_BasePolygon;
class Objet_Dessin;
class Objet_RRect;
class TArrow;
class TPointille;

namespace Module1 {

// The line ending of every record line, in both forms.
inline constexpr QLatin1StringView RecordLineEnd("\n");

// --- Pieces of a record line ---------------------------------------------------
// A double as the locale-independent number text that reads back exactly.
void AppendNumber(QString& out, double value);
// An integer as plain decimal digits.
void AppendInteger(QString& out, std::int64_t value);
// One line holding a number text, or a decimal text.
void AppendNumberLine(QString& out, double value);
void AppendIntegerLine(QString& out, std::int64_t value);
// text, then the line ending.
void AppendLine(QString& out, QStringView text);
void AppendLine(QString& out, QLatin1StringView text);
// text with every line break (CR, LF or CR LF) replaced by marker.
void AppendOneLine(QString& out, QStringView text, QLatin1StringView marker);

// --- The shared blocks, appended to a record under construction --------------
// Colour block: "index opacity", or for a custom colour (negative index) the
// nearest standard colour, the opacity and the custom colour's "&h" text; a
// negative index without a custom colour is written as "index opacity".
void AppendCouleur(QString& out, std::int64_t colour, std::int64_t opacity, const QString& hex);
// Points block: x then y of each point, one per line; fails on a y list
// shorter than the x list.
void AppendPoints(QString& out, DoubleView x, DoubleView y);
// Group-and-lock block: "g l", then the group numbers when grouped.
void AppendGroup_Lock(QString& out, bool grouped, const CheckedArray<std::int64_t>& groups,
                      bool locked);
void AppendGroup_Lock(QString& out, bool grouped, const CompactArray<std::int64_t>& groups,
                      bool locked);
// Dash-pattern block: "0", or "1" and four value lines (at most eight values).
void AppendPointille(QString& out, bool dashed, const Ref<TPointille>& pattern);
// Arrow-head block: "0" without heads, else six lines, or one line of
// thirteen texts when oneLine.
void AppendFleches(QString& out, const Ref<TArrow>& start, const Ref<TArrow>& end, bool oneLine);
// Fill line: the fill flag, then with a hatch or texture its TAB-separated
// stroke width, scale, pattern kind and values.
void AppendFillLine(QString& out, const Objet_Dessin& object);

// --- Records that several kinds share -----------------------------------------
// The record of a rectangle, oval or rounded rectangle (the diameters only
// for a rounded one, given as rounded).
void AppendBoxRecord(QString& out, const Objet_4Poignees& box, QLatin1StringView type,
                     const Objet_RRect* rounded);
// The record of a polygon, spline or Bezier curve carrying the point list
// x, y. The reader takes at least minPoints points whatever the count line
// says, so a shorter list is written with its last point (or the origin)
// repeated up to that number.
void AppendPointListRecord(QString& out, const Objet_BasePolygon& object, QLatin1StringView type,
                           DoubleView x, DoubleView y, long minPoints);

// --- The block writers, stream and string forms ---------------------------------
void writeFichier_Couleur(QTextStream& stream, std::int64_t colour, std::int64_t opacity,
                          const QString& hex);
QString writeCouleur_As_String(std::int64_t colour, std::int64_t opacity, const QString& hex);
void writeFichier_Points(QTextStream& stream, DoubleView x, DoubleView y);
QString writePoints_As_String(DoubleView x, DoubleView y);
void writeFichier_Group_Lock(QTextStream& stream, bool grouped,
                             const CheckedArray<std::int64_t>& groups, bool locked);
QString writeGroupe_As_String(bool grouped, const CheckedArray<std::int64_t>& groups, bool locked);
void writeFichier_Pointille(QTextStream& stream, bool dashed, const Ref<TPointille>& pattern);
QString writePointille_As_String(bool dashed, const Ref<TPointille>& pattern);
void writeFichier_Fleches(QTextStream& stream, const Ref<TArrow>& start, const Ref<TArrow>& end,
                          bool oneLine);
QString writeFleches_As_String(const Ref<TArrow>& start, const Ref<TArrow>& end, bool oneLine);

// --- Whole records --------------------------------------------------------------
// The record text that build appends, written to the stream only when build
// completes; a failure is reported under origin and marks the stream failed.
template <class Build>
void WriteRecord(QTextStream& stream, const char* origin, Build&& build);
// The record text that build appends; empty after a failure, which is
// reported under origin.
template <class Build>
QString RecordAsString(const char* origin, Build&& build) {
  QString text;
  if (!Guarded(origin, false, [&] {
        build(text);
        return true;
      }))
    return QString();
  return text;
}

// A buffer for the stream form, reused from record to record so that saving
// a large drawing does not allocate for every record. A nested record (one
// built while another is) gets a buffer of its own.
class RecordBuffer {
 public:
  RecordBuffer();
  ~RecordBuffer();
  RecordBuffer(const RecordBuffer&) = delete;
  RecordBuffer& operator=(const RecordBuffer&) = delete;
  QString& text() { return *text_; }

 private:
  QString* text_;
  QString own_;
  bool pooled_;
};

// Marks the stream failed after a record could not be built.
void FailRecordStream(QTextStream& stream);

// The stream form of AppendPointListRecord. A list of Points_In_Pieces_From
// points or more going to a device (a save) is written a piece of
// Points_A_Piece points at a time, so that the save's device sees it go by
// and the save may step or stop in between, and no copy of the whole
// record is made (hundreds of megabytes for millions of points); the bytes
// are the same. A failure met before the first piece leaves the stream
// untouched; one met after it (memory ran short, the device refused) marks
// the stream failed with part of the record in it, which only a save that
// abandons its copy can meet. The pieces stop once the stream has failed.
inline long Points_In_Pieces_From = 65536;
inline long Points_A_Piece = 16384;
void WritePointListRecord(QTextStream& stream, const char* origin, const Objet_BasePolygon& object,
                          QLatin1StringView type, DoubleView x, DoubleView y, long minPoints);

template <class Build>
void WriteRecord(QTextStream& stream, const char* origin, Build&& build) {
  RecordBuffer buffer;
  if (!Guarded(origin, false, [&] {
        build(buffer.text());
        return true;
      })) {
    FailRecordStream(stream);
    return;
  }
  // Texts read with bytes that are not UTF-8 write those bytes back.
  stream << TextEncoding::Kept{buffer.text()};
}

}  // namespace Module1
