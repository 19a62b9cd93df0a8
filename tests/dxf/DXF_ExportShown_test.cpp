// What the DXF export writes is what the drawing shows: lines by layer where
// a layer is drawn in its colour, the colour itself (420) where a number
// alone would show another, circles and turned ellipses as the exact curves
// they are, closed shapes as closed polylines, and each point of the
// drawing at one place in every file, whatever else the drawing holds; read
// back by the export's own pairs and, where the system has it, by ezdxf.
#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <functional>
#include <vector>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/Layer.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfExportCheck.h"
#include "dxf/DxfExportDrawing.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/DimensionSupport.h"

using namespace DXF_Module;
using DxfExportCheck::Pair;
using DxfExportCheck::Value;

namespace {

using ShownRecord = std::vector<Pair>;

class DxfExportShown : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    services->onModal = [](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      box.findChild<QLineEdit*>("EditField1")->setText("50");
      box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    doc->file.w_Data_Prefs->echelle = 50;
  }
  // A layer of its own for each case: its colour, drawn in it or not.
  std::int64_t NewLayer(std::int64_t colour, const QString& hex, bool drawn) {
    doc->New_Layer(false, true);
    const std::int64_t n = doc->drawing.Tab_Layers.LastIndex();
    Layer& l = *doc->drawing.Tab_Layers[n];
    l.NameLayer = QString("L%1").arg(n);
    l.Couleur = colour;
    l.hexCouleur = hex;
    l.Fl_Color = drawn;
    l.Fl_Visible = true;
    return n;
  }
  QByteArray Export() {
    Fl_AllLayers = true;
    return DXF_Write_Text(*doc);
  }
  static std::vector<ShownRecord> Records(const QByteArray& text, const char* section) {
    auto records =
        DxfExportCheck::Records(DxfExportCheck::Section(DxfExportCheck::Pairs(text), section));
    if (!records.empty()) records.erase(records.begin());
    if (!records.empty()) records.pop_back();
    return records;
  }
  static std::vector<ShownRecord> OnLayer(const QByteArray& text, const QByteArray& layer) {
    std::vector<ShownRecord> out;
    for (const ShownRecord& r : Records(text, "ENTITIES"))
      if (Value(r, 8) == layer) out.push_back(r);
    return out;
  }
  static ShownRecord LayerRecord(const QByteArray& text, const QByteArray& name) {
    for (const ShownRecord& r : Records(text, "TABLES"))
      if (Value(r, 0) == "LAYER" && Value(r, 2) == name) return r;
    return {};
  }
  // What ezdxf reads of the files; empty without ezdxf.
  QJsonObject Ezdxf(const QStringList& files) {
    if (!DxfExportCheck::EzdxfPresent()) return {};
    QProcess python;
    python.start("/usr/bin/python3",
                 QStringList{TARNWICK_FIXTURES "/../dxf/ezdxf_shown.py"} + files);
    EXPECT_TRUE(TestSupport::WaitProcess(python));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  }
  QString Save(const QString& name) {
    const QString path = dir.filePath(name);
    Fl_AllLayers = true;
    EXPECT_TRUE(DXF_Write_File(*doc, path));
    return path;
  }
  Ref<Objet_Dessin> Add(const Ref<Objet_Dessin>& o, std::int64_t layer, const ObjectStyle& style) {
    DxfExportDrawing::Put(*doc, o, layer, style);
    return o;
  }
  QTemporaryDir dir;
};

// The name NewLayer gives layer n, as the file writes it.
QByteArray ShownLayerName(std::int64_t n) { return "L" + QByteArray::number(n); }

Ref<Objet_Dessin> ShownBox(Ref<Objet_Dessin> o, double x0, double y0, double x1, double y1,
                           double angle = 0) {
  DxfExportDrawing::Points(o, {x0, x1}, {y0, y1});
  if (const Ref<Objet_4Poignees> box = o.as<Objet_4Poignees>()) box->angle = angle;
  return o;
}

}  // namespace

// Each case on a layer of its own; the records it gives, in order, with
// their 62 ("" where there is none, by layer) and 420 (-1 where none).
TEST_F(DxfExportShown, ColoursAreThoseTheScreenShows) {
  struct Expect {
    const char* kind;
    const char* number;
    std::int64_t trueColour;
  };
  struct Case {
    const char* what;
    std::int64_t layerColour;
    QString layerHex;
    bool drawn;
    std::function<Ref<Objet_Dessin>()> make;
    ObjectStyle style;
    std::vector<Expect> records;
  };
  const auto line = [] {
    return DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {10, 200}, {10, 10});
  };
  const auto circle = [] { return ShownBox(Objet_Dessin::Make<Objet_Oval>(), 10, 10, 50, 50); };
  const auto ellipse = [] { return ShownBox(Objet_Dessin::Make<Objet_Oval>(), 10, 10, 90, 50); };
  const auto rect = [] { return ShownBox(Objet_Dessin::Make<Objet_Rect>(), 10, 10, 90, 50); };
  const ObjectStyle black{.lineColour = 7};
  const ObjectStyle grey{.lineColour = 7, .fillColour = -1, .fillHex = "&hBBBBBB", .filled = true};
  const std::vector<Case> cases = {
      {"a wall on a layer drawn blue", 5, {}, true, line, black, {{"LINE", "", -1}}},
      {"a circle on a layer drawn green",
       3,
       {},
       true,
       circle,
       {.lineColour = 5},
       {{"CIRCLE", "", -1}}},
      {"an ellipse on a layer drawn green",
       3,
       {},
       true,
       ellipse,
       {.lineColour = 5},
       {{"ELLIPSE", "256", -1}}},
      {"a custom colour on a layer drawn",
       5,
       {},
       true,
       line,
       {.lineColour = -1, .lineHex = "&h10A040"},
       {{"LINE", "", -1}}},
      {"a wall in its own black", 5, {}, false, line, black, {{"LINE", "7", -1}}},
      {"a line in its layer's own colour",
       5,
       {},
       false,
       line,
       {.lineColour = 5},
       {{"LINE", "", -1}}},
      {"a line in its layer's custom colour",
       -1,
       "&h336699",
       false,
       line,
       {.lineColour = -1, .lineHex = "&h336699"},
       {{"LINE", "", -1}}},
      {"a custom line colour",
       5,
       {},
       false,
       line,
       {.lineColour = -1, .lineHex = "&h10A040"},
       {{"LINE", "112", 0x10A040}}},
      {"a table colour other programs show a shade off",
       5,
       {},
       false,
       line,
       {.lineColour = 12},
       {{"LINE", "12", 0xA60000}}},
      {"a solid grey fill",
       7,
       {},
       false,
       rect,
       grey,
       {{"HATCH", "9", 0xBBBBBB}, {"LWPOLYLINE", "", -1}}},
      // 255, which this program's reader takes as that grey, is white to
      // others: the grey goes as their nearest grey, with itself beside it.
      {"the table's grey fill",
       7,
       {},
       false,
       rect,
       {.lineColour = 7, .fillColour = 253, .filled = true},
       {{"HATCH", "9", 0xBBBBBB}, {"LWPOLYLINE", "", -1}}},
      // Others print an exact white as their foreground, black.
      {"a white fill",
       7,
       {},
       false,
       rect,
       {.lineColour = 7, .fillColour = 0, .filled = true},
       {{"HATCH", "255", 0xFEFEFE}, {"LWPOLYLINE", "", -1}}},
      {"a fill on a layer drawn keeps its own colour",
       5,
       {},
       true,
       rect,
       {.lineColour = 1, .fillColour = 1, .filled = true},
       {{"HATCH", "1", -1}, {"LWPOLYLINE", "", -1}}},
  };
  std::vector<std::int64_t> layers;
  for (const Case& c : cases) {
    layers.push_back(NewLayer(c.layerColour, c.layerHex, c.drawn));
    Add(c.make(), layers.back(), c.style);
  }
  const QByteArray text = Export();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const QByteArray layer = ShownLayerName(layers[i]);
    const std::vector<ShownRecord> records = OnLayer(text, layer);
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
      EXPECT_EQ(Value(records[k], 0), c.records[k].kind);
      EXPECT_EQ(Value(records[k], 62), c.records[k].number);
      const QByteArray trueColour = Value(records[k], 420);
      EXPECT_EQ(trueColour.isEmpty() ? -1 : trueColour.toLongLong(), c.records[k].trueColour);
    }
  }
  // The layers' table gives each layer its colour, and the colour itself
  // where the number would show another.
  const ShownRecord blue = LayerRecord(text, ShownLayerName(layers[0]));
  EXPECT_EQ(Value(blue, 62), "5");
  EXPECT_EQ(Value(blue, 420), "");
  const ShownRecord custom = LayerRecord(text, ShownLayerName(layers[6]));
  EXPECT_EQ(Value(custom, 62).toLongLong(), Couleur_MacToPC(-1, "&h336699"));
  EXPECT_EQ(Value(custom, 420).toLongLong(), 0x336699);

  // Read by another program: the same colours.
  const QJsonObject read = Ezdxf({Save("colours.dxf")});
  if (read.isEmpty()) GTEST_SKIP() << "no ezdxf on this system";
  const QJsonObject file = read.begin().value().toObject();
  const QJsonObject blueLayer =
      file["layers"].toObject()[QString(ShownLayerName(layers[0]))].toObject();
  EXPECT_EQ(blueLayer["color"].toInt(), 5);
  const QJsonObject customLayer =
      file["layers"].toObject()[QString(ShownLayerName(layers[6]))].toObject();
  EXPECT_EQ(customLayer["true_color"].toInt(), 0x336699);
  for (const QJsonValue v : file["entities"].toArray()) {
    const QJsonObject e = v.toObject();
    const QString layer = e["layer"].toString();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (layer != QString(ShownLayerName(layers[i]))) continue;
      SCOPED_TRACE(cases[i].what);
      for (const Expect& x : cases[i].records) {
        if (e["kind"].toString() != x.kind) continue;
        EXPECT_EQ(e["color"].toInt(),
                  QByteArray(x.number).isEmpty() ? 256 : QByteArray(x.number).toInt());
        EXPECT_EQ(e["true_color"].isNull() ? -1 : e["true_color"].toInteger(), x.trueColour);
      }
    }
  }
}

TEST_F(DxfExportShown, HeadsAndTextsOfALayerDrawnInItsColourAreInIt) {
  const std::int64_t layer = NewLayer(5, {}, true);
  auto arrowed = Objet_Dessin::Make<Objet_Line>();
  DxfExportDrawing::Points(arrowed, {10, 200}, {10, 10});
  arrowed->FlecheD = DxfExportDrawing::Head(2, true);
  Add(arrowed, layer, ObjectStyle{.lineColour = 1});
  doc->drawing.Actif_Layer = layer;
  TestSupport::Building(*doc)->Add_String("Room", 40, 60, TextFormat{.size = 12},
                                          ObjectStyle{.lineColour = 1});
  const std::vector<ShownRecord> records = OnLayer(Export(), ShownLayerName(layer));
  ASSERT_GE(records.size(), 3U);
  for (const ShownRecord& r : records) {
    SCOPED_TRACE(Value(r, 0).toStdString());
    if (Value(r, 0) == "HATCH")
      EXPECT_EQ(Value(r, 62), "5");  // a filled head's fill is drawn in the layer's colour
    else
      EXPECT_EQ(Value(r, 62), "");
    EXPECT_FALSE(Value(r, 1).contains("\\C"));
  }
}

// A text's colour goes on its MTEXT, where readers that pass over the
// content's codes take it, and, a number of the table, in its content too;
// a colour the number does not give goes on the entity alone, with itself.
TEST_F(DxfExportShown, ATextsColourIsOnItsEntityForEveryReader) {
  const struct {
    const char* what;
    ObjectStyle style;
    const char* number;  // "": by layer
    std::int64_t trueColour;
    const char* code;  // the content's, "" for none
  } cases[] = {
      {"red", {.lineColour = 1}, "1", -1, "\\C1;"},
      {"a custom colour", {.lineColour = -1, .lineHex = "&h10A040"}, "112", 0x10A040, ""},
      {"its layer's colour", {.lineColour = 5}, "", -1, ""},
  };
  std::vector<std::int64_t> layers;
  for (const auto& c : cases) {
    layers.push_back(NewLayer(5, {}, false));
    doc->drawing.Actif_Layer = layers.back();
    TestSupport::Building(*doc)->Add_String("Room", 40, 60, TextFormat{.size = 12}, c.style);
  }
  const QByteArray text = Export();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::vector<ShownRecord> records = OnLayer(text, ShownLayerName(layers[i]));
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(Value(records[0], 0), "MTEXT");
    EXPECT_EQ(Value(records[0], 62), cases[i].number);
    const QByteArray trueColour = Value(records[0], 420);
    EXPECT_EQ(trueColour.isEmpty() ? -1 : trueColour.toLongLong(), cases[i].trueColour);
    EXPECT_EQ(Value(records[0], 1).contains("\\C"), *cases[i].code != 0);
    if (*cases[i].code) {
      EXPECT_TRUE(Value(records[0], 1).contains(cases[i].code));
    }
  }
}

TEST_F(DxfExportShown, GreysAndCustomColoursTakeTheNumberNearestForEveryReader) {
  struct Case {
    QString hex;
    std::int64_t number;
  };
  // Other programs show 255 as white and this program reads it as its
  // grey 187: a light grey is the light grey both show, and white goes as
  // 255 with white itself beside it.
  for (const Case& c : {Case{"&hBBBBBB", 9}, Case{"&hFFFFFF", 255}, Case{"&h000000", 7},
                        Case{"&hFF0000", 1}, Case{"&h808080", 8}}) {
    SCOPED_TRACE(c.hex.toStdString());
    const DxfColourGroups g = Dxf_Colour_Groups(-1, c.hex);
    EXPECT_EQ(g.number, c.number);
    const std::int64_t rgb = Module1::ColourTextValue(c.hex) & 0xFFFFFF;
    // A primary and black are what their numbers show to every reader;
    // 8 is 128 grey to others and 152 to this program's reader.
    const bool plain = rgb == 0 || rgb == 0xFF0000;
    EXPECT_EQ(g.trueColour, plain ? -1 : rgb);
  }
  // The table's white (0 and 255): a line's white itself, a fill's (a
  // text's white background among them) the white others print white.
  for (const std::int64_t white : {0, 255}) {
    const DxfColourGroups g = Dxf_Colour_Groups(white);
    EXPECT_EQ(g.number, 255);
    EXPECT_EQ(g.trueColour, 0xFFFFFF);
    const DxfColourGroups fill = Dxf_Fill_Colour_Groups(white, {});
    EXPECT_EQ(fill.number, 255);
    EXPECT_EQ(fill.trueColour, Paper_White);
  }
  // Every other fill as a line of its colour.
  for (const std::int64_t colour : {1, 7, 9, 253}) {
    EXPECT_EQ(Dxf_Fill_Colour_Groups(colour, {}).number, Dxf_Colour_Groups(colour).number);
    EXPECT_EQ(Dxf_Fill_Colour_Groups(colour, {}).trueColour, Dxf_Colour_Groups(colour).trueColour);
  }
  doc->drawing.Actif_Layer = NewLayer(7, {}, false);
  TestSupport::Building(*doc)->Add_String(
      "17.5000", 40, 60, TextFormat{.size = 12},
      ObjectStyle{.lineColour = 7, .fillColour = 0, .filled = true});
  const std::vector<ShownRecord> records =
      OnLayer(Export(), ShownLayerName(doc->drawing.Actif_Layer));
  ASSERT_GE(records.size(), 1U);
  EXPECT_EQ(Value(records[0], 0), "HATCH");
  EXPECT_EQ(Value(records[0], 62), "255");
  EXPECT_EQ(Value(records[0], 420), "16711422");
}

// A white line goes out in the white others print white, as a white fill
// does, and comes back white.
TEST_F(DxfExportShown, AWhiteLineGoesOutPrintedWhiteAndComesBackWhite) {
  doc->drawing.Actif_Layer = NewLayer(7, {}, false);
  for (const std::int64_t white : {0, 255})
    TestSupport::Building(*doc)->Add_Line(10, 10 * white + 10, 90, 10 * white + 10,
                                          ObjectStyle{.width = 1, .lineColour = white});
  const std::vector<ShownRecord> records =
      OnLayer(Export(), ShownLayerName(doc->drawing.Actif_Layer));
  ASSERT_EQ(records.size(), 2U);
  for (const ShownRecord& r : records) {
    EXPECT_EQ(Value(r, 62), "255");
    EXPECT_EQ(Value(r, 420), "16711422");
  }
  const QString path = Save("white.dxf");
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(path));
  const WDessin* back = Module1::FDessin;
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Dim_Liste, 2);
  for (std::int64_t j = 1; j <= back->Dim_Liste; ++j) {
    EXPECT_EQ(back->Liste_Objet[j]->CLine, 0);
    EXPECT_EQ(back->Liste_Objet[j]->hexColorLine, "");
  }
}

// Ovals turned or not, as the exact curves: the circle of equal radii at
// any angle, the ellipse with its major axis turned; every point of the
// outline the screen draws lies on the curve written.
TEST_F(DxfExportShown, OvalsAtAnyAngleAreTheirCircleOrTurnedEllipse) {
  struct Case {
    const char* what;
    double w, h, angle;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"a circle turned with its group", 20, 20, 30, "CIRCLE"},
      {"a circle", 20, 20, 0, "CIRCLE"},
      {"a wide ellipse turned", 40, 20, 30, "ELLIPSE"},
      {"a tall ellipse turned", 20, 40, 30, "ELLIPSE"},
      {"a wide ellipse turned back", 40, 20, -75, "ELLIPSE"},
      {"a wide ellipse", 40, 20, 0, "ELLIPSE"},
  };
  std::vector<std::pair<std::int64_t, Ref<Objet_Dessin>>> ovals;
  for (const Case& c : cases) {
    const std::int64_t layer = NewLayer(7, {}, false);
    ovals.emplace_back(layer, Add(ShownBox(Objet_Dessin::Make<Objet_Oval>(), 100, 200, 100 + c.w,
                                           200 + c.h, c.angle),
                                  layer, ObjectStyle{.lineColour = 7}));
  }
  const QByteArray text = Export();
  const double scale = doc->file.w_Data_Prefs->echelle / Module1::rex;
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    const Ref<Objet_Dessin>& oval = ovals[n].second;
    const std::vector<ShownRecord> records = OnLayer(text, ShownLayerName(ovals[n].first));
    ASSERT_EQ(records.size(), 1U);
    const ShownRecord& r = records[0];
    ASSERT_EQ(Value(r, 0), c.kind);
    const double cx = Value(r, 10).toDouble(), cy = Value(r, 20).toDouble();
    // The file's y of the drawing's y = 0: the centre tells it.
    const double top = cy + (oval->LPointsY[0] + oval->LPointsY[1]) / 2 * scale;
    const Ref<Objet_Polygon> outline =
        Geometrie::DoConvertOvalToPolygon(oval, 0, 6.2831853071796, 0.06);
    ASSERT_TRUE(outline);
    for (long i = 0; i <= outline->LPointsX.LastIndex(); ++i) {
      const double x = outline->LPointsX[i] * scale - cx,
                   y = top - outline->LPointsY[i] * scale - cy;
      if (Value(r, 0) == "CIRCLE") {
        EXPECT_NEAR(std::hypot(x, y), Value(r, 40).toDouble(), 1e-9) << i;
      } else {
        const double ux = Value(r, 11).toDouble(), uy = Value(r, 21).toDouble();
        const double a = std::hypot(ux, uy), b = a * Value(r, 40).toDouble();
        const double u = (x * ux + y * uy) / a, v = (-x * uy + y * ux) / a;
        EXPECT_NEAR((u / a) * (u / a) + (v / b) * (v / b), 1, 1e-9) << i;
      }
    }
  }
}

// Closed shapes as closed polylines, their first point not repeated; open
// ones as they run, a fill's closing point not among their vertices.
TEST_F(DxfExportShown, ClosedShapesAreClosedPolylinesWithoutTheRepeatedPoint) {
  struct Case {
    const char* what;
    std::function<Ref<Objet_Dessin>()> make;
    bool filled;
    long vertices;  // -1: one fewer than the shape's outline holds
    bool closed;
  };
  const auto polygon = [](std::vector<double> xs, std::vector<double> ys) {
    return [=] { return DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Polygon>(), xs, ys); };
  };
  const auto rrect = [] {
    auto r = ShownBox(Objet_Dessin::Make<Objet_RRect>(), 10, 10, 90, 50);
    r.cast<Objet_RRect>()->Diam1 = 12;
    r.cast<Objet_RRect>()->Diam2 = 8;
    return r;
  };
  const std::vector<Case> cases = {
      {"a rectangle", [] { return ShownBox(Objet_Dessin::Make<Objet_Rect>(), 10, 10, 90, 50); },
       false, 4, true},
      {"a filled rectangle",
       [] { return ShownBox(Objet_Dessin::Make<Objet_Rect>(), 10, 10, 90, 50); }, true, 4, true},
      {"a turned rectangle",
       [] { return ShownBox(Objet_Dessin::Make<Objet_Rect>(), 10, 10, 90, 50, 30); }, false, 4,
       true},
      {"a rounded rectangle", rrect, false, -1, true},
      {"a closed polygon", polygon({10, 90, 90, 10, 10}, {10, 10, 50, 60, 10}), false, 4, true},
      {"a filled closed polygon", polygon({10, 90, 90, 10, 10}, {10, 10, 50, 60, 10}), true, 4,
       true},
      {"an open polyline", polygon({10, 90, 90}, {10, 10, 50}), false, 3, false},
      {"a filled open polyline", polygon({10, 90, 90}, {10, 10, 50}), true, 3, false},
      {"a polyline there and back", polygon({10, 90, 10}, {10, 10, 10}), false, 3, false},
  };
  std::vector<std::pair<std::int64_t, Ref<Objet_Dessin>>> shapes;
  for (const Case& c : cases) {
    const std::int64_t layer = NewLayer(7, {}, false);
    shapes.emplace_back(
        layer,
        Add(c.make(), layer, ObjectStyle{.lineColour = 7, .fillColour = 3, .filled = c.filled}));
  }
  const QByteArray text = Export();
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    long expected = c.vertices;
    if (expected < 0)
      expected = Geometrie::DoConvertRRectToPolygon(shapes[n].second)->LPointsX.Count() - 1;
    const std::vector<ShownRecord> records = OnLayer(text, ShownLayerName(shapes[n].first));
    ASSERT_EQ(records.size(), c.filled ? 2U : 1U);
    const ShownRecord& p = records.back();
    ASSERT_EQ(Value(p, 0), "LWPOLYLINE");
    EXPECT_EQ(Value(p, 90).toLong(), expected);
    EXPECT_EQ(Value(p, 70), c.closed ? "1" : "0");
    long pairs = 0;
    for (const Pair& q : p) pairs += q.code == 10;
    EXPECT_EQ(pairs, expected);
    // The first vertex is not written again at the end.
    if (c.closed) {
      EXPECT_FALSE(Value(p, 10, 0) == Value(p, 10, expected - 1) &&
                   Value(p, 20, 0) == Value(p, 20, expected - 1));
    }
    if (c.filled) {
      EXPECT_EQ(Value(records.front(), 0), "HATCH");
    }
  }
}

// A point of the drawing has one place in every file: adding dimensions
// above the plan, or anything further out, moves nothing; the header's
// extents hold every entity; ezdxf reads the two files' walls overlaying,
// the circle, the closed outline and the colours as written.
TEST_F(DxfExportShown, APointHasOnePlaceInEveryExport) {
  const std::int64_t walls = NewLayer(5, {}, true);
  Add(DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {100, 400}, {300, 300}), walls,
      ObjectStyle{.lineColour = 7});
  Add(ShownBox(Objet_Dessin::Make<Objet_Oval>(), 150, 320, 170, 340, 30), walls,
      ObjectStyle{.lineColour = 7});
  Add(ShownBox(Objet_Dessin::Make<Objet_Rect>(), 120, 310, 380, 390), walls,
      ObjectStyle{.lineColour = 7, .fillColour = -1, .fillHex = "&hBBBBBB", .filled = true});
  const QByteArray before = Export();
  const QString first = Save("first.dxf");
  doc->drawing.Actif_Layer = 0;
  Dimension::DoLigneCote(*TestSupport::Building(*doc), 100, 200, 400, 200, 300, 0, true, true,
                         QString());
  Add(DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), {-50, 900}, {20, 1200}), 0,
      ObjectStyle{.lineColour = 7});
  const QByteArray after = Export();
  const QString second = Save("second.dxf");
  const auto wall = [&](const QByteArray& text) { return OnLayer(text, ShownLayerName(walls)); };
  ASSERT_EQ(wall(before).size(), wall(after).size());
  for (std::size_t i = 0; i < wall(before).size(); ++i) {
    const ShownRecord a = wall(before)[i], b = wall(after)[i];
    for (const int code : {10, 20, 11, 21})
      EXPECT_EQ(Value(a, code), Value(b, code)) << Value(a, 0).toStdString() << " " << code;
  }
  // The header's extents hold every point of every entity.
  const auto header = DxfExportCheck::Section(DxfExportCheck::Pairs(after), "HEADER");
  double ext[4] = {};
  for (std::size_t i = 0; i + 2 < header.size(); ++i) {
    if (header[i].code == 9 && header[i].value == "$EXTMIN") {
      ext[0] = header[i + 1].value.toDouble();
      ext[1] = header[i + 2].value.toDouble();
    }
    if (header[i].code == 9 && header[i].value == "$EXTMAX") {
      ext[2] = header[i + 1].value.toDouble();
      ext[3] = header[i + 2].value.toDouble();
    }
  }
  for (const ShownRecord& r : Records(after, "ENTITIES"))
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
      if ((r[i].code == 10 || r[i].code == 11) && r[i + 1].code == r[i].code + 10 &&
          Value(r, 0) != "HATCH" && Value(r, 0) != "INSERT" &&
          !(r[i].code == 11 && Value(r, 0) == "ELLIPSE")) {
        const double x = r[i].value.toDouble(), y = r[i + 1].value.toDouble();
        EXPECT_TRUE(x >= ext[0] - 1e-9 && x <= ext[2] + 1e-9 && y >= ext[1] - 1e-9 &&
                    y <= ext[3] + 1e-9)
            << Value(r, 0).toStdString() << " " << x << " " << y;
      }

  const QJsonObject read = Ezdxf({first, second});
  if (read.isEmpty()) GTEST_SKIP() << "no ezdxf on this system";
  const auto ofWalls = [&](const QString& path) {
    QJsonArray out;
    for (const QJsonValue v : read[path].toObject()["entities"].toArray())
      if (v.toObject()["layer"].toString() == QString(ShownLayerName(walls))) out.append(v);
    return out;
  };
  const QJsonArray a = ofWalls(first), b = ofWalls(second);
  ASSERT_EQ(a.size(), 4);
  EXPECT_EQ(a, b);
  QStringList kinds;
  for (const QJsonValue v : a) kinds << v.toObject()["kind"].toString();
  EXPECT_EQ(kinds, (QStringList{"LINE", "CIRCLE", "HATCH", "LWPOLYLINE"}));
  const double k = 50 / Module1::rex;
  const QJsonObject line = a[0].toObject(), circle = a[1].toObject(), fill = a[2].toObject(),
                    outline = a[3].toObject();
  EXPECT_EQ(line["color"].toInt(), 256);
  EXPECT_NEAR(line["points"].toArray()[0].toArray()[1].toDouble(), -300 * k, 1e-12);
  EXPECT_NEAR(circle["area"].toDouble(), M_PI * 10 * 10 * k * k, 1e-12);
  EXPECT_EQ(fill["true_color"].toInt(), 0xBBBBBB);
  EXPECT_TRUE(outline["closed"].toBool());
  EXPECT_EQ(outline["points"].toArray().size(), 4);
  EXPECT_NEAR(outline["area"].toDouble(), 260 * 80 * k * k, 1e-9);
}

// Opened again, saved and opened once more, a drawing the export wrote
// comes back where it was the first time.
TEST_F(DxfExportShown, ATripFromTheFileComesBackWhereItWas) {
  DxfExportDrawing::Build(*doc);
  const QString first = Save("plan.dxf");
  const auto open = [&](const QString& path) {
    services->messages.clear();
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  };
  const auto points = [](const WDessin& d) {
    std::vector<std::pair<double, double>> out;
    for (std::int64_t j = 1; j <= d.Dim_Liste; ++j)
      for (long i = 0; i <= d.Liste_Objet[j]->LPointsX.LastIndex(); ++i)
        out.emplace_back(std::round(d.Liste_Objet[j]->LPointsX[i] * 1e6),
                         std::round(d.Liste_Objet[j]->LPointsY[i] * 1e6));
    return out;
  };
  WDessin* once = open(first);
  ASSERT_NE(once, nullptr);
  const auto firstPoints = points(*once);
  Fl_AllLayers = true;
  const QString again = dir.filePath("again.dxf");
  ASSERT_TRUE(DXF_Write_File(*once, again));
  WDessin* twice = open(again);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(points(*twice), firstPoints);
}

// Reopened with the objects out of the drawing's extents left out, a file
// keeps every object, those on its very edge too: a line of no height at
// the top or the bottom of the drawing lies within the header's extents as
// the reader rounds them, whatever its place.
TEST_F(DxfExportShown, AnObjectOnTheEdgeOfTheDrawingStaysWithinItsExtents) {
  services->onModal = [](QDialog& box) {
    if (box.objectName() != "DialogDXF") return;
    box.findChild<QLineEdit*>("EditField1")->setText("50");
    box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
    box.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  for (const double edge : {0.1, 1.0 / 3, 17.000000000000004, 123.456789, 2.2e-3, 987.6543}) {
    SCOPED_TRACE(edge);
    Module1::FDessin = nullptr;
    App().Event_DocumentCreated();
    doc = Module1::FDessin;
    doc->file.w_Data_Prefs->echelle = 50;
    const std::vector<std::pair<std::vector<double>, std::vector<double>>> lines = {
        {{10, 300}, {edge, edge}},                  // the top edge
        {{10, 300}, {edge + 500.3, edge + 500.3}},  // the bottom edge
        {{10.7, 10.7}, {edge, edge + 500.3}},       // the left edge
        {{300, 300}, {edge + 7, edge + 9}},         // the right edge
    };
    for (const auto& [xs, ys] : lines)
      Add(DxfExportDrawing::Points(Objet_Dessin::Make<Objet_Line>(), xs, ys), 0,
          ObjectStyle{.lineColour = 7});
    const QString path = Save(QString("edge%1.dxf").arg(edge));
    services->messages.clear();
    Module1::FDessin = nullptr;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    ASSERT_NE(Module1::FDessin, nullptr);
    EXPECT_EQ(Module1::FDessin->Dim_Liste, 4);
  }
}
