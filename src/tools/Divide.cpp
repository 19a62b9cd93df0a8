// Action > "Divide...": every selected line, arc and outline is replaced by
// N pieces of equal length, N typed by the user, as one undo step.
//
// The pieces of all the sources are made first, away from the list; the
// list then changes in one pass (sources out, pieces in after the active
// layer's run), so that a large selection costs one rebuild of the list and
// a failure half way through never leaves half an object divided.
#include <cmath>
#include <new>
#include <vector>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogEnterNumber.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/ConversionSupport.h"
#include "tools/Division.h"

namespace {

// Where new pieces go and how the drawing dresses a new object: its active
// layer (with that layer's colour when it draws in its own) and its scale.
struct NewObjects {
  std::int64_t layer = 0;
  double scale = 1;
  bool layerColour = false;
  std::int64_t colour = 0;
  QString hex;

  explicit NewObjects(const WDessin& d)
      : layer(d.drawing.Actif_Layer), scale(d.file.w_Data_Prefs->echelle) {
    const Layer& l = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
    layerColour = l.Fl_Color;
    colour = l.Couleur;
    hex = l.hexCouleur;
  }

  void LineColour(Objet_Dessin& o, std::int64_t c, const QString& h) const {
    o.CLine = layerColour ? colour : c;
    o.hexColorLine = layerColour ? hex : h;
  }
  // The look every piece but a line's takes of its source.
  void Dress(Objet_Dessin& piece, const Objet_Dessin& source) const {
    LineColour(piece, source.CLine, source.hexColorLine);
    piece.TrLine = source.TrLine;
    piece.CFond = source.CFond;
    piece.hexColorBack = source.hexColorBack;
    piece.TrFond = source.TrFond;
    piece.isRempli = source.isRempli;
    piece.Ep_Trait = source.Ep_Trait;
    piece.Ech_Obj = scale;
    piece.Num_Layer = layer;
  }
};

// The arrow heads of a source, by its kind (boxes and ovals have none).
struct Heads {
  Ref<TArrow> start, end;
};
Heads HeadsOf(const Ref<Objet_Dessin>& o) {
  if (auto l = o.as<Objet_Line>()) return {l->FlecheD, l->FlecheF};
  if (auto a = o.as<Objet_Arc>()) return {a->FlecheD, a->FlecheF};
  if (auto p = o.as<Objet_BasePolygon>()) return {p->FlecheD, p->FlecheF};
  return {};
}

// What every piece takes of its source once made: the selection flag, the
// dash, both arrow heads (on every piece) and the group formed last.
void FinishPiece(Objet_Dessin& piece, const Objet_Dessin& source, const Heads& heads) {
  piece.isSelected = true;
  if (source.isPointille) piece.APointille(true, source.SPointille->valeurs.vec());
  piece.AArrow(heads.start, true, false);
  piece.AArrow(heads.end, false, true);
  if (source.isGrouped) {
    piece.isGrouped = true;
    const std::int64_t group = source.LastGroupNumber();
    const long last = piece.Num_Group.LastIndex();
    if (last >= 0)
      piece.Num_Group[last] = group;
    else
      piece.Num_Group.Append(group);
  }
  piece.Min_Max();
}

using PieceList = std::vector<Ref<Objet_Dessin>>;

// A line or composed line: running sums of one N-th of the way, the last
// piece ending on the source's end exactly.
PieceList DivideLine(const NewObjects& home, const Ref<Objet_Line>& source, std::int64_t n) {
  const double ax = source->LPointsX[0], ay = source->LPointsY[0];
  const double bx = source->LPointsX[1], by = source->LPointsY[1];
  const double N = static_cast<double>(n);
  const double dx = (bx - ax) / N, dy = (by - ay) / N;
  const bool composed = static_cast<bool>(source.as<Objet_ComposedLine>());
  const Heads heads = HeadsOf(source);
  PieceList pieces;
  pieces.reserve(static_cast<std::size_t>(n));
  double px = ax, py = ay;
  for (std::int64_t k = 1; k <= n; ++k) {
    double qx = px + dx, qy = py + dy;
    if (k == n) {
      qx = bx;
      qy = by;
    }
    Ref<Objet_Line> piece;
    if (composed) {
      // A copy of the source (model, width, dash, arrows, groups, fill
      // patterns) along its own stretch, unfilled.
      piece = Objet_Dessin::Make<Objet_ComposedLine>(source);
      home.LineColour(*piece, source->CLine, source->hexColorLine);
      piece->CFond = 0;
      piece->hexColorBack = QString();
      piece->isRempli = false;
      piece->TrLine = source->TrLine;
      piece->TrFond = 100;
    } else {
      piece = Objet_Dessin::Make<Objet_Line>();
      home.LineColour(*piece, source->CLine, source->hexColorLine);
      piece->TrLine = source->TrLine;
      piece->Ep_Trait = source->Ep_Trait;
    }
    piece->Ech_Obj = home.scale;
    piece->Num_Layer = home.layer;
    piece->LPointsX[0] = px;
    piece->LPointsY[0] = py;
    piece->LPointsX[1] = qx;
    piece->LPointsY[1] = qy;
    FinishPiece(*piece, *source, heads);
    pieces.push_back(piece);
    px = qx;
    py = qy;
  }
  return pieces;
}

// An arc: N arcs about the same centre with the same radii, each one N-th
// of the sweep, start angles a running sum.
PieceList DivideArc(const NewObjects& home, const Ref<Objet_Arc>& source, std::int64_t n) {
  const double cx = source->LPointsX[0], cy = source->LPointsY[0];
  const double rx = source->LPointsX[1], ry = source->LPointsY[2];
  const double step = source->LPointsX[2] / static_cast<double>(n);
  double start = source->LPointsY[1];
  const Heads heads = HeadsOf(source);
  PieceList pieces;
  pieces.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 1; k <= n; ++k) {
    auto piece = Objet_Dessin::Make<Objet_Arc>();
    home.Dress(*piece, *source);
    piece->LPointsX.Redim(2);
    piece->LPointsY.Redim(2);
    piece->LPointsX[0] = cx;
    piece->LPointsY[0] = cy;
    piece->LPointsX[1] = rx;
    piece->LPointsY[1] = start;
    piece->LPointsX[2] = step;
    piece->LPointsY[2] = ry;
    start = start + step;
    FinishPiece(*piece, *source, heads);
    pieces.push_back(piece);
  }
  return pieces;
}

// The outline a closed shape or a spline is divided along: its polygon, as
// the conversion to polygons makes it (nil when that failed, reported).
Ref<Objet_Dessin> OutlineOf(const Ref<Objet_Dessin>& o) {
  if (o.as<Objet_Rect>()) return Geometrie::DoConvertRectToPolygon(o);
  if (o.as<Objet_RRect>()) return Geometrie::DoConvertRRectToPolygon(o);
  if (o.as<Objet_Oval>()) return Geometrie::DoConvertOvalToPolygon(o, 0, 6.2831853071796, 0.03);
  if (o.as<Objet_Polygon>()) return o;  // Bezier curves too: their points are their samples
  if (auto s = o.as<Objet_Spline>()) return Geometrie::DoConvertSplineToPolygon(s);
  return {};
}

// A polygon's path from its first point to its last, cut into N stretches
// of equal length. Each piece is its start, the points strictly inside its
// stretch, and the cut that ends it; the walk never goes back, so the whole
// division costs one pass over the points.
PieceList DividePath(const NewObjects& home, const Ref<Objet_Dessin>& outline, std::int64_t n) {
  const auto& X = outline->LPointsX;
  const auto& Y = outline->LPointsY;
  const long last = X.LastIndex();
  // A single point has no path; a path of no length, or one whose last side
  // has none (where the last cut would divide by zero), stays whole.
  if (last < 1) return {};
  double total = 0;
  for (long k = 1; k <= last; ++k) total += Geometrie::Distance(X[k - 1], Y[k - 1], X[k], Y[k]);
  if (!(total > 0) || !std::isfinite(total)) return {};
  if (Geometrie::Distance(X[last - 1], Y[last - 1], X[last], Y[last]) == 0) return {};

  const double part = total / static_cast<double>(n);
  const Heads heads = HeadsOf(outline);
  PieceList pieces;
  pieces.reserve(static_cast<std::size_t>(n));
  double cx = X[0], cy = Y[0];
  double walked = 0;
  long next = 1;
  for (std::int64_t k = 1; k <= n; ++k) {
    auto piece = Objet_Dessin::Make<Objet_Polygon>();
    home.Dress(*piece, *outline);
    auto& PX = piece->LPointsX;
    auto& PY = piece->LPointsY;
    PX.Redim(0);
    PY.Redim(0);
    PX[0] = cx;
    PY[0] = cy;
    for (;;) {
      const double d = Geometrie::Distance(cx, cy, X[next], Y[next]);
      if (!(walked + d < part && next < last)) break;
      walked += d;
      cx = X[next];
      cy = Y[next];
      PX.Append(cx);
      PY.Append(cy);
      next += 1;
    }
    const double qx = X[next], qy = Y[next];
    const double reach = Geometrie::Distance(cx, cy, qx, qy);
    // Rounding can leave the last cuts on the path's end itself: a cut of
    // no length stays where it is instead of dividing by zero.
    const double t = reach > 0 ? (part - walked) / reach : 0;
    cx = cx + t * (qx - cx);
    cy = cy + t * (qy - cy);
    PX.Append(cx);
    PY.Append(cy);
    walked = 0;
    FinishPiece(*piece, *outline, heads);
    pieces.push_back(piece);
  }
  // Whatever the outline's numbers, no piece may carry a point that is not
  // a number.
  for (const Ref<Objet_Dessin>& p : pieces)
    if (!std::isfinite(p->Min_x) || !std::isfinite(p->Min_y) || !std::isfinite(p->Max_x) ||
        !std::isfinite(p->Max_y))
      return {};
  return pieces;
}

}  // namespace

namespace Division {

std::vector<Ref<Objet_Dessin>> Pieces(const WDessin& d, const Ref<Objet_Dessin>& source,
                                      std::int64_t parts) {
  if (parts < 2 || !source) return {};
  const NewObjects home(d);
  // The kind decides, first match down the class tree: a composed line is a
  // line, a Bezier curve a polygon.
  if (auto line = source.as<Objet_Line>()) return DivideLine(home, line, parts);
  if (auto arc = source.as<Objet_Arc>()) return DivideArc(home, arc, parts);
  if (source.as<Objet_Rect>() || source.as<Objet_RRect>() || source.as<Objet_Oval>() ||
      source.as<Objet_Polygon>() || source.as<Objet_Spline>()) {
    const Ref<Objet_Dessin> outline = OutlineOf(source);
    if (!outline) return {};
    return DividePath(home, outline, parts);
  }
  return {};
}

namespace {

bool Divides(const Ref<Objet_Dessin>& o) {
  return o.as<Objet_Line>() || o.as<Objet_Arc>() || o.as<Objet_Rect>() || o.as<Objet_RRect>() ||
         o.as<Objet_Oval>() || o.as<Objet_Polygon>() || o.as<Objet_Spline>();
}

}  // namespace

std::int64_t PiecesEstimate(const WDessin& d, std::int64_t parts) {
  if (parts < 2) return 0;
  std::int64_t sources = 0;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
    // An entry that names no object fails in the division, as it always did.
    const std::int64_t i = d.Liste_Selected[k];
    if (i >= 1 && i <= d.Dim_Liste && Divides(d.Liste_Objet[i])) ++sources;
  }
  // Past the bound the exact figure does not matter, only that it is past.
  if (sources > 0 && parts > MaxPieces / sources) return MaxPieces + 1;
  return sources * parts;
}

void Selection(WDessin& d, std::int64_t parts) {
  const std::int64_t estimate = PiecesEstimate(d, parts);
  if (estimate > MaxPieces) {
    Services::instance().Beep();
    Services::instance().ShowMessage(
        Translation::dc_TooManyPieces().arg(Numbers::Count(MaxPieces)));
    return;
  }
  // The sources, from the end of the list, and the pieces of each in the
  // order they were made; a failure stops the pass with what was made
  // whole before it. Memory running out divides nothing: the shortfall is
  // told, the drawing left as it was.
  std::vector<char> divided;
  std::vector<Ref<Objet_Dessin>> pieces;
  bool shortfall = false;
  Guarded("WDessin:DoDivide", [&] {
    try {
      divided.assign(static_cast<std::size_t>(d.Dim_Liste + 1), 0);
      for (std::int64_t i = d.Dim_Liste; i >= 1; --i) {
        const Ref<Objet_Dessin> source = d.Liste_Objet[i];
        if (!source->isSelected) continue;
        std::vector<Ref<Objet_Dessin>> made = Pieces(d, source, parts);
        if (made.empty()) continue;
        divided[static_cast<std::size_t>(i)] = 1;
        for (Ref<Objet_Dessin>& p : made) pieces.push_back(std::move(p));
      }
    } catch (const std::bad_alloc&) {
      shortfall = true;
      throw;
    }
  });
  if (shortfall) return;

  Guarded("WDessin:DoDivide", [&] {
    DocumentEdit edit(d);
    if (pieces.empty()) {
      // Nothing could be divided: the step is still taken, the drawing as
      // it was.
      edit.Selection_Touched();
    } else {
      // One pass: the sources leave the list and their layers' runs, the
      // pieces go after every run, then into the active layer's.
      Conversion::RemoveMarked(edit, divided, true);
      std::vector<Ref<Objet_Dessin>> list = d.Liste_Objet.vec();
      list.reserve(list.size() + pieces.size());
      for (const Ref<Objet_Dessin>& p : pieces) {
        d.Adopt_Object(p);
        list.push_back(p);
      }
      edit.Replace_List(std::move(list));
    }
    Conversion::FinishSelection(edit, [](const Ref<Objet_Dessin>&) { return true; });
    if (d.NbSelected > 0) {
      d.gesture.Num_Displayed = d.NbSelected;
      if (Module1::mEdit_Palette)
        Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
    }
  });
}

}  // namespace Division

namespace {

// The number of parts typed at the prompt, which offers the last one: false
// when nothing is to be divided (Cancel, fewer than 2, or more than the
// prompt's bound, which beeps). The offered number changes only when a
// division follows; the regular-polygon tool's side count, which the prompt
// shows when it opens, is never touched.
bool AskParts(WDessin& d, std::int64_t& parts) {
  DialogEnterNumber prompt;
  prompt.Title = Translation::dc_diviser();
  prompt.Label1 = Translation::dc_NbParts();
  prompt.EditField1 = QString::number(d.gesture.NbPartsToDivide);
  prompt.ShowModal();
  const std::int64_t n = prompt.Number();
  if (n <= 1) return false;
  if (n > DialogEnterNumber::MaxCount) {
    Services::instance().Beep();
    Services::instance().ShowMessage(
        Translation::dc_TooManyParts().arg(Numbers::Count(DialogEnterNumber::MaxCount)));
    return false;
  }
  d.gesture.NbPartsToDivide = n;
  parts = n;
  return true;
}

}  // namespace

void Division::DoDivide(WDessin& d) {
  std::int64_t parts = 0;
  if (!Guarded("WDessin:DoDivide", false, [&] { return AskParts(d, parts); })) return;
  Division::Selection(d, parts);
}
