// A window's title from the caption of the command that opens it.
#pragma once

#include <QtCore/QString>

namespace WindowTitle {

// The caption without its closing "..." (or "…"), which says that the
// command asks more before it acts: the window it opens is named by what it
// is ("Drawing size", "Open"), not by that promise.
QString FromCaption(const QString& caption);

}  // namespace WindowTitle
