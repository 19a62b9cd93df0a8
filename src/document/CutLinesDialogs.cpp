/*
 * Gives the two line-cutting prompts their frames and titles; the choices themselves are plain
 * members with defaults in the class, so nothing is loaded or stored here.
 */
#include "document/CutLinesDialogs.h"

#include "core/Translation.h"

DialogCutLinesWRO::DialogCutLinesWRO()
    : OptionDialog(Frame{.name = "DialogCutLinesWRO",
                         .size = QSize(285, 166),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(194, 91, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(194, 126, 70, 20)}) {
  Title = Translation::dc_CutLWO();
}

// The buttons stand one above the other at the right edge, ending at 173 + 70 = 243 of the 250
// wide window.
DialogCutLineswithLines::DialogCutLineswithLines()
    : OptionDialog(Frame{.name = "DialogCutLineswithLines",
                         .size = QSize(250, 160),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(173, 16, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(173, 47, 70, 20)}) {
  Title = Translation::dc_CutLWL();
}
