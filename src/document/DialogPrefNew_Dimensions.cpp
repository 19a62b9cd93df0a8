// The Dimensions tab of the preferences window: its fill from a Data_Cote,
// its handlers, its pictures and what OK reads back into the working style.
// The number rules are those of the dimension tools' own style dialog.
#include <algorithm>
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/DialogFontSize.h"
#include "document/DialogPrefCotes.h"
#include "document/DialogPrefNew.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

QColor SketchInk() { return Module1::g_IsDarkMode ? Module1::white : Module1::black; }

// A row asked for by a file, held to the rows the popup has.
int NearestRow(double row, int count) {
  // A NaN passes through std::clamp unchanged and casting it to int is undefined, so a value that
  // is not finite takes row 0.
  if (!std::isfinite(row)) return 0;
  // Rounds first, then clamps: with 7 rows, 2.6 gives row 3 and 9 gives row 6. The count must be
  // at least 1, or the clamp's bounds would cross.
  return static_cast<int>(std::clamp<double>(std::round(row), 0, count - 1));
}

}  // namespace

// The floor of 1 keeps a typed 0 or -3 from becoming a text size; both give 1.
std::int64_t DialogPrefNew::TextSizeRule(double typed) {
  return std::max<std::int64_t>(1, Numbers::ToInt64(typed));
}

void DialogPrefNew::Affiche_Donnees_Cotations(const Data_Cote& cote) {
  // Keeps the written text beside the field, so that Lit_Cotations can tell a field left as shown
  // from one the user has edited.
  auto write = [&](const char* name, const QString& text) {
    Control& field = C(name);
    SetText(field, text);
    field.shownText = text;
    field.filled = true;
  };
  write("EditField2", QString::number(cote.Cote_L1));
  write("EditField3", QString::number(cote.Cote_L2));
  write("EditField4", QString::number(cote.Cote_L3));
  write("EditField5", DecimalText(cote.Cote_LineSize));
  // Cote_L2Fixed decides which length stays open to typing: EditField3 (Cote_L2) when it is set,
  // EditField4 (Cote_L3) when it is not.
  if (cote.Cote_L2Fixed) {
    SetValue(C("RadioButton5"), true);
    C("EditField4").enabled = false;
  } else {
    SetValue(C("RadioButton6"), true);
    C("EditField3").enabled = false;
  }
  SetValue(C("CheckBox3"), cote.Cote_AfficheU);
  if (const int row = UnitRow(cote.Cote_Unite); row >= 0)
    SetRow(C("PopupMenu4"), row);
  else
    PopupMenu4_SelectionChanged();  // the laid-out row's popup, placed
  SetRow(C("PopupMenu5"), NearestRow(static_cast<double>(cote.Cote_Nb_virgule), 7));
  SetRow(C("PopupFraction2"), FractionRow(cote.Cote_Frac_Denominator));
  // The pop-up lists the font lists' rows in their order.
  Control& font = C("PopupMenu6");
  // The row is remembered because Lit_Cotations writes the font name back when the popup stands on
  // a different row from this one.
  coteFontRowShown_ = static_cast<int>(Module1::FontListRow(cote.Cote_TextFont));
  if (coteFontRowShown_ >= 0 && coteFontRowShown_ < font.rows.size())
    SetRow(font, coteFontRowShown_);

  // The size: a listed row, else the free row showing the size.
  IsOK = false;
  Control& size = C("PopupMenu7");
  const int last = static_cast<int>(size.rows.size()) - 1;
  // Starts on the free last row and moves to the first listed size that matches. IsOK is off
  // meanwhile, so PopupMenu7_SelectionChanged returns at once and the size prompt does not come up
  // during the fill.
  SetRow(size, last);
  for (int i = 0; i <= last; ++i)
    if (Numbers::Val(size.rows[i]) == static_cast<double>(cote.Cote_TextSize)) {
      SetRow(size, i);
      break;
    }
  if (size.row == last) {
    size.rows[last] = Translation::dc_MOther() + " " + QString::number(cote.Cote_TextSize);
    SetRow(size, last);
  }
  // DimTextSize, not the popup's row, holds the size that Lit_Cotations stores, since the free row
  // can stand for any number.
  DimTextSize = cote.Cote_TextSize;
  IsOK = true;

  Control& tol1 = C("CheckBox4");
  Control& tol2 = C("CheckBox5");
  // Cote_Tolerance says how many tolerance texts are in use. With 0 the second box is locked, with
  // 1 it can be ticked but EditField7 stays closed, and with 2 both fields are open. Another value
  // leaves these controls as they were.
  if (cote.Cote_Tolerance == 0) {
    SetValue(tol1, false);
    tol1.enabled = true;
    SetValue(tol2, false);
    tol2.enabled = false;
    write("EditField6", QString());
    write("EditField7", QString());
    C("EditField6").enabled = false;
    C("EditField7").enabled = false;
  } else if (cote.Cote_Tolerance == 1) {
    SetValue(tol1, true);
    SetValue(tol2, false);
    tol2.enabled = true;
    write("EditField6", cote.Cote_Tolerance_String1);
    write("EditField7", QString());
    C("EditField6").enabled = true;
    C("EditField7").enabled = false;
  } else if (cote.Cote_Tolerance == 2) {
    SetValue(tol1, true);
    SetValue(tol2, true);
    tol1.enabled = tol2.enabled = true;
    write("EditField6", cote.Cote_Tolerance_String1);
    write("EditField7", cote.Cote_Tolerance_String2);
    C("EditField6").enabled = C("EditField7").enabled = true;
  }
  SetValue(C("CheckBox6"), cote.Cote_Flag_nozero);
  SetValue(C("CheckBox7"), cote.Cote_Flag_Tournetexte);
  lArrowCote->Affecte_avec(cote.Cote_Fleche);
  // The style counts angle units from 1 and the popup from 0, so unit 2 shows as row 1. The unit
  // goes before the accuracy because PopupUnitAngle_SelectionChanged adds or removes accuracy
  // rows, and the clamp below counts the rows then present.
  SetRow(C("PopupUnitAngle"), NearestRow(cote.Angle_Unite - 1, 3));
  Control& accuracy = C("PopupAccurAngle");
  SetRow(accuracy, NearestRow(static_cast<double>(cote.Angle_Nb_virgule),
                              static_cast<int>(accuracy.rows.size())));
  // Bold, italic and underline by the style code.
  bool b = false, i = false, u = false;
  // The code stands for a combination, not a set of bits: 6 is bold with underline, 9 is all
  // three, and a code without a case, such as 1 or 8, shows as plain.
  switch (cote.Cote_Option1) {
    case 2: b = true; break;
    case 3: i = true; break;
    case 4: u = true; break;
    case 5: b = i = true; break;
    case 6: b = u = true; break;
    case 7: i = u = true; break;
    case 9: b = i = u = true; break;
    default: break;
  }
  for (int k = 0; k < 3; ++k) C("BevelButtonStyle", k).value = false;
  C("BevelButtonStyle", 0).value = b;
  C("BevelButtonStyle", 1).value = i;
  C("BevelButtonStyle", 2).value = u;
  SetRow(C("PopupPositionText"), NearestRow(static_cast<double>(cote.Cote_Text_Pos), 3));
  // Set at the end, since PopupMenu4_SelectionChanged clears it. While it is true the style's unit
  // has no row in the popup, and Lit_Cotations leaves that unit alone until the user picks a row.
  coteUnitKept_ = UnitRow(cote.Cote_Unite) < 0;
}

// Mirrors RadioButton6_ValueChanged: as long as the two buttons are opposite, both handlers leave
// the same one of EditField3 and EditField4 open, so the order in which they run does not matter.
void DialogPrefNew::RadioButton5_ValueChanged() {
  const bool on = C("RadioButton5").value;
  C("EditField3").enabled = on;
  C("EditField4").enabled = !on;
}

void DialogPrefNew::RadioButton6_ValueChanged() {
  const bool on = C("RadioButton6").value;
  C("EditField3").enabled = !on;
  C("EditField4").enabled = on;
}

void DialogPrefNew::PopupMenu4_SelectionChanged() {
  Control& units = C("PopupMenu4");
  Control& decimals = C("PopupMenu5");
  Control& fraction = C("PopupFraction2");
  // Rows up to 6 go with the number of decimals, the rows after them with a fraction's
  // denominator.
  Control& gone = units.row > 6 ? decimals : fraction;
  Control& shown = units.row > 6 ? fraction : decimals;
  gone.visible = false;
  // The two popups share one place: the unused one is hidden and moved aside to x 500, the other
  // takes the unit popup's left edge.
  gone.bounds.moveLeft(500);
  shown.bounds.moveLeft(units.bounds.left());
  shown.visible = true;
  coteUnitKept_ = false;
}

void DialogPrefNew::PopupMenu7_SelectionChanged() {
  // The fill and the end of this handler select rows themselves with IsOK off; without this test
  // they would bring up the prompt.
  if (!IsOK) return;
  Control& size = C("PopupMenu7");
  const int last = static_cast<int>(size.rows.size()) - 1;
  if (size.row != last) {
    DimTextSize = Numbers::ToInt64(Numbers::Val(size.rows[size.row]));
    // Choosing a listed size takes the old number off the free row, which goes back to its bare
    // label.
    size.rows[last] = Translation::dc_MOther();
    return;
  }
  DialogFontSize prompt;
  prompt.Fl_FontSize = false;
  // The prompt proposes the front drawing's size, or the application-wide style's when no drawing
  // is in front, rather than the size last chosen in this tab.
  const Data_Cote& shownStyle =
      Module1::Activ_FDessin ? *Module1::Activ_FDessin->file.w_Data_Cote : *Module1::g_Data_Cote;
  prompt.EditField1 = QString::number(shownStyle.Cote_TextSize);
  prompt.ShowModal();
  // A cancelled prompt leaves DimTextSize at its previous value.
  if (!prompt.isOK) return;
  DimTextSize = TextSizeRule(prompt.Value());
  size.rows[last] = Translation::dc_MOther() + " " + QString::number(DimTextSize);
  IsOK = false;
  SetRow(size, last);
  IsOK = true;
}

// Ticking opens the first tolerance field with its text selected, ready to be typed over, and
// makes the second box available.
void DialogPrefNew::CheckBox4_ValueChanged() {
  Control& field = C("EditField6");
  Control& second = C("CheckBox5");
  if (C("CheckBox4").value) {
    field.enabled = true;
    field.selStart = 0;
    field.selLength = 255;
    if (links.Focus) links.Focus(field);
    second.enabled = true;
  } else {
    field.enabled = false;
    // The second tolerance depends on the first, so its box is unticked before it is locked.
    SetValue(second, false);
    second.enabled = false;
  }
}

void DialogPrefNew::CheckBox5_ValueChanged() {
  Control& field = C("EditField7");
  if (C("CheckBox5").value) {
    field.enabled = true;
    field.selStart = 0;
    field.selLength = 255;
    if (links.Focus) links.Focus(field);
  } else {
    field.enabled = false;
  }
}

void DialogPrefNew::PopupUnitAngle_SelectionChanged() {
  Control& accuracy = C("PopupAccurAngle");
  if (C("PopupUnitAngle").row == 1) {
    // The size test keeps the two rows from being added twice when the same unit is chosen again:
    // 7 rows become 9 and stay 9.
    if (accuracy.rows.size() <= 7)
      accuracy.rows << QString::fromUtf8("0\u00b0 0'") << QString::fromUtf8("0\u00b0 0' 0\"");
  } else if (accuracy.rows.size() > 7) {
    // The selection leaves rows 7 and 8 before they go, falling back to row 4, so it never points
    // past the end of the list.
    if (accuracy.row == 8 || accuracy.row == 7) accuracy.row = 4;
    // Row 8 goes first; removing row 7 first would move row 8 into its place.
    accuracy.rows.removeAt(8);
    accuracy.rows.removeAt(7);
  }
}

void DialogPrefNew::BevelButtonStyle_Action(Control& button) {
  button.value = !button.value;
  Repaint(button.name, button.index);
}

void DialogPrefNew::BevelButtonStyle_Open(Control& button) {
  if (!Module1::fl_HelpTags) button.tooltip.clear();
}

void DialogPrefNew::CArrows_MouseDown() {
  if (links.ChooseArrow) {
    // No answer from the chooser keeps the current arrow, a negative tag sets type 0, and any
    // other tag is an index into Module1::Tab_Fleche.
    if (const std::optional<int> tag = links.ChooseArrow()) {
      if (*tag < 0)
        lArrowCote->Type = 0;
      else
        lArrowCote->Affecte_avec(Module1::Tab_Fleche[*tag]);
    }
  }
  Repaint("CArrows");
}

void DialogPrefNew::Canvas1_Paint(Graphics& g) const {
  // Laid-out coordinates are multiplied by coef_DimUI so that the sketch scales as one: an
  // object's rectangle, and above it a dimension line at y 12 between extension lines at x 19 and
  // 136.
  const double c = Module1::coef_DimUI;
  g.SetColor(SketchInk());
  g.DrawRectangle(20 * c, 70 * c, 117 * c, 43 * c);
  g.DrawLine(19 * c, 12 * c, 136 * c, 12 * c);
  g.DrawLine(19 * c, 6 * c, 19 * c, 47 * c);
  g.DrawLine(136 * c, 6 * c, 136 * c, 47 * c);
}

void DialogPrefNew::CArrows_Paint(Graphics& g) const {
  DialogPrefCotes::PaintArrows(g, *lArrowCote, g.Width(), g.Height());
}

// Writes the tab into m_Data_Cote. It relies on an earlier Affiche_Donnees_Cotations for the shown
// texts, the remembered font row, the kept unit and DimTextSize.
void DialogPrefNew::Lit_Cotations() {
  Data_Cote& c = *m_Data_Cote;
  c.Cote_Fleche->Affecte_avec(lArrowCote);
  // The rules take a length's or width's magnitude, and 0 for no number:
  // what they change of a typed text is told at OK, and a number that could
  // be meant otherwise keeps the value it would have replaced.
  TypedReading reading(false);
  // Stays silent for a field left as shown. Otherwise it reports a text that is no number, or a
  // number that differs from what was stored: a typed -12 taken as 12 is told as having become 12.
  // It must therefore run after the rule has set the value.
  auto told = [&](const char* field, const char* label, double taken, const QString& shown) {
    const Control& typed = C(field);
    if (typed.filled && typed.text == typed.shownText) return;
    if (!Numbers::FromTyped(typed.text)) {
      Tell_NotTaken(label, typed.text, "was not taken: " + Numbers::TypedRule() + ".");
      return;
    }
    const std::optional<double> v = Numbers::WholeTyped(typed.text);
    if (!v || *v != taken) Tell_NotTaken(label, typed.text, QString("became %1.").arg(shown));
  };
  c.Cote_L1 = DialogPrefCotes::LengthRule(C("EditField2").text, c.Cote_L1, reading);
  c.Cote_L2 = DialogPrefCotes::LengthRule(C("EditField3").text, c.Cote_L2, reading);
  c.Cote_L3 = DialogPrefCotes::LengthRule(C("EditField4").text, c.Cote_L3, reading);
  told("EditField2", "Label7", double(c.Cote_L1), QString::number(c.Cote_L1));
  told("EditField3", "Label9", double(c.Cote_L2), QString::number(c.Cote_L2));
  told("EditField4", "Label11", double(c.Cote_L3), QString::number(c.Cote_L3));
  // A width left as shown keeps its digits.
  if (const Control& width = C("EditField5"); !(width.filled && width.text == width.shownText)) {
    c.Cote_LineSize = DialogPrefCotes::ThicknessRule(width.text, c.Cote_LineSize, reading);
    told("EditField5", "Label17", c.Cote_LineSize, Numbers::ShowLocal(c.Cote_LineSize));
  }
  c.Cote_L2Fixed = C("RadioButton5").value;
  c.Cote_AfficheU = C("CheckBox3").value;
  if (const int row = C("PopupMenu4").row; row >= 0 && row <= 8 && !coteUnitKept_)
    c.Cote_Unite = UnitOfRow(row);
  c.Cote_Nb_virgule = C("PopupMenu5").row;
  // Row 0 stands for halves and each further row doubles the denominator: row 3 gives 2 to the
  // power 4, or 16.
  c.Cote_Frac_Denominator = Numbers::ToInt64(std::pow(2.0, C("PopupFraction2").row + 1));
  if (const Control& font = C("PopupMenu6");
      font.row >= 0 && font.row < font.rows.size() && font.row != coteFontRowShown_)
    c.Cote_TextFont = font.rows[font.row];
  c.Cote_TextSize = DimTextSize;
  if (C("CheckBox4").value) {
    c.Cote_Tolerance = 1;
    c.Cote_Tolerance_String1 = C("EditField6").text;
    // With one tolerance the style's second string is left as it was; both strings are cleared
    // when the first box is off.
    if (C("CheckBox5").value) {
      c.Cote_Tolerance = 2;
      c.Cote_Tolerance_String2 = C("EditField7").text;
    }
  } else {
    c.Cote_Tolerance = 0;
    c.Cote_Tolerance_String1.clear();
    c.Cote_Tolerance_String2.clear();
  }
  c.Cote_Flag_nozero = C("CheckBox6").value;
  c.Cote_Flag_Tournetexte = C("CheckBox7").value;
  c.Angle_Unite = C("PopupUnitAngle").row + 1;
  c.Angle_Nb_virgule = C("PopupAccurAngle").row;
  c.Cote_Option1 =
      DialogPrefCotes::StyleCode({C("BevelButtonStyle", 0).value, C("BevelButtonStyle", 1).value,
                                  C("BevelButtonStyle", 2).value});
  c.Cote_Text_Pos = C("PopupPositionText").row;
}
