// Point-list objects: vertex handles, their grab, the vertex drags (free,
// angle-constrained, regular polygon) and the spline leader's shaping.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/RegularPolygonOptions.h"
#include "core/Tools_Palette.h"
#include "geometry/Geometrie.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Spline.h"
#include "objects/OwnDrawing.h"
#include "platform/Graphics.h"
#include "platform/HandleCells.h"
#include "platform/Keys.h"
#include "platform/Services.h"

namespace {

std::int64_t SegmentEdit() {
  return Module1::mEdit_Palette ? Module1::mEdit_Palette->SegmentEdit : 0;
}

// A point list of more vertices shows only the handles that can be seen.
constexpr long kAllHandlesUpTo = 4096;

// The last vertex an outline shows a handle for: none but the first when
// its bounds lie within a few pixels.
long LastHandle(const Objet_BasePolygon& o, double zoom) {
  return ((o.Max_x - o.Min_x) * zoom > 3 || (o.Max_y - o.Min_y) * zoom > 3) ? o.LPointsX.LastIndex()
                                                                            : 0;
}

// Of thousands of vertices, the handles in the area are drawn, each a
// pixel or more from the one drawn before it (a handle within a pixel of
// another lies under it): visit(i, p) for each such vertex and its pixel,
// while it answers true.
template <class Visit>
void ForVertexCells(const Objet_BasePolygon& o, long last, std::int64_t dx, std::int64_t dy,
                    double zoom, const QRectF& within, Visit visit) {
  const double* xs = o.LPointsX.data();
  const double* ys = o.LPointsY.data();
  // QRectF::contains, its edges included, read once (a rectangle without
  // width or height contains nothing).
  const QRectF area = within.normalized();
  if (area.width() == 0 || area.height() == 0) return;
  const double left = area.left(), right = area.right();
  const double top = area.top(), bottom = area.bottom();
  const double ox = static_cast<double>(dx), oy = static_cast<double>(dy);
  double beforeX = std::numeric_limits<double>::infinity(), beforeY = 0;
  for (long i = 0; i <= last; ++i) {
    // Objet_Dessin::Pixel, inline.
    const double x = (xs[i] + ox) * zoom, y = (ys[i] + oy) * zoom;
    if (!(x >= left && x <= right && y >= top && y <= bottom)) continue;
    if (std::abs(x - beforeX) < 1 && std::abs(y - beforeY) < 1) continue;
    beforeX = x;
    beforeY = y;
    if (!visit(i, QPointF(x, y))) return;
  }
}

// The outline's bounds on the device, as its corners' pixels give them.
QRectF PixelBounds(const Objet_BasePolygon& o, std::int64_t dx, std::int64_t dy, double zoom) {
  return QRectF(o.Pixel(o.Min_x, o.Min_y, dx, dy, zoom), o.Pixel(o.Max_x, o.Max_y, dx, dy, zoom));
}

// Square cells of `side` pixels over an area, each a cell of a HandleCells
// of its own: which of them hold a handle.
class SquareCells {
 public:
  SquareCells(const QRectF& area, double side)
      : origin_(area.normalized().topLeft()),
        side_(side),
        cells_(QRectF(0, 0, area.normalized().width() / side, area.normalized().height() / side),
               QPointF()) {}
  bool Kept() const { return cells_.Kept(); }
  std::ptrdiff_t CellOf(QPointF p) const { return cells_.CellOf(Scaled(p)); }
  bool Take(std::ptrdiff_t cell) { return cell >= 0 && cells_.Take(cell); }
  std::size_t CellsMet(const QRectF& box) const {
    return cells_.CellsMet(QRectF(Scaled(box.topLeft()), Scaled(box.bottomRight())));
  }

 private:
  QPointF Scaled(QPointF p) const { return (p - origin_) / side_; }
  QPointF origin_;
  double side_;
  HandleCells cells_;
};

// An outline of a few hundred thousand vertices scattered over its bounds
// (a filled polygon of millions of points) would show a sheet of handles
// and not itself: where the handle squares its vertices fall in cover more
// than a quarter of those its bounds meet, its handles are thinned to one
// in each cell of a few handle widths, the first vertex's there, so that
// the outline shows between them. Any vertex is still grabbed where it
// lies; shorter outlines, and long ones whose handles leave them seen,
// show every handle.
constexpr long kThinnedFrom = 1 << 18;
constexpr double kThinnedSpacing = 3;  // handle widths

// The side, in pixels, of the cells an outline's handles are thinned to, or
// 0 where each vertex shows its handle.
double ThinnedSide(const Objet_BasePolygon& o, long last, std::int64_t dx, std::int64_t dy,
                   double zoom, const QRectF& area) {
  if (last + 1 < kThinnedFrom) return 0;
  const double d = std::max<double>(1, static_cast<double>(Module1::z_dim_handles));
  SquareCells squares(area, d);
  if (!squares.Kept()) return 0;
  const std::size_t met = squares.CellsMet(PixelBounds(o, dx, dy, zoom).normalized());
  if (met == 0) return 0;
  std::size_t covered = 0;
  bool hidden = false;
  ForVertexCells(o, last, dx, dy, zoom, area, [&](long, QPointF p) {
    if (squares.Take(squares.CellOf(p))) hidden = ++covered * 4 > met;
    return !hidden;
  });
  return hidden ? d * kThinnedSpacing : 0;
}

// The vertices whose handles are shown: visit(i, p) for each, while it
// answers true.
template <class Visit>
void ForShownVertices(const Objet_BasePolygon& o, long last, std::int64_t dx, std::int64_t dy,
                      double zoom, const QRectF& area, Visit visit) {
  const double side = ThinnedSide(o, last, dx, dy, zoom, area);
  if (side == 0) return ForVertexCells(o, last, dx, dy, zoom, area, visit);
  SquareCells thinned(area, side);
  // Once every cell the bounds meet holds its handle, the vertices left
  // show none.
  const std::size_t met = thinned.CellsMet(PixelBounds(o, dx, dy, zoom).normalized());
  std::size_t shown = 0;
  ForVertexCells(o, last, dx, dy, zoom, area, [&](long i, QPointF p) {
    if (!thinned.Take(thinned.CellOf(p))) return true;
    return visit(i, p) && ++shown < met;
  });
}

}  // namespace

void Objet_BasePolygon::SetSegmentEdit(std::int64_t s) {
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit = s;
}

QColor Objet_BasePolygon::HandleColour() const {
  if (isLocked) return QColor(255, 0, 0);
  if (isGrouped) return Module1::grey;
  return Module1::g_IsDarkMode ? Module1::white : Module1::black;
}

bool Objet_BasePolygon::HandlesHidden() const { return !OwnDrawing::HandlesShown(*this); }

bool Objet_BasePolygon::Claims_Handle_Cells(double zoom) const {
  return isSelected && LastHandle(*this, zoom) > kAllHandlesUpTo && !HandlesHidden();
}

void Objet_BasePolygon::Claim_Handle_Cells(Graphics& g, std::int64_t dx, std::int64_t dy,
                                           double zoom) const {
  Guarded("Objet_BasePolygon:Claim_Handle_Cells", [&] {
    HandleCells* cells = g.Handle_Cells();
    if (!cells || !Claims_Handle_Cells(zoom)) return;
    if (!cells->Kept() || !cells->Serves(Handles_Area(g), g.Translation())) return;
    const long L = LastHandle(*this, zoom);
    if (L >= std::min(LPointsX.Count(), LPointsY.Count())) return;  // drawn as out of range
    if (L > static_cast<long>(std::numeric_limits<std::uint32_t>::max())) return;
    // Known as a claimer even with every cell claimed already: it then
    // draws no vertex handle.
    const std::uint16_t claimer = cells->Claimer(this);
    if (claimer == 0 || cells->Full()) return;
    // Once every cell the bounds meet is claimed (by the outlines after it
    // or by this one), the vertices left claim nothing more.
    const QRectF box = PixelBounds(*this, dx, dy, zoom);
    const std::size_t met = cells->CellsMet(box);
    std::size_t claimed = cells->ClaimedIn(box);
    if (claimed >= met) return;
    ForShownVertices(*this, L, dx, dy, zoom, cells->Area(), [&](long i, QPointF p) {
      const std::ptrdiff_t cell = cells->CellOf(p);
      if (cell >= 0 && cells->Claim(cell, claimer, static_cast<std::uint32_t>(i))) ++claimed;
      return claimed < met;
    });
  });
}

void Objet_BasePolygon::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy,
                                         double zoom) const {
  Guarded("Objet_BasePolygon:Dessine_Poignees", [&] {
    if (!g || HandlesHidden()) return;
    const QColor colour = HandleColour();
    const long L = LastHandle(*this, zoom);
    const long count = std::min(LPointsX.Count(), LPointsY.Count());
    if (L >= count) {  // a list shorter than L is out of range
      (void)LPointsX[L];
      (void)LPointsY[L];
    }
    if (L <= kAllHandlesUpTo) {
      for (long i = 0; i <= L; ++i) {
        const QPointF p = Pixel(LPointsX.data()[i], LPointsY.data()[i], dx, dy, zoom);
        Module1::drawHandle(*g, p.x(), p.y(), 0, zoom, colour);
        ++Vertex_Handles_Drawn;
      }
    } else {
      // One handle a pixel cell: millions of vertices scattered over the
      // view draw no more handles than it has pixels. Drawn together with
      // the outlines after it (their cells claimed), a cell whose handle a
      // later outline draws is left to it: the vertices that claimed the
      // others are drawn.
      const QRectF area = Handles_Area(*g);
      const HandleCells* shared = g->Handle_Cells();
      const std::uint16_t claimer =
          shared && shared->Serves(area, g->Translation()) ? shared->ClaimerOf(this) : 0;
      if (claimer != 0) {
        for (const std::uint32_t i : shared->Marks(claimer)) {
          if (static_cast<long>(i) > L) break;
          const QPointF p = Pixel(LPointsX.data()[i], LPointsY.data()[i], dx, dy, zoom);
          Module1::drawHandle(*g, p.x(), p.y(), 0, zoom, colour);
          ++Vertex_Handles_Drawn;
        }
      } else {
        HandleCells cells(area, g->Translation());
        // Once every cell the bounds meet holds a handle, the vertices left
        // draw nothing more.
        const std::size_t most = cells.CellsMet(PixelBounds(*this, dx, dy, zoom));
        std::size_t drawn = 0;
        ForShownVertices(*this, L, dx, dy, zoom, cells.Area(), [&](long, QPointF p) {
          if (cells.Kept()) {
            const std::ptrdiff_t cell = cells.CellOf(p);
            if (cell < 0 || !cells.Take(cell)) return true;
            ++drawn;
          }
          Module1::drawHandle(*g, p.x(), p.y(), 0, zoom, colour);
          ++Vertex_Handles_Drawn;
          return !(most > 0 && drawn >= most);
        });
      }
    }
    // The current segment of the edit palette is marked at both its ends.
    std::int64_t s = SegmentEdit();
    if (s < 1 || s > L) s = 1;
    const QColor contrast = Module1::g_IsDarkMode ? Module1::black : Module1::white;
    const double z = static_cast<double>(Module1::z_dim_handles);
    const double z2 = static_cast<double>(Module1::z_dim_handles_2);
    const double q = z / 4;
    for (std::int64_t e : {s, s - 1}) {
      const QPointF p =
          Pixel(LPointsX[static_cast<long>(e)], LPointsY[static_cast<long>(e)], dx, dy, zoom);
      g->SetColor(colour);
      g->FillHandleRect(p.x() - z2 - 1, p.y() - z2 - 1, z + 2, z + 2);
      g->SetColor(contrast);
      g->DrawHandleFrame(p.x() - z2 - 1, p.y() - z2 - 1, z + 2, z + 2);
      g->FillHandleRect(p.x() - q, p.y() - q, 2 * q, 2 * q);
    }
  });
}

bool Objet_BasePolygon::Clic_On_Poignees(double x, double y, double tolerance) {
  return Guarded("Objet_BasePolygon:Clic_on_Poignees", false, [&] {
    isModif = false;
    x_modif = -1;
    y_modif = -1;
    const double t = tolerance;
    for (long i = 0; i <= LPointsX.LastIndex(); ++i) {
      if (!Geometrie::Test_PtInRect(x, y, LPointsX[i] - t, LPointsY[i] - t, LPointsX[i] + t,
                                    LPointsY[i] + t))
        continue;
      isModif = true;
      x_modif = i;
      y_modif = i;
      SetSegmentEdit(i);
      // Option or Command pulls a new vertex out of the grabbed one; only a
      // press does that, never a hover or cursor query made with the key held.
      if (Module1::fl_MouseDown && Keys::IsAlt_Option_Command_KeyDown()) {
        const long last = LPointsX.LastIndex();
        LPointsX.Append(0);
        for (long j = last; j >= i; --j) LPointsX[j + 1] = LPointsX[j];
        LPointsY.Append(0);
        for (long j = last; j >= i; --j) LPointsY[j + 1] = LPointsY[j];
      }
      return true;
    }
    return false;
  });
}

void Objet_BasePolygon::Modifie(double x, double y, const HandleDrag&) {
  Guarded("Objet_BasePolygon:Modifie", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    if (x_modif == -2 && y_modif == -2) {
      // The regular polygon being drawn about the press point.
      const long n = LPointsX.LastIndex();
      if (n < 3) return;  // fewer than three sides has no shape
      RegularPolygonOptions options;
      // The centre is where the press that started the shape was.
      double cx = 0, cy = 0;
      if (const std::shared_ptr<ObjectDocument> w = Document()) {
        options = w->RegularPolygon();
        cx = w->PressX();
        cy = w->PressY();
      }
      const std::int64_t mode = options.regPoly_modeDrawing;
      const std::int64_t type = options.regPoly_XType;
      double r = Geometrie::Distance(cx, cy, x, y);
      const double step = 6.2831853071796 / static_cast<double>(n);
      if (mode == 2) {
        if (type < 2)
          r = options.regPoly_XValue;
        else
          r = options.regPoly_XValue / std::sin(step / 2) / 2;
      }
      double a = Geometrie::Angle2Pt(cx, cy, x, y);
      if (mode == 1 || (mode == 2 && type == 1)) {
        a = a + step / 2;
        r = r / std::cos(step / 2);
      }
      for (long i = 0; i <= n - 1; ++i) {
        LPointsX[i] = cx + r * std::cos(a);
        LPointsY[i] = cy + r * std::sin(a);
        a = a + step;
      }
      LPointsX[n] = LPointsX[0];
      LPointsY[n] = LPointsY[0];
      Min_Max();
      return;
    }
    if (x_modif >= 0) LPointsX[static_cast<long>(x_modif)] = x;
    if (y_modif >= 0) LPointsY[static_cast<long>(y_modif)] = y;
    Min_Max();
  });
}

void Objet_BasePolygon::Modifie_Contraint(double x, double y, const HandleDrag& drag) {
  Guarded("Objet_BasePolygon:DoModifie_Contraint", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    const CheckedArray<double>& tab = Module1::Tab_ConstrainAngle;
    if (tab.LastIndex() < 0) {
      // No allowed direction to keep to: the drag is a free one.
      Modifie(x, y, drag);
      return;
    }
    long tx = 0, ty = 0, rx = 1, ry = 1;
    if (x_modif >= 1 && y_modif >= 1) {
      tx = static_cast<long>(x_modif);
      ty = static_cast<long>(y_modif);
      rx = tx - 1;
      ry = ty - 1;
    }
    const double Rx = LPointsX[rx], Ry = LPointsY[ry];
    const double f = Geometrie::Angle2Pt(Rx, Ry, x, y) * 57.29577951308232;
    double best = 181;
    long l = -1;
    double h = 0;
    for (long i = 0; i <= tab.LastIndex(); ++i) {
      double d = Geometrie::Delta_Angle(tab[i], f);
      if (d < best) {
        best = d;
        l = i;
        h = 0;
      }
      d = Geometrie::Delta_Angle(tab[i] + 180, f);
      if (d < best) {
        best = d;
        l = i;
        h = 180;
      }
    }
    const double o = (tab[l] + h) * 3.141592653589793 / 180;
    const double dx = x - Rx, dy = y - Ry;
    // tan o is only used where it is finite and not zero: a vertical or
    // horizontal direction keeps the point on the reference's own line
    // instead of sending it ~1e16 away.
    if (std::abs(dy) < std::abs(dx)) {
      LPointsX[tx] = Rx + dx;
      LPointsY[ty] = std::abs(std::cos(o)) > 0.00001 ? Ry + dx * std::tan(o) : Ry;
    } else {
      LPointsY[ty] = Ry + dy;
      LPointsX[tx] = std::abs(std::sin(o)) > 0.00001 ? Rx + dy / std::tan(o) : Rx;
    }
    Min_Max();
  });
}

void Objet_Spline::ModifieAttache(double x, double y) {
  if (LPointsX.LastIndex() != 3) return;
  const double X0 = LPointsX[0], Y0 = LPointsY[0];
  const double C = x - X0, D = y - Y0;
  const double len = std::sqrt(C * C + D * D);
  double g = std::acos(std::abs(std::cos(Geometrie::Angle2Pt(X0, Y0, x, y))));
  if (g > 0.7853981633974483) g = 1.5707963267949 - g;
  double t = std::tan(g);
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  LPointsX[1] = X0 + C / 3.45;
  LPointsY[1] = Y0 + D / 3.45;
  LPointsX[2] = X0 + C - C / 3.45;
  LPointsY[2] = Y0 + D - D / 3.45;
  double P = Geometrie::Angle2Pt(X0, Y0, x, y);
  if (P > 4.7123889803847 || (1.5707963267949 < P && P < 3.141592653589793))
    P = P + 1.5707963267949;
  else
    P = P - 1.5707963267949;
  const double b = len / 8.235 * t;
  LPointsX[1] = LPointsX[1] + std::cos(P) * b;
  LPointsY[1] = LPointsY[1] + std::sin(P) * b;
  LPointsX[2] = LPointsX[2] + std::cos(P + 3.141592653589793) * b;
  LPointsY[2] = LPointsY[2] + std::sin(P + 3.141592653589793) * b;
  Modifie(x, y);
}
