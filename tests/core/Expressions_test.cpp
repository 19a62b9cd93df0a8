// Typed values: expressions, relative entries, units typed after the number,
// feet-and-inch marks, angles and an upward Y axis.
#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include "core/Module1.h"
#include "support/TestSupport.h"

using namespace Module1;

TEST(Calcul, ArithmeticCases) {
  const std::pair<const char*, double> cases[] = {
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"2*3*4-1", 23},
      {"10/4", 2.5},
      {"8/4/2", 1},
      {"2-6/3", 0},
      {"-5+2", -3},
      {"5*-3", -15},
      {"5+-3", 2},
      {"2---1", 1},
      {"5--3", 8},
      {"5-(2-7)", 10},
      {"((2))", 2},
      {"1/3", 0.33333333},
      {"(1/3)*3", 0.99999999},
      {"2+3)*4", 12},
      {"", 0},
      {"5-", 5},
      {"5*", 0},
      {"12.5--10", 22.5},
      {"12 500 mm", 12500},
      {"=-250", -250},
      // A sign after * or / belongs to its number: ordinary arithmetic.
      {"5*-3+1", -14},
      {"2*(-3)+1", -5},
      {"8/-2-1", -5},
      {"2*-3*4", -24},
  };
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(Calcul(text), value) << text;
}

// A number may carry an exponent; signs inside it are no operators, and an
// "e" that is no exponent is dropped as every other letter is.
TEST(Calcul, NumbersWithAnExponent) {
  ScopedServices services;
  const std::pair<const char*, double> cases[] = {
      {"2.5e2", 250},  {"1e-3", 0.001}, {"-4E+1", -40},    {"1e300", 1e300},     {"2e", 2},
      {"e2", 2},       {"2.e1", 20},    {"1e-3*2", 0.002}, {"4-1e+1", -6},       {"2*-1e1", -20},
      {"(1e1)*2", 20}, {"5 e1", 51},    {"1e1e1", 1e11},   {"12 500 mm", 12500},
  };
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(Calcul(text), value) << text;
  EXPECT_EQ(services->beeps, 0);
  EXPECT_EQ(Calcul("1e400"), 0);
  EXPECT_EQ(Calcul("-1e400+1"), 0);
  EXPECT_EQ(services->beeps, 2);
}

TEST(Calcul, RejectsWhatHasNoFiniteValue) {
  ScopedServices services;
  EXPECT_EQ(Calcul("1/0"), 0);
  EXPECT_EQ(Calcul("(1/0)*0+1"), 0);
  EXPECT_EQ(Calcul("5/"), 0);
  EXPECT_EQ(services->beeps, 3);
  EXPECT_EQ(Calc("1/0"), "");
  EXPECT_EQ(Calc("-5"), "-5");
  EXPECT_EQ(Calc("1/3"), "0.33333333");
}

TEST(Calcul, BoundsLengthAndNesting) {
  ScopedServices services;
  EXPECT_EQ(Calcul(QString(100, '(') + "1" + QString(100, ')')), 1);
  EXPECT_EQ(Calcul(QString(101, '(') + "1" + QString(101, ')')), 0);
  EXPECT_EQ(Calcul(QString(2000, '1')), 0);
  EXPECT_EQ(Calcul(QString(20000, 'x') + "5"), 0);
}

// Intermediate results stay in the program's form whatever the locale, and
// what the user types may use the locale's digits and separator as well as
// a point or a comma.
TEST(Calcul, UserLocalesDoNotChangeTheResult) {
  for (const char* name : TestSupport::kUserLocales) {
    TestSupport::ScopedLocale locale(name);
    const QLocale l;
    const QString point = l.decimalPoint();
    const std::pair<QString, double> cases[] = {
        {"7/2", 3.5},
        {"1.5+1", 2.5},
        {"(1,5+1)*2", 5},
        {"(1/4)*2", 0.5},
        {"10/4*(1/2)", 1.25},
        {l.toString(7) + "/" + l.toString(2), 3.5},
        {"1" + point + "5+1", 2.5},
    };
    for (const auto& [text, value] : cases)
      EXPECT_DOUBLE_EQ(Calcul(text), value) << name << " " << text.toStdString();
    EXPECT_EQ(Calc("1/4"), "0.25") << name;
    // A relative entry passes the current value through the same text.
    EXPECT_DOUBLE_EQ(Evalue_Str(1.25, "*2", 1, 1, 0, 1), 2.5) << name;
    EXPECT_DOUBLE_EQ(Evalue_Str(1.25, "+0" + point + "5", 1, 1, 0, 1), 1.75) << name;
    EXPECT_DOUBLE_EQ(Evalue_Str(0, "2" + point + "5", 1, 1, 0.25, 1), 2.75) << name;
  }
}

TEST(Evalue_Str, MillimetresAtScale50) {
  rex = 2834.6456692913384;
  const double coef = 56.69291338582677, factor = 1000, current = 56.69291338582677;
  const std::pair<const char*, double> cases[] = {
      {"+250", 70.86614173228347},      {"-250", 42.51968503937008},
      {"*2", 113.38582677165354},       {"/4", 14.173228346456693},
      {"500", 28.346456692913385},      {"(100+50)*2", 17.007874015748033},
      {"=-250", -14.173228346456693},   {"0-250", -14.173228346456693},
      {"12 500 mm", 708.6614173228346}, {"", 0},
      {" +5", 0.28346456692913385},
  };
  for (auto [text, value] : cases)
    EXPECT_NEAR(Evalue_Str(current, text, coef, factor, 0, 1000), value, 1e-12) << text;
  const double offset = 5.669291338582677;  // 100 mm
  EXPECT_NEAR(Evalue_Str(current, "250", coef, factor, offset, 1000), 19.84251968503937, 1e-12);
  EXPECT_NEAR(Evalue_Str(current, "+250", coef, factor, offset, 1000), 70.86614173228347, 1e-12);
}

TEST(Evalue_Str, EntryWithoutFiniteValueKeepsTheCurrentValue) {
  ScopedServices services;
  EXPECT_EQ(Evalue_Str(42, "1/0", 1, 1, 0, 1), 42);
  EXPECT_EQ(Evalue_Str(42, "*2", 0, 1, 0, 1), 42);
  EXPECT_EQ(Evalue_Str(42, "5", 1, 0, 0, 0), 42);
  EXPECT_EQ(services->beeps, 3);
}

// Under a memo each text is evaluated (and beeps) once, yet every reading
// gives what it gives without one: a relative text follows its current
// value, a text without a value keeps each current value, and the origin,
// coefficient and unit still count.
TEST(Evalue_Str, AMemoAnswersAsTheEvaluationDoes) {
  ScopedServices services;
  const Typed_Values_Memo memo;
  const Typed_Values_Memo inner;  // leaves the first at work
  for (double current : {10.0, 20.0, 10.0}) {
    SCOPED_TRACE(current);
    EXPECT_EQ(Evalue_Str(current, "+5", 1, 1, 0, 1), current + 5);
    EXPECT_EQ(Evalue_Str(current, "7", 1, 1, 0, 1), 7);
    EXPECT_EQ(Evalue_Str(current, "7", 1, 1, 3, 1), 10);
    EXPECT_EQ(Evalue_Str(current, "7", 2, 1, 0, 1), 14);
    EXPECT_NEAR(Evalue_Str(current, "7\"", 1, 1, 0, -4), 7.0 / 12, 1e-8);
    EXPECT_EQ(Evalue_Str(current, "1/0", 1, 1, 0, 1), current);
  }
  EXPECT_EQ(services->beeps, 1);
}

TEST(Evalue_Str, FeetAndInchMarks) {
  ScopedServices services;
  // Coefficient and factor 1 make the shown unit the drawing unit.
  struct Case {
    std::int64_t code;
    double current;
    const char* text;
    double value;
  } cases[] = {
      {-4, 10, "5' 6\"", 5.5}, {-4, 10, "+1' 6\"", 11.5}, {-4, 10, "+6\"", 10.5},
      {-4, 10, "2*3'", 6},     {-4, 10, "6\"+5'", 5.5},   {-4, 10, "5'", 5},
      {-5, 10, "5' 6\"", 66},  {-5, 10, "+1/2\"", 10.5},  {-4, 10, "7", 7},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evalue_Str(c.current, c.text, 1, 1, 0, c.code), c.value, 1e-9) << c.text;
  EXPECT_EQ(services->beeps, 0);
}

TEST(Lit_Donnee_Angle, PerAngleUnit) {
  struct Case {
    double unit, current;
    const char* text;
    double degrees;
  } cases[] = {
      {2, 30, "+15", 45},
      {2, 30, "*2", 60},
      {2, 90, "-10", 80},
      {1, 30, "1", 57.29577951308232},
      {1, 30, "*2", 60.0000005043978},
      {3, 90, "+100", 180},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Lit_Donnee_Angle(c.current, c.text, c.unit), c.degrees, 1e-9) << c.text;
}

TEST(Adapt_Formule_with_Y_inverted, Rewrites) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"*2", "*2"},        {"/2", "/2"},
      {"250", "=-(250)"}, {"=250", "=-(250)"}, {" 5", " -(5)"},
      {"+10", "-(+10)"},  {"-10", "-(-10)"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Adapt_Formule_with_Y_inverted(in), out) << in;
}

TEST(Adapt_Formule_with_Y_inverted, ThroughEvalue_Str) {
  EXPECT_DOUBLE_EQ(Evalue_Str(12.5, Adapt_Formule_with_Y_inverted("-10"), 1, 1, 0, 1), 22.5);
  EXPECT_DOUBLE_EQ(Evalue_Str(12.5, Adapt_Formule_with_Y_inverted("+10"), 1, 1, 0, 1), 2.5);
  EXPECT_DOUBLE_EQ(Evalue_Str(12.5, Adapt_Formule_with_Y_inverted("250"), 1, 1, 100, 1), -150);
  EXPECT_DOUBLE_EQ(Evalue_Str(12.5, Adapt_Formule_with_Y_inverted("*2"), 1, 1, 0, 1), 25);
}
