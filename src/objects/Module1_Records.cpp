// The attribute blocks shared by the object records, in the one form that
// both the stream writers and the string writers use.
#include "objects/Module1_Records.h"

#include <algorithm>

#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_RRect.h"
#include "platform/Numbers.h"

namespace Module1 {

// --- Pieces ------------------------------------------------------------------------

void AppendNumber(QString& out, double value) { Numbers::AppendStr(out, value); }

void AppendInteger(QString& out, std::int64_t value) { Numbers::AppendInt(out, value); }

void AppendNumberLine(QString& out, double value) {
  AppendNumber(out, value);
  out += RecordLineEnd;
}

void AppendIntegerLine(QString& out, std::int64_t value) {
  AppendInteger(out, value);
  out += RecordLineEnd;
}

void AppendLine(QString& out, QStringView text) {
  out += text;
  out += RecordLineEnd;
}

void AppendLine(QString& out, QLatin1StringView text) {
  out += text;
  out += RecordLineEnd;
}

void AppendOneLine(QString& out, QStringView text, QLatin1StringView marker) {
  const qsizetype n = text.size();
  qsizetype from = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c != u'\r' && c != u'\n') continue;
    out += text.mid(from, i - from);
    out += marker;
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;  // CR LF is one break
    from = i + 1;
  }
  out += text.mid(from);
}

namespace {

// The nearest standard colour of a custom colour value. A drawing uses few
// custom colours on many objects, and the search runs over the whole table,
// so recent answers are kept (the table does not change once filled).
std::int64_t RecordNearestColour(QRgb value) {
  struct Entry {
    QRgb value = 0;
    std::int64_t index = -1;
  };
  static Entry cache[64];
  if (mColors.Count() != 260) return RGBColorToPalette(QColor::fromRgb(value));
  Entry& e = cache[(value ^ (value >> 8) ^ (value >> 16)) & 63];
  if (e.index < 0 || e.value != value) e = {value, RGBColorToPalette(QColor::fromRgb(value))};
  return e.index;
}

}  // namespace

// --- Blocks --------------------------------------------------------------------------

void AppendCouleur(QString& out, std::int64_t colour, std::int64_t opacity, const QString& hex) {
  // A negative index without a custom colour (a file's index outside the
  // table) is written as it stands, so that it reads back unchanged.
  if (colour >= 0 || hex.isEmpty()) {
    AppendInteger(out, colour);
    out += QLatin1Char(' ');
    AppendInteger(out, opacity);
  } else {
    // The first field lets a reader that ignores the custom colour show the
    // nearest standard one.
    AppendInteger(out, RecordNearestColour(static_cast<QRgb>(ColourTextValue(hex))));
    out += QLatin1Char(' ');
    AppendInteger(out, opacity);
    out += QLatin1Char(' ');
    out += hex;
  }
  out += RecordLineEnd;
}

void AppendPoints(QString& out, DoubleView x, DoubleView y) {
  for (long i = 0; i <= x.LastIndex(); ++i) {
    AppendNumberLine(out, x[i]);
    AppendNumberLine(out, y[i]);
  }
}

namespace {
template <class Groups>
void AppendGroupLockOf(QString& out, bool grouped, const Groups& groups, bool locked) {
  out += grouped ? QLatin1Char('1') : QLatin1Char('0');
  out += QLatin1Char(' ');
  out += locked ? QLatin1Char('1') : QLatin1Char('0');
  out += RecordLineEnd;
  if (!grouped) return;
  for (long i = 0; i <= groups.LastIndex(); ++i) {
    if (i > 0) out += QLatin1Char(' ');
    AppendInteger(out, groups[i]);
  }
  out += RecordLineEnd;
}
}  // namespace

void AppendGroup_Lock(QString& out, bool grouped, const CheckedArray<std::int64_t>& groups,
                      bool locked) {
  AppendGroupLockOf(out, grouped, groups, locked);
}

void AppendGroup_Lock(QString& out, bool grouped, const CompactArray<std::int64_t>& groups,
                      bool locked) {
  AppendGroupLockOf(out, grouped, groups, locked);
}

void AppendPointille(QString& out, bool dashed, const Ref<TPointille>& pattern) {
  if (!dashed) {
    AppendLine(out, QLatin1StringView("0"));
    return;
  }
  AppendLine(out, QLatin1StringView("1"));
  const long n = pattern && pattern->Longueur() > 0 ? pattern->valeurs.Count() : 0;
  const CheckedArray<double>* v = n > 0 ? &pattern->valeurs : nullptr;
  if (n == 2) {
    AppendNumberLine(out, (*v)[0]);
    AppendNumberLine(out, (*v)[1]);
    AppendLine(out, QLatin1StringView("0"));
    AppendLine(out, QLatin1StringView("0"));
  } else if (n >= 4) {
    AppendNumberLine(out, (*v)[0]);
    AppendNumberLine(out, (*v)[1]);
    AppendNumberLine(out, (*v)[2]);
    AppendNumber(out, (*v)[3]);
    for (long i = 4; i < n && i < 8; ++i) {
      out += QLatin1Char(' ');
      AppendNumber(out, (*v)[i]);
    }
    out += RecordLineEnd;
  } else {
    // No pattern, an unusable one, or an odd count: the default dash.
    AppendLine(out, QLatin1StringView("10"));
    AppendLine(out, QLatin1StringView("10"));
    AppendLine(out, QLatin1StringView("0"));
    AppendLine(out, QLatin1StringView("0"));
  }
}

namespace {

// The seven texts of one end of an arrow-head block. An end without a head
// repeats the other end's values with kind 0 and no presence.
struct RecordArrowSide {
  std::int64_t type;
  double angle, length1, length2;
  std::int64_t count;
  double delta;
  bool present;
};

RecordArrowSide RecordArrowSideOf(const Ref<TArrow>& own, const Ref<TArrow>& other) {
  if (own) {
    return {own->Type + (own->fl_rempli ? 10 : 0),
            own->Angle,
            own->Longueur1,
            own->Longueur2,
            own->Nombre,
            own->Delta,
            own->Type > 0};
  }
  const TArrow& o = *other;
  return {o.fl_rempli ? 10 : 0, o.Angle, o.Longueur1, o.Longueur2, o.Nombre, o.Delta, false};
}

void AppendIntegerPair(QString& out, std::int64_t a, std::int64_t b) {
  AppendInteger(out, a);
  out += QLatin1Char(' ');
  AppendInteger(out, b);
}

void AppendNumberPair(QString& out, double a, double b) {
  AppendNumber(out, a);
  out += QLatin1Char(' ');
  AppendNumber(out, b);
}

}  // namespace

void AppendFleches(QString& out, const Ref<TArrow>& start, const Ref<TArrow>& end, bool oneLine) {
  const bool startHead = start && start->Type != 0;
  const bool endHead = end && end->Type != 0;
  if (!startHead && !endHead) {
    AppendLine(out, QLatin1StringView("0"));
    return;
  }
  const RecordArrowSide d = RecordArrowSideOf(start, end);
  const RecordArrowSide f = RecordArrowSideOf(end, start);
  // The one-line form puts on one line what the other spreads over three.
  const QLatin1StringView sep = oneLine ? QLatin1StringView(" ") : RecordLineEnd;
  out += QLatin1Char('1');
  out += sep;
  AppendIntegerPair(out, d.type, f.type);
  out += sep;
  AppendNumberPair(out, d.angle, f.angle);
  out += sep;
  AppendNumberPair(out, d.length1, f.length1);
  out += QLatin1Char(' ');
  AppendNumberPair(out, d.length2, f.length2);
  out += QLatin1Char(' ');
  AppendIntegerPair(out, d.count, f.count);
  out += QLatin1Char(' ');
  AppendNumberPair(out, d.delta, f.delta);
  out += RecordLineEnd;
  if (oneLine) return;
  AppendLine(out, d.present ? QLatin1StringView("1") : QLatin1StringView("0"));
  AppendLine(out, f.present ? QLatin1StringView("1") : QLatin1StringView("0"));
}

void AppendFillLine(QString& out, const Objet_Dessin& o) {
  out += o.isRempli ? QLatin1Char('1') : QLatin1Char('0');
  if (o.mType_Hatch() || o.mType_Texture()) {
    out += QLatin1Char('\t');
    AppendNumber(out, o.ep_Hatch());
    out += QLatin1Char('\t');
    AppendNumber(out, o.textureScale());
    if (o.mType_Hatch()) {
      out += QLatin1StringView("\t1\t");
      out += o.mType_Hatch()->Fichier_Texte();
    } else {
      out += QLatin1StringView("\t2\t");
      out += o.mType_Texture()->Fichier_Texte_OneLine();
    }
  }
  out += RecordLineEnd;
}

// --- Records that several kinds share ------------------------------------------------

void AppendBoxRecord(QString& out, const Objet_4Poignees& box, QLatin1StringView type,
                     const Objet_RRect* rounded) {
  AppendLine(out, type);
  AppendNumber(out, box.Ep_Trait);
  out += QLatin1Char(' ');
  AppendNumberLine(out, box.angle);
  AppendNumberLine(out, box.Ech_Obj);
  AppendCouleur(out, box.CLine, box.TrLine, box.hexColorLine);
  AppendPoints(out, box.LPointsX, box.LPointsY);
  AppendCouleur(out, box.CFond, box.TrFond, box.hexColorBack);
  AppendFillLine(out, box);
  if (rounded) {
    AppendNumberLine(out, rounded->Diam1);
    AppendNumberLine(out, rounded->Diam2);
  }
  AppendPointille(out, box.isPointille, box.SPointille);
  AppendGroup_Lock(out, box.isGrouped, box.Num_Group, box.isLocked);
  AppendLine(out, QLatin1StringView("0"));  // no arrow heads
  AppendIntegerLine(out, box.Num_Layer);
}

namespace {

// The point-list record's lines before its points, through the count line.
void AppendPointListHead(QString& out, const Objet_BasePolygon& o, QLatin1StringView type,
                         long count, long minPoints) {
  AppendLine(out, type);
  AppendNumberLine(out, o.Ep_Trait);
  AppendNumberLine(out, o.Ech_Obj);
  AppendCouleur(out, o.CLine, o.TrLine, o.hexColorLine);
  AppendCouleur(out, o.CFond, o.TrFond, o.hexColorBack);
  AppendFillLine(out, o);
  AppendIntegerLine(out, std::max(count, minPoints) - 1);
}

// Points [from, to) of the list, as AppendPoints writes them.
void AppendPointsBetween(QString& out, DoubleView x, DoubleView y, long from, long to) {
  for (long i = from; i < to; ++i) {
    AppendNumberLine(out, x[i]);
    AppendNumberLine(out, y[i]);
  }
}

// The record's lines after its points.
void AppendPointListTail(QString& out, const Objet_BasePolygon& o, DoubleView x, DoubleView y,
                         long minPoints) {
  const long count = x.Count();
  // Fewer points than the reader takes would shift every later line of the
  // document: the last point stands in for the missing ones.
  for (long k = count; k < minPoints; ++k) {
    AppendNumberLine(out, count > 0 ? x[count - 1] : 0.0);
    AppendNumberLine(out, count > 0 ? y[count - 1] : 0.0);
  }
  AppendPointille(out, o.isPointille, o.SPointille);
  AppendGroup_Lock(out, o.isGrouped, o.Num_Group, o.isLocked);
  AppendFleches(out, o.FlecheD, o.FlecheF, true);
  AppendIntegerLine(out, o.Num_Layer);
}

}  // namespace

void AppendPointListRecord(QString& out, const Objet_BasePolygon& o, QLatin1StringView type,
                           DoubleView x, DoubleView y, long minPoints) {
  AppendPointListHead(out, o, type, x.Count(), minPoints);
  AppendPoints(out, x, y);
  AppendPointListTail(out, o, x, y, minPoints);
}

// --- Block writers ---------------------------------------------------------------

void writeFichier_Couleur(QTextStream& stream, std::int64_t colour, std::int64_t opacity,
                          const QString& hex) {
  stream << TextEncoding::Kept{writeCouleur_As_String(colour, opacity, hex)};
}

QString writeCouleur_As_String(std::int64_t colour, std::int64_t opacity, const QString& hex) {
  QString out;
  AppendCouleur(out, colour, opacity, hex);
  return out;
}

void writeFichier_Points(QTextStream& stream, DoubleView x, DoubleView y) {
  stream << TextEncoding::Kept{writePoints_As_String(x, y)};
}

QString writePoints_As_String(DoubleView x, DoubleView y) {
  QString out;
  AppendPoints(out, x, y);
  return out;
}

void writeFichier_Group_Lock(QTextStream& stream, bool grouped,
                             const CheckedArray<std::int64_t>& groups, bool locked) {
  stream << TextEncoding::Kept{writeGroupe_As_String(grouped, groups, locked)};
}

QString writeGroupe_As_String(bool grouped, const CheckedArray<std::int64_t>& groups, bool locked) {
  QString out;
  AppendGroup_Lock(out, grouped, groups, locked);
  return out;
}

void writeFichier_Pointille(QTextStream& stream, bool dashed, const Ref<TPointille>& pattern) {
  stream << TextEncoding::Kept{writePointille_As_String(dashed, pattern)};
}

QString writePointille_As_String(bool dashed, const Ref<TPointille>& pattern) {
  QString out;
  AppendPointille(out, dashed, pattern);
  return out;
}

void writeFichier_Fleches(QTextStream& stream, const Ref<TArrow>& start, const Ref<TArrow>& end,
                          bool oneLine) {
  stream << TextEncoding::Kept{writeFleches_As_String(start, end, oneLine)};
}

QString writeFleches_As_String(const Ref<TArrow>& start, const Ref<TArrow>& end, bool oneLine) {
  QString out;
  AppendFleches(out, start, end, oneLine);
  return out;
}

// --- Whole records ------------------------------------------------------------------

namespace {

thread_local QString g_recordPool;
thread_local bool g_recordPoolBusy = false;

}  // namespace

RecordBuffer::RecordBuffer() : text_(&own_), pooled_(!g_recordPoolBusy) {
  if (pooled_) {
    g_recordPoolBusy = true;
    text_ = &g_recordPool;
    text_->resize(0);  // keeps the capacity
  }
}

RecordBuffer::~RecordBuffer() {
  if (!pooled_) return;
  g_recordPoolBusy = false;
  // A record with a whole picture in it leaves no lasting large buffer.
  if (g_recordPool.capacity() > 65536) g_recordPool = QString();
}

void FailRecordStream(QTextStream& stream) { stream.setStatus(QTextStream::WriteFailed); }

void WritePointListRecord(QTextStream& stream, const char* origin, const Objet_BasePolygon& o,
                          QLatin1StringView type, DoubleView x, DoubleView y, long minPoints) {
  const long count = x.Count();
  if (count < std::max(Points_In_Pieces_From, 1L) || !stream.device()) {
    WriteRecord(stream, origin,
                [&](QString& out) { AppendPointListRecord(out, o, type, x, y, minPoints); });
    return;
  }
  RecordBuffer buffer;
  QString& out = buffer.text();
  const long piece = std::max(Points_A_Piece, 1L);
  if (!Guarded(origin, false, [&] {
        // A y list shorter than the x list fails as the whole record
        // would, before anything is written.
        (void)y[count - 1];
        AppendPointListHead(out, o, type, count, minPoints);
        for (long from = 0; from < count && stream.status() == QTextStream::Ok; from += piece) {
          AppendPointsBetween(out, x, y, from, std::min(count, from + piece));
          stream << TextEncoding::Kept{out};
          out.resize(0);  // keeps the capacity: one piece's
        }
        if (stream.status() != QTextStream::Ok) return true;
        AppendPointListTail(out, o, x, y, minPoints);
        stream << TextEncoding::Kept{out};
        return true;
      }))
    FailRecordStream(stream);
}

}  // namespace Module1
