// The object under the pointer and the snap to object points: search
// order, the snap radius, alignment with the last points taken.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

  // Many small lines far from where the pointer goes, placed below the
  // objects added before: with them a drawing is large enough beside what
  // lies under the pointer for the search to try the nearest objects first.
  void AddFarLines(int n) {
    TestSupport::Building b(*d);
    for (int i = 0; i < n; ++i) {
      const double x = 5000 + 3.0 * (i % 100), y = 5000 + 3.0 * (i / 100);
      b->Add_Line(x, y, x + 1, y + 1, ObjectStyle{.width = 1});
    }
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

// The first point found moves the pointer onto it; the objects examined
// after it are still measured from the pointer and still sought near it.
// Here the upper line's end lies 5 to the right of the pointer and the
// lower line's 4 to the left, its bounds 9 from the first point found,
// beyond the pass's reach of 6 from there.
TEST_F(SnapSearch, EveryCandidateIsMeasuredFromThePointerItself) {
  d->snap.AccrocheCarre = 36;  // radius 6
  const std::int64_t lower = AddLine(46, 50, 40, 50);
  AddLine(55, 50, 62, 50);
  for (const bool crossings : {false, true}) {
    SCOPED_TRACE(crossings ? "crossings on" : "crossings off");
    Module1::fl_AttirInters = crossings;
    d->snap.Last_Attirant = 0;
    At(50, 50);
    EXPECT_TRUE(d->Find_Ancrage(0, 0, true));
    EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 46);
    EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, 50);
    EXPECT_EQ(d->snap.Last_Attirant, lower);
    EXPECT_EQ(d->snap.type_Attirance, SnapKind::EndPoint);
  }
}

// Whatever the search leaves unexamined, it takes what examining every
// object under the pointer from the top down would take: the nearest point
// offered (an object's own first point within the radius, else its first
// crossing with an object under the pointer), the one met first on a tie.
// A crowded patch of every kind, arcs whose centres lie outside their
// curves among them, asked at many places.
TEST_F(SnapSearch, TheSearchTakesWhatExaminingEveryCandidateTakes) {
  d->snap.AccrocheCarre = 16;  // radius 4, the pass's reach 6
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> at(0, 60), size(1, 9), angle(-360, 360);
  const ObjectStyle pen{.width = 1};
  for (int i = 0; i < 400; ++i) {
    const double x = at(rng), y = at(rng), w = size(rng), h = size(rng);
    TestSupport::Building b(*d);
    switch (i % 6) {
      case 0: b->Add_Line(x, y, x + w, y + h - 5, pen); break;
      case 1: b->Add_Rect(x, y, x + w, y + h, pen); break;
      case 2: b->Add_Oval(x, y, x + w, y + h, pen); break;
      case 3: b->Add_Arc(x, y, w, w, angle(rng), 40, pen); break;
      case 4:
        b->Add_Polygon(x, y, pen);
        b->Add_PointToPolygon(x + w, y);
        b->Add_PointToPolygon(x + w / 2, y + h);
        break;
      default: b->Add_Line(x, y, x + w - 5, y - h, pen); break;
    }
  }
  // Far enough from the patch never to be a candidate, and making the
  // patch a small part of the drawing.
  AddFarLines(8000);
  d->Hierarchise_Objets(1);
  const double reach = 8 * d->snap.sensitivity * 2 / 8;
  // Where the object's own points, then its crossings, put the pointer.
  auto offered = [&](std::int64_t j, double x, double y) -> Geometrie::SnapResult {
    const Ref<Objet_Dessin>& o = d->Liste_Objet[j];
    if (!ToolSupport::NearBox(*o, x, y, reach) || !o->Clic_On(x, y, reach)) return {};
    if (const Geometrie::SnapResult e = o->Extremite_Near(x, y, d->snap.AccrocheCarre); e.found)
      return e;
    Geometrie::SnapPoint p{x, y};
    bool own = p.Take(o->Center_Near(x, y, d->snap.AccrocheCarre));
    own = p.Take(o->Middle_Near(p.x, p.y, d->snap.AccrocheCarre)) || own;
    if (own) return {true, p.x, p.y, 0};
    if (!Module1::fl_AttirInters) return {};
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      const Ref<Objet_Dessin>& partner = d->Liste_Objet[i];
      if (i == j || !ToolSupport::NearBox(*partner, x, y, reach) || !partner->Clic_On(x, y, reach))
        continue;
      if (const Geometrie::SnapResult c = Geometrie::Intersection_Objets(o, partner, x, y); c.found)
        return c;
    }
    return {};
  };
  std::uniform_real_distribution<double> pointer(-2, 62);
  int found = 0;
  for (const bool crossings : {false, true}) {
    Module1::fl_AttirInters = crossings;
    for (int k = 0; k < 150; ++k) {
      const double x = pointer(rng), y = pointer(rng);
      SCOPED_TRACE(testing::Message() << "crossings " << crossings << " at " << x << ", " << y);
      std::int64_t nearest = 0;
      double nx = x, ny = y, best = 0;
      for (std::int64_t j = d->Dim_Liste; j >= 1; --j) {
        const Geometrie::SnapResult r = offered(j, x, y);
        const double d2 = (r.x - x) * (r.x - x) + (r.y - y) * (r.y - y);
        if (!r.found || (nearest != 0 && d2 >= best)) continue;
        nearest = j, nx = r.x, ny = r.y, best = d2;
      }
      d->snap.Last_Attirant = 0;
      d->Efface_Tab_Attir();
      At(x, y);
      EXPECT_EQ(d->Find_Ancrage(0, 0, false), nearest != 0);
      if (nearest == 0) continue;
      ++found;
      EXPECT_EQ(d->snap.Last_Attirant, nearest);
      EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, nx);
      EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, ny);
    }
  }
  EXPECT_GT(found, 200);  // the patch is crowded: most places offer a point
}

// A move asks the index once, and reads no more of it on a plan ten times
// as large at the same density: the same patch of lines, boxes and ovals
// repeated, the pointer over the same place of one copy. Without
// crossings it reads at most what one question reads (the nearest
// objects first, the rest only when they offer no point near enough).
TEST_F(SnapSearch, AMoveAsksTheIndexOnceWhateverThePlansSize) {
  for (const bool crossings : {true, false}) {
    SCOPED_TRACE(crossings ? "crossings on" : "crossings off");
    Module1::fl_AttirInters = crossings;
    auto read = [&](int copies) {
      Ref<WDessin> plan = NewDrawing();
      Module1::Activ_FDessin = plan.get();
      plan->snap.sensitivity = d->snap.sensitivity;
      plan->snap.AccrocheCarre = d->snap.AccrocheCarre;
      plan->file.w_Data_Prefs->dim_handles = 8;
      plan->Efface_Tab_Attir();
      const ObjectStyle pen{.width = 1};
      for (int c = 0; c < copies; ++c) {
        const double ox = 100.0 * (c % 10), oy = 100.0 * (c / 10);
        TestSupport::Building b(*plan);
        for (int i = 0; i < 10; ++i)
          for (int k = 0; k < 10; ++k) {
            const double x = ox + 10 * i, y = oy + 10 * k;
            b->Add_Line(x, y, x + 7, y + 3, pen);
            b->Add_Rect(x + 1, y + 1, x + 6, y + 8, pen);
            b->Add_Oval(x + 2, y, x + 9, y + 5, pen);
          }
      }
      plan->Hierarchise_Objets(1);
      plan->Objects_Near(0, 0, 1);  // the index made
      std::int64_t moves = 0, asked = 0;
      for (int k = 0; k < 40; ++k) {
        const double x = 320.5 + 0.37 * k, y = 40.25 + 0.23 * k;
        plan->gesture.Pointer.x = x;
        plan->gesture.Pointer.y = y;
        plan->snap.Last_Attirant = 0;
        const std::int64_t before = plan->Index_Entries_Read();
        plan->Find_Ancrage(0, 0, true);
        moves += plan->Index_Entries_Read() - before;
        const std::int64_t question = plan->Index_Entries_Read();
        plan->Objects_Near(x, y, std::max(8 * 3.0 * 2 / 8, (8 + 2) * 3.0 * 2 / 8));
        asked += plan->Index_Entries_Read() - question;
      }
      if (crossings) {
        EXPECT_EQ(moves, asked) << "a move reads what one question reads";
      } else {
        EXPECT_LE(moves, asked) << "a move reads no more than one question reads";
      }
      Module1::Activ_FDessin = d.get();
      return moves;
    };
    const std::int64_t plan = read(10), larger = read(100);
    EXPECT_LT(larger, plan * 3 / 2)
        << plan << " entries read on the plan, " << larger << " on the one ten times as large";
  }
}

// The nearest objects are tried first, within a quarter of the snap
// radius: a point found there is taken, one just beyond it only once every
// candidate is examined. The radius is 2 and the try's reach 0.5; the
// pointer at (100, 100) is over a filled box whose corners are far, and
// over a line whose bounds hold it but whose nearer end lies 1.56 away.
TEST_F(SnapSearch, APointJustBeyondTheTrysReachIsStillTheNearest) {
  Module1::fl_AttirCentre = false;
  struct Case {
    const char* what;
    double endX;            // the end of a short line towards the pointer
    bool twin;              // a second line above it ending at the same point
    std::int64_t expected;  // 1: the short line, 2: its twin, 3: the line under the pointer
  };
  const Case cases[] = {
      {"an end within the try's reach", 100.3, false, 1},
      {"an end at the try's reach", 100.5, false, 1},
      {"an end just beyond it", 100.51, false, 1},
      {"an end nearer than the line's under the pointer", 101.5, false, 1},
      {"an end farther than it", 101.6, false, 3},
      {"two ends at one point within the reach: the upper one", 100.3, true, 2},
      {"two ends at one point beyond it: the upper one", 101.2, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Module1::fl_AttirCentre = false;
    AddFarLines(3000);
    TestSupport::Building(*d)->Add_Rect(90, 80, 130, 120, ObjectStyle{.width = 1, .filled = true});
    d->Hierarchise_Objets(1);
    const std::int64_t under = AddLine(99, 98.8, 101.5, 101.5);
    const std::int64_t line = AddLine(c.endX, 100, c.endX + 3, 103);
    const std::int64_t twin = c.twin ? AddLine(c.endX, 100, c.endX + 3, 97) : 0;
    for (const bool hints : {false, true}) {
      d->snap.Last_Attirant = 0;
      d->Efface_Tab_Attir();
      At(100, 100);
      EXPECT_TRUE(d->Find_Ancrage(0, 0, hints));
      EXPECT_EQ(d->snap.Last_Attirant, c.expected == 1 ? line : c.expected == 2 ? twin : under);
      EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, c.expected == 3 ? 99 : c.endX);
      EXPECT_DOUBLE_EQ(d->gesture.Pointer.y, c.expected == 3 ? 98.8 : 100);
      EXPECT_EQ(d->snap.type_Attirance, SnapKind::EndPoint);
    }
  }
  // The try gives way at the perpendicular's reference, whose hit records
  // its edge: the search over every candidate then goes on past the
  // selection's points to the reference's nearer end.
  SetUp();
  Module1::fl_AttirCentre = false;
  AddFarLines(3000);
  d->Hierarchise_Objets(1);
  const std::int64_t first = AddLine(101.8, 100, 104, 100);
  const std::int64_t second = AddLine(101.5, 100, 104, 102);
  const std::int64_t reference = AddLine(100.3, 100, 103, 96);
  d->Selectionne_Objet(first, true);
  d->Selectionne_Objet(second, true);
  d->snap.Ref_Perp = reference;
  d->snap.Last_Attirant = 0;
  At(100, 100);
  EXPECT_TRUE(d->Find_Ancrage(0, 0, false));
  EXPECT_EQ(d->snap.Last_Attirant, reference);
  EXPECT_DOUBLE_EQ(d->gesture.Pointer.x, 100.3);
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
