// What the preferences and the recent-files list need of windows and menus
// above them: the Windows-menu check marks, the front window's
// bounds, the screen, the modifier keys, and the start-up steps that create
// palettes and rebuild menus. The default host keeps the check marks itself
// and does nothing for the rest, so the files can be read and written with no
// window; the application installs a host that reaches the real ones.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <map>
#include <memory>

// The items of the Windows menu whose check marks the preferences keep.
enum class WindowsItem {
  WindowsEdit,
  WindowsTools,
  WindowsLayers,
  WindowsAttirances,
  WindowsMouseposition,
  WindowAttribut,
  WindowsText,
  WindowsCommandLine,
  WindowsLibrary,
  WindowScript
};

class PrefsHost {
 public:
  virtual ~PrefsHost() = default;

  // The installed host; the default one until another is installed.
  static PrefsHost& instance();
  // Installs host (nullptr puts the default back) and returns the previous.
  static std::unique_ptr<PrefsHost> install(std::unique_ptr<PrefsHost> host);

  // Check marks of the Windows menu.
  virtual bool IsChecked(WindowsItem item) const;
  virtual void SetChecked(WindowsItem item, bool checked);

  // Bounds of the front drawing window; false when none is open.
  virtual bool FrontWindowBounds(double& left, double& top, double& width, double& height) const;
  // Position of the script editor while the script palette has it open.
  virtual bool ScriptEditorPosition(std::int64_t& left, std::int64_t& top) const;
  // Top of the usable area of the first display.
  virtual std::int64_t ScreenTop() const;
  virtual bool IsAlt_Option_Command_KeyDown() const;

  // Start-up steps the application's host carries out.
  // Rebuilds Text > Size from Module1::Tab_TSize.
  virtual void Update_MenuTextSize();
  // Appends a Text > Font item for the name at index.
  virtual void AppendFontMenuItem(const QString& name, std::int64_t index);
  // Creates the palette windows into their Module1 singletons.
  virtual void CreatePalettes() {}
  virtual void ShowPalette(WindowsItem item, bool show);
  // Hides the snap palette and shows its refreshed compact window.
  virtual void ShowCompactSnapPalette() {}
  // Marks the layers dialog closed and shrinks it to its compact window.
  virtual void MinimizeLayersDialog() {}
  // Creates the symbol library palette, shown or hidden.
  virtual void CreateLibraryPalette(bool show);
  // Rebuilds File > Open Recent from Module1::Tab_OpenR.
  virtual void ConstrucMenu_OpenRecent() {}

 protected:
  std::map<WindowsItem, bool> checks_;
};
