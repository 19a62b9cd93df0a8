// Opening files: the gate every request to open a file passes, the router
// by name and first line, and the opener of native documents.
#pragma once

#include <QtCore/QString>

class WDessin;

namespace Module1 {

// Opens the file unless the user declines to open a second drawing of the
// same name. A file that is missing, cannot be read or is no drawing is
// refused with a message that names it and says which. Empty does nothing.
void Test_and_Open(const QString& path);
// Routes the file: ".plist" to the property-list import, a first line
// "TWKD" or "MTWKD" to the native opener, ".dxf" and ".dwg" to the DXF
// import; anything else is left alone, without a word. Returns whether a
// reader took the file.
bool Do_OpenFile(const QString& path);
// Reads a drawing or model into a new window fitted to the drawing (or of a
// new drawing's size, while Module1::OpenAtNewDrawingSize), shown and left
// in FDessin.
void Do_OpenTWKDFile(const QString& path);

// Opens the drawing's file again in a window of its own, in the drawing's
// place, and closes the drawing's window, without a question, once the
// file was read whole; false, the drawing left as it was (and the new
// window beside it, when the file was read damaged), otherwise.
bool Reopen_Drawing(WDessin& drawing);

// A window's width (or height) fitted to a drawing that wants `wanted`
// pixels: narrowed to it, truncated, never widened, never below minimum.
int FittedExtent(int current, double wanted, int minimum);

}  // namespace Module1
