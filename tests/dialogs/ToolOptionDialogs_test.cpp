// The options of the regular-polygon, constrained-line and leader-text
// tools, answered by a scripted hand: what each opens with, how its controls
// and pictures answer, what OK and Cancel (or a close) leave, their frames.
#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DialogConstrainAngles.h"
#include "document/DialogPTTA.h"
#include "document/DialogRegularPolygon.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/PopupMenu.h"
#include "support/ScriptedServices.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// Most of what these dialogs read and write is global state in Module1, so the fixture saves each
// global it touches, sets known values, and puts the old ones back. A test that changes a further
// global must restore it itself.
class ToolOptionDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The palette may already exist from elsewhere in the process. One is made only when there is
    // none, and ownPalette being set later tells TearDown that the global pointer has to be
    // cleared.
    if (!Module1::mTools_Palette) {
      ownPalette = std::make_unique<Tools_Palette>();
      Module1::mTools_Palette = ownPalette.get();
    }
    savedTool = Module1::mTools_Palette->Tool_Selected;
    savedCoef = Module1::coef_DimUI;
    savedDark = Module1::g_IsDarkMode;
    savedTable = Module1::Tab_ConstrainAngle;
    savedFonts = Module1::fontFNamesAvailable;
    savedPalette = Module1::mTools_PaletteWindow;
    // The arrow head is saved by its values, not by its pointer, because OK in the leader dialog
    // writes into the shared object itself.
    savedHead.Affecte_avec(Module1::PTTA_Fleche);
    saved = {Module1::PTTA_LineSize, Module1::PTTA_TextFont, Module1::PTTA_TextSize,
             Module1::PTTA_Type};
    // The expected frames and pixel positions hold for factor 1 and the light appearance. Tests of
    // another factor or of the dark appearance set it after this.
    Module1::coef_DimUI = 1;
    Module1::g_IsDarkMode = false;
    front = WDessin::Make();
    // The global holds only a plain pointer; the fixture's front member keeps the drawing alive
    // for the whole test.
    Module1::Activ_FDessin = front.get();
    // The order matters: the leader-text cases choose a font by row, and row 2 must be Times.
    Module1::fontFNamesAvailable = {"Arial", "Helvetica", "Times"};
    Module1::PTTA_LineSize = 1;
    Module1::PTTA_TextFont = "Helvetica";
    Module1::PTTA_TextSize = 12;
    Module1::PTTA_Type = 1;
    if (!Module1::PTTA_Fleche) Module1::PTTA_Fleche = Ref<TArrow>::make();
    // The first argument is the head's Type, which later checks expect to be 2 until OK is
    // pressed.
    Module1::PTTA_Fleche->Affecte(2, 10, 0.3);
  }
  void TearDown() override {
    // Cleared while front still holds the drawing, since members are destroyed only after TearDown
    // and the global would otherwise point at a freed one.
    Module1::Activ_FDessin = nullptr;
    Module1::mTools_Palette->Set_Tool(savedTool);
    Module1::coef_DimUI = savedCoef;
    Module1::g_IsDarkMode = savedDark;
    Module1::Tab_ConstrainAngle = savedTable;
    Module1::fontFNamesAvailable = savedFonts;
    Module1::mTools_PaletteWindow = savedPalette;
    Module1::PTTA_Fleche->Affecte_avec(&savedHead);
    Module1::PTTA_LineSize = saved.width;
    Module1::PTTA_TextFont = saved.font;
    Module1::PTTA_TextSize = saved.size;
    Module1::PTTA_Type = saved.type;
    // The chooser is a static function that would otherwise stay in force for tests that follow.
    PopupMenu::Chooser = nullptr;
    // ownPalette frees the object right after this, so the global must let go of it first. A
    // palette that was there before the test is left in place.
    if (ownPalette) Module1::mTools_Palette = nullptr;
  }

  // Runs the dialog with the hand; the size prompt goes to sizeHand.
  void Run(OptionDialog& d, std::function<void(QDialog&)> hand) {
    // A prompt opened from inside the dialog arrives through this same hook while the outer hand
    // is still running. The object name tells the two apart; without that check the hand would be
    // run again on the wrong box.
    ui->onModal = [this, hand = std::move(hand)](QDialog& box) {
      if (box.objectName() == "DialogFontSize") {
        if (sizeHand) sizeHand(box);
        return;
      }
      hand(box);
    };
    d.ShowModal();
    // Hands capture locals of the test by reference, so the hook must not keep one after the
    // dialog has returned.
    ui->onModal = nullptr;
  }

  // Finds a control by its object name and reports a missing one by that name. EXPECT is used
  // because the fatal ASSERT macros work only in functions that return void.
  template <class W>
  static W* Get(QDialog& box, const QString& name) {
    W* w = box.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  static QLineEdit* Field(QDialog& b, const QString& n) { return Get<QLineEdit>(b, n); }
  static QRadioButton* Radio(QDialog& b, const char* n) { return Get<QRadioButton>(b, n); }
  static QComboBox* Popup(QDialog& b, const char* n) { return Get<QComboBox>(b, n); }
  static void Press(QDialog& b, const char* n) { Get<QPushButton>(b, n)->click(); }
  static QWidget* Canvas(QDialog& b, int n) {
    return Get<QWidget>(b, QStringLiteral("Canvas%1").arg(n));
  }
  // What a canvas paints, on a transparent picture of its size.
  static QImage Painted(QWidget* canvas) {
    QImage img(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out of the
    // picture. Pixels that were not painted stay transparent, and the checks below rely on alpha
    // for that.
    canvas->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
  }
  // Whether the pixel is mostly covered, in that colour (the edges of an
  // antialiased line blend only its cover).
  static bool Inked(const QImage& img, int x, int y, const QColor& c) {
    // pixelColor gives the colour with the premultiplied alpha divided out again, so a partly
    // covered edge pixel still compares with the full colour. The tolerance of 4 absorbs the
    // rounding in that step.
    const QColor p = img.pixelColor(x, y);
    return p.alpha() > 128 && std::abs(p.red() - c.red()) <= 4 &&
           std::abs(p.green() - c.green()) <= 4 && std::abs(p.blue() - c.blue()) <= 4;
  }
  // A thick frame covers the second column of pixels; a thin one does not.
  static bool ThickFrame(QWidget* canvas) {
    // Column 1 at half height lies on the left frame and clear of the hexagon, so any cover there
    // comes from the frame.
    return qAlpha(Painted(canvas).pixel(1, canvas->height() / 2)) > 0;
  }

  // Declared first and so destroyed last, after the drawing and the palette.
  ScopedServices ui;
  Ref<WDessin> front;
  std::function<void(QDialog&)> sizeHand;
  std::unique_ptr<Tools_Palette> ownPalette;
  Tool::Id savedTool = Tool::Arrow;
  double savedCoef = 1;
  bool savedDark = false;
  CheckedArray<double> savedTable;
  QStringList savedFonts;
  // A QPointer turns null if the widget is deleted in the meantime, so restoring it cannot bring
  // back a dangling pointer.
  QPointer<QWidget> savedPalette;
  TArrow savedHead;
  // SetUp fills this by position. The size and the type share one integer type, so swapping them
  // here would compile and exchange the two globals on restore.
  struct {
    double width;
    QString font;
    std::int64_t size, type;
  } saved{};
};

// --- Regular polygon -----------------------------------------------------------

TEST_F(ToolOptionDialogsTest, RegularPolygonOpensOnANewDrawingsSettings) {
  DialogRegularPolygon d;
  EXPECT_EQ(d.Title, "Regular polygon");
  Run(d, [&](QDialog& box) {
    EXPECT_EQ(box.size(), QSize(344, 339));
    QLineEdit* sides = Field(box, "EditField1");
    EXPECT_EQ(sides->text(), "6");
    // The number opens selected, so the first key typed replaces it.
    EXPECT_EQ(sides->selectedText(), "6");
    EXPECT_TRUE(Radio(box, "RadioButton1")->isChecked());
    EXPECT_EQ(Radio(box, "RadioButton1")->text(), "from center to a vertex");
    QLineEdit* x = Field(box, "XValueText");
    EXPECT_EQ(x->text(), "");
    EXPECT_FALSE(x->isEnabled());
    // Grey pictures, none framed thick; a click on one changes nothing.
    for (int n = 1; n <= 3; ++n) {
      // The three canvases stand 100 apart and are 90 wide, which puts their left edges at 20, 120
      // and 220.
      EXPECT_EQ(Canvas(box, n)->geometry(), QRect(20 + 100 * (n - 1), 172, 90, 110));
      EXPECT_FALSE(ThickFrame(Canvas(box, n))) << n;
      // A side of each hexagon: the flat top, the pointed one's right side.
      const QPoint side = n == 2 ? QPoint(75, 60) : QPoint(45, 32);
      EXPECT_TRUE(Inked(Painted(Canvas(box, n)), side.x(), side.y(), Module1::greyLight)) << n;
    }
    QTest::mouseClick(Canvas(box, 3), Qt::LeftButton);
    // The click fell while the first mode was on, so the kind stays at 0 although the third
    // picture was hit.
    EXPECT_EQ(d.lXType, 0);
    // OK at the right, Cancel at the left.
    EXPECT_EQ(Get<QPushButton>(box, "PushButton1")->x(), 209);
    EXPECT_EQ(Get<QPushButton>(box, "PushButton2")->x(), 55);
    Press(box, "PushButton2");
  });
  EXPECT_FALSE(d.fl_isOK);
}

TEST_F(ToolOptionDialogsTest, RegularPolygonFixedValueFramesItsKindAndTakesTheTyping) {
  // Kinds count from 0 and canvases from 1, so kind 1 is the picture on Canvas2.
  front->file.regularPolygon.regPoly_XType = 1;
  // Drawing units run 72 to the inch: 10 / 25.4 * 72 = 28.3465. With two decimals the field shows
  // it as 10.00.
  front->file.regularPolygon.regPoly_XValue = 28.346456692913385;  // 10 mm at 1:1
  front->file.w_Data_Prefs->unite = 1000;
  front->file.w_Data_Prefs->echelle = 1;
  front->file.w_Data_Prefs->nb_virgule = 2;
  DialogRegularPolygon d;
  Run(d, [&](QDialog& box) {
    QLineEdit* x = Field(box, "XValueText");
    EXPECT_EQ(x->text(), "10.00");
    EXPECT_EQ(Get<QLabel>(box, "Label4")->text(), "mm");
    // Choosing the fixed value does three things at once: it enables the field, gives it the focus
    // and selects its text, ready for typing.
    Radio(box, "RadioButton3")->click();
    EXPECT_TRUE(x->isEnabled());
    EXPECT_EQ(box.focusWidget(), x);
    EXPECT_EQ(x->selectedText(), "10.00");
    EXPECT_FALSE(ThickFrame(Canvas(box, 1)));
    EXPECT_TRUE(ThickFrame(Canvas(box, 2)));
    EXPECT_TRUE(Inked(Painted(Canvas(box, 2)), 45, 28, Module1::black));
    // With the fixed value on, the same click that was ignored in the first mode picks kind 2, and
    // the thick frame moves from Canvas2 to Canvas3.
    QTest::mouseClick(Canvas(box, 3), Qt::LeftButton);
    EXPECT_EQ(d.lXType, 2);
    EXPECT_FALSE(ThickFrame(Canvas(box, 2)));
    EXPECT_TRUE(ThickFrame(Canvas(box, 3)));
    // Another mode keeps the kind chosen and greys the pictures again.
    Radio(box, "RadioButton2")->click();
    EXPECT_FALSE(x->isEnabled());
    EXPECT_FALSE(ThickFrame(Canvas(box, 3)));
    Radio(box, "RadioButton3")->click();
    Field(box, "EditField1")->setText("2");
    x->setText("10");
    Press(box, "PushButton1");
  });
  // The answers are read from the dialog object after the box has gone. The texts come back as
  // typed: 2 sides, and 10 without the decimals it opened with.
  EXPECT_TRUE(d.fl_isOK);
  EXPECT_EQ(d.EditField1, "2");
  EXPECT_TRUE(d.RadioButton3);
  EXPECT_FALSE(d.RadioButton2);
  EXPECT_EQ(d.XValueText, "10");
  EXPECT_EQ(d.lXType, 2);
  // The dialog stores nothing itself.
  EXPECT_EQ(front->file.regularPolygon.regPoly_XType, 1);
  EXPECT_EQ(front->file.regularPolygon.regPoly_nbSides, 6);
}

// A mode outside the three opens with none on; a close without a button is
// a Cancel.
TEST_F(ToolOptionDialogsTest, RegularPolygonUnknownModeAndAClose) {
  front->file.regularPolygon.regPoly_modeDrawing = 5;
  DialogRegularPolygon d;
  Run(d, [&](QDialog& box) {
    for (const char* r : {"RadioButton1", "RadioButton2", "RadioButton3"})
      EXPECT_FALSE(Radio(box, r)->isChecked()) << r;
    EXPECT_FALSE(Field(box, "XValueText")->isEnabled());
    // reject() is what Qt runs for Escape and for the close box, so no button handler takes part
    // here.
    box.reject();
  });
  EXPECT_FALSE(d.fl_isOK);
}

// In fractional feet and inches, or inches, X shows with a fraction and no
// unit name.
TEST_F(ToolOptionDialogsTest, RegularPolygonFractionalUnits) {
  front->file.w_Data_Prefs->echelle = 1;
  // The half inch is 4/8 with this denominator and shows in its lowest terms, 1/2.
  front->file.w_Data_Prefs->frac_Denominator = 8;
  // 72 * 14.5 is 1044 drawing units. Code -5 shows that as 14 1/2 inches; code -4 takes out one
  // foot of 12 and leaves 2 1/2 inches.
  front->file.regularPolygon.regPoly_XValue = 72 * 14.5;  // 14 1/2 inches in drawing units
  for (auto [unit, text] : {std::pair{-5.0, "14 1/2\""}, std::pair{-4.0, "1' 2 1/2\""}}) {
    SCOPED_TRACE(unit);
    front->file.w_Data_Prefs->unite = unit;
    // Never shown: the constructor alone fills the texts, so no hand is needed.
    DialogRegularPolygon d;
    EXPECT_EQ(d.XValueText, text);
    EXPECT_EQ(d.Label4, "");
  }
}

// The pictures keep their size and place on grown canvases; only the frame
// follows. Full colour while the fixed value is on, grey otherwise, in
// either appearance.
TEST_F(ToolOptionDialogsTest, RegularPolygonPictures) {
  // Calls the static painting routine straight on a picture, which allows sizes and states to be
  // tried without opening a dialog.
  auto paint = [](int n, bool on, std::int64_t type, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    Graphics g(&p, size.width(), size.height());
    DialogRegularPolygon::PaintCanvas(g, n, on, type, size.width(), size.height());
    return img;
  };
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    Module1::g_IsDarkMode = dark;
    // Canvas 1 with kind 0 is the chosen picture, so the fixed-value flag alone decides between
    // the thick frame and none.
    const QImage on = paint(1, true, 0, QSize(90, 110));
    const QImage off = paint(1, false, 0, QSize(90, 110));
    // The hexagon's top side at y 32.69.
    EXPECT_TRUE(Inked(on, 45, 32, dark ? Module1::white : Module1::black));
    EXPECT_TRUE(Inked(off, 45, 32, dark ? Module1::greyDark : Module1::greyLight));
    EXPECT_GT(qAlpha(on.pixel(1, 55)), 0);  // framed thick
    EXPECT_EQ(qAlpha(off.pixel(1, 55)), 0);
  }
  Module1::g_IsDarkMode = false;
  // At 1.5 the canvas is 135 × 165: the hexagon where it was, the frame at
  // the new edge, nothing at the old one.
  const QImage grown = paint(2, true, 1, QSize(135, 165));
  const QImage laid = paint(2, true, 1, QSize(90, 110));
  // Column 133 lies in the right-hand frame of the 135-wide canvas, and 89 is the last column of
  // the 90-wide one. Row 100 is below the hexagon.
  EXPECT_GT(qAlpha(grown.pixel(133, 100)), 0);
  EXPECT_EQ(qAlpha(grown.pixel(89, 100)), 0);
  EXPECT_GT(qAlpha(laid.pixel(89, 100)), 0);
  // The borders are left out because only the frames may differ. ASSERT stops at the first wrong
  // pixel instead of reporting up to 8000.
  for (int y = 5; y < 105; ++y)
    for (int x = 5; x < 85; ++x) ASSERT_EQ(grown.pixel(x, y), laid.pixel(x, y)) << x << "," << y;
}

// --- Constraint angles ---------------------------------------------------------

TEST_F(ToolOptionDialogsTest, ConstraintAnglesShowTheTableAndOkRewritesIt) {
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
  // Code 2 is degrees, so the table's values show unchanged.
  front->file.w_Data_Prefs->unite_Angle = 2;
  {
    DialogConstrainAngles d;
    EXPECT_EQ(d.Title, "Constraint angles...");
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(box.size(), QSize(260, 200));
      EXPECT_EQ(Get<QGroupBox>(box, "GroupBox1")->title(), "degrees");
      const char* shown[9] = {"0", "45", "90", "135", "", "", "", "", ""};
      for (int i = 0; i < 9; ++i) {
        QLineEdit* f = Field(box, QStringLiteral("EditAngle%1").arg(i));
        EXPECT_EQ(f->text(), shown[i]) << i;
        // mapTo gives positions in the box's coordinates however deep the field is nested. The
        // nine fill three rows of three: field 4 is at (26 + 69, 80 + 26) = (95, 106).
        EXPECT_EQ(f->mapTo(&box, QPoint()), QPoint(26 + 69 * (i % 3), 80 + 26 * (i / 3)));
      }
      EXPECT_EQ(Field(box, "EditAngle0")->selectedText(), "0");
      // Angles are brought into the half turn from 0 up to 180: 200 becomes 20, -30 becomes 150,
      // and 180 and 540 become 0. Empty fields also count as 0, the second 45 is dropped, and the
      // rest is stored in ascending order.
      const char* typed[9] = {"200", "-30", "180", "540", "179.5", "45", "45", "", ""};
      for (int i = 0; i < 9; ++i)
        Field(box, QStringLiteral("EditAngle%1").arg(i))->setText(typed[i]);
      Press(box, "PushButton1");
    });
    EXPECT_TRUE(d.IsOK);
  }
  EXPECT_EQ(Module1::Tab_ConstrainAngle, (CheckedArray<double>{0, 20, 45, 150, 179.5}));

  // Cancel, Escape's way or the close box's, leaves the table.
  for (bool close : {false, true}) {
    DialogConstrainAngles d;
    Run(d, [&](QDialog& box) {
      Field(box, "EditAngle1")->setText("33");
      if (close)
        box.reject();
      else
        Press(box, "PushButton2");
    });
    EXPECT_FALSE(d.IsOK);
    EXPECT_EQ(Module1::Tab_ConstrainAngle, (CheckedArray<double>{0, 20, 45, 150, 179.5}));
  }

  DialogConstrainAngles empty;
  Run(empty, [&](QDialog& box) {
    // Nine empty fields are nine zeros, which fold into one, so the table never ends up empty
    // here.
    for (int i = 0; i < 9; ++i) Field(box, QStringLiteral("EditAngle%1").arg(i))->clear();
    Press(box, "PushButton1");
  });
  EXPECT_EQ(Module1::Tab_ConstrainAngle, (CheckedArray<double>{0}));
}

// The front drawing's unit, the defaults' without one; a code with no
// factor shows and reads as degrees.
TEST_F(ToolOptionDialogsTest, ConstraintAnglesInTheDrawingsAngleUnit) {
  // The table is kept in degrees and converted both ways. In grades, 90 shows as 100 and a typed
  // 50 is stored as 45; in radians, a typed 1 is stored as 180 / pi.
  const struct {
    double unit;
    bool drawing;
    const char* caption;
    const char* shown;  // 90°
    const char* typed;
    double stored;
  } cases[] = {{3, true, "grades", "100", "50", 45},
               {1, true, "radians", "1.5707963267948966", "1", 57.29577951308232},
               {7, true, "degrees", "90", "30", 30},
               {3, false, "grades", "100", "50", 45}};
  // The fixture does not save this default, so the test keeps it and puts it back at the end.
  const double savedDefault = Module1::g_Data_Prefs->unite_Angle;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << (c.drawing ? " drawing" : " defaults"));
    Module1::Tab_ConstrainAngle = CheckedArray<double>{90};
    front->file.w_Data_Prefs->unite_Angle = c.drawing ? c.unit : 2;
    Module1::g_Data_Prefs->unite_Angle = c.unit;
    // Without a front drawing the dialog falls back on the defaults. The drawing is set to degrees
    // in that case, so grades can only have come from the defaults.
    Module1::Activ_FDessin = c.drawing ? front.get() : nullptr;
    DialogConstrainAngles d;
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(Get<QGroupBox>(box, "GroupBox1")->title(), c.caption);
      EXPECT_EQ(Field(box, "EditAngle0")->text(), c.shown);
      Field(box, "EditAngle0")->setText(c.typed);
      // The same angle in two fields is stored once; the 0 beside it comes from the seven fields
      // left empty.
      Field(box, "EditAngle1")->setText(c.typed);
      Press(box, "PushButton1");
    });
    // The second, empty field is 0.
    EXPECT_EQ(Module1::Tab_ConstrainAngle, (CheckedArray<double>{0, c.stored}));
  }
  Module1::g_Data_Prefs->unite_Angle = savedDefault;
}

// At the interface size 1.5 beside a palette at (100, 50), 60 wide.
TEST_F(ToolOptionDialogsTest, ConstraintAnglesFrameScaledAndPlaced) {
  auto palette = std::make_unique<QWidget>();
  palette->setGeometry(100, 50, 60, 265);
  Module1::mTools_PaletteWindow = palette.get();
  Module1::coef_DimUI = 1.5;
  DialogConstrainAngles d;
  Run(d, [&](QDialog& box) {
    // The palette's right edge is 100 + 60 = 160 and the dialog starts 8 further on, level with
    // its top. The size is 260 by 200 times 1.5.
    EXPECT_EQ(box.geometry(), QRect(168, 50, 390, 300));
    EXPECT_EQ(Get<QPushButton>(box, "PushButton1")->x(), 242);
    EXPECT_EQ(Get<QPushButton>(box, "PushButton2")->x(), 51);
    EXPECT_TRUE(Get<QPushButton>(box, "PushButton1")->isDefault());
    Press(box, "PushButton2");
  });
}

// --- Leader text ---------------------------------------------------------------

TEST_F(ToolOptionDialogsTest, LeaderTextOpensOnTheSettings) {
  Module1::PTTA_TextSize = 15;
  // A type of 3 opens on the second radio button, and OK then writes 2, the value that button
  // stands for.
  Module1::PTTA_Type = 3;
  Module1::PTTA_LineSize = 1.5;
  for (auto [tool, caption] : {std::pair{Tool::TextWithLine, "Text with line"},
                               std::pair{Tool::TextWithSpline, "Text with spline and line"}}) {
    const char* title = caption;  // clang 14 cannot capture a structured binding
    SCOPED_TRACE(title);
    // The tool must be set before the dialog is made, because the constructor already takes its
    // title from it.
    Module1::mTools_Palette->Set_Tool(tool);
    DialogPTTA d;
    EXPECT_EQ(d.Title, title);
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(box.windowTitle(), title);
      // Widened for a title longer than its room beside the title bar's
      // buttons.
      const int titled = QFontMetrics(QApplication::font()).horizontalAdvance(title) + 120;
      // The title's width depends on the font of the machine, so the expected width is worked out
      // here and 232 is only the least.
      EXPECT_EQ(box.size(), QSize(std::max(232, titled), 260));
      EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
      QComboBox* size = Popup(box, "PopupMenu4");
      EXPECT_EQ(size->count(), 9);
      // 15 is not among the listed sizes, so the last row carries it. On opening there is no space
      // before the number; after the prompt there is one.
      EXPECT_EQ(size->currentText(), "Other...15");
      EXPECT_EQ(Popup(box, "PopupMenu3")->currentText(), "Helvetica");
      EXPECT_EQ(Field(box, "EditField4")->text(), "1.5");
      EXPECT_TRUE(Radio(box, "RadioButton2")->isChecked());
      // Pop-up menus raised by 7.
      EXPECT_EQ(size->geometry(), QRect(89, 113, 90, 26));
      EXPECT_EQ(Get<QPushButton>(box, "PushButton1")->x(), 139);
      Press(box, "PushButton1");
    });
    EXPECT_EQ(Module1::PTTA_TextSize, 15);
    EXPECT_EQ(Module1::PTTA_Type, 2);
    // OK has just replaced the 3 with 2, so it is set again for the second tool.
    Module1::PTTA_Type = 3;
  }
}

TEST_F(ToolOptionDialogsTest, LeaderTextSizeRowsAndTheOtherPrompt) {
  QString prefilled;
  QString typed = "16";
  // Answers the size prompt, which opens inside the run of the main hand. Both variables are
  // captured by reference, so the main hand can change what is typed next and read what was
  // prefilled.
  sizeHand = [&](QDialog& box) {
    prefilled = Field(box, "EditField1")->text();
    Field(box, "EditField1")->setText(typed);
    Press(box, "PushButton1");
  };
  DialogPTTA d;
  Run(d, [&](QDialog& box) {
    QComboBox* size = Popup(box, "PopupMenu4");
    EXPECT_EQ(size->currentText(), "12");
    size->setCurrentIndex(8);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends it by hand.
    emit size->activated(8);
    EXPECT_EQ(prefilled, "12");
    EXPECT_EQ(size->itemText(8), "Other... 16");
    EXPECT_EQ(size->currentIndex(), 8);
    EXPECT_EQ(d.LTextSizePTTA, 16);
    // A listed size brings the plain row back.
    size->setCurrentIndex(4);
    EXPECT_EQ(size->itemText(8), "Other...");
    EXPECT_EQ(d.LTextSizePTTA, 18);
    // A size past the limit is held to it.
    typed = "5000";
    // No activated signal is sent this time; the change of row alone brings up the prompt.
    size->setCurrentIndex(8);
    EXPECT_EQ(size->itemText(8), "Other... 1000");
    Press(box, "PushButton1");
  });
  EXPECT_EQ(Module1::PTTA_TextSize, 1000);
}

TEST_F(ToolOptionDialogsTest, LeaderTextOkWritesTheFiveSettingsCancelNone) {
  const Ref<TArrow> savedEntry = Module1::Tab_Fleche[3];
  // A new object takes the slot and the old one is not altered, so putting the old reference back
  // at the end restores the table fully.
  Module1::Tab_Fleche[3] = Ref<TArrow>::make();
  Module1::Tab_Fleche[3]->Affecte(4, 12, 0.6);
  // Stands in for the user's click in the arrow menu by returning its fifth action. value() gives
  // a null action, not a failed index, if the menu is shorter.
  PopupMenu::Chooser = [](QMenu& menu, const QPoint&) { return menu.actions().value(4); };
  // One way of leaving the dialog and what the globals must then hold. close is looked at first,
  // so ok has to be false in a closed case.
  struct Case {
    const char* name;
    const char* width;
    QStringList fonts;
    bool ok, close;
    double storedWidth;
    const char* storedFont;
  } cases[] = {
      {"OK", "3.5", {"Arial", "Helvetica", "Times"}, true, false, 3.5, "Times"},
      {"a negative width", "-2", {"Arial", "Helvetica", "Times"}, true, false, 1, "Times"},
      {"no font to choose", "2", {}, true, false, 2, "Helvetica"},
      {"Cancel", "3.5", {"Arial", "Helvetica", "Times"}, false, false, 1, "Helvetica"},
      {"closed", "3.5", {"Arial", "Helvetica", "Times"}, false, true, 1, "Helvetica"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module1::fontFNamesAvailable = c.fonts;
    // Each case starts again from the same settings, since an OK in the one before has overwritten
    // all five. A stored width of 1 for the typed -2 is therefore also the width it opened with.
    Module1::PTTA_LineSize = 1;
    Module1::PTTA_TextFont = "Helvetica";
    Module1::PTTA_TextSize = 12;
    Module1::PTTA_Type = 1;
    Module1::PTTA_Fleche->Affecte(2, 10, 0.3);
    // Kept to show that OK copies the new values into the existing head and does not swap the
    // object, so other holders of it see the change.
    TArrow* head = Module1::PTTA_Fleche.get();
    DialogPTTA d;
    Run(d, [&](QDialog& box) {
      Field(box, "EditField4")->setText(c.width);
      Radio(box, "RadioButton2")->click();
      if (!c.fonts.isEmpty()) Popup(box, "PopupMenu3")->setCurrentIndex(2);
      Popup(box, "PopupMenu4")->setCurrentIndex(6);  // 24
      QTest::mouseClick(box.findChild<QWidget*>("CArrows"), Qt::LeftButton);
      // The choice lands in the dialog's own head at once, while the shared one keeps type 2 until
      // OK. That is what lets Cancel and a close leave it alone.
      EXPECT_EQ(d.L_PTTA_Fleche->Type, 4);
      EXPECT_EQ(Module1::PTTA_Fleche->Type, 2);
      if (c.close)
        box.reject();
      else
        Press(box, c.ok ? "PushButton1" : "PushButton2");
    });
    EXPECT_EQ(Module1::PTTA_LineSize, c.storedWidth);
    EXPECT_EQ(Module1::PTTA_TextFont, c.storedFont);
    EXPECT_EQ(Module1::PTTA_TextSize, c.ok ? 24 : 12);
    EXPECT_EQ(Module1::PTTA_Type, c.ok ? 2 : 1);
    EXPECT_EQ(Module1::PTTA_Fleche->Type, c.ok ? 4 : 2);
    EXPECT_EQ(Module1::PTTA_Fleche.get(), head);
  }
  Module1::Tab_Fleche[3] = savedEntry;
}

// The previews follow the tool: the spline's leader bends where the
// straight one runs.
TEST_F(ToolOptionDialogsTest, LeaderTextPreviewsFollowTheTool) {
  // Paints one preview without a dialog, on a picture of 54 by 45 times the factor. The type picks
  // the canvas: 1 is Canvas1, 2 is Canvas2.
  auto paint = [](int type, bool spline, double coef) {
    QImage img(QSize(54, 45) * coef, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    Graphics g(&p, img.width(), img.height());
    DialogPTTA::PaintType(g, type, spline, coef);
    return img;
  };
  // The straight leader passes (6, 16) of Canvas2; the curve goes by x 9.5.
  EXPECT_GT(qAlpha(paint(2, false, 1).pixel(6, 16)), 0);
  EXPECT_EQ(qAlpha(paint(2, true, 1).pixel(6, 16)), 0);
  EXPECT_GT(qAlpha(paint(2, true, 1).pixel(9, 16)), 0);
  // Canvas1 is Canvas2 moved by (3, 8); twice the size at the factor 2.
  EXPECT_GT(qAlpha(paint(1, false, 1).pixel(9, 24)), 0);
  // At the factor 2 the same point (6, 16) falls on (12, 32).
  EXPECT_GT(qAlpha(paint(2, false, 2).pixel(12, 32)), 0);
}

}  // namespace
