// The state a family's tool keeps along its gesture, found through the
// drawing's active tool: the family's own while one of its tools is at work,
// nothing (or an idle state to read) while another tool is.
#pragma once

#include "document/DrawingTool.h"
#include "document/WDessin.h"

namespace ToolState {

template <class ToolT, class State>
State* At_Work(WDessin& d, State ToolT::*member) {
  auto* tool = dynamic_cast<ToolT*>(&d.Active_Tool());
  return tool ? &(tool->*member) : nullptr;
}

template <class ToolT, class State>
const State& Shown(const WDessin& d, State ToolT::*member) {
  static const State idle{};
  const auto* tool = dynamic_cast<const ToolT*>(&d.Active_Tool());
  return tool ? tool->*member : idle;
}

}  // namespace ToolState
