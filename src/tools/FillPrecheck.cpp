// Whether a fill command would find nothing to fill, told before any copy of
// the selection is made: a selection of lines none of whose ends comes near
// another line's end chains into no outline, however many lines it holds.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Services.h"
#include "tools/FillOutlines.h"

bool Fill_Finds_Nothing(const WDessin& d) {
  // Ends this near may join: the chaining's reach, or the conversion's own
  // tolerance where the zoom makes that the wider.
  const ObjectDocument* front = ObjectDocument::Front();
  const double reach = std::max(Fill_Chain_Distance, front ? 0.01 / front->Zoom() : 0.01);
  if (!(reach > 0) || !std::isfinite(reach)) return false;
  const bool passCentreLines = Fill_Passes_Centre_Lines(d);
  struct End {
    double cx, cy;  // its cell
    double x, y;
    std::int64_t line;
    bool operator<(const End& o) const { return cx != o.cx ? cx < o.cx : cy < o.cy; }
  };
  std::vector<End> ends;
  bool lines = false;
  for (std::int64_t n = 1; n <= d.NbSelected; ++n) {
    // An entry that names no object is the command's own way to meet.
    const std::int64_t i = d.Liste_Selected[n];
    if (i < 1 || i > d.Dim_Liste) return false;
    const Objet_Dessin& o = *d.Liste_Objet[i];
    if (dynamic_cast<const Objet_String*>(&o) || dynamic_cast<const Objet_Texture*>(&o) ||
        dynamic_cast<const Objet_Picture*>(&o) || (passCentreLines && Is_Centre_Line(o)))
      continue;
    // Any other shape has an outline of its own.
    if (!dynamic_cast<const Objet_Line*>(&o)) return false;
    lines = true;
    for (const long k : {0L, o.LPointsX.LastIndex()}) {
      const double x = o.LPointsX[k], y = o.LPointsY[k];
      if (std::isfinite(x) && std::isfinite(y))
        ends.push_back({std::floor(x / reach), std::floor(y / reach), x, y, n});
    }
  }
  // Without lines the command's own way costs nothing.
  if (!lines) return false;
  std::sort(ends.begin(), ends.end());
  // Each end against the ends of the cells around its own, which hold every
  // end within reach of it.
  for (const End& e : ends) {
    for (double cx = e.cx - 1; cx <= e.cx + 1; cx += 1) {
      auto it = std::lower_bound(ends.begin(), ends.end(), End{cx, e.cy - 1, 0, 0, 0});
      for (; it != ends.end() && it->cx == cx && it->cy <= e.cy + 1; ++it)
        if (it->line != e.line && std::hypot(it->x - e.x, it->y - e.y) < reach) return false;
    }
  }
  return true;
}

void RunFillOfNothing(WDessin& d, const char* origin, FillPalette palette) {
  // The command's frame as ever (the selection emptied, one step), without
  // the copies, joins and chains that would find nothing.
  RunFillCommand(d, origin, palette, [&] {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (std::int64_t n = 1; n <= d.NbSelected; ++n) {
      const std::int64_t i = d.Liste_Selected[n];
      d.Liste_Objet[i]->isSelected = false;
      edit.Deselected(i);
    }
    edit.Clear_Selection();
    return true;
  });
  Services::instance().ShowMessage(Translation::dc_NothingToFill());
}
