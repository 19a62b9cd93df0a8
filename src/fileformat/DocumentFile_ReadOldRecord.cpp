// The one-line object records of documents before 2.1: every field of an
// object on one line, separated by tabs.
#include <QtCore/QBuffer>

#include "core/RecordKind.h"
#include "core/TArrow.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"
#include "platform/TextEncoding.h"

// Rebuilds one drawing object from a record by walking numbered fields. The leading fields give
// the kind, width and scale; the switch then reads what belongs to that kind, adds the object to d
// and leaves in T the field where the shared tail begins. That tail (dashes, group, arrows, layer)
// is applied to the object just added, found as the last entry of Liste_Objet. Its optional blocks
// vary in length, so they must be read in this order, each moving the index for the next.
void DocumentFile::Text_To_Object(WDessin& d, QByteArrayView line, std::int64_t version,
                                  double angleFactor) {
  Guarded("WDessin:Text_To_Object", [&] {
    const DocumentFields f(line, '\t');
    const std::int64_t kind = f.Int(1);
    const double width = f.Num(2);
    // The scale belongs to the document, not the object: each record overwrites it, even one whose
    // kind is then not recognised.
    d.file.w_Data_Prefs->echelle = f.Num(3);
    std::int64_t cLine = 255;
    qsizetype P = 7;
    // Version 0 records carry no colours: line and fill both take 255, fields 4 to 6 go unread,
    // and the kind's own fields start at 7 instead of 5.
    if (version != 0) {
      cLine = f.Int(4);
      P = 5;
    }
    const bool colours = version != 0;
    // Compared with Dim_Liste after an Add_ call, this tells whether an object was really added
    // before the last entry is touched.
    const std::int64_t before = d.Dim_Liste;
    qsizetype T = 0;
    switch (kind) {
      case RecordKind::Line:
        d.Add_Line(f.Num(P), f.Num(P + 1), f.Num(P + 2), f.Num(P + 3),
                   ObjectStyle{.width = width, .lineColour = cLine});
        T = P + 4;
        break;
      case RecordKind::Rect:
      case RecordKind::Oval:
      case RecordKind::RoundRect: {
        const std::int64_t cFond = colours ? f.Int(P + 4) : 255;
        // With colours the fill flag follows the fill colour, at field 10; in version 0 it is at
        // field 14, and fields 11 to 13 are passed over.
        const qsizetype flag = colours ? P + 5 : P + 7;
        const bool filled = f.Int(flag) == 1;
        T = flag + 1;
        if (kind == RecordKind::RoundRect) {
          d.Add_RRect(
              f.Num(P), f.Num(P + 1), f.Num(P + 2), f.Num(P + 3),
              static_cast<double>(f.Int(flag + 1)), static_cast<double>(f.Int(flag + 2)),
              ObjectStyle{
                  .width = width, .lineColour = cLine, .fillColour = cFond, .filled = filled});
          // The two corner values follow the flag, so the tail starts two fields later than for a
          // rectangle or oval.
          T = flag + 3;
        } else if (kind == RecordKind::Rect) {
          d.Add_Rect(
              f.Num(P), f.Num(P + 1), f.Num(P + 2), f.Num(P + 3),
              ObjectStyle{
                  .width = width, .lineColour = cLine, .fillColour = cFond, .filled = filled});
        } else {
          d.Add_Oval(
              f.Num(P), f.Num(P + 1), f.Num(P + 2), f.Num(P + 3),
              ObjectStyle{
                  .width = width, .lineColour = cLine, .fillColour = cFond, .filled = filled});
        }
        break;
      }
      case RecordKind::Text: {
        const QString text = TextEncoding::FromMacRoman(f(P + 2).toByteArray());
        const QString font = TextEncoding::FromMacRoman(f(P + 3).toByteArray());
        const std::int64_t style = f.Int(P + 4);
        const std::int64_t alignment = f.Int(P + 5);
        const std::int64_t cFond = colours ? f.Int(P + 6) : 255;
        const qsizetype flag = colours ? P + 7 : P + 9;
        // One number codes the combination: 2, 3 and 4 are bold, italic and underline alone, 5 is
        // bold italic, 6 bold underline, 7 italic underline, 9 all three.
        const bool bold = style == 2 || style == 5 || style == 6 || style == 9;
        const bool italic = style == 3 || style == 5 || style == 7 || style == 9;
        const bool underline = style == 4 || style == 6 || style == 7 || style == 9;
        // For text the record's width field is the character size, not a line width.
        d.Add_String(
            text, f.Num(P), f.Num(P + 1),
            TextFormat{.size = width,
                       .bold = bold,
                       .italic = italic,
                       .underline = underline,
                       .font = font},
            ObjectStyle{.lineColour = cLine, .fillColour = cFond, .filled = f.Int(flag) == 1});
        if (d.Dim_Liste > before)
          static_cast<Objet_String&>(*d.Liste_Objet[d.Dim_Liste]).Option2 = alignment;
        T = flag + 1;
        break;
      }
      case RecordKind::Picture: {
        // The one-line pictures name a built-in picture or a file; both go
        // through the picture reader's path form of these versions.
        QByteArray record;
        // The path becomes a one-line document of its own. Passing 3.0 makes Read_PictureRecord
        // take that line as a Mac Roman path, without expecting a marker line first.
        record += f(P + 4).toByteArray();
        record += '\n';
        QBuffer buffer(&record);
        buffer.open(QIODevice::ReadOnly);
        DocumentReader in(buffer);
        const std::optional<PictureSearch> search =
            Read_PictureRecord(d, in, 3.0, f.Num(P), f.Num(P + 1), f.Num(P + 2), f.Num(P + 3));
        // A file outside the drawing's reach waits for the user's word too,
        // and a missing one is looked for at the end of the read.
        if (search && d.Dim_Liste > before)
          if (const Ref<Objet_Picture> picture = d.Liste_Objet[d.Dim_Liste].as<Objet_Picture>())
            (search->outside ? d.file.Read_Outside : d.file.Read_Missing)
                .push_back({picture, search->path, search->looked});
        T = P + 5;
        break;
      }
      case RecordKind::Polygon: {
        // Here the fill fields come before the points, and their places after P are the same in
        // both layouts.
        const std::int64_t cFond = colours ? f.Int(P) : 255;
        const bool filled = f.Num(P + 1) == 1;
        const std::int64_t n = f.Int(P + 2);
        d.Add_Polygon(
            f.Num(P + 3), f.Num(P + 4),
            ObjectStyle{
                .width = width, .lineColour = cLine, .fillColour = cFond, .filled = filled});
        // The count comes from the file, so it is capped at the number of fields: a damaged, huge
        // count cannot run the loop on and on. A negative one gives no points.
        const qsizetype last = n > 0 ? std::min<std::int64_t>(n, f.Count()) : 0;
        if (d.Dim_Liste > before) {
          Objet_Dessin& o = *d.Liste_Objet[d.Dim_Liste];
          // The point lists are emptied first, so that they hold the record's points alone. With P
          // = 5 and n = 3 the pairs are fields 10 to 15, and the tail starts at 16.
          o.LPointsX.Redim(0);
          o.LPointsY.Redim(0);
          for (qsizetype i = 1; i <= last; ++i) {
            o.LPointsX.Append(f.Num(P + 3 + 2 * i));
            o.LPointsY.Append(f.Num(P + 4 + 2 * i));
          }
          o.Min_Max();
        }
        T = P + 5 + 2 * (n > 0 ? last : 0);
        break;
      }
      case RecordKind::Arc: {
        // One radius serves both axes; the caller's angleFactor converts both angles to the unit
        // Add_Arc takes.
        const double r = f.Num(P + 2);
        const std::int64_t cFond = colours ? f.Int(P + 5) : 255;
        const qsizetype flag = colours ? P + 6 : P + 8;
        d.Add_Arc(f.Num(P), f.Num(P + 1), r, r, f.Num(P + 3) * angleFactor,
                  f.Num(P + 4) * angleFactor,
                  ObjectStyle{.width = width,
                              .lineColour = cLine,
                              .fillColour = cFond,
                              .filled = f.Int(flag) == 1});
        T = flag + 1;
        break;
      }
      default: return;
    }
    // Without this check the tail would be applied to whatever object was last in the list before.
    if (d.Dim_Liste <= before) return;
    Objet_Dessin& obj = *d.Liste_Objet[d.Dim_Liste];
    qsizetype t = T;
    // A flag of 1 is followed by four dash lengths; otherwise the flag stands alone. A plain
    // coloured line thus has its flags at 9, 10 and 11 and its layer at 12; with dashes the group
    // flag moves to 14.
    if (f.Int(t) == 1) {
      std::vector<double> values;
      for (int i = 1; i <= 4; ++i) values.push_back(static_cast<double>(f.Round(t + i)));
      obj.APointille(true, values);
      t += 5;
    } else {
      t += 1;
    }
    if (f.Int(t) == 1) {
      obj.isGrouped = true;
      obj.Num_Group.Append(f.Int(t + 1));
      t += 2;
    } else {
      obj.isGrouped = false;
      t += 1;
    }
    auto* lineObj = kind == RecordKind::Line ? dynamic_cast<Objet_Line*>(&obj) : nullptr;
    if (lineObj) {
      // Each end gets its own TArrow, so that a type set on one does not show on the other.
      lineObj->FlecheD = Ref<TArrow>::make();
      lineObj->FlecheF = Ref<TArrow>::make();
    }
    // The arrow block is stepped over for every kind, though only a line uses it; otherwise the
    // layer would be read from the wrong field. Angle and length go to both ends, the type only to
    // those whose own flag is 1.
    if (f.Int(t) == 1) {
      if (lineObj) {
        const std::int64_t type = f.Int(t + 1);
        for (TArrow* a : {lineObj->FlecheD.get(), lineObj->FlecheF.get()}) {
          a->Angle = f.Num(t + 2);
          a->Longueur1 = f.Num(t + 3);
        }
        if (f.Int(t + 4) == 1) lineObj->FlecheD->Type = type;
        if (f.Int(t + 5) == 1) lineObj->FlecheF->Type = type;
      }
      t += 6;
    } else {
      t += 1;
    }
    obj.Num_Layer = f.Int(t);
  });
}
