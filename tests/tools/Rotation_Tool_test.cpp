// The rotation tool drawn in three clicks through the canvas handlers: the
// pivot and the zero direction dragged (or clicked), the angle shown by the
// pointer with turned copies, the third click turning the selection as one
// undo step. Its guides and copies never enter the drawing: every other end
// of the interaction leaves the list as it was before the first click.
#include <cmath>
#include <functional>
#include <string>

#include "core/ToolId.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "tools/RotationTools.h"
#include "tools/TransformFixture.h"

namespace {

constexpr double kRotationEps = 1e-9;

class RotationTool : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    Module1::Activ_FDessin = d.get();
  }
  void Move(std::int64_t x, std::int64_t y) { d->Canvas1_MouseMove(x, y); }
  // The pivot pressed and the zero direction dragged to (x, y), released.
  void ZeroDirection(std::int64_t px, std::int64_t py, std::int64_t x, std::int64_t y) {
    Press(px, py);
    Drag((px + x) / 2, (py + y) / 2);  // the first step only records where it is
    Drag(x, y);
    Release(x, y);
  }
  void Click(std::int64_t x, std::int64_t y) {
    Press(x, y);
    Release(x, y);
  }
  std::size_t Shown() const {
    std::size_t n = 0;
    Rotation::Shown(*d).preview.ForEach([&](const Objet_Dessin&) { ++n; });
    return n;
  }
};

TEST_F(RotationTool, ThreeClicksTurnTheSelectionAboutThePivot) {
  const std::int64_t a = Line(10, 0, 20, 0);
  const std::int64_t other = Line(50, 50, 60, 50);
  Select({a});
  Tool(Tool::Rotate);
  const std::int64_t count = d->Dim_Liste;
  const QByteArray saved = Saved();
  OneStep([&] {
    ZeroDirection(0, 0, 10, 0);
    EXPECT_EQ(Rotation::Shown(*d).step, 3);
    Move(10, 1);  // ends the reference line: the angle arc comes
    EXPECT_EQ(Rotation::Shown(*d).step, 4);
    ASSERT_TRUE(Rotation::Shown(*d).preview.arc);
    Move(7, 7);
    Move(0, 10);
    EXPECT_NEAR(Rotation::Shown(*d).preview.arc->LPointsX[2], 90, 1e-9);
    ASSERT_EQ(Rotation::Shown(*d).preview.copies.size(), 1u);
    ExpectPointsNear(PointsOf(*Rotation::Shown(*d).preview.copies[0].copy), {{0, 10}, {0, 20}});
    // Nothing of it is in the drawing or in what a save writes.
    EXPECT_EQ(d->Dim_Liste, count);
    EXPECT_EQ(Saved(), saved);
    ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
    Click(3, 3);  // where the third click falls plays no part
  });
  ExpectPointsNear(At(a), {{0, 10}, {0, 20}});
  ExpectPointsNear(At(other), {{50, 50}, {60, 50}});
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_TRUE(Rotation::Shown(*d).preview.empty());
  EXPECT_EQ(Rotation::Shown(*d).step, 0);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_TRUE(Obj(a)->isSelected);
  EXPECT_EQ(tools.Tool_Selected, Tool::Rotate);  // "use tools one time" is off
  EXPECT_TRUE(d->Index_Consistent());
}

TEST_F(RotationTool, ByClicksAsWell) {
  Module1::fl_ClicClic = true;
  const std::int64_t a = Rect(10, -5, 30, 5);
  Select({a});
  Tool(Tool::Rotate);
  OneStep([&] {
    Click(0, 0);
    Move(5, 0);
    Move(20, 0);
    Click(20, 0);  // the second click ends the reference line
    EXPECT_EQ(Rotation::Shown(*d).step, 4);
    Move(20, 5);
    Move(0, -20);  // a quarter turn the other way
    Click(0, -20);
  });
  ExpectPointsNear({{Obj(a)->Min_x, Obj(a)->Min_y}, {Obj(a)->Max_x, Obj(a)->Max_y}},
                   {{-5, -30}, {5, -10}});
  EXPECT_NEAR(std::remainder(Obj(a).as<Objet_Rect>()->angle, 360), -90, 1e-9);
}

// The sweep may go past half a turn: 270 degrees lands where -90 does.
TEST_F(RotationTool, ThreeQuartersOfATurnLandWhereAQuarterTheOtherWayDoes) {
  const std::int64_t a = Line(10, 0, 20, 0);
  const std::int64_t b = Line(12, 3, 15, 8);
  Select({a, b});
  Tool(Tool::Rotate);
  ZeroDirection(0, 0, 10, 0);
  for (const auto& [x, y] : {std::pair{10, 1}, {7, 7}, {-10, 1}, {-7, -7}, {0, -10}}) Move(x, y);
  EXPECT_NEAR(Rotation::Shown(*d).preview.arc->LPointsX[2], 270, 1e-9);
  Click(0, 0);
  ExpectPointsNear(At(a), {{0, -10}, {0, -20}});
  ExpectPointsNear(At(b), {{3, -12}, {8, -15}});
}

TEST_F(RotationTool, ASecondClickOnThePivotTurnsNothing) {
  for (const bool byClicks : {false, true}) {
    SCOPED_TRACE(byClicks);
    SetUp();
    Module1::fl_ClicClic = byClicks;
    const std::int64_t a = Line(10, 0, 20, 0);
    Select({a});
    Tool(Tool::Rotate);
    NoStep([&] {
      Click(0, 0);
      Click(0, 0);
    });
    ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
    EXPECT_EQ(Rotation::Shown(*d).step, 0);
    EXPECT_TRUE(Rotation::Shown(*d).preview.empty());
    EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
    EXPECT_EQ(d->NbSelected, 0);
  }
}

// A third click before the pointer showed any angle turns nothing.
TEST_F(RotationTool, AThirdClickBeforeAnyMoveTurnsNothing) {
  const std::int64_t a = Line(10, 0, 20, 0);
  Select({a});
  Tool(Tool::Rotate);
  NoStep([&] {
    ZeroDirection(0, 0, 10, 0);
    Move(10, 1);
    Click(10, 1);
  });
  ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
  EXPECT_TRUE(Rotation::Shown(*d).preview.empty());
  EXPECT_EQ(Rotation::Shown(*d).step, 0);
}

// Escape, another tool, a press with Shift, a change recorded meanwhile
// or closing the window: the list holds what it held before the press.
TEST_F(RotationTool, EveryOtherEndLeavesTheListAsItWas) {
  struct End {
    const char* name;
    std::function<void()> end;
  };
  const End ends[] = {
      {"Escape", [&] { d->Event_KeyDown(QString(QChar(27))); }},
      {"another tool", [&] { tools.DoSelectTools(Tool::Line); }},
      {"a press with Shift",
       [&] {
         SetKeys(true);
         Click(200, 200);
         SetKeys(false);
       }},
      {"an undo", [&] { d->Lit_Undo(); }},
      {"a command's step", [&] { d->HandleMenuItem("Action_Lock"); }},
      {"closing", [&] { d->Event_Closing(); }},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.name);
    SetUp();
    const std::int64_t a = Line(10, 0, 20, 0);
    Rect(30, 30, 40, 40);
    Select({a});
    // Two steps of this content: undoing the last gives the same drawing.
    for (int k = 0; k < 2; ++k) d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
    const std::vector<Ref<Objet_Dessin>> before = d->Liste_Objet.vec();
    const QByteArray saved = Saved();
    Tool(Tool::Rotate);
    ZeroDirection(0, 0, 10, 0);
    Move(10, 1);
    Move(7, 7);
    ASSERT_FALSE(Rotation::Shown(*d).preview.empty());
    e.end();
    EXPECT_TRUE(Rotation::Shown(*d).preview.empty());
    EXPECT_EQ(Rotation::Shown(*d).step, 0);
    if (std::string(e.name) == "closing") continue;  // the window's list is gone
    EXPECT_EQ(d->Liste_Objet.Count(), static_cast<long>(before.size()));
    if (std::string(e.name) != "an undo") {
      EXPECT_EQ(d->Liste_Objet.vec(), before);
      ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
    }
    if (std::string(e.name) != "a command's step") {
      EXPECT_EQ(Saved(), saved);
    }
    EXPECT_TRUE(d->Index_Consistent());
    // The pointer goes on without turning anything.
    Move(0, 10);
    Move(-3, 9);
    ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
    EXPECT_TRUE(Rotation::Shown(*d).preview.empty());
  }
}

// A locked object stays where it is, with a beep, as with the one-click turn.
TEST_F(RotationTool, ALockedObjectStaysWithABeep) {
  const std::int64_t a = Line(10, 0, 20, 0);
  const std::int64_t b = Line(10, 5, 20, 5);
  Obj(b)->isLocked = true;
  Select({a, b});
  Tool(Tool::Rotate);
  ui->beeps = 0;
  OneStep([&] {
    ZeroDirection(0, 0, 10, 0);
    for (const auto& [x, y] : {std::pair{10, 1}, {7, 7}, {0, 10}}) Move(x, y);
    EXPECT_EQ(Rotation::Shown(*d).preview.copies.size(), 1u);
    Click(0, 10);
  });
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_TRUE(Obj(b)->isLocked);
  ExpectPointsNear(At(b), {{10, 5}, {20, 5}});
  // About the pivot, as one figure with the locked line: its centre counts.
  ExpectPointsNear(At(a), {{0, 10}, {0, 20}});
}

// The pivot at the centre of the selection: each object only turns about it.
TEST_F(RotationTool, APivotAtTheCentreOnlyTurns) {
  const std::int64_t a = Rect(-10, -5, 10, 5);
  Select({a});
  Tool(Tool::Rotate);
  ZeroDirection(0, 0, 20, 0);
  for (const auto& [x, y] : {std::pair{20, 1}, {14, 14}, {0, 20}}) Move(x, y);
  Click(0, 20);
  EXPECT_NEAR(Obj(a)->Min_x, -5, kRotationEps);
  EXPECT_NEAR(Obj(a)->Max_y, 10, kRotationEps);
  EXPECT_NEAR(Obj(a).as<Objet_Rect>()->angle, 90, kRotationEps);
}

// Armed by the rotate prompt, the one-click turn stays armed only while
// its tool does: Escape or another tool disarms it, and choosing the tool
// again later starts a rotation by clicks, not the old angle.
TEST_F(RotationTool, TheArmedTurnEndsWithItsTool) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "another tool");
    SetUp();
    const std::int64_t a = Line(10, 0, 20, 0);
    Select({a});
    AnswerRotate("30", 3);
    d->HandleMenuItem("ActionRotate");
    ASSERT_EQ(Rotation::Shown(*d).step, 6);
    if (escape)
      d->Event_KeyDown(QString(QChar(27)));
    else
      tools.DoSelectTools(Tool::Line);
    EXPECT_EQ(Rotation::Shown(*d).step, 0);
    if (escape) {
      EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
    }
    // Hovering moves nothing.
    for (const auto& [x, y] : {std::pair{100, 100}, {140, 120}, {60, 30}}) Move(x, y);
    ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
    tools.DoSelectTools(Tool::Arrow);
    Select({a});
    tools.DoSelectTools(Tool::Rotate);
    NoStep([&] { Click(0, 0); });
    ExpectPointsNear(At(a), {{10, 0}, {20, 0}});
    EXPECT_NE(Rotation::Shown(*d).step, 7);
  }
}

}  // namespace
