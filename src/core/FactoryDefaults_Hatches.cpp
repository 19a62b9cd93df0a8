// The factory hatches.
#include "core/FactoryDefaults.h"
#include "core/Module1.h"

namespace FactoryDefaults {

void Init_Hatches() {
  using Module1::Tab_Hachure;
  // A new hatch has all six values 0.
  for (long i = 0; i <= 19; ++i) Tab_Hachure[i] = Ref<THachure>::make();
  // (angle, space 1, space 2, crossed): crossed adds the family turned by 90.
  Tab_Hachure[0]->Affecte(45, 10, 0, false);
  Tab_Hachure[1]->Affecte(45, 10, 0, true);
  Tab_Hachure[2]->Affecte(45, 15, 5, false);
  Tab_Hachure[3]->Affecte(45, 15, 0, true);
  Tab_Hachure[4]->Affecte(0, 10, 0, false);
  Tab_Hachure[5]->Affecte(0, 10, 4, true);
  Tab_Hachure[6]->Affecte(90, 10, 0, false);
  Tab_Hachure[7]->Affecte(22.5, 10, 0, false);
  Tab_Hachure[8]->Affecte(22.5, 10, 0, true);
  // (angle 1, space 1, space 2, angle 2, space 3, space 4).
  Tab_Hachure[9]->Affecte(0, 10, 0, 90, 20, 0);
  Tab_Hachure[10]->Affecte(0, 15, 2, 90, 30, 2);
  Tab_Hachure[11]->Affecte(45, 10, 2, 135, 10, 2);
  Tab_Hachure[12]->Affecte(45, 15, 2, 0, 10, 0);
  Tab_Hachure[13]->Affecte(0, 10, 2, 0, 0, 0);
  Tab_Hachure[14]->Affecte(0, 8.5, 0, 25, 7.7, 0);
  Tab_Hachure[15]->Affecte(20, 10, 0, 35, 10, 0);
  Tab_Hachure[16]->Affecte(-75, 5, 0, 20, 15, 5);
  Tab_Hachure[17]->Affecte(45, 20, 5, 45, 8, 4);
  Tab_Hachure[18]->Affecte(90, 10, 5, 90, 3, 5);
  Tab_Hachure[19]->Affecte(45, 15, 2, 90, 10, 2);
}

}  // namespace FactoryDefaults
