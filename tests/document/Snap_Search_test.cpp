// The object under the pointer and the snap to object points: search
// order, the snap radius, alignment with the last points taken.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingFixture.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "support/Building.h"

namespace {

class SnapSearch : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->snap.sensitivity = 3;
    d->snap.AccrocheCarre = 4;  // radius 2
    d->file.w_Data_Prefs->dim_handles = 8;
    Module1::fl_AttirExt = true;
    Module1::fl_AttirCentre = true;
    Module1::fl_AttirInters = false;
    Module1::fl_AttirGrille = false;
    Module1::IDCursor = 256;
    tools.Set_Tool(Tool::FromNumber(2));
    d->Efface_Tab_Attir();
  }

  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  void At(double x, double y) {
    d->gesture.Pointer.x = x + d->display.deltax;
    d->gesture.Pointer.y = y + d->display.deltay;
  }

  Ref<WDessin> d;
};

TEST_F(SnapSearch, FindObjetPrefersTheSelectionAndSnapsToEnds) {
  const std::int64_t low = AddLine(0, 10, 100, 10);
  const std::int64_t high = AddLine(0, 10, 100, 10);
  d->Selectionne_Objet(low, true);
  d->display.deltax = 7;
  At(50, 10);
  d->Find_Objet(0, 0, true);
  EXPECT_EQ(d->snap.Last_Attirant, low);
  EXPECT_EQ(d->snap.type_Attirance, 3);  // the middle of the line
  EXPECT_TRUE(d->snap.FlTrouvePoint);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 57);  // canvas units again

  d->Deselect_All(false);
  d->gesture.XP = -1;
  At(99, 11);
  d->Find_Objet(0, 0, false);
  EXPECT_EQ(d->snap.Last_Attirant, high);
  EXPECT_EQ(d->snap.type_Attirance, 1);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 107);
  EXPECT_EQ(d->gesture.XP, -1);  // setStart false
}

TEST_F(SnapSearch, FindObjetNothingThere) {
  AddLine(0, 10, 100, 10);
  d->snap.Ref_Perp = 50;
  At(50, 80);
  d->Find_Objet(0, 0, true);
  EXPECT_EQ(d->snap.Last_Attirant, 0);
  EXPECT_FALSE(d->snap.FlTrouvePoint);
  EXPECT_EQ(d->snap.Ref_Perp, 0);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 80);
}

// A line on a visible layer that is not the active one. The hover and the
// press of a tool whose click takes the object found (the parallels pick
// theirs) reach it as that click does, by the selection option, and snap to
// its middle only where attraction reaches too; a drag's search and the
// other tools' reach it by the attraction option.
TEST_F(SnapSearch, TheObjectSearchReachesALayerAsWhatTakesTheObjectDoes) {
  FillLayers(*d, {0, 0});
  d->drawing.Actif_Layer = 1;
  const std::int64_t line = AddLine(0, 10, 100, 10);
  d->drawing.Actif_Layer = 0;
  d->drawing.Tab_Layers[0]->Fl_Actif = true;
  d->drawing.Tab_Layers[1]->Fl_Actif = false;
  d->drawing.Tab_Layers[1]->Fl_Visible = true;
  struct Case {
    Tool::Id tool;
    bool setStart, byClick;
  };
  const Case cases[] = {{Tool::Parallels, true, true},
                        {Tool::Parallels, false, false},
                        {Tool::CutExtend, true, false}};
  for (const Case& c : cases) {
    tools.Set_Tool(c.tool);
    for (const bool selectAll : {false, true}) {
      for (const bool attractAll : {false, true}) {
        SCOPED_TRACE(testing::Message() << Tool::Number(c.tool) << " " << c.setStart << " "
                                        << selectAll << attractAll);
        d->Deselect_All(false);  // the last pick's operands
        d->drawing.Fl_SelectWALayers = selectAll;
        d->drawing.Fl_AttirWALayers = attractAll;
        At(50, 10);
        d->Find_Objet(0, 0, c.setStart);
        const bool reached = c.byClick ? selectAll : attractAll;
        EXPECT_EQ(d->snap.Last_Attirant, reached ? line : 0);
        EXPECT_EQ(d->snap.type_Attirance == 3, reached && attractAll);
        if (!c.byClick) continue;
        d->Do_Find_Object_Clicked(1);
        EXPECT_EQ(d->NbSelected, reached ? 1 : 0);
      }
    }
  }
}

TEST_F(SnapSearch, SearchesGiveUpWhenThePointerMovedOnAndAskTheWindowRarely) {
  // The line under the pointer is the last one a search from the top meets;
  // above it, lines whose bounds hold the pointer but which pass far from it.
  AddLine(0, 10, 100, 10);
  for (int i = 0; i < 3 * ToolSupport::MovedOnWatch::kEvery; ++i) AddLine(0, 0, 100, 100);
  // A window whose pointer moves once the search has begun, counting how
  // often it is asked.
  struct Moving : HeadlessDrawingView {
    mutable int reads = 0;
    mutable int positionReads = 0;
    bool moving = true;
    std::int64_t PointerMoves() const override {
      const int before = reads++;
      return moving && before > 0 ? 1 : 0;
    }
    QPoint PointerPosition() const override {
      ++positionReads;
      return QPoint(0, 0);
    }
  } view;
  d->AttachView(&view);
  const auto search = [&](bool objet) {
    view.reads = view.positionReads = 0;
    d->snap.Last_Attirant = 0;
    At(50, 10);
    if (objet)
      d->Find_Objet(0, 0, true);
    else
      d->Find_Ancrage(0, 0, true);
    return d->snap.Last_Attirant;
  };
  for (bool objet : {true, false}) {
    SCOPED_TRACE(objet ? "Find_Objet" : "Find_Ancrage");
    view.moving = true;
    EXPECT_EQ(search(objet), 0);
    EXPECT_EQ(view.reads, 2);  // at the start, then after the first few thousand
    view.moving = false;
    EXPECT_EQ(search(objet), 1);
    EXPECT_LE(view.reads, 5);
    EXPECT_EQ(view.positionReads, 0);
    d->gesture.MMouseDown = 1;  // never while a press is in progress
    view.moving = true;
    EXPECT_EQ(search(objet), 1);
    EXPECT_EQ(view.reads, 0);
    d->gesture.MMouseDown = 0;
  }
  d->AttachView(nullptr);
}

TEST_F(SnapSearch, AncrageTakesEndPointsAndStoresThemForAlignment) {
  const std::int64_t line = AddLine(0, 0, 100, 0);
  At(101, 1);
  EXPECT_TRUE(d->Find_Ancrage(0, 0, true));
  EXPECT_EQ(d->snap.Last_Attirant, line);
  EXPECT_EQ(d->snap.type_Attirance, 1);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 100);
  EXPECT_DOUBLE_EQ(d->snap.Tab_Attir_PointX[2], 100);

  // The same point again leaves the store; the alignment then pulls x.
  At(101, 1);
  d->Find_Ancrage(0, 0, true);
  EXPECT_DOUBLE_EQ(d->snap.Tab_Attir_PointX[1], -1);
  At(101, 60);
  EXPECT_FALSE(d->Find_Ancrage(0, 0, true));
  EXPECT_TRUE(d->snap.FlTrouvePoint);
  EXPECT_EQ(d->snap.type_Attirance, 623);
  EXPECT_EQ(d->snap.Last_Attirant, 0);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 100);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 60);
}

TEST_F(SnapSearch, AlignmentRadiusIsStrict) {
  d->snap.Tab_Attir_PointX[0] = 10;
  d->snap.Tab_Attir_PointY[0] = 500;
  d->snap.Tab_Attir_PointX[1] = 10.2;
  d->snap.Tab_Attir_PointY[1] = 700;
  At(12, 300);  // exactly the radius from 10: only 10.2 aligns
  d->Find_Ancrage(0, 0, true);
  EXPECT_EQ(d->snap.type_Attirance, 613);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 10.2);
  At(11, 300);  // within both: the later slot wins
  d->Find_Ancrage(0, 0, true);
  EXPECT_EQ(d->snap.type_Attirance, 613);
  At(12.3, 300);
  d->Find_Ancrage(0, 0, true);
  EXPECT_FALSE(d->snap.FlTrouvePoint);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 12.3);
}

TEST_F(SnapSearch, AlignedOnXTheGridTakesY) {
  Module1::fl_AttirGrille = true;
  d->file.w_Data_Prefs->pas_Grille = 10;
  d->snap.Tab_Attir_PointX[2] = 33;
  d->snap.Tab_Attir_PointY[2] = 500;
  At(34, 16);
  d->Find_Ancrage(0, 0, true);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 33);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 20);
}

TEST_F(SnapSearch, GrabbedIndexOutsideTheListEndsTheSearch) {
  AddLine(0, 0, 100, 0);
  d->gesture.Objet_Drag = 9;
  At(100, 0);
  EXPECT_FALSE(d->Find_Ancrage(0, 0, true));
  EXPECT_FALSE(d->snap.FlTrouvePoint);
  d->gesture.Objet_Drag = 0;
  d->snap.Last_Attirant = 42;  // a stale index is not tried
  At(100, 0);
  EXPECT_TRUE(d->Find_Ancrage(0, 0, true));
  EXPECT_EQ(d->snap.Last_Attirant, 1);
}

TEST_F(SnapSearch, ParallelToolTakesAPerpendicularReference) {
  const std::int64_t line = AddLine(0, 0, 100, 0);
  tools.Set_Tool(Tool::FromNumber(13));
  At(40, 0.5);
  EXPECT_FALSE(d->Find_Ancrage(0, 0, true));
  EXPECT_TRUE(d->snap.Fl_Perpendiculaire);
  EXPECT_EQ(d->snap.Ref_Perp, line);
  EXPECT_TRUE(d->snap.FlTrouvePoint);
}

// A corner beside a line that passes close to it: the line is on top and
// offers its middle, or, with a tool that takes a perpendicular reference,
// offers no point at all; whatever the order, the nearest point is taken,
// at the hover, the press and the drag alike.
TEST_F(SnapSearch, TheNearestPointOfAnyObjectWins) {
  Module1::fl_AttirInters = true;
  Module1::fl_AttirPerp = true;
  struct Case {
    const char* what;
    double x1, y1, x2, y2;  // the line beside the corner (80, 60)
    double px, py;          // the pointer
    std::int64_t tool;
  };
  const Case cases[] = {
      {"a short line whose middle lies 0.71 from the corner", 83, 58, 78, 63, 80.2, 60.1, 35},
      {"a long line under the pointer with no point near", 111, 30, 71, 70, 80.2, 60.3, 35},
      {"the same with the line tool", 111, 30, 71, 70, 80.2, 60.3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Module1::fl_AttirInters = true;
    Module1::fl_AttirPerp = true;
    TestSupport::Building(*d)->Add_Rect(20, 20, 80, 60, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    const std::int64_t box = d->Dim_Liste;
    const std::int64_t line = AddLine(c.x1, c.y1, c.x2, c.y2);
    tools.Set_Tool(Tool::FromNumber(c.tool));
    for (const bool hints : {false, true}) {
      for (const std::int64_t last : {std::int64_t{0}, line}) {
        SCOPED_TRACE(testing::Message() << "hints " << hints << " last " << last);
        d->snap.Last_Attirant = last;  // the line examined first, or only as the top one
        d->snap.Fl_Perpendiculaire = false;
        d->snap.Ref_Perp = 0;
        d->Efface_Tab_Attir();
        At(c.px, c.py);
        EXPECT_TRUE(d->Find_Ancrage(0, 0, hints));
        EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 80);
        EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 60);
        EXPECT_EQ(d->snap.Last_Attirant, box);
        EXPECT_EQ(d->snap.type_Attirance, 1);
        EXPECT_FALSE(d->snap.Fl_Perpendiculaire);
        EXPECT_DOUBLE_EQ(d->snap.Tab_Attir_PointX[2], 80);
      }
    }
    // Away from the corner the line's own middle, or its reference, is
    // what the pointer finds.
    At((c.x1 + c.x2) / 2 + 0.3, (c.y1 + c.y2) / 2);
    d->snap.Fl_Perpendiculaire = false;
    const bool found = d->Find_Ancrage(0, 0, true);
    EXPECT_EQ(d->snap.Last_Attirant, line);
    EXPECT_EQ(found, d->snap.type_Attirance == 3);
    if (std::abs(c.x2 - c.x1) < 20) continue;  // no stretch of it far from every point
    At(c.x1 + (c.x2 - c.x1) * 0.3, c.y1 + (c.y2 - c.y1) * 0.3);
    d->snap.Fl_Perpendiculaire = false;
    EXPECT_FALSE(d->Find_Ancrage(0, 0, true));
    EXPECT_TRUE(d->snap.Fl_Perpendiculaire);
    EXPECT_EQ(d->snap.Ref_Perp, line);
  }
}

TEST_F(SnapSearch, FlyOn) {
  TestSupport::Building(*d)->Add_Rect(0, 0, 10, 10, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  const std::int64_t box = d->Dim_Liste;
  EXPECT_FALSE(d->Fly_On(box, box, 0, 10, 12, 12, 0, 12));
  EXPECT_TRUE(d->Fly_On(0, box, 0, 10, 12, 12, 0, 12));
  EXPECT_FALSE(d->Fly_On(0, box, 0, 10, 14, 14, 0, 14));
  // Crossing the widened box from left to right, neither end inside.
  EXPECT_TRUE(d->Fly_On(0, box, -20, 30, 4.9, 5.1, 0.004, 4.98));
}

}  // namespace
