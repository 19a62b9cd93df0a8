// The arc in the edit palette (shown and typed numbers) and in the attribute
// palette.
#include <gtest/gtest.h>

#include <limits>

#include "ArcTestSupport.h"
#include "core/Data_Prefs.h"
#include "core/THachure.h"

using namespace ArcTest;

namespace {

class ArcPalette : public ArcFixture {
 protected:
  void SetUp() override {
    ArcFixture::SetUp();
    drawing->file.w_Data_Prefs->unite_Angle = 2;
    drawing->file.w_Data_Prefs->frac_Denominator = 64;
    attributes.Event_Opening();
  }
  // Pixels at the arc's scale 1, so that the shown values are drawing units.
  double Show(const Ref<Objet_Arc>& a, std::int64_t angleUnit = 2, bool invertY = false,
              double originY = 0) {
    return a->Affiche_Donnees(-1, angleUnit, 4, 0, originY, invertY);
  }
  void Type(const Ref<Objet_Arc>& a, bool invertY = false) {
    a->Lit_Data_EditPalet(1, 1, 0, 0, invertY, -1);
  }
};

TEST_F(ArcPalette, CircularOrEllipticByTheStrictPaletteTolerance) {
  Ref<Objet_Arc> a = Arc(10, 20, 10, 10.000005, 30, 90);
  a->Ech_Obj = 1;
  EXPECT_EQ(Show(a), 1);
  EXPECT_EQ(edit.Label15.Text, "Arc");
  EXPECT_EQ(edit.Type_LastObject, 8);
  EXPECT_FALSE(edit.UpDownArrows1.Visible);
  EXPECT_EQ(edit.Label1.Text, "xc =");
  EXPECT_EQ(edit.Label7.Text, "SA =");
  EXPECT_EQ(edit.Label20.Text, "AA =");
  EXPECT_EQ(edit.Label3.Text, "R =");
  EXPECT_EQ(edit.Label4.Text, "D =");
  EXPECT_EQ(edit.Label5.Text, "");
  EXPECT_FALSE(edit.EditField5.Visible);
  EXPECT_FALSE(edit.EditField6.Visible);
  EXPECT_TRUE(edit.EditField3.Visible);
  EXPECT_EQ(edit.Label8.Text, "10.0000");
  EXPECT_EQ(edit.Label9.Text, "20.0000");
  EXPECT_EQ(edit.Label10.Text, "10.0000");
  EXPECT_EQ(edit.Label11.Text, "20.0000");
  EXPECT_EQ(edit.Label12.Text, "");
  EXPECT_EQ(edit.Label14.Text, "30.0000");
  EXPECT_EQ(edit.Label21.Text, "90.0000");
  EXPECT_EQ(edit.EditField8.Text, "1");

  // Within is_Circle's 1e-4 but not within the palette's 1e-5.
  Ref<Objet_Arc> e = Arc(0, 0, 10, 10.00002, 0, 90);
  e->Ech_Obj = 1;
  Show(e);
  EXPECT_EQ(edit.Label3.Text, "Rx =");
  EXPECT_EQ(edit.Label5.Text, "Ry =");
  EXPECT_EQ(edit.Label6.Text, "Dy =");
  EXPECT_TRUE(edit.EditField5.Visible);
  EXPECT_TRUE(edit.EditField6.Visible);
  EXPECT_EQ(edit.Label12.Text, "10.0000");
}

TEST_F(ArcPalette, MetresAtTheArcsScale) {
  Ref<Objet_Arc> a = Arc(0, 0, 2834.6456692913384, 2834.6456692913384, 0, 90);
  a->Ech_Obj = 50;
  EXPECT_EQ(a->Affiche_Donnees(1, 2, 2, 0, 0, false), 50);
  EXPECT_EQ(edit.Label10.Text, "50.00");
  EXPECT_EQ(edit.Label11.Text, "100.00");
  a->Ech_Obj = 1;
  a->Affiche_Donnees(1, 2, 2, 0, 0, false);
  EXPECT_EQ(edit.Label10.Text, "1.00");
}

TEST_F(ArcPalette, AnglesByUnitAndWithTheYAxisInverted) {
  struct Case {
    double start, sweep;
    std::int64_t unit;
    bool inverted;
    const char *shownStart, *shownSweep;
  } cases[] = {
      {90, 120, 2, true, "270.0000", "-120.0000"}, {-30, 10, 2, true, "30.0000", "-10.0000"},
      {0, 10, 2, true, "360.0000", "-10.0000"},    {90, 45, 1, false, "1.5708", "0.7854"},
      {90, 45, 3, false, "100.0000", "50.0000"},
  };
  for (const Case& c : cases) {
    Ref<Objet_Arc> a = Arc(0, 20, 10, 10, c.start, c.sweep);
    a->Ech_Obj = 1;
    Show(a, c.unit, c.inverted, 5);
    EXPECT_EQ(edit.Label14.Text, c.shownStart) << c.start;
    EXPECT_EQ(edit.Label21.Text, c.shownSweep) << c.start;
    EXPECT_EQ(edit.Label9.Text, c.inverted ? "-15.0000" : "15.0000") << c.start;
  }
}

TEST_F(ArcPalette, TypedRadiiAndDiameters) {
  Ref<Objet_Arc> a = Arc(0, 0, 5, 5, 0, 90);
  Show(a);
  Type(a);  // every field empty: nothing changes
  EXPECT_EQ(a->LPointsX[1], 5);
  edit.EditField10.Text = "99";  // the length row is never read
  Type(a);
  EXPECT_EQ(a->LPointsX[1], 5);

  edit.EditField4.Text = "20";
  Type(a);
  EXPECT_EQ(a->LPointsX[1], 10);
  EXPECT_EQ(a->LPointsY[2], 10);
  edit.EditField4.Text = "*2";
  Type(a);
  EXPECT_EQ(a->LPointsX[1], 20);
  // R then D: the diameter starts from the new radius.
  edit.EditField3.Text = "3";
  edit.EditField4.Text = "+4";
  Type(a);
  EXPECT_EQ(a->LPointsX[1], 5);
  EXPECT_EQ(a->LPointsY[2], 5);

  // For an elliptic arc R changes rx only.
  Ref<Objet_Arc> e = Arc(0, 0, 10, 4, 0, 90);
  edit = Edit_Palette();
  Show(e);
  edit.EditField3.Text = "7";
  Type(e);
  EXPECT_EQ(e->LPointsX[1], 7);
  EXPECT_EQ(e->LPointsY[2], 4);
  edit.EditField6.Text = "12";
  Type(e);
  EXPECT_EQ(e->LPointsY[2], 6);
}

TEST_F(ArcPalette, TypedAnglesWithTheYAxisInvertedReadBackAsShown) {
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 120);
  edit.EditField7.Text = "30";
  edit.EditField9.Text = "90";
  Type(a, true);
  EXPECT_EQ(a->LPointsY[1], 330);
  EXPECT_EQ(a->LPointsX[2], -90);

  // +10 turns the shown angle further, the stored one back.
  edit = Edit_Palette();
  edit.EditField7.Text = "+10";
  Type(a, true);
  EXPECT_EQ(a->LPointsY[1], 320);

  // What is shown, typed back, changes nothing.
  Show(a, 2, true);
  const QString start = edit.Label14.Text, sweep = edit.Label21.Text;
  edit.EditField7.Text = start;
  edit.EditField9.Text = sweep;
  Type(a, true);
  EXPECT_NEAR(a->LPointsY[1], 320, 1e-9);
  EXPECT_NEAR(a->LPointsX[2], -90, 1e-9);
}

TEST_F(ArcPalette, TheScaleStaysPositiveAndUnfiniteValuesAreRefused) {
  Ref<Objet_Arc> a = Arc(1, 2, 5, 5, 0, 90);
  a->Ech_Obj = 20;
  edit.EditField8.Text = "50";
  Type(a);  // the scale field is read only once it was changed
  EXPECT_EQ(a->Ech_Obj, 20);
  edit.Fl_Echelle_Change = true;
  Type(a);
  EXPECT_EQ(a->Ech_Obj, 50);
  for (const char* typed : {"0", "-3", "abc"}) {
    edit.EditField8.Text = typed;
    Type(a);
    EXPECT_EQ(a->Ech_Obj, 50) << typed;
  }

  edit = Edit_Palette();
  edit.EditField1.Text = "1/0";
  edit.EditField3.Text = "0/0";
  edit.EditField7.Text = "1/0";
  Type(a);
  EXPECT_EQ(a->LPointsX[0], 1);
  EXPECT_EQ(a->LPointsX[1], 5);
  EXPECT_EQ(a->LPointsY[1], 0);

  // A shown scale that is no usable number still gives the window one.
  a->Ech_Obj = 0;
  Module1::mEdit_Palette = nullptr;
  EXPECT_EQ(Show(a), 1);
}

TEST_F(ArcPalette, AttributesShowTheArrowsAndTheArcsOwnFillRecords) {
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 90);
  a->FlecheD = Head(2, 8, 4, 30);
  a->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.25);
  attributes.ArrowEnd->Type = 3;
  a->Affiche_Attributs();
  EXPECT_EQ(attributes.ArrowBegin->Type, 2);
  EXPECT_EQ(attributes.ArrowBegin->Longueur1, 8);
  EXPECT_EQ(attributes.ArrowEnd->Type, 0);  // no end arrow resets it
  EXPECT_TRUE(attributes.fl_ObjectWithArrow);
  EXPECT_FALSE(attributes.CheckBox2.Value);  // strokes never computed
  EXPECT_EQ(attributes.mType_Hatch.get(), a->mType_Hatch().get());
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
}

// A display that fails part-way must not leave the palette ignoring the
// user's later changes.
TEST_F(ArcPalette, AFailedAttributeDisplayStillClearsTheFlag) {
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 90);
  Module1::mAttribut_Palette = nullptr;
  a->Affiche_Attributs();
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
  EXPECT_TRUE(Log().contains("Objet_Arc:Affiche_Attributs"));

  Module1::mAttribut_Palette = &attributes;
  a->isPointille = true;  // dashed without its pattern: the shared part fails
  a->Affiche_Attributs();
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
}

}  // namespace
