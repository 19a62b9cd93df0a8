/*
 * Drives the save reminder and the editing-time report of a drawing by calling their handlers
 * directly, so no test waits for a real timer. Replies are queued in the scripted ui before the
 * call that consumes them, and what was asked or told is read back from its lists afterwards.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "DrawingFixture.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/ClickByClickTools.h"

using PeriodicSaveTest = DrawingTest;

TEST_F(PeriodicSaveTest, OnlyAModifiedDrawingWithRemindersOnAsks) {
  Ref<WDessin> d = NewDrawing();
  d->TimerPeriodicSave_Action();
  EXPECT_TRUE(ui->questions.isEmpty());
  d->file.Fl_Fichiermodifie = true;
  d->file.w_Data_Prefs->fl_PeriodicSave = false;
  d->TimerPeriodicSave_Action();
  EXPECT_TRUE(ui->questions.isEmpty());

  d->file.w_Data_Prefs->fl_PeriodicSave = true;
  d->file.w_Data_Prefs->periodicSave_Time = 2;
  // Taken before the action, so the check below counts just the restart that the answer causes.
  const auto starts = d->display.TimerPeriodicSave.Starts;
  // Answers are button indexes: 1 picks Cancel in {"Save", "Cancel"}, 0 picks Save.
  ui->answers = {1};
  d->TimerPeriodicSave_Action();
  // The question names the drawing; its buttons say what they do.
  EXPECT_EQ(
      ui->questions,
      QStringList{QString("Do you want to save the changes to \"%1\" now?").arg(d->file.WName)});
  EXPECT_EQ(ui->buttonSets, (QList<QStringList>{{"Save", "Cancel"}}));
  // Cancel: still modified, reminded one period later.
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  // The preference is in minutes and the timer's period in milliseconds: 2 * 60000 = 120000.
  EXPECT_EQ(d->display.TimerPeriodicSave.Period, 120000);
  EXPECT_EQ(d->display.TimerPeriodicSave.Starts, starts + 1);
}

TEST_F(PeriodicSaveTest, TheReminderWaitsForTheActionToEnd) {
  Ref<WDessin> d = NewDrawing();
  d->file.Fl_Fichiermodifie = true;
  tools.Set_Tool(Tool::Polygon);
  // With a polygon under way the timer asks nothing and just raises Fl_DoPeriodicSave; a second
  // tick adds no second question.
  ClickByClick::At_Work(*d)->polygon = true;
  d->TimerPeriodicSave_Action();
  d->TimerPeriodicSave_Action();
  EXPECT_TRUE(d->gesture.Fl_DoPeriodicSave);
  EXPECT_TRUE(ui->questions.isEmpty());
  ClickByClick::At_Work(*d)->polygon = false;
  // The postponed question is put here, once, and the flag drops.
  d->DoPeriodicSave();
  EXPECT_EQ(ui->questions.size(), 1);
  EXPECT_FALSE(d->gesture.Fl_DoPeriodicSave);
}

TEST_F(PeriodicSaveTest, EditingTimeReport) {
  struct Case {
    std::int64_t elapsed;
    const char* text;
  };
  const Case cases[] = {{3725, "Time spent: 1 hour 2 minutes 5 seconds"},
                        {59, "Time spent: 0 hours 0 minutes 59 seconds"},
                        {7261, "Time spent: 2 hours 1 minute 1 second"}};
  for (const Case& c : cases) {
    Ref<WDessin> d = NewDrawing();
    // With -1 no active stretch is running, so the report shows Elapsed_Time as set: 3725 = 1 *
    // 3600 + 2 * 60 + 5.
    d->file.Actived_Time = -1;
    d->file.Elapsed_Time = c.elapsed;
    ui->messages.clear();
    EXPECT_TRUE(d->WindowsInfo());
    EXPECT_EQ(ui->messages, QStringList{c.text});
  }
}

TEST_F(PeriodicSaveTest, TheReportCountsOnlyActiveTime) {
  Ref<WDessin> d = NewDrawing();
  // Ticks run at 60 a second, so this is second 100; active since 90, the drawing gains 10.
  ui->ticks = 60 * 100;
  d->file.Actived_Time = 90;
  d->file.Elapsed_Time = 0;
  d->WindowsInfo();
  EXPECT_EQ(d->file.Elapsed_Time, 10);
  // The start moves up to now, so the next report adds just 103 - 100 = 3 and counts no second
  // twice.
  EXPECT_EQ(d->file.Actived_Time, 100);
  ui->ticks = 60 * 103;
  ui->messages.clear();
  d->HandleMenuItem("WindowsInfo");
  EXPECT_EQ(d->file.Elapsed_Time, 13);
  EXPECT_EQ(ui->messages, QStringList{"Time spent: 0 hours 0 minutes 13 seconds"});
}

TEST_F(PeriodicSaveTest, SaveSavesAndAPeriodOfZeroIsAMinute) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(10, 10, 40, 40, ObjectStyle{.width = 1});
  // The edit must leave the drawing modified, or the timer would ask nothing and no file would be
  // written.
  d->Enregistre_Undo(true);
  d->file.w_Data_Prefs->periodicSave_Time = 0;
  const QString path = QDir(TestSupport::UserFoldersRoot()).filePath("reminded.twkd");
  ui->answers = {0};
  ui->files = {path};
  d->TimerPeriodicSave_Action();
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_EQ(d->display.TimerPeriodicSave.RunMode, TimerState::Multiple);
  EXPECT_EQ(d->display.TimerPeriodicSave.Period, 60000);
}
