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

// A one-line caption (label, box or button) that a scaled text made wider
// than its scaled place takes a smaller text, down to 7 pixels, rather than
// losing its end.
void Fit_Captions(QWidget* window);

// A list's column-widths text ("180, 20") scaled by c and written back
// without blanks ("216,24" at 1.2).
QString ScaleColumnWidths(const QString& widths, double c);

}  // namespace Module1
