// The rounded rectangle (kind 4): the box with each corner replaced by a
// quarter ellipse of diameters Diam1 (along the box's own x) and Diam2 (along
// its own y). Its outline polygon, for hit tests, highlight, selection,
// crossings, fill strokes and PDF pages, is made when asked; the screen draws
// the rounded box itself. A fifth handle at the centre of the arc of corner 0 (x_modif =
// y_modif = 2) sets the diameters.
#pragma once

#include <QtCore/QPointF>
#include <vector>

#include "objects/Objet_4Poignees.h"

class Objet_Polygon;

class Objet_RRect : public Objet_4Poignees {
 public:
  Objet_RRect() = default;
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_RRect_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  // Object (Objet_RRect.cpp).
  void Constructor(const Ref<Objet_Dessin>& source) override;
  Geometrie::SnapResult Center_Near(double px, double py, double d2) override;
  bool Clic_On(double x, double y, double tolerance) override;
  bool Clic_On_Poignees(double x, double y, double tolerance) override;
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  bool is_In_Rect(const Ref<Objet_Dessin>& r) override;
  Geometrie::SnapResult Middle_Near(double px, double py, double d2) override;
  // The box's bounds, then the fill strokes.
  void Min_Max() override;
  // Clipped to the outline polygon.
  void Update_FillStrokes() override;
  double Perimetre_Objet(double factor) override;
  std::int64_t Return_type() const override { return 4; }
  void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) override;
  double Surface_Objet(double factor) override;
  QString Return_Name() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  // Undo record (Undo_Box.cpp).
  void WriteUndo(Undo_Data& data) override;

  // Drawing (Objet_RRect_Drawing.cpp).
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;

  // The outline polygon of the box as Min_Max last turned it, with the
  // diameters limited to the box's sides for the outline only; nil before the
  // first Min_Max. It carries no hatch or texture, whose strokes the rounded
  // rectangle draws itself, clipped to it.
  Ref<Objet_Polygon> Outline() const;

  // The circle of the rounded corner whose arc passes within tolerance of
  // (x, y), when that corner is a quarter circle as drawn: its centre and
  // radius. False elsewhere, and for corners of two diameters.
  bool Corner_Circle_Near(double x, double y, double tolerance, QPointF& centre,
                          double& radius) const;

  double Diam1 = 0;
  double Diam2 = 0;

 private:
  // The diameters the outline takes: the stored ones limited to the box.
  double OutlineDiam1() const;
  double OutlineDiam2() const;
  // The rounded box through the turned box's corners, on g; false when the
  // box is too small on screen for it, or has no corners yet.
  bool DrawRoundedBox(Graphics& g, std::int64_t dx, std::int64_t dy, double zoom,
                      bool zoomWidth) const;
  // Centre k (0 to 3) of the arc of corner k, from the stored diameters.
  QPointF ArcCentre(long k) const;
  // The kept points of the outline to draw.
  std::vector<QPointF> OutlinePoints() const;
};
