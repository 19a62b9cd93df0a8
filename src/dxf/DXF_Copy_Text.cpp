// A block text copied: its height made a whole font size, its box placed
// by its alignment or attachment point and turned by its own angle about
// the middle of its bottom edge. Two marker texts are no texts: a nested
// insert, and a hatch definition that hatches the copy made before it.
#include <cmath>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_TextDecoding.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"
#include "tools/Hatches.h"

namespace DXF_Module {

namespace {

const QString kHatchMarker = QStringLiteral("Def_Hachure_Tarnwick_QV");
const QString kInsertMarker = QStringLiteral("Insert_DXFBlock");

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The number of lines of a text, its line breaks in any form.
std::int64_t Line_Count(const QString& text) {
  std::int64_t n = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      ++n;
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (text[i] == u'\n') {
      ++n;
    }
  }
  return n;
}

}  // namespace

std::int64_t CalculTailleTexte(std::int64_t size) { return size < 1 ? 1 : size; }

bool Is_Hatch_Definition(const Objet_String& o) {
  return Same(o.mFont, kHatchMarker) && Same(o.Texte, kHatchMarker);
}

bool Is_Nested_Insert(const Objet_String& o) { return Same(o.mFont, kInsertMarker); }

namespace {

// How a text lies once the insertion's axes carry it: the angle of its
// baseline, its height, and whether the axes mirror it. A text cannot be
// mirrored: a mirrored one reads the other way along the mirrored
// baseline, aligned at the other end, upright.
struct Text_Placing {
  double angle = 0;
  double height = 0;
  bool mirrored = false;
};
Text_Placing Text_Placed(const Expansion& e, const Objet_String& o) {
  const Insertion& ins = e.ins;
  // Positive scales along x and y that keep its direction: as it is.
  if (ins.Shear == 0 && ins.XScale > 0 && ins.YScale > 0 &&
      (ins.XScale == ins.YScale || o.angle == 0))
    return {o.angle, o.Ep_Trait * ins.YScale, false};
  // The baseline's direction in the file (Y up), carried by the axes.
  const double t = -o.angle / 57.29577951308232;
  const double ux = ins.XScale * std::cos(t) + ins.Shear * std::sin(t);
  const double uy = ins.YScale * std::sin(t);
  const double along = std::hypot(ux, uy);
  const double det = ins.XScale * ins.YScale;
  if (!(along > 0) || !std::isfinite(along)) return {o.angle, 0, false};
  double angle = -std::atan2(uy, ux) * 57.29577951308232;
  if (det < 0) angle = angle + 180;
  angle = std::fmod(angle + 720, 360);
  return {angle, o.Ep_Trait * std::abs(det) / along, det < 0};
}

}  // namespace

bool Copy_Text(const Expansion& e, const Objet_String& o) {
  const Copy_Colour_Ref colour = Copy_Colour(o, e.ins);
  const Text_Placing placing = Text_Placed(e, o);
  // The size: the height scaled across the baseline, in points; 1 for
  // what is no size.
  const double h = placing.height * 1.39;
  const double q = h / Coef_Ech;
  const std::int64_t v = std::isfinite(q) && std::abs(q) < 9.2e18 ? Numbers::RoundToInt64(q) : 0;
  const double s = static_cast<double>(CalculTailleTexte(v));
  const double n = static_cast<double>(Line_Count(o.Texte));

  std::int64_t a = 8;
  std::int64_t align = o.Option2;
  // Mirrored, left and right change places.
  if (placing.mirrored && (align == 0 || align == 2)) align = 2 - align;
  double y = e.y0;
  if (o.Option2 < 0) {
    a = -o.Option2;
    if (placing.mirrored && a >= 1 && a <= 9 && (a - 1) % 3 != 1)
      a = (a - 1) % 3 == 0 ? a + 2 : a - 2;
    if (a >= 1 && a <= 9) {
      align = (a - 1) % 3;
      if (a <= 3)
        y = e.y0 + n * s;
      else if (a <= 6)
        y = e.y0 + (0.5 * s) * n;
    } else {
      align = 0;
    }
  }
  if (!e.Kept(e.x0, y) || !Coordinate_Kept(s)) return false;

  WDessin& d = Drawing();
  QString asNamed;
  const QString font = Text_Font(o.mFont, asNamed);
  const std::int64_t before = d.Dim_Liste;
  const TextFormat format{.size = s, .alignment = align, .font = font, .angle = placing.angle};
  // A single-line text's baseline where the block has it.
  if (o.Option2 >= 0 && placing.angle == 0) y += Baseline_Lift(o.Texte, format);
  d.Add_String(o.Texte, e.x0, y, format,
               ObjectStyle{.width = s, .lineColour = colour.index, .lineHex = colour.hex});
  if (d.Dim_Liste != before + 1) return false;
  if (auto* t = dynamic_cast<Objet_String*>(d.Liste_Objet[d.Dim_Liste].get()))
    t->Font_As_Named = asNamed;

  // The box turned by the text's angle about the middle of its bottom
  // edge: the attachment point moved back where it was.
  Objet_Dessin& t = *d.Liste_Objet[d.Dim_Liste];
  const double left = t.LPointsX[0];
  const double right = t.LPointsX[1];
  const double top = t.LPointsY[0];
  const double bottom = t.LPointsY[1];
  const double xc = (right + left) * 0.5;
  const double yc = (bottom + top) * 0.5;
  double rx = e.x0;
  double ry = e.y0;
  if (a >= 1 && a <= 9) {
    const std::int64_t column = (a - 1) % 3;
    const std::int64_t band = (a - 1) / 3;
    rx = column == 0 ? left : column == 1 ? xc : right;
    ry = band == 0 ? top : band == 1 ? yc : bottom;
  }
  const double bx = xc;
  const double by = bottom;
  const double dist = Geometrie::Distance(bx, by, rx, ry);
  const double phi =
      Geometrie::Angle2Pt(bx, by, rx, ry) + (placing.angle / 180) * 3.141592653589793;
  const double nx = bx + dist * std::cos(phi);
  const double ny = by + dist * std::sin(phi);
  const double dx = rx - nx;
  const double dy = ry - ny;
  if (std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0)) t.Deplace(dx, dy);
  return true;
}

std::int64_t Copy_Hatch_Definition(const Expansion&, const Objet_String& o) {
  WDessin& d = Drawing();
  const std::int64_t b = d.Dim_Liste;
  {
    const BorrowedSelection borrowed(d);
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      edit.Clear_Selection();
      d.Liste_Objet[b]->isSelected = true;
      edit.Add_Selected(b);
    }
    const double a = o.angle;
    const double s = o.LPointsX[0];
    if (o.Option2 == 1)
      Hatches::Hachure_Objets(d, a, s, 0, a, s, 0, 0, 0);
    else
      Hatches::Hachure_Objets(d, a, s, 0, 0, 0, 0, 0, 0);
  }
  const std::int64_t hatches = d.Dim_Liste - b;
  // The boundary copy goes; its hatches are the copies.
  g_state.Copies_Made -= 1;
  if (hatches > 0 && o.Lx()[0] > 0)
    d.Liste_Objet[d.Dim_Liste]->APointille(true, {o.Lx()[0], o.Lx()[1], o.Lx()[2], o.Lx()[3]});
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Remove(b);
  return hatches;
}

}  // namespace DXF_Module
