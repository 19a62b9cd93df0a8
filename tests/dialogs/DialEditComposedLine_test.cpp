/*
 * Tests the composite line editor on two levels. The first tests set lComposedLine, call
 * updateDial and read the computed layout, rows and option codes without a window. The later ones
 * go through Affiche_DialEditComposedLine, which opens the model that selectedCL picks from
 * Tab_ComposedLines; a scripted hand then works the real controls. The model must be in the table
 * and selected before the opener is called, and the outcome is read from the table afterwards.
 */
#include "document/DialEditComposedLine.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include "core/Module1.h"
#include "document/ComposedLineModels.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "platform/Graphics.h"
#include "support/ScriptedServices.h"

namespace {

// Builds a model with one object per option code, lines at even places and rectangles at odd ones,
// in the same box from (2, -4) to (20, 4). listObjects and optionObjects are parallel: the code at
// an index belongs to the object there.
Ref<Objet_ComposedLine> EditorModel(double base, std::vector<std::int64_t> options) {
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  m->baseLength = base;
  for (std::size_t k = 0; k < options.size(); ++k) {
    // Both branches are converted to the base reference because the conditional operator needs one
    // common type.
    Ref<Objet_Dessin> o = k % 2 == 0 ? Ref<Objet_Dessin>(Objet_Dessin::Make<Objet_Line>())
                                     : Ref<Objet_Dessin>(Objet_Dessin::Make<Objet_Rect>());
    o->LPointsX[0] = 2;
    o->LPointsY[0] = -4;
    o->LPointsX[1] = 20;
    o->LPointsY[1] = 4;
    o->Min_Max();
    m->listObjects.Append(o);
    m->optionObjects.Append(options[k]);
  }
  return m;
}

class DialEditComposedLineTest : public ::testing::Test {
 protected:
  // The table and the selection are shared by the whole program, so they are kept and the table is
  // emptied; a model appended by a test then has index 0.
  void SetUp() override {
    saved = Module1::Tab_ComposedLines;
    savedSelected = Module1::selectedCL;
    Module1::Tab_ComposedLines.clear();
  }
  void TearDown() override {
    // The hands capture locals of the test body by reference, and those are gone by now, so the
    // hand is dropped first. Windows waiting for deletion are then destroyed before the old table
    // returns.
    ui->onModal = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::Tab_ComposedLines = saved;
    Module1::selectedCL = savedSelected;
  }
  CheckedArray<Ref<Objet_ComposedLine>> saved;
  std::int64_t savedSelected = 0;
  ScopedServices ui;
};

TEST_F(DialEditComposedLineTest, TheLayoutFollowsTheModelLength) {
  // The expected figures fit canvas2 = 2.2 * length and window = canvas2 + 132, fractions cut off:
  // 120 gives 264 and 396. The window does not go below 330: length 45.7 would give 232, and its
  // buttons stand where they do for 90. Past 330 the buttons move too, so 90.5 already shifts
  // Cancel from 61 to 55.
  const struct {
    double base;
    int window, canvas1, canvas2, ok, cancel, edit;
    QString label;
  } cases[] = {
      {90, 330, 90, 198, 195, 61, 215, "90 points"},
      {90.5, 331, 90, 199, 195, 55, 215, "90.5 points"},
      {120, 396, 120, 264, 228, 88, 245, "120 points"},
      {45.7, 330, 45, 100, 195, 61, 215, "45.7 points"},
      {200, 572, 200, 440, 316, 176, 325, "200 points"},
  };
  for (const auto& c : cases) {
    DialEditComposedLine d;
    d.lComposedLine = EditorModel(c.base, {});
    d.updateDial();
    EXPECT_EQ(d.windowWidth, c.window) << c.base;
    EXPECT_EQ(d.canvas1Width, c.canvas1) << c.base;
    EXPECT_EQ(d.canvas2Width, c.canvas2) << c.base;
    EXPECT_EQ(d.button1Left, c.ok) << c.base;
    EXPECT_EQ(d.button2Left, c.cancel) << c.base;
    EXPECT_EQ(d.button3Left, c.edit) << c.base;
    EXPECT_EQ(d.label3, c.label);
  }
  // Without a model updateDial must return with no rows and not reach for the missing line.
  DialEditComposedLine empty;
  empty.updateDial();
  EXPECT_TRUE(empty.rows.empty());
}

TEST_F(DialEditComposedLineTest, TheTwoBoxesMakeTheOptionCode) {
  // Code 1 is the first box, 2 the second, 3 both and 0 neither. Codes are compared as whole
  // values, not by bits: 5 has the bit of 1 set yet shows both boxes clear. The first tick
  // therefore replaces 5 with 1 rather than adding to it.
  DialEditComposedLine d;
  d.lComposedLine = EditorModel(100, {5, 3, 2});
  d.updateDial();
  ASSERT_EQ(d.rows.size(), 3u);
  EXPECT_EQ(d.rows[0].type, d.lComposedLine->listObjects[0]->Return_Name());
  EXPECT_FALSE(d.rows[0].adap || d.rows[0].rep);  // 5: both clear
  EXPECT_TRUE(d.rows[1].adap && d.rows[1].rep);
  EXPECT_TRUE(!d.rows[2].adap && d.rows[2].rep);
  const struct {
    int column;
    bool ticked;
    std::int64_t code;
  } steps[] = {{1, true, 1}, {2, true, 3}, {1, false, 2}, {2, false, 0}};
  for (const auto& s : steps) {
    d.ListBox1_CellAction(0, s.column, s.ticked);
    EXPECT_EQ(d.lComposedLine->optionObjects[0], s.code);
  }
  // Four ticks, four redraws; filling the rows in updateDial has not counted.
  EXPECT_EQ(d.canvas2Redraws, 4);
  // Column 0 changes and redraws nothing.
  d.ListBox1_CellAction(1, 0, false);
  EXPECT_EQ(d.lComposedLine->optionObjects[1], 3);
  EXPECT_EQ(d.canvas2Redraws, 4);
}

// Fault mended: a preview lays out a temporary line; the copy the dialog
// hands back keeps its own end points.
TEST_F(DialEditComposedLineTest, PaintingAPreviewChangesNoModel) {
  DialEditComposedLine d;
  d.lComposedLine = EditorModel(90, {1, 2});
  // An end point of 33 matches neither the length 90 nor the preview width 198, so a layout
  // written into this model would be noticed.
  d.lComposedLine->LPointsX[1] = 33;
  const auto before =
      std::make_pair(d.lComposedLine->LPointsX.vec(), d.lComposedLine->LPointsY.vec());
  QImage image(198, 70, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The painter lives in an inner block so that it has finished with the image before a pixel is
    // read.
    QPainter painter(&image);
    Graphics g(&painter, 198, 70);
    d.PaintPreview(g, 198, 70);
  }
  EXPECT_EQ(std::make_pair(d.lComposedLine->LPointsX.vec(), d.lComposedLine->LPointsY.vec()),
            before);
  EXPECT_TRUE(d.lComposedLine->drawnObjects.empty());
  // Proves that the preview painted something; the model would also stay unchanged if nothing were
  // drawn.
  EXPECT_NE(image.pixel(1, 1), QColor(Qt::transparent).rgba());
}

// The real window, through the opener: sizes, a box ticked, then OK, Cancel
// or Edit.
// The interface size scales what the window builds (the list here); the
// sizes that follow the model's length stay in design points.
TEST_F(DialEditComposedLineTest, TheInterfaceSizeScalesTheBuiltControlsOnly) {
  Module1::Tab_ComposedLines.Append(EditorModel(120, {1, 2}));
  Module1::selectedCL = 0;
  const double saved = Module1::coef_DimUI;
  Module1::coef_DimUI = 1.5;
  ui->onModal = [&](QDialog& window) {
    // 396, 120 and 228 are the figures for length 120 in the layout table, untouched by the factor
    // 1.5. The list's 300 is 200 * 1.5.
    EXPECT_EQ(window.width(), 396);
    EXPECT_EQ(window.findChild<QWidget*>("Canvas1")->width(), 120);
    EXPECT_EQ(window.findChild<QPushButton*>("Button1")->x(), 228);
    EXPECT_EQ(window.findChild<QTableWidget*>("ListBox1")->width(), 300);
    window.reject();
  };
  Module1::Affiche_DialEditComposedLine();
  Module1::coef_DimUI = saved;
  EXPECT_EQ(ui->modals.size(), 1);
}

TEST_F(DialEditComposedLineTest, TheWindowMirrorsTheStateAndEndsTheOpener) {
  Module1::Tab_ComposedLines.Append(EditorModel(120, {1, 2}));
  Module1::selectedCL = 0;
  // The hand captures this string by reference, so changing it later makes the same hand press
  // Cancel.
  QString button = "Button1";
  ui->onModal = [&](QDialog& window) {
    EXPECT_EQ(window.width(), 396);
    EXPECT_EQ(window.height(), 440);
    EXPECT_EQ(window.findChild<QWidget*>("Canvas1")->width(), 120);
    EXPECT_EQ(window.findChild<QWidget*>("Canvas2")->width(), 264);
    EXPECT_EQ(window.findChild<QPushButton*>("Button1")->x(), 228);
    EXPECT_EQ(window.findChild<QPushButton*>("Button2")->x(), 88);
    EXPECT_EQ(window.findChild<QPushButton*>("Button3")->x(), 245);
    auto* list = window.findChild<QTableWidget*>("ListBox1");
    ASSERT_EQ(list->rowCount(), 2);
    // Rows count from 0, so this is the second object. Its code 2 has only the second box ticked;
    // adding the first makes 3.
    window.findChild<QCheckBox*>("Cell1_1")->setChecked(true);
    window.findChild<QPushButton*>(button)->click();
  };
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(ui->modals, QStringList{"Composite line attributes"});
  EXPECT_EQ(Module1::Tab_ComposedLines[0]->optionObjects.vec(), (std::vector<std::int64_t>{1, 3}));
  button = "Button2";
  // Back to 2, so that the hand's tick is a real change again. That 2 survives Cancel shows that
  // the ticks do not reach the table's model before OK.
  Module1::Tab_ComposedLines[0]->optionObjects[1] = 2;
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(Module1::Tab_ComposedLines[0]->optionObjects[1], 2);
  // The close box: as Cancel.
  ui->onModal = [&](QDialog& window) {
    window.findChild<QCheckBox*>("Cell1_1")->setChecked(true);
    window.reject();
  };
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(Module1::Tab_ComposedLines[0]->optionObjects[1], 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
