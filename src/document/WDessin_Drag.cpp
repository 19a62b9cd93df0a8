// The drag step of the drawing tools: the dispatcher, which takes the snap
// search and the step from the tool's steps, the autoscroll at the canvas
// edges, the tools' snap searches and drag steps, and the hand, lasso and
// pencil drags.
#include <cmath>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/ToolSteps.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Numbers.h"

namespace {

// Lowers the drawing's object count for the length of a snap search, so that
// the object being drawn is no snap target; the count comes back however the
// search ends.
class LastObjectHidden {
 public:
  explicit LastObjectHidden(WDessin& d) : d_(d) {
    DocumentEdit(d_, DocumentEdit::Quiet).Set_Count(d_.Dim_Liste - 1);
  }
  ~LastObjectHidden() { DocumentEdit(d_, DocumentEdit::Quiet).Set_Count(d_.Dim_Liste + 1); }
  LastObjectHidden(const LastObjectHidden&) = delete;
  LastObjectHidden& operator=(const LastObjectHidden&) = delete;

 private:
  WDessin& d_;
};

}  // namespace

bool ToolSteps::SeekAnchor(WDessin& w, std::int64_t px, std::int64_t py) {
  return w.Find_Ancrage(px, py, false);
}

// The pencil's own stroke is the last object: no anchor of its own.
bool ToolSteps::SeekAnchorBesideStroke(WDessin& w, std::int64_t px, std::int64_t py) {
  LastObjectHidden hidden(w);
  return w.Find_Ancrage(px, py, false);
}

// The rotation's guides and copies are not in the list: nothing to leave
// out.
bool ToolSteps::SeekObject(WDessin& w, std::int64_t px, std::int64_t py) {
  return w.Find_Objet(px, py, false);
}

// The cutting, chamfer, fillet and angular dimension strokes are the last
// object: the object under the pointer is another.
bool ToolSteps::SeekObjectBesideStroke(WDessin& w, std::int64_t px, std::int64_t py) {
  LastObjectHidden hidden(w);
  return w.Find_Objet(px, py, false);
}

ToolSteps::Then ToolSteps::DragSelection(WDessin& w, const DragAt& at) {
  const bool zeroGrabbed = w.Liste_Objet[0]->isModif;
  if (w.NbSelected > 0 && !zeroGrabbed)
    w.DoMouseDrag_Objet(at.x, at.y);
  else if (zeroGrabbed)
    w.DoMouseDrag_0(at.x, at.y);
  return Then::Tail;
}

ToolSteps::Then ToolSteps::DragStroke(WDessin& w, const DragAt& at) {
  w.DoMouseDrag_Lasso(at.x, at.y);
  return Then::Tail;
}

void WDessin::DoMouseDrag(const CanvasPoint& at) {
  Guarded("WDessin:DoMouseDrag", [&] {
    const std::int64_t x = at.px;
    const std::int64_t y = at.py;
    const ToolSteps::Steps* steps = Active_Tool().Steps();

    // A tool that pans by itself (the hand) follows the edges only while it
    // moves the drawing on the printed pages.
    bool scrolled = false;
    if (!(steps && steps->pansItself && !gesture.Fl_KeyOptionDown))
      scrolled = DoAutoScroll(static_cast<double>(x), static_cast<double>(y));
    if (gesture.Objet_Drag < 0) return;
    if (x == Module1::MDx && y == Module1::MDy && !scrolled) return;

    gesture.Pointer = at;

    const std::int64_t cursor = Module1::IDCursor;
    if (cursor != Cursor::Magnifier && cursor != Cursor::OpenHand && cursor != Cursor::Lasso &&
        !Awaits(PointWait::Pick)) {
      const ToolSteps::Seek seek = steps && steps->seek ? steps->seek : ToolSteps::SeekAnchor;
      snap.FlDes_Ancrage = seek(*this, x, y);
      if (!snap.FlTrouvePoint) Attirance_Grille();
    }
    Affiche_MousePosition();

    const double X = gesture.Pointer.x - display.deltax;
    const double Y = gesture.Pointer.y - display.deltay;
    if (gesture.XP == -1 && gesture.YP == -1) {
      gesture.XP = X;
      gesture.YP = Y;
    }

    // While a dimension is placed the painting previews it from the pointer;
    // what the preview needs of the pointer is kept here.
    if (Active_Tool().Placing(*this)) {
      Active_Tool().TrackPointer(*this, X, Y);
      return;
    }

    const ToolSteps::Drag drag = steps && steps->drag ? steps->drag : ToolSteps::DragSelection;
    if (drag(*this, ToolSteps::DragAt{x, y, X, Y}) == ToolSteps::Then::Done) return;

    Module1::MDx = x;
    Module1::MDy = y;
    gesture.XP = X;
    gesture.YP = Y;

    // Painting leaves the drawing alone: the parallel copies of the shape
    // and the objects a marquee or lasso would take are previewed from here.
    if (Active_Tool().Parallels().Fl_DoObjPara) Update_Preview_Paralleles();
    Update_Preview_Selection(x, y);
  });
}

bool WDessin::DoAutoScroll(double x, double y) {
  const double W = view_->CanvasWidth();
  const double H = view_->CanvasHeight();
  bool scrolled = false;

  // One line step towards an edge, never past the bar's limit.
  auto forward = [&](ScrollBarState& bar) {
    if (bar.Value >= bar.Maximum) return;
    SetScrollBarValue(
        bar, bar.Maximum - bar.LineStep < bar.Value ? bar.Maximum : bar.Value + bar.LineStep);
    scrolled = true;
  };
  auto back = [&](ScrollBarState& bar) {
    if (bar.Minimum >= bar.Value) return;
    SetScrollBarValue(
        bar, bar.Value < bar.Minimum + bar.LineStep ? bar.Minimum : bar.Value - bar.LineStep);
    scrolled = true;
  };

  if (x > W - 20) forward(display.ScrollBar1);
  if (x < 0) back(display.ScrollBar1);
  if (y > H - 20) forward(display.ScrollBar2);
  if (y < 0) back(display.ScrollBar2);
  return scrolled;
}

void WDessin::DoMouseDrag_Main(std::int64_t px, std::int64_t py, double x, double y) {
  Guarded("WDessin:DoMouseDrag_Main", [&] {
    if (gesture.Fl_KeyOptionDown) {
      // The drawing moves on the printed pages; parts of a unit are dropped.
      if (x == gesture.XP && y == gesture.YP) return;
      display.Print_dx = Numbers::ToInt64(static_cast<double>(display.Print_dx) + x - gesture.XP);
      display.Print_dy = Numbers::ToInt64(static_cast<double>(display.Print_dy) + y - gesture.YP);
      if (display.Print_dx < 0) display.Print_dx = 0;
      if (display.Print_dy < 0) display.Print_dy = 0;
      UpDate_Dim_Dessin();
      Everything_Changed();
      return;
    }

    const double Z = display.Coef_Zoom;
    if (px != Module1::MDx) {
      // The horizontal change repaints only when the vertical bar stays put
      // in this step: one repaint per step.
      std::int64_t N = Numbers::ToInt64(static_cast<double>(display.ScrollBar2.Value) +
                                        static_cast<double>(Module1::MDy - py) / Z);
      if (N < display.ScrollBar2.Minimum) N = display.ScrollBar2.Minimum;
      if (N > display.ScrollBar2.Maximum) N = display.ScrollBar2.Maximum;
      display.Fl_DoDessin = (N == display.ScrollBar2.Value);
      SetScrollBarValue(display.ScrollBar1,
                        Numbers::ToInt64(static_cast<double>(display.ScrollBar1.Value) +
                                         static_cast<double>(Module1::MDx - px) / Z));
      display.Fl_DoDessin = true;
    }
    if (py != Module1::MDy)
      SetScrollBarValue(display.ScrollBar2,
                        Numbers::ToInt64(static_cast<double>(display.ScrollBar2.Value) +
                                         static_cast<double>(Module1::MDy - py) / Z));
  });
}

void WDessin::DoMouseDrag_Lasso(double x, double y) {
  Guarded("WDessin:DoMouseDrag_Lasso", [&] {
    const Ref<Objet_Dessin> stroke = Liste_Objet[Dim_Liste];
    if (Tool::Has(ToolSupport::Tool(), Tool::SelectsByLasso)) {
      // The lasso stays closed: the new point replaces the closing copy of
      // the first point, which is appended again.
      const long n = stroke->LPointsX.LastIndex();
      stroke->LPointsX[n] = x;
      stroke->LPointsY[n] = y;
      gesture.fl_Draw_Zero = true;
      stroke->LPointsX.Append(stroke->LPointsX[0]);
      stroke->LPointsY.Append(stroke->LPointsY[0]);
    } else {
      stroke->LPointsX.Append(x);
      stroke->LPointsY.Append(y);
    }
  });
}
