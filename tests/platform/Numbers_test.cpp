#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "support/TestSupport.h"

TEST(Numbers, ValReadsTheLeadingNumberOnly) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"1e400", 0},
      {"-1e400", 0},
      {"1e-400", 0},
      {"nan", 0},
      {"inf", 0},
      {"0x1A", 0},
      {" 12x", 12},
      {"\t-3.5e2abc", -350},
      {".5", 0.5},
      {"+7", 7},
      {"-", 0},
      {".", 0},
      {"1e", 1},
      {"2.5e+3 4", 2500},
      {"12,5", 12},
      {"3.", 3},
      {"-0.125", -0.125},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Numbers::Val(QString(c.text)), c.value) << '"' << c.text << '"';
}

// Short numbers take a quicker way than long ones: both must give the
// correctly rounded double, so the quick way is checked against the full
// conversion on digits, points, zeros and exponents of every size.
TEST(Numbers, ValRoundsShortAndLongNumbersAlike) {
  std::mt19937_64 rng(7);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    if (pick(3) == 0) text += '-';
    const int digits = 1 + pick(22);
    const int point = pick(digits + 2) - 1;  // -1: no point
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + (pick(4) == 0 ? 0 : pick(10)));
    }
    if (pick(3) == 0) text += 'e' + std::to_string(pick(70) - 35);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double got =
        Numbers::Val(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    ASSERT_EQ(std::signbit(got), std::signbit(expected)) << text;
    ASSERT_EQ(got, expected) << text;
  }
  const char* edges[] = {"9007199254740992",
                         "9007199254740993",
                         "9007199254740993e-22",
                         "1e22",
                         "1e23",
                         "0.1e-21",
                         "123456789012345678",
                         "1234567890123456789",
                         "12345678901234567890",
                         "0.0000000000000000000000001",
                         "-0",
                         "-0.0e5"};
  for (const char* text : edges) {
    double expected = 0;
    std::from_chars(text, text + std::strlen(text), expected);
    EXPECT_EQ(Numbers::Val(QByteArrayView(text)), expected) << text;
  }
}

TEST(Numbers, StrReadsBackExactlyWhateverTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> wide(-1e6, 1e6);
  std::vector<double> values = {0.1,
                                1.0 / 3,
                                -2.5,
                                1e-300,
                                1e300,
                                123456789.123456789,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                6.2831853071796};
  for (int i = 0; i < 1000; ++i) values.push_back(wide(rng));
  for (double v : values) {
    const QString s = Numbers::Str(v);
    EXPECT_FALSE(s.contains(',')) << s.toStdString();
    EXPECT_EQ(Numbers::Val(s), v) << s.toStdString();
  }
  QLocale::setDefault(QLocale::c());
}

// A value shown in the user's locale reads back as itself, and typed text
// in the locale's digits and separator reads as the program's form would.
TEST(Numbers, LocaleTextReadsBackUnderTheUserLocales) {
  for (const char* name : TestSupport::kUserLocales) {
    TestSupport::ScopedLocale locale(name);
    for (double v : {0.25, 1.5, -2.75, 1234.5, 0.00001, 100.0, 6.2831853071796})
      EXPECT_EQ(Numbers::ValTyped(Numbers::ShowLocal(v)), v)
          << name << " " << Numbers::ShowLocal(v).toStdString();
    const QString shown = Numbers::ShowLocal(0.25);
    EXPECT_EQ(shown, QLocale().toString(0.25)) << name;
    EXPECT_EQ(Numbers::FromTyped(shown), "0.25") << name;
    EXPECT_EQ(Numbers::ValTyped("0.5"), 0.5) << name;
    EXPECT_EQ(Numbers::ValTyped("0,5"), 0.5) << name;
    EXPECT_EQ(Numbers::ValTyped("width"), 0) << name;
    // Files and preferences keep the program's form.
    EXPECT_EQ(Numbers::Str(0.25), "0.25") << name;
  }
  {
    TestSupport::ScopedLocale locale("de_DE");
    EXPECT_EQ(Numbers::ShowLocal(1234.5), "1234,5");
  }
}

// Counts and sizes shown to the user are written one way each, in the
// region's form: a count with its digit groups (the palettes' "1,000,000"),
// a size in binary units with two decimals, whatever reckoned them.
TEST(Numbers, CountsAndSizesAreWrittenOneWayEach) {
  const struct {
    const char* region;
    QString count, countOf, size, small;
  } cases[] = {
      {"C", "1000000", "9999999", "85.20 MiB", "500 bytes"},
      {"en_US", "1,000,000", "9,999,999", "85.20 MiB", "500 bytes"},
      {"de_DE", "1.000.000", "9.999.999", "85,20 MiB", "500 Bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    TestSupport::ScopedLocale locale(c.region);
    EXPECT_EQ(Numbers::Count(1000000), c.count);
    EXPECT_EQ(Numbers::CountOf(9999999.0), c.countOf);
    EXPECT_EQ(Numbers::CountOf(9999999.9), c.countOf);
    EXPECT_EQ(Numbers::CountOf(std::numeric_limits<double>::infinity()), QString("∞"));
    EXPECT_EQ(Numbers::Size(89340272), c.size);
    EXPECT_EQ(Numbers::Size(500), c.small);
  }
}

// One point or comma is a typed number's decimal sign, in every region; a
// number with more than one sign, or whose one sign is the region's
// digit-group separator after one to three digits (not starting with 0) and
// before exactly three, is refused: it could be meant otherwise.
TEST(Numbers, ATypedNumberReadTwoWaysIsRefused) {
  const struct {
    const char* locale;
    const char* typed;
    std::optional<double> leading;  // nothing: refused
    std::optional<double> whole;
  } cases[] = {
      {"en_US", "1,500", {}, {}},
      {"en_US", "1,5", 1.5, 1.5},
      {"en_US", "1.500", 1.5, 1.5},
      {"en_US", "12,345", {}, {}},
      {"en_US", "1234,567", 1234.567, 1234.567},
      {"en_US", "0,500", 0.5, 0.5},
      {"en_US", ",500", 0.5, 0.5},
      {"en_US", "1,50", 1.5, 1.5},
      {"en_US", "-1,500", {}, {}},
      {"en_US", "1,500 mm", {}, {}},
      {"de_DE", "1.234,5", {}, {}},
      {"de_DE", "1.500", {}, {}},
      {"de_DE", "1,500", 1.5, 1.5},
      {"de_DE", "1.5", 1.5, 1.5},
      {"de_DE", "0.125", 0.125, 0.125},
      {"fr_FR", "1.500", 1.5, 1.5},
      {"fr_FR", "1,500", 1.5, 1.5},
      {"C", "2,5,7", {}, {}},
      {"C", "1.2.3", {}, {}},
      {"C", "1,5", 1.5, 1.5},
      {"C", "1,5 m", 1.5, {}},
      {"C", "5.", 5, 5},
      {"C", "12", 12, 12},
      {"C", "width", 0, {}},
      {"C", "", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
    TestSupport::ScopedLocale locale(c.locale);
    EXPECT_EQ(Numbers::ValTyped(c.typed), c.leading);
    EXPECT_EQ(Numbers::WholeTyped(c.typed), c.whole);
    EXPECT_EQ(Numbers::FromTyped(c.typed).has_value(), c.leading.has_value());
  }
  // In an expression each number is looked at alone.
  TestSupport::ScopedLocale english("en_US");
  EXPECT_EQ(Numbers::FromTyped("(1,5+1)*2"), "(1.5+1)*2");
  EXPECT_EQ(Numbers::FromTyped("2+1,500"), std::nullopt);
}

TEST(Numbers, StrWritesNothingUnreadable) {
  EXPECT_EQ(Numbers::Str(std::nan("")), "0");
  EXPECT_EQ(Numbers::Str(INFINITY), "0");
  EXPECT_EQ(Numbers::Str(-0.0), "0");
  EXPECT_EQ(Numbers::Str(0.5), "0.5");
  EXPECT_EQ(Numbers::Str(250), "250");
}

TEST(Numbers, AppendingKeepsWhatIsThere) {
  QString out = "x ";
  Numbers::AppendStr(out, -2.5);
  out += ' ';
  Numbers::AppendInt(out, -1);
  out += ' ';
  Numbers::AppendInt(out, std::numeric_limits<std::int64_t>::min());
  out += ' ';
  Numbers::AppendInt(out, 0);
  EXPECT_EQ(out, "x -2.5 -1 -9223372036854775808 0");
}

TEST(Numbers, IntegerConversionIsSafe) {
  const double big = 1e300;
  EXPECT_EQ(Numbers::ToInt(std::nan("")), 0);
  EXPECT_EQ(Numbers::ToInt(std::nan(""), -1), -1);
  EXPECT_EQ(Numbers::ToInt(INFINITY), std::numeric_limits<int>::max());
  EXPECT_EQ(Numbers::ToInt(-INFINITY), std::numeric_limits<int>::min());
  EXPECT_EQ(Numbers::ToInt(-big), std::numeric_limits<int>::min());
  EXPECT_EQ(Numbers::ToInt64(big), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Numbers::ToInt64(9223372036854775807.0), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Numbers::ToInt(-2.7), -2);
  EXPECT_EQ(Numbers::ToInt(2.7), 2);
  EXPECT_EQ(Numbers::RoundToInt(2.5), 3);
  EXPECT_EQ(Numbers::RoundToInt(-2.5), -3);
  EXPECT_EQ(Numbers::RoundToInt64(std::nan("")), 0);
}
