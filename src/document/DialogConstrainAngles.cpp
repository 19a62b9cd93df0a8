#include "document/DialogConstrainAngles.h"

#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Module1_ConstrainAngles.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

DialogConstrainAngles::DialogConstrainAngles()
    : OptionDialog(Frame{.name = "DialogConstrainAngles",
                         .size = QSize(260, 200),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(34, 170, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(161, 170, 70, 20)}) {
  Title = Translation::dc_MConstrainangles();
  Event_Opening();
}

void DialogConstrainAngles::Event_Opening() {
  const WDessin* front = Module1::Activ_FDessin;
  const double unit =
      front ? front->file.w_Data_Prefs->unite_Angle : Module1::g_Data_Prefs->unite_Angle;
  // A unit without a factor would turn every angle into 0 and every typed
  // value into an infinity: it is shown, and read, as degrees.
  SUnite_angle = Module1::Known_Angle_Unit(unit);
  GroupBox1 = Module1::string_Unite_Angle(SUnite_angle);
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  Affiche_Donnees();
}

void DialogConstrainAngles::Affiche_Donnees() {
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  for (long i = 0; i < 9; ++i)
    EditAngle[static_cast<std::size_t>(i)] =
        i <= table.LastIndex() ? Numbers::ShowLocal(table[i] * Coef_UAngle) : QString();
}

void DialogConstrainAngles::Lit_Donnees() {
  // An angle that could be meant otherwise ("1,500") keeps the one it would
  // replace, and is told.
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  TypedReading reading;
  std::vector<double> typed;
  for (long i = 0; i < static_cast<long>(EditAngle.size()); ++i)
    typed.push_back(reading.Leading(EditAngle[static_cast<std::size_t>(i)],
                                    i <= table.LastIndex() ? table[i] * Coef_UAngle : 0));
  Module1::Tab_ConstrainAngle = Module1::Constrain_Angles(typed, SUnite_angle);
}

void DialogConstrainAngles::PushButton1_Pressed() {
  IsOK = true;
  Lit_Donnees();
}
