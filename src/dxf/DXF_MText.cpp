// The MTEXT readers: a paragraph text, its chunks joined and its format
// codes resolved, becomes one multi-line text laid out by its attachment
// point (1 top left ... 9 bottom right) and turned about it, as others
// draw it; one this program's export wrote comes back where it was.
#include <algorithm>
#include <cmath>

#include "core/Module1_Colors.h"
#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_TextDecoding.h"
#include "dxf/DXF_TextPlace.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"

namespace DXF_Module {

namespace {

// What only this program's export writes in an MTEXT, every version of it:
// a bottom attachment point, the direction of its style, and its content
// one group opening with the font code that names its font, bold, italic,
// character set 0 and pitch 18, as "{\fArial|b0|i0|c0|p18;...}". Its point
// is the one its text's box is laid out from, not the baseline of the
// drawn text.
bool Exported(std::int64_t attachment, std::int64_t direction, const QString& content) {
  if (attachment < 7 || attachment > 9 || direction != 5) return false;
  if (!content.startsWith(QLatin1String("{\\f")) || !content.endsWith(u'}')) return false;
  const qsizetype end = content.indexOf(u';');
  constexpr qsizetype kFields = 13;  // "|b0|i0|c0|p18"
  if (end < 3 + kFields) return false;
  const QStringView fields = QStringView(content).sliced(end - kFields, kFields);
  return fields.startsWith(QLatin1String("|b")) && (fields[2] == u'0' || fields[2] == u'1') &&
         fields.sliced(3, 2) == QLatin1String("|i") && (fields[5] == u'0' || fields[5] == u'1') &&
         fields.sliced(6) == QLatin1String("|c0|p18");
}

struct MTextGroups {
  explicit MTextGroups(bool block)
      : common(block), font(block ? QString("") : Default_Text_Font()), attachment(block ? 0 : 8) {}
  EntityCommon common;
  QString text;
  QString font;
  double x = 0, y = 0, height = 0, directionX = 0, angle = 0;
  bool heightGiven = false;
  std::int64_t attachment;
  // The drawing direction (5: by its style).
  std::int64_t direction = 0;
  // Chunks were passed over past the bound of the joined text.
  bool cut = false;
  // Written by this program's export.
  bool exported = false;

  void Read(PairReader& in) {
    // The chunks with their format codes and escapes: room for a text of
    // the bound with every character escaped.
    const qsizetype bound = 8 * std::max<qsizetype>(g_state.Max_Text_Chars, 1);
    do {
      in.Read();
      switch (in.LVariant1) {
        case 1:
        case 3: {
          const QString chunk = in.Text();
          if (text.size() + chunk.size() > bound) {
            text += QStringView(chunk).first(std::max<qsizetype>(bound - text.size(), 0));
            cut = true;
          } else {
            text += chunk;
          }
          break;
        }
        case 7: font = Name_Text(in.LVariant2); break;
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        case 11: {
          const double v = in.Num();
          directionX = std::abs(v) < 0.0001 ? 0 : v;
          break;
        }
        case 21:
          angle = Geometrie::Angle2Pt(0, 0, directionX, -in.Num()) * 57.29577951308232;
          break;
        case 40:
          height = in.Num();
          heightGiven = true;
          break;
        case 50: angle = Text_Turn(in.Num()); break;
        case 71: attachment = in.Int(); break;
        case 72: direction = in.Int(); break;
        // Neither dashed nor mirrored, nor given a width.
        case 6:
        case 230:
        case 370: break;
        case 60:
          if (in.Int() == 1) Fl_Entitie_Visible = false;
          break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
    exported = Exported(attachment, direction, text);
    // Escapes decoded over the joined chunks: a "\\" may straddle two.
    text = Convert_MText_ASCII(text);
    if (!std::isfinite(angle)) angle = 0;
  }
};

// The rotation correction: the object moved by what turning its reference
// point about the middle of its last base line would move it, so that the
// attachment point stays where the file put it.
void Correct_For_Angle(Objet_Dessin& o, std::int64_t attachment, double angle) {
  // Outside 1 to 9 there is no reference point, and nothing to correct.
  if (attachment < 1 || attachment > 9 || angle == 0) return;
  const double x0 = o.LPointsX[0], y0 = o.LPointsY[0];
  const double x1 = o.LPointsX[1], y1 = o.LPointsY[1];
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  const std::int64_t column = (attachment - 1) % 3;
  const std::int64_t band = (attachment - 1) / 3;
  const double rx = column == 0 ? x0 : column == 1 ? cx : x1;
  const double ry = band == 0 ? y0 : band == 1 ? cy : y1;
  const double px = cx, py = y1;
  const double dist = Geometrie::Distance(px, py, rx, ry);
  const double t = Geometrie::Angle2Pt(px, py, rx, ry) + angle / 180 * 3.141592653589793;
  const double dx = rx - (px + dist * std::cos(t));
  const double dy = ry - (py + dist * std::sin(t));
  if (std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0)) o.Deplace(dx, dy);
}

}  // namespace

void Read_DXF_MText(PairReader& in) {
  Fl_Entitie_Visible = true;
  MTextGroups g(false);
  g.Read(in);
  if (!g.common.Accepted("MTEXT")) return;
  WDessin& d = Drawing();
  const std::int64_t colour = g.common.Colour(&d);
  if (g.text.isEmpty()) return;
  MTextDecoded m = Decode_MText(g.text, colour, g.font);
  if (m.text.isEmpty()) return;
  const double size = g.heightGiven ? Text_Size(g.height) : 9;
  const double x = g.x / Coef_Ech;
  const double y = -g.y / Coef_Ech;
  const std::int64_t a = g.attachment;
  const std::int64_t alignment = a >= 1 && a <= 9 ? (a - 1) % 3 : 0;
  if (!Coordinate_Kept(x) || !Coordinate_Kept(y)) {
    Count_Out_Of_Range("MTEXT");
    return;
  }
  if (!Room_For_Object()) return;
  Bound_Text(m.text, g.cut);
  QString asNamed;
  const QString font = Text_Font(m.font, asNamed);
  const std::int64_t before = d.Dim_Liste;
  d.Add_String(
      m.text, x, y,
      TextFormat{.size = size,
                 .alignment = alignment,
                 .bold = m.bold,
                 .italic = m.italic,
                 .font = font,
                 .angle = g.angle},
      ObjectStyle{
          .width = size, .lineColour = m.colour, .lineHex = m.coded ? m.hex : g.common.Hex(&d)});
  if (d.Dim_Liste != before + 1) return;
  Objet_Dessin& o = *d.Liste_Objet[d.Dim_Liste];
  auto* t = dynamic_cast<Objet_String*>(&o);
  if (t) t->Font_As_Named = asNamed;
  Count_Text_Size(size);
  g.common.Finish(o, EntityCommon::Dash::None);
  // One of ours is laid out from its point as its box was, as it was
  // written.
  if (g.exported || !t) {
    Correct_For_Angle(o, a, g.angle);
    return;
  }
  // Others' stands by its drawn lines: a top one with its first line's
  // capitals, a bottom one with its last baseline, on its point.
  const double height = g.heightGiven ? g.height / Coef_Ech : 9 / 1.39;
  Place_Drawn(*t, MText_Anchor(a, height), x, y);
}

void Read_DXF_Block_MText(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_MText", [&] {
    Fl_Entitie_Visible = true;
    MTextGroups g(true);
    g.Read(in);
    if (g.text.isEmpty() || !Fl_Entitie_Visible) return;
    MTextDecoded m = Decode_MText(g.text, g.common.Colour(nullptr), g.font);
    if (!m.text.isEmpty()) Bound_Text(m.text, g.cut);
    // A true colour stays its text in a block, as an entity's does.
    if (!m.coded)
      m.hex = g.common.Hex(nullptr);
    else if (m.trueColour >= 0) {
      m.colour = -1;
      m.hex = Module1::ColourText(QColor::fromRgb(static_cast<QRgb>(m.trueColour)));
    }
    Append_Block_Text(
        g.common, block,
        BlockText{.text = m.text,
                  .font = m.font,
                  .colour = m.colour,
                  .hex = m.hex,
                  .height = std::isfinite(g.height) ? std::clamp(g.height, -127.0, 127.0) : 0,
                  .style = Objet_String::Option1OfStyle(m.bold, m.italic, false),
                  // Negative: the insertion still has to apply the attachment point.
                  .alignment = g.attachment >= 0 && g.attachment <= 9 ? -g.attachment : -10,
                  .x = g.x,
                  .y = g.y,
                  .angle = g.angle});
  });
}

}  // namespace DXF_Module
