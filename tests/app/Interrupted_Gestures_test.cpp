// Drawing gestures cut short by a key or a tool change in the real window:
// Escape ends a shape under construction (finishing a polygon without its
// moving point, removing an arc between its clicks), the commands that
// would change the objects or the selection under it wait, and every
// object that enters the drawing has an undo step of its own.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <functional>
#include <vector>

#include "app/AppFixture.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "palettes/ToolsPaletteWindow.h"
#include "palettes/Tools_Palette.h"

namespace {

class Interrupted : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    canvas = window->canvas();
    Click(600, 450);  // the canvas takes the keys
    Type(Qt::Key_Escape);
  }

  // Public: the table's steps reach them through the fixture.
 public:
  QWindow* Win() const { return window->windowHandle(); }
  QPoint At(int x, int y) const { return canvas->mapTo(window, QPoint(x, y)); }
  Tools_Palette& Tools() const { return *Module1::mTools_Palette; }

  // Presses come a second apart, so that no two gestures make a double click.
  void Press(int x, int y) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(x, y));
  }
  void Move(int x, int y) { QTest::mouseMove(Win(), At(x, y)); }
  void Release(int x, int y) { QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(x, y)); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  void DoubleClick(int x, int y) {
    services->ticks += 60;
    QTest::mouseDClick(Win(), Qt::LeftButton, {}, At(x, y));
  }
  void Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    for (int i = 1; i <= 4; ++i) Move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    Release(x1, y1);
  }
  void Type(Qt::Key key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Win(), key, m); }
  void Letter(char c) {
    services->ticks += 120;  // a pause: the letter starts its row again
    QTest::keyClick(Win(), c);
  }
  void Choose(const char* item) {
    Type(Qt::Key_Escape);
    QAction* a = ItemOf(window, item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  void DrawRectangle(int x0, int y0, int x1, int y1) {
    Choose("Rect_2E");
    Drag(x0, y0, x1, y1);
  }

  // Objects held by the layers (not those under construction), and undo steps.
  std::int64_t Objects() const { return doc->ObjetsHierarchises(); }
  std::int64_t Steps() const { return doc->Array_UndoData.LastIndex(); }
  bool Enabled(const char* name) {
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, name)->isEnabled();
  }
  QString Messages() const { return services->messages.join("\n"); }

  QWidget* canvas = nullptr;
};

TEST_F(Interrupted, EscapeFinishesAPolygonAndUndoThenTakesItAlone) {
  DrawRectangle(400, 300, 480, 360);
  ASSERT_EQ(Objects(), 1);
  const std::int64_t steps = Steps();

  Choose("Polygon_Polygon");
  Drag(100, 100, 200, 100);
  Move(190, 190);
  Move(200, 200);
  Click(200, 200);
  Move(160, 240);
  Move(150, 250);  // the moving point follows the pointer
  ASSERT_TRUE(doc->Fl_Polygone);
  // Meanwhile the commands that would change the list or the selection wait.
  for (const char* item : {"EditUndo", "EditSelectAll", "ActionDuplicate", "EditPaste"})
    EXPECT_FALSE(Enabled(item)) << item;
  Type(Qt::Key_Z, Qt::ControlModifier);
  Type(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(doc->Fl_Polygone);
  EXPECT_EQ(Objects(), 1);

  Type(Qt::Key_Escape);
  EXPECT_FALSE(doc->Fl_Polygone);
  EXPECT_FALSE(doc->Fl_Create);
  EXPECT_EQ(Tools().Tool_Selected, 0);
  ASSERT_EQ(Objects(), 2);
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(Steps(), steps + 1);
  const Ref<Objet_Dessin> polygon = doc->Liste_Objet[2];
  ASSERT_FALSE(polygon.as<Objet_Polygon>().isNil());
  // The three clicked corners, without the point that followed the pointer.
  ASSERT_EQ(polygon->LPointsX.Count(), 3);
  EXPECT_NEAR(polygon->LPointsX[2], 200, 3);
  EXPECT_NEAR(polygon->LPointsY[2], 200, 3);
  EXPECT_TRUE(Enabled("EditUndo"));

  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_FALSE(doc->Liste_Objet[1].as<Objet_Rect>().isNil());
  Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(doc->Liste_Objet[2]->LPointsX.Count(), 3);

  // Later clicks with any tool raise no report.
  Choose("Polygon_Polygon");
  Click(300, 300);
  Click(320, 300);
  Type(Qt::Key_Escape);
  DrawRectangle(100, 300, 180, 360);
  EXPECT_EQ(doc->Dim_Liste, Objects());
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

TEST_F(Interrupted, EscapeBetweenTheClicksOfAnArcRemovesIt) {
  DrawRectangle(400, 300, 480, 360);
  const std::int64_t steps = Steps();
  Choose("Arc_CRA");
  Drag(150, 150, 250, 150);
  Move(240, 200);
  Move(230, 230);
  ASSERT_TRUE(doc->Fl_Arc);
  ASSERT_GT(doc->Dim_Liste, Objects());

  Type(Qt::Key_Escape);
  EXPECT_FALSE(doc->Fl_Arc);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(Tools().Tool_Selected, 0);
  EXPECT_EQ(Steps(), steps);
  Click(230, 230);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

TEST_F(Interrupted, EscapeWhileDraggingALineLeavesItsReleaseItsOwnUndoStep) {
  DrawRectangle(400, 300, 480, 360);
  ASSERT_EQ(Objects(), 1);
  const std::int64_t steps = Steps();
  Choose("Line_free_2E");
  const std::int64_t tool = Tools().Tool_Selected;
  Press(100, 100);
  Move(120, 110);
  Move(140, 120);
  Type(Qt::Key_Escape);  // the button is still held: only a redraw
  EXPECT_EQ(Tools().Tool_Selected, tool);
  Move(180, 140);
  Move(200, 150);
  Release(200, 150);
  ASSERT_EQ(Objects(), 2);
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_NEAR(doc->Liste_Objet[2]->LPointsX[1], 200, 3);

  Type(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(doc->Dim_Liste, 1);  // the line alone
  EXPECT_FALSE(doc->Liste_Objet[1].as<Objet_Rect>().isNil());
  Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// Every tool's gesture, cut at each step by each key or a tool change; the
// rest of the gesture and two Escapes follow, then a rectangle.
TEST_F(Interrupted, EveryGestureCutShortAtEveryStepLeavesAWorkingWindow) {
  using Step = std::function<void(Interrupted&)>;
  auto press = [](int x, int y) -> Step { return [=](Interrupted& t) { t.Press(x, y); }; };
  auto move = [](int x, int y) -> Step { return [=](Interrupted& t) { t.Move(x, y); }; };
  auto release = [](int x, int y) -> Step { return [=](Interrupted& t) { t.Release(x, y); }; };
  auto dclick = [](int x, int y) -> Step { return [=](Interrupted& t) { t.DoubleClick(x, y); }; };
  // Press, three moves, release: cut after the press, in the drag and after
  // the release (for a shape of several clicks, between its clicks).
  auto drag = [&](std::vector<Step> more = {}) {
    std::vector<Step> s = {press(100, 100), move(130, 120), move(160, 140), move(190, 160),
                           release(200, 160)};
    s.insert(s.end(), more.begin(), more.end());
    return s;
  };
  const std::vector<Step> click = {move(160, 220), move(150, 230), press(150, 230),
                                   release(150, 230)};
  std::vector<Step> clicks = click;
  clicks.insert(clicks.end(), {move(110, 240), move(100, 240), dclick(100, 240)});

  struct Tool {
    const char* item;
    std::vector<Step> gesture;
  };
  const std::vector<Tool> tools = {
      {"Line_free_2E", drag()},
      {"Line_free_CE", drag()},
      {"Line_C_2E", drag()},
      {"Line_C_CE", drag()},
      {"Rect_2E", drag()},
      {"Rect_CE", drag()},
      {"Rect_R_2E", drag()},
      {"Rect_R_CE", drag()},
      {"Oval_2E", drag()},
      {"Oval_D", drag()},
      {"Oval_R", drag()},
      {"Oval_3P", drag(click)},
      {"Arc_CRA", drag(click)},
      {"Arc_3P", drag(click)},
      {"Arc_D", drag()},
      {"Arc_E", drag()},
      {"Polygon_Polygon", drag(clicks)},
      {"Polygon_Bezier", drag(clicks)},
      {"Polygon_Regular", drag()},
      {"Polygon_Spline", drag(clicks)},
      {"Polygon_Pencil", drag()},
      {"Select_Arrow", drag()},
      {"Select_Lasso", drag()},
      {"Select_Hand", drag()},
  };
  const size_t cuts[] = {1, 3, 5};  // after the press, in the drag, after the release

  struct Interruption {
    const char* name;
    std::function<void(Interrupted&)> act;
  };
  const std::vector<Interruption> interruptions = {
      {"Escape", [](Interrupted& t) { t.Type(Qt::Key_Escape); }},
      {"Ctrl+Z", [](Interrupted& t) { t.Type(Qt::Key_Z, Qt::ControlModifier); }},
      {"Ctrl+Shift+Z",
       [](Interrupted& t) { t.Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"Ctrl+A", [](Interrupted& t) { t.Type(Qt::Key_A, Qt::ControlModifier); }},
      {"Ctrl+X", [](Interrupted& t) { t.Type(Qt::Key_X, Qt::ControlModifier); }},
      {"Ctrl+V", [](Interrupted& t) { t.Type(Qt::Key_V, Qt::ControlModifier); }},
      {"Delete", [](Interrupted& t) { t.Type(Qt::Key_Delete); }},
      {"letter r", [](Interrupted& t) { t.Letter('r'); }},
      {"palette",
       [](Interrupted&) {
         for (auto* b : ToolsPaletteWindow::Shared()->findChildren<ToolsPaletteWindow::Tools*>())
           if (b->Index() == 5) QTest::mouseClick(b, Qt::LeftButton);
       }},
  };

  // One object on the clipboard, for the pastes.
  DrawRectangle(400, 300, 480, 360);
  Type(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(Tools().Dim_Copie, 1);

  for (const Tool& tool : tools) {
    for (size_t cut : cuts) {
      for (const Interruption& in : interruptions) {
        SCOPED_TRACE(QString("%1 cut after step %2 by %3")
                         .arg(tool.item)
                         .arg(cut)
                         .arg(in.name)
                         .toStdString());
        // A clean drawing for each case.
        Type(Qt::Key_Escape);
        Type(Qt::Key_A, Qt::ControlModifier);
        Type(Qt::Key_Delete);
        const qsizetype messages = services->messages.size();
        const std::int64_t n0 = Objects();
        const std::int64_t u0 = Steps();

        Choose(tool.item);
        for (size_t i = 0; i < cut; ++i) tool.gesture[i](*this);
        QApplication::processEvents();  // the canvas paints the state as it is
        const bool building = doc->ShapeUnderConstruction();
        const std::int64_t n1 = Objects();
        const std::int64_t u1 = Steps();
        in.act(*this);
        const std::int64_t n2 = Objects();
        const std::int64_t u2 = Steps();
        if (building && QString(in.name) != "Escape") {
          // Refused: nothing entered or left the drawing or its history.
          EXPECT_EQ(n2, n1);
          EXPECT_EQ(u2, u1);
        } else if (building) {
          EXPECT_EQ(u2 - u1, n2 - n1);  // finished with one step, or cancelled
        }
        for (size_t i = cut; i < tool.gesture.size(); ++i) tool.gesture[i](*this);
        QApplication::processEvents();
        Type(Qt::Key_Escape);
        Type(Qt::Key_Escape);
        QApplication::processEvents();

        EXPECT_FALSE(doc->ShapeUnderConstruction());
        EXPECT_EQ(Tools().Tool_Selected, 0);
        EXPECT_EQ(doc->Dim_Liste, Objects());  // nothing half built is left
        // Every object that entered, other than by the interruption itself,
        // came with its own undo step.
        EXPECT_EQ((Steps() - u0) - (u2 - u1), (Objects() - n0) - (n2 - n1));

        // The next gesture works, as its own step.
        const std::int64_t n3 = Objects();
        const std::int64_t u3 = Steps();
        DrawRectangle(300, 300, 380, 360);
        EXPECT_EQ(Objects(), n3 + 1);
        EXPECT_EQ(Steps(), u3 + 1);
        EXPECT_EQ(doc->Dim_Liste, Objects());

        bool crashed = false;
        for (qsizetype m = messages; m < services->messages.size(); ++m)
          crashed = crashed || services->messages[m].startsWith("Crash!");
        ASSERT_FALSE(crashed) << services->messages.mid(messages).join("\n").toStdString();
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
