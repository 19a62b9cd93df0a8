/*
 * Deletes, clones, appends and places objects in a drawing, then checks that three records still
 * agree: the object list, the first index and count kept by a layer, and the list of selected
 * positions. Objects are numbered from 1, because slot 0 holds a reserved rectangle. A layer's
 * objects sit together as a run, and the selection stores positions, so a change in the middle of
 * the list has to renumber both. Hierarchise_Objets moves objects appended at the end into their
 * runs.
 */
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/TArrow.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

using ListTest = DrawingTest;

namespace {

// Sets the flag, the position list and the count by hand; the three must agree before a deletion
// is tried.
void Select(WDessin& d, std::initializer_list<std::int64_t> indices) {
  for (std::int64_t i : indices) {
    d.Liste_Objet[i]->isSelected = true;
    DrawingTestAccess::Liste_Selected(d).Append(i);
    DrawingTestAccess::NbSelected(d) += 1;
  }
}

// Reads from 1 because slot 0 of the selection list is not an entry.
std::vector<std::int64_t> Selection(const WDessin& d) {
  std::vector<std::int64_t> out;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) out.push_back(d.Liste_Selected[k]);
  return out;
}

}  // namespace

TEST_F(ListTest, DeletingKeepsTheSelectionOnTheSameObjects) {
  struct Case {
    std::int64_t removed;
    std::vector<std::int64_t> after;
  };
  // Objects 2, 3 and 5 of six are selected.
  const Case cases[] = {{3, {2, 4}}, {1, {1, 2, 4}}, {4, {2, 3, 4}}, {6, {2, 3, 5}}};
  // Removing 3 drops it from the selection and object 5 becomes 4, giving {2, 4}. Removing 1
  // shifts all three down, removing 4 shifts just 5, and removing 6 shifts none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    Ref<WDessin> d = NewDrawing();
    FillLayers(*d, {6});
    Select(*d, {2, 3, 5});
    d->Delete_Objet(c.removed, true);
    EXPECT_EQ(Selection(*d), c.after);
    EXPECT_EQ(d->Dim_Liste, 5);
    EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 5);
  }
}

TEST_F(ListTest, RemovingTheOnlySelectedObjectEmptiesTheSelection) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2});
  Select(*d, {2});
  d->Delete_Objet(2, true);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->Liste_Selected.LastIndex(), 0);
}

TEST_F(ListTest, LayerRunsChangeOnlyForAnObjectInARun) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 2, 1});
  // Object 3 opens the second run, which holds 3 and 4. Its count falls to 1 and the third run
  // starts at 4 instead of 5.
  d->Delete_Objet(3, true);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 2);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 1);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 4);

  // The symmetry axis is a temporary object after the runs: removing it
  // leaves the runs as they are.
  tools.Set_Tool(Tool::FromNumber(-1001));
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1});
  d->Delete_Objet(d->Dim_Liste, true);
  EXPECT_EQ(d->ObjetsHierarchises(), 4);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 4);
  // A placed object counts out of its run whatever the tool.
  d->Delete_Objet(1, true);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 1);
  EXPECT_EQ(d->ObjetsHierarchises(), 3);
}

TEST_F(ListTest, TheReservedObjectCannotBeDeletedOrCloned) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1});
  d->Delete_Objet(0, true);
  d->Clone_Objet(0, -1);
  d->Delete_Objet(7, true);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->Liste_Objet[0].as<Objet_Rect>());
}

TEST_F(ListTest, ClonesGoToTheEndOrToAnIndex) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {4});
  Select(*d, {4});
  d->Clone_Objet(4, -1);
  ASSERT_EQ(d->Dim_Liste, 5);
  EXPECT_NE(d->Liste_Objet[5].get(), d->Liste_Objet[4].get());
  EXPECT_TRUE(d->Liste_Objet[5].as<Objet_Line>());
  EXPECT_EQ(d->Liste_Objet[5]->LPointsY[0], 3);
  // The copy carries the selected flag of object 4, yet it is not entered in the selection, so
  // NbSelected stays 1.
  EXPECT_TRUE(d->Liste_Objet[5]->isSelected);
  EXPECT_EQ(d->NbSelected, 1);

  const Ref<Objet_Dessin> old2 = d->Liste_Objet[2];
  // Inserting at 2 pushes the old object 2 to index 3; the clone's first Y of 3 shows that it came
  // from object 4.
  d->Clone_Objet(4, 2);
  EXPECT_EQ(d->Dim_Liste, 6);
  EXPECT_EQ(d->Liste_Objet[2]->LPointsY[0], 3);
  EXPECT_EQ(d->Liste_Objet[3].get(), old2.get());
}

TEST_F(ListTest, ArrowsAndBoundsOfTheLastObject) {
  Ref<WDessin> d = NewDrawing();
  d->BoundRectLastObject();
  EXPECT_EQ(d->drawing.BoundRectMaxx, 0);

  Module1::Tab_Fleche[3] = Ref<TArrow>::make();
  Module1::Tab_Fleche[3]->Type = 1;
  TestSupport::Building(*d)->Add_Line(2, 3, 12, 8, ObjectStyle{.width = 1});
  auto line = d->Liste_Objet[1].as<Objet_Line>();
  // Neither 16 nor -1 puts an arrow on the line. In the later call with 3, the first flag governs
  // FlecheD and the second FlecheF.
  d->AddArrowAtLastObject(16, true, true);
  d->AddArrowAtLastObject(-1, true, true);
  EXPECT_FALSE(line->FlecheD);
  d->AddArrowAtLastObject(3, true, false);
  ASSERT_TRUE(line->FlecheD);
  EXPECT_FALSE(line->FlecheF);
  d->BoundRectLastObject();
  EXPECT_EQ(d->drawing.BoundRectMinx, 2);
  EXPECT_EQ(d->drawing.BoundRectMaxy, 8);

  TestSupport::Building(*d)->Add_Rect(0, 0, 1, 1, ObjectStyle{.width = 1});
  // The last object is now a rectangle; the call has to return without an exception, and nothing
  // more is checked.
  d->AddArrowAtLastObject(3, true, true);
}

TEST_F(ListTest, AppendedObjectsJoinTheEndOfTheirLayersRuns) {
  // Layers hold the given counts; objects of the given layers are appended,
  // then placed from the first appended index. Each object is named by its
  // (layer, order) so the expected list reads as the layers' runs.
  struct Case {
    std::vector<int> counts;
    std::vector<int> appendedLayers;
  };
  // In {2, 0, 2} the new object arrives at index 5 and moves to 3, so the last layer's run then
  // starts at 4.
  const Case cases[] = {
      {{2, 2}, {0, 0}},        // the layer before a full one
      {{2, 0, 2}, {1}},        // an empty layer between two others
      {{1, 3}, {1}},           // the last layer: nothing moves
      {{0, 0, 0}, {2, 0, 1}},  // every layer empty
      {{3, 1, 2}, {2, 0, 1, 0, 2, 1}},
      {{2, 1, 2, 1}, {2, 1, 3}},  // the layers before the first gaining one stay
  };
  for (const Case& c : cases) {
    Ref<WDessin> d = NewDrawing();
    FillLayers(*d, c.counts);
    // Taken before the additions, as Hierarchise_Objets needs the index of the first unplaced
    // object.
    const std::int64_t first = d->Dim_Liste + 1;
    // Model: each layer's run, then its appended objects in order.
    std::vector<std::vector<Objet_Dessin*>> expected(c.counts.size());
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      expected[static_cast<std::size_t>(d->Liste_Objet[i]->Num_Layer)].push_back(
          d->Liste_Objet[i].get());
    for (int L : c.appendedLayers) {
      // New lines take the active layer, so it is set first.
      d->drawing.Actif_Layer = L;
      TestSupport::Building(*d)->Add_Line(100, L, 101, L + 1, ObjectStyle{.width = 1});
      expected[static_cast<std::size_t>(L)].push_back(d->Liste_Objet[d->Dim_Liste].get());
    }
    d->Hierarchise_Objets(first);
    std::int64_t at = 1;
    for (std::size_t L = 0; L < expected.size(); ++L) {
      SCOPED_TRACE(L);
      EXPECT_EQ(d->drawing.Tab_Layers[static_cast<long>(L)]->first_object, at);
      EXPECT_EQ(d->drawing.Tab_Layers[static_cast<long>(L)]->nombre_object,
                static_cast<std::int64_t>(expected[L].size()));
      for (Objet_Dessin* o : expected[L]) EXPECT_EQ(d->Liste_Objet[at++].get(), o);
    }
    // Ending exactly at Dim_Liste shows that no object was lost or added.
    EXPECT_EQ(at - 1, d->Dim_Liste);
  }
}

TEST_F(ListTest, PlacingFromBeyondTheListChangesNothing) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 1});
  Objet_Dessin* last = d->Liste_Objet[3].get();
  d->Hierarchise_Objets(4);
  EXPECT_EQ(d->Liste_Objet[3].get(), last);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 3);
}
