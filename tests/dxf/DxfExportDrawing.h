// A drawing holding every object kind the DXF export writes, with every
// attribute it reads: arrow heads of each type, fills, hatches and
// textures, dashes, widths, groups, texts in several styles, and layers
// whose names and colours test the export's tables. Shared by the DXF tests
// and the application's.
#pragma once

#include <QtCore/QString>
#include <vector>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "support/Building.h"

namespace DxfExportDrawing {

struct LayerSpec {
  QString name;
  std::int64_t colour;
  QString hex;
  bool visible;
};

// The layers: names that clash once made fit for DXF, a custom colour, a
// hidden custom-colour layer, white, names outside cp1252 and an empty one.
inline const std::vector<LayerSpec>& Layers() {
  static const std::vector<LayerSpec> layers = {
      {"A/B", 1, {}, true},
      {"a-b", 3, {}, true},
      {"Walls ", -1, "&h336699", true},
      {"walls", 5, {}, false},
      {QString::fromUtf8("Ωμέγα"), 7, {}, true},
      {"", 0, {}, true},
      {"Hidden custom", -1, "&hCC2200", false},
  };
  return layers;
}

inline CheckedArray<double> Array(const std::vector<double>& values) {
  CheckedArray<double> a;
  for (const double v : values) a.Append(v);
  return a;
}

inline Ref<TArrow> Head(std::int64_t type, bool filled, std::int64_t count = 1, double delta = 0) {
  Ref<TArrow> a = Ref<TArrow>::make();
  a->Type = type;
  a->Longueur1 = 6;
  a->Longueur2 = 3;
  a->fl_rempli = filled;
  a->Nombre = count;
  a->Delta = delta;
  return a;
}

inline Ref<TPointille> Dashes(std::vector<double> values) {
  Ref<TPointille> p = Ref<TPointille>::make();
  p->valeurs = Array(values);
  return p;
}

// Adds obj on layer, with the line and fill colours given, then its bounds.
inline void Put(WDessin& d, const Ref<Objet_Dessin>& obj, std::int64_t layer,
                const ObjectStyle& style = ObjectStyle{.width = 1, .lineColour = 2}) {
  d.drawing.Actif_Layer = layer;
  TestSupport::Building(d)->Add_StoredObject(obj, style);
  obj->Num_Layer = layer;
  obj->Min_Max();
  d.Hierarchise_Objets(d.Dim_Liste);
}

inline Ref<Objet_Dessin> Points(Ref<Objet_Dessin> o, std::vector<double> xs,
                                std::vector<double> ys) {
  o->LPointsX = Array(xs);
  o->LPointsY = Array(ys);
  return o;
}

// Fills d (a new drawing with one layer) with the layers and objects.
inline void Build(WDessin& d) {
  const std::vector<LayerSpec>& specs = Layers();
  while (d.drawing.Tab_Layers.Count() < static_cast<long>(specs.size())) d.New_Layer(false, true);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    Layer& l = *d.drawing.Tab_Layers[static_cast<long>(i)];
    l.NameLayer = specs[i].name;
    l.Couleur = specs[i].colour;
    l.hexCouleur = specs[i].hex;
    l.Fl_Visible = specs[i].visible;
  }
  const ObjectStyle filled{.width = 2, .lineColour = 1, .fillColour = 4, .filled = true};
  const ObjectStyle thin{.width = 0.5, .lineColour = 5};
  const ObjectStyle custom{.width = 1, .lineColour = -1, .lineHex = "&h10A040"};

  // Lines with each head type at both ends, on every layer in turn.
  for (std::int64_t type = 1; type <= 7; ++type) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    Points(line, {10.0, 80.0}, {10.0 * type, 10.0 * type + 5});
    line->FlecheD = Head(type, type % 2 == 0, type == 3 ? 2 : 1, 4);
    line->FlecheF = Head(type, type % 2 == 1);
    Put(d, line, type % static_cast<std::int64_t>(specs.size()), type == 4 ? custom : thin);
  }
  // Filled circular and elliptic arcs with heads.
  auto arc = Objet_Dessin::Make<Objet_Arc>();
  Points(arc, {150, 20, -60}, {50, 30, 20});
  arc->FlecheD = Head(2, true);
  arc->FlecheF = Head(3, false);
  Put(d, arc, 0, filled);
  auto ellipticArc = Objet_Dessin::Make<Objet_Arc>();
  Points(ellipticArc, {220, 30, 90}, {50, -30, 15});
  ellipticArc->FlecheF = Head(1, true);
  Put(d, ellipticArc, 1, filled);
  // Circle, ellipse and the flat oval.
  Put(d, Points(Objet_Dessin::Make<Objet_Oval>(), {20, 60}, {120, 160}), 2);
  Put(d, Points(Objet_Dessin::Make<Objet_Oval>(), {80, 160}, {120, 140}), 4, filled);
  Put(d, Points(Objet_Dessin::Make<Objet_Oval>(), {170, 210}, {130, 130}), 0);
  // Rectangles: plain, filled, turned; a rounded one.
  Put(d, Points(Objet_Dessin::Make<Objet_Rect>(), {240, 300}, {120, 160}), 0);
  Put(d, Points(Objet_Dessin::Make<Objet_Rect>(), {310, 350}, {120, 160}), 1, filled);
  auto turned = Objet_Dessin::Make<Objet_Rect>();
  Points(turned, {360, 420}, {120, 150});
  turned->angle = 30;
  Put(d, turned, 2);
  auto rounded = Objet_Dessin::Make<Objet_RRect>();
  Points(rounded, {20, 90}, {180, 220});
  rounded->Diam1 = 12;
  rounded->Diam2 = 8;
  Put(d, rounded, 4);
  // Polygon, Bezier, spline with heads.
  Put(d, Points(Objet_Dessin::Make<Objet_Polygon>(), {100, 140, 160, 100}, {180, 190, 230, 180}), 5,
      filled);
  auto bezier = Objet_Dessin::Make<Objet_Bezier>();
  // Two anchors, each with its incoming and outgoing handle.
  bezier->mPtsX = CheckedArray<double>({170.0, 170.0, 190.0, 230.0, 250.0, 250.0});
  bezier->mPtsY = CheckedArray<double>({180.0, 180.0, 240.0, 160.0, 220.0, 220.0});
  bezier->CalculCubicBezier();
  Put(d, bezier, 0);
  auto spline = Objet_Dessin::Make<Objet_Spline>();
  Points(spline, {260, 290, 320, 350}, {180, 230, 190, 240});
  spline->FlecheD = Head(5, true);
  spline->FlecheF = Head(6, false);
  Put(d, spline, 1);
  // Texts: styles, alignments, rotation, several lines, characters that
  // MTEXT codes or cp1252 lack; in an installed family, which a reading
  // keeps (one not installed comes back drawn in the stand-in).
  const QString texts[] = {"Plain",
                           "Bold centred",
                           "Right, italic and underlined",
                           "Two\nlines\r\nand three",
                           "a}{\\b",
                           QString::fromUtf8("é and ∑")};
  for (int i = 0; i < 6; ++i) {
    TextFormat f{.size = 10.0 + i,
                 .alignment = i % 3,
                 .bold = i == 1 || i == 5,
                 .italic = i == 2,
                 .underline = i == 2,
                 .font = "DejaVu Sans",
                 .angle = i == 3 || i == 4 ? 30.0 : 0.0};
    d.drawing.Actif_Layer = i % 5;
    TestSupport::Building(d)->Add_String(texts[i], 20 + 70 * i, 260, f,
                                         ObjectStyle{.lineColour = i == 3 ? 2 : 7});
    d.Liste_Objet[d.Dim_Liste]->isRempli = i == 5;
    d.Hierarchise_Objets(d.Dim_Liste);
  }
  // A picture, a texture object, hatched and textured shapes.
  auto picture = Objet_Dessin::Make<Objet_Picture>();
  Points(picture, {400, 440}, {200, 240});
  Put(d, picture, 0);
  auto strokes = Objet_Dessin::Make<Objet_Texture>();
  strokes->Tabx = CheckedArray<double>({400.0, 420.0, 400.0, 420.0});
  strokes->Taby = CheckedArray<double>({260.0, 280.0, 280.0, 260.0});
  strokes->LPointsX = CheckedArray<double>({400.0, 420.0});
  strokes->LPointsY = CheckedArray<double>({260.0, 280.0});
  Put(d, strokes, 1);
  auto hatched = Objet_Dessin::Make<Objet_Rect>();
  Points(hatched, {20, 80}, {300, 340});
  hatched->Affecte_Hatch(45, 6, 0, 0, 0, 0, 0.25);
  Put(d, hatched, 0);
  auto textured = Objet_Dessin::Make<Objet_Oval>();
  Points(textured, {100, 180}, {300, 340});
  auto tile = Ref<TTexture>::make();
  tile->PasdeduplicationX = 10;
  tile->PasdeduplicationY = 10;
  tile->New_Line(0, 0, 10, 10);
  tile->New_Line(0, 10, 10, 0);
  textured->Affecte_Texture(tile, 1, 0.25);
  Put(d, textured, 3);
  auto hatchedOnHidden = Objet_Dessin::Make<Objet_Polygon>();
  Points(hatchedOnHidden, {200, 260, 260, 200}, {300, 300, 340, 300});
  hatchedOnHidden->Affecte_Hatch(0, 5, 0, 0, 0, 0, 0.5);
  Put(d, hatchedOnHidden, 6);
  // Dashes (an odd list among them), widths and groups.
  const std::vector<std::vector<double>> patterns = {{6, 3}, {10, 2, 2, 2}, {0}, {6, 3}};
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    Points(line, {300.0, 420.0}, {20.0 + 10 * i, 20.0 + 10 * i});
    Put(d, line, static_cast<std::int64_t>(i) % 3, ObjectStyle{.width = 0.25 + 2.0 * i});
    line->isPointille = true;
    line->SPointille = Dashes(patterns[i]);
    line->Num_Group.Append(1);
    line->isGrouped = true;
  }
}

}  // namespace DxfExportDrawing
