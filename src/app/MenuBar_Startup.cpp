// What start-up does to the menu bar after building it: the Text menu's
// style and size entries, the DWG items that go when the converter is
// absent, the arrow-key shortcuts of Align and the composed Tools captions.
#include <QtWidgets/QMenu>

#include "app/MenuBar_Model.h"
#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "ui/MenuItems.h"

namespace MenuBar {

void Init_Prog_Menus() {
  Install();
  QMenu* styles = Menu("TextStyle");
  if (styles && styles->actions().isEmpty()) MenuItems::FillTextStyleMenu(*styles);
  Update_MenuTextSize();
}

void RemoveDWGItems() {
  Model& m = Model::Get();
  if (m.dwgRemoved) return;
  // By position, as the bar was built: "DWG file..." in Save as, then
  // "Convert..." in File.
  m.dwgRemoved = true;
  RemoveAt("FileSaveas", 2);
  RemoveAt("MenuFile", 7);
}

void Opening_Menus() {
  SetShortcut("AlignLeft", "Shift-Left");
  SetShortcut("AlignRight", "Shift-Right");
  SetShortcut("AlignTop", "Shift-Up");
  SetShortcut("AlignBottom", "Shift-Down");

  using Text = QString (*)(const QString&);
  struct Composed {
    const char* item;
    Text first;
    Text second;
  };
  using namespace Translation;
  const Composed captions[] = {
      {"Line_free_2E", dc_FreeLine, dc_2_tips},
      {"Line_free_CE", dc_FreeLine, dc_center_tip},
      {"Line_C_2E", dc_ConstrainLine, dc_2_tips},
      {"Line_C_CE", dc_ConstrainLine, dc_center_tip},
      {"Rect_2E", dc_Rect, dc_2_tips},
      {"Rect_CE", dc_Rect, dc_center_tip},
      {"Rect_R_2E", dc_RRect, dc_2_tips},
      {"Rect_R_CE", dc_RRect, dc_center_tip},
      {"Oval_2E", dc_Oval, dc_2_tips},
  };
  for (const Composed& c : captions) {
    Model::Entry& e = Model::Must(c.item);
    const QString first = c.first(QString());
    const QString second = c.second(QString());
    e.caption = first + " " + second;
    Model::ShowText(e);
  }
}

void Update_MenuTextSize() {
  ClearEntries("TextSize");
  for (std::int64_t j = 0; j <= 8; ++j)
    AppendEntry("TextSize", new FontSize(QString::number(Module1::Tab_TSize[j]), j));
  AppendEntry("TextSize", new FontSize(MenuText(Translation::dc_Other()), 9));
}

void AppendFontMenuItem(const QString& name, std::int64_t index) {
  AppendEntry("TextFont", new FontFontName(MenuText(name), index));
}

void Rebuild_FontMenu() {
  ClearEntries("TextFont");
  for (qsizetype i = 0; i < Module1::fontFNamesAvailable.size(); ++i)
    AppendFontMenuItem(Module1::fontFNamesAvailable[i], i);
}

}  // namespace MenuBar
