#include "document/DialOptionToolChanfrein.h"

#include "core/Module1.h"
#include "core/Translation.h"

namespace {

// The two lines joined by the chamfer, their dashed extensions to the
// corner, the L1 dimensions along both and the L2 dimension of the chamfer.
CornerToolOptions::Sketch ChamferSketch() {
  return {{{2, 2, 30, 136, 64},     {2, 136, 64, 136, 106},  {2, 136, 106, 4, 148},
           {2, 146, 66, 157, 69},   {2, 167, 71, 178, 74},   {2, 188, 76, 199, 79},
           {2, 209, 81, 219, 83},   {2, 230, 86, 240, 88},   {2, 251, 91, 261, 93},
           {2, 272, 96, 282, 98},   {2, 146, 103, 156, 99},  {2, 166, 96, 175, 93},
           {2, 185, 90, 195, 86},   {2, 205, 83, 215, 80},   {2, 225, 76, 235, 73},
           {2, 244, 70, 254, 67},   {2, 264, 63, 274, 60},   {1, 148, 15, 222, 33},
           {1, 141, 44, 151, 5},    {1, 225, 24, 215, 63},   {1, 144, 17, 153, 12},
           {1, 218, 36, 227, 31},   {1, 227, 135, 153, 159}, {1, 144, 130, 156, 168},
           {1, 230, 145, 218, 106}, {1, 155, 154, 150, 163}, {1, 230, 131, 225, 139},
           {1, 54, 64, 54, 106},    {1, 84, 64, 44, 64},     {1, 84, 106, 44, 106},
           {1, 50, 60, 58, 68},     {1, 50, 102, 58, 110}},
          {{"L1", 182, 17}, {"L1", 176, 141}, {"L2", 27, 91}}};
}

}  // namespace

// The second cut mode's button is 174 wide here.
DialOptionToolChanfrein::DialOptionToolChanfrein()
    : CornerToolOptions("DialOptionToolChanfrein", Translation::dc_Option_Chanfrein(),
                        Module1::OptionToolChanfrein, Module1::g_DimToolChanfrein, "L2 =", 174,
                        ChamferSketch()) {}
