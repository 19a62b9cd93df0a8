// Scaling of the font sizes inside a text's RTF, used when a text is scaled
// and when it is edited in place at the window's zoom.
#pragma once

#include <QtCore/QString>
#include <cstdint>

namespace Module1 {

// rtf with the number of every font-size control word ("\fs" and its
// digits) multiplied by factor and rounded to a whole number. Only the
// digits change; a "\fs" written as text (after a backslash) or without
// digits stays as it is. mode has no effect.
QString DuplicateRTFData(const QString& rtf, double factor, std::int64_t mode = 0);

}  // namespace Module1
