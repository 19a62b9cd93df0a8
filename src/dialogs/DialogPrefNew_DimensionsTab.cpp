// The Dimensions tab: on the left the witness-line lengths, the arrow head,
// the line width and the tolerances; on the right the linear and angular
// units and accuracies and the text's font, size, style and position.
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

// Each row gives a creation number, kind, name, rectangle, tab order, tab and, for a member of a
// group box, the box's name. The numbers run across the whole window, so this tab holds 4, 34 to
// 66, 130 to 133 and 135 to 139, and the other tabs fill the gaps. Rows() sorts by that number, so
// the place of a line in this list does not decide when its control is made.
std::vector<Row> DimensionsRows() {
  using namespace Translation;
  // Tabs count from 1 in the order of TabPanel2's captions, and Dimensions is the third. Rows that
  // stand outside the tabs carry 0.
  const int t = 3;
  // Shared by the linear and the angular accuracy popups, so places 0 to 6 mean the same in both.
  // The angular popup appends two degree forms at places 7 and 8; an entry added here would push
  // those two along.
  const QStringList decimals = {dc_Accu0(), dc_accu1(), dc_Accu2(), dc_Accu3(),
                                dc_Accu4(), dc_Accu5(), dc_Accu6()};
  // The entry at place i, counted from zero, is one over 2 to the power i + 1: place 3 is 1/16 and
  // place 8 is 1/512. The General tab's fraction popup lists the same nine in the same order.
  const QStringList fractions = {"1/2",  "1/4",   "1/8",   "1/16", "1/32",
                                 "1/64", "1/128", "1/256", "1/512"};
  return {
      Row(4, Kind::Canvas, "Canvas1", {0, 50, 147, 115}, 64, t),
      Row(34, Kind::CheckBox, "CheckBox3", {25, 38, 112, 20}, 21, t).Caption(dc_Displayunit()),
      Row(35, Kind::TextField, "EditField2", {173, 47, 37, 22}, 23, t),
      Row(36, Kind::Label, "Label7", {144, 48, 25, 20}, 24, t).Caption("L1 =").Align(3),
      Row(37, Kind::Label, "Label8", {213, 48, 47, 20}, 25, t).Caption(dc_pixels()).Align(1),
      Row(38, Kind::TextField, "EditField3", {173, 73, 37, 22}, 26, t),
      Row(39, Kind::Label, "Label9", {144, 74, 25, 20}, 27, t).Caption("L2 =").Align(3),
      Row(40, Kind::Label, "Label10", {213, 74, 47, 20}, 28, t).Caption(dc_pixels()).Align(1),
      Row(41, Kind::TextField, "EditField4", {173, 100, 37, 22}, 29, t),
      Row(42, Kind::Label, "Label11", {144, 101, 25, 20}, 30, t).Caption("L3 =").Align(3),
      Row(43, Kind::Label, "Label12", {213, 101, 47, 20}, 31, t).Caption(dc_pixels()).Align(1),
      Row(44, Kind::RadioButton, "RadioButton5", {27, 71, 92, 20}, 32, t).Caption(dc_L2_fixed()),
      Row(45, Kind::RadioButton, "RadioButton6", {27, 97, 92, 20}, 33, t).Caption(dc_L3_fixed()),
      Row(46, Kind::Label, "Label13", {277, 60, 53, 20}, 35, t).Caption(dc_Unit()).Align(3),
      Row(47, Kind::PopupMenu, "PopupMenu4", {338, 60, 100, 26}, 36, t)
          .Items({dc_kilometers(), dc_meters(), dc_centimeters(), dc_mmeters(), "pixels",
                  dc_dfeet(), dc_dinches(), dc_fracfeet(), dc_fracinches()}),
      Row(48, Kind::Label, "Label14", {277, 90, 54, 20}, 37, t)
          .Caption(dc_displayaccuracy())
          .Align(3),
      Row(49, Kind::PopupMenu, "PopupMenu5", {338, 90, 100, 26}, 38, t).Items(decimals),
      Row(50, Kind::GroupBox, "GroupBox3", {151, 128, 92, 40}, 39, t).Caption(dc_MArrows()),
      Row(51, Kind::Canvas, "CArrows", {155, 144, 84, 20}, 0, t, "GroupBox3"),
      Row(52, Kind::Label, "Label15", {325, 150, 60, 20}, 40, t).Caption(dc_Font()).Align(3),
      Row(53, Kind::PopupMenu, "PopupMenu6", {393, 150, 100, 26}, 41, t).NoRow(),
      Row(54, Kind::Label, "Label16", {330, 180, 55, 20}, 42, t).Caption(dc_Size()).Align(3),
      Row(55, Kind::PopupMenu, "PopupMenu7", {393, 180, 100, 26}, 43, t)
          .Items({dc_n9(), "10", "12", "14", "18", "20", "24", "36", dc_MOther()}),
      Row(56, Kind::Label, "Label17", {123, 182, 44, 20}, 44, t).Caption(dc_Line()).Align(3),
      Row(57, Kind::TextField, "EditField5", {173, 181, 37, 22}, 45, t).Font(10),
      Row(58, Kind::Label, "Label18", {213, 182, 51, 20}, 46, t).Caption(dc_pixels()).Align(1),
      Row(59, Kind::GroupBox, "GroupBox7", {20, 218, 208, 56}, 49, t).Caption(dc_Tolerance()),
      Row(60, Kind::CheckBox, "CheckBox4", {29, 242, 21, 20}, 0, t, "GroupBox7").Font(10),
      Row(61, Kind::TextField, "EditField6", {51, 242, 65, 22}, 1, t, "GroupBox7").Disabled(),
      Row(62, Kind::CheckBox, "CheckBox5", {129, 242, 21, 20}, 2, t, "GroupBox7")
          .Font(10)
          .Disabled(),
      Row(63, Kind::TextField, "EditField7", {151, 242, 65, 22}, 3, t, "GroupBox7").Disabled(),
      Row(64, Kind::CheckBox, "CheckBox6", {393, 271, 129, 20}, 50, t).Caption(dc_Accuno0()),
      // The fraction popup waits hidden, 4 to the right of the accuracy
      // popup whose place it takes for the fractional units.
      Row(65, Kind::PopupMenu, "PopupFraction2", {342, 90, 100, 26}, 51, t)
          .Items(fractions)
          .Hidden(),
      Row(66, Kind::CheckBox, "CheckBox7", {334, 121, 129, 20}, 52, t).Caption(dc_TournerTexte()),
      Row(130, Kind::PopupMenu, "PopupUnitAngle", {449, 60, 100, 26}, 53, t)
          .Items({dc_radians(), dc_degres(), dc_grades()}),
      Row(131, Kind::PopupMenu, "PopupAccurAngle", {449, 90, 100, 26}, 54, t)
          .Items(decimals +
                 QStringList{QString::fromUtf8("0\u00b0 0'"), QString::fromUtf8("0\u00b0 0' 0\"")}),
      Row(132, Kind::Label, "Label141", {346, 34, 71, 20}, 55, t).Caption(dc_Linear()).Align(2),
      Row(133, Kind::Label, "Label1411", {460, 34, 71, 20}, 56, t).Caption(dc_Angular()).Align(2),
      Row(135, Kind::PopupMenu, "PopupPositionText", {393, 240, 100, 26}, 59, t)
          .Items({dc_Above(), dc_Center(), dc_Bottom()}),
      Row(136, Kind::Label, "Label91", {349, 210, 36, 20}, 60, t).Caption(dc_Text()).Align(3),
      Row(137, Kind::StyleButton, "BevelButtonStyle", {442, 208, 22, 22}, 61, t)
          .Index(2)
          .Caption("U")
          .Tip(dc_Underline())
          .Focus(),
      Row(138, Kind::StyleButton, "BevelButtonStyle", {419, 208, 22, 22}, 62, t)
          .Index(1)
          .Caption("I")
          .Tip(dc_Italic()),
      Row(139, Kind::StyleButton, "BevelButtonStyle", {395, 208, 22, 22}, 63, t)
          .Index(0)
          .Caption("B")
          .Tip(dc_Bold())
          .Focus(),
  };
}

}  // namespace PrefNewLayout
