// The edit palette's data of polygons and splines: one segment at a time,
// its ends, extent, length and direction in the drawing's units, the whole
// object's measures, and typed values moving the segment's ends.
#include <cmath>
#include <limits>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"

// The factor converts lengths, so it is applied twice to an area: an area of 2 with factor 100
// shows 20000. The inch branch ignores the factor and converts by its own constant. A unit
// matching neither test leaves the label's text as it was.
void Objet_BasePolygon::ShowArea(Edit_Palette& P, double area, double factor, double unite,
                                 std::int64_t decimals) {
  // Square inches for the inch unit; the drawing's unit squared otherwise.
  if (unite > -4 || unite == -4)
    P.Label18.Text = Module1::rtoa(area * factor * factor, decimals, false);
  else if (unite == -5)
    P.Label18.Text = Module1::rtoa(area * 1550.0031000062, decimals, false);
}

// Written at every display: a text shares the code 5 and leaves these
// rows empty.
void Objet_BasePolygon::ShowMeasureRows(Edit_Palette& P) {
  P.Label24.Text = "L =";
  P.Label25.Text = "S =";
  P.Label27.Text = "P =";
  P.EditField10.Visible = false;
  P.Type_LastObject = 5;
}

// Labels and numbers are paired by index, and the loop runs over the labels, so numbers must hold
// at least as many entries. They arrive already converted by coef and factor, while the area still
// needs its factor.
void Objet_BasePolygon::ShowNumbers(Edit_Palette& P, const std::vector<PaletteLabel*>& labels,
                                    const std::vector<double>& numbers, double area,
                                    double direction, PaletteLabel& directionLabel, double factor,
                                    double unite, std::int64_t uniteAngle,
                                    std::int64_t decimals) const {
  for (std::size_t n = 0; n < labels.size(); ++n)
    OwnDrawing::LengthText(*this, numbers[n], unite, decimals, labels[n]->Text);
  ShowArea(P, area, factor, unite, decimals);
  directionLabel.Text =
      Module1::rtoa(EditPaletteValues::ShownDirection(direction, uniteAngle), decimals, false);
  P.Update_Date_Layer(Num_Layer);
}

// Zero, negative, infinite and NaN scales all give 1. Affiche_Donnees uses this as its guarded
// fallback, so its caller gets a positive finite scale there too.
double Objet_BasePolygon::UsableScale() const {
  return std::isfinite(Ech_Obj) && Ech_Obj > 0 ? Ech_Obj : 1;
}

double Objet_BasePolygon::Affiche_Donnees(double unite, std::int64_t uniteAngle,
                                          std::int64_t decimals, double dxOrigine, double dyOrigine,
                                          bool invertY) {
  return Guarded("Objet_BasePolygon:Affiche_Donnees", UsableScale(), [&] {
    Edit_Palette& P = Edit_Palette::Current();
    const bool spline = dynamic_cast<Objet_Spline*>(this) != nullptr;
    P.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    // Conversion takes two steps: coef goes into the measures as they are computed, and factor
    // multiplies the results afterwards, once for lengths and twice for the area.
    double coef = 0, factor = 0;
    Module1::Calcul_Coef_Ech_LUnite(coef, factor, unite, Ech_Obj, false);
    const double length = Longueur_Objet(coef);
    const double perimeter = Perimetre_Objet(coef);
    // Stays NaN where no area is computed: for an object that is neither spline nor polygon, and
    // for a polygon whose last index is 1000 or more.
    double area = std::numeric_limits<double>::quiet_NaN();
    // The polygon's area tests the outline for self-crossing, which grows
    // with the square of the points: only for short lists.
    if (spline || (dynamic_cast<Objet_Polygon*>(this) && LPointsX.LastIndex() < 1000))
      area = Surface_Objet(coef);
    P.Label15.Text = spline ? Translation::dc_Spline() : Translation::dc_Polygon();
    P.UpDownArrows1.Visible = true;

    // An object not yet held by the palette starts at segment 1, so the fixed x1 to y2 captions
    // fit it. On later displays the captions follow the segment: segment 3 shows x3, y3, x4 and
    // y4.
    if (P.PolyEdit.get() != this) {
      P.SegmentEdit = 1;
      P.PolyEdit = Self();
      P.Label1.Text = "x1 =";
      P.Label2.Text = "y1 =";
      P.Label3.Text = "x2 =";
      P.Label4.Text = "y2 =";
      P.Label5.Text = "dx =";
      P.Label6.Text = "dy =";
      P.Label7.Text = "L =";
      P.Label20.Text = "A =";
      P.EditField5.Visible = true;
      P.EditField6.Visible = true;
      P.EditField7.Visible = true;
      P.EditField9.Visible = true;
      P.BevelButton1.Visible = true;
      P.BevelButton2.Visible = true;
    } else {
      const QString k = QString::number(P.SegmentEdit);
      const QString k1 = QString::number(P.SegmentEdit + 1);
      P.Label1.Text = "x" + k + " =";
      P.Label2.Text = "y" + k + " =";
      P.Label3.Text = "x" + k1 + " =";
      P.Label4.Text = "y" + k1 + " =";
    }
    ShowMeasureRows(P);

    // Segment n joins vertices n-1 and n. The number kept in the palette may exceed this list, so
    // it is cut to the last vertex: with last index 4, segment 7 reads vertices 3 and 4. Segment 0
    // reads vertex 0 for both ends, which gives zero extent and length.
    long j = static_cast<long>(P.SegmentEdit);
    if (LPointsX.LastIndex() < j) j = LPointsX.LastIndex();
    long i = j - 1;
    if (i < 0) i = 0;
    // The origin is taken off before scaling. With invertY the sign flips after that subtraction,
    // so Y 30 with origin 10 gives -20 before scaling.
    auto shownX = [&](double X) { return ((X - dxOrigine) * coef) * factor; };
    auto shownY = [&](double Y) {
      return invertY ? ((-(Y - dyOrigine)) * coef) * factor : ((Y - dyOrigine) * coef) * factor;
    };
    const double x1 = shownX(LPointsX[i]), y1 = shownY(LPointsY[i]);
    const double x2 = shownX(LPointsX[j]), y2 = shownY(LPointsY[j]);
    // Measured between the shown coordinates, so the angle already follows an inverted y axis.
    const double direction = Geometrie::Angle2Pt(x1, y1, x2, y2);
    const double dx = x2 - x1, dy = y2 - y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    // The two lists must keep the same order. The object's length and perimeter already include
    // coef and take only the factor here.
    ShowNumbers(P,
                {&P.Label8, &P.Label9, &P.Label10, &P.Label11, &P.Label12, &P.Label13, &P.Label14,
                 &P.Label17, &P.Label26},
                {x1, y1, x2, y2, dx, dy, L, length * factor, perimeter * factor}, area, direction,
                P.Label21, factor, unite, uniteAngle, decimals);
    return Ech_Obj;
  });
}

// Works out where the typed fields would put the segment's ends without changing the object. Empty
// fields keep the present values. The fields apply in a fixed order, each working on the ends left
// by those before it: coordinates, extents, length, direction. On false, ends is left untouched.
bool Objet_BasePolygon::Typed_Segment(double coef, double factor, double dxOrigine,
                                      double dyOrigine, bool invertY, double unite,
                                      std::array<double, 4>& ends) const {
  const Edit_Palette& P = Edit_Palette::Current();
  if (LPointsX.LastIndex() < P.SegmentEdit) return false;
  const long i = static_cast<long>(P.SegmentEdit) - 1;
  const long j = static_cast<long>(P.SegmentEdit);
  double xi = LPointsX[i], yi = LPointsY[i], xj = LPointsX[j], yj = LPointsY[j];
  const double dx = xj - xi;
  const double dy = yj - yi;
  const double direction = Geometrie::Angle2Pt(xi, yi, xj, yj);
  const double L = std::sqrt(dx * dx + dy * dy);
  const QString t2 = EditPaletteValues::YText(P.EditField2.Text, invertY);
  const QString t4 = EditPaletteValues::YText(P.EditField4.Text, invertY);
  // Positions are read against the drawing's origin; extents and lengths are differences, so they
  // pass 0 as origin.
  const EditPaletteValues::Reader eval(coef, factor, unite);
  if (!P.EditField1.Text.isEmpty()) xi = eval(xi, P.EditField1.Text, dxOrigine);
  if (!t2.isEmpty()) yi = eval(yi, t2, dyOrigine);
  if (!P.EditField3.Text.isEmpty()) xj = eval(xj, P.EditField3.Text, dxOrigine);
  if (!t4.isEmpty()) yj = eval(yj, t4, dyOrigine);
  // A typed extent starts from the first end as just read and replaces any typed second
  // coordinate: x1 at 10 with an extent of 5 puts the second end at 15.
  if (!P.EditField5.Text.isEmpty()) xj = xi + eval(dx, P.EditField5.Text, 0);
  if (!P.EditField6.Text.isEmpty()) yj = yi + eval(dy, P.EditField6.Text, 0);
  // A segment of length 0 has no direction to scale along: its end stays.
  if (!P.EditField7.Text.isEmpty() && L != 0) {
    // Scales the extent the segment had before any typing, from the possibly moved first end. From
    // (0,0) to (3,4), L is 5, and a new length of 10 puts the end at (6,8).
    const double L2 = eval(L, P.EditField7.Text, 0);
    xj = xi + (L2 * dx) / L;
    yj = yi + (L2 * dy) / L;
  }
  if (!P.EditField9.Text.isEmpty()) {
    const double a2 =
        EditPaletteValues::TypedDirection(*this, P.EditField9.Text, direction, invertY);
    // The radius is taken from the ends as they now stand, so a length typed together with a
    // direction is kept: the end at (6,8) turned to a2 = 0 lands at (10,0).
    const double r = Geometrie::Distance(xi, yi, xj, yj);
    xj = xi + r * std::cos(a2);
    yj = yi + r * std::sin(a2);
  }
  ends = {xi, yi, xj, yj};
  return true;
}

// Makes the same calculation as Lit_Data_EditPalet but stores nothing, so it can be asked
// beforehand. With no such segment there is nothing to move, and the answer is true.
bool Objet_BasePolygon::Typed_Within_Reach(double coef, double factor, double dxOrigine,
                                           double dyOrigine, bool invertY, double unite) const {
  return Guarded("Objet_BasePolygon:Typed_Within_Reach", false, [&] {
    std::array<double, 4> e{};
    return !Typed_Segment(coef, factor, dxOrigine, dyOrigine, invertY, unite, e) ||
           EditPaletteValues::InReach({e[0], e[1], e[2], e[3]});
  });
}

// Both ends are stored together or not at all. Ends out of reach leave the vertices alone but
// still let the scale be read, whereas a missing segment returns before either.
void Objet_BasePolygon::Lit_Data_EditPalet(double coef, double factor, double dxOrigine,
                                           double dyOrigine, bool invertY, double unite) {
  Guarded("Objet_BasePolygon:Lit_Data_EditPalet", [&] {
    const Edit_Palette& P = Edit_Palette::Current();
    std::array<double, 4> e{};
    if (!Typed_Segment(coef, factor, dxOrigine, dyOrigine, invertY, unite, e)) return;
    if (EditPaletteValues::InReach({e[0], e[1], e[2], e[3]})) {
      const long j = static_cast<long>(P.SegmentEdit);
      LPointsX[j - 1] = e[0];
      LPointsY[j - 1] = e[1];
      LPointsX[j] = e[2];
      LPointsY[j] = e[3];
    }
    // Only a usable scale is taken: 0, negative or not a number keeps the old.
    if (P.Fl_Echelle_Change) Ech_Obj = P.Echelle_Lue(Ech_Obj);
  });
}
