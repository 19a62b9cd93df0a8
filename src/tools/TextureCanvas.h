// The swatch of a texture tile that the texture chooser, its preview and
// the attribute palette's well paint: the tile repeated from the top-left
// corner over a background chosen by selection, size and appearance, with a
// thin frame, drawn at twice the resolution and scaled back down.
#pragma once

#include <cstdint>

#include "platform/RuntimeFailure.h"

class Graphics;
class TTexture;

namespace Module1 {

// Paints into g over its whole size: w and h are the swatch's extent in
// points (the frame lies on them), scale the points per tile unit, the
// stroke width Module1::Epaisseur_Hachure. A surface 50 points wide or less
// is a swatch, a wider one a preview (their unselected colours differ). A
// tile whose copies would pass the fills' segment cap draws only the
// background and the frame.
void Texture_Canvas(Graphics& g, std::int64_t w, std::int64_t h, const Ref<TTexture>& texture,
                    double scale, bool selected);

}  // namespace Module1
