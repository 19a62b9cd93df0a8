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
#include "core/Tools_Palette.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "palettes/ToolsPaletteWindow.h"
#include "tools/ClickByClickTools.h"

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
    for (int i = 1; i <= 2; ++i) Move(x0 + (x1 - x0) * i / 2, y0 + (y1 - y0) * i / 2);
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
  std::int64_t Steps() const { return doc->drawing.Array_UndoData.LastIndex(); }
  bool Enabled(const char* name) {
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, name)->isEnabled();
  }
  QString Messages() const { return services->messages.join("\n"); }

  void CutEveryGestureShort(const QStringList& items, int severalClicks);

  QWidget* canvas = nullptr;
  int changes = 0;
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
  ASSERT_TRUE(ClickByClick::Shown(*doc).polygon);
  // Meanwhile the commands that would change the list or the selection wait.
  for (const char* item : {"EditUndo", "EditSelectAll", "ActionDuplicate", "EditPaste"})
    EXPECT_FALSE(Enabled(item)) << item;
  Type(Qt::Key_Z, Qt::ControlModifier);
  Type(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(ClickByClick::Shown(*doc).polygon);
  EXPECT_EQ(Objects(), 1);

  Type(Qt::Key_Escape);
  EXPECT_FALSE(ClickByClick::Shown(*doc).polygon);
  EXPECT_FALSE(doc->gesture.Fl_Create);
  EXPECT_EQ(Tool::Number(Tools().Tool_Selected), 0);
  ASSERT_EQ(Objects(), 2);
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(Steps(), steps + 1);
  const Ref<Objet_Dessin> polygon = doc->Liste_Objet[2];
  ASSERT_FALSE(polygon.as<Objet_Polygon>().isNil());
  // The three clicked corners, without the point that followed the pointer.
  ASSERT_EQ(polygon->LPointsX.Count(), 3);
  EXPECT_NEAR(polygon->LPointsX[2], 200, 3);
  EXPECT_NEAR(polygon->LPointsY[2], 200, 3);
  // Its bounds, which the selection's frame, the hit tests and Zoom
  // objects read, are the corners' alone too.
  EXPECT_NEAR(polygon->Max_y, 200, 3);
  EXPECT_NEAR(polygon->Min_x, 100, 3);
  EXPECT_NEAR(polygon->Max_x, 200, 3);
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

// Cancel in the close and quit questions keeps the sides drawn so far, the
// tool and what it still needs: the polygon then ends as it would have.
TEST_F(Interrupted, CancellingTheCloseOrQuitQuestionKeepsThePolygonBeingDrawn) {
  DrawRectangle(400, 300, 480, 360);
  Choose("Polygon_Polygon");
  const Tool::Id polygonTool = Tools().Tool_Selected;
  Drag(100, 100, 200, 100);
  Move(200, 200);
  Click(200, 200);
  Move(150, 250);
  ASSERT_TRUE(ClickByClick::Shown(*doc).polygon);
  doc->file.Fl_Fichiermodifie = true;

  services->answers = {1, 1};  // Cancel, twice
  Type(Qt::Key_W, Qt::ControlModifier);
  ASSERT_EQ(services->questions.size(), 1);
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(doc->Event_CancelClosing(true));  // as the quit asks
  EXPECT_EQ(services->questions.size(), 2);
  EXPECT_TRUE(ClickByClick::Shown(*doc).polygon);
  EXPECT_EQ(Tools().Tool_Selected, polygonTool);
  EXPECT_EQ(Objects(), 1);

  Click(100, 200);
  Type(Qt::Key_Escape);
  ASSERT_EQ(Objects(), 2);
  const Ref<Objet_Dessin> polygon = doc->Liste_Objet[2];
  ASSERT_FALSE(polygon.as<Objet_Polygon>().isNil());
  EXPECT_EQ(polygon->LPointsX.Count(), 4);
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

TEST_F(Interrupted, EscapeBetweenTheClicksOfAnArcRemovesIt) {
  DrawRectangle(400, 300, 480, 360);
  const std::int64_t steps = Steps();
  Choose("Arc_CRA");
  Drag(150, 150, 250, 150);
  Move(240, 200);
  Move(230, 230);
  ASSERT_TRUE(ClickByClick::Shown(*doc).arc);
  ASSERT_GT(doc->Dim_Liste, Objects());

  Type(Qt::Key_Escape);
  EXPECT_FALSE(ClickByClick::Shown(*doc).arc);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(Tool::Number(Tools().Tool_Selected), 0);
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
  const Tool::Id tool = Tools().Tool_Selected;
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

// The window closed in the middle of the parallels tool's live drag: the
// series shown never entered the drawing and goes with the window.
TEST_F(Interrupted, ClosingTheWindowDuringAParallelsDragKeepsNoneOfItsSeries) {
  Choose("Line_free_2E");
  Drag(100, 200, 300, 200);
  ASSERT_EQ(Objects(), 1);
  Module1::g_para_modeStatic = 1;  // dynamic: a drag draws the series
  Module1::g_para_option = 0;
  Module1::g_para_number = 2;
  Choose("Construct_Parallels");
  Press(200, 200);
  Move(200, 185);
  Move(200, 170);
  QApplication::processEvents();
  ASSERT_EQ(doc->Active_Tool().Parallels().copies.Count(), 2);
  ASSERT_EQ(doc->Dim_Liste, 1);

  // Closed without saving: the series goes with the window, and no report.
  const Ref<WDessin> closed = doc->Self();
  services->answers = {2};  // don't save
  window->CloseWindow();
  QApplication::processEvents();
  EXPECT_TRUE(closed->Active_Tool().Parallels().copies.empty());
  EXPECT_FALSE(Crashed()) << Messages().toStdString();
}

// Every tool's gesture, cut at each step by each key or a tool change; the
// rest of the gesture and two Escapes follow, then a rectangle.
// The tests below take a part of the table each (by menu item; severalClicks
// of them are shapes of several clicks), so that they can run in parallel.
void Interrupted::CutEveryGestureShort(const QStringList& items, int severalClicks) {
  using Step = std::function<void(Interrupted&)>;
  auto press = [](int x, int y) -> Step { return [=](Interrupted& t) { t.Press(x, y); }; };
  auto move = [](int x, int y) -> Step { return [=](Interrupted& t) { t.Move(x, y); }; };
  auto release = [](int x, int y) -> Step { return [=](Interrupted& t) { t.Release(x, y); }; };
  auto dclick = [](int x, int y) -> Step { return [=](Interrupted& t) { t.DoubleClick(x, y); }; };
  // Press, three moves, release: cut after the press, in the drag and after
  // the release (for a shape of several clicks, between its clicks).
  auto drag = [&](std::vector<Step> more = {}) {
    std::vector<Step> s = {press(60, 60), move(90, 80), move(120, 100), move(150, 120),
                           release(160, 120)};
    s.insert(s.end(), more.begin(), more.end());
    return s;
  };
  const std::vector<Step> click = {move(120, 170), move(110, 180), press(110, 180),
                                   release(110, 180)};
  std::vector<Step> clicks = click;
  clicks.insert(clicks.end(), {move(70, 190), move(60, 180), dclick(60, 180)});
  // The arrow's marquee, the lasso and the hand start off the shapes.
  const std::vector<Step> marquee = {press(20, 250), move(80, 270), move(140, 290), move(190, 310),
                                     release(200, 320)};

  struct Tool {
    const char* item;
    std::vector<Step> gesture;
  };
  // The line and rectangle variants that differ only by their constraints
  // share these gestures.
  const std::vector<Tool> table = {
      {"Line_free_2E", drag()},
      {"Rect_2E", drag()},
      {"Rect_R_2E", drag()},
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
      {"Select_Arrow", marquee},
      {"Select_Lasso", marquee},
      {"Select_Hand", marquee},
  };
  std::vector<Tool> tools;
  for (const Tool& tool : table)
    if (items.contains(tool.item)) tools.push_back(tool);
  ASSERT_EQ(tools.size(), static_cast<size_t>(items.size()));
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
      // A tool change: a letter, or a click on the palette, in turn.
      {"tool change",
       [](Interrupted& t) {
         if ((t.changes++ & 1) == 0) return t.Letter('r');
         for (auto* b : ToolsPaletteWindow::Shared()->findChildren<ToolsPaletteWindow::Tools*>())
           if (b->Index() == 5) QTest::mouseClick(b, Qt::LeftButton);
       }},
  };

  window->QWidget::resize(440, 420);  // a small canvas paints quickly
  QApplication::processEvents();
  ASSERT_GE(canvas->width(), 340);
  ASSERT_GE(canvas->height(), 340);

  // One object on the clipboard, for the pastes.
  DrawRectangle(240, 280, 320, 330);
  Type(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(Tools().Dim_Copie, 1);

  int underConstruction = 0;
  for (const Tool& tool : tools) {
    for (size_t cut : cuts) {
      for (const Interruption& in : interruptions) {
        SCOPED_TRACE(QString("%1 cut after step %2 by %3")
                         .arg(tool.item)
                         .arg(cut)
                         .arg(in.name)
                         .toStdString());
        // A clean drawing now and then.
        if (Objects() > 6) {
          Type(Qt::Key_Escape);
          Type(Qt::Key_A, Qt::ControlModifier);
          Type(Qt::Key_Delete);
        }
        const qsizetype messages = services->messages.size();
        const std::int64_t n0 = Objects();
        const std::int64_t u0 = Steps();

        Choose(tool.item);
        for (size_t i = 0; i < cut; ++i) tool.gesture[i](*this);
        QApplication::processEvents();  // the canvas paints the state as it is
        const bool building = doc->ShapeUnderConstruction();
        underConstruction += building ? 1 : 0;
        const std::int64_t n1 = Objects();
        const std::int64_t u1 = Steps();
        in.act(*this);
        QApplication::processEvents();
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
        Type(Qt::Key_Escape);

        EXPECT_FALSE(doc->ShapeUnderConstruction());
        EXPECT_EQ(::Tool::Number(Tools().Tool_Selected), 0);
        EXPECT_EQ(doc->Dim_Liste, Objects());  // nothing half built is left
        // Every object that entered, other than by the interruption itself,
        // came with its own undo step.
        EXPECT_EQ((Steps() - u0) - (u2 - u1), (Objects() - n0) - (n2 - n1));

        // The next gesture works, as its own step.
        const std::int64_t n3 = Objects();
        const std::int64_t u3 = Steps();
        DrawRectangle(240, 200, 320, 260);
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
  // Every cut while the button is held, and between the clicks of the
  // shapes of several clicks, met a shape under construction.
  EXPECT_GE(underConstruction, static_cast<int>(tools.size()) * 2 * 8 + severalClicks * 8);
}

TEST_F(Interrupted, EveryDragGestureCutShortAtEveryStepLeavesAWorkingWindow) {
  CutEveryGestureShort({"Line_free_2E", "Rect_2E", "Rect_R_2E", "Oval_2E", "Oval_D", "Oval_R",
                        "Arc_D", "Arc_E", "Polygon_Regular", "Polygon_Pencil"},
                       0);
}

TEST_F(Interrupted, EveryGestureOfSeveralClicksCutShortAtEveryStepLeavesAWorkingWindow) {
  CutEveryGestureShort(
      {"Oval_3P", "Arc_CRA", "Arc_3P", "Polygon_Polygon", "Polygon_Bezier", "Polygon_Spline"}, 6);
}

TEST_F(Interrupted, EverySelectionGestureCutShortAtEveryStepLeavesAWorkingWindow) {
  CutEveryGestureShort({"Select_Arrow", "Select_Lasso", "Select_Hand"}, 0);
}

}  // namespace

// Between the clicks of a shape built click by click its last point follows
// the pointer from the first move on: a click after a single move (a quick
// flick, a coarse pointer) adds its corner.
TEST_F(Interrupted, AClickAfterASingleMoveAddsItsCorner) {
  for (const char* item : {"Polygon_Polygon", "Polygon_Spline", "Polygon_Bezier"}) {
    SCOPED_TRACE(item);
    Choose(item);
    Drag(100, 100, 200, 100);
    for (const QPoint& p : {QPoint(200, 200), QPoint(150, 250), QPoint(100, 250)}) {
      Move(p.x(), p.y());
      const Objet_Dessin& shape = *doc->Liste_Objet[doc->Liste_Selected[1]];
      const long last = shape.LPointsX.LastIndex();
      EXPECT_NEAR(shape.LPointsX[last], p.x(), 3);
      EXPECT_NEAR(shape.LPointsY[last], p.y(), 3);
      Click(p.x(), p.y());
    }
    Type(Qt::Key_Escape);
    if (std::string(item) == "Polygon_Polygon") {
      const Objet_Dessin& polygon = *doc->Liste_Objet[doc->Dim_Liste];
      ASSERT_EQ(polygon.LPointsX.Count(), 5);
      EXPECT_NEAR(polygon.LPointsX[3], 150, 3);
      EXPECT_NEAR(polygon.LPointsY[4], 250, 3);
    }
  }
  EXPECT_FALSE(Crashed());
}

namespace {

// Escape with the button held over a marquee or a lasso drops it at once:
// its frame and the handles of the objects it would take go from the
// canvas, which shows again what it showed before the press, and the
// release selects nothing.
// The pixels at which two pictures of the canvas differ.
int InterruptedDiffering(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

TEST_F(Interrupted, EscapeInAMarqueeOrALassoTakesItsFrameAndHandlesAway) {
  DrawRectangle(120, 120, 200, 180);
  ASSERT_EQ(Objects(), 1);
  for (const char* item : {"Select_Arrow", "Select_Lasso"}) {
    SCOPED_TRACE(item);
    Choose(item);
    doc->Deselect_All(true);
    Move(20, 30);
    QApplication::processEvents();
    canvas->repaint();
    const QImage before = canvas->grab().toImage();
    Press(20, 30);
    for (const QPoint& p : {QPoint(150, 60), QPoint(300, 100), QPoint(280, 300), QPoint(40, 260)})
      Move(p.x(), p.y());
    QApplication::processEvents();
    canvas->repaint();
    ASSERT_GT(InterruptedDiffering(canvas->grab().toImage(), before), 0);  // the frame, the handles
    Type(Qt::Key_Escape);
    QApplication::processEvents();
    canvas->repaint();
    EXPECT_EQ(InterruptedDiffering(canvas->grab().toImage(), before), 0);
    Move(30, 250);
    Release(30, 250);
    QApplication::processEvents();
    canvas->repaint();
    EXPECT_EQ(doc->NbSelected, 0);
    EXPECT_EQ(Objects(), 1);
    Move(20, 30);
    QApplication::processEvents();
    canvas->repaint();
    EXPECT_EQ(InterruptedDiffering(canvas->grab().toImage(), before), 0);
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
