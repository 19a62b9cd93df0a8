// The oval (kind 3): the ellipse inscribed in the box, turned with it; a
// circle is an oval whose box is square. Its outline polygon, for hit tests,
// highlight, selection, crossings and PDF pages, is made when asked; the
// screen draws the ellipse itself.
#pragma once

#include <QtCore/QPointF>
#include <vector>

#include "objects/Objet_4Poignees.h"

class Objet_Polygon;

class Objet_Oval : public Objet_4Poignees {
 public:
  Objet_Oval() = default;
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_Oval_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  // Object (Objet_Oval.cpp).
  bool Clic_On(double x, double y, double tolerance) override;
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  bool is_Circle() override;
  bool is_In_Rect(const Ref<Objet_Dessin>& r) override;
  // The box's bounds, then a new outline and fill strokes.
  void Min_Max() override;
  // Clipped to the exact ellipse.
  void Update_FillStrokes() override;
  double Perimetre_Objet(double factor) override;
  std::int64_t Return_type() const override { return 3; }
  double Surface_Objet(double factor) override;
  QString Return_Name() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  // Undo record (Undo_Box.cpp).
  void WriteUndo(Undo_Data& data) override;

  // Drawing (Objet_Oval_Drawing.cpp).
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;

  // The outline polygon (step 0.03) of the box as Min_Max last turned it;
  // nil before the first Min_Max. It carries no hatch or texture, whose
  // strokes the oval draws itself, clipped to the exact ellipse.
  Ref<Objet_Polygon> Outline() const;

 private:
  // The kept points of the outline to draw.
  std::vector<QPointF> OutlinePoints() const;
  // The ellipse through the turned box's corners, on g; false when the box
  // is too small on screen for it, or has no corners yet.
  bool DrawEllipse(Graphics& g, std::int64_t dx, std::int64_t dy, double zoom,
                   bool zoomWidth) const;
};
