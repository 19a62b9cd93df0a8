// The tool palette's pictures: the 42 tool icons, drawn as vector shapes on
// the 28 by 24 design grid of a button, and a button's painting (its
// ground and icon, or the collapsed column's leader). The palette's state
// (core/Tools_Palette.h) knows nothing of them.
#pragma once

#include <cstdint>

#include "core/ToolId.h"

class Graphics;
class Tools_Palette;

namespace ToolsPaletteIcons {

// Button i of the palette: its ground (pressed for the current tool, dimmed
// when the tool is not built) and its icon; collapsed, only a column's
// leader paints, showing the current tool when it is of its column.
void Tools_Paint(const Tools_Palette& palette, std::int64_t i, Graphics& g);

// Draws tool's icon with the pressed offset (0 or 1).
void DrawIcon(Tool::Id tool, Graphics& g, std::int64_t offset);
void drawTool_Arc_3P(Graphics& g, std::int64_t offset);
void drawTool_Arc_CR(Graphics& g, std::int64_t offset);
void drawTool_Arc_D(Graphics& g, std::int64_t offset);
void drawTool_Arc_Ellipse(Graphics& g, std::int64_t offset);
void drawTool_Arrow(Graphics& g, std::int64_t offset);
void drawTool_Bezier(Graphics& g, std::int64_t offset);
void drawTool_Chamfer(Graphics& g, std::int64_t offset);
void drawTool_Circle_3P(Graphics& g, std::int64_t offset);
void drawTool_Circle_D(Graphics& g, std::int64_t offset);
void drawTool_Circle_R(Graphics& g, std::int64_t offset);
void drawTool_CompositeLine(Graphics& g, std::int64_t offset);
void drawTool_Cote_A(Graphics& g, std::int64_t offset);
void drawTool_Cote_D(Graphics& g, std::int64_t offset);
void drawTool_Cote_M(Graphics& g, std::int64_t offset);
void drawTool_Cote_R(Graphics& g, std::int64_t offset);
void drawTool_Cote_S(Graphics& g, std::int64_t offset);
void drawTool_CutLine(Graphics& g, std::int64_t offset);
void drawTool_Fillet(Graphics& g, std::int64_t offset);
void drawTool_FreeLine(Graphics& g, std::int64_t offset);
void drawTool_Hand(Graphics& g, std::int64_t offset);
void drawTool_Lasso(Graphics& g, std::int64_t offset);
void drawTool_LineWCP(Graphics& g, std::int64_t offset);
void drawTool_LineWOCP(Graphics& g, std::int64_t offset);
void drawTool_LineWOPP(Graphics& g, std::int64_t offset);
void drawTool_LineWPP(Graphics& g, std::int64_t offset);
void drawTool_Mesure(Graphics& g, std::int64_t offset);
void drawTool_OfCutting(Graphics& g, std::int64_t offset);
void drawTool_OvalPP(Graphics& g, std::int64_t offset);
void drawTool_Parallel(Graphics& g, std::int64_t offset);
void drawTool_Polygon(Graphics& g, std::int64_t offset);
void drawTool_RectCP(Graphics& g, std::int64_t offset);
void drawTool_RectPP(Graphics& g, std::int64_t offset);
void drawTool_Reg_Polygon(Graphics& g, std::int64_t offset);
void drawTool_Rotate(Graphics& g, std::int64_t offset);
void drawTool_RRectCP(Graphics& g, std::int64_t offset);
void drawTool_RRectPP(Graphics& g, std::int64_t offset);
void drawTool_Scissors(Graphics& g, std::int64_t offset);
void drawTool_Spline(Graphics& g, std::int64_t offset);
void drawTool_Text(Graphics& g, std::int64_t offset);
void drawTool_TextWL(Graphics& g, std::int64_t offset);
void drawTool_TextWS(Graphics& g, std::int64_t offset);
void drawTool_Zoom(Graphics& g, std::int64_t offset);

}  // namespace ToolsPaletteIcons
