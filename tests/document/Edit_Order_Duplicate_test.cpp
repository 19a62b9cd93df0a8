// Sending the selection to the back or front of its layer, duplicating it
// in place and ordering the list by layer, through the window's menu
// commands; every command is followed by undo and redo, which must give
// back the states before and after.
#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "DrawingFixture.h"

namespace {

class EditOrderTest : public DrawingTest {
 protected:
  // Layers holding the given numbers of lines, with the state recorded as
  // the history's first step.
  Ref<WDessin> Drawing(const std::vector<int>& counts) {
    Ref<WDessin> d = NewDrawing();
    FillLayers(*d, counts);
    for (const Ref<Layer>& layer : d->drawing.Tab_Layers) layer->Fl_Visible = true;
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    return d;
  }

  // Selects the objects at these list indices.
  static void Select(WDessin& d, std::initializer_list<std::int64_t> indices) {
    for (std::int64_t i : indices) d.Liste_Objet[i]->isSelected = true;
    d.Update_SelectedListe();
  }

  // Each object as "layer.index" from its line, in list order.
  static std::string Order(const WDessin& d) {
    QStringList out;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      out << QString("%1.%2").arg(o.LPointsX[0]).arg(o.LPointsY[0]);
    }
    return out.join(' ').toStdString();
  }

  // Everything undo must give back: order, layers of the objects, groups,
  // the runs and the group counter.
  static std::string State(const WDessin& d) {
    QStringList out{QString::fromStdString(Order(d))};
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      QStringList groups;
      for (std::int64_t g : o.Num_Group.vec()) groups << QString::number(g);
      out << QString("L%1(%2)").arg(o.Num_Layer).arg(groups.join(','));
    }
    for (const Ref<Layer>& layer : d.drawing.Tab_Layers)
      out << QString("run %1+%2").arg(layer->first_object).arg(layer->nombre_object);
    out << QString("groups %1").arg(d.drawing.Nb_groupe);
    return out.join(' ').toStdString();
  }

  static std::vector<std::int64_t> Selection(const WDessin& d) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) out.push_back(d.Liste_Selected[i]);
    return out;
  }

  // Undo gives back before, redo gives back after.
  static void ExpectUndoRedo(WDessin& d, const std::string& before) {
    const std::string after = State(d);
    d.Lit_Undo();
    EXPECT_EQ(State(d), before);
    d.Lit_Redo();
    EXPECT_EQ(State(d), after);
  }
};

TEST_F(EditOrderTest, SendToBackAndFrontWithinARun) {
  struct Case {
    int count;
    std::initializer_list<std::int64_t> selected;
    const char* back;
    const char* front;
  };
  const Case cases[] = {
      {3, {2}, "0.1 0.0 0.2", "0.0 0.2 0.1"},
      {4, {1, 2}, "0.0 0.1 0.2 0.3", "0.2 0.3 0.0 0.1"},
      {4, {2, 4}, "0.1 0.3 0.0 0.2", "0.0 0.2 0.1 0.3"},
      {3, {1, 2, 3}, "0.0 0.1 0.2", "0.0 0.1 0.2"},
  };
  for (const Case& c : cases) {
    for (const bool back : {true, false}) {
      Ref<WDessin> d = Drawing({c.count});
      Select(*d, c.selected);
      const std::string before = State(*d);
      const long snapshots = d->drawing.Array_UndoData.Count();
      ASSERT_TRUE(d->HandleMenuItem(back ? "ActionSendToBack" : "ActionSendToFront"));
      EXPECT_EQ(Order(*d), back ? c.back : c.front) << c.front;
      EXPECT_EQ(d->NbSelected, 0);
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(d->Liste_Objet[i]->isSelected);
      EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
      ExpectUndoRedo(*d, before);
    }
  }
}

TEST_F(EditOrderTest, EachLayerReordersOnlyItsOwnRunAndHiddenLayersStay) {
  Ref<WDessin> d = Drawing({3, 2, 2});
  d->drawing.Tab_Layers[2]->Fl_Visible = false;
  d->drawing.Actif_Layer = 1;
  d->drawing.Tab_Layers[1]->Scale = 20;
  // The last of layer 0, the last of layer 1 and the first of the hidden layer 2.
  Select(*d, {3, 5, 6});
  const std::string before = State(*d);
  d->HandleMenuItem("ActionSendToBack");
  EXPECT_EQ(Order(*d), "0.2 0.0 0.1 1.1 1.0 2.0 2.1");
  const std::int64_t runs[3][2] = {{1, 3}, {4, 2}, {6, 2}};
  for (long k = 0; k < 3; ++k) {
    EXPECT_EQ(d->drawing.Tab_Layers[k]->first_object, runs[k][0]);
    EXPECT_EQ(d->drawing.Tab_Layers[k]->nombre_object, runs[k][1]);
  }
  // The hidden layer's object neither moved nor left the selection.
  EXPECT_EQ(Selection(*d), std::vector<std::int64_t>{6});
  EXPECT_TRUE(d->Liste_Objet[6]->isSelected);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 20);
  EXPECT_EQ(edit.EditField8.Text, "20");
  ExpectUndoRedo(*d, before);
}

TEST_F(EditOrderTest, SendingAnEmptySelectionStillRecordsAStep) {
  Ref<WDessin> d = Drawing({2});
  d->file.Fl_Fichiermodifie = false;
  const long snapshots = d->drawing.Array_UndoData.Count();
  d->HandleMenuItem("ActionSendToFront");
  EXPECT_EQ(Order(*d), "0.0 0.1");
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
}

TEST_F(EditOrderTest, DuplicatePutsCopiesAtTheEndOfTheirRunsAndSelectsThem) {
  // Layer 0 runs 1 to 3, layer 1 runs 4 to 9, layer 2 10 to 11.
  Ref<WDessin> d = Drawing({3, 6, 2});
  Select(*d, {5, 7, 8});
  const std::string before = State(*d);
  ASSERT_TRUE(d->HandleMenuItem("ActionDuplicate"));
  EXPECT_EQ(Order(*d), "0.0 0.1 0.2 1.0 1.1 1.2 1.3 1.4 1.5 1.1 1.3 1.4 2.0 2.1");
  EXPECT_EQ(Selection(*d), (std::vector<std::int64_t>{10, 11, 12}));
  EXPECT_FALSE(d->Liste_Objet[5]->isSelected);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 9);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 13);
  EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  // Each copy is a separate object lying over its source.
  EXPECT_NE(d->Liste_Objet[10].get(), d->Liste_Objet[5].get());
  EXPECT_EQ(d->Liste_Objet[10]->LPointsX[1], d->Liste_Objet[5]->LPointsX[1]);
  EXPECT_TRUE(d->Index_Consistent());
  ExpectUndoRedo(*d, before);
}

TEST_F(EditOrderTest, DuplicatedGroupsGetNewNumbersInTheOrderMet) {
  struct Case {
    std::vector<std::vector<std::int64_t>> groups;  // of objects 1, 2
    std::vector<std::vector<std::int64_t>> copies;  // of the copies 3, 4
    std::int64_t counter;
  };
  const Case cases[] = {
      // One group of two.
      {{{4}, {4}}, {{10}, {10}}, 10},
      // Nested: the second object is met first, so its group 6 becomes 10.
      {{{3, 6}, {6}}, {{11, 10}, {10}}, 11},
      // Ungrouped objects keep no number.
      {{{}, {5}}, {{}, {10}}, 10},
  };
  for (const Case& c : cases) {
    Ref<WDessin> d = NewDrawing();
    FillLayers(*d, {2});
    d->drawing.Nb_groupe = 9;
    for (int i = 0; i < 2; ++i) {
      Objet_Dessin& o = *d->Liste_Objet[i + 1];
      o.Num_Group = CheckedArray<std::int64_t>();
      for (std::int64_t g : c.groups[static_cast<std::size_t>(i)]) o.Num_Group.Append(g);
      o.isGrouped = !o.Num_Group.empty();
    }
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    Select(*d, {1, 2});
    const std::string before = State(*d);
    d->HandleMenuItem("ActionDuplicate");
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(d->Liste_Objet[i + 3]->Num_Group.vec(), c.copies[static_cast<std::size_t>(i)]);
      EXPECT_EQ(d->Liste_Objet[i + 1]->Num_Group.vec(), c.groups[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(d->drawing.Nb_groupe, c.counter);
    ExpectUndoRedo(*d, before);
  }
}

TEST_F(EditOrderTest, DuplicateLeavesHiddenLayersAloneAndWithoutUndoRecordsNothing) {
  Ref<WDessin> d = Drawing({2, 2});
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  Select(*d, {1, 3});
  const long snapshots = d->drawing.Array_UndoData.Count();
  d->Liste_Duplique(false);
  EXPECT_EQ(Order(*d), "0.0 0.1 0.0 1.0 1.1");
  // The copy, and the hidden layer's object, which stays selected.
  EXPECT_EQ(Selection(*d), (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);

  // Nothing selected: no copy, yet the command is one step.
  Ref<WDessin> e = Drawing({2});
  const long steps = e->drawing.Array_UndoData.Count();
  e->HandleMenuItem("ActionDuplicate");
  EXPECT_EQ(e->Dim_Liste, 2);
  EXPECT_EQ(e->drawing.Array_UndoData.Count(), steps + 1);
}

TEST_F(EditOrderTest, OrderingMovesObjectsOfNoLayerToTheActiveLayer) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2, 1, 1});
  d->drawing.Actif_Layer = 1;
  d->Liste_Objet[1]->Num_Layer = 7;
  d->Liste_Objet[4]->Num_Layer = -1;
  d->Ordonne_Liste();
  EXPECT_EQ(Order(*d), "0.1 0.0 1.0 2.0");
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 5);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->nombre_object, 0);
  EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  EXPECT_EQ(d->Liste_Objet[4]->Num_Layer, 1);
}

}  // namespace
