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
#include "dialogs/DialogAngleUnit.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "tools/HatchSwatch.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

constexpr double HatchPi = 3.141592653589793;

const THachure* HatchEntry(std::int64_t i) {
  if (i < 0 || i > Module1::Tab_Hachure.LastIndex()) return nullptr;
  const Ref<THachure>& h = Module1::Tab_Hachure[i];
  return h ? &*h : nullptr;
}

}  // namespace

// --- State and rules ---------------------------------------------------------------

void DialogHachure::LoadEntry(std::int64_t i) {
  const THachure* h = HatchEntry(i);
  Angle1 = h ? h->Angle1 : 0;
  Space1 = h ? h->Space1 : 0;
  Space2 = h ? h->Space2 : 0;
  Angle2 = h ? h->Angle2 : 0;
  Space3 = h ? h->Space3 : 0;
  Space4 = h ? h->Space4 : 0;
}

QString DialogHachure::ShowAngle(double degrees) const {
  const double v = degrees * Coef_UAngle;
  return SUnite_angle > 1 ? Module1::rtoa(v, 1, false) : Numbers::ShowLocal(v);
}

double DialogHachure::ReadAngle(const QString& text) const {
  const double radians = Numbers::ValTyped(text) / Coef_UAngle * HatchPi / 180;
  // Hatch lines have no direction: the folded angle draws the same lines.
  return std::atan(std::tan(radians));
}

double DialogHachure::ScaleFactor() const {
  const double k = Numbers::ValTyped(TextField4);
  return k > 0 ? k : 1;
}

void DialogHachure::WriteValueFields() {
  EditField1 = ShowAngle(Angle1);
  TextField1 = ShowAngle(Angle2);
  EditField2 = Numbers::ShowLocal(Space1);
  EditField3 = Numbers::ShowLocal(Space2);
  TextField2 = Numbers::ShowLocal(Space3);
  TextField3 = Numbers::ShowLocal(Space4);
}

void DialogHachure::ReadFields(double k) {
  Angle1 = ReadAngle(EditField1);
  Space1 = Numbers::ValTyped(EditField2) * k;
  Space2 = Numbers::ValTyped(EditField3) * k;
  Module1::Epaisseur_Hachure = Numbers::ValTyped(EditField4);
  Angle2 = ReadAngle(TextField1);
  Space3 = Numbers::ValTyped(TextField2) * k;
  Space4 = Numbers::ValTyped(TextField3) * k;
}

void DialogHachure::Event_Opening() {
  Filling = true;
  EditMode = Module1::fl_EditHT;
  PushButton1_Caption = EditMode ? Translation::dc_Apply() : Translation::dc_OKButton();
  PushButton3_Caption = EditMode ? Translation::dc_Close() : Translation::dc_CancelButton();
  Scale_Visible = !EditMode;
  SUnite_angle = DialogAngleUnit::Current();
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  LoadEntry(0);
  Selected = 0;
  IsOK = false;
  Ended = false;
  EditField2 = Numbers::ShowLocal(Space1);
  EditField3 = Numbers::ShowLocal(Space2);
  TextField2 = Numbers::ShowLocal(Space3);
  TextField3 = Numbers::ShowLocal(Space4);
  EditField4 = Numbers::ShowLocal(Module1::Epaisseur_Hachure);
  Filling = false;
}

void DialogHachure::Event_Activated() {
  Filling = true;
  Label10 = Module1::string_Unite_Angle(SUnite_angle);
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  LoadEntry(Selected);
  WriteValueFields();
  Filling = false;
}

void DialogHachure::CTab_H_MouseDown(std::int64_t i) {
  if (i < 0 || i >= Count) return;
  Selected = i;
  LoadEntry(i);
  WriteValueFields();
}

void DialogHachure::CTab_H_DoublePressed(std::int64_t) {
  if (EditMode) return;
  ReadFields(1);
  IsOK = true;
  Ended = true;
}

void DialogHachure::PushButton1_Pressed() {
  if (!EditMode) {
    ReadFields(ScaleFactor());
    IsOK = true;
    Ended = true;
    return;
  }
  ReadFields(1);
  if (Selected < 0 || Selected > Module1::Tab_Hachure.LastIndex()) return;
  Ref<THachure>& h = Module1::Tab_Hachure[Selected];
  if (!h) h = Ref<THachure>::make();
  // The entry is changed in place: whoever holds it sees the new values.
  h->Angle1 = Angle1 * 180 / HatchPi;
  h->Space1 = Space1;
  h->Space2 = Space2;
  h->Angle2 = Angle2 * 180 / HatchPi;
  h->Space3 = Space3;
  h->Space4 = Space4;
}

void DialogHachure::PushButton3_Pressed() {
  IsOK = false;
  Ended = true;
}

// --- Painting ----------------------------------------------------------------------

void DialogHachure::Canvas1_Paint(Graphics& g) const {
  if (Filling) return;
  const double k = ScaleFactor();
  // The typed width is handed to the painter: the application's width only
  // changes when the user takes the values.
  Module1::Hachure_Canvas(g, Numbers::ToInt(2 * g.Width() - 1), Numbers::ToInt(2 * g.Height() - 1),
                          ReadAngle(EditField1), 2 * k * Numbers::ValTyped(EditField2),
                          2 * k * Numbers::ValTyped(EditField3), ReadAngle(TextField1),
                          2 * k * Numbers::ValTyped(TextField2),
                          2 * k * Numbers::ValTyped(TextField3), false,
                          Numbers::ValTyped(EditField4));
}

void DialogHachure::CTab_H_Paint(Graphics& g, std::int64_t i) const {
  const THachure* h = HatchEntry(i);
  if (!h) return;
  Module1::Hachure_Canvas(g, Numbers::ToInt(2 * g.Width() - 1), Numbers::ToInt(2 * g.Height() - 1),
                          h->Angle1 * HatchPi / 180, 2 * h->Space1, 2 * h->Space2,
                          h->Angle2 * HatchPi / 180, 2 * h->Space3, 2 * h->Space4, i == Selected,
                          1);
}

// --- The window --------------------------------------------------------------------

namespace {

// The preview and the swatches: areas the dialog paints itself, which never
// take the keyboard focus.
class HatchPaintArea : public QWidget {
 public:
  explicit HatchPaintArea(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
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
    e->accept();
    if (press) Guarded("DialogHachure:CTab_H.MouseDown", [&] { press(); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    e->accept();
    if (doublePress) Guarded("DialogHachure:CTab_H.DoublePressed", [&] { doublePress(); });
  }
};

class HatchWindow : public QDialog {
 public:
  std::function<void()> activated;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && activated)
      Guarded("DialogHachure:Activated", [&] { activated(); });
    if (e->type() == QEvent::Enter) setCursor(Qt::ArrowCursor);
    return QDialog::event(e);
  }
};

}  // namespace

void DialogHachure::ShowModal() {
  Event_Opening();
  HatchWindow box;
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
  preview->paint = [this](Graphics& g) { Canvas1_Paint(g); };

  // The two buttons stand exchanged: the default button on the right.
  auto* ok = new QPushButton(PushButton1_Caption, &box);
  ok->setObjectName("PushButton1");
  ok->setGeometry(395, 136, 70, 20);
  ok->setDefault(true);
  auto* cancel = new QPushButton(PushButton3_Caption, &box);
  cancel->setObjectName("PushButton3");
  cancel->setGeometry(312, 136, 70, 20);
  cancel->setAutoDefault(false);

  auto label = [&](const char* name, const QString& text, int x, int y, int w, bool right) {
    auto* l = new QLabel(text, &box);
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
  QLabel* unit = label("Label10", Label10, 477, 10, 44, false);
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
  scaleLabel->setVisible(Scale_Visible);
  t4->setVisible(Scale_Visible);
  auto* dbl = new QCheckBox(Translation::dc_Double(), &box);
  dbl->setObjectName("CheckBox1");
  dbl->setGeometry(265, 113, 88, 20);
  dbl->setEnabled(false);
  dbl->setVisible(false);

  std::array<HatchPaintArea*, Count> swatches{};
  for (int i = 0; i < Count; ++i) {
    auto* sw = new HatchPaintArea(&box);
    sw->setObjectName("CTab_H");
    sw->setProperty("index", i);
    sw->setGeometry(7 + 30 * (i % 4), 8 + 30 * (i / 4), 30, 30);
    sw->paintOrigin = "DialogHachure:CTab_H.Paint";
    sw->paint = [this, i](Graphics& g) { CTab_H_Paint(g, i); };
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

  const std::array<std::pair<QLineEdit*, QString*>, 8> fields{{{e1, &EditField1},
                                                               {e2, &EditField2},
                                                               {e3, &EditField3},
                                                               {e4, &EditField4},
                                                               {t1, &TextField1},
                                                               {t2, &TextField2},
                                                               {t3, &TextField3},
                                                               {t4, &TextField4}}};
  // The window shows the object's texts after every change it rules on.
  auto mirror = [&] {
    for (const auto& [edit, text] : fields)
      if (edit->text() != *text) edit->setText(*text);
    unit->setText(Label10);
  };
  for (const auto& [edit, text] : fields) {
    QString* target = text;
    QObject::connect(edit, &QLineEdit::textChanged, &box, [target, preview](const QString& t) {
      *target = t;
      preview->update();
    });
  }

  box.activated = [&] {
    Event_Activated();
    mirror();
    preview->update();
  };
  for (int i = 0; i < Count; ++i) {
    swatches[i]->press = [&, i] {
      const std::int64_t old = Selected;
      CTab_H_MouseDown(i);
      mirror();
      if (old >= 0 && old < Count) swatches[old]->update();
      swatches[i]->update();
    };
    swatches[i]->doublePress = [&, i] {
      CTab_H_DoublePressed(i);
      if (Ended) box.accept();
    };
  }
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("DialogHachure:PushButton1.Pressed", [&] {
                     PushButton1_Pressed();
                     if (Ended) {
                       box.accept();
                     } else if (Selected >= 0 && Selected < Count) {
                       swatches[Selected]->update();
                     }
                   }));
  QObject::connect(cancel, &QPushButton::clicked, &box,
                   GuardedSlot("DialogHachure:PushButton3.Pressed", [&] {
                     PushButton3_Pressed();
                     box.reject();
                   }));

  Module1::Adap_SizeUI(&box);
  // A window that is never activated (off screen, or answered by a script)
  // still shows the current entry.
  Event_Activated();
  mirror();
  // The unit names end the rows at the window's right edge: a font wider
  // than the one the layout was made for, or a longer translation, widens
  // the window rather than cutting them off.
  int unitsRight = box.width();
  for (QLabel* l : {unit, pixels1, pixels2, pixels3}) {
    const int right = l->x() + l->fontMetrics().horizontalAdvance(l->text()) + 3;
    l->resize(std::max(l->width(), right - l->x()), l->height());
    unitsRight = std::max(unitsRight, right);
  }
  box.resize(unitsRight, box.height());
  // Not resizable, at the size of the interface scale.
  box.setFixedSize(box.size());
  // Whatever else closes the window (Escape, the window manager) is a Cancel.
  if (Services::instance().RunModal(box) != QDialog::Accepted || !IsOK) PushButton3_Pressed();
}
