// The Display tab: appearance and interface size, what the drawing windows
// show, the grid, the cross-hair and the handles.
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

// The window finds a widget by its name and index alone, without the tab, so the names of all tabs
// share one space: CheckBox1, 2 and 8 are here, 3 to 7 on the Dimensions tab, 9 and 10 on the
// General tab. A row added here needs a pair that no other tab uses, and a creation number that
// fits the whole table.
std::vector<Row> DisplayRows() {
  using namespace Translation;
  // The fifth caption of TabPanel2, counted from 1.
  const int t = 5;
  // A label beside a field sits one lower, because it is 20 high and the field 22: Edit_Grid_X at
  // 165 and Label3 at 166 both have their middle at 176. Label6 and Label23, to the right of the
  // two grid fields, get no caption here and stay blank until one is set. RG_mode_display is a
  // single control with three items, unlike the radio buttons of other tabs, which take a row
  // each.
  return {
      Row(5, Kind::CheckBox, "CheckBox2", {307, 78, 150, 20}, 0, t).Caption(dc_Displaypagebreak()),
      Row(6, Kind::CheckBox, "CheckBox8", {307, 259, 98, 20}, 1, t)
          .Caption("Anti-Aliasing")
          .Checked(),
      Row(7, Kind::CheckBox, "CheckBox_Rulers", {63, 107, 150, 20}, 2, t)
          .Caption(dc_DisplayRulers()),
      Row(8, Kind::CheckBox, "CheckBox_Grid", {63, 136, 88, 20}, 3, t).Caption(dc_DisplayGrid()),
      Row(9, Kind::CheckBox, "CheckBox1", {63, 78, 150, 20}, 4, t).Caption(dc_Displayunit()),
      Row(10, Kind::CheckBox, "CheckBox_LongCross", {307, 107, 119, 20}, 5, t)
          .Caption(dc_LongCrossHair()),
      Row(11, Kind::TextField, "Edit_Grid_X", {111, 165, 62, 22}, 6, t),
      Row(12, Kind::Label, "Label3", {76, 166, 30, 20}, 7, t)
          .Caption(QString::fromUtf8("\u2206x ="))
          .Align(3),
      Row(13, Kind::Label, "Label6", {177, 166, 30, 20}, 8, t).Align(1),
      Row(14, Kind::TextField, "Edit_Grid_Y", {111, 190, 62, 22}, 9, t),
      Row(15, Kind::Label, "Label22", {76, 191, 30, 20}, 10, t)
          .Caption(QString::fromUtf8("\u2206y ="))
          .Align(3),
      Row(16, Kind::Label, "Label23", {177, 191, 30, 20}, 11, t).Align(1),
      Row(17, Kind::CheckBox, "CheckBox_Dotted_Grid", {198, 136, 92, 20}, 12, t).Caption(dc_Dash()),
      Row(18, Kind::CheckBox, "CheckBox_Dotted_Cross_Hair", {468, 107, 92, 20}, 13, t)
          .Caption(dc_Dash()),
      Row(19, Kind::Canvas, "Color_Grid", {163, 137, 18, 18}, 14, t).Tip(dc_Cliccolor()),
      Row(20, Kind::Canvas, "Color_Cross_Hair", {438, 108, 18, 18}, 15, t).Tip(dc_Cliccolor()),
      Row(21, Kind::CheckBox, "CheckBox_Iso_Grid", {83, 242, 100, 20}, 16, t)
          .Caption(dc_Isometric()),
      Row(22, Kind::CheckBox, "CheckBox_HelpTags", {307, 136, 184, 20}, 17, t)
          .Caption(dc_ShowHelptag()),
      Row(125, Kind::Label, "Label1", {298, 226, 75, 20}, 18, t).Caption(dc_handles()).Align(3),
      Row(126, Kind::TextField, "Edit_dim_handles", {376, 225, 50, 22}, 19, t),
      Row(127, Kind::Label, "Label181", {430, 226, 51, 20}, 20, t).Caption(dc_pixels()).Align(1),
      Row(128, Kind::TextField, "Edit_Grid_Div", {111, 215, 40, 22}, 10, t),
      Row(129, Kind::Label, "Label221", {50, 216, 56, 20}, 22, t).Caption(dc_Divisions()).Align(3),
      Row(141, Kind::CheckBox, "CheckBox_AttractionNames", {307, 165, 216, 20}, 23, t)
          .Caption(dc_ShowAttractionName()),
      Row(150, Kind::CheckBox, "CheckBox_Highlight", {307, 196, 216, 20}, 24, t)
          .Caption(dc_HighlightObjects()),
      Row(152, Kind::Label, "Label35", {87, 43, 44, 20}, 25, t).Caption("Mode:"),
      Row(153, Kind::RadioGroup, "RG_mode_display", {134, 43, 216, 20}, 26, t)
          .Items({dc_auto(), dc_light(), dc_dark()}),
      Row(163, Kind::TextField, "TextField1", {452, 38, 80, 22}, 27, t).Font(12),
      Row(171, Kind::Label, "Label_InterfaceSize", {355, 40, 94, 20}, 28, t)
          .Caption("Interface size:")
          .Align(3),
  };
}

}  // namespace PrefNewLayout
