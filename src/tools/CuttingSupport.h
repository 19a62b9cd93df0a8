// What the cutting and corner tools share: taking their stroke out of the
// drawing, and the one edit a cut runs in. A cut edits objects in place,
// replaces them at their own places, deletes them or appends pieces at the
// end of the list; whatever way it ends, even by a failure (reported under
// the tool's origin), the appended pieces then join their layers' runs in
// one pass, the selection is emptied and, when the drawing changed, one
// undo step the cached picture follows is recorded.
#pragma once

#include <cstdint>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "platform/RuntimeFailure.h"

namespace CuttingSupport {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The cut in progress: its edit, and what it changed so far.
class Cut {
 public:
  Cut(WDessin& d, DocumentEdit& edit) : d_(d), edit_(edit) {}

  WDessin& doc() const { return d_; }
  // Object i was changed in place (points, bounds).
  void Touched(std::int64_t i);
  // Objects were appended, removed or replaced.
  void ListChanged();
  // Takes object i out of the list, no layer's count changing (for an
  // object appended after the runs).
  void Remove(std::int64_t i);
  // The object at i replaced, at its own place, by obj.
  void Replace(std::int64_t i, const Ref<Objet_Dessin>& obj);
  // Appends a full copy of object i (Clone_Objet) and answers it; a copy
  // that could not be made is a failure, so that no other object is taken
  // for it.
  Ref<Objet_Dessin> AppendCopy(std::int64_t i);
  // Records the step even when nothing changed (the tool's own rule).
  void StepAnyway() { stepAnyway_ = true; }

  bool changed() const { return changed_; }
  bool stepAnyway() const { return stepAnyway_; }

 private:
  WDessin& d_;
  DocumentEdit& edit_;
  bool changed_ = false;
  bool stepAnyway_ = false;
};

// Appends a full copy of object i after the last object (Clone_Objet) and
// answers it; a copy that could not be made is a failure, so that no other
// object is taken for it.
Ref<Objet_Dessin> AppendClone(WDessin& d, std::int64_t i);

// Places the objects appended after the layers' runs at the ends of their
// runs, empties the selection and decides the step (see above). When the
// body failed, the step is recorded only for a drawing that changed.
void Finish(Cut& cut, DocumentEdit& edit, bool bodyDone);

// Runs body(cut) inside one edit and finishes the cut whatever happens;
// true when the body ran to its end.
template <class F>
bool Run(WDessin& d, const char* origin, F&& body) {
  DocumentEdit edit(d);
  Cut cut(d, edit);
  const bool done = Guarded(origin, false, [&] {
    body(cut);
    return true;
  });
  Guarded(origin, [&] { Finish(cut, edit, done); });
  return done;
}

// The stroke of tools 12, 33 and 34, the last object of the list, leaves the
// drawing and the selection; its two ends.
struct StrokeEnds {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
StrokeEnds TakeStroke(WDessin& d);

// The object at index i when i names one of the list (element 0 excluded),
// else nil.
Ref<Objet_Dessin> ObjectAt(const WDessin& d, std::int64_t i);

// Back to the arrow when the tools are used once.
void OneTimeTool(WDessin& d, bool endPress);

}  // namespace CuttingSupport
