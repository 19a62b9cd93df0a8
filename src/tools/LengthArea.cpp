// Action > Length/Area: the length, perimeter and area of every selected
// object written as texts at the middle of its box, in the drawing's unit
// and decimals; a polygon gets a centre mark at its centroid too (and,
// with Option held, whether it is closed), its texts moved below the mark
// when they would cover it. One undo step.
#include "tools/LengthArea.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ViewSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"

namespace {

// The texts of a length and of an area in the drawing's unit, with their
// unit marks when the drawing shows them.
struct Units {
  double coef = 0, factor = 0;
  QString lengthSuffix, areaSuffix;
};

Units UnitsOf(const Data_Prefs& p) {
  Units u;
  Module1::Calcul_Coef_Ech_LUnite(u.coef, u.factor, p.unite, p.echelle, false);
  const double unit = p.unite;
  struct Mark {
    double code;
    const char* length;
    const char* area;
  };
  static const Mark marks[] = {
      {-1, " pixel", " pixel2"}, {-2, " ft", " sq ft"}, {-3, " in", " sq in"},
      {-4, " ft", " sq ft"},     {-5, " in", " sq in"}, {0.001, " km", " km2"},
      {1, " m", " m2"},          {100, " cm", " cm2"},  {1000, " mm", " mm2"}};
  if (p.fl_Affiche_Unite) {
    for (const Mark& m : marks) {
      if (m.code != unit) continue;
      u.lengthSuffix = QString::fromLatin1(m.length);
      u.areaSuffix = QString::fromLatin1(m.area);
    }
  }
  return u;
}

QString LengthText(const Data_Prefs& p, const Units& u, double v) {
  if (p.unite == -1) return Module1::rtoa_Drawing(v, p.nb_virgule, false);
  if (p.unite == -4)
    return Module1::DecimalToFractionalFeet(v * u.factor, p.frac_Denominator, false);
  if (p.unite == -5)
    return Module1::DecimalToFractionalFeet(v * u.factor, p.frac_Denominator, true);
  return Module1::rtoa_Drawing(v * u.factor, p.nb_virgule, false);
}

QString AreaText(const Data_Prefs& p, const Units& u, double a) {
  if (p.unite == -1) return Module1::rtoa_Drawing(a, p.nb_virgule, false);
  if (p.unite == -5) return Module1::rtoa_Drawing(a * 1550.0031000062, p.nb_virgule, false);
  return Module1::rtoa_Drawing(a * u.factor * u.factor, p.nb_virgule, false);
}

// The centre mark of a polygon: a cross and a circle around it, one group.
void CentreMark(WDessin& d, double cx, double cy) {
  d.drawing.Nb_groupe += 1;
  auto grouped = [&] {
    Objet_Dessin& o = *d.Liste_Objet[d.Dim_Liste];
    o.isGrouped = true;
    o.Num_Group.Append(d.drawing.Nb_groupe);
  };
  const ObjectStyle arm{.width = 0.35, .lineColour = 7, .lineOpacity = 100};
  std::int64_t before = d.Dim_Liste;
  d.Add_Line(cx - 26, cy, cx + 26, cy, arm);
  if (d.Dim_Liste != before + 1) throw OutOfBoundsException();
  grouped();
  before = d.Dim_Liste;
  d.Add_Line(cx, cy - 26, cx, cy + 26, arm);
  if (d.Dim_Liste != before + 1) throw OutOfBoundsException();
  grouped();
  before = d.Dim_Liste;
  d.Add_Oval(cx - 13, cy - 13, cx + 13, cy + 13,
             ObjectStyle{.width = 0.35,
                         .lineColour = 7,
                         .fillColour = 0,
                         .filled = false,
                         .lineOpacity = 100,
                         .fillOpacity = 100});
  if (d.Dim_Liste != before + 1) throw OutOfBoundsException();
  grouped();
}

// The texts of one object moved down together, their spacing kept, when
// any of them would cover the centre mark (its arms reach MarkArm from the
// centroid), which for a symmetric outline lies at their own place.
void ClearOfMark(WDessin& d, const std::vector<std::int64_t>& texts, double cx, double cy) {
  constexpr double MarkArm = 26;
  constexpr double Gap = 3;
  double top = 0;
  bool covers = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Objet_Dessin& t = *d.Liste_Objet[texts[i]];
    top = i == 0 ? t.Min_y : std::min(top, t.Min_y);
    covers = covers || (t.Min_x <= cx + MarkArm && t.Max_x >= cx - MarkArm &&
                        t.Min_y <= cy + MarkArm && t.Max_y >= cy - MarkArm);
  }
  if (!covers) return;
  const double down = cy + MarkArm + Gap - top;
  for (const std::int64_t i : texts) {
    Objet_Dessin& t = *d.Liste_Objet[i];
    t.Deplace(0, down);
    t.Min_Max();
  }
}

// How many texts the measure of the selection writes at most: a length for
// a line, a perimeter and an area for a closed shape, all three for an arc
// or a curve (and whether it is closed), none for the other kinds.
std::int64_t TextsEstimate(const WDessin& d, bool closure) {
  std::int64_t texts = 0;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
    // An entry that names no object fails in the measure, as it always did.
    const std::int64_t i = d.Liste_Selected[k];
    if (i < 1 || i > d.Dim_Liste) continue;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    if (o.as<Objet_Line>())
      texts += 1;
    else if (o.as<Objet_Polygon>() || o.as<Objet_Spline>())
      texts += closure ? 4 : 3;
    else if (o.as<Objet_Arc>())
      texts += 3;
    else if (o.as<Objet_Rect>() || o.as<Objet_RRect>() || o.as<Objet_Oval>())
      texts += 2;
  }
  return texts;
}

}  // namespace

void Dimension::DoLengthArea(WDessin& d) {
  Guarded("WDessin:DoLengthArea", [&] {
    // Refused before anything is written; the drawing and its selection as
    // they were.
    const std::int64_t texts = TextsEstimate(d, Keys::IsAlt_Option_Command_KeyDown());
    if (texts > Dimension::Max_Measure_Texts) {
      Services::instance().Beep();
      Services::instance().ShowMessage(Translation::dc_TooManyTexts().arg(
          Numbers::Count(texts), Numbers::Count(Dimension::Max_Measure_Texts)));
      return;
    }
    ViewSupport::WaitCursor wait;
    DocumentEdit edit(d);
    Dimension::FiledOnFailure filed(d);
    const Data_Prefs& p = *d.file.w_Data_Prefs;
    const Attribut_Palette& pal = Attribut_Palette::Current();
    const TextFormat format{
        .size = static_cast<double>(p.s_DFSize), .alignment = 1, .font = p.s_DFName};
    const ObjectStyle look{
        .lineColour = pal.LColor,
        .lineHex = pal.hexColorLine,
        .fillColour = pal.FColor,
        .fillHex = pal.hexColorBack,
        .filled = false,
        .lineOpacity = Attribut_Palette::Confirmed_Opacity(pal.Tr_L_TextField.Text),
        .fillOpacity = Attribut_Palette::Confirmed_Opacity(pal.Tr_F_TextField.Text),
        .selected = false};
    const double step = static_cast<double>(p.s_DFSize) + 3;
    const bool closureWanted = Keys::IsAlt_Option_Command_KeyDown();
    const Units u = UnitsOf(p);
    auto write = [&](const QString& text, double x, double y) {
      const std::int64_t before = d.Dim_Liste;
      d.Add_String(text, x, y, format, look);
      if (d.Dim_Liste != before + 1) throw OutOfBoundsException();
    };

    for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
      const Ref<Objet_Dessin> o = d.Liste_Objet[d.Liste_Selected[k]];
      const double x = (o->Min_x + o->Max_x) * 0.5;
      double y = (o->Min_y + o->Max_y) * 0.5;
      std::vector<std::int64_t> texts;
      auto line = [&](const QString& text) {
        write(text, x, y);
        texts.push_back(d.Dim_Liste);
      };
      const double L = o->Longueur_Objet(u.coef);
      if (L > 0) {
        line("L = " + LengthText(p, u, L) + u.lengthSuffix);
        y += step;
      }
      const double P = o->Perimetre_Objet(u.coef);
      if (P > 0) {
        line("P = " + LengthText(p, u, P) + u.lengthSuffix);
        y += step;
      }
      const double S = o->Surface_Objet(u.coef);
      if (S > 0) line("S = " + AreaText(p, u, S) + u.areaSuffix);
      if (!o.as<Objet_Polygon>()) continue;
      const Ref<Point> centre = Geometrie::Calcul_Center_Polygon(o->LPointsX, o->LPointsY);
      if (centre) CentreMark(d, centre->X, centre->Y);
      if (closureWanted) {
        y += step;
        const long n = o->LPointsX.LastIndex();
        const bool open = std::abs(o->LPointsX[n] - o->LPointsX[0]) > 0.00001 ||
                          std::abs(o->LPointsY[n] - o->LPointsY[0]) > 0.00001;
        line(open ? Translation::dc_Closed_Not() : Translation::dc_Closed());
      }
      if (centre) ClearOfMark(d, texts, centre->X, centre->Y);
    }

    // Nothing stays selected; then the new texts and marks go into their
    // layer's run, in one pass.
    for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
      const std::int64_t i = d.Liste_Selected[k];
      d.Liste_Objet[i]->isSelected = false;
      edit.Deselected(i);
    }
    edit.Clear_Selection();
    const std::int64_t filedCount = d.ObjetsHierarchises();
    if (filedCount < d.Dim_Liste) {
      d.Hierarchise_Objets(filedCount + 1);
      edit.Objects_Changed();
    }
    // The step is taken even when nothing was measured.
    edit.Selection_Touched();
    d.Update_Mouse_Cursor();
  });
}
