// The INSERT readers: the ENTITIES one expands the block into the drawing
// as one new group; the block one keeps a nested-insert placeholder that
// the containing block's expansion expands.
#include "core/Module1_Colors.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_String.h"

namespace DXF_Module {

namespace {

// The groups of an INSERT.
struct InsertGroups {
  explicit InsertGroups(bool block) : common(block) {}
  EntityCommon common;
  QString name;
  double x = 0, y = 0, xScale = 1, yScale = 1, columnSpacing = 0, rowSpacing = 0, angle = 0;
  std::int64_t columns = 1, rows = 1, colour = -1;
  // Group 420 (0xRRGGBB), which stands before the number; -1 when none.
  std::int64_t trueColour = -1;
  double lineWeight = 0;
  // The extrusion direction and the point's elevation along it.
  double nx = 0, ny = 0, nz = 1, z = 0;

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 2: name = in.Text(); break;
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        case 41: xScale = in.Num(); break;
        case 42: yScale = in.Num(); break;
        case 44: columnSpacing = in.Num(); break;
        case 45: rowSpacing = in.Num(); break;
        case 50: angle = -in.Num(); break;
        case 62: {
          // By layer and by block: the colour of the insertion around it.
          const std::int64_t n = in.Int();
          colour = n == 256 || n == 0 ? -1 : Couleur_PCToMac(n);
          break;
        }
        case 420: trueColour = in.Int() & 0xFFFFFF; break;
        case 70: columns = in.Int(); break;
        case 71: rows = in.Int(); break;
        case 30: z = in.Num(); break;
        case 210: nx = in.Num(); break;
        case 220: ny = in.Num(); break;
        case 230: nz = in.Num(); break;
        case 370: lineWeight = Width_Of_Lineweight(in.Num()); break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }
};

}  // namespace

void Read_DXF_Insert(PairReader& in) {
  // A failure leaves the pair it stopped on current: the next entity, when
  // it was reached, is read.
  Guarded("DXF_Module:Read_DXF_Insert", [&] {
    Fl_Entitie_Visible = true;
    InsertGroups g(false);
    g.Read(in);
    if (X_Ref* x = Find_XRef(g.name)) {
      x->xscale = x->xscale * g.xScale;
      x->yscale = x->yscale * g.yScale;
      x->dx = x->dx + g.x / Coef_Ech;
      x->dy = x->dy + g.y / Coef_Ech;
      x->Nb_Layer = g.common.Layer();
    }
    if (!g.common.Accepted("INSERT")) return;
    WDessin& d = Drawing();
    Insertion ins;
    ins.BlockName = g.name;
    // Seen from below (extrusion along -z), the insertion's coordinate
    // system has its x axis reversed: the whole insertion is mirrored in
    // x, its point, its scale, its turn and its grid alike. A plane
    // tilted from z is seen from above through its own axes.
    Insertion_Axes plane;
    double ex = 0, ey = 0;
    const bool level = (g.nx == 0 && g.ny == 0) || !Extrusion_Axes(g.nx, g.ny, g.nz, plane, ex, ey);
    const bool below = level && g.nz < 0;
    ins.X_Insert = below ? -g.x : g.x;
    ins.Y_Insert = g.y;
    ins.XScale = below ? -g.xScale : g.xScale;
    ins.YScale = g.yScale;
    ins.Nb_Columns = g.columns;
    ins.Column_Spacing = below ? -g.columnSpacing : g.columnSpacing;
    ins.Nb_Rows = g.rows;
    ins.Row_Spacing = g.rowSpacing;
    ins.Rotation = below ? -g.angle : g.angle;
    if (!level) {
      ins.X_Insert = plane.xx * g.x + plane.xy * g.y + g.z * ex;
      ins.Y_Insert = plane.yx * g.x + plane.yy * g.y + g.z * ey;
      // The angle read is the file's negated: counter-clockwise.
      const Insertion_Axes turned = plane.Then(Insertion_Axes::Turned(-g.angle));
      Place_Axes(ins, turned.Then({g.xScale, 0, 0, g.yScale}), turned, g.columnSpacing,
                 g.rowSpacing);
    }
    ins.Insert_Layer = g.common.Layer();
    const std::int64_t layer = ins.Insert_Layer;
    const ::Layer* l = layer >= 0 && layer <= d.drawing.Tab_Layers.LastIndex()
                           ? d.drawing.Tab_Layers[static_cast<long>(layer)].get()
                           : nullptr;
    ins.Insert_Color = g.colour >= 0 ? -g.colour : l ? l->Couleur : 7;
    if (g.trueColour >= 0) {
      ins.Insert_Color = -1;
      ins.Insert_Hex = Module1::ColourText(QColor::fromRgb(static_cast<QRgb>(g.trueColour)));
    } else if (g.colour < 0 && l && l->Couleur < 0) {
      // A layer's own colour, which as a number would read as the
      // insertion's (-1 as red).
      ins.Insert_Color = 0;
      ins.Insert_Hex = l->hexCouleur;
    }
    ins.Insert_LineWeight = g.lineWeight;
    ins.Fl_Insert = true;
    d.drawing.Nb_groupe += 1;
    g_state.Inserts_Expanded += 1;
    g_state.Expansion_Stopped = false;
    Read_DXF_Block2(ins);
    // Cut, it keeps what it made; a full drawing is told by the dispatch.
    if (g_state.Expansion_Stopped) g_state.Insertions_Cut += 1;
  });
}

void Read_DXF_Block_Insert(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Insert", [&] {
    Fl_Entitie_Visible = true;
    InsertGroups g(true);
    // Visibility is read in a block too.
    do {
      in.Read();
      if (in.LVariant1 == 60) {
        if (in.Int() == 1) Fl_Entitie_Visible = false;
        continue;
      }
      switch (in.LVariant1) {
        case 2: g.name = in.Text(); break;
        case 10: g.x = in.Num(); break;
        case 20: g.y = in.Num(); break;
        case 41: g.xScale = in.Num(); break;
        case 42: g.yScale = in.Num(); break;
        case 50: g.angle = -in.Num(); break;
        case 62: {
          const std::int64_t n = in.Int();
          g.colour = n == 256 || n == 0 ? -1 : Couleur_PCToMac(n);
          break;
        }
        case 420: g.trueColour = in.Int() & 0xFFFFFF; break;
        case 44: g.columnSpacing = in.Num(); break;
        case 45: g.rowSpacing = in.Num(); break;
        case 70: g.columns = in.Int(); break;
        case 71: g.rows = in.Int(); break;
        case 30: g.z = in.Num(); break;
        case 210: g.nx = in.Num(); break;
        case 220: g.ny = in.Num(); break;
        case 230: g.nz = in.Num(); break;
        default: break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
    if (!Fl_Entitie_Visible) return;
    auto placeholder = Objet_Dessin::Make<Objet_String>();
    placeholder->Texte = g.name;
    placeholder->mFont = QStringLiteral("Insert_DXFBlock");
    placeholder->LPointsX[0] = g.x;
    placeholder->LPointsY[0] = g.y;
    placeholder->LPointsX[1] = g.xScale;
    placeholder->LPointsY[1] = g.yScale;
    placeholder->angle = g.angle;
    placeholder->CLine = g.colour;
    if (g.trueColour >= 0)
      placeholder->hexColorLine =
          Module1::ColourText(QColor::fromRgb(static_cast<QRgb>(g.trueColour)));
    placeholder->CFond = 0;
    Keep_Nested_Grid(*placeholder, {.columns = g.columns,
                                    .rows = g.rows,
                                    .column_spacing = g.columnSpacing,
                                    .row_spacing = g.rowSpacing,
                                    .nx = g.nx,
                                    .ny = g.ny,
                                    .nz = g.nz,
                                    .z = g.z});
    TabBlock[block]->LObjet.Append(placeholder);
  });
}

}  // namespace DXF_Module
