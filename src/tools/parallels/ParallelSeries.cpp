/*
 * Makes the parallels of an object one copy at a time: Series asks the caller's test, duplicates
 * the source, lets the caller's shape move the points, then delivers the copy. Delivery goes to
 * the preview while it collects, else to the innermost living Making, else straight into the
 * drawing. A Making also carries the progress and the stop of a long command, asked through Step.
 */
#include "tools/parallels/ParallelSeries.h"

#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Dessin.h"
#include "platform/WorkStop.h"

namespace Parallels {

namespace {
Making* g_making = nullptr;
}  // namespace

// Makings nest: each remembers the one it covers and its destructor puts that back, so they must
// end in reverse order of their creation.
Making::Making() : outer_(g_making) { g_making = this; }
Making::~Making() { g_making = outer_; }

Making* CurrentMaking() { return g_making; }

void Making::Show(WorkStop& work, std::int64_t total) {
  work_ = &work;
  total_ = total;
  work.SetProgress(0, total);
}

bool Making::Step(std::int64_t did) {
  // Before Show there is nothing to report and the answer is true; once stopped, it stays false
  // without asking again.
  if (!work_ || stopped_) return !stopped_;
  done_ += did;
  // The estimate may fall short: with a total of 100, 90 done and 20 more, 100 is shown while
  // done_ holds 110.
  work_->SetProgress(std::min(done_, total_), total_);
  if (work_->Step()) stopped_ = true;
  return !stopped_;
}

// Pool threads call this through LinePieces::Make, so it must leave g_making and the object list
// alone.
Ref<Objet_Dessin> NewCopy(WDessin& d, const Ref<Objet_Dessin>& source, bool finish,
                          ObjectSlabs* slabs) {
  Ref<Objet_Dessin> copy = Module1::duplicObject(source, slabs);
  if (!copy) throw NilObjectException();
  copy->isSelected = source->isSelected;
  // With finish, the bounds wait for Deliver, as shaping still moves the points.
  if (!finish) copy->Min_Max();
  if (Module1::fl_Parallel_on_ActiveLayer) {
    const Ref<Layer>& layer = d.drawing.Tab_Layers[d.drawing.Actif_Layer];
    copy->Num_Layer = d.drawing.Actif_Layer;
    copy->Ech_Obj = layer->Scale;
    if (layer->Fl_Color) copy->CLine = layer->Couleur;
  }
  return copy;
}

void Deliver(WDessin& d, const Ref<Objet_Dessin>& copy, bool finish) {
  if (finish) {
    copy->isSelected = false;
    copy->Min_Max();
  }
  ParallelsPreview& preview = d.Active_Tool().Parallels();
  if (preview.collecting) {
    d.Adopt_Object(copy);
    preview.copies.Append(copy);
  } else if (Making* making = CurrentMaking()) {
    making->copies.push_back(copy);
  } else {
    DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Append(copy);
  }
}

void Series(WDessin& d, const char* origin, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
            std::int64_t nbOut, double dOut, const Test& test, const Shape& shape, bool finish) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  Guarded(origin, [&] {
    // The test comes before the duplication, so a refused copy costs none: an arc of radius 10
    // with an inner c.e of 12 would get -2 and is skipped.
    ForEachCopy(nbIn, dIn, nbOut, dOut, [&](const Copy& c) {
      if (test && !test(*source, c)) return;
      // A copy enters only once it is whole: one whose shaping fails is
      // dropped, the copies finished before it stay.
      const Ref<Objet_Dessin> copy = NewCopy(d, source, finish);
      shape(*source, *copy, c);
      Deliver(d, copy, finish);
    });
  });
}

}  // namespace Parallels
