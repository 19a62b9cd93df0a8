/*
 * Turns the dimension options typed in the window into the stored dimension style, and draws the
 * pictures shown beside them. Small static rules translate between control rows or texts and
 * stored codes; PushButton1_Pressed applies them to the default style in Module1 and ends by
 * having the front drawing take that style over. Which fields mean what depends on tool_, tested
 * through Has. A popup left at -1 writes nothing of its own. The painting functions share
 * Walkable, which decides whether a dash pattern can be drawn as dashes.
 */
#include "document/DialogPrefCotes.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "core/Attribut_Palette.h"
#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/DialogFontSize.h"
#include "document/WDessin.h"
#include "objects/ArrowDrawing.h"
#include "platform/DashWalk.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

constexpr double kPrefHalfTurn = 3.141592653589793;
// Menu pictures are drawn at two pixels a point.
constexpr int kPrefIconScale = 2;

QColor PrefInk() { return Module1::g_IsDarkMode ? Module1::white : Module1::black; }

// Indexed by the row of the unit popup. UnitCode and UnitRow read the table in opposite
// directions, so a change of order here must match the order of the rows.
constexpr double kUnitCodes[9] = {0.001, 1, 100, 1000, -1, -2, -3, -4, -5};

}  // namespace

DialogPrefCotes::DialogPrefCotes()
    : ModalPrompt({.name = "DialogPrefCotes",
                   .title = Translation::dc_Preferencesdimensions(),
                   .size = {280, 468},
                   .minimizeButton = false,
                   .opening = {Step::PlaceNearTools, Step::ExchangeButtons, Step::AdaptPopups,
                               Step::Scale, Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {47, 435, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {163, 435, 70, 20}}) {}

// The result refers to the live style, not to a copy: writing through it would change the drawing
// or the default at once.
Data_Cote& DialogPrefCotes::Shown() {
  if (WDessin* front = Module1::Activ_FDessin) return *front->file.w_Data_Cote;
  return *Module1::g_Data_Cote;
}

Tool::Id DialogPrefCotes::CurrentTool() {
  return Module1::mTools_Palette ? Module1::mTools_Palette->Tool_Selected : Tool::Arrow;
}

std::int64_t DialogPrefCotes::LengthRule(const QString& text, std::int64_t kept,
                                         TypedReading& typed) {
  // The magnitude is taken before the fraction is cut off, so a reading of -12.7 gives 12.
  return Numbers::ToInt64(std::fabs(typed.Leading(text, static_cast<double>(kept))));
}

double DialogPrefCotes::ThicknessRule(const QString& text, double kept, TypedReading& typed) {
  return std::fabs(typed.Whole(text, kept).value_or(0));
}

std::int64_t DialogPrefCotes::StyleCode(const std::array<bool, 3>& pressed) {
  // The codes add up to a different sum for each combination, so the buttons can be told back from
  // it: bold and italic give 5, italic and underline 7, all three 9.
  std::int64_t code = 0;
  if (pressed[0]) code = 2;
  if (pressed[1]) code += 3;
  if (pressed[2]) code += 4;
  return code;
}

double DialogPrefCotes::UnitCode(int row) {
  // Callers check the row first, since a popup with no row chosen holds -1 and would throw here.
  if (row < 0 || row > 8) throw OutOfBoundsException();
  return kUnitCodes[row];
}

int DialogPrefCotes::UnitRow(double code) {
  // The comparison is exact, which works for codes that were stored from this same table.
  for (int r = 0; r < 9; ++r)
    if (kUnitCodes[r] == code) return r;
  return -1;
}

int DialogPrefCotes::FractionRow(std::int64_t denominator) {
  // The denominator doubles with each row, from 4 at row 1 to 512 at row 8; 16 gives row 3. OK
  // goes the other way with 2 shifted left by the row.
  std::int64_t d = 4;
  for (int row = 1; row <= 8; ++row, d *= 2)
    if (denominator == d) return row;
  return 0;
}

bool DialogPrefCotes::Walkable(const CheckedArray<double>& values, double unit) {
  const long n = values.Count();
  // Values go in pairs, a dash then a gap, so an odd count or an empty pattern is refused.
  if (n < 2 || n % 2 != 0) return false;
  for (long k = 0; k < n; k += 2) {
    const double d = values[k] * unit;
    const double gap = values[k + 1] * unit;
    if (!std::isfinite(d) || !std::isfinite(gap) || d < 0 || gap < 0) return false;
    // From a whole pixel, a step moves on by the whole parts of its lengths.
    if (std::trunc(d) + std::trunc(gap) < 1) return false;
  }
  return true;
}

QImage DialogPrefCotes::DashIcon(const CheckedArray<double>& values) {
  return Attribut_Palette::DashIcon(Walkable(values, kPrefIconScale) ? values
                                                                     : CheckedArray<double>());
}

void DialogPrefCotes::PaintArrows(Graphics& g, const TArrow& head, double w, double h) {
  g.SetColor(PrefInk());
  g.DrawLine(10, h / 2, w - 10, h / 2);
  ArrowDrawing::Draw_Arrow(head, &g, 10, h / 2, 1, 0, 1, 7, QString(), 100);
  // The same head turned by half a turn, so that it points outwards at the right end.
  ArrowDrawing::Draw_Arrow(head, &g, w - 10, h / 2, 1, kPrefHalfTurn, 1, 7, QString(), 100);
}

void DialogPrefCotes::PaintSketch(Graphics& g, Tool::Id tool, double c) {
  g.SetColor(PrefInk());
  auto line = [&](double x1, double y1, double x2, double y2) {
    g.DrawLine(x1 * c, y1 * c, x2 * c, y2 * c);
  };
  const bool radius = Tool::Has(tool, Tool::DimensionsRadius);
  // Tools that are neither radius nor diameter get the rectangle with its two witness lines and
  // leave early.
  if (!radius && !Tool::Has(tool, Tool::DimensionsDiameter)) {
    g.DrawRectangle(18 * c, 77 * c, 127 * c, 43 * c);
    line(18, 14, 18, 55);
    line(145, 14, 145, 55);
    line(18, 25, 145, 25);
    return;
  }
  // The oval's centre is (60, 89), which is also the middle of the diameter line from (32, 117) to
  // (88, 61). Both figures then share the leader that leaves the circle at (88, 61).
  g.DrawOval(20 * c, 49 * c, 80 * c, 80 * c);
  if (radius) {
    line(60, 87, 88, 61);
  } else {
    line(32, 117, 88, 61);
    line(32, 112.5, 32, 120.5);
  }
  line(88, 61, 102, 47);
  line(102, 47, 118, 47);
  line(88, 57.5, 88, 65.5);
}

void DialogPrefCotes::PushButton1_Pressed() {
  IsOK = true;
  const Controls& c = controls;
  Data_Cote& d = *Module1::g_Data_Cote;
  TypedReading typed;
  d.Cote_L3 = LengthRule(c.EditField3, d.Cote_L3, typed);
  d.Cote_LineSize = ThicknessRule(c.EditField4, d.Cote_LineSize, typed);
  // From here on the radio and check boxes are taken as they stand, while popups are tested for a
  // chosen row first.
  d.Cote_L2Fixed = c.RadioButton1;
  if (Has(Tool::DimensionsAngle))
    d.Angle_AfficheU = c.CheckBox1;
  else
    d.Cote_AfficheU = c.CheckBox1;
  // A row the user picked wins. With none, a unit that has no row in the table is written back
  // from unitKept_ rather than lost.
  if (c.PopupMenu1 >= 0 && c.PopupMenu1 <= 8)
    d.Cote_Unite = UnitCode(c.PopupMenu1);
  else if (unitKept_)
    d.Cote_Unite = *unitKept_;
  if (c.PopupMenu2 >= 0) d.Cote_Nb_virgule = c.PopupMenu2;
  if (c.PopupFraction >= 0) d.Cote_Frac_Denominator = std::int64_t{2} << c.PopupFraction;
  if (!c.PopupMenu3.isNull()) d.Cote_TextFont = c.PopupMenu3;
  d.Cote_TextSize = LTextSize;
  // The second tolerance counts only when the first is on. One tolerance leaves the second text as
  // stored; none clears both texts.
  if (c.CheckBox2) {
    d.Cote_Tolerance = 1;
    d.Cote_Tolerance_String1 = c.EditField5;
    if (c.CheckBox3) {
      d.Cote_Tolerance = 2;
      d.Cote_Tolerance_String2 = c.EditField6;
    }
  } else {
    d.Cote_Tolerance = 0;
    d.Cote_Tolerance_String1.clear();
    d.Cote_Tolerance_String2.clear();
  }
  d.Cote_Flag_nozero = c.CheckBox6;
  d.Cote_Flag_Tournetexte = c.CheckBox4;
  if (lArrow) d.Cote_Fleche->Affecte_avec(lArrow);
  // Angle units are stored from 1 while rows start at 0.
  if (c.PopupUnitAngle >= 0) d.Angle_Unite = c.PopupUnitAngle + 1;
  if (c.PopupAccurAngle >= 0) d.Angle_Nb_virgule = c.PopupAccurAngle;
  d.Cote_Option1 = StyleCode(c.BevelButtonStyle);
  if (c.PopupPositionText >= 0) d.Cote_Text_Pos = c.PopupPositionText;
  // EditField1 and EditField2 change meaning with the tool: for a radius or diameter they are L4
  // and the added text, otherwise the lengths L1 and L2.
  if (Has(Tool::DimensionsRadius) || Has(Tool::DimensionsDiameter)) {
    d.Cote_L4 = LengthRule(c.EditField1, d.Cote_L4, typed);
    d.Cote_Flag_RD_G = c.RadioButton3;
    (Has(Tool::DimensionsRadius) ? d.Cote_AdText_R : d.Cote_AdText_D) = c.EditField2;
  } else {
    d.Cote_L1 = LengthRule(c.EditField1, d.Cote_L1, typed);
    d.Cote_L2 = LengthRule(c.EditField2, d.Cote_L2, typed);
  }
  if (lPointille) d.mPointille->Affecte_avec(*lPointille);
  // Comes last, because the front drawing must take over the style after every value has been
  // written.
  if (WDessin* front = Module1::Activ_FDessin) front->Init_Data_Cote();
}

// The dash pictures follow the interface's walk along a dash pattern.

void DialogPrefCotes::PaintDashes(Graphics& g, const TPointille& pattern, double w, double h) {
  // The pattern runs between margins of 7, and the grey frame is drawn last so that no dash covers
  // it.
  const double right = w - 7;
  const double y = h / 2;
  g.ClearRectangle(0, 0, w, h);
  g.SetColor(PrefInk());
  if (pattern.Longueur() == 0 || !Walkable(pattern.valeurs, 1))
    g.DrawLine(7, y, right, y);
  else
    DashWalk::Draw(g, pattern.valeurs, 7, right, 1, y);
  g.SetColor(Module1::grey);
  g.DrawRectangle(0, 0, w, h);
}
