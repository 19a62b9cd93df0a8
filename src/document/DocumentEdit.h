// One change to a drawing, from a command's start to its end. A command opens
// an edit on the stack, changes the document inside it and reports what it
// changed; when the edit closes it does the bookkeeping every change needs,
// in one place:
//   - the undo step: none when nothing was reported, one the cached picture
//     follows when every change was told object by object, a whole snapshot
//     otherwise (and none at all for an edit opened with NoUndo);
//   - the notices to the index and the cached picture (Objects_Changed at
//     once, Object_Touched at once, Selection_Touched after the step);
//   - the edit palette's numbers, when it shows an object of this drawing,
//     and, between presses, the snap found on the objects as they were;
//   - the menus' enabling, and one repaint.
// An edit opened while another is open on the same drawing folds into it:
// the outermost closes for both, with one step. A failure thrown through an
// edit leaves the notices sent (the index and picture never go stale) but
// records no step, refreshes nothing and asks no repaint: the command's
// Guarded reports it, as with any failed command.
//
// The outermost edit is the command's boundary for memory running out: the
// handlers inside let a shortfall go on through it (as the step's snapshot
// at its close does), it asks for the drawing to be put back, and the
// report outside it puts the drawing as the latest undo step has it, with
// the selection the command found, before telling the user once.
//
// An edit costs a few words on the stack; its first change of the
// selection keeps a copy of the selection in room the drawing holds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/RuntimeFailure.h"

class Layer;
class WDessin;
class Objet_Dessin;

// What the edits of one drawing did at their close, counted since it was
// made (tests read it; it costs a few additions per command).
struct EditLog {
  std::int64_t closes = 0;            // outermost edits closed without failure
  std::int64_t wholeSteps = 0;        // whole undo snapshots recorded
  std::int64_t followedSteps = 0;     // snapshots the cached picture follows
  std::int64_t listNotices = 0;       // Objects_Changed sent through an edit
  std::int64_t touchNotices = 0;      // Object_Touched sent through an edit
  std::int64_t selectionTouches = 0;  // Selection_Touched after a step
  std::int64_t wholeRedraws = 0;      // cached picture marked for a whole rebuild
  std::int64_t menuRefreshes = 0;
  std::int64_t repaints = 0;
  double snapshotSeconds = 0;  // spent taking the undo snapshots
};

class DocumentEdit {
 public:
  enum Option : unsigned {
    Default = 0,
    NoUndo = 1,     // the change records no step of its own (a caller does)
    NoRepaint = 2,  // the caller repaints when it is ready
    // Only a place for the mutators that report nothing: it records no step
    // and asks no repaint, and folded into another edit leaves it as it is.
    Quiet = NoUndo | NoRepaint,
  };

  explicit DocumentEdit(WDessin& d, unsigned options = Default);
  ~DocumentEdit();
  DocumentEdit(const DocumentEdit&) = delete;
  DocumentEdit& operator=(const DocumentEdit&) = delete;

  WDessin& doc() const { return d_; }

  // --- Reports ---
  // The list's count or order changed (objects added, removed, replaced,
  // moved between layer runs).
  void Objects_Changed();
  // Object i changed in place (colour, style, geometry), the list staying.
  void Object_Touched(std::int64_t i);
  // The selected objects changed in place: the cached picture follows the
  // step through Selection_Touched.
  void Selection_Touched();
  // The selected objects' moves this step records were told as they were
  // made, by edits without a step (an arrow's nudges): the step is taken,
  // and what the views drew for those moves stays as drawn.
  void Moves_Told();
  // Which objects are selected changed: the menus follow, no step of its own.
  void Selection_Changed();
  // Object i left the selection: it comes back into the cached picture.
  void Deselected(std::int64_t i);
  // A change the cached picture is not told of in detail (a layer's run or
  // flags, objects moved outside the selection, a reordering): the step is
  // a whole snapshot.
  void Changed();
  // The cached picture must be rebuilt whole at the next paint.
  void Redraw_Whole();
  // The command put the drawing back as it was, or stopped on a failure its
  // own guard reported: whatever was reported, no step is recorded.
  void No_Step();

  // --- Mutators of the list and the selection, for code outside the
  // drawing ---
  // Appends an object made whole elsewhere (made this drawing's document).
  void Append(const Ref<Objet_Dessin>& obj);
  // The same for many, in their order, as one write.
  void Append_All(std::vector<Ref<Objet_Dessin>> objects);
  void Insert(std::int64_t index, const Ref<Objet_Dessin>& obj);
  void Remove(std::int64_t index);
  // Takes count objects out from first on, in one change.
  void Remove_Range(std::int64_t first, std::int64_t count);
  void Replace(std::int64_t index, const Ref<Objet_Dessin>& obj);
  // The whole list (element 0 included); the count follows. replaced, when
  // given, receives the objects that left the list, for the caller to let
  // go (Replace_Pieces the same).
  void Replace_List(std::vector<Ref<Objet_Dessin>> objects,
                    std::vector<Ref<Objet_Dessin>>* replaced = nullptr);
  // A piece of the list exchanged: removed entries from first give way to
  // objects.
  struct ListPiece {
    std::int64_t first = 0, removed = 0;
    std::vector<Ref<Objet_Dessin>> objects;
  };
  // The list with pieces exchanged (in order and apart, in positions of the
  // list as it is); the entries between stay as they are, and are neither
  // copied nor, before the first piece that changes the count, moved. Reported as
  // Replace_List reports, as one write from the first piece to the last;
  // pieces that only hold the objects already in their places report
  // nothing.
  void Replace_Pieces(std::vector<ListPiece> pieces,
                      std::vector<Ref<Objet_Dessin>>* replaced = nullptr);
  // Cuts the list to its first count objects.
  void Truncate(std::int64_t count);
  // The selection list as given (element 0 included), marks untouched.
  void Set_Selection(const CheckedArray<std::int64_t>& selected, std::int64_t count);
  void Set_Selected(std::int64_t position, std::int64_t index);
  // Appends index to the selection (its mark untouched).
  void Add_Selected(std::int64_t index);
  // Takes the entry at position out, the list staying 0..NbSelected long.
  void Remove_Selected(std::int64_t position);
  void Clear_Selection();
  // A layer's run of the list.
  void Set_Run(std::int64_t layer, std::int64_t first, std::int64_t count);

  // --- Mutators that report nothing ---
  // For the drawing's own operations and for gestures that change the list
  // mid-gesture: each changes the storage only (the count follows the list),
  // and the caller reports what changed, or leaves it to the gesture's end,
  // so that the undo steps and the notices stay what the caller makes them.
  void Put_Object(std::int64_t index, const Ref<Objet_Dessin>& obj);
  void Insert_Object(std::int64_t index, const Ref<Objet_Dessin>& obj);
  void Append_Object(const Ref<Objet_Dessin>& obj);
  void Append_Object(Ref<Objet_Dessin>&& obj);
  void Take_Object(std::int64_t index);
  // Takes count objects out from first on.
  void Take_Objects(std::int64_t first, std::int64_t count);
  // The list cut (or grown) to its first count objects.
  void Resize_List(std::int64_t count);
  // Room for more objects to come, the list staying as it is.
  void Reserve_Objects(std::int64_t more);
  // The list exchanged with objects (element 0 included).
  void Swap_List(std::vector<Ref<Objet_Dessin>>& objects);
  // The count alone, the list staying as it is: a search that must not find
  // the last object, a window that closes, an undo step's own count.
  void Set_Count(std::int64_t count);
  void Select_At(std::int64_t position, std::int64_t index);
  void Select_Append(std::int64_t index);
  void Select_Take(std::int64_t position);
  // The selection cut (or grown) to its first count entries.
  void Resize_Selection(std::int64_t count);
  void Assign_Selection(const CheckedArray<std::int64_t>& selected, std::int64_t count);
  // The selection's count alone, its list staying as it is.
  void Set_Selected_Count(std::int64_t count);
  void Place_Run(Layer& layer, std::int64_t first, std::int64_t count);

 private:
  struct State {
    bool list = false;
    bool touched = false;
    bool selectionTouched = false;
    bool movesTold = false;
    bool selection = false;
    bool whole = false;
    bool redrawWhole = false;
    bool noStep = false;
    bool undo = false;
    bool repaint = false;
    bool selectionKept = false;
    // The selection was emptied or replaced whole.
    bool selectionLeft = false;
    // The list's length when the outermost edit opened.
    std::int64_t startLength = 0;
  };
  State& root();
  void Close();
  void Close_AfterFailure();
  void Ask_Put_Back();
  // The selection as the command found it, before its first change.
  void Keep_Selection();

  WDessin& d_;
  DocumentEdit* outer_;
  State state_;
  int failures_;
  std::optional<RuntimeFailure::CommandBoundary> boundary_;
};
