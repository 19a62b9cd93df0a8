// The pieces every dimension is made of: the value text and its unit, the
// dimension line between two points with its text, tolerances and heads,
// and a builder's failure, which leaves no object outside the layer runs
// and gives the palette its heads back.
#include <gtest/gtest.h>

#include <cmath>

#include "DimensionFixture.h"
#include "core/ToolId.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/DimensionSupport.h"

namespace {

class DimensionBuilders : public DimensionTest {};

// The value is written with a point whatever the region the dimension is
// drawn in, so that one drawing never holds two decimal signs.
TEST_F(DimensionBuilders, TheValueTextFollowsTheStyle) {
  struct Case {
    double unit;
    bool shown;
    std::int64_t decimals;
    bool dropZeros;
    std::int64_t tolerance;
    double value;  // length times the scale factor, times the factor 1
    const char* text;
  };
  const Case cases[] = {
      {1000, true, 2, false, 0, 3, "3.00 mm"},      {1000, true, 2, true, 0, 3, "3 mm"},
      {1000, false, 2, false, 0, 3, "3.00"},        {-1, true, 0, false, 0, 12, "12pixel"},
      {-2, true, 1, false, 0, 2, "2.0 '"},          {-3, true, 1, false, 0, 2, "2.0 ''"},
      {-4, true, 0, false, 0, 0.5, "6\""},          {-4, true, 0, false, 0, 0.99999, "1' "},
      {-5, true, 0, false, 0, 1.03125, "12 3/8\""}, {-6, true, 0, false, 0, 1, ""},
      {1, true, 1, false, 1, 2, "2.0 m+0.1"},
  };
  Data_Cote& c = *d->file.w_Data_Cote;
  c.Cote_Frac_Denominator = 64;
  c.Cote_Tolerance_String1 = "+0.1";
  for (const char* region : {"C", "de_DE", "fr_FR", "ar_EG"})
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(region) + " " + k.text);
      TestSupport::ScopedLocale locale(region);
      c.Cote_Unite = k.unit;
      c.Cote_AfficheU = k.shown;
      c.Cote_Nb_virgule = k.decimals;
      c.Cote_Flag_nozero = k.dropZeros;
      c.Cote_Tolerance = k.tolerance;
      if (k.unit == -5) c.Cote_Frac_Denominator = 16;
      EXPECT_EQ(Dimension::Do_Text_Cote(*d, k.value, 1, Dimension::Return_Str_Unite(*d)),
                QString::fromUtf8(k.text));
    }
}

TEST_F(DimensionBuilders, ANewDrawingTakesTheDefaultStyleItsDashPatternIncluded) {
  Module1::g_Data_Cote->mPointille->Affecte({4.0, 2.0});
  Module1::g_Data_Cote->Cote_L1 = 9;
  d->Init_Data_Cote();
  EXPECT_EQ(d->file.w_Data_Cote->Cote_L1, 9);
  EXPECT_EQ(d->file.w_Data_Cote->mPointille->valeurs.vec(), (std::vector<double>{4, 2}));
  // The drawing's own records, never the default's.
  EXPECT_NE(d->file.w_Data_Cote->mPointille.get(), Module1::g_Data_Cote->mPointille.get());
  Module1::g_Data_Cote->mPointille->Affecte(std::vector<double>{});
  Module1::g_Data_Cote->Cote_L1 = 5;
}

TEST_F(DimensionBuilders, TheDimensionLineOfTwoPointsThroughAThird) {
  struct Case {
    const char* name;
    double px, py, ax, ay, bx, by;
    Ends line;
    double angle;  // of the text
  };
  const double theta = 3.5;
  const Case cases[] = {
      {"above", 50, -20, 0, 0, 100, 0, {0, -20, 100, -20}, 0},
      {"below", 50, 20, 0, 0, 100, 0, {0, 20, 100, 20}, 0},
      {"on the line", 50, 0, 0, 0, 100, 0, {0, 0, 100, 0}, 0},
      {"vertical, A above B", 0, 50, 0, 0, 0, 100, {0, 0, 0, 100}, 270},
      {"reading to the left, turned back",
       0,
       0,
       0,
       0,
       100 * std::cos(theta),
       100 * std::sin(theta),
       {0, 0, 100 * std::cos(theta), 100 * std::sin(theta)},
       (theta - 3.141592653589793) * 57.29577951308232},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t first = d->Dim_Liste + 1;
    Dimension::DoLigneCote(*TestSupport::Building(*d), c.px, c.py, c.ax, c.ay, c.bx, c.by, true,
                           true, "");
    const auto o = From(first);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(TextOf(o[0]), "100");
    EXPECT_NEAR(o[0].as<Objet_String>()->angle, c.angle, 1e-9);
    EXPECT_ENDS(o[1], c.line.x1, c.line.y1, c.line.x2, c.line.y2);
  }
}

TEST_F(DimensionBuilders, StackedTolerancesStandBesideTheValue) {
  Data_Cote& c = *d->file.w_Data_Cote;
  c.Cote_Tolerance = 2;
  c.Cote_Tolerance_String1 = "+0.2";
  c.Cote_Tolerance_String2 = "-0.1";
  Dimension::DoLigneCote(*TestSupport::Building(*d), 50, -20, 0, 0, 100, 0, true, true, "");
  const auto o = From(1);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[0]), "100");
  EXPECT_EQ(TextOf(o[1]), "+0.2");
  EXPECT_EQ(TextOf(o[2]), "-0.1");
  // The value lifted by half the size; the first tolerance above the
  // second, both right of the value.
  EXPECT_LT(o[1]->Max_y, o[2]->Max_y);
  EXPECT_GT(o[1]->Min_x, o[0]->Max_x);
  EXPECT_GT(o[2]->Min_x, o[0]->Max_x);
}

TEST_F(DimensionBuilders, TwoPointsInOneWithTheTextInTheLineLeaveNoGap) {
  d->file.w_Data_Cote->Cote_Text_Pos = 1;
  Dimension::DoLigneCote(*TestSupport::Building(*d), 10, 10, 10, 10, 10, 10, true, true, "");
  const auto o = From(1);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(TextOf(o[0]), "0");
  for (int k = 1; k <= 2; ++k)
    for (double v : {o[k]->LPointsX[0], o[k]->LPointsY[0], o[k]->LPointsX[1], o[k]->LPointsY[1]})
      EXPECT_EQ(v, 10);
  EXPECT_FALSE(Crashed());
}

TEST_F(DimensionBuilders, ABuilderThatFailsLeavesItsObjectsInTheActiveLayerAndTheHeadsBack) {
  struct Case {
    const char* name;
    std::function<void()> gesture;
  };
  const std::vector<Case> cases = {
      {"a single dimension",
       [&] {
         Use(Tool::DimensionSingle);
         Base(0, 0, 100, 0);
         Place(50, 40);
       }},
      {"a chain's link",
       [&] {
         d->file.w_Data_Cote->mPointille = Ref<TPointille>::make();
         Use(Tool::DimensionMultiple);
         Base(0, 0, 100, 0);
         Place(50, 40);
         d->file.w_Data_Cote->mPointille = Ref<TPointille>();
         Place(150, 40);
       }},
      {"an angular dimension",
       [&] {
         // Sides stopping short of their vertex: the arc needs extension
         // lines, which cannot be dashed.
         TestSupport::Building(*d)->Add_Line(20, 0, 100, 0, ObjectStyle{.width = 1});
         TestSupport::Building(*d)->Add_Line(0, 20, 0, 100, ObjectStyle{.width = 1});
         d->Hierarchise_Objets(d->Dim_Liste - 1);
         Use(Tool::DimensionAngular);
         Base(50, 0, 0, 50);
         ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
         Place(6, 8, false);
         EXPECT_FALSE(Dimension::Shown(*d).Fl_Cote_Angulaire);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a new drawing
    FillLayers(*d, {2, 2});
    // No dash pattern: the extension lines cannot be dashed.
    d->file.w_Data_Cote->mPointille = Ref<TPointille>();
    const std::int64_t before = d->Dim_Liste;
    c.gesture();
    EXPECT_TRUE(Crashed());
    EXPECT_GT(d->Dim_Liste, before);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_TRUE(d->Index_Consistent());
    EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 1 + d->drawing.Tab_Layers[0]->nombre_object);
    for (std::int64_t j = 1; j <= d->NbSelected; ++j)
      EXPECT_TRUE(d->Liste_Objet[d->Liste_Selected[j]]->isSelected);
  }
}

}  // namespace
