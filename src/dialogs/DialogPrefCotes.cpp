/*
 * Shows a dimension style in a window and gathers the user's changes to it. The controls are built
 * first under fixed object names, then filled from the style that Shown returns, then rearranged
 * for the tool in use, and this order matters because each step relies on the one before. The
 * handlers find controls by those names, so a renamed control must be renamed everywhere. The
 * arrow, dash and size choices go straight into the dialog object, while ReadControls copies the
 * remaining controls into its record as they stand. IsOK, in the dialog object, tells a change
 * made by the user from one made by the filling code.
 */
#include "document/DialogPrefCotes.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "core/Attribut_Palette.h"
#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"
#include "dialogs/PromptWindow.h"
#include "dialogs/SizePopup.h"
#include "document/DialogFontSize.h"
#include "document/WDessin.h"
#include "objects/ArrowDrawing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "tools/DimensionSupport.h"
#include "ui/bevelButtonReplacement.h"

// The window of DialogPrefCotes.
class DialogPrefCotesWindow final : public PromptWindow {
 public:
  explicit DialogPrefCotesWindow(DialogPrefCotes& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void ReadControls(const QDialog& window) override;
  void Affiche_Donnees(QDialog& window, const Data_Cote& data);
  void Arrange(QDialog& window, const Data_Cote& data);
  void CArrows_MouseDown(QWidget& canvas);
  void Canvas1_MouseDown(QWidget& canvas);
  void PopupMenu4_SelectionChanged(QComboBox& popup);

 private:
  // A reference, so the dialog object must outlive its window. What has to last between handlers
  // is kept there: the tool, the edited arrow and dashes, the text size, the kept unit and the
  // font row shown.
  DialogPrefCotes& d_;
};

namespace {

// The buttons that a text style presses, as the dimension tool reads the
// style; none for a code not in the list.
std::array<bool, 3> StyleButtons(std::int64_t code) {
  const Dimension::TextStyle style = Dimension::StyleOf(code);
  // The order is that of kStyleNames: index 0 is bold, 1 italic, 2 underline. Affiche_Donnees
  // pairs the two lists by index.
  return {style.bold, style.italic, style.underline};
}

const char* const kStyleNames[3] = {"BevelButtonStyle0", "BevelButtonStyle1", "BevelButtonStyle2"};

// A canvas of the window: its picture painted by a routine on the program's
// surface, and a press handed to the dialog.
class PrefCanvas : public QWidget {
 public:
  // Without a press routine the canvas only draws, as Canvas2 does. It never takes the focus, so a
  // click on it leaves the keys with the field being typed in.
  PrefCanvas(QWidget* parent, const char* name,
             std::function<void(Graphics&, double, double)> paint,
             std::function<void(QWidget&)> press = {})
      : QWidget(parent), name_(name), paint_(std::move(paint)), press_(std::move(press)) {
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const std::string origin = "DialogPrefCotes:" + name_ + ".Paint";
    Guarded(origin.c_str(), [&] {
      // Drawn on a transparent picture, so that clearing it shows the
      // window's own background in either appearance.
      const qreal ratio = devicePixelRatioF();
      // The picture is made in device pixels: at a ratio of 2, a canvas of 84 by 20 gets 168 by
      // 40. Setting the ratio on it, before a painter opens, lets the routine go on drawing in
      // points.
      QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
      picture.setDevicePixelRatio(ratio);
      picture.fill(Qt::transparent);
      {
        // The inner block closes the drawing before the picture is used. g holds a pointer to p
        // and, declared after it, is destroyed first.
        QPainter p(&picture);
        Graphics g(&p, width(), height());
        paint_(g, width(), height());
      }
      QPainter(this).drawImage(0, 0, picture);
    });
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Other buttons are dropped here. The event stays accepted, so it does not travel on to the
    // parent widget.
    if (!press_ || e->button() != Qt::LeftButton) return;
    const std::string origin = "DialogPrefCotes:" + name_ + ".MouseDown";
    Guarded(origin.c_str(), [&] { press_(*this); });
  }

 private:
  std::string name_;
  std::function<void(Graphics&, double, double)> paint_;
  std::function<void(QWidget&)> press_;
};

QComboBox* AddPopupMenu(QWidget& parent, const char* name, const QStringList& rows,
                        const QRect& bounds) {
  auto* c = new QComboBox(&parent);
  c->setObjectName(name);
  c->addItems(rows);
  // No rows means no choice. The font popup starts this way and gets its rows at the opening.
  c->setCurrentIndex(rows.isEmpty() ? -1 : 0);
  PromptControls::Place(c, bounds);
  return c;
}

QComboBox* PopupOf(const QDialog& w, const char* name) {
  return PromptControls::Find<QComboBox>(w, name);
}
QWidget* ControlOf(const QDialog& w, const char* name) {
  return PromptControls::Find<QWidget>(w, name);
}

// A stored row chosen in a popup; a row past either end chooses the nearest.
void ChooseRow(QComboBox* popup, std::int64_t row) {
  if (popup->count() == 0) return;
  // The comparison is made in 64 bits, before the cast to int, so a huge stored value is limited
  // and not cut short. With three rows, -1 chooses row 0 and 12 chooses row 2.
  const std::int64_t last = popup->count() - 1;
  popup->setCurrentIndex(static_cast<int>(row < 0 ? 0 : row > last ? last : row));
}

// Turns a design position into a screen one: with a coef_DimUI of 1.25, 300 becomes 375. Arrange
// needs it for the places it sets anew.
int ScaledPoints(int n) { return Numbers::ToInt(n * Module1::coef_DimUI); }

void MoveUp30(QWidget* w) { w->move(w->x(), w->y() - 30); }

// The row number is itself the stored number of decimals, so these seven rows must keep their
// order. The two degree rows of the angle accuracy follow them as rows 7 and 8.
QStringList DecimalRows() {
  return {Translation::dc_Accu0(), Translation::dc_accu1(), Translation::dc_Accu2(),
          Translation::dc_Accu3(), Translation::dc_Accu4(), Translation::dc_Accu5(),
          Translation::dc_Accu6()};
}
const QString kDegreesMinutes = QStringLiteral("0° 0'");
const QString kDegreesSeconds = QStringLiteral("0° 0' 0\"");
// The row for a custom size. It must stay last in PopupMenu4, since the filling and the activated
// handler know it by its place, count - 1.
const QString OtherRow() { return Translation::dc_MOther(); }

QAction* AddPickerRow(QMenu& menu, const QImage& icon, const QString& text, std::int64_t tag) {
  QAction* row = menu.addAction(QIcon(QPixmap::fromImage(icon)), text);
  // The tag travels with the action, so the pickers need not count rows. They use -1 for the row
  // that stands for no table entry.
  row->setData(QVariant::fromValue<qlonglong>(tag));
  return row;
}

// The unit popup: the decimals or, for the two fractional units, the
// fractions, at one place.
void PopupMenu1_SelectionChanged(const QDialog& w) {
  QComboBox* decimals = PopupOf(w, "PopupMenu2");
  QComboBox* fraction = PopupOf(w, "PopupFraction");
  // Rows 7 and 8 are the fractional feet and inches; rows 0 to 6 take decimals.
  if (PopupOf(w, "PopupMenu1")->currentIndex() > 6) {
    // isHidden reports an explicit hide. isVisible would be false for every control while the
    // window is not yet on screen, and the filling calls this then. The early return also keeps
    // the one-point shifts below from adding up when the unit changes within the same group.
    if (decimals->isHidden()) return;
    decimals->hide();
    decimals->move(decimals->x() - 1, decimals->y());
    // The popup on show stands at 138 and the hidden one a point aside: the fractions, built at
    // 139, come to 138 while the decimals go to 137. The other branch undoes both moves.
    fraction->move(fraction->x() - 1, fraction->y());
    fraction->show();
  } else {
    if (fraction->isHidden()) return;
    fraction->hide();
    fraction->move(fraction->x() + 1, fraction->y());
    decimals->move(decimals->x() + 1, decimals->y());
    decimals->show();
  }
}

// The degree rows of the angle accuracy are offered for degrees only.
void PopupUnitAngle_SelectionChanged(const QDialog& w) {
  QComboBox* accuracy = PopupOf(w, "PopupAccurAngle");
  if (PopupOf(w, "PopupUnitAngle")->currentIndex() == 1) {
    // Seven rows mean that the degree rows are missing. With nine they are there already and must
    // not be added twice.
    if (accuracy->count() < 8) accuracy->addItems({kDegreesMinutes, kDegreesSeconds});
  } else if (accuracy->count() > 7) {
    // The choice moves to row 4, four decimals, before its row goes. Otherwise the toolkit would
    // pick a neighbour by itself.
    if (accuracy->currentIndex() == 7 || accuracy->currentIndex() == 8)
      accuracy->setCurrentIndex(4);
    // The higher row goes first: taking out row 7 would turn row 8 into row 7, and the second call
    // would miss it.
    accuracy->removeItem(8);
    accuracy->removeItem(7);
  }
}

void CheckBox2_ValueChanged(const QDialog& w, bool on) {
  auto* field = PromptControls::Field(w, "EditField5");
  auto* second = PromptControls::CheckBox(w, "CheckBox3");
  field->setEnabled(on);
  if (on) {
    field->setFocus();
    field->setSelection(0, 255);
  } else {
    // The second tolerance exists only beside the first. Clearing its box runs
    // CheckBox3_ValueChanged, which disables EditField6; if the box was clear already, that field
    // is disabled too.
    second->setChecked(false);
  }
  second->setEnabled(on);
}

void CheckBox3_ValueChanged(const QDialog& w, bool on) {
  auto* field = PromptControls::Field(w, "EditField6");
  field->setEnabled(on);
  if (on) {
    field->setFocus();
    field->setSelection(0, 255);
  }
}

}  // namespace

// --- The window -----------------------------------------------------------------------

void DialogPrefCotesWindow::CreateControls(QDialog& window) {
  using namespace PromptControls;
  // Set before any control is made, because the paint routine of the sketch reads tool_ each time
  // it draws.
  d_.tool_ = d_.CurrentTool();
  QDialog& w = window;
  const QString pixels = Translation::dc_pixels();
  new PrefCanvas(&w, "Canvas2", [this](Graphics& g, double, double) {
    d_.PaintSketch(g, d_.tool_, Module1::coef_DimUI);
  });
  AddField(w, "EditField1", {196, 11, 37, 22});
  AddLabel(w, "Label1", "L1 =", {153, 12, 39, 20}, Qt::AlignRight);
  AddLabel(w, "Label2", pixels, {236, 12, 40, 20});
  AddField(w, "EditField2", {196, 35, 37, 22});
  AddLabel(w, "Label3", "L2 =", {153, 36, 39, 20}, Qt::AlignRight);
  AddLabel(w, "Label4", pixels, {236, 36, 40, 20});
  AddField(w, "EditField3", {196, 60, 37, 22});
  AddLabel(w, "Label5", "L3 =", {153, 61, 39, 20}, Qt::AlignRight);
  AddLabel(w, "Label6", pixels, {236, 61, 40, 20});
  QRadioButton* r1 = AddRadio(w, "RadioButton1", Translation::dc_L2_fixed(), {35, 33, 82, 20});
  QRadioButton* r2 = AddRadio(w, "RadioButton2", Translation::dc_L3_fixed(), {35, 57, 82, 20});
  AddCheckBox(w, "CheckBox1", Translation::dc_Displayunit(), {25, 4, 115, 20});
  AddLabel(w, "Label7", Translation::dc_Unit(), {73, 136, 57, 20}, Qt::AlignRight);
  QComboBox* unit = AddPopupMenu(
      w, "PopupMenu1",
      {Translation::dc_kilometers(), Translation::dc_meters(), Translation::dc_centimeters(),
       Translation::dc_mmeters(), "pixels", Translation::dc_dfeet(), Translation::dc_dinches(),
       Translation::dc_fracfeet(), Translation::dc_fracinches()},
      {138, 136, 120, 26});
  AddLabel(w, "Label8", Translation::dc_displayaccuracy(), {3, 166, 127, 20}, Qt::AlignRight);
  AddPopupMenu(w, "PopupMenu2", DecimalRows(), {138, 166, 120, 26});
  QGroupBox* arrows = AddGroup(w, "GroupBox1", Translation::dc_MArrows(), {173, 86, 92, 42});
  auto* cArrows = new PrefCanvas(
      arrows, "CArrows",
      [this](Graphics& g, double cw, double ch) {
        // lArrow is made only when the style is filled in, so a paint before that draws nothing.
        // Canvas1 tests lPointille for the same reason.
        if (d_.lArrow) d_.PaintArrows(g, *d_.lArrow, cw, ch);
      },
      [this](QWidget& canvas) { CArrows_MouseDown(canvas); });
  // Places inside a group are written in the window's coordinates: 177, 103 against the group's
  // 173, 86 lies 4 to the right and 17 down.
  Place(cArrows, {177, 103, 84, 20});
  AddLabel(w, "Label9", Translation::dc_Font(), {73, 196, 57, 20}, Qt::AlignRight);
  AddPopupMenu(w, "PopupMenu3", {}, {138, 196, 120, 26});
  AddLabel(w, "Label10", Translation::dc_Size(), {85, 256, 45, 20}, Qt::AlignRight);
  QComboBox* size = AddPopupMenu(
      w, "PopupMenu4", {Translation::dc_n9(), "10", "12", "14", "18", "20", "24", "36", OtherRow()},
      {138, 256, 120, 26});
  AddLabel(w, "Label11", Translation::dc_Linesthickness(), {3, 287, 127, 20}, Qt::AlignRight);
  AddField(w, "EditField4", {138, 286, 50, 22});
  AddLabel(w, "Label12", pixels, {192, 287, 65, 20});
  QGroupBox* tolerance = AddGroup(w, "GroupBox2", Translation::dc_Tolerance(), {38, 372, 208, 56});
  QCheckBox* c2 = AddCheckBox(*tolerance, "CheckBox2", QString(), {47, 397, 21, 20});
  AddField(*tolerance, "EditField5", {69, 396, 65, 22})->setEnabled(false);
  QCheckBox* c3 = AddCheckBox(*tolerance, "CheckBox3", QString(), {147, 397, 21, 20});
  c3->setEnabled(false);
  AddField(*tolerance, "EditField6", {169, 396, 65, 22})->setEnabled(false);
  AddCheckBox(w, "CheckBox6", Translation::dc_Accuno0(), {42, 345, 103, 20});
  AddPopupMenu(w, "PopupFraction",
               {"1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128", "1/256", "1/512"},
               {139, 166, 120, 26})
      ->hide();
  AddCheckBox(w, "CheckBox4", Translation::dc_TournerTexte(), {152, 345, 124, 20});
  QComboBox* angleUnit =
      AddPopupMenu(w, "PopupUnitAngle",
                   {Translation::dc_radians(), Translation::dc_degres(), Translation::dc_grades()},
                   {318, 136, 120, 26});
  angleUnit->hide();
  // All nine rows are there from the start, so that a stored accuracy of 7 or 8 can be chosen
  // before the unit decides whether those rows stay.
  AddPopupMenu(w, "PopupAccurAngle", DecimalRows() << kDegreesMinutes << kDegreesSeconds,
               {318, 166, 120, 26})
      ->hide();
  const QString styleTips[3] = {Translation::dc_Bold(), Translation::dc_Italic(),
                                Translation::dc_Underline()};
  const char* const captions[3] = {"B", "I", "U"};
  const int lefts[3] = {62, 86, 109};
  for (int i = 0; i < 3; ++i) {
    auto* b = new bevelButtonReplacement(&w);
    b->setObjectName(kStyleNames[i]);
    b->SetButtonType(0);
    b->SetBevel(0);
    b->SetCaption(captions[i]);
    b->SetCaptionAlign(3);
    b->SetCaptionPlacement(1);
    b->SetBold(i == 0);
    b->SetItalic(i == 1);
    b->SetUnderline(i == 2);
    b->SetTextSize(0);
    b->setToolTip(Module1::fl_HelpTags ? styleTips[i] : QString());
    // The italic button is passed over by the keyboard.
    b->setFocusPolicy(i == 1 ? Qt::NoFocus : Qt::StrongFocus);
    b->setGeometry(lefts[i], 224, 22, 22);
    // The lambda holds the pointer by value, because b itself ends with each pass of the loop.
    b->Action = [b] { b->SetValue(!b->Value()); };
  }
  AddLabel(w, "Label91", Translation::dc_Text(), {16, 226, 36, 20}, Qt::AlignRight);
  AddPopupMenu(w, "PopupPositionText",
               {Translation::dc_Above(), Translation::dc_Center(), Translation::dc_below()},
               {138, 226, 120, 26});
  AddLabel(w, "Label13", "L", {108, 29, 12, 20})->hide();
  // A drafter writes a diameter with its sign: offered beside the prefix,
  // which the style keeps as typed ("D = " unless the user chose otherwise).
  auto* sign = new QPushButton(QStringLiteral("\u00D8"), &w);
  sign->setObjectName("DiameterSign");
  sign->setGeometry(125, 60, 37, 22);
  // Keeps Return from writing the sign into the prefix while this button has the focus.
  sign->setAutoDefault(false);
  sign->setToolTip(QStringLiteral("The diameter sign as the prefix"));
  sign->hide();
  QObject::connect(sign, &QPushButton::clicked, &w, [&w] {
    if (auto* prefix = w.findChild<QLineEdit*>("EditField2")) {
      prefix->setText(QStringLiteral("\u00D8"));
      prefix->setFocus();
    }
  });
  QRadioButton* r3 = AddRadio(w, "RadioButton3", Translation::dc_Left(), {209, 37, 66, 20});
  QRadioButton* r4 = AddRadio(w, "RadioButton4", Translation::dc_Right(), {209, 58, 66, 20});
  r3->hide();
  r4->hide();
  AddLabel(w, "Label14", Translation::dc_LineRappel(), {3, 317, 127, 20}, Qt::AlignRight);
  auto* canvas1 = new PrefCanvas(
      &w, "Canvas1",
      [this](Graphics& g, double cw, double ch) {
        if (d_.lPointille) d_.PaintDashes(g, *d_.lPointille, cw, ch);
      },
      [this](QWidget& canvas) { Canvas1_MouseDown(canvas); });
  canvas1->setGeometry(138, 317, 120, 20);
  // The figure lies under the controls placed over it.
  ControlOf(w, "Canvas2")->setGeometry(0, 0, 164, 138);
  ControlOf(w, "Canvas2")->lower();

  // The italic button is left out, in line with its focus policy. Popups that share a place are
  // both listed, as Tab passes over hidden controls.
  TabOrder(
      w, {"PushButton1",    "PushButton2",     "EditField1",   "EditField2",    "EditField3",
          "RadioButton1",   "RadioButton2",    "CheckBox1",    "PopupMenu1",    "PopupMenu2",
          "PopupMenu3",     "PopupMenu4",      "EditField4",   "CheckBox2",     "EditField5",
          "CheckBox3",      "EditField6",      "CheckBox6",    "PopupFraction", "CheckBox4",
          "PopupUnitAngle", "PopupAccurAngle", kStyleNames[0], kStyleNames[2],  "PopupPositionText",
          "RadioButton3",   "RadioButton4"});

  // Two pairs of choices that do not affect each other.
  auto* lengths = new QButtonGroup(&w);
  lengths->addButton(r1);
  lengths->addButton(r2);
  auto* side = new QButtonGroup(&w);
  side->addButton(r3);
  side->addButton(r4);

  // The handlers; those that code setting a value must reach too.
  QObject::connect(r1, &QRadioButton::toggled, &w, [&w](bool on) {
    Field(w, "EditField2")->setEnabled(on);
    Field(w, "EditField3")->setEnabled(!on);
  });
  QObject::connect(r2, &QRadioButton::toggled, &w, [&w](bool on) {
    Field(w, "EditField2")->setEnabled(!on);
    Field(w, "EditField3")->setEnabled(on);
  });
  QObject::connect(unit, &QComboBox::currentIndexChanged, &w,
                   GuardedSlot("DialogPrefCotes:PopupMenu1.SelectionChanged",
                               [&w] { PopupMenu1_SelectionChanged(w); }));
  QObject::connect(angleUnit, &QComboBox::currentIndexChanged, &w,
                   GuardedSlot("DialogPrefCotes:PopupUnitAngle.SelectionChanged",
                               [&w] { PopupUnitAngle_SelectionChanged(w); }));
  QObject::connect(c2, &QCheckBox::toggled, &w, [&w](bool on) { CheckBox2_ValueChanged(w, on); });
  QObject::connect(c3, &QCheckBox::toggled, &w, [&w](bool on) { CheckBox3_ValueChanged(w, on); });
  // A row chosen anew reaches the handler as a change; the custom row chosen
  // again, which changes nothing, asks for another size all the same. The
  // toolkit tells of a choice after its change: one the change already
  // answered is not asked twice.
  QObject::connect(size, &QComboBox::currentIndexChanged, &w,
                   GuardedSlot("DialogPrefCotes:PopupMenu4.SelectionChanged",
                               [this, size] { PopupMenu4_SelectionChanged(*size); }));
  QObject::connect(
      size, &QComboBox::activated, &w,
      GuardedSlot("DialogPrefCotes:PopupMenu4.SelectionChanged", [this, size](int row) {
        // The mark is read and cleared together, so one left by the change is used up by the
        // activation that follows. Picking the custom row while it is current sends no change,
        // leaves no mark, and so asks from here.
        const bool answered = d_.sizeAsked_;
        d_.sizeAsked_ = false;
        if (!answered && row == size->count() - 1) PopupMenu4_SelectionChanged(*size);
      }));
  QObject::connect(unit, &QComboBox::currentIndexChanged, &w, [this] {
    // The user's own choice of a unit replaces a stored one that had no row.
    if (d_.IsOK) d_.unitKept_ = std::nullopt;
  });
}

// The fonts come first, since the filling chooses one by its row. Arrange comes last, because for
// a radius or a diameter it overwrites texts that the filling has just set.
void DialogPrefCotesWindow::Event_Opening_Own(QDialog& window) {
  QComboBox* fonts = PopupOf(window, "PopupMenu3");
  fonts->addItems(Module1::fontFNamesAvailable);
  // Adding rows to an empty popup chooses the first of them. Without this, a style whose font is
  // not listed would seem to use that one.
  fonts->setCurrentIndex(-1);
  const Data_Cote& data = d_.Shown();
  Affiche_Donnees(window, data);
  Arrange(window, data);
}

void DialogPrefCotesWindow::Affiche_Donnees(QDialog& w, const Data_Cote& data) {
  using namespace PromptControls;
  QLineEdit* l1 = Field(w, "EditField1");
  l1->setText(QString::number(data.Cote_L1));
  l1->setSelection(0, 255);
  Field(w, "EditField2")->setText(QString::number(data.Cote_L2));
  Field(w, "EditField3")->setText(QString::number(data.Cote_L3));
  Field(w, "EditField4")->setText(Numbers::ShowLocal(data.Cote_LineSize));
  if (data.Cote_L2Fixed) {
    Radio(w, "RadioButton1")->setChecked(true);
    Field(w, "EditField3")->setEnabled(false);
  } else {
    Radio(w, "RadioButton2")->setChecked(true);
    Field(w, "EditField2")->setEnabled(false);
  }
  // One box serves two flags of the style: the angle tool shows its own, the other tools share the
  // length flag.
  CheckBox(w, "CheckBox1")
      ->setChecked(d_.Has(Tool::DimensionsAngle) ? data.Angle_AfficheU : data.Cote_AfficheU);
  // A unit that no row stands for leaves the popup on its row; the style
  // keeps it unless the user picks one.
  const int unitRow = d_.UnitRow(data.Cote_Unite);
  if (unitRow >= 0)
    PopupOf(w, "PopupMenu1")->setCurrentIndex(unitRow);
  else
    d_.unitKept_ = data.Cote_Unite;
  // Called directly too, since choosing the row already current sends no signal. If the signal has
  // done the work, the call returns early.
  PopupMenu1_SelectionChanged(w);
  ChooseRow(PopupOf(w, "PopupMenu2"), data.Cote_Nb_virgule);
  PopupOf(w, "PopupFraction")->setCurrentIndex(d_.FractionRow(data.Cote_Frac_Denominator));
  // The pop-up lists the font lists' rows in their order.
  QComboBox* fonts = PopupOf(w, "PopupMenu3");
  // Kept so that ReadControls can tell whether another font was picked. A row outside the popup
  // leaves it blank.
  d_.fontRowShown_ = static_cast<int>(Module1::FontListRow(data.Cote_TextFont));
  if (d_.fontRowShown_ >= 0 && d_.fontRowShown_ < fonts->count())
    fonts->setCurrentIndex(d_.fontRowShown_);

  // From here to the end of the filling PopupMenu4_SelectionChanged does nothing. Otherwise
  // choosing the custom row just below would ask the user for a size.
  d_.IsOK = false;
  QComboBox* size = PopupOf(w, "PopupMenu4");
  const int n = size->count() - 1;
  // The custom row is the answer unless a listed size matches. A size of 14 stops at row 3; 13
  // matches none, stays on the last row and gets its number written there.
  size->setCurrentIndex(n);
  for (int r = 0; r <= n; ++r)
    if (Numbers::Val(size->itemText(r)) == static_cast<double>(data.Cote_TextSize)) {
      size->setCurrentIndex(r);
      break;
    }
  if (size->currentIndex() == n) {
    size->removeItem(n);
    size->addItem(OtherRow() + " " + QString::number(data.Cote_TextSize));
    // Removing the current row moved the choice elsewhere, so the new last row has to be chosen
    // again.
    size->setCurrentIndex(n);
  }
  d_.LTextSize = data.Cote_TextSize;

  QCheckBox* first = CheckBox(w, "CheckBox2");
  QCheckBox* second = CheckBox(w, "CheckBox3");
  QLineEdit* text1 = Field(w, "EditField5");
  QLineEdit* text2 = Field(w, "EditField6");
  // The code is the number of tolerance texts in use. Any other value leaves the controls as they
  // were built, unchecked and disabled.
  switch (data.Cote_Tolerance) {
    case 0:
      first->setChecked(false);
      second->setChecked(false);
      second->setEnabled(false);
      text1->setText(QString());
      text1->setEnabled(false);
      text2->setText(QString());
      text2->setEnabled(false);
      break;
    case 1:
      // The text goes in before the box is checked, because the handler of the box selects what
      // the field then holds.
      text1->setText(data.Cote_Tolerance_String1);
      first->setChecked(true);
      second->setChecked(false);
      second->setEnabled(true);
      text1->setEnabled(true);
      text2->setText(QString());
      text2->setEnabled(false);
      break;
    case 2:
      text1->setText(data.Cote_Tolerance_String1);
      text2->setText(data.Cote_Tolerance_String2);
      // The two checks do the enabling through their handlers: the first opens EditField5 and the
      // second box, the second opens EditField6. They must run in this order.
      first->setChecked(true);
      second->setChecked(true);
      break;
    default: break;
  }
  CheckBox(w, "CheckBox6")->setChecked(data.Cote_Flag_nozero);
  CheckBox(w, "CheckBox4")->setChecked(data.Cote_Flag_Tournetexte);
  // The window draws and changes this arrow of the dialog, so a pick does not write to the style
  // being shown. The dash pattern below is held the same way.
  d_.lArrow = Ref<TArrow>::make();
  d_.lArrow->Affecte_avec(data.Cote_Fleche);
  // The accuracy goes before the unit. A stored 8 with radians is chosen here and then falls to
  // row 4 as the degree rows go; after the unit, it would be limited to the last decimal row, 6.
  ChooseRow(PopupOf(w, "PopupAccurAngle"), data.Angle_Nb_virgule);
  // The stored unit counts from 1 and the rows from 0: a stored 2 chooses row 1, degrees.
  ChooseRow(PopupOf(w, "PopupUnitAngle"), data.Angle_Unite - 1);
  // Needed for radians: row 0 is current from the start, so choosing it sends no signal, and the
  // degree rows would stay on offer.
  PopupUnitAngle_SelectionChanged(w);
  const std::array<bool, 3> pressed = StyleButtons(data.Cote_Option1);
  for (int i = 0; i < 3; ++i) Find<bevelButtonReplacement>(w, kStyleNames[i])->SetValue(pressed[i]);
  ChooseRow(PopupOf(w, "PopupPositionText"), data.Cote_Text_Pos);
  d_.lPointille = Ref<TPointille>::make();
  d_.lPointille->Affecte_avec(*data.mPointille);
  d_.IsOK = true;
}

// Runs after the filling and assumes the layout of CreateControls, so it is meant for one call per
// window. A tool that none of the branches names keeps the layout as built.
void DialogPrefCotesWindow::Arrange(QDialog& w, const Data_Cote& data) {
  using namespace PromptControls;
  auto hide = [&w](std::initializer_list<const char*> names) {
    for (const char* name : names) ControlOf(w, name)->hide();
  };
  // Closes the gap left by the hidden row of Label14 and Canvas1: what stood below it moves up and
  // the window loses the same height. The boxes and fields inside GroupBox2 move with it.
  auto shorter = [&w] {
    for (const char* name : {"CheckBox4", "CheckBox6", "GroupBox2", "PushButton1", "PushButton2"})
      MoveUp30(ControlOf(w, name));
    w.resize(w.width(), w.height() - 30);
  };
  if (d_.Has(Tool::DimensionsAngle)) {
    for (const char* name : {"PopupMenu1", "PopupMenu2", "PopupFraction"}) {
      QWidget* c = ControlOf(w, name);
      c->hide();
      c->move(ScaledPoints(300), c->y());
    }
    for (const char* name : {"PopupUnitAngle", "PopupAccurAngle"}) {
      QWidget* c = ControlOf(w, name);
      c->move(ScaledPoints(138), c->y());
      c->show();
    }
    hide({"CheckBox4", "GroupBox2"});
    for (const char* name : {"PushButton1", "PushButton2"}) {
      QWidget* b = ControlOf(w, name);
      // With the tolerance group hidden, the buttons take the free space at 380 and the window
      // ends 35 points below their top, at 415.
      b->move(b->x(), ScaledPoints(380));
    }
    w.resize(w.width(), ScaledPoints(415));
    ControlOf(w, "PopupPositionText")->setEnabled(false);
  } else if (d_.Has(Tool::MeasuresOnly)) {
    // Measures alone have no dimension lines to set, so the lengths and the extension-line row go.
    // The fields stay filled, and ReadControls still copies them.
    hide({"EditField1", "EditField2", "EditField3", "RadioButton1", "RadioButton2", "Label14",
          "Canvas1"});
    shorter();
  } else if (d_.Has(Tool::DimensionsRadius) || d_.Has(Tool::DimensionsDiameter)) {
    hide({"RadioButton1", "RadioButton2"});
    QLabel* value = Label(w, "Label3");
    // The label becomes the sample value behind the prefix: the prefix field moves to 125 and is
    // 37 wide, so it ends at 162 and the X's start at 165.
    value->move(ScaledPoints(165), value->y());
    value->setText("XXXX");
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide({"Label4", "Label5", "Label6"});
    Label(w, "Label1")->setText("L =");
    QLineEdit* prefix = Field(w, "EditField2");
    prefix->move(ScaledPoints(125), prefix->y());
    // The filling disables this field when L2 is not the fixed length. As a prefix it must be open
    // whichever length is fixed.
    prefix->setEnabled(true);
    hide({"EditField3"});
    // EditField2 now holds the prefix and, below, EditField1 holds L4, in place of L2 and L1.
    // ReadControls copies both under the same names, so whoever uses its record has to take the
    // tool into account.
    prefix->setText(d_.Has(Tool::DimensionsRadius) ? data.Cote_AdText_R : data.Cote_AdText_D);
    Field(w, "EditField1")->setText(QString::number(data.Cote_L4));
    Radio(w, data.Cote_Flag_RD_G ? "RadioButton3" : "RadioButton4")->setChecked(true);
    for (const char* name : {"Label13", "RadioButton3", "RadioButton4"}) ControlOf(w, name)->show();
    if (d_.Has(Tool::DimensionsDiameter)) {
      QWidget* sign = ControlOf(w, "DiameterSign");
      // Read after the prefix has moved, so the sign stands right below it: the prefix ends at 57
      // and the sign starts at 60.
      sign->move(prefix->x(), sign->y());
      sign->show();
    }
    hide({"Label14", "Canvas1"});
    shorter();
  }
}

// --- Pickers --------------------------------------------------------------------------

void DialogPrefCotesWindow::CArrows_MouseDown(QWidget& canvas) {
  TArrow none;
  // Type 0 gives the picture for the first row, no arrow, and for table slots that hold none.
  none.Type = 0;
  const QImage plain = ArrowDrawing::DoIcon2(none, true, true);
  QMenu menu;
  PopupMenu::UsePictureRows(menu, QSize(70, 20));
  AddPickerRow(menu, plain, QString(), -1);
  for (long i = 0; i <= 15; ++i) {
    const Ref<TArrow>& head = Module1::Tab_Fleche[i];
    AddPickerRow(menu, head ? ArrowDrawing::DoIcon2(*head, true, true) : plain, QString(), i);
  }
  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  // A menu dismissed without a choice returns null and the arrow stays as it is; only the repaint
  // follows.
  if (chosen) {
    const std::int64_t tag = chosen->data().toLongLong();
    if (tag < 0)
      d_.lArrow->Type = 0;
    else
      d_.lArrow->Affecte_avec(Module1::Tab_Fleche[static_cast<long>(tag)]);
  }
  canvas.update();
}

void DialogPrefCotesWindow::Canvas1_MouseDown(QWidget& canvas) {
  bool named = false;
  for (long i = 0; i <= 9 && !named; ++i) {
    const Ref<TPointille>& p = Module1::Tab_Pointille[i];
    // One named pattern is enough to give every row a text. An unnamed slot then shows its number
    // counted from 1, so slot 2 reads as dash 3; with no names at all the rows are pictures only.
    named = p && !p->Name.isEmpty();
  }
  QMenu menu;
  PopupMenu::UsePictureRows(menu, QSize(120, 20));
  AddPickerRow(menu, d_.DashIcon(CheckedArray<double>()),
               named ? QStringLiteral("Continuous") : QString(), -1);
  for (long i = 0; i <= 9; ++i) {
    const Ref<TPointille>& p = Module1::Tab_Pointille[i];
    QString text;
    if (named)
      text =
          p && !p->Name.isEmpty() ? p->Name : Translation::dc_Dash() + " " + QString::number(i + 1);
    AddPickerRow(menu, d_.DashIcon(p ? p->valeurs : CheckedArray<double>()), text, i);
  }
  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  if (chosen) {
    const std::int64_t tag = chosen->data().toLongLong();
    // The continuous row, tag -1, and an empty slot both end as null here, and both clear the
    // lengths: a pattern without lengths is the continuous line.
    const Ref<TPointille>& p = tag >= 0 ? Module1::Tab_Pointille[static_cast<long>(tag)] : nullptr;
    if (p)
      d_.lPointille->Affecte(p->valeurs.vec());
    else
      d_.lPointille->valeurs.clear();
  }
  canvas.update();
}

void DialogPrefCotesWindow::PopupMenu4_SelectionChanged(QComboBox& popup) {
  if (!d_.IsOK) return;
  // No answer leaves LTextSize as it was. ReadControls does not read this popup, so LTextSize is
  // where the chosen size is kept.
  if (const std::optional<std::int64_t> size =
          SizePopup::Choose(popup, d_.IsOK, d_.Shown().Cote_TextSize, d_.sizeAsked_))
    d_.LTextSize = *size;
}

// --- Buttons --------------------------------------------------------------------------

void DialogPrefCotesWindow::ReadControls(const QDialog& w) {
  using namespace PromptControls;
  // Texts are copied as typed, with no check, and hidden controls are copied as well. RadioButton2
  // and RadioButton4 are not read, being the opposites of 1 and 3.
  DialogPrefCotes::Controls& c = d_.controls;
  c.EditField1 = Field(w, "EditField1")->text();
  c.EditField2 = Field(w, "EditField2")->text();
  c.EditField3 = Field(w, "EditField3")->text();
  c.EditField4 = Field(w, "EditField4")->text();
  c.EditField5 = Field(w, "EditField5")->text();
  c.EditField6 = Field(w, "EditField6")->text();
  c.RadioButton1 = Radio(w, "RadioButton1")->isChecked();
  c.RadioButton3 = Radio(w, "RadioButton3")->isChecked();
  c.CheckBox1 = CheckBox(w, "CheckBox1")->isChecked();
  c.CheckBox2 = CheckBox(w, "CheckBox2")->isChecked();
  c.CheckBox3 = CheckBox(w, "CheckBox3")->isChecked();
  c.CheckBox4 = CheckBox(w, "CheckBox4")->isChecked();
  c.CheckBox6 = CheckBox(w, "CheckBox6")->isChecked();
  // -1 says that the style's unit has no row and the user chose none, so the row on show must not
  // be taken for the unit.
  c.PopupMenu1 = d_.unitKept_ ? -1 : PopupOf(w, "PopupMenu1")->currentIndex();
  c.PopupMenu2 = PopupOf(w, "PopupMenu2")->currentIndex();
  c.PopupFraction = PopupOf(w, "PopupFraction")->currentIndex();
  c.PopupUnitAngle = PopupOf(w, "PopupUnitAngle")->currentIndex();
  c.PopupAccurAngle = PopupOf(w, "PopupAccurAngle")->currentIndex();
  c.PopupPositionText = PopupOf(w, "PopupPositionText")->currentIndex();
  QComboBox* fonts = PopupOf(w, "PopupMenu3");
  // An empty name means that the font was not changed. This keeps a style's font that is not in
  // the list from being replaced by whatever the popup shows.
  c.PopupMenu3 = fonts->currentIndex() >= 0 && fonts->currentIndex() != d_.fontRowShown_
                     ? fonts->currentText()
                     : QString();
  for (int i = 0; i < 3; ++i)
    c.BevelButtonStyle[i] = Find<bevelButtonReplacement>(w, kStyleNames[i])->Value();
}

// The window class is defined in this source alone, so the pairing with its dialog has to be made
// here.
void DialogWindows::Install_DialogPrefCotes() {
  PromptWindow::Install<DialogPrefCotesWindow, DialogPrefCotes>();
}
