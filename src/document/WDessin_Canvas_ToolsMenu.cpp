// The Tools menu of a drawing window: each item makes its tool current
// through the tool palette, which decides whether the change is allowed.
#include "document/WDessin_ToolSupport.h"

namespace {

// A failure in the palette is the menu system's to handle: it goes on
// to the caller and the item counts as not handled.
bool ChooseTool(std::int64_t tool) {
  ToolSupport::Palette().DoSelectTools(tool);
  return true;
}

}  // namespace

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

bool WDessin::_Select_Arrow_Action() { return ChooseTool(0); }
bool WDessin::_Select_Lasso_Action() { return ChooseTool(14); }
bool WDessin::_Select_Hand_Action() { return ChooseTool(15); }
bool WDessin::_Select_Zoom_Action() { return ChooseTool(9); }
bool WDessin::_Text_Text_Action() { return ChooseTool(1); }
bool WDessin::_Text_Textwithline_Action() { return ChooseTool(16); }
bool WDessin::_Line_free_2E_Action() { return ChooseTool(2); }
bool WDessin::_Line_free_CE_Action() { return ChooseTool(4); }
bool WDessin::_Line_C_2E_Action() { return ChooseTool(11); }
bool WDessin::_Line_C_CE_Action() { return ChooseTool(18); }
bool WDessin::_Rect_2E_Action() { return ChooseTool(3); }
bool WDessin::_Rect_CE_Action() { return ChooseTool(19); }
bool WDessin::_Rect_R_2E_Action() { return ChooseTool(20); }
bool WDessin::_Rect_R_CE_Action() { return ChooseTool(21); }
bool WDessin::_Oval_2E_Action() { return ChooseTool(5); }
bool WDessin::_Oval_D_Action() { return ChooseTool(22); }
bool WDessin::_Oval_R_Action() { return ChooseTool(23); }
bool WDessin::_Oval_3P_Action() { return ChooseTool(24); }
bool WDessin::_Arc_CRA_Action() { return ChooseTool(6); }
bool WDessin::_Arc_3P_Action() { return ChooseTool(25); }
bool WDessin::_Arc_D_Action() { return ChooseTool(26); }
bool WDessin::_Arc_E_Action() { return ChooseTool(27); }
bool WDessin::_Polygon_Polygon_Action() { return ChooseTool(7); }
bool WDessin::_Polygon_Bezier_Action() { return ChooseTool(39); }
bool WDessin::_Polygon_Regular_Action() { return ChooseTool(28); }
bool WDessin::_Polygon_Spline_Action() { return ChooseTool(29); }
bool WDessin::_Polygon_Pencil_Action() { return ChooseTool(30); }
bool WDessin::_Dimension_Single_Action() { return ChooseTool(10); }
bool WDessin::_Dimension_Multiple_Action() { return ChooseTool(31); }
bool WDessin::_Dimension_Mesure_Action() { return ChooseTool(35); }
bool WDessin::_Dimension_Radius_Action() { return ChooseTool(36); }
bool WDessin::_Dimension_Diameter_Action() { return ChooseTool(37); }
bool WDessin::_Dimension_Angular_Action() { return ChooseTool(32); }
bool WDessin::_Construct_CoupeProlonge_Action() { return ChooseTool(12); }
bool WDessin::_Construct_With_Chamfer_Action() { return ChooseTool(33); }
bool WDessin::_Construct_With_Fillet_Action() { return ChooseTool(34); }
bool WDessin::_Construct_Parallels_Action() { return ChooseTool(13); }
bool WDessin::_Construct_CutLines_Action() { return ChooseTool(8); }
bool WDessin::_Construct_Scissors_Action() { return ChooseTool(38); }
bool WDessin::_Construct_Rotate_Action() { return ChooseTool(17); }
