// Free stroke segments (kind 10): the computed hatch or texture strokes a
// filled shape caches in mObj_Texture, or a standalone object of a drawing.
// Stroke k runs from point 2k to point 2k + 1 of Tabx/Taby.
#pragma once

#include <QtGui/QPainterPath>
#include <array>

#include "objects/Objet_Dessin.h"

class Objet_Texture : public Objet_Dessin {
 public:
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_Texture_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  Objet_Texture() = default;

  // The base copy; from another texture also its strokes.
  void Constructor(const Ref<Objet_Dessin>& source) override;
  std::int64_t Return_type() const override { return 10; }
  QString Return_Name() override { return "Texture"; }
  // Undo record (Undo_Texture.cpp).
  void WriteUndo(Undo_Data& data) override;
  // Bounds of all stroke ends, which also become points 0 and 1.
  void Min_Max() override;
  // Shifts the strokes, the two corners and the bounds (not recomputed).
  void Deplace(double dx, double dy) override;
  void Rotate(double cx, double cy, double angle) override;
  void Scale(double sx, double sy, bool scaleTexts, bool scaleArrows) override;
  void MirrorH(double x) override;
  void MirrorV(double y) override;
  // Box test, then the distance to each stroke.
  bool Clic_On(double x, double y, double tolerance) override;
  void Affiche_Attributs() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  // Typed corners move the whole texture; an edited scale replaces Ech_Obj.
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;
  // All visible strokes in one path.
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const override;
  // Strokes end inside the bounds; only their pen reaches beyond.
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;

  CheckedArray<double> Tabx;
  CheckedArray<double> Taby;

 private:
  // The shifts of the four position rows, applied one after the other.
  std::array<double, 4> Typed_Shifts(double coef, double factor, double dxOrigine, double dyOrigine,
                                     bool invertY, double unite) const;
  // The path of the strokes visible on a surface of width × height pixels,
  // with a margin in drawing units, the surface translated by shift pixels;
  // empty when none is.
  QPainterPath VisibleStrokes(double width, double height, std::int64_t dx, std::int64_t dy,
                              double zoom, double margin, QPointF shift = {}) const;
};
