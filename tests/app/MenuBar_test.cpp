// The menu bar as a model: every item of the description with its caption
// and shortcut, what start-up changes, and the enabling pass as tables over
// the states of the application and of the front drawing.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <functional>
#include <set>

#include "app/AppMenus.h"
#include "app/MenuBar_Model.h"
#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "document/DrawingFixture.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Undo_Data.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "support/EnglishShapes.h"
#include "ui/MenuItems.h"

namespace {

using MenuDescription::Kind;

// One expected bar entry, all as plain C strings so the table can be a static array. A row does
// not store its kind: a separator is known by the caption "-" and a bar menu by an empty parent.
struct Row {
  // Name of the menu or submenu holding the entry, empty for the menus of the bar itself. It
  // refers to another row's name, so renaming a menu means changing its children's rows too.
  const char* parent;
  const char* name;
  // UTF-8 text, decoded with fromUtf8 before comparing because "Bézier" is not plain ASCII.
  const char* caption;
  // The description's own notation, such as "Cmd+Option+V", not Qt's; empty when the item has no
  // key. MenuDescription::KeySequenceText turns it into what QKeySequence reads.
  const char* shortcut;
};

// The bar as it is built, in build order, with English captions.
const Row kBar[] = {
    {"", "MenuFile", "File", ""},
    {"MenuFile", "FileNew", "New", ""},
    {"MenuFile", "FileOpen", "Open...", "Cmd+O"},
    {"MenuFile", "FileOpenR", "Open recent", ""},
    {"MenuFile", "FileClose", "Close", "Cmd+W"},
    {"MenuFile", "UntitledSeparator1", "-", ""},
    {"MenuFile", "FileSave", "Save", "Cmd+S"},
    {"MenuFile", "FileSaveas", "Save as", ""},
    {"MenuFile", "FileConvert", "Convert...", ""},
    {"MenuFile", "UntitledSeparator2", "-", ""},
    {"MenuFile", "FileImportPicture", "Import a picture...", ""},
    {"MenuFile", "FilePDF", "PDF", ""},
    {"MenuFile", "UntitledMenu13", "-", ""},
    {"MenuFile", "FileFimp", "Page setup...", "Cmd+Shift+P"},
    {"MenuFile", "FileImp", "Print...", "Cmd+P"},
    {"MenuFile", "UntitledMenu12", "-", ""},
    {"MenuFile", "FileQuit", "Quit", "Cmd+Q"},
    {"FileNew", "CNewPlan", "Plan", "Cmd+N"},
    {"FileNew", "CNewCahier", "Workbook", ""},
    {"FileSaveas", "SaveasTarnwickfile", "Tarnwick file...", ""},
    {"FileSaveas", "SaveasTarnwickmodel", "Tarnwick model...", ""},
    {"FileSaveas", "SaveasDWGfile", "DWG file...", ""},
    {"FileSaveas", "SaveasDXFfile", "DXF file...", ""},
    {"FileSaveas", "SaveasOther", "Other...", ""},
    {"FilePDF", "FileAnnotadePDF", "Annotate a pdf...", ""},
    {"FilePDF", "FileExtractDF", "Extract from a pdf...", ""},
    {"FilePDF", "FileExportPDF", "Export as pdf...", ""},
    {"", "MenuEdit", "Edit", ""},
    {"MenuEdit", "EditUndo", "Undo", "Cmd+Z"},
    {"MenuEdit", "EditRedo", "Redo", "Cmd+Shift+Z"},
    {"MenuEdit", "UntitledMenu11", "-", ""},
    {"MenuEdit", "EditCut", "Cut", "Cmd+X"},
    {"MenuEdit", "EditCopy", "Copy", "Cmd+C"},
    {"MenuEdit", "EditPaste", "Paste", "Cmd+V"},
    {"MenuEdit", "EditPasteSpecial", "Paste special...", "Cmd+Option+V"},
    {"MenuEdit", "EditClear", "Clear", ""},
    {"MenuEdit", "UntitledMenu10", "-", ""},
    {"MenuEdit", "EditSelectAll", "Select all", "Cmd+A"},
    {"MenuEdit", "EditSelectSpecial", "Special select...", ""},
    {"MenuEdit", "UntitledMenu9", "-", ""},
    {"MenuEdit", "EditLinesthickness", "Line thickness...", ""},
    {"MenuEdit", "EditTextSizes", "Text sizes...", ""},
    {"MenuEdit", "EditFontMenu", "Font selection...", ""},
    {"MenuEdit", "EditParallels", "Parallels...", ""},
    {"MenuEdit", "EditArrow", "Arrows...", ""},
    {"MenuEdit", "EditDottedlines", "Dashes...", ""},
    {"MenuEdit", "EditHatch", "Hatches...", ""},
    {"MenuEdit", "EditTextures", "Textures...", ""},
    {"MenuEdit", "EditPref", "Preferences...", ""},
    {"MenuEdit", "EditDrawingsize", "Drawing size...", ""},
    {"", "ToolsMenu", "Tools", ""},
    {"ToolsMenu", "Tools_select", "Select", ""},
    {"ToolsMenu", "Tools_Text", "Text", ""},
    {"ToolsMenu", "Tools_Line", "Line", ""},
    {"ToolsMenu", "Tools_Rect", "Rectangle", ""},
    {"ToolsMenu", "Tools_Oval", "Oval", ""},
    {"ToolsMenu", "Tools_Arc", "Arc", ""},
    {"ToolsMenu", "Tools_Polygon", "Polygon", ""},
    {"ToolsMenu", "Tools_Dimension", "Dimension", ""},
    {"ToolsMenu", "UntitledSeparator3", "-", ""},
    {"ToolsMenu", "Tools_Construct", "Construct", ""},
    {"Tools_select", "Select_Arrow", "Arrow", ""},
    {"Tools_select", "Select_Lasso", "Lasso", ""},
    {"Tools_select", "Select_Hand", "Hand", ""},
    {"Tools_select", "Select_Zoom", "Zoom", ""},
    {"Tools_Text", "Text_Text", "Text", ""},
    {"Tools_Text", "Text_Textwithline", "Text with line", ""},
    {"Tools_Line", "Line_free_2E", "Untitled", ""},
    {"Tools_Line", "Line_free_CE", "Untitled", ""},
    {"Tools_Line", "Line_C_2E", "Untitled", ""},
    {"Tools_Line", "Line_C_CE", "Untitled", ""},
    {"Tools_Rect", "Rect_2E", "Untitled", ""},
    {"Tools_Rect", "Rect_CE", "Untitled", ""},
    {"Tools_Rect", "Rect_R_2E", "Untitled", ""},
    {"Tools_Rect", "Rect_R_CE", "Untitled", ""},
    {"Tools_Oval", "Oval_2E", "Untitled", ""},
    {"Tools_Oval", "Oval_D", "Circle by diameter", ""},
    {"Tools_Oval", "Oval_R", "Circle by radius", ""},
    {"Tools_Oval", "Oval_3P", "Circle by 3 points", ""},
    {"Tools_Arc", "Arc_CRA", "Arc: center, radius and arc", ""},
    {"Tools_Arc", "Arc_3P", "Arc by 3 points", ""},
    {"Tools_Arc", "Arc_D", "Arc by diameter", ""},
    {"Tools_Arc", "Arc_E", "Arc of ellipse", ""},
    {"Tools_Polygon", "Polygon_Polygon", "Polygon", ""},
    {"Tools_Polygon", "Polygon_Bezier", "Bézier", ""},
    {"Tools_Polygon", "Polygon_Regular", "Regular polygon", ""},
    {"Tools_Polygon", "Polygon_Spline", "Spline", ""},
    {"Tools_Polygon", "Polygon_Pencil", "Pencil", ""},
    {"Tools_Dimension", "Dimension_Single", "Single dimension", ""},
    {"Tools_Dimension", "Dimension_Multiple", "Multiple dimension", ""},
    {"Tools_Dimension", "Dimension_Mesure", "Measuring tool", ""},
    {"Tools_Dimension", "Dimension_Radius", "Radius dimension", ""},
    {"Tools_Dimension", "Dimension_Diameter", "Diameter dimension", ""},
    {"Tools_Dimension", "Dimension_Angular", "Angular dimension", ""},
    {"Tools_Construct", "Construct_CoupeProlonge", "Cut and extend", ""},
    {"Tools_Construct", "Construct_With_Chamfer", "Chamfer", ""},
    {"Tools_Construct", "Construct_With_Fillet", "Fillet", ""},
    {"Tools_Construct", "Construct_Parallels", "Parallels", ""},
    {"Tools_Construct", "Construct_CutLines", "Cut lines", ""},
    {"Tools_Construct", "Construct_Scissors", "Scissors", ""},
    {"Tools_Construct", "Construct_Rotate", "Rotation tool", ""},
    {"", "MenuAction", "Action", ""},
    {"MenuAction", "ActionDuplicate", "Duplicate", "Cmd+D"},
    {"MenuAction", "ActionMoveandDuplicate", "Duplicate and move...", "Cmd+M"},
    {"MenuAction", "UntitledMenu8", "-", ""},
    {"MenuAction", "ActionMirrorhorizontal", "Horizontal mirror", "Cmd+Shift+H"},
    {"MenuAction", "ActionMirrorvertical", "Vertical mirror", "Cmd+Shift+V"},
    {"MenuAction", "ActionRotate", "Rotation...", "Cmd+R"},
    {"MenuAction", "ActionSymetrie", "Symmetry with an axis", "Cmd+Control+S"},
    {"MenuAction", "ActionAlign", "Align", ""},
    {"MenuAction", "ActionDistribute", "Distribute", ""},
    {"MenuAction", "ActionScale", "Resize...", "Cmd+Option+E"},
    {"MenuAction", "ActionLengthArea", "Length, area and center", ""},
    {"MenuAction", "Action_Apply_Attributes", "Apply attributes", "Cmd+Option+A"},
    {"MenuAction", "UntitledMenu7", "-", ""},
    {"MenuAction", "ActionGroup", "Group", "Cmd+G"},
    {"MenuAction", "ActionUnGroup", "Ungroup", "Cmd+U"},
    {"MenuAction", "Action_Lock", "Lock", "Cmd+Control+L"},
    {"MenuAction", "Action_UnLock", "Unlock", "Cmd+Control+U"},
    {"MenuAction", "UntitledMenu6", "-", ""},
    {"MenuAction", "ActionParallels", "Parallels...", ""},
    {"MenuAction", "ActionHachures", "Hatches...", "Cmd+Control+H"},
    {"MenuAction", "ActionTextures", "Textures...", "Cmd+Control+T"},
    {"MenuAction", "UntitledMenu5", "-", ""},
    {"MenuAction", "ActionCutlinesWRO", "Cut lines with object...", ""},
    {"MenuAction", "ActionCutlineswithlines", "Cut lines with lines...", "Cmd+Control+X"},
    {"MenuAction", "ActionDivise", "Divide...", "Control+D"},
    {"MenuAction", "ActionSelectjoinedlines", "Select joined lines", "Cmd+J"},
    {"MenuAction", "UntitledMenu4", "-", ""},
    {"MenuAction", "ActionConverttolines", "Convert to lines", "Cmd+Option+L"},
    {"MenuAction", "ActionConverttopolygon", "Convert to polygon", "Cmd+Option+P"},
    {"MenuAction", "ActionConverttoSpline", "Convert to spline", "Cmd+Option+S"},
    {"MenuAction", "ActionDecomposeCL", "Breakdown", ""},
    {"MenuAction", "UntitledMenu3", "-", ""},
    {"MenuAction", "ActionSendToBack", "Send to back", "Cmd+Option+B"},
    {"MenuAction", "ActionSendBackward", "Send backward", "Cmd+Shift+B"},
    {"MenuAction", "ActionSendForward", "Send forward", "Cmd+Shift+F"},
    {"MenuAction", "ActionSendToFront", "Send to front", "Cmd+Option+F"},
    {"MenuAction", "UntitledSeparator0", "-", ""},
    {"MenuAction", "ActionPut0nLayer", "Put on the layer", ""},
    {"ActionAlign", "AlignLeft", "Left", ""},
    {"ActionAlign", "AlignHcenter", "Hor. centered", ""},
    {"ActionAlign", "AlignRight", "Right", ""},
    {"ActionAlign", "AlignTop", "Top", ""},
    {"ActionAlign", "AlignVcenter", "Vert. centered", ""},
    {"ActionAlign", "AlignBottom", "Bottom", ""},
    {"ActionAlign", "AlignHVCenter", "H + V centered", ""},
    {"ActionDistribute", "DistributeLeft", "Left", ""},
    {"ActionDistribute", "DistributeHcenter", "Hor. centered", ""},
    {"ActionDistribute", "DistributeRight", "Right", ""},
    {"ActionDistribute", "DistributeTop", "Top", ""},
    {"ActionDistribute", "DistributeVcenter", "Vert. centered", ""},
    {"ActionDistribute", "DistributeBottom", "Bottom", ""},
    {"", "MenuText", "Text", ""},
    {"MenuText", "TextFont", "Font", ""},
    {"MenuText", "TextSize", "Size", ""},
    {"MenuText", "TextStyle", "Style", ""},
    {"MenuText", "TextTransforms", "Transformations", ""},
    {"TextTransforms", "TransformUppercase", "UPPERCASE", ""},
    {"TextTransforms", "TransformLowercase", "lowercase", ""},
    {"TextTransforms", "TransformCapitalise", "Title", ""},
    {"MenuText", "MTextFind", "Find/Replace...", ""},
    {"", "MenuWindows", "Window", ""},
    {"MenuWindows", "WindowsTools", "Tools", ""},
    {"MenuWindows", "WindowAttribut", "Attributes", ""},
    {"MenuWindows", "WindowsEdit", "Edit", ""},
    {"MenuWindows", "WindowsAttirances", "Snap", ""},
    {"MenuWindows", "WindowsMouseposition", "Mouse position", ""},
    {"MenuWindows", "WindowsLayers", "Layers/Pages...", "Cmd+L"},
    {"MenuWindows", "WindowScript", "Scripts", ""},
    {"MenuWindows", "WindowsText", "Text", "Cmd+T"},
    {"MenuWindows", "WindowsLibrary", "Library", "Control+B"},
    {"MenuWindows", "WindowsCommandLine", "Command line", "Control+C"},
    {"MenuWindows", "WindowsInfo", "Info...", ""},
    {"MenuWindows", "UntitledMenu1", "-", ""},
    {"MenuWindows", "MZoomIn", "Zoom in", "Cmd++"},
    {"MenuWindows", "MZoomOut", "Zoom out", "Cmd+-"},
    {"MenuWindows", "MZoomDrawing", "Zoom drawing", "Cmd+F"},
    {"MenuWindows", "MZoomObjects", "Zoom objects", "Cmd+Option+Shift+F"},
    {"MenuWindows", "UntitledMenu0", "-", ""},
    {"MenuWindows", "AppleAbout", "About Tarnwick...", ""},
    {"", "MenuViews", "Views", ""},
    {"MenuViews", "MViews_Add", "Add the current view...", ""},
    {"MenuViews", "MViews_Delete", "Delete the view", ""},
    {"MenuViews", "UntitledSeparator", "-", ""},
    {"MenuViews", "dc_viewsdc_Aucun", "None", ""},
    {"", "MenuLayersLayout", "Layer layouts", ""},
};

// Walks the description and kBar in step, so an item added, dropped or moved fails at its own
// position. The loop also gathers totals, which are checked at the end and must be updated
// together with the table.
TEST(MenuModel, TheDescriptionHoldsEveryItemInBarOrder) {
  const auto& items = MenuDescription::Items();
  // Must be an ASSERT: the loop indexes kBar with the description's positions, and a longer
  // description would read past the end of the table.
  ASSERT_EQ(items.size(), std::size(kBar));
  std::set<QString> names;
  int separators = 0;
  int shortcuts = 0;
  QStringList menus;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuDescription::Item& it = items[i];
    const Row& r = kBar[i];
    EXPECT_EQ(it.name, r.name);
    EXPECT_EQ(it.parent, r.parent) << r.name;
    // The kind decides what a separator is, so its own caption is not consulted and "-" is put in
    // its place to match the table.
    const QString caption = it.kind == Kind::Separator ? "-" : it.caption();
    EXPECT_EQ(caption, QString::fromUtf8(r.caption)) << r.name;
    // Captions are in sentence case: a word after the first takes a capital
    // only as a name ("About Tarnwick...") or an abbreviation ("DXF").
    EXPECT_FALSE(QString(caption).remove("Tarnwick").contains(QRegularExpression("\\s[A-Z][a-z]")))
        << r.name << ": " << caption.toStdString();
    EXPECT_EQ(it.shortcut, r.shortcut) << r.name;
    names.insert(it.name);
    if (it.kind == Kind::Separator) ++separators;
    if (!it.shortcut.isEmpty()) ++shortcuts;
    if (it.kind == Kind::Menu) menus << it.name;
  }
  // As many distinct names as kBar has rows, so no name occurs twice. That matters because items
  // are looked up by name alone.
  EXPECT_EQ(names.size(), 187u);
  EXPECT_EQ(separators, 18);
  EXPECT_EQ(shortcuts, 46);
  // Only the eight menus of the bar have Kind::Menu. Submenus such as FileNew or ActionAlign must
  // have another kind, or they would show up in this list.
  EXPECT_EQ(menus, (QStringList{"MenuFile", "MenuEdit", "ToolsMenu", "MenuAction", "MenuText",
                                "MenuWindows", "MenuViews", "MenuLayersLayout"}));
}

// Follows one bar through start-up: as built, then after both flags are raised and synchronised,
// then synchronised once more. The order matters, since the first expectations hold only while the
// opening has not run in this process.
TEST(MenuModel, StartUpComposesToolCaptionsGivesAlignItsKeysAndDropsTheDWGItems) {
  // Counts the named rows with a shortcut, taking a fresh dump at each call so that it can be used
  // before and after start-up. The condition is a bool, adding 0 or 1.
  auto shortcuts = [] {
    int n = 0;
    for (const MenuBar::Row& r : MenuBar::Dump()) n += !r.name.isEmpty() && !r.shortcut.isEmpty();
    return n;
  };
  // Until the opening has run, the bar reads as built.
  EXPECT_EQ(MenuBar::Caption("Line_free_2E"), "Untitled");
  EXPECT_TRUE(MenuBar::Shortcut("AlignLeft").isEmpty());
  EXPECT_EQ(shortcuts(), 46);

  // Start-up without the converter beside the program, then the opening.
  AppMenus::DWGItemsRemoved = true;
  // The steps run twice because the flags go up at different moments: this call sees only the DWG
  // flag, the next one also sees the opening finished.
  AppMenus::SyncAll();
  Module1::fl_Ouverture_finie = true;
  AppMenus::SyncAll();

  // The nine items that kBar lists as "Untitled", each with the caption start-up has to give it.
  struct Composed {
    const char* item;
    const char* caption;
  } composed[] = {{"Line_free_2E", "Free line by two points"},
                  {"Line_free_CE", "Free line from the center"},
                  {"Line_C_2E", "Constrained line by two points"},
                  {"Line_C_CE", "Constrained line from the center"},
                  {"Rect_2E", "Rectangle by two points"},
                  {"Rect_CE", "Rectangle from the center"},
                  {"Rect_R_2E", "Round rect by two points"},
                  {"Rect_R_CE", "Round rect from the center"},
                  {"Oval_2E", "Oval by two points"}};
  for (const Composed& c : composed) {
    EXPECT_EQ(MenuBar::Caption(c.item), c.caption);
    // The same caption read from the action itself, so that the lookup by name and the action
    // handed to Qt cannot drift apart.
    EXPECT_EQ(MenuBar::CaptionOf(MenuBar::Item(c.item)), c.caption);
  }
  // Every menu reads as English: none of the shapes no English text takes
  // (a blank before a colon...), no "tips", no capital inside a word
  // ("SetUp", "UnLock"), no possessive where a plain noun is meant ("Line's
  // thickness"), no item that names the menu rather than what it does
  // ("Erase the menu").
  std::function<void(QMenu*)> read = [&](QMenu* menu) {
    // The walker is a std::function captured by reference so that its body can call itself, which
    // a lambda held in an auto variable cannot do by its own name.
    for (QAction* a : menu->actions()) {
      const QString caption = MenuBar::CaptionOf(a);
      EXPECT_EQ(TestSupport::NotEnglishShapes(caption), QStringList()) << caption.toStdString();
      EXPECT_FALSE(caption.contains(QRegularExpression("\\bthe menu\\b"))) << caption.toStdString();
      EXPECT_FALSE(caption.contains(QRegularExpression("\\btips?\\b"))) << caption.toStdString();
      // Looks for a small letter directly followed by a capital. "SetUp" is caught at "tU", while
      // "PDF", "UPPERCASE" and "H + V centered" pass because no capital in them follows a small
      // letter.
      EXPECT_FALSE(caption.contains(QRegularExpression("[a-z][A-Z]"))) << caption.toStdString();
      EXPECT_FALSE(caption.contains("'s ")) << caption.toStdString();
      // A submenu's caption has been checked just above as an entry of its parent; this goes down
      // into its entries, to any depth. Plain commands have no menu and end the descent.
      if (a->menu()) read(a->menu());
    }
  };
  for (const char* menu : {"MenuFile", "MenuEdit", "ToolsMenu", "MenuAction", "MenuText",
                           "MenuWindows", "MenuViews", "MenuLayersLayout"})
    read(MenuBar::Menu(menu));
  // The style items name the styles, as the palette's buttons do.
  QStringList styles;
  for (QAction* a : MenuBar::Menu("TextStyle")->actions()) styles << MenuBar::CaptionOf(a);
  // Only the first four are compared, so the style menu may hold further entries after them.
  EXPECT_EQ(styles.mid(0, 4), (QStringList{"Plain", "Bold", "Italic", "Underline"}));
  // Start-up writes these keys with a hyphen, unlike the plus signs of the description. The
  // AlignTop line below checks that the hyphened form still reaches the action as a real key
  // sequence.
  EXPECT_EQ(MenuBar::Shortcut("AlignLeft"), "Shift-Left");
  EXPECT_EQ(MenuBar::Shortcut("AlignBottom"), "Shift-Down");
  EXPECT_EQ(MenuBar::Item("AlignTop")->shortcut(), QKeySequence("Shift+Up"));

  // A removed item is gone from the lookup, not merely hidden or disabled: asking for it by name
  // gives a null pointer. Code that uses Item on a name start-up may drop has to allow for that.
  EXPECT_EQ(MenuBar::Item("FileConvert"), nullptr);
  EXPECT_EQ(MenuBar::Item("SaveasDWGfile"), nullptr);
  // Reads the object names straight from the Qt menu, in display order, so it shows what is left
  // in the menu itself and not just in the lookup.
  auto children = [](const char* menu) {
    QStringList names;
    for (QAction* a : MenuBar::Menu(menu)->actions()) names << a->objectName();
    return names;
  };
  // The MenuFile rows of kBar without FileConvert. Both separators around its place stay, since
  // FileSaveas still stands between them.
  const QStringList file = {"FileNew",    "FileOpen",           "FileOpenR",
                            "FileClose",  "UntitledSeparator1", "FileSave",
                            "FileSaveas", "UntitledSeparator2", "FileImportPicture",
                            "FilePDF",    "UntitledMenu13",     "FileFimp",
                            "FileImp",    "UntitledMenu12",     "FileQuit"};
  EXPECT_EQ(children("MenuFile"), file);
  EXPECT_EQ(children("FileSaveas"), (QStringList{"SaveasTarnwickfile", "SaveasTarnwickmodel",
                                                 "SaveasDXFfile", "SaveasOther"}));
  // The steps run again remove nothing more.
  AppMenus::SyncAll();
  EXPECT_EQ(children("MenuFile"), file);

  int named = 0;
  std::set<QString> seen;
  // Rows without a name are passed over, because only named ones have a counterpart in the
  // description to be counted against.
  for (const MenuBar::Row& r : MenuBar::Dump()) {
    if (r.name.isEmpty()) continue;
    ++named;
    // The set's insert reports false for a name already present, so a duplicate is reported with
    // its name and not just as a wrong total.
    EXPECT_TRUE(seen.insert(r.name).second) << r.name.toStdString();
  }
  // The 187 described items less the two dropped, FileConvert and SaveasDWGfile.
  EXPECT_EQ(named, 185);
  // The 46 from the description plus four gained by the Align items. Neither dropped item had a
  // shortcut, so the removal takes nothing off the count.
  EXPECT_EQ(shortcuts(), 50);
}

// First the translation of shortcut text, case by case, then a check over the whole bar that the
// resulting keys are distinct.
TEST(MenuModel, ShortcutStringsBecomeKeySequences) {
  // Cmd becomes Ctrl and Control becomes Meta, because Qt on macOS uses those names for the
  // Command and Control keys; Option and Alt both become Alt. The order of the modifiers is kept.
  // A hyphen may separate parts, as in "Shift-Left", yet in "Cmd+-" it is the key itself. A bare
  // "3" gains Ctrl, "Alt-Cmd2" has its digit split from the modifier, and empty text stays empty.
  struct Case {
    const char* shortcut;
    const char* keys;
  } cases[] = {{"Cmd+Shift+P", "Ctrl+Shift+P"},
               {"Cmd+Option+V", "Ctrl+Alt+V"},
               {"Control+B", "Meta+B"},
               {"Cmd+Control+S", "Ctrl+Meta+S"},
               {"Cmd++", "Ctrl++"},
               {"Cmd+-", "Ctrl+-"},
               {"Shift-Left", "Shift+Left"},
               {"3", "Ctrl+3"},
               {"Alt-Cmd2", "Ctrl+Alt+2"},
               {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(MenuDescription::KeySequenceText(c.shortcut), c.keys) << c.shortcut;

  // No two items hold one key at once: Qt would fire neither.
  MenuBar::Event_MenuBarSelected();
  // Key text to the name of the first item found holding it, so that a clash can name both items.
  std::map<QString, QString> held;
  for (const MenuBar::Row& r : MenuBar::Dump()) {
    if (r.name.isEmpty()) continue;
    const QKeySequence keys = MenuBar::Item(r.name)->shortcut();
    // Items without a key must be skipped, or they would all meet on the empty text and be
    // reported as clashes.
    if (keys.isEmpty()) continue;
    // emplace leaves an existing entry alone, so on a clash the map still gives the earlier
    // holder, which the message prints after the current one.
    EXPECT_TRUE(held.emplace(keys.toString(), r.name).second)
        << r.name.toStdString() << " and " << held[keys.toString()].toStdString();
  }
}

// The submenu is filled twice on purpose. A rebuild that appended without clearing would leave 20
// entries instead of 10.
TEST(MenuModel, TheSizeSubmenuIsRebuiltWholeFromTheTable) {
  MenuBar::Update_MenuTextSize();
  MenuBar::Update_MenuTextSize();
  const QList<QAction*> entries = MenuBar::Menu("TextSize")->actions();
  // Stops the test here on a wrong count, since entries[9] is read below.
  ASSERT_EQ(entries.size(), 10);
  QStringList captions;
  for (QAction* a : entries) captions << MenuBar::CaptionOf(a);
  EXPECT_EQ(captions,
            (QStringList{"9", "10", "12", "14", "18", "20", "24", "36", "42", "Other..."}));
  // Each entry carries its position in the table, not the point size: "12" is the third entry and
  // has index 2, and "Other..." closes the list with index 9.
  EXPECT_EQ(dynamic_cast<FontSize*>(entries[2])->mIndex, 2);
  EXPECT_EQ(dynamic_cast<FontSize*>(entries[9])->mIndex, 9);
}

// --- The enabling pass --------------------------------------------------------------------

class MenuEnabling : public DrawingTest {
 protected:
  // The base fixture is set up first; the attributes' opening event then runs on top of it, before
  // a test creates a drawing.
  void SetUp() override {
    DrawingTest::SetUp();
    attributes.Event_Opening();
  }
  // One enabling pass, as when the user reaches for the menu bar. States are not refreshed by
  // changing a drawing, so each test calls this after a change and before it looks.
  void Pass() { MenuBar::Event_MenuBarSelected(); }
  // The state kept by the menu model. It can differ from the action's own isEnabled, which also
  // takes into account whether a submenu has anything to choose.
  bool On(const char* name) { return MenuBar::IsEnabled(name); }
  // Adds a rectangle in the active layer's run, selected or not.
  void Rect(WDessin& d, bool selected) {
    TestSupport::Building(d)->Add_Rect(10, 10, 50, 40, ObjectStyle{.width = 1});
    // The list is counted from 1 and Dim_Liste is the index of the last object, so this is the
    // rectangle just added. A reference is kept because the next call may move the object to
    // another index.
    const Ref<Objet_Dessin> o = d.Liste_Objet[d.Dim_Liste];
    d.Hierarchise_Objets(d.Dim_Liste);
    // Finds the rectangle again by identity and selects it at its present index. With selected
    // false the condition fails at once and nothing is selected. An earlier selection is not
    // cleared, so two calls with true leave two objects selected.
    for (std::int64_t i = 1; selected && i <= d.Dim_Liste; ++i)
      if (d.Liste_Objet[i] == o) d.Selectionne_Objet(i, false);
  }
  // The name and the state go into the message, since the failing line is the same for all names
  // and would not tell which item was wrong.
  void ExpectAll(std::initializer_list<const char*> names, bool on, const char* state) {
    for (const char* n : names) EXPECT_EQ(On(n), on) << n << " " << state;
  }
};

// Items that are off with nothing selected and on from one selected object upwards.
// ActionDecomposeCL is not among them, because it also depends on the kind of object. At namespace
// scope the list's backing array lives as long as the list, so the tests can use it freely.
const std::initializer_list<const char*> kNeedOne = {"ActionDuplicate",
                                                     "ActionMoveandDuplicate",
                                                     "ActionMirrorhorizontal",
                                                     "ActionMirrorvertical",
                                                     "ActionRotate",
                                                     "ActionSymetrie",
                                                     "ActionScale",
                                                     "ActionLengthArea",
                                                     "Action_Apply_Attributes",
                                                     "Action_Lock",
                                                     "Action_UnLock",
                                                     "ActionParallels",
                                                     "ActionHachures",
                                                     "ActionTextures",
                                                     "ActionDivise",
                                                     "ActionSelectjoinedlines",
                                                     "ActionConverttolines",
                                                     "ActionConverttopolygon",
                                                     "ActionConverttoSpline",
                                                     "ActionSendToBack",
                                                     "ActionSendBackward",
                                                     "ActionSendForward",
                                                     "ActionSendToFront",
                                                     "ActionPut0nLayer",
                                                     "ActionCutlinesWRO",
                                                     "EditCopy",
                                                     "EditCut",
                                                     "EditClear"};
// Items that need at least two selected objects: still off with one, on with two. For Align and
// Distribute the submenu and its first and last single-edge entries are sampled.
const std::initializer_list<const char*> kNeedTwo = {
    "ActionGroup",    "ActionUnGroup",   "ActionCutlineswithlines",
    "ActionAlign",    "AlignLeft",       "AlignBottom",       "ActionDistribute",
    "DistributeLeft", "DistributeBottom"};

// The pass has to cope with there being no front drawing at all. It still sets the items that make
// sense without one and leaves the others as they were.
TEST_F(MenuEnabling, WithoutADrawingOnlyTheApplicationItemsAreSet) {
  Pass();
  ExpectAll({"MenuFile", "MenuEdit", "FileNew", "FileOpen", "FileFimp", "EditPref", "WindowsTools",
             "EditFontMenu", "AppleAbout"},
            true, "no drawing");
  // Items that need a drawing keep their automatic state: off, or on for
  // the auto-enabled ones.
  ExpectAll({"FileClose", "FileSave", "FileImp", "EditUndo", "EditSelectAll", "TextFont",
             "Select_Arrow", "MZoomIn", "ActionDuplicate"},
            false, "no drawing");
  // On here only because the pass did not reach them. EditRedo shows the difference: with a new
  // drawing in front, the next test expects it off.
  ExpectAll({"EditRedo", "Polygon_Spline", "MZoomObjects"}, true, "no drawing");
}

TEST_F(MenuEnabling, ANewPlanEnablesItsCommandsButNotTheSelectionOnes) {
  Ref<WDessin> d = NewDrawing();
  // A new drawing starts with one undo entry. The later checks rest on this: Undo must be off with
  // one entry and on only when a second is added.
  ASSERT_EQ(d->drawing.Array_UndoData.Count(), 1);
  Pass();
  ExpectAll({"EditUndo", "EditRedo", "EditPaste", "EditPasteSpecial", "ActionDecomposeCL",
             "FileExportPDF"},
            false, "new plan");
  ExpectAll(kNeedOne, false, "new plan");
  ExpectAll(kNeedTwo, false, "new plan");
  ExpectAll({"FileSave", "FileClose", "FileImp", "EditSelectAll", "EditSelectSpecial",
             "EditParallels", "EditDrawingsize", "FileSaveas", "SaveasTarnwickfile",
             "SaveasDXFfile", "SaveasOther", "FileImportPicture", "MZoomIn", "MZoomObjects",
             "TextFont", "TextSize", "TextStyle", "MTextFind", "WindowsInfo"},
            true, "new plan");
  // Counts the tools the loop really visits. If the parent names no longer matched, the loop would
  // check nothing and still pass without the total below.
  int tools = 0;
  for (const MenuDescription::Item& it : MenuDescription::Items()) {
    if (it.kind != Kind::Command ||
        !QStringList{"Tools_select", "Tools_Text", "Tools_Line", "Tools_Rect", "Tools_Oval",
                     "Tools_Arc", "Tools_Polygon", "Tools_Dimension", "Tools_Construct"}
             .contains(it.parent))
      continue;
    // IsBuilt is asked for the tool that the menu name maps to, so the expected state follows the
    // palette and needs no change here when another tool is built.
    ++tools;
    // Every tool item can be chosen, but those of tools not built yet.
    const bool built = Tools_Palette::IsBuilt(WDessin::ToolOfMenuItem(it.name));
    EXPECT_EQ(MenuBar::IsEnabled(it.name), built) << it.name.toStdString();
    // The model and the Qt action are both checked: the first is what the pass decided, the second
    // what the user meets.
    EXPECT_EQ(MenuBar::Item(it.name)->isEnabled(), built) << it.name.toStdString();
  }
  // The children of the nine tool submenus in kBar: 4 + 2 + 4 + 4 + 4 + 4 + 5 + 6 + 7.
  EXPECT_EQ(tools, 40);
  // One tool is named outright, because the loop would also agree if every tool counted as not
  // built and was disabled.
  EXPECT_TRUE(MenuBar::Item("Text_Text")->isEnabled());
  // The three submenus the pass never sets still open.
  for (const char* sub : {"Tools_select", "Tools_Text", "Tools_Line"})
    EXPECT_TRUE(MenuBar::Item(sub)->isEnabled()) << sub;
  EXPECT_TRUE(MenuBar::Item("FileSave")->isEnabled());
  EXPECT_TRUE(MenuBar::Item("FileClose")->isEnabled());

  // A recorded change enables Undo; an undone one, Redo.
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  // Two undo entries now, the starting one and the change, and that is what turns Undo on.
  Pass();
  EXPECT_TRUE(On("EditUndo"));
  EXPECT_FALSE(On("EditRedo"));
  // For Redo the single entry appended here is enough, unlike Undo, which needs one beyond the
  // starting entry.
  d->drawing.Array_RedoData.Append(d->Enregistre_Undo(false));
  Pass();
  EXPECT_TRUE(On("EditRedo"));
}

// Builds the selection up in steps on one drawing: one rectangle, two, then a composed line alone,
// then the line with a rectangle. The indices used later depend on the objects added before.
TEST_F(MenuEnabling, SelectionsOfEachKindEnableWhatTheyAllow) {
  Ref<WDessin> d = NewDrawing();
  Rect(*d, true);
  Pass();
  ExpectAll(kNeedOne, true, "one selected");
  ExpectAll(kNeedTwo, false, "one selected");
  EXPECT_FALSE(On("ActionDecomposeCL"));

  // A locked object counts as any other.
  d->Liste_Objet[1]->isLocked = true;
  // The first rectangle stays selected and is now locked. If locked objects were left out of the
  // count, only one would remain and the kNeedTwo items would be off.
  Rect(*d, true);
  Pass();
  ExpectAll(kNeedOne, true, "two selected");
  ExpectAll(kNeedTwo, true, "two selected");
  EXPECT_FALSE(On("ActionDecomposeCL"));
  // The Align item for both centres keeps its automatic state.
  EXPECT_TRUE(On("AlignHVCenter"));

  // One composed line alone can be broken down.
  d->Deselect_All(false);
  const Ref<Objet_ComposedLine> cl = Objet_Dessin::Make<Objet_ComposedLine>();
  // Appending to the list does not by itself count the object: Dim_Liste has to be raised by the
  // same amount, or the new last object would lie beyond the range the drawing works with.
  DrawingTestAccess::Liste_Objet(*d).Append(cl);
  DrawingTestAccess::Dim_Liste(*d) += 1;
  d->Hierarchise_Objets(d->Dim_Liste);
  // Index 3 is the composed line, after the two rectangles at 1 and 2.
  d->Selectionne_Objet(3, false);
  Pass();
  EXPECT_TRUE(On("ActionDecomposeCL"));
  ExpectAll(kNeedTwo, false, "one composed line");
  // Adds a rectangle to the selection. Breaking down needs the composed line to be the only object
  // selected, so one more turns it off although the line is still selected.
  d->Selectionne_Objet(1, false);
  Pass();
  EXPECT_FALSE(On("ActionDecomposeCL"));
}

// A submenu none of whose entries can be chosen cannot be opened, whatever
// the pass gave it; one with an entry to choose opens as the pass allows.
TEST_F(MenuEnabling, SubmenusWithNothingToChooseAreDisabled) {
  // Two rectangles are selected so that Align and Distribute are allowed by the pass. Otherwise
  // their submenus could be off for that reason instead of the one tested here.
  Ref<WDessin> d = NewDrawing();
  Rect(*d, true);
  Rect(*d, true);
  Pass();
  // Reads the action and not the model, since closing an empty submenu shows only there.
  auto shown = [](const char* name) { return MenuBar::Item(name)->isEnabled(); };
  // No stored view: the submenu that deletes one is allowed, but holds
  // nothing to choose.
  EXPECT_TRUE(On("MViews_Delete"));
  // The pass allows the item, as the line above shows, but the action is disabled. Both checks are
  // needed to tell this from an item the pass itself turned off.
  EXPECT_FALSE(shown("MViews_Delete"));
  for (const char* sub : {"Tools_select", "Tools_Text", "Tools_Rect", "Tools_Dimension",
                          "Tools_Construct", "ActionPut0nLayer", "FileNew", "FileSaveas",
                          "ActionAlign", "ActionDistribute", "TextTransforms"})
    EXPECT_TRUE(shown(sub)) << sub;
  // Nothing selected: Put on layer is off although it would list the layers.
  d->Deselect_All(false);
  Pass();
  EXPECT_FALSE(shown("ActionPut0nLayer"));
  EXPECT_TRUE(shown("FileNew"));
}

// The states follow Module1::Activ_FDessin alone. Two drawings with different selections, PDF
// flags and editors show that nothing of the one behind leaks into the result.
TEST_F(MenuEnabling, TheFrontDrawingDecidesAndItsWindowEntriesAreEnabled) {
  Ref<WDessin> first = NewDrawing();
  Rect(*first, true);
  Ref<WDessin> second = NewDrawing();
  // Creating a drawing brings it to the front, so the selected rectangle now belongs to the
  // drawing behind.
  ASSERT_EQ(Module1::Activ_FDessin, second.get());
  Pass();
  ExpectAll(kNeedOne, false, "second window in front");
  const QList<QAction*> windows = MenuBar::MenuWindows()->actions();
  // kBar puts eighteen entries in this menu, so 19 or more means the pass has added entries for
  // the open windows. The assertion also guards the index 18 read below.
  ASSERT_GE(windows.size(), 19);
  EXPECT_TRUE(windows[17]->isEnabled());
  EXPECT_TRUE(windows[18]->isEnabled());

  // An annotated PDF can be exported; the clipboard and the open editor
  // decide the pastes.
  second->pdf.fl_AnnotatePDF = true;
  // The two pastes are told apart by two settings. With nothing copied but an edit field open,
  // Paste is on because text can go into the field, while Paste special stays off. With one object
  // copied and the field closed, both are on.
  tools.Dim_Copie = 0;
  Headless(second->view()).editField1Visible = true;
  Pass();
  EXPECT_TRUE(On("FileExportPDF"));
  EXPECT_TRUE(On("EditPaste"));
  EXPECT_FALSE(On("EditPasteSpecial"));
  tools.Dim_Copie = 1;
  Headless(second->view()).editField1Visible = false;
  Pass();
  EXPECT_TRUE(On("EditPaste"));
  EXPECT_TRUE(On("EditPasteSpecial"));
  // The clipboard count belongs to the shared tools object and not to a drawing, so it is put back
  // to empty.
  tools.Dim_Copie = 0;

  // Changing the pointer is enough to switch drawings: the next pass finds the first one's
  // selection again, and its PDF flag, which was set only on the second.
  Module1::Activ_FDessin = first.get();
  Pass();
  ExpectAll(kNeedOne, true, "first window in front");
  EXPECT_FALSE(On("FileExportPDF"));
}

TEST_F(MenuEnabling, PutOnLayerListsTheLayersFromTheTopWithTheirIndices) {
  Ref<WDessin> d = NewDrawing();
  while (d->drawing.Tab_Layers.Count() < 3) d->New_Layer(false, true);
  // Layers are numbered from 0 at the bottom, so "C" at index 2 is the top one and is expected
  // first in the submenu.
  d->drawing.Tab_Layers[0]->NameLayer = "A";
  d->drawing.Tab_Layers[1]->NameLayer = "B & C";
  d->drawing.Tab_Layers[2]->NameLayer = "C";
  // The submenu is allowed only with a selection, which is why an object is needed before its
  // entries can be checked as enabled.
  Rect(*d, true);
  Pass();
  Pass();  // rebuilt, never doubled
  QMenu* menu = MenuBar::Menu("ActionPut0nLayer");
  const QList<QAction*> entries = menu->actions();
  ASSERT_EQ(entries.size(), 3);
  QStringList captions;
  QList<qlonglong> tags;
  for (QAction* a : entries) {
    captions << MenuBar::CaptionOf(a);
    // The action's data holds the layer's index in Tab_Layers. The display order is reversed, so
    // an entry's position cannot stand in for it: the first entry carries 2.
    tags << a->data().toLongLong();
    EXPECT_TRUE(a->isEnabled());
  }
  EXPECT_EQ(captions, (QStringList{"C", "B & C", "A"}));
  EXPECT_EQ(tags, (QList<qlonglong>{2, 1, 0}));
  // An ampersand is shown, not taken as a mnemonic.
  EXPECT_EQ(entries[1]->text(), "B && C");

  // An entry acts on the front drawing, and only with a layer it has.
  std::vector<std::int64_t> calls;
  // The target is a global function. It is replaced by one that records the tag and has to be
  // restored before the test ends, because the replacement refers to the local vector.
  auto saved = gMenuItemTargets.DoPutOnLayer;
  gMenuItemTargets.DoPutOnLayer = [&](WDessin&, std::int64_t tag) { calls.push_back(tag); };
  dynamic_cast<MPutOnLayer*>(entries[0])->Event_Action();
  // Entries can outlive the layers they were made for. With three layers the valid tags are 0 to
  // 2, so 5 is too high and the -1 below too low; both must return without calling the target.
  MPutOnLayer stale("Old", 5);
  stale.Event_Action();
  MPutOnLayer negative("Bad", -1);
  negative.Event_Action();
  gMenuItemTargets.DoPutOnLayer = saved;
  // Only the entry for layer 2 got through; a recorded 5 or -1 would mean the range check had
  // failed.
  EXPECT_EQ(calls, (std::vector<std::int64_t>{2}));

  // Without a selection the submenu is out of reach.
  d->Deselect_All(false);
  Pass();
  EXPECT_FALSE(On("ActionPut0nLayer"));
}

// The two items have close keys, Cmd+Shift+F and Cmd+Option+Shift+F. The pass may change whether
// they are enabled, but must leave their keys and captions alone.
TEST_F(MenuEnabling, SendForwardAndZoomObjectsHoldTheirOwnKeysWhateverTheSelection) {
  Ref<WDessin> d = NewDrawing();
  QAction* forward = MenuBar::Item("ActionSendForward");
  QAction* zoom = MenuBar::Item("MZoomObjects");
  const QKeySequence forwardKeys("Ctrl+Shift+F");
  const QKeySequence zoomKeys("Ctrl+Alt+Shift+F");
  // Ends on false again after true, so that a key changed by having a selection and not put back
  // would be seen. In the first round there is nothing to deselect.
  for (bool selected : {false, true, false}) {
    if (selected)
      Rect(*d, true);
    else
      d->Deselect_All(false);
    Pass();
    // Checked in the rounds without a selection too, where Send forward is disabled: a disabled
    // item keeps its key.
    EXPECT_EQ(forward->shortcut(), forwardKeys) << selected;
    EXPECT_EQ(zoom->shortcut(), zoomKeys) << selected;
    EXPECT_EQ(forward->text(), "Send forward");
    EXPECT_EQ(zoom->text(), "Zoom objects");
  }
}

}  // namespace
