#include "palettes/WMousePositionWindow.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <algorithm>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

// The sizes of the labels at interface size 1.
constexpr int kValuePixels = 11;
constexpr int kUnitPixels = 10;

QPointer<WMousePositionWindow>& SharedMousePositionWindow() {
  static QPointer<WMousePositionWindow> window;
  return window;
}

// A text wider than its label in this font takes a smaller size rather
// than lose its end under the next label ("pixel" beside "y =").
void FitTextFrom(QLabel& l, const QString& text, int pixelSize, int width) {
  QFont f = l.font();
  f.setPixelSize(pixelSize);
  while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(text) > width)
    f.setPixelSize(f.pixelSize() - 1);
  if (f != l.font()) l.setFont(f);
}

}  // namespace

WMousePositionWindow::WMousePositionWindow(WMousePosition& state, QWidget* parent)
    : PaletteWindowBase(&state, "WMousePosition", parent), state_(&state) {
  setObjectName("WMousePosition");
  // A window without a title gets the program's name from the system.
  setWindowTitle(Translation::dc_MousePosition());
  resize(WMousePosition::DesignWidth, WMousePosition::DesignHeight);
  struct Made {
    const char* name;
    int left, top, width;
    QString text;
    bool right;
    const PaletteLabel* value;
  };
  WMousePosition& s = state;
  const Made made[] = {
      {"Label9", 5, 1, 77, Translation::dc_LastClick(), false, nullptr},
      {"Label10", 82, 1, 7, ":", false, nullptr},
      {"Label3", 84, 1, 21, "x =", true, nullptr},
      {"xLC", 110, 1, 60, {}, false, &s.xLC},
      {"unitLabel2", 174, 1, 20, {}, false, &s.unitLabel[2]},
      {"Label4", 194, 1, 21, "y =", true, nullptr},
      {"yLC", 220, 1, 60, {}, false, &s.yLC},
      {"unitLabel3", 284, 1, 20, {}, false, &s.unitLabel[3]},
      {"Label1", 5, 21, 77, Translation::dc_MousePosition(), false, nullptr},
      {"Label2", 82, 21, 7, ":", false, nullptr},
      {"Label15", 84, 21, 21, "x =", true, nullptr},
      {"xMP", 110, 21, 60, {}, false, &s.xMP},
      {"unitLabel0", 174, 21, 20, {}, false, &s.unitLabel[0]},
      {"Label16", 194, 21, 21, "y =", true, nullptr},
      {"yMP", 220, 21, 60, {}, false, &s.yMP},
      {"unitLabel1", 284, 21, 20, {}, false, &s.unitLabel[1]},
      {"Label11", 2, 41, 42, "=> dx =", false, nullptr},
      {"value_dx", 44, 41, 60, {}, false, &s.value_dx},
      {"Label12", 109, 41, 26, "dy =", false, nullptr},
      {"value_dy", 135, 41, 60, {}, false, &s.value_dy},
      {"Label13", 200, 41, 20, "L =", false, nullptr},
      {"value_L", 220, 41, 60, {}, false, &s.value_L},
      {"Label14", 285, 41, 20, "A =", false, nullptr},
      {"value_A", 305, 41, 40, {}, false, &s.value_A},
  };
  for (const Made& m : made) {
    auto* l = AsWritten::Label(m.text, this);
    l->setObjectName(m.name);
    l->setGeometry(m.left, m.top, m.width, 16);
    QFont f;
    f.setPixelSize(QString(m.name).startsWith("unitLabel") ? kUnitPixels : kValuePixels);
    // A caption wider than its place in this font (or a longer translation)
    // takes a smaller size rather than running under its neighbour.
    while (!m.value && f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(m.text) > m.width)
      f.setPixelSize(f.pixelSize() - 1);
    l->setFont(f);
    if (QString(m.name).startsWith("unitLabel")) units_.push_back(l);
    // The text takes the appearance's colour, readable on its window
    // colour, light or dark.
    l->setAlignment((m.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    labels_.insert(m.name, l);
    if (m.value) values_.emplace_back(l, m.value);
  }
  state_->AttachView(this);
  state_->Event_Opening();
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
  FitCaptions();
  Refresh();
}

void WMousePositionWindow::FitCaptions() {
  // "Last click:" and "Mouse position:", the colon at the caption's end and
  // a blank before "x =": a caption that leaves no room for them takes a
  // smaller size, and its label the room up to there, so that no size's
  // glyphs, which do not grow as the size does, cut its end.
  const char* rows[2][3] = {{"Label9", "Label10", "Label3"}, {"Label1", "Label2", "Label15"}};
  for (const auto& row : rows) {
    QLabel* caption = labels_.value(row[0]);
    QLabel* colon = labels_.value(row[1]);
    const QLabel* x = labels_.value(row[2]);
    if (!caption || !colon || !x) continue;
    const int xStart = x->geometry().right() + 1 - x->fontMetrics().horizontalAdvance(x->text());
    const int after = colon->fontMetrics().horizontalAdvance(": ");
    QFont f = caption->font();
    while (f.pixelSize() > 6 &&
           caption->x() + QFontMetrics(f).horizontalAdvance(caption->text()) + after > xStart)
      f.setPixelSize(f.pixelSize() - 1);
    if (f != caption->font()) caption->setFont(f);
    caption->resize(std::max(caption->width(), xStart - after - caption->x()), caption->height());
    PaletteWindow::PlaceColonAfter(*caption, *colon);
  }
}

void WMousePositionWindow::resizeEvent(QResizeEvent* event) {
  PaletteWindowBase::resizeEvent(event);
  // After the whole window is scaled, its fonts with it.
  QTimer::singleShot(0, this, [this] {
    if (state_) FitCaptions();
  });
}

WMousePositionWindow::~WMousePositionWindow() {
  if (state_) state_->AttachView(nullptr);
}

void WMousePositionWindow::showEvent(QShowEvent* event) {
  if (state_) state_->Show_Front_Units();
  PaletteWindowBase<WMousePositionView>::showEvent(event);
}

void WMousePositionWindow::PaletteGone() {
  state_ = nullptr;
  values_.clear();
  ForgetEvents();
  setEnabled(false);
  hide();
  deleteLater();
}

void WMousePositionWindow::Refresh() {
  if (!state_) return;
  // Called at every pointer move: only the texts that changed are set. Each
  // is fitted from its size at the present interface size (a long value, an
  // angle of 116.9735 or a coordinate far out, takes a smaller size rather
  // than be cut at the window's edge), which a change of that size in the
  // preferences changes too.
  const double c = Module1::coef_DimUI;
  for (const auto& [label, value] : values_) {
    if (label->text() == value->Text) continue;
    const bool unit = std::find(units_.begin(), units_.end(), label) != units_.end();
    const int size = std::max(1, Numbers::RoundToInt((unit ? kUnitPixels : kValuePixels) * c));
    FitTextFrom(*label, value->Text, size, label->width());
    label->setText(value->Text);
  }
}

WMousePositionWindow* WMousePositionWindow::Shared() {
  return SharedPaletteWindow(SharedMousePositionWindow(), Module1::mWMousePosition);
}

WMousePositionWindow* WMousePositionWindow::Existing() {
  return ExistingPaletteWindow(SharedMousePositionWindow(), Module1::mWMousePosition);
}
