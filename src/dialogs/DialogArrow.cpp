// The arrow-head editor's rules: opening in either mode, showing a head in
// the controls and reading it back, the kinds, Apply and Close, the grid
// pick and the three drawings.
#include "dialogs/DialogArrow.h"

#include <algorithm>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/DialogAngleUnit.h"
#include "objects/ArrowDrawing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

// The mode is looked up at every call, so a change between light and dark shows at the next
// repaint.
QColor DrawingColour() { return Module1::g_IsDarkMode ? Module1::white : Module1::black; }

}  // namespace

// The angle unit and its factor are set before DoEdit, which needs both to fill the angle field.
// Without a palette the mode is 0, the grid.
void DialogArrow::Event_Opening() {
  mArrow.Constructor();
  SUnite_angle = DialogAngleUnit::Current();
  unitAngleLabel = Module1::string_Unite_Angle(SUnite_angle);
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  const Attribut_Palette* palette = Module1::mAttribut_Palette;
  const std::int64_t mode = palette ? palette->fl_doEditArrow : 0;
  if (mode != 0) {
    Canvas1_Visible = false;
    // Mode 1 takes the head at the beginning; any other non-zero mode takes the one at the end.
    mArrow.Affecte_avec(mode == 1 ? palette->ArrowBegin : palette->ArrowEnd);
  } else {
    Canvas1_Visible = true;
    SelectedArrow = 0;
    mArrow.Affecte_avec(Module1::Tab_Fleche[0]);
  }
  DoEdit();
}

// Works again from the unit stored at opening and does not ask for the current one. The number in
// the angle field is therefore still in the unit its label names.
void DialogArrow::Event_Activated() {
  unitAngleLabel = Module1::string_Unite_Angle(SUnite_angle);
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
}

void DialogArrow::Field_Changed() {
  if (!fl_DoEdit) Lit_Donnees();
}

// Switching kinds also toggles the old button off; that call is dropped here, so only the button
// going on changes the state.
void DialogArrow::Kind_ValueChanged(std::int64_t kind, bool on) {
  if (!on || kind < 1 || kind > 7) return;
  KindOn = kind;
  const bool round = kind == 1;
  const bool box = kind == 4 || kind == 5;
  if (round) {
    dim1Label = Translation::dc_Radius() + " X =";
    dim2Label = Translation::dc_Radius() + " Y =";
  } else if (box) {
    dim1Label = "Var X =";
    dim2Label = "Var Y =";
  } else {
    dim1Label = "Dim1 =";
    dim2Label = "Dim2 =";
  }
  angleEditField_Enabled = !round && !box;
  CB_filled_Enabled = kind != 3;
  // Kind 3 cannot be filled. Going on to another kind enables the box again but does not bring the
  // earlier tick back.
  if (kind == 3) CB_filled = false;
  // Set here because Lit_Donnees reads only the fields and the filled box, never the kind.
  mArrow.Type = kind;
  Field_Changed();
}

void DialogArrow::PushButton1_Pressed() {
  // A number that could be meant otherwise ("1,500") applies nothing: told,
  // and the dialog stays for it to be typed again.
  {
    TypedReading typed;
    Lit_Donnees(typed);
    // The fields that could be read are already in the working copy at this point, but the table
    // entry and fl_isOK are unchanged.
    if (typed.Refused()) return;
  }
  fl_isOK = true;
  if (!Canvas1_Visible) {
    Ended = true;
    return;
  }
  Module1::Tab_Fleche[static_cast<long>(SelectedArrow)]->Affecte_avec(&mArrow);
}

void DialogArrow::PushButton3_Pressed() {
  fl_isOK = false;
  Ended = true;
}

bool DialogArrow::Canvas1_MouseDown(double x) {
  // The cells are 25 wide: x = 125 gives cell 5, and x = 400 gives 16, which is refused. Pressing
  // the cell already picked returns early and so keeps unapplied edits; picking another cell
  // replaces them.
  const std::int64_t k = Numbers::ToInt64(x / 25, -1);
  if (k == SelectedArrow || k < 0 || k > 15) return false;
  SelectedArrow = k;
  mArrow.Affecte_avec(Module1::Tab_Fleche[static_cast<long>(k)]);
  DoEdit();
  return false;
}

// While fl_DoEdit is set, Field_Changed reads nothing. Otherwise the kind handler called below
// would read fields still holding the previous head's numbers into the new one.
void DialogArrow::DoEdit() {
  fl_DoEdit = true;
  const std::int64_t kind = mArrow.Type;
  // Turning on a button that is off runs its handler, which relabels the
  // fields; another kind leaves the buttons as they are.
  if (kind >= 1 && kind <= 7 && kind != KindOn) Kind_ValueChanged(kind, true);
  dim1EditField = Numbers::ShowLocal(mArrow.Longueur1);
  dim2EditField = Numbers::ShowLocal(mArrow.Longueur2);
  nombreEditField = QString::number(mArrow.Nombre);
  deltaEditField = Numbers::ShowLocal(mArrow.Delta);
  // Only these kinds have an angle, the same ones for which Kind_ValueChanged enables the field.
  if (kind == 2 || kind == 3 || kind == 6 || kind == 7) {
    const double v = mArrow.Angle * Coef_UAngle;
    angleEditField = SUnite_angle > 1 ? Module1::rtoa(v, 1, false) : Numbers::ShowLocal(v);
  } else {
    angleEditField.clear();
  }
  // Comes after the kind handler, which may have cleared the box, so the head's own value is what
  // ends up shown.
  CB_filled = mArrow.fl_rempli;
  fl_DoEdit = false;
  // The preview shows the head as the fields read.
  Lit_Donnees();
}

void DialogArrow::Lit_Donnees() {
  TypedReading silent(false);
  Lit_Donnees(silent);
}

void DialogArrow::Lit_Donnees(TypedReading& typed) {
  // A field holding a number that could be meant otherwise keeps the
  // head's value.
  typed.Read(dim1EditField, mArrow.Longueur1);
  typed.Read(dim2EditField, mArrow.Longueur2);
  // The angle is divided by this, so a factor still at 0 counts as 1.
  const double coef = Coef_UAngle != 0 ? Coef_UAngle : 1;
  // The head keeps degrees and the field shows the chosen unit. In grades, 90 degrees shows as
  // 100, and 100 typed is stored as 90. The fallback is multiplied first so that the division
  // gives the old angle back.
  mArrow.Angle = typed.Leading(angleEditField, mArrow.Angle * coef) / coef;
  // A typed 250 is stored as 100.
  mArrow.Nombre =
      std::min(Numbers::ToInt64(typed.Leading(nombreEditField, static_cast<double>(mArrow.Nombre))),
               MaxNombre);
  typed.Read(deltaEditField, mArrow.Delta);
  mArrow.fl_rempli = CB_filled;
}

// --- Drawings ----------------------------------------------------------------------------

void DialogArrow::Canvas1_Paint(Graphics& g, double w, double h) const {
  const bool dark = Module1::g_IsDarkMode;
  g.ClearRectangle(0, 0, w, h);
  // Sixteen cells of 25 make 400, the width the window gives the grid. Canvas1_MouseDown divides
  // by the same 25, so the three must change together.
  for (long i = 0; i <= 15; ++i) {
    QColor pen;
    if (i == SelectedArrow) {
      g.SetColor(dark ? QColor(0xB4, 0xB4, 0xB4) : Module1::black);
      g.FillRectangle(25 * i, 0, 25, 20);
      pen = dark ? QColor(0x1D, 0x1D, 0x1D) : Module1::white;
    } else if (dark) {
      g.SetColor(QColor(0x50, 0x50, 0x50));
      g.FillRectangle(25 * i, 0, 25, 20);
      pen = QColor(0xEE, 0xEE, 0xEE);
    } else {
      pen = Module1::black;
    }
    g.SetColor(pen);
    g.DrawLine(25 * i + 5, 10, 25 * i + 20, 10);
    // An empty table entry shows its line without a head.
    if (const Ref<TArrow>& head = Module1::Tab_Fleche[i])
      ArrowDrawing::Draw_Arrow(*head, &g, 25 * i + 5, 10, 1, 0, 1, Module1::RGBColorToPalette(pen),
                               QString(), 100);
  }
  // Drawn last, so the cell backgrounds do not cover the frame.
  g.SetColor(dark ? Module1::grey : Module1::black);
  g.DrawRectangle(0, 0, w, h);
}

void DialogArrow::Canvas2_Paint(Graphics& g) const {
  if (fl_DoEdit) return;
  g.SetColor(DrawingColour());
  ArrowDrawing::Draw_Arrow(mArrow, &g, 10, 23, 1, 0, 1, 7, QString(), 100);
  g.DrawLine(10, 23, 46, 23);
}

void DialogArrow::Canvas3_Paint(Graphics& g) const {
  g.SetColor(DrawingColour());
  // The rows are 24 apart, like the kind buttons in the window, and follow their order from top to
  // bottom: kinds 1, 4, 5, 2, 6, 7, 3. Moving a button means moving its pictogram here.
  for (double y : {13, 37, 61, 85, 109, 133, 157}) g.DrawLine(6, y, 62, y);
  g.DrawOval(3, 10, 7, 7);
  g.DrawRectangle(3, 34, 7, 7);
  g.DrawLine(2, 61, 6, 57);
  g.DrawLine(6, 57, 10, 61);
  g.DrawLine(10, 61, 6, 65);
  g.DrawLine(6, 65, 2, 61);
  g.DrawLine(6, 85, 15, 90);
  g.DrawLine(6, 85, 15, 80);
  g.DrawLine(6, 109, 15, 114);
  g.DrawLine(6, 109, 15, 104);
  g.DrawLine(15, 114, 15, 104);
  g.DrawLine(6, 133, 15, 138);
  g.DrawLine(6, 133, 15, 128);
  g.DrawLine(11, 133, 15, 138);
  g.DrawLine(11, 133, 15, 128);
  g.DrawLine(2, 161, 10, 153);
}
