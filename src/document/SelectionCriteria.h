// What the select-by-criteria dialog hands over to the selection: the kinds
// and attributes an object must have to be chosen. The dialog fills it; the
// drawing's test reads it and nothing else.
#pragma once

#include <QtCore/QString>
#include <cstdint>

struct SelectSpecialCriteria {
  // Only the objects inside the rectangle dragged next, rather than all.
  bool WithMouse = false;

  // Kinds allowed.
  bool Line = false;     // lines and composed lines
  bool Rect = false;     // rectangles
  bool RRect = false;    // rounded rectangles
  bool Oval = false;     // ovals
  bool Polygon = false;  // polygons and Bezier curves
  bool Text = false;     // texts
  bool Texture = false;  // texture objects
  bool Arc = false;      // arcs
  bool Spline = false;   // splines
  // Grouped objects are chosen exactly when this is set, whatever the rest.
  bool Group = false;

  // Attributes, each tested only while its box is ticked.
  bool PenSizeOn = false;
  QString PenSize;  // as typed, read in the user's locale
  // The field still holds the opening's (rounded) text of the attribute
  // palette's width: that width is the criterion.
  bool PenSizeAsOpened = false;
  double LPSize = 0;
  bool PenColorOn = false;
  std::int64_t LColor = 0;
  bool BackColorOn = false;
  std::int64_t FColor = 0;
  bool DashOn = false;
  bool Dashed = true;  // "Yes" rather than "No"
  bool ZeroLengthOn = false;
  bool FontOn = false;
  QString Font;
  bool SizeOn = false;
  std::int64_t LTextSize = 0;
};
