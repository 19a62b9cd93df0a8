// One user script as the script palette offers it: its name, the pictures
// of its button, whether it runs at once or after a drag (line or
// rectangle), up to ten prompted inputs with their defaults, and its source.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>

class TScript {
 public:
  QString NameScript;
  QString Source;
  QString NameIconUp;
  QString NameIconDown;
  std::int64_t NumberUserInput = 0;
  std::array<QString, 10> DataInput;
  std::array<QString, 10> DefaultInput;
  bool FlRunImmediatly = false;
  bool Fl_TLine = false;
  // The file it was read from or last saved to (absolute), empty for a new
  // one: the editor's Save proposes it.
  QString FilePath;

  // Starts the script in the front drawing: asks for its inputs, then runs
  // it at once or arms it for the next drag (scripts/ScriptRun.cpp).
  void ExecuteScript() const;
};
