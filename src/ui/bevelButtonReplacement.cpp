// The custom-drawn button: properties, menu rows, and the press, key and
// menu behaviour. Painting is in bevelButtonReplacement_Paint.cpp.
#include "ui/bevelButtonReplacement.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

#include "platform/AsWritten.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"

bevelButtonReplacement::bevelButtonReplacement(QWidget* parent) : QWidget(parent) {
  // Clicking the button or tabbing through the window leaves the keyboard focus where it is.
  setFocusPolicy(Qt::NoFocus);
}

bevelButtonReplacement::~bevelButtonReplacement() = default;

// Names are matched exactly, case included; an unknown name counts as not implemented.
bool bevelButtonReplacement::IsEventImplemented(const QString& name) const {
  if (name == QLatin1String("Action")) return static_cast<bool>(Action);
  if (name == QLatin1String("KeyDown")) return static_cast<bool>(KeyDown);
  if (name == QLatin1String("MenuAction")) return static_cast<bool>(MenuAction);
  if (name == QLatin1String("MouseDown")) return static_cast<bool>(MouseDown);
  if (name == QLatin1String("MouseEnter")) return static_cast<bool>(MouseEnter);
  if (name == QLatin1String("MouseExit")) return static_cast<bool>(MouseExit);
  if (name == QLatin1String("Open")) return static_cast<bool>(Open);
  return false;
}

// --- Properties ----------------------------------------------------------------

void bevelButtonReplacement::SetBackColor(const QColor& v) {
  mBackColor = v;
  update();
}
void bevelButtonReplacement::SetBevel(std::int64_t v) {
  mBevel = v;
  update();
}
void bevelButtonReplacement::SetBold(bool v) {
  mBold = v;
  update();
}
void bevelButtonReplacement::SetButtonType(std::int64_t v) {
  mButtonType = v;
  update();
}
void bevelButtonReplacement::SetCaption(const QString& v) {
  mCaption = v;
  update();
}
void bevelButtonReplacement::SetCaptionAlign(std::int64_t v) {
  mCaptionAlign = v;
  update();
}
void bevelButtonReplacement::SetCaptionDelta(std::int64_t v) {
  mCaptionDelta = v;
  update();
}
void bevelButtonReplacement::SetCaptionPlacement(std::int64_t v) {
  mCaptionPlacement = v;
  update();
}
void bevelButtonReplacement::SetHasBackColor(bool v) {
  mHasBackColor = v;
  update();
}
void bevelButtonReplacement::SetHasMenu(std::int64_t v) {
  mHasMenu = v;
  update();
}
void bevelButtonReplacement::SetIcon(const QImage& v) {
  mIcon = v;
  update();
}
void bevelButtonReplacement::SetIconAlign(std::int64_t v) {
  mIconAlign = v;
  update();
}
void bevelButtonReplacement::SetIconDX(std::int64_t v) {
  mIconDX = v;
  update();
}
void bevelButtonReplacement::SetIconDY(std::int64_t v) {
  mIconDY = v;
  update();
}
void bevelButtonReplacement::SetItalic(bool v) {
  mItalic = v;
  update();
}
void bevelButtonReplacement::SetMenuValue(std::int64_t v) {
  mMenuValue = v;
  update();
}
void bevelButtonReplacement::SetTextColor(const QColor& v) {
  mTextColor = v;
  update();
}
void bevelButtonReplacement::SetTextFont(const QString& v) {
  mTextFont = v;
  update();
}
void bevelButtonReplacement::SetTextSize(std::int64_t v) {
  mTextSize = v;
  update();
}
void bevelButtonReplacement::SetTextUnit(int v) {
  mTextUnit = v;
  update();
}
void bevelButtonReplacement::SetUnderline(bool v) {
  mUnderline = v;
  update();
}
void bevelButtonReplacement::SetUseBevelButtonTextColor(bool v) { mUseBevelButtonTextColor = v; }
void bevelButtonReplacement::SetValue(bool v) {
  mValue = v;
  update();
}

// --- Menu rows and menu tree -----------------------------------------------------

void bevelButtonReplacement::RaiseMenuError() {
  throw UnsupportedOperationException("You may use SetMenu or the menu functions, but not both");
}

void bevelButtonReplacement::AddRow(const QString& text) {
  // mMenu is a QPointer, so it turns null when the menu is destroyed elsewhere, and rows are then
  // accepted again.
  if (mMenu) RaiseMenuError();
  mMenuTextRows.Append(text);
}

void bevelButtonReplacement::AddSeparator() {
  if (mMenu) RaiseMenuError();
  mMenuTextRows.Append(QStringLiteral("-"));
}

// Has to come before SetMenu when there are rows, because SetMenu throws while a row remains, even
// when it is given null.
void bevelButtonReplacement::DeleteAllRows() { mMenuTextRows.clear(); }

QString bevelButtonReplacement::List(std::int64_t index) const {
  return mMenuTextRows[static_cast<long>(index)];
}

void bevelButtonReplacement::RemoveRow(std::int64_t index) {
  if (mMenu) RaiseMenuError();
  mMenuTextRows.Remove(static_cast<long>(index));
}

void bevelButtonReplacement::SetMenu(QMenu* menu) {
  if (mMenuTextRows.Count() > 0) RaiseMenuError();
  mMenu = menu;
}

namespace {

// Signal connections are not carried over, so whoever shows the copy has to recognise the chosen
// action itself, for instance by its data.
void CopyActionSettings(const QAction* from, QAction* to) {
  to->setText(from->text());
  to->setIcon(from->icon());
  to->setData(from->data());
  to->setCheckable(from->isCheckable());
  to->setChecked(from->isChecked());
  to->setEnabled(from->isEnabled());
  to->setSeparator(from->isSeparator());
  to->setShortcut(from->shortcut());
}

}  // namespace

// Walks the tree recursively: a submenu is cloned as a whole, and a plain action is recreated as a
// child of the new menu. The returned root therefore owns everything below it, and deleting it
// frees the whole copy. A null menu gives null.
std::unique_ptr<QMenu> bevelButtonReplacement::CloneMenuItem(const QMenu* item) {
  if (!item) return nullptr;
  auto copy = std::make_unique<QMenu>(item->title());
  copy->setIcon(item->icon());
  for (QAction* child : item->actions()) {
    if (QMenu* sub = child->menu()) {
      std::unique_ptr<QMenu> subCopy = CloneMenuItem(sub);
      QMenu* owned = subCopy.release();
      // addMenu does not take ownership, so the submenu is parented by hand to be freed with the
      // copy. The window flags are passed along because setParent without them would reset them,
      // and the submenu would no longer be a pop-up window.
      owned->setParent(copy.get(), owned->windowFlags());
      copy->addMenu(owned);
    } else {
      auto* a = new QAction(copy.get());
      CopyActionSettings(child, a);
      copy->addAction(a);
    }
  }
  return copy;
}

std::unique_ptr<QMenu> bevelButtonReplacement::BuildRowMenu() const {
  auto menu = std::make_unique<QMenu>();
  // Separators count in the index: the rows A, -, B give B the data 2, and a mMenuValue of 2
  // checks B.
  for (long i = 0; i < mMenuTextRows.Count(); ++i) {
    const QString& row = mMenuTextRows[i];
    if (row == QLatin1String("-")) {
      menu->addSeparator();
      continue;
    }
    // A row may be a name from a file (a layer's): its "&" shows as itself.
    QAction* a = menu->addAction(AsWritten::Caption(row));
    // The row's index, so that an owner can tell the entries apart by data.
    a->setData(QVariant::fromValue<qlonglong>(i));
    // The default of 0 checks the first row. A value past the last row, or one that falls on a
    // separator, checks nothing.
    if (mMenuValue >= 0 && mMenuValue == i) {
      a->setCheckable(true);
      a->setChecked(true);
    }
  }
  return menu;
}

// --- The action and the pop-up menu ---------------------------------------------

void bevelButtonReplacement::FigureMenuPopupLocation(int& x, int& y) const {
  // mapToGlobal adds the window's place and every enclosing control's offset.
  const QPoint p =
      mHasMenu == 1 ? mapToGlobal(QPoint(0, height())) : mapToGlobal(QPoint(width(), 0));
  x = p.x();
  y = p.y();
}

void bevelButtonReplacement::DoAction() {
  // Only a button without a menu raises Action; one with a menu reports the chosen entry through
  // MenuAction instead.
  if (mHasMenu != 1 && mHasMenu != 2) {
    if (Action) Action();
    return;
  }
  // Stops a second menu from opening while Show is still running, and keeps the click that closed
  // the menu from opening it again at once.
  if (IsMenuShowing()) return;
  QMenu* menu = mMenu;
  // Keeps a menu built from rows alive until this method ends, because chosen points into it. A
  // MenuAction handler must not hold on to that action after it returns.
  std::unique_ptr<QMenu> rowMenu;
  if (!menu && mMenuTextRows.Count() > 0) {
    rowMenu = BuildRowMenu();
    menu = rowMenu.get();
  }
  int x = 0;
  int y = 0;
  FigureMenuPopupLocation(x, y);
  // With neither a menu nor rows, nothing opens and the showing flag stays clear.
  if (!menu) return;
  mIsMenuShowing = true;
  QPointer<bevelButtonReplacement> self(this);
  QAction* chosen = PopupMenu::Show(*menu, QPoint(x, y));
  // The window may have closed, and the button gone, while the menu was up.
  if (!self) return;
  // A press that comes within 250 ms (15 ticks) after the menu closed
  // opens no new one.
  mIsMenuShowing = false;
  mMenuBlockedUntil = Services::instance().Ticks() + 15;
  if (chosen && MenuAction) MenuAction(chosen);
}

bool bevelButtonReplacement::IsMenuShowing() const {
  // If the menu closed at tick 1000, ticks up to 1014 still count as showing; 1015 does not.
  return mIsMenuShowing || Services::instance().Ticks() < mMenuBlockedUntil;
}

// --- Toolkit events ---------------------------------------------------------------

void bevelButtonReplacement::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (mOpened) return;
  // Set before the handler runs, so Open is raised once in the button's life, even if the handler
  // causes another show event.
  mOpened = true;
  if (Open) Open();
}

void bevelButtonReplacement::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  update();
  // Assumed before the owner is asked; MouseDown returning true means that the owner takes the
  // press, and the release then triggers nothing.
  mRaiseActionEvent = true;
  const QPoint p = event->position().toPoint();
  const bool taken = MouseDown ? MouseDown(p.x(), p.y()) : false;
  if (taken) mRaiseActionEvent = false;
  // A menu opens on the press, not on the release. If the owner took the press, tracking stays on
  // so that the release is accepted and ends the cycle; otherwise the release is ignored.
  // mMouseIsDown is not set here, so a menu button does not get the pressed look from a press.
  if (mHasMenu == 1 || mHasMenu == 2) {
    mTracking = taken;
    // Has to stay the last step, since the button may be gone when DoAction returns.
    if (!taken) DoAction();
    return;
  }
  mMouseIsDown = true;
  mTracking = true;
}

void bevelButtonReplacement::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !mTracking) {
    event->ignore();
    return;
  }
  event->accept();
  mTracking = false;
  const QPoint p = event->position().toPoint();
  // Qt sends the release to the widget that got the press, even when the pointer has left it, so
  // the place is checked here and a release outside cancels the action. The far edges count as
  // inside: on a button 80 wide, x 80 is still over it.
  const bool over = p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
  if (mRaiseActionEvent && over) {
    // The toggle and sticky kinds change mValue and raise no Action. A sticky button only goes
    // down by clicking; bringing it up again is left to a SetValue(false) call.
    if (mButtonType == 1 && mHasMenu == 0) {
      SetValue(!mValue);
    } else if (mButtonType == 2 && mHasMenu == 0) {
      SetValue(true);
    } else {
      DoAction();
    }
  }
  mMouseIsDown = false;
  update();
}

void bevelButtonReplacement::mouseDoubleClickEvent(QMouseEvent* event) {
  // A second press in quick succession is a press like any other.
  mousePressEvent(event);
}

void bevelButtonReplacement::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text();
  const bool handled = KeyDown ? KeyDown(key) : false;
  // Space goes straight to DoAction, so it raises Action or opens the menu, but leaves mValue
  // alone for the toggle and sticky kinds too.
  if (!handled && key == QLatin1String(" ")) DoAction();
  // Accepted whether handled or not, so keys do not travel on to the parent widget.
  event->accept();
}

void bevelButtonReplacement::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  // Set before the handler is called, so that MouseInside already answers true within MouseEnter.
  mMouseInside = true;
  update();
  if (MouseEnter) MouseEnter();
}

void bevelButtonReplacement::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  mMouseInside = false;
  update();
  if (MouseExit) MouseExit();
}
