// Units, number texts and feet-and-inch fractions.
#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Module1.h"
#include "core/Module1_ConstrainAngles.h"
#include "support/TestSupport.h"

using namespace Module1;

namespace {
// Constructing a local RexSet assigns rex 72 / 0.0254, the points in a metre at 72 to the inch, so
// the coefficients tested with it do not depend on what ran before.
struct RexSet {
  RexSet() { rex = 2834.6456692913384; }
};
}  // namespace

// With true the coefficient is rex / scale, 2834.65 / 50 = 56.69 at 1:50; with false it is the
// inverse, 0.017639, and the factor then turns metres into the unit, so one drawing unit reads
// 17.639 mm. Code -1 leaves rex out and uses 1 / 50 and 50.
TEST(Units, CoefficientsPerUnit) {
  RexSet set;
  struct Case {
    double scale, code, coefTrue, coefFalse, factor, one;
  } cases[] = {
      {50, 1000, 56.69291338582677, 0.017638888888888888, 1000, 17.63888888888889},
      {50, 1, 56.69291338582677, 0.017638888888888888, 1, 0.017638888888888888},
      {100, 100, 28.346456692913385, 0.035277777777777776, 100, 3.5277777777777777},
      {1, -3, 2834.6456692913384, 0.0003527777777777778, 39.37007874015748, 0.01388888888888889},
      {1, -2, 2834.6456692913384, 0.0003527777777777778, 3.280839895013123, 0.0011574074074074073},
      {50, -1, 0.02, 50, 1, 50},
  };
  for (const Case& c : cases) {
    double coef = 0, factor = 0;
    Calcul_Coef_Ech_LUnite(coef, factor, c.code, c.scale, true);
    EXPECT_DOUBLE_EQ(coef, c.coefTrue) << c.code;
    EXPECT_EQ(factor, c.factor);
    Calcul_Coef_Ech_LUnite(coef, factor, c.code, c.scale, false);
    EXPECT_DOUBLE_EQ(coef, c.coefFalse) << c.code;
    EXPECT_DOUBLE_EQ(1 * coef * factor, c.one) << c.code;
  }
  // Code -5 gets a different factor for each direction: feet per metre with false, inches per
  // metre with true. The unlisted code -7 comes back as its own factor.
  double coef = 0, factor = 0;
  Calcul_Coef_Ech_LUnite(coef, factor, -5, 1, false);
  EXPECT_EQ(factor, 3.280839895013123);
  Calcul_Coef_Ech_LUnite(coef, factor, -5, 1, true);
  EXPECT_EQ(factor, 39.37007874015748);
  Calcul_Coef_Ech_LUnite(coef, factor, -7, 1, true);
  EXPECT_EQ(factor, -7);
}

TEST(Units, AngleFactorsAndNames) {
  // The factor multiplies degrees, hence pi / 180 for radians and 200 / 180 for grades. The
  // unlisted code 4 gives 0, which no caller can divide by.
  EXPECT_EQ(calc_CoefUAngle(1), 0.017453292519943295);
  EXPECT_EQ(calc_CoefUAngle(2), 1);
  EXPECT_EQ(calc_CoefUAngle(3), 1.1111111111111112);
  EXPECT_EQ(calc_CoefUAngle(4), 0);
  EXPECT_EQ(string_Unite_Angle(1), "radians");
  EXPECT_EQ(string_Unite_Angle(2), "degrees");
  EXPECT_EQ(string_Unite_Angle(4), "");
  // Codes -4 and -5 have no suffix because their texts carry their own foot and inch marks; the
  // titles further down still name the unit.
  const std::pair<double, const char*> suffixes[] = {
      {-1, "pixel"}, {-2, "foot"}, {-3, "inch"}, {-4, ""},     {-5, ""},
      {0.001, "km"}, {1, "m"},     {100, "cm"},  {1000, "mm"}, {10, ""}};
  for (auto [code, text] : suffixes) EXPECT_EQ(string_Unite(code), text) << code;
  const std::pair<double, const char*> titles[] = {
      {-1, "Edit in pixels"}, {-2, "Edit in feet"},  {-4, "Edit in feet"}, {-3, "Edit in inches"},
      {-5, "Edit in inches"},  {0.001, "Edit in km"}, {1, "Edit in m"},     {100, "Edit in cm"},
      {1000, "Edit in mm"},  {10, "Edit"}};
  for (auto [code, text] : titles) EXPECT_EQ(stringEdit_Unite(code), text) << code;
}

// Typed constraint angles into the table: half turns taken off whole (also
// for values no loop of additions would finish), exactly 180 as 0, a
// value that is no finite number as an empty field, an unknown unit as
// degrees; sorted, each angle once.
TEST(Units, ConstrainAnglesFromTypedValues) {
  const double inf = std::numeric_limits<double>::infinity();
  // In the first case 200 becomes 20, -30 becomes 150, and 180 and 540 join the zeros as one 0.
  // Grades convert before the reduction: 200 grades are 180 degrees, so 0. 1e20 leaves 100 and
  // -1e20 leaves 80. Adding 180 to -1e-20 rounds to exactly 180, which must end as 0 and not as
  // 180.
  const struct {
    const char* name;
    std::vector<double> typed;
    double unit;
    std::vector<double> table;
  } cases[] = {
      {"degrees", {200, -30, 180, 540, 179.5, 45, 45, 0, 0}, 2, {0, 20, 45, 150, 179.5}},
      {"all empty", std::vector<double>(9, 0), 2, {0}},
      {"nine within range",
       {170, 10, 20, 30, 40, 50, 60, 70, 80},
       2,
       {10, 20, 30, 40, 50, 60, 70, 80, 170}},
      {"grades", {50, 200}, 3, {0, 45}},
      {"radians", {1}, 1, {57.29577951308232}},
      {"an unknown unit is degrees", {90, 200}, 7, {20, 90}},
      {"unit 0 is degrees", {30}, 0, {30}},
      {"not finite", {inf, -inf, std::nan("")}, 2, {0}},
      {"huge", {1e20, -1e20}, 2, {80, 100}},
      {"just below a half turn", {-1e-20, 180 - 1e-13}, 2, {0, 180 - 1e-13}},
      {"none typed", {}, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckedArray<double> t = Constrain_Angles(c.typed, c.unit);
    EXPECT_EQ(std::vector<double>(t.begin(), t.end()), c.table);
    // The range is half open: 180 is the same direction as 0 and would be a duplicate.
    for (double a : t) EXPECT_TRUE(a >= 0 && a < 180) << a;
  }
  EXPECT_EQ(Known_Angle_Unit(3), 3);
  EXPECT_EQ(Known_Angle_Unit(2.9), 2);
  EXPECT_EQ(Known_Angle_Unit(-1), 2);
  EXPECT_EQ(Known_Angle_Unit(std::nan("")), 2);
}

TEST(Units, Rtoa) {
  // The third argument drops trailing zeros, and the separator too once no decimals are left.
  // Digits are never grouped in these texts, and -0.001 at two decimals loses its sign along with
  // its value.
  struct Case {
    double v;
    int n;
    bool drop;
    const char* text;
  } cases[] = {
      {12.5, 2, false, "12.50"},
      {12.5, 2, true, "12.5"},
      {12, 2, true, "12"},
      {12, 2, false, "12.00"},
      {12, 3, true, "12"},
      {12, 3, false, "12.000"},
      {-3.14159, 3, false, "-3.142"},
      {1234.5678, 0, false, "1235"},
      {1234567.891, 2, false, "1234567.89"},
      {17.63888888888889, 4, false, "17.6389"},
      {-2.4, 0, false, "-2"},
      {-0.001, 2, false, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(rtoa(c.v, c.n, c.drop), c.text) << c.v;
}

TEST(Units, RtoaFollowsTheUsersDecimalSeparator) {
  // The default locale is shared by the whole process, so the test puts the C locale back at its
  // end; otherwise later tests would read commas.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(rtoa(1234567.891, 2, false), "1234567,89");
  EXPECT_EQ(rtoa(12, 2, true), "12");
  EXPECT_EQ(rtoa(12.5, 3, true), "12,5");
  QLocale::setDefault(QLocale::c());
}

TEST(Units, DecimalToFractionalFeet) {
  // The second argument of the call is the finest denominator, the third asks for inches only.
  // Rounding comes before the split into feet: 0.99999 ft is 11.9999 in, rounds to 12 and carries
  // to 1 foot. Fractions are reduced, 20/64 to 5/16, and a minus sign stands once, in front of the
  // whole length.
  struct Case {
    double feet;
    const char* text;
    const char* inches;
  } cases[] = {
      {5.5, "5' 6\"", "66\""},
      {5, "5' ", "60\""},
      {0.5, "6\"", "6\""},
      {0, "", "0\""},
      {1.5416666666666667, "1' 6 1/2\"", "18 1/2\""},
      {5.041666666666667, "5'  1/2\"", "60 1/2\""},
      {10.276041666666666, "10' 3 5/16\"", "123 5/16\""},
      {-2.25, "-2' 3\"", "-27\""},
      {0.99999, "1' ", "12\""},
      {0.00390625, " 3/64\"", "0 3/64\""},
      {0.9999991666, "1' ", "12\""},
      {3.999 / 12, "4\"", "4\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalToFractionalFeet(c.feet, 64, false), c.text) << c.feet;
    EXPECT_EQ(DecimalToFractionalFeet(c.feet, 64, true), c.inches) << c.feet;
  }
  // 3/64 of an inch is 0.75 sixteenths, which rounds up to 1/16.
  EXPECT_EQ(DecimalToFractionalFeet(0.00390625, 16, false), " 1/16\"");
}

TEST(Units, FractionalToDecimalFeet) {
  ScopedServices services;
  const std::pair<const char*, double> cases[] = {
      {"5'", 5},
      {"-5'", -5},
      {"5' 6\"", 5.5},
      {"5'6\"", 5.5},
      {"5' 6", 5.5},
      {"5' 6 1/2\"", 5.541666666666667},
      {"6\"", 0.5},
      {"6 1/2\"", 0.5416666666666666},
      {"1/2\"", 0.041666666666666664},
      {"  +2' 3\"  ", 2.25},
      {"", 0},
  };
  for (auto [text, feet] : cases) EXPECT_DOUBLE_EQ(FractionalToDecimalFeet(text), feet) << text;
  EXPECT_EQ(services->beeps, 0);
  // Malformed text returns 0 like empty text does, so the beep is what tells them apart: none for
  // the accepted list above, one for each of these three.
  EXPECT_EQ(FractionalToDecimalFeet("5''"), 0);
  EXPECT_EQ(FractionalToDecimalFeet("1/2/3"), 0);
  EXPECT_EQ(FractionalToDecimalFeet("5 /2"), 0);
  EXPECT_EQ(services->beeps, 3);
  // A zero denominator is no fraction rather than an infinite length.
  EXPECT_EQ(FractionalToDecimalFeet("6 1/0\""), 0.5);
}

TEST(Units, FeetAndInchesRoundTrip) {
  // These lengths fall on whole 64ths of an inch, so the text loses nothing. For -2.25 the sign
  // must cover the inches as well: -(2 + 3/12).
  for (double feet : {5.5, 1.5416666666666667, 10.276041666666666, -2.25})
    EXPECT_NEAR(FractionalToDecimalFeet(DecimalToFractionalFeet(feet, 64, false)), feet, 1e-12);
}
