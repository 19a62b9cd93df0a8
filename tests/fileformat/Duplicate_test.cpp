// Object duplication: every kind copied whole into an independent object
// that shares only its texture record and its picture.
#include <gtest/gtest.h>

#include <typeinfo>

#include "RecordObjects.h"
#include "objects/Module1_Duplicate.h"
#include "platform/Picture.h"

using namespace RecordTest;

namespace {

// The fixture objects made locked, selected, with stale bounds and with
// what their records leave out (arrow heads on the lines, a picture).
std::vector<std::pair<QString, Ref<Objet_Dessin>>> Sources() {
  auto sources = FixtureObjects();
  for (auto& [name, o] : sources) {
    o->isLocked = true;
    o->isSelected = true;
    o->isModif = true;
    o->Min_x = o->Min_y = 999;
    o->Max_x = o->Max_y = 1000;
  }
  sources[0].second.cast<Objet_Line>()->FlecheF = Head(4, 2, 2, 30, true);
  sources[9].second.cast<Objet_Picture>()->MPict = Ref<Picture>::make(2, 2, false);
  // A copied pattern keeps only valid pairs: give the spline one that has
  // no odd value, so that its record reads the same.
  sources[6].second->SPointille = Pattern({4, 2});
  return sources;
}

}  // namespace

TEST(DuplicObject, EveryKindGivesAWholeIndependentCopy) {
  for (auto& [name, source] : Sources()) {
    SCOPED_TRACE(name.toStdString());
    const Ref<Objet_Dessin> copy = Module1::duplicObject(source);
    const Objet_Dessin& s = *source;
    const Objet_Dessin& c = *copy;
    EXPECT_EQ(typeid(c), typeid(s));
    EXPECT_FALSE(c.isLocked);
    EXPECT_FALSE(c.isSelected);
    EXPECT_FALSE(c.isModif);
    EXPECT_EQ(c.x_modif, -1);

    // Bounds computed from the copied geometry, not the source's stale ones
    // (the source's own computation also puts its box corners in order).
    source->Min_Max();
    EXPECT_EQ(c.Min_x, s.Min_x);
    EXPECT_EQ(c.Min_y, s.Min_y);
    EXPECT_EQ(c.Max_x, s.Max_x);
    EXPECT_EQ(c.Max_y, s.Max_y);

    // What the record holds is copied whole (the lock aside).
    source->isLocked = false;
    EXPECT_EQ(copy->Return_As_String(), source->Return_As_String());

    // Style records: the copy's own, but the texture record is shared.
    if (s.SPointille) {
      EXPECT_NE(c.SPointille.get(), s.SPointille.get());
    }
    if (s.mType_Hatch()) {
      EXPECT_NE(c.mType_Hatch().get(), s.mType_Hatch().get());
    }
    EXPECT_EQ(c.mType_Texture().get(), s.mType_Texture().get());

    // Changing the copy's lists leaves the source's alone.
    const CheckedArray<double> x = s.LPointsX.Checked();
    const CheckedArray<std::int64_t> groups = s.Num_Group;
    copy->LPointsX[0] = 12345;
    copy->Num_Group.Append(99);
    if (c.SPointille) copy->SPointille->valeurs.Append(77);
    EXPECT_EQ(s.LPointsX, x);
    EXPECT_EQ(s.Num_Group, groups);
  }
}

TEST(DuplicObject, KindsOwnDataIsCopiedOrSharedAsTheyAre) {
  auto sources = Sources();
  auto copyOf = [](const Ref<Objet_Dessin>& s) { return Module1::duplicObject(s); };

  const Ref<Objet_Line> line = sources[0].second.cast<Objet_Line>();
  line->FlecheD = Head(0, 0, 0, 0);  // a head of kind 0 is no head
  const Ref<Objet_Line> lineCopy = copyOf(line).cast<Objet_Line>();
  EXPECT_FALSE(lineCopy->FlecheD);
  ASSERT_TRUE(lineCopy->FlecheF);
  EXPECT_NE(lineCopy->FlecheF.get(), line->FlecheF.get());
  EXPECT_EQ(lineCopy->FlecheF->Type, 4);

  const Ref<Objet_Arc> arc = sources[4].second.cast<Objet_Arc>();
  const Ref<Objet_Arc> arcCopy = copyOf(arc).cast<Objet_Arc>();
  EXPECT_EQ(arcCopy->LPointsX, arc->LPointsX);
  EXPECT_EQ(arcCopy->LPointsY, arc->LPointsY);
  ASSERT_TRUE(arcCopy->FlecheD);
  EXPECT_NE(arcCopy->FlecheD.get(), arc->FlecheD.get());

  const Ref<Objet_Bezier> bezier = sources[7].second.cast<Objet_Bezier>();
  const Ref<Objet_Bezier> bezierCopy = copyOf(bezier).cast<Objet_Bezier>();
  bezierCopy->mPtsX[0] = 500;
  EXPECT_EQ(bezier->mPtsX[0], -1);
  EXPECT_EQ(bezierCopy->LPointsX.Count(), 31);  // the sampled curve comes along

  const Ref<Objet_Spline> spline = sources[6].second.cast<Objet_Spline>();
  const Ref<Objet_Spline> splineCopy = copyOf(spline).cast<Objet_Spline>();
  EXPECT_EQ(splineCopy->LocalPointsX(), spline->LocalPointsX());  // computed again

  const Ref<Objet_RRect> rounded = sources[3].second.cast<Objet_RRect>();
  const Ref<Objet_RRect> roundedCopy = copyOf(rounded).cast<Objet_RRect>();
  EXPECT_TRUE(roundedCopy->Outline());  // it has turned corners
  EXPECT_EQ(roundedCopy->LocalPointsX.Count(), 5);

  const Ref<Objet_Picture> picture = sources[9].second.cast<Objet_Picture>();
  const Ref<Objet_Picture> pictureCopy = copyOf(picture).cast<Objet_Picture>();
  EXPECT_EQ(pictureCopy->MPict.get(), picture->MPict.get());

  const Ref<Objet_Texture> texture = sources[10].second.cast<Objet_Texture>();
  const Ref<Objet_Texture> textureCopy = copyOf(texture).cast<Objet_Texture>();
  textureCopy->Tabx[0] = 0;
  EXPECT_EQ(texture->Tabx[0], -50);
}

TEST(DuplicObject, NoSourceOrNoDrawingKindGivesNoCopy) {
  EXPECT_THROW(Module1::duplicObject(nullptr), NilObjectException);
  EXPECT_THROW(Module1::duplicObject(Objet_Dessin::Make<BaseTest::Plain>()), NilObjectException);
}

TEST(TextureBounds, StrokesAtNegativeCoordinatesAreHitAndSelectedWhereTheyLie) {
  const Ref<Objet_Dessin> copy = Module1::duplicObject(FixtureTexture());
  EXPECT_EQ(copy->Min_x, -60);
  EXPECT_EQ(copy->Min_y, -50);
  EXPECT_EQ(copy->Max_x, -40);
  EXPECT_EQ(copy->Max_y, -30);
  EXPECT_TRUE(copy->Clic_On(-45, -47.5, 0.5));
  EXPECT_FALSE(copy->Clic_On(-20, -20, 0.5));

  Ref<Objet_Rect> marquee = Objet_Dessin::Make<Objet_Rect>();
  SetCorners(*marquee, -61, -51, -39, -29);
  marquee->Min_Max();
  EXPECT_TRUE(copy->is_In_Rect(marquee));

  // Beyond 1e8 as well.
  Ref<Objet_Texture> far = Objet_Dessin::Make<Objet_Texture>();
  far->Tabx = CheckedArray<double>{3e8, 3e8 + 10};
  far->Taby = CheckedArray<double>{5, 6};
  far->Min_Max();
  EXPECT_EQ(far->Min_x, 3e8);
  EXPECT_EQ(far->Max_x, 3e8 + 10);

  // Without strokes: an empty box.
  Ref<Objet_Texture> none = Objet_Dessin::Make<Objet_Texture>();
  none->Min_Max();
  EXPECT_EQ(none->Min_x, 100000000);
  EXPECT_EQ(none->Max_x, 0);
}
