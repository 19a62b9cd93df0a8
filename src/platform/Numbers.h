// Numbers in files, preferences and typed fields, independent of the user's
// locale; what the user types and sees in the user's locale; and the safe
// way from a double to an integer.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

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
// ASCII digits, the user's signs become "+" and "-", direction marks are
// dropped and each number's decimal sign becomes "."; every other character
// stays. A number is a run of digits and decimal signs, and its decimal sign
// is its one point or comma (or the user's own decimal separator), whichever
// the user's region writes. Nothing when a number could be read otherwise
// than it was meant: one holding more than one sign ("2,5,7", "1.234,5"),
// or one whose sign is the user's digit-group separator between one to three
// digits (the first not 0) and exactly three ("1,500" in English, "1.500" in
// German).
std::optional<QString> FromTyped(const QString& text);
// The leading number of what a user typed (see FromTyped); 0 when it does
// not start with a number; nothing when FromTyped refuses it.
std::optional<double> ValTyped(const QString& text);
// What a user typed (see FromTyped) as one finite number, the whole text
// with blanks around it: "2e", "1,5 m" and a refused number give nothing.
std::optional<double> WholeTyped(const QString& text);
// Why FromTyped refuses a number, for the message of a field that tells it.
QString TypedRule();
// A value as the user reads it: the shortest form in the user's locale,
// without digit groups, or rounded to a count of significant digits. Every
// field and label of the palettes and dialogs shows its numbers so;
// ValTyped and WholeTyped read them back.
QString ShowLocal(double value, int significant = 0);
// A count as the user reads it, with the locale's thousands separator
// ("1,267,597" in English), as every count of objects or pages is told.
QString Count(std::int64_t n);
// The same for a count reckoned in doubles (a product that may pass every
// integer): its whole part so written, "∞" for one past every number.
QString CountOf(double n);
// A size in bytes as the user reads it ("85.20 MiB"), as every size of a
// file, a picture or a bound is told.
QString Size(qint64 bytes);

// The integer part of value (truncated toward zero), clamped to the range of
// the result; NaN gives fallback.
std::int64_t ToInt64(double value, std::int64_t fallback = 0);
int ToInt(double value, int fallback = 0);
// value rounded to the nearest whole number, halves away from zero; clamped
// and NaN-safe like ToInt64.
std::int64_t RoundToInt64(double value, std::int64_t fallback = 0);
int RoundToInt(double value, int fallback = 0);

}  // namespace Numbers
