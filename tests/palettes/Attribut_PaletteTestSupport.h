// The attribute palette's tests share a hand that chooses menu rows by
// their tags, after noting what each menu offered, and a look at a
// drawing's saved bytes.
#pragma once

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <deque>
#include <vector>

#include "document/WDessin.h"
#include "ui/PopupMenu.h"

// A row as the menu offered it.
struct MenuRow {
  std::int64_t tag = 0;
  QString text;
  bool enabled = true;
  bool checked = false;
  QSize icon;
};

// Answers the pop-up menus in turn: each takes the next tag of the queue
// (none left, or -999: dismissed), and its rows are kept.
class MenuHand {
 public:
  MenuHand() {
    PopupMenu::Chooser = [this](QMenu& menu, const QPoint&) -> QAction* {
      std::vector<MenuRow> rows;
      QAction* chosen = nullptr;
      const std::int64_t want = tags.empty() ? -999 : tags.front();
      if (!tags.empty()) tags.pop_front();
      for (QAction* a : menu.actions()) {
        MenuRow r{a->data().toLongLong(), a->text(), a->isEnabled(), a->isChecked(),
                  a->icon().isNull() ? QSize() : a->icon().availableSizes().value(0)};
        rows.push_back(r);
        if (r.tag == want) chosen = a;
      }
      shown.push_back(rows);
      return chosen;
    };
  }
  ~MenuHand() { PopupMenu::Chooser = nullptr; }
  MenuHand(const MenuHand&) = delete;
  MenuHand& operator=(const MenuHand&) = delete;

  std::deque<std::int64_t> tags;
  std::vector<std::vector<MenuRow>> shown;
};

// The drawing as its file would hold it.
inline QByteArray SavedBytes(WDessin& d) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  d.Write_Document(buffer, false);
  return buffer.data();
}
