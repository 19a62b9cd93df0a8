// What a view of a drawing is told as the drawing changes, so that what it
// keeps of it (a cached picture) follows: the document forwards its change
// notices (Objects_Changed, Object_Touched, Selection_Touched) and its
// handlers' requests on the picture to every view attached to it.
#pragma once

#include <cstdint>

class Objet_Dessin;

class DocumentChanges {
 public:
  virtual ~DocumentChanges() = default;

  // Anything may have changed: the next paint rebuilds the picture whole.
  virtual void Everything_Changed() = 0;
  // Objects were added, removed, replaced or reordered.
  virtual void List_Changed() = 0;
  // The list's storage, length long before, was written from position
  // first on, removed entries giving way to others; every write is told, so
  // that the positions before the first told, and those after the last,
  // hold what they held.
  virtual void List_Spliced(std::int64_t /*first*/, std::int64_t /*removed*/,
                            std::int64_t /*length*/) {}
  // An object's colour, style or selection changed, nothing moving.
  virtual void Object_Touched(std::int64_t index) = 0;
  // An object's bounds are about to change (told before they are
  // recomputed), wherever it stands in the list.
  virtual void Object_Reshaped(const Objet_Dessin&) {}
  // The selected objects were touched, and the undo step just taken
  // records their change.
  virtual void Selection_Touched() = 0;
  // An undo or redo put back objects it had left in place wherever their
  // records were the same, and made new ones elsewhere: the picture may
  // follow the list from undo step from on.
  virtual void Step_Followed(std::int64_t from) = 0;
  // An undo step was taken of changes told before it, nothing changing
  // with it: what was drawn for undo step from holds for the new one.
  virtual void Step_Taken(std::int64_t /*from*/) {}
  // The selection changed: the next paint looks again.
  virtual void Selection_Changed() = 0;
  // A new object was appended selected, to be drawn by the pointer: the
  // picture of the others stays as it is.
  virtual void Object_Started() = 0;

  // Requests of the document's handlers on the picture itself: remake it
  // at a new size (false when it cannot be made), draw the whole drawing
  // into it (selection included), draw one object over it.
  virtual bool Make_WPict(std::int64_t width, std::int64_t height) = 0;
  virtual void Dessine_All() = 0;
  virtual void Dessine_Object(std::int64_t index) = 0;

  // The document goes: nothing more is told.
  virtual void Document_Gone() = 0;
};
