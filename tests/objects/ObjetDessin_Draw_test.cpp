// The base object's drawing: dash arrays, the PDF graphics state, the
// substitute-colour forms and the highlight band.
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>

#include "core/Module1_Colors.h"
#include "core/TPointille.h"
#include "objects/ObjetDessin_TestSupport.h"
#include "objects/Objet_Polygon.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"

using namespace BaseTest;

namespace {

Ref<Plain> Dashed(std::initializer_list<double> values) {
  auto o = Objet_Dessin::Make<Plain>();
  o->isPointille = true;
  o->SPointille = Ref<TPointille>::make();
  o->SPointille->valeurs = CheckedArray<double>(values);
  return o;
}

}  // namespace

TEST(ObjetDessinDraw, DashArrayCountsInPenWidths) {
  auto o = Dashed({5, 3});
  o->Ep_Trait = 0.5;  // 2 pixels at zoom 4
  RecordingGraphics g;
  o->BeginStroke(g, 4, true);
  EXPECT_EQ(g.state().PenSize, 2);
  EXPECT_EQ(g.state().LineDash, (std::vector<double>{10, 6}));
  o->EndStroke(g);
  EXPECT_TRUE(g.state().LineDash.empty());
  // Not dashed, though holding a pattern: solid.
  o->isPointille = false;
  o->BeginStroke(g, 4, true);
  EXPECT_TRUE(g.state().LineDash.empty());
}

TEST(ObjetDessinDraw, PenWidthFollowsTheZoomAndIsAtLeastOnePixel) {
  auto o = Objet_Dessin::Make<Plain>();
  o->Ep_Trait = 0.2;
  EXPECT_EQ(o->PenWidth(2, true), 1);
  o->Ep_Trait = 3;
  EXPECT_EQ(o->PenWidth(4, true), 12);
  EXPECT_EQ(o->PenWidth(4, false), 3);
}

TEST(ObjetDessinDraw, PdfDashValidity) {
  EXPECT_TRUE(Dashed({0.05, 0.05})->Pointille_PS_Valide(1.0));
  EXPECT_FALSE(Dashed({0.04, 0.05})->Pointille_PS_Valide(1.0));
  auto solid = Dashed({5, 5});
  solid->isPointille = false;
  EXPECT_FALSE(solid->Pointille_PS_Valide(1.0));
  auto missing = Objet_Dessin::Make<Plain>();
  missing->isPointille = true;
  EXPECT_FALSE(missing->Pointille_PS_Valide(1.0));
}

TEST(ObjetDessinDraw, PdfGraphicsState) {
  Module1::SetPalStandart();
  PdfDocument pdf;
  ASSERT_TRUE(pdf.CreateNewPDF());
  ASSERT_TRUE(pdf.AppendPage(200, 200));
  pdf.SetLineCapStyle(1);

  auto solid = Dashed({0.04, 0.05});  // too short: written solid
  solid->TrLine = 100;
  solid->TrFond = 40;
  solid->Ep_Trait = 2.5;
  solid->Dessine_PDF_File(&pdf, 0, 0);
  const PdfGraphicsState& s = pdf.GraphicsState();
  EXPECT_TRUE(s.Dash.empty());
  EXPECT_EQ(s.LineCap, 1);  // a solid object leaves the cap as it was
  EXPECT_EQ(s.LineWidth, 2.5);
  ASSERT_TRUE(s.StrokeAlpha && s.FillAlpha);
  EXPECT_DOUBLE_EQ(*s.StrokeAlpha, 1.0);
  EXPECT_DOUBLE_EQ(*s.FillAlpha, 0.4);

  struct Case {
    double width;
    int phase;
  } phases[] = {{0.5, 0}, {2.9, 1}, {4, 2}};
  for (const Case& c : phases) {
    auto d = Dashed({6, 3});
    d->Ep_Trait = c.width;
    d->Dessine_PDF_File(&pdf, 0, 0);
    EXPECT_EQ(pdf.GraphicsState().Dash, (std::vector<double>{6, 3}));
    EXPECT_EQ(pdf.GraphicsState().DashPhase, c.phase) << c.width;
    EXPECT_EQ(pdf.GraphicsState().LineCap, 0);
  }
  pdf.CloseFile();
}

// The substitute is the surface's for one drawing: the object keeps its own
// colours throughout, and the surface drops the substitute afterwards.
TEST(ObjetDessinDraw, SubstituteColourLastsOneDrawingAlsoAfterAFailure) {
  auto o = Objet_Dessin::Make<Recorder>();
  o->CLine = 4;
  o->hexColorLine = "&h123456";
  o->TrLine = 80;
  o->TrFond = 60;
  RecordingGraphics g;
  o->Dessine(&g, 0, 0, 1, true, 1, "", 50);
  EXPECT_EQ(o->seenCLine, 1);
  EXPECT_EQ(o->seenHex, "");
  EXPECT_EQ(o->seenTrLine, 50);
  EXPECT_EQ(o->seenTrFond, 50);
  EXPECT_EQ(o->CLine, 4);
  EXPECT_EQ(o->hexColorLine, "&h123456");
  EXPECT_EQ(o->TrLine, 80);
  EXPECT_EQ(o->TrFond, 60);

  EXPECT_FALSE(g.state().Substitute.Active);
  o->Dessine(&g, 0, 0, 1, true);
  EXPECT_EQ(o->seenCLine, 4);
  EXPECT_EQ(o->seenTrFond, 60);

  o->fail = true;
  EXPECT_THROW(o->Dessine_inPDF(&g, nullptr, 0, 0, 1, true, 2, "x", 10), NilObjectException);
  EXPECT_EQ(o->seenCLine, 2);
  EXPECT_EQ(o->CLine, 4);
  EXPECT_EQ(o->TrLine, 80);
  EXPECT_EQ(o->TrFond, 60);
  EXPECT_FALSE(g.state().Substitute.Active);
}

TEST(ObjetDessinDraw, BaseHooksDrawNothing) {
  auto o = Objet_Dessin::Make<Plain>();
  RecordingGraphics g;
  o->Dessine(&g, 0, 0, 1, true);
  o->Dessine_inPDF(&g, nullptr, 0, 0, 1, true);
  o->Draw_Line(&g, 0, 0, 1, 1, 0, 0, true);
  o->Draw_Polygon(&g, {{0, 0}, {1, 1}}, 0, 0, 0, 0, true);
  EXPECT_TRUE(g.ops.empty());
}

// --- Highlight band ---------------------------------------------------------------

namespace {

using Quad = std::vector<double>;

std::vector<Quad> Band(std::vector<QPointF> pts, double zoom, bool follow, double width) {
  Module1::SetPalStandart();
  auto o = Objet_Dessin::Make<Plain>();
  RecordingGraphics g;
  o->Highlight_Polygon(&g, pts, 0, 0, zoom, follow, width);
  std::vector<Quad> quads;
  for (const auto& op : g.ops) {
    EXPECT_EQ(op.kind, "FillPolygon");
    EXPECT_EQ(op.state.DrawingColor, QColor(0, 255, 0, 128));
    quads.push_back(op.values);
  }
  return quads;
}

void ExpectQuad(const Quad& got, const Quad& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

}  // namespace

TEST(ObjetDessinHighlight, BandWidthTable) {
  struct Case {
    double width, zoom;
    bool follow;
    double half;  // t, half the band
  } cases[] = {{1, 1, true, 2.5}, {0.2, 2, true, 2.5},   {3, 4, true, 12},    {3, 4, false, 3.5},
               {40, 1, true, 30}, {29.9, 1, true, 29.9}, {30, 1, true, 22.5}, {2, 7, false, 3}};
  for (const Case& c : cases) {
    auto q = Band({{0, 0}, {10 / c.zoom, 0}}, c.zoom, c.follow, c.width);
    ASSERT_EQ(q.size(), 1u);
    ExpectQuad(q[0],
               {-c.half, -c.half, 10 + c.half, -c.half, 10 + c.half, c.half, -c.half, c.half});
  }
}

TEST(ObjetDessinHighlight, VerticalSegment) {
  auto q = Band({{0, 0}, {0, 10}}, 1, true, 1);
  ASSERT_EQ(q.size(), 1u);
  ExpectQuad(q[0], {2.5, -2.5, 2.5, 12.5, -2.5, 12.5, -2.5, -2.5});
}

TEST(ObjetDessinHighlight, RightAngleMitres) {
  auto q = Band({{0, 0}, {10, 0}, {10, 10}}, 1, true, 1);
  ASSERT_EQ(q.size(), 2u);
  ExpectQuad(q[0], {-2.5, -2.5, 12.5, -2.5, 7.5, 2.5, -2.5, 2.5});
  EXPECT_NEAR(q[1][0], 12.5, 1e-9);
  EXPECT_NEAR(q[1][1], -2.5, 1e-9);
  EXPECT_NEAR(q[1][6], 7.5, 1e-9);
  EXPECT_NEAR(q[1][7], 2.5, 1e-9);
}

TEST(ObjetDessinHighlight, ClosedSquareHasNoSquareEnds) {
  auto q = Band({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, true, 1);
  ASSERT_EQ(q.size(), 4u);
  // Point 0 is mitred like the others: the first piece starts where the
  // last one ends.
  EXPECT_NEAR(q[0][0], -2.5, 1e-9);
  EXPECT_NEAR(q[0][1], -2.5, 1e-9);
  EXPECT_NEAR(q[3][2], -2.5, 1e-9);
  EXPECT_NEAR(q[3][3], -2.5, 1e-9);
  EXPECT_NEAR(q[0][6], 2.5, 1e-9);
  EXPECT_NEAR(q[0][7], 2.5, 1e-9);
}

TEST(ObjetDessinHighlight, TurningBackEndsSquareAtTheTurn) {
  auto q = Band({{0, 0}, {10, 0}, {0, 0.0000001}}, 1, true, 1);
  ASSERT_EQ(q.size(), 2u);
  for (double v : q[0]) EXPECT_TRUE(std::isfinite(v));
  // Parallel offsets share no point: the piece ends at its own offset ends.
  auto back = Band({{0, 0}, {10, 0}, {5, 0}}, 1, true, 1);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NEAR(back[0][2], 10, 1e-9);
  EXPECT_NEAR(back[0][3], -2.5, 1e-9);
}

// A band along more points than a surface can show is drawn where it shows:
// along a circle of 200 000 points, on a picture of 120 × 120 over part of
// it, the pieces drawn are those in view, and the pixels those of the whole
// band; seen whole in 100 pixels, a few pieces a pixel of its length.
TEST(ObjetDessinHighlight, ALongBandIsDrawnWhereItShows) {
  Module1::SetPalStandart();
  auto o = Objet_Dessin::Make<Plain>();
  auto circle = [](double r, double cx, double cy) {
    std::vector<QPointF> p;
    for (int k = 0; k <= 200000; ++k) {
      const double a = 2 * M_PI * k / 200000;
      p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
  };
  auto paint = [&](const std::vector<QPointF>& pts, std::size_t* pieces) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RecordingGraphics g(&painter, 120, 120);
    o->Highlight_Polygon(&g, pts, 0, 0, 1, true, 1);
    *pieces = g.ops.size();
    return image;
  };
  // Part of a large circle through the picture.
  const std::vector<QPointF> large = circle(30000, -29940, 60);
  std::size_t pieces = 0;
  const QImage part = paint(large, &pieces);
  EXPECT_GT(pieces, 0u);
  EXPECT_LT(pieces, 1000u);
  // The same band in pieces of 4 000 points (each drawn whole) paints the
  // same pixels.
  QImage whole(120, 120, QImage::Format_ARGB32_Premultiplied);
  whole.fill(Qt::white);
  {
    QPainter painter(&whole);
    Graphics g(&painter, 120, 120);
    for (std::size_t from = 0; from + 1 < large.size(); from += 3999) {
      const std::size_t to = std::min(large.size(), from + 4000);
      const std::vector<QPointF> piece(large.begin() + static_cast<long>(from),
                                       large.begin() + static_cast<long>(to));
      if (piece.size() >= 2) o->Highlight_Polygon(&g, piece, 0, 0, 1, true, 1);
    }
  }
  int differing = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) differing += part.pixel(x, y) != whole.pixel(x, y);
  // The pieces' joins at their ends are square rather than mitred.
  EXPECT_LT(differing, 60);
  // A small circle whole: 314 pixels long.
  paint(circle(50, 60, 60), &pieces);
  EXPECT_LT(pieces, 1600u);
  EXPECT_GT(pieces, 300u);
}

// A band of more pieces in view than a paint fills between two events (an
// outline of 200 000 scattered points) goes around the points' bounds; a
// long band that thins to few pieces is still drawn along its points.
TEST(ObjetDessinHighlight, ACrowdedBandGoesAroundItsBounds) {
  std::vector<QPointF> scattered;
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / (1u << 24);
  };
  for (int k = 0; k < 200000; ++k) scattered.emplace_back(10 + 80 * next(), 20 + 60 * next());
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const QPointF& p : scattered) {
    x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
  }
  const std::vector<Quad> box = Band(scattered, 1, true, 1);
  ASSERT_EQ(box.size(), 4u);
  double qx0 = 1e9, qx1 = -1e9, qy0 = 1e9, qy1 = -1e9;
  for (const Quad& q : box)
    for (std::size_t i = 0; i + 1 < q.size(); i += 2) {
      qx0 = std::min(qx0, q[i]), qx1 = std::max(qx1, q[i]);
      qy0 = std::min(qy0, q[i + 1]), qy1 = std::max(qy1, q[i + 1]);
    }
  // A pen of 1 gives a band of 5 pixels: 2.5 each side of the bounds.
  EXPECT_NEAR(qx0, x0 - 2.5, 1e-6);
  EXPECT_NEAR(qx1, x1 + 2.5, 1e-6);
  EXPECT_NEAR(qy0, y0 - 2.5, 1e-6);
  EXPECT_NEAR(qy1, y1 + 2.5, 1e-6);
  // 200 000 points along a short zigzag thin to a few hundred pieces.
  std::vector<QPointF> dense;
  for (int k = 0; k < 200000; ++k) dense.emplace_back(10 + k * 0.0004, 20 + (k % 2) * 0.001);
  const std::size_t along = Band(dense, 1, true, 1).size();
  EXPECT_GT(along, 4u);
  EXPECT_LT(along, 1000u);
}

// The band along a polygon's own coordinate lists, read where they lie, is
// the band along its kept points (each differing from the one before it):
// short, long and crowded bands, their lists holding repeated points (a
// long list of few kept points among them), and a band whose last point
// lies within the thinning of the one before.
TEST(ObjetDessinHighlight, TheBandAlongTheListsIsTheBandAlongTheKeptPoints) {
  Module1::SetPalStandart();
  struct Case {
    const char* what;
    long points;
    bool scattered;
    long repeatFrom = 4;  // of each five points, those from this one on repeat
    bool lastNear = false;
  };
  const Case cases[] = {{"short", 300, false},
                        {"long", 20000, false},
                        {"crowded", 200000, true},
                        {"long, few kept", 20000, false, 1},
                        {"long, its last near", 20000, false, 4, true},
                        {"crowded, its last near", 200000, true, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = Objet_Dessin::Make<Objet_Polygon>();
    std::uint32_t seed = 99;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<double>(seed >> 8) / (1u << 24);
    };
    p->LPointsX.Redim(c.points);
    p->LPointsY.Redim(c.points);
    for (long k = 0; k <= c.points; ++k) {
      // Every fifth point repeats the one before it (or more of them).
      if (k > 0 && k % 5 >= c.repeatFrom) {
        p->LPointsX[k] = p->LPointsX[k - 1];
        p->LPointsY[k] = p->LPointsY[k - 1];
        continue;
      }
      const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(c.points);
      p->LPointsX[k] = c.scattered ? 5 + 90 * next() : 50 + 40 * std::cos(a);
      p->LPointsY[k] = c.scattered ? 5 + 90 * next() : 50 + 40 * std::sin(a);
    }
    if (c.lastNear) {
      p->LPointsX[c.points] = p->LPointsX[c.points - 1] + 0.1;
      p->LPointsY[c.points] = p->LPointsY[c.points - 1];
    }
    p->Min_Max();
    const auto ops = [&](bool fromLists) {
      QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      RecordingGraphics g(&painter, 100, 100);
      if (fromLists)
        p->Highlight_Points(&g, p->LPointsX, p->LPointsY, 0, 0, 1, true, 1);
      else
        p->Highlight_Polygon(&g, Objet_BasePolygon::KeptPoints(p->LPointsX, p->LPointsY), 0, 0, 1,
                             true, 1);
      std::vector<std::vector<double>> drawn;
      for (const auto& op : g.ops) drawn.push_back(op.values);
      return drawn;
    };
    const auto kept = ops(false);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(ops(true), kept);
  }
}
