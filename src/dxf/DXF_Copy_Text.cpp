// A block text copied: its height made a whole font size, turned by its
// own angle with the point of its drawn lines its alignment or attachment
// point names on its point; an aligned text sized to fill its baseline.
// Two marker texts are no texts: a nested insert, and a hatch definition
// that hatches the copy made before it.
#include <cmath>
#include <utility>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_TextDecoding.h"
#include "dxf/DXF_TextPlace.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"
#include "tools/Hatches.h"

namespace DXF_Module {

namespace {

const QString kHatchMarker = QStringLiteral("Def_Hachure_Tarnwick_QV");
const QString kInsertMarker = QStringLiteral("Insert_DXFBlock");

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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
  double s = Text_Size_Bounded(static_cast<double>(CalculTailleTexte(v)));
  double angle = placing.angle;
  double x = e.x0, y = e.y0;

  // Which point of its drawn lines stands on its point.
  std::int64_t align = 0;
  Text_Anchor anchor;
  double fill = 0;
  if (o.Option2 == BlockText::kAligned && o.LPointsX.Count() >= 2 && o.LPointsY.Count() >= 2) {
    // Its baseline from its point to its second, carried by the insertion;
    // read the other way when the insertion mirrors it.
    double x2 = e.X(o.LPointsX[1], o.LPointsY[1]), y2 = e.Y(o.LPointsY[1]);
    if (placing.mirrored) {
      std::swap(x, x2);
      std::swap(y, y2);
    }
    const double along = std::hypot(x2 - x, y2 - y);
    if (along > 0 && std::isfinite(along)) {
      angle = std::atan2(y2 - y, x2 - x) * 57.29577951308232;
      fill = along;
    }
  } else if (o.Option2 < 0) {
    std::int64_t a = -o.Option2;
    // Mirrored, left and right change places.
    if (placing.mirrored && a >= 1 && a <= 9 && (a - 1) % 3 != 1)
      a = (a - 1) % 3 == 0 ? a + 2 : a - 2;
    if (a >= 1 && a <= 9) align = (a - 1) % 3;
    anchor = MText_Anchor(a, placing.height / Coef_Ech);
  } else {
    align = o.Option2 >= 0 && o.Option2 <= 2 ? o.Option2 : 0;
    if (placing.mirrored) align = 2 - align;
    anchor.across = static_cast<double>(align) / 2;
  }
  if (!e.Kept(x, y) || !Coordinate_Kept(s)) return false;

  WDessin& d = Drawing();
  QString asNamed;
  const QString font = Text_Font(o.mFont, asNamed);
  if (fill > 0) Fill_Aligned(font, o.Texte, fill, s, anchor);
  const std::int64_t before = d.Dim_Liste;
  const TextFormat format{.size = s, .alignment = align, .font = font, .angle = angle};
  d.Add_String(o.Texte, x, y, format,
               ObjectStyle{.width = s, .lineColour = colour.index, .lineHex = colour.hex});
  if (d.Dim_Liste != before + 1) return false;
  auto* t = dynamic_cast<Objet_String*>(d.Liste_Objet[d.Dim_Liste].get());
  if (!t) return false;
  t->Font_As_Named = asNamed;
  Count_Text_Size(s);
  // Turned by its own angle with that point where the block has it.
  Place_Drawn(*t, anchor, x, y);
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
