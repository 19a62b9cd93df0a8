// The drawing window's menu commands, one row each: item name, caption,
// shortcut, enabling and handler. A row names the command it runs; a
// command with a body of its own is the WDessin member named after its item.
#include "document/DrawingCommands.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/CodeCheck.h"

namespace Commands {

bool Drawing(const WDessin&) { return true; }
bool Selection(const WDessin& front) { return front.NbSelected > 0; }
bool Several(const WDessin& front) { return front.NbSelected > 1; }

Enabling Front(bool (*rule)(const WDessin&), bool automatic) {
  return {automatic, false, [rule](const WDessin* front) { return rule(*front); }};
}

Enabling Idle(bool (*rule)(const WDessin&), bool automatic) {
  return Front(rule, automatic).While(WhileBuilding::Refused);
}

Enabling Always(bool (*rule)(), bool automatic) {
  return {automatic, true, [rule](const WDessin*) { return rule ? rule() : true; }};
}

Enabling Automatic(bool automatic) { return {automatic, false, {}}; }

Enabling IdleAutomatic(bool automatic) {
  return Automatic(automatic).While(WhileBuilding::Refused);
}

}  // namespace Commands

namespace DrawingCommands {

namespace {

using namespace Commands;

// A Tools menu item: it makes its tool current through the tool palette,
// which decides whether the change is allowed, and can be chosen while the
// tool is built. A failure in the palette is the menu system's to handle: it
// goes on to the caller and the item counts as not handled.
Command ToolItem(const Tool::Record& r) {
  const Tool::Id tool = r.id;
  Enabling enabling{r.Has(Tool::MenuAutomatic), false,
                    [tool](const WDessin*) { return Tools_Palette::IsBuilt(tool); }};
  return Cmd(r.menuItem, r.menuCaption, "", std::move(enabling), [tool](WDessin&) {
    ToolSupport::Palette().DoSelectTools(tool);
    return true;
  });
}

// The rules of single commands.
bool CanUndo(const WDessin& d) { return d.drawing.Array_UndoData.LastIndex() >= 1; }
bool CanRedo(const WDessin& d) { return d.drawing.Array_RedoData.LastIndex() >= 0; }
// Paste takes objects from the clipboard, or text while the in-place editor
// is open.
bool CanPaste(const WDessin& d) {
  const Tools_Palette* tools = Module1::mTools_Palette;
  return tools && (tools->Dim_Copie > 0 || d.view().EditField1Visible());
}
bool CanPasteSpecial(const WDessin&) {
  const Tools_Palette* tools = Module1::mTools_Palette;
  return tools && tools->Dim_Copie > 0;
}
bool OneComposedLine(const WDessin& d) {
  return d.NbSelected == 1 && d.Liste_Objet[d.Liste_Selected[1]].as<Objet_ComposedLine>();
}

QString InfoCaption(const QString&) { return QStringLiteral("Info..."); }

std::vector<Command> Build() {
  using namespace Translation;
  std::vector<Command> rows = {
      // File
      Cmd("FileClose", dc_Close, "Cmd+W", Front(Drawing),
          // The window closes as its close box closes it, asking about
          // unsaved work first.
          Do([](WDessin& d) { d.view().CloseAsCloseBox(); })),
      // Edit
      Cmd("EditUndo", dc_Undo, "Cmd+Z", Front(CanUndo).While(WhileBuilding::Disabled),
          &WDessin::EditUndo),
      Cmd("EditRedo", dc_Redo, "Cmd+Shift+Z", Front(CanRedo, On).While(WhileBuilding::Disabled),
          &WDessin::EditRedo),
      Cmd("EditCut", dc_Cut, "Cmd+X", Idle(Selection), &WDessin::EditCut),
      Cmd("EditCopy", dc_Copy, "Cmd+C", Idle(Selection), &WDessin::EditCopy),
      Cmd("EditPaste", dc_Paste, "Cmd+V", Idle(CanPaste), &WDessin::EditPaste),
      Cmd("EditPasteSpecial", dc_PasteSpecial, "Cmd+Option+V", Idle(CanPasteSpecial),
          &WDessin::EditPasteSpecial),
      Cmd("EditClear", dc_Clear, "", Idle(Selection), &WDessin::EditClear),
      Cmd("EditSelectAll", dc_SelectAll, "Cmd+A", Idle(Drawing), &WDessin::EditSelectAll),
      Cmd("EditDrawingsize", dc_MDrawingSize, "", Front(Drawing), Do(&WDessin::DoEditDrawingSize)),
      // Action
      Cmd("ActionDuplicate", dc_Duplicate, "Cmd+D", Idle(Selection),
          Do([](WDessin& d) { d.Liste_Duplique(true); })),
      Cmd("ActionSymetrie", dc_SymetrieAxe, "Cmd+Control+S", Idle(Selection),
          &WDessin::ActionSymetrie),
      Cmd("Action_Apply_Attributes", dc_Apply_Attributes, "Cmd+Option+A", Idle(Selection),
          Do(&WDessin::Apply_Attributes)),
      Cmd("ActionGroup", dc_Group, "Cmd+G", Idle(Several), Do(&WDessin::Group_Selection)),
      Cmd("ActionUnGroup", dc_Ungroup, "Cmd+U", Idle(Several), Do(&WDessin::UnGroup_Selection)),
      Cmd("Action_Lock", dc_Menu_Lock, "Cmd+Control+L", Idle(Selection),
          Do(&WDessin::Lock_Selection)),
      Cmd("Action_UnLock", dc_Menu_UnLock, "Cmd+Control+U", Idle(Selection),
          Do(&WDessin::UnLock_Selection)),
      Cmd("ActionSelectjoinedlines", dc_Select_joined_lines, "Cmd+J", Idle(Selection),
          Do(&WDessin::DoSelect_Joined_Lines)),
      Cmd("ActionDecomposeCL", dc_Decompose, "", Idle(OneComposedLine, On),
          Do(&WDessin::DoDecomposeCL)),
      Cmd("ActionSendToBack", dc_SendToBack, "Cmd+Option+B", Idle(Selection),
          Do(&WDessin::DoSendToBack)),
      Cmd("ActionSendBackward", dc_SendBackward, "Cmd+Shift+B", Idle(Selection),
          Do(&WDessin::DoSendBackward)),
      Cmd("ActionSendForward", dc_SendForward, "Cmd+Shift+F", Idle(Selection),
          Do(&WDessin::DoSendForward)),
      Cmd("ActionSendToFront", dc_SendtoFront, "Cmd+Option+F", Idle(Selection),
          Do(&WDessin::DoSendToFront)),
      // Reached by name only: no menu shows it.
      Cmd("ActionFusionner", nullptr, "", IdleAutomatic(), Do(&WDessin::Fusionne_Selection)),
      // Text
      Cmd("TransformUppercase", dc_Uppercase, "", Automatic(On),
          Do([](WDessin& d) { d.TransformCase(0); })),
      Cmd("TransformLowercase", dc_Lowercase, "", Automatic(On),
          Do([](WDessin& d) { d.TransformCase(1); })),
      Cmd("TransformCapitalise", dc_Capitalise, "", Automatic(On),
          Do([](WDessin& d) { d.TransformCase(2); })),
      Cmd("MTextFind", dc_Chercher_Remplacer, "", Front(Drawing),
          Do([](WDessin&) { DocumentHost::instance().ShowFindReplace(); })),
      // Window
      Cmd("WindowsInfo", InfoCaption, "", Front(Drawing, On), &WDessin::WindowsInfo),
      Cmd("MZoomIn", dc_zoomin, "Cmd++", Front(Drawing),
          Do([](WDessin& d) { d.DoZoomIn(2, true); })),
      Cmd("MZoomOut", dc_zoomout, "Cmd+-", Front(Drawing),
          Do([](WDessin& d) { d.DoZoomOut(0.5); })),
      Cmd("MZoomDrawing", dc_zoomdrawing, "Cmd+F", Front(Drawing), Do(&WDessin::DoZoomDrawing)),
      // Send Forward keeps Cmd+Shift+F beside Send Backward's Cmd+Shift+B;
      // Zoom objects takes the same letter with Option added.
      Cmd("MZoomObjects", dc_ZoomObjects, "Cmd+Option+Shift+F", Front(Drawing, On),
          Do(&WDessin::DoZoomObjects)),
      // Views
      Cmd("MViews_Add", dc_View_add_current, "", Automatic(On), &WDessin::MViews_Add),
  };
  // Tools: an item for each tool its record gives one.
  for (const Tool::Record& r : Tool::Records())
    if (r.menuItem) rows.push_back(ToolItem(r));
  return rows;
}

// The table and its index by item name, remade whenever rows are added
// (a few times at start-up).
struct Table {
  std::vector<Command> all;
  std::map<QString, const Command*> byName;

  void Add(std::vector<Command> rows) {
    for (Command& c : rows) {
      const bool fresh =
          std::none_of(all.begin(), all.end(), [&c](const Command& o) { return o.name == c.name; });
      CodeCheck::Require(fresh, "a drawing command is registered once");
      if (fresh) all.push_back(std::move(c));
    }
    byName.clear();
    for (const Command& c : all) byName[c.name] = &c;
  }
};

Table& TheTable() {
  static Table t;
  static const bool own = (t.Add(Build()), true);
  (void)own;
  return t;
}

}  // namespace

Command Cmd(const char* name, Caption caption, const char* shortcut, Enabling enabling,
            Handler run) {
  return Commands::MakeRow<WDessin>(name, caption, shortcut, std::move(enabling), std::move(run));
}

void Register(std::vector<Command> rows) { TheTable().Add(std::move(rows)); }

const std::vector<Command>& All() { return TheTable().all; }

const Command* Find(const QString& name) {
  const Table& t = TheTable();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

bool Run(WDessin& d, const QString& name) {
  const Command* c = Find(name);
  return c && c->run(d);
}

}  // namespace DrawingCommands
