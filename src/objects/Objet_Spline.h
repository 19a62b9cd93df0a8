// The spline (kind 9): its points are the points the curve passes through;
// LocalPointsX/Y hold the curve, computed by Min_Max (empty until then). All
// drawing, bounds, measures and hit tests work on the curve.
#pragma once

#include "objects/Objet_BasePolygon.h"

class Objet_Spline : public Objet_BasePolygon {
 public:
  using Objet_BasePolygon::Dessine;
  using Objet_BasePolygon::Dessine_inPDF;

  // Record in the native document (fileformat/Objet_Spline_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  bool Center_Near(double d2) override;
  bool Clic_On(double x, double y, double tolerance) override;
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  double Longueur_Objet(double factor) override;
  double Longueur_Segment(double factor, std::int64_t index) override;
  // The curve, then the bounds and fill strokes over it.
  void Min_Max() override;
  void Update_FillStrokes() override;
  double Perimetre_Objet(double factor) override;
  std::int64_t Return_type() const override { return 9; }
  double Surface_Objet(double factor) override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
  QString Return_Name() override;
  // Undo record (document/Undo_PointList.cpp).
  void WriteUndo(Undo_Data& data) override;
  // Recomputes the curve from the through-points (closed when the first and
  // last are equal and there are at least five).
  virtual void CalculSpline();
  // Shapes a four-point spline into an S-shaped leader towards (x, y).
  virtual void ModifieAttache(double x, double y);

  CheckedArray<double> LocalPointsX;
  CheckedArray<double> LocalPointsY;
};
