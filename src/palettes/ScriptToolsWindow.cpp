/*
 * Shows the script palette as a "+" button over a scrolling two-column strip of picture buttons,
 * with widgets made only for rows near the view. RebuildButtons sizes the table, the strip and the
 * window, then ShowButtonsInView fills the strip; scrolling, or a resize or show of the viewport,
 * runs it again. Mouse events reach the palette state by script index, and painting asks
 * ButtonPicture, which caches icons. Between calls, an index is in made_ exactly while its place
 * in buttons_ is not null. Once PaletteGone clears state_, the window only awaits deletion.
 */
#include "palettes/ScriptToolsWindow.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <algorithm>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/FloatingWindows.h"
#include "platform/Keys.h"
#include "platform/RuntimeFailure.h"
#include "scripts/ScriptFile.h"

namespace {

// The QPointer turns null by itself when the window is deleted, so a later call finds no dangling
// pointer here.
QPointer<ScriptToolsWindow>& SharedScriptToolsWindow() {
  static QPointer<ScriptToolsWindow> window;
  return window;
}

class ScriptButtonWidget final : public QWidget {
 public:
  ScriptButtonWidget(ScriptToolsWindow& window, QWidget* holder, std::int64_t index)
      : QWidget(holder), window_(window), index_(index) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QString("BScript%1").arg(index));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded("ScripTools:BScript.Paint", [&] {
      const QImage picture = window_.ButtonPicture(index_);
      if (picture.isNull()) return;
      QPainter p(this);
      // A high-resolution picture is scaled to the button's rectangle; any other is drawn at its
      // own size from the top left corner.
      if (picture.devicePixelRatio() > 1)
        p.drawImage(rect(), picture);
      else
        p.drawImage(0, 0, picture);
    });
  }
  // accepted_ holds the palette's answer to the press, and a release counts only after an accepted
  // one. Clearing it first keeps an earlier press from lending its answer to this one.
  void mousePressEvent(QMouseEvent* event) override {
    accepted_ = false;
    if (event->button() != Qt::LeftButton) return;
    ScriptTools* s = window_.palette();
    accepted_ = s && Guarded("ScripTools:BScript.MouseDown", false,
                             [&] { return s->BScript_MouseDown(index_); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!accepted_ || event->button() != Qt::LeftButton) return;
    accepted_ = false;
    // Wherever the pointer is released, the press was a click.
    const bool edit = Keys::IsAlt_Option_Command_KeyDown() ||
                      (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    const std::int64_t i = index_;
    // The palette is asked for again rather than kept from the press, since PaletteGone may have
    // cleared it in between.
    if (ScriptTools* s = window_.palette())
      Guarded("ScripTools:BScript.MouseUp", [&] { s->BScript_MouseUp(i, edit); });
  }

 private:
  ScriptToolsWindow& window_;
  std::int64_t index_;
  bool accepted_ = false;
};

}  // namespace

ScriptToolsWindow::ScriptToolsWindow(ScriptTools& state, QWidget* parent)
    : PaletteWindowBase(&state, "ScriptTools", parent), state_(&state) {
  setObjectName("ScriptTools");
  setWindowTitle(Translation::dc_Scripts());
  resize(ScriptTools::DesignWidth, ScriptTools::DesignHeight);
  plus_ = new QPushButton("+", this);
  plus_->setObjectName("PushButton1");
  plus_->setGeometry(12, 3, 30, 18);
  QFont bold = plus_->font();
  bold.setBold(true);
  bold.setPointSize(10);
  plus_->setFont(bold);
  plus_->setAutoDefault(false);
  plus_->setFocusPolicy(Qt::NoFocus);
  // The editor the button opens comes with its own window; until then the
  // button says it does nothing.
  plus_->setEnabled(state.EditorAvailable());
  connect(plus_, &QPushButton::clicked, this, GuardedSlot("ScripTools:PushButton1.Pressed", [this] {
            if (state_) state_->PushButton1_Pressed();
          }));
  // The buttons lie below the "+" button, in a strip that scrolls when the
  // palette would be taller than its screen.
  area_ = new QScrollArea(this);
  area_->setObjectName("ScriptButtons");
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setFocusPolicy(Qt::NoFocus);
  // The palette's own background shows behind the buttons.
  area_->viewport()->setBackgroundRole(QPalette::Window);
  // Made without a parent because setWidget, below, hands its ownership to the scroll area.
  buttonsHolder_ = new QWidget;
  buttonsHolder_->setBackgroundRole(QPalette::Window);
  area_->setWidget(buttonsHolder_);
  // Only the buttons the strip shows are made, as it scrolls.
  area_->viewport()->installEventFilter(this);
  connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { ShowButtonsInView(); });
  // Attached only now that the strip exists: RebuildButtons uses buttonsHolder_ and area_ without
  // checking them.
  state_->AttachView(this);
  state_->Event_Opening();
}

ScriptToolsWindow::~ScriptToolsWindow() {
  if (state_) state_->AttachView(nullptr);
}

// A button asked for outside the view is made all the same, and lasts until the next
// ShowButtonsInView finds it out of range.
QWidget* ScriptToolsWindow::Button(std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(buttons_.size())) return nullptr;
  QWidget*& b = buttons_[static_cast<std::size_t>(i)];
  if (!b) {
    b = new ScriptButtonWidget(*this, buttonsHolder_, i);
    // ButtonPosition counts from the window's top, the holder from the first row's, so that row's
    // offset is taken off.
    const QPoint at =
        ScriptTools::ButtonPosition(i) - QPoint(0, ScriptTools::ButtonPosition(0).y());
    b->setGeometry(at.x(), at.y(), ScriptTools::ButtonWidth, ScriptTools::ButtonHeight);
    // A child added to a parent already on screen stays hidden until it is shown.
    b->show();
    made_.push_back(i);
  }
  return b;
}

void ScriptToolsWindow::RebuildButtons(std::int64_t count) {
  // Deletion is deferred so that a rebuild reached from a button's own mouse handler does not
  // destroy it while it runs. This must come before assign, which drops the pointers.
  for (const std::int64_t i : made_) buttons_[static_cast<std::size_t>(i)]->deleteLater();
  made_.clear();
  buttons_.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, count)), nullptr);
  // The only place the icon cache is emptied: an icon file changed under the same name shows after
  // a rebuild, not after RedrawButton alone.
  pictures_.clear();
  const int top = ScriptTools::ButtonPosition(0).y();
  buttonsHolder_->setFixedSize(ScriptTools::DesignWidth,
                               std::max(0, ScriptTools::ContentHeight(count) - top));
  setFixedSize(Fitted(geometry().topLeft(),
                      QSize(ScriptTools::DesignWidth, ScriptTools::ContentHeight(count))));
  FloatingWindows::KeepWhole(this, size());
  if (plus_ && state_) plus_->setEnabled(state_->EditorAvailable());
  ShowButtonsInView();
}

void ScriptToolsWindow::ShowButtonsInView() {
  if (buttons_.empty() || !area_) return;
  // The rows the strip shows, and one more each side, so that a scroll by
  // a row finds its buttons there; the others go.
  const std::int64_t from = std::max(0, area_->verticalScrollBar()->value());
  // At least one row's height, so that a viewport with no height yet still gets its first buttons.
  const std::int64_t shown = std::max(area_->viewport()->height(), ScriptTools::ButtonHeight);
  // Row r holds buttons 2r and 2r + 1. Scrolled down by three rows with four in view, first is 2 *
  // (3 - 1) = 4 and last is 2 * (7 + 1) + 1 = 17, or the table's last index if that is smaller.
  const std::int64_t first = 2 * std::max<std::int64_t>(0, from / ScriptTools::ButtonHeight - 1);
  const std::int64_t last =
      std::min<std::int64_t>(2 * ((from + shown) / ScriptTools::ButtonHeight + 1) + 1,
                             static_cast<std::int64_t>(buttons_.size()) - 1);
  // made_ is built anew from the buttons that stay; Button then adds those it makes, and leaves a
  // kept one alone.
  std::vector<std::int64_t> made;
  made.swap(made_);
  for (const std::int64_t i : made) {
    QWidget*& b = buttons_[static_cast<std::size_t>(i)];
    // A button the pointer holds stays until its release.
    if ((i >= first && i <= last) || b == QWidget::mouseGrabber()) {
      made_.push_back(i);
      continue;
    }
    b->hide();
    b->deleteLater();
    b = nullptr;
  }
  for (std::int64_t i = first; i <= last; ++i) Button(i);
}

// The viewport's size changes with the scroll area's layout, so it is watched here; scrolling
// comes through valueChanged. The event is always passed on to the base.
bool ScriptToolsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (area_ && watched == area_->viewport() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    ShowButtonsInView();
  return PaletteWindowBase::eventFilter(watched, event);
}

// Gives the size the window can have at the given place, and also lays out the strip for it, so
// each caller must then apply the returned size.
QSize ScriptToolsWindow::Fitted(const QPoint& at, const QSize& asked) const {
  QSize size = asked;
  // The room below the palette's place on its screen, or, when little is
  // left there, the screen's height: it then moves up to lie whole.
  const QRect frame = FloatingWindows::FrameOf(this, asked).translated(at - geometry().topLeft());
  QRect area = FloatingWindows::AreaOf(frame);
  if (area.isEmpty() && screen()) area = screen()->availableGeometry();
  if (!area.isEmpty()) {
    const int bars = frame.height() - asked.height();
    // The + 1 is there because QRect::bottom() is top + height - 1. On a screen area from 0 to
    // 799, a frame at 300 with 20 pixels of bars leaves 799 + 1 - 300 - 20 = 480.
    const int below = area.bottom() + 1 - frame.top() - bars;
    // Room for eight scripts, four rows, is the least worth staying in place for; below that the
    // whole screen height counts. DesignHeight remains the floor even if the room is smaller.
    const int room = below >= ScriptTools::ContentHeight(8) ? below : area.height() - bars;
    size.setHeight(std::max(ScriptTools::DesignHeight, std::min(asked.height(), room)));
  }
  const int top = ScriptTools::ButtonPosition(0).y();
  // The height was cut, so the strip will scroll; the extra width keeps the scroll bar off the
  // right-hand column.
  if (size.height() < asked.height())
    size.rwidth() += area_->verticalScrollBar()->sizeHint().width();
  area_->setGeometry(0, top, size.width(), std::max(0, size.height() - top));
  return size;
}

void ScriptToolsWindow::SetBounds(const QRect& r) {
  SetWindowBounds(QRect(r.topLeft(), Fitted(r.topLeft(), r.size())));
  FloatingWindows::KeepWhole(this, size());
}

bool ScriptToolsWindow::Scrolls() const {
  return buttonsHolder_->height() > area_->viewport()->height();
}

void ScriptToolsWindow::RedrawButton(std::int64_t i) {
  // A button not made shows the right picture once it is.
  if (i >= 0 && i < static_cast<std::int64_t>(buttons_.size()))
    if (QWidget* b = buttons_[static_cast<std::size_t>(i)]) b->update();
}

void ScriptToolsWindow::PaletteGone() {
  // Cleared first, so that whatever still runs before the deferred deletion sees no palette, and
  // the destructor skips AttachView.
  state_ = nullptr;
  ForgetEvents();
  setEnabled(false);
  hide();
  deleteLater();
}

QImage ScriptToolsWindow::ButtonPicture(std::int64_t i) {
  if (!state_ || i < 0 || i >= ScriptTools::ScriptCount()) return {};
  const QString name = state_->IconName(i);
  const bool down = state_->IsPressed(i);
  if (name.isEmpty()) return ScriptFile::BuiltInIcon(down);
  const bool high = ScaleFactor() > 1;
  // The scale is part of the key because the window may move between screens of different density,
  // and each needs its own picture.
  const QString key = (high ? "2x:" : "1x:") + name;
  if (auto it = pictures_.constFind(key); it != pictures_.constEnd()) return *it;
  QImage picture;
  bool decided = false;
  if (high) {
    const QString path = Module1::GetFolderIconScript(ScriptTools::HighResName(name));
    if (!path.isEmpty() && QFileInfo(path).exists()) {
      // A high-resolution file that is no picture leaves the button blank.
      picture = ScriptFile::ReadIcon(path);
      if (!picture.isNull()) picture.setDevicePixelRatio(2);
      // Set even when the file could not be read, which is what keeps the ordinary icon from being
      // tried below.
      decided = true;
    }
  }
  if (!decided) picture = ScriptFile::ReadIcon(Module1::GetFolderIconScript(name));
  // Null pictures are stored too, so a missing or unreadable icon is not read from disk again at
  // each paint.
  pictures_.insert(key, picture);
  return picture;
}

ScriptToolsWindow* ScriptToolsWindow::Shared() {
  return SharedPaletteWindow(SharedScriptToolsWindow(), Module1::mScriptTools);
}

ScriptToolsWindow* ScriptToolsWindow::Existing() {
  return ExistingPaletteWindow(SharedScriptToolsWindow(), Module1::mScriptTools);
}
