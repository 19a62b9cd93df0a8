// English defaults of the texts about files that can not be opened, or only
// in part.
#include "core/Translation.h"

namespace Translation {

QString dc_FileMissing(const QString& language) {
  return Text("dc_FileMissing", "This file does not exist.", language);
}
QString dc_FileNotADrawing(const QString& language) {
  return Text("dc_FileNotADrawing", "This file is not a drawing: it can not be opened.", language);
}
QString dc_FileDamaged(const QString& language) {
  return Text("dc_FileDamaged", "This document is damaged or incomplete: %1 objects were read.",
              language);
}
QString dc_FileDamagedOne(const QString& language) {
  return Text("dc_FileDamagedOne", "This document is damaged or incomplete: 1 object was read.",
              language);
}

QString dc_NotADXFFile(const QString& language) {
  return Text("dc_NotADXFFile", "This file is not a DXF file.", language);
}
QString dc_BinaryDXFFile(const QString& language) {
  return Text("dc_BinaryDXFFile",
              "This file is a binary DXF file, which can not be read: save it as a text DXF "
              "file.",
              language);
}

QString dc_NothingToExport(const QString& language) {
  return Text("dc_NothingToExport",
              "Nothing of this drawing is visible: there is no picture to save.", language);
}

QString dc_TooManyHatchStrokes(const QString& language) {
  return Text("dc_TooManyHatchStrokes",
              "This hatch would make %1 strokes, more than a drawing can take: choose a larger "
              "spacing or a smaller scale.",
              language);
}
QString dc_TooManyTextureStrokes(const QString& language) {
  return Text("dc_TooManyTextureStrokes",
              "This texture would make %1 strokes, more than a drawing can take: choose a larger "
              "scale.",
              language);
}

}  // namespace Translation
