#include "ui/bevelButtonReplacement.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include "core/Module1.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "support/TestSupport.h"

namespace {

QColor GreyOf(int v) { return QColor(v, v, v); }

// --- Rows, menu tree and properties ------------------------------------------------

TEST(BevelButtonRows, ANewButtonIsAPlainPushButtonWithoutRows) {
  bevelButtonReplacement b;
  EXPECT_THROW(b.List(0), OutOfBoundsException);
  EXPECT_EQ(b.MenuValue(), 0);
  EXPECT_EQ(b.ButtonType(), 0);
  EXPECT_EQ(b.HasMenu(), 0);
  EXPECT_EQ(b.Bevel(), 0);
  EXPECT_FALSE(b.Value());
  EXPECT_EQ(b.Caption(), "");
  EXPECT_EQ(b.TextSize(), 0);
}

TEST(BevelButtonRows, RowsAndAMenuTreeExcludeEachOther) {
  const std::string message = "You may use SetMenu or the menu functions, but not both";
  auto expectMenuError = [&](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no menu error";
    } catch (const UnsupportedOperationException& e) {
      EXPECT_EQ(e.what(), message);
    }
  };
  bevelButtonReplacement b;
  QMenu tree;
  tree.addAction("One");
  b.SetMenu(&tree);
  expectMenuError([&] { b.AddRow("A"); });
  expectMenuError([&] { b.AddSeparator(); });
  expectMenuError([&] { b.RemoveRow(0); });  // the menu error comes before the index check
  EXPECT_EQ(b.RowCount(), 0);
  b.DeleteAllRows();  // never a menu error
  EXPECT_EQ(b.Menu(), &tree);
  b.SetMenu(nullptr);
  b.AddRow("A");
  b.AddSeparator();
  EXPECT_EQ(b.List(1), "-");
  expectMenuError([&] { b.SetMenu(&tree); });
  expectMenuError([&] { b.SetMenu(nullptr); });
  EXPECT_EQ(b.Menu(), nullptr);
  EXPECT_THROW(b.RemoveRow(-1), OutOfBoundsException);
  EXPECT_THROW(b.RemoveRow(2), OutOfBoundsException);
  b.RemoveRow(0);
  EXPECT_EQ(b.List(0), "-");
  b.DeleteAllRows();
  b.SetMenu(&tree);
  EXPECT_EQ(b.Menu(), &tree);
}

TEST(BevelButtonRows, CloneMenuItemCopiesTheTreeAndSharesNothing) {
  QMenu root("Root");
  QAction* a = root.addAction("A");
  a->setCheckable(true);
  a->setChecked(true);
  QMenu* sub = root.addMenu("Sub");
  sub->addAction("B");
  QMenu* subsub = sub->addMenu("Deep");
  subsub->addAction("C");
  root.addSeparator();

  std::unique_ptr<QMenu> copy = bevelButtonReplacement::CloneMenuItem(&root);
  ASSERT_TRUE(copy);
  EXPECT_EQ(bevelButtonReplacement::CloneMenuItem(nullptr), nullptr);
  const QList<QAction*> items = copy->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), "A");
  EXPECT_TRUE(items[0]->isChecked());
  EXPECT_TRUE(items[2]->isSeparator());
  ASSERT_NE(items[1]->menu(), nullptr);
  EXPECT_EQ(items[1]->menu()->title(), "Sub");
  const QList<QAction*> subItems = items[1]->menu()->actions();
  ASSERT_EQ(subItems.size(), 2);
  EXPECT_EQ(subItems[0]->text(), "B");
  ASSERT_NE(subItems[1]->menu(), nullptr);
  EXPECT_EQ(subItems[1]->menu()->actions().at(0)->text(), "C");
  EXPECT_NE(items[0], a);
  EXPECT_NE(items[1]->menu(), sub);
  EXPECT_NE(subItems[1]->menu(), subsub);
  EXPECT_NE(subItems[1]->menu()->actions().at(0), subsub->actions().at(0));
}

// --- Press, key and menu behaviour ---------------------------------------------------

class BevelButtonPress : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    b = new bevelButtonReplacement(&window);
    b->setGeometry(10, 20, 30, 22);
    b->Action = [this] { ++actions; };
    window.show();
  }
  void TearDown() override { PopupMenu::Chooser = nullptr; }

  void Press(QPoint at = {5, 5}) { QTest::mousePress(b, Qt::LeftButton, {}, at); }
  void Release(QPoint at = {5, 5}) { QTest::mouseRelease(b, Qt::LeftButton, {}, at); }
  void Click(QPoint at = {5, 5}) {
    Press(at);
    Release(at);
  }

  ScopedServices services;
  QWidget window;
  bevelButtonReplacement* b = nullptr;
  int actions = 0;
};

TEST_F(BevelButtonPress, PushToggleAndStickyKinds) {
  Click();
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(b->Value());

  b->SetButtonType(1);
  Click();
  EXPECT_TRUE(b->Value());
  Click();
  EXPECT_FALSE(b->Value());
  EXPECT_EQ(actions, 1);  // toggling tells the owner nothing

  b->SetButtonType(2);
  Click();
  Click();
  EXPECT_TRUE(b->Value());
  EXPECT_EQ(actions, 1);

  b->SetValue(false);  // no event either
  EXPECT_EQ(actions, 1);

  // A toggle with an unknown menu code acts as a push button.
  b->SetButtonType(1);
  b->SetHasMenu(3);
  Click();
  EXPECT_EQ(actions, 2);
  EXPECT_FALSE(b->Value());
}

TEST_F(BevelButtonPress, OnlyAReleaseOverTheButtonActs) {
  Press();
  EXPECT_TRUE(b->mMouseIsDown);
  Release({-1, 5});
  EXPECT_FALSE(b->mMouseIsDown);
  Click({31, 5});  // one past the width
  EXPECT_EQ(actions, 0);
  Press({-5, -5});
  Release({30, 22});  // both edges included
  EXPECT_EQ(actions, 1);
  Click({0, 0});
  EXPECT_EQ(actions, 2);
}

TEST_F(BevelButtonPress, AnOwnerThatTakesThePressStopsTheAction) {
  QList<QPoint> downs;
  b->MouseDown = [&](int x, int y) {
    downs.append({x, y});
    return true;
  };
  b->SetButtonType(1);
  Click({4, 6});
  EXPECT_EQ(downs, QList<QPoint>{QPoint(4, 6)});
  EXPECT_FALSE(b->Value());
  EXPECT_EQ(actions, 0);
  EXPECT_FALSE(b->mMouseIsDown);
  b->SetButtonType(0);
  b->SetHasMenu(1);
  b->AddRow("A");
  int menus = 0;
  PopupMenu::Chooser = [&](QMenu&, const QPoint&) -> QAction* {
    ++menus;
    return nullptr;
  };
  Click();
  EXPECT_EQ(menus, 0);
}

TEST_F(BevelButtonPress, TheSpaceKeyActsAndEveryKeyIsTaken) {
  b->SetButtonType(1);
  QStringList keys;
  b->KeyDown = [&](const QString& k) {
    keys.append(k);
    return k == "x";
  };
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(b, &space);
  EXPECT_TRUE(space.isAccepted());
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(b->Value());
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(b, &a);
  EXPECT_TRUE(a.isAccepted());
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(keys, (QStringList{" ", "a"}));
  b->KeyDown = [](const QString&) { return true; };  // the owner takes the space too
  QApplication::sendEvent(b, &space);
  EXPECT_EQ(actions, 1);
}

TEST_F(BevelButtonPress, RowMenuOpensOnPressAndReportsTheChoice) {
  b->SetHasMenu(1);
  b->AddRow("A");
  b->AddSeparator();
  b->AddRow("B");
  QStringList shown;
  QList<bool> checks;
  QString chosen;
  b->MenuAction = [&](QAction* item) {
    chosen = item->text() + QString::number(item->data().toInt());
  };
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint&) -> QAction* {
    shown.clear();
    checks.clear();
    for (QAction* a : menu.actions()) {
      shown.append(a->isSeparator() ? "-" : a->text());
      checks.append(a->isChecked());
    }
    return menu.actions().at(2);
  };
  Press();
  EXPECT_EQ(shown, (QStringList{"A", "-", "B"}));
  EXPECT_EQ(checks, (QList<bool>{true, false, false}));
  EXPECT_EQ(chosen, "B2");
  EXPECT_EQ(b->MenuValue(), 0);
  EXPECT_EQ(actions, 0);
  EXPECT_FALSE(b->mMouseIsDown);
  Release();
  EXPECT_EQ(actions, 0);

  // Within 250 ms of closing, a press opens nothing; afterwards it does.
  shown.clear();
  Click();
  EXPECT_TRUE(shown.isEmpty());
  services->ticks += 16;
  EXPECT_FALSE(b->IsMenuShowing());
  chosen.clear();
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint&) -> QAction* {
    shown.append(menu.actions().at(0)->text());
    return nullptr;  // dismissed
  };
  Click();
  EXPECT_EQ(shown, QStringList{"A"});
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(BevelButtonPress, AMenuButtonWithoutAMenuDoesNothing) {
  b->SetHasMenu(2);
  int menus = 0;
  PopupMenu::Chooser = [&](QMenu&, const QPoint&) -> QAction* {
    ++menus;
    return nullptr;
  };
  Click();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(b, &space);
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(actions, 0);
  EXPECT_FALSE(b->IsMenuShowing());
}

TEST_F(BevelButtonPress, TheMenuOpensBelowOrRightOfTheButton) {
  QMenu tree;
  tree.addAction("One");
  b->SetMenu(&tree);
  QPoint at;
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint& p) -> QAction* {
    EXPECT_EQ(&menu, &tree);
    at = p;
    return nullptr;
  };
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  b->SetHasMenu(1);
  Press();
  EXPECT_EQ(at, origin + QPoint(10, 42));
  services->ticks += 16;
  b->SetHasMenu(2);
  Press();
  EXPECT_EQ(at, origin + QPoint(40, 20));
}

TEST_F(BevelButtonPress, TheDelayedResetLeavesAButtonThatIsGoneAlone) {
  b->SetHasMenu(1);
  b->AddRow("A");
  PopupMenu::Chooser = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
  Press();
  EXPECT_TRUE(b->IsMenuShowing());
  delete b;
  b = nullptr;
  services->ticks += 16;
  QApplication::processEvents();  // nothing pending may touch the deleted button
  SUCCEED();
}

TEST_F(BevelButtonPress, EnterAndLeaveTellTheOwner) {
  QStringList events;
  b->MouseEnter = [&] { events.append("enter"); };
  b->MouseExit = [&] { events.append("exit"); };
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(b, &enter);
  EXPECT_TRUE(b->MouseInside());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(b, &leave);
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(events, (QStringList{"enter", "exit"}));
  EXPECT_TRUE(b->IsEventImplemented("MouseEnter"));
  EXPECT_FALSE(b->IsEventImplemented("MenuAction"));
}

// --- Painting ------------------------------------------------------------------------

class BevelButtonPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    SetDark(false);
    b.resize(40, 20);
  }
  void TearDown() override {
    QApplication::setPalette(saved_);
    Module1::g_IsDarkMode = false;
  }
  static void SetDark(bool dark) {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, dark ? QColor(45, 45, 45) : QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    QApplication::setPalette(p);
  }
  QImage Paint() {
    Picture pic(b.width(), b.height());
    b.Event_Paint(pic.graphics());
    return pic.image();
  }
  std::vector<Graphics::Op> Record() {
    RecordingGraphics g(nullptr, b.width(), b.height());
    b.Event_Paint(g);
    return g.ops;
  }

  bevelButtonReplacement b;

 private:
  QPalette saved_;
};

TEST_F(BevelButtonPaint, LightPlainButtonShowsTheGradientAndTheShadowOutline) {
  const QImage img = Paint();
  EXPECT_EQ(img.pixelColor(20, 10), GreyOf(240));
  EXPECT_EQ(img.pixelColor(20, 1), GreyOf(233));   // trunc(233.7)
  EXPECT_EQ(img.pixelColor(20, 18), GreyOf(245));  // trunc(245.6)
  for (QPoint p : {QPoint(0, 10), QPoint(39, 10), QPoint(20, 0), QPoint(20, 19)})
    EXPECT_EQ(img.pixelColor(p), GreyOf(141)) << p.x() << "," << p.y();
  // A back colour does not show while the plain button is off and released.
  b.SetHasBackColor(true);
  b.SetBackColor(QColor(200, 50, 50));
  EXPECT_EQ(Paint().pixelColor(20, 10), GreyOf(240));
}

TEST_F(BevelButtonPaint, FillColoursInBothAppearances) {
  const QColor back(200, 50, 50);
  const struct {
    bool dark;
    int type;
    bool value, pressed, hasBack;
    int menu;
    QColor fill;
  } cases[] = {
      {false, 1, true, false, false, 0, GreyOf(127)},
      {false, 1, true, false, true, 0, GreyOf(127)},   // the toggle kinds ignore the back colour
      {false, 2, false, true, false, 0, GreyOf(187)},  // and the pressed state
      {true, 1, true, false, false, 0, GreyOf(180)},
      {true, 2, false, false, false, 0, GreyOf(80)},
      {false, 0, false, true, true, 0, bevelButtonReplacement::darken(back)},
      {true, 0, false, true, true, 0, bevelButtonReplacement::lighten(back)},
      {false, 0, false, true, false, 0, GreyOf(187)},
      {true, 0, false, true, false, 0, GreyOf(127)},
      {true, 0, false, false, true, 0, back},
      {false, 0, true, false, false, 0, GreyOf(127)},
      {true, 0, false, false, false, 0, GreyOf(80)},
      {true, 0, false, true, false, 1, GreyOf(80)},  // a menu button shows no pressed colour
      {true, 0, false, true, false, 5, GreyOf(80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "dark " << c.dark << " type " << c.type << " value " << c.value << " pressed "
                 << c.pressed << " back " << c.hasBack << " menu " << c.menu);
    SetDark(c.dark);
    b.SetButtonType(c.type);
    b.SetValue(c.value);
    b.mMouseIsDown = c.pressed;
    b.SetHasBackColor(c.hasBack);
    b.SetBackColor(back);
    b.SetHasMenu(c.menu);
    EXPECT_EQ(Paint().pixelColor(20, 10), c.fill);
  }
}

TEST_F(BevelButtonPaint, BevelShapes) {
  b.SetValue(true);  // a solid fill of grey 127
  b.SetBevel(4);     // outline only
  QImage img = Paint();
  EXPECT_EQ(img.pixelColor(20, 10).alpha(), 0);
  EXPECT_EQ(img.pixelColor(0, 10), GreyOf(141));

  b.SetBevel(9);  // filled, no outline
  img = Paint();
  EXPECT_EQ(img.pixelColor(20, 10), GreyOf(127));
  EXPECT_EQ(img.pixelColor(0, 10), GreyOf(127));

  b.resize(40, 30);
  b.SetBevel(5);  // a circle of 19 centred: square from (10, 5)
  img = Paint();
  EXPECT_EQ(img.pixelColor(19, 14), GreyOf(127));
  EXPECT_EQ(img.pixelColor(3, 14).alpha(), 0);
  EXPECT_EQ(img.pixelColor(35, 14).alpha(), 0);

  b.SetBevel(7);  // a 20 × 20 rounded square at the left, vertically centred
  img = Paint();
  EXPECT_EQ(img.pixelColor(10, 15), GreyOf(127));
  EXPECT_EQ(img.pixelColor(30, 15).alpha(), 0);
  EXPECT_EQ(img.pixelColor(10, 2).alpha(), 0);
}

TEST_F(BevelButtonPaint, BevelSevenDrawsAChevronInsteadOfTheCaptionAndNoIndicator) {
  b.SetBevel(7);
  b.SetCaption("Hidden");
  b.SetHasMenu(1);
  const std::vector<Graphics::Op> ops = Record();
  std::vector<std::vector<double>> lines;
  for (const Graphics::Op& op : ops) {
    EXPECT_NE(op.kind, "DrawText");
    EXPECT_NE(op.kind, "FillPolygon");
    if (op.kind == "DrawLine") lines.push_back(op.values);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<double>{6.5, 8.5, 10, 12.5}));
  EXPECT_EQ(lines[1], (std::vector<double>{13.5, 8.5, 10, 12.5}));
}

TEST_F(BevelButtonPaint, MenuIndicatorTriangles) {
  b.SetHasMenu(1);
  b.SetUseBevelButtonTextColor(true);
  b.SetTextColor(QColor(1, 2, 3));
  auto triangle = [this]() -> Graphics::Op {
    for (const Graphics::Op& op : Record())
      if (op.kind == "FillPolygon") return op;
    return {};
  };
  Graphics::Op down = triangle();
  EXPECT_EQ(down.values, (std::vector<double>{27, 12, 30, 15, 33, 12}));
  EXPECT_EQ(down.state.DrawingColor, QColor(1, 2, 3));
  b.SetHasMenu(2);
  EXPECT_EQ(triangle().values, (std::vector<double>{30, 9, 30, 15, 33, 12}));
  b.SetHasMenu(3);
  EXPECT_TRUE(triangle().kind.isEmpty());
}

TEST_F(BevelButtonPaint, IconPlacesAndCaptionBesideIt) {
  b.SetIcon(QImage(10, 8, QImage::Format_ARGB32));
  const struct {
    int align, left, top;
  } cases[] = {{0, 2, 6}, {1, 15, 6}, {2, 2, 6},  {3, 28, 6},  {4, 15, 2},  {5, 15, 10},
               {6, 2, 2}, {7, 2, 10}, {8, 28, 2}, {9, 28, 10}, {42, 28, 10}};  // unknown: where the
                                                                               // last one put it
  for (const auto& c : cases) {
    b.SetIconAlign(c.align);
    Record();
    EXPECT_EQ(b.IconLeft(), c.left) << c.align;
    EXPECT_EQ(b.IconTop(), c.top) << c.align;
  }
  b.SetIconAlign(0);
  b.SetCaption("x");
  b.SetCaptionPlacement(2);
  int texts = 0;
  for (const Graphics::Op& op : Record()) {
    if (op.kind != "DrawText") continue;
    ++texts;
    EXPECT_EQ(op.values, (std::vector<double>{14, 10}));
  }
  EXPECT_EQ(texts, 1);
}

TEST_F(BevelButtonPaint, CaptionColourFollowsTheDarkModeFlag) {
  b.SetCaption("Ok");
  auto textColour = [this]() {
    for (const Graphics::Op& op : Record())
      if (op.kind == "DrawText") return op.state.DrawingColor;
    return QColor();
  };
  EXPECT_EQ(textColour(), QColor(0, 0, 0));
  Module1::g_IsDarkMode = true;
  EXPECT_EQ(textColour(), GreyOf(238));
  b.SetValue(true);
  EXPECT_EQ(textColour(), GreyOf(29));
}

TEST_F(BevelButtonPaint, CaptionShortensInTheMiddleAndComesBackWhenThereIsRoom) {
  b.SetTextFont("System");
  b.SetTextSize(13);
  RecordingGraphics probe;
  probe.state().FontSize = 13;
  auto widthFor = [&](const QString& s) {
    return static_cast<int>(std::ceil(probe.TextWidth(s))) + 4;
  };
  const QString ell(QChar(0x2026));
  const struct {
    QString caption;
    QString fitted;  // the width is just enough for this text
    QString shown;
  } cases[] = {
      {"MMMMMM", "MMMMMM", "MMMMMM"},
      {"MMMMMM", "MM" + ell + "MM", "MM" + ell + "MM"},
      {"MMMMMM", "M" + ell + "M", "M" + ell + "M"},
      {"MMMMMM", "", ell},  // the mark alone
      {"MM", "", ""},       // both parts empty before a mark is added
      {"MMM", "", "M"},     // the last character only
  };
  for (const auto& c : cases) {
    b.SetCaption(c.caption);
    b.resize(c.fitted.isEmpty() ? 3 : widthFor(c.fitted), 20);
    Record();
    EXPECT_EQ(b.ShownCaption(), c.shown) << c.caption.toStdString() << " in " << b.width();
    EXPECT_EQ(b.Caption(), c.caption);  // the caption itself is kept whole
  }
  b.SetCaption("MMMMMM");
  b.resize(3, 20);
  Record();
  b.resize(400, 20);
  Record();
  EXPECT_EQ(b.ShownCaption(), "MMMMMM");
}

TEST_F(BevelButtonPaint, PaintingDoesNotAskForAnotherPaint) {
  struct Counter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  QWidget window;
  window.resize(200, 60);
  auto* button = new bevelButtonReplacement(&window);
  button->setGeometry(10, 10, 30, 22);
  button->SetCaption("A rather long caption");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kWaitLimitMs));
  QCoreApplication::processEvents();  // the paints the showing asked for
  button->installEventFilter(&counter);
  button->repaint();
  // A paint that asked for another posted it: it comes with the events.
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(button->Caption(), "A rather long caption");
  EXPECT_NE(button->ShownCaption(), button->Caption());
}

TEST(BevelButtonColours, DarkenAndLightenMoveTheValueOnly) {
  const QColor c(100, 150, 200, 128);
  const QColor d = bevelButtonReplacement::darken(c);
  const QColor l = bevelButtonReplacement::lighten(c);
  EXPECT_NEAR(d.valueF(), c.valueF() - 0.2, 0.01);
  EXPECT_NEAR(l.valueF(), c.valueF() + 0.2, 0.01);
  EXPECT_NEAR(d.hsvHueF(), c.hsvHueF(), 0.01);
  EXPECT_NEAR(d.hsvSaturationF(), c.hsvSaturationF(), 0.01);
  EXPECT_EQ(d.alpha(), 128);
  EXPECT_EQ(l.alpha(), 128);
  EXPECT_EQ(bevelButtonReplacement::darken(QColor(20, 20, 20)), QColor(0, 0, 0));
  EXPECT_EQ(bevelButtonReplacement::lighten(QColor(255, 255, 255)), QColor(255, 255, 255));
}

}  // namespace
