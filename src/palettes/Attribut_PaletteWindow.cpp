#include "palettes/Attribut_PaletteWindow.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <algorithm>

#include "core/Module1.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "geometry/HatchSwatch.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/TextureCanvas.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

// The palette's texts are laid out for this many pixels, at scale 1.
QFont SmallFont() {
  QFont f;
  f.setPixelSize(11);
  return f;
}

QString Tip(const PaletteControl& c) {
  QString tip = c.HelpTag;
  tip.replace("\r", "\n");
  return tip;
}

// A number field that hands its keys and its focus to the palette first;
// keys the palette leaves go on to the field as usual.
class PaletteLineEdit : public QLineEdit {
 public:
  using KeyHandler = std::function<bool(const QString&)>;
  PaletteLineEdit(QWidget* parent, PaletteField& field, KeyHandler key, std::function<void()> focus)
      : QLineEdit(parent), field_(field), key_(std::move(key)), focus_(std::move(focus)) {
    setAlignment(Qt::AlignRight);
    setFont(SmallFont());
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // White with black text in both appearances.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { field_.Text = t; });
    connect(this, &QLineEdit::textChanged, this, [this] { Fit(); });
  }

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    Fit();
  }
  void moveEvent(QMoveEvent* event) override {
    QLineEdit::moveEvent(event);
    if (!fitting_) designed_ = geometry();
  }
  void resizeEvent(QResizeEvent* event) override {
    QLineEdit::resizeEvent(event);
    if (!fitting_) designed_ = geometry();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const Keys::EventModifiers held(event->modifiers());
    field_.Text = text();
    const QString key = PaletteWindow::KeyText(*event);
    bool taken = false;
    if (!key.isEmpty()) Guarded("Attribut_Palette:TextField.KeyDown", [&] { taken = key_(key); });
    if (!taken) QLineEdit::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    Guarded("Attribut_Palette:TextField.FocusReceived", [&] { focus_(); });
    Fit();
  }

 private:
  // A field laid out for "1" to "100" shows a longer value whole while it
  // is typed ("1,500"): it grows to the right over its neighbours while it
  // has the keyboard, and takes its own width back when it leaves.
  void Fit() {
    if (designed_.isEmpty() || !parentWidget()) return;
    int width = designed_.width();
    if (hasFocus()) {
      const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
      const QMargins m = textMargins();
      // The field's own margin of 2 pixels a side, and the caret's pixel.
      const int needed =
          fontMetrics().horizontalAdvance(text()) + 2 * frame + 4 + m.left() + m.right() + 1;
      width = std::max(width, std::min(needed, parentWidget()->width() - designed_.left()));
    }
    if (width == this->width() && pos() == designed_.topLeft()) return;
    fitting_ = true;
    setGeometry(designed_.left(), designed_.top(), width, designed_.height());
    fitting_ = false;
    if (width > designed_.width()) raise();
  }

  QRect designed_;
  bool fitting_ = false;
  PaletteField& field_;
  KeyHandler key_;
  std::function<void()> focus_;
};

QPointer<Attribut_PaletteWindow>& SharedAttributWindow() {
  static QPointer<Attribut_PaletteWindow> window;
  return window;
}

}  // namespace

// --- The chooser ------------------------------------------------------------------------

Pallet_Hatch_TextureWindow::Pallet_Hatch_TextureWindow(Pallet_Hatch_Texture& state, QWidget* parent)
    : QWidget(parent, Qt::Popup), state_(state) {
  setObjectName("Pallet_Hatch_Texture");
  setMouseTracking(true);
  resize(Pallet_Hatch_Texture::DesignWidth, Pallet_Hatch_Texture::DesignHeight);
  for (std::int64_t i = 0; i < Pallet_Hatch_Texture::TileCount; ++i) {
    auto* tile = new PaletteCanvasWidget(
        this,
        [i](Graphics& g, double w, double h) {
          Guarded("Pallet_Hatch_Texture:CTab_T.Paint", [&] { PaintTile(i, g, w, h); });
        },
        [this, i](double, double) {
          Guarded("Pallet_Hatch_Texture:CTab_T.MouseDown", [&] { state_.CTab_T_MouseDown(i); });
        });
    tile->setObjectName(QString("CTab_T%1").arg(i));
    tile->setMouseTracking(true);
    tile->setGeometry(Pallet_Hatch_Texture::TileBounds(i));
    tiles_.push_back(tile);
  }
  // The opening: scaled once by the interface size.
  Module1::Adap_SizeUI(this);
  state_.AttachView(this);
}

void Pallet_Hatch_TextureWindow::PaintPattern(Graphics& g, double w, double h,
                                              const Ref<THachure>& hatch,
                                              const Ref<TTexture>& texture) {
  constexpr double kPi = 3.141592653589793;
  if (hatch) {
    const THachure& t = *hatch;
    // The swatch draws on twice the tile's size: the spacings are tile pixels.
    Module1::Hachure_Canvas(g, Numbers::ToInt(2 * w - 1), Numbers::ToInt(2 * h - 1),
                            t.Angle1 * kPi / 180, 2 * t.Space1, 2 * t.Space2, t.Angle2 * kPi / 180,
                            2 * t.Space3, 2 * t.Space4, false);
  } else if (texture) {
    Module1::Texture_Canvas(g, Numbers::ToInt64(w - 1), Numbers::ToInt64(h - 1), texture, 1.0,
                            false);
  }
}

void Pallet_Hatch_TextureWindow::PaintTile(std::int64_t i, Graphics& g, double w, double h) {
  if (i < 0 || i >= Pallet_Hatch_Texture::TileCount) return;
  if (i < Pallet_Hatch_Texture::HatchCount)
    PaintPattern(g, w, h, Module1::Tab_Hachure[static_cast<long>(i)], nullptr);
  else
    PaintPattern(g, w, h, nullptr,
                 Module1::Tab_Textures[static_cast<long>(i - Pallet_Hatch_Texture::HatchCount)]);
}

Pallet_Hatch_TextureWindow::~Pallet_Hatch_TextureWindow() { state_.AttachView(nullptr); }

QWidget* Pallet_Hatch_TextureWindow::Tile(std::int64_t i) const {
  if (i < 0 || i >= static_cast<std::int64_t>(tiles_.size())) return nullptr;
  return tiles_[static_cast<std::size_t>(i)];
}

void Pallet_Hatch_TextureWindow::PopUpAt(const QPoint& global) {
  entered_ = false;
  // Whole on the screen of the swatch, moved up or to the left when it
  // would pass its edges.
  QPoint at = global;
  if (QScreen* screen = QGuiApplication::screenAt(global)) {
    const QRect area = screen->availableGeometry();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - height())));
  }
  move(at);
  show();
}

void Pallet_Hatch_TextureWindow::keyPressEvent(QKeyEvent* event) {
  Guarded("Pallet_Hatch_Texture:KeyDown",
          [&] { state_.Event_KeyDown(PaletteWindow::KeyText(*event)); });
  event->accept();
}

void Pallet_Hatch_TextureWindow::PointerOutside() {
  if (entered_) Guarded("Pallet_Hatch_Texture:MouseExit", [&] { state_.Event_MouseExit(); });
}

void Pallet_Hatch_TextureWindow::mouseMoveEvent(QMouseEvent* event) {
  // A popup sees the pointer everywhere: leaving its area is the exit.
  if (rect().contains(event->position().toPoint()))
    entered_ = true;
  else
    PointerOutside();
}

void Pallet_Hatch_TextureWindow::leaveEvent(QEvent*) { PointerOutside(); }

// --- The palette ------------------------------------------------------------------------

Attribut_PaletteWindow::Attribut_PaletteWindow(Attribut_Palette& palette, QWidget* parent)
    : PaletteWindowBase(&palette, "Attribut_Palette", parent), palette_(&palette) {
  setObjectName("Attribut_Palette");
  setWindowTitle(Translation::dc_Attributs());
  // A tool window is never the active one while the user draws: without
  // this its help tags would show only after a click into it.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFocusPolicy(Qt::ClickFocus);
  resize(Attribut_Palette::MinimumWidth, Attribut_Palette::MinimumHeight);
  Build();
  ConnectFoldTimer(this, foldTimer_, "Attribut_Palette:TimerMinimize.Action", palette_);
  palette_->AttachView(this);
  // The opening: its place and opacity, the width menu built from the
  // preferences, the controls' help tags, the scale.
  palette_->Window_Opening();
  palette_->Update_PopupMenu1();
  palette_->Controls_Opening();
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
  // Its controls keep their places; the room is at their right.
  KeepRoomForTitle();
  Refresh();
  // Made enabled: the fold rule runs once a second after the palette opens.
  foldTimer_.start(1000);
}

Attribut_PaletteWindow::~Attribut_PaletteWindow() {
  if (palette_) palette_->AttachView(nullptr);
}

void Attribut_PaletteWindow::PaletteGone() {
  // Nothing may reach the palette any more: the window goes with it.
  palette_ = nullptr;
  ForgetEvents();
  foldTimer_.stop();
  setEnabled(false);
  hide();
  deleteLater();
}

void Attribut_PaletteWindow::Build() {
  Attribut_Palette& p = *palette_;
  setFont(SmallFont());
  // Groups first, so that the controls lie over them; every control in
  // window coordinates.
  group2_ = new QGroupBox(this);
  group2_->setGeometry(5, 94, 150, 92);
  group1_ = new QGroupBox(this);
  group1_->setGeometry(5, 7, 150, 80);

  auto canvas = [this](const char* name, const QRect& r, PaletteCanvasWidget::Painter paint,
                       PaletteCanvasWidget::Press press) {
    auto* c = new PaletteCanvasWidget(this, std::move(paint), std::move(press));
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
  };
  auto field = [this](const char* name, const QRect& r, PaletteField& f,
                      PaletteLineEdit::KeyHandler key, std::function<void()> focus) {
    auto* e = new PaletteLineEdit(this, f, std::move(key), std::move(focus));
    e->setObjectName(name);
    e->setGeometry(r);
    e->setPlaceholderText("0-100");
    return e;
  };
  auto label = [this](const char* name, const QRect& r) {
    auto* l = AsWritten::Label(QString(), this);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(SmallFont());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
  };
  auto check = [this](const char* name, const QRect& r, PaletteCheckBox& box,
                      std::function<void()> changed) {
    auto* c = new QCheckBox(this);
    c->setObjectName(name);
    c->setGeometry(r);
    // Only the user's clicks: a value set by the program applies nothing.
    connect(c, &QCheckBox::clicked, this,
            GuardedSlot("Attribut_Palette:CheckBox.Action", [this, &box, changed](bool on) {
              if (!palette_) return;
              box.Value = on;
              changed();
              Refresh();
            }));
    return c;
  };

  fondColor_ = canvas(
      "FondColor", {32, 115, 30, 30},
      [this](Graphics& g, double w, double h) {
        if (palette_) palette_->FondColor_Paint(g, w, h);
      },
      [this](double, double) {
        if (palette_) palette_->FondColor_MouseDown();
      });
  check1_ = check("CheckBox1", {11, 124, 16, 14}, p.CheckBox1, [this] {
    if (palette_) palette_->CheckBox1_ValueChanged();
  });
  trF_ = field(
      "Tr_F_TextField", {71, 120, 35, 20}, p.Tr_F_TextField,
      [this](const QString& k) { return palette_ && palette_->Tr_F_TextField_KeyDown(k); },
      [this] {
        if (palette_) palette_->Tr_F_TextField_FocusReceived();
      });
  label1_ = label("Label1", {111, 120, 15, 20});
  fondTexture_ = canvas(
      "FondTexture", {32, 150, 30, 30},
      [this](Graphics& g, double w, double h) {
        if (palette_) FondTexture_Paint(*palette_, g, w, h);
      },
      [this](double, double) {
        if (palette_) palette_->FondTexture_MouseDown();
      });
  check2_ = check("CheckBox2", {11, 159, 16, 14}, p.CheckBox2, [this] {
    if (palette_) palette_->CheckBox2_ValueChanged();
  });
  scale_ = field(
      "scale_TextField", {76, 155, 25, 20}, p.scale_TextField,
      [this](const QString& k) { return palette_ && palette_->scale_TextField_KeyDown(k); },
      [this] {
        if (palette_) palette_->scale_TextField_FocusReceived();
      });
  label3_ = label("Label3", {67, 155, 15, 20});
  label4_ = label("Label4", {107, 155, 15, 20});
  epHT_ = field(
      "epHT_TextField", {117, 155, 34, 20}, p.epHT_TextField,
      [this](const QString& k) { return palette_ && palette_->epHT_TextField_KeyDown(k); },
      [this] {
        if (palette_) palette_->epHT_TextField_FocusReceived();
      });

  lineColor_ = canvas(
      "LineColor", {77, 29, 18, 18},
      [this](Graphics& g, double w, double h) {
        if (palette_) palette_->LineColor_Paint(g, w, h);
      },
      [this](double, double) {
        if (palette_) palette_->LineColor_MouseDown();
      });
  trL_ = field(
      "Tr_L_TextField", {98, 28, 35, 20}, p.Tr_L_TextField,
      [this](const QString& k) { return palette_ && palette_->Tr_L_TextField_KeyDown(k); },
      [this] {
        if (palette_) palette_->Tr_L_TextField_FocusReceived();
      });
  label2_ = label("Label2", {138, 28, 15, 20});
  dottedLine_ = canvas(
      "CDottedLine", {9, 58, 142, 20},
      [this](Graphics& g, double w, double h) {
        if (palette_) palette_->CDottedLine_Paint(g, w, h);
      },
      [this](double x, double) {
        if (palette_) palette_->CDottedLine_MouseDown(x, dottedLine_->width());
      });
  // The width menu: a button that shows the chosen row and opens the rows
  // (a pop-up menu sits 7 points higher than its design place).
  popup_ = new QPushButton(this);
  popup_->setObjectName("PopupMenu1");
  popup_->setGeometry(9, 21, 65, 26);
  popup_->setFocusPolicy(Qt::NoFocus);
  connect(popup_, &QPushButton::clicked, this,
          GuardedSlot("Attribut_Palette:PopupMenu1.Action", [this] {
            if (palette_) palette_->PopupMenu1_MouseDown();
          }));

  picker_ = new QColorDialog(this);
  picker_->setObjectName("ColorPicker1");
  picker_->setOption(QColorDialog::ShowAlphaChannel, false);
  picker_->setModal(false);
  picker_->setWindowTitle(Services::ColourPanelTitle());
  connect(picker_, &QColorDialog::colorSelected, this,
          GuardedSlot("Attribut_Palette:ColorPicker1.ColorSelected", [this](const QColor& c) {
            if (palette_) palette_->ColorPicker1_ColorSelected(c);
          }));
  connect(picker_, &QDialog::finished, this,
          GuardedSlot("Attribut_Palette:ColorPicker1.Closed", [this](int) {
            if (palette_) palette_->ColorPicker1_Closed();
          }));
}

QWidget* Attribut_PaletteWindow::Control(const QString& name) const {
  return findChild<QWidget*>(name);
}

QLineEdit* Attribut_PaletteWindow::FieldOf(const PaletteField& field) const {
  if (!palette_) return nullptr;
  if (&field == &palette_->Tr_L_TextField) return trL_;
  if (&field == &palette_->Tr_F_TextField) return trF_;
  if (&field == &palette_->scale_TextField) return scale_;
  if (&field == &palette_->epHT_TextField) return epHT_;
  return nullptr;
}

void Attribut_PaletteWindow::Refresh() {
  if (!palette_) return;
  const Attribut_Palette& p = *palette_;
  // Program changes raise no control event: only the user's input does.
  auto text = [](QLineEdit* e, const PaletteField& f) {
    if (e->text() != f.Text) e->setText(f.Text);
    e->setToolTip(Tip(f));
  };
  text(trL_, p.Tr_L_TextField);
  text(trF_, p.Tr_F_TextField);
  text(scale_, p.scale_TextField);
  text(epHT_, p.epHT_TextField);
  check1_->setChecked(p.CheckBox1.Value);
  check2_->setChecked(p.CheckBox2.Value);
  check1_->setToolTip(Tip(p.CheckBox1));
  check2_->setToolTip(Tip(p.CheckBox2));
  label1_->setText(p.Label1.Text);
  label2_->setText(p.Label2.Text);
  label3_->setText(p.Label3.Text);
  label4_->setText(p.Label4.Text);
  group1_->setTitle(p.GroupBox1.Text);
  group2_->setTitle(p.GroupBox2.Text);
  const long row = p.PopupMenu1.ListIndex;
  popup_->setText(row >= 0 && row < static_cast<long>(p.PopupMenu1.Rows.size())
                      ? p.PopupMenu1.Rows[static_cast<std::size_t>(row)]
                      : QString());
  popup_->setToolTip(Tip(p.PopupMenu1));
  lineColor_->setToolTip(Tip(p.LineColor));
  fondColor_->setToolTip(Tip(p.FondColor));
  fondTexture_->setToolTip(Tip(p.FondTexture));
  for (QWidget* c : {static_cast<QWidget*>(lineColor_), static_cast<QWidget*>(fondColor_),
                     static_cast<QWidget*>(fondTexture_), static_cast<QWidget*>(dottedLine_)})
    c->update();
}

void Attribut_PaletteWindow::StartFoldTimer(int ms) { foldTimer_.start(ms); }

void Attribut_PaletteWindow::ShowColorPicker(const QColor& start) {
  picker_->setCurrentColor(start);
  picker_->show();
  picker_->raise();
}

Pallet_Hatch_TextureWindow* Attribut_PaletteWindow::Chooser() {
  if (!chooser_) chooser_ = new Pallet_Hatch_TextureWindow(chooserState_, this);
  return chooser_;
}

void Attribut_PaletteWindow::ShowChooser() {
  // Beside the swatch, touching it, so that the pointer goes straight in.
  Chooser()->PopUpAt(fondTexture_->mapToGlobal(QPoint(fondTexture_->width(), 0)));
}

void Attribut_PaletteWindow::FocusDrawing() {
  if (WDessin* front = Module1::Activ_FDessin) front->view().ShowWindow();
}

void Attribut_PaletteWindow::SelectFieldText(PaletteField& field) {
  QLineEdit* e = FieldOf(field);
  if (!e) return;
  // After the click that gave the focus has placed its caret. The caret
  // goes to the start, so that a field narrower than its text (the pattern
  // scale's "1,500") shows where the number begins, not its last digits.
  QTimer::singleShot(0, e, [e] {
    const int n = static_cast<int>(e->text().size());
    e->setSelection(n, -n);
  });
}

Attribut_PaletteWindow* Attribut_PaletteWindow::Shared() {
  return SharedPaletteWindow(SharedAttributWindow(), Module1::mAttribut_Palette);
}

Attribut_PaletteWindow* Attribut_PaletteWindow::Existing() {
  return ExistingPaletteWindow(SharedAttributWindow(), Module1::mAttribut_Palette);
}

void Attribut_PaletteWindow::FondTexture_Paint(const Attribut_Palette& palette, Graphics& g,
                                               double w, double h) {
  Guarded("Tools_Palette:FondTexture.Paint", [&] {
    const QColor before = g.state().DrawingColor;
    g.SetColor(QColor(0, 0, 0));
    g.DrawRectangle(0, 0, w - 1, h - 1);
    g.SetColor(QColor(255, 255, 255));
    g.FillRectangle(1, 1, w - 2, h - 2);
    g.SetColor(QColor(0, 0, 0));
    // The pattern always at scale 1 with the swatches' own pen, whatever
    // the two fields hold.
    Pallet_Hatch_TextureWindow::PaintPattern(g, w, h, palette.mType_Hatch, palette.mType_Texture);
    g.SetColor(before);
  });
}
