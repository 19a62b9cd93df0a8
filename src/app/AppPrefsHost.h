// What the preferences reach of the running application: the Window-menu
// check marks, the front drawing window's bounds, the palettes and the Open
// recent submenu.
#pragma once

#include <QtCore/QRect>

#include "core/PrefsHost.h"

class AppPrefsHost : public PrefsHost {
 public:
  bool IsChecked(WindowsItem item) const override;
  void SetChecked(WindowsItem item, bool checked) override;
  bool FrontWindowBounds(double& left, double& top, double& width, double& height) const override;
  void CreatePalettes() override;
  bool ScriptEditorPosition(std::int64_t& left, std::int64_t& top) const override;
  void MinimizeLayersDialog() override;
  void CreateLibraryPalette(bool show) override;
  void ShowCompactSnapPalette() override;
  void ShowPalette(WindowsItem item, bool show) override;
  void ConstrucMenu_OpenRecent() override;
  void Update_MenuTextSize() override;
  void AppendFontMenuItem(const QString& name, std::int64_t index) override;

  // The bounds of the front drawing window when it last closed; empty
  // before any closed.
  static QRect& LastFrontBounds();
};
