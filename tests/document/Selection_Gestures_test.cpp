// Selecting with the pointer on a headless drawing: the arrow's click and
// its hold, the marquee with its live preview, the lasso, and the snap of a
// drawing tool's pointer to end points, alignments and crossings.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "Drag_Fixture.h"
#include "document/DrawingView.h"
#include "document/WDessin_ToolSupport.h"
#include "support/Building.h"
#include "ui/Module1_Cursors.h"

namespace {

class SelectionGestures : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    d->snap.sensitivity = 3;
    d->snap.AccrocheCarre = 25;
    d->file.w_Data_Prefs->dim_handles = 8;
    Headless(d->view()).mouseButtonDown = true;
  }

  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  void Group(std::initializer_list<std::int64_t> members, std::int64_t g) {
    for (std::int64_t i : members) {
      Obj(i)->isGrouped = true;
      Obj(i)->Num_Group = CheckedArray<std::int64_t>{g};
    }
  }

  std::vector<std::int64_t> Selection() const {
    std::vector<std::int64_t> s;
    for (std::int64_t i = 1; i <= d->NbSelected; ++i) s.push_back(d->Liste_Selected[i]);
    return s;
  }
  std::vector<std::int64_t> Preview() const {
    return std::vector<std::int64_t>(d->selectionPreview.Liste_PreviewSelected.begin(),
                                     d->selectionPreview.Liste_PreviewSelected.end());
  }
  std::vector<bool> Flags() const {
    std::vector<bool> f;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) f.push_back(Obj(i)->isSelected);
    return f;
  }

  // A marquee: press, a drag past the hold, release; the preview of the
  // last drag step is returned.
  std::vector<std::int64_t> Marquee(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                    std::int64_t y1) {
    Press(x0, y0);
    ui->ticks += 31;
    d->Canvas1_MouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
    Headless(d->view()).pointer = QPoint(static_cast<int>(x1), static_cast<int>(y1));
    d->Canvas1_MouseDrag(x1, y1);
    const std::vector<std::int64_t> live = Preview();
    Release(x1, y1);
    return live;
  }
};

TEST_F(SelectionGestures, ClickSelectsTheGroupAndEmptyCanvasStartsAMarquee) {
  AddLine(0, 100, 50, 100);
  const std::int64_t b = AddLine(0, 10, 50, 10);
  const std::int64_t c = AddLine(0, 20, 50, 20);
  Group({b, c}, 6);
  Press(25, 20);
  Release(25, 20);
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{b, c}));

  SelectAll();
  Press(300, 300);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->gesture.Objet_Drag, 0);
  const Ref<Objet_Dessin> r = Obj(0);
  EXPECT_TRUE(r->isModif);
  EXPECT_EQ(r->LPointsX[0], r->LPointsX[1]);
  EXPECT_EQ(r->LPointsX[0], 300);
  Release(300, 300);
}

// A handle of one member of a selected group reshapes that member alone:
// the other member stays where it was, through the drag and the release.
TEST_F(SelectionGestures, AHandleOfAGroupMemberReshapesThatMemberAlone) {
  TestSupport::Building(*d)->Add_Rect(10, 10, 50, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t a = d->Dim_Liste;
  TestSupport::Building(*d)->Add_Rect(100, 10, 140, 40, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t b = d->Dim_Liste;
  Group({a, b}, 3);
  Press(30, 10);
  Release(30, 10);
  ASSERT_EQ(Selection(), (std::vector<std::int64_t>{a, b}));
  const std::vector<double> bx = Obj(b)->LPointsX.vec();
  const std::vector<double> by = Obj(b)->LPointsY.vec();
  Press(50, 40);  // a's corner handle
  ui->ticks += 31;
  d->Canvas1_MouseDrag(60, 50);
  d->Canvas1_MouseDrag(70, 60);
  EXPECT_DOUBLE_EQ(Obj(a)->Max_x, 70);
  EXPECT_DOUBLE_EQ(Obj(a)->Max_y, 60);
  EXPECT_EQ(Obj(b)->LPointsX.vec(), bx);
  Release(70, 60);
  EXPECT_DOUBLE_EQ(Obj(a)->Min_x, 10);
  EXPECT_DOUBLE_EQ(Obj(a)->Max_x, 70);
  EXPECT_EQ(Obj(b)->LPointsX.vec(), bx);
  EXPECT_EQ(Obj(b)->LPointsY.vec(), by);
}

TEST_F(SelectionGestures, HoldIgnoresDragsUntilThirtyTicksOrSixPixels) {
  const std::int64_t a = AddLine(0, 10, 100, 10);
  struct Step {
    std::int64_t ticks, dx;
    bool moves;
  };
  for (const Step s : {Step{10, 6, false}, Step{5, 7, true}, Step{30, 0, true}}) {
    Press(50, 10);
    ASSERT_EQ(d->gesture.Objet_Drag, a);
    ui->ticks += s.ticks;
    d->Canvas1_MouseDrag(50 + s.dx, s.dx == 0 ? 12 : 10);
    // A drag taken is one the window has recorded.
    EXPECT_EQ(d->gesture.XPre != 50 || d->gesture.YPre != 10, s.moves)
        << s.ticks << " ticks, " << s.dx << " px";
    Release(50 + s.dx, 10);
  }
}

TEST_F(SelectionGestures, HoldLeavesTheEventLoopRunning) {
  AddLine(0, 10, 100, 10);
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  Press(50, 10);
  // The press has returned: events queued meanwhile are delivered.
  QCoreApplication::processEvents();
  EXPECT_TRUE(fired);
  EXPECT_EQ(d->gesture.MMouseDown, 1);
  Release(50, 10);
}

TEST_F(SelectionGestures, MarqueeInsideOrCrossingWithGroups) {
  const std::int64_t inside = AddLine(20, 20, 40, 40);
  const std::int64_t crossed = AddLine(50, 30, 150, 30);
  const std::int64_t g1 = AddLine(30, 60, 40, 60);  // inside
  const std::int64_t g2 = AddLine(300, 60, 310, 60);
  Group({g1, g2}, 8);
  d->file.w_Data_Prefs->fl_Option_InCutted = true;

  struct Case {
    std::int64_t x0, x1;
    std::vector<std::int64_t> expected;
  };
  const Case cases[] = {
      {10, 100, {inside}},                   // rightward: inside only
      {100, 10, {inside, crossed, g1, g2}},  // leftward: crossed and whole groups
  };
  for (const Case& c : cases) {
    d->Deselect_All(false);
    const std::vector<bool> before = Flags();
    Press(c.x0, 10);
    ui->ticks += 31;
    d->Canvas1_MouseDrag((c.x0 + c.x1) / 2, 40);
    Headless(d->view()).pointer = QPoint(static_cast<int>(c.x1), 80);
    d->Canvas1_MouseDrag(c.x1, 80);
    EXPECT_EQ(Flags(), before);  // the preview leaves the objects alone
    EXPECT_EQ(d->NbSelected, 0);
    const std::vector<std::int64_t> live = Preview();
    Release(c.x1, 80);
    EXPECT_EQ(Selection(), c.expected);
    EXPECT_EQ(live, c.expected);  // the live count matches the release
    EXPECT_FALSE(d->selectionPreview.Fl_LiveSelection);
  }
}

TEST_F(SelectionGestures, PreviewOverEmptySelectionKeepsTheCountAndIsClearedAtRelease) {
  AddLine(20, 20, 40, 40);
  Press(10, 10);
  ui->ticks += 31;
  d->Canvas1_MouseDrag(50, 50);
  Headless(d->view()).pointer = QPoint(100, 100);
  d->Canvas1_MouseDrag(100, 100);
  EXPECT_EQ(d->NbSelected, 0);  // never -1: Copy, Cut and Clear stay right
  EXPECT_TRUE(d->selectionPreview.Fl_LiveSelection);
  EXPECT_EQ(edit.Label16.Text, "1");
  // The drag ends without a selecting release (Escape).
  d->KeyPressed(QString(QChar(27)));
  d->Canvas1_MouseUp(100, 100);
  EXPECT_FALSE(d->selectionPreview.Fl_LiveSelection);
  EXPECT_EQ(d->NbSelected, 0);
}

TEST_F(SelectionGestures, PreviewOutrunByThePointerStopsEarly) {
  // More lines inside the marquee than a step visits between two looks at
  // the window's count of pointer moves.
  const std::int64_t n = 2 * ToolSupport::MovedOnWatch::kEvery;
  for (std::int64_t i = 0; i < n; ++i)
    TestSupport::Building(*d)->Add_Line(20, 20 + i * 0.001, 30, 20 + i * 0.001,
                                        ObjectStyle{.width = 1});
  DrawingTestAccess::first_object(*d->drawing.Tab_Layers[0]) = 1;
  DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = d->Dim_Liste;
  // A window that receives newer pointer moves while a step runs, when told.
  struct Outrun : HeadlessDrawingView {
    bool outrun = false;
    mutable std::int64_t moves = 0;
    std::int64_t PointerMoves() const override { return outrun ? ++moves : moves; }
  } view;
  view.mouseButtonDown = true;
  d->AttachView(&view);
  Press(10, 10);
  ui->ticks += 31;
  d->Canvas1_MouseDrag(50, 50);
  d->Canvas1_MouseDrag(100, 100);
  EXPECT_EQ(d->selectionPreview.Liste_PreviewSelected.Count(), n);

  // The step stops at its first look, having taken the objects it visited
  // before it, and leaves the selection as it was; the next step redoes it.
  view.outrun = true;
  const std::vector<bool> flags = Flags();
  d->Canvas1_MouseDrag(101, 100);
  const std::vector<std::int64_t> stale = Preview();
  ASSERT_GT(stale.size(), 0u);
  EXPECT_LT(static_cast<std::int64_t>(stale.size()), n);
  for (std::size_t i = 0; i < stale.size(); ++i)
    EXPECT_EQ(stale[i], static_cast<std::int64_t>(i + 1));
  EXPECT_EQ(Flags(), flags);
  EXPECT_EQ(d->NbSelected, 0);
  view.outrun = false;
  d->Canvas1_MouseDrag(102, 100);
  EXPECT_EQ(d->selectionPreview.Liste_PreviewSelected.Count(), n);

  view.outrun = true;
  Release(102, 100);
  EXPECT_EQ(d->NbSelected, n);  // the release itself never gives up
  d->AttachView(nullptr);
}

TEST_F(SelectionGestures, TheMarqueeMovingLeavesTheIndexCurrent) {
  // The reserved rectangle is no indexed object: a drag step that moves it
  // must not make the index of 100 000 objects rebuild.
  AddLine(20, 20, 30, 30);
  d->Objects_Meeting(0, 0, 100, 100);
  ASSERT_TRUE(d->Index_Current());
  Press(10, 10);
  ui->ticks += 31;
  d->DoMouseDrag_0(60, 70);
  d->Liste_Objet[0]->Min_Max();
  EXPECT_TRUE(d->Index_Current());
  // A drawing object's reshape still reaches the index.
  Obj(1)->Deplace(100, 100);
  EXPECT_EQ(d->Objects_Meeting(115, 115, 135, 135), std::vector<std::int64_t>{1});
  EXPECT_TRUE(d->Objects_Meeting(15, 15, 35, 35).empty());
}

TEST_F(SelectionGestures, ShiftMarqueeDropsObjectsOfLayersNoLongerReached) {
  FillLayers(*d, {1, 1});  // line 1 on layer 0, line 2 on layer 1
  d->drawing.Tab_Layers[1]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Visible = true;
  d->drawing.Fl_SelectWALayers = true;
  d->Selectionne_Objet(2, false);
  d->drawing.Fl_SelectWALayers = false;  // layer 1 is no longer reached
  ui->modifiers.shift = true;
  Marquee(-10, -10, 5, 5);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{1});
  EXPECT_FALSE(Obj(2)->isSelected);
}

TEST_F(SelectionGestures, LassoAtZoomTwoSelectsWhatItEncloses) {
  const std::int64_t in = AddLine(20, 20, 30, 30);
  AddLine(20, 20, 80, 30);  // leaves the outline
  d->display.Coef_Zoom = 2;
  Tool(14);
  Module1::IDCursor = 270;
  const std::int64_t before = d->Dim_Liste;
  Press(20, 20);  // (10, 10) in the drawing
  EXPECT_EQ(d->Dim_Liste, before + 1);
  for (const QPoint p : {QPoint(100, 20), QPoint(100, 100), QPoint(20, 100)}) {
    Headless(d->view()).pointer = p;
    d->Canvas1_MouseDrag(p.x(), p.y());
  }
  EXPECT_EQ(Preview(), std::vector<std::int64_t>{in});
  Release(20, 100);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{in});
  EXPECT_EQ(d->Dim_Liste, before);  // the outline has gone
}

TEST_F(SelectionGestures, LassoOutlineGoesWhenItsReleaseNeverComes) {
  AddLine(20, 20, 30, 30);
  Tool(14);
  Module1::IDCursor = 270;
  const std::int64_t before = d->Dim_Liste;
  Press(10, 10);
  d->KeyPressed(QString(QChar(27)));
  EXPECT_EQ(d->Dim_Liste, before);

  Tool(14);
  Module1::IDCursor = 270;
  Press(10, 10);
  d->gesture.MMouseDown = 0;  // the release was lost
  Press(10, 10);              // the next press starts a fresh outline
  EXPECT_EQ(d->Dim_Liste, before + 1);
  d->Canvas1_MouseUp(10, 10);
  EXPECT_EQ(d->Dim_Liste, before);
}

// --- Snapping ------------------------------------------------------------------------

class SnapGestures : public SelectionGestures {
 protected:
  void SetUp() override {
    SelectionGestures::SetUp();
    // Zoom 1, handles 8: hit tolerance 4, snap radius 10.
    d->UpDate_Coef_Zoom(1, 0, 0);
    Module1::fl_AttirExt = true;
    Tool(2);
    Module1::IDCursor = 256;
    d->Efface_Tab_Attir();
    Headless(d->view()).mouseButtonDown = false;
  }

  void Hover(std::int64_t x, std::int64_t y) {
    Headless(d->view()).pointer = QPoint(static_cast<int>(x), static_cast<int>(y));
    d->Canvas1_MouseMove(x, y);
  }
};

TEST_F(SnapGestures, EndPointThenAlignmentThenCrossing) {
  ASSERT_DOUBLE_EQ(d->snap.AccrocheCarre, 100);
  AddLine(100, 100, 200, 100);
  Hover(104, 97);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 100);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 100);
  EXPECT_EQ(Module1::cur_Cursor, 400);

  Hover(103, 250);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 100);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 250);
  EXPECT_EQ(Module1::cur_Cursor, 4002);

  Module1::fl_AttirInters = true;
  AddLine(150, 50, 150, 150);
  Hover(152, 102);
  EXPECT_EQ(d->snap.type_Attirance, 4);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 150);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 100);
}

TEST_F(SnapGestures, FailedSearchGivesThePositionBackInCanvasUnits) {
  AddLine(0, 10, 100, 10);
  DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = 5;  // a run longer than the list
  d->display.deltax = 10;
  d->display.deltay = 20;
  for (const bool objectSearch : {true, false}) {
    d->gesture.Pointer.x = 60;
    d->gesture.Pointer.y = 80;
    if (objectSearch)
      d->Find_Objet(60, 80, true);
    else
      d->Find_Ancrage(60, 80, true);
    EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 60);
    EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 80);
  }
}

}  // namespace
