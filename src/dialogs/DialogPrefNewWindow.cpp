/*
 * Builds a modal preferences dialog from control records held in state_ and keeps its Qt widgets
 * matching them. Build registers the records and makes the widgets; Open then scales and places
 * the window, lets the state fill in its values, and connects the remaining handlers last. From
 * then on a user's action goes through Guarded and Act into state_, which answers through its
 * links: Repaint leads to Sync, which copies a record's values and bounds onto its widget. A
 * change made only on a widget, such as a move, is undone by the next Sync unless the record is
 * updated too. Widgets and slots keep references to the records, so a record must stay at its
 * address while they live.
 */
#include "dialogs/DialogPrefNewWindow.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/Module1.h"
#include "core/Module1_LineStyle.h"
#include "core/TArrow.h"
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"
#include "objects/ArrowDrawing.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/RuntimeFailure.h"
#include "ui/Module1_Cursors.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/Module1_WindowPlacement.h"
#include "ui/bevelButtonReplacement.h"

namespace {

constexpr const char* kOrigin = "Tarnwick:EditPref";
using PrefKind = PrefControl::Kind;

// The pictures behind the cap and join samples: a thick black stroke with
// the cap or join its member stands for, and its thin white centre line.
QImage SamplePicture(bool cap, std::int64_t code) {
  QImage image(73, 73, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(245, 245, 245));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Graphics g(&p, 73, 73);
  std::vector<QPointF> stroke;
  if (cap) {
    g.SetLineCap(Module1::SetLineCap(code));
    // The stroke stops at x = 52 and is 18 wide, so a cap that projects by half the width reaches
    // x = 61, well inside the 73-pixel picture.
    stroke = {{18, 36}, {52, 36}};
  } else {
    g.SetLineJoin(Module1::SetLineJoin(code));
    stroke = {{14, 58}, {36, 18}, {58, 58}};
  }
  g.SetColor(QColor(0, 0, 0));
  g.SetPenSize(18);
  g.DrawPolyline(stroke);
  g.SetColor(QColor(255, 255, 255));
  g.SetPenSize(1);
  // Flat ends keep the white line to the stroke's true length, so the black beyond it is what the
  // cap added.
  g.SetLineCap(Graphics::LineCap::Flat);
  g.DrawPolyline(stroke);
  if (cap) {
    // The stroke's end points, so that a cap shows how far it reaches.
    g.SetColor(QColor(200, 0, 0));
    g.DrawLine(52, 20, 52, 52);
  }
  return image;
}

// A canvas: its picture (for the samples), then the state's painting.
class PrefCanvasWidget : public QWidget {
 public:
  // Keeps c by reference, so painting reads the record as it stands at that moment and a plain
  // update() is enough to show a change.
  PrefCanvasWidget(QWidget* parent, DialogPrefNewWindow& window, PrefControl& c)
      : QWidget(parent), window_(window), c_(c) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(c.focusable ? Qt::ClickFocus : Qt::NoFocus);
    // The index counts from 0 and the codes from 1: the canvas with index 0 shows code 1.
    if (c.name == "CanvasLineCap") backdrop_ = SamplePicture(true, c.index + 1);
    if (c.name == "CanvasJoin") backdrop_ = SamplePicture(false, c.index + 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded(kOrigin, [&] {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      // The sample is stretched to the widget's current size, so it follows the window's scaling;
      // the state then paints over it. Canvases without a sample skip this.
      if (!backdrop_.isNull()) p.drawImage(rect(), backdrop_);
      Graphics g(&p, width(), height());
      const DialogPrefNew& s = window_.state();
      const QString& n = c_.name;
      // The canvas is chosen by its record's name. A new canvas needs a branch here, or it stays
      // blank.
      if (n == "CanvasLineCap")
        s.CanvasLineCap_Paint(c_, g);
      else if (n == "CanvasJoin")
        s.CanvasJoin_Paint(c_, g);
      else if (n == "Canvas4")
        s.Canvas4_Paint(g);
      else if (n == "Canvas2")
        s.Canvas2_Paint(g);
      else if (n == "Canvas3")
        s.Canvas3_Paint(g);
      else if (n == "Color_Grid")
        s.Color_Grid_Paint(g);
      else if (n == "Color_Cross_Hair")
        s.Color_Cross_Hair_Paint(g);
      else if (n == "Canvas1")
        s.Canvas1_Paint(g);
      else if (n == "CArrows")
        s.CArrows_Paint(g);
    });
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Accepting the event stops Qt from passing the press on to the parent widget.
    e->accept();
    Guarded(kOrigin, [&] { window_.Act([&] { window_.state().Press(c_); }); });
  }

 private:
  DialogPrefNewWindow& window_;
  PrefControl& c_;
  QImage backdrop_;
};

// The up-down arrows: two halves, no value of their own.
class UpDownWidget : public QWidget {
 public:
  // The buttons are connected here and not in Connect, which has no case for this kind. The
  // lambda's captures refer to the window and the record themselves, not to the constructor's
  // parameters, so they stay valid after it returns.
  UpDownWidget(QWidget* parent, DialogPrefNewWindow& window, PrefControl& c) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setObjectName("UpDownArrows1_Up");
    down_->setObjectName("UpDownArrows1_Down");
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
      // Without focus of their own, the arrows leave it in the field being edited when they are
      // clicked.
      b->setFocusPolicy(Qt::NoFocus);
      const bool up = b == up_;
      QObject::connect(b, &QToolButton::clicked, b, GuardedSlot(kOrigin, [&window, &c, up] {
                         window.Act([&] { window.state().Press(c, up); });
                       }));
    }
  }
  QToolButton* up_;
  QToolButton* down_;

 protected:
  void resizeEvent(QResizeEvent*) override {
    up_->setGeometry(0, 0, width(), height() / 2);
    // The lower half takes the odd pixel: a height of 25 gives 12 above and 13 below.
    down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
  }
};

// A radio group: its items side by side.
class RadioGroupWidget : public QWidget {
 public:
  // A button's place in buttons is its row number, which both Sync and Connect rely on. The
  // buttons have this widget as parent, so Qt's automatic exclusion stays within the group.
  RadioGroupWidget(QWidget* parent, const PrefControl& c) : QWidget(parent) {
    for (int i = 0; i < c.rows.size(); ++i) {
      auto* b = new QRadioButton(c.rows[i], this);
      b->setObjectName(c.name + "_" + QString::number(i));
      buttons.push_back(b);
    }
  }
  std::vector<QRadioButton*> buttons;

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int n = static_cast<int>(buttons.size());
    // Multiplying before dividing keeps rounding from adding up: 100 pixels for 3 items puts them
    // at 0, 33 and 66, each 33 wide. With no items the loop does not run, so nothing is divided by
    // zero.
    for (int i = 0; i < n; ++i) buttons[i]->setGeometry(width() * i / n, 0, width() / n, height());
  }
};

// The tab panel: its tab bar and a frame; the controls of every tab are its
// children in the window's coordinates, shown while their tab is.
class TabPanelWidget : public QWidget {
 public:
  TabPanelWidget(QWidget* parent, const PrefControl& c) : QWidget(parent) {
    frame = new QFrame(this);
    frame->setObjectName("TabPanel2_Frame");
    frame->setFrameShape(QFrame::StyledPanel);
    bar = new QTabBar(this);
    bar->setObjectName("TabPanel2_Bar");
    bar->setDrawBase(false);
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideNone);
    bar->setExpanding(false);
    // Six captions across 570 points: narrow margins keep them whole.
    bar->setStyleSheet("QTabBar::tab { padding: 3px 5px; }");
    for (const QString& caption : c.rows) bar->addTab(caption);
  }
  QTabBar* bar;
  QFrame* frame;

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int h = bar->sizeHint().height();
    bar->setGeometry(0, 0, width(), h);
    // The frame starts one pixel up, under the bar's bottom edge, so that tabs and frame join; its
    // height makes up for that and still ends at the panel's bottom.
    frame->setGeometry(0, h - 1, width(), height() - h + 1);
    // Kept at the bottom of the stack, or the frame would cover the controls that share this
    // parent.
    frame->lower();
  }
};

}  // namespace

DialogPrefNewWindow::DialogPrefNewWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("DialogPrefNew");
  setWindowTitle(Translation::dc_Preferences());
  // A movable modal window with a title bar and no close, minimise or
  // zoom button, not resizable.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  // The design size that the layout's bounds are written for; Open lifts it to scale the window
  // and then fixes the new size.
  setFixedSize(570, 340);
  state_.links.Repaint = [this](const PrefControl& c) { Sync(c); };
  state_.links.Hide = [this] { done(state_.IsOK ? Accepted : Rejected); };
  state_.links.ShowColorPanel = [this](std::uint32_t colour) {
    // Made at the first use and kept for later ones; the dialog owns it as its parent.
    if (!picker_) {
      picker_ = new QColorDialog(this);
      picker_->setObjectName("ColorPicker1");
      connect(picker_, &QColorDialog::currentColorChanged, this,
              GuardedSlot(kOrigin, [this](const QColor& c) {
                // The mask drops the alpha byte that rgb() puts on top: 0xFF336699 is passed on as
                // 0x336699.
                Act([&] { state_.ColorPicker1_ColorSelected(c.rgb() & 0xFFFFFFu); });
              }));
      // finished is raised whether the picker is accepted or cancelled, so ColorPicker1_Closed
      // runs in both cases.
      connect(picker_, &QColorDialog::finished, this,
              GuardedSlot(kOrigin, [this] { Act([&] { state_.ColorPicker1_Closed(); }); }));
    }
    picker_->setOption(QColorDialog::ShowAlphaChannel, false);
    picker_->setWindowTitle(QString());
    picker_->setCurrentColor(QColor::fromRgb(colour));
    picker_->resize(230, 415);
    // show() returns at once, so the colour does not come back to the caller but through the two
    // signals connected above.
    picker_->show();
  };
  // Gives -1 for the plain first row, 0 to 15 for a slot of Tab_Fleche, and no value when the menu
  // is dismissed. Callers have to tell the last case from -1.
  state_.links.ChooseArrow = []() -> std::optional<int> {
    TArrow none;
    none.Type = 0;
    const QImage plain = ArrowDrawing::DoIcon2(none, true, true);
    QMenu menu;
    PopupMenu::UsePictureRows(menu, QSize(70, 20));
    auto row = [&](const QImage& icon, int tag) {
      menu.addAction(QIcon(QPixmap::fromImage(icon)), QString())->setData(tag);
    };
    row(plain, -1);
    for (long i = 0; i <= 15; ++i) {
      const Ref<TArrow>& head = Module1::Tab_Fleche[i];
      // An empty slot still gets a row, drawn plain but tagged with its own number, so the tags
      // always match the slots.
      row(head ? ArrowDrawing::DoIcon2(*head, true, true) : plain, static_cast<int>(i));
    }
    if (QAction* chosen = PopupMenu::Show(menu, QCursor::pos())) return chosen->data().toInt();
    return std::nullopt;
  };
  state_.links.Focus = [this](const PrefControl& c) {
    // A field on another tab brings its tab to the front first.
    const PrefControl* on = &c;
    // Climbs from a field inside a box to the ancestor standing directly on the panel, since that
    // one's tab decides. The limit of 8 steps ends the walk even if parents formed a loop.
    for (int depth = 0; depth < 8 && !on->parent.isEmpty() && on->parent != "TabPanel2"; ++depth)
      on = &state_.C(on->parent);
    // Tabs count from 1 and the panel's row from 0: a control on tab 3 needs row 2. Nothing is
    // switched when that row is already in front.
    if (on->parent == "TabPanel2" && on->tab >= 1 && on->tab - 1 != state_.C("TabPanel2").row)
      SelectTab(on->tab - 1);
    if (auto* e = qobject_cast<QLineEdit*>(Widget(c.name, c.index))) {
      // Qt gives no focus to a disabled widget, so enabling has to come first.
      e->setEnabled(true);
      e->setFocus();
      e->setSelection(c.selStart, c.selLength);
    }
  };
  Build();
}

DialogPrefNewWindow::~DialogPrefNewWindow() = default;

// Gives null for a record without a widget, as with the colour picker, so callers that can meet
// one must check.
QWidget* DialogPrefNewWindow::Widget(const QString& name, int index) const {
  const auto it = widgets_.find({name, index});
  return it == widgets_.end() ? nullptr : it->second;
}

// Bounds are kept in window coordinates but Qt places a child relative to its parent. With the
// parent at (20, 40), bounds at (30, 60) become (10, 20). The parent's own place must be set
// before this is called.
QRect DialogPrefNewWindow::InParent(const PrefControl& c, const QWidget* parent) const {
  const QPoint origin = parent == this ? QPoint(0, 0) : parent->mapTo(this, QPoint(0, 0));
  return c.bounds.translated(-origin);
}

void DialogPrefNewWindow::Build() {
  PrefNewLayout::Register(state_);
  // Each control built whole, in creation order, before the next.
  for (const auto& owned : state_.Controls()) {
    PrefControl& c = *owned;
    if (QWidget* w = Make(c)) {
      widgets_[{c.name, c.index}] = w;
      // Indexed controls get names such as "BevelButtonStyle(1)"; a negative index means a single
      // control with its plain name.
      w->setObjectName(c.index < 0 ? c.name : c.name + "(" + QString::number(c.index) + ")");
      // A size of 0, which the layout gives to canvases, leaves the widget's font alone.
      if (c.fontSize > 0) {
        // The layout's sizes are screen points, one pixel each: the texts
        // fit the widths laid out for them.
        QFont f = w->font();
        f.setPixelSize(Numbers::RoundToInt(c.fontSize));
        w->setFont(f);
      }
      if (!c.tooltip.isEmpty()) w->setToolTip(c.tooltip);
    }
  }
  SyncAll();
}

// The parent is looked up among the widgets already made, so it must come earlier in creation
// order; otherwise the control lands on the window itself and no tab change hides it along with
// that parent.
QWidget* DialogPrefNewWindow::Make(PrefControl& c) {
  QWidget* parent = this;
  if (!c.parent.isEmpty()) parent = Widget(c.parent);
  if (!parent) parent = this;
  QWidget* w = nullptr;
  switch (c.kind) {
    case PrefKind::PushButton: {
      auto* b = new QPushButton(c.caption, parent);
      b->setDefault(c.isDefault);
      // Qt makes a dialog's push buttons auto-default, so that a focused one takes Enter; this
      // leaves Enter to the button marked as default.
      b->setAutoDefault(c.isDefault);
      w = b;
      break;
    }
    case PrefKind::TabPanel: {
      auto* panel = new TabPanelWidget(parent, c);
      tabBar_ = panel->bar;
      w = panel;
      break;
    }
    case PrefKind::CheckBox: w = new QCheckBox(c.caption, parent); break;
    case PrefKind::RadioButton: {
      auto* b = new QRadioButton(c.caption, parent);
      // The state keeps a group's buttons exclusive; Qt would also clear
      // the buttons of other groups sharing the parent.
      b->setAutoExclusive(false);
      w = b;
      break;
    }
    case PrefKind::RadioGroup: w = new RadioGroupWidget(parent, c); break;
    case PrefKind::Label: {
      auto* l = AsWritten::Label(c.caption, parent);
      l->setWordWrap(c.multiline);
      const Qt::Alignment h = c.alignment == 3   ? Qt::AlignRight
                              : c.alignment == 2 ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
      l->setAlignment(h | (c.multiline ? Qt::AlignTop : Qt::AlignVCenter));
      w = l;
      break;
    }
    case PrefKind::TextField: w = new QLineEdit(parent); break;
    case PrefKind::PopupMenu: {
      auto* p = new QComboBox(parent);
      p->addItems(c.rows);
      w = p;
      break;
    }
    case PrefKind::GroupBox: w = new QGroupBox(c.caption, parent); break;
    case PrefKind::Canvas: w = new PrefCanvasWidget(parent, *this, c); break;
    case PrefKind::UpDownArrows: w = new UpDownWidget(parent, *this, c); break;
    case PrefKind::StyleButton: {
      auto* b = new bevelButtonReplacement(parent);
      b->SetButtonType(0);
      b->SetBevel(0);
      b->SetCaption(c.caption);
      b->SetCaptionAlign(3);
      b->SetCaptionPlacement(1);
      b->SetBold(c.index == 0);
      b->SetItalic(c.index == 1);
      b->SetUnderline(c.index == 2);
      b->SetTextSize(0);
      b->setFocusPolicy(c.focusable ? Qt::StrongFocus : Qt::NoFocus);
      // Assigned at creation, since Connect has no case for this kind.
      b->Action = [this, &c] { Guarded(kOrigin, [&] { Act([&] { state_.Press(c); }); }); };
      w = b;
      break;
    }
    case PrefKind::ColorPicker: return nullptr;  // made when a swatch opens it
  }
  w->setGeometry(InParent(c, parent));
  return w;
}

// Uses signals that only a user's action raises (clicked, textEdited, activated, tabBarClicked),
// so the values Sync writes do not come back as input. Signals such as toggled or textChanged
// would feed them back into the state.
void DialogPrefNewWindow::Connect(PrefControl& c, QWidget* w) {
  // The window is named in the slot rather than reached through this: clang
  // counts a this used only inside a generic lambda's body as unused.
  auto slot = [this](auto body) {
    return GuardedSlot(
        kOrigin, [window = this, body](auto&&... a) -> void { window->Act([&] { body(a...); }); });
  };
  switch (c.kind) {
    case PrefKind::PushButton:
      connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
              slot([this, &c](bool) { state_.Press(c); }));
      break;
    case PrefKind::CheckBox:
      connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this,
              slot([this, &c](bool v) { state_.UserValue(c, v); }));
      break;
    case PrefKind::RadioButton:
      // A click on a button that is on leaves it on.
      connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this,
              slot([this, &c](bool) { state_.UserValue(c, true); }));
      break;
    case PrefKind::RadioGroup: {
      auto* g = static_cast<RadioGroupWidget*>(w);
      for (int i = 0; i < static_cast<int>(g->buttons.size()); ++i)
        connect(g->buttons[i], &QRadioButton::clicked, this,
                slot([this, &c, i](bool) { state_.UserRow(c, i); }));
      break;
    }
    case PrefKind::TextField:
      connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this,
              slot([this, &c](const QString& t) { state_.UserText(c, t); }));
      break;
    case PrefKind::PopupMenu:
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this,
              slot([this, &c](int row) { state_.UserRow(c, row); }));
      break;
    case PrefKind::TabPanel:
      // The bar reports -1 for a click beside the tabs, which must not become a row.
      connect(tabBar_, &QTabBar::tabBarClicked, this, slot([this](int i) {
                if (i >= 0 && tabBar_->isTabEnabled(i)) SelectTab(i);
              }));
      break;
    default: break;
  }
}

// The row is stored first because SyncAll compares it with each control's tab to decide what to
// show.
void DialogPrefNewWindow::SelectTab(int index) {
  state_.C("TabPanel2").row = index;
  if (tabBar_) tabBar_->setCurrentIndex(index);
  SyncAll();
}

// Centres the window across and leaves a third of the free height above it: 570 by 340 on a width
// of 1920 and an available height of 1040 gives left 675 and top 233.
QPoint DialogPrefNewWindow::Placement(QSize window, int screenWidth, int availableHeight) {
  const double left = (screenWidth - window.width()) / 2.0;
  const double top = (availableHeight - window.height()) / 3.0;
  return {Numbers::ToInt(left), Numbers::ToInt(top)};
}

// The reverse of InParent: takes the widgets' actual places back into the records. It has to
// follow any code that moves widgets directly, or the next Sync puts them back.
void DialogPrefNewWindow::ReadGeometry() {
  for (const auto& [key, w] : widgets_) {
    PrefControl& c = state_.C(key.first, key.second);
    c.bounds = QRect(w->mapTo(this, QPoint(0, 0)), w->size());
  }
}

// To be run once per window: a second run would swap the two buttons back and connect the handlers
// again, so that one click acted twice.
void DialogPrefNewWindow::Open() {
  // The window's own steps first: its size and place, then the fill.
  setMinimumSize(0, 0);
  // A fixed size sets both limits, so both are lifted here to let the scaling resize the window.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  Module1::Adap_SizeUI(this);
  Module1::Fit_Captions(this);
  setFixedSize(size());
  // The controls' places as scaled: every later sync puts them there, not
  // at the design's.
  ReadGeometry();
  SelectTab(1);
  SelectTab(0);
  if (const QList<QScreen*> screens = QGuiApplication::screens(); !screens.isEmpty()) {
    const QScreen* first = screens.first();
    move(Placement(size(), first->geometry().width(), first->availableGeometry().height()));
  }
  QWidget* ok = Widget("PushButton1");
  QWidget* cancel = Widget("PushButton2");
  // The two buttons trade their horizontal places. The first one's left edge is saved because the
  // next line overwrites it.
  const int okLeft = ok->x();
  ok->move(cancel->x(), ok->y());
  cancel->move(okLeft, cancel->y());
  Module1::Adap_For_Cocoa(this);
  // Read again, since the swap and the call above work on the widgets and not on the records.
  ReadGeometry();
  // Turned on only now that the places are final, so that fields are widened from their scaled
  // bounds during the fill.
  fitting_ = true;

  for (int i = 0; i < 40; ++i) state_.CheckBox_Tools_Opening(state_.C("CheckBox_Tools", i));
  for (int i = 0; i < 3; ++i) state_.BevelButtonStyle_Open(state_.C("BevelButtonStyle", i));
  state_.Event_Opening();
  SyncAll();
  // The snap step's whole text selected, once, as the fill leaves it.
  if (auto* snap = qobject_cast<QLineEdit*>(Widget("EditField1"))) {
    const PrefControl& c = state_.C("EditField1");
    snap->setSelection(c.selStart, c.selLength);
  }
  // The handlers from now on: the values the fill set raise none.
  for (const auto& owned : state_.Controls())
    if (QWidget* w = Widget(owned->name, owned->index)) Connect(*owned, w);
}

void DialogPrefNewWindow::Sync(const PrefControl& c) {
  QWidget* w = Widget(c.name, c.index);
  if (!w) return;
  // Only controls directly on the panel are tested. Those inside a box go out of sight with the
  // box, as Qt hides children along with their parent.
  const bool onTab = c.parent != "TabPanel2" || c.tab == state_.C("TabPanel2").row + 1;
  w->setVisible(c.visible && onTab);
  w->setEnabled(c.enabled);
  if (QWidget* parent = w->parentWidget()) {
    const QRect r = InParent(c, parent);
    if (r != w->geometry()) w->setGeometry(r);
  }
  switch (c.kind) {
    case PrefKind::PushButton: static_cast<QPushButton*>(w)->setText(c.caption); break;
    case PrefKind::CheckBox: {
      auto* b = static_cast<QCheckBox*>(w);
      b->setText(c.caption);
      b->setChecked(c.value);
      break;
    }
    case PrefKind::RadioButton: static_cast<QRadioButton*>(w)->setChecked(c.value); break;
    case PrefKind::RadioGroup: {
      auto* g = static_cast<RadioGroupWidget*>(w);
      // Qt ignores unchecking the checked button of an exclusive set, so going from row 0 to row 1
      // works by checking button 1, which clears button 0.
      for (int i = 0; i < static_cast<int>(g->buttons.size()); ++i)
        g->buttons[i]->setChecked(i == c.row);
      break;
    }
    case PrefKind::Label: static_cast<QLabel*>(w)->setText(c.caption); break;
    case PrefKind::TextField: {
      auto* e = static_cast<QLineEdit*>(w);
      // Setting the same text again would move the caret and drop the selection and the undo
      // steps, which would disturb someone typing, so only a real difference is written.
      if (e->text() != c.text) {
        e->setText(c.text);
        e->setCursorPosition(0);  // a long value shows from its start
      }
      if (fitting_ && c.filled && c.text == c.shownText) FitField(c);
      break;
    }
    case PrefKind::PopupMenu: {
      auto* p = static_cast<QComboBox*>(w);
      QStringList rows;
      for (int i = 0; i < p->count(); ++i) rows << p->itemText(i);
      // The rows come before the index, because clearing and refilling the list changes the
      // current one. Comparing first spares an unchanged list the rebuild.
      if (rows != c.rows) {
        p->clear();
        p->addItems(c.rows);
      }
      if (p->currentIndex() != c.row) p->setCurrentIndex(c.row);
      break;
    }
    case PrefKind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(c.caption); break;
    case PrefKind::StyleButton: {
      auto* b = static_cast<bevelButtonReplacement*>(w);
      if (b->Value() != c.value) b->SetValue(c.value);
      w->setToolTip(c.tooltip);
      break;
    }
    // Canvases redraw from their records here; the remaining kinds have no value to copy.
    default: w->update(); break;
  }
}

// Widens a field by what its text lacks and shifts its near neighbours by the same amount. A
// second call with the same text finds the room already there and returns; a field is never
// narrowed again.
void DialogPrefNewWindow::FitField(const PrefControl& c) {
  // The layout's widths hold the values at size 1; scaled, the text grows
  // with the size rounded to whole pixels and the style's frame and margins
  // do not, so that a value that fits at one size is cut at another
  // ("0,017638" at 1.5).
  auto* e = qobject_cast<QLineEdit*>(Widget(c.name, c.index));
  QWidget* parent = e ? e->parentWidget() : nullptr;
  if (!parent) return;
  // QLineEdit's own way to fill this option is protected, so the parts that decide the contents'
  // width are set by hand.
  QStyleOptionFrame option;
  option.initFrom(e);
  option.lineWidth =
      e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
  option.state |= QStyle::State_Sunken;
  // Qt's own margin inside the contents (2 pixels a side), the caret's pixel.
  constexpr int kLineEditMargin = 2;
  const QMargins text = e->textMargins();
  // With contents 50 wide and no text margins, 50 - 4 - 1 leaves 45 for the text; a text of 52
  // then asks for 7 more.
  const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width() -
                   2 * kLineEditMargin - text.left() - text.right() - 1;
  int grow = e->fontMetrics().horizontalAdvance(c.text) - room;
  if (grow <= 0) return;
  // Never past the tab or box that holds it.
  PrefControl& field = state_.C(c.name, c.index);
  // Copied before the change, because the neighbours below are measured from the old right edge.
  const QRect was = field.bounds;
  const int parentRight =
      parent == this ? width() : parent->mapTo(this, QPoint(parent->width(), 0)).x();
  // right() is the last pixel inside the field: a parent ending at 560 and a field whose right()
  // is 549 allow at most 10 more. A field already at the edge gives 0 or less and stays as it is.
  grow = std::min(grow, parentRight - 1 - was.right());
  if (grow <= 0) return;
  field.bounds.setWidth(was.width() + grow);
  e->setGeometry(InParent(field, parent));
  // What stands right after it on its line (its unit, a few points away)
  // keeps its distance.
  const int near = Numbers::RoundToInt(10 * Module1::coef_DimUI);
  // With a limit of 10, a unit starting 4 pixels after the field moves along, while a control 16
  // pixels away stays put. The records are moved as well as the widgets, so later syncs keep the
  // shift.
  for (const auto& owned : state_.Controls()) {
    PrefControl& o = *owned;
    if (&o == &field || o.parent != field.parent || o.tab != field.tab) continue;
    const bool onLine = o.bounds.top() <= was.bottom() && o.bounds.bottom() >= was.top();
    const bool after = o.bounds.left() > was.right() && o.bounds.left() - was.right() <= near;
    if (!onLine || !after) continue;
    o.bounds.translate(grow, 0);
    if (QWidget* w = Widget(o.name, o.index); w && w->parentWidget())
      w->setGeometry(InParent(o, w->parentWidget()));
  }
}

// Goes in creation order, so a parent is in its place before its children's positions are worked
// out from it.
void DialogPrefNewWindow::SyncAll() {
  for (const auto& owned : state_.Controls()) Sync(*owned);
}

void DialogPrefNewWindow::Fail() {
  failed_ = true;
  // Cleared before closing, so the state does not report an accepted dialog. done() is called
  // directly because reject() would first run the Cancel button's handler.
  state_.IsOK = false;
  // Closed, with nothing more applied; the command reads Confirmed().
  done(Rejected);
}

void DialogPrefNewWindow::reject() {
  // Escape is Cancel.
  Guarded(kOrigin, [&] { Act([&] { state_.Press(state_.C("PushButton2")); }); });
  // If the Cancel handler did not mark the state as hidden, the dialog is closed here all the
  // same, so Escape still works when that handler fails. The base class is named because a plain
  // reject() would call this method again.
  if (!state_.Hidden) QDialog::reject();
}

void DialogPrefNewWindow::enterEvent(QEnterEvent* e) {
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  QDialog::enterEvent(e);
}
