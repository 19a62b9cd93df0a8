// The scoped edit's bookkeeping: for each command, the kind of undo step it
// records, the notices it sends, one menu refresh and one repaint; nested
// edits folding into one step; an edit that changes nothing, or fails,
// recording nothing.
#include "document/DocumentEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Drag_Fixture.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_Line.h"
#include "platform/CodeCheck.h"
#include "support/Building.h"

namespace {

// Tests on steps and notices copy the drawing's EditLog and its undo count, run a command or a
// DocumentEdit scope, and pass both readings to Since, which turns the differences into a Done to
// compare. The scope must have closed by then, because the step is recorded when the outermost
// edit ends. Other tests call the edit's mutators directly and check the object list, the
// selection and the index afterwards. Drawn objects count from 1: element 0 is a place of its own,
// so the list's Count is Dim_Liste + 1.
enum class Step { None, Whole, Followed };

class DocumentEditTest : public DragTest {
 protected:
  // Leaves four short lines as objects 1 to 4, spread over x 0 to 35 and y 0 to 5, with an empty
  // undo record, so that a test counts only its own steps.
  void SetUp() override {
    DragTest::SetUp();
    d->New_Layer(false, true);  // a second layer for the layer commands
    for (int i = 0; i < 4; ++i)
      TestSupport::Building(*d)->Add_Line(10 * i, 0, 10 * i + 5, 5, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }

  void Select(std::initializer_list<std::int64_t> objects) {
    for (std::int64_t i : objects) d->Selectionne_Objet(i, false);
  }

  // What the edits did between two readings of the log.
  struct Done {
    Step step = Step::None;
    std::int64_t steps = 0, listNotices = 0, menus = 0, repaints = 0;
  };
  // Both readings must come from the same moment: before is a copy of the log and undos the undo
  // count taken with it. Edit_Log returns the live log, so a reference kept as before would show
  // no difference.
  Done Since(const EditLog& before, long undos) const {
    const EditLog& now = d->Edit_Log();
    Done r;
    const std::int64_t whole = now.wholeSteps - before.wholeSteps;
    const std::int64_t followed = now.followedSteps - before.followedSteps;
    r.steps = whole + followed;
    // Checks the log against the undo array itself, so a step counted but not stored, or stored
    // but not counted, fails in whichever test calls this.
    EXPECT_EQ(d->drawing.Array_UndoData.Count() - undos, r.steps)
        << "the steps the log counts are taken";
    // A whole step outranks a followed one here. A mix of both would show only as Whole, which is
    // why callers check steps as well.
    r.step = whole > 0 ? Step::Whole : followed > 0 ? Step::Followed : Step::None;
    r.listNotices = now.listNotices - before.listNotices;
    r.menus = now.menuRefreshes - before.menuRefreshes;
    r.repaints = now.repaints - before.repaints;
    return r;
  }
};

TEST_F(DocumentEditTest, EachCommandRecordsItsStepAndRefreshesOnce) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> command;
    Step step;
    bool listChanged;
    std::int64_t repaints;
  };
  // The lambdas reach d through the fixture, not through a copy, so they act on whichever drawing
  // is current when they run. That lets the table be built once although the loop replaces the
  // drawing for each case.
  const std::vector<Case> cases = {
      {"delete",
       [&] {
         Select({1, 3});
       },
       [&] { d->Liste_Clear(true); }, Step::Followed, true, 1},
      {"delete without undo", [&] { Select({2}); }, [&] { d->Liste_Clear(false); }, Step::None,
       true, 1},
      {"move", [&] { Select({2}); }, [&] { d->Liste_Move(5, 5, true, true); }, Step::Whole, true,
       1},
      {"nudge with the arrow key, then let go",
       [&] {
         // The key press belongs to the setup, so what it does to the log is not counted. Only the
         // timer action that ends the nudge is measured: one followed step and no repaint.
         Select({2});
         d->gesture.dMoveArrow = 1;
         d->KeyPressed(QString(QChar(29)));
         d->gesture.code_KeyDown = 124;
       },
       [&] { d->TimerKeypressed_Action(); }, Step::Followed, false, 0},
      {"line colour from the palette",
       [&] {
         Select({1, 2});
       },
       [&] { d->ColorLine_Change(3, "", true); }, Step::Followed, false, 1},
      {"line colour, nothing selected", [] {}, [&] { d->ColorLine_Change(3, "", true); },
       Step::None, false, 0},
      {"opacity", [&] { Select({4}); }, [&] { d->Transparency_Line_Change(40); }, Step::Followed,
       false, 1},
      {"lock", [&] { Select({1}); }, [&] { d->Lock_Selection(); }, Step::Followed, false, 1},
      {"apply attributes (setters nested)",
       [&] {
         Select({1, 2, 3});
       },
       [&] { d->Apply_Attributes(); }, Step::Followed, false, 1},
      {"select all", [] {}, [&] { d->Select_All(); }, Step::None, false, 1},
      // The release's own tail repaints the canvas.
      {"release of the line tool",
       [&] {
         // Two drags, because a drag step that finds gesture.XP at -1 only takes its point as the
         // previous one; the second gives the line an extent.
         Tool(2);
         Press(200, 200);
         Drag(230, 215);
         Drag(260, 230);
       },
       [&] { Release(260, 230); }, Step::Followed, true, 0},
      {"copy then paste",
       [&] {
         Select({2});
         d->Liste_Copy();
       },
       [&] { d->EditPaste(); }, Step::Followed, true, 1},
      {"put on layer 1",
       [&] {
         Select({1, 4});
       },
       [&] { d->DoPutOnLayer(1); }, Step::Whole, true, 1},
      {"delete layer 1",
       [&] {
         // Layer 1 needs an object for the deletion to affect. Moving it there records a step of
         // its own, which the reset drops.
         Select({2});
         d->DoPutOnLayer(1);
         d->Reset_UndoData();
       },
       [&] { d->Delete_Layer(1, true); }, Step::Whole, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once for the test; this further call replaces d, so
    // selection, layers and undo steps don't carry over from the case before.
    SetUp();  // a fresh drawing per case
    c.setup();
    // Read after the setup, so that selecting, copying or pressing keys there does not count
    // towards the command.
    const EditLog before = d->Edit_Log();
    const long undos = d->drawing.Array_UndoData.Count();
    c.command();
    const Done done = Since(before, undos);
    EXPECT_EQ(done.step, c.step);
    // The kind alone would not show a command that records two steps.
    EXPECT_LE(done.steps, 1);
    EXPECT_EQ(done.listNotices > 0, c.listChanged);
    // A menu refresh is due when there is a step or a repaint. Select all has no step but one
    // repaint, the nudge has a step but no repaint, and both expect 1; a colour change with
    // nothing selected has neither and expects 0.
    const bool reported = c.step != Step::None || c.repaints > 0;
    EXPECT_EQ(done.menus, reported ? 1 : 0);
    EXPECT_EQ(done.repaints, c.repaints);
    EXPECT_FALSE(d->Edit_Open());
  }
}

TEST_F(DocumentEditTest, NestedEditsFoldIntoOneStep) {
  Select({1, 2});
  const EditLog before = d->Edit_Log();
  const long undos = Undos();
  {
    // This outer scope makes the edits opened by the two setters nested ones. The step appears
    // only at its closing brace, so the log is read after the block.
    DocumentEdit edit(*d);
    d->ColorLine_Change(3, "", true);
    d->EpaisseurTrait_Change(4, true);
    EXPECT_EQ(Undos(), undos) << "no step before the outermost edit closes";
    EXPECT_TRUE(d->Edit_Open());
  }
  const Done done = Since(before, undos);
  EXPECT_EQ(done.steps, 1);
  EXPECT_EQ(done.step, Step::Followed);
  EXPECT_EQ(done.menus, 1);
  EXPECT_EQ(done.repaints, 1);
  EXPECT_EQ(Obj(1)->CLine, 3);
  EXPECT_EQ(Obj(2)->Ep_Trait, 4);
  // One undo takes both changes back.
  d->Lit_Undo();
  EXPECT_NE(Obj(1)->CLine, 3);
  EXPECT_NE(Obj(2)->Ep_Trait, 4);
}

TEST_F(DocumentEditTest, AWholeReportInAnyNestedEditMakesTheStepWhole) {
  Select({1});
  const EditLog before = d->Edit_Log();
  const long undos = Undos();
  {
    DocumentEdit edit(*d);
    d->ColorLine_Change(3, "", true);  // followed on its own
    d->Liste_Move(1, 1, false, true);  // whole on its own
  }
  const Done done = Since(before, undos);
  EXPECT_EQ(done.steps, 1);
  EXPECT_EQ(done.step, Step::Whole);
}

TEST_F(DocumentEditTest, AnEditThatChangesNothingRecordsNothing) {
  const EditLog before = d->Edit_Log();
  const long undos = Undos();
  // The view's own counter, read beside the log, so a refresh that bypassed the log would show
  // too.
  const int refreshes = Headless(d->view()).refreshes;
  { DocumentEdit edit(*d); }
  { DocumentEdit edit(*d, DocumentEdit::NoUndo); }
  const Done done = Since(before, undos);
  EXPECT_EQ(done.steps, 0);
  EXPECT_EQ(done.menus, 0);
  EXPECT_EQ(done.repaints, 0);
  EXPECT_EQ(Headless(d->view()).refreshes, refreshes);
  // An edit with nothing to report does not even count as a close.
  EXPECT_EQ(d->Edit_Log().closes, before.closes);
}

TEST_F(DocumentEditTest, ASelectionChangeRefreshesButRecordsNoStep) {
  const EditLog before = d->Edit_Log();
  const long undos = Undos();
  {
    DocumentEdit edit(*d);
    edit.Add_Selected(2);
    // The list entry and the object's own flag are two records of the same selection, and the test
    // sets both.
    d->Liste_Objet[2]->isSelected = true;
  }
  const Done done = Since(before, undos);
  EXPECT_EQ(done.steps, 0);
  EXPECT_EQ(done.menus, 1);
  EXPECT_EQ(done.repaints, 1);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 2);
}

TEST_F(DocumentEditTest, AFailureInsideAnEditRecordsNoStepAndLeavesTheIndexRight) {
  // Made before the edit so that its cached zoom can be checked after the failure; -1 marks the
  // cached picture as void.
  CanvasRenderer renderer(*d);
  const EditLog before = d->Edit_Log();
  const long undos = Undos();
  const bool done = Guarded("Test:Edit", true, [&] {
    DocumentEdit edit(*d);
    // The deletion is not rolled back: Dim_Liste ends at 3 rather than 4. Although the change was
    // reported, the exception leaving the scope keeps any step from being recorded.
    d->Delete_Objet(1, true);
    edit.Objects_Changed();
    d->Liste_Objet[99]->CLine = 2;  // out of range: the command stops here
    return false;
  });
  EXPECT_TRUE(done);  // the failure value: the guard reported it
  EXPECT_FALSE(d->Edit_Open());
  const Done r = Since(before, undos);
  EXPECT_EQ(r.steps, 0);
  EXPECT_EQ(r.menus, 0);
  EXPECT_EQ(r.repaints, 0);
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(renderer.WP_Coef_Zoom, -1) << "the cached picture starts over";
  EXPECT_TRUE(d->Index_Consistent());
  // The drawing takes edits again.
  d->Selectionne_Objet(1, false);
  d->ColorLine_Change(5, "", true);
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(DocumentEditTest, TheMutatorsKeepCountAndIndexWithTheList) {
  {
    DocumentEdit edit(*d);
    auto line = Objet_Dessin::Make<Objet_Line>();
    line->LPointsX = CheckedArray<double>{100, 120};
    line->LPointsY = CheckedArray<double>{100, 130};
    line->Min_Max();
    // Old objects 2 to 4 move up to 3 to 5. Remove(5) then drops the old fourth and Truncate(3)
    // the old third, leaving old 1, the new line and old 2.
    edit.Insert(2, line);
    EXPECT_EQ(d->Dim_Liste, 5);
    EXPECT_EQ(d->Liste_Objet[2], line);
    EXPECT_EQ(line->Document().get(), d.get());
    edit.Remove(5);
    EXPECT_EQ(d->Dim_Liste, 4);
    edit.Truncate(3);
    EXPECT_EQ(d->Dim_Liste, 3);
    // Layer 0 is made to cover objects 1 to 3, matching the list after the changes above.
    edit.Set_Run(0, 1, 3);
    edit.Add_Selected(2);
    edit.Add_Selected(3);
    // The argument is a place in the selection, not an object number: place 1 holds object 2, so
    // object 3 moves down into place 1. Place 2 is then past the end, and asking for it throws.
    edit.Remove_Selected(1);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(d->Liste_Selected[1], 3);
    EXPECT_THROW(edit.Remove_Selected(2), OutOfBoundsException);
    EXPECT_THROW(edit.Replace_List({}), OutOfBoundsException);
  }
  EXPECT_TRUE(d->Index_Consistent());
  // The point is the middle of the new line from (100, 100) to (120, 130). The old lines stay
  // below x 35, so only object 2 may be found.
  EXPECT_EQ(d->Objects_Near(110, 115, 1), (std::vector<std::int64_t>{2}));
}

// Pieces exchanged in place, before and after the first that changes the
// count, give the list a rebuild from the pieces gives, and the index follows.
TEST_F(DocumentEditTest, PiecesReplaceTheirRunsWhereverTheCountChanges) {
  struct Case {
    const char* what;
    // Here first is a place in the list as it was before any piece was applied, counted from
    // element 0. With five elements, first 5 and removed 0 appends.
    std::vector<std::tuple<std::int64_t, std::int64_t, int>> pieces;  // first, removed, added
  };
  const std::vector<Case> cases = {
      {"same counts", {{0, 1, 1}, {2, 1, 1}, {4, 1, 1}}},
      {"one taken from the end", {{0, 1, 1}, {4, 1, 0}}},
      {"one added at the end", {{0, 1, 1}, {5, 0, 1}}},
      {"added in the middle, same count after", {{1, 1, 1}, {2, 0, 2}, {4, 1, 1}}},
      {"taken and added apart", {{1, 2, 0}, {4, 0, 3}}},
      {"added then taken", {{1, 0, 2}, {3, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves this case's step as the only one, so the undo and redo below act on it alone.
    d->Reset_UndoData();
    std::vector<Ref<Objet_Dessin>> expected(d->Liste_Objet.vec());
    std::vector<DocumentEdit::ListPiece> pieces;
    std::int64_t shift = 0;
    for (const auto& [first, removed, added] : c.pieces) {
      DocumentEdit::ListPiece p{first, removed, {}};
      std::vector<Ref<Objet_Dessin>> made;
      for (int k = 0; k < added; ++k) {
        auto line = Objet_Dessin::Make<Objet_Line>();
        // Starts at x 200, clear of the original lines, and gives each added line its own place.
        const double x = 200 + 10 * static_cast<double>(first) + k;
        line->LPointsX = CheckedArray<double>{x, x + 5};
        line->LPointsY = CheckedArray<double>{200, 205};
        line->Min_Max();
        made.push_back(line);
      }
      // Copied, not moved: made is still needed to build the expected list.
      p.objects = made;
      pieces.push_back(std::move(p));
      // shift turns a place in the old list into one in the partly changed list. In "added in the
      // middle, same count after", the second piece adds two, so the third, with first 4, is
      // exchanged at 6 and the list ends with 7 elements.
      expected.erase(expected.begin() + first + shift, expected.begin() + first + shift + removed);
      expected.insert(expected.begin() + first + shift, made.begin(), made.end());
      shift += added - removed;
    }
    {
      DocumentEdit edit(*d);
      edit.Replace_Pieces(std::move(pieces));
      edit.Set_Run(0, 1, d->Dim_Liste);
    }
    ASSERT_EQ(d->Liste_Objet.Count(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k)
      EXPECT_EQ(d->Liste_Objet[static_cast<std::int64_t>(k)].get(), expected[k].get()) << k;
    EXPECT_EQ(d->Dim_Liste, static_cast<std::int64_t>(expected.size()) - 1);
    EXPECT_TRUE(d->Index_Consistent());
    // The step redoes to the same list and undoes to the list before.
    d->EditUndo();
    d->EditRedo();
    ASSERT_EQ(d->Liste_Objet.Count(), static_cast<std::int64_t>(expected.size()));
    EXPECT_TRUE(d->Index_Consistent());
    d->EditUndo();
    // The last undo also hands the next case the five elements its pieces are written for.
    ASSERT_EQ(d->Liste_Objet.Count(), 5);
    EXPECT_TRUE(d->Index_Consistent());
  }
  // Pieces must come in ascending order of first; 2 before 1 is refused.
  EXPECT_THROW(DocumentEdit(*d).Replace_Pieces({{2, 1, {}}, {1, 1, {}}}), OutOfBoundsException);
  // Pieces of the objects already in their places report nothing.
  const EditLog before = d->Edit_Log();
  // The temporary edit closes at the end of this statement, so the log is already final on the
  // next line.
  DocumentEdit(*d).Replace_Pieces({{0, 1, {d->Liste_Objet[0]}}, {3, 1, {d->Liste_Objet[3]}}});
  EXPECT_EQ(d->Edit_Log().listNotices, before.listNotices);
  EXPECT_EQ(d->Edit_Log().closes, before.closes);
}

TEST_F(DocumentEditTest, TheQuietMutatorsChangeTheStorageAndReportNothing) {
  const EditLog before = d->Edit_Log();
  const long undos = d->drawing.Array_UndoData.Count();
  // Holds the object while it is out of the list, between Take_Object and Insert_Object.
  const Ref<Objet_Dessin> second = d->Liste_Objet[2];
  {
    DocumentEdit edit(*d, DocumentEdit::Quiet);
    edit.Take_Object(2);
    EXPECT_EQ(d->Dim_Liste, 3);
    edit.Insert_Object(4, second);
    EXPECT_EQ(d->Dim_Liste, 4);
    EXPECT_EQ(d->Liste_Objet[4], second);
    edit.Place_Run(*d->drawing.Tab_Layers[0], 1, 4);
    edit.Select_Append(4);
    edit.Select_Append(1);
    // Takes out place 1, which holds object 4, and leaves object 1 as the sole selection.
    edit.Select_Take(1);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_EQ(d->Liste_Selected[1], 1);
    edit.Resize_Selection(0);
    edit.Resize_List(3);
    EXPECT_EQ(d->Dim_Liste, 3);
  }
  const Done done = Since(before, undos);
  EXPECT_EQ(done.step, Step::None);
  EXPECT_EQ(done.listNotices, 0);
  EXPECT_EQ(done.menus, 0);
  EXPECT_EQ(done.repaints, 0);
  EXPECT_EQ(d->Edit_Log().closes, before.closes);
}

// The rule's broken reports, counted instead of failing the test.
std::vector<std::string>& BrokenRules() {
  // The handler below captures nothing, so it needs a store it can reach without the test's
  // locals. The store outlives a test, hence the clear before use.
  static std::vector<std::string> rules;
  return rules;
}

TEST_F(DocumentEditTest, AnObjectAddedOutsideAnEditBreaksTheRule) {
  const CodeCheck::Handler installed = CodeCheck::handler;
  BrokenRules().clear();
  CodeCheck::handler = [](const char* rule) { BrokenRules().push_back(rule); };
  d->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
  const std::size_t outside = BrokenRules().size();
  {
    DocumentEdit edit(*d);
    d->Add_Rect(0, 0, 10, 10, ObjectStyle{.width = 1});
    edit.Objects_Changed();
  }
  // Put back only after the edit has closed, so a report made during the close would be counted as
  // well.
  CodeCheck::handler = installed;
  EXPECT_EQ(outside, 1u);
  // Still the one report from Add_Line: Add_Rect inside the edit added none.
  EXPECT_EQ(BrokenRules().size(), 1u) << "inside an edit the rule holds";
  // The object still comes in, as the program that logs the rule does.
  EXPECT_EQ(d->Dim_Liste, 6);
}

}  // namespace
