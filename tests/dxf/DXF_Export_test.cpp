// The DXF export below its menu command: the fixed sections, the value
// conversions, the tables' names and handles, the entities' faults mended,
// the structure of whole files, failures that must leave a file alone, and
// the import reading our files back.
#include "dxf/DXF_Export.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/LayerNames.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfExportDrawing.h"
#include "fileformat/DocumentFile.h"
#include "objects/TextMetrics.h"
#include "platform/Picture.h"
#include "platform/ScratchFile.h"
#include "platform/WorkStop.h"
#include "support/Building.h"
#include "support/KilledWork.h"
#include "support/TestSupport.h"
#include "tools/DimensionSupport.h"

using namespace DXF_Module;
using DxfExportCheck::Pairs;
using DxfExportCheck::Records;
using DxfExportCheck::Section;
using DxfExportCheck::Value;

namespace {

int Lines(const DXF_Stream& s) { return static_cast<int>(s.bytes.count('\n')); }

class DxfExport : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    g_state.Keep_Tally = true;
  }
  void TearDown() override {
    g_state.Keep_Tally = false;
    g_state.Wrap_Output = nullptr;
    g_state.Spill_Bytes = State().Spill_Bytes;
    DrawingAppFixture::TearDown();
  }
  // The whole file of the drawing, all layers unless told.
  QByteArray Export(bool allLayers = true) {
    Fl_AllLayers = allLayers;
    return DXF_Write_Text(*doc);
  }
  // The entities of the ENTITIES section.
  std::vector<std::vector<DxfExportCheck::Pair>> Entities(const QByteArray& text) {
    auto records = Records(Section(Pairs(text), "ENTITIES"));
    records.erase(records.begin());  // the section's start
    records.pop_back();              // its end
    return records;
  }
  QTemporaryDir dir;
};

TEST_F(DxfExport, TheFixedSectionsHaveTheirLineCountsAndTheirOneComputedHandle) {
  Hex_Handle = 42;
  LargDXF = 10;
  HautDXF = 20;
  DXF_Stream header;
  DXF_Write_Header(header, 5, 7);
  EXPECT_EQ(Lines(header), 898);
  const auto h = Pairs(header.bytes);
  for (std::size_t i = 0; i + 3 < h.size(); ++i) {
    if (h[i].value == "$EXTMIN") {
      EXPECT_EQ(h[i + 1].value, "7");
      EXPECT_EQ(h[i + 2].value, "5");
    }
    if (h[i].value == "$HANDSEED") {
      EXPECT_EQ(h[i + 1].value, "2C");
    }
  }
  EXPECT_EQ(Hex_Handle, 42);

  for (const auto& [counter, handle] : {std::pair{42, "2B"}, {255, "100"}, {9, "A"}}) {
    Hex_Handle = counter;
    DXF_Stream classes;
    DXF_Write_Classes(classes);
    EXPECT_EQ(Lines(classes), 172);
    EXPECT_TRUE(classes.bytes.contains(QByteArray("0\nVPORT\n5\n") + handle + "\n"));
    EXPECT_TRUE(classes.bytes.endsWith("0\nENDTAB\n"));
  }

  DXF_Stream objects;
  DXF_Write_Dictionary(objects);
  EXPECT_EQ(Lines(objects), 572);
  EXPECT_EQ(objects.bytes.count("\n\n"), 13);
  EXPECT_TRUE(objects.bytes.startsWith("0\nSECTION\n2\nOBJECTS\n"));
  EXPECT_TRUE(objects.bytes.endsWith("0\nENDSEC\n0\nEOF\n"));
  EXPECT_TRUE(objects.bytes.contains("\n1.000000000000000E+20\n"));
}

TEST_F(DxfExport, TablesWithoutADrawingWriteTheFixedRecordsAndStartTheCounter) {
  Nb_Pointille = 3;
  Hex_Handle_Blocks = 99;
  DXF_Stream s;
  DXF_Write_Tables(s, nullptr);
  EXPECT_EQ(Hex_Handle, 42);
  EXPECT_EQ(nbBlock_texture, 0);
  EXPECT_EQ(Hex_Handle_Blocks, 99);
  EXPECT_EQ(Nb_Pointille, 3);
  EXPECT_TRUE(s.bytes.contains("2\nLTYPE\n5\n5\n330\n0\n100\nAcDbSymbolTable\n70\n2\n"));
  EXPECT_TRUE(s.bytes.contains("2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n0\nENDTAB"));
  EXPECT_TRUE(s.bytes.endsWith("0\nENDTAB\n0\nENDSEC\n"));
}

TEST_F(DxfExport, ValueConversionsAsTables) {
  struct Colour {
    std::int64_t index;
    QString hex;
    std::int64_t dxf;
  };
  // Each colour goes out as the number the reader takes back to it: table
  // colours 1 to 252 as they are; white (table 0 and 255) is 255; the rest,
  // the grey 253 among them (which the reader makes of 255), become the
  // number nearest to it both for other programs and for the reader.
  for (const Colour& c : {Colour{1, {}, 1}, Colour{7, {}, 7}, Colour{251, {}, 251},
                          Colour{252, {}, 252}, Colour{253, {}, 9}, Colour{254, {}, 9},
                          Colour{255, {}, 255}, Colour{0, {}, 255}, Colour{-1, "&hFFFFFF", 255}}) {
    EXPECT_EQ(Couleur_MacToPC(c.index, c.hex), c.dxf) << c.index;
  }
  // Written and read back, a table colour from 1 to 252 is itself by its
  // number, 253 by the colour written beside it, and any other reference
  // comes back, after its first trip, the same on every trip after.
  const auto trip = [](std::int64_t colour) {
    const DxfColourGroups g = Dxf_Colour_Groups(colour);
    EXPECT_GE(g.number, 1) << colour;
    EXPECT_LE(g.number, 255) << colour;
    const std::int64_t number = Couleur_PCToMac(g.number);
    return g.trueColour >= 0 ? True_Colour_Index(g.trueColour, number) : number;
  };
  for (std::int64_t i = -5; i <= 300; ++i) {
    const std::int64_t back = trip(i);
    if (i >= 1 && i <= 253) {
      EXPECT_EQ(back, i);
    }
    if (i >= 1 && i <= 252) {
      EXPECT_EQ(Couleur_PCToMac(Couleur_MacToPC(i)), i);
    }
    EXPECT_EQ(trip(back), back) << i;
  }
  // A custom colour equal to a table colour gives that colour.
  const QColor red = Module1::PlainColor(1, {});
  EXPECT_EQ(Couleur_MacToPC(-1, Module1::ColourText(red)), 1);
  EXPECT_EQ(Couleur_MacToPC(-1, Module1::ColourText(Module1::PlainColor(30, {}))), 30);

  const std::pair<double, const char*> widths[] = {
      {0, "0"},    {-3, "0"}, {0.1, "0"}, {0.25, "9"}, {0.5, "18"}, {1, "35"},
      {1.5, "53"}, {2, "70"}, {3, "106"}, {5, "158"},  {6, "211"},  {60, "211"}};
  for (const auto& [w, text] : widths) EXPECT_EQ(DXF_Epaisseur_Trait(w), text) << w;

  const std::pair<const char*, const char*> names[] = {
      {"A/B", "A-B"},       {"a-b", "a-b"},
      {"Walls ", "Walls-"}, {"walls", "walls"},
      {"", "Layer"},        {"A  ", "A -"},
      {" Walls", " Walls"}, {"Plan/ ", "Plan--"},
      {"a\\b", "a-b"},      {"Tab\there", "Tab-here"},
      {"x<y>:z", "x-y--z"}};
  for (const auto& [in, out] : names) EXPECT_EQ(VerifNomLayer(in), out) << in;
  // Characters outside cp1252 stay: the writer escapes them.
  EXPECT_EQ(VerifNomLayer(QString::fromUtf8("Ωμέγα")), QString::fromUtf8("Ωμέγα"));
  EXPECT_EQ(VerifNomLayer(QString::fromUtf8("Façade é")), QString::fromUtf8("Façade é"));
  // So do characters beyond U+FFFF; a lone surrogate names nothing.
  EXPECT_EQ(VerifNomLayer(QString::fromUtf8("émoji-🙂")), QString::fromUtf8("émoji-🙂"));
  EXPECT_EQ(VerifNomLayer(QString(QChar(0xD83D)) + "x" + QChar(0xDE42)), "-x-");
}

// The save dialogs propose the drawing's own name: its file's (as it is
// named for its own save, else without a drawing's or model's extension),
// else the file an import read, else its name as its title shows it.
TEST_F(DxfExport, TheSaveDialogsProposeTheDrawingsOwnName) {
  const struct {
    const char* file;      // empty: no file
    const char* imported;  // empty: none
    const char* name;
    const char* dxf;
    const char* twkd;
  } cases[] = {{"/d/Plan.twkd", "", "Plan.twkd", "Plan.dxf", "Plan.twkd"},
               {"/d/Plan.TWKD", "", "Plan.TWKD", "Plan.dxf", "Plan.TWKD"},
               {"/d/model.mtwkd", "", "model.mtwkd", "model.dxf", "model.mtwkd"},
               {"/d/plan", "", "plan", "plan.dxf", "plan"},
               {"", "in", "in", "in.dxf", "in.twkd"},
               {"", "", "Untitled 1", "Untitled 1.dxf", "Untitled 1.twkd"},
               {"", "", "", "Untitled.dxf", "Untitled.twkd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc->file.MyFile = *c.file ? Ref<QFileInfo>::make(QString(c.file)) : Ref<QFileInfo>();
    doc->file.ImportedName = c.imported;
    doc->file.WName = c.name;
    EXPECT_EQ(doc->Proposed_File_Name(".dxf"), c.dxf);
    EXPECT_EQ(doc->Proposed_File_Name(".twkd"), c.twkd);
  }
}

TEST_F(DxfExport, LayersGetNamesUniqueIgnoringCaseAndHiddenOnesANegativeColour) {
  DxfExportDrawing::Build(*doc);
  const QByteArray text = Export(true);
  std::vector<QByteArray> names;
  std::vector<int> colours;
  for (const auto& r : Records(Section(Pairs(text), "TABLES")))
    if (r.front().value == "LAYER") {
      names.push_back(Value(r, 2));
      colours.push_back(Value(r, 62).toInt());
    }
  // The default layer "0", then the drawing's layers from the last: the
  // names that clash once fit get a suffix (given in the drawing's order),
  // characters outside cp1252 are escaped.
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(
      QList<QByteArray>(names.begin(), names.end()),
      (QList<QByteArray>{"0", "Hidden custom", "Layer", "\\U+03A9\\U+03BC\\U+03AD\\U+03B3\\U+03B1",
                         "walls", "Walls-", "a-b_2", "A-B"}));
  for (const QByteArray& n : names) EXPECT_TRUE(DxfExportCheck::NameIsClean(n)) << n.constData();
  // Visible white; hidden blue; the custom colours near their own, the
  // hidden one negative.
  EXPECT_EQ(colours[2], 255);
  EXPECT_EQ(colours[4], -5);
  EXPECT_GE(colours[5], 1);
  EXPECT_LE(colours[5], 255);
  EXPECT_LE(colours[1], -1);
  EXPECT_GE(colours[1], -255);
}

namespace {

// The drawing's layers named as given (the first keeps its own).
void DxfNameLayers(WDessin& d, const QStringList& names) {
  LayerNames taken(d);
  while (d.drawing.Tab_Layers.Count() < names.size()) Layers::Append_New(d, taken);
  for (qsizetype k = 0; k < names.size(); ++k)
    d.drawing.Tab_Layers[static_cast<long>(k)]->NameLayer = names[k];
}

// The LAYER records' names of an export, in the drawing's order.
QStringList DxfLayerNames(const QByteArray& text) {
  QStringList names;
  for (const auto& r : Records(Section(Pairs(text), "TABLES")))
    if (r.front().value == "LAYER") names.prepend(QString::fromLatin1(Value(r, 2)));
  return names;
}

}  // namespace

// Many layers of one name each get the next free suffix, whichever names
// the suffixes would clash with, in work linear in the layers: four times
// the layers of one name take four times the work to name, not the sixteen
// of trying every suffix taken before.
TEST_F(DxfExport, ManyLayersOfOneNameGetTheNextFreeSuffixInLinearWork) {
  DxfNameLayers(*doc, {"Plan", "plan_3", "PLAN", "Plan", "Roof", "plan", "PLAN_2", "Plan"});
  const QStringList written = DxfLayerNames(Export(true));
  // The default layer 0 first (last in the drawing's order), then each
  // layer with the first suffix free when its turn came.
  EXPECT_EQ(written, QStringList({"Plan", "plan_3", "PLAN_2", "Plan_4", "Roof", "plan_5",
                                  "PLAN_2_2", "Plan_6", "0"}));

  auto work = [&](int layers) {
    QStringList names;
    for (int k = 0; k < layers; ++k) names << (k % 2 ? "Plan" : "PLAN");
    DxfNameLayers(*doc, names);
    QByteArray text;
    const std::int64_t steps = TestSupport::WorkOf([&] { text = Export(true); });
    const QStringList got = DxfLayerNames(text);
    EXPECT_EQ(got.size(), layers + 1);
    EXPECT_EQ(got.value(layers - 1), QString("Plan_%1").arg(layers));
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(2000, work));
}

TEST_F(DxfExport, TableHandlesFollowPatternsLayersAndTextureBlocks) {
  // Two patterns, three exported layers (none named "0"), one texture block.
  while (doc->drawing.Tab_Layers.Count() < 4) doc->New_Layer(false, true);
  doc->drawing.Tab_Layers[3]->Fl_Visible = false;
  for (const std::vector<double>& p : {std::vector<double>{6, 3}, std::vector<double>{5, 2}}) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0}, {0.0, 0.0});
    DxfExportDrawing::Put(*doc, line, 0);
    line->isPointille = true;
    line->SPointille = DxfExportDrawing::Dashes(p);
  }
  auto strokes = Objet_Dessin::Make<Objet_Texture>();
  strokes->Tabx = CheckedArray<double>({10.0, 30.0, 10.0, 30.0});
  strokes->Taby = CheckedArray<double>({20.0, 20.0, 40.0, 40.0});
  DxfExportDrawing::Points(strokes, {10.0, 30.0}, {20.0, 40.0});
  DxfExportDrawing::Put(*doc, strokes, 1);
  // A texture object on a hidden layer gets no block.
  auto hiddenStrokes = Objet_Dessin::Make<Objet_Texture>();
  hiddenStrokes->Tabx = CheckedArray<double>({0.0, 1.0});
  hiddenStrokes->Taby = CheckedArray<double>({0.0, 1.0});
  DxfExportDrawing::Put(*doc, hiddenStrokes, 3);

  const QByteArray text = Export(false);
  const auto pairs = Pairs(text);
  QList<QByteArray> order;
  for (const auto& r : Records(Section(pairs, "TABLES"))) {
    const QByteArray name = Value(r, 2);
    if (name.startsWith("DASH") || (r.front().value == "LAYER" && name != "0") ||
        name.startsWith("Texture"))
      order << Value(r, 5);
  }
  EXPECT_EQ(order.join(' '), "2B 2C 2D 2E 2F 30");
  EXPECT_EQ(Hex_Handle_Blocks, 47);
  // The block: head 31, two lines 32 and 33, end 34, all owned by 30.
  QList<QByteArray> block;
  for (const auto& r : Records(Section(pairs, "BLOCKS")))
    if (Value(r, 330) == "30") block << r.front().value + "=" + Value(r, 5);
  EXPECT_EQ(block.join(' '), "BLOCK=31 LINE=32 LINE=33 ENDBLK=34");
  // The dash pattern 5, 2 as its line type.
  EXPECT_TRUE(text.contains("2\nDASHED2\n70\n0\n3\n\n72\n65\n73\n2\n"));
  // The insert names block 1.
  int inserts = 0;
  for (const auto& r : Entities(text))
    if (r.front().value == "INSERT") {
      ++inserts;
      EXPECT_EQ(Value(r, 2), "Texture1");
    }
  EXPECT_EQ(inserts, 1);
}

TEST_F(DxfExport, AnOddDashListWritesItsCompletePairsOnly) {
  for (const std::vector<double>& p : {std::vector<double>{0}, std::vector<double>{4, 2, 7}}) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0}, {0.0, 0.0});
    DxfExportDrawing::Put(*doc, line, 0);
    line->isPointille = true;
    line->SPointille = DxfExportDrawing::Dashes(p);
  }
  const QByteArray text = Export();
  for (const auto& r : Records(Section(Pairs(text), "TABLES"))) {
    if (!Value(r, 2).startsWith("DASH")) continue;
    int elements = 0;
    for (const auto& p : r) elements += p.code == 49;
    EXPECT_EQ(Value(r, 73).toInt(), elements) << Value(r, 2).constData();
    EXPECT_EQ(elements % 2, 0);
  }
  EXPECT_TRUE(text.contains("2\nDASH0\n70\n0\n3\n\n72\n65\n73\n0\n40\n0\n"));
}

// A dash pattern goes out as the program draws it on paper (a dash of
// nothing adds to the gaps beside it, a gap of nothing to its dashes), under
// the standard name of its shape where that is free, by which other
// programs draw it, and the lines name the line type their pattern got.
TEST_F(DxfExport, DashPatternsGoOutAsDrawnUnderTheirShapesStandardNames) {
  const struct {
    std::vector<double> pattern;
    QByteArray name;
    std::vector<double> elements;
  } cases[] = {
      {{30, 15, 5, 15}, "CENTER", {30, 15, 5, 15}},
      {{40, 10, 1, 10}, "DASHDOT", {40, 10, 1, 10}},
      {{40, 20}, "DASHED", {40, 20}},
      {{40, 10, 0, 10}, "DASHED2", {40, 20}},
      {{0, 10, 40, 10}, "DASHEDX2", {40, 20}},
      {{20, 0, 20, 10}, "DASH5", {40, 10}},
      {{2, 20}, "DOT", {2, 20}},
      {{40, 5, 2, 5, 2, 5}, "DIVIDE", {40, 5, 2, 5, 2, 5}},
      {{40, 5, 40, 5, 5, 5}, "BORDER", {40, 5, 40, 5, 5, 5}},
      {{60, 10, 10, 10}, "CENTER2", {60, 10, 10, 10}},
      {{40, 5, 10, 5, 10, 5, 10, 5}, "DASH10", {40, 5, 10, 5, 10, 5, 10, 5}},
      {{0, 0}, "DASH11", {}},
  };
  std::vector<QByteArray> expected;
  for (const auto& c : cases) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0}, {0.0, 0.0});
    DxfExportDrawing::Put(*doc, line, 0);
    line->isPointille = true;
    line->SPointille = DxfExportDrawing::Dashes(c.pattern);
    expected.push_back(c.name);
  }
  const QByteArray text = Export();
  std::map<QByteArray, std::vector<double>> types;
  for (const auto& r : Records(Section(Pairs(text), "TABLES"))) {
    if (r.front().value != "LTYPE") continue;
    std::vector<double> elements;
    double length = 0;
    for (const auto& p : r)
      if (p.code == 49) {
        elements.push_back(p.value.toDouble());
        length += std::abs(elements.back());
      }
    EXPECT_EQ(Value(r, 73).toInt(), static_cast<int>(elements.size())) << Value(r, 2).constData();
    EXPECT_NEAR(Value(r, 40).toDouble(), length, 1e-9 * (1 + length));
    types[Value(r, 2)] = elements;
  }
  std::vector<QByteArray> named;
  for (const auto& r : Entities(text))
    if (r.front().value == "LINE") named.push_back(Value(r, 6));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.constData());
    ASSERT_TRUE(types.count(c.name))
        << QByteArrayList(named.begin(), named.end()).join(' ').constData();
    const std::vector<double>& e = types[c.name];
    ASSERT_EQ(e.size(), c.elements.size());
    // In the file's unit, whatever the drawing's scale: in proportion, the
    // dashes positive and the gaps negative.
    for (std::size_t k = 0; k < e.size(); ++k)
      EXPECT_NEAR(e[k] / e[0], (k % 2 == 0 ? 1 : -1) * c.elements[k] / c.elements[0], 1e-12);
  }
  EXPECT_EQ(named, expected);
}

// A rounded rectangle's round corners go out as arcs, each a quarter turn's
// bulge, so that its outline is the one drawn: a slot's round ends, a turned
// box's corners, and its area; corners of nothing leave a plain box, and
// quarter ellipses, which no bulge makes, the polygon the screen follows.
TEST_F(DxfExport, RoundedCornersGoOutAsArcsOfTheirExactArea) {
  const struct {
    const char* what;
    double width, height, diam1, diam2, angle;
    int vertices;
    double area;  // in the drawing's units
  } cases[] = {
      {"a slot", 30, 10, 10, 10, 0, 6, 200 + 25 * M_PI},
      {"a rounded box", 70, 40, 12, 12, 0, 8, 70 * 40 - (4 - M_PI) * 36},
      {"turned", 70, 40, 12, 12, 30, 8, 70 * 40 - (4 - M_PI) * 36},
      {"corners of nothing", 70, 40, 0, 0, 0, 4, 70 * 40},
      {"elliptic corners", 70, 40, 12, 8, 0, -1, 0},
  };
  for (const auto& c : cases) {
    auto rounded = Objet_Dessin::Make<Objet_RRect>();
    DxfExportDrawing::Points(rounded, {20, 20 + c.width}, {100, 100 + c.height});
    rounded->Diam1 = c.diam1;
    rounded->Diam2 = c.diam2;
    rounded->angle = c.angle;
    DxfExportDrawing::Put(*doc, rounded, 0);
  }
  const QByteArray text = Export();
  std::vector<std::vector<DxfExportCheck::Pair>> outlines;
  for (const auto& r : Entities(text))
    if (r.front().value == "LWPOLYLINE") outlines.push_back(r);
  ASSERT_EQ(outlines.size(), std::size(cases));
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.what);
    std::vector<double> xs, ys, bulges;
    for (const auto& p : outlines[i]) {
      if (p.code == 10) {
        xs.push_back(p.value.toDouble());
        bulges.push_back(0);
      }
      if (p.code == 20) ys.push_back(p.value.toDouble());
      if (p.code == 42) bulges.back() = p.value.toDouble();
    }
    ASSERT_EQ(xs.size(), ys.size());
    EXPECT_EQ(Value(outlines[i], 70), "1");
    if (c.vertices < 0) {
      EXPECT_GT(xs.size(), 8U);
      EXPECT_EQ(std::count(bulges.begin(), bulges.end(), 0.0), static_cast<long>(bulges.size()));
      continue;
    }
    ASSERT_EQ(static_cast<int>(xs.size()), c.vertices);
    // The area of the outline with its arcs: the polygon's, and each
    // arc's segment beyond its chord.
    double area = 0, longest = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
      const std::size_t n = (k + 1) % xs.size();
      area += (xs[k] * ys[n] - xs[n] * ys[k]) / 2;
      const double chord = std::hypot(xs[n] - xs[k], ys[n] - ys[k]);
      longest = std::max(longest, chord);
      if (bulges[k] == 0) continue;
      EXPECT_DOUBLE_EQ(bulges[k], -std::tan(M_PI / 8));
      const double theta = 4 * std::atan(std::abs(bulges[k]));
      const double radius = chord / (2 * std::sin(theta / 2));
      area += (bulges[k] > 0 ? 1 : -1) * (theta - std::sin(theta)) * radius * radius / 2;
    }
    EXPECT_EQ(std::count(bulges.begin(), bulges.end(), 0.0),
              static_cast<long>(xs.size()) - (c.diam1 > 0 ? 4 : 0));
    // The file's unit per drawing unit, from the longest straight side.
    const double unit = longest / (c.width - c.diam1);
    EXPECT_NEAR(std::abs(area) / (unit * unit), c.area, 1e-9 * c.area);
  }
}

// An arc's angles go out from 0 up to a turn: one that ends or starts a
// rounding away from a whole turn is written at 0, not a turn short of it.
TEST_F(DxfExport, AnArcFromNoughtIsWrittenFromNought) {
  const struct {
    double start, sweep, rx, ry;
    double from, to;
  } cases[] = {
      {270.00000000000006, 90.00000000000004, 20, 20, 0, 90},
      {-90, 90, 20, 20, 0, 90},
      {0, -90, 20, 20, 0, 90},
      {180.1, 179.90000000000012, 20, 20, 0, 179.9},
      {90, 180, 20, 20, 90, 270},
  };
  for (const auto& c : cases) {
    auto arc = Objet_Dessin::Make<Objet_Arc>();
    DxfExportDrawing::Points(arc, {150, c.rx, c.sweep}, {50, c.start, c.ry});
    DxfExportDrawing::Put(*doc, arc, 0);
  }
  auto ellipse = Objet_Dessin::Make<Objet_Arc>();
  DxfExportDrawing::Points(ellipse, {150, 30, 90.00000000000004}, {50, 270.00000000000006, 20});
  DxfExportDrawing::Put(*doc, ellipse, 0);
  std::size_t k = 0;
  for (const auto& r : Entities(Export())) {
    if (r.front().value == "ELLIPSE") {
      EXPECT_EQ(Value(r, 41), "0");
      continue;
    }
    if (r.front().value != "ARC") continue;
    ASSERT_LT(k, std::size(cases));
    SCOPED_TRACE(k);
    const QByteArray from = Value(r, 50), to = Value(r, 51);
    if (cases[k].from == 0)
      EXPECT_EQ(from, "0");
    else
      EXPECT_NEAR(from.toDouble(), cases[k].from, 1e-9);
    EXPECT_NEAR(to.toDouble(), cases[k].to, 1e-9);
    EXPECT_LT(to.toDouble(), 360);
    ++k;
  }
  EXPECT_EQ(k, std::size(cases));
}

TEST_F(DxfExport, TextsEscapeTheirCodesAndBreaksAndCharactersOutsideTheCodePage) {
  const struct {
    QString text;
    QByteArray content;
  } cases[] = {
      {"a}{\\b", "a\\}\\{\\\\b"},
      {"one\r\ntwo\rthree\nfour", "one\\Ptwo\\Pthree\\Pfour"},
      {QString("p") + QChar(0x2029) + "q" + QChar(0x2028) + "r", "p\\Pqr"},
      {QString::fromUtf8("é∑"), "\xE9\\U+2211"},
      // Four digits, whatever follows them; a character beyond U+FFFF by
      // its two surrogates.
      {QString::fromUtf8("\U0001F600 \u1F600 \u1F60a \u22055 \U00020000"),
       "\\U+D83D\\U+DE00 \\U+1F600 \\U+1F60a \\U+22055 \\U+D840\\U+DC00"},
  };
  for (const auto& c : cases) {
    TestSupport::Building(*doc)->Add_String(c.text, 10, 10, TextFormat{.font = "Sans"},
                                            ObjectStyle{.lineColour = 7});
    doc->Hierarchise_Objets(doc->Dim_Liste);
  }
  const auto entities = Entities(Export());
  ASSERT_EQ(entities.size(), std::size(cases));
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const QByteArray content = Value(entities[i], 1);
    EXPECT_TRUE(content.startsWith("{\\fSans|b0|i0|c0|p18;")) << content.constData();
    EXPECT_TRUE(content.endsWith(cases[i].content + "}")) << content.constData();
  }
  // Group 41: one and a half times the measured width of the lines joined.
  const Objet_String& two = *doc->Liste_Objet[2].as<Objet_String>();
  TextFont font{.FontName = "Sans", .Size = two.Ep_Trait};
  const double w = TextMetrics::Active().Width(font, "one\\Ptwo\\Pthree\\Pfour");
  const double scale = doc->file.w_Data_Prefs->echelle;
  const double k = scale / Module1::rex * (scale == 1 ? 1000 : 1);
  EXPECT_DOUBLE_EQ(Value(entities[1], 41).toDouble(), w * 1.5 * k);
}

// A dimension drawn in a region with a decimal comma writes its value as
// the drawing shows it, with a point, as one drawn anywhere else.
TEST_F(DxfExport, ADimensionsValueIsWrittenAsTheDrawingShowsIt) {
  std::vector<QString> shown;
  for (const char* region : {"de_DE", "C"}) {
    const TestSupport::ScopedLocale locale(region);
    doc->file.w_Data_Prefs->echelle = 1;
    doc->file.w_Data_Cote->Cote_Unite = 1000;
    doc->file.w_Data_Cote->Cote_Nb_virgule = 4;
    doc->file.w_Data_Cote->Cote_AfficheU = false;
    // 6.5 mm on paper at 1:1.
    const double length = 6.5 / 1000 * Module1::rex;
    const std::int64_t first = doc->Dim_Liste + 1;
    Dimension::DoLigneCote(*TestSupport::Building(*doc), 0, -20, 0, 0, length, 0, true, true,
                           QString());
    for (std::int64_t i = first; i <= doc->Dim_Liste; ++i)
      if (const Ref<Objet_String> t = doc->Liste_Objet[i].as<Objet_String>())
        shown.push_back(t->Texte);
  }
  EXPECT_EQ(shown, (std::vector<QString>{"6.5000", "6.5000"}));
  int written = 0;
  for (const auto& entity : Entities(Export()))
    if (Value(entity, 1).endsWith("6.5000}")) ++written;
  EXPECT_EQ(written, 2);
}

TEST_F(DxfExport, AFlatOvalAndAZeroRadiusGiveAnEllipseReadersAccept) {
  DxfExportDrawing::Put(
      *doc, DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Oval>(), {0, 40}, {5, 5}), 0);
  DxfExportDrawing::Put(
      *doc, DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Oval>(), {0, 0}, {0, 30}), 0);
  auto arc = Objet_Dessin::Make<Objet_Arc>();
  DxfExportDrawing::Points(arc, {10, 0, 90}, {10, 0, 12});
  DxfExportDrawing::Put(*doc, arc, 0);
  const auto entities = Entities(Export());
  ASSERT_EQ(entities.size(), 3u);
  for (const auto& e : entities) {
    EXPECT_EQ(e.front().value, "ELLIPSE");
    EXPECT_GE(Value(e, 40).toDouble(), 1e-6);
    EXPECT_LE(Value(e, 40).toDouble(), 1.0);
  }
}

// Every angle the export writes lies within one turn, from 0 up, a turn
// excluded, as every reader takes it: an ARC's two angles, an ELLIPSE's
// parameters and a text's rotation, whatever turns the drawing's numbers
// count; the angles still name the arc's own ends. A whole turn is a CIRCLE,
// or an ELLIPSE from 0 to a turn, filled or not.
TEST_F(DxfExport, EveryAngleLiesWithinOneTurnAndAWholeTurnIsACircleOrAnEllipse) {
  const struct {
    double rx, ry, start, sweep;
    bool filled;
  } arcs[] = {
      {10, 10, 30, 60, false},   {10, 10, 30, -60, false},   {10, 10, 10, -45, false},
      {10, 10, -30, 60, true},   {10, 10, 350, 30, false},   {10, 10, -134.6, 360, false},
      {10, 10, 100, -360, true}, {20, 10, 10, 45, false},    {20, 10, -30, 60, true},
      {20, 10, 300, 120, false}, {10, 20, 200, -150, false}, {20, 10, 0, 360, false},
      {10, 20, 45, -360, true},
  };
  for (const auto& a : arcs) {
    auto arc = Objet_Dessin::Make<Objet_Arc>();
    DxfExportDrawing::Points(arc, {100, a.rx, a.sweep}, {100, a.start, a.ry});
    DxfExportDrawing::Put(
        *doc, arc, 0,
        ObjectStyle{.width = 1, .lineColour = 2, .fillColour = 3, .filled = a.filled});
  }
  for (const double turn : {30.0, -30.0, 200.0, -200.0, 360.0})
    TestSupport::Building(*doc)->Add_String(
        "Turned", 50, 50, TextFormat{.size = 12, .font = "Helvetica", .angle = turn},
        ObjectStyle{});
  doc->Ordonne_Liste();
  const auto entities = Entities(Export());
  auto within = [](const QByteArray& v, double turn) {
    const double a = v.toDouble();
    return a >= 0 && a < turn;
  };
  // The arcs' records in drawing order, their fills' hatches aside.
  std::size_t next = 0;
  int texts = 0;
  for (const auto& e : entities) {
    const QByteArray kind = e.front().value;
    if (kind == "HATCH") continue;
    if (kind == "MTEXT") {
      ++texts;
      if (!Value(e, 50).isEmpty()) {
        EXPECT_TRUE(within(Value(e, 50), 360)) << Value(e, 50).data();
      }
      continue;
    }
    ASSERT_LT(next, std::size(arcs)) << kind.data();
    const auto& a = arcs[next++];
    SCOPED_TRACE(testing::Message() << a.rx << " " << a.ry << " " << a.start << " " << a.sweep);
    const bool whole = std::abs(a.sweep) == 360;
    if (a.rx == a.ry) {
      ASSERT_EQ(kind, whole ? "CIRCLE" : "ARC");
      if (whole) continue;
      const QByteArray s = Value(e, 50), t = Value(e, 51);
      EXPECT_TRUE(within(s, 360)) << s.data();
      EXPECT_TRUE(within(t, 360)) << t.data();
      // Counter-clockwise with y up from the drawn arc's one end to its
      // other: the drawing's angles turned the other way.
      const double from = a.sweep > 0 ? -(a.start + a.sweep) : -a.start;
      EXPECT_NEAR(std::remainder(s.toDouble() - from, 360), 0, 1e-9);
      EXPECT_NEAR(std::remainder(t.toDouble() - s.toDouble() - std::abs(a.sweep), 360), 0, 1e-9);
    } else {
      ASSERT_EQ(kind, "ELLIPSE");
      const QByteArray s = Value(e, 41), t = Value(e, 42);
      if (whole) {
        EXPECT_EQ(s, "0");
        EXPECT_EQ(t, "6.2831853071795862");
      } else {
        EXPECT_TRUE(within(s, 2 * M_PI)) << s.data();
        EXPECT_TRUE(within(t, 2 * M_PI)) << t.data();
      }
    }
  }
  EXPECT_EQ(next, std::size(arcs));
  EXPECT_EQ(texts, 5);
}

TEST_F(DxfExport, AnObjectThatCannotBeWrittenIsLeftOutWholeAndTheOthersKeepTheirBlocks) {
  auto hatched = [&](double x) {
    auto r = Objet_Dessin::Make<Objet_Rect>();
    DxfExportDrawing::Points(r, {x, x + 20}, {0, 20});
    r->Affecte_Hatch(45, 3, 0, 0, 0, 0, 0.25);
    DxfExportDrawing::Put(*doc, r, 0);
    return r;
  };
  hatched(0);
  auto broken = hatched(40);
  hatched(80);
  // A point that is no number, once the strokes are made.
  ASSERT_TRUE(broken->FillStrokes());
  broken->LPointsX[1] = std::nan("");
  QByteArray text = Export();
  EXPECT_EQ(g_state.Objects_Not_Written, 1);
  EXPECT_TRUE(Crashed());
  EXPECT_TRUE(DxfExportCheck::Structure(text).isEmpty())
      << DxfExportCheck::Structure(text).join('\n').toStdString();
  QList<QByteArray> kinds;
  for (const auto& e : Entities(text)) kinds << e.front().value + ":" + Value(e, 2);
  // Each insert names the block of its own object.
  EXPECT_EQ(kinds.join(' '), "LWPOLYLINE: INSERT:Texture1 LWPOLYLINE: INSERT:Texture3");
  EXPECT_FALSE(text.contains("\nnan\n"));
  EXPECT_FALSE(text.contains("\ninf\n"));

  services->messages.clear();
  broken->LPointsX[1] = 60;
  broken->Num_Layer = 40;
  text = Export();
  EXPECT_EQ(g_state.Objects_Not_Written, 0);  // on no exported layer: not written at all
  EXPECT_TRUE(DxfExportCheck::Structure(text).isEmpty());
}

TEST_F(DxfExport, FixtureDrawingFilesPassTheStructuralCheckAtBothScalesAndLayerChoices) {
  DxfExportDrawing::Build(*doc);
  for (const double scale : {1.0, 50.0}) {
    doc->file.w_Data_Prefs->echelle = scale;
    for (const bool all : {true, false}) {
      SCOPED_TRACE(QString("1:%1 %2").arg(scale).arg(all ? "all" : "visible").toStdString());
      const QByteArray text = Export(all);
      const QStringList faults = DxfExportCheck::Structure(text);
      EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
      EXPECT_EQ(g_state.Objects_Not_Written, 0);
      EXPECT_FALSE(Crashed());
      EXPECT_TRUE(text.endsWith("0\nEOF\n\n"));
      EXPECT_DOUBLE_EQ(Coef_Ech, scale / Module1::rex);
      // The entities counted as they were written.
      std::int64_t tallied = 0;
      for (const std::int64_t n : g_state.Tally) tallied += n;
      EXPECT_EQ(static_cast<std::size_t>(tallied), Entities(text).size());
    }
  }
}

TEST_F(DxfExport, ScaleOneWritesMillimetresAndFiftyMetres) {
  DxfExportDrawing::Put(
      *doc, DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {0.0, 72.0}, {0.0, 0.0}), 0);
  for (const auto& [scale, length] : {std::pair{1.0, 25.4}, {50.0, 1.27}}) {
    doc->file.w_Data_Prefs->echelle = scale;
    const auto e = Entities(Export()).front();
    EXPECT_NEAR(Value(e, 11).toDouble() - Value(e, 10).toDouble(), length, 1e-12) << scale;
  }
}

// A sheet of two scales: each layer's objects go out at their size in the
// world, at their own layer's scale, whichever layer is active, after an
// undo and a redo too; the file's unit is the drawing's, and a dashed line
// on a layer of another scale keeps its dashes on the sheet.
TEST_F(DxfExport, EveryLayerGoesOutAtItsOwnScaleInTheDrawingsUnitWhicheverIsActive) {
  const double mm = Module1::rex / 1000;  // points per millimetre of sheet
  doc->New_Layer(false, true);
  doc->drawing.Tab_Layers[0]->Scale = 5;
  doc->drawing.Tab_Layers[1]->Scale = 1;
  // The section at 1:5, 48 x 60 mm of sheet at 10 mm from the corner; the
  // schematic at 1:1, a dashed line 25 mm long at 100 mm.
  DxfExportDrawing::Put(*doc,
                        DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Rect>(),
                                                 {10 * mm, 58 * mm}, {10 * mm, 70 * mm}),
                        0);
  auto line = Objet_Dessin::Make<Objet_Line>();
  DxfExportDrawing::Points(line, {100 * mm, 125 * mm}, {20 * mm, 20 * mm});
  DxfExportDrawing::Put(*doc, line, 1);
  line->isPointille = true;
  line->SPointille = DxfExportDrawing::Dashes({10, 5});
  // The file's unit is the drawing's, whichever layer is active: in
  // millimetres at 1:1 for a drawing in millimetres, else in metres at the
  // first layer's scale.
  const struct {
    double unite;  // the drawing's unit
    double unit;   // file units in one millimetre of the world
    double dashScale;
  } cases[] = {{1000, 1, 1}, {1, 0.001, 0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unite);
    doc->file.w_Data_Prefs->unite = c.unite;
    doc->Set_Activ_Layer(1);
    const QByteArray text = Export();
    doc->Set_Activ_Layer(0);
    EXPECT_TRUE(Export() == text);
    // An undo and a redo give the active layer back as it was then.
    doc->Lit_Undo();
    doc->Lit_Redo();
    EXPECT_TRUE(Export() == text);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    bool sawRect = false, sawLine = false;
    for (const auto& e : Entities(text)) {
      if (e.front().value == "LWPOLYLINE") {
        sawRect = true;
        for (const auto& p : e) {
          if (p.code == 10) minX = std::min(minX, p.value.toDouble());
          if (p.code == 10) maxX = std::max(maxX, p.value.toDouble());
          if (p.code == 20) minY = std::min(minY, p.value.toDouble());
          if (p.code == 20) maxY = std::max(maxY, p.value.toDouble());
        }
      } else if (e.front().value == "LINE") {
        sawLine = true;
        EXPECT_NEAR(Value(e, 11).toDouble() - Value(e, 10).toDouble(), 25 * c.unit, 1e-9 * c.unit);
        EXPECT_NEAR(Value(e, 10).toDouble(), 100 * c.unit, 1e-9 * c.unit);
        // Its dashes measured by the active layer's line types.
        if (c.dashScale == 1)
          EXPECT_TRUE(Value(e, 48).isEmpty());
        else
          EXPECT_NEAR(Value(e, 48).toDouble(), c.dashScale, 1e-12);
      }
    }
    ASSERT_TRUE(sawRect && sawLine);
    // The masonry 240 x 300 mm of the world, 50 mm from the origin.
    EXPECT_NEAR(maxX - minX, 240 * c.unit, 1e-9 * c.unit);
    EXPECT_NEAR(maxY - minY, 300 * c.unit, 1e-9 * c.unit);
    EXPECT_NEAR(minX, 50 * c.unit, 1e-9 * c.unit);
    // The extents hold both.
    const auto header = Records(Section(Pairs(text), "HEADER"));
    const auto extmax =
        std::find_if(header.front().begin(), header.front().end(),
                     [](const DxfExportCheck::Pair& p) { return p.value == "$EXTMAX"; });
    ASSERT_NE(extmax, header.front().end());
    EXPECT_NEAR((extmax + 1)->value.toDouble(), 290 * c.unit, 1e-9 * c.unit);
  }
}

// The paper others print an export on: an A3 sheet in the file's unit at
// the drawing's scale, the sheet's top left corner at the drawing's origin,
// so that it prints at its size on that sheet.
TEST_F(DxfExport, ThePaperIsAnA3SheetInTheFilesUnitAtTheDrawingsScale) {
  DxfExportDrawing::Put(
      *doc, DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {0.0, 72.0}, {0.0, 0.0}), 0);
  const struct {
    double scale;
    const char *width, *height, *paperScale, *top;
  } cases[] = {{1, "420.0", "297.0", "1.0", "297"},
               {50, "0.42", "0.297", "0.02", "0.297"},
               {200, "0.42", "0.297", "0.005", "0.297"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    doc->drawing.Tab_Layers[0]->Scale = c.scale;
    doc->file.w_Data_Prefs->echelle = c.scale;
    const std::vector<DxfExportCheck::Pair> header = Section(Pairs(Export()), "HEADER");
    std::map<QByteArray, std::vector<QByteArray>> values;
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i].code == 9)
        for (std::size_t j = i + 1; j < header.size() && header[j].code != 9 && header[j].code != 0;
             ++j)
          values[header[i].value].push_back(header[j].value);
    EXPECT_EQ(values["$PLIMMIN"], (std::vector<QByteArray>{"0.0", "0.0"}));
    EXPECT_EQ(values["$PLIMMAX"], (std::vector<QByteArray>{c.width, c.height}));
    EXPECT_EQ(values["$PSVPSCALE"], (std::vector<QByteArray>{c.paperScale}));
    EXPECT_EQ(values["$PINSBASE"], (std::vector<QByteArray>{"0.0", c.top, "0.0"}));
  }
}

TEST_F(DxfExport, ADrawingNeverPaintedExportsAsAPaintedOne) {
  DxfExportDrawing::Build(*doc);
  const QByteArray before = Export();
  Picture pic(800, 800, false);
  doc->Dessine_Liste_Objet(pic.graphics());
  EXPECT_EQ(Export(), before);
}

TEST_F(DxfExport, AFailedSaveLeavesTheOldFileAndTheStateAsTheyWere) {
  DxfExportDrawing::Build(*doc);
  const QString path = dir.filePath("plan.dxf");
  WriteTestFile(path, "the old file\n");
  Coef_Ech = 123;
  Hex_Handle = 77;
  // A device that fails after its first megabyte.
  class FailingDevice : public QIODevice {
   public:
    explicit FailingDevice(QIODevice& to) : to_(to) { open(WriteOnly); }
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
      if (written_ > 0) return -1;
      written_ += n;
      return to_.write(data, n);
    }

   private:
    QIODevice& to_;
    qint64 written_ = 0;
  };
  // Enough objects for a file of more than one chunk.
  for (int i = 0; i < 8000; ++i) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0 + i}, {0.0, 5.0});
    DxfExportDrawing::Put(*doc, line, 0);
  }
  g_state.Wrap_Output = [](QIODevice& file) { return std::make_unique<FailingDevice>(file); };
  Fl_AllLayers = true;
  EXPECT_FALSE(DXF_Write_File(*doc, path));
  // The message names the file and says why, as a drawing's save does.
  EXPECT_TRUE(services->messages.contains(
      "\"plan.dxf\"\rFile error!\rThe new version could not be written whole: the disk may be "
      "full."))
      << services->messages.join('|').toStdString();
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the old file\n");
  EXPECT_EQ(Coef_Ech, 123);
  EXPECT_EQ(Hex_Handle, 77);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.dxf"});

  // A folder that cannot be written: one that is a file (the system's
  // administrator writes into a read-only folder too), and a read-only one.
  g_state.Wrap_Output = nullptr;
  WriteTestFile(dir.filePath("notafolder"), "x");
  QDir(dir.path()).mkdir("locked");
  const QString locked = dir.filePath("locked/plan.dxf");
  WriteTestFile(locked, "kept\n");
  QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
  const bool lockedFolder = !QFileInfo(dir.filePath("locked")).isWritable();
  for (const QString& target : {dir.filePath("notafolder/plan.dxf"), locked}) {
    if (target == locked && !lockedFolder) continue;
    services->messages.clear();
    EXPECT_FALSE(DXF_Write_File(*doc, target)) << target.toStdString();
    // Named, with the system's reason after the program's words.
    ASSERT_EQ(services->messages.size(), 1);
    const QString head = "\"plan.dxf\"\rError DXF file\r";
    EXPECT_TRUE(services->messages[0].startsWith(head) &&
                services->messages[0].size() > head.size())
        << services->messages[0].toStdString();
    EXPECT_EQ(Coef_Ech, 123);
  }
  QFile::setPermissions(dir.filePath("locked"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile kept(locked);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "kept\n");
}

// A stream that sets its text aside on disk reads back as the one that
// held it all, also where an object taken back began before a piece went.
TEST_F(DxfExport, ASpilledStreamTakesBackAcrossItsPiecesAndReadsBackWhole) {
  const std::unique_ptr<ScratchFile> scratch = ScratchFile::In(dir.path());
  ASSERT_TRUE(scratch);
  DXF_Stream spilled, whole;
  spilled.spill = scratch.get();
  spilled.spillBytes = 40;
  struct Mark {
    qint64 spilled, whole;
  };
  std::vector<Mark> marks;
  for (int i = 0; i < 400; ++i) {
    for (DXF_Stream* s : {&spilled, &whole}) {
      s->Int(10, i);
      s->Pair(8, "layer");
    }
    if (i % 37 == 0) marks.push_back({spilled.Size(), whole.Size()});
    // Back to a mark some pieces ago, to the last one, and to the start.
    if (i == 120 || i == 200 || i == 201 || i == 300) {
      const Mark m = i == 300 ? Mark{0, 0} : marks[marks.size() / 2];
      spilled.Take_Back(m.spilled);
      whole.Take_Back(m.whole);
    }
    ASSERT_EQ(spilled.Size(), whole.Size()) << i;
  }
  EXPECT_FALSE(spilled.spillFailed);
  EXPECT_GT(spilled.spilled, 0);
  EXPECT_LT(spilled.bytes.size(), 64);
  QBuffer back;
  back.open(QIODevice::WriteOnly);
  ASSERT_TRUE(scratch->CopyTo(back));
  EXPECT_EQ(back.data() + spilled.bytes, whole.bytes);
}

// The export's body goes to disk piece by piece: the file is the text the
// whole export gives, while only about a piece is held at once.
TEST_F(DxfExport, ASaveHoldsAPieceOfTheFileAtOnceAndWritesTheWholeText) {
  DxfExportDrawing::Build(*doc);
  for (int i = 0; i < 3000; ++i) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0 + i}, {0.0, 5.0});
    DxfExportDrawing::Put(*doc, line, 0);
  }
  const QString path = dir.filePath("plan.dxf");
  WriteTestFile(path, "the old file\n");
  const QByteArray text = Export();
  ASSERT_GT(text.size(), 300000);
  g_state.Spill_Bytes = 16384;
  ASSERT_TRUE(DXF_Write_File(*doc, path));
  EXPECT_FALSE(Crashed());
  EXPECT_EQ(TestSupport::ReadWholeFile(path), text);
  // A piece and the last pair begun after it.
  EXPECT_GE(g_state.Most_Held, 16384);
  EXPECT_LT(g_state.Most_Held, 16384 + 4096);
  // The scratch left nothing beside the file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.dxf"});
}

// A large export's body moves from its scratch file into the file a piece
// at a time, and its steps go on through that move: a stop asked at the
// last of them leaves the old file, nothing beside it and nothing said.
TEST_F(DxfExport, ALargeExportStepsWhileItsBodyMovesIntoTheFileAndItsStopThereKeepsTheFile) {
  DxfExportDrawing::Build(*doc);
  for (int i = 0; i < 12000; ++i) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0 + i}, {0.0, 5.0});
    DxfExportDrawing::Put(*doc, line, 0);
  }
  const QString path = dir.filePath("plan.dxf");
  const QByteArray text = Export();
  // Pieces of a quarter of a megabyte: several to move.
  ASSERT_GT(text.size(), 4 * (1 << 18));
  const std::int64_t shownFrom = DocumentFile::Save_Shown_From;
  DocumentFile::Save_Shown_From = 100;
  g_state.Spill_Bytes = 16384;
  int steps = 0;
  int stopAt = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == stopAt) work.Ask();
  };
  struct Reset {
    std::int64_t from;
    ~Reset() {
      WorkStop::Stepped() = nullptr;
      DocumentFile::Save_Shown_From = from;
    }
  } reset{shownFrom};

  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped in the move" : "whole");
    WriteTestFile(path, "the old file\n");
    services->messages.clear();
    const int seen = steps;
    steps = 0;
    // The body's writing takes a step every few megabytes, none here: the
    // steps counted are the move's, one between each two pieces.
    stopAt = stopped ? seen : 0;
    EXPECT_EQ(DXF_Write_File(*doc, path), !stopped);
    if (stopped) {
      EXPECT_EQ(steps, seen);
    } else {
      EXPECT_GE(steps, 3);
    }
    EXPECT_EQ(TestSupport::ReadWholeFile(path), stopped ? QByteArray("the old file\n") : text);
    EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('|').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.dxf"});
    EXPECT_FALSE(Crashed());
  }
}

// An export over the user's file cut at the rename that puts it in place:
// the old file stays, and the whole copy the cut left beside it goes to the
// Trash at the next export of that file, which leaves nothing else there.
TEST_F(DxfExport, AnExportCutAtItsCommitLeavesACopyTheNextExportClears) {
  QTemporaryDir dir;
  const QString path = dir.filePath("big.dxf");
  WriteTestFile(path, "the old file\n");
  Fl_AllLayers = true;
  const TestSupport::Cut cut = TestSupport::RunKilledAt([&] { DXF_Write_File(*doc, path); },
                                                        TestSupport::Call::Rename, path);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(left.size(), 2);
  const QString copy = left[0] == "big.dxf" ? left[1] : left[0];

  ASSERT_TRUE(DXF_Write_File(*doc, path));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.dxf"});
  EXPECT_TRUE(TestSupport::ReadWholeFile(path).startsWith("999\nTarnwick drawing at 1:"));
  const QString trash = TestSupport::UserFoldersRoot() + "/xdg-data/Trash/files/";
  EXPECT_EQ(TestSupport::ReadWholeFile(trash + copy), TestSupport::ReadWholeFile(path));
}

// A stream whose scratch file lies elsewhere than the file's disk and fills
// up holds the rest of its text and reads back whole; one on the file's
// disk that fills up fails, since the file would not fit there either. The
// text moves out of the scratch file from its end, each piece taken off it.
TEST_F(DxfExport, AStreamWhoseScratchFillsHoldsTheRestOrFails) {
  for (const bool elsewhere : {true, false}) {
    SCOPED_TRACE(elsewhere ? "elsewhere" : "on the file's disk");
    const std::unique_ptr<ScratchFile> scratch = ScratchFile::In(dir.path());
    ASSERT_TRUE(scratch);
    scratch->LimitForTests(3000);
    DXF_Stream spilled, whole;
    spilled.spill = scratch.get();
    spilled.spillBytes = 400;
    spilled.spillMayStop = elsewhere;
    for (int i = 0; i < 2000; ++i) {
      for (DXF_Stream* s : {&spilled, &whole}) {
        s->Int(10, i);
        s->Pair(8, "layer");
      }
    }
    EXPECT_EQ(spilled.spillFailed, !elsewhere);
    if (!elsewhere) continue;
    EXPECT_TRUE(spilled.spillStopped);
    EXPECT_GT(spilled.spilled, 0);
    EXPECT_LE(spilled.spilled, 3000);
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    file.write("head");
    ASSERT_TRUE(file.seek(4 + spilled.spilled));
    file.write(spilled.bytes);
    ASSERT_TRUE(scratch->MoveTo(file, file, 4));
    EXPECT_EQ(scratch->Size(), 0);
    EXPECT_EQ(file.data(), "head" + whole.bytes);
  }
}

// On a disk with room for the file and half as much again, the export
// saves it whole (its body takes its room there once, not twice); on one
// with room for half of it, it says which disk is full and the old file
// stays; on a read-only disk it is refused before its body is made.
TEST_F(DxfExport, AnExportNeedsTheRoomOfItsFileAndNamesAFullDisk) {
  DxfExportDrawing::Build(*doc);
  for (int i = 0; i < 20000; ++i) {
    auto line = Objet_Dessin::Make<Objet_Line>();
    DxfExportDrawing::Points(line, {0.0, 10.0 + i}, {5.0 + i, 5.0});
    DxfExportDrawing::Put(*doc, line, 0);
  }
  const QByteArray text = Export();
  ASSERT_GT(text.size(), 3 << 20);
  g_state.Spill_Bytes = 1 << 18;
  const QString disk = dir.filePath("disk");
  ASSERT_TRUE(QDir().mkpath(disk));
  const QString path = disk + "/plan.dxf";
  const QByteArray old = "the old file\n";
  // What the export did there: its result, the file, what else is on the
  // disk, and what it told.
  auto exportThere = [&] {
    g_state.Most_Held = -1;
    services->messages.clear();
    const bool saved = DXF_Write_File(*doc, path);
    return QByteArray(saved ? "saved" : "refused") + "\n" +
           (TestSupport::ReadWholeFile(path) == text  ? "the file"
            : TestSupport::ReadWholeFile(path) == old ? "the old file"
                                                      : "another file") +
           "\n" + QDir(disk).entryList(QDir::Files | QDir::Hidden).join(" ").toUtf8() + "\n" +
           (g_state.Most_Held < 0 ? "no body" : "a body") + "\n" +
           services->messages.join("|").toUtf8();
  };
  auto oldThere = [&] { TestSupport::WriteWholeFile(path, old); };
  const std::optional<QByteArray> roomy =
      TestSupport::OnDiskInMemory(disk, text.size() + text.size() / 2, nullptr, false, exportThere);
  if (!roomy) GTEST_SKIP() << "no disk in memory can be mounted here";
  EXPECT_EQ(*roomy, "saved\nthe file\nplan.dxf\na body\n");

  const QString full = "\"plan.dxf\"\rFile error!\rThere is no room left for it on the disk of \"" +
                       disk + "\" (No space left on device).";
  EXPECT_EQ(TestSupport::OnDiskInMemory(disk, text.size() / 2, oldThere, false, exportThere),
            "refused\nthe old file\nplan.dxf\na body\n" + full.toUtf8());
  EXPECT_EQ(TestSupport::OnDiskInMemory(disk, 1 << 20, oldThere, true, exportThere)
                .value_or("")
                .toStdString(),
            "refused\nthe old file\nplan.dxf\nno body\n\"plan.dxf\"\rError DXF file\rThe disk it "
            "is on is read-only.");
}

// A read-only file is refused before the body is made, in the words every
// save gives, the file named as the others name it.
TEST_F(DxfExport, AReadOnlyFileIsRefusedFirstInTheSavesWords) {
  DxfExportDrawing::Build(*doc);
  const QString path = dir.filePath("plan.dxf");
  WriteTestFile(path, "the old file\n");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
  g_state.Most_Held = -1;
  Fl_AllLayers = true;
  services->messages.clear();
  EXPECT_FALSE(DXF_Write_File(*doc, path));
  EXPECT_EQ(services->messages,
            QStringList{"\"plan.dxf\"\rError DXF file\rThe file is read-only."});
  EXPECT_EQ(g_state.Most_Held, -1);
  EXPECT_EQ(TestSupport::ReadWholeFile(path), "the old file\n");
}
}  // namespace
