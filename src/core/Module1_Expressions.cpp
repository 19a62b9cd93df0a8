// Values typed by the user: arithmetic expressions, changes of a current
// value, feet-and-inch marks, angles in the drawing's angle unit and Y
// coordinates of a drawing whose Y axis points upward. The evaluator is our
// own: four operators, parentheses and numbers, nothing else is run.
#include <QtCore/QHash>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "core/Module1.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace Module1 {

namespace {

// Bounds on what the evaluator accepts, so that a pasted text cannot keep it
// busy: raw length, length after filtering and parenthesis depth.
constexpr int kMaxRawLength = 10000;
constexpr int kMaxLength = 1000;
constexpr int kMaxDepth = 100;

const QString kExpressionChars = QStringLiteral("+-*/.,0123456789()");

bool IsSign(QChar c) { return c == '+' || c == '-'; }
bool IsOperator(QChar c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// Whether the "e" or "E" at i of the text marks a number's exponent: right
// after the digits of a mantissa and right before the exponent's digits,
// with at most a sign between. Any other letter is dropped.
bool IsExponentMark(const QString& t, qsizetype i) {
  if (t[i] != 'e' && t[i] != 'E') return false;
  qsizetype m = i - 1;
  if (m >= 0 && t[m] == '.') --m;
  if (m < 0 || !IsDigit(t[m])) return false;
  qsizetype d = i + 1;
  if (d < t.size() && IsSign(t[d])) ++d;
  return d < t.size() && IsDigit(t[d]);
}

// An operator of the group at k, not the sign of an exponent.
bool IsOperatorAt(const QString& t, qsizetype k) {
  return IsOperator(t[k]) && !(IsSign(t[k]) && k >= 1 && t[k - 1] == 'e');
}

// Either decimal separator is taken, whatever the user's region. A number
// whose exponent takes it beyond a double has no value (the platform's
// reader gives 0 for it, as files want); one below the smallest is 0.
double ReadNumber(QString text) {
  text.replace(',', '.');
  const double v = Numbers::Val(text);
  const qsizetype e = text.indexOf('e');
  if (v != 0 || e < 0 || (e + 1 < text.size() && text[e + 1] == '-')) return v;
  const QByteArray digits = text.toLatin1();
  const char* first = digits.constData();
  const char* last = first + digits.size();
  if (first < last && *first == '+') ++first;
  double x = 0;
  const auto r = std::from_chars(first, last, x);
  return r.ec == std::errc::result_out_of_range ? HUGE_VAL : v;
}

// A number written with at most `decimals` decimals, without trailing zeros,
// with "." whatever the user's locale: it goes back into an expression,
// never to the user.
QString DecimalText(double v, int decimals) {
  QString s = QString::number(v, 'f', decimals);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  if (s == "-0") s = "0";
  return s;
}

// The intermediate form of a value inside an expression: 8 decimals at most.
QString Intermediate(double v) { return DecimalText(v, 8); }

// The value of a group without parentheses, evaluated from the right with a
// running sum and a running product, which gives * and / precedence.
double GroupValue(QString t) {
  for (int i = int(t.size()) - 1; i >= 1; --i) {
    if (IsSign(t[i]) && IsSign(t[i - 1])) t.replace(i - 1, 2, t[i] == t[i - 1] ? '+' : '-');
  }
  t = (t.startsWith('+') || t.startsWith('-')) ? "0" + t : "0+" + t;

  double S = 0;
  double P = 1;
  int end = int(t.size());
  for (;;) {
    int pos = -1;
    for (int k = end - 1; k >= 1; --k) {
      if (IsOperatorAt(t, k)) {
        pos = k;
        break;
      }
    }
    if (pos < 0) break;
    QChar op = t[pos];
    QString operand = t.mid(pos + 1, end - pos - 1);
    // A sign right after * or / belongs to the number it precedes, so that
    // 5*-3+1 is -14 and not the -10 that taking it as a term would give.
    if (IsSign(op) && pos >= 2 && (t[pos - 1] == '*' || t[pos - 1] == '/') && !operand.isEmpty()) {
      operand.prepend(op);
      --pos;
      op = t[pos];
    }
    if (!operand.isEmpty()) {
      const double v = ReadNumber(operand);
      if (op == '*') {
        P = P * v;
      } else if (op == '/') {
        P = P / v;
      } else if (op == '+') {
        S = S + P * v;
        P = 1;
      } else {
        S = S - P * v;
        P = 1;
      }
    } else if (op == '*') {
      P = S;
      S = 0;
    } else if (op == '/') {
      P = 1 / S;
      S = 0;
    } else if (op == '+') {
      P = 1;
    } else {
      S = -S;
      P = 1;
    }
    end = pos;
  }
  return S;
}

// The value of an expression, or nothing when it has no finite value or is
// beyond the evaluator's bounds.
std::optional<double> Evaluate(const QString& text) {
  if (text.size() > kMaxRawLength) return std::nullopt;
  QString t;
  // A number has one exponent: an "e" within it is a letter.
  bool inExponent = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (kExpressionChars.contains(c)) {
      if (!IsDigit(c) && !(IsSign(c) && t.endsWith('e'))) inExponent = false;
      t += c;
    } else if (!inExponent && IsExponentMark(text, i)) {
      t += 'e';
      inExponent = true;
    }
  }
  if (t.size() > kMaxLength) return std::nullopt;
  int depth = 0;
  for (QChar c : t) {
    if (c == '(' && ++depth > kMaxDepth) return std::nullopt;
    if (c == ')' && depth > 0) --depth;
  }

  for (int j = int(t.indexOf(')')); j >= 0; j = int(t.indexOf(')'))) {
    // Innermost group first; a ")" without "(" takes the first character
    // of the text as its opening.
    int k = j - 1;
    while (k >= 1 && t[k] != '(') --k;
    if (k < 1) k = 0;
    const double v = GroupValue(t.mid(k + 1, std::max(0, j - k - 1)));
    if (!std::isfinite(v)) return std::nullopt;
    t.replace(k, j - k + 1, Intermediate(v));
  }
  const double v = GroupValue(t);
  if (!std::isfinite(v)) return std::nullopt;
  return ReadNumber(Intermediate(v));
}

// Replaces each value written with foot and inch marks by its number, in
// feet (code -4) or inches (code -5). Text after the last mark is kept and
// so reads as a value in the unit.
QString ConvertMarkedValues(const QString& text, std::int64_t code) {
  QString converted;
  QString rest = text;
  for (;;) {
    const int inch = int(rest.indexOf('"'));
    const int foot = int(rest.indexOf('\''));
    if (inch < 0 && foot < 0) break;
    QString segment;
    if (inch >= 0) {
      segment = rest.left(inch + 1);
      if (segment.count('\'') >= 2) segment = segment.left(segment.indexOf('\'') + 1);
    } else {
      segment = rest.left(foot + 1);
    }
    int start;
    const int footMark = int(segment.indexOf('\''));
    if (footMark >= 0) {
      int k = footMark - 1;
      while (k >= 0 && IsDigit(segment[k])) --k;
      start = k + 1;
    } else {
      start = IsDigit(segment[0]) ? 0 : 1;
    }
    converted += segment.left(start);
    double value = FractionalToDecimalFeet(segment.mid(start));
    if (code == -5) value *= 12;
    converted += DecimalText(value, 12);
    rest = rest.mid(segment.size());
  }
  return converted + rest;
}

}  // namespace

QString Calc(const QString& text) {
  return Guarded("Module1:Calc", QString(), [&] {
    const double v = GroupValue(text);
    return std::isfinite(v) ? Intermediate(v) : QString();
  });
}

double Calcul(const QString& text) {
  return Guarded("Module1:Calcul", 0.0, [&] {
    // What the user typed may use the user's digits and separator.
    const std::optional<QString> typed = Numbers::FromTyped(text);
    const std::optional<double> v = typed ? Evaluate(*typed) : std::nullopt;
    if (!v) {
      Services::instance().Beep();
      return 0.0;
    }
    return *v;
  });
}

namespace {

// What Evalue_Str and Evalue_Str_Finite share: the typed length in drawing
// units, or nothing, after a beep, when it has no finite value.
// The text as the evaluation reads it: the user's digits and separator
// (which the user may type) and the feet and inch marks converted; nothing
// for a number that could be meant otherwise than it reads.
std::optional<QString> ReadableText(const QString& text, std::int64_t unitCode) {
  const std::optional<QString> typed = Numbers::FromTyped(text);
  if (!typed || (unitCode != -4 && unitCode != -5)) return typed;
  return ConvertMarkedValues(*typed, unitCode);
}

// Whether a typed length changes the current value rather than giving one.
bool IsRelative(const QString& text, std::int64_t unitCode) {
  const std::optional<QString> t = ReadableText(text, unitCode);
  return t && !t->isEmpty() && IsOperator((*t)[0]);
}

std::optional<double> TypedLength(double current, const QString& text, double coef, double factor,
                                  double offset, std::int64_t unitCode) {
  if (text.isEmpty()) return 0.0;
  const std::optional<QString> readable = ReadableText(text, unitCode);
  const QString t = readable.value_or(QString());
  const bool relative = !t.isEmpty() && IsOperator(t[0]);
  const double base = relative ? current / coef * factor : offset / coef * factor;
  std::optional<double> v;
  if (readable && std::isfinite(base))
    v = Evaluate(relative ? Intermediate(base) + t : t + "+" + Intermediate(base));
  const double result = v ? *v * coef / factor : NAN;
  // An entry without a finite value, or with a number that could be meant
  // otherwise, must not reach a coordinate.
  if (!std::isfinite(result)) {
    Services::instance().Beep();
    return std::nullopt;
  }
  return result;
}

}  // namespace

struct Typed_Values_Memo::Table {
  // A text is known by its number here, and whether it changes the current
  // value, so that the values' keys are plain numbers.
  struct Text {
    std::size_t id;
    bool relative;
  };
  struct Key {
    std::size_t text;
    double current, coef, factor, offset;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = k.text;
      for (double v : {k.current, k.coef, k.factor, k.offset})
        h = h * 1000003 ^ std::hash<double>()(v);
      return h;
    }
  };
  QHash<QPair<QString, std::int64_t>, Text> texts;
  std::unordered_map<Key, std::optional<double>, Hash> values;
};

namespace {

Typed_Values_Memo::Table* g_memo = nullptr;

}  // namespace

Typed_Values_Memo::Typed_Values_Memo() {
  if (g_memo) return;
  table_ = std::make_unique<Table>();
  g_memo = table_.get();
}

Typed_Values_Memo::~Typed_Values_Memo() {
  if (table_) g_memo = nullptr;
}

double Evalue_Str(double current, const QString& text, double coef, double factor, double offset,
                  std::int64_t unitCode) {
  return Guarded("Module1:Evalue_Str", 0.0, [&] {
    if (!g_memo || text.isEmpty())
      return TypedLength(current, text, coef, factor, offset, unitCode).value_or(current);
    auto t = g_memo->texts.constFind({text, unitCode});
    if (t == g_memo->texts.cend())
      t = g_memo->texts.insert({text, unitCode}, {static_cast<std::size_t>(g_memo->texts.size()),
                                                  IsRelative(text, unitCode)});
    // What the text gives, before a text without a value keeps current.
    Typed_Values_Memo::Table::Key key{t->id, t->relative ? current : 0, coef, factor, offset};
    auto found = g_memo->values.find(key);
    if (found == g_memo->values.end())
      found =
          g_memo->values
              .emplace(std::move(key), TypedLength(current, text, coef, factor, offset, unitCode))
              .first;
    return found->second.value_or(current);
  });
}

std::optional<double> Evalue_Str_Finite(double current, const QString& text, double coef,
                                        double factor, double offset, std::int64_t unitCode) {
  return Guarded("Module1:Evalue_Str", std::optional<double>(),
                 [&] { return TypedLength(current, text, coef, factor, offset, unitCode); });
}

double Lit_Donnee_Angle(double current, const QString& text, double u) {
  double inUnit = current;
  if (u == 1)
    inUnit = current / 180 * 3.141592653589793;
  else if (u == 3)
    inUnit = current / 180 * 200;
  const double value = Evalue_Str(inUnit, text, 1, 1, 0, 1);
  if (u == 1) return 180 * value / 3.141592653589793;
  if (u == 3) return 180 * value / 200;
  return value;
}

QString Adapt_Formule_with_Y_inverted(const QString& text) {
  if (text.isEmpty()) return text;
  const QChar c = text[0];
  if (c == '*' || c == '/') return text;
  if (c == '=' || c == ' ') return QString(c) + "-(" + text.mid(1) + ")";
  if (c == '+' || c == '-') return "-(" + text + ")";
  return "=-(" + text + ")";
}

}  // namespace Module1
