// The TEXT and ATTRIB readers: one single-line text, sized from its height,
// in its style's font, turned by its angle, left-aligned at its first
// alignment point. Many writers of a justified text leave that point out,
// or equal to the second, for the reader to work out: such a text stands
// at its second point by its justification instead, where its writer put
// it. An attribute marked invisible (70 odd) is left out.
#include <algorithm>
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_TextDecoding.h"
#include "objects/Objet_String.h"
#include "objects/TextMetrics.h"

namespace DXF_Module {

namespace {

struct TextGroups {
  TextGroups(bool block, bool attribute)
      : common(block), font(block ? QString("") : Default_Text_Font()), attribute(attribute) {}
  EntityCommon common;
  QString text;
  QString font;
  // An attribute's vertical justification is its 74; its 73 is a length.
  bool attribute;
  double x = 0, y = 0, height = 0, angle = 0;
  bool heightGiven = false;
  std::int64_t remainder = 0;
  // The justification: 72 across (0 left, 1 centre, 2 right, 3 aligned,
  // 4 middle, 5 fitted), 73 up (0 baseline, 1 bottom, 2 middle, 3 top),
  // and the second alignment point.
  std::int64_t across = 0, up = 0;
  double x2 = 0, y2 = 0, rotation = 0;
  bool firstGiven = false, secondGiven = false;

  // Whether the text stands at its second point: justified, neither
  // aligned nor fitted between its two points, and with no first point of
  // its own (none, or the second's). A first point worked out by its
  // writer says where the text begins, and is kept.
  bool AtSecondPoint() const {
    if (!secondGiven || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    if (!(across == 1 || across == 2 || across == 4 || (across == 0 && up >= 1 && up <= 3)))
      return false;
    if (!firstGiven) return true;
    const double near = 1e-9 * std::max({1.0, std::abs(x2), std::abs(y2)});
    return std::abs(x - x2) <= near && std::abs(y - y2) <= near;
  }
  // How far above its baseline the point the justification names lies, in
  // the file's units: a text `height` high whose descent is `descent`.
  double Rise(double textHeight, double descent) const {
    if (across == 4 || up == 2) return textHeight / 2;
    if (up == 3) return textHeight;
    if (up == 1) return -descent;
    return 0;
  }

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 1: text = Convert_ASCII(in.Text()); break;
        case 7: font = Name_Text(in.LVariant2); break;
        case 10:
          x = in.Num();
          firstGiven = true;
          break;
        case 20: y = in.Num(); break;
        case 11:
          x2 = in.Num();
          secondGiven = true;
          break;
        case 21: y2 = in.Num(); break;
        case 72: across = in.Int(); break;
        case 73:
          if (!attribute) up = in.Int();
          break;
        case 74:
          if (attribute) up = in.Int();
          break;
        case 40:
          height = in.Num();
          heightGiven = true;
          break;
        case 50:
          rotation = in.Num();
          angle = Text_Turn(rotation);
          break;
        case 70: remainder = in.Int() % 2; break;
        // A text is never dashed, and its extrusion does not mirror it.
        case 6:
        case 230: break;
        case 60:
          // Visibility counts in a block too.
          if (in.Int() == 1) Fl_Entitie_Visible = false;
          break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
    if (!std::isfinite(angle)) angle = 0;
    if (!std::isfinite(rotation)) rotation = 0;
  }

  // The point of the baseline the text is placed by, in the file's frame
  // (Y up): its middle for a centred text (alignment 1), its end for a
  // right-aligned one (2), its start otherwise (0); `shown` measured as
  // drawn in `drawn`.
  struct Placed {
    double x, y;
    std::int64_t alignment;
  };
  Placed Baseline(const QString& shown, const TextFont& drawn) const {
    if (!AtSecondPoint()) return {x, y, 0};
    const TextMetrics& m = TextMetrics::Active();
    const double width = m.Width(drawn, shown) * Coef_Ech;
    const double descent = (m.Height(drawn) - m.Ascent(drawn)) * Coef_Ech;
    const double t = rotation * 3.141592653589793 / 180;
    const double rise = Rise(heightGiven ? height : 9 / 1.39 * Coef_Ech, descent);
    const double bx = x2 + rise * std::sin(t);
    const double by = y2 - rise * std::cos(t);
    if (across == 1 || across == 4) return {bx, by, 1};
    if (across == 2) {
      if (angle == 0) return {bx, by, 2};
      return {bx - width * std::cos(t), by - width * std::sin(t), 0};
    }
    return {bx, by, 0};
  }
};

// A leading format code ("\A1;") goes from a single-line text.
QString Without_Leading_Code(const QString& text) {
  if (!text.startsWith(u'\\')) return text;
  const qsizetype semicolon = text.indexOf(u';');
  return semicolon > 0 ? text.mid(semicolon + 1) : text;
}

}  // namespace

namespace {

void Read_Text(PairReader& in, bool attribute) {
  Fl_Entitie_Visible = true;
  TextGroups g(false, attribute);
  g.Read(in);
  if (!g.common.Accepted("TEXT")) return;
  WDessin& d = Drawing();
  const std::int64_t colour = g.common.Colour(&d);
  const QString hex = g.common.Hex(&d);
  QString text = Without_Leading_Code(g.text);
  if (text.isEmpty() || g.remainder == 1) return;
  const double size = g.heightGiven ? Text_Size(g.height) : 9;
  text = Module1::AsciiPCToMac(No_Break_Spaces(text));
  QString asNamed;
  const QString font = Text_Font(g.font, asNamed);
  const TextFont drawn{.FontName = font, .Size = size};
  const TextGroups::Placed p = g.Baseline(text, drawn);
  const std::int64_t alignment = p.alignment;
  double x = p.x / Coef_Ech;
  double y = -p.y / Coef_Ech;
  // A centred text turns about the middle of its baseline, where it stands.
  if (g.angle != 0 && alignment == 0) {
    // The middle of the unturned width on the middle of the turned base
    // line.
    const double w = TextMetrics::Active().Width(drawn, text);
    const double t = g.angle * 3.141592653589793 / 180;
    const double x2 = x + w * std::cos(t);
    const double y2 = y + w * std::sin(t);
    x = (x + x2) / 2 - w / 2;
    y = (y + y2) / 2;
  }
  if (!Coordinate_Kept(x) || !Coordinate_Kept(y)) {
    Count_Out_Of_Range("TEXT");
    return;
  }
  if (!Room_For_Object()) return;
  Bound_Text(text, false);
  const std::int64_t before = d.Dim_Liste;
  const TextFormat format{.size = size, .alignment = alignment, .font = font, .angle = g.angle};
  // Its baseline where the file has it (a turned text keeps its turn's
  // own placing).
  if (g.angle == 0) y += Baseline_Lift(text, format);
  d.Add_String(text, x, y, format,
               ObjectStyle{.width = size, .lineColour = colour, .lineHex = hex});
  if (d.Dim_Liste != before + 1) return;
  if (auto* t = dynamic_cast<Objet_String*>(d.Liste_Objet[d.Dim_Liste].get()))
    t->Font_As_Named = asNamed;
  g.common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::None);
}

void Read_Block_Text(PairReader& in, std::int64_t block, bool attribute);

}  // namespace

void Read_DXF_Text(PairReader& in) { Read_Text(in, false); }
void Read_DXF_Attrib(PairReader& in) { Read_Text(in, true); }
void Read_DXF_Block_Text(PairReader& in, std::int64_t block) { Read_Block_Text(in, block, false); }
void Read_DXF_Block_Attrib(PairReader& in, std::int64_t block) { Read_Block_Text(in, block, true); }

void Append_Block_Text(const EntityCommon& common, std::int64_t block, const BlockText& b) {
  auto t = Objet_Dessin::Make<Objet_String>();
  t->Texte = b.text;
  t->mFont = b.font;
  t->CLine = b.colour;
  t->hexColorLine = b.hex;
  t->CFond = 0;
  t->Ep_Trait = b.height;
  t->isRempli = false;
  t->Option1 = b.style;
  t->Option2 = b.alignment;
  t->Ech_Obj = 1;
  t->LPointsX[0] = b.x;
  t->LPointsY[0] = b.y;
  t->angle = b.angle;
  common.Finish(*t, EntityCommon::Dash::None);
  TabBlock[block]->LObjet.Append(t);
}

namespace {

void Read_Block_Text(PairReader& in, std::int64_t block, bool attribute) {
  Guarded("DXF_Module:Read_DXF_Block_Text", [&] {
    Fl_Entitie_Visible = true;
    TextGroups g(true, attribute);
    g.Read(in);
    if (!Fl_Entitie_Visible || g.text.isEmpty() || g.remainder == 1) return;
    // The "%%" codes are decoded here too: the insertion copies the text as
    // it stands.
    QString text = Module1::AsciiPCToMac(No_Break_Spaces(g.text));
    Bound_Text(text, false);
    // A justified text by the point of its baseline its copies are placed
    // by, measured as an insertion at scale 1 draws it.
    // The font is looked up only for such a text.
    TextGroups::Placed p{g.x, g.y, 0};
    if (g.AtSecondPoint()) {
      QString asNamed;
      p = g.Baseline(text, TextFont{.FontName = Text_Font(g.font, asNamed),
                                    .Size = g.heightGiven ? Text_Size(g.height) : 9});
    }
    Append_Block_Text(
        g.common, block,
        BlockText{.text = text,
                  .font = g.font,
                  .colour = g.common.Colour(nullptr),
                  .hex = g.common.Hex(nullptr),
                  .height = std::isfinite(g.height) ? std::clamp(g.height, -10000.0, 10000.0) : 0,
                  .alignment = p.alignment,
                  .x = p.x,
                  .y = p.y,
                  .angle = g.angle});
  });
}

}  // namespace

}  // namespace DXF_Module
