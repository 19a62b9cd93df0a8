// OK of the preferences window: the tabs read back into the working copies
// and the application's settings, then the copies into the defaults and the
// front drawing.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Module1_ConstrainAngles.h"
#include "core/TArrow.h"
#include "document/DialogPrefNew.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// What the drawing's picture shows of its settings: when none of it
// changes, the cached picture stays.
std::vector<double> Look(const WDessin& d) {
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  return {p.fl_Grid_visible ? 1.0 : 0.0,
          p.fl_Grid_dotted ? 1.0 : 0.0,
          p.fl_Grid_Isometric ? 1.0 : 0.0,
          p.grid_X,
          p.grid_Y,
          static_cast<double>(p.grid_Divisions),
          static_cast<double>(p.grid_Color),
          p.fl_DessinePage ? 1.0 : 0.0,
          p.fl_zoom_lineWidth ? 1.0 : 0.0,
          p.fl_RoundPen ? 1.0 : 0.0,
          p.fl_invert_Y_axis ? 1.0 : 0.0,
          p.unite,
          static_cast<double>(d.file.w_mode_display),
          static_cast<double>(d.file.w_LineCap),
          static_cast<double>(d.file.w_LineJoin)};
}

// A text field the user left as the fill wrote it.
bool Untouched(const PrefControl& field) { return field.filled && field.text == field.shownText; }

// A label's caption as the name of the field beside it: no colon or sign
// after it.
QString FieldName(const QString& caption) {
  QString name = caption.trimmed();
  while (!name.isEmpty() && (name.endsWith(':') || name.endsWith('=') || name.endsWith(' ')))
    name.chop(1);
  return name;
}

}  // namespace

void DialogPrefNew::Tell_NotTaken(const char* label, const QString& typed, const QString& why) {
  notTaken_.append(QString("%1: \"%2\" %3").arg(FieldName(C(label).caption), typed.trimmed(), why));
}

bool DialogPrefNew::Refuses_Typed_Number() {
  // The fields that take numbers, each with the label that names it.
  struct Field {
    const char* name;
    int index;
    const char* label;
  };
  static const Field fields[] = {
      {"EditField1", -1, "Label4"},     {"Edit_Grid_X", -1, "Label3"},
      {"Edit_Grid_Y", -1, "Label22"},   {"Edit_Grid_Div", -1, "Label221"},
      {"EditField8", -1, "Label28"},    {"EditField9", -1, "CheckBox9"},
      {"Edit_dim_handles", -1, "Label1"}, {"TextField1", -1, "Label_InterfaceSize"},
      {"EditField2", -1, "Label7"},     {"EditField3", -1, "Label9"},
      {"EditField4", -1, "Label11"},    {"EditField5", -1, "Label17"},
      {"EditAngle", 0, "GroupBox4"},    {"EditAngle", 1, "GroupBox4"},
      {"EditAngle", 2, "GroupBox4"},    {"EditAngle", 3, "GroupBox4"},
      {"EditAngle", 4, "GroupBox4"},    {"EditAngle", 5, "GroupBox4"},
      {"EditAngle", 6, "GroupBox4"},    {"EditAngle", 7, "GroupBox4"},
      {"EditAngle", 8, "GroupBox4"},
  };
  for (const Field& f : fields) {
    Control& field = C(f.name, f.index);
    if (Numbers::FromTyped(field.text)) continue;
    Services& ui = Services::instance();
    ui.Beep();
    ui.ShowMessage(QString("%1: \"%2\" was not taken: %3.")
                       .arg(FieldName(C(f.label).caption), field.text.trimmed(),
                            Numbers::TypedRule()));
    field.selStart = 0;
    field.selLength = 255;
    if (links.Focus) links.Focus(field);
    return true;
  }
  return false;
}

void DialogPrefNew::PushButton1_Pressed() {
  // A number that could be meant otherwise is told at its field, and the
  // window stays with nothing taken.
  if (Refuses_Typed_Number()) return;
  IsOK = true;
  notTaken_.clear();
  const bool invertedBefore = m_Data_Prefs->fl_invert_Y_axis;
  Lit_Angles();
  Lit_Cotations();
  Lit_Generales();

  using namespace Module1;
  if (C("CheckBox_defaultPrefs").value) {
    g_Data_Cote->Affecte(*m_Data_Cote);
    g_Data_Prefs->Affecte(*m_Data_Prefs);
    g_mode_display = C("RG_mode_display").row;
  }
  // The way up of the Y axis is the user's way of reading positions, not a
  // drawing's: turned on or off, it is the default of the drawings made
  // next and of the next start too.
  if (m_Data_Prefs->fl_invert_Y_axis != invertedBefore)
    g_Data_Prefs->fl_invert_Y_axis = m_Data_Prefs->fl_invert_Y_axis;
  // The save reminder's period applies at once: each open drawing whose
  // period OK changed sets its timer anew.
  std::vector<WDessin*> open = DocumentHost::instance().Open_Drawings();
  if (Activ_FDessin && std::find(open.begin(), open.end(), Activ_FDessin) == open.end())
    open.push_back(Activ_FDessin);
  std::vector<std::pair<WDessin*, std::int64_t>> periods;
  for (WDessin* d : open) periods.emplace_back(d, d->file.w_Data_Prefs->periodicSave_Time);
  if (WDessin* front = Activ_FDessin) Apply_To_Front(*front);
  for (const auto& [d, minutes] : periods)
    if (d->file.w_Data_Prefs->periodicSave_Time != minutes) d->Restart_PeriodicSave();
  Apply_InterfaceSize();
  Hidden = true;
  if (links.Hide) links.Hide();
  // Every value refused or changed, in one message once the window is gone.
  if (!notTaken_.isEmpty())
    Services::instance().ShowMessage("Some values were not taken as typed:\r" +
                                     notTaken_.join("\r"));
}

void DialogPrefNew::Lit_Angles() {
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  std::vector<double> degrees;
  for (int i = 0; i < 9; ++i) {
    const Control& field = C("EditAngle", i);
    // A field left as shown keeps its angle to the last digit, whatever the
    // shown unit rounded away.
    if (Untouched(field) && i <= table.LastIndex()) {
      degrees.push_back(table[i]);
      continue;
    }
    const bool typedNow = !Untouched(field) && !field.text.trimmed().isEmpty();
    const std::optional<double> typed = Numbers::WholeTyped(field.text);
    if (typedNow && !typed) {
      // What is not a number is no angle.
      Tell_NotTaken("GroupBox4", field.text, "was not taken: a number is needed.");
      continue;
    }
    degrees.push_back(typed.value_or(0) / Coef_UAngle);
    if (!typedNow) continue;
    // One outside a half turn is reduced, and told as it became.
    const CheckedArray<double> reduced = Module1::Constrain_Angles({degrees.back()}, 2);
    const double a = reduced.Count() > 0 ? reduced[0] : 0.0;
    if (a != degrees.back())
      Tell_NotTaken("GroupBox4", field.text,
                    QString("became %1.").arg(Numbers::ShowLocal(a * Coef_UAngle)));
  }
  // The angles are in degrees now: reduced as typed in degrees.
  Module1::Tab_ConstrainAngle = Module1::Constrain_Angles(degrees, 2);
}

void DialogPrefNew::Lit_Generales() {
  using namespace Module1;
  Data_Prefs& p = *m_Data_Prefs;
  auto box = [&](const char* name) { return C(name).value; };
  p.fl_Affiche_Unite = box("CheckBox1");
  p.fl_DessinePage = box("CheckBox2");
  p.fl_PeriodicSave = box("CheckBox9");
  p.fl_RoundPen = box("RadioButton3");

  double c = 0, f = 0;
  Calcul_Coef_Ech_LUnite(c, f, p.unite, p.echelle, true);
  const std::int64_t unit = Numbers::ToInt64(p.unite);
  // A length the field was left at keeps its stored value; a step or
  // spacing that is not above zero would stall the grid's drawing, so it
  // keeps the stored one too.
  auto length = [&](const char* name, double& stored, const char* label) {
    const Control& field = C(name);
    if (Untouched(field)) return;
    const double v = Evalue_Str(0, field.text, c, f, 0, unit);
    if (std::isfinite(v) && v > 0)
      stored = v;
    else
      Tell_NotTaken(label, field.text, "was not taken: a length above 0 is needed.");
  };
  length("EditField1", p.pas_Grille, "Label4");

  // The scroll step, like the snap step, only above zero.
  if (const Control& scroll = C("EditField8"); !Untouched(scroll)) {
    const double v = Numbers::ValTyped(scroll.text).value_or(0);
    const std::int64_t step = Numbers::RoundToInt64(v);
    if (std::isfinite(v) && step >= 1 && step <= 100000)
      scrollbarSpeed = step;
    else
      Tell_NotTaken("Label28", scroll.text, "was not taken: a number of pixels above 0 is needed.");
  }

  if (const Control& minutes = C("EditField9"); !Untouched(minutes)) {
    const std::int64_t n = Numbers::ToInt64(Numbers::ValTyped(minutes.text).value_or(0));
    // The save timer counts milliseconds in 32 bits.
    if (n >= 1) {
      p.periodicSave_Time = std::min(n, kMaxSaveMinutes);
      if (n > kMaxSaveMinutes)
        Tell_NotTaken("CheckBox9", minutes.text,
                      QString("became %1 minutes, the longest period.").arg(kMaxSaveMinutes));
    } else {
      Services::instance().Beep();
      Tell_NotTaken("CheckBox9", minutes.text, "was not taken: 1 minute or more is needed.");
    }
  }

  p.fl_Grid_visible = box("CheckBox_Grid");
  p.fl_Grid_dotted = box("CheckBox_Dotted_Grid");
  p.fl_Grid_Isometric = box("CheckBox_Iso_Grid");
  length("Edit_Grid_X", p.grid_X, "Label3");
  length("Edit_Grid_Y", p.grid_Y, "Label22");
  if (const Control& div = C("Edit_Grid_Div"); !Untouched(div)) {
    const std::int64_t n = Numbers::ToInt64(std::fabs(Numbers::ValTyped(div.text).value_or(0)));
    if (n > Data_Prefs::MaxGridDivisions) {
      p.grid_Divisions = Data_Prefs::MaxGridDivisions;
      Tell_NotTaken("Label221", div.text,
                    QString("became %1, the most divisions a grid cell takes.")
                        .arg(Data_Prefs::MaxGridDivisions));
    } else if (n >= 1)
      p.grid_Divisions = n;
    else
      Tell_NotTaken("Label221", div.text, "was not taken: 1 division or more is needed.");
  }
  p.fl_Rulers = box("CheckBox_Rulers");
  fl_AntiAliasing = box("CheckBox8");
  fl_ClicClic = box("RadioButton2");
  Pallet_Tranparency = L_Transparency;
  p.fl_LongCrossHair = box("CheckBox_LongCross");
  p.fl_Dotted_LongCrossHair = box("CheckBox_Dotted_Cross_Hair");
  fl_HelpTags = box("CheckBox_HelpTags");
  p.fl_auto_retractable = box("CheckBox_auto_retractable");
  for (int i = 0; i < 40; ++i) p.tools_In_Menu[i] = C("CheckBox_Tools", i).value;

  const Control& handleField = C("Edit_dim_handles");
  if (const std::optional<double> typed = Numbers::ValTyped(handleField.text)) {
    std::int64_t handles = Numbers::RoundToInt64(*typed);
    if (handles % 2 != 0) handles += 1;
    handles = std::clamp<std::int64_t>(handles, 6, 20);
    if (!Untouched(handleField) && QString::number(handles) != handleField.text.trimmed())
      Tell_NotTaken(
          "Label1", handleField.text,
          QString("became %1: handles are an even size from 6 to 20 pixels.").arg(handles));
    p.dim_handles = handles;
  } else {
    Tell_NotTaken("Label1", handleField.text,
                  "was not taken: handles are an even size from 6 to 20 pixels.");
  }
  z_dim_handles_2 = p.dim_handles / 2;
  if (WDessin* front = Activ_FDessin; front && front->display.Coef_Zoom < 0.8999)
    z_dim_handles_2 -= 1;

  p.fl_zoom_lineWidth = box("CheckBox_zoom_path");
  p.fl_invert_Y_axis = box("CheckBox_invert_Y_axis");
  p.fl_AttractionName = box("CheckBox_AttractionNames");
  fl_tools_retractable = box("CheckBox_tools_retractable");
  p.fl_HighlightObjects = box("CheckBox_Highlight");
  p.fl_Option_InCutted = box("CheckBox_OptionInCutted");
}

void DialogPrefNew::Apply_To_Front(WDessin& front) {
  using namespace Module1;
  // The drawing's settings change, not its objects: no undo step, and the
  // cached picture is rebuilt when what it shows may have changed.
  DocumentEdit edit(front);
  edit.No_Step();
  const std::vector<double> look = Look(front);
  const QString gridHex = front.file.w_Data_Prefs->grid_hexColor;
  front.file.w_Data_Cote->Affecte(*m_Data_Cote);
  front.file.w_Data_Prefs->Affecte(*m_Data_Prefs);
  const Data_Prefs& p = *m_Data_Prefs;
  double c = 0, f = 0;
  Calcul_Coef_Ech_LUnite(c, f, p.unite, p.echelle, false);
  const double v = front.gesture.dMoveArrow * c * f;
  if (p.unite > -4)
    front.display.TextField1.Text = DecimalText(v);
  else if (p.unite == -4)
    front.display.TextField1.Text = DecimalToFractionalFeet(v, p.frac_Denominator, false);
  else if (p.unite == -5)
    front.display.TextField1.Text = DecimalToFractionalFeet(v, p.frac_Denominator, true);
  front.view().StatusFieldChanged();
  front.file.w_mode_display = C("RG_mode_display").row;
  front.file.w_LineCap = lLineCap;
  front.file.w_LineJoin = lLineJoin;
  if (Look(front) != look || front.file.w_Data_Prefs->grid_hexColor != gridHex) edit.Redraw_Whole();
}

void DialogPrefNew::Apply_InterfaceSize() {
  using namespace Module1;
  const Control& field = C("TextField1");
  if (Untouched(field)) return;
  // The size divides the next change and scales every window: only a
  // finite size the windows can be laid out at is taken.
  const double v = Numbers::WholeTyped(field.text).value_or(0);
  if (v < 0.5 || v > 3) {
    Services::instance().Beep();
    Tell_NotTaken("Label_InterfaceSize", field.text,
                  QString("was not taken: a size from %1 to %2 is needed.")
                      .arg(Numbers::ShowLocal(0.5), Numbers::ShowLocal(3)));
    return;
  }
  if (v == coef_DimUI) return;
  const double old = coef_DimUI;
  // The palettes that size themselves read the new size while they scale.
  coef_DimUI = v;
  if (links.ScalePalettes) links.ScalePalettes(old, v);
}
