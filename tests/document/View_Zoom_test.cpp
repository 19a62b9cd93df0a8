// The zoom of a drawing window: the zoom commands and their centres, the
// fits, the zoom pop-up, the zoom tool and the wheel, on a canvas of
// 800 × 600 pixels.
#include <cmath>

#include "DrawingFixture.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "support/Building.h"
#include "support/DialogHand.h"
#include "support/TestSupport.h"

namespace {

class ZoomTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    // A canvas of 800 × 600 beside the rulers.
    d->file.w_Data_Prefs->fl_Rulers = true;
    d->view().SetBounds(0, 0, 816, 616);
    d->UpDate_Ruler();
    EXPECT_EQ(d->view().CanvasWidth(), 800);
    EXPECT_EQ(d->view().CanvasHeight(), 600);
    d->gesture.XMDown = 0;
    d->gesture.YMDown = 0;
  }
  void TearDown() override { DrawingTest::TearDown(); }

  // The view at a zoom with its corner at (left, top).
  void ViewAt(double zoom, double left, double top) {
    d->display.Coef_Zoom = zoom;
    d->UpDate_Coef_Zoom(1, left, top);
    ASSERT_EQ(d->display.ScrollBar1.Value, static_cast<std::int64_t>(left));
    ASSERT_EQ(d->display.ScrollBar2.Value, static_cast<std::int64_t>(top));
  }

  // A line in the active layer's run.
  void Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1, .lineColour = 7});
    d->Hierarchise_Objets(d->Dim_Liste);
  }

  std::int64_t Left() const { return d->display.ScrollBar1.Value; }
  std::int64_t Top() const { return d->display.ScrollBar2.Value; }

  Ref<WDessin> d;
};

TEST_F(ZoomTest, ZoomInAndOutKeepTheirCentre) {
  // Around the view's centre: (100 + 400, 50 + 300) stays in the middle.
  ViewAt(1, 100, 50);
  d->DoZoomIn(2, false);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  EXPECT_EQ(Left(), 300);
  EXPECT_EQ(Top(), 200);
  EXPECT_DOUBLE_EQ(d->display.deltax, -300);
  EXPECT_DOUBLE_EQ(d->display.deltay, -200);

  // Zooming out keeps the centre (500, 350) too.
  d->DoZoomOut(0.5);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(Left(), 100);
  EXPECT_EQ(Top(), 50);

  // Around the last press; a corner above the drawing shows it from 0.
  ViewAt(1, 0, 0);
  d->gesture.XMDown = 250;
  d->gesture.YMDown = 120;
  d->DoZoomIn(2, true);
  EXPECT_EQ(Left(), 50);
  EXPECT_EQ(Top(), 0);

  // A selection wins over the press point.
  ViewAt(1, 0, 0);
  Line(400, 300, 600, 500);
  d->Selectionne_Objet(d->Dim_Liste, false);
  d->DoZoomIn(2, true);
  EXPECT_EQ(Left(), 500 - 200);
  EXPECT_EQ(Top(), 400 - 150);
}

TEST_F(ZoomTest, TheZoomStaysWithinItsBoundsAndAcceptsNoNonNumber) {
  d->UpDate_Coef_Zoom(1e9, 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 1000);
  d->DoZoomIn(2, true);
  EXPECT_EQ(d->display.Coef_Zoom, 1000);
  d->UpDate_Coef_Zoom(1e-12, 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 0.0001);
  // A factor that is no number keeps the zoom there was.
  d->display.Coef_Zoom = 3;
  d->UpDate_Coef_Zoom(std::nan(""), 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 3);
  d->UpDate_Coef_Zoom(INFINITY, 0, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 3);
  // Tolerances follow the zoom, more slowly above 10.
  d->file.w_Data_Prefs->dim_handles = 8;
  d->display.Coef_Zoom = 20;
  d->UpDate_Coef_Zoom(1, 0, 0);
  EXPECT_DOUBLE_EQ(d->snap.sensitivity, 4.0 / 12);
  EXPECT_DOUBLE_EQ(d->snap.AccrocheCarre, (10.0 / 12) * (10.0 / 12));
  // An offset far beyond the drawing saturates.
  d->UpDate_Coef_Zoom(1, 1e300, -1e300);
  EXPECT_GT(Left(), 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(ZoomTest, ZoomToObjectsFitsTheVisibleObjects) {
  Line(100, 50, 500, 300);
  d->DoZoomObjects();
  EXPECT_NEAR(d->display.Coef_Zoom, 1.9047619047619047, 1e-12);
  EXPECT_EQ(Left(), 90);
  EXPECT_EQ(Top(), 17);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[0]->LPointsX[0], 90);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[0]->LPointsY[1], 310);

  // A fit below 100 % is cut to a whole percentage; tiny fits stay.
  struct Case {
    double w, h, zoom;
  } cases[] = {{1400, 100, 0.56}, {200000, 100, 0.004}};
  for (const Case& c : cases) {
    d->Liste_Objet[1]->LPointsX[0] = 20;
    d->Liste_Objet[1]->LPointsY[0] = 20;
    d->Liste_Objet[1]->LPointsX[1] = 20 + c.w;
    d->Liste_Objet[1]->LPointsY[1] = 20 + c.h;
    d->Liste_Objet[1]->Min_Max();
    d->DoZoomObjects();
    EXPECT_NEAR(d->display.Coef_Zoom, c.zoom, 0.0005) << c.w;
  }

  // A hidden layer's objects do not count.
  d->drawing.Tab_Layers[0]->Fl_Visible = false;
  d->DoZoomObjects();
  EXPECT_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(ZoomTest, ZoomToObjectsOfAnEmptyDrawingShowsItsStartAt100) {
  ViewAt(3, 200, 100);
  d->DoZoomObjects();
  EXPECT_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(Top(), 0);
  // Objects only at negative coordinates fit 0..10 by 0..10.
  Line(-300, -200, -100, -50);
  d->DoZoomObjects();
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 60);
}

TEST_F(ZoomTest, ZoomDrawingFitsThePageCutToAPercentage) {
  d->view().SetBounds(0, 0, 816, 516);
  d->UpDate_Ruler();
  d->display.Largeur_Dessin_initiale = 1000;
  d->display.Hauteur_Dessin_initiale = 700;
  d->DoZoomDrawing();
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 0.71);
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(ZoomTest, TheMenuItemsAndTheKeyZoom) {
  ViewAt(1, 0, 0);
  EXPECT_TRUE(d->HandleMenuItem("MZoomIn"));
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  EXPECT_TRUE(d->HandleMenuItem("MZoomOut"));
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1);
  Line(100, 50, 500, 300);
  EXPECT_TRUE(d->HandleMenuItem("MZoomObjects"));
  EXPECT_NEAR(d->display.Coef_Zoom, 1.9047619047619047, 1e-12);
  EXPECT_TRUE(d->HandleMenuItem("MZoomDrawing"));

  ViewAt(1, 0, 0);
  ui->modifiers.command = true;
  d->KeyPressed("=");
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  ui->modifiers.control = true;  // Control as well: not the zoom
  d->KeyPressed("=");
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
}

TEST_F(ZoomTest, ThePopupShowsAndSetsTheZoom) {
  ASSERT_EQ(d->display.PopupMenuZoom.Rows.size(), 10);
  EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 5);  // "100"
  EXPECT_EQ(d->display.PopupMenuZoom.Rows[9], Translation::dc_Other());

  d->PopupMenuZoom_SelectionChanged(4);  // "200"
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  EXPECT_EQ(Left(), 200);
  EXPECT_EQ(Top(), 150);
  EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 4);

  // "Other...": a typed percentage, then what the prompt shows.
  struct Case {
    const char* typed;
    bool ok;
    double zoom;
    const char* row9;
  } cases[] = {
      {"137", true, 1.37, "137..."},    {"0", true, 0.01, "1..."},
      {"abc", true, 0.01, "1..."},      {"12,5", true, 0.125, "13..."},
      {"10000", true, 100, "10000..."}, {"20000", true, 200, "20000..."},
      // Up to the largest zoom; one above it is the largest.
      {"100000", true, 1000, "100000..."}, {"250000", true, 1000, "100000..."},
      {"1e400", true, 0.01, "1..."},    {"50", false, 1, "Other..."},
  };
  for (const Case& c : cases) {
    ViewAt(1, 0, 0);
    QString shown;
    ui->onModal = [&](QDialog& p) {
      shown = DialogHand::Text(p, "EditField1");
      DialogHand::Type(p, "EditField1", c.typed);
      DialogHand::Press(p, c.ok ? "PushButton1" : "PushButton2");
    };
    d->PopupMenuZoom_SelectionChanged(9);
    EXPECT_EQ(shown, "100") << c.typed;
    EXPECT_NEAR(d->display.Coef_Zoom, c.zoom, 1e-12) << c.typed;
    EXPECT_EQ(d->display.PopupMenuZoom.Rows[9], c.row9) << c.typed;
    if (QString(c.row9) != "Other...") {
      EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 9) << c.typed;
    }
  }
  EXPECT_GE(ui->beeps, 3);

  // Row 9 typed 200 from 0.8 lands on the preset row.
  ViewAt(0.8, 0, 0);
  ui->onModal = [](QDialog& p) {
    DialogHand::Type(p, "EditField1", "200");
    DialogHand::Press(p, "PushButton1");
  };
  d->PopupMenuZoom_SelectionChanged(9);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
  EXPECT_EQ(d->display.PopupMenuZoom.ListIndex, 4);
  EXPECT_EQ(d->display.PopupMenuZoom.Rows[9], Translation::dc_Other());

  // Rewriting the pop-up never starts a zoom.
  d->display.fl_updatePMZoom = true;
  d->PopupMenuZoom_SelectionChanged(0);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 2);
}

// The percentage is read as the edit palette's fields read what is typed:
// the user's decimal comma counts, the point still does, and a text that is
// no number is refused (a beep, then the prompt's "1").
TEST_F(ZoomTest, ATypedPercentageReadsTheUsersDecimalComma) {
  TestSupport::ScopedLocale german("de_DE");
  struct Case {
    const char* typed;
    double zoom;
    int beeps;
  } cases[] = {{"150,5", 1.505, 0}, {"150.5", 1.505, 0}, {" 75,25 ", 0.7525, 0},
               {"abc", 0.01, 1},    {",", 0.01, 1},      {"", 0.01, 1}};
  for (const Case& c : cases) {
    ViewAt(1, 0, 0);
    ui->beeps = 0;
    ui->onModal = [&](QDialog& p) {
      DialogHand::Type(p, "EditField1", c.typed);
      DialogHand::Press(p, "PushButton1");
    };
    d->PopupMenuZoom_SelectionChanged(9);
    EXPECT_NEAR(d->display.Coef_Zoom, c.zoom, 1e-12) << c.typed;
    EXPECT_EQ(ui->beeps, c.beeps) << c.typed;
    // A refused text comes back as the prompt's "1".
    if (c.beeps) {
      EXPECT_EQ(d->display.PopupMenuZoom.Rows[9], "1...") << c.typed;
    }
  }
}

TEST_F(ZoomTest, TheZoomToolZoomsOnItsRectangleAndAClickGoesBackTo100) {
  tools.Set_Tool(Tool::FromNumber(9));
  Module1::IDCursor = 264;
  auto drag = [&](int x0, int y0, int x1, int y1) {
    ui->ticks += 60;
    d->Canvas1_MouseDown(x0, y0);
    d->Canvas1_MouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
    d->Canvas1_MouseDrag(x1, y1);
    d->Canvas1_MouseUp(x1, y1);
  };
  ViewAt(1, 0, 0);
  drag(100, 100, 200, 150);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 8);
  EXPECT_EQ(Left(), 100);
  EXPECT_EQ(Top(), 87);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 9);

  // Backwards, the same.
  ViewAt(1, 0, 0);
  drag(200, 150, 100, 100);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 8);

  // A click at (400, 300): back to 100 % around the point, the tool stays.
  ViewAt(2.5, 300, 200);
  drag(250, 250, 250, 250);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 9);

  // A click at 100 % leaves the tool and the view.
  ViewAt(1, 40, 40);
  drag(300, 300, 300, 300);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_DOUBLE_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(Left(), 40);
  EXPECT_FALSE(d->Liste_Objet[0]->isModif);
}

TEST_F(ZoomTest, TheZoomToolsRectangleIsDashedTenPixels) {
  tools.Set_Tool(Tool::FromNumber(9));
  for (double zoom : {0.5, 30.0}) {
    ViewAt(zoom, 0, 0);
    d->gesture.Pointer.x = 10;
    d->gesture.Pointer.y = 10;
    EXPECT_TRUE(d->DoToolZoom());
    const Ref<TPointille> p = d->Liste_Objet[0]->SPointille;
    if (zoom == 0.5) {
      ASSERT_EQ(p->valeurs.Count(), 2);
      EXPECT_EQ(p->valeurs[0], 20);
      EXPECT_EQ(p->valeurs[1], 20);
    } else {
      EXPECT_TRUE(p->valeurs.empty());  // 10 / 30 rounds to 0
    }
    d->Liste_Objet[0]->isModif = false;
  }
}

TEST_F(ZoomTest, TheWheelZoomsByAStepThatFollowsTheZoom) {
  ui->modifiers.option = true;
  struct Case {
    double zoom;
    std::int64_t dY;
    double result;
  } cases[] = {
      {1, -1, 1.025}, {1, 1, 0.98},      {3, -1, 3.05},         {3, 1, 2.96},
      {8, 1, 7.84},   {0.5, -1, 0.5125}, {0.4999, -1, 0.50615}, {0.3, -2, 0.3125},
  };
  for (const Case& c : cases) {
    ViewAt(c.zoom, 0, 0);
    EXPECT_FALSE(d->Event_MouseWheel(0, 0, 0, c.dY));
    EXPECT_NEAR(d->display.Coef_Zoom, c.result, 1e-9) << c.zoom << " " << c.dY;
  }
  // A horizontal movement zooms nothing and scrolls nothing.
  ViewAt(1, 0, 0);
  d->Event_MouseWheel(0, 0, 3, 0);
  EXPECT_EQ(d->display.Coef_Zoom, 1);
  EXPECT_EQ(Left(), 0);

  // A zoom of 0 or below (set by a script or a file) is taken within the
  // bounds first; a storm of steps never asks for a factor of 0.
  d->display.Coef_Zoom = 0;
  d->Event_MouseWheel(0, 0, 0, -1);
  EXPECT_GT(d->display.Coef_Zoom, 0);
  d->display.Coef_Zoom = 1;
  d->Event_MouseWheel(0, 0, 0, 1000000);
  EXPECT_GT(d->display.Coef_Zoom, 0.5);
}

TEST_F(ZoomTest, TheWheelScrollsByLineSteps) {
  ScrollBarState& v = d->display.ScrollBar2;
  auto set = [&](std::int64_t value, std::int64_t line, std::int64_t max) {
    v.Maximum = max;
    v.LineStep = line;
    d->SetScrollBarValue(v, value);
  };
  struct Case {
    std::int64_t value, line, max, dY, result;
  } cases[] = {
      {100, 40, 150, 3, 150}, {100, 40, 1000, 3, 220}, {140, 40, 150, 1, 150},
      {150, 40, 150, 1, 150}, {30, 40, 150, -1, 0},    {100, 40, 150, -2, 20},
      {0, 40, 150, -1, 0},
  };
  for (const Case& c : cases) {
    set(c.value, c.line, c.max);
    d->Event_MouseWheel(0, 0, 0, c.dY);
    EXPECT_EQ(v.Value, c.result) << c.value << " " << c.dY;
    EXPECT_DOUBLE_EQ(d->display.deltay, -static_cast<double>(c.result));
  }
  // Diagonal: only the horizontal bar moves.
  set(0, 40, 1000);
  d->display.ScrollBar1.Maximum = 1000;
  d->display.ScrollBar1.LineStep = 40;
  d->Event_MouseWheel(0, 0, 2, 5);
  EXPECT_EQ(d->display.ScrollBar1.Value, 80);
  EXPECT_EQ(v.Value, 0);
  // A bar at its end is not touched: the countdown is not restarted.
  set(1000, 40, 1000);
  const std::int64_t starts = d->display.TimerHideScrollBar.Starts;
  d->Event_MouseWheel(0, 0, 0, 1);
  EXPECT_EQ(d->display.TimerHideScrollBar.Starts, starts);
}

}  // namespace
