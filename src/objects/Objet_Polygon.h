// The polygon or polyline (kind 7): its points are its vertices, closed when
// the last repeats the first. The conversions of other kinds return one.
#pragma once

#include "objects/Objet_BasePolygon.h"

class Objet_Polygon : public Objet_BasePolygon {
 public:
  Objet_Polygon() = default;
  // The same as Make<Objet_Polygon>(source), for code that builds a plain
  // polygon from a source in one step.
  explicit Objet_Polygon(const Ref<Objet_Dessin>& source) { Objet_Polygon::Constructor(source); }

  using Objet_BasePolygon::Dessine;
  using Objet_BasePolygon::Dessine_inPDF;

  // Record in the native document (Objet_Polygon_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  bool Clic_On(double x, double y, double tolerance) override;
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  double Longueur_Segment(double factor, std::int64_t index) override;
  Geometrie::SnapResult Middle_Near(double px, double py, double d2) override;
  std::int64_t Return_type() const override { return 7; }
  // Its bounds are its points': the point appended widens them, so that a
  // polygon made point by point costs each point once.
  void Point_Appended() override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
  QString Return_Name() override;
  // Undo record (Undo_PointList.cpp).
  void WriteUndo(Undo_Data& data) override;
  // Direction of segment i (from point i-1 to point i), radians.
  virtual double Angle_Segment(std::int64_t index);
  // The outline runs clockwise on screen, judged from three sampled vertices
  // about the centre of the bounds; three entries or fewer count as clockwise.
  virtual bool ClockWise();

  bool fl_isRegular() const { return (kindBits_ & 1u) != 0; }
  void Set_fl_isRegular(bool regular) { kindBits_ = regular ? 1u : 0u; }
};
