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

TRANSLATION_TEXT(dc_DXFLeftOutOfPage, "Objects of hidden layers wholly outside the page the file draws, left out: "
              "%1, from x %2 to %3 and y %4 to %5 of the file")
TRANSLATION_TEXT(dc_DXFLayerNamesCut, "Layer names longer than %1 bytes, cut to that length: %2")

TRANSLATION_TEXT(dc_NothingToExport, "Nothing of this drawing is visible: there is no picture to save.")

TRANSLATION_TEXT(dc_TooManyHatchStrokes, "This hatch would make %1 strokes, more than a hatch lays across one "
              "shape (%2 in each direction): choose a larger spacing or a smaller scale.")
TRANSLATION_TEXT(dc_TooManyTextureStrokes, "This texture would make %1 strokes, more than a texture lays in one "
              "shape (%2): choose a larger scale.")

TRANSLATION_TEXT(dc_TooManyLines, "This conversion would make %1 lines, more than Convert to lines makes at "
              "once (%2): convert fewer or simpler shapes.")
TRANSLATION_TEXT(dc_TooManyFillEdges, "The outlines to fill have %1 edges, more than a hatch or a texture can "
              "follow (%2): fill fewer or simpler shapes.")
TRANSLATION_TEXT(dc_TooManyCopies, "These copies would make %1 objects, more than are copied at once (%2): make "
              "fewer copies.")
TRANSLATION_TEXT(dc_TooManyCopiedPoints, "These copies would hold %1 points, more than are copied at once (%2): "
              "make fewer copies.")
TRANSLATION_TEXT(dc_NotEnoughMemory, "There is not enough memory to do this: it was not done, and the drawing "
              "is as it was before.")

TRANSLATION_TEXT(dc_pdfImport1One, " object, equivalent to ")
TRANSLATION_TEXT(dc_pdfimport2One, " line, imported in ")

TRANSLATION_TEXT(dc_PrefsDamaged, "The preferences file is damaged: %1.")
TRANSLATION_TEXT(dc_PrefsEmpty, "it is empty")
TRANSLATION_TEXT(dc_PrefsBadHeader, "its first line is not that of a preferences file")
TRANSLATION_TEXT(dc_PrefsCut, "it ends after line %1, before its last setting")
TRANSLATION_TEXT(dc_PrefsNotANumber, "line %1 holds other characters where a number or a flag was "
              "written")
TRANSLATION_TEXT(dc_PrefsNul, "line %1 holds NUL bytes")
TRANSLATION_TEXT(dc_PrefsLonger, "it goes on after its last setting, at line %1")
TRANSLATION_TEXT(dc_PrefsSomeKept, "The settings read before the damage are kept; the others are "
              "those the program starts with.")
TRANSLATION_TEXT(dc_PrefsNoneKept, "The program goes on with the settings it starts with.")
TRANSLATION_TEXT(dc_RecentDamaged, "The recent-files list is damaged: %1. The entries read before the "
              "damage are kept.")
TRANSLATION_TEXT(dc_RecentBadCount, "its first line is not the count of its entries")
TRANSLATION_TEXT(dc_RecentWrongLines, "its lines are not those of the count of entries it gives")
TRANSLATION_TEXT(dc_RecentNul, "an entry holds NUL bytes")
TRANSLATION_TEXT(dc_RecentNotKept, "The list on disk stays as it was: the drawings opened or saved "
              "in this session since it was last written are not kept in it.")

TRANSLATION_TEXT(dc_ModelUnreadable, "This model file is damaged: it holds no composed-line model the "
              "program can read.")
TRANSLATION_TEXT(dc_ModelsBeyondPlaces, "%1 model files are numbered beyond the %2 places of the "
              "library (numbers %3 to %4): the models were left out, and their files are left as "
              "they are.")
TRANSLATION_TEXT(dc_ModelBeyondPlaces, "1 model file is numbered beyond the %1 places of the library "
              "(number %2): the model was left out, and its file is left as it is.")

}  // namespace Translation
