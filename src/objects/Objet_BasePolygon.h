// Base of the point-list objects (polygons, splines, Bezier curves): every
// entry of LPointsX/LPointsY is a point, index 0 first. It holds the two
// arrow heads and the point-list forms of the base operations; no object of
// this class itself is ever made.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <array>
#include <vector>

#include "objects/Objet_Dessin.h"

class QPainterPath;

class Edit_Palette;
struct PaletteLabel;
class TArrow;
namespace Geometrie {
class OutlineSearch;
}

class Objet_BasePolygon : public Objet_Dessin {
 public:
  using Objet_Dessin::Dessine;
  using Objet_Dessin::Dessine_inPDF;
  ~Objet_BasePolygon() override;

  void AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd) override;
  void Affiche_Attributs() override;
  double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                         double dxOrigine, double dyOrigine, bool invertY) override;
  Geometrie::SnapResult Center_Near(double px, double py, double d2) override;
  bool Clic_On_Poignees(double x, double y, double tolerance) override;
  void Constructor(const Ref<Objet_Dessin>& source) override;
  void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const override;
  // How many vertex handles were drawn (of outlines of thousands of
  // vertices, one a pixel cell at most), for tests.
  inline static std::int64_t Vertex_Handles_Drawn = 0;
  bool Claims_Handle_Cells(double zoom) const override;
  void Claim_Handle_Cells(Graphics& g, std::int64_t dx, std::int64_t dy,
                          double zoom) const override;
  Geometrie::SnapResult Extremite_Near(double px, double py, double d2) override;
  void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) override;
  bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                          bool invertY, double unite) const override;
  double Longueur_Objet(double factor) override;
  void Min_Max() override;
  // The bounds after a point was appended, as Min_Max finds them: here by
  // Min_Max, from every point.
  virtual void Point_Appended() { Min_Max(); }
  void MirrorH(double x) override;
  void MirrorV(double y) override;
  void Modifie(double x, double y, const HandleDrag& drag = {}) override;
  void Modifie_Contraint(double x, double y, const HandleDrag& drag = {}) override;
  double Perimetre_Objet(double factor) override;
  void Rotate(double x, double y, double a) override;
  void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) override;
  double Surface_Objet(double factor) override;
  // Removes each point equal to its predecessor, working from the end down
  // to entry 2 (entries 0 and 1 are never compared).
  virtual void Test_Points();

  // Clipped to the outline through the points.
  void Update_FillStrokes() override;

  // The search over the edges of an outline of many thousand points, for
  // the questions near a point (hit tests, snaps): made at the first
  // question and kept, for the last few outlines asked about, while the
  // points are as they were (Min_Max lets it go). Of more than
  // OutlineSearch::kMostEdges points it is made by a job on the program's
  // pool, null until it is ready (a change to the points gives the job
  // up). Null for a shorter outline, one longer than
  // OutlineSearch::kMostAway, or one the search cannot answer for: the
  // caller walks the edges.
  const Geometrie::OutlineSearch* Search() const;
  // Lets the points go, the bounds staying, for a step that takes the
  // outline out of the drawing at once (an undo reading back what replaces
  // it). Take_Points_Of gives them back from an outline read from its
  // record: the same values, the shape as it was.
  void Release_Points();
  void Take_Points_Of(Objet_BasePolygon& read);

  // The points with each one equal to its predecessor in the source left out.
  static std::vector<QPointF> KeptPoints(DoubleView X, DoubleView Y);
  // An outline through kept points in the look of an object (its pen,
  // colours, fill, dash and, when asked, its fill strokes), without arrow
  // heads; false when fewer than two points. The shapes drawn through an
  // outline polygon (ovals, rounded rectangles) draw with it.
  static bool DrawPointOutline(Graphics& g, const Objet_Dessin& look,
                               const std::vector<QPointF>& kept, std::int64_t dx, std::int64_t dy,
                               double zoom, bool zoomWidth, bool withStrokes);
  // The same for an outline path already in pixels.
  static void DrawPathOutline(Graphics& g, const Objet_Dessin& look, const QPainterPath& path,
                              std::int64_t dx, std::int64_t dy, double zoom, bool zoomWidth,
                              bool withStrokes);
  // The same for an ellipse inscribed in a rectangle of pixels, with the
  // painter's own primitive (faster than a path of the same curves).
  static void DrawEllipseOutline(Graphics& g, const Objet_Dessin& look, const QRectF& box,
                                 std::int64_t dx, std::int64_t dy, double zoom, bool zoomWidth,
                                 bool withStrokes);
  static bool DrawPointOutlinePdf(Graphics& g, PdfDocument& pdf, const Objet_Dessin& look,
                                  const std::vector<QPointF>& kept, std::int64_t dx,
                                  std::int64_t dy, double zoom, bool zoomWidth, bool withStrokes);
  // Gives owner the fill strokes of its hatch or texture over the box given,
  // clipped to the outline through the points (none without either).
  static void Build_OutlineFillStrokes(Objet_Dessin& owner, double minx, double miny, double maxx,
                                       double maxy, const std::vector<QPointF>& outline);

  // No head in most point lists: one pointer each while empty.
  CompactRef<TArrow> FlecheD;  // arrow head at the first point, own record
  CompactRef<TArrow> FlecheF;  // arrow head at the last point, own record

 protected:
  // Min_Max's bounds after a point was appended, from the bounds before and
  // that point alone.
  void Widen_To_Last_Point();
  // Points the edit palette at the segment being edited, when it is open.
  static void SetSegmentEdit(std::int64_t s);
  // The drawing of an outline through the source lists: fill, fill strokes,
  // stroke, arrow heads. False when fewer than two points are kept.
  bool DrawOutline(Graphics& g, DoubleView X, DoubleView Y, std::int64_t dx, std::int64_t dy,
                   double zoom, bool zoomWidth) const;
  bool DrawOutlinePdf(Graphics& g, PdfDocument& pdf, DoubleView X, DoubleView Y, std::int64_t dx,
                      std::int64_t dy, double zoom, bool zoomWidth) const;
  // Stores edge i in the object's drawing when this object is its
  // perpendicular reference.
  void RecordEdge(std::int64_t i);
  // Measures over any point list.
  static double PathLength(DoubleView X, DoubleView Y);
  static double ClosedLength(DoubleView X, DoubleView Y);
  static double ShoelaceArea(DoubleView X, DoubleView Y);
  // Handle colour of the selection handles.
  QColor HandleColour() const;
  // Whether a handle display is suppressed by an object grabbed by the press.
  bool HandlesHidden() const;
  // The object's area in the edit palette, in the unit the drawing shows.
  static void ShowArea(Edit_Palette& P, double area, double factor, double unite,
                       std::int64_t decimals);
  // The measure rows (L, S, P) of a point list in the edit palette.
  static void ShowMeasureRows(Edit_Palette& P);
  // The numbers as lengths in their labels, the area, the direction in the
  // angle unit in its label, and the layer.
  void ShowNumbers(Edit_Palette& P, const std::vector<PaletteLabel*>& labels,
                   const std::vector<double>& numbers, double area, double direction,
                   PaletteLabel& directionLabel, double factor, double unite,
                   std::int64_t uniteAngle, std::int64_t decimals) const;
  // The scale to hand back to the window after a failed display.
  double UsableScale() const;

 private:
  // The shown segment's ends (x, y of its start, x, y of its end) the typed
  // values give; false when the palette shows no segment of this object.
  bool Typed_Segment(double coef, double factor, double dxOrigine, double dyOrigine, bool invertY,
                     double unite, std::array<double, 4>& ends) const;
};
