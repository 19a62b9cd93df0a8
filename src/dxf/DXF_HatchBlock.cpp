// A solid HATCH in a block definition: each usable boundary path a filled
// polygon in block form (file units, Y up), on the hatch's own layer and in
// its colour, "by layer" and "by block" kept for the insertion to resolve.
#include "dxf/DXF_Hatch.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

void Read_DXF_Block_HatchSolid(PairReader& in, std::int64_t block, const HatchHeader& h) {
  Guarded("DXF_Module:Read_DXF_Block_HatchSolid", [&] {
    DXF_Block& target = *TabBlock[static_cast<long>(block)];
    const double xSign = h.mirrored ? -1 : 1;
    // The flattening measures chords in drawing units, as in the drawing.
    const double scale = Coef_Ech > 0 ? Coef_Ech : 1;
    Read_Hatch_Paths(in, scale, target.Solid_Paths_Passed_Over, [&](HatchPath&& path) {
      auto polygon = Objet_Dessin::Make<Objet_Polygon>();
      polygon->Ep_Trait = h.common.Width();
      h.common.Colour_Block_Object(*polygon);
      polygon->CFond = polygon->CLine;
      polygon->hexColorBack = polygon->hexColorLine;
      polygon->isRempli = true;
      polygon->Ech_Obj = 1;
      const long last = static_cast<long>(path.size()) - 1;
      polygon->LPointsX.Redim(last);
      polygon->LPointsY.Redim(last);
      for (long k = 0; k <= last; ++k) {
        polygon->LPointsX[k] = xSign * path[static_cast<std::size_t>(k)].first;
        polygon->LPointsY[k] = path[static_cast<std::size_t>(k)].second;
      }
      polygon->Num_Layer = h.common.Layer();
      target.LObjet.Append(polygon);
    });
  });
}

}  // namespace DXF_Module
