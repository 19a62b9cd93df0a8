// The leader texts: a leader line or spline whose release opens the text at
// its end.
#pragma once

#include <cstdint>

class WDessin;

namespace Leaders {

// How far the leader tool at work has come: the tool's own, so that it goes
// with the tool when another one is chosen.
struct Leader {
  // The leader is drawn and its shoulder follows the pointer to the next
  // click.
  bool shoulder = false;
  // The leader is a spline (the spline leader's), which takes no shoulder
  // into its polyline.
  bool spline = false;
};

// The leader of the leader tool at work; nullptr while another tool is.
Leader* At_Work(WDessin& d);
// The same to read: none for another tool.
const Leader& Shown(const WDessin& d);

// The leader tools' finisher, at each release.
void DoToolTextWithLine(WDessin& d, Leader& leader);

}  // namespace Leaders
