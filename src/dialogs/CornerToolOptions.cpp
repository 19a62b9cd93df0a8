#include "dialogs/OptionWindow.h"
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
#include "dialogs/OptionControls.h"
#include "document/OptionLengths.h"
#include "platform/RuntimeFailure.h"

namespace {

// The fixed sketch, drawn at twice the canvas's size and shown at half.
class SketchCanvas : public QWidget {
 public:
  SketchCanvas(QWidget* parent, const CornerToolOptions::Sketch& sketch)
      : QWidget(parent), sketch_(sketch) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Guarded("CornerToolOptions:Canvas1.Paint", [&] {
      QImage twice(2 * width(), 2 * height(), QImage::Format_ARGB32_Premultiplied);
      twice.fill(Qt::transparent);
      {
        QPainter g(&twice);
        g.setRenderHint(QPainter::Antialiasing);
        const QColor ink = Module1::g_IsDarkMode ? Module1::white : Module1::black;
        for (const CornerToolOptions::Stroke& s : sketch_.strokes) {
          g.setPen(QPen(ink, s.width));
          g.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
        }
        QFont f = g.font();
        f.setPixelSize(20);
        g.setFont(f);
        g.setPen(ink);
        for (const CornerToolOptions::Label& l : sketch_.labels)
          g.drawText(QPointF(l.x, l.y), l.text);
      }
      QPainter p(this);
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
W* Place(W* w, const char* name, QGroupBox* box, int left, int top, int width, int height) {
  return OptionControls::Place(w, name, box ? box->pos() : QPoint(),
                               QRect(left, top, width, height));
}

}  // namespace

CornerToolOptions::Sketch CornerToolOptions::CornerSketch(std::vector<Stroke> join,
                                                          std::vector<Stroke> measure,
                                                          const Label& measureLabel) {
  Sketch s;
  s.strokes = std::move(join);
  const std::vector<Stroke> shared = {
      {2, 146, 66, 157, 69},   {2, 167, 71, 178, 74},   {2, 188, 76, 199, 79},
      {2, 209, 81, 219, 83},   {2, 230, 86, 240, 88},   {2, 251, 91, 261, 93},
      {2, 272, 96, 282, 98},   {2, 146, 103, 156, 99},  {2, 166, 96, 175, 93},
      {2, 185, 90, 195, 86},   {2, 205, 83, 215, 80},   {2, 225, 76, 235, 73},
      {2, 244, 70, 254, 67},   {2, 264, 63, 274, 60},   {1, 148, 15, 222, 33},
      {1, 141, 44, 151, 5},    {1, 225, 24, 215, 63},   {1, 144, 17, 153, 12},
      {1, 218, 36, 227, 31},   {1, 227, 135, 153, 159}, {1, 144, 130, 156, 168},
      {1, 230, 145, 218, 106}, {1, 155, 154, 150, 163}, {1, 230, 131, 225, 139}};
  s.strokes.insert(s.strokes.end(), shared.begin(), shared.end());
  s.strokes.insert(s.strokes.end(), measure.begin(), measure.end());
  s.labels = {{"L1", 182, 17}, {"L1", 176, 141}, measureLabel};
  return s;
}

CornerToolOptions::CornerToolOptions(const QString& name, const QString& title, std::int64_t& mode,
                                     double& size, const QString& secondCaption,
                                     int radioButton2Width, Sketch sketch)
    : OptionDialog(Frame{.name = name,
                         .size = QSize(234, 320),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(28, 287, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(137, 287, 70, 20)}),
      mode_(mode),
      size_(size),
      secondCaption_(secondCaption),
      radioButton2Width_(radioButton2Width),
      sketch_(std::move(sketch)) {
  Title = title;
  Event_Opening();
}

void CornerToolOptions::Event_Opening() {
  RadioButton1 = Module1::OptionToolCutLine == 1;
  RadioButton2 = Module1::OptionToolCutLine == 2;
  RadioButton3 = Module1::OptionToolCutLine == 3;
  RadioButton4 = mode_ == 1;
  RadioButton5 = mode_ == 2;
  // The size shows in the field of its meaning only.
  (mode_ == 1 ? EditField1 : EditField2) = OptionLengths::Shown(size_);
  Event_Activated();
}

void CornerToolOptions::Event_Activated() {
  Label1 = Module1::string_Unite(OptionLengths::Settings().unite);
  Label2 = Label1;
}

void CornerToolOptions::Window_Activated(QDialog& window) {
  Event_Activated();
  if (auto* l = window.findChild<QLabel*>("Label1")) l->setText(Label1);
  if (auto* l = window.findChild<QLabel*>("Label2")) l->setText(Label2);
}

void CornerToolOptions::PushButton1_Pressed() {
  Module1::OptionToolCutLine = RadioButton1 ? 1 : RadioButton2 ? 2 : 3;
  mode_ = RadioButton4 ? 1 : 2;
  size_ = OptionLengths::Typed(RadioButton4 ? EditField1 : EditField2);
}

void CornerToolOptions::CreateControls(QDialog& window) {
  Place(new SketchCanvas(&window, sketch_), "Canvas1", nullptr, 47, 8, 143, 86);
  auto* cut = Place(new QGroupBox(Translation::dc_CutLines(), &window), "GroupBox1", nullptr, 23,
                    182, 189, 93);
  auto radio = [&](QGroupBox* box, const char* name, const QString& caption, int left, int top,
                   int width, bool on) {
    auto* b = Place(new QRadioButton(caption, box), name, box, left, top, width, 20);
    b->setChecked(on);
    return b;
  };
  radio(cut, "RadioButton1", Translation::dc_Prolong(), 30, 202, 177, RadioButton1);
  radio(cut, "RadioButton2", Translation::dc_ProlongCut(), 30, 225, radioButton2Width_,
        RadioButton2);
  radio(cut, "RadioButton3", Translation::dc_ProlongCutDelete(), 30, 248, 177, RadioButton3);
  auto* option = Place(new QGroupBox("Option", &window), "GroupBox2", nullptr, 23, 102, 189, 74);
  QRadioButton* first = radio(option, "RadioButton4", "L1 =", 31, 122, 50, RadioButton4);
  QRadioButton* second = radio(option, "RadioButton5", secondCaption_, 31, 147, 50, RadioButton5);
  auto field = [&](const char* name, const QString& text, int top) {
    auto* f = Place(new QLineEdit(text, option), name, option, 86, top, 60, 22);
    BlackOnWhite(f, true);
    return f;
  };
  QLineEdit* field1 = field("EditField1", EditField1, 122);
  QLineEdit* field2 = field("EditField2", EditField2, 147);
  auto label = [&](const char* name, const QString& text, int top) {
    auto* l = Place(new QLabel(text, option), name, option, 150, top, 35, 20);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BlackOnWhite(l, false);
  };
  label("Label1", Label1, 123);
  label("Label2", Label2, 148);

  // The size's field starts selected, so that typing replaces it.
  QLineEdit* current = mode_ == 1 ? field1 : field2;
  current->selectAll();
  current->setFocus();
  // Choosing a meaning takes the typing to its field, selected.
  auto takeTo = [](QLineEdit* f) {
    f->setFocus();
    f->selectAll();
  };
  QObject::connect(
      first, &QRadioButton::toggled, &window,
      GuardedSlot("CornerToolOptions:RadioButton4.ValueChanged", [=](bool) { takeTo(field1); }));
  QObject::connect(
      second, &QRadioButton::toggled, &window,
      GuardedSlot("CornerToolOptions:RadioButton5.ValueChanged", [=](bool) { takeTo(field2); }));
}

void CornerToolOptions::ReadControls(const QDialog& window) {
  RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  RadioButton4 = OptionWindow::IsChecked(window, "RadioButton4");
  RadioButton5 = OptionWindow::IsChecked(window, "RadioButton5");
  if (const auto* f = window.findChild<QLineEdit*>("EditField1")) EditField1 = f->text();
  if (const auto* f = window.findChild<QLineEdit*>("EditField2")) EditField2 = f->text();
}
