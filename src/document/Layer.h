// A layer of a drawing: name, scale, colour, transparency, its four flags
// and the run of the drawing's object list that holds its objects. It writes
// itself as the one text line that documents store per layer. The run is
// read-only outside the drawing: it changes with the list, in the drawing's
// own operations and through a DocumentEdit (Set_Run), so that it never
// disagrees with the list unreported.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <utility>
#include <vector>

class DocumentEdit;
class WDessin;
struct DrawingTestAccess;

class Layer {
 public:
  Layer() = default;
  // A layer holding the run given, for a reader that builds a drawing's
  // layers before they replace the drawing's own.
  Layer(std::int64_t first, std::int64_t count) : first_object_(first), nombre_object_(count) {}
  // A copy would read the run of the layer it was copied from.
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // The working defaults every creator gives a new layer: colour 7,
  // visible, printable, not active, drawn in the objects' own colours, and
  // an empty run starting at 1. The transparency is left as it is.
  void Init(double scale, const QString& name);
  // List positions [first, end) of runs, made sorted and disjoint: runs
  // that overlap or touch become one.
  static void Merge_Runs(std::vector<std::pair<std::int64_t, std::int64_t>>& runs);
  // The layer's line: eleven fields separated by tabs.
  QString Fichier_Texte() const;
  // Reads a line of a document of the given format version; fields an
  // older version does not carry keep their values. False when the line's
  // run reaches beyond any list a file can hold (the file's damage): the
  // run is then left empty at 1.
  bool Lit_Fichier(const QByteArray& line, double version);
  // The most objects a document's list may hold.
  static constexpr std::int64_t kMaxListSize = 1000000000;
  // A name as the layer keeps it: the line has no escapes, so a tab or a
  // line break would split it; each becomes a blank.
  static QString CleanName(const QString& name);

  std::int64_t Couleur = 0;
  // The run: the list positions first_object .. first_object +
  // nombre_object - 1.
  const std::int64_t& first_object = first_object_;
  const std::int64_t& nombre_object = nombre_object_;
  bool Fl_Actif = false;
  bool Fl_AImprimer = false;
  bool Fl_Color = false;
  bool Fl_Visible = false;
  QString hexCouleur;
  QString NameLayer;
  double Scale = 0.0;
  // The largest scale 1:n taken from outside: beyond it lengths shown on
  // paper, and their texts, lose every digit that matters.
  static constexpr double MaxScale = 1e9;
  // A scale a layer takes from outside: above 0, up to the largest.
  static bool Scale_Taken(double scale);
  // The check of a scale typed by the user: false when it is taken;
  // otherwise a beep and the reason, "Enter a value > 0!" or, for one too
  // large, the largest there is, and true.
  static bool Refuse_Scale(double scale);
  // Why a scale typed as text, read as value, is not taken: the typed
  // numbers' rule for a text that could be read two ways ("1,500"), else
  // Refuse_Scale's reason; empty when it is taken.
  static QString Typed_Scale_Refusal(const QString& typed, double value);
  // The same check with its beep and message: true when refused.
  static bool Refuse_Typed_Scale(const QString& typed, double value);
  std::int64_t Trans = 100;

 private:
  friend class WDessin;
  friend class DocumentEdit;
  friend struct DrawingTestAccess;

  std::int64_t first_object_ = 0;
  std::int64_t nombre_object_ = 0;
};
