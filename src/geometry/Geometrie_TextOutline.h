// The outline of a text's box as a closed polygon, for the tools and tests
// written for point lists.
#pragma once

#include "platform/RuntimeFailure.h"

class Objet_Polygon;
class Objet_String;

namespace Geometrie {

// A new closed polygon through the four corners of the text's box (after
// one drawing at the scale of drawing units, which fits the box to the
// text) and the first corner again; nil after a failure.
Ref<Objet_Polygon> DoConvertStringToPolygon(const Ref<Objet_String>& text);

}  // namespace Geometrie
