// The BLOCKS section: each BLOCK ... ENDBLK becomes a block definition of
// TabBlock, its name, base point and objects in block form, kept for the
// insertions that name it; a block whose header names an outside file also
// becomes an external reference. Each entity inside a block goes to the
// block reader of its kind; the kinds without one are passed over and
// counted, but for the attribute definitions whose insertions' attributes
// are read. The objects of all blocks are bounded: a block that would pass
// the bound is left out whole, and the reading goes on.
#include <QtCore/QRegularExpression>
#include <typeinfo>

#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Texture.h"

namespace DXF_Module {

namespace {

// The header of a block: its name, base point and outside file, up to the
// code-0 pair that ends it (left current).
void Read_Header(PairReader& in, DXF_Block& block) {
  Ref<X_Ref> xref;
  do {
    in.Read();
    switch (in.LVariant1) {
      case 1:
        if (!in.LVariant2.isEmpty()) {
          xref = Ref<X_Ref>::make();
          xref->PathName = in.Text();
        }
        break;
      case 2: block.Name = in.Text(); break;
      case 10: block.xo = in.Num(); break;
      case 20: block.yo = in.Num(); break;
      default: break;
    }
  } while (in.LVariant1 != 0 && !in.AtEnd());
  if (xref) {
    xref->Name = block.Name;
    TabXRef.Append(xref);
  }
}

// The objects a block reader appended from before on taken back, with the
// curves kept beside them.
void Take_Back(DXF_Block& block, long before) {
  if (before == 0) {
    block.Ellipses.clear();
    block.Splines.clear();
  }
  for (long k = before; k < block.LObjet.Count() && before > 0; ++k) {
    const Objet_Dessin* o = block.LObjet[k].get();
    block.Ellipses.remove(o);
    block.Splines.remove(o);
  }
  block.LObjet.Redim(before - 1);
}

// A block past the bound of the objects kept for blocks: left out whole,
// its definition kept empty, so that its insertions find it and are told.
void Leave_Out(DXF_Block& block) {
  g_state.Block_Objects -= block.LObjet.Count();
  Take_Back(block, 0);
  block.Splines_Not_Converted = 0;
  block.Hatches_Not_Converted = 0;
  block.Solid_Paths_Passed_Over = 0;
  block.Left_Out = true;
  g_state.Blocks_Left_Out += 1;
}

// An attribute definition, read to the code-0 pair that ends it (left
// current): whether it shows what no insertion reads. Each insertion's
// ATTRIBs show its attributes; a constant one has none, and one that is
// hidden shows nothing.
bool Shown_Unread(PairReader& in) {
  std::int64_t flags = 0;
  bool flagsRead = false;
  do {
    in.Read();
    // The definition's own flags come first; an embedded text may follow.
    if (in.LVariant1 == 70 && !flagsRead) {
      flags = in.Int();
      flagsRead = true;
    }
  } while (in.LVariant1 != 0 && !in.AtEnd());
  return (flags & 2) != 0 && (flags & 1) == 0;
}

// The entities of a block, from the pair that ended its header up to its
// ENDBLK (or the end of the file). Those of a block left out are passed
// over pair by pair.
void Read_Entities(PairReader& in, std::int64_t index) {
  DXF_Block& block = *TabBlock[static_cast<long>(index)];
  bool readNext = false;
  for (;;) {
    if (readNext) in.Read();
    readNext = true;
    const bool end = in.Is("ENDBLK") || in.Is("ENDSEC") || in.Is("EOF");
    if (in.LVariant1 == 0 && !end && !in.Is("SEQEND") && !block.Left_Out) {
      if (const BlockReader reader = Block_Reader(in.LVariant2)) {
        const QByteArrayView kind = Kind_Name(in.LVariant2);
        const std::int64_t at = in.Pairs();
        const long before = block.LObjet.Count();
        const std::int64_t notNumbers = in.Not_Numbers();
        reader(in, index);
        if (in.Not_Numbers() > notNumbers) {
          // A value that is no number: the entity is damaged, left out.
          Take_Back(block, before);
          Count_Not_A_Number(kind);
        }
        g_state.Block_Objects += block.LObjet.Count() - before;
        if (g_state.Block_Objects > g_state.Max_Block_Objects) Leave_Out(block);
        // A reader that read nothing would be handed the same pair for ever.
        readNext = in.Pairs() == at;
      } else if (in.Is("ATTDEF")) {
        const QByteArray kind = in.LVariant2.toByteArray();
        if (Shown_Unread(in)) Count_Not_Read(kind);
        readNext = false;
      } else {
        Count_Not_Read(in.LVariant2);
      }
    }
    // A section's end or the file's ends a block that lacks its ENDBLK.
    if (in.Is("ENDBLK") || in.Is("ENDSEC") || in.Is("EOF") || in.Finished()) return;
  }
}

// The name the export gives the block of a texture's or a hatch's strokes:
// "Texture" and its number. Block names are compared without case.
bool Strokes_Block_Named(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^texture[0-9]+$"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern.match(name).hasMatch();
}

// Two block lines drawn alike: colour, width, layer and dash.
bool Strokes_Alike(const Objet_Dessin& a, const Objet_Dessin& b) {
  if (a.CLine != b.CLine || a.hexColorLine != b.hexColorLine || a.Ep_Trait != b.Ep_Trait ||
      a.Num_Layer != b.Num_Layer || a.isPointille != b.isPointille)
    return false;
  if (!a.isPointille) return true;
  return a.SPointille && b.SPointille && a.SPointille->valeurs.vec() == b.SPointille->valeurs.vec();
}

// A strokes block as the export writes it, and as another program's save
// keeps it (the same name, the same lines, the insertion kept): its lines,
// all drawn alike, become again the one texture object they were written
// from, instead of as many loose lines. Anything else in it, or lines
// drawn differently, leave the block as it is.
void Fold_Block_Strokes(DXF_Block& block) {
  const long n = block.LObjet.Count();
  if (block.Left_Out || n == 0 || !Strokes_Block_Named(block.Name)) return;
  const Objet_Dessin& first = *block.LObjet[0];
  for (long k = 0; k < n; ++k) {
    const Objet_Dessin& o = *block.LObjet[k];
    if (typeid(o) != typeid(Objet_Line) || !Strokes_Alike(o, first)) return;
  }
  auto strokes = Objet_Dessin::Make<Objet_Texture>();
  strokes->Tabx.vec().reserve(static_cast<std::size_t>(2 * n));
  strokes->Taby.vec().reserve(static_cast<std::size_t>(2 * n));
  for (long k = 0; k < n; ++k) {
    const Objet_Dessin& line = *block.LObjet[k];
    strokes->Tabx.Append(line.LPointsX[0]);
    strokes->Taby.Append(line.LPointsY[0]);
    strokes->Tabx.Append(line.LPointsX[1]);
    strokes->Taby.Append(line.LPointsY[1]);
  }
  strokes->Ep_Trait = first.Ep_Trait;
  strokes->CLine = first.CLine;
  strokes->hexColorLine = first.hexColorLine;
  strokes->Num_Layer = first.Num_Layer;
  strokes->Ech_Obj = 1;
  strokes->isPointille = first.isPointille;
  strokes->SPointille = first.SPointille;
  g_state.Block_Objects -= n - 1;
  block.LObjet.Redim(-1);
  block.LObjet.Append(strokes);
  block.Strokes_Folded = true;
}

}  // namespace

void Read_DXF_Blocks(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_Blocks", [&] {
    for (;;) {
      in.Read();
      if (in.Is("BLOCK")) {
        auto block = Ref<DXF_Block>::make();
        TabBlock.Append(block);
        const std::int64_t index = TabBlock.LastIndex();
        Read_Header(in, *block);
        Read_Entities(in, index);
        Fold_Block_Strokes(*block);
      }
      if (in.Is("ENDSEC") || in.Finished()) return;
    }
  });
  // The lookup by name is built once the blocks are all there.
  g_state.Block_Index.Forget();
  Find_Block(QString());
}

}  // namespace DXF_Module
