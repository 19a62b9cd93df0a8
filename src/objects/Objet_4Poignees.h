// The rotatable box with four handles, base of rectangles, rounded
// rectangles, ovals, texts and pictures: points 0 and 1 are two opposite
// corners of the unrotated box, turned by `angle` degrees about its centre.
// Corner k (LocalPointsX/Y) is the centre plus (-+hw, -+hh) turned: 0 top
// left, 1 top right, 2 bottom right, 3 bottom left in the box's own frame.
//
// The grabbed handle: with angle 0, x_modif and y_modif index the X and the
// Y of the grabbed corner in LPointsX/LPointsY; with any other angle (360
// included) x_modif is the corner number and y_modif is -1; both 2 is the
// rounded-corner handle of a rounded rectangle.
#pragma once

#include "objects/Objet_Dessin.h"
#include "platform/SmallDoubleArray.h"

class Objet_4Poignees : public Objet_Dessin {
 public:
  Objet_4Poignees() = default;
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Box (Objet_4Poignees.cpp).
  void Constructor(const Ref<Objet_Dessin>& source) override;
  bool Clic_On_Poignees(double x, double y, double tolerance) override;
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  // Orders the corners, rebuilds the turned corners and the bounds, and
  // folds the angle into -360..360.
  void Min_Max() override;
  // Clipped to the rectangle.
  void Update_FillStrokes() override;
  void MirrorH(double x) override;
  void MirrorV(double y) override;
  void Rotate(double x, double y, double a) override;

  // Handles and highlight (Objet_4Poignees_Handles.cpp).
  void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;

  // Handle drag (Objet_4Poignees_Drag.cpp).
  void Modifie(double x, double y, const HandleDrag& drag = {}) override;
  void Modifie_Contraint(double x, double y, const HandleDrag& drag = {}) override;

  // Edit palette (Objet_4Poignees_EditPalette.cpp).
  void Affiche_Attributs() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;

  // Operations the box adds to the table.
  virtual void ACFond(std::int64_t n) { CFond = n; }
  virtual void ACLine(std::int64_t n) { CLine = n; }
  // Rebuilds LocalPointsX/Y: the four turned corners and corner 0 again.
  virtual void Calcul_Sommets();

  double angle = 0;
  // Kept inside the object: a drawing holds tens of thousands of boxes.
  SmallDoubleArray<5> LocalPointsX;
  SmallDoubleArray<5> LocalPointsY;

 protected:
  // What the typed values make of the box: its two defining corners, its
  // angle and, for a rounded rectangle, its corner diameters.
  struct TypedBox {
    double X0, Y0, X1, Y1, angle, diam1, diam2;
    // Every corner, turned or not, and the corner diameters within reach.
    bool InReach() const;
  };
  TypedBox Typed_Box(double coef, double factor, double dxOrigine, double dyOrigine, bool invertY,
                     double unite) const;
  // The box's corners, turned corners and bounds, with its angle folded:
  // Min_Max without the fill strokes, for the kinds that add an outline.
  void Min_Max_Box();
  // Min_Max_Box's first step: the angle made finite and corner 0 given the
  // smaller coordinates, for a kind that reshapes the box before its bounds.
  void Order_Corners();
  // The fill strokes of a closed box shape (Objet_4Poignees_FillStrokes.cpp):
  // the hatch or texture over the bounds, clipped to the rectangle or to the
  // inscribed ellipse.
  void Build_BoxFillStrokes(bool ovalClip);
};
