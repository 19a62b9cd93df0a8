// Settings records and the global state's start values.
#include <gtest/gtest.h>

#include "core/Module1.h"

TEST(Data_Prefs, ConstructorDefaults) {
  Data_Prefs p;
  EXPECT_EQ(p.tools_In_Menu.Count(), 40);
  for (bool b : p.tools_In_Menu) EXPECT_TRUE(b);
  EXPECT_EQ(p.grid_Divisions, 2);
  EXPECT_EQ(p.pas_Grille, 5.669291338582678);
  EXPECT_EQ(p.echelle, 50.0);
  EXPECT_EQ(p.unite, 1.0);
  EXPECT_EQ(p.unite_Angle, 2.0);
  EXPECT_EQ(p.grid_Color, 253);
  EXPECT_EQ(p.cross_Hair_Color, 252);
  EXPECT_EQ(p.s_DLSize, 0.75);
  EXPECT_EQ(p.dim_handles, 8);
  EXPECT_TRUE(p.fl_zoom_lineWidth);
  EXPECT_FALSE(p.fl_invert_Y_axis);
  EXPECT_EQ(p.s_DFName, "");
}

TEST(Data_Prefs, AffecteCopiesIntoTheSameToolArray) {
  Data_Prefs a, b;
  a.echelle = 20;
  a.s_DFName = "Times";
  a.tools_In_Menu[7] = false;
  // The address of the first element is taken before the copy. Finding it unchanged afterwards
  // shows that Affecte wrote into the existing storage and did not put another array in its place.
  const bool* before = &b.tools_In_Menu.vec()[0].value;
  b.Affecte(a);
  EXPECT_EQ(&b.tools_In_Menu.vec()[0].value, before);
  EXPECT_FALSE(b.tools_In_Menu[7]);
  EXPECT_EQ(b.echelle, 20);
  EXPECT_EQ(b.s_DFName, "Times");
  // An empty Ref has to end in NilObjectException, which a caller can catch.
  Ref<Data_Prefs> none;
  EXPECT_THROW(b.Affecte(*none), NilObjectException);
}

TEST(Data_Cote, DefaultsAndCopyKeepOwnArrowAndDashPattern) {
  Data_Cote a;
  EXPECT_EQ(a.Cote_Fleche->Type, 1);
  EXPECT_EQ(a.Cote_Fleche->Longueur1, 2.0);
  EXPECT_EQ(a.Cote_Fleche->Longueur2, 2.0);
  EXPECT_EQ(a.Cote_Fleche->Nombre, 1);
  EXPECT_EQ(a.mPointille->valeurs.vec(), std::vector<double>{0});
  EXPECT_EQ(a.Cote_AdText_R, "R = ");
  EXPECT_EQ(a.Cote_TextFont, "Helvetica");
  EXPECT_EQ(a.Cote_L4, 20);

  Data_Cote b;
  // The two dash patterns differ on purpose: after the copy b must still hold {5, 5} and not {6,
  // 3}, since Affecte leaves the pattern out.
  b.mPointille->Affecte({5, 5});
  a.Cote_L1 = 9;
  // The type given as 12 reads back as 2, which is why the check after the copy expects 2.
  a.Cote_Fleche->Affecte(12, 8, 30);
  a.mPointille->Affecte({6, 3});
  b.Affecte(a);
  EXPECT_EQ(b.Cote_L1, 9);
  EXPECT_EQ(b.Cote_Fleche->Type, 2);
  EXPECT_NE(b.Cote_Fleche.get(), a.Cote_Fleche.get());
  // Changing a's arrow after the copy shows that b holds the arrow's values and does not share the
  // object.
  a.Cote_Fleche->Affecte(3, 1, 0);
  EXPECT_EQ(b.Cote_Fleche->Type, 2);
  EXPECT_EQ(b.mPointille->valeurs.vec(), (std::vector<double>{5, 5}));
}

TEST(Module1, StartValues) {
  using namespace Module1;
  // Start-up gives every palette its state before the first window.
  EXPECT_NE(mTools_Palette, nullptr);
  EXPECT_NE(mEdit_Palette, nullptr);
  EXPECT_EQ(DTools_Y, 25);
  EXPECT_EQ(DLibrary_x, 479);
  EXPECT_EQ(Tab_Pointille.Count(), 10);
  EXPECT_EQ(Tab_Fleche.Count(), 16);
  EXPECT_EQ(Tab_Hachure.Count(), 20);
  EXPECT_EQ(Tab_Textures.Count(), 36);
  EXPECT_EQ(Tab_LSize.Count(), 10);
  EXPECT_EQ(Tab_TSize.Count(), 10);
  EXPECT_EQ(options_CL.Count(), 8);
  EXPECT_EQ(cur_Cursor, -1);
  EXPECT_EQ(delay_minimize, 1000);

  // The palettes, positions and table lengths above are read before this call, the colours and
  // records below after it.
  Init_Globals();
  EXPECT_EQ(rex, 2834.6456692913384);
  EXPECT_EQ(grey, QColor(127, 127, 127));
  EXPECT_EQ(greyDark, QColor(87, 87, 87));
  ASSERT_TRUE(g_Data_Prefs);
  ASSERT_TRUE(g_Data_Cote);
  EXPECT_EQ(PTTA_Fleche->Type, 0);
  EXPECT_EQ(PTTA_TextFont, "Helvetica");
}
