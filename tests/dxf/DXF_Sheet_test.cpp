// The sheet of a DXF file: what the export says of its scale and unit (a
// comment before the HEADER, dimension sizes in the coordinates' unit), and
// the scale and unit the import proposes for this version's files, for the
// files earlier versions wrote (tests/fixtures/dxf/earlier/, made by those
// versions' own writers) and for others'.
#include "dxf/DXF_Sheet.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "core/Translation.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfExportDrawing.h"

namespace {

// What the options window showed when it opened.
struct SheetShown {
  QString scale;
  int row = -1;
  int rows = 0;
  QString rowText;
  QString size;
  QString note;
  // An earlier version's two readings, metres first, and the one proposed
  // (-1: none offered).
  QStringList readings;
  int reading = -1;
};

class DxfSheet : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    // The window's proposals taken as they are.
    services->onModal = [this](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      auto* unit = box.findChild<QComboBox*>("PopupMenu1");
      shown = {box.findChild<QLineEdit*>("EditField1")->text(),
               unit->currentIndex(),
               unit->count(),
               unit->currentText(),
               box.findChild<QLabel*>("Label5")->text(),
               box.findChild<QLabel*>("Label7")->text(),
               {},
               -1};
      auto* metres = box.findChild<QRadioButton*>("RadioButton1");
      auto* millimetres = box.findChild<QRadioButton*>("RadioButton2");
      if (metres && millimetres) {
        shown.readings = {metres->text(), millimetres->text()};
        shown.reading = millimetres->isChecked() ? 1 : metres->isChecked() ? 0 : -1;
        // The reading the test takes, with the scale it types.
        if (take >= 0) (take == 1 ? millimetres : metres)->click();
        if (!typed.isEmpty()) box.findChild<QLineEdit*>("EditField1")->setText(typed);
        taken = {box.findChild<QLineEdit*>("EditField1")->text(), unit->currentIndex()};
      }
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  // The drawing of the fixtures of earlier versions: a line 200 points
  // long, one 100 points long and a circle of radius 30 points.
  static void BuildSheetDrawing(WDessin& d) {
    using DxfExportDrawing::Points;
    using DxfExportDrawing::Put;
    Put(d, Points(Objet_Dessin::Make<Objet_Line>(), {100, 300}, {300, 300}), 0);
    Put(d, Points(Objet_Dessin::Make<Objet_Line>(), {100, 100}, {300, 400}), 0);
    Put(d, Points(Objet_Dessin::Make<Objet_Oval>(), {150, 210}, {100, 160}), 0);
  }

  WDessin* Open(const QString& path) {
    shown = {};
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  }

  // Each object's width and height and its place from the first object,
  // in metres of the real object at the drawing's scale.
  static std::vector<double> TrueSizes(const WDessin& d) {
    std::vector<double> out;
    const double metres = d.file.w_Data_Prefs->echelle / Module1::rex;
    const Objet_Dessin& first = *d.Liste_Objet[1];
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      for (const double v :
           {o.Max_x - o.Min_x, o.Max_y - o.Min_y, o.Min_x - first.Min_x, o.Min_y - first.Min_y})
        out.push_back(v * metres);
    }
    return out;
  }

  QString Written(const QByteArray& text, const QString& name) {
    const QString path = dir.filePath(name);
    WriteTestFile(path, text);
    return path;
  }

  SheetShown shown;
  // The reading to take in the window (-1: the one proposed) and a scale
  // to type after it; what the fields then held.
  int take = -1;
  QString typed;
  std::pair<QString, int> taken;
  QTemporaryDir dir;
};

// A header variable's first value.
QByteArray SheetHeaderValue(const QByteArray& text, const char* name) {
  const auto pairs = DxfExportCheck::Section(DxfExportCheck::Pairs(text), "HEADER");
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
    if (pairs[i].code == 9 && pairs[i].value == name) return pairs[i + 1].value;
  return {};
}

// The files earlier versions wrote of one drawing at 1:1, 1:20 and 1:50
// open at the options' proposals at the true size this version's export of
// that drawing opens at. 20fd1384 and before wrote every scale with the
// header of a 1:1 file, millimetres at 1:1 and metres otherwise; 3d8d3003
// stated a scale other than 1 in $DIMSCALE.
TEST_F(DxfSheet, EarlierVersionsFilesOpenAtTheTrueSizeOfThisVersionsExport) {
  const QString note = Translation::dc_dxf_scale_not_kept();
  const QString usual = Translation::dc_choosescaleandunit();
  const struct {
    const char* file;
    double scale;
    const char* proposed;  // the scale proposed
    int row;               // the unit proposed
    bool noted;            // the window says the scale is not in the file
    int take;              // the reading taken (-1: none offered)
  } cases[] = {            // Without texts, the reading that lies on the sheet is proposed.
               // At 1:1 the drawing lies on its sheet read in millimetres.
               {"20fd1384-1to1.dxf", 1, "1", 2, true, 1},
               {"20fd1384-1to20.dxf", 20, "10", 0, true, 0},
               {"20fd1384-1to50.dxf", 50, "20", 0, true, 0},
               // At 1:1 the last version wrote what the earlier ones did.
               {"3d8d3003-1to1.dxf", 1, "1", 2, true, 1},
               {"3d8d3003-1to20.dxf", 20, "20", 0, false, -1},
               {"3d8d3003-1to50.dxf", 50, "50", 0, false, -1}};
  BuildSheetDrawing(*doc);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    take = c.take;
    WDessin* earlier = Open(QStringLiteral(TARNWICK_FIXTURES "/dxf/earlier/") + c.file);
    take = -1;
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(shown.scale, c.proposed);
    EXPECT_EQ(shown.row, c.row);
    EXPECT_EQ(shown.note, c.noted ? note : usual);
    EXPECT_EQ(shown.readings.size(), c.take >= 0 ? 2 : 0);
    EXPECT_FALSE(shown.size.isEmpty());
    EXPECT_NE(shown.size, "0x0");
    const std::vector<double> sizes = TrueSizes(*earlier);

    doc->file.w_Data_Prefs->echelle = c.scale;
    DXF_Module::Fl_AllLayers = true;
    WDessin* now = Open(Written(DXF_Module::DXF_Write_Text(*doc), "now.dxf"));
    ASSERT_NE(now, nullptr);
    // This version's file reopens at its own scale, without a word.
    EXPECT_EQ(shown.scale, QString::number(c.scale));
    EXPECT_EQ(shown.row, c.scale == 1 ? 2 : 0);
    EXPECT_EQ(shown.note, usual);
    EXPECT_EQ(now->file.w_Data_Prefs->echelle, c.scale);
    const std::vector<double> expected = TrueSizes(*now);
    ASSERT_EQ(sizes.size(), expected.size());
    ASSERT_EQ(sizes.size(), 12U);
    for (std::size_t k = 0; k < sizes.size(); ++k)
      EXPECT_NEAR(sizes[k], expected[k], 1e-9 * std::max(1.0, std::fabs(expected[k]))) << k;
    // The long line's true length: 200 points of the sheet.
    EXPECT_NEAR(expected[0], 200 / Module1::rex * c.scale, 1e-9);
  }
  EXPECT_FALSE(Crashed());
}

// The four sheets 20fd1384's writer made (a 30 x 20 mm part at 1:1, a
// 5 x 4 m room at 1:50, a 60 x 15 m building at 1:100, a 120 x 80 m site at
// 1:500) cannot be told from their headers. The window offers both
// readings, each with the size it gives, and proposes the one the texts
// make likely on a sheet (metres where there are none); either reading
// taken gives its size, the true one the drawing's.
TEST_F(DxfSheet, EarlierSheetsOfferBothReadingsAndOpenAtTheSizeTaken) {
  const struct {
    const char* file;
    int proposed;       // the reading proposed: 0 metres, 1 millimetres
    const char* scale;  // the scale of the metres' reading
    const char* size;   // the readings' size
    int truth;          // the true reading
    double width;       // the true width, metres
  } cases[] = {
      {"20fd1384-part-1to1.dxf", 1, "1000", "30 \u00D7 20", 1, 0.030},
      {"20fd1384-room-1to50.dxf", 0, "50", "5 \u00D7 4", 0, 5},
      {"20fd1384-building-1to100.dxf", 0, "200", "60 \u00D7 15", 0, 60},
      {"20fd1384-site-1to500.dxf", 0, "500", "120 \u00D7 80", 0, 120},
      // Saves at 1:1 without texts: the drawing read in millimetres lies on
      // its sheet.
      {"3d8d3003-part-1to1-notext.dxf", 1, "100", "30 \u00D7 20", 1, 0.030},
      {"3d8d3003-site-1to1-notext.dxf", 1, "5e+05", "120000 \u00D7 80000", 1, 120},
      // The same where those versions' reading left a drawing, 5 points
      // from the sheet's corner.
      {"3d8d3003-part-1to1-at5pt.dxf", 1, "100", "30 \u00D7 20", 1, 0.030},
      {"3d8d3003-site-1to1-at5pt.dxf", 1, "5e+05", "120000 \u00D7 80000", 1, 120},
  };
  // The largest width of an object, in metres of the real thing.
  const auto widest = [](const WDessin& d) {
    double w = 0;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      w = std::max(w, d.Liste_Objet[i]->Max_x - d.Liste_Objet[i]->Min_x);
    return w * d.file.w_Data_Prefs->echelle / Module1::rex;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = QStringLiteral(TARNWICK_FIXTURES "/dxf/earlier/") + c.file;
    const QString size = QString::fromUtf8(c.size);
    for (const int reading : {0, 1}) {
      take = reading;
      WDessin* d = Open(path);
      take = -1;
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(shown.readings,
                QStringList({size + " m at a scale to choose", size + " mm at 1:1"}));
      EXPECT_EQ(shown.reading, c.proposed);
      EXPECT_EQ(shown.note, Translation::dc_dxf_scale_not_kept());
      EXPECT_EQ(shown.row, c.proposed == 1 ? 2 : 0);
      EXPECT_EQ(shown.scale, c.proposed == 1 ? "1" : c.scale);
      // The reading taken fills the fields with its scale and unit.
      EXPECT_EQ(taken.first, reading == 1 ? QString("1") : QString(c.scale));
      EXPECT_EQ(taken.second, reading == 1 ? 2 : 0);
      const double expected = reading == c.truth ? c.width
                              : reading == 1     ? c.width / 1000
                                                 : c.width * 1000;
      EXPECT_NEAR(widest(*d), expected, 1e-6 * expected) << reading;
    }
  }
  EXPECT_FALSE(Crashed());
}

// The export marks itself with its scale before the HEADER, and its
// dimension and text sizes are those of the sheet in the coordinates' unit,
// as a peer draws a new dimension: 2.5 mm of paper at 1:50 in metres is
// 0.125.
TEST_F(DxfSheet, TheExportStatesItsSheet) {
  BuildSheetDrawing(*doc);
  DXF_Module::Fl_AllLayers = true;
  const struct {
    double scale;
    const char* mark;
    const char* dimscale;
    const char* textsize;
    const char* units;
  } cases[] = {{1, "Tarnwick drawing at 1:1 in millimetres", "1.0", "2.5", "4"},
               {50, "Tarnwick drawing at 1:50 in metres", "0.05", "0.125", "6"},
               {20, "Tarnwick drawing at 1:20 in metres", "0.02", "0.05", "6"},
               {2.5, "Tarnwick drawing at 1:2.5 in metres", "0.0025", "0.00625", "6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    doc->file.w_Data_Prefs->echelle = c.scale;
    const QByteArray text = DXF_Module::DXF_Write_Text(*doc);
    const auto pairs = DxfExportCheck::Pairs(text);
    ASSERT_GE(pairs.size(), 2U);
    EXPECT_EQ(pairs[0].code, 999);
    EXPECT_EQ(pairs[0].value, c.mark);
    EXPECT_EQ(pairs[1].value, "SECTION");
    EXPECT_EQ(SheetHeaderValue(text, "$DIMSCALE"), c.dimscale);
    EXPECT_EQ(SheetHeaderValue(text, "$TEXTSIZE"), c.textsize);
    EXPECT_EQ(SheetHeaderValue(text, "$INSUNITS"), c.units);
    EXPECT_EQ(SheetHeaderValue(text, "$DIMTXT"), "2.5");
    // The dimension style says so too.
    bool styled = false;
    for (const auto& r : DxfExportCheck::Records(DxfExportCheck::Section(pairs, "TABLES")))
      if (r.front().value == "DIMSTYLE") {
        EXPECT_EQ(DxfExportCheck::Value(r, 40), c.dimscale);
        styled = true;
      }
    EXPECT_TRUE(styled);
    const QStringList faults = DxfExportCheck::Structure(text);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

    double scale = 0;
    std::int64_t units = 0;
    EXPECT_TRUE(DXF_Sheet::Read_Mark(pairs[0].value, scale, units));
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(units, QByteArray(c.units).toInt());
  }
  for (const char* other :
       {"Tarnwick drawing at 1:", "Tarnwick drawing at 1:50", "Tarnwick drawing at 1:0 in metres",
        "Tarnwick drawing at 1:-5 in metres", "Tarnwick drawing at 1:50 in inches",
        "tarnwick drawing at 1:50 in metres", "dxfrw 0.6.3", ""}) {
    double scale = 7;
    std::int64_t units = 7;
    EXPECT_FALSE(DXF_Sheet::Read_Mark(other, scale, units)) << other;
    EXPECT_EQ(scale, 7);
  }
}

// ezdxf reads this version's files, the mark included, and a dimension it
// adds at 1:50 has the text height of 2.5 mm of the sheet.
TEST_F(DxfSheet, EzdxfReadsTheMarkedFileAndSizesADimensionForTheSheet) {
  if (!DxfExportCheck::EzdxfPresent()) GTEST_SKIP() << "no ezdxf";
  BuildSheetDrawing(*doc);
  DXF_Module::Fl_AllLayers = true;
  doc->file.w_Data_Prefs->echelle = 50;
  const QString path = Written(DXF_Module::DXF_Write_Text(*doc), "fifty.dxf");
  const QJsonObject audit = DxfExportCheck::Audit({path});
  ASSERT_FALSE(audit.isEmpty());
  const QJsonObject one = audit.value(path).toObject();
  const std::string told = QJsonDocument(one).toJson().toStdString();
  EXPECT_TRUE(one.value("read").toBool()) << told;
  for (const char* list : {"recover_errors", "audit_errors", "audit_fixes"})
    EXPECT_EQ(one.value(list).toArray().size(), 0) << list << told;

  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, ezdxf\n"
                "doc = ezdxf.readfile(sys.argv[1])\n"
                "style = doc.dimstyles.get(doc.header['$DIMSTYLE'])\n"
                "print(doc.header['$DIMSCALE'] * doc.header['$DIMTXT'],"
                " style.dxf.dimscale * style.dxf.dimtxt, doc.header['$INSUNITS'])\n",
                path});
  ASSERT_TRUE(TestSupport::WaitProcess(python));
  const QStringList got = QString(python.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
  ASSERT_EQ(got.size(), 3) << python.readAllStandardError().toStdString();
  EXPECT_NEAR(got[0].toDouble(), 0.125, 1e-12);
  EXPECT_NEAR(got[1].toDouble(), 0.125, 1e-12);
  EXPECT_EQ(got[2].trimmed(), "6");
}

// dime's rewrite of a file drops its comments, and so the mark: this
// version's 1:1 export so rewritten is still told from an earlier
// version's by its paper, and opens at 1:1 in millimetres without a word,
// while an earlier version's so rewritten still offers both readings.
TEST_F(DxfSheet, ADimeRewriteIsToldByItsPaperWithoutTheMark) {
  const QString note = Translation::dc_dxf_scale_not_kept();
  const struct {
    const char* file;
    bool earlier;
  } cases[] = {{"dime_rewrite_1to1_export.dxf", false}, {"dime_rewrite_20fd1384_1to1.dxf", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WDessin* d = Open(QStringLiteral(TARNWICK_FIXTURES "/dxf/") + c.file);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown.scale, "1");
    EXPECT_EQ(shown.row, 2);
    EXPECT_EQ(shown.note == note, c.earlier);
    EXPECT_EQ(shown.readings.size(), c.earlier ? 2 : 0);
    EXPECT_EQ(d->file.w_Data_Prefs->echelle, 1);
    EXPECT_EQ(d->file.File_Unit, 0.001);
  }
  EXPECT_FALSE(Crashed());
}

// A file an earlier version of this program exported (6f853b9f's, marked,
// with the fixed sheet of its template and $PSVPSCALE 0, which others print
// as an empty page) is exported again on the program's sheet: A3 at the
// drawing's scale in the file's unit.
TEST_F(DxfSheet, AnEarlierVersionsExportIsExportedAgainOnTheProgramsSheet) {
  const struct {
    const char* file;
    double scale;
    std::vector<double> max;
  } cases[] = {{"6f853b9f-own-1to50.dxf", 50, {0.42, 0.297}},
               {"6f853b9f-own-1to1.dxf", 1, {420, 297}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WDessin* d = Open(QStringLiteral(TARNWICK_FIXTURES "/dxf/earlier/") + c.file);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown.scale, QString::number(c.scale));
    EXPECT_EQ(d->file.File_Paper.given, 0);
    DXF_Module::Fl_AllLayers = true;
    const QByteArray text = DXF_Module::DXF_Write_Text(*d);
    EXPECT_EQ(SheetHeaderValue(text, "$PSVPSCALE").toDouble(), 1 / c.scale);
    const auto pairs = DxfExportCheck::Section(DxfExportCheck::Pairs(text), "HEADER");
    std::vector<double> max;
    for (std::size_t i = 0; i + 2 < pairs.size(); ++i)
      if (pairs[i].code == 9 && pairs[i].value == "$PLIMMAX")
        max = {pairs[i + 1].value.toDouble(), pairs[i + 2].value.toDouble()};
    EXPECT_EQ(max, c.max);
  }
  EXPECT_FALSE(Crashed());
}

// What the options propose for what a header says: a mark's scale; an
// earlier version's millimetres at 1:1 or metres at a scale that fits the
// sheet; others' own $DIMSCALE and unit, a unit the five rows lack as a
// sixth row with its own factor; never a scale the drawing cannot be held
// at.
TEST_F(DxfSheet, TheProposalsFollowWhatTheHeaderSays) {
  using DXF_Sheet::Header_Facts;
  const auto facts = [](std::int64_t insunits, double dimscale, double extent) {
    Header_Facts f;
    f.unitsRead = insunits >= 0;
    f.insunits = insunits;
    f.dimscaleRead = dimscale > 0 || dimscale < 0;
    f.dimscale = dimscale;
    f.extentsRead = extent > 0;
    f.maxX = extent;
    f.maxY = extent / 2;
    return f;
  };
  Header_Facts marked = facts(6, 0.05, 20);
  marked.marked = true;
  marked.markScale = 50;
  marked.markUnits = 6;
  Header_Facts earlier = facts(4, 1, 8);
  earlier.extMinZ = -0.00000001;
  earlier.extMaxZ = 0.00000001;
  earlier.paperScaleRead = true;
  // This version's 1:1 header, its mark lost: the same but for its paper.
  Header_Facts unmarked = earlier;
  unmarked.paperScale = 1;
  Header_Facts earlierMm = earlier;
  earlierMm.maxX = 300;
  Header_Facts earlierEmpty = earlier;
  earlierEmpty.extentsRead = false;
  // Texts of a sheet at 1:1 (2.5 mm), and too small for one (0.13 and
  // 1.3): millimetres, else metres at the scale that keeps them 2 mm.
  Header_Facts earlierPart = earlier;
  earlierPart.maxX = 32;
  earlierPart.textHeight = 2.54;
  Header_Facts earlierRoom = earlier;
  earlierRoom.maxX = 6;
  earlierRoom.textHeight = 0.127;
  Header_Facts earlierSite = earlier;
  earlierSite.maxX = 133;
  earlierSite.textHeight = 1.27;
  // Texts of 20 mm at 1:1 are a poster's, not a part's.
  Header_Facts earlierLarge = earlierPart;
  earlierLarge.textHeight = 20;
  // Without texts: read in millimetres, a 1:1 sheet's drawing lies inside
  // its margins, whatever its size; one at a scale in metres touches the
  // sheet's edge.
  Header_Facts earlierOnSheet = earlier;
  earlierOnSheet.minX = 14.1;
  earlierOnSheet.minY = 15.8;
  earlierOnSheet.maxX = 44.1;
  earlierOnSheet.maxY = 34;
  Header_Facts earlierLargeSheet = earlierOnSheet;
  earlierLargeSheet.maxX = 126014;
  earlierLargeSheet.maxY = 84014;
  Header_Facts earlierAtEdge = earlierOnSheet;
  earlierAtEdge.minX = 1.41;
  // Extents its writer left unset: no size, and the file's own scale holds.
  Header_Facts unset = facts(6, 50, 1);
  unset.minX = unset.minY = 1e20;
  unset.maxX = unset.maxY = -1e20;
  Header_Facts unsetMm = facts(4, 1, 1);
  unsetMm.minX = unsetMm.minY = 1e20;
  unsetMm.maxX = unsetMm.maxY = -1e20;
  const struct {
    const char* what;
    Header_Facts f;
    double scale;
    std::int64_t row;
    double metres;
    QString name;
    bool earlier;
  } cases[] = {
      {"marked", marked, 50, 0, 1, {}, false},
      {"earlier, small", earlier, 20, 0, 1, {}, true},
      {"earlier, 300 units", earlierMm, 1000, 0, 1, {}, true},
      {"earlier, no extents", earlierEmpty, 1, 0, 1, {}, true},
      {"earlier, a part's texts", earlierPart, 1, 2, 0.001, {}, true},
      {"earlier, a room's texts", earlierRoom, 50, 0, 1, {}, true},
      {"earlier, a site's texts", earlierSite, 500, 0, 1, {}, true},
      {"earlier, large texts", earlierLarge, 10000, 0, 1, {}, true},
      {"earlier, a 1:1 sheet", earlierOnSheet, 1, 2, 0.001, {}, true},
      {"earlier, a large 1:1 sheet", earlierLargeSheet, 1, 2, 0.001, {}, true},
      {"earlier, at the sheet's edge", earlierAtEdge, 200, 0, 1, {}, true},
      {"this version at 1:1, unmarked", unmarked, 1, 2, 0.001, {}, false},
      // A file without a unit is read in metres, its $DIMSCALE too.
      {"R12, no unit, 0.05", facts(-1, 0.05, 20), 50, 0, 1, {}, false},
      {"unit 0, 0.05", facts(0, 0.05, 20), 50, 0, 1, {}, false},
      {"3d8d3003 at 1:50", facts(6, 50, 20), 50, 0, 1, {}, false},
      {"metres, sheet millimetres", facts(6, 0.05, 20), 50, 0, 1, {}, false},
      {"centimetres, sheet millimetres", facts(5, 0.5, 20), 5, 1, 0.01, {}, false},
      {"millimetres at 1:100", facts(4, 100, 20000), 100, 2, 0.001, {}, false},
      {"inches", facts(1, 48, 500), 48, 4, 0.0254, {}, false},
      {"feet", facts(2, 1, 50), 1, 3, 0.3048, {}, false},
      {"no unit", facts(0, 1, 50), 1, 0, 1, {}, false},
      {"no header", facts(-1, 0, 0), 1, 0, 1, {}, false},
      {"extents unset, metres at 1:50", unset, 50, 0, 1, {}, false},
      {"extents unset, millimetres", unsetMm, 1, 2, 0.001, {}, false},
      {"unknown unit", facts(99, 2, 50), 2, 0, 1, {}, false},
      {"yards", facts(10, 1, 50), 1, 5, 0.9144, Translation::dc_yards(), false},
      {"decimetres", facts(14, 1, 50), 1, 5, 0.1, Translation::dc_decimeters(), false},
      {"kilometres", facts(7, 1, 50), 1, 5, 1000, Translation::dc_kilometers(), false},
      {"miles", facts(3, 1, 50), 1, 5, 1609.344, Translation::dc_miles(), false},
      {"micrometres", facts(13, 1, 50), 1, 5, 1e-6, Translation::dc_micrometers(), false},
      // 1:1e-9 would put 100 m at 2.8e14 points, past what a drawing holds.
      {"1e-9", facts(0, 1e-9, 100), 1, 0, 1, {}, false},
      {"1e-9, no extents", facts(0, 1e-9, 0), 1, 0, 1, {}, false},
      // Over metres it states 1:1e-6 (a million to one), past the largest
      // enlargement proposed.
      {"1e-9 over metres", facts(6, 1e-9, 100), 1, 0, 1, {}, false},
      {"1e-6 over metres, 1:0.001", facts(6, 1e-6, 100), 0.001, 0, 1, {}, false},
      // A unit's conversion leaves nothing in the last digits.
      {"0.0002 over centimetres", facts(5, 0.0002, 100), 0.002, 1, 0.01, {}, false},
      {"past the largest", facts(4, 1e12, 100), 1, 2, 0.001, {}, false},
      {"negative", facts(4, -5, 100), 1, 2, 0.001, {}, false},
      // A light year at 1:1 is past the drawing: the first power of ten
      // that holds it.
      {"light years", facts(19, 1, 2), 1e8, 5, 9.4607304725808e15, Translation::dc_light_years(),
       false},
      // A small scale that holds the drawing is kept.
      {"1:0.001 in micrometres", facts(13, 0.001, 50), 0.001, 5, 1e-6,
       Translation::dc_micrometers(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DXF_Sheet::Proposal p = DXF_Sheet::Propose(c.f);
    EXPECT_DOUBLE_EQ(p.scale, c.scale);
    EXPECT_EQ(p.unit.row, c.row);
    EXPECT_DOUBLE_EQ(p.unit.metres, c.metres);
    EXPECT_EQ(p.unit.name, c.name);
    EXPECT_EQ(p.earlierVersion, c.earlier);
    EXPECT_TRUE(DXF_Sheet::Scale_Holds(p.scale, p.unit.metres, c.f));
  }
}

// A comment that copies the mark is trusted only over the header the mark's
// own writer gives it, with a scale a sheet is drawn at; otherwise the
// header says what the file is.
TEST_F(DxfSheet, AMarkIsTrustedOnlyOverTheHeaderItsWriterGivesIt) {
  const struct {
    const char* mark;
    int insunits;
    const char* dimscale;
    const char* scale;
    int row;
  } cases[] = {
      {"1:50 in metres", 6, "0.05", "50", 0},
      {"1:1 in millimetres", 4, "1.0", "1", 2},
      {"1:50 in metres", 4, "1.0", "1", 2},
      {"1:50 in metres", 6, "1.0", "1", 0},
      {"1:1 in millimetres", 6, "0.05", "50", 0},
      {"1:1e-9 in metres", 4, "1.0", "1", 2},
      {"1:1e308 in metres", 4, "1.0", "1", 2},
      {"1:5e-324 in metres", 4, "1.0", "1", 2},
      {"1:1e-9 in metres", 6, "1e-12", "1", 0},
      {nullptr, 6, "1e-9", "1", 0},
      // The figure shown without what the unit's conversion leaves.
      {nullptr, 5, "0.0002", "0.002", 1},
      {nullptr, 6, "0.0125", "12.5", 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark ? c.mark : "no mark");
    SCOPED_TRACE(c.dimscale);
    QByteArray text;
    if (c.mark) text += QByteArray("999\nTarnwick drawing at ") + c.mark + "\n";
    text +=
        "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n100\n20\n50\n"
        "9\n$DIMSCALE\n40\n" +
        QByteArray(c.dimscale) + "\n9\n$INSUNITS\n70\n" + QByteArray::number(c.insunits) +
        "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n"
        "0\n0\nENDSEC\n0\nEOF\n";
    ASSERT_NE(Open(Written(text, QString("mark%1.dxf").arg(++n))), nullptr);
    EXPECT_EQ(shown.scale, c.scale);
    EXPECT_EQ(shown.row, c.row);
  }
}

// A file in yards opens at its true size: the window offers yards as a
// sixth unit, proposed, and its size line follows it.
TEST_F(DxfSheet, AUnitTheFiveRowsLackOpensAtItsTrueSize) {
  const QByteArray text =
      "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n1000\n20\n500\n"
      "9\n$INSUNITS\n70\n10\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1000\n21\n0\n0\nENDSEC\n0\nEOF\n";
  WDessin* d = Open(Written(text, "yards.dxf"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(shown.rows, 6);
  EXPECT_EQ(shown.row, 5);
  EXPECT_EQ(shown.rowText, Translation::dc_yards());
  EXPECT_EQ(shown.scale, "1");
  // 1000 yards on a sheet at 1:1: 914.4 m.
  EXPECT_EQ(shown.size.section('x', 0, 0), "914.4");
  ASSERT_EQ(d->Dim_Liste, 1);
  const Objet_Dessin& line = *d->Liste_Objet[1];
  EXPECT_NEAR((line.Max_x - line.Min_x) * d->file.w_Data_Prefs->echelle / Module1::rex, 914.4,
              1e-6);

  // A file in one of the five units offers the five alone.
  WDessin* m =
      Open(Written(QByteArray(text).replace("$INSUNITS\n70\n10", "$INSUNITS\n70\n5"), "cm.dxf"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(shown.rows, 5);
  EXPECT_EQ(shown.row, 1);
}

// The size shown and the scale proposed are those of what the file draws:
// a 25 x 50 m plan whose header's extents say +-1e12, or 1 x 1, 0 x 1 or
// nothing at all, or have no header, is shown and proposed as with its
// true extents; with and without a $DIMSCALE. A plan drawn by inserting a
// block, scaled and turned, is measured with the block.
TEST_F(DxfSheet, StaleHeaderExtentsChangeNeitherTheProposalNorTheSize) {
  const QByteArray plan =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n1000\n20\n2000\n"
      "10\n1025\n20\n2000\n10\n1025\n20\n2050\n10\n1000\n20\n2050\n0\nENDSEC\n0\nEOF\n";
  // The same plan as a block of a 12.5 x 25 m rectangle from its base point,
  // inserted at twice its size and turned a quarter.
  const QByteArray inserted =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nROOM\n70\n0\n10\n100\n20\n100\n"
      "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n100\n20\n100\n10\n125\n20\n100\n10\n125\n"
      "20\n112.5\n10\n100\n20\n112.5\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nROOM\n10\n1025\n20\n2000\n41\n2\n42\n2\n"
      "50\n90\n0\nENDSEC\n0\nEOF\n";
  const auto header = [](const char* extents, bool dimscale) {
    return QByteArray("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n") +
           (dimscale ? "9\n$DIMSCALE\n40\n0.1\n" : "") + extents + "0\nENDSEC\n";
  };
  const auto extents = [](double x0, double y0, double x1, double y1) {
    return "9\n$EXTMIN\n10\n" + QByteArray::number(x0) + "\n20\n" + QByteArray::number(y0) +
           "\n9\n$EXTMAX\n10\n" + QByteArray::number(x1) + "\n20\n" + QByteArray::number(y1) + "\n";
  };
  const QByteArray stale[] = {
      extents(1000, 2000, 1025, 2050),
      extents(-1e12, -1e12, 1e12, 1e12),
      extents(0, 0, 1, 1),
      extents(0, 0, 0, 1),
      extents(0, 0, 0, 0),
      QByteArray(),
  };
  int n = 0;
  for (const bool dimscale : {true, false}) {
    SCOPED_TRACE(dimscale ? "at 1:100" : "no $DIMSCALE");
    for (const QByteArray* body : {&plan, &inserted})
      for (const QByteArray& e : stale) {
        SCOPED_TRACE(e.toStdString());
        ASSERT_NE(
            Open(Written(header(e.constData(), dimscale) + *body, QString("stale%1.dxf").arg(++n))),
            nullptr);
        EXPECT_EQ(shown.scale, dimscale ? "100" : "1");
        EXPECT_EQ(shown.row, 0);
        EXPECT_EQ(shown.size, dimscale ? "0.25x0.5" : "25x50");
      }
  }
  EXPECT_FALSE(Crashed());
}

// The size shown counts only what the reading draws: an unread MESH a
// million metres away, an XLINE's base point, a line on a layer that is off
// or frozen (which the default tick leaves out), a block's line on such a
// layer, a block inserted on one; a file that shows nothing is measured
// from all it draws.
TEST_F(DxfSheet, TheSizeShownCountsOnlyWhatIsDrawn) {
  const QByteArray tables =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n3\n0\nLAYER\n2\n0\n70\n0\n62\n7\n"
      "0\nLAYER\n2\nOff\n70\n0\n62\n-1\n0\nLAYER\n2\nFROZEN\n70\n65\n62\n3\n"
      "0\nENDTAB\n0\nENDSEC\n";
  const QByteArray block =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nFAR\n70\n0\n10\n0\n20\n0\n"
      "0\nLINE\n8\nOFF\n10\n999901\n20\n999900\n11\n999902\n21\n999901\n0\nENDBLK\n0\nENDSEC\n";
  const QByteArray plan =
      "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n1000\n20\n2000\n10\n1025\n20\n2000\n"
      "10\n1025\n20\n2050\n10\n1000\n20\n2050\n";
  const QByteArray far = "10\n999901\n20\n999900\n11\n999902\n21\n999901\n";
  const struct {
    const char* what;
    QByteArray entities;
    const char* size;
  } cases[] = {
      {"mesh", "0\nMESH\n8\n0\n10\n1000000\n20\n1000000\n30\n0\n", "25x50"},
      {"xline", "0\nXLINE\n8\n0\n10\n125\n20\n150\n30\n0\n11\n1\n21\n0\n31\n0\n", "25x50"},
      {"off", "0\nLINE\n8\nOFF\n" + far, "25x50"},
      {"frozen", "0\nLINE\n8\nfrozen\n" + far, "25x50"},
      {"in a block", "0\nINSERT\n8\n0\n2\nFAR\n10\n0\n20\n0\n", "25x50"},
      {"inserted on one", "0\nINSERT\n8\nOFF\n2\nFAR\n10\n0\n20\n0\n", "25x50"},
      {"shown", "0\nLINE\n8\n0\n10\n1000\n20\n2000\n11\n1100\n21\n2000\n", "100x50"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray text =
        tables + block + "0\nSECTION\n2\nENTITIES\n" + plan + c.entities + "0\nENDSEC\n0\nEOF\n";
    ASSERT_NE(Open(Written(text, QString("drawn%1.dxf").arg(++n))), nullptr);
    EXPECT_EQ(shown.size, c.size);
  }
  // Nothing shown: what the hidden layers draw.
  const QByteArray hidden = tables +
                            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nOFF\n10\n0\n20\n0\n"
                            "11\n30\n21\n40\n0\nENDSEC\n0\nEOF\n";
  ASSERT_NE(Open(Written(hidden, "hidden.dxf")), nullptr);
  EXPECT_EQ(shown.size, "30x40");
  EXPECT_FALSE(Crashed());
}

}  // namespace
