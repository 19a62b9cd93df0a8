// Edits of outlines of many points and their undo steps: each step holds at
// most the drawing and one copy of what it changes at once (the snapshot's
// record of a changed outline, a pasted outline and its record), undo and
// redo read outlines back one at a time as those they replace go, and give
// every coordinate back bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DrawingFixture.h"
#include "document/DocumentEdit.h"
#include "document/UndoRecordMap.h"
#include "objects/Objet_Polygon.h"
#include "support/AllocationLimit.h"

namespace {

class UndoLongOutline : public DrawingTest {
 protected:
  // More doubles than the snapshots' scratch keeps room for between them.
  static constexpr long kPoints = 600'000;
  // The bytes of the outline's coordinates.
  static constexpr std::int64_t kCopy = 16 * std::int64_t{kPoints};

  void SetUp() override {
    DrawingTest::SetUp();
    laterFrom_ = Undo_Data::Points_Later_From;
    // The check writes every record a second time beside each snapshot,
    // which is not what the program holds.
    checking_ = UndoRecordMap::checking;
    UndoRecordMap::checking = false;
  }
  void TearDown() override {
    Undo_Data::Points_Later_From = laterFrom_;
    UndoRecordMap::checking = checking_;
    DrawingTest::TearDown();
  }

  // A drawing of polygons of that many scattered points each, with its first
  // undo step.
  Ref<WDessin> OutlineDrawing(int polygons, long points = kPoints) {
    return OutlineDrawing(std::vector<long>(static_cast<std::size_t>(polygons), points));
  }
  Ref<WDessin> OutlineDrawing(const std::vector<long>& sizes) {
    Ref<WDessin> d = NewDrawing(true);
    for (const long points : sizes) AddOutline(*d, points);
    d->Reset_UndoData();
    Module1::Activ_FDessin = d.get();
    tools.Set_Tool(Tool::FromNumber(2));
    return d;
  }
  static void AddOutline(WDessin& d, long points) {
    std::uint64_t seed = 12345 + static_cast<std::uint64_t>(d.Dim_Liste);
    const auto next = [&] {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      return 40 + static_cast<double>(seed >> 11) * 0x1p-53 * 800;
    };
    auto p = Objet_Dessin::Make<Objet_Polygon>();
    p->LPointsX.clear();
    p->LPointsY.clear();
    p->LPointsX.reserve(static_cast<std::size_t>(points));
    p->LPointsY.reserve(static_cast<std::size_t>(points));
    for (long i = 0; i < points; ++i) {
      p->LPointsX.Append(next());
      p->LPointsY.Append(next());
    }
    p->isRempli = true;
    TestSupport::Building(d)->Add_StoredObject(p, ObjectStyle{.width = 1});
  }

  static std::vector<double> Coordinates(const WDessin& d) {
    std::vector<double> c;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      c.insert(c.end(), o.LPointsX.begin(), o.LPointsX.end());
      c.insert(c.end(), o.LPointsY.begin(), o.LPointsY.end());
    }
    return c;
  }
  static std::vector<double> Coordinates(const Objet_Dessin& o) {
    std::vector<double> c(o.LPointsX.begin(), o.LPointsX.end());
    c.insert(c.end(), o.LPointsY.begin(), o.LPointsY.end());
    return c;
  }
  static bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
  }

  // The heap's rise over a step, in copies of one outline's coordinates.
  template <class Step>
  static double Rise(Step&& step) {
    const TestSupport::HeapPeak rise;
    step();
    return static_cast<double>(rise.Rise()) / kCopy;
  }

  static void SelectAll(WDessin& d) {
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Selectionne_Objet(i, true);
  }

  void Nudge(WDessin& d) {
    EXPECT_TRUE(d.Event_KeyDown(QString(QChar(29))));
    ui->keysDown = {};
    d.TimerKeypressed_Action();
  }

 private:
  bool checking_ = false;
  std::size_t laterFrom_ = 0;
};

TEST_F(UndoLongOutline, EachStepHoldsTheDrawingAndOneCopyOfWhatItChanges) {
  Ref<WDessin> d = OutlineDrawing(1);
  SelectAll(*d);
  d->gesture.dMoveArrow = 1;
  const std::vector<double> before = Coordinates(*d);
  // The nudge's step: the moved outline's record (and an eighth of it, the
  // packing's look at its values).
  EXPECT_LE(Rise([&] { Nudge(*d); }), 1.25);
  const std::vector<double> nudged = Coordinates(*d);
  ASSERT_FALSE(SameBits(before, nudged));
  // Undo and redo: the outline read back; the step they write for the
  // drawing as it stood shares the record of the step they replace.
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditUndo")); }), 1.1);
  EXPECT_TRUE(SameBits(Coordinates(*d), before));
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditRedo")); }), 1.1);
  EXPECT_TRUE(SameBits(Coordinates(*d), nudged));
  ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
  EXPECT_TRUE(SameBits(Coordinates(*d), before));

  SelectAll(*d);
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditCopy")); }), 1.1);
  // The pasted outline and its record.
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditPaste")); }), 2.25);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditUndo")); }), 1.1);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(SameBits(Coordinates(*d), before));
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditRedo")); }), 1.1);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(
      SameBits(Coordinates(*d->Liste_Objet[2].get()), Coordinates(*d->Liste_Objet[1].get())));
}

// Outlines over one another, all nudged: each of their records is written
// once, and undo and redo read them back one at a time, each as one of the
// outlines it replaces goes.
TEST_F(UndoLongOutline, ManyOutlinesNudgedAndUndoneAreReadBackOneAtATime) {
  constexpr int kOutlines = 5;
  Ref<WDessin> d = OutlineDrawing(kOutlines);
  SelectAll(*d);
  d->gesture.dMoveArrow = 1;
  const std::vector<double> before = Coordinates(*d);
  EXPECT_LE(Rise([&] { Nudge(*d); }), kOutlines + 0.25);
  const std::vector<double> nudged = Coordinates(*d);
  for (int round = 0; round < 2; ++round) {
    EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditUndo")); }), 1.1);
    EXPECT_TRUE(SameBits(Coordinates(*d), before));
    EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditRedo")); }), 1.1);
    EXPECT_TRUE(SameBits(Coordinates(*d), nudged));
  }
}

// A long outline that a step left as it was, beside a short line it moved,
// in one run of records, and another that it moved: the undo keeps the
// drawing's own first outline, neither reading its record's points nor
// letting its own go (its record is written once more, to be compared),
// and reads the other back.
TEST_F(UndoLongOutline, AnOutlineTheStepLeftIsKeptNotReadBack) {
  Ref<WDessin> d = NewDrawing(true);
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 9, ObjectStyle{.width = 1});
  AddOutline(*d, kPoints);
  AddOutline(*d, kPoints);
  d->Reset_UndoData();
  Module1::Activ_FDessin = d.get();
  tools.Set_Tool(Tool::FromNumber(2));
  const Objet_Dessin* outline = d->Liste_Objet[2].get();
  const std::vector<double> before = Coordinates(*d);
  d->Selectionne_Objet(1, true);
  d->Selectionne_Objet(3, true);
  d->gesture.dMoveArrow = 1;
  Nudge(*d);
  ASSERT_FALSE(SameBits(Coordinates(*d), before));
  EXPECT_LE(Rise([&] { ASSERT_TRUE(d->HandleMenuItem("EditUndo")); }), 1.1);
  EXPECT_TRUE(SameBits(Coordinates(*d), before));
  EXPECT_EQ(d->Liste_Objet[2].get(), outline);
}

// Room runs out while the outlines are read back, after one of the drawing's
// own has let its points go: the drawing is left as it was, that outline's
// points read again from the step's record, and the undo can be asked again.
TEST_F(UndoLongOutline, AnUndoThatRunsOutOfRoomLeavesTheOutlinesAsTheyWere) {
  // The first outline, read back without its points too, ends its run of
  // records as a long one does.
  Undo_Data::Points_Later_From = 1000;
  Ref<WDessin> d = OutlineDrawing({40'000, kPoints});
  SelectAll(*d);
  d->gesture.dMoveArrow = 1;
  const std::vector<double> before = Coordinates(*d);
  Nudge(*d);
  const std::vector<double> nudged = Coordinates(*d);
  ASSERT_FALSE(SameBits(before, nudged));
  // Undone and done again, the step leaves nothing for the next one to
  // write: the outlines' points are all the undo allocates.
  ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
  ASSERT_TRUE(d->HandleMenuItem("EditRedo"));
  const std::vector<const Objet_Dessin*> objects{d->Liste_Objet[1].get(), d->Liste_Objet[2].get()};
  {
    const TestSupport::ScopedAllocationLimit limit(kCopy / 8);
    d->HandleMenuItem("EditUndo");
    EXPECT_GT(limit.Refused(), 0u);
  }
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->Liste_Objet[1].get(), objects[0]);
  EXPECT_EQ(d->Liste_Objet[2].get(), objects[1]);
  EXPECT_TRUE(SameBits(Coordinates(*d), nudged));
  ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
  EXPECT_TRUE(SameBits(Coordinates(*d), before));
  ASSERT_TRUE(d->HandleMenuItem("EditRedo"));
  EXPECT_TRUE(SameBits(Coordinates(*d), nudged));
}

// The same steps with every snapshot checked against a writing of every
// record, long outlines among short lines: the steps that share records
// rather than write them again share the very records the objects write.
TEST_F(UndoLongOutline, TheRecordsSharedAreThoseTheObjectsWrite) {
  // Also with the outlines read back without their points, and each read
  // as one of the drawing's own lets its points go.
  for (const std::size_t laterFrom : {Undo_Data::Points_Later_From, std::size_t{10'000}}) {
    SCOPED_TRACE(laterFrom);
    Undo_Data::Points_Later_From = laterFrom;
    UndoRecordMap::checking = true;
    Ref<WDessin> d = OutlineDrawing(2, 40'000);
    for (int i = 0; i < 30; ++i)
      TestSupport::Building(*d)->Add_Line(i, 0, i + 5, 9, ObjectStyle{.width = 1});
    d->Reset_UndoData();
    d->Selectionne_Objet(2, true);
    d->Selectionne_Objet(5, true);
    d->gesture.dMoveArrow = 1;
    const std::vector<double> before = Coordinates(*d);
    Nudge(*d);
    const std::vector<double> nudged = Coordinates(*d);
    ASSERT_FALSE(SameBits(before, nudged));
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
      EXPECT_TRUE(SameBits(Coordinates(*d), before));
      ASSERT_TRUE(d->HandleMenuItem("EditRedo"));
      EXPECT_TRUE(SameBits(Coordinates(*d), nudged));
    }
    d->Selectionne_Objet(1, true);
    ASSERT_TRUE(d->HandleMenuItem("EditCopy"));
    ASSERT_TRUE(d->HandleMenuItem("EditPaste"));
    ASSERT_EQ(d->Dim_Liste, 33);
    const std::vector<double> pasted = Coordinates(*d);
    ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
    EXPECT_TRUE(SameBits(Coordinates(*d), nudged));
    ASSERT_TRUE(d->HandleMenuItem("EditRedo"));
    EXPECT_TRUE(SameBits(Coordinates(*d), pasted));
    ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
    ASSERT_TRUE(d->HandleMenuItem("EditUndo"));
    EXPECT_TRUE(SameBits(Coordinates(*d), before));
  }
}

}  // namespace
