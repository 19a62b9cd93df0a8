// Applying a layout to a drawing's layers, with the values a file may hold,
// and the page options of a workbook as the layers window writes them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "document/DialogLayers.h"
#include "document/Layout.h"

namespace {

class LayoutApplyTest : public DrawingTest {
 protected:
  // Four layers; a layout of the given layers and active layer.
  Ref<WDessin> FourLayers(const std::vector<std::int64_t>& shown, std::int64_t active) {
    Ref<WDessin> d = NewDrawing(true);
    FillLayers(*d, {1, 1, 1, 1});
    d->drawing.Layers_Layout.clear();
    auto l = Ref<Layout>::make();
    l->Constructor();
    l->Name = "L";
    for (std::int64_t k : shown) l->Tab_Num_Layers.Append(k);
    l->Activ_Layer = active;
    d->drawing.Layers_Layout.Append(l);
    for (const Ref<Layer>& layer : d->drawing.Tab_Layers) {
      layer->Fl_Visible = true;
      layer->Fl_Actif = false;
      layer->Fl_AImprimer = true;
    }
    d->drawing.Tab_Layers[1]->Fl_Actif = true;
    d->drawing.Actif_Layer = 1;
    return d;
  }
  // "visible/active" per layer: "T*" a shown active layer.
  static std::string LayoutFlags(const WDessin& d) {
    std::string s;
    for (const Ref<Layer>& l : d.drawing.Tab_Layers) {
      s += l->Fl_Visible ? 'T' : 'F';
      if (l->Fl_Actif) s += '*';
    }
    return s;
  }
};

TEST_F(LayoutApplyTest, ALayoutShowsItsLayersAndActivatesItsLayer) {
  struct ApplyCase {
    std::vector<std::int64_t> shown;
    std::int64_t active;
    std::string flags;
    std::int64_t actif;
  };
  const ApplyCase cases[] = {
      {{0, 2}, 2, "TFT*F", 2},
      {{1}, 3, "FTFF*", 3},    // active and hidden
      {{1}, 9, "T*TFF", 0},    // a layer the drawing lacks: layer 0, shown
      {{7, -1}, 2, "FFF*F", 2},  // numbers naming no layer are skipped
      {{}, 1, "FF*FF", 1},
  };
  for (const ApplyCase& c : cases) {
    Ref<WDessin> d = FourLayers(c.shown, c.active);
    const std::int64_t steps = d->drawing.Array_UndoData.LastIndex();
    d->file.Fl_Fichiermodifie = false;
    d->Update_Activ_Layout(0);
    EXPECT_EQ(LayoutFlags(*d), c.flags) << c.active;
    EXPECT_EQ(d->drawing.Actif_Layer, c.actif);
    EXPECT_EQ(d->drawing.Activ_Layout, 0);
    EXPECT_EQ(d->drawing.Array_UndoData.LastIndex(), steps);
    EXPECT_FALSE(d->file.Fl_Fichiermodifie);
    for (const Ref<Layer>& l : d->drawing.Tab_Layers) EXPECT_TRUE(l->Fl_AImprimer);
  }
}

TEST_F(LayoutApplyTest, NoLayoutOrOnePastTheLastChangesNoLayer) {
  for (std::int64_t n : {-1, 1, 99}) {
    Ref<WDessin> d = FourLayers({0}, 0);
    d->Update_Activ_Layout(n);
    EXPECT_EQ(LayoutFlags(*d), "TT*TT") << n;
    EXPECT_EQ(d->drawing.Actif_Layer, 1);
    EXPECT_EQ(d->drawing.Activ_Layout, n);
  }
}

TEST_F(LayoutApplyTest, APositionFromAFileOutsideTheButtonsIsKeptByACommit) {
  DialogLayers layers;
  DialogLayers* saved = Module1::mDialogLayers;
  Module1::mDialogLayers = &layers;
  layers.CreateControls();
  Ref<WDessin> d = NewDrawing(false);
  d->drawing.Cahier_Position = 7;
  d->drawing.Cahier_Intitule = "Page ";
  Module1::Activ_FDessin = d.get();
  layers.Update();
  for (bool on : layers.RadioButtonPosition) EXPECT_FALSE(on);
  layers.EditField2.Text = "Seite\t";
  layers.EditField4.Text = "x//y";
  layers.Lit_Donnees();
  EXPECT_EQ(d->drawing.Cahier_Position, 7);
  EXPECT_EQ(d->drawing.Cahier_Intitule, "Seite ");
  EXPECT_EQ(d->drawing.Cahier_Intitule2, "");
  EXPECT_EQ(layers.EditField4.Text, "");
  Module1::Activ_FDessin = nullptr;
  Module1::mDialogLayers = saved;
}

}  // namespace
