// The spline (kind 9): its points are the points the curve passes through;
// LocalPointsX/Y() give the curve (empty before the first Min_Max). All
// drawing, bounds, measures and hit tests work on the curve. Min_Max finds
// the bounds from the curve without keeping it; the curve is kept once
// asked for, until the next Min_Max, so that a drawing of many splines
// opens and moves without holding every curve.
#pragma once

#include "objects/Objet_BasePolygon.h"

class Objet_Spline : public Objet_BasePolygon {
 public:
  using Objet_BasePolygon::Dessine;
  using Objet_BasePolygon::Dessine_inPDF;

  // Record in the native document (Objet_Spline_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  Geometrie::SnapResult Center_Near(double px, double py, double d2) override;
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
  // Undo record (Undo_PointList.cpp).
  void WriteUndo(Undo_Data& data) override;
  // Recomputes the curve from the through-points (closed when the first and
  // last are equal and there are at least five) and keeps it.
  virtual void CalculSpline();
  // Shapes a four-point spline into an S-shaped leader towards (x, y).
  virtual void ModifieAttache(double x, double y);

  // The curve, computed when first asked for after a Min_Max.
  const CheckedArray<double>& LocalPointsX() const {
    KeepCurve();
    return curveX_;
  }
  const CheckedArray<double>& LocalPointsY() const {
    KeepCurve();
    return curveY_;
  }
  // Takes the curve as given, until the next Min_Max.
  void SetCurve(DoubleView x, DoubleView y);

 private:
  // Samples and thins the curve through the points given into scratch of
  // the thread (splineSampledX/Y in the curve's file); false when it failed
  // (reported).
  static bool SampleCurve(DoubleView PX, DoubleView PY);
  void KeepCurve() const {
    if (curveDropped_) ComputeDroppedCurve();
  }
  // Computes the dropped curve, of the points it was dropped for.
  void ComputeDroppedCurve() const;
  // The curve (mutable: a cache of the shape, computed when asked for).
  mutable CheckedArray<double> curveX_;
  mutable CheckedArray<double> curveY_;
  // The through-points the last Min_Max computed the curve of: the curve
  // kept is theirs, as if it had been kept then.
  CheckedArray<double> curveOfX_;
  CheckedArray<double> curveOfY_;
  // The curve was dropped by a Min_Max and is computed when asked for.
  mutable bool curveDropped_ = false;
};
