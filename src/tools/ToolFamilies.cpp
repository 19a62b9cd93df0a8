/*
 * Keeps one table of step rows, looked up by tool id, and builds tools from it on demand.
 * Registering a row also gives DrawingTool the shared maker, which searches the table when a tool
 * is made. Only pointers are kept, so a row must outlive the table and the tools using it.
 */
#include "tools/ToolFamilies.h"

#include <utility>
#include <vector>

#include "document/WDessin.h"

namespace ToolFamilies {

namespace {

struct Entry {
  const ToolSteps::Steps* row;
};

std::vector<Entry>& Rows() {
  static std::vector<Entry> rows;
  return rows;
}

std::unique_ptr<DrawingTool> MakeRowTool(Tool::Id id) {
  for (const Entry& e : Rows())
    if (e.row->tool == id) return std::make_unique<RowTool>(id, *e.row);
  return std::make_unique<DrawingTool>(id);
}

}  // namespace

void Register_Rows(std::initializer_list<const ToolSteps::Steps*> rows) {
  for (const ToolSteps::Steps* row : rows) {
    bool known = false;
    for (Entry& e : Rows())
      if (e.row->tool == row->tool) {
        // A second row for the same tool replaces the first; a RowTool already made keeps its old
        // row.
        e = Entry{row};
        known = true;
      }
    if (!known) Rows().push_back(Entry{row});
    DrawingTool::Register(row->tool, MakeRowTool);
  }
}

const ToolSteps::Steps* RowOf(Tool::Id id) {
  for (const Entry& e : Rows())
    if (e.row->tool == id) return e.row;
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
  Register_Shapes();
  Register_View();
  Register_Selection();
  Register_Text();
  Register_ScriptInputs();
}

}  // namespace ToolFamilies
