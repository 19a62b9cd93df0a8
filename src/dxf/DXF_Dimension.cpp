// The DIMENSION readers. A dimension that names its block comes in as
// that block, drawn by the program that wrote it, expanded at the origin
// as one group; one without is drawn from its points as a horizontal or
// vertical linear dimension: its dimension line, two extension lines that
// overshoot it and stop short of their origins by its style's lengths, and
// its text.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_TextPlace.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"

namespace DXF_Module {

namespace {

struct DimensionGroups {
  explicit DimensionGroups(bool block) : common(block) {}
  EntityCommon common;
  QString text, blockName, style;
  // Groups 10 to 14 and 20 to 24.
  double x[5] = {0, 0, 0, 0, 0};
  double y[5] = {0, 0, 0, 0, 0};
  double angle = 0;

  void Read(PairReader& in) {
    do {
      in.Read();
      const std::int64_t c = in.LVariant1;
      if (c >= 10 && c <= 14) {
        x[c - 10] = in.Num();
      } else if (c >= 20 && c <= 24) {
        y[c - 20] = in.Num();
      } else if (c == 1) {
        text = in.Text();
      } else if (c == 2) {
        blockName = in.Text();
      } else if (c == 3) {
        style = in.Text();
      } else if (c == 50) {
        angle = -in.Num();
      } else if (c != 230) {
        common.Take(in);
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
    if (!std::isfinite(angle)) angle = 0;
  }

  // The text between its braces: "{12.5}" is 12.5.
  QString Shown() const {
    QString t = text;
    const qsizetype open = t.indexOf(u'{');
    if (open >= 0) t = t.mid(open + 1);
    const qsizetype close = t.indexOf(u'}');
    if (close >= 0) t = t.left(close);
    return t;
  }
};

struct Segment {
  double x1, y1, x2, y2;
};

// The three lines, with y as the points give it (down in the drawing, up
// in a block): horizontal when the definition point and the second
// extension origin share their x. An extension line overshoots on the side
// away from its origin.
void Lines(const double (&x)[5], const double (&y)[5], double overshoot, double gap,
           Segment (&out)[3]) {
  const double x10 = x[0], y20 = y[0], x13 = x[3], y23 = y[3], x14 = x[4], y24 = y[4];
  if (x10 == x14) {
    const double s1 = y23 > y20 ? -1 : 1;
    const double s2 = y24 > y20 ? -1 : 1;
    out[0] = {x13, y20, x10, y20};
    out[1] = {x13, y20 + s1 * overshoot, x13, y23 + s1 * gap};
    out[2] = {x10, y20 + s2 * overshoot, x14, y24 + s2 * gap};
  } else {
    const double s1 = x13 > x10 ? -1 : 1;
    const double s2 = x14 > x10 ? -1 : 1;
    out[0] = {x10, y23, x10, y20};
    out[1] = {x10 + s1 * overshoot, y23, x13 + s1 * gap, y23};
    out[2] = {x10 + s2 * overshoot, y20, x14 + s2 * gap, y24};
  }
}

bool Kept(const Segment& s) {
  return Coordinate_Kept(s.x1) && Coordinate_Kept(s.y1) && Coordinate_Kept(s.x2) &&
         Coordinate_Kept(s.y2);
}

}  // namespace

void Read_DXF_Dimension(PairReader& in) {
  // A failure leaves the pair it stopped on current: the next entity, when
  // it was reached, is still read.
  Guarded("DXF_Module:Read_DXF_Dimension", [&] {
    Fl_Entitie_Visible = true;
    DimensionGroups g(false);
    g.Read(in);
    if (!g.common.Accepted("DIMENSION")) return;
    WDessin& d = Drawing();
    const std::int64_t colour = g.common.Colour(&d);
    const std::int64_t layer = g.common.Layer();
    if (!g.blockName.isEmpty()) {
      d.drawing.Nb_groupe += 1;
      Insertion ins;
      ins.BlockName = g.blockName;
      ins.Insert_Layer = layer;
      // The dimension's colour, or its layer's, is the insertion's own. One
      // the table lacks, and white (the table's 0, which negated would
      // read as a layer's), go as their text.
      ins.Insert_Color = -colour;
      if (colour <= 0) {
        ins.Insert_Color = -1;
        ins.Insert_Hex = Module1::ColourText(Module1::PlainColor(colour, g.common.Hex(&d)));
      }
      ins.Insert_LineWeight = 0;
      ins.Fl_Insert = true;
      Fl_Dimension = true;
      g_state.Inserts_Expanded += 1;
      g_state.Expansion_Stopped = false;
      Read_DXF_Block2(ins);
      Fl_Dimension = false;
      if (g_state.Expansion_Stopped) g_state.Insertions_Cut += 1;
      return;
    }
    const DIMSTYLE* style = g.style.isEmpty() ? nullptr : Find_DimStyle(g.style);
    const double overshoot = style ? style->Table[41] / Coef_Ech : 0;
    const double gap = style ? style->Table[42] / Coef_Ech : 0;
    for (int k = 0; k < 5; ++k) {
      g.x[k] = g.x[k] / Coef_Ech;
      g.y[k] = -g.y[k] / Coef_Ech;
    }
    Segment lines[3];
    Lines(g.x, g.y, overshoot, gap, lines);
    const double tx = g.x[1], ty = g.y[1];
    const QString shown = g.text.isEmpty() ? QString() : g.Shown();
    for (const Segment& s : lines) {
      if (!Kept(s)) {
        Count_Out_Of_Range("DIMENSION");
        return;
      }
    }
    const bool withText = !g.text.isEmpty() && Coordinate_Kept(tx) && Coordinate_Kept(ty);
    for (const Segment& s : lines) {
      if (!Room_For_Object()) return;
      const std::int64_t before = d.Dim_Liste;
      d.Add_Line(s.x1, s.y1, s.x2, s.y2,
                 ObjectStyle{
                     .width = g.common.Width(), .lineColour = colour, .lineHex = g.common.Hex(&d)});
      if (d.Dim_Liste != before + 1) return;
      g.common.Finish(*d.Liste_Objet[d.Dim_Liste]);
    }
    if (!withText || !Room_For_Object()) return;
    const Data_Cote* cote = Module1::g_Data_Cote.get();
    const double size = cote ? static_cast<double>(cote->Cote_TextSize) : 9;
    const std::int64_t before = d.Dim_Liste;
    d.Add_String(shown, tx, ty,
                 TextFormat{.size = size,
                            .alignment = 1,
                            .font = cote ? cote->Cote_TextFont : QString(),
                            .angle = g.angle},
                 ObjectStyle{.width = size, .lineColour = 7});
    if (d.Dim_Liste != before + 1) return;
    // The middle of its baseline on the text point, along its turn.
    if (auto* t = dynamic_cast<Objet_String*>(d.Liste_Objet[d.Dim_Liste].get()))
      Place_Drawn(*t, Text_Anchor{.across = 0.5}, tx, ty);
    g.common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::None);
  });
}

void Read_DXF_Block_Dimension(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Dimension", [&] {
    DimensionGroups g(true);
    g.Read(in);
    DXF_Block& b = *TabBlock[block];
    if (!g.blockName.isEmpty()) {
      // A placeholder the insertion expands as a nested block.
      auto placeholder = Objet_Dessin::Make<Objet_String>();
      placeholder->Texte = g.blockName;
      placeholder->mFont = QStringLiteral("Insert_DXFBlock");
      placeholder->CLine = -1;
      placeholder->LPointsX[0] = g.x[2];
      placeholder->LPointsY[0] = g.y[2];
      placeholder->LPointsX[1] = 1;
      placeholder->LPointsY[1] = 1;
      placeholder->angle = 0;
      placeholder->Num_Layer = g.common.Layer();
      b.LObjet.Append(placeholder);
      return;
    }
    const DIMSTYLE* style = Find_DimStyle(g.style);
    const double overshoot = style ? style->Table[41] : 0;
    const double gap = style ? style->Table[42] : 0;
    const double height = style ? style->Table[140] : 10;
    Segment lines[3];
    Lines(g.x, g.y, overshoot, gap, lines);
    const std::int64_t colour = g.common.Colour(nullptr);
    for (const Segment& s : lines) {
      auto line = Objet_Dessin::Make<Objet_Line>();
      line->Ep_Trait = g.common.Width();
      g.common.Colour_Block_Object(*line);
      line->Ech_Obj = 1;
      line->LPointsX[0] = s.x1;
      line->LPointsY[0] = s.y1;
      line->LPointsX[1] = s.x2;
      line->LPointsY[1] = s.y2;
      g.common.Finish(*line);
      b.LObjet.Append(line);
    }
    if (g.text.isEmpty()) return;
    double size = height * Coef_Ech < 5 ? height / Coef_Ech : height * Coef_Ech;
    if (!(size <= 127)) size = std::isnan(size) ? 10 : 127;
    Append_Block_Text(g.common, block,
                      BlockText{.text = g.Shown(),
                                .font = QStringLiteral("geneva"),
                                .colour = colour,
                                .hex = g.common.Hex(nullptr),
                                .height = size,
                                .alignment = 1,
                                .x = g.x[1],
                                .y = g.y[1],
                                .angle = g.angle});
  });
}

}  // namespace DXF_Module
