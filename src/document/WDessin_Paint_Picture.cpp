// What the views' cached pictures are drawn with, the notices forwarded
// to the views, and the two whole-drawing variants.
#include <QtCore/QThread>
#include <algorithm>

#include "core/Module1.h"
#include "core/Module1_LineStyle.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "objects/ObjectPrefetch.h"
#include "objects/Objet_Picture.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace {

enum class LayerColour { Honoured, Ignored };

constexpr std::ptrdiff_t kPrefetchAhead = 8;

// The bytes of an object that drawing reads.
constexpr std::size_t kDrawnBytes = 448;

// Draws the objects of the visible layers' runs, layer by layer and in list
// order, at the zoom given, skipping those outside the target, the list
// index skipIndex (0: none) and, when asked, the selected objects. Given the
// positions (ascending) of some objects, only those are drawn.
// On the canvas's picture (anchored) they are drawn from the picture's
// origin, a whole pixel, rather than from the offsets. Whoever asks is told
// of each object come to, drawn or not, after its drawing.
void DrawVisibleRuns(const WDessin& d, Graphics& g, double zoom, LayerColour colour,
                     std::int64_t skipIndex = 0, bool skipSelected = false,
                     const std::vector<std::int64_t>* only = nullptr, bool anchored = false,
                     WDessin::ContentReached* reached = nullptr) {
  const std::int64_t dx = anchored ? 0 : Numbers::ToInt64(d.display.deltax);
  const std::int64_t dy = anchored ? 0 : Numbers::ToInt64(d.display.deltay);
  const double xmax = g.Width() / zoom - d.display.deltax;
  const double ymax = g.Height() / zoom - d.display.deltay;
  const bool zoomWidth = d.file.w_Data_Prefs->fl_zoom_lineWidth;
  // The objects whose bounds meet the target, from the index; each is still
  // asked below, as it always was.
  std::vector<std::int64_t> searched;
  if (!only)
    searched = d.Objects_Meeting(-d.display.deltax - 0.001, -d.display.deltay - 0.001, xmax + 0.001,
                                 ymax + 0.001);
  const std::vector<std::int64_t>& meeting = only ? *only : searched;
  SavedGraphicsState anchor(g, anchored);
  if (anchored) {
    const QPointF o = CanvasRenderer::Picture_Origin(d.display.deltax, d.display.deltay, zoom);
    g.Translate(o.x(), o.y());
  }
  for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
    const Layer& layer = *d.drawing.Tab_Layers[k];
    if (!layer.Fl_Visible) continue;
    const std::int64_t end = layer.first_object + layer.nombre_object;
    const auto first = std::lower_bound(meeting.begin(), meeting.end(), layer.first_object);
    for (auto it = first; it != meeting.end() && *it < end; ++it) {
      const std::int64_t i = *it;
      // The objects lie apart in memory and each is drawn from the fields of
      // its first few hundred bytes: fetching them some objects ahead keeps
      // a large drawing's redraw from waiting on memory at every object.
      // Their point lists are asked for once the objects have come.
      if (meeting.end() - it > 2 * kPrefetchAhead) {
        const std::int64_t ahead = *(it + 2 * kPrefetchAhead);
        if (ahead < end)
          Prefetch_Object(d.Liste_Objet.vec()[static_cast<std::size_t>(ahead)].get(), kDrawnBytes);
      }
      if (meeting.end() - it > kPrefetchAhead) {
        const std::int64_t ahead = *(it + kPrefetchAhead);
        if (ahead < end)
          Prefetch_Points(d.Liste_Objet.vec()[static_cast<std::size_t>(ahead)].get());
      }
      const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
      const bool skipped = (skipIndex != 0 && i == skipIndex) || (skipSelected && o->isSelected);
      if (!skipped && o->ObjetADessiner(-d.display.deltax, -d.display.deltay, xmax, ymax)) {
        if (colour == LayerColour::Honoured && layer.Fl_Color)
          o->Dessine(&g, dx, dy, zoom, zoomWidth, layer.Couleur, layer.hexCouleur, layer.Trans);
        else
          o->Dessine(&g, dx, dy, zoom, zoomWidth);
      }
      // Told once the object is drawn, as it is after its drawing.
      if (reached) {
        reached->Reached(i, *o);
        if (reached->Enough()) return;
      }
    }
  }
}

// Fills the whole surface, leaving its drawing colour as it was.
void FillAll(Graphics& g, const QColor& c) {
  const QColor before = g.state().DrawingColor;
  g.SetColor(c);
  g.FillRectangle(0, 0, g.Width(), g.Height());
  g.SetColor(before);
}

}  // namespace

void WDessin::Attach_Changes(DocumentChanges* c) {
  if (c && std::find(changes_.begin(), changes_.end(), c) == changes_.end()) changes_.push_back(c);
}

void WDessin::Detach_Changes(DocumentChanges* c) {
  changes_.erase(std::remove(changes_.begin(), changes_.end(), c), changes_.end());
}

void WDessin::Object_Touched(std::int64_t index) const {
  if (index >= 0 && index <= Liste_Objet.LastIndex()) recordMap_.Note(Liste_Objet[index].get());
  for (DocumentChanges* c : changes_) c->Object_Touched(index);
}

void WDessin::Object_Deselected(std::int64_t index) const {
  if (index >= 0 && index <= Liste_Objet.LastIndex())
    recordMap_.Note_Deselected(Liste_Objet[index].get());
  for (DocumentChanges* c : changes_) c->Object_Touched(index);
}

void WDessin::Selection_Touched() const {
  for (DocumentChanges* c : changes_) c->Selection_Touched();
}

void WDessin::Step_Followed(std::int64_t from) const {
  for (DocumentChanges* c : changes_) c->Step_Followed(from);
}

void WDessin::Step_Taken(std::int64_t from) const {
  for (DocumentChanges* c : changes_) c->Step_Taken(from);
}

void WDessin::Everything_Changed() const {
  for (DocumentChanges* c : changes_) c->Everything_Changed();
}

void WDessin::Selection_Changed() const {
  for (DocumentChanges* c : changes_) c->Selection_Changed();
}

void WDessin::Object_Started() const {
  for (DocumentChanges* c : changes_) c->Object_Started();
}

void WDessin::Dessine_Object(std::int64_t index) const {
  for (DocumentChanges* c : changes_) c->Dessine_Object(index);
}

bool WDessin::Make_WPict() {
  const std::int64_t w = CanvasRenderer::Picture_Width(*this);
  const std::int64_t h = CanvasRenderer::Picture_Height(*this);
  bool made = CanvasRenderer::Picture_Size_Allowed(w, h);
  for (DocumentChanges* c : changes_) made = c->Make_WPict(made ? w : 0, made ? h : 0) && made;
  if (made) display.fl_DirectPainting = false;
  return made;
}

void WDessin::Dessine_PictureContent(Graphics& g, const std::vector<std::int64_t>* only,
                                     ContentReached* reached) const {
  // The picture is drawn at hiDPI_scale times the screen zoom; Coef_Zoom
  // itself stays the user's zoom throughout.
  const double zoom = display.Coef_Zoom * static_cast<double>(display.hiDPI_scale);
  const double xmax = g.Width() / zoom - display.deltax;
  const double ymax = g.Height() / zoom - display.deltay;

  Start_PicturePen(g);
  g.ClearRectangle(0, 0, g.Width(), g.Height());

  if (pdf.fl_AnnotatePDF) {
    FillAll(g, QColor(157, 157, 157));
    const QPointF o = CanvasRenderer::Picture_Origin(display.deltax, display.deltay, zoom);
    SavedGraphicsState anchor(g);
    g.Translate(o.x(), o.y());
    for (long p = 0; p <= pdf.Liste_PDFPages.LastIndex(); ++p) {
      const Ref<Objet_Picture>& page = pdf.Liste_PDFPages[p];
      if (page->ObjetADessiner(-display.deltax, -display.deltay, xmax, ymax))
        page->Dessine(&g, 0, 0, zoom, file.w_Data_Prefs->fl_zoom_lineWidth);
    }
  } else {
    if (Module1::g_IsDarkMode) FillAll(g, QColor(27, 27, 27));
    if (file.w_Data_Prefs->fl_DessinePage && !file.Is_WLibrary) Dessine_PageBreak(g, zoom, true);
  }
  if (file.w_Data_Prefs->fl_Grid_visible && !file.Is_WLibrary) Dessine_Grid(g, zoom, true);

  if (NbSelected < Dim_Liste)
    DrawVisibleRuns(*this, g, zoom, LayerColour::Honoured, gesture.NumStringEdit, NbSelected > 0,
                    only, true, reached);
}

void WDessin::Dessine_PictureObjects(Graphics& g, const std::vector<std::int64_t>& only,
                                     ContentReached* reached) const {
  const double zoom = display.Coef_Zoom * static_cast<double>(display.hiDPI_scale);
  Start_PicturePen(g);
  if (NbSelected < Dim_Liste)
    DrawVisibleRuns(*this, g, zoom, LayerColour::Honoured, gesture.NumStringEdit, NbSelected > 0,
                    &only, true, reached);
}

void WDessin::Start_PicturePen(Graphics& g) const {
  // Every redraw, whole or of an area, starts from the same pen.
  g.state() = Graphics::State();
  g.state().AntiAlias = Module1::fl_AntiAliasing;
  g.SetLineCap(Module1::SetLineCap(file.w_LineCap));
  g.SetLineJoin(Module1::SetLineJoin(file.w_LineJoin));
}

void WDessin::Dessine_All() const {
  for (DocumentChanges* c : changes_) c->Dessine_All();
}

void WDessin::Dessine_All(Graphics& g) const {
  Guarded("WDessin:Dessine_All", [&] {
    const double zoom = display.Coef_Zoom * static_cast<double>(display.hiDPI_scale);
    g.ClearRectangle(0, 0, g.Width(), g.Height());
    if (Module1::g_IsDarkMode) FillAll(g, Module1::black);
    if (file.w_Data_Prefs->fl_DessinePage) Dessine_PageBreak(g, zoom, true);
    if (file.w_Data_Prefs->fl_Grid_visible) Dessine_Grid(g, zoom, true);
    DrawVisibleRuns(*this, g, zoom, LayerColour::Ignored, 0, false, nullptr, true);
  });
}

void WDessin::Dessine_Liste_Objet(Graphics& g) const {
  Guarded("WDessin:Dessine_Liste_Objet", [&] {
    FillAll(g, Module1::white);
    if (file.w_Data_Prefs->fl_DessinePage) Dessine_PageBreak(g, display.Coef_Zoom);
    if (file.w_Data_Prefs->fl_Grid_visible) Dessine_Grid(g, display.Coef_Zoom);
    DrawVisibleRuns(*this, g, display.Coef_Zoom, LayerColour::Ignored);
  });
}

namespace {

// The objects of one part, counted as they are drawn; the part ends after
// so many, or once a long outline is held for a job.
class ListPart : public WDessin::ContentReached {
 public:
  ListPart(const Graphics& g, std::int64_t most) : g_(g), most_(most) {}
  void Reached(std::int64_t, const Objet_Dessin&) override { ++drawn_; }
  bool Enough() override { return drawn_ >= most_ || g_.AwayHeld(); }
  std::int64_t Drawn() const { return drawn_; }

 private:
  const Graphics& g_;
  std::int64_t most_;
  std::int64_t drawn_ = 0;
};

}  // namespace

bool WDessin::Dessine_Liste_Objet_Stepped(
    Picture& pict, const std::function<bool(std::int64_t done, std::int64_t total)>& step) const {
  return Guarded("WDessin:Dessine_Liste_Objet", false, [&] {
    // The surface drawn on: a new one once a job's pixels are taken, which
    // goes on with the state the last one had.
    Graphics* g = &pict.graphics();
    const double zoom = display.Coef_Zoom;
    FillAll(*g, Module1::white);
    if (file.w_Data_Prefs->fl_DessinePage) Dessine_PageBreak(*g, zoom);
    if (file.w_Data_Prefs->fl_Grid_visible) Dessine_Grid(*g, zoom);
    // What Dessine_Liste_Objet draws, a visible layer's run at a time: the
    // objects given to one part lie in one layer, drawn in their order.
    const double xmax = g->Width() / zoom - display.deltax;
    const double ymax = g->Height() / zoom - display.deltay;
    const std::vector<std::int64_t> meeting = Objects_Meeting(
        -display.deltax - 0.001, -display.deltay - 0.001, xmax + 0.001, ymax + 0.001);
    const std::int64_t most = std::max<std::int64_t>(Liste_Objet_Part, 1);
    const auto total = static_cast<std::int64_t>(meeting.size());
    std::int64_t done = 0;
    std::vector<std::int64_t> only;
    for (long k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
      const Layer& layer = *drawing.Tab_Layers[k];
      if (!layer.Fl_Visible) continue;
      const std::int64_t end = layer.first_object + layer.nombre_object;
      auto it = std::lower_bound(meeting.begin(), meeting.end(), layer.first_object);
      while (it != meeting.end() && *it < end) {
        const auto stop = std::min<std::ptrdiff_t>(std::lower_bound(it, meeting.end(), end) - it,
                                                   static_cast<std::ptrdiff_t>(most));
        only.assign(it, it + stop);
        ListPart part(*g, most);
        g->SetAwayFrom(CanvasRenderer::Draw_Away_From);
        DrawVisibleRuns(*this, *g, zoom, LayerColour::Ignored, 0, false, &only, false, &part);
        g->SetAwayFrom(0);
        const std::int64_t passed = std::max<std::int64_t>(part.Drawn(), 1);
        it += passed;
        done += passed;
        if (g->AwayHeld()) {
          // Drawn onto the picture's own pixels: nothing else draws on it
          // or shows it meanwhile, and a copy would hold them twice.
          const Graphics::State state = g->state();
          Graphics::AwayJob job = pict.StartAway();
          while (!job.Done()) {
            // Given up, the job holds nothing of the drawing's or the
            // picture's: it ends at its next call or band of rows.
            if (step(done - 1, total)) {
              job.GiveUp();
              return false;
            }
            // The job's core is left to it between two asks.
            if (!job.Done()) QThread::msleep(2);
          }
          QImage pixels = job.Pixels();
          if (!pixels.isNull()) pict.TakePixels(std::move(pixels));
          g = &pict.graphics();
          g->state() = state;
        }
        if (step(done, total)) return false;
      }
    }
    return true;
  });
}
