// The parallels command and tool: the copies of each selected object by its
// kind, the tool's click and its live drag.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/RuntimeFailure.h"

class WDessin;
class Objet_Dessin;

namespace Parallels {

// The parallel copies of each selected object, made whole but not in the
// list. Long outlines' copies are shown as long work, with its stop: a stop
// makes nothing, and the drawing is left untouched whatever was asked.
struct Made {
  std::vector<Ref<Objet_Dessin>> copies;
  // The user stopped it, or it was refused (said already): nothing made.
  bool stopped = false;
  bool refused = false;
  bool None() const { return stopped || refused; }
};
Made MakeParallels(WDessin& d, std::int64_t nbIn, double offsetIn, std::int64_t nbOut,
                   double offsetOut);
// Appends the parallel copies of each selected object to the list (those
// of a shape being drawn to its preview); nothing when the user stopped it.
void DoParallele(WDessin& d, std::int64_t nbIn, double offsetIn, std::int64_t nbOut,
                 double offsetOut);
// The copies of the object at index, by kind; finish deselects and
// bounds each outline copy.
void DoParalleleLine(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                     std::int64_t nbOut, double dOut);
// Whether the count selected objects from position first of the selection
// are lines a command's making takes together (DoParallelLines): plain
// lines, at least Lines_Together_From of them, no preview collecting.
bool LinesTogether(WDessin& d, std::int64_t first, std::int64_t count);
// Their copies, as DoParalleleLine makes each line's, in the same order,
// made by the threads of the program's pool beside the caller a piece of
// the lines at a time: a million lines' two million copies are mostly
// their allocations, which each thread takes from slabs of its own
// (ObjectSlabs) rather than the allocator's arenas, shared by the threads.
// A failure is told once all are made, and memory running out goes on to
// the caller.
void DoParallelLines(WDessin& d, std::int64_t first, std::int64_t count, std::int64_t nbIn,
                     double dIn, std::int64_t nbOut, double dOut);
inline std::int64_t Lines_Together_From = 4096;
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
