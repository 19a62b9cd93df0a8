/*
 * Checks how Qt's keys, modifiers and mouse buttons turn into the program's own, and that the
 * shared record of held keys follows the key events given to it.
 */
#include "platform/Keys.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>

TEST(Keys, QtKeysBecomeTheProgramsCodes) {
  const struct {
    int qt;
    // Tells apart keys Qt gives one value: Key_5 is 23 without it and 87 with it, and Key_Plus is
    // 69 with it but -1, no code, without.
    bool keypad;
    int code;
  } cases[] = {
      {Qt::Key_Left, false, 123},   {Qt::Key_Right, false, 124},     {Qt::Key_Down, false, 125},
      {Qt::Key_Up, false, 126},     {Qt::Key_Apostrophe, false, 39}, {Qt::Key_Return, false, 36},
      {Qt::Key_Enter, false, 76},   {Qt::Key_Escape, false, 53},     {Qt::Key_Backspace, false, 51},
      {Qt::Key_Delete, false, 117}, {Qt::Key_A, false, 0},           {Qt::Key_Z, false, 6},
      {Qt::Key_5, false, 23},       {Qt::Key_5, true, 87},           {Qt::Key_Plus, true, 69},
      {Qt::Key_Control, false, 55}, {Qt::Key_Alt, false, 58},        {Qt::Key_Meta, false, 59},
      {Qt::Key_Plus, false, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys::FromQt(c.qt, c.keypad), c.code) << c.qt;
}

TEST(Keys, ModifiersFollowTheLinuxMapping) {
  const Keys::Modifiers m =
      Keys::Modifiers::FromQt(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  EXPECT_TRUE(m.command);
  EXPECT_TRUE(m.option);
  EXPECT_TRUE(m.control);
  EXPECT_FALSE(m.shift);
  EXPECT_TRUE(Keys::IsContextualClick(Qt::RightButton, Qt::NoModifier));
  // With the left button the modifier decides: Meta makes the click contextual, Control does not.
  EXPECT_TRUE(Keys::IsContextualClick(Qt::LeftButton, Qt::MetaModifier));
  EXPECT_FALSE(Keys::IsContextualClick(Qt::LeftButton, Qt::ControlModifier));
}

TEST(Keys, StateIgnoresAutoRepeatReleases) {
  Keys::KeyState& s = Keys::KeyState::instance();
  // The record outlives a single test, so keys left down earlier are cleared first.
  s.ReleaseAll();
  s.Track(QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
  EXPECT_TRUE(s.IsDown(Keys::Left));
  // The last argument marks an auto-repeat release, which Qt can send while the key is still held;
  // only the plain release below ends the hold.
  s.Track(QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true));
  EXPECT_TRUE(s.IsDown(Keys::Left));
  s.Track(QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier));
  EXPECT_FALSE(s.IsDown(Keys::Left));
}
