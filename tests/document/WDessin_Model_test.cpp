/*
 * Checks what creating a drawing sets up and how its state follows later changes to zoom,
 * scrolling, layer visibility and window size. Creation reads shared values in Module1, such as
 * the preferences and the library flag, so a test sets them before it makes the drawing.
 * CanvasRenderer keeps a picture of the drawing and reports it stale when the zoom or offsets no
 * longer match; if there is no memory for the picture, objects are painted directly.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/TPointille.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "objects/Objet_Rect.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

using ModelTest = DrawingTest;

TEST_F(ModelTest, ANewDrawingStartsAsItsCreationSays) {
  // The number in the title counts the drawings made, even though the test keeps no reference to
  // the first two.
  NewDrawing();
  NewDrawing();
  Ref<WDessin> d = NewDrawing();
  EXPECT_EQ(d->file.WName, "Untitled 3");
  EXPECT_EQ(d->Title(), "Untitled 3-Layer0");
  EXPECT_EQ(Module1::Activ_FDessin, d.get());

  ASSERT_EQ(d->Dim_Liste, 0);
  // The list is empty, yet slot 0 exists: it holds the reserved rectangle, and real objects start
  // at 1.
  ASSERT_EQ(d->Liste_Objet.LastIndex(), 0);
  auto zero = d->Liste_Objet[0].as<Objet_Rect>();
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->CLine, 250);
  EXPECT_EQ(zero->CFond, 0);
  EXPECT_EQ(zero->Ep_Trait, 0);
  EXPECT_FALSE(zero->isSelected);
  EXPECT_TRUE(zero->isPointille);
  EXPECT_EQ(zero->SPointille->valeurs.vec(), (std::vector<double>{10, 10}));

  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 1);
  const Layer& layer = *d->drawing.Tab_Layers[0];
  EXPECT_TRUE(layer.Fl_Actif);
  EXPECT_TRUE(layer.Fl_Visible);
  EXPECT_TRUE(layer.Fl_AImprimer);
  EXPECT_EQ(layer.Scale, Module1::g_Data_Prefs->echelle);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(d->drawing.Activ_Layout, -1);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  EXPECT_EQ(d->drawing.Array_UndoData[0]->UD_Dim_Liste, 0);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(d->drawing.Fl_SelectWALayers);
  EXPECT_EQ(d->gesture.NbPartsToDivide, 2);

  // The reminder repeats every periodic-save period.
  EXPECT_EQ(d->display.TimerPeriodicSave.RunMode, TimerState::Multiple);
  EXPECT_EQ(d->display.TimerPeriodicSave.Period, 15 * 60000);
  // Zoom 1 shows the preset row "100".
  EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 5);
  EXPECT_EQ(d->display.PopupMenuZoom.Rows.value(9), "Other...");
}

TEST_F(ModelTest, WindowMenuListsTheDrawingsWithTheNewestChecked) {
  Ref<WDessin> a = NewDrawing();
  Ref<WDessin> b = NewDrawing();
  Ref<WDessin> c = NewDrawing();
  EXPECT_EQ(Module1::Nb_0penWindows, 3);
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  // Entries for drawings start at index 17, in the order of creation.
  EXPECT_EQ(items[17]->text(), "Untitled 1");
  EXPECT_FALSE(items[17]->isChecked());
  EXPECT_FALSE(items[18]->isChecked());
  EXPECT_TRUE(items[19]->isChecked());
  EXPECT_TRUE(dynamic_cast<MWindows*>(items[19])->IsWindow(c.get()));
  // The About item stays last.
  EXPECT_EQ(items.last()->objectName(), "AppleAbout");

  b->Event_Closing();
  EXPECT_EQ(Module1::Nb_0penWindows, 2);
  // With the second entry gone, Untitled 3 moves up from index 19 to 18.
  EXPECT_EQ(MenuBar::MenuWindows()->actions()[18]->text(), "Untitled 3");
}

TEST_F(ModelTest, PeriodicSaveMinutesSetTheTimer) {
  Module1::g_Data_Prefs->periodicSave_Time = 5;
  EXPECT_EQ(NewDrawing()->display.TimerPeriodicSave.Period, 300000);
}

TEST_F(ModelTest, WithoutRulersTheCanvasFillsTheWindow) {
  Module1::g_Data_Prefs->fl_Rulers = false;
  Ref<WDessin> d = WDessin::Make();
  d->Canvas1_Opening();
  EXPECT_EQ(Headless(d->view()).canvasLeft, 0);
  EXPECT_EQ(Headless(d->view()).canvasTop, 0);
  EXPECT_EQ(d->view().CanvasWidth(), d->view().WindowWidth());
  Module1::g_Data_Prefs->fl_Rulers = true;
  d = WDessin::Make();
  d->Canvas1_Opening();
  EXPECT_EQ(Headless(d->view()).canvasLeft, 16);
  // With rulers the canvas starts 16 in from the left and top, and its height shrinks by the same
  // 16.
  EXPECT_EQ(d->view().CanvasHeight(), d->view().WindowHeight() - 16);
}

TEST_F(ModelTest, ALibraryWindowGetsItsLayerButNoWindowEntry) {
  Module1::fl_Is_WLibrary = true;
  Ref<WDessin> lib = NewDrawing();
  // Reset at once, or the next drawing would be made as a library window too.
  Module1::fl_Is_WLibrary = false;
  EXPECT_TRUE(lib->file.Is_WLibrary);
  EXPECT_EQ(Module1::Nb_0penWindows, 0);
  EXPECT_EQ(Module1::Activ_FDessin, nullptr);
  EXPECT_EQ(lib->drawing.Tab_Layers.Count(), 1);
  EXPECT_EQ(lib->display.Coef_Zoom, 1);
  EXPECT_EQ(lib->drawing.Activ_Layout, -1);
  // Its timer keeps the one-shot of creation.
  EXPECT_EQ(lib->display.TimerPeriodicSave.RunMode, TimerState::Single);
}

TEST_F(ModelTest, PagesModeNamesThePageAndNumbersThePages) {
  Ref<WDessin> d = NewDrawing(false);
  EXPECT_FALSE(d->drawing.Fl_Plan);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->NameLayer, "Page 1");
  EXPECT_TRUE(d->drawing.Cahier_Fl_NPage);
  EXPECT_TRUE(d->drawing.Cahier_Fl_Sauf1);
  EXPECT_EQ(d->drawing.Cahier_Intitule, "Page ");
  EXPECT_EQ(d->drawing.Cahier_Number, 1);
  EXPECT_EQ(d->drawing.Cahier_Position, 4);
  // Cahier_Fl_Sauf1 leaves the first page without a label and without using up a number, so the
  // page at index 1 is Page 1. With the flag off, index 0 takes that number.
  EXPECT_EQ(d->Cahier_PageLabel(0), "");
  EXPECT_EQ(d->Cahier_PageLabel(1), "Page 1 ");
  d->drawing.Cahier_Fl_Sauf1 = false;
  EXPECT_EQ(d->Cahier_PageLabel(0), "Page 1 ");

  Ref<WDessin> plan = NewDrawing(true);
  EXPECT_EQ(plan->drawing.Tab_Layers[0]->NameLayer, "Layer0");
  EXPECT_FALSE(plan->drawing.Cahier_Fl_NPage);
  EXPECT_EQ(plan->drawing.Cahier_Intitule, "");
}

TEST_F(ModelTest, ToleranceAndZoomFollowTheZoomFactor) {
  Ref<WDessin> d = NewDrawing();
  ASSERT_EQ(d->file.w_Data_Prefs->dim_handles, 8);
  // Half the handle size over the zoom: 8 / 2 / 1 = 4. The snap distance is kept squared, 10 * 10
  // = 100.
  EXPECT_EQ(d->snap.sensitivity, 4);
  EXPECT_EQ(d->snap.AccrocheCarre, 100);
  d->UpDate_Coef_Zoom(20, 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 20);
  // The divisor is held at 12: at zoom 20 the tolerance is 4 / 12, about 0.33, and not 4 / 20 =
  // 0.2.
  EXPECT_DOUBLE_EQ(d->snap.sensitivity, 8.0 / 2 / 12);
  EXPECT_DOUBLE_EQ(d->snap.AccrocheCarre, (10.0 / 12) * (10.0 / 12));
  d->UpDate_Coef_Zoom(1000, 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 1000);
  d->UpDate_Coef_Zoom(1e-12, 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 0.0001);
  // The smallest zoom shows its percentage, not 0.
  EXPECT_EQ(d->display.PopupMenuZoom.Rows.value(9), "0.01...");

  d->display.Coef_Zoom = 0.333;
  d->update_BZoom();
  // A zoom with no preset row takes over the last row instead of adding one; 0.333 is shown as 33.
  // A preset such as 2 gives that row its "Other..." text back.
  EXPECT_EQ(d->display.PopupMenuZoom.Rows.size(), 10);
  EXPECT_EQ(d->display.PopupMenuZoom.Rows[9], "33...");
  EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 9);
  d->display.Coef_Zoom = 2;
  d->update_BZoom();
  EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 4);
  EXPECT_EQ(d->display.PopupMenuZoom.Rows[9], "Other...");
}

TEST_F(ModelTest, ScrollValuesBeyondTheDrawingRaiseTheRange) {
  Ref<WDessin> d = NewDrawing();
  // The offset is the scroll value negated. A value above the range raises Maximum to 50000, while
  // -20 is held at 0.
  d->UpDate_Coef_Zoom(1, 50000, -20);
  EXPECT_EQ(d->display.ScrollBar1.Value, 50000);
  EXPECT_EQ(d->display.ScrollBar1.Maximum, 50000);
  EXPECT_EQ(d->display.deltax, -50000);
  EXPECT_EQ(d->display.ScrollBar2.Value, 0);
  EXPECT_EQ(d->display.deltay, 0);
}

TEST_F(ModelTest, TheCachedPictureGoesStaleWhenWhatItShowsChanges) {
  Ref<WDessin> d = NewDrawing();
  CanvasRenderer r(*d);
  EXPECT_TRUE(r.need_update_wPict());
  r.Dessine_NoSelected();
  EXPECT_FALSE(r.need_update_wPict());
  d->display.deltax = 10.5;
  EXPECT_TRUE(r.need_update_wPict());
  r.Dessine_NoSelected();
  // At 10.5 the picture is still stale right after a redraw, so this fractional offset is not
  // served from it.
  EXPECT_TRUE(r.need_update_wPict());
  d->display.deltax = 0;
  // Back at a whole offset and redrawn, the picture is fresh again, so the next check depends on
  // Print_dy alone.
  r.Dessine_NoSelected();
  d->display.Print_dy = 3;
  EXPECT_TRUE(r.need_update_wPict());
  d->display.Print_dy = 0;
  r.WP_Coef_Zoom = -1;
  EXPECT_TRUE(r.need_update_wPict());
}

TEST_F(ModelTest, LayerVisibilityQueries) {
  WDessin d;
  EXPECT_TRUE(d.AllLayers_are_visible());
  for (int n : {5, 3}) {
    auto l = Ref<Layer>::make();
    l->Init(1, "L");
    // The counts are set without adding objects, as All_Visible_Objects sums the layers' counts
    // and does not walk the list.
    DrawingTestAccess::nombre_object(*l) = n;
    d.drawing.Tab_Layers.Append(l);
  }
  EXPECT_TRUE(d.AllLayers_are_visible());
  EXPECT_EQ(d.All_Visible_Objects(), 8);
  d.drawing.Tab_Layers[1]->Fl_Visible = false;
  EXPECT_FALSE(d.AllLayers_are_visible());
  EXPECT_EQ(d.All_Visible_Objects(), 5);
  d.drawing.Tab_Layers[0]->Fl_Visible = false;
  EXPECT_EQ(d.All_Visible_Objects(), 0);
}

TEST_F(ModelTest, AResizeWithoutMemoryForThePictureKeepsTheWindow) {
  Ref<WDessin> d = NewDrawing();
  // Too wide for the picture to be allocated, so the drawing falls back to direct painting and
  // warns once.
  Headless(d->view()).width = 100000;
  d->Event_Resized();
  EXPECT_FALSE(Headless(d->view()).closed);
  EXPECT_TRUE(d->display.fl_DirectPainting);
  EXPECT_EQ(ui->beeps, 1);
  ASSERT_EQ(ui->messages.size(), 1);
  // Painting draws the objects directly meanwhile, and a second resize
  // does not warn again.
  TestSupport::Building(*d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  RecordingGraphics g(nullptr, 200, 100);
  CanvasRenderer(*d).Canvas1_Paint(g);
  EXPECT_GT(g.ops.size(), 1u);
  d->Event_Resized();
  EXPECT_EQ(ui->messages.size(), 1);
  // A size that fits brings the picture back and ends direct painting.
  Headless(d->view()).width = 400;
  d->Event_Resized();
  EXPECT_FALSE(d->display.fl_DirectPainting);
}
