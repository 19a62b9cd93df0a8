#include "core/Module1_ColorMenu.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"

namespace Module1 {

namespace {

// A 50 × 20 swatch of the table entry, read straight from the table (no
// dark-appearance exchange); white gets a black outline.
QIcon Swatch(std::int64_t tag) {
  Picture p(50, 20);
  Graphics& g = p.graphics();
  g.SetColor(mColors[static_cast<long>(tag)]);
  g.FillRectangle(0, 0, 50, 20);
  if (tag == 0) {
    g.SetColor(black);
    g.DrawRectangle(0.5, 0.5, 49, 19);
  }
  return QIcon(QPixmap::fromImage(p.image()));
}

}  // namespace

ColorChoice menuChooseColor(std::int64_t& index, QString& hex) {
  QMenu menu;
  bool foundCurrent = false;
  for (std::int64_t tag : kColorMenuTags) {
    QAction* item = menu.addAction(Swatch(tag), QString());
    item->setData(QVariant::fromValue<qlonglong>(tag));
    item->setCheckable(true);
    item->setChecked(tag == index);
    if (tag == index) foundCurrent = true;
  }
  QAction* other = menu.addAction(Translation::dc_Other());
  other->setData(QVariant::fromValue<qlonglong>(kColorMenuOtherTag));
  other->setCheckable(true);
  other->setChecked(!foundCurrent);

  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  if (!chosen) return ColorChoice::Dismissed;
  // Items are told apart by their tag, never by their text.
  const std::int64_t tag = chosen->data().toLongLong();
  if (tag == kColorMenuOtherTag) return ColorChoice::Other;
  index = tag;
  hex.clear();
  return ColorChoice::Chosen;
}

}  // namespace Module1
