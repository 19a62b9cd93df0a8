#include "app/MenuDescription.h"

#include "core/Translation.h"

namespace MenuDescription {

namespace {

using Text = QString (*)(const QString&);

std::function<QString()> T(Text f) {
  return [f] { return f(QString()); };
}
std::function<QString()> L(const char* literal) {
  const QString s = QString::fromUtf8(literal);
  return [s] { return s; };
}

Item Menu(const char* name, Text caption, bool autoEnabled) {
  return {name, {}, Kind::Menu, T(caption), {}, autoEnabled};
}
Item Cmd(const char* name, const char* parent, Text caption, const char* shortcut = "",
         bool autoEnabled = false) {
  return {name, parent, Kind::Command, T(caption), shortcut, autoEnabled};
}
Item Sub(const char* name, const char* parent, Text caption, bool autoEnabled = false) {
  return {name, parent, Kind::Submenu, T(caption), {}, autoEnabled};
}
Item Sep(const char* name, const char* parent, bool autoEnabled = false) {
  return {name, parent, Kind::Separator, {}, {}, autoEnabled};
}
// A Window-menu item with a check mark.
Item Check(Item it) {
  it.checkable = true;
  return it;
}
// A Tools entry built with the caption "Untitled", which start-up composes.
Item Tool(const char* name, const char* parent) {
  return {name, parent, Kind::Command, L("Untitled"), {}, true};
}
// An item whose command is not built yet: shown, but disabled.
Item Later(Item it) {
  it.built = false;
  return it;
}

std::vector<Item> Build() {
  using namespace Translation;
  return {
      // File
      Menu("MenuFile", dc_File, false),
      Sub("FileNew", "MenuFile", dc_CNew),
      Cmd("FileOpen", "MenuFile", dc_Open, "Cmd+O"),
      Sub("FileOpenR", "MenuFile", dc_OpenR),
      Cmd("FileClose", "MenuFile", dc_Close, "Cmd+W"),
      Sep("UntitledSeparator1", "MenuFile"),
      Cmd("FileSave", "MenuFile", dc_Save, "Cmd+S"),
      Sub("FileSaveas", "MenuFile", dc_Saveas),
      Cmd("FileConvert", "MenuFile", dc_Convert, "", true),
      Sep("UntitledSeparator2", "MenuFile"),
      Cmd("FileImportPicture", "MenuFile", dc_ImportPicture),
      {"FilePDF", "MenuFile", Kind::Submenu, L("PDF"), {}, true},
      Sep("UntitledMenu13", "MenuFile"),
      Cmd("FileFimp", "MenuFile", dc_PageSetUp, "Cmd+Shift+P"),
      Cmd("FileImp", "MenuFile", dc_Print, "Cmd+P"),
      Sep("UntitledMenu12", "MenuFile"),
      {"FileQuit", "MenuFile", Kind::Quit, T(dc_Quit), "Cmd+Q", true},
      Cmd("CNewPlan", "FileNew", dc_worksheet, "Cmd+N", true),
      Cmd("CNewCahier", "FileNew", dc_workbook, "", true),
      Cmd("SaveasTarnwickfile", "FileSaveas", dc_TarnwickFile),
      Cmd("SaveasTarnwickmodel", "FileSaveas", dc_Tarnwickmodel, "", true),
      Cmd("SaveasDWGfile", "FileSaveas", dc_DWGfile),
      Cmd("SaveasDXFfile", "FileSaveas", dc_DXFFile),
      Cmd("SaveasOther", "FileSaveas", dc_MOther),
      Cmd("FileAnnotadePDF", "FilePDF", dc_AnnotatePDF, "", true),
      Cmd("FileExtractDF", "FilePDF", dc_ExtractPDF, "", true),
      Cmd("FileExportPDF", "FilePDF", dc_ExportPDF, "", true),
      // Edit
      Menu("MenuEdit", dc_Edit, false),
      Cmd("EditUndo", "MenuEdit", dc_Undo, "Cmd+Z"),
      Cmd("EditRedo", "MenuEdit", dc_Redo, "Cmd+Shift+Z", true),
      Sep("UntitledMenu11", "MenuEdit"),
      Cmd("EditCut", "MenuEdit", dc_Cut, "Cmd+X"),
      Cmd("EditCopy", "MenuEdit", dc_Copy, "Cmd+C"),
      Cmd("EditPaste", "MenuEdit", dc_Paste, "Cmd+V"),
      Cmd("EditPasteSpecial", "MenuEdit", dc_PasteSpecial, "Cmd+Option+V"),
      Cmd("EditClear", "MenuEdit", dc_Clear),
      Sep("UntitledMenu10", "MenuEdit"),
      Cmd("EditSelectAll", "MenuEdit", dc_SelectAll, "Cmd+A"),
      Cmd("EditSelectSpecial", "MenuEdit", dc_SelectSpecial),
      Sep("UntitledMenu9", "MenuEdit"),
      Cmd("EditLinesthickness", "MenuEdit", dc_MLinesthickness),
      Cmd("EditTextSizes", "MenuEdit", dc_MTextSizes, "", true),
      Cmd("EditFontMenu", "MenuEdit", dc_FontSelection, "", true),
      Cmd("EditParallels", "MenuEdit", dc_Parallels),
      Cmd("EditArrow", "MenuEdit", dc_MArrows),
      Cmd("EditDottedlines", "MenuEdit", dc_MDashes),
      Cmd("EditHatch", "MenuEdit", dc_MHatch),
      Cmd("EditTextures", "MenuEdit", dc_MTextures),
      Later({"EditPref", "MenuEdit", Kind::Preferences, T(dc_Preferences), {}, false}),
      Cmd("EditDrawingsize", "MenuEdit", dc_MDrawingSize),
      // Tools
      Menu("ToolsMenu", dc_Tools, true),
      Sub("Tools_select", "ToolsMenu", dc_Select),
      Sub("Tools_Text", "ToolsMenu", dc_Text),
      Sub("Tools_Line", "ToolsMenu", dc_Line),
      Sub("Tools_Rect", "ToolsMenu", dc_Rect, true),
      Sub("Tools_Oval", "ToolsMenu", dc_Oval, true),
      Sub("Tools_Arc", "ToolsMenu", dc_Arc, true),
      Sub("Tools_Polygon", "ToolsMenu", dc_Polygon, true),
      Sub("Tools_Dimension", "ToolsMenu", dc_Dimension, true),
      Sep("UntitledSeparator3", "ToolsMenu", true),
      Sub("Tools_Construct", "ToolsMenu", dc_Construct, true),
      Cmd("Select_Arrow", "Tools_select", dc_Arrow),
      Cmd("Select_Lasso", "Tools_select", dc_Lasso),
      Cmd("Select_Hand", "Tools_select", dc_Hand),
      Cmd("Select_Zoom", "Tools_select", dc_Zoom),
      Cmd("Text_Text", "Tools_Text", dc_Text, "", true),
      Cmd("Text_Textwithline", "Tools_Text", dc_Textwithline, "", true),
      Tool("Line_free_2E", "Tools_Line"),
      Tool("Line_free_CE", "Tools_Line"),
      Tool("Line_C_2E", "Tools_Line"),
      Tool("Line_C_CE", "Tools_Line"),
      Tool("Rect_2E", "Tools_Rect"),
      Tool("Rect_CE", "Tools_Rect"),
      Tool("Rect_R_2E", "Tools_Rect"),
      Tool("Rect_R_CE", "Tools_Rect"),
      Tool("Oval_2E", "Tools_Oval"),
      Cmd("Oval_D", "Tools_Oval", dc_Circle_diameter, "", true),
      Cmd("Oval_R", "Tools_Oval", dc_Circle_radius, "", true),
      Cmd("Oval_3P", "Tools_Oval", dc_circle_3pts, "", true),
      Cmd("Arc_CRA", "Tools_Arc", dc_Arc_m, "", true),
      Cmd("Arc_3P", "Tools_Arc", dc_Arc_3pts, "", true),
      Cmd("Arc_D", "Tools_Arc", dc_Arc_diameter, "", true),
      Cmd("Arc_E", "Tools_Arc", dc_Arc_ellipse, "", true),
      Cmd("Polygon_Polygon", "Tools_Polygon", dc_Polygon, "", true),
      Cmd("Polygon_Bezier", "Tools_Polygon", dc_Bezier, "", true),
      Cmd("Polygon_Regular", "Tools_Polygon", dc_Regularpolygon, "", true),
      Cmd("Polygon_Spline", "Tools_Polygon", dc_Spline, "", true),
      Cmd("Polygon_Pencil", "Tools_Polygon", dc_Pencil, "", true),
      Cmd("Dimension_Single", "Tools_Dimension", dc_SDimension, "", true),
      Cmd("Dimension_Multiple", "Tools_Dimension", dc_MDimension, "", true),
      Cmd("Dimension_Mesure", "Tools_Dimension", dc_Mesuretool, "", true),
      Cmd("Dimension_Radius", "Tools_Dimension", dc_RDimension, "", true),
      Cmd("Dimension_Diameter", "Tools_Dimension", dc_DDimension, "", true),
      Cmd("Dimension_Angular", "Tools_Dimension", dc_ADimension, "", true),
      Cmd("Construct_CoupeProlonge", "Tools_Construct", dc_CoupeProlonge, "", true),
      Cmd("Construct_With_Chamfer", "Tools_Construct", dc_With_Chamfer_m, "", true),
      Cmd("Construct_With_Fillet", "Tools_Construct", dc_With_Fillet_m, "", true),
      Cmd("Construct_Parallels", "Tools_Construct", dc_Parallels_m, "", true),
      Cmd("Construct_CutLines", "Tools_Construct", dc_CutLines, "", true),
      Cmd("Construct_Scissors", "Tools_Construct", dc_ToolScissors, "", true),
      Cmd("Construct_Rotate", "Tools_Construct", dc_ToolRotate, "", true),
      // Action
      Menu("MenuAction", dc_Action, false),
      Cmd("ActionDuplicate", "MenuAction", dc_Duplicate, "Cmd+D"),
      Cmd("ActionMoveandDuplicate", "MenuAction", dc_MDuplicateandMove, "Cmd+M"),
      Sep("UntitledMenu8", "MenuAction"),
      Cmd("ActionMirrorhorizontal", "MenuAction", dc_Mirrorh, "Cmd+Shift+H"),
      Cmd("ActionMirrorvertical", "MenuAction", dc_Mirrorv, "Cmd+Shift+V"),
      Cmd("ActionRotate", "MenuAction", dc_MRotate, "Cmd+R"),
      Cmd("ActionSymetrie", "MenuAction", dc_SymetrieAxe, "Cmd+Control+S"),
      Sub("ActionAlign", "MenuAction", dc_Align),
      Sub("ActionDistribute", "MenuAction", dc_Distribute),
      Cmd("ActionScale", "MenuAction", dc_MResize, "Cmd+Option+E"),
      Cmd("ActionLengthArea", "MenuAction", dc_LengthArea),
      Cmd("Action_Apply_Attributes", "MenuAction", dc_Apply_Attributes, "Cmd+Option+A"),
      Sep("UntitledMenu7", "MenuAction"),
      Cmd("ActionGroup", "MenuAction", dc_Group, "Cmd+G"),
      Cmd("ActionUnGroup", "MenuAction", dc_Ungroup, "Cmd+U"),
      Cmd("Action_Lock", "MenuAction", dc_Menu_Lock, "Cmd+Control+L"),
      Cmd("Action_UnLock", "MenuAction", dc_Menu_UnLock, "Cmd+Control+U"),
      Sep("UntitledMenu6", "MenuAction"),
      Cmd("ActionParallels", "MenuAction", dc_MParallels),
      Cmd("ActionHachures", "MenuAction", dc_MHatch, "Cmd+Control+H"),
      Cmd("ActionTextures", "MenuAction", dc_MTextures, "Cmd+Control+T"),
      Sep("UntitledMenu5", "MenuAction"),
      Cmd("ActionCutlinesWRO", "MenuAction", dc_CutLWO),
      Cmd("ActionCutlineswithlines", "MenuAction", dc_CutLWL, "Cmd+Control+X"),
      Cmd("ActionDivise", "MenuAction", dc_diviser, "Control+D"),
      Cmd("ActionSelectjoinedlines", "MenuAction", dc_Select_joined_lines, "Cmd+J"),
      Sep("UntitledMenu4", "MenuAction"),
      Cmd("ActionConverttolines", "MenuAction", dc_Converttolines, "Cmd+Option+L"),
      Cmd("ActionConverttopolygon", "MenuAction", dc_Converttopolygon, "Cmd+Option+P"),
      Cmd("ActionConverttoSpline", "MenuAction", dc_ConverttoSpline, "Cmd+Option+S", true),
      Later(Cmd("ActionDecomposeCL", "MenuAction", dc_Decompose, "", true)),
      Sep("UntitledMenu3", "MenuAction"),
      Cmd("ActionSendToBack", "MenuAction", dc_SendToBack, "Cmd+Option+B"),
      Cmd("ActionSendBackward", "MenuAction", dc_SendBackward, "Cmd+Shift+B"),
      Cmd("ActionSendForward", "MenuAction", dc_SendForward, "Cmd+Shift+F"),
      Cmd("ActionSendToFront", "MenuAction", dc_SendtoFront, "Cmd+Option+F"),
      Sep("UntitledSeparator0", "MenuAction", true),
      Sub("ActionPut0nLayer", "MenuAction", dc_put_onLayer, true),
      Cmd("AlignLeft", "ActionAlign", dc_Left),
      Cmd("AlignHcenter", "ActionAlign", dc_Hcenter),
      Cmd("AlignRight", "ActionAlign", dc_Right),
      Cmd("AlignTop", "ActionAlign", dc_Top),
      Cmd("AlignVcenter", "ActionAlign", dc_Vcenter),
      Cmd("AlignBottom", "ActionAlign", dc_Bottom),
      Cmd("AlignHVCenter", "ActionAlign", dc_HVCenter, "", true),
      Cmd("DistributeLeft", "ActionDistribute", dc_Left),
      Cmd("DistributeHcenter", "ActionDistribute", dc_Hcenter),
      Cmd("DistributeRight", "ActionDistribute", dc_Right),
      Cmd("DistributeTop", "ActionDistribute", dc_Top),
      Cmd("DistributeVcenter", "ActionDistribute", dc_Vcenter),
      Cmd("DistributeBottom", "ActionDistribute", dc_Bottom),
      // Text
      Menu("MenuText", dc_Text, false),
      Sub("TextFont", "MenuText", dc_Font),
      Sub("TextSize", "MenuText", dc_Size),
      Sub("TextStyle", "MenuText", dc_Style),
      Sub("TextTransforms", "MenuText", dc_TextTransform, true),
      Cmd("TransformUppercase", "TextTransforms", dc_Uppercase, "", true),
      Cmd("TransformLowercase", "TextTransforms", dc_Lowercase, "", true),
      Cmd("TransformCapitalise", "TextTransforms", dc_Capitalise, "", true),
      Cmd("MTextFind", "MenuText", dc_Chercher_Remplacer),
      // Window
      Menu("MenuWindows", dc_Windows, false),
      Check(Cmd("WindowsTools", "MenuWindows", dc_Tools)),
      Check(Cmd("WindowAttribut", "MenuWindows", dc_Attributs)),
      Check(Cmd("WindowsEdit", "MenuWindows", dc_F_Edit)),
      Check(Cmd("WindowsAttirances", "MenuWindows", dc_Attirances)),
      Check(Cmd("WindowsMouseposition", "MenuWindows", dc_MousePosition)),
      Check(Cmd("WindowsLayers", "MenuWindows", dc_MLayers, "Cmd+L")),
      Later(Check(Cmd("WindowScript", "MenuWindows", dc_Scripts))),
      Check(Cmd("WindowsText", "MenuWindows", dc_F_Text, "Cmd+T")),
      Check(Cmd("WindowsLibrary", "MenuWindows", dc_Library, "Control+B", true)),
      Check(Cmd("WindowsCommandLine", "MenuWindows", dc_CommandLine, "Control+C", true)),
      {"WindowsInfo", "MenuWindows", Kind::Command, L("Info..."), {}, true},
      Sep("UntitledMenu1", "MenuWindows"),
      Cmd("MZoomIn", "MenuWindows", dc_zoomin, "Cmd++"),
      Cmd("MZoomOut", "MenuWindows", dc_zoomout, "Cmd+-"),
      Cmd("MZoomDrawing", "MenuWindows", dc_zoomdrawing, "Cmd+F"),
      // Send Forward keeps Cmd+Shift+F beside Send Backward's Cmd+Shift+B;
      // Zoom objects takes the same letter with Option added.
      Cmd("MZoomObjects", "MenuWindows", dc_ZoomObjects, "Cmd+Option+Shift+F", true),
      Sep("UntitledMenu0", "MenuWindows"),
      {"AppleAbout", "MenuWindows", Kind::AppMenu, T(dc_About), {}, false},
      // Views
      Menu("MenuViews", dc_Views, true),
      Cmd("MViews_Add", "MenuViews", dc_View_add_current, "", true),
      Sub("MViews_Delete", "MenuViews", dc_View_delete, true),
      Sep("UntitledSeparator", "MenuViews", true),
      Later(Cmd("dc_viewsdc_Aucun", "MenuViews", dc_Aucune)),
      // Layer layouts
      Menu("MenuLayersLayout", dc_Layer_layout, true),
  };
}

}  // namespace

const std::vector<Item>& Items() {
  static const std::vector<Item> items = Build();
  return items;
}

bool IsBuilt(const QString& name) {
  static const std::map<QString, bool> built = [] {
    std::map<QString, bool> m;
    for (const Item& it : Items()) m[it.name] = it.built;
    return m;
  }();
  auto it = built.find(name);
  return it == built.end() || it->second;
}

QString KeySequenceText(const QString& shortcut) {
  if (shortcut.isEmpty()) return {};
  auto modifier = [](const QString& m) -> QString {
    if (m == "Cmd") return "Ctrl";
    if (m == "Shift") return "Shift";
    if (m == "Option" || m == "Alt") return "Alt";
    if (m == "Control") return "Meta";
    return {};
  };
  // A digit alone belongs with the menu-command key.
  if (shortcut.size() == 1 && shortcut.at(0).isDigit()) return "Ctrl+" + shortcut;
  if (shortcut.startsWith("Alt-Cmd") && shortcut.size() == 8)
    return "Ctrl+Alt+" + shortcut.right(1);
  // A modifier word and a named key: "Shift-Left".
  const qsizetype dash = shortcut.indexOf('-');
  if (dash > 0 && shortcut.size() - dash > 2 && !shortcut.contains('+')) {
    const QString mod = modifier(shortcut.left(dash));
    const QString key = shortcut.mid(dash + 1);
    return mod.isEmpty() ? key : mod + "+" + key;
  }
  // The key is the last character ("Cmd++" ends with the key "+").
  const QString key = shortcut.right(1);
  const QString mods = shortcut.left(shortcut.size() - 1);
  QStringList parts;
  for (const QString& m : mods.split('+', Qt::SkipEmptyParts)) {
    const QString q = modifier(m);
    if (!q.isEmpty()) parts << q;
  }
  parts << key;
  return parts.join('+');
}

}  // namespace MenuDescription
