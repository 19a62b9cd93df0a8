// Arrow heads: their undo form, their shapes as drawing objects, their
// repeated drawing and their menu pictures.
#include <cmath>

#include "ArcTestSupport.h"
#include "objects/ArrowDrawing.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace ArcTest;

namespace {

std::vector<QPointF> PointsOf(const Ref<Objet_Dessin>& o) {
  std::vector<QPointF> p;
  for (long i = 0; i <= o->LPointsX.LastIndex(); ++i)
    p.emplace_back(o->LPointsX[i], o->LPointsY[i]);
  return p;
}

void ExpectPoints(const Ref<Objet_Dessin>& o, std::vector<QPointF> expected) {
  const std::vector<QPointF> got = PointsOf(o);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-3) << i;
    EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-3) << i;
  }
}

}  // namespace

TEST_F(ArcFixture, ArrowUndoKeepsFractionalLengths) {
  Ref<TArrow> a = Head(2, 7.5, -2.5, 30, true, 3, 0.75);
  Undo_Data d;
  a->Enregistre_Undo(d);
  EXPECT_EQ(d.UD_TabInteger.Count(), 2);
  EXPECT_EQ(d.UD_TabDouble.Count(), 4);
  EXPECT_EQ(d.UD_TabBoolean.Count(), 1);

  std::int64_t iDoub = 0, iInt = 1, iBool = 0;
  TArrow b;
  b.Lit_Undo(d, d.UD_TabInteger[0], iDoub, iInt, iBool);
  EXPECT_EQ(b.Type, 2);
  EXPECT_EQ(b.Angle, 30);
  EXPECT_EQ(b.Longueur1, 7.5);
  EXPECT_EQ(b.Longueur2, -2.5);
  EXPECT_EQ(b.Nombre, 3);
  EXPECT_EQ(b.Delta, 0.75);
  EXPECT_TRUE(b.fl_rempli);
  EXPECT_EQ(iDoub, 4);
  EXPECT_EQ(iInt, 2);
  EXPECT_EQ(iBool, 1);

  // Reading past the end is reported; the cursors stay where they were.
  std::int64_t pd = 4, pi = 2, pb = 1;
  TArrow c;
  c.Lit_Undo(d, 2, pd, pi, pb);
  EXPECT_EQ(pd, 4);
  EXPECT_TRUE(Log().contains("TArrow:Lit_Undo"));
}

TEST_F(ArcFixture, HeadlessEndsShareOneRule) {
  // A negative kind, kind 0 and none are written alike and read as none,
  // and what follows is read from the right place.
  Undo_Data d;
  TArrow::WriteUndoHead(d, Head(-2, 5, 5, 30));
  TArrow::WriteUndoHead(d, Head(0, 5, 5, 30));
  TArrow::WriteUndoHead(d, Ref<TArrow>());
  TArrow::WriteUndoHead(d, Head(4, 8, 4, 0, false, 1, 0));
  d.UD_TabInteger.Append(77);
  EXPECT_EQ(d.UD_TabDouble.Count(), 4);
  EXPECT_FALSE(TArrow::ReadUndoHead(d));
  EXPECT_FALSE(TArrow::ReadUndoHead(d));
  EXPECT_FALSE(TArrow::ReadUndoHead(d));
  const Ref<TArrow> r = TArrow::ReadUndoHead(d);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Type, 4);
  EXPECT_EQ(r->Longueur1, 8);
  EXPECT_EQ(d.ReadInteger(), 77);
}

TEST_F(ArcFixture, HeadShapes) {
  // Open arrow at (100, 50), both ways.
  Ref<Objet_Dessin> o =
      ArrowDrawing::create_oArrow(*Head(2, 10, 10, 30), 100, 50, 1, 0, 1, 7, "", 100);
  ASSERT_TRUE(o.as<Objet_Polygon>());
  ExpectPoints(o, {{108.66025, 45}, {100, 50}, {108.66025, 55}});
  o = ArrowDrawing::create_oArrow(*Head(2, 10, 10, 30), 100, 50, 1, 3.141592653589793, 1, 7, "",
                                  100);
  ExpectPoints(o, {{91.33975, 55}, {100, 50}, {91.33975, 45}});

  // Dots and ovals.
  o = ArrowDrawing::create_oArrow(*Head(1, 3, 3, 0), 10, 20, 1, 1.2, 2, 7, "", 100);
  ASSERT_TRUE(o.as<Objet_Oval>());
  ExpectPoints(o, {{4, 14}, {16, 26}});
  EXPECT_TRUE(
      ArrowDrawing::create_oArrow(*Head(1, 4, 2, 0), 10, 20, 1, 0, 1, 7, "", 100).as<Objet_Oval>());
  o = ArrowDrawing::create_oArrow(*Head(1, 4, 2, 0), 10, 20, 1, 1, 1, 7, "", 100);
  ASSERT_TRUE(o.as<Objet_Polygon>());
  // Turned by 1 radian: the far end of the long axis lies along the direction.
  const QPointF first = PointsOf(o).front();
  EXPECT_NEAR(first.x(), 10 + 4 * std::cos(1.0), 1e-9);
  EXPECT_NEAR(first.y(), 20 + 4 * std::sin(1.0), 1e-9);

  // Stroke, rectangle, diamond.
  o = ArrowDrawing::create_oArrow(*Head(3, 6, 4, 90), 0, 0, 1, 0, 1, 7, "", 100);
  ASSERT_TRUE(o.as<Objet_Line>());
  ExpectPoints(o, {{0, 6}, {0, -4}});
  o = ArrowDrawing::create_oArrow(*Head(4, 8, 4, 45), 0, 0, 1, 0, 2, 7, "", 100);
  ExpectPoints(o, {{-8, -4}, {8, -4}, {8, 4}, {-8, 4}, {-8, -4}});
  o = ArrowDrawing::create_oArrow(*Head(5, 8, 4, 0), 0, 0, 1, 0, 1, 7, "", 100);
  ExpectPoints(o, {{-4, 0}, {0, -2}, {4, 0}, {0, 2}, {-4, 0}});

  // Triangle: equal lengths lose the doubled back point.
  o = ArrowDrawing::create_oArrow(*Head(6, 10, 10, 30), 0, 0, 1, 0, 1, 7, "", 100);
  EXPECT_EQ(o->LPointsX.Count(), 5);
  // Notched arrow: the notch at half the longer length.
  o = ArrowDrawing::create_oArrow(*Head(7, 10, 6, 30), 0, 0, 1, 0, 2, 7, "", 100);
  EXPECT_NEAR(o->LPointsX[3], 10, 1e-12);
  EXPECT_EQ(o->LPointsY[3], 0);

  // No shape for other kinds; attributes from the line.
  EXPECT_FALSE(ArrowDrawing::create_oArrow(*Head(8, 10, 10, 30), 0, 0, 1, 0, 1, 7, "", 100));
  EXPECT_FALSE(ArrowDrawing::create_oArrow(*Head(-1, 10, 10, 30), 0, 0, 1, 0, 1, 7, "", 100));
  o = ArrowDrawing::create_oArrow(*Head(6, 10, 10, 30, true), 0, 0, 2.5, 0, 1, -1, "&h00FF00", 40);
  EXPECT_EQ(o->CLine, -1);
  EXPECT_EQ(o->CFond, -1);
  EXPECT_EQ(o->hexColorBack, "&h00FF00");
  EXPECT_EQ(o->TrFond, 40);
  EXPECT_EQ(o->Ep_Trait, 2.5);
  EXPECT_TRUE(o->isRempli);
  EXPECT_FALSE(o->isPointille);
}

TEST_F(ArcFixture, HeadsRepeatAlongTheLine) {
  auto strokes = [](const RecordingGraphics& g) {
    std::vector<double> xs;
    for (const auto& op : g.ops)
      if (op.kind == "DrawPath" || op.kind == "DrawPolyline" || op.kind == "DrawPolygon")
        xs.push_back(op.values.empty() ? 0 : op.values[0]);
    return xs;
  };
  RecordingGraphics g;
  ArrowDrawing::Draw_Arrow(*Head(2, 4, 4, 30, false, 3, 5), &g, 100, 50, 1, 0, 2, 7, "", 100);
  EXPECT_EQ(strokes(g).size(), 3u);
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();

  for (const Ref<TArrow>& none : {Head(0, 4, 4, 30, false, 3, 5), Head(2, 0, 0, 30, false, 3, 5),
                                  Head(2, 4, 4, 30, false, 0, 5)}) {
    RecordingGraphics n;
    ArrowDrawing::Draw_Arrow(*none, &n, 100, 50, 1, 0, 2, 7, "", 100);
    EXPECT_TRUE(n.ops.empty());
  }

  // Three heads 0, 10 and 20 pixels into the line: on a picture, the tips.
  Picture pic(200, 100, false);
  Graphics& pg = pic.graphics();
  pg.state().AntiAlias = false;
  pg.SetColor(Qt::white);
  pg.FillRectangle(0, 0, 200, 100);
  ArrowDrawing::Draw_Arrow(*Head(4, 2, 6, 0, true, 3, 5), &pg, 100, 50, 1, 0, 2, 7, "", 100);
  const QImage im = pic.image();
  for (int x : {100, 110, 120}) EXPECT_LT(qGray(im.pixel(x, 45)), 80) << x;
  EXPECT_EQ(im.pixel(106, 45), qRgb(255, 255, 255));
  EXPECT_EQ(im.pixel(130, 45), qRgb(255, 255, 255));
}

TEST_F(ArcFixture, MenuPictures) {
  Ref<TArrow> h = Head(6, 5, 5, 30, true);
  const QImage start = ArrowDrawing::DoIcon1(*h, true, false);
  ASSERT_EQ(start.width(), 120);
  ASSERT_EQ(start.height(), 40);
  EXPECT_EQ(start.devicePixelRatio(), 2);
  EXPECT_GT(qAlpha(start.pixel(60, 20)), 200);  // the line
  EXPECT_EQ(qAlpha(start.pixel(15, 20)), 0);    // left of the line's start
  EXPECT_GT(qAlpha(start.pixel(26, 22)), 200);  // the head, 10 long at 2x
  const QImage end = ArrowDrawing::DoIcon1(*h, false, true);
  EXPECT_GT(qAlpha(end.pixel(12, 20)), 200);
  EXPECT_EQ(qAlpha(end.pixel(105, 20)), 0);
  EXPECT_GT(qAlpha(end.pixel(94, 22)), 200);

  const QImage both = ArrowDrawing::DoIcon2(*h, true, false);
  ASSERT_EQ(both.width(), 140);
  EXPECT_GT(qAlpha(both.pixel(128, 20)), 200);  // the full line
  EXPECT_EQ(qAlpha(both.pixel(125, 26)), 0);    // no head at the end
  EXPECT_GT(qAlpha(both.pixel(16, 22)), 200);   // a head at the start

  // No head: the line alone.
  const QImage plain = ArrowDrawing::DoIcon1(*Head(0, 5, 5, 30), true, false);
  EXPECT_EQ(qAlpha(plain.pixel(26, 22)), 0);
}
