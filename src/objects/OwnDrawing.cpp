/*
 * Answers questions about an object by asking the document it belongs to, with a fixed answer when
 * there is none. Each query holds the document in a local shared pointer, so it stays alive during
 * the call. The settings queries go through Prefs, which tries the document first and the
 * application's defaults next, and each has its own fallback when both are missing.
 */
#include "objects/OwnDrawing.h"

#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Dessin.h"

namespace OwnDrawing {

bool HandlesShown(const Objet_Dessin& o) {
  const std::shared_ptr<ObjectDocument> w = o.Document();
  return w == nullptr || w->DraggedObject() < 1 ||
         Tool::Has(w->ToolAtWork(), Tool::ShowsHandlesWhileDragging);
}

bool Fl_Create(const Objet_Dessin& o) {
  const std::shared_ptr<ObjectDocument> w = o.Document();
  return w != nullptr && w->CreatingObject();
}

// Selected objects are numbered from 1, and the count is checked before the first is fetched.
Ref<Objet_Dessin> FirstSelected(const Objet_Dessin& o) {
  const std::shared_ptr<ObjectDocument> w = o.Document();
  if (w == nullptr || w->SelectedCount() < 1) return nullptr;
  return w->SelectedObject(1);
}

// The pointer is borrowed: it does not keep the document or its settings alive, so use it at once
// and do not store it.
const Data_Prefs* Prefs(const Objet_Dessin& o) {
  if (const std::shared_ptr<ObjectDocument> w = o.Document(); w && w->Settings())
    return w->Settings();
  return Module1::g_Data_Prefs ? Module1::g_Data_Prefs.get() : nullptr;
}

bool RoundPen(const Objet_Dessin& o) {
  const Data_Prefs* p = Prefs(o);
  return p != nullptr && p->fl_RoundPen;
}

std::int64_t FracDenominator(const Objet_Dessin& o) {
  const Data_Prefs* p = Prefs(o);
  return p != nullptr ? p->frac_Denominator : 64;
}

double AngleUnit(const Objet_Dessin& o) {
  const Data_Prefs* p = Prefs(o);
  return p != nullptr ? p->unite_Angle : 2;
}

QColor HandleColour(bool locked, bool grouped) {
  if (locked) return QColor(255, 0, 0);
  if (grouped) return Module1::grey;
  return Module1::g_IsDarkMode ? Module1::white : Module1::black;
}

// The code is a double and is compared exactly: -3 or 0 gives decimals, while -4.5 or -6 returns
// false and leaves text untouched.
bool LengthText(const Objet_Dessin& o, double value, double unite, std::int64_t decimals,
                QString& text) {
  if (unite > -4) {
    text = Module1::rtoa(value, decimals, false);
  } else if (unite == -4) {
    text = Module1::DecimalToFractionalFeet(value, FracDenominator(o), false);
  } else if (unite == -5) {
    text = Module1::DecimalToFractionalFeet(value, FracDenominator(o), true);
  } else {
    return false;
  }
  return true;
}

// The current value goes first in the Module1 call, in the reverse order of this function's
// parameters.
double Lit_Donnee_Angle(const Objet_Dessin& o, const QString& text, double current) {
  return Module1::Lit_Donnee_Angle(current, text, AngleUnit(o));
}

}  // namespace OwnDrawing
