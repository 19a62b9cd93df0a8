// The outside converter's path: DWG drawings opened through a fake
// converter the tests build (its mode chosen by the input's first line),
// the outcomes that count as failures, external references, and SPLINE and
// pattern HATCH entities counted when nothing converts them.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_BasePolygon.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Texture.h"
#include "platform/OutsideProgram.h"

using namespace DXF_Module;

namespace {

class DxfConverter : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    services->onModal = [this](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      ++dialogs;
      box.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
      box.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
      box.findChild<QCheckBox*>("CheckBox4")->setChecked(false);
      if (auto* xref = box.findChild<QCheckBox*>("CheckBox3"); xref && xref->isEnabled())
        xref->setChecked(loadReferences);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  void TearDown() override {
    SetConverterFolderForTests(QString());
    AppFixture::TearDown();
  }

  // The fake converter beside the program, as "TWKDtoDWG".
  void InstallFake() {
    const QString program = tools.filePath("TWKDtoDWG");
    ASSERT_TRUE(QFile::copy(TARNWICK_FAKE_CONVERTER, program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    SetConverterFolderForTests(tools.path());
  }
  void NoConverter() { SetConverterFolderForTests(tools.path()); }

  QStringList FakeArguments() const {
    QFile f(tools.filePath("args.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // A "DWG" file the fake converter answers as its first line asks.
  QString Dwg(const QString& name, const QByteArray& mode, const QByteArray& dxf = DxfSample()) {
    const QString path = QDir(dir.path()).filePath(name);
    WriteTestFile(path, "FAKE " + mode + "\n" + dxf);
    return path;
  }

  // The conversions' private folders left in the temporary folder.
  static QStringList Leftovers() {
    return QDir(Folders::Temporary()).entryList({"TarnwickConvert-*"}, QDir::AllEntries);
  }

  WDessin* Open(const QString& path) {
    Module1::FDessin = nullptr;
    services->messages.clear();
    services->beeps = 0;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  }

  QTemporaryDir tools;
  QTemporaryDir dir;
  int dialogs = 0;
  bool loadReferences = true;
};

TEST_F(DxfConverter, ADwgFileOpensAsADrawingNamedAfterItAndLeavesNoFolderBehind) {
  InstallFake();
  WDessin* d = Open(Dwg("PLAN.DWG", "copy"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->file.WName, "PLAN");
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("|").toStdString();
  const QStringList args = FakeArguments();
  ASSERT_EQ(args.size(), 4);
  EXPECT_EQ(QFileInfo(args[0]).fileName(), "TempDWG.dwg");
  EXPECT_EQ(QFileInfo(args[1]).fileName(), "TempDWG.dxf");
  EXPECT_TRUE(QFileInfo(args[0]).isAbsolute());
  EXPECT_EQ(args.mid(2), QStringList({"ACAD2000", "DXF"}));
  EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();
}

// A converter that leaves folders of its own in the working folder it was
// given (a log, a work folder): the private folder goes whole, with what
// its links lead to left where it is.
TEST_F(DxfConverter, WhatTheConverterLeavesInItsFolderGoesWithIt) {
  InstallFake();
  WriteTestFile(tools.filePath("outside.txt"), "beside the converter");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    WDessin* d = Open(Dwg("plan.dwg", "litter"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();
  }
  QFile outside(tools.filePath("outside.txt"));
  ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
  EXPECT_EQ(outside.readAll(), "beside the converter");
  EXPECT_TRUE(QFileInfo::exists(tools.filePath("TWKDtoDWG")));
}

TEST_F(DxfConverter, EveryFailedConversionIsToldAndOpensNoWindow) {
  InstallFake();
  for (const char* mode : {"exit1", "placeholder", "crash", "hang"}) {
    SCOPED_TRACE(mode);
    // A converter that hangs is given up after a moment; the others end
    // within the program's own bound, far beyond what they take.
    g_state.Converter_Time_Limit_Ms = QByteArray(mode) == "hang" ? 1000 : 120000;
    const int windows = Drawings(false).size();
    Open(Dwg("plan.dwg", mode));
    EXPECT_EQ(services->messages, QStringList({"This DWG file could not be converted."}));
    EXPECT_EQ(Drawings(false).size(), windows);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(Leftovers().isEmpty());
  }
  // The wait cursor does not stay.
  const QCursor* cursor = QGuiApplication::overrideCursor();
  EXPECT_TRUE(!cursor || cursor->shape() != Qt::WaitCursor);
}

TEST_F(DxfConverter, AConverterThatCannotStartIsAFailure) {
  const QString program = tools.filePath("TWKDtoDWG");
  WriteTestFile(program, "not a program");
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  SetConverterFolderForTests(tools.path());
  Open(Dwg("plan.dwg", "copy"));
  EXPECT_EQ(services->messages, QStringList({"This DWG file could not be converted."}));
  EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DxfConverter, NamesThatAShellWouldSplitConvert) {
  InstallFake();
  const QString names[] = {"my plan.dwg",    "it's \"one\".dwg", "-rf.dwg",
                           "two\nlines.dwg", "façade été.dwg",   "$(touch x);.dwg"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    WDessin* d = Open(Dwg(name, "copy"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->file.WName, name.left(name.size() - 4));
    EXPECT_EQ(d->Dim_Liste, 2);
    CloseDrawings();
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("x")));
  EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DxfConverter, TheRunnerJudgesTheOutputItselfAndKillsAProgramPastTheLimit) {
  QTemporaryDir work;
  const QString in = work.filePath("in"), out = work.filePath("out");
  const auto run = [&](const QByteArray& mode, qint64 limit) {
    WriteTestFile(in, "FAKE " + mode + "\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    QFile::remove(out);
    return OutsideProgram::Run(TARNWICK_FAKE_CONVERTER, {in, out, "ACAD2000", "DXF"}, work.path(),
                               limit);
  };
  using O = OutsideProgram::Outcome;
  // The runs that end are given a bound far beyond what they take.
  const qint64 ends = TestSupport::kSleepLimitMs;
  EXPECT_EQ(run("copy", ends), O::Done);
  EXPECT_TRUE(OutsideProgram::BeginsLikeDxf(out));
  EXPECT_TRUE(OutsideProgram::IsProduct(out, "Tarnwick"));
  EXPECT_EQ(run("placeholder", ends), O::Done);
  EXPECT_FALSE(OutsideProgram::BeginsLikeDxf(out));
  EXPECT_FALSE(OutsideProgram::IsProduct(out, "Tarnwick"));
  EXPECT_EQ(run("exit1", ends), O::Failed);
  EXPECT_EQ(run("crash", ends), O::Crashed);
  EXPECT_EQ(run("hang", 500), O::TimedOut);
  EXPECT_EQ(OutsideProgram::Run(work.filePath("none"), {}, work.path(), 500), O::NotStarted);
  WriteTestFile(out, "");
  EXPECT_FALSE(OutsideProgram::IsProduct(out, "Tarnwick"));
}

// A DXF with two SPLINEs and a pattern HATCH among its entities, and a
// block of a LINE and a SPLINE inserted twice.
QByteArray SplinesAndHatches() {
  const QByteArray spline =
      "0\nSPLINE\n5\n1A3\n330\n1F\n100\nAcDbEntity\n8\n0\n370\n25\n100\nAcDbSpline\n"
      "70\n8\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
      "10\n0\n20\n0\n30\n0\n10\n5\n20\n5\n30\n0\n10\n10\n20\n0\n30\n0\n10\n15\n20\n5\n30\n0\n";
  const QByteArray hatch =
      "0\nHATCH\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n"
      "210\n0\n220\n0\n230\n1\n2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n4\n"
      "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n"
      "72\n1\n10\n10\n20\n10\n11\n0\n21\n10\n72\n1\n10\n0\n20\n10\n11\n0\n21\n0\n"
      "97\n0\n75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.1\n46\n0.1\n"
      "79\n0\n98\n0\n";
  const QByteArray solid = "0\nHATCH\n8\n0\n100\nAcDbHatch\n2\nSOLID\n70\n1\n91\n0\n";
  return Dxf()
      .Header({})
      .Section("BLOCKS")
      .Raw("0\nBLOCK\n8\n0\n2\nCURVE\n70\n0\n10\n0\n20\n0\n30\n0\n3\nCURVE\n1\n\n")
      .Line("0", 0, 0, 1, 0)
      .Raw(spline)
      .Raw("0\nENDBLK\n8\n0\n")
      .EndSection()
      .Section("ENTITIES")
      .Raw(spline)
      .Line("0", 0, 0, 10, 0)
      .Raw(hatch)
      .Raw(spline)
      .Raw(solid)
      .Raw("0\nINSERT\n8\n0\n2\nCURVE\n10\n100\n20\n0\n")
      .Raw("0\nINSERT\n8\n0\n2\nCURVE\n10\n200\n20\n0\n")
      .Line("0", 0, 5, 10, 5)
      .EndSection()
      .Done();
}

TEST_F(DxfConverter, WithoutTheConverterSplinesAndPatternHatchesAreConvertedByTheImport) {
  NoConverter();
  const QString path = QDir(dir.path()).filePath("curves.dxf");
  WriteTestFile(path, SplinesAndHatches());
  const QDir temporary(Folders::Temporary());
  const QStringList before = temporary.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  WDessin* d = Open(path);
  EXPECT_EQ(temporary.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  ASSERT_NE(d, nullptr);
  // Two lines and two splines of the file, the hatch's texture, and a line
  // and a spline per insertion of the block.
  EXPECT_EQ(d->Dim_Liste, 9);
  std::int64_t polygons = 0, textures = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin* o = d->Liste_Objet[i].get();
    if (dynamic_cast<const Objet_BasePolygon*>(o)) polygons += 1;
    if (const auto* t = dynamic_cast<const Objet_Texture*>(o)) {
      textures += 1;
      EXPECT_GT(t->Tabx.Count(), 2);
    }
  }
  EXPECT_EQ(polygons, 4);
  EXPECT_EQ(textures, 1);
  const QString message = services->messages.join("\r");
  EXPECT_FALSE(message.contains("not converted")) << message.toStdString();
  EXPECT_EQ(DXF_Module::g_state.Splines_Converted, 3);
  EXPECT_EQ(DXF_Module::g_state.Hatches_Converted, 1);
  EXPECT_TRUE(Leftovers().isEmpty());
  EXPECT_TRUE(RunsCoverObjects(*d));
}

// --- External references -------------------------------------------------------------

TEST_F(DxfConverter, AReferencePathIsWalkedFromTheDrawingsFolder) {
  QTemporaryDir root;
  const QString top = root.filePath("a/b/drawing");
  for (const char* f :
       {"a/b/drawing/plan.dwg", "a/b/lib/plan.dwg", "a/lib/plan.dwg", "a/b/drawing/sub/plan.dwg"})
    WriteTestFile(root.filePath(f), "x");
  const struct {
    const char* reference;
    const char* found;
  } cases[] = {
      {"plan.dwg", "a/b/drawing/plan.dwg"},
      {".\\plan.dwg", "a/b/drawing/plan.dwg"},
      {"..\\lib\\plan.dwg", "a/b/lib/plan.dwg"},
      {"..\\..\\lib\\plan.dwg", "a/lib/plan.dwg"},
      {"sub\\plan.dwg", "a/b/drawing/sub/plan.dwg"},
      {"C:\\work\\plan.dwg", "a/b/drawing/plan.dwg"},
      {"\\\\server\\share\\plan.dwg", "a/b/drawing/plan.dwg"},
      {"nowhere\\other.dwg", "a/b/drawing/other.dwg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(QDir::cleanPath(Find_XRef_Candidate(c.reference, top)),
              QDir::cleanPath(root.filePath(c.found)));
  }
  // Not there: the user is asked, with the whole path in the title.
  services->files.clear();
  const QString none = Find_XRef_File("C:\\work\\other.dwg", top);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(services->lastFolder, top);
  EXPECT_TRUE(services->lastFilter.contains("*.dwg"));
  EXPECT_TRUE(services->lastTitle.endsWith(" C:\\work\\other.dwg"));
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  services->files.push_back(root.filePath("a/lib/plan.dwg"));
  EXPECT_EQ(Find_XRef_File("C:\\work\\other.dwg", top), root.filePath("a/lib/plan.dwg"));
}

// A main drawing with a LINE on WALLS and a reference "plan" inserted at
// (50, 25) with x scale xscale.
QByteArray MainWithReference(const QByteArray& path, const QByteArray& xscale) {
  return Dxf()
      .Header({})
      .Section("TABLES")
      .Table("LAYER")
      .Layer("0")
      .Layer("WALLS")
      .EndTable()
      .EndSection()
      .Section("BLOCKS")
      .Raw("0\nBLOCK\n8\n0\n2\nplan\n70\n4\n10\n0\n20\n0\n30\n0\n3\nplan\n1\n" + path +
           "\n0\nENDBLK\n8\n0\n")
      .EndSection()
      .Section("ENTITIES")
      .Line("WALLS", 0, 0, 10, 0)
      .Raw("0\nINSERT\n8\n0\n2\nplan\n10\n50\n20\n25\n41\n" + xscale + "\n42\n1\n")
      .EndSection()
      .Done();
}

QByteArray Reference() {
  return Dxf()
      .Header({})
      .Section("TABLES")
      .Table("LAYER")
      .Layer("0")
      .Layer("WALLS")
      .EndTable()
      .EndSection()
      .Section("ENTITIES")
      .Line("WALLS", 0, 0, 10, 0)
      .EndSection()
      .Done();
}

TEST_F(DxfConverter, AReferenceIsReadAtItsScaleAndPlaceOnItsOwnLayers) {
  InstallFake();
  const struct {
    const char* xscale;
    double length;
  } cases[] = {{"2", 2}, {"1", 1}, {"0", 1}, {"nan", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xscale);
    Dwg("lib/plan.dwg", "copy", Reference());
    WDessin* d =
        Open(Dwg("drawings/site.dwg", "copy", MainWithReference("..\\lib\\plan.dwg", c.xscale)));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 2) << services->messages.join("|").toStdString();
    const auto* own = d->Liste_Objet[1].as<Objet_Line>().get();
    const auto* ref = d->Liste_Objet[2].as<Objet_Line>().get();
    ASSERT_TRUE(own && ref);
    if (d->drawing.Tab_Layers[ref->Num_Layer]->NameLayer == "WALLS") std::swap(own, ref);
    EXPECT_EQ(d->drawing.Tab_Layers[own->Num_Layer]->NameLayer, "WALLS");
    EXPECT_EQ(d->drawing.Tab_Layers[ref->Num_Layer]->NameLayer, "plan|WALLS");
    const double unit = 1 / Coef_Ech;
    EXPECT_NEAR(ref->LPointsX[0] - own->LPointsX[0], 50 * unit, 1e-6);
    EXPECT_NEAR(ref->LPointsY[0] - own->LPointsY[0], -25 * unit, 1e-6);
    EXPECT_NEAR(ref->LPointsX[1] - ref->LPointsX[0], c.length * 10 * unit, 1e-6);
    EXPECT_TRUE(Leftovers().isEmpty());
    CloseDrawings();
  }
}

TEST_F(DxfConverter, AReferenceNotFoundIsAskedForAndSkippedOnCancel) {
  InstallFake();
  services->files.clear();
  WDessin* d = Open(Dwg("site.dwg", "copy", MainWithReference("C:\\work\\plan.dwg", "1")));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(services->lastTitle.endsWith(" C:\\work\\plan.dwg"));
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  CloseDrawings();
  // Beside the drawing it is found.
  Dwg("plan.dwg", "copy", Reference());
  d = Open(Dwg("site.dwg", "copy", MainWithReference("C:\\work\\plan.dwg", "1")));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 2);
}

TEST_F(DxfConverter, AReferenceThatDoesNotConvertAddsNothing) {
  InstallFake();
  Dwg("plan.dwg", "exit1", Reference());
  WDessin* d = Open(Dwg("site.dwg", "copy", MainWithReference("plan.dwg", "1")));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(Leftovers().isEmpty());
}

}  // namespace

namespace {

class ConvertedHatch : public DxfDrawingTest {};

// A converted file: LINEs in a BLOCKS and an ENTITIES section, and other
// entities around them.
QByteArray ConvertedLines(int lines) {
  Dxf f;
  f.Section("BLOCKS").Line("0", 1.5, 2, 4, -3).EndSection().Section("ENTITIES");
  f.Pair(0, "CIRCLE").Pair(8, "0").Pair(10, 1.0).Pair(20, 1.0).Pair(40, 1.0);
  for (int i = 1; i < lines; ++i) f.Line("HATCHES", 10, 20, 30, 40);
  return f.EndSection().Done();
}

TEST_F(ConvertedHatch, TheLinesOfTheOutputBecomeTheStrokesOfOneTexture) {
  Coef_Ech = 2;
  std::int64_t layer = -1;
  BufferPairs in(ConvertedLines(3));
  const Ref<Objet_Texture> t = Texture_Of_Lines(*in, false, layer);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->Tabx.Count(), 6);
  ASSERT_EQ(t->Taby.Count(), 6);
  EXPECT_EQ(t->Tabx[0], 0.75);
  EXPECT_EQ(t->Taby[0], -1);
  EXPECT_EQ(t->Tabx[2], 5);
  EXPECT_EQ(t->Tabx[3], 15);
  EXPECT_EQ(t->Taby[2], -10);
  EXPECT_EQ(t->Taby[3], -20);
  EXPECT_EQ(layer, -1);
}

TEST_F(ConvertedHatch, InBlockFormTheValuesStayAndTheLayerComesFromTheFile) {
  Coef_Ech = 2;
  std::int64_t layer = -1;
  BufferPairs in(Dxf().Pair(8, "0").Line("WALLS", 1.5, 2, 4, -3).Done());
  const Ref<Objet_Texture> t = Texture_Of_Lines(*in, true, layer);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Tabx.vec(), std::vector<double>({1.5, 4}));
  EXPECT_EQ(t->Taby.vec(), std::vector<double>({2, -3}));
  // The LINE's own layer pair is not the texture's; DXF's layer "0" in a
  // block is none of its own (its copies take their insertion's).
  EXPECT_EQ(layer, -1);
}

TEST_F(ConvertedHatch, AnOutputWithoutLinesGivesNoTexture) {
  std::int64_t layer = -1;
  for (const QByteArray& text : {QByteArray("Tarnwick\n"), QByteArray(),
                                 Dxf().Section("ENTITIES").Pair(0, "CIRCLE").EndSection().Done()}) {
    BufferPairs in(text);
    EXPECT_FALSE(Texture_Of_Lines(*in, false, layer));
  }
  // A LINE cut off by the end still gives its one stroke.
  BufferPairs cut("0\nLINE\n8\n0\n10\n7\n");
  const Ref<Objet_Texture> t = Texture_Of_Lines(*cut, true, layer);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Tabx.vec(), std::vector<double>({7, 0}));
}

TEST_F(ConvertedHatch, ASplineOrHatchThatEndsTheFileEndsTheReading) {
  const struct {
    QByteArray tail;
    std::int64_t splines, hatches;
  } cases[] = {
      {"0\nSPLINE\n8\n0\n10\n1\n", 1, 0},
      {"0\nHATCH\n8\n0\n2\nANSI31\n10\n1\n", 0, 1},
      {"0\nHATCH\n8\n0\n", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail.toStdString());
    Fl_Read_Hatch = true;
    g_state.Splines_Not_Converted = 0;
    g_state.Hatches_Not_Converted = 0;
    const std::int64_t before = d().Dim_Liste;
    BufferPairs in(Dxf().Line("0", 0, 0, 1, 0).Raw(c.tail).Text());
    Read_DXF_Entities(*in);
    EXPECT_TRUE(in->AtEnd());
    EXPECT_EQ(d().Dim_Liste, before + 1);
    EXPECT_EQ(g_state.Splines_Not_Converted, c.splines);
    EXPECT_EQ(g_state.Hatches_Not_Converted, c.hatches);
  }
}

}  // namespace

namespace {

// The drawing of an import, with the fake converter as the import's
// converter, answering Release 12 requests with r12.dxf when a test writes
// one.
class ConvertedEntities : public DxfDrawingTest {
 protected:
  void SetUp() override {
    DxfDrawingTest::SetUp();
    const QString program = tools.filePath("TWKDtoDWG");
    ASSERT_TRUE(QFile::copy(TARNWICK_FAKE_CONVERTER, program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    DwgToDxfFI = program;
    Fl_Read_Hatch = true;
    g_state.Splines_Not_Converted = 0;
    g_state.Hatches_Not_Converted = 0;
  }
  void TearDown() override {
    DwgToDxfFI.clear();
    DxfDrawingTest::TearDown();
  }

  void Output(const QByteArray& r12) {
    QFile f(tools.filePath("r12.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r12);
  }
  QByteArray Input() const {
    QFile f(tools.filePath("last-input.dxf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Read(const QByteArray& entities) {
    BufferPairs in(Dxf().Raw(entities).EndSection().Done());
    Read_DXF_Entities(*in);
  }

  QTemporaryDir tools;
};

QByteArray Polyline(double x0) {
  Dxf f;
  f.Pair(0, "POLYLINE").Pair(8, "0").Pair(66, "1").Pair(70, "0");
  for (double x : {x0, x0 + 5, x0 + 10})
    f.Pair(0, "VERTEX").Pair(8, "0").Pair(10, x).Pair(20, x == x0 + 5 ? 5.0 : 0.0);
  return f.Pair(0, "SEQEND").Pair(8, "0").Text();
}

QByteArray R12(const QByteArray& entities) {
  return Dxf().Section("ENTITIES").Raw(entities).EndSection().Done();
}

QByteArray Spline(const QByteArray& more) {
  return "0\nSPLINE\n5\n1A3\n330\n1F\n100\nAcDbEntity\n8\nCURVES\n" + more +
         "100\nAcDbSpline\n70\n8\n71\n3\n10\n0\n20\n0\n30\n0\n";
}

TEST_F(ConvertedEntities, ASplineIsCopiedWholeAndItsFirstPolylineReadWithItsWidth) {
  Output(R12(Polyline(0) + Polyline(100)));
  const struct {
    QByteArray more;
    double width;
  } cases[] = {{"370\n50\n", 1.42}, {"370\n-1\n", 0.01}, {"370\n0\n", 0.01}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.more.toStdString());
    const std::int64_t before = d().Dim_Liste;
    // The entity after the SPLINE is the imported file's, never SEQEND or
    // EOF of the converted one.
    Read(Spline(c.more) + Dxf().Line("0", 0, 0, 1, 0).Text());
    ASSERT_EQ(d().Dim_Liste, before + 2);
    const Objet_Dessin& curve = *d().Liste_Objet[before + 1];
    EXPECT_TRUE(dynamic_cast<const Objet_BasePolygon*>(&curve));
    EXPECT_DOUBLE_EQ(curve.Ep_Trait, c.width);
    EXPECT_LT(curve.LPointsX[0], 50);
    EXPECT_TRUE(dynamic_cast<const Objet_Line*>(d().Liste_Objet[before + 2].get()));
    EXPECT_EQ(layer_name, "CURVES");
  }
  const QByteArray input = Input();
  EXPECT_TRUE(input.contains("ENTITIES\n0\nSPLINE\n5\n42\n330\n1F\n100\nAcDbEntity\n8\nCURVES\n"))
      << input.right(300).toStdString();
  EXPECT_TRUE(input.endsWith("30\n0\n0\nENDSEC\n0\nEOF\n"));
  EXPECT_FALSE(input.contains("1A3"));
  EXPECT_EQ(g_state.Splines_Not_Converted, 0);
  // Without a handle of its own, its first pair goes on like the others.
  Read("0\nSPLINE\n8\nLOOSE\n100\nAcDbSpline\n70\n8\n71\n3\n10\n0\n20\n0\n30\n0\n" +
       Dxf().Line("0", 0, 0, 1, 0).Text());
  EXPECT_EQ(layer_name, "LOOSE");
  EXPECT_TRUE(Input().contains("ENTITIES\n0\nSPLINE\n5\n42\n8\nLOOSE\n100\n"));
}

TEST_F(ConvertedEntities, ASplineWhoseConversionGivesNothingIsCountedAndReadOnce) {
  // No r12.dxf: the converter answers with the placeholder line.
  const std::int64_t before = d().Dim_Liste;
  Read(Spline("") + Spline("") + Dxf().Line("0", 0, 0, 1, 0).Text());
  EXPECT_EQ(d().Dim_Liste, before + 1);
  EXPECT_EQ(g_state.Splines_Not_Converted, 2);
}

TEST_F(ConvertedEntities, APatternHatchBecomesOneTextureOfItsLines) {
  Coef_Ech = 2;
  Output(R12(Dxf().Line("0", 10, 20, 30, 40).Line("0", 0, 0, 1, 1).Line("0", 2, 2, 3, 3).Text()));
  const QByteArray hatch =
      "0\nHATCH\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n2\nANSI31\n"
      "70\n0\n370\n25\n91\n0\n75\n0\n";
  const std::int64_t before = d().Dim_Liste;
  Read(hatch + Dxf().Line("0", 0, 0, 1, 0).Text());
  ASSERT_EQ(d().Dim_Liste, before + 2);
  const auto t = d().Liste_Objet[before + 1].as<Objet_Texture>();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Tabx.Count(), 6);
  EXPECT_EQ(t->Taby.Count(), 6);
  EXPECT_DOUBLE_EQ(t->Ep_Trait, 0.71);
  const QByteArray input = Input();
  EXPECT_TRUE(input.contains("0\nHATCH\n5\n2B\n")) << input.right(200).toStdString();
  EXPECT_TRUE(input.contains("2\nANSI31\n70\n0\n370\n25\n91\n0\n75\n0\n0\nENDSEC\n"));
  // An output without LINE adds nothing and is counted.
  Output(R12(""));
  Read(hatch);
  EXPECT_EQ(d().Dim_Liste, before + 2);
  EXPECT_EQ(g_state.Hatches_Not_Converted, 1);
}

TEST_F(ConvertedEntities, InABlockTheSplineAndHatchGoIntoTheBlock) {
  Output(R12(Polyline(0) + Dxf().Line("0", 0, 0, 1, 1).Text()));
  BufferPairs in(Dxf()
                     .Raw("0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n")
                     .Raw(Spline("370\n50\n"))
                     .Raw("0\nHATCH\n8\n0\n2\nANSI31\n70\n0\n")
                     .Raw("0\nENDBLK\n")
                     .EndSection()
                     .Done());
  Read_DXF_Blocks(*in);
  ASSERT_EQ(TabBlock.Count(), 1);
  const DXF_Block& b = *TabBlock[0];
  ASSERT_EQ(b.LObjet.Count(), 2);
  const auto polygon = b.LObjet[0].as<Objet_Polygon>();
  ASSERT_TRUE(polygon);
  EXPECT_DOUBLE_EQ(polygon->Ep_Trait, 1.42);
  const auto texture = b.LObjet[1].as<Objet_Texture>();
  ASSERT_TRUE(texture);
  // The strokes as the file has them.
  EXPECT_EQ(texture->Tabx.vec(), std::vector<double>({0, 1}));
  EXPECT_EQ(texture->Ech_Obj, 1);
  EXPECT_EQ(b.Splines_Not_Converted + b.Hatches_Not_Converted, 0);
}

}  // namespace
