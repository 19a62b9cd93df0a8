// Fill records of closed shapes: a hatch (two families of parallel lines), a
// texture tile (segments repeated on a grid) and one segment of a tile.
#pragma once

#include <QtCore/QString>

#include "platform/RuntimeFailure.h"

class QTextStream;

class THachure {
 public:
  virtual ~THachure() = default;

  // The first family from the three numbers; crossed adds the same family
  // turned by 90 degrees as the second.
  virtual void Affecte(double angle, double space1, double space2, bool crossed);
  // The six values in the order of the hatch line.
  virtual void Affecte(double angle1, double space1, double space2, double angle2, double space3,
                       double space4);
  // The hatch line: Angle1, Space1, Space2, Angle2, Space3, Space4 by tabs.
  virtual QString Fichier_Texte() const;

  double Angle1 = 0;
  double Angle2 = 0;
  double Space1 = 0;
  double Space2 = 0;
  double Space3 = 0;
  double Space4 = 0;
};

class TLine {
 public:
  TLine() = default;
  TLine(double x1, double y1, double x2, double y2) { Constructor(x1, y1, x2, y2); }
  virtual ~TLine() = default;

  virtual void Affecte(double x1, double y1, double x2, double y2) {
    Pt1X = x1;
    Pt1Y = y1;
    Pt2X = x2;
    Pt2Y = y2;
  }
  virtual void Constructor(double x1, double y1, double x2, double y2) { Affecte(x1, y1, x2, y2); }

  bool operator==(const TLine& o) const {
    return Pt1X == o.Pt1X && Pt1Y == o.Pt1Y && Pt2X == o.Pt2X && Pt2Y == o.Pt2Y;
  }

  double Pt1X = 0;
  double Pt1Y = 0;
  double Pt2X = 0;
  double Pt2Y = 0;
};

class TTexture {
 public:
  TTexture();
  virtual ~TTexture() = default;

  virtual void Constructor();
  // The texture block, one value per line: last segment index, the two
  // steps, then four lines per segment.
  virtual void Fichier_Texte(QTextStream& stream) const;
  virtual void New_Line(double x1, double y1, double x2, double y2);
  // The same values as the block, as the tab-separated fields of one line.
  virtual QString Fichier_Texte_OneLine() const;

  double PasdeduplicationX = 0;
  double PasdeduplicationY = 0;
  CheckedArray<TLine> TabLines;
};
