// Point-list objects drawn on screen: fill, outline, the cached hatch
// strokes, arrow heads, handles and the highlight.
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "PointListTestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Texture.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace PolyTest;

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

class PolygonDraw : public PointListTest {
 protected:
  static Ref<Objet_Polygon> Square() {
    auto p = With<Objet_Polygon>({20, 80, 80, 20, 20}, {20, 20, 80, 80, 20});
    p->CFond = -1;
    p->hexColorBack = "&hFF0000";
    p->CLine = -1;
    p->hexColorLine = "&h0000FF";
    p->Ep_Trait = 3;
    return p;
  }
  // Draws o into a fresh 100 × 100 picture without anti-aliasing.
  static QImage Draw(const Ref<Objet_Dessin>& o, double zoom = 1, std::int64_t dx = 0) {
    Picture pic(100, 100);
    Graphics& g = pic.graphics();
    g.state().AntiAlias = false;
    o->Dessine(&g, dx, 0, zoom, true);
    return pic.image();
  }
  static QColor At(const QImage& im, int x, int y) { return im.pixelColor(x, y); }
  static Ref<THachure> Horizontal(double space) {
    auto h = Ref<THachure>::make();
    h->Angle1 = 0;
    h->Space1 = space;
    return h;
  }
};

TEST_F(PolygonDraw, FillThenOutline) {
  const auto p = Square();
  QImage im = Draw(p);
  EXPECT_EQ(At(im, 50, 50).alpha(), 0);  // not filled
  EXPECT_EQ(At(im, 20, 50), kBlue);
  EXPECT_EQ(At(im, 50, 80), kBlue);
  p->isRempli = true;
  im = Draw(p);
  EXPECT_EQ(At(im, 50, 50), kRed);
  EXPECT_EQ(At(im, 80, 50), kBlue);
  im = Draw(p, 0.5, 20);  // (x + dx) × zoom
  EXPECT_EQ(At(im, 30, 30), kRed);
  EXPECT_EQ(At(im, 20, 30), kBlue);
}

TEST_F(PolygonDraw, AnOpenPolylineIsFilledAsIfClosedAndStrokedOpen) {
  const auto p = Square();
  p->LPointsX = Arr({20, 80, 80, 20});
  p->LPointsY = Arr({20, 20, 80, 80});
  p->isRempli = true;
  const QImage im = Draw(p);
  EXPECT_EQ(At(im, 30, 50), kRed);
  EXPECT_EQ(At(im, 20, 50), kRed);  // no stroke on the closing side
}

TEST_F(PolygonDraw, CoincidingPointsDrawNothingNotEvenHandles) {
  const auto p = With<Objet_Polygon>({10, 10.001, 10.002}, {10, 10, 10});
  p->isSelected = true;
  RecordingGraphics g;
  p->Dessine(&g, 0, 0, 1, true);
  EXPECT_TRUE(g.ops.empty());
  const auto s = With<Objet_Spline>({10, 10.001}, {10, 10});
  s->isSelected = true;
  s->Dessine(&g, 0, 0, 1, true);
  s->Highlight(&g, 0, 0, 1, true);
  EXPECT_TRUE(g.ops.empty());
}

TEST_F(PolygonDraw, PenWidthAndDashes) {
  const auto p = Square();
  p->Ep_Trait = 0.25;
  RecordingGraphics g;
  p->Dessine(&g, 0, 0, 2, true);
  ASSERT_FALSE(g.ops.empty());
  EXPECT_EQ(g.ops.back().kind, "DrawPath");
  EXPECT_EQ(g.ops.back().state.PenSize, 1);  // 0.5 raised to 1
  g.ops.clear();
  p->Ep_Trait = 3;
  p->APointille(true, {4, 2});
  p->Dessine(&g, 0, 0, 2, true);
  EXPECT_EQ(g.ops.back().state.PenSize, 6);
  ASSERT_EQ(g.ops.back().state.LineDash.size(), 2u);
  EXPECT_DOUBLE_EQ(g.ops.back().state.LineDash[0], 4 / 3.0);
  EXPECT_TRUE(g.state().LineDash.empty());  // cleared after the stroke
  p->Dessine(&g, 0, 0, 2, false);
  EXPECT_EQ(g.ops.back().state.PenSize, 3);
}

// The strokes are made by the edits and only drawn: a move carries them
// along, a new outline or size makes new ones.
TEST_F(PolygonDraw, HatchStrokesFollowTheEdits) {
  const auto p = Square();
  p->Set_mType_Hatch(Horizontal(10));
  p->Min_Max();
  const Ref<Objet_Texture> first = p->FillStrokes();
  ASSERT_TRUE(first);
  EXPECT_GT(first->Tabx.Count(), 4);
  EXPECT_EQ(p->baseX0(), 20);
  EXPECT_EQ(p->baseY1(), 80);
  Draw(p);
  Draw(p);
  EXPECT_EQ(p->FillStrokes().get(), first.get());  // drawing makes none
  const double x0 = first->Tabx[0];
  p->Deplace(5, 0);
  EXPECT_EQ(p->FillStrokes().get(), first.get());  // moved along, not made again
  EXPECT_EQ(first->Tabx[0], x0 + 5);
  EXPECT_EQ(p->baseX0(), 25);
  p->x_modif = p->y_modif = 2;
  p->Modifie(90, 80);  // same bounds, other outline
  EXPECT_NE(p->FillStrokes().get(), first.get());
  const Ref<Objet_Texture> second = p->FillStrokes();
  p->Scale(0.5, 0.5, false, false);
  EXPECT_NE(p->FillStrokes().get(), second.get());
}

TEST_F(PolygonDraw, TooFewStrokesDropTheStaleSet) {
  const auto p = Square();
  p->Set_mType_Hatch(Horizontal(1000));
  p->Set_mObj_Texture(Objet_Dessin::Make<Objet_Texture>(nullptr));
  p->Min_Max();
  EXPECT_FALSE(p->FillStrokes());
  EXPECT_EQ(p->baseX0(), 20);
  auto none = Ref<THachure>::make();  // no family: no list at all
  p->Set_mType_Hatch(none);
  p->Set_mObj_Texture(Objet_Dessin::Make<Objet_Texture>(nullptr));
  p->Min_Max();
  EXPECT_FALSE(p->FillStrokes());
}

TEST_F(PolygonDraw, TheOutlineKeepsItsOwnColourAfterTheStrokes) {
  const auto p = Square();
  p->Set_mType_Hatch(Horizontal(10));
  p->Ep_Trait = 1;
  p->Min_Max();
  p->hexColorLine = "&h00FF00";
  const QImage im = Draw(p);
  EXPECT_EQ(At(im, 20, 47), kGreen);  // outline, away from the hatch lines
}

TEST_F(PolygonDraw, ArrowHeadsSitOnTheSourceEnds) {
  const auto p = With<Objet_Polygon>({10, 50, 50, 50.001}, {50, 50, 50, 50});
  p->CLine = -1;
  p->hexColorLine = "&h0000FF";
  p->AArrow(Arrow(1, 10, 10), false, true);
  RecordingGraphics g;
  p->Dessine(&g, 0, 0, 1, true);
  // After the outline (10..50), the end head is drawn about the last point.
  ASSERT_GT(g.ops.size(), 1u);
  EXPECT_EQ(g.ops[0].kind, "DrawPath");
  EXPECT_EQ(g.ops[0].values[2], 40);
  for (std::size_t i = 1; i < g.ops.size(); ++i) {
    ASSERT_GE(g.ops[i].values.size(), 2u) << g.ops[i].kind.toStdString();
    EXPECT_GT(g.ops[i].values[0] + (g.ops[i].values.size() >= 4 ? g.ops[i].values[2] : 0), 45);
  }
}

TEST_F(PolygonDraw, SelectedKindsShowTheirOwnHandles) {
  RecordingGraphics g;
  const auto p = Square();
  p->isSelected = true;
  p->Dessine(&g, 0, 0, 1, true);
  const std::size_t polygonOps = g.ops.size();
  EXPECT_GT(polygonOps, 1u + 5 * 2);
  g.ops.clear();
  const auto b = Bezier({0, 10, 20, 40, 50, 60}, {50, 50, 20, 20, 50, 50});
  b->isSelected = true;
  b->Dessine(&g, 0, 0, 1, true);
  int discs = 0;
  for (const auto& op : g.ops) discs += op.kind == "FillOval";
  EXPECT_EQ(discs, 8);  // four handles, never the vertex squares of the samples
  g.ops.clear();
  const auto flat = Bezier({10, 10, 10, 10, 10, 10}, {10, 10, 10, 10, 10, 10});
  flat->isSelected = true;
  flat->Dessine(&g, 0, 0, 1, true);
  EXPECT_FALSE(g.ops.empty());  // no curve, but its handles
}

// A selected polygon of thousands of vertices shows the handles that can
// be seen: those in view, each a pixel or more from the one before.
TEST_F(PolygonDraw, ThousandsOfVertexHandlesShowWhatCanBeSeen) {
  auto p = Objet_Dessin::Make<Objet_Polygon>();
  p->LPointsX.Redim(100000);
  p->LPointsY.Redim(100000);
  for (long k = 0; k <= 100000; ++k) {
    const double a = 2 * M_PI * static_cast<double>(k) / 100000;
    p->LPointsX[k] = 40000 * std::cos(a) - 39950;
    p->LPointsY[k] = 40000 * std::sin(a) + 50;
  }
  p->Min_Max();
  p->isSelected = true;
  auto handles = [&](double zoom, std::int64_t dx) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    RecordingGraphics g(&painter, 100, 100);
    p->Dessine(&g, dx, 0, zoom, true);
    int n = 0;
    for (const auto& op : g.ops) n += op.kind == "FillRectangle";
    return n;
  };
  // Vertices 2.5 pixels apart on an arc across the view: some forty handles.
  const int near = handles(1, 0);
  EXPECT_GT(near, 20);
  EXPECT_LT(near, 200);
  // The whole circle in 100 pixels: a few hundred.
  EXPECT_LT(handles(100.0 / 80000, 39950 + 40000), 3000);
  // 200 000 vertices scattered over the view: a handle a pixel at most
  // (two squares each, over a view widened by the handles' reach).
  std::uint32_t seed = 7;
  for (long k = 0; k <= 100000; ++k) {
    seed = seed * 1664525u + 1013904223u;
    p->LPointsX[k] = 5 + (seed >> 8) % 9000 / 100.0;
    seed = seed * 1664525u + 1013904223u;
    p->LPointsY[k] = 5 + (seed >> 8) % 9000 / 100.0;
  }
  p->Min_Max();
  const double side = 100 + 2 * (static_cast<double>(Module1::z_dim_handles) + 4);
  const int scattered = handles(1, 0);
  EXPECT_LE(scattered, 2 * side * side);
  EXPECT_GT(scattered, 2 * 90 * 90 / 2);
}

TEST_F(PolygonDraw, HighlightFollowsTheCurveAsLastComputed) {
  const auto s = With<Objet_Spline>({0, 50, 90}, {0, 40, 0});
  s->LPointsX = Arr({0, 1});  // not recomputed by the highlight
  s->LPointsY = Arr({0, 1});
  RecordingGraphics g;
  s->Highlight(&g, 0, 0, 1, true);
  ASSERT_FALSE(g.ops.empty());
  double maxX = 0;
  for (const auto& op : g.ops)
    if (op.values.size() >= 4) maxX = std::max(maxX, op.values[0] + op.values[2]);
  EXPECT_GT(maxX, 80);
}

}  // namespace
