// The Tools menu of a drawing window: the tool each item makes current
// (the items themselves are commands, DrawingCommands.cpp).
#include "core/ToolId.h"
#include "document/WDessin_ToolSupport.h"

namespace {

struct ToolsMenuItem {
  const char* item;
  Tool::Id tool;
};

// Each item of the Tools menu and the tool it chooses.
constexpr ToolsMenuItem kToolsMenuItems[] = {
    {"Select_Arrow", Tool::Arrow},
    {"Select_Lasso", Tool::Lasso},
    {"Select_Hand", Tool::Hand},
    {"Select_Zoom", Tool::Zoom},
    {"Text_Text", Tool::Text},
    {"Text_Textwithline", Tool::TextWithLine},
    {"Line_free_2E", Tool::Line},
    {"Line_free_CE", Tool::LineFromCentre},
    {"Line_C_2E", Tool::ConstrainedLine},
    {"Line_C_CE", Tool::ConstrainedLineFromCentre},
    {"Rect_2E", Tool::Rect},
    {"Rect_CE", Tool::RectFromCentre},
    {"Rect_R_2E", Tool::RoundRect},
    {"Rect_R_CE", Tool::RoundRectFromCentre},
    {"Oval_2E", Tool::Oval},
    {"Oval_D", Tool::CircleDiameter},
    {"Oval_R", Tool::CircleRadius},
    {"Oval_3P", Tool::Circle3Points},
    {"Arc_CRA", Tool::ArcCentreRadius},
    {"Arc_3P", Tool::Arc3Points},
    {"Arc_D", Tool::ArcDiameter},
    {"Arc_E", Tool::ArcEllipse},
    {"Polygon_Polygon", Tool::Polygon},
    {"Polygon_Bezier", Tool::Bezier},
    {"Polygon_Regular", Tool::RegularPolygon},
    {"Polygon_Spline", Tool::Spline},
    {"Polygon_Pencil", Tool::Pencil},
    {"Dimension_Single", Tool::DimensionSingle},
    {"Dimension_Multiple", Tool::DimensionMultiple},
    {"Dimension_Mesure", Tool::Measure},
    {"Dimension_Radius", Tool::DimensionRadius},
    {"Dimension_Diameter", Tool::DimensionDiameter},
    {"Dimension_Angular", Tool::DimensionAngular},
    {"Construct_CoupeProlonge", Tool::CutExtend},
    {"Construct_With_Chamfer", Tool::Chamfer},
    {"Construct_With_Fillet", Tool::Fillet},
    {"Construct_Parallels", Tool::Parallels},
    {"Construct_CutLines", Tool::CutLines},
    {"Construct_Scissors", Tool::Scissors},
    {"Construct_Rotate", Tool::Rotate},
};

}  // namespace

Tool::Id WDessin::ToolOfMenuItem(const QString& item) {
  for (const ToolsMenuItem& t : kToolsMenuItems)
    if (item == QLatin1String(t.item)) return t.tool;
  return Tool::FromNumber(-1);
}
