// The script palette's state: one button per entry of Module1::Tab_Script
// under a "+" button, the button drawn pressed while its script is the
// current tool, and the palette's rules (the press and click of a button,
// its release when another tool is chosen, its place kept, off-screen
// correction). Its window (palettes/ScriptToolsWindow) mirrors it;
// Module1::mScriptTools holds the one instance. What it needs of the
// script table and the scripts above it comes through links set at start-up.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/PaletteWindow.h"

class ScriptToolsView : public PaletteWindowView {
 public:
  ScriptToolsView() { bounds = QRect(2, 310, 56, 54); }
  // The buttons made again, one per script.
  virtual void RebuildButtons(std::int64_t count) {
    buttons = count;
    ++rebuilds;
  }
  virtual void RedrawButton(std::int64_t) { ++redraws; }
  // Above 1 on a high-resolution display.
  virtual double ScaleFactor() const { return scale; }
  virtual void PaletteGone() {}

  std::int64_t buttons = 0;
  int rebuilds = 0;
  int redraws = 0;
  double scale = 1;
};

class ScriptTools : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 56;
  static constexpr int DesignHeight = 54;
  static constexpr int ButtonWidth = 28;
  static constexpr int ButtonHeight = 24;

  // What the palette reads of a script of the table.
  struct Entry {
    bool Fl_TLine = false;
    bool FlRunImmediatly = false;
    QString NameIconUp;
    QString NameIconDown;
  };
  struct Links {
    std::function<std::int64_t()> Count;
    std::function<Entry(std::int64_t)> EntryAt;
    // Resets the front drawing's script variables.
    std::function<void()> Init_GlobalScript;
    // Starts script i of the table (TScript::ExecuteScript).
    std::function<void(std::int64_t)> ExecuteScript;
    // Opens the script editor on script i of the table, or empty (-1); null
    // while the program has no editor.
    std::function<void(std::int64_t)> OpenScriptEditor;
    // Shows the script editor again after a run it started.
    std::function<void()> ShowScriptEditor;
  };
  static inline Links links;

  ScriptTools();
  ~ScriptTools() override;
  ScriptTools(const ScriptTools&) = delete;
  ScriptTools& operator=(const ScriptTools&) = delete;

  ScriptToolsView& view() const { return *view_; }
  void AttachView(ScriptToolsView* view);

  bool FlEditScrip = false;
  std::int64_t LastButtonDown = -1;
  bool LFlRunImmediatly = false;
  std::int64_t PreviousButtonDown = -1;

  // The number of scripts the buttons stand for.
  static std::int64_t ScriptCount();
  // The content height for count scripts: 30 and 24 per row of two.
  static int ContentHeight(std::int64_t count);
  // Button i's place: two columns, filled row by row.
  static QPoint ButtonPosition(std::int64_t i);
  // The high-resolution form of a picture's name: "@2x" just before its
  // last ".", or at its end when it has none.
  static QString HighResName(const QString& name);
  // The picture button i shows now (down while pressed); empty for the
  // built-in one, and for a button beyond the table.
  QString IconName(std::int64_t i) const;
  bool IsPressed(std::int64_t i) const { return i == LastButtonDown; }

  // Placed at its remembered position, sized for the table, one button per
  // script.
  void Event_Opening();
  // The table was loaded again: the buttons follow it.
  void Reload();
  // Press on button i: false (with a beep) when no drawing is open.
  bool BScript_MouseDown(std::int64_t i);
  // Click on button i; editing with Option or Command held.
  void BScript_MouseUp(std::int64_t i, bool optionOrCommand);
  void DrawUp_BScript();
  // The "+" button: a new script in the editor.
  void PushButton1_Pressed();
  bool EditorAvailable() const { return static_cast<bool>(links.OpenScriptEditor); }

  void Event_Activated() override;
  // Where the user leaves it is where it comes back, at the next opening
  // and the next start.
  void Event_Moved() override;
  void Event_Deactivated() override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

 private:
  std::unique_ptr<ScriptToolsView> headless_;
  ScriptToolsView* view_;
};
