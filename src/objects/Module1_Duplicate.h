// Object duplication: a deep copy of a drawing object of the same kind.
#pragma once

#include "objects/Objet_Dessin.h"

namespace Module1 {

// A new object of the same kind as source, made by that kind's copying
// constructor (points, attributes, style records, layer and groups), with
// its selected, locked and modified flags cleared and its bounds and derived
// geometry computed again. The copy's dash pattern, hatch and arrow heads
// are its own; its texture record and picture are the source's. A missing
// source, or one of no drawing kind, fails (NilObjectException) for the
// caller's handler to report.
// slabs, when given, hold the copy's memory (copies made many together).
Ref<Objet_Dessin> duplicObject(const Ref<Objet_Dessin>& source, ObjectSlabs* slabs = nullptr);

}  // namespace Module1
