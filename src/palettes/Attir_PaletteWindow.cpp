/*
 * Shows two palette models as fixed-size windows, one of painted buttons and one of six text
 * labels. Painting and clicks go from a button's canvas to the model, while the model's changes
 * come back through the attached view as repaints or a refresh. Window and model can end in either
 * order: a closing window detaches itself, and a departing model calls PaletteGone, after which
 * the window touches it no more.
 */
#include "palettes/Attir_PaletteWindow.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

// Returned by reference so that callers work on the one pointer itself; QPointer turns null when
// the window is destroyed, so a deleted window is never handed out.
QPointer<Attir_PaletteWindow>& SharedAttirWindow() {
  static QPointer<Attir_PaletteWindow> window;
  return window;
}

QPointer<Little_Attir_PaletteWindow>& SharedLittleAttirWindow() {
  static QPointer<Little_Attir_PaletteWindow> window;
  return window;
}

}  // namespace

// --- The full palette --------------------------------------------------------------

Attir_PaletteWindow::Attir_PaletteWindow(Attir_Palette& palette, QWidget* parent)
    : PaletteWindowBase(&palette, "Attir_Palette", parent), palette_(&palette) {
  setObjectName("Attir_Palette");
  setWindowTitle(Translation::dc_Attirances());
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFocusPolicy(Qt::ClickFocus);
  resize(Attir_Palette::DesignWidth, Attir_Palette::DesignHeight);
  for (int i = 0; i < Attir_Palette::ButtonCount; ++i) {
    auto* b = new PaletteCanvasWidget(
        this,
        [this, i](Graphics& g, double, double) {
          // The canvas can outlive the model between PaletteGone and the deferred deletion, hence
          // the test here and in the click handler.
          if (palette_) palette_->Button_Paint(i, g);
        },
        [this, i](double, double) {
          if (palette_) palette_->Button_MouseDown(i);
        });
    b->setObjectName(Attir_Palette::Name(i));
    const QPoint at = Attir_Palette::Place(i);
    b->setGeometry(at.x(), at.y(), Attir_Palette::ButtonWidth, Attir_Palette::ButtonHeight);
    // Runs before HelpTag is read, since the tooltip is copied here just once.
    palette_->Button_Opening(i);
    b->setToolTip(palette_->Buttons[static_cast<std::size_t>(i)].HelpTag);
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  // Attached only once all buttons exist and before the opening event, so a repaint requested
  // during that event finds its button.
  palette_->AttachView(this);
  palette_->Event_Opening();
  Module1::Adap_SizeUI(this);
  // Locks the size that the scaling left, so it must come after it.
  setFixedSize(size());
}

Attir_PaletteWindow::~Attir_PaletteWindow() {
  if (palette_) palette_->AttachView(nullptr);
}

void Attir_PaletteWindow::PaletteGone() {
  // Cleared first: the destructor, run later from the event loop, then skips detaching from a
  // model that is gone.
  palette_ = nullptr;
  ForgetEvents();
  setEnabled(false);
  hide();
  deleteLater();
}

QWidget* Attir_PaletteWindow::Button(int i) const {
  // An index out of range gives null, which RepaintButton passes over.
  return i >= 0 && i < Attir_Palette::ButtonCount ? buttons_[static_cast<std::size_t>(i)] : nullptr;
}

void Attir_PaletteWindow::RepaintButton(int i) {
  if (QWidget* b = Button(i)) b->update();
}

Attir_PaletteWindow* Attir_PaletteWindow::Shared() {
  return SharedPaletteWindow(SharedAttirWindow(), Module1::mAttir_Palette);
}

Attir_PaletteWindow* Attir_PaletteWindow::Existing() {
  return ExistingPaletteWindow(SharedAttirWindow(), Module1::mAttir_Palette);
}

// --- The compact window ------------------------------------------------------------

Little_Attir_PaletteWindow::Little_Attir_PaletteWindow(Little_Attir_Palette& palette,
                                                       QWidget* parent)
    : PaletteWindowBase(&palette, "Little_Attir_Palette", parent), palette_(&palette) {
  setObjectName("Little_Attir_Palette");
  // A window without a title gets the program's name from the system.
  setWindowTitle(Translation::dc_Attirances());
  resize(Little_Attir_Palette::DesignWidth, Little_Attir_Palette::DesignHeight);
  QFont font;
  font.setPixelSize(12);
  for (std::size_t i = 0; i < 6; ++i) {
    auto* l = AsWritten::Label(palette_->Labels[i].Text, this);
    l->setObjectName(QString("Label%1").arg(i + 1));
    // Cells 14 wide at a step of 15 leave one pixel between letters: label 0 starts at 3, label 5
    // at 78 and ends at 92.
    l->setGeometry(3 + 15 * static_cast<int>(i), 0, 14, 20);
    l->setAlignment(Qt::AlignCenter);
    // The letters take the appearance's text colour, readable on its
    // window colour, light or dark.
    l->setFont(font);
    labels_[i] = l;
  }
  palette_->AttachView(this);
  palette_->Event_Opening();
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
  // The labels were filled before the opening event; this takes over any text it changed, and
  // applies visibility for the first time.
  Refresh();
}

Little_Attir_PaletteWindow::~Little_Attir_PaletteWindow() {
  if (palette_) palette_->AttachView(nullptr);
}

void Little_Attir_PaletteWindow::PaletteGone() {
  palette_ = nullptr;
  ForgetEvents();
  setEnabled(false);
  hide();
  deleteLater();
}

void Little_Attir_PaletteWindow::Refresh() {
  if (!palette_) return;
  for (std::size_t i = 0; i < 6; ++i) {
    labels_[i]->setText(palette_->Labels[i].Text);
    labels_[i]->setVisible(palette_->Labels[i].Visible);
  }
}

Little_Attir_PaletteWindow* Little_Attir_PaletteWindow::Shared() {
  return SharedPaletteWindow(SharedLittleAttirWindow(), Module1::mLittle_Attir_Palette);
}

Little_Attir_PaletteWindow* Little_Attir_PaletteWindow::Existing() {
  return ExistingPaletteWindow(SharedLittleAttirWindow(), Module1::mLittle_Attir_Palette);
}
