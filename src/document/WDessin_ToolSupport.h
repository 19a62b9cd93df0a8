// Small pieces shared by the canvas and drawing-tool handlers: the current
// tool, the modifier keys as they are now, the layer reach rules, and the
// undo snapshot that ends a gesture.
#pragma once

#include <QtCore/QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/OwnDrawing.h"
#include "objects/Undo_Data.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace ToolSupport {

// The tool palette; a missing one is a nil-object failure.
inline Tools_Palette& Palette() {
  if (!Module1::mTools_Palette) throw NilObjectException();
  return *Module1::mTools_Palette;
}

// The current tool number; a missing tool palette is a nil-object failure.
inline Tool::Id Tool() { return Palette().Tool_Selected; }

// The current tool for painting, which must not fail: the arrow without a palette.
inline Tool::Id ToolOrArrow() {
  return Module1::mTools_Palette != nullptr ? Module1::mTools_Palette->Tool_Selected : Tool::Arrow;
}

inline bool OneOf(std::int64_t v, std::initializer_list<std::int64_t> set) {
  for (std::int64_t s : set)
    if (v == s) return true;
  return false;
}
inline bool OneOf(Tool::Id v, std::initializer_list<Tool::Id> set) {
  for (Tool::Id s : set)
    if (v == s) return true;
  return false;
}

// Shift, or the key that stands in for it for the selection tools.
inline bool ShiftOrKey39Down() {
  Services& s = Services::instance();
  return s.CurrentModifiers().shift || s.IsKeyDown(Keys::KeyQuote);
}

inline bool OptionDown() { return Services::instance().CurrentModifiers().option; }

// The program's Control key (Meta here).
inline bool ControlDown() { return Services::instance().CurrentModifiers().control; }

// Selection reaches the active layer, and the visible ones while
// Fl_SelectWALayers is set.
// A layer number naming no layer (from a damaged file or a script) is
// reached by neither.
inline bool SelectableLayer(const WDessin& d, std::int64_t layer) {
  if (layer < 0 || layer > d.drawing.Tab_Layers.LastIndex()) return false;
  const Ref<Layer>& l = d.drawing.Tab_Layers[layer];
  return l->Fl_Actif || (l->Fl_Visible && d.drawing.Fl_SelectWALayers);
}

// Snapping reaches the active layer, and the visible ones while
// Fl_AttirWALayers is set.
inline bool SnapLayer(const WDessin& d, std::int64_t layer) {
  if (layer < 0 || layer > d.drawing.Tab_Layers.LastIndex()) return false;
  const Ref<Layer>& l = d.drawing.Tab_Layers[layer];
  return l->Fl_Actif || (l->Fl_Visible && d.drawing.Fl_AttirWALayers);
}

// The layers the search of the object under the pointer reaches. A tool
// whose click takes that object (Tool::PicksSelectable) searches its hover
// and press as the click reaches; the other searches (a drag's, the other
// tools') reach as snapping does.
inline bool ObjectSearchLayer(const WDessin& d, std::int64_t layer, bool forClick) {
  return forClick ? SelectableLayer(d, layer) : SnapLayer(d, layer);
}

// Whether the hover and press of the tool at work take the object they find
// by a click.
inline bool ClickTakesObject() { return Tool::Has(ToolOrArrow(), Tool::PicksSelectable); }

// Whether a hover search should give up because the user moved on: the
// window's count of pointer moves is read when the search begins (without
// a look at the pointer: most searches end before they ask again) and again
// every few thousand objects, never per object. A search made while a press
// is in progress never gives up, unless it is a drag step's preview, which
// the next step redoes.
class MovedOnWatch {
 public:
  static constexpr int kEvery = 4096;
  explicit MovedOnWatch(const WDessin& d, bool duringDrag = false)
      : view_(d.view()),
        active_(duringDrag || d.gesture.MMouseDown == 0),
        start_(active_ ? view_.PointerMovesSeen() : 0) {}
  // Called once per object searched.
  bool operator()() {
    if (moved_) return true;
    if (!active_ || --left_ > 0) return false;
    left_ = kEvery;
    moved_ = view_.PointerMoves() != start_;
    return moved_;
  }

 private:
  const DrawingView& view_;
  bool active_;
  std::int64_t start_;
  int left_ = kEvery;
  bool moved_ = false;
};

// The objects a hit test at (x, y) within tolerance can find, from the
// drawing's index, asked once and walked in list order or backwards: a walk
// over them finds what a scan of the whole list finds.
class NearPointer {
 public:
  NearPointer(WDessin& d, double x, double y, double tolerance)
      : near_(d.Objects_Near(x, y, tolerance, &boxes_)) {}
  // Those within inner first, when that holds fewer: Widen() makes them all
  // those within outer (Whole() tells whether they are).
  NearPointer(WDessin& d, double x, double y, double inner, double outer) : d_(&d) {
    ObjectIndex::FirstStep first = d.Objects_Near_First(x, y, inner, outer, &boxes_);
    near_ = std::move(first.found);
    whole_ = first.whole;
  }
  bool Whole() const { return whole_; }
  void Widen() {
    if (whole_) return;
    near_ = d_->Objects_Near_Rest(&boxes_);
    whole_ = true;
  }
  // At the drawing's pointer.
  NearPointer(WDessin& d, double tolerance)
      : NearPointer(d, d.gesture.Pointer.x, d.gesture.Pointer.y, tolerance) {}
  // The last candidate below `before` and not below `first`; 0 when none.
  std::int64_t Below(std::int64_t before, std::int64_t first) const {
    auto it = std::lower_bound(near_.begin(), near_.end(), before);
    if (it == near_.begin() || *(it - 1) < first) return 0;
    return *(it - 1);
  }
  // The first candidate above `after`; 0 when none.
  std::int64_t Above(std::int64_t after) const {
    auto it = std::upper_bound(near_.begin(), near_.end(), after);
    return it == near_.end() ? 0 : *it;
  }
  // Every candidate, ascending, and the hit bounds the index holds for
  // each, in the same order.
  const std::vector<std::int64_t>& All() const { return near_; }
  const std::vector<ObjectIndex::Box>& Boxes() const { return boxes_; }

 private:
  WDessin* d_ = nullptr;
  bool whole_ = true;
  std::vector<ObjectIndex::Box> boxes_;
  std::vector<std::int64_t> near_;
};

// The selection rectangle r grabbed at its second corner with both corners at
// (px, py): a marquee of zero size.
inline void StartMarquee(Objet_Dessin& r, double px, double py) {
  r.LPointsX[0] = px;
  r.LPointsY[0] = py;
  r.LPointsX[1] = px;
  r.LPointsY[1] = py;
  r.isModif = true;
  r.isSelected = false;
  r.x_modif = 1;
  r.y_modif = 1;
}

// The marquee's dash and gap: about 10 pixels each at the zoom.
inline void DashMarquee(Objet_Dessin& r, double zoom) {
  const double dash = static_cast<double>(Numbers::RoundToInt64(10 / zoom));
  if (r.SPointille.isNil()) r.SPointille = Ref<TPointille>::make();
  r.SPointille->Affecte(std::vector<double>{dash, dash});
}

// An index that names an object of the list (element 0 excluded).
inline bool ValidObject(const WDessin& d, std::int64_t i) {
  return i >= 1 && i <= d.Dim_Liste && i <= d.Liste_Objet.LastIndex();
}

// Whether the click of the tool at work can take object i; an index that
// names no object counts as taken (nothing of it lights).
inline bool ClickReaches(const WDessin& d, std::int64_t i) {
  if (!ValidObject(d, i) || !ClickTakesObject()) return true;
  return SelectableLayer(d, d.Liste_Objet[i]->Num_Layer);
}

// Whether (x, y) lies within tolerance t of the object's bounds: the cheap
// test every hit test is preceded by, true whenever Clic_On could be.
inline bool NearBox(const Objet_Dessin& o, double x, double y, double t) {
  return x >= o.Min_x - t && x <= o.Max_x + t && y >= o.Min_y - t && y <= o.Max_y + t;
}

// Whether the bounds of two objects meet, edges included: an outline can
// cross another only where their bounds meet.
inline bool BoxesMeet(const Objet_Dessin& a, const Objet_Dessin& b) {
  return a.Min_x <= b.Max_x && b.Min_x <= a.Max_x && a.Min_y <= b.Max_y && b.Min_y <= a.Max_y;
}

// Puts the pointer being snapped back to where it was at construction when
// the scope is left by a failure, so that a search that fails never leaves
// it in another frame or half moved.
class PositionRestoredOnFailure {
 public:
  explicit PositionRestoredOnFailure(Geometrie::SnapPoint& p)
      : p_(p), saved_(p), failures_(std::uncaught_exceptions()) {}
  ~PositionRestoredOnFailure() {
    if (std::uncaught_exceptions() <= failures_) return;
    p_ = saved_;
  }
  PositionRestoredOnFailure(const PositionRestoredOnFailure&) = delete;
  PositionRestoredOnFailure& operator=(const PositionRestoredOnFailure&) = delete;

 private:
  Geometrie::SnapPoint& p_;
  Geometrie::SnapPoint saved_;
  int failures_;
};

// Records the drawing's state as a new undo step.
inline void AppendUndo(WDessin& d) {
  if (Ref<Undo_Data> snapshot = d.Enregistre_Undo(true)) d.drawing.Array_UndoData.Append(snapshot);
}

// The same for a step whose change the cached picture was told about (the
// selected objects changed, objects added to or removed from the list): the
// picture follows the step instead of being redrawn whole.
inline void AppendFollowedUndo(WDessin& d) {
  AppendUndo(d);
  d.Selection_Touched();
}

}  // namespace ToolSupport
