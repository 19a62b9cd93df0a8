// The tools that build their shape click by click in one polygon or spline
// of their clicks: the polygon, the spline, the Bezier curve, and the
// circle and the arc through three points. While the shape is open they
// take their further presses themselves; Return or Escape ends it as a
// double click does.
#include "tools/ClickByClickTools.h"

#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The three-point circle collects its points in a polygon first.
Then CreateCircle3Points(Creation& c) {
  c.AddPalettePolygon(true);
  c.SecondVertex(c.Added());
  c.w.gesture.Fl_Polygone = true;
  c.Added().isSelected = false;
  c.Dash(c.Added());
  return Then::Tail;
}

// The radius line (centre and radius) or the chord (three points), replaced
// by the arc later.
Then CreateArcGuide(Creation& c) {
  const bool threePoints = c.tool == Tool::Arc3Points;
  c.AddPalettePolygon(true);
  c.SecondVertex(c.Added());
  if (threePoints) c.w.gesture.Fl_Polygone = true;
  c.Added().isSelected = false;
  if (threePoints) c.w.gesture.Fl_Create = true;
  c.Dash(c.Added());
  return Then::Tail;
}

Then CreateArc(Creation& c) {
  ObjectStyle style = c.palette;
  style.selected = true;
  c.w.Add_Arc(c.x, c.y, 0, 0, 0, 180, style);
  if (c.tool == Tool::ArcEllipse) c.Added().isSelected = true;
  c.w.gesture.Fl_Create = true;
  c.Dash(c.Added());
  return Then::Tail;
}

// A Bezier curve starts as a polygon too; its finisher replaces it.
Then CreatePolygon(Creation& c) {
  c.AddPalettePolygon(true);
  c.SecondVertex(c.Added());
  c.w.gesture.Fl_Polygone = true;
  c.Added().isSelected = true;
  c.Dash(c.Added());
  return Then::Tail;
}

// The spline's first segment, as a polygon the spline finisher reads.
Then CreateSpline(Creation& c) {
  c.AddPalettePolygon(true);
  c.SecondVertex(c.Added());
  c.w.gesture.Fl_Polygone = false;
  c.w.gesture.Fl_Arc = true;
  c.Added().isSelected = true;
  c.Dash(c.Added());
  return Then::Tail;
}

// The three-point circle and arc finish their guide polygon once it holds
// its points; the arc goes on to its own finisher until then.
void ReleaseCircle3Points(WDessin& w) {
  if (w.gesture.Fl_Polygone) {
    w.gesture.Fl_Create = true;
    ClickByClick::DoToolPolygone(w);
  }
}

void ReleaseArc(WDessin& w);

void ReleaseArc3Points(WDessin& w) {
  if (w.gesture.Fl_Polygone) {
    w.gesture.Fl_Create = true;
    ClickByClick::DoToolPolygone(w);
  } else {
    ReleaseArc(w);
  }
}

void ReleaseArc(WDessin& w) {
  w.gesture.Fl_Create = true;
  ClickByClick::DoToolArc(w);
}

void ReleasePolygon(WDessin& w) {
  w.gesture.Fl_Create = true;
  ClickByClick::DoToolPolygone(w);
}

void ReleaseSpline(WDessin& w) {
  w.gesture.Fl_Create = true;
  ClickByClick::DoToolSpline(w);
}

void ReleaseBezier(WDessin& w) {
  w.gesture.Fl_Create = true;
  ClickByClick::DoToolBezier(w);
}

const ToolSteps::Steps kPolygon{.tool = Tool::Polygon,
                                .create = CreatePolygon,
                                .shapeEnd = ToolSteps::EndShape,
                                .release = ReleasePolygon};
const ToolSteps::Steps kSpline{.tool = Tool::Spline,
                               .create = CreateSpline,
                               .shapeEnd = ToolSteps::EndShape,
                               .release = ReleaseSpline};
const ToolSteps::Steps kBezier{
    .tool = Tool::Bezier, .create = CreatePolygon, .release = ReleaseBezier};
const ToolSteps::Steps kCircle3Points{.tool = Tool::Circle3Points,
                                      .create = CreateCircle3Points,
                                      .shapeEnd = ToolSteps::EndShape,
                                      .release = ReleaseCircle3Points};
const ToolSteps::Steps kArc3Points{
    .tool = Tool::Arc3Points, .create = CreateArcGuide, .release = ReleaseArc3Points};
// The arcs by centre and radius, by diameter and the elliptic arc take their
// points press by press too, and end with the arc's finisher.
const ToolSteps::Steps kArcCentreRadius{
    .tool = Tool::ArcCentreRadius, .create = CreateArcGuide, .release = ReleaseArc};
const ToolSteps::Steps kArcDiameter{
    .tool = Tool::ArcDiameter, .create = CreateArc, .release = ReleaseArc};
const ToolSteps::Steps kArcEllipse{
    .tool = Tool::ArcEllipse, .create = CreateArc, .release = ReleaseArc};

const ToolSteps::Steps* RowFor(Tool::Id id) {
  for (const ToolSteps::Steps* s : {&kPolygon, &kSpline, &kBezier, &kCircle3Points, &kArc3Points})
    if (s->tool == id) return s;
  return nullptr;
}

class ClickByClickTool final : public DrawingTool {
 public:
  using DrawingTool::DrawingTool;

  const ToolSteps::Steps* Steps() const override { return RowFor(Id()); }

  // The polygon of the clicks is open until its end.
  bool Building(const WDessin& d) const override { return d.gesture.Fl_Polygone; }
  // The arc through three points, past its guide, is an arc in progress.
  bool TakesFurtherPresses(const WDessin& d) const override {
    return d.gesture.Fl_Polygone || (Id() == Tool::Arc3Points && d.gesture.Fl_Arc);
  }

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
  Register_Rows({&kArcCentreRadius, &kArcDiameter, &kArcEllipse}, true);
}

}  // namespace ToolFamilies
