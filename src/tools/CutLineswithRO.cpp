// "Cut lines with object...": the first closed object of the selection trims
// every line of the visible layers, or every selected line, the last first.
// The trimmers only move ends, append pieces after the last object and mark
// lines; the marked lines then go in one pass and the pieces join their
// layers' runs in another, all as one undo step.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Translation.h"
#include "document/CutLinesDialogs.h"
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "platform/Services.h"
#include "tools/Cutting.h"
#include "tools/Trimming.h"

namespace Trimming {

LineKept::LineKept(WDessin& d, std::int64_t i) : d_(d), i_(i), count_(d.Dim_Liste) {
  const Objet_Dessin& l = *d.Liste_Objet[i];
  x0_ = l.LPointsX[0];
  y0_ = l.LPointsY[0];
  x1_ = l.LPointsX[1];
  y1_ = l.LPointsY[1];
}

void LineKept::Restore() {
  if (d_.Dim_Liste > count_) DocumentEdit(d_).Truncate(count_);
  Objet_Dessin& l = *d_.Liste_Objet[i_];
  SetEnd(l, 0, x0_, y0_);
  SetEnd(l, 1, x1_, y1_);
  l.Min_Max();
}

namespace {

enum class Kind { Oval, Arc, Polygon, Spline, Box };

bool IsOutlineKind(const QString& kind) {
  for (const char* k : {"O_Rect", "O_Oval", "O_RRect", "O_Polygon", "O_Spline", "O_Arc"})
    if (kind == QLatin1String(k)) return true;
  return false;
}

struct Box {
  double minx, miny, maxx, maxy;
};

// A box holding the outline and whatever its trimmer may take for on it or
// inside it; none when its coordinates are not all tame numbers.
std::optional<Box> OutlineBox(const Ref<Objet_Dessin>& o, Kind kind) {
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
  auto around = [&](double cx, double cy, double r) {
    minx = cx - r;
    maxx = cx + r;
    miny = cy - r;
    maxy = cy + r;
  };
  auto points = [&](DoubleView X, DoubleView Y) {
    if (X.LastIndex() < 0 || Y.LastIndex() < 0) return false;
    const auto [x0, x1] = std::minmax_element(X.begin(), X.end());
    const auto [y0, y1] = std::minmax_element(Y.begin(), Y.end());
    minx = *x0;
    maxx = *x1;
    miny = *y0;
    maxy = *y1;
    return true;
  };
  switch (kind) {
    case Kind::Oval:
    case Kind::Box: {
      // Turned or not, the box lies within its half-diagonal of its centre.
      const double hx = (o->LPointsX[1] - o->LPointsX[0]) / 2;
      const double hy = (o->LPointsY[1] - o->LPointsY[0]) / 2;
      around((o->LPointsX[0] + o->LPointsX[1]) / 2, (o->LPointsY[0] + o->LPointsY[1]) / 2,
             std::hypot(hx, hy));
      break;
    }
    case Kind::Arc:
      around(o->LPointsX[0], o->LPointsY[0],
             std::max(std::abs(o->LPointsX[1]), std::abs(o->LPointsY[2])));
      break;
    case Kind::Polygon:
      if (!points(o->LPointsX, o->LPointsY)) return std::nullopt;
      break;
    case Kind::Spline: {
      const Objet_Spline& s = static_cast<const Objet_Spline&>(*o);
      if (!points(s.LocalPointsX(), s.LocalPointsY())) return std::nullopt;
      break;
    }
  }
  for (double v : {minx, miny, maxx, maxy})
    if (!(std::abs(v) < 1e12)) return std::nullopt;
  // Beyond the on-the-line tolerances and the inside tests' rounding.
  const double margin = 0.01 + 1e-6 * std::max({maxx - minx, maxy - miny, std::abs(minx),
                                                std::abs(maxx), std::abs(miny), std::abs(maxy)});
  return Box{minx - margin, miny - margin, maxx + margin, maxy + margin};
}

// Deletes the marked objects in one pass, keeping the layers' runs exact and
// the pieces appended after them in their order.
void RemoveMarked(WDessin& d, DocumentEdit& edit) {
  bool any = false;
  for (std::int64_t i = 1; i <= d.Dim_Liste && !any; ++i) any = d.Liste_Objet[i]->isSelected;
  if (!any) return;
  std::vector<Ref<Objet_Dessin>> kept;
  kept.reserve(static_cast<std::size_t>(d.Dim_Liste + 1));
  kept.push_back(d.Liste_Objet[0]);
  const long lastLayer = d.drawing.Tab_Layers.LastIndex();
  std::vector<std::int64_t> counts(static_cast<std::size_t>(lastLayer + 1), 0);
  std::int64_t placed = 0;
  for (long k = 0; k <= lastLayer; ++k) {
    const Layer& l = *d.drawing.Tab_Layers[k];
    for (std::int64_t i = l.first_object; i < l.first_object + l.nombre_object; ++i) {
      if (d.Liste_Objet[i]->isSelected) continue;
      kept.push_back(d.Liste_Objet[i]);
      counts[static_cast<std::size_t>(k)] += 1;
    }
    placed += l.nombre_object;
  }
  for (std::int64_t i = placed + 1; i <= d.Dim_Liste; ++i)
    if (!d.Liste_Objet[i]->isSelected) kept.push_back(d.Liste_Objet[i]);
  edit.Replace_List(std::move(kept));
  std::int64_t first = 1;
  for (long k = 0; k <= lastLayer; ++k) {
    edit.Set_Run(k, first, counts[static_cast<std::size_t>(k)]);
    first += counts[static_cast<std::size_t>(k)];
  }
}

bool SameEnds(const Objet_Dessin& o, const double (&e)[4]) {
  return o.LPointsX[0] == e[0] && o.LPointsY[0] == e[1] && o.LPointsX[1] == e[2] &&
         o.LPointsY[1] == e[3];
}

}  // namespace

}  // namespace Trimming

std::int64_t Cutting::CutLineswithRO(WDessin& d, bool allLines, bool deleteInside,
                                     bool deleteOutside, bool prolongation) {
  using namespace Trimming;
  DocumentEdit edit(d);
  bool walking = false;
  std::int64_t lines = 0;
  const bool done = Guarded("WDessin:CutLinesWithRO", false, [&] {
    Ref<Objet_Dessin> outline;
    for (std::int64_t p = 1; p <= d.NbSelected && !outline; ++p) {
      const Ref<Objet_Dessin>& o = d.Liste_Objet[d.Liste_Selected[p]];
      if (IsOutlineKind(d.Return_Type_Objet(o))) outline = o;
    }
    if (!outline) return true;
    walking = true;
    const std::int64_t before = d.Dim_Liste;

    Kind kind = Kind::Box;
    if (outline.as<Objet_Oval>())
      kind = Kind::Oval;
    else if (outline.as<Objet_Arc>())
      kind = Kind::Arc;
    else if (outline.as<Objet_Polygon>())
      kind = Kind::Polygon;
    else if (outline.as<Objet_Spline>())
      kind = Kind::Spline;
    auto validLayer = [&](const Objet_Dessin& o) {
      return o.Num_Layer >= 0 && o.Num_Layer <= d.drawing.Tab_Layers.LastIndex();
    };
    // The lines there are to cut, counted first: an outline of millions of
    // points is prepared only when some line is to meet it.
    if (allLines) {
      for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
        const Objet_Dessin& o = *d.Liste_Objet[i];
        if (dynamic_cast<const Objet_Line*>(&o) && validLayer(o) &&
            d.drawing.Tab_Layers[o.Num_Layer]->Fl_Visible)
          ++lines;
      }
    } else {
      for (std::int64_t p = 1; p <= d.NbSelected; ++p) {
        // An entry that names no object fails in the walk, where it always did.
        const std::int64_t i = d.Liste_Selected[p];
        if (i < 1 || i > d.Dim_Liste) continue;
        const Objet_Dessin& o = *d.Liste_Objet[i];
        if (dynamic_cast<const Objet_Line*>(&o) && validLayer(o)) ++lines;
      }
    }
    // The polygon's or the spline's edges, prepared once for the run and kept
    // apart from the shared edge table.
    std::optional<PointOutline> points;
    if (lines > 0 && kind == Kind::Polygon) points.emplace(PointOutline::OfPolygon(outline));
    if (lines > 0 && kind == Kind::Spline)
      points.emplace(PointOutline::OfSpline(outline.cast<Objet_Spline>()));
    const Flags flags{deleteInside, deleteOutside, prolongation};
    const double tol = 0.001;
    auto trim = [&](std::int64_t i) {
      Objet_Dessin& line = *d.Liste_Objet[i];
      const double ends[4] = {line.LPointsX[0], line.LPointsY[0], line.LPointsX[1],
                              line.LPointsY[1]};
      switch (kind) {
        case Kind::Oval:
          Cutting::CutLinesWithOval(d, i, outline, deleteInside, deleteOutside, prolongation, tol);
          break;
        case Kind::Arc:
          Cutting::CutLinesWithArc(d, i, outline, deleteInside, deleteOutside, prolongation, tol);
          break;
        case Kind::Polygon:
        case Kind::Spline: TrimByPointsGuarded(d, i, *points, flags); break;
        case Kind::Box:
          Cutting::CutLinesWithRect(d, i, outline, deleteInside, deleteOutside, prolongation, tol);
          break;
      }
      if (!line.isSelected && !SameEnds(line, ends)) edit.Object_Touched(i);
    };

    if (allLines) {
      for (std::int64_t p = d.NbSelected; p >= 1; --p) {
        const std::int64_t i = d.Liste_Selected[p];
        d.Liste_Objet[i]->isSelected = false;
        edit.Deselected(i);
      }
      edit.Clear_Selection();
      const std::int64_t N = d.Dim_Liste;
      // Without prolongation a line clear of the outline's box has no
      // crossing on it and both ends outside: deleting inside leaves it,
      // deleting outside marks it, whatever the outline.
      std::vector<char> near;
      if (decideByBoxes && !prolongation && deleteInside != deleteOutside) {
        if (const std::optional<Box> b = OutlineBox(outline, kind)) {
          near.assign(static_cast<std::size_t>(N + 1), 0);
          for (std::int64_t i : d.Objects_Meeting(b->minx, b->miny, b->maxx, b->maxy))
            if (i <= N) near[static_cast<std::size_t>(i)] = 1;
        }
      }
      for (std::int64_t i = N; i >= 1; --i) {
        Objet_Dessin& o = *d.Liste_Objet[i];
        if (!dynamic_cast<Objet_Line*>(&o) || !validLayer(o) ||
            !d.drawing.Tab_Layers[o.Num_Layer]->Fl_Visible)
          continue;
        if (!near.empty() && !near[static_cast<std::size_t>(i)]) {
          if (deleteOutside) o.isSelected = true;
          continue;
        }
        trim(i);
      }
    } else {
      const std::int64_t S = d.NbSelected;
      for (std::int64_t p = S; p >= 1; --p) {
        const std::int64_t i = d.Liste_Selected[p];
        Objet_Dessin& o = *d.Liste_Objet[i];
        o.isSelected = false;
        edit.Deselected(i);
        if (dynamic_cast<Objet_Line*>(&o) && validLayer(o)) trim(i);
      }
    }
    if (d.Dim_Liste != before) edit.Objects_Changed();  // the pieces
    outline->isSelected = false;
    RemoveMarked(d, edit);
    edit.Clear_Selection();
    d.Efface_EditPalette(true);
    return true;
  });
  if (done || !walking) return lines;
  // A failure between the walk and the removal: no object stays marked, or
  // it would show selected without being in the selection.
  Guarded("WDessin:CutLinesWithRO", [&] {
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      if (!d.Liste_Objet[i]->isSelected) continue;
      d.Liste_Objet[i]->isSelected = false;
      edit.Deselected(i);
    }
    edit.Clear_Selection();
    d.Efface_EditPalette(true);
  });
  return lines;
}

void Cutting::DoCutLineswithRO(WDessin& d) {
  Guarded("WDessin:DoCutLineswithRO", [&] {
    DialogCutLinesWRO dialog;
    dialog.ShowModal();
    if (!dialog.IsOK) return;
    DocumentEdit edit(d);
    const std::int64_t lines = Cutting::CutLineswithRO(
        d, dialog.RadioButton3, dialog.RadioButton1, dialog.RadioButton2, dialog.CheckBox1);
    if (lines == 0) Services::instance().ShowMessage(Translation::dc_NoLineToCut());
    const std::int64_t placed = d.ObjetsHierarchises();
    if (placed < d.Dim_Liste) {
      d.Hierarchise_Objets(placed + 1);
      edit.Objects_Changed();
    }
    // One step after every OK, even when nothing changed.
    edit.Selection_Touched();
  });
}
