// Circular or elliptic arc (kind 8), axes parallel to the drawing's, with an
// arrow head at each end. Point 0 is the centre; LPointsX(1) is the
// horizontal radius, LPointsY(2) the vertical radius, LPointsY(1) the start
// angle and LPointsX(2) the signed sweep, both in degrees, measured from +x
// towards +y. A new arc holds the two points of the base; its maker sizes
// the lists to three entries. Radii closer than 1e-5 are treated as a
// circle by the computations (is_Circle uses 1e-4).
#pragma once

#include <array>

#include "objects/Objet_Dessin.h"

class TLine;

class Objet_Arc : public Objet_Dessin {
 public:
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;

  // Record in the native document (Objet_Arc_Record.cpp).
  void Fichier_Texte2(QTextStream& stream) override;
  QString Return_As_String() override;

  // --- Geometry, measures and transforms (Objet_Arc.cpp) ---------------------
  void AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd) override;
  void Constructor(const Ref<Objet_Dessin>& source) override;
  bool is_Circle() override;
  double Longueur_Objet(double factor) override;
  // Folds the start angle and the sweep within ±360.01 and recomputes the
  // exact box (with the centre when filled or holding strokes).
  void Min_Max() override;
  // The centre hits too, even outside the arc's bounds.
  void Hit_Bounds(double& minx, double& miny, double& maxx, double& maxy) const override;
  void MirrorH(double x) override;
  void MirrorV(double y) override;
  double Perimetre_Objet(double factor) override;
  std::int64_t Return_type() const override { return 8; }
  QString Return_Name() override;
  // Turns the centre about (x, y) and adds the angle to the start angle;
  // the radii keep their directions.
  void Rotate(double x, double y, double a) override;
  void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) override;
  double Surface_Objet(double factor) override;
  // Undo record (Undo_Arc.cpp).
  void WriteUndo(Undo_Data& data) override;

  // --- Hit tests, snapping and reshaping (Objet_Arc_Handles.cpp) -------------
  Geometrie::SnapResult Center_Near(double px, double py, double d2) override;
  bool Clic_On(double x, double y, double tolerance) override;
  // Handles: 1 start, 2 end, 3 middle (in x_modif).
  bool Clic_On_Poignees(double x, double y, double tolerance) override;
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  // Shapes the arc while an arc tool creates it (tools 25, 26, 27) or while
  // one of its handles is dragged.
  void Modifie(double x, double y, const HandleDrag& drag = {}) override;
  // Modifie with the pointer held to the nearest constraint angle about the
  // pivot the gesture hands it (HandleDrag::Pivot_x, Pivot_y).
  void Modifie_Contraint(double x, double y, const HandleDrag& drag = {}) override;

  // --- Drawing (Objet_Arc_Draw.cpp) ---------------------------------------------
  // Fill, hatch or texture strokes, outline with arrow heads, then handles.
  void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
               bool zoomWidth) const override;
  float Draw_Overhang(double zoom, bool zoomWidth) const override;
  void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth) const override;
  void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const override;
  void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                 bool zoomWidth) const override;
  // The start (Pt1) and end (Pt2) points in pixels.
  virtual Ref<TLine> Extremite_Arc(std::int64_t dx, std::int64_t dy, double zoom) const;
  // Computes the hatch or texture strokes clipped to the sector into
  // mObj_Texture (none when fewer than two segments survive); built when
  // first needed, like every kind's strokes.
  virtual void Calcul_Texture();
  void Update_FillStrokes() override { Calcul_Texture(); }
  // Whether the hatch or texture leaves at least two strokes in the sector,
  // which makes the centre part of the bounds: known without building them.
  bool FillLeavesStrokes();
  // A new fill may change whether the bounds take in the centre: Min_Max
  // drops the strokes and fits the bounds.
  void Stale_FillStrokes() override { Min_Max(); }
  // The two arrow heads at the end points.
  void Draw_Arrow_Arc(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                      bool zoomWidth) const;

  // --- Palettes (Objet_Arc_Palettes.cpp) ---------------------------------------
  void Affiche_Attributs() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;

  // No head in most arcs: one pointer each while empty.
  CompactRef<TArrow> FlecheD;  // head at the start point, own record
  CompactRef<TArrow> FlecheF;  // head at the end point, own record
 private:
  // The bounds last fitted, as offsets from the centre, and the exact values
  // they were fitted from (radii, start and sweep): a big drawing's import
  // fits each arc again after moving it (sampling the curve each time), and
  // the same values give the same offsets. Only a centre whose coordinates
  // are finite numbers other than zero is kept apart from its fit; any other
  // arc samples each time.
  struct FittedBounds {
    std::uint64_t from[4] = {};
    double box[4] = {};
  };
  FittedBounds fitted_;
  // In the kind's bits: whether the fit takes in the centre (bits 0-1: 0
  // nothing kept, 1 without the centre, 2 with it) and the latch (bits 2-3:
  // 0 never set, 1 for 1, 2 for -1).
  unsigned FittedCentre() const { return kindBits_ & 3u; }
  void Set_FittedCentre(unsigned fitted) { kindBits_ = (kindBits_ & ~3u) | fitted; }

 public:
  // Direction latch of the end-handle drag: 0 never set, 1 or -1.
  std::int64_t Option1() const {
    const unsigned code = (kindBits_ >> 2) & 3u;
    return code == 1 ? 1 : code == 2 ? -1 : 0;
  }
  void Set_Option1(std::int64_t latch) {
    const unsigned code = latch > 0 ? 1u : latch < 0 ? 2u : 0u;
    kindBits_ = (kindBits_ & ~12u) | (code << 2);
  }

 private:
  // The centre, radii, start and sweep (x0, y0, rx, ry, A, S) the typed
  // values give.
  std::array<double, 6> Typed_Arc(double coef, double factor, double dxOrigine, double dyOrigine,
                                  bool invertY, double unite) const;
};
