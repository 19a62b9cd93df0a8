// A headless drawing in front with a script palette of its own, the
// messages caught, and a source run on it as WDessin::Call_Scripter runs one.
#pragma once

#include "core/ScriptTools.h"
#include "document/Drag_Fixture.h"
#include "scripts/ScriptRun.h"

class ScriptRunTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    savedPalette_ = Module1::mScriptTools;
    Module1::mScriptTools = &palette;
    ui->messages.clear();
    ui->beeps = 0;
    ui->onModal = nullptr;
  }
  void TearDown() override {
    Module1::mScriptTools = savedPalette_;
    ui->onModal = nullptr;
    DragTest::TearDown();
  }
  // Hands source to the drawing's engine and runs it at once.
  void Run(const QString& source) {
    d->script.Scripter1.Source = source;
    d->script.Scripter1.HasSource = true;
    d->script.Scripter1.Compiled.reset();
    d->Call_Scripter();
  }

  ScriptTools palette;

 private:
  ScriptTools* savedPalette_ = nullptr;
};
