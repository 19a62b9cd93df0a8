// The Tools menu tab: which tools the drawing's contextual menu offers, one
// box per flag of tools_In_Menu, and "All".
#include "core/Translation.h"
#include "dialogs/DialogPrefNewLayout.h"

namespace PrefNewLayout {

namespace {

// One tool's box. Its creation number is not kept here but in a second table, looked up by index.
struct Member {
  // From 0 to 39: it picks the entry of the creation table and becomes the index of the control,
  // so it must stay unique and in range.
  int index;
  int left, top;
  int tabOrder;
  // The function and not its text, so the static table holds no translated string and the caption
  // is fetched whenever the rows are built.
  QString (*caption)(const QString&);
};

}  // namespace

std::vector<Row> ToolsRows() {
  using namespace Translation;
  const int t = 6;
  // By index: place, tab order and caption.
  static const Member members[40] = {
      {0, 28, 54, 74, dc_Arrow},
      {1, 28, 76, 75, dc_Lasso},
      {2, 28, 98, 76, dc_Hand},
      {3, 28, 120, 77, dc_Zoom},
      {4, 28, 142, 107, dc_Text},
      {5, 28, 164, 78, dc_Textwithline},
      {6, 28, 186, 79, dc_Line},
      {7, 28, 208, 80, dc_Line},
      {8, 28, 230, 81, dc_Line},
      {9, 28, 252, 82, dc_Line},
      {10, 161, 54, 86, dc_Rect},
      {11, 161, 76, 83, dc_Rect},
      {12, 161, 98, 84, dc_RRect},
      {13, 161, 120, 85, dc_RRect},
      {14, 161, 142, 87, dc_Oval},
      {15, 161, 164, 88, dc_Oval},
      {16, 161, 186, 89, dc_Oval},
      {17, 161, 208, 90, dc_Oval},
      {18, 161, 230, 91, dc_Arc},
      {19, 161, 252, 92, dc_Arc},
      {20, 294, 54, 93, dc_Arc},
      {21, 294, 76, 94, dc_Arc},
      {22, 294, 98, 95, dc_Polygon},
      {23, 294, 142, 96, dc_Regularpolygon},
      {24, 294, 164, 97, dc_Spline},
      {25, 294, 186, 98, dc_Pencil},
      {26, 294, 208, 99, dc_SDimension},
      {27, 294, 230, 100, dc_MDimension},
      {28, 427, 98, 101, dc_ADimension},
      {29, 427, 120, 102, dc_CoupeProlonge},
      {30, 427, 142, 103, dc_With_Chamfer_m},
      {31, 427, 164, 104, dc_With_Fillet_m},
      {32, 427, 186, 105, dc_Parallels_m},
      {33, 427, 208, 106, dc_ToolOfCutting},
      {34, 427, 252, 108, dc_ToolRotate},
      {35, 427, 76, 109, dc_Mesure},
      {36, 294, 252, 110, dc_RDimension},
      {37, 427, 54, 111, dc_DDimension},
      {38, 427, 230, 113, dc_ToolScissors},
      {39, 294, 120, 114, dc_Bezier},
  };
  // The members' creation numbers; their order is not the index order.
  static const int creation[40] = {87,  88,  89,  90,  120, 91,  92,  93,  94,  95,
                                   99,  96,  97,  98,  100, 101, 102, 103, 104, 105,
                                   106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                                   116, 117, 118, 119, 140, 144, 145, 146, 148, 149};
  // The number 147 puts "All" between the members 37 and 38, which have 146 and 148.
  std::vector<Row> rows = {
      Row(86, Kind::Label, "Label34", {20, 33, 271, 20}, 73, t)
          .Caption(dc_Outils_dans_Menu())
          .Align(1),
      Row(147, Kind::CheckBox, "CheckBox_All", {427, 274, 100, 20}, 112, t).Caption(dc_All()),
  };
  // Index 4, for example, takes number 120 and the place 28, 142, so it is created after the
  // members numbered 87 to 119. The last column ends at 427 + 140 = 567, just inside the panel's
  // 570. The caption call passes its argument explicitly, since a default argument does not apply
  // through a function pointer.
  for (const Member& m : members)
    rows.push_back(Row(creation[m.index], Kind::CheckBox, "CheckBox_Tools",
                       // The last column takes the tab's room to its edge:
                       // "Diameter dimension" is longer than 130.
                       {m.left, m.top, m.left == 427 ? 140 : 130, 20}, m.tabOrder, t)
                       .Index(m.index)
                       .Caption(m.caption({})));
  // Still in index order; Rows() puts them in creation order.
  return rows;
}

}  // namespace PrefNewLayout
