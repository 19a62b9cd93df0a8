// The tool palette's calls into the option dialogs, as the application
// answers them: the dialogs built so far open here; the others keep the
// default answers.
#pragma once

#include "core/Tools_Palette.h"

class AppToolsPaletteCalls : public Tools_Palette_Calls {
 public:
  VectorizeAnswer DialogVectorize() override;
  void DialOptionToolCutLines() override;
  void DialOptionToolChanfrein() override;
  void DialOptionToolConge() override;
  void DialOptionToolScissor() override;
};
