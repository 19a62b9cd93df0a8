// The shared tool and the shapes drawn click by click, in real windows: a
// shape left open in one window holds the tool for every window; what a
// tool leaves behind when it goes; Return and Enter end a shape as Escape
// does but keep the tool; the undo after a three-point shape or an empty
// angular click; the dynamic parallels of an oval; what Escape leaves of a
// Bezier curve and of a leader between its strokes.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <cmath>
#include <functional>
#include <vector>

#include "app/AppFixture.h"
#include "core/Tools_Palette.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "tools/ClickByClickTools.h"

namespace {

class ToolChangeApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    TakeKeys(window);
  }

 public:
  // Presses and clicks in canvas pixels of the window in front, a second
  // apart so that no two make a double click.
  QPoint Px(int x, int y) const { return window->canvas()->mapTo(window, QPoint(x, y)); }
  void Press(int x, int y) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, Px(x, y));
  }
  void Move(int x, int y) { QTest::mouseMove(Win(), Px(x, y)); }
  void Release(int x, int y) { QTest::mouseRelease(Win(), Qt::LeftButton, {}, Px(x, y)); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  void Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    for (int i = 1; i <= 3; ++i) Move(x0 + (x1 - x0) * i / 3, y0 + (y1 - y0) * i / 3);
    Release(x1, y1);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Win(), key, m); }
  void Letter(char c) {
    services->ticks += 120;  // a pause: the letter starts its row again
    QTest::keyClick(Win(), c);
  }
  // A menu item chosen, the menus' enabling run first as when the menu
  // opens.
  void Choose(const char* item) {
    MenuBar::Event_MenuBarSelected();
    QAction* a = ItemOf(window, item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  // The canvas of w takes the keys, without a press that a tool would use.
  static void TakeKeys(WDessinWindow* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs));
    w->canvas()->setFocus();
  }
  // The window of a drawing put in front.
  void Front(WDessin* d) {
    doc = d;
    window = dynamic_cast<WDessinWindow*>(&d->view());
    ASSERT_NE(window, nullptr);
    TakeKeys(window);
    ASSERT_EQ(Module1::Activ_FDessin, d);
  }
  // A second drawing from File > New, in front.
  WDessin* SecondDrawing() {
    WDessin* first = doc;
    App().Event_DocumentCreated();
    WDessin* second = Module1::FDessin;
    EXPECT_NE(second, first);
    auto* w = dynamic_cast<WDessinWindow*>(&second->view());
    EXPECT_NE(w, nullptr);
    if (!w) return second;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w, TestSupport::kWaitLimitMs));
    Front(second);
    return second;
  }
  Tool::Id Current() const { return Module1::mTools_Palette->Tool_Selected; }
  std::int64_t Steps() const { return doc->drawing.Array_UndoData.LastIndex(); }
  bool Enabled(const char* name) {
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, name)->isEnabled();
  }
  // Nothing of a gesture is left after the layers' runs.
  static bool AllFiled(const WDessin& d) { return d.ObjetsHierarchises() == d.Dim_Liste; }
  QString Messages() const { return services->messages.join("\n"); }
};

// The shapes that stay open between their clicks, each left under way.
struct OpenShape {
  const char* item;
  std::function<void(ToolChangeApp&)> start;
};

const std::vector<OpenShape> kOpenShapes = {
    {"Polygon_Polygon",
     [](ToolChangeApp& t) {
       t.Drag(100, 100, 200, 100);
       t.Click(200, 200);
       t.Move(150, 250);
     }},
    {"Polygon_Spline",
     [](ToolChangeApp& t) {
       t.Drag(100, 100, 200, 100);
       t.Click(200, 200);
       t.Move(150, 250);
     }},
    {"Polygon_Bezier",
     [](ToolChangeApp& t) {
       t.Drag(100, 100, 200, 100);
       t.Click(200, 200);
       t.Move(150, 250);
     }},
    {"Oval_3P",
     [](ToolChangeApp& t) {
       t.Drag(100, 100, 200, 100);
       t.Move(150, 180);
     }},
    {"Arc_CRA",
     [](ToolChangeApp& t) {
       t.Drag(150, 150, 250, 150);
       t.Move(230, 230);
     }},
    {"Text_Textwithline",
     [](ToolChangeApp& t) {
       t.Drag(100, 200, 160, 140);
       t.Move(220, 140);
     }},
};

TEST_F(ToolChangeApp, AShapeOpenInAWindowBehindHoldsTheToolOfEveryWindow) {
  for (const OpenShape& s : kOpenShapes) {
    SCOPED_TRACE(s.item);
    CloseDrawings();
    App().Event_DocumentCreated();
    Front(Module1::FDessin);
    WDessin* first = doc;
    Choose(s.item);
    const Tool::Id tool = Current();
    s.start(*this);
    ASSERT_TRUE(doc->Active_Tool().BetweenClicks(*doc));
    ASSERT_FALSE(AllFiled(*doc));

    WDessin* second = SecondDrawing();
    ASSERT_NE(second, nullptr);
    // The letter, the menu and the palette's change are refused alike.
    const int beeps = services->beeps;
    Letter('l');
    Choose("Line_free_2E");
    Module1::mTools_Palette->DoSelectTools(Tool::Rect);
    EXPECT_EQ(services->beeps, beeps + 3);
    EXPECT_EQ(Current(), tool);
    EXPECT_TRUE(first->Active_Tool().BetweenClicks(*first));
    EXPECT_EQ(first->Active_Tool().Id(), tool);

    // Back in its window the shape goes on and ends there; then the tool
    // changes.
    Front(first);
    EXPECT_TRUE(doc->Active_Tool().BetweenClicks(*doc));
    Key(Qt::Key_Escape);
    if (doc->view().EditFieldNoStyledVisible()) Key(Qt::Key_Escape);
    EXPECT_FALSE(doc->Active_Tool().BetweenClicks(*doc));
    EXPECT_TRUE(AllFiled(*doc));
    Letter('l');
    EXPECT_EQ(Tool::Number(Current()), Tool::Number(Tool::Line));
    EXPECT_EQ(second->Active_Tool().Id(), Tool::Line);
    EXPECT_EQ(first->Active_Tool().Id(), Tool::Line);
  }
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// A tool set without the palette's checks (the mirror axis chosen in
// another window) reaches every drawing: the shape open behind ends there
// as Escape ends it, as its own undo step, and nothing is left unfiled.
TEST_F(ToolChangeApp, AToolSetFromAnotherWindowEndsTheShapeOpenBehindAsEscapeDoes) {
  WDessin* first = doc;
  Choose("Polygon_Polygon");
  Drag(100, 100, 200, 100);
  Click(200, 200);
  Move(150, 250);
  const std::int64_t steps = first->drawing.Array_UndoData.LastIndex();

  WDessin* second = SecondDrawing();
  // A line typed in, filed and selected.
  second->Do_Command_Line("Line 50 50 100 0");
  ASSERT_EQ(second->ObjetsHierarchises(), 1);
  ASSERT_EQ(second->NbSelected, 1);
  Choose("ActionSymetrie");
  EXPECT_EQ(Current(), Tool::SymmetryAxis);
  EXPECT_EQ(first->Active_Tool().Id(), Tool::SymmetryAxis);
  EXPECT_FALSE(first->Active_Tool().BetweenClicks(*first));
  EXPECT_TRUE(AllFiled(*first));
  ASSERT_EQ(first->Dim_Liste, 1);
  EXPECT_EQ(first->Liste_Objet[1]->LPointsX.Count(), 3);
  EXPECT_EQ(first->drawing.Array_UndoData.LastIndex(), steps + 1);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

TEST_F(ToolChangeApp, ReturnAndEnterEndTheShapeAsEscapeDoesAndKeepTheTool) {
  struct Case {
    const char* item;
    std::int64_t kind;
    long points;  // the points of the shape filed (the curve's anchors)
  };
  const Case cases[] = {
      {"Polygon_Polygon", 7, 3},
      {"Polygon_Spline", 9, 3},
      {"Polygon_Bezier", 14, 3},
  };
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.item);
      SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
      Choose(c.item);
      const Tool::Id tool = Current();
      const std::int64_t before = doc->Dim_Liste;
      const std::int64_t steps = Steps();
      Drag(100, 100, 200, 100);
      Click(200, 200);
      Move(160, 240);
      Move(150, 250);
      ASSERT_TRUE(doc->Active_Tool().BetweenClicks(*doc));
      Key(key);
      EXPECT_FALSE(doc->Active_Tool().BetweenClicks(*doc));
      EXPECT_TRUE(AllFiled(*doc));
      ASSERT_EQ(doc->Dim_Liste, before + 1);
      EXPECT_EQ(Steps(), steps + 1);
      EXPECT_EQ(Current(), tool);
      const Ref<Objet_Dessin> shape = doc->Liste_Objet[doc->Dim_Liste];
      EXPECT_EQ(shape->Return_type(), c.kind);
      if (const Ref<Objet_Bezier> curve = shape.as<Objet_Bezier>())
        EXPECT_EQ((curve->mPtsX.LastIndex() + 1) / 3, c.points);
      else
        EXPECT_EQ(shape->LPointsX.Count(), c.points);
      // The last point is the last one clicked, not the pointer's.
      EXPECT_NEAR(shape->Max_y, 200, 3);
      // The tool draws on.
      EXPECT_TRUE(Enabled("EditUndo"));
    }

  // A chain of dimensions ends as Escape ends it: grouped, the tool kept.
  Choose("Dimension_Multiple");
  const std::int64_t before = doc->Dim_Liste;
  Drag(100, 400, 200, 400);
  Move(200, 430);
  Click(200, 430);
  Move(300, 430);
  Click(300, 430);
  ASSERT_FALSE(doc->No_action_en_cours());
  Key(Qt::Key_Enter);
  EXPECT_TRUE(doc->No_action_en_cours());
  EXPECT_TRUE(AllFiled(*doc));
  EXPECT_GT(doc->Dim_Liste, before);
  EXPECT_EQ(Current(), Tool::DimensionMultiple);
  EXPECT_TRUE(doc->Liste_Objet[doc->Dim_Liste]->isGrouped);

  // With nothing being drawn Return does nothing.
  const std::int64_t count = doc->Dim_Liste;
  Key(Qt::Key_Return);
  EXPECT_EQ(doc->Dim_Liste, count);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// After a shape by three points, or a click on the empty canvas with the
// angular dimension tool, nothing is under construction: undo works.
TEST_F(ToolChangeApp, UndoWorksAfterAThreePointShapeAndAnEmptyAngularClick) {
  for (const char* item : {"Oval_3P", "Arc_3P"}) {
    SCOPED_TRACE(item);
    Choose(item);
    const std::int64_t before = doc->Dim_Liste;
    Drag(100, 100, 200, 100);
    Move(150, 160);
    Click(150, 160);
    ASSERT_EQ(doc->Dim_Liste, before + 1);
    EXPECT_FALSE(doc->ShapeUnderConstruction());
    EXPECT_TRUE(Enabled("EditUndo"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc->Dim_Liste, before);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doc->Dim_Liste, before + 1);
    Letter('l');
    EXPECT_EQ(Tool::Number(Current()), Tool::Number(Tool::Line));
  }
  const std::int64_t count = doc->Dim_Liste;
  Choose("Dimension_Angular");
  Click(500, 500);
  EXPECT_FALSE(doc->ShapeUnderConstruction());
  EXPECT_EQ(doc->Dim_Liste, count);
  EXPECT_TRUE(Enabled("EditUndo"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, count - 1);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// Escape ends a Bezier curve at its last anchor clicked.
TEST_F(ToolChangeApp, EscapeLeavesABezierCurveNoAnchorAtThePointer) {
  Choose("Polygon_Bezier");
  Drag(100, 100, 200, 100);
  Click(200, 200);
  Move(300, 260);
  Move(320, 280);
  Key(Qt::Key_Escape);
  ASSERT_TRUE(AllFiled(*doc));
  const Ref<Objet_Bezier> curve = doc->Liste_Objet[doc->Dim_Liste].as<Objet_Bezier>();
  ASSERT_FALSE(curve.isNil());
  // Three anchors, the last at the click, and nothing out at the pointer.
  ASSERT_EQ(curve->mPtsX.Count(), 9);
  EXPECT_NEAR(curve->mPtsX[7], 200, 2);
  EXPECT_NEAR(curve->mPtsY[7], 200, 2);
  EXPECT_LT(curve->Max_x, 260);
  EXPECT_LT(curve->Max_y, 240);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// A leader given up by Escape between its strokes goes from the canvas at
// once, not at the next whole redraw.
TEST_F(ToolChangeApp, EscapeBetweenALeadersStrokesTakesItOffTheCanvas) {
  auto inked = [&](int x0, int y0, int x1, int y1) {
    const QImage shown = window->canvas()->grab().toImage();
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (qGray(shown.pixel(x, y)) < 128) ++n;
    return n;
  };
  // Objects already drawn: the cached picture is patched, not rebuilt.
  Choose("Rect_2E");
  Drag(100, 100, 200, 160);
  Choose("Line_free_2E");
  Drag(100, 300, 250, 320);
  Choose("Text_Textwithline");
  Drag(400, 400, 460, 340);
  for (int x = 470; x <= 520; x += 10) Move(x, 340);
  QApplication::processEvents();
  // The leader shows while its shoulder is drawn.
  EXPECT_GT(inked(415, 370, 445, 385), 0);
  Key(Qt::Key_Escape);
  Move(530, 350);
  Move(540, 360);
  QApplication::processEvents();
  EXPECT_TRUE(AllFiled(*doc));
  EXPECT_EQ(inked(405, 345, 455, 395), 0);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// A drag from an oval's edge with the parallels tool in its dynamic mode:
// the series shows from the first pixels and the release keeps ovals at the
// pointer's distance, whatever a hover over another curve left behind.
TEST_F(ToolChangeApp, DynamicParallelsOfAnOvalFollowThePointerFromItsEdge) {
  Choose("Oval_2E");
  Drag(100, 100, 300, 220);
  const Ref<Objet_Dessin> oval = doc->Liste_Objet[doc->Dim_Liste];
  const double cx = (oval->LPointsX[0] + oval->LPointsX[1]) / 2;
  const double cy = (oval->LPointsY[0] + oval->LPointsY[1]) / 2;
  const double rx = std::abs(oval->LPointsX[1] - oval->LPointsX[0]) / 2;
  const double ry = std::abs(oval->LPointsY[1] - oval->LPointsY[0]) / 2;
  Choose("Oval_2E");
  Drag(400, 300, 600, 500);  // a circle elsewhere, hovered with the tool
  Module1::g_para_modeStatic = 1;
  Module1::g_para_number = 1;
  Module1::g_para_option = 0;
  Choose("Construct_Parallels");
  for (const int pull : {10, 14, 18, -12, -18}) {
    SCOPED_TRACE(pull);
    const std::int64_t before = doc->Dim_Liste;
    Move(600, 400);  // the circle's edge: its frame is the last hover's
    Move(300, 160);
    Press(300, 160);  // the oval's right end
    std::int64_t shown = 0;
    for (int i = 1; i <= 4; ++i) {
      Move(300 + pull * i / 4, 160);
      shown = doc->Active_Tool().Parallels().copies.Count();
    }
    EXPECT_EQ(shown, 1);
    Release(300 + pull, 160);
    ASSERT_EQ(doc->Dim_Liste, before + 1);
    const Ref<Objet_Oval> copy = doc->Liste_Objet[doc->Dim_Liste].as<Objet_Oval>();
    ASSERT_FALSE(copy.isNil());
    // Concentric, its half axes grown or shrunk by the pull.
    const double d = pull / doc->display.Coef_Zoom;
    EXPECT_NEAR((copy->LPointsX[0] + copy->LPointsX[1]) / 2, cx, 0.5);
    EXPECT_NEAR((copy->LPointsY[0] + copy->LPointsY[1]) / 2, cy, 0.5);
    EXPECT_NEAR(std::abs(copy->LPointsX[1] - copy->LPointsX[0]) / 2, rx + d, 1.5);
    EXPECT_NEAR(std::abs(copy->LPointsY[1] - copy->LPointsY[0]) / 2, ry + d, 1.5);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc->Dim_Liste, before);
  }
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

}  // namespace
