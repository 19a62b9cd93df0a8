// The Bezier curve (kind 14): a chain of cubic segments. mPtsX/mPtsY hold
// the control points in triples per anchor (incoming handle, anchor,
// outgoing handle; anchors at 1, 4, 7, ...); LPointsX/LPointsY hold the
// curve sampled 30 times per segment, on which it draws, bounds and measures
// as a polygon.
#pragma once

#include <array>

#include "geometry/Point.h"
#include "objects/Objet_Polygon.h"

class Objet_Bezier : public Objet_Polygon {
 public:
  using Objet_Polygon::Dessine;
  using Objet_Polygon::Dessine_inPDF;

  // Record in the native document (Objet_Bezier_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  bool Clic_On(double x, double y, double tolerance) override;
  bool Clic_On_Poignees(double x, double y, double tolerance) override;
  void Constructor(const Ref<Objet_Dessin>& source) override;
  void Deplace(double dx, double dy) override;
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  // Its curve runs beyond the bounds of its points.
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const override;
  // A curve's own handles, never one a vertex: it claims no cells.
  bool Claims_Handle_Cells(double) const override { return false; }
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;
  Geometrie::SnapResult Middle_Near(double px, double py, double d2) override;
  void MirrorH(double x) override;
  void MirrorV(double y) override;
  void Modifie(double x, double y, const HandleDrag& drag = {}) override;
  void Modifie_Contraint(double x, double y, const HandleDrag& drag = {}) override;
  std::int64_t Return_type() const override { return 14; }
  void Rotate(double x, double y, double a) override;
  void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) override;
  QString Return_Name() override;
  // Undo record: the control points (Undo_PointList.cpp).
  void WriteUndo(Undo_Data& data) override;

  // Appends a copy of the last anchor triple and grabs the new anchor.
  virtual void AddPoint();
  // Replaces the control points (already in the triple layout).
  virtual void Affecte_mPtsXY(const CheckedArray<Point>& points);
  // Samples every segment.
  virtual void CalculCubicBezier();
  // Samples the segments that the control-point range first..last touches.
  virtual void CalculCubicBezier(std::int64_t first, std::int64_t last);
  // The first three anchors from the tool's first two points.
  virtual void CreateFirstPoints(DoubleView xs, DoubleView ys);
  // Removes interior anchors equal to a neighbouring anchor, then samples
  // the whole curve and recomputes the bounds.
  virtual void Test_Points_Bezier();

  CheckedArray<double> mPtsX;
  CheckedArray<double> mPtsY;

 private:
  // The shown anchor and its two control points (x, y of the incoming one,
  // the anchor, the outgoing one) the typed values give.
  std::array<double, 6> Typed_Anchor(double coef, double factor, double dxOrigine, double dyOrigine,
                                     bool invertY, double unite) const;
  // Index of the anchor that control point i belongs to.
  static std::int64_t AnchorOf(std::int64_t i);
  static bool IsAnchor(std::int64_t i) { return AnchorOf(i) == i; }
  // Test_Points_Bezier's removal, on lists of the same length.
  void Drop_Coincident_Anchors();
};
