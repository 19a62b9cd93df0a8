// The tools that build their shape click by click in one polygon or spline
// of their clicks: the polygon, the spline, the Bezier curve, and the
// circle and the arc through three points. While the shape is open they
// take their further presses themselves; Return or Escape ends it as a
// double click does.
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "tools/ToolFamilies.h"

namespace {

class ClickByClickTool final : public DrawingTool {
 public:
  using DrawingTool::DrawingTool;

  // The polygon of the clicks is open until its end.
  bool Building(const WDessin& d) const override { return d.gesture.Fl_Polygone; }
  bool TakesFurtherPresses(const WDessin& d) const override { return d.gesture.Fl_Polygone; }

  void Finish(WDessin& d) override {
    // Past the second click of the three-point circle or arc the last
    // object is the circle or arc itself, which has no end but its third
    // click: it is cancelled.
    const Ref<Objet_Dessin>& last = d.Liste_Objet[d.Dim_Liste];
    if (last.as<Objet_Polygon>() || last.as<Objet_Spline>())
      d.Finish_ClickByClick();
    else
      Cancel(d);
  }
};

std::unique_ptr<DrawingTool> MakeClickByClick(Tool::Id id) {
  return std::make_unique<ClickByClickTool>(id);
}

}  // namespace

namespace ToolFamilies {

void Register_ClickByClick() {
  for (Tool::Id id :
       {Tool::Polygon, Tool::Spline, Tool::Bezier, Tool::Circle3Points, Tool::Arc3Points})
    DrawingTool::Register(id, MakeClickByClick);
}

}  // namespace ToolFamilies
