// The HEADER section and the LTYPE and LAYER tables read into a drawing,
// and the layer, line-type and colour lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/Layout.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfImportFixture.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "support/TestSupport.h"

using namespace DXF_Module;

namespace {

constexpr double kPi = 3.141592653589793;

class DxfTables : public DxfDrawingTest {
 protected:
  // Reads text as the section loop hands it over: just after the name.
  void ReadWith(void (*reader)(PairReader&), const QByteArray& text) {
    BufferPairs in(text);
    reader(*in);
    last = in->LVariant2.toByteArray();
  }
  void ReadLayers(const QByteArray& records) {
    ReadWith(Read_DXF_Layer, "5\n2\n70\n3\n" + records + "0\nENDTAB\n");
    Nb_Layers = d().drawing.Tab_Layers.LastIndex();
  }
  QByteArray last;
};

}  // namespace

// --- HEADER ------------------------------------------------------------------------------

TEST_F(DxfTables, TheHeaderTakesTheLimitsTruncatedTowardZero) {
  ReadWith(Read_DXF_Header, "9\n$LIMMAX\n10\n420.0\n20\n297.0\n0\nENDSEC\n");
  EXPECT_EQ(LargDXF, 420);
  EXPECT_EQ(HautDXF, 297);
  EXPECT_EQ(d().display.Largeur_Dessin, 420);
  EXPECT_EQ(d().display.Hauteur_Dessin, 297);
  ReadWith(Read_DXF_Header, "9\n$LIMMAX\n10\n594.9\n20\n-0.5\n0\nENDSEC\n");
  EXPECT_EQ(d().display.Largeur_Dessin, 594);
  EXPECT_EQ(d().display.Hauteur_Dessin, 0);
  ReadWith(Read_DXF_Header, "9\n$LIMMAX\n10\n1e300\n20\n-1e300\n0\nENDSEC\n");
  EXPECT_EQ(d().display.Largeur_Dessin, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(d().display.Hauteur_Dessin, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(last, "ENDSEC");
}

TEST_F(DxfTables, TheUcsDirectionGivesTheAngleOfEachQuadrant) {
  const struct {
    const char* x;
    const char* y;
    double angle;
  } cases[] = {{"1", "0", 0},
               {"0", "1", kPi / 2},
               {"-1", "0", kPi},
               {"0", "-1", -kPi / 2},
               {"-1", "-1", 5 * kPi / 4},
               {"1", "-1", -kPi / 4},
               {"-1", "1", 3 * kPi / 4},
               {"0", "0", 0}};
  for (const auto& c : cases) {
    UCS_angle = 7;
    ReadWith(Read_DXF_Header,
             QByteArray("9\n$UCSXDIR\n10\n") + c.x + "\n20\n" + c.y + "\n30\n0\n0\nENDSEC\n");
    EXPECT_NEAR(UCS_angle, c.angle, 1e-15) << c.x << " " << c.y;
  }
}

TEST_F(DxfTables, APairThatEndsAVariableEarlyIsLookedAtAgain) {
  // $LIMMAX directly followed by $UCSXDIR: the direction is still read.
  ReadWith(Read_DXF_Header, "9\n$LIMMAX\n9\n$UCSXDIR\n10\n0\n20\n1\n0\nENDSEC\n");
  EXPECT_NEAR(UCS_angle, kPi / 2, 1e-15);
  // $LTSCALE followed by another code drops that pair.
  ReadWith(Read_DXF_Header, "9\n$LTSCALE\n9\n$UCSXDIR\n10\n0\n20\n1\n0\nENDSEC\n");
  EXPECT_EQ(UCS_angle, 0);
  // ENDSEC under any code ends the section, also inside a variable.
  ReadWith(Read_DXF_Header, "9\n$LIMMIN\n10\n1\n1\nENDSEC\n9\n$UCSXDIR\n10\n0\n20\n1\n");
  EXPECT_EQ(UCS_angle, 0);
  EXPECT_EQ(last, "ENDSEC");
  // $LIMMIN changes nothing.
  LargDXF = 3;
  ReadWith(Read_DXF_Header, "9\n$LIMMIN\n10\n100\n20\n200\n0\nENDSEC\n");
  EXPECT_EQ(LargDXF, 3);
}

TEST_F(DxfTables, TheLineTypeScaleMultipliesTheDashDivisorWhenItIsAScale) {
  const struct {
    const char* value;
    double factor;
  } cases[] = {{"2.0", 2}, {"0.5", 0.5}, {"0", 1}, {"-2", 1}, {"abc", 1}, {"1e400", 1}};
  for (const auto& c : cases) {
    Coef_Pointille = 3;
    ReadWith(Read_DXF_Header, QByteArray("9\n$LTSCALE\n40\n") + c.value + "\n0\nENDSEC\n");
    EXPECT_DOUBLE_EQ(Coef_Pointille, 3 * c.factor) << c.value;
  }
  Coef_Pointille = 1;
  ReadWith(Read_DXF_Header, "9\n$LTSCALE\n40\n2\n9\n$LTSCALE\n40\n2\n0\nENDSEC\n");
  EXPECT_EQ(Coef_Pointille, 4);
  // Scales that together take the divisor beyond the numbers, or to
  // nothing, leave it at the last one that kept it a number.
  Coef_Pointille = 1;
  ReadWith(Read_DXF_Header, "9\n$LTSCALE\n40\n1e300\n9\n$LTSCALE\n40\n1e300\n0\nENDSEC\n");
  EXPECT_EQ(Coef_Pointille, 1e300);
  Coef_Pointille = 1;
  ReadWith(Read_DXF_Header, "9\n$LTSCALE\n40\n1e-300\n9\n$LTSCALE\n40\n1e-300\n0\nENDSEC\n");
  EXPECT_EQ(Coef_Pointille, 1e-300);
}

// --- LTYPE -----------------------------------------------------------------------------------

TEST_F(DxfTables, LineTypesWithDashesBecomePatternsInFileOrder) {
  Coef_Pointille = 0.01;
  ReadWith(Read_DXF_LType,
           "70\n4\n"
           "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0.0\n"
           "0\nLTYPE\n2\nDASHED\n70\n0\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n"
           "0\nLTYPE\n2\nCENTER\n73\n4\n40\n2.0\n49\n1.25\n49\n-0.25\n49\n0.25\n49\n-0.25\n"
           "0\nLTYPE\n2\nDOT\n73\n2\n40\n0.25\n49\n0\n49\n-0.25\n"
           "0\nLTYPE\n2\nONE\n73\n1\n49\n0.5\n"
           "0\nLTYPE\n2\nZEROS\n73\n2\n49\n0\n49\n0\n"
           "0\nLTYPE\n2\nNEG\n73\n2\n49\n-0.5\n49\n0.25\n"
           "0\nLTYPE\n2\nTHREE\n73\n3\n49\n0.5\n49\n-0.25\n49\n0.1\n"
           "0\nLTYPE\n70\n0\n73\n2\n49\n0.3\n49\n0.4\n"
           "0\nLTYPE\n2\nHUGE\n73\n2\n49\n1e307\n49\n-0.25\n"
           "0\nENDTAB\n");
  EXPECT_EQ(last, "ENDTAB");
  // A dot is the shortest dash, taken from its gap; a gap first follows
  // the last dash; a dash after the last gap joins the first; dashes
  // without a gap (the record without a name) are a solid line.
  EXPECT_EQ(LType_Name, QStringList({"DASHED", "CENTER", "DOT", "NEG", "THREE"}));
  ASSERT_EQ(LPointille.Count(), 5);
  const std::vector<std::vector<double>> patterns = {
      {50, 25}, {125, 25, 25, 25}, {1, 24}, {25, 50}, {60, 25}};
  for (std::size_t i = 0; i < patterns.size(); ++i)
    EXPECT_EQ(LPointille[static_cast<long>(i)]->valeurs.vec(), patterns[i]) << i;
}

// Others' patterns as written, in a millimetre file at 1:1 (a point is
// 25.4 / 72 mm): every dash, dot and gap in its order, a dot the shortest
// dash (one point, from the gap after it, so the period stays), a pattern
// that opens with its gap kept a gap and a dash. A standard line type's
// millimetre numbers in a file of metres are millimetres there too; other
// numbers, or other names, are the file's own.
TEST_F(DxfTables, OthersPatternsKeepEveryDashDotAndGap) {
  const struct {
    double fileUnit;  // metres
    const char* record;
    std::vector<double> pattern;  // points
  } cases[] = {
      {0.001,
       "2\nDASHDOT\n73\n4\n40\n25.4\n49\n12.7\n74\n0\n49\n-6.35\n74\n0\n49\n0.0\n"
       "74\n0\n49\n-6.35\n74\n0\n",
       {36, 18, 1, 17}},
      {0.001, "2\nDOTS\n73\n2\n49\n0\n49\n-2\n", {1, 5}},
      {0.001, "2\nGAPFIRST\n73\n2\n49\n-10\n49\n20\n", {57, 28}},
      {0.001, "2\nCENTER\n73\n4\n49\n31.75\n49\n-6.35\n49\n6.35\n49\n-6.35\n", {90, 18, 18, 18}},
      {1, "2\nCENTER\n73\n4\n49\n31.75\n49\n-6.35\n49\n6.35\n49\n-6.35\n", {90, 18, 18, 18}},
      {1, "2\ncenter2\n73\n4\n49\n15.875\n49\n-3.175\n49\n3.175\n49\n-3.175\n", {45, 9, 9, 9}},
      {1, "2\nDASHDOT\n73\n4\n49\n12.7\n49\n-6.35\n49\n0\n49\n-6.35\n", {36, 18, 1, 17}},
      {1, "2\nCENTER\n73\n4\n49\n0.03\n49\n-0.01\n49\n0.01\n49\n-0.01\n", {85, 28, 28, 28}},
      {1, "2\nMINE\n73\n2\n49\n0.01\n49\n-0.005\n", {28, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    LType_Name.clear();
    LPointille.clear();
    d().file.File_Unit = c.fileUnit;
    Coef_Pointille = c.fileUnit == 1 ? 1 / Module1::rex : 1000 / Module1::rex;
    ReadWith(Read_DXF_LType, QByteArray("0\nLTYPE\n") + c.record + "0\nENDTAB\n");
    ASSERT_EQ(LPointille.Count(), 1);
    EXPECT_EQ(LPointille[0]->valeurs.vec(), c.pattern);
  }
}

TEST_F(DxfTables, TheLineTypeTableEndsAtEndtabUnderAnyCodeOrTheEndOfTheFile) {
  ReadWith(Read_DXF_LType, "0\nLTYPE\n2\nA\n73\n2\n49\n1\n49\n-1\n3\nendtab\n0\nLTYPE\n2\nB\n");
  EXPECT_EQ(LType_Name, QStringList({"A"}));
  ReadWith(Read_DXF_LType, "0\nLTYPE\n2\nA\n73\n2\n49\n1\n49\n-1\n49\n");
  EXPECT_EQ(LType_Name, QStringList({"A", "A"}));
  EXPECT_TRUE(last.isEmpty());
}

TEST_F(DxfTables, ALineTypeIsFoundByNameWithTheFirstOfTwoWinning) {
  LType_Name = {"DASHED", "Center", "dashed"};
  Nb_LType = 2;
  EXPECT_EQ(Find_LType("Dashed"), 0);
  EXPECT_EQ(Find_LType("CENTER"), 1);
  EXPECT_EQ(Find_LType("HIDDEN"), -1);
  Nb_LType = 0;
  EXPECT_EQ(Find_LType("CENTER"), -1);
}

// --- LAYER ------------------------------------------------------------------------------------

TEST_F(DxfTables, TheFirstRecordTakesOverTheNewDrawingsLayerAndTheOthersComeBeforeIt) {
  ReadLayers(Dxf()
                 .Layer("0", 7, "CONTINUOUS")
                 .Layer("WALLS", 1, "DASHED")
                 .Layer("DOORS", -5, "CENTER")
                 .Layer("walls", 3)
                 .Text());
  EXPECT_EQ(LayerNames(), QStringList({"DOORS", "WALLS", "0"}));
  EXPECT_EQ(TabLType_Layer, QStringList({"CENTER", "DASHED", "CONTINUOUS"}));
  const Layer& doors = *d().drawing.Tab_Layers[0];
  EXPECT_FALSE(doors.Fl_Visible);
  // Off, with its colour.
  EXPECT_EQ(doors.Couleur, 5);
  EXPECT_EQ(d().drawing.Tab_Layers[1]->Couleur, 1);
  EXPECT_TRUE(d().drawing.Tab_Layers[1]->Fl_Visible);
  for (const Ref<Layer>& l : d().drawing.Tab_Layers) {
    EXPECT_EQ(l->Scale, 1);
    EXPECT_FALSE(l->Fl_Color);
  }
  // Layer 0 is hidden: the first visible one after it is active.
  EXPECT_EQ(d().drawing.Actif_Layer, 1);
  EXPECT_TRUE(d().drawing.Tab_Layers[1]->Fl_Actif);
  EXPECT_FALSE(d().drawing.Tab_Layers[0]->Fl_Actif);
  EXPECT_TRUE(RunsCoverObjects(d()));
}

TEST_F(DxfTables, AFreshDrawingsLayerIsTheFirstRecordsWhateverItsName) {
  // A table that names the fresh drawing's own layer first: that record
  // takes it over, the next one is a layer of its own.
  ReadLayers(Dxf().Layer(Translation::dc_Layer().toUtf8() + "0", 3).Layer("0", 7).Text());
  EXPECT_EQ(LayerNames(), QStringList({"0", Translation::dc_Layer() + "0"}));
  EXPECT_EQ(d().drawing.Tab_Layers[1]->Couleur, 3);
  EXPECT_EQ(TabLType_Layer.size(), 2);
}

TEST_F(DxfTables, FlagsAndNegativeColoursHideALayer) {
  const struct {
    int colour;
    int flags;
    bool visible;
  } cases[] = {{5, 1, false},  {5, 5, false}, {5, 17, false}, {5, 65, false},
               {5, 2, true},   {5, 3, true},  {5, 4, true},   {5, 9, true},
               {-5, 0, false}, {5, 0, true},  {5, 113, false}};
  QByteArray records;
  for (const auto& c : cases)
    records += Dxf().Layer("L" + QByteArray::number(&c - cases), c.colour, "C", c.flags).Text();
  ReadLayers(records);
  const long n = static_cast<long>(std::size(cases));
  ASSERT_EQ(d().drawing.Tab_Layers.Count(), n);
  for (long i = 0; i < n; ++i)
    EXPECT_EQ(d().drawing.Tab_Layers[n - 1 - i]->Fl_Visible, cases[i].visible) << i;
}

TEST_F(DxfTables, ARecordWithoutColourOrFlagsIsNotJudgedByTheOneBefore) {
  ReadLayers("0\nLAYER\n2\nOFF\n62\n-3\n70\n1\n0\nLAYER\n2\nPLAIN\n");
  EXPECT_EQ(LayerNames(), QStringList({"PLAIN", "OFF"}));
  EXPECT_TRUE(d().drawing.Tab_Layers[0]->Fl_Visible);
  EXPECT_EQ(d().drawing.Tab_Layers[0]->Couleur, 7);
  EXPECT_FALSE(d().drawing.Tab_Layers[1]->Fl_Visible);
}

TEST_F(DxfTables, RecordsWithoutANameMakeNothingAndNamesEndTheTableOnlyAsValues) {
  ReadLayers("0\nLAYER\n70\n0\n62\n3\n6\nDASHED\n0\nLAYER\n2\nLayer\n0\nLAYER\n2\nA\n");
  EXPECT_EQ(LayerNames(), QStringList({"A", "Layer"}));
  EXPECT_EQ(TabLType_Layer, QStringList({"", ""}));
  ReadWith(Read_DXF_Layer, "0\nLAYER\n2\nENDTAB\n0\nLAYER\n2\nAFTER\n0\nENDTAB\n");
  EXPECT_EQ(LayerNames(), QStringList({"A", "Layer"}));
}

TEST_F(DxfTables, AllLayersHiddenLeaveTheFirstVisibleAndActive) {
  ReadLayers(Dxf().Layer("A", -1).Layer("B", 3, "C", 1).Text());
  EXPECT_EQ(LayerNames(), QStringList({"B", "A"}));
  EXPECT_TRUE(d().drawing.Tab_Layers[0]->Fl_Visible);
  EXPECT_TRUE(d().drawing.Tab_Layers[0]->Fl_Actif);
  EXPECT_EQ(d().drawing.Actif_Layer, 0);
  // An empty table only settles the active layer.
  ReadLayers("");
  EXPECT_EQ(LayerNames(), QStringList({"B", "A"}));
}

TEST_F(DxfTables, LayersAddedWhileObjectsExistKeepEachObjectOnItsLayer) {
  // Two layers, an object on each, an active layer and a layout: a table
  // read now must not move anything to another layer.
  d().New_Layer(true, true);
  d().drawing.Tab_Layers[0]->NameLayer = "FIRST";
  d().drawing.Tab_Layers[1]->NameLayer = "SECOND";
  d().drawing.Actif_Layer = 1;
  TestSupport::Building(d())->Add_Line(0, 0, 1, 1, ObjectStyle{});
  d().drawing.Actif_Layer = 0;
  TestSupport::Building(d())->Add_Line(2, 2, 3, 3, ObjectStyle{});
  d().drawing.Actif_Layer = 1;
  d().Ordonne_Liste();
  auto layout = Ref<Layout>::make();
  layout->Tab_Num_Layers = {0, 1};
  layout->Activ_Layer = 1;
  d().drawing.Layers_Layout.Append(layout);
  ReadLayers(Dxf().Layer("NEW1").Layer("NEW2").Layer("second").Text());
  EXPECT_EQ(LayerNames(), QStringList({"NEW2", "NEW1", "FIRST", "SECOND"}));
  ASSERT_EQ(d().Dim_Liste, 2);
  EXPECT_TRUE(RunsCoverObjects(d()));
  for (std::int64_t j = 1; j <= 2; ++j) {
    const Objet_Dessin& o = *d().Liste_Objet[j];
    EXPECT_EQ(d().drawing.Tab_Layers[o.Num_Layer]->NameLayer,
              o.LPointsX[0] == 0 ? "SECOND" : "FIRST");
  }
  EXPECT_EQ(d().drawing.Tab_Layers[d().drawing.Actif_Layer]->NameLayer, "SECOND");
  EXPECT_EQ(layout->Tab_Num_Layers.vec(), std::vector<std::int64_t>({2, 3}));
  EXPECT_EQ(layout->Activ_Layer, 3);
}

TEST_F(DxfTables, ManyRecordsAreReadInOnePass) {
  QByteArray records;
  for (int i = 0; i < 50000; ++i) records += "0\nLAYER\n2\nL" + QByteArray::number(i) + "\n";
  ReadLayers(records);
  EXPECT_EQ(d().drawing.Tab_Layers.Count(), 50000);
  EXPECT_EQ(d().drawing.Tab_Layers[0]->NameLayer, "L49999");
  EXPECT_EQ(d().drawing.Tab_Layers[d().drawing.Tab_Layers.LastIndex()]->NameLayer, "L0");
}

// --- Lookups ----------------------------------------------------------------------------

TEST_F(DxfTables, LayerNamesBytesFindTheirLayersBeyondTheOnesKept) {
  // More names than the lookups keep, asked in turn and again in runs: each
  // must still give its own layer once others have taken its place.
  QByteArray records;
  for (int i = 0; i < 40; ++i) records += "0\nLAYER\n2\nL" + QByteArray::number(i) + "\n";
  ReadLayers(records);
  ASSERT_EQ(d().drawing.Tab_Layers.Count(), 40);
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 40; ++i) {
      const QByteArray name = "l" + QByteArray::number(i);
      for (int k = 0; k <= round; ++k)
        ASSERT_EQ(Find_Num_Layer(QByteArrayView(name)), 39 - i) << name.constData();
    }
}

TEST_F(DxfTables, ALayerIsFoundByNameUpToTheLayersTheTableGave) {
  ReadLayers(Dxf().Layer("0").Layer("Walls").Layer("WALLS ").Layer("Doors").Text());
  ASSERT_EQ(LayerNames(), QStringList({"Doors", "WALLS ", "Walls", "0"}));
  EXPECT_EQ(Find_Num_Layer(QString("walls")), 2);
  EXPECT_EQ(Find_Num_Layer(QString("WALLS ")), 1);
  EXPECT_EQ(Find_Num_Layer(QString("0")), 3);
  EXPECT_EQ(Find_Num_Layer(QString("roof")), -1);
  EXPECT_EQ(Find_Num_Layer(QByteArrayView("DOORS")), 0);
  EXPECT_EQ(Find_Num_Layer(QByteArrayView("DOORS")), 0);
  // Only layers up to Nb_Layers are searched.
  Nb_Layers = 1;
  EXPECT_EQ(Find_Num_Layer(QString("walls")), -1);
  EXPECT_EQ(Find_Num_Layer(QByteArrayView("Doors")), 0);
  // Without a layer named "0", "0" is the first layer.
  Nb_Layers = 0;
  EXPECT_EQ(Find_Num_Layer(QString("0")), 0);
  // In a reference, names are the reference's.
  Nb_Layers = 3;
  d().drawing.Tab_Layers[0]->NameLayer = "PLAN|Walls";
  Forget_Lookups();
  Fl_It_is_an_XRef = true;
  XRef_Name = "plan";
  EXPECT_EQ(Find_Num_Layer(QString("WALLS")), 0);
  EXPECT_EQ(Find_Num_Layer(QString("Doors")), -1);
  EXPECT_EQ(Find_Num_Layer(QString("0")), 3);
}

TEST_F(DxfTables, DimensionStylesAndReferencesAreFoundByNameWithTheFirstWinning) {
  ReadWith(Read_DXF_DimStyle,
           "0\nDIMSTYLE\n2\nStandard\n0\nDIMSTYLE\n2\nARCH\n0\nDIMSTYLE\n2\nstandard\n0\nENDTAB\n");
  ASSERT_EQ(TabDimStyle.Count(), 3);
  EXPECT_EQ(Find_DimStyle("STANDARD"), TabDimStyle[0].get());
  EXPECT_EQ(Find_DimStyle("arch"), TabDimStyle[1].get());
  EXPECT_EQ(Find_DimStyle("ISO"), nullptr);
  // A style read after a lookup is found as well.
  ReadWith(Read_DXF_DimStyle, "0\nDIMSTYLE\n2\nISO\n0\nENDTAB\n");
  EXPECT_EQ(Find_DimStyle("iso"), TabDimStyle[3].get());
  // A new reading's table, even of as many styles, is the one looked in.
  TabDimStyle.clear();
  Forget_Lookups();
  ReadWith(
      Read_DXF_DimStyle,
      "0\nDIMSTYLE\n2\nA\n0\nDIMSTYLE\n2\nB\n0\nDIMSTYLE\n2\nC\n0\nDIMSTYLE\n2\nD\n0\nENDTAB\n");
  EXPECT_EQ(Find_DimStyle("iso"), nullptr);
  EXPECT_EQ(Find_DimStyle("c"), TabDimStyle[2].get());

  for (const char* name : {"Plan", "SITE", "plan"}) {
    auto x = Ref<X_Ref>::make();
    x->Name = name;
    TabXRef.Append(x);
  }
  EXPECT_EQ(Find_XRef("PLAN"), TabXRef[0].get());
  EXPECT_EQ(Find_XRef("site"), TabXRef[1].get());
  EXPECT_EQ(Find_XRef("roof"), nullptr);
  TabDimStyle.clear();
  TabXRef.clear();
  Forget_Lookups();
}

// Every DIMENSION looks its style up, every INSERT the references: four
// times the styles, each looked up once, take four times the work, not the
// sixteen of reading the table through at each.
TEST_F(DxfTables, StyleLookupsTakeWorkLinearInTheStyles) {
  auto work = [&](int styles) {
    TabDimStyle.clear();
    Forget_Lookups();
    QStringList names;
    for (int k = 0; k < styles; ++k) {
      auto style = Ref<DIMSTYLE>::make();
      style->Name = QString("Style %1").arg(k);
      names << style->Name.toUpper();
      TabDimStyle.Append(style);
    }
    int found = 0;
    const std::int64_t steps = TestSupport::WorkOf([&] {
      for (const QString& name : names) found += Find_DimStyle(name) != nullptr;
    });
    EXPECT_EQ(found, styles);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(2000, work));
  TabDimStyle.clear();
  Forget_Lookups();
}

TEST(DxfColours, ColourNumbersMapToTheColourTable) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {-3, 7}, {0, 7}, {1, 1}, {252, 252}, {253, 251}, {254, 252}, {255, 253}, {256, 7}, {1000, 7}};
  for (const auto& [n, c] : cases) EXPECT_EQ(Couleur_PCToMac(n), c) << n;
}

namespace {

class DxfSavedLineTypes : public DxfImport {};

}  // namespace

// LibreCAD's save of a metre file (tests/fixtures/dxf/, of lines of 5 m on
// its CENTER, DASHDOT and DOT, written by ezdxf) writes its standard line
// types in millimetre numbers: read at 1:1 in metres, each line is dashed
// in millimetres, its dots the shortest dash.
TEST_F(DxfSavedLineTypes, LibreCadsStandardLineTypesInAMetreFileAreMillimetres) {
  AtDialogDefaults();
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(
      QStringLiteral(TARNWICK_FIXTURES "/dxf/librecad_saved_linetypes_metres.dxf")));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 3);
  // The patterns by the file's y of their lines, 0, 1 and 2 m.
  double top = -INFINITY;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
    top = std::max(top, d->Liste_Objet[i]->LPointsY[0]);
  std::map<double, std::vector<double>> dashes;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *d->Liste_Objet[i];
    ASSERT_TRUE(o.isPointille) << i;
    // Each line 5 m long.
    EXPECT_NEAR(std::abs(o.LPointsX[1] - o.LPointsX[0]), 5 * Module1::rex, 1e-6);
    dashes[std::round((top - o.LPointsY[0]) / Module1::rex)] = o.SPointille->valeurs.vec();
  }
  // Millimetres of the line in points of the sheet at 1:1: 31.75 mm are 90.
  EXPECT_EQ(dashes, (std::map<double, std::vector<double>>{
                        {0, {90, 18, 18, 18}}, {1, {36, 18, 1, 17}}, {2, {1, 17}}}));
  EXPECT_FALSE(Crashed());
}

// LibreCAD's save of this program's export at 1:50 in metres (its CENTER
// and DASHDOT lines, a red text; tests/fixtures/dxf/, saved by LibreCAD
// 2.2 with File > Save as) writes its own line types in millimetres of the
// paper it prints on, as its print draws them, whatever the file's unit:
// read at the 1:50 its header proposes, each line is dashed in those
// millimetres of the sheet, as at 1:1; and the text is red.
TEST_F(DxfSavedLineTypes, LibreCadsLineTypesAreMillimetresOfItsPaper) {
  scaleText = "50";
  Module1::FDessin = nullptr;
  ASSERT_TRUE(Module1::Do_OpenFile(
      QStringLiteral(TARNWICK_FIXTURES "/dxf/librecad_saved_export_1to50.dxf")));
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 50);
  EXPECT_EQ(d->file.File_Unit, 1);
  std::vector<std::vector<double>> dashes;
  std::vector<std::int64_t> colours;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *d->Liste_Objet[i];
    if (o.isPointille) dashes.push_back(o.SPointille->valeurs.vec());
    if (const auto* t = dynamic_cast<const Objet_String*>(&o); t && t->Texte == "Red text")
      colours.push_back(o.CLine);
  }
  EXPECT_EQ(dashes, (std::vector<std::vector<double>>{{90, 18, 18, 18}, {36, 18, 1, 17}}));
  EXPECT_EQ(colours, std::vector<std::int64_t>{1});
  EXPECT_FALSE(Crashed());
}
