// The parallels dialogs. DialogParallel, of the parallels command, edits
// how many copies go inside and outside and at which distances, and whether
// they go on the active layer; DialogParallelTool, the parallels tool's
// options, edits the same on its "Static mode" page and, on its "Dynamic
// mode" page, the number, offset and offset mode of the live drag, with the
// page standing for the tool's mode. Lengths are shown and typed in the
// front drawing's unit at its scale (the command's at its selection's). OK
// writes the settings; Cancel nothing.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "document/OptionDialog.h"

class QWidget;

// The two sides' rows both dialogs show: "Parallel in / left" and
// "Parallel out / right", each a count and a distance, and the active-layer
// check box.
struct ParallelSides {
  bool CheckBox1 = false;  // inner side on
  bool CheckBox2 = false;  // outer side on
  bool CheckBox3 = false;  // new objects on the active layer
  QString EditField1;      // inner count
  QString EditField2;      // inner distance
  QString EditField3;      // outer count
  QString EditField4;      // outer distance
  QString Unit;            // the unit's name beside both distances
  // The scale the distances are shown and typed at; 0 for the front
  // drawing's.
  double Scale = 0;

  // From the stored settings.
  void Fill();
  // Into the stored settings: a side whose count or distance reads 0 goes
  // off, a side off stores no copies, distances are stored as magnitudes.
  void Store();
};

class DialogParallel : public OptionDialog, public ParallelSides {
 public:
  DialogParallel();

  bool IsOK = false;

  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override { IsOK = false; }
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditField")) || field.startsWith(QLatin1String("TextField")); }

  // Fills the controls from the stored settings again: entries not yet
  // confirmed are lost each time the window comes back to the front.
  void Event_Activated();
};

class DialogParallelTool : public OptionDialog, public ParallelSides {
 public:
  DialogParallelTool();

  bool IsOK = false;
  // The dynamic page: the number of parallels, the offset, and the offset
  // mode on (member 0 "Interactive offset", 1 "Single offset", 2 "Multiple
  // offset").
  QString TextField1;
  QString TextField2;
  std::int64_t Option = 0;
  std::int64_t Page = 0;  // 0 static, 1 dynamic

  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override { IsOK = false; }
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditField")) || field.startsWith(QLatin1String("TextField")); }
};
