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
#include "fileformat/DocumentFile.h"
#include "platform/PopupMenu.h"
#include "support/Building.h"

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

// A black line or rectangle 1 wide, filed in its layer's run; its index.
inline std::int64_t AddLine(WDessin& d, double x1, double y1, double x2, double y2) {
  TestSupport::Building(d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7});
  d.Hierarchise_Objets(d.Dim_Liste);
  return d.Dim_Liste;
}
inline std::int64_t AddRect(WDessin& d, double x1, double y1, double x2, double y2) {
  TestSupport::Building(d)->Add_Rect(x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7});
  d.Hierarchise_Objets(d.Dim_Liste);
  return d.Dim_Liste;
}

// The objects made so far become an undo step of their own, then these
// are the selection.
inline void SelectAfterStep(WDessin& d, std::initializer_list<std::int64_t> objects) {
  d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true));
  d.Deselect_All(false);
  for (std::int64_t i : objects) d.Selectionne_Objet(i, false);
}

// The drawing as its file would hold it.
inline QByteArray SavedBytes(WDessin& d) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  DocumentFile::Write_Document(d, buffer, false);
  return buffer.data();
}
