// The edit palette's state: the numbers of the displayed object in rows of
// caption, value and entry field, the scale field and the layer row. The
// objects' Affiche_Donnees write it and their Lit_Data_EditPalet read it;
// the window that mirrors it comes later. Module1::mEdit_Palette holds the
// one instance.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "core/PaletteControls.h"
#include "platform/RuntimeFailure.h"

class Objet_Dessin;

class Edit_Palette {
 public:
  // The one palette, Module1::mEdit_Palette; a missing palette is a
  // nil-object failure.
  static Edit_Palette& Current();

  // True when one of the entry fields 1 to 7, 9 and 10 holds text.
  bool Donnees_True();
  // Empties the rows and restores the default captions; asks to fold first
  // when minimize is true.
  void Efface_Donnees(bool minimize);
  // Arms the fold timer when asked (the window folds on it later).
  void Minimize(bool arm);
  // Unfolds: full height, wide while UpDownArrows1 shows.
  void Expand();
  // Shows layer n's number in the layer row.
  void Update_Date_Layer(std::int64_t n);
  // Shows "n/m", the previous/next buttons when m > 1 and the pictogram
  // for the kinds that have one.
  void Update_NbSelected(std::int64_t n, std::int64_t m);

  // The scale typed in EditField8 when it is a usable one (finite and
  // above 0), else current: a scale of 0, below 0 or not a number would
  // later be divided by.
  double Echelle_Lue(double current) const;
  // A typed value when it is finite, else current.
  static double Valeur_Finie(double typed, double current);

  // --- Properties -------------------------------------------------------------
  bool Fl_AsFocus = false;
  bool Fl_Echelle_Change = false;
  bool Fl_Mouse_In = false;
  Ref<Objet_Dessin> PolyEdit;
  std::int64_t SegmentEdit = 0;
  std::int64_t Type_LastObject = 0;
  bool TimerArmed = false;  // the fold timer is running
  double Width = 172;       // content size in points at scale 1
  double Height = 302;
  QString Title = "Edit";

  // --- Header strip -------------------------------------------------------------
  PaletteCanvas Canvas1;
  PaletteLabel Label151{{}, "Selected"};
  PaletteLabel Label30{{}, ":"};
  PaletteLabel Label16{{}, "999999/999999"};  // n/m
  PaletteCanvas Canvas2;                      // kind pictogram
  PaletteLabel Label15{{}, "Selected"};       // kind name
  PaletteButton BevelButton3{{}, "<"};
  PaletteButton BevelButton4{{}, ">"};

  // --- Rows: caption, value, entry field ----------------------------------------
  PaletteLabel Label1{{}, "x1 ="};
  PaletteLabel Label8;
  PaletteField EditField1;
  PaletteLabel Label2{{}, "y1 ="};
  PaletteLabel Label9;
  PaletteField EditField2;
  PaletteLabel Label3{{}, "x2 ="};
  PaletteLabel Label10;
  PaletteField EditField3;
  PaletteLabel Label4{{}, "y2 ="};
  PaletteLabel Label11;
  PaletteField EditField4;
  PaletteLabel Label5{{}, "dx ="};
  PaletteLabel Label12;
  PaletteField EditField5;
  PaletteLabel Label6{{}, "dy ="};
  PaletteLabel Label13;
  PaletteField EditField6;
  PaletteLabel Label7{{}, "L ="};
  PaletteLabel Label14;
  PaletteField EditField7;
  PaletteLabel Label20{{}, "A ="};
  PaletteLabel Label21;
  PaletteField EditField9;
  PaletteLabel Label24{{}, "L ="};
  PaletteLabel Label17;
  PaletteField EditField10{{false, true, {}}, {}};  // invisible when created
  PaletteLabel Label27{{}, "P ="};
  PaletteLabel Label26;
  PaletteLabel Label25{{}, "S ="};
  PaletteLabel Label18;

  // --- Scale row, layer row, right-hand column -----------------------------------
  PaletteLabel Label19{{}, "Scale"};
  PaletteLabel Label28{{}, "= 1/"};
  PaletteField EditField8;  // scale denominator
  PaletteLabel Label22{{}, "Layer"};
  PaletteButton LayerButton{{}, "Untitled"};
  PaletteLabel Label23;  // layer number (never seen)
  PaletteButton BevelButton1{{}, "-"};
  PaletteControl UpDownArrows1;
  PaletteButton BevelButton2{{}, "-"};
};
