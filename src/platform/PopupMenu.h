// Pop-up menus shown at a screen position and waited for. One place, so that
// tests choose an entry (or dismiss the menu) without a user.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <functional>

class QAction;
class QMenu;

namespace PopupMenu {

// Shows menu with its top-left corner at the global position and waits until
// it closes; the chosen action, or null when the menu was dismissed.
QAction* Show(QMenu& menu, const QPoint& globalPos);

// Shows menu as Show does; the chosen action has then run as a menu bar's
// item runs, whoever chose it (a user, or a test's chooser).
QAction* ShowAndRun(QMenu& menu, const QPoint& globalPos);

// Rows whose icons are pictures of the given size in points (a line with
// its dash pattern or its arrow head): each shown whole at that size, any
// text after it, rather than shrunk to a small icon.
void UsePictureRows(QMenu& menu, const QSize& picture);

// Replaces the user's choice when set (tests); empty shows the real menu.
inline std::function<QAction*(QMenu&, const QPoint&)> Chooser;

}  // namespace PopupMenu
