// The TEXT and ATTRIB readers: one single-line text, sized from its height,
// in its style's font, turned by its angle, its baseline through its first
// alignment point, left-aligned there. Many writers of a justified text
// leave that point out, or equal to the second, for the reader to work
// out: such a text stands at its second point by its justification
// instead, where its writer put it; an aligned text fills the space
// between its two points, a fitted one stands in its middle. An attribute
// marked invisible (70 odd) is left out.
#include <algorithm>
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_TextDecoding.h"
#include "dxf/DXF_TextPlace.h"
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
  double height = 0, angle = 0;
  bool heightGiven = false;
  std::int64_t remainder = 0;
  // Its points, turn and justification as the file gives them.
  Text_Justification j;

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 1: text = Convert_ASCII(in.Text()); break;
        case 7: font = Name_Text(in.LVariant2); break;
        case 10:
          j.x = in.Num();
          j.firstGiven = true;
          break;
        case 20: j.y = in.Num(); break;
        case 11:
          j.x2 = in.Num();
          j.secondGiven = true;
          break;
        case 21: j.y2 = in.Num(); break;
        case 72: j.across = in.Int(); break;
        case 73:
          if (!attribute) j.up = in.Int();
          break;
        case 74:
          if (attribute) j.up = in.Int();
          break;
        case 40:
          height = in.Num();
          heightGiven = true;
          break;
        case 50:
          j.rotation = in.Num();
          angle = Text_Turn(j.rotation);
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
    if (!std::isfinite(j.rotation)) j.rotation = 0;
  }

  // Where its justification places it, `shown` drawn in `drawn` (at the
  // size a height of `unit` file units takes): for a middle text the ink
  // is measured.
  Text_Justified Justified(const QString& shown, const TextFont& drawn, double unit) {
    j.height = unit;
    if (j.across == 4 && j.At_Second_Point() && drawn.Size > 0)
      j.inkMiddle = TextMetrics::Active().InkMiddle(drawn, shown) * 1.39 / drawn.Size;
    return j.Justified();
  }
  // Its turn once placed: an aligned or fitted text takes its points'.
  double Turn(const Text_Justified& p) const {
    if (!j.Between_Points()) return angle;
    const double turn = Text_Turn(p.rotation);
    return std::isfinite(turn) ? turn : angle;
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
  double size = g.heightGiven ? Text_Size(g.height) : 9;
  text = Module1::AsciiPCToMac(No_Break_Spaces(text));
  QString asNamed;
  const QString font = Text_Font(g.font, asNamed);
  const TextFont drawn{.FontName = font, .Size = size};
  const Text_Justified p = g.Justified(text, drawn, g.heightGiven ? g.height : 9 / 1.39 * Coef_Ech);
  const double x = p.x / Coef_Ech;
  const double y = -p.y / Coef_Ech;
  if (!Coordinate_Kept(x) || !Coordinate_Kept(y)) {
    Count_Out_Of_Range("TEXT");
    return;
  }
  // Its baseline through the point, along its turn; an aligned text's
  // ink as long as its points are apart.
  Text_Anchor anchor{.across = static_cast<double>(p.alignment) / 2};
  if (p.fill > 0) Fill_Aligned(font, text, p.fill / Coef_Ech, size, anchor);
  if (!Room_For_Object()) return;
  Bound_Text(text, false);
  const std::int64_t before = d.Dim_Liste;
  const TextFormat format{.size = size, .alignment = p.alignment, .font = font, .angle = g.Turn(p)};
  d.Add_String(text, x, y, format,
               ObjectStyle{.width = size, .lineColour = colour, .lineHex = hex});
  if (d.Dim_Liste != before + 1) return;
  auto* t = dynamic_cast<Objet_String*>(d.Liste_Objet[d.Dim_Liste].get());
  if (!t) return;
  t->Font_As_Named = asNamed;
  Count_Text_Size(size);
  Place_Drawn(*t, anchor, x, y);
  g.common.Finish(*t, EntityCommon::Dash::None);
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
  if (b.alignment == BlockText::kAligned) {
    t->LPointsX[1] = b.x2;
    t->LPointsY[1] = b.y2;
  }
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
    const double height = std::isfinite(g.height) ? std::clamp(g.height, -10000.0, 10000.0) : 0;
    // The point of its baseline its copies are placed by, in the block;
    // the font is looked up only for a middle text, whose ink places it.
    TextFont drawn;
    if (g.j.across == 4 && g.j.At_Second_Point()) {
      QString asNamed;
      drawn = TextFont{.FontName = Text_Font(g.font, asNamed), .Size = Text_Size(height)};
    }
    const Text_Justified p = g.Justified(text, drawn, height);
    BlockText b{.text = text,
                .font = g.font,
                .colour = g.common.Colour(nullptr),
                .hex = g.common.Hex(nullptr),
                .height = height,
                .alignment = p.alignment,
                .x = p.x,
                .y = p.y,
                .angle = g.Turn(p)};
    // An aligned text keeps both its points, which its copies fill.
    if (p.fill > 0) {
      b.alignment = BlockText::kAligned;
      b.x2 = g.j.x2;
      b.y2 = g.j.y2;
    }
    Append_Block_Text(g.common, block, b);
  });
}

}  // namespace

}  // namespace DXF_Module
