// Laying the model out along the line, and what reads the layout: bounds,
// hit test, screen and PDF drawing, the edit palette's width.
#include <algorithm>
#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

double FiniteOr0(double v) { return std::isfinite(v) ? v : 0; }

bool IsLineObject(const Objet_Dessin& o) { return dynamic_cast<const Objet_Line*>(&o) != nullptr; }

// A model object's ends along the line: a plain segment's two points as
// stored (not sorted), any other object's bounding box.
struct Ends {
  bool segment;
  double xa, ya, xb, yb;
};
Ends EndsOf(const Objet_Dessin& o) {
  if (o.Return_type() == 1)
    return {true, o.LPointsX[0], o.LPointsY[0], o.LPointsX[1], o.LPointsY[1]};
  return {false, o.Min_x, o.Min_y, o.Max_x, o.Max_y};
}

void SetSegment(Objet_Dessin& o, double x0, double y0, double x1, double y1) {
  o.LPointsX[0] = x0;
  o.LPointsY[0] = y0;
  o.LPointsX[1] = x1;
  o.LPointsY[1] = y1;
  o.Min_Max();
}

// What the width factor divides: the distance between the centres of the
// model's extreme shapes (their edges, for lines), drawn at width d and as
// modelled at width m. Either not above 0 leaves nothing to widen.
struct Spans {
  double drawn, model;
};
Spans CentreSpans(const Objet_Dessin& top, const Objet_Dessin& bottom, double d, double m) {
  if (!IsLineObject(top)) {
    d -= (top.Max_y - top.Min_y) / 2;
    m -= (top.Max_y - top.Min_y) / 2;
  }
  if (!IsLineObject(bottom)) {
    d -= (bottom.Max_y - bottom.Min_y) / 2;
    m -= (bottom.Max_y - bottom.Min_y) / 2;
  }
  return {d, m};
}

// The whole number nearest to r, halves away from zero.
double Nearest(double r) { return std::round(r); }

}  // namespace

double Objet_ComposedLine::Longueur_Objet(double factor) {
  return Guarded("Objet_ComposedLine:Longueur_Objet", 0.0, [&] {
    const double dx = LPointsX[1] - LPointsX[0];
    const double dy = LPointsY[1] - LPointsY[0];
    return std::sqrt(dx * dx + dy * dy) * factor;
  });
}

double Objet_ComposedLine::CalcLargeurModel() {
  // An empty model has no extent.
  if (listObjects.empty()) {
    largModelCL = 0;
    if (largDrawnCL <= 0) largDrawnCL = 0;
    indObjMinY = indObjMaxY = 0;
    return 0;
  }
  double minY = listObjects[0]->Min_y;
  double maxY = listObjects[0]->Max_y;
  // The indices must name model objects whatever an earlier model held.
  if (indObjMinY < 0 || indObjMinY > listObjects.LastIndex()) indObjMinY = 0;
  if (indObjMaxY < 0 || indObjMaxY > listObjects.LastIndex()) indObjMaxY = 0;
  for (long i = 1; i <= listObjects.LastIndex(); ++i) {
    const Objet_Dessin& o = *listObjects[i];
    if (o.Min_y < minY) {
      minY = o.Min_y;
      indObjMinY = i;
    }
    if (o.Max_y > maxY) {
      maxY = o.Max_y;
      indObjMaxY = i;
    }
  }
  largModelCL = maxY - minY;
  if (largDrawnCL <= 0) largDrawnCL = maxY - minY;
  return std::max(std::abs(maxY), std::abs(minY));
}

void Objet_ComposedLine::Layout() {
  DepthGuard depth;  // a model may hold composed lines of its own
  drawnObjects.clear();
  tooManyCopies_ = false;
  if (!std::isfinite(largDrawnCL)) largDrawnCL = 0;
  const double base = FiniteOr0(baseLength);
  if (base <= 0 || listObjects.empty()) return;
  if (largModelCL < 0 || !std::isfinite(largModelCL)) CalcLargeurModel();
  const double X0 = LPointsX[0], Y0 = LPointsY[0];
  const double L = FiniteOr0(Longueur_Objet(1.0));
  const double r = L / base;
  const double theta = Geometrie::Angle2Pt(X0, Y0, LPointsX[1], LPointsY[1]);
  const double F = std::floor(r);
  const double R = Nearest(r);

  // The copies the modes ask for, counted before any is made.
  double copies = 0;
  for (long j = 0; j <= listObjects.LastIndex(); ++j) {
    const std::int64_t m = OptionAt(j);
    copies += m == 2 ? F + 1 : (m == 3 ? R : 1);
  }
  if (!(copies <= kMaxCopies)) {
    tooManyCopies_ = true;
    return;
  }
  drawnObjects.vec().reserve(static_cast<std::size_t>(copies));

  // Along a horizontal line through the first point, object by object.
  for (long j = 0; j <= listObjects.LastIndex(); ++j) {
    const Ref<Objet_Dessin>& model = listObjects[j];
    const Ends e = EndsOf(*model);
    auto copy = [&] { return Module1::duplicObject(model); };
    switch (OptionAt(j)) {
      case 1: {
        Ref<Objet_Dessin> o = copy();
        if (e.segment)
          SetSegment(*o, X0 + e.xa * r, Y0 + e.ya, X0 + e.xb * r, Y0 + e.yb);
        else
          o->Deplace(X0 + (e.xa + e.xb) / 2 * (r - 1), Y0);
        drawnObjects.Append(o);
        break;
      }
      case 2: {
        const auto whole = static_cast<std::int64_t>(F);
        for (std::int64_t i = 0; i < whole; ++i) {
          Ref<Objet_Dessin> o = copy();
          o->Deplace(X0 + static_cast<double>(i) * base, Y0);
          drawnObjects.Append(o);
        }
        if (r > F) {
          const double start = F * base;
          if (L > start + e.xb) {
            Ref<Objet_Dessin> o = copy();
            o->Deplace(X0 + start, Y0);
            drawnObjects.Append(o);
          } else if (e.segment && L > start + e.xa) {
            // Cut at the line's end, on the model segment's own slope.
            Ref<Objet_Dessin> o = copy();
            SetSegment(*o, X0 + start + e.xa, Y0 + e.ya, X0 + L,
                       Y0 + e.ya + (e.yb - e.ya) / (e.xb - e.xa) * (L - start - e.xa));
            drawnObjects.Append(o);
          }
        }
        break;
      }
      case 3: {
        if (R == 0) break;
        const double s = 1 + (r - R) / R;
        const auto n = static_cast<std::int64_t>(R);
        for (std::int64_t k = 0; k < n; ++k) {
          const double at = static_cast<double>(k) * base;
          Ref<Objet_Dessin> o = copy();
          if (e.segment)
            SetSegment(*o, X0 + (at + e.xa) * s, Y0 + e.ya, X0 + (at + e.xb) * s, Y0 + e.yb);
          else
            o->Deplace(X0 + (e.xa + at) * s - e.xa, Y0);
          drawnObjects.Append(o);
        }
        break;
      }
      default: {
        Ref<Objet_Dessin> o = copy();
        o->Deplace(X0, Y0);
        drawnObjects.Append(o);
        break;
      }
    }
  }

  // The width factor: extreme shapes keep their size while their centres
  // move apart, so that their outer edges end up largDrawnCL apart.
  double w = 1;
  {
    if (indObjMinY < 0 || indObjMinY > listObjects.LastIndex() || indObjMaxY < 0 ||
        indObjMaxY > listObjects.LastIndex())
      CalcLargeurModel();
    const Spans spans =
        CentreSpans(*listObjects[indObjMaxY], *listObjects[indObjMinY], largDrawnCL, largModelCL);
    const double D = spans.drawn, M = spans.model;
    if (D > 0 && M > 0) {
      w = D / M;
    } else if (largModelCL > 0) {
      largDrawnCL = largModelCL;
      w = 1;
    }
    // A flat model has nothing to widen: it draws as it is, and the width
    // typed for it stays.
  }
  const bool widen = largModelCL > 0 && largDrawnCL > 0 && largDrawnCL != largModelCL;
  for (const Ref<Objet_Dessin>& o : drawnObjects) {
    if (widen) {
      o->Deplace(0, -Y0);
      if (IsLineObject(*o)) {
        o->Scale(1, w, false, false);
      } else {
        const double c = (o->Min_y + o->Max_y) / 2;
        o->Deplace(0, c * w - c);
      }
      o->Deplace(0, Y0);
    }
    o->Ech_Obj = Ech_Obj;
    o->Num_Layer = Num_Layer;
    // No turn is no change: the copies keep their exact places.
    if (theta != 0) o->Rotate(X0, Y0, theta);
  }
}

void Objet_ComposedLine::Min_Max() {
  Layout();
  Objet_Dessin::Min_Max();
  for (const Ref<Objet_Dessin>& o : drawnObjects) {
    Min_x = std::min(Min_x, o->Min_x);
    Min_y = std::min(Min_y, o->Min_y);
    Max_x = std::max(Max_x, o->Max_x);
    Max_y = std::max(Max_y, o->Max_y);
  }
  Refresh_FillStrokes();
}

void Objet_ComposedLine::Hit_Bounds(double& minx, double& miny, double& maxx, double& maxy) const {
  for (const Ref<Objet_Dessin>& o : drawnObjects) o->Hit_Bounds(minx, miny, maxx, maxy);
}

bool Objet_ComposedLine::Clic_On(double x, double y, double tol) {
  return Guarded("Objet_ComposedLine:Clic_On", false, [&] {
    if (!Test_PtInObjet(x, y, tol)) return false;
    // The base line within its own bounds, not the copies' wider ones.
    const double X0 = LPointsX[0], Y0 = LPointsY[0], X1 = LPointsX[1], Y1 = LPointsY[1];
    const double left = std::min(X0, X1), right = std::max(X0, X1);
    const double top = std::min(Y0, Y1), bottom = std::max(Y0, Y1);
    const bool nearBox =
        Geometrie::Test_PtInRect(x, y, left - tol, top - tol, right + tol, bottom + tol);
    if (nearBox) {
      const double dx = X1 - X0, dy = Y1 - Y0;
      const double len = std::sqrt(dx * dx + dy * dy);
      double dist;
      if (len == 0) {
        dist = std::sqrt((x - X0) * (x - X0) + (y - Y0) * (y - Y0));
      } else {
        // The distance to the segment, its ends included.
        const double t = std::clamp(((x - X0) * dx + (y - Y0) * dy) / (len * len), 0.0, 1.0);
        const double px = X0 + t * dx - x, py = Y0 + t * dy - y;
        dist = std::sqrt(px * px + py * py);
      }
      if (dist < tol) return true;
    }
    for (const Ref<Objet_Dessin>& o : drawnObjects)
      if (o->Clic_On(x, y, tol)) return true;
    return false;
  });
}

void Objet_ComposedLine::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                                 bool zoomWidth) const {
  if (g == nullptr) return;
  Guarded("Objet_ComposedLine:Dessine", [&] {
    // A line with too many copies to place shows where it runs.
    if (tooManyCopies_) {
      Objet_Line::Dessine(g, dx, dy, zoom, zoomWidth);
      return;
    }
    for (const Ref<Objet_Dessin>& o : drawnObjects) o->Dessine(g, dx, dy, zoom, zoomWidth);
    if (isSelected) Dessine_Poignees(g, dx, dy, zoom);
  });
}

void Objet_ComposedLine::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                       std::int64_t dy, double zoom, bool zoomWidth) const {
  if (g == nullptr || document == nullptr) return;
  if (tooManyCopies_) {
    Objet_Line::Dessine_inPDF(g, document, dx, dy, zoom, zoomWidth);
    return;
  }
  for (const Ref<Objet_Dessin>& o : drawnObjects)
    o->Dessine_inPDF(g, document, dx, dy, zoom, zoomWidth);
}

float Objet_ComposedLine::Draw_Overhang(double zoom, bool zoomWidth) const {
  float most = tooManyCopies_ ? Objet_Line::Draw_Overhang(zoom, zoomWidth) : 0.0F;
  if (most < 0) return -1;
  for (const Ref<Objet_Dessin>& o : drawnObjects) {
    const float over = o->Draw_Overhang(zoom, zoomWidth);
    if (over < 0) return -1;
    most = std::max(most, over);
  }
  return most;
}

double Objet_ComposedLine::Affiche_Donnees(double u, std::int64_t au, std::int64_t nd, double ox,
                                           double oy, bool inv) {
  Objet_Line::Affiche_Donnees(u, au, nd, ox, oy, inv);
  return Guarded("Objet_ComposedLine:Affiche_Donnees", Ech_Obj, [&] {
    Edit_Palette& p = Edit_Palette::Current();
    double k = 0, f = 0;
    Module1::Calcul_Coef_Ech_LUnite(k, f, u, Ech_Obj, false);
    p.Label15.Text = Translation::dc_CompLine();
    p.Label24.Text = "w =";
    // To the palette's decimals, as the other lengths: a typed 1.5 shows as
    // 1.5, not as the last digits its conversion leaves.
    p.Label17.Text = Numbers::ShowLocal(largDrawnCL * k * f);
    EditPaletteValues::ShowLength(*this, p.Label17, largDrawnCL * k * f, u, nd);
    p.EditField10.Visible = true;
    // The next line shown lays its labels out again, without the width.
    p.Type_LastObject = 15;
    // The line's rows refreshed the window with the width row hidden: the
    // window shows the "w =" field only now.
    p.Refresh();
    return Ech_Obj;
  });
}

bool Objet_ComposedLine::Typed_Within_Reach(double k, double f, double ox, double oy, bool inv,
                                            double u) const {
  if (!Objet_Line::Typed_Within_Reach(k, f, ox, oy, inv, u)) return false;
  return Guarded("Objet_ComposedLine:Typed_Within_Reach", false, [&] {
    const Edit_Palette& p = Edit_Palette::Current();
    if (p.EditField10.Text.isEmpty()) return true;
    // The copies are laid out up to the width away from the line's ends.
    const double w =
        Module1::Evalue_Str(largDrawnCL, p.EditField10.Text, k, f, 0, Numbers::ToInt64(u));
    std::array<double, 4> e{LPointsX[0], LPointsY[0], LPointsX[1], LPointsY[1]};
    if (!Typed_Ends(k, f, ox, oy, inv, u, e))
      e = {LPointsX[0], LPointsY[0], LPointsX[1], LPointsY[1]};
    return Geometrie::Box_Within_Reach(e[0], e[1], w, w) &&
           Geometrie::Box_Within_Reach(e[2], e[3], w, w);
  });
}

void Objet_ComposedLine::Lit_Data_EditPalet(double k, double f, double ox, double oy, bool inv,
                                            double u) {
  // Judged before the ends move: the width is laid out from the typed ends.
  const bool inReach = Typed_Within_Reach(k, f, ox, oy, inv, u);
  Objet_Line::Lit_Data_EditPalet(k, f, ox, oy, inv, u);
  Guarded("Objet_ComposedLine:Lit_Data_EditPalet", [&] {
    const Edit_Palette& p = Edit_Palette::Current();
    if (p.EditField10.Text.isEmpty() || !inReach) return;
    const double typed =
        Module1::Evalue_Str(largDrawnCL, p.EditField10.Text, k, f, 0, Numbers::ToInt64(u));
    if (typed == largDrawnCL) return;
    // A width the layout cannot reach (a model whose extreme shapes are
    // texts or boxes with their centres in line, or a width narrower than
    // those shapes themselves) would be dropped at the next layout: it is
    // refused, with a beep, and the width stays.
    if (listObjects.empty() || largModelCL < 0 || !std::isfinite(largModelCL) || indObjMinY < 0 ||
        indObjMinY > listObjects.LastIndex() || indObjMaxY < 0 ||
        indObjMaxY > listObjects.LastIndex())
      CalcLargeurModel();
    const bool flat = !(largModelCL > 0);
    if (!flat && !listObjects.empty()) {
      const Spans spans =
          CentreSpans(*listObjects[indObjMaxY], *listObjects[indObjMinY], typed, largModelCL);
      if (!(spans.drawn > 0 && spans.model > 0)) {
        Services::instance().Beep();
        return;
      }
    }
    largDrawnCL = typed;
  });
}
