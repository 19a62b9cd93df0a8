// The size lists' window: nine rows of a default button, "Menu", the row
// number, the value and "pixels", Cancel left of OK below them.
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "core/Translation.h"
#include "dialogs/DialogLineThickness.h"
#include "platform/AsWritten.h"
#include "platform/RuntimeFailure.h"
#include "ui/ControlSet.h"

// The title given here is only the first one: Event_Activated replaces it with the one of the list
// shown. OK is placed left at 37 and Cancel at 130; the ExchangeButtons step of the opening swaps
// them.
DialogLineThickness::DialogLineThickness()
    : ModalPrompt({.name = "DialogLineThickness",
                   .title = Translation::dc_MLinesthickness(),
                   .size = {224, 295},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {37, 260, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {130, 260, 70, 20}}) {}

void DialogLineThickness::CreateControls(QDialog& window) {
  auto* group = new QButtonGroup(&window);
  // The tab chain starts at Cancel, runs through the nine fields and then the nine default
  // buttons; previous is the widget the next one follows.
  QWidget* previous = window.findChild<QPushButton*>("PushButton2");
  std::array<QRadioButton*, 9> buttons{};
  auto label = [&](const char* name, const QString& text, int left, int top, int w, Qt::Alignment a,
                   int i) {
    auto* l = AsWritten::Label(text, &window);
    l->setObjectName(name);
    ControlSet::SetIndex(l, i);
    l->setGeometry(left, top, w, 20);
    l->setAlignment(a | Qt::AlignVCenter);
  };
  for (int i = 0; i < 9; ++i) {
    // Row 0 starts at 19 and row 8 at 19 + 200 = 219, ending at 239, above the buttons at 260.
    const int top = 19 + 25 * i;
    auto* b = new QRadioButton(&window);
    b->setObjectName("RB_defaultSize");
    ControlSet::SetIndex(b, i);
    b->setGeometry(20, top, 22, 20);
    // The row number serves as the id, which idToggled hands back as the index of the row.
    group->addButton(b, i);
    buttons[i] = b;
    label("Label_menu", Translation::dc_Menu(), 47, top, 35, Qt::AlignRight, i);
    // Each number label opens with its row's number.
    label("Label_number", QString::number(i + 1), 90, top, 13, Qt::AlignLeft, i);
    auto* f = new QLineEdit(&window);
    f->setObjectName("EditField1");
    ControlSet::SetIndex(f, i);
    f->setGeometry(106, top - 1, 57, 22);
    if (previous) QWidget::setTabOrder(previous, f);
    previous = f;
    label("Label_Pixel", Translation::dc_pixels(), 169, top, 40, Qt::AlignLeft, i);
  }
  for (QRadioButton* b : buttons) {
    QWidget::setTabOrder(previous, b);
    previous = b;
  }
  auto* head = AsWritten::Label(Translation::dc_Default(), &window);
  head->setObjectName("Label1");
  head->setGeometry(5, 1, 46, 20);
  head->setAlignment(Qt::AlignCenter);
  // A change of row sends two signals, one off and one on; the handler ignores the off one.
  QObject::connect(group, &QButtonGroup::idToggled, &window,
                   GuardedSlot("DialogLineThickness:RB_defaultSize.ValueChanged",
                               [this](int i, bool on) { RB_defaultSize_ValueChanged(i, on); }));
}

void DialogLineThickness::Event_Activated(QDialog& window) {
  // Fills Title, the texts and the marks first; the lines below copy them into the widgets.
  Event_Activated();
  window.setWindowTitle(Title);
  // Position i in each list is taken for row i, so Members must deliver the widgets in index
  // order.
  const QList<QLineEdit*> fields = ControlSet::Members<QLineEdit>(window, "EditField1");
  const QList<QRadioButton*> buttons = ControlSet::Members<QRadioButton>(window, "RB_defaultSize");
  for (int i = 0; i < fields.size(); ++i) fields[i]->setText(EditField1[i]);
  for (int i = 0; i < buttons.size(); ++i)
    if (RB_defaultSize[i]) {
      // Default_Value is already set by the call above, so the group stays silent while its button
      // is turned on.
      const QSignalBlocker block(buttons[i]->group());
      buttons[i]->setChecked(true);
    }
  if (!fields.isEmpty()) {
    fields[0]->setFocus();
    fields[0]->selectAll();
  }
}

// Only the texts are fetched: the marked row has already reached Default_Value through idToggled.
void DialogLineThickness::ReadControls(const QDialog& window) {
  const QList<QLineEdit*> fields = ControlSet::Members<QLineEdit>(window, "EditField1");
  for (int i = 0; i < fields.size(); ++i) EditField1[i] = fields[i]->text();
}
