// The release steps of the tools that build a shape over several clicks or
// along a freehand stroke: polygons, three-point circles and arcs, arcs,
// splines, Bezier curves and the pencil. Each finished shape is placed in the
// active layer's run and recorded for undo.
#include <QtCore/QLocale>
#include <cmath>

#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "document/Undo_Data.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/THachure.h"
#include "objects/TPointille.h"
#include "palettes/Attribut_Palette.h"
#include "palettes/Edit_Palette.h"
#include "platform/Numbers.h"
#include "ui/Module1_WindowPlacement.h"

using ToolSupport::AppendUndo;
using ToolSupport::LocaleInteger;

namespace {

// The palette's dash pattern, hatch and texture on a new shape.
void PaletteStyle(Objet_Dessin& o, const Attribut_Palette& p) {
  // A dash pattern whose first length is zero or missing is not applied, and the new shape keeps
  // the dash state it was created with.
  const CheckedArray<double>& values = p.DottedLine->valeurs;
  if (values.Count() >= 1 && values[0] > 0) o.APointille(true, values.vec());
  const double w = Numbers::ValTyped(p.epHT_TextField.Text);
  if (!p.mType_Hatch) {
    // With no hatch chosen in the palette, all seven hatch values are passed as zero.
    o.Affecte_Hatch(0, 0, 0, 0, 0, 0, 0);
  } else {
    const THachure& h = *p.mType_Hatch;
    // The arguments are not grouped by kind: each angle is followed by its own two spacings, and
    // the width w comes last.
    o.Affecte_Hatch(h.Angle1, h.Space1, h.Space2, h.Angle2, h.Space3, h.Space4, w);
  }
  o.Affecte_Texture(p.mType_Texture, Numbers::ValTyped(p.scale_TextField.Text), w);
}

// The edit palette may not exist. The segment count is then simply not kept, and drawing goes on
// without it.
void AddEditSegment(std::int64_t n) {
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit += n;
}

// Moves the selected objects, which all lie after the layer runs, to the end
// of the active layer's run.
void PlaceInActiveLayer(WDessin& d) {
  // pos is the first index behind the active layer's run. Drawing objects start at index 1, so
  // with runs of 3 and 2 objects and layer 0 active, pos is 1 + 3 = 4.
  std::int64_t pos = 1;
  for (std::int64_t k = 0; k <= d.Actif_Layer; ++k) pos += d.Tab_Layers[k]->nombre_object;
  for (std::int64_t j = 1; j <= d.NbSelected; ++j) {
    const std::int64_t s = d.Liste_Selected[j];
    d.Liste_Objet.Insert(pos, d.Liste_Objet[s]);
    // The insertion at pos has pushed the original from s to s + 1, so that is the slot to remove.
    // With pos 4 and s 6, the object is copied into 4 and then removed from 7. Indices above s end
    // up unchanged, so later entries of an ascending selection still hold.
    d.Liste_Objet.Remove(s + 1);
    d.Objects_Changed();
    // The selection follows the object to its new index, and the next object goes right behind it,
    // which keeps their drawing order.
    d.Liste_Selected[j] = pos;
    pos += 1;
  }
  // The run counts must grow together with the list, because the insertion point above is computed
  // from them.
  d.Tab_Layers[d.Actif_Layer]->nombre_object += d.NbSelected;
  // The layers behind the active one now start later by the number of objects inserted before
  // them.
  for (long k = d.Actif_Layer + 1; k <= d.Tab_Layers.LastIndex(); ++k)
    d.Tab_Layers[k]->first_object += d.NbSelected;
}

// Snapshot, the save that fell due during the action, and the return to the
// arrow when tools are used once.
void ClosingSteps(WDessin& d) {
  // The snapshot comes after the placement, so callers must have put the shape in its layer run
  // first.
  AppendUndo(d);
  if (d.Fl_DoPeriodicSave) d.DoPeriodicSave();
  if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(0);
}

// The parallels drawn with the shape become drawing objects behind it and
// join the selection; with Control (polygon tool) only they remain.
void HandOverParallels(WDessin& d, bool controlRemovesShape) {
  d.Adopt_Preview_Paralleles();
  // The shape must be the first selected object, with its parallels directly behind it up to the
  // end of the list.
  std::int64_t i = d.Liste_Selected[1];
  if (controlRemovesShape && ToolSupport::ControlDown()) {
    d.Liste_Objet.Remove(i);
    d.Objects_Changed();
    d.Dim_Liste -= 1;
    d.Liste_Selected.Remove(1);
    d.NbSelected -= 1;
    // The first parallel has moved into the removed shape's index, so the loop has to start one
    // lower. With the shape at 5 and parallels at 6 and 7, the parallels move to 5 and 6, i
    // becomes 4, and both are selected.
    i -= 1;
  }
  for (std::int64_t k = i + 1; k <= d.Dim_Liste; ++k) d.Selectionne_Objet(k, true);
  d.Fl_DoObjPara = false;
}

// Removes each point equal to the one before it, so that no side has zero
// length.
void RemoveRepeatedPoints(Objet_Dessin& o) {
  // Going from the end keeps the lower indices valid after a removal. Point 0 is never removed: of
  // A, A, B the second A goes. The comparison is exact, so points that are merely close stay.
  for (long k = o.LPointsX.LastIndex(); k >= 1; --k) {
    if (k > o.LPointsX.LastIndex()) continue;
    if (o.LPointsX[k] == o.LPointsX[k - 1] && o.LPointsY[k] == o.LPointsY[k - 1]) {
      o.LPointsX.Remove(k);
      o.LPointsY.Remove(k);
    }
  }
}

// Grows the point list by a copy of its last point and grabs the copy.
void AddMovingPoint(Objet_Dessin& o) {
  // The copy lies on the last point until the pointer moves it. If it never moves, it is a
  // repeated point, which the polygon and spline tools strip when they finish.
  const long m = o.LPointsX.LastIndex();
  o.LPointsX.Append(o.LPointsX[m]);
  o.LPointsY.Append(o.LPointsY[m]);
  o.isModif = true;
  o.x_modif = m + 1;
  o.y_modif = m + 1;
  AddEditSegment(1);
}

void ShowInEditPalette(WDessin& d, const Ref<Objet_Dessin>& o) {
  const Data_Prefs& p = *d.w_Data_Prefs;
  const double scale = o->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                                          d.dx_origine, d.dy_origine, p.fl_invert_Y_axis);
  // A zero, negative or non-finite result leaves the drawing's scale as it was. The rulers divide
  // by this value.
  if (std::isfinite(scale) && scale > 0) d.w_Data_Prefs->echelle = scale;
}

// For an object still at the end of the list and not yet counted in a layer run, so no layer
// figures change. The whole selection is emptied with it.
void DiscardLast(WDessin& d) {
  d.Dim_Liste -= 1;
  d.Liste_Objet.Redim(d.Dim_Liste);
  d.Objects_Changed();
  d.NbSelected = 0;
  d.Liste_Selected.Redim(0);
}

}  // namespace

// Runs at each release of the polygon tools. Tools 24 and 25 use the polygon only as a
// construction line: one release adds the oval or arc beside it, and the next removes the polygon
// and keeps the shape. For the other tools, a release either adds a point or ends the polygon.
void WDessin::DoToolPolygone() {
  Guarded("WDessin:DoToolPolygone", [&] {
    const std::int64_t T = ToolSupport::Tool();
    const Ref<Objet_Dessin> P = Liste_Objet[Liste_Selected[1]];
    // Read before any point is added: 1 means the polygon still has its first two points only.
    const long m = P->LPointsX.LastIndex();

    if ((T == 24 || T == 25) && Fl_Polygone) {
      Attribut_Palette& pal = Attribut_Palette::Current();
      // A click without a drag cancels the construction and returns to tool 0.
      if (P->Taille_Nulle()) {
        Efface_Tab_Attir();
        MMouseDown = 0;
        Fl_Polygone = false;
        Fl_Create = false;
        Liste_Objet.Remove(Liste_Selected[1]);
        Objects_Changed();
        Dim_Liste -= 1;
        NbSelected = 0;
        Liste_Selected.Redim(0);
        ToolSupport::Palette().DoSelectTools(0);
        Update_Mouse_Cursor();
      } else if (m != 1) {
        // Third click: the construction polygon gives way to the shape.
        Efface_Tab_Attir();
        MMouseDown = 0;
        Fl_Polygone = false;
        Dim_Liste -= 1;
        Liste_Objet.Remove(Liste_Selected[1]);
        Objects_Changed();
        NbSelected = 1;
        // The first entry needs no change: with the polygon at 8 and the shape at 9, removing the
        // polygon moves the shape to 8, which entry 1 already names. Only the second entry is
        // dropped.
        Liste_Selected.Remove(2);
        if (Fl_DoObjPara) HandOverParallels(*this, false);
        PlaceInActiveLayer(*this);
        AppendUndo(*this);
        Last_Attirant = 0;
        Last_Attirant2 = 0;
      } else {
        AddMovingPoint(*P);
        const std::int64_t trLine = LocaleInteger(pal.Tr_L_TextField.Text);
        const std::int64_t trFond = LocaleInteger(pal.Tr_F_TextField.Text);
        if (T == 24)
          Add_Oval(0, 0, 0, 0, pal.LSize, pal.LColor, pal.hexColorLine, pal.FColor,
                   pal.hexColorBack, pal.CheckBox1.Value, trLine, trFond);
        else
          Add_Arc(P->LPointsX[0], P->LPointsY[0], 0, 0, 0, 0, pal.LSize, pal.LColor,
                  pal.hexColorLine, pal.FColor, pal.hexColorBack, pal.CheckBox1.Value, false,
                  pal.ArrowBegin->Type > 0, pal.ArrowEnd->Type > 0, trLine, trFond);
        // The shape was added with zero size at the end of the list, so it is found there.
        const Ref<Objet_Dessin> C = Liste_Objet[Dim_Liste];
        PaletteStyle(*C, pal);
        C->isSelected = true;
        C->isModif = true;
        Fl_Create = true;
        // The order matters: the polygon stays first and the shape second, which the next release
        // relies on when it removes the first and keeps the other.
        NbSelected = 2;
        Liste_Selected.Redim(2);
        Liste_Selected[2] = Dim_Liste;
        Last_Attirant = 0;
        Last_Attirant2 = 0;
      }
      return;
    }

    if (Fl_DoubleClick) Fl_Polygone = false;
    // Closing the outline on its first point ends it. The test on m is needed because a single
    // point would equal itself.
    if (m > 0 && P->LPointsX[m] == P->LPointsX[0] && P->LPointsY[m] == P->LPointsY[0])
      Fl_Polygone = false;
    if (ToolSupport::ControlDown()) Fl_Polygone = false;

    if (Fl_Polygone) {
      AddMovingPoint(*P);
      return;
    }

    Efface_Tab_Attir();
    MMouseDown = 0;
    Fl_Create = false;
    // Parallels join the selection before the placement, so they enter the layer run with the
    // shape. The Control key that ended the polygon also drops it here and leaves just the
    // parallels.
    if (Fl_DoObjPara) HandOverParallels(*this, true);
    RemoveRepeatedPoints(*P);
    // The selection can be empty now, if Control removed the shape and no parallel took its place.
    if (NbSelected >= 1) {
      // Read again from the list, since the first selected object may now be a parallel instead of
      // P.
      const Ref<Objet_Dessin> Q = Liste_Objet[Liste_Selected[1]];
      if (!Q->Taille_Nulle()) {
        PlaceInActiveLayer(*this);
        if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = 1;
        ShowInEditPalette(*this, Q);
        Num_Displayed = 1;
        AppendUndo(*this);
      }
    }
    if (Fl_DoPeriodicSave) DoPeriodicSave();
    if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(0);
  });
}

// Fl_Arc tells the two releases of the arc by centre apart: the first replaces the radius line by
// an arc and sets it, the second finishes the arc and clears it. Tools 26 and 27 finish at their
// first release.
void WDessin::DoToolArc() {
  Guarded("WDessin:DoToolArc", [&] {
    const std::int64_t T = ToolSupport::Tool();
    if (Fl_Arc || T == 26 || T == 27) {
      const Ref<Objet_Dessin> last = Liste_Objet[Dim_Liste];
      last->x_modif = 0;
      last->y_modif = 0;
      Fl_Arc = false;
      Efface_Tab_Attir();
      MMouseDown = 0;
      Fl_Create = false;
      if (Fl_DoObjPara) HandOverParallels(*this, false);
      PlaceInActiveLayer(*this);
      ClosingSteps(*this);
      return;
    }

    // First release of the arc by centre: the radius line becomes an arc
    // whose sweep then follows the pointer.
    const Ref<Objet_Dessin> t = Liste_Objet[Dim_Liste];
    const double x0 = t->LPointsX[0];
    const double y0 = t->LPointsY[0];
    const double x1 = t->LPointsX[1];
    const double y1 = t->LPointsY[1];
    const double d = Geometrie::Distance(x0, y0, x1, y1);
    const double a = Geometrie::Angle2Pt(x0, y0, x1, y1);
    // The end points were copied above because the line leaves the list here, before the arc is
    // added.
    DiscardLast(*this);
    // Written as a negation so that a distance that is not a number is refused along with zero.
    if (!(d > 0)) {
      Efface_Tab_Attir();
      MMouseDown = 0;
      Fl_Arc = false;
      Fl_Polygone = false;
      ToolSupport::Palette().DoSelectTools(0);
      Update_Mouse_Cursor();
      return;
    }
    Fl_Arc = true;
    Attribut_Palette& pal = Attribut_Palette::Current();
    // The distance serves as both radii. The factor turns radians into degrees, so an angle of
    // pi/2 is passed as 90, and the sweep starts at 0.
    Add_Arc(x0, y0, d, d, a * 57.29577951308232, 0, pal.LSize, pal.LColor, pal.hexColorLine,
            pal.FColor, pal.hexColorBack, pal.CheckBox1.Value, true, pal.ArrowBegin->Type > 0,
            pal.ArrowEnd->Type > 0, LocaleInteger(pal.Tr_L_TextField.Text),
            LocaleInteger(pal.Tr_F_TextField.Text));
    const Ref<Objet_Dessin> arc = Liste_Objet[Dim_Liste];
    PaletteStyle(*arc, pal);
    arc->x_modif = 2;
    arc->y_modif = 2;
    arc->isModif = true;
    // In click-click mode the gesture stays open between the two clicks, so the press count
    // remains 1.
    if (Module1::fl_ClicClic) MMouseDown = 1;
    Objet_Drag = Dim_Liste;
    // Parallels need both the modifier key and at least one positive offset.
    if (Module1::IsAlt_Option_Command_KeyDown() &&
        (Module1::g_para_DecalIn > 0 || Module1::g_para_DecalOut > 0))
      Fl_DoObjPara = true;
  });
}

// The first release replaces the drawn line by a spline and sets Fl_Polygone. Later releases add
// points until a double click, a closed outline or Control ends the curve.
void WDessin::DoToolSpline() {
  Guarded("WDessin:DoToolSpline", [&] {
    if (!Fl_Polygone) {
      Fl_Arc = false;
      const Ref<Objet_Dessin> t = Liste_Objet[Liste_Selected[1]];
      const double x0 = t->LPointsX[0];
      const double y0 = t->LPointsY[0];
      const double x1 = t->LPointsX[1];
      const double y1 = t->LPointsY[1];
      // Cuts the list just before the line, so anything behind the line goes too.
      Dim_Liste = Liste_Selected[1] - 1;
      Liste_Objet.Redim(Dim_Liste);
      Objects_Changed();
      NbSelected = 0;
      Liste_Selected.Redim(0);
      // A click that hardly moved gives no direction for a curve, so the tool is dropped.
      if (std::fabs(x1 - x0) < 1e-5 && std::fabs(y1 - y0) < 1e-5) {
        ToolSupport::Palette().DoSelectTools(0);
        Update_Mouse_Cursor();
        return;
      }
      Fl_Polygone = true;
      Attribut_Palette& pal = Attribut_Palette::Current();
      Add_Spline(x0, y0, x1, y1, pal.LSize, pal.LColor, pal.hexColorLine, pal.FColor,
                 pal.hexColorBack, pal.CheckBox1.Value, true, pal.ArrowBegin->Type > 0,
                 pal.ArrowEnd->Type > 0, LocaleInteger(pal.Tr_L_TextField.Text),
                 LocaleInteger(pal.Tr_F_TextField.Text));
      const Ref<Objet_Dessin> s = Liste_Objet[Dim_Liste];
      PaletteStyle(*s, pal);
      s->x_modif = 2;
      s->y_modif = 2;
      s->isModif = true;
      AddEditSegment(1);
      Objet_Drag = Dim_Liste;
      return;
    }

    const Ref<Objet_Dessin> s = Liste_Objet[Liste_Selected[1]];
    const long last = s->LPointsX.LastIndex();
    if (Fl_DoubleClick) Fl_Polygone = false;
    if (last > 0 && s->LPointsX[last] == s->LPointsX[0] && s->LPointsY[last] == s->LPointsY[0])
      Fl_Polygone = false;
    if (ToolSupport::ControlDown()) Fl_Polygone = false;
    if (Fl_Polygone) {
      AddMovingPoint(*s);
      return;
    }
    Efface_Tab_Attir();
    MMouseDown = 0;
    Fl_Create = false;
    // last was read before any clean-up: below 2 means fewer than three points, which is discarded
    // like a curve without size.
    if (last < 2 || s->Taille_Nulle()) {
      DiscardLast(*this);
      ToolSupport::Palette().DoSelectTools(0);
      Update_Mouse_Cursor();
      return;
    }
    RemoveRepeatedPoints(*s);
    // The extent is computed after the repeated points are gone and before the undo snapshot.
    s->Min_Max();
    PlaceInActiveLayer(*this);
    ClosingSteps(*this);
  });
}

// The press leaves a plain polygon in the list. The first release that continues the drawing turns
// it into a curve, and later ones extend that curve.
void WDessin::DoToolBezier() {
  Guarded("WDessin:DoToolBezier", [&] {
    if (Liste_Selected.LastIndex() < 1) return;
    const std::int64_t a = Liste_Selected[1];
    if (!Fl_Polygone) return;
    if (Fl_DoubleClick) Fl_Polygone = false;
    if (ToolSupport::ControlDown()) Fl_Polygone = false;

    if (Fl_Polygone) {
      const Ref<Objet_Dessin> o = Liste_Objet[a];
      if (const Ref<Objet_Bezier> curve = o.as<Objet_Bezier>()) {
        curve->AddPoint();
        const long m = curve->mPtsX.LastIndex();
        if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = m - 1;
      } else if (o->Return_type() == 7) {
        // Taken before the moving point is added, so 1 means the polygon had two points and now
        // has three, from which the curve is built.
        const long n = o->LPointsX.LastIndex();
        AddMovingPoint(*o);
        if (n == 1) {
          // The polygon of the first press becomes the curve.
          const Ref<Objet_Bezier> curve = Objet_Dessin::Make<Objet_Bezier>(o);
          curve->CreateFirstPoints(o->LPointsX, o->LPointsY);
          curve->isSelected = true;
          Adopt_Object(curve);
          // The curve takes the polygon's slot, so index a and the selection stay valid.
          Liste_Objet[a] = curve;
          Objects_Changed();
          if (MenuBar::IsChecked("WindowsEdit") && Module1::mEdit_Palette) {
            Module1::mEdit_Palette->PolyEdit = nullptr;
            ShowInEditPalette(*this, curve);
            Module1::mEdit_Palette->SegmentEdit = curve->mPtsX.LastIndex() - 1;
          }
        }
      }
      return;
    }

    Efface_Tab_Attir();
    MMouseDown = 0;
    Fl_Create = false;
    const Ref<Objet_Bezier> curve = Liste_Objet[a].cast<Objet_Bezier>();
    const long m = curve->mPtsX.LastIndex();
    if (m >= 9 && curve->mPtsX[m - 1] == curve->mPtsX[m - 4] &&
        curve->mPtsY[m - 1] == curve->mPtsY[m - 4]) {
      // When the two points compared coincide, the last three entries are cut. With m = 9, points
      // 8 and 5 are compared, and Redim(6) keeps indices 0 to 6. Shorter curves are left alone.
      curve->mPtsX.Redim(m - 3);
      curve->mPtsY.Redim(m - 3);
    }
    PlaceInActiveLayer(*this);
    ClosingSteps(*this);
  });
}

void WDessin::DoToolFreeLine() {
  Guarded("WDessin:DoToolFreeLine", [&] {
    const std::int64_t T = ToolSupport::Tool();
    const Ref<Objet_Dessin> stroke = Liste_Objet[Dim_Liste];

    // Points that add less than about ten square pixels of area go.
    double t = (10 / Coef_Zoom) / Coef_Zoom;
    // The threshold shrinks with the square of the zoom, within limits: 10 at zoom 1, 2.5 at zoom
    // 2, and at zoom 0.5 the 40 is cut to 20.
    if (t > 20) t = 20;
    if (t < 0.1) t = 0.1;
    CheckedArray<double>& X = stroke->LPointsX;
    CheckedArray<double>& Y = stroke->LPointsY;
    // The count before thinning, so the check for a too short stroke below judges what was drawn
    // and not what is left.
    const long n = X.LastIndex();
    for (long b = n; b >= 2; --b) {
      if (b > X.LastIndex()) continue;
      const double dx2 = X[b - 2] - X[b];
      const double dy2 = Y[b - 2] - Y[b];
      const double dx1 = X[b - 1] - X[b];
      const double dy1 = Y[b - 1] - Y[b];
      // The cross product is the area of the parallelogram spanned by three successive points,
      // twice their triangle. For (0,0), (5,0.5), (10,0) it is 5, so at zoom 1 the middle point
      // goes. The first and last points of the stroke always stay.
      if (std::fabs(dx1 * dy2 - dy1 * dx2) < t) {
        X.Remove(b - 1);
        Y.Remove(b - 1);
      }
    }

    if (n < 2) {
      // A stroke of one or two points draws nothing.
      DiscardLast(*this);
      ToolSupport::Palette().DoSelectTools(0);
      Update_Mouse_Cursor();
      UpdateWPictAndRedraw();
      return;
    }
    if (T == 14) {
      // The lasso outline is no drawing object; selecting or moving the
      // points inside it is not built yet, so the selection stays.
      Dim_Liste -= 1;
      Liste_Objet.Redim(Dim_Liste);
      Objects_Changed();
      MMouseDown = 0;
      UpdateWPictAndRedraw();
      return;
    }

    stroke->Min_Max();
    // Shape recognition of the vectorize option belongs to the geometry
    // conversions, not built yet: the stroke stays a polygon.
    Efface_Tab_Attir();
    MMouseDown = 0;
    Fl_Create = false;
    // With nothing selected there is nothing to place, and no undo step is recorded.
    if (NbSelected > 0) {
      PlaceInActiveLayer(*this);
      AppendUndo(*this);
    }
    UpdateWPictAndRedraw();
  });
}
