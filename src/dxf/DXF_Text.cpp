// The TEXT and ATTRIB readers: one single-line text at its first alignment
// point, left-aligned, sized from its height, in its style's font, turned
// by its angle. An attribute marked invisible (70 odd) is left out.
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
  explicit TextGroups(bool block)
      : common(block), font(block ? QString("") : Default_Text_Font()) {}
  EntityCommon common;
  QString text;
  QString font;
  double x = 0, y = 0, height = 0, angle = 0;
  bool heightGiven = false;
  std::int64_t remainder = 0;

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 1: text = Convert_ASCII(in.Text()); break;
        case 7: font = Name_Text(in.LVariant2); break;
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        case 40:
          height = in.Num();
          heightGiven = true;
          break;
        case 50: angle = Text_Turn(in.Num()); break;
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
  }
};

// A leading format code ("\A1;") goes from a single-line text.
QString Without_Leading_Code(const QString& text) {
  if (!text.startsWith(u'\\')) return text;
  const qsizetype semicolon = text.indexOf(u';');
  return semicolon > 0 ? text.mid(semicolon + 1) : text;
}

}  // namespace

void Read_DXF_Text(PairReader& in) {
  Fl_Entitie_Visible = true;
  TextGroups g(false);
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
  double x = g.x / Coef_Ech;
  double y = -g.y / Coef_Ech;
  if (g.angle != 0) {
    // The middle of the unturned width on the middle of the turned base
    // line.
    const double w = TextMetrics::Active().Width(TextFont{.FontName = font, .Size = size}, text);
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
  d.Add_String(text, x, y, TextFormat{.size = size, .font = font, .angle = g.angle},
               ObjectStyle{.width = size, .lineColour = colour, .lineHex = hex});
  if (d.Dim_Liste != before + 1) return;
  if (auto* t = dynamic_cast<Objet_String*>(d.Liste_Objet[d.Dim_Liste].get()))
    t->Font_As_Named = asNamed;
  g.common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::None);
}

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

void Read_DXF_Block_Text(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Text", [&] {
    Fl_Entitie_Visible = true;
    TextGroups g(true);
    g.Read(in);
    if (!Fl_Entitie_Visible || g.text.isEmpty() || g.remainder == 1) return;
    // The "%%" codes are decoded here too: the insertion copies the text as
    // it stands.
    QString text = Module1::AsciiPCToMac(No_Break_Spaces(g.text));
    Bound_Text(text, false);
    Append_Block_Text(
        g.common, block,
        BlockText{.text = text,
                  .font = g.font,
                  .colour = g.common.Colour(nullptr),
                  .hex = g.common.Hex(nullptr),
                  .height = std::isfinite(g.height) ? std::clamp(g.height, -10000.0, 10000.0) : 0,
                  .x = g.x,
                  .y = g.y,
                  .angle = g.angle});
  });
}

}  // namespace DXF_Module
