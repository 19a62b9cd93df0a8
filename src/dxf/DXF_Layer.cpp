// The LAYER table: each record becomes a layer of the drawing (the first one
// takes over a fresh drawing's own layer), inserted before the layers there
// were, so that the table ends in the reverse order of the file; each keeps
// its line type's name for the entity readers. The drawing then has a
// visible active layer.
#include <QtCore/QHash>
#include <limits>
#include <vector>

#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/Layout.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Pairs.h"

namespace DXF_Module {

namespace {

// One record of the table as read.
struct LayerRecord {
  QString name;
  bool named = false;
  QString lineType;
  std::int64_t colour = 7;
  // The true colour (420) where one is given, and the hexadecimal text of
  // one the table lacks.
  std::int64_t trueColour = -1;
  QString hex;
  // The colour number as the file gives it (negative: a layer that is off)
  // and the flags as reduced.
  std::int64_t colourNumber = 0;
  std::int64_t flags = 0;

  bool Hidden() const { return colourNumber < 0 || flags == 1; }
};

// Only "frozen" (1) among the flags, with the reference and use marks
// (16, 32, 64) and "locked" (4) put aside; "frozen in new viewports" (2) and
// the rest stay.
std::int64_t ReducedFlags(std::int64_t v) {
  if (v > 63) v -= 64;
  if (v > 31) v -= 32;
  if (v > 15) v -= 16;
  if (v > 3) v -= 4;
  return v;
}

}  // namespace

bool Layer_Record_Hidden(std::int64_t colourNumber, std::int64_t flags) {
  return colourNumber < 0 || ReducedFlags(flags) == 1;
}

namespace {

bool EndsRecord(const PairReader& in) {
  return (in.LVariant1 == 0 && in.Is("LAYER")) || in.Is("ENDTAB");
}

// Reads a record's pairs up to the pair that ends it (the next record,
// ENDTAB or the end of the file), which is not part of it.
LayerRecord ReadRecord(PairReader& in) {
  LayerRecord r;
  for (;;) {
    const std::int64_t cutBefore = in.LinesCut();
    in.Read();
    if (EndsRecord(in)) break;
    switch (in.LVariant1) {
      case 2:
        r.name = Name_Text(in.LVariant2);
        r.named = true;
        // Kept as cut, which the entities' names of it are too: told.
        if (in.LinesCut() > cutBefore) g_state.Layer_Names_Read_Cut += 1;
        break;
      case 6: r.lineType = Name_Text(in.LVariant2); break;
      case 62: {
        r.colourNumber = in.Int();
        // A layer that is off has its colour negated: it keeps the colour.
        const std::int64_t n = r.colourNumber;
        r.colour = Couleur_PCToMac(n < 0 && n > std::numeric_limits<std::int64_t>::min() ? -n : n);
        break;
      }
      case 70: r.flags = ReducedFlags(in.Int()); break;
      case 420: r.trueColour = in.Int() & 0xFFFFFF; break;
      default: break;
    }
    if (in.AtEnd()) break;
  }
  // The colour itself, where the file gives it, rather than the number's.
  if (r.trueColour >= 0) r.colour = True_Colour_Index(r.trueColour, r.colour, &r.hex);
  return r;
}

// The layers a table adds, gathered and then put before the drawing's own
// in one step: every record inserted at index 0 in turn would shift the
// table and the objects once per record.
class NewLayers {
 public:
  explicit NewLayers(WDessin& d) : d_(d) {
    takeOver_ = d.drawing.Tab_Layers.Count() == 1 &&
                d.drawing.Tab_Layers[0]->NameLayer.compare(Translation::dc_Layer() + "0",
                                                           Qt::CaseInsensitive) == 0;
    // A fresh drawing's layer is the first record's whatever that record's
    // name: its own name does not make a record of that name a duplicate.
    if (!takeOver_)
      for (const Ref<Layer>& layer : d.drawing.Tab_Layers)
        names_[layer->NameLayer.toCaseFolded()] += 1;
  }

  void Take(const LayerRecord& r) {
    if (!r.named) return;
    const QString own = Layer::CleanName(r.name);
    const QString name = Fl_It_is_an_XRef ? Layer::CleanName(XRef_Name + "|" + r.name) : own;
    // A reference's layer is its own even when the drawing has its bare name.
    if (names_.value(name.toCaseFolded()) > 0) return;
    Ref<Layer> layer;
    if (takeOver_) {
      // The first record takes over a fresh drawing's one layer.
      takeOver_ = false;
      layer = d_.drawing.Tab_Layers[0];
    } else {
      layer = Ref<Layer>::make();
      layer->Init(d_.file.w_Data_Prefs->echelle, QString());
      added_.push_back(layer);
    }
    layer->NameLayer = name;
    layer->Couleur = r.colour;
    layer->hexCouleur = r.hex;
    layer->Scale = DXF_Echelle;
    if (r.Hidden()) layer->Fl_Visible = false;
    layer->Fl_Color = false;
    names_[name.toCaseFolded()] += 1;
    lineTypes_.push_back(r.lineType);
  }

  // Puts the new layers before the others, last read first, with their
  // line types; the objects, the active layer and the layouts keep
  // naming the layers they named.
  void Commit() {
    if (!lineTypes_.empty()) {
      QStringList types;
      for (auto it = lineTypes_.rbegin(); it != lineTypes_.rend(); ++it) types.append(*it);
      TabLType_Layer = types + TabLType_Layer;
      lineTypes_.clear();
    }
    const auto n = static_cast<std::int64_t>(added_.size());
    if (n == 0) return;
    std::vector<Ref<Layer>> layers(added_.rbegin(), added_.rend());
    for (const Ref<Layer>& layer : d_.drawing.Tab_Layers) layers.push_back(layer);
    d_.drawing.Tab_Layers.vec() = std::move(layers);
    added_.clear();
    for (std::int64_t j = 1; j <= d_.Dim_Liste; ++j) d_.Liste_Objet[j]->Num_Layer += n;
    d_.drawing.Actif_Layer += n;
    for (const Ref<Layout>& layout : d_.drawing.Layers_Layout) {
      if (!layout) continue;
      for (std::int64_t& k : layout->Tab_Num_Layers) k += n;
      layout->Activ_Layer += n;
    }
    // The runs follow the new numbering.
    d_.Ordonne_Liste();
  }

 private:
  WDessin& d_;
  QHash<QString, int> names_;
  bool takeOver_ = false;
  std::vector<Ref<Layer>> added_;
  std::vector<QString> lineTypes_;
};

// A visible active layer: the first layer stays active when visible; else
// the first visible one after it, else the first layer, shown. A hidden
// layer is never the active one, which would show it: the fresh drawing's
// layer that the table's first record took over, now last, may be off.
void SettleActiveLayer(WDessin& d) {
  CheckedArray<Ref<Layer>>& layers = d.drawing.Tab_Layers;
  for (const Ref<Layer>& layer : layers)
    if (!layer->Fl_Visible) layer->Fl_Actif = false;
  const std::int64_t active = d.drawing.Actif_Layer;
  const bool activeShown =
      active >= 0 && active <= layers.LastIndex() && layers[static_cast<long>(active)]->Fl_Visible;
  if (layers[0]->Fl_Visible) {
    if (!activeShown) {
      layers[0]->Fl_Actif = true;
      d.drawing.Actif_Layer = 0;
    }
    return;
  }
  d.drawing.Tab_Layers[0]->Fl_Actif = false;
  for (long i = 1; i <= d.drawing.Tab_Layers.LastIndex(); ++i) {
    if (d.drawing.Tab_Layers[i]->Fl_Visible) {
      d.drawing.Tab_Layers[i]->Fl_Actif = true;
      d.drawing.Actif_Layer = i;
      return;
    }
  }
  d.drawing.Tab_Layers[0]->Fl_Actif = true;
  d.drawing.Tab_Layers[0]->Fl_Visible = true;
  d.drawing.Actif_Layer = 0;
}

}  // namespace

void Read_DXF_Layer(PairReader& in) {
  const char* origin = "DXF_Module:Read_DXF_Layer";
  WDessin* d = nullptr;
  Guarded(origin, [&] { d = &Drawing(); });
  if (!d) return;
  NewLayers table(*d);
  Guarded(origin, [&] {
    bool readNext = true;
    for (;;) {
      if (readNext) in.Read();
      readNext = true;
      if (in.LVariant1 == 0 && in.Is("LAYER")) {
        table.Take(ReadRecord(in));
        // The pair that ended the record starts the next one, or ends the
        // table.
        readNext = false;
      }
      if (in.Is("ENDTAB") || in.AtEnd()) break;
    }
  });
  // The layers taken before a failure stay.
  Guarded(origin, [&] {
    table.Commit();
    SettleActiveLayer(*d);
  });
  Forget_Lookups();
}

}  // namespace DXF_Module
