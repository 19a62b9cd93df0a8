// The parallels command and tool: the copies of each selected object by its
// kind, the tool's click and its live drag.
#pragma once

#include <cstdint>

class WDessin;

namespace Parallels {

// Appends the parallel copies of each selected object to the list.
void DoParallele(WDessin& d, std::int64_t nbIn, double offsetIn, std::int64_t nbOut,
                 double offsetOut);
// The copies of the object at index, by kind; finish deselects and
// bounds each outline copy.
void DoParalleleLine(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                     std::int64_t nbOut, double dOut);
void DoParalleleArc(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                    std::int64_t nbOut, double dOut);
void DoParalleleOval(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                     std::int64_t nbOut, double dOut);
void DoParalleleRect(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                     std::int64_t nbOut, double dOut);
void DoParalleleRRect(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                      std::int64_t nbOut, double dOut);
void DoParallelePolygon(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                        std::int64_t nbOut, double dOut, bool finish);
void DoParalleleSpline(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                       std::int64_t nbOut, double dOut);
void DialParallele(WDessin& d, bool apply);
bool DoToolParallel(WDessin& d);
void DoMouseDrag_Para(WDessin& d, double x, double y);

}  // namespace Parallels
