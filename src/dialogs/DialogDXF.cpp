/*
 * Shows the import options modally and writes the user's choices back into a DialogDXF. Run builds
 * the controls from the dialog's fields, connects them, blocks in the modal run and then reads the
 * controls back. While the window is up, the scale and the unit are copied into the dialog at each
 * change, so that it can work out the size text again. Where the dialog offers two readings of the
 * file, two radio buttons appear and the controls from the scale down shift by a fixed height.
 */
#include "dxf/DialogDXF.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptWindow.h"
#include "document/DialogHost.h"
#include "dxf/DXF_Module.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

// The window of DialogDXF: built, shown modally and read back by Run.
class DialogDXFWindow {
 public:
  explicit DialogDXFWindow(DialogDXF& d) : d_(d) {}
  void Run();

 private:
  DialogDXF& d_;
};

namespace {

// Escape and the window's close request give the import up, as a Cancel.
class DialogDXFBox : public QDialog {
 public:
  // Stays false when OK closes the box, since accept() doesn't pass through reject(). Run copies
  // it to the dialog after the modal run.
  bool cancelled = false;

 protected:
  void reject() override {
    cancelled = true;
    QDialog::reject();
  }
};

// The room the two readings of an earlier version's file take, above the
// scale.
constexpr int kReadingsRoom = 50;

// The window on the prompts' frame, with its one button of its own; taller
// by the readings' room where it offers them.
const ModalPrompt::Frame& OptionsFrame(bool readings) {
  // Both frames are static, so the reference returned stays valid for as long as Run uses it, and
  // each is built only once.
  static const ModalPrompt::Frame frame{.name = "DialogDXF",
                                        .title = "Options DWG-DXF",
                                        .size = {DialogDXF::DesignWidth, DialogDXF::DesignHeight},
                                        .minimizeButton = false,
                                        .opening = {ModalPrompt::Step::AdaptPopups},
                                        .caption1 = {},
                                        .bounds1 = {},
                                        .caption2 = {},
                                        .bounds2 = {},
                                        .arrowOnEnter = false};
  // A copy of the first frame with only the height changed, so a change to the title or the
  // opening steps above applies to both.
  static const ModalPrompt::Frame taller = [] {
    ModalPrompt::Frame f = frame;
    f.size = {DialogDXF::DesignWidth, DialogDXF::DesignHeight + kReadingsRoom};
    return f;
  }();
  return readings ? taller : frame;
}

// The caller gives only the horizontal alignment; the vertical centring is added here. The
// rectangle is used as it stands, so callers add the readings' shift themselves, unlike with
// NewCheckBox.
QLabel* NewLabel(QDialog& box, const char* name, const QString& text, const QRect& at,
                 Qt::Alignment align) {
  auto* label = AsWritten::Label(text, &box);
  label->setObjectName(name);
  label->setGeometry(at);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

// top is the position without the readings, and down is added to it here: CheckBox1 with top 146
// lands at 196 when the 50 pixels of the readings are in use.
QCheckBox* NewCheckBox(QDialog& box, const char* name, const QString& text, int top, bool on,
                       int down) {
  auto* check = new QCheckBox(text, &box);
  check->setObjectName(name);
  check->setGeometry(20, top + down, 247, 22);
  check->setChecked(on);
  return check;
}

}  // namespace

void DialogDXFWindow::Run() {
  // The slots below capture the local variables by reference. That holds because the box lives on
  // this stack frame and the modal run ends before Run returns.
  DialogDXFBox box;
  const bool readings = d_.Two_Readings;
  const ModalPrompt::Frame& frame = OptionsFrame(readings);
  PromptWindow::Layout(box, frame);
  box.setWindowModality(Qt::ApplicationModal);
  // Everything below the note moves down by the readings' room.
  const int down = readings ? kReadingsRoom : 0;

  NewLabel(box, "Label4", Translation::dc_DimDessin(), QRect(0, 11, 146, 20), Qt::AlignRight);
  QLabel* size = NewLabel(box, "Label5", d_.Label5, QRect(154, 11, 70, 20), Qt::AlignLeft);
  NewLabel(box, "Label6", "m", QRect(230, 11, 20, 20), Qt::AlignLeft);
  QLabel* explain = NewLabel(box, "Label7", d_.Label7, QRect(20, 37, 230, 34), Qt::AlignLeft);
  explain->setWordWrap(true);
  // The two readings of an earlier version's file, one taken.
  QRadioButton* inMetres = nullptr;
  // Both pointers stay null without the readings, so each later use of them must remain behind the
  // readings test.
  QRadioButton* inMillimetres = nullptr;
  if (readings) {
    // The two buttons share the box as parent, which makes them exclusive without a button group.
    // The initial check is made before toggled is connected, so opening the window doesn't call
    // Take_Reading and the scale and unit proposed by the dialog are kept.
    inMetres = new QRadioButton(AsWritten::Caption(d_.Reading_Metres), &box);
    inMetres->setObjectName("RadioButton1");
    inMetres->setGeometry(20, 74, 247, 22);
    inMillimetres = new QRadioButton(AsWritten::Caption(d_.Reading_Millimetres), &box);
    inMillimetres->setObjectName("RadioButton2");
    inMillimetres->setGeometry(20, 98, 247, 22);
    (d_.Reading == 1 ? inMillimetres : inMetres)->setChecked(true);
  }
  auto* field = new QLineEdit(&box);
  field->setObjectName("EditField1");
  field->setGeometry(188, 78 + down, 45, 22);
  NewLabel(box, "Label1", Translation::dc_DrawingScale(), QRect(28, 81 + down, 103, 16),
           Qt::AlignRight);
  NewLabel(box, "Label3", " = 1 /", QRect(138, 81 + down, 45, 16), Qt::AlignLeft);
  auto* unit = new QComboBox(&box);
  unit->setObjectName("PopupMenu1");
  unit->setGeometry(138, 110 + down, 105, 28);
  // The order of the items is the meaning of d_.PopupMenu1, which holds the index: 0 for metres up
  // to 4 for inches, and 5 for the extra unit when there is one. Inserting an item earlier would
  // shift the stored choices.
  unit->addItems({Translation::dc_meters(), Translation::dc_centimeters(),
                  Translation::dc_mmeters(), Translation::dc_dfeet(), Translation::dc_dinches()});
  // The file's own unit, where the five lack it.
  if (!d_.Unit5.isEmpty()) unit->addItem(d_.Unit5);
  NewLabel(box, "Label2", Translation::dc_DrawingUnit(), QRect(11, 111 + down, 121, 16),
           Qt::AlignRight);
  QCheckBox* c1 =
      NewCheckBox(box, "CheckBox1", Translation::dc_DelObjectOut(), 146, d_.CheckBox1, down);
  QCheckBox* c4 =
      NewCheckBox(box, "CheckBox4", Translation::dc_Del_Layer_WObject(), 171, d_.CheckBox4, down);
  QCheckBox* c2 =
      NewCheckBox(box, "CheckBox2", Translation::dc_Read_Hatch(), 196, d_.CheckBox2, down);
  QCheckBox* c3 =
      NewCheckBox(box, "CheckBox3", Translation::dc_load_XRef(), 221, d_.CheckBox3, down);
  // Disabling the box leaves its check mark alone, and the mark is still read back at the end.
  c3->setEnabled(d_.CheckBox3_Enabled);
  QCheckBox* c5 =
      NewCheckBox(box, "CheckBox5", Translation::dc_load_model_space(), 246, d_.CheckBox5, down);
  QCheckBox* c6 =
      NewCheckBox(box, "CheckBox6", Translation::dc_load_paper_space(), 271, d_.CheckBox6, down);
  auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
  ok->setObjectName("PushButton1");
  ok->setGeometry(102, 304 + down, 70, 20);
  ok->setDefault(true);
  ok->setAutoDefault(false);

  // The size follows every change of the scale and the unit.
  auto show = [&] {
    // Both values must be in the dialog before Affiche_Dim is called, and Label5 is read only
    // after it, so that the label shows the text for the present scale and unit.
    d_.EditField1 = field->text();
    d_.PopupMenu1 = unit->currentIndex();
    d_.Affiche_Dim();
    size->setText(d_.Label5);
  };
  QObject::connect(field, &QLineEdit::textChanged, &box,
                   GuardedSlot("DialogDXF:EditField1.TextChanged", [&] { show(); }));
  QObject::connect(unit, &QComboBox::currentIndexChanged, &box,
                   GuardedSlot("DialogDXF:PopupMenu1.SelectionChanged", [&] { show(); }));
  // A reading taken puts its scale and unit in the fields, which the user
  // may still change.
  auto take = [&](std::int64_t reading) {
    // Take_Reading comes first because the lines below load the fields from EditField1 and
    // PopupMenu1 of the dialog.
    d_.Take_Reading(reading);
    {
      // Without the blockers, setText would run show() while the pop-up still held the old unit.
      // That would write the old index over d_.PopupMenu1, and setCurrentIndex would then put the
      // old unit back.
      const QSignalBlocker quietField(field);
      const QSignalBlocker quietUnit(unit);
      field->setText(d_.EditField1);
      unit->setCurrentIndex(static_cast<int>(d_.PopupMenu1));
    }
    // Signals blocked above are dropped rather than delayed, so the size has to be refreshed by
    // this direct call.
    show();
  };
  if (readings) {
    QObject::connect(inMetres, &QRadioButton::toggled, &box,
                     GuardedSlot("DialogDXF:RadioButton1.Action", [&](bool on) {
                       // Switching readings toggles both buttons, one off and one on. Acting only
                       // on the one going on makes a switch call take() once.
                       if (on) take(0);
                     }));
    QObject::connect(inMillimetres, &QRadioButton::toggled, &box,
                     GuardedSlot("DialogDXF:RadioButton2.Action", [&](bool on) {
                       if (on) take(1);
                     }));
  }
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("DialogDXF:PushButton1.Pressed", [&] {
                     // The text goes into the dialog before the press is handled. A false result
                     // leaves the window open with the entry still in place.
                     d_.EditField1 = field->text();
                     if (d_.PushButton1_Pressed()) box.accept();
                   }));

  // The opening: the scale proposed ("1", or the one the file was written
  // at) selected, so that the first key typed replaces it; its unit; the
  // pop-up raised. Both are set before either reads the other back.
  {
    const QSignalBlocker quietField(field);
    const QSignalBlocker quietUnit(unit);
    field->setText(d_.EditField1);
    field->selectAll();
    unit->setCurrentIndex(static_cast<int>(d_.PopupMenu1));
  }
  // The signals were blocked during the opening, so this call is what fills in the first size.
  show();
  PromptWindow::Opening(box, frame, nullptr);
  if (readings) {
    QWidget::setTabOrder(inMetres, inMillimetres);
    QWidget::setTabOrder(inMillimetres, field);
  }
  // Each call places its second control straight after its first, so the links must be made in
  // this order. OK comes between the scale and the unit, and CheckBox4 comes after CheckBox3
  // although it stands higher in the window.
  QWidget::setTabOrder(field, ok);
  QWidget::setTabOrder(ok, unit);
  QWidget::setTabOrder(unit, c1);
  QWidget::setTabOrder(c1, c2);
  QWidget::setTabOrder(c2, c3);
  QWidget::setTabOrder(c3, c4);
  QWidget::setTabOrder(c4, c5);
  QWidget::setTabOrder(c5, c6);
  field->setFocus();

  Services::instance().RunModal(box);

  // The controls are read back after a cancel too, so the dialog's fields alone don't tell whether
  // the user agreed; Cancelled does.
  d_.Cancelled = box.cancelled;
  d_.EditField1 = field->text();
  d_.PopupMenu1 = unit->currentIndex();
  d_.CheckBox1 = c1->isChecked();
  d_.CheckBox2 = c2->isChecked();
  d_.CheckBox3 = c3->isChecked();
  d_.CheckBox4 = c4->isChecked();
  d_.CheckBox5 = c5->isChecked();
  d_.CheckBox6 = c6->isChecked();
}

void DialogWindows::Install_DialogDXF() {
  // The window object is a temporary that lasts for one Run, so nothing carries over to the next
  // showing except what is stored in the dialog.
  DialogHost::Install<DialogDXF>([](DialogDXF& d) { DialogDXFWindow(d).Run(); });
}
