// The constraint angles' editor: the table the constrained-line tools snap
// to, shown in nine fields in the front drawing's angle unit (the
// application's default unit with no drawing open). OK rewrites the whole
// table from the fields, reduced to half a turn, sorted and each angle
// once; Cancel leaves it as it was.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>

#include "document/OptionDialog.h"

class DialogConstrainAngles : public OptionDialog {
 public:
  DialogConstrainAngles();

  bool IsOK = false;
  // Degrees into the unit shown, and that unit's code (1 radians,
  // 2 degrees, 3 grades; any other code shows as degrees).
  double Coef_UAngle = 0;
  std::int64_t SUnite_angle = 0;
  QString GroupBox1;
  std::array<QString, 9> EditAngle;

  // The table into the fields: its first nine entries, the rest empty.
  void Affiche_Donnees();
  // The fields into the table.
  void Lit_Donnees();

  // OK.
  void PushButton1_Pressed() override;
  // Cancel.
  void PushButton2_Pressed() override { IsOK = false; }
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditAngle")); }

 private:
  friend class DialogConstrainAnglesWindow;
  void Event_Opening();
};
