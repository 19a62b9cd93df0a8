// The arrow-head editor's window: the grid across the top, the kind buttons
// with their pictograms, the number fields and the preview, Apply and Close.
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <array>

#include "core/Translation.h"
#include "dialogs/DialogArrow.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "ui/PaintCanvas.h"

// The widgets belong to their Qt parents; these are plain pointers, valid only as long as the
// window is.
struct DialogArrow::Controls {
  std::array<QLineEdit*, 5> fields{};
  // Entry i names the DialogArrow string that fields[i] shows, so one loop can serve all five
  // fields in both directions.
  std::array<QString DialogArrow::*, 5> texts{};
  QLabel* dim1Label = nullptr;
  QLabel* dim2Label = nullptr;
  QLabel* unitAngleLabel = nullptr;
  QCheckBox* filled = nullptr;
  QButtonGroup* kinds = nullptr;
  PaintCanvas* grid = nullptr;
  PaintCanvas* preview = nullptr;
  PaintCanvas* pictograms = nullptr;
};

// Step::Own stands before Step::Scale, so Event_Opening_Own moves the controls while they still
// have their design sizes. The two label texts set here last until a kind button replaces them.
DialogArrow::DialogArrow()
    : ModalPrompt({.name = "DialogArrow",
                   .title = Translation::dc_MArrows(),
                   .size = {422, 243},
                   .minimizeButton = true,
                   .opening = {Step::Own, Step::AdaptPopups, Step::Scale}}),
      dim1Label(Translation::dc_Radius()),
      dim2Label(Translation::dc_Length()) {}

// Defined here because deleting controls_ needs the complete Controls type, which the header only
// declares.
DialogArrow::~DialogArrow() = default;

void DialogArrow::ShowModal() {
  // Cleared for each showing; a dialog shown a second time would otherwise still count as ended.
  Ended = false;
  ModalPrompt::ShowModal();
  // The pointers are dropped once the modal run is over, and Mirror then does nothing.
  controls_.reset();
}

namespace {

// Captions are right-aligned against their field, units left-aligned after it.
QLabel* AddDataLabel(QWidget* parent, const char* name, const QString& text, const QRect& r,
                     bool right) {
  auto* l = AsWritten::Label(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return l;
}

// Window coordinates of a control inside a group box, made the box's own.
QRect In(const QGroupBox* box, int left, int top, int w, int h) {
  // With the data box at (140, 44), a control meant for (140, 72) in the window goes to (0, 28) in
  // the box. The box must have its geometry before this is called.
  return QRect(left - box->x(), top - box->y(), w, h);
}

}  // namespace

void DialogArrow::CreateControls(QDialog& window) {
  // Made before any control, since the slots below and Mirror reach the widgets through it.
  controls_ = std::make_unique<Controls>();
  Controls& c = *controls_;

  auto* data = new QGroupBox(Translation::dc_Data(), &window);
  data->setObjectName("GroupBox2");
  data->setGeometry(140, 44, 181, 188);
  c.dim1Label = AddDataLabel(data, "dim1Label", dim1Label, In(data, 140, 72, 73, 20), true);
  c.dim2Label = AddDataLabel(data, "dim2Label", dim2Label, In(data, 140, 98, 73, 20), true);
  AddDataLabel(data, "angleLabel", Translation::dc_Angle(), In(data, 140, 124, 73, 20), true);
  AddDataLabel(data, "nombreLabel", Translation::dc_Number(), In(data, 140, 150, 73, 20), true);
  AddDataLabel(data, "offsetLabel", Translation::dc_decalage(), In(data, 140, 176, 73, 20), true);
  AddDataLabel(data, "unit1Label", Translation::dc_pixels(), In(data, 268, 72, 53, 20), false);
  AddDataLabel(data, "unit2Label", Translation::dc_pixels(), In(data, 267, 98, 54, 20), false);
  AddDataLabel(data, "unit3Label", Translation::dc_pixels(), In(data, 267, 176, 54, 20), false);
  c.unitAngleLabel =
      AddDataLabel(data, "unitAngleLabel", unitAngleLabel, In(data, 267, 124, 54, 20), false);
  QFont small = c.unitAngleLabel->font();
  small.setPixelSize(10);
  c.unitAngleLabel->setFont(small);
  const std::array<const char*, 5> names{"dim1EditField", "dim2EditField", "angleEditField",
                                         "nombreEditField", "deltaEditField"};
  const std::array<int, 5> tops{71, 97, 123, 149, 175};
  // Names, tops and texts share one order, and Mirror counts on the angle being at index 2.
  c.texts = {&DialogArrow::dim1EditField, &DialogArrow::dim2EditField, &DialogArrow::angleEditField,
             &DialogArrow::nombreEditField, &DialogArrow::deltaEditField};
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    auto* f = new QLineEdit(data);
    f->setObjectName(names[i]);
    f->setGeometry(In(data, 218, tops[i], 45, 22));
    c.fields[i] = f;
  }
  c.filled = new QCheckBox(Translation::dc_rempli(), data);
  c.filled->setObjectName("CB_filled");
  c.filled->setGeometry(In(data, 218, 207, 83, 20));

  auto* kinds = new QGroupBox(Translation::dc_Arrowtype(), &window);
  kinds->setObjectName("GroupBox1");
  kinds->setGeometry(19, 44, 110, 188);
  c.kinds = new QButtonGroup(&window);
  struct Kind {
    const char* name;
    int kind;
    int top;
  };
  // In the order they are made; the order Tab visits them is below.
  const std::array<Kind, 7> buttons{{{"RB_ovale", 1, 62},
                                     {"RB_rectangle", 4, 86},
                                     {"RB_losange", 5, 110},
                                     {"RB_trait", 3, 206},
                                     {"RB_arrow", 2, 134},
                                     {"RB_triangle", 6, 158},
                                     {"RB_arrow2", 7, 182}}};
  std::array<QRadioButton*, 7> radios{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* b = new QRadioButton(kinds);
    b->setObjectName(buttons[i].name);
    b->setGeometry(In(kinds, 24, buttons[i].top, 25, 20));
    QFont f = b->font();
    f.setPixelSize(12);
    b->setFont(f);
    // The kind serves as the button's id, so idToggled hands it straight to Kind_ValueChanged,
    // whatever the order the buttons were made in.
    c.kinds->addButton(b, buttons[i].kind);
    radios[i] = b;
  }
  c.pictograms = new PaintCanvas(kinds, "Canvas3", In(kinds, 46, 58, 82, 172));
  c.pictograms->paint = [this](Graphics& g, double, double) { Canvas3_Paint(g); };

  auto* apply = new QPushButton(Translation::dc_Apply(), &window);
  apply->setObjectName("PushButton1");
  apply->setGeometry(332, 172, 70, 20);
  apply->setAutoDefault(false);
  // Enter applies. Close has auto-default off, so it does not take Enter over when it has the
  // focus.
  apply->setDefault(true);
  auto* close = new QPushButton(Translation::dc_Close(), &window);
  close->setObjectName("PushButton3");
  close->setGeometry(332, 204, 70, 20);
  close->setAutoDefault(false);

  auto* drawing = new QGroupBox(Translation::dc_Drawing2p(), &window);
  drawing->setObjectName("GroupBox3");
  drawing->setGeometry(332, 45, 70, 70);
  c.preview = new PaintCanvas(drawing, "Canvas2", In(drawing, 339, 63, 56, 46));
  c.preview->paint = [this](Graphics& g, double, double) { Canvas2_Paint(g); };

  c.grid = new PaintCanvas(&window, "Canvas1", QRect(11, 11, 400, 20));
  c.grid->paint = [this](Graphics& g, double w, double h) { Canvas1_Paint(g, w, h); };
  // A pick changes the fields, the kind and the highlighted cell at once, so all the controls are
  // refreshed.
  c.grid->press = [this](double x, double) {
    Canvas1_MouseDown(x);
    Mirror();
  };

  // Tab follows the layout: the kinds from top to bottom, the numbers and
  // "filled" from top to bottom, then Apply and Close; the first number
  // has the focus when the window opens.
  QWidget* order[] = {radios[0],   radios[1],   radios[2],   radios[4],   radios[5],
                      radios[6],   radios[3],   c.fields[0], c.fields[1], c.fields[2],
                      c.fields[3], c.fields[4], c.filled,    apply,       close};
  // radios[3] comes after the other kinds because RB_trait, made fourth, is the lowest button, at
  // 206.
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  c.fields[0]->setFocus();

  // Connected only once the controls are complete, since the slots use the preview. Mirror blocks
  // these signals when it writes, so what arrives here comes from the user.
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    QString DialogArrow::*text = c.texts[i];
    QObject::connect(
        c.fields[i], &QLineEdit::textChanged, &window,
        GuardedSlot("DialogArrow:EditField.TextChanged", [this, text](const QString& t) {
          this->*text = t;
          Field_Changed();
          // The typed text is already in the state, so a repaint of the preview is enough and
          // Mirror is not needed.
          controls_->preview->update();
        }));
  }
  QObject::connect(c.filled, &QCheckBox::toggled, &window,
                   GuardedSlot("DialogArrow:CB_filled.ValueChanged", [this](bool on) {
                     CB_filled = on;
                     Field_Changed();
                     controls_->preview->update();
                   }));
  // The labels and enabled states depend on the kind, hence the Mirror after the handler.
  QObject::connect(c.kinds, &QButtonGroup::idToggled, &window,
                   GuardedSlot("DialogArrow:RB.ValueChanged", [this](int id, bool on) {
                     Kind_ValueChanged(id, on);
                     Mirror();
                   }));
  QObject::connect(apply, &QPushButton::clicked, &window,
                   GuardedSlot("DialogArrow:PushButton1.Pressed", [this, &window] {
                     // Ended becomes true only with a single head. After a refused number or an
                     // Apply in set mode the window stays, and Mirror redraws the grid from the
                     // table.
                     PushButton1_Pressed();
                     if (Ended)
                       window.accept();
                     else
                       Mirror();
                   }));
  QObject::connect(close, &QPushButton::clicked, &window,
                   GuardedSlot("DialogArrow:PushButton3.Pressed", [this, &window] {
                     PushButton3_Pressed();
                     window.reject();
                   }));
}

// Runs with the controls already made: Event_Opening settles the mode, which decides the layout,
// and Mirror then shows the filled state.
void DialogArrow::Event_Opening_Own(QDialog& window) {
  Event_Opening();
  if (!Canvas1_Visible) {
    // One head: no grid, everything 34 points higher in a shorter window.
    controls_->grid->setVisible(false);
    // Only direct children are moved; controls inside a group box move along with it. The boxes at
    // 44 go to 10.
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (qobject_cast<QGroupBox*>(w) || qobject_cast<QPushButton*>(w))
        w->move(w->x(), w->y() - 34);
    // The minimum is lowered first, because a window cannot be resized below it. A height of 243
    // becomes 209.
    window.setMinimumHeight(window.height() - 34);
    window.resize(window.width(), window.height() - 34);
  }
  Mirror();
}

// Sets the same state as Close but does not close the window itself.
bool DialogArrow::EscapeKey(QDialog&) {
  PushButton3_Pressed();
  return false;
}

void DialogArrow::Event_Activated(QDialog&) {
  Event_Activated();
  Mirror();
}

// Goes one way, from the state to the controls, and can be called at any time: without controls it
// returns at once.
void DialogArrow::Mirror() {
  if (!controls_) return;
  Controls& c = *controls_;
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    const QString& text = this->*c.texts[i];
    // Equal text is left alone, because setText would move the caret to the end while the user
    // types.
    if (c.fields[i]->text() != text) {
      // Without the block, textChanged would run Field_Changed after the first field, while the
      // others still show old text.
      const QSignalBlocker block(c.fields[i]);
      c.fields[i]->setText(text);
    }
  }
  c.fields[2]->setEnabled(angleEditField_Enabled);
  c.dim1Label->setText(dim1Label);
  c.dim2Label->setText(dim2Label);
  c.unitAngleLabel->setText(unitAngleLabel);
  {
    const QSignalBlocker block(c.filled);
    c.filled->setChecked(CB_filled);
  }
  c.filled->setEnabled(CB_filled_Enabled);
  // While no kind is on, KindOn is 0, an id no button has, and nothing is checked.
  if (QAbstractButton* on = c.kinds->button(static_cast<int>(KindOn)); on && !on->isChecked()) {
    // idToggled is sent by the group, so blocking the group keeps Kind_ValueChanged from running
    // again. The group still turns the previous button off.
    const QSignalBlocker block(c.kinds);
    on->setChecked(true);
  }
  // The pictograms are left out, as their drawing depends on no edited value.
  c.grid->update();
  c.preview->update();
}
