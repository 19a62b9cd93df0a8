// The dash pattern of a line: a name and dash/gap lengths in pairs, with its
// text forms (preferences line, undo line, PostScript and PDF dash arrays).
#pragma once

#include <QtCore/QString>
#include <initializer_list>
#include <vector>

#include "platform/RuntimeFailure.h"

class UndoStreams;

class TPointille {
 public:
  TPointille();
  virtual ~TPointille() = default;

  // Listed form: the values in the order given, handed to the array form.
  void Affecte(std::initializer_list<double> values);
  // Keeps the valid pairs of values (both lengths above 0), each rounded.
  virtual void Affecte(const std::vector<double>& values);
  // Takes the other pattern's values; the name stays.
  virtual void Affecte_avec(const TPointille& other);
  virtual void Constructor();
  virtual QString Do_PS_String(double coef) const;
  // Appends true to the snapshot's booleans, then the Fichier_Texte line to
  // its strings; a solid object's writer appends false alone instead.
  virtual void Enregistre_Undo(UndoStreams& data) const;
  virtual QString Fichier_Texte() const;
  virtual bool Fin_Dans_Plein(double position) const;
  virtual void Lit_Undo(const QString& text);
  virtual double Longueur() const;
  virtual std::vector<double> return_Array(double coef) const;
  virtual bool TropPetit(double scale) const;
  virtual void Affecte_Str(const QString& text);
  virtual QString Do_PDF_String() const;
  virtual void AffecteWCoef(const std::vector<double>& values, double coef);

  QString Name;
  CheckedArray<double> valeurs;

 private:
  QString DashText(double coef) const;
};
