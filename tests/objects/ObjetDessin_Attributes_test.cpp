// The base attribute display and the way every kind ends it.
#include "core/Attribut_Palette.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/ObjetDessin_TestSupport.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

using namespace BaseTest;

namespace {

// Puts a palette owned by the test in place of the shared one, so each test can seed it and read
// back what a display wrote.
class AttributeDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Module1::mAttribut_Palette;
    palette_.Event_Opening();
    Module1::mAttribut_Palette = &palette_;
    // The width table is cleared except for row 4, so a line width of 2 has one matching menu row
    // and the expected index is certain.
    for (long i = 0; i <= 9; ++i) Module1::Tab_LSize[i] = 0;
    Module1::Tab_LSize[4] = 2;
    Module1::fl_AfficheAttributs = false;
  }
  void TearDown() override {
    // The palette is a member and dies with the fixture, so the shared pointer must leave it
    // before then.
    Module1::mAttribut_Palette = previous_;
    Module1::fl_AfficheAttributs = false;
  }
  Attribut_Palette palette_;
  Attribut_Palette* previous_ = nullptr;
};

}  // namespace

// The object gets values other than the defaults and the palette gets leftovers of an earlier
// object. This shows both halves of the base display: common attributes are loaded, and arrows,
// hatch and texture are reset for the kind to fill in afterwards.
TEST_F(AttributeDisplay, LoadsTheSharedAttributesAndResetsTheKindParts) {
  auto o = Objet_Dessin::Make<Plain>();
  o->CLine = -1;
  o->hexColorLine = "&h00FF00";
  o->TrLine = 35;
  o->CFond = 12;
  o->TrFond = 60;
  o->isRempli = true;
  o->Ep_Trait = 2;
  o->Set_textureScale(1.5);
  o->Set_ep_Hatch(0.5);
  o->APointille(true, {6, 3});
  o->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.5);
  palette_.ArrowBegin->Affecte(2, 10, 10, 30, true, 3, 5);
  palette_.fl_ObjectWithArrow = true;
  palette_.CheckBox2.Value = true;
  palette_.mType_Texture = Ref<TTexture>::make();

  // The qualified call runs the base version directly, without going through a kind's override.
  o->Objet_Dessin::Affiche_Attributs();
  EXPECT_TRUE(Module1::fl_AfficheAttributs);  // the base alone never ends a display
  EXPECT_EQ(palette_.LColor, -1);
  EXPECT_EQ(palette_.hexColorLine, "&h00FF00");
  EXPECT_EQ(palette_.Tr_L_TextField.Text, "35");
  EXPECT_EQ(palette_.FColor, 12);
  EXPECT_EQ(palette_.Tr_F_TextField.Text, "60");
  EXPECT_TRUE(palette_.CheckBox1.Value);
  EXPECT_EQ(palette_.LSize, 2);
  // The menu row is found by looking the width 2 up in the table, where it stands at index 4.
  EXPECT_EQ(palette_.PopupMenu1.ListIndex, 4);
  EXPECT_EQ(palette_.DottedLine->valeurs, o->SPointille->valeurs);
  EXPECT_EQ(palette_.ArrowBegin->Type, 0);
  EXPECT_EQ(palette_.ArrowBegin->Nombre, 1);
  EXPECT_EQ(palette_.ArrowEnd->Type, 0);
  EXPECT_FALSE(palette_.fl_ObjectWithArrow);
  // The object's hatch is the kind's business: the base leaves none shown.
  EXPECT_FALSE(palette_.CheckBox2.Value);
  EXPECT_TRUE(palette_.mType_Hatch.isNil());
  EXPECT_TRUE(palette_.mType_Texture.isNil());
  EXPECT_EQ(palette_.scale_TextField.Text, "1.5");
  EXPECT_EQ(palette_.epHT_TextField.Text, "0.5");
  EXPECT_GT(palette_.LineColor.Invalidations, 0);
  EXPECT_GT(palette_.FondTexture.Invalidations, 0);
}

TEST_F(AttributeDisplay, SolidObjectEmptiesThePalettePattern) {
  // A pattern left by a dashed object must not remain in the palette when a solid one is shown.
  palette_.DottedLine->Affecte({4, 4});
  auto o = Objet_Dessin::Make<Plain>();
  o->Objet_Dessin::Affiche_Attributs();
  EXPECT_TRUE(palette_.DottedLine->valeurs.empty());
}

TEST_F(AttributeDisplay, TextsAndPicturesLeaveTheLineWidth) {
  palette_.SetLSize(2);
  for (Ref<Objet_Dessin> o : {Ref<Objet_Dessin>(Objet_Dessin::Make<Objet_String>()),
                              Ref<Objet_Dessin>(Objet_Dessin::Make<Objet_Picture>())}) {
    // The width 7 must not replace the palette's 2, while the opacity is loaded as for other
    // kinds.
    o->Ep_Trait = 7;
    o->TrLine = 20;
    o->Objet_Dessin::Affiche_Attributs();
    EXPECT_EQ(palette_.LSize, 2);
    EXPECT_EQ(palette_.Tr_L_TextField.Text, "20");
  }
}

// A display that fails part-way must not leave the flag set: the palette
// would ignore every later change the user makes.
TEST_F(AttributeDisplay, FlagIsClearedOnEveryWayOut) {
  // The log is emptied first so that the report found below comes from this display.
  ClearLog();
  auto broken = Objet_Dessin::Make<Objet_Texture>();
  broken->isPointille = true;  // dashed without its pattern
  broken->Affiche_Attributs();
  EXPECT_TRUE(Reported("Objet_Texture:Affiche_Attributs"));
  EXPECT_FALSE(Module1::fl_AfficheAttributs);

  // Without a palette there is nothing to fill, but the flag must still end up false.
  Module1::mAttribut_Palette = nullptr;  // no palette at all
  auto plain = Objet_Dessin::Make<Objet_Texture>();
  plain->Affiche_Attributs();
  EXPECT_FALSE(Module1::fl_AfficheAttributs);

  Module1::mAttribut_Palette = &palette_;
  palette_.fl_ObjectWithArrow = true;
  // A complete display follows the two that were cut short, and shows that they left nothing
  // behind that blocks it: the arrow mark is reset and the flag is cleared.
  plain->Affiche_Attributs();
  EXPECT_FALSE(palette_.fl_ObjectWithArrow);
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
}
