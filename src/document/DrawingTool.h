// A tool as the drawing works it, behind one interface: the gesture's
// press, moves and release at canvas points, a point given by typing or by
// a script, what the edit palette's typed values do to the shape in
// progress, the end of the shape it is building (Return, Escape) and its
// cancelling, what it draws over the drawing while it works, and its
// description. The drawing holds the active tool (WDessin::Active_Tool),
// made for the palette's choice by the family registered for that tool;
// a tool no family has registered has no steps and does nothing.
#pragma once

#include <functional>
#include <memory>

#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "document/CanvasPoint.h"
#include "document/ParallelsPreview.h"
#include "document/PointWait.h"
#include "document/ToolSteps.h"

class Graphics;
class Objet_Dessin;
class WDessin;

class DrawingTool {
 public:
  explicit DrawingTool(Tool::Id id) : id_(id) {}
  virtual ~DrawingTool() = default;
  DrawingTool(const DrawingTool&) = delete;
  DrawingTool& operator=(const DrawingTool&) = delete;

  Tool::Id Id() const { return id_; }
  // Its record (name, cursor, command-line name, letter, menu item, icon,
  // options, traits: core/ToolRecord.h);
  // nullptr for the states that are no button of the palette.
  const Tool::Record* Description() const { return Tool::RecordOf(id_); }
  // Its steps along a gesture (document/ToolSteps.h), which its family
  // hands; nullptr for a tool no family holds.
  virtual const ToolSteps::Steps* Steps() const { return nullptr; }

  // The gesture at a point of the canvas (window pixels): the press (false
  // when the tool declines it, as the contextual press), a move (a drag
  // while the button is down) and the release.
  virtual bool Press(WDessin& d, const CanvasPoint& at);
  virtual void Move(WDessin& d, const CanvasPoint& at);
  virtual void Release(WDessin& d, const CanvasPoint& at);
  // A point given by typing or by a script, in drawing units: taken as a
  // click at the pixel nearest to it.
  virtual void Point(WDessin& d, double x, double y);
  // The edit palette's values have been typed into the shape in progress:
  // a click-click shape waiting for its second click takes them as that
  // click.
  virtual void Typed(WDessin& d);
  // Whether the tool has a shape under construction that Finish may end.
  virtual bool Building(const WDessin& d) const;
  // A creation of several presses takes its further presses itself, before
  // the canvas snaps them or closes its text fields.
  virtual bool TakesFurtherPresses(const WDessin&) const { return false; }
  // Return or Escape: the shape ends as it stands. The tool that has no
  // such end cancels it.
  virtual void Finish(WDessin& d);
  // Nothing of the shape under construction stays.
  virtual void Cancel(WDessin& d);
  // The tool stops where it is (another tool chosen, the window closing,
  // Escape): what it shows goes, and the steps it had taken; a shape open
  // between its clicks ends as Escape ends it, so that nothing stays half
  // built after the layers' runs. Whether it had a gesture under way.
  virtual bool Leave(WDessin&) { return false; }
  // A change is being recorded while the tool works: what it shows that was
  // made from the drawing may no longer answer it.
  virtual void DrawingChanged(WDessin&) {}
  // The pointer moving with no button held goes to the tool's drag step, as
  // a shape that follows the pointer between its clicks.
  virtual bool FollowsPointer(const WDessin&) const { return false; }
  // The pointer moved to (x, y) (document units) while the tool's shape
  // follows it: what the tool's painting needs of the pointer is kept.
  virtual void TrackPointer(WDessin&, double, double) {}
  // An open chain of pieces ends as it stands (Return or Escape); whether
  // there was one.
  virtual bool EndChain(WDessin&) { return false; }
  // Something the tool made waits for the press that places it (a
  // dimension): a shape is under construction.
  virtual bool Placing(const WDessin&) const { return false; }
  // What the tool places holds the palette's choice until it ends: another
  // tool, the tools' letter keys and the pointer leaving the canvas wait.
  virtual bool KeepsTool(const WDessin&) const { return false; }
  // What the gesture had put after the layer runs was taken out (the
  // construction cancelled, a shape of no size dropped): the tool's steps
  // towards it go.
  virtual void Dropped(WDessin&) {}
  // A shape of several clicks is open between them (a polygon's vertices,
  // an arc's sweep, a leader's shoulder): the drawing holds its other
  // actions back until it ends.
  virtual bool BetweenClicks(const WDessin&) const { return false; }
  // The polygon of its clicks is open: its points are not all in.
  virtual bool PolygonOpen(const WDessin&) const { return false; }
  // The shape a release leaves may be of no size yet (an arc whose sweep
  // the next click opens): the release keeps it.
  virtual bool KeepsEmptyShape(const WDessin&) const { return false; }
  // The spline it creates bends from its start as its end is dragged (a
  // leader's spline).
  virtual bool BendsSplineFromStart(const WDessin&) const { return false; }
  // Waiting beside the palette's tool (WDessin::Point_Tool), how it takes
  // the canvas (document/PointWait.h).
  virtual PointWait Waits() const { return PointWait::Point; }
  // What it draws of its gesture straight onto the canvas, at the pointer's
  // point in drawing units (the dimension being placed).
  virtual void PaintOver(const WDessin&, Graphics&, double, double) const {}
  // The release has ended and the canvas is redrawn: what the tool draws
  // on top of it.
  virtual void AfterRelease(WDessin&) {}
  // What the tool draws over the drawing while it works (never part of it).
  virtual void ForEachPreview(const WDessin& d,
                              const std::function<void(const Objet_Dessin&)>& f) const;
  // The parallel copies it shows of the shape it draws, or of the parallels
  // tool's drag; a new tool starts with none.
  ParallelsPreview& Parallels() { return parallels_; }
  const ParallelsPreview& Parallels() const { return parallels_; }

  // A family registers the maker of each of its tools at start-up; a tool
  // with none is made as this base, which has no steps.
  using Maker = std::unique_ptr<DrawingTool> (*)(Tool::Id);
  static void Register(Tool::Id id, Maker make);
  static std::unique_ptr<DrawingTool> Make(Tool::Id id);

 private:
  Tool::Id id_;
  ParallelsPreview parallels_;
};
