// Groups and dropped symbols in the real drawing window: the Action menu's
// Group and Ungroup items, a click that then takes the whole group, and a
// symbol let go on the canvas, which takes nothing but the library's drag.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QDropEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "app/AppFixture.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/NumberEntry.h"
#include "document/Pallet_Library.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class AppEditGroups : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    doc->display.Coef_Zoom = 1;
    doc->display.deltax = doc->display.deltay = 0;
  }
  void TearDown() override {
    Module1::mPallet_Library->Library_WDessin = nullptr;
    AppFixture::TearDown();
  }

  void Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*doc)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    doc->UpdateWPictAndRedraw();
  }
  void Click(int x, int y) {
    services->ticks += 60;
    const QPoint p = window->canvas()->mapTo(window, QPoint(x, y));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p);
  }
  QAction* Item(const QString& name) const { return ItemOf(window, name); }
};

}  // namespace

TEST_F(AppEditGroups, GroupAndUngroupFromTheActionMenu) {
  Line(100, 100, 200, 100);
  Line(100, 200, 200, 200);
  Line(400, 300, 500, 300);
  Item("EditSelectAll")->trigger();
  MenuBar::Event_MenuBarSelected();
  QAction* group = Item("ActionGroup");
  ASSERT_TRUE(group->isEnabled());
  group->trigger();
  EXPECT_EQ(doc->drawing.Nb_groupe, 1);
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_TRUE(doc->Liste_Objet[i]->isGrouped);
  // A click on one member now takes the whole group.
  Click(600, 500);
  EXPECT_EQ(doc->NbSelected, 0);
  Click(150, 200);
  EXPECT_EQ(doc->NbSelected, 3);
  MenuBar::Event_MenuBarSelected();
  QAction* ungroup = Item("ActionUnGroup");
  ASSERT_TRUE(ungroup->isEnabled());
  ungroup->trigger();
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_FALSE(doc->Liste_Objet[i]->isGrouped);
  Click(600, 500);
  Click(150, 200);
  EXPECT_EQ(doc->NbSelected, 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppEditGroups, TheCanvasTakesOnlyTheLibrarysDrag) {
  // A library of one symbol: a line from (20, 10) to (30, 10), its frame
  // starting at (10, 0).
  Ref<WDessin> library = WDessin::Make();
  Module1::fl_Is_WLibrary = true;
  library->Event_Opening();
  Module1::fl_Is_WLibrary = false;
  library->Init_Dessin(true);
  TestSupport::Building(*library)->Add_Line(20, 10, 30, 10, ObjectStyle{.width = 1});
  library->Hierarchise_Objets(1);
  library->Liste_Objet[0]->LPointsX[0] = 10;
  library->Liste_Objet[0]->LPointsY[0] = 0;
  Pallet_Library& palette = *Module1::mPallet_Library;
  palette.Library_WDessin = library;
  palette.DragHotSpot = QPointF(5, 5);

  QWidget* canvas = window->canvas();
  auto offer = [&](const QString& type) {
    QMimeData data;
    data.setData(type, "0");
    QDragEnterEvent enter(QPoint(105, 55), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(105, 55), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &drop);
    return drop.isAccepted();
  };
  EXPECT_FALSE(offer("text/plain"));
  EXPECT_FALSE(offer("text/uri-list"));
  EXPECT_EQ(doc->Dim_Liste, 0);
  EXPECT_TRUE(offer(Pallet_Library::DragMimeType));
  ASSERT_EQ(doc->Dim_Liste, 1);
  // The rectangle's corner (100, 50) is where the frame's corner lands.
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsX[0], 110);
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsY[0], 60);
  EXPECT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(library->Dim_Liste, 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppEditGroups, ReturnInAnEditPaletteFieldAppliesItToTheFrontDrawing) {
  Line(100, 100, 200, 100);
  Line(100, 200, 200, 200);
  Item("EditSelectAll")->trigger();
  ASSERT_EQ(doc->NbSelected, 2);
  doc->gesture.Num_Displayed = 2;
  Module1::Activ_FDessin = doc;
  Edit_Palette& palette = *Module1::mEdit_Palette;
  palette.EditField1.Text = "50";
  struct NoField : NumberEntry::Field {
    void HideAndShow() override {}
    void SetText(const QString&) override {}
    void TakeFocus() override {}
    void SetCaret(int) override {}
  } field;
  const long snapshots = doc->drawing.Array_UndoData.Count();
  EXPECT_TRUE(NumberEntry::KeyDown(QString(QChar(13)), field));
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), snapshots + 1);
  EXPECT_NE(doc->Liste_Objet[1]->LPointsX[0], 100);
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsX[0], doc->Liste_Objet[2]->LPointsX[0]);
  EXPECT_TRUE(palette.EditField1.Text.isEmpty());
  EXPECT_FALSE(Crashed());
}
