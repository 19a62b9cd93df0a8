// The arc object: making and copying, arrow heads, bounds, measures,
// transforms and its undo record.
#include <bit>
#include <cmath>
#include <cstdint>

#include "ArcTestSupport.h"
#include "objects/Objet_Arc_Geometry.h"
#include "objects/Objet_Line.h"
#include "objects/Undo_Data.h"

using namespace ArcTest;

namespace {
constexpr double Pi = 3.141592653589793;
}

// The arc keeps its six numbers in two arrays: LPointsX holds centre x, horizontal radius and
// sweep, LPointsY holds centre y, start angle and vertical radius. Here that is {1, 10, 60} and
// {2, 30, 5}. The latch and the heads live outside these arrays, so the copy has to carry them
// separately.
TEST_F(ArcFixture, CopyTakesPointsLatchAndOwnArrowHeads) {
  Ref<Objet_Arc> a = Arc(1, 2, 10, 5, 30, 60);
  a->Set_Option1(-1);
  a->AArrow(Head(2, 10, 10, 20), true, false);
  a->AArrow(Head(6, 8, 8, 30, true), false, true);
  const Ref<Objet_Arc> b = Objet_Dessin::Make<Objet_Arc>(a);
  EXPECT_EQ(b->LPointsX, a->LPointsX);
  EXPECT_EQ(b->LPointsY, a->LPointsY);
  EXPECT_EQ(b->Option1(), -1);
  ASSERT_TRUE(b->FlecheD && b->FlecheF);
  // Different pointers with equal contents: changing a head on the copy must not alter the
  // original arc.
  EXPECT_NE(b->FlecheD.get(), a->FlecheD.get());
  EXPECT_EQ(b->FlecheD->Type, 2);
  EXPECT_EQ(b->FlecheF->Type, 6);
  EXPECT_TRUE(b->FlecheF->fl_rempli);

  // Made from another kind of object, the arc takes over the shared drawing attributes, but it has
  // no arrow heads and reports its own type and name.
  Ref<Objet_Line> line = Objet_Dessin::Make<Objet_Line>();
  line->CLine = 3;
  line->Ep_Trait = 4;
  const Ref<Objet_Arc> c = Objet_Dessin::Make<Objet_Arc>(line);
  EXPECT_EQ(c->CLine, 3);
  EXPECT_EQ(c->Ep_Trait, 4);
  EXPECT_EQ(c->LPointsX.Count(), 2);
  EXPECT_FALSE(c->FlecheD);
  EXPECT_FALSE(c->FlecheF);
  EXPECT_EQ(c->Return_type(), 8);
  EXPECT_EQ(c->Return_Name(), "Arc");
}

TEST_F(ArcFixture, ArrowHeadsAreOwnCopiesPerEnd) {
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10, 0, 90);
  Ref<TArrow> h = Head(2, 10, 10, 20);
  a->AArrow(h, true, true);
  ASSERT_TRUE(a->FlecheD && a->FlecheF);
  EXPECT_NE(a->FlecheD.get(), a->FlecheF.get());
  EXPECT_NE(a->FlecheD.get(), h.get());
  // Changing the head after it was handed over shows that the arc took its values then: its length
  // stays 10.
  h->Longueur1 = 99;
  EXPECT_EQ(a->FlecheD->Longueur1, 10);

  // Kind 0 and a null head both remove the head, and only at the end whose flag is true. The first
  // call clears the start and leaves the end head in place.
  a->AArrow(Head(0, 5, 5, 0), true, false);
  EXPECT_FALSE(a->FlecheD);
  EXPECT_TRUE(a->FlecheF);
  a->AArrow(Ref<TArrow>(), false, true);
  EXPECT_FALSE(a->FlecheF);
}

TEST_F(ArcFixture, CircleTestsAndBounds) {
  // The radii differ by 0.00005, which is_Circle still accepts as equal.
  Ref<Objet_Arc> a = Arc(0, 0, 10, 10.00005, 0, 90);
  EXPECT_TRUE(a->is_Circle());
  // ...while its points are those of an ellipse.
  const ArcGeometry::Params p = ArcGeometry::Parameters(10, 10.00005, 0, 90);
  // The comparison is exact on purpose. 57.29577951308232 is degrees per radian, so equal radii
  // would leave the end parameter at plain 90 degrees, while even this small difference moves it.
  EXPECT_NE(p.t1, 90 / 57.29577951308232);

  for (bool filled : {false, true}) {
    Ref<Objet_Arc> q = Arc(0, 0, 10, 10, 0, 90);
    q->isRempli = filled;
    q->Min_Max();
    EXPECT_NEAR(q->Min_x, 0, 1e-9);
    EXPECT_NEAR(q->Min_y, 0, 1e-9);
    EXPECT_NEAR(q->Max_x, 10, 1e-9);
    EXPECT_NEAR(q->Max_y, 10, 1e-9);
  }
  // The arc runs from 350 to 370 degrees and so crosses 0, where x peaks at 10. Taking the two end
  // points alone would give about 9.85.
  EXPECT_DOUBLE_EQ(Arc(0, 0, 10, 10, 350, 20)->Max_x, 10);

  // Whole turns are dropped and the sign is kept: 725 - 720 = 5 and -370 + 360 = -10.
  Ref<Objet_Arc> f = Arc(0, 0, 10, 10, 725, -370);
  EXPECT_DOUBLE_EQ(f->LPointsY[1], 5);
  EXPECT_DOUBLE_EQ(f->LPointsX[2], -10);

  // Angles without a finite value, or huge ones, are folded without end.
  Ref<Objet_Arc> g = Arc(0, 0, 10, 10, INFINITY, NAN);
  EXPECT_EQ(g->LPointsY[1], 0);
  EXPECT_EQ(g->LPointsX[2], 0);
  Ref<Objet_Arc> h = Arc(0, 0, 10, 10, 1e300, -1e280);
  EXPECT_LE(std::abs(h->LPointsY[1]), 360.01);
  EXPECT_LE(std::abs(h->LPointsX[2]), 360.01);
}

// Fitting again remembers the last bounds: every value they come from,
// changed in place, gives the bounds of a fresh arc with that value, to the
// bit (a zero's sign included).
TEST_F(ArcFixture, BoundsFittedAgainFollowEveryValueInPlace) {
  // Bits are compared because == takes 0.0 and -0.0 for equal and would miss a stale sign.
  const auto same = [](const Objet_Arc& a, const Objet_Arc& b) {
    return std::bit_cast<std::uint64_t>(a.Min_x) == std::bit_cast<std::uint64_t>(b.Min_x) &&
           std::bit_cast<std::uint64_t>(a.Min_y) == std::bit_cast<std::uint64_t>(b.Min_y) &&
           std::bit_cast<std::uint64_t>(a.Max_x) == std::bit_cast<std::uint64_t>(b.Max_x) &&
           std::bit_cast<std::uint64_t>(a.Max_y) == std::bit_cast<std::uint64_t>(b.Max_y);
  };
  struct Change {
    const char* what;
    void (*apply)(Objet_Arc&);
  };
  // Apart from the last entry, each change writes the member directly, so no method of the arc
  // gets a chance to discard the remembered bounds. Min_Max has to notice the new value by itself.
  const Change changes[] = {
      {"centre x", [](Objet_Arc& a) { a.LPointsX[0] = 3.25; }},
      {"centre y", [](Objet_Arc& a) { a.LPointsY[0] = -7.5; }},
      {"horizontal radius", [](Objet_Arc& a) { a.LPointsX[1] = 4; }},
      {"vertical radius", [](Objet_Arc& a) { a.LPointsY[2] = 9; }},
      {"start angle", [](Objet_Arc& a) { a.LPointsY[1] = 100; }},
      {"sweep", [](Objet_Arc& a) { a.LPointsX[2] = 300; }},
      {"filled", [](Objet_Arc& a) { a.isRempli = true; }},
      {"moved", [](Objet_Arc& a) { a.Deplace(0.1, -0.2); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Arcs from the fixture already have bounds fitted, so the change below meets remembered
    // values.
    Ref<Objet_Arc> a = Arc(20, 20, 6, 6, 10, 60);
    c.apply(*a);
    a->Min_Max();
    Ref<Objet_Arc> fresh = Arc(a->LPointsX[0], a->LPointsY[0], a->LPointsX[1], a->LPointsY[2],
                               a->LPointsY[1], a->LPointsX[2]);
    // The fill is set after the arc was made, so the bounds must be fitted again to take it into
    // account.
    fresh->isRempli = a->isRempli;
    fresh->Min_Max();
    EXPECT_TRUE(same(*a, *fresh));
    // A copy fitted from the same values keeps them too.
    const Ref<Objet_Arc> copy = Objet_Dessin::Make<Objet_Arc>(a);
    copy->Min_Max();
    EXPECT_TRUE(same(*copy, *fresh));
  }
  // A zero radius on a centre of either sign: the sign shows in the bounds.
  Ref<Objet_Arc> z = Arc(0.0, 0, 0, 0, 90, 180);
  const bool positive = !std::signbit(z->Max_x);
  z->LPointsX[0] = -0.0;
  z->Min_Max();
  Ref<Objet_Arc> negative = Arc(-0.0, 0, 0, 0, 90, 180);
  EXPECT_TRUE(same(*z, *negative));
  z->LPointsX[0] = 0.0;
  z->Min_Max();
  EXPECT_EQ(!std::signbit(z->Max_x), positive);
}

// An arc moved about keeps bounds that are those sampled at its new centre,
// to the bit, though a move reuses the curve's fitted offsets: wherever the
// centre lands (on zero, across it, far away, at awkward fractions).
TEST_F(ArcFixture, MovedBoundsAreThoseSampledAtTheNewCentre) {
  struct Shape {
    double rx, ry, start, sweep;
    bool filled;
  };
  const Shape shapes[] = {{6, 6, 10, 60, false},        {2.5, 2.5, 0, 360, false},
                          {0.3, 0.3, 359, -200, true},  {8, 3, 45, 120, false},
                          {1e-9, 1e-9, 90, 180, false}, {1234.5, 1234.5, 200, 95, true}};
  // The moves add up, since the arc is not put back between them: centre x goes from 20 to 20.1,
  // then to about 0.1, then to about -20.
  const double moves[][2] = {{0.1, -0.2},        {-20, -20},   {-20.1, 3.7},
                             {1e6 + 0.3, -1e-7}, {-1e6, 1e12}, {0.7, 0.30000000000000004},
                             {-0.7, -0.3}};
  for (const Shape& s : shapes) {
    Ref<Objet_Arc> a = Arc(20, 20, s.rx, s.ry, s.start, s.sweep);
    a->isRempli = s.filled;
    // This fit includes the fill flag and gives the moves below their starting offsets.
    a->Min_Max();
    for (const auto& m : moves) {
      SCOPED_TRACE(::testing::Message()
                   << s.rx << " " << s.start << " " << s.sweep << " by " << m[0] << ", " << m[1]);
      a->Deplace(m[0], m[1]);
      const ArcGeometry::Box b = ArcGeometry::Bounds(a->LPointsX[0], a->LPointsY[0], s.rx, s.ry,
                                                     a->LPointsY[1], a->LPointsX[2], s.filled);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a->Min_x), std::bit_cast<std::uint64_t>(b.minx));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a->Min_y), std::bit_cast<std::uint64_t>(b.miny));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a->Max_x), std::bit_cast<std::uint64_t>(b.maxx));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a->Max_y), std::bit_cast<std::uint64_t>(b.maxy));
    }
  }
}

TEST_F(ArcFixture, Measures) {
  EXPECT_EQ(Arc(0, 0, 0, 5, 0, 90)->Longueur_Objet(1), 0);
  EXPECT_EQ(Arc(0, 0, 5, 5, 0, 0)->Longueur_Objet(1), 0);
  EXPECT_TRUE(std::isnan(Arc(0, 0, NAN, 5, 0, 90)->Longueur_Objet(1)));
  // The argument multiplies the length: a quarter of 20 Pi is 5 Pi, doubled to 10 Pi.
  EXPECT_NEAR(Arc(0, 0, 10, 10, 0, 90)->Longueur_Objet(2), 10 * Pi, 1e-9);

  EXPECT_NEAR(Arc(0, 0, 5, 5, 0, 360)->Perimetre_Objet(1), 10 * Pi, 1e-9);
  EXPECT_NEAR(Arc(0, 0, 5, 5, 0, -360)->Perimetre_Objet(1), 10 * Pi + 10, 1e-9);
  // An open arc is closed through its centre: a quarter of 10 Pi plus two radii of 5.
  EXPECT_NEAR(Arc(0, 0, 5, 5, 0, 90)->Perimetre_Objet(1), 2.5 * Pi + 10, 1e-9);
  // Ellipse: the curve and both radii.
  Ref<Objet_Arc> e = Arc(0, 0, 4, 2, 0, 90);
  EXPECT_NEAR(e->Perimetre_Objet(1), e->Longueur_Objet(1) + 4 + 2, 1e-9);

  // The area is that of the sector and ignores the sweep's direction: half of 4 Pi is 2 Pi. The
  // scale counts squared, so 2 gives 8 Pi. For the ellipse it is a quarter of Pi * 4 * 2.
  EXPECT_NEAR(Arc(0, 0, 2, 2, 0, 180)->Surface_Objet(1), 2 * Pi, 1e-9);
  EXPECT_NEAR(Arc(0, 0, 2, 2, 0, -180)->Surface_Objet(1), 2 * Pi, 1e-9);
  EXPECT_NEAR(Arc(0, 0, 2, 2, 0, 180)->Surface_Objet(2), 8 * Pi, 1e-9);
  EXPECT_NEAR(Arc(0, 0, 4, 2, 0, 90)->Surface_Objet(1), 2 * Pi, 1e-9);
  EXPECT_NEAR(Arc(0, 0, 4, 2, 90, -90)->Surface_Objet(1), 2 * Pi, 1e-9);
}

TEST_F(ArcFixture, Transforms) {
  Ref<Objet_Arc> r = Arc(10, 0, 4, 2, 30, 60);
  // A quarter turn about the origin takes the centre from (10, 0) to (0, 10) and adds 90 to the
  // start angle. The radii stay, as the tilt of an ellipse's axes is not stored in them.
  r->Rotate(0, 0, Pi / 2);
  EXPECT_NEAR(r->LPointsX[0], 0, 1e-9);
  EXPECT_NEAR(r->LPointsY[0], 10, 1e-9);
  EXPECT_NEAR(r->LPointsY[1], 120, 1e-9);
  EXPECT_EQ(r->LPointsX[1], 4);
  EXPECT_EQ(r->LPointsY[2], 2);

  for (bool arrows : {true, false}) {
    Ref<Objet_Arc> s = Arc(1, 1, 10, 10, 0, 90);
    s->AArrow(Head(2, 10, 6, 20, false, 2, 4), true, true);
    s->Scale(2, 3, false, arrows);
    EXPECT_EQ(s->LPointsX[1], 20);
    EXPECT_EQ(s->LPointsY[2], 30);
    EXPECT_EQ(s->LPointsX[0], 2);
    EXPECT_EQ(s->LPointsY[0], 3);
    // Heads grow by the mean of the two factors, (2 + 3) / 2 = 2.5, so 10 becomes 25, 6 becomes 15
    // and 4 becomes 10. Without the flag they keep their size.
    EXPECT_EQ(s->FlecheD->Longueur1, arrows ? 25 : 10);
    EXPECT_EQ(s->FlecheF->Longueur2, arrows ? 15 : 6);
    EXPECT_EQ(s->FlecheF->Delta, arrows ? 10 : 4);
  }

  Ref<Objet_Arc> m = Arc(2, 0, 10, 10, 30, 60);
  // Mirroring about x = 5 puts the centre at 2 * 5 - 2 = 8 and the start at 180 - 30 = 150. The
  // sweep changes sign because a mirror reverses the direction of travel.
  m->MirrorH(5);
  EXPECT_EQ(m->LPointsX[0], 8);
  EXPECT_EQ(m->LPointsY[1], 150);
  EXPECT_EQ(m->LPointsX[2], -60);
  Ref<Objet_Arc> v = Arc(2, 0, 10, 10, 30, 60);
  v->MirrorV(0);
  EXPECT_EQ(v->LPointsY[0], 0);
  // Here the start is negated and brought back to a positive angle: 360 - 30 = 330.
  EXPECT_EQ(v->LPointsY[1], 330);
  EXPECT_EQ(v->LPointsX[2], -60);
  Ref<Objet_Arc> big = Arc(0, 0, 10, 10, 200, 10);
  big->MirrorH(0);
  // 180 - 200 = -20 is stored as 340.
  EXPECT_EQ(big->LPointsY[1], 340);

  Ref<Objet_Arc> locked = Arc(2, 0, 10, 10, 30, 60);
  locked->isLocked = true;
  locked->MirrorH(5);
  locked->MirrorV(5);
  EXPECT_EQ(Ui().beeps, 2);
  EXPECT_EQ(locked->LPointsX, (CheckedArray<double>{2, 10, 60}));
  EXPECT_EQ(locked->LPointsY, (CheckedArray<double>{0, 30, 10}));
}

TEST_F(ArcFixture, UndoRecordKeepsArrowLengthsAndSkipsHeadlessEnds) {
  Ref<Objet_Arc> a = Arc(1, 2, 10, 5, 30, 60);
  a->CLine = 4;
  a->TrLine = 70;
  a->CFond = 5;
  a->TrFond = 40;
  a->Ech_Obj = 50;
  // The heads are assigned directly, not through AArrow, so that WriteUndo itself meets the
  // negative kind.
  a->FlecheF = Head(2, 7.5, -2.5, 25, true, 2, 1.25);
  a->FlecheD = Head(-3, 4, 4, 0);  // a head of a negative kind is no head
  Undo_Data d;
  a->WriteUndo(d);

  const std::vector<std::int64_t> ints(d.UD_TabInteger.begin(), d.UD_TabInteger.begin() + 8);
  // The start head comes first and, being no head, leaves just the 0 at index 5. The end head
  // follows with its kind and its count, both 2.
  EXPECT_EQ(ints, (std::vector<std::int64_t>{8, 4, 70, 5, 40, 0, 2, 2}));
  const std::vector<double> dbl(d.UD_TabDouble.begin(), d.UD_TabDouble.begin() + 12);
  // The centre, radii and angles fill indexes 2 to 7. The end head's four values begin at 8, as
  // the headless start wrote no doubles.
  EXPECT_EQ(dbl, (std::vector<double>{1, 50, 1, 2, 10, 30, 60, 5, 25, 7.5, -2.5, 1.25}));
  EXPECT_FALSE(d.UD_TabBoolean[0]);  // not filled
  EXPECT_FALSE(d.UD_TabBoolean[1]);  // not dashed
  EXPECT_TRUE(d.UD_TabBoolean[2]);   // the end head is filled

  // The heads read back by the same rule, from the right places.
  d.i_int = 5;
  // The cursors skip the arc's own values: five integers, eight doubles and two booleans. The
  // first read uses up just one integer; the second takes two integers, four doubles and one
  // boolean, which gives the final 8, 12 and 3. The heads must be read in the order they were
  // written.
  d.i_doub = 8;
  d.i_bool = 2;
  EXPECT_FALSE(TArrow::ReadUndoHead(d));
  const Ref<TArrow> end = TArrow::ReadUndoHead(d);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Longueur1, 7.5);
  EXPECT_EQ(end->Longueur2, -2.5);
  EXPECT_EQ(end->Delta, 1.25);
  EXPECT_EQ(end->Nombre, 2);
  EXPECT_EQ(d.i_int, 8);
  EXPECT_EQ(d.i_doub, 12);
  EXPECT_EQ(d.i_bool, 3);
}
