// The dash-pattern editor's window: the list on the left, the name and the
// four numbered rows of dash and gap lengths, Apply, Cancel and Close.
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <vector>

#include "core/Translation.h"
#include "dialogs/DialogPointille.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "ui/ControlSet.h"
#include "ui/PaintCanvas.h"

// Non-owning pointers to the widgets, which belong to the window as their Qt parent.
// CreateControls makes this record and ShowModal drops it, so a null controls_ means that there is
// no window to mirror into.
struct DialogPointille::Controls {
  QLineEdit* name = nullptr;
  std::vector<QLineEdit*> LField;
  std::vector<QLineEdit*> EField;
  PaintCanvas* list = nullptr;
};

DialogPointille::DialogPointille()
    : ModalPrompt({.name = "DialogPointille",
                   .title = Translation::dc_MDashes(),
                   .size = {415, 190},
                   .minimizeButton = true,
                   .opening = {Step::Own, Step::AdaptPopups, Step::Scale}}) {}

DialogPointille::~DialogPointille() = default;

void DialogPointille::ShowModal() {
  Ended = false;
  ModalPrompt::ShowModal();
  // The pointers go before Event_Closing runs. From here on Mirror returns at once, and the
  // closing works on the object's state alone.
  controls_.reset();
  // The caller closes the window: its pattern goes into its entry.
  Event_Closing();
}

namespace {

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r,
                 Qt::Alignment align) {
  auto* l = AsWritten::Label(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

QPushButton* AddButton(QDialog& window, const char* name, const QString& caption, int top) {
  auto* b = new QPushButton(caption, &window);
  b->setObjectName(name);
  b->setGeometry(325, top, 70, 20);
  // In a QDialog an auto-default button takes the Return key while it has the focus. With this
  // off, Return stays with Apply, the one button made default in CreateControls.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

void DialogPointille::CreateControls(QDialog& window) {
  controls_ = std::make_unique<Controls>();
  Controls& c = *controls_;
  for (int i = 0; i < 4; ++i) {
    // The rows start at 64, 92, 120 and 148. The last field ends at 170, level with the foot of
    // the list (20 + 150).
    const int top = 64 + 28 * i;
    AddLabel(&window, QString("Label%1").arg(i + 1), QString::number(i + 1),
             QRect(157, top + 1, 18, 20), Qt::AlignRight);
    auto field = [&](const char* name, int left) {
      auto* f = new QLineEdit(&window);
      f->setObjectName(name);
      // The fields of a column share one object name, so the index tells the rows apart.
      ControlSet::SetIndex(f, i);
      f->setGeometry(left, top, 40, 22);
      return f;
    };
    c.LField.push_back(field("LField", 184));
    c.EField.push_back(field("EField", 228));
    ControlSet::SetIndex(AddLabel(&window, "Label_pixels", Translation::dc_pixels(),
                                  QRect(272, top + 1, 43, 20), Qt::AlignLeft),
                         i);
  }
  QPushButton* apply = AddButton(window, "PushButton1", Translation::dc_Apply(), 43);
  apply->setDefault(true);
  QPushButton* cancel = AddButton(window, "PushButton2", Translation::dc_CancelButton(), 85);
  QPushButton* close = AddButton(window, "PushButton3", Translation::dc_Close(), 127);
  AddLabel(&window, "Label5", "L =", QRect(184, 44, 28, 20), Qt::AlignRight);
  AddLabel(&window, "Label6", "e =", QRect(228, 44, 28, 20), Qt::AlignRight);
  AddLabel(&window, "Label7", Translation::dc_Name(), QRect(162, 20, 37, 20), Qt::AlignLeft);
  AddLabel(&window, "Label8", ":", QRect(197, 20, 5, 20), Qt::AlignLeft);
  c.name = new QLineEdit(&window);
  c.name->setObjectName("TextField1");
  c.name->setGeometry(206, 19, 97, 22);
  // 150 points of height hold exactly ten rows of RowHeight 15, one for each pattern.
  c.list = new PaintCanvas(&window, "Canvas1", QRect(20, 20, 130, 150));
  c.list->paint = [this](Graphics& g, double w, double h) { Canvas1_Paint(g, w, h); };
  c.list->press = [this](double, double y) {
    Canvas1_MouseDown(y);
    Mirror();
  };

  // Tab runs along a row, dash then gap, before it goes down. setTabOrder links two widgets at a
  // time, so the pairs must be chained from first to last.
  QWidget* order[] = {c.name,      c.LField[0], c.EField[0], c.LField[1], c.EField[1], c.LField[2],
                      c.EField[2], c.LField[3], c.EField[3], apply,       cancel,      close};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // These two only copy what is typed. The lengths are not checked here but when LitDonnees reads
  // them.
  for (int i = 0; i < 4; ++i) {
    QObject::connect(c.LField[i], &QLineEdit::textChanged, &window,
                     [this, i](const QString& t) { LField[i] = t; });
    QObject::connect(c.EField[i], &QLineEdit::textChanged, &window,
                     [this, i](const QString& t) { EField[i] = t; });
  }
  QObject::connect(c.name, &QLineEdit::textChanged, &window,
                   GuardedSlot("DialogPointille:TextField1.TextChanged", [this](const QString& t) {
                     TextField1_TextChanged(t);
                     Mirror();
                   }));
  QObject::connect(apply, &QPushButton::clicked, &window,
                   GuardedSlot("DialogPointille:PushButton1.Pressed", [this] {
                     PushButton1_Pressed();
                     Mirror();
                   }));
  QObject::connect(cancel, &QPushButton::clicked, &window,
                   GuardedSlot("DialogPointille:PushButton2.Pressed", [this, &window] {
                     // The patterns are put back before the window closes. The rejected handler
                     // below also runs on this path, and its test of Ended keeps the cancel from
                     // being done twice.
                     PushButton2_Pressed();
                     window.reject();
                   }));
  // The window closed any other way is a Cancel too.
  QObject::connect(&window, &QDialog::rejected, &window,
                   GuardedSlot("DialogPointille:Event.Closing", [this] {
                     if (!Ended) PushButton2_Pressed();
                   }));
  QObject::connect(close, &QPushButton::clicked, &window,
                   GuardedSlot("DialogPointille:PushButton3.Pressed", [this, &window] {
                     PushButton3_Pressed();
                     window.accept();
                   }));
}

void DialogPointille::Event_Opening_Own(QDialog&) {
  Event_Opening();
  Mirror();
}

bool DialogPointille::EscapeKey(QDialog&) {
  // Escape is Cancel: the window then ends.
  PushButton2_Pressed();
  return false;
}

// Carries the object's state to the widgets, never the other way. It runs at the opening and after
// the handlers that may have changed the fields, the name or the picked row.
void DialogPointille::Mirror() {
  if (!controls_) return;
  Controls& c = *controls_;
  auto show = [](QLineEdit* f, const QString& text) {
    // setText drops the selection and the undo history and moves the cursor, so a field that
    // already shows the text is left alone.
    if (f->text() == text) return;
    // Without the blocker each write would come back through textChanged, and for the name that
    // would enter Mirror again.
    const QSignalBlocker block(f);
    f->setText(text);
  };
  // The name filter's own result is shown: a blank typed goes at once.
  if (c.name->text() != TextField1) {
    // setText puts the cursor at the end, so its old place is restored, limited to the new length:
    // "ab" and a typed blank has the cursor at 3, the filtered "ab" gives min(3, 2) = 2.
    const int cursor = c.name->cursorPosition();
    show(c.name, TextField1);
    c.name->setCursorPosition(std::min<int>(cursor, static_cast<int>(TextField1.size())));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    show(c.LField[i], LField[i]);
    show(c.EField[i], EField[i]);
  }
  c.list->update();
  // A length refused keeps what was typed, selected, with the keys, to mend.
  if (RefusedField >= 0 && RefusedField < 8) {
    // Even numbers are dashes and odd ones gaps: 5 gives row 2 and, being odd, EField[2], the gap
    // of the third row.
    const std::size_t row = static_cast<std::size_t>(RefusedField / 2);
    QLineEdit* f = RefusedField % 2 == 0 ? c.LField[row] : c.EField[row];
    f->setFocus();
    f->selectAll();
    // Cleared once served, or each later Mirror would pull the focus back to this field.
    RefusedField = -1;
  }
}
