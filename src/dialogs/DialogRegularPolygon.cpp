/*
 * Asks for the number of sides of a regular polygon and for one of three ways to draw it, the
 * third with a fixed value and a choice among three pictures. CreateControls fills the widgets
 * from the dialog object and ReadControls copies texts and radio states back, while a click on a
 * picture changes the object at once. Widgets are found again by object name, so the names given
 * at creation must match those used in the lookups.
 */
#include "document/DialogRegularPolygon.h"

#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionCanvas.h"
#include "dialogs/OptionControls.h"
#include "dialogs/OptionWindow.h"
#include "document/OptionLengths.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"

// The window of DialogRegularPolygon.
class DialogRegularPolygonWindow final : public OptionWindow {
 public:
  explicit DialogRegularPolygonWindow(DialogRegularPolygon& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;
  void update_Canvas(QDialog& window);
  void Canvas_MouseDown(QDialog& window, int n);

 private:
  // Held by reference, so the dialog object must outlive this window object.
  DialogRegularPolygon& d_;
};

namespace {

QString CanvasName(int n) { return QStringLiteral("Canvas%1").arg(n); }

}  // namespace

// Brings the pictures and the X field in line with the radio buttons. The pictures are only marked
// for repainting, so calling this twice in a row costs little.
void DialogRegularPolygonWindow::update_Canvas(QDialog& window) {
  for (int n = 1; n <= 3; ++n)
    if (auto* c = window.findChild<QWidget*>(CanvasName(n))) c->update();
  if (auto* x = window.findChild<QLineEdit*>("XValueText"))
    x->setEnabled(OptionWindow::IsChecked(window, "RadioButton3"));
}

void DialogRegularPolygonWindow::Canvas_MouseDown(QDialog& window, int n) {
  // The pictures are a choice only within the fixed-value mode; in the other two a click does
  // nothing.
  if (!OptionWindow::IsChecked(window, "RadioButton3")) return;
  // Pictures count from 1 and the stored type from 0, so Canvas2 gives 1. ReadControls does not
  // touch this value.
  d_.lXType = n - 1;
  update_Canvas(window);
}

void DialogRegularPolygonWindow::CreateControls(QDialog& window) {
  using OptionControls::BlackOnWhite;
  using OptionControls::Place;
  // Labels keep the system's text colour, readable in either appearance;
  // the fields are black on white in both.
  auto label = [&](const char* name, const QString& text, QRect bounds, Qt::Alignment a) {
    auto* l = Place(AsWritten::Label(text, &window), name, QPoint(), bounds);
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
  };
  auto field = [&](const char* name, const QString& text, QRect bounds) {
    auto* f = Place(new QLineEdit(text, &window), name, QPoint(), bounds);
    BlackOnWhite(f, true);
    return f;
  };
  label("Label1", Translation::dc_Nbsides(), {55, 21, 129, 20}, Qt::AlignRight);
  QLineEdit* sides = field("EditField1", d_.EditField1, {189, 20, 46, 22});
  label("Label2", Translation::dc_Drawingmode(), {20, 53, 100, 20}, Qt::AlignLeft);
  auto* group = new QButtonGroup(&window);
  auto radio = [&](const char* name, const QString& caption, QRect bounds, bool on) {
    auto* b = Place(new QRadioButton(caption, &window), name, QPoint(), bounds);
    group->addButton(b);
    b->setChecked(on);
    return b;
  };
  // A mode outside the three leaves all three off.
  group->setExclusive(false);
  QRadioButton* r1 =
      radio("RadioButton1", Translation::dc_center_vertex(), {34, 75, 276, 20}, d_.RadioButton1);
  QRadioButton* r2 = radio("RadioButton2", Translation::dc_center_middleSide(), {34, 102, 276, 20},
                           d_.RadioButton2);
  QRadioButton* r3 =
      radio("RadioButton3", Translation::dc_fixed_value(), {34, 129, 143, 20}, d_.RadioButton3);
  // Only now does checking one button clear the others; the starting states above were set without
  // that rule.
  group->setExclusive(true);
  QLineEdit* x = field("XValueText", d_.XValueText, {199, 128, 60, 22});
  for (int n = 1; n <= 3; ++n) {
    auto* c = new OptionCanvas(
        &window, "DialogRegularPolygon", CanvasName(n),
        [this, &window, n](Graphics& g) {
          // Asks the radio button itself, because the dialog object's RadioButton3 is not updated
          // until ReadControls runs.
          d_.PaintCanvas(g, n, OptionWindow::IsChecked(window, "RadioButton3"), d_.lXType,
                         g.Width(), g.Height());
        },
        [this, &window, n](QWidget&) { Canvas_MouseDown(window, n); });
    // Lefts are 20, 120 and 220; with a width of 90 that leaves gaps of 10 and ends at 310. The
    // temporary name lasts until the end of this statement, as the pointer to it needs.
    Place(c, CanvasName(n).toLatin1().constData(), QPoint(), {20 + 100 * (n - 1), 172, 90, 110});
    c->setObjectName(CanvasName(n));
  }
  label("Label3", "X =", {172, 129, 22, 20}, Qt::AlignRight);
  label("Label4", d_.Label4, {262, 129, 40, 20}, Qt::AlignLeft);

  sides->setFocus();
  sides->selectAll();
  // Run once by hand before the signals are connected, so that the X field starts enabled only in
  // the fixed-value mode.
  update_Canvas(window);
  for (QRadioButton* r : {r1, r2}) {
    QObject::connect(r, &QRadioButton::toggled, &window,
                     GuardedSlot("DialogRegularPolygon:RadioButton.ValueChanged",
                                 [this, &window](bool) { update_Canvas(window); }));
  }
  // Kept apart from the other two because choosing this mode also moves the focus. Going from the
  // first mode to this one signals both buttons, so the update runs twice.
  QObject::connect(
      r3, &QRadioButton::toggled, &window,
      GuardedSlot("DialogRegularPolygon:RadioButton3.ValueChanged", [this, &window, x](bool on) {
        // Has to come before the focus call: it enables the X field, and a disabled widget cannot
        // take the focus.
        update_Canvas(window);
        if (!on) return;
        x->setFocus();
        x->selectAll();
      }));
}

// Texts are taken as typed, with no check or conversion here. If a field is not found, its old
// text stays.
void DialogRegularPolygonWindow::ReadControls(const QDialog& window) {
  if (const auto* f = window.findChild<QLineEdit*>("EditField1")) d_.EditField1 = f->text();
  if (const auto* f = window.findChild<QLineEdit*>("XValueText")) d_.XValueText = f->text();
  d_.RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  d_.RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  d_.RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
}

void DialogWindows::Install_DialogRegularPolygon() {
  OptionWindow::Install<DialogRegularPolygonWindow, DialogRegularPolygon>();
}
