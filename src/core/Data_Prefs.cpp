/*
 * Gives a new preferences record its starting values and copies one record into another. Values
 * come from two places: the constructor body, and the member initialisers in the header for
 * whatever the body leaves out. The flags for the contextual menu sit in an array that the
 * constructor sizes, and Affecte relies on that size when it writes into it.
 */
#include "core/Data_Prefs.h"

// fl_auto_retractable, fl_AttractionName, fl_zoom_lineWidth and fl_HighlightObjects are not set
// here; they start true from their declarations.
Data_Prefs::Data_Prefs() {
  pas_Grille = 5.669291338582678;
  echelle = 50.0;
  unite = 1.0;
  unite_Angle = 2.0;
  nb_virgule = 4;
  frac_Denominator = 64;
  fl_Affiche_Unite = false;
  fl_DessinePage = false;
  fl_RoundPen = false;
  s_DFSize = 12;
  s_DLSize = 0.75;
  fl_PeriodicSave = true;
  periodicSave_Time = 15;
  fl_Rulers = true;
  fl_Grid_visible = true;
  fl_Grid_dotted = true;
  grid_Color = 253;
  grid_X = 1.0;
  grid_Y = 1.0;
  grid_Divisions = 2;
  fl_LongCrossHair = true;
  fl_Dotted_LongCrossHair = true;
  cross_Hair_Color = 252;
  tools_In_Menu.Redim(39);
  // Index 39 is included, so 40 flags start true. The bound matches the Redim above and the loop
  // in Affecte; change all three together.
  for (long i = 0; i <= 39; ++i) tools_In_Menu[i] = true;
  dim_handles = 8;
  fl_invert_Y_axis = false;
}

void Data_Prefs::Affecte(const Data_Prefs& o) {
  fl_Grid_visible = o.fl_Grid_visible;
  fl_DFBold = o.fl_DFBold;
  fl_DFItalic = o.fl_DFItalic;
  s_DFName = o.s_DFName;
  s_DFOption2 = o.s_DFOption2;
  s_DFSize = o.s_DFSize;
  fl_DFUnderline = o.fl_DFUnderline;
  echelle = o.echelle;
  fl_Affiche_Unite = o.fl_Affiche_Unite;
  fl_DessinePage = o.fl_DessinePage;
  fl_Grid_dotted = o.fl_Grid_dotted;
  fl_Grid_Isometric = o.fl_Grid_Isometric;
  fl_PeriodicSave = o.fl_PeriodicSave;
  fl_Rulers = o.fl_Rulers;
  frac_Denominator = o.frac_Denominator;
  grid_Color = o.grid_Color;
  grid_Divisions = o.grid_Divisions;
  grid_hexColor = o.grid_hexColor;
  grid_X = o.grid_X;
  grid_Y = o.grid_Y;
  nb_virgule = o.nb_virgule;
  pas_Grille = o.pas_Grille;
  periodicSave_Time = o.periodicSave_Time;
  fl_RoundPen = o.fl_RoundPen;
  unite = o.unite;
  unite_Angle = o.unite_Angle;
  cross_Hair_Color = o.cross_Hair_Color;
  cross_Hair_hexColor = o.cross_Hair_hexColor;
  dim_handles = o.dim_handles;
  fl_AttractionName = o.fl_AttractionName;
  fl_auto_retractable = o.fl_auto_retractable;
  fl_Dotted_LongCrossHair = o.fl_Dotted_LongCrossHair;
  fl_invert_Y_axis = o.fl_invert_Y_axis;
  fl_LongCrossHair = o.fl_LongCrossHair;
  // Runs over fixed bounds, not the size of either array, so both records must still hold indices
  // 0 to 39.
  for (long i = 0; i <= 39; ++i) tools_In_Menu[i] = o.tools_In_Menu[i];
  fl_Option_InCutted = o.fl_Option_InCutted;
  fl_zoom_lineWidth = o.fl_zoom_lineWidth;
  s_DLSize = o.s_DLSize;
  fl_HighlightObjects = o.fl_HighlightObjects;
}
