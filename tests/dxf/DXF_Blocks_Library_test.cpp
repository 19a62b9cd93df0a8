// Blocks against another DXF library, curves in blocks sampled as in model
// space, extruded and nested insertions, and the strokes blocks that come
// back as textures.
#include "DXF_Blocks_Fixture.h"

// --- Against another DXF library --------------------------------------------------------

namespace {

// Files of blocks written by ezdxf_blocks.py, which CTest runs first (the
// test "dxf_ezdxf_blocks"), with the lines that library makes of each
// insertion; without them the test is skipped.
class EzdxfBlocks : public DxfBlockImport {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("TARNWICK_EZDXF_BLOCKS");
    if (folder.isEmpty()) GTEST_SKIP() << "TARNWICK_EZDXF_BLOCKS is not set: run through CTest";
    DxfBlockImport::SetUp();
  }
  QString folder;
};

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

}  // namespace

TEST_F(EzdxfBlocks, EveryCopyLiesWhereTheOtherLibraryPutsIt) {
  QFile file(QDir(folder).filePath("blocks.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonArray drawings =
      QJsonDocument::fromJson(file.readAll()).object()["drawings"].toArray();
  ASSERT_EQ(drawings.size(), 3);
  for (const QJsonValue& v : drawings) {
    const QJsonObject drawing = v.toObject();
    const QString name = drawing["file"].toString();
    SCOPED_TRACE(name.toStdString());
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QDir(folder).filePath(name)));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    const QJsonArray lines = drawing["lines"].toArray();
    ASSERT_EQ(d->Dim_Liste, lines.size());
    // Each expected line matched by one copy, ends in either order.
    std::vector<bool> used(static_cast<std::size_t>(d->Dim_Liste) + 1, false);
    for (const QJsonValue& l : lines) {
      const QJsonArray p = l.toArray();
      const double x1 = p[0].toDouble(), y1 = -p[1].toDouble();
      const double x2 = p[2].toDouble(), y2 = -p[3].toDouble();
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)]) continue;
        const Ends e = Unshifted(*d->Liste_Objet[j]);
        if ((Near(e.x1, x1) && Near(e.y1, y1) && Near(e.x2, x2) && Near(e.y2, y2)) ||
            (Near(e.x1, x2) && Near(e.y1, y2) && Near(e.x2, x1) && Near(e.y2, y1))) {
          used[static_cast<std::size_t>(j)] = true;
          found = true;
        }
      }
      EXPECT_TRUE(found) << x1 << " " << y1 << " " << x2 << " " << y2;
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}

namespace {

// The largest gap between an ellipse's sampled outline and its curve, at
// the middle of each chord, for an ellipse of semi-axes a, b about (cx, cy)
// along x.
double Chord_Error(const Objet_Dessin& p, double cx, double cy, double a, double b) {
  double worst = 0;
  for (long i = 0; i < p.LPointsX.LastIndex(); ++i) {
    const double mx = (p.LPointsX[i] + p.LPointsX[i + 1]) / 2 - cx;
    const double my = (p.LPointsY[i] + p.LPointsY[i + 1]) / 2 - cy;
    worst = std::max(worst, (1 - std::hypot(mx / a, my / b)) * b);
  }
  return worst;
}

}  // namespace

// An ellipse in a block comes out of its insertion as finely sampled, in
// the drawing, as the same ellipse drawn in model space at the size the
// insertion gives it: in a file whose units are not the drawing's, and
// inserted at a scale, directly or through a block inserted in another.
TEST_F(DxfBlockImport, AnEllipseInABlockIsSampledAsFinelyAsInModelSpace) {
  const struct {
    const char* what;
    int unit;  // the options' unit: metres, or millimetres
    double scale;
    bool nested;  // at 2 inside a block inserted at scale / 2
  } cases[] = {
      {"millimetres", 2, 1, false},
      {"at 10", 0, 10, false},
      {"millimetres at 10", 2, 10, false},
      {"at 2 inside a block at 5", 0, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Semi-axes of 111.8 and 55.9 file units in the block, whole.
    auto ellipse = [](double size) {
      return "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n" + QByteArray::number(111.8 * size, 'g', 17) +
             "\n21\n0\n40\n0.5\n";
    };
    BlockDxf blocks, entities;
    blocks.Block("E").Raw(ellipse(1)).EndBlk();
    const QByteArray scale = QByteArray::number(c.nested ? c.scale / 2 : c.scale, 'g', 17);
    if (c.nested) blocks.Block("F").Insert("E", 0, 0, {{41, "2"}, {42, "2"}}).EndBlk();
    entities.Raw(ellipse(c.scale))
        .Insert(c.nested ? "F" : "E", 3000 * c.scale, 0, {{41, scale}, {42, scale}});
    WDessin* d = ImportInUnit(c.unit, blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 2);
    const double k = Coef_Ech;
    const double a = 111.8 * c.scale / k, b = a / 2;
    double error[2] = {0, 0};
    long points[2] = {0, 0};
    for (std::int64_t i = 1; i <= 2; ++i) {
      const Objet_Dessin& p = *d->Liste_Objet[i];
      ASSERT_NE(dynamic_cast<const Objet_Polygon*>(&p), nullptr);
      const bool inserted = p.Min_x + XoDXF > 1000 * c.scale / k;
      const double cx = (inserted ? 3000 * c.scale / k : 0) - XoDXF;
      error[inserted] = Chord_Error(p, cx, -YoDXF, a, b);
      points[inserted] = p.LPointsX.Count();
    }
    EXPECT_GT(error[0], 0);
    EXPECT_LE(error[1], error[0] * (1 + 1e-6));
    EXPECT_EQ(points[1], points[0]);
    ExpectFinished(*d);
    CloseDrawings();
  }
}

// A spline in a block comes out of its insertion as finely flattened, in
// the drawing, as the same curve drawn in model space at the size the
// insertion gives it: the same vertices, moved to the insertion point, at
// a scale, in a file whose units are not the drawing's, mirrored, and
// through a block inserted in another.
TEST_F(DxfBlockImport, ASplineInABlockIsFlattenedAsFinelyAsInModelSpace) {
  const struct {
    const char* what;
    int unit;  // the options' unit: metres, or millimetres
    double scale;
    bool nested;  // at 2 inside a block inserted at scale / 2
    bool mirrored;
  } cases[] = {
      {"at 100", 0, 100, false, false},
      {"millimetres at 10", 2, 10, false, false},
      {"at -100 along x", 0, 100, false, true},
      {"at 2 inside a block at 50", 0, 100, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A cubic of four control points over 10 file units in the block.
    auto spline = [](double sx, double sy) {
      Dxf f;
      f.Pair(0, "SPLINE").Pair(8, "0").Pair(100, "AcDbSpline").Pair(70, "8").Pair(71, "3");
      f.Pair(72, "8").Pair(73, "4").Pair(74, "0");
      for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "1"}) f.Pair(40, k);
      for (const auto& [x, y] : {std::pair{0.0, 0.0}, {3.0, 10.0}, {7.0, -10.0}, {10.0, 0.0}})
        f.Pair(10, x * sx).Pair(20, y * sy).Pair(30, "0");
      return f.Text();
    };
    BlockDxf blocks, entities;
    blocks.Block("S").Raw(spline(1, 1)).EndBlk();
    const double inner = c.nested ? 2 : 1;
    const QByteArray xs = QByteArray::number((c.mirrored ? -1 : 1) * c.scale / inner, 'g', 17);
    const QByteArray ys = QByteArray::number(c.scale / inner, 'g', 17);
    if (c.nested) blocks.Block("T").Insert("S", 0, 0, {{41, "2"}, {42, "2"}}).EndBlk();
    entities.Raw(spline(c.mirrored ? -c.scale : c.scale, c.scale))
        .Insert(c.nested ? "T" : "S", 3000 * c.scale, 0, {{41, xs}, {42, ys}});
    WDessin* d = ImportInUnit(c.unit, blocks.Text(), entities.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 2);
    const Objet_Dessin* curves[2] = {nullptr, nullptr};
    for (std::int64_t i = 1; i <= 2; ++i) {
      const Objet_Dessin& p = *d->Liste_Objet[i];
      ASSERT_NE(dynamic_cast<const Objet_Polygon*>(&p), nullptr);
      curves[p.Min_x + XoDXF > 1000 * c.scale / Coef_Ech] = &p;
    }
    ASSERT_TRUE(curves[0] && curves[1]);
    const Objet_Dessin &model = *curves[0], &copy = *curves[1];
    EXPECT_GT(model.LPointsX.Count(), 20);
    ASSERT_EQ(copy.LPointsX.Count(), model.LPointsX.Count());
    const double shift = 3000 * c.scale / Coef_Ech, size = 10 * c.scale / Coef_Ech;
    for (long k = 0; k < model.LPointsX.Count(); ++k) {
      EXPECT_NEAR(copy.LPointsX[k] - shift, model.LPointsX[k], size * 1e-9) << k;
      EXPECT_NEAR(copy.LPointsY[k], model.LPointsY[k], size * 1e-9) << k;
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}

namespace {

// A curve another library places from a block: the block's circle (centre,
// radius, and for an arc its angles counter-clockwise) carried by an affine
// map (x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5), and an arc's ends in
// the file.
struct Placed_Curve {
  double cx, cy, r, a0, a1;
  std::array<double, 6> m;
  std::vector<double> ends;
};
struct Placed_File {
  const char* file;
  std::vector<std::array<double, 4>> lines;
  std::vector<Placed_Curve> curves;
};

// The points a copy draws, in file coordinates (Y up).
std::vector<std::pair<double, double>> Drawn_Points(const Ref<Objet_Dessin>& copy) {
  Ref<Objet_Dessin> drawn = copy;
  if (copy.as<Objet_Arc>()) drawn = Geometrie::DoConvertArcToPolygon(copy);
  if (const Ref<Objet_Oval> oval = copy.as<Objet_Oval>()) drawn = oval->Outline();
  std::vector<std::pair<double, double>> points;
  if (!drawn.as<Objet_Polygon>()) return points;
  for (long k = 0; k < drawn->LPointsX.Count(); ++k)
    points.emplace_back(drawn->LPointsX[k] + XoDXF, -(drawn->LPointsY[k] + YoDXF));
  return points;
}

// Whether every point lies on the curve (taken back through its map onto
// the block's circle, within its angles), the points follow it closely,
// and an arc's drawing runs from one of its ends to the other.
bool On_The_Curve(const std::vector<std::pair<double, double>>& points, const Placed_Curve& c) {
  if (points.size() < 8) return false;
  const auto& m = c.m;
  const double det = m[0] * m[4] - m[1] * m[3];
  const double sweep =
      std::fmod(c.a1 - c.a0 + 720, 360) == 0 ? 360 : std::fmod(c.a1 - c.a0 + 720, 360);
  std::vector<double> past;
  for (const auto& [fx, fy] : points) {
    const double x = fx - m[2], y = fy - m[5];
    const double u = (m[4] * x - m[1] * y) / det - c.cx;
    const double v = (-m[3] * x + m[0] * y) / det - c.cy;
    if (std::abs(std::hypot(u, v) - c.r) > 1e-6 * c.r) return false;
    const double a = std::fmod(std::atan2(v, u) * 57.29577951308232 - c.a0 + 720, 360);
    if (sweep < 360 && a > sweep + 1e-6 && a < 360 - 1e-6) return false;
    past.push_back(a);
  }
  for (std::size_t k = 0; k + 1 < past.size(); ++k) {
    const double step = std::abs(past[k + 1] - past[k]);
    if (std::min(step, 360 - step) > 12) return false;
  }
  if (c.ends.empty()) return true;
  const auto at = [&](std::size_t k, double x, double y) {
    return std::hypot(points[k].first - x, points[k].second - y) < 1e-6;
  };
  const std::size_t last = points.size() - 1;
  return (at(0, c.ends[0], c.ends[1]) && at(last, c.ends[2], c.ends[3])) ||
         (at(0, c.ends[2], c.ends[3]) && at(last, c.ends[0], c.ends[1]));
}

}  // namespace

// Files written by another library (tests/dxf/ezdxf_placed_blocks.py) and
// where its matrices put each copy: insertions seen from below (extrusion
// z -1), turned, scaled and in grids, mirror themselves whole; blocks turned
// inside mirrored, unequally scaled and turned ones, with their own grids,
// land where the two placements composed put them, a circle sheared into
// an ellipse turned or a polygon along it, an arc into an arc of it.
TEST_F(DxfBlockImport, ExtrudedAndNestedInsertionsLandWhereTheOtherLibrarysMatricesPutThem) {
  const Placed_File files[] = {
      {"extruded.dxf",
       {{-40, 20, -43, 23.3},
        {-10, -5, -9.298076211353, 2.215767664977},
        {20, 30, 15.543690508648, 29.823065782609},
        {12.286548683762, 20.807466682572, 7.830239192409, 20.630532465181},
        {13.105600011929, 35.785088487179, 8.649290520577, 35.608154269788},
        {5.392148695691, 26.592555169751, 0.935839204338, 26.41562095236},
        {4.99998150005, 7.999984000064, 1.999976400069, 11.29997740009},
        {2.184629372185, 6.956533394626, 0.458088718034, 11.260290739367},
        {4.199992814559, 12.578347956337, 2.473452160408, 16.882105301078}},
       {{2,
         1,
         1.5,
         20,
         160,
         {-1, 0, -39, 0, 1, 19.5},
         {-42.409538931179, 21.013030214989, -39.590461068821, 21.013030214989}},
        {-1, 2, 0.8, 0, 360, {-1, 0, -39, 0, 1, 19.5}, {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.866025403784, 1, -9.633974596216, 0.5, 1.732050807569, -6.366025403784},
         {-11.07369171082, -2.040610732448, -8.632298666772, -3.450149663627}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.866025403784, 1, -9.633974596216, 0.5, 1.732050807569, -6.366025403784},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 21.025809831246, -0.766044443119, 0.642787609687,
          30.444650638276},
         {17.675152063077, 28.805349361724, 19.487220383742, 30.964888292903}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 21.025809831246, -0.766044443119, 0.642787609687,
          30.444650638276},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 13.312358515008, -0.766044443119, 0.642787609687,
          21.252117320848},
         {9.961700746839, 19.612816044297, 11.773769067504, 21.772354975475}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 13.312358515008, -0.766044443119, 0.642787609687,
          21.252117320848},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 14.131409843175, -0.766044443119, 0.642787609687,
          36.229739125455},
         {10.780752075007, 34.590437848903, 12.592820395672, 36.749976780082}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 14.131409843175, -0.766044443119, 0.642787609687,
          36.229739125455},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.642787609687, -0.766044443119, 6.417958526937, -0.766044443119, 0.642787609687,
          27.037205808027},
         {3.067300758768, 25.397904531475, 4.879369079433, 27.557443462654}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.642787609687, -0.766044443119, 6.417958526937, -0.766044443119, 0.642787609687,
          27.037205808027},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-0.9999995, -1.999994e-06, 5.999982000047, 0, 0.999998000008, 7.49998500006},
         {2.590441747585, 9.013012189, 5.409518200405, 9.013012189}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-0.9999995, -1.999994e-06, 5.999982000047, 0, 0.999998000008, 7.49998500006},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {0.403072688475, -0.889623854417, 2.226368610918, 1.124362912342, 0.282020790217,
          5.691160087176},
         {2.254632862661, 9.951425186433, 1.118339569661, 6.781758590993}},
        {-1,
         2,
         0.8,
         0,
         360,
         {0.403072688475, -0.889623854417, 2.226368610918, 1.124362912342, 0.282020790217,
          5.691160087176},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {0.403072688475, -0.889623854417, 4.241732053292, 1.124362912342, 0.282020790217,
          11.312974648887},
         {4.269996305035, 15.573239748143, 3.133703012035, 12.403573152704}},
        {-1,
         2,
         0.8,
         0,
         360,
         {0.403072688475, -0.889623854417, 4.241732053292, 1.124362912342, 0.282020790217,
          11.312974648887},
         {}}}},
      {"nested_mirrored.dxf",
       {{45, 25, 48.3, 28},
        {54, 22, 51.260216920679, 25.932694836657},
        {-16.710739512227, 35.16310474704, -20.156661336224, 26.935977497332},
        {-35.55998924933, 32.993822757928, -27.269758458521, 28.181123573985}},
       {{2,
         1,
         1.5,
         20,
         160,
         {0, 1, 44.5, 1, 0, 24},
         {46.013030214989, 27.409538931179, 46.013030214989, 24.590461068821}},
        {-1, 2, 0.8, 0, 360, {0, 1, 44.5, 1, 0, 24}, {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.228728066433, 0.286788218176, 55.085333957346, 0.860364654527, 0.409576022144,
          20.934847334401},
         {51.329857018411, 24.487995015859, 54.793737109351, 22.062560064728}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.228728066433, 0.286788218176, 55.085333957346, 0.860364654527, 0.409576022144,
          20.934847334401},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {0.845236523481, -1.812615574073, -16.649668248671, -1.812615574073, -0.845236523481,
          37.398338582854},
         {-16.510343547539, 29.939286816951, -18.893131119341, 35.049191254786}},
        {-1,
         2,
         0.8,
         0,
         360,
         {0.845236523481, -1.812615574073, -16.649668248671, -1.812615574073, -0.845236523481,
          37.398338582854},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {2.954423259037, -0.173648177667, -38.427588419534, -0.520944533001, -0.984807753012,
          34.007171167435},
         {-28.617102238256, 30.740946614921, -36.945851443841, 32.20952981542}},
        {-1,
         2,
         0.8,
         0,
         360,
         {2.954423259037, -0.173648177667, -38.427588419534, -0.520944533001, -0.984807753012,
          34.007171167435},
         {}}}},
      {"nested_unequal.dxf",
       {{60, 22.5, 53.4, 24},
        {42, 21, 43.896152422707, 23.178941916244},
        {44, 22.7, 39.237231454528, 21.191675952824},
        {-13.472036360893, -51.723271401648, -16.729178185779, -42.707672301612},
        {-0.792547885643, -52.83258290254, -9.922397594935, -43.426996463329},
        {-8.115025947565, -45.661717192413, -0.473587705001, -51.063652416569}},
       {{2,
         1,
         1.5,
         20,
         160,
         {0, -2, 61, 0.5, 0, 22},
         {57.973939570023, 23.704769465589, 57.973939570023, 22.295230534411}},
        {-1, 2, 0.8, 0, 360, {0, -2, 61, 0.5, 0, 22}, {}},
        {2,
         1,
         1.5,
         20,
         160,
         {1.732050807569, -1, 40.767949192431, 0.25, 0.433012701892, 20.533493649054},
         {45.160413636628, 22.041039683285, 40.277627548532, 21.336270217696}},
        {-1,
         2,
         0.8,
         0,
         360,
         {1.732050807569, -1, 40.767949192431, 0.25, 0.433012701892, 20.533493649054},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.969615506024, 0.347296355334, 45.795967328357, -0.069459271067, -0.393923101205,
          22.966420821669},
         {39.605956460289, 22.133579178331, 45.158455930679, 22.329390271731}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.969615506024, 0.347296355334, 45.795967328357, -0.069459271067, -0.393923101205,
          22.966420821669},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.92836282906, 0.766044443119, -11.926695753393, 2.298133329357, 0.642787609687,
          -54.342798535848},
         {-17.342475504047, -45.53466640509, -11.906270542051, -52.013283198627}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.92836282906, 0.766044443119, -11.926695753393, 2.298133329357, 0.642787609687,
          -54.342798535848},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {-1.627595362699, -1.28698897612, 1.478541965115, 0.592396265452, 2.31163564935,
          -54.580796992667},
         {-6.018060995439, -49.063424279412, -1.429742939578, -50.733435477091}},
        {-1,
         2,
         0.8,
         0,
         360,
         {-1.627595362699, -1.28698897612, 1.478541965115, 0.592396265452, 2.31163564935,
          -54.580796992667},
         {}},
        {2,
         1,
         1.5,
         20,
         160,
         {1.022291859653, 1.386231110183, -9.83043336231, 0.313768889817, -1.922194513214,
          -45.014388825623},
         {-4.247479913131, -46.852919957978, -7.129400263547, -47.737458889157}},
        {-1,
         2,
         0.8,
         0,
         360,
         {1.022291859653, 1.386231110183, -9.83043336231, 0.313768889817, -1.922194513214,
          -45.014388825623},
         {}}}},
      {"nested_grid.dxf",
       {{102, 51, 103.537365098246, 52.623732907437},
        {106.69846310393, 52.710100716628, 108.235828202176, 54.333833624066},
        {111.396926207859, 54.420201433257, 112.934291306105, 56.043934340694},
        {100.631919426697, 54.758770483144, 102.169284524943, 56.382503390581},
        {105.330382530627, 56.468871199772, 106.867747628873, 58.092604107209},
        {110.028845634556, 58.1789719164, 111.566210732803, 59.802704823838},
        {-2, 4, -5.247465814874, 7.074730196492},
        {-5.420201433257, 13.396926207859, -8.667667248131, 16.471656404351},
        {-8.840402866513, 22.793852415718, -12.087868681388, 25.86858261221},
        {-9.517540966287, 1.263838853395, -12.765006781162, 4.338569049887},
        {-12.937742399544, 10.660765061254, -16.185208214418, 13.735495257746},
        {-16.357943832801, 20.057691269113, -19.605409647675, 23.132421465605},
        {-2, 54, -5.247465814874, 57.074730196492},
        {-5.420201433257, 63.396926207859, -8.667667248131, 66.471656404351},
        {-8.840402866513, 72.793852415718, -12.087868681388, 75.86858261221},
        {-9.517540966287, 51.263838853395, -12.765006781162, 54.338569049887},
        {-12.937742399544, 60.660765061254, -16.185208214418, 63.735495257746},
        {-16.357943832801, 70.057691269113, -19.605409647675, 73.132421465605},
        {-42, 4, -45.247465814874, 7.074730196492},
        {-45.420201433257, 13.396926207859, -48.667667248131, 16.471656404351},
        {-48.840402866513, 22.793852415718, -52.087868681388, 25.86858261221},
        {-49.517540966287, 1.263838853395, -52.765006781162, 4.338569049887},
        {-52.937742399544, 10.660765061254, -56.185208214418, 13.735495257746},
        {-56.357943832801, 20.057691269113, -59.605409647675, 23.132421465605},
        {-42, 54, -45.247465814874, 57.074730196492},
        {-45.420201433257, 63.396926207859, -48.667667248131, 66.471656404351},
        {-48.840402866513, 72.793852415718, -52.087868681388, 75.86858261221},
        {-49.517540966287, 51.263838853395, -52.765006781162, 54.338569049887},
        {-52.937742399544, 60.660765061254, -56.185208214418, 63.735495257746},
        {-56.357943832801, 70.057691269113, -59.605409647675, 73.132421465605}},
       {}},
  };
  for (const Placed_File& f : files) {
    SCOPED_TRACE(f.file);
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(QStringLiteral(TARNWICK_FIXTURES "/dxf/blocks/") + f.file));
    WDessin* d = Module1::FDessin;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Coef_Ech, 1);
    ASSERT_EQ(d->Dim_Liste, static_cast<std::int64_t>(f.lines.size() + f.curves.size()));
    std::vector<bool> used(static_cast<std::size_t>(d->Dim_Liste) + 1, false);
    for (const auto& l : f.lines) {
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)] || !d->Liste_Objet[j].as<Objet_Line>()) continue;
        const Ends e = Unshifted(*d->Liste_Objet[j]);
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        if ((near(e.x1, l[0]) && near(-e.y1, l[1]) && near(e.x2, l[2]) && near(-e.y2, l[3])) ||
            (near(e.x1, l[2]) && near(-e.y1, l[3]) && near(e.x2, l[0]) && near(-e.y2, l[1])))
          used[static_cast<std::size_t>(j)] = found = true;
      }
      EXPECT_TRUE(found) << l[0] << " " << l[1] << " " << l[2] << " " << l[3];
    }
    for (const Placed_Curve& c : f.curves) {
      bool found = false;
      for (std::int64_t j = 1; j <= d->Dim_Liste && !found; ++j) {
        if (used[static_cast<std::size_t>(j)] || d->Liste_Objet[j].as<Objet_Line>()) continue;
        if (On_The_Curve(Drawn_Points(d->Liste_Objet[j]), c))
          used[static_cast<std::size_t>(j)] = found = true;
      }
      EXPECT_TRUE(found) << c.cx << " " << c.cy << " " << c.r << " map " << c.m[0] << " " << c.m[1]
                         << " " << c.m[2] << " " << c.m[3] << " " << c.m[4] << " " << c.m[5];
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

// A block holding a grid insertion gives every cell of that grid, in every
// cell of its own; the copies are counted before they are made, and what a
// bound leaves out of a grid nested four deep (10^16 copies) is told.
TEST_F(DxfBlockImport, ANestedGridGivesEachOfItsCellsAndWhatABoundLeavesOutIsTold) {
  const TestSupport::ScopedLocale english("en_US");  // counts with their thousands
  BlockDxf blocks;
  blocks.Block("B0").BLine(0, 0, 1, 0.5).EndBlk();
  blocks.Block("B1").Insert("B0", 2, 3, {{70, "10"}, {71, "10"}, {44, "5"}, {45, "4"}}).EndBlk();
  for (int level = 2; level <= 4; ++level) {
    const QByteArray inner = "D" + QByteArray::number(level - 1);
    blocks.Block("D" + QByteArray::number(level))
        .Insert(inner, 0, 0, {{70, "100"}, {71, "100"}, {44, "1"}, {45, "1"}})
        .EndBlk();
  }
  blocks.Block("D1").Insert("B0", 0, 0, {{70, "100"}, {71, "100"}, {44, "1"}, {45, "1"}}).EndBlk();
  const struct {
    QByteArray entities;
    std::int64_t copies;
  } cases[] = {
      {BlockDxf().Insert("B1", 100, 50).Text(), 100},
      {BlockDxf().Insert("B1", 0, 0, {{70, "10"}, {71, "10"}, {44, "100"}, {45, "100"}}).Text(),
       10000},
  };
  for (const auto& c : cases) {
    WDessin* d = Import(blocks.Text(), c.entities);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, c.copies);
    // Every cell at its own place.
    QSet<QPair<qint64, qint64>> places;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      const Ends e = Unshifted(*d->Liste_Objet[i]);
      places.insert({std::llround(e.x1 * 1000), std::llround(e.y1 * 1000)});
    }
    EXPECT_EQ(places.size(), c.copies);
    ExpectFinished(*d);
    CloseDrawings();
  }
  // The first insertion's cells: B0's line at (2, 3) of B1, 5 apart along
  // x and 4 along y, from (100, 50).
  {
    WDessin* d = Import(blocks.Text(), cases[0].entities);
    ASSERT_NE(d, nullptr);
    const Ends last = Unshifted(*d->Liste_Objet[d->Dim_Liste]);
    EXPECT_NEAR(last.x1, 102 + 45, 1e-9);
    EXPECT_NEAR(last.y1, -(53 + 36), 1e-9);
    CloseDrawings();
  }
  duringOptions = [] { g_state.Max_Copy_Points = 20000; };
  services->messages.clear();
  WDessin* d = Import(blocks.Text(), BlockDxf().Insert("D4", 0, 0).Text());
  ASSERT_NE(d, nullptr);
  EXPECT_GE(d->Dim_Liste, 9999);
  EXPECT_LE(d->Dim_Liste, 10001);
  EXPECT_EQ(Count(QString("Insertions of blocks cut at the limit of 20,000 points the copies of "
                          "blocks hold between them:\r    \"D4\" at (0, 0): "
                          "10,000,000,000,000,000 copies, %1 left out")
                      .arg(QLocale().toString(qint64(10000000000000000LL) - d->Dim_Liste))),
            1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

// The export writes a texture's or a hatch's strokes as the lines of a block
// "Texture<n>" and one insertion of it. Another program that opens and saves
// the file keeps the block and its insertion, its lines without owner or z
// (tests/fixtures/dxf/librecad_saved_hatch.dxf, of the shape LibreCAD's save
// writes): the hatch comes back as one texture, in its place and colour,
// beside its boundary.
TEST_F(DxfBlockImport, AStrokesBlockKeptByAnotherProgramsSaveComesBackAsOneTexture) {
  Module1::FDessin = nullptr;
  ASSERT_TRUE(
      Module1::Do_OpenFile(QStringLiteral(TARNWICK_FIXTURES "/dxf/librecad_saved_hatch.dxf")));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(KindsOf(*d), "Polygon Texture");
  const auto& boundary = *d->Liste_Objet[1];
  const auto* t = dynamic_cast<const Objet_Texture*>(d->Liste_Objet[2].get());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Tabx.Count(), 8);
  ASSERT_EQ(t->Taby.Count(), 8);
  // The strokes' ends lie on the boundary, the first stroke across its
  // lower left corner at 2 from it.
  for (long k = 0; k < 8; ++k) {
    EXPECT_GE(t->Tabx[k], boundary.Min_x - 1e-9) << k;
    EXPECT_LE(t->Tabx[k], boundary.Max_x + 1e-9) << k;
    EXPECT_GE(t->Taby[k], boundary.Min_y - 1e-9) << k;
    EXPECT_LE(t->Taby[k], boundary.Max_y + 1e-9) << k;
  }
  EXPECT_NEAR(t->Tabx[0] - boundary.Min_x, 0, 1e-9);
  EXPECT_NEAR(t->Taby[0] - boundary.Max_y, -2 / Coef_Ech, 1e-9);
  // Coloured as a line of the same colour is.
  WDessin* plain = Import("", BlockDxf().Line("0", 0, 0, 1, 0, {{62, "3"}}).Text());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(t->CLine, plain->Liste_Objet[1]->CLine);
  EXPECT_GT(t->Ep_Trait, 0);
  ExpectFinished(*d);
}

// A hatched rectangle exported and opened again: its boundary and its
// hatch, the hatch one texture of all its strokes.
TEST_F(DxfBlockImport, AHatchExportedComesBackAsItsBoundaryAndOneTexture) {
  WDessin* d = Import("", BlockDxf().Text());
  ASSERT_NE(d, nullptr);
  auto r = Objet_Dessin::Make<Objet_Rect>();
  r->LPointsX = CheckedArray<double>({10.0, 50.0});
  r->LPointsY = CheckedArray<double>({20.0, 40.0});
  TestSupport::Building(*d)->Add_StoredObject(r, ObjectStyle{.width = 1, .lineColour = 3});
  r->Min_Max();
  r->Affecte_Hatch(45, 3, 0, 0, 0, 0, 0.25);
  ASSERT_TRUE(r->FillStrokes());
  const long strokeEnds = r->FillStrokes()->Tabx.Count();
  ASSERT_GT(strokeEnds, 4);
  const QString saved = dir.filePath("hatched.dxf");
  ASSERT_TRUE(DXF_Write_File(*d, saved));
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(saved));
  WDessin* back = Module1::FDessin;
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(KindsOf(*back), "Polygon Texture");
  const auto* t = dynamic_cast<const Objet_Texture*>(back->Liste_Objet[2].get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Tabx.Count(), strokeEnds);
  const Objet_Dessin& boundary = *back->Liste_Objet[1];
  EXPECT_GE(t->Min_x, boundary.Min_x - 1e-6);
  EXPECT_LE(t->Max_x, boundary.Max_x + 1e-6);
  EXPECT_GE(t->Min_y, boundary.Min_y - 1e-6);
  EXPECT_LE(t->Max_y, boundary.Max_y + 1e-6);
  ExpectFinished(*back);
}

// Only a block of that name holding lines alone, all drawn alike, is taken
// for strokes; any other block keeps its objects as they are.
TEST_F(DxfBlockImport, OnlyAStrokesBlockOfAlikeLinesBecomesOneTexture) {
  const struct {
    const char* name;
    QByteArray block;
    std::function<void(BlockDxf&)> content;
    std::string kinds;
  } cases[] = {
      {"the export's block", "Texture3", [](BlockDxf& b) { b.BLine(0, 0, 1, 1).BLine(1, 0, 2, 1); },
       "Texture"},
      {"names without case", "TEXTURE12", [](BlockDxf& b) { b.BLine(0, 0, 1, 1); }, "Texture"},
      {"another name", "Hatch1", [](BlockDxf& b) { b.BLine(0, 0, 1, 1).BLine(1, 0, 2, 1); },
       "Line Line"},
      {"a name that goes on", "Texture1a", [](BlockDxf& b) { b.BLine(0, 0, 1, 1); }, "Line"},
      {"lines of two colours", "Texture1",
       [](BlockDxf& b) {
         b.BLine(0, 0, 1, 1, {{62, "3"}}).BLine(1, 0, 2, 1, {{62, "5"}});
       },
       "Line Line"},
      {"lines on two layers", "Texture1",
       [](BlockDxf& b) { b.BLine(0, 0, 1, 1).Raw("0\nLINE\n8\nA\n10\n1\n20\n0\n11\n2\n21\n1\n"); },
       "Line Line"},
      {"a circle beside the lines", "Texture1",
       [](BlockDxf& b) { b.BLine(0, 0, 1, 1).Raw("0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n1\n"); },
       "Line Oval"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlockDxf blocks;
    blocks.Block(c.block);
    c.content(blocks);
    WDessin* d = Import(blocks.EndBlk().Text(), BlockDxf().Insert(c.block, 10, 20).Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(KindsOf(*d), c.kinds);
    if (const auto* t = dynamic_cast<const Objet_Texture*>(d->Liste_Objet[1].get())) {
      // Placed by the insertion, as the lines would be.
      EXPECT_NEAR(t->Tabx[0] + XoDXF, 10, 1e-9);
      EXPECT_NEAR(t->Taby[0] + YoDXF, -20, 1e-9);
      EXPECT_NEAR(t->Tabx[1] + XoDXF, 11, 1e-9);
      EXPECT_NEAR(t->Taby[1] + YoDXF, -21, 1e-9);
    }
    ExpectFinished(*d);
    CloseDrawings();
  }
}
