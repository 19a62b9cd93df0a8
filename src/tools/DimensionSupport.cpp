/*
 * Builds the lines, texts and measurements of dimension drawings from the document's dimension
 * settings and the palette's colours. The geometry functions only compute, answering through an
 * out parameter or by returning false, while the Add functions append objects at the end of the
 * list. A caller notes Dim_Liste before adding and hands it to Finish, which files the new objects
 * into layers, groups them and resets the tool. LentArrows changes the shared palette for as long
 * as it lives, and FiledOnFailure files whatever was appended when an exception cuts the sequence
 * short.
 */
#include "tools/DimensionSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Attribut_Palette.h"
#include "core/Data_Cote.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "geometry/Geometrie.h"
#include "platform/Graphics.h"
#include "tools/ToolFinish.h"

namespace Dimension {

// --- Lent arrow heads ------------------------------------------------------------------

LentArrows::LentArrows(const WDessin& d) {
  Attribut_Palette& p = Attribut_Palette::Current();
  // The palette's own heads are saved by content before either is overwritten, since Restore has
  // nothing else to put back.
  begin_.Affecte_avec(p.ArrowBegin.get());
  end_.Affecte_avec(p.ArrowEnd.get());
  const Ref<TArrow>& head = d.file.w_Data_Cote->Cote_Fleche;
  // A failure here leaves the palette's heads as they were.
  p.ArrowBegin->Affecte_avec(head);
  p.ArrowEnd->Affecte_avec(head);
}

// An exception leaving a destructor would end the program, so a failing Restore is swallowed here.
LentArrows::~LentArrows() {
  try {
    Restore();
  } catch (...) {
    // The palette went away meanwhile: there is nothing to give back to.
  }
}

void LentArrows::Restore() {
  if (restored_) return;
  // Set before the copying, so a later call, the destructor's included, does nothing. A caller can
  // thus give the heads back early without the destructor undoing palette changes made since.
  restored_ = true;
  Attribut_Palette& p = Attribut_Palette::Current();
  p.ArrowBegin->Affecte_avec(&begin_);
  p.ArrowEnd->Affecte_avec(&end_);
}

// --- Failure ---------------------------------------------------------------------------

FiledOnFailure::~FiledOnFailure() {
  // Comparing counts, not just asking whether an exception is in flight, keeps the guard quiet
  // when its scope ends normally during some other unwinding.
  if (std::uncaught_exceptions() <= failures_) return;
  try {
    const std::int64_t filed = d_.ObjetsHierarchises();
    // The unfiled objects are the tail of the list: with 10 filed and Dim_Liste at 12, filing
    // starts at 11. With no tail there is nothing to do.
    if (filed >= d_.Dim_Liste) return;
    DocumentEdit edit(d_, DocumentEdit::NoUndo);
    d_.Hierarchise_Objets(filed + 1);
    // Filing moved objects: the selection follows their marks again.
    d_.Rebuild_SelectedListe();
    edit.Objects_Changed();
    edit.Selection_Changed();
  } catch (...) {
    // The failure already in flight is the one reported.
  }
}

// --- Looks -----------------------------------------------------------------------------

TextStyle StyleOf(std::int64_t code) {
  // Codes 2 to 4 set one flag, 5 to 7 a pair and 9 all three; other values, 8 among them, give
  // plain text. The braces fill TextStyle by position, so reordering its members would change what
  // the codes mean.
  switch (code) {
    case 2: return {true, false, false};
    case 3: return {false, true, false};
    case 4: return {false, false, true};
    case 5: return {true, true, false};
    case 6: return {true, false, true};
    case 7: return {false, true, true};
    case 9: return {true, true, true};
    default: return {};
  }
}

void Factors(const WDessin& d, double& k, double& f) {
  Module1::Calcul_Coef_Ech_LUnite(k, f, d.file.w_Data_Cote->Cote_Unite,
                                  d.file.w_Data_Prefs->echelle, false);
}

namespace {

// The object just appended, or a failure when the factory appended none.
Objet_Dessin& Appended(WDessin& d, std::int64_t before) {
  // The count must have grown by exactly one. This check is what lets callers treat
  // Liste_Objet[Dim_Liste] as the object they just made.
  if (d.Dim_Liste != before + 1) throw OutOfBoundsException();
  return *d.Liste_Objet[d.Dim_Liste];
}

// Width comes from the dimension settings but colour from the palette. The arrow flags say only
// which ends carry a head.
ObjectStyle LineLook(const WDessin& d, bool atStart, bool atEnd) {
  const Attribut_Palette& p = Attribut_Palette::Current();
  return ObjectStyle{.width = d.file.w_Data_Cote->Cote_LineSize,
                     .lineColour = p.LColor,
                     .lineHex = p.hexColorLine,
                     .lineOpacity = 100,
                     .arrowAtStart = atStart,
                     .arrowAtEnd = atEnd,
                     .selected = true};
}

}  // namespace

void AddLine(WDessin& d, const Segment& s, bool atStart, bool atEnd) {
  const std::int64_t before = d.Dim_Liste;
  d.Add_Line(s.x1, s.y1, s.x2, s.y2, LineLook(d, atStart, atEnd));
  Appended(d, before);
}

void AddExtension(WDessin& d, const Segment& s, bool dashed) {
  AddLine(d, s, false, false);
  // DashLast works on the last object of the list, so it has to follow the line directly, before
  // anything else is appended.
  if (dashed) DashLast(d);
}

ObjectStyle TextLook(bool selected) {
  const Attribut_Palette& p = Attribut_Palette::Current();
  return ObjectStyle{.lineColour = p.LColor,
                     .lineHex = p.hexColorLine,
                     .fillColour = p.FColor,
                     .fillHex = p.hexColorBack,
                     .filled = false,
                     .lineOpacity = 100,
                     .fillOpacity = 100,
                     .selected = selected};
}

void AddText(WDessin& d, const QString& text, double x, double y, std::int64_t alignment,
             double angle, bool selected) {
  AddText(d, text, x, y, alignment, angle, TextLook(selected));
}

// The dimension settings decide size, font and style; look brings the colours, opacity and
// selection.
void AddText(WDessin& d, const QString& text, double x, double y, std::int64_t alignment,
             double angle, const ObjectStyle& look) {
  const Data_Cote& c = *d.file.w_Data_Cote;
  const TextStyle style = StyleOf(c.Cote_Option1);
  const std::int64_t before = d.Dim_Liste;
  d.Add_String(text, x, y,
               TextFormat{.size = static_cast<double>(c.Cote_TextSize),
                          .alignment = alignment,
                          .bold = style.bold,
                          .italic = style.italic,
                          .underline = style.underline,
                          .font = c.Cote_TextFont,
                          .angle = angle},
               look);
  Appended(d, before);
}

void Stroke(const WDessin& d, Graphics& g, const Segment& s) {
  // The offset is added before the zoom, so it is in document units: x = 5 with deltax = 10 and
  // zoom 2 is drawn at 30.
  const double z = d.display.Coef_Zoom;
  g.DrawLine((s.x1 + d.display.deltax) * z, (s.y1 + d.display.deltay) * z,
             (s.x2 + d.display.deltax) * z, (s.y2 + d.display.deltay) * z);
}

void DashLast(WDessin& d) {
  const TPointille& dash = *d.file.w_Data_Cote->mPointille;
  d.Liste_Objet[d.Dim_Liste]->APointille(dash.Longueur() > 0, dash.valeurs.vec());
}

// --- Isometric construction ---------------------------------------------------------------

bool IsoConstruct(const WDessin& d, double ax, double ay, double bx, double by, double px,
                  double py, bool alongXRefused, IsoLinear& out) {
  const Data_Cote& C = *d.file.w_Data_Cote;
  const double L1 = static_cast<double>(C.Cote_L1);
  const double L2 = static_cast<double>(C.Cote_L2);
  const double L3 = static_cast<double>(C.Cote_L3);
  const double t = std::tan(Iso30), c = std::cos(Iso30), s = std::sin(Iso30);
  IsoLinear r;
  // Points sharing an x would make the slope below divide by nearly zero, so they are built apart:
  // the dimension line stands at the cursor's x, shifted up or down by the height an Iso30 slant
  // gains over that distance.
  if (std::abs(ax - bx) < 1e-5) {
    r.vertical = true;
    const double ymid = (ay + by) / 2;
    // The signs tell which side the cursor is on. For points at y 0 and 10 the middle is 5, so a
    // cursor at y = 0 gives sensy = -1 and the line shifts towards smaller y.
    r.sensx = px > ax ? 1 : -1;
    r.sensy = ymid > py ? -1 : 1;
    const double rise = std::abs(px - ax) * t;
    const double sx = r.sensx, sy = r.sensy;
    r.rise = sy * rise;
    r.line = {px, ay + sy * rise, px, by + sy * rise};
    auto ext = [&](double yi) {
      // With Cote_L2Fixed the extension begins L2 before the dimension line, otherwise L3 away
      // from the measured point. Either way it runs L1 past the line.
      if (C.Cote_L2Fixed)
        return Segment{px - L2 * sx * c, yi + sy * (rise - L2 * s), px + L1 * sx * c,
                       yi + sy * (rise + L1 * s)};
      return Segment{ax + L3 * sx * c, yi + L3 * sy * s, px + L1 * sx * c,
                     yi + sy * (L1 * s + rise)};
    };
    r.extA = ext(ay);
    r.extB = ext(by);
    out = r;
    return true;
  }
  const double m = (by - ay) / (bx - ax);
  // Refused before out is written, so the caller's value stays as it was.
  if (m == 0 && alongXRefused) return false;
  // A base line along x has no sign of its own: it counts as rising.
  const double a = (m == 0 ? 1.0 : m / std::abs(m)) * t;
  const double b1 = ay + a * ax;
  const double b2 = by + a * bx;
  const double e = py - a * px;
  // Where the cursor's line y = a*x + e meets the line of slope -a through a measured point. With
  // a = 0.5 for easy numbers, point (0, 0) and cursor (2, 5): b1 = 0, e = 4, so the foot is (-4,
  // 2).
  const double xF1 = ((b1 - e) / 2) / a, yF1 = a * xF1 + e;
  const double xF2 = ((b2 - e) / 2) / a, yF2 = a * xF2 + e;
  const double q1 = ay - a * ax;
  // q1 against e tells on which side of the first point the cursor's line passes. The signs are
  // chosen so that (sx*c, -sy*s) points from the measured point to its foot; in the example above
  // q1 = 0 is below e = 4, both are -1, and the foot is indeed at smaller x and larger y.
  if (a > 0) {
    r.sensx = r.sensy = q1 > e ? 1 : -1;
  } else if (e < q1) {
    r.sensx = -1;
    r.sensy = 1;
  } else {
    r.sensx = 1;
    r.sensy = -1;
  }
  const double sx = r.sensx, sy = r.sensy;
  r.slope = a;
  r.line = {xF1, yF1, xF2, yF2};
  auto ext = [&](double xi, double yi, double xF, double yF) {
    if (C.Cote_L2Fixed)
      return Segment{xF - L2 * sx * c, yF + L2 * sy * s, xF + L1 * sx * c, yF - L1 * sy * s};
    return Segment{xi + L3 * sx * c, yi - L3 * sy * s, xF + L1 * sx * c, yF - L1 * sy * s};
  };
  r.extA = ext(ax, ay, xF1, yF1);
  r.extB = ext(bx, by, xF2, yF2);
  out = r;
  return true;
}

bool IsoChainLink(const WDessin& d, double ax, double ay, double bx, double by, double mx,
                  double my, IsoLink& out) {
  const Data_Cote& C = *d.file.w_Data_Cote;
  const double L1 = static_cast<double>(C.Cote_L1);
  const double L2 = static_cast<double>(C.Cote_L2);
  const double L3 = static_cast<double>(C.Cote_L3);
  const double t = std::tan(Iso30), c = std::cos(Iso30), s = std::sin(Iso30);
  const State& ds = Shown(d);
  // The side is taken from the shown state, not worked out from the click, so the link's extension
  // keeps the direction recorded there.
  const double sx = ds.sensx, sy = ds.sensy;
  IsoLink r;
  double dx = 0, dy = 0;
  if (std::abs(ax - bx) < 1e-5) {
    r.vertical = true;
    // The click's own height tells the nearer end.
    r.swap = std::abs(my - by) > std::abs(my - ay);
    // Only y is replaced, as both ends share their x here. With ends at y 0 and 10 and a click at
    // 2, the link starts from 0; a tie keeps b.
    if (r.swap) by = ay;
    r.fx = bx;
    r.fy = sx * sy >= 0 ? my + (bx - mx) * t : my - (bx - mx) * t;
    r.length = std::abs(by - r.fy);
    dx = sx * c;
    dy = sy * s;
  } else {
    const double m = (by - ay) / (bx - ax);
    // A level line and its mirrored slope are parallel, so there would be no foot to compute.
    if (m == 0) return false;
    const double b = by - m * bx;
    // The foot is where the line through a and b meets the line of slope -m through the click. For
    // m = 0.5, b = 0 and a click at (4, 6), k = 8 and the foot is (8, 4).
    const double k = m * mx + my;
    r.fx = (k - b) / 2 / m;
    r.fy = -m * r.fx + k;
    // Here the nearer end is judged from the foot, not from the click as in the vertical case.
    r.swap = Geometrie::Distance(r.fx, r.fy, bx, by) > Geometrie::Distance(r.fx, r.fy, ax, ay);
    if (r.swap) {
      bx = ax;
      by = ay;
    }
    r.slope = m;
    r.length = Geometrie::Distance(bx, by, r.fx, r.fy);
    dx = sx * c;
    // The y sign is opposite to the vertical case, matching the sign convention IsoConstruct uses
    // for sloped lines.
    dy = -sy * s;
  }
  r.line = {bx, by, r.fx, r.fy};
  if (C.Cote_L2Fixed)
    r.ext = {r.fx - L2 * dx, r.fy - L2 * dy, r.fx + L1 * dx, r.fy + L1 * dy};
  else
    r.ext = {mx + L3 * dx, my + L3 * dy, r.fx + L1 * dx, r.fy + L1 * dy};
  out = r;
  return true;
}

// --- Radius, diameter and angle -----------------------------------------------------------

bool RadiusOf(const WDessin& d, double px, double py, bool diameter, RadiusPoints& out) {
  // Slot 0 must hold the measured circle with up-to-date bounds. The radius is taken from its
  // width alone.
  const Objet_Dessin& box = *d.Liste_Objet[0];
  const double cx = (box.Min_x + box.Max_x) / 2, cy = (box.Min_y + box.Max_y) / 2;
  const double r = (box.Max_x - box.Min_x) / 2;
  const Geometrie::Crossing met =
      Geometrie::Intersection_Ligne_Oval(cx, cy, px, py, cx, cy, r, r, 0);
  const double i1x = met.p1.X, i1y = met.p1.Y;
  const double i2x = met.p2.X, i2y = met.p2.Y;
  if (!met) return false;
  // The n point is the crossing nearer the cursor; s is the centre, or the far crossing for a
  // diameter. With centre (0, 0), radius 5 and cursor (8, 0), n is (5, 0) and s is (0, 0) or (-5,
  // 0).
  const bool first = Geometrie::Distance(i2x, i2y, px, py) > Geometrie::Distance(i1x, i1y, px, py);
  out.nx = first ? i1x : i2x;
  out.ny = first ? i1y : i2y;
  out.sx = !diameter ? cx : first ? i2x : i1x;
  out.sy = !diameter ? cy : first ? i2y : i1y;
  return true;
}

bool AngularExtension(const WDessin& d, double px, double py, double e1x, double e1y, double e2x,
                      double e2y, Segment& out) {
  // A point already on the side needs no extension.
  if (Geometrie::Point_In_Line(px, py, e1x, e1y, e2x, e2y, 0.01)) return false;
  const Data_Cote& C = *d.file.w_Data_Cote;
  const double d1 = Geometrie::Distance(px, py, e1x, e1y);
  const double d2 = Geometrie::Distance(px, py, e2x, e2y);
  const double reach = C.Cote_L2Fixed ? static_cast<double>(C.Cote_L2)
                                      : std::min(d1, d2) - static_cast<double>(C.Cote_L3);
  // The direction is taken from the farther end, which keeps the divisor D well away from zero
  // when the point is close to the other end. For a side from (0, 0) to (6, 0), the point (10, 0),
  // L1 = 2, L3 = 1 and L2 not fixed, reach is 4 - 1 = 3 and the extension goes from (12, 0) to (7,
  // 0).
  const bool second = d2 > d1;
  const double fx = second ? e2x : e1x, fy = second ? e2y : e1y;
  const double D = second ? d2 : d1;
  const double L1 = static_cast<double>(C.Cote_L1);
  out = {px + (px - fx) * L1 / D, py + (py - fy) * L1 / D, px + (fx - px) * reach / D,
         py + (fy - py) * reach / D};
  return true;
}

bool ArcPending(const WDessin& d) {
  const State& ds = Shown(d);
  const Ref<Objet_Dessin>& arc = ds.Arc_Cote_Angulaire;
  // The arc counts as pending only while it is the last object and still unfiled; appending
  // anything after it ends that.
  return ds.Fl_Cote_Angulaire && arc && d.Dim_Liste >= 1 && d.Liste_Objet[d.Dim_Liste] == arc &&
         d.Dim_Liste > d.ObjetsHierarchises();
}

void BackToArrow(WDessin& d) {
  d.gesture.Fl_ObjetModif = false;
  d.gesture.Objet_Drag = 0;
  if (!Module1::mTools_Palette) throw NilObjectException();
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  d.Update_Mouse_Cursor();
}

void DropPendingArc(WDessin& d) {
  State& ds = Of(d);
  // The local reference is taken before the state is cleared, because the search below still has
  // to recognise the arc.
  const Ref<Objet_Dessin> arc = ds.Arc_Cote_Angulaire;
  ds.Fl_Cote_Angulaire = false;
  ds.Arc_Cote_Angulaire = nullptr;
  if (!arc) return;
  // The arc was never filed: it can only be after the layer runs.
  for (std::int64_t i = d.Dim_Liste; i > d.ObjetsHierarchises(); --i) {
    if (d.Liste_Objet[i] != arc) continue;
    DocumentEdit edit(d, DocumentEdit::NoUndo);
    edit.Remove(i);
    // Removing an object moves the later ones down a place, so selected indices above it follow:
    // with i = 7, a selected 9 becomes 8.
    for (std::int64_t j = 1; j <= d.NbSelected; ++j)
      if (d.Liste_Selected[j] > i) edit.Set_Selected(j, d.Liste_Selected[j] - 1);
    return;
  }
}

// --- The common ending ------------------------------------------------------------------

void FileInActiveLayer(WDessin& d, std::int64_t from) {
  // The grabbed object's index is put back after filing, whatever the call does to it. Note that
  // from is a position in the selection, not in the object list.
  const std::int64_t grabbed = d.gesture.Objet_Drag;
  ToolFinish::PlaceInActiveLayer(d, from);
  d.gesture.Objet_Drag = grabbed;
}

// nOld is the value of Dim_Liste before the dimension's first object; when nothing was added, only
// the snap and tool resets at the end apply.
void Finish(WDessin& d, std::int64_t nOld, Row row) {
  State& ds = Of(d);
  const std::int64_t n = d.Dim_Liste - nOld;
  if (n >= 1) {
    // The new objects are the selection's last entries, in the order they
    // were added; anything else is filed by their layers.
    bool inOrder = d.NbSelected >= n;
    // With nOld = 10, three new objects and four selected, entries 2 to 4 must be 11, 12 and 13;
    // filing then starts at entry 2.
    for (std::int64_t j = 1; inOrder && j <= n; ++j)
      inOrder = d.Liste_Selected[d.NbSelected - n + j] == nOld + j;
    if (inOrder) {
      FileInActiveLayer(d, d.NbSelected - n + 1);
    } else {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      // Filing can move objects, so the selection is rebuilt afterwards and before anything below
      // reads it.
      d.Hierarchise_Objets(d.ObjetsHierarchises() + 1);
      d.Rebuild_SelectedListe();
      edit.Objects_Changed();
      edit.Selection_Changed();
    }
    // The palettes show the last new object.
    d.Show_Last_Selected();
    if (row == Row::Angular) d.gesture.Num_Displayed = d.NbSelected;
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
    // The first link of a chain waits for the chain's end to be grouped.
    if (!(row == Row::Linear && ds.Fl_CoteM)) {
      // Grouping works on the selection, so it comes after filing has settled the indices.
      d.gesture.Fl_Create = false;
      d.Group_Selection();
      d.String_Selected();
    }
  }
  // An angular dimension keeps its snap memory; the other rows start afresh.
  if (row != Row::Angular) {
    d.snap.Last_Attirant = 0;
    d.snap.Last_Attirant2 = 0;
  }
  // Linear dimensions are left out, so their tool stays selected here even in one-time mode.
  if (row != Row::Linear && Module1::fl_SelectOneTime) {
    if (row == Row::Angular) Module1::fl_MouseDown = false;
    if (!Module1::mTools_Palette) throw NilObjectException();
    Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  }
}

}  // namespace Dimension
