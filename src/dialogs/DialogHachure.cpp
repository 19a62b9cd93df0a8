/*
 * Shows the hatch dialog and keeps its widgets in step with a DialogHachure object, which holds
 * the state and the rules. Typed text goes straight into the object's strings and repaints the
 * preview; a press on a swatch calls the object first and then copies its texts back into the
 * fields. Painting is handed to the object through callbacks, so the widgets store no hatch data.
 * Controls are built, scaled and filled before the modal loop starts, and an end of that loop
 * without an accepted result and IsOK runs the cancel handler.
 */
#include "document/DialogHachure.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "core/Translation.h"
#include "dialogs/DialogActivations.h"
#include "dialogs/DialogWindows.h"
#include "document/DialogAngleUnit.h"
#include "document/DialogHost.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "ui/Module1_LayoutScaling.h"

// The window of DialogHachure: built, shown modally and read back by Run.
class DialogHachureWindow {
 public:
  explicit DialogHachureWindow(DialogHachure& d) : d_(d) {}
  void Run();

 private:
  DialogHachure& d_;
};

// --- State and rules ---------------------------------------------------------------

// --- Painting ----------------------------------------------------------------------

// --- The window --------------------------------------------------------------------

namespace {

// The preview and the swatches: areas the dialog paints itself, which never
// take the keyboard focus.
class HatchPaintArea : public QWidget {
 public:
  explicit HatchPaintArea(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
  // The callbacks may stay empty: an area without paint draws nothing, and one without press or
  // doublePress just swallows the mouse event, as the preview does.
  std::function<void(Graphics&)> paint;
  std::function<void()> press;
  std::function<void()> doublePress;
  const char* paintOrigin = "DialogHachure:Canvas1.Paint";

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!paint) return;
    QPainter painter(this);
    Graphics g(&painter, width(), height());
    Guarded(paintOrigin, [&] { paint(g); });
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Accepted even without a handler, so that the press does not travel on to the dialog. The
    // button is not looked at: a right press selects like a left one.
    e->accept();
    if (press) Guarded("DialogHachure:CTab_H.MouseDown", [&] { press(); });
  }
  // Qt sends an ordinary press before the double click, so press has already run for this swatch.
  // The base version, which would run the press handler a second time, is not called.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    e->accept();
    if (doublePress) Guarded("DialogHachure:CTab_H.DoublePressed", [&] { doublePress(); });
  }
};

class HatchWindow : public QDialog {
 public:
  std::function<void()> activated;
  DialogActivations activations;

 protected:
  bool event(QEvent* e) override {
    // Showing is asked first, so it sees each event even while no callback is set; swapping the
    // two tests would hide events from it.
    if (activations.Showing(*e) && activated)
      Guarded("DialogHachure:Activated", [&] { activated(); });
    if (e->type() == QEvent::Enter) setCursor(Qt::ArrowCursor);
    return QDialog::event(e);
  }
};

}  // namespace

void DialogHachureWindow::Run() {
  // Ended before a failure goes on (WithWindow): a widget's end asks for
  // memory a shortfall unwinding the stack cannot have.
  WithWindow<HatchWindow>([&](HatchWindow& box) {
    box.setObjectName("DialogHachure");
    box.setWindowTitle(Translation::dc_MHatch());
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowMinimizeButtonHint);
    box.resize(516, 170);
    // The layout is made for text eleven pixels high; a point size would grow
    // with the screen's resolution and clip the labels.
    QFont base = box.font();
    base.setPixelSize(11);
    box.setFont(base);

    auto* preview = new HatchPaintArea(&box);
    preview->setObjectName("Canvas1");
    preview->setGeometry(139, 8, 114, 150);
    preview->paint = [this](Graphics& g) { d_.Canvas1_Paint(g); };

    // The two buttons stand exchanged: the default button on the right.
    auto* ok = new QPushButton(d_.PushButton1_Caption, &box);
    ok->setObjectName("PushButton1");
    ok->setGeometry(395, 136, 70, 20);
    ok->setDefault(true);
    auto* cancel = new QPushButton(d_.PushButton3_Caption, &box);
    cancel->setObjectName("PushButton3");
    cancel->setGeometry(312, 136, 70, 20);
    // Without this Qt would make Cancel the default while it has the focus, and Enter there would
    // cancel instead of pressing OK.
    cancel->setAutoDefault(false);

    auto label = [&](const char* name, const QString& text, int x, int y, int w, bool right) {
      auto* l = AsWritten::Label(text, &box);
      l->setObjectName(name);
      l->setGeometry(x, y, w, 20);
      l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      return l;
    };
    auto field = [&](const char* name, int x, int y, int w) {
      auto* f = new QLineEdit(&box);
      f->setObjectName(name);
      f->setGeometry(x, y, w, 22);
      return f;
    };
    label("Label9", Translation::dc_Angle1(), 257, 10, 60, true);
    QLineEdit* e1 = field("EditField1", 320, 9, 45);
    label("Label11", Translation::dc_Space1(), 257, 36, 60, true);
    QLineEdit* e2 = field("EditField2", 320, 35, 45);
    label("Label5", Translation::dc_Space2(), 257, 62, 60, true);
    QLineEdit* e3 = field("EditField3", 320, 61, 45);
    label("Label1", Translation::dc_Angle2(), 365, 10, 60, true);
    QLineEdit* t1 = field("TextField1", 428, 9, 45);
    label("Label2", Translation::dc_Space3(), 365, 36, 60, true);
    QLineEdit* t2 = field("TextField2", 428, 35, 45);
    label("Label3", Translation::dc_Space4(), 365, 62, 60, true);
    QLineEdit* t3 = field("TextField3", 428, 61, 45);
    QLabel* unit = label("Label10", d_.Label10, 477, 10, 44, false);
    QFont small = unit->font();
    small.setPixelSize(10);
    unit->setFont(small);
    QLabel* pixels1 = label("Label4", Translation::dc_pixels(), 477, 36, 44, false);
    QLabel* pixels2 = label("Label6", Translation::dc_pixels(), 477, 62, 44, false);
    label("Label7", Translation::dc_Lines() + " =", 377, 91, 48, true);
    QLineEdit* e4 = field("EditField4", 428, 90, 45);
    QLabel* pixels3 = label("Label8", Translation::dc_pixels(), 477, 91, 44, false);
    QLabel* scaleLabel = label("Label12", Translation::dc_Scale(), 273, 91, 48, true);
    QLineEdit* t4 = field("TextField4", 325, 90, 40);
    // Read once while building; mirror does not touch visibility, so Scale_Visible must be set
    // before Run.
    scaleLabel->setVisible(d_.Scale_Visible);
    t4->setVisible(d_.Scale_Visible);
    auto* dbl = new QCheckBox(Translation::dc_Double(), &box);
    dbl->setObjectName("CheckBox1");
    dbl->setGeometry(265, 113, 88, 20);
    dbl->setEnabled(false);
    dbl->setVisible(false);

    std::array<HatchPaintArea*, DialogHachure::Count> swatches{};
    for (int i = 0; i < d_.Count; ++i) {
      auto* sw = new HatchPaintArea(&box);
      sw->setObjectName("CTab_H");
      sw->setProperty("index", i);
      // Four swatches to a row, 30 pixels apart: i = 5 gives column 1 and row 1, so x = 7 + 30 =
      // 37 and y = 8 + 30 = 38.
      sw->setGeometry(7 + 30 * (i % 4), 8 + 30 * (i / 4), 30, 30);
      sw->paintOrigin = "DialogHachure:CTab_H.Paint";
      sw->paint = [this, i](Graphics& g) { d_.CTab_H_Paint(g, i); };
      swatches[i] = sw;
    }

    QWidget::setTabOrder(ok, cancel);
    QWidget::setTabOrder(cancel, e1);
    QWidget::setTabOrder(e1, e2);
    QWidget::setTabOrder(e2, e3);
    QWidget::setTabOrder(e3, t1);
    QWidget::setTabOrder(t1, t2);
    QWidget::setTabOrder(t2, t3);
    QWidget::setTabOrder(t3, e4);
    QWidget::setTabOrder(e4, t4);

    // Pairs each field with the object's string it edits; both directions, mirror and the
    // textChanged handlers, run off this one table.
    const std::array<std::pair<QLineEdit*, QString*>, 8> fields{{{e1, &d_.EditField1},
                                                                 {e2, &d_.EditField2},
                                                                 {e3, &d_.EditField3},
                                                                 {e4, &d_.EditField4},
                                                                 {t1, &d_.TextField1},
                                                                 {t2, &d_.TextField2},
                                                                 {t3, &d_.TextField3},
                                                                 {t4, &d_.TextField4}}};
    // The window shows the object's texts after every change it rules on.
    auto mirror = [&] {
      // Equal texts are skipped, since setText would move the cursor to the end even without a
      // change. A differing one fires textChanged, which writes the same text back and repaints
      // the preview.
      for (const auto& [edit, text] : fields)
        if (edit->text() != *text) edit->setText(*text);
      unit->setText(d_.Label10);
    };
    for (const auto& [edit, text] : fields) {
      // A plain copy of the pointer for the lambda: a structured binding cannot be captured before
      // C++20.
      QString* target = text;
      QObject::connect(edit, &QLineEdit::textChanged, &box, [target, preview](const QString& t) {
        *target = t;
        preview->update();
      });
    }

    box.activated = [&] {
      d_.Event_Activated();
      mirror();
      // mirror repaints the preview only where a text changed, so a change that leaves the texts
      // alone needs this.
      preview->update();
    };
    for (int i = 0; i < d_.Count; ++i) {
      swatches[i]->press = [&, i] {
        // Read before the call, which may change Selected: the swatch left behind has to be
        // repainted as well as the one pressed.
        const std::int64_t old = d_.Selected;
        d_.CTab_H_MouseDown(i);
        mirror();
        // Selected can lie outside the table, for instance below zero, and would then index
        // outside the array.
        if (old >= 0 && old < d_.Count) swatches[old]->update();
        swatches[i]->update();
      };
      swatches[i]->doublePress = [&, i] {
        const DialogActivations::Own own(box.activations);
        d_.CTab_H_DoublePressed(i);
        if (d_.Ended) box.accept();
      };
    }
    QObject::connect(ok, &QPushButton::clicked, &box,
                     GuardedSlot("DialogHachure:PushButton1.Pressed", [&] {
                       const DialogActivations::Own own(box.activations);
                       d_.PushButton1_Pressed();
                       if (d_.Ended) {
                         box.accept();
                       } else if (d_.Selected >= 0 && d_.Selected < d_.Count) {
                         // The window stays open and the entry may have changed, so its swatch is
                         // drawn anew.
                         swatches[d_.Selected]->update();
                       }
                     }));
    QObject::connect(cancel, &QPushButton::clicked, &box,
                     GuardedSlot("DialogHachure:PushButton3.Pressed", [&] {
                       // Runs again after the modal loop, since reject() does not give Accepted;
                       // the handler has to bear two calls for one Cancel.
                       d_.PushButton3_Pressed();
                       box.reject();
                     }));

    // Comes after the last control is made and before the texts are measured below, so that the
    // widths are taken at the scaled size.
    Module1::Adap_SizeUI(&box);
    // A window that is never activated (off screen, or answered by a script)
    // still shows the current entry.
    d_.Event_Activated();
    mirror();
    // The unit names end the rows at the window's right edge: a font wider
    // than the one the layout was made for, or a longer translation, widens
    // the window rather than cutting them off.
    int unitsRight = box.width();
    for (QLabel* l : {unit, pixels1, pixels2, pixels3}) {
      // Where the text ends, plus three pixels. Unscaled, a unit label at x = 477 with a text 50
      // wide gives 530: the label grows from 44 to 53 and the window from 516 to 530. A text 30
      // wide gives 510, and both keep their size.
      const int right = l->x() + l->fontMetrics().horizontalAdvance(l->text()) + 3;
      l->resize(std::max(l->width(), right - l->x()), l->height());
      unitsRight = std::max(unitsRight, right);
    }
    box.resize(unitsRight, box.height());
    // Not resizable, at the size of the interface scale.
    box.setFixedSize(box.size());
    // Whatever else closes the window (Escape, the window manager) is a Cancel.
    if (Services::instance().RunModal(box) != QDialog::Accepted || !d_.IsOK)
      d_.PushButton3_Pressed();
  });
}

void DialogWindows::Install_DialogHachure() {
  DialogHost::Install<DialogHachure>([](DialogHachure& d) { DialogHachureWindow(d).Run(); });
}
