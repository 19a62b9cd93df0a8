// The dimension tools: the single and chained linear dimensions, the
// angular dimension, the measure, and the radius and diameter dimensions.
// A linear or angular dimension is placed by a further click after its
// base line: that press ends it (or adds the chain's next link), and the
// dimension being placed follows the pointer until then.
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/ToolSteps.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Arc.h"
#include "tools/DimensionSupport.h"
#include "tools/ToolFamilies.h"
#include "tools/ToolState.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The angular dimension placed at the pointer, by its press or its release:
// the gesture ends there.
void EndAngular(WDessin& w) {
  Dimension::Fini_Cote_Angulaire(w);
  w.gesture.XP = w.gesture.Pointer.x;
  w.gesture.YP = w.gesture.Pointer.y;
  if (w.gesture.Fl_DoPeriodicSave) w.DoPeriodicSave();
  w.gesture.MMouseDown = 0;
  Module1::fl_MouseDown = false;
}

// The press that places the dimension the base line started, or starts a
// new base line.
bool PressDimension(WDessin& w, const CanvasPoint& at) {
  Dimension::State& ds = Dimension::Of(w);
  if (!w.snap.FlTrouvePoint) w.Attirance_Grille();
  if (ds.Fl_CoteS) {
    Dimension::Fini_CoteSimple(w, w.gesture.Pointer);
    w.gesture.XP = w.gesture.Pointer.x;
    w.gesture.YP = w.gesture.Pointer.y;
    w.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    w.UpdateWPictAndRedraw();
    if (ds.Fl_CoteM) return false;
    if (w.gesture.Fl_DoPeriodicSave) w.DoPeriodicSave();
    if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    return false;
  }
  if (ds.Fl_CoteM) {
    if (w.gesture.Fl_DoubleClick || at.control) {
      Dimension::End_CoteChain(w);
      if (w.gesture.Fl_DoPeriodicSave) w.DoPeriodicSave();
    } else {
      Dimension::Continue_CoteLineaire(w, w.gesture.Pointer);
      w.gesture.XP = w.gesture.Pointer.x;
      w.gesture.YP = w.gesture.Pointer.y;
    }
    w.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    w.UpdateWPictAndRedraw();
    if (!w.gesture.Fl_Create && Module1::fl_SelectOneTime)
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    return false;
  }
  if (ds.Fl_Cote_Angulaire) {
    EndAngular(w);
    w.UpdateWPictAndRedraw();
    return false;
  }
  return w.ClicWithDraw(w.gesture.Pointer);
}

// The dimension's base line, a working hairline.
Then CreateDimensionBase(Creation& c) {
  WDessin& w = c.w;
  w.Add_Line(
      c.x, c.y, c.x, c.y,
      ObjectStyle{
          .width = 0.0001, .lineColour = c.palette.lineColour, .lineHex = c.palette.lineHex});
  c.Added().isSelected = false;
  return Then::Tail;
}

// The angular dimension's base line; an arc gives the angle by itself, and
// the dimension starts at once.
Then CreateAngularBase(Creation& c) {
  CreateDimensionBase(c);
  WDessin& w = c.w;
  if (w.snap.Last_Attirant >= 0 && w.snap.Last_Attirant <= w.Dim_Liste &&
      w.Liste_Objet[w.snap.Last_Attirant].as<Objet_Arc>()) {
    Dimension::DoToolCotation(w);
    return Then::Done;
  }
  return Then::Tail;
}

Then CreateMeasure(Creation& c) {
  const double width = c.w.file.w_Data_Cote->Cote_LineSize;
  c.w.Add_Line(c.x, c.y, c.x, c.y,
               ObjectStyle{.width = width,
                           .lineColour = c.palette.lineColour,
                           .lineHex = c.palette.lineHex,
                           .arrowAtStart = true,
                           .arrowAtEnd = true});
  c.Added().AArrow(c.w.file.w_Data_Cote->Cote_Fleche, true, true);
  c.Added().isSelected = false;
  return Then::Tail;
}

bool PressRadiusDiameter(WDessin& w, const CanvasPoint&) { return Dimension::InitToolCot_R_D(w); }

void ReleaseDimension(WDessin& w) {
  w.gesture.Fl_Create = true;
  if (Dimension::Of(w).Fl_Cote_Angulaire) {
    EndAngular(w);
    if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  } else {
    Dimension::DoToolCotation(w);
  }
}

void ReleaseMeasure(WDessin& w) { Dimension::Fini_CoteSimple(w, w.gesture.Pointer); }

void ReleaseRadiusDiameter(WDessin& w) { Dimension::DoToolCot_RD(w, w.gesture.Pointer); }

// The base and measuring lines keep the attribute palette as it is.
const ToolSteps::Steps kDimensionSteps[] = {
    {.tool = Tool::DimensionSingle,
     .press = PressDimension,
     .create = CreateDimensionBase,
     .release = ReleaseDimension,
     .keepsAttributes = true},
    {.tool = Tool::DimensionMultiple,
     .press = PressDimension,
     .create = CreateDimensionBase,
     .release = ReleaseDimension,
     .keepsAttributes = true},
    {.tool = Tool::DimensionAngular,
     .press = PressDimension,
     .create = CreateAngularBase,
     .seek = ToolSteps::SeekObjectBesideStroke,
     .release = ReleaseDimension,
     .keepsAttributes = true},
    {.tool = Tool::Measure,
     .press = PressDimension,
     .create = CreateMeasure,
     .release = ReleaseMeasure,
     .keepsAttributes = true},
    {.tool = Tool::DimensionRadius, .press = PressRadiusDiameter, .release = ReleaseRadiusDiameter},
    {.tool = Tool::DimensionDiameter,
     .press = PressRadiusDiameter,
     .release = ReleaseRadiusDiameter},
};

class DimensionTool final : public DrawingTool {
 public:
  using DrawingTool::DrawingTool;

  // The dimension being placed; it goes with the tool.
  Dimension::State state;

  const ToolSteps::Steps* Steps() const override {
    for (const ToolSteps::Steps& s : kDimensionSteps)
      if (s.tool == Id()) return &s;
    return nullptr;
  }

  // Return or Escape end an open chain by grouping its pieces.
  void Finish(WDessin& d) override {
    if (!EndChain(d)) DrawingTool::Finish(d);
  }

  bool EndChain(WDessin& d) override {
    if (!state.Fl_CoteM || state.Fl_CoteS) return false;
    Dimension::End_CoteChain(d);
    return true;
  }

  void TrackPointer(WDessin& d, double x, double y) override {
    Dimension::Update_Preview_Cote(d, x, y);
  }

  // Neither the dimension being placed nor the chain stays.
  void Cancel(WDessin& d) override {
    DrawingTool::Cancel(d);
    state.Fl_CoteS = false;
    state.Fl_CoteM = false;
    state.Fl_Cote_Angulaire = false;
    state.Arc_Cote_Angulaire = nullptr;
  }

  // What waited after the layer runs went: the dimension being placed with
  // it. The pieces of an open chain are filed, and the chain stays open.
  void Dropped(WDessin&) override {
    state.Fl_CoteS = false;
    state.Fl_Cote_Angulaire = false;
  }

  // A pending angular dimension's arc was never filed: it goes with the
  // tool, as Escape takes it. A press still held ends at its release.
  bool Leave(WDessin& d) override {
    if (!state.Fl_Cote_Angulaire || Module1::fl_MouseDown) return false;
    state.Fl_Cote_Angulaire = false;  // the cancel below may ask the tool to leave again
    Cancel(d);
    return true;
  }

  // A linear dimension or a chain being placed holds the palette's choice
  // until it ends.
  bool KeepsTool(const WDessin&) const override { return state.Fl_CoteS || state.Fl_CoteM; }

  bool Placing(const WDessin&) const override {
    return state.Fl_CoteS || state.Fl_CoteM || state.Fl_Cote_Angulaire;
  }

  // The dimension being placed follows the pointer.
  bool FollowsPointer(const WDessin& d) const override { return Placing(d); }

  void PaintOver(const WDessin& d, Graphics& g, double x, double y) const override {
    if (state.Fl_CoteS) Dimension::Dessine_CoteS_Temp(d, g, x, y);
    if (state.Fl_CoteM && !state.Fl_CoteS) Dimension::Dessine_CoteM_Temp(d, g, x, y);
    if (state.Fl_Cote_Angulaire) Dimension::Dessine_Cote_Angulaire_Temp(d, g, x, y);
    if (state.Fl_CoteRD) Dimension::Dessine_CoteRD_Temp(d, g, x, y);
  }
};

std::unique_ptr<DrawingTool> MakeDimension(Tool::Id id) {
  return std::make_unique<DimensionTool>(id);
}

}  // namespace

namespace Dimension {

State& Of(WDessin& d) {
  if (State* state = ToolState::At_Work(d, &DimensionTool::state)) return *state;
  static State idle;
  idle = State{};
  return idle;
}

const State& Shown(const WDessin& d) { return ToolState::Shown(d, &DimensionTool::state); }

}  // namespace Dimension

namespace ToolFamilies {

void Register_Dimensions() {
  for (const ToolSteps::Steps& s : kDimensionSteps) DrawingTool::Register(s.tool, MakeDimension);
}

}  // namespace ToolFamilies
