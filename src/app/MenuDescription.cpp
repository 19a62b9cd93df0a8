#include "app/MenuDescription.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"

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
  return {name, parent, Kind::Separator, L("-"), {}, autoEnabled};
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
      {"EditPref", "MenuEdit", Kind::Preferences, T(dc_Preferences), {}, false},
      Cmd("EditDrawingsize", "MenuEdit", dc_MDrawingSize),
      // Tools
      Menu("ToolsMenu", dc_Tools, true),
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
      Cmd("ActionDecomposeCL", "MenuAction", dc_Decompose, "", true),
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
      // Window
      Menu("MenuWindows", dc_Windows, false),
      Cmd("WindowsTools", "MenuWindows", dc_Tools),
      Cmd("WindowAttribut", "MenuWindows", dc_Attributs),
      Cmd("WindowsEdit", "MenuWindows", dc_F_Edit),
      Cmd("WindowsAttirances", "MenuWindows", dc_Attirances),
      Cmd("WindowsMouseposition", "MenuWindows", dc_MousePosition),
      Cmd("WindowsLayers", "MenuWindows", dc_MLayers, "Cmd+L"),
      Cmd("WindowScript", "MenuWindows", dc_Scripts),
      Cmd("WindowsText", "MenuWindows", dc_F_Text, "Cmd+T"),
      Cmd("WindowsLibrary", "MenuWindows", dc_Library, "Control+B", true),
      Cmd("WindowsCommandLine", "MenuWindows", dc_CommandLine, "Control+C", true),
      {"WindowsInfo", "MenuWindows", Kind::Command, L("Info..."), {}, true},
      Sep("UntitledMenu1", "MenuWindows"),
      Cmd("MZoomIn", "MenuWindows", dc_zoomin, "Cmd++"),
      Cmd("MZoomOut", "MenuWindows", dc_zoomout, "Cmd+-"),
      Cmd("MZoomDrawing", "MenuWindows", dc_zoomdrawing, "Cmd+F"),
      Cmd("MZoomObjects", "MenuWindows", dc_ZoomObjects, "Cmd+Shift+F", true),
      Sep("UntitledMenu0", "MenuWindows"),
      {"AppleAbout", "MenuWindows", Kind::AppMenu, T(dc_About), {}, false},
      // Views
      Menu("MenuViews", dc_Views, true),
      Cmd("MViews_Add", "MenuViews", dc_View_add_current, "", true),
      Sub("MViews_Delete", "MenuViews", dc_View_delete, true),
      Sep("UntitledSeparator", "MenuViews", true),
      Cmd("dc_viewsdc_Aucun", "MenuViews", dc_Aucune),
      // Layer layouts
      Menu("MenuLayersLayout", dc_Layer_layout, true),
  };
}

}  // namespace

const std::vector<Item>& Items() {
  static const std::vector<Item> items = Build();
  return items;
}

QString KeySequenceText(const QString& shortcut) {
  if (shortcut.isEmpty()) return {};
  // The key is the last character ("Cmd++" ends with the key "+").
  const QString key = shortcut.right(1);
  const QString mods = shortcut.left(shortcut.size() - 1);
  QStringList parts;
  for (const QString& m : mods.split('+', Qt::SkipEmptyParts)) {
    if (m == "Cmd")
      parts << "Ctrl";
    else if (m == "Shift")
      parts << "Shift";
    else if (m == "Option")
      parts << "Alt";
    else if (m == "Control")
      parts << "Meta";
  }
  parts << key;
  return parts.join('+');
}

}  // namespace MenuDescription

namespace MenuBar {

namespace {

using DescItem = MenuDescription::Item;
using MenuDescription::Kind;

bool IsShared(const QString& topLevel) {
  return topLevel == "MenuWindows" || topLevel == "MenuViews" || topLevel == "MenuLayersLayout";
}

struct Shared {
  std::map<QString, QMenu*> menus;
  std::map<QString, QAction*> items;
};

// Fills menus (by name) and items with the description's entries below the
// given top-level menus.
void Populate(std::map<QString, QMenu*>& menus, std::map<QString, QAction*>& items,
              const std::function<bool(const QString&)>& accept,
              const std::function<void(const QString&)>& choose) {
  for (const DescItem& it : MenuDescription::Items()) {
    if (it.kind == Kind::Menu) continue;
    auto parent = menus.find(it.parent);
    if (parent == menus.end() || !accept(it.name)) continue;
    QMenu* menu = parent->second;
    if (it.kind == Kind::Submenu) {
      QMenu* sub = menu->addMenu(it.caption());
      sub->menuAction()->setObjectName(it.name);
      menus[it.name] = sub;
      items[it.name] = sub->menuAction();
      continue;
    }
    QAction* a = menu->addAction(it.caption());
    a->setObjectName(it.name);
    if (it.kind == Kind::Separator) {
      a->setSeparator(true);
    } else {
      if (!it.shortcut.isEmpty())
        a->setShortcut(QKeySequence(MenuDescription::KeySequenceText(it.shortcut)));
      if (it.kind == Kind::Quit)
        a->setMenuRole(QAction::QuitRole);
      else if (it.kind == Kind::Preferences)
        a->setMenuRole(QAction::PreferencesRole);
      else if (it.kind == Kind::AppMenu)
        a->setMenuRole(QAction::AboutRole);
      else
        a->setMenuRole(QAction::NoRole);
      const QString name = it.name;
      QObject::connect(a, &QAction::triggered, a, [choose, name] { choose(name); });
    }
    items[it.name] = a;
  }
}

Shared& shared() {
  static Shared* s = [] {
    auto* sh = new Shared;
    for (const DescItem& it : MenuDescription::Items()) {
      if (it.kind != Kind::Menu || !IsShared(it.name)) continue;
      auto* menu = new QMenu(it.caption());
      menu->menuAction()->setObjectName(it.name);
      sh->menus[it.name] = menu;
    }
    Populate(
        sh->menus, sh->items, [](const QString&) { return true; },
        [](const QString& name) { Dispatch(name); });
    return sh;
  }();
  return *s;
}

}  // namespace

QMenu* MenuWindows() { return shared().menus.at("MenuWindows"); }
QMenu* MenuViews() { return shared().menus.at("MenuViews"); }
QMenu* MenuLayersLayout() { return shared().menus.at("MenuLayersLayout"); }

QAction* Item(const QString& name) {
  auto& items = shared().items;
  auto it = items.find(name);
  return it == items.end() ? nullptr : it->second;
}

bool IsChecked(const QString& name) {
  QAction* a = Item(name);
  return a && a->isChecked();
}

void Refresh() {
  // Qt shows an item's state as soon as it changes: nothing to redo here.
}

std::map<QString, std::function<bool()>>& AppHandlers() {
  static std::map<QString, std::function<bool()>> handlers;
  return handlers;
}

bool Dispatch(const QString& name) {
  if (WDessin* front = Module1::Activ_FDessin) {
    if (front->MenuHandlers.count(name)) return front->HandleMenuItem(name);
  }
  return DispatchApp(name);
}

bool DispatchApp(const QString& name) {
  auto& app = AppHandlers();
  auto it = app.find(name);
  return it != app.end() && it->second && it->second();
}

QMenuBar* Build(QWidget* parent, const std::function<bool(const QString&)>& handle) {
  auto* bar = new QMenuBar(parent);
  std::map<QString, QMenu*> menus;
  std::map<QString, QAction*> items;
  for (const DescItem& it : MenuDescription::Items()) {
    if (it.kind != Kind::Menu) continue;
    if (IsShared(it.name)) {
      bar->addMenu(shared().menus.at(it.name));
    } else {
      QMenu* menu = bar->addMenu(it.caption());
      menu->menuAction()->setObjectName(it.name);
      menus[it.name] = menu;
    }
  }
  Populate(
      menus, items, [](const QString&) { return true; },
      [handle](const QString& name) { handle(name); });
  return bar;
}

}  // namespace MenuBar
