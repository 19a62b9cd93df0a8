// The head drawn at the end of an open line: its kind, two lengths, opening
// angle, fill and how many heads follow one another at which spacing.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "platform/RuntimeFailure.h"

class UndoStreams;

class TArrow {
 public:
  TArrow() { Constructor(); }
  virtual ~TArrow() = default;

  // Short form: a kind above 10 stands for the kind less 10, filled.
  virtual void Affecte(std::int64_t kind, std::int64_t length, double angle);
  virtual void Affecte(std::int64_t type, std::int64_t longueur1, std::int64_t longueur2,
                       double angle, bool rempli, std::int64_t nombre, std::int64_t delta);
  // Reads the Fichier_Texte line: kind, count and filled flag rounded, the
  // lengths, angle and offset as written.
  void Affecte_Texte(const QString& line);
  // Copies the other head; null resets to the constructor's values.
  virtual void Affecte_avec(const TArrow* other);
  void Affecte_avec(const Ref<TArrow>& other) { Affecte_avec(other.get()); }
  virtual void Constructor();
  // One line of seven tab-separated fields: Type, Longueur1, Longueur2,
  // Angle, filled "1"/"0", Nombre, Delta.
  virtual QString Fichier_Texte() const;
  virtual void ScaleArrow(double factor);

  // --- Undo form ------------------------------------------------------------
  // Appends Type (integers), Angle, Longueur1, Longueur2 (doubles), Nombre
  // (integers), Delta (doubles) and the filled flag (booleans). The lengths
  // and spacing stay doubles: the snapshot lives in memory only, and whole
  // numbers would shrink every scaled head at each undo.
  virtual void Enregistre_Undo(UndoStreams& data);
  // Reads the record back after its kind, which the caller has read; each
  // cursor moves past what is read.
  virtual void Lit_Undo(UndoStreams& data, std::int64_t kind, std::int64_t& iDoub,
                        std::int64_t& iInt, std::int64_t& iBool);
  // The head of one end of an object in a snapshot, with the one rule that
  // writer and reader share: a head of Type 0 or below (or none) is the
  // single integer 0; any other head is its whole record.
  static void WriteUndoHead(UndoStreams& data, const Ref<TArrow>& head);
  // Reads what WriteUndoHead wrote: nil for no head.
  static Ref<TArrow> ReadUndoHead(UndoStreams& data);

  // --- Geometry -------------------------------------------------------------
  // Heads drawn one behind the other: a count from a file or the arrow editor
  // beyond this draws no further heads (they would lie far along the line).
  static constexpr std::int64_t MaxRepeats = 1000;
  // How far past its tip the head draws at most, in pixels, at this scale
  // with this pen width: its longer length, its repeats and the pen. 0 for
  // a head that draws nothing. (The head's shape and drawing are
  // ArrowDrawing's, with the objects.)
  double Draw_Reach(double scale, double width) const;

  double Angle = 0;
  double Delta = 0;
  bool fl_rempli = false;
  double Longueur1 = 0;
  double Longueur2 = 0;
  std::int64_t Nombre = 1;
  std::int64_t Type = 0;
};
