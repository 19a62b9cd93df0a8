// The box's handles (with the rounded-corner handle of a rounded rectangle)
// and its highlight band.
#include <array>
#include <cmath>
#include <vector>

#include "objects/Module1_ToolDrawing.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_RRect.h"
#include "objects/OwnDrawing.h"
#include "platform/Graphics.h"

void Objet_4Poignees::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy,
                                       double z) const {
  if (g == nullptr) return;
  Guarded("Objet_4Poignees:Dessine_Poignees", [&] {
    if (!OwnDrawing::HandlesShown(*this)) return;
    const QColor colour = OwnDrawing::HandleColour(isLocked, isGrouped);
    // The corners and a rounded box's arc handle, without a heap block: a
    // selection of a million boxes draws them all.
    std::array<QPointF, 5> handles;
    std::size_t n = 4;
    if (angle == 0) {
      handles = {Pixel(LPointsX[0], LPointsY[0], dx, dy, z),
                 Pixel(LPointsX[1], LPointsY[0], dx, dy, z),
                 Pixel(LPointsX[1], LPointsY[1], dx, dy, z),
                 Pixel(LPointsX[0], LPointsY[1], dx, dy, z), QPointF()};
    } else {
      for (long k = 0; k <= 3; ++k)
        handles[static_cast<std::size_t>(k)] = Pixel(LocalPointsX[k], LocalPointsY[k], dx, dy, z);
    }
    const double a = angle / 57.29577951308232;
    if (const auto* rr = dynamic_cast<const Objet_RRect*>(this)) {
      // At the centre of the arc of corner 0, turned with the box.
      const double ox = rr->Diam1 * 0.5 * z, oy = rr->Diam2 * 0.5 * z;
      const QPointF h1 = handles[0];
      if (angle == 0)
        handles[n++] = QPointF(h1.x() + ox, h1.y() + oy);
      else
        handles[n++] = QPointF(h1.x() + ox * std::cos(a) - oy * std::sin(a),
                               h1.y() + oy * std::cos(a) + ox * std::sin(a));
    }
    // A box of three pixels or less shows its first handle only.
    const std::size_t count = ((Max_x - Min_x) * z > 3 || (Max_y - Min_y) * z > 3) ? n : 1;
    for (std::size_t i = 0; i < count; ++i)
      Module1::drawHandle(*g, handles[i].x(), handles[i].y(), a, z, colour);
  });
}

void Objet_4Poignees::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                                bool zoomWidth) const {
  if (g == nullptr) return;
  std::vector<QPointF> outline;
  if (angle != 0) {
    for (long k = 0; k <= 3; ++k) outline.emplace_back(LocalPointsX[k], LocalPointsY[k]);
    outline.emplace_back(LocalPointsX[0], LocalPointsY[0]);
  } else {
    outline = {{LPointsX[0], LPointsY[0]},
               {LPointsX[1], LPointsY[0]},
               {LPointsX[1], LPointsY[1]},
               {LPointsX[0], LPointsY[1]},
               {LPointsX[0], LPointsY[0]}};
  }
  // A text's band does not depend on its line width or on the zoom setting.
  if (Return_type() == 5)
    Highlight_Polygon(g, outline, dx, dy, z, false, 2);
  else
    Highlight_Polygon(g, outline, dx, dy, z, zoomWidth, Ep_Trait);
}
