// The script palette's window: the "+" button and one picture button per
// script, two columns, mirroring ScriptTools.
#pragma once

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <vector>

#include "core/ScriptTools.h"
#include "palettes/PaletteWindow.h"

class QPushButton;

class ScriptToolsWindow : public PaletteWindowBase<ScriptToolsView> {
 public:
  explicit ScriptToolsWindow(ScriptTools& state, QWidget* parent = nullptr);
  ~ScriptToolsWindow() override;

  ScriptTools* palette() const { return state_; }
  static ScriptToolsWindow* Shared();
  static ScriptToolsWindow* Existing();

  QPushButton* PlusButton() const { return plus_; }
  // Script button i, null past the table.
  QWidget* Button(std::int64_t i) const;

  void RebuildButtons(std::int64_t count) override;
  void RedrawButton(std::int64_t i) override;
  double ScaleFactor() const override { return devicePixelRatioF(); }
  void PaletteGone() override;

  // What button i shows now: its picture, or the built-in one.
  QImage ButtonPicture(std::int64_t i);

 private:
  ScriptTools* state_;
  QPushButton* plus_ = nullptr;
  std::vector<QWidget*> buttons_;
  QHash<QString, QImage> pictures_;
};
