// The Tools menu, the hover move, leaving the canvas, the readout and the
// keys of a drawing window.
#include <gtest/gtest.h>

#include <set>

#include "DrawingFixture.h"
#include "app/MenuDescription.h"
#include "document/WMousePosition.h"
#include "geometry/Geometrie.h"
#include "support/Building.h"
#include "tools/ClickByClickTools.h"
#include "tools/DimensionSupport.h"

namespace {

// Gives each test a new drawing in front, a grid of 10, a tool that places points and a pointer
// far outside the canvas. Of the attractions set here only the grid's is on; tests that want
// objects or points found raise the tolerance themselves.
class CanvasPointer : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    d->AddMenuHandlers();
    Module1::Activ_FDessin = d.get();
    Module1::mWMousePosition = &readout;
    d->snap.sensitivity = 3;
    d->snap.AccrocheCarre = 0.01;
    d->file.w_Data_Prefs->pas_Grille = 10;
    Module1::fl_AttirGrille = true;
    Module1::fl_AttirExt = false;
    Module1::fl_AttirCentre = false;
    Module1::fl_MouseDown = false;
    tools.Set_Tool(Tool::FromNumber(2));
    Module1::IDCursor = 256;
    // No hover used here can give -100, so finding it later proves that the pointer was not moved.
    d->gesture.Pointer.x = -100;
    d->gesture.Pointer.y = -100;
    // The last pixel handled. At -1 it matches no position used here, so a test's first move is
    // not dropped as a repeat.
    d->gesture.XPre = -1;
    d->gesture.YPre = -1;
  }
  void TearDown() override {
    Module1::mWMousePosition = nullptr;
    // The tick belongs to the shared menu bar; left on, it would show the readout to the next
    // test.
    if (QAction* a = MenuBar::Item("WindowsMouseposition")) a->setChecked(false);
    DrawingTest::TearDown();
  }

  // Returns the new line's place in the list. Objects count from 1 there, place 0 being kept for
  // the outline that follows the pointer.
  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  void ShowReadout() {
    QAction* a = MenuBar::Item("WindowsMouseposition");
    ASSERT_NE(a, nullptr);
    // Only a checkable action can be ticked in Qt, so this has to come first.
    a->setCheckable(true);
    a->setChecked(true);
  }

  Ref<WDessin> d;
  WMousePosition readout;
};

// --- Tools menu -----------------------------------------------------------------

TEST_F(CanvasPointer, EveryToolsItemChoosesItsOwnTool) {
  const std::pair<const char*, std::int64_t> samples[] = {
      {"Select_Arrow", 0}, {"Oval_3P", 24}, {"Construct_Rotate", 17}, {"Polygon_Bezier", 39}};
  for (const auto& [item, tool] : samples) {
    EXPECT_TRUE(d->HandleMenuItem(item));
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), tool) << item;
  }
  std::set<std::int64_t> seen;
  int items = 0;
  for (const auto& [name, handler] : d->display.MenuHandlers) {
    // Select all chooses the arrow after selecting: it is no Tools item.
    if (name == "EditSelectAll") continue;
    // -5 is no tool of the menu, so a handler that chooses nothing is told from one that chooses
    // the tool already current.
    tools.Set_Tool(Tool::FromNumber(-5));
    ASSERT_TRUE(handler());
    const Tool::Id own = WDessin::ToolOfMenuItem(name);
    if (Tool::Number(own) >= 0 && !Tools_Palette::IsBuilt(own)) {
      // A tool not built yet is not chosen: the current one stays.
      EXPECT_EQ(Tool::Number(tools.Tool_Selected), -5) << name.toStdString();
      ++items;
      seen.insert(Tool::Number(own));
      continue;
    }
    // Other items of the window may set internal tools (the mirror axis).
    if (Tool::Number(tools.Tool_Selected) < 0 || Tool::Number(tools.Tool_Selected) > 39) continue;
    EXPECT_EQ(tools.Tool_Selected, own) << name.toStdString();
    ++items;
    seen.insert(Tool::Number(tools.Tool_Selected));
  }
  // Two items could share a tool, so both counts are needed: 40 items with 40 different numbers,
  // the least 0 and the greatest 39, leave exactly one item for each tool from 0 to 39.
  EXPECT_EQ(items, 40);
  EXPECT_EQ(seen.size(), 40u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 39);
}

TEST_F(CanvasPointer, ToolsItemDuringAnActionBeepsAndCountsAsHandled) {
  tools.Set_Tool(Tool::FromNumber(7));
  // Raises the flag of a polygon under way, which is enough for the refusal; no point has to be
  // clicked.
  ClickByClick::At_Work(*d)->polygon = true;
  const int beeps = ui->beeps;
  EXPECT_TRUE(d->HandleMenuItem("Rect_2E"));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 7);
  EXPECT_EQ(ui->beeps, beeps + 1);
}

// --- Hover ------------------------------------------------------------------------

TEST_F(CanvasPointer, RepeatedPixelDoesNothing) {
  // The same pixel as the one handled last: the move has to end early, or the pointer would go to
  // the grid.
  d->gesture.XPre = 5;
  d->gesture.YPre = 5;
  d->Canvas1_MouseMove(5, 5);
  EXPECT_FALSE(Headless(d->view()).scrollBarsShown);
  EXPECT_EQ(d->gesture.Pointer.x, -100);
}

TEST_F(CanvasPointer, ScrollBarsShowNearTheEdges) {
  const int w = d->view().CanvasWidth();
  const int h = d->view().CanvasHeight();
  // 18 from the right and bottom edges is still outside the strip and 17 is inside. One edge is
  // enough: in the second move y is only 20.
  d->Canvas1_MouseMove(w - 18, h - 18);
  EXPECT_FALSE(Headless(d->view()).scrollBarsShown);
  d->Canvas1_MouseMove(w - 17, 20);
  EXPECT_TRUE(Headless(d->view()).scrollBarsShown);
}

TEST_F(CanvasPointer, HoverSnapsToTheGrid) {
  d->Canvas1_MouseMove(14, 16);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 10);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 20);
}

TEST_F(CanvasPointer, HoverOverABackWindowSearchesNothing) {
  Module1::Activ_FDessin = nullptr;
  d->Canvas1_MouseMove(14, 16);
  EXPECT_EQ(d->gesture.XPre, 14);
  EXPECT_EQ(d->gesture.Pointer.x, -100);
}

TEST_F(CanvasPointer, ArrowHoverFindsObjectsAndPointToolsFindPoints) {
  Module1::fl_AttirExt = true;
  // Wide enough for both hovers: the first is 1 below the line, the second 2 to the left of its
  // end and 2 below.
  d->snap.AccrocheCarre = 25;
  const std::int64_t line = AddLine(0, 50, 100, 50);
  tools.Set_Tool(Tool::FromNumber(0));
  Module1::IDCursor = 0;
  d->Canvas1_MouseMove(50, 51);
  EXPECT_EQ(d->snap.Last_Attirant, line);
  EXPECT_EQ(d->snap.type_Attirance, 0);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 50);  // on the object: no grid

  // A point-placing tool takes the end point near the pointer.
  tools.Set_Tool(Tool::FromNumber(2));
  Module1::IDCursor = 256;
  d->Canvas1_MouseMove(98, 52);
  // The nearest grid point is also (100, 50), so only this type tells that the end of the line was
  // taken and not the grid.
  EXPECT_EQ(d->snap.type_Attirance, 1);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 100);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 50);
}

// The hovered object is named by its place in the list: a command that
// adds, removes or reorders objects keeps the name on that object or
// clears it, never leaving it on another object or past the list.
TEST_F(CanvasPointer, TheHoveredObjectStaysItselfAcrossCommandsThatChangeTheList) {
  d->snap.AccrocheCarre = 25;
  tools.Set_Tool(Tool::Arrow);
  Module1::IDCursor = 0;
  AddLine(0, 10, 100, 10);
  AddLine(0, 50, 100, 50);
  AddLine(0, 90, 100, 90);
  auto select = [&](std::int64_t index) {
    d->Deselect_All(false);
    d->Selectionne_Objet(index, false);
  };
  // Clear forgets the hovered object whatever it removes.
  enum Expect { Same, Cleared, SameLookOrCleared };
  struct Case {
    const char* name;
    std::int64_t hovered;  // 0: the last object
    std::function<void()> command;
    Expect expect;
  };
  // The cases share one drawing and run in order, each on the list the last one left: 3 lines, 2
  // after the first clear, 3 after the duplicate, 2 after the second clear, and 3 again after the
  // undo.
  const Case cases[] = {
      {"an object before it cleared", 3,
       [&] {
         select(1);
         d->HandleMenuItem("EditClear");
       },
       SameLookOrCleared},
      {"an object before it duplicated, the copy sent to back", 0,
       [&] {
         select(1);
         d->HandleMenuItem("ActionDuplicate");
         d->HandleMenuItem("ActionSendToBack");
       },
       Same},
      {"the hovered object cleared", 0,
       [&] {
         select(d->Dim_Liste);
         d->HandleMenuItem("EditClear");
       },
       Cleared},
      // The undo may make the objects again from its records.
      {"that undone", 1, [&] { d->HandleMenuItem("EditUndo"); }, SameLookOrCleared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t index = c.hovered ? c.hovered : d->Dim_Liste;
    d->Canvas1_MouseMove(300, 300);  // away, so that the next move searches
    d->Canvas1_MouseMove(50, static_cast<std::int64_t>(d->Liste_Objet[index]->Min_y) + 1);
    ASSERT_GE(d->snap.Last_Attirant, 1);  // it or another at that height
    const Objet_Dessin* hovered = d->Liste_Objet[d->snap.Last_Attirant].get();
    // Copied before the command, which may destroy the object; from then on hovered serves only as
    // an address to compare.
    const double y = hovered->Min_y;
    c.command();
    ASSERT_LE(d->snap.Last_Attirant, d->Dim_Liste);
    if (c.expect == Same) {
      ASSERT_GE(d->snap.Last_Attirant, 1);
      EXPECT_EQ(d->Liste_Objet[d->snap.Last_Attirant].get(), hovered);
    } else if (c.expect == Cleared || d->snap.Last_Attirant == 0) {
      EXPECT_EQ(d->snap.Last_Attirant, 0);
    } else {
      // Undo may put another object in the place of the old one, so the height is compared and not
      // the address.
      EXPECT_EQ(d->Liste_Objet[d->snap.Last_Attirant]->Min_y, y);
    }
  }
}

TEST_F(CanvasPointer, PasteSpecialOutlineFollowsThePointerByItsAnchor) {
  Module1::fl_AttirGrille = false;
  d->Await_PastePlacement();
  Module1::fl_Pos_Ancrage = 3;
  const Ref<Objet_Dessin>& r = d->Liste_Objet[0];
  r->LPointsX[0] = 0;
  r->LPointsX[1] = 10;
  r->LPointsY[0] = 0;
  r->LPointsY[1] = 4;
  // With anchor 3 the box's lower left corner goes to the pointer: (0, 4) lands on (100, 50), so
  // the 10 by 4 box spans 100 to 110 and 46 to 50.
  d->Canvas1_MouseMove(100, 50);
  EXPECT_DOUBLE_EQ(r->LPointsX[0], 100);
  EXPECT_DOUBLE_EQ(r->LPointsX[1], 110);
  EXPECT_DOUBLE_EQ(r->LPointsY[0], 46);
  EXPECT_DOUBLE_EQ(r->LPointsY[1], 50);
  EXPECT_TRUE(d->gesture.fl_Draw_Zero);
  Module1::fl_Pos_Ancrage = 0;
}

TEST_F(CanvasPointer, LeavingTheCanvasKeepsAFollowingCreation) {
  Module1::cur_Cursor = 256;
  d->gesture.Fl_ClicClicLocal = true;
  d->gesture.MMouseDown = 1;
  const int refreshes = Headless(d->view()).refreshes;
  d->Canvas1_MouseExit();
  EXPECT_EQ(Module1::cur_Cursor, 256);
  EXPECT_EQ(Headless(d->view()).refreshes, refreshes);

  // With this flag down the exit goes through although MMouseDown is still 1: the cursor becomes
  // -1 and the canvas is refreshed.
  d->gesture.Fl_ClicClicLocal = false;
  tools.Set_Tool(Tool::DimensionAngular);
  Dimension::Of(*d).Fl_Cote_Angulaire = true;  // does not hold the exit back
  d->Canvas1_MouseExit();
  EXPECT_EQ(Module1::cur_Cursor, -1);
  EXPECT_GT(Headless(d->view()).refreshes, refreshes);
}

TEST_F(CanvasPointer, LeavingTheWindowClearsTheRulerMarks) {
  d->file.w_Data_Prefs->fl_Rulers = true;
  // Sets a mark first, since marks that were never set could look cleared: (-1, -1) means none.
  d->view().RulerMousePosition(true, 40, 0);
  d->Event_MouseExit();
  EXPECT_EQ(Headless(d->view()).topRulerMark, QPoint(-1, -1));
  EXPECT_EQ(Headless(d->view()).leftRulerMark, QPoint(-1, -1));
}

// --- Readout ------------------------------------------------------------------------

TEST_F(CanvasPointer, ReadoutHiddenWritesNothing) {
  readout.xMP.Text = "untouched";
  d->gesture.Pointer.x = 72;
  d->Affiche_MousePosition();
  EXPECT_EQ(readout.xMP.Text, "untouched");
}

TEST_F(CanvasPointer, ReadoutInTheDrawingsUnits) {
  ShowReadout();
  Data_Prefs& p = *d->file.w_Data_Prefs;
  p.nb_virgule = 3;
  p.unite_Angle = 2;
  struct Case {
    double unite, echelle, mx;
    const char* x;
  };
  // 72 points are an inch, hence 25.400 mm. In points a scale of 50 turns 1 into 50. In metres
  // 1000 points are 0.35278, and times 50 that gives 17.639.
  const Case cases[] = {{1000, 1, 72, "25.400"}, {-1, 50, 1, "50.000"}, {1, 50, 1000, "17.639"}};
  for (const Case& c : cases) {
    p.unite = c.unite;
    p.echelle = c.echelle;
    d->gesture.XMDown = 0;
    d->gesture.YMDown = 0;
    d->gesture.Pointer.x = c.mx;
    d->gesture.Pointer.y = 0;
    d->Affiche_MousePosition();
    EXPECT_EQ(readout.xMP.Text, c.x) << c.unite;
  }
}

TEST_F(CanvasPointer, ReadoutVectorLengthAndAngle) {
  ShowReadout();
  Data_Prefs& p = *d->file.w_Data_Prefs;
  p.unite = -1;
  p.echelle = 1;
  p.nb_virgule = 3;
  p.unite_Angle = 2;
  d->display.dx_origine = 10;
  d->display.dy_origine = 20;
  d->gesture.XMDown = 10;
  d->gesture.YMDown = 20;
  d->display.deltax = -5;  // scrolled: the canvas units include the offsets
  d->gesture.Pointer.x = 14 - 5;
  d->gesture.Pointer.y = 17;
  // The scroll offset is taken off the pointer, 9 - -5 = 14, and not off the press. The vector is
  // then 14 - 10 = 4 and 17 - 20 = -3, its length 5, and its angle of -36.870 degrees is brought
  // into 0 to 360 as 323.130.
  d->Affiche_MousePosition();
  EXPECT_EQ(readout.value_dx.Text, "4.000");
  EXPECT_EQ(readout.value_dy.Text, "-3.000");
  EXPECT_EQ(readout.value_L.Text, "5.000");
  EXPECT_EQ(readout.value_A.Text, "323.130");
  EXPECT_EQ(readout.xLC.Text, "0.000");
  // The same angle with 400 to the full turn: 323.130 * 400 / 360 = 359.033.
  p.unite_Angle = 3;
  d->Affiche_MousePosition();
  EXPECT_EQ(readout.value_A.Text, "359.033");
}

TEST_F(CanvasPointer, ReadoutInFractionalUnitsShowsThePressAndTheVectorToo) {
  ShowReadout();
  Data_Prefs& p = *d->file.w_Data_Prefs;
  p.echelle = 1;
  p.nb_virgule = 4;
  p.unite_Angle = 2;
  p.frac_Denominator = 16;
  // 864 points are a foot at 1:1: the press 1' 6" right of the origin and 1'
  // down, the pointer 3' right of it and 4' below.
  d->gesture.XMDown = 1296;
  d->gesture.YMDown = 864;
  d->gesture.Pointer.x = 1296 + 2592;
  d->gesture.Pointer.y = 864 + 3456;
  struct Case {
    double unite;
    const char *xLC, *yLC, *xMP, *dx, *dy, *L;
  };
  // -4 gives feet and inches and -5 inches alone. A length of whole feet keeps the space after its
  // foot mark, with no inches behind it.
  const Case cases[] = {{-4, "1' 6\"", "1' ", "4' 6\"", "3' ", "4' ", "5' "},
                        {-5, "18\"", "12\"", "54\"", "36\"", "48\"", "60\""}};
  for (const Case& c : cases) {
    p.unite = c.unite;
    // What an earlier reading in another unit left behind.
    readout.xLC.Text = readout.yLC.Text = readout.value_dx.Text = "0.0000";
    readout.value_dy.Text = readout.value_L.Text = "0.0000";
    d->Affiche_MousePosition();
    EXPECT_EQ(readout.xLC.Text, c.xLC) << c.unite;
    EXPECT_EQ(readout.yLC.Text, c.yLC) << c.unite;
    EXPECT_EQ(readout.xMP.Text, c.xMP) << c.unite;
    EXPECT_EQ(readout.value_dx.Text, c.dx) << c.unite;
    EXPECT_EQ(readout.value_dy.Text, c.dy) << c.unite;
    EXPECT_EQ(readout.value_L.Text, c.L) << c.unite;
    // The angle is not a length and keeps its four decimals: the arctangent of 4 / 3 is 53.1301
    // degrees.
    EXPECT_EQ(readout.value_A.Text, "53.1301") << c.unite;
  }
  // The pointer back at the press, and a hair left of it: no offset, shown
  // as such rather than as an empty readout or a lone sign.
  for (double unite : {-4.0, -5.0}) {
    p.unite = unite;
    // The second x makes dx a negative amount far below the smallest fraction; it has to come out
    // as zero and lose its sign with it.
    for (double x : {1296.0, 1296.0 - 1e-9}) {
      d->gesture.Pointer.x = x;
      d->gesture.Pointer.y = 864;
      d->Affiche_MousePosition();
      EXPECT_EQ(readout.value_dx.Text, "0\"") << unite << " " << x;
      EXPECT_EQ(readout.value_dy.Text, "0\"") << unite;
      EXPECT_EQ(readout.value_L.Text, "0\"") << unite;
    }
  }
}

// --- Keys -----------------------------------------------------------------------------

TEST_F(CanvasPointer, ArrowNudgeMovesTheSelectionAndLeavesOneSnapshot) {
  const std::int64_t a = AddLine(0, 0, 10, 0);
  const std::int64_t b = AddLine(0, 20, 10, 20);
  d->Selectionne_Objet(a, true);
  d->Selectionne_Objet(b, true);
  // The step of one key press, so two presses move the checked ends from 0 to 4 and from 10 to 14.
  d->gesture.dMoveArrow = 2;
  const long snapshots = d->drawing.Array_UndoData.Count();
  const int refreshes = Headless(d->view()).refreshes;

  EXPECT_TRUE(d->Event_KeyDown(QString(QChar(29))));
  EXPECT_TRUE(d->Event_KeyDown(QString(QChar(29))));  // auto-repeat
  EXPECT_GT(Headless(d->view()).refreshes, refreshes);
  EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Multiple);
  EXPECT_EQ(d->display.TimerKeypressed.Period, 100);
  EXPECT_EQ(d->gesture.code_KeyDown, 124);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[a]->LPointsX[0], 4);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[b]->LPointsX[1], 14);

  // The timer asks whether the key is still down. The snapshot waits for the release, so that the
  // whole run of steps is recorded once.
  ui->keysDown = {124};
  d->TimerKeypressed_Action();  // still held
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Multiple);

  ui->keysDown = {};
  d->TimerKeypressed_Action();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
  EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Off);
  EXPECT_EQ(d->gesture.code_KeyDown, 0);
}

TEST_F(CanvasPointer, LettersTypedInTheWindowChooseTools) {
  tools.Set_Tool(Tool::FromNumber(0));
  EXPECT_TRUE(d->Event_KeyDown("r"));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 3);
  EXPECT_TRUE(d->Event_KeyDown("r"));  // again at once: the next of its row
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 19);
}

TEST_F(CanvasPointer, KeyTimerWithoutANudgeRecordsNothing) {
  const long snapshots = d->drawing.Array_UndoData.Count();
  // A key that moves nothing still starts the timer, and the first tick with no key held stops it.
  EXPECT_TRUE(d->Event_KeyDown("q"));
  EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Multiple);
  d->TimerKeypressed_Action();
  EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Off);

  // An arrow with nothing selected nudges nothing and records nothing.
  EXPECT_TRUE(d->Event_KeyDown(QString(QChar(28))));
  // The code stays 0 when no object was moved, and with it the timer has nothing to record.
  EXPECT_EQ(d->gesture.code_KeyDown, 0);
  d->TimerKeypressed_Action();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);

  // The selection cleared while the arrow was held: no snapshot either.
  d->gesture.code_KeyDown = 123;
  d->TimerKeypressed_Action();
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots);
  EXPECT_EQ(d->gesture.code_KeyDown, 0);
}

}  // namespace
