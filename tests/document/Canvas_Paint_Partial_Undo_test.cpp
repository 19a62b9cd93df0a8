// The cached picture after an undo or a redo, a whole rebuild in parts,
// pictures drawn by their pixels and outlines of many points drawn away:
// only the touched areas are redrawn, and the picture ends as a whole
// rebuild makes it.
#include "Canvas_Paint_Partial_Fixture.h"
#include "objects/Objet_Spline.h"

namespace {

// Every object record of a drawing, written as an undo snapshot writes it,
// without taking a step.
struct DrawingRecords {
  std::vector<std::int64_t> ints;
  std::vector<double> doubles;
  std::vector<bool> flags;
  std::vector<QString> texts;
  std::vector<const Picture*> pictures;
  bool operator==(const DrawingRecords& o) const {
    return ints == o.ints && doubles.size() == o.doubles.size() &&
           std::memcmp(doubles.data(), o.doubles.data(), doubles.size() * sizeof(double)) == 0 &&
           flags == o.flags && texts == o.texts && pictures == o.pictures;
  }
};

DrawingRecords RecordsOf(const WDessin& d) {
  Undo_Data s;
  for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->WriteUndo(s);
  DrawingRecords r;
  r.ints = s.UD_TabInteger.vec();
  r.doubles = s.UD_TabDouble.vec();
  for (const UndoFlag& f : s.UD_TabBoolean.vec()) r.flags.push_back(f.value);
  r.texts = s.UD_TabString.vec();
  for (const Ref<Picture>& p : s.UD_TabPicture.vec()) r.pictures.push_back(p.get());
  return r;
}

}  // namespace

// Undo and redo of a step that added, removed, moved or restyled a few
// objects redraw only around them, give the pixels of a whole rebuild and
// the records the step started from and ended with; the objects the step
// left alone are the very objects the drawing had.
TEST_F(CanvasPaintPartial, UndoAndRedoOfASmallStepRedrawOnlyItsArea) {
  const std::int64_t k = 11;  // a filled, hatched oval among others
  struct Case {
    const char* name;
    std::function<void()> step;
  };
  const std::vector<Case> cases = {
      {"move one by a drag",
       [&] {
         d->Selectionne_Objet(k, false);
         PaintAndCompare();
         const double cx = (Obj(k)->Min_x + Obj(k)->Max_x) / 2;
         const double cy = (Obj(k)->Min_y + Obj(k)->Max_y) / 2;
         const std::int64_t x = Px(cx, d->display.deltax), y = Px(cy, d->display.deltay);
         Gesture(x, y, x + 37, y + 21);
       }},
      {"recolour one",
       [&] {
         d->Selectionne_Objet(23, false);
         PaintAndCompare();
         d->ColorLine_Change(3, "", true);
       }},
      {"widen two",
       [&] {
         d->Selectionne_Objet(30, false);
         d->Selectionne_Objet(12, true);
         PaintAndCompare();
         d->EpaisseurTrait_Change(6, true);
       }},
      {"add two",
       [&] {
         DocumentEdit edit(*d);
         const std::int64_t first = d->Dim_Liste + 1;
         TestSupport::Building(*d)->Add_Rect(
             130, 140, 190, 170,
             ObjectStyle{
                 .width = 2, .lineColour = 4, .fillColour = 12, .filled = true, .fillOpacity = 50});
         TestSupport::Building(*d)->Add_Line(40, 300, 140, 250,
                                             ObjectStyle{.width = 3, .lineColour = 6});
         d->Hierarchise_Objets(first);
         edit.Objects_Changed();
       }},
      // Undone while the new shape is still selected.
      {"draw a rectangle with its tool",
       [&] {
         Tool(2);
         Gesture(200, 150, 260, 190);
         Tool(0);
       }},
      {"delete one",
       [&] {
         DocumentEdit edit(*d);
         d->Delete_Objet(7, true);
         edit.Objects_Changed();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d->Deselect_All(false);
    PaintAndCompare();
    const DrawingRecords before = RecordsOf(*d);
    const Objet_Dessin* untouched = &*Obj(2);
    const std::int64_t steps = d->drawing.Array_UndoData.Count();
    c.step();
    ASSERT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
    PaintAndCompare();
    const DrawingRecords after = RecordsOf(*d);
    ASSERT_FALSE(after == before);

    d->EditUndo();
    EXPECT_TRUE(RecordsOf(*d) == before);
    EXPECT_EQ(&*Obj(2), untouched);
    EXPECT_TRUE(PaintAndCompare());
    d->EditRedo();
    EXPECT_TRUE(RecordsOf(*d) == after);
    EXPECT_EQ(&*Obj(2), untouched);
    EXPECT_TRUE(PaintAndCompare());
    // Twice over: the pictures followed the steps, and follow them again.
    d->EditUndo();
    EXPECT_TRUE(PaintAndCompare());
    d->EditRedo();
    EXPECT_TRUE(PaintAndCompare());
  }
}

// A redo that brings back a shape drawn on top of everything in its area
// draws it over the picture; one filed into a layer beneath others that
// cross it redraws its area. Either way the pixels are a whole rebuild's,
// and the undo after it redraws the area without the shape.
TEST_F(CanvasPaintPartial, ARedoOfAShapeOnTopDrawsItOverThePicture) {
  struct Case {
    const char* name;
    std::int64_t layer;  // the active layer of three
    bool drawnOver;
  };
  for (const Case& c : {Case{"last layer", 2, true}, Case{"first layer", 0, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    ThreeLayers(c.layer);
    d->Deselect_All(false);
    PaintAndCompare();
    Tool(2);  // a rectangle across objects of every layer
    Gesture(60, 40, 520, 400);
    Tool(0);
    PaintAndCompare();
    d->EditUndo();
    EXPECT_TRUE(PaintAndCompare());
    const std::int64_t over = r->WPict_DrawnOver;
    d->EditRedo();
    EXPECT_TRUE(PaintAndCompare());
    EXPECT_EQ(r->WPict_DrawnOver, over + (c.drawnOver ? 1 : 0));
    d->EditUndo();
    EXPECT_TRUE(PaintAndCompare());
    EXPECT_EQ(r->WPict_DrawnOver, over + (c.drawnOver ? 1 : 0));
  }
}

// The undo of a shape drawn over the picture puts back the pixels it
// covered, as long as nothing else was drawn on the picture since; after
// anything else it redraws the area. The pixels are a whole rebuild's
// either way (checked by a second renderer, which leaves this one's record
// as the paints left it).
TEST_F(CanvasPaintPartial, TheUndoOfAShapeDrawnOverPutsBackWhatItCovered) {
  struct Case {
    const char* name;
    std::function<void()> between;  // after the redo, before the undo
    bool putBack;
  };
  const std::vector<Case> cases = {
      {"nothing between", [] {}, true},
      {"an object under it selected and let go",
       [&] {
         d->Selectionne_Objet(3, false);
         PaintRebuiltWhole();
         d->Deselect_All(false);
         PaintRebuiltWhole();
       },
       false},
      {"scrolled and back",
       [&] {
         d->display.deltax -= 9;
         PaintRebuiltWhole();
         d->display.deltax += 9;
         PaintRebuiltWhole();
       },
       false},
      {"a second shape over it, taken back first",
       [&] {
         Tool(2);
         Gesture(150, 120, 330, 260);
         Tool(0);
         d->Deselect_All(false);
         PaintRebuiltWhole();
         const std::int64_t putBack = r->WPict_PutBack;
         d->EditUndo();
         PaintRebuiltWhole();
         EXPECT_EQ(r->WPict_PutBack, putBack + 1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ThreeLayers(2);
    d->Deselect_All(false);
    PaintRebuiltWhole();
    Tool(2);  // a rectangle across objects of every layer, on top
    Gesture(60, 40, 520, 400);
    Tool(0);
    d->Deselect_All(false);
    PaintRebuiltWhole();
    d->EditUndo();
    PaintRebuiltWhole();
    const std::int64_t over = r->WPict_DrawnOver;
    d->EditRedo();
    EXPECT_FALSE(PaintRebuiltWhole());
    EXPECT_EQ(r->WPict_DrawnOver, over + 1);
    c.between();
    const std::int64_t putBack = r->WPict_PutBack;
    d->EditUndo();
    EXPECT_FALSE(PaintRebuiltWhole());
    EXPECT_EQ(r->WPict_PutBack, putBack + (c.putBack ? 1 : 0));
    // And brought back again, over the picture as it now stands.
    d->EditRedo();
    EXPECT_FALSE(PaintRebuiltWhole());
  }
}

// A whole rebuild of many objects is drawn in parts, a paint each, the
// picture as it stands shown between them: once whole it is exactly what a
// rebuild at once makes, with a record the next small change redraws from,
// over layers drawn in another order than the list's, and at another zoom;
// a change between the parts starts it again. A few objects are drawn at
// once.
TEST_F(CanvasPaintPartial, AWholeRebuildInPartsEndsAsARebuildAtOnce) {
  const std::int64_t before = CanvasRenderer::Rebuild_In_Parts;
  struct Restore {
    std::int64_t value;
    ~Restore() { CanvasRenderer::Rebuild_In_Parts = value; }
  } restore{before};
  // The rebuild at once of a drawing of fewer objects than the bound.
  r->WP_Coef_Zoom = -1;
  const std::int64_t parts = r->Rebuild_Parts;
  Paint();
  EXPECT_EQ(r->Rebuild_Parts, parts);
  EXPECT_FALSE(r->Rebuilding());

  r->Rebuild_Part_Over = [](std::int64_t drawn) { return drawn >= 7; };
  struct Case {
    const char* name;
    std::function<void()> look;
    bool changeBetween;
  };
  const std::vector<Case> cases = {
      {"one layer", [] {}, false},
      {"three layers, the middle active", [&] { ThreeLayers(1); }, false},
      {"zoomed and moved",
       [&] {
         d->display.Coef_Zoom = 0.63;
         d->display.deltax = -17;
         d->display.deltay = -9;
       },
       false},
      {"one selected between the parts", [] {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.look();
    CanvasRenderer::Rebuild_In_Parts = 5;
    r->WP_Coef_Zoom = -1;
    const std::int64_t rebuilds = r->WPict_Rebuilds, first = r->Rebuild_Parts;
    Paint();
    ASSERT_TRUE(r->Rebuilding());
    if (c.changeBetween) {
      d->Selectionne_Objet(11, false);
      Paint();
      EXPECT_TRUE(r->Rebuilding());
    }
    int paints = 1;
    while (r->Rebuilding() && paints < 100) {
      Paint();
      ++paints;
    }
    EXPECT_FALSE(r->Rebuilding());
    EXPECT_GE(r->Rebuild_Parts - first, 4);
    EXPECT_EQ(r->WPict_Rebuilds, rebuilds + (c.changeBetween ? 2 : 1));
    // Whole, the picture is a rebuild's at once.
    CanvasRenderer::Rebuild_In_Parts = before;
    EXPECT_FALSE(PaintRebuiltWhole());
    // And its record serves the next small change.
    d->Selectionne_Objet(23, true);
    EXPECT_TRUE(PaintAndCompare());
    d->Deselect_All(false);
    EXPECT_TRUE(PaintAndCompare());
  }
  r->Rebuild_Part_Over = nullptr;
}

// A picture counts in a rebuild as the objects its pixels cost: 600
// pictures of one bitmap across the view are drawn in parts, as a large
// drawing's lines are, and end as a rebuild at once ends; at a zoom where
// they are small they are drawn at once. The bitmap is scaled once for each
// zoom, not for each picture, nor again for a scroll, and the picture is
// the one Qt draws stretching it for each (but for a step of one in a
// channel where its sampling rounds the other way).
TEST_F(CanvasPaintPartial, PicturesAreDrawnInPartsByTheirPixelsAndScaledOnceAZoom) {
  ScaledPictures::Clear();
  QImage bits(32, 32, QImage::Format_RGB32);
  bits.fill(QColor(220, 220, 220));
  for (int k = 0; k < 32; ++k) bits.setPixelColor(k, k, QColor(160, 0, 0));
  const Ref<Picture> stand = Ref<Picture>::make(bits);
  const std::int64_t first = d->Dim_Liste + 1;
  for (int i = 0; i < 600; ++i) {
    const double x = 10 + (i % 30) * 20, y = 10 + (i / 30) * 20;
    TestSupport::Building(*d)->Add_Pict(stand, x, y, x + 200, y + 200, QString());
  }
  d->Hierarchise_Objets(first);
  d->Reset_UndoData();
  r->Rebuild_Part_Over = [](std::int64_t drawn) { return drawn >= 2000; };
  struct Case {
    const char* name;
    double zoom, deltax;
    bool inParts;
    std::int64_t scaled;  // copies of the bitmap made
  };
  const std::vector<Case> cases = {
      {"200 pixels each", 1, 0, true, 1},
      {"scrolled by whole pixels", 1, -3, true, 0},
      {"100 pixels each", 0.5, 0, false, 1},
      {"40 pixels each", 0.2, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d->display.Coef_Zoom = c.zoom;
    d->display.deltax = c.deltax;
    r->WP_Coef_Zoom = -1;
    const std::int64_t parts = r->Rebuild_Parts, made = ScaledPictures::Made();
    Paint();
    EXPECT_EQ(r->Rebuilding(), c.inParts);
    for (int paints = 0; r->Rebuilding() && paints < 100; ++paints) Paint();
    ASSERT_FALSE(r->Rebuilding());
    if (c.inParts)
      EXPECT_GE(r->Rebuild_Parts - parts, 6);
    else
      EXPECT_EQ(r->Rebuild_Parts, parts);
    EXPECT_EQ(ScaledPictures::Made() - made, c.scaled);
    // Whole, the picture is a rebuild's at once, and its record serves a
    // small change.
    const std::int64_t before = CanvasRenderer::Rebuild_In_Parts;
    CanvasRenderer::Rebuild_In_Parts = 1 << 30;
    EXPECT_FALSE(PaintRebuiltWhole());
    d->Selectionne_Objet(first + 3, true);
    EXPECT_TRUE(PaintAndCompare());
    d->Deselect_All(false);
    EXPECT_TRUE(PaintAndCompare());
    EXPECT_EQ(ScaledPictures::Made() - made, c.scaled);
    // Against every picture stretched by Qt.
    const ScaledPictures::Unkept unkept;
    CanvasRenderer direct(*d);
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    direct.Canvas1_Paint(canvas.graphics());
    CanvasRenderer::Rebuild_In_Parts = before;
    const QImage& a = r->WPict->image();
    const QImage& b = direct.WPict->image();
    ASSERT_EQ(a.size(), b.size());
    int differ = 0, most = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) {
        const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
        if (u == v) continue;
        ++differ;
        most = std::max({most, std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                         std::abs(qBlue(u) - qBlue(v))});
      }
    EXPECT_LE(most, 1);
    EXPECT_LE(differ, b.width() * b.height() / 100);
  }
  r->Rebuild_Part_Over = nullptr;
}

namespace {

// The hooks and bounds the outlines drawn away are tried with, put back once
// every job has ended (the one given up too, before what its hold reads
// goes).
struct AwayJobsRestored {
  std::atomic<bool>& go;
  ~AwayJobsRestored() {
    go = true;
    WorkThreads::Pool().waitForDone();
    WorkThreads::Set_Threads(0);
    CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
    Graphics::Away_Starting = nullptr;
  }
};

// A closed outline of 6 000 points about a centre, its radius waving as an
// imported contour's does, squashed in y.
struct Ring {
  double cx, cy, radius, wave, squash;
};
void AddWavyRing(WDessin& d, const Ring& ring, const ObjectStyle& style) {
  const auto at = [&](int k, double& x, double& y) {
    const double a = k * 6.283185307179586 / 6000, r = ring.radius + ring.wave * std::sin(k * 0.05);
    x = ring.cx + r * std::cos(a);
    y = ring.cy + r * ring.squash * std::sin(a);
  };
  double x = 0, y = 0;
  at(0, x, y);
  TestSupport::Building(d)->Add_Polygon(x, y, style);
  for (int k = 1; k < 6000; ++k) {
    at(k, x, y);
    d.Add_PointToPolygon(x, y);
  }
}

}  // namespace

// An outline of many points is drawn by a job of its own while the event
// loop turns: the rebuild that meets it goes on in parts, the objects after
// it (over it) waiting for it, and ends as a rebuild at once ends; a change
// while the job draws begins the rebuild again. So with one thread, two and
// many, in the program's pool and in the one Qt's painting borrows: a job
// held holds no paint.
TEST_F(CanvasPaintPartial, AnOutlineOfManyPointsIsDrawnAwayAndEndsAsARebuildAtOnce) {
  std::atomic<bool> go{false};
  const AwayJobsRestored restore{go};
  const std::int64_t first = d->Dim_Liste + 1;
  // A wavy ring across most of the view, as an imported contour is.
  AddWavyRing(
      *d, {260, 200, 170, 12, 0.9},
      ObjectStyle{
          .width = 2, .lineColour = 9, .fillColour = 13, .filled = true, .fillOpacity = 55});
  TestSupport::Building(*d)->Add_Rect(
      200, 150, 320, 260,
      ObjectStyle{
          .width = 2, .lineColour = 8, .fillColour = 12, .filled = true, .fillOpacity = 50});
  TestSupport::Building(*d)->Add_Line(0, 0, 500, 400,
                                      ObjectStyle{.width = 3, .lineColour = 10, .lineOpacity = 60});
  d->Hierarchise_Objets(first);
  d->Reset_UndoData();
  Graphics::Away_Starting = [&] {
    while (!go.load()) QThread::msleep(1);
  };
  for (const int threads : {1, 2, 8})
    for (const bool changeBetween : {false, true}) {
      SCOPED_TRACE(changeBetween ? "a change while it draws" : "drawn through");
      SCOPED_TRACE(threads);
      WorkThreads::Set_Threads(threads);
      CanvasRenderer::Draw_Away_From = 5000;
      go = false;
      const std::int64_t jobs = r->Drawn_Away, rebuilds = r->WPict_Rebuilds;
      r->WP_Coef_Zoom = -1;
      Paint();
      ASSERT_TRUE(r->Rebuilding());
      EXPECT_EQ(r->Drawn_Away, jobs + 1);
      // Held, the job lets the loop turn and the paints show the picture as
      // it stands.
      bool turned = false;
      QTimer::singleShot(0, [&] { turned = true; });
      EXPECT_TRUE(TestSupport::WaitFor([&] { return turned; }));
      Paint();
      EXPECT_TRUE(r->Rebuilding());
      if (changeBetween) {
        d->Selectionne_Objet(11, false);
        Paint();
        EXPECT_TRUE(r->Rebuilding());
        EXPECT_EQ(r->Drawn_Away, jobs + 2);
      }
      go = true;
      EXPECT_TRUE(TestSupport::WaitFor([&] { return !r->Rebuilding(); }));
      EXPECT_EQ(r->WPict_Rebuilds, rebuilds + (changeBetween ? 2 : 1));
      CanvasRenderer::Draw_Away_From = 0;
      EXPECT_FALSE(PaintRebuiltWhole());
      // Its record serves the next small change.
      d->Deselect_All(false);
      d->Selectionne_Objet(23, true);
      EXPECT_TRUE(PaintAndCompare());
      d->Deselect_All(false);
      EXPECT_TRUE(PaintAndCompare());
    }
}

// A whole rebuild goes in parts once the objects in view weigh more than
// the bound, a picture as the pixels it covers: at the bound itself (where
// even objects that each fill the view could not pass it, and only long
// outlines are looked for) and one below it, and with a long outline in
// view however high the bound.
TEST_F(CanvasPaintPartial, TheObjectsInViewAreWeighedAgainstTheBoundAtItsEdge) {
  std::atomic<bool> go{true};
  const AwayJobsRestored restore{go};
  struct Restore {
    std::int64_t value = CanvasRenderer::Rebuild_In_Parts;
    ~Restore() { CanvasRenderer::Rebuild_In_Parts = value; }
  } bound;
  // A view away from the fixture's objects, holding three pictures that
  // each reach past it.
  d->display.Coef_Zoom = 1;
  d->display.deltax = -10000;
  d->display.deltay = 0;
  r->WP_Coef_Zoom = -1;
  Paint();
  const double w = r->WPict->Width(), h = r->WPict->Height();
  QImage bits(16, 16, QImage::Format_RGB32);
  bits.fill(QColor(90, 160, 200));
  const Ref<Picture> stand = Ref<Picture>::make(bits);
  const std::int64_t first = d->Dim_Liste + 1;
  for (int i = 0; i < 3; ++i)
    TestSupport::Building(*d)->Add_Pict(stand, 9990 - 5 * i, -10, 10000 + w * 1.2, h * 1.2,
                                        QString());
  d->Hierarchise_Objets(first);
  d->Reset_UndoData();
  const std::int64_t heaviest = CanvasRenderer::Drawing_Weight(*Obj(first), 1, w * h);
  ASSERT_EQ(heaviest,
            1 + static_cast<std::int64_t>(w * h / CanvasRenderer::Picture_Pixels_An_Object));
  const auto rebuiltInParts = [&](std::int64_t most) {
    CanvasRenderer::Rebuild_In_Parts = most;
    const std::int64_t parts = r->Rebuild_Parts, rebuilds = r->WPict_Rebuilds;
    r->WP_Coef_Zoom = -1;
    Paint();
    for (int paints = 0; r->Rebuilding() && paints < 100; ++paints) Paint();
    EXPECT_TRUE(TestSupport::WaitFor([&] { return !r->Rebuilding(); }));
    EXPECT_EQ(r->WPict_Rebuilds, rebuilds + 1);
    return r->Rebuild_Parts != parts;
  };
  EXPECT_TRUE(rebuiltInParts(3 * heaviest - 1));
  EXPECT_FALSE(rebuiltInParts(3 * heaviest));
  EXPECT_FALSE(rebuiltInParts(std::int64_t{1} << 40));
  // An outline long enough to be drawn away, over the pictures.
  CanvasRenderer::Draw_Away_From = 5000;
  const std::int64_t outline = d->Dim_Liste + 1;
  AddWavyRing(*d, {10000 + w / 2, h / 2, h / 3, 8, 0.9}, ObjectStyle{.width = 2, .lineColour = 9});
  d->Hierarchise_Objets(outline);
  d->Reset_UndoData();
  const std::int64_t jobs = r->Drawn_Away;
  EXPECT_TRUE(rebuiltInParts(std::int64_t{1} << 40));
  EXPECT_EQ(r->Drawn_Away, jobs + 1);
}

// A job that is done before the paint that started it looks at it (a loaded
// machine) still gives its pixels: the picture and the selection's layer
// show the outline as drawing it here does, and the layer is whole only
// once they do.
TEST_F(CanvasPaintPartial, AnOutlineDrawnAwayThatEndsAtOnceIsShownAsDrawnHere) {
  struct Restore {
    ~Restore() {
      WorkThreads::Pool().waitForDone();
      CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
      Graphics::Away_Started = nullptr;
    }
  } restore;
  const std::int64_t outline = d->Dim_Liste + 1;
  TestSupport::Building(*d)->Add_Polygon(
      100, 200, ObjectStyle{.width = 2, .lineColour = 9, .fillColour = 13, .filled = true});
  for (int k = 1; k < 6000; ++k) {
    const double a = k * 6.283185307179586 / 6000;
    d->Add_PointToPolygon(250 - 150 * std::cos(a) + 3 * std::sin(k * 0.7), 200 + 140 * std::sin(a));
  }
  d->Hierarchise_Objets(outline);
  d->Reset_UndoData();
  ASSERT_GE(Obj(outline)->LPointsX.Count(), 6000);
  // Waited for here, inside the paint, the event loop left alone.
  Graphics::Away_Started = [](const Graphics::AwayJob& job) {
    const TestSupport::WaitLimit limit(0, 1);
    while (!job.Done() && !limit.Over()) QThread::msleep(1);
    EXPECT_TRUE(job.Done());
  };
  CanvasRenderer::Draw_Away_From = 5000;
  const std::int64_t jobs = r->Drawn_Away;
  r->WP_Coef_Zoom = -1;
  Paint();
  EXPECT_EQ(r->Drawn_Away, jobs + 1);
  EXPECT_TRUE(TestSupport::WaitFor([&] { return !r->Rebuilding(); }));
  CanvasRenderer::Draw_Away_From = 0;
  EXPECT_FALSE(PaintRebuiltWhole());

  // Selected, on the selection's layer: as the layer shows once a job
  // looked at while it draws is done.
  const auto shown = [&] {
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    r->Canvas1_Paint(canvas.graphics());
    return canvas.image().copy();
  };
  CanvasRenderer::Draw_Away_From = 5000;
  QImage onLayer[2];
  for (const bool endsFirst : {true, false}) {
    SCOPED_TRACE(endsFirst ? "done before it is looked at" : "looked at while it draws");
    if (!endsFirst) Graphics::Away_Started = nullptr;
    const std::int64_t before = r->Drawn_Away;
    d->Deselect_All(false);
    d->Selectionne_Objet(outline, false);
    shown();
    EXPECT_EQ(r->Drawn_Away, before + 1);
    EXPECT_FALSE(r->Selection_Whole());
    EXPECT_TRUE(TestSupport::WaitFor([&] {
      onLayer[endsFirst] = shown();
      return r->Selection_Whole();
    }));
  }
  EXPECT_EQ(onLayer[true], onLayer[false]);
}

// A selection holding an outline drawn away never leaves the canvas without
// it: while the job drawing it on the selection's layer is held, the paints
// show the frame the canvas showed before the click (the outline, the
// selection's corners drawn over it), and once whole, what a job let run
// shows; let go again, the picture draws it anew while the frame with its
// handles is shown. With one thread, two and many. A change of the drawing
// meanwhile lets the frame go, and a click while the opening's own job draws
// holds nothing (no frame was shown whole), each ending whole.
TEST_F(CanvasPaintPartial, AnOutlineDrawnAwayIsShownWhileItsLayerOrThePictureWaits) {
  std::atomic<bool> go{true};
  const AwayJobsRestored restore{go};
  const std::int64_t outline = d->Dim_Liste + 1;
  // A wavy ring across most of the view: let go, it is drawn again by a
  // whole rebuild rather than in its area.
  AddWavyRing(*d, {600, 390, 400, 20, 0.8},
              ObjectStyle{.width = 2, .lineColour = 9, .fillColour = 13, .filled = true});
  d->Hierarchise_Objets(outline);
  d->Reset_UndoData();
  Graphics::Away_Starting = [&] {
    while (!go.load()) QThread::msleep(1);
  };
  CanvasRenderer::Draw_Away_From = 5000;
  const auto shown = [&] {
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    r->Canvas1_Paint(canvas.graphics());
    return canvas.image().copy();
  };
  // Painted until the picture and the layer are whole.
  const auto whole = [&] {
    QImage frame;
    EXPECT_TRUE(TestSupport::WaitFor([&] {
      frame = shown();
      return !r->Rebuilding() && !r->Frame_Held() && (d->NbSelected == 0 || r->Selection_Whole());
    }));
    return frame;
  };
  // The pixels two frames differ by, but for the selection's corners at
  // the outline's bounds.
  const Objet_Dessin& o = *Obj(outline);
  const auto differing = [&](const QImage& a, const QImage& b) {
    const double z = d->display.Coef_Zoom;
    const double xs[2] = {(o.Min_x + d->display.deltax) * z, (o.Max_x + d->display.deltax) * z};
    const double ys[2] = {(o.Min_y + d->display.deltay) * z, (o.Max_y + d->display.deltay) * z};
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        bool corner = false;
        for (const double cx : xs)
          for (const double cy : ys) corner |= std::abs(x - cx) <= 12 && std::abs(y - cy) <= 12;
        if (!corner && a.pixel(x, y) != b.pixel(x, y)) ++n;
      }
    return n;
  };
  for (const int threads : {1, 2, 8}) {
    SCOPED_TRACE(threads);
    WorkThreads::Set_Threads(threads);
    go = true;
    d->Deselect_All(false);
    r->WP_Coef_Zoom = -1;
    const QImage unselected = whole();

    // The click on it: the layer's job held.
    go = false;
    const std::int64_t jobs = r->Drawn_Away, held = r->Frames_Held;
    d->Selectionne_Objet(outline, false);
    QImage during = shown();
    EXPECT_EQ(r->Drawn_Away, jobs + 1);
    EXPECT_FALSE(r->Selection_Whole());
    EXPECT_TRUE(r->Frame_Held());
    EXPECT_EQ(differing(during, unselected), 0);
    EXPECT_NE(during, unselected);  // the corners
    // The picture without it finishes while the loop turns: still shown.
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    EXPECT_TRUE(TestSupport::WaitFor([&] { return turned; }));
    for (int k = 0; k < 3; ++k) during = shown();
    EXPECT_FALSE(r->Rebuilding());
    EXPECT_TRUE(r->Frame_Held());
    EXPECT_EQ(differing(during, unselected), 0);
    EXPECT_GE(r->Frames_Held, held + 4);
    go = true;
    const QImage selected = whole();
    EXPECT_EQ(r->Drawn_Away, jobs + 1);
    {
      // As a renderer of its own shows it, its jobs let run.
      CanvasRenderer fresh(*d);
      QImage frame;
      EXPECT_TRUE(TestSupport::WaitFor([&] {
        Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
        fresh.Canvas1_Paint(canvas.graphics());
        frame = canvas.image().copy();
        return !fresh.Rebuilding() && fresh.Selection_Whole();
      }));
      EXPECT_EQ(frame, selected);
      EXPECT_EQ(fresh.Frames_Held, 0);
    }

    // A click elsewhere: the picture draws it again, away.
    go = false;
    d->Deselect_All(false);
    during = shown();
    EXPECT_TRUE(r->Rebuilding());
    EXPECT_TRUE(r->Frame_Held());
    EXPECT_EQ(differing(during, selected), 0);
    go = true;
    EXPECT_EQ(whole(), unselected);
    // The picture is a rebuild's drawn at once.
    CanvasRenderer::Draw_Away_From = 0;
    EXPECT_FALSE(PaintRebuiltWhole());
    CanvasRenderer::Draw_Away_From = 5000;

    // Selected while held, then a change of the drawing: the frame goes.
    go = false;
    d->Selectionne_Objet(outline, false);
    shown();
    EXPECT_TRUE(r->Frame_Held());
    d->Everything_Changed();
    shown();
    EXPECT_FALSE(r->Frame_Held());
    go = true;
    EXPECT_EQ(whole(), selected);

    // A click while the opening's own job draws it: no frame was whole.
    d->Deselect_All(false);
    whole();
    go = false;
    r->WP_Coef_Zoom = -1;
    shown();
    EXPECT_TRUE(r->Rebuilding());
    d->Selectionne_Objet(outline, false);
    shown();
    EXPECT_FALSE(r->Frame_Held());
    go = true;
    EXPECT_EQ(whole(), selected);
  }
}

// The undo and redo of a step that moved most of a large list (past the
// few thousand objects an undo reads anew rather than matching them) draw
// the picture whole past the bound, rather than follow each object anew
// and redraw its area. The picture is a whole rebuild's either way.
TEST_F(CanvasPaintPartial, AnUndoThatWroteMostOfALargeListAnewRebuildsThePicture) {
  struct Restore {
    ~Restore() {
      CanvasRenderer::Follow_List_At_Most = CanvasRenderer::Follow_List_At_Most_Default;
    }
  } restore;
  for (int k = 0; k < 6000; ++k) {
    const double x = 5 + (k % 100) * 5.3, y = 5 + (k / 100) * 6.1;
    TestSupport::Building(*d)->Add_Line(x, y, x + 3, y + 2,
                                        ObjectStyle{.width = 1, .lineColour = 7 + k % 5});
  }
  DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = d->Dim_Liste;
  d->Reset_UndoData();
  PaintRebuiltWhole();
  for (const bool past : {false, true}) {
    SCOPED_TRACE(past ? "past the bound" : "within it");
    CanvasRenderer::Follow_List_At_Most = past ? 1000 : 1 << 30;
    {
      // Every object moved, told as a change in whole: its step is a
      // snapshot, read back as new objects.
      DocumentEdit edit(*d);
      for (std::int64_t k = 1; k <= d->Dim_Liste; ++k) Obj(k)->Deplace(3, 2);
      edit.Changed();
    }
    PaintRebuiltWhole();
    for (const bool undo : {true, false}) {
      const std::int64_t followed = r->WPict_ListsFollowed;
      if (undo) {
        d->EditUndo();
      } else {
        d->EditRedo();
      }
      const bool rebuilt = PaintRebuiltWhole();
      EXPECT_EQ(r->WPict_ListsFollowed, followed + (past ? 0 : 1)) << undo;
      EXPECT_TRUE(rebuilt || !past) << undo;
    }
  }
}

// An outline of a few thousand scattered points, whose edges cross the
// view, costs what its stroke covers there, not what its count says: a
// whole rebuild, a small change it crosses and a scroll each draw it by a
// job while the rebuild goes in parts, the pixels those of a rebuild at
// once; a wavy ring of as many points is drawn where it is met.
TEST_F(CanvasPaintPartial, AnOutlineCoveringTheViewIsDrawnAwayWhateverItsCount) {
  std::atomic<bool> go{true};
  const AwayJobsRestored restore{go};
  WorkThreads::Set_Threads(2);
  const std::int64_t cloud = d->Dim_Liste + 1;
  std::uint32_t seed = 17;
  const auto next = [&](double side) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0 * side;
  };
  TestSupport::Building(*d)->Add_Polygon(next(500), next(400),
                                         ObjectStyle{.width = 1, .lineColour = 9});
  for (int k = 1; k < 6000; ++k) d->Add_PointToPolygon(next(500), next(400));
  d->Hierarchise_Objets(cloud);
  d->Reset_UndoData();
  ASSERT_GE(Obj(cloud)->LPointsX.Count(), 6000);
  ASSERT_LT(static_cast<std::size_t>(Obj(cloud)->LPointsX.Count()), CanvasRenderer::Draw_Away_From);
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"a whole rebuild", [&] { r->WP_Coef_Zoom = -1; }},
      {"a small change it crosses", [&] { d->Selectionne_Objet(23, false); }},
      {"a scroll", [&] { d->display.deltax -= 9; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const std::int64_t jobs = r->Drawn_Away, pans = r->WPict_Pans, partials = r->WPict_Partials;
    s.change();
    Paint();
    EXPECT_TRUE(r->Rebuilding());
    EXPECT_TRUE(TestSupport::WaitFor([&] {
      Paint();
      return !r->Rebuilding();
    }));
    EXPECT_EQ(r->Drawn_Away, jobs + 1);
    EXPECT_EQ(r->WPict_Pans, pans);
    EXPECT_EQ(r->WPict_Partials, partials);
    CanvasRenderer::Draw_Away_From = 0;
    EXPECT_FALSE(PaintRebuiltWhole());
    CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
  }
  // The same count of points around a ring.
  d->Deselect_All(false);
  d->Delete_Objet(cloud, true);
  AddWavyRing(*d, {260, 200, 170, 12, 0.9}, ObjectStyle{.width = 2, .lineColour = 9});
  d->Hierarchise_Objets(d->Dim_Liste);
  d->Reset_UndoData();
  const std::int64_t jobs = r->Drawn_Away;
  r->WP_Coef_Zoom = -1;
  Paint();
  EXPECT_FALSE(r->Rebuilding());
  EXPECT_EQ(r->Drawn_Away, jobs);
}

// An outline of a few hundred to a few thousand scattered points is
// weighed too where its pen is wider than a pixel or it is filled: drawn
// away past the bound as a longer one is, the pixels those of a rebuild at
// once. It is weighed once for each view it is drawn at, whatever asks (the
// change, the rebuild it falls to, its parts; the surface weighs nothing
// again): a small change elsewhere weighs nothing. At a pen of a pixel,
// unfilled, it is drawn where it is met and never weighed.
TEST_F(CanvasPaintPartial, AFewScatteredPointsAtAWidePenOrFilledAreWeighedOnceAStep) {
  std::atomic<bool> go{true};
  const AwayJobsRestored restore{go};
  WorkThreads::Set_Threads(2);
  struct Cloud {
    const char* name;
    int points;
    ObjectStyle style;
    bool away;
  };
  const std::vector<Cloud> clouds = {
      {"1 500 points at a pen of 3", 1500, ObjectStyle{.width = 3, .lineColour = 9}, true},
      {"3 000 points filled", 3000,
       ObjectStyle{.width = 1, .lineColour = 9, .fillColour = 12, .filled = true}, true},
      {"1 500 points at a pen of a pixel", 1500, ObjectStyle{.width = 1, .lineColour = 9}, false},
  };
  const std::int64_t cloud = d->Dim_Liste + 1;
  std::uint32_t seed = 29;
  const auto next = [&](double side) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0 * side;
  };
  for (const Cloud& c : clouds) {
    SCOPED_TRACE(c.name);
    if (d->Dim_Liste >= cloud) {
      d->Deselect_All(false);
      d->Delete_Objet(cloud, true);
    }
    TestSupport::Building(*d)->Add_Polygon(next(500), next(400), c.style);
    for (int k = 1; k < c.points; ++k) d->Add_PointToPolygon(next(500), next(400));
    d->Hierarchise_Objets(cloud);
    d->Reset_UndoData();
    ASSERT_EQ(Obj(cloud)->LPointsX.Count(), c.points);
    struct Step {
      const char* name;
      std::function<void()> change;
      // Whether the outline is weighed at it (drawn away or not).
      bool weighs;
    };
    const std::vector<Step> steps = {
        {"the outline new, a whole rebuild", [&] { r->WP_Coef_Zoom = -1; }, true},
        {"a small change it crosses", [&] { d->Selectionne_Objet(23, false); }, false},
        {"a scroll", [&] { d->display.deltax -= 9; }, true},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      const std::int64_t jobs = r->Drawn_Away, weighed = r->Outlines_Weighed;
      const std::int64_t here = Graphics::Outlines_Weighed();
      s.change();
      Paint();
      EXPECT_EQ(r->Rebuilding(), c.away);
      EXPECT_TRUE(TestSupport::WaitFor([&] {
        Paint();
        return !r->Rebuilding();
      }));
      EXPECT_EQ(r->Drawn_Away, jobs + (c.away ? 1 : 0));
      EXPECT_EQ(r->Outlines_Weighed, weighed + (c.away && s.weighs ? 1 : 0));
      EXPECT_EQ(Graphics::Outlines_Weighed(), here);
      CanvasRenderer::Draw_Away_From = 0;
      EXPECT_FALSE(PaintRebuiltWhole());
      CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
    }
  }
}

// A curve through few points whose own curve, scattered across the view at
// a wide pen, costs what a long outline does: a rebuild in parts for a long
// outline, which weighed the outlines in view, still lets the surface weigh
// the curve as drawn, and both are drawn away, the pixels those of a
// rebuild at once.
TEST_F(CanvasPaintPartial, ACurveCostlyInViewIsDrawnAwayByARebuildInParts) {
  std::atomic<bool> go{true};
  const AwayJobsRestored restore{go};
  WorkThreads::Set_Threads(2);
  std::uint32_t seed = 41;
  const auto next = [&](double side) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0 * side;
  };
  const std::int64_t outline = d->Dim_Liste + 1;
  TestSupport::Building(*d)->Add_Polygon(next(500), next(400),
                                         ObjectStyle{.width = 3, .lineColour = 9});
  for (int k = 1; k < 1500; ++k) d->Add_PointToPolygon(next(500), next(400));
  TestSupport::Building(*d)->Add_Spline(next(500), next(400), next(500), next(400),
                                        ObjectStyle{.width = 12, .lineColour = 5});
  for (int k = 2; k < 120; ++k) d->Add_PointToPolygon(next(500), next(400));
  d->Hierarchise_Objets(outline);
  d->Reset_UndoData();
  const auto spline = Obj(outline + 1).as<Objet_Spline>();
  ASSERT_TRUE(spline);
  spline->Min_Max();
  ASSERT_LE(spline->LPointsX.Count(), 128);
  ASSERT_GT(spline->LocalPointsX().Count(), 128) << "a curve of more points than its own";
  const std::int64_t jobs = r->Drawn_Away, weighed = r->Outlines_Weighed;
  r->WP_Coef_Zoom = -1;
  Paint();
  EXPECT_TRUE(r->Rebuilding());
  EXPECT_TRUE(TestSupport::WaitFor([&] {
    Paint();
    return !r->Rebuilding();
  }));
  EXPECT_EQ(r->Drawn_Away, jobs + 2);
  // The curve's own points are few: the canvas weighs the outline alone.
  EXPECT_EQ(r->Outlines_Weighed, weighed + 1);
  CanvasRenderer::Draw_Away_From = 0;
  EXPECT_FALSE(PaintRebuiltWhole());
}
