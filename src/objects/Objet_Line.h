// The straight segment between two points (kind 1): points 0 and 1 are its
// start and its end, each with an optional arrow head of its own.
#pragma once

#include <array>

#include "core/TArrow.h"
#include "objects/Objet_Dessin.h"

class Objet_Line : public Objet_Dessin {
 public:
  Objet_Line() = default;
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_Line_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  // Object (Objet_Line.cpp).
  void Constructor(const Ref<Objet_Dessin>& source) override;
  // Stores copies of the arrow head for the flagged ends; nil or kind 0 removes.
  void AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd) override;
  Geometrie::SnapResult Center_Near(double px, double py, double d2) override;
  bool Clic_On(double x, double y, double tolerance) override;
  bool Clic_On_Poignees(double x, double y, double tolerance) override;
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  double Longueur_Objet(double factor) override;
  Geometrie::SnapResult Middle_Near(double px, double py, double d2) override;
  std::int64_t Return_type() const override { return 1; }
  void Rotate(double x, double y, double a) override;
  void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) override;
  QString Return_Name() override;
  // Undo record (Undo_Line.cpp).
  void WriteUndo(Undo_Data& data) override;

  // Drawing (Objet_Line_Drawing.cpp).
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  void Dessine_PDF_File(PdfDocument* document, std::int64_t dx, std::int64_t dy) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;

  // Whether the ends are apart (arrow heads need a direction).
  bool HasLength() const;

  // Handle drag (Objet_Line_Drag.cpp).
  void Modifie(double x, double y, const HandleDrag& drag = {}) override;
  void Modifie_Contraint(double x, double y, const HandleDrag& drag = {}) override;

  // Edit palette (Objet_Line_EditPalette.cpp).
  void Affiche_Attributs() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;

  // No head in most lines: one pointer each while empty.
  CompactRef<TArrow> FlecheD;  // arrow head at the start (end 0)
  CompactRef<TArrow> FlecheF;  // arrow head at the end (end 1)

 protected:
  // The ends (x1, y1, x2, y2) the typed values give; false when one of them
  // would not be a finite number.
  bool Typed_Ends(double coef, double factor, double dxOrigine, double dyOrigine, bool invertY,
                  double unite, std::array<double, 4>& ends) const;
};
