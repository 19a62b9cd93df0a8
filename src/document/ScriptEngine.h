// How a drawing reaches the script engine above it: the engine compiles and
// runs the source the drawing holds (WDessin::Scripter1) and adopts what the
// run made. The headless engine does nothing; start-up installs the real one
// (scripts/ScriptRun.h).
#pragma once

#include <memory>

class WDessin;

class ScriptEngine {
 public:
  virtual ~ScriptEngine() = default;
  static ScriptEngine& instance();
  // Installs engine (the headless one for null) and returns the one it replaces.
  static std::unique_ptr<ScriptEngine> install(std::unique_ptr<ScriptEngine> engine);

  // Compiles the drawing's source ahead of its runs, reporting its errors.
  virtual void Precompile(WDessin&) {}
  // Runs the drawing's source and adopts the objects it added.
  virtual void Run(WDessin&) {}
  // The same at the end of a drag of the script tool, for an armed script.
  virtual void RunArmed(WDessin& w) { Run(w); }
};
