// Resizing the selection about the top-left corner of its box, with its
// prompt, and mirroring it in the vertical or horizontal centre line of
// its box.
#include <QtGui/QCursor>
#include <cmath>

#include "core/CursorId.h"
#include "document/DialogScale.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "tools/Transforms.h"

namespace {

// Both mirrors: the wait cursor, each selected object reflected in the
// box's centre line, one undo step (whose close shows the new numbers).
void MirrorSelection(WDessin& d, bool horizontal) {
  DocumentEdit edit(d);
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  d.Calcul_RectSelect(true);
  const Objet_Dessin& box = *d.Liste_Objet[0];
  const double xm = (box.LPointsX[0] + box.LPointsX[1]) / 2;
  const double ym = (box.LPointsY[0] + box.LPointsY[1]) / 2;
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const Ref<Objet_Dessin> o = d.Liste_Objet[d.Liste_Selected[i]];
    if (horizontal)
      o->MirrorH(xm);
    else
      o->MirrorV(ym);
  }
  d.Redraw_Selected();
  d.Update_Mouse_Cursor();
  edit.Selection_Touched();
}

}  // namespace

void Transforms::DoScale(WDessin& d, double sx, double sy, bool texts, bool arrows) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Selection_Touched();
  d.Calcul_RectSelect(true);
  const double x0 = d.Liste_Objet[0]->LPointsX[0];
  const double y0 = d.Liste_Objet[0]->LPointsY[0];
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const Ref<Objet_Dessin> o = d.Liste_Objet[d.Liste_Selected[i]];
    if (o->isLocked) {
      Services::instance().Beep();
      continue;
    }
    // About the origin, then back: about the corner, which stays.
    o->Scale(sx, sy, texts, arrows);
    o->Deplace(x0 * (1 - sx), y0 * (1 - sy));
  }
}

void Transforms::DialScale(WDessin& d) {
  Guarded("WDessin:DialScale", [&] {
    DialogScale prompt;
    prompt.ShowModal();
    if (!prompt.IsOK) return;
    const double x = Numbers::WholeTyped(prompt.EditField1).value_or(0);
    const double y = Numbers::WholeTyped(prompt.EditField2).value_or(0);
    if (!(x > 0 && y > 0)) {
      // 0, negative, no number, no finite one or one read two ways: refused.
      Services::instance().Beep();
      Services::instance().Beep();
      return;
    }
    // A factor that carries the selection's far corner out of reach would
    // leave objects no routine can draw, convert or save: refused the same
    // way, the drawing untouched.
    const WDessin::Bounds box = d.RectSelect(true);
    if (!Geometrie::Within_Reach(box.minX + (box.maxX - box.minX) * x) ||
        !Geometrie::Within_Reach(box.minY + (box.maxY - box.minY) * y)) {
      Services::instance().Beep();
      Services::instance().Beep();
      return;
    }
    DocumentEdit edit(d);
    Transforms::DoScale(d, x, y, Module1::fl_scale_Texts, Module1::fl_scale_Arrows);
  });
}

void Transforms::DoMirrorH(WDessin& d) {
  Guarded("WDessin:DoMirrorH", [&] { MirrorSelection(d, true); });
}

void Transforms::DoMirrorV(WDessin& d) {
  Guarded("WDessin:DoMirrorV", [&] { MirrorSelection(d, false); });
}
