/*
 * Gives menus rows tall enough for their pictures, and runs a menu either on screen or through
 * Chooser when one is set. UsePictureRows leaves the picture size on the menu as a property; the
 * style reads it back from the widget at each call, so one style object serves menus of different
 * sizes and treats those without the property as its base does.
 */
#include "platform/PopupMenu.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOptionMenuItem>

namespace PopupMenu {

namespace {

// The picture size a menu asked for, or an empty size.
QSize PictureOf(const QWidget* w) {
  // Without the property this is a default QSize, which is not valid: the test the overrides use
  // to stand aside.
  return w ? w->property("tarnwickPictureRows").toSize() : QSize();
}

// Menu rows that show their icons at their own size: the icon column is as
// wide as the pictures, the rows as high, and the picture is drawn whole.
class PictureRowsStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const QSize picture = PictureOf(widget);
    if (metric == PM_SmallIconSize && picture.isValid()) return picture.width();
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSize picture = PictureOf(widget);
    if (type == CT_MenuItem && picture.isValid()) {
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      // The base's width stays, its height is replaced: a picture 48 high beside text 16 high
      // gives a row of 54.
      if (item && item->menuItemType != QStyleOptionMenuItem::Separator)
        s.setHeight(std::max(picture.height(), item->fontMetrics.height()) + 6);
    }
    return s;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const QSize picture = PictureOf(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !picture.isValid() || !item || item->icon.isNull()) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    // The base draws the row from a copy without icon, then the picture goes on top, so the
    // highlight cannot cover it.
    QStyleOptionMenuItem plain = *item;
    plain.icon = QIcon();
    QProxyStyle::drawControl(element, &plain, painter, widget);
    const QIcon::Mode mode = !(item->state & State_Enabled)   ? QIcon::Disabled
                             : (item->state & State_Selected) ? QIcon::Active
                                                              : QIcon::Normal;
    const QRect r = item->rect;
    const QRect target(r.left() + 4, r.top() + (r.height() - picture.height()) / 2, picture.width(),
                       picture.height());
    item->icon.paint(painter, target, Qt::AlignLeft | Qt::AlignVCenter, mode);
  }
};

QStyle* PictureStyle() {
  // Shared and never deleted, since setStyle takes no ownership.
  static PictureRowsStyle* style = new PictureRowsStyle;
  return style;
}

}  // namespace

void UsePictureRows(QMenu& menu, const QSize& picture) {
  menu.setProperty("tarnwickPictureRows", picture);
  menu.setStyle(PictureStyle());
}

QAction* Show(QMenu& menu, const QPoint& globalPos) {
  if (Chooser) return Chooser(menu, globalPos);
  return menu.exec(globalPos);
}

QAction* ShowAndRun(QMenu& menu, const QPoint& globalPos) {
  // exec triggers the chosen action itself; only a Chooser's choice needs triggering here, and a
  // disabled one is returned without running.
  if (!Chooser) return menu.exec(globalPos);
  QAction* chosen = Chooser(menu, globalPos);
  if (chosen && chosen->isEnabled()) chosen->trigger();
  return chosen;
}

}  // namespace PopupMenu
