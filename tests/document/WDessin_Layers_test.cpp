/*
 * Checks the text line of a layer record, then the runs in which a drawing keeps its objects. The
 * objects of a layer lie side by side in Liste_Objet, and the layer records the first index and
 * the number. Objects, layouts and Actif_Layer refer to layers by index, so adding, deleting or
 * swapping layers has to update them together. Most tests build runs of known sizes, carry out one
 * operation and compare the indexes; the bulk deletion is compared with a plain loop doing the
 * same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DrawingFixture.h"
#include "document/Layer.h"
#include "document/LayerNames.h"
#include "objects/Undo_Data.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/TestSupport.h"

// --- The layer record and its line ------------------------------------------------------

TEST(Layer, ANewLayerWritesItsElevenFields) {
  Layer l;
  l.Init(50, "Plan");
  // In order: name, scale, colour, the flags active, visible and own colour, first object, object
  // count, printable, hex colour, transparency. The hex colour is empty, hence the two tabs in a
  // row, and the first object is 1 even for an empty run.
  EXPECT_EQ(l.Fichier_Texte(), "Plan\t50\t7\t0\t1\t0\t1\t0\t1\t\t100");
  EXPECT_EQ(l.Fichier_Texte().count('\t'), 10);
}

TEST(Layer, ReadsLinesOfEveryVersion) {
  // A line of text, the version it is read as, and the fields expected from it. In the first case
  // "1 " with its trailing space reads as false, and the count 12.9 is cut to 12.
  struct Case {
    const char* line;
    double version;
    std::int64_t couleur;
    bool actif, visible, color;
    std::int64_t first, count;
    bool printable;
    std::int64_t trans;
  };
  const Case cases[] = {
      // A flag is only the exact text "1".
      {"A\t2\t5\t1 \t1\t0\t3\t12.9\t0\t&cFF0000\t40", 5.4, 5, false, true, false, 3, 12, false, 40},
      // Ten fields leave the transparency.
      {"A\t2\t5\t1\t1\t1\t3\t4\t1\t", 5.4, 5, true, true, true, 3, 4, true, 100},
      // Before version 2 the flags start at field 6 and the colour is 255.
      {"A\t2\tx\ty\tz\t1\t0\t1", 1.5, 255, true, false, true, 1, 0, true, 100},
      // Before 3.1 the run and the rest are not read.
      {"A\t2\t\t0\t1\t0\t9\t9\t0\tzz\t5", 3.0, 0, false, true, false, 1, 0, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Layer l;
    // Init supplies what a short or old line does not: first object 1, count 0, printable,
    // transparency 100. In the last case the 9s and the 0 that follow are in the line but must not
    // replace these.
    l.Init(1.0, "");
    l.Lit_Fichier(QByteArray(c.line), c.version);
    EXPECT_EQ(l.NameLayer, "A");
    EXPECT_EQ(l.Scale, 2);
    EXPECT_EQ(l.Couleur, c.couleur);
    EXPECT_EQ(l.Fl_Actif, c.actif);
    EXPECT_EQ(l.Fl_Visible, c.visible);
    EXPECT_EQ(l.Fl_Color, c.color);
    EXPECT_EQ(l.first_object, c.first);
    EXPECT_EQ(l.nombre_object, c.count);
    EXPECT_EQ(l.Fl_AImprimer, c.printable);
    EXPECT_EQ(l.Trans, c.trans);
  }
}

// The same two bytes are one letter in UTF-8 and two characters in Mac Roman, where 8E is that
// letter. Version 3.5 itself still reads as Mac Roman; the change applies above it.
TEST(Layer, NamesAreUtf8AfterVersion35AndMacRomanBefore) {
  Layer l;
  l.Lit_Fichier(QByteArray("\xC3\xA9\t1"), 5.4);
  EXPECT_EQ(l.NameLayer, QString::fromUtf8("\u00e9"));
  l.Lit_Fichier(QByteArray("\xC3\xA9\t1"), 3.5);
  EXPECT_EQ(l.NameLayer.size(), 2);
  l.Lit_Fichier(QByteArray("\x8E\t1"), 3.5);
  EXPECT_EQ(l.NameLayer, QString::fromUtf8("\u00e9"));
}

// --- Runs and layer operations ------------------------------------------------------------

using LayersTest = DrawingTest;

namespace {

// The layer and the position in its layer of each object, in list order.
std::vector<std::pair<int, int>> Order(const WDessin& d) {
  // The lines are drawn from (layer, position), so the first point is a label that stays with the
  // object wherever the list moves it.
  std::vector<std::pair<int, int>> out;
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
    out.emplace_back(static_cast<int>(d.Liste_Objet[i]->LPointsX[0]),
                     static_cast<int>(d.Liste_Objet[i]->LPointsY[0]));
  return out;
}

}  // namespace

TEST_F(LayersTest, NewLayerFindsAFreeName) {
  Ref<WDessin> d = NewDrawing();
  d->New_Layer(true, true);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->NameLayer, "Layer1");
  d->drawing.Tab_Layers[1]->NameLayer = "layer1";
  d->New_Layer(true, true);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->NameLayer, "Layer2");
  // With three layers the number tried first is 3. "LAYER3" blocks it because case is ignored, so
  // 4 is taken; the unused "Layer2" is not looked for.
  d->drawing.Tab_Layers[2]->NameLayer = "LAYER3";
  d->New_Layer(true, true);
  EXPECT_EQ(d->drawing.Tab_Layers[3]->NameLayer, "Layer4");
  EXPECT_FALSE(d->drawing.Tab_Layers[3]->Fl_Actif);

  Ref<WDessin> pdf = NewDrawing(false);
  pdf->pdf.fl_AnnotatePDF = true;
  pdf->New_Layer(true, true);
  pdf->New_Layer(true, true);
  pdf->New_Layer(true, true);
  // Pages are numbered from 1, so the layer at index 3 is page 4.
  EXPECT_EQ(pdf->drawing.Tab_Layers[3]->NameLayer, "Page 4");
}

TEST_F(LayersTest, ANewLayerStartsAfterTheObjects) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 1});
  d->New_Layer(true, true);
  // The three objects fill indexes 1 to 3. An empty layer still needs a valid start, the place
  // where its first object would go.
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 4);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->nombre_object, 0);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 3);
}

TEST_F(LayersTest, OrdonneListeGroupsByLayerStably) {
  Ref<WDessin> d = NewDrawing();
  d->New_Layer(false, true);
  d->New_Layer(false, true);
  // The object at position i goes to layer layers[i], with i as its y. Layer 0 thus collects 1 and
  // 3, layer 1 collects 0 and 2, each in the order of adding. Runs of 2, 2 and 1 start at 1, 3 and
  // 5.
  const int layers[] = {1, 0, 1, 0, 2};
  for (int i = 0; i < 5; ++i) {
    d->drawing.Actif_Layer = layers[i];
    TestSupport::Building(*d)->Add_Line(layers[i], i, 0, 0, ObjectStyle{.width = 1});
  }
  d->Ordonne_Liste();
  EXPECT_EQ(Order(*d), (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 0}, {1, 2}, {2, 4}}));
  EXPECT_EQ(d->drawing.Tab_Layers[0]->first_object, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 5);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 2);
  EXPECT_EQ(d->ObjetsHierarchises(), 5);
}

TEST_F(LayersTest, AnObjectOfNoLayerJoinsTheActiveLayer) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2});
  // No layer 7 exists. An object that fell into no run would be lost in the regrouping, so it goes
  // to the active layer, which counts 2 again.
  d->Liste_Objet[1]->Num_Layer = 7;
  d->Ordonne_Liste();
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 2);
  EXPECT_TRUE(d->Liste_Objet[2]);
}

TEST_F(LayersTest, HierarchiseObjetsPlacesAppendedObjectsAtTheEndOfTheirRuns) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 2});
  TestSupport::Building(*d)->Add_Line(9, 0, 0, 0, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(9, 1, 0, 0, ObjectStyle{.width = 1});
  // Counts the objects inside runs: the four placed ones, not the two just added.
  EXPECT_EQ(d->ObjetsHierarchises(), 4);
  // Places the objects from index 5 on. Both belong to layer 0, whose run ends at 2, so they land
  // at 3 and 4 and layer 1 moves from 3 to 5.
  d->Hierarchise_Objets(5);
  EXPECT_EQ(Order(*d),
            (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {9, 0}, {9, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 4);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 5);
  // A start beyond the end of the list has nothing to place and must change nothing.
  d->Hierarchise_Objets(d->Dim_Liste + 1);
  EXPECT_EQ(d->ObjetsHierarchises(), 6);
}

TEST_F(LayersTest, UpdateTabLayersMovesTheNewSelectionIntoTheActiveRun) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {3, 2, 4});
  const auto snapshots = d->drawing.Array_UndoData.Count();
  TestSupport::Building(*d)->Add_Line(9, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  TestSupport::Building(*d)->Add_Line(9, 1, 5, 5, ObjectStyle{.width = 1, .selected = true});
  // The nine objects fill runs of 3, 2 and 4, and the new lines stand at 10 and 11. They move to 4
  // and 5, behind the run of layer 0, and the later runs shift by two: 4 becomes 6 and 6 becomes
  // 8. The selection has to follow, since it holds list indexes.
  d->Update_Tab_Layers(true);
  EXPECT_EQ(d->Liste_Selected[1], 4);
  EXPECT_EQ(d->Liste_Selected[2], 5);
  EXPECT_EQ(d->Liste_Objet[4]->LPointsX[0], 9);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 5);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 6);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 8);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  // An index outside the list answers layer 0 instead of failing.
  EXPECT_EQ(d->Object_LayerNumber(0), 0);
  EXPECT_EQ(d->Object_LayerNumber(d->Dim_Liste + 1), 0);
}

TEST_F(LayersTest, DeleteLayerRemovesItsRunAndRenumbers) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {3, 2, 4});
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  d->drawing.Tab_Layers[2]->Fl_Actif = true;
  d->drawing.Actif_Layer = 2;
  auto layout = Ref<Layout>::make();
  layout->Tab_Num_Layers = CheckedArray<std::int64_t>{0, 1, 2};
  layout->Activ_Layer = 1;
  d->drawing.Layers_Layout.Append(layout);
  const auto snapshots = d->drawing.Array_UndoData.Count();

  // Objects 4 and 5 go, leaving 7. The old layer 2 becomes layer 1 and its run starts at 4 instead
  // of 6. The layout loses its entry 1, and its entry 2 is renumbered to 1.
  EXPECT_TRUE(d->Delete_Layer(1, true));
  EXPECT_EQ(d->Dim_Liste, 7);
  for (std::int64_t i = 4; i <= 7; ++i) EXPECT_EQ(d->Liste_Objet[i]->Num_Layer, 1);
  EXPECT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 4);
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  EXPECT_EQ(layout->Tab_Num_Layers.vec(), (std::vector<std::int64_t>{0, 1}));
  // The layout's active layer was the deleted one, so it falls back to 0.
  EXPECT_EQ(layout->Activ_Layer, 0);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);

  // Index 1 is now the active layer, which cannot be deleted: two beeps, false, and both layers
  // remain.
  EXPECT_FALSE(d->Delete_Layer(1, false));
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(d->drawing.Tab_Layers.Count(), 2);
}

TEST_F(LayersTest, DeletedObjectsLeaveTheSelection) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1, 2, 1});
  // Object 3 lies in the layer to be deleted, with object 2. It leaves the selection, and object
  // 4, now second in the list, must be renumbered there to 2.
  for (std::int64_t i : {1, 3, 4}) {
    d->Liste_Objet[i]->isSelected = true;
    DrawingTestAccess::Liste_Selected(*d).Append(i);
  }
  DrawingTestAccess::NbSelected(*d) = 3;
  d->Delete_Layer(1, false);
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->Liste_Selected[1], 1);
  EXPECT_EQ(d->Liste_Selected[2], 2);
}

TEST_F(LayersTest, DeleteLayersWithoutObjectMovesTheActiveFlag) {
  Ref<WDessin> d = NewDrawing();
  // The only layer stays although it is empty; the refusal returns 0 and beeps twice.
  EXPECT_EQ(d->Delete_Layers_Without_Object(), 0);
  EXPECT_EQ(ui->beeps, 2);

  FillLayers(*d, {1, 0, 2});
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Actif = true;
  d->drawing.Actif_Layer = 1;
  EXPECT_EQ(d->Delete_Layers_Without_Object(), 1);
  // The flag goes up from the empty layer 1 to layer 2, which is index 1 once the empty one is
  // gone.
  EXPECT_EQ(d->drawing.Actif_Layer, 1);
  EXPECT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Actif);
}

namespace {

// Layers of the given object counts, their lines added in one run; layer
// `active` active; one layout per entry of `layouts` showing those layers,
// its active layer the first of them (or -1 when none).
void LayersOf(WDessin& d, const std::vector<int>& counts, std::int64_t active,
              const std::vector<std::vector<std::int64_t>>& layouts = {}) {
  LayerNames names(d);
  while (d.drawing.Tab_Layers.Count() < static_cast<long>(counts.size()))
    Layers::Append_New(d, names);
  {
    TestSupport::Building b(d);
    for (std::size_t k = 0; k < counts.size(); ++k) {
      d.drawing.Tab_Layers[static_cast<long>(k)]->NameLayer = QString("L%1").arg(k);
      for (int i = 0; i < counts[k]; ++i) {
        b->Add_Line(static_cast<double>(k), i, static_cast<double>(k) + 1, i + 1, ObjectStyle{});
        // An added object belongs to the active layer, so its layer is written in by hand before
        // Ordonne_Liste computes the runs from these numbers.
        b->Liste_Objet[b->Dim_Liste]->Num_Layer = static_cast<std::int64_t>(k);
      }
    }
  }
  d.Ordonne_Liste();
  for (const Ref<Layer>& l : d.drawing.Tab_Layers) l->Fl_Actif = false;
  d.drawing.Tab_Layers[static_cast<long>(active)]->Fl_Actif = true;
  d.drawing.Actif_Layer = active;
  for (const auto& shown : layouts) {
    auto layout = Ref<Layout>::make();
    // The numbers are stored unchecked, so a case can list layers that do not exist, such as 7 or
    // -1.
    layout->Tab_Num_Layers.vec() = shown;
    layout->Activ_Layer = shown.empty() ? -1 : shown.front();
    d.drawing.Layers_Layout.Append(layout);
  }
}

// The empty layers deleted one by one from the last down, the active flag
// handed on first, as the operation is defined.
std::int64_t DeletedOneByOne(WDessin& d) {
  std::int64_t deleted = 0;
  // Going down keeps the indexes still to be visited valid after a deletion. An active layer hands
  // its flag to the one above or, when it is the last, to layer 0. A sole remaining layer has
  // nobody to hand it to, so Delete_Layer refuses and it is not counted. With three empty layers
  // and 1 active: 2 goes, 1 hands on to 0 and goes, 0 stays, and the result is 2.
  for (long i = d.drawing.Tab_Layers.LastIndex(); i >= 0; --i) {
    if (d.drawing.Tab_Layers[i]->nombre_object != 0) continue;
    if (i == d.drawing.Actif_Layer) {
      if (i < d.drawing.Tab_Layers.LastIndex()) {
        d.drawing.Tab_Layers[i]->Fl_Actif = false;
        d.drawing.Actif_Layer = i + 1;
        d.drawing.Tab_Layers[i + 1]->Fl_Actif = true;
      } else if (i >= 1) {
        d.drawing.Tab_Layers[i]->Fl_Actif = false;
        d.drawing.Actif_Layer = 0;
        d.drawing.Tab_Layers[0]->Fl_Actif = true;
      }
    }
    if (d.Delete_Layer(i, false)) ++deleted;
  }
  return deleted;
}

// What the layers, the objects and the layouts say, as text.
QString LayersState(const WDessin& d) {
  // One string holds the whole state, so a single comparison covers it and a failure prints both
  // sides. An active layer L0 with three objects reads "L0*:1+3".
  QString s = QString("active %1;").arg(d.drawing.Actif_Layer);
  for (const Ref<Layer>& l : d.drawing.Tab_Layers)
    s += QString(" %1%2:%3+%4")
             .arg(l->NameLayer, l->Fl_Actif ? "*" : "")
             .arg(l->first_object)
             .arg(l->nombre_object);
  s += "; objects";
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
    s += QString(" %1").arg(d.Liste_Objet[i]->Num_Layer);
  for (const Ref<Layout>& layout : d.drawing.Layers_Layout) {
    s += QString("; layout %1:").arg(layout->Activ_Layer);
    for (const std::int64_t k : layout->Tab_Num_Layers) s += QString(" %1").arg(k);
  }
  return s;
}

}  // namespace

TEST_F(LayersTest, EmptyLayersGoInOnePassAsOneByOne) {
  struct Case {
    std::vector<int> counts;
    std::int64_t active;
    std::vector<std::vector<std::int64_t>> layouts;
  };
  const Case cases[] = {
      {{0}, 0, {}},                      // the only layer stays, with two beeps
      {{1, 0, 2}, 1, {{0, 1, 2}, {1}}},  // the active one hands on to the next up
      {{2, 1, 0}, 2, {{2, 0}}},          // the last one active: layer 0 takes it
      {{0, 0, 3, 0, 1, 0}, 0, {{0, 3, 5, 4}, {5}, {}}},
      {{0, 0, 0}, 1, {{0, 1, 2, 7, -1}}},  // all empty: layer 0 stays active
      {{0, 4, 0, 0, 2, 0, 0, 1}, 5, {{7, 6, 5}, {2, 3}}},
      {{3, 1, 2}, 1, {{0, 2}}},  // nothing to delete
  };
  for (const Case& c : cases) {
    // Two equal drawings: one goes through the loop and serves as the reference, the other through
    // the single pass. The beep counter is common to both, so it is reset before each run.
    const Ref<WDessin> one = NewDrawing(), all = NewDrawing();
    LayersOf(*one, c.counts, c.active, c.layouts);
    LayersOf(*all, c.counts, c.active, c.layouts);
    ui->beeps = 0;
    const std::int64_t expected = DeletedOneByOne(*one);
    const int beeps = ui->beeps;
    ui->beeps = 0;
    EXPECT_EQ(all->Delete_Layers_Without_Object(), expected) << LayersState(*one).toStdString();
    EXPECT_EQ(LayersState(*all), LayersState(*one));
    EXPECT_EQ(ui->beeps, beeps) << LayersState(*one).toStdString();
    EXPECT_TRUE(all->Index_Consistent());
  }
}

// Many unused layers among the used ones (a DXF file's table often names
// far more layers than its entities use) go in one pass: four times the
// layers and objects take four times the work, not the sixteen of
// renumbering every later object at each layer.
TEST_F(LayersTest, DeletingTheEmptyLayersTakesWorkLinearInTheDrawing) {
  auto work = [&](int layers) {
    std::vector<int> counts(static_cast<std::size_t>(layers));
    // Every second layer is empty and the others have 10 objects: 1000 layers give 5000 objects
    // and 500 deletions. Layer 0 is active and in use, so the flag never has to move.
    for (int k = 0; k < layers; ++k) counts[static_cast<std::size_t>(k)] = k % 2 ? 0 : 10;
    const Ref<WDessin> d = NewDrawing();
    LayersOf(*d, counts, 0);
    std::int64_t deleted = 0;
    // Only the deletion runs inside WorkOf; building the drawing would otherwise add to the count.
    const std::int64_t steps =
        TestSupport::WorkOf([&] { deleted = d->Delete_Layers_Without_Object(); });
    EXPECT_EQ(deleted, layers / 2);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(1000, work));
}

TEST_F(LayersTest, ChangeNumLayerSwapsObjectsAndLayouts) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1, 1, 1});
  auto layout = Ref<Layout>::make();
  layout->Tab_Num_Layers = CheckedArray<std::int64_t>{0, 1};
  layout->Activ_Layer = 1;
  d->drawing.Layers_Layout.Append(layout);
  // The numbers are exchanged both ways, while the objects keep their places in the list. The
  // layout shows layers 0 and 1, so its 1 becomes 2, and its active layer changes with it.
  d->ChangeNumLayer(1, 2);
  EXPECT_EQ(d->Liste_Objet[2]->Num_Layer, 2);
  EXPECT_EQ(d->Liste_Objet[3]->Num_Layer, 1);
  EXPECT_EQ(layout->Tab_Num_Layers.vec(), (std::vector<std::int64_t>{0, 2}));
  EXPECT_EQ(layout->Activ_Layer, 2);
}
