#include "document/DialogPTTA.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "dialogs/OptionCanvas.h"
#include "dialogs/OptionControls.h"
#include "dialogs/SizePopup.h"
#include "document/DialogFontSize.h"
#include "objects/ArrowDrawing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"

namespace {

QColor LeaderInk() { return Module1::g_IsDarkMode ? Module1::white : Module1::black; }

// The spline leader of Canvas2, from its shoulder down to its tip.
const std::vector<QPointF>& SplineLeader() {
  static const std::vector<QPointF> points = {
      {19, 2},       {14.41, 3.44}, {12.29, 4.93}, {10.99, 6.75}, {10.23, 8.93}, {9.8, 11.64},
      {9.31, 19.09}, {8.92, 22.34}, {8.01, 25.25}, {6.33, 27.43}, {4.12, 28.78}, {0, 30}};
  return points;
}

bool SplineTool() {
  return Module1::mTools_Palette && Module1::mTools_Palette->Tool_Selected == Tool::TextWithSpline;
}

}  // namespace

DialogPTTA::DialogPTTA()
    : OptionDialog(Frame{.name = "DialogPTTA",
                         .size = QSize(232, 260),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(23, 230, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(139, 230, 70, 20)}),
      spline_(SplineTool()) {
  Title = spline_ ? Translation::dc_Textwithspline() : Translation::dc_Textwithline();
}

void DialogPTTA::PaintType(Graphics& g, int type, bool spline, double c) {
  g.SetColor(LeaderInk());
  // Canvas1 draws Canvas2's strokes moved by (3, 8), its shoulder shorter.
  const double dx = type == 1 ? 3 : 0;
  const double dy = type == 1 ? 8 : 0;
  const double end = type == 1 ? 43 : 52;
  auto line = [&](double x1, double y1, double x2, double y2) {
    g.DrawLine((x1 + dx) * c, (y1 + dy) * c, (x2 + dx) * c, (y2 + dy) * c);
  };
  if (!spline) {
    g.DrawLine((13 + dx) * c, (2 + dy) * c, end * c, (2 + dy) * c);
    line(12, 2, 0, 30);
    line(0, 20, 0, 30);
    line(8, 24, 0, 30);
    return;
  }
  g.DrawLine((19 + dx) * c, (2 + dy) * c, end * c, (2 + dy) * c);
  const std::vector<QPointF>& p = SplineLeader();
  for (std::size_t i = 1; i < p.size(); ++i) line(p[i - 1].x(), p[i - 1].y(), p[i].x(), p[i].y());
  line(0, 30, 6.56, 22.45);
  line(0, 30, 9.98, 29.3);
}

void DialogPTTA::PaintArrow(Graphics& g, const TArrow& head, double w, double h, double c) {
  g.SetColor(LeaderInk());
  g.DrawLine(10 * c, h / 2, w - 10 * c, h / 2);
  ArrowDrawing::Draw_Arrow(head, &g, 10 * c, h / 2, 1, 0, 1, 7, QString(), 100);
}

void DialogPTTA::CreateControls(QDialog& w) {
  using OptionControls::BlackOnWhite;
  using OptionControls::Place;
  auto* type = Place(new QGroupBox("Type : ", &w), "GroupBox1", QPoint(), {13, 9, 207, 73});
  auto label = [&](QWidget* parent, const char* name, const QString& text, QRect bounds,
                   Qt::Alignment a) {
    auto* l =
        Place(new QLabel(text, parent), name, parent == &w ? QPoint() : parent->pos(), bounds);
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
  };
  label(type, "Label1", Translation::dc_Text(), {90, 33, 28, 20}, Qt::AlignLeft);
  label(type, "Label2", Translation::dc_Text(), {177, 26, 28, 20}, Qt::AlignRight);
  auto* choice = new QButtonGroup(&w);
  for (auto [name, left] : {std::pair{"RadioButton1", 22}, std::pair{"RadioButton2", 132}}) {
    auto* b = Place(new QRadioButton(type), name, type->pos(), {left, 44, 20, 20});
    KeepSystemFontSize(b);
    QFont f = b->font();
    f.setPixelSize(10);
    b->setFont(f);
    choice->addButton(b);
  }
  Place(new OptionCanvas(type, "DialogPTTA", "Canvas2",
                         [this](Graphics& g) { PaintType(g, 2, spline_, Module1::coef_DimUI); }),
        "Canvas2", type->pos(), {152, 41, 54, 37});
  Place(new OptionCanvas(type, "DialogPTTA", "Canvas1",
                         [this](Graphics& g) { PaintType(g, 1, spline_, Module1::coef_DimUI); }),
        "Canvas1", type->pos(), {42, 33, 48, 45});
  label(&w, "Label9", Translation::dc_Font(), {13, 91, 69, 20}, Qt::AlignRight);
  Place(new QComboBox(&w), "PopupMenu3", QPoint(), {89, 90, 90, 26});
  label(&w, "Label10", Translation::dc_Size(), {13, 121, 69, 20}, Qt::AlignRight);
  auto* size = Place(new QComboBox(&w), "PopupMenu4", QPoint(), {89, 120, 90, 26});
  size->addItems(
      {Translation::dc_n9(), "10", "12", "14", "18", "20", "24", "36", Translation::dc_MOther()});
  size->setCurrentIndex(0);
  label(&w, "Label11", Translation::dc_Lines(), {13, 151, 69, 20}, Qt::AlignRight);
  BlackOnWhite(Place(new QLineEdit(&w), "EditField4", QPoint(), {89, 150, 50, 22}), true);
  label(&w, "Label12", "pixel", {143, 151, 48, 20}, Qt::AlignLeft);
  auto* arrows =
      Place(new QGroupBox(Translation::dc_MArrows(), &w), "GroupBox2", QPoint(), {77, 178, 80, 42});
  Place(new OptionCanvas(
            arrows, "DialogPTTA", "CArrows",
            [this](Graphics& g) {
              if (L_PTTA_Fleche)
                PaintArrow(g, *L_PTTA_Fleche, g.Width(), g.Height(), Module1::coef_DimUI);
            },
            [this](QWidget& canvas) { CArrows_MouseDown(canvas); }),
        "CArrows", arrows->pos(), {83, 195, 66, 20});

  // A row chosen anew reaches the handler as a change; the custom row
  // chosen again, which changes nothing, asks for another size all the
  // same. A choice the change already answered is not asked twice.
  QObject::connect(size, &QComboBox::currentIndexChanged, &w,
                   GuardedSlot("DialogPTTA:PopupMenu4.SelectionChanged",
                               [this, size] { PopupMenu4_SelectionChanged(*size); }));
  QObject::connect(size, &QComboBox::activated, &w,
                   GuardedSlot("DialogPTTA:PopupMenu4.SelectionChanged", [this, size](int row) {
                     const bool answered = sizeAsked_;
                     sizeAsked_ = false;
                     if (!answered && row == size->count() - 1) PopupMenu4_SelectionChanged(*size);
                   }));
}

void DialogPTTA::Opening_Own(QDialog& w, int n) {
  switch (n) {
    case 0:
      // A working copy: the stored head changes only on OK.
      L_PTTA_Fleche = Ref<TArrow>::make();
      if (Module1::PTTA_Fleche) L_PTTA_Fleche->Affecte_avec(Module1::PTTA_Fleche);
      break;
    case 1:
      if (auto* fonts = w.findChild<QComboBox*>("PopupMenu3"))
        fonts->addItems(Module1::fontFNamesAvailable);
      w.setWindowTitle(Title);
      break;
    default: Affiche_Donnees(w); break;
  }
}

void DialogPTTA::Affiche_Donnees(QDialog& w) {
  auto* width = w.findChild<QLineEdit*>("EditField4");
  width->setText(Numbers::ShowLocal(Module1::PTTA_LineSize));
  width->selectAll();
  width->setFocus();
  w.findChild<QRadioButton*>(Module1::PTTA_Type == 1 ? "RadioButton1" : "RadioButton2")
      ->setChecked(true);
  auto* fonts = w.findChild<QComboBox*>("PopupMenu3");
  int font = fonts->count() > 0 ? 0 : -1;
  for (int r = 0; r < fonts->count(); ++r)
    if (fonts->itemText(r) == Module1::PTTA_TextFont) {
      font = r;
      break;
    }
  fonts->setCurrentIndex(font);

  IsOK = false;
  auto* size = w.findChild<QComboBox*>("PopupMenu4");
  const int last = size->count() - 1;
  size->setCurrentIndex(last);
  for (int r = 0; r <= last; ++r)
    if (Numbers::Val(size->itemText(r)) == static_cast<double>(Module1::PTTA_TextSize)) {
      size->setCurrentIndex(r);
      break;
    }
  if (size->currentIndex() == last) {
    size->removeItem(last);
    size->addItem(Translation::dc_MOther() + QString::number(Module1::PTTA_TextSize));
    size->setCurrentIndex(last);
  }
  LTextSizePTTA = Module1::PTTA_TextSize;
  IsOK = true;
}

void DialogPTTA::PopupMenu4_SelectionChanged(QComboBox& popup) {
  if (!IsOK) return;
  // The prompt passes sizes up to its own limit; no leader text is written
  // that large.
  if (const std::optional<std::int64_t> size = SizePopup::Choose(
          popup, IsOK, Module1::PTTA_TextSize, sizeAsked_,
          [](std::int64_t v) { return std::clamp<std::int64_t>(v, 1, MaxTextSize); }))
    LTextSizePTTA = *size;
}

void DialogPTTA::CArrows_MouseDown(QWidget& canvas) {
  TArrow none;
  const QImage plain = ArrowDrawing::DoIcon2(none, true, false);
  QMenu menu;
  PopupMenu::UsePictureRows(menu, QSize(70, 20));
  auto row = [&](const QImage& icon, std::int64_t tag) {
    menu.addAction(QIcon(QPixmap::fromImage(icon)), QString())
        ->setData(QVariant::fromValue<qlonglong>(tag));
  };
  row(plain, -1);
  for (long i = 0; i <= 15; ++i) {
    const Ref<TArrow>& head = Module1::Tab_Fleche[i];
    row(head ? ArrowDrawing::DoIcon2(*head, true, false) : plain, i);
  }
  if (QAction* chosen = PopupMenu::Show(menu, QCursor::pos())) {
    const std::int64_t tag = chosen->data().toLongLong();
    if (tag < 0) {
      L_PTTA_Fleche->Type = 0;
    } else {
      const Ref<TArrow>& head = Module1::Tab_Fleche[static_cast<long>(tag)];
      if (head)
        L_PTTA_Fleche->Affecte_avec(head);
      else
        L_PTTA_Fleche->Affecte_avec(&none);
    }
  }
  canvas.update();
}

void DialogPTTA::ReadControls(const QDialog& w) {
  if (const auto* f = w.findChild<QLineEdit*>("EditField4")) EditField4 = f->text();
  RadioButton1 = IsChecked(w, "RadioButton1");
  if (const auto* fonts = w.findChild<QComboBox*>("PopupMenu3")) {
    PopupMenu3 = fonts->currentIndex();
    PopupMenu3Text = fonts->currentText();
  }
}

void DialogPTTA::PushButton1_Pressed() {
  IsOK = true;
  // A width that is no finite number, or a negative one, is a typing slip:
  // the stored width stays.
  const double width = Numbers::ValTyped(EditField4);
  if (std::isfinite(width) && width >= 0) Module1::PTTA_LineSize = width;
  Module1::PTTA_Type = RadioButton1 ? 1 : 2;
  // With no font to choose from, the stored font stays.
  if (PopupMenu3 >= 0) Module1::PTTA_TextFont = PopupMenu3Text;
  Module1::PTTA_TextSize = LTextSizePTTA;
  if (!Module1::PTTA_Fleche) Module1::PTTA_Fleche = Ref<TArrow>::make();
  Module1::PTTA_Fleche->Affecte_avec(L_PTTA_Fleche);
}
