// Whole imports through Module1::Do_OpenFile, the options answered through
// the services' modal run: the drawing a file becomes, what is left out and
// told, damaged files, the caps, the stop keys, and what a failure leaves.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Translation.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_Line.h"
#include "platform/WorkStop.h"

using namespace DXF_Module;

namespace {

constexpr double kRex = 2834.6456692913384;

// The options a test answers, and what the dialog showed.
struct Options {
  QString scale = "1";
  int unit = 0;
  bool deleteOutside = true;
  bool deleteEmptyLayers = true;
  QString shownSize;
};

class DxfImportTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    services->onModal = [this](QDialog& box) { Answer(box); };
  }

  void Answer(QDialog& box) {
    if (box.objectName() != "DialogDXF") return;
    ++dialogs;
    auto* field = box.findChild<QLineEdit*>("EditField1");
    auto* unit = box.findChild<QComboBox*>("PopupMenu1");
    field->setText(options.scale);
    unit->setCurrentIndex(options.unit);
    box.findChild<QCheckBox*>("CheckBox1")->setChecked(options.deleteOutside);
    box.findChild<QCheckBox*>("CheckBox4")->setChecked(options.deleteEmptyLayers);
    options.shownSize = box.findChild<QLabel*>("Label5")->text();
    box.findChild<QPushButton*>("PushButton1")->click();
    if (duringOptions) duringOptions();
  }

  // Imports text as a file of that name; the drawing it became.
  WDessin* Import(const QByteArray& text, const QString& name = "plan.dxf") {
    const QString path = dir.filePath(name);
    WriteTestFile(path, text);
    Module1::FDessin = nullptr;
    EXPECT_TRUE(Module1::Do_OpenFile(path));
    return Module1::FDessin;
  }

  int Count(const QString& part) const {
    int n = 0;
    for (const QString& m : services->messages) n += m.count(part);
    return n;
  }

  // What every import leaves, whatever the file held.
  static void ExpectFinished(WDessin& d) {
    EXPECT_TRUE(RunsCoverObjects(d));
    EXPECT_TRUE(d.Index_Consistent());
    EXPECT_TRUE(d.view().IsVisible());
    EXPECT_TRUE(d.file.Fl_Fichiermodifie);
    EXPECT_EQ(d.drawing.Array_UndoData.Count(), 1);
    EXPECT_TRUE(TabBlock.empty());
    EXPECT_TRUE(TabDimStyle.empty());
    EXPECT_TRUE(TabXRef.empty());
    EXPECT_TRUE(LPointille.empty());
    EXPECT_TRUE(LType_Name.empty());
    EXPECT_TRUE(TabLType_Layer.empty());
    EXPECT_EQ(Nb_Layers, 0);
    EXPECT_FALSE(DXFReading::Exists());
    EXPECT_FALSE(g_state.Importing);
    const Layer& active = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
    EXPECT_TRUE(active.Fl_Actif && active.Fl_Visible);
    for (long i = 0; i <= d.drawing.Tab_Layers.LastIndex(); ++i)
      EXPECT_EQ(d.drawing.Tab_Layers[i]->Fl_Actif, i == d.drawing.Actif_Layer) << i;
    EXPECT_EQ(
        QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
        Qt::ArrowCursor);
  }

  static QStringList LayerNames(const WDessin& d) {
    QStringList names;
    for (const Ref<Layer>& l : d.drawing.Tab_Layers) names << l->NameLayer;
    return names;
  }

  QTemporaryDir dir;
  Options options;
  int dialogs = 0;
  std::function<void()> duringOptions;
};

}  // namespace

TEST_F(DxfImportTest, AFileBecomesANewDrawingPlacedAtFiveAndSizedToItsObjects) {
  options.scale = "50";
  options.unit = 2;
  WDessin* d = Import(Dxf()
                          .Header({{"$EXTMIN", {0, 0}}, {"$EXTMAX", {21000, 14850}}})
                          .Section("TABLES")
                          .Table("LAYER")
                          .Layer("0")
                          .Layer("WALLS")
                          .EndTable()
                          .EndSection()
                          .Section("ENTITIES")
                          .Line("WALLS", 0, 0, 1000, 0)
                          .EndSection()
                          .Done(),
                      "Site.DXF");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(dialogs, 1);
  // The size of what the file draws, a line of 1000 mm at 1:50, not of
  // its header's extents.
  EXPECT_EQ(options.shownSize, "0.02x0");
  ASSERT_EQ(d->Dim_Liste, 1);
  const Objet_Dessin& line = *d->Liste_Objet[1];
  EXPECT_EQ(d->drawing.Tab_Layers[line.Num_Layer]->NameLayer, "WALLS");
  EXPECT_NEAR(line.LPointsX[0], 5, 0.01);
  EXPECT_NEAR(line.LPointsY[0], 5, 0.01);
  EXPECT_NEAR(line.LPointsX[1], 61.69, 0.01);
  EXPECT_NEAR(line.LPointsY[1], 5, 0.01);
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 66);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 10);
  // The drawing keeps where its file had it: its origin 5 units left of
  // and above the line's start.
  EXPECT_NEAR(d->file.File_Xo, -5, 1e-9);
  EXPECT_NEAR(d->file.File_Yo, -5, 1e-9);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 50);
  EXPECT_NEAR(Coef_Ech, 17.6388888, 1e-6);
  // The empty layer "0" went, and one message at the end says so, naming
  // the file.
  EXPECT_EQ(LayerNames(*d), QStringList({"WALLS"}));
  EXPECT_EQ(Count("Empty layers deleted: 1"), 1);
  EXPECT_TRUE(services->messages.contains("Site.DXF\rEmpty layers deleted: 1"))
      << services->messages.join('\n').toStdString();
  EXPECT_EQ(d->file.WName, "Site");
  ExpectFinished(*d);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfImportTest, LayersComeInReverseFileOrderAndEntitiesOnZeroFindTheLayerNamedZero) {
  options.deleteEmptyLayers = false;
  WDessin* d = Import(Dxf()
                          .Section("TABLES")
                          .Table("LAYER")
                          .Layer("0", 2)
                          .Layer("WALLS", 1)
                          .Layer("DOORS", -5)
                          .EndTable()
                          .EndSection()
                          .Section("ENTITIES")
                          .Line("0", 0, 0, 1, 1)
                          .Line("doors", 0, 0, 1, 1, {{62, "256"}})
                          .EndSection()
                          .Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LayerNames(*d), QStringList({"DOORS", "WALLS", "0"}));
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Visible);
  ASSERT_EQ(d->Dim_Liste, 2);
  // Runs in layer order: DOORS's line first.
  EXPECT_EQ(d->Liste_Objet[1]->Num_Layer, 0);
  // A layer that is off keeps its colour.
  EXPECT_EQ(d->Liste_Objet[1]->CLine, 5);
  EXPECT_EQ(d->Liste_Objet[2]->Num_Layer, 2);
  EXPECT_EQ(d->Liste_Objet[2]->CLine, 2);
  // WALLS, the first visible layer after the hidden DOORS, is active.
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, DashesFollowTheLineTypesAtTheDashScale) {
  // Scale 28.3464... in metres makes 0.01 file units a drawing point; the
  // header's $LTSCALE 2 halves the dashes.
  options.scale = QString::number(0.01 * kRex, 'g', 17);
  WDessin* d = Import(Dxf()
                          .Section("HEADER")
                          .Pair(9, "$LTSCALE")
                          .Pair(40, "2")
                          .EndSection()
                          .Section("TABLES")
                          .Table("LTYPE")
                          .Raw("0\nLTYPE\n2\nDASHED\n73\n2\n49\n0.5\n49\n-0.25\n"
                               "0\nLTYPE\n2\nCENTER\n73\n4\n49\n1.25\n49\n-0.25\n49\n0.25\n"
                               "49\n-0.25\n")
                          .EndTable()
                          .Table("LAYER")
                          .Layer("0", 7, "CENTER")
                          .EndTable()
                          .EndSection()
                          .Section("ENTITIES")
                          .Line("0", 0, 0, 1, 1, {{6, "DASHED"}})
                          .Line("0", 0, 0, 1, 1)
                          .Line("0", 0, 0, 1, 1, {{6, "CONTINUOUS"}})
                          .EndSection()
                          .Done());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->Liste_Objet[1]->SPointille->valeurs.vec(), std::vector<double>({25, 13}));
  EXPECT_EQ(d->Liste_Objet[2]->SPointille->valeurs.vec(), std::vector<double>({63, 13, 13, 13}));
  EXPECT_FALSE(d->Liste_Objet[3]->isPointille);
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, TheDrawingTurnsByTheUserCoordinateSystemsDirection) {
  options.scale = QString::number(kRex, 'g', 17);
  const struct {
    const char* x;
    const char* y;
    double angle;
  } cases[] = {{"0", "1", 3.141592653589793 / 2},
               {"-1", "-1", 5 * 3.141592653589793 / 4},
               {"1", "-1", -3.141592653589793 / 4},
               {"1", "0", 0},
               {"0", "0", 0}};
  for (const auto& c : cases) {
    WDessin* d = Import(Dxf()
                            .Section("HEADER")
                            .Pair(9, "$UCSXDIR")
                            .Pair(10, c.x)
                            .Pair(20, c.y)
                            .Pair(30, "0")
                            .EndSection()
                            .Section("ENTITIES")
                            .Line("0", 0, 0, 100, 0)
                            .EndSection()
                            .Done());
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(UCS_angle, c.angle, 1e-15) << c.x << " " << c.y;
    // The line, along x in the file, now runs along the angle.
    const Objet_Dessin& l = *d->Liste_Objet[1];
    EXPECT_NEAR(l.LPointsX[1] - l.LPointsX[0], 100 * std::cos(c.angle), 1e-9) << c.x << c.y;
    EXPECT_NEAR(l.LPointsY[1] - l.LPointsY[0], 100 * std::sin(c.angle), 1e-9) << c.x << c.y;
    EXPECT_NEAR(std::min(l.Min_x, l.Max_x), 5, 1e-9);
    EXPECT_NEAR(l.Min_y, 5, 1e-9);
    ExpectFinished(*d);
  }
}

TEST_F(DxfImportTest, TheDrawingIsMovedAndSizedByItsObjectsBounds) {
  // Scale rex in metres: one file unit is one drawing point.
  options.scale = QString::number(kRex, 'g', 17);
  const struct {
    double x1, y1, x2, y2;
    double left, top, right, bottom;
    std::int64_t width, height;
  } cases[] = {
      {-120, 300, 80, 40, 5, 5, 205, 265, 210, 270},
      {10, -10, 210.7, -20, 5, 5, 205.7, 15, 210, 20},
  };
  for (const auto& c : cases) {
    WDessin* d =
        Import(Dxf().Section("ENTITIES").Line("0", c.x1, c.y1, c.x2, c.y2).EndSection().Done());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Objet_Dessin& l = *d->Liste_Objet[1];
    EXPECT_NEAR(std::min(l.LPointsX[0], l.LPointsX[1]), c.left, 1e-9);
    EXPECT_NEAR(std::min(l.LPointsY[0], l.LPointsY[1]), c.top, 1e-9);
    EXPECT_NEAR(std::max(l.LPointsX[0], l.LPointsX[1]), c.right, 1e-9);
    EXPECT_NEAR(std::max(l.LPointsY[0], l.LPointsY[1]), c.bottom, 1e-9);
    EXPECT_EQ(d->display.Largeur_Dessin_initiale, c.width);
    EXPECT_EQ(d->display.Hauteur_Dessin_initiale, c.height);
    ExpectFinished(*d);
  }
  // Without objects: 5 by 5.
  WDessin* empty = Import(Dxf().Section("ENTITIES").EndSection().Done());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->display.Largeur_Dessin_initiale, 5);
  EXPECT_EQ(empty->display.Hauteur_Dessin_initiale, 5);
  ExpectFinished(*empty);
}

// "Delete objects out of page" measures the page from what the file draws
// on its shown layers, grown to the header's extents where they are
// larger: a stale header (another program's $EXTMAX short of the drawing) loses
// nothing the file shows. Only objects of hidden layers wholly outside it
// go, told by their count and where they were in the file.
TEST_F(DxfImportTest, ObjectsOutOfThePageTheFileDrawsAreLeftOutAndTold) {
  options.scale = QString::number(kRex, 'g', 17);
  const auto file = [](const QByteArray& header) {
    return header + Dxf()
                        .Section("TABLES")
                        .Table("LAYER")
                        .Layer("0")
                        .Layer("OFF", -7)
                        .EndTable()
                        .EndSection()
                        .Section("ENTITIES")
                        .Line("0", 10, 10, 20, 20)
                        .Line("0", -10, 10, 10, 10)
                        .Line("0", -30, 10, -20, 10)
                        .Line("0", 10, 200, 20, 200)
                        .Line("OFF", 15, 15, 16, 16)
                        .Line("OFF", 500, 300, 510, 320)
                        .Line("OFF", 520, 330, 530, 340)
                        .EndSection()
                        .Done();
  };
  const QByteArray box = Dxf().Header({{"$EXTMIN", {0, 0}}, {"$EXTMAX", {100, 100}}}).Text();
  const QByteArray wide = Dxf().Header({{"$EXTMIN", {-50, 0}}, {"$EXTMAX", {600, 400}}}).Text();
  const QString told =
      "Objects of hidden layers wholly outside the page the file draws, left out: 2, from x 500 "
      "to 530 and y 300 to 340 of the file";
  const struct {
    const char* what;
    QByteArray header;
    bool deleting;
    std::int64_t kept;
  } cases[] = {
      // The header's box holds neither end of the drawing: it is stale.
      {"stale extents", box, true, 5},
      {"no extents", QByteArray(), true, 5},
      {"one corner", Dxf().Header({{"$EXTMIN", {0, 0}}}).Text(), true, 5},
      // Extents that hold the far lines make them the page's.
      {"extents holding everything", wide, true, 7},
      {"option off", box, false, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services->messages.clear();
    options.deleteOutside = c.deleting;
    options.deleteEmptyLayers = false;
    WDessin* d = Import(file(c.header));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.kept);
    // Every object of the shown layer is kept.
    std::int64_t shown = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      shown += d->drawing.Tab_Layers[d->Liste_Objet[i]->Num_Layer]->NameLayer == "0";
    EXPECT_EQ(shown, 4);
    // Left out by the option, not failed to convert.
    EXPECT_EQ(Count("Some objects have not been converted."), 0);
    EXPECT_EQ(Count(told), c.kept < 7 ? 1 : 0) << services->messages.join("|").toStdString();
    ExpectFinished(*d);
  }
  // The line is the table of texts' own, in the user's language.
  QTemporaryDir languages;
  ASSERT_TRUE(languages.isValid());
  QFile french(languages.filePath("fr.txt"));
  ASSERT_TRUE(french.open(QIODevice::WriteOnly));
  french.write("Translation.dc_DXFLeftOutOfPage=Hors de la page: %1 (%2 %3 %4 %5)\n");
  french.close();
  const QLocale locale;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  Translation::RedirectLanguagesFolder(languages.path());
  services->messages.clear();
  options.deleteOutside = true;
  WDessin* d = Import(file(box));
  QLocale::setDefault(locale);
  Translation::RedirectLanguagesFolder(QString());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Count("Hors de la page: 2 (500 530 300 340)"), 1)
      << services->messages.join("|").toStdString();
  EXPECT_EQ(Count(told), 0);
}

// A layer name past the longest line a reading keeps is kept as cut, the
// lines on it with it, and told.
TEST_F(DxfImportTest, LayerNamesCutAtTheLongestLineAreTold) {
  g_state.Max_Line_Bytes = 4096;
  const QByteArray name(5000, 'a');
  WDessin* d = Import(Dxf()
                          .Section("TABLES")
                          .Table("LAYER")
                          .Layer("0")
                          .Layer(name)
                          .Layer(name + "b")
                          .Layer("short")
                          .EndTable()
                          .EndSection()
                          .Section("ENTITIES")
                          .Line(name, 0, 0, 1, 1)
                          .Line("short", 0, 0, 2, 2)
                          .EndSection()
                          .Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 2);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const QString layer = d->drawing.Tab_Layers[d->Liste_Objet[i]->Num_Layer]->NameLayer;
    EXPECT_TRUE(layer == "short" || layer == QString(4096, 'a')) << layer.size();
  }
  EXPECT_EQ(Count("Layer names longer than 4,096 bytes, cut to that length: 2"), 1)
      << services->messages.join("|").toStdString();
}

TEST_F(DxfImportTest, KindsPassedOverAreToldWithTheirCountsOnce) {
  options.deleteEmptyLayers = false;
  WDessin* d = Import(Dxf()
                          .Header({{"$EXTMIN", {0, 0}}, {"$EXTMAX", {10, 10}}})
                          .Section("ENTITIES")
                          .Line("0", 0, 0, 1, 1)
                          .Line("0", 50, 50, 60, 60)
                          .Pair(0, "3DFACE")
                          .Pair(8, "0")
                          .Pair(0, "VIEWPORT")
                          .Pair(0, "VIEWPORT")
                          .Line("0", 1e300, 0, 1, 1)
                          .Line("NOWHERE", 0, 0, 1, 1)
                          .EndSection()
                          .Done());
  ASSERT_NE(d, nullptr);
  // The line outside the header's extents is drawn by the file: kept.
  EXPECT_EQ(d->Dim_Liste, 2);
  const QString expected =
      "plan.dxf\rEntities not read:\r    3DFACE: 1\r    "
      "VIEWPORT: "
      "2\rEntities whose coordinates are out of range:\r    LINE: 1\rEntities on layers the file "
      "does not define:\r    LINE: 1";
  EXPECT_EQ(services->messages.count(expected), 1) << services->messages.join("|").toStdString();
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, AtTheObjectCapTheImportKeepsWhatItHasReadsOnAndTellsWhatItLeftOut) {
  Dxf file;
  file.Section("ENTITIES");
  for (int i = 0; i < 15; ++i) file.Line("0", i, 0, i, 1);
  file.Pair(0, "3DFACE").Pair(0, "CIRCLE").Pair(8, "0").Pair(40, "1").EndSection();
  duringOptions = [] { g_state.Max_Objects = 10; };
  WDessin* d = Import(file.Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 10);
  EXPECT_EQ(Count("Entities not read:\r    3DFACE: 1\rEntities left out, whole or in part, at "
                  "the limit of 10 " DXF_OBJECTS_BOUND ":\r    CIRCLE: 1\r    LINE: 5"),
            1)
      << services->messages.join('|').toStdString();
  EXPECT_EQ(Count("damaged"), 0);
  ExpectFinished(*d);
}

namespace {
// The stop keys go down once the reading has asked about them a few times.
}  // namespace

// A value that spells no number (NaN, an infinity, as C or old runtimes
// print them, or a number too large for a double) reads as 0: the entity that holds it would come
// in as a line at the origin, a flat ellipse, a curve through a knot of nothing. It is left out and
// told by its kind, in the ENTITIES section and in a block; what follows it is read.
TEST_F(DxfImportTest, AnEntityWithAValueThatIsNoNumberIsLeftOutAndTold) {
  Dxf good;
  good.Line("0", 0, 0, 10, 0);
  Dxf file;
  file.Section("BLOCKS")
      .Pair(0, "BLOCK")
      .Pair(8, "0")
      .Pair(2, "B")
      .Pair(10, "0")
      .Pair(20, "0")
      .Line("0", 0, 0, 1, 1)
      .Pair(0, "ENDBLK")
      .Pair(0, "BLOCK")
      .Pair(8, "0")
      .Pair(2, "DAMAGED")
      .Pair(10, "0")
      .Pair(20, "0")
      .Line("0", 0, 0, 1, 1, {{11, "nan"}})
      .Line("0", 0, 0, 2, 2)
      .Pair(0, "ENDBLK")
      .EndSection()
      .Section("ENTITIES")
      .Line("0", 0, 0, 1, 1, {{10, "nan"}})
      .Raw(good.Text())
      .Pair(0, "CIRCLE")
      .Pair(8, "0")
      .Pair(10, "5")
      .Pair(20, "5")
      .Pair(40, "inf")
      .Pair(0, "ELLIPSE")
      .Pair(8, "0")
      .Pair(10, "0")
      .Pair(20, "0")
      .Pair(11, "5")
      .Pair(21, "0")
      .Pair(40, "NaN")
      .Pair(0, "ARC")
      .Pair(8, "0")
      .Pair(10, "0")
      .Pair(20, "0")
      .Pair(40, "2")
      .Pair(50, "-nan")
      .Pair(51, "90")
      .Pair(0, "POINT")
      .Pair(8, "0")
      .Pair(10, "1e999")
      .Pair(20, "0")
      .Pair(0, "TEXT")
      .Pair(8, "0")
      .Pair(10, "1.#INF")
      .Pair(20, "0")
      .Pair(40, "2")
      .Pair(1, "x")
      .Pair(0, "LWPOLYLINE")
      .Pair(8, "0")
      .Pair(10, "0")
      .Pair(20, "0")
      .Pair(10, "5")
      .Pair(20, "-Infinity")
      .Pair(0, "SPLINE")
      .Pair(8, "0")
      .Pair(100, "AcDbSpline")
      .Pair(70, "8")
      .Pair(71, "3")
      .Pair(72, "8")
      .Pair(73, "4");
  for (const char* knot : {"0", "0", "0", "0", "1", "nan", "1", "1"}) file.Pair(40, knot);
  for (int k = 0; k < 4; ++k) file.Pair(10, 10.0 * k).Pair(20, k % 2 ? 5 : 0).Pair(30, "0");
  file.Pair(0, "INSERT")
      .Pair(8, "0")
      .Pair(2, "B")
      .Pair(10, "0")
      .Pair(20, "0")
      .Pair(41, "nan")
      .Pair(0, "INSERT")
      .Pair(8, "0")
      .Pair(2, "DAMAGED")
      .Pair(10, "0")
      .Pair(20, "0")
      .Raw(good.Text())
      .EndSection();
  WDessin* d = Import(file.Done());
  ASSERT_NE(d, nullptr);
  // The two good lines, and the good line of the damaged block.
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(Count("Entities left out for a value that is no number:\r"
                  "    ARC: 1\r    CIRCLE: 1\r    ELLIPSE: 1\r    INSERT: 1\r    LINE: 2\r"
                  "    LWPOLYLINE: 1\r    POINT: 1\r    SPLINE: 1\r    TEXT: 1"),
            1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

// A value is a number only as a whole: blanks around it, a sign, a lone
// point, an exponent and digits beyond a double's are read; a word, nothing,
// a hexadecimal or decimal-comma spelling, digits with text after them and
// numbers too large for a double are no number, whether read as a real
// (a line's end) or as a whole number (its colour): the line is left out
// and told.
TEST_F(DxfImportTest, ValuesThatSpellNoNumberLeaveTheirEntityOutAndAreTold) {
  const struct {
    int code;
    QByteArray value;
    bool number;
    double x;  // the line's first x, when read
  } cases[] = {
      {10, " 2.5 ", true, 2.5},
      {10, "+3", true, 3},
      {10, ".5", true, 0.5},
      {10, "5.", true, 5},
      {10, "1.25E+1", true, 12.5},
      {10, "1e-999", true, 0},
      {10, "0.000", true, 0},
      {10, "7.0000000000000000000000000001", true, 7},
      {62, " 3", true, 0},
      {10, "abc", false, 0},
      {10, "", false, 0},
      {10, "   ", false, 0},
      {10, "0x10", false, 0},
      {10, "1,5", false, 0},
      {10, "12abc", false, 0},
      {10, "1e", false, 0},
      {10, "1" + QByteArray(399, '0'), false, 0},
      {10, "1.8e308", false, 0},
      {10, "1e999", false, 0},
      {62, "abc", false, 0},
      {62, "", false, 0},
      {62, "2.5.1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " [" << c.value.left(20).toStdString() << "]");
    Dxf file;
    file.Section("ENTITIES")
        .Pair(0, "LINE")
        .Pair(8, "0")
        .Pair(c.code, c.value)
        .Pair(c.code == 10 ? 62 : 10, c.code == 10 ? "1" : "0")
        .Pair(20, "0")
        .Pair(11, "20")
        .Pair(21, "20")
        .Line("0", 0, 0, 10, 0)
        .EndSection();
    services->messages.clear();
    WDessin* d = Import(file.Done());
    ASSERT_NE(d, nullptr);
    const bool told = Count("Entities left out for a value that is no number:\r    LINE: 1") == 1;
    EXPECT_EQ(told, !c.number) << services->messages.join('|').toStdString();
    ASSERT_EQ(d->Dim_Liste, c.number ? 2 : 1);
    if (c.number && c.code == 10) {
      // The line's first end where the file put it.
      bool found = false;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const Objet_Dessin& o = *d->Liste_Objet[i];
        const double x = (o.LPointsX[0] + XoDXF) * Coef_Ech, y = (o.LPointsY[1] + YoDXF) * Coef_Ech;
        found = found || (std::abs(x - c.x) < 1e-9 && std::abs(y + 20) < 1e-9);
      }
      EXPECT_TRUE(found);
    }
    CloseDrawings();
  }
}

// The end marker ends the file: what follows it, even a section, is no
// part of the drawing, and the file is whole.
TEST_F(DxfImportTest, TheEndMarkerEndsTheFile) {
  Dxf after;
  after.Section("ENTITIES").Line("0", 0, 0, 50, 50).EndSection();
  WDessin* d =
      Import(Dxf().Section("ENTITIES").Line("0", 0, 0, 10, 0).EndSection().Done() + after.Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Count("plan.dxf"), 0) << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

// A kind is any bytes the file holds: the message shows the characters
// that have no glyph by their code, never raw.
TEST_F(DxfImportTest, TheKindsNotReadAreShownReadably) {
  Dxf file;
  file.Section("ENTITIES")
      .Pair(0, QByteArray("LI\0NE", 5))
      .Pair(0, "TAB\tBED")
      .Pair(0, "B\xc3\x84R")
      .Pair(0, "\x7f")
      .Line("0", 0, 0, 10, 0)
      .EndSection();
  WDessin* d = Import(file.Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Count(QString::fromUtf8("plan.dxf\rEntities not read:\r    BÄR: 1\r"
                                    "    LI<00>NE: 1\r    TAB<09>BED: 1\r"
                                    "    <7F>: 1")),
            1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

// Escape pressed in the reading's window, at its third look, stops the
// reading there; a key held since before the reading began does not.
TEST_F(DxfImportTest, EscapeDuringTheEntitiesKeepsTheLinesReadAndStillFinishes) {
  Dxf file;
  file.Header({{"$EXTMIN", {0, 0}}, {"$EXTMAX", {1000, 1000}}}).Section("ENTITIES");
  for (int i = 0; i < 20000; ++i) file.Line("0", i % 100, 0, i % 100, 1);
  file.EndSection();
  const QString path = dir.filePath("long.dxf");
  WriteTestFile(path, file.Done());
  services->onModal = [this](QDialog& box) { Answer(box); };
  services->keysDown = {Keys::Escape};
  duringOptions = [] { g_state.Watch_Interval_Ms = 0; };
  int looks = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++looks != 3) return;
    ASSERT_TRUE(work.Window());
    QTest::keyClick(work.Window(), Qt::Key_Escape);
  };
  Module1::Do_OpenFile(path);
  WorkStop::Stepped() = nullptr;
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(looks, 3);
  EXPECT_GT(d->Dim_Liste, 100);
  EXPECT_LT(d->Dim_Liste, 20000);
  EXPECT_NEAR(d->Liste_Objet[1]->Min_x, 5, 1e-9);
  // Told as stopped, naming the file, never as an ordinary end.
  EXPECT_EQ(Count("long.dxf\rThe reading was stopped: the drawing holds what was read before "
                  "the stop."),
            1)
      << services->messages.join('|').toStdString();
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, DamagedFilesGiveADrawingQuickly) {
  // The sample cut after each of its lines (every byte: DxfReading below).
  const QByteArray sample = DxfSample();
  std::vector<std::pair<QByteArray, QByteArray>> cases;
  for (qsizetype n = 0; n >= 0 && n <= sample.size(); n = sample.indexOf('\n', n + 1))
    cases.emplace_back("cut at " + QByteArray::number(n), sample.left(n));
  cases.emplace_back("unterminated section",
                     "0\nSECTION\n2\nENTITIES\n" + Dxf().Line("0", 0, 0, 1, 1).Text());
  QByteArray junk(1 << 16, 0);
  for (qsizetype i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919 + 13) % 256);
  cases.emplace_back("binary junk", junk);
  cases.emplace_back("junk in entities", "0\nSECTION\n2\nENTITIES\n0\nLINE\n" + junk);
  cases.emplace_back("10 MB line", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n" +
                                       QByteArray(10 << 20, 'W') + "\n10\n1\n0\nENDSEC\n");
  cases.emplace_back("NaN", Dxf()
                                .Section("ENTITIES")
                                .Raw("0\nLINE\n10\nNaN\n20\nnan\n11\n-nan\n21\ninf\n")
                                .EndSection()
                                .Done());
  cases.emplace_back(
      "1e308", Dxf().Section("ENTITIES").Line("0", 1e308, -1e308, 1e308, 1).EndSection().Done());
  cases.emplace_back("codes abc and 1e99",
                     "abc\nSECTION\n2\nENTITIES\n1e99\nLINE\nabc\nLINE\n10\n1\n1e99\nENDSEC\n");
  cases.emplace_back("only names", "HEADER\nLAYER\nLTYPE\nENTITIES\nLAYER\nHEADER\n");
  cases.emplace_back("empty", "");
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what.toStdString());
    services->messages.clear();
    WDessin* d = Import(text);
    // Without a section or table the reader knows, the file is no DXF: said,
    // and no drawing; else what was read, and the file said to be cut
    // unless it ends with its end marker.
    bool named = false;
    for (const char* name : {"HEADER", "LAYER", "ENTITIES"}) named = named || text.contains(name);
    if (!named) {
      EXPECT_EQ(d, nullptr);
      EXPECT_EQ(Count("This file is not a DXF file."), 1);
      continue;
    }
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Count("This file is not a DXF file."), 0);
    EXPECT_EQ(Count("This document is damaged or incomplete:"),
              text.trimmed().endsWith("0\nEOF") ? 0 : 1);
    ExpectFinished(*d);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfImportTest, BinaryOrNoDxfIsSaidAndACutFileKeepsWhatWasReadAndSaysSo) {
  // Neither makes a drawing, nor asks the options.
  const QByteArray binary =
      QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(200, '\x7f');
  for (const auto& [text, said] :
       {std::pair{binary, "This file is a binary DXF file, which cannot be read"},
        {QByteArray("Some notes\nof a meeting\n"), "This file is not a DXF file."}}) {
    services->messages.clear();
    EXPECT_EQ(Import(text, "notes.dxf"), nullptr);
    EXPECT_EQ(Count(said), 1) << services->messages.join('|').toStdString();
    EXPECT_EQ(Count("notes.dxf"), 1);
  }
  EXPECT_EQ(dialogs, 0);
  // Cut before its second line, inside the open ENTITIES section: the first
  // line is kept and counted.
  const QByteArray whole = DxfSample();
  services->messages.clear();
  WDessin* d = Import(whole.left(whole.indexOf("0\nLINE\n8\n0\n")));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Count("This document is damaged or incomplete: 1 object was read."), 1);
  // The message names the file it speaks of.
  ASSERT_FALSE(services->messages.isEmpty());
  EXPECT_TRUE(services->messages.last().startsWith("plan.dxf\r"))
      << services->messages.last().toStdString();
  ExpectFinished(*d);
  CloseDrawings();
  // Whole, a section left open: cut too.
  services->messages.clear();
  d = Import(Dxf().Section("ENTITIES").Line("0", 0, 0, 1, 1).Line("0", 0, 0, 2, 2).Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Count("This document is damaged or incomplete: 2 objects were read."), 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfImportTest, UnsetHeaderExtentsLeaveTheSizeToWhatTheFileDraws) {
  // The huge defaults a writer leaves when it does not compute the extents.
  WDessin* d = Import(Dxf()
                          .Header({{"$EXTMIN", {1e20, 1e20}}, {"$EXTMAX", {-1e20, -1e20}}})
                          .Section("ENTITIES")
                          .Line("0", 0, 0, 10, 10)
                          .EndSection()
                          .Done());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(options.shownSize, "10x10");
  // Nothing is deleted as lying outside them.
  EXPECT_EQ(d->Dim_Liste, 1);
}

TEST_F(DxfImportTest, AFileWithoutBothHeaderExtentsShowsTheSizeItDraws) {
  // An earlier import's extents are not this file's either.
  ExtMinX_DXF = 0;
  ExtMaxX_DXF = 50;
  ExtMaxY_DXF = 50;
  g_state.Fl_Extents_Read = true;
  const QByteArray files[] = {
      Dxf().Section("ENTITIES").Line("0", 0, 0, 10, 10).EndSection().Done(),
      Dxf()
          .Header({{"$EXTMIN", {0, 0}}})
          .Section("ENTITIES")
          .Line("0", 0, 0, 10, 10)
          .EndSection()
          .Done(),
  };
  for (const QByteArray& file : files) {
    options.shownSize = "unread";
    WDessin* d = Import(file);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(options.shownSize, "10x10");
    EXPECT_EQ(d->Dim_Liste, 1);
    CloseDrawings();
  }
}

TEST_F(DxfImportTest, AFailureWhileReadingStillFinishesTheDrawing) {
  // A step of the reading fails: the reading stops there, reported.
  WorkStop::Stepped() = [](WorkStop&) { throw OutOfBoundsException(); };
  duringOptions = [] { g_state.Watch_Interval_Ms = 0; };
  Dxf file;
  file.Section("TABLES").Table("LTYPE").Raw("0\nLTYPE\n2\nD\n73\n2\n49\n1\n49\n-1\n").EndTable();
  file.Table("LAYER").Layer("0").Layer("A", 1, "D").EndTable().EndSection();
  file.Section("ENTITIES");
  for (int i = 0; i < 5000; ++i) file.Line(i % 2 ? "A" : "0", 0, 0, 1, 1);
  file.EndSection();
  const QString path = dir.filePath("failing.dxf");
  WriteTestFile(path, file.Done());
  Module1::Do_OpenFile(path);
  WorkStop::Stepped() = nullptr;
  const QStringList messages = services->messages;
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString& m) {
    return m.startsWith("Crash!") && m.contains("DXF_Module:Read_DXF_File");
  }));
  EXPECT_GT(d->Dim_Liste, 0);
  EXPECT_LT(d->Dim_Liste, 5000);
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, AFailureInTheFinishingLeavesTheRestOfItDone) {
  // The end message, which tells of the deleted layers, fails.
  class Failing : public ScriptedServices {
   public:
    void ShowMessage(const QString& text) override {
      ScriptedServices::ShowMessage(text);
      if (text.contains("Empty layers deleted")) throw OutOfBoundsException();
    }
  };
  auto failing = std::make_unique<Failing>();
  ScriptedServices* f = failing.get();
  f->onModal = [this](QDialog& box) { Answer(box); };
  auto previous = Services::install(std::move(failing));
  const QString path = dir.filePath("finish.dxf");
  WriteTestFile(path, Dxf()
                          .Section("TABLES")
                          .Table("LAYER")
                          .Layer("0")
                          .Layer("EMPTY")
                          .Layer("B")
                          .EndTable()
                          .EndSection()
                          .Section("ENTITIES")
                          .Line("B", 0, 0, 1, 1)
                          .Line("0", 0, 0, 1, 1)
                          .EndSection()
                          .Done());
  Module1::Do_OpenFile(path);
  const QStringList messages = f->messages;
  Services::install(std::move(previous));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString& m) {
    return m.startsWith("Crash!") && m.contains("DXF_Module:End_Read_DXF_File");
  }));
  EXPECT_EQ(LayerNames(*d), QStringList({"B", "0"}));
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, AFileThatCannotBeReadGivesAnEmptyVisibleDrawing) {
  Do_Open_DWg_DXF_File(dir.filePath("Missing.DXF"), ".DXF");
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->file.WName, "Missing");
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(dialogs, 0);
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, ADwgFileWithoutTheConverterBeepsTwiceAndOpensNothing) {
  QTemporaryDir nothing;
  SetConverterFolderForTests(nothing.path());
  const QString path = dir.filePath("plan.dwg");
  WriteTestFile(path, "AC1015 binary");
  const int windows = Drawings(false).size();
  services->messages.clear();
  services->beeps = 0;
  EXPECT_TRUE(Module1::Do_OpenFile(path));
  SetConverterFolderForTests(QString());
  EXPECT_EQ(services->beeps, 2);
  EXPECT_EQ(services->messages, QStringList({"DWG module not found."}));
  EXPECT_EQ(Drawings(false).size(), windows);
  EXPECT_EQ(dialogs, 0);
}

TEST_F(DxfImportTest, TheConverterIsTheExecutableFileBesideTheProgram) {
  QTemporaryDir folder;
  SetConverterFolderForTests(folder.path());
  const QString program = folder.filePath("TWKDtoDWG");
  EXPECT_TRUE(Converter().isEmpty());
  QDir(folder.path()).mkdir("TWKDtoDWG");
  EXPECT_TRUE(Converter().isEmpty());
  QDir(folder.path()).rmdir("TWKDtoDWG");
  WriteTestFile(program, "#!/bin/sh\n");
  EXPECT_TRUE(Converter().isEmpty());
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  EXPECT_EQ(Converter(), QFileInfo(program).absoluteFilePath());
  // Start-up asks the same.
  App().Init_Prog();
  EXPECT_TRUE(Module1::fL_DWg_available);
  SetConverterFolderForTests(QString());
  App().Init_Prog();
  EXPECT_FALSE(Module1::fL_DWg_available);
}

TEST_F(DxfImportTest, OneImportAtATime) {
  const QString path = dir.filePath("second.dxf");
  WriteTestFile(path, DxfSample());
  int before = 0;
  duringOptions = [&] {
    before = services->beeps;
    Do_Open_DWg_DXF_File(path, ".dxf");
  };
  WDessin* d = Import(DxfSample());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(services->beeps, before + 1);
  EXPECT_EQ(dialogs, 1);
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, ATypedScaleWithADecimalCommaIsTheScaleOfBothTheCoordinatesAndTheDrawing) {
  const TestSupport::ScopedLocale german("de_DE");
  options.scale = "2,5";
  WDessin* d = Import(DxfSample());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Coef_Ech, 2.5 / kRex);
  EXPECT_EQ(DXF_Echelle, 2.5);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 2.5);
  for (const Ref<Layer>& l : d->drawing.Tab_Layers) EXPECT_EQ(l->Scale, 2.5);
  ExpectFinished(*d);
}

TEST_F(DxfImportTest, TheOptionsCarryTheSpacesChoiceToTheNextImport) {
  const QByteArray paper = Dxf()
                               .Section("ENTITIES")
                               .Line("0", 0, 0, 1, 1)
                               .Line("0", 0, 0, 2, 2, {{67, "1"}})
                               .EndSection()
                               .Done();
  bool model = false;
  bool paperChecked = true;
  duringOptions = nullptr;
  services->onModal = [&](QDialog& box) {
    model = box.findChild<QCheckBox*>("CheckBox5")->isChecked();
    paperChecked = box.findChild<QCheckBox*>("CheckBox6")->isChecked();
    EXPECT_FALSE(box.findChild<QCheckBox*>("CheckBox3")->isChecked());
    EXPECT_FALSE(box.findChild<QCheckBox*>("CheckBox3")->isEnabled());
    box.findChild<QCheckBox*>("CheckBox5")->setChecked(false);
    box.findChild<QCheckBox*>("CheckBox6")->setChecked(true);
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  WDessin* first = Import(paper);
  EXPECT_TRUE(model);
  EXPECT_FALSE(paperChecked);
  ASSERT_EQ(first->Dim_Liste, 1);
  EXPECT_EQ(first->Liste_Objet[1]->Max_x - first->Liste_Objet[1]->Min_x, 2 * kRex);
  Import(paper);
  EXPECT_FALSE(model);
  EXPECT_TRUE(paperChecked);
  EXPECT_FALSE(Fl_Load_XRef);
}
