// What the dimension builders share: the palette's arrow heads lent to the
// style's head while a dimension is built, the looks of a dimension's lines
// and texts, the isometric construction of a linear dimension (which its
// preview draws and its placing press builds), and the ending every builder
// runs: the new objects filed at the end of the active layer's run,
// selected, shown and grouped.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <exception>

#include "core/TArrow.h"
#include "document/WDessin.h"

class Graphics;

namespace Dimension {

// The dimension being placed, as the drawing's active dimension tool holds
// it: what waits for the placing press, the base points the dimension is
// measured between, and the sides an isometric one runs to. It goes with the
// tool: another tool at work places nothing.
struct State {
  // A linear dimension (a measure, or a chain's first link) waits for the
  // press that places it.
  bool Fl_CoteS = false;
  // A chain of dimensions is open; its pieces wait to be grouped.
  bool Fl_CoteM = false;
  // A radius or diameter dimension follows the pointer while pressed.
  bool Fl_CoteRD = false;
  // An angular dimension waits with its arc, appended after the layer
  // runs; the arc is pending only while it stays the last object.
  bool Fl_Cote_Angulaire = false;
  Ref<Objet_Dessin> Arc_Cote_Angulaire;
  // The base line's ends; a chain goes on from the second.
  double Clic_x1 = 0;
  double Clic_y1 = 0;
  double Clic_x2 = 0;
  double Clic_y2 = 0;
  // The sides an isometric dimension's extension lines run to.
  double sensx = 0;
  double sensy = 0;
};

// The state of the drawing's active dimension tool. With another tool at
// work (a builder called on its own) an idle state that nothing keeps.
State& Of(WDessin& d);
// The same for reading: idle when another tool is at work.
const State& Shown(const WDessin& d);

// The unit text a dimension's value ends with, in the drawing's dimension
// style; empty when the style shows none.
QString Return_Str_Unite(const WDessin& d);
// The value text of a length at a factor: the number in the style's unit and
// decimals, or feet and inches with fractions, then the tolerance.
QString Do_Text_Cote(const WDessin& d, double length, double factor, const QString& suffix);

// The 30-degree axes of the isometric grid.
inline constexpr double Iso30 = 0.5235987756;

struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// While it lives, the attribute palette's start and end heads hold the
// style's dimension head, so that every line made with a head gets it; the
// user's own heads come back however the build ends.
class LentArrows {
 public:
  explicit LentArrows(const WDessin& d);
  ~LentArrows();
  // Gives the heads back now; the destructor then leaves them.
  void Restore();
  LentArrows(const LentArrows&) = delete;
  LentArrows& operator=(const LentArrows&) = delete;

 private:
  TArrow begin_, end_;
  bool restored_ = false;
};

// While a builder runs, whatever it appended ends filed into the active
// layer's run when it fails, so that no object is left outside every run.
class FiledOnFailure {
 public:
  explicit FiledOnFailure(WDessin& d) : d_(d), failures_(std::uncaught_exceptions()) {}
  ~FiledOnFailure();
  FiledOnFailure(const FiledOnFailure&) = delete;
  FiledOnFailure& operator=(const FiledOnFailure&) = delete;

 private:
  WDessin& d_;
  int failures_;
};

// The text style of a style code: bold counts 2, italic 3, underline 4,
// the code their sum; any other code is plain.
struct TextStyle {
  bool bold = false, italic = false, underline = false;
};
TextStyle StyleOf(std::int64_t code);

// The scale factor k and the unit factor f of the style's unit at the
// drawing's scale: a length times k times f reads in that unit.
void Factors(const WDessin& d, double& k, double& f);

// Appends, selected and opaque in the palette's line colour at the style's
// width: a line with the lent heads on the ends asked for; an extension line
// (no heads), dashed with the style's pattern when dashed; a text of the
// style's font, size and style, in the palette's colours, not filled, and
// selected unless told. Each throws when nothing was appended.
void AddLine(WDessin& d, const Segment& s, bool atStart, bool atEnd);
void AddExtension(WDessin& d, const Segment& s, bool dashed = true);
void AddText(WDessin& d, const QString& text, double x, double y, std::int64_t alignment,
             double angle, bool selected = true);
// The same with the colours, fill and selection of look.
void AddText(WDessin& d, const QString& text, double x, double y, std::int64_t alignment,
             double angle, const ObjectStyle& look);
// A dimension text's look: the palette's colours, not filled, opaque.
ObjectStyle TextLook(bool selected);

// Draws the segment on the canvas at the drawing's zoom and scroll.
void Stroke(const WDessin& d, Graphics& g, const Segment& s);

// The style's dash pattern on the last object (solid when its values add up
// to nothing).
void DashLast(WDessin& d);

// The isometric linear dimension of the base points A and B placed at P:
// the side signs its extension lines run with, its dimension line and two
// extension lines (A's, then B's). False, with nothing set, for a base line
// along x (slope 0) when along_x_refused; otherwise such a line counts as
// rising. vertical tells the vertical form (|Ax - Bx| < 0.00001).
struct IsoLinear {
  bool vertical = false;
  double sensx = 1, sensy = 1;
  double slope = 0;  // of the dimension line, slanted form
  double rise = 0;   // of the dimension line over the base line, vertical form
  Segment line, extA, extB;
};
bool IsoConstruct(const WDessin& d, double ax, double ay, double bx, double by, double px,
                  double py, bool alongXRefused, IsoLinear& out);

// The next link of an isometric chain from B towards the click M: its new
// end F, dimension line B-F and extension line, with the length read. A and
// B are exchanged first when the click is nearer A (the exchange is the
// caller's: swap reports it). False for a chain along x (slope 0).
struct IsoLink {
  bool vertical = false;
  bool swap = false;
  double fx = 0, fy = 0;
  double length = 0;  // drawing units
  double slope = 0;   // of the chain, slanted form
  Segment line, ext;
};
bool IsoChainLink(const WDessin& d, double ax, double ay, double bx, double by, double mx,
                  double my, IsoLink& out);

// The points of a radius or diameter dimension of the circle kept in the
// reserved rectangle (list element 0) placed at P: N, where the line from
// the centre through P crosses the circle nearer P, and S, the centre for a
// radius or the opposite crossing for a diameter. False when the line
// meets no circle. The geometry module's result points are left as found.
struct RadiusPoints {
  double nx = 0, ny = 0, sx = 0, sy = 0;
};
bool RadiusOf(const WDessin& d, double px, double py, bool diameter, RadiusPoints& out);

// The extension line of one side of an angular dimension at the arc's end
// P, the side running from E1 to E2: L1 past the arc and towards the side
// either L2 long or ending L3 short of its nearer end. False when P lies on
// the side.
bool AngularExtension(const WDessin& d, double px, double py, double e1x, double e1y, double e2x,
                      double e2y, Segment& out);

// Whether the angular dimension's arc is still pending: flagged, and the
// last object, after every layer run. DropPendingArc leaves the state and
// takes the arc out of the list wherever it went.
bool ArcPending(const WDessin& d);
void DropPendingArc(WDessin& d);

// A gesture that leaves no dimension goes back to the arrow; the arrow's
// release must not take the dragged line, now gone, for a moved object.
void BackToArrow(WDessin& d);

// Files the selection's entries from `from` on at the end of the active
// layer's run. A dimension is placed by a press that grabbed nothing, or by
// the release after it: the press's Objet_Drag stays, so that the new
// dimension shows its handles and the snap search takes it as any object.
void FileInActiveLayer(WDessin& d, std::int64_t from);

// The rows of the common ending that differ between the builders.
enum class Row { Linear, Angular, RadiusDiameter };

// The ending of a builder whose objects are those after nOld, selected in
// the order they were added: filed at the end of the active layer's run,
// shown in the palettes, grouped (not the first link of an open chain) with
// the dimension's one undo step, the snap memory and the tool as the row
// says. With no new object nothing is shown or grouped.
void Finish(WDessin& d, std::int64_t nOld, Row row);

// The builders, each run by a press or release of its tool on the drawing.
// The dimension line of the points A and B, the line passing through P, with
// its value text (and stacked tolerances); appended selected.
void DoLigneCote(WDessin& d, double px, double py, double ax, double ay, double bx, double by,
                 bool arrowAtStart, bool arrowAtEnd, const QString& prefix);
// The next link of an open chain of dimensions, and the end of the chain:
// its pieces become one group with one undo step.
void Continue_CoteLineaire(WDessin& d, const Geometrie::SnapPoint& at);
void End_CoteChain(WDessin& d);
// The end of a dimension's base line, and the start of an angular
// dimension from the snapped objects.
void DoToolCotation(WDessin& d);
bool DoToolCotation_Angulaire(WDessin& d);
// The press of the radius and diameter tools, and their release.
bool InitToolCot_R_D(WDessin& d);
void DoToolCot_RD(WDessin& d, const Geometrie::SnapPoint& at);
// The placing click of a single linear dimension or a measure, and of an
// angular dimension.
void Fini_CoteSimple(WDessin& d, const Geometrie::SnapPoint& at);
void Fini_Cote_Angulaire(WDessin& d);

// What the dimension previews need of the pointer at (x, y) (document
// units), kept at each pointer move: the sides of an isometric dimension,
// the end a chain continues from, the pending angular arc.
void Update_Preview_Cote(WDessin& d, double x, double y);
// Live previews of the dimension being placed, at the document point.
void Dessine_CoteS_Temp(const WDessin& d, Graphics& g, double x, double y);
void Dessine_CoteM_Temp(const WDessin& d, Graphics& g, double x, double y);
void Dessine_Cote_Angulaire_Temp(const WDessin& d, Graphics& g, double x, double y);
void Dessine_CoteRD_Temp(const WDessin& d, Graphics& g, double x, double y);

}  // namespace Dimension
