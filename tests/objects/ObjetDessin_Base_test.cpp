// The base object: defaults and copy rules, group numbers, the base
// geometry operations, the dash setter and the hatch and texture rules.
#include <cmath>
#include <limits>

#include "core/THachure.h"
#include "core/TPointille.h"
#include "geometry/Geometrie.h"
#include "objects/ObjetDessin_TestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

using namespace BaseTest;

// A new object starts with two points, no group, no dash record and no fill. Its handle index is
// 0, unlike that of a copy, which starts at -1.
TEST(ObjetDessinCopy, NewObjectHoldsTheDefaults) {
  auto o = Objet_Dessin::Make<Plain>();
  EXPECT_EQ(o->CFond, 7);
  EXPECT_EQ(o->CLine, 7);
  EXPECT_EQ(o->TrFond, 100);
  EXPECT_EQ(o->TrLine, 100);
  EXPECT_EQ(o->Ep_Trait, 1);
  EXPECT_EQ(o->ep_Hatch(), 0.25);
  EXPECT_EQ(o->Ech_Obj, 1);
  EXPECT_EQ(o->textureScale(), 1);
  EXPECT_EQ(o->LPointsX.Count(), 2);
  EXPECT_EQ(o->LPointsY.Count(), 2);
  EXPECT_TRUE(o->Num_Group.empty());
  EXPECT_TRUE(o->SPointille.isNil());
  EXPECT_TRUE(o->mType_Hatch().isNil());
  EXPECT_TRUE(o->mType_Texture().isNil());
  EXPECT_TRUE(o->FillStrokes().isNil());
  EXPECT_EQ(o->x_modif, 0);
  EXPECT_EQ(o->Return_type(), 0);
}

TEST(ObjetDessinCopy, CopyIsUnlockedUnselectedWithoutHandleAndKeepsAttributes) {
  auto s = Box(1, 2, 3, 4);
  // The states that belong to the source as the user is handling it (lock, selection, grabbed
  // handle) are all set, so that the copy can be seen to drop them while it keeps colours,
  // opacity, scale and layer.
  s->isLocked = s->isSelected = s->isModif = true;
  s->x_modif = s->y_modif = 2;
  s->CLine = -1;
  s->hexColorLine = "&h00FF00";
  s->TrLine = 40;
  s->Ech_Obj = 50;
  s->Num_Layer = 3;
  s->isRempli = true;
  s->Set_StrokeBase(9, 0, 0, 0);
  s->LPointsX.Append(7);
  s->LPointsY.Append(8);
  auto c = Objet_Dessin::Make<Plain>(s);
  EXPECT_FALSE(c->isLocked);
  EXPECT_FALSE(c->isSelected);
  EXPECT_FALSE(c->isModif);
  EXPECT_EQ(c->x_modif, -1);
  EXPECT_EQ(c->y_modif, -1);
  EXPECT_EQ(c->CLine, -1);
  EXPECT_EQ(c->hexColorLine, "&h00FF00");
  EXPECT_EQ(c->TrLine, 40);
  EXPECT_EQ(c->Ech_Obj, 50);
  EXPECT_EQ(c->Num_Layer, 3);
  EXPECT_TRUE(c->isRempli);
  EXPECT_EQ(c->Max_y, 4);
  EXPECT_EQ(c->baseX0(), 0);  // the stroke cache's box is never copied
  // The base copies two points only; the point-list kinds add the rest.
  EXPECT_EQ(c->LPointsX.Count(), 2);
  EXPECT_EQ(c->LPointsX[1], 3);
}

// The list of groups is copied while isGrouped is true. The last number in the list is the one
// reported, 8 here, and an empty list gives -1.
TEST(ObjetDessinCopy, GroupsFollowTheFlagOnly) {
  auto s = Objet_Dessin::Make<Plain>();
  s->Num_Group = CheckedArray<std::int64_t>{3, 8};
  s->isGrouped = true;
  auto c = Objet_Dessin::Make<Plain>(s);
  EXPECT_EQ(c->Num_Group, s->Num_Group);
  EXPECT_EQ(c->LastGroupNumber(), 8);
  // The source still holds its numbers 3 and 8; clearing the flag alone makes the next copy come
  // out without any.
  s->isGrouped = false;
  auto d = Objet_Dessin::Make<Plain>(s);
  EXPECT_TRUE(d->Num_Group.empty());
  EXPECT_EQ(d->LastGroupNumber(), -1);
}

TEST(ObjetDessinCopy, DashPatternIsAFreshRecordWithoutName) {
  auto s = Objet_Dessin::Make<Plain>();
  s->APointille(true, {6, 3});
  s->SPointille->Name = "Dash";
  auto c = Objet_Dessin::Make<Plain>(s);
  ASSERT_TRUE(c->isPointille);
  EXPECT_NE(c->SPointille.get(), s->SPointille.get());
  EXPECT_EQ(c->SPointille->valeurs, s->SPointille->valeurs);
  EXPECT_EQ(c->SPointille->Name, "");
  // Rewriting the copy's pattern must leave the source at 6, which proves that the values are not
  // shared.
  c->SPointille->Affecte({2, 2});
  EXPECT_EQ(s->SPointille->valeurs[0], 6);
}

TEST(ObjetDessinCopy, DashedSourceWithoutPatternIsReported) {
  ClearLog();
  auto s = Objet_Dessin::Make<Plain>();
  // Setting the flag by hand leaves the pattern reference empty, a state that APointille does not
  // produce when it is given a usable pattern.
  s->isPointille = true;
  s->TrLine = 30;
  auto c = Objet_Dessin::Make<Plain>(s);
  EXPECT_TRUE(Reported("Objet_Dessin:Constructor"));
  EXPECT_EQ(c->TrLine, 100);  // copying stopped before the opacities
}

TEST(ObjetDessinCopy, HatchIsCopiedTextureShared) {
  auto s = Objet_Dessin::Make<Plain>();
  // A hatch width of 0.005 is below the smallest accepted 0.01, so the default hatch width takes
  // its place in the copy.
  s->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.005);
  auto c = Objet_Dessin::Make<Plain>(s);
  ASSERT_TRUE(c->mType_Hatch());
  EXPECT_NE(c->mType_Hatch().get(), s->mType_Hatch().get());
  EXPECT_EQ(c->mType_Hatch()->Angle1, 45);
  EXPECT_EQ(c->mType_Hatch()->Space1, 5);
  EXPECT_EQ(c->ep_Hatch(), Module1::Epaisseur_Hachure);

  auto t = Ref<TTexture>::make();
  auto s2 = Objet_Dessin::Make<Plain>();
  s2->Affecte_Texture(t, 2, 0.5);
  // The direct setter stores 0.05 unchecked. The copy applies the rule for texture scales, refuses
  // the value and keeps its own initial 1.
  s2->Set_textureScale(0.05);
  auto c2 = Objet_Dessin::Make<Plain>(s2);
  // The texture is the same record in both objects, so a change to it shows in each; a hatch, by
  // contrast, gets a record of its own.
  EXPECT_EQ(c2->mType_Texture().get(), t.get());
  EXPECT_EQ(c2->textureScale(), 1);
  EXPECT_EQ(c2->ep_Hatch(), 0.5);
  EXPECT_TRUE(c2->mType_Hatch().isNil());
}

// The hatch width and texture scale travel with a fill. With neither hatch nor texture in the
// source, the copy keeps 0.25 and 1 even though the source holds 3 and 7.
TEST(ObjetDessinCopy, WithoutFillTheCopyKeepsItsOwnFillValues) {
  auto s = Objet_Dessin::Make<Plain>();
  s->Set_ep_Hatch(3);
  s->Set_textureScale(7);
  auto c = Objet_Dessin::Make<Plain>(s);
  EXPECT_EQ(c->ep_Hatch(), 0.25);
  EXPECT_EQ(c->textureScale(), 1);
}

// An object without a fill shares a fill record with others: the values
// written to it anyway (a file record, an undo record) must still read back
// bit for bit, and a mark for fresh strokes must not invent a stroke box.
TEST(ObjetDessinFillFields, ValuesWrittenWithoutAFillReadBackExactly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {0.25, 1.0, 3.0, -0.0, 0.0, nan}) {
    SCOPED_TRACE(v);
    auto both = Objet_Dessin::Make<Plain>();
    // The values are written once as a pair and once one after the other, since both ways must
    // lead to the same result.
    both->Set_FillValues(v, v);
    auto each = Objet_Dessin::Make<Plain>();
    each->Set_ep_Hatch(v);
    each->Set_textureScale(v);
    for (const auto& o : {both, each}) {
      // Clearing references that are already empty must not disturb the two stored values.
      o->Set_mType_Hatch(nullptr);
      o->Set_mType_Texture(nullptr);
      o->Set_mObj_Texture(nullptr);
      for (double got : {o->ep_Hatch(), o->textureScale()}) {
        // NaN differs from itself and -0.0 equals 0.0, so a plain comparison would reject the
        // first and miss a lost sign on the second. Hence the checks with isnan and signbit.
        EXPECT_EQ(std::isnan(got), std::isnan(v));
        if (!std::isnan(v)) {
          EXPECT_EQ(got, v);
          EXPECT_EQ(std::signbit(got), std::signbit(v));
        }
      }
      o->Mark_StrokeBase();
      EXPECT_EQ(o->baseX0(), 0);
      EXPECT_TRUE(o->mType_Hatch().isNil());
      EXPECT_TRUE(o->FillStrokes().isNil());
    }
  }
  // Writing into one object's values never reaches another's.
  auto a = Objet_Dessin::Make<Plain>();
  auto b = Objet_Dessin::Make<Plain>();
  a->Set_FillValues(0, 0);
  b->Set_FillValues(0, 0);
  // Both objects held equal values until now; this write must reach b alone and leave a at 0.
  b->Set_ep_Hatch(3);
  a->Affecte_Hatch(45, 5, 0, 0, 0, 0, 0.5);  // now with a fill: marked
  // With a fill present the stroke box is marked with -1, the sign that strokes must be made
  // afresh. Without a fill it stays 0, as in the loop above.
  EXPECT_EQ(a->baseX0(), -1);
  EXPECT_EQ(a->ep_Hatch(), 0.5);
  EXPECT_EQ(a->textureScale(), 0);
  EXPECT_EQ(b->ep_Hatch(), 3);
  EXPECT_EQ(b->textureScale(), 0);
  EXPECT_TRUE(b->mType_Hatch().isNil());
  EXPECT_EQ(b->baseX0(), 0);
  // A new object must still start at 0.25 after all these writes, so the common starting values
  // were not overwritten.
  EXPECT_EQ(Objet_Dessin::Make<Plain>()->ep_Hatch(), 0.25);
}

TEST(ObjetDessinMoves, LockedObjectBeepsAndStays) {
  auto o = Box(0, 0, 10, 10);
  o->isLocked = true;
  const int before = Beeps();
  o->Deplace(5, 0);
  o->AlignLeft(20);
  o->MirrorH(3);
  o->MirrorV(3);
  // Each of the four refused operations beeps once, and none of them moves the points or the box.
  EXPECT_EQ(Beeps(), before + 4);
  EXPECT_EQ(o->LPointsX[0], 0);
  EXPECT_EQ(o->LPointsY[0], 0);
  EXPECT_EQ(o->Min_x, 0);
  o->Scale(2, 3, true, true);  // scaling ignores the lock
  EXPECT_EQ(o->LPointsX[1], 20);
  EXPECT_EQ(o->LPointsY[1], 30);
}

// The strokes that fill the object move by the same step, so they need not be computed again. The
// stroke box then records the object's new bounds, (5, -1) to (15, 9), to show that the strokes
// still fit it.
TEST(ObjetDessinMoves, MoveCarriesTheStrokesAndRecordsTheBox) {
  auto o = Box(0, 0, 10, 10);
  auto strokes = Objet_Dessin::Make<Objet_Texture>();
  strokes->Tabx = CheckedArray<double>{1, 2};
  strokes->Taby = CheckedArray<double>{1, 2};
  // The points were written directly, so the strokes' own bounds must be brought up to date by
  // hand.
  strokes->Min_Max();
  o->Set_mObj_Texture(strokes);
  o->Deplace(5, -1);
  EXPECT_EQ(o->LPointsX[0], 5);
  EXPECT_EQ(o->LPointsY[1], 9);
  EXPECT_EQ(strokes->Tabx[0], 6);
  EXPECT_EQ(strokes->Taby[1], 1);
  EXPECT_EQ(o->baseX0(), 5);
  EXPECT_EQ(o->baseY0(), -1);
  EXPECT_EQ(o->baseX1(), 15);
  EXPECT_EQ(o->baseY1(), 9);
}

TEST(ObjetDessinMoves, ArcMovesItsCentreOnly) {
  auto a = Objet_Dessin::Make<Objet_Arc>();
  a->LPointsX = CheckedArray<double>{10, 5, 90};
  a->LPointsY = CheckedArray<double>{20, 0, 5};
  // The first entry of each list is the arc's centre. The others are not positions, so adding the
  // step to them would change the arc's shape.
  a->Objet_Dessin::Deplace(3, 4);
  EXPECT_EQ(a->LPointsX[0], 13);
  EXPECT_EQ(a->LPointsY[0], 24);
  EXPECT_EQ(a->LPointsX[1], 5);
  EXPECT_EQ(a->LPointsX[2], 90);
  EXPECT_EQ(a->LPointsY[2], 5);
}

// The box is 4 wide and 2 high, and each alignment moves it along one axis. Right at 20 gives a
// left side of 16, the horizontal centre gives 20 - 2 = 18, and the vertical centre gives a top of
// 20 - 1 = 19.
TEST(ObjetDessinMoves, AlignmentsTable) {
  struct Case {
    void (Objet_Dessin::*op)(double);
    double to, minX, minY;
  } cases[] = {
      {&Objet_Dessin::AlignLeft, 20, 20, 1},    {&Objet_Dessin::AlignRight, 20, 16, 1},
      {&Objet_Dessin::AlignHcenter, 20, 18, 1}, {&Objet_Dessin::AlignTop, 20, 2, 20},
      {&Objet_Dessin::AlignBottom, 20, 2, 18},  {&Objet_Dessin::AlignVcenter, 20, 2, 19},
  };
  for (const Case& c : cases) {
    auto o = Box(2, 1, 6, 3);
    ((*o).*(c.op))(c.to);
    EXPECT_EQ(o->Min_x, c.minX);
    EXPECT_EQ(o->Min_y, c.minY);
  }
}

// Mirroring at x = 10 maps x to 20 - x, so 2 and 4 become 18 and 16. The points change order, and
// the bounds must be sorted again for Min_x to stay the smaller.
TEST(ObjetDessinMoves, MirrorAndMinMax) {
  auto o = Box(2, 1, 4, 3);
  o->MirrorH(10);
  EXPECT_EQ(o->LPointsX[0], 18);
  EXPECT_EQ(o->LPointsX[1], 16);
  EXPECT_EQ(o->Min_x, 16);
  EXPECT_EQ(o->Max_x, 18);
  auto p = Box(3, 5, 1, 7);
  // The base bounds look at the first two points; the third, far away at -50, has no influence.
  p->LPointsX.Append(-50);
  p->LPointsY.Append(-50);
  p->Min_Max();
  EXPECT_EQ(p->Min_x, 1);
  EXPECT_EQ(p->Max_x, 3);
  EXPECT_EQ(p->Min_y, 5);
  EXPECT_EQ(p->Max_y, 7);
}

TEST(ObjetDessinTests, CenterSnapAtTheRadiusAndBeyond) {
  Geometrie::SnapPoint pointer;
  auto o = Box(0, 0, 10, 0);
  pointer.x = 5;
  pointer.y = 3;
  // The reach is a squared distance. The pointer is 3 from the centre (5, 0), so 9 is just enough
  // and 8.99 is not, and a refused snap leaves the pointer where it was.
  EXPECT_FALSE(pointer.Take(o->Center_Near(pointer.x, pointer.y, 8.99)));
  EXPECT_EQ(pointer.y, 3);
  const Geometrie::SnapResult snap = o->Center_Near(pointer.x, pointer.y, 9);
  EXPECT_TRUE(pointer.Take(snap));
  EXPECT_EQ(pointer.x, 5);
  EXPECT_EQ(pointer.y, 0);
  EXPECT_EQ(snap.dist, 3);
  pointer.x = 5.0001;
  // A reach of 0 accepts an exact match and nothing else.
  EXPECT_FALSE(pointer.Take(o->Center_Near(pointer.x, pointer.y, 0)));
  pointer.x = 5;
  EXPECT_TRUE(pointer.Take(o->Center_Near(pointer.x, pointer.y, 0)));
}

TEST(ObjetDessinTests, BoxHitVisibilityAndZeroSize) {
  auto o = Box(0, 0, 10, 10);
  // The border belongs to the box: a point on the corner hits with tolerance 0, and one 1e-9
  // outside does not.
  EXPECT_TRUE(o->Test_PtInObjet(10, 10, 0));
  EXPECT_FALSE(o->Test_PtInObjet(10 + 1e-9, 5, 0));
  EXPECT_TRUE(o->Clic_On(11, 5, 1));
  // Max_x 0.0005 left of the visible rectangle still shows; 0.002 does not.
  EXPECT_TRUE(o->ObjetADessiner(10.0005, 0, 100, 100));
  EXPECT_FALSE(o->ObjetADessiner(10.002, 0, 100, 100));
  EXPECT_FALSE(o->Taille_Nulle());
  // One side of real length is enough for an object to count as having a size; sides of 1e-6 count
  // as zero.
  EXPECT_FALSE(Box(0, 0, 1, 0)->Taille_Nulle());
  EXPECT_TRUE(Box(0, 0, 1e-6, 1e-6)->Taille_Nulle());
}

// For texts the answer depends on the characters and not on the box: spaces and line breaks alone
// count as empty.
TEST(ObjetDessinTests, ZeroSizeOfTexts) {
  auto t = Objet_Dessin::Make<Objet_String>();
  t->Texte = "   \n";
  EXPECT_TRUE(t->Objet_Dessin::Taille_Nulle());
  t->Texte = " a";
  EXPECT_FALSE(t->Objet_Dessin::Taille_Nulle());
  t->Texte = "";
  EXPECT_TRUE(t->Objet_Dessin::Taille_Nulle());
}

// The second box has its first corner inside and its second at x = 11, outside, so one corner
// within is not enough.
TEST(ObjetDessinTests, InRectNeedsBothCorners) {
  auto r = Box(0, 0, 10, 10);
  EXPECT_TRUE(Box(1, 1, 9, 9)->is_In_Rect(r));
  EXPECT_FALSE(Box(1, 1, 11, 9)->is_In_Rect(r));
}

// These answers are what a kind inherits when it does not override the operation. Measures give -1
// for none, a segment gives 0, and snaps offer nothing even with a huge reach.
TEST(ObjetDessinTests, BaseAnswersOfTheOperationsWithoutBehaviour) {
  Geometrie::SnapPoint pointer;
  auto o = Box(0, 0, 1, 1);
  EXPECT_EQ(o->Longueur_Objet(3), -1);
  EXPECT_EQ(o->Perimetre_Objet(3), -1);
  EXPECT_EQ(o->Surface_Objet(3), -1);
  EXPECT_EQ(o->Longueur_Segment(3, 1), 0);
  EXPECT_FALSE(o->is_Circle());
  EXPECT_FALSE(o->Clic_On_Poignees(0, 0, 5));
  EXPECT_FALSE(pointer.Take(o->Extremite_Near(pointer.x, pointer.y, 1e9)));
  EXPECT_FALSE(pointer.Take(o->Middle_Near(pointer.x, pointer.y, 1e9)));
  EXPECT_EQ(o->Return_Name(), "");
  EXPECT_EQ(o->Return_As_String(), "");
  EXPECT_EQ(o->Affiche_Donnees(1, 2, 2, 0, 0, false), 0);
}

TEST(ObjetDessinDash, SetterRules) {
  auto o = Objet_Dessin::Make<Plain>();
  o->APointille(true, {5, 3});
  // The address is kept to show that a later pattern is written into the same record, so holders
  // of that record see the change.
  auto first = o->SPointille.get();
  // Switching the dash off ignores the pattern passed along, and the old one remains stored.
  o->APointille(false, {9, 9});
  EXPECT_FALSE(o->isPointille);
  EXPECT_EQ(o->SPointille->valeurs[0], 5);  // kept, unchanged
  o->APointille(true, {7, 2});
  EXPECT_EQ(o->SPointille.get(), first);
  EXPECT_EQ(o->SPointille->valeurs[0], 7);

  // A length that is no finite number cannot be drawn: its pair is dropped.
  o->APointille(true, {std::numeric_limits<double>::infinity(), 3, 4, 4});
  // The good pair 4, 4 after the bad one is lost as well, while below the same pair is kept when
  // it comes first. Reading therefore stops at the first unusable pair and keeps what came before.
  EXPECT_TRUE(o->SPointille->valeurs.empty());
  o->APointille(true, {4, 4, std::numeric_limits<double>::infinity(), 3});
  EXPECT_EQ(o->SPointille->valeurs.vec(), (std::vector<double>{4, 4}));

  auto pic = Objet_Dessin::Make<Objet_Picture>();
  // Pictures and texts refuse a dash, so the flag must stay false even when a valid pattern is
  // given.
  pic->APointille(true, {5, 3});
  EXPECT_FALSE(pic->isPointille);
  auto text = Objet_Dessin::Make<Objet_String>();
  text->APointille(true, {5, 3});
  EXPECT_FALSE(text->isPointille);
}

// The smallest accepted width is 0.01 itself; 0.009 and -1 are replaced by the default. The second
// part follows one object through hatch, second hatch, no texture and texture, where each step
// depends on the state left by the one before.
TEST(ObjetDessinFill, HatchWidthAndStateTable) {
  struct Case {
    double w, expected;
  } widths[] = {
      {0.009, Module1::Epaisseur_Hachure}, {0.01, 0.01}, {-1, Module1::Epaisseur_Hachure}};
  for (const Case& c : widths) {
    auto o = Objet_Dessin::Make<Plain>();
    o->Affecte_Hatch(30, 4, 0, 0, 0, 0, c.w);
    EXPECT_EQ(o->ep_Hatch(), c.expected) << c.w;
  }
  auto o = Objet_Dessin::Make<Plain>();
  o->Affecte_Texture(Ref<TTexture>::make(), 1, 1);
  // Strokes and a texture are put in place first to show that setting a hatch removes both, as an
  // object holds one kind of fill at a time.
  o->Set_mObj_Texture(Objet_Dessin::Make<Objet_Texture>());
  o->Affecte_Hatch(30, 4, 0, 0, 0, 0, 1);
  EXPECT_TRUE(o->mType_Hatch());
  EXPECT_TRUE(o->mType_Texture().isNil());
  EXPECT_TRUE(o->FillStrokes().isNil());
  auto record = o->mType_Hatch().get();
  o->Affecte_Hatch(60, 8, 0, 0, 0, 0, 1);
  EXPECT_EQ(o->mType_Hatch().get(), record);  // the same record, rewritten
  EXPECT_EQ(o->mType_Hatch()->Angle1, 60);
  o->Affecte_Texture(nullptr, 1, 1);
  EXPECT_TRUE(o->mType_Hatch());  // none keeps the hatch
  auto t = Ref<TTexture>::make();
  // A real texture replaces the hatch, unlike the null one just before.
  o->Affecte_Texture(t, 1, 1);
  EXPECT_TRUE(o->mType_Hatch().isNil());
  t->PasdeduplicationX = 12;
  EXPECT_EQ(o->mType_Texture()->PasdeduplicationX, 12);  // held, not copied
}

// A hatch is removed only when neither family has a positive first spacing,
// not when its six values happen to sum to 0.
TEST(ObjetDessinFill, HatchRemovalRule) {
  struct Case {
    double a1, s1, s2, a2, s3, s4;
    bool kept;
  } cases[] = {
      {30, 0, 0, -30, 0, 0, false},  // sums to 0, draws nothing
      {0, 0, 0, 0, 0, 0, false},
      {-5, 5, 0, 0, 0, 0, true},   // sums to 0 yet a valid hatch
      {45, 0, 5, 0, 0, 0, false},  // only a second spacing
      {0, 0, 0, 90, 3, 0, true},   // the second family alone
      {0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, false},
      {0, std::numeric_limits<double>::infinity(), 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    auto o = Objet_Dessin::Make<Plain>();
    // A texture is present at the start of each case, because it must go even when the hatch
    // values are refused and the object ends up with no fill.
    o->Affecte_Texture(Ref<TTexture>::make(), 1, 1);
    o->Affecte_Hatch(c.a1, c.s1, c.s2, c.a2, c.s3, c.s4, 1);
    // For -5, 5 the first family has spacing 5 and is kept; for 45, 0, 5 the first spacing is 0
    // and the second does not make up for it. NaN and infinity are refused as spacings too.
    EXPECT_EQ(static_cast<bool>(o->mType_Hatch()), c.kept) << c.a1 << " " << c.s1;
    EXPECT_TRUE(o->mType_Texture().isNil());
  }
}

// A scale of 0 stands for 1. Other values up to and including 0.1, negative ones too, are refused
// and leave the scale the object had; 0.2 is taken.
TEST(ObjetDessinFill, TextureScaleTable) {
  struct Case {
    double k, expected;
  } cases[] = {{0, 1}, {0.1, 3}, {0.05, 3}, {-2, 3}, {0.2, 0.2}};
  for (const Case& c : cases) {
    auto o = Objet_Dessin::Make<Plain>();
    // Starting from 3 instead of the default 1 lets the table tell a kept scale from one set to 1.
    o->Set_textureScale(3);
    o->Affecte_Texture(Ref<TTexture>::make(), c.k, 1);
    EXPECT_EQ(o->textureScale(), c.expected) << c.k;
  }
}

TEST(ObjetDessinFill, RecordFormWithoutRecordFailsBeforeChanging) {
  auto o = Objet_Dessin::Make<Plain>();
  o->Affecte_Hatch(30, 4, 0, 0, 0, 0, 1);
  // The empty record must be noticed before the present fill is touched, so the hatch set above is
  // still there after the exception.
  EXPECT_THROW(o->Affecte_Hatch(Ref<THachure>(), 1), NilObjectException);
  EXPECT_TRUE(o->mType_Hatch());
}
