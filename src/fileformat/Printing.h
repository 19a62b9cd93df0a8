// File > Page setup... and File > Print...: the page setup kept with the
// drawing, and the drawing printed.
#pragma once

#include <cstdint>

class QPrinter;
class WDessin;

namespace Printing {

// File > Page setup... and File > Print...
bool FileFimp(WDessin& d);
bool FileImp(WDessin& d);
// The page-setup dialog, then the drawing-size dialog; false when the
// page setup was cancelled.
bool Do_FImp(WDessin& d);
void Imprime_Dessin(WDessin& d);
// Prints the drawing on the printer's pages from first to last (both 0:
// all), as a plan's grid of pages or one printable layer per sheet; the
// view, the flags and the selection's absence are as after printing on
// every way out. More than 50 pages are printed only once the user, told
// how many, chose to; the pages show their progress in a window whose
// Cancel (or Escape) stops the print between two steps. False when nothing
// was printed (with a beep when nothing can be) or the print was stopped:
// a PDF file is then left as it was.
bool Print_To(WDessin& d, QPrinter& printer, std::int64_t firstPage, std::int64_t lastPage);

}  // namespace Printing
