#include "ui/WDessinWindow.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>

#include "DrawingFixture.h"
#include "app/Module1_Documents.h"
#include "document/CanvasRenderer.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/TestSupport.h"

TEST(WDessin, RunsWithoutAWindow) {
  WDessin doc;
  doc.SetTitle("Plan 1");
  EXPECT_EQ(doc.Title(), "Plan 1");
  EXPECT_EQ(doc.view().CanvasWidth(), 829);
  RecordingGraphics g(nullptr, 200, 100);
  CanvasRenderer(doc).Canvas1_Paint(g);
  ASSERT_FALSE(g.ops.empty());
  EXPECT_EQ(g.ops[0].kind, "ClearRectangle");
}

TEST(WDessin, TheFrontWindowReferenceGoesWithTheWindow) {
  auto doc = std::make_unique<WDessin>();
  Module1::Activ_FDessin = doc.get();
  doc.reset();
  EXPECT_EQ(Module1::Activ_FDessin, nullptr);
}

using WindowTest = DrawingTest;

namespace {

WDessinWindow* WindowOf(const Ref<WDessin>& d) { return dynamic_cast<WDessinWindow*>(&d->view()); }

}  // namespace

TEST_F(WindowTest, NewDessinOpensAWindowWithItsControls) {
  QMenuBar probe;
  probe.addMenu("File");
  const int bar = probe.sizeHint().height();
  Module1::WDleft = 40;
  Module1::WDtop = 50;
  // Within the offscreen screen of 800 x 600 with room for a frame.
  Module1::WDwidth = 760;
  Module1::WDheight = 500 + bar;
  Ref<WDessin> d = Module1::New_Dessin(true, true);
  Module1::WDwidth = Module1::WDheight = 0;
  ASSERT_TRUE(d);
  WDessinWindow* w = WindowOf(d);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->menuBar()->sizeHint().height(), bar);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, TestSupport::kWaitLimitMs));
  EXPECT_EQ(Module1::Num_untitled, 1);
  EXPECT_EQ(w->windowTitle(), "Untitled 1-Layer0");
  EXPECT_EQ(d->view().WindowWidth(), 760);
  EXPECT_EQ(d->view().WindowHeight(), 500);

  // With rulers the canvas leaves them a band of 16 points.
  EXPECT_EQ(w->canvas()->geometry(), QRect(16, 16, 744, 484));
  EXPECT_EQ(w->control("topRuler")->geometry(), QRect(16, 0, 744, 16));
  // The vertical bar starts below the corner of the rulers.
  EXPECT_EQ(w->control("ScrollBar2")->geometry(), QRect(745, 16, 15, 469));
  EXPECT_EQ(w->control("Command_Input(0)")->x(), 150);
  EXPECT_EQ(w->control("Command_Input(8)")->x(), 566);
  EXPECT_EQ(w->control("data_Labels(3)")->geometry(), QRect(306, 444, 50, 13));
  EXPECT_EQ(w->zoomPopup()->count(), 10);
  EXPECT_EQ(w->zoomPopup()->currentText(), "100");
  EXPECT_EQ(w->zoomPopup()->itemText(9), "Other...");
  EXPECT_FALSE(w->control("EditField1")->isVisible());
  // The arrow-key step takes typing only after a press on it.
  EXPECT_TRUE(w->arrowStepField()->isReadOnly());
  // The command line hides while its Window-menu item is unchecked.
  EXPECT_FALSE(w->control("Command_Input(0)")->isVisible());
  EXPECT_TRUE(w->periodicSaveTimer().isActive());
  EXPECT_EQ(w->periodicSaveTimer().interval(), 15 * 60000);
  EXPECT_FALSE(w->periodicSaveTimer().isSingleShot());

  // The menu bar carries the eight menus, the shared ones included.
  const QList<QAction*> menus = w->menuBar()->actions();
  ASSERT_EQ(menus.size(), 8);
  EXPECT_EQ(menus[5]->menu(), MenuBar::MenuWindows());

  // The canvas paints the drawing white.
  const QImage shot = w->canvas()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));

  // Resizing keeps each control's distance to the edges it is locked to.
  d->view().SetBounds(30, 40, 780, 520 + bar);
  EXPECT_EQ(w->control("topRuler")->width(), 764);
  EXPECT_EQ(w->control("leftRuler")->height(), 504);
  EXPECT_EQ(w->control("ScrollBar2")->geometry(), QRect(765, 16, 15, 489));
  EXPECT_EQ(w->control("ScrollBar1")->geometry(), QRect(280, 505, 485, 15));
  EXPECT_EQ(w->control("Canvas3")->y(), 500);
  EXPECT_EQ(w->control("Command_Input(4)")->y(), 481);
  EXPECT_EQ(w->control("data_Labels(4)")->y(), 464);
  EXPECT_EQ(w->control("PopupMenu1")->y(), 480);
  // The caption takes the labels' row too, for a second line.
  EXPECT_EQ(w->control("Command_Label")->geometry(), QRect(48, 464, 96, 36));
  EXPECT_EQ(w->control("Originator")->pos(), QPoint(0, 0));
  EXPECT_EQ(w->canvas()->geometry(), QRect(16, 16, 764, 504));

  // Closing an unchanged drawing asks nothing and detaches it; nothing
  // keeps it after its window, so its memory is given back.
  const std::weak_ptr<WDessin> kept = d.shared();
  d = Ref<WDessin>();
  w->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Module1::Activ_FDessin, nullptr);
  EXPECT_EQ(Module1::Nb_0penWindows, 0);
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_TRUE(kept.expired());
}

TEST_F(WindowTest, AWindowWithUnsavedWorkStaysOpenOnCancel) {
  Ref<WDessin> d = Module1::New_Dessin(true, false);
  ASSERT_TRUE(d);
  WDessinWindow* w = WindowOf(d);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, "Page 1");
  TestSupport::Building(*d)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  d->file.Fl_Fichiermodifie = true;
  ui->answers = {1};
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  ui->answers = {2};
  EXPECT_TRUE(w->close());
  QApplication::processEvents();
  EXPECT_EQ(Module1::Nb_0penWindows, 0);
}

TEST_F(WindowTest, AHiddenNewDrawingIsNotShown) {
  Ref<WDessin> d = Module1::New_Dessin(false, true);
  ASSERT_TRUE(d);
  EXPECT_FALSE(WindowOf(d)->isVisible());
  EXPECT_EQ(Module1::Num_untitled, 1);
  WindowOf(d)->close();
  QApplication::processEvents();
}
