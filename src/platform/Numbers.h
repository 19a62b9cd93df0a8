// Numbers in files, preferences and typed fields, independent of the user's
// locale; what the user types and sees in the user's locale; and the safe
// way from a double to an integer.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <cstdint>

namespace Numbers {

// The leading number of a text, with "." as the decimal point: optional
// blanks, a sign, digits, a fraction and an exponent; what follows is
// ignored. 0 when the text does not start with a number, and 0 for a value
// too large for a double (which would otherwise become infinite).
double Val(const QString& text);
// The same for Latin-1 bytes, as a document file holds them.
double Val(QByteArrayView text);
// The same, and end: where the number's text ends in text (after its
// exponent), or 0 when text does not start with a number.
double Val(QByteArrayView text, qsizetype& end);

// The shortest decimal text that Val reads back as the same double. A value
// that is not finite is written as "0", so that nothing unreadable reaches a
// file.
QString Str(double value);
// Str(value) appended to out, without a text of its own: for writers that
// put many numbers into one buffer.
void AppendStr(QString& out, double value);
// The decimal digits of value, a minus sign first when negative, appended.
void AppendInt(QString& out, std::int64_t value);

// What a user typed, in the form Val reads: the digits of any script become
// ASCII digits, the user's decimal separator and the comma become ".", the
// user's signs become "+" and "-", and direction marks are dropped; every
// other character stays.
QString FromTyped(const QString& text);
// The leading number of what a user typed (see FromTyped); 0 when none.
double ValTyped(const QString& text);
// Whether what a user typed (see FromTyped) is one finite number as a
// whole, blanks around it allowed: "2e" and "1,5 m" are not. Its value, or 0.
bool WholeTyped(const QString& text, double& value);
// A number typed as a whole in the user's locale (its decimal separator),
// blanks around it ignored; false, value 0, when the text is no number or
// its value is not finite.
bool ReadLocal(const QString& text, double& value);
// A value as the user reads it: the shortest form in the user's locale.
// Only for showing; ValTyped reads it back.
QString ShowLocal(double value);
// A count as the user reads it, with the locale's thousands separator
// ("1,267,597" in English), as every count of objects or pages is told.
QString Count(std::int64_t n);

// The integer part of value (truncated toward zero), clamped to the range of
// the result; NaN gives fallback.
std::int64_t ToInt64(double value, std::int64_t fallback = 0);
int ToInt(double value, int fallback = 0);
// value rounded to the nearest whole number, halves away from zero; clamped
// and NaN-safe like ToInt64.
std::int64_t RoundToInt64(double value, std::int64_t fallback = 0);
int RoundToInt(double value, int fallback = 0);

}  // namespace Numbers
