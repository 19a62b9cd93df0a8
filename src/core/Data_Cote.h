// Dimension settings: witness and leader lengths, unit and decimals of the
// values, tolerances, text font, size, style and position, arrow head,
// radius and diameter prefixes, angle unit and the dash pattern.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "core/TArrow.h"
#include "core/TPointille.h"
#include "platform/RuntimeFailure.h"

class Data_Cote {
 public:
  Data_Cote();
  // Copies every field but the dash pattern; the arrow head by content into
  // this record's own head.
  void Affecte(const Data_Cote& other);

  bool Cote_AfficheU = false;
  bool Cote_Flag_nozero = false;
  bool Cote_Flag_Tournetexte = false;
  Ref<TArrow> Cote_Fleche;
  std::int64_t Cote_Frac_Denominator = 0;
  std::int64_t Cote_L1 = 0;
  std::int64_t Cote_L2 = 0;
  std::int64_t Cote_L3 = 0;
  bool Cote_L2Fixed = false;
  double Cote_LineSize = 0;
  std::int64_t Cote_Nb_virgule = 0;
  QString Cote_TextFont;
  std::int64_t Cote_TextSize = 0;
  std::int64_t Cote_Tolerance = 0;
  QString Cote_Tolerance_String1;
  QString Cote_Tolerance_String2;
  double Cote_Unite = 0;
  std::int64_t Angle_Unite = 0;
  std::int64_t Angle_Nb_virgule = 0;
  bool Angle_AfficheU = false;
  std::int64_t Cote_Option1 = 0;
  std::int64_t Cote_Text_Pos = 0;
  QString Cote_AdText_R;
  QString Cote_AdText_D;
  std::int64_t Cote_L4 = 0;
  bool Cote_Flag_RD_G = false;
  Ref<TPointille> mPointille;
};
