// The application as a user meets it: started as main starts it, driven in
// its real windows with pointer and key input delivered the way the window
// system delivers it (to the window, then to whichever control has the
// focus).
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QFontMetricsF>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <cmath>
#include <functional>

#include "app/AppFixture.h"
#include "app/Error_Crash.h"
#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "document/Dialog_Name_View.h"
#include "document/Dialog_Origin.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "palettes/ToolsPaletteWindow.h"
#include "support/Building.h"
#include "support/DialogHand.h"
#include "support/TestSupport.h"
#include "tools/ClickByClickTools.h"
#include "tools/LeaderTools.h"
#include "ui/WDessinWindow.h"

namespace {

class AppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    canvas = window->canvas();
  }

  QWindow* Win() const { return window->windowHandle(); }
  QPoint At(int x, int y) const { return canvas->mapTo(window, QPoint(x, y)); }
  Tools_Palette& Tools() const { return *Module1::mTools_Palette; }

  // Presses come a second apart unless a test says otherwise, so that two
  // gestures are never taken for a double click.
  void Press(int x, int y, Qt::KeyboardModifiers m = {}) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, m, At(x, y));
  }
  void Move(int x, int y) { QTest::mouseMove(Win(), At(x, y)); }
  void Release(int x, int y, Qt::KeyboardModifiers m = {}) {
    QTest::mouseRelease(Win(), Qt::LeftButton, m, At(x, y));
  }
  void Drag(int x0, int y0, int x1, int y1) {
    Press(x0, y0);
    for (int i = 1; i <= 6; ++i) Move(x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6);
    Release(x1, y1);
  }
  void Click(int x, int y, Qt::KeyboardModifiers m = {}) {
    Press(x, y, m);
    Release(x, y, m);
  }
  // Keys typed on the keyboard: the window system hands them to the focus.
  void Type(Qt::Key key) { QTest::keyClick(Win(), key); }
  void Type(const char* letters) {
    for (const char* c = letters; *c; ++c) QTest::keyClick(Win(), *c);
  }

  QAction* MenuItem(const QString& name) const { return ItemOf(window, name); }

  QWidget* canvas = nullptr;
};

}  // namespace

TEST_F(AppTest, TheCanvasHoldsTheKeysAndLettersChooseTools) {
  // The zoom pop-up never keeps the keys: letters would turn it to "Other...".
  window->zoomPopup()->setFocus();
  Click(300, 300);
  EXPECT_EQ(QApplication::focusWidget(), canvas);

  struct Case {
    const char* typed;
    std::int64_t tool;
  } cases[] = {{"r", 3}, {"rr", 19}, {"o", 5}, {"l", 2}, {"oo", 22}, {"z", 9}};
  for (const Case& c : cases) {
    services->ticks += 120;  // a pause: the next letter starts its row again
    Type(c.typed);
    EXPECT_EQ(Tool::Number(Tools().Tool_Selected), c.tool) << c.typed;
  }
  EXPECT_EQ(window->zoomPopup()->currentText(), "100");
  Type(Qt::Key_Escape);
  EXPECT_EQ(Tool::Number(Tools().Tool_Selected), 0);

  // Letters typed while the palette is in front reach the front drawing.
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  ASSERT_NE(palette, nullptr);
  services->ticks += 120;
  QTest::keyClick(palette->windowHandle(), 'o');
  EXPECT_EQ(Tool::Number(Tools().Tool_Selected), 5);
}

TEST_F(AppTest, PressDragReleaseDrawsEachBasicShape) {
  struct Case {
    const char* letters;
    std::function<bool(const Ref<Objet_Dessin>&)> is;
  } cases[] = {
      {"l", [](const Ref<Objet_Dessin>& o) { return !o.as<Objet_Line>().isNil(); }},
      {"r", [](const Ref<Objet_Dessin>& o) { return !o.as<Objet_Rect>().isNil(); }},
      {"rrr", [](const Ref<Objet_Dessin>& o) { return !o.as<Objet_RRect>().isNil(); }},
      {"o", [](const Ref<Objet_Dessin>& o) { return !o.as<Objet_Oval>().isNil(); }},
      {"oo", [](const Ref<Objet_Dessin>& o) { return !o.as<Objet_Oval>().isNil(); }},
  };
  Click(10, 10);
  int y = 40;
  for (const Case& c : cases) {
    services->ticks += 120;
    Type(c.letters);
    const std::int64_t before = doc->Dim_Liste;
    Drag(100, y, 220, y + 60);
    ASSERT_EQ(doc->Dim_Liste, before + 1) << c.letters;
    EXPECT_TRUE(c.is(doc->Liste_Objet[doc->Dim_Liste])) << c.letters;
    y += 80;
  }
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

TEST_F(AppTest, HoveringEveryKindOfObjectRaisesNoCrashReport) {
  // Each object joins its layer's run as it is made.
  auto placed = [this] { doc->Hierarchise_Objets(doc->Dim_Liste); };
  TestSupport::Building(*doc)->Add_Line(20, 20, 120, 20, ObjectStyle{.width = 1, .lineColour = 7});
  placed();
  TestSupport::Building(*doc)->Add_Rect(20, 40, 120, 80, ObjectStyle{.width = 1, .lineColour = 7});
  placed();
  TestSupport::Building(*doc)->Add_RRect(20, 100, 120, 140, 10, 10,
                                         ObjectStyle{.width = 1, .lineColour = 7});
  placed();
  TestSupport::Building(*doc)->Add_Oval(20, 160, 120, 200,
                                        ObjectStyle{.width = 1, .lineColour = 7, .filled = true});
  placed();
  TestSupport::Building(*doc)->Add_Arc(200, 60, 40, 40, 0, 90,
                                       ObjectStyle{.width = 1, .lineColour = 7});
  placed();
  TestSupport::Building(*doc)->Add_Polygon(200, 120, ObjectStyle{.width = 1, .lineColour = 7});
  doc->Add_PointToPolygon(260, 180);
  doc->Add_PointToPolygon(300, 120);
  placed();
  TestSupport::Building(*doc)->Add_Spline(350, 120, 400, 180,
                                          ObjectStyle{.width = 1, .lineColour = 7});
  doc->Add_PointToPolygon(450, 120);
  placed();
  TestSupport::Building(*doc)->Add_String(
      "Text", 500, 60, TextFormat{.size = 12, .font = "Helvetica"}, ObjectStyle{.lineColour = 7});
  placed();
  doc->UpdateWPictAndRedraw();
  const QPoint points[] = {{70, 20},   {20, 60},  {70, 100},  {70, 160},  {70, 180},
                           {240, 60},  {200, 60}, {230, 150}, {260, 180}, {400, 180},
                           {375, 150}, {510, 55}, {505, 60}};
  for (const char* tool : {"", "l"}) {
    Click(600, 400);  // somewhere empty, for the focus
    Type(Qt::Key_Escape);
    services->ticks += 120;
    Type(tool);
    for (const QPoint& p : points) {
      Move(p.x() + 1, p.y() + 1);
      Move(p.x(), p.y());
      QApplication::processEvents();  // the canvas paints what the pointer found
    }
  }
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();

  // The three-point circle still finishes.
  Type(Qt::Key_Escape);
  services->ticks += 120;
  Type("oooo");
  ASSERT_EQ(Tool::Number(Tools().Tool_Selected), 24);
  const std::int64_t before = doc->Dim_Liste;
  Drag(400, 300, 500, 300);
  Click(450, 360);
  EXPECT_EQ(doc->Dim_Liste, before + 1);
  EXPECT_FALSE(doc->Liste_Objet[doc->Dim_Liste].as<Objet_Oval>().isNil());
  EXPECT_FALSE(Crashed());
}

TEST_F(AppTest, TheArrowSelectsByClickAndMovesByDrag) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 160,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  TestSupport::Building(*doc)->Add_Line(300, 100, 400, 100,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(2);
  Click(600, 500);
  Type(Qt::Key_Escape);
  ASSERT_EQ(Tool::Number(Tools().Tool_Selected), 0);

  // A click on the rectangle's edge selects it.
  Move(150, 101);
  Click(150, 100);
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->Liste_Selected[1], 1);

  // A drag moves it (to the grid's nearest points).
  Move(151, 101);
  Drag(150, 100, 190, 130);
  EXPECT_NEAR(doc->Liste_Objet[1]->LPointsX[0], 140, 3);
  EXPECT_NEAR(doc->Liste_Objet[1]->LPointsY[0], 130, 3);
  EXPECT_DOUBLE_EQ(doc->Liste_Objet[2]->LPointsX[0], 300);

  // Shift adds the line: the Shift of the click itself, whatever the
  // keyboard says by the time the handler asks. A click on empty space
  // deselects all.
  Move(351, 101);
  Click(350, 100, Qt::ShiftModifier);
  EXPECT_EQ(doc->NbSelected, 2);
  Move(600, 450);
  Click(600, 450);
  EXPECT_EQ(doc->NbSelected, 0);

  // A marquee dragged from empty space around the line selects it alone.
  Move(280, 60);
  Drag(280, 60, 420, 140);
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->Liste_Selected[1], 2);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppTest, AClickWithATremorMovesNothing) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 160,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  Click(600, 500);
  Type(Qt::Key_Escape);
  Move(150, 101);
  Press(150, 100);
  Move(153, 103);  // within 6 pixels and within half a second: held
  Release(153, 103);
  EXPECT_EQ(doc->NbSelected, 1);
  EXPECT_DOUBLE_EQ(doc->Liste_Objet[1]->LPointsX[0], 100);
}

TEST_F(AppTest, QuickPressesFarApartAreNotADoubleClick) {
  Click(10, 10);
  Type("y");  // the polygon
  ASSERT_EQ(Tool::Number(Tools().Tool_Selected), 7);
  const std::int64_t before = doc->Dim_Liste;
  // The first side dragged, then two quick clicks a hundred pixels apart:
  // the polygon goes on.
  Drag(100, 100, 200, 100);
  for (const QPoint p : {QPoint(200, 200), QPoint(150, 250)}) {
    Move(p.x() - 10, p.y() - 10);
    Move(p.x(), p.y());
    QTest::mousePress(Win(), Qt::LeftButton, {}, At(p.x(), p.y()));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, At(p.x(), p.y()));
    EXPECT_TRUE(ClickByClick::Shown(*doc).polygon);
  }
  // A real double click ends it.
  Move(100, 200);
  QTest::mouseDClick(Win(), Qt::LeftButton, {}, At(100, 200));
  EXPECT_FALSE(ClickByClick::Shown(*doc).polygon);
  EXPECT_EQ(doc->Dim_Liste, before + 1);
  EXPECT_GE(doc->Liste_Objet[doc->Dim_Liste]->LPointsX.Count(), 4);
}

TEST_F(AppTest, ThePaletteFloatsAboveAndComesBackFromTheWindowMenu) {
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->isVisible());
  EXPECT_TRUE(palette->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(palette->windowFlags() & Qt::WindowType_Mask, Qt::Tool);

  QAction* item = MenuItem("WindowsTools");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_FALSE(palette->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(palette->isVisible());
  EXPECT_TRUE(item->isChecked());

  // A quit cancelled by a drawing with unsaved work leaves the palette.
  TestSupport::Building(*doc)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->file.Fl_Fichiermodifie = true;
  services->answers = {1};  // Cancel
  MenuItem("FileQuit")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ToolsPaletteWindow::Shared(), palette);
  EXPECT_TRUE(palette->isVisible());
  doc->file.Fl_Fichiermodifie = false;
}

// At a quit each drawing with unsaved work asks about itself: a drawing
// behind comes to the front, active, before its question, over the window
// that was in front.
TEST_F(AppTest, AQuitBringsEachDrawingItAsksAboutToTheFront) {
  Choose("CNewPlan");
  const QList<WDessinWindow*> both = Drawings();
  ASSERT_EQ(both.size(), 2);
  for (WDessinWindow* w : both) {
    WDessin& d = w->doc();
    TestSupport::Building(d)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1, .lineColour = 7});
    d.Hierarchise_Objets(1);
    d.file.Fl_Fichiermodifie = true;
  }
  // The drawing a question names, and the window active while it is up
  // (a real question runs the event loop while it waits).
  WDessinWindow* asked = nullptr;
  QWidget* active = nullptr;
  services->duringAsk = [&] {
    asked = nullptr;
    for (WDessinWindow* w : both)
      if (services->questions.last().contains(
              QRegularExpression("\\b" + QRegularExpression::escape(w->doc().file.WName) + "\\b")))
        asked = w;
    const bool came = QTest::qWaitFor([&] { return QApplication::activeWindow() == asked; },
                                      TestSupport::kWaitLimitMs);
    active = came ? asked : QApplication::activeWindow();
  };
  // Cancel stops the quit at its first question. The quit asks in the same
  // order each time: the second one asks about a drawing that is behind.
  auto quitFrom = [&](WDessinWindow* front) {
    front->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(front, TestSupport::kWaitLimitMs));
    services->answers = {1};
    QTest::keyClick(front->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
  };
  quitFrom(both[0]);
  ASSERT_NE(asked, nullptr);
  WDessinWindow* behind = asked;
  quitFrom(behind == both[0] ? both[1] : both[0]);
  services->duringAsk = nullptr;
  ASSERT_EQ(asked, behind);
  EXPECT_EQ(active, behind);
  for (WDessinWindow* w : both) {
    EXPECT_TRUE(w->isVisible());
    w->doc().file.Fl_Fichiermodifie = false;
  }
}

// At start the tool palette floats beside the first drawing window, clear
// of the rulers' corner where the origin is dragged from and of the left
// ruler.
TEST_F(AppTest, ThePaletteLeavesTheRulersOfTheFirstWindowClear) {
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->isVisible());
  QApplication::processEvents();
  const QRect frame = palette->frameGeometry();
  for (QWidget* ruler : {window->control("Originator"), window->rulerWidget(false)}) {
    ASSERT_TRUE(ruler->isVisible());
    const QRect onScreen(ruler->mapToGlobal(QPoint(0, 0)), ruler->size());
    EXPECT_FALSE(frame.intersects(onScreen)) << ruler->objectName().toStdString();
  }
  // The window still takes the rest of the screen.
  const QRect area = window->screen()->availableGeometry();
  EXPECT_GT(window->frameGeometry().left(), frame.right());
  EXPECT_GE(window->geometry().width(), area.width() - frame.right() - 20);
}

TEST_F(AppTest, CommandsAreEnabledAsTheirStateAllows) {
  // A built command is enabled as its state allows: Lock needs a selection.
  EXPECT_FALSE(MenuItem("Action_Lock")->isEnabled());
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 160,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->Selectionne_Objet(1, false);
  MenuBar::Event_MenuBarSelected();
  EXPECT_TRUE(MenuItem("Action_Lock")->isEnabled());

  // Every item left enabled reaches a handler, and separators are real.
  const auto& app = MenuBar::AppHandlers();
  for (const MenuDescription::Item& it : MenuDescription::Items()) {
    if (it.kind == MenuDescription::Kind::Separator) {
      QAction* a = MenuItem(it.name);
      ASSERT_NE(a, nullptr) << it.name.toStdString();
      EXPECT_TRUE(a->isSeparator());
      EXPECT_TRUE(a->text().isEmpty());
      continue;
    }
    if (it.kind == MenuDescription::Kind::Menu || it.kind == MenuDescription::Kind::Submenu)
      continue;
    if (!it.built) continue;
    EXPECT_TRUE(doc->display.MenuHandlers.count(it.name) || app.count(it.name))
        << it.name.toStdString();
  }
}

TEST_F(AppTest, AThinLineIsOneCrispRowOnTheScreen) {
  TestSupport::Building(*doc)->Add_Line(100, 200, 300, 200,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->UpdateWPictAndRedraw();
  const QImage shot = canvas->grab().toImage();
  EXPECT_EQ(shot.pixelColor(200, 200), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(200, 199), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(200, 201), QColor(Qt::white));
}

TEST_F(AppTest, ScrollBarsReachWhatLiesBeyondTheWindow) {
  QScrollBar* h = window->horizontalBar();
  QScrollBar* v = window->verticalBar();
  const int widthBefore = h->maximum();
  // A line drawn far out, as a tool finishes it: the bars reach it.
  Click(10, 10);
  Type("l");
  Drag(100, 100, canvas->width() - 30, canvas->height() - 30);
  TestSupport::Building(*doc)->Add_Line(10, 10, 5000, 4000,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  canvas->repaint();
  EXPECT_GT(h->maximum(), widthBefore);
  EXPECT_GE(h->maximum(), 5000 - canvas->width());
  EXPECT_GE(v->maximum(), 4000 - canvas->height());
  EXPECT_GT(h->pageStep(), 0);
  // Moving the bar scrolls the view.
  h->setValue(1000);
  EXPECT_DOUBLE_EQ(doc->display.deltax, -1000);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppTest, TheFileAndActionMenusOfAWindowWithASelection) {
  Click(10, 10);
  Type("r");
  Drag(100, 100, 220, 160);
  ASSERT_EQ(doc->NbSelected, 1);
  QMenuBar* bar = window->menuBar();
  auto open = [&](const char* menu) -> QMenu* {
    QAction* title = MenuBar::Item(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* m = MenuBar::Menu(menu);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m, TestSupport::kWaitLimitMs));
    return m;
  };
  QMenu* action = open("MenuAction");
  EXPECT_TRUE(action->isVisible());
  EXPECT_TRUE(MenuItem("Action_Lock")->isEnabled());
  EXPECT_TRUE(MenuItem("Action_Apply_Attributes")->isEnabled());
  EXPECT_TRUE(MenuBar::IsEnabled("ActionDuplicate"));
  EXPECT_FALSE(MenuBar::IsEnabled("ActionGroup"));
  // The selection's layer is offered, for when putting on a layer is built.
  EXPECT_EQ(MenuBar::Menu("ActionPut0nLayer")->actions().size(), doc->drawing.Tab_Layers.Count());
  QTest::keyClick(action, Qt::Key_Escape);

  QMenu* file = open("MenuFile");
  EXPECT_TRUE(file->isVisible());
  EXPECT_TRUE(MenuItem("FileClose")->isEnabled());
  EXPECT_TRUE(MenuItem("FileQuit")->isEnabled());
  EXPECT_TRUE(MenuItem("FileSave")->isEnabled());
  QTest::keyClick(file, Qt::Key_Escape);
  QTest::keyClick(file, Qt::Key_Escape);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppTest, FileCloseClosesTheWindowAsItsCloseBoxDoes) {
  Click(10, 10);
  Type("l");
  Drag(100, 100, 200, 150);
  doc->file.Fl_Fichiermodifie = true;
  const std::int64_t open = Module1::Nb_0penWindows;
  // Cmd+W: the question about unsaved work, answered Cancel, keeps it.
  services->answers = {1};
  QTest::keyClick(Win(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_TRUE(window->isVisible());
  // Don't save closes it.
  services->answers = {2};
  QPointer<WDessinWindow> closing = window;
  MenuItem("FileClose")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(closing.isNull() || !closing->isVisible());
  EXPECT_EQ(Module1::Nb_0penWindows, open - 1);
  EXPECT_EQ(Module1::Activ_FDessin, nullptr);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppTest, EachMultiClickAndFreehandToolFinishesInTheWindow) {
  auto choose = [&](const char* item, std::int64_t tool) {
    Click(600, 450);
    Type(Qt::Key_Escape);
    MenuItem(item)->trigger();
    ASSERT_EQ(Tool::Number(Tools().Tool_Selected), tool) << item;
  };
  auto hover = [&](int x, int y) {
    Move(x - 6, y - 6);
    Move(x, y);
  };
  // Both presses of a double click come from the window system.
  auto doubleClick = [&](int x, int y) {
    services->ticks += 60;
    QTest::mouseDClick(Win(), Qt::LeftButton, {}, At(x, y));
  };
  // The newest object of the layer's run, of the kind asked for.
  auto finished = [&](std::int64_t kind, const char* what) {
    EXPECT_FALSE(ClickByClick::Shown(*doc).polygon) << what;
    EXPECT_FALSE(ClickByClick::Shown(*doc).arc || Leaders::Shown(*doc).shoulder) << what;
    EXPECT_EQ(doc->ObjetsHierarchises(), doc->Dim_Liste) << what;
    ASSERT_GE(doc->NbSelected, 1) << what;
    EXPECT_EQ(doc->Liste_Objet[doc->Liste_Selected[1]]->Return_type(), kind) << what;
  };

  choose("Arc_CRA", 6);
  Drag(60, 60, 110, 60);
  hover(60, 110);
  Click(60, 110);
  finished(8, "arc");

  choose("Arc_3P", 25);
  Drag(150, 60, 250, 60);
  hover(200, 100);
  Click(200, 100);
  finished(8, "three-point arc");

  choose("Polygon_Bezier", 39);
  Drag(300, 60, 350, 60);
  hover(380, 100);
  doubleClick(380, 100);
  finished(14, "Bezier");

  choose("Polygon_Polygon", 7);
  Drag(60, 200, 120, 200);
  hover(120, 260);
  Click(120, 260);
  hover(60, 260);
  doubleClick(60, 260);
  finished(7, "polygon");

  choose("Polygon_Spline", 29);
  Drag(160, 200, 200, 200);
  hover(230, 240);
  Click(230, 240);
  hover(260, 200);
  doubleClick(260, 200);
  finished(9, "spline");

  choose("Polygon_Pencil", 30);
  Press(300, 200);
  for (int i = 1; i <= 20; ++i) Move(300 + 4 * i, 200 + (i * i) / 5);
  Release(380, 280);
  finished(7, "pencil");

  choose("Text_Textwithline", 16);
  const std::int64_t groups = doc->drawing.Nb_groupe;
  Drag(450, 100, 500, 150);
  hover(560, 150);
  Click(560, 150);
  finished(5, "leader text");
  EXPECT_EQ(doc->NbSelected, 2);
  EXPECT_EQ(doc->drawing.Nb_groupe, groups + 1);
  // Its text is typed in the editor the leader opened, then committed.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "A");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);

  // The lasso around the polygon selects it alone.
  choose("Select_Lasso", 14);
  Press(40, 180);
  for (const QPoint p : {QPoint(140, 180), QPoint(140, 280), QPoint(40, 280), QPoint(40, 190)})
    Move(p.x(), p.y());
  Release(40, 190);
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->Liste_Objet[doc->Liste_Selected[1]]->Return_type(), 7);
  EXPECT_EQ(doc->ObjetsHierarchises(), doc->Dim_Liste);
  EXPECT_EQ(doc->Dim_Liste, 8);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

// The pencil's options, asked for on the palette, turn recognition on; a
// circle then drawn freehand in the window becomes one circle object.
TEST_F(AppTest, ThePencilsOptionsTurnOnRecognitionAndADrawnCircleBecomesOne) {
  const bool vectorize = Module1::fl_Vectorize;
  Module1::fl_Vectorize = false;
  MenuItem("Polygon_Pencil")->trigger();
  ASSERT_EQ(Tool::Number(Tools().Tool_Selected), 30);
  bool asked = false;
  services->onModal = [&](QDialog& box) {
    asked = true;
    box.findChild<QCheckBox*>("CheckBox1")->click();
    box.findChild<QPushButton*>("PushButton2")->click();  // OK
  };
  Tools().Display_Options_Tools();
  ASSERT_TRUE(TestSupport::WaitFor([&] { return asked; }));
  services->onModal = nullptr;
  EXPECT_TRUE(Module1::fl_Vectorize);
  EXPECT_EQ(services->modals.count("Pencil tool"), 1);

  const std::int64_t before = doc->Dim_Liste;
  const long steps = doc->drawing.Array_UndoData.Count();
  Press(400, 250);
  for (int a = 10; a <= 360; a += 10) {
    const double t = a / 57.29577951308232;
    Move(static_cast<int>(std::lround(300 + 100 * std::cos(t))),
         static_cast<int>(std::lround(250 + 100 * std::sin(t))));
  }
  Release(400, 250);
  ASSERT_EQ(doc->Dim_Liste, before + 1);
  const Ref<Objet_Oval> circle = doc->Liste_Objet[doc->Dim_Liste].as<Objet_Oval>();
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle->Max_x - circle->Min_x, circle->Max_y - circle->Min_y, 1e-6);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_TRUE(doc->Index_Consistent());
  Module1::fl_Vectorize = vectorize;
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

TEST_F(AppTest, ANewWindowStepsAwayFromThePreviousOneAndKeepsItsFrameOnScreen) {
  MenuItem("CNewPlan")->trigger();
  QApplication::processEvents();
  auto* second = dynamic_cast<WDessinWindow*>(&Module1::FDessin->view());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, window);
  EXPECT_NE(second->geometry().topLeft(), window->geometry().topLeft());
  const QRect area = second->screen()->availableGeometry();
  for (WDessinWindow* w : {window, second}) {
    // The title bar above the content is inside the screen too.
    EXPECT_GE(w->geometry().top(), area.top() + 1);
    EXPECT_LE(w->geometry().bottom(), area.bottom());
    EXPECT_LE(w->geometry().right(), area.right());
  }
}

TEST_F(AppTest, ANewWindowStepsAwayFromOneTheWindowManagerMovedAFewPixels) {
  // Framed, the first window lies a little off the place estimated for it
  // (a title bar thinner than the estimate): a new one still steps away.
  window->setGeometry(window->geometry().translated(0, -3));
  MenuItem("CNewPlan")->trigger();
  QApplication::processEvents();
  auto* second = dynamic_cast<WDessinWindow*>(&Module1::FDessin->view());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, window);
  EXPECT_GE((second->geometry().topLeft() - window->geometry().topLeft()).manhattanLength(), 10);
}

TEST(WindowPlacement, TheWholeFrameFitsInTheArea) {
  const QRect area(0, 30, 1600, 970);  // a panel above
  const QMargins frame(2, 24, 2, 2);
  struct Case {
    QRect content, fitted;
  } cases[] = {
      // The area's size asked at its corner: moved down by the title bar, shrunk.
      {{1, 31, 1598, 968}, {2, 54, 1596, 944}},
      // Already inside: unchanged.
      {{100, 200, 800, 600}, {100, 200, 800, 600}},
      // Off the right and bottom edges: moved back in, kept its size.
      {{1200, 700, 800, 600}, {798, 398, 800, 600}},
      // Above the area: its title bar comes down into it.
      {{100, 0, 800, 600}, {100, 54, 800, 600}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WDessinWindow::FitInArea(c.content, frame, area), c.fitted) << c.content.x();
}

// --- The view: zoom, wheel, rulers, origin, stored views ------------------------

namespace {

class ViewAppTest : public AppTest {
 protected:
  void TearDown() override {
    Dialog_Name_View::Presenter = nullptr;
    Dialog_Origin::Presenter = nullptr;
    AppTest::TearDown();
  }
  // A press and release on one of the window's controls, where a user
  // clicks it.
  void ClickControl(const QString& name, QPoint at = QPoint(8, 8)) {
    QWidget* c = window->control(name);
    ASSERT_NE(c, nullptr) << name.toStdString();
    const QPoint p = c->mapTo(window, at);
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, p);
  }
  // Chooses a row of the zoom pop-up in its open list.
  void ChooseZoomRow(int row) {
    QComboBox* popup = window->zoomPopup();
    popup->showPopup();
    QAbstractItemView* list = popup->view();
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }
  void Wheel(QPoint angle, Qt::KeyboardModifiers m = {}) {
    const QPointF at(300, 200);
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), angle, Qt::NoButton, m, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(canvas, &e);
    // A burst of notches ends as its timer ends it.
    window->EndWheelBurst();
  }
};

TEST_F(ViewAppTest, TheStatusBarButtonsAndThePopupZoom) {
  ClickControl("Canvas3");
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 2);
  EXPECT_EQ(window->zoomPopup()->currentText(), "200");
  ClickControl("Canvas2");
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 1);
  // Released off the face: nothing.
  QWidget* plus = window->control("Canvas3");
  QTest::mousePress(Win(), Qt::LeftButton, {}, plus->mapTo(window, QPoint(5, 5)));
  QTest::mouseMove(Win(), plus->mapTo(window, QPoint(40, 5)));
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, plus->mapTo(window, QPoint(40, 5)));
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 1);

  ChooseZoomRow(6);  // "50"
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 0.5);
  EXPECT_EQ(window->zoomPopup()->currentText(), "50");
  services->onModal = [](QDialog& p) {
    EXPECT_EQ(DialogHand::Text(p, "EditField1"), "50");
    // Cancel stands left of OK.
    EXPECT_LT(DialogHand::Control(p, "PushButton2")->x(),
              DialogHand::Control(p, "PushButton1")->x());
    DialogHand::Type(p, "EditField1", "137");
    DialogHand::Press(p, "PushButton1");
  };
  ChooseZoomRow(9);
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 1.37);
  EXPECT_EQ(window->zoomPopup()->currentText(), "137...");
  EXPECT_EQ(window->zoomPopup()->currentIndex(), 9);
  // The canvas keeps the keys.
  EXPECT_EQ(window->focusWidget(), canvas);

  // The Window menu's items and the keyboard zoom too.
  MenuItem("MZoomIn")->trigger();
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 2.74);
  MenuItem("MZoomOut")->trigger();
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 1.37);
  EXPECT_FALSE(Crashed());
}

TEST_F(ViewAppTest, TheWheelScrollsAndWithOptionZooms) {
  TestSupport::Building(*doc)->Add_Line(10, 10, 5000, 4000,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  canvas->repaint();  // the drawing's extent, as painting finds it
  doc->display.Coef_Zoom = 1;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  QScrollBar* v = window->verticalBar();
  ASSERT_GT(v->maximum(), 200);
  const std::int64_t step = doc->display.ScrollBar2.LineStep;
  // Half a notch does nothing yet; the other half makes a whole step.
  Wheel(QPoint(0, -60));
  EXPECT_EQ(v->value(), 0);
  Wheel(QPoint(0, -60));
  EXPECT_EQ(v->value(), step);
  EXPECT_DOUBLE_EQ(doc->display.deltay, -static_cast<double>(step));
  Wheel(QPoint(0, 120));
  EXPECT_EQ(v->value(), 0);

  // Option and the wheel zoom, even as X11 hands the notch over sideways.
  services->modifiers.option = true;
  doc->gesture.XMDown = 0;
  doc->gesture.YMDown = 0;
  Wheel(QPoint(120, 0), Qt::AltModifier);
  services->modifiers.option = false;
  EXPECT_NEAR(doc->display.Coef_Zoom, 1.025, 1e-12);
  EXPECT_EQ(window->zoomPopup()->currentText(), "102...");  // 102.4999…
  EXPECT_FALSE(Crashed());
}

// Ctrl with the wheel zooms as Alt does: window managers commonly take Alt
// with the wheel for themselves. The modifiers are those the wheel event
// carries, whatever the keyboard says a moment later.
TEST_F(ViewAppTest, TheWheelWithCtrlZoomsAsWithAlt) {
  for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier}) {
    doc->display.Coef_Zoom = 1;
    doc->UpDate_Coef_Zoom(1, 0, 0);
    doc->gesture.XMDown = 0;
    doc->gesture.YMDown = 0;
    Wheel(QPoint(0, 120), m);
    EXPECT_NEAR(doc->display.Coef_Zoom, 1.025, 1e-12) << static_cast<int>(m);
    Wheel(QPoint(0, -120), m);
    EXPECT_LT(doc->display.Coef_Zoom, 1.025) << static_cast<int>(m);
    EXPECT_GT(doc->display.Coef_Zoom, 1) << static_cast<int>(m);
  }
  // Without them the wheel scrolls and leaves the zoom.
  const double zoom = doc->display.Coef_Zoom;
  Wheel(QPoint(0, -120));
  EXPECT_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_FALSE(Crashed());
}

// The zoom pop-up keeps its narrow place in the status bar and shows every
// row whole, the long percentages of extreme zooms too.
TEST_F(ViewAppTest, TheZoomPopupShowsEveryRowWhole) {
  QComboBox* popup = window->zoomPopup();
  EXPECT_EQ(popup->width(), 65);
  EXPECT_EQ(popup->x(), 35);
  for (double zoom : {1.0, 1.37, 0.03, 1000.0, 0.0001, 0.5}) {
    doc->display.Coef_Zoom = 1;
    doc->UpDate_Coef_Zoom(zoom, 0, 0);
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.frame = true;
    const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, popup);
    const QFont face = WDessinWindow::ZoomFaceFont(popup);
    const QFontMetricsF metrics(face, popup);
    for (int i = 0; i < popup->count(); ++i)
      EXPECT_LE(metrics.horizontalAdvance(popup->itemText(i)), field.width() - 2)
          << zoom << " " << popup->itemText(i).toStdString();
    EXPECT_GE(face.pointSizeF(), 5) << zoom;
    EXPECT_LE(face.pointSizeF(), 11) << zoom;
  }
  // The list keeps the pop-up's own size.
  EXPECT_EQ(popup->font().pointSizeF(), 11);
  EXPECT_EQ(popup->currentText(), "50");
}

// The face shows the zoom's value itself, never "151..." or "0...".
TEST_F(ViewAppTest, TheZoomFieldShowsItsValueWhole) {
  QComboBox* popup = window->zoomPopup();
  const struct {
    double zoom;
    const char* row;
    const char* face;
  } cases[] = {{1.5127, "151...", "151"},
               {2.2197, "222...", "222"},
               {0.0032, "0.3...", "0.3"},
               {0.0001, "0.01...", "0.01"},
               {1, "100", "100"}};
  for (const auto& c : cases) {
    doc->display.Coef_Zoom = 1;
    doc->UpDate_Coef_Zoom(c.zoom, 0, 0);
    EXPECT_EQ(popup->currentText(), c.row) << c.zoom;
    const QString face = WDessinWindow::ZoomFaceText(popup);
    EXPECT_EQ(face, c.face) << c.zoom;
    const QFontMetricsF metrics(WDessinWindow::ZoomFaceFont(popup), popup);
    EXPECT_LE(metrics.horizontalAdvance(face), WDessinWindow::ZoomTextRoom(popup)) << c.zoom;
  }
}

TEST_F(ViewAppTest, TheRulersAreGraduatedInTheDrawingsUnitAndScale) {
  doc->file.w_Data_Prefs->fl_Rulers = true;
  doc->file.w_Data_Prefs->unite = 1;
  doc->file.w_Data_Prefs->echelle = 50;
  doc->UpDate_Ruler();
  QWidget* top = window->rulerWidget(true);
  ASSERT_EQ(top->height(), 16);
  const QImage shot = top->grab().toImage();
  auto dark = [&](int x, int y) { return shot.pixelColor(x, y).lightness() < 100; };
  // A metre at 1:50 is 56.69 points: a mark across the ruler at each.
  for (int x : {57, 113, 170}) EXPECT_TRUE(dark(x, 1)) << x;
  EXPECT_FALSE(dark(85, 1));
  // Hidden, they make room for the canvas.
  doc->file.w_Data_Prefs->fl_Rulers = false;
  doc->UpDate_Ruler();
  EXPECT_EQ(canvas->pos(), QPoint(0, 0));
  EXPECT_FALSE(top->isVisible());
  EXPECT_FALSE(Crashed());
}

TEST_F(ViewAppTest, DraggingFromTheCornerSetsTheOrigin) {
  doc->file.w_Data_Prefs->fl_Rulers = true;
  doc->UpDate_Ruler();
  Dialog_Origin::Presenter = [](Dialog_Origin& p) { p.PushButton1_Pressed(); };
  QWidget* corner = window->control("Originator");
  ASSERT_TRUE(corner->isVisible());
  const QPoint from = corner->mapTo(window, QPoint(8, 8));
  const QPoint to = canvas->mapTo(window, QPoint(200, 100));
  QTest::mousePress(Win(), Qt::LeftButton, {}, from);
  for (int i = 1; i <= 5; ++i) QTest::mouseMove(Win(), from + (to - from) * i / 5);
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, to);
  // The grid may pull the point a little.
  EXPECT_NEAR(doc->display.dx_origine, 200, 10);
  EXPECT_NEAR(doc->display.dy_origine, 100, 10);
  const GraphicRuler& r = *doc->display.topRuler.ruler;
  EXPECT_NEAR(r.position * r.scale - static_cast<double>(r.offset), doc->display.dx_origine, 1e-9);
  EXPECT_FALSE(Crashed());
}

TEST_F(ViewAppTest, StoredViewsComeBackFromTheViewsMenu) {
  Dialog_Name_View::Presenter = [](Dialog_Name_View& p) {
    EXPECT_EQ(p.TextField1, "View 1");
    p.TextField1 = "Detail";
    p.PushButton1_Pressed();
  };
  doc->display.Coef_Zoom = 2;
  doc->UpDate_Coef_Zoom(1, 300, 200);
  MenuItem("MViews_Add")->trigger();
  doc->display.Coef_Zoom = 1;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  QAction* item = nullptr;
  for (QAction* a : MenuBar::MenuViews()->actions())
    if (a->text() == "Detail") item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+1"));
  item->trigger();
  EXPECT_DOUBLE_EQ(doc->display.Coef_Zoom, 2);
  EXPECT_EQ(window->horizontalBar()->value(), 300);
  EXPECT_EQ(window->verticalBar()->value(), 200);
  EXPECT_EQ(window->zoomPopup()->currentText(), "200");
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
  doc->file.Fl_Fichiermodifie = false;
}

}  // namespace

namespace {

TEST_F(AppTest, SaveAsThenOpenBringsTheDrawingBackInANewWindow) {
  Click(10, 10);
  Type("l");
  Drag(100, 60, 220, 120);
  Type("r");
  Drag(100, 160, 220, 260);
  ASSERT_EQ(doc->Dim_Liste, 2);
  ASSERT_TRUE(MenuItem("SaveasTarnwickfile")->isEnabled());
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("drawn");
  services->files = {path};
  MenuItem("SaveasTarnwickfile")->trigger();
  const QString saved = path + ".twkd";
  ASSERT_TRUE(QFileInfo::exists(saved));
  EXPECT_EQ(doc->file.WName, "drawn.twkd");
  EXPECT_TRUE(window->windowTitle().startsWith("drawn.twkd"));
  EXPECT_FALSE(doc->file.Fl_Fichiermodifie);

  // Changed again, closed, and saved by the answer "Save".
  Type("l");
  Drag(300, 60, 340, 200);
  ASSERT_TRUE(doc->file.Fl_Fichiermodifie);
  App().Event_DocumentCreated();
  WDessin* second = Module1::FDessin;
  ASSERT_NE(second, doc);
  QWidget* other = dynamic_cast<WDessinWindow*>(&second->view());
  ASSERT_NE(other, nullptr);
  services->answers = {0};
  window->close();
  QApplication::processEvents();
  EXPECT_EQ(Drawings().size(), 1);
  services->files = {saved};
  ItemOf(other, "FileOpen")->trigger();
  QApplication::processEvents();
  WDessin* opened = Module1::FDessin;
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->file.WName, "drawn.twkd");
  EXPECT_EQ(opened->Dim_Liste, 3);
  EXPECT_TRUE(opened->view().IsVisible());
  EXPECT_FALSE(opened->file.Fl_Fichiermodifie);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

// Ctrl+S on a drawing whose file was made read-only: the user is told why
// the save dialog comes, the dialog proposes the drawing's own name, and the
// read-only file stays as it was.
TEST_F(AppTest, SavingOverAReadOnlyFileSaysSoAndProposesTheDrawingsName) {
  Type("l");
  Drag(100, 60, 220, 120);
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("locked.twkd");
  services->files = {path};
  MenuItem("SaveasTarnwickfile")->trigger();
  ASSERT_TRUE(QFileInfo::exists(path));
  QFile locked(path);
  ASSERT_TRUE(locked.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const QByteArray before = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();

  Drag(300, 60, 340, 200);
  ASSERT_TRUE(doc->file.Fl_Fichiermodifie);
  services->messages.clear();
  QStringList toldBeforeTheDialog;
  services->duringSave = [&] { toldBeforeTheDialog = services->messages; };
  const QString copy = QDir(TestSupport::UserFoldersRoot()).filePath("unlocked.twkd");
  services->files = {copy};
  QTest::keyClick(Win(), Qt::Key_S, Qt::ControlModifier);
  services->duringSave = nullptr;
  EXPECT_EQ(QFileInfo(services->lastSaveProposed).fileName(), "locked.twkd");
  ASSERT_EQ(toldBeforeTheDialog.size(), 1);
  EXPECT_TRUE(
      toldBeforeTheDialog[0].startsWith("\"locked.twkd\" cannot be saved. The file is read-only."))
      << toldBeforeTheDialog[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(copy));
  EXPECT_EQ(doc->file.WName, "unlocked.twkd");
  EXPECT_FALSE(doc->file.Fl_Fichiermodifie);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  f.close();
  locked.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_FALSE(Crashed());
}

}  // namespace

// --- Selection -------------------------------------------------------------------------

namespace {

class AppSelection : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Click(5, 5);
    Type(Qt::Key_Escape);
    doc->display.Coef_Zoom = 1;
    doc->display.deltax = doc->display.deltay = 0;
  }
  std::int64_t Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*doc)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    doc->UpdateWPictAndRedraw();
    return doc->Dim_Liste;
  }
  std::vector<std::int64_t> Selection() const {
    std::vector<std::int64_t> s;
    for (std::int64_t i = 1; i <= doc->NbSelected; ++i) s.push_back(doc->Liste_Selected[i]);
    return s;
  }
};

}  // namespace

TEST_F(AppSelection, MarqueeShowsItsCandidatesLiveAndSelectsThemAtRelease) {
  const std::int64_t a = Line(100, 100, 150, 120);
  Line(400, 100, 450, 120);
  Press(80, 80);
  for (int i = 1; i <= 6; ++i) Move(80 + 15 * i, 80 + 10 * i);
  EXPECT_EQ(doc->selectionPreview.Liste_PreviewSelected.Count(), 1);
  EXPECT_EQ(doc->NbSelected, 0);
  Release(170, 140);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{a});
  EXPECT_EQ(doc->selectionPreview.Liste_PreviewSelected.Count(), 0);
}

TEST_F(AppSelection, ShiftClickAddsAndRemoves) {
  const std::int64_t a = Line(100, 100, 200, 100);
  const std::int64_t b = Line(100, 200, 200, 200);
  Click(150, 100);
  Click(150, 200, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{a, b}));
  Click(150, 100, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{b});
}

TEST_F(AppSelection, LassoSelectsWhatItEncloses) {
  const std::int64_t inside = Line(120, 120, 140, 140);
  Line(300, 300, 320, 320);
  const std::int64_t before = doc->Dim_Liste;
  Tools().DoSelectTools(Tool::FromNumber(14));
  Press(100, 100);
  for (const QPoint p : {QPoint(200, 100), QPoint(200, 200), QPoint(100, 200), QPoint(101, 101)})
    Move(p.x(), p.y());
  EXPECT_EQ(doc->selectionPreview.Liste_PreviewSelected.Count(), 1);
  Release(101, 101);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{inside});
  EXPECT_EQ(doc->Dim_Liste, before);
}

TEST_F(AppSelection, SelectAllAndSelectJoinedLinesFromTheMenus) {
  const std::int64_t a = Line(100, 100, 200, 100);
  Line(200, 100, 200, 200);
  Line(300, 300, 400, 300);
  MenuItem("EditSelectAll")->trigger();
  EXPECT_EQ(doc->NbSelected, 3);
  Click(600, 400);  // empty canvas: nothing selected
  Click(150, 100);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{a});
  QAction* joined = MenuItem("ActionSelectjoinedlines");
  ASSERT_TRUE(joined->isEnabled());
  joined->trigger();
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{a, 2}));
}
