/*
 * Builds and runs the window that edits the PTTA settings: type, font, text size, line width and
 * arrow head. CreateControls makes the controls, then Opening_Own prepares a working arrow head,
 * fills the font list and shows the current settings from Module1, in that order. Size and arrow
 * choices go into the dialog object as soon as they are made, while ReadControls collects the line
 * width, type and font. The flags IsOK and sizeAsked_, also kept in the dialog object, decide when
 * a change of the size pop-up counts as the user's choice.
 */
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
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionCanvas.h"
#include "dialogs/OptionControls.h"
#include "dialogs/OptionWindow.h"
#include "dialogs/SizePopup.h"
#include "document/DialogFontSize.h"
#include "objects/ArrowDrawing.h"
#include "platform/AsWritten.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"

// The window of DialogPTTA.
class DialogPTTAWindow final : public OptionWindow {
 public:
  explicit DialogPTTAWindow(DialogPTTA& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Opening_Own(QDialog& window, int n) override;
  void ReadControls(const QDialog& window) override;
  void Affiche_Donnees(QDialog& window);
  void PopupMenu4_SelectionChanged(QComboBox& popup);
  void CArrows_MouseDown(QWidget& canvas);

 private:
  DialogPTTA& d_;
};

void DialogPTTAWindow::CreateControls(QDialog& w) {
  using OptionControls::BlackOnWhite;
  using OptionControls::Place;
  auto* type = Place(new QGroupBox("Type: ", &w), "GroupBox1", QPoint(), {13, 9, 207, 73});
  // Bounds are written in window coordinates, so a child of a group box also passes the box's
  // position as origin: Label1 at x = 90 stands 77 inside the box at 13.
  auto label = [&](QWidget* parent, const char* name, const QString& text, QRect bounds,
                   Qt::Alignment a) {
    auto* l = Place(AsWritten::Label(text, parent), name, parent == &w ? QPoint() : parent->pos(),
                    bounds);
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
  };
  label(type, "Label1", Translation::dc_Text(), {90, 33, 28, 20}, Qt::AlignLeft);
  label(type, "Label2", Translation::dc_Text(), {177, 26, 28, 20}, Qt::AlignRight);
  // Makes the two radio buttons exclusive; the window owns the group as its parent.
  auto* choice = new QButtonGroup(&w);
  for (auto [name, left] : {std::pair{"RadioButton1", 22}, std::pair{"RadioButton2", 132}}) {
    auto* b = Place(new QRadioButton(type), name, type->pos(), {left, 44, 20, 20});
    OptionWindow::KeepSystemFontSize(b);
    QFont f = b->font();
    f.setPixelSize(10);
    b->setFont(f);
    choice->addButton(b);
  }
  // The painter reads the dialog object and the scale at each paint, so a changed value shows
  // after a mere update() of the canvas. The number passed to PaintType matches the radio button
  // beside the picture.
  Place(new OptionCanvas(
            type, "DialogPTTA", "Canvas2",
            [this](Graphics& g) { d_.PaintType(g, 2, d_.spline_, Module1::coef_DimUI); }),
        "Canvas2", type->pos(), {152, 41, 54, 37});
  Place(new OptionCanvas(
            type, "DialogPTTA", "Canvas1",
            [this](Graphics& g) { d_.PaintType(g, 1, d_.spline_, Module1::coef_DimUI); }),
        "Canvas1", type->pos(), {42, 33, 48, 45});
  label(&w, "Label9", Translation::dc_Font(), {13, 91, 69, 20}, Qt::AlignRight);
  Place(new QComboBox(&w), "PopupMenu3", QPoint(), {89, 90, 90, 26});
  label(&w, "Label10", Translation::dc_Size(), {13, 121, 69, 20}, Qt::AlignRight);
  auto* size = Place(new QComboBox(&w), "PopupMenu4", QPoint(), {89, 120, 90, 26});
  // The custom row has to stay last: the handlers below and Affiche_Donnees find it as count() -
  // 1, here row 8.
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
              // The working head exists only once opening step 0 has run; a paint before that
              // draws nothing.
              if (d_.L_PTTA_Fleche)
                d_.PaintArrow(g, *d_.L_PTTA_Fleche, g.Width(), g.Height(), Module1::coef_DimUI);
            },
            [this](QWidget& canvas) { CArrows_MouseDown(canvas); }),
        "CArrows", arrows->pos(), {83, 195, 66, 20});

  // A row chosen anew reaches the handler as a change; the custom row
  // chosen again, which changes nothing, asks for another size all the
  // same. A choice the change already answered is not asked twice.
  QObject::connect(size, &QComboBox::currentIndexChanged, &w,
                   GuardedSlot("DialogPTTA:PopupMenu4.SelectionChanged",
                               [this, size] { PopupMenu4_SelectionChanged(*size); }));
  // For a newly chosen row Qt emits currentIndexChanged before activated, so sizeAsked_ can tell
  // here whether that first signal has already led to a question. Choosing row 8 while it is
  // current emits activated alone, and the question is asked from here. The flag is cleared either
  // way, so that it cannot silence the next choice.
  QObject::connect(size, &QComboBox::activated, &w,
                   GuardedSlot("DialogPTTA:PopupMenu4.SelectionChanged", [this, size](int row) {
                     const bool answered = d_.sizeAsked_;
                     d_.sizeAsked_ = false;
                     if (!answered && row == size->count() - 1) PopupMenu4_SelectionChanged(*size);
                   }));
}

// The order of the steps matters: step 1 fills the font list before Affiche_Donnees selects a row
// in it.
void DialogPTTAWindow::Opening_Own(QDialog& w, int n) {
  switch (n) {
    case 0:
      // A working copy: the stored head changes only on OK.
      d_.L_PTTA_Fleche = Ref<TArrow>::make();
      // Without a stored head the working copy stays a newly made TArrow, so later code can use it
      // without a null check.
      if (Module1::PTTA_Fleche) d_.L_PTTA_Fleche->Affecte_avec(Module1::PTTA_Fleche);
      break;
    case 1:
      if (auto* fonts = w.findChild<QComboBox*>("PopupMenu3"))
        fonts->addItems(Module1::fontFNamesAvailable);
      w.setWindowTitle(d_.Title);
      break;
    default: Affiche_Donnees(w); break;
  }
}

void DialogPTTAWindow::Affiche_Donnees(QDialog& w) {
  auto* width = w.findChild<QLineEdit*>("EditField4");
  width->setText(Numbers::ShowLocal(Module1::PTTA_LineSize));
  width->selectAll();
  width->setFocus();
  // Every type other than 1 is shown as the second button.
  w.findChild<QRadioButton*>(Module1::PTTA_Type == 1 ? "RadioButton1" : "RadioButton2")
      ->setChecked(true);
  // The pop-up lists the font lists' rows in their order.
  auto* fonts = w.findChild<QComboBox*>("PopupMenu3");
  // Remembered so that ReadControls can tell an untouched font from a chosen one. A row past the
  // end of the list selects nothing, and the index -1 is then read back as untouched too.
  d_.fontRowShown_ = static_cast<int>(Module1::FontListRow(Module1::PTTA_TextFont));
  fonts->setCurrentIndex(d_.fontRowShown_ < fonts->count() ? d_.fontRowShown_ : -1);

  // While IsOK is false PopupMenu4_SelectionChanged returns at once. Without this, selecting the
  // custom row below would ask the user for a size while the window is only being filled.
  d_.IsOK = false;
  auto* size = w.findChild<QComboBox*>("PopupMenu4");
  const int last = size->count() - 1;
  // The custom row is the fallback when no listed size matches: 18 ends on row 4, while 17 stays
  // on the last row.
  size->setCurrentIndex(last);
  for (int r = 0; r <= last; ++r)
    if (Numbers::Val(size->itemText(r)) == static_cast<double>(Module1::PTTA_TextSize)) {
      size->setCurrentIndex(r);
      break;
    }
  if (size->currentIndex() == last) {
    // The row is replaced, not added to, so its caption carries the current size and the custom
    // row remains the last one. Removing the current row moves the selection, hence the new
    // setCurrentIndex.
    size->removeItem(last);
    size->addItem(Translation::dc_MOther() + QString::number(Module1::PTTA_TextSize));
    size->setCurrentIndex(last);
  }
  d_.LTextSizePTTA = Module1::PTTA_TextSize;
  d_.IsOK = true;
}

// Stores a size only when SizePopup::Choose returns one; otherwise LTextSizePTTA keeps its value.
// The lambda holds sizes between 1 and MaxTextSize, so a 0 becomes 1.
void DialogPTTAWindow::PopupMenu4_SelectionChanged(QComboBox& popup) {
  if (!d_.IsOK) return;
  // The prompt passes sizes up to its own limit; no leader text is written
  // that large.
  if (const std::optional<std::int64_t> size = SizePopup::Choose(
          popup, d_.IsOK, Module1::PTTA_TextSize, d_.sizeAsked_,
          [](std::int64_t v) { return std::clamp<std::int64_t>(v, 1, DialogPTTA::MaxTextSize); }))
    d_.LTextSizePTTA = *size;
}

// Offers a plain row and the sixteen heads of Tab_Fleche. Each action carries its table index as
// data, with -1 for the plain row, because the rows have no text to tell them apart. Needs the
// working head from opening step 0.
void DialogPTTAWindow::CArrows_MouseDown(QWidget& canvas) {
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
    // An empty slot still gets a row, drawn plain.
    row(head ? ArrowDrawing::DoIcon2(*head, true, false) : plain, i);
  }
  // A dismissed menu returns no action, and the working head stays as it was.
  if (QAction* chosen = PopupMenu::Show(menu, QCursor::pos())) {
    const std::int64_t tag = chosen->data().toLongLong();
    if (tag < 0) {
      // The plain row resets only the type and leaves the head's other values, whereas an empty
      // slot copies a whole default arrow.
      d_.L_PTTA_Fleche->Type = 0;
    } else {
      const Ref<TArrow>& head = Module1::Tab_Fleche[static_cast<long>(tag)];
      if (head)
        d_.L_PTTA_Fleche->Affecte_avec(head);
      else
        d_.L_PTTA_Fleche->Affecte_avec(&none);
    }
  }
  canvas.update();
}

void DialogPTTAWindow::ReadControls(const QDialog& w) {
  if (const auto* f = w.findChild<QLineEdit*>("EditField4")) d_.EditField4 = f->text();
  d_.RadioButton1 = OptionWindow::IsChecked(w, "RadioButton1");
  if (const auto* fonts = w.findChild<QComboBox*>("PopupMenu3")) {
    // -1 means the font row was not changed: shown on row 4 and left there gives -1, moved to row
    // 7 gives 7. The text is taken in both cases.
    d_.PopupMenu3 = fonts->currentIndex() == d_.fontRowShown_ ? -1 : fonts->currentIndex();
    d_.PopupMenu3Text = fonts->currentText();
  }
}

void DialogWindows::Install_DialogPTTA() { OptionWindow::Install<DialogPTTAWindow, DialogPTTA>(); }
