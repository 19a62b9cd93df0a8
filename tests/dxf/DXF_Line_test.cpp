// The LINE readers and the ENTITIES dispatch: what a LINE's groups make of
// the line, which entities are kept, and how the dispatch hands entities
// on, passes over the others and counts them.
#include <gtest/gtest.h>

#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "dxf/DxfTestSupport.h"
#include "objects/Objet_Line.h"
#include "support/Building.h"

using namespace DXF_Module;

namespace {

class DxfLine : public DxfDrawingTest {
 protected:
  void SetUp() override {
    DxfDrawingTest::SetUp();
    // Layers 0 (colour 7), WALLS (colour 3, dashed) and 0-named "0".
    BufferPairs in(
        Dxf().Layer("0", 5).Layer("WALLS", 3, "DASHED").Layer("DOORS", 4, "NONE").Text() +
        "0\nENDTAB\n");
    // The layers end up in the reverse of the file's order: DOORS is 0, WALLS 1 and layer "0" 2.
    // The layer numbers expected in the tests rest on this.
    Read_DXF_Layer(*in);
    // The last index, not the count: 2 for three layers. Nb_LType below is kept the same way.
    Nb_Layers = d().drawing.Tab_Layers.LastIndex();
    // LType_Name and LPointille run in parallel: a name's index is that of its pattern. They are
    // filled after the layers are read, so a layer's line type can only be matched to its pattern
    // later, when an entity needs it.
    LType_Name = {"DASHED"};
    auto dashed = Ref<TPointille>::make();
    dashed->Affecte({8, 4});
    LPointille.Append(dashed);
    Nb_LType = 0;
  }

  // Reads one entity just after its code-0 pair; gives back the value of the
  // pair it stopped on.
  QByteArray ReadLine(const QByteArray& pairs) {
    BufferPairs in(pairs);
    TestSupport::Building::Run(d(), [&] { Read_DXF_Line(*in); });
    // At the end of the input there is no further code-0 pair, and this is the value of the last
    // pair read.
    return in->LVariant2.toByteArray();
  }
  const Objet_Line* LastLine() const {
    // The list is counted from 1, so Dim_Liste is the index of the newest object. Check that
    // something was added before using the result, which is null when that object is not a line.
    return dynamic_cast<const Objet_Line*>(drawing->Liste_Objet[drawing->Dim_Liste].get());
  }
};

}  // namespace

TEST_F(DxfLine, ALineIsAddedInDrawingUnitsWithYDownAndTheLayersColour) {
  // File lengths are divided by Coef_Ech: x 100 becomes 50, and y 50 becomes 25, then -25 as y
  // runs down.
  Coef_Ech = 2;
  EXPECT_EQ(ReadLine("8\n0\n10\n0\n20\n0\n30\n0\n11\n100\n21\n50\n31\n0\n0\nCIRCLE\n"), "CIRCLE");
  ASSERT_EQ(d().Dim_Liste, 1);
  const Objet_Line& l = *LastLine();
  EXPECT_EQ(l.LPointsX[0], 0);
  EXPECT_EQ(l.LPointsY[0], 0);
  EXPECT_EQ(l.LPointsX[1], 50);
  EXPECT_EQ(l.LPointsY[1], -25);
  // The width of a line that has no group 370.
  EXPECT_EQ(l.Ep_Trait, 0.01);
  EXPECT_EQ(l.CLine, 5);
  EXPECT_EQ(l.TrLine, 100);
  EXPECT_EQ(l.Num_Layer, 2);
  EXPECT_EQ(l.Ech_Obj, d().file.w_Data_Prefs->echelle);
  EXPECT_FALSE(l.isPointille);
  EXPECT_FALSE(l.isSelected);
}

TEST_F(DxfLine, ColourWidthLayerAndLineTypeGroups) {
  const struct {
    QByteArray groups;
    // Without a group 62 the layer's colour is used. 0 and negative numbers give 7, and 254 comes
    // out as 252.
    std::int64_t colour;
    // Group 370 turned from hundredths of a millimetre into points, to two decimals: 50 gives 0.5
    // * 72 / 25.4 = 1.42. Zero and negative values fall back to 0.01.
    double width;
    // An entity without a group 8 goes on layer "0", index 2. Layer names match in any letter
    // case.
    std::int64_t layer;
    // A line type of the entity's own overrides the layer's, even when its name is unknown, which
    // draws solid. BYLAYER goes back to the layer's.
    bool dashed;
  } cases[] = {
      {"8\nWALLS\n", 3, 0.01, 1, true},
      {"8\nwalls\n62\n1\n", 1, 0.01, 1, true},
      {"8\nWALLS\n62\n254\n", 252, 0.01, 1, true},
      {"62\n0\n", 7, 0.01, 2, false},
      {"62\n-5\n", 7, 0.01, 2, false},
      // 256 is the layer's colour.
      {"8\nWALLS\n62\n256\n", 3, 0.01, 1, true},
      {"370\n25\n", 5, 0.71, 2, false},
      {"370\n50\n", 5, 1.42, 2, false},
      {"370\n100\n", 5, 2.83, 2, false},
      {"370\n1\n", 5, 0.03, 2, false},
      {"370\n-3\n", 5, 0.01, 2, false},
      {"370\n0\n", 5, 0.01, 2, false},
      {"8\nWALLS\n6\nContinuous\n", 3, 0.01, 1, false},
      {"8\nWALLS\n6\nCONTINUOUS\n", 3, 0.01, 1, false},
      {"8\nWALLS\n6\nBYLAYER\n", 3, 0.01, 1, true},
      {"8\nWALLS\n6\nNOSUCH\n", 3, 0.01, 1, false},
      {"6\ndashed\n", 5, 0.01, 2, true},
      // A layer without a line-type entry, and one naming an unknown type.
      {"8\nDOORS\n", 4, 0.01, 0, false},
      {"230\n-1\n48\n2\n", 5, 0.01, 2, false},
  };
  for (const auto& c : cases) {
    // The drawing keeps the lines of earlier cases, so each case is measured against the count
    // before it.
    const std::int64_t before = d().Dim_Liste;
    ReadLine(c.groups + "10\n1\n20\n1\n11\n2\n21\n2\n0\nENDSEC\n");
    ASSERT_EQ(d().Dim_Liste, before + 1) << c.groups.toStdString();
    const Objet_Line& l = *LastLine();
    EXPECT_EQ(l.CLine, c.colour) << c.groups.toStdString();
    EXPECT_DOUBLE_EQ(l.Ep_Trait, c.width) << c.groups.toStdString();
    EXPECT_EQ(l.Num_Layer, c.layer) << c.groups.toStdString();
    EXPECT_EQ(l.isPointille, c.dashed) << c.groups.toStdString();
    if (c.dashed) {
      EXPECT_EQ(l.SPointille->valeurs.vec(), std::vector<double>({8, 4}));
      // Its own copy of the pattern.
      EXPECT_NE(l.SPointille.get(), LPointille[0].get());
    }
    // x keeps its sign whatever the extrusion.
    EXPECT_EQ(l.LPointsX[0], 1);
  }
}

// Only a name equal to CONTINUOUS with letter case ignored (Unicode's
// folding: a long s is an s) draws solid; names a letter off, short or long
// take their own pattern.
TEST_F(DxfLine, OnlyANameThatFoldsToContinuousDrawsSolid) {
  LType_Name = {"DASHED", "CONTINUOUX", "CONTINUOU", "CONTINUOUS_", "CONT\u0130NUOUS"};
  LPointille.clear();
  for (int i = 0; i < LType_Name.size(); ++i) {
    auto pattern = Ref<TPointille>::make();
    // Each pattern's first value is its index plus 1, so the dash found on a line tells which name
    // was matched: CONTINUOUX at index 1 gives 2.
    pattern->Affecte({static_cast<double>(i + 1), 4});
    LPointille.Append(pattern);
  }
  Nb_LType = LType_Name.size() - 1;
  const struct {
    QByteArray name;
    double dash;  // the pattern's first value; 0: solid
  } cases[] = {
      {"cOnTiNuOuS", 0},
      {"CONTINUOU\xC5\xBF", 0},
      {"CONTINUOUX", 2},
      {"continuou", 3},
      {"CONTINUOUS_", 4},
      {"CONT\xC4\xB0NUOUS", 5},
      // No type of that name: solid.
      {"CONTINUOUS ", 0},
  };
  for (const auto& c : cases) {
    const std::int64_t before = d().Dim_Liste;
    ReadLine("6\n" + c.name + "\n10\n1\n20\n1\n11\n2\n21\n2\n0\nENDSEC\n");
    ASSERT_EQ(d().Dim_Liste, before + 1) << c.name.toStdString();
    const Objet_Line& l = *LastLine();
    EXPECT_EQ(l.isPointille, c.dash != 0) << c.name.toStdString();
    // A solid line's pattern is not looked at, so a wrong match fails the check above without
    // reading SPointille.
    if (c.dash != 0 && l.isPointille) {
      EXPECT_EQ(l.SPointille->valeurs[0], c.dash) << c.name.toStdString();
    }
  }
}

TEST_F(DxfLine, EntitiesOutsideTheSpacesReadOffOrOnNoLayerAreNotAdded) {
  const struct {
    QByteArray groups;
    // Which spaces the import reads. Group 67 of 1 puts an entity in paper space, and a later 67
    // of 0 does not take it back. Group 60 of 1 hides the entity, which keeps it out.
    bool model;
    bool paper;
    bool added;
  } cases[] = {
      {"", true, false, true},          {"60\n1\n", true, false, false},
      {"60\n0\n", true, false, true},   {"67\n1\n", true, false, false},
      {"67\n1\n", false, true, true},   {"", false, true, false},
      {"8\nROOF\n", true, true, false}, {"67\n1\n67\n0\n", false, true, true},
  };
  for (const auto& c : cases) {
    Fl_model_space = c.model;
    Fl_paper_space = c.paper;
    const std::int64_t before = d().Dim_Liste;
    // Added or not, the entity is read to its end, so the next one starts at the right pair.
    EXPECT_EQ(ReadLine(c.groups + "10\n1\n20\n1\n11\n2\n21\n2\n0\nLINE\n"), "LINE");
    EXPECT_EQ(d().Dim_Liste, before + (c.added ? 1 : 0)) << c.groups.toStdString();
  }
  // Only the one left out for its layer is counted.
  EXPECT_EQ(g_state.On_Undefined_Layer, (std::map<QByteArray, std::int64_t>{{"LINE", 1}}));
}

TEST_F(DxfLine, ALineCutOffByTheEndOfTheFileIsStillMade) {
  // No code-0 pair closes this entity; the end of the input does, and the groups read so far make
  // the line.
  EXPECT_EQ(ReadLine("10\n1\n20\n2\n11\n3\n21\n4"), "4");
  ASSERT_EQ(d().Dim_Liste, 1);
  EXPECT_EQ(LastLine()->LPointsY[1], -4);
}

TEST_F(DxfLine, CoordinatesThatAreNotFiniteOrTooFarAreCountedNotAdded) {
  // Dividing by this multiplies by about 2834.6. 1e308 then overflows to infinity, while -1e300
  // and 1e10 stay finite but lie too far out. 1e8, about 2.8e11 in the drawing, is still accepted.
  Coef_Ech = 1.0 / 2834.6456692913384;
  for (const char* v : {"1e308", "-1e300", "1e10"}) {
    ReadLine(QByteArray("10\n") + v + "\n20\n0\n11\n1\n21\n1\n0\nLINE\n");
  }
  EXPECT_EQ(d().Dim_Liste, 0);
  EXPECT_EQ(g_state.Out_Of_Range.at("LINE"), 3);
  ReadLine("10\n1e8\n20\n0\n11\n1\n21\n1\n0\nLINE\n");
  EXPECT_EQ(d().Dim_Liste, 1);
}

TEST_F(DxfLine, TheBlockFormKeepsFileUnitsAndItsOwnLayerAndColourRules) {
  TabBlock.Append(Ref<DXF_Block>::make());
  Coef_Ech = 2;
  const struct {
    QByteArray groups;
    // Only a colour the entity names itself is settled here: 3 stays 3 and -5 gives 7.
    std::int64_t colour;
    // -1 stands for no layer: none given, or one the file does not define, as ROOF. Such a line is
    // kept here, where the drawing's reader drops it.
    std::int64_t layer;
    // Only the entity's own group 6 counts: a line on WALLS is not dashed yet, though its layer
    // is.
    bool dashed;
  } cases[] = {
      // Without a colour, by layer (256) and by block (0) stay for the
      // insertion to resolve.
      {"", 256, -1, false},
      {"8\nWALLS\n", 256, 1, false},
      {"8\nROOF\n62\n3\n", 3, -1, false},
      {"62\n256\n", 256, -1, false},
      {"62\n0\n6\nDASHED\n", 0, -1, true},
      {"62\n-5\n", 7, -1, false},
      {"60\n1\n67\n1\n", 256, -1, false},
  };
  for (const auto& c : cases) {
    BufferPairs in(c.groups + "10\n0\n20\n0\n11\n100\n21\n50\n0\nENDBLK\n");
    Read_DXF_Block_Line(*in, 0);
    EXPECT_EQ(in->LVariant2, QByteArrayView("ENDBLK"));
    const auto& objects = TabBlock[0]->LObjet;
    ASSERT_FALSE(objects.empty());
    const Objet_Dessin& l = *objects[objects.LastIndex()];
    // Neither divided by Coef_Ech nor turned over in y, unlike a line read into the drawing.
    EXPECT_EQ(l.LPointsX[1], 100);
    EXPECT_EQ(l.LPointsY[1], 50);
    EXPECT_EQ(l.CLine, c.colour) << c.groups.toStdString();
    EXPECT_EQ(l.Num_Layer, c.layer) << c.groups.toStdString();
    EXPECT_EQ(l.isPointille, c.dashed) << c.groups.toStdString();
    EXPECT_EQ(l.Ech_Obj, 1);
  }
  // Every case adds its line, even the one with groups 60 and 67 set, which this reader does not
  // act on.
  EXPECT_EQ(TabBlock[0]->LObjet.Count(), static_cast<long>(std::size(cases)));
  EXPECT_EQ(d().Dim_Liste, 0);
}

// --- The dispatch -------------------------------------------------------------------------

TEST_F(DxfLine, TheDispatchHandsEachEntityOnAndCountsTheKindsItPassesOver) {
  // A passed-over entity ends at the next code-0 pair, so the LINE under code 2 starts nothing.
  // ENDSEC ends the section under any code: the one under code 1 stops the reading, and the line
  // at 9, 9 is not added.
  BufferPairs in(Dxf()
                     .Line("0", 0, 0, 1, 1)
                     .Pair(0, "3DFACE")
                     .Pair(8, "0")
                     .Pair(10, 1)
                     .Line("0", 1, 1, 2, 2)
                     .Pair(0, "viewport")
                     .Pair(2, "LINE")
                     .Pair(0, "VIEWPORT")
                     .Pair(0, "MLINE")
                     .Pair(0, "VERTEX")
                     .Pair(0, "SEQEND")
                     .Line("0", 2, 2, 3, 3)
                     .Pair(0, "3DSOLID")
                     .Pair(1, "ENDSEC")
                     .Line("0", 9, 9, 9, 9)
                     .Text());
  Read_DXF_Entities(*in);
  EXPECT_EQ(in->LVariant2, QByteArrayView("ENDSEC"));
  EXPECT_EQ(d().Dim_Liste, 3);
  // Kinds are counted in capitals, so both spellings of VIEWPORT make 2. VERTEX and SEQEND are
  // passed over without being counted.
  EXPECT_EQ(g_state.Not_Read, (std::map<QByteArray, std::int64_t>{
                                  {"3DFACE", 1}, {"VIEWPORT", 2}, {"MLINE", 1}, {"3DSOLID", 1}}));
}

TEST_F(DxfLine, TheDispatchEndsAtEndblkAndAtTheEndOfTheFile) {
  BufferPairs in(Dxf().Line("0", 0, 0, 1, 1).Pair(0, "ENDBLK").Line("0", 0, 0, 1, 1).Text());
  Read_DXF_Entities(*in);
  EXPECT_EQ(d().Dim_Liste, 1);
  BufferPairs cut(Dxf().Line("0", 0, 0, 1, 1).Line("0", 0, 0, 1, 1).Text());
  Read_DXF_Entities(*cut);
  // One line from the first input and two from this one, which has no closing pair.
  EXPECT_EQ(d().Dim_Liste, 3);
  EXPECT_TRUE(cut->AtEnd());
}

TEST_F(DxfLine, KindsAreLookedUpWholeWithTheirCaseIgnored) {
  EXPECT_EQ(Entity_Reader("line"), &Read_DXF_Line);
  // The blank at the end counts as part of the name, so nothing matches. A null reader marks a
  // kind that has none.
  EXPECT_EQ(Entity_Reader("LINE "), nullptr);
  EXPECT_EQ(Block_Reader("Line"), &Read_DXF_Block_Line);
  EXPECT_EQ(Entity_Reader("circle"), &Read_DXF_Circle);
  EXPECT_EQ(Entity_Reader("3DFACE"), nullptr);
  EXPECT_EQ(Entity_Reader(""), nullptr);
}
