// The cached picture of the drawing (WPict): when it is stale, how it is
// rebuilt with its snapshot, and the two whole-drawing variants that draw
// without the cache logic.
#include <algorithm>

#include "core/Module1.h"
#include "core/Module1_LineStyle.h"
#include "document/WDessin.h"
#include "objects/Objet_Picture.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace {

enum class LayerColour { Honoured, Ignored };

// Draws the objects of the visible layers' runs, layer by layer and in list
// order, at the zoom given, skipping those outside the target, the list
// index skipIndex (0: none) and, when asked, the selected objects. Given the
// positions (ascending) of some objects, only those are drawn.
void DrawVisibleRuns(const WDessin& d, Graphics& g, double zoom, LayerColour colour,
                     std::int64_t skipIndex = 0, bool skipSelected = false,
                     const std::vector<std::int64_t>* only = nullptr) {
  const std::int64_t dx = Numbers::ToInt64(d.deltax);
  const std::int64_t dy = Numbers::ToInt64(d.deltay);
  const double xmax = g.Width() / zoom - d.deltax;
  const double ymax = g.Height() / zoom - d.deltay;
  const bool zoomWidth = d.w_Data_Prefs->fl_zoom_lineWidth;
  // The objects whose bounds meet the target, from the index; each is still
  // asked below, as it always was.
  const std::vector<std::int64_t> meeting =
      only ? *only
           : d.Objects_Meeting(-d.deltax - 0.001, -d.deltay - 0.001, xmax + 0.001, ymax + 0.001);
  for (long k = 0; k <= d.Tab_Layers.LastIndex(); ++k) {
    const Layer& layer = *d.Tab_Layers[k];
    if (!layer.Fl_Visible) continue;
    const std::int64_t end = layer.first_object + layer.nombre_object;
    for (auto it = std::lower_bound(meeting.begin(), meeting.end(), layer.first_object);
         it != meeting.end() && *it < end; ++it) {
      const std::int64_t i = *it;
      if (skipIndex != 0 && i == skipIndex) continue;
      const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
      if (skipSelected && o->isSelected) continue;
      if (!o->ObjetADessiner(-d.deltax, -d.deltay, xmax, ymax)) continue;
      if (colour == LayerColour::Honoured && layer.Fl_Color)
        o->Dessine(&g, dx, dy, zoom, zoomWidth, layer.Couleur, layer.hexCouleur, layer.Trans);
      else
        o->Dessine(&g, dx, dy, zoom, zoomWidth);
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

bool WDessin::Make_WPict() {
  const std::int64_t w = std::max<std::int64_t>(1, view_->CanvasWidth()) * hiDPI_scale;
  const std::int64_t h = std::max<std::int64_t>(1, view_->CanvasHeight()) * hiDPI_scale;
  // Past a side of 16384 pixels (a gigabyte of pixels) the picture is
  // refused rather than risk exhausting memory; when memory runs short Qt
  // hands back an empty image.
  if (w > 16384 || h > 16384) return false;
  auto pict = std::make_shared<Picture>(static_cast<int>(w), static_cast<int>(h), false);
  if (pict->Width() != w || pict->Height() != h) return false;
  pict->SetPixelGrid(true);
  WPict = std::move(pict);
  fl_DirectPainting = false;
  return true;
}

bool WDessin::need_update_wPict() const {
  if (NbSelected != WP_NbSelected) return true;
  if (NbSelected >= 0 && NbSelected <= Liste_Selected.LastIndex() &&
      Liste_Selected[NbSelected] != WP_NumLSelected)
    return true;
  if (WP_nbObj != Dim_Liste) return true;
  if (deltax != static_cast<double>(WP_deltax) || deltay != static_cast<double>(WP_deltay))
    return true;
  if (WP_Coef_Zoom != Coef_Zoom) return true;
  if (Undo_Revision != WP_TabUndo) return true;
  if (WP_Print_dx != Print_dx || WP_Print_dy != Print_dy) return true;
  return false;
}

void WDessin::Note_PictureState() const {
  WP_deltax = Numbers::ToInt64(deltax);
  WP_deltay = Numbers::ToInt64(deltay);
  WP_Coef_Zoom = Coef_Zoom;
  WP_TabUndo = Undo_Revision;
  WP_NbSelected = NbSelected;
  WP_NumLSelected =
      NbSelected >= 0 && NbSelected <= Liste_Selected.LastIndex() ? Liste_Selected[NbSelected] : -2;
  WP_nbObj = Dim_Liste;
  WP_Print_dx = Print_dx;
  WP_Print_dy = Print_dy;
}

void WDessin::Dessine_NoSelected() const {
  if (!WPict) {
    fl_need_update_wPict = false;
    return;
  }
  Guarded("WDessin:Dessine_NoSelected", [&] {
    Graphics& g = WPict->graphics();
    ++WPict_Rebuilds;
    Note_PictureState();
    Dessine_PictureContent(g, nullptr);
    Record_Picture();
    fl_need_update_wPict = false;
  });
}

void WDessin::Dessine_PictureContent(Graphics& g, const std::vector<std::int64_t>* only) const {
  // The picture is drawn at hiDPI_scale times the screen zoom; Coef_Zoom
  // itself stays the user's zoom throughout.
  const double zoom = Coef_Zoom * static_cast<double>(hiDPI_scale);
  const std::int64_t dx = Numbers::ToInt64(deltax);
  const std::int64_t dy = Numbers::ToInt64(deltay);
  const double xmax = g.Width() / zoom - deltax;
  const double ymax = g.Height() / zoom - deltay;

  // Every redraw, whole or of an area, starts from the same pen.
  g.state() = Graphics::State();
  g.state().AntiAlias = Module1::fl_AntiAliasing;
  g.ClearRectangle(0, 0, g.Width(), g.Height());
  g.SetLineCap(Module1::SetLineCap(w_LineCap));
  g.SetLineJoin(Module1::SetLineJoin(w_LineJoin));

  if (fl_AnnotatePDF) {
    FillAll(g, QColor(157, 157, 157));
    for (long p = 0; p <= Liste_PDFPages.LastIndex(); ++p) {
      const Ref<Objet_Picture>& page = Liste_PDFPages[p];
      if (page->ObjetADessiner(-deltax, -deltay, xmax, ymax))
        page->Dessine(&g, dx, dy, zoom, w_Data_Prefs->fl_zoom_lineWidth);
    }
  } else {
    if (Module1::g_IsDarkMode) FillAll(g, QColor(27, 27, 27));
    if (w_Data_Prefs->fl_DessinePage && !Is_WLibrary) Dessine_PageBreak(g, zoom);
  }
  if (w_Data_Prefs->fl_Grid_visible && !Is_WLibrary) Dessine_Grid(g, zoom);

  if (NbSelected < Dim_Liste)
    DrawVisibleRuns(*this, g, zoom, LayerColour::Honoured, NumStringEdit, NbSelected > 0, only);
}

void WDessin::Dessine_All() const {
  if (!WPict) return;
  // The picture now holds the selection too: no area of it can be redrawn
  // from the record until it is rebuilt.
  wpRecord_.reset();
  Guarded("WDessin:Dessine_All", [&] {
    Graphics& g = WPict->graphics();
    const double zoom = Coef_Zoom * static_cast<double>(hiDPI_scale);
    g.ClearRectangle(0, 0, g.Width(), g.Height());
    if (Module1::g_IsDarkMode) FillAll(g, Module1::black);
    if (w_Data_Prefs->fl_DessinePage) Dessine_PageBreak(g, zoom);
    if (w_Data_Prefs->fl_Grid_visible) Dessine_Grid(g, zoom);
    DrawVisibleRuns(*this, g, zoom, LayerColour::Ignored);
  });
}

void WDessin::Dessine_Liste_Objet(Graphics& g) const {
  Guarded("WDessin:Dessine_Liste_Objet", [&] {
    FillAll(g, Module1::white);
    if (w_Data_Prefs->fl_DessinePage) Dessine_PageBreak(g, Coef_Zoom);
    if (w_Data_Prefs->fl_Grid_visible) Dessine_Grid(g, Coef_Zoom);
    DrawVisibleRuns(*this, g, Coef_Zoom, LayerColour::Ignored);
  });
}
