/*
 * Supplies what sets the fillet's option dialog apart from the shared corner dialog: its sketch,
 * its caption and the two settings it edits.
 */
#include "document/DialOptionToolConge.h"

#include "core/Module1.h"
#include "core/Translation.h"

namespace {

// The two lines joined by an arc of ten chords about (130, 85), and the
// radius line towards "R" with the arc's centre mark.
CornerToolOptions::Sketch FilletSketch() {
  // Each chord starts where the previous one ends, so moving a point means changing two strokes.
  // The points stay about 22 from the centre: (152, 84) lies 22 to its right and (137, 106) about
  // 22 below.
  return CornerToolOptions::CornerSketch({{2, 2, 30, 136, 64},
                                          {2, 136, 64, 141, 66},
                                          {2, 141, 66, 145, 69},
                                          {2, 145, 69, 149, 74},
                                          {2, 149, 74, 151, 79},
                                          {2, 151, 79, 152, 84},
                                          {2, 152, 84, 151, 90},
                                          {2, 151, 90, 150, 95},
                                          {2, 150, 95, 146, 100},
                                          {2, 146, 100, 142, 103},
                                          {2, 142, 103, 137, 106},
                                          {2, 137, 106, 4, 148}},
                                         {{1, 87, 52, 82, 73},
                                          {1, 111, 80, 72, 70},
                                          {1, 79, 68, 84, 77},
                                          {1, 125, 85, 135, 85},
                                          {1, 130, 80, 130, 90}},
                                         {"R", 53, 67});
}

}  // namespace

// The mode and size are passed by reference, so OK in the base class changes these Module1
// settings directly.
DialOptionToolConge::DialOptionToolConge()
    : CornerToolOptions("DialOptionToolConge", Translation::dc_Option_Conge(),
                        Module1::OptionToolConge, Module1::g_DimToolConge, "R =", 177,
                        FilletSketch()) {}
