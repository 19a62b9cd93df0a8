// Base class of every drawing object: the defining points, the bounding box
// and the attributes that all kinds share, and the 59 virtual operations
// every kind inherits or overrides. Everything outside the objects holds
// them as Ref<Objet_Dessin> and reaches the kind through these operations.
//
// How a kind is written (read this before deriving):
//
// * Making an object. `Constructor(source)` calls virtual operations, so it
//   cannot be a C++ constructor's body. Every object is made with
//       Ref<Objet_Arc> a = Objet_Dessin::Make<Objet_Arc>(source);   // or nullptr
//   which allocates (the C++ constructors only set field defaults) and then
//   calls the virtual `Constructor`. A kind overrides
//       void Constructor(const Ref<Objet_Dessin>& source) override;
//   calls its parent's `Constructor(source)` first, then copies its own
//   fields, under Guarded("<Kind>:Constructor", ...). Kinds keep a public
//   default C++ constructor (Ref<T>::make() must work) and take no source in
//   it. `Make` with nullptr leaves the defaults, like `Constructor(nil)`.
//
// * Overload hiding. `Dessine`, `Dessine_inPDF` and `Affecte_Hatch` have two
//   forms each. A kind that overrides one form hides the other forms in its
//   own scope, so every kind that overrides `Dessine` or `Dessine_inPDF`
//   writes, in its public section:
//       using Objet_Dessin::Dessine;
//       using Objet_Dessin::Dessine_inPDF;
//   (and `using Objet_Dessin::Affecte_Hatch;` should one ever override an
//   assignment). Calls through a Ref<Objet_Dessin> are unaffected; calls
//   through a Ref<Kind> need the using-declarations.
//
// * Surfaces. Screen drawing takes a Graphics* (the canvas, a Picture's
//   surface, the printer); PDF drawing takes the page surface (a Graphics*,
//   in practice the document's PdfPageGraphics) and the PdfDocument*. Either
//   may be null: a kind then draws nothing.
//
// * Failures. Operations the base guards report under "Objet_Dessin:<name>";
//   a kind's override reports under "<Kind>:<name>".
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/SnapResult.h"
#include "objects/HandleDrag.h"
#include "platform/CompactArray.h"
#include "platform/CompactString.h"
#include "platform/ObjectSlabs.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"

class Graphics;
class PdfDocument;
class QTextStream;
class Objet_Texture;
class TArrow;
class THachure;
class TLine;
class TPointille;
class TTexture;
class Undo_Data;
class ObjectDocument;
class WDessin;

class Objet_Dessin : public std::enable_shared_from_this<Objet_Dessin> {
 public:
  // --- Making and copying ---------------------------------------------------
  // Field defaults only; use Make<T>(source) to create an object.
  Objet_Dessin() = default;
  virtual ~Objet_Dessin();
  Objet_Dessin(const Objet_Dessin&) = delete;
  Objet_Dessin& operator=(const Objet_Dessin&) = delete;

  // Allocates a T with its defaults and runs its virtual Constructor(source).
  template <class T>
  static Ref<T> Make(const Ref<Objet_Dessin>& source = nullptr) {
    return Made(Ref<T>::make(), source);
  }
  // The same, its memory taken from slabs (many objects made together by
  // one thread).
  template <class T>
  static Ref<T> Make_In(ObjectSlabs& slabs, const Ref<Objet_Dessin>& source = nullptr) {
    const ObjectSlabs::Using use(slabs);
    return Made(Ref<T>(std::allocate_shared<T>(SlabAllocator<T>())), source);
  }

  template <class T>
  static Ref<T> Made(Ref<T> object, const Ref<Objet_Dessin>& source) {
    object->Constructor(source);
    // The copy's own shape is complete only now.
    if (source && (object->mType_Hatch() || object->mType_Texture())) object->Stale_FillStrokes();
    return object;
  }

  // This object as a shared reference (it must be held by one already).
  Ref<Objet_Dessin> Self() { return Ref<Objet_Dessin>(shared_from_this()); }
  // The same for a drawing routine, which hands itself only to routines that
  // read it (arrow directions, working copies).
  Ref<Objet_Dessin> Self() const {
    return Ref<Objet_Dessin>(std::const_pointer_cast<Objet_Dessin>(shared_from_this()));
  }

  // --- The 59 virtual operations, in the order of the method table ---------
  // Arrow heads: the kinds with heads take a copy for the flagged ends.
  virtual void AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd);
  // Shows the shared attributes in the attribute palette and leaves
  // Module1::fl_AfficheAttributs set: each kind's override calls this first
  // and clears the flag on every way out (EndAttributeDisplay below).
  virtual void Affiche_Attributs();
  // Shows the object's numbers in the edit palette; answers the scale the
  // window makes its own (the base answers 0 and shows nothing).
  virtual double Affiche_Donnees(double unite, std::int64_t uniteAngle, std::int64_t decimals,
                                 double dxOrigine, double dyOrigine, bool invertY);
  virtual void AFont(const QString& fontName);
  virtual void AlignBottom(double y);
  virtual void AlignHcenter(double x);
  virtual void AlignLeft(double x);
  virtual void AlignRight(double x);
  virtual void AlignTop(double y);
  virtual void AlignVcenter(double y);
  virtual void AOption1(std::int64_t option);
  virtual void AOption2(std::int64_t option);
  // Sets (dashed true) or clears the dash pattern; texts and pictures stay solid.
  virtual void APointille(bool dashed, const std::vector<double>& values);
  // Snap tests measure from the position (px, py), take the first candidate
  // point in their own order within the square d2 of the snap radius, and
  // answer it with its distance.
  virtual Geometrie::SnapResult Center_Near(double px, double py, double d2);
  virtual bool Clic_On(double x, double y, double tolerance);
  virtual bool Clic_OnText(double x, double y);
  virtual bool Clic_On_Poignees(double x, double y, double tolerance);
  // Copy of the source's shared fields; nil leaves the defaults.
  virtual void Constructor(const Ref<Objet_Dessin>& source);
  virtual void Deplace(double dx, double dy);
  // Screen drawing: pixel = (coordinate + offset) × zoom (see Objet_Dessin_Draw.cpp).
  // Drawing never changes the object: what it draws from (bounds, outline,
  // fill strokes, text layout) is brought up to date by the edits.
  virtual void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                       bool zoomWidth) const;
  // The handles, whether or not the object is selected (the live marquee
  // draws those of its candidates).
  virtual void Dessine_Poignees(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom) const;
  // A selection drawn together on a surface shares its Handle_Cells: each
  // object whose handles go one a pixel cell (a selected outline of
  // thousands of vertices) claims the cells its handles take, asked in the
  // reverse of the drawing order before any is drawn, so that the objects
  // drawn before it leave out the handles it covers. The base claims none.
  virtual bool Claims_Handle_Cells(double zoom) const;
  virtual void Claim_Handle_Cells(Graphics& g, std::int64_t dx, std::int64_t dy,
                                  double zoom) const;
  // The area of g whose pixel cells hold such handles: what can be seen,
  // widened by a handle's reach.
  static QRectF Handles_Area(const Graphics& g);
  virtual Geometrie::SnapResult Extremite_Near(double px, double py, double d2);
  // The object's record in the native document.
  virtual void Fichier_Texte2(QTextStream& stream);
  virtual void Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                         bool zoomWidth) const;
  // The translucent highlight band along a polyline (drawing coordinates).
  virtual void Highlight_Polygon(Graphics* g, const std::vector<QPointF>& points, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool zoomWidth,
                                 double lineWidth) const;
  // The same along the points of coordinate lists, their repeated points
  // left out as Objet_BasePolygon::KeptPoints leaves them, read where they
  // lie rather than copied.
  void Highlight_Points(Graphics* g, DoubleView X, DoubleView Y, std::int64_t dx, std::int64_t dy,
                        double zoom, bool zoomWidth, double lineWidth) const;
  virtual bool is_Circle();
  // Both corners of the bounding box lie in the rectangle object r.
  virtual bool is_In_Rect(const Ref<Objet_Dessin>& r);
  // The most recently added group level, -1 when none.
  virtual std::int64_t LastGroupNumber() const;
  // Reads the edit palette's typed values back into the object.
  virtual void Lit_Data_EditPalet(double coef, double factor, double dxOrigine, double dyOrigine,
                                  bool invertY, double unite);
  // Whether the typed values, read as Lit_Data_EditPalet reads them, keep
  // every point, length and size within Geometrie::MaxCoordinate; changes
  // nothing. The base reads nothing and so always answers yes.
  virtual bool Typed_Within_Reach(double coef, double factor, double dxOrigine, double dyOrigine,
                                  bool invertY, double unite) const;
  // Measures: lengths times the factor, areas times its square; -1 = none.
  virtual double Longueur_Objet(double factor);
  virtual double Longueur_Segment(double factor, std::int64_t index);
  virtual Geometrie::SnapResult Middle_Near(double px, double py, double d2);
  // Recomputes the bounding box (the base: from the first two points).
  virtual void Min_Max();
  // Widens the bounding box to every point a hit test can answer true for
  // (most kinds hit only within it).
  virtual void Hit_Bounds(double& minx, double& miny, double& maxx, double& maxy) const;
  virtual void MirrorH(double x);
  virtual void MirrorV(double y);
  // Handle drag: the pointer's new position (free, or constrained), with
  // what the gesture tells of it.
  virtual void Modifie(double x, double y, const HandleDrag& drag = {});
  virtual void Modifie_Contraint(double x, double y, const HandleDrag& drag = {});
  // Whether the bounding box meets the visible rectangle (drawing units).
  virtual bool ObjetADessiner(double left, double top, double right, double bottom) const;
  virtual double Perimetre_Objet(double factor);
  // The dash pattern is long enough, times the scale, to be a PDF dash.
  virtual bool Pointille_PS_Valide(double scale) const;
  // Kind code (the base answers 0).
  virtual std::int64_t Return_type() const;
  // Turns the object about (x, y) by a radians.
  virtual void Rotate(double x, double y, double a);
  virtual void Scale(double fx, double fy, bool scaleTexts, bool scaleArrows);
  virtual double Surface_Objet(double factor);
  virtual bool Taille_Nulle();
  virtual bool Test_PtInObjet(double x, double y, double tolerance);

  // The candidate (x, y) as a snap from (px, py) when its squared distance
  // is within d2.
  static Geometrie::SnapResult SnapTo(double px, double py, double x, double y, double d2);
  // Hooks that no kind overrides; they draw nothing.
  virtual void Draw_Polygon(Graphics* g, const std::vector<QPointF>& points, std::int64_t a,
                            std::int64_t b, double c, double d, bool e) const;
  // Draws through the five-argument Dessine with a substitute line colour
  // and both opacities replaced, asked of the surface for this drawing only.
  virtual void Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom, bool zoomWidth,
                       std::int64_t colour, const QString& hexColour, std::int64_t opacity) const;
  // Hatch from its six values (Angle1, Space1, Space2, Angle2, Space3,
  // Space4) and the hatch line width.
  virtual void Affecte_Hatch(double angle1, double space1, double space2, double angle2,
                             double space3, double space4, double width);
  // The very texture record given (shared), its scale and line width.
  virtual void Affecte_Texture(const Ref<TTexture>& texture, double scale, double width);
  // Hatch copied out of a record (nil raises a nil-object failure).
  virtual void Affecte_Hatch(const Ref<THachure>& hatch, double width);
  virtual void Draw_Line(Graphics* g, double x1, double y1, double x2, double y2, double a,
                         double b, bool c) const;
  // Sets the PDF graphics state from the attributes; draws nothing.
  virtual void Dessine_PDF_File(PdfDocument* document, std::int64_t dx, std::int64_t dy) const;
  // Substitute-colour form of the PDF drawing, as the eight-argument Dessine.
  virtual void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                             double zoom, bool zoomWidth, std::int64_t colour,
                             const QString& hexColour, std::int64_t opacity) const;
  // PDF drawing of the kind (the base draws nothing).
  virtual void Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx, std::int64_t dy,
                             double zoom, bool zoomWidth) const;
  // The dash values divided by the unit (the pen width in drawing units).
  virtual std::vector<double> Affecte_gLineDash(double unit) const;
  // Localized kind name (the base: empty).
  virtual QString Return_Name();
  // Appends the base record (groups, layer, lock, colour texts, fill) to
  // the snapshot; every kind's writer calls it last.
  virtual void WriteUndo(Undo_Data& data);
  virtual QString Return_As_String();

  // --- Helpers shared by the kinds (not in the method table) ----------------
  // A kind's Affiche_Attributs is written as
  //   void Objet_Arc::Affiche_Attributs() {
  //     ShowAttributes("Objet_Arc:Affiche_Attributs", [&] { ...own part... });
  //   }
  // It runs the base display, then the kind's part, under Guarded(origin),
  // and clears Module1::fl_AfficheAttributs on every way out: a display
  // that fails part-way must not leave the palette deaf to later changes.
  void ShowAttributes(const char* origin, const std::function<void()>& ownPart);
  // Clears Module1::fl_AfficheAttributs (what ShowAttributes ends with).
  static void EndAttributeDisplay();
  // The dash-pattern block of an undo record: true and the pattern's line
  // when dashed (a dashed object without its pattern is a nil-object
  // failure), else false alone. Undo_Data::Lit_Pointille reads it back.
  void WriteUndo_Pointille(Undo_Data& data);
  // The base record's part before its fill: groups, layer, lock and the
  // colour texts.
  void WriteUndo_Common(Undo_Data& data);
  // Pen width in pixels of the screen convention: Ep_Trait (times the zoom
  // when widths follow it), at least 1.
  double PenWidth(double zoom, bool zoomWidth) const;
  // The same for a pen of the given width (a hatch's strokes take ep_Hatch).
  static double PenWidthOf(double width, double zoom, bool zoomWidth);
  // Pixels beyond its bounds the object may draw at the zoom, for redrawing
  // only part of a picture; negative when that is not known (the base:
  // texts, arrow heads, curves through control points).
  virtual float Draw_Overhang(double zoom, bool zoomWidth) const;
  // What an object drawing only its outline and fill strokes reaches.
  float PenOverhang(double zoom, bool zoomWidth) const;
  // The same with room for the arrow heads at its ends (nil for none).
  float HeadsOverhang(const Ref<TArrow>& start, const Ref<TArrow>& end, double zoom,
                      bool zoomWidth) const;
  // Pixel of a drawing point: (coordinate + offset) × zoom.
  static QPointF Pixel(double x, double y, std::int64_t dx, std::int64_t dy, double zoom);
  // Puts the screen line state on g: line colour, pen width and, when
  // dashed, the dash array (cleared again by EndStroke).
  void BeginStroke(Graphics& g, double zoom, bool zoomWidth) const;
  static void EndStroke(Graphics& g);
  // The colours the object draws with on g: its own, or the line colour and
  // opacities the surface substitutes for them.
  struct DrawColours {
    std::int64_t CLine;
    QString hexColorLine;
    std::int64_t TrLine;
    std::int64_t TrFond;
  };
  DrawColours ColoursOn(const Graphics& g) const;
  QColor LineColorOn(const Graphics& g) const;
  QColor FillColorOn(const Graphics& g) const;
  // Draws the fill strokes (mObj_Texture), when there are any, in the
  // object's line colour and opacity on g.
  void Dessine_FillStrokes(Graphics& g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool zoomWidth) const;
  void Dessine_FillStrokes_inPDF(Graphics& g, PdfDocument& document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool zoomWidth) const;
  // Rebuilds the fill strokes from the hatch or texture for the object's
  // present shape (none without either), at once.
  virtual void Update_FillStrokes();
  // The fill strokes for the present shape: built on first need (drawing,
  // hit tests, conversions) rather than with every new shape, so that a
  // drawing of many hatched objects opens without computing them all.
  const Ref<Objet_Texture>& FillStrokes() const;
  // The edits that change the strokes call it (Min_Max, the hatch and
  // texture assignments and every copy): the strokes are dropped and built
  // again when next needed. Kinds whose bounds depend on the strokes build
  // them at once.
  virtual void Stale_FillStrokes() {
    Set_mObj_Texture(nullptr);
    fillStrokesStale_ = true;
  }
  // What every kind's Min_Max ends with: Stale_FillStrokes, unless the
  // shape is only moved as a whole (Min_Max_Moved), which carries the
  // strokes along instead.
  void Refresh_FillStrokes() {
    if (!movingStrokes_) Stale_FillStrokes();
  }
  bool FillStrokesMoving() const { return movingStrokes_; }
  // Min_Max after the whole shape moved by (dx, dy).
  void Min_Max_Moved(double dx, double dy);

  // --- The drawing the object belongs to -------------------------------------
  // A non-owning reference, given when the object enters a drawing's list
  // (WDessin::Adopt_Object) and not passed on to copies; empty for an object
  // in no drawing (a working copy, the clipboard). The object's settings,
  // handles and tool state come from it, never from the front window.
  std::shared_ptr<ObjectDocument> Document() const;
  void SetDocument(const std::weak_ptr<ObjectDocument>& document);
  // Tells the drawing that the object's bounds change: every recomputation
  // of the bounds begins with it.
  void Bounds_Changed() const;
  // The tag of the run of undo records the object's record was last
  // written in (0 for none), which the drawing's history gives and reads.
  std::uint32_t Undo_Run() const { return undoRun_; }
  void Set_Undo_Run(std::uint32_t run) const { undoRun_ = run; }

  // --- Colours and pen -------------------------------------------------------
  std::int64_t CFond = 7;  // fill colour index; negative: hexColorBack
  std::int64_t CLine = 7;  // line colour index; negative: hexColorLine
  double Ech_Obj = 1;      // the drawing scale n of 1:n the object carries
  double Ep_Trait = 1;     // line width
  // Empty in most objects: a pointer each rather than a QString each.
  CompactString hexColorBack;
  CompactString hexColorLine;

  // --- State flags -------------------------------------------------------------
  // One bit each, sharing a word with the drawing's number and the undo tag
  // below: a big drawing holds millions of objects.
  bool isGrouped : 1 = false;
  bool isLocked : 1 = false;
  bool isModif : 1 = false;  // a handle is being dragged
  bool isPointille : 1 = false;
  bool isRempli : 1 = false;
  bool isSelected : 1 = false;

 private:
  bool movingStrokes_ : 1 = false;
  // The strokes wait to be built for the present shape (FillStrokes).
  mutable bool fillStrokesStale_ : 1 = false;

 protected:
  // Bits a kind keeps small values of its own in (a polygon's mark, an arc's
  // latch and fit), so that they take no word of their own.
  std::uint32_t kindBits_ : 5 = 0;

 private:
  // The drawing the object belongs to, as its number in a table of the
  // drawings objects belong to (0: none), rather than a weak pointer's
  // sixteen bytes.
  std::uint32_t documentSlot_ : 19 = 0;
  mutable std::uint32_t undoRun_ = 0;

 public:
  // Where the flags lie, for a pass over many objects that asks for them
  // ahead (a bit has no address).
  const void* FlagsLine() const { return &undoRun_; }

  // --- Points and bounding box ----------------------------------------------
  // Two values kept inside the object, as many objects have (a line's ends,
  // a box's corners, a text's place): the heap only holds longer lists.
  using Points = SmallDoubleArray<2>;
  Points LPointsX{0.0, 0.0};
  Points LPointsY{0.0, 0.0};
  double Max_x = 0;
  double Max_y = 0;
  double Min_x = 0;
  double Min_y = 0;

  // --- Groups and layer -------------------------------------------------------
  // Group levels, most recent last; empty in most objects, which then hold
  // only a pointer.
  CompactArray<std::int64_t> Num_Group;
  std::int64_t Num_Layer = 0;

  // --- Dash pattern and opacities -------------------------------------------
  CompactRef<TPointille> SPointille;  // present whenever isPointille; one pointer
  std::int64_t TrFond = 100;          // fill opacity in percent
  std::int64_t TrLine = 100;          // line opacity in percent

  // --- Handle drag ---------------------------------------------------------------
  // Picked handle (the kind's meaning); -1 none. Handle numbers are small,
  // and both share one word.
  std::int32_t x_modif = 0;
  std::int32_t y_modif = 0;

  // --- Fill: hatch, texture and their computed strokes ------------------------
  // Few objects have a fill, so the fill fields live in one record beside
  // the object. An object without a fill of its own points at one of a few
  // shared read-only records (a new object's values, a file record's without
  // a fill line) and gets a record of its own on the first write of values
  // that none of them holds.
  const Ref<THachure>& mType_Hatch() const { return fill_->hatch; }          // own record
  const Ref<TTexture>& mType_Texture() const { return fill_->texture; }      // shared record
  const Ref<Objet_Texture>& mObj_Texture() const { return fill_->strokes; }  // computed strokes
  double ep_Hatch() const { return fill_->ep_Hatch; }
  double textureScale() const { return fill_->textureScale; }
  void Set_mType_Hatch(const Ref<THachure>& hatch);
  void Set_mType_Texture(const Ref<TTexture>& texture);
  void Set_mObj_Texture(const Ref<Objet_Texture>& strokes);
  void Set_ep_Hatch(double width);
  void Set_textureScale(double scale);
  // Both at once, as a reader restores them (no record of its own is made
  // for a pair a shared record holds).
  void Set_FillValues(double width, double scale);
  // The box the strokes were last computed or moved for; -1 in baseX0 marks
  // them for a fresh computation. Only objects with a fill or strokes have
  // one: every other reads 0.
  double baseX0() const { return fill_->x0; }
  double baseY0() const { return fill_->y0; }
  double baseX1() const { return fill_->x1; }
  double baseY1() const { return fill_->y1; }
  void Set_StrokeBase(double x0, double y0, double x1, double y1);
  // baseX0 = -1, for an object that has a fill, strokes or a box already.
  void Mark_StrokeBase();
  // Keeps the clipped fill segments as the object's stroke set, in its line
  // colour, opacity, hatch width, scale and layer, and records the bounds
  // they were made for. Fewer than two segments (or none) keep no set, so
  // that strokes of an earlier outline never pass for this one.
  void Keep_FillStrokes(const CheckedArray<TLine>* segments);

 private:
  // The highlight band along count points handed out by each (the list
  // given, when there is one, is drawn as it is where it is short).
  template <class Each>
  void HighlightBand(Graphics& surface, std::size_t count, const Each& each,
                     const std::vector<QPointF>* given, std::int64_t dx, std::int64_t dy,
                     double zoom, bool zoomWidth, double lineWidth) const;

  struct FillFields {
    Ref<THachure> hatch;
    Ref<TTexture> texture;
    Ref<Objet_Texture> strokes;
    double ep_Hatch = 0.25;
    double textureScale = 1;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool hasBase = false;  // the box above was ever set
  };
  // The shared records: a new object's values, then those of an object read
  // from a record without a fill line (width and scale 0).
  static const FillFields kSharedFills[2];
  // A shared record or one owned by this object.
  const FillFields* fill_ = &kSharedFills[0];
  bool OwnsFill() const { return fill_ != &kSharedFills[0] && fill_ != &kSharedFills[1]; }
  FillFields& Fill();
  // The assignments without the strokes, for a copy still being made.
  void AssignHatch(double angle1, double space1, double space2, double angle2, double space3,
                   double space4, double width);
  void AssignTexture(const Ref<TTexture>& texture, double scale, double width);
};
