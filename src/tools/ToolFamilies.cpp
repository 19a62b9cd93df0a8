#include "tools/ToolFamilies.h"

#include <vector>

namespace ToolFamilies {

namespace {

std::vector<const ToolSteps::Steps*>& Rows() {
  static std::vector<const ToolSteps::Steps*> rows;
  return rows;
}

std::unique_ptr<DrawingTool> MakeRowTool(Tool::Id id) {
  if (const ToolSteps::Steps* row = RowOf(id)) return std::make_unique<RowTool>(id, *row);
  return std::make_unique<DrawingTool>(id);
}

}  // namespace

void Register_Rows(std::initializer_list<const ToolSteps::Steps*> rows) {
  for (const ToolSteps::Steps* row : rows) {
    bool known = false;
    for (const ToolSteps::Steps*& r : Rows())
      if (r->tool == row->tool) {
        r = row;
        known = true;
      }
    if (!known) Rows().push_back(row);
    DrawingTool::Register(row->tool, MakeRowTool);
  }
}

const ToolSteps::Steps* RowOf(Tool::Id id) {
  for (const ToolSteps::Steps* r : Rows())
    if (r->tool == id) return r;
  return nullptr;
}

void Install() {
  Register_ClickByClick();
  Register_Cutting();
  Register_FreeLine();
  Register_Leaders();
  Register_Symmetry();
  Register_Parallels();
  Register_Move();
  Register_RegularPolygon();
  Register_Construction();
  Register_Rotation();
  Register_Dimensions();
}

}  // namespace ToolFamilies
