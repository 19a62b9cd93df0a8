#include "app/MenuDescription.h"

#include <QtCore/QSignalBlocker>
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
  return {name, parent, Kind::Separator, {}, {}, autoEnabled};
}
// A Window-menu item with a check mark.
Item Check(Item it) {
  it.checkable = true;
  return it;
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
      Later(Cmd("FileClose", "MenuFile", dc_Close, "Cmd+W")),
      Sep("UntitledSeparator1", "MenuFile"),
      Later(Cmd("FileSave", "MenuFile", dc_Save, "Cmd+S")),
      Sub("FileSaveas", "MenuFile", dc_Saveas),
      Later(Cmd("FileConvert", "MenuFile", dc_Convert, "", true)),
      Sep("UntitledSeparator2", "MenuFile"),
      Later(Cmd("FileImportPicture", "MenuFile", dc_ImportPicture)),
      {"FilePDF", "MenuFile", Kind::Submenu, L("PDF"), {}, true},
      Sep("UntitledMenu13", "MenuFile"),
      Later(Cmd("FileFimp", "MenuFile", dc_PageSetUp, "Cmd+Shift+P")),
      Later(Cmd("FileImp", "MenuFile", dc_Print, "Cmd+P")),
      Sep("UntitledMenu12", "MenuFile"),
      {"FileQuit", "MenuFile", Kind::Quit, T(dc_Quit), "Cmd+Q", true},
      Cmd("CNewPlan", "FileNew", dc_worksheet, "Cmd+N", true),
      Cmd("CNewCahier", "FileNew", dc_workbook, "", true),
      Later(Cmd("SaveasTarnwickfile", "FileSaveas", dc_TarnwickFile)),
      Later(Cmd("SaveasTarnwickmodel", "FileSaveas", dc_Tarnwickmodel, "", true)),
      Later(Cmd("SaveasDWGfile", "FileSaveas", dc_DWGfile)),
      Later(Cmd("SaveasDXFfile", "FileSaveas", dc_DXFFile)),
      Later(Cmd("SaveasOther", "FileSaveas", dc_MOther)),
      Later(Cmd("FileAnnotadePDF", "FilePDF", dc_AnnotatePDF, "", true)),
      Later(Cmd("FileExtractDF", "FilePDF", dc_ExtractPDF, "", true)),
      Later(Cmd("FileExportPDF", "FilePDF", dc_ExportPDF, "", true)),
      // Edit
      Menu("MenuEdit", dc_Edit, false),
      Later(Cmd("EditUndo", "MenuEdit", dc_Undo, "Cmd+Z")),
      Later(Cmd("EditRedo", "MenuEdit", dc_Redo, "Cmd+Shift+Z", true)),
      Sep("UntitledMenu11", "MenuEdit"),
      Later(Cmd("EditCut", "MenuEdit", dc_Cut, "Cmd+X")),
      Later(Cmd("EditCopy", "MenuEdit", dc_Copy, "Cmd+C")),
      Later(Cmd("EditPaste", "MenuEdit", dc_Paste, "Cmd+V")),
      Later(Cmd("EditPasteSpecial", "MenuEdit", dc_PasteSpecial, "Cmd+Option+V")),
      Later(Cmd("EditClear", "MenuEdit", dc_Clear)),
      Sep("UntitledMenu10", "MenuEdit"),
      Cmd("EditSelectAll", "MenuEdit", dc_SelectAll, "Cmd+A"),
      Later(Cmd("EditSelectSpecial", "MenuEdit", dc_SelectSpecial)),
      Sep("UntitledMenu9", "MenuEdit"),
      Later(Cmd("EditLinesthickness", "MenuEdit", dc_MLinesthickness)),
      Later(Cmd("EditTextSizes", "MenuEdit", dc_MTextSizes, "", true)),
      Later(Cmd("EditFontMenu", "MenuEdit", dc_FontSelection, "", true)),
      Later(Cmd("EditParallels", "MenuEdit", dc_Parallels)),
      Later(Cmd("EditArrow", "MenuEdit", dc_MArrows)),
      Later(Cmd("EditDottedlines", "MenuEdit", dc_MDashes)),
      Later(Cmd("EditHatch", "MenuEdit", dc_MHatch)),
      Later(Cmd("EditTextures", "MenuEdit", dc_MTextures)),
      Later({"EditPref", "MenuEdit", Kind::Preferences, T(dc_Preferences), {}, false}),
      Later(Cmd("EditDrawingsize", "MenuEdit", dc_MDrawingSize)),
      // Tools
      Menu("ToolsMenu", dc_Tools, true),
      // Action
      Menu("MenuAction", dc_Action, false),
      Later(Cmd("ActionDuplicate", "MenuAction", dc_Duplicate, "Cmd+D")),
      Later(Cmd("ActionMoveandDuplicate", "MenuAction", dc_MDuplicateandMove, "Cmd+M")),
      Sep("UntitledMenu8", "MenuAction"),
      Later(Cmd("ActionMirrorhorizontal", "MenuAction", dc_Mirrorh, "Cmd+Shift+H")),
      Later(Cmd("ActionMirrorvertical", "MenuAction", dc_Mirrorv, "Cmd+Shift+V")),
      Later(Cmd("ActionRotate", "MenuAction", dc_MRotate, "Cmd+R")),
      Later(Cmd("ActionSymetrie", "MenuAction", dc_SymetrieAxe, "Cmd+Control+S")),
      Sub("ActionAlign", "MenuAction", dc_Align),
      Sub("ActionDistribute", "MenuAction", dc_Distribute),
      Later(Cmd("ActionScale", "MenuAction", dc_MResize, "Cmd+Option+E")),
      Later(Cmd("ActionLengthArea", "MenuAction", dc_LengthArea)),
      Cmd("Action_Apply_Attributes", "MenuAction", dc_Apply_Attributes, "Cmd+Option+A"),
      Sep("UntitledMenu7", "MenuAction"),
      Later(Cmd("ActionGroup", "MenuAction", dc_Group, "Cmd+G")),
      Later(Cmd("ActionUnGroup", "MenuAction", dc_Ungroup, "Cmd+U")),
      Cmd("Action_Lock", "MenuAction", dc_Menu_Lock, "Cmd+Control+L"),
      Cmd("Action_UnLock", "MenuAction", dc_Menu_UnLock, "Cmd+Control+U"),
      Sep("UntitledMenu6", "MenuAction"),
      Later(Cmd("ActionParallels", "MenuAction", dc_MParallels)),
      Later(Cmd("ActionHachures", "MenuAction", dc_MHatch, "Cmd+Control+H")),
      Later(Cmd("ActionTextures", "MenuAction", dc_MTextures, "Cmd+Control+T")),
      Sep("UntitledMenu5", "MenuAction"),
      Later(Cmd("ActionCutlinesWRO", "MenuAction", dc_CutLWO)),
      Later(Cmd("ActionCutlineswithlines", "MenuAction", dc_CutLWL, "Cmd+Control+X")),
      Later(Cmd("ActionDivise", "MenuAction", dc_diviser, "Control+D")),
      Cmd("ActionSelectjoinedlines", "MenuAction", dc_Select_joined_lines, "Cmd+J"),
      Sep("UntitledMenu4", "MenuAction"),
      Later(Cmd("ActionConverttolines", "MenuAction", dc_Converttolines, "Cmd+Option+L")),
      Later(Cmd("ActionConverttopolygon", "MenuAction", dc_Converttopolygon, "Cmd+Option+P")),
      Later(Cmd("ActionConverttoSpline", "MenuAction", dc_ConverttoSpline, "Cmd+Option+S", true)),
      Later(Cmd("ActionDecomposeCL", "MenuAction", dc_Decompose, "", true)),
      Sep("UntitledMenu3", "MenuAction"),
      Later(Cmd("ActionSendToBack", "MenuAction", dc_SendToBack, "Cmd+Option+B")),
      Later(Cmd("ActionSendBackward", "MenuAction", dc_SendBackward, "Cmd+Shift+B")),
      Later(Cmd("ActionSendForward", "MenuAction", dc_SendForward, "Cmd+Shift+F")),
      Later(Cmd("ActionSendToFront", "MenuAction", dc_SendtoFront, "Cmd+Option+F")),
      Sep("UntitledSeparator0", "MenuAction", true),
      Later(Sub("ActionPut0nLayer", "MenuAction", dc_put_onLayer, true)),
      Later(Cmd("AlignLeft", "ActionAlign", dc_Left)),
      Later(Cmd("AlignHcenter", "ActionAlign", dc_Hcenter)),
      Later(Cmd("AlignRight", "ActionAlign", dc_Right)),
      Later(Cmd("AlignTop", "ActionAlign", dc_Top)),
      Later(Cmd("AlignVcenter", "ActionAlign", dc_Vcenter)),
      Later(Cmd("AlignBottom", "ActionAlign", dc_Bottom)),
      Later(Cmd("AlignHVCenter", "ActionAlign", dc_HVCenter, "", true)),
      Later(Cmd("DistributeLeft", "ActionDistribute", dc_Left)),
      Later(Cmd("DistributeHcenter", "ActionDistribute", dc_Hcenter)),
      Later(Cmd("DistributeRight", "ActionDistribute", dc_Right)),
      Later(Cmd("DistributeTop", "ActionDistribute", dc_Top)),
      Later(Cmd("DistributeVcenter", "ActionDistribute", dc_Vcenter)),
      Later(Cmd("DistributeBottom", "ActionDistribute", dc_Bottom)),
      // Text
      Menu("MenuText", dc_Text, false),
      // Window
      Menu("MenuWindows", dc_Windows, false),
      Check(Cmd("WindowsTools", "MenuWindows", dc_Tools)),
      Later(Check(Cmd("WindowAttribut", "MenuWindows", dc_Attributs))),
      Later(Check(Cmd("WindowsEdit", "MenuWindows", dc_F_Edit))),
      Later(Check(Cmd("WindowsAttirances", "MenuWindows", dc_Attirances))),
      Later(Check(Cmd("WindowsMouseposition", "MenuWindows", dc_MousePosition))),
      Later(Check(Cmd("WindowsLayers", "MenuWindows", dc_MLayers, "Cmd+L"))),
      Later(Check(Cmd("WindowScript", "MenuWindows", dc_Scripts))),
      Later(Check(Cmd("WindowsText", "MenuWindows", dc_F_Text, "Cmd+T"))),
      Later(Check(Cmd("WindowsLibrary", "MenuWindows", dc_Library, "Control+B", true))),
      Check(Cmd("WindowsCommandLine", "MenuWindows", dc_CommandLine, "Control+C", true)),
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
      sub->menuAction()->setEnabled(it.built);
      menus[it.name] = sub;
      items[it.name] = sub->menuAction();
      continue;
    }
    if (it.kind == Kind::Separator) {
      QAction* a = menu->addSeparator();
      a->setObjectName(it.name);
      items[it.name] = a;
      continue;
    }
    QAction* a = menu->addAction(it.caption());
    a->setObjectName(it.name);
    a->setEnabled(it.built);
    a->setCheckable(it.checkable);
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
    if (it.checkable) {
      // The command keeps its own check mark: undo Qt's toggle first.
      QObject::connect(a, &QAction::triggered, a,
                       GuardedSlot("Menu:Action", [a, choose, name](bool checked) {
                         const QSignalBlocker quiet(a);
                         a->setChecked(!checked);
                         choose(name);
                       }));
    } else {
      QObject::connect(a, &QAction::triggered, a,
                       GuardedSlot("Menu:Action", [choose, name] { choose(name); }));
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
  if (!MenuDescription::IsBuilt(name)) return false;
  if (WDessin* front = Module1::Activ_FDessin) {
    if (front->MenuHandlers.count(name)) return front->HandleMenuItem(name);
  }
  return DispatchApp(name);
}

bool DispatchApp(const QString& name) {
  if (!MenuDescription::IsBuilt(name)) return false;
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
