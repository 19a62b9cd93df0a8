// What a DXF import collects from the file's tables and block definitions
// before the drawing is finished: external references, block definitions
// and dimension styles. Each lives in a list of DXF_Module for one import.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <cstdint>

#include "dxf/DXF_Release12.h"
#include "objects/Objet_Dessin.h"
#include "platform/RuntimeFailure.h"

// An external reference: a block whose content lives in another drawing.
class X_Ref {
 public:
  // Offset in drawing units; dy keeps the file's upward Y, applied as -dy.
  double dx = 0;
  double dy = 0;
  // The block that stands for the reference.
  QString Name;
  // The layer of the INSERT that places it.
  std::int64_t Nb_Layer = 0;
  // The referenced file as the DXF names it, components separated by "\".
  QString PathName;
  double xscale = 1;
  double yscale = 1;
};

// An ellipse (or a piece of one) in block form: centre, semi-axes along x
// and y before the turn of its major axis, and the parameters its samples
// run over.
struct Block_Ellipse {
  double cx = 0, cy = 0, a = 0, b = 0, turn = 0, start = 0, sweep = 0;
};

// A block definition: its objects in block form (file units, Y up), its
// name and base point.
class DXF_Block {
 public:
  CheckedArray<Ref<Objet_Dessin>> LObjet;
  // The ellipses its polygons were sampled from, by polygon (held here, so
  // that no other object takes its address): a copy is sampled again for
  // the size its insertion gives it.
  struct Sampled {
    Ref<Objet_Dessin> polygon;
    Block_Ellipse curve;
  };
  QHash<const Objet_Dessin*, Sampled> Ellipses;
  // The same for the splines its polygons were flattened from.
  struct Flattened {
    Ref<Objet_Dessin> polygon;
    DXF_Release12::SplineData curve;
  };
  QHash<const Objet_Dessin*, Flattened> Splines;
  QString Name;
  double xo = 0;
  double yo = 0;
  // Its SPLINE and pattern HATCH entities left unconverted, and the paths
  // of its solid HATCH entities left out for an elliptic-arc or spline
  // edge.
  std::int64_t Splines_Not_Converted = 0;
  std::int64_t Hatches_Not_Converted = 0;
  std::int64_t Solid_Paths_Passed_Over = 0;
  // Left out whole at the bound of the objects kept for blocks: it holds
  // nothing, and its insertions make nothing.
  bool Left_Out = false;
  // Its lines were the strokes of one exported texture or hatch, folded
  // back into one texture object that takes the lines' colour rules.
  bool Strokes_Folded = false;
};

// A dimension style: Table(c) is the value of group code c, 0 for each code
// the record does not carry.
class DIMSTYLE {
 public:
  static constexpr long LastCode = 178;
  DIMSTYLE() : Table(LastCode) {}
  QString Name;
  CheckedArray<double> Table;
};
