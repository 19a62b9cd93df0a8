// "Cut lines with lines...": the selected lines, every pair or the last
// selected with each other, are extended to their crossings, cut there, or
// both. The crossing of a pair is that of their carrier lines, the outer
// (later selected) line given first.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/CutLinesDialogs.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "tools/Cutting.h"
#include "tools/CuttingSupport.h"
#include "tools/Trimming.h"

namespace {

constexpr double kOnLine = 0.0001;

// A cut point recorded for one line, by its place in the recording order.
struct CutPoint {
  std::int64_t row;
  double x, y;
};

// Every cut point of one line, nearest its first end first: the line's
// first end moves to each in turn and a copy keeps the stretch behind it.
// The next point is the one nearest the end as it now stands (the lowest
// row among equals); sorting them by their distance from where the end
// began bounds that search by the triangle inequality to a few neighbours.
void SplitAt(CuttingSupport::Cut& cut, std::int64_t i, std::vector<CutPoint>& points) {
  WDessin& d = cut.doc();
  const Ref<Objet_Dessin> line = d.Liste_Objet[i];
  const double ox = line->LPointsX[0], oy = line->LPointsY[0];
  // (distance from the first end as it began, position in `points`)
  std::set<std::pair<double, std::size_t>> left;
  for (std::size_t k = 0; k < points.size(); ++k)
    left.emplace(std::hypot(points[k].x - ox, points[k].y - oy), k);
  while (!left.empty()) {
    const double fx = line->LPointsX[0], fy = line->LPointsY[0];
    const double from = std::hypot(fx - ox, fy - oy);
    auto squared = [&](const CutPoint& p) {
      return (fx - p.x) * (fx - p.x) + (fy - p.y) * (fy - p.y);
    };
    auto chosen = left.end();
    double best = 0;
    auto offer = [&](std::set<std::pair<double, std::size_t>>::iterator it) {
      const CutPoint& p = points[it->second];
      const double dd = squared(p);
      if (chosen == left.end() || dd < best || (dd == best && p.row < points[chosen->second].row)) {
        chosen = it;
        best = dd;
      }
    };
    // No point whose distance from where the end began differs from the
    // end's own by more than the best distance found can be nearer; the
    // slack covers the roundings of the roots.
    auto beyond = [&](double r) {
      const double gap = std::abs(r - from);
      const double b = std::sqrt(best);
      return chosen != left.end() && gap > b + 1e-9 * (b + from + r) + 1e-300;
    };
    auto up = left.lower_bound({from, 0});
    for (auto it = up; it != left.end() && !beyond(it->first); ++it) offer(it);
    for (auto it = up; it != left.begin();) {
      --it;
      if (beyond(it->first)) break;
      offer(it);
    }
    const CutPoint p = points[chosen->second];
    left.erase(chosen);
    const Ref<Objet_Dessin> piece = cut.AppendCopy(i);
    Trimming::SetEnd(*line, 0, p.x, p.y);
    Trimming::SetEnd(*piece, 1, p.x, p.y);
    line->Min_Max();
    piece->Min_Max();
    cut.Touched(i);
  }
}

}  // namespace

void Cutting::DoCutLineswithLines(WDessin& d) {
  const char* origin = "WDessin:DoCutLineswithLines";
  Guarded(origin, [&] {
    DialogCutLineswithLines dialog;
    dialog.ShowModal();
    if (!dialog.IsOK) return;
    const bool allWithAll = dialog.RadioButton4;
    const bool extend = dialog.RadioButton2 || dialog.RadioButton3;
    const bool cutting = !dialog.RadioButton2;
    const bool cutOnlyWhereBothHold = !dialog.RadioButton2 && !dialog.RadioButton3;

    DocumentEdit edit(d);
    CuttingSupport::Cut cut(d, edit);
    cut.StepAnyway();
    const bool done = Guarded(origin, false, [&] {
      const std::int64_t S = d.NbSelected;
      // With the last selected alone against the others, fewer than two
      // selected objects make no pair.
      const std::int64_t lowest = allWithAll ? 1 : S < 2 ? S + 1 : S;
      auto lineAt = [&](std::int64_t p) -> Ref<Objet_Dessin> {
        const Ref<Objet_Dessin>& o = d.Liste_Objet[d.Liste_Selected[p]];
        if (!o.as<Objet_Line>() || o->Num_Layer < 0 ||
            o->Num_Layer > d.drawing.Tab_Layers.LastIndex())
          return nullptr;
        return o;
      };
      // With `meeting`, only the partners whose boxes meet the outer line's
      // are taken, in the same order: where a crossing must lie on both
      // lines, the others give nothing.
      auto pairs = [&](bool meeting, auto&& treat) {
        std::vector<std::int64_t> positionOf;
        if (meeting) {
          positionOf.assign(static_cast<std::size_t>(d.Dim_Liste + 1), 0);
          for (std::int64_t q = 1; q <= S; ++q) {
            const std::int64_t i = d.Liste_Selected[q];
            if (i >= 1 && i <= d.Dim_Liste) positionOf[static_cast<std::size_t>(i)] = q;
          }
        }
        std::vector<std::int64_t> partners;
        for (std::int64_t p = S; p >= lowest; --p) {
          const Ref<Objet_Dessin> A = lineAt(p);
          if (!A) continue;
          partners.clear();
          const double m = 0.001;
          const bool tame = std::abs(A->Min_x) < 1e12 && std::abs(A->Max_x) < 1e12 &&
                            std::abs(A->Min_y) < 1e12 && std::abs(A->Max_y) < 1e12;
          if (meeting && tame) {
            for (std::int64_t i :
                 d.Objects_Meeting(A->Min_x - m, A->Min_y - m, A->Max_x + m, A->Max_y + m)) {
              const std::int64_t q = positionOf[static_cast<std::size_t>(i)];
              if (q >= 1 && q < p) partners.push_back(q);
            }
            std::sort(partners.begin(), partners.end(), std::greater<>());
          } else {
            for (std::int64_t q = p - 1; q >= 1; --q) partners.push_back(q);
          }
          for (std::int64_t q : partners) {
            const Ref<Objet_Dessin> B = lineAt(q);
            if (!B) continue;
            const Geometrie::Crossing c = Geometrie::Intersection_Ligne_Ligne(A, B);
            if (!c) continue;
            treat(p, A, q, B, c.p1.X, c.p1.Y);
          }
        }
      };

      if (extend) {
        auto extendTo = [&](std::int64_t p, const Ref<Objet_Dessin>& L, double x, double y) {
          if (Geometrie::Point_Extremite_Ligne(x, y, L)) return;
          if (Geometrie::Point_In_Line(x, y, L, kOnLine)) return;
          const double d0 = (L->LPointsX[0] - x) * (L->LPointsX[0] - x) +
                            (L->LPointsY[0] - y) * (L->LPointsY[0] - y);
          const double d1 = (L->LPointsX[1] - x) * (L->LPointsX[1] - x) +
                            (L->LPointsY[1] - y) * (L->LPointsY[1] - y);
          Trimming::SetEnd(*L, d0 < d1 ? 0 : 1, x, y);
          L->Min_Max();
          cut.Touched(d.Liste_Selected[p]);
        };
        pairs(false, [&](std::int64_t p, const Ref<Objet_Dessin>& A, std::int64_t q,
                         const Ref<Objet_Dessin>& B, double x, double y) {
          extendTo(p, A, x, y);
          extendTo(q, B, x, y);
        });
      }
      if (!cutting) return true;

      // The cut points, each line's in the order they were recorded; the
      // lines in the order of their first point.
      std::vector<std::int64_t> order;
      std::unordered_map<std::int64_t, std::vector<CutPoint>> byLine;
      std::int64_t rows = 0;
      auto record = [&](std::int64_t p, double x, double y) {
        const std::int64_t i = d.Liste_Selected[p];
        std::vector<CutPoint>& bucket = byLine[i];
        if (bucket.empty()) order.push_back(i);
        bucket.push_back({++rows, x, y});
      };
      pairs(cutOnlyWhereBothHold && Trimming::decideByBoxes,
            [&](std::int64_t p, const Ref<Objet_Dessin>& A, std::int64_t q,
                const Ref<Objet_Dessin>& B, double x, double y) {
              const bool onA = Geometrie::Point_In_Line(x, y, A, kOnLine);
              const bool onB = Geometrie::Point_In_Line(x, y, B, kOnLine);
              if (cutOnlyWhereBothHold && !(onA && onB)) return;
              if (allWithAll && onA && !Geometrie::Point_Extremite_Ligne(x, y, A)) record(p, x, y);
              if (onB && !Geometrie::Point_Extremite_Ligne(x, y, B)) record(q, x, y);
            });
      for (std::int64_t i : order) SplitAt(cut, i, byLine[i]);
      return true;
    });
    // Whatever happened: nothing stays selected, the pieces join their
    // layers' runs and the step is taken.
    Guarded(origin, [&] {
      // The pieces of a selected line are copies of it, selected too.
      for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
        if (!d.Liste_Objet[i]->isSelected) continue;
        d.Liste_Objet[i]->isSelected = false;
        edit.Deselected(i);
      }
      CuttingSupport::Finish(cut, edit, done);
      d.Efface_EditPalette(true);
    });
  });
}
