#include "dialogs/DialogSelectByCriteria.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <functional>

#include "core/Attribut_Palette.h"
#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/Module1_ColorMenu.h"
#include "core/Module1_Colors.h"
#include "core/Translation.h"
#include "dialogs/PromptControls.h"
#include "document/DialogFontSize.h"
#include "document/Text_Palette.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

namespace {

// A colour swatch: its colour pair framed in black; a click while enabled
// pops the colour menu up.
class ColourSwatch : public QWidget {
 public:
  ColourSwatch(QWidget* parent, std::int64_t& index, QString& hex)
      : QWidget(parent), index_(index), hex_(hex) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(0, 0, width() - 1, height() - 1);
    QColor c;
    if (index_ >= 0 && index_ <= 255 && index_ <= Module1::mColors.LastIndex()) {
      c = Module1::mColors[index_];
    } else {
      const unsigned v =
          hex_.mid(hex_.startsWith("&h", Qt::CaseInsensitive) ? 2 : 0).toUInt(nullptr, 16);
      c = QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    p.fillRect(1, 1, width() - 2, height() - 2, c);
  }
  void mousePressEvent(QMouseEvent*) override {
    // "Other..." has no chooser here: the pair stays as it was.
    if (Module1::menuChooseColor(index_, hex_) == Module1::ColorChoice::Chosen) update();
  }

 private:
  std::int64_t& index_;
  QString& hex_;
};

// The ten kind boxes, in the order of the group.
constexpr int kKindBoxes[10] = {1, 2, 3, 4, 5, 14, 8, 6, 7, 15};

QString Numbered(const char* prefix, int n) { return QString(prefix) + QString::number(n); }
QCheckBox* Box(const QDialog& w, int n) {
  return PromptControls::CheckBox(w, Numbered("CheckBox", n).toUtf8().constData());
}
QRadioButton* RadioN(const QDialog& w, int n) {
  return PromptControls::Radio(w, Numbered("RadioButton", n).toUtf8().constData());
}
QComboBox* Popup(const QDialog& w, const char* name) {
  return PromptControls::Find<QComboBox>(w, name);
}

}  // namespace

DialogSelectSpecial::DialogSelectSpecial()
    : ModalPrompt({.name = "DialogSelectSpecial",
                   .title = Translation::dc_SelectSpecial(),
                   .size = {400, 395},
                   .minimizeButton = false,
                   .opening = {Step::CentreOnScreen, Step::ExchangeButtons, Step::AdaptPopups,
                               Step::Scale, Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {76, 360, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {261, 360, 70, 20}}) {
  PopupMenu2Rows = {"9", "10", "12", "14", "18", "20", "24", "36", "42", "..."};
}

void DialogSelectSpecial::CreateControls(QDialog& window) {
  using namespace PromptControls;
  using namespace Translation;
  window_ = &window;
  QGroupBox* kinds = PromptControls::AddGroup(window, "GroupBox1", dc_CObject(), {13, 6, 125, 337});
  PromptControls::AddRadio(*kinds, "RadioButton1", dc_All(), {20, 27, 110, 20});
  PromptControls::AddRadio(*kinds, "RadioButton2", dc_Some(), {20, 50, 110, 20});
  PromptControls::AddRadio(*kinds, "RadioButton3", dc_Aucun(), {20, 73, 110, 20});
  const std::pair<int, QString> kindBoxes[10] = {
      {1, dc_Line()}, {2, dc_Rect()}, {3, dc_RRect()}, {4, dc_Oval()},     {5, dc_Polygon()},
      {14, "Spline"}, {8, dc_Arc()},  {6, dc_Text()},  {7, dc_BTexture()}, {15, dc_AGroup()}};
  for (int k = 0; k < 10; ++k)
    PromptControls::AddCheckBox(*kinds,
                                Numbered("CheckBox", kindBoxes[k].first).toUtf8().constData(),
                                kindBoxes[k].second, {20, 104 + 23 * k, 110, 20});

  QGroupBox* attributes =
      PromptControls::AddGroup(window, "GroupBox2", dc_Attributs2(), {147, 6, 242, 195});
  QLineEdit* size = PromptControls::AddField(*attributes, "EditField1", {264, 25, 40, 22});
  PromptControls::BlackOnWhite(size);
  auto* pen = new ColourSwatch(attributes, LColor, LhexColor);
  pen->setObjectName("Canvas1");
  PromptControls::Place(pen, {268, 53, 25, 12});
  auto* fill = new ColourSwatch(attributes, FColor, FhexColor);
  fill->setObjectName("Canvas2");
  PromptControls::Place(fill, {268, 72, 25, 21});
  PromptControls::AddCheckBox(*attributes, "CheckBox9", dc_Pensize(), {154, 26, 108, 20});
  PromptControls::AddCheckBox(*attributes, "CheckBox10", dc_Pencolor(), {154, 51, 108, 20});
  PromptControls::AddCheckBox(*attributes, "CheckBox11", dc_CouleurFond(), {154, 76, 108, 20});
  PromptControls::AddCheckBox(*attributes, "CheckBox12", dc_Font(), {154, 101, 98, 20});
  PromptControls::AddCheckBox(*attributes, "CheckBox13", dc_Size(), {154, 126, 98, 20});
  auto* fonts = new QComboBox(attributes);
  fonts->setObjectName("PopupMenu1");
  PromptControls::Place(fonts, {256, 100, 117, 26});
  auto* sizes = new QComboBox(attributes);
  sizes->setObjectName("PopupMenu2");
  sizes->addItems(PopupMenu2Rows);
  PromptControls::Place(sizes, {256, 125, 117, 26});
  PromptControls::AddCheckBox(*attributes, "CheckBox16", dc_Dash(), {154, 151, 98, 20});
  PromptControls::AddRadio(*attributes, "RadioButton8", dc_yes(), {257, 152, 50, 20})
      ->setChecked(true);
  PromptControls::AddRadio(*attributes, "RadioButton9", dc_No(), {319, 152, 49, 20});
  PromptControls::AddCheckBox(*attributes, "CheckBox17", dc_LongObjet(), {154, 176, 229, 20});

  QGroupBox* method =
      PromptControls::AddGroup(window, "GroupBox3", dc_Method(), {147, 210, 242, 133});
  QGroupBox* mode =
      PromptControls::AddGroup(*method, "GroupBox5", QString(QChar(0xA0)), {153, 276, 230, 62});
  PromptControls::AddRadio(*mode, "RadioButton6", dc_Deselectallbefore(), {162, 295, 178, 20});
  PromptControls::AddRadio(*mode, "RadioButton7", dc_Addtoselection(), {162, 315, 178, 20});
  QGroupBox* scope =
      PromptControls::AddGroup(*method, "GroupBox4", QString(QChar(0xA0)), {153, 219, 230, 62});
  PromptControls::AddRadio(*scope, "RadioButton4", dc_Allobjects(), {162, 237, 178, 20});
  PromptControls::AddRadio(*scope, "RadioButton5", dc_Withmouse(), {162, 259, 178, 20});

  // All and None set the ten boxes; the boxes' own handlers stay quiet
  // meanwhile, and otherwise turn Some on.
  auto setAll = [this, &window](bool on) {
    Fl_ManuelUpdate = false;
    for (int k : kKindBoxes) Box(window, k)->setChecked(on);
    Fl_ManuelUpdate = true;
  };
  QObject::connect(RadioN(window, 1), &QRadioButton::toggled, &window, [this, setAll](bool on) {
    if (on) setAll(true);
    Fl_ManuelUpdate = true;
  });
  QObject::connect(RadioN(window, 3), &QRadioButton::toggled, &window, [this, setAll](bool on) {
    if (on) setAll(false);
    Fl_ManuelUpdate = true;
  });
  for (int k : kKindBoxes)
    QObject::connect(Box(window, k), &QCheckBox::toggled, &window, [this, &window](bool on) {
      if (!Fl_ManuelUpdate) return;
      if ((on && RadioN(window, 3)->isChecked()) || (!on && RadioN(window, 1)->isChecked()))
        RadioN(window, 2)->setChecked(true);
    });
  // Each criterion box enables its value controls.
  const std::pair<int, std::vector<QWidget*>> criteria[] = {
      {9, {size}},   {10, {pen}},   {11, {fill}},
      {12, {fonts}}, {13, {sizes}}, {16, {RadioN(window, 8), RadioN(window, 9)}}};
  for (const auto& [n, controls] : criteria)
    QObject::connect(Box(window, n), &QCheckBox::toggled, &window, [controls = controls](bool on) {
      for (QWidget* c : controls) c->setEnabled(on);
    });
  // Only a row the user picks is a choice of size.
  QObject::connect(sizes, &QComboBox::activated, &window, [this](int row) {
    Guarded("DialogSelectSpecial:PopupMenu2.SelectionChanged",
            [&] { PopupMenu2_SelectionChanged(row); });
  });
}

void DialogSelectSpecial::PopupMenu2_SelectionChanged(int row) {
  const int last = static_cast<int>(PopupMenu2Rows.size()) - 1;
  if (row < 0 || row > last) return;
  if (row != last) {
    LTextSize = Numbers::ToInt64(Numbers::Val(PopupMenu2Rows[row]));
    PopupMenu2Rows[last] = Translation::dc_MOther();
    PopupMenu2 = row;
  } else {
    DialogFontSize prompt;
    const WDessin* front = Module1::Activ_FDessin;
    const Data_Cote* cote = front ? front->file.w_Data_Cote.get() : Module1::g_Data_Cote.get();
    prompt.EditField1 = QString::number(cote ? cote->Cote_TextSize : 0);
    prompt.Fl_FontSize = false;
    prompt.ShowModal();
    if (prompt.isOK) {
      LTextSize = Numbers::ToInt64(prompt.Value());
      PopupMenu2Rows[last] = Translation::dc_MOther() + QString::number(LTextSize);
    }
    PopupMenu2 = last;
  }
  if (window_) {
    QComboBox* sizes = Popup(*window_, "PopupMenu2");
    sizes->setItemText(last, PopupMenu2Rows[last]);
    sizes->setCurrentIndex(PopupMenu2);
  }
}

void DialogSelectSpecial::Event_Opening_Own(QDialog& window) {
  if (!opened_) {
    opened_ = true;
    Opening(window);
  } else {
    Show(window);
  }
}

void DialogSelectSpecial::Opening(QDialog& window) {
  using namespace PromptControls;
  QComboBox* fonts = Popup(window, "PopupMenu1");
  fonts->addItems(Module1::fontFNamesAvailable);
  if (const Attribut_Palette* a = Module1::mAttribut_Palette) {
    LColor = a->LColor;
    FColor = a->FColor;
    LhexColor = a->hexColorLine;
    FhexColor = a->hexColorBack;
    LPSize = a->LSize;
  }
  if (const Text_Palette* t = Module1::mText_Palette) {
    LTextSize = Numbers::ToInt64(t->TPSize);
    LTextFont = t->TPFont;
  } else {
    // Without the palette: the default text size and the first font.
    LTextSize = 12;
    LTextFont = Module1::fontFNamesAvailable.value(0);
  }
  RadioN(window, 1)->setChecked(true);
  openingPenSize_ = Numbers::ShowLocal(LPSize, 6);
  Field(window, "EditField1")->setText(openingPenSize_);
  Field(window, "EditField1")->setEnabled(false);
  Find<QWidget>(window, "Canvas1")->setEnabled(false);
  Find<QWidget>(window, "Canvas2")->setEnabled(false);
  RadioN(window, 4)->setChecked(true);
  RadioN(window, 6)->setChecked(true);
  Popup(window, "PopupMenu2")->setEnabled(false);
  fonts->setEnabled(false);
  RadioN(window, 8)->setEnabled(false);
  RadioN(window, 9)->setEnabled(false);
  IsOk = true;
  fonts->setCurrentIndex(-1);
  for (int i = 0; i < fonts->count(); ++i)
    if (fonts->itemText(i).toLower() == LTextFont.toLower()) {
      fonts->setCurrentIndex(i);
      break;
    }
  const int other = 9;
  PopupMenu2Rows[other] = "...";
  PopupMenu2 = -1;
  for (int i = 0; i <= 8 && i <= Module1::Tab_TSize.LastIndex(); ++i)
    if (LTextSize == Module1::Tab_TSize[i]) {
      PopupMenu2 = i;
      break;
    }
  if (PopupMenu2 < 0) {
    PopupMenu2Rows[other] = QString::number(LTextSize) + "...";
    PopupMenu2 = other;
  }
  QComboBox* sizes = Popup(window, "PopupMenu2");
  sizes->setItemText(other, PopupMenu2Rows[other]);
  sizes->setCurrentIndex(PopupMenu2);
}

// A prompt kept for a pending pick shows again as it was left.
void DialogSelectSpecial::Show(QDialog& window) {
  using namespace PromptControls;
  QComboBox* fonts = Popup(window, "PopupMenu1");
  fonts->addItems(Module1::fontFNamesAvailable);
  fonts->setCurrentIndex(PopupMenu1);
  QComboBox* sizes = Popup(window, "PopupMenu2");
  for (int i = 0; i < sizes->count() && i < PopupMenu2Rows.size(); ++i)
    sizes->setItemText(i, PopupMenu2Rows[i]);
  sizes->setCurrentIndex(PopupMenu2);
  Fl_ManuelUpdate = false;
  for (int n = 1; n <= 9; ++n)
    if (RadioButton[static_cast<std::size_t>(n)]) RadioN(window, n)->setChecked(true);
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
    Box(window, n)->setChecked(CheckBox[static_cast<std::size_t>(n)]);
  Fl_ManuelUpdate = true;
  Field(window, "EditField1")->setText(EditField1);
  Field(window, "EditField1")->setEnabled(CheckBox[9]);
  Find<QWidget>(window, "Canvas1")->setEnabled(CheckBox[10]);
  Find<QWidget>(window, "Canvas2")->setEnabled(CheckBox[11]);
  fonts->setEnabled(CheckBox[12]);
  sizes->setEnabled(CheckBox[13]);
  RadioN(window, 8)->setEnabled(CheckBox[16]);
  RadioN(window, 9)->setEnabled(CheckBox[16]);
}

void DialogSelectSpecial::ReadControls(const QDialog& window) {
  for (int n = 1; n <= 9; ++n)
    RadioButton[static_cast<std::size_t>(n)] = RadioN(window, n)->isChecked();
  for (int n = 1; n <= 17; ++n) CheckBox[static_cast<std::size_t>(n)] = Box(window, n)->isChecked();
  EditField1 = PromptControls::Field(window, "EditField1")->text();
  PopupMenu1 = Popup(window, "PopupMenu1")->currentIndex();
  PopupMenu2 = Popup(window, "PopupMenu2")->currentIndex();
}

SelectSpecialCriteria DialogSelectSpecial::Criteria() const {
  SelectSpecialCriteria c;
  c.WithMouse = RadioButton[5];
  c.Line = CheckBox[1];
  c.Rect = CheckBox[2];
  c.RRect = CheckBox[3];
  c.Oval = CheckBox[4];
  c.Polygon = CheckBox[5];
  c.Text = CheckBox[6];
  c.Texture = CheckBox[7];
  c.Arc = CheckBox[8];
  c.Spline = CheckBox[14];
  c.Group = CheckBox[15];
  c.PenSizeOn = CheckBox[9];
  c.PenSize = EditField1;
  // The opening's text is a rounded form of the width: while it stands,
  // the width itself is the criterion.
  c.PenSizeAsOpened = EditField1 == openingPenSize_;
  c.LPSize = LPSize;
  c.PenColorOn = CheckBox[10];
  c.LColor = LColor;
  c.BackColorOn = CheckBox[11];
  c.FColor = FColor;
  c.DashOn = CheckBox[16];
  c.Dashed = RadioButton[8];
  c.ZeroLengthOn = CheckBox[17];
  c.FontOn = CheckBox[12];
  if (PopupMenu1 >= 0 && PopupMenu1 < Module1::fontFNamesAvailable.size())
    c.Font = Module1::fontFNamesAvailable[PopupMenu1];
  c.SizeOn = CheckBox[13];
  c.LTextSize = LTextSize;
  return c;
}
