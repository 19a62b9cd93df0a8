// The BLOCKS section: the three fixed blocks, and one block per texture
// block whose lines are the strokes where they lie in the drawing.
#include <cmath>

#include "core/TPointille.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Texture.h"

namespace DXF_Module {

// Defined with the entity writers, so this signature has to match that definition exactly or the
// program does not link.
void DXF_Write_Line(DXF_Stream& s, std::int64_t handle, const QByteArray& layer,
                    const QByteArray& weight, const QByteArray& lineType,
                    const DxfColourGroups& colour, double x1, double y1, double x2, double y2,
                    const QByteArray& owner);

namespace {

// The owner is the handle of the block's record, which DxfBlockEnd repeats; the handle is the
// BLOCK entity's own, and ENDBLK needs a different one.
void DxfBlockHead(DXF_Stream& s, const QByteArray& name, const QByteArray& handle,
                  const QByteArray& owner, bool paper) {
  s.Pair(0, "BLOCK");
  s.Pair(5, handle);
  s.Pair(330, owner);
  s.Pair(100, "AcDbEntity");
  if (paper) s.Pair(67, "1");
  s.Pair(8, "0");
  s.Pair(100, "AcDbBlockBegin");
  s.Pair(2, name);
  Write_Pairs(s, "70 0\n71 0\n10 0.0\n20 0.0\n30 0.0");
  s.Pair(3, name);
  s.Pair(1, "");
}

void DxfBlockEnd(DXF_Stream& s, const QByteArray& handle, const QByteArray& owner, bool paper) {
  s.Pair(0, "ENDBLK");
  s.Pair(5, handle);
  s.Pair(330, owner);
  s.Pair(100, "AcDbEntity");
  if (paper) s.Pair(67, "1");
  s.Pair(8, "0");
  s.Pair(100, "AcDbBlockEnd");
}

}  // namespace

void DXF_Write_Blocks(DXF_Stream& stream, WDessin& window) {
  stream.Pair(0, "SECTION");
  stream.Pair(2, "BLOCKS");
  struct Fixed {
    const char* name;
    const char* head;
    const char* end;
    const char* owner;
    bool paper;
  };
  // These handles are fixed hexadecimal texts. The owners 1F, 1B and 23 are also the records the
  // three layouts of the OBJECTS section point to, so a change here has to be made there as well.
  for (const Fixed& f : {Fixed{"*Model_Space", "20", "21", "1F", false},
                         Fixed{"*Paper_Space", "1C", "1D", "1B", true},
                         Fixed{"*Paper_Space0", "24", "25", "23", false}}) {
    DxfBlockHead(stream, f.name, f.head, f.owner, f.paper);
    DxfBlockEnd(stream, f.end, f.owner, f.paper);
  }
  nbBlock_texture = 1;
  // The list counts from 1, and its last index is Dim_Liste itself.
  for (std::int64_t j = 1; j <= window.Dim_Liste; ++j) {
    const Ref<Objet_Dessin>& o = window.Liste_Objet[j];
    const std::int64_t n = Texture_Block(o.get());
    if (n <= 0) continue;
    // The layer's frame has to be chosen before XoWritten, HautDXF and Coef_Ech are read for the
    // strokes below.
    Use_Layer_Frame(o->Num_Layer);
    // Number n ties the parts together: for n = 3 the owner is Hex_Handle_Blocks + 3 and the name
    // "Texture3", the same name the object's INSERT builds from Texture_Block.
    const QByteArray owner = Handle_Text(Hex_Handle_Blocks + n);
    const QByteArray name = "Texture" + QByteArray::number(n);
    DxfBlockHead(stream, name, Handle_Text(++Hex_Handle), owner, false);
    ++nbBlock_texture;
    const Ref<Objet_Texture> own = o.as<Objet_Texture>();
    // A texture object holds its strokes itself; another object lends its fill strokes, which take
    // their weight and colour from the strokes but their layer from the object.
    const Ref<Objet_Texture> strokes = own ? own : o->FillStrokes();
    const QByteArray lineType = own ? DxfLineType(*own) : QByteArray("CONTINUOUS");
    const QByteArray& layer = DxfLayerText(o->Num_Layer);
    const QByteArray weight = DXF_Epaisseur_Trait(strokes->Ep_Trait);
    const DxfColourGroups colour =
        DxfColour(window, o->Num_Layer, strokes->CLine, strokes->hexColorLine);
    const long last = std::min(strokes->Tabx.LastIndex(), strokes->Taby.LastIndex());
    // Points are taken in pairs, each pair a separate stroke: five points give 0-1 and 2-3, and
    // the odd last one is dropped.
    for (long k = 0; k + 1 <= last; k += 2) {
      const double x1 = XoWritten + strokes->Tabx[k] * Coef_Ech,
                   y1 = HautDXF - strokes->Taby[k] * Coef_Ech;
      const double x2 = XoWritten + strokes->Tabx[k + 1] * Coef_Ech,
                   y2 = HautDXF - strokes->Taby[k + 1] * Coef_Ech;
      // A stroke that is no finite segment is left out rather than written
      // at a wrong place.
      if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        continue;
      // The handle is drawn only here, after the finite check, so a stroke left out uses up none.
      DXF_Write_Line(stream, ++Hex_Handle, layer, weight, lineType, colour, x1, y1, x2, y2, owner);
    }
    DxfBlockEnd(stream, Handle_Text(++Hex_Handle), owner, false);
  }
  // Lets go of the last object's layer, so that its frame does not carry over into what is written
  // next.
  Use_Layer_Frame(-1);
  stream.Pair(0, "ENDSEC");
}

}  // namespace DXF_Module
