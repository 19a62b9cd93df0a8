// The radius (36) and diameter (37) dimensions: a press on a circle or a
// circular arc, a drag to where the value stands, a release that builds it:
// along the leader inside the circle, with a leader, an extension line, a
// shoulder and the value outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DimensionFixture.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "support/Building.h"
#include "tools/DimensionSupport.h"

namespace {

class RadiusDimension : public DimensionTest {
 protected:
  // The circle of box (0, 0)-(20, 20), in the drawing's run.
  void Circle() {
    TestSupport::Building(*d)->Add_Oval(0, 0, 20, 20, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }
  // Press on the circle's right side, drag to (x, y) and release there.
  void DragFromCircle(double x, double y) {
    Press(P(20), P(10));
    Drag(P((20 + x) / 2), P((10 + y) / 2));
    Drag(P(x), P(y));
    Release(P(x), P(y));
  }
};

TEST_F(RadiusDimension, OutsideTheCircleALeaderShoulderAndValue) {
  Circle();
  const QByteArray before = Saved();
  const long steps = Undos();
  Use(Tool::DimensionRadius);
  DragFromCircle(40, 10);
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteRD);
  const auto o = From(2);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_ENDS(o[0], 10, 10, 20, 10);
  EXPECT_FALSE(HeadAt(o[0], true));
  EXPECT_TRUE(HeadAt(o[0], false));
  EXPECT_ENDS(o[1], 20, 10, 40, 10);
  EXPECT_ENDS(o[2], 40, 10, 60, 10);
  EXPECT_EQ(TextOf(o[3]), "R = 10");
  EXPECT_EQ(o[3]->LPointsX[0], 63);
  EXPECT_TRUE(OneGroup(2));
  EXPECT_EQ(Undos(), steps + 1);
  EXPECT_FALSE(d->Liste_Objet[1]->isSelected);
  EXPECT_EQ(tools.Tool_Selected, Tool::DimensionRadius);
  EXPECT_EQ(d->gesture.Objet_Drag, 0);
  EXPECT_FALSE(Crashed());
  UndoRedo(before, Saved());
}

TEST_F(RadiusDimension, ADiameterHasHeadsAtBothEndsAndAShoulderToTheLeftWhenAsked) {
  Circle();
  d->file.w_Data_Cote->Cote_Flag_RD_G = true;
  Use(Tool::DimensionDiameter);
  DragFromCircle(40, 10);
  const auto o = From(2);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_ENDS(o[0], 0, 10, 20, 10);
  EXPECT_TRUE(HeadAt(o[0], true) && HeadAt(o[0], false));
  EXPECT_ENDS(o[2], 40, 10, 20, 10);
  EXPECT_EQ(TextOf(o[3]), "D = 20");
  // Right-aligned, ending 3 before the shoulder's end.
  EXPECT_NEAR(o[3].as<Objet_String>()->LPointsX[1], 17, 1e-9);
}

TEST_F(RadiusDimension, InsideTheCircleTheValueRunsAlongTheLeader) {
  Circle();
  Use(Tool::DimensionRadius);
  DragFromCircle(16, 10);
  const auto o = From(2);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(TextOf(o[0]), "R = 10");
  EXPECT_ENDS(o[1], 10, 10, 20, 10);
  EXPECT_FALSE(HeadAt(o[1], true));
  EXPECT_TRUE(HeadAt(o[1], false));
  EXPECT_TRUE(OneGroup(2));
}

TEST_F(RadiusDimension, OnlyACircleOrACircularArcIsDimensioned) {
  TestSupport::Building(*d)->Add_Rect(0, 0, 20, 20, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Oval(100, 0, 140, 20, ObjectStyle{.width = 1});  // an ellipse
  TestSupport::Building(*d)->Add_Oval(200, 50, 200, 50,
                                      ObjectStyle{.width = 1});  // a circle of no size
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionRadius);
  const long steps = Undos();
  for (const auto& [x, y] : {std::pair{20.0, 10.0}, {140.0, 10.0}, {200.0, 50.0}}) {
    SCOPED_TRACE(x);
    ui->messages.clear();
    Press(P(x), P(y));
    EXPECT_EQ(ui->messages, QStringList{"Only with a circle or a circular arc."});
    EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteRD);
    EXPECT_EQ(d->gesture.MMouseDown, 0);
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_EQ(d->Dim_Liste, 3);
    EXPECT_EQ(Undos(), steps);
    EXPECT_EQ(tools.Tool_Selected, Tool::DimensionRadius);
  }
  // A press on nothing goes back to the arrow, saying nothing.
  ui->messages.clear();
  Press(P(300), P(300));
  EXPECT_TRUE(ui->messages.isEmpty());
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
}

TEST_F(RadiusDimension, AnArcIsDimensionedAsItsWholeCircle) {
  TestSupport::Building(*d)->Add_Arc(10, 10, 10, 10, 0, 90, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionRadius);
  // Pressed on the arc, placed opposite its sweep.
  Press(P(20), P(10));
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteRD);
  Drag(P(-10), P(12));
  Drag(P(-20), P(10));
  Release(P(-20), P(10));
  const auto o = From(2);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_ENDS(o[0], 10, 10, 0, 10);
  EXPECT_EQ(TextOf(o[3]), "R = 10");
}

// A rounded rectangle's circular corner is dimensioned as that corner's
// circle; an arc drawn over such a corner is taken before the rectangle's
// edge beneath it, and after the rectangle as before it in the list. The
// press lies on the arc of the top right corner, the value placed outside.
TEST_F(RadiusDimension, ARoundedCornerAndAnArcOverItAreDimensioned) {
  // Each case at its own place: x0 its left edge.
  auto rrect = [&](double x0) {
    TestSupport::Building(*d)->Add_RRect(x0, 0, x0 + 40, 30, 10, 10, ObjectStyle{.width = 1});
  };
  auto arc = [&](double x0) {
    TestSupport::Building(*d)->Add_Arc(x0 + 35, 25, 5, 5, 0, 90, ObjectStyle{.width = 1});
  };
  struct Case {
    const char* name;
    double x0;
  };
  const Case cases[] = {
      {"the corner", 0},
      {"an arc drawn after the rectangle", 200},
      {"an arc drawn before the rectangle", 400},
  };
  rrect(0);
  rrect(200), arc(200);
  arc(400), rrect(400);
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionRadius);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t objects = d->Dim_Liste;
    ui->messages.clear();
    // On the corner's arc, 45 degrees round from its start.
    const double on = 5 / std::sqrt(2.0), cx = c.x0 + 35, cy = 25;
    Press(P(cx + on), P(cy + on));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
    ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteRD);
    Drag(P(cx + 15), P(cy + 15));
    Drag(P(cx + 25), P(cy + 25));
    Release(P(cx + 25), P(cy + 25));
    const auto o = From(objects + 1);
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(TextOf(o[3]), "R = 5");
    // The leader runs from the corner's centre to its arc, towards the value.
    EXPECT_ENDS(o[0], cx, cy, cx + on, cy + on);
    EXPECT_FALSE(Crashed());
  }
}

// With the end-point snap on, a press on a rounded corner's arc is drawn to
// the box's corner point, where no outline runs: the corner under the
// pointer is dimensioned all the same.
TEST_F(RadiusDimension, APressDrawnOffTheArcByTheEndSnapTakesTheArcUnderThePointer) {
  Module1::fl_AttirExt = true;
  TestSupport::Building(*d)->Add_RRect(0, 0, 60, 45, 30, 30, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionRadius);
  // On the corner's arc, 45 degrees round: 6 pixels from the box's corner
  // (60, 45), within the snap's reach and past the press's own.
  const double on = 15 / std::sqrt(2.0), cx = 45, cy = 30;
  ui->messages.clear();
  Press(P(cx + on), P(cy + on));
  ASSERT_EQ(d->gesture.XMDown, 60);  // the snap moved the press
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteRD);
  Drag(P(cx + 25), P(cy + 25));
  Release(P(cx + 35), P(cy + 35));
  const auto o = From(2);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[3]), "R = 15");
  Module1::fl_AttirExt = false;
  EXPECT_FALSE(Crashed());
}

// A press on a rounded rectangle away from a circular corner, or on an
// elliptic corner, says why it takes nothing.
TEST_F(RadiusDimension, ARoundedRectangleElsewhereSaysWhyItTakesNothing) {
  TestSupport::Building(*d)->Add_RRect(0, 0, 40, 30, 10, 10, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_RRect(100, 0, 140, 30, 10, 6, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionRadius);
  for (const auto& [x, y] : {std::pair{20.0, 30.0}, {40.0, 15.0}, {140.0, 15.0}}) {
    SCOPED_TRACE(x);
    ui->messages.clear();
    Press(P(x), P(y));
    EXPECT_EQ(ui->messages, QStringList{"Only with a circle or a circular arc."});
    EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteRD);
    EXPECT_EQ(d->Dim_Liste, 2);
  }
}

}  // namespace
