// The stroke object: copy, bounds, moves and hit test, and its share of the
// edit and attribute palettes.
#include "objects/Objet_Texture.h"

#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/EditPaletteValues.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

// The base class copies the common fields first, then the stroke points are copied one by one, so
// the two objects share no arrays. Tabx gives the length for both arrays: index i in Tabx and Taby
// is one point, and the rest of the class relies on that pairing.
void Objet_Texture::Constructor(const Ref<Objet_Dessin>& source) {
  Objet_Dessin::Constructor(source);
  const Ref<Objet_Texture> src = source.as<Objet_Texture>();
  // A source of another kind has no stroke points to give, so just the base part is copied.
  if (!src) return;
  Guarded("Objet_Texture:Constructor", [&] {
    const long last = src->Tabx.LastIndex();
    Tabx.Redim(last);
    Taby.Redim(last);
    for (long i = 0; i <= last; ++i) {
      Tabx[i] = src->Tabx[i];
      Taby[i] = src->Taby[i];
    }
  });
}

// Rescans the points for the bounds and copies these into the two LPoints corners, which
// Typed_Shifts later reads as the current position. Code that changes points without updating the
// bounds itself must end with this call, as Rotate and Scale do.
void Objet_Texture::Min_Max() {
  Bounds_Changed();
  Guarded("Objet_Texture:Min_Max", [&] {
    // Starting from the first end point keeps strokes at negative
    // coordinates, or beyond 1e8, inside their own bounds.
    Min_x = 100000000;
    Min_y = 100000000;
    Max_x = 0;
    Max_y = 0;
    // With no points the seeds stay, leaving a reversed box from 100000000 down to 0, and the
    // corners receive it too.
    if (Tabx.Count() > 0) {
      Min_x = Max_x = Tabx[0];
      Min_y = Max_y = Taby[0];
    }
    for (long i = 0; i <= Tabx.LastIndex(); ++i) {
      if (Tabx[i] > Max_x) Max_x = Tabx[i];
      if (Taby[i] > Max_y) Max_y = Taby[i];
      if (Tabx[i] < Min_x) Min_x = Tabx[i];
      if (Taby[i] < Min_y) Min_y = Taby[i];
    }
    LPointsX[0] = Min_x;
    LPointsY[0] = Min_y;
    LPointsX[1] = Max_x;
    LPointsY[1] = Max_y;
  });
}

// Points, corners and bounds all shift by the same amounts, so they stay in step without a rescan.
// A locked object beeps and keeps its place.
void Objet_Texture::Deplace(double dx, double dy) {
  Bounds_Changed();
  Guarded("Objet_Texture:Deplace", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= Tabx.LastIndex(); ++i) {
      Tabx[i] = Tabx[i] + dx;
      Taby[i] = Taby[i] + dy;
    }
    LPointsX[0] = LPointsX[0] + dx;
    LPointsX[1] = LPointsX[1] + dx;
    LPointsY[0] = LPointsY[0] + dy;
    LPointsY[1] = LPointsY[1] + dy;
    Min_x = Min_x + dx;
    Max_x = Max_x + dx;
    Min_y = Min_y + dy;
    Max_y = Max_y + dy;
  });
}

void Objet_Texture::Rotate(double cx, double cy, double angle) {
  Guarded("Objet_Texture:DoRotate", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= Tabx.LastIndex(); ++i) {
      const Point p = Geometrie::Rotate_Point(cx, cy, Tabx[i], Taby[i], angle);
      Tabx[i] = p.X;
      Taby[i] = p.Y;
    }
    // The bounds of turned points can't be had by turning the old box, so they are measured again.
    // Min_Max also reports the bounds change, which is why this method doesn't do so itself.
    Min_Max();
  });
}

// Scales about the origin of the coordinates, not about the object, so a stroke away from the
// origin also moves. The rescan at the end puts minimum and maximum back in order when a factor is
// negative. The two flags are ignored.
void Objet_Texture::Scale(double sx, double sy, bool, bool) {
  Guarded("Objet_Texture:Scale", [&] {
    for (long i = 0; i <= Tabx.LastIndex(); ++i) {
      Tabx[i] = Tabx[i] * sx;
      Taby[i] = Taby[i] * sy;
    }
    Min_Max();
  });
}

void Objet_Texture::MirrorH(double x) {
  Bounds_Changed();
  Guarded("Objet_Texture:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    // Reflection about the vertical line at x: with x = 10, a point at 4 goes to 16. Left and
    // right change places, so the horizontal bounds are sought again, while the vertical ones
    // still hold.
    for (long i = 0; i <= Tabx.LastIndex(); ++i) Tabx[i] = 2 * x - Tabx[i];
    // Seeded as Min_Max seeds them, so that mirrored strokes at negative
    // coordinates keep their own bounds.
    Max_x = 0;
    Min_x = 100000000;
    if (Tabx.Count() > 0) Min_x = Max_x = Tabx[0];
    for (long i = 0; i <= Tabx.LastIndex(); ++i) {
      if (Tabx[i] > Max_x) Max_x = Tabx[i];
      if (Tabx[i] < Min_x) Min_x = Tabx[i];
    }
    LPointsX[0] = Min_x;
    LPointsX[1] = Max_x;
  });
}

void Objet_Texture::MirrorV(double y) {
  Bounds_Changed();
  Guarded("Objet_Texture:MirrorV", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    // The same reflection about a horizontal line; here the x values and horizontal bounds are
    // left as they are.
    for (long i = 0; i <= Taby.LastIndex(); ++i) Taby[i] = 2 * y - Taby[i];
    Max_y = 0;
    Min_y = 100000000;
    if (Taby.Count() > 0) Min_y = Max_y = Taby[0];
    for (long i = 0; i <= Taby.LastIndex(); ++i) {
      if (Taby[i] > Max_y) Max_y = Taby[i];
      if (Taby[i] < Min_y) Min_y = Taby[i];
    }
    LPointsY[0] = Min_y;
    LPointsY[1] = Max_y;
  });
}

bool Objet_Texture::Clic_On(double x, double y, double t) {
  return Guarded("Objet_Texture:Clic_on", false, [&] {
    // A cheap test on the whole object comes first, so that a distant click skips the walk through
    // the strokes.
    if (!Test_PtInObjet(x, y, t)) return false;
    // Points go in pairs: stroke k runs from index 2k to 2k + 1. The condition asks for the second
    // end, so a leftover single point is not read as a stroke.
    for (long k = 0; 2 * k + 1 <= Tabx.LastIndex(); ++k) {
      const double x1 = Tabx[2 * k], y1 = Taby[2 * k];
      const double x2 = Tabx[2 * k + 1], y2 = Taby[2 * k + 1];
      // Drops a stroke when both ends lie more than t to the same side of the click. The distance
      // below is to the endless line, so this is what keeps clicks far past an end from hitting.
      if ((x < x1 - t && x < x2 - t) || (x > x1 + t && x > x2 + t) || (y < y1 - t && y < y2 - t) ||
          (y > y1 + t && y > y2 + t))
        continue;
      // A nearly vertical stroke would make the slope divide by about zero. Having passed the test
      // above, the click is already close enough to count.
      if (std::abs(x1 - x2) <= 0.00001) return true;
      const double s = (y2 - y1) / (x2 - x1);
      const double e = y1 - s * x1;
      // Perpendicular distance to y = s * x + e. For a stroke from (0, 0) to (10, 10) and a click
      // at (5, 6), it is 1 / sqrt(2), about 0.71, a hit when t is 1.
      if (t > std::abs(y - s * x - e) / std::sqrt(s * s + 1)) return true;
    }
    return false;
  });
}

// --- Palettes --------------------------------------------------------------------

void Objet_Texture::Affiche_Attributs() {
  ShowAttributes("Objet_Texture:Affiche_Attributs",
                 [] { Attribut_Palette::Current().fl_ObjectWithArrow = false; });
}

namespace {

// Units -4 and -5 are written as feet with fractions, the last argument telling them apart; other
// units use plain decimals.
QString Length(const Objet_Dessin& o, double v, double unite, std::int64_t decimals) {
  if (unite == -4 || unite == -5)
    return Module1::DecimalToFractionalFeet(v, OwnDrawing::FracDenominator(o), unite == -5);
  return Module1::rtoa(v, decimals, false);
}

}  // namespace

double Objet_Texture::Affiche_Donnees(double unite, std::int64_t, std::int64_t decimals,
                                      double dxOrigine, double dyOrigine, bool invertY) {
  // The answer becomes the drawing's scale: after a failure it must still
  // be the object's own, usable one.
  Guarded("Objet_Texture:Affiche_Donnees", [&] {
    Edit_Palette& p = Edit_Palette::Current();
    p.EditField8.Text = Numbers::ShowLocal(Ech_Obj);
    double c1 = 0, c2 = 0;
    Module1::Calcul_Coef_Ech_LUnite(c1, c2, unite, Ech_Obj, false);
    const double X1 = (Min_x - dxOrigine) * c1 * c2;
    const double X2 = (Max_x - dxOrigine) * c1 * c2;
    double Y1 = (Min_y - dyOrigine) * c1 * c2;
    double Y2 = (Max_y - dyOrigine) * c1 * c2;
    // The sign turns after the origin is taken off: with a coefficient of 1, an origin of 10 and
    // bounds of 30 and 50, the values become -20 and -40, and their difference reads -20.
    if (invertY) {
      Y1 = -Y1;
      Y2 = -Y2;
    }
    p.Label15.Text = "Texture";
    p.UpDownArrows1.Visible = false;
    // The fixed layout is set up when the palette last showed another kind of object. This relies
    // on other kinds writing their own number here; the values further down are refreshed at every
    // display.
    if (p.Type_LastObject != 10) {
      p.Type_LastObject = 10;
      p.SegmentEdit = 0;
      p.PolyEdit = nullptr;
      p.Label1.Text = "x1 =";
      p.Label2.Text = "y1 =";
      p.Label3.Text = "x2 =";
      p.Label4.Text = "y2 =";
      p.Label5.Text = "dx =";
      p.Label6.Text = "dy =";
      p.Label7.Text.clear();
      p.Label20.Text.clear();
      p.EditField3.Visible = true;
      p.EditField4.Visible = true;
      for (PaletteField* f :
           {&p.EditField5, &p.EditField6, &p.EditField7, &p.EditField9, &p.EditField10})
        f->Visible = false;
      // What a point-list object or a composed line showed below goes.
      for (PaletteLabel* l :
           {&p.Label24, &p.Label17, &p.Label27, &p.Label26, &p.Label25, &p.Label18})
        l->Text.clear();
    }
    p.Label8.Text = Length(*this, X1, unite, decimals);
    p.Label9.Text = Length(*this, Y1, unite, decimals);
    p.Label10.Text = Length(*this, X2, unite, decimals);
    p.Label11.Text = Length(*this, Y2, unite, decimals);
    p.Label12.Text = Length(*this, X2 - X1, unite, decimals);
    p.Label13.Text = Length(*this, Y2 - Y1, unite, decimals);
    p.Label14.Text.clear();
    p.Label21.Text.clear();
    p.Update_Date_Layer(Num_Layer);
  });
  return Ech_Obj;
}

// Works out the moves, in the order x1, y1, x2, y2, without changing the object, so the reach test
// and the actual move share one calculation.
std::array<double, 4> Objet_Texture::Typed_Shifts(double c1, double c2, double dxOrigine,
                                                  double dyOrigine, bool invertY,
                                                  double unite) const {
  const Edit_Palette& p = Edit_Palette::Current();
  // A typed value that evaluates to no finite number leaves the corner.
  const EditPaletteValues::Reader values(c1, c2, unite);
  // The result is a difference from the current position, and an empty field gives 0.
  auto shift = [&](double current, const QString& text, double origin) {
    return text.isEmpty() ? 0 : values.Finite(current, text, origin) - current;
  };
  // Each row moves the whole texture, and so the point the next row reads.
  const double sx0 = shift(LPointsX[0], p.EditField1.Text, dxOrigine);
  const double sy0 =
      shift(LPointsY[0], EditPaletteValues::YText(p.EditField2.Text, invertY), dyOrigine);
  // If x runs from 10 to 30 and the fields evaluate to 15 and 50, the first shift is 5 and the
  // second 50 - 35 = 15. The box ends at 30 to 50: its width is kept and the second corner
  // decides.
  const double sx1 = shift(LPointsX[1] + sx0, p.EditField3.Text, dxOrigine);
  const double sy1 =
      shift(LPointsY[1] + sy0, EditPaletteValues::YText(p.EditField4.Text, invertY), dyOrigine);
  return {sx0, sy0, sx1, sy1};
}

bool Objet_Texture::Typed_Within_Reach(double c1, double c2, double dxOrigine, double dyOrigine,
                                       bool invertY, double unite) const {
  return Guarded("Objet_Texture:Typed_Within_Reach", false, [&] {
    const auto s = Typed_Shifts(c1, c2, dxOrigine, dyOrigine, invertY, unite);
    // Both shifts of an axis are added, so the final place is judged and not the one between the
    // two moves.
    return EditPaletteValues::InReach(
        {Min_x + s[0] + s[2], Max_x + s[0] + s[2], Min_y + s[1] + s[3], Max_y + s[1] + s[3]});
  });
}

void Objet_Texture::Lit_Data_EditPalet(double c1, double c2, double dxOrigine, double dyOrigine,
                                       bool invertY, double unite) {
  Guarded("Objet_Texture:Lit_Data_EditPalet", [&] {
    const Edit_Palette& p = Edit_Palette::Current();
    // All shifts are computed before the first Deplace, since that changes the corners they are
    // measured from.
    const auto s = Typed_Shifts(c1, c2, dxOrigine, dyOrigine, invertY, unite);
    if (EditPaletteValues::InReach(
            {Min_x + s[0] + s[2], Max_x + s[0] + s[2], Min_y + s[1] + s[3], Max_y + s[1] + s[3]})) {
      // Empty fields make no call, so a locked object doesn't beep for them.
      if (!p.EditField1.Text.isEmpty()) Deplace(s[0], 0);
      if (!p.EditField2.Text.isEmpty()) Deplace(0, s[1]);
      if (!p.EditField3.Text.isEmpty()) Deplace(s[2], 0);
      if (!p.EditField4.Text.isEmpty()) Deplace(0, s[3]);
    }
    // The scale is taken on its own, even when the typed position was out of reach.
    if (p.Fl_Echelle_Change) Ech_Obj = p.Echelle_Lue(Ech_Obj);
  });
}

void Objet_Dessin::Keep_FillStrokes(const CheckedArray<TLine>* segments) {
  // Fewer than two segments, or none given, drops the kept strokes.
  if (segments && segments->Count() >= 2) {
    const Ref<Objet_Texture> strokes = Objet_Dessin::Make<Objet_Texture>(nullptr);
    strokes->Ep_Trait = ep_Hatch();
    strokes->Ech_Obj = Ech_Obj;
    strokes->Num_Layer = Num_Layer;
    strokes->CLine = CLine;
    strokes->TrLine = TrLine;
    strokes->hexColorLine = hexColorLine;
    const std::size_t ends = 2 * static_cast<std::size_t>(segments->Count());
    strokes->Tabx.vec().reserve(ends);
    strokes->Taby.vec().reserve(ends);
    // Each segment adds its two ends in a row, the pairing by index that Clic_On reads.
    for (const TLine& s : *segments) {
      strokes->Tabx.Append(s.Pt1X);
      strokes->Tabx.Append(s.Pt2X);
      strokes->Taby.Append(s.Pt1Y);
      strokes->Taby.Append(s.Pt2Y);
    }
    Set_mObj_Texture(strokes);
  } else {
    Set_mObj_Texture(nullptr);
  }
  // Reached from both branches, so having no strokes counts as up to date too. The current bounds
  // are handed over as the base for the strokes.
  fillStrokesStale_ = false;
  Set_StrokeBase(Min_x, Min_y, Max_x, Max_y);
}
