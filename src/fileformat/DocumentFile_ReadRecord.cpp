// The object record reader of the native document: one record of the block
// format, from its type line to its layer line, into a new object at the end
// of the drawing's list.
#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <algorithm>
#include <limits>

#include "core/RecordKind.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "platform/TextEncoding.h"
#include "platform/WorkStop.h"

using DocumentText::Int;
using DocumentText::Num;
using DocumentText::Round;

namespace {

// What the head, the kind's lines and the tail of one record share.
struct RecordState {
  std::int64_t kind = 0;
  double width = 0;
  double rotation = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int64_t cLine = 0, trLine = 100;
  QString hexLine;
  std::int64_t cFond = 0, trFond = 100;
  QString hexFond;
  DocumentFill fill;
  double baseLength = 0;
  std::int64_t modelCount = 0;
  double drawnWidth = 0;
  QByteArray modelText;
  bool emptyText = false;
};

// The style of the object a record describes, as far as it has been read.
ObjectStyle RecordStyle(const RecordState& s) {
  ObjectStyle style;
  style.width = s.width;
  style.lineColour = s.cLine;
  style.lineHex = s.hexLine;
  style.fillColour = s.cFond;
  style.fillHex = s.hexFond;
  style.filled = s.fill.filled;
  style.lineOpacity = s.trLine;
  style.fillOpacity = s.trFond;
  return style;
}

bool KnownRecordKind(std::int64_t kind) {
  return (kind >= RecordKind::Line && kind <= RecordKind::Texture) || kind == RecordKind::Bezier ||
         kind == RecordKind::ComposedLine;
}

// The object the record appended, nil when it appended none.
Ref<Objet_Dessin> RecordObject(WDessin& d, std::int64_t before) {
  if (d.Dim_Liste <= before) return Ref<Objet_Dessin>();
  return d.Liste_Objet[d.Dim_Liste];
}

void AppendRecordObject(WDessin& d, const Ref<Objet_Dessin>& obj) {
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Append(obj);
  obj->Min_Max();
}

// A last index near the integer limit is the file's damage (false, nothing
// read): no count may be worked out from it. Below, a count larger than the
// file reads what is there.
constexpr std::int64_t kMaxRecordPoints = std::numeric_limits<std::int64_t>::max() / 2;

// What reading a record's points came to.
enum class RecordPoints {
  Read,
  // A last index no count can be worked out from.
  Damaged,
  // The reading's stop was asked in the middle of the list.
  Stopped,
  // More points than the program could make room for: they were passed
  // over, so that the next record is read where it starts.
  TooLarge,
};

// How many points are read between two looks at the reading's stop.
constexpr std::int64_t kRecordPointsBetweenStops = std::int64_t{1} << 16;

// The points after a last-index line, no more than the stream still holds:
// a damaged count allocates nothing ahead of the lines. Room is made at once
// for no more points than the rest of the file could hold (two lines of at
// least one character each, so never more than four times the bytes left):
// a list read whole takes its own size, never twice over by doublings, and
// a damaged count's room beyond what was read goes back after it. A list of
// millions of points looks at the reading's stop as it goes (WorkStop).
template <class Coords>
RecordPoints ReadRecordPoints(DocumentReader& in, std::int64_t first, std::int64_t last, Coords& X,
                              Coords& Y) {
  if (last > kMaxRecordPoints) return RecordPoints::Damaged;
  std::int64_t i = first;
  std::int64_t room = 0;
  try {
    if (last >= first) {
      room = std::min(last - first + 1, static_cast<std::int64_t>(in.BytesLeft() / 4));
      X.reserve(static_cast<std::size_t>(X.Count() + room));
      Y.reserve(static_cast<std::size_t>(Y.Count() + room));
    }
    for (; i <= last; ++i) {
      if (in.AtEnd()) break;
      if ((i - first + 1) % kRecordPointsBetweenStops == 0)
        if (WorkStop* stop = in.Stop(); stop && stop->Step())
          return RecordPoints::Stopped;
      const double x = Num(in.Next());
      const double y = Num(in.Next());
      X.Append(x);
      Y.Append(y);
    }
  } catch (const std::bad_alloc&) {
    X = Coords();
    Y = Coords();
    for (; i <= last && !in.AtEnd(); ++i) {
      in.Next();
      in.Next();
    }
    return RecordPoints::TooLarge;
  }
  constexpr std::int64_t kRoomLeftOver = 1024;
  if (room - (i - first) > kRoomLeftOver) {
    X = Coords(X);
    Y = Coords(Y);
  }
  return RecordPoints::Read;
}

// Whether a point list was read; told when not: a damaged count ends the
// objects, a list past what the program can hold is left out and named.
bool RecordPointsTaken(WDessin& d, RecordPoints read, const char* kind, std::int64_t last) {
  switch (read) {
    case RecordPoints::Read: return true;
    case RecordPoints::Damaged: d.file.Read_Damaged = true; return false;
    case RecordPoints::Stopped: return false;
    case RecordPoints::TooLarge:
      DocumentFile::Note_Damage(
          d, QStringLiteral("Object %1, %2 of %3 points, is more than the memory can hold: it is "
                            "left out.")
                 .arg(Numbers::Count(d.Dim_Liste + 1), QString::fromUtf8(kind),
                      Numbers::Count(last + 1)));
      return false;
  }
  return false;
}

constexpr QByteArrayView kRecordTextBreak("\\&13\\");

// The text branch, after the head.
void ReadTextRecord(WDessin& d, DocumentReader& in, double version, std::int64_t before,
                    RecordState& s) {
  bool box = false;
  {
    const DocumentFields f(in.Next(), ' ');
    if (f.Count() == 3) {
      box = true;
      s.x1 = f.Num(1);
      s.y1 = f.Num(2);
      s.x2 = f.Num(3);
    } else {
      s.x1 = Num(f(1));
    }
  }
  QString rtf;
  {
    const QByteArrayView line = in.Next();
    const qsizetype blank = line.indexOf(' ');
    if (blank >= 0) {
      s.y2 = Num(line.first(blank));
      QByteArray rest = line.sliced(blank + 1).toByteArray();
      rest.replace(kRecordTextBreak, "\n");
      rtf = DocumentText::Decode(rest, version);
    } else {
      s.y2 = Num(line);
    }
  }
  QString text;
  {
    QByteArray line = in.NextCopy();
    if (line.contains(kRecordTextBreak) && QByteArray(line).replace(kRecordTextBreak, "").isEmpty())
      s.emptyText = true;
    if (QByteArray(line).replace(" ", "").isEmpty()) s.emptyText = true;
    line.replace(kRecordTextBreak, "\n");
    text = DocumentText::Decode(line, version);
  }
  const QByteArrayView fontLine = in.Next();
  // A font's name holds no NUL.
  DocumentText::CountNul(fontLine);
  const QString named = DocumentText::Decode(fontLine, version);
  bool installed = false;
  const QString font = Objet_String::Installed_Font(named, installed);
  // A font not installed here is drawn in the stand-in, and kept for the
  // file: a save writes the name as the record named it.
  const QString asNamed = installed ? QString() : named;
  const std::int64_t style = Int(in.Next());
  // The style codes are 0 to 9; those the reader does not know read as
  // plain, but no code is beyond them.
  if (style < 0 || style > 9) DocumentText::NoteBeyond();
  const bool bold = style == 2 || style == 5 || style == 6 || style == 9;
  const bool italic = style == 3 || style == 5 || style == 7 || style == 9;
  const bool underline = style == 4 || style == 6 || style == 7 || style == 9;
  const std::int64_t alignment = Int(in.Next());
  DocumentFile::Text_To_ObjectColor(in.Next(), version, s.cFond, s.trFond, s.hexFond);
  const bool filled = Int(in.Next()) == 1;
  const double angle = Num(in.Next());
  const ObjectStyle textStyle{.lineColour = s.cLine,
                              .lineHex = s.hexLine,
                              .fillColour = s.cFond,
                              .fillHex = s.hexFond,
                              .filled = filled,
                              .lineOpacity = s.trLine,
                              .fillOpacity = s.trFond};
  if (box) {
    // The stored box and styled text go in before the text is laid out, so
    // it is laid out once.
    d.Add_StoredString(text, rtf, s.x1, s.y1, s.x2, s.y2,
                       TextFormat{.size = s.width,
                                  .alignment = alignment,
                                  .bold = bold,
                                  .italic = italic,
                                  .underline = underline,
                                  .font = font,
                                  .angle = angle},
                       textStyle);
    const Ref<Objet_Dessin> obj = RecordObject(d, before);
    if (!obj) return;
    auto& t = static_cast<Objet_String&>(*obj);
    t.Font_As_Named = asNamed;
    if (d.file.Reading_Model) {
      t.LPointsX[0] = s.x1;
      t.LPointsY[0] = s.y1;
      t.LPointsX[1] = s.x2;
      t.LPointsY[1] = s.y2;
      t.Objet_4Poignees::Min_Max();
    }
    if (t.Texte.isEmpty()) s.emptyText = true;
    return;
  }
  // A text of the one-point form is placed by its first layout, then
  // turned about it.
  d.Add_String(
      text, s.x1, s.y2,
      TextFormat{
          .size = s.width, .bold = bold, .italic = italic, .underline = underline, .font = font},
      textStyle);
  const Ref<Objet_Dessin> obj = RecordObject(d, before);
  if (!obj) return;
  auto& t = static_cast<Objet_String&>(*obj);
  t.Font_As_Named = asNamed;
  t.Option2 = alignment;
  t.angle = angle;
  if (angle != 0) {
    const double a = angle / 57.29577951308232;
    const double X1 = t.LPointsX[0], Y1 = t.LPointsY[0], X2 = t.LPointsX[1], Y2 = t.LPointsY[1];
    const Point p = Geometrie::Rotate_Point((X1 + X2) / 2, Y2, X1, Y2, a);
    const double px = p.X, py = p.Y;
    const Point q = Geometrie::Rotate_Point((X1 + X2) / 2, (Y1 + Y2) / 2, X1, Y2, a);
    const double dx = px - q.X, dy = py - q.Y;
    t.LPointsX[0] += dx;
    t.LPointsX[1] += dx;
    t.LPointsY[0] += dy;
    t.LPointsY[1] += dy;
  }
  t.LPointsX[1] += 1;
  // The uniform content only for a record without one of its own.
  if (rtf.isEmpty())
    t.CreateST();
  else
    t.mRTFData = rtf;
  t.fl_doCalcul = true;
  t.Min_Max();
  if (t.Texte.isEmpty()) s.emptyText = true;
}

// The lines that end every record, applied to the record's object (none
// when its kind made none).
void ReadRecordTail(WDessin& d, DocumentReader& in, double version, std::int64_t before,
                    const RecordState& s) {
  const Ref<Objet_Dessin> obj = RecordObject(d, before);
  const std::int64_t k = s.kind;
  if (obj) {
    obj->Set_mType_Hatch(s.fill.hatch);
    obj->Set_mType_Texture(s.fill.texture);
    obj->Set_FillValues(s.fill.hatchWidth, s.fill.textureScale);
    if (k == 6) {
      static_cast<Objet_4Poignees&>(*obj).angle = s.width;
      obj->TrLine = s.trLine;
    }
    if (k == 6 || s.fill.hatch || s.fill.texture) obj->Min_Max();
  }
  if (k != 5 && Round(in.Next()) == 1) {
    std::vector<double> values;
    for (int i = 0; i < 3; ++i) values.push_back(static_cast<double>(Round(in.Next())));
    const DocumentFields rest(in.Next(), ' ');
    for (qsizetype i = 1; i <= rest.Count() && i <= 5; ++i)
      values.push_back(static_cast<double>(rest.Round(i)));
    if (obj) obj->APointille(true, values);
  }
  std::int64_t groupFlag = 0;
  std::int64_t lockFlag = 0;
  {
    const QByteArrayView line = in.Next();
    const DocumentFields f(line, ' ');
    groupFlag = f.Int(1);
    if (version > 3.7) lockFlag = f.Int(2);
  }
  CheckedArray<std::int64_t> groups;
  if (groupFlag == 1) {
    const DocumentFields f(in.Next(), ' ');
    const qsizetype n = f.Count() == 1 && f(1).isEmpty() ? 0 : f.Count();
    if (n > 5 && version < 5.055) {
      groups.Append(f.Int(n));
    } else {
      for (qsizetype i = 1; i <= n; ++i) groups.Append(f.Int(i));
    }
  }
  if (obj) {
    obj->isGrouped = groupFlag == 1;
    obj->Num_Group = std::move(groups);
    obj->isLocked = lockFlag == 1;
  }
  {
    const QByteArrayView flagLine = in.Next();
    const DocumentFields flags(flagLine, ' ');
    if (flags.Int(1) == 1) {
      auto start = Ref<TArrow>::make();
      auto end = Ref<TArrow>::make();
      auto filledType = [](TArrow& a) {
        if (a.Type > 10) {
          a.Type -= 10;
          a.fl_rempli = true;
        }
      };
      if (k == 1 || k == 8 || k == 15) {
        const DocumentFields types(in.Next(), ' ');
        start->Type = types.Int(1);
        end->Type = types.Int(2);
        filledType(*start);
        filledType(*end);
        const DocumentFields angles(in.Next(), ' ');
        start->Angle = angles.Num(1);
        end->Angle = angles.Num(2);
        const DocumentFields sizes(in.Next(), ' ');
        start->Longueur1 = sizes.Num(1);
        end->Longueur1 = sizes.Num(2);
        start->Longueur2 = sizes.Num(3);
        end->Longueur2 = sizes.Num(4);
        start->Nombre = sizes.Int(5);
        end->Nombre = sizes.Int(6);
        start->Delta = sizes.Num(7);
        end->Delta = sizes.Num(8);
        if (sizes.Count() == 1) {
          start->Longueur2 = start->Longueur1;
          start->Nombre = 1;
          end->Affecte_avec(start);
        }
        if (Int(in.Next()) == 0) start->Type = 0;
        if (Int(in.Next()) == 0) end->Type = 0;
      } else {
        start->Type = flags.Int(2);
        end->Type = flags.Int(3);
        filledType(*start);
        filledType(*end);
        start->Angle = flags.Num(4);
        end->Angle = flags.Num(5);
        start->Longueur1 = flags.Num(6);
        end->Longueur1 = flags.Num(7);
        start->Longueur2 = flags.Num(8);
        end->Longueur2 = flags.Num(9);
        start->Nombre = flags.Int(10);
        end->Nombre = flags.Int(11);
        start->Delta = flags.Num(12);
        end->Delta = flags.Num(13);
      }
      if (obj) {
        if (auto* line = dynamic_cast<Objet_Line*>(obj.get())) {
          if (k == 1 || k == 7 || k == 14 || k == 15) {
            line->FlecheD = start;
            line->FlecheF = end;
          }
        } else if (auto* arc = dynamic_cast<Objet_Arc*>(obj.get())) {
          arc->FlecheD = start;
          arc->FlecheF = end;
        } else if (auto* poly = dynamic_cast<Objet_BasePolygon*>(obj.get())) {
          if (k == 7 || k == 9 || k == 14) {
            poly->FlecheD = start;
            poly->FlecheF = end;
          }
        }
      }
    }
  }
  const QByteArrayView layerLine = in.Next();
  const DocumentFields layer(layerLine, ' ');
  const std::int64_t n = layer.Int(1);
  if (n > d.gesture.Last_Time) d.gesture.Last_Time = n;
  if (obj) {
    obj->Num_Layer = n;
    if (k == 15) {
      // The options are numbers too: each is read whole here, as the line
      // object takes them. The count is the file's, up to the largest
      // integer: compared without adding to it.
      for (qsizetype i = 2; i <= layer.Count() && i - 1 <= s.modelCount; ++i) layer.Int(i);
      if (auto* cl = dynamic_cast<Objet_ComposedLine*>(obj.get()))
        cl->Extract_Options_From(layerLine, s.modelCount, s.baseLength, s.drawnWidth);
    }
    if (s.emptyText) d.Delete_Objet(d.Dim_Liste, false);
  }
}

}  // namespace

void DocumentFile::Text_To_ObjectColor(QByteArrayView line, double version, std::int64_t& index,
                                       std::int64_t& transparency, QString& custom) {
  if (version > 4.1) {
    const DocumentFields f(line, ' ');
    index = f.Int(1);
    transparency = f.Int(2);
    custom = TextEncoding::FromUtf8Kept(f(3));
    // An index outside the colour table is passed on as it stands: the
    // colour it gives is black, and a save writes it back unchanged.
    if (!custom.isEmpty()) index = -1;
  } else {
    // The one-field form: a line of this version with more fields was
    // read by its number, as then.
    index = DocumentFields(line, ' ').Int(1);
  }
}

void DocumentFile::Text_To_ObjectBack(QByteArrayView line, DocumentFill& fill) {
  fill = DocumentFill();
  const DocumentFields f(line, '\t');
  const qsizetype n = f.Count();
  if (n <= 5) {
    // The short form is one flag. Two to five fields are no filled shape
    // and no pattern, since only a whole line of "1" fills; what they hold
    // is still looked at as numbers, so that bytes no number has are told.
    if (n == 1) {
      fill.filled = DocumentText::Flag(line);
    } else {
      for (qsizetype i = 1; i <= n; ++i) f.Num(i);
    }
    return;
  }
  fill.filled = f.Flag(1);
  fill.hatchWidth = f.Num(2);
  fill.textureScale = f.Num(3);
  // The pattern's kind is a word: "1" a hatch, any other (the writers put
  // "2", and "0" or nothing make one too) a texture; a NUL in it is told.
  if (f.Is1(4)) {
    if (n != 10) return;
    auto h = Ref<THachure>::make();
    h->Angle1 = f.Num(5);
    h->Space1 = f.Num(6);
    h->Space2 = f.Num(7);
    h->Angle2 = f.Num(8);
    h->Space3 = f.Num(9);
    h->Space4 = f.Num(10);
    fill.hatch = h;
    return;
  }
  auto t = Ref<TTexture>::make();
  const std::int64_t last = f.Int(5);
  t->PasdeduplicationX = f.Num(6);
  t->PasdeduplicationY = f.Num(7);
  for (std::int64_t k = 0; k <= last; ++k) {
    if (11 + 4 * k > n) break;
    t->TabLines.Append(
        TLine(f.Num(8 + 4 * k), f.Num(9 + 4 * k), f.Num(10 + 4 * k), f.Num(11 + 4 * k)));
  }
  fill.texture = t;
}

void DocumentFile::Text_To_Object2(WDessin& d, DocumentReader& in, double angleFactor,
                                   double version) {
  const std::int64_t before = d.Dim_Liste;
  const std::int64_t pastEnd = in.LinesPastEnd();
  const std::int64_t nulValues = DocumentText::NulValues();
  Guarded("WDessin:Text_To_Object2", [&] {
    RecordState s;
    std::optional<PictureSearch> search;
    {
      // The kind, then for a Bezier curve or a composed line the blank and
      // the kind an older reader does not know: "7 14", "1 15".
      const QByteArrayView type = in.Next();
      const qsizetype blank = type.indexOf(' ');
      s.kind = Int(blank < 0 ? type : type.first(blank));
      if (blank >= 0 && type.sliced(blank + 1) != QByteArrayView("14") &&
          type.sliced(blank + 1) != QByteArrayView("15"))
        DocumentText::NoteStray();
      if (type.endsWith("14")) s.kind = RecordKind::Bezier;
      if (type.endsWith("15")) s.kind = RecordKind::ComposedLine;
    }
    {
      const DocumentFields f(in.Next(), ' ');
      s.width = f.Num(1);
      if (s.kind == RecordKind::ComposedLine) {
        s.baseLength = f.Num(2);
        s.modelCount = f.Int(3);
        s.drawnWidth = f.Num(4);
        // The scale, one blank, then the model text.
        const QByteArrayView line = in.Next();
        d.file.w_Data_Prefs->echelle = DocumentFields(line, ' ').Num(1);
        const qsizetype blank = line.indexOf(' ');
        if (blank >= 0) s.modelText = line.sliced(blank + 1).toByteArray();
      } else {
        s.rotation = f.Num(2);
        d.file.w_Data_Prefs->echelle = Num(in.Next());
      }
    }
    Text_To_ObjectColor(in.Next(), version, s.cLine, s.trLine, s.hexLine);
    if (s.kind != RecordKind::Text && s.kind != RecordKind::Polygon &&
        s.kind != RecordKind::Spline && s.kind != RecordKind::Bezier) {
      s.x1 = Num(in.Next());
      s.y1 = Num(in.Next());
    }
    // A record of a kind this reader does not know has no length it could
    // skip: the object section ends here.
    if (!KnownRecordKind(s.kind)) {
      d.file.Read_Damaged = true;
      return;
    }
    auto readFill = [&] {
      Text_To_ObjectColor(in.Next(), version, s.cFond, s.trFond, s.hexFond);
      Text_To_ObjectBack(in.Next(), s.fill);
    };

    switch (s.kind) {
      case RecordKind::Line:
        s.x2 = Num(in.Next());
        s.y2 = Num(in.Next());
        d.Add_Line(s.x1, s.y1, s.x2, s.y2, RecordStyle(s));
        break;
      case RecordKind::Rect:
      case RecordKind::Oval:
      case RecordKind::RoundRect: {
        s.x2 = Num(in.Next());
        s.y2 = Num(in.Next());
        readFill();
        if (s.kind == RecordKind::RoundRect) {
          const double d1 = Num(in.Next());
          const double d2 = Num(in.Next());
          d.Add_RRect(s.x1, s.y1, s.x2, s.y2, d1, d2, RecordStyle(s));
        } else if (s.kind == RecordKind::Rect) {
          d.Add_Rect(s.x1, s.y1, s.x2, s.y2, RecordStyle(s));
        } else {
          d.Add_Oval(s.x1, s.y1, s.x2, s.y2, RecordStyle(s));
        }
        const Ref<Objet_Dessin> obj = RecordObject(d, before);
        if (obj && s.rotation != 0) {
          static_cast<Objet_4Poignees&>(*obj).angle = s.rotation;
          obj->Min_Max();
        }
        break;
      }
      case RecordKind::Polygon:
      case RecordKind::Bezier: {
        readFill();
        const std::int64_t n = Int(in.Next());
        const double x0 = Num(in.Next());
        const double y0 = Num(in.Next());
        if (n <= 0) {
          d.Add_Line(x0, y0, x0, y0,
                     ObjectStyle{.width = s.width, .lineColour = s.cLine, .lineHex = s.hexLine});
        } else if (s.kind == RecordKind::Polygon) {
          // The polygon is built whole before its bounds are computed.
          auto poly = Objet_Dessin::Make<Objet_Polygon>();
          poly->LPointsX = CheckedArray<double>{x0};
          poly->LPointsY = CheckedArray<double>{y0};
          if (!RecordPointsTaken(d, ReadRecordPoints(in, 1, n, poly->LPointsX, poly->LPointsY),
                                 "a polygon", n))
            break;
          d.Add_StoredObject(poly, RecordStyle(s));
        } else {
          auto curve = Objet_Dessin::Make<Objet_Bezier>();
          curve->mPtsX.clear();
          curve->mPtsY.clear();
          curve->mPtsX.Append(x0);
          curve->mPtsY.Append(y0);
          if (!RecordPointsTaken(d, ReadRecordPoints(in, 1, n, curve->mPtsX, curve->mPtsY),
                                 "a B\u00E9zier curve", n))
            break;
          curve->CalculCubicBezier();
          curve->Ep_Trait = s.width;
          curve->CLine = s.cLine;
          curve->hexColorLine = s.hexLine;
          curve->TrLine = s.trLine;
          curve->CFond = s.cFond;
          curve->hexColorBack = s.hexFond;
          curve->TrFond = s.trFond;
          curve->isRempli = s.fill.filled;
          curve->Ech_Obj = d.file.w_Data_Prefs->echelle;
          curve->Num_Layer = d.drawing.Actif_Layer;
          AppendRecordObject(d, curve);
        }
        break;
      }
      case RecordKind::Arc: {
        const DocumentFields radius(in.Next(), ' ');
        double rx = radius.Num(1);
        double ry = radius.Num(2);
        if (radius.Count() != 2) ry = rx;
        const double start = Num(in.Next()) * angleFactor;
        const double sweep = Num(in.Next()) * angleFactor;
        readFill();
        d.Add_Arc(s.x1, s.y1, rx, ry, start, sweep, RecordStyle(s));
        break;
      }
      case RecordKind::Spline: {
        readFill();
        const std::int64_t n = Int(in.Next());
        const double x0 = Num(in.Next());
        const double y0 = Num(in.Next());
        const double x1 = Num(in.Next());
        const double y1 = Num(in.Next());
        // The spline keeps its two first points whatever the index says, and
        // is built whole before its curve is computed.
        auto spline = Objet_Dessin::Make<Objet_Spline>();
        spline->LPointsX = CheckedArray<double>{x0, x1};
        spline->LPointsY = CheckedArray<double>{y0, y1};
        if (!RecordPointsTaken(d, ReadRecordPoints(in, 2, n, spline->LPointsX, spline->LPointsY),
                               "a spline", n))
          break;
        d.Add_StoredObject(spline, RecordStyle(s));
        break;
      }
      case RecordKind::Texture: {
        const std::int64_t n = Numbers::ToInt64(s.x1);
        auto texture = Objet_Dessin::Make<Objet_Texture>();
        texture->Tabx.clear();
        texture->Taby.clear();
        texture->Ech_Obj = d.file.w_Data_Prefs->echelle;
        texture->Ep_Trait = s.width;
        texture->CLine = s.cLine;
        texture->hexColorLine = s.hexLine;
        texture->TrLine = s.trLine;
        if (!RecordPointsTaken(d, ReadRecordPoints(in, 0, n, texture->Tabx, texture->Taby),
                               "a texture", n))
          break;
        AppendRecordObject(d, texture);
        break;
      }
      case RecordKind::ComposedLine:
        s.x2 = Num(in.Next());
        s.y2 = Num(in.Next());
        d.Add_ComposedLine(
            -1, s.x1, s.y1, s.x2, s.y2,
            ObjectStyle{.lineColour = s.cLine, .lineHex = s.hexLine, .lineOpacity = s.trLine});
        // The stored width comes back, so that a saved line saves the same.
        if (const Ref<Objet_Dessin> obj = RecordObject(d, before)) obj->Ep_Trait = s.width;
        break;
      case RecordKind::Text: ReadTextRecord(d, in, version, before, s); break;
      case RecordKind::Picture:
        if (version < 4.2) s.width = 0;
        s.x2 = Num(in.Next());
        s.y2 = Num(in.Next());
        search = Read_PictureRecord(d, in, version, s.x1, s.y1, s.x2, s.y2);
        break;
      default: break;
    }
    ReadRecordTail(d, in, version, before, s);
    // A picture is asked for only when the record naming it is whole and
    // undamaged.
    if (search && in.LinesPastEnd() == pastEnd && in.LastLineEnded() &&
        DocumentText::NulValues() == nulValues) {
      if (const Ref<Objet_Picture> picture = RecordObject(d, before).as<Objet_Picture>()) {
        // One outside the drawing's reach waits for the user's word, asked
        // once at the end of the read; a missing one is looked for then.
        (search->outside ? d.file.Read_Outside : d.file.Read_Missing)
            .push_back({picture, search->path, search->looked});
      }
    }
    if (s.kind == RecordKind::ComposedLine) {
      if (const Ref<Objet_ComposedLine> cl = RecordObject(d, before).as<Objet_ComposedLine>())
        Extract_ComposedLineModel(d, *cl, s.modelText, s.modelCount, angleFactor, version);
    }
  });
}

void DocumentFile::Extract_ComposedLineModel(WDessin& d, Objet_ComposedLine& line,
                                             QByteArray modelText, std::int64_t count,
                                             double angleFactor, double version) {
  // Read from memory through the same record reader: no file is involved.
  modelText.replace(QByteArrayView(Objet_ComposedLine::kModelLineEnd.data(),
                                   Objet_ComposedLine::kModelLineEnd.size()),
                    "\n");
  QBuffer buffer(&modelText);
  buffer.open(QIODevice::ReadOnly);
  DocumentReader in(buffer);
  for (Ref<Objet_Dessin>& o : Read_ModelRecords(d, in, count, angleFactor, version))
    line.listObjects.Append(std::move(o));
  line.Fit_Options();
  line.largModelCL = -1;
  line.Min_Max();
}

std::vector<Ref<Objet_Dessin>> DocumentFile::Read_ModelRecords(WDessin& d, DocumentReader& in,
                                                               std::int64_t count,
                                                               double angleFactor, double version) {
  const std::int64_t first = d.Dim_Liste;
  // Each record read sets the drawing's current scale from its own; a
  // model's records are the model's, and leave the drawing's scale as the
  // drawing's records set it.
  const double scale = d.file.w_Data_Prefs->echelle;
  const bool nested = d.file.Reading_Model;
  d.file.Reading_Model = true;
  // A count from a file reads no further than its records go.
  for (std::int64_t i = 0; i < count && !in.AtEnd(); ++i) {
    const std::int64_t before = d.Dim_Liste;
    const std::int64_t noValues = DocumentText::NoValues();
    const std::int64_t strayValues = DocumentText::StrayValues();
    Text_To_Object2(d, in, angleFactor, version);
    // A model object beyond the largest coordinate, or whose numbers were
    // damaged, is refused, as the drawing's own are.
    if (d.Dim_Liste > before &&
        (DocumentText::NoValues() != noValues || DocumentText::StrayValues() != strayValues ||
         !Objects_Within_Reach(d, before + 1))) {
      DocumentEdit(d, DocumentEdit::Quiet).Resize_List(before);
      d.file.Read_Out_Of_Range += 1;
      d.file.Read_Incomplete = true;
    }
  }
  d.file.Reading_Model = nested;
  d.file.w_Data_Prefs->echelle = scale;
  std::vector<Ref<Objet_Dessin>> objects;
  if (d.Dim_Liste <= first) return objects;
  objects.reserve(static_cast<std::size_t>(d.Dim_Liste - first));
  for (std::int64_t i = first + 1; i <= d.Dim_Liste; ++i) objects.push_back(d.Liste_Objet[i]);
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
      .Remove_Range(first + 1, d.Dim_Liste - first);
  // Model objects belong to their composed line, not to this drawing.
  for (const Ref<Objet_Dessin>& o : objects) {
    o->SetDocument({});
    o->isSelected = false;
  }
  return objects;
}
