// Dropping a symbol of the library palette onto the canvas: the copies of
// the library layer land at the end of the active layer's run, selected,
// grouped when there are several, resized to the layer's scale on request.
#include <QtGui/QCursor>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Undo_Data.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

bool WDessin::Canvas1_DropObject(const QMimeData& data, double left, double top) {
  return Guarded("WDessin:DropObject", false, [&] {
    std::int64_t n = 0;
    if (!Pallet_Library::ReadDragData(data, n)) return false;
    const Pallet_Library* palette = Module1::mPallet_Library;
    if (!palette || !palette->Library_WDessin) return false;
    if (drawing.Actif_Layer < 0 || drawing.Actif_Layer > drawing.Tab_Layers.LastIndex())
      return false;
    const Objet_Dessin& frame = *palette->Library_WDessin->Liste_Objet[0];
    const double x = left / display.Coef_Zoom - frame.LPointsX[0];
    const double y = top / display.Coef_Zoom - frame.LPointsY[0];
    // A displacement that is no number or out of reach moves nothing.
    if (!Geometrie::Within_Reach(x) || !Geometrie::Within_Reach(y)) return false;
    const std::int64_t dx = Numbers::ToInt64(x);
    const std::int64_t dy = Numbers::ToInt64(y);
    const double symbolScale = Numbers::ValTyped(palette->Label3.Text).value_or(0);
    if (palette->CheckBox1.Value) {
      const double s = drawing.Tab_Layers[drawing.Actif_Layer]->Scale;
      // Resized only between two usable scales; otherwise the size stays.
      const bool usable = std::isfinite(s) && s > 0 && std::isfinite(symbolScale) &&
                          symbolScale > 0 && std::isfinite(symbolScale / s);
      Liste_Drop(n, dx, dy, s, usable ? symbolScale / s : 1);
    } else {
      Liste_Drop(n, dx, dy, symbolScale, 1);
    }
    return true;
  });
}

void WDessin::Liste_Drop(std::int64_t n, std::int64_t dx, std::int64_t dy, double scale,
                         double ratio) {
  Guarded("WDessin:Liste_Drop", [&] {
    const Pallet_Library* palette = Module1::mPallet_Library;
    if (!palette || !palette->Library_WDessin) return;
    const WDessin& library = *palette->Library_WDessin;
    Services& ui = Services::instance();
    // Everything is checked and every copy made before the drawing changes:
    // a refused drop leaves it exactly as it was.
    if (n < 0 || n > library.drawing.Tab_Layers.LastIndex() || drawing.Actif_Layer < 0 ||
        drawing.Actif_Layer > drawing.Tab_Layers.LastIndex()) {
      ui.Beep();
      return;
    }
    const Layer& symbol = *library.drawing.Tab_Layers[n];
    const std::int64_t first = symbol.first_object;
    const std::int64_t count = symbol.nombre_object;
    if (count < 0 || count > library.Dim_Liste || first < 1 ||
        first > library.Dim_Liste - count + 1) {
      ui.Beep();
      return;
    }
    const double moveX = static_cast<double>(dx) - display.deltax;
    const double moveY = static_cast<double>(dy) - display.deltay;
    // The copies' groups go above every number this drawing has handed out,
    // leaving room for the group the drop may make of them.
    const std::int64_t roomForGroups =
        std::numeric_limits<std::int64_t>::max() - 1 - drawing.Nb_groupe;
    std::int64_t maxGroup = 0;
    std::vector<Ref<Objet_Dessin>> copies;
    copies.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = first; k <= first + count - 1; ++k) {
      Ref<Objet_Dessin> copy = Module1::duplicObject(library.Liste_Objet[k]);
      if (copy->isGrouped) {
        for (std::int64_t& g : copy->Num_Group) {
          if (g < 0 || g > roomForGroups) {
            ui.Beep();
            return;
          }
          maxGroup = std::max(maxGroup, g);
          g += drawing.Nb_groupe;
        }
      }
      copy->Deplace(moveX, moveY);
      copy->Num_Layer = drawing.Actif_Layer;
      copy->isSelected = true;
      Adopt_Object(copy);
      copy->Min_Max();
      copies.push_back(copy);
    }

    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    // One drop, one step: the copies, their group and their resizing fold
    // into this edit, so that one Undo takes the whole drop back.
    DocumentEdit edit(*this);
    if (NbSelected > 0) Deselect_All(true);
    const std::int64_t from = Dim_Liste + 1;
    {
      DocumentEdit appending(*this, DocumentEdit::Quiet);
      for (const Ref<Objet_Dessin>& copy : copies) appending.Append_Object(copy);
    }
    Objects_Changed();
    if (!copies.empty()) Hierarchise_Objets(from);
    drawing.Nb_groupe += maxGroup;
    // The copies are the only selected objects, in the order they came in.
    {
      DocumentEdit selecting(*this, DocumentEdit::Quiet);
      selecting.Resize_Selection(0);
      for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
        if (!Liste_Objet[i]->isSelected) continue;
        selecting.Select_Append(i);
      }
    }
    if (NbSelected > 1) Group_Selection();
    if (!std::isnan(ratio) && ratio != 1) {
      Calcul_RectSelect(true);
      const double ax = Liste_Objet[0]->LPointsX[0];
      const double ay = Liste_Objet[0]->LPointsY[0];
      if (ratio > 0 && std::isfinite(ratio) && std::isfinite(scale) && scale > 0) {
        for (std::int64_t i = 1; i <= NbSelected; ++i) {
          Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
          o.Scale(ratio, ratio, Module1::fl_scale_Texts, Module1::fl_scale_Arrows);
          o.Deplace(ax * (1 - ratio), ay * (1 - ratio));
          o.Ech_Obj = scale;
        }
        edit.Objects_Changed();
      }
    }
    Show_Last_Selected();
    gesture.Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    // The copies were appended and placed with the picture told; they are
    // the selection, so the picture follows the step.
    edit.Selection_Touched();
    Update_Mouse_Cursor();
  });
}
