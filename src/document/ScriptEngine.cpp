/*
 * Keeps the process's one engine in a function-local static, created on first use, and runs a
 * drawing's script on whichever engine is installed then.
 */
#include "document/ScriptEngine.h"

#include "document/WDessin.h"

namespace {

std::unique_ptr<ScriptEngine>& InstalledScriptEngine() {
  static std::unique_ptr<ScriptEngine> engine = std::make_unique<ScriptEngine>();
  return engine;
}

}  // namespace

ScriptEngine& ScriptEngine::instance() { return *InstalledScriptEngine(); }

std::unique_ptr<ScriptEngine> ScriptEngine::install(std::unique_ptr<ScriptEngine> engine) {
  std::unique_ptr<ScriptEngine> previous = std::move(InstalledScriptEngine());
  // Null becomes a fresh headless engine, so instance() has an object to return.
  InstalledScriptEngine() = engine ? std::move(engine) : std::make_unique<ScriptEngine>();
  return previous;
}

void WDessin::Call_Scripter() { ScriptEngine::instance().Run(*this); }
