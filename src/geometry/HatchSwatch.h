// Hatch swatches: a small picture of a hatch pattern, its two families of
// parallel lines over a tile with a thin frame, as the hatch dialog and the
// attribute palettes show them. The lines are found by the rectangle sweep of
// the fills done in whole pixels, so a swatch shows the same families, in the
// same directions and proportions, as a filled object.
#pragma once

class Graphics;

namespace Module1 {

// Draws the swatch over the whole target surface: painted at double
// resolution into a picture of 2 x the target's size (truncated to whole
// pixels), over the pixel area (0, 0)-(w, h), then drawn scaled down into
// the target. Angles in radians; spacings in pixels of the picture (drawing
// units x 2 as the callers pass them). selected shows the tile inverted.
// lineWidth is the hatch stroke width in points.
void Hachure_Canvas(Graphics& target, int w, int h, double angle1, double space1, double space2,
                    double angle2, double space3, double space4, bool selected, double lineWidth);
// The same with the application's hatch stroke width.
void Hachure_Canvas(Graphics& target, int w, int h, double angle1, double space1, double space2,
                    double angle2, double space3, double space4, bool selected);

// The drawing part of Hachure_Canvas on the double-size picture's surface;
// targetWidth (points) chooses the look of an unselected tile in the dark
// appearance.
void Hachure_Swatch(Graphics& picture, double targetWidth, int w, int h, double angle1,
                    double space1, double space2, double angle2, double space3, double space4,
                    bool selected, double lineWidth);

// One family over (0, 0)-(w, h) in whole pixels, each line drawn as it is
// found, with the surface's colour and pen size. Nothing unless space1 > 0;
// space2 takes part when above 0.
void DoHachure_Canvas(Graphics& g, int w, int h, double angle, double space1, double space2);

}  // namespace Module1
