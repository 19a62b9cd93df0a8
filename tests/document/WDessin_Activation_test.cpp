/*
 * Checks how a drawing window comes to the front and leaves it. Event_Activated moves
 * Module1::Activ_FDessin to its window, starts the activity clock in the file record, and carries
 * scale and constraint angles over to shared settings. Event_Deactivated turns the running period
 * into Elapsed_Time. A window made by NewDrawing is normally in front already, so tests of a real
 * change open a second one and activate the first. Times come from ui->ticks, sixty to the second.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "document/CanvasRenderer.h"

using ActivationTest = DrawingTest;

TEST_F(ActivationTest, NothingHappensWhileQuitting) {
  Ref<WDessin> d = NewDrawing();
  d->file.Actived_Time = 7;
  Module1::fl_AppIsQuitting = true;
  d->Event_Activated();
  EXPECT_EQ(d->file.Actived_Time, 7);
  EXPECT_FALSE(d->file.Fl_isActive);
}

TEST_F(ActivationTest, ALibraryWindowHidesItself) {
  Ref<WDessin> front = NewDrawing();
  // The flag is up only while the second window is made and down again before it is activated, so
  // the hiding rests on what the window took at its creation.
  Module1::fl_Is_WLibrary = true;
  Ref<WDessin> lib = NewDrawing();
  Module1::fl_Is_WLibrary = false;
  Headless(lib->view()).visible = true;
  lib->Event_Activated();
  EXPECT_FALSE(Headless(lib->view()).visible);
  EXPECT_EQ(Module1::Activ_FDessin, front.get());
  EXPECT_FALSE(lib->file.Fl_isActive);
}

TEST_F(ActivationTest, ActivationMakesTheFrontWindowAndChecksItsMenuItem) {
  Ref<WDessin> a = NewDrawing();
  Ref<WDessin> b = NewDrawing();
  CanvasRenderer ra(*a);
  // 600 ticks are 10 seconds, the value expected in Actived_Time.
  ui->ticks = 600;
  // The picture stays: what changed while the window was behind was told
  // to it, or its paint finds it.
  ra.WP_Coef_Zoom = 3;
  a->Event_Activated();
  EXPECT_EQ(Module1::Activ_FDessin, a.get());
  EXPECT_EQ(a->file.Actived_Time, 10);
  EXPECT_TRUE(a->file.Fl_isActive);
  EXPECT_EQ(ra.WP_Coef_Zoom, 3);
  // The windows' items stand in opening order: index 17 is a's and 18 is b's.
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  EXPECT_TRUE(items[17]->isChecked());
  EXPECT_FALSE(items[18]->isChecked());

  // The front window again: only the clock restarts.
  ui->ticks = 1200;
  a->Event_Activated();
  EXPECT_EQ(a->file.Actived_Time, 20);
  EXPECT_EQ(ra.WP_Coef_Zoom, 3);
}

TEST_F(ActivationTest, TheActiveLayerGivesTheScale) {
  Ref<WDessin> a = NewDrawing();
  Ref<WDessin> b = NewDrawing();
  a->drawing.Tab_Layers[0]->Scale = 20;
  a->Event_Activated();
  EXPECT_EQ(a->file.w_Data_Prefs->echelle, 20);
  // The drawing has layer 0 alone, so index 2 names no layer and the scale expected is 1.
  b->drawing.Actif_Layer = 2;
  b->Event_Activated();
  EXPECT_EQ(b->file.w_Data_Prefs->echelle, 1);
}

TEST_F(ActivationTest, IsometricDrawingsStashTheConstraintAngles) {
  Ref<WDessin> iso = NewDrawing();
  Ref<WDessin> plain = NewDrawing();
  Ref<WDessin> third = NewDrawing();
  iso->file.w_Data_Prefs->fl_Grid_Isometric = true;
  Module1::Tab_ConstrainAngle = CheckedArray<double>{15, 45};
  Module1::Tab_ConstrainAngle_niso.clear();
  iso->Event_Activated();
  EXPECT_EQ(Module1::Tab_ConstrainAngle.vec(), (std::vector<double>{0, 30, 90, 150}));
  EXPECT_EQ(Module1::Tab_ConstrainAngle_niso.vec(), (std::vector<double>{15, 45}));
  plain->Event_Activated();
  EXPECT_EQ(Module1::Tab_ConstrainAngle.vec(), (std::vector<double>{0, 30, 90, 150}));

  // With the isometric default, a plain drawing takes the stash back.
  Module1::g_Data_Prefs->fl_Grid_Isometric = true;
  third->Event_Activated();
  EXPECT_EQ(Module1::Tab_ConstrainAngle.vec(), (std::vector<double>{15, 45}));
  EXPECT_TRUE(Module1::Tab_ConstrainAngle_niso.empty());
  // The stash is empty by now. Activating another plain drawing must leave the angles alone, not
  // replace them with the empty list.
  plain->Event_Activated();
  EXPECT_EQ(Module1::Tab_ConstrainAngle.vec(), (std::vector<double>{15, 45}));
  Module1::g_Data_Prefs->fl_Grid_Isometric = false;
}

TEST_F(ActivationTest, DeactivationAddsTheActivePeriodOnce) {
  Ref<WDessin> d = NewDrawing();
  ui->ticks = 600;
  d->Event_Activated();
  ui->ticks = 600 + 60 * 125;
  d->Event_Deactivated();
  EXPECT_EQ(d->file.Elapsed_Time, 125);
  EXPECT_EQ(d->file.Actived_Time, -1);
  EXPECT_FALSE(d->file.Fl_isActive);
  // Actived_Time is -1, so no period is running and these 100 seconds are not added.
  ui->ticks += 6000;
  d->Event_Deactivated();
  EXPECT_EQ(d->file.Elapsed_Time, 125);
}
