// A tool palette with a front drawing, the neighbours' calls recorded and
// the globals it reads put back around each test.
#pragma once

#include <QtGui/QAction>

#include "core/Tools_Palette.h"
#include "document/DrawingFixture.h"

// Records every call to a neighbour that is not built yet, by name, and
// answers the option dialogs from the test's settings.
class RecordingCalls : public Tools_Palette_Calls {
 public:
  // The colon is kept even for an empty name, so a request that clears the text is recorded as
  // "update_for_command:" and can be told from one that names a tool.
  void WDessin_update_for_command(WDessin&, const QString& name) override {
    calls << "update_for_command:" + name;
  }
  void Attir_Palette_KeyPressed(const QString& key) override {
    calls << "Attir_Palette.KeyPressed:" + key;
  }
  void Attribut_Palette_Expand() override { calls << "Attribut.Expand"; }
  void Attribut_Palette_Minimize() override { calls << "Attribut.Minimize"; }
  // The query is not recorded, so asking about visibility never shows up in a test's expected
  // calls.
  bool ScriptTools_Visible() override { return scriptsVisible; }
  void ScriptTools_DrawUp_BScript() override { calls << "DrawUp_BScript"; }
  void DialogPrefCotes() override { calls << "DialogPrefCotes"; }
  void DialogConstrainAngles() override { calls << "DialogConstrainAngles"; }
  void DialogParallelTool() override { calls << "DialogParallelTool"; }
  // The answer is returned by value and stays set, so every later opening gets the same one until
  // the test changes it.
  RegularPolygonAnswer DialogRegularPolygon() override {
    calls << "DialogRegularPolygon";
    return polygon;
  }
  VectorizeAnswer DialogVectorize() override {
    calls << "DialogVectorize";
    return vectorize;
  }
  void DialOptionToolChanfrein() override { calls << "DialOptionToolChanfrein"; }
  void DialOptionToolConge() override { calls << "DialOptionToolConge"; }

  // Calls are kept in the order they arrive; tests clear the list or filter it by prefix before
  // comparing.
  QStringList calls;
  bool scriptsVisible = false;
  RegularPolygonAnswer polygon;
  VectorizeAnswer vectorize;
};

// Saves the globals after the base fixture is set up and restores them before it is torn down. A
// test that changes a global not listed here has to restore it itself.
class ToolsPaletteTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    auto r = std::make_unique<RecordingCalls>();
    // The raw pointer is taken before the move, since install receives the ownership. It is usable
    // only while the recorder stays installed.
    rec = r.get();
    previousCalls_ = Tools_Palette_Calls::install(std::move(r));
    coef_ = Module1::coef_DimUI;
    retractable_ = Module1::fl_tools_retractable;
    helpTags_ = Module1::fl_HelpTags;
    selectOneTime_ = Module1::fl_SelectOneTime;
    chamfer_ = {Module1::OptionToolChanfrein, Module1::g_DimToolChanfrein};
    fillet_ = {Module1::OptionToolConge, Module1::g_DimToolConge};
    Module1::IDCursor = 0;
    Module1::Pallet_Tranparency = 0.9;
    // Both items are unchecked when they exist, so a mark left by another test cannot add
    // command-line calls.
    for (const char* item : {"WindowsCommandLine", "WindowsText"})
      if (QAction* a = MenuBar::Item(item)) a->setChecked(false);
  }

  void TearDown() override {
    // The recorder is replaced here, so rec must not be used from this point on.
    Tools_Palette_Calls::install(std::move(previousCalls_));
    Module1::coef_DimUI = coef_;
    Module1::fl_tools_retractable = retractable_;
    Module1::fl_HelpTags = helpTags_;
    Module1::fl_SelectOneTime = selectOneTime_;
    Module1::OptionToolChanfrein = chamfer_.first;
    Module1::g_DimToolChanfrein = chamfer_.second;
    Module1::OptionToolConge = fillet_.first;
    Module1::g_DimToolConge = fillet_.second;
    Module1::fl_MouseDown = false;
    Module1::fl_doActiv_WDessin = true;
    DrawingTest::TearDown();
  }

  // A new drawing, made the front one.
  WDessin& Front() {
    Ref<WDessin> d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    return *d;
  }

  // A press and release on button i, as a click does.
  void Click(std::int64_t i) {
    // The release is sent only when the press was accepted, so a refused click leaves the cursor
    // as it was.
    if (tools.Tools_MouseDown(i)) tools.Tools_MouseUp(i);
  }

  RecordingCalls* rec = nullptr;

 private:
  std::unique_ptr<Tools_Palette_Calls> previousCalls_;
  double coef_ = 1;
  bool retractable_ = true;
  bool helpTags_ = true;
  bool selectOneTime_ = false;
  std::pair<std::int64_t, double> chamfer_;
  std::pair<std::int64_t, double> fillet_;
};
