/*
 * Runs the preferences window as a set of named controls held in memory, with the real window
 * reached only through the optional callbacks in links. Event_Opening copies the settings of the
 * front drawing, or of the application without one, into working objects, then shows them in the
 * controls. SetValue and SetRow store a new state and call Changed, which passes it to the handler
 * of that name; Press does the same for clicks. The handlers mostly edit the working objects, and
 * since filling the controls runs them too, they must cope with being called during opening.
 */
#include "document/DialogPrefNew.h"

#include <QtCore/QLocale>
#include <QtGui/QColor>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Module1_ColorMenu.h"
#include "core/Module1_Colors.h"
#include "core/Module1_LineStyle.h"
#include "core/TArrow.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

DialogPrefNew::DialogPrefNew() = default;
DialogPrefNew::~DialogPrefNew() = default;

// --- The controls ---------------------------------------------------------------

void DialogPrefNew::Register(Control c) {
  // Each control lives on the heap, so the pointers kept in byName_ stay good while controls_
  // grows. The map entry is written before the move, which empties owned. Registering the same
  // name and index twice makes lookups find the newer control.
  auto owned = std::make_unique<Control>(std::move(c));
  byName_[{owned->name, owned->index}] = owned.get();
  controls_.push_back(std::move(owned));
}

DialogPrefNew::Control& DialogPrefNew::C(const QString& name, int index) {
  const auto it = byName_.find({name, index});
  // An unknown name throws instead of creating an empty entry, so a mistyped name shows at once.
  // Code that deals with a control that may be absent asks Has first.
  if (it == byName_.end())
    throw std::out_of_range("DialogPrefNew has no control " + name.toStdString() + " " +
                            std::to_string(index));
  return *it->second;
}

const DialogPrefNew::Control& DialogPrefNew::C(const QString& name, int index) const {
  return const_cast<DialogPrefNew*>(this)->C(name, index);
}

bool DialogPrefNew::Has(const QString& name, int index) const {
  return byName_.count({name, index}) != 0;
}

void DialogPrefNew::SetValue(Control& c, bool v) {
  // The group is made of the radio buttons with the same parent. The others go off without their
  // handlers being run, and setting a button to false turns no other one on.
  if (c.kind == Control::Kind::RadioButton && v) {
    // Turning one radio button on turns the others of its group off.
    for (const auto& other : controls_)
      if (other.get() != &c && other->kind == Control::Kind::RadioButton &&
          other->parent == c.parent)
        other->value = false;
  }
  c.value = v;
  // Called even when the value is the same as before, so a handler must give the same result when
  // run twice.
  Changed(c);
}

void DialogPrefNew::SetRow(Control& c, int row) {
  c.row = row;
  Changed(c);
}

void DialogPrefNew::SetText(Control& c, const QString& text) {
  c.text = text;
  if (c.kind == Control::Kind::Label) c.caption = text;
  // Setting a text only repaints; no change handler runs, unlike SetValue and SetRow.
  Repaint(c.name, c.index);
}

void DialogPrefNew::Repaint(const QString& name, int index) {
  // A name or index without a control is ignored here, so callers may pass an index worked out
  // from a stored code without checking it.
  if (links.Repaint && Has(name, index)) links.Repaint(C(name, index));
}

// The change events of the controls that have a handler.
void DialogPrefNew::Changed(Control& c) {
  // Handlers are found by name alone, so all the controls of an indexed set share one. A handler
  // may set other controls and so come back in here; the tool check boxes need fl_update_CB_Tools
  // to stop that going round.
  const QString& n = c.name;
  if (n == "PopupMenu1")
    PopupMenu1_SelectionChanged();
  else if (n == "PopupMenu2")
    PopupMenu2_SelectionChanged();
  else if (n == "PopupMenu3")
    PopupMenu3_SelectionChanged();
  else if (n == "PopUpFraction")
    PopUpFraction_SelectionChanged();
  else if (n == "CheckBox_Tools")
    CheckBox_Tools_ValueChanged(c);
  else if (n == "CheckBox_All")
    CheckBox_All_ValueChanged();
  else if (n == "CheckBox10")
    CheckBox10_ValueChanged();
  else if (n == "RadioButton5")
    RadioButton5_ValueChanged();
  else if (n == "RadioButton6")
    RadioButton6_ValueChanged();
  else if (n == "PopupMenu4")
    PopupMenu4_SelectionChanged();
  else if (n == "PopupMenu7")
    PopupMenu7_SelectionChanged();
  else if (n == "CheckBox4")
    CheckBox4_ValueChanged();
  else if (n == "CheckBox5")
    CheckBox5_ValueChanged();
  else if (n == "PopupUnitAngle")
    PopupUnitAngle_SelectionChanged();
  // The control is repainted after its handler, so it shows whatever the handler changed.
  if (links.Repaint) links.Repaint(c);
}

void DialogPrefNew::Press(Control& c, bool up) {
  // The up argument matters only to UpDownArrows1, where it tells the upper half from the lower.
  const QString& n = c.name;
  if (n == "PushButton1")
    PushButton1_Pressed();
  else if (n == "PushButton2")
    PushButton2_Pressed();
  else if (n == "CanvasLineCap")
    CanvasLineCap_MouseDown(c);
  else if (n == "CanvasJoin")
    CanvasJoin_MouseDown(c);
  else if (n == "Color_Grid")
    Color_Grid_MouseDown();
  else if (n == "Color_Cross_Hair")
    Color_Cross_Hair_MouseDown();
  else if (n == "CArrows")
    CArrows_MouseDown();
  else if (n == "BevelButtonStyle")
    BevelButtonStyle_Action(c);
  else if (n == "UpDownArrows1")
    up ? UpDownArrows1_UpPressed() : UpDownArrows1_DownPressed();
}

// --- Tables -------------------------------------------------------------------------

namespace {

// One code for each row of the unit popup. The suffixes in UnitSuffix follow the same order, so
// the two tables must change together: code 100 is row 2, whose suffix is " cm".
constexpr double kPrefNewUnitCodes[9] = {0.001, 1, 100, 1000, -1, -2, -3, -4, -5};

}  // namespace

int DialogPrefNew::UnitRow(double unit) {
  for (int i = 0; i < 9; ++i)
    if (kPrefNewUnitCodes[i] == unit) return i;
  return -1;
}

// The row is not checked, so callers must keep it between 0 and 8.
double DialogPrefNew::UnitOfRow(int row) { return kPrefNewUnitCodes[row]; }

QString DialogPrefNew::UnitSuffix(double unit) {
  static const char* const suffixes[9] = {" km", " m",  " cm", " mm", " pixel",
                                          " ft", " in", " ft", " in"};
  const int row = UnitRow(unit);
  // A unit that is not in the table gets an empty suffix.
  return row < 0 ? QString() : QString::fromLatin1(suffixes[row]);
}

int DialogPrefNew::FractionRow(std::int64_t denominator) {
  // Row r stands for 2 to the power r + 1, so 16 is row 3. Any denominator outside 4 to 512 gives
  // row 0, which PopUpFraction_SelectionChanged reads as 2.
  for (int row = 1; row <= 8; ++row)
    if (denominator == (std::int64_t{1} << (row + 1))) return row;
  return 0;
}

QString DialogPrefNew::DecimalText(double v) {
  // Zero must leave here, since its logarithm below is not finite.
  if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
  // Six significant digits, the whole part always in full: a length taken
  // to another unit (10 cm in inches, a grid step in feet) would otherwise
  // fill the narrow field with a tail of digits that says nothing. A field
  // left as shown keeps its stored value, so nothing is lost to the rounding.
  // Shown with the user's decimal sign, as every number the palettes and
  // dialogs show; read back as every typed number is.
  const int whole = static_cast<int>(std::floor(std::log10(std::abs(v)))) + 1;
  // For 3.93700787 the whole part has 1 digit, which leaves 5 decimals: "3.93701". For 0.0254 the
  // count is -1, giving 7 decimals, later trimmed to "0.0254". For 1234567 the result would be -1
  // decimals, so the clamp makes it 0 and the number stays in full.
  QString s = QString::number(v, 'f', std::clamp(6 - whole, 0, 15));
  // Zeros are trimmed only after a decimal point; without this test 100 would become "1".
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  // A tiny negative value rounds to zeros and keeps its sign, which leaves "-0" after the
  // trimming.
  if (s == QLatin1String("-0")) return QStringLiteral("0");
  // The local decimal sign goes in last, because the trimming above looks for a point.
  return s.replace('.', QLocale().decimalPoint());
}

// --- Opening ------------------------------------------------------------------------

void DialogPrefNew::Event_Opening() {
  using namespace Module1;
  WDessin* front = Activ_FDessin;
  // New working objects at each opening, so nothing of an earlier, cancelled session comes back.
  m_Data_Prefs = Ref<Data_Prefs>::make();
  m_Data_Cote = Ref<Data_Cote>::make();
  if (front) {
    m_Data_Prefs->Affecte(*front->file.w_Data_Prefs);
    m_Data_Cote->Affecte(*front->file.w_Data_Cote);
  } else {
    m_Data_Prefs->Affecte(*g_Data_Prefs);
    m_Data_Cote->Affecte(*g_Data_Cote);
  }
  const double angleUnit = m_Data_Prefs->unite_Angle;
  if (angleUnit == 1)
    C("GroupBox4").caption = Translation::dc_Anglesinradians();
  else if (angleUnit == 2)
    C("GroupBox4").caption = Translation::dc_Anglesindegres();
  else if (angleUnit == 3)
    C("GroupBox4").caption = Translation::dc_Anglesingrades();
  // Needed before Affiche_Donnees_Angles, which multiplies the stored angles by it.
  Coef_UAngle = calc_CoefUAngle(Numbers::ToInt64(angleUnit));
  lArrowCote = Ref<TArrow>::make();
  Affiche_Donnees_Angles();
  for (const QString& name : fontFNamesAvailable) C("PopupMenu6").rows.append(name);
  Affiche_Donnees_Cotations(*m_Data_Cote);
  if (front) {
    m_mode_display = front->file.w_mode_display;
    lLineCap = front->file.w_LineCap;
    lLineJoin = front->file.w_LineJoin;
  } else {
    // With no drawing open the settings can only be the defaults, so the box is ticked and locked.
    // Its value is set directly and no handler runs.
    Control& box = C("CheckBox_defaultPrefs");
    box.value = true;
    box.enabled = false;
    m_mode_display = g_mode_display;
  }
  // Set before Affiche_Donnees_Generales, which writes it into Label33, just as m_mode_display
  // must be ready for its row there.
  L_Transparency = Pallet_Tranparency;
  Affiche_Donnees_Generales();
  fl_update_CB_Tools = true;
  // Runs CheckBox10's handler, which writes the same value back to Module1.
  SetValue(C("CheckBox10"), fl_SelectOneTime);
}

void DialogPrefNew::Affiche_Donnees_Angles() {
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  // A table from a damaged file may hold more than the nine fields.
  for (long i = 0; i <= table.LastIndex() && i < 9; ++i) {
    Control& field = C("EditAngle", static_cast<int>(i));
    field.text = DecimalText(table[i] * Coef_UAngle);
    // The text as first written is kept beside the editable one, so that a field the user left
    // alone can be told from one that was changed.
    field.shownText = field.text;
    field.filled = true;
  }
}

void DialogPrefNew::ShowLength(Control& field, double points, double c, double f) {
  const Data_Prefs& p = *m_Data_Prefs;
  // The stored length becomes the shown one through the two factors from Calcul_Coef_Ech_LUnite,
  // which must have been worked out for the same unit and scale.
  const double shown = points * c * f;
  // Codes above -4 are written as decimals; -4 and -5 are written as fractions, with the last
  // argument telling them apart. Any other code leaves the field as it was, neither filled nor
  // repainted.
  if (p.unite > -4)
    field.text = DecimalText(shown);
  else if (p.unite == -4)
    field.text = Module1::DecimalToFractionalFeet(shown, p.frac_Denominator, false);
  else if (p.unite == -5)
    field.text = Module1::DecimalToFractionalFeet(shown, p.frac_Denominator, true);
  else
    return;
  field.shownText = field.text;
  field.filled = true;
  if (links.Repaint) links.Repaint(field);
}

// The grid spacings in the working copy's unit, as the snap step.
void DialogPrefNew::ShowGridLengths() {
  const Data_Prefs& p = *m_Data_Prefs;
  double c = 0, f = 0;
  Module1::Calcul_Coef_Ech_LUnite(c, f, p.unite, p.echelle, false);
  ShowLength(C("Edit_Grid_X"), p.grid_X, c, f);
  ShowLength(C("Edit_Grid_Y"), p.grid_Y, c, f);
}

void DialogPrefNew::Affiche_Donnees_Generales() {
  using namespace Module1;
  // A reference to the working copy, not a snapshot: the handlers run by the calls below write to
  // the same object, and later lines read what they left.
  const Data_Prefs& p = *m_Data_Prefs;
  auto tick = [&](const char* name, bool v) { SetValue(C(name), v); };
  // For text fields, which have no handler to run: the text is set, remembered as shown and marked
  // as filled.
  auto write = [&](const char* name, const QString& text) {
    Control& field = C(name);
    SetText(field, text);
    field.shownText = text;
    field.filled = true;
  };
  tick("CheckBox1", p.fl_Affiche_Unite);
  tick("CheckBox8", fl_AntiAliasing);
  SetText(C("Label33"), DecimalText(std::round(L_Transparency * 10) / 10));
  tick("CheckBox_Rulers", p.fl_Rulers);
  tick("CheckBox_Grid", p.fl_Grid_visible);
  tick("CheckBox_Dotted_Grid", p.fl_Grid_dotted);
  tick("CheckBox_Iso_Grid", p.fl_Grid_Isometric);
  write("Edit_Grid_Div", QString::number(p.grid_Divisions));
  tick("CheckBox_LongCross", p.fl_LongCrossHair);
  tick("CheckBox_Dotted_Cross_Hair", p.fl_Dotted_LongCrossHair);
  tick("CheckBox_HelpTags", fl_HelpTags);
  SetText(C("Label6"), UnitSuffix(p.unite));
  SetText(C("Label23"), UnitSuffix(p.unite));
  tick("CheckBox2", p.fl_DessinePage);
  tick("CheckBox9", p.fl_PeriodicSave);
  // Selecting the row runs PopupMenu1_SelectionChanged, which swaps the decimals and fraction
  // popups, writes the lengths and may raise a snap step that is too small. A unit without a row
  // skips all of that.
  if (const int row = UnitRow(p.unite); row >= 0) SetRow(C("PopupMenu1"), row);
  // A number of decimals outside 0 to 6 has no row, so the popup and the stored value are both
  // left alone.
  if (p.nb_virgule >= 0 && p.nb_virgule <= 6)
    SetRow(C("PopupMenu2"), static_cast<int>(p.nb_virgule));
  // The handler writes the denominator back from the row, so a stored 3, which has no row, becomes
  // 2 in the working copy.
  SetRow(C("PopUpFraction"), FractionRow(p.frac_Denominator));
  if (p.unite_Angle == 1 || p.unite_Angle == 2 || p.unite_Angle == 3)
    SetRow(C("PopupMenu3"), static_cast<int>(p.unite_Angle) - 1);
  double c = 0, f = 0;
  Calcul_Coef_Ech_LUnite(c, f, p.unite, p.echelle, false);
  if (fl_ClicClic) {
    SetValue(C("RadioButton2"), true);
    SetValue(C("RadioButton1"), false);
  } else {
    SetValue(C("RadioButton1"), true);
    SetValue(C("RadioButton2"), false);
  }
  if (p.fl_RoundPen) {
    SetValue(C("RadioButton3"), true);
    SetValue(C("RadioButton4"), false);
  } else {
    SetValue(C("RadioButton4"), true);
    SetValue(C("RadioButton3"), false);
  }
  write("EditField8", QString::number(scrollbarSpeed));
  // Written after the unit and fraction rows are set, so these texts use the denominator the
  // fraction popup has just settled, and a unit that has no row still gets its lengths.
  ShowLength(C("EditField1"), p.pas_Grille, c, f);
  ShowLength(C("Edit_Grid_X"), p.grid_X, c, f);
  ShowLength(C("Edit_Grid_Y"), p.grid_Y, c, f);
  Control& snap = C("EditField1");
  // Selects the snap step from its first character, with a length well beyond what the field
  // holds.
  snap.selStart = 0;
  snap.selLength = 255;
  // A drawing's timer counts in milliseconds and the field in minutes: a period of 300000 shows as
  // 5. Without a drawing the stored time is shown unconverted.
  if (WDessin* front = Activ_FDessin)
    write("EditField9",
          DecimalText(static_cast<double>(front->display.TimerPeriodicSave.Period) / 60 / 1000));
  else
    write("EditField9", QString::number(p.periodicSave_Time));
  tick("CheckBox_auto_retractable", p.fl_auto_retractable);
  tick("CheckBox_zoom_path", p.fl_zoom_lineWidth);
  write("Edit_dim_handles", QString::number(p.dim_handles));
  tick("CheckBox_invert_Y_axis", p.fl_invert_Y_axis);
  tick("CheckBox_AttractionNames", p.fl_AttractionName);
  tick("CheckBox_tools_retractable", fl_tools_retractable);
  tick("CheckBox_Highlight", p.fl_HighlightObjects);
  tick("CheckBox_OptionInCutted", p.fl_Option_InCutted);
  // Each call also brings CheckBox_All up to date, so after the last one it tells whether all
  // forty are ticked.
  for (int i = 0; i < 40; ++i) SetValue(C("CheckBox_Tools", i), p.tools_In_Menu[i].value);
  SetRow(C("RG_mode_display"), static_cast<int>(m_mode_display));
  write("TextField1", DecimalText(coef_DimUI));
}

// --- General tab --------------------------------------------------------------------

void DialogPrefNew::PopupMenu1_SelectionChanged() {
  using namespace Module1;
  Control& units = C("PopupMenu1");
  Control& decimals = C("PopupMenu2");
  Control& fraction = C("PopUpFraction");
  const int row = units.row;
  // The hidden twin waits out of sight; the one in use takes the unit
  // popup's left edge.
  Control& gone = row > 6 ? decimals : fraction;
  Control& shown = row > 6 ? fraction : decimals;
  gone.visible = false;
  gone.bounds.moveLeft(-200);
  shown.bounds.moveLeft(units.bounds.left());
  shown.visible = true;
  Repaint(gone.name);
  Repaint(shown.name);

  Data_Prefs& p = *m_Data_Prefs;
  // The old unit is kept because the test on the dimensions' popup below compares with it after
  // p.unite has changed.
  const double before = p.unite;
  if (row >= 0 && row <= 8) p.unite = UnitOfRow(row);
  // The dimensions' unit follows the drawing's, unless the user chose
  // another for them.
  if (p.unite != before && Has("PopupMenu4")) {
    Control& dimensions = C("PopupMenu4");
    // If both popups stood on row 2 and the drawing goes to row 3, the dimensions go to row 3 as
    // well; if the dimensions stood on row 5, they stay there.
    if (dimensions.row == UnitRow(before) && UnitRow(p.unite) >= 0)
      SetRow(dimensions, UnitRow(p.unite));
  }
  double c = 0, f = 0;
  Calcul_Coef_Ech_LUnite(c, f, p.unite, p.echelle, false);
  // A step that would show as less than 0.0001 in the new unit is raised to one that shows as
  // 0.01. Dividing by both factors undoes the multiplication in ShowLength.
  if (p.pas_Grille * c * f < 0.0001) p.pas_Grille = 0.01 / c / f;
  ShowLength(C("EditField1"), p.pas_Grille, c, f);
  // The grid spacings are read back in the new unit, so they are shown in
  // it too.
  ShowGridLengths();
  SetText(C("Label6"), UnitSuffix(p.unite));
  SetText(C("Label23"), UnitSuffix(p.unite));
}

void DialogPrefNew::PopupMenu2_SelectionChanged() {
  m_Data_Prefs->nb_virgule = C("PopupMenu2").row;
}

void DialogPrefNew::PopupMenu3_SelectionChanged() {
  // Angle units are numbered from 1, rows from 0. The angle fields already on show are not
  // rewritten here.
  m_Data_Prefs->unite_Angle = C("PopupMenu3").row + 1;
}

void DialogPrefNew::PopUpFraction_SelectionChanged() {
  // The inverse of FractionRow: row 0 gives 2, row 3 gives 16.
  m_Data_Prefs->frac_Denominator = Numbers::ToInt64(std::pow(2.0, C("PopUpFraction").row + 1));
}

void DialogPrefNew::UpDownArrows1_DownPressed() {
  // Steps of a tenth with a floor of 0.1. The sum drifts a little in floating point, so the last
  // step sets the limit outright and the label rounds to one decimal.
  if (L_Transparency > 0.2)
    L_Transparency = L_Transparency - 0.1;
  else
    L_Transparency = 0.1;
  SetText(C("Label33"), DecimalText(std::round(L_Transparency * 10) / 10));
}

void DialogPrefNew::UpDownArrows1_UpPressed() {
  // The same at the upper end: from 0.9 upwards a press gives exactly 1.
  if (L_Transparency < 0.9)
    L_Transparency = L_Transparency + 0.1;
  else
    L_Transparency = 1;
  SetText(C("Label33"), DecimalText(std::round(L_Transparency * 10) / 10));
}

// Writes the application's flag at once, not a working copy, so the choice does not wait for OK.
void DialogPrefNew::CheckBox10_ValueChanged() { Module1::fl_SelectOneTime = C("CheckBox10").value; }

// --- Tools menu tab -------------------------------------------------------------

void DialogPrefNew::CheckBox_Tools_Opening(Control& box) {
  // Numbers the boxes that share a caption within their groups: 6 to 9 get 1 to 4, 10 to 13 get 1,
  // 2, 1, 2, and 14 to 21 get 1 to 4 twice, so box 17 gets 4. The number is appended, so this must
  // run once for each box.
  const int i = box.index;
  int rank = 0;
  if (i >= 6 && i <= 9)
    rank = i - 5;
  else if (i >= 10 && i <= 13)
    rank = (i - 10) % 2 + 1;
  else if (i >= 14 && i <= 21)
    rank = (i - 14) % 4 + 1;
  if (rank > 0) box.caption += QStringLiteral(" ") + QString::number(rank);
}

void DialogPrefNew::CheckBox_Tools_ValueChanged(Control&) {
  // "All" says whether every tool is ticked, from the opening on.
  fl_update_CB_Tools = false;
  // While the flag is false, changing CheckBox_All does not spread to the tools. Without it,
  // unticking one tool would untick "All", whose handler would then untick the other thirty-nine.
  bool every = true;
  for (int i = 0; i < 40 && every; ++i) every = C("CheckBox_Tools", i).value;
  Control& all = C("CheckBox_All");
  if (all.value != every) SetValue(all, every);
  fl_update_CB_Tools = true;
}

void DialogPrefNew::CheckBox_All_ValueChanged() {
  if (!fl_update_CB_Tools) return;
  // The value is copied before the loop because the box itself changes during it. When "All" is
  // ticked with every tool off, ticking the first tool finds others still off and unticks "All";
  // ticking the last one ticks it again. Reading the box inside the loop would stop the ticking
  // after the first tool.
  const bool v = C("CheckBox_All").value;
  for (int i = 0; i < 40; ++i) SetValue(C("CheckBox_Tools", i), v);
}

// --- Paths tab ----------------------------------------------------------------------

void DialogPrefNew::CanvasLineCap_MouseDown(Control& canvas) {
  // The old canvas must be named before lLineCap changes, or its highlight would stay on screen.
  // Cap codes start at 1 and canvas indexes at 0, hence the shift both ways.
  Repaint("CanvasLineCap", static_cast<int>(lLineCap - 1));
  lLineCap = canvas.index + 1;
  Repaint("CanvasLineCap", canvas.index);
  Repaint("Canvas4");
}

void DialogPrefNew::CanvasJoin_MouseDown(Control& canvas) {
  // The same order as for the caps: old canvas, new code, new canvas, then the preview that uses
  // the code.
  Repaint("CanvasJoin", static_cast<int>(lLineJoin - 1));
  lLineJoin = canvas.index + 1;
  Repaint("CanvasJoin", canvas.index);
  Repaint("Canvas4");
}

void DialogPrefNew::CanvasLineCap_Paint(const Control& canvas, Graphics& g) const {
  if (canvas.index + 1 == lLineCap) {
    // A see-through grey laid over the chosen canvas; QColor's alpha counts opacity, so this is
    // 105 out of 255.
    g.SetColor(QColor(150, 150, 150, 255 - 150));
    g.FillRectangle(0, 0, g.Width(), g.Height());
  }
}

void DialogPrefNew::CanvasJoin_Paint(const Control& canvas, Graphics& g) const {
  if (canvas.index + 1 == lLineJoin) {
    g.SetColor(QColor(150, 150, 150, 255 - 150));
    g.FillRectangle(0, 0, g.Width(), g.Height());
  }
}

void DialogPrefNew::Canvas4_Paint(Graphics& g) const {
  const double k = Module1::coef_DimUI;
  // Set before the strokes below, so the preview shows the working cap and join rather than those
  // of a drawing.
  g.SetLineCap(Module1::SetLineCap(lLineCap));
  g.SetLineJoin(Module1::SetLineJoin(lLineJoin));
  g.SetColor(QColor(200, 200, 200, 255 - 200));
  g.FillRectangle(0, 0, g.Width(), g.Height());
  const std::vector<QPointF> pathA = {{200 * k, 120 * k}, {250 * k, 10 * k}};
  const std::vector<QPointF> pathB = {
      {20 * k, 120 * k}, {210 * k, 200 * k}, {340 * k, 20 * k}, {340 * k, 200 * k}};
  g.SetColor(Module1::black);
  g.SetPenSize(11 * k);
  g.DrawRectangle(10 * k, 10 * k, 170 * k, 100 * k);
  g.DrawPolyline(pathA);
  g.DrawPolyline(pathB);
  // A thin white line goes over the thick black one along the same paths, which shows how far the
  // caps and joins reach beyond the line itself. It must be drawn second, and the white rectangle
  // is inset by 5 on each side.
  g.SetColor(Module1::white);
  g.SetPenSize(1 * k);
  g.DrawRectangle(15 * k, 15 * k, 160 * k, 90 * k);
  g.DrawPolyline(pathA);
  g.DrawPolyline(pathB);
}

void DialogPrefNew::Canvas2_Paint(Graphics& g) const {
  g.SetColor(Module1::g_IsDarkMode ? QColor(0xEE, 0xEE, 0xEE) : Module1::black);
  g.FillRectangle(0, 0, g.Width(), g.Height());
}

void DialogPrefNew::Canvas3_Paint(Graphics& g) const {
  g.SetColor(Module1::g_IsDarkMode ? QColor(0xEE, 0xEE, 0xEE) : Module1::black);
  g.FillRoundRectangle(0, 0, g.Width(), g.Height(), g.Height(), g.Height());
}

// --- Display tab colour wells ------------------------------------------------------

void DialogPrefNew::PaintWell(Graphics& g, std::int64_t index, const QString& hex) const {
  const QColor before = g.state().DrawingColor;
  g.SetColor(QColor(0, 0, 0));
  g.DrawRectangle(0, 0, g.Width() - 1, g.Height() - 1);
  // An index outside the table, such as the -1 of a custom colour, makes the well use the colour
  // text instead. Testing LastIndex as well keeps a short table from being read past its end.
  const bool table = index >= 0 && index <= 255 && index <= Module1::mColors.LastIndex();
  g.SetColor(table
                 ? Module1::mColors[static_cast<long>(index)]
                 : QColor::fromRgb(static_cast<QRgb>(Module1::ColourTextValue(hex)) | 0xFF000000u));
  g.FillRectangle(1, 1, g.Width() - 2, g.Height() - 2);
  // The graphics gets its drawing colour back, so a caller that goes on drawing is not affected.
  g.SetColor(before);
}

void DialogPrefNew::Color_Grid_Paint(Graphics& g) const {
  PaintWell(g, m_Data_Prefs->grid_Color, m_Data_Prefs->grid_hexColor);
}

void DialogPrefNew::Color_Cross_Hair_Paint(Graphics& g) const {
  PaintWell(g, m_Data_Prefs->cross_Hair_Color, m_Data_Prefs->cross_Hair_hexColor);
}

void DialogPrefNew::WellMouseDown(std::int64_t& index, QString& hex, int edited, const char* well) {
  // The menu works on copies, so a dismissed menu or the choice of another colour leaves the
  // stored index and text alone.
  std::int64_t i = index;
  QString h = hex;
  switch (Module1::menuChooseColor(i, h)) {
    case Module1::ColorChoice::Chosen:
      index = i;
      hex = h;
      Repaint(well);
      return;
    case Module1::ColorChoice::Other: {
      // Starting colour: the table entry for an index the table holds, the
      // colour text for a custom colour or an index beyond the table.
      const bool table = index >= 0 && index <= 258 && index <= Module1::mColors.LastIndex();
      const QColor start = table
                               ? Module1::mColors[static_cast<long>(index)]
                               : QColor::fromRgb(static_cast<QRgb>(Module1::ColourTextValue(hex)));
      // The panel answers later through ColorPicker1_ColorSelected, which has only this number to
      // tell which well it is for, so it is set before the panel is shown.
      fl_color_edited = edited;
      if (links.ShowColorPanel) links.ShowColorPanel(start.rgb() & 0xFFFFFFu);
      return;
    }
    case Module1::ColorChoice::Dismissed: return;
  }
}

void DialogPrefNew::Color_Grid_MouseDown() {
  WellMouseDown(m_Data_Prefs->grid_Color, m_Data_Prefs->grid_hexColor, 1, "Color_Grid");
}

void DialogPrefNew::Color_Cross_Hair_MouseDown() {
  WellMouseDown(m_Data_Prefs->cross_Hair_Color, m_Data_Prefs->cross_Hair_hexColor, 2,
                "Color_Cross_Hair");
}

void DialogPrefNew::ColorPicker1_ColorSelected(std::uint32_t colour) {
  const QString text = Module1::ColourText(QColor::fromRgb(colour & 0xFFFFFFu));
  // Index -1 marks a custom colour, which PaintWell then takes from the text. With no well being
  // edited, the colour is ignored.
  if (fl_color_edited == 1) {
    m_Data_Prefs->grid_Color = -1;
    m_Data_Prefs->grid_hexColor = text;
    Repaint("Color_Grid");
  } else if (fl_color_edited == 2) {
    m_Data_Prefs->cross_Hair_Color = -1;
    m_Data_Prefs->cross_Hair_hexColor = text;
    Repaint("Color_Cross_Hair");
  }
}

// Once the panel is closed, a late colour from it changes neither well.
void DialogPrefNew::ColorPicker1_Closed() { fl_color_edited = 0; }

// --- Cancel -------------------------------------------------------------------------

void DialogPrefNew::PushButton2_Pressed() {
  // The working objects are simply left behind, to be replaced at the next opening. The window is
  // hidden, not destroyed, and the callback may be absent.
  IsOK = false;
  Hidden = true;
  if (links.Hide) links.Hide();
}
