// Action > Textures... chosen from the menu of a real drawing window, the
// chooser answered by a click on a swatch and OK: the selected rectangle's
// fill shows on the canvas, and Edit > Undo takes it away again.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "objects/Objet_Texture.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class ActionTexturesTest : public DrawingAppFixture {
 protected:
  // How many pixels of the canvas inside the box differ from the colour at
  // its top left corner, one pixel in.
  int Inked(const QRect& box) const {
    window->canvas()->repaint();
    const QImage shown = window->canvas()->grab().toImage();
    const QColor paper = shown.pixelColor(box.topLeft() + QPoint(1, 1));
    int inked = 0;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
      for (int x = box.left() + 2; x < box.right() - 1; ++x)
        inked += shown.pixelColor(x, y) != paper;
    return inked;
  }
};

}  // namespace

TEST_F(ActionTexturesTest, TheSelectedRectangleIsFilledOnTheCanvasAndUndoTakesItAway) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 300, 220,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  const QRect box(100, 100, 200, 120);
  ASSERT_EQ(Inked(box), 0);
  doc->Selectionne_Objet(1, false);

  services->onModal = [](QDialog& box) {
    box.show();
    QTest::mouseClick(box.findChild<QWidget*>("CTab_T5"), Qt::LeftButton);
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  Choose("ActionTextures");
  services->onModal = nullptr;
  ASSERT_EQ(doc->Dim_Liste, 2);
  ASSERT_TRUE(doc->Liste_Objet[2].as<Objet_Texture>());
  EXPECT_EQ(doc->NbSelected, 1);
  doc->Deselect_All(false);
  EXPECT_GT(Inked(box), 200);

  Choose("EditUndo");
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(Inked(box), 0);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}
