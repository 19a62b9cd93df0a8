// The Paths tab: the cap and join samples, the preview between them and
// whether path widths follow the zoom.
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

std::vector<Row> PathsRows() {
  const int t = 2;
  return {
      Row(154, Kind::CheckBox, "CheckBox_zoom_path", {207, 266, 171, 20}, 0, t)
          .Caption(Translation::dc_zoom_path_width()),
      // Top to bottom: butt, round, square caps.
      Row(156, Kind::Canvas, "CanvasLineCap", {20, 47, 73, 73}, 3, t).Index(0).Focus(),
      Row(157, Kind::Canvas, "CanvasLineCap", {20, 128, 73, 73}, 4, t).Index(1).Focus(),
      Row(158, Kind::Canvas, "CanvasLineCap", {20, 209, 73, 73}, 5, t).Index(2).Focus(),
      // Top to bottom: miter, round, bevel joins; a member's index is its
      // code minus one, not its place.
      Row(159, Kind::Canvas, "CanvasJoin", {477, 209, 73, 73}, 6, t).Index(0),
      Row(160, Kind::Canvas, "CanvasJoin", {477, 47, 73, 73}, 7, t).Index(1),
      Row(161, Kind::Canvas, "CanvasJoin", {477, 128, 73, 73}, 8, t).Index(2),
      Row(162, Kind::Canvas, "Canvas4", {105, 47, 360, 210}, 9, t),
  };
}

}  // namespace PrefNewLayout
