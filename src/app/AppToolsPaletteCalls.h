// The tool palette's calls into the option dialogs and the neighbouring
// palettes, as the application answers them: those built so far act here;
// the others keep the default answers.
#pragma once

#include "core/Tools_Palette.h"

class AppToolsPaletteCalls : public Tools_Palette_Calls {
 public:
  void WDessin_update_for_command(WDessin& drawing, const QString& command) override;
  void Attribut_Palette_Expand() override;
  void Attribut_Palette_Minimize() override;
  void Attir_Palette_KeyPressed(const QString& key) override;
  bool Text_Palette_Expanded() override;
  void Text_Palette_ChangeTaille(bool expand) override;
  void Text_Palette_Affiche_Donnees(const QString& font, double size, bool bold, bool italic,
                                    bool underline, std::int64_t alignment) override;
  void DialogPrefCotes() override;
  VectorizeAnswer DialogVectorize() override;
  void DialOptionToolCutLines() override;
  void DialOptionToolChanfrein() override;
  void DialOptionToolConge() override;
  void DialOptionToolScissor() override;
  void DialogParallelTool() override;
  void DialogConstrainAngles() override;
  void DialogPTTA() override;
  void Pal_Composed_Lines() override;
  RegularPolygonAnswer DialogRegularPolygon() override;
  bool ScriptTools_Visible() override;
  void ScriptTools_DrawUp_BScript() override;
};
