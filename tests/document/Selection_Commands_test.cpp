// The selection commands: select all, select joined lines, select special,
// the kind and point queries, deselection by layer, and the indices from
// files and scripts that name nothing.
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "app/AppDialogs.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Texture.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

namespace {

// Runs the selection commands on small drawings whose object numbers are known in advance, and
// compares the resulting list, order included, with the expected numbers. SetUp opens a drawing
// and makes it the active one; AddLine, FillLayers and Group then fill it, and Selection copies
// the list out for comparison. Some tests write broken indices or layer numbers straight into the
// drawing and count the messages in ui, because a bad index must be passed over quietly or
// reported once, depending on the command.
class SelectionCommands : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    attributes.Event_Opening();
    d = NewDrawing();
    // A plain pointer to the drawing that d holds, so it has to be set again if d is ever given
    // another drawing.
    Module1::Activ_FDessin = d.get();
    tools.Set_Tool(Tool::FromNumber(0));
  }

  // Returns the length of the list, which is the new line's number as long as filing it leaves it
  // last. The tests keep to that by filling the layers in their order.
  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  // Replaces the whole list of group numbers by the single number g, so the members end up in one
  // group without nesting.
  void Group(std::initializer_list<std::int64_t> members, std::int64_t g) {
    for (std::int64_t i : members) {
      d->Liste_Objet[i]->isGrouped = true;
      d->Liste_Objet[i]->Num_Group = CheckedArray<std::int64_t>{g};
    }
  }

  // Entries run from 1 to NbSelected and slot 0 is skipped. The order is kept, so the comparisons
  // below also check the order in which objects were taken.
  std::vector<std::int64_t> Selection() const {
    std::vector<std::int64_t> s;
    for (std::int64_t i = 1; i <= d->NbSelected; ++i) s.push_back(d->Liste_Selected[i]);
    return s;
  }

  // Every flag set is listed, and every listed object is flagged.
  void ExpectFlagsMatchList() const {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      const auto s = Selection();
      const bool listed = std::find(s.begin(), s.end(), i) != s.end();
      EXPECT_EQ(d->Liste_Objet[i]->isSelected, listed) << "object " << i;
    }
  }

  Ref<WDessin> d;
};

TEST_F(SelectionCommands, SelectAllTakesTheReachedLayersInOrder) {
  FillLayers(*d, {3, 2});
  d->drawing.Tab_Layers[0]->Fl_Actif = true;
  d->drawing.Tab_Layers[1]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Visible = true;
  struct Case {
    bool allVisible;
    std::vector<std::int64_t> expected;
  };
  // Objects 1 to 3 are on the active layer, 4 and 5 on a visible one that is not active. The
  // second layer is reached once Fl_SelectWALayers is set.
  for (const Case& c : {Case{false, {1, 2, 3}}, Case{true, {1, 2, 3, 4, 5}}}) {
    d->drawing.Fl_SelectWALayers = c.allVisible;
    EXPECT_TRUE(d->HandleMenuItem("EditSelectAll"));
    EXPECT_EQ(Selection(), c.expected);
    // The label reads position/total; the part after the slash must be the size of the selection.
    EXPECT_EQ(edit.Label16.Text.section('/', 1), QString::number(c.expected.size()));
  }
  // A second run gives the same list, not a doubled one.
  d->Select_All();
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(SelectionCommands, RebuiltSelectionLeavesNoFlagOnUnreachedObjects) {
  FillLayers(*d, {2, 1});
  d->drawing.Tab_Layers[1]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  // Selected before its layer is searched, so the list and the object's own flag could part
  // company: Select_All has to clear the flag too, not just leave the object out of the new list.
  d->Selectionne_Objet(3, false);  // an ungrouped object of a hidden layer
  d->Select_All();
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{1, 2}));
  ExpectFlagsMatchList();
}

TEST_F(SelectionCommands, RedrawSelectedRepaintsATextEditedInPlace) {
  AddLine(0, 0, 10, 10);
  HeadlessDrawingView& view = Headless(d->view());
  for (const std::int64_t edited : {0, 1}) {
    d->gesture.NumStringEdit = edited;
    const int canvas = view.refreshes, editor = view.editField1Refreshes;
    d->Redraw_Selected();
    // The canvas is repainted in both rounds, the edit field just when NumStringEdit names a text.
    EXPECT_EQ(view.refreshes, canvas + 1);
    EXPECT_EQ(view.editField1Refreshes, editor + edited);
  }
  d->gesture.NumStringEdit = 0;
}

TEST_F(SelectionCommands, JoinedLinesFollowAClosedOutline) {
  const std::int64_t a = AddLine(0, 0, 100, 0);
  AddLine(100, 0, 100, 100);
  AddLine(0, 100, 100, 100);
  AddLine(0, 100, 0, 0);
  AddLine(0, 0, 50, 50);                  // a diagonal from a corner the walk passes first
  d->Liste_Objet[5]->LPointsX[0] = 1e-9;  // ... not exactly at it
  d->Selectionne_Objet(a, true);
  EXPECT_TRUE(d->HandleMenuItem("ActionSelectjoinedlines"));
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{1, 4, 3, 2}));
  EXPECT_EQ(d->gesture.Num_Displayed, 4);
  EXPECT_EQ(edit.Label16.Text, "4/4");
}

TEST_F(SelectionCommands, JoinedLinesOpenChainFromBothEnds) {
  AddLine(-50, 0, 0, 0);
  const std::int64_t middle = AddLine(0, 0, 100, 0);
  AddLine(100, 0, 150, 0);
  d->Selectionne_Objet(middle, true);
  d->DoSelect_Joined_Lines();
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{2, 1, 3}));
}

TEST_F(SelectionCommands, JoinedLinesRefusedWithoutOneLine) {
  AddLine(0, 0, 100, 0);
  AddLine(100, 0, 100, 100);
  TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  // Nothing selected, two lines, and a rectangle: each must give the one message and leave the
  // selection as it was.
  for (const std::vector<std::int64_t>& selected :
       {std::vector<std::int64_t>{}, std::vector<std::int64_t>{1, 2},
        std::vector<std::int64_t>{3}}) {
    d->Deselect_All(false);
    for (std::int64_t i : selected) d->Selectionne_Objet(i, true);
    ui->messages.clear();
    d->DoSelect_Joined_Lines();
    EXPECT_EQ(ui->messages, QStringList{"Only with a line."});
    EXPECT_EQ(Selection(), selected);
  }
}

TEST_F(SelectionCommands, SelectSpecialByKindGroupAndLayer) {
  FillLayers(*d, {0, 0});
  d->drawing.Actif_Layer = 0;
  AddLine(0, 0, 10, 0);                                                        // 1: a line
  TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10, ObjectStyle{.width = 1});  // 2: a rectangle
  d->Hierarchise_Objets(d->Dim_Liste);
  AddLine(0, 20, 10, 20);  // 3, 4: a group
  AddLine(0, 30, 10, 30);
  Group({3, 4}, 9);
  d->drawing.Actif_Layer = 1;
  AddLine(0, 40, 10, 40);  // 5: a line on another visible layer
  d->drawing.Actif_Layer = 0;
  d->drawing.Tab_Layers[0]->Fl_Actif = true;
  d->drawing.Tab_Layers[1]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Visible = true;

  struct Case {
    bool lines, group, attractionAllLayers;
    std::vector<std::int64_t> expected;
  };
  const Case cases[] = {
      {true, false, false, {1}},
      {true, false, true, {1, 5}},
      {false, true, false, {3, 4}},
      {true, true, true, {1, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    d->Deselect_All(false);
    d->gesture.SelectSpecial_Criteria = SelectSpecialCriteria{};
    d->gesture.SelectSpecial_Criteria.Line = c.lines;
    d->gesture.SelectSpecial_Criteria.Group = c.group;
    d->drawing.Fl_AttirWALayers = c.attractionAllLayers;
    d->DoSelectSpecial();
    EXPECT_EQ(Selection(), c.expected);
    EXPECT_FALSE(d->Awaits(PointWait::Pick));
  }

  // A group with a member the search does not reach is not taken at all.
  d->Liste_Objet[5]->isGrouped = true;
  d->Liste_Objet[5]->Num_Group = CheckedArray<std::int64_t>{9};
  d->Deselect_All(false);
  d->drawing.Fl_AttirWALayers = false;
  d->gesture.SelectSpecial_Criteria.Group = true;
  d->DoSelectSpecial();
  // Line is still set from the last case, so object 1 is found. Group 9 now has object 5 on a
  // layer that is not searched, so 3 and 4 stay out as well.
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{1});
}

TEST_F(SelectionCommands, SelectSpecialCriteria) {
  const std::int64_t line = AddLine(0, 0, 10, 0);
  // A reference into the gesture, so each change to c is seen by the next OKSelectSpecial.
  SelectSpecialCriteria& c = d->gesture.SelectSpecial_Criteria;
  c.Line = true;
  c.PenSizeOn = true;
  c.PenSize = "0.5";
  d->Liste_Objet[line]->Ep_Trait = 0.5;
  EXPECT_TRUE(d->OKSelectSpecial(line));
  d->Liste_Objet[line]->Ep_Trait = 0.50001;
  EXPECT_FALSE(d->OKSelectSpecial(line));
  c.PenSizeOn = false;
  c.BackColorOn = true;  // an unfilled object never passes
  // The colour asked for is the object's own, so the refusal can come only from its not being
  // filled.
  c.FColor = d->Liste_Objet[line]->CFond;
  EXPECT_FALSE(d->OKSelectSpecial(line));
  c.BackColorOn = false;
  c.ZeroLengthOn = true;  // one side of zero length is not enough
  // The line runs from (0, 0) to (10, 0): its height is 0 but its width is 10. Moving the second
  // point to x = 0 makes both 0, and Min_Max brings the bounds up to date.
  EXPECT_FALSE(d->OKSelectSpecial(line));
  d->Liste_Objet[line]->LPointsX[1] = 0;
  d->Liste_Objet[line]->Min_Max();
  EXPECT_TRUE(d->OKSelectSpecial(line));

  const Ref<Objet_Picture> picture = Objet_Dessin::Make<Objet_Picture>();
  DrawingTestAccess::Liste_Objet(*d).Append(picture);
  // The count has to grow with the list, as the picture is appended directly and no builder does
  // it.
  DrawingTestAccess::Dim_Liste(*d) += 1;
  c = SelectSpecialCriteria{};
  c.Line = c.Rect = c.RRect = c.Oval = c.Polygon = c.Text = c.Texture = c.Arc = c.Spline = true;
  EXPECT_FALSE(d->OKSelectSpecial(d->Dim_Liste));
}

TEST_F(SelectionCommands, KindTags) {
  struct Case {
    Ref<Objet_Dessin> object;
    const char* tag;
  };
  const Case cases[] = {
      {Objet_Dessin::Make<Objet_ComposedLine>(), "O_Line"},
      {Objet_Dessin::Make<Objet_Bezier>(), "O_Polygon"},
      {Objet_Dessin::Make<Objet_Texture>(), "O_Texture"},
      {Objet_Dessin::Make<Objet_Picture>(), "O_Picture"},
  };
  for (const Case& c : cases) EXPECT_EQ(d->Return_Type_Objet(c.object), c.tag);
  // Slot 0 holds the marquee rectangle, so 0 is a valid index here. The explicit type selects the
  // overload that takes an index rather than an object.
  EXPECT_EQ(d->Return_Type_Objet(std::int64_t{0}), "O_Rect");
  // Indices that name nothing answer the failure value, without a report.
  const int messages = ui->messages.size();
  EXPECT_EQ(d->Return_Type_Objet(std::int64_t{5}), "");
  EXPECT_EQ(d->Return_Type_Objet(std::int64_t{-1}), "");
  EXPECT_EQ(ui->messages.size(), messages);
}

TEST_F(SelectionCommands, PointQueries) {
  const std::int64_t line = AddLine(2834.6456692913384, 0, 0, 10);
  d->Liste_Objet[line]->Ech_Obj = 1;
  struct Case {
    double unit, expected;
  };
  // -1 and 0 return the coordinate as stored. The result for -3 is 1/72 of it, and for -2 and -5
  // it is 1/864, a further twelfth. The positive unit 1000 gives 1000.
  for (const Case& c :
       {Case{1000, 1000}, Case{-2, 3.280839895013123}, Case{-5, 3.280839895013123},
        Case{-3, 39.37007874015748}, Case{-1, 2834.6456692913384}, Case{0, 2834.6456692913384}})
    EXPECT_NEAR(d->XValueObjet_Point(line, 0, c.unit), c.expected, 1e-9) << c.unit;
  // A line has points 0 and 1, so point 2 names nothing and the answer is -1. The calls below get
  // the same value for an object past the end, for a line's surface and for object 0.
  EXPECT_EQ(d->XValueObjet_Point(line, 2, 1), -1);
  EXPECT_EQ(d->YValueObjet_Point(line + 1, 0, 1), -1);
  EXPECT_EQ(d->Return_Surface_Object(line, 1), -1);
  EXPECT_EQ(d->Return_Surface_Object(0, 1), -1);
}

TEST_F(SelectionCommands, LineInSelectionAndSelectionFrom) {
  TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  AddLine(0, 0, 10, 0);
  AddLine(0, 5, 10, 5);
  d->Selectionne_Objet_From(1, -1);  // every ungrouped object
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{1, 2, 3}));
  // The search starts at the given selection entry and goes on to the next line: entry 1 is the
  // rectangle, so the answer is 2. From 4, past the end, it is 0.
  EXPECT_EQ(d->LineInSelection(1), 2);
  EXPECT_EQ(d->LineInSelection(3), 3);
  EXPECT_EQ(d->LineInSelection(4), 0);
  d->Selectionne_Objet_From(1, -1);  // already selected: listed once
  EXPECT_EQ(d->NbSelected, 3);
}

TEST_F(SelectionCommands, DeselectOnLayerKeepsOneLayerAndEndsWhenRemovalFails) {
  FillLayers(*d, {2, 2});
  Group({2, 3}, 4);  // a group across both layers
  for (std::int64_t i = 1; i <= 4; ++i) d->Selectionne_Objet(i, false);
  d->Deselect_Object_OnLayer(0);
  // Objects 3 and 4 are on the other layer and go. Removing 3 takes its group with it, so 2 goes
  // too although it is on the layer that is kept.
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{1});

  // A selection entry naming no object makes the group's removal fail:
  // the walk reports it once and stops instead of trying forever.
  d->Selectionne_Objet(3, false);
  DrawingTestAccess::Liste_Selected(*d).Append(99);
  DrawingTestAccess::NbSelected(*d) += 1;
  ui->messages.clear();
  d->Deselect_Object_OnLayer(0);
  EXPECT_EQ(ui->messages.size(), 1);
}

TEST_F(SelectionCommands, HiddenLayersLeaveTheSelection) {
  FillLayers(*d, {1, 1});
  Group({1, 2}, 3);
  d->Selectionne_Objet(1, false);
  d->Selectionne_Objet(2, false);
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  d->DeselectionneOnLayerInvisible();
  // Object 1 stays although its group partner on the hidden layer has gone, unlike in
  // Deselect_Object_OnLayer.
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{1});  // groups are not followed
}

TEST_F(SelectionCommands, IndicesNamingNothingChangeNothing) {
  const std::int64_t a = AddLine(0, 0, 10, 0);
  d->Selectionne_Objet(a, true);
  const int messages = ui->messages.size();
  d->Selectionne_Objet(99, true);
  d->Selectionne_Objet(-3, true);
  d->Deselectionne_Objet(2);
  d->Deselectionne_Objet(0);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{a});
  d->Liste_Objet[a]->Num_Layer = 7;  // a layer number from a damaged file
  d->Select_All();
  EXPECT_EQ(ui->messages.size(), messages) << ui->messages.join("|").toStdString();
}

}  // namespace
