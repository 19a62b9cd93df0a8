// English defaults of the texts of tool names, the contextual menu, clipboard, offsets and views.
#include "core/Translation.h"

namespace Translation {

QString dc_ancrage(const QString& language) { return Text("dc_ancrage", "Anchoring:", language); }
QString dc_Next(const QString& language) { return Text("dc_Next", "Next", language); }
QString dc_only_with_a_line(const QString& language) {
  return Text("dc_only_with_a_line", "Only with a line.", language);
}
QString dc_Circle_diameter_Tool(const QString& language) {
  return Text("dc_Circle_diameter_Tool", "Tool circle by diameter.", language);
}
QString dc_Circle_radius_Tool(const QString& language) {
  return Text("dc_Circle_radius_Tool", "Tool circle by radius.", language);
}
QString dc_circle_3pts_Tool(const QString& language) {
  return Text("dc_circle_3pts_Tool", "Tool circle by 3 points.", language);
}
QString dc_Arctool_3pts(const QString& language) {
  return Text("dc_Arctool_3pts", "Tool arc by 3 points.", language);
}
QString dc_Arctool_diameter(const QString& language) {
  return Text("dc_Arctool_diameter", "Tool arc by diameter.", language);
}
QString dc_Arctool_ellipse(const QString& language) {
  return Text("dc_Arctool_ellipse", "Elipse tool.", language);
}
QString dc_ADimensiontool(const QString& language) {
  return Text("dc_ADimensiontool", "Angular dimension tool.", language);
}
QString dc_With_Chamfer(const QString& language) {
  return Text("dc_With_Chamfer", "with chamfer.", language);
}
QString dc_With_Fillet(const QString& language) {
  return Text("dc_With_Fillet", "with fillet.", language);
}
QString dc_ToolOfCutting(const QString& language) {
  return Text("dc_ToolOfCutting", "Cutting tool", language);
}
QString dc_ShowHelptag(const QString& language) {
  return Text("dc_ShowHelptag", "Display helptags", language);
}
QString dc_Page(const QString& language) { return Text("dc_Page", "Page", language); }
QString dc_load_XRef(const QString& language) {
  return Text("dc_load_XRef", "Load the XRef files", language);
}
QString dc_Lasso(const QString& language) { return Text("dc_Lasso", "Lasso", language); }
QString dc_Hand(const QString& language) { return Text("dc_Hand", "Hand", language); }
QString dc_Zoom(const QString& language) { return Text("dc_Zoom", "Zoom", language); }
QString dc_FreeLine(const QString& language) { return Text("dc_FreeLine", "Free line", language); }
QString dc_ConstrainLine(const QString& language) {
  return Text("dc_ConstrainLine", "Ligne contrainte", language);
}
QString dc_Circle_diameter(const QString& language) {
  return Text("dc_Circle_diameter", "Circle by diameter", language);
}
QString dc_Circle_radius(const QString& language) {
  return Text("dc_Circle_radius", "Circle by radius", language);
}
QString dc_circle_3pts(const QString& language) {
  return Text("dc_circle_3pts", "Cercle par 3 points", language);
}
QString dc_Arc_m(const QString& language) {
  return Text("dc_Arc_m", "Arc : center, radius and arc", language);
}
QString dc_Arc_3pts(const QString& language) {
  return Text("dc_Arc_3pts", "Arc by 3 points", language);
}
QString dc_Arc_diameter(const QString& language) {
  return Text("dc_Arc_diameter", "Arc by diameter", language);
}
QString dc_Arc_ellipse(const QString& language) {
  return Text("dc_Arc_ellipse", "Arc of ellipse", language);
}
QString dc_Pencil(const QString& language) { return Text("dc_Pencil", "Pencil", language); }
QString dc_SDimension(const QString& language) {
  return Text("dc_SDimension", "Single dimension", language);
}
QString dc_MDimension(const QString& language) {
  return Text("dc_MDimension", "Multiple dimension", language);
}
QString dc_ADimension(const QString& language) {
  return Text("dc_ADimension", "Angular dimension", language);
}
QString dc_CoupeProlonge(const QString& language) {
  return Text("dc_CoupeProlonge", "Cut and extend", language);
}
QString dc_With_Chamfer_m(const QString& language) {
  return Text("dc_With_Chamfer_m", "With chamfer", language);
}
QString dc_With_Fillet_m(const QString& language) {
  return Text("dc_With_Fillet_m", "With fillet", language);
}
QString dc_Parallels_m(const QString& language) {
  return Text("dc_Parallels_m", "Parallels", language);
}
QString dc_Menu_Outils(const QString& language) {
  return Text("dc_Menu_Outils", "\"Tools\" menu...", language);
}
QString dc_Outils_dans_Menu(const QString& language) {
  return Text("dc_Outils_dans_Menu", "Tools displayed in contextual menu :", language);
}
QString dc_At_best_with(const QString& language) {
  return Text("dc_At_best_with", "At best with margin:", language);
}
QString dc_Del_Layer_WObject(const QString& language) {
  return Text("dc_Del_Layer_WObject", "Delete the layers without object", language);
}
QString dc_ToolRotate(const QString& language) {
  return Text("dc_ToolRotate", "Rotation tool", language);
}
QString dc_TWKD_clipboard(const QString& language) {
  return Text("dc_TWKD_clipboard",
              "There is Tarnwick data in the clipboard. Do you want to read them?", language);
}
QString dc_DXF_clipboard(const QString& language) {
  return Text("dc_DXF_clipboard", "There is DXF data in the clipboard. Do you want to read them?",
              language);
}
QString dc_auto_retractable(const QString& language) {
  return Text("dc_auto_retractable", "Auto-retractable", language);
}
QString dc_vectorize(const QString& language) {
  return Text("dc_vectorize", "Vectoriser", language);
}
QString dc_load_model_space(const QString& language) {
  return Text("dc_load_model_space", "Load object space", language);
}
QString dc_load_paper_space(const QString& language) {
  return Text("dc_load_paper_space", "Load paper space", language);
}
QString dc_pallets(const QString& language) { return Text("dc_pallets", "Pallets :", language); }
QString dc_handles(const QString& language) { return Text("dc_handles", "Handles :", language); }
QString dc_Divisions(const QString& language) {
  return Text("dc_Divisions", "Divisions :", language);
}
QString dc_second_line_also(const QString& language) {
  return Text("dc_second_line_also", "second line also", language);
}
QString dc_GotoForum(const QString& language) {
  return Text("dc_GotoForum", "Go to the forum Tarnwick", language);
}
QString dc_Linear(const QString& language) { return Text("dc_Linear", "Linear", language); }
QString dc_Angular(const QString& language) { return Text("dc_Angular", "Angular", language); }
QString dc_zoom_path_width(const QString& language) {
  return Text("dc_zoom_path_width", "Zoom path width", language);
}
QString dc_MResize(const QString& language) { return Text("dc_MResize", "Resize...", language); }
QString dc_ScaleFrom(const QString& language) {
  return Text("dc_ScaleFrom", "Scale the objects from", language);
}
QString dc_ScaleTo(const QString& language) { return Text("dc_ScaleTo", " to", language); }
QString dc_Select_joined_lines(const QString& language) {
  return Text("dc_Select_joined_lines", "Select joined lines", language);
}
QString dc_Pagebreak(const QString& language) {
  return Text("dc_Pagebreak", "See pages", language);
}
QString dc_nameOfNewSymbol(const QString& language) {
  return Text("dc_nameOfNewSymbol", "Symbol", language);
}
QString dc_nameOfNewLibrary(const QString& language) {
  return Text("dc_nameOfNewLibrary", "Name of new library", language);
}
QString dc_create_newLibrary(const QString& language) {
  return Text("dc_create_newLibrary", "Create a new file", language);
}
QString dc_addToSelectedLibrary(const QString& language) {
  return Text("dc_addToSelectedLibrary", "Add to selected file", language);
}
QString dc_doyouwant(const QString& language) {
  return Text("dc_doyouwant", "Do you want :", language);
}
QString dc_objects_copied(const QString& language) {
  return Text("dc_objects_copied", "Objects have been copied", language);
}
QString dc_noObjectCopied(const QString& language) {
  return Text("dc_noObjectCopied", "There is no object copied !", language);
}
QString dc_MTextSizes(const QString& language) {
  return Text("dc_MTextSizes", "Text sizes...", language);
}
QString dc_new_objects_on_AL(const QString& language) {
  return Text("dc_new_objects_on_AL", "New objects on Active Layer", language);
}
QString dc_Option_Inverse_Y_axe(const QString& language) {
  return Text("dc_Option_Inverse_Y_axe", "Invert Y-axis (positive upward)", language);
}
QString dc_decalage(const QString& language) { return Text("dc_decalage", "Offset =", language); }
QString dc_single_offset(const QString& language) {
  return Text("dc_single_offset", "Single offset", language);
}
QString dc_muliple_offset(const QString& language) {
  return Text("dc_muliple_offset", "Multiple offset", language);
}
QString dc_interactive_offset(const QString& language) {
  return Text("dc_interactive_offset", "Interactive offset", language);
}
QString dc_parallels_mode_static(const QString& language) {
  return Text("dc_parallels_mode_static", "Static mode", language);
}
QString dc_parallels_mode_dynamic(const QString& language) {
  return Text("dc_parallels_mode_dynamic", "Dynamic mode", language);
}
QString dc_Apply_Attributes(const QString& language) {
  return Text("dc_Apply_Attributes", "Apply attributes", language);
}
QString dc_Above(const QString& language) { return Text("dc_Above", "Above", language); }
QString dc_Views(const QString& language) { return Text("dc_Views", "Views", language); }
QString dc_View(const QString& language) { return Text("dc_View", "View", language); }
QString dc_View_add_current(const QString& language) {
  return Text("dc_View_add_current", "Add the current view...", language);
}
QString dc_View_delete(const QString& language) {
  return Text("dc_View_delete", "Delete the view", language);
}
QString dc_View_Name(const QString& language) {
  return Text("dc_View_Name", "Name of the new view :", language);
}
QString dc_SendToBack(const QString& language) {
  return Text("dc_SendToBack", "Send to Back", language);
}
QString dc_SendtoFront(const QString& language) {
  return Text("dc_SendtoFront", "Send to Front", language);
}
QString dc_SendForward(const QString& language) {
  return Text("dc_SendForward", "Send Forward", language);
}
QString dc_NumberOfFiles(const QString& language) {
  return Text("dc_NumberOfFiles", "Number of files", language);
}
QString dc_EraseMenu(const QString& language) {
  return Text("dc_EraseMenu", "Erase the menu", language);
}
QString dc_below(const QString& language) { return Text("dc_below", "Below", language); }
QString dc_L2_fixed(const QString& language) { return Text("dc_L2_fixed", "L2 fixed", language); }
QString dc_L3_fixed(const QString& language) { return Text("dc_L3_fixed", "L3 fixed", language); }
QString dc_someCFilesCopied(const QString& language) {
  return Text("dc_someCFilesCopied", "Some complementary files have been copied in ", language);
}
QString dc_Select(const QString& language) { return Text("dc_Select", "Select", language); }
QString dc_Picture(const QString& language) { return Text("dc_Picture", "Picture", language); }
QString dc_OthersidesOfPolygon(const QString& language) {
  return Text("dc_OthersidesOfPolygon", "To display other sides of the polygon (or spline)",
              language);
}

}  // namespace Translation
