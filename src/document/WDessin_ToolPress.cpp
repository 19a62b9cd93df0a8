// The press step of the drawing tools: the common start, the branch of each
// tool, which adds the tool's object at the press point through the factory,
// and the creation tail that leaves the state the drags and the release go
// on from.
#include <QtCore/QLocale>
#include <algorithm>
#include <initializer_list>

#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_RRect.h"
#include "objects/TArrow.h"
#include "objects/THachure.h"
#include "objects/TPointille.h"
#include "palettes/Attribut_Palette.h"
#include "palettes/Edit_Palette.h"
#include "palettes/Tools_Palette.h"
#include "platform/Numbers.h"
#include "ui/Module1_WindowPlacement.h"

using ToolSupport::LocaleInteger;
using ToolSupport::OneOf;

namespace {

std::int64_t LineTransparency(const Attribut_Palette& p) {
  return LocaleInteger(p.Tr_L_TextField.Text);
}
std::int64_t FillTransparency(const Attribut_Palette& p) {
  return LocaleInteger(p.Tr_F_TextField.Text);
}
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
                       Numbers::ValTyped(pal.epHT_TextField.Text));
    }
    o->Affecte_Texture(pal.mType_Texture, Numbers::ValTyped(pal.scale_TextField.Text),
                       Numbers::ValTyped(pal.epHT_TextField.Text));
  }

  Geometrie::CX1 = x;
  Geometrie::CY1 = y;
  Geometrie::FCX1 = x;
  Geometrie::FCY1 = y;
  if (!OneOf(tool, {16, 28, 30, 40})) {
    o->x_modif = 1;
    o->y_modif = 1;
  }
  o->isModif = true;

  if (MenuBar::IsChecked("WindowsEdit") && tool != 12) {
    Edit_Palette::Current().Expand();
    const Data_Prefs& prefs = *w.w_Data_Prefs;
    // The object shows its numbers and answers the scale the drawing takes.
    w.w_Data_Prefs->echelle =
        o->Affiche_Donnees(prefs.unite, Numbers::ToInt64(prefs.unite_Angle), prefs.nb_virgule,
                           w.dx_origine, w.dy_origine, prefs.fl_invert_Y_axis);
    w.Num_Displayed = w.NbSelected;
  }

  // The attribute palette shows the new object's attributes; the script
  // markers and the axis (negative tools), the cut-and-extend stroke and the
  // print area leave it as it is.
  if (tool >= 0 && tool != 12 && !w.fl_drawingPrintArea) o->Affiche_Attributs();

  if (tool != -1001) {
    CheckedArray<std::int64_t> selected = w.Liste_Selected;
    selected.Redim(1);
    selected[1] = w.Dim_Liste;
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Selection(selected, 1);
    if (Module1::IsAlt_Option_Command_KeyDown() && OneOf(tool, {2, 3, 4, 5, 7, 18, 19}) &&
        (Module1::g_para_DecalIn > 0 || Module1::g_para_DecalOut > 0))
      w.Fl_DoObjPara = true;
    w.Num_Displayed = w.NbSelected;
    Edit_Palette::Current().Update_NbSelected(w.Num_Displayed, w.NbSelected);
  } else {
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Add_Selected(w.Dim_Liste);
  }

  w.Objet_Drag = w.Dim_Liste;
  w.WP_nbObj += 1;
  w.WP_NbSelected = 1;
  w.Fl_Create = true;

  if (MenuBar::IsChecked("WindowsCommandLine") && w.Command_Waiting()) {
    QString xText;
    QString yText;
    w.Command_PressTexts(x, y, xText, yText);
    w.Command_SetPoint(xText, yText);
  }
  return true;
}

}  // namespace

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
    if (!Module1::mTools_Palette) throw NilObjectException();
    const std::int64_t tool = Module1::mTools_Palette->Tool_Selected;

    // Only the tools below reach this press; any other number creates
    // nothing and leaves the drawing as it is, and the press ends here so
    // that no drag reaches an existing object.
    if (!OneOf(tool,
               {-1000, -2000, -1001, 41, 2,  4,  11, 18, 3,  19, 20, 21, 5,  22, 23, 24, 6,
                25,    26,    27,    7,  39, 28, 30, 10, 31, 32, 35, 12, 33, 34, 16, 40, 29})) {
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }

    if (tool != -1001) Deselect_All(false);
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
      Add_Polygon(x, y, Pr_LSize, pal.LColor, pal.hexColorLine, pal.FColor, pal.hexColorBack,
                  pal.CheckBox1.Value, false, arrows && StartArrow(pal), arrows && EndArrow(pal),
                  LineTransparency(pal), FillTransparency(pal));
      return added();
    };

    try {
      if (tool == -1000 || tool == -2000) {
        // The marker of a script's request: thin, dark grey, not selected.
        if (tool == -1000)
          Add_Line(x, y, x, y, 0.1, 250, QString(), false, true, true, 100);
        else
          Add_Rect(x, y, x, y, 0.1, 250, QString(), 250, QString(), false, 100, 100);
        added().isSelected = false;
      } else if (tool == -1001) {
        // The mirror axis joins the selection it will mirror.
        Add_Line(x, y, x, y, 0.1, 250, QString(), false, false, false, 100);
        added().isSelected = false;
        added().APointille(true, {40, 10, 1, 10});
      } else if (tool == 41) {
        const std::int64_t lColor = pal.LColor;
        const QString hexLine = pal.hexColorLine;
        const std::int64_t fColor = pal.FColor;
        const QString hexBack = pal.hexColorBack;
        const bool filled = pal.CheckBox1.Value;
        const std::int64_t trLine = LineTransparency(pal);
        const std::int64_t trFond = FillTransparency(pal);
        Add_ComposedLine(Module1::selectedCL, x, y, x, y, lColor, hexLine, fColor, hexBack, filled,
                         trLine, trFond);
        added();
      } else if (OneOf(tool, {2, 4, 11, 18})) {
        const bool startArrow = StartArrow(pal);
        const bool endArrow = EndArrow(pal);
        Add_Line(x, y, x, y, Pr_LSize, pal.LColor, pal.hexColorLine, false, startArrow, endArrow,
                 LineTransparency(pal));
        added().isSelected = true;
        PaletteDash(added(), pal);
        Fl_Create = true;
      } else if (OneOf(tool, {3, 19})) {
        Add_Rect(x, y, x, y, Pr_LSize, pal.LColor, pal.hexColorLine, pal.FColor, pal.hexColorBack,
                 pal.CheckBox1.Value, LineTransparency(pal), FillTransparency(pal));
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
      } else if (OneOf(tool, {20, 21})) {
        Add_RRect(x, y, x, y, 20, 20, Pr_LSize, pal.LColor, pal.hexColorLine, pal.FColor,
                  pal.hexColorBack, pal.CheckBox1.Value, LineTransparency(pal),
                  FillTransparency(pal));
        added().isSelected = true;
        PaletteDash(added(), pal);
        Fl_Create = true;
      } else if (OneOf(tool, {5, 22, 23})) {
        Add_Oval(x, y, x, y, Pr_LSize, pal.LColor, pal.hexColorLine, pal.FColor, pal.hexColorBack,
                 pal.CheckBox1.Value, LineTransparency(pal), FillTransparency(pal));
        added().isSelected = true;
        Fl_Create = true;
        PaletteDash(added(), pal);
      } else if (tool == 24) {
        // The three-point circle collects its points in a polygon first.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        Fl_Polygone = true;
        added().isSelected = false;
        PaletteDash(added(), pal);
      } else if (OneOf(tool, {6, 25})) {
        // The radius line (6) or the chord (25), replaced by the arc later.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        if (tool == 25) Fl_Polygone = true;
        added().isSelected = false;
        if (tool == 25) Fl_Create = true;
        PaletteDash(added(), pal);
      } else if (OneOf(tool, {26, 27})) {
        const bool filled = pal.CheckBox1.Value;
        const bool startArrow = StartArrow(pal);
        const bool endArrow = EndArrow(pal);
        Add_Arc(x, y, 0, 0, 0, 180, pal.LSize, pal.LColor, pal.hexColorLine, pal.FColor,
                pal.hexColorBack, filled, true, startArrow, endArrow, LineTransparency(pal),
                FillTransparency(pal));
        if (tool == 27) added().isSelected = true;
        Fl_Create = true;
        PaletteDash(added(), pal);
      } else if (OneOf(tool, {7, 39})) {
        // A Bezier curve starts as a polygon too; its finisher replaces it.
        AddPalettePolygon(true);
        SecondVertex(added(), x, y);
        Fl_Polygone = true;
        added().isSelected = true;
        PaletteDash(added(), pal);
      } else if (tool == 28) {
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
      } else if (tool == 30) {
        // The pencil's stroke collects its points from the drags.
        Objet_Dessin& o = AddPalettePolygon(true);
        o.isSelected = false;
        o.x_modif = 1;
        o.y_modif = 1;
        PaletteDash(o, pal);
      } else if (OneOf(tool, {10, 31, 32})) {
        // The dimension's base line, a working hairline.
        Add_Line(x, y, x, y, 0.0001, pal.LColor, pal.hexColorLine, false, false, false, 100);
        added().isSelected = false;
        if (tool == 32 && Last_Attirant >= 0 && Last_Attirant <= Dim_Liste &&
            Liste_Objet[Last_Attirant].as<Objet_Arc>()) {
          // An arc gives the angle by itself: the angular dimension starts now.
          DoToolCotation();
          return true;
        }
      } else if (tool == 35) {
        const double width = w_Data_Cote->Cote_LineSize;
        Add_Line(x, y, x, y, width, pal.LColor, pal.hexColorLine, false, true, true, 100);
        added().AArrow(w_Data_Cote->Cote_Fleche, true, true);
        added().isSelected = false;
      } else if (OneOf(tool, {12, 33, 34})) {
        Add_Line(x, y, x, y, 0.0001, pal.LColor, pal.hexColorLine, false, false, false, 100);
        added().isSelected = false;
      } else if (OneOf(tool, {16, 40})) {
        // The leader of a leader text, with the leader tool's own width and
        // arrow head.
        if (!Module1::mTools_Palette) throw NilObjectException();
        Fl_Spline = Module1::mTools_Palette->Tool_Selected == 40;
        if (Fl_Spline) {
          Add_Spline(x, y, x, y, Module1::PTTA_LineSize, pal.LColor, pal.hexColorLine, pal.FColor,
                     pal.hexColorBack, false, false, false, false, 100, 100);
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
          Add_Line(x, y, x, y, Module1::PTTA_LineSize, pal.LColor, pal.hexColorLine, false, false,
                   false, 100);
          Objet_Dessin& o = added();
          o.isSelected = true;
          o.AArrow(Module1::PTTA_Fleche, true, false);
          o.x_modif = 1;
          o.y_modif = 1;
        }
      } else if (tool == 29) {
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

    return CreationTail(*this, tool, x, y);
  });
}
