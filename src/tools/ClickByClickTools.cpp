// The tools that build their shape click by click in one polygon or spline
// of their clicks: the polygon, the spline, the Bezier curve, and the
// circle and the arc through three points. While the shape is open they
// take their further presses themselves; Return or Escape ends it as a
// double click does. The arcs by centre, by diameter and of an ellipse
// share their clicks' state and the arc's finisher.
#include "tools/ClickByClickTools.h"

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "tools/ToolFamilies.h"
#include "tools/ToolState.h"

namespace {

using ClickByClick::Clicks;
using ToolSteps::Creation;
using ToolSteps::Then;

// The three-point circle collects its points in a polygon first.
Then CreateCircle3Points(Creation& c) {
  c.AddPalettePolygon(true);
  c.SecondVertex(c.Added());
  if (Clicks* clicks = ClickByClick::At_Work(c.w)) clicks->polygon = true;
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
  if (threePoints)
    if (Clicks* clicks = ClickByClick::At_Work(c.w)) clicks->polygon = true;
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
  if (Clicks* clicks = ClickByClick::At_Work(c.w)) clicks->polygon = true;
  c.Added().isSelected = true;
  c.Dash(c.Added());
  return Then::Tail;
}

// The spline's first segment, as a polygon the spline finisher reads.
Then CreateSpline(Creation& c) {
  c.AddPalettePolygon(true);
  c.SecondVertex(c.Added());
  if (Clicks* clicks = ClickByClick::At_Work(c.w)) *clicks = Clicks{.polygon = false, .arc = true};
  c.Added().isSelected = true;
  c.Dash(c.Added());
  return Then::Tail;
}

// Each release runs the tool's finisher with the tool's clicks; the rows
// run only while their tool is at work.
template <void (*Finisher)(WDessin&, Clicks&)>
void Run(WDessin& w) {
  if (Clicks* clicks = ClickByClick::At_Work(w)) {
    w.gesture.Fl_Create = true;
    Finisher(w, *clicks);
  }
}

// The three-point circle and arc finish their guide polygon once it holds
// its points; the arc goes on to its own finisher until then.
void ReleaseCircle3Points(WDessin& w) {
  if (ClickByClick::Shown(w).polygon) Run<ClickByClick::DoToolPolygone>(w);
}

void ReleaseArc3Points(WDessin& w) {
  if (ClickByClick::Shown(w).polygon)
    Run<ClickByClick::DoToolPolygone>(w);
  else
    Run<ClickByClick::DoToolArc>(w);
}

const ToolSteps::Steps kPolygon{.tool = Tool::Polygon,
                                .create = CreatePolygon,
                                .shapeEnd = ToolSteps::EndShape,
                                .release = Run<ClickByClick::DoToolPolygone>};
const ToolSteps::Steps kSpline{.tool = Tool::Spline,
                               .create = CreateSpline,
                               .shapeEnd = ToolSteps::EndShape,
                               .release = Run<ClickByClick::DoToolSpline>};
const ToolSteps::Steps kBezier{
    .tool = Tool::Bezier, .create = CreatePolygon, .release = Run<ClickByClick::DoToolBezier>};
const ToolSteps::Steps kCircle3Points{.tool = Tool::Circle3Points,
                                      .create = CreateCircle3Points,
                                      .shapeEnd = ToolSteps::EndShape,
                                      .release = ReleaseCircle3Points};
const ToolSteps::Steps kArc3Points{
    .tool = Tool::Arc3Points, .create = CreateArcGuide, .release = ReleaseArc3Points};
// The arcs by centre and radius, by diameter and the elliptic arc take their
// points press by press too, and end with the arc's finisher.
const ToolSteps::Steps kArcCentreRadius{.tool = Tool::ArcCentreRadius,
                                        .create = CreateArcGuide,
                                        .release = Run<ClickByClick::DoToolArc>};
const ToolSteps::Steps kArcDiameter{
    .tool = Tool::ArcDiameter, .create = CreateArc, .release = Run<ClickByClick::DoToolArc>};
const ToolSteps::Steps kArcEllipse{
    .tool = Tool::ArcEllipse, .create = CreateArc, .release = Run<ClickByClick::DoToolArc>};

const ToolSteps::Steps* RowFor(Tool::Id id) {
  for (const ToolSteps::Steps* s : {&kPolygon, &kSpline, &kBezier, &kCircle3Points, &kArc3Points,
                                    &kArcCentreRadius, &kArcDiameter, &kArcEllipse})
    if (s->tool == id) return s;
  return nullptr;
}

// What every tool of the family answers from its clicks.
class ClicksTool : public DrawingTool {
 public:
  using DrawingTool::DrawingTool;

  Clicks clicks;

  const ToolSteps::Steps* Steps() const override { return RowFor(Id()); }
  bool BetweenClicks(const WDessin&) const override { return clicks.polygon || clicks.arc; }
  bool PolygonOpen(const WDessin&) const override { return clicks.polygon; }
  void Dropped(WDessin&) override { clicks = Clicks{}; }
  // Another tool chosen or the window closing: a shape open between its
  // clicks ends as Escape ends it, so that nothing stays half built in the
  // list. A press still held ends at its release.
  bool Leave(WDessin& d) override {
    if (Module1::fl_MouseDown || !BetweenClicks(d)) return false;
    d.End_Construction();
    return true;
  }
  // Between the clicks the pointer drags the vertex or the sweep along.
  bool FollowsPointer(const WDessin&) const override {
    return (clicks.polygon && Tool::Has(Id(), Tool::FollowsPointerInPolygon)) ||
           (clicks.arc && Tool::Has(Id(), Tool::FollowsPointerInArc));
  }
};

// The tools whose clicks gather in one polygon or spline.
class ClickByClickTool final : public ClicksTool {
 public:
  using ClicksTool::ClicksTool;

  // The polygon of the clicks is open until its end.
  bool Building(const WDessin&) const override { return clicks.polygon; }
  // The arc through three points, past its guide, is an arc in progress.
  bool TakesFurtherPresses(const WDessin&) const override {
    return clicks.polygon || (Id() == Tool::Arc3Points && clicks.arc);
  }

  void Finish(WDessin& d) override {
    // Past the second click of the three-point circle or arc the last
    // object is the circle or arc itself, which has no end but its third
    // click: it is cancelled.
    const Ref<Objet_Dessin> last = d.Liste_Objet[d.Dim_Liste];
    // A Bezier curve's last anchor, with its two handles, follows the
    // pointer: it goes, and the curve ends at the last anchor clicked.
    if (const Ref<Objet_Bezier> curve = last.as<Objet_Bezier>()) {
      const long L = curve->mPtsX.LastIndex();
      if (L >= 8 && curve->mPtsY.LastIndex() == L) {
        curve->mPtsX.Redim(L - 3);
        curve->mPtsY.Redim(L - 3);
        curve->Min_Max();
      }
    }
    if (last.as<Objet_Polygon>() || last.as<Objet_Spline>())
      d.Finish_ClickByClick();
    else
      Cancel(d);
  }
};

// The arcs by centre, by diameter and of an ellipse: the arc by centre's
// sweep, opened at its first release, waits for the next click.
class ArcTool final : public ClicksTool {
 public:
  using ClicksTool::ClicksTool;

  bool TakesFurtherPresses(const WDessin&) const override { return clicks.arc; }
  // The arc whose sweep is still to come has no size yet.
  bool KeepsEmptyShape(const WDessin&) const override { return clicks.arc; }
};

std::unique_ptr<DrawingTool> MakeClickByClick(Tool::Id id) {
  return std::make_unique<ClickByClickTool>(id);
}

std::unique_ptr<DrawingTool> MakeArc(Tool::Id id) { return std::make_unique<ArcTool>(id); }

}  // namespace

namespace ClickByClick {

Clicks* At_Work(WDessin& d) { return ToolState::At_Work(d, &ClicksTool::clicks); }

const Clicks& Shown(const WDessin& d) { return ToolState::Shown(d, &ClicksTool::clicks); }

}  // namespace ClickByClick

namespace ToolFamilies {

void Register_ClickByClick() {
  for (Tool::Id id :
       {Tool::Polygon, Tool::Spline, Tool::Bezier, Tool::Circle3Points, Tool::Arc3Points})
    DrawingTool::Register(id, MakeClickByClick);
  for (Tool::Id id : {Tool::ArcCentreRadius, Tool::ArcDiameter, Tool::ArcEllipse})
    DrawingTool::Register(id, MakeArc);
}

}  // namespace ToolFamilies
