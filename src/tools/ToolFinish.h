// Steps the finishers of the multi-click and freehand tools share: the
// palette's style on a new shape, the moving point that follows the pointer,
// filing the finished objects into the active layer and the closing steps.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "document/WDessin.h"

class Attribut_Palette;

namespace ToolFinish {

// The palette's dash pattern (when its first value asks for one), hatch and
// texture on a new shape; a texture replaces the hatch.
void PaletteStyle(Objet_Dessin& o, const Attribut_Palette& p);

// Adds n to the edit palette's segment number, when the palette exists.
void AddEditSegment(std::int64_t n);

// Grows the point list by a copy of its last point and grabs the copy.
void AddMovingPoint(Objet_Dessin& o);

// Removes each point equal to the one before it.
void RemoveRepeatedPoints(Objet_Dessin& o);

// Moves the selected objects from selection position `from` on, which all
// lie after the layer runs, to the end of the active layer's run, in
// selection order; the pointer's object (Objet_Drag) follows the first of
// them to its new place.
void PlaceInActiveLayer(WDessin& d, std::int64_t from = 1);

// The undo step of a shape just placed in its layer's run. Its appending
// and placing were told to the cached picture as they happened, and the
// shape is the selection: the picture follows the step instead of being
// rebuilt whole.
void PlacedStep(WDessin& d);

// The undo step of the finished shape, the save that fell due during the
// action, and the return to the arrow when tools are used once.
void ClosingSteps(WDessin& d);

// The parallels drawn with the shape become objects after it and join the
// selection; with Control, when the tool allows it, only they remain.
void HandOverParallels(WDessin& d, bool controlRemovesShape);

// Shows the object's numbers in the edit palette; the drawing takes the
// scale it answers.
void ShowInEditPalette(WDessin& d, const Ref<Objet_Dessin>& o);

// Drops the last object of the list (outside every run) and empties the
// selection.
void DiscardLast(WDessin& d);

// Whether the last object is the polygon the present gesture started: still
// outside every layer run and the last one selected.
bool IsGesturePolygon(const WDessin& d);

// Whether the shape the gesture builds is still there: the first selected
// object, added after the layers' runs (GestureShapePresent), or the last
// object of the list, outside every run (GestureLastPresent). When it is
// gone, the construction is left, so that the next press starts afresh.
bool GestureShapePresent(WDessin& d);
bool GestureLastPresent(WDessin& d);

// Drops the points of a freehand stroke that add less than about ten
// square pixels of area at the drawing's zoom; the ends stay.
void ThinStroke(Objet_Dessin& stroke, double zoom);

// The displacement typed for a stretch, in drawing units, from the texts in
// the drawing's length unit; false, with a beep, when either has no finite
// value (an empty text is 0).
bool TypedOffsets(const WDessin& d, const QString& horizontal, const QString& vertical, double& dx,
                  double& dy);

}  // namespace ToolFinish
