// The General tab: the drawing's unit, accuracy, snap step, angle unit,
// drawing mode, scroll step, periodic save and Y axis; the palettes and
// tool options along its foot and right.
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

// This tab holds the numbers 67 to 85, 121 to 124, 134, 142, 143, 151 and 155; the run from 86 to
// 120 between them belongs to the Tools menu tab. A control added at the end of this list is
// therefore not the last one created unless its number says so.
std::vector<Row> GeneralRows() {
  using namespace Translation;
  // The first caption of TabPanel2; 0 would put the rows on the window itself.
  const int t = 1;
  // The nine units stand at the same places as in the Dimensions tab's PopupMenu4: counted from
  // zero, pixels is 4, decimal feet and inches are 5 and 6, and the fractional ones 7 and 8. A
  // change to one list should keep the two in step. The controls along the foot read from left to
  // right as 123, 124, 85, 121, 122 and 142, so their numbers do not follow their places. The
  // radio buttons name GroupBox1 as parent but keep the tab's coordinates: 379, 59 is 9 right of
  // and 19 below its corner.
  return {
      Row(67, Kind::Label, "Label19", {42, 44, 133, 20}, 53, t).Caption(dc_DrawingUnit()).Align(3),
      Row(68, Kind::Label, "Label2", {42, 74, 133, 20}, 54, t)
          .Caption(dc_displayaccuracy())
          .Align(3),
      Row(69, Kind::PopupMenu, "PopupMenu1", {182, 46, 178, 26}, 55, t)
          .Items({dc_kilometers(), dc_meters(), dc_centimeters(), dc_mmeters(), dc_pixels(),
                  dc_dfeet(), dc_dinches(), dc_fracfeet(), dc_fracinches()}),
      Row(70, Kind::PopupMenu, "PopupMenu2", {182, 76, 120, 26}, 56, t)
          .Items(
              {dc_Accu0(), dc_accu1(), dc_Accu2(), dc_Accu3(), dc_Accu4(), dc_Accu5(), dc_Accu6()}),
      Row(71, Kind::Label, "Label4", {42, 104, 133, 20}, 57, t).Caption(dc_Snapgrid()).Align(3),
      Row(72, Kind::TextField, "EditField1", {182, 104, 90, 22}, 58, t),
      Row(73, Kind::Label, "Label5", {42, 134, 133, 20}, 59, t).Caption(dc_anglesin()).Align(3),
      Row(74, Kind::PopupMenu, "PopupMenu3", {182, 136, 120, 26}, 60, t)
          .Items({dc_radians(), dc_degres(), dc_grades()}),
      Row(75, Kind::GroupBox, "GroupBox1", {370, 40, 150, 65}, 61, t)
          .Caption(dc_Drawingmode())
          .Font(10),
      Row(76, Kind::RadioButton, "RadioButton1", {379, 59, 120, 20}, 0, t, "GroupBox1")
          .Caption(dc_clicanddrag()),
      Row(77, Kind::RadioButton, "RadioButton2", {379, 80, 120, 20}, 1, t, "GroupBox1")
          .Caption(dc_clicandclic()),
      // The fraction popup waits hidden, 5 to the right of the accuracy
      // popup whose place it takes for the fractional units.
      Row(78, Kind::PopupMenu, "PopUpFraction", {187, 76, 120, 26}, 63, t)
          .Items({"1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128", "1/256", "1/512"})
          .Hidden(),
      Row(79, Kind::Label, "Label28", {42, 164, 135, 20}, 64, t)
          .Caption(dc_scrollbarspeed())
          .Align(3),
      Row(80, Kind::TextField, "EditField8", {182, 163, 40, 22}, 65, t),
      Row(81, Kind::Label, "Label29", {235, 164, 50, 20}, 66, t).Caption("pixels").Align(1),
      Row(82, Kind::CheckBox, "CheckBox9", {132, 229, 199, 20}, 67, t)
          .Caption(dc_OptionPeriodicSave()),
      Row(83, Kind::TextField, "EditField9", {339, 229, 40, 22}, 68, t),
      Row(84, Kind::Label, "Label31", {387, 228, 64, 20}, 69, t).Caption(dc_minutes()).Align(1),
      Row(85, Kind::Label, "Label33", {252, 259, 30, 20}, 72, t).Caption("0,8").Align(1),
      Row(121, Kind::UpDownArrows, "UpDownArrows1", {289, 259, 13, 23}, 108, t),
      Row(122, Kind::CheckBox, "CheckBox_auto_retractable", {315, 260, 122, 20}, 109, t)
          .Caption(dc_auto_retractable()),
      Row(123, Kind::Label, "Label321", {70, 259, 86, 20}, 110, t).Caption(dc_pallets()).Align(3),
      Row(124, Kind::Label, "Label32", {162, 259, 83, 20}, 70, t)
          .Caption(dc_pallettransparency())
          .Align(1),
      Row(134, Kind::CheckBox, "CheckBox_invert_Y_axis", {132, 199, 199, 20}, 112, t)
          .Caption(dc_Option_Inverse_Y_axe()),
      Row(142, Kind::CheckBox, "CheckBox_tools_retractable", {444, 260, 65, 20}, 113, t)
          .Caption(dc_Tools()),
      Row(143, Kind::CheckBox, "CheckBox_OptionInCutted", {343, 117, 222, 20}, 114, t)
          .Caption(dc_In_Cut_Option()),
      Row(151, Kind::CheckBox, "CheckBox10", {343, 147, 209, 20}, 115, t).Caption(dc_oneTime()),
      Row(155, Kind::Label, "Label36", {367, 168, 168, 34}, 116, t)
          .Caption(dc_explainOneTime())
          .Multiline(),
  };
}

}  // namespace PrefNewLayout
