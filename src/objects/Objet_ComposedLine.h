// The composed line (kind 15): a line along which a small model drawing is
// laid out, each model object stretched over the line, repeated at its own
// size or repeated and fitted, by its option. The composed-line library
// (Module1::Tab_ComposedLines) holds such lines as models; a composed line
// in a drawing is a copy of one of them with its own end points.
//
// The laid-out copies (drawnObjects) are derived data: Layout() rebuilds
// them from the points, the model, the options, the widths and baseLength,
// and every change of those ends in Min_Max, which lays the line out again.
// Painting, hit tests, PDF and DXF output and the breakdown only read them.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include "objects/Objet_Line.h"

class Objet_ComposedLine : public Objet_Line {
 public:
  Objet_ComposedLine() = default;
  using Objet_Line::Dessine;
  using Objet_Line::Dessine_inPDF;

  // No line lays out more copies than this; beyond, it shows its base line.
  static constexpr double kMaxCopies = 100000;

  // A line from the source; from another composed line also its model
  // length, its drawn width and a deep copy of its model and options. The
  // model width is not copied: a copy is measured again.
  void Constructor(const Ref<Objet_Dessin>& source) override;
  std::int64_t Return_type() const override { return 15; }
  QString Return_Name() override;

  // Measures and hit test (Objet_ComposedLine_Layout.cpp).
  double Longueur_Objet(double factor) override;
  // The largest distance of the model from its axis; measures largModelCL,
  // indObjMinY and indObjMaxY (and largDrawnCL when it is 0 or less). An
  // empty model measures 0.
  double CalcLargeurModel();
  // The base line or a laid-out copy.
  bool Clic_On(double x, double y, double tolerance) override;
  // The line's bounds with those of its copies, after laying it out again.
  void Min_Max() override;
  void Hit_Bounds(double& minx, double& miny, double& maxx, double& maxy) const override;
  // Rebuilds drawnObjects (and the widths the layout writes back).
  void Layout();
  // Whether the last layout had more copies than kMaxCopies to place.
  bool TooManyCopies() const { return tooManyCopies_; }

  // Drawing: the copies, then the handles of a selected line.
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;

  // Edit palette: the line's numbers and the drawn width "w =".
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;

  // Records (Objet_ComposedLine_Records.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  void WriteUndo(Undo_Data& data) override;
  // The record's model text: the model objects' one-string records, every
  // line end written as the six characters of kModelLineEnd.
  QString ModelText();
  static constexpr QLatin1StringView kModelLineEnd{"\\&&13\\"};
  // The options of the record's last line (after the layer number), no
  // more than count and no more than the line holds; then the model length
  // and the drawn width (a value that is no finite number counts as 0).
  void Extract_Options_From(QByteArrayView line, std::int64_t count, double modelLength,
                            double drawnWidth);
  // One option per model object: missing ones are 0, extra ones dropped.
  void Fit_Options();
  // The option of model object i; 0 when the list is short of it.
  std::int64_t OptionAt(long i) const {
    return i >= 0 && i <= optionObjects.LastIndex() ? optionObjects[i] : 0;
  }

  // The model, in a frame whose x runs along the line from 0 and whose y runs
  // across it; one option per model object, at the same index: 1 stretched,
  // 2 repeated, 3 repeated and fitted, any other placed once.
  CheckedArray<Ref<Objet_Dessin>> listObjects;
  CheckedArray<std::int64_t> optionObjects;
  // The model length along the line; 0 or less draws nothing.
  double baseLength = 0;
  // The placed copies of the last layout; never copied or stored.
  CheckedArray<Ref<Objet_Dessin>> drawnObjects;
  // The model's extent across the line, and the extent it is drawn with;
  // negative until measured.
  double largModelCL = -1;
  double largDrawnCL = -1;
  // The model objects that reach farthest to either side, once measured.
  std::int64_t indObjMinY = 0;
  std::int64_t indObjMaxY = 0;
  // For a library entry: the number of the models folder's file it was read
  // from or last written to, -1 for none. The library's save knows by it
  // which file holds which model; an entry that replaces another (an edit)
  // takes it over. Never copied with the line.
  std::int64_t libraryFile = -1;

 private:
  bool tooManyCopies_ = false;
};
