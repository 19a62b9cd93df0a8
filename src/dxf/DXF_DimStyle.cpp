// The DIMSTYLE table: each record's name and, by group code, its numbers,
// for the dimensions drawn from their points.
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"

namespace DXF_Module {

void Read_DXF_DimStyle(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_DimStyle", [&] {
    auto starts = [&] { return in.LVariant1 == 0 && in.Is("DIMSTYLE"); };
    auto ends = [&] { return in.Is("ENDTAB") || in.AtEnd(); };
    bool readNext = true;
    for (;;) {
      if (readNext) {
        do in.Read();
        while (!starts() && !ends());
      }
      readNext = true;
      if (starts()) {
        auto style = Ref<DIMSTYLE>::make();
        do {
          in.Read();
          if (in.LVariant1 == 2) {
            style->Name = in.Text();
          } else if (!in.Is("DIMSTYLE") && !in.Is("ENDTAB") && in.LVariant1 >= 0 &&
                     in.LVariant1 <= DIMSTYLE::LastCode) {
            style->Table[static_cast<long>(in.LVariant1)] = in.Num();
          }
        } while (!starts() && !ends());
        TabDimStyle.Append(style);
        // The pair that ended the record may start the next one.
        readNext = false;
      }
      if (ends()) return;
    }
  });
}

const DIMSTYLE* Find_DimStyle(const QString& name) {
  return g_state.DimStyle_Index.Find(TabDimStyle, name);
}

}  // namespace DXF_Module
