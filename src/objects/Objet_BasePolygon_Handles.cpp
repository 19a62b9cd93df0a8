// Point-list objects: vertex handles, their grab, the vertex drags (free,
// angle-constrained, regular polygon) and the spline leader's shaping.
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
#include "platform/Keys.h"
#include "platform/Services.h"

namespace {

std::int64_t SegmentEdit() {
  return Module1::mEdit_Palette ? Module1::mEdit_Palette->SegmentEdit : 0;
}

// A point list of more vertices shows only the handles that can be seen.
constexpr long kAllHandlesUpTo = 4096;
// The most cells of a pixel each a surface's handles are told apart by.
constexpr double kHandleCellsAtMost = 1 << 24;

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

void Objet_BasePolygon::Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy,
                                         double zoom) const {
  Guarded("Objet_BasePolygon:Dessine_Poignees", [&] {
    if (!g || HandlesHidden()) return;
    const QColor colour = HandleColour();
    const long L =
        ((Max_x - Min_x) * zoom > 3 || (Max_y - Min_y) * zoom > 3) ? LPointsX.LastIndex() : 0;
    // Of thousands of vertices, the handles in view are drawn, each a pixel
    // or more from the one drawn before it (a handle within a pixel of
    // another lies under it), and one a pixel cell of the surface: millions
    // of vertices scattered over the view draw no more handles than it has
    // pixels.
    const bool many = L > kAllHandlesUpTo;
    const double reach = static_cast<double>(Module1::z_dim_handles) + 4;
    const QRectF area = many ? g->VisibleArea().adjusted(-reach, -reach, reach, reach) : QRectF();
    const bool cells = many && area.width() * area.height() <= kHandleCellsAtMost;
    const long across = cells ? static_cast<long>(std::ceil(area.width())) + 1 : 0;
    std::vector<bool> taken(
        cells ? static_cast<std::size_t>(across) * static_cast<std::size_t>(area.height() + 2) : 0);
    // The cells the outline's bounds meet: once every one holds a handle,
    // the vertices left draw nothing more.
    std::size_t free = 0;
    if (cells) {
      const QRectF box =
          QRectF(Pixel(Min_x, Min_y, dx, dy, zoom), Pixel(Max_x, Max_y, dx, dy, zoom))
              .normalized()
              .intersected(area);
      free = box.isEmpty() ? 0
                           : static_cast<std::size_t>(std::ceil(box.width()) + 1) *
                                 static_cast<std::size_t>(std::ceil(box.height()) + 1);
    }
    const long count = std::min(LPointsX.Count(), LPointsY.Count());
    if (L >= count) {  // a list shorter than L is out of range
      (void)LPointsX[L];
      (void)LPointsY[L];
    }
    const double* xs = LPointsX.data();
    const double* ys = LPointsY.data();
    std::size_t drawn = 0;
    QPointF last(std::numeric_limits<double>::infinity(), 0);
    for (long i = 0; i <= L; ++i) {
      const QPointF p = Pixel(xs[i], ys[i], dx, dy, zoom);
      if (many) {
        if (!area.contains(p)) continue;
        if (std::abs(p.x() - last.x()) < 1 && std::abs(p.y() - last.y()) < 1) continue;
        last = p;
        if (cells) {
          const auto at = static_cast<std::size_t>(static_cast<long>(p.y() - area.top()) * across +
                                                   static_cast<long>(p.x() - area.left()));
          if (at >= taken.size() || taken[at]) continue;
          taken[at] = true;
          if (++drawn >= free && free > 0) {
            Module1::drawHandle(*g, p.x(), p.y(), 0, zoom, colour);
            break;
          }
        }
      }
      Module1::drawHandle(*g, p.x(), p.y(), 0, zoom, colour);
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
