// The press step of the drawing tools: the common start, the branch of each
// tool, which adds the tool's object at the press point through the factory,
// and the creation tail that leaves the state the drags and the release go
// on from.
#include <algorithm>
#include <initializer_list>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_RRect.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"

using ToolSupport::OneOf;

namespace {

bool StartArrow(const Attribut_Palette& p) { return p.ArrowBegin->Type > 0; }
bool EndArrow(const Attribut_Palette& p) { return p.ArrowEnd->Type > 0; }

// The palette's dash pattern, when its first value asks for one; a first
// value of 0 or less is a continuous line.
void PaletteDash(Objet_Dessin& o, const Attribut_Palette& p) {
  const CheckedArray<double>& values = p.DottedLine->valeurs;
  if (values.Count() >= 1 && values[0] > 0) o.APointille(true, values.vec());
}

// Raised when a factory call added no object (it has reported why).
struct NoNewObject {};

// Appends the press point as the second vertex of a new polygon.
void SecondVertex(Objet_Dessin& o, double x, double y) {
  o.LPointsX.Append(x);
  o.LPointsY.Append(y);
}

// The steps every creation of the press ends with, on the object just added
// (the last of the list).
bool CreationTail(WDessin& w, std::int64_t tool, double x, double y) {
  Attribut_Palette& pal = Attribut_Palette::Current();
  const Ref<Objet_Dessin> o = w.Liste_Objet[w.Dim_Liste];

  // Hatch and texture, for the shapes that can carry them.
  if (!w.fl_drawingPrintArea &&
      (o.as<Objet_4Poignees>() || o.as<Objet_BasePolygon>() || o.as<Objet_Arc>())) {
    if (!pal.mType_Hatch) {
      o->Affecte_Hatch(0, 0, 0, 0, 0, 0, 0);
    } else {
      const THachure& h = *pal.mType_Hatch;
      o->Affecte_Hatch(h.Angle1, h.Space1, h.Space2, h.Angle2, h.Space3, h.Space4,
                       pal.PatternWidth());
    }
    o->Affecte_Texture(pal.mType_Texture, pal.PatternScale(), pal.PatternWidth());
  }

  Geometrie::Pivot_x = x;
  Geometrie::Pivot_y = y;
  Geometrie::FCX1 = x;
  Geometrie::FCY1 = y;
  if (!OneOf(tool,
             {Tool::TextWithLine, Tool::RegularPolygon, Tool::Pencil, Tool::TextWithSpline})) {
    o->x_modif = 1;
    o->y_modif = 1;
  }
  o->isModif = true;

  if (DocumentHost::instance().IsMenuChecked("WindowsEdit") && tool != Tool::CutExtend) {
    Edit_Palette::Current().Expand();
    const Data_Prefs& prefs = *w.w_Data_Prefs;
    // The object shows its numbers and answers the scale the drawing takes.
    w.w_Data_Prefs->echelle =
        o->Affiche_Donnees(prefs.unite, Numbers::ToInt64(prefs.unite_Angle), prefs.nb_virgule,
                           w.dx_origine, w.dy_origine, prefs.fl_invert_Y_axis);
    w.Num_Displayed = w.NbSelected;
  }

  // The attribute palette shows the new object's attributes; the script
  // markers and the axis (negative tools), the cut-and-extend stroke, the
  // print area and a dimension's base or measuring line, which go at the
  // release, leave it as it is: their hairline width and the dimension's
  // heads would pass to the next shape drawn.
  if (tool >= 0 && tool != Tool::CutExtend && !w.fl_drawingPrintArea &&
      !OneOf(tool, {Tool::DimensionSingle, Tool::DimensionMultiple, Tool::DimensionAngular,
                    Tool::Measure}))
    o->Affiche_Attributs();

  if (tool != Tool::SymmetryAxis) {
    CheckedArray<std::int64_t> selected = w.Liste_Selected;
    selected.Redim(1);
    selected[1] = w.Dim_Liste;
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Selection(selected, 1);
    if (Keys::IsAlt_Option_Command_KeyDown() &&
        OneOf(tool, {Tool::Line, Tool::Rect, Tool::LineFromCentre, Tool::Oval, Tool::Polygon,
                     Tool::ConstrainedLineFromCentre, Tool::RectFromCentre}) &&
        (Module1::g_para_DecalIn > 0 || Module1::g_para_DecalOut > 0))
      w.Fl_DoObjPara = true;
    w.Num_Displayed = w.NbSelected;
    Edit_Palette::Current().Update_NbSelected(w.Num_Displayed, w.NbSelected);
  } else {
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Add_Selected(w.Dim_Liste);
  }

  w.Objet_Drag = w.Dim_Liste;
  w.Object_Started();
  w.Fl_Create = true;

  if (DocumentHost::instance().IsMenuChecked("WindowsCommandLine") && w.Command_Waiting()) {
    QString xText;
    QString yText;
    w.Command_PressTexts(x, y, xText, yText);
    w.Command_SetPoint(xText, yText);
  }
  return true;
}

}  // namespace

ObjectStyle WDessin::Style_FromAttributes() const {
  const Attribut_Palette& pal = Attribut_Palette::Current();
  ObjectStyle style;
  style.width = pal.LSize;
  style.lineColour = pal.LColor;
  style.lineHex = pal.hexColorLine;
  style.fillColour = pal.FColor;
  style.fillHex = pal.hexColorBack;
  style.filled = pal.CheckBox1.Value;
  style.lineOpacity = pal.LineOpacity();
  style.fillOpacity = pal.FillOpacity();
  // A palette without its arrow heads gives none.
  style.arrowAtStart = pal.ArrowBegin && StartArrow(pal);
  style.arrowAtEnd = pal.ArrowEnd && EndArrow(pal);
  return style;
}

void WDessin::Command_PressTexts(double x, double y, QString& xText, QString& yText) const {
  const Data_Prefs& prefs = *w_Data_Prefs;
  double c = 0;
  double f = 0;
  Module1::Calcul_Coef_Ech_LUnite(c, f, prefs.unite, prefs.echelle, false);
  const double X = (x - dx_origine) * c * f;
  const double Y = prefs.fl_invert_Y_axis ? -(y - dy_origine) * c * f : (y - dy_origine) * c * f;
  xText.clear();
  yText.clear();
  if (prefs.unite > -4) {
    xText = Module1::rtoa(X, prefs.nb_virgule, false);
    yText = Module1::rtoa(Y, prefs.nb_virgule, false);
  } else if (prefs.unite == -4) {
    xText = Module1::DecimalToFractionalFeet(X, prefs.frac_Denominator, false);
    yText = Module1::DecimalToFractionalFeet(Y, prefs.frac_Denominator, false);
  } else if (prefs.unite == -5) {
    xText = Module1::DecimalToFractionalFeet(X, prefs.frac_Denominator, true);
    yText = Module1::DecimalToFractionalFeet(Y, prefs.frac_Denominator, true);
  }
}

bool WDessin::ClicWithDraw() {
  return Guarded("WDessin:ClicWithDraw", false, [&]() -> bool {
    const double x = Geometrie::M_x - deltax;
    const double y = Geometrie::M_y - deltay;
    Fl_DoObjPara = false;
    Attribut_Palette& pal = Attribut_Palette::Current();
    Pr_LSize = pal.LSize;
    // The attribute palette's style, taken once for whatever this press adds.
    const ObjectStyle palette = Style_FromAttributes();
    if (!Module1::mTools_Palette) throw NilObjectException();
    const std::int64_t tool = Module1::mTools_Palette->Tool_Selected;

    // Only the tools below reach this press; any other number creates
    // nothing and leaves the drawing as it is, and the press ends here so
    // that no drag reaches an existing object.
    if (!OneOf(tool, {Tool::LineInput,
                      Tool::RectangleInput,
                      Tool::SymmetryAxis,
                      Tool::ComposedLine,
                      Tool::Line,
                      Tool::LineFromCentre,
                      Tool::ConstrainedLine,
                      Tool::ConstrainedLineFromCentre,
                      Tool::Rect,
                      Tool::RectFromCentre,
                      Tool::RoundRect,
                      Tool::RoundRectFromCentre,
                      Tool::Oval,
                      Tool::CircleDiameter,
                      Tool::CircleRadius,
                      Tool::Circle3Points,
                      Tool::ArcCentreRadius,
                      Tool::Arc3Points,
                      Tool::ArcDiameter,
                      Tool::ArcEllipse,
                      Tool::Polygon,
                      Tool::Bezier,
                      Tool::RegularPolygon,
                      Tool::Pencil,
                      Tool::DimensionSingle,
                      Tool::DimensionMultiple,
                      Tool::DimensionAngular,
                      Tool::Measure,
                      Tool::CutExtend,
                      Tool::Chamfer,
                      Tool::Fillet,
                      Tool::TextWithLine,
                      Tool::TextWithSpline,
                      Tool::Spline})) {
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }

    if (tool != Tool::SymmetryAxis) Deselect_All(false);
    Objet_Drag = 1;

    // The object the branch has just added. A factory that failed has
    // reported it and added nothing: the press then ends without touching
    // the object that was last before it.
    const std::int64_t before = Dim_Liste;
    auto added = [&]() -> Objet_Dessin& {
      if (Dim_Liste <= before) throw NoNewObject();
      return *Liste_Objet[Dim_Liste];
    };

    // Polygons (and the shapes that start as one) take the palette's
    // attributes, with its arrow heads unless told otherwise; not selected.
    auto AddPalettePolygon = [&](bool arrows) -> Objet_Dessin& {
      ObjectStyle style = palette;
      style.arrowAtStart = arrows && palette.arrowAtStart;
      style.arrowAtEnd = arrows && palette.arrowAtEnd;
      Add_Polygon(x, y, style);
      return added();
    };

    try {
      // The shape the press starts is added mid-gesture: no step, no notice.
      DocumentEdit gesture(*this, DocumentEdit::Quiet);
      if (tool == Tool::LineInput || tool == Tool::RectangleInput) {
        // The marker of a script's request: thin, dark grey, not selected.
        if (tool == Tool::LineInput)
          Add_Line(x, y, x, y,
                   ObjectStyle{
                       .width = 0.1, .lineColour = 250, .arrowAtStart = true, .arrowAtEnd = true});
        else
          Add_Rect(x, y, x, y, ObjectStyle{.width = 0.1, .lineColour = 250, .fillColour = 250});
        added().isSelected = false;
      } else if (tool == Tool::SymmetryAxis) {
        // The mirror axis joins the selection it will mirror.
        Add_Line(x, y, x, y, ObjectStyle{.width = 0.1, .lineColour = 250});
        added().isSelected = false;
        added().APointille(true, {40, 10, 1, 10});
      } else if (tool == Tool::ComposedLine) {
        Add_ComposedLine(Module1::selectedCL, x, y, x, y, palette);
        added();
      } else if (OneOf(tool, {Tool::Line, Tool::LineFromCentre, Tool::ConstrainedLine,
                              Tool::ConstrainedLineFromCentre})) {
        Add_Line(x, y, x, y, palette);
        added().isSelected = true;
        PaletteDash(added(), pal);
        Fl_Create = true;
      } else if (OneOf(tool, {Tool::Rect, Tool::RectFromCentre})) {
        Add_Rect(x, y, x, y, palette);
        added().isSelected = true;
        PaletteDash(added(), pal);
        Fl_Create = true;
        if (fl_drawingPrintArea) {
          // The print area's frame: dashed, width 4, never filled or selected.
          Objet_Dessin& frame = added();
          frame.isSelected = false;
          frame.Ep_Trait = 4;
          frame.APointille(true, {4, 4});
          frame.isRempli = false;
        }
      } else if (OneOf(tool, {Tool::RoundRect, Tool::RoundRectFromCentre})) {
        Add_RRect(x, y, x, y, 20, 20, palette);
        added().isSelected = true;
        PaletteDash(added(), pal);
        Fl_Create = true;
      } else if (OneOf(tool, {Tool::Oval, Tool::CircleDiameter, Tool::CircleRadius})) {
        Add_Oval(x, y, x, y, palette);
        added().isSelected = true;
        Fl_Create = true;
        PaletteDash(added(), pal);
      } else if (tool == Tool::Circle3Points) {
        // The three-point circle collects its points in a polygon first.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        Fl_Polygone = true;
        added().isSelected = false;
        PaletteDash(added(), pal);
      } else if (OneOf(tool, {Tool::ArcCentreRadius, Tool::Arc3Points})) {
        // The radius line (6) or the chord (25), replaced by the arc later.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        if (tool == Tool::Arc3Points) Fl_Polygone = true;
        added().isSelected = false;
        if (tool == Tool::Arc3Points) Fl_Create = true;
        PaletteDash(added(), pal);
      } else if (OneOf(tool, {Tool::ArcDiameter, Tool::ArcEllipse})) {
        ObjectStyle style = palette;
        style.selected = true;
        Add_Arc(x, y, 0, 0, 0, 180, style);
        if (tool == Tool::ArcEllipse) added().isSelected = true;
        Fl_Create = true;
        PaletteDash(added(), pal);
      } else if (OneOf(tool, {Tool::Polygon, Tool::Bezier})) {
        // A Bezier curve starts as a polygon too; its finisher replaces it.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        Fl_Polygone = true;
        added().isSelected = true;
        PaletteDash(added(), pal);
      } else if (tool == Tool::RegularPolygon) {
        // All the vertices of the regular polygon at the press point; its
        // Modifie rebuilds the whole shape while x_modif = y_modif = -2. A
        // count below 3 (a script can write one) has no shape: 3 at least.
        const std::int64_t n = std::max<std::int64_t>(3, regPoly_nbSides);
        Objet_Dessin& o = AddPalettePolygon(false);
        o.LPointsX.Redim(static_cast<long>(n));
        o.LPointsY.Redim(static_cast<long>(n));
        for (long i = 1; i <= static_cast<long>(n); ++i) {
          o.LPointsX[i] = x;
          o.LPointsY[i] = y;
        }
        o.x_modif = -2;
        o.y_modif = -2;
        o.isSelected = true;
        PaletteDash(o, pal);
        if (regPoly_modeDrawing == 2) o.Modifie(x, y);
      } else if (tool == Tool::Pencil) {
        // The pencil's stroke collects its points from the drags.
        Objet_Dessin& o = AddPalettePolygon(true);
        o.isSelected = false;
        o.x_modif = 1;
        o.y_modif = 1;
        PaletteDash(o, pal);
      } else if (OneOf(tool,
                       {Tool::DimensionSingle, Tool::DimensionMultiple, Tool::DimensionAngular})) {
        // The dimension's base line, a working hairline.
        Add_Line(
            x, y, x, y,
            ObjectStyle{
                .width = 0.0001, .lineColour = palette.lineColour, .lineHex = palette.lineHex});
        added().isSelected = false;
        if (tool == Tool::DimensionAngular && Last_Attirant >= 0 && Last_Attirant <= Dim_Liste &&
            Liste_Objet[Last_Attirant].as<Objet_Arc>()) {
          // An arc gives the angle by itself: the angular dimension starts now.
          DoToolCotation();
          return true;
        }
      } else if (tool == Tool::Measure) {
        const double width = w_Data_Cote->Cote_LineSize;
        Add_Line(x, y, x, y,
                 ObjectStyle{.width = width,
                             .lineColour = palette.lineColour,
                             .lineHex = palette.lineHex,
                             .arrowAtStart = true,
                             .arrowAtEnd = true});
        added().AArrow(w_Data_Cote->Cote_Fleche, true, true);
        added().isSelected = false;
      } else if (OneOf(tool, {Tool::CutExtend, Tool::Chamfer, Tool::Fillet})) {
        Add_Line(
            x, y, x, y,
            ObjectStyle{
                .width = 0.0001, .lineColour = palette.lineColour, .lineHex = palette.lineHex});
        added().isSelected = false;
      } else if (OneOf(tool, {Tool::TextWithLine, Tool::TextWithSpline})) {
        // The leader of a leader text, with the leader tool's own width and
        // arrow head.
        if (!Module1::mTools_Palette) throw NilObjectException();
        Fl_Spline = Module1::mTools_Palette->Tool_Selected == Tool::TextWithSpline;
        if (Fl_Spline) {
          Add_Spline(x, y, x, y,
                     ObjectStyle{.width = Module1::PTTA_LineSize,
                                 .lineColour = palette.lineColour,
                                 .lineHex = palette.lineHex,
                                 .fillColour = palette.fillColour,
                                 .fillHex = palette.fillHex});
          Objet_Dessin& o = added();
          o.LPointsX.Redim(3);
          o.LPointsY.Redim(3);
          o.LPointsX[2] = x;
          o.LPointsY[2] = y;
          o.LPointsX[3] = x;
          o.LPointsY[3] = y;
          o.isSelected = true;
          o.AArrow(Module1::PTTA_Fleche, true, false);
          o.x_modif = 3;
          o.y_modif = 3;
        } else {
          Add_Line(x, y, x, y,
                   ObjectStyle{.width = Module1::PTTA_LineSize,
                               .lineColour = palette.lineColour,
                               .lineHex = palette.lineHex});
          Objet_Dessin& o = added();
          o.isSelected = true;
          o.AArrow(Module1::PTTA_Fleche, true, false);
          o.x_modif = 1;
          o.y_modif = 1;
        }
      } else if (tool == Tool::Spline) {
        // The spline's first segment, as a polygon the spline finisher reads.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        Fl_Polygone = false;
        Fl_Arc = true;
        added().isSelected = true;
        PaletteDash(added(), pal);
      }
    } catch (const NoNewObject&) {
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }

    const bool created = CreationTail(*this, tool, x, y);
    // The palette opens for what is being drawn.
    if (tool >= 0 && !OneOf(tool, {Tool::CutExtend, Tool::Parallels, Tool::Hand}) &&
        !fl_drawingPrintArea)
      Tools_Palette_Calls::instance().Attribut_Palette_Expand();
    return created;
  });
}
