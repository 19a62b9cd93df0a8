// Undo snapshots whose object records are kept in shared segments: after
// steps small and wholesale, every snapshot holds exactly the records the
// objects write afresh, undo and redo give back every state record for
// record, a step shares what it left alone without writing it again, a
// change nobody told is a broken rule the check catches, and a damaged
// segment is a read failure.
#include <gtest/gtest.h>

#include <QtCore/QHashFunctions>
#include <QtCore/QScopeGuard>
#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "DrawingFixture.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/UndoRecordMap.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Dessin.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Undo_Data.h"
#include "platform/CodeCheck.h"
#include "platform/Picture.h"
#include "support/LooseObjects.h"
#include "support/TestSupport.h"

namespace {

// Object records as plain values: doubles as their bits, texts with their
// nullness, pictures by identity.
struct ShareRecords {
  std::vector<std::int64_t> ints;
  std::vector<std::uint64_t> doubles;
  std::vector<bool> flags;
  std::vector<std::pair<bool, QString>> texts;
  std::vector<const Picture*> pictures;
  bool operator==(const ShareRecords&) const = default;
};

void AppendRecords(ShareRecords& r, const UndoStreams& streams) {
  UndoStreams s = streams;
  s.Unpack();
  r.ints.insert(r.ints.end(), s.UD_TabInteger.begin(), s.UD_TabInteger.end());
  for (double v : s.UD_TabDouble) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    r.doubles.push_back(bits);
  }
  for (const UndoFlag& f : s.UD_TabBoolean) r.flags.push_back(f.value);
  for (const QString& t : s.UD_TabString) r.texts.emplace_back(t.isNull(), t);
  for (const Ref<Picture>& p : s.UD_TabPicture) r.pictures.push_back(p.get());
}

// What the drawing's objects write now, each into plain streams.
ShareRecords WrittenNow(const WDessin& d) {
  Undo_Data s;
  for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->WriteUndo(s);
  ShareRecords r;
  AppendRecords(r, s);
  return r;
}

// The object records a snapshot holds, its segments in order.
ShareRecords HeldBy(const Undo_Data& s) {
  ShareRecords r;
  for (const auto& segment : s.UD_Segments) AppendRecords(r, *segment);
  return r;
}

// A digest of object records, for a test that keeps many states of a
// large drawing: the same values in the same order, however they are cut
// into segments, give the same digest, and a difference of any value
// another.
class RecordDigest {
 public:
  void Add(const UndoStreams& streams) {
    UndoStreams s = streams;
    s.Unpack();
    for (const std::int64_t v : s.UD_TabInteger) Mix(0, static_cast<std::uint64_t>(v));
    for (const double v : s.UD_TabDouble) {
      std::uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      Mix(1, bits);
    }
    for (const UndoFlag& f : s.UD_TabBoolean) Mix(2, f.value);
    for (const QString& t : s.UD_TabString) Mix(3, qHash(t) * 2 + t.isNull());
    for (const Ref<Picture>& p : s.UD_TabPicture) Mix(4, reinterpret_cast<std::uintptr_t>(p.get()));
  }
  std::uint64_t Value() const {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < h_.size(); ++k) v = (v ^ h_[k] ^ n_[k] << 32) * kPrime;
    return v;
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  void Mix(std::size_t k, std::uint64_t v) {
    h_[k] = (h_[k] ^ v) * kPrime;
    ++n_[k];
  }
  std::array<std::uint64_t, 5> h_{1469598103934665603ull, 1469598103934665603ull,
                                  1469598103934665603ull, 1469598103934665603ull,
                                  1469598103934665603ull};
  std::array<std::uint64_t, 5> n_{};
};

std::uint64_t DigestNow(const WDessin& d) {
  Undo_Data s;
  for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->WriteUndo(s);
  RecordDigest digest;
  digest.Add(s);
  return digest.Value();
}

std::uint64_t DigestHeld(const Undo_Data& s) {
  RecordDigest digest;
  for (const auto& segment : s.UD_Segments) digest.Add(*segment);
  return digest.Value();
}

std::size_t NewSegments(const Undo_Data& s, const Undo_Data& before) {
  std::set<const UndoSegment*> old;
  for (const auto& segment : before.UD_Segments) old.insert(segment.get());
  std::size_t fresh = 0;
  for (const auto& segment : s.UD_Segments) fresh += old.count(segment.get()) ? 0 : 1;
  return fresh;
}

class UndoShareTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    const Ref<Picture> bitmap = TestSupport::FilledPicture(Qt::red, 4, 4);
    for (int i = 0; i < 1800; ++i) {
      const double x = i % 30 * 10, y = i / 30 * 10;
      switch (i % 4) {
        case 0:
          TestSupport::Building(*d)->Add_Line(x, y, x + 7, y + 3,
                                              ObjectStyle{.width = 1, .lineColour = 7 + i % 9});
          break;
        case 1:
          TestSupport::Building(*d)->Add_Rect(x, y, x + 5, y + 4, ObjectStyle{.width = 1});
          break;
        case 2:
          TestSupport::Building(*d)->Add_String("t" + QString::number(i), x, y,
                                                TextFormat{.size = 10, .font = "Helvetica"},
                                                ObjectStyle{.lineColour = 7});
          break;
        default: TestSupport::Building(*d)->Add_Pict(bitmap, x, y, x + 6, y + 6, "");
      }
    }
    d->Reset_UndoData();
  }

  const Ref<Undo_Data>& Top() const {
    return d->drawing.Array_UndoData[d->drawing.Array_UndoData.LastIndex()];
  }
  // A step recorded as the edits record theirs.
  void RecordStep() { d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true)); }
  // What an edit's Object_Touched tells the history of an object changed
  // in place (its bounds recomputed tell it themselves).
  void Told(std::int64_t i) const { d->Object_Changed(d->Liste_Objet[i].get()); }
  // The first object of a kind from the list's start.
  template <class Kind>
  Ref<Kind> FirstOf() const {
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      if (auto o = d->Liste_Objet[i].template as<Kind>()) return o;
    return {};
  }

  // A drawing of n short lines on a grid, made the front one with its
  // history begun, nudged three units a step.
  Ref<WDessin> GridOfLines(int n) {
    const Ref<WDessin> plan = NewDrawing();
    Module1::Activ_FDessin = plan.get();
    for (int i = 0; i < n; ++i)
      TestSupport::Building(*plan)->Add_Line(i % 300 * 3, i / 300 * 3, i % 300 * 3 + 2,
                                             i / 300 * 3 + 1, ObjectStyle{.width = 1});
    plan->Reset_UndoData();
    plan->gesture.dMoveArrow = 3;
    return plan;
  }

  Ref<WDessin> d;
};

}  // namespace

TEST_F(UndoShareTest, EachStepHoldsWhatTheObjectsWriteAndUndoAndRedoGiveItBack) {
  struct Case {
    const char* name;
    std::function<void()> step;  // records its own step
    bool small;                  // shares all but a few segments
  };
  const std::vector<Case> cases = {
      {"one moved, its bounds recomputed",
       [&] {
         d->Liste_Objet[400]->Deplace(3, -2);
         RecordStep();
       },
       true},
      {"a colour text only",
       [&] {
         d->Liste_Objet[601]->hexColorBack = "#123456";
         Told(601);
         RecordStep();
       },
       true},
      {"a colour text of the same length only",
       [&] {
         // The run's hash stays: only the comparison tells it apart.
         d->Liste_Objet[601]->hexColorBack = "#654321";
         Told(601);
         RecordStep();
       },
       true},
      {"a picture only",
       [&] {
         const Ref<Objet_Picture> picture = FirstOf<Objet_Picture>();
         picture->MPict = TestSupport::FilledPicture(Qt::red, 4, 4);
         d->Object_Changed(picture.get());
         RecordStep();
       },
       true},
      {"one inserted near the start",
       [&] { DocumentEdit(*d).Insert(2, Module1::duplicObject(d->Liste_Objet[700])); }, true},
      {"one removed near the start", [&] { DocumentEdit(*d).Remove(3); }, true},
      // Runs the step took away or added lie between those undo and redo
      // find again in their order.
      {"many removed from the middle", [&] { DocumentEdit(*d).Remove_Range(300, 250); }, false},
      {"many inserted in the middle",
       [&] {
         DocumentEdit edit(*d);
         for (std::int64_t k = 0; k < 250; ++k)
           edit.Insert(500, Module1::duplicObject(d->Liste_Objet[1000 + k]));
       },
       false},
      {"the whole list reversed",
       [&] {
         std::vector<Ref<Objet_Dessin>> reversed(d->Liste_Objet.vec().rbegin(),
                                                 d->Liste_Objet.vec().rend() - 1);
         reversed.insert(reversed.begin(), d->Liste_Objet[0]);
         DocumentEdit(*d).Replace_List(reversed);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShareRecords before = WrittenNow(*d);
    const Ref<Undo_Data> last = Top();
    const long undos = d->drawing.Array_UndoData.Count();
    c.step();
    ASSERT_EQ(d->drawing.Array_UndoData.Count(), undos + 1);
    const ShareRecords after = WrittenNow(*d);
    ASSERT_FALSE(after == before);
    EXPECT_TRUE(HeldBy(*Top()) == after);
    // Held in runs, not whole: a small step's list cut where the records'
    // hashes pick; a large change's, whose count of cuts the hashes of what
    // it moved decide, at least at every run's longest.
    if (c.small) {
      EXPECT_GT(Top()->UD_Segments.size(), 10u);
    } else {
      EXPECT_GT(Top()->UD_Segments.size(), static_cast<std::size_t>(d->Dim_Liste / 512));
    }
    if (c.small) {
      // Element 0, the run of the change and at most two runs whose
      // boundaries it moved.
      EXPECT_LE(NewSegments(*Top(), *last), 4u);
    }
    // Undo and redo read only what the step changed: every other object
    // stays the list's own.
    const auto readAnew = [&](const std::set<const Objet_Dessin*>& held) {
      std::int64_t fresh = 0;
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
        fresh += held.count(&*d->Liste_Objet[i]) ? 0 : 1;
      return fresh;
    };
    const auto heldNow = [&] {
      std::set<const Objet_Dessin*> held;
      for (const Ref<Objet_Dessin>& o : d->Liste_Objet) held.insert(o.get());
      return held;
    };
    std::set<const Objet_Dessin*> held = heldNow();
    d->Lit_Undo();
    EXPECT_TRUE(WrittenNow(*d) == before);
    EXPECT_TRUE(HeldBy(*Top()) == before);
    if (c.small) {
      EXPECT_LE(readAnew(held), 1);
    }
    held = heldNow();
    d->Lit_Redo();
    EXPECT_TRUE(WrittenNow(*d) == after);
    EXPECT_TRUE(HeldBy(*Top()) == after);
    if (c.small) {
      EXPECT_LE(readAnew(held), 1);
    }
  }
}

TEST_F(UndoShareTest, ManyStepsUndoneThenRedoneComeBackStateByStateAndShareMostSegments) {
  std::vector<ShareRecords> states = {WrittenNow(*d)};
  for (int k = 0; k < 30; ++k) {
    const std::int64_t i = 1 + (k * 131) % d->Dim_Liste;
    switch (k % 5) {
      case 0:
        d->Liste_Objet[i]->Deplace(k, 1);
        RecordStep();
        break;
      case 1:
        d->Liste_Objet[i]->hexColorBack = "#" + QString::number(k);
        Told(i);
        RecordStep();
        break;
      case 2: DocumentEdit(*d).Insert(i, Module1::duplicObject(d->Liste_Objet[1 + k])); break;
      case 3: DocumentEdit(*d).Remove(i); break;
      default:
        // Two changes in one step, far apart.
        d->Liste_Objet[1]->Deplace(0, k);
        d->Liste_Objet[d->Dim_Liste]->Deplace(k, 0);
        RecordStep();
    }
    states.push_back(WrittenNow(*d));
    ASSERT_TRUE(HeldBy(*Top()) == states.back()) << k;
  }
  ASSERT_EQ(d->drawing.Array_UndoData.Count(), 31);
  // Thirty steps hold a few segments each beyond the first snapshot's.
  std::set<const UndoSegment*> distinct;
  for (const Ref<Undo_Data>& s : d->drawing.Array_UndoData)
    for (const auto& segment : s->UD_Segments) distinct.insert(segment.get());
  EXPECT_LT(distinct.size(), d->drawing.Array_UndoData[0]->UD_Segments.size() + 30 * 5);

  for (int k = 29; k >= 0; --k) {
    d->Lit_Undo();
    ASSERT_TRUE(WrittenNow(*d) == states[static_cast<std::size_t>(k)]) << k;
  }
  for (int k = 1; k <= 30; ++k) {
    d->Lit_Redo();
    ASSERT_TRUE(WrittenNow(*d) == states[static_cast<std::size_t>(k)]) << k;
  }
}

// A step written whole looks its runs up by the hashes the last snapshot
// keeps beside its segments, and shares every run that did not change,
// whether or not that snapshot's blocks are those of the snapshot before;
// one whose hashes no longer fit its segments loses sharing at worst,
// never a value.
TEST_F(UndoShareTest, AStepWrittenWholeSharesThroughTheLastSnapshotsHashes) {
  const auto sharedWith = [](const Undo_Data& model, const Undo_Data& s) {
    std::set<const UndoSegment*> held;
    for (const auto& segment : model.UD_Segments) held.insert(segment.get());
    std::size_t n = 0;
    for (const auto& segment : s.UD_Segments) n += held.count(segment.get());
    return n;
  };
  // The model's list made again, entry by entry, into blocks of its own,
  // each entry's hash given by hashOf.
  const auto remade = [](Undo_Data& s, std::function<std::uint64_t(std::size_t)> hashOf) {
    UndoSegmentList list;
    for (std::size_t k = 0; k < s.UD_Segments.size(); ++k) list.Append(s.UD_Segments[k], hashOf(k));
    list.Close_Block();
    s.UD_Segments = std::move(list);
  };
  const std::vector<std::pair<const char*, std::function<void(Undo_Data&)>>> tables = {
      {"as written", [](Undo_Data&) {}},
      {"in blocks of its own",
       [&](Undo_Data& s) { remade(s, [&](std::size_t k) { return s.UD_Segments.Hash(k); }); }},
      {"hashes naming other segments",
       [&](Undo_Data& s) {
         remade(s, [&](std::size_t k) { return k % 2 ? s.UD_Segments.Hash(k) ^ 1 : k; });
       }},
  };
  for (const auto& [name, spoil] : tables) {
    SCOPED_TRACE(name);
    const Ref<Undo_Data> model = Top();
    spoil(*model);
    d->Liste_Objet[5]->Deplace(1, 1);
    // A step whose changes the history is not told of: every record is
    // written.
    DocumentEdit(*d).Changed();
    ASSERT_NE(Top(), model);
    ASSERT_TRUE(HeldBy(*Top()) == WrittenNow(*d));
    if (std::string(name) != "hashes naming other segments") {
      EXPECT_GE(sharedWith(*model, *Top()) + 3, model->UD_Segments.size());
    }
    d->Lit_Undo();
    d->Lit_Redo();
    ASSERT_TRUE(HeldBy(*Top()) == WrittenNow(*d));
  }
}

// A step writes again only the records of objects the drawing was told
// of: with the check off, a change nobody told stays out of the step,
// which shows the other records were not written. With the check on, that
// change is a broken rule, and the step is written whole, change included.
// A change told through an edit, or one that went through the list or the
// selection, is always in the step.
// A history dropped and forgotten holds no memory: the map the steps were
// followed by lets its segments go then, not at the next snapshot, which
// is written whole and holds what the objects write.
TEST_F(UndoShareTest, AForgottenHistoryLetsItsSegmentsGo) {
  d->Liste_Objet[5]->CLine += 1;
  Told(5);
  RecordStep();
  std::vector<std::weak_ptr<const UndoSegment>> held;
  for (const Ref<Undo_Data>& s : d->drawing.Array_UndoData)
    for (const auto& segment : s->UD_Segments) held.push_back(segment);
  ASSERT_GT(held.size(), 4u);
  d->drawing.Array_UndoData.clear();
  d->drawing.Array_RedoData.clear();
  d->Forget_Undo_Records();
  for (const auto& segment : held) EXPECT_TRUE(segment.expired());
  RecordStep();
  EXPECT_TRUE(HeldBy(*Top()) == WrittenNow(*d));
  d->Reset_UndoData();
  EXPECT_TRUE(HeldBy(*Top()) == WrittenNow(*d));
}

TEST_F(UndoShareTest, AStepWritesOnlyWhatItWasToldOf) {
  const auto untoldStep = [&] {
    const ShareRecords before = WrittenNow(*d);
    d->Liste_Objet[601]->CLine += 1;
    RecordStep();
    return before;
  };
  UndoRecordMap::checking = false;
  const ShareRecords before = untoldStep();
  UndoRecordMap::checking = true;
  EXPECT_TRUE(HeldBy(*Top()) == before);

  d->Reset_UndoData();
  static int broken = 0;
  broken = 0;
  const CodeCheck::Handler handler = CodeCheck::handler;
  CodeCheck::handler = [](const char*) { ++broken; };
  untoldStep();
  CodeCheck::handler = handler;
  EXPECT_EQ(broken, 1);
  EXPECT_TRUE(HeldBy(*Top()) == WrittenNow(*d));

  // Object i taken out of the list, changed and put back in one edit;
  // fresh, as an object no run has held.
  const auto changedAndPutBack = [&](std::int64_t i, bool fresh) {
    DocumentEdit edit(*d);
    const Ref<Objet_Dessin> o = d->Liste_Objet[i];
    edit.Take_Object(i);
    o->CLine += 1;
    if (fresh) o->Set_Undo_Run(0);
    edit.Insert_Object(i, o);
    edit.Objects_Changed();
  };
  const std::vector<std::pair<const char*, std::function<void()>>> told = {
      {"touched in an edit",
       [&] {
         DocumentEdit edit(*d);
         d->Liste_Objet[602]->CLine += 1;
         edit.Object_Touched(602);
       }},
      {"selected, changed and let go in one edit",
       [&] {
         DocumentEdit edit(*d);
         edit.Add_Selected(603);
         d->Liste_Objet[603]->CLine += 1;
         edit.Clear_Selection();
         edit.Selection_Touched();
       }},
      {"put back in the list", [&] { changedAndPutBack(604, false); }},
      // The allocator may give a new object the address of one just freed:
      // here the same object stands in for it, carrying no run.
      {"a new object at a gone one's place and address", [&] { changedAndPutBack(605, true); }},
  };
  for (const auto& [name, step] : told) {
    SCOPED_TRACE(name);
    const long undos = d->drawing.Array_UndoData.Count();
    step();
    ASSERT_EQ(d->drawing.Array_UndoData.Count(), undos + 1);
    EXPECT_TRUE(HeldBy(*Top()) == WrittenNow(*d));
  }
}

// One object's nudge undone and redone, as the arrow keys and Edit > Undo
// and Redo do: the snapshots give back each state record for record and
// share all but a few segments, and no table of every run by the object
// that starts it is made.
TEST_F(UndoShareTest, OneObjectsStepUndoneAndRedoneSortsNoTableOfEveryRun) {
  d->gesture.dMoveArrow = 3;
  const std::int64_t tables = d->Undo_Start_Tables();
  for (const std::int64_t k : {std::int64_t{1}, std::int64_t{700}, d->Dim_Liste}) {
    SCOPED_TRACE(k);
    const ShareRecords before = WrittenNow(*d);
    d->Selectionne_Objet(k, false);
    d->KeyPressed(QString(QChar(29)));
    d->TimerKeypressed_Action();  // the arrow let go: the step
    const ShareRecords moved = WrittenNow(*d);
    ASSERT_FALSE(moved == before);
    const Ref<Undo_Data> step = Top();
    EXPECT_TRUE(HeldBy(*step) == moved);
    d->EditUndo();
    EXPECT_TRUE(WrittenNow(*d) == before);
    EXPECT_TRUE(HeldBy(*Top()) == before);
    // The step undone gave its segments to the redo step, which holds what
    // it held.
    const Ref<Undo_Data> redo = d->drawing.Array_RedoData[d->drawing.Array_RedoData.LastIndex()];
    EXPECT_TRUE(HeldBy(*redo) == moved);
    EXPECT_LE(NewSegments(*Top(), *redo), 3u);
    d->EditRedo();
    EXPECT_TRUE(WrittenNow(*d) == moved);
    EXPECT_TRUE(HeldBy(*Top()) == moved);
    d->Deselect_All(false);
  }
  EXPECT_EQ(d->Undo_Start_Tables(), tables);
}

// A step written beside a snapshot about to go shares its blocks and takes
// nothing from it: one that fails leaves that snapshot whole, so that it
// can still stand in for the step.
TEST_F(UndoShareTest, AStepThatFailsLeavesTheSnapshotBesideItWhole) {
  const Ref<Undo_Data> donor = Top();
  const ShareRecords held = HeldBy(*donor);
  const std::size_t segments = donor->UD_Segments.size();
  // A line near the end, told as changed, that cannot be written: the
  // step fails after taking the runs before it.
  const std::int64_t line = d->Dim_Liste - 3;
  d->Liste_Objet[line]->isPointille = true;
  d->Object_Changed(d->Liste_Objet[line].get());
  EXPECT_FALSE(d->Enregistre_Undo(false, donor.get()));
  ASSERT_EQ(donor->UD_Segments.size(), segments);
  for (const auto& segment : donor->UD_Segments) EXPECT_TRUE(segment);
  EXPECT_TRUE(HeldBy(*donor) == held);
  // Mended, the step is written whole (the failure forgot the map) and
  // holds what the objects write.
  d->Liste_Objet[line]->isPointille = false;
  d->Object_Changed(d->Liste_Objet[line].get());
  const Ref<Undo_Data> step = d->Enregistre_Undo(false, donor.get());
  ASSERT_TRUE(step);
  EXPECT_TRUE(HeldBy(*step) == WrittenNow(*d));
}

// The undo and redo of one object's nudge pair the snapshot's segments
// with the runs of the record map by one walk over both: what the pairing
// does beyond it (its looks a few runs on where the two differ, a table of
// every run) does not grow with the drawing, and neither does the rest of
// the work counted.
TEST_F(UndoShareTest, OneObjectsNudgeUndoneAndRedoneDoesWorkThatDoesNotGrowWithTheDrawing) {
  const auto work = [&](int n) {
    const Ref<WDessin> plan = GridOfLines(n);
    std::int64_t steps = 0;
    for (const std::int64_t k : {std::int64_t{2}, plan->Dim_Liste / 2, plan->Dim_Liste}) {
      plan->Selectionne_Objet(k, false);
      plan->KeyPressed(QString(QChar(29)));
      plan->TimerKeypressed_Action();
      const ShareRecords moved = WrittenNow(*plan);
      steps += TestSupport::WorkOf([&] {
        plan->EditUndo();
        plan->EditRedo();
      });
      EXPECT_TRUE(WrittenNow(*plan) == moved);
      EXPECT_TRUE(HeldBy(*plan->drawing.Array_UndoData[plan->drawing.Array_UndoData.LastIndex()]) ==
                  moved);
      plan->Deselect_All(false);
    }
    Module1::Activ_FDessin = d.get();
    return steps;
  };
  const std::int64_t small = work(10000);
  const std::int64_t large = work(100000);
  // A table of every run of the larger drawing alone would be some 800
  // steps.
  EXPECT_LE(large, small + 64) << small << " steps on 10 000 objects, " << large << " on 100 000";
}

// The undo and redo of one object's nudge walk one at a time only the runs
// of the blocks about the change (element 0's and the changed object's):
// on a drawing four times as large, whose first objects are the same, the
// same nudges walk as many runs, where one pass over the larger drawing's
// runs alone would walk thousands more.
TEST_F(UndoShareTest, OneObjectsNudgeUndoneAndRedoneWalksOnlyTheRunsOfTheBlocksAboutIt) {
  // The check writes every record again beside each snapshot: not what the
  // program does, and four times the work on the larger drawing.
  UndoRecordMap::checking = false;
  const auto check = qScopeGuard([] { UndoRecordMap::checking = true; });
  struct Walked {
    std::int64_t runs = 0, walked = 0;
  };
  const auto walk = [&](int n) {
    const Ref<WDessin> plan = GridOfLines(n);
    Walked w{plan->Undo_Runs(), 0};
    // In the first, second and third blocks of both drawings.
    for (const std::int64_t k : {std::int64_t{2}, std::int64_t{40000}, std::int64_t{70000}}) {
      plan->Selectionne_Objet(k, false);
      plan->KeyPressed(QString(QChar(29)));
      plan->TimerKeypressed_Action();
      const ShareRecords moved = WrittenNow(*plan);
      const std::int64_t before = plan->Undo_Runs_Walked();
      plan->EditUndo();
      plan->EditRedo();
      w.walked += plan->Undo_Runs_Walked() - before;
      EXPECT_TRUE(WrittenNow(*plan) == moved);
      plan->Deselect_All(false);
    }
    Module1::Activ_FDessin = d.get();
    return w;
  };
  const Walked small = walk(100000);
  const Walked large = walk(400000);
  ASSERT_GT(small.runs, 3 * static_cast<std::int64_t>(UndoSegmentList::kBlock));
  ASSERT_GT(large.runs, small.runs + 2000);
  EXPECT_GT(small.walked, 0);
  EXPECT_LE(large.walked, small.walked + small.walked / 8)
      << small.walked << " runs walked on " << small.runs << ", " << large.walked << " on "
      << large.runs;
}

// A step of one object after a step on every object (Select all, an
// arrow, then an empty place clicked and the object selected alone), its
// undo and its redo: the step writes again, and the undo and the redo read
// back, only the records of the runs about the object and element 0's,
// not the list the step on all wrote anew and left selected in its
// snapshot; each state comes back record for record.
TEST_F(UndoShareTest, OneObjectsStepAfterAStepOnEveryObjectWritesAndReadsBackOnlyItsRuns) {
  // The check writes every record again beside each snapshot.
  UndoRecordMap::checking = false;
  const auto check = qScopeGuard([] { UndoRecordMap::checking = true; });
  const Ref<WDessin> plan = GridOfLines(20000);
  const auto top = [&] {
    return plan->drawing.Array_UndoData[plan->drawing.Array_UndoData.LastIndex()];
  };
  // Select all reaches the objects of the layer's run.
  DocumentEdit(*plan, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
      .Set_Run(0, 1, plan->Dim_Liste);
  plan->EditSelectAll();
  ASSERT_EQ(plan->NbSelected, plan->Dim_Liste);
  plan->KeyPressed(QString(QChar(29)));
  plan->TimerKeypressed_Action();
  const ShareRecords all = WrittenNow(*plan);
  ASSERT_TRUE(HeldBy(*top()) == all);
  plan->Deselect_All(false);
  for (const std::int64_t k : {plan->Dim_Liste / 2, std::int64_t{3}}) {
    SCOPED_TRACE(k);
    plan->Selectionne_Objet(k, false);
    const std::int64_t written = Undo_Data::Records_Written();
    plan->KeyPressed(QString(QChar(29)));
    plan->TimerKeypressed_Action();
    const ShareRecords one = WrittenNow(*plan);
    EXPECT_TRUE(HeldBy(*top()) == one);
    const std::int64_t read = Undo_Data::Records_Read();
    plan->EditUndo();
    EXPECT_TRUE(WrittenNow(*plan) == all);
    plan->EditRedo();
    EXPECT_TRUE(WrittenNow(*plan) == one);
    // A run holds at most 512 records; the whole list is 20 001.
    EXPECT_LE(Undo_Data::Records_Written() - written, 6 * 512) << "records written";
    EXPECT_LE(Undo_Data::Records_Read() - read, 4 * 512) << "records read";
    plan->EditUndo();
    plan->Deselect_All(false);
  }
  Module1::Activ_FDessin = d.get();
}

// The objects selected when a step was taken, changed together as the
// selection with no step of their own and then taken out of it, are
// written again by the next step of another object, whether the change was
// told before the selection was left or after it, in the same edit.
// Select all over more objects than the step's notes hold, then a step
// that adds a copy of each and leaves the selection, as Parallels... does:
// the step writes the copies' records and those of a few runs, not the
// list it left alone, and undo and redo give each state back; the same
// after a step that took objects out. Once the selection is told as
// touched, the objects that entered it are written again.
TEST_F(UndoShareTest, CopiesAddedAfterSelectAllWriteOnlyTheirOwnRecords) {
  UndoRecordMap::checking = false;
  const auto check = qScopeGuard([] { UndoRecordMap::checking = true; });
  const Ref<WDessin> plan = GridOfLines(20000);
  DocumentEdit(*plan, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
      .Set_Run(0, 1, plan->Dim_Liste);
  const auto top = [&] {
    return plan->drawing.Array_UndoData[plan->drawing.Array_UndoData.LastIndex()];
  };
  const auto copyEach = [&] {
    plan->EditSelectAll();
    ASSERT_EQ(plan->NbSelected, plan->Dim_Liste);
    const std::int64_t n = plan->Dim_Liste;
    const ShareRecords before = WrittenNow(*plan);
    const std::int64_t written = Undo_Data::Records_Written();
    {
      DocumentEdit edit(*plan);
      std::vector<Ref<Objet_Dessin>> copies;
      for (std::int64_t k = 1; k <= plan->NbSelected; ++k) {
        copies.push_back(Module1::duplicObject(plan->Liste_Objet[plan->Liste_Selected[k]]));
        copies.back()->Deplace(1, 1);
      }
      edit.Append_All(std::move(copies));
      for (std::int64_t k = 1; k <= plan->NbSelected; ++k) {
        edit.Deselected(plan->Liste_Selected[k]);
        plan->Liste_Objet[plan->Liste_Selected[k]]->isSelected = false;
      }
      edit.Clear_Selection();
      for (std::int64_t i = n + 1; i <= plan->Dim_Liste; ++i) edit.Object_Touched(i);
    }
    ASSERT_EQ(plan->Dim_Liste, 2 * n);
    EXPECT_LE(Undo_Data::Records_Written() - written, n + 4 * 512) << "records written";
    const ShareRecords after = WrittenNow(*plan);
    EXPECT_TRUE(HeldBy(*top()) == after);
    plan->EditUndo();
    EXPECT_TRUE(WrittenNow(*plan) == before);
    plan->EditRedo();
    EXPECT_TRUE(WrittenNow(*plan) == after);
  };
  copyEach();
  // Half the list taken out: a new object may now stand where one of the
  // map's stood, and every object written in is looked at again.
  {
    DocumentEdit edit(*plan);
    edit.Remove_Range(plan->Dim_Liste / 2 + 1, plan->Dim_Liste / 2);
    edit.Set_Run(0, 1, plan->Dim_Liste);
  }
  EXPECT_TRUE(HeldBy(*top()) == WrittenNow(*plan));
  copyEach();
  // Select all and every selected object changed, told after the selection
  // was left: the next step writes them again.
  plan->EditSelectAll();
  {
    DocumentEdit edit(*plan);
    for (std::int64_t k = 1; k <= plan->NbSelected; ++k) {
      Objet_Dessin& o = *plan->Liste_Objet[plan->Liste_Selected[k]];
      o.CLine = o.CLine == 4 ? 5 : 4;
    }
    plan->Deselect_All(false);
    edit.Selection_Touched();
  }
  EXPECT_TRUE(HeldBy(*top()) == WrittenNow(*plan));
  Module1::Activ_FDessin = d.get();
}

TEST_F(UndoShareTest, ASelectionChangedWithoutAStepAndThenLeftIsWrittenByTheNextStep) {
  d->gesture.dMoveArrow = 3;
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  for (const bool toldFirst : {true, false}) {
    SCOPED_TRACE(toldFirst);
    d->EditSelectAll();
    ASSERT_EQ(d->NbSelected, d->Dim_Liste);
    d->KeyPressed(QString(QChar(29)));
    d->TimerKeypressed_Action();
    {
      DocumentEdit edit(*d, DocumentEdit::NoUndo);
      for (std::int64_t k = 1; k <= d->NbSelected; ++k) {
        Objet_Dessin& o = *d->Liste_Objet[d->Liste_Selected[k]];
        o.CLine = o.CLine == 4 ? 5 : 4;
      }
      if (toldFirst) edit.Selection_Touched();
      d->Deselect_All(false);
      if (!toldFirst) edit.Selection_Touched();
    }
    d->Selectionne_Objet(7, false);
    d->KeyPressed(QString(QChar(28)));
    d->TimerKeypressed_Action();
    EXPECT_TRUE(HeldBy(*Top()) == WrittenNow(*d));
    d->Deselect_All(false);
  }
}

// The undo and redo of a nudge of every object read every record back:
// the texts read take the lines measured for the texts they replace,
// measuring none again, and the objects replaced, past the number let go a
// part at a time, are let go once the events come, the drawing as undone.
TEST_F(UndoShareTest, AnUndoOfAStepOnEveryObjectMeasuresNoTextAndLetsTheOldObjectsGo) {
  UndoRecordMap::checking = false;
  const auto check = qScopeGuard([] { UndoRecordMap::checking = true; });
  const auto nudgeAll = [](WDessin& w) {
    DocumentEdit(w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, w.Dim_Liste);
    // Off the grids' steps: no object moves onto another's place.
    w.gesture.dMoveArrow = 1;
    w.EditSelectAll();
    w.KeyPressed(QString(QChar(29)));
    w.TimerKeypressed_Action();
    w.Deselect_All(false);
  };
  {
    const ShareRecords before = WrittenNow(*d);
    nudgeAll(*d);
    const ShareRecords moved = WrittenNow(*d);
    ASSERT_FALSE(moved == before);
    const std::int64_t measured = Objet_String::Layouts_Measured();
    d->EditUndo();
    EXPECT_TRUE(WrittenNow(*d) == before);
    d->EditRedo();
    EXPECT_TRUE(WrittenNow(*d) == moved);
    EXPECT_EQ(Objet_String::Layouts_Measured(), measured);
  }
  const Ref<WDessin> plan = GridOfLines(static_cast<int>(WDessin::Let_Go_In_Steps_From) + 100);
  nudgeAll(*plan);
  const std::weak_ptr<Objet_Dessin> moved = plan->Liste_Objet[plan->Dim_Liste / 2].shared();
  const ShareRecords after = WrittenNow(*plan);
  plan->EditUndo();
  ASSERT_NE(plan->Liste_Objet[plan->Dim_Liste / 2].get(), moved.lock().get());
  EXPECT_TRUE(TestSupport::WaitFor([&] { return moved.expired() && !plan->Letting_Go(); }));
  plan->EditRedo();
  EXPECT_TRUE(WrittenNow(*plan) == after);
  Module1::Activ_FDessin = d.get();
}

// Steps at the edges of the blocks a snapshot keeps its segments in, and
// across them, undone and redone: each state comes back record for record
// with the drawing's extent, and every snapshot still holds what it held
// when it was written (a block two snapshots or two maps share was changed
// through neither).
TEST_F(UndoShareTest, StepsAtAndAcrossTheEdgesOfBlocksComeBackStateByState) {
  const Ref<WDessin> plan = GridOfLines(100000);
  const auto top = [&] {
    return plan->drawing.Array_UndoData[plan->drawing.Array_UndoData.LastIndex()];
  };
  // The list positions the latest snapshot's blocks start at.
  const auto edges = [&] {
    std::vector<std::int64_t> starts;
    std::int64_t at = 0;
    for (const auto& block : top()->UD_Segments.Blocks()) {
      starts.push_back(at);
      for (const UndoSegmentList::Entry& e : *block) at += e.segment->records;
    }
    return starts;
  };
  ASSERT_GE(edges().size(), 4u);
  const auto moved = [&](std::initializer_list<std::int64_t> at) {
    for (const std::int64_t i : at) plan->Liste_Objet[i]->Deplace(1, 2);
    plan->drawing.Array_UndoData.Append(plan->Enregistre_Undo(true));
  };
  const auto duplicate = [&](std::int64_t i) {
    return Module1::duplicObject(plan->Liste_Objet[i]);
  };
  const std::vector<std::pair<const char*, std::function<void(const std::vector<std::int64_t>&)>>>
      steps = {
          {"the first object of a block", [&](const auto& e) { moved({e[1]}); }},
          {"the last object of a block", [&](const auto& e) { moved({e[2] - 1}); }},
          {"the objects either side of an edge",
           [&](const auto& e) {
             moved({e[1] - 1, e[1]});
           }},
          {"the list's last object, which holds its extent",
           [&](const auto&) { moved({plan->Dim_Liste}); }},
          {"objects in the first block and the last",
           [&](const auto& e) {
             moved({3, e.back() + 1});
           }},
          {"one removed at a block's start",
           [&](const auto& e) { DocumentEdit(*plan).Remove(e[2]); }},
          {"one inserted before a block's start",
           [&](const auto& e) { DocumentEdit(*plan).Insert(e[1], duplicate(5)); }},
          {"a range removed across an edge",
           [&](const auto& e) { DocumentEdit(*plan).Remove_Range(e[2] - 40, 80); }},
          {"a range inserted at an edge",
           [&](const auto& e) {
             DocumentEdit edit(*plan);
             for (std::int64_t k = 0; k < 300; ++k) edit.Insert(e[1], duplicate(10 + k));
           }},
      };
  struct State {
    std::uint64_t records;
    double x, y;
  };
  const auto stateNow = [&] {
    return State{DigestNow(*plan), plan->display.extr_X, plan->display.extr_Y};
  };
  const auto held = [](const Undo_Data& s) { return DigestHeld(s); };
  const auto same = [&](const State& s) {
    if (DigestNow(*plan) != s.records || plan->display.extr_X != s.x || plan->display.extr_Y != s.y)
      return false;
    // The extent taken with the runs is the one a walk of the objects finds.
    plan->Update_Extent();
    return plan->display.extr_X == s.x && plan->display.extr_Y == s.y;
  };
  std::vector<State> states = {stateNow()};
  std::vector<std::pair<Ref<Undo_Data>, std::uint64_t>> written = {{top(), held(*top())}};
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    const long undos = plan->drawing.Array_UndoData.Count();
    step(edges());
    ASSERT_EQ(plan->drawing.Array_UndoData.Count(), undos + 1);
    states.push_back(stateNow());
    written.emplace_back(top(), states.back().records);
  }
  const std::size_t last = states.size() - 1;
  for (std::size_t k = last; k-- > 0;) {
    plan->EditUndo();
    ASSERT_TRUE(same(states[k])) << "undone to " << k;
    written.emplace_back(plan->drawing.Array_RedoData[plan->drawing.Array_RedoData.LastIndex()],
                         states[k + 1].records);
  }
  for (std::size_t k = 1; k <= last; ++k) {
    plan->EditRedo();
    ASSERT_TRUE(same(states[k])) << "redone to " << k;
    written.emplace_back(top(), states[k].records);
  }
  // Half undone, then a new step in place of the rest, undone and redone.
  for (std::size_t k = last; k > last / 2; --k) plan->EditUndo();
  ASSERT_TRUE(same(states[last / 2]));
  moved({edges()[1]});
  const State branched = stateNow();
  plan->EditUndo();
  EXPECT_TRUE(same(states[last / 2]));
  plan->EditRedo();
  EXPECT_TRUE(same(branched));
  for (const auto& [snapshot, records] : written) EXPECT_EQ(held(*snapshot), records);
  Module1::Activ_FDessin = d.get();
}

// A step of one object, its undo's redo step and its redo's undo step each
// hold in blocks of their own only the segments around the change (element
// 0's block and the changed run's): every other block is the one the
// snapshot before holds, however large the drawing.
TEST_F(UndoShareTest, AStepOfOneObjectSharesEveryBlockButThoseAroundItsChange) {
  // The segments of s in blocks that before does not hold.
  const auto ownEntries = [](const Undo_Data& s, const Undo_Data& before) {
    std::set<const UndoSegmentList::Block*> held;
    for (const auto& block : before.UD_Segments.Blocks()) held.insert(block.get());
    std::size_t own = 0;
    for (const auto& block : s.UD_Segments.Blocks())
      if (!held.count(block.get())) own += block->size();
    return own;
  };
  for (const int n : {10000, 100000}) {
    SCOPED_TRACE(n);
    const Ref<WDessin> plan = GridOfLines(n);
    const auto top = [&] {
      return plan->drawing.Array_UndoData[plan->drawing.Array_UndoData.LastIndex()];
    };
    for (const std::int64_t k : {std::int64_t{2}, plan->Dim_Liste / 2, plan->Dim_Liste}) {
      SCOPED_TRACE(k);
      const Ref<Undo_Data> before = top();
      plan->Selectionne_Objet(k, false);
      plan->KeyPressed(QString(QChar(29)));
      plan->TimerKeypressed_Action();
      const Ref<Undo_Data> step = top();
      ASSERT_NE(step, before);
      EXPECT_LE(ownEntries(*step, *before), 2 * UndoSegmentList::kBlock);
      plan->EditUndo();
      const Ref<Undo_Data> redo =
          plan->drawing.Array_RedoData[plan->drawing.Array_RedoData.LastIndex()];
      EXPECT_LE(ownEntries(*redo, *step), 2 * UndoSegmentList::kBlock);
      plan->EditRedo();
      EXPECT_LE(ownEntries(*top(), *redo), 2 * UndoSegmentList::kBlock);
      EXPECT_TRUE(HeldBy(*top()) == WrittenNow(*plan));
      plan->Deselect_All(false);
    }
    if (n == 100000) {
      EXPECT_GT(top()->UD_Segments.Blocks().size(), 3u);
    }
    Module1::Activ_FDessin = d.get();
  }
}

// A segment that holds more values than its records take, fewer, or
// another count of records, and a missing one, fail the reading with a
// runtime failure; reading then goes back to the snapshot's own streams.
TEST_F(UndoShareTest, ADamagedSegmentFailsTheReading) {
  const Ref<Undo_Data> good = Top();
  ASSERT_GT(good->UD_Segments.size(), 3u);
  const std::size_t k = 2;
  const std::vector<std::pair<const char*, std::function<void(UndoSegment&)>>> damages = {
      {"a value left over", [](UndoSegment& s) { s.UD_TabInteger.Append(1); }},
      {"doubles cut short", [](UndoSegment& s) { s.UD_TabDouble.vec().resize(3); }},
      {"texts cut short", [](UndoSegment& s) { s.UD_TabString.vec().pop_back(); }},
      {"a record more", [](UndoSegment& s) { ++s.records; }},
      {"no records", [](UndoSegment& s) { s.records = 0; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    auto spoiled = std::make_shared<UndoSegment>(*good->UD_Segments[k]);
    spoiled->Unpack();
    damage(*spoiled);
    // The damaged values as they are, and packed as a writer keeps them.
    auto repacked = std::make_shared<UndoSegment>();
    repacked->records = spoiled->records;
    UndoStreams values = *spoiled;
    repacked->Pack_From(values);
    for (const auto& segment : {spoiled, repacked}) {
      Undo_Data copy = *good;
      copy.UD_Segments[k] = segment;
      EXPECT_THROW(copy.Extract_Objects(nullptr), RuntimeException);
      EXPECT_EQ(&copy.Source(), &copy);
    }
  }
  Undo_Data missing = *good;
  missing.UD_Segments[k] = nullptr;
  EXPECT_THROW(missing.Extract_Objects(nullptr), RuntimeException);
  // The undamaged snapshot still reads whole.
  std::vector<UndoRecordSpan> spans;
  EXPECT_EQ(good->Extract_Objects(&spans).Count(), d->Dim_Liste + 1);
  EXPECT_EQ(static_cast<std::int64_t>(spans.size()), d->Dim_Liste + 1);
}

// A drawing of thousands of layers keeps their table once, packed, in the
// steps that leave the layers alone; a step that renames one has a table
// of its own, and undo and redo give each state its layers back.
TEST_F(UndoShareTest, ManyLayersAreKeptOnceByTheStepsThatLeaveThemAlone) {
  for (int i = 0; i < 1500; ++i) d->New_Layer(false, true);
  d->Reset_UndoData();
  const std::shared_ptr<const UndoSegment> tables = Top()->UD_Tables;
  ASSERT_TRUE(tables);
  EXPECT_TRUE(tables->Packed());
  TestSupport::Building(*d)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1});
  RecordStep();
  EXPECT_EQ(Top()->UD_Tables, tables);

  const QString before = d->drawing.Tab_Layers[1000]->NameLayer;
  d->drawing.Tab_Layers[1000]->NameLayer = "Renamed";
  RecordStep();
  ASSERT_TRUE(Top()->UD_Tables);
  EXPECT_NE(Top()->UD_Tables, tables);
  d->Lit_Undo();
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 1501);
  EXPECT_EQ(d->drawing.Tab_Layers[1000]->NameLayer, before);
  d->Lit_Redo();
  EXPECT_EQ(d->drawing.Tab_Layers[1000]->NameLayer, "Renamed");
  EXPECT_EQ(d->drawing.Tab_Layers.Count(), 1501);
}
