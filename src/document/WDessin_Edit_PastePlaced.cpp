// Paste special: the clipboard pasted at a clicked point or at an anchor of
// the page, through the layers named as the source layers (plan drawings)
// or onto a new page (drawings of pages); and its command, which asks for
// the options and either pastes at once or waits for the click.
#include <QtCore/QHash>
#include <QtGui/QCursor>
#include <memory>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/ToolId.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/PasteOptions.h"
#include "document/ToolLinks.h"
#include "document/WDessin_GroupMap.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Module1_Duplicate.h"

namespace {

bool PasteSpecialThroughLayers(std::int64_t mode) {
  return ToolSupport::OneOf(mode, {2, 3, 6, 7, 12, 16});
}

// The offset that puts the anchor point of the clipboard's bounds b on the
// same point of the page (0, 0)-(w, h); none (two beeps) when the bounds do
// not fit inside the page.
void PasteSpecialPageOffset(const Objet_Dessin& b, double w, double h, double& dx, double& dy) {
  const double x0 = b.LPointsX[0];
  const double y0 = b.LPointsY[0];
  const double x1 = b.LPointsX[1];
  const double y1 = b.LPointsY[1];
  if (!(x1 - x0 < w && y1 - y0 < h)) {
    Services::instance().Beep();
    Services::instance().Beep();
    return;
  }
  switch (Module1::fl_Pos_Ancrage) {
    case 0:
      dx = (w - x0 - x1) / 2;
      dy = (h - y0 - y1) / 2;
      break;
    case 1:
      dx = -x0;
      dy = -y0;
      break;
    case 2:
      dx = w - x1;
      dy = -y0;
      break;
    case 3:
      dx = -x0;
      dy = h - y1;
      break;
    case 4:
      dx = w - x1;
      dy = h - y1;
      break;
    default: break;
  }
}

// Moves the pasted selection, scaled by r about the origin, so that the
// anchor point of its bounds lands on the same point of the placement
// rectangle t; with r = 1 the bounds land on t whatever the anchor.
void PasteSpecialAtMouse(WDessin& d, const Objet_Dessin& b, double r) {
  const Objet_Dessin& t = *d.Liste_Objet[0];
  double dx = t.LPointsX[0] - b.LPointsX[0] * r;
  double dy = t.LPointsY[0] - b.LPointsY[0] * r;
  const double s = 1 - r;
  const double tw = t.LPointsX[1] - t.LPointsX[0];
  const double th = t.LPointsY[1] - t.LPointsY[0];
  switch (Module1::fl_Pos_Ancrage) {
    case 0:
      dx += s * tw / 2;
      dy += s * th / 2;
      break;
    case 2: dx += s * tw; break;
    case 3: dy += s * th; break;
    case 4:
      dx += s * tw;
      dy += s * th;
      break;
    default: break;
  }
  d.Liste_Move(dx, dy, false, false);
}

// Plan drawing: a copy of every clipboard object goes, moved by (dx, dy),
// into the first layer named as its source layer; a missing one is created
// when asked, otherwise the active layer takes it. All copies are made
// before any enters the list, which then places them in their runs once.
void PasteSpecialThroughNamedLayers(WDessin& d, Tools_Palette& tools, std::int64_t mode, double dx,
                                    double dy) {
  const bool create = ToolSupport::OneOf(mode, {6, 7, 16});
  QHash<QString, long> byName;
  for (long k = d.drawing.Tab_Layers.LastIndex(); k >= 0; --k)
    byName.insert(d.drawing.Tab_Layers[k]->NameLayer, k);
  GroupRenumbering groups(d.drawing.Nb_groupe);
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  std::vector<Ref<Objet_Dessin>> copies;
  copies.reserve(static_cast<std::size_t>(tools.Dim_Copie));
  for (std::int64_t j = 1; j <= tools.Dim_Copie; ++j) {
    const Ref<Objet_Dessin> source = tools.Liste_Copie[static_cast<long>(j)];
    Ref<Objet_Dessin> copy = Module1::duplicObject(source);
    copy->Deplace(dx, dy);
    if (source->isGrouped) groups.Renumber(*source, *copy);
    // A source layer number the clipboard holds no name for matches no layer.
    long k = -1;
    const std::int64_t from = source->Num_Layer;
    const bool named = from >= 0 && from < tools.List_Name_Layer.size();
    if (named) {
      const QString name = tools.List_Name_Layer.at(static_cast<qsizetype>(from));
      k = byName.value(name, -1);
      if (k < 0 && create) {
        const std::int64_t placed = d.Dim_Liste;
        d.New_Layer(false, true);
        k = d.drawing.Tab_Layers.LastIndex();
        d.drawing.Tab_Layers[k]->NameLayer = name;
        edit.Set_Run(k, placed + 1, 0);
        byName.insert(name, k);
        if (Module1::mDialogLayers) Module1::mDialogLayers->Affiche_Layers();
      }
    }
    if (k < 0) k = d.drawing.Actif_Layer;
    copy->Num_Layer = k;
    Layer& layer = *d.drawing.Tab_Layers[k];
    if (layer.Fl_Color) {
      copy->CLine = layer.Couleur;
      copy->hexColorLine = layer.hexCouleur;
    }
    copy->Min_Max();
    layer.Fl_Visible = true;
    copy->isSelected = true;
    copies.push_back(copy);
  }
  d.drawing.Nb_groupe += groups.Count();
  const std::int64_t first = d.Dim_Liste + 1;
  for (const Ref<Objet_Dessin>& copy : copies) edit.Append(copy);
  d.Hierarchise_Objets(first);
  d.Rebuild_SelectedListe();
  edit.Selection_Changed();
}

// Drawing of pages: the active page is hidden and a new page, named as the
// first object's source layer, becomes the active one.
void PasteSpecialNewPage(WDessin& d, Tools_Palette& tools) {
  Layer& before = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
  before.Fl_Actif = false;
  before.Fl_Visible = false;
  d.New_Layer(true, true);
  d.drawing.Actif_Layer = d.drawing.Tab_Layers.LastIndex();
  Layer& page = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
  page.Fl_Actif = true;
  page.Fl_Visible = true;
  if (tools.Dim_Copie >= 1) {
    const std::int64_t from = tools.Liste_Copie[1]->Num_Layer;
    if (from >= 0 && from < tools.List_Name_Layer.size())
      page.NameLayer = tools.List_Name_Layer.at(static_cast<qsizetype>(from));
  }
  d.SetTitle(d.file.WName + "-" + page.NameLayer);
  d.file.w_Data_Prefs->echelle = page.Scale;
  d.Show_Scale_Field(QString::number(d.file.w_Data_Prefs->echelle));
  if (Module1::mDialogLayers) Module1::mDialogLayers->Affiche_Layers();
  d.view().RefreshCanvas();
}

// The placement waiting for its click: a rectangle of the clipboard's size
// (the drawing's scratch object 0) follows the pointer, and the next press
// pastes there before any gesture starts. Escape gives it up; another tool
// and undo leave it waiting.
class PastePlacementTool : public DrawingTool {
 public:
  PastePlacementTool() : DrawingTool(Tool::PastePlacement) {}

  PointWait Waits() const override { return PointWait::Placement; }

  // The rectangle's anchor point goes to the pointer (drawing units).
  void TrackPointer(WDessin& d, double px, double py) override {
    const Ref<Objet_Dessin>& r = d.Liste_Objet[0];
    const double w = r->LPointsX[1] - r->LPointsX[0];
    const double h = r->LPointsY[1] - r->LPointsY[0];
    auto place = [&](double x0, double x1, double y0, double y1) {
      r->LPointsX[0] = x0;
      r->LPointsX[1] = x1;
      r->LPointsY[0] = y0;
      r->LPointsY[1] = y1;
    };
    switch (Module1::fl_Pos_Ancrage) {
      case 0: place(px - w / 2, px + w / 2, py - h / 2, py + h / 2); break;
      case 1: place(px, px + w, py, py + h); break;
      case 2: place(px - w, px, py, py + h); break;
      case 3: place(px, px + w, py - h, py); break;
      case 4: place(px - w, px, py - h, py); break;
      default: break;
    }
    r->Min_Max();
    d.gesture.fl_Draw_Zero = true;
    d.view().RefreshCanvas();
  }

  // The paste goes where the rectangle stands.
  bool Press(WDessin& d, const CanvasPoint&) override {
    // Kept alive by the drawing until the next one waits: this call is
    // still on the stack.
    d.Await_Point(nullptr);
    d.Liste_Paste_Special();
    return false;
  }

  void Point(WDessin& d, double x, double y) override {
    TrackPointer(d, x, y);
    Press(d, CanvasPoint{});
  }

  // Nothing is pasted: the wait and its rectangle go.
  void Finish(WDessin& d) override { Cancel(d); }
  void Cancel(WDessin& d) override {
    if (d.Point_Tool() != this) return;
    d.Await_Point(nullptr);
    d.gesture.fl_Draw_Zero = false;
    d.Update_Mouse_Cursor();
    d.view().RefreshCanvas();
  }
};

}  // namespace

void WDessin::Await_PastePlacement() { Await_Point(std::make_unique<PastePlacementTool>()); }

void WDessin::Liste_Paste_Special() {
  Guarded("WDessin:Liste_Paste_Special", [&] {
    Tools_Palette& tools = ToolSupport::Palette();
    // A placement may wait while the clipboard is emptied: nothing to paste.
    if (tools.Dim_Copie < 1 || tools.Liste_Copie.LastIndex() < tools.Dim_Copie) return;
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    DocumentEdit edit(*this);
    if (NbSelected > 0) Deselect_All(true);
    // The bounds of what the clipboard holds now, which a copy made while
    // the placement waited may have changed.
    tools.Calcul_RectBounds_Liste();
    const Objet_Dessin& b = *tools.Liste_Copie[0];
    const Objet_Dessin& t = *Liste_Objet[0];
    const std::int64_t mode = Module1::Option_PasteSpecial;
    double dx = 0;
    double dy = 0;
    if (mode < 10) {
      if (mode != 2 && mode != 6) {
        dx = t.LPointsX[0] - b.LPointsX[0];
        dy = t.LPointsY[0] - b.LPointsY[0];
      }
    } else {
      PasteSpecialPageOffset(b, static_cast<double>(display.Largeur_Dessin_initiale),
                             static_cast<double>(display.Hauteur_Dessin_initiale), dx, dy);
    }
    if (mode == 1 || mode == 10) {
      const double r = Liste_Paste(false);
      if (r == 0) {  // the paste reported its failure
        edit.No_Step();
        return;
      }
      if (mode == 10)
        Liste_Move(dx, dy, false, false);
      else
        PasteSpecialAtMouse(*this, b, r);
    } else if (PasteSpecialThroughLayers(mode) && drawing.Fl_Plan) {
      PasteSpecialThroughNamedLayers(*this, tools, mode, dx, dy);
    } else if (PasteSpecialThroughLayers(mode)) {
      PasteSpecialNewPage(*this, tools);
      const double r = Liste_Paste(false);
      if (r == 0) {
        edit.No_Step();
        return;
      }
      if (mode == 3 || mode == 7) PasteSpecialAtMouse(*this, b, r);
      // On the drawing: the page offset, as for the active layer.
      if (mode == 12 || mode == 16) Liste_Move(dx, dy, false, false);
      if ((mode == 6 || mode == 7) && ToolLinks::links.rotatePaysagePortrait)
        ToolLinks::links.rotatePaysagePortrait(*this);
    } else {
      // A mode the options prompt never stores pastes nothing.
      edit.No_Step();
      Update_Mouse_Cursor();
      return;
    }
    Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
    gesture.fl_Draw_Zero = false;
    edit.Redraw_Whole();
    edit.Changed();
    Update_Mouse_Cursor();
  });
}

bool WDessin::EditPasteSpecial() {
  return Guarded("WDessin:EditPasteSpecial", false, [&] {
    Tools_Palette& tools = ToolSupport::Palette();
    // Offered only while the clipboard holds objects; a shortcut or a
    // script reaching it empty finds nothing to do.
    if (tools.Dim_Copie < 1) return true;
    DialOptionPasteSpecial dialog;
    dialog.ShowModal(drawing.Fl_Plan);
    tools.DoSelectTools(Tool::Arrow);
    if (!dialog.isOk) return true;
    const std::int64_t mode = Module1::Option_PasteSpecial;
    if (mode == 0) {
      // One whole snapshot, even when nothing was pasted.
      DocumentEdit edit(*this);
      Liste_Paste(true);
      edit.Changed();
      return true;
    }
    if (!ToolSupport::OneOf(mode, {1, 3, 7})) {
      Liste_Paste_Special();
      return true;
    }
    // The placement waits for the next press; meanwhile a rectangle of the
    // clipboard's size follows the pointer.
    tools.Calcul_RectBounds_Liste();
    const Objet_Dessin& b = *tools.Liste_Copie[0];
    Objet_Dessin& r = *Liste_Objet[0];
    const double minX = b.LPointsX[0];
    const double minY = b.LPointsY[0];
    const double maxX = b.LPointsX[1];
    const double maxY = b.LPointsY[1];
    if (mode == 7 && !drawing.Fl_Plan) {
      // The page turns a quarter turn: so does the rectangle, about its centre.
      const double cx = (maxX + minX) / 2;
      const double cy = (maxY + minY) / 2;
      const double w = maxX - minX;
      const double h = maxY - minY;
      r.LPointsX[0] = cx - h / 2;
      r.LPointsY[0] = cy - w / 2;
      r.LPointsX[1] = cx + h / 2;
      r.LPointsY[1] = cy + w / 2;
    } else {
      r.LPointsX[0] = minX;
      r.LPointsY[0] = minY;
      r.LPointsX[1] = maxX;
      r.LPointsY[1] = maxY;
    }
    Await_PastePlacement();
    Deselect_All(true);
    const QPoint at = view_->PointerPosition();
    const double px = at.x() / display.Coef_Zoom;
    const double py = at.y() / display.Coef_Zoom;
    const double w = r.LPointsX[1] - r.LPointsX[0];
    const double h = r.LPointsY[1] - r.LPointsY[0];
    auto place = [&](double x0, double x1, double y0, double y1) {
      r.LPointsX[0] = x0;
      r.LPointsX[1] = x1;
      r.LPointsY[0] = y0;
      r.LPointsY[1] = y1;
    };
    switch (Module1::fl_Pos_Ancrage) {
      case 0:
        place(px - 0.5 * w - display.deltax, 0.5 * w + px - display.deltax,
              py - 0.5 * h - display.deltay, 0.5 * h + py - display.deltay);
        break;
      case 1:
        place(px - display.deltax, px + w - display.deltax, py - display.deltay,
              py + h - display.deltay);
        break;
      case 2:
        place(px - w - display.deltax, px - display.deltax, py - display.deltay,
              py + h - display.deltay);
        break;
      case 3:
        place(px - display.deltax, px + w - display.deltax, py - h - display.deltay,
              py - display.deltay);
        break;
      case 4:
        place(px - w - display.deltax, px - display.deltax, py - h - display.deltay,
              py - display.deltay);
        break;
      default: break;
    }
    r.Min_Max();
    return true;
  });
}
