#include "document/DialogHost.h"

std::map<std::type_index, std::function<void(void*)>>& DialogHost::Runners() {
  static std::map<std::type_index, std::function<void(void*)>> runners;
  return runners;
}

bool DialogHost::Try(const std::type_info& type, void* state) {
  const auto it = Runners().find(std::type_index(type));
  if (it == Runners().end()) return false;
  // A copy: a window may install or remove runners while it is up.
  const std::function<void(void*)> run = it->second;
  run(state);
  return true;
}
