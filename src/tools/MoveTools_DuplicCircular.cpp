// Circular copies: copies of the selection about a centre, on a first
// circle or arc at the selection's own distance and on further concentric
// ones, each with its radius step and angular shift, turned as they are
// carried round when asked. Every copy is made from the sources, which are
// held by reference: placing copies in the list moves the sources' places.
// The caller repaints and records the undo step.
#include <algorithm>
#include <cmath>
#include <limits>

#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "geometry/Geometrie.h"
#include "tools/CopySeries.h"
#include "tools/MoveTools.h"

void MoveTools::DoDuplicCircular(WDessin& d, double x, double y) { DuplicCircular(d, x, y); }

bool MoveTools::DuplicCircular(WDessin& d, double x, double y) {
  return Guarded("WDessin:DoDuplicCircular", false, [&]() -> bool {
    const DialogMove& m = DialogMove::Instance();
    const CopySeries::Lengths lengths(*d.file.w_Data_Prefs, d.Selection_Typed_Scale());
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    const std::int64_t N = CopySeries::Count(m.EditField[13]);
    if (N <= 0) {
      d.Deselect_All(false);
      return true;
    }
    const std::int64_t M = CopySeries::Count(m.EditField[16]);
    const double angleUnit = d.file.w_Data_Prefs->unite_Angle;
    std::optional<double> A = CopySeries::Angle(m.EditField[14], angleUnit);
    std::optional<double> s0 = A ? CopySeries::Angle(m.EditField[18], angleUnit) : std::nullopt;
    const std::optional<double> d0 = s0 ? lengths.Read(m.EditField[17]) : std::nullopt;
    std::optional<double> ds = d0 ? CopySeries::Angle(m.EditField[29], angleUnit) : std::nullopt;
    const std::optional<double> dd = ds ? lengths.Read(m.EditField[28]) : std::nullopt;
    if (!dd) return false;
    // With the Y axis shown upward a positive angle turns counterclockwise
    // as seen, as the rotation does.
    if (d.file.w_Data_Prefs->fl_invert_Y_axis) {
      *A = -*A;
      *s0 = -*s0;
      *ds = -*ds;
    }
    const bool turn = m.CheckBox2;

    CopySeries::Batch batch(d);
    const std::vector<Ref<Objet_Dessin>> sources = batch.Sources();
    // N + M × (N + 1) copies of each source.
    std::int64_t copies = N;
    std::int64_t more = 0;
    if (M > 0 &&
        (__builtin_mul_overflow(M, N + 1, &more) || __builtin_add_overflow(N, more, &copies)))
      copies = std::numeric_limits<std::int64_t>::max();
    if (!CopySeries::WithinBound(copies, sources)) return false;

    const double step = *A / static_cast<double>(N);
    d.Calcul_RectSelect(true);
    const Objet_Dessin& box = *d.Liste_Objet[0];
    const double cx = (box.LPointsX[0] + box.LPointsX[1]) / 2;
    const double cy = (box.LPointsY[0] + box.LPointsY[1]) / 2;
    double r = Geometrie::Distance(x, y, cx, cy);
    double alpha = Geometrie::Angle2Pt(x, y, cx, cy);
    // Each copy's box lies within its half diagonal of its circle about the
    // centre: the largest circle, so widened, must stay within reach, or
    // the copies would be out of reach of every routine that draws them.
    {
      double far = std::abs(r), radius = r, gap = *d0;
      for (std::int64_t j = 1; j <= M; ++j) {
        radius += gap;
        gap += *dd;
        far = std::max(far, std::abs(radius));
      }
      const double reach = far + Geometrie::Distance(box.LPointsX[0], box.LPointsY[0],
                                                     box.LPointsX[1], box.LPointsY[1]) /
                                     2;
      if (!Geometrie::Box_Within_Reach(x, y, reach, reach)) {
        Services::instance().Beep();
        return false;
      }
    }
    double spacing = *d0;
    double s = *s0;
    // The shifts that came before the circle being made, summed.
    double shifted = 0;
    const std::int64_t circles = M > 0 ? M : 0;
    for (std::int64_t j = 0; j <= circles; ++j) {
      for (std::int64_t i = j == 0 ? 1 : 0; i <= N; ++i) {
        const std::vector<Ref<Objet_Dessin>> made = batch.Duplicate(sources);
        const double theta = alpha + static_cast<double>(i) * step;
        const double dx = x - cx + r * std::cos(theta);
        const double dy = y - cy + r * std::sin(theta);
        for (const Ref<Objet_Dessin>& c : made) c->Deplace(dx, dy);
        if (!turn || made.empty()) continue;
        // The angle through which the copy was carried about the centre.
        double rho = static_cast<double>(i) * step;
        if (j > 0) rho += *ds == 0 ? static_cast<double>(j) * *s0 : shifted;
        // As one block, about the centre of the copies' common box.
        double minx = made[0]->Min_x, maxx = made[0]->Max_x;
        double miny = made[0]->Min_y, maxy = made[0]->Max_y;
        for (const Ref<Objet_Dessin>& c : made) {
          minx = std::min(minx, c->Min_x);
          maxx = std::max(maxx, c->Max_x);
          miny = std::min(miny, c->Min_y);
          maxy = std::max(maxy, c->Max_y);
        }
        for (const Ref<Objet_Dessin>& c : made)
          c->Rotate((minx + maxx) / 2, (miny + maxy) / 2, rho);
      }
      r = r + spacing;
      spacing = spacing + *dd;
      alpha = alpha + s;
      shifted += s;
      s = s + *ds;
    }
    const std::vector<Ref<Objet_Dessin>> was;
    batch.Place(edit, was);
    d.Deselect_All(false);
    return true;
  });
}
