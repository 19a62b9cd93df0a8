// The Constraint angles tab: nine fields, three to a row, in the angle unit
// the window opened with.
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

std::vector<Row> AnglesRows() {
  const int t = 4;
  std::vector<Row> rows = {
      // As wide as the tab allows: the caption's three lines at 298 were
      // cut at the third.
      Row(23, Kind::Label, "Label21", {40, 59, 490, 35}, 18, t)
          .Caption(Translation::dc_Enterangles() + QChar(10))
          .Multiline()
          .Align(1),
      Row(24, Kind::GroupBox, "GroupBox4", {168, 101, 222, 100}, 19, t)
          .Caption(Translation::dc_Anglesindegres()),
  };
  for (int i = 0; i < 9; ++i)
    rows.push_back(Row(25 + i, Kind::TextField, "EditAngle",
                       {176 + 69 * (i % 3), 120 + 25 * (i / 3), 65, 22}, i, t, "GroupBox4")
                       .Index(i));
  return rows;
}

}  // namespace PrefNewLayout
