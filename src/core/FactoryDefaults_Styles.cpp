// The factory dash patterns and arrow heads.
#include "core/FactoryDefaults.h"
#include "core/Module1.h"

namespace FactoryDefaults {

void Init_DashPatterns() {
  using Module1::Tab_Pointille;
  // Every index first holds a record of its own, then each gets its values.
  for (long i = 0; i <= 9; ++i) Tab_Pointille[i] = Ref<TPointille>::make();
  Tab_Pointille[0]->Affecte({30, 15, 5, 15});
  Tab_Pointille[1]->Affecte({40, 5, 5, 5});
  Tab_Pointille[2]->Affecte({40, 10, 1, 10});
  Tab_Pointille[3]->Affecte({40, 40, 0, 0});
  Tab_Pointille[4]->Affecte({40, 20, 0, 0});
  Tab_Pointille[5]->Affecte({20, 20, 0, 0});
  Tab_Pointille[6]->Affecte({10, 10, 0, 0});
  Tab_Pointille[7]->Affecte({5, 5, 0, 0});
  Tab_Pointille[8]->Affecte({2, 3, 0, 0});
  Tab_Pointille[9]->Affecte({1, 20, 0, 0});
}

void Init_ArrowHeads() {
  using Module1::Tab_Fleche;
  for (long i = 0; i <= 15; ++i) Tab_Fleche[i] = Ref<TArrow>::make();
  // (type, length, angle); a type above 10 is the type less 10, filled.
  Tab_Fleche[0]->Affecte(1, 2, 0);
  Tab_Fleche[1]->Affecte(11, 3, 0);
  Tab_Fleche[2]->Affecte(2, 8, 25);
  Tab_Fleche[3]->Affecte(2, 6, 15);
  Tab_Fleche[4]->Affecte(12, 8, 25);
  Tab_Fleche[5]->Affecte(12, 8, 45);
  Tab_Fleche[6]->Affecte(3, 6, -45);
  // (type, length 1, length 2, angle, filled, count, spacing).
  Tab_Fleche[7]->Affecte(5, 8, 8, 0, false, 1, 0);
  Tab_Fleche[8]->Affecte(4, 6, 6, 0, false, 1, 0);
  Tab_Fleche[9]->Affecte(6, 10, 10, 30, false, 1, 0);
  Tab_Fleche[10]->Affecte(6, 10, 10, 35, true, 1, 0);
  Tab_Fleche[11]->Affecte(7, 12, 12, 25, false, 1, 0);
  Tab_Fleche[12]->Affecte(7, 12, 0, 25, true, 1, 0);
  Tab_Fleche[13]->Affecte(2, 8, 8, 135, false, 3, 4);
  Tab_Fleche[14]->Affecte(2, 8, 8, 45, false, 3, 4);
  Tab_Fleche[15]->Affecte(3, 6, 6, -45, false, 3, 3);
}

}  // namespace FactoryDefaults
