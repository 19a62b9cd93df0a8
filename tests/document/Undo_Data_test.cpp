// The undo snapshot's streams and cursors, the base record every object
// writes last, and the dash-pattern block.
#include "objects/Undo_Data.h"

#include <gtest/gtest.h>

#include "core/THachure.h"
#include "core/TPointille.h"
#include "objects/Objet_Dessin.h"

namespace {

// Adds no fields of its own, so whatever its WriteUndo puts in the streams is the base record and
// the tests can count it exactly.
class PlainObject : public Objet_Dessin {};

// Writes o's base record into a new snapshot and reads it into a new object.
Ref<PlainObject> RoundTrip(Objet_Dessin& o, Undo_Data& data) {
  o.WriteUndo(data);
  // Rewinds the cursors, so the reading starts at the record's first value even if the snapshot
  // was read before.
  data.Init_Compteurs();
  auto back = Objet_Dessin::Make<PlainObject>();
  data.Lit_Bloc_Commun(*back);
  return back;
}

// A cursor equal to its stream's count means the reader took exactly as many values as the writer
// appended; a difference would shift the next record. The base record holds no picture, so that
// stream must be empty.
void ExpectAllRead(const Undo_Data& d) {
  EXPECT_EQ(d.i_int, d.UD_TabInteger.Count());
  EXPECT_EQ(d.i_doub, d.UD_TabDouble.Count());
  EXPECT_EQ(d.i_bool, d.UD_TabBoolean.Count());
  EXPECT_EQ(d.i_str, d.UD_TabString.Count());
  EXPECT_EQ(d.UD_TabPicture.Count(), 0);
}

}  // namespace

TEST(UndoData, NewSnapshotIsEmptyAndReadingPastTheEndKeepsTheCursor) {
  Undo_Data d;
  EXPECT_EQ(d.UD_TabInteger.Count(), 0);
  EXPECT_EQ(d.UD_Dim_Liste, 0);
  EXPECT_THROW(d.ReadInteger(), OutOfBoundsException);
  EXPECT_EQ(d.i_int, 0);
  // The failed read left the cursor at 0, so the same call now succeeds on the value just
  // appended. A cursor moved by the failure would have skipped the 5.
  d.UD_TabInteger.Append(5);
  EXPECT_EQ(d.ReadInteger(), 5);
  EXPECT_EQ(d.i_int, 1);
  EXPECT_THROW(d.ReadInteger(), OutOfBoundsException);
  EXPECT_EQ(d.i_int, 1);
}

TEST(UndoData, PlainRecordLayout) {
  auto o = Objet_Dessin::Make<PlainObject>();
  o->Num_Layer = 4;
  o->isLocked = true;
  o->hexColorLine = "&hFF0000";
  o->Set_ep_Hatch(0.5);  // travels only with a fill
  Undo_Data d;
  auto back = RoundTrip(*o, d);
  EXPECT_EQ(d.UD_TabBoolean.Count(), 2);
  // The layer, then the fill code, where 0 means neither hatch nor texture. An object that is not
  // grouped adds nothing about groups here.
  EXPECT_EQ(d.UD_TabInteger.vec(), (std::vector<std::int64_t>{4, 0}));
  EXPECT_EQ(d.UD_TabDouble.Count(), 0);
  EXPECT_EQ(d.UD_TabString.Count(), 2);
  ExpectAllRead(d);
  EXPECT_EQ(back->Num_Layer, 4);
  EXPECT_TRUE(back->isLocked);
  EXPECT_EQ(back->hexColorBack, "");
  EXPECT_EQ(back->hexColorLine, "&hFF0000");
  // The 0.5 set above was not written, so this 0.25 and the scale of 1 are what a new object
  // starts with.
  EXPECT_EQ(back->ep_Hatch(), 0.25);
  EXPECT_EQ(back->textureScale(), 1);
}

TEST(UndoData, GroupsTable) {
  struct Case {
    bool grouped;
    std::vector<std::int64_t> groups;
    // A grouped record starts with the last index of its group list, not the count: {3, 7} gives
    // 1, 3, 7 and an empty list gives -1. Layer 0 and fill code 0 follow. Without the flag the
    // group numbers are dropped, so they do not come back.
    std::vector<std::int64_t> ints;  // what the record puts in the integer stream
    std::vector<std::int64_t> back;
  } cases[] = {
      {true, {3, 7}, {1, 3, 7, 0, 0}, {3, 7}},
      {true, {}, {-1, 0, 0}, {}},
      {false, {3, 7}, {0, 0}, {}},
      {true, {1, 2, 9}, {2, 1, 2, 9, 0, 0}, {1, 2, 9}},
  };
  for (const Case& c : cases) {
    auto o = Objet_Dessin::Make<PlainObject>();
    o->isGrouped = c.grouped;
    for (auto g : c.groups) o->Num_Group.Append(g);
    Undo_Data d;
    auto back = RoundTrip(*o, d);
    EXPECT_EQ(d.UD_TabInteger.vec(), c.ints);
    EXPECT_EQ(back->isGrouped, c.grouped);
    EXPECT_EQ(back->Num_Group.vec(), c.back);
    ExpectAllRead(d);
  }
}

TEST(UndoData, HatchWinsOverTextureAndBothRoundTrip) {
  auto o = Objet_Dessin::Make<PlainObject>();
  o->Affecte_Hatch(30, 4, 2, 120, 6, 0, 0.35);
  o->Set_mType_Texture(Ref<TTexture>::make());  // both present: the hatch alone is written
  o->Set_textureScale(2);
  Undo_Data d;
  auto back = RoundTrip(*o, d);
  // Thickness and scale come first, then the six hatch values in the order Affecte_Hatch takes
  // them. The texture would have added its two spacings, so eight doubles show that it was left
  // out.
  EXPECT_EQ(d.UD_TabDouble.vec(), (std::vector<double>{0.35, 2, 30, 4, 2, 120, 6, 0}));
  ASSERT_TRUE(back->mType_Hatch());
  EXPECT_TRUE(back->mType_Texture().isNil());
  EXPECT_EQ(back->mType_Hatch()->Angle2, 120);
  EXPECT_EQ(back->mType_Hatch()->Space3, 6);
  EXPECT_EQ(back->ep_Hatch(), 0.35);
  EXPECT_EQ(back->textureScale(), 2);
  ExpectAllRead(d);
}

TEST(UndoData, TextureWithAndWithoutSegments) {
  for (int k : {0, 2}) {
    auto t = Ref<TTexture>::make();
    t->PasdeduplicationX = 10;
    t->PasdeduplicationY = 20;
    for (int i = 0; i < k; ++i) t->New_Line(i, 1, 2, 3 + i);
    auto o = Objet_Dessin::Make<PlainObject>();
    o->Affecte_Texture(t, 1.5, 0.3);
    Undo_Data d;
    auto back = RoundTrip(*o, d);
    // Four doubles are fixed: thickness, scale and the two spacings. Each segment adds four more,
    // so k = 2 gives 12.
    EXPECT_EQ(d.UD_TabDouble.Count(), 4 + 4 * k);
    // Layer 0, fill code 2 for a texture, then the last segment index: -1 for no segments, 1 for
    // two.
    EXPECT_EQ(d.UD_TabInteger.vec(), (std::vector<std::int64_t>{0, 2, k - 1}));
    ASSERT_TRUE(back->mType_Texture());
    EXPECT_EQ(back->mType_Texture()->TabLines.Count(), k);
    EXPECT_EQ(back->mType_Texture()->PasdeduplicationY, 20);
    if (k == 2) {
      EXPECT_EQ(back->mType_Texture()->TabLines[1], TLine(1, 1, 2, 4));
    }
    EXPECT_EQ(back->textureScale(), 1.5);
    ExpectAllRead(d);
  }
}

TEST(UndoData, AnyOtherFillCodeReadsAsATexture) {
  Undo_Data d;
  // A record laid down by hand with fill code 3: not grouped, not locked, layer 0, no segments
  // (-1), then thickness 0.25, scale 1 and spacings 5 and 6.
  for (bool b : {false, false}) d.UD_TabBoolean.Append(b);
  for (std::int64_t v : {0, 3, -1}) d.UD_TabInteger.Append(v);
  for (double v : {0.25, 1.0, 5.0, 6.0}) d.UD_TabDouble.Append(v);
  d.UD_TabString.Append("");
  d.UD_TabString.Append("");
  auto o = Objet_Dessin::Make<PlainObject>();
  d.Lit_Bloc_Commun(*o);
  ASSERT_TRUE(o->mType_Texture());
  EXPECT_EQ(o->mType_Texture()->PasdeduplicationX, 5);
}

TEST(UndoData, SecondReadingGivesTheSameValues) {
  auto o = Objet_Dessin::Make<PlainObject>();
  o->isGrouped = true;
  o->Num_Group.Append(6);
  o->Affecte_Hatch(10, 3, 0, 0, 0, 0, 1);
  Undo_Data d;
  auto first = RoundTrip(*o, d);
  const auto ints = d.UD_TabInteger.vec();
  // Reading moves cursors but removes nothing from the streams, so a rewind is enough to build a
  // second object from the same snapshot.
  d.Init_Compteurs();
  auto second = Objet_Dessin::Make<PlainObject>();
  d.Lit_Bloc_Commun(*second);
  EXPECT_EQ(d.UD_TabInteger.vec(), ints);
  EXPECT_EQ(second->Num_Group, first->Num_Group);
  EXPECT_EQ(second->mType_Hatch()->Space1, 3);
}

// Writer and reader of the dash block agree whatever the pattern holds.
TEST(UndoData, DashBlockIsSymmetric) {
  struct Case {
    bool dashed;
    std::vector<double> values;
    std::vector<double> back;
  } cases[] = {
      {false, {6, 3}, {}},
      {true, {6, 3}, {6, 3}},
      {true, {10, 5, 4, 4}, {10, 5, 4, 4}},
      {true, {}, {0}},  // an empty pattern comes back as the single 0
      {true, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, {1, 1, 2, 2, 3, 3, 4, 4}},
  };
  for (const Case& c : cases) {
    auto o = Objet_Dessin::Make<PlainObject>();
    o->APointille(true, c.values);
    // Set after APointille so that the undashed case still holds a pattern; the block must then
    // leave it out and the reader must create none.
    o->isPointille = c.dashed;
    Undo_Data d;
    o->WriteUndo_Pointille(d);
    // If the reader took one integer too many or too few, the last check of the loop would not
    // find this 42.
    d.UD_TabInteger.Append(42);  // the next value of the record
    d.Init_Compteurs();
    auto back = Objet_Dessin::Make<PlainObject>();
    d.Lit_Pointille(*back);
    EXPECT_EQ(back->isPointille, c.dashed);
    if (c.dashed) {
      ASSERT_TRUE(back->SPointille);
      EXPECT_EQ(back->SPointille->valeurs.vec(), c.back);
    } else {
      EXPECT_TRUE(back->SPointille.isNil());
    }
    EXPECT_EQ(d.i_bool, d.UD_TabBoolean.Count());
    EXPECT_EQ(d.i_str, d.UD_TabString.Count());
    EXPECT_EQ(d.ReadInteger(), 42);
  }
  // The flag is raised without APointille, so there is no pattern object at all. Unlike an empty
  // pattern, which is written, this makes the writer throw.
  auto broken = Objet_Dessin::Make<PlainObject>();
  broken->isPointille = true;
  Undo_Data d;
  EXPECT_THROW(broken->WriteUndo_Pointille(d), NilObjectException);
}
