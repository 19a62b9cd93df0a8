/*
 * Paints a texture swatch by repeating the texture's line segments across a picture twice the
 * target's size, then shrinking that picture onto the target, which softens the lines. Background,
 * hatch and frame are painted in that order, each over the one before.
 */
#include <QtGui/QColor>
#include <cmath>

#include "core/Module1.h"
#include "core/THachure.h"
#include "geometry/TextureTiles.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tools/TextureCanvas.h"

namespace Module1 {

// The texture must not be null. The picture is sized from g, while w and h set how far the tiles
// and the frame reach.
void Texture_Canvas(Graphics& g, std::int64_t w, std::int64_t h, const Ref<TTexture>& texture,
                    double scale, bool selected) {
  const TTexture& t = *texture;
  Picture picture(static_cast<int>(std::trunc(2 * g.Width())),
                  static_cast<int>(std::trunc(2 * g.Height())));
  Graphics& p = picture.graphics();
  const double O = 2 * scale;

  QColor line = black;
  bool background = false;
  QColor fill;
  // Selection outranks width, and width outranks dark mode; a small unselected swatch in light
  // mode keeps the black line and no fill.
  if (selected) {
    background = true;
    fill = g_IsDarkMode ? QColor(0xB4, 0xB4, 0xB4) : black;
    line = g_IsDarkMode ? QColor(0x1D, 0x1D, 0x1D) : white;
  } else if (g.Width() > 50) {
    line = g_IsDarkMode ? white : black;
  } else if (g_IsDarkMode) {
    background = true;
    fill = QColor(0x50, 0x50, 0x50);
    line = QColor(0xEE, 0xEE, 0xEE);
  }
  if (background) {
    p.SetColor(fill);
    p.FillRectangle(0, 0, picture.Width(), picture.Height());
  }

  p.SetColor(line);
  p.SetPenSize(2 * Epaisseur_Hachure);
  const double sx = t.PasdeduplicationX * O;
  const double sy = t.PasdeduplicationY * O;
  // A zero step would divide by zero below; such a texture shows its frame alone.
  if (sx > 0 && sy > 0) {
    // For w 40 and sx 16 this gives 6, and the loop runs from 0 to 6: seven columns, hence the cx
    // + 1 in the cap.
    const double cx = std::trunc(2 * double(w) / sx + 1);
    const double cy = std::trunc(2 * double(h) / sy + 1);
    const long n = t.TabLines.LastIndex();
    // A tile far too small for the swatch would draw without end.
    if (WithinSegmentCap(TileSegments(cx + 1, cy + 1, double(n + 1)))) {
      for (long i = 0; i <= long(cx); ++i)
        for (long j = 0; j <= long(cy); ++j)
          for (long k = 0; k <= n; ++k) {
            const TLine& L = t.TabLines[k];
            p.DrawLine(L.Pt1X * O + double(i) * sx, L.Pt1Y * O + double(j) * sy,
                       L.Pt2X * O + double(i) * sx, L.Pt2Y * O + double(j) * sy);
          }
    }
  }

  p.SetPenSize(1);
  const double W = 2 * double(w), H = 2 * double(h);
  p.DrawLine(0, 0, W, 0);
  p.DrawLine(0, 0, 0, H);
  p.DrawLine(0, H, W, H);
  p.DrawLine(W, 0, W, H);

  const QImage& image = picture.image();
  g.DrawPicture(image, 0, 0, g.Width(), g.Height(), 0, 0, image.width(), image.height());
}

}  // namespace Module1
