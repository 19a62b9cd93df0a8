// The LTYPE table: every line type with dashes becomes a dash pattern,
// kept with its name for the entity readers.
#include <cmath>
#include <vector>

#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"

namespace DXF_Module {

void Read_DXF_LType(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_LType", [&] {
    Forget_Lookups();
    // A record without a name of its own takes the one before it.
    QString name;
    bool readNext = true;
    for (;;) {
      if (readNext) in.Read();
      readNext = true;
      if (in.LVariant1 == 0 && in.Is("LTYPE")) {
        for (;;) {
          in.Read();
          if (in.LVariant1 == 2) name = Name_Text(in.LVariant2);
          if (in.LVariant1 == 73 && in.Int() >= 2) {
            std::vector<double> elements;
            // Past the end the code reads 0: the elements end there too.
            do {
              in.Read();
              if (in.LVariant1 == 49) elements.push_back(std::fabs(in.Num()) / Coef_Pointille);
            } while (in.LVariant1 != 0);
            double sum = 0;
            for (const double e : elements) sum += e;
            // A pattern of no length draws nothing, and one beyond the
            // numbers would be written out as no number.
            if (sum > 0 && std::isfinite(sum)) {
              auto pattern = Ref<TPointille>::make();
              pattern->Affecte(elements);
              LPointille.Append(pattern);
              LType_Name.append(name);
            }
          }
          if ((in.LVariant1 == 0 && in.Is("LTYPE")) || in.Is("ENDTAB") || in.AtEnd()) break;
        }
        readNext = false;
      }
      if (in.Is("ENDTAB") || in.AtEnd()) return;
    }
  });
}

}  // namespace DXF_Module
