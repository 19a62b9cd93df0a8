/*
 * Gives the palettes their access to the open drawings, through one PaletteHost object that
 * InstallDrawingHost hands over. Its methods look up Module1::Activ_FDessin when called and keep
 * no drawing between calls, so a change of front drawing needs no notice. Changing tool concerns
 * the whole list of drawings, because they share one tool, while edits, styles and queries go to
 * the front one. The clipboard methods work on the tool palette alone, where slot 0 holds the
 * bounds and the copied objects start at 1.
 */
#include "document/PaletteRules.h"

#include <QtGui/QAction>
#include <algorithm>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/ArrowDrawing.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Dessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace PaletteWindow {

bool RouteKey(const QString& key) {
  if (WDessin* d = Module1::Activ_FDessin) {
    d->KeyPressed(key);
  } else {
    // With no drawing both palettes get the key, the snaps first; the tool palette is tested
    // because it may not exist.
    Tools_Palette_Calls::instance().Attir_Palette_KeyPressed(key);
    if (Module1::mTools_Palette) Module1::mTools_Palette->KeyPressed(key);
  }
  return true;
}

bool CancelClosing(PaletteWindowView& v, bool appQuitting, const char* menuItem) {
  // When CloseHides says no, the close goes ahead and neither the menu item nor the window is
  // touched.
  if (!CloseHides(appQuitting)) return false;
  if (QAction* item = DocumentHost::instance().MenuItem(menuItem)) item->setChecked(false);
  v.HideWindow();
  return true;
}

namespace {

// The object shown again in the palette with the front drawing's units.
void ShowAgain(WDessin& d, Objet_Dessin& o) {
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  o.Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule, d.display.dx_origine,
                    d.display.dy_origine, p.fl_invert_Y_axis);
}

// The object the front drawing shows in the palette, or null.
Objet_Dessin* ShownObject(WDessin& d) {
  // Num_Displayed is a place in the selection, counted from 1, and Liste_Selected turns it into an
  // index of Liste_Objet: with 3 selected, place 2 may hold 7, which gives object 7. Both steps
  // are range-checked, so a place left at 1 after the selection empties (1 > 0) gives null, not a
  // stale object.
  if (d.gesture.Num_Displayed < 1 || d.gesture.Num_Displayed > d.NbSelected) return nullptr;
  const std::int64_t index = d.Liste_Selected[d.gesture.Num_Displayed];
  if (index < 1 || index > d.Dim_Liste) return nullptr;
  return d.Liste_Objet[index].get();
}

class DrawingPaletteHost : public PaletteHost {
 public:
  bool RouteKey(const QString& key) override { return PaletteWindow::RouteKey(key); }

  bool CancelClosing(PaletteWindowView& v, bool appQuitting, const char* menuItem) override {
    return PaletteWindow::CancelClosing(v, appQuitting, menuItem);
  }

  // False without a front drawing, so a tool change needs one open. One unfinished action in a
  // drawing of the list is enough to refuse.
  bool ToolChangeAllowed(Tool::Id tool) override {
    WDessin* front = Module1::Activ_FDessin;
    if (!front) return false;
    // Every drawing works the one tool: a shape left half-made in a window
    // behind holds it as one in front does.
    for (const WDessin* d : WDessin::All_Drawings())
      if (!d->No_action_en_cours()) return false;
    // Tested by itself as well, so the answer holds for the front drawing even if the list above
    // does not contain it.
    if (!front->No_action_en_cours()) return false;
    // The composed-line tool cannot draw inside the drawing of a composed line's model.
    return !(Tool::Has(tool, Tool::DrawsComposedLines) && front->file.ComposedLine_ModelWindow);
  }

  void ToolLeaving(Tool::Id next) override {
    for (WDessin* d : WDessin::All_Drawings()) d->Leave_For_Tool(next);
  }

  void ToolChosen() override {
    for (WDessin* d : WDessin::All_Drawings()) d->Take_Palette_Tool();
  }

  void ShowFrontDrawing() override {
    if (WDessin* front = Module1::Activ_FDessin) front->view().ShowWindow();
  }

  bool FrontHasSelection() override {
    const WDessin* front = Module1::Activ_FDessin;
    return front && front->NbSelected != 0;
  }

  bool MenuChecked(const QString& name) override {
    return DocumentHost::instance().IsMenuChecked(name);
  }

  void ReadyFrontForTool() override {
    // Needs a front drawing. The two resets come before Leave, so the active tool's leaving code
    // already finds them cleared.
    WDessin& front = *Module1::Activ_FDessin;
    front.snap.Ref_Perp_Abs = 0;
    front.display.fl_drawingPrintArea = false;
    front.Active_Tool().Leave(front);
  }

  void ReshowCommandLine(bool shown) override {
    WDessin& front = *Module1::Activ_FDessin;
    // Turned off first whatever is asked, so a call with true takes the command line through off
    // and on again.
    front.update_command_line(false);
    front.update_command_line(shown);
  }

  void DeselectFront() override {
    if (WDessin* front = Module1::Activ_FDessin) front->Deselect_All(true);
  }

  const Data_Prefs& FrontPrefs() override {
    // A reference cannot say "none", so a missing drawing throws here, where other queries return
    // false.
    if (!Module1::Activ_FDessin) throw NilObjectException();
    return *Module1::Activ_FDessin->file.w_Data_Prefs;
  }

  bool FrontLayer(std::int64_t n, QString& name, bool& active) override {
    if (!Module1::Activ_FDessin) throw NilObjectException();
    const WDessin& w = *Module1::Activ_FDessin;
    // Layers count from 0. Past the last one the result is false and name and active keep their
    // old values, so a caller can count up until it gets false.
    if (n > w.drawing.Tab_Layers.LastIndex()) return false;
    name = w.drawing.Tab_Layers[static_cast<long>(n)]->NameLayer;
    active = n == w.drawing.Actif_Layer;
    return true;
  }

  void EmptyClipboard(Tools_Palette& tools) override {
    tools.Dim_Copie = 0;
    tools.Liste_Copie.Redim(0);
    // Slot 0 outlives the emptying and gets a fresh object, since BoundClipboard dereferences it
    // even when nothing is copied.
    tools.Liste_Copie[0] = Ref<Objet_Dessin>::make();
  }

  void BoundClipboard(Tools_Palette& tools) override {
    // An empty clipboard keeps the fixed seeds; otherwise the first object
    // seeds both corners, so objects that lie wholly at negative (or very
    // large) coordinates get a rectangle that holds them.
    double minX = 1000000;
    double minY = 1000000;
    double maxX = 0;
    double maxY = 0;
    for (std::int64_t i = 1; i <= tools.Dim_Copie; ++i) {
      Objet_Dessin& o = *tools.Liste_Copie[static_cast<long>(i)];
      // Recomputed before the four bounds are read, so they match the object's present points.
      o.Min_Max();
      if (i == 1) {
        // Two objects spanning x -50 to -20 and -40 to -30 give -50 to -20; starting from the
        // fixed 0, the maximum would have stayed at 0.
        minX = o.Min_x;
        minY = o.Min_y;
        maxX = o.Max_x;
        maxY = o.Max_y;
        continue;
      }
      minX = std::min(minX, o.Min_x);
      minY = std::min(minY, o.Min_y);
      maxX = std::max(maxX, o.Max_x);
      maxY = std::max(maxY, o.Max_y);
    }
    // Point 0 takes the minima and point 1 the maxima. With nothing copied they read 1000000 and
    // 0, a minimum above its maximum.
    Objet_Dessin& bounds = *tools.Liste_Copie[0];
    bounds.LPointsX[0] = minX;
    bounds.LPointsY[0] = minY;
    bounds.LPointsX[1] = maxX;
    bounds.LPointsY[1] = maxY;
  }

  bool FrontUnits(bool& withUnit, double& unit) override {
    const WDessin* front = Module1::Activ_FDessin;
    // On false, withUnit and unit are left as the caller set them.
    if (!front) return false;
    withUnit = front->file.w_Data_Prefs->fl_Affiche_Unite;
    unit = front->file.w_Data_Prefs->unite;
    return true;
  }

  bool ApplyEditPalette() override {
    WDessin* front = Module1::Activ_FDessin;
    if (!front) return false;
    // The palette's fields are read into the drawing first, so the redraw shows the new values.
    front->Lit_Donnees_EditPalette();
    front->UpdateWPictAndRedraw();
    return true;
  }

  void StepDisplayed(int step) override {
    if (WDessin* front = Module1::Activ_FDessin) front->Update_Num_Displayed(step);
  }

  LayerChange ActivateShownLayer(std::int64_t n) override {
    WDessin* front = Module1::Activ_FDessin;
    if (!front) return LayerChange::NoDrawing;
    const Objet_Dessin* shown = ShownObject(*front);
    // The number n may be out of date by the time it arrives, so it must still be the shown
    // object's own layer. The range is tested too, because an object can carry a layer number the
    // table does not have.
    if (!shown || shown->Num_Layer != n || n < 0 || n > front->drawing.Tab_Layers.LastIndex())
      return LayerChange::Refused;
    front->Set_Activ_Layer(n);
    return LayerChange::Done;
  }

  void StepSegment(Edit_Palette& palette, int step) override {
    WDessin* front = Module1::Activ_FDessin;
    if (!front || palette.PolyEdit.isNil()) return;
    Objet_Dessin& o = *palette.PolyEdit;
    // A reference into the palette: the steps below change its current segment directly.
    std::int64_t& segment = palette.SegmentEdit;
    // A Bezier curve steps by anchors, three points apart.
    if (const auto* bezier = dynamic_cast<const Objet_Bezier*>(&o)) {
      const long L = bezier->mPtsX.LastIndex();
      // With L = 8 the stops are 1, 4 and 7: forward from 7 gives 10, past 7, and wraps to 1; back
      // from 1 gives -2 and wraps to 7.
      segment += 3 * step;
      if (step > 0 && segment > L - 1) segment = 1;
      if (step < 0 && segment < 1) segment = L - 1;
    } else {
      const long L = o.LPointsX.LastIndex();
      // With L = 4 the segments run 1 to 4, and stepping past either end lands on the other.
      segment += step;
      if (step > 0 && segment > L) segment = 1;
      if (step < 0 && segment < 1) segment = L;
    }
    front->view().RefreshCanvas();
    ShowAgain(*front, o);
  }

  void RemovePoint(Edit_Palette& palette, int which) override {
    Services& s = Services::instance();
    WDessin* front = Module1::Activ_FDessin;
    // One beep means the object cannot lose a point here, two that it has too few. Nothing is
    // changed before all the tests pass.
    Objet_Dessin* shown = front ? ShownObject(*front) : nullptr;
    // Only the point list the front drawing shows, never one gone from it,
    // shown elsewhere, or whose points a Bezier curve computes.
    if (!shown || palette.PolyEdit.get() != shown || !dynamic_cast<Objet_BasePolygon*>(shown) ||
        dynamic_cast<Objet_Bezier*>(shown) ||
        shown->LPointsY.LastIndex() != shown->LPointsX.LastIndex()) {
      s.Beep();
      return;
    }
    const long last = shown->LPointsX.LastIndex();
    if (last < 2) {
      // Two points or fewer: the line must keep them.
      s.Beep();
      s.Beep();
      return;
    }
    // Past the end the rows show the last segment: its points are those the
    // buttons stand beside.
    const std::int64_t segment = std::min<std::int64_t>(palette.SegmentEdit, last);
    // Segment s joins points s - 1 and s, and which picks the end. With SegmentEdit 6 and last 4,
    // segment becomes 4, so 0 removes point 3 and another value point 4.
    const std::int64_t at = which == 0 ? segment - 1 : segment;
    if (segment < 1 || at > last) {
      s.Beep();
      return;
    }
    {
      // The block ends the edit before the redraw below. Both lists lose the same index, which
      // keeps each x with its y; the equal lengths tested above make that possible.
      DocumentEdit edit(*front);
      shown->LPointsX.Remove(static_cast<long>(at));
      shown->LPointsY.Remove(static_cast<long>(at));
      // Bounds and fill strokes follow the new outline before the step
      // records it.
      shown->Min_Max();
      shown->Mark_StrokeBase();
      edit.Selection_Touched();
    }
    // SegmentEdit is not moved: after the last of five points goes, it may still say 4 while the
    // last index is 3, and the next removal takes it as 3.
    front->UpdateWPictAndRedraw();
    front->view().RefreshCanvas();
    ShowAgain(*front, *shown);
  }

  void ApplyPattern(const Ref<THachure>& hatch, const Ref<TTexture>& texture, double scale,
                    double width) override {
    if (WDessin* front = Module1::Activ_FDessin)
      front->Affecte_Hatch_Texture(hatch, texture, scale, width);
  }

  void ApplyLineColour(std::int64_t index, const QString& text) override {
    if (WDessin* front = Module1::Activ_FDessin) front->ColorLine_Change(index, text, true);
  }

  void ApplyFillColour(std::int64_t index, const QString& text) override {
    if (WDessin* front = Module1::Activ_FDessin) front->ColorFond_Change(index, text, true);
  }

  void ApplyFill(bool filled) override {
    if (WDessin* front = Module1::Activ_FDessin) front->Rempli_Change(filled, true);
  }

  void ApplyOpacity(bool line, std::int64_t value) override {
    WDessin* front = Module1::Activ_FDessin;
    if (!front) return;
    // One value serves two settings: line picks the outline's opacity, otherwise the fill's.
    if (line)
      front->Transparency_Line_Change(value);
    else
      front->Transparency_Fond_Change(value);
  }

  void ApplyDashed(bool dashed) override {
    if (WDessin* front = Module1::Activ_FDessin) front->Pointille_Change(dashed, true);
  }

  void ApplyArrow(bool atStart, const Ref<TArrow>& head) override {
    WDessin* front = Module1::Activ_FDessin;
    if (!front) return;
    // The start of the line is the drawing's left arrow, the end its right one.
    if (atStart)
      front->ArrowLeft_Change(head, true);
    else
      front->ArrowRight_Change(head, true);
  }

  void ApplyLineWidth(double width) override {
    if (WDessin* front = Module1::Activ_FDessin) front->EpaisseurTrait_Change(width, true);
  }

  void DrawArrowHead(const TArrow& head, Graphics& g, double x, double y,
                     double direction) override {
    ArrowDrawing::Draw_Arrow(head, &g, x, y, 1, direction, 1, 7, QString(), 100);
  }

  QImage ArrowHeadIcon(const TArrow& head, bool atStart, bool atEnd) override {
    return ArrowDrawing::DoIcon1(head, atStart, atEnd);
  }
};

}  // namespace

void InstallDrawingHost() { PaletteHost::install(std::make_unique<DrawingPaletteHost>()); }

}  // namespace PaletteWindow
