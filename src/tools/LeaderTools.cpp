// The leader texts: a leader line, or a leader spline, drawn with the leader
// tool's own width and arrow head; its release opens the text at its end.
#include "tools/LeaderTools.h"

#include <memory>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"
#include "tools/ToolState.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The leader of a leader text, with the leader tool's own width and arrow
// head.
Then CreateLeader(Creation& c) {
  WDessin& w = c.w;
  const bool spline = c.tool == Tool::TextWithSpline;
  if (Leaders::Leader* leader = Leaders::At_Work(w)) leader->spline = spline;
  if (spline) {
    w.Add_Spline(c.x, c.y, c.x, c.y,
                 ObjectStyle{.width = Module1::PTTA_LineSize,
                             .lineColour = c.palette.lineColour,
                             .lineHex = c.palette.lineHex,
                             .fillColour = c.palette.fillColour,
                             .fillHex = c.palette.fillHex});
    Objet_Dessin& o = c.Added();
    o.LPointsX.Redim(3);
    o.LPointsY.Redim(3);
    o.LPointsX[2] = c.x;
    o.LPointsY[2] = c.y;
    o.LPointsX[3] = c.x;
    o.LPointsY[3] = c.y;
    o.isSelected = true;
    o.AArrow(Module1::PTTA_Fleche, true, false);
    o.x_modif = 3;
    o.y_modif = 3;
  } else {
    w.Add_Line(c.x, c.y, c.x, c.y,
               ObjectStyle{.width = Module1::PTTA_LineSize,
                           .lineColour = c.palette.lineColour,
                           .lineHex = c.palette.lineHex});
    Objet_Dessin& o = c.Added();
    o.isSelected = true;
    o.AArrow(Module1::PTTA_Fleche, true, false);
    o.x_modif = 1;
    o.y_modif = 1;
  }
  return Then::Tail;
}

void ReleaseLeader(WDessin& w) {
  if (Leaders::Leader* leader = Leaders::At_Work(w)) {
    w.gesture.Fl_Create = true;
    Leaders::DoToolTextWithLine(w, *leader);
  }
}

const ToolSteps::Steps kLeaderLine{.tool = Tool::TextWithLine,
                                   .create = CreateLeader,
                                   .release = ReleaseLeader,
                                   .keepsHandle = true};
const ToolSteps::Steps kLeaderSpline{.tool = Tool::TextWithSpline,
                                     .create = CreateLeader,
                                     .release = ReleaseLeader,
                                     .keepsHandle = true};

// Both leader tools: the leader by a press and a drag, its shoulder up to
// the next click, then the text.
class LeaderTool final : public DrawingTool {
 public:
  using DrawingTool::DrawingTool;

  Leaders::Leader leader;

  const ToolSteps::Steps* Steps() const override {
    return Id() == Tool::TextWithSpline ? &kLeaderSpline : &kLeaderLine;
  }
  // The shoulder takes the next press itself, and follows the pointer to it.
  bool TakesFurtherPresses(const WDessin&) const override { return leader.shoulder; }
  bool FollowsPointer(const WDessin&) const override {
    return leader.shoulder && Tool::Has(Id(), Tool::FollowsPointerInArc);
  }
  bool BetweenClicks(const WDessin&) const override { return leader.shoulder; }
  void Dropped(WDessin&) override { leader.shoulder = false; }
  // Another tool chosen or the window closing between the two strokes: the
  // leader goes as Escape takes it. A press still held ends at its release.
  bool Leave(WDessin& d) override {
    if (Module1::fl_MouseDown || !leader.shoulder) return false;
    d.End_Construction();
    return true;
  }
  bool BendsSplineFromStart(const WDessin&) const override { return leader.spline; }
  // The leader of the text in progress is neither in a layer nor selected
  // while its shoulder is drawn: it shows over the drawing, and goes with
  // the shoulder (never painted into the cached picture).
  void ForEachPreview(const WDessin& d,
                      const std::function<void(const Objet_Dessin&)>& f) const override {
    DrawingTool::ForEachPreview(d, f);
    if (leader.shoulder && d.Dim_Liste > 1 && d.Dim_Liste - 1 > d.ObjetsHierarchises())
      f(*d.Liste_Objet[d.Dim_Liste - 1]);
  }
};

std::unique_ptr<DrawingTool> MakeLeader(Tool::Id id) { return std::make_unique<LeaderTool>(id); }

}  // namespace

namespace Leaders {

Leader* At_Work(WDessin& d) { return ToolState::At_Work(d, &LeaderTool::leader); }

const Leader& Shown(const WDessin& d) { return ToolState::Shown(d, &LeaderTool::leader); }

}  // namespace Leaders

namespace ToolFamilies {

void Register_Leaders() {
  for (const Tool::Id id : {Tool::TextWithLine, Tool::TextWithSpline})
    DrawingTool::Register(id, MakeLeader);
}

}  // namespace ToolFamilies
