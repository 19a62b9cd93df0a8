// The DXF import options: the drawing scale 1:E, the unit of the file's
// coordinates and six options, with the size the drawing will have on
// paper. Its state and rules are here; ShowModal builds the window from
// them, runs it through the application's services and reads it back. The
// window ends with OK and a scale it takes, or with Escape (or its close
// request), which gives the import up.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "dxf/DXF_Sheet.h"

class DialogDXF {
 public:
  static constexpr int DesignWidth = 270;
  static constexpr int DesignHeight = 335;

  // A number of metres as a number of file units of the unit in row
  // (0 metres, 1 centimetres, 2 millimetres, 3 decimal feet, 4 decimal
  // inches; any other row: metres).
  static double In_Unit(double value, std::int64_t row);
  // The scale the user typed, as the import takes it: the leading number
  // as every typed number is read (0 when none, or when it could be meant
  // otherwise, which OK then refuses).
  static double Scale_Of(const QString& text);

  DialogDXF();

  // The controls' values, with their design values.
  QString EditField1 = QStringLiteral("1");
  std::int64_t PopupMenu1 = 0;
  bool CheckBox1 = true;   // delete objects out of page
  bool CheckBox2 = true;   // read the hatches
  bool CheckBox3 = false;  // load the external references
  bool CheckBox3_Enabled = true;
  bool CheckBox4 = true;   // delete the layers without objects
  bool CheckBox5 = true;   // model space
  bool CheckBox6 = false;  // paper space
  QString Label5;
  QString Label7;
  // A sixth unit row, the file's own unit where the five lack it: its name
  // (none: five rows) and the metres in one of its units.
  QString Unit5;
  double Unit5_Metres = 1;
  // Escape or the close request ended the window: nothing is imported.
  bool Cancelled = false;
  // An earlier version's file, which reads in metres at a scale or in
  // millimetres at 1:1: both readings offered, each with the size it gives
  // ("60 × 15 m at a scale to choose", "60 × 15 mm at 1:1"), and the one
  // taken (0 metres, 1 millimetres).
  bool Two_Readings = false;
  QString Reading_Metres;
  QString Reading_Millimetres;
  std::int64_t Reading = 0;
  // The scale the metres' reading proposes.
  QString Metres_Scale = QStringLiteral("1");

  // The scale and unit proposed for a file (its own unit a sixth row
  // where the five lack it), and for an earlier version's file, which
  // holds no scale, a word saying so.
  void Propose(const DXF_Sheet::Proposal& proposal);
  // One of the two readings taken: its scale and unit in the fields.
  void Take_Reading(std::int64_t reading);
  // A number of metres as a number of file units of the unit chosen.
  double File_Units(double metres) const;
  // The metres in one file unit of the unit chosen.
  double Unit_Metres() const;

  // The size display: the extents of the import at the scale and unit,
  // in metres on paper, "width" "x" "height", two decimals at most.
  void Affiche_Dim();
  // The OK check: true when the scale is taken (the window may hide);
  // otherwise a beep and the typed numbers' rule for a scale that could be
  // read two ways, "Enter a value > 0!", or for a scale too large the
  // largest there is.
  bool PushButton1_Pressed();

  // Shows the window modally; it returns once OK or Escape has hidden it.
  void ShowModal();
};
