// The head drawn at the end of an open line: its kind, two lengths, opening
// angle, fill and how many heads follow one another at which spacing.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class TArrow {
 public:
  TArrow() { Constructor(); }
  virtual ~TArrow() = default;

  // Short form: a kind above 10 stands for the kind less 10, filled.
  virtual void Affecte(std::int64_t kind, std::int64_t length, double angle);
  virtual void Affecte(std::int64_t type, std::int64_t longueur1, std::int64_t longueur2,
                       double angle, bool rempli, std::int64_t nombre, std::int64_t delta);
  // Copies the other head; null resets to the constructor's values.
  virtual void Affecte_avec(const TArrow* other);
  void Affecte_avec(const Ref<TArrow>& other) { Affecte_avec(other.get()); }
  virtual void Constructor();
  // One line of seven tab-separated fields: Type, Longueur1, Longueur2,
  // Angle, filled "1"/"0", Nombre, Delta.
  virtual QString Fichier_Texte() const;
  virtual void ScaleArrow(double factor);

  double Angle = 0;
  double Delta = 0;
  bool fl_rempli = false;
  double Longueur1 = 0;
  double Longueur2 = 0;
  std::int64_t Nombre = 1;
  std::int64_t Type = 0;
};
