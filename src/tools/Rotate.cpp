// Turning objects: the selection about the centre of its box, or each
// object (each group) about its own centre; the whole drawing about the
// centre of its box; the quarter turn of a pasted page; and the Rotation
// command with its prompt. A positive angle turns from +x towards +y,
// clockwise on screen.
#include <cmath>
#include <optional>

#include "core/ToolId.h"
#include "document/DialogRotate.h"
#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_String.h"
#include "platform/Numbers.h"
#include "tools/GroupBlocks.h"
#include "tools/RotationTools.h"
#include "tools/Transforms.h"

void Transforms::DoRotate(WDessin& d, double angle, bool redraw, bool aboutSelection) {
  Guarded("WDessin:DoRotate", [&] {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Selection_Touched();
    double cx = 0;
    double cy = 0;
    std::optional<GroupBlocks> blocks;
    if (aboutSelection) {
      d.Calcul_RectSelect(true);
      const Objet_Dessin& box = *d.Liste_Objet[0];
      cx = (box.LPointsX[0] + box.LPointsX[1]) / 2;
      cy = (box.LPointsY[0] + box.LPointsY[1]) / 2;
    } else {
      blocks.emplace(d);
    }
    for (std::int64_t j = 1; j <= d.NbSelected; ++j) {
      const Ref<Objet_Dessin> o = d.Liste_Objet[d.Liste_Selected[j]];
      double x = cx;
      double y = cy;
      if (!aboutSelection) {
        if (const GroupBlocks::Box* b = blocks->Of(*o)) {
          x = (b->minx + b->maxx) / 2;
          y = (b->miny + b->maxy) / 2;
        } else {
          x = (o->Min_x + o->Max_x) / 2;
          y = (o->Min_y + o->Max_y) / 2;
        }
      }
      o->Rotate(x, y, angle);
    }
    if (redraw) d.Redraw_Selected();
  });
}

void Transforms::DoRotateAll(WDessin& d, double angle) {
  Guarded("WDessin:DoRotateAll", [&] {
    if (d.Dim_Liste == 0) return;
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    // Every object counts and turns, on every layer, hidden or not: the
    // cached picture is drawn again whole.
    edit.Redraw_Whole();
    const Objet_Dessin& first = *d.Liste_Objet[1];
    double minx = first.Min_x, miny = first.Min_y, maxx = first.Max_x, maxy = first.Max_y;
    for (std::int64_t i = 2; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      if (o.Max_y > maxy) maxy = o.Max_y;
      if (o.Max_x > maxx) maxx = o.Max_x;
      if (o.Min_y < miny) miny = o.Min_y;
      if (o.Min_x < minx) minx = o.Min_x;
    }
    Objet_Dessin& box = *d.Liste_Objet[0];
    box.LPointsX[0] = minx;
    box.LPointsY[0] = miny;
    box.LPointsX[1] = maxx;
    box.LPointsY[1] = maxy;
    const double cx = (box.LPointsX[0] + box.LPointsX[1]) / 2;
    const double cy = (box.LPointsY[0] + box.LPointsY[1]) / 2;
    for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) d.Liste_Objet[j]->Rotate(cx, cy, angle);
  });
}

// A page turned between portrait and landscape: the selection a quarter
// turn counter-clockwise on screen, then shifted onto the turned page.
void Transforms::DoRotatePaysagePortrait(WDessin& d) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Selection_Touched();
  Transforms::DoRotate(d, -1.5707963267948966, false, true);
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const Ref<Objet_Dessin> o = d.Liste_Objet[d.Liste_Selected[i]];
    if (o.as<Objet_String>())
      o->Deplace(-90.5, 104.5);
    else
      o->Deplace(-94, 110);
  }
}

void Transforms::DialRotate(WDessin& d) {
  Guarded("WDessin:DialRotate", [&] {
    DialogRotate prompt;
    prompt.ShowModal();
    // The window keeps a number that could be meant otherwise ("1,500")
    // at its field; one that reaches here all the same turns nothing.
    if (!prompt.isOk || !Numbers::FromTyped(prompt.EditField1)) return;
    // An arithmetic expression, in the drawing's angle unit.
    double a = Module1::Calcul(prompt.EditField1);
    const double unit = d.file.w_Data_Prefs->unite_Angle;
    // Whole turns more are the same turn. They are taken off exactly, in the
    // typed unit: added to a point's own direction, a huge angle would
    // swallow it and throw every point onto one line.
    const double turn = unit == 2 ? 360 : unit == 3 ? 400 : 6.283185307179586;
    if (std::abs(a) >= turn) a = std::fmod(a, turn);
    if (unit == 2)
      a = a / 180 * 3.141592653589793;
    else if (unit == 3)
      a = a / 200 * 3.141592653589793;
    // With the Y axis shown upward a positive angle turns counterclockwise
    // as seen, as the edit palette counts directions then.
    if (d.file.w_Data_Prefs->fl_invert_Y_axis) a = -a;
    if (prompt.RadioButton3) {
      // The rotation tool turns the selection about the next click.
      d.gesture.angleRotation = a;
      ToolSupport::Palette().DoSelectTools(Tool::Rotate);
      if (Rotation::Gesture* rotation = Rotation::At_Work(d)) rotation->step = Rotation::Armed;
      return;
    }
    DocumentEdit edit(d);
    d.gesture.angleRotation = 0;
    Transforms::DoRotate(d, a, true, prompt.RadioButton2);
    // One step, also for a turn by 0; the picture was told of the selection.
    edit.Selection_Touched();
  });
}
