// Dash pattern, hatch, texture and arrow head records: assignment rules and
// text lines.
#include <gtest/gtest.h>

#include <QtCore/QTextStream>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"

namespace {
// Hands out the plain vector, so a whole pattern can be compared in one check.
std::vector<double> Values(const TPointille& p) { return p.valeurs.vec(); }
}  // namespace

TEST(TPointille, ConstructorHoldsSingleZero) {
  TPointille p;
  EXPECT_EQ(Values(p), std::vector<double>{0});
  EXPECT_EQ(p.Fichier_Texte(), "Name:\t0");
  EXPECT_EQ(p.Longueur(), 0);
  // The pattern's length is 0, so no scale, however large, makes it big enough to draw.
  EXPECT_TRUE(p.TropPetit(100));
  EXPECT_FALSE(p.Fin_Dans_Plein(3));
}

// Values are taken in pairs and rounded, and an odd last value is dropped. The zero test comes
// before rounding: 0.4, 2 is kept as 0, 2, while a later pair 0, 5 is left out. A zero at the very
// start empties the whole list, even when a good pair such as 3, 2 follows.
TEST(TPointille, ArrayFormKeepsValidRoundedPairs) {
  struct Case {
    std::vector<double> in, out;
  } cases[] = {
      {{3.4, 2.6, 0, 5, 4, 1}, {3, 3, 4, 1}},
      {{0, 5, 3, 2}, {}},
      {{3, 2, 0, 5, 4, 1}, {3, 2, 4, 1}},
      {{3, 2, 5}, {3, 2}},
      {{7}, {}},
      {{0.4, 2}, {0, 2}},
      {{2.5, -2.5}, {}},
  };
  for (const Case& c : cases) {
    TPointille p;
    p.Affecte(c.in);
    EXPECT_EQ(Values(p), c.out);
  }
}

TEST(TPointille, AffecteStrReadsNameAndAtMostEightValues) {
  TPointille p;
  p.Name = "old";
  p.Affecte_Str("Name:x\t0.4\t2");
  // Unlike the array form, a text line holding 0.4 and 2 leaves no values at all.
  EXPECT_EQ(p.Name, "x");
  EXPECT_TRUE(p.valeurs.empty());

  // An empty name in the line does not wipe the one already held.
  p.Affecte_Str("Name:");
  EXPECT_EQ(p.Name, "x");
  EXPECT_TRUE(p.valeurs.empty());

  // Without the name prefix the fields are read as values from the first one on, and the name
  // stays.
  p.Affecte_Str("4\t2");
  EXPECT_EQ(p.Name, "x");
  EXPECT_EQ(Values(p), (std::vector<double>{4, 2}));

  // The prefix is matched in lower case too, and the ninth and tenth values are ignored.
  p.Affecte_Str("name:Dots\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10");
  EXPECT_EQ(p.Name, "Dots");
  EXPECT_EQ(Values(p), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

  p.Affecte_Str("1\t2\t3\t4\t5\t6\t7\t8\t9\t10");
  EXPECT_EQ(Values(p), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(TPointille, TextLineRoundTripsAndKeepsEightValues) {
  TPointille p;
  p.Name = "Dash";
  p.Affecte({6, 3});
  EXPECT_EQ(p.Fichier_Texte(), "Name:Dash\t6\t3");
  p.Affecte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(p.Fichier_Texte(), "Name:Dash\t1\t2\t3\t4\t5\t6\t7\t8");
  TPointille q;
  // The line never carries more than eight values, the number reading accepts, so writing and
  // reading back agree.
  q.Affecte_Str(p.Fichier_Texte());
  EXPECT_EQ(q.Name, "Dash");
  EXPECT_EQ(Values(q), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  p.valeurs.clear();
  EXPECT_EQ(p.Fichier_Texte(), "Name:Dash");
}

TEST(TPointille, AffecteAvecCopiesValuesNotName) {
  TPointille a, b;
  a.Name = "A";
  a.Affecte({6, 3});
  b.Name = "B";
  b.Affecte_avec(a);
  EXPECT_EQ(b.Name, "B");
  EXPECT_EQ(Values(b), (std::vector<double>{6, 3}));
}

TEST(TPointille, UndoLineAndDashTexts) {
  TPointille p;
  // An undo line starting with a zero value gives the single zero of a new pattern, not an empty
  // list.
  p.Lit_Undo("Name:x\t0\t5");
  EXPECT_EQ(Values(p), std::vector<double>{0});
  p.Lit_Undo("Name:x\t6\t3");
  EXPECT_EQ(Values(p), (std::vector<double>{6, 3}));
  // The undo line's name is passed over; only its values are taken.
  EXPECT_EQ(p.Name, "");
  // Each value is multiplied by the scale: 6 * 0.5 = 3 and 3 * 0.5 = 1.5.
  EXPECT_EQ(p.Do_PS_String(0.5), "[3 1.5] 0 setdash");
  p.Affecte({3, 2});
  EXPECT_EQ(p.Do_PS_String(2), "[6 4] 0 setdash");
  p.Affecte({6, 3, 2, 3});
  EXPECT_EQ(p.Do_PDF_String(), "6 3 2 3");
  p.Affecte({0.4, 2, 3, 1});  // first pair stored as 0, 2
  EXPECT_EQ(p.Do_PDF_String(), " 3 1");
  p.valeurs.clear();
  // In PostScript an empty dash array means a solid line.
  EXPECT_EQ(p.Do_PS_String(1), "[] 0 setdash");
}

TEST(TPointille, LengthsAndPositions) {
  TPointille p;
  p.Affecte({6, 3});
  EXPECT_EQ(p.Longueur(), 9);
  EXPECT_EQ(p.return_Array(2), (std::vector<double>{12, 6}));
  // The scaled length decides: 9 * 0.3 = 2.7 is too small, 9 * 0.5 = 4.5 is enough.
  EXPECT_TRUE(p.TropPetit(0.3));
  EXPECT_FALSE(p.TropPetit(0.5));
  // Positions wrap at the length of 9, with the dash from 0 up to but not including 6 and the gap
  // after it. So 9 wraps to 0, inside the dash, 16 wraps to 7, in the gap, and a negative position
  // is never in a dash.
  const std::pair<double, bool> positions[] = {{4, true}, {6, false},  {8, false},
                                               {9, true}, {16, false}, {-1, false}};
  for (auto [pos, inDash] : positions) EXPECT_EQ(p.Fin_Dans_Plein(pos), inDash) << pos;
}

TEST(THachure, AssignmentsAndTextLine) {
  THachure h;
  EXPECT_EQ(h.Fichier_Texte(), "0\t0\t0\t0\t0\t0");
  // The flag adds a second set of lines at a right angle, 30 + 90 = 120, with the same two
  // spacings.
  h.Affecte(30, 5, 0, true);
  EXPECT_EQ(h.Angle1, 30);
  EXPECT_EQ(h.Angle2, 120);
  EXPECT_EQ(h.Space3, 5);
  EXPECT_EQ(h.Space4, 0);
  // Clearing the flag must also reset the second set, or the crossing lines of the call before
  // would remain.
  h.Affecte(30, 5, 0, false);
  EXPECT_EQ(h.Angle2, 0);
  EXPECT_EQ(h.Space3, 0);
  h.Affecte(45, 10, 0, true);
  EXPECT_EQ(h.Fichier_Texte(), "45\t10\t0\t135\t10\t0");
  h.Affecte(120, 2.5, 1, true);
  // The second angle is not folded back below 180: 120 + 90 stays 210.
  EXPECT_EQ(h.Angle2, 210);
}

TEST(TTexture, BlockAndLine) {
  TTexture t;
  t.PasdeduplicationX = 12.5;
  t.PasdeduplicationY = 10;
  QString block;
  QTextStream s(&block);
  t.Fichier_Texte(s);
  s.flush();
  // The first entry is the last index of the line list, not its count: -1 for none, 1 for the two
  // lines added below. The two steps follow, then four coordinates per line.
  EXPECT_EQ(block, "-1\n12.5\n10\n");
  EXPECT_EQ(t.Fichier_Texte_OneLine(), "-1\t12.5\t10");

  t.PasdeduplicationX = 10;
  t.New_Line(0, 0, 10, 10);
  t.New_Line(1, 2, 3, 4);
  // The stream still writes into this string, so clearing it leaves the second block on its own.
  block.clear();
  t.Fichier_Texte(s);
  s.flush();
  EXPECT_EQ(block, "1\n10\n10\n0\n0\n10\n10\n1\n2\n3\n4\n");
  EXPECT_EQ(t.Fichier_Texte_OneLine(), "1\t10\t10\t0\t0\t10\t10\t1\t2\t3\t4");
  EXPECT_EQ(TLine(1, 2, 3, 4), t.TabLines[1]);
}

TEST(TArrow, ConstructorAndAssignments) {
  TArrow a;
  EXPECT_EQ(a.Type, 0);
  EXPECT_EQ(a.Nombre, 1);
  EXPECT_FALSE(a.fl_rempli);

  // Kinds above 10 mean a filled head of type kind - 10, so 12 gives a filled 2. Exactly 10 is
  // still an open type of its own.
  struct Case {
    std::int64_t kind;
    std::int64_t type;
    bool filled;
  } cases[] = {{12, 2, true}, {2, 2, false}, {10, 10, false}, {11, 1, true}};
  // The same arrow is reused on purpose: the open kind 2 after the filled 12 shows that the short
  // form clears the fill.
  for (const Case& c : cases) {
    a.Affecte(c.kind, 8, 30);
    EXPECT_EQ(a.Type, c.type);
    EXPECT_EQ(a.fl_rempli, c.filled);
    EXPECT_EQ(a.Longueur1, 8);
    EXPECT_EQ(a.Longueur2, 8);
    EXPECT_EQ(a.Angle, 30);
    EXPECT_EQ(a.Nombre, 1);
    EXPECT_EQ(a.Delta, 0);
  }

  a.Affecte(1, 5, 3, 25, true, 2, 4);
  EXPECT_EQ(a.Fichier_Texte(), "1\t5\t3\t25\t1\t2\t4");
  // Both lengths and the last field are halved, 5 to 2.5, 3 to 1.5 and 4 to 2; type, angle, fill
  // and count stay.
  a.ScaleArrow(0.5);
  EXPECT_EQ(a.Fichier_Texte(), "1\t2.5\t1.5\t25\t1\t2\t2");

  TArrow b;
  b.Affecte_avec(&a);
  EXPECT_EQ(b.Fichier_Texte(), a.Fichier_Texte());
  b.Affecte_avec(static_cast<const TArrow*>(nullptr));
  // Assigning from null resets the arrow to zeros with a count of 1, instead of keeping the copied
  // values.
  EXPECT_EQ(b.Fichier_Texte(), "0\t0\t0\t0\t0\t1\t0");
}

TEST(TArrow, TextLineOfFilledOpenArrow) {
  TArrow a;
  a.Affecte(2, 10, 10, 20, true, 1, 0);
  // The fill has its own field, so a filled type 2 is written as 2 with a 1 in fifth place, not as
  // kind 12.
  EXPECT_EQ(a.Fichier_Texte(), "2\t10\t10\t20\t1\t1\t0");
  EXPECT_EQ(a.Fichier_Texte().count('\t'), 6);
}
