/*
 * Holds a dash pattern as alternating dash and gap lengths and converts it to and from text, dash
 * arrays and position tests. The setters and the preferences reader all pass through AffecteWCoef,
 * which filters, scales and rounds; the undo reader filters for itself. A solid line has no usable
 * pair, so the readers walk the values two by two and skip an unpaired one.
 */
#include "core/TPointille.h"

#include <QtCore/QStringList>
#include <cmath>

#include "core/UndoStreams.h"
#include "platform/Numbers.h"

namespace {

// Halves away from zero, as the record's lengths are rounded everywhere.
double RoundHalfAway(double v) { return std::round(v); }

// A length that can be drawn: above 0 and finite (an infinite dash would
// stall every walk along the pattern).
bool Usable(double v) { return v > 0 && std::isfinite(v); }

}  // namespace

TPointille::TPointille() { Constructor(); }

void TPointille::Constructor() {
  valeurs.clear();
  // A single 0 forms no pair, so it gives an empty dash text and a total length of 0.
  valeurs.Append(0);
}

void TPointille::Affecte(std::initializer_list<double> values) {
  Affecte(std::vector<double>(values));
}

void TPointille::Affecte(const std::vector<double>& values) { AffecteWCoef(values, 1.0); }

void TPointille::AffecteWCoef(const std::vector<double>& values, double coef) {
  // Cleared before the test, so an unusable first pair leaves the pattern empty rather than
  // unchanged.
  valeurs.clear();
  // The first pair decides whether the pattern has dashes at all.
  if (values.size() < 2 || !Usable(values[0]) || !Usable(values[1])) return;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    // Tested before rounding, and a pair is kept or dropped whole. With coef 1.5, the values 3, 2,
    // 0, 4, 5 store 5 and 3: the pair 0, 4 fails and the last 5 has no partner.
    if (Usable(values[i]) && Usable(values[i + 1]) && std::isfinite(values[i] * coef) &&
        std::isfinite(values[i + 1] * coef)) {
      valeurs.Append(RoundHalfAway(values[i] * coef));
      valeurs.Append(RoundHalfAway(values[i + 1] * coef));
    }
  }
}

void TPointille::Affecte_avec(const TPointille& other) { Affecte(other.valeurs.vec()); }

void TPointille::Enregistre_Undo(UndoStreams& data) const {
  data.UD_TabBoolean.Append(true);
  data.UD_TabString.Append(Fichier_Texte());
}

QString TPointille::Fichier_Texte() const {
  // Written for every dashed object of every undo step: built in one piece.
  const long n = std::min<long>(valeurs.Count(), 8);
  QString s;
  s.reserve(5 + Name.size() + 25 * n);
  s += QLatin1String("Name:");
  s += Name;
  for (long i = 0; i < n; ++i) {
    s += QLatin1Char('\t');
    Numbers::AppendStr(s, valeurs[i]);
  }
  return s;
}

void TPointille::Affecte_Str(const QString& text) {
  const QStringList fields = text.split('\t');
  long first = 0;
  if (fields[0].left(5).compare("Name:", Qt::CaseInsensitive) == 0) {
    const QString rest = fields[0].mid(5);
    // An empty name in the text keeps the current one.
    if (!rest.isEmpty()) Name = rest;
    first = 1;
  }
  std::vector<double> values;
  // Without the prefix the values start at field 0; either way at most eight are read, as many as
  // Fichier_Texte writes.
  for (long i = first; i < fields.size() && i < first + 8; ++i)
    values.push_back(RoundHalfAway(Numbers::Val(fields[i])));
  Affecte(values);
}

void TPointille::Lit_Undo(const QString& text) {
  const QStringList fields = text.split('\t');
  // Returns before clearing, so a line without a positive first pair leaves the current pattern as
  // it is.
  if (fields.size() < 3 || !(Numbers::Val(fields[1]) > 0) || !(Numbers::Val(fields[2]) > 0)) return;
  valeurs.clear();
  for (long i = 1; i + 1 < fields.size(); i += 2) {
    const double a = Numbers::Val(fields[i]);
    const double b = Numbers::Val(fields[i + 1]);
    if (a > 0 && b > 0) {
      valeurs.Append(RoundHalfAway(a));
      valeurs.Append(RoundHalfAway(b));
    }
  }
}

QString TPointille::DashText(double coef) const {
  QString s;
  for (long i = 0; i + 1 < valeurs.Count(); i += 2) {
    if (valeurs[i] > 0 && valeurs[i + 1] > 0) {
      if (i != 0) s += " ";
      s += Numbers::Str(valeurs[i] * coef) + " " + Numbers::Str(valeurs[i + 1] * coef);
    }
  }
  return s;
}

// With no pairs this gives "[] 0 setdash", which PostScript draws as a solid line.
QString TPointille::Do_PS_String(double coef) const { return "[" + DashText(coef) + "] 0 setdash"; }

QString TPointille::Do_PDF_String() const { return DashText(1.0); }

double TPointille::Longueur() const {
  double sum = 0;
  for (double v : valeurs) sum += v;
  return sum;
}

std::vector<double> TPointille::return_Array(double coef) const {
  std::vector<double> out;
  for (double v : valeurs) out.push_back(v * coef);
  return out;
}

bool TPointille::TropPetit(double scale) const {
  std::int64_t sum = 0;
  // Starts at 1 to add up the gaps only: gaps 2 and 3 at scale 0.1 make 0.5, which is too small.
  for (long i = 1; i < valeurs.Count(); i += 2) sum = Numbers::ToInt64(double(sum) + valeurs[i]);
  return double(sum) * scale < 1;
}

bool TPointille::Fin_Dans_Plein(double position) const {
  const double L = Longueur();
  // A pattern of total length 0 (empty or the single 0) has no dash to be in.
  if (!(L > 0) || !std::isfinite(position)) return false;
  // Floor brings negative positions into the pattern too: with dash 6 and gap 4, -3 becomes 7,
  // which lies in the gap.
  double p = position - L * std::floor(position / L);
  for (long i = 0; i + 1 < valeurs.Count(); i += 2) {
    const double dash = valeurs[i];
    const double gap = valeurs[i + 1];
    if (p < dash) return true;
    if (p - dash < gap) return false;
    p = p - dash - gap;
  }
  // Reached when rounding leaves p at the full length, past the last gap.
  return false;
}
