// Text objects: copying, attribute setters, hit tests, scaling, the
// PostScript conversion, the undo record and the edit palette.
#include <gtest/gtest.h>

#include <cmath>

#include "TextTestSupport.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"

namespace {

using TextTest::TextFixture;

class TextObject : public TextFixture {};

TEST_F(TextObject, ACopyKeepsTheStylingRunByRun) {
  auto t = MakeText("plain bold");
  StyledText st = Styled(*t);
  st.SetBold(6, 4, true);
  t->mRTFData = st.RTFData();
  t->angle = 20;
  auto copy = Objet_Dessin::Make<Objet_String>(t);
  EXPECT_EQ(copy->Texte, "plain bold");
  EXPECT_EQ(copy->mRTFData, t->mRTFData);
  EXPECT_EQ(copy->Option1, 0);
  EXPECT_EQ(copy->angle, 20);
  // The copy is laid out as its source is.
  EXPECT_FALSE(copy->fl_doCalcul);
  EXPECT_EQ(copy->textArray.Count(), 10);
  EXPECT_EQ(copy->LPointsY[1], t->LPointsY[1]);
  const StyledText back = Styled(*copy);
  ASSERT_EQ(back.StyleRunCount(), 2);
  EXPECT_FALSE(back.StyleRun(0).Style.Bold);
  EXPECT_TRUE(back.StyleRun(1).Style.Bold);
}

TEST_F(TextObject, ATextFromAnotherKindKeepsOnlyTheCommonAttributes) {
  auto r = Objet_Dessin::Make<Objet_Rect>();
  r->LPointsX[0] = 1;
  r->LPointsY[0] = 2;
  r->LPointsX[1] = 30;
  r->LPointsY[1] = 40;
  r->angle = 15;
  r->CLine = 3;
  auto t = Objet_Dessin::Make<Objet_String>(r);
  EXPECT_EQ(t->LPointsX[1], 30);
  EXPECT_EQ(t->angle, 15);
  EXPECT_EQ(t->CLine, 3);
  EXPECT_TRUE(t->Texte.isEmpty());
  EXPECT_TRUE(t->mRTFData.isEmpty());
  EXPECT_EQ(t->Return_type(), 5);
  EXPECT_EQ(t->Return_Name(), "Text");
}

TEST_F(TextObject, SettersStoreOnly) {
  auto t = MakeText("x");
  const QString rtf = t->mRTFData;
  t->fl_doCalcul = false;
  t->AFont("Serif");
  t->AOption1(2);
  t->AOption2(1);
  EXPECT_EQ(t->mFont, "Serif");
  EXPECT_EQ(t->Option1, 2);
  EXPECT_EQ(t->Option2, 1);
  EXPECT_EQ(t->mRTFData, rtf);
  EXPECT_FALSE(t->fl_doCalcul);
}

TEST_F(TextObject, HitTests) {
  // The box fits one line: 0 to 12.5.
  auto flat = MakeText("ab", 0, 0, 100, 20);
  ASSERT_EQ(flat->Max_y, 12.5);
  EXPECT_TRUE(flat->Clic_On(50, 10, 0));    // blank space counts
  EXPECT_TRUE(flat->Clic_On(-2, 13.5, 2));  // within the tolerance
  EXPECT_FALSE(flat->Clic_On(-3, 10, 2));
  flat->isSelected = false;
  EXPECT_TRUE(flat->Clic_OnText(100, 12.5));  // on the edge
  EXPECT_TRUE(flat->isSelected);
  EXPECT_FALSE(flat->Clic_OnText(101, 12.5));
  EXPECT_TRUE(flat->isSelected);  // a miss leaves the flag

  auto turned = MakeText("ab", 0, 0, 100, 20);
  turned->angle = 45;
  turned->Min_Max();
  // The corner of the bounds lies outside the turned frame.
  EXPECT_FALSE(turned->Clic_On(turned->Min_x + 1, turned->Min_y + 1, 1));
  EXPECT_TRUE(turned->Clic_On(50, 10, 0));  // the centre
  EXPECT_TRUE(turned->Clic_On(60, 20, 0));  // inside the turned frame
  EXPECT_TRUE(turned->Clic_On(turned->LocalPointsX[1] + 0.5, turned->LocalPointsY[1], 1));
}

TEST_F(TextObject, ScalingScalesTheSizesOnlyWhenAsked) {
  auto t = MakeText("abc", 10, 10, 50, 30, 12);
  ASSERT_TRUE(t->mRTFData.contains("\\fs24"));
  const double oneLine = t->LPointsY[1] - t->LPointsY[0];
  t->Scale(2, 1, false, true);
  EXPECT_EQ(t->LPointsX[1], 100);
  EXPECT_EQ(t->Ep_Trait, 12);
  EXPECT_TRUE(t->mRTFData.contains("\\fs24"));
  EXPECT_EQ(t->LPointsY[1] - t->LPointsY[0], oneLine);
  t->Scale(2, 1, true, false);
  EXPECT_EQ(t->Ep_Trait, 18);
  EXPECT_FALSE(t->mRTFData.contains("\\fs24"));
  EXPECT_TRUE(t->mRTFData.contains("\\fs36"));
  EXPECT_EQ(Styled(*t).StyleRun(0).Style.Size, 18.0f);
  // Laid out again in the new size: the box's height follows it.
  EXPECT_FALSE(t->fl_doCalcul);
  EXPECT_DOUBLE_EQ(t->LPointsY[1] - t->LPointsY[0], oneLine * 1.5);
}

TEST_F(TextObject, ZeroSizeMeansNoVisibleCharacter) {
  auto t = MakeText("  \n \r\n");
  EXPECT_TRUE(t->Taille_Nulle());
  t->Texte = "  .";
  EXPECT_FALSE(t->Taille_Nulle());
  t->Texte = "";
  EXPECT_TRUE(t->Taille_Nulle());
}

TEST_F(TextObject, PostScriptConversion) {
  Objet_String t;
  struct Case {
    QString in, out;
  };
  const Case cases[] = {
      {"(a)", "\\050a\\051"},
      {QString::fromUtf8("é"), "\\351"},
      {QString::fromUtf8("Œ€α"), "\\200euro?"},
      {QString::fromUtf8("œ\x7f"), "\\201\\177"},
      {QString(QChar(377)), "\\571"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Convertit(c.in), c.out) << c.in.toStdString();
}

TEST_F(TextObject, UndoRecord) {
  auto t = MakeText("two\nlines");
  t->Option1 = 2;
  t->angle = 45;
  t->isRempli = true;
  Undo_Data data;
  t->WriteUndo(data);
  EXPECT_EQ(data.UD_TabInteger[0], 5);
  EXPECT_EQ(data.UD_TabString[0], "two\nlines");
  // The styled content as held: the rest after its shared head (whose
  // number is among the integers).
  const RTFContent::Head* head = t->mRTFData.head();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->text + data.UD_TabString[1] + "}", t->mRTFData.str());
  EXPECT_EQ(data.UD_TabString[2], "DejaVu Sans");
  EXPECT_EQ(data.UD_TabDouble[0], 10);  // Ep_Trait
  EXPECT_EQ(data.UD_TabDouble[6], 45);  // angle after the corners
  EXPECT_TRUE(data.UD_TabBoolean[0]);
  EXPECT_TRUE(data.UD_TabPicture.empty());
}

class TextPalette : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    Module1::mEdit_Palette = &palette;
    window.file.w_Data_Prefs = Ref<Data_Prefs>::make();
    window.file.w_Data_Prefs->unite_Angle = 2;
  }
  void TearDown() override {
    Module1::mEdit_Palette = nullptr;
    TextFixture::TearDown();
  }
  // Applies the palette as the apply step does, in pixels at scale 1.
  void Apply(Objet_String& t, bool invertY = false) {
    t.Lit_Data_EditPalet(1, 1, 0, 0, invertY, -1);
    t.Min_Max();
    for (PaletteField* f : {&palette.EditField1, &palette.EditField2, &palette.EditField3,
                            &palette.EditField4, &palette.EditField5, &palette.EditField9})
      f->Text.clear();
    palette.Fl_Echelle_Change = false;
  }
  Edit_Palette palette;
};

TEST_F(TextPalette, ShowsTheEdgesWidthAngleAndScale) {
  // Size 12: one line is 15 high, the box's own height.
  auto t = MakeText("ab", 10, 20, 50, 35, 12);
  t->Ech_Obj = 2;
  EXPECT_EQ(t->Affiche_Donnees(-1, 2, 2, 0, 0, false), 2);
  EXPECT_EQ(palette.Label15.Text, "Text");
  EXPECT_EQ(palette.Type_LastObject, 5);
  EXPECT_EQ(palette.Label5.Text, "w =");
  EXPECT_FALSE(palette.EditField6.Visible);
  EXPECT_TRUE(palette.EditField9.Visible);
  EXPECT_FALSE(palette.UpDownArrows1.Visible);
  // Pixels at the object's scale 2: drawing units times 2.
  EXPECT_EQ(palette.Label8.Text, "20.00");
  EXPECT_EQ(palette.Label11.Text, "70.00");
  EXPECT_EQ(palette.Label12.Text, "80.00");
  EXPECT_EQ(palette.Label13.Text, "30.00");
  EXPECT_EQ(palette.Label21.Text, "0.00");
  EXPECT_EQ(palette.EditField8.Text, "2");

  t->Ech_Obj = 1;
  // An unturned text reads 0 with the Y axis upward too.
  t->Affiche_Donnees(-1, 2, 0, 0, 0, true);
  EXPECT_EQ(palette.Label21.Text, "0");
  EXPECT_EQ(palette.Label13.Text, "-15");
}

// The angle shown lies within one turn, from 0 up to 360, either way up;
// typed back it leaves the text turned as it was (an unturned one at 0).
TEST_F(TextPalette, TheAngleShownLiesWithinOneTurn) {
  const struct {
    double angle;
    bool inv;
    const char* shown;
  } cases[] = {{0, true, "0"},     {0, false, "0"},      {30, true, "330"},  {-30, true, "30"},
               {350, true, "10"},  {360, true, "0"},     {360, false, "0"},  {-17.5, false, "342.5"},
               {720, false, "0"}, {-17.5, true, "17.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.angle).arg(c.inv).toStdString());
    auto t = MakeText("ab", 0, 0, 50, 10);
    t->angle = c.angle;
    t->Affiche_Donnees(-1, 2, 1, 0, 0, c.inv);
    const QString shown = palette.Label21.Text;
    EXPECT_EQ(shown, QString(c.shown) + (QString(c.shown).contains('.') ? "" : ".0"));
    palette.EditField9.Text = shown;
    Apply(*t, c.inv);
    EXPECT_NEAR(std::remainder(t->angle - c.angle, 360.0), 0, 1e-9);
    if (shown == "0.0") {
      EXPECT_EQ(t->angle, 0);
    }
  }
}

TEST_F(TextPalette, TypedValuesMoveAndWidenTheBox) {
  auto t = MakeText("ab", 10, 20, 50, 35, 12);
  palette.EditField1.Text = "0";
  palette.EditField3.Text = "100";  // x2 wins over x1, keeping the width
  palette.EditField4.Text = "200";
  Apply(*t);
  EXPECT_EQ(t->LPointsX[0], 60);
  EXPECT_EQ(t->LPointsX[1], 100);
  EXPECT_EQ(t->LPointsY[0], 185);
  EXPECT_EQ(t->LPointsY[1], 200);

  palette.EditField3.Text = "300";
  palette.EditField5.Text = "+10";  // relative to the width at entry
  Apply(*t);
  EXPECT_EQ(t->LPointsX[0], 260);
  EXPECT_EQ(t->LPointsX[1], 310);

  palette.EditField5.Text = "-100";  // 50 - 100: the corners swap in Min_Max
  Apply(*t);
  EXPECT_EQ(t->LPointsX[0], 210);
  EXPECT_EQ(t->LPointsX[1], 260);
}

TEST_F(TextPalette, AngleWithAnInvertedAxis) {
  auto t = MakeText("ab", 0, 0, 50, 10);
  palette.EditField9.Text = "360";
  Apply(*t, true);
  EXPECT_EQ(t->angle, 0);
  palette.EditField9.Text = "30";
  Apply(*t, true);
  EXPECT_EQ(t->angle, 330);
  t->Affiche_Donnees(-1, 2, 0, 0, 0, true);
  EXPECT_EQ(palette.Label21.Text, "30");
}

TEST_F(TextPalette, TheScaleStaysPositive) {
  auto t = MakeText("ab");
  t->Ech_Obj = 50;
  for (const char* typed : {"0", "-20", "abc", ""}) {
    palette.EditField8.Text = typed;
    palette.Fl_Echelle_Change = true;
    Apply(*t);
    EXPECT_EQ(t->Ech_Obj, 50) << typed;
  }
  palette.EditField8.Text = "100";
  palette.Fl_Echelle_Change = true;
  Apply(*t);
  EXPECT_EQ(t->Ech_Obj, 100);
}

}  // namespace
