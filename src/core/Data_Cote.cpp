/*
 * Fills a set of dimension settings with starting values and copies one set into another. The
 * constructor first creates the arrow head and the dash pattern, so Affecte can call into the head
 * without a null test. Both functions list fields by hand: a new field needs a line in Affecte, or
 * copies silently keep their old value.
 */
#include "core/Data_Cote.h"

// Cote_Flag_nozero, Cote_Option1 and Cote_Text_Pos are not set here and keep the false and 0 of
// their declarations.
Data_Cote::Data_Cote() {
  Cote_Fleche = Ref<TArrow>::make();
  mPointille = Ref<TPointille>::make();
  Cote_L1 = 5;
  Cote_L2 = 15;
  Cote_L3 = 0;
  Cote_L2Fixed = true;
  Cote_AfficheU = false;
  Cote_Unite = 1.0;
  Cote_Nb_virgule = 4;
  Cote_Frac_Denominator = 64;
  Cote_TextFont = "Helvetica";
  Cote_TextSize = 10;
  Cote_LineSize = 0.25;
  Cote_Tolerance = 0;
  Cote_Tolerance_String1 = "";
  Cote_Tolerance_String2 = "";
  Cote_Flag_Tournetexte = true;
  Angle_Unite = 2;
  Angle_Nb_virgule = 4;
  Angle_AfficheU = true;
  Cote_Fleche->Affecte(1, 2, 0.0);
  Cote_AdText_R = "R = ";
  Cote_AdText_D = "D = ";
  Cote_L4 = 20;
  Cote_Flag_RD_G = false;
}

void Data_Cote::Affecte(const Data_Cote& o) {
  Cote_AfficheU = o.Cote_AfficheU;
  Cote_Flag_nozero = o.Cote_Flag_nozero;
  Cote_Flag_Tournetexte = o.Cote_Flag_Tournetexte;
  // Copying the Ref instead would make both records share one head, and a change to one would show
  // in the other.
  Cote_Fleche->Affecte_avec(o.Cote_Fleche);
  Cote_Frac_Denominator = o.Cote_Frac_Denominator;
  Cote_L1 = o.Cote_L1;
  Cote_L2 = o.Cote_L2;
  Cote_L3 = o.Cote_L3;
  Cote_L2Fixed = o.Cote_L2Fixed;
  Cote_LineSize = o.Cote_LineSize;
  Cote_Nb_virgule = o.Cote_Nb_virgule;
  Cote_TextFont = o.Cote_TextFont;
  Cote_TextSize = o.Cote_TextSize;
  Cote_Tolerance = o.Cote_Tolerance;
  Cote_Tolerance_String1 = o.Cote_Tolerance_String1;
  Cote_Tolerance_String2 = o.Cote_Tolerance_String2;
  Cote_Unite = o.Cote_Unite;
  Angle_Unite = o.Angle_Unite;
  Angle_Nb_virgule = o.Angle_Nb_virgule;
  Angle_AfficheU = o.Angle_AfficheU;
  Cote_Option1 = o.Cote_Option1;
  Cote_Text_Pos = o.Cote_Text_Pos;
  Cote_AdText_R = o.Cote_AdText_R;
  Cote_AdText_D = o.Cote_AdText_D;
  Cote_L4 = o.Cote_L4;
  Cote_Flag_RD_G = o.Cote_Flag_RD_G;
}
