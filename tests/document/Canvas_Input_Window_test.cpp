// The drawing window hands Qt's pointer and key events of the canvas to its
// drawing: a double click arrives as press, release, double-click, release,
// and the double-click is the second press followed by the double press.
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "DrawingFixture.h"
#include "app/Module1_Documents.h"
#include "platform/PopupMenu.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class CanvasWindow : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = Module1::New_Dessin(true, true);
    ASSERT_TRUE(d);
    w = dynamic_cast<WDessinWindow*>(&d->view());
    ASSERT_TRUE(w);
    Module1::Activ_FDessin = d.get();
    Module1::fl_MouseDown = false;
    Module1::Time0 = 0;
    tools.Set_Tool(Tool::FromNumber(15));
    Module1::IDCursor = 268;
  }
  // The window goes with its test: left open, it would take the front when
  // a later test runs the event loop.
  void TearDown() override {
    if (d) d->view().CloseWindow();
    d = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DrawingTest::TearDown();
  }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), w->canvas()->mapToGlobal(QPointF(at)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w->canvas(), &e);
  }

  Ref<WDessin> d;
  WDessinWindow* w = nullptr;
};

TEST_F(CanvasWindow, DoubleClickIsTheSecondPressThenTheDoublePress) {
  ui->ticks = 1000;
  Send(QEvent::MouseButtonPress, {40, 40});
  EXPECT_EQ(Module1::Time0, 1000);
  EXPECT_EQ(d->gesture.MMouseDown, 1);
  Send(QEvent::MouseButtonRelease, {40, 40});

  // Far apart in ticks: the press alone would not make a double click, so
  // the flag tells the double press ran after it.
  ui->ticks = 1100;
  d->gesture.MMouseDown = 0;
  Send(QEvent::MouseButtonDblClick, {41, 40});
  EXPECT_EQ(d->gesture.Last_Time, 1000);
  EXPECT_EQ(Module1::Time0, 1100);
  EXPECT_EQ(d->gesture.XPre, 41);
  EXPECT_TRUE(d->gesture.Fl_DoubleClick);
  Send(QEvent::MouseButtonRelease, {41, 40});
  EXPECT_FALSE(Module1::fl_MouseDown);
}

TEST_F(CanvasWindow, ContextualPressIsNotTakenAndItsDragsStayOut) {
  d->gesture.XPre = 0;
  // The press asks for the contextual menu, dismissed here.
  int menus = 0;
  PopupMenu::Chooser = [&](QMenu&, const QPoint&) -> QAction* {
    ++menus;
    return nullptr;
  };
  Send(QEvent::MouseButtonPress, {30, 30}, Qt::RightButton);
  PopupMenu::Chooser = nullptr;
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(d->gesture.XPre, 0);
  Send(QEvent::MouseMove, {35, 35}, Qt::RightButton);
  EXPECT_EQ(d->gesture.XPre, 0);
}

TEST_F(CanvasWindow, ArrowKeysNudgeTheSelection) {
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 0, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  d->Selectionne_Objet(d->Dim_Liste, true);
  d->gesture.dMoveArrow = 3;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[d->Dim_Liste]->LPointsY[0], 3);
  EXPECT_EQ(d->gesture.code_KeyDown, 125);
  EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Multiple);
}

}  // namespace
