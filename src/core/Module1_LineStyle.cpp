/*
 * Turns a drawing's numeric settings into Graphics enum values through two independent, stateless
 * switches, so that an unlisted number, 0 included, still yields a style.
 */
#include "core/Module1_LineStyle.h"

namespace Module1 {

Graphics::LineCap SetLineCap(std::int64_t index) {
  switch (index) {
    case 1: return Graphics::LineCap::Flat;
    case 2: return Graphics::LineCap::Round;
    default: return Graphics::LineCap::Square;
  }
}

Graphics::LineJoin SetLineJoin(std::int64_t index) {
  switch (index) {
    case 1: return Graphics::LineJoin::Bevel;
    case 2: return Graphics::LineJoin::Miter;
    default: return Graphics::LineJoin::Round;
  }
}

}  // namespace Module1
