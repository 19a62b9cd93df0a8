// The rules the program's own code keeps between its parts (an object enters
// a drawing only inside an edit, ...). A broken rule is a fault of the code,
// not of the user's data: the program logs it and goes on as it always did;
// the test programs install a handler that fails the test running.
#pragma once

#include <QtCore/QtGlobal>

namespace CodeCheck {

// Called with the rule broken; none: the rule is logged.
using Handler = void (*)(const char* rule);
inline Handler handler = nullptr;

// Reports the rule unless it holds.
inline void Require(bool holds, const char* rule) {
  if (holds) return;
  if (handler)
    handler(rule);
  else
    qWarning("Broken rule: %s", rule);
}

}  // namespace CodeCheck
