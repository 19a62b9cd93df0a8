// Commands whose work grows with what one object holds, on outlines of many
// points: each counts what it would make before it starts and refuses with
// a beep and words past its bound; and memory running short inside a
// command leaves the drawing, its selection and its undo as they were, told
// once in words, the program going on.
#include <gtest/gtest.h>

#include <QtWidgets/QDialog>
#include <functional>
#include <string>
#include <vector>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "support/AllocationLimit.h"
#include "tools/Conversion.h"
#include "tools/CopySeries.h"
#include "tools/FillCommandFixture.h"
#include "tools/Hatches.h"

namespace {

class LargeOutlineTest : public FillCommandTest {
 protected:
  void SetUp() override {
    FillCommandTest::SetUp();
    FactoryDefaults::Init_Hatches();
    FactoryDefaults::Init_Textures();
    ui->messages.clear();
    ui->beeps = 0;
  }

  // A closed polygon of n points round a circle, placed and selected; the
  // drawing's history starts from it (and what is added later).
  std::int64_t Outline(long n) {
    TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
    const Ref<Objet_Dessin> p = d->Liste_Objet[d->Dim_Liste];
    std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    for (long k = 0; k + 1 < n; ++k) {
      x[static_cast<std::size_t>(k)] = 1000 * std::cos(2 * M_PI * double(k) / double(n - 1));
      y[static_cast<std::size_t>(k)] = 1000 * std::sin(2 * M_PI * double(k) / double(n - 1));
    }
    x.back() = x.front();
    y.back() = y.front();
    p->LPointsX = x;
    p->LPointsY = y;
    p->Min_Max();
    const std::int64_t i = Placed();
    Select({i});
    d->Reset_UndoData();
    return i;
  }

  std::vector<std::int64_t> Selection() const {
    std::vector<std::int64_t> s;
    for (std::int64_t k = 1; k <= d->NbSelected; ++k) s.push_back(d->Liste_Selected[k]);
    return s;
  }

  struct Command {
    const char* name;
    std::function<void(WDessin&)> run;
  };
  static std::vector<Command> Commands() {
    return {
        {"Convert to lines",
         [](WDessin& w) { ASSERT_TRUE(w.HandleMenuItem("ActionConverttolines")); }},
        {"Hatches", [](WDessin& w) { Hatches::Hatch_Selection(w, 0.5, 100, 0, 0, 0, 0); }},
        {"Textures",
         [](WDessin& w) { Hatches::Texture_Selection(w, Module1::Tab_Textures[1], 50); }},
    };
  }
};

// An outline of more edges than a command may turn into objects is refused
// before anything changes: a beep, the count and the command's bound, each
// written as the palettes write counts, no step, the selection and the
// shape as they were.
TEST_F(LargeOutlineTest, MillionsOfEdgesAreRefusedWithTheirCountBeforeAnythingChanges) {
  const long points = static_cast<long>(Conversion::kMaxLines) + 2;
  const TestSupport::ScopedLocale english("en_US");
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    SetUp();
    const std::int64_t p = Outline(points);
    const Objet_Dessin* shape = d->Liste_Objet[p].get();
    command.run(*d);
    EXPECT_EQ(ui->beeps, 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].contains("1,000,001")) << ui->messages[0].toStdString();
    EXPECT_TRUE(ui->messages[0].contains("(1,000,000)")) << ui->messages[0].toStdString();
    EXPECT_FALSE(ui->messages[0].contains("a drawing can take"));
    EXPECT_FALSE(ui->messages[0].contains("Crash!"));
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1].get(), shape);
    EXPECT_EQ(shape->LPointsX.Count(), points);
    EXPECT_EQ(Selection(), std::vector<std::int64_t>{p});
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), 1);
    EXPECT_TRUE(ScratchEmpty());
  }
}

// Copies are counted by what they hold: a hundred copies of an outline of
// a million points are refused with the points they would hold, a few are
// made.
TEST_F(LargeOutlineTest, CopiesAreBoundedByThePointsTheyWouldHold) {
  const std::int64_t p = Outline(1'000'000);
  const std::vector<Ref<Objet_Dessin>> sources{d->Liste_Objet[p]};
  struct Case {
    std::int64_t copies;
    bool within;
  };
  const TestSupport::ScopedLocale english("en_US");
  for (const Case c : {Case{100, false}, Case{21, false}, Case{20, true}, Case{1, true}}) {
    SCOPED_TRACE(c.copies);
    ui->beeps = 0;
    ui->messages.clear();
    EXPECT_EQ(CopySeries::WithinBound(c.copies, sources), c.within);
    EXPECT_EQ(ui->beeps, c.within ? 0 : 1);
    ASSERT_EQ(ui->messages.size(), c.within ? 0 : 1);
    if (!c.within) {
      EXPECT_TRUE(ui->messages[0].contains(Numbers::Count(c.copies * 1'000'000) + " points"))
          << ui->messages[0].toStdString();
      EXPECT_TRUE(ui->messages[0].contains("(20,000,000)")) << ui->messages[0].toStdString();
    }
  }
}

// Memory runs short once, wherever the command first asks for more than a
// given size: the drawing is what it was (its saved bytes, its selection,
// its undo and redo), the user is told once that memory ran short, and the
// same command then runs whole.
TEST_F(LargeOutlineTest, AShortfallInACommandLeavesTheDrawingItsSelectionAndItsUndo) {
  int refusedRuns = 0;
  for (const Command& command : Commands()) {
    for (const std::size_t largest :
         {std::size_t{1} << 10, std::size_t{1} << 13, std::size_t{1} << 15, std::size_t{1} << 17}) {
      SCOPED_TRACE(std::string(command.name) + ", refusing once above " + std::to_string(largest));
      SetUp();
      const std::int64_t p = Outline(5000);
      Rect(2000, 0, 2100, 100);
      d->Reset_UndoData();
      const QByteArray before = Saved();
      const std::vector<std::int64_t> selected = Selection();
      ASSERT_EQ(selected, std::vector<std::int64_t>{p});
      const long undo = d->drawing.Array_UndoData.Count();
      std::size_t refused = 0;
      {
        const TestSupport::ScopedAllocationLimit limit(largest, 1);
        command.run(*d);
        refused = limit.Refused();
      }
      if (refused == 0) continue;
      refusedRuns += 1;
      EXPECT_EQ(Saved(), before);
      EXPECT_EQ(Selection(), selected);
      EXPECT_TRUE(d->Liste_Objet[p]->isSelected);
      EXPECT_EQ(d->drawing.Array_UndoData.Count(), undo);
      EXPECT_EQ(d->drawing.Array_RedoData.Count(), 0);
      EXPECT_TRUE(d->Index_Consistent());
      EXPECT_TRUE(ScratchEmpty());
      ASSERT_EQ(ui->messages.size(), 1) << ui->messages.join("\n").toStdString();
      EXPECT_TRUE(ui->messages[0].contains("not enough memory")) << ui->messages[0].toStdString();
      EXPECT_FALSE(ui->messages[0].contains("Crash!"));

      ui->messages.clear();
      command.run(*d);
      EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("\n").toStdString();
      EXPECT_EQ(d->drawing.Array_UndoData.Count(), undo + 1);
      d->Lit_Undo();
      EXPECT_EQ(Saved(), before);
    }
  }
  // The seam reached every command at some size.
  EXPECT_GE(refusedRuns, 3);
}

// Memory runs short at each allocation of Convert to lines in turn: every
// run ends with the shapes turned into lines, one step, or told in words
// with the drawing, its selection, its undo and its index as they were.
TEST_F(LargeOutlineTest, ConvertToLinesShortAtAnyAllocationEndsDoneOrToldAndLeavesTheDrawing) {
  const std::int64_t p = Outline(40);
  const std::int64_t r = Rect(2000, 0, 2100, 100);
  d->Reset_UndoData();
  TestSupport::ShortfallSweep sweep = TestSupport::DrawingSweep(
      *d, [&] { return Saved(); }, *ui);
  sweep.prepare = [&] { Select({p, r}); };
  sweep.run = [&] { (void)d->HandleMenuItem("ActionConverttolines"); };
  // The polygon's 39 edges and the rectangle's 4 sides.
  sweep.made = [&] {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (!d->Liste_Objet[i].as<Objet_Line>()) return QStringLiteral("a shape left");
    return d->Dim_Liste == 43 ? QString() : QStringLiteral("made %1").arg(d->Dim_Liste);
  };
  TestSupport::ExpectShortfallsSound(sweep);
}

}  // namespace
