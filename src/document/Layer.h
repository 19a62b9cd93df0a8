// A layer of a drawing: name, scale, colour, transparency, its four flags
// and the run of the drawing's object list that holds its objects. It writes
// itself as the one text line that documents store per layer.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>

class Layer {
 public:
  // The working defaults every creator gives a new layer: colour 7,
  // visible, printable, not active, drawn in the objects' own colours, and
  // an empty run starting at 1. The transparency is left as it is.
  void Init(double scale, const QString& name);
  // The layer's line: eleven fields separated by tabs.
  QString Fichier_Texte() const;
  // Reads a line of a document of the given format version; fields an
  // older version does not carry keep their values.
  void Lit_Fichier(const QByteArray& line, double version);
  // A name as the layer keeps it: the line has no escapes, so a tab or a
  // line break would split it; each becomes a blank.
  static QString CleanName(const QString& name);

  std::int64_t Couleur = 0;
  std::int64_t first_object = 0;
  bool Fl_Actif = false;
  bool Fl_AImprimer = false;
  bool Fl_Color = false;
  bool Fl_Visible = false;
  QString hexCouleur;
  QString NameLayer;
  std::int64_t nombre_object = 0;
  double Scale = 0.0;
  std::int64_t Trans = 100;
};
