// A chain of linear dimensions: each further press adds the next link, from
// the chain's nearer end to the press's foot on the chain's line, with its
// extension line (along the isometric axes on an isometric grid); the
// chain's end groups every link with one undo step.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"

using Dimension::Segment;

namespace {

// The plain construction: the link through DoLigneCote, then its extension
// line from the chain's line towards the press.
void PlainLink(WDessin& d, double mx, double my) {
  Dimension::State& ds = Dimension::Of(d);
  const Data_Cote& C = *d.file.w_Data_Cote;
  const std::int64_t L1 = C.Cote_L1, L2 = C.Cote_L2, L3 = C.Cote_L3;
  const bool fixed = C.Cote_L2Fixed;
  // The tests are exact, so the slanted case below gets a slope that is neither zero nor infinite
  // and can divide by both the x difference and m.
  if (ds.Clic_x1 == ds.Clic_x2) {
    // Exchanges the ends when the press is nearer end 1, so the link starts from end 2. With ends
    // at 0 and 50, a press at 80 gives the link 50 to 80, and a following one at -20 gives 0 to
    // -20.
    if (std::abs(my - ds.Clic_y2) > std::abs(my - ds.Clic_y1)) std::swap(ds.Clic_y1, ds.Clic_y2);
    const double fx = ds.Clic_x2, fy = my;
    Dimension::DoLigneCote(d, fx, fy, ds.Clic_x2, ds.Clic_y2, fx, fy, true, true, QString());
    const double bx = ds.Clic_x2;
    if (!fixed) {
      // The line starts L1 beyond the chain on the side away from the press and stops L3 short of
      // it: with bx 100, L1 5, L3 3 and a press at 40 it runs from 105 to 43.
      const double s = mx <= bx ? 1 : -1;
      Dimension::AddExtension(
          d, Segment{bx + s * static_cast<double>(L1), my, mx + s * static_cast<double>(L3), my});
    } else if (!(L1 + L2 < 1)) {
      // A fixed length ignores how far the press is and keeps only its side: with bx 100, L1 5 and
      // L2 20 it runs 105 to 80 for a press on the left, 120 to 95 on the right.
      if (mx < ds.Clic_x1)
        Dimension::AddExtension(
            d, Segment{bx + static_cast<double>(L1), my, bx - static_cast<double>(L2), my});
      else
        Dimension::AddExtension(
            d, Segment{bx + static_cast<double>(L2), my, bx - static_cast<double>(L1), my});
    }
    ds.Clic_y2 = my;
  } else if (ds.Clic_y1 == ds.Clic_y2) {
    if (std::abs(mx - ds.Clic_x2) > std::abs(mx - ds.Clic_x1)) std::swap(ds.Clic_x1, ds.Clic_x2);
    const double fx = mx, fy = ds.Clic_y2;
    Dimension::DoLigneCote(d, fx, fy, ds.Clic_x2, ds.Clic_y2, fx, fy, true, true, QString());
    const double by = ds.Clic_y2;
    if (!fixed) {
      const double s = my <= by ? 1 : -1;
      Dimension::AddExtension(
          d, Segment{mx, by + s * static_cast<double>(L1), mx, my + s * static_cast<double>(L3)});
    } else if (!(L1 + L2 < 1)) {
      if (my < ds.Clic_y1)
        Dimension::AddExtension(
            d, Segment{mx, by + static_cast<double>(L1), mx, by - static_cast<double>(L2)});
      else
        Dimension::AddExtension(
            d, Segment{mx, by + static_cast<double>(L2), mx, by - static_cast<double>(L1)});
    }
    ds.Clic_x2 = mx;
  } else {
    const double theta = Geometrie::Angle2Pt(ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2);
    const double nx = std::sin(theta), ny = -std::cos(theta);
    const double m = (ds.Clic_y2 - ds.Clic_y1) / (ds.Clic_x2 - ds.Clic_x1);
    const double b = ds.Clic_y1 - m * ds.Clic_x1;
    // The foot is where the chain's line y = m x + b meets its perpendicular through the press, y
    // = c - x / m. For a chain from (0, 0) to (10, 10) and a press at (30, 10), c is 40 and the
    // foot (20, 20).
    const double c = my + mx / m;
    const double fx = (c - b) / (m + 1 / m);
    const double fy = m * fx + b;
    if (Geometrie::Distance(ds.Clic_x2, ds.Clic_y2, fx, fy) >
        Geometrie::Distance(ds.Clic_x1, ds.Clic_y1, fx, fy)) {
      std::swap(ds.Clic_x1, ds.Clic_x2);
      std::swap(ds.Clic_y1, ds.Clic_y2);
    }
    Dimension::DoLigneCote(d, fx, fy, ds.Clic_x2, ds.Clic_y2, fx, fy, true, true, QString());
    ds.Clic_x2 = fx;
    ds.Clic_y2 = fy;
    const double E = Geometrie::Dist_Point_Line(mx, my, ds.Clic_x1, ds.Clic_y1, fx, fy);
    const double tx = fx + static_cast<double>(L1) * nx, ty = fy + static_cast<double>(L1) * ny;
    const double e = fixed ? static_cast<double>(L2) : E - static_cast<double>(L3);
    if (L1 + L2 > 0 || !fixed) {
      // This finds the press's side of the chain: with E 40 and L1 5, the point L1 along n is 45
      // from the press when n points away from it and 35 when n points to it.
      if (Geometrie::Distance(tx, ty, mx, my) > E)
        Dimension::AddExtension(d, Segment{tx, ty, fx - e * nx, fy - e * ny});
      else
        Dimension::AddExtension(
            d, Segment{fx - static_cast<double>(L1) * nx, fy - static_cast<double>(L1) * ny,
                       fx + e * nx, fy + e * ny});
    }
  }
}

// The isometric construction: value text, link and extension line along the
// isometric axes. False for a chain along x, which has no isometric link.
bool IsometricLink(WDessin& d, double mx, double my, double k, double f, const QString& suffix) {
  Dimension::State& ds = Dimension::Of(d);
  Dimension::IsoLink link;
  if (!Dimension::IsoChainLink(d, ds.Clic_x1, ds.Clic_y1, ds.Clic_x2, ds.Clic_y2, mx, my, link))
    return false;
  // The link was computed from the exchanged ends, so the state must follow before the text is
  // placed from end 2.
  if (link.swap) {
    if (!link.vertical) std::swap(ds.Clic_x1, ds.Clic_x2);
    std::swap(ds.Clic_y1, ds.Clic_y2);
  }
  const Data_Cote& C = *d.file.w_Data_Cote;
  const double TS = static_cast<double>(C.Cote_TextSize);
  // Tolerance mode 2 pushes the value half a text size further out, 6 for size 12; Do_Text_Cote
  // itself appends a tolerance only in mode 1.
  const double lift = C.Cote_Tolerance == 2 ? TS * 0.5 : 0;
  const bool turned = C.Cote_Flag_Tournetexte;
  const QString text = Dimension::Do_Text_Cote(d, link.length * k, f, suffix);
  if (link.vertical) {
    const double ty = (link.fy + ds.Clic_y2) * 0.5 + TS * 0.5;
    if (turned)
      Dimension::AddText(d, text, ds.Clic_x2 - 3 - lift, ty - 5, 1, 270);
    else
      Dimension::AddText(d, text, ds.Clic_x2 - 3 - lift, ty, 2, 0);
  } else {
    // The text sits 3 units off the link's middle, square to the link: a slope of 0.577 gives 30
    // degrees and an offset of about (1.5, -2.6).
    const double a = std::atan(link.slope);
    Dimension::AddText(d, text, (ds.Clic_x2 + link.fx) * 0.5 + 3 * std::sin(a),
                       (ds.Clic_y2 + link.fy) * 0.5 - 3 * std::cos(a) - lift, 1,
                       turned ? a * 57.29577951308232 : 0);
  }
  Dimension::AddLine(d, link.line, true, true);
  Dimension::AddExtension(d, link.ext);
  // End 2 moves only now, because the text position above needs the link's old start.
  ds.Clic_x2 = link.fx;
  ds.Clic_y2 = link.fy;
  return true;
}

}  // namespace

void Dimension::Continue_CoteLineaire(WDessin& d, const Geometrie::SnapPoint& at) {
  Guarded("WDessin:Continue_CoteLineaire", [&] {
    // A link records no undo step of its own; End_CoteChain makes the single one for the chain.
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    Dimension::LentArrows arrows(d);
    // Every link reads in the style's unit, as the first one does.
    double k = 0, f = 0;
    Dimension::Factors(d, k, f);
    const QString suffix = Dimension::Return_Str_Unite(d);
    // New pieces are appended selected and earlier links stay selected, so this count separates
    // them: with 4 before and 3 added, entries 5 to 7 are filed below.
    const std::int64_t selectedBefore = d.NbSelected;
    const double mx = at.x - d.display.deltax;
    const double my = at.y - d.display.deltay;
    // Declared after the edit and the lent arrows, so on a failure it files the pieces first,
    // while the edit is still open.
    Dimension::FiledOnFailure filed(d);
    if (d.file.w_Data_Prefs->fl_Grid_Isometric) {
      if (!IsometricLink(d, mx, my, k, f, suffix)) {
        // A refused link has appended nothing and left the ends as they were, so the chain stays
        // open for another press.
        Services::instance().Beep();
        Services::instance().Beep();
        return;
      }
    } else {
      PlainLink(d, mx, my);
    }
    Dimension::FileInActiveLayer(d, selectedBefore + 1);
    d.gesture.Num_Displayed = d.NbSelected;
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
    arrows.Restore();
  });
}

void Dimension::End_CoteChain(WDessin& d) {
  Dimension::State& ds = Dimension::Of(d);
  Guarded("WDessin:End_CoteChain", [&] {
    // The chain's one step, also when its pieces cannot be grouped.
    DocumentEdit edit(d);
    // PressDimension reads this flag after the chain ends to decide whether a tool chosen for one
    // use goes back to the arrow.
    d.gesture.Fl_Create = false;
    // Grouping relies on the selection still holding the pieces of every link, so nothing may
    // clear it while the chain is open.
    d.Group_Selection();
    d.String_Selected();
    ds.Fl_CoteM = false;
    d.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    if (d.NbSelected > 0) edit.Selection_Touched();
  });
}
