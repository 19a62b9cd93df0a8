// The cached picture of the drawing (WPict): when it is stale, how it is
// rebuilt with its snapshot, and what the drawing's notices do to it.
#include "document/CanvasRenderer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <algorithm>
#include <cmath>
#include <new>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PathInView.h"
#include "platform/Picture.h"
#include "platform/RuntimeFailure.h"
#include "platform/ScaledPictures.h"
#include "platform/Services.h"

CanvasRenderer::CanvasRenderer(WDessin& d) : d_(&d) {
  d.Attach_Changes(this);
  // A renderer whose making failed (memory short for its picture's
  // bookkeeping) is no longer told of the drawing's changes: its end does
  // not run, and the drawing's would reach it freed.
  try {
    if (!d.display.fl_DirectPainting) Make_WPict(Picture_Width(d), Picture_Height(d));
  } catch (...) {
    d.Detach_Changes(this);
    throw;
  }
}

CanvasRenderer::~CanvasRenderer() {
  if (d_) d_->Detach_Changes(this);
}

std::int64_t CanvasRenderer::Picture_Width(const WDessin& d) {
  return std::max<std::int64_t>(1, d.view().CanvasWidth()) * d.display.hiDPI_scale;
}

std::int64_t CanvasRenderer::Picture_Height(const WDessin& d) {
  return std::max<std::int64_t>(1, d.view().CanvasHeight()) * d.display.hiDPI_scale;
}

bool CanvasRenderer::Picture_Size_Allowed(std::int64_t width, std::int64_t height) {
  // Past a side of 16384 pixels (a gigabyte of pixels) the picture is
  // refused rather than risk exhausting memory.
  return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

QPointF CanvasRenderer::Picture_Origin(double deltax, double deltay, double zoom) {
  auto whole = [&](double delta) {
    const double p = std::round(delta * zoom);
    // Far out of any picture, or not a number: the content is not shown.
    return std::isfinite(p) && std::abs(p) < 1e15 ? p : 0.0;
  };
  return QPointF(whole(deltax), whole(deltay));
}

QPointF CanvasRenderer::Picture_Origin(const WDessin& d) {
  return Picture_Origin(d.display.deltax, d.display.deltay,
                        d.display.Coef_Zoom * static_cast<double>(d.display.hiDPI_scale));
}

QPointF CanvasRenderer::Overlay_Shift(const WDessin& d) {
  const QPointF o =
      Picture_Origin(d) / static_cast<double>(std::max<std::int64_t>(d.display.hiDPI_scale, 1));
  return QPointF(o.x() - d.display.deltax * d.display.Coef_Zoom,
                 o.y() - d.display.deltay * d.display.Coef_Zoom);
}

void CanvasRenderer::Canvas1_Paint(Graphics& g) {
  if (!d_) return;
  // The redraws below settle the index where they search it; painting
  // itself only reads it, and what reads a stale index scans the list.
  // Memory running out while painting ends the paint: the picture is drawn
  // anew next time, and the user is told once which drawing and why.
  struct Painting {
    CanvasRenderer& r;
    explicit Painting(CanvasRenderer& renderer) : r(renderer) {
      r.painting_ = true;
      r.longSelection_ = -1;
    }
    ~Painting() { r.painting_ = false; }
  } painting(*this);
  try {
    const RuntimeFailure::MemoryShortfallScope shortfall;
    Look_For_Room();
    layerShown_ = false;
    heldShown_ = false;
    Hold_Frame();
    d_->Canvas1_Paint(g, *this);
    // Held only while shown.
    if (!heldShown_) held_.reset();
    // Told again once a picture was drawn whole: a paint that only shows
    // the picture begun, its parts still failing, would tell it at every
    // paint (every box dismissed).
    if (!rebuild_ && !fl_need_update_wPict) memoryShortTold_ = false;
  } catch (const std::bad_alloc&) {
    Memory_Ran_Out();
  }
  Note_Shown();
}

bool CanvasRenderer::Selection_Long_This_Paint() {
  if (!painting_) return Selection_Holds_Long_Outline();
  if (longSelection_ < 0) longSelection_ = Selection_Holds_Long_Outline() ? 1 : 0;
  return longSelection_ == 1;
}

void CanvasRenderer::Look_For_Room() {
  // The texts' layouts and Qt's own caches grow as a picture is drawn, and
  // an insertion into one of Qt's tables that cannot be had ends the program
  // rather than throwing: with the address space nearly spent, the picture
  // is not begun.
  constexpr std::size_t kPaintRoom = std::size_t{48} << 20;
  if (!RuntimeFailure::AddressSpaceLeft(kPaintRoom)) throw std::bad_alloc();
}

void CanvasRenderer::Memory_Ran_Out() {
  rebuild_.reset();
  held_.reset();
  wpRecord_.reset();
  // The pictures' scaled copies are made again as they are drawn.
  ScaledPictures::Clear();
  fl_need_update_wPict = true;
  WP_Coef_Zoom = -1;
  ++WPict_MemoryShort;
  if (memoryShortTold_) return;
  memoryShortTold_ = true;
  // Told once the paint is over: no box opens while a paint is handled.
  QTimer::singleShot(0, [name = d_->file.WName] {
    Services::instance().ShowMessage(
        name + "\r" +
        "There is not enough memory to draw this drawing; what could not be drawn is left out.");
  });
}

// --- Notices ---------------------------------------------------------------------

void CanvasRenderer::Everything_Changed() {
  ++notices_;
  ++contentNotices_;
  WP_Coef_Zoom = -1;
}

void CanvasRenderer::List_Changed() {
  ++notices_;
  ++contentNotices_;
  wpListChanged_ = true;
}

void CanvasRenderer::Selection_Changed() {
  ++notices_;
  WP_NbSelected = -1;
}

void CanvasRenderer::Object_Started() {
  ++notices_;
  ++contentNotices_;
  WP_nbObj += 1;
  WP_NbSelected = 1;
}

bool CanvasRenderer::Make_WPict(std::int64_t width, std::int64_t height) {
  if (!Picture_Size_Allowed(width, height)) {
    WPict.reset();
    return false;
  }
  // When memory runs short Qt hands back an empty image.
  auto pict = std::make_shared<Picture>(static_cast<int>(width), static_cast<int>(height), false);
  if (pict->Width() != width || pict->Height() != height) {
    WPict.reset();
    return false;
  }
  pict->SetPixelGrid(true);
  WPict = std::move(pict);
  ++wpWrites_;
  return true;
}

void CanvasRenderer::Dessine_All() {
  if (!WPict || !d_) return;
  // The picture now holds the selection too: no area of it can be redrawn
  // from the record until it is rebuilt.
  wpRecord_.reset();
  Drop_Rebuild_Behind();
  ++wpWrites_;
  d_->Settle_Index();
  d_->Dessine_All(WPict->graphics());
}

void CanvasRenderer::Dessine_Object(std::int64_t index) {
  if (!WPict || !d_) return;
  const WDessin& d = *d_;
  Graphics& g = WPict->graphics();
  const QPointF o = Picture_Origin(d);
  ++wpWrites_;
  // Drawn over the picture shown, it would be missing from one drawn
  // behind it.
  Drop_Rebuild_Behind();
  SavedGraphicsState anchor(g);
  g.Translate(o.x(), o.y());
  d.Liste_Objet[index]->Dessine(&g, 0, 0,
                                static_cast<double>(d.display.hiDPI_scale) * d.display.Coef_Zoom,
                                d.file.w_Data_Prefs->fl_zoom_lineWidth);
}

void CanvasRenderer::Document_Gone() {
  rebuild_.reset();
  d_ = nullptr;
  wpRecord_.reset();
  selection_.reset();
  held_.reset();
}

// --- The selection's layer ---------------------------------------------------------

struct CanvasRenderer::SelectionLayer {
  std::unique_ptr<Picture> picture;
  // What it was drawn for: the notices, the selection, the view and the
  // settings the objects and their handles are drawn with.
  std::uint64_t notices = 0;
  std::int64_t selected = 0, lastSelected = 0, editedText = 0, undo = 0;
  double zoom = 0, deltax = 0, deltay = 0;
  int width = 0, height = 0;
  std::int64_t scale = 0, handles = 0, cap = 0, join = 0;
  bool dark = false, smooth = false, zoomWidth = false;
  // The position of the selection to go on from; 0 once whole.
  std::int64_t next = 1;
  std::shared_ptr<HandleCells> handleCells;
  // Whether the selection holds an outline drawn away.
  bool longOutline = false;
  // A long outline's drawing on another thread, onto a copy of the layer.
  Graphics::AwayJob away;
  bool awayPending = false;
  SelectionLayer() = default;
  SelectionLayer(SelectionLayer&&) = default;
  SelectionLayer& operator=(SelectionLayer&&) = default;
  ~SelectionLayer() { away.GiveUp(); }

  bool DrawnFor(const SelectionLayer& o) const {
    return notices == o.notices && selected == o.selected && lastSelected == o.lastSelected &&
           editedText == o.editedText && undo == o.undo && zoom == o.zoom && deltax == o.deltax &&
           deltay == o.deltay && width == o.width && height == o.height && scale == o.scale &&
           handles == o.handles && cap == o.cap && join == o.join && dark == o.dark &&
           smooth == o.smooth && zoomWidth == o.zoomWidth;
  }
};

namespace {

// Repaints the drawing's canvas once the job is done, looked at without a
// paint meanwhile.
void RefreshOnceDrawn(std::weak_ptr<const WDessin> drawing, Graphics::AwayJob job) {
  QTimer::singleShot(15, [drawing, job] {
    const auto doc = drawing.lock();
    if (!doc) return;
    if (job.Done())
      doc->view().RefreshCanvas();
    else
      RefreshOnceDrawn(drawing, job);
  });
}

}  // namespace

void CanvasRenderer::Selection_Step_Taken(std::int64_t from) {
  if (selection_ && selection_->undo == from) selection_->undo = d_->drawing.Undo_Revision;
}

bool CanvasRenderer::Selection_Whole() const {
  return selection_ && selection_->next == 0 && !selection_->awayPending;
}

bool CanvasRenderer::Draw_Selection(Graphics& g) {
  if (!d_) return false;
  if (d_->NbSelected <= 0 ||
      (d_->NbSelected <= Selection_In_Parts && !Selection_Long_This_Paint())) {
    selection_.reset();
    Show_Held_Frame(g, false);
    return false;
  }
  const WDessin& d = *d_;
  SelectionLayer now;
  now.notices = notices_;
  now.selected = d.NbSelected;
  now.lastSelected =
      d.NbSelected <= d.Liste_Selected.LastIndex() ? d.Liste_Selected[d.NbSelected] : -1;
  now.editedText = d.gesture.NumStringEdit;
  now.undo = d.drawing.Undo_Revision;
  now.zoom = d.display.Coef_Zoom;
  now.deltax = d.display.deltax;
  now.deltay = d.display.deltay;
  now.width = std::max(1, d.view().CanvasWidth());
  now.height = std::max(1, d.view().CanvasHeight());
  now.scale = std::max<std::int64_t>(d.display.hiDPI_scale, 1);
  now.handles = d.file.w_Data_Prefs->dim_handles;
  now.cap = d.file.w_LineCap;
  now.join = d.file.w_LineJoin;
  now.dark = Module1::g_IsDarkMode;
  now.smooth = Module1::fl_AntiAliasing;
  now.zoomWidth = d.file.w_Data_Prefs->fl_zoom_lineWidth;
  if (!selection_ || !selection_->DrawnFor(now)) {
    if (!Picture_Size_Allowed(now.width * now.scale, now.height * now.scale)) {
      Show_Held_Frame(g, false);
      return false;
    }
    QImage image(static_cast<int>(now.width * now.scale), static_cast<int>(now.height * now.scale),
                 QImage::Format_ARGB32_Premultiplied);
    // Without room for a layer the selection is drawn at once.
    if (image.isNull()) {
      selection_.reset();
      Show_Held_Frame(g, false);
      return false;
    }
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(static_cast<double>(now.scale));
    now.picture = std::make_unique<Picture>(std::move(image));
    now.picture->SetPixelGrid(true);
    selection_ = std::make_unique<SelectionLayer>(std::move(now));
  }
  SelectionLayer& layer = *selection_;
  const QPointF shift = Overlay_Shift(d);
  // A long outline drawn away shows once done; until then the layer shows
  // as it stands, looked at again a moment later.
  if (layer.awayPending && layer.away.Done()) {
    layer.awayPending = false;
    QImage pixels = layer.away.Pixels();
    layer.away = Graphics::AwayJob();
    if (!pixels.isNull()) layer.picture->TakePixels(std::move(pixels));
  }
  if (!layer.awayPending && layer.next != 0) {
    Graphics& lg = layer.picture->graphics();
    lg.state() = g.state();
    {
      SavedGraphicsState anchor(lg);
      lg.Translate(shift.x(), shift.y());
      QElapsedTimer clock;
      clock.start();
      const auto over = [&](std::int64_t drawn) {
        if (lg.AwayHeld()) return true;
        if (Selection_Part_Over) return Selection_Part_Over(drawn);
        return drawn % 64 == 0 && clock.elapsed() >= 30;
      };
      lg.SetAwayFrom(Draw_Away_From);
      // The handles' cells claimed at the first part serve the next ones.
      lg.SetHandleCells(std::move(layer.handleCells));
      layer.next = d.Dessine_Selected(lg, layer.next, over);
      layer.handleCells = lg.TakeHandleCells();
      lg.SetAwayFrom(0);
    }
    ++Selection_Parts;
    if (lg.AwayHeld()) {
      layer.away = lg.StartAway();
      // A job done already is taken at the next paint, as any other.
      layer.awayPending = layer.away.Started();
      layer.longOutline = true;
      if (layer.awayPending) {
        ++Drawn_Away;
        RefreshOnceDrawn(d.weak_from_this(), layer.away);
      }
    }
    // The next part at the next turn of the event loop, after the input
    // waiting there.
    if (layer.next != 0 && !layer.awayPending)
      QTimer::singleShot(0, [self = d.weak_from_this()] {
        if (const auto doc = self.lock()) doc->view().RefreshCanvas();
      });
  }
  if (Show_Held_Frame(g, true)) return true;
  // The paint draws its overlay moved by the shift; the layer holds it
  // already.
  const QImage& image = layer.picture->image();
  g.DrawPicture(image, -shift.x(), -shift.y(), layer.width, layer.height, 0, 0, image.width(),
                image.height());
  layerShown_ = true;
  return true;
}

// --- The frame held while a change waits for an outline drawn away ----------------

struct CanvasRenderer::HeldFrame {
  FrameKey key;
  // The picture's pixels as shown (shared with the picture until it is
  // drawn on), and the layer's over it, with the size it was shown at.
  QImage picture;
  QImage layer;
  int layerWidth = 0, layerHeight = 0;
};

CanvasRenderer::FrameKey CanvasRenderer::Frame_Key() const {
  FrameKey k;
  if (!d_) return k;
  const WDessin& d = *d_;
  k.zoom = d.display.Coef_Zoom;
  k.deltax = d.display.deltax;
  k.deltay = d.display.deltay;
  k.width = Picture_Width(d);
  k.height = Picture_Height(d);
  k.undo = d.drawing.Undo_Revision;
  k.count = d.Dim_Liste;
  k.content = contentNotices_;
  k.dark = fl_pDarkMode;
  k.smooth = Module1::fl_AntiAliasing;
  return k;
}

void CanvasRenderer::Hold_Frame() {
  if (held_ || !shownWhole_ || !WPict || !d_ || wpWrites_ != shownWrites_) return;
  // Nothing changed that the frame does not stand for (the selection
  // aside); the view's changes have their own way (Shown_Place).
  if (!(Frame_Key() == shownKey_)) return;
  const WDessin& d = *d_;
  // Only where an outline drawn away is to be waited for: one on the layer
  // shown, or one of the selection now (looked for in a selection drawn at
  // once or on its layer alone, as Draw_Selection looks).
  if (!shownLayerLong_ &&
      !(d.NbSelected > 0 && d.NbSelected <= Selection_In_Parts && Selection_Long_This_Paint()))
    return;
  // The layer shown is the one drawn for the last paint: a change makes a
  // new one, leaving this one to the frame.
  if (shownLayer_ && !selection_) return;
  auto held = std::make_unique<HeldFrame>();
  held->key = shownKey_;
  held->picture = WPict->image();
  if (shownLayer_) {
    held->layer = selection_->picture->image();
    held->layerWidth = selection_->width;
    held->layerHeight = selection_->height;
  }
  held_ = std::move(held);
}

void CanvasRenderer::Note_Shown() {
  if (!d_) return;
  shownWhole_ = WPict && !d_->display.fl_DirectPainting && !heldShown_ && !rebuild_ &&
                place_ == QRectF(0, 0, WPict->Width(), WPict->Height()) &&
                (!layerShown_ || Selection_Whole());
  shownLayer_ = layerShown_;
  shownLayerLong_ = layerShown_ && selection_ && selection_->longOutline;
  shownKey_ = Frame_Key();
  shownWrites_ = wpWrites_;
}

bool CanvasRenderer::Show_Held_Frame(Graphics& g, bool layered) {
  if (!held_) return false;
  const bool whole = !rebuild_ && (!layered || Selection_Whole());
  if (whole || !(Frame_Key() == held_->key) || !WPict || d_->display.fl_DirectPainting) {
    held_.reset();
    return false;
  }
  // Over the picture just drawn, as it was drawn (the overlay's shift
  // undone), then the layer as Draw_Selection shows it.
  const WDessin& d = *d_;
  const QPointF shift = Overlay_Shift(d);
  const QImage& picture = held_->picture;
  g.DrawPicture(picture, -shift.x(), -shift.y(), d.view().CanvasWidth(), d.view().CanvasHeight(), 0,
                0, picture.width(), picture.height());
  if (!held_->layer.isNull())
    g.DrawPicture(held_->layer, -shift.x(), -shift.y(), held_->layerWidth, held_->layerHeight, 0, 0,
                  held_->layer.width(), held_->layer.height());
  heldShown_ = true;
  ++Frames_Held;
  return true;
}

// --- The snapshot and the whole rebuild --------------------------------------

bool CanvasRenderer::need_update_wPict() const {
  const WDessin& d = *d_;
  if (d.NbSelected != WP_NbSelected) return true;
  if (d.NbSelected >= 0 && d.NbSelected <= d.Liste_Selected.LastIndex() &&
      d.Liste_Selected[d.NbSelected] != WP_NumLSelected)
    return true;
  if (WP_nbObj != d.Dim_Liste) return true;
  if (d.display.deltax != static_cast<double>(WP_deltax) ||
      d.display.deltay != static_cast<double>(WP_deltay))
    return true;
  if (WP_Coef_Zoom != d.display.Coef_Zoom) return true;
  if (d.drawing.Undo_Revision != WP_TabUndo) return true;
  if (WP_Print_dx != d.display.Print_dx || WP_Print_dy != d.display.Print_dy) return true;
  return false;
}

void CanvasRenderer::Note_PictureState() {
  const WDessin& d = *d_;
  WP_deltax = Numbers::ToInt64(d.display.deltax);
  WP_deltay = Numbers::ToInt64(d.display.deltay);
  WP_Coef_Zoom = d.display.Coef_Zoom;
  WP_TabUndo = d.drawing.Undo_Revision;
  WP_NbSelected = d.NbSelected;
  WP_NumLSelected = d.NbSelected >= 0 && d.NbSelected <= d.Liste_Selected.LastIndex()
                        ? d.Liste_Selected[d.NbSelected]
                        : -2;
  WP_nbObj = d.Dim_Liste;
  WP_Print_dx = d.display.Print_dx;
  WP_Print_dy = d.display.Print_dy;
  WP_AntiAliasing = Module1::fl_AntiAliasing;
}

bool CanvasRenderer::Settings_Changed() const {
  return WP_AntiAliasing != Module1::fl_AntiAliasing;
}

void CanvasRenderer::Dessine_NoSelected() {
  if (!WPict || !d_) {
    fl_need_update_wPict = false;
    return;
  }
  Guarded("WDessin:Dessine_NoSelected", [&] { Draw_Whole(false); });
}

bool CanvasRenderer::Draw_Whole(bool keepRecord) {
  Graphics& g = WPict->graphics();
  // The visible window is found by the index's changing search, which is
  // cheaper than the read-only one painting would otherwise use.
  const WDessin& d = *d_;
  const double zoom = d.display.Coef_Zoom * static_cast<double>(d.display.hiDPI_scale);
  const double xmax = g.Width() / zoom - d.display.deltax;
  const double ymax = g.Height() / zoom - d.display.deltay;
  const std::vector<std::int64_t> visible = d_->Objects_Meeting(
      -d.display.deltax - 0.001, -d.display.deltay - 0.001, xmax + 0.001, ymax + 0.001);
  // An outline drawn by a job of its own is drawn so by a rebuild in parts
  // even where the record holds (a long scroll): the record is made again
  // with it. The long outlines are weighed once for the whole rebuild.
  LongOutlines longs;
  if (keepRecord && Draw_Away_From != 0) {
    longs = Long_Outlines(visible);
    if (!longs.found.empty()) keepRecord = false;
  }
  // After a change of the view alone, the picture shown stands for the new
  // one while that is drawn in parts.
  QRectF shown;
  const bool behind = !keepRecord && Shown_Place(shown);
  // Many objects are drawn in parts the input gets between, and so is an
  // outline long enough to be drawn by a job of its own.
  const bool inParts = !keepRecord && Rebuild_Goes_In_Parts(visible, longs);
  ++WPict_Rebuilds;
  Note_PictureState();
  fl_need_update_wPict = false;
  if (inParts) {
    Begin_Rebuild(visible, behind, longs);
    if (behind) place_ = shown;
    return false;
  }
  // Otherwise the record of what is drawn is filled as the drawing goes.
  ++wpWrites_;
  if (keepRecord)
    d_->Dessine_PictureContent(g, &visible);
  else
    Record_Drawn(g, visible);
  return keepRecord;
}

std::int64_t CanvasRenderer::Drawing_Weight(const Objet_Dessin& o, double zoom, double viewPixels) {
  if (o.Return_type() != 6) return 1;
  // A picture's pixels in view, at most the view's.
  double pixels = (o.Max_x - o.Min_x) * zoom * ((o.Max_y - o.Min_y) * zoom);
  if (!(pixels <= viewPixels)) pixels = viewPixels;
  if (!(pixels > 0)) pixels = 0;
  return 1 + static_cast<std::int64_t>(pixels / Picture_Pixels_An_Object);
}

bool CanvasRenderer::Rebuild_Goes_In_Parts(const std::vector<std::int64_t>& visible,
                                           LongOutlines& longs) const {
  if (static_cast<std::int64_t>(visible.size()) > Rebuild_In_Parts) return true;
  const WDessin& d = *d_;
  const bool weigh = Draw_Away_From != 0 && !longs.whole;
  const double zoom = d.display.Coef_Zoom * static_cast<double>(d.display.hiDPI_scale);
  const double viewPixels = static_cast<double>(WPict->Width()) * WPict->Height();
  // Where even pictures filling the view could not weigh past the bound,
  // only the long outlines are looked for: weighing reads every object's
  // kind, a second place of memory an object on a large drawing.
  const double heaviest = 1 + std::floor(viewPixels / Picture_Pixels_An_Object);
  if (static_cast<double>(visible.size()) * heaviest <= static_cast<double>(Rebuild_In_Parts)) {
    if (weigh) longs = Long_Outlines(visible);
    return !longs.found.empty();
  }
  // The weights and the long outlines in one pass over the objects.
  std::int64_t weight = 0;
  bool over = false;
  for (const std::int64_t i : visible) {
    const Objet_Dessin& o = *d.Liste_Objet[i];
    if (weigh && Long_Outline(o)) longs.found.push_back(i);
    if (!over) {
      weight += Drawing_Weight(o, zoom, viewPixels);
      over = weight > Rebuild_In_Parts;
    } else if (!weigh) {
      break;
    }
  }
  if (weigh) longs.whole = true;
  return over || !longs.found.empty();
}

CanvasRenderer::LongOutlines CanvasRenderer::Long_Outlines(
    const std::vector<std::int64_t>& visible) const {
  LongOutlines longs;
  const WDessin& d = *d_;
  for (const std::int64_t i : visible)
    if (Long_Outline(*d.Liste_Objet[i])) longs.found.push_back(i);
  longs.whole = true;
  return longs;
}

bool CanvasRenderer::Long_Outline(const Objet_Dessin& o) const {
  if (Draw_Away_From == 0) return false;
  const long xs = o.LPointsX.Count();
  if (static_cast<std::size_t>(xs) >= Draw_Away_From) return true;
  // An outline of few points (an arc on screen takes a few dozen) is drawn
  // at once whatever it covers, and never weighed.
  constexpr long kWeighedFrom = 128;
  if (xs <= kWeighedFrom) return false;
  const auto count = static_cast<std::size_t>(std::min(xs, o.LPointsY.Count()));
  const WDessin& d = *d_;
  const double zoom = d.display.Coef_Zoom * static_cast<double>(d.display.hiDPI_scale);
  if (!(zoom > 0) || !std::isfinite(zoom)) return false;
  const bool zoomWidth = d.file.w_Data_Prefs && d.file.w_Data_Prefs->fl_zoom_lineWidth;
  // The pen in pixels, as the surface strokes it.
  const double pen = o.PenWidth(zoom, zoomWidth);
  // Up to 4 096 points, a stroke at a pen of a pixel is the painter's
  // thin stroke, cheap whatever it crosses.
  constexpr std::size_t kLongFrom = 4096;
  const bool small = count <= kLongFrom;
  const bool stroke = !small || pen > 1;
  if (!stroke && !o.isRempli) return false;
  const double margin = (2 * pen + 8) / zoom;
  const QRectF box(-d.display.deltax - margin, -d.display.deltay - margin,
                   static_cast<double>(WPict->Width()) / zoom + 2 * margin,
                   static_cast<double>(WPict->Height()) / zoom + 2 * margin);
  // What every edge could cover of the part of the view the object's box
  // meets tells most outlines before any pass over their points.
  const double across =
      std::max(0.0, std::min(o.Max_x, box.right()) - std::max(o.Min_x, box.left()));
  const double rows = std::max(0.0, std::min(o.Max_y, box.bottom()) - std::max(o.Min_y, box.top()));
  const double edges = static_cast<double>(count);
  const auto cost = [&](const PathInView::Cover& c) {
    return std::max(stroke ? c.Length * zoom * pen : 0.0, o.isRempli ? c.Rows * zoom : 0.0);
  };
  if (!(cost({edges * (across + rows), edges * rows}) >= Graphics::Costly_Outline)) return false;
  // Weighed once for the view until the next notice.
  const WeighedFor now{zoom,
                       d.display.deltax,
                       d.display.deltay,
                       Graphics::Costly_Outline,
                       WPict->Width(),
                       WPict->Height(),
                       Draw_Away_From,
                       notices_,
                       d.drawing.Undo_Revision,
                       zoomWidth};
  if (!(now == weighedFor_)) {
    weighed_.clear();
    weighedFor_ = now;
  }
  // An object changed unannounced is weighed again.
  const WeighedOutline was{count, o.Min_x, o.Min_y, o.Max_x, o.Max_y, pen, o.isRempli, false};
  if (const auto it = weighed_.find(&o); it != weighed_.end() && it->second.Same(was))
    return it->second.costly;
  ++Outlines_Weighed;
  // Past the points an ordinary outline has, what it covers in view is
  // weighed as the surface weighs it (Graphics::OutlineCost), from the
  // object's own points; a few thousand points first by a bound with no
  // cut.
  const auto& X = o.LPointsX;
  const auto& Y = o.LPointsY;
  const auto at = [&](std::size_t i) { return QPointF(X[i], Y[i]); };
  bool costly = !small || cost(PathInView::OutlineCoverBound(count, true, at, box)) >=
                              Graphics::Costly_Outline;
  if (costly)
    costly = cost(PathInView::OutlineCover(count, true, at, box)) >= Graphics::Costly_Outline;
  WeighedOutline& kept = weighed_[&o];
  kept = was;
  kept.costly = costly;
  return costly;
}

bool CanvasRenderer::Selection_Holds_Long_Outline() const {
  const WDessin& d = *d_;
  const std::int64_t last = std::min<std::int64_t>(d.NbSelected, d.Liste_Selected.LastIndex());
  for (std::int64_t k = 1; k <= last; ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    if (i >= 0 && i <= d.Liste_Objet.LastIndex() && Long_Outline(*d.Liste_Objet[i])) return true;
  }
  return false;
}

bool CanvasRenderer::Paints_Same_Picture() const {
  if (!painted_ || !d_ || !WPict || d_->display.fl_DirectPainting) return false;
  // A frame held is let go at a paint: that paint shows another picture.
  if (held_) return false;
  // A rebuild in parts draws more of the picture at every paint: a part of
  // the canvas painted then would show more than the rest. One drawn behind
  // leaves the picture shown as it is, at its place in the present view.
  QRectF place = place_;
  if (rebuild_ && !(Rebuilding_Behind() && Shown_Place(place))) return false;
  if (wpWrites_ != paintedWrites_ || place != paintedPlace_) return false;
  // Whatever would bring the picture up to date at the next paint.
  if (fl_need_update_wPict || fl_pDarkMode != d_->w_IsDarkMode() || Settings_Changed())
    return false;
  return !need_update_wPict() && !Picture_TouchedPending();
}

void CanvasRenderer::Note_Painted() {
  // A frame held shows another picture than the one the next paint shows.
  painted_ = WPict != nullptr && !heldShown_;
  paintedWrites_ = wpWrites_;
  paintedPlace_ = place_;
}

Picture* CanvasRenderer::Picture_For_Paint(bool dark) {
  if (fl_pDarkMode != dark) {
    fl_pDarkMode = dark;
    fl_need_update_wPict = true;
  }
  if (!d_ || d_->display.fl_DirectPainting) return nullptr;
  if (!WPict) return nullptr;
  if (Settings_Changed()) Everything_Changed();
  place_ = QRectF(0, 0, WPict->Width(), WPict->Height());
  // A rebuild in parts goes on while what it is drawn for holds, and is
  // begun again otherwise. Drawn behind, its parts follow the paint, which
  // shows the picture as it was.
  if (rebuild_) {
    QRectF shown;
    if (Rebuild_Holds() && !Rebuilding_Behind()) {
      Rebuild_Part();
      return WPict.get();
    }
    if (Rebuild_Holds() && Shown_Place(shown)) {
      place_ = shown;
      return WPict.get();
    }
    Drop_Rebuild();
  }
  if (!fl_need_update_wPict) fl_need_update_wPict = need_update_wPict() || Picture_TouchedPending();
  // A scroll moves the picture; while the wheel's notches hold it, it is
  // shown at its place in the present view, and nothing is drawn anew
  // until the burst ends: a burst of notches is one whole redraw (behind
  // the picture shown, where it takes parts); a small change redraws only
  // what it touched.
  if (fl_need_update_wPict && !Dessine_Panned() && !Held_Place() && !Dessine_Touched())
    Dessine_NoSelected();
  return WPict.get();
}
