// What the object operations read of the drawing an object belongs to (its
// document, Objet_Dessin::Document), in one place.
// An object in no drawing (a working copy, the clipboard) sees nothing
// grabbed or being created and the application's default settings.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>

#include "core/ToolId.h"
#include "platform/RuntimeFailure.h"

class Data_Prefs;
class Objet_Dessin;

namespace OwnDrawing {

// Handles show unless an object of the drawing is grabbed by the current
// press (WDessin.Objet_Drag 1 or more), except with the lasso (14).
bool HandlesShown(const Objet_Dessin& o);
// The current press of a drawing tool in the object's drawing created the
// object being dragged.
bool Fl_Create(const Objet_Dessin& o);
// The first selected object of the object's drawing; nil when none.
Ref<Objet_Dessin> FirstSelected(const Objet_Dessin& o);
// The settings of the object's drawing, or the application's defaults;
// null when neither exists.
const Data_Prefs* Prefs(const Objet_Dessin& o);
// Its rounded pen ends, fraction denominator and angle unit.
bool RoundPen(const Objet_Dessin& o);
std::int64_t FracDenominator(const Objet_Dessin& o);
double AngleUnit(const Objet_Dessin& o);

// Red for a locked object, grey for a grouped one, else the appearance's pen.
QColor HandleColour(bool locked, bool grouped);

// A shown length in the drawing's unit code: decimals for the codes above
// -4, feet and inches (-4) or inches (-5) with fractions. False for any
// other code: the label keeps its text.
bool LengthText(const Objet_Dessin& o, double value, double unite, std::int64_t decimals,
                QString& text);

// A typed angle (degrees in and out) in the drawing's angle unit.
double Lit_Donnee_Angle(const Objet_Dessin& o, const QString& text, double current);

}  // namespace OwnDrawing
