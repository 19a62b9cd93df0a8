// The HATCH dispatch: the pairs every hatch starts with, then its reader by
// pattern name, when the import reads hatches: a solid hatch by its
// boundary paths, a pattern one through the converter.
#include "document/WDessin.h"
#include "dxf/DXF_Hatch.h"
#include "dxf/DXF_Module.h"

namespace DXF_Module {

void HatchHeader::Read(PairReader& in) {
  do {
    in.Read();
    if (!text.isEmpty()) text += '\n';
    text += QByteArray::number(in.LVariant1) + '\n' + in.LVariant2.toByteArray();
    switch (in.LVariant1) {
      case 0: break;
      case 2:
        patternRead = true;
        pattern = in.LVariant2.trimmed().toByteArray();
        break;
      case 230: mirrored = in.Num() < 0; break;
      default: common.Take(in); break;
    }
  } while (in.LVariant1 != 0 && in.LVariant1 != 2 && !in.AtEnd());
}

bool HatchHeader::Solid() const {
  return pattern.size() == 5 && qstrnicmp(pattern.data(), 5, "SOLID", 5) == 0;
}

void Read_DXF_HatchSolid(PairReader& in, const HatchHeader& h);
void Read_DXF_Block_HatchSolid(PairReader& in, std::int64_t block, const HatchHeader& h);
// A pattern hatch: through the converter, or read to its end and counted.
void Read_DXF_HatchHatch(PairReader& in, const HatchHeader& h);
void Read_DXF_Block_HatchHatch(PairReader& in, std::int64_t block, const HatchHeader& h);

void Read_DXF_Hatch(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_Hatch", [&] {
    Fl_Entitie_Visible = true;
    HatchHeader h(false);
    h.Read(in);
    // Cut short before its pattern: the pair that cut it is the next
    // entity's, left current for the section to read.
    if (!h.patternRead || !h.common.Accepted("HATCH")) return;
    if (!Fl_Read_Hatch) return;
    if (!h.Solid()) return Read_DXF_HatchHatch(in, h);
    Read_DXF_HatchSolid(in, h);
  });
}

void Read_DXF_Block_Hatch(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Hatch", [&] {
    HatchHeader h(true);
    h.Read(in);
    if (!h.patternRead) return;
    if (!Fl_Read_Hatch) return;
    if (!h.Solid()) return Read_DXF_Block_HatchHatch(in, block, h);
    Read_DXF_Block_HatchSolid(in, block, h);
  });
}

}  // namespace DXF_Module
