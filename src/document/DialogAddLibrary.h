// The two small questions of the library palette's "+" command: whether the
// copied objects make a new library file or a symbol of the open one, and
// the name of the new library or symbol. Both are asked through the
// platform's services, so that a test answers them.
#pragma once

#include <QtCore/QString>
#include <cstdint>

struct DialogAddLibrary {
  // 1 "Create a new file", 2 "Add to selected file", 3 "Cancel".
  std::int64_t selected_button = 0;
  // "Add to selected file" is offered only while a library is open.
  bool PushButton2_Enabled = false;
  std::int64_t Run();
};

struct AskName {
  QString Title;
  QString TextField1;
  // The typed name, empty when the user left it empty or closed the box.
  QString Run();
};
