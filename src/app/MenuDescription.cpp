/*
 * Builds the fixed table that describes the whole menu bar and turns the program's shortcut
 * spellings into Qt key-sequence text. Small builders each make one row; a row for a command takes
 * its caption, shortcut and automatic state from the command registries, so the table itself fixes
 * only place, kind and a few flags. The table is made on the first call of Items() and kept, and
 * IsBuilt() answers from an index derived from it. Both registries must therefore be able to
 * answer before anything asks for the items. KeySequenceText() stands apart and works on its
 * argument alone.
 */
#include "app/MenuDescription.h"

#include <utility>

#include "app/AppCommands.h"
#include "core/Translation.h"
#include "document/DrawingCommands.h"

namespace MenuDescription {

namespace {

using Text = QString (*)(const QString&);

// Only the function pointer is captured, and f runs each time the caption is asked for. The table
// is built once, so calling f here would freeze the text at whatever it returned then.
std::function<QString()> T(Text f) {
  return [f] { return f(QString()); };
}
// The literal is converted once and the closure keeps its own QString, so the caption is the same
// at every call and does not go through Translation.
std::function<QString()> L(const char* literal) {
  const QString s = QString::fromUtf8(literal);
  return [s] { return s; };
}

// The empty parent sets a top-level menu apart from the rows below, which each name the menu that
// holds them.
Item Menu(const char* name, Text caption, bool autoEnabled) {
  return {name, {}, Kind::Menu, T(caption), {}, autoEnabled};
}
// A command's item: its caption, shortcut and automatic state are the
// command's own (DrawingCommands.cpp, AppCommands.cpp); the description
// gives only its place.
const Commands::Spec& SpecOf(const char* name) {
  // The drawing commands are searched first, so a name found in both registries takes the drawing
  // command's spec. WaitsForConstruction() in the enabling pass looks names up in the same order.
  const QString n = QString::fromLatin1(name);
  if (const DrawingCommands::Command* c = DrawingCommands::Find(n)) return *c;
  if (const AppCommands::Command* c = AppCommands::Find(n)) return *c;
  // qFatal does not return, which is why no value follows it. A misspelled name in a Cmd() row
  // thus ends the program when the table is first built, instead of leaving an item without a
  // command.
  qFatal("The menu names %s, which no command registers", name);
}
Item Cmd(const char* name, const char* parent, Kind kind = Kind::Command) {
  const Commands::Spec& c = SpecOf(name);
  // A Tools entry without a caption is built "Untitled"; start-up composes it.
  std::function<QString()> caption = c.caption ? T(c.caption) : L("Untitled");
  // The automatic state copied here is what each enabling run resets the item to. The command's
  // enabling rule is not copied; the pass reads it from the registry and finds the item by its
  // name, so row and command must share that name.
  return {name, parent, kind, std::move(caption), c.shortcut, c.enabling.automatic};
}
// With autoEnabled false, a submenu the enabling pass leaves alone opens whenever one of its
// entries can be chosen, as with Tools_select. One that the pass does set, such as ActionAlign,
// also needs that value to be true.
Item Sub(const char* name, const char* parent, Text caption, bool autoEnabled = false) {
  return {name, parent, Kind::Submenu, T(caption), {}, autoEnabled};
}
// A separator has no caption or shortcut but still needs a name of its own, because the bar's
// model and IsBuilt() key their maps by name.
Item Sep(const char* name, const char* parent, bool autoEnabled = false) {
  return {name, parent, Kind::Separator, {}, {}, autoEnabled};
}
// A Window-menu item with a check mark.
Item Check(Item it) {
  // The row is taken by value, changed and handed back, so the call can wrap a Cmd() directly
  // inside the table.
  it.checkable = true;
  return it;
}
// An item that stands for no command.
Item Placeholder(const char* name, const char* parent, Text caption) {
  // The fields are given here because Cmd() would look the name up and stop the program when no
  // command has it. The item starts each enabling run disabled.
  return {name, parent, Kind::Command, T(caption), {}, false};
}
// An item whose command is not built yet: shown, but disabled.
Item Later(Item it) {
  // IsBuilt() reports this flag, and for a submenu the enabling pass also requires it before
  // letting the submenu open.
  it.built = false;
  return it;
}

// Row order within one parent matters, since other code counts positions. RemoveDWGItems() removes
// entry 7 of MenuFile, which is FileConvert counting from 0 and including separators, and entry 2
// of FileSaveas, which is SaveasDWGfile. The enabling pass starts the open drawings at 17 in
// MenuWindows, after the rows WindowsTools to UntitledMenu0. A row inserted or moved before these
// points means changing those numbers too. A parent's row also stands before its children's, and
// the pass relies on that when it walks backwards to settle inner submenus first.
std::vector<Item> Build() {
  using namespace Translation;
  // The names are keys that other code looks up as strings. The enabling pass requires MenuFile,
  // FileOpenR or TextStyle, and Opening_Menus() requires the rows it composes captions for, such
  // as Line_free_2E, so a renamed row must be renamed there as well.
  return {
      // File
      Menu("MenuFile", dc_File, false),
      Sub("FileNew", "MenuFile", dc_CNew),
      Cmd("FileOpen", "MenuFile"),
      Sub("FileOpenR", "MenuFile", dc_OpenR),
      Cmd("FileClose", "MenuFile"),
      Sep("UntitledSeparator1", "MenuFile"),
      Cmd("FileSave", "MenuFile"),
      Sub("FileSaveas", "MenuFile", dc_Saveas),
      Cmd("FileConvert", "MenuFile"),
      Sep("UntitledSeparator2", "MenuFile"),
      Cmd("FileImportPicture", "MenuFile"),
      {"FilePDF", "MenuFile", Kind::Submenu, L("PDF"), {}, true},
      Sep("UntitledMenu13", "MenuFile"),
      Cmd("FileFimp", "MenuFile"),
      Cmd("FileImp", "MenuFile"),
      Sep("UntitledMenu12", "MenuFile"),
      Cmd("FileQuit", "MenuFile", Kind::Quit),
      Cmd("CNewPlan", "FileNew"),
      Cmd("CNewCahier", "FileNew"),
      Cmd("SaveasTarnwickfile", "FileSaveas"),
      Cmd("SaveasTarnwickmodel", "FileSaveas"),
      Cmd("SaveasDWGfile", "FileSaveas"),
      Cmd("SaveasDXFfile", "FileSaveas"),
      Cmd("SaveasOther", "FileSaveas"),
      Cmd("FileAnnotadePDF", "FilePDF"),
      Cmd("FileExtractDF", "FilePDF"),
      Cmd("FileExportPDF", "FilePDF"),
      // Edit
      Menu("MenuEdit", dc_Edit, false),
      Cmd("EditUndo", "MenuEdit"),
      Cmd("EditRedo", "MenuEdit"),
      Sep("UntitledMenu11", "MenuEdit"),
      Cmd("EditCut", "MenuEdit"),
      Cmd("EditCopy", "MenuEdit"),
      Cmd("EditPaste", "MenuEdit"),
      Cmd("EditPasteSpecial", "MenuEdit"),
      Cmd("EditClear", "MenuEdit"),
      Sep("UntitledMenu10", "MenuEdit"),
      Cmd("EditSelectAll", "MenuEdit"),
      Cmd("EditSelectSpecial", "MenuEdit"),
      Sep("UntitledMenu9", "MenuEdit"),
      Cmd("EditLinesthickness", "MenuEdit"),
      Cmd("EditTextSizes", "MenuEdit"),
      Cmd("EditFontMenu", "MenuEdit"),
      Cmd("EditParallels", "MenuEdit"),
      Cmd("EditArrow", "MenuEdit"),
      Cmd("EditDottedlines", "MenuEdit"),
      Cmd("EditHatch", "MenuEdit"),
      Cmd("EditTextures", "MenuEdit"),
      Cmd("EditPref", "MenuEdit", Kind::Preferences),
      Cmd("EditDrawingsize", "MenuEdit"),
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
      Cmd("Select_Arrow", "Tools_select"),
      Cmd("Select_Lasso", "Tools_select"),
      Cmd("Select_Hand", "Tools_select"),
      Cmd("Select_Zoom", "Tools_select"),
      Cmd("Text_Text", "Tools_Text"),
      Cmd("Text_Textwithline", "Tools_Text"),
      Cmd("Line_free_2E", "Tools_Line"),
      Cmd("Line_free_CE", "Tools_Line"),
      Cmd("Line_C_2E", "Tools_Line"),
      Cmd("Line_C_CE", "Tools_Line"),
      Cmd("Rect_2E", "Tools_Rect"),
      Cmd("Rect_CE", "Tools_Rect"),
      Cmd("Rect_R_2E", "Tools_Rect"),
      Cmd("Rect_R_CE", "Tools_Rect"),
      Cmd("Oval_2E", "Tools_Oval"),
      Cmd("Oval_D", "Tools_Oval"),
      Cmd("Oval_R", "Tools_Oval"),
      Cmd("Oval_3P", "Tools_Oval"),
      Cmd("Arc_CRA", "Tools_Arc"),
      Cmd("Arc_3P", "Tools_Arc"),
      Cmd("Arc_D", "Tools_Arc"),
      Cmd("Arc_E", "Tools_Arc"),
      Cmd("Polygon_Polygon", "Tools_Polygon"),
      Cmd("Polygon_Bezier", "Tools_Polygon"),
      Cmd("Polygon_Regular", "Tools_Polygon"),
      Cmd("Polygon_Spline", "Tools_Polygon"),
      Cmd("Polygon_Pencil", "Tools_Polygon"),
      Cmd("Dimension_Single", "Tools_Dimension"),
      Cmd("Dimension_Multiple", "Tools_Dimension"),
      Cmd("Dimension_Mesure", "Tools_Dimension"),
      Cmd("Dimension_Radius", "Tools_Dimension"),
      Cmd("Dimension_Diameter", "Tools_Dimension"),
      Cmd("Dimension_Angular", "Tools_Dimension"),
      Cmd("Construct_CoupeProlonge", "Tools_Construct"),
      Cmd("Construct_With_Chamfer", "Tools_Construct"),
      Cmd("Construct_With_Fillet", "Tools_Construct"),
      Cmd("Construct_Parallels", "Tools_Construct"),
      Cmd("Construct_CutLines", "Tools_Construct"),
      Cmd("Construct_Scissors", "Tools_Construct"),
      Cmd("Construct_Rotate", "Tools_Construct"),
      // Action
      Menu("MenuAction", dc_Action, false),
      Cmd("ActionDuplicate", "MenuAction"),
      Cmd("ActionMoveandDuplicate", "MenuAction"),
      Sep("UntitledMenu8", "MenuAction"),
      Cmd("ActionMirrorhorizontal", "MenuAction"),
      Cmd("ActionMirrorvertical", "MenuAction"),
      Cmd("ActionRotate", "MenuAction"),
      Cmd("ActionSymetrie", "MenuAction"),
      Sub("ActionAlign", "MenuAction", dc_Align),
      Sub("ActionDistribute", "MenuAction", dc_Distribute),
      Cmd("ActionScale", "MenuAction"),
      Cmd("ActionLengthArea", "MenuAction"),
      Cmd("Action_Apply_Attributes", "MenuAction"),
      Sep("UntitledMenu7", "MenuAction"),
      Cmd("ActionGroup", "MenuAction"),
      Cmd("ActionUnGroup", "MenuAction"),
      Cmd("Action_Lock", "MenuAction"),
      Cmd("Action_UnLock", "MenuAction"),
      Sep("UntitledMenu6", "MenuAction"),
      Cmd("ActionParallels", "MenuAction"),
      Cmd("ActionHachures", "MenuAction"),
      Cmd("ActionTextures", "MenuAction"),
      Sep("UntitledMenu5", "MenuAction"),
      Cmd("ActionCutlinesWRO", "MenuAction"),
      Cmd("ActionCutlineswithlines", "MenuAction"),
      Cmd("ActionDivise", "MenuAction"),
      Cmd("ActionSelectjoinedlines", "MenuAction"),
      Sep("UntitledMenu4", "MenuAction"),
      Cmd("ActionConverttolines", "MenuAction"),
      Cmd("ActionConverttopolygon", "MenuAction"),
      Cmd("ActionConverttoSpline", "MenuAction"),
      Cmd("ActionDecomposeCL", "MenuAction"),
      Sep("UntitledMenu3", "MenuAction"),
      Cmd("ActionSendToBack", "MenuAction"),
      Cmd("ActionSendBackward", "MenuAction"),
      Cmd("ActionSendForward", "MenuAction"),
      Cmd("ActionSendToFront", "MenuAction"),
      Sep("UntitledSeparator0", "MenuAction", true),
      Sub("ActionPut0nLayer", "MenuAction", dc_put_onLayer, true),
      Cmd("AlignLeft", "ActionAlign"),
      Cmd("AlignHcenter", "ActionAlign"),
      Cmd("AlignRight", "ActionAlign"),
      Cmd("AlignTop", "ActionAlign"),
      Cmd("AlignVcenter", "ActionAlign"),
      Cmd("AlignBottom", "ActionAlign"),
      Cmd("AlignHVCenter", "ActionAlign"),
      Cmd("DistributeLeft", "ActionDistribute"),
      Cmd("DistributeHcenter", "ActionDistribute"),
      Cmd("DistributeRight", "ActionDistribute"),
      Cmd("DistributeTop", "ActionDistribute"),
      Cmd("DistributeVcenter", "ActionDistribute"),
      Cmd("DistributeBottom", "ActionDistribute"),
      // Text
      Menu("MenuText", dc_Text, false),
      Sub("TextFont", "MenuText", dc_Font),
      Sub("TextSize", "MenuText", dc_Size),
      Sub("TextStyle", "MenuText", dc_Style),
      Sub("TextTransforms", "MenuText", dc_TextTransform, true),
      Cmd("TransformUppercase", "TextTransforms"),
      Cmd("TransformLowercase", "TextTransforms"),
      Cmd("TransformCapitalise", "TextTransforms"),
      Cmd("MTextFind", "MenuText"),
      // Window
      Menu("MenuWindows", dc_Windows, false),
      Check(Cmd("WindowsTools", "MenuWindows")),
      Check(Cmd("WindowAttribut", "MenuWindows")),
      Check(Cmd("WindowsEdit", "MenuWindows")),
      Check(Cmd("WindowsAttirances", "MenuWindows")),
      Check(Cmd("WindowsMouseposition", "MenuWindows")),
      Check(Cmd("WindowsLayers", "MenuWindows")),
      Check(Cmd("WindowScript", "MenuWindows")),
      Check(Cmd("WindowsText", "MenuWindows")),
      Check(Cmd("WindowsLibrary", "MenuWindows")),
      Check(Cmd("WindowsCommandLine", "MenuWindows")),
      Cmd("WindowsInfo", "MenuWindows"),
      Sep("UntitledMenu1", "MenuWindows"),
      Cmd("MZoomIn", "MenuWindows"),
      Cmd("MZoomOut", "MenuWindows"),
      Cmd("MZoomDrawing", "MenuWindows"),
      Cmd("MZoomObjects", "MenuWindows"),
      Sep("UntitledMenu0", "MenuWindows"),
      Cmd("AppleAbout", "MenuWindows", Kind::AppMenu),
      // Views
      Menu("MenuViews", dc_Views, true),
      Cmd("MViews_Add", "MenuViews"),
      Sub("MViews_Delete", "MenuViews", dc_View_delete, true),
      Sep("UntitledSeparator", "MenuViews", true),
      Later(Placeholder("dc_viewsdc_Aucun", "MenuViews", dc_Aucune)),
      // Layer layouts
      Menu("MenuLayersLayout", dc_Layer_layout, true),
  };
}

}  // namespace

// The vector is const and lives until the program ends, so pointers and references to its items
// stay valid.
const std::vector<Item>& Items() {
  static const std::vector<Item> items = Build();
  return items;
}

bool IsBuilt(const QString& name) {
  static const std::map<QString, bool> built = [] {
    std::map<QString, bool> m;
    // Were a name to occur twice, the later row would decide.
    for (const Item& it : Items()) m[it.name] = it.built;
    return m;
  }();
  auto it = built.find(name);
  // A name the table does not hold counts as built; only a row passed through Later() answers
  // false, as dc_viewsdc_Aucun does.
  return it == built.end() || it->second;
}

// The forms are tried from the most particular to the general one, and the order matters because a
// later test would also accept some earlier forms and split them wrongly.
QString KeySequenceText(const QString& shortcut) {
  if (shortcut.isEmpty()) return {};
  // Qt's names differ from the Mac's: on macOS "Ctrl" stands for the Command key and "Meta" for
  // Control. An unknown word gives an empty string, which the callers below leave out.
  auto modifier = [](const QString& m) -> QString {
    if (m == "Cmd") return "Ctrl";
    if (m == "Shift") return "Shift";
    if (m == "Option" || m == "Alt") return "Alt";
    if (m == "Control") return "Meta";
    return {};
  };
  // A digit alone belongs with the menu-command key.
  if (shortcut.size() == 1 && shortcut.at(0).isDigit()) return "Ctrl+" + shortcut;
  // "Alt-Cmd" has seven characters, so a length of eight means exactly one key follows: "Alt-CmdS"
  // gives "Ctrl+Alt+S". This must precede the dash test, which would split the same text into
  // "Alt" and "CmdS".
  if (shortcut.startsWith("Alt-Cmd") && shortcut.size() == 8)
    return "Ctrl+Alt+" + shortcut.right(1);
  // A modifier word and a named key: "Shift-Left".
  const qsizetype dash = shortcut.indexOf('-');
  // At least two characters must follow the dash, so that it separates a named key and is not
  // itself the key. "Shift-Left" has its dash at 5 and a length of 10, and 5 > 2 holds; "Cmd+-"
  // fails the test and goes on to the general form.
  if (dash > 0 && shortcut.size() - dash > 2 && !shortcut.contains('+')) {
    const QString mod = modifier(shortcut.left(dash));
    const QString key = shortcut.mid(dash + 1);
    // An unknown word before the dash is dropped and the named key stands alone.
    return mod.isEmpty() ? key : mod + "+" + key;
  }
  // The key is the last character ("Cmd++" ends with the key "+").
  const QString key = shortcut.right(1);
  // Cutting off the key first keeps a "+" key apart from the "+" separators. "Cmd++" leaves
  // "Cmd+", whose empty last part is skipped, and the result is "Ctrl++"; "Cmd+Shift+S" gives
  // "Ctrl+Shift+S".
  const QString mods = shortcut.left(shortcut.size() - 1);
  QStringList parts;
  for (const QString& m : mods.split('+', Qt::SkipEmptyParts)) {
    const QString q = modifier(m);
    if (!q.isEmpty()) parts << q;
  }
  // The key is added even when no modifier was found, so a single letter comes back unchanged.
  parts << key;
  return parts.join('+');
}

}  // namespace MenuDescription
