/*
 * Moves hatch values between the shared pattern set, the dialog's members and its text fields.
 * Choosing a swatch loads an entry into the members in degrees and writes the fields; accepting or
 * applying parses the fields back through ReadFields, which leaves the angles in radians. The
 * preview parses the fields itself on each paint and leaves the members alone. Event_Opening must
 * run before the other handlers, since it sets the mode and the angle factor they depend on.
 */
#include "document/DialogHachure.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/DialogAngleUnit.h"
#include "document/DialogHost.h"
#include "document/WDessin.h"
#include "geometry/HatchSwatch.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace {

constexpr double HatchPi = 3.141592653589793;

// Null stands for both an index outside the set and an empty slot, so callers need one test for
// the two.
const THachure* HatchEntry(std::int64_t i) {
  if (i < 0 || i > Module1::Tab_Hachure.LastIndex()) return nullptr;
  const Ref<THachure>& h = Module1::Tab_Hachure[i];
  return h ? &*h : nullptr;
}

}  // namespace

// A missing entry loads as zeros, so no value of the swatch chosen before lingers. The angles are
// in degrees here, unlike after ReadFields.
void DialogHachure::LoadEntry(std::int64_t i) {
  const THachure* h = HatchEntry(i);
  Angle1 = h ? h->Angle1 : 0;
  Space1 = h ? h->Space1 : 0;
  Space2 = h ? h->Space2 : 0;
  Angle2 = h ? h->Angle2 : 0;
  Space3 = h ? h->Space3 : 0;
  Space4 = h ? h->Space4 : 0;
}

QString DialogHachure::ShowAngle(double degrees) const {
  const double v = degrees * Coef_UAngle;
  // Degrees and grades are shown through rtoa with 1 as its second argument; radians, code 1, go
  // through ShowLocal instead.
  return SUnite_angle > 1 ? Module1::rtoa(v, 1, false) : Numbers::ShowLocal(v);
}

double DialogHachure::ReadAngle(const QString& text) const {
  // Dividing by the factor gives degrees, then radians. In degrees, 135 becomes 3pi/4, whose
  // tangent is -1, so the result is -pi/4, the same line as -45.
  const double radians = Typed(text) / Coef_UAngle * HatchPi / 180;
  // Hatch lines have no direction: the folded angle draws the same lines.
  return std::atan(std::tan(radians));
}

double DialogHachure::Typed(const QString& text) { return Numbers::ValTyped(text).value_or(0); }

double DialogHachure::ScaleFactor() const {
  const double k = Typed(TextField4);
  return k > 0 ? k : 1;
}

void DialogHachure::WriteValueFields() {
  EditField1 = ShowAngle(Angle1);
  TextField1 = ShowAngle(Angle2);
  EditField2 = Numbers::ShowLocal(Space1);
  EditField3 = Numbers::ShowLocal(Space2);
  TextField2 = Numbers::ShowLocal(Space3);
  TextField3 = Numbers::ShowLocal(Space4);
}

// The factor k applies to the four spacings but not to the angles or the stroke width. The width
// goes straight into the global, so callers check FieldsTaken first.
void DialogHachure::ReadFields(double k) {
  Angle1 = ReadAngle(EditField1);
  Space1 = Typed(EditField2) * k;
  Space2 = Typed(EditField3) * k;
  Module1::Epaisseur_Hachure = Typed(EditField4);
  Angle2 = ReadAngle(TextField1);
  Space3 = Typed(TextField2) * k;
  Space4 = Typed(TextField3) * k;
}

bool DialogHachure::FieldsTaken() const {
  TypedReading typed;
  for (const QString* field :
       {&EditField1, &EditField2, &EditField3, &EditField4, &TextField1, &TextField2, &TextField3})
    typed.Leading(*field, 0);
  // The scale counts only where it is visible; in set-editing mode a hidden field must not block
  // Apply.
  if (Scale_Visible) typed.Leading(TextField4, 0);
  return !typed.Refused();
}

void DialogHachure::Event_Opening() {
  Filling = true;
  EditMode = Module1::fl_EditHT;
  PushButton1_Caption = EditMode ? Translation::dc_Apply() : Translation::dc_OKButton();
  PushButton3_Caption = EditMode ? Translation::dc_Close() : Translation::dc_CancelButton();
  Scale_Visible = !EditMode;
  SUnite_angle = DialogAngleUnit::Current();
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  LoadEntry(0);
  Selected = 0;
  IsOK = false;
  Ended = false;
  // The angle fields are not written here; Event_Activated fills them together with the spacings.
  EditField2 = Numbers::ShowLocal(Space1);
  EditField3 = Numbers::ShowLocal(Space2);
  TextField2 = Numbers::ShowLocal(Space3);
  TextField3 = Numbers::ShowLocal(Space4);
  EditField4 = Numbers::ShowLocal(Module1::Epaisseur_Hachure);
  Filling = false;
}

void DialogHachure::Event_Activated() {
  Filling = true;
  Label10 = Module1::string_Unite_Angle(SUnite_angle);
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  // The stroke width and the scale are not among the fields rewritten, so what was typed there
  // survives an activation.
  LoadEntry(Selected);
  WriteValueFields();
  Filling = false;
}

void DialogHachure::CTab_H_MouseDown(std::int64_t i) {
  if (i < 0 || i >= Count) return;
  Selected = i;
  LoadEntry(i);
  WriteValueFields();
}

// The index is not used: the values come from the fields as they stand, not from the stored entry
// of the swatch.
void DialogHachure::CTab_H_DoublePressed(std::int64_t) {
  if (EditMode || !FieldsTaken()) return;
  ReadFields(1);
  IsOK = true;
  Ended = true;
}

void DialogHachure::PushButton1_Pressed() {
  // A number that could be meant otherwise takes nothing: told, and the
  // dialog stays for it to be typed again.
  if (!FieldsTaken()) return;
  if (!EditMode) {
    ReadFields(ScaleFactor());
    IsOK = true;
    Ended = true;
    return;
  }
  // ReadFields has turned the angles into radians, while the set holds degrees, hence the
  // conversion back below. Folding shows in the stored value: 135 degrees typed is kept as -45.
  ReadFields(1);
  if (Selected < 0 || Selected > Module1::Tab_Hachure.LastIndex()) return;
  Ref<THachure>& h = Module1::Tab_Hachure[Selected];
  // An empty slot gets its own new entry before the values are written through it.
  if (!h) h = Ref<THachure>::make();
  // The entry is changed in place: whoever holds it sees the new values.
  h->Angle1 = Angle1 * 180 / HatchPi;
  h->Space1 = Space1;
  h->Space2 = Space2;
  h->Angle2 = Angle2 * 180 / HatchPi;
  h->Space3 = Space3;
  h->Space4 = Space4;
}

// Entries that Apply has already stored stay changed; this only withdraws the answer.
void DialogHachure::PushButton3_Pressed() {
  IsOK = false;
  Ended = true;
}

void DialogHachure::ShowModal() {
  Event_Opening();
  // No window: ended without a button, which is a Cancel.
  if (!DialogHost::Run(*this)) PushButton3_Pressed();
}

// The pictures paint with the hatch tool's own drawing of a set of strokes.

void DialogHachure::Canvas1_Paint(Graphics& g) const {
  if (Filling) return;
  // The surface size and the spacings are both doubled, so the pattern keeps its proportions: at a
  // width of 100 and scale 1, the extent passed is 199 and a spacing of 5 goes in as 10.
  const double k = ScaleFactor();
  // The typed width is handed to the painter: the application's width only
  // changes when the user takes the values.
  Module1::Hachure_Canvas(g, Numbers::ToInt(2 * g.Width() - 1), Numbers::ToInt(2 * g.Height() - 1),
                          ReadAngle(EditField1), 2 * k * Typed(EditField2),
                          2 * k * Typed(EditField3), ReadAngle(TextField1),
                          2 * k * Typed(TextField2), 2 * k * Typed(TextField3), false,
                          Typed(EditField4));
}

void DialogHachure::CTab_H_Paint(Graphics& g, std::int64_t i) const {
  const THachure* h = HatchEntry(i);
  if (!h) return;
  // Stored angles are in degrees and are converted here, whereas the preview's come from ReadAngle
  // already in radians. The typed scale and width play no part.
  Module1::Hachure_Canvas(g, Numbers::ToInt(2 * g.Width() - 1), Numbers::ToInt(2 * g.Height() - 1),
                          h->Angle1 * HatchPi / 180, 2 * h->Space1, 2 * h->Space2,
                          h->Angle2 * HatchPi / 180, 2 * h->Space3, 2 * h->Space4, i == Selected,
                          1);
}
