/*
 * Builds the Qt window for a CornerToolOptions object and carries values between the two.
 * CreateControls fills the controls from the object's fields, Window_Activated refreshes the two
 * unit labels, and ReadControls copies the answers back. Controls are found again by object name,
 * so a name given at creation must match the one looked up later. The sketch is painted by a small
 * widget that borrows its strokes and labels from the same object.
 */
#include "document/CornerToolOptions.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <utility>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionControls.h"
#include "dialogs/OptionWindow.h"
#include "document/DialOptionToolChanfrein.h"
#include "document/DialOptionToolConge.h"
#include "document/OptionLengths.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"

// The window of CornerToolOptions.
class CornerToolOptionsWindow final : public OptionWindow {
 public:
  explicit CornerToolOptionsWindow(CornerToolOptions& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;
  void Window_Activated(QDialog& window) override;

 private:
  // A reference, not a copy: ReadControls writes straight into the caller's object, which must
  // outlive this window.
  CornerToolOptions& d_;
};

namespace {

// The fixed sketch, drawn at twice the canvas's size and shown at half.
class SketchCanvas : public QWidget {
 public:
  // The sketch is kept by reference, so it must live as long as the canvas. Here it belongs to the
  // options object.
  SketchCanvas(QWidget* parent, const CornerToolOptions::Sketch& sketch)
      : QWidget(parent), sketch_(sketch) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded("CornerToolOptions:Canvas1.Paint", [&] {
      // Stroke and label coordinates are in the doubled pixels: the 143 by 86 canvas gives an
      // image of 286 by 172, and a point at (100, 60) shows at (50, 30).
      QImage twice(2 * width(), 2 * height(), QImage::Format_ARGB32_Premultiplied);
      // A new QImage holds undefined pixels, so it has to be cleared before drawing.
      twice.fill(Qt::transparent);
      {
        // This painter lives in an inner scope so that it has finished with the image before the
        // second painter draws it.
        QPainter g(&twice);
        g.setRenderHint(QPainter::Antialiasing);
        // Chosen at each paint, so a repaint after a change of dark mode uses the right ink.
        const QColor ink = Module1::g_IsDarkMode ? Module1::white : Module1::black;
        for (const CornerToolOptions::Stroke& s : sketch_.strokes) {
          g.setPen(QPen(ink, s.width));
          g.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
        }
        QFont f = g.font();
        // In doubled pixels too: the text appears about 10 pixels high.
        f.setPixelSize(20);
        g.setFont(f);
        g.setPen(ink);
        for (const CornerToolOptions::Label& l : sketch_.labels)
          g.drawText(QPointF(l.x, l.y), l.text);
      }
      QPainter p(this);
      // Without this hint the halving would drop pixels instead of blending them, and thin strokes
      // would look broken.
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(rect(), twice);
    });
  }

 private:
  const CornerToolOptions::Sketch& sketch_;
};

using OptionControls::BlackOnWhite;

// A control at its window position, inside the group box when it has one.
template <class W>
W* PlaceInBox(W* w, const char* name, QGroupBox* box, int left, int top, int width, int height) {
  // Callers give window coordinates and the box's own position is passed as the origin to take
  // off: RadioButton1 at (30, 202) in the box at (23, 182) lies at (7, 20) inside it.
  return OptionControls::Place(w, name, box ? box->pos() : QPoint(),
                               QRect(left, top, width, height));
}

}  // namespace

void CornerToolOptionsWindow::Window_Activated(QDialog& window) {
  // The object's event runs first, so any label text it changes is what gets shown.
  d_.Event_Activated();
  if (auto* l = window.findChild<QLabel*>("Label1")) l->setText(d_.Label1);
  if (auto* l = window.findChild<QLabel*>("Label2")) l->setText(d_.Label2);
}

void CornerToolOptionsWindow::CreateControls(QDialog& window) {
  PlaceInBox(new SketchCanvas(&window, d_.sketch_), "Canvas1", nullptr, 47, 8, 143, 86);
  auto* cut = PlaceInBox(new QGroupBox(Translation::dc_CutLines(), &window), "GroupBox1", nullptr,
                         23, 182, 189, 93);
  // Each button is a child of its box, and Qt makes radio buttons with the same parent exclusive,
  // so the three cutting choices and the two size meanings are independent of each other.
  auto radio = [&](QGroupBox* box, const char* name, const QString& caption, int left, int top,
                   int width, bool on) {
    auto* b = PlaceInBox(new QRadioButton(caption, box), name, box, left, top, width, 20);
    b->setChecked(on);
    return b;
  };
  radio(cut, "RadioButton1", Translation::dc_Prolong(), 30, 202, 177, d_.RadioButton1);
  radio(cut, "RadioButton2", Translation::dc_ProlongCut(), 30, 225, d_.radioButton2Width_,
        d_.RadioButton2);
  radio(cut, "RadioButton3", Translation::dc_ProlongCutDelete(), 30, 248, 177, d_.RadioButton3);
  auto* option =
      PlaceInBox(new QGroupBox("Option", &window), "GroupBox2", nullptr, 23, 102, 189, 74);
  QRadioButton* first = radio(option, "RadioButton4", "L1 =", 31, 122, 50, d_.RadioButton4);
  QRadioButton* second =
      radio(option, "RadioButton5", d_.secondCaption_, 31, 147, 50, d_.RadioButton5);
  auto field = [&](const char* name, const QString& text, int top) {
    auto* f = PlaceInBox(new QLineEdit(text, option), name, option, 86, top, 60, 22);
    BlackOnWhite(f, true);
    return f;
  };
  QLineEdit* field1 = field("EditField1", d_.EditField1, 122);
  QLineEdit* field2 = field("EditField2", d_.EditField2, 147);
  auto label = [&](const char* name, const QString& text, int top) {
    auto* l = PlaceInBox(AsWritten::Label(text, option), name, option, 150, top, 35, 20);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BlackOnWhite(l, false);
  };
  label("Label1", d_.Label1, 123);
  label("Label2", d_.Label2, 148);

  // The size's field starts selected, so that typing replaces it.
  QLineEdit* current = d_.mode_ == 1 ? field1 : field2;
  // Mode 1 starts in EditField1, any other mode in EditField2.
  current->selectAll();
  current->setFocus();
  // Choosing a meaning takes the typing to its field, selected.
  auto takeTo = [](QLineEdit* f) {
    f->setFocus();
    f->selectAll();
  };
  // toggled fires for the button going off as well as for the one going on, and the slot ignores
  // the flag. Qt unchecks the old button before it announces the new one, so choosing RadioButton5
  // sends the focus to field1 and then to field2, where it stays. These connections come after the
  // initial setChecked calls, which therefore move no focus.
  QObject::connect(
      first, &QRadioButton::toggled, &window,
      GuardedSlot("CornerToolOptions:RadioButton4.ValueChanged", [=](bool) { takeTo(field1); }));
  QObject::connect(
      second, &QRadioButton::toggled, &window,
      GuardedSlot("CornerToolOptions:RadioButton5.ValueChanged", [=](bool) { takeTo(field2); }));
}

void CornerToolOptionsWindow::ReadControls(const QDialog& window) {
  d_.RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  d_.RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  d_.RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  d_.RadioButton4 = OptionWindow::IsChecked(window, "RadioButton4");
  d_.RadioButton5 = OptionWindow::IsChecked(window, "RadioButton5");
  // The text is taken as typed, with no parsing here; if the field is not found, the object keeps
  // its earlier text.
  if (const auto* f = window.findChild<QLineEdit*>("EditField1")) d_.EditField1 = f->text();
  if (const auto* f = window.findChild<QLineEdit*>("EditField2")) d_.EditField2 = f->text();
}

// The fillet's and the chamfer's options share the window.
void DialogWindows::Install_CornerToolOptions() {
  // One window class serves both option types because its constructor asks only for their common
  // CornerToolOptions.
  OptionWindow::Install<CornerToolOptionsWindow, DialOptionToolConge>();
  OptionWindow::Install<CornerToolOptionsWindow, DialOptionToolChanfrein>();
}
