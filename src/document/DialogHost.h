// How a command shows a dialog: the dialog's state object (its fields and
// rules, in document/ or dxf/) asks here for the window that shows it, found
// by the state's type. The application installs the windows of src/dialogs/
// at start-up, so the drawing never links into window code; a state with no
// window installed is answered at once, as a window closed without a button
// would be.
#pragma once

#include <functional>
#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

class DialogHost {
 public:
  // Shows states of type State (exactly that type) with run, which returns
  // once the window is gone.
  template <class State>
  static void Install(std::function<void(State&)> run) {
    Runners()[std::type_index(typeid(State))] = [run = std::move(run)](void* state) {
      run(*static_cast<State*>(state));
    };
  }
  template <class State>
  static void Uninstall() {
    Runners().erase(std::type_index(typeid(State)));
  }

  // Shows state with the window installed for its own (most derived) type,
  // else with the one installed for Base; false when neither is installed.
  template <class Base>
  static bool Run(Base& state) {
    if constexpr (std::is_polymorphic_v<Base>) {
      if (typeid(state) != typeid(Base) && Try(typeid(state), dynamic_cast<void*>(&state)))
        return true;
    }
    return Try(typeid(Base), static_cast<void*>(&state));
  }

 private:
  static bool Try(const std::type_info& type, void* state);
  static std::map<std::type_index, std::function<void(void*)>>& Runners();
};
