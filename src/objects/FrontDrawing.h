// What the object operations read of the front drawing window
// (Module1::Activ_FDessin) and of the tool palette, in one place. Without a
// front drawing nothing is grabbed or being created and the drawing settings
// keep their defaults.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class Objet_Dessin;

namespace FrontDrawing {

// Handles show unless an object of the front drawing is grabbed by the
// current press (WDessin.Objet_Drag 1 or more), except with the lasso (14).
bool HandlesShown();
// The current press of a drawing tool created the object being dragged.
bool Fl_Create();
// The current tool (Tools_Palette.Tool_Selected); 0 without a palette.
std::int64_t Tool_Selected();
// The first selected object of the front drawing; nil when none.
Ref<Objet_Dessin> FirstSelected();
// The front drawing's rounded pen ends, fraction denominator and angle unit.
bool RoundPen();
std::int64_t FracDenominator();
double AngleUnit();

// Red for a locked object, grey for a grouped one, else the appearance's pen.
QColor HandleColour(bool locked, bool grouped);

// A shown length in the drawing's unit code: decimals for the codes above
// -4, feet and inches (-4) or inches (-5) with fractions. False for any
// other code: the label keeps its text.
bool LengthText(double value, double unite, std::int64_t decimals, QString& text);

// A typed angle (degrees in and out) in the front drawing's angle unit.
double Lit_Donnee_Angle(const QString& text, double current);

}  // namespace FrontDrawing
