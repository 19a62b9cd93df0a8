// The program's global state: the front drawing window, palettes, style
// tables, flags and application-wide settings, with their starting values.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>

class WDessin;

namespace Module1 {

// The front drawing window; null when none is open.
inline WDessin* Activ_FDessin = nullptr;

// Pens that adapt to the appearance: drawing code takes white for black in
// dark appearance unless printing.
inline QColor black = QColor(0, 0, 0);
inline QColor white = QColor(255, 255, 255);
inline bool g_IsDarkMode = false;
inline bool fl_Imprimante = false;

}  // namespace Module1
