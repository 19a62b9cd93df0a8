/*
 * Turns typed text into checked numbers and angles, and turns a described shape into an object of
 * the drawing. Reader methods share a sticky failed flag: once it is set, Evaluated and Number
 * return 0 without parsing, so a caller can read several fields and test the flag once. UnitsOf
 * supplies the scale, angle unit and axis direction that those readings depend on. A style starts
 * from PaletteStyle and is then adjusted by the Type functions. Make adds the shape inside one
 * DocumentEdit, withdraws it if it has no size, and optionally places and selects it.
 */
#include "document/CommandRules.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace CommandRules {

namespace {

// Beyond this an angle is first reduced to one turn: the rules' loops add
// or take one turn at a time.
constexpr double kHugeCommandAngle = 1e6;

// fmod keeps the sign, so a negative angle still needs the callers' loops: -1000090 with a turn of
// 360 gives -10, which ArcAngles then raises to 350.
double ReducedTurns(double angle, double turn) {
  return std::abs(angle) > kHugeCommandAngle ? std::fmod(angle, turn) : angle;
}

}  // namespace

Units UnitsOf(const WDessin& w) {
  const Data_Prefs& p = *w.file.w_Data_Prefs;
  Units u;
  Module1::Calcul_Coef_Ech_LUnite(u.coef, u.factor, p.unite, p.echelle, true);
  u.unitCode = Numbers::ToInt64(p.unite);
  u.angleUnit = p.unite_Angle;
  u.invertY = p.fl_invert_Y_axis;
  u.originX = w.display.dx_origine;
  u.originY = w.display.dy_origine;
  return u;
}

bool NamesNonFinite(const QString& text) {
  // The lookbehind lets these letters pass inside a longer word but not after a digit, so "2nan"
  // is caught here.
  static const QRegularExpression word(QStringLiteral("(?<![a-z])(nan|inf)"),
                                       QRegularExpression::CaseInsensitiveOption);
  if (word.match(text).hasMatch()) return true;
  static const QRegularExpression literal(
      QStringLiteral("(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"));
  for (auto it = literal.globalMatch(text); it.hasNext();) {
    // Signs are left out of the match because from_chars refuses a leading plus. "1e999" is
    // therefore reported, while "1e-999" is let through.
    const QByteArray digits = it.next().captured(0).toLatin1();
    double value = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Too small is a tiny number (0 is its nearest); too large has no value.
    if (r.ec == std::errc::result_out_of_range && !digits.contains("e-") && !digits.contains("E-"))
      return true;
  }
  return false;
}

// Only an exponent's e is accepted: "2.5e-3" and "2.e3" pass, while "2e", "e5" and ".e3" do not.
bool HasStrayLetter(const QString& text) {
  const auto digit = [&](qsizetype k) { return k >= 0 && k < text.size() && text[k].isDigit(); };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!text[i].isLetter()) continue;
    if (text[i] == 'e' || text[i] == 'E') {
      // Right after a mantissa's digits (or its point) and before the
      // exponent's digits, with at most a sign between.
      qsizetype m = i - 1;
      if (m >= 0 && text[m] == '.') --m;
      qsizetype k = i + 1;
      if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
      if (digit(m) && digit(k)) continue;
    }
    return true;
  }
  return false;
}

double Reader::Evaluated(const QString& text, double offset) {
  if (failed) return 0;
  if (NamesNonFinite(text) || HasStrayLetter(text)) {
    failed = true;
    return 0;
  }
  const std::optional<double> v =
      Module1::Evalue_Str_Finite(0, text, units.coef, units.factor, offset, units.unitCode);
  if (!v) {
    // Only a refusal by the evaluator sets beeped as well; text rejected by the checks above sets
    // failed alone.
    failed = beeped = true;
    return 0;
  }
  return *v;
}

double Reader::Radius(const QString& text) { return std::abs(Evaluated(text, 0)); }

double Reader::Number(const QString& text) {
  if (failed) return 0;
  if (NamesNonFinite(text) || HasStrayLetter(text)) {
    failed = true;
    return 0;
  }
  // Read as every typed number is: "2,5" is 2.5 whatever the region; one
  // that could be read two ways makes nothing.
  const std::optional<double> v = Numbers::ValTyped(text);
  if (!v) failed = true;
  return v.value_or(0);
}

// Angle unit 1 is taken as typed and the others are divided by kDegree, the reverse of ArcAngles,
// which works in degrees.
double Reader::LineAngle(const QString& text) {
  double a = Number(text);
  if (units.angleUnit > 1) {
    // Unit 3 has 200 to the half turn, so 100 becomes 90 before the division below.
    if (units.angleUnit == 3) a = 180 * a / 200;
    a = a / kDegree;
  }
  // This must come before the loop: adding a turn to minus infinity leaves it unchanged, so the
  // loop would never end.
  RequireFinite({a});
  if (failed) return 0;
  a = ReducedTurns(a, kTurn);
  while (a < 0) a = a + kTurn;
  if (units.invertY) a = kTurn - a;
  return a;
}

// The sweep keeps its sign, which gives the arc's direction, and ends between -360 and 360; a
// typed 360 stays a full circle and 450 becomes 90. After a failure both outputs are left
// unnormalised, so failed must be tested before using them.
void Reader::ArcAngles(const QString& startText, const QString& sweepText, double& start,
                       double& sweep) {
  start = Number(startText);
  sweep = Number(sweepText);
  if (units.angleUnit == 1) {
    start = kDegree * start;
    sweep = kDegree * sweep;
  } else if (units.angleUnit == 3) {
    start = 180 * start / 200;
    sweep = 180 * sweep / 200;
  }
  RequireFinite({start, sweep});
  if (failed) return;
  start = ReducedTurns(start, 360);
  sweep = ReducedTurns(sweep, 360);
  while (start < 0) start = start + 360;
  // Mirroring the axis also reverses the direction of travel: start 30 with sweep 90 becomes start
  // 330 with sweep -90.
  if (units.invertY) {
    start = 360 - start;
    sweep = -sweep;
  }
  while (sweep > 360) sweep = sweep - 360;
  while (sweep < -360) sweep = sweep + 360;
}

void Reader::RequireFinite(std::initializer_list<double> values) {
  for (const double v : values)
    if (!std::isfinite(v)) failed = true;
}

void Reader::RequireWithinReach(std::initializer_list<double> coordinates) {
  for (const double v : coordinates)
    if (!Geometrie::Within_Reach(v)) failed = true;
}

ObjectStyle PaletteStyle() {
  const Attribut_Palette& pal = Attribut_Palette::Current();
  ObjectStyle style;
  style.width = pal.LSize;
  style.lineColour = pal.LColor;
  style.lineHex = pal.hexColorLine;
  style.fillColour = 0;
  style.fillHex = pal.hexColorBack;
  style.filled = false;
  style.lineOpacity = 100;
  style.fillOpacity = 100;
  return style;
}

void TypeWidth(ObjectStyle& style, double width) { style.width = std::clamp(width, 0.0, 1000.0); }

namespace {

// The fallback of -1 lies outside the table, so a colour that yields it is refused.
bool InColourTable(double colour) {
  const std::int64_t c = Numbers::RoundToInt64(colour, -1);
  return c >= 0 && c <= Module1::mColors.LastIndex();
}

}  // namespace

// A number outside the table leaves the line colour already in the style.
void TypeLineColour(ObjectStyle& style, double colour) {
  if (InColourTable(colour)) style.lineColour = Numbers::RoundToInt64(colour);
}

// Unlike the line colour, a number outside the table falls back to the palette's fill colour, and
// the shape becomes filled either way.
void TypeFillColour(ObjectStyle& style, double colour) {
  style.fillColour =
      InColourTable(colour) ? Numbers::RoundToInt64(colour) : Attribut_Palette::Current().FColor;
  style.filled = true;
}

void AbandonCreation(WDessin& w) {
  if (w.ObjetsHierarchises() < w.Dim_Liste) w.Cancel_Construction();
}

bool Make(WDessin& w, const NewShape& s, bool place) {
  return Guarded("WDessin:Make_TypedShape", false, [&] {
    DocumentEdit edit(w);
    // The Add calls' results are not used; growth of the list is what shows that a shape was made.
    const std::int64_t before = w.Dim_Liste;
    switch (s.kind) {
      case NewShape::Line: w.Add_Line(s.x1, s.y1, s.x2, s.y2, s.style); break;
      case NewShape::Rect: w.Add_Rect(s.x1, s.y1, s.x2, s.y2, s.style); break;
      case NewShape::RRect: w.Add_RRect(s.x1, s.y1, s.x2, s.y2, s.diam1, s.diam2, s.style); break;
      case NewShape::Oval: w.Add_Oval(s.x1, s.y1, s.x2, s.y2, s.style); break;
      case NewShape::Arc:
        w.Add_Arc(s.x1, s.y1, s.radius, s.radius, s.start, s.sweep, s.style);
        break;
      case NewShape::Text: {
        TextFormat format;
        format.size = std::clamp(s.textSize, 1.0, 1000.0);
        format.font = w.file.w_Data_Prefs->s_DFName;
        w.Add_String(s.word, s.x1, s.y1, format, s.style);
        break;
      }
    }
    if (w.Dim_Liste == before) {
      edit.No_Step();
      return false;
    }
    // A shape of zero size would stay outside every layer: it is not made.
    if (w.Liste_Objet[w.Dim_Liste]->Taille_Nulle()) {
      // Cutting the list back to its earlier length removes the rejected shape, and the edit then
      // leaves no step. The gesture point below stays as it was.
      edit.Resize_List(before);
      edit.Objects_Changed();
      edit.No_Step();
      return false;
    }
    w.gesture.Firstx = s.nextX;
    w.gesture.Firsty = s.nextY;
    // A script's run adopts the shape with the rest of what it made.
    if (!place) return true;
    const Ref<Objet_Dessin> obj = w.Liste_Objet[w.Dim_Liste];
    w.Deselect_All(false);
    obj->isSelected = true;
    w.Hierarchise_Objets(w.Dim_Liste);
    edit.Objects_Changed();
    // Read after Hierarchise_Objets so that the layer's count includes the new shape, taken as its
    // last: first object 5 and count 3 select index 7.
    const Layer& active = *w.drawing.Tab_Layers[w.drawing.Actif_Layer];
    edit.Resize_Selection(1);
    edit.Select_At(1, active.first_object + active.nombre_object - 1);
    edit.Selection_Changed();
    w.Show_Last_Selected();
    w.gesture.Num_Displayed = w.NbSelected;
    Edit_Palette::Current().Update_NbSelected(w.gesture.Num_Displayed, w.NbSelected);
    return true;
  });
}

}  // namespace CommandRules
