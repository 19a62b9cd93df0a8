/*
 * Runs a single floating search window on top of a DialogFindReplace state object. Edits, scope
 * choices and button presses are passed to the state, which answers through its Changed and Close
 * callbacks; Mirror then copies captions and enabled flags back to the buttons. After Find and
 * Replace, KeepClearOfFound moves the window away if it covers the object found. Show creates the
 * window or brings back the open one, and a guarded static pointer empties itself once the window
 * is deleted.
 */
#include "dialogs/DialogFindReplaceWindow.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/FloatingWindows.h"
#include "platform/RuntimeFailure.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/TextAreas.h"
#include "ui/WDessinWindow.h"

namespace {

// QPointer turns null when the window is destroyed, so a closed window is never handed out after
// its deletion. It doesn't own the window.
QPointer<DialogFindReplaceWindow>& Open() {
  static QPointer<DialogFindReplaceWindow> open;
  return open;
}

// Only the size changes; the family and style stay those of the widget. The size is in pixels, to
// match control bounds that are also fixed in pixels.
void UseSystemFont(QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(11);
  w->setFont(f);
}

}  // namespace

DialogFindReplaceWindow::DialogFindReplaceWindow()
    : QWidget(nullptr,
              Qt::WindowFlags(FloatingWindows::PaletteFlags()) | Qt::WindowMinimizeButtonHint) {
  setObjectName("DialogFindReplace");
  // The window has no parent to free it, so closing it is what deletes it.
  setAttribute(Qt::WA_DeleteOnClose, true);
  setWindowTitle(Translation::dc_Chercher_Remplacer());
  resize(400, 200);

  auto label = [&](const char* name, const QString& text, int top) {
    auto* l = AsWritten::Label(text, this);
    l->setObjectName(name);
    l->setGeometry(26, top, 60, 20);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UseSystemFont(l);
  };
  label("Label1", Translation::dc_Chercher(), 14);
  label("Label2", Translation::dc_Remplacer() + ":", 63);
  auto field = [&](const char* name, int top) {
    auto* f = new PlainTextArea(this);
    f->setObjectName(name);
    f->setGeometry(93, top, 164, 40);
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves to the next control instead of entering a tab character in the text.
    f->setTabChangesFocus(true);
    UseSystemFont(f);
    return f;
  };
  find_ = field("EditField1", 13);
  replace_ = field("EditField2", 62);
  auto* separator = new QFrame(this);
  separator->setObjectName("Separator1");
  separator->setFrameShape(QFrame::HLine);
  separator->setGeometry(20, 117, 360, 10);
  auto* group = new QGroupBox(Translation::dc_in_2p(), this);
  group->setObjectName("GroupBox1");
  group->setGeometry(20, 133, 360, 49);
  UseSystemFont(group);
  auto* scopeGroup = new QButtonGroup(this);
  const QString scopeCaptions[3] = {Translation::dc_ActiveLayer(), Translation::dc_VisibleLayer(),
                                    Translation::dc_AllLayers()};
  for (int k = 0; k < 3; ++k) {
    auto* b = new QRadioButton(scopeCaptions[k], group);
    b->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
    // Bounds in the window, the group box's own origin taken off.
    b->setGeometry(26 + 117 * k - 20, 154 - 133, 114, 20);
    UseSystemFont(b);
    // The ids run from 1 to 3, in step with the object names, and are what
    // RadioButton_ValueChanged receives.
    scopeGroup->addButton(b, k + 1);
    scopes_[k] = b;
  }
  // This happens before idToggled is connected, so the initial choice isn't reported to the state.
  scopes_[0]->setChecked(true);
  auto button = [&](const char* name, const QString& text, int top) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(280, top, 100, 20);
    b->setAutoDefault(false);
    b->setDefault(false);
    UseSystemFont(b);
    return b;
  };
  findButton_ = button("PushButton1", Translation::dc_Find(), 13);
  replaceAll_ = button("PushButton2", Translation::dc_ReplaceAll(), 73);
  replaceButton_ = button("PushButton3", Translation::dc_Remplacer(), 43);
  // Tab runs down the fields, then Find, Replace all, Replace.
  setTabOrder(find_, replace_);
  setTabOrder(replace_, scopes_[0]);
  setTabOrder(scopes_[0], findButton_);
  setTabOrder(findButton_, replaceAll_);
  setTabOrder(replaceAll_, replaceButton_);

  connect(find_, &QPlainTextEdit::textChanged, this,
          GuardedSlot("DialogFindReplace:EditField1.TextChanged",
                      [this] { state_.EditField1_TextChanged(find_->toPlainText()); }));
  connect(replace_, &QPlainTextEdit::textChanged, this,
          GuardedSlot("DialogFindReplace:EditField2.TextChanged",
                      [this] { state_.EditField2_TextChanged(replace_->toPlainText()); }));
  connect(scopeGroup, &QButtonGroup::idToggled, this,
          GuardedSlot("DialogFindReplace:RadioButton.ValueChanged", [this](int id, bool on) {
            // A change of scope reports two buttons, the one going off and the one going on; only
            // the latter is passed on.
            if (on) state_.RadioButton_ValueChanged(id);
          }));
  connect(findButton_, &QPushButton::clicked, this,
          GuardedSlot("DialogFindReplace:PushButton1.Pressed", [this] {
            // The search has to run first, since KeepClearOfFound works from the FirstNumber it
            // leaves. Should the press close the window, deletion is deferred to the event loop,
            // so the members are still there for the next call.
            state_.PushButton1_Pressed();
            KeepClearOfFound();
          }));
  connect(replaceAll_, &QPushButton::clicked, this,
          GuardedSlot("DialogFindReplace:PushButton2.Pressed",
                      [this] { state_.PushButton2_Pressed(); }));
  connect(replaceButton_, &QPushButton::clicked, this,
          GuardedSlot("DialogFindReplace:PushButton3.Pressed", [this] {
            state_.PushButton3_Pressed();
            KeepClearOfFound();
          }));
  // The callbacks are set once the buttons exist and before Opening, so a change signalled during
  // Opening can already be mirrored. The direct call to Mirror after it covers the case where none
  // is signalled.
  state_.Changed = [this] { Mirror(); };
  // Closed from its own press: the window goes once the press is over.
  state_.Close = [this] { close(); };

  state_.Opening();
  Mirror();
  // The size is fixed after this call, so that the adapted size is the one locked in.
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
}

// Only the buttons are updated. The text fields aren't written here, so a change coming from them
// can't set off another textChanged.
void DialogFindReplaceWindow::Mirror() {
  findButton_->setText(state_.PushButton1Caption);
  findButton_->setEnabled(state_.PushButton1Enabled);
  replaceAll_->setEnabled(state_.PushButton2Enabled);
  replaceButton_->setEnabled(state_.PushButton3Enabled);
}

void DialogFindReplaceWindow::keyPressEvent(QKeyEvent* event) {
  // Escape with a modifier such as Shift isn't taken here and goes on to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DialogFindReplaceWindow::enterEvent(QEnterEvent* event) {
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  QWidget::enterEvent(event);
}

void DialogFindReplaceWindow::KeepClearOfFound() {
  // FirstNumber counts from 1 up to and including Dim_Liste. Without an active drawing, or with a
  // number outside that range, there is nothing to avoid and the window stays put.
  WDessin* d = Module1::Activ_FDessin;
  if (!d || state_.FirstNumber < 1 || state_.FirstNumber > d->Dim_Liste) return;
  auto* drawing = dynamic_cast<WDessinWindow*>(&d->view());
  if (!drawing || !drawing->canvas()) return;
  // The found text's box on the screen, through the canvas's zoom and scroll.
  const Objet_Dessin& o = *d->Liste_Objet[state_.FirstNumber];
  // The offset is added before the zoom: x = 10 with deltax = 5 and a zoom of 2 gives pixel 30.
  // floor rounds negative values down as well, so -0.5 becomes -1, where the cast alone would give
  // 0.
  auto at = [&](double x, double y) {
    return drawing->canvas()->mapToGlobal(
        QPoint(static_cast<int>(std::floor((x + d->display.deltax) * d->display.Coef_Zoom)),
               static_cast<int>(std::floor((y + d->display.deltay) * d->display.Coef_Zoom))));
  };
  const QRect text = QRect(at(o.Min_x, o.Min_y), at(o.Max_x, o.Max_y)).normalized();
  constexpr int Gap = 16;
  const QRect frame = frameGeometry();
  // A window less than 16 pixels from the text counts as covering it.
  if (!frame.intersects(text.adjusted(-Gap, -Gap, Gap, Gap))) return;
  const QScreen* screen = drawing->screen();
  // Without a screen the room is a single pixel, no place fits and the window doesn't move. The
  // clamp below keeps the window's x on the screen: with a room from 0 to 1919 and a frame 400
  // wide, a left edge of 1700 becomes 1520. Its inner max keeps the upper bound from falling below
  // the lower one when the frame is wider than the room.
  const QRect room = screen ? screen->availableGeometry() : QRect(text.center(), QSize(1, 1));
  // Below the text, else above it, else beside it; the frame whole on the
  // screen wherever it goes.
  const int x = std::clamp(frame.left(), room.left(),
                           std::max(room.left(), room.right() - frame.width() + 1));
  const QPoint places[] = {
      {x, text.bottom() + Gap},
      {x, text.top() - Gap - frame.height()},
      {text.right() + Gap, frame.top()},
      {text.left() - Gap - frame.width(), frame.top()},
  };
  // The first place that fits wins, so the order of the list is the order of preference. If none
  // fits, the window stays where it is, over the text.
  for (const QPoint& p : places) {
    const QRect there(p, frame.size());
    if (room.contains(there) && !there.intersects(text)) {
      move(p);
      return;
    }
  }
}

// Gives null before the first Show and after the window has been deleted.
DialogFindReplaceWindow* DialogFindReplaceWindow::Current() { return Open().data(); }

DialogFindReplaceWindow& DialogFindReplaceWindow::Show() {
  QPointer<DialogFindReplaceWindow>& open = Open();
  // An empty pointer means no window has been made yet or the last one is gone. Only a new window
  // gets the starting position and the focus in the search field; an open one keeps its place and
  // its texts.
  if (!open) {
    open = new DialogFindReplaceWindow();
    open->move(150, 150);
    open->show();
    open->find_->setFocus();
  } else {
    open->show();
    // show() alone leaves a minimized window minimized, so it is restored here.
    if (open->isMinimized()) open->showNormal();
  }
  open->raise();
  open->activateWindow();
  return *open;
}
