// How a tool waiting beside the palette's (WDessin::Point_Tool) takes the
// canvas: a point snapped to object points or the grid, given by the next
// press (the circular duplication's centre); a placement that follows the
// pointer and that the next press drops before any gesture starts (the
// paste placed at a click); or a rectangle drawn with the raw pointer,
// whose release picks what it holds (the selection by criteria).
#pragma once

enum class PointWait { Point, Placement, Pick };
