// Send to front, send to back and duplicate chosen from the Action menu of a
// real drawing window: what the canvas shows changes as the user expects.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "app/AppFixture.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class EditOrderAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    canvas = window->canvas();
  }

  QColor PixelAt(int x, int y) const {
    canvas->repaint();
    return canvas->grab().toImage().pixelColor(x, y);
  }

  // Chooses the item as the user does, once the menu bar has enabled it.

  // A rectangle copied, then Edit > Paste special... answered "at the
  // pointer" (with its top-left corner there when asked): the paste waits
  // for its click.
  void PasteAtPointer(bool topLeft) {
    TestSupport::Building(*doc)->Add_Rect(100, 100, 160, 140,
                                          ObjectStyle{.width = 1, .lineColour = 7});
    doc->Hierarchise_Objets(1);
    doc->Selectionne_Objet(1, false);
    Choose("EditCopy");
    services->onModal = [topLeft](QDialog& box) {
      if (!box.findChild<QCheckBox*>("CheckBox1")->isChecked())
        box.findChild<QCheckBox*>("CheckBox1")->click();
      if (topLeft) box.findChild<QRadioButton*>("Pos_Ancrage1")->click();
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    Choose("EditPasteSpecial");
  }

  QWidget* canvas = nullptr;
};

TEST_F(EditOrderAppTest, SendToFrontAndBackChangeWhichFillShowsWhereShapesOverlap) {
  // Two filled rectangles of different colours; the second covers the first.
  TestSupport::Building(*doc)->Add_Rect(
      100, 100, 200, 200,
      ObjectStyle{.width = 1, .lineColour = 7, .fillColour = 2, .filled = true});
  TestSupport::Building(*doc)->Add_Rect(
      150, 150, 250, 250,
      ObjectStyle{.width = 1, .lineColour = 7, .fillColour = 5, .filled = true});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  const QColor first = PixelAt(120, 120);
  const QColor second = PixelAt(230, 230);
  ASSERT_NE(first, second);
  EXPECT_EQ(PixelAt(175, 175), second);

  doc->Selectionne_Objet(1, false);
  Choose("ActionSendToFront");
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(PixelAt(175, 175), first);

  // The first rectangle is now the last of the run.
  doc->Selectionne_Objet(2, false);
  Choose("ActionSendToBack");
  EXPECT_EQ(PixelAt(175, 175), second);
  EXPECT_FALSE(Crashed());
}

// A selected object whose layer is hidden neither moves nor leaves the
// selection through send to back or to front, and the edit palette shows it
// as after any command that leaves a selection.
TEST_F(EditOrderAppTest, AKeptSelectionOnAHiddenLayerStaysInTheEditPalette) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 160,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->Liste_Objet[1]->Ech_Obj = 50;
  doc->New_Layer(true, true);
  doc->Selectionne_Objet(1, true);
  doc->Set_Activ_Layer(1);
  doc->drawing.Tab_Layers[0]->Fl_Visible = false;
  for (const char* item : {"ActionSendToBack", "ActionSendToFront"}) {
    SCOPED_TRACE(item);
    Choose(item);
    ASSERT_EQ(doc->NbSelected, 1);
    EXPECT_TRUE(doc->Liste_Objet[1]->isSelected);
    const Edit_Palette& palette = Edit_Palette::Current();
    EXPECT_EQ(palette.Label15.Text, Translation::dc_Rect());
    EXPECT_EQ(palette.Label16.Text, "1/1");
    EXPECT_EQ(palette.EditField8.Text, "50");
    EXPECT_EQ(doc->gesture.Num_Displayed, 1);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(EditOrderAppTest, DuplicateSelectsTheCopyOverItsSource) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 160,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->Selectionne_Objet(1, false);
  const long steps = doc->drawing.Array_UndoData.Count();
  Choose("ActionDuplicate");
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->Liste_Selected[1], 2);
  EXPECT_FALSE(doc->Liste_Objet[1]->isSelected);
  EXPECT_EQ(doc->Liste_Objet[2]->Min_x, doc->Liste_Objet[1]->Min_x);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(EditOrderAppTest, PasteSpecialAtMouseFollowsThePointerAndPastesAtTheClick) {
  // The user asks for the top-left corner at the pointer.
  PasteAtPointer(true);
  ASSERT_TRUE(doc->Awaits(PointWait::Placement));
  EXPECT_EQ(doc->NbSelected, 0);
  QWindow* win = window->windowHandle();
  const Objet_Dessin& r = *doc->Liste_Objet[0];
  const double startX = r.LPointsX[0];
  for (int i = 1; i <= 4; ++i)
    QTest::mouseMove(win, canvas->mapTo(window, QPoint(200 + 20 * i, 250 + 10 * i)));
  // The rectangle, of the clipboard's size, has followed the pointer.
  const double x0 = r.LPointsX[0];
  const double y0 = r.LPointsY[0];
  EXPECT_NE(x0, startX);
  EXPECT_DOUBLE_EQ(r.LPointsX[1] - x0, doc->Liste_Objet[1]->Max_x - doc->Liste_Objet[1]->Min_x);
  services->ticks += 60;
  QTest::mouseClick(win, Qt::LeftButton, {}, canvas->mapTo(window, QPoint(280, 290)));
  EXPECT_FALSE(doc->Awaits(PointWait::Placement));
  ASSERT_EQ(doc->Dim_Liste, 2);
  ASSERT_EQ(doc->NbSelected, 1);
  const Objet_Dessin& pasted = *doc->Liste_Objet[doc->Liste_Selected[1]];
  EXPECT_NEAR(pasted.Min_x, x0, 1e-9);
  EXPECT_NEAR(pasted.Min_y, y0, 1e-9);
  EXPECT_FALSE(Crashed());
}

// Escape typed while the placement waits gives it up: its rectangle goes
// and the next click pastes nothing and records no step.
TEST_F(EditOrderAppTest, EscapeGivesUpAWaitingPastePlacement) {
  PasteAtPointer(false);
  ASSERT_TRUE(doc->Awaits(PointWait::Placement));
  QWindow* win = window->windowHandle();
  QTest::mouseMove(win, canvas->mapTo(window, QPoint(220, 260)));
  const long steps = doc->drawing.Array_UndoData.Count();
  QTest::keyClick(win, Qt::Key_Escape);
  EXPECT_FALSE(doc->Awaits(PointWait::Placement));
  EXPECT_FALSE(doc->gesture.fl_Draw_Zero);
  services->ticks += 60;
  QTest::mouseClick(win, Qt::LeftButton, {}, canvas->mapTo(window, QPoint(280, 290)));
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps);
  EXPECT_FALSE(Crashed());
}

}  // namespace
