// The stretch on a headless drawing: a marquee dragged with the arrow tool,
// or a lasso drawn with its tool, released with Option held, and the
// move-points prompt answered by a scripted hand. What moves whole, what is
// stretched, what becomes a polygon, and the undo step that gives back the
// saved document.
#include <QtCore/QBuffer>

#include "core/ToolId.h"
#include "document/DialogMovePoints.h"
#include "document/HeadlessDrawingView.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Rect.h"
#include "tools/TransformFixture.h"

namespace {

class StretchTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    static_cast<HeadlessDrawingView&>(d->view()).mouseButtonDown = true;
    // Displacements typed in drawing units.
    d->file.w_Data_Prefs->unite = -1;
    d->file.w_Data_Prefs->echelle = 1;
    // Presses a unit away from an outline start a marquee, not a move.
    d->snap.sensitivity = 0.5;
    // The canvas shows y from -10: a marquee can start above the objects.
    d->display.deltay = 10;
    // Each case starts from empty fields.
    DialogMovePoints::Instance().EditField1.clear();
    DialogMovePoints::Instance().EditField2.clear();
  }

  // A marquee between two drawing points, released with Option held.
  void Marquee(double x0, double y0, double x1, double y1, bool option = true) {
    auto px = [](double x) { return static_cast<std::int64_t>(x); };
    auto py = [&](double y) { return static_cast<std::int64_t>(y + d->display.deltay); };
    Tool(Tool::Arrow);
    Press(px(x0), py(y0));
    ui->ticks += 31;  // past the arrow's hold
    d->Canvas1_MouseDrag((px(x0) + px(x1)) / 2, (py(y0) + py(y1)) / 2);
    d->Canvas1_MouseDrag(px(x1), py(y1));
    SetKeys(false, option);
    Release(px(x1), py(y1));
    SetKeys(false);
  }
  // A lasso through the drawing points, closed, released with Option held.
  void Lasso(const Points& path) {
    auto py = [&](double y) { return static_cast<std::int64_t>(y + d->display.deltay); };
    Tool(Tool::Lasso);
    Press(static_cast<std::int64_t>(path[0].first), py(path[0].second));
    for (const auto& [x, y] : path) Drag(static_cast<std::int64_t>(x), py(y));
    SetKeys(false, true);
    Release(static_cast<std::int64_t>(path.back().first), py(path.back().second));
    SetKeys(false);
  }
};

TEST_F(StretchTest, AMarqueeOverARectanglesRightEdgeMovesItOrMakesItAPolygon) {
  const std::int64_t r = Rect(0, 0, 10, 10);
  AnswerMovePoints("5", "0");
  OneStep([&] { Marquee(8, -1, 12, 11); });
  ASSERT_TRUE(Obj(r).as<Objet_Rect>());
  EXPECT_EQ(Box(r), (std::vector<double>{0, 0, 15, 10}));
  EXPECT_EQ(ui->modals, QStringList{"Move points"});
  EXPECT_EQ(d->NbSelected, 0);

  SetUp();
  const std::int64_t p = Rect(0, 0, 10, 10);
  AnswerMovePoints("5", "2");
  OneStep([&] { Marquee(8, -1, 12, 11); });
  ASSERT_FALSE(Obj(p).as<Objet_Rect>());
  ASSERT_TRUE(Obj(p).as<Objet_Polygon>());
  EXPECT_EQ(At(p), (Points{{0, 0}, {15, 2}, {15, 12}, {0, 10}, {0, 0}}));
  EXPECT_EQ(d->Dim_Liste, 1);
}

TEST_F(StretchTest, WhatLiesWhollyInsideMovesWholeAndOfTheRestOnlyThePointsInside) {
  const std::int64_t inside = Line(20, 20, 30, 25);
  const std::int64_t half = Line(25, 0, 60, 0);  // one end inside
  const std::int64_t poly = Polygon({{10, 30}, {40, 30}, {45, 60}, {15, 60}, {10, 30}});
  const std::int64_t locked = Polygon({{30, 35}, {70, 35}, {70, 45}, {30, 35}});
  Obj(locked)->isLocked = true;
  const std::int64_t lockedInside = Line(22, 40, 28, 40);
  Obj(lockedInside)->isLocked = true;
  const std::int64_t oval = Oval(30, -20, 60, 10);  // left middle (30, -5) inside
  const std::int64_t far = Line(100, 100, 120, 120);
  AnswerMovePoints("0", "3");
  OneStep([&] { Marquee(0, -10, 50, 50); });
  EXPECT_EQ(At(inside), (Points{{20, 23}, {30, 28}}));
  EXPECT_EQ(At(half), (Points{{25, 3}, {60, 0}}));
  EXPECT_EQ(At(poly), (Points{{10, 33}, {40, 33}, {45, 60}, {15, 60}, {10, 33}}));
  // Partly inside, a locked object is stretched; wholly inside, it stays.
  EXPECT_EQ(At(locked), (Points{{30, 38}, {70, 35}, {70, 45}, {30, 38}}));
  EXPECT_EQ(At(lockedInside), (Points{{22, 40}, {28, 40}}));
  EXPECT_EQ(ui->beeps, 1);
  // Two of its side handles inside: the oval keeps its shape.
  EXPECT_EQ(Box(oval), (std::vector<double>{30, -20, 60, 10}));
  EXPECT_EQ(At(far), (Points{{100, 100}, {120, 120}}));
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(StretchTest, AnOvalMovesTheSideWhoseHandlesAreInside) {
  struct Case {
    double x0, y0, x1, y1;  // the marquee
    const char* dx;
    const char* dy;
    std::vector<double> box;
  };
  const Case cases[] = {
      // The right middle alone, across: the right side moves.
      {55, 0, 70, 20, "5", "0", {0, 0, 65, 20}},
      // The same with a vertical part: unchanged.
      {55, 0, 70, 20, "5", "1", {0, 0, 60, 20}},
      // Left, top and right middles, along: the top moves.
      {-5, -5, 65, 12, "0", "-4", {0, -4, 60, 20}},
      // Two handles: unchanged.
      {25, -5, 65, 12, "0", "-4", {0, 0, 60, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.dx << "," << c.dy);
    SetUp();
    const std::int64_t o = Oval(0, 0, 60, 20);
    AnswerMovePoints(c.dx, c.dy);
    OneStep([&] { Marquee(c.x0, c.y0, c.x1, c.y1); });
    ASSERT_TRUE(Obj(o).as<Objet_Oval>());
    EXPECT_EQ(Box(o), c.box);
  }
}

TEST_F(StretchTest, APartlyInsideBezierCurveBecomesThePolygonItShowsAndKeepsIt) {
  const Points controls = {{0, 50}, {0, 50}, {20, 30}, {40, 70}, {60, 50}, {60, 50}};
  const std::int64_t c = Bezier(controls);
  const Points samples = At(c);
  ASSERT_GT(samples.size(), 10u);
  AnswerMovePoints("0", "10");
  OneStep([&] { Marquee(50, 40, 70, 60); });
  ASSERT_FALSE(Obj(c).as<Objet_Bezier>());
  ASSERT_TRUE(Obj(c).as<Objet_Polygon>());
  const Points stretched = At(c);
  EXPECT_EQ(stretched.front(), samples.front());
  EXPECT_EQ(stretched.back(), (std::pair<double, double>{60, 60}));

  // Saved and opened again, the drawing shows what the stretch made.
  QBuffer file;
  file.setData(Saved());
  file.open(QIODevice::ReadOnly);
  Ref<WDessin> again = NewDrawing();
  DocumentFile::Open_Device(*again, file, false);
  ASSERT_EQ(again->Dim_Liste, 1);
  EXPECT_EQ(PointsOf(*again->Liste_Objet[1]), stretched);

  // Wholly inside, a curve moves whole and stays a curve; with no point
  // inside, it is left as it is.
  SetUp();
  const std::int64_t whole = Bezier(controls);
  // Its bounds meet the marquee's, its curve passes outside it.
  const std::int64_t untouched =
      Bezier({{70, 100}, {70, 100}, {90, 190}, {90, 190}, {0, 170}, {0, 170}});
  AnswerMovePoints("3", "0");
  OneStep([&] { Marquee(-5, 35, 65, 152); });
  ASSERT_TRUE(Obj(whole).as<Objet_Bezier>());
  EXPECT_EQ(Obj(whole).as<Objet_Bezier>()->mPtsX[1], 3);
  ASSERT_TRUE(Obj(untouched).as<Objet_Bezier>());
  EXPECT_EQ(Obj(untouched).as<Objet_Bezier>()->mPtsX[1], 70);
}

TEST_F(StretchTest, TheLassoStretchesWhatItsPathHoldsAndLeavesTheList) {
  const std::int64_t a = Line(10, 10, 30, 30);  // inside the path
  const std::int64_t b = Line(80, 30, 95, 30);  // in the path's bounds, outside the path
  // In the bounds too, with one corner outside the path: stretched.
  const std::int64_t p = Polygon({{50, 10}, {60, 10}, {60, 60}, {50, 10}});
  const std::int64_t count = d->Dim_Liste;
  AnswerMovePoints("2", "1");
  // A triangle with its corners at (0, 0), (100, 0) and (0, 100).
  OneStep([&] { Lasso({{0, 0}, {100, 0}, {0, 100}, {0, 0}}); });
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(At(a), (Points{{12, 11}, {32, 31}}));
  EXPECT_EQ(At(b), (Points{{80, 30}, {95, 30}}));
  EXPECT_EQ(At(p), (Points{{52, 11}, {62, 11}, {60, 60}, {52, 11}}));
  // The rectangle took the lasso's bounds.
  EXPECT_NEAR(d->Liste_Objet[0]->Min_x, 0, 1e-9);
  EXPECT_NEAR(d->Liste_Objet[0]->Max_y, 100, 1e-9);
}

TEST_F(StretchTest, ACancelledOrUnreadableDisplacementRecordsNothing) {
  Rect(0, 0, 10, 10);
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  AnswerMovePoints("5", "0", false);
  NoStep([&] { Marquee(8, -1, 12, 11); });
  for (const char* bad : {"1/0", "0/0", "2*(1/0)"}) {
    SCOPED_TRACE(bad);
    AnswerMovePoints(bad, "0");
    NoStep([&] { Marquee(8, -1, 12, 11); });
    AnswerMovePoints("0", bad);
    NoStep([&] { Lasso({{8, -1}, {12, -1}, {12, 11}, {8, 11}, {8, -1}}); });
    EXPECT_EQ(d->Dim_Liste, 1);
  }
  // Without Option the marquee selects.
  const long steps = Undos();
  Marquee(-1, -1, 11, 11, false);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(Undos(), steps);
  EXPECT_EQ(ui->modals.size(), 7);
}

TEST_F(StretchTest, ThePromptKeepsWhatWasTypedForTheNextStretch) {
  Rect(0, 0, 10, 10);
  AnswerMovePoints("5", "0", false);
  Marquee(8, -1, 12, 11);
  QString first, second;
  ui->onModal = [&](QDialog& box) {
    first = Field(box, "EditField1")->text();
    second = Field(box, "EditField2")->text();
    End(box, false);
  };
  Marquee(8, -1, 12, 11);
  EXPECT_EQ(first, "5");
  EXPECT_EQ(second, "0");
}

}  // namespace
