// File > Import a picture...: a bitmap, a PDF's first page or an SVG file
// into the drawing.
#pragma once

#include <QtCore/QString>
#include <cstdint>

class WDessin;
struct VectorPicture;

namespace PictureImport {

// File > Import a picture...: a bitmap or a PDF's first page as one
// picture object, an SVG file as objects; selected, in the active layer.
bool FileImportPicture(WDessin& d);
// The shapes of a vector picture as objects appended at the end of the
// list and selected; shapes it does not know beep.
void ImportPicture(WDessin& d, const VectorPicture& picture);
// The import prompt's size: thousands of bytes of the stored text.
QString ImportPicture_SizeText(std::int64_t base64Bytes);

}  // namespace PictureImport
