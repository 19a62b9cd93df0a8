// SPLINE entities read without a converter, straight into their curve,
// against the same splines' Release 12 conversion written out as text and
// read back by the POLYLINE reader (handed back by the fake converter, as
// a converter's output is): the same objects to the last digit, in the
// drawing and in a block, at one file unit per drawing unit and at the
// Options dialog's defaults.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dxf/DXF_Module.h"
#include "dxf/DXF_Release12.h"
#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Dessin.h"

using namespace DXF_Module;

namespace {

// A SPLINE's pairs after its name, each code with its value as written.
QByteArray SplineBody(std::initializer_list<std::pair<int, QByteArray>> pairs) {
  Dxf f;
  for (const auto& [code, value] : pairs) f.Pair(code, value);
  return f.Text();
}

// A clamped cubic through its control points, the knots and points written
// as Dxf writes numbers.
QByteArray ClampedCubic(const QByteArray& layer, const std::vector<std::pair<double, double>>& c,
                        const QByteArray& more = {}) {
  Dxf f;
  f.Pair(8, layer).Raw(more).Pair(100, "AcDbSpline").Pair(70, "8").Pair(71, "3");
  const int n = static_cast<int>(c.size());
  f.Pair(72, QByteArray::number(n + 4)).Pair(73, QByteArray::number(n)).Pair(74, "0");
  for (int k = 0; k < n + 4; ++k) f.Pair(40, static_cast<double>(std::clamp(k - 3, 0, n - 3)));
  for (const auto& [x, y] : c) f.Pair(10, x).Pair(20, y).Pair(30, "0");
  return f.Text();
}

// The splines of the table: knots and control points, weights, periodic
// and closed ones, fit points with and without end tangents, low degrees,
// numbers spelled in every way a number may be, and splines that give
// nothing (no curve, a layer the file lacks).
std::vector<QByteArray> SplineCases() {
  std::vector<QByteArray> out;
  out.push_back(ClampedCubic("DASH", {{0, 0}, {10, 20}, {30, -5}, {40, 10}}, "62\n5\n370\n50\n"));
  // A circle of radius 50 as a rational quadratic, closed.
  {
    Dxf f;
    f.Pair(8, "0").Pair(70, "11").Pair(71, "2").Pair(72, "12").Pair(73, "9");
    for (const char* k :
         {"0", "0", "0", "0.25", "0.25", "0.5", "0.5", "0.75", "0.75", "1", "1", "1"})
      f.Pair(40, k);
    const double s = std::sqrt(0.5);
    const double pts[9][2] = {{50, 0},    {50, 50}, {0, 50},   {-50, 50}, {-50, 0},
                              {-50, -50}, {0, -50}, {50, -50}, {50, 0}};
    for (int k = 0; k < 9; ++k) f.Pair(41, k % 2 ? s : 1.0);
    for (const auto& p : pts) f.Pair(10, p[0]).Pair(20, p[1]).Pair(30, "0");
    out.push_back(f.Text());
  }
  // Periodic: one period of knots, its first points wrapping round.
  {
    Dxf f;
    f.Pair(8, "0").Pair(70, "2").Pair(71, "3").Pair(72, "7").Pair(73, "6");
    for (int k = 0; k <= 6; ++k) f.Pair(40, static_cast<double>(k));
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0, 0}, {20, -10}, {40, 0}, {45, 25}, {20, 40}, {-5, 25}})
      f.Pair(10, x).Pair(20, y);
    out.push_back(f.Text());
  }
  // Fit points, with end tangents and without.
  for (const bool tangents : {true, false}) {
    Dxf f;
    f.Pair(8, "0").Pair(70, "8").Pair(71, "3").Pair(74, "5");
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0, 0}, {13.5, 7.25}, {27, -3.125}, {41.75, 12}, {60, 0.5}})
      f.Pair(11, x).Pair(21, y).Pair(31, "0");
    if (tangents) f.Pair(12, "1").Pair(22, "0.5").Pair(13, "0.25").Pair(23, "-1");
    out.push_back(f.Text());
  }
  // Degree 1; two control points, which make a line.
  out.push_back(SplineBody({{8, "0"},
                            {70, "8"},
                            {71, "1"},
                            {72, "5"},
                            {73, "3"},
                            {40, "0"},
                            {40, "0"},
                            {40, "1"},
                            {40, "2"},
                            {40, "2"},
                            {10, "0"},
                            {20, "0"},
                            {10, "10"},
                            {20, "5"},
                            {10, "20"},
                            {20, "0"}}));
  out.push_back(SplineBody({{8, "0"},
                            {71, "1"},
                            {72, "4"},
                            {73, "2"},
                            {40, "0"},
                            {40, "0"},
                            {40, "1"},
                            {40, "1"},
                            {10, "1"},
                            {20, "1"},
                            {10, "9"},
                            {20, "4"}}));
  // Numbers spelled with blanks, signs, exponents, a lone point, negative
  // zero and more digits than a double holds.
  out.push_back(SplineBody({{8, "0"},
                            {70, " 8"},
                            {71, "3"},
                            {10, "-0"},
                            {20, "-0.0"},
                            {10, " 1.5"},
                            {20, "+2.25"},
                            {10, ".5e1"},
                            {20, "5."},
                            {10, "1.25E+01"},
                            {20, "0.1000000000000000055511151231257827021181583404541015625"},
                            {10, "17.000000000000001"},
                            {20, "-3e-1"}}));
  // No knots: clamped and uniform.
  out.push_back(SplineBody({{8, "0"},
                            {71, "3"},
                            {73, "5"},
                            {10, "0"},
                            {20, "0"},
                            {10, "5"},
                            {20, "9"},
                            {10, "11"},
                            {20, "-4"},
                            {10, "17"},
                            {20, "6"},
                            {10, "25"},
                            {20, "0"}}));
  // Knots that do not match their count: no curve.
  out.push_back(
      SplineBody({{8, "0"},  {71, "3"}, {72, "9"}, {73, "4"}, {40, "0"}, {40, "0"}, {40, "0"},
                  {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"},
                  {10, "1"}, {20, "1"}, {10, "2"}, {20, "0"}, {10, "3"}, {20, "1"}}));
  // Closed, its last control point its first.
  out.push_back(ClampedCubic("0", {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}}, "70\n9\n"));
  // A layer the file lacks; a pair of code 2 that ends what the conversion
  // carries; the line type named, a paper space and a visibility it drops.
  out.push_back(ClampedCubic("NOWHERE", {{0, 0}, {1, 2}, {3, 1}, {4, 4}}));
  out.push_back(ClampedCubic("DASH", {{0, 0}, {5, 8}, {9, -2}, {14, 3}},
                             "2\nX\n62\n1\n6\nCONTINUOUS\n8\n0\n"));
  out.push_back(ClampedCubic("0", {{0, 0}, {5, 8}, {9, -2}, {14, 3}}, "6\nDASHED\n67\n1\n60\n1\n"));
  // Far from the origin, at full precision.
  out.push_back(ClampedCubic("0", {{1234567.8901234567, -7654321.0987654321},
                                   {1234570.123456789, -7654318.5},
                                   {1234575.0000000001, -7654325.25},
                                   {1234580.9999999999, -7654319.75}}));
  // Small wandering curves of 21 points, as a drawing holds thousands.
  std::uint64_t seed = 11;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < 12; ++i) {
    std::vector<std::pair<double, double>> c;
    const double x = (i % 4) * 2.0, y = (i / 4) * 2.0;
    for (int k = 0; k < 21; ++k)
      c.emplace_back(x + k / 10.0 + next() * 0.06 - 0.03, y + next() * 1.6 - 0.8);
    out.push_back(ClampedCubic("0", c));
  }
  return out;
}

class DxfSplineRead : public DxfImport {
 protected:
  void SetUp() override {
    DxfImport::SetUp();
    const QString program = tools.filePath("TWKDtoDWG");
    ASSERT_TRUE(QFile::copy(TARNWICK_FAKE_CONVERTER, program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  }
  void TearDown() override {
    SetConverterFolderForTests(QString());
    DxfImport::TearDown();
  }

  // The drawing's objects as its file records them, with their layers.
  static QStringList Records(const WDessin& d) {
    QStringList out;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      out << QString::number(d.Liste_Objet[i]->Num_Layer) + " " +
                 d.Liste_Objet[i]->Return_As_String();
    return out;
  }

  // The splines read with the converter answering each with its own
  // conversion, in turn, and read without it: the records of both.
  std::pair<QStringList, QStringList> BothWays(const std::vector<QByteArray>& splines, double unit,
                                               bool inBlock) {
    for (const QString& f : QDir(tools.path()).entryList({"r12*"}))
      QFile::remove(tools.filePath(f));
    QByteArray entities;
    for (std::size_t k = 0; k < splines.size(); ++k) {
      // As the import copies a SPLINE for its conversion.
      const QByteArray copy = "0\nSPLINE\n5\n42\n" + splines[k];
      WriteTestFile(tools.filePath(QString("r12-%1.dxf").arg(k + 1)),
                    DXF_Release12::Convert(copy, Conversion_Limits(unit)).r12);
      entities += "0\nSPLINE\n" + splines[k];
    }
    const QByteArray blocks =
        inBlock ? "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n" + entities + "0\nENDBLK\n"
                : QByteArray();
    if (inBlock) entities = "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n";
    SetConverterFolderForTests(tools.path());
    const WDessin* converted = Import(entities, blocks);
    const QStringList text = converted ? Records(*converted) : QStringList();
    EXPECT_TRUE(QFile::exists(tools.filePath("r12-served.txt")));
    SetConverterFolderForTests(none.path());
    const WDessin* straight = Import(entities, blocks);
    return {text, straight ? Records(*straight) : QStringList()};
  }

  QTemporaryDir tools, none;
};

}  // namespace

TEST_F(DxfSplineRead, AStraightReadingGivesWhatTheConversionReadBackGives) {
  const std::vector<QByteArray> splines = SplineCases();
  const struct {
    bool dialogDefaults;
    bool inBlock;
  } ways[] = {{false, false}, {true, false}, {true, true}};
  for (const auto& w : ways) {
    SCOPED_TRACE(testing::Message() << (w.dialogDefaults ? "dialog's defaults" : "unit scale")
                                    << (w.inBlock ? ", in a block" : ""));
    if (w.dialogDefaults) AtDialogDefaults();
    const auto [text, straight] = BothWays(splines, coefEch, w.inBlock);
    // All but the spline that is no curve and the one on no layer.
    EXPECT_GE(text.size(), static_cast<qsizetype>(splines.size()) - 2);
    ASSERT_EQ(straight.size(), text.size());
    for (qsizetype k = 0; k < text.size(); ++k)
      EXPECT_EQ(straight[k].toStdString(), text[k].toStdString()) << k;
  }
}

namespace {

// A plan of small splines under the header ezdxf writes by default
// (metres, $DIMSCALE 1, extents left unset), as bench/gen_dxf_splines.py
// makes it: cubics through 21 control points in a box about two units wide.
struct SplinePlan {
  std::vector<QByteArray> entities;
  QByteArray file;
};

SplinePlan SmallSplines(const char* insunits, int count) {
  SplinePlan plan;
  Dxf f;
  f.Section("HEADER").Pair(9, "$ACADVER").Pair(1, "AC1015");
  f.Pair(9, "$INSUNITS").Pair(70, insunits).Pair(9, "$DIMSCALE").Pair(40, "1.0");
  f.Pair(9, "$EXTMIN").Pair(10, "1e+20").Pair(20, "1e+20").Pair(30, "1e+20");
  f.Pair(9, "$EXTMAX").Pair(10, "-1e+20").Pair(20, "-1e+20").Pair(30, "-1e+20");
  f.EndSection().Section("ENTITIES");
  std::uint64_t seed = 11;
  const auto uniform = [&](double a, double b) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < count; ++i) {
    std::vector<std::pair<double, double>> c;
    for (int k = 0; k < 21; ++k)
      c.emplace_back(i * 2.0 + k / 10.0 + uniform(-0.03, 0.03), uniform(-0.8, 0.8));
    const QByteArray body = ClampedCubic("0", c);
    plan.entities.push_back("0\nSPLINE\n" + body);
    f.Pair(0, "SPLINE").Raw(body);
  }
  plan.file = f.EndSection().Done();
  return plan;
}

class DxfSplineFlattening : public AppFixture {
 protected:
  QTemporaryDir dir;
};

// Opened with the options as proposed, or with the scale or unit the user
// takes instead, each spline is flattened once, in one pass, to the
// tolerance of that scale and unit: the vertices made are those of the
// same curves flattened at the file units a drawing unit is, fewer at a
// smaller scale or a smaller unit.
TEST_F(DxfSplineFlattening, EachSplineIsFlattenedOnceToTheToleranceOfTheScaleTaken) {
  constexpr int kSplines = 12;
  const double rex = Module1::rex;
  struct Case {
    const char* name;
    const char* insunits;
    const char* typed;  // none: the proposal's scale
    int unitRow;        // -1: the proposal's unit
    double coef;        // file units a drawing unit
  };
  const Case cases[] = {
      {"metres at 1:1, as proposed", "6", nullptr, -1, 1 / rex},
      {"no unit, read as metres", "0", nullptr, -1, 1 / rex},
      {"metres at 1:100", "6", "100", -1, 100 / rex},
      {"metres at 2:1, typed with a comma", "6", "0,5", -1, 0.5 / rex},
      {"millimetres taken in the window", "6", nullptr, 2, 1000 / rex},
      {"millimetres, as proposed", "4", nullptr, -1, 1000 / rex},
      {"inches, as proposed", "1", nullptr, -1, 1 / rex / 0.0254},
  };
  std::map<std::string, std::int64_t> made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SplinePlan plan = SmallSplines(c.insunits, kSplines);
    const QString path = dir.filePath(QString("splines%1.dxf").arg(made.size()));
    WriteTestFile(path, plan.file);
    services->onModal = [&](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      if (c.typed) box.findChild<QLineEdit*>("EditField1")->setText(c.typed);
      if (c.unitRow >= 0) box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(c.unitRow);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    DXF_Release12::Clear_Flattening_Counts();
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    const DXF_Release12::Flattening_Counts done = DXF_Release12::Flattening_Done();
    EXPECT_DOUBLE_EQ(DXF_Module::Coef_Ech, c.coef);
    EXPECT_EQ(DXF_Module::g_state.Splines_Converted, kSplines);
    EXPECT_EQ(done.splines, kSplines);
    EXPECT_EQ(done.passes, kSplines);
    std::int64_t expected = 0;
    for (const QByteArray& entity : plan.entities) {
      DXF_Release12::Fault fault = DXF_Release12::Fault::None;
      expected += static_cast<std::int64_t>(
          DXF_Release12::Flatten_Spline(DXF_Release12::Read_Spline(entity),
                                        DXF_Module::Conversion_Limits(c.coef), fault)
              .size());
    }
    EXPECT_EQ(done.vertices, expected);
    made[c.name] = done.vertices;
  }
  const std::int64_t proposed = made["metres at 1:1, as proposed"];
  EXPECT_EQ(made["no unit, read as metres"], proposed);
  EXPECT_LT(made["metres at 1:100"], proposed);
  EXPECT_GT(made["metres at 2:1, typed with a comma"], proposed);
  EXPECT_LT(made["millimetres taken in the window"], made["metres at 1:100"]);
  EXPECT_EQ(made["millimetres, as proposed"], made["millimetres taken in the window"]);
  EXPECT_LT(made["inches, as proposed"], proposed);
}

}  // namespace
