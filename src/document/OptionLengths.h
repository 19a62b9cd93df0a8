// Lengths in the option dialogs: stored in drawing units, shown and typed
// in the front drawing's unit at its scale (the application's defaults
// while no drawing is open).
#pragma once

#include <QtCore/QString>

class Data_Prefs;

namespace OptionLengths {

// The settings record in force: the front drawing's, else the defaults.
const Data_Prefs& Settings();
// A length as its field shows it: decimals, or feet and inches with
// fractions, by the unit; empty for a unit code below -5.
// At `scale` when one is given, else at the settings' own.
QString Shown(double length, double scale = 0);
// A typed length (an expression, with foot and inch marks in the fractional
// units) back in drawing units; one that is no finite number reads 0, and
// one holding a number that could be meant otherwise ("1,500") is refused
// with a beep and gives kept.
double Typed(const QString& text, double kept, double scale = 0);

}  // namespace OptionLengths
