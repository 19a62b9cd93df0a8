/*
 * Holds the description of an arrow head: filled from numbers, from another arrow or from a line
 * of text, written back as seven tab-separated fields, and measured for the room it takes when
 * drawn. Fichier_Texte and Affecte_Texte must keep the same field order, since fields are known by
 * position alone.
 */
#include "core/TArrow.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"

void TArrow::Constructor() {
  Type = 0;
  Longueur1 = 0.0;
  Longueur2 = 0.0;
  Angle = 0.0;
  fl_rempli = false;
  Nombre = 1;
  Delta = 0.0;
}

void TArrow::Affecte(std::int64_t kind, std::int64_t length, double angle) {
  Type = kind;
  Longueur1 = double(length);
  Longueur2 = double(length);
  Angle = angle;
  Nombre = 1;
  Delta = 0.0;
  // Kinds above 10 carry the fill in the number: 13 becomes Type 3 filled, while 10 stays Type 10
  // unfilled. The longer overload does no such decoding.
  if (kind > 10) {
    Type = kind - 10;
    fl_rempli = true;
  } else {
    fl_rempli = false;
  }
}

void TArrow::Affecte(std::int64_t type, std::int64_t longueur1, std::int64_t longueur2,
                     double angle, bool rempli, std::int64_t nombre, std::int64_t delta) {
  Type = type;
  Longueur1 = double(longueur1);
  Longueur2 = double(longueur2);
  Angle = angle;
  fl_rempli = rempli;
  Nombre = nombre;
  Delta = double(delta);
}

void TArrow::Affecte_avec(const TArrow* other) {
  Guarded("TArrow:Affecte_avec", [&] {
    if (!other) {
      Constructor();
      return;
    }
    Type = other->Type;
    Longueur1 = other->Longueur1;
    Longueur2 = other->Longueur2;
    Angle = other->Angle;
    fl_rempli = other->fl_rempli;
    Nombre = other->Nombre;
    Delta = other->Delta;
  });
}

QString TArrow::Fichier_Texte() const {
  return Guarded("TArrow:Fichier_Texte", QString(), [&] {
    return QStringList{QString::number(Type), Numbers::Str(Longueur1), Numbers::Str(Longueur2),
                       Numbers::Str(Angle),   fl_rempli ? "1" : "0",   QString::number(Nombre),
                       Numbers::Str(Delta)}
        .join('\t');
  });
}

void TArrow::Affecte_Texte(const QString& line) {
  const QStringList f = line.split(QLatin1Char('\t'));
  // Fields count from 1, and one missing from a short line reads as 0, so Nombre can be 0 here;
  // Draw_Reach counts that as 1.
  auto num = [&](int n) { return n <= f.size() ? Numbers::Val(f[n - 1]) : 0.0; };
  Type = Numbers::RoundToInt64(num(1));
  Longueur1 = num(2);
  Longueur2 = num(3);
  Angle = num(4);
  fl_rempli = Numbers::RoundToInt64(num(5)) == 1;
  Nombre = Numbers::RoundToInt64(num(6));
  Delta = num(7);
}

void TArrow::ScaleArrow(double factor) {
  Longueur1 *= factor;
  Longueur2 *= factor;
  Delta *= factor;
}

double TArrow::Draw_Reach(double scale, double width) const {
  if (Type == 0 || (Longueur1 == 0 && Longueur2 == 0)) return 0;
  // Every kind of head lies within its longer length of the tip; each
  // repeat moves it by Delta along the line.
  const double n = static_cast<double>(std::clamp<std::int64_t>(Nombre, 1, MaxRepeats));
  // With lengths 10 and 6, Delta -4, Nombre 3 (if MaxRepeats allows it), scale 2 and width 1, the
  // reach is (10 + 4 * 2) * 2 + 1 = 37. Absolute values keep negative input from shrinking it.
  const double length = std::max(std::abs(Longueur1), std::abs(Longueur2));
  return (length + std::abs(Delta) * (n - 1)) * std::abs(scale) + width;
}
