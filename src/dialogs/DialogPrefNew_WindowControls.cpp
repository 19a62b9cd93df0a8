// The controls that stand on the preferences window itself, outside the
// tabs, and the table's whole creation order.
#include <algorithm>

#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

// Tab 0 and the empty parent name set these rows apart from those of the tabs. Numbers 1 to 3
// place the tab panel ahead of every tab's rows, the lowest of which is 4.
std::vector<Row> WindowRows() {
  using namespace Translation;
  return {
      Row(1, Kind::PushButton, "PushButton1", {281, 309, 70, 20}, 0, 0, "")
          .Caption(dc_OKButton())
          .Default(),
      Row(2, Kind::PushButton, "PushButton2", {404, 309, 70, 20}, 1, 0, "")
          .Caption(dc_CancelButton())
          .Cancel(),
      Row(3, Kind::TabPanel, "TabPanel2", {0, 0, 570, 297}, 2, 0, "")
          .Items({dc_MGeneral(), dc_Paths(), dc_MDimensions(), dc_MConstrainangles(),
                  dc_Affichage(), dc_Menu_Outils()})
          .Font(12),
      Row(164, Kind::CheckBox, "CheckBox_defaultPrefs", {20, 308, 249, 20}, 3, 0, "")
          .Caption(dc_default_prefs()),
      Row(165, Kind::ColorPicker, "ColorPicker1", {}, 0, 0, ""),
      // The line-style group lies beyond the window's width: never seen, but
      // filled and read like the others.
      Row(166, Kind::GroupBox, "GroupBox2", {613, 111, 190, 47}, 4, 0, "")
          .Caption(dc_Linestyle())
          .Font(10),
      Row(167, Kind::RadioButton, "RadioButton4", {714, 131, 18, 20}, 0, 0, "GroupBox2").Font(10),
      Row(168, Kind::RadioButton, "RadioButton3", {622, 131, 18, 20}, 1, 0, "GroupBox2").Font(10),
      Row(169, Kind::Canvas, "Canvas2", {736, 133, 54, 16}, 6, 0, "GroupBox2"),
      Row(170, Kind::Canvas, "Canvas3", {646, 133, 54, 16}, 7, 0, "GroupBox2"),
  };
}

std::vector<Row> Rows() {
  std::vector<Row> all;
  // The order of the parts matters only for rows with equal numbers. A new tab's function has to
  // be added here, or its rows never reach the table.
  for (auto part :
       {WindowRows, GeneralRows, PathsRows, DimensionsRows, AnglesRows, DisplayRows, ToolsRows}) {
    std::vector<Row> rows = part();
    all.insert(all.end(), rows.begin(), rows.end());
  }
  // Interleaves the parts: 3 comes from the window, 4 from Dimensions and 5 from Display. Being
  // stable, the sort leaves rows with equal numbers in the order of the parts.
  std::stable_sort(all.begin(), all.end(),
                   [](const Row& a, const Row& b) { return a.order < b.order; });
  return all;
}

// Hands the state the controls in creation order, without the rest of each row.
void Register(DialogPrefNew& state) {
  for (const Row& r : Rows()) state.Register(r.c);
}

}  // namespace PrefNewLayout
