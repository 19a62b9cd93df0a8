#include "palettes/Text_PaletteWindow.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <functional>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "ui/Module1_LayoutScaling.h"
#include "ui/bevelButtonReplacement.h"

namespace {

// The palette's texts are laid out for this many pixels, at scale 1.
QFont TextPaletteFont() {
  QFont f;
  f.setPixelSize(11);
  return f;
}

QPointer<Text_PaletteWindow>& SharedTextPaletteWindow() {
  static QPointer<Text_PaletteWindow> window;
  return window;
}

QString RowText(const PalettePopup& p) {
  const long row = p.ListIndex;
  return row >= 0 && row < static_cast<long>(p.Rows.size()) ? p.Rows[static_cast<std::size_t>(row)]
                                                            : QString();
}

// One of the six buttons: pushed, its caption centred and alone, no bevel,
// never the focus.
bevelButtonReplacement* TextPaletteButton(QWidget* parent, const QString& name, int left, int top) {
  auto* b = new bevelButtonReplacement(parent);
  b->setObjectName(name);
  b->setGeometry(left, top, 22, 22);
  b->SetButtonType(0);
  b->SetCaptionAlign(3);
  b->SetCaptionPlacement(1);
  b->SetBevel(0);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

Text_PaletteWindow::Text_PaletteWindow(Text_Palette& palette, QWidget* parent)
    : PaletteWindowBase(&palette, "Text_Palette", parent), palette_(&palette) {
  setObjectName("Text_Palette");
  setWindowTitle(Translation::dc_Text());
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFocusPolicy(Qt::ClickFocus);
  resize(Text_Palette::MinimumWidth, Text_Palette::MinimumHeight);
  Build();
  ConnectFoldTimer(this, foldTimer_, "Text_Palette:TimerMinimize.Action", palette_);
  palette_->AttachView(this);
  // The controls open first (the size list, the help tags), then the
  // window: its place, the pop-up menus raised, the font list, the scale.
  palette_->Controls_Opening();
  palette_->Event_Opening();
  // Qt's buttons need none of the raise the opening gives the pop-up
  // menus: at their design places they leave the labels above them clear.
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
  Refresh();
}

Text_PaletteWindow::~Text_PaletteWindow() {
  if (palette_) palette_->AttachView(nullptr);
}

void Text_PaletteWindow::PaletteGone() {
  palette_ = nullptr;
  ForgetEvents();
  foldTimer_.stop();
  setEnabled(false);
  hide();
  deleteLater();
}

void Text_PaletteWindow::Build() {
  setFont(TextPaletteFont());
  auto label = [this](const char* name, const QRect& r) {
    auto* l = AsWritten::Label(QString(), this);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(TextPaletteFont());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
  };
  label1_ = label("Label1", {9, 3, 60, 14});
  label2_ = label("Label2", {9, 47, 60, 14});
  auto popup = [this](const char* name, int top, void (Text_Palette::*press)()) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(5, top, 80, 24);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(TextPaletteFont());
    // std::invoke, as in PasteOptions.cpp: GCC 12 under -fsanitize=vptr
    // miscompiles a member-pointer call in a lambda.
    connect(b, &QPushButton::clicked, this, GuardedSlot("Text_Palette:PopupMenu.Action", [=, this] {
              if (palette_) std::invoke(press, *palette_);
            }));
    return b;
  };
  fonts_ = popup("PopupMenuFont", 19, &Text_Palette::PopupMenuFont_MouseDown);
  sizes_ = popup("PopupMenu2", 63, &Text_Palette::PopupMenu2_MouseDown);
  for (int i = 0; i < 3; ++i) {
    const int left = 9 + 25 * i;
    bevelButtonReplacement* s =
        TextPaletteButton(this, QString("BevelButtonStyle%1").arg(i), left, 95);
    s->Action = GuardedSlot("Text_Palette:BevelButtonStyle.Action", [this, i] {
      if (palette_) palette_->BevelButtonStyle_Action(i);
    });
    styles_[static_cast<std::size_t>(i)] = s;
    bevelButtonReplacement* p =
        TextPaletteButton(this, QString("BevelButtonPos%1").arg(i), left, 121);
    p->Action = GuardedSlot("Text_Palette:BevelButtonPos.Action", [this, i] {
      if (palette_) palette_->BevelButtonPos_Action(i);
    });
    positions_[static_cast<std::size_t>(i)] = p;
  }
  styles_[0]->SetBold(true);
  styles_[1]->SetItalic(true);
  styles_[2]->SetUnderline(true);
}

QWidget* Text_PaletteWindow::Control(const QString& name) const {
  return findChild<QWidget*>(name);
}

void Text_PaletteWindow::Refresh() {
  if (!palette_) return;
  Text_Palette& p = *palette_;
  p.Update_Enabled();
  label1_->setText(p.Label1.Text);
  label2_->setText(p.Label2.Text);
  auto list = [](QPushButton* b, const PalettePopup& popup) {
    // A name of any length is measured short.
    const QString text = AsWritten::Name(RowText(popup));
    // A name wider than the face shows its start, and whole in the tag:
    // centred and cut at both ends it read as another word.
    QStyleOptionButton option;
    option.initFrom(b);
    const int room =
        b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width() - 4;
    const QString shown = b->fontMetrics().elidedText(text, Qt::ElideRight, room);
    // A font's name from a drawing shows its "&" and its markup as written.
    if (b->text() != AsWritten::Caption(shown)) b->setText(AsWritten::Caption(shown));
    b->setToolTip(shown != text ? AsWritten::ToolTip(text) : popup.HelpTag);
    b->setEnabled(popup.Enabled);
  };
  list(fonts_, p.PopupMenuFont);
  list(sizes_, p.PopupMenu2);
  auto button = [](bevelButtonReplacement* b, const PaletteToggle& t) {
    if (b->Caption() != t.Caption) b->SetCaption(t.Caption);
    if (b->Value() != t.Value) b->SetValue(t.Value);
    if (b->isEnabled() != t.Enabled) {
      b->setEnabled(t.Enabled);
      b->SetTextColor(t.Enabled ? QColor(Qt::black) : QColor(Qt::gray));
    }
    b->setToolTip(t.HelpTag);
  };
  for (std::size_t i = 0; i < 3; ++i) {
    button(styles_[i], p.BevelButtonStyle[i]);
    button(positions_[i], p.BevelButtonPos[i]);
  }
}

void Text_PaletteWindow::StartFoldTimer(int ms) { foldTimer_.start(ms); }

Text_PaletteWindow* Text_PaletteWindow::Shared() {
  return SharedPaletteWindow(SharedTextPaletteWindow(), Module1::mText_Palette);
}

Text_PaletteWindow* Text_PaletteWindow::Existing() {
  return ExistingPaletteWindow(SharedTextPaletteWindow(), Module1::mText_Palette);
}
