// What the paint draws live over the cached picture: the selection, the
// snap markers and cross-hair, the snap name, the marquee label and the
// previews, which never enter the drawing.
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <functional>

#include "DrawingFixture.h"
#include "core/Module1_Colors.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Line.h"
#include "platform/Graphics.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/ClickByClickTools.h"
#include "tools/RotationTools.h"

namespace {

class CanvasPaintOverlay : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    d = NewDrawing();
    renderer = std::make_unique<CanvasRenderer>(*d);
    d->display.Coef_Zoom = 1;
    d->display.deltax = d->display.deltay = 0;
    for (long i = 0; i <= 2; ++i) d->snap.Tab_Attir_PointX[i] = d->snap.Tab_Attir_PointY[i] = -1;
    Module1::IDCursor = 0;
  }

  void AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
  }

  void Select(std::initializer_list<std::int64_t> indices) {
    DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0};
    for (std::int64_t k : indices) {
      DrawingTestAccess::Liste_Selected(*d).Append(k);
      if (k <= d->Dim_Liste) d->Liste_Objet[k]->isSelected = true;
    }
    DrawingTestAccess::NbSelected(*d) = static_cast<std::int64_t>(indices.size());
  }

  static std::vector<const Graphics::Op*> OpsOf(const RecordingGraphics& g, const QString& kind) {
    std::vector<const Graphics::Op*> r;
    for (const Graphics::Op& op : g.ops)
      if (op.kind == kind) r.push_back(&op);
    return r;
  }

  // Whether the horizontal line of the drawing from x1 to x2 at y was
  // stroked (at zoom 1, no scroll).
  static bool Stroked(const RecordingGraphics& g, double x1, double y, double x2) {
    for (const Graphics::Op* op : OpsOf(g, "DrawPath"))
      if (op->values[0] == x1 && op->values[1] == y && op->values[2] == x2 - x1) return true;
    return false;
  }

  Ref<WDessin> d;
  std::unique_ptr<CanvasRenderer> renderer;
};

}  // namespace

TEST_F(CanvasPaintOverlay, HandleSizesFollowTheZoom) {
  struct Case {
    std::int64_t dim;
    double zoom;
    std::int64_t size, half;
  };
  for (const Case& c : {Case{8, 1, 8, 4}, Case{8, 0.5, 6, 3}, Case{8, 0.8999, 8, 4},
                        Case{7, 1, 7, 3}, Case{7, 0.5, 5, 2}}) {
    d->file.w_Data_Prefs->dim_handles = c.dim;
    d->display.Coef_Zoom = c.zoom;
    RecordingGraphics g(nullptr, 400, 300);
    d->Dessine_Selected(g);
    EXPECT_EQ(Module1::z_dim_handles, c.size) << c.dim << " " << c.zoom;
    EXPECT_EQ(Module1::z_dim_handles_2, c.half) << c.dim << " " << c.zoom;
  }
}

TEST_F(CanvasPaintOverlay, TheSelectionIsDrawnInSelectionOrderWhereVisible) {
  AddLine(10, 20, 110, 20);
  AddLine(10, 40, 110, 40);
  AddLine(5000, 60, 5100, 60);
  AddLine(10, 80, 110, 80);
  Select({4, 1, 3});
  d->gesture.NumStringEdit = 2;  // not selected: no effect here
  RecordingGraphics g(nullptr, 400, 300);
  d->Dessine_Selected(g);
  EXPECT_TRUE(Stroked(g, 10, 80, 110));
  EXPECT_TRUE(Stroked(g, 10, 20, 110));
  EXPECT_FALSE(Stroked(g, 10, 40, 110));
  EXPECT_FALSE(Stroked(g, 5000, 60, 5100));
  // The later entry covers the earlier one: object 4 is stroked first.
  const auto paths = OpsOf(g, "DrawPath");
  const auto first = std::find_if(paths.begin(), paths.end(), [](const Graphics::Op* op) {
    return op->values[1] == 80 || op->values[1] == 20;
  });
  ASSERT_NE(first, paths.end());
  EXPECT_EQ((*first)->values[1], 80);

  // A text edited in place is left to its editor.
  d->gesture.NumStringEdit = 1;
  RecordingGraphics h(nullptr, 400, 300);
  d->Dessine_Selected(h);
  EXPECT_FALSE(Stroked(h, 10, 20, 110));
  EXPECT_TRUE(Stroked(h, 10, 80, 110));
}

namespace {

// Whole coordinates below a side, the same from one run to the next.
struct OverlayCloudPlaces {
  std::uint32_t seed;
  double operator()(int side) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>((seed >> 8) % side);
  }
};

}  // namespace

// Outlines of thousands of vertices over one another, selected together:
// each pixel cell's handle is drawn once, by the outline whose handle ends
// on top there (the one drawn last), whether the selection is drawn at once,
// an object a part, or on the selection's layer an object a paint. Handles
// are opaque, so the pixels are those of every outline drawn with all its
// handles in turn, fills over earlier handles included; the vertices lie on
// pixel centres, where a cell's handles are one square.
TEST_F(CanvasPaintOverlay, OutlinesOverOneAnotherDrawEachCellsHandleOnce) {
  constexpr int kOutlines = 6;
  constexpr long kPoints = 20000;
  constexpr int kSide = 120;  // the vertices' square, in pixels
  OverlayCloudPlaces places{11u};
  auto next = [&] { return places(kSide); };
  for (int k = 0; k < kOutlines; ++k) {
    TestSupport::Building(*d)->Add_Polygon(
        0, 0, ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 3 + k, .filled = true});
    auto& o = dynamic_cast<Objet_BasePolygon&>(*d->Liste_Objet[d->Dim_Liste]);
    o.LPointsX.Redim(kPoints - 1);
    o.LPointsY.Redim(kPoints - 1);
    for (long i = 0; i < kPoints; ++i) {
      o.LPointsX[i] = 40.5 + next();
      o.LPointsY[i] = 30.5 + next();
    }
    o.isLocked = k == 2;  // red handles among the others' black ones
    o.Min_Max();
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  std::vector<std::int64_t> all;
  for (std::int64_t i = 1; i <= kOutlines; ++i) all.push_back(i);
  DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0};
  for (std::int64_t k : all) {
    DrawingTestAccess::Liste_Selected(*d).Append(k);
    d->Liste_Objet[k]->isSelected = true;
  }
  DrawingTestAccess::NbSelected(*d) = kOutlines;

  struct Drawn {
    QImage image;
    std::int64_t handles = 0;
  };
  enum Way { Alone, AtOnce, InParts, OnTheLayer };
  auto draw = [&](Way way) {
    Drawn r;
    r.image = QImage(240, 200, QImage::Format_ARGB32_Premultiplied);
    r.image.fill(Qt::white);
    QPainter painter(&r.image);
    Graphics g(&painter, 240, 200);
    g.SetPixelGrid(true);
    g.state().AntiAlias = false;
    const std::int64_t before = Objet_BasePolygon::Vertex_Handles_Drawn;
    if (way == Alone) {
      d->Dessine_Selected(g, kOutlines + 1, [](std::int64_t) { return false; });  // the sizes
      for (std::int64_t k : all) d->Liste_Objet[k]->Dessine(&g, 0, 0, d->display.Coef_Zoom, true);
    } else if (way == AtOnce) {
      d->Dessine_Selected(g);
    } else if (way == InParts) {
      std::int64_t from = 1;
      int parts = 0;
      while ((from = d->Dessine_Selected(g, from, [](std::int64_t) { return true; })) != 0) ++parts;
      EXPECT_EQ(parts, kOutlines - 1);
    } else {
      const std::int64_t inParts = CanvasRenderer::Selection_In_Parts;
      CanvasRenderer::Selection_In_Parts = 0;
      // The clouds' strokes cost what sends an outline to a job of its
      // own: here the layer draws them, an object a paint.
      CanvasRenderer::Draw_Away_From = 0;
      renderer->Selection_Part_Over = [](std::int64_t) { return true; };
      int paints = 0;
      do {
        EXPECT_TRUE(renderer->Draw_Selection(g));
      } while (!renderer->Selection_Whole() && ++paints < 100);
      EXPECT_EQ(paints, kOutlines - 1);
      CanvasRenderer::Selection_In_Parts = inParts;
      CanvasRenderer::Draw_Away_From = CanvasRenderer::Draw_Away_From_Default;
    }
    EXPECT_EQ(g.Handle_Cells(), nullptr);  // let go once drawn
    painter.end();
    r.handles = Objet_BasePolygon::Vertex_Handles_Drawn - before;
    return r;
  };
  const Drawn alone = draw(Alone);
  for (const Way way : {AtOnce, InParts, OnTheLayer}) {
    SCOPED_TRACE(way);
    const Drawn together = draw(way);
    EXPECT_TRUE(together.image == alone.image);
    // About one outline's handles, at most one a cell, where each alone
    // draws three quarters of the cells.
    EXPECT_LE(together.handles, kSide * kSide);
    EXPECT_GT(alone.handles, kOutlines * kSide * kSide * 2 / 3);
  }
}

// A selected outline shows a handle on each vertex, whatever its length,
// as long as the handles leave it seen; one of hundreds of thousands of
// vertices spread over a few handles' breadth, which a handle on each
// would cover whole, shows them thinned, and the outline between them. Any
// of its vertices is still grabbed where it lies.
TEST_F(CanvasPaintOverlay, HandlesLeaveTheSelectedOutlineSeen) {
  constexpr long kLong = 300000;
  OverlayCloudPlaces next{5u};
  struct Row {
    const char* name;
    std::function<std::vector<QPointF>()> vertices;
    long handles;  // one on each vertex, one a pixel (0: thinned)
  };
  // The vertices on pixel centres, at zoom 1.
  const Row rows[] = {
      {"a square",
       [] {
         return std::vector<QPointF>{
             {20.5, 20.5}, {219.5, 20.5}, {219.5, 179.5}, {20.5, 179.5}, {20.5, 20.5}};
       },
       5},
      {"a long outline round its bounds",
       [] {
         std::vector<QPointF> round;
         for (double x = 20.5; x < 219; ++x) round.emplace_back(x, 20.5);
         for (double y = 20.5; y < 179; ++y) round.emplace_back(219.5, y);
         for (double x = 219.5; x > 21; --x) round.emplace_back(x, 179.5);
         for (double y = 179.5; y > 21; --y) round.emplace_back(20.5, y);
         std::vector<QPointF> v;
         // An odd number of laps, filled inside.
         while (static_cast<long>(v.size()) < kLong || v.size() / round.size() % 2 == 0)
           v.insert(v.end(), round.begin(), round.end());
         return v;
       },
       716},
      {"a cloud of points",
       [&] {
         // A walk of short steps over a square of 160 x 140 pixels (its
         // fill quick to draw).
         std::vector<QPointF> v;
         double x = 80, y = 70;
         for (long i = 0; i < kLong; ++i) {
           x = std::clamp(x + next(7) - 3, 0.0, 159.0);
           y = std::clamp(y + next(7) - 3, 0.0, 139.0);
           v.emplace_back(40.5 + x, 30.5 + y);
         }
         return v;
       },
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    d->Deselect_All(true);
    const std::vector<QPointF> v = row.vertices();
    TestSupport::Building(*d)->Add_Polygon(
        0, 0, ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 5, .filled = true});
    const std::int64_t k = d->Dim_Liste;
    auto& o = dynamic_cast<Objet_BasePolygon&>(*d->Liste_Objet[k]);
    o.LPointsX.Redim(static_cast<long>(v.size()) - 1);
    o.LPointsY.Redim(static_cast<long>(v.size()) - 1);
    for (std::size_t i = 0; i < v.size(); ++i) {
      o.LPointsX[static_cast<long>(i)] = v[i].x();
      o.LPointsY[static_cast<long>(i)] = v[i].y();
    }
    o.Min_Max();
    d->Hierarchise_Objets(k);
    auto draw = [&](bool selected) {
      Select({k});
      o.isSelected = selected;
      QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      Graphics g(&painter, 240, 200);
      g.SetPixelGrid(true);
      g.state().AntiAlias = false;
      d->Dessine_Selected(g);
      return image;
    };
    const QImage plain = draw(false);
    const std::int64_t before = Objet_BasePolygon::Vertex_Handles_Drawn;
    const QImage lit = draw(true);
    const std::int64_t handles = Objet_BasePolygon::Vertex_Handles_Drawn - before;
    // The outline's own pixels left as they are drawn unselected.
    long drawn = 0, seen = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) {
        if (plain.pixel(x, y) == QColor(Qt::white).rgb()) continue;
        ++drawn;
        seen += lit.pixel(x, y) == plain.pixel(x, y);
      }
    ASSERT_GT(drawn, 1000);
    EXPECT_GT(seen * 4, drawn * 3);
    if (row.handles > 0) {
      EXPECT_EQ(handles, row.handles);
    } else {
      // One handle in a square of three handles' side at most.
      const long side = 3 * Module1::z_dim_handles;
      EXPECT_GT(handles, 4);
      EXPECT_LE(handles, (160 / side + 2) * (140 / side + 2));
      const long last = static_cast<long>(v.size()) - 1;
      EXPECT_TRUE(o.Clic_On_Poignees(v[last].x(), v[last].y(), 0.1));
      EXPECT_EQ(o.LPointsX[static_cast<long>(o.x_modif)], v[last].x());
      EXPECT_EQ(o.LPointsY[static_cast<long>(o.y_modif)], v[last].y());
    }
  }
}

// Thinned handles of clouds of points over one another, selected together:
// the pixels of each drawn alone in turn, each cell's handle drawn once.
TEST_F(CanvasPaintOverlay, ThinnedHandlesOfCloudsOverOneAnotherAreThoseDrawnAlone) {
  constexpr long kPoints = 300000;
  OverlayCloudPlaces next{7u};
  for (int k = 0; k < 2; ++k) {
    TestSupport::Building(*d)->Add_Polygon(
        0, 0, ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 5 + k, .filled = true});
    auto& o = dynamic_cast<Objet_BasePolygon&>(*d->Liste_Objet[d->Dim_Liste]);
    o.LPointsX.Redim(kPoints - 1);
    o.LPointsY.Redim(kPoints - 1);
    // A walk of short steps over a square of 170 x 150 pixels.
    double x = 85, y = 75;
    for (long i = 0; i < kPoints; ++i) {
      x = std::clamp(x + next(7) - 3, 0.0, 169.0);
      y = std::clamp(y + next(7) - 3, 0.0, 149.0);
      o.LPointsX[i] = 30.5 + x;
      o.LPointsY[i] = 20.5 + y;
    }
    o.Min_Max();
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  Select({1, 2});
  auto draw = [&](bool together, std::int64_t& handles) {
    QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(&painter, 240, 200);
    g.SetPixelGrid(true);
    g.state().AntiAlias = false;
    const std::int64_t before = Objet_BasePolygon::Vertex_Handles_Drawn;
    if (together) {
      d->Dessine_Selected(g);
    } else {
      d->Dessine_Selected(g, 3, [](std::int64_t) { return false; });  // the sizes
      for (std::int64_t k : {1, 2}) d->Liste_Objet[k]->Dessine(&g, 0, 0, 1, true);
    }
    handles = Objet_BasePolygon::Vertex_Handles_Drawn - before;
    return image;
  };
  std::int64_t alone = 0, together = 0;
  const QImage a = draw(false, alone);
  EXPECT_TRUE(draw(true, together) == a);
  EXPECT_GT(together, 0);
  EXPECT_LE(together, alone);
  // Far fewer than one a pixel.
  EXPECT_LT(alone, 170 * 150 / 100);
}

// Painting changes nothing: an index the selection keeps for an object that
// is gone is passed over, and the selection stays for the edits to mend.
TEST_F(CanvasPaintOverlay, AStaleSelectionEntryIsPassedOver) {
  AddLine(10, 20, 110, 20);
  AddLine(10, 40, 110, 40);
  Select({1, 99, 2});
  RecordingGraphics g(nullptr, 400, 300);
  d->Dessine_Selected(g);
  EXPECT_TRUE(Stroked(g, 10, 20, 110));
  EXPECT_TRUE(Stroked(g, 10, 40, 110));
  EXPECT_EQ(d->NbSelected, 3);
  EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
}

TEST_F(CanvasPaintOverlay, SelectionCornerMarkersNeedAFrameWorthMarking) {
  AddLine(10, 20, 110, 20);
  AddLine(30, 50, 60, 90);
  auto blueDots = [&] {
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    std::size_t n = 0;
    for (const Graphics::Op* op : OpsOf(g, "FillOval"))
      if (op->state.DrawingColor == QColor(0, 0, 255)) ++n;
    return n;
  };
  d->gesture.fl_Draw_NewHandle = true;
  Select({1});
  EXPECT_EQ(blueDots(), 0u);  // one line alone
  Select({1, 2});
  EXPECT_EQ(blueDots(), 4u);
  d->Liste_Objet[0]->isModif = true;  // a handle of the frame is grabbed
  EXPECT_EQ(blueDots(), 0u);
  d->Liste_Objet[0]->isModif = false;
  d->gesture.fl_Draw_NewHandle = false;
  EXPECT_EQ(blueDots(), 0u);
  ui->modifiers.option = true;
  EXPECT_EQ(blueDots(), 4u);
  ui->modifiers.option = false;
  d->Deselect_All(true);
  ui->modifiers.option = true;
  EXPECT_EQ(blueDots(), 0u);
  ui->modifiers.option = false;
}

// The corners come from the selection's bounds, found again after each
// change of the drawing (a move, a smaller selection), not at every paint.
TEST_F(CanvasPaintOverlay, SelectionCornersFollowEachChangeWithoutAWalkPerPaint) {
  AddLine(10, 20, 110, 20);
  AddLine(30, 50, 60, 90);
  AddLine(70, 30, 90, 40);
  d->gesture.fl_Draw_NewHandle = true;
  d->Select_All();
  // The corners drawn, as the drawing's (minx, miny, maxx, maxy).
  auto corners = [&] {
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    const double off = static_cast<double>(Module1::z_dim_handles_2) + 1;
    std::vector<double> xs, ys;
    for (const Graphics::Op* op : OpsOf(g, "FillOval"))
      if (op->state.DrawingColor == QColor(0, 0, 255)) {
        xs.push_back(op->values[0] + off);
        ys.push_back(op->values[1] + off);
      }
    if (xs.size() != 4) return std::vector<double>{};
    return std::vector<double>{
        *std::min_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end()),
        *std::max_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end())};
  };
  const std::int64_t walks = d->Selection_Bounds_Walks();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(corners(), (std::vector<double>{10, 20, 110, 90}));
  EXPECT_EQ(d->Selection_Bounds_Walks() - walks, 1);
  {
    DocumentEdit edit(*d);
    d->Liste_Objet[1]->Deplace(200, 0);
    edit.Selection_Touched();
  }
  EXPECT_EQ(corners(), (std::vector<double>{30, 20, 310, 90}));
  d->Deselectionne_Objet(2);  // the line from (30, 50)
  EXPECT_EQ(corners(), (std::vector<double>{70, 20, 310, 40}));
  EXPECT_EQ(corners(), (std::vector<double>{70, 20, 310, 40}));
  EXPECT_EQ(d->Selection_Bounds_Walks() - walks, 3);
}

TEST_F(CanvasPaintOverlay, TheLongCrossHairLeavesAGapAroundThePointer) {
  d->file.w_Data_Prefs->fl_LongCrossHair = true;
  d->file.w_Data_Prefs->fl_Dotted_LongCrossHair = false;
  d->gesture.Pointer.x = 100;
  d->gesture.Pointer.y = 50;
  auto lines = [&] {
    RecordingGraphics g(nullptr, 400, 300);
    g.SetColor(QColor(1, 2, 3));
    d->Dessine_Ancrage_and_LongCrossHair(g);
    EXPECT_EQ(g.state().DrawingColor, QColor(1, 2, 3));
    std::vector<std::vector<double>> r;
    for (const Graphics::Op* op : OpsOf(g, "DrawLine")) r.push_back(op->values);
    return r;
  };
  // The arrow tool at rest shows none; a drag of an object or a drawing
  // cursor does.
  EXPECT_TRUE(lines().empty());
  d->gesture.Fl_ObjetModif = true;
  EXPECT_EQ(lines().size(), 4u);
  d->gesture.Fl_ObjetModif = false;
  Module1::IDCursor = 256;
  EXPECT_EQ(lines(),
            (std::vector<std::vector<double>>{
                {100, 0, 100, 45}, {100, 55, 100, 300}, {0, 50, 95, 50}, {105, 50, 400, 50}}));

  // Dotted: one-pixel dots every 6 pixels; none above a pointer 3 pixels
  // from the top.
  d->file.w_Data_Prefs->fl_Dotted_LongCrossHair = true;
  d->gesture.Pointer.y = 3;
  const auto dots = lines();
  EXPECT_EQ(dots.size(), 0u + 49u + 16u + 50u);
  for (const auto& v : dots) {
    if (v[0] == v[2]) {
      EXPECT_GT(v[1], 3);
    }
    EXPECT_EQ(std::max(v[2] - v[0], v[3] - v[1]), 1);
  }
  // A pointer far outside the canvas (an autoscroll drag) costs no more.
  d->gesture.Pointer.y = -1e12;
  EXPECT_LT(lines().size(), 200u);
}

TEST_F(CanvasPaintOverlay, StoredPointsAndAlignmentGuides) {
  d->file.w_Data_Prefs->fl_LongCrossHair = false;
  const double px[3] = {10, 50, 90};
  for (long i = 0; i <= 2; ++i) {
    d->snap.Tab_Attir_PointX[i] = px[i];
    d->snap.Tab_Attir_PointY[i] = 20;
  }
  struct Square {
    double side, pen;
    QColor colour;
  };
  struct Case {
    std::int64_t type;
    bool names;
    Square squares[3];
    std::size_t guides;
  };
  const Square grey{10, 1, QColor(127, 127, 127)};
  const Square black{12, 2, QColor(0, 0, 0)};
  for (const Case& c :
       {Case{612, true, {grey, black, black}, 2}, Case{630, true, {black, grey, grey}, 1},
        Case{612, false, {grey, grey, grey}, 0}}) {
    d->snap.type_Attirance = c.type;
    d->file.w_Data_Prefs->fl_AttractionName = c.names;
    RecordingGraphics g(nullptr, 400, 300);
    d->Dessine_Ancrage_and_LongCrossHair(g);
    const auto squares = OpsOf(g, "DrawRectangle");
    ASSERT_EQ(squares.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const Square& s = c.squares[i];
      EXPECT_EQ(squares[i]->values,
                (std::vector<double>{px[i] - s.side / 2, 20 - s.side / 2, s.side, s.side}))
          << c.type << " point " << i;
      EXPECT_EQ(squares[i]->state.PenSize, s.pen);
      EXPECT_EQ(squares[i]->state.DrawingColor, s.colour);
    }
    EXPECT_EQ(OpsOf(g, "DrawLine").size(), c.guides) << c.type;
    EXPECT_EQ(g.state().PenSize, 1);
  }
  // 612: a vertical guide through point 1, a horizontal one through point 2.
  d->snap.type_Attirance = 612;
  d->file.w_Data_Prefs->fl_AttractionName = true;
  RecordingGraphics g(nullptr, 400, 300);
  d->Dessine_Ancrage_Alignment(g);
  const auto guides = OpsOf(g, "DrawLine");
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_EQ(guides[0]->values, (std::vector<double>{50, 5, 50, 35}));
  EXPECT_EQ(guides[1]->values, (std::vector<double>{75, 20, 105, 20}));
  // The guide variant that ignores the setting.
  d->file.w_Data_Prefs->fl_AttractionName = false;
  RecordingGraphics h(nullptr, 400, 300);
  d->Dessine_Ancrage_Alignment1(h);
  EXPECT_EQ(OpsOf(h, "DrawLine").size(), 2u);
}

TEST_F(CanvasPaintOverlay, TheSnapCircleTakesTheColourLeftByTheSquares) {
  d->file.w_Data_Prefs->fl_LongCrossHair = false;
  d->snap.FlDes_Ancrage = true;
  d->gesture.Pointer.x = 30;
  d->gesture.Pointer.y = 40;
  RecordingGraphics g(nullptr, 400, 300);
  g.SetColor(QColor(9, 9, 9));
  d->Dessine_Ancrage_and_LongCrossHair(g);
  const auto circles = OpsOf(g, "DrawOval");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->values, (std::vector<double>{26, 36, 8, 8}));
  EXPECT_EQ(circles[0]->state.DrawingColor, QColor(9, 9, 9));
}

TEST_F(CanvasPaintOverlay, TheSnapNameSitsOnAWhiteBoxBesideThePointer) {
  d->file.w_Data_Prefs->fl_AttractionName = true;
  d->gesture.XPre = 200;
  d->gesture.YPre = 100;
  struct Case {
    std::int64_t type;
    QString text;
  };
  for (const Case& c : {Case{4, "Intersection"}, Case{1, "Point"}, Case{617, "Align"}}) {
    d->snap.type_Attirance = c.type;
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    const auto texts = OpsOf(g, "DrawText");
    ASSERT_EQ(texts.size(), 1u) << c.type;
    EXPECT_EQ(texts[0]->text, c.text);
    EXPECT_EQ(texts[0]->values, (std::vector<double>{212, 88}));
    EXPECT_EQ(texts[0]->state.FontSize, 10);
    const auto boxes = OpsOf(g, "FillRectangle");
    ASSERT_FALSE(boxes.empty());
    const auto& box = boxes.back()->values;
    EXPECT_EQ(box[0], 210);
    EXPECT_EQ(box[1], 75);
    EXPECT_EQ(box[3], 14);
    EXPECT_EQ(boxes.back()->state.DrawingColor, QColor(255, 255, 255));
  }
  d->snap.type_Attirance = 0;
  RecordingGraphics g(nullptr, 400, 300);
  renderer->Canvas1_Paint(g);
  EXPECT_TRUE(OpsOf(g, "DrawText").empty());
}

TEST_F(CanvasPaintOverlay, TheMarqueeLabelFollowsTheDragDirection) {
  tools.Set_Tool(Tool::FromNumber(0));
  d->gesture.fl_Draw_Zero = true;
  d->gesture.MMouseDown = 1;
  Objet_Dessin& r = *d->Liste_Objet[0];
  struct Case {
    double pressX, pressY, pointerX, pointerY;
    bool inCut;
    QString text;
    double x, y;  // x: left end, or right end for a leftward drag
  };
  for (const Case& c :
       {Case{20, 10, 100, 50, true, "In", 25, 25}, Case{100, 50, 20, 10, true, "In/Cut", 15, 7},
        Case{100, 50, 20, 10, false, "In", 15, 7}}) {
    // The press set both corners; the drag moved the second one.
    d->gesture.XMDown = c.pressX;
    d->gesture.YMDown = c.pressY;
    r.LPointsX[0] = c.pressX;
    r.LPointsY[0] = c.pressY;
    r.LPointsX[1] = c.pointerX;
    r.LPointsY[1] = c.pointerY;
    d->gesture.XPre = static_cast<std::int64_t>(c.pointerX);
    d->gesture.YPre = static_cast<std::int64_t>(c.pointerY);
    d->file.w_Data_Prefs->fl_Option_InCutted = c.inCut;
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    const auto texts = OpsOf(g, "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.text);
    const double left = texts[0]->values[0];
    if (c.pointerX > c.pressX) {
      EXPECT_EQ(left, c.x);
    } else {
      g.state().FontSize = 10;  // the label's size
      EXPECT_NEAR(left + g.TextWidth(c.text), c.x, 0.5);
    }
    EXPECT_EQ(texts[0]->values[1], c.y);
  }
  // The Option key hides the label; a marquee of no width has none.
  ui->modifiers.option = true;
  {
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    EXPECT_TRUE(OpsOf(g, "DrawText").empty());
  }
  ui->modifiers.option = false;
  r.LPointsX[1] = r.LPointsX[0];
  RecordingGraphics g(nullptr, 400, 300);
  renderer->Canvas1_Paint(g);
  EXPECT_TRUE(OpsOf(g, "DrawText").empty());
  // The marquee keeps its own colour: it is drawn in the marquee colour.
  EXPECT_EQ(r.CLine, 250);
}

TEST_F(CanvasPaintOverlay, TheParallelsPreviewNeverTouchesTheDrawing) {
  AddLine(10, 20, 110, 20);
  AddLine(10, 40, 110, 40);
  AddLine(10, 60, 110, 60);
  const std::vector<Ref<Objet_Dessin>> before = d->Liste_Objet.vec();
  tools.Set_Tool(Tool::FromNumber(2));
  d->Active_Tool().Parallels().Fl_DoObjPara = true;
  Select({1});  // the object being drawn is not the last of the list
  auto copy = Ref<Objet_Line>::make();
  copy->LPointsX[0] = 10, copy->LPointsY[0] = 30, copy->LPointsX[1] = 110, copy->LPointsY[1] = 30;
  copy->Min_Max();
  d->Active_Tool().Parallels().copies.Append(copy);
  RecordingGraphics g(nullptr, 400, 300);
  renderer->Canvas1_Paint(g);
  renderer->Canvas1_Paint(g);
  EXPECT_TRUE(Stroked(g, 10, 30, 110));
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->Liste_Objet.vec(), before);
  EXPECT_EQ(d->NbSelected, 1);

  // Remaking the preview restores the list and the selection exactly, also
  // in the second-object case of a multi-click arc.
  tools.Set_Tool(Tool::ArcCentreRadius);
  d->Active_Tool().Parallels().Fl_DoObjPara = true;
  ClickByClick::At_Work(*d)->polygon = true;
  Select({1, 3});
  d->Update_Preview_Paralleles();
  EXPECT_EQ(d->Liste_Objet.vec(), before);
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->Liste_Selected, (CheckedArray<std::int64_t>{0, 1, 3}));

  // The release takes the copies into the drawing.
  d->Active_Tool().Parallels().copies.Append(copy);
  EXPECT_EQ(d->Adopt_Preview_Paralleles(), 1);
  EXPECT_EQ(d->Dim_Liste, 4);
  EXPECT_EQ(d->Liste_Objet[4], copy);
  EXPECT_TRUE(d->Active_Tool().Parallels().copies.empty());
}

TEST_F(CanvasPaintOverlay, TheParallelsToolsLiveCopiesAreDrawnLive) {
  AddLine(10, 20, 110, 20);
  // A live copy of the parallels tool's drag, kept apart from the list.
  TestSupport::Building(*d)->Add_Line(10, 70, 110, 70, ObjectStyle{.width = 1});
  const Ref<Objet_Dessin> copy = d->Liste_Objet[d->Dim_Liste];
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Truncate(d->Dim_Liste - 1);
  // Each tool chosen holds the copy as its own preview.
  auto strokedNow = [&] {
    if (d->Active_Tool().Parallels().copies.empty())
      d->Active_Tool().Parallels().copies.Append(copy);
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    return Stroked(g, 10, 70, 110);
  };
  EXPECT_FALSE(strokedNow());
  // The rotation tool draws its own preview, never what follows the runs.
  tools.Set_Tool(Tool::Rotate);
  Rotation::At_Work(*d)->step = 2;
  EXPECT_FALSE(strokedNow());
  Rotation::At_Work(*d)->step = 0;
  tools.Set_Tool(Tool::FromNumber(13));
  Module1::g_para_modeStatic = 1;
  EXPECT_TRUE(strokedNow());
  Module1::g_para_modeStatic = 0;
  EXPECT_FALSE(strokedNow());
  d->Active_Tool().Parallels().copies.clear();
}

TEST_F(CanvasPaintOverlay, HoverHighlightsTheWholeInnermostGroupWithTheArrow) {
  d->file.w_Data_Prefs->fl_HighlightObjects = true;
  for (double y : {20.0, 40.0, 60.0}) AddLine(10, y, 110, y);
  for (std::int64_t k : {1, 2}) {
    d->Liste_Objet[k]->isGrouped = true;
    d->Liste_Objet[k]->Num_Group.Append(7);
  }
  d->Liste_Objet[3]->isGrouped = true;
  d->Liste_Objet[3]->Num_Group.Append(8);
  d->snap.Last_Attirant = 1;
  auto highlighted = [&] {
    RecordingGraphics g(nullptr, 400, 300);
    renderer->Canvas1_Paint(g);
    std::vector<double> ys;
    for (const Graphics::Op* op : OpsOf(g, "DrawPath"))
      if (op->state.DrawingColor.alpha() == 128) ys.push_back(op->values[1]);
    return ys;
  };
  tools.Set_Tool(Tool::FromNumber(0));
  EXPECT_EQ(highlighted(), (std::vector<double>{20, 40}));
  tools.Set_Tool(Tool::FromNumber(2));
  EXPECT_EQ(highlighted(), (std::vector<double>{20}));
  // The second object of an intersection snap, only while the first is set.
  d->snap.Last_Attirant2 = 3;
  EXPECT_EQ(highlighted(), (std::vector<double>{20, 60}));
  d->snap.Last_Attirant = 0;
  EXPECT_TRUE(highlighted().empty());
  d->snap.Last_Attirant = 1;
  d->file.w_Data_Prefs->fl_HighlightObjects = false;
  EXPECT_TRUE(highlighted().empty());
}
