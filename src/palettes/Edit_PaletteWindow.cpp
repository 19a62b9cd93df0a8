/*
 * Mirrors an Edit_Palette in a window of Qt widgets and passes the user's clicks and typing back
 * to it. The palette owns the state: Build creates the widgets and pairs them with pointers to the
 * palette's members, and Refresh walks those pairs to copy text, visibility and enabled state into
 * them. Events go the other way through slots that test palette_ first, because the palette can go
 * before the window does. The constructor also fills the global NumberEntry::links, through which
 * number entry reaches the front drawing and this palette.
 */
#include "palettes/Edit_PaletteWindow.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Module1.h"
#include "core/NumberEntry.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "palettes/PaletteWindow.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/cTextField_w_Drop.h"

namespace {

// A QPointer turns null by itself when the window is deleted, so the static doesn't keep a
// dangling address after PaletteGone has called deleteLater.
QPointer<Edit_PaletteWindow>& SharedEditPaletteWindow() {
  static QPointer<Edit_PaletteWindow> window;
  return window;
}

// Sized in pixels, not points, to agree with the fixed pixel rectangles in Build. FitToRoom also
// takes this size as its base before scaling.
QFont EditPaletteFont() {
  QFont f;
  f.setPixelSize(11);
  return f;
}

// The selection's counter ("1,267,597/1,267,597" for a big selection) and a
// long value (feet, inches and sixty-fourths far from the origin) are drawn
// smaller when wider than their room, never cut: their room ends at their
// field or at the palette's edge, which the narrow palette brings in.
void FitToRoom(QLabel& label, int room) {
  // Starts again from the full scaled size, not from the label's present one, so a text that gets
  // shorter grows back.
  QFont f = label.font();
  int px = std::max(1, Numbers::RoundToInt(EditPaletteFont().pixelSize() * Module1::coef_DimUI));
  // Six tenths in whole numbers: at a scale of 1 the text goes from 11 pixels down to 66 / 10 = 6
  // at the least. At that floor the loop stops even if the text is still wider than the room.
  const int smallest = std::max(1, px * 6 / 10);
  f.setPixelSize(px);
  while (px > smallest && QFontMetrics(f).horizontalAdvance(label.text()) > room)
    f.setPixelSize(--px);
  if (label.font().pixelSize() != px) label.setFont(f);
}

// Fixed colours keep the controls readable when the system theme would give light text. WindowText
// serves the labels, ButtonText the buttons, Text and Base the entry fields.
void BlackenEditControl(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::ButtonText, Qt::black);
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::Base, Qt::white);
  w->setPalette(pal);
}

// One value row: caption, value and (rows 1 to 9) number field.
struct EditPaletteRow {
  const char* caption;
  PaletteLabel Edit_Palette::*captionLabel;
  const char* value;
  PaletteLabel Edit_Palette::*valueLabel;
  // Null in rows that only show a value. Build tests this name, not entry, to choose the value's
  // width and whether to make a field, so the two must be null together.
  const char* field;
  PaletteField Edit_Palette::*entry;
};

}  // namespace

// The order matters: the widgets must exist before the palette is given its view, since opening it
// may call back into them, and scaling has to follow Build because the rectangles there are
// unscaled.
Edit_PaletteWindow::Edit_PaletteWindow(Edit_Palette& palette, QWidget* parent)
    : PaletteWindowBase(&palette, "Edit_Palette", parent), palette_(&palette) {
  setObjectName("Edit_Palette");
  setWindowTitle(palette.Title);
  setFocusPolicy(Qt::ClickFocus);
  resize(Edit_Palette::WideWidth, Edit_Palette::MinimumHeight);
  Build();
  // Created armed for one check a second after start-up; Minimize makes it
  // repeat.
  ConnectFoldTimer(this, foldTimer_, "Edit_Palette:TimerMinimize.Action", palette_);
  foldTimer_.start(1000);

  // These links are global and outlive the window, so the lambdas capture nothing and look up the
  // front drawing, the palette or the window at each call. With none there, they do nothing or
  // answer false.
  NumberEntry::Links& links = NumberEntry::links;
  links.ShowFrontDrawing = [] {
    if (WDessin* front = Module1::Activ_FDessin) front->view().ShowWindow();
  };
  links.KeyPressed = [](const QString& key) {
    if (WDessin* front = Module1::Activ_FDessin) front->KeyPressed(key);
  };
  links.PaletteMouseIn = [] {
    return Module1::mEdit_Palette && Module1::mEdit_Palette->Fl_Mouse_In;
  };
  links.SetPaletteOpacity = [](double alpha) {
    if (Edit_PaletteWindow* w = Existing()) w->SetOpacity(alpha);
  };
  links.PaletteHasControls = [] { return Existing() != nullptr; };
  links.SetPaletteFocus = [](bool on) {
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Fl_AsFocus = on;
  };

  palette_->AttachView(this);
  palette_->Event_Opening();
  Module1::Adap_SizeUI(this);
  // Freezes the size that scaling has just produced. A plain resize can't change it afterwards,
  // which is why Refresh calls setFixedSize too.
  setFixedSize(size());
  // "Selected:", the colon right after its caption.
  if (QLabel* caption = findChild<QLabel*>("Label151"), *colon = findChild<QLabel*>("Label30");
      caption && colon)
    PaletteWindow::PlaceColonAfter(*caption, *colon);
  // The labels and buttons were made without text, so this first pass fills them in and fits the
  // long ones.
  Refresh();
}

// Canvas2.Changed holds a bare pointer to a child widget, so it is cleared here, before the base
// destructor deletes the children. After PaletteGone palette_ is null and there is nothing to
// detach.
Edit_PaletteWindow::~Edit_PaletteWindow() {
  if (!palette_) return;
  palette_->Canvas2.Changed = nullptr;
  palette_->AttachView(nullptr);
}

// The pointer is cleared first, so that slots still to run find null and do nothing. Deletion
// waits for the event loop because this call may come from inside one of the window's own
// handlers.
void Edit_PaletteWindow::PaletteGone() {
  palette_ = nullptr;
  ForgetEvents();
  foldTimer_.stop();
  setEnabled(false);
  hide();
  deleteLater();
}

// Makes the label empty; its text comes from Refresh. The object name matters as well, since the
// constructor finds the caption and its colon by it.
QLabel* Edit_PaletteWindow::AddLabel(const char* name, const QRect& r, Qt::Alignment align) {
  auto* l = AsWritten::Label(QString(), this);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setFont(EditPaletteFont());
  l->setAlignment(align | Qt::AlignVCenter);
  BlackenEditControl(l);
  controls_.insert(name, l);
  return l;
}

QPushButton* Edit_PaletteWindow::AddButton(const char* name, const QRect& r,
                                           void (Edit_Palette::*press)()) {
  auto* b = new QPushButton(this);
  b->setObjectName(name);
  b->setGeometry(r);
  b->setFont(EditPaletteFont());
  // A click leaves the keyboard focus where it was, so pressing a button doesn't take it from a
  // field being typed in.
  b->setFocusPolicy(Qt::NoFocus);
  BlackenEditControl(b);
  // std::invoke, as in PasteOptions.cpp: GCC 12 under -fsanitize=vptr
  // miscompiles a member-pointer call in a lambda.
  connect(b, &QPushButton::clicked, this, GuardedSlot("Edit_Palette:Button.Action", [this, press] {
            if (palette_) std::invoke(press, *palette_);
          }));
  controls_.insert(name, b);
  return b;
}

cTextField_w_Drop* Edit_PaletteWindow::AddField(const char* name, const QRect& r,
                                                PaletteField Edit_Palette::*field) {
  auto* f = new cTextField_w_Drop(this);
  f->setObjectName(name);
  f->setGeometry(r);
  f->setFont(EditPaletteFont());
  BlackenEditControl(f);
  // What the user types is the palette's: the objects read it on Return.
  connect(f, &QLineEdit::textEdited, this, [this, field](const QString& text) {
    if (palette_) (palette_->*field).Text = text;
  });
  controls_.insert(name, f);
  // Pairs the widget with a pointer to member rather than an address, so Refresh reads through
  // palette_ each time.
  fields_.emplace_back(f, field);
  return f;
}

// Needs palette_ set, as it hooks Canvas2.Changed without a test. Rectangles are in unscaled
// pixels.
void Edit_PaletteWindow::Build() {
  setFont(EditPaletteFont());
  using P = Edit_Palette;
  auto* canvas1 = new PaletteCanvasWidget(
      this,
      [this](Graphics& g, double w, double h) {
        if (palette_) palette_->Canvas1_Paint(g, w, h);
      },
      nullptr);
  // Made first so that it lies beneath the widgets created after it: Qt stacks later siblings on
  // top, and the counter's labels and Canvas2 overlap its 172 by 41 area.
  canvas1->setObjectName("Canvas1");
  canvas1->setGeometry(0, 0, 172, 41);
  controls_.insert("Canvas1", canvas1);

  labels_.emplace_back(AddLabel("Label151", {1, 5, 58, 14}, Qt::AlignRight), &P::Label151);
  labels_.emplace_back(AddLabel("Label30", {61, 5, 5, 14}, Qt::AlignLeft), &P::Label30);
  labels_.emplace_back(AddLabel("Label16", {67, 5, 100, 14}, Qt::AlignLeft), &P::Label16);
  fitted_.push_back(labels_.back().first);
  auto* canvas2 = new PaletteCanvasWidget(
      this,
      [this](Graphics& g, double w, double h) {
        if (palette_) palette_->Canvas2_Paint(g, w, h);
      },
      [this](double, double) {
        if (palette_) palette_->Canvas2_MouseDown();
      });
  canvas2->setObjectName("Canvas2");
  canvas2->setGeometry(5, 20, 29, 19);
  canvas2_ = canvas2;
  controls_.insert("Canvas2", canvas2);
  // Lets the palette ask for a repaint without knowing the widget. The destructor must undo it.
  palette_->Canvas2.Changed = [canvas2] { canvas2->update(); };
  labels_.emplace_back(AddLabel("Label15", {35, 22, 70, 14}, Qt::AlignRight), &P::Label15);
  buttons_.emplace_back(AddButton("BevelButton3", {108, 20, 20, 18}, &P::BevelButton3_Pressed),
                        &P::BevelButton3);
  buttons_.emplace_back(AddButton("BevelButton4", {130, 20, 20, 18}, &P::BevelButton4_Pressed),
                        &P::BevelButton4);

  const EditPaletteRow rows[] = {
      {"Label1", &P::Label1, "Label8", &P::Label8, "EditField1", &P::EditField1},
      {"Label2", &P::Label2, "Label9", &P::Label9, "EditField2", &P::EditField2},
      {"Label3", &P::Label3, "Label10", &P::Label10, "EditField3", &P::EditField3},
      {"Label4", &P::Label4, "Label11", &P::Label11, "EditField4", &P::EditField4},
      {"Label5", &P::Label5, "Label12", &P::Label12, "EditField5", &P::EditField5},
      {"Label6", &P::Label6, "Label13", &P::Label13, "EditField6", &P::EditField6},
      {"Label7", &P::Label7, "Label14", &P::Label14, "EditField7", &P::EditField7},
      {"Label20", &P::Label20, "Label21", &P::Label21, "EditField9", &P::EditField9},
      {"Label24", &P::Label24, "Label17", &P::Label17, "EditField10", &P::EditField10},
      {"Label27", &P::Label27, "Label26", &P::Label26, nullptr, nullptr},
      {"Label25", &P::Label25, "Label18", &P::Label18, nullptr, nullptr},
  };
  int k = 1;
  for (const EditPaletteRow& r : rows) {
    // Rows are 20 pixels apart: the first has its texts at 45 and its field at 43, the eleventh
    // its texts at 245, just above the scale's row at 264. Inserting a row here would run into
    // that one.
    const int top = 25 + 20 * k;
    labels_.emplace_back(AddLabel(r.caption, {0, top, 35, 14}, Qt::AlignRight), r.captionLabel);
    // With a field the value ends at 39 + 55 = 94, one pixel before the field at 95; without one
    // it may run on to 114. FitToRoom uses this width as the room.
    QLabel* value = AddLabel(r.value, {39, top, r.field ? 55 : 75, 14}, Qt::AlignLeft);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labels_.emplace_back(value, r.valueLabel);
    fitted_.push_back(value);
    if (r.field) AddField(r.field, {95, 23 + 20 * k, 55, 20}, r.entry);
    ++k;
  }

  labels_.emplace_back(AddLabel("Label19", {3, 264, 49, 14}, Qt::AlignRight), &P::Label19);
  labels_.emplace_back(AddLabel("Label28", {57, 264, 28, 14}, Qt::AlignLeft), &P::Label28);
  cTextField_w_Drop* scale = AddField("EditField8", {90, 261, 40, 20}, &P::EditField8);
  // Connected after AddField's own slot on the same signal. Qt runs slots in the order of
  // connection, so the palette already holds the new text when EditField8_TextChanged is called.
  connect(scale, &QLineEdit::textEdited, this,
          GuardedSlot("Edit_Palette:EditField8.TextChange", [this] {
            if (palette_) palette_->EditField8_TextChanged();
          }));
  labels_.emplace_back(AddLabel("Label22", {0, 284, 48, 14}, Qt::AlignRight), &P::Label22);
  buttons_.emplace_back(AddButton("LayerButton", {53, 284, 93, 16}, &P::LayerButton_Pressed),
                        &P::LayerButton);
  labels_.emplace_back(AddLabel("Label23", {42, 310, 93, 14}, Qt::AlignLeft), &P::Label23);
  buttons_.emplace_back(AddButton("BevelButton1", {152, 44, 18, 18}, &P::BevelButton1_Pressed),
                        &P::BevelButton1);
  buttons_.emplace_back(AddButton("BevelButton2", {152, 101, 18, 18}, &P::BevelButton2_Pressed),
                        &P::BevelButton2);

  // The side arrows: two halves, up above down.
  arrows_ = new QWidget(this);
  arrows_->setObjectName("UpDownArrows1");
  // Height 23 is two halves of 11 with a one-pixel gap: the upper covers 0 to 10, the lower starts
  // at 12. Hiding this holder hides both.
  arrows_->setGeometry(154, 70, 13, 23);
  controls_.insert("UpDownArrows1", arrows_);
  auto half = [this](const char* name, Qt::ArrowType arrow, int top,
                     void (Edit_Palette::*press)()) {
    auto* b = new QToolButton(arrows_);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setGeometry(0, top, 13, 11);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, press] {
      if (palette_) std::invoke(press, *palette_);
    });
    controls_.insert(name, b);
  };
  half("UpDownArrows1Up", Qt::UpArrow, 0, &Edit_Palette::UpDownArrows1_UpPressed);
  half("UpDownArrows1Down", Qt::DownArrow, 12, &Edit_Palette::UpDownArrows1_DownPressed);
  arrows_->setToolTip(Translation::dc_OthersidesOfPolygon());

  // The fields take the focus in the order of the rows, the scale before
  // the last length.
  const char* order[] = {"EditField1", "EditField2", "EditField3", "EditField4", "EditField5",
                         "EditField6", "EditField7", "EditField9", "EditField8", "EditField10"};
  // Each call links one neighbouring pair, so the ten names need nine calls, made from first to
  // last for the chain to hold.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    setTabOrder(Control(order[i]), Control(order[i + 1]));
}

// Copies the palette's state into the widgets, touching mostly what differs to spare repaints. The
// flag drops a nested call, which setting a text, a visibility or a size could otherwise bring
// about.
void Edit_PaletteWindow::Refresh() {
  if (!palette_ || refreshing_) return;
  refreshing_ = true;
  const Edit_Palette& p = *palette_;
  if (windowTitle() != p.Title) setWindowTitle(p.Title);
  std::vector<QLabel*> changed;
  for (const auto& [label, member] : labels_) {
    const PaletteLabel& s = p.*member;
    if (label->text() != s.Text) {
      label->setText(s.Text);
      changed.push_back(label);
    }
    // isVisibleTo tells whether the label would show if the window did. Plain isVisible is false
    // for every child of a hidden window and would make this comparison wrong.
    if (label->isVisibleTo(this) != s.Visible) label->setVisible(s.Visible);
  }
  for (const auto& [field, member] : fields_) {
    const PaletteField& s = p.*member;
    // Program changes raise no edit event: the text stays the palette's.
    if (field->text() != s.Text) field->setText(s.Text);
    if (field->isVisibleTo(this) != s.Visible) field->setVisible(s.Visible);
    field->setEnabled(s.Enabled);
  }
  for (const auto& [button, member] : buttons_) {
    const PaletteButton& s = p.*member;
    // The layer button shows the layer's name as written, short.
    if (const QString shown = AsWritten::Caption(s.Caption); button->text() != shown)
      button->setText(shown);
    if (button->isVisibleTo(this) != s.Visible) button->setVisible(s.Visible);
    button->setEnabled(s.Enabled);
  }
  if (canvas2_->isVisibleTo(this) != p.Canvas2.Visible) canvas2_->setVisible(p.Canvas2.Visible);
  if (arrows_->isVisibleTo(this) != p.UpDownArrows1.Visible)
    arrows_->setVisible(p.UpDownArrows1.Visible);
  if (p.IsFolded()) {
    SetFolded(true);
  } else {
    SetFolded(false);
    const QSize wanted(static_cast<int>(p.Width), static_cast<int>(p.Height));
    // Sizes of zero or less are passed over, leaving the window as it is. The casts cut fractions
    // off, so 150.7 becomes 150.
    if (wanted.width() > 0 && wanted.height() > 0 && size() != wanted) setFixedSize(wanted);
  }
  // Fitted once the palette has its width: the texts that changed, or all of
  // them when the width did.
  const bool widthChanged = width() != fittedWidth_;
  // Remembered for the next call: a label whose text stayed the same must still be fitted again
  // when the edge moves. A label at 67 and 100 wide has 100 pixels of room in a 172 wide window,
  // but only 83 in one of 150.
  fittedWidth_ = width();
  for (QLabel* label : fitted_)
    if (widthChanged || std::find(changed.begin(), changed.end(), label) != changed.end())
      FitToRoom(*label, std::min(label->width(), width() - label->x()));
  refreshing_ = false;
}

// Clearing single shot makes the timer repeat, so the fold check goes on until something stops it.
void Edit_PaletteWindow::StartFoldTimer(int ms) {
  foldTimer_.setSingleShot(false);
  foldTimer_.start(ms);
}

void Edit_PaletteWindow::FocusDrawing() {
  if (WDessin* front = Module1::Activ_FDessin) front->view().ShowWindow();
}

// Refresh comes before the selection because start and length are clamped against the text in the
// widget, which must be the palette's current one. A name that isn't a line edit still activates
// the window, then returns.
void Edit_PaletteWindow::FocusField(const QString& name, int start, int length) {
  Edit_PaletteView::FocusField(name, start, length);
  Refresh();
  // The keys' steps show and raise the palette first; raised again, the
  // window manager would restack it and tell every window once more.
  if (!isVisible()) ShowAndRaise();
  activateWindow();
  auto* field = qobject_cast<QLineEdit*>(Control(name));
  if (!field) return;
  // Focus is taken before selecting, and for a reason other than Tab, on which QLineEdit selects
  // its whole text.
  field->setFocus(Qt::OtherFocusReason);
  const int size = static_cast<int>(field->text().size());
  // Keeps the selection inside the text: for "12.5", start 2 and length 10 select the last two
  // characters, and start 9 puts the cursor at the end with nothing selected.
  const int from = std::clamp(start, 0, size);
  field->setSelection(from, std::clamp(length, 0, size - from));
}

Edit_PaletteWindow* Edit_PaletteWindow::Shared() {
  return SharedPaletteWindow(SharedEditPaletteWindow(), Module1::mEdit_Palette);
}

// Used by the opacity and control links above, which should act on a window already there and not
// bring one into being.
Edit_PaletteWindow* Edit_PaletteWindow::Existing() {
  return ExistingPaletteWindow(SharedEditPaletteWindow(), Module1::mEdit_Palette);
}
