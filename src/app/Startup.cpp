#include "app/Startup.h"

#include <memory>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "palettes/Attribut_Palette.h"
#include "palettes/Edit_Palette.h"
#include "palettes/Tools_Palette.h"
#include "ui/Module1_Colors.h"

namespace Startup {

namespace {

struct RuntimeState {
  Tools_Palette tools;
  Attribut_Palette attributes;
  Edit_Palette edit;
};

std::unique_ptr<RuntimeState>& State() {
  static std::unique_ptr<RuntimeState> state;
  return state;
}

void Fill() {
  Module1::Init_Globals();
  Module1::SetPalStandart();
  // The factory tables, before anything reads the preferences. The fill
  // appends to the two lists that start empty; a second preparation starts
  // them empty again.
  Module1::Tab_ConstrainAngle.clear();
  Module1::Tab_ComposedLines.clear();
  FactoryDefaults::Init_Defaut();
  RuntimeState& s = *State();
  Module1::mTools_Palette = &s.tools;
  Module1::mAttribut_Palette = &s.attributes;
  Module1::mEdit_Palette = &s.edit;
  s.attributes.Event_Opening();
}

}  // namespace

void PrepareRuntime() {
  if (State()) return;
  State() = std::make_unique<RuntimeState>();
  Fill();
}

void ResetRuntime() {
  State() = std::make_unique<RuntimeState>();
  Fill();
}

void ReleaseRuntime() {
  Module1::mTools_Palette = nullptr;
  Module1::mAttribut_Palette = nullptr;
  Module1::mEdit_Palette = nullptr;
  State().reset();
}

}  // namespace Startup
