/*
 * Draws a ruler into an off-screen picture and paints the pointer's mark separately, on a surface
 * the caller gives. The setters store their value and redraw through Update, which recomputes the
 * origin and hands over to the style; FSRulerStyle paints background, graduations, selection and
 * border, and FScm10 chooses the graduations for the scale. The surface g belongs to rulerPic:
 * Image drops it and Update takes it again. Without a style Update draws nothing.
 */
#include "document/GraphicRuler.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <initializer_list>

#include "core/Module1.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeFailure.h"

namespace {

// Runs a step of a ruler whose failures are dropped: a ruler that cannot be
// drawn keeps its last picture.
template <class F>
void QuietRulerStep(F&& body) {
  // Only RuntimeException is dropped; other exceptions pass through. What the step had assigned
  // before failing stays assigned.
  try {
    body();
  } catch (const RuntimeException&) {
  }
}

}  // namespace

// --- GraphicRuler ----------------------------------------------------------------

GraphicRuler::GraphicRuler(int width, int height, std::int64_t rulerSide, std::int64_t hiDPI) {
  QuietRulerStep([&] {
    picDepth = 16;
    hiDPI_scale = std::max<std::int64_t>(1, hiDPI);
    const int k = static_cast<int>(hiDPI_scale);
    rulerPic = std::make_unique<Picture>(std::max(0, width) * k, std::max(0, height) * k, false);
    side = rulerSide;
    g = &rulerPic->graphics();
    scale = 1.0;
    if (picDepth == 0) picDepth = 16;
    // Made after g is set, because MakeDashPic measures the strip on that surface and falls back
    // to a length of 1 without it.
    dashPic = MakeDashPic();
  });
}

GraphicRuler::~GraphicRuler() = default;

const QImage& GraphicRuler::Image() {
  // Reading the pixels closes the surface; the next drawing opens a new one.
  g = nullptr;
  return rulerPic->image();
}

void GraphicRuler::Update() {
  QuietRulerStep([&] {
    if (rulerPic) g = &rulerPic->graphics();
    // The pixel where the ruler's zero falls: position 50 at scale 2 with offset 30 gives 70.
    origin = position * scale - static_cast<double>(offset);
    if (style) style->DrawRuler(*this);
  });
}

// A null style or a zero number means "leave as it is", so a caller can change one setting alone.
void GraphicRuler::Reset(std::shared_ptr<FSRulerStyle> newStyle, std::int64_t location,
                         double newScale, double zoom) {
  QuietRulerStep([&] {
    if (newStyle) style = std::move(newStyle);
    if (newScale != 0) {
      // Keeps position * scale constant, so the zero stays on its pixel: position 50 at scale 2
      // becomes 25 at scale 4, 100 pixels both times.
      if (scale != 0) position = scale * position / newScale;
      scale = newScale;
    }
    if (zoom != 0) {
      // Here the zero does move, in proportion to the zoom: going from 1 to 2 doubles position.
      if (ZCoef_Zoom != 0) position = position / ZCoef_Zoom * zoom;
      ZCoef_Zoom = zoom;
    }
    if (location != 0) textLocation = location;
    if (rulerPic) g = &rulerPic->graphics();
    ChangeFont("System", 10, false, false);
    // BuildRuler reads the scale to choose its graduations, so it runs after the new scale is
    // stored and before Update draws with them.
    if (style) style->BuildRuler(*this);
    if (SanityCheck()) Update();
  });
}

void GraphicRuler::SetOrigin(double xPixels) {
  // The inverse of Update's formula: with offset 30 and scale 2, pixel 70 gives position 50, which
  // Update turns back into 70. Zero is a case apart: it sets position itself to 0, whatever the
  // offset.
  position = xPixels == 0 ? 0 : (static_cast<double>(offset) + xPixels) / scale;
  Update();
}

void GraphicRuler::Scroll(std::int64_t newOffset) {
  // Position is untouched, so the zero moves against the scroll: an offset 10 larger puts it 10
  // pixels lower.
  offset = newOffset;
  Update();
}

void GraphicRuler::Set3D(bool flag) {
  draw3D = flag;
  Update();
}

void GraphicRuler::Selection(std::int64_t start, std::int64_t width) {
  selStart = start;
  selWidth = width;
  Update();
}

void GraphicRuler::ChangeSize(int width, int height) {
  QuietRulerStep([&] {
    if (!rulerPic) return;
    const int k = static_cast<int>(hiDPI_scale);
    // g points into the picture about to be replaced, so it is cleared first; if the new picture
    // cannot be made, the old one stays and Update reopens it.
    g = nullptr;
    rulerPic = std::make_unique<Picture>(std::max(0, width) * k, std::max(0, height) * k, false);
    g = &rulerPic->graphics();
    Update();
  });
}

// A strip one pixel thick across the ruler, with every second pixel inked and the rest transparent
// so that the ruler shows between the dashes.
QImage GraphicRuler::MakeDashPic() const {
  const QColor ink = Module1::g_IsDarkMode ? Module1::white : QColor(255, 0, 0);
  const int w = g ? static_cast<int>(g->Width()) : 1;
  const int h = g ? static_cast<int>(g->Height()) : 1;
  const bool horizontal = Horizontal();
  QImage pic(horizontal ? 1 : std::max(1, w), horizontal ? std::max(1, h) : 1,
             QImage::Format_ARGB32);
  pic.fill(Qt::transparent);
  if (horizontal) {
    for (int r = 0; r <= h - 2; r += 2) pic.setPixelColor(0, r, ink);
  } else {
    for (int c = 0; c <= w - 2; c += 2) pic.setPixelColor(c, 0, ink);
  }
  // Drawn at the control's own scale: one picture pixel per device pixel.
  pic.setDevicePixelRatio(static_cast<double>(std::max<std::int64_t>(1, hiDPI_scale)));
  return pic;
}

void GraphicRuler::UpdateMousePosition(Graphics& surface, std::int64_t px, std::int64_t py,
                                       std::int64_t shift) {
  QuietRulerStep([&] {
    const QImage& pic = Image();
    if (Horizontal()) {
      // Puts back the ruler's own pixels under the old mark before drawing the new one; the other
      // way round, a pointer that had not moved would lose its mark. Subtracting shift turns a
      // surface coordinate into a picture column: 120 with shift 16 reads column 104.
      const QImage column = pic.copy(static_cast<int>(oldMouse - shift), 0, 1, pic.height());
      surface.DrawPicture(column, static_cast<double>(oldMouse), static_cast<double>(py));
      surface.DrawPicture(dashPic, static_cast<double>(px), static_cast<double>(py));
      oldMouse = px;
    } else {
      const QImage row = pic.copy(0, static_cast<int>(oldMouse - shift), pic.width(), 1);
      surface.DrawPicture(row, static_cast<double>(px), static_cast<double>(oldMouse));
      surface.DrawPicture(dashPic, static_cast<double>(px), static_cast<double>(py));
      oldMouse = py;
    }
  });
}

// --- FSRulerStyle ----------------------------------------------------------------

void FSRulerStyle::DrawRuler(GraphicRuler& ruler) {
  if (!ruler.g) return;
  Graphics& surface = *ruler.g;
  if (ruler.draw3D) {
    ruler.backColor = QColor(200, 200, 200);
    ruler.color3D = QGuiApplication::palette().color(QPalette::Light);
  } else {
    ruler.backColor = QColor(255, 255, 255);
  }
  // Overrides both backgrounds chosen above, 3D or flat.
  if (Module1::g_IsDarkMode) ruler.backColor = QColor(80, 80, 80);
  const double w = surface.Width();
  const double h = surface.Height();
  surface.SetColor(ruler.backColor);
  surface.FillRectangle(0, 0, w, h);

  ruler.DrawRuler();
  if (ruler.selWidth >= 1) DrawSelection(ruler, surface);

  // The border along the edges that face the drawing and the other ruler,
  // in the pen of the old model (right of and below the points).
  const double pen = static_cast<double>(std::max<std::int64_t>(1, ruler.hiDPI_scale));
  surface.SetColor(Module1::g_IsDarkMode ? QColor(238, 238, 238) : QColor(0, 0, 0));
  surface.SetPenSize(pen);
  // Drawn last so that the selection band cannot cover it. Side 1 gets its bottom and left edges,
  // side 4 its top and right ones; other sides get no border.
  if (ruler.side == 1) {
    surface.FillRectangle(0, h - 1, w + 1, pen);
    surface.FillRectangle(0, 0, pen, h + 1);
  } else if (ruler.side == 4) {
    surface.FillRectangle(0, 0, w + 1, pen);
    surface.FillRectangle(w - 1, 0, pen, h + 1);
  }
}

// Draws the ruler a second time into a band of the selection's size, over selColor, then lays the
// band on the surface. backColor is left at selColor; FSRulerStyle::DrawRuler sets it afresh at
// its next run.
void FSRulerStyle::DrawSelection(GraphicRuler& ruler, Graphics& surface) {
  const bool horizontal = ruler.Horizontal();
  const int length = static_cast<int>(std::max<std::int64_t>(1, ruler.selWidth));
  Picture band(horizontal ? length : static_cast<int>(surface.Width()),
               horizontal ? static_cast<int>(surface.Height()) : length, false);
  Graphics& bg = band.graphics();
  bg.SetColor(selColor);
  bg.FillRectangle(0, 0, bg.Width(), bg.Height());
  ruler.backColor = selColor;
  const double d = static_cast<double>(ruler.selStart - ruler.offset);
  ruler.g = &bg;
  // Shifts the zero so that the band's graduations line up with those beneath: with selStart 150
  // and offset 100, d is 50 and an origin of 70 becomes 20. Origin and g are both put back
  // afterwards.
  ruler.origin -= d;
  ruler.DrawRuler();
  ruler.origin += d;
  ruler.g = &surface;
  if (horizontal)
    surface.DrawPicture(band.image(), d, 0);
  else
    surface.DrawPicture(band.image(), 0, d);
}

// --- FScm10 ----------------------------------------------------------------------

namespace {

struct RulerMinor {
  double ticks;
  std::int64_t length;
  std::int64_t skip;
};

// The minors are only a view of an array that lives as long as the row it initialises, so rows
// belong in static tables like those below.
struct RulerRow {
  double from;  // this row serves scales from here up to the next row's start
  double step;
  std::initializer_list<RulerMinor> minors;
};

// Rows must stay in ascending order of from, as RulerRowFor keeps the last match. These serve
// scales below 8; the two tables after them both start at 8, where BuildRuler switches over.
const RulerRow kRulerCommonRows[] = {
    {0.00005, 50000, {{5, 5, 5}}},
    {0.0001, 20000, {{5, 5, 5}}},
    {0.0002, 10000, {{5, 5, 5}}},
    {0.0005, 5000, {{5, 5, 5}}},
    {0.001, 2000, {{5, 5, 5}}},
    {0.002, 1000, {{5, 5, 5}}},
    {0.003, 500, {{5, 5, 5}}},
    {0.005, 500, {{10, 5, 10}}},
    {0.01, 200, {{5, 5, 5}}},
    {0.02, 100, {{5, 5, 5}}},
    {0.03, 50, {{5, 5, 5}}},
    {0.04, 50, {{10, 3, 2}, {5, 5, 5}}},
    {0.1, 20, {{10, 5, 10}}},
    {0.18, 10, {{10, 5, 10}}},
    {0.28, 5, {{5, 5, 5}}},
    {0.4, 5, {{5, 8, 5}, {10, 5, 2}}},
    {0.7, 2, {{2, 8, 2}, {10, 5, 5}}},
    {1, 1, {{5, 5, 5}}},
    {2, 1, {{5, 8, 5}, {10, 5, 2}}},
    {4, 0.5, {{5, 5, 5}}},
};

const RulerRow kRulerDecimalRows[] = {
    {8, 0.5, {{10, 5, 5}, {2, 8, 2}}},   {16, 0.25, {{5, 5, 5}}},
    {24, 0.25, {{10, 5, 5}, {2, 8, 2}}}, {32, 0.1, {{5, 5, 5}}},
    {64, 0.1, {{10, 5, 5}, {2, 8, 2}}},  {128, 0.05, {{5, 5, 5}}},
};

const RulerRow kRulerFractionalRows[] = {
    {8, 0.5, {{6, 5, 6}, {3, 8, 3}}},
    {14, 0.25, {{6, 5, 6}, {3, 8, 3}}},
    {32, 0.08333333333333333, {{4, 5, 4}, {2, 8, 2}}},
    {44, 0.041666666666666664, {{5, 5, 5}}},
    {58, 0.041666666666666664, {{10, 5, 5}, {2, 8, 2}}},
};

// The last row whose range starts at or below s; null below the first.
template <std::size_t N>
const RulerRow* RulerRowFor(const RulerRow (&rows)[N], double s) {
  // No early exit: each later match replaces the earlier one. Scale 0.5 passes 0.28 and 0.4 but
  // not 0.7, so the 0.4 row, with step 5, is returned.
  const RulerRow* found = nullptr;
  for (const RulerRow& r : rows)
    if (s >= r.from) found = &r;
  return found;
}

}  // namespace

void FScm10::BuildRuler(GraphicRuler& ruler) {
  const double s = ruler.scale;
  ruler.InitRuler(28.346456692913385);
  const RulerRow* row = nullptr;
  if (s >= 8)
    row = fractional_ ? RulerRowFor(kRulerFractionalRows, s) : RulerRowFor(kRulerDecimalRows, s);
  else
    row = RulerRowFor(kRulerCommonRows, s);
  // Reached with no row for a scale below 0.00005; the ruler has then been through InitRuler but
  // is given no major, text or minor here.
  if (!row) return;
  ruler.SetMajor(row->step, 1, 0, true);
  ruler.SetText(row->step, false, "");
  for (const RulerMinor& m : row->minors) ruler.SetMinor(m.ticks, m.length, m.skip);
}
