// The Tools menu of a drawing window: each item makes its tool current
// through the tool palette, which decides whether the change is allowed.
#include "core/ToolId.h"
#include "document/WDessin_ToolSupport.h"

namespace {

struct ToolsMenuItem {
  const char* item;
  std::int64_t tool;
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
    {"Construct_Rotate", 17},
};

// A failure in the palette is the menu system's to handle: it goes on
// to the caller and the item counts as not handled.
bool ChooseTool(const char* item) {
  ToolSupport::Palette().DoSelectTools(WDessin::ToolOfMenuItem(item));
  return true;
}

}  // namespace

std::int64_t WDessin::ToolOfMenuItem(const QString& item) {
  for (const ToolsMenuItem& t : kToolsMenuItems)
    if (item == QLatin1String(t.item)) return t.tool;
  return -1;
}

void WDessin::AddToolsMenuHandlers() {
  MenuHandlers["Select_Arrow"] = [this] { return _Select_Arrow_Action(); };
  MenuHandlers["Select_Lasso"] = [this] { return _Select_Lasso_Action(); };
  MenuHandlers["Select_Hand"] = [this] { return _Select_Hand_Action(); };
  MenuHandlers["Select_Zoom"] = [this] { return _Select_Zoom_Action(); };
  MenuHandlers["Text_Text"] = [this] { return _Text_Text_Action(); };
  MenuHandlers["Text_Textwithline"] = [this] { return _Text_Textwithline_Action(); };
  MenuHandlers["Line_free_2E"] = [this] { return _Line_free_2E_Action(); };
  MenuHandlers["Line_free_CE"] = [this] { return _Line_free_CE_Action(); };
  MenuHandlers["Line_C_2E"] = [this] { return _Line_C_2E_Action(); };
  MenuHandlers["Line_C_CE"] = [this] { return _Line_C_CE_Action(); };
  MenuHandlers["Rect_2E"] = [this] { return _Rect_2E_Action(); };
  MenuHandlers["Rect_CE"] = [this] { return _Rect_CE_Action(); };
  MenuHandlers["Rect_R_2E"] = [this] { return _Rect_R_2E_Action(); };
  MenuHandlers["Rect_R_CE"] = [this] { return _Rect_R_CE_Action(); };
  MenuHandlers["Oval_2E"] = [this] { return _Oval_2E_Action(); };
  MenuHandlers["Oval_D"] = [this] { return _Oval_D_Action(); };
  MenuHandlers["Oval_R"] = [this] { return _Oval_R_Action(); };
  MenuHandlers["Oval_3P"] = [this] { return _Oval_3P_Action(); };
  MenuHandlers["Arc_CRA"] = [this] { return _Arc_CRA_Action(); };
  MenuHandlers["Arc_3P"] = [this] { return _Arc_3P_Action(); };
  MenuHandlers["Arc_D"] = [this] { return _Arc_D_Action(); };
  MenuHandlers["Arc_E"] = [this] { return _Arc_E_Action(); };
  MenuHandlers["Polygon_Polygon"] = [this] { return _Polygon_Polygon_Action(); };
  MenuHandlers["Polygon_Bezier"] = [this] { return _Polygon_Bezier_Action(); };
  MenuHandlers["Polygon_Regular"] = [this] { return _Polygon_Regular_Action(); };
  MenuHandlers["Polygon_Spline"] = [this] { return _Polygon_Spline_Action(); };
  MenuHandlers["Polygon_Pencil"] = [this] { return _Polygon_Pencil_Action(); };
  MenuHandlers["Dimension_Single"] = [this] { return _Dimension_Single_Action(); };
  MenuHandlers["Dimension_Multiple"] = [this] { return _Dimension_Multiple_Action(); };
  MenuHandlers["Dimension_Mesure"] = [this] { return _Dimension_Mesure_Action(); };
  MenuHandlers["Dimension_Radius"] = [this] { return _Dimension_Radius_Action(); };
  MenuHandlers["Dimension_Diameter"] = [this] { return _Dimension_Diameter_Action(); };
  MenuHandlers["Dimension_Angular"] = [this] { return _Dimension_Angular_Action(); };
  MenuHandlers["Construct_CoupeProlonge"] = [this] { return _Construct_CoupeProlonge_Action(); };
  MenuHandlers["Construct_With_Chamfer"] = [this] { return _Construct_With_Chamfer_Action(); };
  MenuHandlers["Construct_With_Fillet"] = [this] { return _Construct_With_Fillet_Action(); };
  MenuHandlers["Construct_Parallels"] = [this] { return _Construct_Parallels_Action(); };
  MenuHandlers["Construct_CutLines"] = [this] { return _Construct_CutLines_Action(); };
  MenuHandlers["Construct_Scissors"] = [this] { return _Construct_Scissors_Action(); };
  MenuHandlers["Construct_Rotate"] = [this] { return _Construct_Rotate_Action(); };
}

bool WDessin::_Select_Arrow_Action() { return ChooseTool("Select_Arrow"); }
bool WDessin::_Select_Lasso_Action() { return ChooseTool("Select_Lasso"); }
bool WDessin::_Select_Hand_Action() { return ChooseTool("Select_Hand"); }
bool WDessin::_Select_Zoom_Action() { return ChooseTool("Select_Zoom"); }
bool WDessin::_Text_Text_Action() { return ChooseTool("Text_Text"); }
bool WDessin::_Text_Textwithline_Action() { return ChooseTool("Text_Textwithline"); }
bool WDessin::_Line_free_2E_Action() { return ChooseTool("Line_free_2E"); }
bool WDessin::_Line_free_CE_Action() { return ChooseTool("Line_free_CE"); }
bool WDessin::_Line_C_2E_Action() { return ChooseTool("Line_C_2E"); }
bool WDessin::_Line_C_CE_Action() { return ChooseTool("Line_C_CE"); }
bool WDessin::_Rect_2E_Action() { return ChooseTool("Rect_2E"); }
bool WDessin::_Rect_CE_Action() { return ChooseTool("Rect_CE"); }
bool WDessin::_Rect_R_2E_Action() { return ChooseTool("Rect_R_2E"); }
bool WDessin::_Rect_R_CE_Action() { return ChooseTool("Rect_R_CE"); }
bool WDessin::_Oval_2E_Action() { return ChooseTool("Oval_2E"); }
bool WDessin::_Oval_D_Action() { return ChooseTool("Oval_D"); }
bool WDessin::_Oval_R_Action() { return ChooseTool("Oval_R"); }
bool WDessin::_Oval_3P_Action() { return ChooseTool("Oval_3P"); }
bool WDessin::_Arc_CRA_Action() { return ChooseTool("Arc_CRA"); }
bool WDessin::_Arc_3P_Action() { return ChooseTool("Arc_3P"); }
bool WDessin::_Arc_D_Action() { return ChooseTool("Arc_D"); }
bool WDessin::_Arc_E_Action() { return ChooseTool("Arc_E"); }
bool WDessin::_Polygon_Polygon_Action() { return ChooseTool("Polygon_Polygon"); }
bool WDessin::_Polygon_Bezier_Action() { return ChooseTool("Polygon_Bezier"); }
bool WDessin::_Polygon_Regular_Action() { return ChooseTool("Polygon_Regular"); }
bool WDessin::_Polygon_Spline_Action() { return ChooseTool("Polygon_Spline"); }
bool WDessin::_Polygon_Pencil_Action() { return ChooseTool("Polygon_Pencil"); }
bool WDessin::_Dimension_Single_Action() { return ChooseTool("Dimension_Single"); }
bool WDessin::_Dimension_Multiple_Action() { return ChooseTool("Dimension_Multiple"); }
bool WDessin::_Dimension_Mesure_Action() { return ChooseTool("Dimension_Mesure"); }
bool WDessin::_Dimension_Radius_Action() { return ChooseTool("Dimension_Radius"); }
bool WDessin::_Dimension_Diameter_Action() { return ChooseTool("Dimension_Diameter"); }
bool WDessin::_Dimension_Angular_Action() { return ChooseTool("Dimension_Angular"); }
bool WDessin::_Construct_CoupeProlonge_Action() { return ChooseTool("Construct_CoupeProlonge"); }
bool WDessin::_Construct_With_Chamfer_Action() { return ChooseTool("Construct_With_Chamfer"); }
bool WDessin::_Construct_With_Fillet_Action() { return ChooseTool("Construct_With_Fillet"); }
bool WDessin::_Construct_Parallels_Action() { return ChooseTool("Construct_Parallels"); }
bool WDessin::_Construct_CutLines_Action() { return ChooseTool("Construct_CutLines"); }
bool WDessin::_Construct_Scissors_Action() { return ChooseTool("Construct_Scissors"); }
bool WDessin::_Construct_Rotate_Action() { return ChooseTool("Construct_Rotate"); }
