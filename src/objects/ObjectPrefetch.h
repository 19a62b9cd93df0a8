// Asking for a drawing object's memory some objects before it is used: a
// big drawing's objects lie apart, beyond the processor's caches, and a
// pass over all of them would otherwise wait on memory at every object.
// Prefetching never faults, wherever the object ends.
#pragma once

#include <cstddef>

#include "objects/Objet_Dessin.h"

// The cache lines of an object's first bytes, where the fields a pass
// reads lie.
inline void Prefetch_Object(const Objet_Dessin* o, std::size_t bytes) {
  if (!o) return;
  const char* p = reinterpret_cast<const char*>(o);
  for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

// The start of an object's point lists: inside the object when short, else
// blocks of their own. Their place is read from the object, which should
// have been asked for earlier.
inline void Prefetch_Points(const Objet_Dessin* o) {
  if (!o) return;
  __builtin_prefetch(o->LPointsX.data());
  __builtin_prefetch(o->LPointsY.data());
}
