#include "document/DocumentEdit.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <utility>

#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Undo_Data.h"

namespace {
std::int64_t TopmostUnderPointer(WDessin& d);
}  // namespace

DocumentEdit::DocumentEdit(WDessin& d, unsigned options)
    : d_(d), outer_(d.openEdit_), failures_(std::uncaught_exceptions()) {
  // The selection's bounds are found again after whatever the edit changes.
  d_.selectionBounds_.reset();
  if (!outer_) {
    d_.openEdit_ = this;
    state_.startLength = d_.Dim_Liste;
    // A shortfall in the command goes on to its boundary, out of this edit.
    boundary_.emplace();
    // A put-back asked for and not taken: the drawing has moved on.
    if (d_.putBack_.asked) {
      d_.putBack_ = {};
      RuntimeFailure::Forget_Put_Back(&d_);
    }
  }
  State& s = root();
  if (!(options & NoUndo)) s.undo = true;
  if (!(options & NoRepaint)) s.repaint = true;
}

DocumentEdit::~DocumentEdit() {
  if (outer_) {
    // Folded into the outermost edit, which closes for it; a failure caught
    // between the two leaves objects half changed, untold.
    if (std::uncaught_exceptions() > failures_) d_.recordMap_.Forget();
    return;
  }
  d_.openEdit_ = nullptr;
  d_.selectionBounds_.reset();
  if (std::uncaught_exceptions() > failures_) {
    boundary_.reset();
    Close_AfterFailure();
    // Should the failure be memory running out, the report at the
    // command's boundary puts the drawing back as the command found it.
    const State& s = state_;
    if (s.undo || s.list || s.touched || s.selectionTouched || s.whole || s.movesTold ||
        s.selection || s.selectionKept || d_.Dim_Liste != s.startLength)
      Ask_Put_Back();
    return;
  }
  // The step's snapshot may find memory short too: then the change it
  // would record goes, as the command's own would.
  std::exception_ptr failure;
  try {
    Close();
  } catch (...) {
    failure = std::current_exception();
  }
  boundary_.reset();
  if (!failure) {
    if (state_.selectionKept) d_.selectionBefore_.clear();
    return;
  }
  const bool shortfall = RuntimeFailure::IsMemoryShortfall(failure);
  if (shortfall) {
    RuntimeFailure::ReleaseMemoryReserve();
    Close_AfterFailure();
    Ask_Put_Back();
  }
  try {
    RuntimeFailure::Settle_Put_Backs(shortfall);
    RuntimeFailure::Crash(failure, "DocumentEdit:Close");
  } catch (...) {
    // Nothing leaves a destructor; the report was made as far as it could.
  }
}

namespace {
void PutBackDrawing(void* owner) { static_cast<WDessin*>(owner)->Put_Back_Last_Step(); }
}  // namespace

void DocumentEdit::Ask_Put_Back() {
  if (d_.puttingBack_) return;
  d_.putBack_.asked = true;
  d_.putBack_.startLength = state_.startLength;
  d_.putBack_.selectionKept = state_.selectionKept;
  RuntimeFailure::Ask_Put_Back(PutBackDrawing, &d_);
}

void DocumentEdit::Keep_Selection() {
  State& s = root();
  if (s.selectionKept || !s.undo) return;
  // Kept in the drawing's own vector, whose room stays from command to
  // command.
  d_.selectionBefore_.assign(d_.liste_Selected_.vec().begin(), d_.liste_Selected_.vec().end());
  d_.nbSelectedBefore_ = d_.nbSelected_;
  s.selectionKept = true;
}

DocumentEdit::State& DocumentEdit::root() {
  DocumentEdit* e = this;
  while (e->outer_) e = e->outer_;
  return e->state_;
}

// --- Reports ---------------------------------------------------------------------

void DocumentEdit::Objects_Changed() {
  root().list = true;
  d_.Objects_Changed();
  d_.editLog_.listNotices += 1;
}

void DocumentEdit::Object_Touched(std::int64_t i) {
  root().touched = true;
  d_.Object_Touched(i);
  d_.editLog_.touchNotices += 1;
}

void DocumentEdit::Selection_Touched() {
  root().selectionTouched = true;
  d_.recordMap_.Selection_Touched();
}

void DocumentEdit::Moves_Told() { root().movesTold = true; }

void DocumentEdit::Selection_Changed() { root().selection = true; }

void DocumentEdit::Deselected(std::int64_t i) {
  root().selection = true;
  d_.Object_Deselected(i);
  d_.editLog_.touchNotices += 1;
}

void DocumentEdit::Changed() {
  root().whole = true;
  // Not told object by object: the step's snapshot writes every record.
  d_.recordMap_.Forget();
}

void DocumentEdit::Redraw_Whole() { root().redrawWhole = true; }

void DocumentEdit::No_Step() { root().noStep = true; }

// --- Closing ---------------------------------------------------------------------

void DocumentEdit::Close() {
  const State& s = state_;
  EditLog& log = d_.editLog_;
  if (s.selectionLeft) d_.recordMap_.Selection_Left();
  if (s.redrawWhole) {
    d_.Everything_Changed();
    log.wholeRedraws += 1;
  }
  const bool changed = s.list || s.touched || s.selectionTouched || s.whole || s.movesTold;
  if (!changed && !s.selection && !s.redrawWhole) return;
  log.closes += 1;
  if (changed && s.undo && !s.noStep) {
    const std::int64_t from = d_.drawing.Undo_Revision;
    const auto taken = std::chrono::steady_clock::now();
    if (Ref<Undo_Data> snapshot = d_.Enregistre_Undo(true))
      d_.drawing.Array_UndoData.Append(snapshot);
    log.snapshotSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - taken).count();
    if (s.whole) {
      log.wholeSteps += 1;
    } else if (!s.list && !s.touched && !s.selectionTouched) {
      // Nothing changed since the views were told: what they drew for the
      // state before the step is what it records.
      d_.Step_Taken(from);
      log.followedSteps += 1;
    } else {
      // The picture was told of every change: it follows the step instead
      // of being rebuilt whole.
      d_.Selection_Touched();
      log.followedSteps += 1;
      log.selectionTouches += 1;
    }
  }
  // The one place the edit palette follows a change of the object it shows.
  if (changed) d_.Show_Displayed_Again();
  // The name of a point snapped on the objects as they were may stand by a
  // point that is gone or moved: the next pointer move finds it again. A
  // press in progress keeps its own; an object index past the list names
  // nothing any more.
  if (changed && d_.gesture.MMouseDown == 0 && d_.snap.type_Attirance >= 1 &&
      d_.snap.type_Attirance <= 5)
    d_.snap.type_Attirance = 0;
  if (d_.snap.Last_Attirant > d_.Dim_Liste) d_.snap.Last_Attirant = 0;
  if (d_.snap.Last_Attirant2 > d_.Dim_Liste) d_.snap.Last_Attirant2 = 0;
  // Objects added may lie over the one highlighted under the pointer (a
  // paste, a duplicate in place): the highlight goes when another object is
  // now the top one there, and the next pointer move finds it.
  if (d_.Dim_Liste > s.startLength && d_.gesture.MMouseDown == 0 && d_.snap.Last_Attirant >= 1 &&
      TopmostUnderPointer(d_) != d_.snap.Last_Attirant) {
    d_.snap.Last_Attirant = 0;
    d_.snap.Last_Attirant2 = 0;
  }
  // The one place the menus' enabling follows a change of the drawing.
  DocumentHost::instance().RefreshMenus();
  log.menuRefreshes += 1;
  if (s.repaint) {
    d_.UpdateWPictAndRedraw();
    // A text edited in place shows in its own editor over the canvas.
    if (d_.gesture.NumStringEdit > 0) d_.view().RefreshEditField1();
    log.repaints += 1;
  }
}

void DocumentEdit::Close_AfterFailure() {
  // The objects may be half changed: the index, the picture and the next
  // undo snapshot start over from what the list now holds. The failed
  // command records no step.
  d_.recordMap_.Forget();
  if (state_.list || state_.touched || state_.selectionTouched || state_.whole ||
      state_.movesTold) {
    d_.objectIndex_.Invalidate();
    d_.Objects_Changed();
    d_.Everything_Changed();
  }
}

// --- Mutators ------------------------------------------------------------------------

// Every write to the list's storage tells the index which positions gave way
// to how many new objects, so that it patches them in instead of rebuilding,
// and the drawing's views where the list was first written, so that what
// they keep per position follows from there.
namespace {

// The objects written into the list may not match the records of the
// latest undo snapshot.
void NoteWritten(const WDessin& d, const std::vector<Ref<Objet_Dessin>>& list, std::int64_t first,
                 std::int64_t count) {
  if (!d.Undo_Records_Followed()) return;
  const auto size = static_cast<std::int64_t>(list.size());
  for (std::int64_t i = std::max<std::int64_t>(first, 0); i < first + count && i < size; ++i)
    d.Object_Changed(list[static_cast<std::size_t>(i)].get());
}

// An object entering the selection may be changed as one of the selected
// objects, and then leave it before the snapshot: it is noted as it enters.
void NoteSelected(const WDessin& d, std::int64_t index) {
  if (d.Undo_Records_Followed() && index >= 0 && index <= d.Liste_Objet.LastIndex())
    d.Object_Selected(d.Liste_Objet[index].get());
}

void NoteSelected(const WDessin& d, const CheckedArray<std::int64_t>& selected, std::int64_t from,
                  std::int64_t to) {
  if (!d.Undo_Records_Followed()) return;
  for (std::int64_t k = std::max<std::int64_t>(from, 1); k <= to && k <= selected.LastIndex(); ++k)
    NoteSelected(d, selected[k]);
}

// The objects the pointer hovers, named by their place in the list: a
// write that moves them along moves the names with them, and one that takes
// them out clears the names, so that the highlight never lands on another
// object or past the list.
void HoverSpliced(WDessin& d, std::int64_t first, std::int64_t removed, std::int64_t added) {
  for (std::int64_t* hovered : {&d.snap.Last_Attirant, &d.snap.Last_Attirant2}) {
    if (*hovered < first) continue;
    *hovered = *hovered < first + removed ? 0 : *hovered + added - removed;
  }
}

struct ListSplice {
  ObjectIndex& index;
  WDessin& d;
  std::int64_t length;  // the list's length before the write
  void Done(std::int64_t first, std::int64_t removed, std::int64_t added) const {
    index.Spliced(first, removed, added, length);
    HoverSpliced(d, first, removed, added);
    d.Objects_Spliced(first, removed, length);
    d.Undo_Records_Spliced(first, removed, added);
    NoteWritten(d, d.Liste_Objet.vec(), first, added);
  }
};

// A list exchanged for another: the objects both begin and end with keep
// their entries, and only the run between counts as written.
void SpliceExchange(ObjectIndex& index, WDessin& d, const std::vector<Ref<Objet_Dessin>>& before,
                    const std::vector<Ref<Objet_Dessin>>& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 1, tail = 0;
  while (head < shorter && before[head].get() == after[head].get()) ++head;
  while (tail + head < shorter &&
         before[before.size() - 1 - tail].get() == after[after.size() - 1 - tail].get())
    ++tail;
  const auto length = static_cast<std::int64_t>(before.size()) - 1;
  const auto removed = static_cast<std::int64_t>(before.size() - head - tail);
  const auto added = static_cast<std::int64_t>(after.size() - head - tail);
  if (removed || added) {
    index.Spliced(static_cast<std::int64_t>(head), removed, added, length);
    // A hovered object the exchange only moved (a reorder, an undo that
    // keeps it) is found again in the run that replaced its own.
    std::int64_t* hovers[] = {&d.snap.Last_Attirant, &d.snap.Last_Attirant2};
    std::int64_t found[] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
      const auto h = static_cast<std::size_t>(std::max<std::int64_t>(*hovers[k], 0));
      if (h < head || h >= head + static_cast<std::size_t>(removed)) continue;
      found[k] = 0;
      for (std::size_t j = head; j < after.size() - tail; ++j)
        if (after[j].get() == before[h].get()) {
          found[k] = static_cast<std::int64_t>(j);
          break;
        }
    }
    HoverSpliced(d, static_cast<std::int64_t>(head), removed, added);
    for (int k = 0; k < 2; ++k)
      if (found[k] >= 0) *hovers[k] = found[k];
    d.Objects_Spliced(static_cast<std::int64_t>(head), removed, length);
    d.Undo_Records_Spliced(static_cast<std::int64_t>(head), removed, added);
    NoteWritten(d, after, static_cast<std::int64_t>(head), added);
  }
}

// The top object under the pointer, as the hover search finds it among
// the layers it searches; 0 for none.
std::int64_t TopmostUnderPointer(WDessin& d) {
  const double x = d.gesture.Pointer.x - d.display.deltax;
  const double y = d.gesture.Pointer.y - d.display.deltay;
  const double t = d.snap.sensitivity;
  const std::vector<std::int64_t> near = d.Objects_Near(x, y, t);
  for (auto it = near.rbegin(); it != near.rend(); ++it) {
    const std::int64_t j = *it;
    if (j < 1 || j > d.Dim_Liste) continue;
    Objet_Dessin& o = *d.Liste_Objet[j];
    if (!ToolSupport::ObjectSearchLayer(d, o.Num_Layer, ToolSupport::ClickTakesObject())) continue;
    if (ToolSupport::NearBox(o, x, y, t) && o.Clic_On(x, y, t)) return j;
  }
  return 0;
}

}  // namespace

void DocumentEdit::Append(const Ref<Objet_Dessin>& obj) {
  d_.Adopt_Object(obj);
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Append(obj);
  splice.Done(splice.length + 1, 0, 1);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Append_All(std::vector<Ref<Objet_Dessin>> objects) {
  if (objects.empty()) return;
  d_.Adopt_Objects(objects);
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  const auto added = static_cast<std::int64_t>(objects.size());
  std::vector<Ref<Objet_Dessin>>& list = d_.liste_Objet_.vec();
  list.insert(list.end(), std::make_move_iterator(objects.begin()),
              std::make_move_iterator(objects.end()));
  splice.Done(splice.length + 1, 0, added);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Insert(std::int64_t index, const Ref<Objet_Dessin>& obj) {
  d_.Adopt_Object(obj);
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Insert(index, obj);
  splice.Done(index, 0, 1);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Remove(std::int64_t index) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Remove(index);
  splice.Done(index, 1, 0);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Remove_Range(std::int64_t first, std::int64_t count) {
  if (count <= 0) return;
  if (first < 1 || first + count - 1 > d_.dim_Liste_) throw OutOfBoundsException();
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  auto& v = d_.liste_Objet_.vec();
  v.erase(v.begin() + first, v.begin() + first + count);
  splice.Done(first, count, 0);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Replace(std::int64_t index, const Ref<Objet_Dessin>& obj) {
  d_.Adopt_Object(obj);
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_[index] = obj;
  splice.Done(index, 1, 1);
  Objects_Changed();
}

void DocumentEdit::Replace_List(std::vector<Ref<Objet_Dessin>> objects,
                                std::vector<Ref<Objet_Dessin>>* replaced) {
  if (objects.empty()) throw OutOfBoundsException();  // element 0 is always there
  SpliceExchange(d_.objectIndex_, d_, d_.liste_Objet_.vec(), objects);
  if (replaced) replaced->swap(d_.liste_Objet_.vec());
  d_.liste_Objet_.vec() = std::move(objects);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Replace_Pieces(std::vector<ListPiece> pieces,
                                  std::vector<Ref<Objet_Dessin>>* replaced) {
  std::vector<Ref<Objet_Dessin>>& list = d_.liste_Objet_.vec();
  const auto before = static_cast<std::int64_t>(list.size());
  std::int64_t end = 0, growth = 0, head = before, lastEnd = 0;
  bool written = false;
  for (const ListPiece& p : pieces) {
    const auto added = static_cast<std::int64_t>(p.objects.size());
    if (p.first < end || p.removed < 0 || p.first + p.removed > before)
      throw OutOfBoundsException();
    end = p.first + p.removed;
    growth += added - p.removed;
    // Element 0 is never reported: the index and the views leave it out.
    const bool beyondZero = p.first > 0 ? p.removed > 0 || added > 0 : p.removed != 1 || added != 1;
    if (beyondZero) {
      written = true;
      head = std::min(head, std::max<std::int64_t>(p.first, 1));
      lastEnd = std::max(lastEnd, end);
    }
  }
  if (before + growth < 1) throw OutOfBoundsException();  // element 0 is always there
  // Pieces that hold the objects already in their places change nothing:
  // nothing is reported (an undo of a step that changed no record).
  const bool same = std::all_of(pieces.begin(), pieces.end(), [&](const ListPiece& p) {
    if (static_cast<std::int64_t>(p.objects.size()) != p.removed) return false;
    for (std::size_t k = 0; k < p.objects.size(); ++k)
      if (p.objects[k].get() != list[static_cast<std::size_t>(p.first) + k].get()) return false;
    return true;
  });
  if (same) return;
  // The pieces that keep their count, up to the first that does not, are
  // exchanged in place; from that one on the list is made again by moves,
  // so that a step at the end of a big list moves only its end.
  if (replaced) {
    std::size_t leaving = replaced->size();
    for (const ListPiece& p : pieces) leaving += static_cast<std::size_t>(p.removed);
    replaced->reserve(leaving);
  }
  std::size_t changing = 0;
  for (; changing < pieces.size(); ++changing) {
    ListPiece& p = pieces[changing];
    if (static_cast<std::int64_t>(p.objects.size()) != p.removed) break;
    for (std::size_t k = 0; k < p.objects.size(); ++k)
      std::swap(list[static_cast<std::size_t>(p.first) + k], p.objects[k]);
    if (replaced) std::move(p.objects.begin(), p.objects.end(), std::back_inserter(*replaced));
  }
  if (changing < pieces.size()) {
    const std::int64_t from = pieces[changing].first;
    std::vector<Ref<Objet_Dessin>> made;
    made.reserve(static_cast<std::size_t>(before + growth - from));
    std::int64_t at = from;
    for (std::size_t k = changing; k < pieces.size(); ++k) {
      ListPiece& p = pieces[k];
      std::move(list.begin() + at, list.begin() + p.first, std::back_inserter(made));
      std::move(p.objects.begin(), p.objects.end(), std::back_inserter(made));
      if (replaced)
        std::move(list.begin() + p.first, list.begin() + p.first + p.removed,
                  std::back_inserter(*replaced));
      at = p.first + p.removed;
    }
    std::move(list.begin() + at, list.end(), std::back_inserter(made));
    list.erase(list.begin() + from, list.end());
    list.insert(list.end(), std::make_move_iterator(made.begin()),
                std::make_move_iterator(made.end()));
  }
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  if (written) {
    const std::int64_t tail = before - lastEnd;
    const std::int64_t removed = before - head - tail;
    const std::int64_t added = before + growth - head - tail;
    d_.objectIndex_.Spliced(head, removed, added, before - 1);
    HoverSpliced(d_, head, removed, added);
    d_.Objects_Spliced(head, removed, before - 1);
    d_.Undo_Records_Spliced(head, removed, added);
    NoteWritten(d_, list, head, added);
  }
  Objects_Changed();
}

void DocumentEdit::Truncate(std::int64_t count) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Redim(count);
  splice.Done(std::min(count, splice.length) + 1, std::max<std::int64_t>(splice.length - count, 0),
              std::max<std::int64_t>(count - splice.length, 0));
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
  Objects_Changed();
}

void DocumentEdit::Set_Selection(const CheckedArray<std::int64_t>& selected, std::int64_t count) {
  Keep_Selection();
  if (count < 0 || count > selected.LastIndex()) throw OutOfBoundsException();
  d_.liste_Selected_ = selected;
  d_.nbSelected_ = count;
  NoteSelected(d_, selected, 1, count);
  root().selectionLeft = true;
  Selection_Changed();
}

void DocumentEdit::Set_Selected(std::int64_t position, std::int64_t index) {
  Keep_Selection();
  d_.liste_Selected_[position] = index;
  NoteSelected(d_, index);
  Selection_Changed();
}

void DocumentEdit::Add_Selected(std::int64_t index) {
  Keep_Selection();
  d_.liste_Selected_.Append(index);
  NoteSelected(d_, index);
  d_.nbSelected_ += 1;
  Selection_Changed();
}

void DocumentEdit::Remove_Selected(std::int64_t position) {
  Keep_Selection();
  if (position < 1 || position > d_.nbSelected_) throw OutOfBoundsException();
  d_.liste_Selected_.Remove(position);
  d_.nbSelected_ -= 1;
  d_.liste_Selected_.Redim(d_.nbSelected_);
  Selection_Changed();
}

void DocumentEdit::Clear_Selection() {
  Keep_Selection();
  d_.nbSelected_ = 0;
  d_.liste_Selected_.Redim(0);
  root().selectionLeft = true;
  Selection_Changed();
}

void DocumentEdit::Set_Run(std::int64_t layer, std::int64_t first, std::int64_t count) {
  Layer& l = *d_.drawing.Tab_Layers[layer];
  l.first_object_ = first;
  l.nombre_object_ = count;
  Objects_Changed();
}

// --- Mutators that report nothing ------------------------------------------------------

void DocumentEdit::Put_Object(std::int64_t index, const Ref<Objet_Dessin>& obj) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  // A pass that writes the list back in order puts most objects where they
  // already are: the index has nothing to patch there.
  const bool same = d_.liste_Objet_[index].get() == obj.get();
  d_.liste_Objet_[index] = obj;
  if (!same) splice.Done(index, 1, 1);
}

void DocumentEdit::Insert_Object(std::int64_t index, const Ref<Objet_Dessin>& obj) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Insert(index, obj);
  splice.Done(index, 0, 1);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
}

void DocumentEdit::Append_Object(const Ref<Objet_Dessin>& obj) {
  Append_Object(Ref<Objet_Dessin>(obj));
}

void DocumentEdit::Append_Object(Ref<Objet_Dessin>&& obj) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Append(std::move(obj));
  splice.Done(splice.length + 1, 0, 1);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
}

void DocumentEdit::Take_Object(std::int64_t index) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Remove(index);
  splice.Done(index, 1, 0);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
}

void DocumentEdit::Take_Objects(std::int64_t first, std::int64_t count) {
  if (count <= 0) return;
  if (first < 1 || first + count - 1 > d_.liste_Objet_.LastIndex()) throw OutOfBoundsException();
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  auto& v = d_.liste_Objet_.vec();
  v.erase(v.begin() + first, v.begin() + first + count);
  splice.Done(first, count, 0);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
}

void DocumentEdit::Resize_List(std::int64_t count) {
  const ListSplice splice{d_.objectIndex_, d_, d_.liste_Objet_.LastIndex()};
  d_.liste_Objet_.Redim(count);
  splice.Done(std::min(count, splice.length) + 1, std::max<std::int64_t>(splice.length - count, 0),
              std::max<std::int64_t>(count - splice.length, 0));
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
}

void DocumentEdit::Reserve_Objects(std::int64_t more) {
  if (more <= 0) return;
  d_.liste_Objet_.vec().reserve(d_.liste_Objet_.vec().size() + static_cast<std::size_t>(more));
}

void DocumentEdit::Swap_List(std::vector<Ref<Objet_Dessin>>& objects) {
  if (objects.empty()) throw OutOfBoundsException();  // element 0 is always there
  SpliceExchange(d_.objectIndex_, d_, d_.liste_Objet_.vec(), objects);
  d_.liste_Objet_.vec().swap(objects);
  d_.dim_Liste_ = d_.liste_Objet_.LastIndex();
}

void DocumentEdit::Set_Count(std::int64_t count) { d_.dim_Liste_ = count; }

void DocumentEdit::Select_At(std::int64_t position, std::int64_t index) {
  Keep_Selection();
  d_.liste_Selected_[position] = index;
  NoteSelected(d_, index);
}

void DocumentEdit::Select_Append(std::int64_t index) {
  Keep_Selection();
  d_.liste_Selected_.Append(index);
  NoteSelected(d_, index);
  d_.nbSelected_ += 1;
}

void DocumentEdit::Select_Take(std::int64_t position) {
  Keep_Selection();
  d_.liste_Selected_.Remove(position);
  d_.nbSelected_ -= 1;
}

void DocumentEdit::Resize_Selection(std::int64_t count) {
  Keep_Selection();
  const std::int64_t before = d_.nbSelected_;
  d_.liste_Selected_.Redim(count);
  d_.nbSelected_ = count;
  NoteSelected(d_, d_.liste_Selected_, before + 1, count);
  if (count <= 0) root().selectionLeft = true;
}

void DocumentEdit::Assign_Selection(const CheckedArray<std::int64_t>& selected,
                                    std::int64_t count) {
  Keep_Selection();
  d_.liste_Selected_ = selected;
  d_.nbSelected_ = count;
  NoteSelected(d_, selected, 1, count);
  root().selectionLeft = true;
}

void DocumentEdit::Set_Selected_Count(std::int64_t count) {
  Keep_Selection();
  NoteSelected(d_, d_.liste_Selected_, d_.nbSelected_ + 1, count);
  d_.nbSelected_ = count;
  if (count <= 0) root().selectionLeft = true;
}

void DocumentEdit::Place_Run(Layer& layer, std::int64_t first, std::int64_t count) {
  layer.first_object_ = first;
  layer.nombre_object_ = count;
}
