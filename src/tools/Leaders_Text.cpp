// The leader-text tools (16 with a straight leader, 40 with a spline one):
// the first release starts the shoulder at the leader's end, the next one
// assembles the leader, adds an empty text beside or above the shoulder,
// groups them, files them into the active layer and opens the text editor.
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "tools/LeaderTools.h"
#include "tools/ToolFinish.h"

namespace {

// The arrow head at the start of a line or of a point-list object.
Ref<TArrow> LeaderStartHead(const Ref<Objet_Dessin>& o) {
  // A kind that is neither a line nor a point list gives nullptr, the value AArrow is also handed
  // below to take a head away.
  if (const Ref<Objet_Line> line = o.as<Objet_Line>()) return line->FlecheD;
  if (const Ref<Objet_BasePolygon> poly = o.as<Objet_BasePolygon>()) return poly->FlecheD;
  return nullptr;
}

// Takes one stroke out of the list with no undo step or repaint of its own. Objects behind it move
// down one index, so whichever stroke survives ends up last, where the grouping below looks for
// it.
void DropLeaderStroke(WDessin& d, std::int64_t i) {
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Remove(i);
}

}  // namespace

// Runs at each release, and leader.shoulder tells which one it is. The first release adds the
// shoulder and returns; the second one reads the last two list entries as leader and shoulder, so
// nothing may be appended between the two.
void Leaders::DoToolTextWithLine(WDessin& d, Leader& leader) {
  Guarded("WDessin:DoToolTextWithLine", [&] {
    Attribut_Palette& pal = Attribut_Palette::Current();
    if (!leader.shoulder) {
      const Ref<Objet_Dessin> first = d.Liste_Objet[d.Dim_Liste];
      DocumentEdit(d, DocumentEdit::Quiet).Resize_Selection(0);
      // A press without a drag leaves a leader of no size: it is taken off the list again and the
      // arrow tool chosen, without a shoulder being started.
      if (first->Taille_Nulle()) {
        // Nothing is made: no creation stays pending.
        d.gesture.Fl_Create = false;
        DocumentEdit(d, DocumentEdit::Quiet).Resize_List(d.Dim_Liste - 1);
        d.Objects_Changed();
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        d.Update_Mouse_Cursor();
        return;
      }
      // The leader's end is its last point: a spline leader is created with points 0 to 3, a line
      // with 0 and 1.
      const long p = leader.spline ? 3 : 1;
      const double x = first->LPointsX[p];
      const double y = first->LPointsY[p];
      // From here LeaderTool's overrides report a tool between clicks, which takes the next press
      // for the shoulder.
      leader.shoulder = true;
      DocumentEdit edit(d, DocumentEdit::Quiet);
      // Both points start at the leader's end; point 1 is the one read back as the shoulder's end
      // at the second release.
      d.Add_Line(x, y, x, y,
                 ObjectStyle{.width = Module1::PTTA_LineSize,
                             .lineColour = pal.LColor,
                             .lineHex = pal.hexColorLine,
                             .selected = true});
      const Ref<Objet_Dessin> shoulder = d.Liste_Objet[d.Dim_Liste];
      if (first->Longueur_Objet(1.0) == 0) {
        // The head goes where the leader really starts.
        shoulder->AArrow(LeaderStartHead(first), true, false);
        // Cleared only after the shoulder has been given the head, which is read from this same
        // object.
        first->AArrow(nullptr, true, false);
      }
      shoulder->x_modif = 1;
      shoulder->y_modif = -1;
      shoulder->isModif = true;
      d.gesture.Objet_Drag = d.Dim_Liste;
      if (d.gesture.Fl_ClicClicLocal) d.gesture.MMouseDown = 1;
      return;
    }

    const Ref<Objet_Dessin> shoulder = d.Liste_Objet[d.Dim_Liste];
    const Ref<Objet_Dessin> first = d.Liste_Objet[d.Dim_Liste - 1];
    shoulder->x_modif = 0;
    shoulder->y_modif = 0;
    // Reset before the early return below, so that the next release starts a new leader even when
    // this one came to nothing.
    leader.shoulder = false;
    d.Efface_Tab_Attir();
    d.gesture.MMouseDown = 0;
    // Has to come before the branches below, which mark the remaining strokes as selected.
    d.Deselect_All(true);

    const bool shoulderEmpty = shoulder->Longueur_Objet(1.0) == 0;
    const bool firstEmpty = first->Longueur_Objet(1.0) == 0;
    if (shoulderEmpty && firstEmpty) {
      d.gesture.Fl_Create = false;
      DocumentEdit(d, DocumentEdit::Quiet).Resize_List(d.Dim_Liste - 2);
      d.Objects_Changed();
      return;
    }
    // Read before either stroke is dropped. An empty shoulder still ends at the leader's end, so
    // the point serves in every branch.
    const double ex = shoulder->LPointsX[1];
    const double ey = shoulder->LPointsY[1];
    double sx = 0;
    if (shoulderEmpty || firstEmpty) {
      if (shoulderEmpty) {
        // Without a shoulder the leader's own direction decides the text's side: from x 10 to x
        // 60, sx is 10 and ex 60, so the text goes right.
        sx = first->LPointsX[0];
        DropLeaderStroke(d, d.Dim_Liste);
        first->isSelected = true;
      } else {
        sx = shoulder->LPointsX[0];
        DropLeaderStroke(d, d.Dim_Liste - 1);
        shoulder->isSelected = true;
      }
      // A single stroke is left, so the group below must count two objects, not three.
      // CreateLeader sets the flag again for the next leader.
      leader.spline = false;
    } else if (leader.spline) {
      sx = shoulder->LPointsX[0];
      first->isSelected = true;
      shoulder->isSelected = true;
    } else {
      sx = shoulder->LPointsX[0];
      // The two lines become one open polyline.
      const Ref<Objet_Polygon> poly = Objet_Dessin::Make<Objet_Polygon>();
      poly->Ep_Trait = first->Ep_Trait;
      poly->CLine = first->CLine;
      poly->hexColorLine = first->hexColorLine;
      poly->TrLine = first->TrLine;
      poly->isRempli = false;
      poly->Ech_Obj = d.file.w_Data_Prefs->echelle;
      // Redim takes the last index, so this makes three points: the leader's start, the joint and
      // the shoulder's end.
      poly->LPointsX.Redim(2);
      poly->LPointsY.Redim(2);
      poly->LPointsX[0] = first->LPointsX[0];
      poly->LPointsY[0] = first->LPointsY[0];
      poly->LPointsX[1] = first->LPointsX[1];
      poly->LPointsY[1] = first->LPointsY[1];
      poly->LPointsX[2] = ex;
      poly->LPointsY[2] = ey;
      poly->AArrow(LeaderStartHead(first), true, false);
      poly->Num_Layer = first->Num_Layer;
      poly->Min_Max();
      d.Adopt_Object(poly);
      {
        DocumentEdit edit(d, DocumentEdit::Quiet);
        // Two strokes give way to one polyline, which becomes the last object: a list of 12
        // shrinks to 10 and grows to 11.
        edit.Resize_List(d.Dim_Liste - 2);
        edit.Append_Object(poly);
      }
      d.Objects_Changed();
      poly->isSelected = true;
    }

    // Beside the shoulder's end (type 1), or above the shoulder; a shoulder
    // going right puts the text on its right.
    const bool right = ex > sx;
    const double size = static_cast<double>(Module1::PTTA_TextSize);
    std::int64_t alignment = 0;
    double tx = ex;
    double ty = ey - 2;
    // With sx 150, ex 200, ey 100 and size 12, type 1 puts the text at (205, 104) with alignment
    // 0; another type puts it at (200, 98) with alignment 2. Equal sx and ex count as going left.
    if (Module1::PTTA_Type == 1) {
      alignment = right ? 0 : 2;
      tx = right ? ex + 5 : ex - 5;
      ty = ey + size / 3;
    } else {
      alignment = right ? 2 : 0;
    }
    {
      DocumentEdit edit(d, DocumentEdit::Quiet);
      d.Add_String(QString(), tx, ty,
                   TextFormat{.size = size, .alignment = alignment, .font = Module1::PTTA_TextFont},
                   ObjectStyle{.lineColour = pal.LColor,
                               .lineHex = pal.hexColorLine,
                               .fillColour = pal.FColor,
                               .fillHex = pal.hexColorBack});
    }

    // The text plus its strokes: a spline leader and its shoulder stay two objects, while the
    // other cases have come down to one.
    const std::int64_t count = leader.spline ? 3 : 2;
    d.drawing.Nb_groupe += 1;
    for (std::int64_t k = d.Dim_Liste - count + 1; k <= d.Dim_Liste; ++k) {
      const Ref<Objet_Dessin>& o = d.Liste_Objet[k];
      o->isGrouped = true;
      o->Num_Group.Append(d.drawing.Nb_groupe);
    }
    const std::int64_t firstIndex = d.Dim_Liste - count + 1;
    const Ref<Objet_Dessin> text = d.Liste_Objet[d.Dim_Liste];
    {
      // Text and first stroke change places, so that the text leads the group: leader, shoulder,
      // text becomes text, shoulder, leader. The text reference taken above keeps the object while
      // its slot is overwritten.
      DocumentEdit edit(d, DocumentEdit::Quiet);
      edit.Put_Object(d.Dim_Liste, d.Liste_Objet[firstIndex]);
      edit.Put_Object(firstIndex, text);
      d.Objects_Changed();
      edit.Resize_Selection(count);
      for (std::int64_t k = 1; k <= d.NbSelected; ++k) edit.Select_At(k, firstIndex + k - 1);
    }

    // The index just after the active layer's last object, where the group's first object, the
    // text, is to land. Layers 0 and 1 holding 4 and 3 objects, with layer 1 active, give 8. It is
    // summed before the group is filed, so that only the objects already there count.
    std::int64_t at = 1;
    for (std::int64_t k = 0; k <= d.drawing.Actif_Layer; ++k)
      at += d.drawing.Tab_Layers[k]->nombre_object;
    d.gesture.NumStringEdit = at;
    ToolFinish::PlaceInActiveLayer(d);

    text->isSelected = true;
    d.gesture.Num_Displayed = d.NbSelected;
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
    d.EditString_NoStyled(ex);
  });
}
