#include "document/DialOptionToolChanfrein.h"

#include "core/Module1.h"
#include "core/Translation.h"

namespace {

// The two lines joined by the chamfer, and the L2 dimension of its length.
CornerToolOptions::Sketch ChamferSketch() {
  return CornerToolOptions::CornerSketch(
      {{2, 2, 30, 136, 64}, {2, 136, 64, 136, 106}, {2, 136, 106, 4, 148}},
      {{1, 54, 64, 54, 106},
       {1, 84, 64, 44, 64},
       {1, 84, 106, 44, 106},
       {1, 50, 60, 58, 68},
       {1, 50, 102, 58, 110}},
      {"L2", 27, 91});
}

}  // namespace

// The second cut mode's button is 174 wide here.
DialOptionToolChanfrein::DialOptionToolChanfrein()
    : CornerToolOptions("DialOptionToolChanfrein", Translation::dc_Option_Chanfrein(),
                        Module1::OptionToolChanfrein, Module1::g_DimToolChanfrein, "L2 =", 174,
                        ChamferSketch()) {}
