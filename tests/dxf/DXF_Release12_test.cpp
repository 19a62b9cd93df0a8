// The import's own Release 12 conversion of SPLINE and pattern HATCH,
// against ezdxf's evaluation and hatching of the same entities (the
// reference files of tests/fixtures/dxf/release12/, made by
// tests/dxf/ezdxf_release12.py), its bounds on bad and costly input, and
// the readers taking its output.
#include "dxf/DXF_Release12.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Texture.h"

namespace {

using DXF_Release12::Fault;
using DXF_Release12::Limits;
using DXF_Release12::P2;
using DXF_Release12::Stroke;

QByteArray ReadFixture(const QString& name) {
  QFile f(QStringLiteral(TARNWICK_FIXTURES "/dxf/release12/") + name);
  if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing " << name.toStdString();
  return f.readAll();
}

// The one entity of a reference file: its pairs from its "0" on.
QByteArray EntityOf(const QString& name) {
  const QByteArray text = ReadFixture(name + ".dxf");
  const qsizetype from = text.indexOf("ENTITIES\n") + 9;
  const qsizetype to = text.lastIndexOf("0\nENDSEC\n");
  return text.mid(from, to - from);
}

std::vector<std::vector<double>> RowsOf(const QString& name) {
  std::vector<std::vector<double>> rows;
  for (const QByteArray& line : ReadFixture(name + ".txt").split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    std::vector<double> row;
    for (const QByteArray& v : line.split(' ')) row.push_back(v.toDouble());
    rows.push_back(row);
  }
  return rows;
}

double ToSegment(P2 p, P2 a, P2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double t =
      len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(a.x + dx * t - p.x, a.y + dy * t - p.y);
}

double ToPolyline(P2 p, const std::vector<P2>& line) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k + 1 < line.size(); ++k)
    best = std::min(best, ToSegment(p, line[k], line[k + 1]));
  return best;
}

TEST(DxfRelease12Spline, EachCurveLiesWithinTheToleranceOfEzdxfsEvaluation) {
  for (const char* name : {"spline_degree1", "spline_degree2", "spline_degree3", "spline_degree4",
                           "spline_degree5", "spline_rational", "spline_closed",
                           "spline_closed_rational", "spline_fit", "spline_fit_tangents"}) {
    SCOPED_TRACE(name);
    const Limits limits;
    Fault fault = Fault::None;
    const std::vector<P2> ours =
        DXF_Release12::Flatten_Spline(DXF_Release12::Read_Spline(EntityOf(name)), limits, fault);
    EXPECT_EQ(fault, Fault::None);
    ASSERT_GE(ours.size(), 2u);
    std::vector<P2> ref;
    for (const auto& r : RowsOf(name)) ref.push_back(P2{r[0], r[1]});
    ASSERT_GT(ref.size(), 100u);
    // Every point of the curve is near the polyline, and the polyline's
    // vertices are on the curve (the reference's dense chords stray far
    // less than the tolerance).
    double worst = 0;
    for (const P2& p : ref) worst = std::max(worst, ToPolyline(p, ours));
    EXPECT_LE(worst, limits.tolerance * 1.0001);
    double off = 0;
    for (const P2& p : ours) off = std::max(off, ToPolyline(p, ref));
    EXPECT_LE(off, limits.tolerance * 0.5);
    EXPECT_NEAR(ours.front().x, ref.front().x, 1e-9);
    EXPECT_NEAR(ours.back().y, ref.back().y, 1e-9);
    // No more vertices than the tolerance needs.
    EXPECT_LT(ours.size(), 2000u);
  }
}

TEST(DxfRelease12Spline, BadDataMakesNothingAndCostlyDataStaysBounded) {
  const QByteArray head = "0\nSPLINE\n8\n0\n100\nAcDbSpline\n70\n8\n";
  const QByteArray points = "10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n";
  const struct {
    const char* what;
    QByteArray pairs;
  } bad[] = {
      {"knots going down",
       "71\n3\n40\n0\n40\n0\n40\n0\n40\n1\n40\n0.5\n40\n1\n40\n1\n40\n1\n" + points},
      {"a zero weight", "71\n3\n" + points + "41\n1\n41\n0\n41\n1\n41\n1\n"},
      {"a negative weight", "71\n3\n" + points + "41\n1\n41\n-2\n41\n1\n41\n1\n"},
      {"fewer weights than points", "71\n3\n" + points + "41\n1\n41\n2\n"},
      {"degree 0", "71\n0\n" + points},
      {"more degree than points allow", "71\n5\n" + points},
      {"knots not matching the points", "71\n3\n40\n0\n40\n0\n40\n1\n40\n1\n" + points},
      {"an announced count that is not the file's", "71\n3\n73\n9\n" + points},
      {"a huge announced count", "71\n3\n72\n999999999999\n73\n4\n" + points},
      {"all knots equal",
       "71\n3\n40\n1\n40\n1\n40\n1\n40\n1\n40\n1\n40\n1\n40\n1\n40\n1\n" + points},
      {"coordinates that overflow",
       "71\n3\n10\n1e308\n20\n0\n10\n-1e308\n20\n0\n10\n1e308\n20\n0\n10\n-1e308\n20\n0\n"},
      {"one fit point", "71\n3\n11\n1\n21\n1\n"},
      {"no points at all", "71\n3\n"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    const DXF_Release12::Converted out = DXF_Release12::Convert(head + c.pairs, Limits{});
    EXPECT_EQ(out.fault, Fault::BadSpline);
    EXPECT_EQ(out.made, 0u);
    EXPECT_FALSE(out.r12.contains("POLYLINE"));
  }
  // A curve that would need more vertices than allowed gets no more, with
  // a looser tolerance.
  Limits few;
  few.maxVertices = 20;
  few.tolerance = 1e-9;
  Fault fault = Fault::None;
  const std::vector<P2> capped = DXF_Release12::Flatten_Spline(
      DXF_Release12::Read_Spline(EntityOf("spline_degree3")), few, fault);
  EXPECT_EQ(fault, Fault::None);
  EXPECT_LE(capped.size(), 20u);
  EXPECT_GE(capped.size(), 2u);
}

TEST(DxfRelease12Spline, APeriodicSplineGivenByOnePeriodOfKnotsIsTheWrappedCurve) {
  // Eight points round an ellipse; one period of uniform knots (count + 1
  // of them), or the same curve with its first three points repeated and
  // the knots extended.
  DXF_Release12::SplineData period, wrapped;
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979323846 / 4;
    period.control.push_back(P2{30 * std::cos(a), 20 * std::sin(a)});
  }
  period.degree = wrapped.degree = 3;
  period.flags = 2;
  for (int k = 0; k <= 8; ++k) period.knots.push_back(k);
  wrapped.control = period.control;
  for (int k = 0; k < 3; ++k)
    wrapped.control.push_back(period.control[static_cast<std::size_t>(k)]);
  for (int k = -3; k <= 11; ++k) wrapped.knots.push_back(k);
  Fault fault = Fault::None;
  const std::vector<P2> a = DXF_Release12::Flatten_Spline(period, Limits{}, fault);
  EXPECT_EQ(fault, Fault::None);
  const std::vector<P2> b = DXF_Release12::Flatten_Spline(wrapped, Limits{}, fault);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 8u);
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_NEAR(a[k].x, b[k].x, 1e-9);
    EXPECT_NEAR(a[k].y, b[k].y, 1e-9);
  }
  // It closes on itself.
  EXPECT_NEAR(a.front().x, a.back().x, 1e-9);
  EXPECT_NEAR(a.front().y, a.back().y, 1e-9);
}

// Our strokes and ezdxf's, as sets: each of its strokes matched by one of
// ours with both ends within tol.
void ExpectSameStrokes(const std::vector<Stroke>& ours, const std::vector<std::vector<double>>& ref,
                       double tol) {
  EXPECT_EQ(ours.size(), ref.size());
  std::vector<bool> used(ours.size(), false);
  std::size_t unmatched = 0;
  for (const auto& r : ref) {
    bool found = false;
    for (std::size_t k = 0; k < ours.size() && !found; ++k) {
      if (used[k]) continue;
      const Stroke& s = ours[k];
      if (std::fabs(s.a.x - r[0]) <= tol && std::fabs(s.a.y - r[1]) <= tol &&
          std::fabs(s.b.x - r[2]) <= tol && std::fabs(s.b.y - r[3]) <= tol)
        used[k] = found = true;
    }
    if (!found && ++unmatched <= 3)
      ADD_FAILURE() << "no stroke " << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
  }
  EXPECT_EQ(unmatched, 0u);
}

TEST(DxfRelease12Hatch, PatternStrokesAreEzdxfsHatching) {
  const struct {
    const char* name;
    double tol;
  } cases[] = {
      {"hatch_one_line", 1e-6},
      {"hatch_islands", 1e-6},
      {"hatch_edges", 1e-6},
      // A flattened circle: the strokes' ends move by the flattening.
      {"hatch_arc", 0.02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Limits limits;
    Fault fault = Fault::None;
    const DXF_Release12::HatchData h = DXF_Release12::Read_Hatch(EntityOf(c.name), limits, fault);
    ASSERT_EQ(fault, Fault::None);
    ASSERT_FALSE(h.pattern.empty());
    ExpectSameStrokes(DXF_Release12::Hatch_Strokes(h, limits, fault), RowsOf(c.name), c.tol);
    EXPECT_EQ(fault, Fault::None);
  }
}

QByteArray R12Hatch(const QByteArray& boundary, const QByteArray& pattern,
                    const QByteArray& style = "0") {
  return "0\nHATCH\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n"
         "2\nANSI31\n70\n0\n71\n0\n" +
         boundary + "75\n" + style + "\n76\n1\n52\n0\n41\n1\n77\n0\n" + pattern + "98\n0\n";
}

const QByteArray kAnsi31 = "78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.1\n46\n0.1\n79\n0\n";

QByteArray EdgeSquare(double gap) {
  return "91\n1\n92\n1\n93\n4\n"
         "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n"
         "72\n1\n10\n10\n20\n10\n11\n0\n21\n10\n72\n1\n10\n0\n20\n10\n11\n0\n21\n" +
         QByteArray::number(gap) + "\n97\n0\n";
}

// A square polyline path from (x0, y0) to (x1, y1) with its flags.
QByteArray SquarePath(double x0, double y0, double x1, double y1, int flags) {
  QByteArray p = "92\n" + QByteArray::number(flags) + "\n72\n0\n73\n1\n93\n4\n";
  for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
    p += "10\n" + QByteArray::number(x) + "\n20\n" + QByteArray::number(y) + "\n";
  return p + "97\n0\n";
}

// A square of 40 with an island of 20 and, in the island, one of 4, under
// ANSI31 at its metric spacing: style 0 hatches by turns inward, style 1
// the outer area up to the first island, style 2 the whole outer square,
// whatever order the loops come in (ezdxf makes 27, 26 and 17 strokes).
TEST(DxfRelease12Hatch, TheStyleTellsWhichIslandsAreLeftEmpty) {
  const double d = 3.175 / std::sqrt(2.0);
  const QByteArray ansi31 = "78\n1\n53\n45\n43\n0\n44\n0\n45\n" + QByteArray::number(-d, 'g', 17) +
                            "\n46\n" + QByteArray::number(d, 'g', 17) + "\n79\n0\n";
  const QByteArray outer = SquarePath(0, 0, 40, 40, 3), island = SquarePath(10, 10, 30, 30, 18),
                   inner = SquarePath(18, 18, 22, 22, 2);
  const struct {
    const char* style;
    QByteArray loops;
    std::size_t strokes;
  } cases[] = {
      {"0", outer + island + inner, 27}, {"1", outer + island + inner, 26},
      {"2", outer + island + inner, 17}, {"1", inner + island + outer, 26},
      {"2", inner + island + outer, 17}, {"0", outer + island, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("style ") + c.style);
    const Limits limits;
    Fault fault = Fault::None;
    const DXF_Release12::HatchData h = DXF_Release12::Read_Hatch(
        R12Hatch("91\n" + QByteArray::number(c.loops.count("92\n")) + "\n" + c.loops, ansi31,
                 c.style),
        limits, fault);
    ASSERT_EQ(fault, Fault::None);
    const std::vector<Stroke> strokes = DXF_Release12::Hatch_Strokes(h, limits, fault);
    EXPECT_EQ(fault, Fault::None);
    EXPECT_EQ(strokes.size(), c.strokes);
    // Under style 2 one stroke runs whole from corner to corner.
    if (std::string(c.style) == "2") {
      const bool diagonal = std::any_of(strokes.begin(), strokes.end(), [](const Stroke& s) {
        return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y) > 56;
      });
      EXPECT_TRUE(diagonal);
    }
  }
}

// A path without a count of its edges or vertices (0, -1) has those that
// follow, and gives the loop the counted one gives.
TEST(DxfRelease12Hatch, AnItemCountOfNoneOrBelowTakesTheItemsThatFollow) {
  const Limits limits;
  for (const QByteArray& path : {EdgeSquare(0), "91\n1\n" + SquarePath(0, 0, 10, 10, 3),
                                 "91\n1\n" + SquarePath(0, 0, 10, 10, 2)}) {
    Fault fault = Fault::None;
    const DXF_Release12::HatchData counted =
        DXF_Release12::Read_Hatch(R12Hatch(path, kAnsi31), limits, fault);
    ASSERT_EQ(fault, Fault::None);
    ASSERT_EQ(counted.loops.size(), 1u);
    for (const QByteArray count : {"0", "-1"}) {
      SCOPED_TRACE(count.toStdString());
      QByteArray uncounted = path;
      uncounted.replace("93\n4\n", "93\n" + count + "\n");
      ASSERT_NE(uncounted, path);
      const DXF_Release12::HatchData h =
          DXF_Release12::Read_Hatch(R12Hatch(uncounted, kAnsi31), limits, fault);
      EXPECT_EQ(fault, Fault::None);
      ASSERT_EQ(h.loops.size(), 1u);
      ASSERT_EQ(h.loops[0].size(), counted.loops[0].size());
      for (std::size_t k = 0; k < h.loops[0].size(); ++k) {
        EXPECT_EQ(h.loops[0][k].x, counted.loops[0][k].x);
        EXPECT_EQ(h.loops[0][k].y, counted.loops[0][k].y);
      }
      EXPECT_EQ(DXF_Release12::Hatch_Strokes(h, limits, fault).size(),
                DXF_Release12::Hatch_Strokes(counted, limits, fault).size());
    }
  }
}

TEST(DxfRelease12Hatch, AnOpenOrBrokenBoundaryGivesNoStrokes) {
  const struct {
    const char* what;
    QByteArray boundary;
  } bad[] = {
      {"an edge path with a gap", EdgeSquare(1)},
      {"more edges announced than given",
       "91\n1\n92\n1\n93\n400000000\n72\n1\n10\n0\n20\n0\n11\n1\n21\n0\n"},
      {"more paths announced than given", "91\n99999999999\n"},
      {"an edge of an unknown kind", "91\n1\n92\n1\n93\n1\n72\n9\n10\n0\n20\n0\n"},
      {"coordinates that overflow",
       "91\n1\n92\n1\n93\n3\n72\n1\n10\n1e308\n20\n0\n11\n-1e308\n21\n0\n"
       "72\n1\n10\n-"
       "1e308\n20\n0\n11\n0\n21\n1e308\n72\n1\n10\n0\n20\n1e308\n11\n1e308\n21\n0\n97\n0\n"},
      {"no boundary count", "75\n0\n"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    const DXF_Release12::Converted out =
        DXF_Release12::Convert(R12Hatch(c.boundary, kAnsi31), Limits{});
    EXPECT_EQ(out.fault, Fault::BadBoundary);
    EXPECT_EQ(out.made, 0u);
    EXPECT_FALSE(out.r12.contains("LINE"));
  }
  // Closed within the tolerance, the same square hatches.
  const DXF_Release12::Converted closed =
      DXF_Release12::Convert(R12Hatch(EdgeSquare(0.001), kAnsi31), Limits{});
  EXPECT_EQ(closed.fault, Fault::None);
  EXPECT_GT(closed.made, 50u);
}

TEST(DxfRelease12Hatch, TheStrokeBoundEndsThePatternWithWhatWasMade) {
  Limits limits;
  limits.maxStrokes = 25;
  // Lines 1e-3 apart over a square of 10: thousands of strokes.
  const QByteArray dense =
      "78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n0.001\n79\n2\n49\n0.5\n49\n-0.5\n";
  const DXF_Release12::Converted out =
      DXF_Release12::Convert(R12Hatch(EdgeSquare(0), dense), limits);
  EXPECT_EQ(out.fault, Fault::StrokesCapped);
  EXPECT_EQ(out.made, 25u);
  EXPECT_EQ(out.r12.count("\nLINE\n"), 25);
  // A base point so far off that the lines can no longer be counted one by
  // one, and a pattern of gaps only: both end at once.
  const QByteArray far = "78\n1\n53\n30\n43\n8e46\n44\n0\n45\n3\n46\n8\n79\n0\n";
  EXPECT_EQ(DXF_Release12::Convert(R12Hatch(EdgeSquare(0), far), Limits{}).fault,
            Fault::StrokesCapped);
  const QByteArray gaps = "78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n0.5\n79\n1\n49\n-1e-6\n";
  EXPECT_EQ(DXF_Release12::Convert(R12Hatch(EdgeSquare(0), gaps), Limits{}).made, 0u);
  // Lines closer than a pattern allows make nothing rather than a fill.
  const QByteArray fill = "78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n1e-9\n79\n0\n";
  const DXF_Release12::Converted none =
      DXF_Release12::Convert(R12Hatch(EdgeSquare(0), fill), Limits{});
  EXPECT_EQ(none.made, 0u);
}

// The readers take the conversion's output as they take the converter's.
class DxfRelease12Import : public DxfDrawingTest {
 protected:
  void SetUp() override {
    DxfDrawingTest::SetUp();
    DXF_Module::DwgToDxfFI.clear();
    DXF_Module::Fl_Read_Hatch = true;
    auto& s = DXF_Module::g_state;
    s.Splines_Not_Converted = s.Hatches_Not_Converted = s.Splines_Not_Curves = 0;
    s.Hatches_Open_Boundary = s.Hatches_Capped = s.Splines_Converted = s.Hatches_Converted = 0;
  }
  void Read(const QByteArray& entities) {
    BufferPairs in(Dxf().Raw(entities).EndSection().Done());
    DXF_Module::Read_DXF_Entities(*in);
  }
};

TEST_F(DxfRelease12Import, SplinesAndHatchesBecomePolygonsAndTexturesAndFaultsAreTold) {
  const QByteArray spline = EntityOf("spline_degree3");
  const QByteArray hatch = EntityOf("hatch_islands");
  const QByteArray badSpline =
      "0\nSPLINE\n8\n0\n100\nAcDbSpline\n71\n3\n40\n1\n40\n0\n10\n0\n20\n0\n10\n1\n20\n1\n";
  const QByteArray openHatch = R12Hatch(EdgeSquare(3), kAnsi31);
  const std::int64_t before = d().Dim_Liste;
  Read(spline + badSpline + Dxf().Line("0", 0, 0, 1, 0).Text() + hatch + openHatch +
       Dxf().Line("0", 0, 0, 2, 0).Text());
  ASSERT_EQ(d().Dim_Liste, before + 4);
  const auto* curve = dynamic_cast<const Objet_BasePolygon*>(d().Liste_Objet[before + 1].get());
  ASSERT_TRUE(curve);
  // Drawing coordinates: y turned down.
  EXPECT_NEAR(curve->LPointsX[0], 0, 1e-9);
  EXPECT_GT(curve->LPointsX.Count(), 20);
  const auto texture = d().Liste_Objet[before + 3].as<Objet_Texture>();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Tabx.Count(), 2 * static_cast<long>(RowsOf("hatch_islands").size()));
  const auto& s = DXF_Module::g_state;
  EXPECT_EQ(s.Splines_Converted, 1);
  EXPECT_EQ(s.Hatches_Converted, 1);
  EXPECT_EQ(s.Splines_Not_Converted, 1);
  EXPECT_EQ(s.Hatches_Not_Converted, 1);
  const QString text = DXF_Module::Not_Converted_Text();
  EXPECT_TRUE(text.contains("1 SPLINE, 1 HATCH (pattern) not converted")) << text.toStdString();
  EXPECT_TRUE(text.contains("SPLINE whose knots, weights, degree or counts make no curve: 1"));
  EXPECT_TRUE(text.contains("Pattern HATCH whose boundary does not close: 1"));
}

// A spline is flattened to a chord error relative to its size in the
// drawing, as an ellipse is sampled: 1 - cos 0.03 of a quarter of its box's
// width and height together, not below 1/100 nor above 1/4 of a drawing
// unit. Within that band the same curve drawn larger gets the same
// vertices; and the polygon stays within the error, but not far within it.
TEST_F(DxfRelease12Import, ASplineIsFlattenedForItsSizeInTheDrawing) {
  // Control points spanning 80 by 40 file units: a size of 30.
  const double xs[] = {0, 10, 25, 40, 55, 70, 80}, ys[] = {0, 20, -5, 30, 0, 15, -10};
  auto spline = [&](double s) {
    Dxf f;
    f.Pair(0, "SPLINE").Pair(8, "0").Pair(100, "AcDbSpline").Pair(70, "0").Pair(71, "3");
    for (double k : {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}) f.Pair(40, k);
    for (int i = 0; i < 7; ++i) f.Pair(10, xs[i] * s).Pair(20, ys[i] * s).Pair(30, "0");
    return f.Text();
  };
  const struct {
    double scale;  // of the curve
    double unit;   // file units in a drawing unit
    double tolerance;
  } cases[] = {
      {1, 1, 30 * (1 - std::cos(0.03))},
      {8, 1, 240 * (1 - std::cos(0.03))},
      {64, 1, 0.25},
      {1.0 / 64, 1, 0.01},
      // Metres at 1:1, a drawing unit being a point.
      {1, 0.0254 / 72, 0.25},
  };
  std::vector<long> vertices;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.unit);
    DXF_Module::Coef_Ech = c.unit;
    const std::int64_t before = d().Dim_Liste;
    Read(spline(c.scale));
    ASSERT_EQ(d().Dim_Liste, before + 1);
    const Objet_Dessin& p = *d().Liste_Objet[before + 1];
    std::vector<P2> ours;
    for (long k = 0; k <= p.LPointsX.LastIndex(); ++k)
      ours.push_back({p.LPointsX[k], p.LPointsY[k]});
    Limits fine;
    fine.tolerance = c.tolerance * c.unit * 1e-4;
    Fault fault = Fault::None;
    const std::vector<P2> curve =
        DXF_Release12::Flatten_Spline(DXF_Release12::Read_Spline(spline(c.scale)), fine, fault);
    ASSERT_GT(curve.size(), 1000u);
    double worst = 0;
    for (const P2& q : curve)
      worst = std::max(worst, ToPolyline(P2{q.x / c.unit, -q.y / c.unit}, ours));
    EXPECT_LE(worst, c.tolerance * (1 + 1e-6));
    EXPECT_GE(worst, c.tolerance / 8);
    vertices.push_back(p.LPointsX.Count());
  }
  EXPECT_EQ(vertices[0], vertices[1]);
}

TEST_F(DxfRelease12Import, InABlockTheHatchKeepsTheFilesCoordinatesAndItsLayer) {
  BufferPairs in(Dxf()
                     .Raw("0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n")
                     .Raw(EntityOf("hatch_one_line"))
                     .Raw("0\nENDBLK\n")
                     .EndSection()
                     .Done());
  DXF_Module::Read_DXF_Blocks(*in);
  ASSERT_EQ(DXF_Module::TabBlock.Count(), 1);
  const DXF_Block& b = *DXF_Module::TabBlock[0];
  ASSERT_EQ(b.LObjet.Count(), 1);
  const auto texture = b.LObjet[0].as<Objet_Texture>();
  ASSERT_TRUE(texture);
  const auto ref = RowsOf("hatch_one_line");
  ASSERT_EQ(texture->Tabx.Count(), 2 * static_cast<long>(ref.size()));
  // As the file has them: no scale, y upward; the layer the output names,
  // DXF's layer "0", none of its own in a block (its copies take their
  // insertion's).
  for (long k = 0; k < texture->Tabx.Count(); ++k) {
    EXPECT_GE(texture->Taby[k], -1e-9);
    EXPECT_LE(texture->Tabx[k], 100 + 1e-9);
  }
  EXPECT_EQ(texture->Num_Layer, -1);
  EXPECT_EQ(DXF_Module::g_state.Hatches_Converted, 1);
}

}  // namespace
