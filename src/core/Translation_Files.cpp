// English defaults of the texts about files that can not be opened, or only
// in part.
#include "core/Translation.h"
#include "core/Translation_Listed.h"

namespace Translation {

TRANSLATION_TEXT(dc_FileMissing, "This file does not exist.")
TRANSLATION_TEXT(dc_FileNotADrawing, "This file is not a drawing: it cannot be opened.")
TRANSLATION_TEXT(dc_FileDamaged, "This document is damaged or incomplete: %1 objects were read.")
TRANSLATION_TEXT(dc_FileDamagedOne, "This document is damaged or incomplete: 1 object was read.")

TRANSLATION_TEXT(dc_NotADXFFile, "This file is not a DXF file.")
TRANSLATION_TEXT(dc_BinaryDXFFile, "This file is a binary DXF file, which cannot be read: save it as a text DXF "
              "file.")

TRANSLATION_TEXT(dc_NothingToExport, "Nothing of this drawing is visible: there is no picture to save.")

TRANSLATION_TEXT(dc_TooManyHatchStrokes, "This hatch would make %1 strokes, more than a drawing can take: choose a larger "
              "spacing or a smaller scale.")
TRANSLATION_TEXT(dc_TooManyTextureStrokes, "This texture would make %1 strokes, more than a drawing can take: choose a larger "
              "scale.")

TRANSLATION_TEXT(dc_pdfImport1One, " object, equivalent to ")
TRANSLATION_TEXT(dc_pdfimport2One, " line, imported in ")

}  // namespace Translation
