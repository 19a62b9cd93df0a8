// Grouping and ungrouping through the Action menu, each undone and redone;
// the grouping test; renumbering the groups of a drawing that was read.
#include <gtest/gtest.h>

#include <limits>

#include "DrawingFixture.h"
#include "EditStateFingerprint.h"
#include "core/Translation.h"
#include "fileformat/DocumentFile.h"
#include "support/DrawingTestAccess.h"

namespace {

class EditGroupsTest : public DrawingTest {
 protected:
  // A drawing of n lines on layer 0 (more layers when asked), with the given
  // group numbers, and the objects at the given indices selected.
  Ref<WDessin> Drawing(const std::vector<std::vector<std::int64_t>>& groups,
                       const std::vector<int>& counts = {}) {
    Ref<WDessin> d = NewDrawing();
    FillLayers(*d, counts.empty() ? std::vector<int>{static_cast<int>(groups.size())} : counts);
    for (std::size_t i = 0; i < groups.size(); ++i)
      SetGroups(*d, static_cast<std::int64_t>(i + 1), groups[i]);
    d->Reset_UndoData();
    return d;
  }
  static void SetGroups(WDessin& d, std::int64_t i, const std::vector<std::int64_t>& g) {
    Objet_Dessin& o = *d.Liste_Objet[i];
    o.Num_Group.clear();
    for (std::int64_t n : g) o.Num_Group.Append(n);
    o.isGrouped = !g.empty();
  }
  static std::vector<std::int64_t> Groups(const WDessin& d, std::int64_t i) {
    return d.Liste_Objet[i]->Num_Group.vec();
  }
  static void Select(WDessin& d, const std::vector<std::int64_t>& indices) {
    for (std::int64_t i : indices) {
      d.Liste_Objet[i]->isSelected = true;
      DrawingTestAccess::Liste_Selected(d).Append(i);
      DrawingTestAccess::NbSelected(d) += 1;
    }
  }
  // Runs the menu command and checks that it took one snapshot, and that
  // undo and redo give back the states before and after it.
  void CommandUndoRedo(WDessin& d, const QString& item) {
    const std::string before = EditStateFingerprint(d);
    const long snapshots = d.drawing.Array_UndoData.Count();
    ASSERT_TRUE(d.HandleMenuItem(item));
    EXPECT_EQ(d.drawing.Array_UndoData.Count(), snapshots + 1);
    const std::string after = EditStateFingerprint(d);
    d.Lit_Undo();
    EXPECT_EQ(EditStateFingerprint(d), before);
    d.Lit_Redo();
    EXPECT_EQ(EditStateFingerprint(d), after);
  }
};

TEST_F(EditGroupsTest, GroupingNestsANewOuterGroupAndUndoes) {
  struct Case {
    std::vector<std::vector<std::int64_t>> before;
    std::int64_t counter;
    std::vector<std::vector<std::int64_t>> after;
    std::int64_t counterAfter;
  };
  const Case cases[] = {
      {{{}, {}, {}}, 4, {{5}, {5}, {5}}, 5},
      {{{5}, {6}}, 6, {{5, 7}, {6, 7}}, 7},
      {{{5}, {5}, {}}, 7, {{5, 8}, {5, 8}, {8}}, 8},
  };
  for (const Case& c : cases) {
    Ref<WDessin> d = Drawing(c.before);
    d->drawing.Nb_groupe = c.counter;
    d->Liste_Objet[1]->isLocked = true;  // locked objects group like any other
    d->Reset_UndoData();
    std::vector<std::int64_t> all;
    for (std::size_t i = 1; i <= c.before.size(); ++i) all.push_back(static_cast<std::int64_t>(i));
    Select(*d, all);
    CommandUndoRedo(*d, "ActionGroup");
    for (std::size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(Groups(*d, static_cast<std::int64_t>(i + 1)), c.after[i]) << i;
    EXPECT_EQ(d->drawing.Nb_groupe, c.counterAfter);
    EXPECT_TRUE(d->Liste_Objet[1]->isGrouped);
  }
}

TEST_F(EditGroupsTest, GroupingRefusesWhatAddsNothingOrSpansLayers) {
  // One object; a selection already one group; objects on two layers.
  Ref<WDessin> one = Drawing({{}});
  Select(*one, {1});
  Ref<WDessin> same = Drawing({{5, 7}, {5, 7}});
  same->drawing.Nb_groupe = 7;
  Select(*same, {1, 2});
  Ref<WDessin> layers = Drawing({{}, {}}, {1, 1});
  Select(*layers, {1, 2});
  const struct {
    Ref<WDessin> d;
    int beeps;
    int messages;
  } cases[] = {{one, 0, 0}, {same, 1, 0}, {layers, 1, 1}};
  for (const auto& c : cases) {
    const std::string before = EditStateFingerprint(*c.d);
    const int beeps = ui->beeps;
    const auto messages = ui->messages.size();
    ASSERT_TRUE(c.d->HandleMenuItem("ActionGroup"));
    EXPECT_EQ(EditStateFingerprint(*c.d), before);
    EXPECT_EQ(c.d->drawing.Array_UndoData.Count(), 1);
    EXPECT_EQ(ui->beeps - beeps, c.beeps);
    EXPECT_EQ(ui->messages.size() - messages, c.messages);
  }
  EXPECT_EQ(ui->messages.last(), Translation::dc_AlertGroup());
}

TEST_F(EditGroupsTest, TheGroupingTestLooksAtTheOutermostGroups) {
  const struct {
    std::vector<std::vector<std::int64_t>> groups;
    bool answer;
  } cases[] = {
      {{{2, 9}, {9}, {4, 9}}, true},
      {{{2, 9}, {2}}, false},
      {{{9}, {}, {9}}, false},
      {{}, true},
  };
  for (const auto& c : cases) {
    Ref<WDessin> d =
        Drawing(c.groups.empty() ? std::vector<std::vector<std::int64_t>>{{}} : c.groups);
    std::vector<std::int64_t> all;
    for (std::size_t i = 1; i <= c.groups.size(); ++i) all.push_back(static_cast<std::int64_t>(i));
    Select(*d, all);
    EXPECT_EQ(d->notToDo_Group(), c.answer);
  }
  Ref<WDessin> d = Drawing({{1}});
  EXPECT_EQ(d->Group_Ayant(d->Liste_Objet[1]), -1);
  EXPECT_EQ(d->Group_Ayant(Ref<Objet_Dessin>()), -1);
}

TEST_F(EditGroupsTest, UngroupingInItsThreeModes) {
  const struct {
    bool alt;
    int answer;  // Delete all, Keep the first, Cancel
    std::vector<std::vector<std::int64_t>> after;
  } cases[] = {
      {false, -1, {{3}, {3}, {5}, {}, {}}},
      {true, 0, {{}, {}, {}, {}, {}}},
      {true, 1, {{3}, {3}, {}, {}, {}}},
  };
  for (const auto& c : cases) {
    Ref<WDessin> d = Drawing({{3, 7}, {3, 7}, {5, 7}, {7}, {}});
    d->drawing.Nb_groupe = 7;
    d->Reset_UndoData();
    Select(*d, {1, 2, 3, 4, 5});
    ui->modifiers.option = c.alt;
    if (c.answer >= 0) ui->answers.push_back(c.answer);
    CommandUndoRedo(*d, "ActionUnGroup");
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      const auto i1 = static_cast<std::int64_t>(i + 1);
      EXPECT_EQ(Groups(*d, i1), c.after[i]) << c.answer << " " << i;
      EXPECT_EQ(d->Liste_Objet[i1]->isGrouped, !c.after[i].empty());
    }
    EXPECT_EQ(d->NbSelected, 0);  // undo emptied it
    EXPECT_EQ(d->drawing.Nb_groupe, 7);
  }
  EXPECT_EQ(ui->questions.size(), 2);
  ui->modifiers.option = false;
}

TEST_F(EditGroupsTest, UngroupCancelledChangesNothing) {
  Ref<WDessin> d = Drawing({{3, 7}, {3, 7}});
  Select(*d, {1, 2});
  ui->modifiers.option = true;
  ui->answers.push_back(2);
  const std::string before = EditStateFingerprint(*d);
  ASSERT_TRUE(d->HandleMenuItem("ActionUnGroup"));
  EXPECT_EQ(EditStateFingerprint(*d), before);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
  ui->modifiers.option = false;
}

TEST_F(EditGroupsTest, RenumberingGoesLayerByLayerWhateverTheNumbers) {
  // Groups 40 and 12 on layer 0 become 1 and 2; group 40 met again on layer
  // 2 is another group; a number far beyond the counter needs no table.
  const std::int64_t huge = std::numeric_limits<std::int64_t>::max() - 5;
  Ref<WDessin> d = Drawing({{40}, {12, 40}, {40}, {huge}}, {2, 0, 2});
  d->Renum_Decompos_Groupe();
  EXPECT_EQ(Groups(*d, 1), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(Groups(*d, 2), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(Groups(*d, 3), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(Groups(*d, 4), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(d->drawing.Nb_groupe, 4);
  // A run that ends past the list is cut back to its end.
  DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[2]) = 9;
  d->Renum_Decompos_Groupe();
  EXPECT_EQ(d->drawing.Tab_Layers[2]->nombre_object, 2);
  EXPECT_EQ(Groups(*d, 1), (std::vector<std::int64_t>{5}));
}

TEST_F(EditGroupsTest, OpeningSettlesTheLayerRunsBeforeRenumbering) {
  // Read from an old file: the list is not in layer order and the runs say
  // nothing true. Object 1 (layer 1), 2 (layer 0) and 3 (layer 1) all carry
  // group 9: once ordered, the layer 0 object is a group of its own and
  // the two layer 1 objects share one.
  Ref<WDessin> d = Drawing({{9}, {9}, {9}}, {1, 2});
  d->Liste_Objet[1]->Num_Layer = 1;
  d->Liste_Objet[2]->Num_Layer = 0;
  d->Liste_Objet[3]->Num_Layer = 1;
  d->Liste_Objet[2]->LPointsX[0] = 100;
  DocumentFile::Fini_OpenFile(*d, false, 3.0);
  ASSERT_EQ(d->Liste_Objet[1]->LPointsX[0], 100);
  EXPECT_EQ(Groups(*d, 1), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(Groups(*d, 2), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(Groups(*d, 3), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(d->drawing.Nb_groupe, 2);
}

}  // namespace
