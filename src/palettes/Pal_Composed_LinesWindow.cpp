/*
 * Runs a modal dialog whose content follows a state object: the state holds the swatches and the
 * rules, the window gives each swatch a child widget. Presses on buttons and swatches go to the
 * state, which answers through its hide, repaintSwatch and rebuilt hooks; the last two end in
 * Mirror(), which brings widgets, height and enabled buttons in line with the state. The hooks are
 * set before Event_Opening(), so a callback made while opening already reaches the window.
 */
#include "palettes/Pal_Composed_LinesWindow.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/Graphics.h"
#include "platform/Services.h"
#include "ui/Module1_InterfaceHelpers.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// One swatch: paints its model through the state, selects it on a press.
class Swatch : public QWidget {
 public:
  Swatch(Pal_Composed_Lines& state, std::int64_t k, QWidget* parent)
      : QWidget(parent), state_(state), k_(k) {
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("CLCanvas%1").arg(k));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    Graphics g(&p, width(), height());
    state_.PaintSwatch(g, k_, width(), height());
  }
  void mousePressEvent(QMouseEvent* e) override {
    state_.CLCanvas_MouseDown(k_);
    // Accepted here, the press does not travel on to the dialog behind the swatch.
    e->accept();
  }

 private:
  Pal_Composed_Lines& state_;
  std::int64_t k_;
};

}  // namespace

Pal_Composed_LinesWindow::Pal_Composed_LinesWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Pal_Composed_Lines"));
  setWindowTitle(Translation::dc_ComposedLines());
  // With CustomizeWindowHint the title bar has only what is listed, so it gets no close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  setModal(true);
  resize(Pal_Composed_Lines::kWidth, 88);
  auto button = [&](const QString& caption, int left, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 12, 80, 20);
    // Otherwise Return in the dialog would press one of these buttons.
    b->setAutoDefault(false);
    return b;
  };
  button1 = button(QStringLiteral("+"), 20, "Button1");
  button3 = button(Translation::dc_Delete(), 112, "Button3");
  button2 = button(Translation::dc_Edit(), 204, "Button2");
  // Tab goes from "+" to Edit and then Delete, although Edit stands rightmost.
  setTabOrder(button1, button2);
  setTabOrder(button2, button3);
  connect(button1, &QPushButton::clicked, this, [this] { state.Button1_Pressed(); });
  connect(button2, &QPushButton::clicked, this, [this] { state.Button2_Pressed(); });
  connect(button3, &QPushButton::clicked, this, [this] {
    state.Button3_Pressed();
    Mirror();
  });
  state.hide = [this] { done(QDialog::Rejected); };
  state.repaintSwatch = [this](std::int64_t k) {
    // The state may name a swatch that has no widget yet; Mirror() then makes it.
    if (k >= 0 && k < static_cast<std::int64_t>(swatchWidgets.size()))
      swatchWidgets[static_cast<std::size_t>(k)]->update();
    Mirror();
  };
  state.rebuilt = [this] { Mirror(); };
  // Placed with its height before the swatches exist.
  Module1::Move_Near_Tools_Palette(this);
  Module1::setWindowTransparent(this, static_cast<float>(Module1::Pallet_Tranparency));
  state.Event_Opening();
  Mirror();
}

void Pal_Composed_LinesWindow::Mirror() {
  const std::vector<Pal_Composed_Lines::Swatch>& swatches = state.swatches;
  // Removed from the back, so the remaining widgets keep the index they were built with: with five
  // widgets and three swatches, 4 and 3 go. The deletion is deferred because the call may come
  // from that widget's own mouse press; hide() takes it off the screen meanwhile.
  while (swatchWidgets.size() > swatches.size()) {
    swatchWidgets.back()->deleteLater();
    swatchWidgets.back()->hide();
    swatchWidgets.pop_back();
  }
  while (swatchWidgets.size() < swatches.size()) {
    auto* s = new Swatch(state, static_cast<std::int64_t>(swatchWidgets.size()), this);
    // A child added to a window already on screen stays hidden until shown explicitly.
    s->show();
    swatchWidgets.push_back(s);
  }
  for (std::size_t k = 0; k < swatches.size(); ++k) {
    swatchWidgets[k]->setGeometry(Pal_Composed_Lines::kSwatchLeft, swatches[k].top,
                                  Pal_Composed_Lines::kSwatchWidth, swatches[k].height);
    swatchWidgets[k]->update();
  }
  setFixedHeight(state.windowHeight);
  setFixedWidth(Pal_Composed_Lines::kWidth);
  button2->setEnabled(state.editEnabled);
  button3->setEnabled(state.deleteEnabled);
}

void Pal_Composed_LinesWindow::leaveEvent(QEvent* event) {
  QDialog::leaveEvent(event);
  state.Event_MouseExit();
}

void Pal_Composed_LinesWindow::Show() {
  auto* window = new Pal_Composed_LinesWindow();
  Services::instance().RunModal(*window);
  window->deleteLater();
}
