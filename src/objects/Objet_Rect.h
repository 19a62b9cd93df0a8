// The rectangle (kind 2): the box itself, drawn as an outline or filled,
// with its hatch or texture strokes. The marquee of the rectangle selection
// is one too.
#pragma once

#include "objects/Objet_4Poignees.h"

class Objet_Rect : public Objet_4Poignees {
 public:
  Objet_Rect() = default;
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_Rect_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  // Object (Objet_Rect.cpp).
  bool Clic_On(double x, double y, double tolerance) override;
  Geometrie::SnapResult Middle_Near(double px, double py, double d2) override;
  double Perimetre_Objet(double factor) override;
  std::int64_t Return_type() const override { return 2; }
  double Surface_Objet(double factor) override;
  QString Return_Name() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  // Undo record (Undo_Box.cpp).
  void WriteUndo(Undo_Data& data) override;

  // Drawing (Objet_Rect_Drawing.cpp).
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_PDF_File(PdfDocument* document, std::int64_t dx, std::int64_t dy) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
};
