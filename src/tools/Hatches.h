// Hatch and texture fills of the selection's closed shapes: the commands
// with their choosers, the sweeps that lay a hatch's strokes over a shape and
// the tile laid over a shape for a texture.
#pragma once

#include <cstdint>

#include "platform/RuntimeFailure.h"

class Objet_Dessin;
class Objet_Spline;
class TTexture;
class WDessin;

namespace Hatches {

// Action > Textures: the chooser, then the selection's closed shapes
// filled with the chosen texture as the hatch command fills them.
void Dialog_Textures(WDessin& d);
// Fills the closed shapes of the selection with the texture at the
// scale: one new stroke object per filled shape at the end of the list,
// outside every layer run, nothing selected; 0 then. When one shape
// would take more segments than Module1::MaxSegments, nothing is laid,
// the copies go, and the result is the segments the shapes would take.
// A failure is not caught here.
double DoTexture(WDessin& d, const Ref<TTexture>& texture, double scale);
// The texture command after its chooser: fills the selection, refusing a
// tile too small for a shape, and files the new objects into the active
// layer, selected, as one undo step.
void Texture_Selection(WDessin& d, const Ref<TTexture>& texture, double scale);
void DoHachure(WDessin& d);
// The hatch sweeps into Module1::GTabx/GTaby: the lines of both families
// (angles in radians, spacings in drawing units) across the box, cut at
// the box or at the oval. A family that would lay more than
// Module1::MaxSegments strokes, or has values that are not numbers, is a
// failure (reported) and lays nothing.
void Hachure_Rect(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                  double space1, double space2, double angle2, double space3, double space4);
void Hachure_Oval(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                  double space1, double space2, double angle2, double space3, double space4,
                  const Ref<Objet_Dessin>& oval);
// The sweep over the object's box grown by 5 (and the margins) on each
// side, then cut to the outline of object index; the selection is left
// empty. The arc's sweep takes the box as given.
void Hachure_Polygon(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                     double space1, double space2, double angle2, double space3, double space4,
                     std::int64_t index, double mx, double my);
void Hachure_Spline(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                    double space1, double space2, double angle2, double space3, double space4,
                    std::int64_t index);
void Hachure_Arc(WDessin& d, double x1, double y1, double x2, double y2, double angle1,
                 double space1, double space2, double angle2, double space3, double space4,
                 std::int64_t index);
// Hatches the closed shapes of the selection: one new stroke object per
// filled shape at the end of the list, outside every layer run, nothing
// selected. A failure is not caught here.
void Hachure_Objets(WDessin& d, double angle1, double space1, double space2, double angle2,
                    double space3, double space4, double mx, double my);
// The hatch command after its dialog: refuses a hatch that would make too
// many strokes, hatches the selection and files the new objects into the
// active layer, selected, as one undo step.
void Hatch_Selection(WDessin& d, double angle1, double space1, double space2, double angle2,
                     double space3, double space4);
// Texture fill of one closed shape: the tile laid over the box in columns
// and rows, every stroke handed to the clipping routine for the kind of
// object index, which appends what lies inside to Module1::GTabx/GTaby.
// Ends with the selection list and the edge table empty.
void Texture_Rect(WDessin& d, double x1, double y1, double x2, double y2,
                  const Ref<TTexture>& texture, double scale, std::int64_t index);

}  // namespace Hatches
