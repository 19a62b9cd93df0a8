// The work the program's loops did, counted: the elements an insertion into
// or a removal from its checked arrays shifted, and what the passes written
// to stay linear on long inputs report (entries visited, names compared,
// suffixes tried, boxes looked at). Tests read it to tell linear work from
// quadratic by what the code does, on any machine and under any load;
// nothing in the program reads it. Adding is one addition to a plain
// integer, made once per call or per element already touched: the
// program's own code runs on one thread.
#pragma once

#include <cstdint>

namespace WorkCount {

inline std::int64_t done = 0;

// Counts n steps of work.
inline void Add(std::int64_t n) noexcept { done += n; }

}  // namespace WorkCount
