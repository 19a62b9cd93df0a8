// Action > Convert to lines: every selected shape becomes one line per edge
// of its outline, appended at the end of its layer's run; the shape goes.
#include <algorithm>
#include <vector>

#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/Conversion.h"
#include "tools/ConversionSupport.h"

namespace {

// Groups and dash of the outline's source on the lines made for it.
void PassGroupsAndDash(WDessin& d, const Objet_Dessin& P, std::int64_t first) {
  if (P.isGrouped) {
    for (std::int64_t i = first; i <= d.Dim_Liste; ++i) {
      Objet_Dessin& line = *d.Liste_Objet[i];
      line.isGrouped = true;
      for (long g = 0; g <= P.Num_Group.LastIndex(); ++g) line.Num_Group.Append(P.Num_Group[g]);
    }
  }
  if (P.isPointille && P.SPointille) {
    for (std::int64_t i = first; i <= d.Dim_Liste; ++i)
      d.Liste_Objet[i]->APointille(true, P.SPointille->valeurs.vec());
  }
}

// One line of an outline's (or a texture's) piece, appended with P's width,
// colour and layer, opaque, marked selected.
void Add_PieceLine(WDessin& d, const Objet_Dessin& P, double x1, double y1, double x2, double y2) {
  const std::int64_t before = d.Dim_Liste;
  d.Add_Line(x1, y1, x2, y2,
             ObjectStyle{.width = P.Ep_Trait,
                         .lineColour = P.CLine,
                         .lineHex = P.hexColorLine,
                         .lineOpacity = 100});
  // Add_Line reports its own failure: without a new line nothing is marked.
  if (d.Dim_Liste != before + 1) throw NilObjectException();
  Objet_Dessin& line = *d.Liste_Objet[d.Dim_Liste];
  line.Num_Layer = P.Num_Layer;
  line.CLine = P.CLine;
  line.Min_Max();
  line.isSelected = true;
}

}  // namespace

double Conversion::LinesOf(const Objet_Dessin& o) {
  // The curves' steps never go below 0.001 rad: a full turn, and a pie's
  // two sides, is the most an oval or arc gives.
  constexpr double kMostTurnSteps = 6.2831853071796 / 0.001 + 4;
  if (dynamic_cast<const Objet_Rect*>(&o)) return 4;
  if (dynamic_cast<const Objet_RRect*>(&o) || dynamic_cast<const Objet_Oval*>(&o) ||
      dynamic_cast<const Objet_Arc*>(&o))
    return kMostTurnSteps;
  // A spline's curve takes 40 steps a span before straight runs are thinned.
  if (dynamic_cast<const Objet_Spline*>(&o)) return 40.0 * double(o.LPointsX.Count());
  if (dynamic_cast<const Objet_Polygon*>(&o)) return std::max(0.0, double(o.LPointsX.Count()) - 1);
  if (dynamic_cast<const Objet_ComposedLine*>(&o)) return 1;
  if (const auto* texture = dynamic_cast<const Objet_Texture*>(&o))
    return double(texture->Tabx.Count() / 2);
  return 0;
}

double Conversion::SelectionLines(const WDessin& d) {
  double lines = 0;
  for (std::int64_t n = 1; n <= d.NbSelected && n <= d.Liste_Selected.LastIndex(); ++n) {
    const std::int64_t i = d.Liste_Selected[n];
    if (i >= 1 && i <= d.Liste_Objet.LastIndex()) lines += LinesOf(*d.Liste_Objet[i]);
  }
  return lines;
}

bool Conversion::DoConvertObjectToLines(WDessin& d, std::int64_t index) {
  return Guarded("WDessin:DoConvertObjectToLines", false, [&] {
    if (index < 1 || index > d.Dim_Liste) return false;
    const Ref<Objet_Dessin> obj = d.Liste_Objet[index];
    Ref<Objet_Dessin> P;
    if (obj.as<Objet_Rect>()) {
      P = Geometrie::DoConvertRectToPolygon(obj);
    } else if (obj.as<Objet_RRect>()) {
      P = Geometrie::DoConvertRRectToPolygon(obj);
    } else if (obj.as<Objet_Oval>()) {
      P = Geometrie::DoConvertOvalToPolygon(obj, 0, 6.2831853071796, 0.06);
    } else if (obj.as<Objet_Arc>()) {
      P = Geometrie::DoConvertArcToPolygon(obj);
    } else if (const Ref<Objet_Spline> spline = obj.as<Objet_Spline>()) {
      P = Geometrie::DoConvertSplineToPolygon(spline);
    } else if (obj.as<Objet_Polygon>()) {
      P = obj;
    } else if (obj.as<Objet_ComposedLine>()) {
      // One plain line in its place, not marked selected.
      const Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>(obj);
      line->isSelected = false;
      line->Min_Max();
      d.Adopt_Object(line);
      DocumentEdit(d, DocumentEdit::Quiet).Append_Object(line);
      d.Objects_Changed();
      return true;
    } else if (const Ref<Objet_Texture> texture = obj.as<Objet_Texture>()) {
      const std::int64_t first = d.Dim_Liste + 1;
      for (long j = 0; j <= texture->Tabx.LastIndex(); j += 2)
        Add_PieceLine(d, *texture, texture->Tabx[j], texture->Taby[j], texture->Tabx[j + 1],
                      texture->Taby[j + 1]);
      PassGroupsAndDash(d, *texture, first);
      return true;
    } else {
      return false;
    }
    // A conversion that failed has said so; the shape stays as it is.
    if (!P) return false;
    const std::int64_t first = d.Dim_Liste + 1;
    double x = P->LPointsX[0], y = P->LPointsY[0];
    for (long k = 1; k <= P->LPointsX.LastIndex(); ++k) {
      const double nx = P->LPointsX[k], ny = P->LPointsY[k];
      Add_PieceLine(d, *P, x, y, nx, ny);
      x = nx;
      y = ny;
    }
    PassGroupsAndDash(d, *P, first);
    return true;
  });
}

void Conversion::DoConverttoLines(WDessin& d) {
  Guarded("WDessin:DoConverttoLines", [&] {
    // Refused before anything changes: a line object per edge of an
    // outline of millions of points would take more memory than there is.
    const double lines = SelectionLines(d);
    if (!(lines <= kMaxLines)) {
      Services::instance().Beep();
      Services::instance().ShowMessage(
          Translation::dc_TooManyLines().arg(Numbers::CountOf(lines), Numbers::CountOf(kMaxLines)));
      return;
    }
    DocumentEdit edit(d);
    const std::int64_t last = d.Dim_Liste;
    std::vector<char> gone(static_cast<std::size_t>(last + 1), 0);
    // Downward, so that the new lines, appended at the end, are never visited.
    for (std::int64_t n = last; n >= 1; --n) {
      const Ref<Objet_Dessin> obj = d.Liste_Objet[n];
      if (!obj->isSelected) continue;
      if (Conversion::DoConvertObjectToLines(d, n)) {
        gone[static_cast<std::size_t>(n)] = 1;
      } else if (!obj.as<Objet_Line>()) {
        obj->isSelected = false;
        edit.Deselected(n);
      }
    }
    Conversion::RemoveMarked(edit, gone, true);
    // The new lines join their layers' runs, after the objects already there.
    const std::int64_t s = d.ObjetsHierarchises();
    if (s < d.Dim_Liste) d.Hierarchise_Objets(s + 1);
    d.Rebuild_SelectedListe();
    edit.Selection_Changed();
    d.gesture.Num_Displayed = d.NbSelected;
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.NbSelected, d.NbSelected);
    // Even with nothing converted the command is one step.
    edit.Objects_Changed();
  });
}
