// A drawing's preferences: grid, snap step, scale, units, decimals, rulers,
// cross-hair, periodic save, handles, default text and line width, the tools
// of the contextual menu. The application keeps one as the default for new
// drawings; each drawing window has its own copy.
#pragma once

#include <QtCore/QString>
#include <cmath>
#include <cstdint>

#include "platform/RuntimeFailure.h"

// One element of a boolean array: std::vector<bool> hands out no references,
// which the checked array needs.
struct BoolFlag {
  bool value = false;
  BoolFlag() = default;
  BoolFlag(bool b) : value(b) {}
  operator bool() const { return value; }
  bool operator==(const BoolFlag&) const = default;
};

class Data_Prefs {
 public:
  Data_Prefs();
  // Copies every field; the tool flags go element by element into this
  // record's own array.
  void Affecte(const Data_Prefs& other);

  // What the preferences window takes for a grid's step, spacings and
  // divisions; a file's value it would refuse leaves the setting as it was.
  static bool IsGridLength(double v) { return v > 0 && std::isfinite(v); }
  static bool IsGridDivisions(std::int64_t n) { return n >= 1 && n <= MaxGridDivisions; }
  // The most divisions a grid cell takes: far more than its minor lines,
  // 10 pixels apart at the least, could ever show.
  static constexpr std::int64_t MaxGridDivisions = 1000;

  bool fl_Grid_visible = false;
  bool fl_DFBold = false;
  bool fl_DFItalic = false;
  QString s_DFName;
  std::int64_t s_DFOption2 = 0;
  std::int64_t s_DFSize = 0;
  bool fl_DFUnderline = false;
  double echelle = 0;
  bool fl_Affiche_Unite = false;
  bool fl_DessinePage = false;
  bool fl_Grid_dotted = false;
  bool fl_Grid_Isometric = false;
  bool fl_PeriodicSave = false;
  bool fl_Rulers = false;
  std::int64_t frac_Denominator = 0;
  std::int64_t grid_Color = 0;
  std::int64_t grid_Divisions = 2;
  QString grid_hexColor;
  double grid_X = 0;
  double grid_Y = 0;
  std::int64_t nb_virgule = 0;
  double pas_Grille = 0;
  std::int64_t periodicSave_Time = 0;
  bool fl_RoundPen = false;
  double unite = 0;
  double unite_Angle = 0;
  std::int64_t cross_Hair_Color = 0;
  QString cross_Hair_hexColor;
  std::int64_t dim_handles = 8;
  bool fl_AttractionName = true;
  bool fl_auto_retractable = true;
  bool fl_Dotted_LongCrossHair = false;
  bool fl_invert_Y_axis = false;
  bool fl_LongCrossHair = false;
  CheckedArray<BoolFlag> tools_In_Menu;
  bool fl_Option_InCutted = false;
  bool fl_zoom_lineWidth = true;
  double s_DLSize = 0;
  bool fl_HighlightObjects = true;
};
