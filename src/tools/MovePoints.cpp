// The stretch: what lies wholly inside the marquee just dragged, or the
// lasso just closed, moves by the typed displacement; of what lies partly
// inside, the defining points inside move, so that it is stretched. It
// works on every object of the layers it reaches, selected or not.
#include <array>
#include <optional>

#include "document/DialogMovePoints.h"
#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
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
#include "tools/Stretch.h"
#include "tools/ToolFinish.h"
#include "tools/Transforms.h"

namespace {

// The outline of one stretch: the rectangle (list element 0), and the
// lasso's path with its edges prepared once, in lasso mode.
struct StretchOutline {
  Ref<Objet_Dessin> rect;
  Ref<Objet_Dessin> lasso;
  std::optional<Geometrie::PreparedOutline> edges;

  // Borders count as inside; the path is asked only inside the rectangle.
  bool Inside(double x, double y) const {
    if (!Geometrie::Point_In_Rect(x, y, rect)) return false;
    return !lasso || Geometrie::Point_In_Polygon(x, y, *edges);
  }
  bool Holds(const Ref<Objet_Dessin>& o) const {
    if (!o->is_In_Rect(rect)) return false;
    return !lasso || Geometrie::Objet_In_Polygon(o, lasso, *edges);
  }
};

// The box's four handles, taken from its stored corners without its turn:
// the corners of a rectangle, the side middles of an oval.
std::array<bool, 4> StretchHandlesInside(const StretchOutline& outline, const Objet_Dessin& box,
                                         bool oval, int& count) {
  const double X0 = box.LPointsX[0], Y0 = box.LPointsY[0];
  const double X1 = box.LPointsX[1], Y1 = box.LPointsY[1];
  const double cx = (X0 + X1) * 0.5, cy = (Y0 + Y1) * 0.5;
  const std::array<std::array<double, 2>, 4> handles =
      oval ? std::array<std::array<double, 2>, 4>{{{cx, Y0}, {X1, cy}, {cx, Y1}, {X0, cy}}}
           : std::array<std::array<double, 2>, 4>{{{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}}};
  std::array<bool, 4> in{};
  count = 0;
  for (int k = 0; k < 4; ++k) {
    in[k] = outline.Inside(handles[k][0], handles[k][1]);
    if (in[k]) ++count;
  }
  return in;
}

// One side of a box moved by the displacement: top, right, bottom, left.
// Each side moves only along its own normal, the other component exactly 0.
bool StretchSide(Objet_Dessin& box, int side, double dx, double dy) {
  switch (side) {
    case 0:
      if (dx != 0) return false;
      box.LPointsY[0] = box.LPointsY[0] + dy;
      return true;
    case 1:
      if (dy != 0) return false;
      box.LPointsX[1] = box.LPointsX[1] + dx;
      return true;
    case 2:
      if (dx != 0) return false;
      box.LPointsY[1] = box.LPointsY[1] + dy;
      return true;
    default:
      if (dy != 0) return false;
      box.LPointsX[0] = box.LPointsX[0] + dx;
      return true;
  }
}

// Every defining point inside moves; the bounds follow once.
void StretchPoints(const StretchOutline& outline, Objet_Dessin& o, double dx, double dy) {
  auto& X = o.LPointsX;
  auto& Y = o.LPointsY;
  for (long k = 0; k <= X.LastIndex(); ++k) {
    if (!outline.Inside(X[k], Y[k])) continue;
    X[k] = X[k] + dx;
    Y[k] = Y[k] + dy;
  }
  o.Min_Max();
}

bool StretchAnyPointInside(const StretchOutline& outline, const Objet_Dessin& o) {
  for (long k = 0; k <= o.LPointsX.LastIndex(); ++k)
    if (outline.Inside(o.LPointsX[k], o.LPointsY[k])) return true;
  return false;
}

// The object at j stretched; it may be replaced in the list by a polygon.
void StretchObject(DocumentEdit& edit, const StretchOutline& outline, std::int64_t j, double dx,
                   double dy) {
  WDessin& d = edit.doc();
  Ref<Objet_Dessin> o = d.Liste_Objet[j];
  // Replaced at its place by its polygon, which is then stretched.
  auto replace = [&](const Ref<Objet_Polygon>& polygon) {
    if (!polygon) return false;
    edit.Replace(j, polygon);
    edit.Object_Touched(j);
    StretchPoints(outline, *polygon, dx, dy);
    return true;
  };

  if (o.as<Objet_Picture>() || o.as<Objet_String>() || o.as<Objet_Arc>() || o.as<Objet_Texture>())
    return;
  const bool rect = bool(o.as<Objet_Rect>());
  if (rect || o.as<Objet_RRect>()) {
    int count = 0;
    const std::array<bool, 4> in = StretchHandlesInside(outline, *o, false, count);
    if (count == 0 || count == 4) return;
    edit.Object_Touched(j);
    if (count == 2) {
      // The first side whose two corners are inside and that may move so;
      // side k joins corners k and k + 1.
      for (int side = 0; side < 4; ++side) {
        if (!in[side] || !in[(side + 1) % 4]) continue;
        if (StretchSide(*o, side, dx, dy)) {
          o->Min_Max();
          return;
        }
      }
    }
    // A box that cannot be converted stays a box.
    replace(rect ? Geometrie::DoConvertRectToPolygon(o) : Geometrie::DoConvertRRectToPolygon(o));
    return;
  }
  if (o.as<Objet_Oval>()) {
    int count = 0;
    const std::array<bool, 4> in = StretchHandlesInside(outline, *o, true, count);
    if (count != 1 && count != 3) return;
    edit.Object_Touched(j);
    for (int side = 0; side < 4; ++side) {
      // Count 1: that side's handle alone; count 3: all but the opposite one.
      const bool applies = count == 1 ? in[side] : !in[(side + 2) % 4];
      if (applies && StretchSide(*o, side, dx, dy)) break;
    }
    o->Min_Max();
    return;
  }
  if (const Ref<Objet_Bezier> curve = o.as<Objet_Bezier>()) {
    // Its outline points are computed from its control points, which the
    // file and the undo snapshots keep: stretched, it becomes the polygon of
    // its samples, so that what the user sees is what is kept.
    if (!StretchAnyPointInside(outline, *curve)) return;
    replace(Geometrie::DoConvertBezierToPolygon(curve));
    return;
  }
  if (o.as<Objet_Polygon>() || o.as<Objet_Line>() || o.as<Objet_Spline>()) {
    edit.Object_Touched(j);
    StretchPoints(outline, *o, dx, dy);
  }
}

}  // namespace

void Transforms::DoMovePoints(WDessin& d, double dx, double dy, bool lasso) {
  Guarded("WDessin:DoMovePoints", [&] {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    StretchOutline outline;
    outline.rect = d.Liste_Objet[0];
    Objet_Dessin& r = *outline.rect;
    if (lasso) {
      // The lasso leaves the list; the rectangle takes its bounds.
      outline.lasso = d.Liste_Objet[d.Dim_Liste];
      const Objet_Dessin& l = *outline.lasso;
      r.LPointsX[0] = l.Min_x;
      r.LPointsY[0] = l.Min_y;
      r.LPointsX[1] = l.Max_x;
      r.LPointsY[1] = l.Max_y;
      r.Min_x = l.Min_x;
      r.Min_y = l.Min_y;
      r.Max_x = l.Max_x;
      r.Max_y = l.Max_y;
      edit.Remove(d.Dim_Liste);
      outline.edges.emplace(l.LPointsX, l.LPointsY);
    }
    // The objects whose bounds meet the rectangle's, edges included, from
    // the index, in list order and so layer by layer.
    const std::vector<std::int64_t> near = d.Objects_Meeting(r.Min_x, r.Min_y, r.Max_x, r.Max_y);
    auto it = near.begin();
    for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
      const std::int64_t first = layer->first_object;
      const std::int64_t last = first + layer->nombre_object - 1;
      while (it != near.end() && *it < first) ++it;
      const bool reached = layer->Fl_Actif || (layer->Fl_Visible && d.drawing.Fl_SelectWALayers);
      for (; it != near.end() && *it <= last; ++it) {
        if (!reached) continue;
        const std::int64_t j = *it;
        const Ref<Objet_Dessin> o = d.Liste_Objet[j];
        if (r.Min_x > o->Max_x || r.Min_y > o->Max_y || o->Min_x > r.Max_x || o->Min_y > r.Max_y)
          continue;
        if (outline.Holds(o)) {
          edit.Object_Touched(j);
          o->Deplace(dx, dy);
          continue;
        }
        StretchObject(edit, outline, j, dx, dy);
      }
    }
  });
}

bool Transforms::DialogMovePoints_Ask(QString& horizontal, QString& vertical) {
  DialogMovePoints& prompt = DialogMovePoints::Instance();
  prompt.ShowModal();
  if (!prompt.isOK) return false;
  horizontal = prompt.EditField1;
  vertical = prompt.EditField2;
  return true;
}

bool Stretch::Stretch_Typed(WDessin& d, bool lasso) {
  QString horizontal;
  QString vertical;
  double dx = 0;
  double dy = 0;
  if (!Transforms::DialogMovePoints_Ask(horizontal, vertical) ||
      !ToolFinish::TypedOffsets(d, horizontal, vertical, dx, dy))
    return false;
  DocumentEdit edit(d, DocumentEdit::NoRepaint);
  Transforms::DoMovePoints(d, dx, dy, lasso);
  // One step, also when nothing moved; the picture was told of each object.
  edit.Selection_Touched();
  return true;
}
