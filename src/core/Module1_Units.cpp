// Lengths and angles between drawing units and the units shown to the user,
// numbers written with a count of decimals, feet-and-inch fractions.
#include <QtCore/QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Module1.h"
#include "core/Module1_ConstrainAngles.h"
#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace Module1 {

// Sets the pair that TypedLength applies as value * coef / factor. A code above 0 is itself the
// factor, in units per metre: 1000 for millimetres, 0.001 for kilometres.
void Calcul_Coef_Ech_LUnite(double& coef, double& factor, double unitCode, double scale,
                            bool reading) {
  coef = rex / scale;
  if (unitCode > 0) {
    factor = unitCode;
  } else if (unitCode == -1) {
    // Pixels depend on the scale alone, so rex is left out.
    coef = 1 / scale;
    factor = 1;
  } else if (unitCode == -2 || unitCode == -4 || (unitCode == -5 && !reading)) {
    // Code -5 depends on the direction: ConvertMarkedValues hands typed values over in inches, so
    // reading takes the inch factor, while DecimalToFractionalFeet expects feet, so writing takes
    // this one.
    factor = 3.280839895013123;
  } else if (unitCode == -3 || (unitCode == -5 && reading)) {
    factor = 39.37007874015748;
  } else {
    factor = unitCode;
  }
  // Inverted for writing, where a length is multiplied by coef instead of divided by it.
  if (!reading) coef = 1 / coef;
}

// Units per degree: dividing by it gives degrees, as 100 grades / 1.111... = 90. An unknown code
// gives 0, so a caller that divides must pass the code through Known_Angle_Unit first.
double calc_CoefUAngle(std::int64_t angleUnit) {
  switch (angleUnit) {
    case 1: return 0.017453292519943295;
    case 2: return 1;
    case 3: return 1.1111111111111112;
    default: return 0;
  }
}

std::int64_t Known_Angle_Unit(double angleUnit) {
  const std::int64_t code = Numbers::ToInt64(angleUnit);
  return code >= 1 && code <= 3 ? code : 2;
}

CheckedArray<double> Constrain_Angles(const std::vector<double>& typed, double angleUnit) {
  const double coef = calc_CoefUAngle(Known_Angle_Unit(angleUnit));
  std::vector<double> angles;
  angles.reserve(typed.size());
  for (double v : typed) {
    double a = v / coef;
    // A NaN left in the list would break the ordering that std::sort relies on.
    if (!std::isfinite(a)) a = 0;
    // fmod keeps huge values exact where adding half turns one by one
    // would never end; a tiny negative rest can round up to 180 itself.
    a = std::fmod(a, 180.0);
    // fmod keeps the sign of its first operand: -30 stays -30 and becomes 150 here, the same line
    // direction.
    if (a < 0) a += 180;
    if (a >= 180 || a == 0) a = 0;
    angles.push_back(a);
  }
  // std::unique drops only neighbours, hence the sort first. Typed degrees 30, 210 and -150 all
  // reduce to 30 and leave one entry.
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  CheckedArray<double> table;
  for (double a : angles) table.Append(a);
  return table;
}

namespace {

// Shared by rtoa and rtoa_Drawing, which differ only in the decimal point; a value that is not
// finite gives an empty text.
QString RtoaText(double value, std::int64_t decimals, bool dropZeros, const QString& point) {
  if (!std::isfinite(value)) return QString();
  // A double has no more than 17 significant digits; more decimals only
  // add zeros, so the count is bounded.
  const int n = int(std::clamp<std::int64_t>(decimals, 0, 40));
  QString s = QString::number(value, 'f', n);  // C locale: '.' and no grouping
  // A negative value that rounds to zero is written without its sign.
  if (s.startsWith('-') && QString(s).remove('-').remove('.').remove('0').isEmpty()) s.remove(0, 1);
  if (n > 0) {
    // Done only when there are decimals; otherwise 100 would be cut down to 1.
    if (dropZeros) {
      while (s.endsWith('0')) s.chop(1);
    }
    const int dot = s.indexOf('.');
    if (dot >= 0) s.replace(dot, 1, point);
  }
  // Removes a decimal point left at the end: 3.00 loses its zeros, becomes "3." and ends as 3.
  if (!s.isEmpty() && !QStringLiteral("+-01234567890").contains(s.back())) s.chop(1);
  return s;
}

}  // namespace

QString rtoa(double value, std::int64_t decimals, bool dropZeros) {
  return Guarded("Module1:rtoa", QString(),
                 [&] { return RtoaText(value, decimals, dropZeros, QLocale().decimalPoint()); });
}

QString rtoa_Drawing(double value, std::int64_t decimals, bool dropZeros) {
  return Guarded("Module1:rtoa", QString(),
                 [&] { return RtoaText(value, decimals, dropZeros, QStringLiteral(".")); });
}

namespace {

// The digits of a whole number held in a double, without exponent or limit.
QString Digits(double whole) { return QString::number(whole, 'f', 0); }

}  // namespace

// Writes F feet with inches rounded to the nearest 1/a. With a = 16, 5.53125 gives 5 feet and
// 6.375 inches, f = 6, and so 5' 6 3/8".
QString DecimalToFractionalFeet(double F, std::int64_t a, bool inchesOnly) {
  return Guarded("Module1:DecimalToFractionalFeet", QString(), [&] {
    if (!std::isfinite(F)) return QString();
    const double m = std::abs(F);
    double c = std::floor(m);
    const double d = (m - c) * 12;
    double e = std::floor(d);
    std::int64_t f = Numbers::RoundToInt64((d - e) * double(a));
    QString fraction;
    if (f == 0) {
    } else if (f == a) {
      // The fraction rounded up to a whole inch, which may in turn complete a foot: 5.999 with a =
      // 16 has 11.988 inches, f = 16, and becomes 6 feet.
      e = e + 1;
      if (e == 12) {
        e = 0;
        c = c + 1;
      }
    } else {
      // Reduces by halving, 6/16 to 3/8, which suits a denominator that is a power of two. f is
      // not 0 here; with 0 the loop would never end.
      while (f % 2 == 0) {
        f /= 2;
        a /= 2;
      }
      fraction = " " + QString::number(f) + "/" + QString::number(a);
    }
    QString s;
    if (inchesOnly) {
      s = Digits(c * 12 + e) + fraction + "\"";
    } else {
      if (c >= 1) s += Digits(c) + "' ";
      if (e > 0) s += Digits(e);
      s += fraction;
      if (e > 0 || !fraction.isEmpty()) s += "\"";
    }
    // The parts were computed from the absolute value, since floor would push a negative one to
    // the next lower foot.
    if (F < 0) s = "-" + s;
    return s;
  });
}

// The inverse of DecimalToFractionalFeet, also used by ConvertMarkedValues: 5' 6 3/8" gives 5 +
// 6.375 / 12 = 5.53125. Text without a foot mark is read as inches, so a bare 6 gives 0.5.
double FractionalToDecimalFeet(const QString& input) {
  return Guarded("Module1:FractionalToDecimalFeet", 0.0, [&] {
    QString text = input.trimmed();
    // The sign is taken off first so that it covers feet and inches together: -5' 6" is -5.5, not
    // -4.5.
    double sign = 1;
    if (text.startsWith('+') || text.startsWith('-')) {
      if (text.startsWith('-')) sign = -1;
      text.remove(0, 1);
    }
    if (text.count('\'') >= 2 || text.count('"') >= 2 || text.count('/') >= 2) {
      Services::instance().Beep();
      return 0.0;
    }
    double feet = 0;
    QString inchPart = text;
    const int footMark = text.indexOf('\'');
    if (footMark >= 0) {
      feet = Numbers::Val(text.left(footMark));
      if (footMark == text.size() - 1) return sign * feet;
      inchPart = text.mid(footMark + 1);
      // Drops the blank after the foot mark, as the next blank found is taken to separate whole
      // inches from their fraction.
      if (inchPart.startsWith(' ')) inchPart.remove(0, 1);
    }
    const int inchMark = inchPart.indexOf('"');
    if (inchMark >= 0) inchPart = inchPart.left(inchMark);

    // A fraction whose denominator is 0 counts as no fraction.
    auto fractionValue = [](const QString& t) {
      const int slash = t.indexOf('/');
      if (slash < 0) return 0.0;
      const double den = Numbers::Val(t.mid(slash + 1));
      return den == 0 ? 0.0 : Numbers::Val(t.left(slash)) / den;
    };
    double inches = 0;
    const int blank = inchPart.indexOf(' ');
    if (blank < 0) {
      inches = inchPart.contains('/') ? fractionValue(inchPart) : Numbers::Val(inchPart);
    } else {
      const QString rest = inchPart.mid(blank + 1);
      // A slash right after the blank has no numerator, so the entry is refused with a beep and
      // counts as 0.
      if (rest.startsWith('/')) {
        Services::instance().Beep();
        return 0.0;
      }
      inches = Numbers::Val(inchPart.left(blank)) + fractionValue(rest);
    }
    return sign * (feet + inches / 12);
  });
}

// Codes are compared exactly, so only these very values have a name; others, -4 and -5 included,
// give an empty text.
QString string_Unite(double code) {
  if (code == -1) return "pixel";
  if (code == -2) return "foot";
  if (code == -3) return "inch";
  if (code == 0.001) return "km";
  if (code == 1) return "m";
  if (code == 100) return "cm";
  if (code == 1000) return "mm";
  return QString();
}

// Unlike string_Unite, groups -4 with feet and -5 with inches, and falls back to the general text
// for an unknown code.
QString stringEdit_Unite(double code) {
  QString s = Translation::dc_Edit();
  if (code == -1)
    s = Translation::dc_Editpixel();
  else if (code == -2 || code == -4)
    s = Translation::dc_Editfoot();
  else if (code == -3 || code == -5)
    s = Translation::dc_Editinch();
  else if (code == 0.001)
    s = Translation::dc_Editkm();
  else if (code == 1)
    s = Translation::dc_Editm();
  else if (code == 100)
    s = Translation::dc_Editcm();
  else if (code == 1000)
    s = Translation::dc_Editmm();
  return s;
}

QString string_Unite_Angle(std::int64_t angleUnit) {
  switch (angleUnit) {
    case 1: return Translation::dc_radians();
    case 2: return Translation::dc_degres();
    case 3: return Translation::dc_grades();
    default: return QString();
  }
}

}  // namespace Module1
