/*
 * Drives Module1::Display_Cursor with cursor ids and checks the outcome through Qt's application
 * override cursor. The state involved is process-wide: the override cursor stack,
 * Module1::cur_Cursor, Module1::g_IsDarkMode, the replaceable loader Cursors::LoadPicture and the
 * pictures already loaded. The fixture resets all of it around each test, so a test can freely
 * swap the loader to count requests, return null images or throw.
 */
#include <gtest/gtest.h>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include "core/Module1.h"
#include "support/TestSupport.h"
#include "ui/CursorPictures.h"
#include "ui/Module1_Cursors.h"

namespace {

// Every picture id with its hot spot.
struct PictureCursor {
  std::int64_t id;
  // Pixels from the picture's top left corner. The light picture and its _DM twin are checked at
  // the same point.
  int x, y;
};
// A row needs both a plain and a _DM picture. Ids 260, 268 and 269 give Qt shapes, and 264 loads
// cursor264 even in dark mode, so they have a test of their own.
const PictureCursor kPictures[] = {
    {256, 7, 7},  {257, 2, 2},  {258, 2, 2},  {259, 2, 2},   {261, 8, 8},   {262, 8, 8},
    {263, 8, 8},  {265, 2, 1},  {270, 3, 15}, {400, 7, 10},  {401, 7, 10},  {402, 7, 10},
    {403, 7, 10}, {404, 7, 10}, {405, 7, 10}, {406, 7, 10},  {410, 1, 1},   {411, 2, 1},
    {412, 1, 1},  {413, 1, 1},  {414, 1, 1},  {415, 8, 9},   {416, 8, 9},   {417, 8, 9},
    {418, 8, 9},  {419, 2, 1},  {500, 2, 2},  {4001, 7, 10}, {4002, 7, 10}, {4003, 7, 10}};

// Override cursors form a stack, and one restore would only uncover the cursor set before it.
void ClearOverrides() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// With no override set this gives CustomCursor, a shape no test expects, so an empty stack fails
// the comparison.
Qt::CursorShape Shown() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? c->shape() : Qt::CustomCursor;
}

class CursorsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // Needed as well as SetUp: loaders installed by tests capture the fixture or a local variable,
  // and must not stay installed once those are gone.
  void TearDown() override { Reset(); }
  static void Reset() {
    ClearOverrides();
    Cursors::LoadPicture = CursorPictures::Load;
    // Without this, a picture cached by an earlier test would be served without a call to the
    // loader, and the load counts would be wrong.
    Cursors::ForgetPictures();
    Module1::cur_Cursor = -1;
    Module1::g_IsDarkMode = false;
  }
  // Counts the pictures asked of the source, by name.
  QStringList loaded;
  void CountLoads() {
    Cursors::LoadPicture = [this](const QString& name) {
      loaded.append(name);
      return CursorPictures::Load(name);
    };
  }
};

TEST_F(CursorsTest, EveryPictureExistsInBothAppearancesWithInkAtItsHotSpot) {
  for (const PictureCursor& c : kPictures) {
    for (const QString& suffix : {QString(), QStringLiteral("_DM")}) {
      const QString name = "cursor" + QString::number(c.id) + suffix;
      const QImage img = CursorPictures::Load(name);
      // Stops the test here, because the pixel check below needs a real image.
      ASSERT_FALSE(img.isNull()) << name.toStdString();
      EXPECT_GT(img.pixelColor(c.x, c.y).alpha(), 0) << name.toStdString();
    }
  }
  EXPECT_TRUE(CursorPictures::Load("cursor266").isNull());
  EXPECT_TRUE(CursorPictures::Load("arrow").isNull());
}

TEST_F(CursorsTest, APictureCursorGetsItsHotSpot) {
  for (const PictureCursor& c : kPictures) {
    // Neighbouring rows have different ids, so no call is skipped as a repeat.
    Module1::Display_Cursor(c.id);
    const QCursor* shown = QGuiApplication::overrideCursor();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shape(), Qt::BitmapCursor) << c.id;
    EXPECT_EQ(shown->hotSpot(), QPoint(c.x, c.y)) << c.id;
    EXPECT_EQ(Module1::cur_Cursor, c.id);
  }
}

TEST_F(CursorsTest, TheSameIdAgainDoesNothing) {
  CountLoads();
  Module1::Display_Cursor(256);
  // Something else sets the cursor behind the routine's back.
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  // cur_Cursor is still 256, so the call leaves the wait cursor alone; the override actually on
  // screen plays no part in the decision.
  Module1::Display_Cursor(256);
  EXPECT_EQ(Shown(), Qt::WaitCursor);
  EXPECT_EQ(loaded, QStringList{"cursor256"});
  // Resetting cur_Cursor makes the next call set it again, from the cache.
  Module1::cur_Cursor = -1;
  Module1::Display_Cursor(256);
  EXPECT_EQ(Shown(), Qt::BitmapCursor);
  EXPECT_EQ(loaded, QStringList{"cursor256"});
}

TEST_F(CursorsTest, SystemCursorsAreTheSameInBothAppearances) {
  const struct {
    std::int64_t id;
    Qt::CursorShape shape;
  } cases[] = {
      {260, Qt::PointingHandCursor}, {268, Qt::OpenHandCursor}, {269, Qt::ClosedHandCursor}};
  for (bool dark : {false, true}) {
    Module1::g_IsDarkMode = dark;
    for (const auto& c : cases) {
      Module1::Display_Cursor(c.id);
      EXPECT_EQ(Shown(), c.shape) << c.id;
    }
  }
  // The magnifier is a picture, one for both appearances.
  CountLoads();
  Module1::g_IsDarkMode = true;
  Module1::Display_Cursor(264);
  EXPECT_EQ(Shown(), Qt::BitmapCursor);
  EXPECT_EQ(loaded, QStringList{"cursor264"});
}

TEST_F(CursorsTest, TheAppearanceIsReadWhenTheIdChanges) {
  CountLoads();
  Module1::Display_Cursor(257);
  Module1::g_IsDarkMode = true;
  Module1::Display_Cursor(257);  // same id: the light picture stays
  EXPECT_EQ(loaded, QStringList{"cursor257"});
  // Passing through 265 changes cur_Cursor, so 257 is looked up afresh. Its dark picture is loaded
  // under its own name although the light one was loaded before.
  Module1::Display_Cursor(265);
  Module1::Display_Cursor(257);
  EXPECT_EQ(loaded, (QStringList{"cursor257", "cursor265_DM", "cursor257_DM"}));
}

TEST_F(CursorsTest, AnIdOutsideTheTableIsRememberedButShowsNothingNew) {
  Module1::Display_Cursor(268);
  for (std::int64_t id : {266, 1260, 100, -1, 0}) {
    Module1::Display_Cursor(id);
    EXPECT_EQ(Shown(), Qt::OpenHandCursor) << id;
    EXPECT_EQ(Module1::cur_Cursor, id);
  }
  // The unlisted ids before this do not block a later valid one.
  Module1::Display_Cursor(269);
  EXPECT_EQ(Shown(), Qt::ClosedHandCursor);
}

TEST_F(CursorsTest, AMissingPictureFallsBackToAStandardCursorAndIsReportedOnce) {
  ScopedServices services;
  Cursors::LoadPicture = [](const QString& name) {
    // Matching by prefix covers the _DM names too.
    return name.startsWith("cursor258") || name.startsWith("cursor400")
               ? QImage()
               : CursorPictures::Load(name);
  };
  for (int move = 0; move < 4; ++move) {
    // Without the reset, passes two to four would be skipped as repeats and the single message
    // would prove nothing. With it, the missing picture is met four times, 36000 ticks apart, and
    // still reported once.
    Module1::cur_Cursor = -1;         // as the canvas does when the pointer leaves it
    services->ticks += 10 * 60 * 60;  // well past the reporter's quiet time
    Module1::Display_Cursor(258);
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
    EXPECT_EQ(Module1::cur_Cursor, 258);
  }
  EXPECT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains("Module1:Display_Cursor"));
  Module1::Display_Cursor(400);  // another missing picture is its own report
  EXPECT_EQ(Shown(), Qt::CrossCursor);
  EXPECT_EQ(services->messages.size(), 2);
}

TEST_F(CursorsTest, AFailureKeepsThePreviousIdSoTheNextCallTriesAgain) {
  ScopedServices services;
  int attempts = 0;
  Cursors::LoadPicture = [&](const QString& name) -> QImage {
    // Id 269 needs no picture, so the first attempt is the first request for 262.
    if (++attempts == 1) throw OutOfBoundsException();
    return CursorPictures::Load(name);
  };
  Module1::Display_Cursor(269);
  Module1::Display_Cursor(262);
  // The exception does not escape Display_Cursor, and 262 is not recorded. The second call
  // therefore still sees a changed id and loads again, which makes two attempts.
  EXPECT_EQ(Module1::cur_Cursor, 269);
  EXPECT_EQ(Shown(), Qt::ClosedHandCursor);
  EXPECT_EQ(services->messages.size(), 1);
  Module1::Display_Cursor(262);
  EXPECT_EQ(Module1::cur_Cursor, 262);
  EXPECT_EQ(Shown(), Qt::BitmapCursor);
  EXPECT_EQ(attempts, 2);
}

}  // namespace
