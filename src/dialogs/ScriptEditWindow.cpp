#include "dialogs/ScriptEditWindow.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <functional>

#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/FloatingWindows.h"
#include "platform/RuntimeFailure.h"
#include "scripts/ScriptFile.h"
#include "ui/TextAreas.h"
#include "ui/WindowControls.h"

namespace {

QPointer<ScriptEditWindow>& TheScriptEditWindow() {
  static QPointer<ScriptEditWindow> window;
  return window;
}

// An icon canvas: the picture its name gives, a press opens the picker.
class ScriptIconCanvas final : public QWidget {
 public:
  ScriptIconCanvas(QWidget* parent, ScriptEditWindow& window, bool down)
      : QWidget(parent), window_(window), down_(down) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    ScriptEdit* e = window_.editor();
    if (!e) return;
    const QImage picture =
        ScriptEditWindow::IconPicture(down_ ? e->NameIconDown : e->NameIconUp, down_);
    if (picture.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, picture);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    if (ScriptEdit* e = window_.editor())
      Guarded("ScriptEdit:Icon.MouseDown",
              [&] { down_ ? e->Icondown_MouseDown() : e->IconUp_MouseDown(); });
  }

 private:
  ScriptEditWindow& window_;
  bool down_;
};

// A caption wider than its place in this font ("Number =", "Default:")
// takes a smaller size rather than lose its end under the field beside it.
void FitCaption(QLabel& l) {
  QFont f = l.font();
  while (l.sizeHint().width() > l.width() && f.pointSizeF() > 7) {
    f.setPointSizeF(f.pointSizeF() - 0.5);
    l.setFont(f);
  }
}

// A button as wide as its caption, up to limit (the left of what follows it).
void Widen(QWidget& w, int limit) {
  w.resize(std::max(w.width(), std::min(w.sizeHint().width(), limit - w.x())), w.height());
}

// The two shapes a drag draws side by side in their group: the second takes
// the width its caption needs, sliding towards the first, which needs less
// than its place, where the group's edge would cut it ("a rectangle").
void FitShapeButtons(QRadioButton& first, QRadioButton& second) {
  const int need = second.sizeHint().width();
  if (need <= second.width()) return;
  const int edge = second.parentWidget()->width() - 2;  // inside the group's frame
  const int firstEnd = first.x() + first.sizeHint().width();
  const int left = std::max(firstEnd + 4, std::min(second.x(), edge - need));
  first.resize(std::min(first.width(), left - 4 - first.x()), first.height());
  second.setGeometry(left, second.y(), need, second.height());
}

}  // namespace

QImage ScriptEditWindow::IconPicture(const QString& name, bool down) {
  if (name.isEmpty()) return ScriptFile::BuiltInIcon(down);
  return ScriptFile::ReadIcon(Module1::GetFolderIconScript(name));
}

ScriptEditWindow::ScriptEditWindow(ScriptEdit& state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      state_(&state) {
  setObjectName("ScriptEdit");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(Translation::dc_Script_edit());
  resize(ScriptEdit::DesignWidth, ScriptEdit::DesignHeight);
  setMinimumSize(ScriptEdit::DesignWidth, ScriptEdit::MinimumHeight);
  setMaximumSize(32000, 32000);
  auto* anchors =
      new WindowControls::Anchors(this, QSize(ScriptEdit::DesignWidth, ScriptEdit::DesignHeight));

  // Every place is in window coordinates; a control inside a group box is
  // placed relative to it.
  auto place = [](QWidget* w, QWidget* parent, const QWidget* window, int left, int top, int width,
                  int height) {
    const QPoint origin = parent == window ? QPoint() : parent->mapTo(window, QPoint());
    w->setGeometry(left - origin.x(), top - origin.y(), width, height);
  };
  QFont ui10 = font();
  ui10.setPointSize(10);
  auto group = [&](const char* name, QWidget* parent, const QString& title, int l, int t, int w,
                   int h) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setFont(ui10);
    place(g, parent, this, l, t, w, h);
    return g;
  };
  auto label = [&](const char* name, QWidget* parent, const QString& text, int l, int t, int w,
                   int h) {
    auto* x = AsWritten::Label(text, parent);
    x->setObjectName(name);
    x->setFont(ui10);
    place(x, parent, this, l, t, w, h);
    FitCaption(*x);
    return x;
  };
  auto field = [&](const QString& name, QWidget* parent, int l, int t, int w, int h) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setFont(ui10);
    place(f, parent, this, l, t, w, h);
    return f;
  };
  auto radio = [&](const char* name, QWidget* parent, const QString& text, int l, int t, int w,
                   int h) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setFont(ui10);
    place(r, parent, this, l, t, w, h);
    return r;
  };
  auto button = [&](const char* name, const QString& text, int l, void (ScriptEdit::*handler)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setFont(ui10);
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, this, this, l, 461, 75, 20);
    anchors->Add(b, WindowControls::Right | WindowControls::Bottom);
    connect(b, &QPushButton::clicked, this,
            GuardedSlot("ScriptEdit:PushButton.Pressed", [this, handler] {
              // std::invoke, as in PasteOptions.cpp: GCC 12 under -fsanitize=vptr
              // miscompiles a member-pointer call in a lambda.
              if (state_) std::invoke(handler, *state_);
            }));
  };

  QGroupBox* icons = group("GroupBox3", this, "Icons", 481, 5, 78, 49);
  iconUp_ = new ScriptIconCanvas(icons, *this, false);
  iconUp_->setObjectName("IconUp");
  place(iconUp_, icons, this, 488, 24, 28, 24);
  iconDown_ = new ScriptIconCanvas(icons, *this, true);
  iconDown_->setObjectName("Icondown");
  place(iconDown_, icons, this, 523, 24, 28, 24);

  source_ = new PlainTextArea(this);
  source_->setObjectName("EditField1");
  source_->setTabChangesFocus(false);
  source_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  source_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The selection shows only while the text area has the focus.
  QPalette inactive = source_->palette();
  inactive.setColor(QPalette::Inactive, QPalette::Highlight,
                    inactive.color(QPalette::Inactive, QPalette::Base));
  inactive.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    inactive.color(QPalette::Inactive, QPalette::Text));
  source_->setPalette(inactive);
  place(source_, this, this, 14, 181, 593, 271);
  anchors->Add(source_, WindowControls::Left | WindowControls::Top | WindowControls::Right |
                            WindowControls::Bottom);

  button("PushButton1", Translation::dc_Run(), 441, &ScriptEdit::PushButton1_Pressed);
  button("PushButton2", Translation::dc_Save(), 528, &ScriptEdit::PushButton2_Pressed);
  label("Label1", this, Translation::dc_Script(), 24, 163, 100, 20);

  QGroupBox* run = group("GroupBox1", this, Translation::dc_Run(), 14, 5, 460, 50);
  immediatly_ = radio("Immediatly", run, Translation::dc_Immediatly(), 20, 25, 110, 20);
  afterDrag_ =
      radio("afterclicanddrag", run, Translation::dc_after_clic_and_drag(), 129, 25, 150, 20);
  afterDrag_->setChecked(true);
  QGroupBox* shape = group("GroupBox4", run, QString(), 282, 21, 185, 30);
  line_ = radio("RadioButton1", shape, Translation::dc_a_line(), 289, 26, 72, 20);
  rectangle_ = radio("RadioButton2", shape, Translation::dc_a_rectangle(), 374, 26, 89, 20);
  line_->setChecked(true);
  Widen(*immediatly_, afterDrag_->x());
  Widen(*afterDrag_, shape->x());
  FitShapeButtons(*line_, *rectangle_);
  connect(immediatly_, &QRadioButton::toggled, this,
          GuardedSlot("ScriptEdit:Immediatly.ValueChanged", [this](bool on) {
            if (state_) state_->Immediatly_ValueChanged(on);
          }));
  connect(afterDrag_, &QRadioButton::toggled, this,
          GuardedSlot("ScriptEdit:afterclicanddrag.ValueChanged", [this](bool on) {
            if (state_) state_->afterclicanddrag_ValueChanged(on);
          }));

  QGroupBox* inputs = group("GroupBox2", this, Translation::dc_User_input(), 14, 58, 592, 100);
  label("Label2", inputs, Translation::dc_Number(), 22, 78, 64, 20);
  // Wide enough to show a count typed with a decimal sign whole ("1,500"),
  // as it is told when refused.
  const int countWidth = std::max(38, QFontMetrics(ui10).horizontalAdvance("0,0000") + 14);
  count_ = field("EditField2", inputs, 88, 77, countWidth, 20);
  label("Label3", inputs, "max = 10", 96 + countWidth, 78, 100, 20);
  label("Label4", inputs, Translation::dc_Data(), 22, 105, 50, 20);
  for (int i = 0; i < 10; ++i)
    data_[static_cast<std::size_t>(i)] =
        field(QString("Data%1").arg(i), inputs, 73 + 53 * i, 105, 50, 20);
  label("Label5", inputs, Translation::dc_Default(), 20, 131, 50, 20);
  for (int i = 0; i < 10; ++i)
    defaults_[static_cast<std::size_t>(i)] =
        field(QString("Default%1").arg(i), inputs, 73 + 53 * i, 131, 50, 20);

  button("PushButton3", Translation::dc_Edit(), 354, &ScriptEdit::PushButton3_Pressed);
  button("PushButton4", Translation::dc_CNew(), 267, &ScriptEdit::PushButton4_Pressed);
  // Closes as the title bar's button and Escape do.
  auto* close = new QPushButton(Translation::dc_Close(), this);
  close->setObjectName("CloseButton");
  close->setFont(ui10);
  close->setAutoDefault(false);
  close->setDefault(false);
  place(close, this, this, 14, 461, 75, 20);
  anchors->Add(close, WindowControls::Left | WindowControls::Bottom);
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });

  TheScriptEditWindow() = this;
  state_->AttachView(this);
}

ScriptEditWindow::~ScriptEditWindow() {
  if (state_) state_->AttachView(nullptr);
}

ScriptEditWindow* ScriptEditWindow::Existing() { return TheScriptEditWindow().data(); }

void ScriptEditWindow::Install() {
  ScriptEdit::MakeWindow = [](ScriptEdit& state) { new ScriptEditWindow(state); };
}

ScriptEditControls ScriptEditWindow::Controls() const {
  ScriptEditControls c;
  c.EditField1 = source_->toPlainText();
  c.EditField2 = count_->text();
  for (std::size_t i = 0; i < 10; ++i) {
    c.Data[i] = data_[i]->text();
    c.Default[i] = defaults_[i]->text();
  }
  c.Immediatly = immediatly_->isChecked();
  c.RadioButton1 = line_->isChecked();
  c.LineChoiceEnabled = line_->isEnabled();
  return c;
}

void ScriptEditWindow::SetControls(const ScriptEditControls& c) {
  if (source_->toPlainText() != c.EditField1) source_->setPlainText(c.EditField1);
  count_->setText(c.EditField2);
  for (std::size_t i = 0; i < 10; ++i) {
    data_[i]->setText(c.Data[i]);
    defaults_[i]->setText(c.Default[i]);
  }
  {
    // The state sets the pair's enabling itself.
    const QSignalBlocker a(immediatly_), b(afterDrag_);
    (c.Immediatly ? immediatly_ : afterDrag_)->setChecked(true);
  }
  (c.RadioButton1 ? line_ : rectangle_)->setChecked(true);
  line_->setEnabled(c.LineChoiceEnabled);
  rectangle_->setEnabled(c.LineChoiceEnabled);
}

void ScriptEditWindow::FocusCount() {
  ShowWindow();
  count_->setFocus();
  count_->selectAll();
}

void ScriptEditWindow::RedrawIcons() {
  iconUp_->update();
  iconDown_->update();
}

void ScriptEditWindow::ShowWindow() {
  if (!isVisible()) {
    // The whole window is worked with: the run mode, the number of values,
    // the data and default rows and the icons as much as the text and the
    // buttons under it.
    // Its place is its frame's corner, where it stood as it closed.
    FloatingWindows::PlaceClearOfPalettes(this, {this}, true);
  }
  show();
  raise();
  activateWindow();
}

void ScriptEditWindow::EditorGone() {
  state_ = nullptr;
  hide();
  deleteLater();
}

void ScriptEditWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ScriptEditWindow::closeEvent(QCloseEvent* event) {
  // Escape, the Close button and the title bar's all come here: a changed
  // script is asked about first, and kept, the window stays with it.
  if (state_ && !Guarded("ScriptEdit:Close", false,
                         [this] { return state_->MayLeave(ScriptEdit::Leaving::Closing); })) {
    event->ignore();
    return;
  }
  event->accept();
  if (state_) Guarded("ScriptEdit:Close", [] { ScriptEdit::Close(); });
}
