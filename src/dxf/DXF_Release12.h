// The Release 12 conversion of one entity that older DXF readers do not
// know: a SPLINE becomes a POLYLINE of straight segments, a pattern HATCH
// becomes plain LINE entities, written as a small DXF text that the
// POLYLINE and LINE readers read like any other. It is the import's own
// stand-in for an outside converter, so that every user gets these
// entities.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace DXF_Release12 {

struct P2 {
  double x = 0;
  double y = 0;
};

// What the conversion could not do; the entity then gives what it says.
enum class Fault {
  None,
  // The spline's data is not a curve (knots, weights, degree or counts
  // that do not fit, numbers that are not finite): nothing is made.
  BadSpline,
  // A boundary path that does not close, or an edge that is not finite:
  // no strokes.
  BadBoundary,
  // The pattern reached the stroke bound: the strokes made so far stay.
  StrokesCapped,
  // The entity is no SPLINE or pattern HATCH, or has no pattern lines.
  NotConvertible,
};

struct Limits {
  // The greatest distance of the curve from its polyline, in file units.
  double tolerance = 0.01;
  // Above 0, a spline's own tolerance instead: this share of its size (a
  // quarter of its box's width and height together, the mean radius of an
  // ellipse in that box), but not below tolerance nor above
  // largestTolerance (when that is above 0).
  double relative = 0;
  double largestTolerance = 0;
  std::size_t maxVertices = 100000;
  std::size_t maxStrokes = 2000000;
};

// A SPLINE as its pairs give it.
struct SplineData {
  int degree = 3;
  int flags = 0;
  std::vector<double> knots;
  std::vector<P2> control;
  std::vector<double> weights;
  std::vector<P2> fit;
  bool hasStartTangent = false;
  bool hasEndTangent = false;
  P2 startTangent, endTangent;
  // Counts the file announces (groups 72, 73, 74); -1 when absent.
  std::int64_t knotCount = -1, controlCount = -1, fitCount = -1;
  // A number that is not finite was met.
  bool nonFinite = false;
};

// One pattern definition line, as the HATCH holds it (angle and scale of
// the hatch already applied).
struct PatternLine {
  double angle = 0;
  P2 base, offset;
  std::vector<double> dashes;
};

struct HatchData {
  // Each boundary path flattened into a closed polygon.
  std::vector<std::vector<P2>> loops;
  std::vector<PatternLine> pattern;
  bool solid = false;
  // Group 75: 0 every loop counts (islands within islands alternate), 1 the
  // outermost loops and the islands just inside them, 2 the outermost loops
  // alone (islands ignored).
  std::int64_t style = 0;
};

struct Stroke {
  P2 a, b;
};

// The pairs of one entity ("0" / name first) read into its data; false
// when they are no spline. A fault found while reading goes into fault.
SplineData Read_Spline(QByteArrayView entity);
// One pair of a SPLINE taken into its data: its code and its value as a
// number; a code that is none of the spline's own is passed over.
void Spline_Pair(SplineData& s, std::int64_t code, double value);
// The curve as a polyline within the tolerance; empty with fault set when
// the data is no curve.
std::vector<P2> Flatten_Spline(const SplineData& s, const Limits& limits, Fault& fault);

// The work of the splines' flattening since the counts were last cleared:
// the splines flattened, the passes over their curves (more than one for
// a spline past the vertex cap, flattened again more loosely) and the
// vertices those passes made. Tests and benchmarks read them to see that
// an opening flattens each spline once, at the tolerance of the scale
// taken.
struct Flattening_Counts {
  std::int64_t splines = 0;
  std::int64_t passes = 0;
  std::int64_t vertices = 0;
};
Flattening_Counts Flattening_Done();
void Clear_Flattening_Counts();

// The vertices of the POLYLINE that stands for the spline's polyline pts,
// and whether it is closed: a closed curve's last vertex, its first again,
// left out.
std::vector<P2> Polyline_Vertices(const SplineData& s, std::vector<P2> pts, bool& closed);

// A HATCH's boundary paths and pattern; fault set for a boundary that does
// not close or is not finite.
HatchData Read_Hatch(QByteArrayView entity, const Limits& limits, Fault& fault);
// The pattern's strokes clipped to the loops, even-odd.
std::vector<Stroke> Hatch_Strokes(const HatchData& h, const Limits& limits, Fault& fault);

// The whole conversion: the entity's pairs in, the Release 12 DXF text
// out (a HEADER naming the entity's layer, and an ENTITIES section with
// the POLYLINE or the LINEs; empty of entities when nothing was made).
struct Converted {
  QByteArray r12;
  Fault fault = Fault::None;
  std::size_t made = 0;  // vertices or strokes
};
Converted Convert(QByteArrayView entity, const Limits& limits);

}  // namespace DXF_Release12
