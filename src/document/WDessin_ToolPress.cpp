// The press step of the drawing tools: the common start, the tool's
// creation step (its row's), which adds the tool's object at the press point
// through the factory, and the creation tail that leaves the state the drags
// and the release go on from.
#include <algorithm>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/ToolSteps.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_BasePolygon.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"

namespace {

bool StartArrow(const Attribut_Palette& p) { return p.ArrowBegin->Type > 0; }
bool EndArrow(const Attribut_Palette& p) { return p.ArrowEnd->Type > 0; }

// The palette's dash pattern, when its first value asks for one; a first
// value of 0 or less is a continuous line.
void PaletteDash(Objet_Dessin& o, const Attribut_Palette& p) {
  const CheckedArray<double>& values = p.DottedLine->valeurs;
  if (values.Count() >= 1 && values[0] > 0) o.APointille(true, values.vec());
}

// The steps every creation of the press ends with, on the object just added
// (the last of the list).
bool CreationTail(WDessin& w, Tool::Id tool, const ToolSteps::Steps& steps, double x, double y) {
  Attribut_Palette& pal = Attribut_Palette::Current();
  const Ref<Objet_Dessin> o = w.Liste_Objet[w.Dim_Liste];

  // Hatch and texture, for the shapes that can carry them.
  if (!w.display.fl_drawingPrintArea &&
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

  w.gesture.Drag_Points.Pivot_x = x;
  w.gesture.Drag_Points.Pivot_y = y;
  w.gesture.Drag_Points.FCX1 = x;
  w.gesture.Drag_Points.FCY1 = y;
  if (!steps.keepsHandle) {
    o->x_modif = 1;
    o->y_modif = 1;
  }
  o->isModif = true;

  if (DocumentHost::instance().IsMenuChecked("WindowsEdit") && !steps.workingStroke) {
    Edit_Palette::Current().Expand();
    const Data_Prefs& prefs = *w.file.w_Data_Prefs;
    // The object shows its numbers and answers the scale the drawing takes.
    w.file.w_Data_Prefs->echelle =
        o->Affiche_Donnees(prefs.unite, Numbers::ToInt64(prefs.unite_Angle), prefs.nb_virgule,
                           w.display.dx_origine, w.display.dy_origine, prefs.fl_invert_Y_axis);
    w.gesture.Num_Displayed = w.NbSelected;
  }

  // The attribute palette shows the new object's attributes; the script
  // markers and the axis (negative tools), the cut-and-extend stroke, the
  // print area and a dimension's base or measuring line, which go at the
  // release, leave it as it is: their hairline width and the dimension's
  // heads would pass to the next shape drawn.
  if (Tool::Number(tool) >= 0 && !steps.workingStroke && !steps.keepsAttributes &&
      !w.display.fl_drawingPrintArea)
    o->Affiche_Attributs();

  if (!steps.joinsSelection) {
    CheckedArray<std::int64_t> selected = w.Liste_Selected;
    selected.Redim(1);
    selected[1] = w.Dim_Liste;
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Selection(selected, 1);
    if (Keys::IsAlt_Option_Command_KeyDown() && Tool::Has(tool, Tool::DrawsWithParallels) &&
        (Module1::g_para_DecalIn > 0 || Module1::g_para_DecalOut > 0))
      w.Active_Tool().Parallels().Fl_DoObjPara = true;
    w.gesture.Num_Displayed = w.NbSelected;
    Edit_Palette::Current().Update_NbSelected(w.gesture.Num_Displayed, w.NbSelected);
  } else {
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Add_Selected(w.Dim_Liste);
  }

  w.gesture.Objet_Drag = w.Dim_Liste;
  w.Object_Started();
  w.gesture.Fl_Create = true;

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
  const Data_Prefs& prefs = *file.w_Data_Prefs;
  double c = 0;
  double f = 0;
  Module1::Calcul_Coef_Ech_LUnite(c, f, prefs.unite, prefs.echelle, false);
  const double X = (x - display.dx_origine) * c * f;
  const double Y =
      prefs.fl_invert_Y_axis ? -(y - display.dy_origine) * c * f : (y - display.dy_origine) * c * f;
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

Objet_Dessin& ToolSteps::Creation::Added() const {
  if (w.Dim_Liste <= before) throw NoNewObject();
  return *w.Liste_Objet[w.Dim_Liste];
}

Objet_Dessin& ToolSteps::Creation::AddPalettePolygon(bool arrows) const {
  ObjectStyle style = palette;
  style.arrowAtStart = arrows && palette.arrowAtStart;
  style.arrowAtEnd = arrows && palette.arrowAtEnd;
  w.Add_Polygon(x, y, style);
  return Added();
}

void ToolSteps::Creation::Dash(Objet_Dessin& o) const { PaletteDash(o, pal); }

void ToolSteps::Creation::SecondVertex(Objet_Dessin& o) const {
  o.LPointsX.Append(x);
  o.LPointsY.Append(y);
}

bool WDessin::ClicWithDraw(const Geometrie::SnapPoint& at) {
  return Guarded("WDessin:ClicWithDraw", false, [&]() -> bool {
    const double x = at.x - display.deltax;
    const double y = at.y - display.deltay;
    Active_Tool().Parallels().Fl_DoObjPara = false;
    Attribut_Palette& pal = Attribut_Palette::Current();
    gesture.Pr_LSize = pal.LSize;
    // The attribute palette's style, taken once for whatever this press adds.
    const ObjectStyle palette = Style_FromAttributes();
    if (!Module1::mTools_Palette) throw NilObjectException();
    const Tool::Id tool = Module1::mTools_Palette->Tool_Selected;

    // Only the tools with a creation step reach this press; any other number
    // creates nothing and leaves the drawing as it is, and the press ends
    // here so that no drag reaches an existing object.
    const ToolSteps::Steps* steps = Active_Tool().Steps();
    if (!steps || !steps->create) {
      gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }

    if (!steps->joinsSelection) Deselect_All(false);
    gesture.Objet_Drag = 1;
    ToolSteps::Creation creation{*this, tool, x, y, palette, pal, Dim_Liste};
    try {
      // The shape the press starts is added mid-gesture: no step, no notice.
      DocumentEdit gesture(*this, DocumentEdit::Quiet);
      if (steps->create(creation) == ToolSteps::Then::Done) return true;
    } catch (const ToolSteps::NoNewObject&) {
      gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }

    const bool created = CreationTail(*this, tool, *steps, x, y);
    // The palette opens for what is being drawn.
    if (Tool::Number(tool) >= 0 && !steps->workingStroke && !display.fl_drawingPrintArea)
      Tools_Palette_Calls::instance().Attribut_Palette_Expand();
    return created;
  });
}
