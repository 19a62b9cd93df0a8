// The HATCH readers: the pairs every hatch starts with, up to its pattern
// name, and the boundary paths of a solid one. A solid hatch becomes one
// filled polygon per usable path, its circular edges and bulged sides
// flattened into chords; a path with an elliptic or spline edge gives
// none and is counted. Pattern hatches are passed over here and counted.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Polyline.h"

namespace DXF_Module {

// The leading pairs of a HATCH, from the pair after its name up to its
// pattern name (group 2) or the code-0 pair that cuts it short, which is
// left current.
struct HatchHeader {
  explicit HatchHeader(bool block) : common(block) {}
  EntityCommon common;
  // The pairs as read, code and value lines, for a reader that hands the
  // entity on whole.
  QByteArray text;
  bool mirrored = false;
  bool patternRead = false;
  QByteArray pattern;

  void Read(PairReader& in);
  bool Solid() const;
};

// The points of one boundary path, in file units with Y up.
using HatchPath = std::vector<std::pair<double, double>>;

// Reads the boundary paths of a solid hatch from the pair after its
// pattern name, handing each usable path of three points or more to take,
// in file order, and counting in passedOver the paths an elliptic-arc or
// spline edge makes unusable. A bulged side of a polyline path is
// flattened within the curve tolerance of its radius, an arc edge as its
// radius gives; a hatch whose curves would take more points than its own
// share of the file (a point for each 16 of its bytes, or
// Hatch_Points_Besides) within the least tolerance for all its curves that
// keeps it within that share (a curve keeping a chord for each third of a
// turn), counted with how far its curves stray; and where the file's solid
// hatches, each so, would still take more points than the file gives room
// for, every hatch of the file at least within one tolerance for all,
// chosen for the file being read (LFiledxf) at its first hatch. The pair
// after the last path's items (past its last vertex's bulge), or the
// code-0 pair that ends the entity, is left current. scale is the file
// units per drawing unit that the flattening measures its curves in.
// When sides is not null, it holds after the call the vertices of the
// hatch's one path, each with the bulge of the side that leaves it, as the
// file gives them, where that path is a polyline with bulged sides; else
// it is empty.
void Read_Hatch_Paths(PairReader& in, double scale, std::int64_t& passedOver,
                      std::vector<Point3D>* sides, const std::function<void(HatchPath&&)>& take);
// The same, without the sides.
inline void Read_Hatch_Paths(PairReader& in, double scale, std::int64_t& passedOver,
                             const std::function<void(HatchPath&&)>& take) {
  Read_Hatch_Paths(in, scale, passedOver, nullptr, take);
}

// Chooses the flattening of the solid hatches of a file (g_state's
// Hatch_Flat) from the curves of all of them, read from device: each hatch
// at the chords the flattening gives where they take no more than its own
// share, else at the tolerance that keeps it within its share; and the
// least tolerance for all of them (0 when none is needed) that keeps them
// together within the import's Max_Hatch_Points and one point for each 16
// bytes the hatches spend. Neither depends on the hatches' order.
void Choose_Hatch_Flattening(QIODevice& device, double scale);

// The greatest distance a curve of that size (a mean radius, file units)
// may lie from the chords it is flattened into, in file units, at unit
// file units per drawing unit: 1 - cos 0.03 of its size (an ellipse's
// chords at the oval's 0.06 radian step), from 1/100 to 1/4 of a drawing
// unit.
double Curve_Tolerance(double size, double unit);

// The points of a circular edge flattened into chords about one drawing
// unit deep (file units, Y up): centre, radius and scale as above, angles
// in degrees as the file gives them, counter-clockwise when ccw (a
// clockwise edge's angles are written mirrored: its points are at the
// negated angles). The sweep is the turn from the start to the end,
// counter-clockwise in the written angles, one turn at most.
void Flatten_Hatch_Arc(double cx, double cy, double radius, double a0Degrees, double a1Degrees,
                       bool ccw, double scale, HatchPath& points);

// An arc edge's written angles (degrees) as radians: the start within a
// turn and the end the sweep past it, from 0 (the same angle twice) to a
// whole turn (two angles a turn apart).
struct HatchEdgeAngles {
  double a0, a1;
};
HatchEdgeAngles Hatch_Edge_Angles(double a0Degrees, double a1Degrees);

}  // namespace DXF_Module
