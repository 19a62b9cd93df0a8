/*
 * Supplies the fillet tool's title, settings, "R =" caption and sketch to the shared
 * CornerToolOptions dialog. The sketch is plain data, and the constructor does nothing beyond
 * passing it on.
 */
#include "document/DialOptionToolConge.h"

#include "core/Module1.h"
#include "core/Translation.h"

namespace {

// The two lines joined by an arc of ten chords, their dashed extensions to
// the corner, the L1 dimensions along both and the radius line towards "R".
CornerToolOptions::Sketch FilletSketch() {
  // The ten chords run from (136, 64) to (137, 106), each starting where the one before ends, so a
  // moved point must be changed in both entries. Every chord end lies about 22 from (130, 85),
  // where the last two strokes cross to mark the centre.
  return {{{2, 2, 30, 136, 64},     {2, 136, 64, 141, 66},   {2, 141, 66, 145, 69},
           {2, 145, 69, 149, 74},   {2, 149, 74, 151, 79},   {2, 151, 79, 152, 84},
           {2, 152, 84, 151, 90},   {2, 151, 90, 150, 95},   {2, 150, 95, 146, 100},
           {2, 146, 100, 142, 103}, {2, 142, 103, 137, 106}, {2, 137, 106, 4, 148},
           {2, 146, 66, 157, 69},   {2, 167, 71, 178, 74},   {2, 188, 76, 199, 79},
           {2, 209, 81, 219, 83},   {2, 230, 86, 240, 88},   {2, 251, 91, 261, 93},
           {2, 272, 96, 282, 98},   {2, 146, 103, 156, 99},  {2, 166, 96, 175, 93},
           {2, 185, 90, 195, 86},   {2, 205, 83, 215, 80},   {2, 225, 76, 235, 73},
           {2, 244, 70, 254, 67},   {2, 264, 63, 274, 60},   {1, 148, 15, 222, 33},
           {1, 141, 44, 151, 5},    {1, 225, 24, 215, 63},   {1, 144, 17, 153, 12},
           {1, 218, 36, 227, 31},   {1, 227, 135, 153, 159}, {1, 144, 130, 156, 168},
           {1, 230, 145, 218, 106}, {1, 155, 154, 150, 163}, {1, 230, 131, 225, 139},
           {1, 87, 52, 82, 73},     {1, 111, 80, 72, 70},    {1, 79, 68, 84, 77},
           {1, 125, 85, 135, 85},   {1, 130, 80, 130, 90}},
          {{"L1", 182, 17}, {"L1", 176, 141}, {"R", 53, 67}}};
}

}  // namespace

// The second cut mode's button is 177 wide here, against 174 for the chamfer.
DialOptionToolConge::DialOptionToolConge()
    : CornerToolOptions("DialOptionToolConge", Translation::dc_Option_Conge(),
                        Module1::OptionToolConge, Module1::g_DimToolConge, "R =", 177,
                        FilletSketch()) {}
