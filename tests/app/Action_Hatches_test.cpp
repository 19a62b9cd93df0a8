// Action > Hatches... chosen from the menu of a real drawing window after
// Ctrl+A, the dialog confirmed with OK: a plate with a hole through its
// edge and a dash-dot bolt circle is hatched inside the plate only, as one
// stroke object, the bolt circle bounding nothing; the hole, not lying
// inside the plate, keeps its own part outside it.
#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <cmath>

#include "app/AppFixture.h"
#include "objects/Objet_Texture.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class ActionHatchesTest : public DrawingAppFixture {};

TEST_F(ActionHatchesTest, APlatesHatchStaysInsideItWhereAHoleCrossesItsEdge) {
  const ObjectStyle style{.width = 1, .lineColour = 7};
  TestSupport::Building(*doc)->Add_Rect(100, 100, 340, 260, style);
  doc->Hierarchise_Objets(doc->Dim_Liste);
  TestSupport::Building(*doc)->Add_Oval(208, 88, 232, 112, style);
  doc->Hierarchise_Objets(doc->Dim_Liste);
  TestSupport::Building(*doc)->Add_Oval(130, 90, 310, 270, style);
  doc->Hierarchise_Objets(doc->Dim_Liste);
  doc->Liste_Objet[3]->APointille(true, {40, 10, 1, 10});
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  doc->Deselect_All(false);
  window->activateWindow();
  QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(doc->NbSelected, 3);

  services->onModal = [](QDialog& box) {
    box.show();
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  Choose("ActionHachures");
  services->onModal = nullptr;
  ASSERT_EQ(doc->Dim_Liste, 5);
  const Ref<Objet_Texture> hole = doc->Liste_Objet[4].as<Objet_Texture>();
  ASSERT_TRUE(hole);
  EXPECT_GE(hole->Min_y, 88 - 1e-6);
  EXPECT_LE(hole->Max_y, 100 + 1e-6);
  const Ref<Objet_Texture> t = doc->Liste_Objet[5].as<Objet_Texture>();
  ASSERT_TRUE(t);
  ASSERT_GT(t->Tabx.Count(), 10);
  EXPECT_GE(t->Min_y, 100 - 1e-6);
  EXPECT_LE(t->Max_y, 260 + 1e-6);
  EXPECT_GE(t->Min_x, 100 - 1e-6);
  EXPECT_LE(t->Max_x, 340 + 1e-6);
  // Strokes run through the middle, uncut by the bolt circle.
  bool nearTheMiddle = false;
  for (long k = 0; k + 1 <= t->Tabx.LastIndex(); k += 2)
    nearTheMiddle = nearTheMiddle || std::hypot((t->Tabx[k] + t->Tabx[k + 1]) / 2 - 220,
                                                (t->Taby[k] + t->Taby[k + 1]) / 2 - 180) < 60;
  EXPECT_TRUE(nearTheMiddle);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

}  // namespace
