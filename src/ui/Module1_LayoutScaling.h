// Scaling of a dialog's or palette's whole layout by the interface size
// coefficient coef_DimUI: the window's size, every control's bounds, the
// text sizes and the column widths of lists.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace Module1 {

// Scales the window and all its controls in place by coef_DimUI. Windows
// call it once when they open; a second call scales again.
void Adap_SizeUI(QWidget* window);

// Lays the window out again for the interface size to, coming from from.
// The first call keeps the window's layout at from as its base; every call
// scales that base, never the last result, so that a return to a size gives
// exactly the layout the window had there. A window the user resized since
// the last call keeps that size as its base size.
void Rescale_UI(QWidget* window, double from, double to);

// A one-line caption (label, box or button) that a scaled text made wider
// than its scaled place takes a smaller text, down to 7 pixels, rather than
// losing its end.
void Fit_Captions(QWidget* window);

// A list's column-widths text ("180, 20") scaled by c and written back
// without blanks ("216,24" at 1.2).
QString ScaleColumnWidths(const QString& widths, double c);

}  // namespace Module1
