/*
 * Checks the small corrections made to a window's position and contents, and the test for held
 * modifier keys. Pop-up menus are lifted by a fixed amount, and a window can be set beside the
 * tools palette, given either as a rectangle with a screen size or through the global
 * Module1::mTools_PaletteWindow. There is no fixture, so a test that sets this global has to clear
 * it itself.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include "support/TestSupport.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

TEST(WindowPlacement, PopUpMenusMoveUpBySevenPointsEachCall) {
  QWidget window;
  window.resize(300, 200);
  auto* combo = new QComboBox(&window);
  combo->setGeometry(10, 20, 100, 22);
  auto* label = new QLabel("Label", &window);
  label->setGeometry(10, 60, 100, 20);
  auto* box = new QGroupBox(&window);
  box->setGeometry(10, 90, 200, 100);
  auto* inner = new QComboBox(box);
  inner->setGeometry(5, 30, 100, 22);

  // The search goes into containers: the menu inside the group box moves as well, while the box
  // and the label stay.
  Module1::Adap_For_Cocoa(&window);
  EXPECT_EQ(combo->geometry(), QRect(10, 13, 100, 22));
  EXPECT_EQ(inner->geometry(), QRect(5, 23, 100, 22));
  EXPECT_EQ(label->geometry(), QRect(10, 60, 100, 20));
  EXPECT_EQ(box->geometry(), QRect(10, 90, 200, 100));
  // The shift adds up, 20 to 13 to 6, so a second call on the same window moves its menus too far.
  Module1::Adap_For_Cocoa(&window);
  EXPECT_EQ(combo->y(), 6);

  QWidget plain;
  auto* only = new QLabel("x", &plain);
  only->move(3, 4);
  Module1::Adap_For_Cocoa(&plain);
  EXPECT_EQ(only->pos(), QPoint(3, 4));
}

TEST(WindowPlacement, BesideTheToolsPaletteOnTheSideWithRoom) {
  const QSize screen(1440, 900);
  // The palette's left edge is compared with half the screen width, 720. At 719 the window goes
  // right, to 719 + 60 + 8 = 787; at 720 it goes left, to 720 - 300 - 8 = 412. A top of 800 would
  // end at 1000, so it becomes 900 - 200 = 700.
  const struct {
    QRect palette;
    QPoint expected;
  } cases[] = {
      {{0, 50, 60, 400}, {68, 50}},      // room on the right
      {{1300, 50, 60, 400}, {992, 50}},  // 1300 - 300 - 8
      {{720, 50, 60, 400}, {412, 50}},   // exactly half way: the left side
      {{719, 50, 60, 400}, {787, 50}},
      {{0, 800, 60, 90}, {68, 700}},  // kept on the screen at the bottom
      {{0, 699, 60, 90}, {68, 699}},
      {{0, 700, 60, 90}, {68, 700}},  // 700 + 200 is not less than 900
  };
  for (const auto& c : cases) {
    QWidget window;
    window.resize(300, 200);
    Module1::Move_Near_Tools_Palette(&window, c.palette, screen);
    EXPECT_EQ(window.geometry().topLeft(), c.expected) << c.palette.x() << "," << c.palette.y();
    EXPECT_EQ(window.size(), QSize(300, 200));
  }
}

TEST(WindowPlacement, WithoutAToolsPaletteTheWindowStaysPut) {
  QWidget window;
  window.setGeometry(123, 45, 300, 200);
  Module1::mTools_PaletteWindow = nullptr;
  Module1::Move_Near_Tools_Palette(&window);
  EXPECT_EQ(window.geometry(), QRect(123, 45, 300, 200));
  // A null window is accepted and does nothing.
  Module1::Move_Near_Tools_Palette(nullptr);

  QWidget palette;
  palette.setGeometry(0, 50, 60, 400);
  Module1::mTools_PaletteWindow = &palette;
  Module1::Move_Near_Tools_Palette(&window);
  EXPECT_EQ(window.geometry(), QRect(68, 50, 300, 200));
  // The palette is a local widget, so the global must let go of it before the test ends.
  Module1::mTools_PaletteWindow = nullptr;
}

// Either key is enough, and so are both together. Shift or control alone does not count.
TEST(WindowPlacement, OptionOrCommandHeld) {
  ScopedServices services;
  const struct {
    bool command, shift, option, control, expected;
  } cases[] = {
      {false, false, true, false, true},  {true, false, true, false, true},
      {true, false, false, false, true},  {false, true, false, false, false},
      {false, false, false, true, false}, {false, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Filled by position, so the order command, shift, option, control has to match the table's
    // columns.
    services->modifiers = Keys::Modifiers{c.command, c.shift, c.option, c.control};
    EXPECT_EQ(Module1::IsAlt_Option_Command_KeyDown(), c.expected)
        << c.command << c.shift << c.option << c.control;
  }
}

}  // namespace
